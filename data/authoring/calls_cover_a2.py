"""More A2 moves: the calls and starts added for the coverage of the A2 list (the CallIDs of
adv_calls.py), walked as in calls_cover_a1.py, the places taken from the outside checker's
pictures dancer by dancer. See moves.py for the action vocabulary."""
from adv_calls import ID
from calls import ALL, each
from calls_ms import via
from calls_a2 import veer
from moves import move

# How far each move's dancers veer from the straight way ({MvID: twips}; 0 where nobody meets).
VEER = {800005: 200, 800025: 200, 800030: 200, 800037: 200, 800038: 200, 801030: 600, 802038: 400,
        807038: -300, 809031: 200, 811036: 200, 812031: -200, 812032: 200, 812070: -200,
        812071: 200, 813033: 200, 813035: 200, 814035: -200, 814036: 200, 814037: -400,
        814039: -200, 817025: 200, 817030: 200, 817033: 200, 817034: 200, 817070: 200, 817071: 200,
        818070: 200, 818071: 200, 819025: 200, 819030: 200, 819033: 200, 819034: 200, 821005: 200,
        821025: 200, 821030: 200, 821037: 200, 821038: 200, 822030: 600, 823025: 200, 823030: 200,
        823033: 200, 823034: 200, 823070: 200, 823071: 200, 824025: 300, 824030: 300, 824033: 300,
        824034: 300, 827025: 600, 827030: 200, 835033: 1000, 835034: -1000, 836005: -600,
        836025: -1200, 836030: 400, 836031: 400, 836032: 400, 836033: 400, 836034: 400,
        836070: 400, 836071: 400, 837035: 400, 837036: -400}
WALKED = []   # (call, start, act head, targets) of every walked move, for tuning VEER


def walk(call, start, targets):
    WALKED.append((call, start, ALL, targets))
    move(call, start, (ALL, veer(start, targets, VEER.get(call * 1000 + start, 0))))


# DIAMOND CHAIN THRU from right- (left-) hand diamonds: two-faced lines of the same hand across the
# set.
walk(ID['DIAMOND CHAIN THRU'], 42, {1: (1500, 2500, 8), 2: (1500, 1300, 24), 3: (2900, 2500, 8), 4: (1500, 3100, 8)})
walk(ID['DIAMOND CHAIN THRU'], 43, {1: (2900, 1900, 8), 2: (1500, 3100, 24), 3: (1500, 1900, 8), 4: (1500, 1300, 8)})

# TRAIL OFF from right- (left-) hand columns: two-faced lines of the same hand along the set; from
# the double pass thru: lines facing out; from the completed double pass thru: facing lines.
walk(ID['TRAIL OFF'], 35, {1: (2500, 2900, 16), 2: (3100, 2900, 16), 3: (1900, 2900, 0), 4: (1300, 2900, 0)})
walk(ID['TRAIL OFF'], 36, {1: (1900, 2900, 16), 2: (1300, 2900, 16), 3: (2500, 2900, 0), 4: (3100, 2900, 0)})
# In each box the two rows change sides as they close up into one line: the row nearer the middle
# of the set passes on a lane nearer the middle, the pairs crossing 200 to 400 apart.
move(ID['TRAIL OFF'], 38, (ALL, each({1: via((2200, 3500, 0), (2500, 3500, 0), (2500, 2900, 16)),
                                      2: via((2200, 3100, 0), (1900, 3200, 0), (1900, 2900, 16)),
                                      3: via((2200, 2300, 0), (2500, 2300, 0), (3100, 2900, 16)),
                                      4: via((2200, 2700, 0), (1900, 2600, 0), (1300, 2900, 16))})))
move(ID['TRAIL OFF'], 39, (ALL, each({1: via((2200, 3500, 16), (1900, 3500, 16), (1300, 2900, 0)),
                                      2: via((2200, 3100, 16), (2500, 3200, 16), (3100, 2900, 0)),
                                      3: via((2200, 2300, 16), (1900, 2300, 16), (1900, 2900, 0)),
                                      4: via((2200, 2700, 16), (2500, 2600, 16), (2500, 2900, 0))})))

# MINI BUSY from right-hand two-faced lines: a right-hand quarter tag.
walk(ID['MINI BUSY'], 33, {1: (1900, 2200, 16), 2: (3100, 2200, 16), 3: (2500, 2900, 0), 4: (2500, 1500, 16)})

