"""The A2 moves (the CallIDs of adv_calls.py). See moves.py for the action vocabulary.

The wave calls SWING, SLIP, SLIDE and SLITHER: in a right-hand wave (formation 31) the ends hold
right hands with the centres beside them and the centres hold left hands with each other; in a
left-hand wave (32) the other way round. Positions 1 and 3 are the ends, 2 and 4 the centres.
A trade is half an arm turn by the hands held: the wave keeps its hand. A slide is the two dancers
passing nose to nose into each other's place, each keeping its facing: they back a little apart
as they meet so that they pass front to front, and the wave changes hand.
"""
import math

from adv_calls import ID
from calls import ALL, arm_half, at, each, fwd, leg, side
from calls_ms import via
from moves import PI, move

SWING, SLIP, SLIDE, SLITHER = ID['SWING'], ID['SLIP'], ID['SLIDE'], ID['SLITHER']


def slide(right):
    """Slide sideways one place (600) to the right (left), passing the dancer who slides the other
    way nose to nose: 200 back by the meeting point, forward again by the end."""
    s = 300 if right else -300
    return [leg(-200, s, 8), leg(200, s, 8)]


for start, right in ((31, True), (32, False)):
    # SWING: each end trades with the centre beside by the hands they hold (right in a right-hand wave)
    move(SWING, start, (ALL, [('1234', arm_half(right))]))
    # SLIP: the centres trade by the hands they hold (left in a right-hand wave)
    move(SLIP, start, (ALL, [('24', arm_half(not right))]))
    # SLIDE: each end and the centre beside slide past each other (in a right-hand wave both go to
    # their own right)
    move(SLIDE, start, (ALL, [('1234', slide(right))]))
    # SLITHER: the centres slide past each other (to their left in a right-hand wave)
    move(SLITHER, start, (ALL, [('24', slide(not right))]))

# SLIP from right-hand two-faced lines: the centres stand as a right-hand mini-wave and trade.
move(SLIP, 33, (ALL, [('24', arm_half(True))]))

# ZIG ZAG and ZAG ZIG from parallel waves. The leaders of each box are the dancers facing away from
# the other wave, the trailers those facing it. ZIG ZAG: the leaders turn a quarter right, the
# trailers a quarter left; ZAG ZIG the other way round. Every dancer of a wave then faces the same
# way along it; the two turned waves close in 400 each toward the middle of the set: columns (right-
# hand columns from zig zag, left-hand from zag zig).
def zig_zag(start, zig):
    leaders = {31: '34', 32: '14'}[start]
    trailers = {31: '12', 32: '23'}[start]
    lead_turn = -8 if zig else 8
    close = side(400, right=zig, steps=8)
    return [(leaders, [('T', lead_turn), close]), (trailers, [('T', -lead_turn), close])]


for start in (31, 32):
    move(ID['ZIG ZAG'], start, (ALL, zig_zag(start, True)))
    move(ID['ZAG ZIG'], start, (ALL, zig_zag(start, False)))

# SWITCH THE WAVE from right- and left-hand waves: the centres run round the end beside them into
# its place while the ends cross run into the far centre's place (in a right-hand wave everybody
# runs to the right): the ends' wide arcs go round the side of the wave they face, the centres'
# short arcs the other side. The wave becomes a two-faced line.
for start, right in ((31, True), (32, False)):
    tt = -16 if right else 16
    move(ID['SWITCH THE WAVE'], start, (ALL, [('13', [('R', tt, 600, 0, 0)]), ('24', [('R', tt, 300, 0, 0)])]))


