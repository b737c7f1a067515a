#!/usr/bin/env bash
# Runs the game in a window (under an X server, without a window manager) over a copy of the
# resources, in a folder with a long path, with a damaged sound: the stop's line must come up
# in a message box that fits the screen and is centred across it, the game must wait for it,
# and once it is closed (Return) end with status 1 and the same line, once, on standard
# error, naming the folder once. Needs xwininfo and xdotool.
#   expect-stop-box.sh GAME RESOURCES
set -uo pipefail

game=$1
work=$(mktemp -d)
game_pid=
trap '[ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null; rm -rf "$work"' EXIT
# A path too long for a line of the box, with no space to break it at.
resources=$work/$(printf 'a%.0s' {1..90})/$(printf 'b%.0s' {1..90})/resources
mkdir -p "$(dirname "$resources")"
cp -R "$2" "$resources"
head -c 8192 /dev/urandom >"$resources/thud.wav"

fail() {
    echo "$*" >&2
    cat "$work/stderr" >&2
    exit 1
}

QUORBIT_RESOURCES=$resources SDL_AUDIODRIVER=dummy "$game" --frames 3000 \
    --documents "$work/documents" --config "$work/config" >/dev/null 2>"$work/stderr" &
game_pid=$!
# The box's line in the window tree: id "title": (...) WIDTHxHEIGHT+X+Y +ABSX+ABSY
box=
for _ in $(seq 1200); do
    box=$(xwininfo -root -tree | grep -F '"Quorbit stopped"')
    [ -n "$box" ] || ! kill -0 "$game_pid" 2>/dev/null && break
    sleep 0.1
done
[ -n "$box" ] || fail "no message box came up"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended without waiting for its message box"
id=$(awk '{ print $1 }' <<<"$box")
read -r width height < <(grep -oE '[0-9]+x[0-9]+\+' <<<"$box" | head -1 | tr 'x+' '  ')
read -r x y < <(grep -oE '\+-?[0-9]+\+-?[0-9]+ *$' <<<"$box" | tr '+' ' ')
read -r screen_width screen_height < <(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
[ "$width" -le "$screen_width" ] || fail "the message box is $width pixels wide on a screen of $screen_width"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le "$screen_width" ] && [ $((y + height)) -le "$screen_height" ] ||
    fail "the message box ${width}x$height at $x,$y is not all on the ${screen_width}x$screen_height screen"
# Centred across (down, the box stands a little above the middle, where the toolkit puts it).
off_centre=$((x * 2 + width - screen_width))
[ "${off_centre#-}" -le 2 ] ||
    fail "the message box ${width}x$height at $x,$y is not centred on the ${screen_width}x$screen_height screen"
xdotool key --window "$id" Return
wait "$game_pid"
status=$?
game_pid=
[ "$status" -eq 1 ] || fail "status $status after the box, wanted 1"
[ "$(grep -c '^quorbit: .*"thud.wav" in' "$work/stderr")" -eq 1 ] || fail "not one line naming thud.wav"
[ "$(grep '^quorbit: ' "$work/stderr" | grep -oF "$resources" | wc -l)" -eq 1 ] || fail "the line does not name the folder once"
exit 0
