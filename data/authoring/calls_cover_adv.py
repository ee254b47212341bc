"""A1 and A2 calls by everybody from further starts the coverage matrix names (the CallIDs of
adv_calls.py). Each move is walked (calls_a2.veer: every dancer walks to the place the outside
checker leaves it on, veering as VEER says where ways cross); the places are taken from the
checker's pictures dancer by dancer. See moves.py for the action vocabulary."""
from calls import ALL, NORMAL, at
from calls_a2 import veer
from moves import move

# How far each move's dancers veer from the straight way ({MvID: twips}; 0 where nobody meets).
VEER = {741025: 300, 741030: 300, 741031: 300, 741032: -300, 741070: -600, 741071: 600, 735005: 200, 735025: 200, 721040: 200, 721041: 200, 700032: 200, 701032: -200, 713031: -200, 714031: 200, 825033: 200, 825034: -200, 718042: 200, 721070: 200, 721071: 200, 819070: 200, 819071: 200, 821042: 200, 824070: 300, 824071: 300, 703031: -200}
WALKED = []   # (call, start, act head, targets) of every walked move, for tuning VEER


def walk(call, start, targets, head=ALL):
    """A walked move; with head NORMAL it is danced in the NORMAL arrangement only (the dancers'
    parts depend on where the boys stand; other arrangements get no block)."""
    moving = {k: t for k, t in targets.items() if t != at(start, k)}
    WALKED.append((call, start, head, moving))
    move(call, start, (head, veer(start, moving, VEER.get(call * 1000 + start, 0))))


