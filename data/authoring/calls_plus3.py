"""The last Plus calls of the labels: TURN AND DEAL, TRIPLE TRADE, 3/4 TAG THE LINE, SINGLE CIRCLE TO
A WAVE and DIXIE GRAND. See moves.py for the action vocabulary and calls.py / calls_ms.py for the
helpers; every pair of dancers keeps the 200-twip spacing over every frame.

Lines stand east to west at y 2900 (the south line) and 1500 (the north one), the dancers at x 1300,
1900, 2500 and 3100. In the tag family every dancer faces the middle of its line and the two halves
pass right shoulder to right shoulder: whoever walks east does so on the lane 300 north of the line,
whoever walks west on the lane 300 south of it.
"""
from calls import ALL, at, each, go, pull_by, round_ring, settle_into
from calls_tidal import LEFT_HALF, RIGHT_HALF
from moves import dance, move

LINE_STARTS = (30, 31, 32, 33, 34)


def tag_start(start, k, middle=2200):
    """Where position k of a line formation faces the middle of its line (x middle): the quarter
    turn, the facing after it, the lane it walks, whether it walks east and whether it leads (stands
    nearer the middle)."""
    x, y, f = at(start, k)
    east = x < middle
    facing = 24 if east else 8
    turn = ((facing - f + 16) % 32) - 16
    lane = y - 300 if east else y + 300
    return turn, facing, lane, east, abs(x - middle) == 300


# ------------------------------------------------------------------ turn and deal

# TURN AND DEAL (224) from lines: a half tag and a quarter more in the same direction. Every dancer
# turns a quarter to face the middle of the line, walks half the line on its lane (the leaders pass
# each other), turns a quarter more the same way and the two lanes close up as tandem couples: each
# line becomes two couples in its own place, everybody facing the other way from where they began.
# Lines facing out become a double pass thru, facing lines a completed double pass thru, right-hand
# two-faced lines an eight chain thru, left-hand two-faced lines a trade by (the halves pass right
# shoulders, so the couples that end in the middle face in), right-hand waves left-hand columns and
# left-hand waves right-hand columns.
def turn_and_deal(start, middle=2200):
    paths = {}
    for k in range(1, 5):
        turn, facing, lane, east, _ = tag_start(start, k, middle)
        x = at(start, k)[0]
        walked = x + 600 if east else x - 600
        paths[k] = [('T', turn), ('GO', x, lane, facing), ('GO', walked, lane, facing), ('T', turn)]
        if middle != 2200:
            # the halves of a tidal line: the two boxes stand side by side, the couples of each
            # row facing the same way; the rows spread to the lines' places, the boxes close in
            inward = walked + 600 if walked < 2200 else walked - 600
            paths[k].append(('GO', inward, 1500 if lane < 2200 else 2900, (facing + turn) % 32))
    return each(settle_into(start, paths))


for start in (25,) + LINE_STARTS:
    move(224, start, (ALL, turn_and_deal(start)))
# From the tidal formations each half of the line of eight (the west half: x 100 .. 1900, its middle
# at 1000) turns and deals on its own: two boxes side by side, whose rows make lines: the tidal
# two-faced lines give facing lines (right-hand) or lines facing out (left-hand), the tidal waves
# parallel waves (right-hand from left-hand, left-hand from right-hand).
for start in (70, 71, 72, 73):
    move(224, start, (ALL, turn_and_deal(start, 1000)))


# ------------------------------------------------------------------ 3/4 tag the line

# 3/4 TAG THE LINE (226) from lines: the tag the line three quarters of the way. The leaders pass
# each other and walk on to the far end of the set, the trailers meet in the middle: a right-hand
# three-quarter tag across the set: the old ends in the centre wave along the middle (the two
# trailers of a line hold right hands, the pairs of the two lines end to end), the old centres as
# couples facing out at its ends. The leader who walks on the lane 700 from its place steps across
# to it after the others have come in.
TAG_3_4 = {  # (walks east, leads): where a dancer of the south line ends
    (True, False): (2200, 2500, 24),
    (False, False): (2200, 3100, 8),
    (True, True): (2900, 2500, 24),
    (False, True): (1500, 2500, 8),
}


def three_quarter_tag(start):
    """Each dancer walks its lane as far as the place it ends on, then steps onto it (the north
    line dances the south line's paths turned half round)."""
    paths = {}
    for k in range(1, 5):
        turn, facing, lane, east, leader = tag_start(start, k)
        x, y, _ = at(start, k)
        south = y > 2200
        end = TAG_3_4[(east if south else not east, leader)]
        if not south:
            end = (4400 - end[0], 4400 - end[1], (end[2] + 16) % 32)
        paths[k] = [('T', turn), ('GO', x, lane, facing), ('GO', end[0], lane, facing), ('GO',) + end]
    return each(paths)


for start in LINE_STARTS:
    move(226, start, (ALL, three_quarter_tag(start)))


# ------------------------------------------------------------------ triple trade

# TRIPLE TRADE (225) from the tidal formations: the centre six (the three pairs in the middle of the
# line of eight) trade by the hand they hold; the very ends stand. Positions of the west half from
# the west end: 70 1, 2, 4, 3; 71 the same; 72 1, 2, 4, 3; 73 2, 1, 3, 4. Each pair keeps its hand:
# the line stays the same formation, the dancers of each pair exchanged.
TRIPLE = {70: {'24': LEFT_HALF, '3': LEFT_HALF}, 71: {'24': RIGHT_HALF, '3': RIGHT_HALF},
          72: {'24': RIGHT_HALF, '3': LEFT_HALF}, 73: {'13': LEFT_HALF, '4': RIGHT_HALF}}
