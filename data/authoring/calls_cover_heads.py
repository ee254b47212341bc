"""HEADS and SIDES from the squared set: the calls a caller gives the head (side) couples while the
others wait at home. See moves.py for the action vocabulary.

Each move is written for the heads (positions 1 and 2, their opposites 5 and 6 dance the same) and
turned a quarter for the sides, so that both blocks stay alike. Where the call leaves the active
couples in the middle of the set, they end where the floor keeps them after a heads pass thru (back
to back in the middle, formation 57), in a wave between the couples at home (76), in a quarter tag
(40, 87) with the others stepped in, or facing the couples at home who step in 400 (the double pass
thru 38 or the eight chain thru 5). Every dancer ends where the outside checker puts him.
"""
from calls import HEADS, SIDES, at, back, courtesy, dosado, fwd, gnat, mirror, pull_by, side, trade
from calls_ms import extend_move
from calls_tidal import LEFT_HALF, RIGHT_HALF, heads_star_thru, heads_step_to_a_wave
from moves import FORMS, MOVES, PI, SQUARE, move, turn_place

SQUARED_SET = 2
STEP_IN = [('P', 12), fwd(400, 6)]   # the couples at home step in to face the turned actives


def turned_quarter(acts):
    """The same path danced a quarter round the set: the places walked to (GO) turned a quarter."""
    return [('GO',) + turn_place(a[1:], 1) if a[0] == 'GO' else a for a in acts]


def for_sides(parts):
    """The parts of a heads block danced by the sides: every position's path turned a quarter; the
    position it then starts from is the side (or head) couple's, or its opposite (then the path is
    turned half round as well, since the opposite of a position dances its path)."""
    places = FORMS[SQUARED_SET][1]
    out = []
    for pos, acts in parts:
        for c in pos:
            j = places.index(turn_place(at(SQUARED_SET, int(c)), 1)) + 1
            path = turned_quarter(acts)
            if j > 4:
                j, path = j - 4, mirror(path)
            out.append((str(j), path))
    return sorted(out)


def heads_and_sides(call, parts):
    """The HEADS block (parts written for the heads) and the SIDES block (the same turned)."""
    blocks = ((HEADS, parts), (SIDES, for_sides(parts)))
    if call * 1000 + SQUARED_SET in MOVES:
        extend_move(call, SQUARED_SET, *blocks)
    else:
        move(call, SQUARED_SET, *blocks)


def same_as(call, other):
    """The HEADS and SIDES blocks of another call's move from the squared set, where the two calls
    leave every dancer on the same place facing the same way."""
    blocks = [b for b in SQUARE.blocks[other * 1000 + SQUARED_SET] if b[0] in (HEADS, SIDES)]
    move(call, SQUARED_SET, *blocks)


# ------------------------------------------------------------------ into the middle, back to back

# CIRCULATE, COUPLES, SPLIT and BOX CIRCULATE (and the PLUS row's CIRCULATE): each active dancer
# moves up to the place of the opposite dancer faced, as in a box of facing couples: the actives
# pass right shoulders and stand back to back in the middle, as after a pass thru.
for call in (132, 133, 134, 135, 201):
    heads_and_sides(call, [('12', pull_by(1800, meet=1500))])

# PARTNER TRADE, TRADE, CALIFORNIA TWIRL: the active couples step up into the middle and trade
# there, facing out on their own half (the boy walks ahead round the girl's place, she turns under
# on the inside, 300 short of the middle so that the two couples keep their distance).
TRADED = [('1', [fwd(900, 12)] + trade(False) + [back(300, 4)]),
          ('2', [fwd(900, 12)] + trade(True) + [back(300, 4)])]
for call in (175, 176, 129):
    heads_and_sides(call, TRADED)

# WHEEL AROUND: the couple wheels round to the left as in a courtesy turn, in the middle.
heads_and_sides(45, [('1', [fwd(1000, 12)] + courtesy(True) + [back(200, 4)]),
                     ('2', [fwd(1000, 12)] + courtesy(False) + [back(200, 4)])])

# U-TURN BACK: the actives step up into the middle and turn back toward their partner.
heads_and_sides(188, [('1', [fwd(1200, 12), ('T', -16)]), ('2', [fwd(1200, 12), ('T', 16)])])


# TURN THRU / LEFT TURN THRU: each active meets the opposite dancer on its column in the middle,
# turns half by the hand and steps on: back on its own half, facing out, back to back with the
# opposite couple.
def turn_thru_middle(right):
    return [side(100, not right, 2), fwd(1500), ('H', 2, 100, PI if right else 0.0, 12), fwd(300),
            side(100, right, 2)]


heads_and_sides(148, [('12', turn_thru_middle(True))])
heads_and_sides(149, [('12', turn_thru_middle(False))])

