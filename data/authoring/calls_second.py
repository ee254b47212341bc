"""Basic, Mainstream and PLUS calls from a further start formation each, as callers use them and as
the outside checker dances them. See moves.py for the action vocabulary and calls.py for the shared
figures.

Every path keeps each pair of dancers at least 200 twips apart; dancers who pass each other pass
right shoulders.
"""
from calls import ALL, at, back, courtesy, each, fwd, leg, mirror
from calls_ms import via
from calls_tidal import LEFT_HALF, RIGHT_HALF
from moves import move

VEER_LEFT, VEER_RIGHT, RIGHT_AND_LEFT_THRU, ZOOM = 125, 126, 127, 140
LEFT_SWING_THRU, DIXIE_STYLE = 521, 523


# VEER RIGHT from right-hand two-faced lines and VEER LEFT from left-hand ones: each couple steps
# ahead and sideways to its right (left), the two couples of a line sliding past each other into a
# tandem back to back: the couple that faced in ends in the middle facing the other line's, the
# couple that faced out behind it facing out: a trade by. Everybody walks the same diagonal at once.
TRADE_BY_FROM_LINES = {1: (1900, 2500, 0), 2: (2500, 2500, 0), 3: (2500, 3300, 16), 4: (2500, 1100, 0)}
move(VEER_RIGHT, 33, (ALL, each({k: via(p) for k, p in TRADE_BY_FROM_LINES.items()})))
move(VEER_LEFT, 34, (ALL, each({k: via(p) for k, p in TRADE_BY_FROM_LINES.items()})))


# ZOOM from a completed double pass thru: as from the double pass thru, the leaders (now the outside
# couples) roll out away from each other and back into the trailers' places while the trailers
# step ahead; everybody ends facing as at the start.
move(ZOOM, 39, (ALL, [('34', [('P', 8), fwd(800, 20)]),
                      ('1', [('T', 8), fwd(400, 5), ('T', 8), fwd(800, 10), ('T', 8), fwd(400, 5), ('T', 8)]),
                      ('2', [('T', -8), fwd(400, 5), ('T', -8), fwd(800, 10), ('T', -8), fwd(400, 5), ('T', -8)])]))


# RIGHT AND LEFT THRU from right-hand waves: the dancers of each miniwave pull by (they already
# stand right shoulder to right shoulder, so each steps ahead), and the two who then stand side by
# side facing the same way (one from each miniwave of the wave) close up as a couple and courtesy
# turn: each wave becomes a box of the eight chain thru. The couples in the middle back apart 100
# before they turn and the outside couples step out 200, so that the turning couples keep their
# distance, and each couple steps back onto its place after the turn.
move(RIGHT_AND_LEFT_THRU, 31, (ALL, each({
    1: [leg(300, 600, 11)] + courtesy(True) + [back(100, 4)],
    2: [fwd(300, 11)] + courtesy(False) + [back(100, 4)],
    3: [leg(600, 600, 11)] + courtesy(True) + [fwd(200, 4)],
    4: [fwd(600, 11)] + courtesy(False) + [fwd(200, 4)]})))


# DIXIE STYLE TO A WAVE from the eight chain thru: in each box the right-hand dancers pull by
# (the one facing in slides across and passes the one facing out right shoulder to right shoulder),
# the one facing out walks on past the other couple's left-hand dancer to the far end of the wave,
# and each touches left hands with that left-hand dancer: a left-hand wave along the box, the two
# boxes' waves end to end: a left-hand tidal wave along the set's axis. The left-hand dancers wait
# until the pull by has passed them and step to the wave's centres. Positions 1, 2 are the south
# box's outside couple, 3 its centre couple's left-hand dancer; 4 is the north box's centre
# right-hand dancer, whose opposite (the south box's) is written here.
SOUTH_CENTRE_RIGHT = [('GO', 2400, 2700, 16), ('GO', 2400, 3900, 16), ('GO', 2200, 4300, 24)]
move(DIXIE_STYLE, 5, (ALL, each({1: [('P', 16), ('GO', 2200, 3700, 8)],
                                 2: [('GO', 2000, 3100, 0), ('GO', 2200, 2500, 8)],
                                 3: [('P', 10), ('GO', 2200, 3100, 24)],
                                 4: mirror(SOUTH_CENTRE_RIGHT)})))


# LEFT SWING THRU from the left-hand tidal wave: each wave of four left swings thru on its own:
# everybody turns half by the left, then the centres of each four half by the right (the very
# centres hold no hands in the second part and wait). The line stays a left-hand tidal wave.
move(LEFT_SWING_THRU, 71, (ALL, each({1: [LEFT_HALF, RIGHT_HALF], 2: [LEFT_HALF, ('P', 12)],
                                      3: [LEFT_HALF, RIGHT_HALF], 4: [LEFT_HALF, ('P', 12)]})))
