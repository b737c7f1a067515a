#!/usr/bin/env bash
# Runs a command under a private Xvfb server: the server picks a free display number itself
# (-displayfd), so parallel runs never share one. The command's exit status is returned.
set -euo pipefail

fifo_dir=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo_dir/display" 2>"$fifo_dir/log" &
server=$!
read -r -t 20 number <"$fifo_dir/display" || { echo "Xvfb did not start:" >&2; cat "$fifo_dir/log" >&2; exit 1; }
export DISPLAY=":$number"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
"$@"
