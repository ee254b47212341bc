"""The A1 moves (the CallIDs of adv_calls.py). See moves.py for the action vocabulary."""
from adv_calls import ID
from calls import ALL, HEADS, NORMAL, SIDES, at, each, pull_by, side
from calls_a2 import trade_circulate, walk, walk_blocks
from moves import PI
from calls_ms import via
from moves import move

# PASS THE SEA from facing lines: everybody passes thru, faces the partner and steps into a
# left-hand wave with the partner across the set (the mirror image of the pass the ocean from
# lines: the partners end left shoulder to left shoulder, the one who stood on the left of the
# couple south of the other).
move(ID['PASS THE SEA'], 25, (ALL, each({1: pull_by(1400) + via((1500, 1900, 24)),
                                         2: pull_by(1400) + via((1500, 1300, 8)),
                                         3: pull_by(1400) + via((2900, 1900, 24)),
                                         4: pull_by(1400) + via((2900, 1300, 8))})))


# PASS IN and PASS OUT from facing lines: everybody passes thru, stopping as the lines meet the
# far half of the set's middle, then turns a quarter in toward the middle of the set (out, away from
# it) while the ends of the lines step out 200: a double pass thru across the set (PASS IN) or a
# completed double pass thru (PASS OUT).
def pass_in_out(inward):
    east, west = (24, 8) if inward else (8, 24)
    targets = {1: (1100, 1900, east), 2: (1900, 1900, east), 3: (2500, 1900, west), 4: (3300, 1900, west)}
    return each({k: pull_by(1000) + via(t) for k, t in targets.items()})


move(ID['PASS IN'], 25, (ALL, pass_in_out(True)))
move(ID['PASS OUT'], 25, (ALL, pass_in_out(False)))


# PARTNER TAG from facing lines and from lines facing out: the partners of each couple turn a
# quarter to face each other and pass thru by the right shoulder; each line then steps 400 in
# toward the middle of the set and its ends step out 200: a trade by across the set.
def partner_tag(start):
    paths = {}
    for k in range(1, 5):
        x, y, f = at(start, k)
        partner = x + 600 if x in (1300, 2500) else x - 600
        east = partner > x
        turn = (24 - f) % 32 if east else (8 - f) % 32
        turn = turn - 32 if turn > 16 else turn
        end_x = {1300: 1100, 3100: 3300}.get(partner, partner)
        paths[k] = [('T', turn)] + pull_by(600) + via((end_x, 2500, 24 if east else 8))
    return each(paths)


for start in (25, 30):
    move(ID['PARTNER TAG'], start, (ALL, partner_tag(start)))


# QUARTER IN and QUARTER OUT from facing lines and from lines facing out: each dancer turns a
# quarter toward (away from) the partner beside; each line then steps 400 in toward the middle of
# the set and its ends step out 200: an eight chain thru (QUARTER IN) or a trade by (QUARTER OUT)
# across the set.
def quarter_in_out(start, inward):
    paths = {}
    for k in range(1, 5):
        x, y, f = at(start, k)
        partner_east = x in (1300, 2500)
        east = partner_east if inward else not partner_east
        end_x = {1300: 1100, 3100: 3300}.get(x, x)
        paths[k] = via((end_x, 2500, 24 if east else 8))
    return each(paths)


for start in (25, 30):
    move(ID['QUARTER IN'], start, (ALL, quarter_in_out(start, True)))
    move(ID['QUARTER OUT'], start, (ALL, quarter_in_out(start, False)))


# MIX from right- and left-hand waves: the centres cross run (each round the far side of the wave
# it faces, into the far end's place) while the ends slide in to the centres' places; then the new
# centres trade by the right (left) hands they now hold. The waves change hand.
def mix(right):
    s = 1 if right else -1
    return [('13', [side(600, right, 18), ('H', 2, 300, PI if right else 0.0, 12)]),
            ('24', [('R', 16 * s, 600, 0, 0), ('P', 12)])]


for start, right in ((31, True), (32, False)):
    move(ID['MIX'], start, (ALL, mix(right)))

