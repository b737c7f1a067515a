#!/usr/bin/env bash
# Runs the game over resource folders it must refuse: an empty one, a copy of the build's
# folder without one bitmap font, and copies with a damaged file (random bytes in a sprite
# sheet's texture at either scale, an empty bitmap font). Each run must stop before the menu
# with status 1 and one line on standard error that names the folder and the file: what is
# missing, or what cannot be used.
#   expect-refused-resources.sh GAME RESOURCES
set -uo pipefail

game=$1
resources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/empty"
copy() {
    cp -R "$resources" "$work/$1"
    echo "$work/$1"
}
rm "$(copy partial)/chalk.fnt"
head -c 8192 /dev/urandom >"$(copy damaged-sheet)/gui.pvr.kxz"
head -c 8192 /dev/urandom >"$(copy damaged-sheet-hd)/gui-hd.pvr.kxz"
: >"$(copy empty-font)/doodle_font_button.fnt"

failed=0
# expect FOLDER TEXT [OPTIONS...]: the one "quorbit:" line says TEXT and names FOLDER, and no
# other line names TEXT.
expect() {
    local folder=$1 says=$2
    shift 2
    local out err status ours
    out=$(QUORBIT_RESOURCES=$folder SDL_AUDIODRIVER=dummy "$game" --headless --frames 10 \
        --documents "$work/documents" --config "$work/config" "$@" 2>"$work/stderr")
    status=$?
    err=$(<"$work/stderr")
    ours=$(grep '^quorbit: ' <<<"$err")
    if [ "$status" -ne 1 ] || [ "$(grep -c . <<<"$ours")" -ne 1 ] || ! grep -qF -- "$says" <<<"$ours" ||
        ! grep -qF -- "$folder" <<<"$ours" || [ "$(grep -cF -- "$says" <<<"$err")" -ne 1 ] ||
        grep -qx "APP LOADING...DONE" <<<"$out"; then
        echo "over $folder $*: status $status, wanted 1 before the menu and one line saying \"$says\"; got:" >&2
        printf '%s\n' "$err" >&2
        failed=1
    fi
}
expect "$work/empty" "resources.list"
expect "$work/partial" '"chalk.fnt" is missing'
expect "$work/damaged-sheet" '"gui.pvr.kxz" in'
expect "$work/damaged-sheet-hd" '"gui-hd.pvr.kxz" in' --scale 2
expect "$work/empty-font" '"doodle_font_button.fnt" in'
exit $failed