# SWING AND MIX from right- (left-) hand waves and two-faced lines: the formation of the other hand;
# from the right-hand tidal wave: the left-hand tidal wave.
walk(ID['SWING AND MIX'], 31, {1: (3100, 2900, 0), 2: (1900, 2900, 0), 3: (1300, 2900, 16), 4: (1900, 1500, 0)})
walk(ID['SWING AND MIX'], 32, {1: (3100, 2900, 16), 2: (2500, 2900, 0), 3: (1300, 2900, 0), 4: (1900, 2900, 16)})
walk(ID['SWING AND MIX'], 33, {1: (3100, 2900, 0), 2: (2500, 2900, 0), 3: (1300, 2900, 16), 4: (2500, 1500, 0)})
walk(ID['SWING AND MIX'], 34, {1: (1900, 2900, 0), 2: (1300, 2900, 0), 3: (2500, 2900, 16), 4: (1300, 1500, 0)})
walk(ID['SWING AND MIX'], 70, {1: (1900, 2200, 0), 2: (1300, 2200, 16), 3: (100, 2200, 16), 4: (700, 2200, 0)})

# SPLIT TRANSFER from right- (left-) hand columns: waves of the same hand across the set.
walk(ID['SPLIT TRANSFER'], 35, {1: (1500, 3100, 8), 2: (2900, 3100, 8), 3: (2900, 2500, 24), 4: (1500, 2500, 24)})
walk(ID['SPLIT TRANSFER'], 36, {1: (2900, 3100, 24), 2: (1500, 3100, 24), 3: (1500, 2500, 8), 4: (2900, 2500, 8)})

# ZIG ZAG from the double pass thru, the trade by, the completed double pass thru and the eight chain
# thru: right-hand waves across the set. ZAG ZIG from right- and left-hand columns, the double pass
# thru and the trade by: left-hand waves across the set.
walk(ID['ZIG ZAG'], 38, {1: (1500, 3100, 8), 2: (2900, 3100, 8), 3: (1500, 2500, 24), 4: (2900, 2500, 24)})
walk(ID['ZIG ZAG'], 37, {1: (2900, 3100, 8), 2: (1500, 3100, 8), 3: (1500, 2500, 24), 4: (2900, 2500, 24)})
walk(ID['ZIG ZAG'], 39, {1: (2900, 3100, 8), 2: (1500, 3100, 8), 3: (2900, 2500, 24), 4: (1500, 2500, 24)})
walk(ID['ZIG ZAG'], 5, {1: (1500, 3100, 8), 2: (2900, 3100, 8), 3: (2900, 2500, 24), 4: (2900, 1900, 8)})
walk(ID['ZAG ZIG'], 35, {1: (1500, 3100, 24), 2: (1500, 2500, 8), 3: (2900, 2500, 8), 4: (2900, 3100, 24)})
walk(ID['ZAG ZIG'], 36, {1: (2900, 3100, 24), 2: (2900, 2500, 8), 3: (1500, 2500, 8), 4: (1500, 3100, 24)})
walk(ID['ZAG ZIG'], 38, {1: (1500, 3100, 24), 2: (2900, 3100, 24), 3: (1500, 2500, 8), 4: (2900, 2500, 8)})
walk(ID['ZAG ZIG'], 37, {1: (2900, 3100, 24), 2: (1500, 3100, 24), 3: (1500, 2500, 8), 4: (2900, 2500, 8)})

# BOX COUNTER ROTATE from facing lines (an eight chain thru across the set), lines facing out (a
# trade by) and right- (left-) hand columns (waves of the same hand).
walk(ID['BOX COUNTER ROTATE'], 25, {1: (1100, 1900, 24), 2: (1900, 1900, 8), 3: (2500, 1900, 24), 4: (3300, 1900, 8)})
walk(ID['BOX COUNTER ROTATE'], 30, {1: (1100, 2500, 8), 2: (1900, 2500, 24), 3: (2500, 2500, 8), 4: (3300, 2500, 24)})
walk(ID['BOX COUNTER ROTATE'], 35, {1: (1500, 2500, 24), 2: (2900, 2500, 24), 3: (2900, 3100, 8), 4: (1500, 3100, 8)})
walk(ID['BOX COUNTER ROTATE'], 36, {1: (2900, 2500, 8), 2: (1500, 2500, 8), 3: (1500, 3100, 24), 4: (2900, 3100, 24)})

