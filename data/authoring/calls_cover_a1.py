"""More A1 moves: the calls and starts added for the coverage of the A1 list (the CallIDs of
adv_calls.py). Each is walked (calls_a2.walk: every dancer walks to the place the outside checker
leaves it on, veering as VEER below says where ways cross), the places taken from the checker's
pictures dancer by dancer. See moves.py for the action vocabulary."""
from adv_calls import ID
from calls import ALL, NORMAL, at, courtesy, each, pull_by
from calls_a2 import veer
from moves import move

# How far each move's dancers veer from the straight way ({MvID: twips}; 0 where nobody meets).
VEER = {211070: -600, 211071: 600, 700035: 200, 701035: -200, 706005: 200, 706025: 400,
        706030: 300, 706038: 200, 707025: 400, 709031: -300, 709032: 300, 709033: 300,
        709034: -300, 709070: 600, 709071: -600, 712039: 200, 713036: -200, 714036: 200,
        716035: -200, 718025: 200, 719025: 300, 719030: 300, 719070: 300, 719071: 300, 721005: 200,
        721031: 200, 721032: 200, 721033: 200, 721034: 200, 721035: 200, 721036: 200, 721037: 200,
        721038: 200, 721039: 200, 727036: 200, 728035: 200, 728036: 200, 731031: -300,
        731070: -200, 733039: 1200, 737005: 200, 737025: -200, 737030: -200, 737031: -200,
        737032: 200, 737033: -200, 737034: 200, 737070: -200, 737071: 200}
WALKED = []   # (call, start, act head, targets) of every walked move, for tuning VEER


def walk(call, start, targets):
    WALKED.append((call, start, ALL, targets))
    move(call, start, (ALL, veer(start, targets, VEER.get(call * 1000 + start, 0))))


def walk_normal(call, start, targets):
    """A walked move danced in the NORMAL arrangement only (each boy faces or holds a girl as the
    call needs); other arrangements get no block, the call is not offered there."""
    moving = {k: t for k, t in targets.items() if t != at(start, k)}
    WALKED.append((call, start, NORMAL, moving))
    move(call, start, (NORMAL, veer(start, moving, VEER.get(call * 1000 + start, 0))))


CYCLE_AND_WHEEL, STEP_AND_SLIDE = ID['CYCLE AND WHEEL'], ID['STEP AND SLIDE']
RIGHT_ROLL, LEFT_ROLL = ID['RIGHT ROLL TO A WAVE'], ID['LEFT ROLL TO A WAVE']
LINEAR_CYCLE = 211

# CYCLE AND WHEEL from right- and left-hand waves and two-faced lines: the ends cycle into the
# middle of the set while the centres wheel and deal: an eight chain thru across the set, the former
# ends facing in the middle. From the eight chain thru (facing couples; the checker dances it there
# at A2): right-hand waves.
walk(CYCLE_AND_WHEEL, 31, {1: (2500, 2500, 16), 2: (2500, 3300, 0), 3: (1900, 3300, 0), 4: (2500, 1900, 0)})
walk(CYCLE_AND_WHEEL, 32, {1: (2500, 3300, 0), 2: (1900, 3300, 0), 3: (1900, 2500, 16), 4: (2500, 2500, 16)})
walk(CYCLE_AND_WHEEL, 33, {1: (2500, 2500, 16), 2: (1900, 2500, 16), 3: (1900, 3300, 0), 4: (1900, 1100, 16)})
walk(CYCLE_AND_WHEEL, 34, {1: (2500, 2500, 16), 2: (1900, 2500, 16), 3: (1900, 3300, 0), 4: (1900, 1100, 16)})
walk(CYCLE_AND_WHEEL, 5, {1: (1900, 2900, 16), 2: (1300, 2900, 0), 3: (2500, 2900, 0), 4: (1300, 1500, 0)})

# STEP AND SLIDE from facing lines (a double pass thru across the set) and lines facing out (a
# completed double pass thru): the centres step ahead, the ends slide in behind them.
walk(STEP_AND_SLIDE, 25, {1: (1900, 3300, 0), 2: (1900, 2500, 0), 3: (2500, 2500, 0), 4: (2500, 3300, 0)})
walk(STEP_AND_SLIDE, 30, {1: (1900, 3300, 16), 2: (1900, 2500, 16), 3: (2500, 2500, 16), 4: (2500, 3300, 16)})

