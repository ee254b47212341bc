"""Blocks for the leaders and the trailers of columns (run, U-turn back, quarter in, quarter out,
right roll to a wave). In each box of four of a column the leaders face out of the box and the
trailers into it, so the panel's OUTF and INF buttons name them there (the group columns of the
columns formations); these blocks let those dancers dance. Written as calls_cover_hand_ms.py
writes its cells: each dancer's end place from where the outside checker puts him
(tests/data/coverage/cells.tsv, "Want"), each path from that file's list, PICK naming the
combination whose dancers keep their distance (sh data/authoring/check.sh MVID). Imported by
moves.py before calls_pieces.py, so these blocks win over the pieces.
"""
from calls_cover_hand_ms import write_cells

# The cells written here: call, start (as cells.tsv names it), designator.
CELLS = [
    (174, 'RH columns', 'LEADERS'),  # run
    (174, 'LH columns', 'LEADERS'),
    (174, 'LH columns', 'TRAILERS'),
    (188, 'RH columns', 'LEADERS'),  # U-turn back
    (188, 'RH columns', 'TRAILERS'),
    (188, 'LH columns', 'LEADERS'),
    (188, 'LH columns', 'TRAILERS'),
    (725, 'RH columns', 'LEADERS'),  # quarter in
    (725, 'RH columns', 'TRAILERS'),
    (725, 'LH columns', 'LEADERS'),
    (725, 'LH columns', 'TRAILERS'),
    (726, 'RH columns', 'LEADERS'),  # quarter out
    (726, 'RH columns', 'TRAILERS'),
    (726, 'LH columns', 'LEADERS'),
    (726, 'LH columns', 'TRAILERS'),
    (727, 'RH columns', 'LEADERS'),  # right roll to a wave
    (727, 'LH columns', 'LEADERS'),
]

PICK = {
    (174, 'RH columns', 'LEADERS'): 87,
    (174, 'LH columns', 'LEADERS'): 87,
    (174, 'LH columns', 'TRAILERS'): 154,
    (727, 'LH columns', 'LEADERS'): 5,
}

WRITTEN = write_cells(CELLS, PICK, {})
