"""Designators a caller uses with calls whose moves were written for everybody: the blocks for the
groups of a formation that the call's figure can be danced by alone. See moves.py for the action
vocabulary. Run after the other authoring files (moves.py imports it last); each block is added to
the move of the same call and start with calls_ms.extend_move.

Checked against the outside choreography checker, dancer by dancer (tests/data/designators_test.cpp).
"""
from calls import ENDS, HEADS, SIDES, fwd
from calls import SASHAY_LEFT, SASHAY_RIGHT
from calls_ms import extend_move
import moves

# HEADS (SIDES) HALF SASHAY from the squared set: only that couple slides, the other couples stay
# at home ("heads start / half sashay": couple 1 ends 1G 1B from the left, couple 3 likewise).
extend_move(108, 2, (HEADS, [('1', SASHAY_LEFT), ('2', SASHAY_RIGHT)]),
            (SIDES, [('3', SASHAY_LEFT), ('4', SASHAY_RIGHT)]))


# ENDS TRADE from waves: the two ends of each wave exchange places across it, turning to the right
# in a right-hand wave (to the left in a left-hand one) and ending facing the other way; the centres
# stand. The path stays a flat loop (400 out from the wave) so that the ends of the two waves who
# loop toward the middle pass each other 600 apart. With the boys (girls) on the ends of the waves
# this is BOYS (GIRLS) TRADE: after step to a wave, "boys trade"; after swing thru, "girls trade".
def ends_trade(right):
    turn = -8 if right else 8
    return [fwd(400, 4), ('T', turn), fwd(1800, 12), ('T', turn), fwd(400, 4)]


extend_move(176, 31, (ENDS, [('13', ends_trade(True))]))
extend_move(176, 32, (ENDS, [('13', ends_trade(False))]))


# ------------------------------------------------------------------ boys and girls wherever they stand
# The square's six arrangements put the boys on these slots (1..4, each with its opposite); the
# girls stand on the other two. The actives panel names the boys (girls) by the formation's group
# column that holds exactly them (heads, sides, centres, ends, in that order of preference), and
# otherwise by the arrangement's own boys' (girls') code: arrangement digit, 0, 5 (6), 0.
BOYS_SLOTS = {2: (1, 3), 3: (2, 4), 4: (1, 4), 5: (2, 3), 6: (1, 2), 7: (3, 4)}
GROUP_COLUMNS = ((1, 'ActHD'), (2, 'ActSD'), (3, 'ActCT'), (4, 'ActEND'))


def group_columns(form):
    import csv
    import os
    from moves import ROWS
    with open(os.path.join(ROWS, 'Formations.tsv')) as fh:
        rows = [r for r in fh if not r.startswith('#')]
    for row in csv.DictReader(rows, delimiter='\t', quoting=csv.QUOTE_NONE):
        if int(row['FormID']) == form:
            return {role: row[col] for role, col in GROUP_COLUMNS}
    raise KeyError(form)


def panel_code(form, arrangement, slots):
    """The actives code the panel gives for the boys (girls) on these slots."""
    fold = lambda d: (int(d) - 1) % 4 + 1
    for role, tag in group_columns(form).items():
        if tag and tag != '\\N' and len(tag) == 2 and sorted(fold(d) for d in tag) == sorted(slots):
            return arrangement * 1000 + 100 * role
    return None


def head_fits(head, code):
    h = int(head)
    return h % 1000 == code % 1000 if h // 1000 == 1 else h == code


def by_sex(call, start, figure):
    """Blocks for BOYS and GIRLS of the call from start in every arrangement in which figure (the
    named dancers' authoring positions -> the block's parts, or None where the call does not fit
    them) dances them and no block of the move fits the panel's code yet."""
    to_authoring = {slot: k for k, slot in moves.SQUARE.shipped_slot.get(start, {}).items()}
    for arrangement, boys in sorted(BOYS_SLOTS.items()):
        girls = tuple(s for s in (1, 2, 3, 4) if s not in boys)
        for qualifier, slots in ((5, boys), (6, girls)):
            code = panel_code(start, arrangement, slots) or arrangement * 1000 + 10 * qualifier
            old = moves.MOVES[call * 1000 + start][2]
            if any(head_fits(b[:4], code) for b in old[3:].split('X') if b):
                continue
            parts = figure(tuple(sorted(to_authoring.get(s, s) for s in slots)))
            if parts:
                extend_move(call, start, ('%04d' % code, parts))


