"""Basic calls by everybody from the starts of the coverage matrix (tests/data/coverage_test.cpp)
that had no move yet. See moves.py for the action vocabulary. Run after calls_cover_ms2.py
(moves.py imports it right after it).

Every move here ends where the outside checker puts each dancer; most reuse the paths the same
call (or a call danced alike) has from other starts.
"""
import math

from calls import (ALL, LEFT, NORMAL, PI, RIGHT, SASHAY_LEFT, SASHAY_RIGHT, TRADES, arm_half, back, courtesy,
                   each, fwd, pull_by, side, trade)
from calls_ms import extend_move
from moves import FORMS, move

WHEEL_AROUND, HALF_SASHAY, ROLL_AWAY, COURTESY_TURN, CALIFORNIA_TWIRL = 45, 108, 109, 121, 129
CIRCULATE, COUPLES_CIRCULATE, SPLIT_CIRCULATE, BOX_CIRCULATE = 132, 133, 134, 135
PARTNER_TRADE, TRADE = 175, 176


# ------------------------------------------------------------------ couples turning about their middle

def couple_turn(shifts):
    """Each couple turns half round about its own middle, counter-clockwise, the left dancer
    backing (a courtesy turn, a wheel around). shifts: {position: twips}; a couple standing close
    ahead of or behind another first steps that far forward (negative: back) to make room, and
    comes back the same way after the turn (it faces the other way then)."""
    out = []
    for k in (1, 2, 3, 4):
        left = str(k) in LEFT
        s = shifts.get(k, 0)
        if s == 0:
            out.append((str(k), courtesy(left)))
        else:
            step = fwd(s) if s > 0 else back(-s)
            out.append((str(k), [step] + courtesy(left) + [step]))
    return out


# From lines (facing in, facing out, two-faced) the couples stand a line's width apart: room
# enough. In the boxes (eight chain thru, trade by, double and completed double pass thru) the
# couples stand 600 or 800 from the next, ahead or behind: they step apart first.
COUPLE_ROOM = {25: {}, 30: {}, 33: {}, 34: {},
               5: {1: -200, 2: -200, 3: 100, 4: 100},
               37: {1: 400, 2: 400, 3: -200, 4: -200},
               38: {1: -500, 2: -500, 3: -300, 4: -300},
               39: {1: 500, 2: 500, 3: 300, 4: 300}}

# WHEEL AROUND: each couple wheels round as a unit, the left dancer backing, the right walking.
for start in (5, 25, 30, 33, 34, 37, 38, 39):
    move(WHEEL_AROUND, start, (ALL, couple_turn(COUPLE_ROOM[start])))

# COURTESY TURN: the same turn of each couple, hand in hand.
for start in (30, 37, 39):
    move(COURTESY_TURN, start, (ALL, couple_turn(COUPLE_ROOM[start])))

# CALIFORNIA TWIRL from the completed double pass thru and two-faced lines: the partner trade's
# paths, the girl turning under the boy's arm.
for start in (33, 34, 39):
    move(CALIFORNIA_TWIRL, start, (NORMAL, TRADES[start]))

# HALF SASHAY from two-faced lines: each couple of a line sashays on its own.
for start in (33, 34):
    move(HALF_SASHAY, start, (ALL, [(LEFT, SASHAY_LEFT), (RIGHT, SASHAY_RIGHT)]))

# ROLL AWAY from the trade by and the double pass thrus: the girl rolls across in front of the boy
# who slides behind (calls.py); where the couple faces another 600 away the girl rolls a step
# closer to the line.
ROLL_LEFT = [('P', 8), back(100, 4), side(600, True, 6), fwd(100, 4), ('P', 8)]
for start in (37, 38, 39):
    ahead = 100 if start in (37, 38) else 200
    roll_right = [('T', 16), back(ahead, 4), side(600, True, 6), fwd(ahead, 4), ('T', 16)]
    move(ROLL_AWAY, start, (NORMAL, [(LEFT, ROLL_LEFT), (RIGHT, roll_right)]))


# ------------------------------------------------------------------ trades

