#!/usr/bin/env python3
"""The (anything) calls with the second calls callers put in them: CLOVER AND, CROSS CLOVER AND and
(ANYTHING) AND CROSS on the A1 panel, EXPLODE AND and TRANSFER AND on the A2 panel. Each is a family
(a label that opens its variant list, Var -1): the caller picks the family's label and then the
second call from the list, or types the variant's name. Each variant is one row of its own with the
moves from every start the outside checker dances it from into a formation of ours; the places are
the checker's, dancer by dancer (tests/data/sd_sequences_anything.txt).

    python3 data/authoring/calls_anything.py   # writes the rows into rows/Calls.tsv

moves.py imports this file for the moves. The rows take CallIDs of their own at the top of each
level's range (A1 780.., A2 880..), so that the ids of the panels' other rows never move; the
family heads take the panel's places after its other calls (Index after the level's last row).

CLOVER AND STAR THRU (739), CROSS CLOVER AND STAR THRU (740) and EXPLODE AND RIGHT AND LEFT THRU
(741) keep their own labels.
"""
import os

from calls import ALL, HALF_SASHAYED, HEADS, NORMAL, SIDES, arc_into, at, each, side
from calls_a2 import veer
from calls_ms import extend_move
from moves import SQUARE, move

ROWS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'rows')

# (CallID, CGroup, Index, Name, Short, Beats, spoken name, Definition, Var)
FAMILIES = [
    (780, 3, 43, 'CLOVER AND (ANYTHING)', 'CLV AND', '06', 'clover and',
     'From the trade by: the outside couples, facing out, cloverleaf into the ends of the set while '
     'the centers do the call named after AND. Pick the second call from the list.'),
    (786, 3, 44, 'CROSS CLOVER AND (ANYTHING)', 'XCLV AND', '06', 'cross clover and',
     'From the trade by: the outside couples cross cloverleaf (each dancer crosses in front of the '
     'partner and loops round to the far end of the set) while the centers do the call named after '
     'AND. Pick the second call from the list.'),
    (790, 3, 45, '(ANYTHING) AND CROSS', 'AND CROSS', '06', 'and cross',
     'Do the call named before AND; then in each box of four the trailers (the two facing into '
     'the box) cross: each walks diagonally across the box, passing the other, and ends beside a '
     'leader facing out. Pick the first call from the list.'),
    (880, 4, 39, 'EXPLODE AND (ANYTHING)', 'EXPL AND', '06', 'explode and',
     'From waves, tidal waves or lines of four: everybody steps ahead, releases hands and turns a '
     'quarter in to face the dancer who was beside, then does the call named after AND with that '
     'dancer. Pick the second call from the list.'),
    (885, 4, 40, 'TRANSFER AND (ANYTHING)', 'XFR AND', '06', 'transfer and',
     'From columns: the four leading dancers transfer the column (the very lead and the one behind '
     'circulate round the outside and come in to the far end of the other column) while the four '
     'trailing dancers do the call named after AND. Pick the second call from the list.'),
]

# Calls of their own that callers use beside the (anything) calls: (CallID, CGroup, Index, Name,
# Short, Beats, spoken name, Definition)
PLAIN = [
    (795, 3, 46, 'SPLIT SQUARE THRU 2', 'SPL SQ 2', '04', 'split square thru two',
     'From the squared set, by the heads or the sides: the actives step in and face the couple on '
     'their side, then square thru two hands with it, starting with the dancer they face there: a '
     'trade by.'),
    (796, 3, 47, 'HALF BREED THRU', 'HALF BREED', '06',
     'half breed thru',
     'From facing couples: everyone pulls by with the right hand; a couple that now stands normally '
     '(boy on the left) courtesy turns to face in, a half-sashayed couple turns back in place, the '
     'dancers keeping the sides they stand on.'),
]