# TRADE CIRCULATE from right- and left-hand waves: the dancers facing in cross to the far place of
# their box in the other wave (each walks ahead to the middle of the set first, so that the two
# crossing a box pass right shoulders 600 apart), while the two dancers facing out in each wave
# trade with each other: one wheels wide round the outside, the other turns close inside it.
# Right-hand waves become left-hand waves and the other way round.
def trade_circulate(start):
    if start == 31:   # right-hand: 1, 2 face in; 3 and 4 (the opposite of the south wave's 1900) face out
        return each({1: via((1300, 2200, 0), (1900, 1500, 0)), 2: via((2500, 2200, 0), (3100, 1500, 0)),
                     3: [('P', 4), ('R', -16, 600, 0, 0), ('P', 4)],
                     4: [fwd(300, 4), ('R', 16, 600, 0, 0), fwd(300, 4)]})
    return each({3: via((3100, 2200, 0), (2500, 1500, 0)), 2: via((1900, 2200, 0), (1300, 1500, 0)),
                 4: [('P', 4), ('R', -16, 600, 0, 0), ('P', 4)],
                 1: [fwd(300, 4), ('R', 16, 600, 0, 0), fwd(300, 4)]})


for start in (31, 32):
    move(ID['TRADE CIRCULATE'], start, (ALL, trade_circulate(start)))


# IN ROLL CIRCULATE and OUT ROLL CIRCULATE from right- and left-hand waves: every dancer moves one
# place on the path round the two waves, the way the dancers facing in (out) circulate: the end
# who leaves its wave walks across (runs round the outside into the far end of its own wave), and
# the three others of the wave roll (turn half) into the place beside. The waves keep their hand.
def roll_circulate(start, inward):
    """{position: the arc of its roll (a half turn by tt into the place beside, 300), or a walk}."""
    right = start == 31
    s = 1 if right else -1
    if inward:   # the end facing in walks across; the others roll toward the place it leaves
        walker, rolls = (1, {2: 16, 3: -16, 4: -16}) if right else (3, {2: -16, 4: 16, 1: 16})
        paths = {walker: [fwd(1400, 12)]}
    else:        # the end facing out runs round the outside of its wave to the far end
        walker, rolls = (3, {1: -16, 4: 16, 2: -16}) if right else (1, {3: 16, 4: -16, 2: 16})
        paths = {walker: [('R', -16 * s, 900, 0, 0)]}
    paths.update({k: [('R', tt, 300, 0, 0)] for k, tt in rolls.items()})
    return each(paths)


for start in (31, 32):
    move(ID['IN ROLL CIRCULATE'], start, (ALL, roll_circulate(start, True)))
    move(ID['OUT ROLL CIRCULATE'], start, (ALL, roll_circulate(start, False)))


# The walked moves: each dancer walks to the place the call leaves it on (as the outside checker
# dances the call), turning to its new facing on the way; where two ways cross, every dancer of the
# move swings the same distance out to the left of its way, so that those who meet pass right
# shoulders (VEER below, chosen so that no two come closer than the least approach).
def veer(start, targets, amount):
    """Each position walks to its target place through a point beside the middle of its way,
    amount twips to the left of the walk (dancers who cross pass right shoulders)."""
    paths = {}
    for k, (tx, ty, tf) in targets.items():
        x, y, f = at(start, k)
        if (x, y, f) == (tx, ty, tf):
            continue   # ends where it began: stands still
        dx, dy = tx - x, ty - y
        n = math.hypot(dx, dy) or 1.0
        mx = int(round(((x + tx) / 2 + amount * dy / n) / 100.0)) * 100
        my = int(round(((y + ty) / 2 - amount * dx / n) / 100.0)) * 100
        paths[k] = via((mx, my, f), (tx, ty, tf)) if amount else via((tx, ty, tf))
    return each(paths)


# How far each walked move's dancers veer from the straight way ({MvID: twips}).
VEER = {807031: 200, 807032: -200, 700033: 200, 701033: -200, 702042: 200, 702043: 200, 702085: 200, 702086: 200, 703005: 300, 703037: 300, 706033: 400, 706034: -500, 707002: 800, 707005: 300, 709025: 400, 709030: 300, 712037: 200, 713034: -200, 714034: 200, 719033: 300, 719034: 300, 722005: 200, 723005: 200, 724005: -500, 728031: 200, 728032: 200, 730002: 200, 735031: 200, 801031: -300, 801032: 300, 802035: -1200, 802036: 1200, 803085: 300, 803086: -300, 804085: 200, 804086: -200, 808033: 400, 808034: 400, 809005: 200, 809035: 200, 810035: -200, 811035: -200, 811038: 200, 811039: 200, 812005: 200, 812025: 200, 813032: 200, 814031: -200, 814032: 200, 815031: 1200, 815032: -1200, 815040: -1400, 815087: 1400, 822031: -300, 825031: 200, 825032: -200, 826031: 200, 826032: -200, 827033: 500, 827034: -500}


