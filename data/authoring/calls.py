"""The shipped moves, call by call. See moves.py for the action vocabulary.

Places are (left, top, facing) of the dancer's cell on the 0..4400 floor in the start
formation's own orientation; positions 1..4 are listed, 5..8 mirror them.
"""
import math

from moves import FORMS, PI, move, turn_place

ALL, HEADS, SIDES, CENTRES, ENDS = '1000', '1100', '1200', '1300', '1400'
NORMAL = '2000'


def at(form, k, flip=0):
    """Place of position k of a formation, turned by flip quarters."""
    return turn_place(FORMS[form][1][k - 1], flip)


def go(form, k, flip=0):
    return [('GO',) + at(form, k, flip)]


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


def dosado(gap):
    """Round the facing dancer gap twips ahead and back to place."""
    h = gap / 2
    dist = round(math.hypot(h, 300))
    a = math.atan2(300, h)
    steps = max(6, round(dist / 75))
    return [('L', dist, -a, steps), ('L', 600, PI / 2, 6), ('L', dist, -(PI - a), steps)]


def trade(toward_left):
    """Trade with the dancer beside, both facing the same way: a half arc toward them."""
    return [('R', 16 if toward_left else -16, 300, 0, 0)]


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
move(168, 2, (ALL, [('13', [('H', 4, 849, PI / 4, 24)]), ('24', [('H', 4, 849, 3 * PI / 4, 24)])]))
move(168, 47, (ALL, [('13', [('H', 4, 566, PI / 8, 20)]), ('24', [('H', 4, 566, 7 * PI / 8, 20)])]))


def facing_allemande(gap):
    """Left-hand turn with the facing dancer gap twips ahead: meet left shoulders, once round, back."""
    h = gap / 2
    dist = round(math.hypot(h, 300))
    a = math.atan2(300, h)
    steps = max(6, round(dist / 75))
    return [('L', dist, a, steps), ('H', 4, 300, 0.0, 20), ('L', dist, a - PI, steps)]


move(168, 5, (ALL, [('1234', facing_allemande(800))]))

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

# PROMENADE in its fractions from the promenade (counter-clockwise round the floor).
# The promenade holds its shape on the quarters only; the eighths have no formation to end in.
PROMENADE = {7: 1, 172: 2, 501: 3, 503: 4}
for call, quarters in PROMENADE.items():
    move(call, 11, (ALL, [('1234', promenade_ccw(quarters))]))
move(465, 11, (ALL, [('1234', promenade_ccw(4))]))
