"""Mainstream and PLUS calls by everybody from further starts the coverage matrix
(tests/data/coverage_test.cpp) found the outside checker dancing and the floor not. See moves.py
for the action vocabulary. Run after calls_cover_ms2.py (moves.py imports it right after it).
"""
from calls import ALL, at, each, flat_trade, fwd, pull_by, side, trade, tag_the_line
import math

import moves
from moves import PI, dance, move

HINGE, CAST_OFF, TRADE_THE_WAVE, ALL_EIGHT_CIRCULATE = 177, 156, 220, 201


# HALF TAG (181) and TAG THE LINE (180) from left-hand waves: as from right-hand waves, every
# dancer faces the middle of its own line, the two nearer the middle lead.
tag_the_line(32, {1: (8, False), 2: (-8, True), 4: (-8, True), 3: (8, False)})


# HINGE (177) and CAST OFF 3/4 (156) from tidal waves: each mini-wave turns a quarter (three
# quarters) by its hand about its middle, then the columns of two close up along the set into
# columns of four.
def closed_columns(start, quarters):
    right = start == 70
    parts = {}
    for k in (1, 2, 3, 4):
        turn = [('H', quarters, 300, PI if right else 0.0, 6 * quarters)]
        x, y, f = dance(at(start, k), turn)[0]
        parts[k] = turn + [('GO', 1300 if x < 1000 else 1900, y, f)]
    return each(parts)


for start in (70, 71):
    move(HINGE, start, (ALL, closed_columns(start, 1)))
    move(CAST_OFF, start, (ALL, closed_columns(start, 3)))


# ALL EIGHT CIRCULATE (201) from the eight chain thru and facing lines: every dancer walks ahead
# past the one facing it to the next place (as in PASS THRU); from the trade by the centres do so
# and the ends, facing out, circulate round to each other's place (as in TRADE BY).
move(ALL_EIGHT_CIRCULATE, 5, (ALL, [('1234', pull_by(800))]))
move(ALL_EIGHT_CIRCULATE, 25, (ALL, [('1234', pull_by(1400))]))
move(ALL_EIGHT_CIRCULATE, 37, (ALL, [('1', trade(False)), ('2', trade(True)), ('34', pull_by(600))]))


def lanes(start, legs, steps):
    """{position: (points, facing at the end)}: each dancer slides (keeping its facing) through its
    points, every leg in the same frames for everybody, and turns to the end facing."""
    from calls_plus2 import path
    out = {}
    for k, (points, face) in legs.items():
        f = at(start, k)[2]
        acts = path(at(start, k), [(p, n) for p, n in zip(points, steps)])
        turn = ((face - f + 16) % 32) - 16
        out[k] = acts + ([('T', turn)] if turn else [])
    return each(out)


# ALL EIGHT CIRCULATE (201) and ACEY DEUCEY (200) from lines facing out (the same places for both):
# the ends of each line circulate round to each other's place and the centres trade, out in front
# of their line on lanes of their own (the centres nearest the line, the ends further out, the
# western one of each pair nearer), into facing lines.
LFO_CIRCULATE = {2: ([(1300, 3600), (3100, 3600), (3100, 2900)], 0),
                 3: ([(3100, 4100), (1300, 4100), (1300, 2900)], 0),
                 1: ([(1900, 3100), (2500, 3100), (2500, 2900)], 0),
                 4: ([(2500, 3350), (1900, 3350), (1900, 2900)], 0)}
for call in (ALL_EIGHT_CIRCULATE, 200):
    move(call, 30, (ALL, lanes(30, LFO_CIRCULATE, (10, 24, 10))))


# TURN THRU (148) and LEFT TURN THRU (149) from tidal waves: each mini-wave turns half by its hand
# and its two step ahead out of the line, closing in along it: lines facing out across the tidal
# wave's line, each line of four from one half of it.
def turned_thru_tidal(start):
    right = start == 70
    parts = {}
    for k in (1, 2, 3, 4):
        turn = [('H', 2, 300, PI if right else 0.0, 12)]
        x, y, f = dance(at(start, k), turn)[0]
        parts[k] = turn + [('GO', 1300 if x < 1000 else 1900, 1500 if f == 0 else 2900, f)]
    return each(parts)