def walk(call, start, targets):
    """A move in which every dancer walks to its place (veering as VEER says)."""
    move(call, start, (ALL, veer(start, targets, VEER.get(call * 1000 + start, 0))))


def walk_blocks(call, start, *blocks):
    """A walked move of designated dancers: blocks are (act head, {position: place}); the
    positions a block does not name, or names on the place they stand on, stand still."""
    amount = VEER.get(call * 1000 + start, 0)
    built = []
    for head, targets in blocks:
        moving = {k: t for k, t in targets.items() if t != at(start, k)}
        built.append((head, veer(start, moving, amount)))
    move(call, start, *built)


# RECYCLE FROM A BOX from the eight chain thru (parallel right-hand waves) and from facing lines
# (each box's couples recycle into the middle: a right-hand tidal wave); PASS AND ROLL from the
# eight chain thru (parallel right-hand waves).
walk(ID['RECYCLE FROM A BOX'], 5, {1: (1900, 2900, 16), 2: (1300, 2900, 0),
                                   3: (2500, 2900, 0), 4: (1300, 1500, 0)})
walk(ID['PASS AND ROLL'], 5, {1: (1300, 2900, 0), 2: (2500, 2900, 0),
                              3: (2500, 1500, 0), 4: (3100, 2900, 16)})
walk(ID['RECYCLE FROM A BOX'], 25, {1: (700, 2200, 16), 2: (100, 2200, 0),
                                    3: (3100, 2200, 16), 4: (2500, 2200, 0)})

# SPLIT and BOX COUNTER ROTATE from right- and left-hand waves: each box of four (the halves of the
# two waves) moves a quarter round its middle: columns of the same hand across the set.
walk(ID['SPLIT COUNTER ROTATE'], 31, {1: (1300, 1900, 24), 2: (2500, 1900, 24),
                                      3: (2500, 2500, 8), 4: (3100, 1900, 24)})
walk(ID['BOX COUNTER ROTATE'], 31, {1: (1300, 1900, 24), 2: (2500, 1900, 24),
                                    3: (2500, 2500, 8), 4: (3100, 1900, 24)})

# SCOOT AND WEAVE from right- and left-hand waves: waves of the same hand across the set.
walk(ID['SCOOT AND WEAVE'], 31, {1: (1500, 3100, 8), 2: (2900, 3100, 8),
                                 3: (2900, 1900, 8), 4: (2900, 2500, 24)})

# SWITCH TO A DIAMOND from right-hand waves: the ends become the centres of right-hand diamonds.
walk(ID['SWITCH TO A DIAMOND'], 31, {1: (2200, 2500, 24), 2: (3000, 2800, 16),
                                     3: (2200, 3100, 8), 4: (3000, 1600, 16)})

walk(ID['SPLIT COUNTER ROTATE'], 32, {1: (1900, 2500, 24), 2: (1900, 1900, 8),
                                      3: (3100, 1900, 8), 4: (3100, 2500, 24)})
walk(ID['BOX COUNTER ROTATE'], 32, {1: (1900, 2500, 24), 2: (1900, 1900, 8),
                                    3: (3100, 1900, 8), 4: (3100, 2500, 24)})

walk(ID['SCOOT AND WEAVE'], 32, {1: (1500, 1900, 24), 2: (1500, 3100, 24),
                                 3: (2900, 3100, 24), 4: (2900, 1900, 24)})

# IN ROLL and OUT ROLL CIRCULATE from right-hand two-faced lines: inverted lines (the ends facing
# out after the in roll, the centres after the out roll).
walk(ID['IN ROLL CIRCULATE'], 33, {1: (1300, 1500, 0), 2: (1300, 2900, 16),
                                   3: (2500, 2900, 0), 4: (2500, 1500, 16)})
