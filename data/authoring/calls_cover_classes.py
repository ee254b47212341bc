"""The issue's numbered classes that still had no move: the calls a caller gives the heads (sides)
next after leaving them in a box, a two-faced line or a wave of their own in the middle of the set
while the others wait at home (formations 120..124: heads touch 1/4, left touch 1/4, veer left,
veer right, swing and mix). See moves.py for the action vocabulary.

The heads dance each call as a four of their own, as the same four dancers dance it in a move the
floor already has from another start (the same paths, moved onto the middle of the set); the
couples at home stand, or step in where the call leaves the heads facing them. Every dancer ends
where the outside checker puts him (the sequences of tests/data/sd_sequences.txt and
sd_sequences_adv.txt check it dancer by dancer). The sides' calls from the same formations are the
same blocks: the floor names the couples in the middle by the heads' places of the formation.

Where the checker leaves the heads in a shape the floor has no formation for (facing each other in
the middle, or spread out among the couples at home: heads pass thru, extend, quarter in, wheel and
deal, box counter rotate, crossfire, single wheel, recycle, tag the line, peel off), there is no
move; data/README.md names them.
"""
from calls import HEADS, fwd, side
from moves import PI, move

STEP_IN = [('P', 8), fwd(400, 6)]   # the couples at home step in to face the heads


def heads(call, form, parts):
    move(call, form, (HEADS, parts))


# WALK AND DODGE from the centre boxes: each trailer walks up to its leader's place while the
# leader dodges across into the place the other box's trailer leaves; the heads end back to back
# facing the couples at home, who step in: an eight chain thru across the set.
heads(157, 120, [('1', [fwd(600, 8)]), ('2', [side(600, True, 8)]), ('3', STEP_IN), ('4', STEP_IN)])
heads(157, 121, [('1', [side(600, False, 8)]), ('2', [fwd(600, 8)]), ('3', STEP_IN), ('4', STEP_IN)])

# The rest: the heads' four as in a move of the call from another start.

# CENTRE RH BOX (120)
heads(135, 120, [('1', [('L', 600, 0.0, 16)]), ('2', [('L', 141, PI / 4, 4), ('T', -8), ('L', 400, 0.0, 6), ('T', -8), ('L', 141, -PI / 4, 4)])])   # BOX CIRCULATE -> 120
heads(134, 120, [('1', [('L', 600, 0.0, 16)]), ('2', [('L', 141, PI / 4, 4), ('T', -8), ('L', 400, 0.0, 6), ('T', -8), ('L', 141, -PI / 4, 4)])])   # SPLIT CIRCULATE -> 120
heads(176, 120, [('1', [('GO', 1700, 1900, 24), ('H', 2, 300, PI, 12), ('GO', 1900, 2500, 8)]), ('2', [('GO', 2700, 1900, 24), ('H', 2, 300, PI, 12), ('GO', 2500, 2500, 8)])])   # TRADE -> 120
heads(175, 120, [('1', [('GO', 1700, 1900, 24), ('H', 2, 300, PI, 12), ('GO', 1900, 2500, 8)]), ('2', [('GO', 2700, 1900, 24), ('H', 2, 300, PI, 12), ('GO', 2500, 2500, 8)])])   # PARTNER TRADE -> 120
heads(182, 120, [('1', [('GO', 2200, 2000, 24), ('H', 2, 200, PI, 12), ('GO', 1900, 2500, 8)]), ('2', [('L', 141, PI / 4, 4), ('T', -8), ('L', 400, 0.0, 6), ('T', -8), ('L', 141, -PI / 4, 4)])])   # SCOOT BACK -> 120
heads(156, 120, [('1', [('GO', 1600, 1900, 24), ('H', 3, 300, PI, 18)]), ('2', [('GO', 2800, 1900, 24), ('H', 3, 300, PI, 18)])])   # CAST OFF 3/4 -> 76
heads(140, 120, [('1', [('L', 600, 0.0, 16)]), ('2', [('R', 16, 150, 0, 0), ('L', 600, 0.0, 8), ('R', 16, 150, 0, 0)])])   # ZOOM -> 120
heads(188, 120, [('1', [('T', -16)]), ('2', [('T', 16)])])   # U-TURN BACK -> 121
heads(132, 120, [('1', [('L', 600, 0.0, 8)]), ('2', [('R', -16, 300, 0, 0)])])   # CIRCULATE -> 120
heads(177, 120, [('1', [('GO', 1600, 1900, 24), ('H', 1, 300, PI, 6)]), ('2', [('GO', 2800, 1900, 24), ('H', 1, 300, PI, 6)])])   # HINGE -> 76
heads(828, 120, [('1', [('GO', 1900, 1500, 0), ('GO', 1900, 1900, 0)]), ('2', [('GO', 2500, 1500, 0), ('GO', 2500, 1900, 0)])])   # ZAG ZAG -> 57
heads(726, 120, [('1', [('GO', 1900, 1900, 0)]), ('2', [('GO', 2500, 1900, 0)])])   # QUARTER OUT -> 57

