"""The shipped moves, call by call. See moves.py for the action vocabulary.

Places are (left, top, facing) of the dancer's cell on the 0..4400 floor in the start
formation's own orientation; positions 1..4 are listed, 5..8 mirror them.
"""
import math

from moves import FORMS, PI, move, turn_place

ALL, HEADS, SIDES, CENTRES, ENDS = '1000', '1100', '1200', '1300', '1400'
NORMAL = '2000'
HALF_SASHAYED = '3000'   # the act head of the 1/2 SASH arrangement


def at(form, k, flip=0):
    """Place of position k of a formation, turned by flip quarters."""
    return turn_place(FORMS[form][1][k - 1], flip)


def go(form, k, flip=0):
    return [('GO',) + at(form, k, flip)]


def mirror(acts):
    """The same path danced from the opposite place: the places walked to (GO) turned half round
    the centre of the set; the other actions are relative to the dancer and stay."""
    return [('GO', 4400 - a[1], 4400 - a[2], (a[3] + 16) % 32) if a[0] == 'GO' else a for a in acts]


def arc_into(target, tt, radius):
    """Walk straight to where a quarter (or half) arc of tt and radius starts, then arc onto the
    target place: the dancer turns while walking instead of turning in place at the end."""
    from moves import Dancer, act_R
    x, y, f = target
    f0 = (f - tt) % 32
    probe = Dancer(1000, 1000, f0)
    act_R(probe, tt, radius, 0, 0)
    start = (x - (probe.x - 1000), y - (probe.y - 1000), f0)
    return [('GO',) + start, ('R', tt, radius, 0, 0)]


def each(targets):
    """One part per position: {position: actions}."""
    return [(str(k), acts) for k, acts in sorted(targets.items())]


def fwd(dist, steps=None):
    return ('L', dist, 0.0, steps or max(4, round(dist / 75)))


def back(dist, steps=None):
    return ('L', dist, PI, steps or max(4, round(dist / 75)))


def side(dist, right=True, steps=None):
    return ('L', dist, PI / 2 if right else -PI / 2, steps or max(4, round(dist / 75)))


# ------------------------------------------------------------------ repeated figures

def courtesy(left):
    """Half a courtesy turn about the couple's centre: the left dancer backs, the right walks."""
    a = PI / 2 if left else -PI / 2
    return [('CL', -8, 300, a, 8), ('CL', -8, 300, a, 8)]


# Dancers who pass each other keep their centres apart: each steps PASS to the side of the
# straight line (to the left to pass right shoulders) by the time they meet.
PASS = 200


def leg(forward, sideways, steps=None):
    """A straight walk of forward (negative: backward) and sideways (positive: to the right)."""
    dist = round(math.hypot(forward, sideways))
    return ('L', dist, math.atan2(sideways, forward), steps or max(4, round(dist / 75)))


def pull_by(dist, meet=None, left_hand=False):
    """Walk dist ahead past the dancer coming the other way, right shoulder to right shoulder (left
    for a left-hand pull by): out to the side by the meeting point (half way unless given), back
    onto the line by the end."""
    meet = dist / 2 if meet is None else meet
    side = PASS if left_hand else -PASS
    return [leg(meet, side), leg(dist - meet, -side)]


def courtesy_room(left, shift):
    """A courtesy turn after the couple moved shift ahead (negative: back) to make room for the
    couples turning beside it; the turned couple moves back (now facing the other way)."""
    return [fwd(shift, 4) if shift > 0 else back(-shift, 4)] + courtesy(left) + [fwd(shift, 4) if shift > 0 else back(-shift, 4)]


def about(place, centre, amount, steps):
    """Circle about a point of the floor (top-left terms) by amount 32nds (positive: clockwise)."""
    from moves import norm_angle
    x, y, f = place
    dx, dy = centre[0] - x, centre[1] - y
    t = math.atan2(-dx, -dy)
    return cl(amount, round(math.hypot(dx, dy)), norm_angle(f * PI / 16 - t), steps)


def mirrored(p, size=4400):
    return (size - p[0], size - p[1]) + (((p[2] + 16) % 32,) if len(p) == 3 else ())


