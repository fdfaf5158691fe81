#!/usr/bin/env bash
# Installs the Debian packages the project needs (skipping those present),
# then configures and builds. Usage: scripts/setup.sh [--sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  cmake ninja-build g++ clang-14 libclang-rt-14-dev pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libspdlog-dev nlohmann-json3-dev libpugixml-dev
  libsqlite3-dev libssl-dev libcurl4-openssl-dev openssl
  libbox2d-dev libprotobuf-dev protobuf-compiler
  libcpp-httplib-dev libstb-dev libtweeny-dev libglm-dev libunibreak-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  fonts-dejavu-core fonts-wqy-microhei fonts-symbola xvfb xauth xdg-utils espeak-ng librsvg2-bin
  libwebkit2gtk-4.1-dev libmpv-dev ffmpeg
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

BUILD_DIR=build
EXTRA=()
if [[ "${1:-}" == "--sanitize" ]]; then
  BUILD_DIR=build-asan
  EXTRA=(-DGAME_SANITIZE=ON -DGAME_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
fi
# clang: g++ 12 destroys the temporaries of a suspending co_await expression
# twice, which routines written the natural way would trip over.
COMPILER=(-DCMAKE_CXX_COMPILER="${GAME_CXX:-clang++-14}")
LAUNCHER=()
command -v ccache >/dev/null && LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

cmake -S . -B "$BUILD_DIR" -G Ninja "${COMPILER[@]}" "${LAUNCHER[@]}" "${EXTRA[@]}" >/dev/null
cmake --build "$BUILD_DIR"