# (CallID, start, {position: the checker's place}), each danced by the checker from that start
# without a warning.
FURTHER = [
    (718, 42, {1: (1300, 2200, 0), 2: (1600, 1400, 24), 3: (1900, 2200, 16), 4: (1600, 3000, 8)}),  # lockit from RH diamonds: RH diamonds
    (819, 70, {1: (100, 2200, 0), 2: (1300, 2200, 16), 3: (1900, 2200, 16), 4: (700, 2200, 0)}),  # slither from RH tidal wave: RH tidal two-faced line
    (819, 71, {1: (100, 2200, 16), 2: (1300, 2200, 0), 3: (1900, 2200, 0), 4: (700, 2200, 16)}),  # slither from LH tidal wave: LH tidal two-faced line
    (821, 42, {1: (1300, 2200, 0), 2: (1600, 1400, 24), 3: (1900, 2200, 16), 4: (1600, 3000, 8)}),  # split counter rotate from RH diamonds: RH diamonds
    (824, 70, {1: (1300, 2200, 16), 2: (100, 2200, 0), 3: (700, 2200, 0), 4: (1900, 2200, 16)}),  # switch the wave from RH tidal wave: RH tidal two-faced line
    (824, 71, {1: (1300, 2200, 0), 2: (100, 2200, 16), 3: (700, 2200, 16), 4: (1900, 2200, 0)}),  # switch the wave from LH tidal wave: LH tidal two-faced line
    (825, 70, {1: (1600, 1400, 24), 2: (1300, 2200, 0), 3: (1600, 3000, 8), 4: (1900, 2200, 16)}),  # switch to a diamond from RH tidal wave: RH diamonds
    (825, 71, {1: (1600, 3000, 24), 2: (1300, 2200, 16), 3: (1600, 1400, 8), 4: (1900, 2200, 0)}),  # switch to a diamond from LH tidal wave: LH diamonds
    (837, 31, {1: (1300, 2200, 16), 2: (3700, 2200, 16), 3: (2500, 2200, 0), 4: (4300, 2200, 16)}),  # trail off from RH waves: RH tidal two-faced line
    (837, 32, {1: (1900, 2200, 0), 2: (700, 2200, 16), 3: (3100, 2200, 16), 4: (4300, 2200, 0)}),  # trail off from LH waves: LH tidal two-faced line
    # into a column of eight across the set (150 TIDAL COLUMN, FACING PAIRS; 151 TIDAL COLUMN, ENDS OUT)
    (721, 70, {1: (700, 2200, 24), 2: (100, 2200, 8), 3: (1300, 2200, 8), 4: (1900, 2200, 24)}),  # partner tag from RH tidal wave: 151
    (721, 71, {1: (700, 2200, 24), 2: (100, 2200, 8), 3: (1300, 2200, 8), 4: (1900, 2200, 24)}),  # partner tag from LH tidal wave: 151
    (725, 70, {1: (100, 2200, 24), 2: (700, 2200, 8), 3: (1900, 2200, 8), 4: (1300, 2200, 24)}),  # quarter in from RH tidal wave: 150
    (725, 71, {1: (100, 2200, 24), 2: (700, 2200, 8), 3: (1900, 2200, 8), 4: (1300, 2200, 24)}),  # quarter in from LH tidal wave: 150
    (726, 70, {1: (100, 2200, 8), 2: (700, 2200, 24), 3: (1900, 2200, 24), 4: (1300, 2200, 8)}),  # quarter out from RH tidal wave: 151
    (726, 71, {1: (100, 2200, 8), 2: (700, 2200, 24), 3: (1900, 2200, 24), 4: (1300, 2200, 8)}),  # quarter out from LH tidal wave: 151
    (816, 35, {1: (2200, 3700, 16), 2: (2200, 2500, 16), 3: (2200, 3100, 0), 4: (2200, 4300, 0)}),  # single wheel from RH columns: 150
    (816, 36, {1: (2200, 3700, 16), 2: (2200, 2500, 16), 3: (2200, 3100, 0), 4: (2200, 4300, 0)}),  # single wheel from LH columns: 150
    # into diamonds whose points face the other way (152, 153), bent lines (154) and a line of eight
    # whose halves face opposite ways four abreast (155, 156)
    (700, 32, {1: (1400, 2800, 16), 2: (2200, 1900, 8), 3: (3000, 2800, 0), 4: (2200, 3100, 8)}),  # quarter thru from LH waves: 152
    (701, 32, {1: (1400, 2800, 16), 2: (2200, 3100, 8), 3: (3000, 2800, 0), 4: (2200, 1900, 8)}),  # three quarter thru from LH waves: 152
    (713, 31, {1: (1400, 2800, 0), 2: (2200, 1900, 24), 3: (3000, 2800, 16), 4: (2200, 1300, 8)}),  # left quarter thru from RH waves: 153
    (714, 31, {1: (1400, 2800, 0), 2: (2200, 3100, 24), 3: (3000, 2800, 16), 4: (2200, 2500, 8)}),  # left three quarter thru from RH waves: 153
    (825, 33, {1: (2200, 2500, 24), 2: (1400, 2800, 16), 3: (2200, 3100, 8), 4: (1400, 1600, 16)}),  # switch to a diamond from RH 2FL: 152
    (825, 34, {1: (3000, 2800, 16), 2: (2200, 2500, 8), 3: (1400, 2800, 0), 4: (2200, 1300, 8)}),  # switch to a diamond from LH 2FL: 153
    (708, 30, {1: (1900, 2500, 16), 2: (1900, 3100, 24), 3: (2500, 3100, 8), 4: (2500, 2500, 16)}),  # ends bend from LFO: 154
    (811, 33, {1: (1300, 2200, 16), 2: (700, 2200, 16), 3: (4300, 2200, 0), 4: (1900, 2200, 16)}),  # peel and trail from RH 2FL: 156
    # into quarter-tag places with other facings (157, 158, 159)
    (721, 40, {1: (2500, 2900, 24), 2: (1900, 2900, 8), 3: (2500, 2200, 8), 4: (3100, 2200, 24)}),  # partner tag from RH quarter tag: 157
    (721, 41, {1: (1900, 2900, 8), 2: (2500, 2900, 24), 3: (2500, 2200, 8), 4: (3100, 2200, 24)}),  # partner tag from RH 3/4 tag: 157
    (725, 42, {1: (1900, 2900, 0), 2: (1300, 2200, 24), 3: (1900, 1500, 16), 4: (1900, 2200, 8)}),  # quarter in from RH diamonds: 158
    (726, 42, {1: (1900, 2900, 16), 2: (1300, 2200, 8), 3: (1900, 1500, 0), 4: (1900, 2200, 24)}),  # quarter out from RH diamonds: 159
    # the checker files TURN AND LEFT THRU at C3X
    (735, 5, {1: (2500, 3300, 0), 2: (1900, 3300, 0), 3: (1900, 2500, 16), 4: (1900, 1900, 0)}),  # turn and left thru from 8CT: 8 chain
    (735, 25, {1: (1900, 2900, 0), 2: (1300, 2900, 0), 3: (3100, 2900, 0), 4: (2500, 2900, 0)}),  # turn and left thru from FL: facing lines
]

for call, start, targets in FURTHER:
    walk(call, start, targets)

