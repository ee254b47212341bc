"""The A1 moves (the CallIDs of adv_calls.py). See moves.py for the action vocabulary."""
from adv_calls import ID
from calls import ALL, at, each, pull_by, side
from calls_a2 import trade_circulate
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