# PARTNER TRADE (and TRADE) from waves: each dancer's partner is the one beside it in its
# mini-wave, facing the other way: they trade by the hand they hold.
move(PARTNER_TRADE, 31, (ALL, [('1234', arm_half(True))]))
for start, right in ((70, True), (71, False)):
    move(PARTNER_TRADE, start, (ALL, [('1234', arm_half(right))]))


# ------------------------------------------------------------------ circulates from the eight chain thru

# Every dancer of an eight chain thru faces in its box: each circulates ahead into the place of
# the one it faces, passing it right shoulder to right shoulder (as a pass thru): the trade by.
for call in (CIRCULATE, COUPLES_CIRCULATE, SPLIT_CIRCULATE, BOX_CIRCULATE):
    move(call, 5, (ALL, [('1234', pull_by(800))]))

# From the trade by: the ends facing out trade as in the trade by itself while the centres pass
# thru (circulate); in a split or box circulate each box of the trade by is two couples back to
# back, all leaders: each dancer runs round into the place beside it, as the partner trade.
move(CIRCULATE, 37, (ALL, [('1', trade(False)), ('2', trade(True)), ('34', pull_by(600))]))
for call in (SPLIT_CIRCULATE, BOX_CIRCULATE):
    move(call, 37, (ALL, TRADES[37]))

# From facing lines every dancer of each box faces in: split and box circulate are a pass thru.
for call in (SPLIT_CIRCULATE, BOX_CIRCULATE):
    move(call, 25, (ALL, [('1234', pull_by(1400))]))

# From lines facing out: in a split or box circulate each couple's two dancers run round into
# each other's place (the partner trade's paths). In a circulate each line's ends change places
# and so do its centres, the line wheeling half round its middle counter-clockwise: the west half
# walks forward round the south side, the east half turns back and walks round the north side.
for call in (SPLIT_CIRCULATE, BOX_CIRCULATE):
    move(call, 30, (ALL, TRADES[30]))
move(CIRCULATE, 30, (ALL, each({2: [('R', 16, 900, 0, 4)], 1: [('R', 16, 300, 0, 4)],
                                3: [('T', 16), ('R', 16, 900, 0, 4), ('T', 16)],
                                4: [('T', 16), ('R', 16, 300, 0, 4), ('T', 16)]})))


# ------------------------------------------------------------------ trades across columns and tags

def columns_trade(start, right):
    """The dancers side by side across the two columns stand in mini-waves: the rows first open
    out along the columns (the rows 600 apart would touch while turning), each mini-wave trades by
    its hand, and the rows close up again."""
    out = {3100: 3700, 2500: 2700}
    parts = {}
    for k in (1, 2, 3, 4):
        x, y, f = FORMS[start][1][k - 1]
        parts[k] = [('GO', x, out[y], f)] + arm_half(right) + [('GO', 4400 - x, y, (f + 16) % 32)]
    return each(parts)


def tag_trade(start):
    """From the quarter and three-quarter tag: the couple on each end partner trades (one facing
    the centre wave first backs away from it to make room and comes back after), the centre wave's
    mini-waves trade by the right."""
    couple_in = FORMS[start][1][0][2] == 0
    if couple_in:
        left = [back(300, 4)] + trade(False) + [back(300, 4)]
        right = [back(300, 4)] + trade(True) + [back(300, 4)]
    else:
        left, right = trade(False), trade(True)
    return [('1', left), ('2', right), ('34', arm_half(True))]


# TRADE by everybody from two-faced lines: each dancer trades with the one beside it facing the
# same way, its partner: the partner trade's paths (the centres' and the couples' trades have
# blocks of their own).
for start in (33, 34):
    extend_move(TRADE, start, (ALL, TRADES[start]))

for call in (PARTNER_TRADE, TRADE):
    move(call, 35, (ALL, columns_trade(35, True)))
    move(call, 36, (ALL, columns_trade(36, False)))
    move(call, 40, (ALL, tag_trade(40)))
    move(call, 41, (ALL, tag_trade(41)))


# ------------------------------------------------------------------ zoom from waves, two-faced lines and columns

ZOOM = 140