# (CallID, family CallID, Name, Short, Beats, spoken name)
VARIANTS = [
    (781, 780, 'CLOVER AND SQUARE THRU 2', 'CLV SQ2', '08', 'clover and square thru two'),
    (782, 780, 'CLOVER AND PASS IN', 'CLV PS IN', '06', 'clover and pass in'),
    (783, 780, 'CLOVER AND PARTNER TAG', 'CLV P TAG', '06', 'clover and partner tag'),
    (784, 780, 'CLOVER AND PASS THE OCEAN', 'CLV OCEAN', '06', 'clover and pass the ocean'),
    (787, 786, 'CROSS CLOVER AND SQUARE THRU 2', 'XCLV SQ2', '08', 'cross clover and square thru two'),
    (788, 786, 'CROSS CLOVER AND PASS IN', 'XCLV PS IN', '06', 'cross clover and pass in'),
    (789, 786, 'CROSS CLOVER AND PARTNER TAG', 'XCLV PTAG', '06', 'cross clover and partner tag'),
    (791, 790, 'SWING THRU AND CROSS', 'SW TH X', '08', 'swing thru and cross'),
    (792, 790, 'TRADE AND CROSS', 'TRADE X', '06', 'trade and cross'),
    (793, 790, 'PASS THRU AND CROSS', 'PS THRU X', '06', 'pass thru and cross'),
    (794, 790, 'SCOOT BACK AND CROSS', 'SCOOT X', '08', 'scoot back and cross'),
    (881, 880, 'EXPLODE AND SQUARE THRU 2', 'EXPL SQ2', '08', 'explode and square thru two'),
    (882, 880, 'EXPLODE AND TOUCH 1/4', 'EXPL T1/4', '06', 'explode and touch a quarter'),
    (883, 880, 'EXPLODE AND PASS THRU', 'EXPL PS TH', '06', 'explode and pass thru'),
    (886, 885, 'TRANSFER AND HINGE', 'XFR HINGE', '08', 'transfer and hinge'),
    (887, 885, 'TRANSFER AND PARTNER TAG', 'XFR P TAG', '08', 'transfer and partner tag'),
]


def rows():
    out = [h + (-1,) for h in FAMILIES] + [p + (0,) for p in PLAIN]
    level = {h[0]: h[1] for h in FAMILIES}
    last = {g: max(r[2] for r in out if r[1] == g) for g in (3, 4)}
    for cid, family, name, short, beats, spoken in VARIANTS:
        group = level[family]
        last[group] += 1
        text = '*%d' % family
        out.append((cid, group, last[group], name, short, beats, spoken, text, family))
    return out


ID = {r[3]: r[0] for r in rows()}


def write():
    """Writes the rows into rows/Calls.tsv after the last A1 / A2 row (or in place of the rows
    written before)."""
    path = os.path.join(ROWS, 'Calls.tsv')
    lines = open(path, encoding='utf-8').read().split('\n')
    head = lines[0].split('\t')
    ids = {r[0] for r in rows()}
    kept = [l for l in lines[1:] if l and not (l.split('\t')[0].isdigit() and int(l.split('\t')[0]) in ids)]
    last = max(i for i, l in enumerate(kept) if not l.startswith('#') and l.split('\t')[1] in ('3', '4'))
    block = []
    for cid, group, index, name, short, beats, spoken, text, var in rows():
        row = dict.fromkeys(head, '0')
        row.update({'CallID': str(cid), 'CGroup': str(group), 'Index': str(index), 'Name': name,
                    'Short': short, 'Definition': text, 'Beats': beats, 'HexZ': '-1', 'Hex': '0',
                    'Spk': spoken, 'SpkCheck': '-1', 'Var': str(var)})
        block.append('\t'.join(row[c] for c in head))
    kept[last + 1:last + 1] = block
    with open(path, 'w', encoding='utf-8') as fh:
        fh.write('\n'.join([lines[0]] + kept) + '\n')
    print('%d rows of the (anything) calls written to %s' % (len(block), os.path.relpath(path)))


# ------------------------------------------------------------------ the moves

# The act heads of the ARKY 3 (boys on slots 1, 4) and ARKY 4 (boys on 2, 3) arrangements
ARKY_3, ARKY_4 = '4000', '5000'
VEER_BACK, WAIT_BACK = 200, {3: 16, 4: 16}

