#!/usr/bin/env bash
# Runs the game over resource folders it must refuse: an empty one, a copy of the build's
# folder without one bitmap font, and copies with a damaged file (random bytes in a sprite
# sheet's texture at either scale, in a sound or in a level pack, an empty bitmap font at
# either scale), and copies whose level pack is missing or no file (a pipe, a link to a
# device, a link to nothing). Each run must stop with status 1 and one line on standard error
# that names the folder and the file: what is missing, or what cannot be used. Start-up files
# and files that are missing or no files stop the game before the menu; a damaged pack stops
# it when the pack list reads it.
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
: >"$(copy empty-font-hd)/doodle_font_button-hd.fnt"
head -c 8192 /dev/urandom >"$(copy damaged-sound)/thud.wav"
head -c 8192 /dev/urandom >"$(copy damaged-pack)/pack0.plist"
rm "$(copy missing-pack)/pack0.plist"
pipe=$(copy pipe-pack)/pack0.plist
rm "$pipe" && mkfifo "$pipe"
ln -sf /dev/zero "$(copy device-pack)/pack0.plist"
ln -sf "$work/nowhere" "$(copy dangling-pack)/pack0.plist"
# From the menu's Play to the pack list.
printf 'wait 1\ntap 392 170\nwait 1\n' >"$work/to-packs.txt"

failed=0
# expect WHEN FOLDER TEXT [OPTIONS...]: the one "quorbit:" line says TEXT and names FOLDER,
# and no other line names TEXT. WHEN is "loading" (the game stops before the menu) or
# "packs" (the game loads, then stops as its pack list opens).
expect() {
    local when=$1 folder=$2 says=$3
    shift 3
    local run=(--frames 10) out err status ours loaded=0
    [ "$when" = packs ] && run=(--script "$work/to-packs.txt")
    out=$(QUORBIT_RESOURCES=$folder SDL_AUDIODRIVER=dummy "$game" --headless "${run[@]}" \
        --documents "$work/documents" --config "$work/config" "$@" 2>"$work/stderr")
    status=$?
    err=$(<"$work/stderr")
    ours=$(grep '^quorbit: ' <<<"$err")
    grep -qx "APP LOADING...DONE" <<<"$out" && loaded=1
    if [ "$status" -ne 1 ] || [ "$(grep -c . <<<"$ours")" -ne 1 ] || ! grep -qF -- "$says" <<<"$ours" ||
        ! grep -qF -- "$folder" <<<"$ours" || [ "$(grep -cF -- "$says" <<<"$err")" -ne 1 ] ||
        [ "$loaded" -ne "$([ "$when" = packs ] && echo 1 || echo 0)" ]; then
        echo "over $folder $*: status $status, wanted 1 when $when and one line saying \"$says\"; got:" >&2
        printf '%s\n' "$err" >&2
        failed=1
    fi
}
expect loading "$work/empty" "resources.list"
expect loading "$work/partial" '"chalk.fnt" is missing'
expect loading "$work/damaged-sheet" '"gui.pvr.kxz" in'
expect loading "$work/damaged-sheet-hd" '"gui-hd.pvr.kxz" in' --scale 2
expect loading "$work/empty-font" '"doodle_font_button.fnt" in'
expect loading "$work/empty-font-hd" '"doodle_font_button-hd.fnt" in' --scale 2
# The reason names the file that failed, not the scale-1 font it stands in for.
if grep -qF 'doodle_font_button.fnt' "$work/stderr"; then
    echo "the -hd font's stop names the scale-1 font:" >&2
    cat "$work/stderr" >&2
    failed=1
fi
expect loading "$work/damaged-sound" '"thud.wav" in'
expect packs "$work/damaged-pack" '"pack0.plist" in'
# A pack that is no file it can read stops the game before the menu, never waiting on it.
expect loading "$work/missing-pack" '"pack0.plist" is missing'
expect loading "$work/pipe-pack" '"pack0.plist" in'
expect loading "$work/device-pack" '"pack0.plist" in'
expect loading "$work/dangling-pack" '"pack0.plist" in'
exit $failed