# RIGHT ROLL TO A WAVE (the checker's "roll right to a wave") from the trade by and the completed
# double pass thru (right-hand waves across the set), lines facing out, left-hand waves and both
# two-faced lines (a right-hand tidal wave along the set). LEFT ROLL TO A WAVE from the same starts:
# left-hand waves, a left-hand tidal wave.
walk(RIGHT_ROLL, 37, {1: (2500, 2900, 0), 2: (1300, 2900, 0), 3: (1900, 2900, 16), 4: (3100, 2900, 16)})
walk(RIGHT_ROLL, 30, {1: (1300, 2200, 0), 2: (100, 2200, 0), 3: (3700, 2200, 0), 4: (2500, 2200, 0)})
walk(RIGHT_ROLL, 39, {1: (2500, 2900, 0), 2: (1300, 2900, 0), 3: (3100, 2900, 16), 4: (1900, 2900, 16)})
walk(RIGHT_ROLL, 32, {1: (100, 2200, 0), 2: (1300, 2200, 0), 3: (3700, 2200, 0), 4: (2500, 2200, 0)})
walk(RIGHT_ROLL, 33, {1: (100, 2200, 0), 2: (1300, 2200, 0), 3: (3700, 2200, 0), 4: (1900, 2200, 16)})
walk(RIGHT_ROLL, 34, {1: (2500, 2200, 0), 2: (3700, 2200, 0), 3: (1300, 2200, 0), 4: (4300, 2200, 16)})
walk(LEFT_ROLL, 37, {1: (3100, 2900, 0), 2: (1900, 2900, 0), 3: (1300, 2900, 16), 4: (2500, 2900, 16)})
walk(LEFT_ROLL, 30, {1: (1900, 2200, 0), 2: (700, 2200, 0), 3: (4300, 2200, 0), 4: (3100, 2200, 0)})
walk(LEFT_ROLL, 39, {1: (3100, 2900, 0), 2: (1900, 2900, 0), 3: (2500, 2900, 16), 4: (1300, 2900, 16)})
walk(LEFT_ROLL, 33, {1: (700, 2200, 0), 2: (1900, 2200, 0), 3: (4300, 2200, 0), 4: (1300, 2200, 16)})
walk(LEFT_ROLL, 34, {1: (3100, 2200, 0), 2: (4300, 2200, 0), 3: (1900, 2200, 0), 4: (3700, 2200, 16)})

# SCOOT AND DODGE from right- and left-hand columns: a trade by across the set. In each box the
# trailers step ahead 300 to meet, turn half by the hand of the columns (right in right-hand columns)
# about the hands they hold and walk on out of the box; the leaders dodge sideways into the other
# column, first a step out of the trailers' way (100 toward the box's middle line, 200 out of the
# box), then, once the trailers have turned past, across onto their places. Walked straight to their
# places, all eight crossed the middle line at once in one file.
def scoot_and_dodge(right):
    import math
    pivot = math.pi if right else 0.0
    x = 1900 if right else 2500          # the leaders' and the trailers' column at the box's west end
    other = 4400 - x
    toward = 2000 if right else 2400     # the leaders' step aside
    return each({1: [('L', 300, 0.0, 4), ('H', 2, 300, pivot, 12), ('L', 500, 0.0, 6)],
                 3: [('L', 300, 0.0, 4), ('H', 2, 300, pivot, 12), ('L', 300, 0.0, 4)],
                 2: [('GO', toward, 2300, 0), ('P', 8), ('GO', other, 2500, 0)],
                 4: [('GO', 4400 - toward, 3300, 16), ('GO', x, 3300, 16)]})


move(ID['SCOOT AND DODGE'], 35, (ALL, scoot_and_dodge(True)))
move(ID['SCOOT AND DODGE'], 36, (ALL, scoot_and_dodge(False)))

# PARTNER TAG from the trade by: lines facing out across the set.
walk(ID['PARTNER TAG'], 37, {1: (1500, 3100, 8), 2: (2900, 3100, 24), 3: (2900, 2500, 24), 4: (1500, 2500, 8)})

