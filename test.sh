#!/usr/bin/env bash
# Builds Gillwick (installing what it needs) and runs every test: the release build's unit,
# scene and integration tests and its crash test; then, in one sanitizer build (clang with the
# address and undefined-behaviour sanitizers), the unit tests again, every level played once by
# the autopilot, and every fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
jobs=$(nproc)

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs" --target gillwick_tests gillwick_fuzz
ctest --preset asan -j "$jobs"
./scripts/play-every-level.sh build/asan
./fuzz/run.sh 30