# CROSS OVER CIRCULATE from right- and left-hand waves: the dancers facing in circulate across to
# the other wave and cross over into the far place of their box while the dancers facing out cross
# over to the far place of their own wave: the places of a trade circulate.
for start in (31, 32):
    move(ID['CROSS OVER CIRCULATE'], start, (ALL, trade_circulate(start)))


# The walked moves (calls_a2.walk): every dancer walks to the place the call leaves it on.
# WHEEL THRU and LEFT WHEEL THRU: from the eight chain thru each couple wheels round the one it
# faces into lines facing out across the set; from facing lines into a trade by across the set.
# DOUBLE STAR THRU (its star thrus are the boys' right hands and the girls' left: written for the
# NORMAL arrangement, each boy facing a girl) and SWAP AROUND from the eight chain thru: a trade by; BRACE THRU: an eight
# chain thru again; SQUARE CHAIN THRU: lines facing out across the set (from facing lines: a trade
# by). SWAP AROUND from facing lines: lines facing out; EXPLODE THE LINE from facing lines and lines
# facing out: lines facing out across the set; PAIR OFF from facing lines: a completed double pass
# thru across the set.
walk(ID['WHEEL THRU'], 5, {1: (2900, 2500, 24), 2: (2900, 3100, 24),
                           3: (1500, 3100, 8), 4: (2900, 1900, 24)})
walk(ID['LEFT WHEEL THRU'], 5, {1: (1500, 3100, 8), 2: (1500, 2500, 8),
                                3: (2900, 2500, 24), 4: (1500, 1300, 8)})
walk_blocks(ID['DOUBLE STAR THRU'], 5, (NORMAL, {1: (2500, 2500, 0), 2: (1900, 2500, 0),
                                 3: (1900, 3300, 16), 4: (1900, 1100, 0)}))
walk(ID['SWAP AROUND'], 5, {1: (2500, 3300, 16), 2: (2500, 2500, 0),
                            3: (1900, 2500, 0), 4: (2500, 1100, 0)})
walk(ID['SQUARE CHAIN THRU'], 5, {1: (2900, 2500, 24), 2: (2900, 3100, 24),
                                  3: (1500, 3100, 8), 4: (2900, 1900, 24)})
walk(ID['WHEEL THRU'], 25, {1: (1900, 1900, 24), 2: (1900, 2500, 24),
                            3: (3300, 1900, 24), 4: (3300, 2500, 24)})
walk(ID['LEFT WHEEL THRU'], 25, {1: (1100, 2500, 8), 2: (1100, 1900, 8),
                                 3: (2500, 2500, 8), 4: (2500, 1900, 8)})
walk(ID['SWAP AROUND'], 25, {1: (1900, 2900, 16), 2: (1900, 1500, 0),
                             3: (3100, 2900, 16), 4: (3100, 1500, 0)})
walk(ID['EXPLODE THE LINE'], 25, {1: (2900, 3100, 24), 2: (2900, 2500, 24),
                                  3: (1500, 2500, 8), 4: (1500, 3100, 8)})
walk(ID['PAIR OFF'], 25, {1: (1100, 2500, 8), 2: (1900, 2500, 8),
                          3: (2500, 2500, 24), 4: (3300, 2500, 24)})
walk(ID['SQUARE CHAIN THRU'], 25, {1: (1900, 1900, 24), 2: (1900, 2500, 24),
                                   3: (3300, 1900, 24), 4: (3300, 2500, 24)})
walk(ID['EXPLODE THE LINE'], 30, {1: (2900, 3100, 24), 2: (2900, 2500, 24),
                                  3: (1500, 2500, 8), 4: (1500, 3100, 8)})

# From right-hand waves: LOCKIT (a right-hand tidal wave across the set), RIGHT and LEFT ROLL TO A
# WAVE (right- and left-hand tidal waves along the set), SCOOT AND DODGE (lines facing out). From
# left-hand waves: LOCKIT and LEFT ROLL TO A WAVE (left-hand tidal waves). From right-hand two-faced
# lines: CROSS OVER CIRCULATE and MIX (right-hand two-faced lines), LOCKIT (the right-hand tidal
# two-faced line across the set).
walk(ID['LOCKIT'], 31, {1: (2200, 2500, 24), 2: (2200, 3100, 8),
                        3: (2200, 4300, 8), 4: (2200, 700, 8)})