# LOCKIT from the right- and left-hand tidal waves: parallel waves of the same hand across the set.
walk(ID['LOCKIT'], 70, {1: (1500, 1300, 24), 2: (1500, 2500, 24), 3: (1500, 3100, 8), 4: (1500, 1900, 8)})
walk(ID['LOCKIT'], 71, {1: (1500, 3100, 24), 2: (1500, 1900, 24), 3: (1500, 1300, 8), 4: (1500, 2500, 8)})

# LINEAR CYCLE from the right- and left-hand tidal waves: each wave of four cycles on its own half of
# the set: an eight chain thru across the set.
walk(LINEAR_CYCLE, 70, {1: (1900, 2500, 8), 2: (1900, 1900, 8), 3: (1100, 1900, 24), 4: (1100, 2500, 24)})
walk(LINEAR_CYCLE, 71, {1: (1900, 1900, 8), 2: (1900, 2500, 8), 3: (1100, 2500, 24), 4: (1100, 1900, 24)})

# DOUBLE STAR THRU from facing lines (NORMAL, each boy facing a girl): lines facing out.
walk_normal(ID['DOUBLE STAR THRU'], 25, {1: (1900, 1500, 0), 2: (1300, 1500, 0), 3: (3100, 1500, 0), 4: (2500, 1500, 0)})


# BRACE THRU from facing lines: everybody passes thru into the other line's places, and each couple
# braces as in the eight chain thru (calls_a1.brace_thru): a normal couple courtesy turns, a
# half-sashayed one turns back in place; facing lines again. A block per arrangement whose couples
# (positions 1 and 2, 3 and 4) are a boy and a girl each.
def brace_thru_lines():
    from calls_designators import BOYS_SLOTS
    partner = {1: 2, 2: 1, 3: 4, 4: 3}
    blocks = []
    for arrangement, boys in sorted(BOYS_SLOTS.items()):
        if any((k in boys) == (partner[k] in boys) for k in (1, 3)):
            continue
        paths = {}
        for k in range(1, 5):
            x, px = at(25, k)[0], at(25, partner[k])[0]
            left = x < px   # the south line faces north: its west dancer is the couple's left one
            normal = left == (k in boys)
            paths[k] = pull_by(1400) + (courtesy(left) if normal else [('T', 16)])
        blocks.append(('%d000' % arrangement, each(paths)))
    move(ID['BRACE THRU'], 25, *blocks)


brace_thru_lines()


