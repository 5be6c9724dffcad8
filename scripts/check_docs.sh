#!/usr/bin/env bash
# Fails when the project's documents refer to a decision by a number from
# outside the repository: each document states the rule in its own words
# where it applies.
set -euo pipefail
cd "$(dirname "$0")/.."
if hits=$(grep -rnEi '\brulings?[[:space:]]+(no\.?[[:space:]]*)?[0-9]+|^\|[[:space:]]*rulings?[[:space:]]*\|' README.md docs --include='*.md'); then
  echo "a document names a rule by its number:"; echo "$hits"; exit 1
fi
echo "docs: no rule named by number"