walk(ID['OUT ROLL CIRCULATE'], 33, {1: (1900, 2900, 16), 2: (2500, 2900, 16),
                                    3: (1300, 2900, 0), 4: (1300, 1500, 16)})


# REMAKE from right-hand waves: everybody turns a quarter by the right hand, the new centres of
# each column of four (one from each wave) turn half by the left, and everybody turns three quarters
# by the right with the dancer whose hand it then holds. The dancers facing out come back to their
# own places; each dancer facing in ends on the other wave's place one to the right of the one it
# faced, facing the other way.
move(ID['REMAKE'], 31, (ALL, [('12', [('H', 1, 300, PI, 6), ('H', 2, 400, 0.0, 12), ('H', 3, 300, PI, 18)]),
                             ('34', [('H', 1, 300, PI, 6), ('P', 12), ('H', 3, 300, PI, 18)])]))

# BOX TRANSFER from right- and left-hand waves and SPLIT TRANSFER from right-hand waves: columns
# of the same hand across the set. SPLIT COUNTER ROTATE from right-hand columns: right-hand waves
# across the set. PEEL AND TRAIL from the completed double pass thru: facing lines. IN ROLL and OUT
# ROLL CIRCULATE from left-hand two-faced lines: inverted lines. TRADE CIRCULATE from right-hand
# two-faced lines: left-hand two-faced lines.
walk(ID['BOX TRANSFER'], 31, {1: (1300, 2500, 8), 2: (2500, 2500, 8),
                              3: (2500, 1900, 24), 4: (3100, 2500, 8)})
walk(ID['SPLIT TRANSFER'], 31, {1: (1300, 2500, 8), 2: (2500, 2500, 8),
                                3: (2500, 1900, 24), 4: (3100, 2500, 8)})
walk(ID['BOX TRANSFER'], 32, {1: (1900, 1900, 8), 2: (1900, 2500, 24),
                              3: (3100, 2500, 24), 4: (3100, 1900, 8)})
walk(ID['SPLIT COUNTER ROTATE'], 35, {1: (1500, 2500, 24), 2: (2900, 2500, 24),
                                      3: (2900, 3100, 8), 4: (1500, 3100, 8)})
walk(ID['PEEL AND TRAIL'], 39, {1: (3100, 2900, 0), 2: (1300, 2900, 0),
                                3: (1900, 2900, 0), 4: (2500, 2900, 0)})
walk(ID['IN ROLL CIRCULATE'], 34, {1: (3100, 2900, 16), 2: (3100, 1500, 0),
                                   3: (2500, 2900, 0), 4: (2500, 1500, 16)})
walk(ID['OUT ROLL CIRCULATE'], 34, {1: (1900, 2900, 16), 2: (2500, 2900, 16),
                                    3: (1300, 2900, 0), 4: (1300, 1500, 16)})
walk(ID['TRADE CIRCULATE'], 33, {1: (2500, 1500, 0), 2: (3100, 1500, 0),
                                 3: (2500, 2900, 0), 4: (1300, 1500, 16)})

# Second starts, walked. REMAKE from left-hand waves: left-hand waves (the checker's places).
# SPLIT TRANSFER from left-hand waves: left-hand columns across the set. SWITCH TO A DIAMOND from
# left-hand waves: left-hand diamonds. PASS AND ROLL from right-hand columns: right-hand columns.
# PEEL AND TRAIL from the double pass thru (lines facing out across the set) and from right-hand
# columns (left-hand waves across the set).
walk(ID['REMAKE'], 32, {1: (1300, 2900, 16), 2: (2500, 1500, 16), 3: (3100, 2900, 0), 4: (2500, 2900, 16)})
walk(ID['SPLIT TRANSFER'], 32, {1: (1900, 1900, 8), 2: (1900, 2500, 24), 3: (3100, 2500, 24), 4: (3100, 1900, 8)})
walk(ID['SWITCH TO A DIAMOND'], 32, {1: (2200, 3100, 24), 2: (1400, 2800, 16), 3: (2200, 2500, 8), 4: (3000, 2800, 0)})
walk(ID['PASS AND ROLL'], 35, {1: (1900, 3100, 0), 2: (2500, 3100, 16), 3: (2500, 2500, 16), 4: (1900, 2500, 0)})
walk(ID['PEEL AND TRAIL'], 38, {1: (2500, 2900, 16), 2: (1900, 2900, 16), 3: (1300, 2900, 16), 4: (3100, 2900, 16)})
walk(ID['PEEL AND TRAIL'], 35, {1: (2500, 2900, 16), 2: (1300, 2900, 16), 3: (1900, 2900, 0), 4: (3100, 2900, 0)})