def one_of_each(named, pairs):
    return all(sum(k in named for k in pair) == 1 for pair in pairs)


# BOYS (GIRLS) RUN from waves and columns wherever each of them has the other sex beside: in the
# waves each runner goes round the dancer beside by the wave's hand while that one slides into
# the runner's place; in the columns the runners run flat and the dancers beside them dip under.
def wave_run(right, pairs):
    from calls import RUN_R, SLIDE_R, side
    run = RUN_R if right else [('R', 16, 300, 0, 0)]
    slide = SLIDE_R if right else [side(600, False, 10)]

    def figure(named):
        if not one_of_each(named, pairs):
            return None
        others = ''.join(str(k) for k in (1, 2, 3, 4) if k not in named)
        return [(''.join(map(str, named)), run), (others, slide)]
    return figure


def columns_run(right):
    from calls_ms import column_run
    from calls import each

    def figure(named):
        if not one_of_each(named, ((1, 4), (2, 3))):
            return None
        return each(column_run(named, right))
    return figure


by_sex(174, 31, wave_run(True, ((1, 4), (2, 3))))
by_sex(174, 32, wave_run(False, ((1, 2), (3, 4))))
by_sex(174, 35, columns_run(True))
by_sex(174, 36, columns_run(False))


# CENTRES HINGE from two-faced lines: the centres of each line turn a quarter by the hand they hold
# (the right in right-hand two-faced lines, the left in left-hand ones) and stand across the line's
# middle, while the ends step in 100 onto the points: each line becomes a diamond of the lines'
# hand. (From waves the centres would hold the other hand than the points' diamond: no formation.)
def centres_hinge(start, centres, right):
    from calls import CENTRES, each, hand_turn, settle_into
    paths = {k: ([hand_turn(1, right)] if k in centres else []) for k in (1, 2, 3, 4)}
    return (CENTRES, each(settle_into(start, paths)))


for start, right in ((33, True), (34, False)):
    centres = tuple(int(d) for d in group_columns(start)[3])
    to_authoring = {slot: k for k, slot in moves.SQUARE.shipped_slot.get(start, {}).items()}
    centres = tuple((to_authoring.get(c, c) - 1) % 4 + 1 for c in centres)
    moves.move(177, start, centres_hinge(start, centres, right))


# STAR THRU from facing lines in every arrangement whose facing pairs are each a boy and a girl:
# each pair walks the lanes of the NORMAL lines' pair in the same column, and since the boy turns
# right and the girl left, a pair whose boy comes from the other line ends on the same places
# facing the other way (from half-sashayed lines a trade by, from lines whose boys stand side by
# side a double pass thru). The block is the arrangement's everybody code (arrangement digit, 000).
def star_thru_arranged():
    from calls import star_thru_25
    normal = star_thru_25()
    normal_boys = BOYS_SLOTS[2]
    partner_sex_of = {1: 4, 2: 3, 3: 2, 4: 1}     # the facing dancer is the opposite of this position
    for arrangement, boys in sorted(BOYS_SLOTS.items()):
        if arrangement == 2:
            continue
        is_boy = {k: k in boys for k in (1, 2, 3, 4)}
        if any(is_boy[k] == is_boy[partner_sex_of[k]] for k in (1, 2, 3, 4)):
            continue
        parts = []
        for pos, acts in normal:
            k = int(pos)
            if is_boy[k] != (k in normal_boys):
                last = acts[-1]
                acts = acts[:-1] + [('GO', last[1], last[2], (last[3] + 16) % 32)]
            parts.append((pos, acts))
        extend_move(128, 25, ('%d000' % arrangement, parts))


star_thru_arranged()
