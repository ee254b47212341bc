"""Blocks for designated cells whose end, as the outside checker pictures it, is a shape none of our
formations held before: T-bones (lines or files where some dancers face out and the others face
along or across), quarter-tag places whose centres or outside pairs are turned, tidal lines whose
end pairs or wave ends face along, diamonds whose centres face each other, and the centre four of
columns or lines left in one line between the others. formations_cover.py lays each of these shapes
out on the floor's grid exactly as the checker draws it (SHAPES, the entries under "sh1"); the
blocks ending there are written here dancer by dancer.

The cells: square thru 2 and 4 and left square thru 2 and 4 by the ends of facing lines; star thru,
slide thru, trade and roll and quarter in by the centres of a trade by; trade and roll and quarter
in by the centres or trailers of a completed double pass thru, by the ends of right-hand columns, by
the trailers of right-hand two-faced lines, by the ends of a right-hand tidal wave and by the
centres of a right-hand three-quarter tag; veer left by the centres or leaders of a double pass
thru; veer right by the ends of an eight chain thru; touch 1/4 by the centres of facing lines; turn
thru by the centres of right-hand columns; pair off and quarter out by the ends of facing lines;
left roll to a wave by the centres or girls of right-hand waves, by the centres, girls or belles of
right-hand two-faced lines and by the centres of right-hand columns; partner tag and quarter out by
the trailers of left-hand two-faced lines; quarter out by the boys or beaus of a double pass thru
and by the boys of a right-hand tidal wave; single wheel by the centres or leaders of a double pass
thru, the ends of an eight chain thru, the centres of facing lines and the girls of a left-hand
tidal wave.

The blocks are made as calls_cover_hand_ms.py makes them (write_cells): each dancer's end place
from where the checker puts him (tests/data/coverage/cells.tsv, "Want"), each dancer's path the
first of that file's list, and PICK naming the combination written where the first would bring two
dancers closer than 200 twips (sh data/authoring/check.sh MVID); HAND writes out the paths of the
cells where no combination of that list keeps them apart. Imported by moves.py after
calls_cover_hand_more.py and before calls_pieces.py, so the blocks written here win over the pieces.
"""

from calls_cover_designated import list_written
from calls_cover_hand_ms import write_cells

# The cells written here: call, start (as cells.tsv names it), designator.
CELLS = [
    # Basic
    (22, 'facing lines', 'ENDS'),  # square thru 2
    (526, 'facing lines', 'ENDS'),  # left square thru 2
    (24, 'facing lines', 'ENDS'),  # square thru 4
    (528, 'facing lines', 'ENDS'),  # left square thru 4
    (128, 'trade by', 'CENTERS'),  # star thru
    (125, 'double pass thru', 'CENTERS'),  # veer left
    (125, 'double pass thru', 'LEADERS'),  # veer left
    (126, 'eight chain thru', 'ENDS'),  # veer right
    # Mainstream
    (144, 'facing lines', 'CENTERS'),  # touch 1/4
    (158, 'trade by', 'CENTERS'),  # slide thru
    (148, 'RH columns', 'CENTERS'),  # turn thru
    # PLUS
    (231, 'trade by', 'CENTERS'),  # trade and roll
    (231, 'completed double pass thru', 'CENTERS'),  # trade and roll
    (231, 'completed double pass thru', 'TRAILERS'),  # trade and roll
    (231, 'RH columns', 'ENDS'),  # trade and roll
    (231, 'RH two-faced lines', 'TRAILERS'),  # trade and roll
    (231, 'RH tidal wave', 'ENDS'),  # trade and roll
    (231, 'RH three-quarter tag', 'CENTERS'),  # trade and roll
    # A1
    (720, 'facing lines', 'ENDS'),  # pair off
    (725, 'trade by', 'CENTERS'),  # quarter in
    (725, 'completed double pass thru', 'CENTERS'),  # quarter in
    (725, 'completed double pass thru', 'TRAILERS'),  # quarter in
    (725, 'RH columns', 'ENDS'),  # quarter in
    (725, 'RH two-faced lines', 'TRAILERS'),  # quarter in
    (725, 'RH tidal wave', 'ENDS'),  # quarter in
    (725, 'RH three-quarter tag', 'CENTERS'),  # quarter in
    (726, 'facing lines', 'ENDS'),  # quarter out
    (726, 'LH two-faced lines', 'TRAILERS'),  # quarter out
    (726, 'double pass thru', 'BOYS'),  # quarter out
    (726, 'double pass thru', 'BEAUS'),  # quarter out
    (726, 'RH tidal wave', 'BOYS'),  # quarter out
    (716, 'RH waves', 'CENTERS'),  # left roll to a wave
    (716, 'RH waves', 'GIRLS'),  # left roll to a wave
    (716, 'RH two-faced lines', 'CENTERS'),  # left roll to a wave
    (716, 'RH two-faced lines', 'GIRLS'),  # left roll to a wave
    (716, 'RH two-faced lines', 'BELLES'),  # left roll to a wave
    (716, 'RH columns', 'CENTERS'),  # left roll to a wave
    (721, 'LH two-faced lines', 'TRAILERS'),  # partner tag
    # A2
    (816, 'double pass thru', 'CENTERS'),  # single wheel
    (816, 'double pass thru', 'LEADERS'),  # single wheel
    (816, 'eight chain thru', 'ENDS'),  # single wheel
    (816, 'facing lines', 'CENTERS'),  # single wheel
    (816, 'LH tidal wave', 'GIRLS'),  # single wheel
]

# Which combination of paths each cell writes, where the first would bring two dancers too close.
PICK = {
    (126, 'eight chain thru', 'ENDS'): 217,
    (128, 'trade by', 'CENTERS'): 18,
    (144, 'facing lines', 'CENTERS'): 217,
    (158, 'trade by', 'CENTERS'): 18,
    (231, 'trade by', 'CENTERS'): 16,
    (231, 'completed double pass thru', 'CENTERS'): 1,
    (231, 'completed double pass thru', 'TRAILERS'): 1,
    (231, 'RH columns', 'ENDS'): 1,
    (231, 'RH two-faced lines', 'TRAILERS'): 3,
    (231, 'RH tidal wave', 'ENDS'): 1,
    (231, 'RH three-quarter tag', 'CENTERS'): 1,
    (721, 'LH two-faced lines', 'TRAILERS'): 1,
}

# Cells whose paths are written out here (the parts of the authoring positions 1..4).
HAND = {
    # SQUARE THRU 2 and LEFT SQUARE THRU 2 by the ends of facing lines: each end finishes at the far
    # corner of the four ends, facing out, and the straight way there runs through the centres. The
    # four ends walk round the outside of the set together instead (to the right for square thru,
    # to the left for left square thru) and step in to the checker's places; the centres close up.
    (22, 'facing lines', 'ENDS'): [('1', [('C', 16, 32), ('GO', 3100, 1900, 24)]), ('2', [('GO', 1900, 2500, 0)]),
                                   ('3', [('GO', 2500, 2500, 0)]), ('4', [('C', 16, 32), ('GO', 1300, 1900, 8)])],
    (526, 'facing lines', 'ENDS'): [('1', [('C', -16, 32), ('GO', 3100, 1900, 24)]), ('2', [('GO', 1900, 2500, 0)]),
                                    ('3', [('GO', 2500, 2500, 0)]), ('4', [('C', -16, 32), ('GO', 1300, 1900, 8)])],
}

WRITTEN = write_cells(CELLS, PICK, HAND)
list_written(WRITTEN, 'VQ_DRAWN_1_LIST')
