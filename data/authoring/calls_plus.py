"""The Plus calls on the labels: moves from their usual formations. See moves.py for the action
vocabulary and calls_ms.py for the helpers; the same 200-twip spacing holds for every path."""
import math

from calls import ALL, at, each, fwd, mirror, pull_by, settle_into
from calls_ms import lines_circulate, via
from moves import PI, SQUARE, move

SQUARE_BLOCKS = SQUARE.blocks


# TRADE THE WAVE (220) from parallel waves: each dancer trades with the one in the wave who faces
# the same way. One of each trading pair walks a half circle round the pair's centre, the other a
# flat loop inside it (a half cell ahead), so that they pass by the right shoulder.
def wave_trade(right_wave):
    a = 0.3218     # a third of a cell ahead and a sixth aside
    flat_left = [('L', 316, -a, 4), ('T', 8), ('L', 1000, 0.0, 12), ('T', 8), ('L', 316, a, 4)]
    flat_right = [('L', 316, a, 4), ('T', -8), ('L', 1000, 0.0, 12), ('T', -8), ('L', 316, -a, 4)]
    arc_right, arc_left = [('R', -16, 600, 0, 4)], [('R', 16, 600, 0, 4)]
    if right_wave:   # 1 and 2 face in, 3 and 4 out
        return [('1', arc_right), ('2', flat_left), ('4', arc_left), ('3', flat_right)]
    return [('2', arc_right), ('3', flat_left), ('1', arc_left), ('4', flat_right)]


move(220, 31, (ALL, wave_trade(True)))
move(220, 32, (ALL, wave_trade(False)))


# DIAMOND CIRCULATE (205): every dancer moves on to the next place of its diamond, facing along
# the diamond's side (right-hand diamonds clockwise on the floor, left-hand ones the other way).
def walk_then_face(form, nexts, ways=None):
    """Every position walks straight to its next place (through the points of ways[k] first) still
    facing as it stood, then turns."""
    parts = {}
    for k, (x, y, f) in nexts.items():
        f0 = at(form, k)[2]
        parts[k] = [('GO', wx, wy, f0) for wx, wy in (ways or {}).get(k, [])]
        parts[k] += [('GO', x, y, f0), ('T', ((f - f0 + 16) % 32) - 16)]
    return each(parts)


RH_DIAMOND_NEXT = {1: (1300, 2200, 0), 2: (1600, 1400, 24), 3: (1900, 2200, 16), 4: (1600, 3000, 8)}
LH_DIAMOND_NEXT = {1: (1900, 2200, 0), 4: (1600, 1400, 8), 3: (1300, 2200, 16), 2: (1600, 3000, 24)}
move(205, 42, (ALL, walk_then_face(42, RH_DIAMOND_NEXT)))
move(205, 43, (ALL, walk_then_face(43, LH_DIAMOND_NEXT)))

# FLIP THE DIAMOND (208): the centres move on to the points' places, the points flip (run) in
# toward the centre of their diamond: a wave along each diamond's long axis, the waves spread to
# the places of parallel waves across the set (right-hand diamonds right-hand waves).
move(208, 42, (ALL, each({2: via((1600, 1400, 24), (1500, 1300, 24)), 4: via((1600, 3000, 8), (1500, 3100, 8)),
                          1: [('R', -16, 250, 0, 0), ('GO', 1500, 2500, 24)],
                          3: [('R', -16, 250, 0, 0), ('GO', 1500, 1900, 8)]})))
move(208, 43, (ALL, each({4: via((1600, 1400, 8), (1500, 1300, 8)), 2: via((1600, 3000, 24), (1500, 3100, 24)),
                          1: [('R', 16, 250, 0, 0), ('GO', 1500, 2500, 8)],
                          3: [('R', 16, 250, 0, 0), ('GO', 1500, 1900, 24)]})))

# FAN THE TOP (207) from parallel waves: the centres cast off three quarters, the ends move up a
# quarter round the outside: each wave turns a quarter about its own centre, and the two turned
# waves, which would overlap on the set's axis, slide apart along it into a tidal wave (the wave
# whose centre pair was south of the middle ends south of it). Right-hand waves make a right-hand
# tidal wave, left-hand waves a left-hand one; each dancer walks straight to its place and faces
# its new way there.
move(207, 31, (ALL, walk_then_face(31, {1: (2200, 2500, 24), 4: (2200, 1300, 24), 2: (2200, 3700, 24),
                                         3: (2200, 4300, 8)})))
move(207, 32, (ALL, walk_then_face(32, {1: (2200, 4300, 24), 2: (2200, 3700, 8), 3: (2200, 2500, 8),
                                         4: (2200, 3100, 24)})))

