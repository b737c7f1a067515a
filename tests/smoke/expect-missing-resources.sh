#!/usr/bin/env bash
# Runs the game over resource folders that lack files: an empty one, and a copy of the
# build's folder without one bitmap font. Each run must stop at once with status 1 and one
# line on standard error that names what is missing and the folder.
#   expect-missing-resources.sh GAME RESOURCES
set -uo pipefail

game=$1
resources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/empty"
cp -R "$resources" "$work/partial"
rm "$work/partial/chalk.fnt"

failed=0
expect() {
    local folder=$1 says=$2
    local err status lines
    err=$(QUORBIT_RESOURCES=$folder "$game" --headless --frames 10 2>&1 >/dev/null)
    status=$?
    lines=$(printf '%s\n' "$err" | grep -c .)
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -qF -- "$says" <<<"$err" ||
        ! grep -qF -- "$folder" <<<"$err"; then
        echo "over $folder: status $status, wanted 1 and one line saying \"$says\"; got:" >&2
        printf '%s\n' "$err" >&2
        failed=1
    fi
}
expect "$work/empty" "resources.list"
expect "$work/partial" '"chalk.fnt"'
exit $failed
