"""Blocks for designated dancers at Mainstream, PLUS and A1 whose figures from other starts would
leave a dancer elsewhere than the outside checker puts him, or in no formation of ours (spin the
top, cast off 3/4, hinge, slide thru, cross fold, cross run, scoot back, fan the top, follow your
neighbor, trade the wave, left and right roll to a wave, pair off, partner tag, quarter out). See
moves.py for the action vocabulary. Imported by moves.py before calls_pieces.py, so the blocks
written here win over the pieces that file puts together.

Each block is written from where the checker puts every dancer after the call
(tests/data/coverage/cells.tsv, "Want"), mapped onto a formation of ours as
calls_cover_designated.end_places does. Each dancer's path is the first of these that takes him
to his place:
  - he stays, or turns on the spot;
  - a hand turn by quarters round the hand he holds with the dancer beside (hinge, cast off 3/4,
    trade), or round a point further off;
  - an arc to the left or right (runs, folds, the turn of a roll or a quarter out);
  - a circle round the middle of the floor (the centres of a tidal wave spinning);
  - the path of calls_cover_designated (a run round the dancer beside, a slide, a walk);
  - a walk round a point to one side first (out of the way of a dancer crossing his lane), or
    after a wait of a few beats (he lets the other pass first).
PICK names, per cell, which combination of those paths is written (the first where every dancer
ends where the checker puts him counts 0): the one whose dancers keep their distance
(sh data/authoring/check.sh MVID, closest approach at least 200 twips, 150 for the hand turns).
A block is kept only when it ends in a formation of ours and every dancer stands where the checker
puts him.
"""
import itertools
import math
import os

from calls import ALL, pull_by
from calls_designators import head_fits
from calls_ms import extend_move
from calls_cover_designated import COVERAGE, end_places, list_written, path
from matrix_pictures import formation_rows, named_positions, picture, read_tsv, seat
import moves

PI = math.pi

# The cells written here: call, start (as cells.tsv names it), designator.
CELLS = [
    # Mainstream
    (154, 'double pass thru', 'CENTERS'),
    (154, 'RH tidal wave', 'CENTERS'),
    (154, 'RH tidal wave', 'ENDS'),
    (154, 'LH tidal wave', 'CENTERS'),
    (154, 'LH tidal wave', 'ENDS'),
    (154, 'RH quarter tag', 'CENTERS'),
    (156, 'RH waves', 'CENTERS'),
    (156, 'RH waves', 'GIRLS'),
    (156, 'LH waves', 'CENTERS'),
    (156, 'LH waves', 'BOYS'),
    (156, 'RH tidal wave', 'GIRLS'),
    (156, 'LH tidal wave', 'GIRLS'),
    (158, 'facing lines', 'CENTERS'),
    (166, 'facing lines', 'CENTERS'),
    (166, 'facing lines', 'ENDS'),
    (166, 'lines facing out', 'CENTERS'),
    (166, 'RH two-faced lines', 'CENTERS'),
    (166, 'RH two-faced lines', 'GIRLS'),
    (166, 'RH two-faced lines', 'BELLES'),
    (166, 'LH two-faced lines', 'CENTERS'),
    (166, 'LH two-faced lines', 'BOYS'),
    (166, 'LH two-faced lines', 'BEAUS'),
    (177, 'RH waves', 'CENTERS'),
    (177, 'RH waves', 'GIRLS'),
    (177, 'LH waves', 'CENTERS'),
    (177, 'LH waves', 'BOYS'),
    (177, 'RH tidal wave', 'GIRLS'),
    (177, 'LH tidal wave', 'GIRLS'),
    (182, 'RH diamonds', 'ENDS'),
    (182, 'RH diamonds', 'BOYS'),
    (529, 'facing lines', 'CENTERS'),
    (529, 'facing lines', 'ENDS'),
    (529, 'lines facing out', 'CENTERS'),
    (529, 'lines facing out', 'ENDS'),
    # PLUS
    (207, 'double pass thru', 'CENTERS'),
    (209, 'RH two-faced lines', 'CENTERS'),
    (209, 'RH two-faced lines', 'GIRLS'),
    (209, 'RH two-faced lines', 'BELLES'),
    (209, 'LH two-faced lines', 'CENTERS'),
    (209, 'LH two-faced lines', 'BOYS'),
    (209, 'LH two-faced lines', 'BEAUS'),
    (220, 'RH quarter tag', 'CENTERS'),
    (220, 'RH three-quarter tag', 'CENTERS'),
    # A1
    (716, 'eight chain thru', 'CENTERS'),
    (716, 'completed double pass thru', 'CENTERS'),
    (720, 'facing lines', 'CENTERS'),
    (721, 'eight chain thru', 'CENTERS'),
    (721, 'double pass thru', 'CENTERS'),
    (721, 'facing lines', 'CENTERS'),
    (726, 'facing lines', 'CENTERS'),
    (727, 'eight chain thru', 'CENTERS'),
    (727, 'completed double pass thru', 'CENTERS'),
    # By everybody: TURN THRU and LEFT TURN THRU from columns, TRADE AND ROLL from tidal waves
    # (the checker ends all three in a tidal column)
    (148, 'RH columns', 'ALL'),
    (149, 'LH columns', 'ALL'),
    (231, 'RH tidal wave', 'ALL'),
    (231, 'LH tidal wave', 'ALL'),
]

