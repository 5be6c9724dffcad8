#!/usr/bin/env bash
# Sets up, builds and runs every test through CTest (offscreen, C locale); then
# the same tests, and every fuzz target over its seeds and stored inputs, in a
# second tree built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen LC_ALL=C LANG=C
ctest --test-dir build --output-on-failure -j "$(nproc)"

if [ ! -f build-asan/build.ninja ]; then
  # -O1 and line tables only: the sanitizer tree builds and runs in about the
  # time of the plain one; benchmarks are left out of it. The project is C++
  # alone, so only its compiler is named (an unused one is warned about).
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DVARNEX_SANITIZE=ON -DVARNEX_BUILD_BENCH=OFF
fi
cmake --build build-asan -j "$(nproc)"
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