# {MvID or (MvID, act head): twips} how far the dancers of a walked move veer from the straight way where ways cross
# (positive to the left: those who meet pass right shoulders), chosen so that no two come closer
# than the least approach
VEER = {781037: 500, 782037: 600, 783037: 600, 784037: 800, 787037: 500, 788037: 600, 789037: 600,
        792031: -500, 792035: -600, 793005: 500, 793025: 1200, 794031: -500, 794035: -600,
        881031: 200, 881070: -400, 883025: 300, 883030: 300, 883031: 400, 883070: 600,
        886035: 800, 886036: -800, 887035: 1200, 887036: -1200,
        791031: 200, 881025: 600, 881030: 600, 882025: -200, 882030: -800, 795002: 200,
        (796025, NORMAL): 400, (796025, HALF_SASHAYED): 200, (796005, NORMAL): 800,
        (796005, HALF_SASHAYED): 200,
        (158025, HALF_SASHAYED): 200, (144025, '1001'): 1000,
        (536025, '1001'): -1000}

# {MvID or (MvID, act head): {position: frames}} the dancers who wait before they walk, letting the others pass first
WAIT = {791031: {1: 16}, 881025: {4: 8}, 881030: {2: 8}, 882025: {4: 16}, 882030: {1: 8},
        795002: {2: 8, 4: 8}, (796005, NORMAL): {2: 8}, (796005, HALF_SASHAYED): {1: 8, 4: 8},
        (158025, HALF_SASHAYED): {4: 8}}

# The outside couples' cloverleaf from the trade by, as CLOVER AND STAR THRU (739) and CROSS CLOVER
# AND STAR THRU (740) dance it: the left dancer of each couple round to the left, the right one to
# the right, onto the ends of the set; crossing, the left one goes first and the right one crosses
# behind it.
CLOVER = {1: [('R', 24, 800, 0, 0)], 2: [('R', -24, 800, 0, 0)]}
CROSS_CLOVER = {1: [('GO', 1100, 2500, 24)], 2: [('P', 10), ('GO', 3300, 2500, 8)]}


def walked(call, start, targets, fixed=None, head=ALL):
    """Every dancer walks to the checker's place (veering where ways cross), but the positions of
    fixed, which dance the actions given."""
    move(call, start, walked_block(call, start, targets, fixed, head))


def walked_block(call, start, targets, fixed=None, head=ALL):
    fixed = fixed or {}
    free = {k: t for k, t in targets.items() if k not in fixed and t != at(start, k)}
    mvid = call * 1000 + start
    wait = WAIT.get((mvid, head), WAIT.get(mvid, {}))
    amount = VEER.get((mvid, head), VEER.get(mvid, 0))
    parts = [(pos, ([('P', wait[int(pos)])] if int(pos) in wait else []) + acts)
             for pos, acts in veer(start, free, amount)] + each(fixed)
    return (head, parts)