# PASS THE OCEAN FROM LINES (223): the lines pass thru (right shoulders), each dancer faces the
# partner and the couples step into right-hand waves across the set.
move(223, 25, (ALL, each({1: pull_by(1400) + via((1500, 1300, 24)),
                          2: pull_by(1400) + via((1500, 1900, 8)),
                          3: pull_by(1400) + via((2900, 1300, 24)),
                          4: pull_by(1400) + via((2900, 1900, 8))})))
# PASS THE OCEAN (187) from facing lines under its own name: the same move.
move(187, 25, *SQUARE_BLOCKS[223025])

# PEEL OFF (213) from a completed double pass thru: the leaders peel away from the centre of their
# box on a half arc, the trailers step up and turn away in place: the four make a line facing the
# way they came: facing lines.
move(213, 39, (ALL, each({1: [('R', 16, 300, 0, 0), ('GO', 3100, 2900, 0)],
                          2: [('R', -16, 300, 0, 0), ('GO', 1300, 2900, 0)],
                          3: [('L', 400, 0.0, 6), ('T', 16)],
                          4: [('L', 400, 0.0, 6), ('T', -16)]})))

# ACEY DEUCEY (200) from waves and two-faced lines: the ends circulate while the centres trade.
for start, ends_args, ctrs, right_ctrs in ((31, ('1', '3', True), '24', False), (32, ('3', '1', False), '24', True),
                                           (33, ('1', '3', True), '24', True), (34, ('2', '4', False), '13', False)):
    ends, _ = lines_circulate(*ends_args, '', '', True)
    move(200, start, (ALL, ends + [(ctrs, [('H', 2, 300, PI if right_ctrs else 0.0, 12)])]))


# CUT THE DIAMOND (222): the centres move on to the points' places of their diamond (round the
# outside of the points' lane), the points slide together into the middle and trade by the hand
# of the diamond: a two-faced line along each diamond, spread to the places of parallel two-faced
# lines across the set (right-hand diamonds right-hand lines).
def cut_the_diamond(right):
    hand = PI if right else 0.0
    f_top, f_bottom = (24, 8) if right else (8, 24)      # the centres' facings at the points
    north, south = (2, 4) if right else (4, 2)           # the centre walking north / south
    x_north, x_south = at(42 if right else 43, north)[0], at(42 if right else 43, south)[0]
    f_n, f_s = at(42 if right else 43, north)[2], at(42 if right else 43, south)[2]
    return each({
        north: [('GO', x_north, 1400, f_n), ('GO', 1500, 1300, f_top)],
        south: [('GO', x_south, 3000, f_s), ('GO', 1500, 3100, f_bottom)],
        3: [('GO', 1600, 1900, at(42 if right else 43, 3)[2]), ('H', 2, 300, hand, 12),
            ('GO', 1500, 2500, at(42 if right else 43, 1)[2])],
        1: [('GO', 1600, 2500, at(42 if right else 43, 1)[2]), ('H', 2, 300, hand, 12),
            ('GO', 1500, 1900, at(42 if right else 43, 3)[2])]})


move(222, 42, (ALL, cut_the_diamond(True)))
move(222, 43, (ALL, cut_the_diamond(False)))


# ALL EIGHT CIRCULATE (201): everybody circulates, in waves and lines on the line's paths (ends
# stay ends, centres stay centres), in columns on the column's path: the CIRCULATE block of
# everybody from the same start, taken as it is written.
def same_as(call, start, model, head=ALL):
    import moves
    code = moves.MOVES[model * 1000 + start][2]
    blocks = [('X' + b) for b in code[3:].split('X') if b and b[:4] == head]
    assert blocks, (model, start, head)
    moves.MOVES[call * 1000 + start] = (call, start, '%03d' % start + blocks[0])


for start in (31, 32, 33, 34, 35, 36):
    same_as(201, start, 132)


# EXPLODE THE WAVE (206) from parallel waves: everyone steps forward and turns a quarter in to face
# the dancer now beside them across the wave's box, and they pull by with the right hand: each wave
# becomes two couples back to back (the two boxes make lines facing out across the set). The
# dancers facing the same way step forward by different amounts, so that the two meeting in a row
# walk in lanes 300 twips apart, right shoulder to right shoulder.
def explode_wave(right):
    # (position, lane it walks in, the place it ends on), written for the south wave: RH waves: 1
    # and 2 face up, 3 and the opposite of 4 down (4 stands in the north wave and dances the
    # mirror image)
    up_first, up_second, down_first, down_second = (1, 2, 4, 3) if right else (2, 3, 1, 4)
    paths = {}
    for k, lane, end in ((up_first, 2400, (2900, 2500, 24)), (up_second, 2700, (1500, 2500, 8)),
                         (down_first, 3000, (2900, 3100, 24)), (down_second, 3300, (1500, 3100, 8))):
        x, y, f = at(31 if right else 32, k)
        north = y < 2200
        if north:
            x, f = 4400 - x, (f + 16) % 32
        paths[k] = [('GO', x, lane, f), ('GO', end[0], lane, end[2]), ('GO',) + end]
        if north:
            paths[k] = mirror(paths[k])
    return each(paths)


