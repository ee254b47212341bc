#!/usr/bin/env python3
"""Authoring source of the rectangle's moves (data/rows/HexMoves.tsv).

The same writer as the square's moves (moves.py), on the rectangle floor: positions 1..6 are
described, their opposites 7..12 dance the same macros; the floor is 0..6400 with its centre at
3500 (cell centre). The figures (courtesy turn, trade, arm turn, dosado...) are the square's own,
from calls.py. Run from the worktree root after hexforms.py:

    python3 data/authoring/hexmoves.py          # writes data/rows/HexMoves.tsv
    data/authoring/check.sh --rect              # movecheck --rect on every rectangle move

Act heads are the rectangle's ActiveCode: 1000 everybody, 2000 everybody in the NORMAL
arrangement, 2050 / 2060 the boys / the girls in it. A position text such as '135' names the
positions of a part.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from moves import PI, RECT_AUTHORED_ORDER, Floor, turn_place  # noqa: E402
from calls import (SASHAY_LEFT, SASHAY_RIGHT, arm_half, back, cl, courtesy,  # noqa: E402
                   courtesy_room, dosado, drawn, flat_trade, synced_go, fwd, promenade_ccw, pull_by, side, swing_about, trade)

RECT = Floor('HexForms.tsv', 'HexMoves.tsv', 6, 6400, 3500, ('MvID', 'CallID', 'FormID', 'Move'), RECT_AUTHORED_ORDER)
FORMS, move = RECT.forms, RECT.move

ALL, NORMAL, BOYS, GIRLS = '1000', '2000', '2050', '2060'
EVERYBODY = '123456'
LEFT, RIGHT = '135', '246'   # the left and the right dancer of each couple (boys and girls in NORMAL)


def at(form, k, flip=0):
    """Place of position k of a rectangle formation, turned by flip quarters."""
    return turn_place(FORMS[form][1][k - 1], flip, 6400)


def go(form, k, flip=0):
    return [('GO',) + at(form, k, flip)]


def each(targets):
    return [(str(k), acts) for k, acts in sorted(targets.items())]


def attempt(call, start, *blocks):
    try:
        move(call, start, *blocks)
    except ValueError as e:
        print('skipped %d from %d: %s' % (call, start, e))


def promenade_cw(quarters, steps_per=8):
    return [('C', 8, steps_per)] * quarters


# ------------------------------------------------------------------ the squared rectangle

# FORWARD AND BACK
for start in (202, 205, 225):
    move(51, start, (ALL, [(EVERYBODY, [fwd(300, 8), back(300, 8)])]))

# CIRCLE LEFT / RIGHT in quarters: the whole set turns about the floor centre, so a quarter
# leaves the rectangle standing the other way (the next flip).
CIRCLE_LEFT = {161: 8, 327: 16, 505: 24, 507: 32}
CIRCLE_RIGHT = {162: 8, 329: 16, 509: 24, 511: 32}
for start in (202, 247):
    for call, eighths in CIRCLE_LEFT.items():
        move(call, start, (ALL, [(EVERYBODY, [('C', eighths, 2 * eighths)])]))
    for call, eighths in CIRCLE_RIGHT.items():
        move(call, start, (ALL, [(EVERYBODY, [('C', -eighths, 2 * eighths)])]))

# SQUARE THE SET: everybody steps to the home places.
move(190, 202, (ALL, [(EVERYBODY, [('P', 8)])]))
# (from the promenade the couples walk home in step, so that partners whose paths cross keep
# apart)
for start in (247, 258, 259):
    move(190, start, (ALL, each({k: go(202, k) for k in range(1, 7)})))
move(190, 211, (ALL, each(synced_go({k: at(211, k) for k in range(1, 7)}, {k: at(202, k) for k in range(1, 7)}))))
# HOME with the set at home (sequence 1, no flip): from the squared set nobody moves; from the
# promenade the couples step into their home places.
move(901, 202, (ALL, [(EVERYBODY, [('P', 8)])]))
move(901, 211, (ALL, each(synced_go({k: at(211, k) for k in range(1, 7)}, {k: at(202, k) for k in range(1, 7)}))))

# SWING: partners turn round each other.
move(5, 202, (ALL, [(LEFT, swing_about(PI / 2)), (RIGHT, swing_about(-PI / 2))]))

# PROMENADE: the couples step into the promenade round the rectangle and go once round; the
# fractions from the promenade (a quarter leaves the promenade standing the other way).
def in_step(start, end):
    """Everybody steps to the places of end, and waits for the last one: a ring or a promenade
    then turns all together."""
    from moves import dance
    acts = {k: go(end, k) for k in range(1, 7)}
    frames = {k: dance(at(start, k), a, 3500)[2] for k, a in acts.items()}
    last = max(frames.values())
    return {k: a + ([('P', last - frames[k])] if frames[k] < last else []) for k, a in acts.items()}


INTO_PROMENADE = in_step(202, 211)
move(465, 202, (ALL, each({k: INTO_PROMENADE[k] + promenade_ccw(4) for k in range(1, 7)})))
move(465, 211, (ALL, [(EVERYBODY, promenade_ccw(4))]))
for call, quarters in {7: 1, 172: 2, 501: 3, 503: 4}.items():
    move(call, 211, (ALL, [(EVERYBODY, promenade_ccw(quarters))]))

# WRONG WAY PROMENADE: girls inside, once round clockwise.
INTO_WRONG_WAY = in_step(202, 258)
move(102, 202, (NORMAL, each({k: INTO_WRONG_WAY[k] + promenade_cw(4) for k in range(1, 7)})))
move(102, 258, (NORMAL, [(EVERYBODY, promenade_cw(4))]))

# WHEEL AROUND: each couple turns round as a unit, the boy backing up.
for start in (211, 258):
    move(45, start, (NORMAL, [(LEFT, courtesy(True)), (RIGHT, courtesy(False))]))

# BACKTRACK: the girls (outsides) or the boys (insides) turn back in place, and back again.
move(147, 211, (GIRLS, [(RIGHT, [('T', 16)])]), (BOYS, [(LEFT, [('T', -16)])]))
move(147, 261, (GIRLS, [(RIGHT, [('T', -16)])]))
move(147, 262, (BOYS, [(LEFT, [('T', 16)])]))

# SINGLE FILE PROMENADE: one ring, everybody turned right, once round.
INTO_SINGLE_FILE = synced_go({k: at(202, k) for k in range(1, 7)}, {k: at(259, k) for k in range(1, 7)})
move(101, 202, (ALL, each({k: INTO_SINGLE_FILE[k] + [('C', -8, 12)] * 4 for k in range(1, 7)})))
move(101, 247, (ALL, [(EVERYBODY, [('T', -8)] + [('C', -8, 12)] * 4)]))
move(101, 259, (ALL, [(EVERYBODY, [('C', -8, 12)] * 4)]))

# HALF SASHAY: the right dancer slides across in front, the left one behind.
for start in (202, 205, 225, 230, 237):
    move(108, start, (ALL, [(LEFT, SASHAY_LEFT), (RIGHT, SASHAY_RIGHT)]))

# ------------------------------------------------------------------ facing lines of six

move(100, 225, (ALL, [(EVERYBODY, dosado(1400))]))
move(107, 225, (ALL, [(EVERYBODY, pull_by(1400))]))
move(127, 225, (ALL, [(LEFT, pull_by(1400) + courtesy(True)), (RIGHT, pull_by(1400) + courtesy(False))]))

# LADIES CHAIN: every girl crosses to the boy facing her, who courtesy turns her.
BOY_TURN = [('P', 8), ('T', 8), ('T', 8), ('T', 8), ('T', 8)]
# the two girls of each box cross by the right hands through its middle (box 1 written; box 2's
# second girl is the opposite of position 4, box 3's girls are the opposites of box 1's)
CHAIN_B = [('GO', (1900, 3300, 0)), ('GO', (1700, 2500, 16))]
CHAIN_D = [('GO', (2100, 3100, 16)), ('GO', (2300, 3900, 0))]
move(41, 225, (NORMAL, [('2', drawn(at(225, 2), CHAIN_B)),
                        ('4', drawn(at(225, 4), [('GO', (3100, 3300, 0)), ('GO', (2900, 2500, 16))])),
                        ('6', drawn(at(225, 6), CHAIN_D, True, 6400)), (LEFT, BOY_TURN)]))

# STAR THRU / SLIDE THRU: each boy and the girl facing him end as a couple in the middle, facing
# along the lines: a twelve chain thru. The dancers of the south line end on the north side of
# the middle (boys turning right, girls left).
THRU_ENDS = {1: (800, 2900, 24), 2: (2000, 2900, 8), 3: (2600, 2900, 24),
             4: (3800, 2900, 8), 5: (4400, 2900, 24), 6: (5600, 2900, 8)}
# The dancers from the south line walk up a lane 100 west of their place, those from the north
# line (their opposites) 100 east: each girl passes under her boy's arm on his right.
STAR_THRU = each({k: [('GO', at(225, k)[0] - 100, 3500, 0), ('GO', at(225, k)[0] - 100, 2900, 0), ('GO',) + p]
                  for k, p in THRU_ENDS.items()})
move(128, 225, (NORMAL, STAR_THRU))
move(158, 225, (NORMAL, STAR_THRU))

# COURTESY TURN, PARTNER TRADE, CALIFORNIA TWIRL: the couple turns about its centre.
# In the twelve chain thru the centre box's couples stand back to back 600 apart with the inner
# couples of the end boxes (positions 1, 2, 3, 4 and their opposites): they step away from them
# before they turn.
move(121, 225, (ALL, [(LEFT, courtesy(True)), (RIGHT, courtesy(False))]))
move(121, 205, (ALL, [('13', courtesy_room(True, 100)), ('24', courtesy_room(False, 100)),
                      ('5', courtesy(True)), ('6', courtesy(False))]))
# in the trade by the couples 1, 2 and 5, 6 face each other 600 apart: they trade flat
TRADES = {start: [(LEFT, trade(False)), (RIGHT, trade(True))] for start in (225, 230, 205, 237, 211, 258)}
TRADES[237] = [('15', flat_trade(False)), ('26', flat_trade(True)), ('3', trade(False)), ('4', trade(True))]
for start in (225, 230, 205, 237, 211, 258):
    move(175, start, (ALL, TRADES[start]))
for start in (225, 230, 205, 237):
    move(129, start, (NORMAL, TRADES[start]))

# BEND THE LINE from lines facing out: each half of a line turns as a unit about the point
# between its middle and its centre dancer to face the other half: lines facing across.
move(114, 230, (ALL, each({
    4: [('CL', -8, 400, PI / 2, 10)], 1: [('CL', -8, 200, -PI / 2, 10)], 2: [('CL', -8, 800, -PI / 2, 10)],
    3: [('CL', 8, 400, -PI / 2, 10)], 6: [('CL', 8, 200, PI / 2, 10)], 5: [('CL', 8, 800, PI / 2, 10)]})))

# ------------------------------------------------------------------ boxes of six

move(100, 205, (ALL, [(EVERYBODY, dosado(1200))]))
move(107, 205, (ALL, [(EVERYBODY, pull_by(1200))]))
# after the pull by the dancers of positions 2, 3, 5, 6 face another couple 600 away: they back
# away first
move(127, 205, (ALL, [('35', pull_by(1200) + courtesy_room(True, -100)), ('26', pull_by(1200) + courtesy_room(False, -100)),
                      ('1', pull_by(1200) + courtesy(True)), ('4', pull_by(1200) + courtesy(False))]))

# TRADE BY: the couples facing in pass thru, the ends facing out partner trade.
move(143, 237, (ALL, [('1256', pull_by(600)), ('3', trade(False)), ('4', trade(True))]))

# RIGHT / LEFT HAND STAR 1/2 and FULL: the four of each box star round the box's centre.
for (call_r, call_l), amount, n in (((61, 66), 16, 14), ((63, 68), 32, 28)):
    move(call_r, 205, (ALL, [(LEFT, cl(amount, 671, 0.4636, n)), (RIGHT, cl(amount, 671, -0.4636, n))]))
    move(call_l, 205, (ALL, [(LEFT, cl(-amount, 671, 0.4636, n)), (RIGHT, cl(-amount, 671, -0.4636, n))]))

# ------------------------------------------------------------------ waves and columns of six

# SWING THRU: right hands half, then left hands half.
move(173, 231, (ALL, [('1346', arm_half(True) + arm_half(False)), ('25', arm_half(True) + [('P', 12)])]))
move(173, 232, (ALL, [('2345', arm_half(True) + arm_half(False)), ('16', [('P', 12)] + arm_half(False))]))

# TRADE: everybody trades with the dancer beside by the hand they hold.
move(176, 231, (ALL, [(EVERYBODY, arm_half(True))]))
move(176, 232, (ALL, [(EVERYBODY, arm_half(False))]))

# RUN: the boys (or the girls) run round their partner, who slides into their place.
RUN_R, RUN_L = [('R', -16, 300, 0, 0)], [('R', 16, 300, 0, 0)]
SLIDE_R, SLIDE_L = [side(600, True, 10)], [side(600, False, 10)]
move(174, 231, (BOYS, [(LEFT, RUN_R), (RIGHT, SLIDE_R)]), (GIRLS, [(RIGHT, RUN_R), (LEFT, SLIDE_R)]))
move(174, 232, (BOYS, [(LEFT, RUN_L), (RIGHT, SLIDE_L)]), (GIRLS, [(RIGHT, RUN_L), (LEFT, SLIDE_L)]))

# CIRCULATE, SPLIT and BOX CIRCULATE in waves: the dancers facing in walk into the other wave,
# the ones facing out run into the place beside; each box of four circulates by itself.
for call in (132, 134, 135):
    move(call, 231, (ALL, [('135', [fwd(1400, 12)]), ('246', RUN_R)]))
    move(call, 232, (ALL, [('246', [fwd(1400, 12)]), ('135', RUN_L)]))
# CIRCULATE in columns: everybody steps forward, the leader runs round into the other column.
move(132, 235, (ALL, [('12345', [fwd(600, 8)]), ('6', RUN_R)]))
move(132, 236, (ALL, [('12345', [fwd(600, 8)]), ('6', RUN_L)]))

# ------------------------------------------------------------------ u-turn back

# Everybody turns round in place toward the partner side, wherever the turned shape is a
# formation of the rectangle.
for start in sorted(FORMS):
    try:
        move(188, start, (ALL, [(LEFT, [('T', -16)]), (RIGHT, [('T', 16)])]))
    except (ValueError, KeyError):
        pass


if __name__ == '__main__':
    import hexmoves_ms
    hexmoves_ms.add(move)
    import hexmoves_adv
    hexmoves_adv.add(move, at)
    import getouts
    getouts.add_rect(move, at, RECT)
    RECT.write('# The rectangle\'s moves: MvID = CallID * 1000 + start FormID, written by\n'
               '# data/authoring/hexmoves.py; each is checked by build/tools/movecheck --rect and by test_rect.\n')