move(148, 70, (ALL, turned_thru_tidal(70)))
move(149, 71, (ALL, turned_thru_tidal(71)))


# CENTERS IN (155) from the eight chain thru: the outsides of each box spread out to the ends of
# a line while the centres step ahead in between them, facing out: inverted lines, centres facing
# out.
move(155, 5, (ALL, each({1: [('GO', 1300, 2900, 0)], 2: [('GO', 3100, 2900, 0)],
                         3: [fwd(400, 8)], 4: [fwd(400, 8)]})))


# ACEY DEUCEY (200) from right-hand diamonds: the points circulate round the outside of the
# diamonds (the bottom point of each diamond round its end to the top, the top point across to the
# other diamond's top) while the centres trade: right-hand diamonds again.
move(200, 42, (ALL, each({1: [('R', -16, 800, 0, 0)], 3: [fwd(1200, 25)],
                          2: [('H', 2, 300, PI, 12)], 4: [('H', 2, 300, PI, 12)]})))


# FAN THE TOP (207) from right-hand diamonds: the centres cast off three quarters and step out to
# the points' places, the points arc a quarter in toward them and walk up to the centres' places.
move(207, 42, (ALL, each({2: [('H', 3, 300, PI, 18), side(500, False, 7)],
                          4: [('H', 3, 300, PI, 18), side(500, False, 7)],
                          1: [('P', 12), ('R', -8, 300, 0, 0), fwd(500, 7)],
                          3: [('P', 12), ('R', -8, 300, 0, 0), fwd(500, 7)]})))


# TRIPLE TRADE (225) from the quarter tags: the outside couples trade, the wave's centres trade
# by the hand they hold, the wave's ends stay.
# (the wave's centres hold left hands in a right-hand quarter tag's wave). The couple facing the
# wave trades flat (calls.py), keeping clear of it.
for start, how in ((40, flat_trade), (41, trade)):
    move(225, start, (ALL, each({1: how(False), 2: how(True),
                                 4: [('H', 2, 300, 0.0, 12)], 3: [('P', 12)]})))


def walked(start, legs, steps):
    """As lanes(), but each dancer first turns to the facing it walks its lanes with:
    {position: (facing on the way, points, facing at the end)}."""
    from calls_plus2 import path
    out = {}
    for k, (way, points, face) in legs.items():
        f = at(start, k)[2]
        first = ((way - f + 16) % 32) - 16
        acts = [('T', first)] if first else []
        acts += path(dance(at(start, k), acts)[0], [(p, n) for p, n in zip(points, steps)])
        last = ((face - way + 16) % 32) - 16
        out[k] = acts + ([('T', last)] if last else [])
    return each(out)


# EXPLODE THE WAVE (206) from tidal waves: each wave of four explodes as from a wave: its dancers
# step apart, face in and pass each other right shoulder to right shoulder: the west wave's two
# walk east, the east wave's two west, those facing north (before) into the north row, the others
# into the south row: a trade by along the tidal wave's line. The west pair walks the outer lanes.
def exploded_tidal(start):
    legs = {}
    for k in (1, 2, 3, 4):
        x, y, f = at(start, k)
        north = f == 0
        east = x < 1000
        lane = (1700 if north else 2700) if east else (2000 if north else 2400)
        end = ((1900 if east else 1100), 1900 if north else 2500)
        legs[k] = (24 if east else 8, [(x, lane), (end[0], lane), end], 24 if east else 8)
    return walked(start, legs, (6, 24, 6))


for start in (70, 71):
    move(206, start, (ALL, exploded_tidal(start)))


