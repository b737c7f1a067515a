#!/usr/bin/env bash
# Runs the program with no display and no --headless: it must fail with exactly one line on
# standard error saying so.
set -uo pipefail

err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" 2>&1 >/dev/null)
status=$?
if [ "$status" -eq 0 ]; then
    echo "expected a failure, got exit status 0" >&2
    exit 1
fi
if [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ] || ! grep -q "no display available" <<<"$err"; then
    echo "expected one line about the missing display, got:" >&2
    printf '%s\n' "$err" >&2
    exit 1
fi
