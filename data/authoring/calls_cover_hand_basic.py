"""Hand-written blocks for designated Basic cells (half the dancers dance, the others stand) where
the figures of the call written for other dancers would leave a dancer elsewhere than the outside
checker puts him, in no formation of ours, or too close to a standing dancer. Each block is written
with the call's own action for the named four; the dancers they pass step aside or slide into the
place a runner leaves, the standing dancers at most close up onto the places of the formation the
call ends in. Imported by moves.py before calls_pieces.py, so these blocks win over the pieces.

The end places come from where the checker puts every dancer after the call
(tests/data/coverage/cells.tsv, "Want"), as calls_cover_designated.py finds them: a formation of
ours whose picture is the checker's. A block is written only when every dancer then stands where
the checker puts him; `sh data/authoring/check.sh MVID` holds each to the floor's distances.

The figures (positions 1..4; their opposites dance the same):
  RUN       the runner walks round the dancer beside him on a flat half loop 200 ahead of the
            line, the dancer he passes slides over into his place a beat later; both close up
            onto the end places afterwards.
  TRADE     the two traders walk forward round the point between them, the first on an inner
            lane 300 ahead, the other round the outside (half the distance between them); the
            points of a diamond on lanes clear of its centres and of the other diamond's.
  SQUARE    (left) square thru: pull by, a quarter in toward the box, pull by with the other
            hand ..., the first pull by meeting in the middle between the lines; STAR THRU the
            same first pull by, the boy turning a quarter right and the girl left.
  TIDAL     SWING THRU and LEFT SWING THRU by the ends of a tidal wave: the four ends as one wave
            across the floor; the long trade goes round the middle, clear of the centres.
  ZOOM      the points of diamonds: the leader loops back on a lane 400 out, the trailer walks up.
  CENTRES   of the trade by and the double pass thru, who face each other 600 apart while the
            outsides close up: SWING THRU and LEFT SWING THRU (step to a wave, half by the one
            hand, the new centres half by the other), PASS THE OCEAN, FLUTTERWHEEL and REVERSE
            FLUTTERWHEEL (the floor's flutterwheel of a box, drawn round the middle).
"""
import math
import os

from calls import drawn, flutter_legs, flutter_paths, pull_by
from calls_cover_designated import list_written, write_first_fit
from matrix_pictures import formation_rows, named_positions, read_tsv, seat
import moves

PI = math.pi
COVERAGE = os.path.join(moves.HERE, '..', '..', 'tests', 'data', 'coverage')


def relative(s, e):
    """How far ahead and to the right of s (seen from its facing) e lies, and the turn to e's facing."""
    dx, dy = e[0] - s[0], e[1] - s[1]
    fx, fy = moves.walk_dir(s[2], 0.0)
    rx, ry = moves.walk_dir(s[2], PI / 2)
    return round(dx * fx + dy * fy), round(dx * rx + dy * ry), (e[2] - s[2]) % 32


def straight(ahead, right, steps=None):
    """A straight walk keeping the facing."""
    dist = round(math.hypot(ahead, right))
    return ('L', dist, math.atan2(right, ahead), steps or max(2, round(dist / 75)))


def loop(right, bulge):
    """Half a loop ending right (negative: left) of the start, facing back: a quarter arc of bulge,
    a straight walk across, a quarter arc."""
    turn = -8 if right > 0 else 8
    across = abs(right) - 2 * bulge
    acts = [('R', turn, bulge, 0, 0)]
    if across > 0:
        acts.append(('L', across, 0.0, max(1, round(across / 75))))
    return acts + [('R', turn, bulge, 0, 0)]


def loop_to(s, e, bulge, wait=0):
    """Round to e on a half loop, then closing up (backing, as he now faces back)."""
    ahead, right, turn = relative(s, e)
    assert turn == 16 and right and abs(right) >= 2 * bulge, (s, e)
    acts = [('P', wait)] if wait else []
    acts += loop(right, bulge)
    if ahead:
        acts.append(straight(-ahead, 0))
    return acts


def slide_to(s, e, steps, wait=0):
    """Sideways into the place a runner left, then closing up."""
    ahead, right, turn = relative(s, e)
    assert turn == 0, (s, e)
    acts = [('P', wait)] if wait else []
    if right:
        acts.append(('L', abs(right), PI / 2 if right > 0 else -PI / 2, steps))
    if ahead:
        acts.append(straight(ahead, 0))
    return acts


def close_up(s, e, steps=6):
    ahead, right, turn = relative(s, e)
    assert turn == 0, (s, e)
    return [straight(ahead, right, steps)] if (ahead or right) else []


def square_thru(pulls, turn, left_first=False):
    """pulls: the distance of each pull by; turn: the quarter in between (-8 right, 8 left)."""
    acts = []
    for h, dist in enumerate(pulls):
        acts += pull_by(dist, left_hand=(h % 2 == 1) != left_first)
        if h < len(pulls) - 1:
            acts.append(('T', turn))
    return acts


