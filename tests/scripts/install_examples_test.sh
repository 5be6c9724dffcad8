#!/usr/bin/env bash
# The set-up's copy of the examples, the example tools database and the
# manuals, run in a scratch folder on a made-up build folder: what the set-up
# put there is renewed, what the engineer changed stays and is named once.
set -uo pipefail
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
same() { cmp -s "$1" "$2" || fail "$3"; }
differs() { cmp -s "$1" "$2" && fail "$3"; }

# The build's files, version $1.
make_build() {
  mkdir -p build/examples build/Documentation
  printf 'log %s\n' "$1" >build/examples/Ridgeback-12.las
  printf 'book %s\n' "$1" >"build/examples/Ridgeback-12 pressures.xlsx"
  printf 'db %s\n' "$1" >"build/examples/KVZ Tools Database.KVZdb"
  printf 'pdf %s\n' "$1" >build/Documentation/Sandrill.pdf
}
run() { bash "$script" "$@" build >out.txt 2>&1 || fail "the copy failed: $(cat out.txt)"; }
said() { grep -c "$1" out.txt; }

# A fresh folder gets everything, without a word.
make_build 1
run
for f in Ridgeback-12.las "Ridgeback-12 pressures.xlsx" "KVZ Tools Database.KVZdb"; do
  same "build/examples/$f" "Examples/$f" "fresh copy of $f"
done
same "build/examples/KVZ Tools Database.KVZdb" "KVZ Tools Database.KVZdb" "fresh tools database"
same build/Documentation/Sandrill.pdf Documentation/Sandrill.pdf "fresh manual"
[ -s out.txt ] && fail "a fresh copy said: $(cat out.txt)"