# (variant, start, {position: the checker's place}), each danced by the checker from that start
# without a warning
FORMS = [
    (ID['CLOVER AND SQUARE THRU 2'], 37, {1: (3300, 2500, 8), 2: (1100, 2500, 24), 3: (2500, 1900, 24), 4: (1900, 1900, 8)}),
    (ID['CLOVER AND PASS IN'], 37, {1: (3300, 2500, 8), 2: (1100, 2500, 24), 3: (1900, 1900, 24), 4: (2500, 1900, 8)}),
    (ID['CLOVER AND PARTNER TAG'], 37, {1: (3300, 2500, 8), 2: (1100, 2500, 24), 3: (2500, 2500, 24), 4: (1900, 2500, 8)}),
    (ID['CLOVER AND PASS THE OCEAN'], 37, {1: (2900, 2500, 8), 2: (1500, 2500, 24), 3: (2200, 1300, 24), 4: (2200, 1900, 8)}),
    (ID['CROSS CLOVER AND SQUARE THRU 2'], 37, {1: (1100, 2500, 24), 2: (3300, 2500, 8), 3: (2500, 1900, 24), 4: (1900, 1900, 8)}),
    (ID['CROSS CLOVER AND PASS IN'], 37, {1: (1100, 2500, 24), 2: (3300, 2500, 8), 3: (1900, 1900, 24), 4: (2500, 1900, 8)}),
    (ID['CROSS CLOVER AND PARTNER TAG'], 37, {1: (1100, 2500, 24), 2: (3300, 2500, 8), 3: (2500, 2500, 24), 4: (1900, 2500, 8)}),
    (ID['EXPLODE AND SQUARE THRU 2'], 31, {1: (2500, 3300, 16), 2: (1900, 3300, 16), 3: (1900, 2500, 0), 4: (1900, 1900, 16)}),
    (ID['EXPLODE AND SQUARE THRU 2'], 30, {1: (2500, 2500, 0), 2: (2500, 3300, 16), 3: (1900, 3300, 16), 4: (1900, 2500, 0)}),
    (ID['EXPLODE AND SQUARE THRU 2'], 25, {1: (2500, 2500, 0), 2: (2500, 3300, 16), 3: (1900, 3300, 16), 4: (1900, 2500, 0)}),
    (ID['EXPLODE AND SQUARE THRU 2'], 70, {1: (1900, 2900, 16), 2: (1900, 1500, 0), 3: (1300, 1500, 0), 4: (1300, 2900, 16)}),
    (ID['EXPLODE AND TOUCH 1/4'], 31, {1: (2500, 2500, 16), 2: (1900, 2500, 0), 3: (1900, 3100, 0), 4: (1900, 1300, 0)}),
    (ID['EXPLODE AND TOUCH 1/4'], 30, {1: (2500, 3100, 16), 2: (2500, 2500, 16), 3: (1900, 2500, 0), 4: (1900, 3100, 0)}),
    (ID['EXPLODE AND TOUCH 1/4'], 25, {1: (2500, 3100, 16), 2: (2500, 2500, 16), 3: (1900, 2500, 0), 4: (1900, 3100, 0)}),
    (ID['EXPLODE AND TOUCH 1/4'], 70, {1: (1900, 1500, 16), 2: (1900, 2900, 16), 3: (1300, 2900, 0), 4: (1300, 1500, 0)}),
    (ID['EXPLODE AND PASS THRU'], 31, {1: (2900, 2500, 24), 2: (1500, 2500, 8), 3: (1500, 3100, 8), 4: (1500, 1300, 8)}),
    (ID['EXPLODE AND PASS THRU'], 30, {1: (2900, 3100, 24), 2: (2900, 2500, 24), 3: (1500, 2500, 8), 4: (1500, 3100, 8)}),
    (ID['EXPLODE AND PASS THRU'], 25, {1: (2900, 3100, 24), 2: (2900, 2500, 24), 3: (1500, 2500, 8), 4: (1500, 3100, 8)}),
    (ID['EXPLODE AND PASS THRU'], 70, {1: (1900, 1900, 24), 2: (1900, 2500, 24), 3: (1100, 2500, 8), 4: (1100, 1900, 8)}),
    (ID['SWING THRU AND CROSS'], 31, {1: (3100, 1500, 0), 2: (3100, 2900, 16), 3: (1900, 2900, 16), 4: (2500, 2900, 16)}),
    (ID['TRADE AND CROSS'], 31, {1: (1900, 2900, 16), 2: (3100, 2900, 16), 3: (3100, 1500, 0), 4: (2500, 2900, 16)}),
    (ID['TRADE AND CROSS'], 35, {1: (2500, 3300, 16), 2: (1900, 3300, 16), 3: (1900, 2500, 0), 4: (2500, 2500, 0)}),
    (ID['PASS THRU AND CROSS'], 5, {1: (1900, 2500, 0), 2: (2500, 2500, 0), 3: (2500, 3300, 16), 4: (2500, 1100, 0)}),
    (ID['PASS THRU AND CROSS'], 25, {1: (1300, 1500, 0), 2: (1900, 1500, 0), 3: (2500, 1500, 0), 4: (3100, 1500, 0)}),
    (ID['SCOOT BACK AND CROSS'], 31, {1: (1900, 2900, 16), 2: (3100, 2900, 16), 3: (3100, 1500, 0), 4: (2500, 2900, 16)}),
    (ID['SCOOT BACK AND CROSS'], 35, {1: (2500, 3300, 16), 2: (1900, 3300, 16), 3: (1900, 2500, 0), 4: (2500, 2500, 0)}),
    (ID['TRANSFER AND HINGE'], 35, {1: (2200, 2500, 24), 2: (2200, 1300, 24), 3: (1500, 2500, 24), 4: (1500, 1900, 24)}),
    (ID['TRANSFER AND HINGE'], 36, {1: (2200, 2500, 8), 2: (2200, 1300, 8), 3: (2900, 2500, 8), 4: (2900, 1900, 8)}),
    (ID['TRANSFER AND PARTNER TAG'], 35, {1: (2500, 2500, 24), 2: (2500, 1900, 24), 3: (1100, 2500, 24), 4: (1100, 1900, 24)}),
    (ID['TRANSFER AND PARTNER TAG'], 36, {1: (1900, 2500, 8), 2: (1900, 1900, 8), 3: (3300, 2500, 8), 4: (3300, 1900, 8)}),
]