# ------------------------------------------------------------------ the figures

def run_figure(recs, ends, named, wait=1):
    """The named dancers run round the dancer beside them, who slides over wait frames later."""
    parts = []
    for k in (1, 2, 3, 4):
        s, e = recs[k - 1], ends[k - 1]
        if s == e:
            continue
        if k in named:
            parts.append(('%d' % k, loop_to(s, e, 200)))
        else:
            parts.append(('%d' % k, slide_to(s, e, 6, wait)))
    return parts


def trade_figure(inner=300, outer=None):
    """The first trader on a lane inner ahead, the other outer (default: round the point between)."""
    def figure(recs, ends, named):
        movers = [k for k in (1, 2, 3, 4) if recs[k - 1] != ends[k - 1]]
        parts = []
        for n, k in enumerate(movers):
            s, e = recs[k - 1], ends[k - 1]
            right = relative(s, e)[1]
            parts.append(('%d' % k, loop_to(s, e, inner if n == 0 else (outer or abs(right) // 2))))
        return parts
    return figure


def square_figure(pulls, left_first=False, star=False):
    """The named two of each couple square thru (star thru); the others close up."""
    def figure(recs, ends, named):
        parts = []
        for k in (1, 2, 3, 4):
            s, e = recs[k - 1], ends[k - 1]
            if k not in named:
                if s != e:
                    parts.append(('%d' % k, close_up(s, e)))
                continue
            other = [j for j in named if j != k][0]
            # the named dancer whose partner stands to his right turns right into the box
            to_right = relative(s, recs[other - 1])[1] > 0
            turn = -8 if to_right else 8
            if star:
                acts = pull_by(pulls[0]) + [('T', -turn)]
            else:
                acts = square_thru(pulls, turn, left_first)
            parts.append(('%d' % k, acts))
        return parts
    return figure


def zoom_figure(recs, ends, named):
    """The leader of each tandem loops back on a lane 400 out from the middle of the floor (a
    half circle away from it, a walk back, a half circle onto the line), the trailer walks up."""
    parts = []
    for k in named:
        s, e = recs[k - 1], ends[k - 1]
        ahead, right, turn = relative(s, e)
        assert turn == 0 and right == 0 and ahead, (s, e)
        if ahead > 0:
            parts.append(('%d' % k, [straight(ahead, 0, 20)]))
            continue
        lx, ly = moves.walk_dir(s[2], -PI / 2)
        out = lx * (s[0] - 2200) + ly * (s[1] - 2200) > 0
        loop_turn = 16 if out else -16
        parts.append(('%d' % k, [('R', loop_turn, 200, 0, 0), straight(-ahead, 0, 16), ('R', loop_turn, 200, 0, 0)]))
    return parts


def tidal_ends(right_hand_wave, hand_first):
    """The ends of a tidal wave (positions 1, 2 and their opposites) swing thru as one wave of four
    stretched across the floor: the pair at each end turns half by the wave's hand; the two who
    then face each other from either end trade by the other hand on a half circle round the
    middle of the floor (1500 from it, clear of the standing centres), the other waits for him.
    hand_first: the pairs turn first (SWING THRU from a right-hand wave, LEFT SWING THRU from a
    left-hand one), else the long trade comes first."""
    pivot = PI if right_hand_wave else 0.0
    long_trade = [('R', 16 if right_hand_wave else -16, 1500, 0, 0)]
    wait = int(1500 * 2 * PI / 100 * 16 / 32)     # the long trade's frames
    turn = [('H', 2, 300, pivot, 10)]
    parts = {1: turn + long_trade, 2: turn} if hand_first else {1: [('P', wait)] + turn, 2: long_trade + turn}

    def figure(recs, ends, named):
        assert named == (1, 2)
        return [('%d' % k, acts) for k, acts in sorted(parts.items())]
    return figure


# The centres of the trade by and the double pass thru: positions 3 and 4 facing north, their
# opposites facing them 600 across; the box's middle.
CENTRE_BOX = ((1900, 2500, 0), (2500, 2500, 0))
MIDDLE = (2200, 2200)


def centres_figure(paths):
    """paths: the actions of positions 3 and 4 (the centres of the box); the outsides close up."""
    def figure(recs, ends, named):
        assert tuple(recs[2:4]) == CENTRE_BOX and named == (3, 4)
        parts = [('%d' % k, close_up(recs[k - 1], ends[k - 1])) for k in (1, 2) if recs[k - 1] != ends[k - 1]]
        return parts + [('3', paths[0]), ('4', paths[1])]
    return figure


def swing_thru(left):
    """The centres step to a wave (right hands with the dancer faced; left hands for a left swing
    thru), the two pairs turn half by that hand, then the new centres half by the other."""
    first, second = (0.0, PI) if left else (PI, 0.0)
    hold = [straight(300, 0, 4), ('H', 2, 300, first, 10), ('P', 10)]
    steps = [('GO', 3100 if left else 1300, 2200, 0), ('H', 2, 300, first, 10), ('H', 2, 300, second, 10)]
    return (hold, steps) if left else (steps, hold)


def pass_the_ocean():
    """Pass thru the dancer faced, face the partner and step to a right-hand wave down the middle:
    the left dancer walks on past the other pair's place to the wave's end."""
    return (pull_by(1200, meet=300) + [('T', -8), straight(300, 0)],
            pull_by(600) + [('T', 8), straight(300, 0)])


def flutter(reverse):
    """Flutterwheel (reverse) of the four centres, written as the floor's flutterwheel of a box:
    A, B the couple facing north (positions 3, 4), C, D the couple facing them (their opposites)."""
    (A, B), C, D = CENTRE_BOX, moves.opposite(CENTRE_BOX[0]), moves.opposite(CENTRE_BOX[1])
    actives, pickups = flutter_legs(MIDDLE, 200, (A, B, C, D), reverse)
    paths = flutter_paths(reverse, MIDDLE, actives, pickups, 5, 4)
    return drawn(A, paths['A'][1]), drawn(B, paths['B'][1])


# The cells written here: call, start (as cells.tsv names it), designator, figure.
CELLS = [
    (22, 'double pass thru', 'CENTERS', square_figure((600, 600))),
    (22, 'facing lines', 'CENTERS', square_figure((1000, 600))),
    (23, 'facing lines', 'ENDS', square_figure((1000, 1800, 1000))),
    (24, 'facing lines', 'CENTERS', square_figure((1000, 600, 600, 600))),
    (526, 'double pass thru', 'CENTERS', square_figure((600, 600), left_first=True)),
    (526, 'facing lines', 'CENTERS', square_figure((1000, 600), left_first=True)),
    (527, 'facing lines', 'ENDS', square_figure((1000, 1800, 1000), left_first=True)),
    (528, 'facing lines', 'CENTERS', square_figure((1000, 600, 600, 600), left_first=True)),
    (128, 'facing lines', 'CENTERS', square_figure((1000,), star=True)),
] + [(call, start, 'CENTERS', centres_figure(paths))
     for call, paths in ((173, swing_thru(False)), (521, swing_thru(True)), (141, flutter(False)),
                         (142, flutter(True)))
     for start in ('trade by', 'double pass thru')] + [
    (187, 'double pass thru', 'CENTERS', centres_figure(pass_the_ocean())),
    (173, 'RH tidal wave', 'ENDS', tidal_ends(True, True)),
    (173, 'LH tidal wave', 'ENDS', tidal_ends(False, False)),
    (521, 'RH tidal wave', 'ENDS', tidal_ends(True, False)),
    (521, 'LH tidal wave', 'ENDS', tidal_ends(False, True)),
    (140, 'RH diamonds', 'ENDS', zoom_figure),
    (140, 'RH diamonds', 'BOYS', zoom_figure),
] + [(174, start, who, run_figure)
     for start in ('eight chain thru', 'trade by', 'double pass thru', 'completed double pass thru')
     for who in ('BOYS', 'GIRLS', 'BEAUS', 'BELLES')] + [
    (176, start, who, trade_figure())
    for start, whos in (('facing lines', ('ENDS', 'BOYS', 'GIRLS', 'BEAUS', 'BELLES')),
                        ('lines facing out', ('ENDS', 'BOYS', 'GIRLS', 'BEAUS', 'BELLES')),
                        ('RH waves', ('LEADERS', 'TRAILERS')), ('LH waves', ('LEADERS', 'TRAILERS')))
    for who in whos] + [
    # the points of a diamond trade round its centres, the one walking toward the other diamond
    # on a lane that keeps clear of its centre
    (176, 'RH diamonds', who, trade_figure(500, 700)) for who in ('ENDS', 'BOYS')]


def write_cells():
    starts = {r['Start']: r for r in read_tsv(os.path.join(COVERAGE, 'starts.tsv'))}
    rows = formation_rows()
    cells = {(int(c['CallID']), c['Start'], c['Designator']): c
             for c in read_tsv(os.path.join(COVERAGE, 'cells.tsv')) if c['Verdict'] == 'dances'}
    written = []
    for call, start, who, figure in CELLS:
        cell = cells.get((call, start, who))
        if cell is None or start not in starts:
            continue
        form = int(starts[start]['FormID'])
        seated = seat(form, starts[start]['Want'].split('; ')[-1])
        if seated is None:
            continue
        dancer_at = seated[1]
        named = named_positions(form, who, dancer_at, rows[form])
        if named is None:
            continue
        head, positions = named
        recs = moves.FORMS[form][1]
        block = write_first_fit(call, form, head, cell['Want'], seated,
                                lambda ends: figure(recs, ends, positions))
        if block:
            written.append((call, start, who) + block)
    return written


WRITTEN = write_cells()
list_written(WRITTEN, 'VQ_HAND_BASIC_LIST')
