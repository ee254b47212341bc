"""The A1 moves (the CallIDs of adv_calls.py). See moves.py for the action vocabulary."""
from adv_calls import ID
from calls import ALL, each, pull_by
from calls_ms import via
from moves import move

# PASS THE SEA from facing lines: everybody passes thru, faces the partner and steps into a
# left-hand wave with the partner across the set (the mirror image of the pass the ocean from
# lines: the partners end left shoulder to left shoulder, the one who stood on the left of the
# couple south of the other).
move(ID['PASS THE SEA'], 25, (ALL, each({1: pull_by(1400) + via((1500, 1900, 24)),
                                         2: pull_by(1400) + via((1500, 1300, 8)),
                                         3: pull_by(1400) + via((2900, 1900, 24)),
                                         4: pull_by(1400) + via((2900, 1300, 8))})))
