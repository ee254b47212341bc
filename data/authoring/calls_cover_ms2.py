"""More starts of Mainstream and PLUS calls that the coverage matrix (tests/data/coverage_test.cpp)
found the outside checker dancing and the floor not. See moves.py for the action vocabulary. Run
after calls_cover_ms.py (moves.py imports it last).

TRADE AND ROLL (231) from columns: the dancers side by side across the two columns stand in a
mini-wave (right-handed in right-hand columns, left-handed in left-hand ones); each pair trades by
that hand and rolls a quarter more the same way, so that the two face each other across the set;
then each steps back to its line: two facing lines along the columns' length.
"""
from calls import ALL, each, fwd, side
from moves import PI, SQUARE, dance, move

TRADE_AND_ROLL, FOLLOW_YOUR_NEIGHBOR = 231, 209


def rolled_columns(start, right):
    roll = -8 if right else 8
    parts = {}
    for k in (1, 2, 3, 4):
        # the rows of the columns stand a cell apart: each pair first steps in to its hands, so
        # that the trade keeps clear of the pairs ahead and behind
        acts = [side(100, right), ('H', 2, 200, PI if right else 0.0, 12)]
        x, y, f = dance(SQUARE.forms[start][1][k - 1], acts)[0]
        # the columns stand at 1900 and 2500: the lines at 1500 and 2900; the roll is the last
        # quarter, turned in place
        parts[k] = acts + [('GO', 1500 if x < 2200 else 2900, y, f), ('T', roll)]
    return each(parts)


move(TRADE_AND_ROLL, 35, (ALL, rolled_columns(35, True)))
move(TRADE_AND_ROLL, 36, (ALL, rolled_columns(36, False)))


# FOLLOW YOUR NEIGHBOR (209) from columns: each column's half on one side of the middle is a box
# with the other column's half. Each box makes a wave of four along the columns' length, the two
# waves end to end as a tidal wave; each box's wave lies a place further out than the box stood,
# so the box's trailers meet a half cell behind the place between them (the one nearer the middle
# walks up, the other backs) and turn three quarters by the hand they meet with into the wave's
# centres; the outer leader walks out toward the end of the tidal wave, loops three quarters round
# toward its neighbour (radius 200, the loop kept on the floor) and slides back onto the wave's end;
# the inner leader walks forward and loops three quarters round toward its neighbour (right from
# right-hand columns) into the wave's inner end, the inner leader of the other box looping on the
# same circle opposite it.
def neighbour_columns(right):
    hand, loop = (PI, -24) if right else (0.0, 24)
    return each({
        1: [('P', 8), ('L', 300, PI, 4), ('H', 3, 300, hand, 18)],
        3: [fwd(900, 12), ('H', 3, 300, hand, 18)],
        2: [('P', 6), ('R', loop, 300, 300, 0)],
        4: [fwd(1100, 11), ('R', loop, 200, 0, 0), ('GO', 2200, 4300, (16 + loop) % 32)]})


move(FOLLOW_YOUR_NEIGHBOR, 35, (ALL, neighbour_columns(True)))
move(FOLLOW_YOUR_NEIGHBOR, 36, (ALL, neighbour_columns(False)))


# TAG THE LINE FACE IN / OUT / LEFT / RIGHT (532..535) from facing lines: each line tags as the
# lines of lines facing out do (calls_ms.py): its dancers face the middle of their own line and
# its halves pass each other on their lanes into the completed double pass thru across the set,
# then every dancer turns a quarter the named way and the lines spread to their places.
def tag_facing_lines():
    from calls import at, settle_into
    from calls_ms import face, tag_path
    for call, how in ((532, 'in'), (533, 'out'), (534, 'left'), (535, 'right')):
        paths = {}
        for k in range(1, 5):
            path = tag_path(25, k)
            paths[k] = path + [('T', face(dance(at(25, k), path)[0], how))]
        move(call, 25, (ALL, each(settle_into(25, paths))))


tag_facing_lines()


# LEFT TOUCH 1/4 (536): TOUCH 1/4 (calls.py) by the left hand. Facing dancers step right to meet
# left hand to left hand and turn a quarter by the left about the hands, then step out to their
# places: from facing lines left-hand columns, from the eight chain thru parallel left-hand waves.
LEFT_TOUCH = 536


def left_touch():
    touch = [side(100, True, 2)]
    turn = ('H', 1, 100, 0.0, 6)
    move(LEFT_TOUCH, 25, (ALL, each({k: touch + [fwd(700, 9), turn, ('GO', x, 1900, 8)]
                                     for k, x in ((1, 1300), (2, 1900), (3, 2500), (4, 3100))})))
    move(LEFT_TOUCH, 5, (ALL, each({1: touch + [fwd(400, 6), turn, ('GO', 1500, 2500, 8)],
                                    2: touch + [fwd(400, 6), turn, ('GO', 2900, 2500, 8)],
                                    3: touch + [fwd(400, 6), turn, ('GO', 2900, 3100, 24)],
                                    4: touch + [fwd(400, 6), turn, ('GO', 2900, 1300, 8)]})))