# Which combination of paths each cell writes (the first that ends right counts 0), where the
# first would bring two dancers too close.
PICK = {
    (154, 'RH tidal wave', 'CENTERS'): 1,
    (154, 'RH tidal wave', 'ENDS'): 5,
    (154, 'LH tidal wave', 'CENTERS'): 1,
    (154, 'LH tidal wave', 'ENDS'): 5,
    (154, 'RH quarter tag', 'CENTERS'): 2,
    (166, 'facing lines', 'ENDS'): 1,
    (166, 'lines facing out', 'CENTERS'): 1,
    (166, 'RH two-faced lines', 'CENTERS'): 9,
    (166, 'RH two-faced lines', 'GIRLS'): 9,
    (166, 'RH two-faced lines', 'BELLES'): 9,
    (166, 'LH two-faced lines', 'CENTERS'): 11,
    (166, 'LH two-faced lines', 'BOYS'): 11,
    (166, 'LH two-faced lines', 'BEAUS'): 11,
    (182, 'RH diamonds', 'ENDS'): 1,
    (182, 'RH diamonds', 'BOYS'): 1,
    (529, 'facing lines', 'ENDS'): 1,
    (529, 'lines facing out', 'ENDS'): 2,
    (207, 'double pass thru', 'CENTERS'): 18,
    (721, 'eight chain thru', 'CENTERS'): 5,
    (721, 'double pass thru', 'CENTERS'): 1,
    (721, 'facing lines', 'CENTERS'): 7,
    (166, 'facing lines', 'CENTERS'): 43,
    (148, 'RH columns', 'ALL'): 34,
    (149, 'LH columns', 'ALL'): 14,
    (231, 'RH tidal wave', 'ALL'): 8,
    (231, 'LH tidal wave', 'ALL'): 8,
}


def trade_loop(left, depth):
    """A trade with the dancer 1200 to the left (right) on a flat loop depth ahead of the line,
    as in the wave trade."""
    a, h = math.atan2(100, depth), round(math.hypot(100, depth))
    turn = 8 if left else -8
    return [('L', h, -a if left else a, 6), ('T', turn), ('L', 1000, 0.0, 12), ('T', turn),
            ('L', h, a if left else -a, 6)]


def hinged(quarters, side, end):
    """A hand turn by quarters round the hand held with the dancer beside (side: PI on the right,
    0.0 on the left), then the step (100 at most in the waves) to the place the checker gives."""
    return [('H', quarters, 300, side, 6 * quarters), ('GO',) + end]


# The ends of a wave closing up to the centres' hinge (a short diagonal step).
CLOSE_RH = ([('L', 141, PI / 4, 4)], [('L', 141, 3 * PI / 4, 4)])
CLOSE_LH = ([('L', 141, -3 * PI / 4, 4)], [('L', 141, -PI / 4, 4)])

