"""TRADE AND ROLL (231), a PLUS call without a label of its own (the PLUS panel's labels are full:
the caller picks it from the call list, types it or speaks it). See moves.py for the action
vocabulary.

Everybody trades with the dancer beside and turns a quarter more the way the trade turned. From
waves the mini-waves trade by the hand they hold; from two-faced lines the couples trade (the
left dancer wheels round clockwise, the right one counter-clockwise). After the roll the two
dancers of each trade face across the line, the line's halves facing each other: each line of
four becomes two facing couples along it, and the lines close up into an eight chain thru.
"""
from calls import ALL, LEFT, RIGHT, arm_half, trade
from moves import SQUARE, dance, move

TRADE_AND_ROLL = 231


def rolled(start, parts):
    """Each position's trade, its roll (a quarter more the same way) and the step into the eight
    chain thru: every dancer moves out (or in) along the line to the eight chain's lane place and
    in toward the middle of the set to its lane."""
    out = {}
    places = SQUARE.forms[start][1]
    for pos, (acts, roll) in parts.items():
        x, y, f = dance(places[pos - 1], acts)[0]
        f = (f + roll) % 32
        # the lines lie east-west at 2900 and 1500: the lanes at 2500 and 1900, the line's places
        # 1300 / 1900 / 2500 / 3100 spread to 1100 / 1900 / 2500 / 3300
        lane_x = {1300: 1100, 1900: 1900, 2500: 2500, 3100: 3300}[x]
        lane_y = 2500 if y > 2200 else 1900
        # the step to the lane comes before the roll: the roll is the last quarter, turned in place
        out[pos] = acts + [('GO', lane_x, lane_y, (f - roll) % 32), ('T', roll)]
    return out


def each_of(paths):
    return [(str(k), p) for k, p in sorted(paths.items())]


# right-hand waves: every trade turns clockwise; left-hand waves counter-clockwise
for start, right in ((31, True), (32, False)):
    roll = -8 if right else 8
    move(TRADE_AND_ROLL, start, (ALL, each_of(rolled(start, {k: (arm_half(right), roll) for k in (1, 2, 3, 4)}))))

# two-faced lines: the couples trade; the left dancer of each couple turns clockwise
for start in (33, 34):
    form = SQUARE.forms[start][1]
    parts = {}
    for k in (1, 2, 3, 4):
        x, y, f = form[k - 1]
        # the couple's left dancer has its partner on its right: facing north that is east
        partner_east = f == 0
        lefts = [j for j in (1, 2, 3, 4, 5, 6, 7, 8) if form[j - 1][1] == y and form[j - 1][2] == f
                 and abs(form[j - 1][0] - x) == 600]
        other = form[lefts[0] - 1][0]
        is_left = (other > x) == partner_east
        parts[k] = (trade(False), -8) if is_left else (trade(True), 8)
    move(TRADE_AND_ROLL, start, (ALL, each_of(rolled(start, parts))))
