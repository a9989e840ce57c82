#!/usr/bin/env bash
# Builds Gillwick (installing what it needs) and runs every test: the release build's unit,
# scene and integration tests, then the unit tests again under the address and
# undefined-behaviour sanitizers.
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