# ZIG ZAG from right- and left-hand columns: right-hand waves; ZAG ZIG from the eight chain thru and
# the completed double pass thru: left-hand waves (all across the set).
walk(ID['ZIG ZAG'], 35, {1: (1500, 3100, 8), 2: (1500, 2500, 24), 3: (2900, 2500, 24), 4: (2900, 3100, 8)})
walk(ID['ZIG ZAG'], 36, {1: (2900, 3100, 8), 2: (2900, 2500, 24), 3: (1500, 2500, 24), 4: (1500, 3100, 8)})
walk(ID['ZAG ZIG'], 5, {1: (1500, 3100, 24), 2: (2900, 3100, 24), 3: (2900, 2500, 8), 4: (2900, 1900, 24)})
walk(ID['ZAG ZIG'], 39, {1: (2900, 3100, 24), 2: (1500, 3100, 24), 3: (2900, 2500, 8), 4: (1500, 2500, 8)})

# MINI BUSY from left-hand two-faced lines: the left-hand quarter tag. SWING AND MIX from the
# left-hand tidal wave: the right-hand tidal wave.
walk(ID['MINI BUSY'], 34, {1: (1300, 2200, 16), 2: (2500, 2200, 16), 3: (2500, 2900, 0), 4: (2500, 1500, 16)})
walk(ID['SWING AND MIX'], 71, {1: (1900, 2200, 16), 2: (1300, 2200, 0), 3: (100, 2200, 0), 4: (700, 2200, 16)})

# BOX COUNTER ROTATE from the eight chain thru (facing lines), the trade by (lines facing out) and the
# double pass thru (right-hand waves); SPLIT COUNTER ROTATE from left-hand columns (left-hand waves),
# facing lines (an eight chain thru) and lines facing out (a trade by); BOX TRANSFER from right- and
# left-hand columns (waves of the same hand). All across the set.
walk(ID['BOX COUNTER ROTATE'], 5, {1: (1500, 2500, 24), 2: (2900, 2500, 8), 3: (2900, 3100, 8), 4: (2900, 1300, 8)})
walk(ID['BOX COUNTER ROTATE'], 37, {1: (1500, 3100, 8), 2: (2900, 3100, 24), 3: (2900, 2500, 24), 4: (1500, 2500, 8)})
walk(ID['BOX COUNTER ROTATE'], 38, {1: (1500, 2500, 24), 2: (2900, 3100, 8), 3: (2900, 2500, 24), 4: (1500, 3100, 8)})
walk(ID['SPLIT COUNTER ROTATE'], 36, {1: (2900, 2500, 8), 2: (1500, 2500, 8), 3: (1500, 3100, 24), 4: (2900, 3100, 24)})
walk(ID['SPLIT COUNTER ROTATE'], 25, {1: (1100, 1900, 24), 2: (1900, 1900, 8), 3: (2500, 1900, 24), 4: (3300, 1900, 8)})
walk(ID['SPLIT COUNTER ROTATE'], 30, {1: (1100, 2500, 8), 2: (1900, 2500, 24), 3: (2500, 2500, 8), 4: (3300, 2500, 24)})
walk(ID['BOX TRANSFER'], 35, {1: (1500, 3100, 8), 2: (2900, 3100, 8), 3: (2900, 2500, 24), 4: (1500, 2500, 24)})
walk(ID['BOX TRANSFER'], 36, {1: (2900, 3100, 24), 2: (1500, 3100, 24), 3: (1500, 2500, 8), 4: (2900, 2500, 8)})


