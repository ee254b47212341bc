"""The last calls of the Basic and PLUS lists: SQUARE THRU 5 and LEFT SQUARE THRU 5 (25, 530), SPIN
CHAIN AND EXCHANGE THE GEARS (229). See moves.py for the action vocabulary.

SQUARE THRU 5 and LEFT SQUARE THRU 5 from the squared set (heads or sides), the eight chain thru and
facing lines: four hands of the square thru bring every dancer of the box back onto the place it began
on, turned a quarter in; the turn in after the fourth hand faces it the way it faced at the start and
the fifth hand is a pull by with the dancer it faced then (the hands alternate across, beside, ...,
across). So each dancer ends on the place of the one hand: from the squared set the actives back to
back in the middle facing the walls of their own couples (the others stay at home), from the eight
chain thru a trade by, from facing lines lines facing out.
"""
from calls import ALL, HEADS, SIDES, cl, each, settle_into, square_thru, square_thru_box
from calls_gears import gears_right, left_handed, mirrored_place, phased
from calls_ms import square_thru_path
from moves import PI, move

SQUARE_THRU_5, LEFT_SQUARE_THRU_5, SPIN_CHAIN_EXCHANGE_GEARS = 25, 530, 229

# From the squared set: as the square thru 1 and 3, with five hands.
l, r = square_thru(5, 1200)
move(SQUARE_THRU_5, 2, (HEADS, [('1', l), ('2', r)]), (SIDES, [('3', l), ('4', r)]))
l, r = square_thru_path(5, 1800, 600, True, meet=1500), square_thru_path(5, 1800, 600, False, meet=1500)
move(LEFT_SQUARE_THRU_5, 2, (HEADS, [('1', l), ('2', r)]), (SIDES, [('3', l), ('4', r)]))

# From the boxes of the eight chain thru (across 800) and of facing lines (across 1400): every couple's
# left dancer is an odd position in both formations.
for start, across in ((5, 800), (25, 1400)):
    l, r = square_thru_box(5, across, 600)
    move(SQUARE_THRU_5, start, (ALL, each(settle_into(start, {k: (l if k % 2 else r) for k in range(1, 5)}))))
    paths = {k: square_thru_path(5, across, 600, k % 2 == 1, across) for k in range(1, 5)}
    move(LEFT_SQUARE_THRU_5, start, (ALL, each(settle_into(start, paths))))


# SPIN CHAIN AND EXCHANGE THE GEARS from right-hand waves: spin chain the gears up to the star turned
# three quarters (calls_gears.py), then the exchange. In each half of the set the star's dancer standing
# between the two stars (the very centre, facing along the middle) leads out to the right, round the
# outside of the other star on a circle of 900 about its middle, and the others of its star follow single
# file as the star brings each of them onto that point. The leader goes three quarters round the other
# star and flips in (a run to the right) onto the centre of the wave on that side, the one behind it walks
# on three quarters round to the wave's end beyond it; the third leaves after half a star, goes a quarter
# round and flips in onto the other centre, the last one stars three quarters and walks a quarter round
# onto the near end. Everybody ends in right-hand waves in the places of the start: the south star's
# four make the north wave (west to east the last, the third, the leader, the second).
# In south-half terms (the south star about cell 2200 2800; its leader at 2200 2500 facing west): B leads,
# then the north wave's A (who came over as a very centre), C and D. A and the position opposite B dance
# these paths from the north star, and name the opposite places.
STAR_QUARTER, ROUND_QUARTER = 6, 18


def exchange(star_quarters, round_amount, flip_in, end):
    acts = cl(-8 * star_quarters, 300, -PI / 2, STAR_QUARTER * star_quarters) if star_quarters else []
    acts += [('CL', round_amount, 900, PI / 2, round(ROUND_QUARTER * round_amount / 8))]
    if flip_in:
        acts.append(('R', -16, 300, 0, 0))
    return acts + [('GO',) + end]


EXCHANGE_TAIL = {
    'B': [exchange(0, 24, True, (2500, 1500, 0)), []],
    'A': [exchange(1, 23, False, mirrored_place((3100, 1500, 16))), []],
    'C': [exchange(2, 8, True, (1900, 1500, 16)), []],
    'D': [exchange(3, 8, False, (1300, 1500, 0)), []],
}
EXCHANGE_RIGHT = gears_right(EXCHANGE_TAIL)
move(SPIN_CHAIN_EXCHANGE_GEARS, 31, (ALL, each(EXCHANGE_RIGHT)))
# From left-hand waves the mirror image (as spin chain the gears is danced from them).
EXCHANGE_LEFT = left_handed(EXCHANGE_RIGHT)
move(SPIN_CHAIN_EXCHANGE_GEARS, 32, (ALL, each({1: EXCHANGE_LEFT[3], 2: EXCHANGE_LEFT[2], 3: EXCHANGE_LEFT[1],
                                                4: [('GO',) + mirrored_place(a[1:]) if a[0] == 'GO' else a
                                                    for a in EXCHANGE_LEFT[4]]})))


# PEEL THE TOP from a box circulate formation: the right- and left-hand columns, whose halves are two
# boxes (each tandem beside a mini-wave). In each box the leaders peel off, away from the middle of the
# box, onto the ends of a line across the columns, as the trailers step ahead and take hands in its
# middle; then everybody fans the top: the centres turn three quarters by the hand they hold, the ends
# move up a quarter round the line's middle. From right-hand columns the line is a left-hand wave
# (the trailers hold right hands in its middle, the peeled leaders the left with them), and the wave
# that fans stands along the columns again (from left-hand columns, a right-hand one). The two
# lines of the two boxes slide apart along themselves before they fan (the south one east, the
# north one west, so that their swinging ends stay apart), and the turned waves close in end to
# end: a left-hand tidal wave along the set (from left-hand columns a right-hand one), each box's
# wave on its own half.
# Written for the right-hand columns' south box (authoring positions 1..4 of formation 35: 1 and 3
# the trailers, 2 and 4 the leaders); the north box is their opposite.
PEEL_THE_TOP = 230


def peel_the_top_right():
    from calls import at
    LINE, SLIDE = 2800, 700
    peel = {1: [('GO', 1900, LINE, 0)],
            2: [('R', 16, 300, 0, 0), ('GO', 1300, LINE, 16)],
            3: [('GO', 2500, LINE, 16)],
            4: [('R', 16, 300, 0, 0), ('GO', 3100, LINE, 0)]}
    slide = {k: [('GO', x + SLIDE, LINE, f)] for k, (x, f) in {1: (1900, 0), 2: (1300, 16), 3: (2500, 16),
                                                              4: (3100, 0)}.items()}
    fan = {1: [('H', 3, 300, PI, 18)], 3: [('H', 3, 300, PI, 18)],
           2: [('CL', -8, 900, -PI / 2, 18)], 4: [('CL', -8, 900, -PI / 2, 18)]}
    close = {1: [('GO', 2200, 3700, 8)], 2: [('GO', 2200, 4300, 24)], 3: [('GO', 2200, 3100, 24)],
             4: [('GO', 2200, 2500, 8)]}
    return phased({k: at(35, k) for k in range(1, 5)}, [peel, slide, fan, close])


PEEL_RIGHT = peel_the_top_right()
move(PEEL_THE_TOP, 35, (ALL, each(PEEL_RIGHT)))
# the left-hand columns' positions are the right-hand ones' mirrored east to west
move(PEEL_THE_TOP, 36, (ALL, each(left_handed(PEEL_RIGHT))))