# BRACE THRU from right-hand waves (an eight chain thru) and the right-hand tidal wave (facing
# lines): each couple's brace depends on where its boy stands, so the NORMAL arrangement only.
walk(703, 31, {1: (2500, 2500, 16), 2: (1900, 2500, 16), 3: (1900, 3300, 0), 4: (1900, 1100, 16)}, NORMAL)
walk(703, 70, {1: (1900, 1500, 16), 2: (1900, 2900, 0), 3: (1300, 2900, 0), 4: (1300, 1500, 16)}, NORMAL)


# TRAIL OFF from two-faced lines: a line of eight across the set, each half four abreast facing
# one way (156 from right-hand, 155 from left-hand two-faced lines). The dancers bound for the line's ends go first; the two whose ways cross theirs wait
# until they have passed.
TRAIL_OFF = 837
move(TRAIL_OFF, 33, (ALL, [('1', [('P', 12), ('GO', 1300, 2200, 16)]), ('2', [('GO', 700, 2200, 16)]),
                          ('3', [('P', 20), ('GO', 2500, 2200, 0)]), ('4', [('GO', 100, 2200, 16)])]))
move(TRAIL_OFF, 34, (ALL, [('1', [('GO', 3700, 2200, 16)]), ('2', [('P', 12), ('GO', 3100, 2200, 16)]),
                          ('3', [('GO', 100, 2200, 0)]), ('4', [('P', 20), ('GO', 2500, 2200, 16)])]))

# The (anything) calls in the forms the floor offers (rows of adv_calls.ADDED). CLOVER AND STAR THRU
# and CROSS CLOVER AND STAR THRU from the trade by (the NORMAL arrangement, where the centres who
# star thru are a boy and a girl): the outside couples (cross) cloverleaf to the ends of the set
# while the centres star thru: a double pass thru. EXPLODE AND RIGHT AND LEFT THRU from waves, tidal
# waves and lines of four: facing lines, an eight chain thru from a tidal wave.
CLOVER_AND_STAR_THRU, CROSS_CLOVER_AND_STAR_THRU = 739, 740
EXPLODE_AND_RIGHT_AND_LEFT_THRU = 741
STAR_VEER, CROSS_WAIT = 200, 10
# the centres' star thru: each facing pair passes right shoulders and turns into a couple facing
# across the set
CENTRES_STAR_THRU = veer(37, {3: (1900, 1900, 24), 4: (2500, 1900, 8)}, STAR_VEER)
move(CLOVER_AND_STAR_THRU, 37, (NORMAL, [('1', [('R', 24, 800, 0, 0)]), ('2', [('R', -24, 800, 0, 0)])] + CENTRES_STAR_THRU))
# the outside couples cross: the left one goes first, the right one crosses behind it
move(CROSS_CLOVER_AND_STAR_THRU, 37, (NORMAL, [('1', [('GO', 1100, 2500, 24)]), ('2', [('P', CROSS_WAIT), ('GO', 3300, 2500, 8)])]
                                      + CENTRES_STAR_THRU))
walk(EXPLODE_AND_RIGHT_AND_LEFT_THRU, 31, {1: (2900, 3100, 8), 2: (1500, 3100, 24), 3: (1500, 2500, 24), 4: (1500, 1900, 24)})
walk(EXPLODE_AND_RIGHT_AND_LEFT_THRU, 32, {1: (2900, 2500, 8), 2: (2900, 3100, 8), 3: (1500, 3100, 24), 4: (1500, 2500, 24)})
walk(EXPLODE_AND_RIGHT_AND_LEFT_THRU, 70, {1: (1900, 2500, 8), 2: (1900, 1900, 8), 3: (1100, 1900, 24), 4: (1100, 2500, 24)})
walk(EXPLODE_AND_RIGHT_AND_LEFT_THRU, 71, {1: (1900, 1900, 8), 2: (1900, 2500, 8), 3: (1100, 2500, 24), 4: (1100, 1900, 24)})
walk(EXPLODE_AND_RIGHT_AND_LEFT_THRU, 25, {1: (2900, 2500, 8), 2: (2900, 3100, 8), 3: (1500, 3100, 24), 4: (1500, 2500, 24)})
walk(EXPLODE_AND_RIGHT_AND_LEFT_THRU, 30, {1: (2900, 2500, 8), 2: (2900, 3100, 8), 3: (1500, 3100, 24), 4: (1500, 2500, 24)})