# TAG THE LINE FACE LEFT / RIGHT (534, 535) from the left-hand tidal wave: each wave of four tags
# along the tidal wave's line, the dancers facing east passing north of those facing west (right
# shoulders), each wave's halves changing places, then faces left (right): a tidal two-faced line.
def tagged_tidal(face):
    legs = {}
    for k in (1, 2, 3, 4):
        x, y, f = at(71, k)
        east = x < 1000
        lane = 2000 if east else 2400
        end = x + 1200 if east else x - 1200
        way = 24 if east else 8
        legs[k] = (way, [(x, lane), (end, lane), (end, 2200)], (way + face) % 32)
    return walked(71, legs, (4, 16, 4))


move(534, 71, (ALL, tagged_tidal(8)))
move(535, 71, (ALL, tagged_tidal(-8)))


# RECYCLE (179) from tidal waves: each wave of four recycles into a box of two couples facing each
# other across the tidal wave's line: from a right-hand tidal wave the dancers facing north (the
# west end and the centre beside the middle) end north of the line facing south, the others south
# of it facing north; each couple's two pass on lanes of their own so that the far one walks round
# the near one. From a left-hand tidal wave the same, north and south exchanged.
RECYCLE_TIDAL = {1: ([(100, 1200), (1900, 1200), (1900, 1500)], 16),
                 2: ([(700, 1800), (1300, 1800), (1300, 1500)], 16),
                 4: ([(1300, 3200), (1900, 3200), (1900, 2900)], 0),
                 3: ([(1900, 2600), (1300, 2600), (1300, 2900)], 0)}


def recycled_tidal(start):
    if start == 70:
        legs = RECYCLE_TIDAL
    else:
        legs = {k: ([(x, 4400 - y) for x, y in pts], (f + 16) % 32) for k, (pts, f) in RECYCLE_TIDAL.items()}
    return lanes(start, legs, (10, 20, 6))


for start in (70, 71):
    move(179, start, (ALL, recycled_tidal(start)))


# FAN THE TOP (207) from two-faced lines: the centres of each line cast off three quarters by their
# hands and the mini-wave they make slides out away from the middle of the set; then the ends walk
# up to the places in front of them: a tidal two-faced line along the set. ENDS: the end places.
def fanned_lines(start, centres, ends):
    right = start == 33
    parts = {}
    for k in centres:
        cast = [('H', 3, 300, PI if right else 0.0, 18)]
        x, y, f = dance(at(start, k), cast)[0]
        parts[k] = cast + [('GO', x, y + (500 if y > 2200 else -500), f)]
    for k, place in ends.items():
        parts[k] = [('P', 26), ('GO',) + place]
    return each(parts)


move(207, 33, (ALL, fanned_lines(33, (2, 4), {1: (2200, 2500, 24), 3: (2200, 4300, 8)})))
move(207, 34, (ALL, fanned_lines(34, (1, 3), {2: (2200, 2500, 8), 4: (2200, 100, 8)})))


# EXTEND (522) from left-hand waves: those facing the middle of the set step ahead into a wave
# across its middle, the others slide together as a couple behind it: the left-hand
# three-quarter tag. From the double pass thru the leaders step ahead into a right-hand wave across
# the middle, the trailers step up behind them: the right-hand quarter tag.
move(522, 32, (ALL, each({2: [fwd(700, 10)], 3: [fwd(700, 10)], 4: [('P', 10)],
                          1: [('P', 6), ('GO', 1900, 2900, 16)]})))
move(522, 38, (ALL, lanes(38, {1: ([(1900, 2900)], 0), 2: ([(2500, 2900)], 0),
                               3: ([(1300, 2200)], 0), 4: ([(2500, 2200)], 0)}, (9,))))


# SPREAD (232) from the double pass thru: the leaders of each box slide apart to the ends of a
# line and the trailers step up between them: facing lines. From the completed double pass thru
# the leaders (facing out) back apart to the ends and the trailers step up between them: lines
# facing out.
move(232, 38, (ALL, lanes(38, {1: ([(1900, 2900)], 0), 2: ([(2500, 2900)], 0),
                               3: ([(1300, 2900)], 0), 4: ([(3100, 2900)], 0)}, (9,))))
