#!/usr/bin/env bash
# Runs a command under a private Xvfb server: the server picks a free display number itself
# (-displayfd), so parallel runs never share one. The command starts once the server answers a
# client; a server that does not answer within seconds is started again (twice at most). The
# command's exit status is returned.
set -euo pipefail

fifo_dir=$(mktemp -d)
server=
trap '[ -z "$server" ] || kill "$server" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$fifo_dir"' EXIT

start_server() {
    rm -f "$fifo_dir/display"
    mkfifo "$fifo_dir/display"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo_dir/display" 2>"$fifo_dir/log" &
    server=$!
    read -r -t 20 number <"$fifo_dir/display" || return 1
    export DISPLAY=":$number"
    for _ in $(seq 50); do
        xwininfo -root >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

for attempt in 1 2 3; do
    start_server && break
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    server=
    if [ "$attempt" -eq 3 ]; then
        echo "Xvfb did not start:" >&2
        cat "$fifo_dir/log" >&2
        exit 1
    fi
done
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
"$@"
