#!/usr/bin/env bash
# Builds Gillwick (installing what it needs) and starts it. Arguments go to the game,
# e.g. ./run.sh --level 1-1
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target gillwick
exec ./build/release/gillwick "$@"