# Further starts of the calls above and of the other A2 calls, each danced by the outside checker
# from that start without a warning: (CallID, start, {position: the checker's place}), walked.
FURTHER = [
    (801, 30, {1: (1100, 1900, 24), 2: (1900, 1900, 8), 3: (2500, 1900, 24), 4: (3300, 1900, 8)}),  # box transfer from LFO: 8 chain
    (802, 38, {1: (2900, 1900, 24), 2: (1500, 1900, 8), 3: (2900, 1300, 24), 4: (1500, 1300, 8)}),  # checkmate the column from DPT: lines-out
    (807, 38, {1: (3100, 2900, 16), 2: (1300, 2900, 0), 3: (2500, 1500, 0), 4: (2500, 2900, 0)}),  # motivate from DPT: waves
    (809, 31, {1: (1300, 2900, 0), 2: (2500, 2900, 0), 3: (2500, 1500, 0), 4: (3100, 2900, 16)}),  # pass and roll from RHW: waves
    (810, 31, {1: (1500, 3100, 24), 2: (2900, 3100, 24), 3: (2900, 2500, 8), 4: (2900, 1900, 24)}),  # pass and roll your neighbor from RHW: left waves
    (811, 31, {1: (1300, 2200, 16), 2: (3700, 2200, 16), 3: (4300, 2200, 0), 4: (2500, 2200, 16)}),  # peel and trail from RHW: left tidal wave
    (811, 32, {1: (100, 2200, 0), 2: (700, 2200, 16), 3: (3100, 2200, 16), 4: (2500, 2200, 0)}),  # peel and trail from LHW: tidal wave
    (811, 36, {1: (1900, 2900, 16), 2: (3100, 2900, 16), 3: (2500, 2900, 0), 4: (1300, 2900, 0)}),  # peel and trail from LHCOL: waves
    (812, 31, {1: (2500, 2500, 16), 2: (2500, 3300, 0), 3: (1900, 3300, 0), 4: (2500, 1900, 0)}),  # recycle from RHW: 8 chain
    (812, 32, {1: (2500, 3300, 0), 2: (1900, 3300, 0), 3: (1900, 2500, 16), 4: (2500, 2500, 16)}),  # recycle from LHW: 8 chain
    (812, 70, {1: (1900, 1500, 16), 2: (1300, 1500, 16), 3: (1300, 2900, 0), 4: (1900, 2900, 0)}),  # recycle from RHTW: facing lines
    (812, 71, {1: (1900, 2900, 0), 2: (1300, 2900, 0), 3: (1300, 1500, 16), 4: (1900, 1500, 16)}),  # recycle from LHTW: facing lines
    (813, 33, {1: (1300, 2900, 0), 2: (2500, 1500, 16), 3: (3100, 2900, 16), 4: (1900, 1500, 0)}),  # remake from RH2FL: 2-faced lines
    (813, 35, {1: (2500, 2500, 16), 2: (1900, 2500, 0), 3: (1900, 3100, 0), 4: (2500, 3100, 16)}),  # remake from RHCOL: columns
    (814, 37, {1: (1500, 1900, 8), 2: (2900, 1900, 8), 3: (2900, 3100, 8), 4: (1500, 3100, 8)}),  # scoot and weave from TBY: waves
    (814, 39, {1: (2200, 4300, 8), 2: (2200, 3700, 24), 3: (2200, 2500, 24), 4: (2200, 3100, 8)}),  # scoot and weave from CDPT: tidal wave
    (814, 35, {1: (2200, 4300, 8), 2: (2200, 3700, 24), 3: (2200, 2500, 24), 4: (2200, 3100, 8)}),  # scoot and weave from RHCOL: tidal wave
    (814, 36, {1: (2200, 4300, 24), 2: (2200, 3700, 8), 3: (2200, 2500, 8), 4: (2200, 3100, 24)}),  # scoot and weave from LHCOL: left tidal wave
    (816, 70, {1: (1300, 1500, 16), 2: (1300, 2900, 0), 3: (1900, 2900, 0), 4: (1900, 1500, 16)}),  # single wheel from RHTW: facing lines
    (816, 71, {1: (1300, 2900, 0), 2: (1300, 1500, 16), 3: (1900, 1500, 16), 4: (1900, 2900, 0)}),  # single wheel from LHTW: facing lines
    (817, 25, {1: (1900, 2900, 0), 2: (1300, 2900, 0), 3: (3100, 2900, 0), 4: (2500, 2900, 0)}),  # slide from FL: facing lines
    (817, 30, {1: (1300, 2900, 16), 2: (1900, 2900, 16), 3: (2500, 2900, 16), 4: (3100, 2900, 16)}),  # slide from LFO: lines-out
    (817, 33, {1: (1900, 2900, 0), 2: (1300, 2900, 0), 3: (2500, 2900, 16), 4: (1300, 1500, 0)}),  # slide from RH2FL: 2-faced lines
    (817, 34, {1: (3100, 2900, 0), 2: (2500, 2900, 0), 3: (1300, 2900, 16), 4: (2500, 1500, 0)}),  # slide from LH2FL: left 2-faced lines
    (817, 70, {1: (700, 2200, 0), 2: (100, 2200, 16), 3: (1300, 2200, 16), 4: (1900, 2200, 0)}),  # slide from RHTW: left tidal wave
    (817, 71, {1: (700, 2200, 16), 2: (100, 2200, 0), 3: (1300, 2200, 0), 4: (1900, 2200, 16)}),  # slide from LHTW: tidal wave
    (818, 70, {1: (100, 2200, 0), 2: (1300, 2200, 0), 3: (1900, 2200, 16), 4: (700, 2200, 16)}),  # slip from RHTW: tidal wave
    (818, 71, {1: (100, 2200, 16), 2: (1300, 2200, 16), 3: (1900, 2200, 0), 4: (700, 2200, 0)}),  # slip from LHTW: left tidal wave
    (819, 25, {1: (1300, 2900, 0), 2: (2500, 2900, 0), 3: (1900, 2900, 0), 4: (3100, 2900, 0)}),  # slither from FL: facing lines
    (819, 30, {1: (2500, 2900, 16), 2: (1300, 2900, 16), 3: (3100, 2900, 16), 4: (1900, 2900, 16)}),  # slither from LFO: lines-out
    (819, 33, {1: (1300, 2900, 0), 2: (2500, 2900, 0), 3: (3100, 2900, 16), 4: (2500, 1500, 0)}),  # slither from RH2FL: waves
    (819, 34, {1: (1900, 2900, 0), 2: (3100, 2900, 0), 3: (2500, 2900, 16), 4: (3100, 1500, 0)}),  # slither from LH2FL: left waves
    (821, 5, {1: (1500, 2500, 24), 2: (2900, 2500, 8), 3: (2900, 3100, 8), 4: (2900, 1300, 8)}),  # split counter rotate from 8CT: facing lines
    (821, 37, {1: (1500, 3100, 8), 2: (2900, 3100, 24), 3: (2900, 2500, 24), 4: (1500, 2500, 8)}),  # split counter rotate from TBY: lines-out
    (821, 38, {1: (1500, 2500, 24), 2: (2900, 3100, 8), 3: (2900, 2500, 24), 4: (1500, 3100, 8)}),  # split counter rotate from DPT: waves
    (821, 70, {1: (1500, 1300, 24), 2: (1500, 2500, 24), 3: (1500, 3100, 8), 4: (1500, 1900, 8)}),  # split counter rotate from RHTW: waves
    (821, 71, {1: (1500, 3100, 24), 2: (1500, 1900, 24), 3: (1500, 1300, 8), 4: (1500, 2500, 8)}),  # split counter rotate from LHTW: left waves
    (822, 30, {1: (1100, 1900, 24), 2: (1900, 1900, 8), 3: (2500, 1900, 24), 4: (3300, 1900, 8)}),  # split transfer from LFO: 8 chain
    (823, 25, {1: (1900, 2900, 16), 2: (1300, 2900, 16), 3: (3100, 2900, 16), 4: (2500, 2900, 16)}),  # swing from FL: lines-out
    (823, 30, {1: (1300, 2900, 0), 2: (1900, 2900, 0), 3: (2500, 2900, 0), 4: (3100, 2900, 0)}),  # swing from LFO: facing lines
    (823, 33, {1: (1900, 2900, 16), 2: (1300, 2900, 16), 3: (2500, 2900, 0), 4: (1300, 1500, 16)}),  # swing from RH2FL: left 2-faced lines
    (823, 34, {1: (3100, 2900, 16), 2: (2500, 2900, 16), 3: (1300, 2900, 0), 4: (2500, 1500, 16)}),  # swing from LH2FL: 2-faced lines
    (823, 70, {1: (700, 2200, 16), 2: (100, 2200, 0), 3: (1300, 2200, 0), 4: (1900, 2200, 16)}),  # swing from RHTW: tidal wave
    (823, 71, {1: (700, 2200, 0), 2: (100, 2200, 16), 3: (1300, 2200, 16), 4: (1900, 2200, 0)}),  # swing from LHTW: left tidal wave
    (824, 25, {1: (2500, 2900, 16), 2: (1300, 2900, 16), 3: (3100, 2900, 16), 4: (1900, 2900, 16)}),  # switch the wave from FL: lines-out
    (824, 30, {1: (1300, 2900, 0), 2: (2500, 2900, 0), 3: (1900, 2900, 0), 4: (3100, 2900, 0)}),  # switch the wave from LFO: facing lines
    (824, 33, {1: (2500, 2900, 16), 2: (1300, 2900, 16), 3: (1900, 2900, 0), 4: (1300, 1500, 16)}),  # switch the wave from RH2FL: left waves
    (824, 34, {1: (3100, 2900, 16), 2: (1900, 2900, 16), 3: (1300, 2900, 0), 4: (1900, 1500, 16)}),  # switch the wave from LH2FL: waves
    (827, 25, {1: (2500, 1500, 0), 2: (3100, 1500, 0), 3: (1300, 1500, 0), 4: (1900, 1500, 0)}),  # trade circulate from FL: lines-out
    (827, 30, {1: (1300, 2900, 0), 2: (1900, 2900, 0), 3: (2500, 2900, 0), 4: (3100, 2900, 0)}),  # trade circulate from LFO: facing lines
    (828, 5, {1: (1500, 3100, 8), 2: (2900, 3100, 8), 3: (2900, 2500, 24), 4: (2900, 1900, 8)}),  # zag zag from 8CT: waves
    (828, 37, {1: (2900, 3100, 24), 2: (1500, 3100, 24), 3: (1500, 2500, 8), 4: (2900, 2500, 8)}),  # zag zag from TBY: left waves
    (828, 25, {1: (1300, 2500, 8), 2: (1900, 2500, 8), 3: (2500, 2500, 8), 4: (3100, 2500, 8)}),  # zag zag from FL: columns
    (828, 30, {1: (1900, 2500, 24), 2: (1300, 2500, 24), 3: (3100, 2500, 24), 4: (2500, 2500, 24)}),  # zag zag from LFO: left columns
    (828, 38, {1: (1500, 3100, 8), 2: (2900, 3100, 8), 3: (1500, 2500, 8), 4: (2900, 2500, 8)}),  # zag zag from DPT: 2-faced lines
    (828, 39, {1: (2900, 3100, 24), 2: (1500, 3100, 24), 3: (2900, 2500, 24), 4: (1500, 2500, 24)}),  # zag zag from CDPT: left 2-faced lines
    (828, 33, {1: (1100, 2500, 8), 2: (1900, 2500, 8), 3: (3300, 2500, 24), 4: (1900, 1900, 8)}),  # zag zag from RH2FL: cdpt
    (828, 34, {1: (2500, 2500, 8), 2: (3300, 2500, 8), 3: (1900, 2500, 24), 4: (3300, 1900, 8)}),  # zag zag from LH2FL: dpt
    (828, 35, {1: (1500, 3100, 8), 2: (1500, 2500, 8), 3: (2900, 2500, 24), 4: (2900, 3100, 24)}),  # zag zag from RHCOL: lines-out
    (828, 36, {1: (2900, 3100, 8), 2: (2900, 2500, 8), 3: (1500, 2500, 24), 4: (1500, 3100, 24)}),  # zag zag from LHCOL: facing lines
    (829, 25, {1: (1300, 2500, 24), 2: (1900, 2500, 24), 3: (2500, 2500, 24), 4: (3100, 2500, 24)}),  # zag zig from FL: left columns
    (829, 30, {1: (1900, 2500, 24), 2: (1300, 2500, 24), 3: (3100, 2500, 24), 4: (2500, 2500, 24)}),  # zag zig from LFO: left columns
    (829, 33, {1: (1300, 2500, 24), 2: (1900, 2500, 24), 3: (3100, 2500, 24), 4: (1900, 1900, 8)}),  # zag zig from RH2FL: left columns
    (829, 34, {1: (2500, 2500, 24), 2: (3100, 2500, 24), 3: (1900, 2500, 24), 4: (3100, 1900, 8)}),  # zag zig from LH2FL: left columns
    (830, 25, {1: (1300, 2500, 8), 2: (1900, 2500, 8), 3: (2500, 2500, 8), 4: (3100, 2500, 8)}),  # zig zag from FL: columns
    (830, 30, {1: (1900, 2500, 8), 2: (1300, 2500, 8), 3: (3100, 2500, 8), 4: (2500, 2500, 8)}),  # zig zag from LFO: columns
    (830, 33, {1: (1300, 2500, 8), 2: (1900, 2500, 8), 3: (3100, 2500, 8), 4: (1900, 1900, 24)}),  # zig zag from RH2FL: columns
    (830, 34, {1: (2500, 2500, 8), 2: (3100, 2500, 8), 3: (1900, 2500, 8), 4: (3100, 1900, 24)}),  # zig zag from LH2FL: columns
    (831, 5, {1: (1500, 3100, 24), 2: (2900, 3100, 24), 3: (2900, 2500, 8), 4: (2900, 1900, 24)}),  # zig zig from 8CT: left waves
    (831, 37, {1: (2900, 3100, 8), 2: (1500, 3100, 8), 3: (1500, 2500, 24), 4: (2900, 2500, 24)}),  # zig zig from TBY: waves
    (831, 25, {1: (1300, 2500, 24), 2: (1900, 2500, 24), 3: (2500, 2500, 24), 4: (3100, 2500, 24)}),  # zig zig from FL: left columns
    (831, 30, {1: (1900, 2500, 8), 2: (1300, 2500, 8), 3: (3100, 2500, 8), 4: (2500, 2500, 8)}),  # zig zig from LFO: columns
    (831, 38, {1: (1500, 3100, 24), 2: (2900, 3100, 24), 3: (1500, 2500, 24), 4: (2900, 2500, 24)}),  # zig zig from DPT: left 2-faced lines
    (831, 39, {1: (2900, 3100, 8), 2: (1500, 3100, 8), 3: (2900, 2500, 8), 4: (1500, 2500, 8)}),  # zig zig from CDPT: 2-faced lines
    (831, 33, {1: (1100, 2500, 24), 2: (1900, 2500, 24), 3: (3300, 2500, 8), 4: (1900, 1900, 24)}),  # zig zig from RH2FL: dpt
    (831, 34, {1: (2500, 2500, 24), 2: (3300, 2500, 24), 3: (1900, 2500, 8), 4: (3300, 1900, 24)}),  # zig zig from LH2FL: cdpt
    (831, 35, {1: (1500, 3100, 24), 2: (1500, 2500, 24), 3: (2900, 2500, 8), 4: (2900, 3100, 8)}),  # zig zig from RHCOL: facing lines
    (831, 36, {1: (2900, 3100, 24), 2: (2900, 2500, 24), 3: (1500, 2500, 8), 4: (1500, 3100, 8)}),  # zig zig from LHCOL: lines-out
    (836, 5, {1: (3100, 2900, 0), 2: (1900, 2900, 0), 3: (1300, 2900, 16), 4: (1900, 1500, 0)}),  # swing and mix from 8CT: left waves
    (836, 25, {1: (1900, 2200, 0), 2: (700, 2200, 0), 3: (4300, 2200, 0), 4: (3100, 2200, 0)}),  # swing and mix from FL: left tidal wave
    (836, 30, {1: (2500, 2900, 16), 2: (3100, 2900, 16), 3: (1300, 2900, 16), 4: (1900, 2900, 16)}),  # swing and mix from LFO: lines-out
]

for call, start, targets in FURTHER:
    walk(call, start, targets)


# BOX TRANSFER and SPLIT TRANSFER from the trade by: facing lines across the set. Each dancer ends on
# the diagonally opposite corner of its box, spread 200 out: drawn in two parts so that nobody walks
# through the middle of the box at once: the rows change sides first (on lanes 400 apart), then the
# two dancers now on each side change ends (on lanes 400 apart).
def transfer_from_trade_by():
    return each({1: via((2200, 3500, 16), (1500, 3300, 16), (1700, 2900, 24), (1500, 2500, 24)),
                 2: via((2200, 3100, 16), (2900, 3300, 16), (2700, 2900, 8), (2900, 2500, 8)),
                 3: via((2200, 2400, 0), (2900, 2500, 0), (3100, 2800, 8), (2900, 3100, 8)),
                 4: via((2200, 2800, 0), (1500, 2500, 0), (1300, 2800, 24), (1500, 3100, 24))})


move(ID['BOX TRANSFER'], 37, (ALL, transfer_from_trade_by()))
move(ID['SPLIT TRANSFER'], 37, (ALL, transfer_from_trade_by()))