walk(ID['RIGHT ROLL TO A WAVE'], 31, {1: (100, 2200, 0), 2: (2500, 2200, 0),
                                      3: (3700, 2200, 0), 4: (3100, 2200, 16)})
walk(ID['LEFT ROLL TO A WAVE'], 31, {1: (700, 2200, 0), 2: (3100, 2200, 0),
                                     3: (4300, 2200, 0), 4: (2500, 2200, 16)})
walk(ID['SCOOT AND DODGE'], 31, {1: (1900, 2900, 16), 2: (3100, 2900, 16),
                                 3: (2500, 2900, 16), 4: (3100, 1500, 0)})
walk(ID['LOCKIT'], 32, {1: (2200, 4300, 24), 2: (2200, 3100, 24),
                        3: (2200, 2500, 8), 4: (2200, 3700, 8)})
walk(ID['LEFT ROLL TO A WAVE'], 32, {1: (700, 2200, 0), 2: (1900, 2200, 0),
                                     3: (4300, 2200, 0), 4: (3100, 2200, 0)})
walk(ID['CROSS OVER CIRCULATE'], 33, {1: (1900, 1500, 0), 2: (1300, 1500, 0),
                                      3: (1900, 2900, 0), 4: (3100, 1500, 16)})
walk(ID['MIX'], 33, {1: (2500, 2900, 16), 2: (3100, 2900, 16),
                     3: (1900, 2900, 0), 4: (3100, 1500, 16)})
walk(ID['LOCKIT'], 33, {1: (2200, 2500, 24), 2: (2200, 3100, 24),
                        3: (2200, 4300, 8), 4: (2200, 700, 24)})

# TRANSFER THE COLUMN from right-hand columns: right-hand waves across the set. CROSS OVER
# CIRCULATE and MIX from left-hand two-faced lines: left-hand two-faced lines; LOCKIT from them: the
# left-hand tidal two-faced line across the set.
walk(ID['TRANSFER THE COLUMN'], 35, {1: (1500, 3100, 8), 2: (1500, 1900, 8),
                                     3: (1500, 2500, 24), 4: (1500, 1300, 24)})
walk(ID['CROSS OVER CIRCULATE'], 34, {1: (3100, 1500, 0), 2: (2500, 1500, 0),
                                     3: (3100, 2900, 0), 4: (1900, 1500, 16)})
walk(ID['MIX'], 34, {1: (1300, 2900, 16), 2: (1900, 2900, 16),
                     3: (3100, 2900, 0), 4: (1900, 1500, 16)})
walk(ID['LOCKIT'], 34, {1: (2200, 3100, 8), 2: (2200, 2500, 8),
                        3: (2200, 3700, 24), 4: (2200, 100, 8)})


# 1/4 THRU and 3/4 THRU from right-hand waves, LEFT 1/4 THRU and LEFT 3/4 THRU from left-hand
# waves: everybody turns a quarter (three quarters) by the hand held; the two pairs that then stand
# in a column of four across the waves' middle hold the other hand at its centre and turn half by
# it (800 apart, about the point between them) while the others wait; then everybody steps to the
# places of the new waves, which stand across the set, of the same hand.
def quarter_thru(start, quarters, centres, targets):
    first, then = (PI, 0.0) if start == 31 else (0.0, PI)
    turn = ('H', quarters, 300, first, 6 * quarters)
    return each({k: [turn, ('H', 2, 400, then, 12) if str(k) in centres else ('P', 12)] + via(t)
                 for k, t in targets.items()})


move(ID['1/4 THRU'], 31, (ALL, quarter_thru(31, 1, '12', {1: (1500, 1900, 8), 2: (2900, 1900, 8),
                                                         3: (2900, 3100, 8), 4: (2900, 1300, 24)})))