for start, pairs in TRIPLE.items():
    move(225, start, (ALL, [(pos, [hand]) for pos, hand in pairs.items()]))


# ------------------------------------------------------------------ single circle to a wave

# SINGLE CIRCLE TO A WAVE (227) from an eight chain thru: the two dancers facing each other in each
# box's column join hands, circle left half way round (clockwise, seen from above) and step to a
# right-hand wave: the places a step to a wave gives, each dancer where the one faced would have
# stood (parallel right-hand waves). Each pair first steps in close (200 from their middle) and the
# two pairs of a box step 100 apart, so that their circles keep 400 apart.
def single_circle(start):
    paths = {}
    for k in range(1, 5):
        x, y, f = at(start, k)
        close = ('GO', x - 100 if x < 2200 else x + 100, y - 200 if f == 0 else y + 200, f)
        # after the half circle the dancer faces the way the one it faced did: the wave place of that
        # dancer (written for the south box; 4 stands in the north box and ends opposite)
        paths[k] = [close, ('CL', 16, 200, 0.0, 12), ('GO',) + SINGLE_CIRCLE_END[k]]
    return each(paths)


SINGLE_CIRCLE_END = {1: (1900, 2900, 16), 2: (3100, 2900, 16), 3: (2500, 2900, 0), 4: (3100, 1500, 16)}
move(227, 5, (ALL, single_circle(5)))

# From facing lines: as in the step to a wave from there (calls_tidal.into_tidal_wave) the lines
# slide apart onto every other cell (the south line onto the west cell of each pair, the north line
# onto the east one) and step in, each to a place 300 from the middle between it and the dancer it
# faced across the lines; each pair circles half way about its middle (the pairs 1200 apart) and
# steps into the right-hand tidal wave, each dancer on the wave place of the one it faced.
def single_circle_25():
    paths = {}
    for k, x in {1: 100, 2: 1300, 3: 2500, 4: 3700}.items():
        paths[k] = [('GO', x, 2900, 0), ('GO', x + 300, 2500, 0), ('CL', 16, 300, 0.0, 12), ('GO', x + 600, 2200, 16)]
    return each(paths)


move(227, 25, (ALL, single_circle_25()))


# ------------------------------------------------------------------ dixie grand

# DIXIE GRAND (228) from a double pass thru and an eight chain thru: those facing each other (in the
# double pass thru the leaders in the middle, in the eight chain thru everybody, across the box) pull
# by with the right hand, then everybody works round a ring as in a right and left grand: a left
# pull by with the next, a right pull by with the next. Those walking clockwise round the set (the
# dancers who faced north on the west side and south on the east side) meet those walking
# counter-clockwise; in the double pass thru the trailers join in at the left hand. As the call goes
# on the set opens into the ring: after the first pull by everybody steps out onto the ring
# (formation 47's places, in the order the dancers stand round the set), the clockwise walkers on a
# lane inside it, and the two pull bys are danced round the ring; everybody ends on the ring facing
# the next dancer of the grand on the ring place beside, the two of each pair face to face along the
# ring: the grand ring (formation 77, the circle's places).
# The dancers step out onto the ring an eighth on counter-clockwise from the places round the
# double pass thru (1900 2500 -> ring 1, 1900 1900 -> 8, 1900 1100 -> 7, 2500 1100 -> 6, 2500 1900
# -> 5, 2500 2500 -> 4, 2500 3300 -> 3, 1900 3300 -> 2), so that after the two pull bys the pairs
# stand on the grand ring's spots as the checker leaves them (each couple's boy and girl face to
# face after heads square thru 4, dixie grand). Position 3 (the west leader, clockwise) pulls by
# into the ring place 8 and goes on two places to 6; 4 (the east leader, counter-clockwise) into 5
# and on to 7; the trailers wait for the centres and step out: 1 (clockwise) onto 2 and on to 8, 2
# onto 3 and on to 5.
DIXIE_RING = {1: (2, True, 8), 2: (3, False, 5), 3: (8, True, 6), 4: (5, False, 7)}
# From an eight chain thru everybody starts: the first pull by crosses each box, and the dancers
# step onto the same ring: 1 pulls by into ring place 8 and goes on to 6, 2 into 3 and on to 5,
# 3 into 2 and on to 8, 4 into 5 and on to 7.
DIXIE_RING_5 = {1: (8, True, 6), 2: (3, False, 5), 3: (2, True, 8), 4: (5, False, 7)}
GRAND_RING = 77


def dixie_grand(start, rings, first):
    """rings: {position: (ring place stepped onto, walks clockwise, ring place it ends on)};
    first: {position: the first pull by's actions} (the others wait for it)."""
    paths = {}
    wait = max(dance(at(start, k), acts)[2] for k, acts in first.items())
    for k, (ring, clockwise, end) in rings.items():
        paths[k] = list(first.get(k, [('P', wait)])) + go(47, ring)
    # everybody reaches the ring before the grand goes on
    frames = {k: dance(at(start, k), acts)[2] for k, acts in paths.items()}
    last = max(frames.values())
    for k, (ring, clockwise, end) in rings.items():
        if frames[k] < last:
            paths[k].append(('P', last - frames[k]))
        paths[k] += round_ring(clockwise, not clockwise, 2) + go(GRAND_RING, end)
    return each(paths)


move(228, 38, (ALL, dixie_grand(38, DIXIE_RING, {3: pull_by(600), 4: pull_by(600)})))
move(228, 5, (ALL, dixie_grand(5, DIXIE_RING_5, {k: pull_by(800) for k in range(1, 5)})))
