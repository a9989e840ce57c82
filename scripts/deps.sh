#!/usr/bin/env bash
# Installs every Debian package Gillwick needs to build, run, test and benchmark.
# Does nothing when all of them are present already.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-dejavu-core
  librsvg2-dev libsqlite3-dev
  nlohmann-json3-dev libtomlplusplus-dev libcurl4-openssl-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev
  xvfb xauth
  # Playing the game in a window under Xvfb: Mesa's CPU rasteriser (llvmpipe) for the OpenGL
  # renderer, xdotool for the pointer and keys, ImageMagick's import for screenshots of it.
  libgl1-mesa-dri xdotool imagemagick
  # Desktop reminders: sd-bus speaks the freedesktop notifications protocol over D-Bus with
  # no main loop of its own to run beside the game's frames (libnotify would bring GLib's).
  libsystemd-dev
  # xdg-open opens the privacy policy, the feedback mail and the store page in the player's
  # own browser and mail program.
  xdg-utils
  # The reminder tests start a session bus of their own, so they never reach a real desktop.
  dbus-daemon
  # Packaging: rsvg-convert draws the launcher icons from the SVG at build time,
  # desktop-file-validate and appstreamcli check the launcher entry and the metainfo,
  # dpkg-dev's dpkg-shlibdeps (with file) gives the .deb its library dependencies, and man
  # renders the manual page in its test as a reader sees it, warnings and all.
  librsvg2-bin desktop-file-utils appstream dpkg-dev file man-db
  # The sanitizer build and its fuzz targets: clang with its runtime libraries (the sanitizers
  # and libFuzzer; GCC has no coverage-guided fuzzer of its own).
  clang libclang-rt-14-dev
)

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
