#!/usr/bin/env bash
# Plays every authored level once with the autopilot, headless and side by side, with the game
# binary of the given build (the sanitizer build in ./test.sh). A run fails when the game exits
# with an error or a sanitizer reports anything. Prints one line per level and a summary.
#   scripts/play-every-level.sh BUILD_DIR [SECONDS_OF_PLAY]      (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=${2:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() {
    local scene=$1 build=$2 seconds=$3 work=$4
    local folder="$work/$scene"
    mkdir -p "$folder"
    set +e
    "$build/gillwick" --headless --bot --level "$scene" --seed 5 --seconds "$seconds" \
        --data-dir "$folder/data" --config "$folder/settings.toml" \
        --report "$folder/report.json" >"$folder/out.txt" 2>&1
    local code=$?
    set -e
    if [ "$code" -ne 0 ] || grep -qE "runtime error|AddressSanitizer|LeakSanitizer" "$folder/out.txt"; then
        echo "$scene FINDING (exit $code)"
        grep -E -A20 "runtime error|AddressSanitizer|LeakSanitizer" "$folder/out.txt" | head -n 40
        return 1
    fi
    echo "$scene clean"
}
export -f play

scenes=$(cd assets/levels && ls ./*.json | sed 's|^\./||; s|\.json$||' | sort -V)
count=$(echo "$scenes" | wc -w)
set +e
results=$(printf '%s\n' $scenes | xargs -P "$(nproc)" -I{} bash -c 'play "$@"' _ {} "$build" "$seconds" "$work")
set -e
echo "$results"
findings=$(echo "$results" | grep -c FINDING || true)
echo "sanitizer level runs: $count, findings: $findings"
[ "$findings" -eq 0 ]
