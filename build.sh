#!/usr/bin/env bash
# Sets up a Debian machine for the pool program, builds it, and then either
# starts the program (./build.sh run [program options]) or runs every test
# (./build.sh test). Safe to run again: it installs only what is missing.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(g++ cmake ninja-build qt6-base-dev qt6-charts-dev qt6-qpa-plugins qt6-svg-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation2 fonts-dejavu-core fonts-urw-base35 poppler-utils
          desktop-file-utils appstream lintian tidy clang-format python3 chromium chromium-driver
          xvfb xauth dbus openbox xdotool at-spi2-core python3-pyatspi libmicrohttpd-dev pkgconf openssl)

install_missing() {
  local missing=()
  for package in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

build() {
  local dir=$1 type=$2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
  cmake --build "$dir" --parallel
}

command=${1:-}
[ $# -gt 0 ] && shift
case "$command" in
  run)
    install_missing
    build build Release
    exec build/src/tailgate "$@"
    ;;
  test)
    install_missing
    started=$SECONDS
    build build-ci Release
    (cd build-ci && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)")
    # The model library, the companion and their tests (the fuzz seeds
    # included) once more under AddressSanitizer and UndefinedBehaviorSanitizer.
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAILGATE_SANITIZE=ON \
          -DTAILGATE_BUILD_DESKTOP=OFF -DTAILGATE_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build build-asan --parallel
    (cd build-asan && ctest --output-on-failure --parallel "$(nproc)")
    echo "All tests passed in $((SECONDS - started)) s."
    ;;
  *)
    echo "usage: ./build.sh run [--data-dir DIR] | ./build.sh test" >&2
    exit 2
    ;;
esac
