#!/usr/bin/env bash
# Builds Gillwick (installing what it needs) and runs every test: the release build's unit,
# scene and integration tests and its crash test; the unit tests again under the address and
# undefined-behaviour sanitizers, and every level played once by the autopilot in that build;
# then every fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
jobs=$(nproc)

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs" --target gillwick_tests
ctest --preset asan -j "$jobs"
./scripts/play-every-level.sh build/asan

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target gillwick_fuzz
./fuzz/run.sh 30
