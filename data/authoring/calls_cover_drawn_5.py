"""Blocks for designated cells that end in a shape formations_cover.py lays out as drawn (walk and
dodge by the ends, boys, girls or belles of waves and two-faced lines; trade and roll and quarter in
from the trade by, the double pass thru, facing lines, two-faced lines and tidal waves; cast off
3/4, hinge, left quarter thru, left 3/4 thru, follow your neighbor and right roll to a wave by the
centres of left-hand columns; swing thru, left swing thru and step to a wave by the centres or ends
of facing lines; veer left by the ends of the quarter tag; fold, partner tag and quarter out by the
leaders of two-faced lines; quarter out by the boys or beaus of the completed double pass thru;
single wheel from the tidal waves, the eight chain thru and the trade by). See moves.py for the
action vocabulary. Imported by moves.py after calls_cover_hand_more.py.

The checker leaves the dancers of these cells in shapes no piece of ours ends in, so each block is
written dancer by dancer as calls_cover_hand_ms.py writes them: every dancer's end place from where
the checker puts him (tests/data/coverage/cells.tsv, "Want"), his path the first of that file's list
that keeps everyone apart, PICK naming the combination where the first would bring two dancers too
close. WALK AND DODGE by the ends of waves and two-faced lines is written out in HAND: the walkers
walk up to the other line's place, the dodgers slide along their own line behind the centres once
the centres have stepped toward each other, then back up to their place.
"""
import math

from calls_cover_designated import list_written
from calls_cover_hand_ms import write_cells

PI = math.pi

# The cells written here: call, start (as cells.tsv names it), designator.
CELLS = [
    # Basic
    (173, 'facing lines', 'CENTERS'),  # swing thru
    (520, 'facing lines', 'CENTERS'),  # step to a wave
    (521, 'facing lines', 'ENDS'),  # left swing thru
    (521, 'facing lines', 'CENTERS'),  # left swing thru
    (125, 'RH quarter tag', 'ENDS'),  # veer left
    # Mainstream
    (157, 'RH waves', 'ENDS'),  # walk and dodge
    (157, 'RH waves', 'BOYS'),  # walk and dodge
    (157, 'LH two-faced lines', 'ENDS'),  # walk and dodge
    (157, 'LH two-faced lines', 'GIRLS'),  # walk and dodge
    (157, 'LH two-faced lines', 'BELLES'),  # walk and dodge
    (156, 'LH columns', 'CENTERS'),  # cast off 3/4
    (177, 'LH columns', 'CENTERS'),  # hinge
    # PLUS
    (231, 'trade by', 'ENDS'),  # trade and roll
    (231, 'double pass thru', 'ENDS'),  # trade and roll
    (231, 'double pass thru', 'TRAILERS'),  # trade and roll
    (231, 'facing lines', 'CENTERS'),  # trade and roll
    (231, 'LH two-faced lines', 'TRAILERS'),  # trade and roll
    (231, 'LH tidal wave', 'ENDS'),  # trade and roll
    (209, 'LH columns', 'CENTERS'),  # follow your neighbor
    # A1
    (725, 'trade by', 'ENDS'),  # quarter in
    (725, 'double pass thru', 'ENDS'),  # quarter in
    (725, 'double pass thru', 'TRAILERS'),  # quarter in
    (725, 'facing lines', 'CENTERS'),  # quarter in
    (713, 'LH columns', 'CENTERS'),  # left quarter thru
    (714, 'LH columns', 'CENTERS'),  # left three quarter thru
    (725, 'LH two-faced lines', 'TRAILERS'),  # quarter in
    (725, 'LH tidal wave', 'ENDS'),  # quarter in
    (725, 'LH tidal wave', 'BOYS'),  # quarter in
    (721, 'RH two-faced lines', 'LEADERS'),  # partner tag
    (726, 'RH two-faced lines', 'LEADERS'),  # quarter out
    (721, 'LH two-faced lines', 'LEADERS'),  # partner tag
    (726, 'LH two-faced lines', 'LEADERS'),  # quarter out
    (725, 'double pass thru', 'GIRLS'),  # quarter in
    (725, 'double pass thru', 'BELLES'),  # quarter in
    (726, 'completed double pass thru', 'BOYS'),  # quarter out
    (726, 'completed double pass thru', 'BEAUS'),  # quarter out
    (727, 'LH columns', 'CENTERS'),  # right roll to a wave
    # A2
    (816, 'LH tidal wave', 'CENTERS'),  # single wheel
    (816, 'eight chain thru', 'CENTERS'),  # single wheel
    (816, 'trade by', 'ENDS'),  # single wheel
    (816, 'RH tidal wave', 'GIRLS'),  # single wheel
]

# Which combination of paths each cell writes, where the first would bring two dancers too close.
PICK = {
    (521, 'facing lines', 'ENDS'): 6,
    (231, 'trade by', 'ENDS'): 21,
    (231, 'double pass thru', 'ENDS'): 1,
    (231, 'double pass thru', 'TRAILERS'): 1,
    (231, 'facing lines', 'CENTERS'): 2,
    (231, 'LH two-faced lines', 'TRAILERS'): 3,
    (231, 'LH tidal wave', 'ENDS'): 1,
    (721, 'RH two-faced lines', 'LEADERS'): 1,
    (721, 'LH two-faced lines', 'LEADERS'): 1,
}

# WALK AND DODGE by the ends: the walker walks 1000 up to the other line, the centres step 400
# toward each other, the dodger slides 1800 along his own line behind them and backs up 400.
W_AND_D_RH = [('1', [('L', 1000, 0.0, 8)]), ('2', [('L', 400, 0.0, 4)]),
              ('3', [('L', 1800, PI / 2, 12), ('L', 400, PI, 4)]), ('4', [('L', 400, PI, 4)])]
W_AND_D_LH = [('1', [('L', 400, 0.0, 4)]), ('2', [('L', 1000, 0.0, 8)]), ('3', [('L', 400, PI, 4)]),
              ('4', [('L', 1800, -PI / 2, 12), ('L', 400, PI, 4)])]

# Cells whose paths are written out here (the parts of the authoring positions 1..4).
HAND = {
    (157, 'RH waves', 'ENDS'): W_AND_D_RH,
    (157, 'RH waves', 'BOYS'): W_AND_D_RH,
    (157, 'LH two-faced lines', 'ENDS'): W_AND_D_LH,
    (157, 'LH two-faced lines', 'GIRLS'): W_AND_D_LH,
    (157, 'LH two-faced lines', 'BELLES'): W_AND_D_LH,
}

WRITTEN = write_cells(CELLS, PICK, HAND)
list_written(WRITTEN, 'VQ_DRAWN_5_LIST')
