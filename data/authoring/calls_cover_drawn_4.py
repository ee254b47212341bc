"""Blocks for designated cells whose end, as the outside checker pictures it, is a shape only the
formations laid out as drawn hold (formations_cover.py, FormIDs 314..330, 179, 180): the centres of
left-hand waves and two-faced lines turning thru into quarter-tag places, the centres of diamonds
spinning or fanning the top between the points, the ends of facing lines or the centres of a double
pass thru veering into tags and diamond points, the ends of columns boxing the gnat or turning thru
round the centre box of a tidal line, the centres of columns and tidal waves trading and rolling,
and their A1/A2 kin (rolls to a wave, partner tag, quarter in and out, single wheel). See moves.py
for the action vocabulary. Imported by moves.py after calls_cover_hand_more.py and before
calls_pieces.py, so the blocks written here win over the pieces that file puts together.

The blocks are made as calls_cover_hand_ms.py makes them: each dancer's end place from where the
checker puts him (tests/data/coverage/cells.tsv, "Want"), each dancer's path the first of that
file's list, and PICK naming which combination is written (the first where every dancer ends where
the checker puts him counts 0), chosen so that every dancer keeps his distance
(sh data/authoring/check.sh MVID). A cell whose move already has a block for the same dancers keeps
that block.
"""

from calls_cover_designated import list_written
from calls_cover_hand_ms import write_cells

# The cells written here: call, start (as cells.tsv names it), designator.
CELLS = [
    # Basic
    (125, 'facing lines', 'CENTERS'),  # veer left
    (126, 'RH quarter tag', 'ENDS'),  # veer right
    (126, 'double pass thru', 'CENTERS'),  # veer right
    (126, 'double pass thru', 'LEADERS'),  # veer right
    (131, 'RH columns', 'ENDS'),  # box the gnat
    # Mainstream
    (148, 'LH waves', 'BOYS'),  # turn thru
    (148, 'LH waves', 'CENTERS'),  # turn thru
    (149, 'LH columns', 'ENDS'),  # left turn thru
    (149, 'LH two-faced lines', 'BEAUS'),  # left turn thru
    (149, 'LH two-faced lines', 'BOYS'),  # left turn thru
    (149, 'LH two-faced lines', 'CENTERS'),  # left turn thru
    (144, 'facing lines', 'ENDS'),  # touch 1/4
    (154, 'RH diamonds', 'CENTERS'),  # spin the top
    (154, 'RH diamonds', 'GIRLS'),  # spin the top
    # PLUS
    (207, 'RH diamonds', 'CENTERS'),  # fan the top
    (207, 'RH diamonds', 'GIRLS'),  # fan the top
    (209, 'RH columns', 'CENTERS'),  # follow your neighbor
    (231, 'LH tidal wave', 'CENTERS'),  # trade and roll
    (231, 'LH two-faced lines', 'LEADERS'),  # trade and roll
    (231, 'RH columns', 'CENTERS'),  # trade and roll
    # A1
    (716, 'RH diamonds', 'BOYS'),  # left roll to a wave
    (716, 'RH diamonds', 'ENDS'),  # left roll to a wave
    (721, 'RH two-faced lines', 'TRAILERS'),  # partner tag
    (725, 'LH tidal wave', 'CENTERS'),  # quarter in
    (725, 'LH two-faced lines', 'LEADERS'),  # quarter in
    (725, 'RH columns', 'CENTERS'),  # quarter in
    (725, 'RH tidal wave', 'BOYS'),  # quarter in
    (725, 'double pass thru', 'BEAUS'),  # quarter in
    (725, 'double pass thru', 'BOYS'),  # quarter in
    (726, 'RH two-faced lines', 'TRAILERS'),  # quarter out
    (726, 'double pass thru', 'BELLES'),  # quarter out
    (726, 'double pass thru', 'GIRLS'),  # quarter out
    (727, 'RH columns', 'CENTERS'),  # right roll to a wave
    (727, 'RH two-faced lines', 'BELLES'),  # right roll to a wave
    (727, 'RH two-faced lines', 'CENTERS'),  # right roll to a wave
    (727, 'RH two-faced lines', 'GIRLS'),  # right roll to a wave
    (727, 'RH waves', 'CENTERS'),  # right roll to a wave
    (727, 'RH waves', 'GIRLS'),  # right roll to a wave
    # A2
    (816, 'LH columns', 'ENDS'),  # single wheel
    (816, 'RH columns', 'ENDS'),  # single wheel
    (816, 'completed double pass thru', 'ENDS'),  # single wheel
    (816, 'completed double pass thru', 'LEADERS'),  # single wheel
]

# Which combination of paths each cell writes, where the first would bring two dancers too close
# or (the ends of columns ending at the edge of a tidal line) take a dancer off the floor.
PICK = {
    (144, 'facing lines', 'ENDS'): 210,
    (154, 'RH diamonds', 'CENTERS'): 3,
    (154, 'RH diamonds', 'GIRLS'): 3,
    (231, 'RH columns', 'CENTERS'): 1,
    (231, 'LH two-faced lines', 'LEADERS'): 5,
    (231, 'LH tidal wave', 'CENTERS'): 1,
    (721, 'RH two-faced lines', 'TRAILERS'): 1,
    (131, 'RH columns', 'ENDS'): 3,
    (816, 'RH columns', 'ENDS'): 3,
    (816, 'LH columns', 'ENDS'): 3,
}

WRITTEN = write_cells(CELLS, PICK, {})
list_written(WRITTEN, 'VQ_DRAWN_4_LIST')
