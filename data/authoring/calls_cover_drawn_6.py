"""Blocks for designated cells whose written paths from the generic list came too close (swing thru
by the ends of facing lines, run by the boys or girls of the tags, follow your neighbor by the ends
of two-faced lines and diamonds, trade the wave by the ends of the tidal waves, quarter thru, 3/4
thru and their left forms by the ends of waves and columns), and for calls by everybody that the
outside checker ends in T-bones, quarter-tag places facing along, or diamond places facing along
(separate around 1 and 2 to a line, trade and roll from the tags, extend from columns, 3/4 tag the
line from the left-hand tidal wave). See moves.py for the action vocabulary. Imported by moves.py
after calls_cover_hand_more.py and before calls_pieces.py, so the blocks written here win over the
pieces that file puts together.

The blocks are made as calls_cover_hand_ms.py makes them: each dancer's end place from where the
checker puts him (tests/data/coverage/cells.tsv, "Want"), each dancer's path the first of that
file's list, PICK naming which combination is written (the first where every dancer ends where the
checker puts him counts 0), chosen so that every dancer keeps his distance
(sh data/authoring/check.sh MVID). HAND writes out the paths where no combination of the list keeps
the dancers apart. A cell whose move already has a block for the same dancers keeps that block.
"""
import math

from calls_cover_designated import list_written
from calls_cover_hand_ms import write_cells

PI = math.pi

# The cells written here: call, start (as cells.tsv names it), designator.
CELLS = [
    # Basic
    (173, 'facing lines', 'ENDS'),  # swing thru
    (174, 'RH quarter tag', 'BOYS'),  # run
    (174, 'RH quarter tag', 'GIRLS'),  # run
    (174, 'RH three-quarter tag', 'BOYS'),  # run
    (174, 'RH three-quarter tag', 'GIRLS'),  # run
    # PLUS
    (209, 'RH two-faced lines', 'ENDS'),  # follow your neighbor
    (209, 'RH two-faced lines', 'BOYS'),  # follow your neighbor
    (209, 'RH two-faced lines', 'BEAUS'),  # follow your neighbor
    (209, 'LH two-faced lines', 'ENDS'),  # follow your neighbor
    (209, 'LH two-faced lines', 'GIRLS'),  # follow your neighbor
    (209, 'LH two-faced lines', 'BELLES'),  # follow your neighbor
    (209, 'RH diamonds', 'ENDS'),  # follow your neighbor
    (209, 'RH diamonds', 'BOYS'),  # follow your neighbor
    (220, 'RH tidal wave', 'ENDS'),  # trade the wave
    (220, 'LH tidal wave', 'ENDS'),  # trade the wave
    (231, 'RH quarter tag', 'ALL'),  # trade and roll
    (231, 'RH three-quarter tag', 'ALL'),  # trade and roll
    (226, 'LH tidal wave', 'ALL'),  # 3/4 tag the line
    # Mainstream
    (522, 'RH columns', 'ALL'),  # extend
    # Basic by everybody
    # A1
    (700, 'RH waves', 'ENDS'),  # quarter thru
    (700, 'RH waves', 'BOYS'),  # quarter thru
    (700, 'RH columns', 'ENDS'),  # quarter thru
    (701, 'RH waves', 'ENDS'),  # three quarter thru
    (701, 'RH waves', 'BOYS'),  # three quarter thru
    (701, 'RH columns', 'ENDS'),  # three quarter thru
    (713, 'LH waves', 'ENDS'),  # left quarter thru
    (713, 'LH waves', 'GIRLS'),  # left quarter thru
    (713, 'LH columns', 'ENDS'),  # left quarter thru
    (714, 'LH waves', 'ENDS'),  # left three quarter thru
    (714, 'LH waves', 'GIRLS'),  # left three quarter thru
    (714, 'LH columns', 'ENDS'),  # left three quarter thru
    (119, 'eight chain thru', 'ALL'),  # separate, around 1 to a line
    (119, 'trade by', 'ALL'),
    (119, 'double pass thru', 'ALL'),
    (119, 'completed double pass thru', 'ALL'),
    (119, 'RH columns', 'ALL'),
    (119, 'LH columns', 'ALL'),
    (571, 'eight chain thru', 'ALL'),  # separate, around 2 to a line
    (571, 'trade by', 'ALL'),
    (571, 'double pass thru', 'ALL'),
    (571, 'completed double pass thru', 'ALL'),
    (571, 'RH columns', 'ALL'),
    (571, 'LH columns', 'ALL'),
]

# Which combination of paths each cell writes, where the first would bring two dancers too close.
PICK = {
    (226, 'LH tidal wave', 'ALL'): 1,
    (700, 'RH waves', 'ENDS'): 34,
    (701, 'RH waves', 'ENDS'): 2,
    (713, 'LH waves', 'ENDS'): 7,
    (714, 'LH waves', 'ENDS'): 4,
}


