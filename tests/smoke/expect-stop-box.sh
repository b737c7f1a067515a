#!/usr/bin/env bash
# Runs the game in a window (under an X server) over a copy of the resources with a damaged
# sound: the stop's line must come up in a message box that fits the screen, the game must
# wait for it, and once it is closed (Return) end with status 1 and the same line, once, on
# standard error. Needs xwininfo and xdotool.
#   expect-stop-box.sh GAME RESOURCES
set -uo pipefail

game=$1
work=$(mktemp -d)
game_pid=
trap '[ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null; rm -rf "$work"' EXIT
cp -R "$2" "$work/resources"
head -c 8192 /dev/urandom >"$work/resources/thud.wav"

fail() {
    echo "$*" >&2
    cat "$work/stderr" >&2
    exit 1
}

QUORBIT_RESOURCES=$work/resources SDL_AUDIODRIVER=dummy "$game" --frames 3000 \
    --documents "$work/documents" --config "$work/config" >/dev/null 2>"$work/stderr" &
game_pid=$!
# The box's line in the window tree: id "title": (...) WIDTHxHEIGHT+X+Y ...
box=
for _ in $(seq 1200); do
    box=$(xwininfo -root -tree | grep -F '"Quorbit stopped"')
    [ -n "$box" ] || ! kill -0 "$game_pid" 2>/dev/null && break
    sleep 0.1
done
[ -n "$box" ] || fail "no message box came up"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended without waiting for its message box"
id=$(awk '{ print $1 }' <<<"$box")
width=$(grep -oE '[0-9]+x[0-9]+\+' <<<"$box" | head -1 | cut -dx -f1)
screen=$(xwininfo -root | awk '/Width:/ { print $2 }')
[ "$width" -le "$screen" ] || fail "the message box is $width pixels wide on a screen of $screen"
xdotool key --window "$id" Return
wait "$game_pid"
status=$?
game_pid=
[ "$status" -eq 1 ] || fail "status $status after the box, wanted 1"
[ "$(grep -c '^quorbit: .*"thud.wav" in' "$work/stderr")" -eq 1 ] || fail "not one line naming thud.wav"
exit 0
