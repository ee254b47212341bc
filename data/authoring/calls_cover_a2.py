"""More A2 moves: the calls and starts added for the coverage of the A2 list (the CallIDs of
adv_calls.py), walked as in calls_cover_a1.py, the places taken from the outside checker's
pictures dancer by dancer. See moves.py for the action vocabulary."""
from adv_calls import ID
from calls import ALL, each
from calls_ms import via
from calls_a2 import veer
from moves import move

# How far each move's dancers veer from the straight way ({MvID: twips}; 0 where nobody meets).
VEER = {800005: 200, 800025: 200, 800030: 200, 800037: 200, 800038: 200, 821025: 200, 821030: 200,
        835033: 1000, 835034: -1000, 836031: 400, 836032: 400, 836033: 400, 836034: 400,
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