# CENTRE LH BOX (121)
heads(135, 121, [('1', [('L', 141, -PI / 4, 4), ('T', 8), ('L', 400, 0.0, 6), ('T', 8), ('L', 141, PI / 4, 4)]), ('2', [('L', 600, 0.0, 16)])])   # BOX CIRCULATE -> 121
heads(134, 121, [('1', [('L', 141, -PI / 4, 4), ('T', 8), ('L', 400, 0.0, 6), ('T', 8), ('L', 141, PI / 4, 4)]), ('2', [('L', 600, 0.0, 16)])])   # SPLIT CIRCULATE -> 121
heads(176, 121, [('1', [('GO', 1700, 1900, 8), ('H', 2, 300, 0.0, 12), ('GO', 1900, 2500, 24)]), ('2', [('GO', 2700, 1900, 8), ('H', 2, 300, 0.0, 12), ('GO', 2500, 2500, 24)])])   # TRADE -> 121
heads(175, 121, [('1', [('GO', 1700, 1900, 8), ('H', 2, 300, 0.0, 12), ('GO', 1900, 2500, 24)]), ('2', [('GO', 2700, 1900, 8), ('H', 2, 300, 0.0, 12), ('GO', 2500, 2500, 24)])])   # PARTNER TRADE -> 121
heads(182, 121, [('1', [('GO', 1600, 2000, 8), ('H', 2, 200, 0.0, 12), ('GO', 1900, 2500, 24)]), ('2', [('L', 141, -PI / 4, 4), ('T', 8), ('L', 400, 0.0, 6), ('T', 8), ('L', 141, PI / 4, 4)])])   # SCOOT BACK -> 121
heads(156, 121, [('1', [('GO', 1600, 1900, 8), ('H', 3, 300, 0.0, 18)]), ('2', [('GO', 2800, 1900, 8), ('H', 3, 300, 0.0, 18)])])   # CAST OFF 3/4 -> 124
heads(140, 121, [('1', [('R', -16, 150, 0, 0), ('L', 600, 0.0, 8), ('R', -16, 150, 0, 0)]), ('2', [('L', 600, 0.0, 16)])])   # ZOOM -> 121
heads(188, 121, [('1', [('T', -16)]), ('2', [('T', 16)])])   # U-TURN BACK -> 120
heads(132, 121, [('1', [('R', 16, 300, 0, 0)]), ('2', [('L', 600, 0.0, 8)])])   # CIRCULATE -> 121
heads(177, 121, [('1', [('GO', 1600, 1900, 8), ('H', 1, 300, 0.0, 6)]), ('2', [('GO', 2800, 1900, 8), ('H', 1, 300, 0.0, 6)])])   # HINGE -> 124
heads(726, 121, [('1', [('GO', 1900, 1900, 0)]), ('2', [('GO', 2500, 1900, 0)])])   # QUARTER OUT -> 57

