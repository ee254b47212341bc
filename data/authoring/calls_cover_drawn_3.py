"""Blocks for designated cells that end in a shape no piece of ours reaches exactly, written dancer
by dancer. The outside checker ends these cells in shapes of their own: a right-hand wave with a
couple beyond each end (pass the ocean, spin the top, fan the top by the centres of a trade by or a
three-quarter tag), the ends of walk and dodge, the centres of columns casting off or hinging into a
wave between the files, left touch 1/4 by the ends of facing lines, trade and roll, quarter in and
quarter out by some of the dancers, veer left and veer right by half of the boxes, turn thru by the
ends of columns, fold by the leaders of two-faced lines, left roll to a wave by the centres of
waves, and single wheel by half of the dancers. formations_cover.py lays each of those shapes out
as drawn (FormIDs 297..313, 173, 174); this file writes the blocks that end there. Imported by
moves.py after calls_cover_hand_more.py and before calls_pieces.py.

Most blocks are chosen as calls_cover_hand_ms.py chooses them: each dancer's end place from where
the checker puts him (tests/data/coverage/cells.tsv, "Want"), each dancer's path from that file's
list, and PICK naming the combination written (the first where every dancer ends where the checker
puts him counts 0), so that every dancer keeps 200 twips (sh data/authoring/check.sh MVID). Where
no combination of that list keeps the distance, HAND writes the paths out:
  - walk and dodge by the ends (of left-hand waves, of right-hand two-faced lines): the checker
    sends each dodger to the far end of his line, so he steps out forward, slides along outside
    the line and backs into the place his partner's walker left; the walkers walk forward, the
    centres close up to the shape's places;
  - left touch 1/4 by the ends of facing lines: each end steps forward beside the end of the other
    line, left hands, and they turn a quarter round their hands; the centres step up;
  - veer left by the ends of an eight chain: each outside couple slides wide to the left round the
    centre couple in front of it, then walks forward into the line; the centres step apart.
"""
import math

from calls_cover_designated import list_written
from calls_cover_hand_ms import write_cells

PI = math.pi

# The cells written here: call, start (as cells.tsv names it), designator.
CELLS = [
    # Basic
    (187, 'trade by', 'CENTERS'),  # pass the ocean
    (125, 'eight chain thru', 'ENDS'),  # veer left
    (126, 'trade by', 'CENTERS'),  # veer right
    # Mainstream
    (154, 'trade by', 'CENTERS'),  # spin the top
    (154, 'RH three-quarter tag', 'CENTERS'),  # spin the top
    (157, 'LH waves', 'ENDS'),  # walk and dodge
    (157, 'LH waves', 'GIRLS'),  # walk and dodge
    (157, 'RH two-faced lines', 'ENDS'),  # walk and dodge
    (157, 'RH two-faced lines', 'BOYS'),  # walk and dodge
    (157, 'RH two-faced lines', 'BEAUS'),  # walk and dodge
    (156, 'RH columns', 'CENTERS'),  # cast off 3/4
    (177, 'RH columns', 'CENTERS'),  # hinge
    (536, 'facing lines', 'ENDS'),  # left touch 1/4
    (148, 'RH columns', 'ENDS'),  # turn thru
    (164, 'LH two-faced lines', 'LEADERS'),  # fold
    # PLUS
    (207, 'trade by', 'CENTERS'),  # fan the top
    (207, 'RH three-quarter tag', 'CENTERS'),  # fan the top
    (231, 'LH columns', 'CENTERS'),  # trade and roll
    (231, 'RH two-faced lines', 'LEADERS'),  # trade and roll
    (231, 'RH tidal wave', 'CENTERS'),  # trade and roll
    (231, 'LH tidal wave', 'GIRLS'),  # trade and roll
    # A1
    (700, 'RH columns', 'CENTERS'),  # quarter thru
    (701, 'RH columns', 'CENTERS'),  # three quarter thru
    (725, 'LH columns', 'CENTERS'),  # quarter in
    (725, 'RH two-faced lines', 'LEADERS'),  # quarter in
    (725, 'RH tidal wave', 'CENTERS'),  # quarter in
    (725, 'completed double pass thru', 'BOYS'),  # quarter in
    (725, 'completed double pass thru', 'BEAUS'),  # quarter in
    (726, 'LH tidal wave', 'GIRLS'),  # quarter out
    (726, 'LH tidal wave', 'BOYS'),  # quarter out
    (726, 'completed double pass thru', 'GIRLS'),  # quarter out
    (726, 'completed double pass thru', 'BELLES'),  # quarter out
    (716, 'LH waves', 'CENTERS'),  # left roll to a wave
    (716, 'LH waves', 'BOYS'),  # left roll to a wave
    (716, 'LH two-faced lines', 'CENTERS'),  # left roll to a wave
    (716, 'LH two-faced lines', 'BOYS'),  # left roll to a wave
    (716, 'LH two-faced lines', 'BEAUS'),  # left roll to a wave
    # A2
    (816, 'double pass thru', 'ENDS'),  # single wheel
    (816, 'double pass thru', 'TRAILERS'),  # single wheel
    (816, 'trade by', 'CENTERS'),  # single wheel
    (816, 'LH columns', 'CENTERS'),  # single wheel
    (816, 'RH three-quarter tag', 'ENDS'),  # single wheel
]