move(232, 39, (ALL, lanes(39, {1: ([(3100, 2900)], 16), 2: ([(1300, 2900)], 16),
                               3: ([(2500, 2900)], 16), 4: ([(1900, 2900)], 16)}, (9,))))


# PASS THE OCEAN (223) from the eight chain thru: those facing each other across each box pass
# right shoulder to right shoulder, on lanes out to the side, and step in together into a
# right-hand tidal wave along the set, each box's four in one half of it.
move(223, 5, (ALL, lanes(5, {1: ([(1600, 3300), (1600, 2500), (2200, 2500)], 24),
                             2: ([(2500, 3300), (2500, 3100), (2200, 3100)], 8),
                             3: ([(2900, 2500), (2900, 4300), (2200, 4300)], 8),
                             4: ([(2200, 1900), (2200, 700), (2200, 700)], 8)}, (4, 20, 6))))


# PEEL OFF (213) from columns: in each box of four the leaders peel away from the box's middle on
# a half circle, the trailers step up and turn back the same way: two-faced lines across the
# columns.
def peeled_columns(start):
    left_hand = start == 36     # the leaders of left-hand columns peel to their right
    tt = -16 if left_hand else 16
    if left_hand:
        leaders = {2: (3100, 2900), 4: (1300, 2900)}
        trailers = {1: (2500, 2900), 3: (1900, 2900)}
    else:
        leaders = {2: (1300, 2900), 4: (3100, 2900)}
        trailers = {1: (1900, 2900), 3: (2500, 2900)}
    parts = {}
    for k, (x, y) in leaders.items():
        arc = [('R', tt, 300, 0, 0)]
        f = dance(at(start, k), arc)[0][2]
        parts[k] = arc + [('GO', x, y, f)]
    for k, (x, y) in trailers.items():
        f = at(start, k)[2]
        parts[k] = [('GO', x, y, f), ('T', tt)]
    return each(parts)


for start in (35, 36):
    move(213, start, (ALL, peeled_columns(start)))


# TRADE AND ROLL (231) from the boxes (eight chain thru, trade by, double pass thru, completed
# double pass thru): each couple trades and rolls a quarter more (the left dancer clockwise), so
# that the two face each other along the set, then steps out to its place in the facing lines
# along the set's length (the places the outside checker leaves them).
ROLLED_BOXES = {5: {1: (2900, 3100, 8), 2: (1500, 3100, 24), 3: (1500, 2500, 24), 4: (1500, 1900, 24)},
                37: {1: (1500, 3100, 24), 2: (2900, 3100, 8), 3: (2900, 2500, 8), 4: (1500, 2500, 24)},
                38: {1: (2900, 3100, 8), 2: (1500, 3100, 24), 3: (2900, 2500, 8), 4: (1500, 2500, 24)},
                39: {1: (1500, 3100, 24), 2: (2900, 3100, 8), 3: (1500, 2500, 24), 4: (2900, 2500, 8)}}


BOW = -300


def rolled_box(start):
    form = [at(start, j) for j in range(1, 9)]
    parts = {}
    for k, target in ROLLED_BOXES[start].items():
        x, y, f = form[k - 1]
        partner = [p for p in form if p[1] == y and p[2] == f and abs(p[0] - x) == 600][0]
        partner_east = f == 0    # facing north the right-hand partner stands east
        is_left = (partner[0] > x) == partner_east
        # a couple with another couple close ahead trades flat (calls.py)
        close = any(p[0] == x and abs(p[1] - y) == 600 and p[2] != f for p in form)
        how = flat_trade if close else trade
        # the step to the place comes before the roll: the roll is the last quarter, turned in place
        roll = -8 if is_left else 8
        traded = (target[2] - roll) % 32
        if is_left or math.hypot(target[0] - x, target[1] - y) < 900:
            parts[k] = how(not is_left) + [('GO',) + target[:2] + (traded,), ('T', roll)]
        else:
            # the right dancer, who turns under, trades into a place a cell beyond his partner's:
            # he turns a quarter toward it and walks a flat arc bowed out (BOW ahead of the way he faced),
            # turning the second quarter of the trade at its top, and rolls at the end (BOW negative:
            # behind, clear of the partner wheeling ahead)
            ahead = moves.walk_dir(f, 0.0)
            bow = (moves.snap((x + target[0]) / 2 + BOW * ahead[0]), moves.snap((y + target[1]) / 2 + BOW * ahead[1]))
            parts[k] = [('T', 8), ('GO',) + bow + ((f + 8) % 32,), ('T', 8), ('GO',) + target[:2] + (traded,),
                        ('T', roll)]
    return each(parts)


