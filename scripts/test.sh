#!/usr/bin/env bash
# Sets up, builds and runs every test through CTest (offscreen, C locale).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen LC_ALL=C LANG=C
ctest --test-dir build --output-on-failure -j "$(nproc)"