def drawn(start, steps, mirror=False, size=4400):
    """Actions from a path written in absolute places: ('GO', place), ('ABOUT', centre, amount,
    steps) and relative actions as they are. With mirror the places are the opposite ones (for a
    position whose opposite dances the written path)."""
    from moves import dance
    m = (lambda p: mirrored(p, size)) if mirror else (lambda p: p)
    acts = []
    for st in steps:
        if st[0] == 'GO':
            acts.append(('GO',) + m(st[1]))
        elif st[0] == 'ABOUT':
            acts += about(dance(start, acts, size // 2 + 300)[0], m(st[1]), st[2], st[3])
        else:
            acts.append(st)
    return acts


def synced_go(places, targets):
    """Everybody walks straight to a place in the same number of steps (so that dancers whose
    paths cross keep the distance the places give them), turning to the place's facing at the
    end. places, targets: {position: (x, y, facing)}."""
    from moves import norm_angle
    dist = {k: math.hypot(targets[k][0] - places[k][0], targets[k][1] - places[k][1]) for k in places}
    n = max(4, round(max(dist.values()) / 75))
    out = {}
    for k, (x, y, f) in places.items():
        tx, ty, tf = targets[k]
        acts = [('P', n)]
        if dist[k] >= 1:
            walk = math.atan2(-(tx - x), -(ty - y))
            acts = [('L', round(dist[k]), norm_angle(f * PI / 16 - walk), n)]
        turn = ((tf - f + 16) % 32) - 16
        if turn:
            acts.append(('T', turn))
        out[k] = acts
    return out


def dosado(gap):
    """Round the facing dancer gap twips ahead and back to place: pass right shoulders, slide right
    back to back beyond the meeting point, back up past left shoulders."""
    h = gap / 2 + 200
    return [leg(h, -PASS), ('L', 2 * PASS, PI / 2, 6), leg(-h, -PASS)]


def trade(toward_left):
    """Trade with the dancer beside, both facing the same way: a half arc toward them, right
    shoulders passing: the left dancer walks ahead first and wheels round the outside, the right
    dancer turns under on the inside."""
    if toward_left:
        return [leg(100, -100), ('T', 8), leg(400, 0, 6), ('T', 8), leg(100, 100)]
    return [leg(300, 100), ('T', -8), leg(400, 0, 6), ('T', -8), leg(300, -100)]


def arm_half(right):
    """Half an arm turn with the dancer beside who faces the other way (a trade in a wave)."""
    return [('H', 2, 300, PI if right else 0.0, 12)]


def hinge(right):
    return [('H', 1, 300, PI if right else 0.0, 6)]


def swing_about(angle, rc=300):
    return [('CL', 32, rc, angle, 16)]


def promenade_ccw(quarters, steps_per=8):
    """Circle the floor counter-clockwise by quarters, as couples walk a promenade."""
    return [('C', -8, steps_per)] * quarters


# ------------------------------------------------------------------ get-outs and squaring up

# SQUARE THE SET
move(190, 2, (ALL, [('1234', [('P', 8)])]))
move(190, 47, (ALL, each({k: go(2, k) for k in range(1, 5)})))
move(190, 11, (ALL, each({k: go(2, k) for k in range(1, 5)})))

# ALLEMANDE LEFT: the left-hand turn with the corner, once around, back to place.
# The girl first turns to bring the shared pivot to her left, so that both circle it
# counter-clockwise, left shoulder in, as one left-hand turn; the boy waits for her.
AL_2 = {1: [('P', 4), ('H', 4, 849, PI / 4, 24), ('P', 4)], 3: [('P', 4), ('H', 4, 849, PI / 4, 24), ('P', 4)],
        2: [('T', -8), ('H', 4, 849, PI / 4, 24), ('T', 8)], 4: [('T', -8), ('H', 4, 849, PI / 4, 24), ('T', 8)]}
AL_47 = {1: [('P', 8), ('H', 4, 566, PI / 8, 20), ('P', 8)], 3: [('P', 8), ('H', 4, 566, PI / 8, 20), ('P', 8)],
         2: [('T', -12), ('H', 4, 566, PI / 8, 20), ('T', 12)], 4: [('T', -12), ('H', 4, 566, PI / 8, 20), ('T', 12)]}
move(168, 2, (ALL, each(AL_2)))
move(168, 47, (ALL, each(AL_47)))


def facing_allemande(gap, radius=300, half=False):
    """Left-hand turn with the facing dancer gap twips ahead: meet left shoulders, once round, back
    (with half: half round, and walk on back to the own place, now facing the other way)."""
    h = gap / 2
    dist = round(math.hypot(h, radius))
    a = math.atan2(radius, h)
    steps = max(6, round(dist / 75))
    if half:
        return [('L', dist, a, steps), ('H', 2, radius, 0.0, 12), ('L', dist, -a, steps)]
    return [('L', dist, a, steps), ('H', 4, radius, 0.0, 20), ('L', dist, a - PI, steps)]


# ALLEMANDE LEFT from the grand ring (after a dixie grand): the facing pairs along the ring turn
# by the left: meet left shoulders half way, half round the joined forearms, walk on back to the
# own place now facing the other way round the ring, and face in: the circle with the boys on its
# odd slots, as the allemande left from the circle ends. Where the boys stand on the odd slots that
# is the dancers' own places; in 1/2 SASH (the boys on the even slots, as a dixie grand leaves them,
# each facing clockwise) everybody steps into the ring place of the slot before, as HOME does from
# the 1/2 SASH waves.
move(168, 77, (NORMAL, each({k: facing_allemande(1200, half=True) + go(47, k) for k in range(1, 5)})),
     (HALF_SASHAYED, each({k: facing_allemande(1200, half=True) + go(47, k - 1 if k > 1 else 8) for k in range(1, 5)})))

# in the box the two pairs turn side by side: each pair keeps close about its hands
move(168, 5, (ALL, [('1234', [side(100, True, 2), fwd(400, 6), ('H', 4, 100, 0.0, 20), back(400, 6), side(100, False, 2)])]))

# SWING: partners turn round each other.
move(5, 2, (ALL, [('13', swing_about(PI / 2)), ('24', swing_about(-PI / 2))]))
move(5, 47, (ALL, [('13', swing_about(6 * PI / 16, 600)), ('24', swing_about(-6 * PI / 16, 600))]))

# SWING AND PROMENADE: swing, face the line of dance, promenade once round, face in.
move(171, 2, (ALL, [('13', swing_about(PI / 2) + [('T', -8)] + promenade_ccw(4) + [('T', 8)]),
                    ('24', swing_about(-PI / 2) + [('T', -8)] + promenade_ccw(4) + [('T', 8)])]))

# HOME: 901 no way to go, 902 a quarter clockwise, 903 half, 904 a quarter counter-clockwise.
move(901, 2, (ALL, [('1234', [('P', 8)])]))
move(902, 2, (ALL, [('1234', [('C', 8, 16)])]))
move(903, 2, (ALL, [('1234', [('C', 16, 32)])]))
move(904, 2, (ALL, [('1234', [('C', -8, 16)])]))


# From the promenade: promenade on the quarters still to go, then step into the home spots.
def prom_home(quarters):
    parts = []
    for k in range(1, 5):
        acts = promenade_ccw(quarters) + go(2, k, quarters % 4) if quarters else go(2, k)
        parts.append((str(k), acts))
    return parts


move(901, 11, (ALL, prom_home(0)))
move(902, 11, (ALL, prom_home(3)))
move(903, 11, (ALL, prom_home(2)))
move(904, 11, (ALL, prom_home(1)))
move(914, 11, (ALL, prom_home(4)))
move(915, 11, (ALL, prom_home(1)))

# ------------------------------------------------------------------ circles and promenades

CIRCLE_LEFT = {1: 4, 161: 8, 328: 12, 327: 16, 504: 20, 505: 24, 506: 28, 507: 32}
CIRCLE_RIGHT = {2: 4, 162: 8, 330: 12, 329: 16, 508: 20, 509: 24, 510: 28, 511: 32}
for call, eighths in CIRCLE_LEFT.items():
    move(call, 47, (ALL, [('1234', [('C', eighths, 4 * eighths // 2)])]))
    if eighths % 8 == 0:
        move(call, 2, (ALL, [('1234', [('C', eighths, 4 * eighths // 2)])]))
for call, eighths in CIRCLE_RIGHT.items():
    move(call, 47, (ALL, [('1234', [('C', -eighths, 4 * eighths // 2)])]))
    if eighths % 8 == 0:
        move(call, 2, (ALL, [('1234', [('C', -eighths, 4 * eighths // 2)])]))

# CIRCLE LEFT / RIGHT AROUND: the lead call joins hands in a ring and circles an eighth; the
# part call (1 or 2) then runs seven more times from the ring.
move(497, 47, (ALL, [('1234', [('C', 4, 8)])]))
move(498, 47, (ALL, [('1234', [('C', -4, 8)])]))
move(497, 2, (ALL, each({k: [('GO',) + at(47, k)] + [('C', 4, 8)] for k in range(1, 5)})))
move(498, 2, (ALL, each({k: [('GO',) + at(47, k)] + [('C', -4, 8)] for k in range(1, 5)})))

# PROMENADE in its quarters from the promenade (counter-clockwise round the floor); the eighths,
# which end on the diagonals (formation 60), are written with the other promenades below.
PROMENADE = {7: 1, 172: 2, 501: 3, 503: 4}
for call, quarters in PROMENADE.items():
    move(call, 11, (ALL, [('1234', promenade_ccw(quarters))]))
move(465, 11, (ALL, [('1234', promenade_ccw(4))]))


# ------------------------------------------------------------------ the basic program
# Calls that cannot end on a shipped formation from a start are left out there; try() says so
# when the script runs, so that a missing end formation is seen, not hidden.

def attempt(call, start, *blocks):
    try:
        move(call, start, *blocks)
    except ValueError as e:
        print('skipped %d from %d: %s' % (call, start, e))


LEFT, RIGHT = '13', '24'     # the left and the right dancer of each couple, in every shipped formation

# FORWARD AND BACK, UP TO THE MIDDLE AND BACK
move(51, 2, (ALL, [('1234', [fwd(600, 8), back(600, 8)])]),
     (HEADS, [('12', [fwd(600, 8), back(600, 8)])]), (SIDES, [('34', [fwd(600, 8), back(600, 8)])]))
move(51, 25, (ALL, [('1234', [fwd(300, 6), back(300, 6)])]))
move(51, 48, (ALL, [('12', [fwd(300, 6), back(300, 6)])]))
move(112, 2, (ALL, [('1234', [fwd(900, 12), back(900, 12)])]),
     (HEADS, [('12', [fwd(1200, 16), back(1200, 16)])]), (SIDES, [('34', [fwd(1200, 16), back(1200, 16)])]))

# DOSADO with the dancer faced
move(100, 5, (ALL, [('1234', dosado(800))]))
move(100, 25, (ALL, [('1234', dosado(1400))]))
move(100, 48, (ALL, [('12', dosado(1400))]))

# PASS THRU
move(107, 5, (ALL, [('1234', pull_by(800))]))
move(107, 25, (ALL, [('1234', pull_by(1400))]))

# RIGHT AND LEFT THRU: pull by, courtesy turn.
move(127, 5, (ALL, [('1', pull_by(800) + courtesy_room(True, -100)), ('2', pull_by(800) + courtesy_room(False, -100)),
                    ('3', pull_by(800) + courtesy_room(True, 200)), ('4', pull_by(800) + courtesy_room(False, 200))]))
move(127, 25, (ALL, [(LEFT, pull_by(1400) + courtesy(True)), (RIGHT, pull_by(1400) + courtesy(False))]))
move(127, 48, (ALL, [('1', pull_by(1400) + courtesy(True)), ('2', pull_by(1400) + courtesy(False))]))
move(127, 2, (HEADS, [('1', pull_by(3000) + courtesy(True)), ('2', pull_by(3000) + courtesy(False))]),
     (SIDES, [('3', pull_by(3000) + courtesy(True)), ('4', pull_by(3000) + courtesy(False))]))

# COURTESY TURN and PARTNER TRADE / CALIFORNIA TWIRL (the couple turns about its centre)
# In an eight chain thru the centre couples stand back to back 600 apart: they step away from
# each other and the outside couples back away from them before the couples turn.
move(121, 5, (ALL, [('1', courtesy_room(True, -200)), ('2', courtesy_room(False, -200)),
                    ('3', courtesy_room(True, 100)), ('4', courtesy_room(False, 100))]))
move(121, 25, (ALL, [(LEFT, courtesy(True)), (RIGHT, courtesy(False))]))
def flat_trade(toward_left):
    """A trade for a couple with another couple close ahead (600): the left dancer wheels 200
    ahead, the right dancer turns under on a flat loop 200 behind the line."""
    if toward_left:
        return [('P', 3), ('T', 8), leg(300, -200, 4), leg(300, 200, 4), ('T', 8), ('P', 3)]
    return [leg(200, 100), ('T', -8), leg(400, 0, 6), ('T', -8), leg(200, -100)]


# in a trade by and a double pass thru the couples facing in (3, 4) face another couple 600 away
TRADES = {start: [(LEFT, trade(False)), (RIGHT, trade(True))] for start in (5, 25, 30, 33, 34, 37, 38, 39)}
for start in (37, 38):
    TRADES[start] = [('1', trade(False)), ('2', trade(True)), ('3', flat_trade(False)), ('4', flat_trade(True))]
for start in (5, 25, 30, 33, 34, 37, 38, 39):
    move(175, start, (ALL, TRADES[start]))
for start in (5, 25, 30, 37):
    move(129, start, (NORMAL, TRADES[start]))

# HALF SASHAY: the right dancer slides across in front, the left one behind.
SASHAY_LEFT = [back(100, 4), side(600, True, 6), fwd(100, 4)]
SASHAY_RIGHT = [fwd(200, 4), side(600, False, 6), back(200, 4)]
for start in (2, 5, 25, 30, 37, 38, 39):
    move(108, start, (ALL, [(LEFT, SASHAY_LEFT), (RIGHT, SASHAY_RIGHT)]))

# STAR THRU (boy turns right, girl left, side by side)
# the boy walks round behind the girl on a wide arc to the right, the girl turns under on a
# tight arc to the left
# (the girl passes under the boy's arm on his right; written for the left half of the lines)
def star_thru_25():
    boy_a = [('GO', (1200, 2500, 0)), ('GO', (1200, 1900, 0)), ('GO', (1100, 1900, 24))]
    girl_a = [('GO', (1400, 1900, 16)), ('GO', (1400, 2500, 16)), ('GO', (1100, 2500, 24))]
    boy_b = [('GO', (2000, 1900, 16)), ('GO', (2000, 2500, 16)), ('GO', (1900, 2500, 8))]
    girl_b = [('GO', (1800, 2500, 0)), ('GO', (1800, 1900, 0)), ('GO', (1900, 1900, 8))]
    return each({1: drawn(at(25, 1), boy_a), 2: drawn(at(25, 2), girl_b),
                 3: drawn(at(25, 3), boy_b, True), 4: drawn(at(25, 4), girl_a, True)})


move(128, 25, (NORMAL, star_thru_25()))

# SQUARE THRU 2 and 4: the active couples step in, pull by and turn in; the others step in.
def square_thru(hands, entry):
    """The heads walk entry + 600 and pull by the opposite (they meet entry + 300 in), then turn
    to face the partner and pull by: right and left hands in turn."""
    def path(turn):
        acts = pull_by(entry + 600, entry + 300)
        for h in range(1, hands):
            acts += [('T', turn)] + pull_by(600, left_hand=h % 2 == 1)
        return acts
    return path(-8), path(8)


for call, hands in ((22, 2), (24, 4)):
    l, r = square_thru(hands, 1200)
    move(call, 2, (HEADS, [('1', l), ('2', r), ('34', [fwd(400, 6)])]),
         (SIDES, [('3', l), ('4', r), ('12', [fwd(400, 6)])]))

# LADIES CHAIN (two ladies): the girls cross to the opposite boy, who courtesy turns them.
# From the squared set the girls step into a right-hand star in the middle, star across (half,
# or three quarters for the 3/4 chain) and back out to the boy, who turns them at home. In a box
# the two girls cross by the right hands through the middle of the box.
BOY_TURN = [('P', 8), ('T', 8), ('T', 8), ('T', 8), ('T', 8)]
CHAIN_BOY_TURN = [('P', 40), ('T', 8), ('T', 8), ('T', 8), ('T', 8)]


def chain_girl(k, eighths, steps):
    point = turn_place((2400, 2500, 0), (k - 2) // 2)
    return [('GO',) + point, ('C', 4 * eighths, steps), leg(-1200, 100)]


move(41, 2, ('2100', [('2', chain_girl(2, 4, 24)), ('1', CHAIN_BOY_TURN)]),
     ('2200', [('4', chain_girl(4, 4, 24)), ('3', CHAIN_BOY_TURN)]))
move(43, 2, (NORMAL, [('2', chain_girl(2, 4, 24)), ('4', chain_girl(4, 4, 24)), ('13', CHAIN_BOY_TURN)]))


def chain_box(start):
    if start == 5:
        b = [('GO', (2100, 3000, 0)), ('GO', (1900, 2500, 16))]
        d = [('GO', (2300, 2800, 16)), ('GO', (2500, 3300, 0))]
    else:
        b = [('GO', (1500, 2300, 0)), ('GO', (1300, 1500, 16))]
        d = [('GO', (1700, 2100, 16)), ('GO', (1900, 2900, 0))]
    return [('2', drawn(at(start, 2), b)), ('4', drawn(at(start, 4), d, True)), ('13', BOY_TURN)]


move(41, 5, (NORMAL, chain_box(5)))
move(41, 25, (NORMAL, chain_box(25)))

# VEER LEFT / RIGHT from facing couples
# (position 4 of the eight chain thru stands in the other box: it takes the opposite place)
move(125, 5, (ALL, each({k: go(33, k) for k in range(1, 5)})))
move(126, 5, (ALL, each({k: go(34, k) for k in range(1, 5)})))

# SWING THRU: right hands half, then left hands half.
move(173, 31, (ALL, [('13', arm_half(True) + arm_half(False)), ('24', arm_half(True))]))
move(173, 32, (ALL, [('24', arm_half(True) + arm_half(False)), ('13', [('P', 12)] + arm_half(False))]))

# TRADE: in waves everybody trades by the hand beside; centres trade in waves and two-faced lines.
move(176, 31, (ALL, [('1234', arm_half(True))]), (CENTRES, [('24', arm_half(False))]))
move(176, 32, (ALL, [('1234', arm_half(False))]), (CENTRES, [('24', arm_half(True))]))
move(176, 33, (CENTRES, [('24', arm_half(True))]))
move(176, 34, (CENTRES, [('13', arm_half(False))]))

# RUN: the runner goes round the dancer beside, who slides into the runner's place.
RUN_R = [('R', -16, 300, 0, 0)]


def run(right):
    """Run round the dancer beside on a flat loop (100 ahead of the line), for dancers whose
    neighbours across the set run toward them at the same time."""
    s = 1 if right else -1
    return [leg(100, 100 * s), ('T', -8 * s), leg(400, 0, 6), ('T', -8 * s), leg(100, -100 * s)]
SLIDE_R = [side(600, True, 10)]
move(174, 31, ('2050', [('13', RUN_R), ('24', SLIDE_R)]), ('2060', [('24', RUN_R), ('13', SLIDE_R)]),
     (ENDS, [('13', RUN_R), ('24', SLIDE_R)]), (CENTRES, [('24', RUN_R), ('13', SLIDE_R)]))

# CIRCULATE: forward along the circulate path; the dancers at its turns run round.
move(132, 35, (ALL, [('123', [fwd(600, 8)]), ('4', [('R', -16, 300, 0, 0)])]))
move(132, 36, (ALL, [('123', [fwd(600, 8)]), ('4', [('R', 16, 300, 0, 0)])]))
move(132, 31, (ALL, [('12', [fwd(1400, 12)]), ('34', [('R', -16, 300, 0, 0)])]))
move(132, 32, (ALL, [('23', [fwd(1400, 12)]), ('14', [('R', 16, 300, 0, 0)])]))
move(133, 33, (ALL, [('12', [fwd(1400, 20)]), ('3', [('R', -16, 900, 0, 0)]), ('4', [('R', -16, 300, 0, 0)])]))
move(133, 34, (ALL, [('12', [fwd(1400, 20)]), ('4', [('R', 16, 900, 0, 0)]), ('3', [('R', 16, 300, 0, 0)])]))

# WHEEL AND DEAL from two-faced lines: the outside dancer wheels, the inside one turns in place.
move(136, 33, (ALL, [('13', [('R', -16, 600, 400, 0)]), ('24', [fwd(400, 6), ('T', -16)])]))
move(136, 34, (ALL, [('24', [('R', 16, 600, 400, 0)]), ('13', [fwd(400, 6), ('T', 16)])]))

# BEND THE LINE from lines facing out
attempt(114, 30, (ALL, each({1: go(25, 7, 1), 2: go(25, 8, 1), 3: go(25, 1, 1), 4: go(25, 2, 1)})))

# PASS THE OCEAN: the active couples pass thru, face their partner and make a right-hand wave
# in the middle; the others step in.
# The active couples pass the opposite couple right shoulders, each on its own lane, and step
# round into the wave.
def pass_ocean(flip):
    t = lambda p: turn_place(p, flip)
    boy = [('GO', t((2800, 2700, 8))), ('GO', t((1600, 2700, 8))), ('GO', t((1300, 2200, 0)))]
    girl = [('GO', t((2800, 2100, 8))), ('GO', t((2000, 2100, 8))), ('GO', t((1900, 2200, 16)))]
    b, g = (3, 4) if flip == 0 else (1, 2)
    return {b: drawn(at(2, b), boy), g: drawn(at(2, g), girl)}


move(187, 2, (SIDES, each({1: [fwd(800)], 2: [fwd(800)], **pass_ocean(0)})),
     (HEADS, each({3: [fwd(800)], 4: [fwd(800)], **pass_ocean(3)})))

# PROMENADE from the squared set: couples step into the promenade and go once round.
move(465, 2, (ALL, each({k: go(11, k) + promenade_ccw(4) for k in range(1, 5)})))

# DOSADO TO A WAVE: round the dancer faced, then a right-hand wave with them.
move(167, 5, (ALL, each({k: dosado(800) + go(31, k) for k in range(1, 5)})))

# ------------------------------------------------------------------ more of the mainstream

# SLIDE THRU from facing lines: pass thru, boys face right, girls left (an eight chain thru).
move(158, 25, (NORMAL, star_thru_25()))

# LEAD RIGHT / LEAD LEFT: the active couples walk round to face the couple on their right
# (left); the others step in: an eight chain thru across the set.
# the couple walks in and wheels round: the outside dancer on a wide arc, the inside one tight
move(123, 2, (HEADS, each({1: arc_into(at(5, 3, 1), -8, 600), 2: arc_into(at(5, 8, 1), -8, 300),
                           3: [fwd(400, 6)], 4: [fwd(400, 6)]})),
     (SIDES, each({3: arc_into(at(5, 3, 2), -8, 600), 4: arc_into(at(5, 8, 2), -8, 300),
                   1: [fwd(400, 6)], 2: [fwd(400, 6)]})))
move(124, 2, (HEADS, each({1: arc_into(at(5, 7, 1), 8, 300), 2: arc_into(at(5, 4, 1), 8, 600),
                           3: [fwd(400, 6)], 4: [fwd(400, 6)]})),
     (SIDES, each({3: arc_into(at(5, 7, 2), 8, 300), 4: arc_into(at(5, 4, 2), 8, 600),
                   1: [fwd(400, 6)], 2: [fwd(400, 6)]})))

# FERRIS WHEEL from two-faced lines: the couple facing in steps ahead and wheels into the
# centre, the couple facing out wheels round: double pass thru.
move(145, 33, (ALL, [('1', [('R', -16, 600, 1000, 0)]), ('2', [fwd(1000, 12), ('T', -16)]),
                     ('3', [('R', -16, 600, 400, 0)]), ('4', [fwd(400, 6), ('T', -16)])]))
move(145, 34, (ALL, [('2', [('R', 16, 600, 1000, 0)]), ('1', [fwd(1000, 12), ('T', 16)]),
                     ('4', [('R', 16, 600, 400, 0)]), ('3', [fwd(400, 6), ('T', 16)])]))

# DOUBLE PASS THRU, and the centres' pass thru from a double pass thru.
# the columns pass right shoulders: each steps 200 left of its lane and back
move(137, 38, (ALL, [('1234', [leg(300, -PASS), fwd(800), leg(300, PASS)])]))
move(107, 38, (CENTRES, [('34', pull_by(600))]))

# CENTERS IN from a completed double pass thru: lines facing out.
move(155, 39, (ALL, each({1: go(30, 3), 2: go(30, 2), 3: go(30, 4), 4: go(30, 1)})))

# WALK AND DODGE from columns: the dancers facing in walk ahead, those facing out dodge over.
move(157, 35, (ALL, each({1: go(37, 3), 2: go(37, 4), 3: go(37, 1), 4: go(37, 2)})))
move(157, 36, (ALL, each({1: go(37, 4), 2: go(37, 3), 3: go(37, 2), 4: go(37, 1)})))

# SCOOT BACK from columns: the dancers facing in step ahead, turn half by the hand and step on;
# those facing out run into their places.
# (the dancers facing in meet in the middle of the box and turn close, inside the runners' loops)
move(182, 35, (ALL, each({1: [('GO', 2000, 2800, 0), ('H', 2, 200, PI, 12), ('GO', 2500, 3100, 16)],
                          3: [('GO', 2400, 2800, 16), ('H', 2, 200, PI, 12), ('GO', 1900, 2500, 0)],
                          2: run(True), 4: run(True)})))
move(182, 36, (ALL, each({1: [('GO', 2400, 2800, 0), ('H', 2, 200, 0.0, 12), ('GO', 1900, 3100, 16)],
                          3: [('GO', 2000, 2800, 16), ('H', 2, 200, 0.0, 12), ('GO', 2500, 2500, 0)],
                          2: run(False), 4: run(False)})))

# SWEEP A QUARTER in the direction of the last turn: 170 counter-clockwise, 169 clockwise.
for start in (2, 47):
    move(170, start, (ALL, [('1234', [('C', -8, 16)])]))
    move(169, start, (ALL, [('1234', [('C', 8, 16)])]))
move(170, 11, (ALL, [('1234', promenade_ccw(1))]))

# ALLEMANDE LEFT from facing lines: the ends with the corner across, the centres with the
# corner beside them.
# The centres face each other first, so that they too meet left shoulders and turn the same way.
move(168, 25, (ALL, [('14', facing_allemande(1400)), ('3', [('T', 8)] + facing_allemande(600) + [('T', -8)]),
                     ('2', [('T', -8)] + facing_allemande(600) + [('T', 8)])]))

# TRADE BY: the centres facing in pass thru, the ends facing out partner trade.
move(143, 37, (ALL, [('1', trade(False)), ('2', trade(True)), ('34', pull_by(600))]))

# BOX THE GNAT: boy and girl faced change places by the right hand and face back.
def gnat(gap):
    """Meet right hand to right hand (a step to the left), turn half by the right about the hands,
    and back out to the other's place."""
    h = gap // 2
    return [side(100, False, 2), fwd(h), ('H', 2, 100, PI, 12), back(h), side(100, True, 2)]


move(131, 5, (NORMAL, [('1234', gnat(800))]))
move(131, 25, (NORMAL, [('1234', gnat(1400))]))

# TURN THRU / LEFT TURN THRU: meet, turn half by the hand, step on: back to back.
for call, right in ((148, True), (149, False)):
    for start, gap in ((5, 800), (25, 1400)):
        move(call, start, (ALL, [('1234', [side(100, not right, 2), fwd(gap // 2), ('H', 2, 100, PI if right else 0.0, 12),
                                           fwd(gap // 2), side(100, right, 2)])]))

# CLOVERLEAF from a completed double pass thru: the leaders loop back into the centre, the
# trailers follow them round.
# Each dancer walks a three-quarter loop, turning away from the partner: the leaders of the two
# boxes meet in the middle as new couples facing across, the trailers follow them round and end
# behind them: a double pass thru across the set.
move(146, 39, (ALL, each({1: [('R', 16, 300, 0, 0), fwd(500, 6), ('R', 8, 300, 0, 0), fwd(300, 4)],
                          2: [('R', -16, 300, 0, 0), fwd(500, 6), ('R', -8, 300, 0, 0), fwd(300, 4)],
                          3: [fwd(400, 6), ('R', 16, 400, 0, 0), fwd(400, 6), ('T', 8)],
                          4: [fwd(400, 6), ('R', -16, 400, 0, 0), fwd(400, 6), ('T', -8)]})))

# RECYCLE from a wave: the ends cross fold (ahead, then a half arc toward the far centre), while
# each centre folds behind the adjacent end (toward it, on a small half arc), follows it round
# and turns in beside it: a full turn that leaves the centre a small step back from where it
# began, in a couple with the end it followed; the two couples face each other.
def recycle_centre(turn):
    return [('R', turn, 200, 0, 0), fwd(400, 5), ('R', turn, 200, 0, 0)]


move(179, 31, (ALL, each({1: [('R', -16, 600, 400, 0)], 3: [('R', -16, 600, 400, 0)],
                          2: recycle_centre(-16), 4: recycle_centre(-16)})))
move(179, 32, (ALL, each({1: [('R', 16, 600, 400, 0)], 3: [('R', 16, 600, 400, 0)],
                          2: recycle_centre(16), 4: recycle_centre(16)})))


# ZOOM from a double pass thru: the leaders roll out and back into the trailers' places, the
# trailers step ahead.
move(140, 38, (ALL, [('12', [('P', 8), fwd(800, 20)]),
                     ('3', [('T', 8), fwd(400, 5), ('T', 8), fwd(800, 10), ('T', 8), fwd(400, 5), ('T', 8)]),
                     ('4', [('T', -8), fwd(400, 5), ('T', -8), fwd(800, 10), ('T', -8), fwd(400, 5), ('T', -8)])]))

# PASS TO THE CENTER from an eight chain thru: pass thru, the outsides partner trade.
move(153, 5, (ALL, [('12', pull_by(800)), ('3', pull_by(800) + trade(False)), ('4', pull_by(800) + trade(True))]))


# EIGHT CHAIN THRU 1..8 from an eight chain thru: on odd hands everybody pulls by; on even hands
# the centres pull by while the outsides courtesy turn.
def eight_chain(hands, couple_first):
    left = []
    right = []
    for h in range(1, hands + 1):
        if h % 2 == 1:
            left += pull_by(800)
            right += pull_by(800)
        elif (h % 4 == 2) == couple_first:
            left += pull_by(600, left_hand=True)
            right += pull_by(600, left_hand=True)
        else:
            left += courtesy(True)
            right += courtesy(False)
    return left, right


for call, hands in zip(range(31, 39), range(1, 9)):
    l12, r12 = eight_chain(hands, True)
    l34, r34 = eight_chain(hands, False)
    move(call, 5, (ALL, [('1', l12), ('2', r12), ('3', l34), ('4', r34)]))

# ARM TURNS by the hand held in a wave
move(56, 31, (ALL, [('1234', arm_half(True))]))
move(57, 31, (ALL, [('1234', [('H', 4, 300, PI, 20)])]))
move(58, 32, (ALL, [('1234', arm_half(False))]))
move(59, 32, (ALL, [('1234', [('H', 4, 300, 0.0, 20)])]))
move(58, 31, (CENTRES, [('24', arm_half(False))]))
move(56, 32, (CENTRES, [('24', arm_half(True))]))

# HALF SASHAY from the promenade too; ROLLAWAY: the girl rolls across in front of the boy.
move(108, 11, (ALL, [(LEFT, SASHAY_LEFT), (RIGHT, SASHAY_RIGHT)]))
for start in (2, 5, 11, 25):
    move(109, start, (NORMAL, [(LEFT, [('P', 8), back(100, 4), side(600, True, 6), fwd(100, 4), ('P', 8)]),
                               (RIGHT, [('T', 16), back(200, 4), side(600, True, 6), fwd(200, 4), ('T', 16)])]))

# ALL AROUND THE LEFT HAND LADY (round the corner, both walking forward round each other) and
# SEE SAW (round the partner the other way), from the squared set.
move(115, 2, (ALL, [('13', [('CL', 32, 849, -PI / 4, 32)]), ('24', [('CL', 32, 849, PI / 4, 32)])]))
move(116, 2, (ALL, [('13', [('CL', -8, 300, PI / 2, 6)] * 4), ('24', [('CL', -8, 300, -PI / 2, 6)] * 4)]))

# DIVE THRU from an eight chain thru: the couples facing in duck under into the middle, the
# arching couples step out and California twirl.
# the ducking couple closes up to pass between the arching dancers, who open out
move(130, 5, (NORMAL, [('1', [leg(400, 200), leg(400, -200)]), ('2', [leg(400, -200), leg(400, 200)]),
                       ('3', [leg(400, -200), leg(400, 200)] + trade(False)),
                       ('4', [leg(400, 200), leg(400, -200)] + trade(True))]))


# ------------------------------------------------------------------ touch, hinge, spin the top, cast off

def hand_turn(quarters, right):
    """Turn by the hand held with the dancer beside (a miniwave), quarters of a turn."""
    return ('H', quarters, 300, PI if right else 0.0, 6 * quarters)


# TOUCH 1/4: facing dancers step to a right-hand miniwave and turn a quarter by the right. From
# facing lines each pair ends in tandem with the next: columns. From an eight chain thru the
# miniwaves lie along the boxes: the dancers then spread into parallel waves.
# Each dancer steps left first, so that the two meet right hand to right hand 200 apart, and
# they turn close about the hands before they step out to their places.
TOUCH = [side(100, False, 2)]
move(144, 25, (ALL, each({k: TOUCH + [fwd(700, 9), ('H', 1, 100, PI, 6), ('GO', x, 1900, 24)]
                          for k, x in ((1, 1300), (2, 1900), (3, 2500), (4, 3100))})))
move(144, 5, (ALL, each({1: TOUCH + [fwd(400, 6), ('H', 1, 100, PI, 6), ('GO', 1500, 2500, 24)],
                         2: TOUCH + [fwd(400, 6), ('H', 1, 100, PI, 6), ('GO', 2900, 2500, 24)],
                         3: TOUCH + [fwd(400, 6), ('H', 1, 100, PI, 6), ('GO', 2900, 3100, 8)],
                         4: TOUCH + [fwd(400, 6), ('H', 1, 100, PI, 6), ('GO', 2900, 1300, 24)]})))

# HINGE: each miniwave turns a quarter by the hand it holds; parallel waves become parallel
# waves across the set (the waves spread to their places).
move(177, 31, (ALL, each({1: [hand_turn(1, True), ('GO', 1500, 2500, 24)],
                          2: [hand_turn(1, True), ('GO', 2900, 2500, 24)],
                          3: [hand_turn(1, True), ('GO', 2900, 3100, 8)],
                          4: [hand_turn(1, True), ('GO', 2900, 1300, 24)]})))
move(177, 32, (ALL, each({1: [hand_turn(1, False), ('GO', 1500, 3100, 24)],
                          2: [hand_turn(1, False), ('GO', 1500, 2500, 8)],
                          3: [hand_turn(1, False), ('GO', 2900, 2500, 8)],
                          4: [hand_turn(1, False), ('GO', 2900, 3100, 24)]})))

# CAST OFF 3/4 from waves: each miniwave turns three quarters by the hand it holds.
move(156, 31, (ALL, each({1: [hand_turn(3, True), ('GO', 1500, 3100, 8)],
                          2: [hand_turn(3, True), ('GO', 2900, 3100, 8)],
                          3: [hand_turn(3, True), ('GO', 2900, 2500, 24)],
                          4: [hand_turn(3, True), ('GO', 2900, 1900, 8)]})))
move(156, 32, (ALL, each({1: [hand_turn(3, False), ('GO', 1500, 2500, 8)],
                          2: [hand_turn(3, False), ('GO', 1500, 3100, 24)],
                          3: [hand_turn(3, False), ('GO', 2900, 3100, 24)],
                          4: [hand_turn(3, False), ('GO', 2900, 2500, 8)]})))

# SPIN THE TOP from right-hand waves: ends and centres turn half by the right, the new centres
# turn three quarters by the left while the new ends move up a quarter round the outside: each wave
# turns a quarter about its own centre into a right-hand tidal wave along the set's axis (the fan the
# top of calls_plus.py after the half turn). Turned where they stand, the two waves would overlap end
# to end: after the half turn each wave steps 500 along the set's axis, away from the middle, and
# then fans the top onto the tidal wave's places, every pair turning about its held hands (both
# dancers about the same point) and the ends moving up on an arc of 900 round their wave's middle.
def spin_the_top_tidal(form, half, places):
    from moves import dance
    right = half[3] > PI / 2
    three = ('H', 3, 300, 0.0 if right else PI, 18)
    up = ('R', -8 if right else 8, 900, 0, 0)
    parts = {}
    for k, place in places.items():
        x, y, f = at(form, k)
        (hx, hy, hf), _, _ = dance((x, y, f), [half])
        apart = ('GO', hx, hy + (500 if y > 2200 else -500), hf)
        parts[k] = [half, apart, three if x in (1300, 3100) else up]   # the ends of the wave become its centres
        assert dance((x, y, f), parts[k])[0] == place, (form, k)
    return each(parts)


move(154, 31, (ALL, spin_the_top_tidal(31, ('H', 2, 300, PI, 12), {1: (2200, 3100, 8), 2: (2200, 4300, 8),
                                                                    3: (2200, 3700, 24), 4: (2200, 1900, 8)})))

# SQUARE THRU 1 and 3: the active couples end back to back in the middle, facing the walls of
# the head (or side) couples; the others stay at home.
for call, hands in ((21, 1), (23, 3)):
    l, r = square_thru(hands, 1200)
    move(call, 2, (HEADS, [('1', l), ('2', r)]), (SIDES, [('3', l), ('4', r)]))

# SEPARATE AROUND ONE TO A LINE from the centres back to back: they turn away from their
# partner and go round the near dancer of the couple at home on that side, who slides out to the
# end of the line while the other of that couple slides out to its other end; the actives come in
# between them: facing lines, the actives in the centres, each side boy on the end beside the
# active who came round him.
move(119, 57, (ALL, each({1: [('GO', 1100, 1700, 8), ('GO', 1100, 1900, 24), ('GO', 1500, 1900, 24)],
                          2: [('GO', 3300, 1700, 24), ('GO', 3300, 1900, 8), ('GO', 2900, 1900, 8)],
                          3: [('GO', 3700, 3100, 8), ('GO', 2900, 3100, 8)],
                          4: [('GO', 3700, 1300, 8), ('GO', 2900, 1300, 8)]})))


# ------------------------------------------------------------------ grand figures

INNER = 400   # how far inside the ring the boys go round while the girls pass them on the ring


def round_ring(boy, ccw, eighths, steps_per=8):
    """Round the ring an eighth at a time, facing the way of travel (counter-clockwise or
    clockwise): the boys on a lane INNER inside the ring, the girls on the ring, so that boys and
    girls coming the other way pass each other. Ends facing the way of travel."""
    turn = -8 if ccw else 8
    circle = [('C', -4 if ccw else 4, steps_per)] * eighths
    if boy:
        return [('T', turn), side(INNER, not ccw, 6)] + circle + [side(INNER, ccw, 6)]
    return [('T', turn), ('P', 6)] + circle + [('P', 6)]


def grand_move(call, start, boys_ccw, lead=None):
    """All eight: boys (odd positions) and girls half way round the ring, ending on the places of
    the start formation turned half round (partners meet on the far side, facing in)."""
    lead = lead or {}
    parts = {}
    for k in range(1, 5):
        boy = k % 2 == 1
        acts = list(lead.get(k, [])) + round_ring(boy, boys_ccw == boy, 4)
        parts[k] = acts + [('GO',) + at(start, k, 2)]
    move(call, start, (NORMAL, each(parts)))


# RIGHT AND LEFT GRAND, WEAVE THE RING (the same path without hands), WRONG WAY GRAND (the boys
# go clockwise): partners meet on the far side of the set.
for start in (2, 47):
    grand_move(103, start, True)
    grand_move(104, start, True)
    grand_move(105, start, False)

# ALLEMANDE LEFT, then RIGHT AND LEFT GRAND / WEAVE THE RING.
for start, al in ((2, AL_2), (47, AL_47)):
    grand_move(11, start, True, al)
    grand_move(13, start, True, al)
    # ALLEMANDE LEFT, PROMENADE: back to the partner and into the promenade, a quarter round.
    move(12, start, (NORMAL, each({k: al[k] + go(11, k) + promenade_ccw(1) for k in range(1, 5)})))

# STAR PROMENADE from an allemande thar: the boys turn round into a left-hand star, the girls on
# their right arm, and the star walks forward a quarter.
move(106, 44, (NORMAL, [('13', [('T', 16), ('C', -8, 12)]), ('24', [('P', 4), ('C', -8, 12)])]))

# ------------------------------------------------------------------ chains and flutterwheels

# LADIES CHAIN 3/4: the chaining girls star right three quarters to the boy on their right-hand
# side, who courtesy turns them.
LONG_BOY_TURN = [('P', 52), ('T', 8), ('T', 8), ('T', 8), ('T', 8)]
# Two ladies 3/4 leaves three dancers on a side: no formation to end in, not shipped.
move(44, 2, (NORMAL, [('2', chain_girl(2, 6, 36)), ('4', chain_girl(4, 6, 36)), ('13', LONG_BOY_TURN)]))

def cl(amount, rc, angle, steps):
    """Circle about a point (see 'CL'); a counter-clockwise circle is written in eighths, the
    longest the move code holds."""
    if amount > 0:
        return [('CL', amount, rc, angle, steps)]
    n = -amount // 8
    return [('CL', -8, rc, angle, steps // n)] * n


# FLUTTERWHEEL: the right-hand dancers (girls) step into a right-hand star, star half across,
# pick up the opposite left-hand dancer (who steps in on their left), star on half round and
# back out to their own places with them. REVERSE FLUTTERWHEEL: the left-hand dancers star left
# and pick up the opposite right-hand dancer on their right. The stars turn close about the
# middle, inside everybody who stands.
def flutter_paths(reverse, centre, actives, pickups, walk_in, step_in):
    """actives: {dancer: (start, star point, back-out leg)}; pickups: {dancer: (start, join
    point, back-out leg)}; the paths of each box written in its own places."""
    amount = -16 if reverse else 16
    paths = {}
    for k, (start, point, out) in actives.items():
        paths[k] = (start, [('GO', point), ('ABOUT', centre, amount, 16), ('P', step_in),
                            ('ABOUT', centre, amount, 16), out])
    for k, (start, point, out) in pickups.items():
        paths[k] = (start, [('P', walk_in + 16), ('GO', point), ('ABOUT', centre, amount, 16), out])
    return paths


def flutter_legs(q, gap, box, reverse):
    """The flutterwheel's two active dancers and the two they pick up, round the point q, of the
    box A, B (the couple facing north) and C, D (the couple facing them): {name: (start, star
    point, back-out leg)} each."""
    (A, B, C, D), (qx, qy) = box, q
    if not reverse:   # B stars with D, picks up C; D picks up A
        actives = {'B': (B, (qx + 100, qy + 100, 0), leg(-gap, 200)), 'D': (D, (qx - 100, qy - 100, 16), leg(-gap, 200))}
        pickups = {'C': (C, (qx + 300, qy - 100, 16), back(gap)), 'A': (A, (qx - 300, qy + 100, 0), back(gap))}
    else:             # A stars with C, picks up D; C picks up B
        actives = {'A': (A, (qx - 100, qy + 100, 0), leg(-gap, -200)), 'C': (C, (qx + 100, qy - 100, 16), leg(-gap, -200))}
        pickups = {'D': (D, (qx - 300, qy - 100, 16), back(gap)), 'B': (B, (qx + 300, qy + 100, 0), back(gap))}
    return actives, pickups


def flutter_box(start, reverse):
    """The box of positions 1 (A, left) and 2 (B, right) facing across to the couple C (left), D
    (right); in the eight chain thru C is position 3 and D the opposite of 4, in facing lines C
    and D are the opposites of 3 and 4."""
    if start == 5:
        q, gap = (2200, 2900), 300
        A, B, C, D = (1900, 3300, 0), (2500, 3300, 0), (2500, 2500, 16), (1900, 2500, 16)
    else:
        q, gap = (1600, 2200), 600
        A, B, C, D = (1300, 2900, 0), (1900, 2900, 0), (1900, 1500, 16), (1300, 1500, 16)
    actives, pickups = flutter_legs(q, gap, (A, B, C, D), reverse)
    walk_in = 5 if start == 5 else 8
    paths = flutter_paths(reverse, q, actives, pickups, walk_in, 4 if start == 5 else 8)
    where = {'A': (1, False), 'B': (2, False), 'C': (3, start == 25), 'D': (4, True)}
    return each({where[n][0]: drawn(at(start, where[n][0]), steps, where[n][1]) for n, (_, steps) in paths.items()})


for start in (5, 25):
    move(141, start, (NORMAL, flutter_box(start, False)))
    move(142, start, (NORMAL, flutter_box(start, True)))


def flutter_heads(reverse, flip):
    """The heads (positions 1, 2) and their opposites from the squared set, turned by flip for
    the sides: the star in the middle of the set."""
    t = lambda p: turn_place(p, flip) if len(p) == 3 else turn_place(p + (0,), flip)[:2]
    q = t((2200, 2200))
    boy, girl = at(2, 1), at(2, 2)
    if not reverse:   # girl 1 stars across, picks up the opposite boy; boy 1 is picked up by the opposite girl
        g = [('GO', t((2400, 2500, 0))), ('ABOUT', q, 16, 24), ('P', 16), ('ABOUT', q, 16, 24), leg(-1200, 100)]
        b = [('P', 40), ('GO', t((1800, 2500, 0))), ('ABOUT', q, 16, 24), leg(-1200, 100)]
    else:             # boy 1 stars left across, picks up the opposite girl
        b = [('GO', t((2000, 2500, 0))), ('ABOUT', q, -16, 24), ('P', 16), ('ABOUT', q, -16, 24), leg(-1200, -100)]
        g = [('P', 40), ('GO', t((2600, 2500, 0))), ('ABOUT', q, -16, 24), leg(-1200, -100)]
    k = 1 + 2 * flip
    return [(str(k), drawn(at(2, k), b)), (str(k + 1), drawn(at(2, k + 1), g))]


move(141, 2, ('2100', flutter_heads(False, 0)), ('2200', flutter_heads(False, 1)))
move(142, 2, ('2100', flutter_heads(True, 0)), ('2200', flutter_heads(True, 1)))

# CHAIN DOWN THE LINE from right-hand two-faced lines: the centres turn half by the right, the
# ends courtesy turn them round to face the other couple of their line: facing lines across.
move(189, 33, (ALL, each({2: [hand_turn(2, True), *cl(-24, 300, -PI / 2, 18), ('GO', 2900, 2500, 8)],
                          4: [hand_turn(2, True), *cl(-24, 300, -PI / 2, 18), ('GO', 2900, 1300, 8)],
                          1: [('P', 12), *cl(-24, 300, PI / 2, 18), ('GO', 1500, 2500, 24)],
                          3: [('P', 12), *cl(-24, 300, PI / 2, 18), ('GO', 2900, 3100, 8)]})))


# ------------------------------------------------------------------ promenades: eighths, wrong way, single file

# PROMENADE in eighths: an odd number of eighths ends with the couples on the diagonals
# (formation 60), an even number on the walls. PROMENADE AROUND (499) walks the first eighth;
# its part call, PROMENADE 1/8, then runs seven more times.
PROM_EIGHTHS = {8: 1, 7: 2, 9: 3, 172: 4, 500: 5, 501: 6, 502: 7, 503: 8, 465: 8}


def prom_eighths(eighths, start=11, k=1):
    """Promenade counter-clockwise by eighths: whole quarters from the walls, the odd eighth at
    the end; from the diagonals the first eighth steps exactly onto the walls."""
    acts = []
    if start == 60:
        acts += [('C', -4, 8), ('GO',) + at(11, k, 1)]
        eighths -= 1
    acts += promenade_ccw(eighths // 2)
    flip = (eighths // 2 + (1 if start == 60 else 0)) % 4
    if eighths % 2:
        acts += [('C', -4, 8), ('GO',) + at(60, k, flip)]
    return acts


for call, eighths in PROM_EIGHTHS.items():
    for start in (11, 60):
        if start == 11 and (call in PROMENADE or call == 465):
            continue                      # the quarters from the promenade are written above
        move(call, start, (ALL, each({k: prom_eighths(eighths, start, k) for k in range(1, 5)})))
move(499, 11, (ALL, each({k: prom_eighths(1, 11, k) for k in range(1, 5)})))
move(499, 2, (ALL, each({k: go(11, k) + prom_eighths(1, 11, k) for k in range(1, 5)})))

# WHEEL AROUND: each couple turns round as a unit, the boy backing up: a promenade becomes a
# wrong way promenade and back.
move(45, 11, (NORMAL, [(LEFT, courtesy(True)), (RIGHT, courtesy(False))]))
move(45, 58, (NORMAL, [(LEFT, courtesy(True)), (RIGHT, courtesy(False))]))

# WRONG WAY PROMENADE: couples step into the wrong way promenade and go once round clockwise.
def promenade_cw(quarters, steps_per=8):
    return [('C', 8, steps_per)] * quarters


move(102, 2, (NORMAL, each({k: [('GO',) + at(58, k)] + promenade_cw(4) for k in range(1, 5)})))
move(102, 58, (NORMAL, [('1234', promenade_cw(4))]))
# HOME from the wrong way promenade: couples walk on clockwise as far as their home and step
# into it (902 a quarter, 903 half, 904 three quarters; 901 at home already).
for call, quarters in ((901, 0), (902, 1), (903, 2), (904, 3)):
    move(call, 58, (NORMAL, each({k: promenade_cw(quarters) + go(2, k, (4 - quarters) % 4) for k in range(1, 5)})))

# SINGLE FILE PROMENADE: everybody steps into one ring, turns to walk counter-clockwise and
# goes once round; from the single file, face in and step back to the ring.
move(101, 2, (ALL, each({k: [('GO',) + at(59, k)] + [('C', -8, 12)] * 4 for k in range(1, 5)})))
move(101, 47, (ALL, [('1234', [('T', -8)] + [('C', -8, 12)] * 4)]))
move(101, 59, (ALL, [('1234', [('C', -8, 12)] * 4)]))
move(190, 59, (ALL, each({k: go(2, k) for k in range(1, 5)})))

# ------------------------------------------------------------------ thars

# ALLEMANDE LEFT, ALLEMANDE THAR: left with the corner, right past the partner, left to the
# next girl (the right-hand lady) and the boys back up in a right-hand star.
THAR_PLACE = {1: 3, 2: 2, 3: 5, 4: 4}
for start, al in ((2, AL_2), (47, AL_47)):
    parts = {}
    for k in range(1, 5):
        parts[k] = al[k] + round_ring(k % 2 == 1, k % 2 == 1, 1) + go(44, THAR_PLACE[k])
    move(14, start, (NORMAL, each(parts)))

# SHOOT THE STAR: the thar releases the star and turns half by the hands held: the outsides
# come into the centre of the star.
move(186, 44, (ALL, [('13', [('H', 2, 300, 0.0, 12)]), ('24', [('H', 2, 300, 0.0, 12)])]))
move(186, 45, (ALL, [('13', [('H', 2, 300, PI, 12)]), ('24', [('H', 2, 300, PI, 12)])]))

# PROMENADE from the star promenade: the star opens into the promenade and goes once round.
move(465, 46, (ALL, each({k: go(11, k) + promenade_ccw(4) for k in range(1, 5)})))

# ------------------------------------------------------------------ circulates in boxes

for call in (134, 135):
    move(call, 35, (ALL, [('13', [fwd(600, 16)]), ('24', run(True))]))
    move(call, 36, (ALL, [('13', [fwd(600, 16)]), ('24', run(False))]))
    move(call, 31, (ALL, [('12', [fwd(1400, 12)]), ('34', [('R', -16, 300, 0, 0)])]))
    move(call, 32, (ALL, [('23', [fwd(1400, 12)]), ('14', [('R', 16, 300, 0, 0)])]))


# ------------------------------------------------------------------ stars

# RIGHT / LEFT HAND STAR 1/2 and FULL from facing couples: the four of each box star round the
# box's centre (a half star leaves everybody on the opposite place of the box).
STAR_STEPS = {16: 14, 32: 28}
# STAR_IN: how far the dancers of a box of facing couples (gap apart) step in to join hands in
# the middle: the four then stand on a 600 square and star round its centre.
STAR_IN = {5: 100, 25: 400}


def star(amount, start, left, steps):
    """A star of the box: step in, star round the middle amount 32nds (positive: right hands,
    clockwise), back out onto the box's places."""
    d = STAR_IN[start]
    return [fwd(d, 4)] + cl(amount, 424, PI / 4 if left else -PI / 4, steps) + [back(d, 4)]


for (call_r, call_l), amount in (((61, 66), 16), ((63, 68), 32)):
    for start in (5, 25):
        n = STAR_STEPS[amount]
        move(call_r, start, (ALL, [('13', star(amount, start, True, n)), ('24', star(amount, start, False, n))]))
        move(call_l, start, (ALL, [('13', star(-amount, start, True, n)), ('24', star(-amount, start, False, n))]))
    move(call_r, 48, (ALL, [('1', cl(amount, 762, 0.4049, STAR_STEPS[amount])),
                            ('2', cl(amount, 762, -0.4049, STAR_STEPS[amount]))]))
    move(call_l, 48, (ALL, [('1', cl(-amount, 762, 0.4049, STAR_STEPS[amount])),
                            ('2', cl(-amount, 762, -0.4049, STAR_STEPS[amount]))]))

# ------------------------------------------------------------------ figures of the squared set

# CIRCLE TO A LINE from facing couples: each box circles left half way; the original outside
# couple (now on the inside, facing out) lets go of the other girl, the boy leads the line out to
# the right round the outside of his partner, who follows him and turns in beside him, while the
# original inside couple (the couple that led in, now outside facing in) slides left onto the left
# half of the line: facing lines B G B G, each couple as it was, the couple that led in on the left
# half, the other on the right half.
# Written for the south box (outside couple 1, 2; inside couple 3 and position 4's opposite);
# position 4 stands in the other box and takes the opposite places.
def _opp(x, y, f):
    return ('GO', 4400 - x, 4400 - y, (f + 16) % 32)


move(113, 5, (ALL, each({1: cl(16, 500, 0.6435, 16) + [('GO', 2500, 2900, 0)],
                         2: cl(16, 500, -0.6435, 16) + [('GO', 2800, 2300, 24), ('GO', 3100, 2900, 0)],
                         3: cl(16, 500, 0.6435, 16) + [('GO', 1300, 2900, 0)],
                         4: cl(16, 500, -0.6435, 16) + [_opp(1900, 2900, 0)]})))

# LADIES IN, MEN SASHAY: the girls step in and back, the boys slide left behind them past the
# corner girl, who becomes the new partner.
for start in (2, 47):
    move(110, start, (NORMAL, [('24', [fwd(300, 6), ('P', 12), back(300, 6)]), ('13', [('C', 8, 24)])]))

# GRAND SQUARE: every dancer walks a square of three steps a side and back again; the heads
# start into the middle, the sides face their partner and back away.
def grand_square(first_fwd, turn):
    """One dancer's square: turn is the first quarter turn (toward the partner)."""
    if first_fwd:
        half = [fwd(900, 12), ('T', turn), back(900, 12), ('T', -turn), back(900, 12), ('T', turn),
                fwd(900, 12), ('T', -turn)]
    else:
        half = [('T', turn), back(900, 12), ('T', -turn), fwd(900, 12), ('T', turn), fwd(900, 12),
                ('T', -turn), back(900, 12)]
    undo = []
    for a in reversed(half):
        if a[0] == 'T':
            undo.append(('T', -a[1]))
        else:
            undo.append(('L', a[1], 0.0 if a[2] else PI, a[3]))
    return half + undo


move(117, 2, (ALL, each({1: grand_square(True, -8), 2: grand_square(True, 8),
                         3: grand_square(False, -8), 4: grand_square(False, 8)})))


# ------------------------------------------------------------------ tags

# HALF TAG and TAG THE LINE from lines: everybody faces the centre of the line and they pass
# right shoulders, the dancers facing east on the north lane. Half way, the leaders meet in a
# right-hand wave across the middle and the trailers stand as couples on its ends: a right-hand
# quarter tag across the set. All the way, each half ends at the far end of its line, back to
# back with the other half: a completed double pass thru across the set.
# start: {position: (quarter turn to face in, leader?)}; the left half faces east.
TAG_LINES = {30: {1: (8, True), 2: (8, False), 4: (-8, True), 3: (-8, False)},
             31: {4: (8, True), 1: (-8, False), 2: (8, True), 3: (-8, False)},
             33: {2: (-8, True), 1: (-8, False), 4: (-8, True), 3: (-8, False)}}
HALF_TAG_PLACE = {(True, True): (2200, 2500, 24), (True, False): (2200, 3100, 8),
                  (False, True): (1500, 2500, 24), (False, False): (2900, 2500, 8)}
TAG_PLACE = {(True, True): (3300, 2500, 24), (True, False): (1100, 2500, 8),
             (False, True): (2500, 2500, 24), (False, False): (1900, 2500, 8)}


def tag_the_line(start, dancers):
    """HALF TAG (181) and TAG THE LINE (180) from the line formation start; dancers as in TAG_LINES."""
    half, full = {}, {}
    for k, (turn, leader) in dancers.items():
        # written for the south line; a position in the north line dances its opposite's path
        x, y, f = FORMS[start][1][k - 1]
        north = y < 2200
        if north:
            x, y, f = 4400 - x, 4400 - y, (f + 16) % 32
        east = (f + turn) % 32 == 24
        half[k] = [('T', turn), ('GO',) + HALF_TAG_PLACE[(leader, east)]]
        full[k] = half[k] + [('GO',) + TAG_PLACE[(leader, east)]]
        # HALF TAG: half way the dancers of each line stand in a right-hand box (the leaders of the
        # two halves in a miniwave, the trailers in another): each faces in, walks half the line
        # on its own lane (east on the north lane, west on the south: right shoulders pass), and
        # the two boxes' columns open out into parallel right-hand waves across the set.
        lane = y - 300 if east else y + 300
        walked = x + (600 if east else -600)
        onto_lane = [('T', turn), side(300, False, 4)]
        half[k] = onto_lane + [fwd(600, 8), ('GO', 1500 if walked < 2200 else 2900, lane - 100, (f + turn) % 32)]
        # All the way on the same lanes, then each half closes up back to back on the line.
        full[k] = onto_lane + [fwd(1200, 16), ('GO',) + TAG_PLACE[(leader, east)]]
        if north:
            half[k], full[k] = mirror(half[k]), mirror(full[k])
    move(181, start, (ALL, each(half)))
    move(180, start, (ALL, each(full)))


for start, dancers in TAG_LINES.items():
    tag_the_line(start, dancers)


# ------------------------------------------------------------------ folds

# (ENDS) FOLD / CROSS FOLD: the ends walk forward and fold round on a half arc to stand in front
# of the centre beside them (fold) or the far centre (cross fold), facing the other way; the
# centres close up to the boxes.
FOLD_END = lambda right, radius: [('R', -16 if right else 16, radius, 400, 0)]
# from lines facing out: an eight chain thru
# (CENTRES FOLD: the centres fold round the ends beside them and the ends step in behind the
# centres' places: an eight chain thru as well)
move(164, 30, (ENDS, each({2: FOLD_END(False, 300), 3: FOLD_END(True, 300), 1: [back(400, 6)], 4: [back(400, 6)]})),
     (CENTRES, each({1: FOLD_END(True, 300) + [('GO', 1900, 3300, 0)], 4: FOLD_END(False, 300) + [('GO', 2500, 3300, 0)],
                     2: [('GO', 1900, 2500, 16)], 3: [('GO', 2500, 2500, 16)]})))
# (the two ends cross in front of the line: one walks 200 less far out, then backs up into place)
move(166, 30, (ENDS, each({2: FOLD_END(False, 600), 3: [('R', -16, 600, 200, 0), back(200, 4)],
                           1: [back(400, 6)], 4: [back(400, 6)]})))
# from right-hand waves: the ends fold behind the centres (left-hand columns) or cross in front
# of the far centres (an eight chain thru)
# The centres fold behind the ends whose right hands they hold, and the four close up: right-hand
# columns (after swing thru, "boys fold").
move(164, 31, (ENDS, each({1: FOLD_END(True, 300), 3: FOLD_END(True, 300) + [('GO', 2500, 3100, 0)],
                           2: [('GO', 2500, 2500, 0)], 4: [('GO', 2500, 1300, 0)]})),
     (CENTRES, each({2: FOLD_END(True, 300) + [('GO', 2500, 2500, 16)], 4: FOLD_END(True, 300) + [('GO', 2500, 1300, 16)],
                     3: [('GO', 2500, 3100, 16)], 1: [('GO', 1900, 2500, 0)]})))
move(166, 31, (ENDS, each({1: FOLD_END(True, 600), 3: FOLD_END(True, 600),
                           2: [back(400, 6)], 4: [back(400, 6)]})))


# ------------------------------------------------------------------ u-turn back, slip the clutch

# U-TURN BACK: everybody turns round in place toward the partner side (left dancers to the
# right, right dancers to the left), wherever the turned shape is a shipped formation.
for start in sorted(FORMS):
    if start in (2, 47, 11, 48):
        continue          # the squared set, the ring and the promenade turn into nothing shipped
    try:
        move(188, start, (ALL, [(LEFT, [('T', -16)]), (RIGHT, [('T', 16)])]))
    except (ValueError, KeyError):
        pass

# SLIP THE CLUTCH: the star stops and lets go of the outsides, and everybody goes on forward to
# the next dancer: the thar again, with the next one. Only how the thar comes to lie differs, and
# there the checker is followed: from the allemande thar the star holds its place and the outsides
# walk forward a quarter round the ring to the next centre (the thar ends a quarter
# counter-clockwise); from the wrong way thar the star walks forward a quarter round to the next
# outside dancer, who waits (counter-clockwise again).
move(185, 44, (ALL, [('13', [('P', 12)]), ('24', [('C', -8, 12)])]))
move(185, 45, (ALL, [('13', [('C', -8, 12)]), ('24', [('P', 12)])]))


# ------------------------------------------------------------------ do paso

# DO PASO from the ring and from the squared set: partner left three quarters (to face the
# corner), corner right half, partner left a quarter, and the courtesy turn home. Each hand turn
# is danced with the shared pivot on the proper side of both dancers; the steps between bring
# them to it. From the squared set the couples step in to the ring's hand-turn places first and
# the courtesy turn brings them back to their home spots.
def do_paso(start):
    return each({
        1: [('GO', 1900, 3600, 16), ('H', 3, 300, 0.0, 18), ('GO', 1200, 3500, 8), ('H', 2, 300, PI, 12),
            ('GO', 2200, 3300, 8), ('H', 1, 300, 0.0, 6), ('GO',) + at(start, 1)],
        2: [('GO', 2500, 3600, 0), ('H', 3, 300, 0.0, 18), ('GO', 2900, 3200, 0), ('H', 2, 300, PI, 12),
            ('GO', 2200, 3900, 24), ('H', 1, 300, 0.0, 6), ('GO',) + at(start, 2)],
        3: [('GO',) + turn_place((1900, 3600, 16), 1), ('H', 3, 300, 0.0, 18),
            ('GO',) + turn_place((1200, 3500, 8), 1), ('H', 2, 300, PI, 12),
            ('GO',) + turn_place((2200, 3300, 8), 1), ('H', 1, 300, 0.0, 6), ('GO',) + at(start, 3)],
        4: [('GO',) + turn_place((2500, 3600, 0), 1), ('H', 3, 300, 0.0, 18),
            ('GO',) + turn_place((2900, 3200, 0), 1), ('H', 2, 300, PI, 12),
            ('GO',) + turn_place((2200, 3900, 24), 1), ('H', 1, 300, 0.0, 6), ('GO',) + at(start, 4)]})


move(122, 47, (NORMAL, do_paso(47)))
move(122, 2, (NORMAL, do_paso(2)))


# ------------------------------------------------------------------ square thru from lines and boxes

def settle_into(start, paths):
    """paths: {position: actions}. Dances them, finds the shipped formation and flip whose places
    lie nearest the dancers' ends (same facings), and adds the last step onto those places."""
    from moves import dance, opposite
    ends = {k: dance(at(start, k), acts)[0] for k, acts in paths.items()}
    from formations_cover import OWN     # the shapes made for designated cells: no call of all eight ends there
    best = None
    for fid in sorted(set(FORMS) - OWN):
        for flip in range(4):
            places = [at(fid, j, flip) for j in range(1, 9)]
            cost, chosen, used = 0, {}, set()
            for k, e in sorted(ends.items()):
                cands = [(abs(p[0] - e[0]) + abs(p[1] - e[1]), j) for j, p in enumerate(places)
                         if p[2] == e[2] and j not in used and (j + 4) % 8 not in used]
                if not cands:
                    cost = None
                    break
                c, j = min(cands)
                cost += c
                used.add(j)
                chosen[k] = places[j]
            if cost is not None and (best is None or cost < best[0]):
                best = (cost, chosen)
    return {k: acts + [('GO',) + best[1][k]] for k, acts in paths.items()}


def square_thru_box(hands, across, beside):
    """The left and the right dancer of a couple facing across: pull by, turn in, pull by..."""
    def path(turn):
        acts = []
        for h in range(hands):
            acts += pull_by(across if h % 2 == 0 else beside, left_hand=h % 2 == 1)
            if h < hands - 1:
                acts.append(('T', turn))
        return acts
    return path(-8), path(8)


for call, hands in ((21, 1), (22, 2), (23, 3), (24, 4)):
    for start, across, beside, left, right in ((25, 1400, 600, '13', '24'), (5, 800, 600, '13', '24')):
        l, r = square_thru_box(hands, across, beside)
        # in the boxes of an eight chain thru the couple facing down has its left dancer east:
        # every couple's left dancer is an odd position in both formations
        paths = {k: (l if k % 2 else r) for k in range(1, 5)}
        try:
            move(call, start, (ALL, each(settle_into(start, paths))))
        except ValueError as e:
            print('skipped %d from %d: %s' % (call, start, e))


# ALLEMANDE THAR and WRONG WAY THAR from the squared set and the ring, as the end of a grand
# figure: right past the partner and left to the next into the allemande thar (boys
# counter-clockwise); left past the corner and right to the next into the wrong way thar (boys
# clockwise, backing up in a left-hand star).
WW_THAR_PLACE = {1: 7, 2: 4, 3: 1, 4: 6}
for start in (2, 47):
    thar, ww = {}, {}
    for k in range(1, 5):
        boy = k % 2 == 1
        thar[k] = round_ring(boy, boy, 1) + go(44, THAR_PLACE[k])
        ww[k] = round_ring(boy, not boy, 1) + go(45, WW_THAR_PLACE[k])
    move(183, start, (NORMAL, each(thar)))
    move(184, start, (NORMAL, each(ww)))


# BACKTRACK from the promenade: the designated dancers (girls on the outside, boys on the
# inside) turn back in place to walk the other way; backtracking again turns them back. Once
# one ring walks the other way the two rings are the formation's centres and ends: the actives
# panel names the girls (boys) there by that group, and the move's block carries the group.
move(147, 11, ('2060', [(RIGHT, [('T', 16)])]), ('2050', [(LEFT, [('T', -16)])]))
move(147, 61, (ENDS, [(RIGHT, [('T', -16)])]))
move(147, 62, (CENTRES, [(LEFT, [('T', 16)])]))


# RIGHT / LEFT HAND STAR 3/4 from facing couples: each box turns three quarters and the couples
# come out facing across the turned box; the dancers then settle onto the places.
for call, sign in ((62, 1), (67, -1)):
    for start, rc, a in ((5, 500, 0.6435), (25, 762, 0.4049)):
        paths = {k: [fwd(STAR_IN[start], 4)] + cl(24 * sign, 424, PI / 4 if k % 2 else -PI / 4, 21)
                 for k in range(1, 5)}
        move(call, start, (ALL, each(settle_into(start, paths))))


# FIRST COUPLE GO LEFT, NEXT GO RIGHT (138) and FIRST COUPLE GO RIGHT, NEXT GO LEFT (139) from a
# completed double pass thru: the lead couple wheels half round as a couple the named way and
# steps up to the line, the trailing couple steps up and wheels half round the other way: lines
# of four facing in. Positions 1, 2 are the lead couple (1 its left dancer), 3, 4 the trailers.
def first_couple(lead_left):
    if lead_left:   # leaders wheel left about their left dancer, trailers right about their right
        paths = {1: [('T', 16), fwd(400, 6)], 2: [('R', 16, 600, 0, 0), fwd(400, 6)],
                 3: [('R', -16, 600, 0, 0), back(400, 6)], 4: [('T', -16), back(400, 6)]}
        ends = {1: 3, 2: 4, 3: 1, 4: 2}
    else:
        paths = {1: [('R', -16, 600, 0, 0), fwd(400, 6)], 2: [('T', -16), fwd(400, 6)],
                 3: [('T', 16), back(400, 6)], 4: [('R', 16, 600, 0, 0), back(400, 6)]}
        ends = {1: 1, 2: 2, 3: 3, 4: 4}
    return each({k: acts + go(25, ends[k]) for k, acts in paths.items()})


move(138, 39, (ALL, first_couple(True)))
move(139, 39, (ALL, first_couple(False)))


# HOME from the eight chain thru and from facing lines: everybody opens out into the ring (each
# dancer to the ring place of its own position), the ring circles clockwise the quarters still to
# go (HOME 901 none, 902 one, 903 two, 904 three), and the couples square up on their home spots.
# ring: the ring place of each position 1..4 (its own by default; in an arrangement whose boys
# stand on the even positions, position k + 1 goes where k would), ways: places walked through on
# the way into the ring.
def into_ring(start, ring=None, ways=None):
    """Everybody out into the ring place of its position, in step (those who arrive first wait):
    {position: actions}."""
    from moves import dance
    ring = ring or {k: k for k in range(1, 5)}
    ways = ways or {}
    walks = {k: [('GO',) + w for w in ways.get(k, [])] + go(47, ring[k]) for k in range(1, 5)}
    frames = {k: dance(at(start, k), acts)[2] for k, acts in walks.items()}
    return {k: acts + [('P', max(frames.values()) - frames[k])] * (frames[k] < max(frames.values()))
            for k, acts in walks.items()}


def home_from(start, quarters, ring=None, ways=None):
    ring = ring or {k: k for k in range(1, 5)}
    flip = (4 - quarters) % 4
    return each({k: acts + ([('C', 8 * quarters, 16 * quarters)] if quarters else []) + go(2, ring[k], flip)
                 for k, acts in into_ring(start, ring, ways).items()})


for start in (5, 25):
    for call, quarters in ((901, 0), (902, 1), (903, 2), (904, 3)):
        move(call, start, (ALL, home_from(start, quarters)))
