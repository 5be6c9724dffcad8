#!/usr/bin/env bash
# Puts what the build made for the programs started from a folder into that
# folder (the current one): the example files into Examples/, the example
# tools database beside them as "KVZ Tools Database.KVZdb", the manuals into
# Documentation/.
#
#   install_examples.sh BUILD_DIR           copy (after the build)
#   install_examples.sh --adopt BUILD_DIR   before the build: take files that
#                                           are still the build's last ones as
#                                           put there by the set-up
#
# An example or a tools database there is renewed only while it is exactly
# what this script put there (its checksum is in .installed-examples); one that
# differs stays, and the set-up says so once for each file and each new build
# of it. A folder set up before the record was kept has no entries: a file
# equal to what the build held before it built again (the --adopt step) was
# the set-up's copy; any other differing file may be the engineer's and is
# kept, with no claim that anyone changed it (it may be an older build's
# copy). The manuals are the build's, never the engineer's: always renewed.
set -euo pipefail

adopt=0
if [ "${1:-}" = "--adopt" ]; then
  adopt=1
  shift
fi
if [ $# -ne 1 ]; then
  echo "usage: $0 [--adopt] BUILD_DIR" >&2
  exit 2
fi
build=$1
record=.installed-examples

# The record: "installed <sha256> <path>" for what was copied, "told <sha256
# of the build's file> <path>" for a kept file the engineer was told about.
declare -A installed=() told=()
if [ -f "$record" ]; then
  while read -r kind sum path; do
    case "$kind" in
      installed) installed[$path]=$sum ;;
      told) told[$path]=$sum ;;
    esac
  done <"$record"
fi

sum() { sha256sum <"$1" | cut -d' ' -f1; }

# A database with a journal or write-ahead log beside it holds changes the
# file alone does not show: never the set-up's to replace.
busy_database() {
  local f
  for f in "$1-wal" "$1-journal"; do
    [ -s "$f" ] && return 0
  done
  return 1
}

# The manuals: what the build made, nothing the engineer writes into.
manual() {
  case "$1" in
    Documentation/*) return 0 ;;
  esac
  return 1
}

# Each pair: the build's file, where the programs find it.
pairs=()
add_pairs() {
  local from=$1 to=$2 f
  shopt -s nullglob
  for f in "$build/$from"/*; do
    [ -f "$f" ] && pairs+=("$f" "$to/$(basename "$f")")
  done
  shopt -u nullglob
}
add_pairs examples Examples
[ -f "$build/examples/KVZ Tools Database.KVZdb" ] &&
  pairs+=("$build/examples/KVZ Tools Database.KVZdb" "KVZ Tools Database.KVZdb")
add_pairs Documentation Documentation

for ((i = 0; i < ${#pairs[@]}; i += 2)); do
  src=${pairs[i]} dst=${pairs[i + 1]}
  if ((adopt)); then
    if [ -z "${installed[$dst]:-}" ] && [ -f "$dst" ] && cmp -s "$src" "$dst"; then
      installed[$dst]=$(sum "$dst")
    fi
    continue
  fi
  new=$(sum "$src")
  if [ -f "$dst" ]; then
    have=$(sum "$dst")
    if [ "$have" = "$new" ]; then
      installed[$dst]=$new
      unset 'told[$dst]'
      continue
    fi
    if ! manual "$dst" && { [ "${installed[$dst]:-}" != "$have" ] || busy_database "$dst"; }; then
      if [ "${told[$dst]:-}" != "$new" ]; then
        # Only the record knows what the set-up put there.
        if [ -n "${installed[$dst]:-}" ]; then
          why="it was changed since the set-up put it there"
        else
          why="it differs from the build's; it may hold your work"
        fi
        echo "Kept \"$dst\": $why. The build's own is \"$src\"."
        told[$dst]=$new
      fi
      continue
    fi
  fi
  mkdir -p "$(dirname "$dst")"
  # A copy beside it, then a rename: an interrupted set-up leaves no half file.
  cp "$src" "$dst.part"
  mv -f "$dst.part" "$dst"
  installed[$dst]=$new
  unset 'told[$dst]'
done

{
  for path in "${!installed[@]}"; do
    echo "installed ${installed[$path]} $path"
  done
  for path in "${!told[@]}"; do
    echo "told ${told[$path]} $path"
  done
} | sort -k3 >"$record.part"
mv -f "$record.part" "$record"
