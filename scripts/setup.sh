#!/usr/bin/env bash
# Installs what is missing (Debian 12, as root) and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(g++ cmake ninja-build qt6-base-dev libqt6printsupport6 libqt6test6 libquazip1-qt6-dev
          libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth fonts-dejavu-core
          # The face the forms were laid out in has Arial's metrics: Liberation Sans.
          fonts-liberation2
          python3-openpyxl
          # GNOME's file dialogs through Qt, as a desktop brings them: the dialog test runs under them.
          qt6-gtk-platformtheme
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

# Before the build makes them anew: files still equal to the build's last
# ones are the set-up's own copies (a folder set up before the record).
if [ -d build ]; then bash scripts/install_examples.sh --adopt build; fi

if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j "$(nproc)"

# What the programs find when started from the repository folder (all
# git-ignored): the example files, the example tools database and the manuals.
# The manuals are always renewed; an example or the database only while it is
# still the file the set-up put there: one the engineer changed (a model saved
# into a database, an edited example) stays, and the set-up says so once.
bash scripts/install_examples.sh build