# Which combination of paths each cell writes, where the first would bring two dancers too close.
PICK = {
    (187, 'trade by', 'CENTERS'): 5,
    (154, 'RH three-quarter tag', 'CENTERS'): 2,
    (207, 'trade by', 'CENTERS'): 18,
    (164, 'LH two-faced lines', 'LEADERS'): 5,
    (231, 'LH columns', 'CENTERS'): 1,
    (231, 'RH two-faced lines', 'LEADERS'): 5,
    (231, 'RH tidal wave', 'CENTERS'): 1,
    (231, 'LH tidal wave', 'GIRLS'): 1,
}


def dodge(side):
    """A dodger sent to the far end of his line: a step out forward, a slide along outside the
    line (side: PI / 2 to his right, -PI / 2 to his left), and back into the place."""
    return [('L', 600, 0.0, 6), ('L', 1800, side, 16), ('L', 1000, PI, 10)]


WALK = [('L', 1000, 0.0, 12)]
CLOSE_IN = [('L', 400, 0.0, 6)]
BACK_IN = [('L', 400, PI, 6)]
# Left touch 1/4: forward and a little to the right, beside the other line's end, then a quarter
# round the left hands.
TOUCH_LEFT = [('L', round(math.hypot(300, 700)), math.atan2(300, 700), 8), ('H', 1, 300, 0.0, 6)]
# Veer left wide: diagonally left past the centre couple in front, then forward into the line.
VEER_WIDE = [('L', round(math.hypot(1200, 200)), math.atan2(-1200, 200), 10), ('L', 900, 0.0, 8)]

DODGE_LH_WAVES = [('1', dodge(-PI / 2)), ('2', CLOSE_IN), ('3', WALK), ('4', BACK_IN)]
DODGE_RH_TWO_FACED = [('1', WALK), ('2', CLOSE_IN), ('3', dodge(PI / 2)), ('4', BACK_IN)]

HAND = {
    (157, 'LH waves', 'ENDS'): DODGE_LH_WAVES,
    (157, 'LH waves', 'GIRLS'): DODGE_LH_WAVES,
    (157, 'RH two-faced lines', 'ENDS'): DODGE_RH_TWO_FACED,
    (157, 'RH two-faced lines', 'BOYS'): DODGE_RH_TWO_FACED,
    (157, 'RH two-faced lines', 'BEAUS'): DODGE_RH_TWO_FACED,
    (536, 'facing lines', 'ENDS'): [('1', TOUCH_LEFT), ('2', CLOSE_IN), ('3', CLOSE_IN), ('4', TOUCH_LEFT)],
    (125, 'eight chain thru', 'ENDS'): [('1', VEER_WIDE), ('2', VEER_WIDE), ('3', [('L', 300, 0.0, 4)]),
                                        ('4', [('L', 300, 0.0, 4)])],
}

WRITTEN = write_cells(CELLS, PICK, HAND)
list_written(WRITTEN, 'VQ_DRAWN_3_LIST')