# CENTRE RH TWO-FACED LINE (122)
heads(176, 122, [('1', [('L', 316, 0.3218, 4), ('T', -8), ('L', 400, 0.0, 6), ('T', -8), ('L', 316, -0.322, 4)]), ('2', [('L', 141, -0.785, 4), ('T', 8), ('L', 400, 0.0, 6), ('T', 8), ('L', 141, 0.7854, 4)])])   # TRADE -> 123
heads(181, 122, [('1', [('T', -8), ('L', 300, -PI / 2, 4), ('L', 600, 0.0, 8), ('GO', 1500, 1800, 24), ('GO', 1900, 1900, 24)]), ('2', [('T', -8), ('L', 300, -PI / 2, 4), ('L', 600, 0.0, 8), ('GO', 2900, 1800, 24), ('GO', 2500, 1900, 24)])])   # HALF TAG -> 120
heads(108, 122, [('1', [('L', 100, PI, 4), ('L', 600, PI / 2, 6), ('L', 100, 0.0, 4)]), ('2', [('L', 200, 0.0, 4), ('L', 600, -PI / 2, 6), ('L', 200, PI, 4)])])   # HALF SASHAY -> 122
heads(129, 122, [('1', [('L', 316, 0.3218, 4), ('T', -8), ('L', 400, 0.0, 6), ('T', -8), ('L', 316, -0.3218, 4)]), ('2', [('L', 141, -PI / 4, 4), ('T', 8), ('L', 400, 0.0, 6), ('T', 8), ('L', 141, PI / 4, 4)])])   # CALIFORNIA TWIRL -> 123
heads(188, 122, [('1', [('T', -16)]), ('2', [('T', 16)])])   # U-TURN BACK -> 123
heads(175, 122, [('1', [('L', 316, 0.3218, 4), ('T', -8), ('L', 400, 0.0, 6), ('T', -8), ('L', 316, -0.3218, 4)]), ('2', [('L', 141, -PI / 4, 4), ('T', 8), ('L', 400, 0.0, 6), ('T', 8), ('L', 141, PI / 4, 4)])])   # PARTNER TRADE -> 123
heads(45, 122, [('1', [('CL', -8, 300, PI / 2, 8), ('CL', -8, 300, PI / 2, 8)]), ('2', [('CL', -8, 300, -PI / 2, 8), ('CL', -8, 300, -PI / 2, 8)])])   # WHEEL AROUND -> 123

# CENTRE LH TWO-FACED LINE (123)
heads(176, 123, [('1', [('L', 316, 0.3218, 4), ('T', -8), ('L', 400, 0.0, 6), ('T', -8), ('L', 316, -0.322, 4)]), ('2', [('L', 141, -0.785, 4), ('T', 8), ('L', 400, 0.0, 6), ('T', 8), ('L', 141, 0.7854, 4)])])   # TRADE -> 122
heads(181, 123, [('1', [('T', 8), ('L', 300, -PI / 2, 4), ('L', 600, 0.0, 8), ('GO', 1500, 2400, 8), ('GO', 1900, 2500, 8)]), ('2', [('T', 8), ('L', 300, -PI / 2, 4), ('L', 600, 0.0, 8), ('GO', 2900, 2400, 8), ('GO', 2500, 2500, 8)])])   # HALF TAG -> 120
heads(108, 123, [('1', [('L', 100, PI, 4), ('L', 600, PI / 2, 6), ('L', 100, 0.0, 4)]), ('2', [('L', 200, 0.0, 4), ('L', 600, -PI / 2, 6), ('L', 200, PI, 4)])])   # HALF SASHAY -> 123
heads(129, 123, [('1', [('L', 316, 0.3218, 4), ('T', -8), ('L', 400, 0.0, 6), ('T', -8), ('L', 316, -0.3218, 4)]), ('2', [('L', 141, -PI / 4, 4), ('T', 8), ('L', 400, 0.0, 6), ('T', 8), ('L', 141, PI / 4, 4)])])   # CALIFORNIA TWIRL -> 122
heads(188, 123, [('1', [('T', -16)]), ('2', [('T', 16)])])   # U-TURN BACK -> 122
heads(175, 123, [('1', [('L', 316, 0.3218, 4), ('T', -8), ('L', 400, 0.0, 6), ('T', -8), ('L', 316, -0.3218, 4)]), ('2', [('L', 141, -PI / 4, 4), ('T', 8), ('L', 400, 0.0, 6), ('T', 8), ('L', 141, PI / 4, 4)])])   # PARTNER TRADE -> 122
heads(45, 123, [('1', [('CL', -8, 300, PI / 2, 8), ('CL', -8, 300, PI / 2, 8)]), ('2', [('CL', -8, 300, -PI / 2, 8), ('CL', -8, 300, -PI / 2, 8)])])   # WHEEL AROUND -> 122

