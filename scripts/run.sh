#!/usr/bin/env bash
# Sets up, builds and starts a program: Sandrill (default) or Corvinth.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
case "${1:-Sandrill}" in
  Sandrill|sandrill) exec build/sandrill/Sandrill ;;
  Corvinth|corvinth) exec build/corvinth/Corvinth ;;
  *) echo "usage: $0 [Sandrill|Corvinth]" >&2; exit 2 ;;
esac