def zoom(trailers, loops, dist):
    """Each box's trailers walk ahead into the leaders' places while the leaders roll out and back
    into the trailers' places: a half loop out to the side (loops: {position: 1 left, -1 right}),
    a walk back, a half loop back in. The outer leaders loop out of the set's side, the inner ones
    toward the middle of their own box, so that no two loops share a lane."""
    n = round(dist / 75)
    parts = {k: [fwd(dist, n + 8)] for k in trailers}
    for k, way in loops.items():
        parts[k] = [('R', 16 * way, 150, 0, 0), fwd(dist, n), ('R', 16 * way, 150, 0, 0)]
    return each(parts)


move(ZOOM, 31, (ALL, zoom((1, 2), {3: 1, 4: -1}, 1400)))
move(ZOOM, 32, (ALL, zoom((2, 3), {1: -1, 4: 1}, 1400)))
move(ZOOM, 33, (ALL, zoom((1, 2), {3: 1, 4: 1}, 1400)))
move(ZOOM, 34, (ALL, zoom((1, 2), {3: -1, 4: -1}, 1400)))
move(ZOOM, 35, (ALL, zoom((1, 3), {2: 1, 4: 1}, 600)))
move(ZOOM, 36, (ALL, zoom((1, 3), {2: -1, 4: -1}, 600)))


# ------------------------------------------------------------------ bend the line, lead right / left, veer

# BEND THE LINE from facing lines: each half of a line turns toward the other half, the ends
# moving forward and the centres back: facing lines across the set (as from two-faced lines,
# calls_ms.py).
move(114, 25, (ALL, each({1: [('GO', 1500, 2500, 24)], 2: [('GO', 1500, 3100, 24)],
                          3: [('GO', 2900, 3100, 8)], 4: [('GO', 2900, 2500, 8)]})))


def wheel_to(dist_before, radius, turn, dist_after):
    """Walk ahead, wheel a quarter (turn -8 to the right, 8 to the left) on the radius given (0:
    turn in place), walk ahead again."""
    acts = [fwd(dist_before)] if dist_before else []
    acts.append(('R', turn, radius, 0, 0) if radius else ('T', turn))
    return acts + ([fwd(dist_after)] if dist_after else [])


# LEAD RIGHT / LEAD LEFT from facing lines: each couple walks ahead and wheels a quarter to the
# right (left), the outside dancer on the wide arc: a trade by along the lines' length.
move(123, 25, (ALL, each({1: wheel_to(400, 600, -8, 0), 2: wheel_to(400, 0, -8, 0),
                          3: wheel_to(200, 800, -8, 0), 4: wheel_to(200, 200, -8, 0)})))
move(124, 25, (ALL, each({2: wheel_to(200, 800, 8, 0), 1: wheel_to(200, 200, 8, 0),
                          4: wheel_to(400, 600, 8, 0), 3: wheel_to(400, 0, 8, 0)})))
# From the eight chain thru: each couple wheels a quarter to the right (left) and walks on: the
# outside couples to the far side of the box, the centre couples back out of it: lines facing out.
move(123, 5, (ALL, each({1: wheel_to(0, 800, -8, 200), 2: wheel_to(0, 200, -8, 200),
                         3: wheel_to(0, 600, -8, 400), 4: wheel_to(0, 0, -8, 400)})))
move(124, 5, (ALL, each({2: wheel_to(0, 800, 8, 200), 1: wheel_to(0, 200, 8, 200),
                         4: wheel_to(0, 600, 8, 400), 3: wheel_to(0, 0, 8, 400)})))

# VEER LEFT / RIGHT from facing lines: each couple faces a couple of the other line; the couples
# veer left (right) beside the couple they face: the lines close into one tidal two-faced line
# across the middle, the couples that veer toward the line's outside walking out to its ends.
move(125, 25, (ALL, each({1: [('GO', 100, 2200, 0)], 2: [('GO', 700, 2200, 0)],
                          3: [('GO', 2500, 2200, 0)], 4: [('GO', 3100, 2200, 0)]})))
move(126, 25, (ALL, each({1: [('GO', 1300, 2200, 0)], 2: [('GO', 1900, 2200, 0)],
                          3: [('GO', 3700, 2200, 0)], 4: [('GO', 4300, 2200, 0)]})))