# SWAP AROUND: the girls walk ahead into the middle on the far half; the boys run right into the
# places their partners left and back up into the middle behind them: the boys back to back with
# the opposite girls.
heads_and_sides(732, [('1', [('P', 6), ('R', -16, 300, 0, 0), back(1200, 16)]), ('2', [fwd(1800, 24)])])


# ------------------------------------------------------------------ and back out to a home

# DO SA DO round the opposite dancer and back home; BOX THE GNAT with the opposite dancer in the
# middle and back out to his (her) home; ROLL AWAY: the girl rolls across in front of the boy.
heads_and_sides(100, [('12', dosado(3000))])
heads_and_sides(131, [('12', gnat(3000))])
heads_and_sides(109, [('1', [('P', 8), back(100, 4), side(600, True, 6), fwd(100, 4), ('P', 8)]),
                      ('2', [('T', 16), back(200, 4), side(600, True, 6), fwd(200, 4), ('T', 16)])])

# BRACE THRU: the actives pass thru and the normal couples they make courtesy turn: as a right
# and left thru, on the opposite couple's home.
same_as(703, 127)


# TURN AND LEFT THRU: a turn thru with the opposite dancer in the middle (the hands 200 out, so
# that the two keep the least approach) and back out to the home spot facing out, then the couple
# courtesy turns by the left hand: at home, half sashayed.
def left_courtesy(left):
    a = PI / 2 if left else -PI / 2
    return [('CL', 8, 300, a, 8), ('CL', 8, 300, a, 8)]


TURN_THRU_HOME = [side(200, False, 3), fwd(1500), ('H', 2, 200, PI, 14), fwd(1500), side(200, True, 3)]
heads_and_sides(735, [('1', TURN_THRU_HOME + left_courtesy(False)), ('2', TURN_THRU_HOME + left_courtesy(True))])


# ------------------------------------------------------------------ a wave between the couples at home

# SWING THRU: the actives step to a right-hand wave in the middle (as in heads step to a wave) and
# swing thru there.
wave = dict(heads_step_to_a_wave(0))
heads_and_sides(173, [('1', wave['1'] + [RIGHT_HALF, LEFT_HALF]), ('2', wave['2'] + [RIGHT_HALF, ('P', 12)])])

# SINGLE CIRCLE TO A WAVE: each active dancer meets the opposite one on its column, the two circle
# half round and step to a right-hand miniwave: one right-hand wave across the middle.
heads_and_sides(227, [('1', [('GO', 1600, 2500, 0), ('CL', 16, 300, 0.0, 16), ('GO', 1900, 2200, 16)]),
                      ('2', [('GO', 2800, 2500, 0), ('CL', 16, 300, 0.0, 16), ('GO', 3100, 2200, 16)])])

# RECYCLE (facing couples): the boy steps ahead and to the right and turns back into the middle of
# the wave, the girl follows on the outside to the end: a right-hand wave, each couple on its half.
heads_and_sides(812, [('1', [('GO', 2300, 2800, 0), ('GO', 1900, 2200, 16)]),
                      ('2', [('P', 8), ('GO', 1300, 2200, 0)])])


# ------------------------------------------------------------------ quarter tags

# PASS THE OCEAN (the PLUS row): as the Mainstream row's.
same_as(223, 187)

# SPIN THE TOP and FAN THE TOP: the actives step to a right-hand wave in the middle and spin (fan)
# the top; the couples at home step in to face the turned wave: a right-hand quarter tag.
SIDES_IN = [('P', 32), fwd(800, 12)]
heads_and_sides(154, [('1', wave['1'] + [RIGHT_HALF, ('H', 3, 300, 0.0, 18), ('GO', 2200, 1900, 8)]),
                      ('2', wave['2'] + [RIGHT_HALF, ('R', -8, 900, 0, 0), ('GO', 2200, 3100, 8)]),
                      ('3', SIDES_IN), ('4', SIDES_IN)])
heads_and_sides(207, [('1', wave['1'] + [('R', -8, 900, 0, 0)]), ('2', wave['2'] + [('H', 3, 300, 0.0, 18)]),
                      ('3', SIDES_IN), ('4', SIDES_IN)])

# DIXIE STYLE TO A WAVE: the girls walk in and pull by in the middle, the boys follow in and take
# the girl they meet by the left: a left-hand wave up and down the middle, the others stepped in (a
# left-hand quarter tag).
heads_and_sides(523, [('1', [('P', 12), ('GO', 1700, 2800, 0), ('GO', 2200, 2500, 8)]),
                      ('2', [('GO', 2000, 2200, 0), ('GO', 2200, 1300, 8)]),
                      ('3', SIDES_IN), ('4', SIDES_IN)])


# ------------------------------------------------------------------ facing the couples at home

