#!/usr/bin/env bash
# Runs every fuzz target of the asan preset's build for a bounded time, side by side, starting
# from its seeds in corpus/ (copied, so what a run finds stays out of the repository). Prints
# one line per target with its executions per second and findings; exits non-zero when any
# target found something (a crash, a hang, a leak, a sanitizer report), whose input is kept in
# build/asan/findings/.
#   fuzz/run.sh [SECONDS_PER_TARGET]        (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=build/asan/fuzz
work=build/asan/runs
findings=build/asan/findings
rm -rf "$work"
mkdir -p "$work" "$findings"

run_target() {
    local target=$1 seconds=$2 work=$3 findings=$4 build=$5
    mkdir -p "$work/$target/corpus" "$findings/$target"
    cp fuzz/corpus/"$target"/* "$work/$target/corpus/"
    # -timeout: one input taking 10 s is a hang; -rss_limit_mb: one reading without end.
    set +e
    "$build/$target" "$work/$target/corpus" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="$findings/$target/" >"$work/$target/log.txt" 2>&1
    local code=$?
    set -e
    local runs execs
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target/log.txt" | grep -o '[0-9]*$' || echo 0)
    execs=$(( runs / seconds ))
    local found
    found=$(find "$findings/$target" -type f | wc -l)
    printf '%-20s %9s exec/s %3s findings\n' "$target" "$execs" "$found"
    if [ "$code" -ne 0 ] || [ "$found" -ne 0 ]; then
        tail -n 40 "$work/$target/log.txt"
        return 1
    fi
}
export -f run_target

targets=$(cd fuzz/corpus && ls)
parallel=$(nproc)
echo "fuzzing each target for ${seconds} s, ${parallel} at a time"
if ! printf '%s\n' $targets |
    xargs -P "$parallel" -I{} bash -c 'run_target "$@"' _ {} "$seconds" "$work" "$findings" "$build"; then
    echo "fuzzing found faults; their inputs are in $findings"
    exit 1
fi
