"""Blocks for more designated cells whose figures from other starts would leave a dancer elsewhere
than the outside checker puts him, or in no formation of ours (star thru, swing thru, pass the
ocean, step to a wave, touch 1/4, turn thru, spin the top, cast off 3/4, walk and dodge, slide
thru, hinge, fan the top, follow your neighbor, trade and roll, quarter thru and its kin, rolls to
a wave, partner tag, quarter in, quarter out, single wheel). See moves.py for the action
vocabulary. Imported by moves.py after calls_cover_hand_ms.py and before calls_pieces.py, so the
blocks written here win over the pieces that file puts together.

The blocks are made as calls_cover_hand_ms.py makes them: each dancer's end place from where the
checker puts him (tests/data/coverage/cells.tsv, "Want"), each dancer's path the first of that
file's list (stay, turn on the spot, hand turn, arc, circle round the middle, run or walk, a walk
round a point to one side, any of these after a short wait) and PICK naming which combination is
written (the first where every dancer ends where the checker puts him counts 0), chosen so that
every dancer keeps his distance (sh data/authoring/check.sh MVID). A cell whose move already has a
block for the same dancers keeps that block.
"""

from calls_cover_designated import list_written
from calls_cover_hand_ms import write_cells

# The cells written here: call, start (as cells.tsv names it), designator.
CELLS = [
    # Basic
    (128, 'double pass thru', 'CENTERS'),  # star thru
    (128, 'double pass thru', 'LEADERS'),  # star thru
    (128, 'facing lines', 'ENDS'),  # star thru
    (187, 'facing lines', 'CENTERS'),  # pass the ocean
    (520, 'facing lines', 'ENDS'),  # step to a wave
    # Mainstream
    (144, 'trade by', 'CENTERS'),  # touch 1/4
    (144, 'double pass thru', 'CENTERS'),  # touch 1/4
    (144, 'double pass thru', 'LEADERS'),  # touch 1/4
    (148, 'RH diamonds', 'CENTERS'),  # turn thru
    (148, 'RH diamonds', 'GIRLS'),  # turn thru
    (154, 'facing lines', 'CENTERS'),  # spin the top
    (156, 'RH quarter tag', 'CENTERS'),  # cast off 3/4
    (156, 'RH three-quarter tag', 'CENTERS'),  # cast off 3/4
    (157, 'RH diamonds', 'ENDS'),  # walk and dodge
    (157, 'RH diamonds', 'BOYS'),  # walk and dodge
    (158, 'double pass thru', 'CENTERS'),  # slide thru
    (158, 'double pass thru', 'LEADERS'),  # slide thru
    (158, 'facing lines', 'ENDS'),  # slide thru
    (177, 'RH quarter tag', 'CENTERS'),  # hinge
    (177, 'RH three-quarter tag', 'CENTERS'),  # hinge
    (536, 'trade by', 'CENTERS'),  # left touch 1/4
    (536, 'double pass thru', 'CENTERS'),  # left touch 1/4
    (536, 'double pass thru', 'LEADERS'),  # left touch 1/4
    # PLUS
    (207, 'facing lines', 'CENTERS'),  # fan the top
    (209, 'RH waves', 'ENDS'),  # follow your neighbor
    (209, 'RH waves', 'BOYS'),  # follow your neighbor
    (209, 'LH waves', 'ENDS'),  # follow your neighbor
    (209, 'LH waves', 'GIRLS'),  # follow your neighbor
    (231, 'eight chain thru', 'CENTERS'),  # trade and roll
    (231, 'double pass thru', 'CENTERS'),  # trade and roll
    (231, 'double pass thru', 'LEADERS'),  # trade and roll
    (231, 'lines facing out', 'CENTERS'),  # trade and roll
    (231, 'RH diamonds', 'CENTERS'),  # trade and roll
    (231, 'RH diamonds', 'GIRLS'),  # trade and roll
    # A1
    (700, 'RH two-faced lines', 'ENDS'),  # quarter thru
    (700, 'RH two-faced lines', 'BOYS'),  # quarter thru
    (700, 'RH two-faced lines', 'BEAUS'),  # quarter thru
    (701, 'RH two-faced lines', 'ENDS'),  # three quarter thru
    (701, 'RH two-faced lines', 'BOYS'),  # three quarter thru
    (701, 'RH two-faced lines', 'BEAUS'),  # three quarter thru
    (713, 'LH two-faced lines', 'ENDS'),  # left quarter thru
    (713, 'LH two-faced lines', 'GIRLS'),  # left quarter thru
    (713, 'LH two-faced lines', 'BELLES'),  # left quarter thru
    (714, 'LH two-faced lines', 'ENDS'),  # left three quarter thru
    (714, 'LH two-faced lines', 'GIRLS'),  # left three quarter thru
    (714, 'LH two-faced lines', 'BELLES'),  # left three quarter thru
    (716, 'lines facing out', 'ENDS'),  # left roll to a wave
    (721, 'lines facing out', 'CENTERS'),  # partner tag
    (725, 'eight chain thru', 'CENTERS'),  # quarter in
    (725, 'eight chain thru', 'BOYS'),  # quarter in
    (725, 'eight chain thru', 'GIRLS'),  # quarter in
    (725, 'eight chain thru', 'BEAUS'),  # quarter in
    (725, 'eight chain thru', 'BELLES'),  # quarter in
    (725, 'trade by', 'BOYS'),  # quarter in
    (725, 'trade by', 'GIRLS'),  # quarter in
    (725, 'trade by', 'BEAUS'),  # quarter in
    (725, 'trade by', 'BELLES'),  # quarter in
    (725, 'double pass thru', 'CENTERS'),  # quarter in
    (725, 'double pass thru', 'LEADERS'),  # quarter in
    (725, 'facing lines', 'ENDS'),  # quarter in
    (725, 'lines facing out', 'CENTERS'),  # quarter in
    (725, 'RH columns', 'BOYS'),  # quarter in
    (725, 'RH columns', 'GIRLS'),  # quarter in
    (725, 'LH columns', 'BOYS'),  # quarter in
    (725, 'LH columns', 'GIRLS'),  # quarter in
    (725, 'RH diamonds', 'CENTERS'),  # quarter in
    (725, 'RH diamonds', 'GIRLS'),  # quarter in
    (726, 'eight chain thru', 'BOYS'),  # quarter out
    (726, 'eight chain thru', 'GIRLS'),  # quarter out
    (726, 'eight chain thru', 'BEAUS'),  # quarter out
    (726, 'eight chain thru', 'BELLES'),  # quarter out
    (726, 'trade by', 'BOYS'),  # quarter out
    (726, 'trade by', 'GIRLS'),  # quarter out
    (726, 'trade by', 'BEAUS'),  # quarter out
    (726, 'trade by', 'BELLES'),  # quarter out
    (726, 'lines facing out', 'CENTERS'),  # quarter out
    (726, 'lines facing out', 'ENDS'),  # quarter out
    (726, 'RH columns', 'BOYS'),  # quarter out
    (726, 'RH columns', 'GIRLS'),  # quarter out
    (726, 'LH columns', 'BOYS'),  # quarter out
    (726, 'LH columns', 'GIRLS'),  # quarter out
    (727, 'double pass thru', 'LEADERS'),  # right roll to a wave
    (727, 'completed double pass thru', 'LEADERS'),  # right roll to a wave
    (727, 'lines facing out', 'ENDS'),  # right roll to a wave
    # A2
    (816, 'RH diamonds', 'CENTERS'),  # single wheel
    (816, 'RH diamonds', 'GIRLS'),  # single wheel
]