move(ID['3/4 THRU'], 31, (ALL, quarter_thru(31, 3, '34', {1: (1500, 3100, 8), 2: (2900, 3100, 8),
                                                         3: (2900, 1900, 8), 4: (2900, 2500, 24)})))
move(ID['LEFT 1/4 THRU'], 32, (ALL, quarter_thru(32, 1, '23', {1: (1500, 3100, 24), 2: (1500, 1900, 24),
                                                              3: (2900, 1900, 24), 4: (2900, 3100, 24)})))
move(ID['LEFT 3/4 THRU'], 32, (ALL, quarter_thru(32, 3, '14', {1: (1500, 1900, 24), 2: (1500, 3100, 24),
                                                              3: (2900, 3100, 24), 4: (2900, 1900, 24)})))


# Second starts of the A1 calls, walked (calls_a2.walk). 1/4 THRU and 3/4 THRU from right-hand
# two-faced lines (the centres hold right hands): right-hand diamonds; LEFT 1/4 THRU and LEFT 3/4
# THRU from left-hand two-faced lines: left-hand diamonds.
walk(ID['1/4 THRU'], 33, {1: (1400, 2800, 0), 2: (2200, 1900, 8), 3: (3000, 2800, 16), 4: (2200, 1300, 24)})
walk(ID['3/4 THRU'], 33, {1: (1400, 2800, 0), 2: (2200, 3100, 8), 3: (3000, 2800, 16), 4: (2200, 2500, 24)})
walk(ID['LEFT 1/4 THRU'], 34, {1: (2200, 1900, 24), 2: (3000, 2800, 0), 3: (2200, 3100, 24), 4: (3000, 1600, 0)})
walk(ID['LEFT 3/4 THRU'], 34, {1: (2200, 3100, 24), 2: (3000, 2800, 0), 3: (2200, 1900, 24), 4: (3000, 1600, 0)})

# PASS IN and PASS OUT from the eight chain thru: facing lines and lines facing out across the set;
# PASS THE SEA from it: a left-hand tidal wave across the set.
walk(ID['PASS IN'], 5, {1: (1500, 2500, 24), 2: (2900, 2500, 8), 3: (2900, 3100, 8), 4: (2900, 1300, 8)})
walk(ID['PASS OUT'], 5, {1: (1500, 2500, 8), 2: (2900, 2500, 24), 3: (2900, 3100, 24), 4: (2900, 1300, 24)})
walk(ID['PASS THE SEA'], 5, {1: (2200, 3100, 24), 2: (2200, 2500, 8), 3: (2200, 3700, 8), 4: (2200, 100, 8)})

# SCOOT AND DODGE from left-hand waves: lines facing out. TRANSFER THE COLUMN from left-hand
# columns: left-hand waves across the set.
walk(ID['SCOOT AND DODGE'], 32, {1: (1900, 2900, 16), 2: (1300, 2900, 16), 3: (2500, 2900, 16), 4: (3100, 2900, 16)})
walk(ID['TRANSFER THE COLUMN'], 36, {1: (2900, 3100, 24), 2: (2900, 1900, 24), 3: (2900, 2500, 8), 4: (2900, 1300, 8)})

# From the squared set, HEADS or SIDES: PAIR OFF (the actives face the couple beside and turn back to
# back with their partners; the others step in 400: an eight chain thru) and DOUBLE STAR THRU (the
# actives back to back in the middle facing the couples at home). From the trade by, CENTRES BRACE
# THRU: the centre couples pass thru and turn back in as couples.
walk_blocks(ID['PAIR OFF'], 2,
            (HEADS, {1: (1900, 2500, 8), 2: (2500, 2500, 24), 3: (3300, 2500, 8), 4: (3300, 1900, 8)}),
            (SIDES, {1: (1900, 3300, 0), 2: (2500, 3300, 0), 3: (2500, 2500, 16), 4: (2500, 1900, 0)}))
