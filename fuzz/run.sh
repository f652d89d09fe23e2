#!/usr/bin/env bash
# `make fuzz`: builds the fuzz targets in their own build folder and runs each for a while on a
# fresh copy of its seed corpus, side by side. One line per target; a target that crashes, leaks
# or hangs keeps its input under <build>/crashes/<target>/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD_DIR:-build-fuzz}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_targets

targets=$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')
work=$(mktemp -d /tmp/quelvora-fuzz.XXXXXX)
# The files the targets write go to memory where there is such a place, and go away with the run.
if [ -d /dev/shm ]; then scratch=$(mktemp -d /dev/shm/quelvora-fuzz.XXXXXX); else scratch=$work; fi
trap 'rm -rf "$work" "$scratch"' EXIT
export QUELVORA_FUZZ_SCRATCH=$scratch

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
# The store's warnings about files it sets aside are expected here, thousands of times over.
export QT_LOGGING_RULES='*.debug=false'

for target in $targets; do
    mkdir -p "$work/$target/corpus" "$build/crashes/$target"
    # The committed seeds are only read: the run grows its own copy.
    cp fuzz/corpus/"$target"/* "$work/$target/corpus/" 2>/dev/null || true
    (
        cd "$work/$target"
        set +e
        start=$(date +%s)
        "$OLDPWD/$build/bin/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
            -artifact_prefix="$OLDPWD/$build/crashes/$target/" corpus >log 2>&1
        echo $? >status
        echo $(($(date +%s) - start)) >took
    ) &
done
wait

failed=0
for target in $targets; do
    log=$work/$target/log
    status=$(cat "$work/$target/status")
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    took=$(cat "$work/$target/took")
    artifacts=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log")
    crashes=$(printf '%s' "$artifacts" | grep -c . || true)
    if [ "$status" != 0 ] && [ "$crashes" = 0 ]; then crashes=1; fi
    printf '%-22s executions %10s  exec/s %7s  seconds %4s  crashes %s\n' \
        "$target" "${runs:-?}" "${rate:-?}" "$took" "$crashes"
    if [ "$status" != 0 ]; then
        failed=1
        cp "$log" "$build/crashes/$target/last.log"
        for a in $artifacts; do echo "    input kept: $a"; done
        echo "    log: $build/crashes/$target/last.log"
        grep -m5 -E 'ERROR: |property violated|runtime error' "$log" | sed 's/^/    /' || true
    fi
done
exit $failed