# The engineer edits an example and saves a model into the tools database of
# the folder; a later build makes every file anew.
echo "my edit" >>Examples/Ridgeback-12.las
echo "my model" >>"KVZ Tools Database.KVZdb"
cp Examples/Ridgeback-12.las mine.las
cp "KVZ Tools Database.KVZdb" mine.KVZdb
make_build 2
run
same "build/examples/Ridgeback-12 pressures.xlsx" "Examples/Ridgeback-12 pressures.xlsx" "unchanged example renewed"
same "build/examples/KVZ Tools Database.KVZdb" "Examples/KVZ Tools Database.KVZdb" "unchanged example database renewed"
same build/Documentation/Sandrill.pdf Documentation/Sandrill.pdf "unchanged manual renewed"
same mine.las Examples/Ridgeback-12.las "edited example kept"
same mine.KVZdb "KVZ Tools Database.KVZdb" "tools database with the engineer's model kept"
[ "$(said 'Examples/Ridgeback-12.las')" = 1 ] || fail "the kept example is not named once: $(cat out.txt)"
[ "$(said 'KVZ Tools Database.KVZdb"')" = 1 ] || fail "the kept database is not named once: $(cat out.txt)"
[ "$(wc -l <out.txt)" = 2 ] || fail "more than the two kept files named: $(cat out.txt)"

# Said once: the next set-up of the same build is silent and still keeps them.
run
[ -s out.txt ] && fail "a second run said again: $(cat out.txt)"
same mine.las Examples/Ridgeback-12.las "edited example kept on the second run"
# A build that makes the file anew again names it again, once.
make_build 3
run
[ "$(said 'Examples/Ridgeback-12.las')" = 1 ] || fail "a new build's example is not named: $(cat out.txt)"
same mine.las Examples/Ridgeback-12.las "edited example kept through a third build"
same "build/examples/Ridgeback-12 pressures.xlsx" "Examples/Ridgeback-12 pressures.xlsx" "third build renewed"

# An example removed by the engineer comes back as the build's.
rm Examples/Ridgeback-12.las
run
same build/examples/Ridgeback-12.las Examples/Ridgeback-12.las "removed example made again"
[ -s out.txt ] && fail "a restored example said: $(cat out.txt)"

# A database whose changes still sit in its log beside it is the engineer's,
# though the file itself is as the set-up left it.
echo "pages not yet written back" >"Examples/KVZ Tools Database.KVZdb-wal"
cp "Examples/KVZ Tools Database.KVZdb" before.KVZdb
make_build 4
run
same before.KVZdb "Examples/KVZ Tools Database.KVZdb" "database with a write-ahead log kept"
[ "$(said 'Examples/KVZ Tools Database.KVZdb')" = 1 ] || fail "the database with a log is not named: $(cat out.txt)"
rm "Examples/KVZ Tools Database.KVZdb-wal"

# A folder the set-up filled before it kept a record: a file still equal to
# the build's last one is the set-up's (taken before the build makes the new
# one), any other differing file is kept.
rm -rf Examples Documentation "KVZ Tools Database.KVZdb" .installed-examples
make_build 5
mkdir -p Examples Documentation
cp build/examples/* Examples/
cp build/Documentation/Sandrill.pdf Documentation/
echo "edited under the old set-up" >>"Examples/Ridgeback-12 pressures.xlsx"
cp "Examples/Ridgeback-12 pressures.xlsx" old.xlsx
run --adopt
[ -s out.txt ] && fail "the step before the build said: $(cat out.txt)"
[ -d Examples ] && [ "$(ls Examples | wc -l)" = 3 ] || fail "the step before the build changed the files"
make_build 6
run
same build/examples/Ridgeback-12.las Examples/Ridgeback-12.las "old set-up's copy renewed"
same build/Documentation/Sandrill.pdf Documentation/Sandrill.pdf "old set-up's manual renewed"
same old.xlsx "Examples/Ridgeback-12 pressures.xlsx" "file edited under the old set-up kept"
[ "$(said 'Examples/Ridgeback-12 pressures.xlsx')" = 1 ] || fail "the old edited file is not named: $(cat out.txt)"
# The tools database of the folder was not there before: it is put there.
same "build/examples/KVZ Tools Database.KVZdb" "KVZ Tools Database.KVZdb" "tools database put in place"

# A manual the record says the set-up put there, differing since: the manuals
# are the build's, never the engineer's, so it is renewed without a word.
echo "stale" >>Documentation/Sandrill.pdf
run
same build/Documentation/Sandrill.pdf Documentation/Sandrill.pdf "a differing manual renewed"
grep -q "Documentation" out.txt && fail "a manual named as kept: $(cat out.txt)"

# A folder set up before the record, whose copies are older builds' (the build
# was made again outside the set-up, and the old set-up never renewed the
# tools database of the folder): the step before the build cannot take them as
# the set-up's. The examples and the database stay, each named once with what
# is known, never as changed since the set-up put it there; the manuals,
# older builds' too, are renewed.
rm -rf Examples Documentation "KVZ Tools Database.KVZdb" .installed-examples
make_build 7
mkdir -p Examples Documentation
cp build/examples/* Examples/
cp "build/examples/KVZ Tools Database.KVZdb" "KVZ Tools Database.KVZdb"
cp build/Documentation/Sandrill.pdf Documentation/
cp Examples/Ridgeback-12.las seven.las
cp "KVZ Tools Database.KVZdb" seven.KVZdb
make_build 8
run --adopt
make_build 9
run
same build/Documentation/Sandrill.pdf Documentation/Sandrill.pdf "an older build's manual renewed"
same seven.las Examples/Ridgeback-12.las "an older build's example kept"
same seven.KVZdb "KVZ Tools Database.KVZdb" "an older build's tools database kept"
for f in Examples/Ridgeback-12.las "Examples/Ridgeback-12 pressures.xlsx" "Examples/KVZ Tools Database.KVZdb" \
  "KVZ Tools Database.KVZdb"; do
  [ "$(grep -cF "Kept \"$f\": it differs from the build's; it may hold your work." out.txt)" = 1 ] ||
    fail "\"$f\" is not named once with what is known: $(cat out.txt)"
done
grep -q "changed since the set-up" out.txt && fail "files nobody changed said to be changed: $(cat out.txt)"
[ "$(wc -l <out.txt)" = 4 ] || fail "other files named: $(cat out.txt)"
# Said once.
run
[ -s out.txt ] && fail "a second run said again: $(cat out.txt)"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "set-up copy: all cases hold"
