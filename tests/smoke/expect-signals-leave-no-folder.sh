#!/usr/bin/env bash
# Ends headless script runs given no folders with SIGTERM or SIGHUP, once or twice, at times
# spread over their first 700 ms (their start-up: before, while and after the temporary
# folders are made and the application opens): each run must end promptly, one that ends
# with status 1 must say before which script line (or that none had run), and its own
# TMPDIR must be empty afterwards. The times come from a fixed pseudo-random sequence, so a
# failure repeats.
#   expect-signals-leave-no-folder.sh GAME [RUNS]
set -uo pipefail
# The shell's own notes on the runs it signalled are noise: the test's lines go to 3.
exec 3>&2 2>/dev/null

game=$1
runs=${2:-24}
work=$(mktemp -d)
game_pid=
trap '[ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null; rm -rf "$work"' EXIT
printf 'wait 3600\n' >"$work/script.txt"
mkdir "$work/home"

seed=20261215
# next N: the next number of the sequence, from 0 to N - 1, in $number.
next() {
    seed=$(((seed * 1103515245 + 12345) % 2147483648))
    number=$(((seed / 65536) % $1))
}
# How long a run may take to end once signalled.
allowed_seconds=30

failed=0
for run in $(seq "$runs"); do
    tmp=$work/tmp-$run
    mkdir "$tmp"
    next 700
    first_delay=$number
    next 2
    signals=(TERM HUP)
    first=${signals[number]}
    next 2
    twice=$number
    next 2
    second=${signals[number]}
    next 300
    second_delay=$number
    what="run $run: SIG$first after $first_delay ms"
    [ "$twice" -eq 1 ] && what+=", SIG$second $second_delay ms later"

    HOME=$work/home TMPDIR=$tmp MESA_SHADER_CACHE_DISABLE=true SDL_AUDIODRIVER=dummy \
        "$game" --headless --script "$work/script.txt" >/dev/null 2>"$work/stderr" &
    game_pid=$!
    sleep "$(printf '0.%03d' "$first_delay")"
    kill -"$first" "$game_pid"
    if [ "$twice" -eq 1 ]; then
        sleep "$(printf '0.%03d' "$second_delay")"
        kill -"$second" "$game_pid" 2>/dev/null
    fi
    for _ in $(seq $((allowed_seconds * 20))); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$game_pid" 2>/dev/null; then
        echo "$what: still running after $allowed_seconds s" >&3
        failed=1
    fi
    kill -9 "$game_pid" 2>/dev/null
    wait "$game_pid"
    status=$?
    game_pid=
    # Ended by the signal, or by the run's end: the game ended before the script did.
    if [ "$status" -ne 1 ] && [ "$status" -lt 128 ] || grep -q Sanitizer "$work/stderr"; then
        echo "$what: status $status:" >&3
        cat "$work/stderr" >&3
        failed=1
    fi
    # A run that ended before its script did says so: before which line, or that none had run.
    if [ "$status" -eq 1 ] && ! grep -q "script.txt:.* the game ended before" "$work/stderr"; then
        echo "$what: status 1 without saying why:" >&3
        cat "$work/stderr" >&3
        failed=1
    fi
    if [ -n "$(find "$tmp" -mindepth 1 -print -quit)" ]; then
        echo "$what: left in the temporary folder:" >&3
        find "$tmp" -mindepth 1 >&3
        failed=1
    fi
done
exit $failed
