#!/usr/bin/env bash
# Plays a script as a player might run it, with HOME, the XDG folders and TMPDIR inside a
# folder of the test's own: nothing may be written under HOME, and the temporary folders the
# run played in must be gone when it ends. Without --documents and --config both folders are
# temporary; each option given alone keeps its folder (and the other is temporary).
#   expect-own-folders-untouched.sh GAME SCRIPT
set -uo pipefail

game=$1
script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
# play NAME [OPTIONS...]: one run in fresh HOME and TMPDIR folders under $work/NAME.
play() {
    local name=$1
    shift
    local home="$work/$name/home" tmp="$work/$name/tmp"
    mkdir -p "$home" "$tmp" "$work/$name/cwd"
    # The GL driver's own shader cache is not the game's doing.
    (cd "$work/$name/cwd" && HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config \
        XDG_CACHE_HOME=$home/.cache TMPDIR=$tmp MESA_SHADER_CACHE_DISABLE=true SDL_AUDIODRIVER=dummy \
        "$game" --headless --script "$script" "$@" >"$work/$name/out" 2>&1)
    local status=$?
    if [ "$status" -ne 0 ]; then
        echo "$name: the run failed with status $status:" >&2
        tail -n 20 "$work/$name/out" >&2
        failed=1
    fi
    if [ -n "$(find "$home" -mindepth 1 -print -quit)" ]; then
        echo "$name: written under HOME:" >&2
        find "$home" -mindepth 1 >&2
        failed=1
    fi
    if [ -n "$(find "$tmp" -mindepth 1 -print -quit)" ]; then
        echo "$name: left in the temporary folder:" >&2
        find "$tmp" -mindepth 1 >&2
        failed=1
    fi
}
# expect-made FILE: the run wrote FILE into a folder it was given.
expect_made() {
    if [ ! -f "$1" ]; then
        echo "not written where the option said: $1" >&2
        failed=1
    fi
}

play neither
play documents --documents "$work/given/documents"
expect_made "$work/given/documents/pack0.plist"
play config --config "$work/given/config"
expect_made "$work/given/config/defaults.plist"
exit $failed