def long_trade(left, depth, across, steps):
    """A trade with the dancer across (twips) to the left (right) on a flat loop depth ahead of
    the line, clear of the dancers standing between."""
    a, h = math.atan2(100, depth), round(math.hypot(100, depth))
    turn = 8 if left else -8
    return [('L', h, -a if left else a, 6), ('T', turn), ('L', across - 200, 0.0, steps), ('T', turn),
            ('L', h, a if left else -a, 6)]


def mirrored(acts):
    """The same path seen in a mirror: every turn and side the other way."""
    out = []
    for a in acts:
        if a[0] == 'L':
            out.append(('L', a[1], -a[2], a[3]))
        elif a[0] == 'H':
            out.append(('H', a[1], a[2], 0.0 if a[3] else PI, a[4]))
        elif a[0] == 'T':
            out.append(('T', -a[1]))
        else:
            out.append(a)
    return out


def ends_thru(quarters):
    """QUARTER THRU (1) and 3/4 THRU (3) by the ends of right-hand columns, the parts of positions
    1 and 4: each pair of ends turns by the right round the point between them; the two that end
    nearer the middle back off a step and turn half by the left round the middle of the floor,
    outside the centres' box, and all four spread along the line through the middle."""
    inner = [('L', 100, PI / 2, 2), ('H', 2, 700, 0.0, 12), ('L', 800, PI / 2, 6)]
    outer = [('P', 2), ('L', 900, -PI / 2, 6)]
    turn = [('H', quarters, 300, PI, 6 * quarters)]
    if quarters == 1:
        return turn + inner, turn + outer
    return turn + outer, turn + inner


def around(start, end, out):
    """SEPARATE AROUND 2 TO A LINE for one of the four who go round: from start (x, y) he turns
    his back on his partner and walks up the side of the set on a lane out (twips) from the
    middle, round the two standing in his file, and comes in to his end place (x, y, facing)."""
    lane = 2200 - out if start[0] < 2200 else 2200 + out
    way = -1 if end[1] < start[1] else 1
    facing = 0 if way < 0 else 16
    return [('GO', lane, start[1] + 400 * way, facing), ('GO', lane, end[1], facing), ('GO',) + tuple(end)]


def around_one(start, end):
    """SEPARATE AROUND 1 TO A LINE for one of the four who go round: from start (x, y) he turns
    his back on his partner, walks round the dancer in his file on a lane 600 out, and comes in
    to the middle of the line (x, y, facing)."""
    lane = start[0] - 600 if start[0] < 2200 else start[0] + 600
    way = -1 if end[1] < start[1] else 1
    facing = 0 if way < 0 else 16
    return [('GO', lane, start[1] + 400 * way, facing), ('GO', lane, end[1], facing), ('GO',) + tuple(end)]


# The dancers gone round step 600 forward (0.0) or back (PI) to the ends of the line, once the one
# going round them has turned and left (wait: frames).
def stepping(angle, wait):
    return [('P', wait), ('L', 600, angle, 6)]


def around_two(first, second):
    """The parts of the two of positions 1..4 who go round (first on the inner lane, second on
    the outer one; each one's opposite takes the same lane on the other side)."""
    return [(first[0], around(first[1], first[2], 900)), (second[0], around(second[1], second[2], 1300))]


# Cells whose paths are written out here (the parts of the authoring positions 1..4).
HAND = {
    # SWING THRU by the ends of facing lines: the centres step up to a box in the middle; each end
    # meets the end facing him beside his line (a right-hand mini wave), they turn half by the
    # right, then the two in the middle of the ends' wave turn half by the left round the middle
    # of the floor, outside the centres' box, and the ends' wave spreads out.
    (173, 'facing lines', 'ENDS'): [
        ('1', [('GO', 700, 2200, 0), ('H', 2, 300, PI, 12), ('H', 2, 900, 0.0, 18), ('L', 600, PI / 2, 4)]),
        ('2', [('L', 300, 0.0, 4)]),
        ('3', [('L', 300, 0.0, 4)]),
        ('4', [('L', 700, 0.0, 6), ('H', 2, 300, PI, 12), ('P', 2), ('L', 600, -PI / 2, 4)]),
    ],
    # TRADE THE WAVE by the ends of the tidal waves: the ends facing alike trade the length of the
    # line, one on a loop 1000 ahead, the other on a flatter one 400 ahead, clear of the centres.
    (220, 'RH tidal wave', 'ENDS'): [('1', long_trade(False, 1000, 3600, 24)),
                                     ('2', long_trade(True, 400, 3600, 24))],
    (220, 'LH tidal wave', 'ENDS'): [('1', long_trade(True, 1000, 3600, 24)),
                                     ('2', long_trade(False, 400, 3600, 24))],
}
# TRADE AND ROLL from the tags: the dancers of each mini wave of the centre wave turn half by the
# right round the point between them and roll on a quarter to the right; the outside couple trade,
# the one trading to his right on a loop 400 out from his place, his partner (turning under) on a
# flatter one 200 behind the couple's line, turning the second quarter of the trade at its back,
# and each rolls on a quarter the way he traded, in place.
WAVE_TRADE_ROLL = [('H', 2, 300, PI, 12), ('T', -8)]
HAND[(231, 'RH quarter tag', 'ALL')] = [
    ('1', [('GO', 2000, 2500, 0), ('GO', 2400, 2500, 24), ('GO', 2500, 2800, 16), ('T', -8)]),
    ('2', [('T', 8), ('GO', 2200, 3100, 8), ('T', 8), ('GO', 1900, 2800, 16), ('T', 8)]),
    ('3', WAVE_TRADE_ROLL), ('4', WAVE_TRADE_ROLL)]