move(206, 31, (ALL, explode_wave(True)))
move(206, 32, (ALL, explode_wave(False)))


# CHASE RIGHT (202) from lines facing out (back-to-back couples side by side): in each box the
# right-hand dancers U-turn back to the right and everybody box circulates twice, clockwise round
# the box; the right-hand dancers end where the right-hand dancer diagonally behind them stood,
# facing as they began, the left-hand dancers two places on: right-hand mini-waves along the lines,
# that is parallel right-hand waves. The left-hand dancers wait while the others turn back, so that
# all four walk the ring of their box one place apart.
def box_ring(ring, turn_first=0, wait=0):
    """Turn back (or wait) first, then walk round the box through the places of ring."""
    return ([('T', turn_first)] if turn_first else []) + ([('P', wait)] if wait else []) + via(*ring)


def chase_right_30():
    # left box: 2 and 1 at the bottom facing down (1 its left-hand dancer), mirrored 7 and 8 at the top
    return each({
        1: box_ring([(1300, 2900, 8), (1300, 1500, 0)], wait=4),
        2: box_ring([(1300, 1500, 0), (1900, 1500, 24), (1900, 1500, 16)], turn_first=-16),
        3: box_ring([(2500, 2900, 8), (2500, 1500, 0)], wait=4),
        4: box_ring([(2500, 1500, 0), (3100, 1500, 24), (3100, 1500, 16)], turn_first=-16)})


move(202, 30, (ALL, chase_right_30()))


# CHASE RIGHT from the trade by: each outside couple is back to back with a centre couple, the
# box stands along the set; the same ring round each box (600 wide, 800 long) as from lines facing
# out, and the last dancers close in 200 to the columns' places: right-hand columns.
def chase_right_37():
    # south box: 1 (beau) and 2 (belle) facing out at the bottom, 3 (beau) and 4 (belle) facing in
    return each({
        1: box_ring([(1900, 3300, 8), (1900, 2500, 0)], wait=4),
        2: box_ring([(1900, 2500, 0), (2500, 2500, 24), (2500, 2500, 16)], turn_first=-16),
        3: box_ring([(2500, 2500, 24), (2500, 3300, 16), (2500, 3100, 16)], wait=4),
        4: box_ring([(2500, 3300, 16), (1900, 3300, 8), (1900, 3100, 0)], turn_first=-16)})


move(202, 37, (ALL, chase_right_37()))


# FOLLOW YOUR NEIGHBOR (209) from parallel right-hand waves (two right-hand boxes side by side, each
# made of the halves of the two waves): the trailers step forward to meet in the middle of their
# box, turn three quarters by the right and become the centres of a new wave; the leaders walk
# forward and loop three quarters to the right, toward the neighbour they held hands with, to end
# beside them as its ends: a left-hand wave along each box, the two waves side by side across the
# set (left-hand waves, turned a quarter). From left-hand waves the same by the left hand and to
# the left, into right-hand waves.
move(209, 31, (ALL, each({1: [fwd(700), ('H', 3, 300, PI, 18), ('GO', 1500, 2500, 8)],
                          2: [fwd(700), ('H', 3, 300, PI, 18), ('GO', 2900, 2500, 8)],
                          4: [('R', -24, 400, 600, 0)],
                          3: [('R', -24, 200, 400, 0)]})))
move(209, 32, (ALL, each({2: [fwd(700), ('H', 3, 300, 0.0, 18), ('GO', 1500, 2500, 24)],
                          3: [fwd(700), ('H', 3, 300, 0.0, 18), ('GO', 2900, 2500, 24)],
                          1: [('R', 24, 200, 400, 0)],
                          4: [('R', 24, 400, 600, 0)]})))


# CROSSFIRE (204) from right-hand two-faced lines: the centres trade by the right and step forward
# to lead their box; the ends cross fold (a step ahead where the place lies ahead, then a half arc
# toward the centre of the line, round in front of it to the far side: moves.act_GO walks a walk that
# turns half round along that arc) and end behind the centre who traded onto that side: a right-hand
# box in each half of the set, the two boxes end to end as right-hand columns. From left-hand
# two-faced lines the mirror image: left-hand trade, left-hand columns.
move(204, 33, (ALL, each({2: [('H', 2, 300, PI, 12), fwd(200)],
                          4: [('H', 2, 300, PI, 12), ('P', 6), fwd(400)],
                          1: [('GO', 2500, 2500, 16)],
                          3: [('GO', 1900, 3100, 0)]})))
move(204, 34, (ALL, each({1: [('H', 2, 300, 0.0, 12), fwd(200)],
                          3: [('H', 2, 300, 0.0, 12), ('P', 6), fwd(400)],
                          2: [('GO', 1900, 2500, 16)],
                          4: [('GO', 1900, 1300, 16)]})))