for start in ROLLED_BOXES:
    move(231, start, (ALL, rolled_box(start)))


# TRADE THE WAVE (220) from tidal waves: the dancers facing the same way trade across their wave
# of four: those facing north on lanes north of the line, the others south of it, the western one
# of each pair on the outer lane, passing right shoulders; each turns to face the other way at its
# new place.
def traded_tidal(start):
    legs = {}
    for k in (1, 2, 3, 4):
        x, y, f = at(start, k)
        west = x < 1000
        north = f == 0
        lane = (1600 if west else 1900) if north else (2800 if west else 2500)
        end = x + 1200 if west else x - 1200
        legs[k] = (24 if west else 8, [(x, lane), (end, lane), (end, 2200)], (f + 16) % 32)
    return walked(start, legs, (6, 16, 6))


for start in (70, 71):
    move(TRADE_THE_WAVE, start, (ALL, traded_tidal(start)))


# CAST OFF 3/4 (156) from two-faced lines: each couple casts off three quarters round its end of
# the line: the end turns in place, the centre walks round it on a circle (away from the middle of
# the line); then the two step to their places in facing lines across the set.
# {start: (the ends, the centres, the turn (left: positive), {position: place after})}
CAST_COUPLES = {33: ((1, 3), (2, 4), 24, {1: (1500, 2500, 24), 2: (1500, 3100, 24),
                                          3: (2900, 3100, 8), 4: (1500, 1900, 24)}),
                34: ((2, 4), (1, 3), -24, {1: (2900, 3100, 8), 2: (2900, 2500, 8),
                                           3: (1500, 2500, 24), 4: (2900, 1300, 8)})}


def cast_couples(start):
    ends, centres, tt, places = CAST_COUPLES[start]
    parts = {}
    for k in ends:
        parts[k] = [('P', 8), ('T', tt), ('P', 8), ('GO',) + places[k]]
    for k in centres:
        parts[k] = [('R', tt, 600, 0, 0), ('GO',) + places[k]]
    return each(parts)


for start in CAST_COUPLES:
    move(CAST_OFF, start, (ALL, cast_couples(start)))


# HALF TAG (181) from the left-hand tidal wave: each wave of four's halves face each other along
# the line; those facing west step back a lane south of it, the others walk east a lane north of
# it, up beside them: right-hand columns.
move(181, 71, (ALL, walked(71, {1: (24, [(100, 1900), (1300, 1900)], 24),
                                2: (24, [(700, 1900), (1900, 1900)], 24),
                                4: (8, [(1300, 2500), (1300, 2500)], 8),
                                3: (8, [(1900, 2500), (1900, 2500)], 8)}, (6, 16))))


# PEEL OFF (213) from right-hand waves: the checker reads each half of the parallel waves as a box
# of four in tandems (the dancers one behind the other across the two waves). The box's leaders
# peel off to the ends of a tidal two-faced line along the middle of the set, its trailers step
# into its centres; every dancer walks the half arc of his peel (moves.ARC_STEP: the arc of his turn
# from where he stands, then the step onto his place), where before he slid there and turned.
move(213, 31, (ALL, each({1: [('GO', 700, 2200, 16)], 2: [('GO', 3100, 2200, 16)],
                          3: [('GO', 4300, 2200, 0)], 4: [('GO', 2500, 2200, 16)]})))