# SLIDE THRU, PASS IN, BOX and SPLIT COUNTER ROTATE: the actives end back to back in the middle
# facing the couples at home, each beside the opposite dancer, as after heads star thru.
for call in (158, 722, 800, 821):
    move(call, SQUARED_SET, (HEADS, heads_star_thru(0)), (SIDES, heads_star_thru(1)))

# QUARTER IN (OUT): the actives step into the middle and face their partner (turn away from him
# or her): the couples at home step in.
heads_and_sides(725, [('1', [fwd(1200, 12), ('T', -8)]), ('2', [fwd(1200, 12), ('T', 8)]),
                      ('3', STEP_IN), ('4', STEP_IN)])
heads_and_sides(726, [('1', [fwd(1200, 12), ('T', 8)]), ('2', [fwd(1200, 12), ('T', -8)]),
                      ('3', STEP_IN), ('4', STEP_IN)])

# TRADE AND ROLL: the partner trade in the middle, then each turns a quarter more the way it
# turned, facing the partner.
heads_and_sides(231, [('1', TRADED[0][1] + [('T', -8)]), ('2', TRADED[1][1] + [('T', 8)]),
                      ('3', STEP_IN), ('4', STEP_IN)])

# PASS OUT: pass thru and face out (away from the partner): facing the couples at home, who step in.
heads_and_sides(723, [('1', pull_by(1800, meet=1500) + [('T', 8)]), ('2', pull_by(1800, meet=1500) + [('T', -8)]),
                      ('3', STEP_IN), ('4', STEP_IN)])

# PARTNER TAG: step into the middle, face the partner and pass thru: facing the couples at home.
heads_and_sides(721, [('1', [fwd(1200, 12), ('T', -8)] + pull_by(600)), ('2', [fwd(1200, 12), ('T', 8)] + pull_by(600)),
                      ('3', STEP_IN), ('4', STEP_IN)])

# LEFT WHEEL THRU (WHEEL THRU, SQUARE CHAIN THRU): the actives end facing the couple on their left
# (right) as after lead left (lead right).
same_as(717, 124)
same_as(736, 123)
same_as(731, 123)


# ------------------------------------------------------------------ a box or a line of their own in the middle

# TOUCH 1/4 (LEFT TOUCH 1/4): each active meets the opposite dancer on its column in the middle,
# the two turn a quarter by the right (left) and step apart along the new facing: a right-hand
# (left-hand) box in the middle between the couples at home (formations 120, 121).
def touch_middle(right, x):
    turn = ('H', 1, 100, PI if right else 0.0, 6)
    return [side(100, not right, 2), fwd(1500, 18), turn, ('GO', x, 1900, 24 if right else 8)]


heads_and_sides(144, [('1', touch_middle(True, 1900)), ('2', touch_middle(True, 2500))])
heads_and_sides(536, [('1', touch_middle(False, 1900)), ('2', touch_middle(False, 2500))])

# ZIG ZAG, ZAG ZAG (ZAG ZIG, ZIG ZIG): the actives step into the middle, each couple on its own
# half, and both turn a quarter left (right): the right-hand (left-hand) box between the couples at
# home, the boy of each couple facing the opposite girl's back.
for call in (828, 830):
    heads_and_sides(call, [('12', [fwd(1200, 12), ('T', 8)])])
for call in (829, 831):
    heads_and_sides(call, [('12', [fwd(1200, 12), ('T', -8)])])

# VEER LEFT (RIGHT): the actives walk into the middle and veer a place to the left (right) beside
# the opposite couple: a right-hand (left-hand) two-faced line across the middle (122, 123).
heads_and_sides(125, [('1', [('GO', 1300, 2200, 0)]), ('2', [('GO', 1900, 2200, 0)])])
heads_and_sides(126, [('1', [('GO', 2500, 2200, 0)]), ('2', [('GO', 3100, 2200, 0)])])

# LEFT SWING THRU: the actives step to a left-hand wave in the middle (each boy on the inside,
# the opposite girl on his left), then the ends and the dancers beside them turn half by the left
# and the new centres half by the right: a left-hand wave between the couples at home (124).
heads_and_sides(521, [('1', [('GO', 1900, 2200, 0), LEFT_HALF, ('P', 12)]),
                      ('2', [('GO', 3100, 2200, 0), LEFT_HALF, RIGHT_HALF])])

# SWING AND MIX: the actives step to a right-hand wave and swing (each end and the dancer beside
# turn half by the right); the centres cross run to the far ends while the ends slide in, and the
# new centres trade: a left-hand wave between the couples at home.
heads_and_sides(836, [('1', wave['1'] + [RIGHT_HALF, ('R', 16, 600, 0, 0), ('P', 12)]),
                      ('2', wave['2'] + [RIGHT_HALF, ('P', 6), side(600, True, 12), RIGHT_HALF])])
