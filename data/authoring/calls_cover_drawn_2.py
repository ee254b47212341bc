"""Blocks for designated cells that end in a shape laid out as the outside checker draws it
(formations_cover.py, SHAPES 280..296, 167 and 168): tags whose dancers all face along the centre line, tidal
shapes with couples or a box at the ends, columns whose ends stand while the centres move between
them, waves with the other four at the corners. Turn thru, left turn thru, veer left and right,
left touch 1/4, spin the top, fan the top, box the gnat, trade and roll, partner tag, quarter in
and out, the rolls to a wave and single wheel by half the dancers. See moves.py for the action
vocabulary. Imported by moves.py after calls_cover_hand_more.py and before calls_pieces.py, so the
blocks written here win over the pieces that file puts together.

The blocks are made as calls_cover_hand_ms.py makes them: each dancer's end place from where the
checker puts him (tests/data/coverage/cells.tsv, "Want"), each dancer's path the first of that
file's list, PICK naming which combination is written where the first would bring two dancers too
close. HAND writes out the paths where no combination of the list keeps the distance:
  - VEER LEFT / RIGHT by the ends (trailers) of a double pass thru: they slide sideways behind the
    centres, then step forward beside the centres' box; the centres close back to the checker's
    places;
  - LEFT TOUCH 1/4 by the centres of facing lines: each centre steps forward into a left-hand mini
    wave with the one facing him, they turn a quarter by the left and step to their places; the ends
    step forward;
  - FAN THE TOP by the ends of facing lines: the end who goes round the outside walks up the side
    of the set and across to his place, the other backs up a step and slides in; the centres close
    up.
Every block keeps the dancers 200 twips apart (sh data/authoring/check.sh MVID). A cell whose move
already has a block for the same dancers keeps that block.
"""
from calls_cover_hand_ms import write_cells

# The cells written here: call, start (as cells.tsv names it), designator.
CELLS = [
    # Basic
    (125, 'double pass thru', 'ENDS'),  # veer left
    (125, 'double pass thru', 'TRAILERS'),  # veer left
    (125, 'facing lines', 'ENDS'),  # veer left
    (125, 'trade by', 'CENTERS'),  # veer left
    (126, 'double pass thru', 'ENDS'),  # veer right
    (126, 'double pass thru', 'TRAILERS'),  # veer right
    (126, 'facing lines', 'ENDS'),  # veer right
    (126, 'facing lines', 'CENTERS'),  # veer right
    (131, 'RH columns', 'CENTERS'),  # box the gnat
    # Mainstream
    (148, 'RH two-faced lines', 'CENTERS'),  # turn thru
    (148, 'RH two-faced lines', 'GIRLS'),  # turn thru
    (148, 'RH two-faced lines', 'BELLES'),  # turn thru
    (149, 'RH waves', 'CENTERS'),  # left turn thru
    (149, 'RH waves', 'GIRLS'),  # left turn thru
    (149, 'LH columns', 'CENTERS'),  # left turn thru
    (154, 'facing lines', 'ENDS'),  # spin the top
    (536, 'facing lines', 'CENTERS'),  # left touch 1/4
    # PLUS
    (207, 'facing lines', 'ENDS'),  # fan the top
    (231, 'LH columns', 'ENDS'),  # trade and roll
    (231, 'RH tidal wave', 'GIRLS'),  # trade and roll
    # A1
    (716, 'lines facing out', 'CENTERS'),  # left roll to a wave
    (716, 'LH columns', 'CENTERS'),  # left roll to a wave
    (721, 'RH diamonds', 'CENTERS'),  # partner tag
    (721, 'RH diamonds', 'GIRLS'),  # partner tag
    (725, 'LH columns', 'ENDS'),  # quarter in
    (725, 'completed double pass thru', 'GIRLS'),  # quarter in
    (725, 'completed double pass thru', 'BELLES'),  # quarter in
    (726, 'RH diamonds', 'CENTERS'),  # quarter out
    (726, 'RH diamonds', 'GIRLS'),  # quarter out
    (726, 'RH tidal wave', 'GIRLS'),  # quarter out
    (727, 'LH waves', 'CENTERS'),  # right roll to a wave
    (727, 'LH waves', 'BOYS'),  # right roll to a wave
    (727, 'LH two-faced lines', 'CENTERS'),  # right roll to a wave
    (727, 'LH two-faced lines', 'BOYS'),  # right roll to a wave
    (727, 'LH two-faced lines', 'BEAUS'),  # right roll to a wave
    (727, 'lines facing out', 'CENTERS'),  # right roll to a wave
    # A2
    (816, 'RH columns', 'CENTERS'),  # single wheel
    (816, 'completed double pass thru', 'CENTERS'),  # single wheel
    (816, 'completed double pass thru', 'TRAILERS'),  # single wheel
    (816, 'lines facing out', 'CENTERS'),  # single wheel
    (816, 'RH quarter tag', 'ENDS'),  # single wheel
]

# Which combination of paths each cell writes, where the first would bring two dancers too close.
PICK = {
    (125, 'facing lines', 'ENDS'): 75,
    (126, 'facing lines', 'ENDS'): 90,
    (154, 'facing lines', 'ENDS'): 10,
    (231, 'LH columns', 'ENDS'): 1,
    (231, 'RH tidal wave', 'GIRLS'): 1,
    (721, 'RH diamonds', 'CENTERS'): 1,
    (721, 'RH diamonds', 'GIRLS'): 1,
}

# Cells whose paths are written out here (the parts of the authoring positions 1..4).
HAND = {
    # VEER LEFT / RIGHT by the ends of a double pass thru: sideways behind the centres, then forward.
    (125, 'double pass thru', 'ENDS'): [('1', [('GO', 700, 3300, 0), ('GO', 700, 2200, 0)]),
                                        ('2', [('GO', 1300, 3300, 0), ('GO', 1300, 2200, 0)]),
                                        ('3', [('GO', 1900, 2800, 0)]), ('4', [('GO', 2500, 2800, 0)])],
    (126, 'double pass thru', 'ENDS'): [('1', [('GO', 3100, 3300, 0), ('GO', 3100, 2200, 0)]),
                                        ('2', [('GO', 3700, 3300, 0), ('GO', 3700, 2200, 0)]),
                                        ('3', [('GO', 1900, 2800, 0)]), ('4', [('GO', 2500, 2800, 0)])],
    # LEFT TOUCH 1/4 by the centres of facing lines: a left-hand mini wave each, a quarter by the left.
    (536, 'facing lines', 'CENTERS'): [('1', [('P', 6), ('GO', 1300, 2500, 0)]),
                                       ('2', [('GO', 2000, 2200, 0), ('H', 1, 200, 0.0, 6), ('GO', 1900, 1900, 8)]),
                                       ('3', [('GO', 2800, 2200, 0), ('H', 1, 200, 0.0, 6), ('GO', 2500, 1900, 8)]),
                                       ('4', [('P', 6), ('GO', 3100, 2500, 0)])],
    # FAN THE TOP by the ends of facing lines: round the outside of the set.
    (207, 'facing lines', 'ENDS'): [('1', [('GO', 1000, 2500, 0), ('GO', 1000, 700, 0), ('GO', 2200, 700, 24)]),
                                    ('2', [('P', 4), ('GO', 1600, 2500, 0)]), ('3', [('P', 4), ('GO', 2800, 2500, 0)]),
                                    ('4', [('GO', 3100, 3100, 0), ('GO', 2200, 3100, 24)])],
}

WRITTEN = write_cells(CELLS, PICK, HAND)