# The hourglass calls, walked. SWITCH TO AN HOURGLASS from right- (left-) hand waves: the ends
# become the very centres and the points, the centres the box round them: a right- (left-) hand
# hourglass (85, 86). HOURGLASS CIRCULATE: every dancer moves up one place of the hourglass (the
# points to the very centres, the very centres out to the box, the box round to the points and on
# along it). CUT THE HOURGLASS: two-faced lines of the same hand; FLIP THE HOURGLASS: waves of the
# same hand.
walk(ID['SWITCH TO AN HOURGLASS'], 31, {1: (1900, 2200, 0), 2: (3000, 2800, 16), 3: (2200, 3400, 8), 4: (3000, 1600, 16)})
walk(ID['SWITCH TO AN HOURGLASS'], 32, {1: (2200, 3400, 24), 2: (1400, 2800, 16), 3: (2500, 2200, 0), 4: (3000, 2800, 0)})
walk(ID['HOURGLASS CIRCULATE'], 85, {1: (1000, 2200, 0), 2: (1600, 1400, 24), 3: (2200, 1900, 24), 4: (2800, 1400, 24)})
walk(ID['HOURGLASS CIRCULATE'], 86, {1: (2200, 2500, 24), 2: (1600, 3000, 24), 3: (1000, 2200, 16), 4: (1600, 1400, 8)})
walk(ID['CUT THE HOURGLASS'], 85, {1: (1500, 1900, 24), 2: (1500, 1300, 24), 3: (1500, 2500, 8), 4: (2900, 1300, 24)})
walk(ID['CUT THE HOURGLASS'], 86, {1: (1500, 1900, 8), 2: (1500, 3100, 24), 3: (1500, 2500, 24), 4: (1500, 1300, 8)})
walk(ID['FLIP THE HOURGLASS'], 85, {1: (1500, 2500, 24), 2: (1500, 1300, 24), 3: (1500, 1900, 8), 4: (2900, 1300, 24)})
walk(ID['FLIP THE HOURGLASS'], 86, {1: (1500, 2500, 8), 2: (1500, 3100, 24), 3: (1500, 1900, 24), 4: (1500, 1300, 8)})

# More A2 calls, walked. CHECKMATE THE COLUMN from right- (left-) hand columns: two-faced lines of
# the same hand across the set. PASS AND ROLL YOUR NEIGHBOR from the eight chain thru (left-hand
# waves) and from right-hand columns (a left-hand tidal wave). MOTIVATE and SCOOT CHAIN THRU from
# right- and left-hand waves: waves of the same hand; SCOOT CHAIN THRU from the right-hand quarter
# tag: a right-hand three-quarter tag. SCOOT AND WEAVE from the right-hand quarter tag: right-hand
# waves.
walk(ID['CHECKMATE THE COLUMN'], 35, {1: (2900, 1900, 24), 2: (2900, 1300, 24), 3: (1500, 1900, 24), 4: (1500, 1300, 24)})
walk(ID['CHECKMATE THE COLUMN'], 36, {1: (1500, 1900, 8), 2: (1500, 1300, 8), 3: (2900, 1900, 8), 4: (2900, 1300, 8)})
walk(ID['PASS AND ROLL YOUR NEIGHBOR'], 5, {1: (1500, 3100, 24), 2: (2900, 3100, 24), 3: (2900, 2500, 8), 4: (2900, 1900, 24)})
walk(ID['PASS AND ROLL YOUR NEIGHBOR'], 35, {1: (2200, 4300, 24), 2: (2200, 3100, 24), 3: (2200, 2500, 8), 4: (2200, 3700, 8)})
walk(ID['MOTIVATE'], 31, {1: (2500, 1500, 0), 2: (2500, 2900, 0), 3: (3100, 2900, 16), 4: (3100, 1500, 16)})
walk(ID['MOTIVATE'], 32, {1: (1300, 2900, 16), 2: (1900, 2900, 0), 3: (1900, 1500, 0), 4: (3100, 2900, 0)})
walk(ID['SCOOT CHAIN THRU'], 31, {1: (3100, 2900, 16), 2: (2500, 1500, 0), 3: (2500, 2900, 0), 4: (3100, 1500, 16)})
walk(ID['SCOOT CHAIN THRU'], 32, {1: (1900, 2900, 0), 2: (1900, 1500, 0), 3: (1300, 2900, 16), 4: (3100, 2900, 0)})
walk(ID['SCOOT CHAIN THRU'], 40, {1: (2500, 2900, 16), 2: (2500, 2200, 0), 3: (1300, 2200, 0), 4: (2500, 1500, 0)})
walk(ID['SCOOT AND WEAVE'], 40, {1: (1500, 3100, 8), 2: (2900, 3100, 8), 3: (2900, 1900, 8), 4: (2900, 2500, 24)})