# ------------------------------------------------------------------ box the gnat from waves

# Each right-hand mini-wave turns a quarter by the right about the hands held (both dancers about
# the same point), and each dancer turns on into the last quarter as he lets go, the one round
# forward, the other backing out under the arch (a tight arc of radius 100 to 300, whichever leaves
# him nearest his place), and steps onto the facing place: from parallel waves an eight chain thru,
# from the tidal wave facing lines. No turn is made on the spot.
def gnat_from_wave(start, targets):
    from moves import Dancer, act_H, act_R
    parts = {}
    for k, t in targets.items():
        x, y, f = FORMS[start][1][k - 1]
        best = None
        for radius in (100, 200, 300):
            for flags in (4, 6):       # forward, backing; fixed speed: the quarter takes 12 frames
                d = Dancer(x, y, f)
                act_H(d, 1, 300, PI, 6)
                act_R(d, -8, radius, 0, flags)
                rest = math.hypot(t[0] - d.x, t[1] - d.y)
                if best is None or rest < best[0]:
                    best = (rest, radius, flags)
        parts[k] = [('H', 1, 300, PI, 6), ('R', -8, best[1], 0, best[2]), ('GO',) + t]
    return each(parts)


move(131, 31, (ALL, gnat_from_wave(31, {1: (1900, 2500, 16), 2: (2500, 2500, 16), 3: (2500, 3300, 0),
                                        4: (2500, 1100, 16)})))
move(131, 70, (ALL, gnat_from_wave(70, {1: (1300, 1500, 16), 2: (1300, 2900, 0), 3: (1900, 2900, 0),
                                        4: (1900, 1500, 16)})))


# ------------------------------------------------------------------ swing thru and left swing thru

RH, LH = arm_half(True), arm_half(False)
# SWING THRU from right-hand diamonds: the centres' wave swings thru (right hands half, then the
# new centres left hands half); the points stand.
move(173, 42, (ALL, each({2: RH + LH, 4: RH + [('P', 12)]})))
# LEFT SWING THRU from right-hand diamonds and waves: left hands half, then right hands half. The
# tidal wave swings thru as its two waves of four (calls_second.py).
move(521, 42, (ALL, each({4: LH + RH, 2: [('P', 12)] + RH})))
move(521, 31, (ALL, each({2: LH + RH, 4: LH + RH, 1: [('P', 12)] + RH, 3: [('P', 12)] + RH})))
move(521, 70, (ALL, each({2: LH + RH, 4: LH + RH, 1: [('P', 12)] + RH, 3: [('P', 12)] + RH})))


# ------------------------------------------------------------------ chain down the line

# CHAIN DOWN THE LINE from the left-hand tidal wave: each wave of four chains down its line as
# from left-hand waves (calls_second.py): the centres turn half by the right, each new centre
# courtesy turns the end beside it into a couple facing the other half of its wave: an eight
# chain thru along the line.
move(189, 71, (ALL, each({1: [('P', 12), ('GO', 1100, 1900, 24)], 2: [RH[0], ('GO', 1900, 1900, 8)],
                          3: [('P', 12), ('GO', 1900, 2500, 8)], 4: [RH[0], ('GO', 1100, 2500, 24)]})))


# ------------------------------------------------------------------ dixie style to a wave

# DIXIE STYLE TO A WAVE from the double pass thru: the centre couples face each other; their
# right-hand dancers step in and pull by right shoulder to right shoulder, walk on and turn to
# face along the set at the far end of the other box; the left-hand dancers follow out past the
# couple they faced; the trailing couples walk up into the boxes' middles when the others have
# passed, and each turns to touch left hands: two left-hand waves across the set.
move(523, 38, (ALL, each({4: [('GO', 2400, 2200, 0), ('GO', 2400, 1700, 0), ('GO', 2900, 1300, 8)],
                          3: [('P', 4), ('GO', 1500, 2100, 0), ('GO', 1500, 1300, 8)],
                          1: [('P', 20), ('GO', 1900, 2700, 0), ('GO', 1500, 2500, 8)],
                          2: [('P', 18), ('GO', 2500, 2700, 0), ('GO', 2900, 2500, 8)]})))
