#!/usr/bin/env bash
# Every name the programs' save dialogs offer in the repository folder, and
# every file the set-up leaves there, saved in a scratch copy of the
# repository's ignore list, leaves git status clean, in any case of its
# extension; and every extension a dialog filter of the source names is covered.
#
#   gitignore_test.sh <repository folder>
set -uo pipefail
command -v git >/dev/null || { echo "git is not installed: nothing to check"; exit 77; }
repo=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
git init -q .
git config user.email test@example.invalid
git config user.name test
cp "$repo/.gitignore" .gitignore
git add .gitignore
git commit -qm ignore-list

offered=(
  # Sandrill: results, pre-analysis and log exports, pressure pictures, window captures
  "Varnex JRW Results Ridgeback_12.csv"
  "Varnex JRW Results Ridgeback_12.LAS"
  "Varnex JRW Results .LAS"
  "Varnex preJRW Data Ridgeback_12.csv"
  "Varnex JRW Log Data Ridgeback_12.csv"
  "PressureGradientPlot Ridgeback_12.png"
  "P-D Plot.png"
  "VX LogAnalysis WindowCapture.png"
  "VX Log Data WindowCapture.png"
  "VX LogPlot WindowCapture.png"
  "VX JRWPlot WindowCapture.png"
  "VX preJRW Plot WindowCapture.png"
  "VX P-Grad WindowCapture.png"
  "VX HBQ WindowCapture.png"
  # a tools database made by Change VX dB or Open VX dB, with SQLite's files beside it
  "My Field.KVZdb"
  "My Field.KVZdb-journal"
  "My Field.KVZdb-wal"
  "My Field.KVZdb-shm"
  "KVZ Tools Database.KVZdb"
  "KVZ Tools Database.KVZdb-wal"
  # Corvinth: workspace, plot picture, window capture
  "VX Interference WSpace.qmwIWS"
  "VX Interference Plot.png"
  "VX Interference WindowCapture.png"
  # what the set-up keeps, and the copies an interrupted set-up leaves
  ".installed-examples"
  ".installed-examples.part"
  "KVZ Tools Database.KVZdb.part"
  "Examples/Ridgeback-12.las.part"
  "Documentation/Sandrill.pdf.part"
)
# The extensions every save or database dialog of the programs filters on.
for ext in $(grep -rhoE '\(\*\.[A-Za-z]+\)' "$repo/sandrill" "$repo/corvinth" "$repo/platform" |
  sed -E 's/^\(\*\.(.*)\)$/\1/' | sort -u); do
  offered+=("name.$ext" "name.${ext,,}" "name.${ext^^}")
done
# The extensions in other cases, as the engineer may type them.
offered+=("Ridgeback.las" "Ridgeback.Las" "plot.PNG" "results.CSV" "mine.kvzdb" "mine.KVZDB-WAL" "ws.QMWIWS")

for name in "${offered[@]}"; do
  mkdir -p "$(dirname "$name")"
  echo x >"$name"
done
status=$(git status --porcelain --untracked-files=all)
if [ -n "$status" ]; then
  echo "FAIL: git status shows saved files:"
  echo "$status"
  exit 1
fi
# The list is no broader than the repository folder: files saved below it stay visible.
mkdir -p sub
echo x >"sub/Varnex JRW Results Ridgeback_12.LAS"
if [ -z "$(git status --porcelain --untracked-files=all)" ]; then
  echo "FAIL: a file below the repository folder is ignored too"
  exit 1
fi
echo "ignore list: all ${#offered[@]} names saved in the repository folder are ignored"