# SCOOT AND WEAVE from the left-hand quarter tag: left-hand waves.
walk(ID['SCOOT AND WEAVE'], 87, {1: (2900, 3100, 24), 2: (1500, 3100, 24), 3: (1500, 1900, 24), 4: (1500, 2500, 8)})

# ZIG ZIG and ZAG ZAG from right- and left-hand waves: the leaders and the trailers of each box all
# turn a quarter right (left) and the two waves close in as facing or back-to-back pairs. From
# right-hand waves a zig zig ends in an eight chain thru and a zag zag in a trade by across the set;
# from left-hand waves the other way round.
walk(ID['ZIG ZIG'], 31, {1: (1100, 2500, 24), 2: (2500, 2500, 24), 3: (3300, 2500, 8), 4: (2500, 1900, 24)})
walk(ID['ZIG ZIG'], 32, {1: (1100, 2500, 8), 2: (1900, 2500, 24), 3: (3300, 2500, 24), 4: (2500, 2500, 8)})
walk(ID['ZAG ZAG'], 31, {1: (1100, 2500, 8), 2: (2500, 2500, 8), 3: (3300, 2500, 24), 4: (2500, 1900, 8)})
walk(ID['ZAG ZAG'], 32, {1: (1100, 2500, 24), 2: (1900, 2500, 8), 3: (3300, 2500, 8), 4: (2500, 2500, 24)})

# SINGLE WHEEL from facing lines and lines facing out: in each couple the dancer on the right walks
# forward round the one on the left, who turns back in place; each pair ends as a tandem facing the
# other way: a completed double pass thru (from facing lines) or a double pass thru (from lines facing
# out) across the set.
walk(ID['SINGLE WHEEL'], 25, {1: (1900, 2500, 16), 2: (1900, 3300, 16), 3: (2500, 2500, 16), 4: (2500, 3300, 16)})
walk(ID['SINGLE WHEEL'], 30, {1: (1900, 3300, 0), 2: (1900, 2500, 0), 3: (2500, 3300, 0), 4: (2500, 2500, 0)})

# 6 BY 2 ACEY DEUCEY from the diamonds and the hourglasses: the two very centres trade while the six
# others circulate one place round the outside of the formation; it ends in the same formation.
walk(ID['6 BY 2 ACEY DEUCEY'], 42, {1: (1300, 2200, 0), 2: (1600, 1400, 24), 3: (2800, 1400, 24), 4: (2500, 2200, 0)})
walk(ID['6 BY 2 ACEY DEUCEY'], 43, {1: (2800, 3000, 24), 2: (1600, 3000, 24), 3: (1300, 2200, 16), 4: (2500, 2200, 16)})
walk(ID['6 BY 2 ACEY DEUCEY'], 85, {1: (1000, 2200, 0), 2: (1600, 1400, 24), 3: (2800, 1400, 24), 4: (2200, 2500, 8)})
walk(ID['6 BY 2 ACEY DEUCEY'], 86, {1: (2800, 3000, 24), 2: (1600, 3000, 24), 3: (1000, 2200, 16), 4: (2200, 2500, 24)})