# Which combination of paths each cell writes, where the first would bring two dancers too close.
PICK = {
    (128, 'double pass thru', 'CENTERS'): 18,
    (128, 'double pass thru', 'LEADERS'): 18,
    (128, 'facing lines', 'ENDS'): 1,
    (187, 'facing lines', 'CENTERS'): 39,
    (144, 'trade by', 'CENTERS'): 1,
    (144, 'double pass thru', 'CENTERS'): 1,
    (144, 'double pass thru', 'LEADERS'): 1,
    (154, 'facing lines', 'CENTERS'): 90,
    (158, 'double pass thru', 'CENTERS'): 18,
    (158, 'double pass thru', 'LEADERS'): 18,
    (158, 'facing lines', 'ENDS'): 1,
    (536, 'trade by', 'CENTERS'): 1,
    (536, 'double pass thru', 'CENTERS'): 1,
    (536, 'double pass thru', 'LEADERS'): 1,
    (207, 'facing lines', 'CENTERS'): 115,
    (231, 'eight chain thru', 'CENTERS'): 1,
    (231, 'double pass thru', 'CENTERS'): 16,
    (231, 'double pass thru', 'LEADERS'): 16,
    (231, 'lines facing out', 'CENTERS'): 14,
    (231, 'RH diamonds', 'CENTERS'): 35,
    (231, 'RH diamonds', 'GIRLS'): 35,
    (700, 'RH two-faced lines', 'ENDS'): 34,
    (700, 'RH two-faced lines', 'BOYS'): 34,
    (700, 'RH two-faced lines', 'BEAUS'): 34,
    (701, 'RH two-faced lines', 'ENDS'): 2,
    (701, 'RH two-faced lines', 'BOYS'): 2,
    (701, 'RH two-faced lines', 'BEAUS'): 2,
    (713, 'LH two-faced lines', 'ENDS'): 10,
    (713, 'LH two-faced lines', 'GIRLS'): 10,
    (713, 'LH two-faced lines', 'BELLES'): 10,
    (714, 'LH two-faced lines', 'ENDS'): 1,
    (714, 'LH two-faced lines', 'GIRLS'): 1,
    (714, 'LH two-faced lines', 'BELLES'): 1,
    (721, 'lines facing out', 'CENTERS'): 14,
}

WRITTEN = write_cells(CELLS, PICK, {})
list_written(WRITTEN, 'VQ_HAND_MORE_LIST')