walk_blocks(ID['DOUBLE STAR THRU'], 2, ('2100', {1: (2500, 1900, 0), 2: (1900, 1900, 0)}),
            ('2200', {3: (1900, 1900, 8), 4: (1900, 2500, 8)}))


# BRACE THRU from the eight chain thru (everybody) and the trade by (the centres): the dancers pass
# thru, and each couple they then make turns back in: a normal couple (the boy on the left)
# courtesy turns (the two change places, facing the other way), a half-sashayed couple turns back in
# place (the couples step 200 apart for the courtesy turn: after the pass thru the centre couples
# stand back to back 600 apart). Which couples are which depends on where the boys stand, so the move has a block for each
# arrangement (the arrangement digit, then the group) whose couples are a boy and a girl each;
# the others get none (the call is not danced there).
def brace_thru(start, movers, group, gap):
    """The BRACE THRU move: movers pass thru gap ahead, then brace by couples."""
    from calls import courtesy_room
    from calls_designators import BOYS_SLOTS
    places = {k: at(start, k) for k in range(1, 9)}
    step = {0: (0, -gap), 8: (-gap, 0), 16: (0, gap), 24: (gap, 0)}
    passed = {k: (x + step[f][0], y + step[f][1], f) for k, (x, y, f) in places.items() if (k - 1) % 4 + 1 in movers}
    blocks = []
    for arrangement, boys in sorted(BOYS_SLOTS.items()):
        boy = {k: (k - 1) % 4 + 1 in boys for k in range(1, 9)}
        paths = {}
        for k, (x, y, f) in passed.items():
            partner = next(j for j, (px, py, pf) in passed.items()
                           if j != k and pf == f and abs(px - x) + abs(py - y) == 600)
            if boy[k] == boy[partner]:
                break
            px, py, _ = passed[partner]
            left = {0: x < px, 16: x > px, 8: y > py, 24: y < py}[f]
            normal = left == boy[k]
            paths[k] = pull_by(gap) + (courtesy_room(left, 200) if normal else [('T', 16)])
        else:
            blocks.append(('%d%s' % (arrangement, group), each({k: p for k, p in paths.items() if k <= 4})))
    move(ID['BRACE THRU'], start, *blocks)


brace_thru(5, (1, 2, 3, 4), '000', 800)
brace_thru(37, (3, 4), '300', 600)

# CAST A SHADOW, walked: from right- (left-) hand two-faced lines into left- (right-) hand waves,
# from right- (left-) hand waves into left- (right-) hand two-faced lines, across the set. CHAIN
# REACTION from the right-hand quarter tag: right-hand waves.
walk(ID['CAST A SHADOW'], 33, {1: (1500, 3100, 24), 2: (2900, 1900, 24), 3: (2900, 3100, 24), 4: (1500, 1900, 24)})
walk(ID['CAST A SHADOW'], 34, {1: (1500, 1900, 8), 2: (2900, 3100, 8), 3: (1500, 2500, 24), 4: (2900, 1300, 24)})
walk(ID['CAST A SHADOW'], 31, {1: (1500, 3100, 24), 2: (1500, 1900, 8), 3: (2900, 3100, 24), 4: (2900, 1900, 8)})
walk(ID['CAST A SHADOW'], 32, {1: (1500, 3100, 8), 2: (2900, 1900, 24), 3: (2900, 3100, 8), 4: (2900, 2500, 8)})
walk(ID['CHAIN REACTION'], 40, {1: (1900, 1500, 16), 2: (1300, 1500, 0), 3: (1900, 2900, 16), 4: (3100, 1500, 16)})

# PASS THE SEA by the HEADS or SIDES from the squared set: the actives pass thru in the middle, face
# their partners and make a left-hand wave across the set while the others step in 800: a left-hand
# quarter tag (87). CHAIN REACTION from it: left-hand waves.
SEA_HEADS = {1: pull_by(1800, meet=1500) + via((2200, 1900, 24)), 2: pull_by(1800, meet=1500) + via((2200, 1300, 8)),
             3: via((2900, 2500, 8)), 4: via((2900, 1900, 8))}
