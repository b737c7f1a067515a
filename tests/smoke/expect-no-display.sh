#!/usr/bin/env bash
# Runs the program with no --headless where no window can be shown: with no display at all, and
# with a display named that does not answer (where SDL would fall back to drawing nowhere). Each
# must fail within seconds, with status 1 and exactly one line on standard error saying so.
set -uo pipefail

# No X server listens on so high a display number.
silent_display=:65437

for display in none "$silent_display"; do
    if [ "$display" = none ]; then
        err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 30 "$@" 2>&1 >/dev/null)
    else
        err=$(env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY="$display" timeout 30 "$@" 2>&1 >/dev/null)
    fi
    status=$?
    if [ "$status" -ne 1 ]; then
        echo "display $display: expected exit status 1, got $status" >&2
        exit 1
    fi
    if [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ] || ! grep -q "no display available" <<<"$err"; then
        echo "display $display: expected one line about the missing display, got:" >&2
        printf '%s\n' "$err" >&2
        exit 1
    fi
done
