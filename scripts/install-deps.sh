#!/usr/bin/env bash
# Installs the Debian packages the course needs to build, test and run; with --checks, also
# those of CI's further checks (clang and libFuzzer for the sanitizer and fuzz builds, Xvfb
# and xdotool for the window smoke run, xprop and openbox for the window title test,
# ImageMagick for the test that imports its drawing). Runs apt-get only for what is
# missing, as root or through sudo. Usage: scripts/install-deps.sh [--checks]
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcli11-dev libpng-dev libsdl2-dev libasound2-dev libtomlplusplus-dev
  libzip-dev libsimdjson-dev libcurl4-openssl-dev
  python3
)
if [ "${1:-}" = "--checks" ]; then
  packages+=(clang clang-14 libclang-rt-14-dev xvfb xauth xdotool imagemagick)
  # The window's title read from outside, bare and under a window manager.
  packages+=(x11-utils openbox)
  # Key presses sent through XTEST by scripts/measure-key-latency.sh's helper.
  packages+=(libxtst-dev)
  # The installed desktop entry checked.
  packages+=(desktop-file-utils)
  # The browser build and its tests in real browsers.
  # terser minifies the page's scripts; binaryen's wasm-dis reads the program's call graph
  # for its Asyncify list; brotli measures the program as a host would serve it.
  packages+=(emscripten binaryen node-acorn node-terser brotli chromium firefox-esr nodejs)
  # The SCORM packages' tests: manifests checked with xmllint, zips listed with unzip.
  packages+=(libxml2-utils unzip)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
    || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
