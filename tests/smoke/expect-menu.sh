#!/usr/bin/env bash
# Runs the game and requires it to succeed having loaded to its first screen: the console
# shows the end of loading, after which the menu scene runs.
set -uo pipefail

out=$("$@")
status=$?
printf '%s\n' "$out"
if [ "$status" -ne 0 ]; then
    echo "the game exited with status $status" >&2
    exit 1
fi
if ! grep -qx "APP LOADING...DONE" <<<"$out"; then
    echo "the game did not finish loading" >&2
    exit 1
fi
