"""Basic, Mainstream and PLUS calls from a further start formation each, as callers use them and as
the outside checker dances them. See moves.py for the action vocabulary and calls.py for the shared
figures.

Every path keeps each pair of dancers at least 200 twips apart; dancers who pass each other pass
right shoulders.
"""
from calls import ALL, at, back, courtesy, each, fwd, leg, mirror
from calls_ms import via
from calls_tidal import LEFT_HALF, RIGHT_HALF
from moves import PI, move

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


# CHAIN DOWN THE LINE from left-hand waves: the centres of each wave turn half by the right, then
# each new centre courtesy turns the end beside it (they stand side by side facing opposite ways,
# left hand to left hand) into a couple facing across toward the other half of its wave, a quarter
# round from the wave: facing lines across the set, each wave's halves facing each other. The ends
# wait while the centres trade.
CHAIN_DOWN_THE_LINE, PEEL_OFF, DOUBLE_PASS_THRU, PING_PONG = 189, 213, 137, 214
move(CHAIN_DOWN_THE_LINE, 32, (ALL, each({1: [('P', 12), ('GO', 1500, 2500, 24)],
                                         2: [RIGHT_HALF, ('GO', 2900, 2500, 8)],
                                         3: [('P', 12), ('GO', 2900, 3100, 8)],
                                         4: [RIGHT_HALF, ('GO', 1500, 3100, 24)]})))


# PEEL OFF from the double pass thru: in each box the leaders (the centre couples, facing each
# other) turn a quarter away from the box's middle, walk out to the ends of the line and turn on
# back to face out; the trailers step up into the line's centres and turn back away from the middle
# of their couple: lines facing out. The leaders turn in place first so that the two boxes' leaders,
# facing each other 600 apart, keep their distance.
move(PEEL_OFF, 38, (ALL, each({1: [fwd(400, 12), ('T', 16)],
                               2: [fwd(400, 12), ('T', -16)],
                               3: [('T', 8), fwd(600, 8), ('T', 8), fwd(400, 6)],
                               4: [('T', -8), fwd(600, 8), ('T', -8), fwd(400, 6)]})))


# DOUBLE PASS THRU from the right-hand quarter tag: everybody walks ahead on a lane, passing those
# coming the other way right shoulder to right shoulder (the lanes 200 aside of the places' columns),
# the wave's dancers on to the far end, the outsides to the trailers' places behind them: a
# completed double pass thru. The wave's ends come in along a slant, each clear of the lanes while
# the others pass. Three legs for everybody in the same frames: out onto the lane, along it, back
# onto the place.
from calls_plus2 import path  # noqa: E402

QTAG_DPT = {1: [(1700, 2700), (1700, 2100), (1900, 1900)],
            2: [(2300, 2700), (2300, 2100), (2500, 1900)],
            3: [(2900, 2600), (2700, 3000), (2500, 3300)],
            4: [(2300, 2000), (2300, 1300), (2500, 1100)]}
move(DOUBLE_PASS_THRU, 40, (ALL, each({k: path(at(40, k), [(pts[0], 4), (pts[1], 10), (pts[2], 4)])
                                       for k, pts in QTAG_DPT.items()})))


# PING PONG CIRCULATE from the left-hand quarter tag: the right-hand quarter tag's move seen in a
# mirror (west and east exchanged): the outside couples step into the wave, the wave's dancers walk
# out to the outside couple's places and trade there as a couple, turning the other way round.
from calls import trade  # noqa: E402

move(PING_PONG, 87, (ALL, each({
    1: path(at(87, 1), [((3100, 2200), 10), ('P', 22)]),
    2: path(at(87, 2), [((1900, 2200), 10), ('P', 22)]),
    3: path(at(87, 3), [((1900, 2900), 10)]) + trade(True),
    4: path(at(87, 4), [((1900, 1500), 10)]) + trade(False)})))


# ARM TURN LEFT FULL by the centres of right-hand waves and ARM TURN RIGHT FULL by the centres of
# left-hand waves, who hold the other hand than the ends: once round about the hands they hold
# (300 each side of them, 600 clear of the ends, who wait) and back onto their own places, as the
# half turns by the centres go half round.
from calls import CENTRES  # noqa: E402

ARM_TURN_RIGHT_FULL, ARM_TURN_LEFT_FULL = 57, 59
move(ARM_TURN_LEFT_FULL, 31, (CENTRES, [('24', [('H', 4, 300, 0.0, 20)])]))
move(ARM_TURN_RIGHT_FULL, 32, (CENTRES, [('24', [('H', 4, 300, PI, 20)])]))