# Further starts of the calls above and of the other A1 calls, each danced by the outside checker
# from that start without a warning: (CallID, start, {position: the checker's place}), walked.
FURTHER = [
    (700, 35, {1: (2200, 3100, 8), 2: (2200, 2500, 24), 3: (2200, 3700, 24), 4: (2200, 4300, 8)}),  # quarter thru from RHCOL: tidal wave
    (701, 35, {1: (2200, 4300, 8), 2: (2200, 3700, 24), 3: (2200, 2500, 24), 4: (2200, 3100, 8)}),  # three quarter thru from RHCOL: tidal wave
    (706, 5, {1: (2500, 2500, 0), 2: (1900, 2500, 0), 3: (1900, 3300, 16), 4: (1900, 1100, 0)}),  # cross over circulate from 8CT: trade by
    (706, 25, {1: (1900, 1500, 0), 2: (1300, 1500, 0), 3: (3100, 1500, 0), 4: (2500, 1500, 0)}),  # cross over circulate from FL: lines-out
    (706, 30, {1: (3100, 2900, 0), 2: (2500, 2900, 0), 3: (1900, 2900, 0), 4: (1300, 2900, 0)}),  # cross over circulate from LFO: facing lines
    (706, 38, {1: (2500, 2900, 0), 2: (1300, 2900, 0), 3: (2500, 1500, 0), 4: (1300, 1500, 0)}),  # cross over circulate from DPT: waves
    (709, 31, {1: (2900, 2500, 24), 2: (1500, 2500, 8), 3: (1500, 3100, 8), 4: (1500, 1300, 8)}),  # explode the line from RHW: lines-out
    (709, 32, {1: (2900, 3100, 24), 2: (2900, 2500, 24), 3: (1500, 2500, 8), 4: (1500, 3100, 8)}),  # explode the line from LHW: lines-out
    (709, 33, {1: (2900, 3100, 24), 2: (2900, 2500, 24), 3: (1500, 2500, 8), 4: (2900, 1300, 24)}),  # explode the line from RH2FL: lines-out
    (709, 34, {1: (1500, 2500, 8), 2: (1500, 3100, 8), 3: (2900, 3100, 24), 4: (1500, 1900, 8)}),  # explode the line from LH2FL: lines-out
    (709, 70, {1: (1900, 1900, 24), 2: (1900, 2500, 24), 3: (1100, 2500, 8), 4: (1100, 1900, 8)}),  # explode the line from RHTW: trade by
    (709, 71, {1: (1900, 2500, 24), 2: (1900, 1900, 24), 3: (1100, 1900, 8), 4: (1100, 2500, 8)}),  # explode the line from LHTW: trade by
    (712, 39, {1: (3300, 2500, 8), 2: (1100, 2500, 24), 3: (1900, 2500, 8), 4: (2500, 2500, 24)}),  # horseshoe turn from CDPT: 8 chain
    (713, 36, {1: (2200, 3100, 24), 2: (2200, 2500, 8), 3: (2200, 3700, 8), 4: (2200, 4300, 24)}),  # left quarter thru from LHCOL: left tidal wave
    (714, 36, {1: (2200, 4300, 24), 2: (2200, 3700, 8), 3: (2200, 2500, 8), 4: (2200, 3100, 24)}),  # left three quarter thru from LHCOL: left tidal wave
    (716, 38, {1: (1900, 2900, 0), 2: (3100, 2900, 0), 3: (1300, 2900, 16), 4: (2500, 2900, 16)}),  # left roll to a wave from DPT: left waves
    (716, 35, {1: (1900, 2900, 0), 2: (1300, 2900, 16), 3: (2500, 2900, 16), 4: (3100, 2900, 0)}),  # left roll to a wave from RHCOL: left waves
    (716, 36, {1: (3100, 2900, 0), 2: (2500, 2900, 16), 3: (1300, 2900, 16), 4: (1900, 2900, 0)}),  # left roll to a wave from LHCOL: left waves
    (718, 25, {1: (2200, 2500, 24), 2: (2200, 3700, 24), 3: (2200, 4300, 8), 4: (2200, 3100, 8)}),  # lockit from FL: tidal wave
    (719, 25, {1: (2500, 2900, 16), 2: (3100, 2900, 16), 3: (1300, 2900, 16), 4: (1900, 2900, 16)}),  # mix from FL: lines-out
    (719, 30, {1: (3100, 2900, 0), 2: (2500, 2900, 0), 3: (1900, 2900, 0), 4: (1300, 2900, 0)}),  # mix from LFO: facing lines
    (719, 70, {1: (1300, 2200, 16), 2: (1900, 2200, 0), 3: (700, 2200, 0), 4: (100, 2200, 16)}),  # mix from RHTW: left tidal wave
    (719, 71, {1: (1300, 2200, 0), 2: (1900, 2200, 16), 3: (700, 2200, 16), 4: (100, 2200, 0)}),  # mix from LHTW: tidal wave
    (721, 5, {1: (2900, 3100, 24), 2: (1500, 3100, 8), 3: (1500, 2500, 8), 4: (1500, 1900, 8)}),  # partner tag from 8CT: lines-out
    (721, 38, {1: (2900, 3100, 24), 2: (1500, 3100, 8), 3: (2900, 2500, 24), 4: (1500, 2500, 8)}),  # partner tag from DPT: lines-out
    (721, 39, {1: (1500, 3100, 8), 2: (2900, 3100, 24), 3: (1500, 2500, 8), 4: (2900, 2500, 24)}),  # partner tag from CDPT: lines-out
    (721, 31, {1: (1900, 2500, 24), 2: (3300, 2500, 24), 3: (2500, 2500, 8), 4: (3300, 1900, 24)}),  # partner tag from RHW: trade by
    (721, 32, {1: (1900, 2500, 24), 2: (1100, 2500, 8), 3: (2500, 2500, 8), 4: (3300, 2500, 24)}),  # partner tag from LHW: trade by
    (721, 33, {1: (1900, 2500, 24), 2: (1100, 2500, 8), 3: (2500, 2500, 8), 4: (1100, 1900, 8)}),  # partner tag from RH2FL: trade by
    (721, 34, {1: (3300, 2500, 24), 2: (2500, 2500, 8), 3: (1100, 2500, 8), 4: (2500, 1900, 8)}),  # partner tag from LH2FL: trade by
    (721, 35, {1: (2900, 3100, 24), 2: (2900, 2500, 24), 3: (1500, 2500, 8), 4: (1500, 3100, 8)}),  # partner tag from RHCOL: lines-out
    (721, 36, {1: (1500, 3100, 8), 2: (1500, 2500, 8), 3: (2900, 2500, 24), 4: (2900, 3100, 24)}),  # partner tag from LHCOL: lines-out
    (722, 31, {1: (1500, 2500, 24), 2: (2900, 2500, 8), 3: (2900, 3100, 8), 4: (2900, 1300, 8)}),  # pass in from RHW: facing lines
    (722, 70, {1: (1100, 1900, 24), 2: (1100, 2500, 24), 3: (1900, 2500, 24), 4: (1900, 1900, 24)}),  # pass in from RHTW: dpt
    (723, 31, {1: (1500, 2500, 8), 2: (2900, 2500, 24), 3: (2900, 3100, 24), 4: (2900, 1300, 24)}),  # pass out from RHW: lines-out
    (723, 70, {1: (1100, 1900, 8), 2: (1100, 2500, 8), 3: (1900, 2500, 8), 4: (1900, 1900, 8)}),  # pass out from RHTW: cdpt
    (724, 31, {1: (2200, 3100, 24), 2: (2200, 2500, 8), 3: (2200, 3700, 8), 4: (2200, 100, 8)}),  # pass the sea from RHW: left tidal wave
    (724, 70, {1: (1500, 1900, 24), 2: (1500, 3100, 24), 3: (1500, 2500, 8), 4: (1500, 1300, 8)}),  # pass the sea from RHTW: left waves
    (725, 5, {1: (1500, 3100, 24), 2: (2900, 3100, 8), 3: (2900, 2500, 8), 4: (2900, 1900, 8)}),  # quarter in from 8CT: facing lines
    (725, 37, {1: (2900, 3100, 8), 2: (1500, 3100, 24), 3: (1500, 2500, 24), 4: (2900, 2500, 8)}),  # quarter in from TBY: facing lines
    (725, 38, {1: (1500, 3100, 24), 2: (2900, 3100, 8), 3: (1500, 2500, 24), 4: (2900, 2500, 8)}),  # quarter in from DPT: facing lines
    (725, 39, {1: (2900, 3100, 8), 2: (1500, 3100, 24), 3: (2900, 2500, 8), 4: (1500, 2500, 24)}),  # quarter in from CDPT: facing lines
    (725, 31, {1: (1100, 2500, 24), 2: (2500, 2500, 24), 3: (3300, 2500, 8), 4: (2500, 1900, 24)}),  # quarter in from RHW: 8 chain
    (725, 32, {1: (1100, 2500, 24), 2: (1900, 2500, 8), 3: (3300, 2500, 8), 4: (2500, 2500, 24)}),  # quarter in from LHW: 8 chain
    (725, 33, {1: (1100, 2500, 24), 2: (1900, 2500, 8), 3: (3300, 2500, 8), 4: (1900, 1900, 8)}),  # quarter in from RH2FL: 8 chain
    (725, 34, {1: (2500, 2500, 24), 2: (3300, 2500, 8), 3: (1900, 2500, 8), 4: (3300, 1900, 8)}),  # quarter in from LH2FL: 8 chain
    (725, 35, {1: (1500, 3100, 24), 2: (1500, 2500, 24), 3: (2900, 2500, 8), 4: (2900, 3100, 8)}),  # quarter in from RHCOL: facing lines
    (725, 36, {1: (2900, 3100, 8), 2: (2900, 2500, 8), 3: (1500, 2500, 24), 4: (1500, 3100, 24)}),  # quarter in from LHCOL: facing lines
    (726, 5, {1: (1500, 3100, 8), 2: (2900, 3100, 24), 3: (2900, 2500, 24), 4: (2900, 1900, 24)}),  # quarter out from 8CT: lines-out
    (726, 37, {1: (2900, 3100, 24), 2: (1500, 3100, 8), 3: (1500, 2500, 8), 4: (2900, 2500, 24)}),  # quarter out from TBY: lines-out
    (726, 38, {1: (1500, 3100, 8), 2: (2900, 3100, 24), 3: (1500, 2500, 8), 4: (2900, 2500, 24)}),  # quarter out from DPT: lines-out
    (726, 39, {1: (2900, 3100, 24), 2: (1500, 3100, 8), 3: (2900, 2500, 24), 4: (1500, 2500, 8)}),  # quarter out from CDPT: lines-out
    (726, 31, {1: (1100, 2500, 8), 2: (2500, 2500, 8), 3: (3300, 2500, 24), 4: (2500, 1900, 8)}),  # quarter out from RHW: trade by
    (726, 32, {1: (1100, 2500, 8), 2: (1900, 2500, 24), 3: (3300, 2500, 24), 4: (2500, 2500, 8)}),  # quarter out from LHW: trade by
    (726, 33, {1: (1100, 2500, 8), 2: (1900, 2500, 24), 3: (3300, 2500, 24), 4: (1900, 1900, 24)}),  # quarter out from RH2FL: trade by
    (726, 34, {1: (2500, 2500, 8), 2: (3300, 2500, 24), 3: (1900, 2500, 24), 4: (3300, 1900, 24)}),  # quarter out from LH2FL: trade by
    (726, 35, {1: (1500, 3100, 8), 2: (1500, 2500, 8), 3: (2900, 2500, 24), 4: (2900, 3100, 24)}),  # quarter out from RHCOL: lines-out
    (726, 36, {1: (2900, 3100, 24), 2: (2900, 2500, 24), 3: (1500, 2500, 8), 4: (1500, 3100, 8)}),  # quarter out from LHCOL: lines-out
    (727, 38, {1: (1300, 2900, 0), 2: (2500, 2900, 0), 3: (1900, 2900, 16), 4: (3100, 2900, 16)}),  # roll right to a wave from DPT: waves
    (727, 35, {1: (1300, 2900, 0), 2: (1900, 2900, 16), 3: (3100, 2900, 16), 4: (2500, 2900, 0)}),  # roll right to a wave from RHCOL: waves
    (727, 36, {1: (2500, 2900, 0), 2: (3100, 2900, 16), 3: (1900, 2900, 16), 4: (1300, 2900, 0)}),  # roll right to a wave from LHCOL: waves
    (731, 31, {1: (2900, 2500, 24), 2: (2900, 3100, 24), 3: (1500, 3100, 8), 4: (2900, 1900, 24)}),  # square chain thru from RHW: lines-out
    (731, 70, {1: (1900, 1900, 24), 2: (1100, 1900, 8), 3: (1100, 2500, 8), 4: (1900, 2500, 24)}),  # square chain thru from RHTW: trade by
    (733, 39, {1: (1500, 1300, 24), 2: (2900, 1300, 8), 3: (1500, 2500, 24), 4: (2900, 2500, 8)}),  # transfer the column from CDPT: facing lines
    (737, 25, {1: (2500, 2500, 16), 2: (1900, 2500, 16), 3: (2500, 3300, 16), 4: (1900, 3300, 16)}),  # cycle and wheel from FL: cdpt
    (737, 30, {1: (1900, 2500, 0), 2: (2500, 2500, 0), 3: (1900, 3300, 0), 4: (2500, 3300, 0)}),  # cycle and wheel from LFO: dpt
    (737, 70, {1: (1900, 1500, 16), 2: (1300, 1500, 16), 3: (1300, 2900, 0), 4: (1900, 2900, 0)}),  # cycle and wheel from RHTW: facing lines
    (737, 71, {1: (1900, 2900, 0), 2: (1300, 2900, 0), 3: (1300, 1500, 16), 4: (1900, 1500, 16)}),  # cycle and wheel from LHTW: facing lines
]

for call, start, targets in FURTHER:
    walk(call, start, targets)