# PEEL THE TOP (230) from waves, boxes of tandems as above, danced as the call is: the leaders peel
# off away from the middle of their box (a half arc) and walk on round the outside to the ends of a
# line across the box, as the trailers step straight forward and take right hands in its middle; then
# the box fans the top: the trailers turn three quarters by the right about their hands (and step the
# last 100 onto the wave's place), the leaders move up a quarter round the box's middle on an arc:
# each box becomes a left-hand wave across the set (from left-hand waves, its mirror image). The two
# leaders on the inner columns peel tighter (radius 250) and pass each other in the middle of the
# set on lanes 400 apart, the outer ones peel wider (350); their arcs end on the wave's places.
# Before, everybody slid along lanes and turned on the spot.
def peel_the_top_waves():
    """The right-hand waves' authoring positions: 1 and 2 the trailers of the west and the east box,
    3 and 4 the east box's leaders on its outer and on its inner column."""
    fan = ('H', 3, 300, PI, 18)
    return {1: [fwd(700, 7), fan, ('GO', 1500, 2500, 8)],
            2: [fwd(700, 7), fan, ('GO', 2900, 2500, 8)],
            3: [('R', 16, 350, 0, 0), fwd(700, 7), ('R', 8, 900, 0, 0)],
            4: [('R', 16, 250, 0, 0), fwd(700, 7), ('R', 8, 900, 0, 0)]}


def peeled_top(start):
    from calls_gears import left_handed
    right = peel_the_top_waves()
    if start == 31:
        return each(right)
    # the left-hand waves are the right-hand ones mirrored east to west: their positions 1 and 3
    # stand where the right-hand waves' 3 and 1 stand mirrored, 2 and 4 where 2 and 4 do
    left = left_handed(right)
    return each({1: left[3], 2: left[2], 3: left[1], 4: left[4]})


for start in (31, 32):
    move(230, start, (ALL, peeled_top(start)))


# CROSSFIRE (204) from facing lines: the centres of each line trade (flat: the ends cross in front of
# them) and step out back to back with the other line's centres; the ends cross fold in front of them
# into the middle of the set (a step ahead and a half arc round to the far centre's place, the eastern
# end a few beats after the western one, so that the two pass): a completed double pass thru across
# the lines. From lines facing out the centres of each line trade and step on into the centre wave of a
# right-hand quarter tag, the ends cross fold behind them (a half arc, the eastern end after the
# western one) into the outside couple. Before, everybody slid along lanes and turned on the spot.
move(204, 25, (ALL, each({1: [('GO', 2500, 2500, 16)], 2: flat_trade(False) + [fwd(400)],
                          3: flat_trade(True) + [fwd(400)], 4: [('P', 6), ('GO', 1900, 2500, 16)]})))
move(204, 30, (ALL, each({2: [('P', 8), ('GO', 2500, 2900, 0)], 1: flat_trade(True) + [('GO', 2500, 2200, 0)],
                          4: flat_trade(False) + [('GO', 1300, 2200, 0)], 3: [('P', 16), ('GO', 1900, 2900, 0)]})))


# CAST OFF 3/4 (156) from facing lines: as from two-faced lines, each couple of a line casts off
# three quarters round its end of the line, away from the middle of the line (the western couple
# to the left, the eastern to the right): facing lines across the set.
move(CAST_OFF, 25, (ALL, each({1: [('P', 8), ('T', 24), ('P', 8), ('GO', 1500, 2500, 24)],
                               2: [('R', 24, 600, 0, 0), ('GO', 1500, 3100, 24)],
                               4: [('P', 8), ('T', -24), ('P', 8), ('GO', 2900, 2500, 8)],
                               3: [('R', -24, 600, 0, 0), ('GO', 2900, 3100, 8)]})))


# ACEY DEUCEY (200) where the ends' circulate and the centres' trade need no wave: from facing lines
# the ends walk across to the other line's end (as in CIRCULATE) while the centres trade; from the
# trade by and the completed double pass thru every couple trades (the ends' circulate takes each
# to its partner's place there, the couple facing another close ahead trades flat); from the
# right-hand three-quarter tag the outside couple trades and each end of the wave trades with the
# centre beside it by the right.
move(200, 25, (ALL, [('14', pull_by(1400)), ('2', trade(False)), ('3', trade(True))]))
move(200, 37, (ALL, [('1', trade(False)), ('2', trade(True)), ('3', flat_trade(False)), ('4', flat_trade(True))]))
move(200, 39, (ALL, [('13', trade(False)), ('24', trade(True))]))
move(200, 41, (ALL, each({1: trade(False), 2: trade(True),
                          3: [('H', 2, 300, PI, 12)], 4: [('H', 2, 300, PI, 12)]})))


