#!/bin/sh
# Regenerates data/rows/Moves.tsv with the designated blocks made from pieces, refuses the blocks
# movecheck or the coverage matrix find wrong, and names the designated cells still not shipped.
# Run from anywhere; the build directory defaults to the worktree's build (see pieces_check.py).
set -e
cd "$(dirname "$0")/../.."
exec python3 data/authoring/pieces_check.py "$@"
