#!/usr/bin/env bash
# Installs what is missing (Debian 12, as root) and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(g++ cmake ninja-build qt6-base-dev libqt6printsupport6 libqt6test6 libquazip1-qt6-dev
          libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth fonts-dejavu-core
          # The face the forms were laid out in has Arial's metrics: Liberation Sans.
          fonts-liberation2
          python3-openpyxl
          # The sanitizer tree and its fuzz targets (scripts/test.sh): clang, libFuzzer, the symbolizer.
          clang libclang-rt-dev llvm)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j "$(nproc)"

# What the programs find when started from the repository folder (all
# git-ignored): the example files, a tools database when there is none yet
# (an engineer's own is never replaced) and the manuals. An example file is
# copied only where the build's is newer, so a file saved into Examples/ or an
# example changed since stays.
if [ -d build/examples ]; then
  mkdir -p Examples
  cp -r -u build/examples/. Examples/
  if [ ! -e "KVZ Tools Database.KVZdb" ]; then
    cp "build/examples/KVZ Tools Database.KVZdb" "KVZ Tools Database.KVZdb"
  fi
fi
shopt -s nullglob
manuals=(build/Documentation/*.pdf)
if ((${#manuals[@]})); then
  mkdir -p Documentation
  cp "${manuals[@]}" Documentation/
fi
