#!/bin/sh
# Builds a database from data/ and runs movecheck on every move of data/rows/Moves.tsv
# (or on the ids given); with --rect first, on the rectangle's data/rows/HexMoves.tsv.
# Prints one line per move with the closest two dancers came (twips); the full report of each
# failing one (a block that does not end on its formation, or a pair of dancers that comes nearer
# than the floor allows: movecheck's "too close" lines).
# Run from the worktree root after building the tools (ninja -C build mkbase movecheck).
set -e
table=Moves.tsv
rect=
if [ "$1" = "--rect" ]; then
    table=HexMoves.tsv
    rect=--rect
    shift
fi
db=${TMPDIR:-/tmp}/movecheck-$$.dat
build/tools/mkbase data "$db" >/dev/null
ids="$*"
[ -n "$ids" ] || ids=$(awk -F'\t' '$1 !~ /^#/ && $1 != "MvID" && NF > 1 { print $1 }' "data/rows/$table")
fail=0
for id in $ids; do
    if out=$(build/tools/movecheck "$db" "$id" $rect) && ! echo "$out" | grep -q '^too close: '; then
        echo "ok    $id  $(echo "$out" | sed -n 's/^closest approach: //p')"
    else
        echo "FAIL  $id"; echo "$out"; fail=$((fail + 1))
    fi
done
rm -f "$db"
echo "failing: $fail"
