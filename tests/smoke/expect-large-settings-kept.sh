#!/usr/bin/env bash
# A settings file of 6.5 million references to one 24-character string (6.5 MB, binary, as
# another program may write it) survives two starts: each reads it, none sets it aside as
# damaged, and what the game saves at its end, with its own settings added, holds every element
# and reads back at the next start.
#   expect-large-settings-kept.sh GAME
set -uo pipefail

game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/documents"
settings="$work/config/defaults.plist"
elements=6500000
python3 - "$settings" "$elements" <<'PYTHON' || exit 1
import plistlib, sys
with open(sys.argv[1], "wb") as f:
    plistlib.dump({"kept": ["k" * 24] * int(sys.argv[2])}, f, fmt=plistlib.FMT_BINARY)
PYTHON
printf 'wait 1\nexpect-scene MenuScene\n' >"$work/script.txt"

for start in 1 2; do
    if ! (cd "$work" && MESA_SHADER_CACHE_DISABLE=true SDL_AUDIODRIVER=dummy "$game" --headless \
            --config "$work/config" --documents "$work/documents" --script "$work/script.txt" \
            >"$work/out" 2>&1); then
        echo "start $start failed:" >&2
        tail -n 20 "$work/out" >&2
        exit 1
    fi
    if compgen -G "$work/config/*.corrupt*" >/dev/null; then
        echo "start $start set the settings aside:" >&2
        ls -l "$work/config" >&2
        grep -i "damaged\|cannot read\|property list" "$work/out" >&2
        exit 1
    fi
    python3 - "$settings" "$elements" <<'PYTHON' || { echo "start $start saved settings that do not hold the list" >&2; exit 1; }
import plistlib, sys
with open(sys.argv[1], "rb") as f:
    saved = plistlib.load(f)
assert saved["kept"] == ["k" * 24] * int(sys.argv[2])
assert "setting_skip_count" in saved
PYTHON
done
echo "the settings survived two starts ($(stat -c %s "$settings") bytes)"