SEA_SIDES = {3: pull_by(1800, meet=1500) + via((1900, 2200, 0)), 4: pull_by(1800, meet=1500) + via((1300, 2200, 16)),
             1: via((1900, 2900, 0)), 2: via((2500, 2900, 0))}
move(ID['PASS THE SEA'], 2, (HEADS, each(SEA_HEADS)), (SIDES, each(SEA_SIDES)))
walk(ID['CHAIN REACTION'], 87, {1: (2500, 1500, 16), 2: (3100, 1500, 0), 3: (2500, 2900, 16), 4: (1300, 1500, 16)})

# HORSESHOE TURN from the trade by: the centre couples (facing in) partner tag while the outside
# couples (facing out) cloverleaf round into the middle: an eight chain thru across the set.
walk(ID['HORSESHOE TURN'], 37, {1: (3300, 2500, 8), 2: (1100, 2500, 24), 3: (2500, 2500, 24), 4: (1900, 2500, 8)})

# TURN AND LEFT THRU from right-hand waves (an eight chain thru across the set) and from the
# right-hand tidal wave (facing lines across the set): each right-hand pair turns half by the right,
# and the new couples courtesy turn to face back in.
walk(ID['TURN AND LEFT THRU'], 31, {1: (2500, 3300, 0), 2: (1900, 3300, 0), 3: (1900, 2500, 16), 4: (1900, 1900, 0)})
walk(ID['TURN AND LEFT THRU'], 70, {1: (1900, 2900, 0), 2: (1900, 1500, 16), 3: (1300, 1500, 16), 4: (1300, 2900, 0)})

# SPLIT SQUARE THRU (4 hands) and SPLIT SQUARE CHAIN THRU by the HEADS or SIDES from the squared set:
# the actives face the couple on their side and start with the dancer they face there: a trade by.
walk_blocks(ID['SPLIT SQUARE THRU'], 2,
            (HEADS, {1: (1900, 2500, 24), 2: (2500, 2500, 8), 3: (3300, 1900, 24), 4: (3300, 2500, 24)}),
            (SIDES, {1: (2500, 3300, 16), 2: (1900, 3300, 16), 3: (2500, 2500, 0), 4: (2500, 1900, 16)}))
walk_blocks(ID['SPLIT SQUARE CHAIN THRU'], 2,
            (HEADS, {1: (1900, 2500, 24), 2: (3300, 1900, 24), 3: (2500, 2500, 8), 4: (3300, 2500, 24)}),
            (SIDES, {1: (1900, 2500, 0), 2: (1900, 3300, 16), 3: (2500, 2500, 0), 4: (1900, 1100, 0)}))


# GRAND 1/4 THRU and GRAND 3/4 THRU from right-hand columns: the two columns first slide apart
# along their length so that every pair holding right hands across them has room for a line of
# eight (the pairs' middles 1200 apart); each pair turns a quarter (three quarters) by the right into
# one line along the set, and everybody who then holds a left hand with the dancer beside turns half
# by the left (all but the two very ends): a right-hand tidal wave along the columns. The pairs of the
# middle rows, which slide 300, wait for the outer ones, which slide 900: every pair turns together,
# and the two who turn half by the left turn it about their held hands from the same frame.
def grand_thru(quarters):
    spread = {1: 4000, 2: 2800, 3: 2800, 4: 4000}   # the pairs' rows (the column places 3100 and 2500)
    end = 4 if quarters == 1 else 1   # the position that stands at the very end of the line
    paths = {}
    for k in range(1, 5):
        x, y, f = at(35, k)
        wait = [('P', 8)] if spread[k] == 2800 else []   # a slide of 300 takes 4 frames, of 900 12
        paths[k] = via((x, spread[k], f)) + wait + [('H', quarters, 300, PI, 6 * quarters),
                                                    ('P', 12) if k == end else ('H', 2, 300, 0.0, 12)]
    return each(paths)


move(ID['GRAND 1/4 THRU'], 35, (ALL, grand_thru(1)))
move(ID['GRAND 3/4 THRU'], 35, (ALL, grand_thru(3)))
