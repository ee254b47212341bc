"""The last calls of the Basic and PLUS lists (issue 19): SQUARE THRU 5 and LEFT SQUARE THRU 5 (25,
530). See moves.py for the action vocabulary.

SQUARE THRU 5 and LEFT SQUARE THRU 5 from the squared set (heads or sides), the eight chain thru and
facing lines: four hands of the square thru bring every dancer of the box back onto the place it began
on, turned a quarter in; the turn in after the fourth hand faces it the way it faced at the start and
the fifth hand is a pull by with the dancer it faced then (the hands alternate across, beside, ...,
across). So each dancer ends on the place of the one hand: from the squared set the actives back to
back in the middle facing the walls of their own couples (the others stay at home), from the eight
chain thru a trade by, from facing lines lines facing out.
"""
from calls import ALL, HEADS, SIDES, each, settle_into, square_thru, square_thru_box
from calls_ms import square_thru_path
from moves import move

SQUARE_THRU_5, LEFT_SQUARE_THRU_5 = 25, 530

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