left_touch()


# SPREAD (232) from waves: each end and the centre beside it change places along the wave, keeping
# their facings; the two face opposite ways, so each steps a little forward, slides past the other
# and steps back into the line. Right-hand waves become left-hand waves and the other way round;
# in a tidal wave each of its waves of four spreads.
# FOLLOW YOUR NEIGHBOR AND SPREAD is danced as the two calls one after the other.
SPREAD = 232
SPREAD_TO = {1300: 1900, 1900: 1300, 2500: 3100, 3100: 2500,    # parallel waves
             100: 700, 700: 100}                                    # the tidal wave's west end


def spread(start):
    parts = {}
    for k in (1, 2, 3, 4):
        x, y, f = SQUARE.forms[start][1][k - 1]
        dy = -200 if f == 0 else 200
        parts[k] = [('GO', x, y + dy, f), ('GO', SPREAD_TO[x], y + dy, f), ('GO', SPREAD_TO[x], y, f)]
    return each(parts)


for start in (31, 32, 70, 71):
    move(SPREAD, start, (ALL, spread(start)))


# HALF TAG (181), TAG THE LINE (180) and 3/4 TAG THE LINE (226) from facing lines: as from the
# other lines (calls.py, calls_plus3.py), every dancer facing the middle of its own line; the left
# half of each line faces east, the dancers beside the middle lead.
def tags_from_facing_lines():
    from calls import tag_the_line
    from calls_plus3 import three_quarter_tag
    tag_the_line(25, {1: (-8, False), 2: (-8, True), 3: (8, True), 4: (8, False)})
    move(226, 25, (ALL, three_quarter_tag(25)))


tags_from_facing_lines()


# TRADE AND ROLL (231) from facing lines and lines facing out: each couple of a line (its two
# halves) trades as partners, the left dancer wheeling clockwise, and rolls a quarter more: the
# couple's two dancers face each other along the line, and the lines close up into an eight chain
# thru along their length (calls_roll.py).
def rolled_lines(start):
    from calls import trade
    from calls_roll import rolled
    form = SQUARE.forms[start][1]
    couple = {1300: 1900, 1900: 1300, 2500: 3100, 3100: 2500}
    parts = {}
    for k in (1, 2, 3, 4):
        x, y, f = form[k - 1]
        partner_east = f == 0          # facing north the partner on the right stands east
        is_left = (couple[x] > x) == partner_east
        parts[k] = (trade(False), -8) if is_left else (trade(True), 8)
    return [(str(k), p) for k, p in sorted(rolled(start, parts).items())]


for start in (25, 30):
    move(TRADE_AND_ROLL, start, (ALL, rolled_lines(start)))


# HINGE (177) and CAST OFF 3/4 (156) from columns: the dancers side by side across the two columns
# stand in mini-waves (right-handed in right-hand columns); the rows first open out along the
# columns to the places of a tidal wave's pairs (the outer rows 900 out, the inner 300), then each
# mini-wave turns a quarter (three quarters) by its hand about its middle: a tidal wave along the
# columns' line.
def turned_columns(start, quarters):
    right = start == 35
    out = {3100: 4000, 2500: 2800}
    parts = {}
    for k in (1, 2, 3, 4):
        x, y, f = SQUARE.forms[start][1][k - 1]
        parts[k] = [('GO', x, out[y], f), ('H', quarters, 300, PI if right else 0.0, 6 * quarters)]
    return each(parts)


for start in (35, 36):
    move(177, start, (ALL, turned_columns(start, 1)))
    move(156, start, (ALL, turned_columns(start, 3)))


# TURN THRU (148) from right-hand waves and LEFT TURN THRU (149) from left-hand waves: each
# mini-wave already holds the hand: its two dancers turn half about the hands and step on, out of
# the wave, each box's four closing into one lane as they step: the trade by along the boxes.
def turn_thru_waves(start, right):
    parts = {}
    for k in (1, 2, 3, 4):
        turn = [('H', 2, 300, PI if right else 0.0, 12)]
        x, y, f = dance(SQUARE.forms[start][1][k - 1], turn)[0]
        step = -400 if f == 0 else 400
        parts[k] = turn + [('GO', 1900 if x < 2200 else 2500, y + step, f)]
    return each(parts)


move(148, 31, (ALL, turn_thru_waves(31, True)))
move(149, 32, (ALL, turn_thru_waves(32, False)))
