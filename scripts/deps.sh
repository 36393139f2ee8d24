#!/usr/bin/env bash
# The project's one list of Debian packages. Installs only what is missing, so a
# second run on the same machine installs nothing.
set -euo pipefail

PACKAGES=(
  # tools
  g++ cmake ninja-build ccache pkg-config git
  # the clang tree: compiler, sanitizer and libFuzzer runtimes, llvm-symbolizer
  clang-14 libclang-rt-14-dev llvm-14
  # libraries
  nlohmann-json3-dev libfmt-dev libssl-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev libmuparser-dev libcurl4-openssl-dev libcpp-httplib-dev
  libwebsocketpp-dev libasio-dev libstb-dev librecast-dev
  libfreetype-dev fonts-dejavu-core
  # servers the tests start on loopback
  redis-server
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "deps: installing ${missing[*]}"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
