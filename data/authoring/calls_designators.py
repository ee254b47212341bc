"""Designators a caller uses with calls whose moves were written for everybody: the blocks for the
groups of a formation that the call's figure can be danced by alone. See moves.py for the action
vocabulary. Run after the other authoring files (moves.py imports it last); each block is added to
the move of the same call and start with calls_ms.extend_move.

Checked against the outside choreography checker, dancer by dancer (tests/data/designators_test.cpp).
"""
from calls import ENDS, HEADS, SIDES, fwd
from calls import SASHAY_LEFT, SASHAY_RIGHT
from calls_ms import extend_move

# HEADS (SIDES) HALF SASHAY from the squared set: only that couple slides, the other couples stay
# at home ("heads start / half sashay": couple 1 ends 1G 1B from the left, couple 3 likewise).
extend_move(108, 2, (HEADS, [('1', SASHAY_LEFT), ('2', SASHAY_RIGHT)]),
            (SIDES, [('3', SASHAY_LEFT), ('4', SASHAY_RIGHT)]))


# ENDS TRADE from waves: the two ends of each wave exchange places across it, turning to the right
# in a right-hand wave (to the left in a left-hand one) and ending facing the other way; the centres
# stand. The path stays a flat loop (400 out from the wave) so that the ends of the two waves who
# loop toward the middle pass each other 600 apart. With the boys (girls) on the ends of the waves
# this is BOYS (GIRLS) TRADE: after step to a wave, "boys trade"; after swing thru, "girls trade".
def ends_trade(right):
    turn = -8 if right else 8
    return [fwd(400, 4), ('T', turn), fwd(1800, 12), ('T', turn), fwd(400, 4)]


extend_move(176, 31, (ENDS, [('13', ends_trade(True))]))
extend_move(176, 32, (ENDS, [('13', ends_trade(False))]))