CLOVER_CALLS = {ID[n] for n in ('CLOVER AND SQUARE THRU 2', 'CLOVER AND PASS IN', 'CLOVER AND PARTNER TAG')}
CROSS_CLOVER_CALLS = {ID[n] for n in ('CROSS CLOVER AND SQUARE THRU 2', 'CROSS CLOVER AND PASS IN',
                                      'CROSS CLOVER AND PARTNER TAG')}


# SPLIT SQUARE THRU 2 by the heads or the sides from the squared set, into the trade by
SPLIT_SQUARE_THRU_2 = {
    HEADS: {1: (1100, 1900, 8), 2: (3300, 1900, 24), 3: (2500, 2500, 8), 4: (2500, 1900, 8)},
    SIDES: {1: (1900, 2500, 0), 2: (2500, 2500, 0), 3: (1900, 3300, 16), 4: (1900, 1100, 0)},
}

# HALF BREED THRU: the couples' second part depends on where the boy stands, so a block for the
# NORMAL and one for the 1/2 SASH arrangement; from the eight chain thru also the two arrangements
# whose boxes hold a normal and a half-sashayed couple (ARKY 3: boys on slots 1, 4; ARKY 4: on 2,
# 3), where after the pull by one new couple courtesy turns and the other turns back in place
# (the heads' box circulate and walk and dodge from their box in the middle leave them so)
HALF_BREED_THRU = [
    (25, NORMAL, {1: (1900, 1500, 16), 2: (1300, 1500, 16), 3: (3100, 1500, 16), 4: (2500, 1500, 16)}),
    (25, HALF_SASHAYED, {1: (1300, 1500, 16), 2: (1900, 1500, 16), 3: (2500, 1500, 16), 4: (3100, 1500, 16)}),
    (5, NORMAL, {1: (2500, 2500, 16), 2: (1900, 2500, 16), 3: (1900, 3300, 0), 4: (1900, 1100, 16)}),
    (5, HALF_SASHAYED, {1: (1900, 2500, 16), 2: (2500, 2500, 16), 3: (2500, 3300, 0), 4: (2500, 1100, 16)}),
    (5, ARKY_3, {1: (2500, 2500, 16), 2: (1900, 2500, 16), 3: (2500, 3300, 0), 4: (2500, 1100, 16)}),
    (5, ARKY_4, {1: (1900, 2500, 16), 2: (2500, 2500, 16), 3: (1900, 3300, 0), 4: (1900, 1100, 16)}),
]

# From half-sashayed facing lines every couple turns back in place after the pull by: each dancer
# side-steps to the right onto a lane beside its way, walks across and turns back to the left on a
# small loop onto its place; the loops' radii (by position) keep the eight lanes 300 apart.
PULL_BY_AND_BACK = {(25, HALF_SASHAYED)}
U_TURN_RADIUS = 100
U_TURN_RADII = {1: 50, 2: 50, 3: 100, 4: 100}


def u_turn_back(start, targets):
    return each({k: [side(2 * U_TURN_RADII[k], right=True, steps=4)] + arc_into(t, 16, U_TURN_RADII[k])
                 for k, t in targets.items()})


# SLIDE THRU from half-sashayed facing lines (the boys turn right, the girls left, wherever they
# stand): a trade by across the set.
SLIDE_THRU = 158
SLIDE_THRU_HALF_SASHAYED = {1: (1100, 1900, 8), 2: (1900, 1900, 24), 3: (2500, 1900, 8), 4: (3300, 1900, 24)}