# From facing dancers a caller calls a wave call after the facing couples stepped to a right-hand
# wave (as SWING THRU and SPIN THE TOP from the eight chain thru and facing lines).
def then_call(start, first, mvid):
    """Parts dancing first (parts from start) and then, from where it leaves each dancer, his part of
    the everybody block of move mvid (whose start formation first ends in, unturned): a call after
    a step to a wave danced as the two calls are. The dancers who reach the second call early wait
    for the others."""
    import moves
    second = dict(moves.SQUARE.blocks[mvid][0][1])
    second_at = moves.FORMS[mvid % 1000][1]
    firsts = {int(k): acts for k, acts in first}
    done = {k: dance(at(start, k), acts) for k, acts in firsts.items()}
    longest = max(frames for _, _, frames in done.values())
    out = {}
    for k, (place, _, frames) in done.items():
        j = second_at.index(place) + 1
        acts = second['%d' % ((j - 1) % 4 + 1)]
        out[k] = firsts[k] + ([('P', longest - frames)] if longest > frames else []) + \
            (acts if j <= 4 else [('GO',) + moves.opposite(a[1:]) if a[0] == 'GO' else a for a in acts])
    return each(out)


# FAN THE TOP (207) from facing lines: the lines step to a right-hand tidal wave (STEP TO A WAVE)
# and each wave of four fans the top on its own half of the line (as from the tidal wave): its
# centres cast off three quarters, its ends move up a quarter round the outside, and the two turned
# waves close in to parallel waves across the set.
from calls_tidal import into_tidal_wave                                      # noqa: E402
move(207, 25, (ALL, then_call(25, into_tidal_wave(), 207070)))
# FAN THE TOP (207) from the eight chain thru: each box makes one half of a right-hand tidal wave
# along the middle of the set; those facing each other pass on lanes beside their column and step
# in to their places in the line.
move(207, 5, (ALL, lanes(5, {1: ([(1600, 3300), (1600, 2500), (2200, 2500)], 24),
                             2: ([(2500, 3300), (2500, 3700), (2200, 3700)], 24),
                             3: ([(2800, 2500), (2800, 4300), (2200, 4300)], 8),
                             4: ([(2400, 1900), (2400, 1300), (2200, 1300)], 24)}, (4, 20, 6))))
# GRAND SWING THRU (210) from facing lines: everybody walks straight to its place in a right-hand
# tidal wave along the middle of the set (the facing pairs become its mini-waves).
move(210, 25, (ALL, lanes(25, {1: ([(1300, 2200)], 0), 2: ([(2500, 2200)], 0),
                               3: ([(3700, 2200)], 0), 4: ([(4300, 2200)], 16)}, (14,))))


# SCOOT BACK (182) from the right-hand quarter tag: the checker leaves the outside couple on its
# places facing out and the wave's ends and the centres beside them exchanged: a right-hand
# three-quarter tag. On the floor the outside dancers turn back in place while the wave's ends and
# centres trade by the right.
move(182, 40, (ALL, each({1: [('P', 4), ('T', 16), ('P', 4)], 2: [('P', 4), ('T', -16), ('P', 4)],
                          3: [('H', 2, 300, PI, 12)], 4: [('H', 2, 300, PI, 12)]})))


# RELAY THE DEUCEY (215) and SPIN CHAIN AND EXCHANGE THE GEARS (229) from the eight chain thru:
# the facing couples step to right-hand waves, then the call as from the waves (calls_facing.py).
from calls_facing import after_step_to_a_wave  # noqa: E402

for call in (215, 229):
    after_step_to_a_wave(call, 5)