# CENTRE LH WAVE (124)
heads(173, 124, [('1', [('P', 12), ('H', 2, 300, 0.0, 12)]), ('2', [('H', 2, 300, PI, 12), ('H', 2, 300, 0.0, 12)])])   # SWING THRU -> 124
heads(521, 124, [('1', [('H', 2, 300, 0.0, 12), ('H', 2, 300, PI, 12)]), ('2', [('H', 2, 300, 0.0, 12)])])   # LEFT SWING THRU -> 124
heads(176, 124, [('1', [('H', 2, 300, 0.0, 12)]), ('2', [('H', 2, 300, 0.0, 12)])])   # TRADE -> 124
heads(177, 124, [('1', [('H', 1, 300, 0.0, 6), ('GO', 1900, 2500, 24)]), ('2', [('H', 1, 300, 0.0, 6), ('GO', 1900, 1900, 8)])])   # HINGE -> 121
heads(836, 124, [('1', [('GO', 2200, 1800, 16), ('GO', 3100, 2200, 16)]), ('2', [('GO', 2200, 1800, 0), ('GO', 2500, 2200, 0)])])   # SWING AND MIX -> 76
heads(156, 124, [('1', [('H', 3, 300, 0.0, 18), ('GO', 1900, 1900, 8)]), ('2', [('H', 3, 300, 0.0, 18), ('GO', 1900, 2500, 24)])])   # CAST OFF 3/4 -> 121
heads(818, 124, [('2', [('H', 2, 300, PI, 12)])])   # SLIP -> 124
heads(817, 124, [('1', [('L', 361, -2.1588, 8), ('L', 361, -0.9828, 8)]), ('2', [('L', 361, -2.1588, 8), ('L', 361, -0.9828, 8)])])   # SLIDE -> 76
heads(823, 124, [('1', [('H', 2, 300, 0.0, 12)]), ('2', [('H', 2, 300, 0.0, 12)])])   # SWING -> 124
heads(819, 124, [('2', [('L', 361, 2.1588, 8), ('L', 361, 0.9828, 8)])])   # SLITHER -> 123
heads(188, 124, [('1', [('T', -16)]), ('2', [('T', 16)])])   # U-TURN BACK -> 76
heads(824, 124, [('1', [('R', 16, 600, 0, 0)]), ('2', [('R', 16, 300, 0, 0)])])   # SWITCH THE WAVE -> 123
heads(719, 124, [('1', [('L', 600, -PI / 2, 18), ('H', 2, 300, 0.0, 12)]), ('2', [('R', -16, 600, 0, 0), ('P', 12)])])   # MIX -> 76
heads(149, 124, [('1', [('H', 2, 300, 0.0, 12), ('GO', 1900, 1800, 0), ('GO', 1900, 1900, 0)]), ('2', [('H', 2, 300, 0.0, 12), ('GO', 1900, 2600, 16), ('GO', 1900, 2500, 16)])])   # LEFT TURN THRU -> 57