# Cells whose paths are written out here (the parts of the authoring positions 1..4).
HAND = {
    # HINGE and CAST OFF 3/4 by the centres of waves (and so the boys or girls there): the centres
    # turn by the hand they hold and step up to the checker's places; the ends close up. From the
    # tidal waves the girls turn with each other and step to the middle of their half, the end
    # slides along (after the cast off has gone round).
    (177, 'RH waves', 'CENTERS'): [('1', CLOSE_RH[0]), ('2', hinged(1, 0.0, (2200, 2500, 8))), ('3', CLOSE_RH[1]),
                                   ('4', hinged(1, 0.0, (2200, 1300, 8)))],
    (156, 'RH waves', 'CENTERS'): [('1', CLOSE_RH[0]), ('2', hinged(3, 0.0, (2200, 3100, 24))), ('3', CLOSE_RH[1]),
                                   ('4', hinged(3, 0.0, (2200, 1900, 24)))],
    (177, 'LH waves', 'CENTERS'): [('1', CLOSE_LH[0]), ('2', hinged(1, PI, (2200, 2500, 24))), ('3', CLOSE_LH[1]),
                                   ('4', hinged(1, PI, (2200, 3100, 8)))],
    (156, 'LH waves', 'CENTERS'): [('1', CLOSE_LH[0]), ('2', hinged(3, PI, (2200, 3100, 8))), ('3', CLOSE_LH[1]),
                                   ('4', hinged(3, PI, (2200, 2500, 24)))],
    (177, 'RH tidal wave', 'GIRLS'): [('1', [('L', 1200, PI / 2, 20)]), ('2', hinged(1, 0.0, (1600, 3000, 24))),
                                      ('4', hinged(1, 0.0, (1600, 1400, 8)))],
    (156, 'RH tidal wave', 'GIRLS'): [('1', [('P', 12), ('L', 1200, PI / 2, 20)]),
                                      ('2', hinged(3, 0.0, (1600, 1400, 8))), ('4', hinged(3, 0.0, (1600, 3000, 24)))],
    (177, 'LH tidal wave', 'GIRLS'): [('1', [('L', 1200, -PI / 2, 20)]), ('2', hinged(1, PI, (1600, 1400, 24))),
                                      ('4', hinged(1, PI, (1600, 3000, 8)))],
    (156, 'LH tidal wave', 'GIRLS'): [('1', [('P', 12), ('L', 1200, -PI / 2, 20)]),
                                      ('2', hinged(3, PI, (1600, 3000, 8))), ('4', hinged(3, PI, (1600, 1400, 24)))],
    # SLIDE THRU by the centres of facing lines: each centre passes the centre coming the other way
    # by the right shoulder, meeting him a little past the middle, and turns a quarter (the boy to
    # the right, the girl to the left); the ends step up to them.
    (158, 'facing lines', 'CENTERS'): [('1', [('L', 400, 0.0, 7)]), ('2', pull_by(1000, meet=600) + [('T', 8)]),
                                       ('3', pull_by(1000, meet=600) + [('T', -8)]), ('4', [('L', 400, 0.0, 7)])],
    # CROSS RUN by the centres of facing lines and of lines facing out: one centre runs across to
    # the far end round the place of the other, who follows a few beats later on the same kind of
    # arc; the ends wait a moment and slide in.
    (529, 'facing lines', 'CENTERS'): [('1', [('P', 4), ('L', 600, PI / 2, 10)]), ('2', [('R', -16, 600, 0, 0)]),
                                       ('3', [('P', 8), ('R', 16, 600, 0, 0)]),
                                       ('4', [('P', 4), ('L', 600, -PI / 2, 10)])],
    (529, 'lines facing out', 'CENTERS'): [('1', [('R', 16, 600, 0, 0)]), ('2', [('P', 4), ('L', 600, -PI / 2, 10)]),
                                           ('3', [('P', 4), ('L', 600, PI / 2, 10)]),
                                           ('4', [('P', 8), ('R', -16, 600, 0, 0)])],
    # TRADE THE WAVE by the centres of the tags: the dancers facing alike trade on flat loops ahead
    # of their wave (out of the way of the couples standing 700 off), one of each pair further out.
    (220, 'RH quarter tag', 'CENTERS'): [('3', trade_loop(False, 400)), ('4', trade_loop(True, 100))],
    (220, 'RH three-quarter tag', 'CENTERS'): [('3', trade_loop(False, 400)), ('4', trade_loop(True, 100))],
}

# How many combinations are looked at per cell at most, and paths per dancer.
LIMIT = 2000
PATHS = 10