# AS COUPLES (the actives panel's CPL with everybody, act head 1001): TOUCH 1/4 and LEFT TOUCH 1/4
# from facing lines, each couple touching a quarter with the couple it faces as one dancer: right-
# (left-) hand two-faced lines across the set; CIRCULATE from two-faced lines is the couples
# circulate.
TOUCH_QUARTER, LEFT_TOUCH_QUARTER, CIRCULATE, COUPLES_CIRCULATE = 144, 536, 132, 133
AS_COUPLES = '1001'
AS_COUPLES_TOUCH = {
    TOUCH_QUARTER: {1: (1500, 1300, 24), 2: (1500, 1900, 24), 3: (2900, 1300, 24), 4: (2900, 1900, 24)},
    LEFT_TOUCH_QUARTER: {1: (1500, 1900, 8), 2: (1500, 1300, 8), 3: (2900, 1900, 8), 4: (2900, 1300, 8)},
}


# SWING THRU AND CROSS from right-hand waves: the centre who crosses to the far wave turns back on
# his way; he loops round onto his place as in the half breed thru.
LOOPED = {ID['SWING THRU AND CROSS'] * 1000 + 31: (4,)}


# The ARKY blocks of HALF BREED THRU from the eight chain thru: the couple that courtesy turns walks
# as the NORMAL block's (veering, the second waiting), the couple that turns back in place walks
# straight back onto its place after the others have gone by: {(start, head): ((positions, veer,
# wait), ...)}
SPLIT_WALKS = {
    (5, ARKY_3): (((1, 2), 800, {2: 8}), ((3, 4), VEER_BACK, WAIT_BACK)),
    (5, ARKY_4): (((1, 2), 400, {}), ((3, 4), 400, {})),
}


def split_walked_block(start, targets, head):
    parts = []
    for positions, amount, wait in SPLIT_WALKS[(start, head)]:
        free = {k: t for k, t in targets.items() if k in positions and t != at(start, k)}
        parts += [(pos, ([('P', wait[int(pos)])] if int(pos) in wait else []) + acts)
                  for pos, acts in veer(start, free, amount)]
    return (head, sorted(parts))


def add_moves():
    for call, start, targets in FORMS:
        fixed = CLOVER if call in CLOVER_CALLS else CROSS_CLOVER if call in CROSS_CLOVER_CALLS else {}
        wait = WAIT.get(call * 1000 + start, {})
        fixed = dict(fixed)
        fixed.update({k: ([('P', wait[k])] if k in wait else []) + arc_into(targets[k], -16, U_TURN_RADIUS)
                      for k in LOOPED.get(call * 1000 + start, ())})
        walked(call, start, targets, fixed)
    split = ID['SPLIT SQUARE THRU 2']
    move(split, 2, *[walked_block(split, 2, t, head=h) for h, t in SPLIT_SQUARE_THRU_2.items()])
    breed = ID['HALF BREED THRU']
    for start in sorted({s for s, _, _ in HALF_BREED_THRU}):
        move(breed, start, *[(h, u_turn_back(start, t)) if (s, h) in PULL_BY_AND_BACK
                             else split_walked_block(start, t, h) if (s, h) in SPLIT_WALKS
                             else walked_block(breed, start, t, head=h)
                             for s, h, t in HALF_BREED_THRU if s == start])


def extend_moves():
    """The blocks added to moves of other files (once, after those are written)."""
    extend_move(SLIDE_THRU, 25, walked_block(SLIDE_THRU, 25, SLIDE_THRU_HALF_SASHAYED, head=HALF_SASHAYED))
    for call, targets in AS_COUPLES_TOUCH.items():
        extend_move(call, 25, walked_block(call, 25, targets, head=AS_COUPLES))
    for start in (33, 34):
        couples = next(b for b in SQUARE.blocks[COUPLES_CIRCULATE * 1000 + start] if b[0] == ALL)
        extend_move(CIRCULATE, start, (AS_COUPLES, couples[1]))


add_moves()
EXTENDED = (SLIDE_THRU * 1000 + 25, TOUCH_QUARTER * 1000 + 25, LEFT_TOUCH_QUARTER * 1000 + 25,
            CIRCULATE * 1000 + 33, CIRCULATE * 1000 + 34)
if all(m in SQUARE.moves for m in EXTENDED):   # moves.py imports this file after those moves are written
    extend_moves()

if __name__ == '__main__':
    write()
