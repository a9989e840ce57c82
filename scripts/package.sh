#!/usr/bin/env bash
# Builds Gillwick's Debian package (installing what the build needs) into build/package/,
# together with the screenshots its metainfo shows, to publish beside it. Install the package
# with: sudo apt install ./build/package/gillwick_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset package >/dev/null
cmake --build --preset package -j "$(nproc)"
cmake --build --preset package --target gillwick_screenshots
(cd build/package && cpack -G DEB)
ls build/package/*.deb