HAND[(231, 'RH three-quarter tag', 'ALL')] = [
    ('1', [('GO', 2400, 3300, 16), ('GO', 2000, 3300, 8), ('GO', 1900, 2800, 0), ('T', -8)]),
    ('2', [('GO', 2000, 3000, 16), ('GO', 2400, 3000, 24), ('GO', 2500, 2800, 0), ('T', 8)]),
    ('3', WAVE_TRADE_ROLL), ('4', WAVE_TRADE_ROLL)]
# SEPARATE AROUND 1 TO A LINE: the four outside dancers go round the one in their file into the
# middle of the line; the ones gone round step out to its ends.
for _start, _goers, _steppers in (
        ('eight chain thru', (('1', (1900, 3300), (1900, 2500, 24)), ('2', (2500, 3300), (2500, 2500, 8))),
         (('3', 0.0, 2), ('4', 0.0, 2))),
        ('trade by', (('1', (2500, 3300), (2500, 2500, 8)), ('2', (1900, 3300), (1900, 2500, 24))),
         (('3', PI, 6), ('4', PI, 6))),
        ('double pass thru', (('1', (1900, 3300), (1900, 2500, 24)), ('2', (2500, 3300), (2500, 2500, 8))),
         (('3', PI, 2), ('4', PI, 2))),
        ('completed double pass thru', (('1', (2500, 3300), (2500, 2500, 8)), ('2', (1900, 3300), (1900, 2500, 24))),
         (('3', 0.0, 6), ('4', 0.0, 6))),
        ('RH columns', (('1', (1900, 3100), (1900, 2500, 24)), ('4', (2500, 3100), (2500, 2500, 8))),
         (('2', PI, 4), ('3', 0.0, 8))),
        ('LH columns', (('1', (2500, 3100), (2500, 2500, 8)), ('4', (1900, 3100), (1900, 2500, 24))),
         (('2', PI, 4), ('3', 0.0, 8)))):
    HAND[(119, _start, 'ALL')] = sorted([(k, around_one(a, b)) for k, a, b in _goers] +
                                        [(k, stepping(angle, wait)) for k, angle, wait in _steppers])
# SEPARATE AROUND 2 TO A LINE: the four outside dancers go round the side, the centres stand.
for _start, _first, _second in (
        ('eight chain thru', ('1', (1900, 3300), (1900, 1300, 24)), ('2', (2500, 3300), (2500, 1300, 8))),
        ('trade by', ('1', (2500, 3300), (2500, 1300, 8)), ('2', (1900, 3300), (1900, 1300, 24))),
        ('double pass thru', ('1', (1900, 3300), (1900, 1300, 24)), ('2', (2500, 3300), (2500, 1300, 8))),
        ('completed double pass thru', ('1', (2500, 3300), (2500, 1300, 8)), ('2', (1900, 3300), (1900, 1300, 24))),
        ('RH columns', ('1', (1900, 3100), (1900, 1300, 24)), ('4', (2500, 3100), (2500, 1300, 8))),
        ('LH columns', ('1', (2500, 3100), (2500, 1300, 8)), ('4', (1900, 3100), (1900, 1300, 24)))):
    HAND[(571, _start, 'ALL')] = around_two(_first, _second)
# QUARTER THRU and 3/4 THRU by the ends of right-hand columns, LEFT QUARTER THRU and LEFT 3/4 THRU
# by the ends of left-hand columns (the same paths in a mirror).
for _call, _start, _q, _mirror in ((700, 'RH columns', 1, False), (701, 'RH columns', 3, False),
                                   (713, 'LH columns', 1, True), (714, 'LH columns', 3, True)):
    _first, _fourth = ends_thru(_q)
    if _mirror:
        _first, _fourth = mirrored(_first), mirrored(_fourth)
    HAND[(_call, _start, 'ENDS')] = [('1', _first), ('4', _fourth)]

WRITTEN = write_cells(CELLS, PICK, HAND)
list_written(WRITTEN, 'VQ_DRAWN_6_LIST')