# TRADE CIRCULATE from left-hand two-faced lines: right-hand two-faced lines.
walk(ID['TRADE CIRCULATE'], 34, {1: (1300, 1500, 0), 2: (1900, 1500, 0), 3: (1300, 2900, 0), 4: (2500, 1500, 16)})

# SCOOT CHAIN THRU from the left-hand quarter tag: the left-hand three-quarter tag (88), the mirror
# image of the right-hand quarter tag's.
walk(ID['SCOOT CHAIN THRU'], 87, {1: (1900, 2900, 16), 2: (1900, 2200, 0), 3: (3100, 2200, 0), 4: (1900, 1500, 0)})

# SPIN THE WINDMILL LEFT and RIGHT (the variants of the SPIN THE WINDMILL label) from the right- and
# left-hand quarter tags. The centres' wave turns half by the right (the hands held in a right-hand
# wave; the left-hand quarter tag dances the mirror image), its very centres half by the left, and
# the centres cast off three quarters and step apart 100 into the middle of the new lines. The
# outsides face the named way and circulate two places round the outside of the centres' wave as
# lines do: along their own side, up the outside lane 400 beyond the wave's end and along the far
# side, the leader of each couple ending on the far end of its line. From the right-hand quarter tag
# LEFT makes right-hand two-faced lines and RIGHT left-hand waves; from the left-hand quarter tag LEFT
# makes right-hand waves and RIGHT left-hand two-faced lines (all across the set).
def windmill(outsides_left, mirror):
    if outsides_left:
        outsides = {1: [(900, 2900, 8), (900, 1300, 0), (2900, 1300, 24)],
                    2: [(900, 2900, 8), (900, 1300, 0), (1500, 1300, 24)]}
    else:
        outsides = {1: [(3500, 2900, 24), (3500, 1300, 0), (2900, 1300, 8)],
                    2: [(3500, 2900, 24), (3500, 1300, 0), (1500, 1300, 8)]}
    right, left = (0.0, PI) if mirror else (PI, 0.0)

    def place(x, y, f):
        return (4400 - x, y, (32 - f) % 32) if mirror else (x, y, f)
    paths = {k: via(*[place(*p) for p in ps]) for k, ps in outsides.items()}
    paths[3] = [('H', 2, 300, right, 12), ('H', 2, 300, left, 12), ('H', 3, 300, right, 18)] + via(place(1500, 1900, 24))
    paths[4] = [('H', 2, 300, right, 12), ('P', 12), ('H', 3, 300, right, 18)] + via(place(2900, 1900, 24))
    return each(paths)


for start, mirror in ((40, False), (87, True)):
    # the mirror image of a left windmill is a right one
    move(ID['SPIN THE WINDMILL LEFT'], start, (ALL, windmill(not mirror, mirror)))
    move(ID['SPIN THE WINDMILL RIGHT'], start, (ALL, windmill(mirror, mirror)))


# SPIN THE WINDMILL LEFT and RIGHT from the trade by: the centre couples step to a right-hand wave
# across the middle (the quarter tag's centre wave, its ends on the other side) and dance it as from
# the quarter tag; the outsides, facing out, face the named way and circulate two places round the
# outside. LEFT makes left-hand waves and RIGHT right-hand two-faced lines across the set.
def windmill_trade_by(outsides_left):
    if outsides_left:
        outsides = {1: [(3500, 3300, 24), (3500, 1300, 0), (1500, 1300, 8)],
                    2: [(3500, 3300, 24), (3500, 1300, 0), (2900, 1300, 8)]}
    else:
        outsides = {1: [(900, 3300, 8), (900, 1300, 0), (1500, 1300, 24)],
                    2: [(900, 3300, 8), (900, 1300, 0), (2900, 1300, 24)]}
    paths = {k: via(*ps) for k, ps in outsides.items()}
    paths[3] = via((1300, 2200, 0)) + [('H', 2, 300, PI, 12), ('H', 2, 300, 0.0, 12), ('H', 3, 300, PI, 18)] + via((2900, 2500, 8))
    paths[4] = via((2500, 2200, 0)) + [('H', 2, 300, PI, 12), ('P', 12), ('H', 3, 300, PI, 18)] + via((2900, 1900, 24))
    return each(paths)