def dancer_paths(start, end):
    """The paths taking one dancer from start to end, the call's own kinds first."""
    if start == end:
        return [[]]
    if start[:2] == end[:2]:
        return [path(start, end)]
    found = []

    def reaches(acts):
        try:
            return moves.dance(start, acts, moves.SQUARE.centre)[0] == tuple(end)
        except AssertionError:
            return False

    def add(acts):
        if acts not in found and reaches(acts):
            found.append(acts)

    for q in (1, 2, 3):
        for radius in (300, 600):
            for side in (PI, 0.0):
                add([('H', q, radius, side, 6 * q)])
    for tt in (8, -8, 16, -16, 24, -24):
        for radius in (300, 600, 900):
            add([('R', tt, radius, 0, 0)])
    for amount in (4, -4, 8, -8, 12, -12, 16, -16):
        add([('C', amount, 4 * abs(amount) // 2)])
    add(path(start, end))
    add(path(start, end, True))
    add([('GO',) + tuple(end)])
    fx, fy = moves.walk_dir(start[2], 0.0)
    rx, ry = moves.walk_dir(start[2], PI / 2)
    for back, side in ((-300, 0), (0, 300), (0, -300), (-300, 300), (-300, -300), (300, 0),
                       (0, 600), (0, -600), (-600, 0)):
        wx = moves.snap(start[0] + back * fx + side * rx)
        wy = moves.snap(start[1] + back * fy + side * ry)
        if (wx, wy) != start[:2] and (wx, wy) != end[:2]:
            add([('GO', wx, wy, start[2]), ('GO',) + tuple(end)])
    for first in list(found):
        if first and first[0][0] != 'P':
            add([('P', 6)] + first)
    return found


def combinations(lists):
    """Every choice of one path per dancer, fewest steps down the lists first."""
    ranked = sorted(itertools.product(*[range(len(x)) for x in lists]), key=lambda c: (sum(c), c))
    for choice in ranked[:LIMIT]:
        yield [lists[i][c] for i, c in enumerate(choice)]


def blocks_for(key, form, flip, dancer_at, head, want):
    """Every block for the cell that leaves each dancer where the checker does, in PICK's order."""
    recs = moves.FORMS[form][1]
    seen = set()
    for ends in end_places(want, flip, dancer_at):
        if any(ends[k + 4] != moves.opposite(ends[k]) for k in range(4)):
            continue
        if tuple(ends) in seen:
            continue
        seen.add(tuple(ends))
        lists = [dancer_paths(recs[k], ends[k])[:PATHS] for k in range(4)]
        if not all(lists):
            continue
        for acts in combinations(lists):
            parts = [('%d' % (k + 1), a) for k, a in enumerate(acts) if a]
            try:
                text, end, places = moves.block(form, head, parts)
            except (ValueError, AssertionError):
                continue
            if end[0] == 2 or picture(places, flip, dancer_at) != want:
                continue
            yield parts, text


def hand_block(key, form, flip, dancer_at, head, want, hand=None):
    """The written-out block of a cell of HAND, when it leaves each dancer where the checker does."""
    parts = (HAND if hand is None else hand)[key]
    text, end, places = moves.block(form, head, parts)
    if end[0] == 2 or picture(places, flip, dancer_at) != want:
        raise ValueError('%s does not end where the checker puts the dancers' % (key,))
    return parts, text


def cell_setup(key, starts, rows, cells):
    """(form, flip, dancer_at, head, want) of a cell, or None where it cannot be written here."""
    cell = cells.get(key)
    if cell is None or key[1] not in starts:
        return None
    form = int(starts[key[1]]['FormID'])
    seated = seat(form, starts[key[1]]['Want'].split('; ')[-1])
    if seated is None:
        return None
    flip, dancer_at = seated
    if key[2] == 'ALL':
        return form, flip, dancer_at, ALL, cell['Want']
    named = named_positions(form, key[2], dancer_at, rows[form])
    if named is None:
        return None
    return form, flip, dancer_at, named[0], cell['Want']


def tables():
    starts = {r['Start']: r for r in read_tsv(os.path.join(COVERAGE, 'starts.tsv'))}
    cells = {(int(c['CallID']), c['Start'], c['Designator']): c
             for c in read_tsv(os.path.join(COVERAGE, 'cells.tsv')) if c['Verdict'] == 'dances'}
    return starts, formation_rows(), cells


def write_cells(keys=None, pick=None, hand=None):
    """Writes the blocks of the cells keys (CELLS), choosing as pick (PICK) says, or as hand (HAND)
    writes them out; returns what was written."""
    keys = CELLS if keys is None else keys
    pick = PICK if pick is None else pick
    hand = HAND if hand is None else hand
    starts, rows, cells = tables()
    written = []
    for key in keys:
        setup = cell_setup(key, starts, rows, cells)
        if setup is None:
            continue
        form, flip, dancer_at, head, want = setup
        call = key[0]
        mvid = call * 1000 + form
        if mvid in moves.MOVES:
            old = [b[:4] for b in moves.MOVES[mvid][2][3:].split('X') if b]
            if any(head_fits(h, int(head)) for h in old):
                continue
        if key in hand:
            chosen = hand_block(key, form, flip, dancer_at, head, want, hand)
        else:
            chosen = next(itertools.islice(blocks_for(key, form, flip, dancer_at, head, want),
                                           pick.get(key, 0), None), None)
        if chosen is None:
            continue
        parts, text = chosen
        if mvid in moves.MOVES:
            extend_move(call, form, (head, parts))
        else:
            moves.move(call, form, (head, parts))
        written.append(key + (mvid, text))
    return written


WRITTEN = write_cells()
list_written(WRITTEN, 'VQ_HAND_MS_LIST')