move(ID['SPIN THE WINDMILL LEFT'], 37, (ALL, windmill_trade_by(True)))
move(ID['SPIN THE WINDMILL RIGHT'], 37, (ALL, windmill_trade_by(False)))


# SPIN THE WINDMILL LEFT and RIGHT from the right-hand three-quarter tag: the centres' wave is the
# quarter tag's and dances as there; the outsides, facing out, face the named way and circulate two
# places round the outside. LEFT makes left-hand waves and RIGHT right-hand two-faced lines across
# the set; from the left-hand three-quarter tag (the mirror image) LEFT makes left-hand two-faced
# lines and RIGHT right-hand waves.
def windmill_three_quarter_tag(outsides_left, mirror=False):
    """From the right-hand three-quarter tag; with mirror, its mirror image from the left-hand one
    (where the named way is the other)."""
    if mirror:
        def place(x, y, f):
            return (4400 - x, y, (32 - f) % 32)
        acts = windmill_three_quarter_tag(not outsides_left)
        flipped = {'H': lambda a: ('H', a[1], a[2], 0.0 if a[3] else PI, a[4]),
                   'GO': lambda a: ('GO',) + place(*a[1:])}
        return [(k, [flipped.get(a[0], lambda a: a)(a) for a in path]) for k, path in acts]
    if outsides_left:
        outsides = {1: [(3500, 2900, 24), (3500, 1300, 0), (1500, 1300, 8)],
                    2: [(3500, 2900, 24), (3500, 1300, 0), (2900, 1300, 8)]}
    else:
        outsides = {1: [(900, 2900, 8), (900, 1300, 0), (1500, 1300, 24)],
                    2: [(900, 2900, 8), (900, 1300, 0), (2900, 1300, 24)]}
    paths = {k: via(*ps) for k, ps in outsides.items()}
    paths[3] = [('H', 2, 300, PI, 12), ('H', 2, 300, 0.0, 12), ('H', 3, 300, PI, 18)] + via((1500, 1900, 24))
    paths[4] = [('H', 2, 300, PI, 12), ('P', 12), ('H', 3, 300, PI, 18)] + via((2900, 1900, 24))
    return each(paths)


move(ID['SPIN THE WINDMILL LEFT'], 41, (ALL, windmill_three_quarter_tag(True)))
move(ID['SPIN THE WINDMILL RIGHT'], 41, (ALL, windmill_three_quarter_tag(False)))
move(ID['SPIN THE WINDMILL LEFT'], 88, (ALL, windmill_three_quarter_tag(True, mirror=True)))
move(ID['SPIN THE WINDMILL RIGHT'], 88, (ALL, windmill_three_quarter_tag(False, mirror=True)))


# SPIN THE WINDMILL LEFT and RIGHT from the double pass thru: the centre couples step to a wave and
# dance as from the trade by; the outsides, facing in, face the named way and circulate two places
# round the outside as from the quarter tag. LEFT makes right-hand two-faced lines and RIGHT left-hand
# waves across the set.
def windmill_double_pass_thru(outsides_left):
    if outsides_left:
        outsides = {1: [(900, 3300, 8), (900, 1300, 0), (2900, 1300, 24)],
                    2: [(900, 3300, 8), (900, 1300, 0), (1500, 1300, 24)]}
    else:
        outsides = {1: [(3500, 3300, 24), (3500, 1300, 0), (2900, 1300, 8)],
                    2: [(3500, 3300, 24), (3500, 1300, 0), (1500, 1300, 8)]}
    paths = dict(windmill_trade_by(outsides_left))
    paths.update({str(k): via(*ps) for k, ps in outsides.items()})
    return sorted(paths.items())


move(ID['SPIN THE WINDMILL LEFT'], 38, (ALL, windmill_double_pass_thru(True)))
move(ID['SPIN THE WINDMILL RIGHT'], 38, (ALL, windmill_double_pass_thru(False)))
