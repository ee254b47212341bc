"""Further starts of Basic, Mainstream and PLUS calls that the coverage matrix
(tests/data/coverage_test.cpp) found the outside checker dancing and the floor not. See moves.py
for the action vocabulary. Run after calls_designators.py (moves.py imports it last): its
blocks for the boys and the girls reuse that file's arrangement rules.

RUN from two-faced lines (RH 33, LH 34): each runner goes round the dancer beside it in its couple
(toward that dancer: positions 1 and 3 have theirs on the right, 2 and 4 on the left) while that
one slides sideways into the runner's place. From right-hand lines the ends running (the boys of
normal couples) or the centres make right-hand waves; from left-hand lines likewise left- or
right-hand waves by who runs: the end formation is found from where the dancers stand.
"""
from calls import CENTRES, ENDS, PI
from calls_designators import by_sex, group_columns, one_of_each
import moves

RUN_RIGHT, RUN_LEFT = [('R', -16, 300, 0, 0)], [('R', 16, 300, 0, 0)]
SLIDE_RIGHT, SLIDE_LEFT = [('L', 600, PI / 2, 10)], [('L', 600, -PI / 2, 10)]
COUPLE = {1: 2, 2: 1, 3: 4, 4: 3}     # the dancer beside each position in its couple


def couple_run(named):
    """The parts of RUN by the named positions (one of each couple), or None."""
    if not one_of_each(named, ((1, 2), (3, 4))):
        return None
    parts = []
    for k in named:
        right = k in (1, 3)
        parts.append((str(k), RUN_RIGHT if right else RUN_LEFT))
        parts.append((str(COUPLE[k]), SLIDE_LEFT if right else SLIDE_RIGHT))
    return sorted(parts)


def group(start, role):
    return tuple(sorted((int(d) - 1) % 4 + 1 for d in group_columns(start)[role]))


for start in (33, 34):
    centres, ends = group(start, 3), group(start, 4)
    moves.move(174, start, (CENTRES, couple_run(centres)), (ENDS, couple_run(ends)))
    by_sex(174, start, couple_run)


# FAN THE TOP (207) from the tidal waves: each wave of four fans the top on its own half of the
# line: its centres (who hold left hands in the right-hand tidal wave, right hands in the left-hand
# one) cast off three quarters, its ends move up a quarter round the outside; each four's wave now
# lies across the line, and the two close in to the places of parallel waves, as they do at the end
# of the spin the top from the tidal wave (calls_tidal.py), which is a trade and this fan.
def tidal_fan_the_top(right):
    from calls import each
    if right:     # west four: 1 end (100), 2 centre (700), 4 centre (1300), 3 end (1900)
        turn, up = ('H', 3, 300, 0.0, 18), ('R', -8, 900, 0, 0)
        ends = {2: (1500, 1900, 8), 4: (1500, 2500, 24), 1: (1500, 1300, 24), 3: (1500, 3100, 8)}
    else:
        turn, up = ('H', 3, 300, PI, 18), ('R', 8, 900, 0, 0)
        ends = {2: (1500, 2500, 8), 1: (1500, 3100, 24), 4: (1500, 1900, 24), 3: (1500, 1300, 8)}
    return each({k: [turn if k in (2, 4) else up, ('GO',) + place] for k, place in ends.items()})


moves.move(207, 70, ('1000', tidal_fan_the_top(True)))
moves.move(207, 71, ('1000', tidal_fan_the_top(False)))


# STAR THRU and SLIDE THRU (128, 158) from the eight chain thru in every arrangement whose facing
# pairs are each a boy and a girl, as STAR THRU from facing lines (calls_designators.py): each pair
# walks the lanes of the NORMAL pair in the same column, and a pair whose boy stands where the
# NORMAL girl stood ends on the same places facing the other way (the boy turns right, the girl
# left). In the eight chain thru position k faces the opposite of position 5 - k, as in facing lines.
def arranged_like_normal(call, start, normal):
    from calls_designators import BOYS_SLOTS
    from calls_ms import extend_move
    normal_boys = BOYS_SLOTS[2]
    faces = {1: 4, 2: 3, 3: 2, 4: 1}
    for arrangement, boys in sorted(BOYS_SLOTS.items()):
        if arrangement == 2:
            continue
        is_boy = {k: k in boys for k in (1, 2, 3, 4)}
        if any(is_boy[k] == is_boy[faces[k]] for k in (1, 2, 3, 4)):
            continue
        parts = []
        for pos, acts in normal:
            k = int(pos)
            if is_boy[k] != (k in normal_boys):
                last = acts[-1]
                acts = acts[:-1] + [('GO', last[1], last[2], (last[3] + 16) % 32)]
            parts.append((pos, acts))
        extend_move(call, start, ('%d000' % arrangement, parts))


def _eight_chain_star_thru():
    from calls_ms import eight_chain_to_lines
    for call in (128, 158):
        arranged_like_normal(call, 5, eight_chain_to_lines())


_eight_chain_star_thru()



# U-TURN BACK (188) by half the dancers: the named dancers turn back in place, the others stand.
# Written for every start formation of the matrix with a move of the call, for each group of the
# formation's own groups (centres, ends, trailers, leaders, beaus, belles) and for the boys and the
# girls wherever they stand; a group whose turning leaves the dancers in no formation of ours gets
# no block.
GROUP_HEADS = (('ActCT', '1300'), ('ActEND', '1400'), ('ActINF', '1010'), ('ActOUTF', '1020'),
               ('ActBX', '1070'), ('ActBL', '1080'))


def formation_row(form):
    import csv
    import os
    from moves import ROWS
    with open(os.path.join(ROWS, 'Formations.tsv')) as fh:
        rows = [r for r in fh if not r.startswith('#')]
    for row in csv.DictReader(rows, delimiter='\t', quoting=csv.QUOTE_NONE):
        if int(row['FormID']) == form:
            return row
    raise KeyError(form)


def turned_back(named):
    return [(''.join(map(str, named)), [('T', 16)])]


def u_turn_back_by_groups(start):
    from calls_ms import extend_move
    row = formation_row(start)
    to_authoring = {slot: k for k, slot in moves.SQUARE.shipped_slot.get(start, {}).items()}
    mvid = 188 * 1000 + start
    present = set()
    if mvid in moves.MOVES:
        present = {b[:4] for b in moves.MOVES[mvid][2][3:].split('X') if b}
    for column, head in GROUP_HEADS:
        tag = row[column]
        if head in present or not tag or tag == '\\N' or len(tag) != 2:
            continue
        named = tuple(sorted(to_authoring.get(int(d), int(d)) for d in tag))
        try:
            moves.block(start, head, turned_back(named))
        except ValueError:
            continue
        if mvid in moves.MOVES:
            extend_move(188, start, (head, turned_back(named)))
        else:
            moves.move(188, start, (head, turned_back(named)))
        present.add(head)

    def by_sex_figure(named):
        try:
            moves.block(start, '1000', turned_back(named))
        except ValueError:
            return None
        return turned_back(named)
    if mvid in moves.MOVES:
        by_sex(188, start, by_sex_figure)


for _start in (5, 37, 38, 39, 25, 30, 31, 32, 33, 34, 35, 36, 70, 71, 40, 41, 42):
    u_turn_back_by_groups(_start)


# PARTNER TRADE, HALF SASHAY and CALIFORNIA TWIRL (175, 108, 129) by half the dancers: each named
# couple dances its part of the move by everybody, the others stand. Written for each group of the
# formation's own groups and for the boys and the girls wherever the named dancers' parts leave the
# dancers in a formation; the groups the checker dances otherwise (a designated pair that is no
# couple of the figure) are left out (NOT_AS_COUPLES).
NOT_AS_COUPLES = set()


def everybody_parts(call, start):
    for b in moves.SQUARE.blocks.get(call * 1000 + start, ()):
        if b[0] in ('1000', '2000'):
            return b[1]
    return None


def restricted(parts, named):
    out = []
    for pos, acts in parts:
        keep = ''.join(p for p in pos if int(p, 16) in named)
        if keep:
            out.append((keep, acts))
    return out


def couples_by_groups(call, start):
    from calls_ms import extend_move
    parts = everybody_parts(call, start)
    if parts is None:
        return
    row = formation_row(start)
    to_authoring = {slot: k for k, slot in moves.SQUARE.shipped_slot.get(start, {}).items()}
    mvid = call * 1000 + start
    present = {b[:4] for b in moves.MOVES[mvid][2][3:].split('X') if b}
    for column, head in GROUP_HEADS:
        tag = row[column]
        if head in present or not tag or tag == '\\N' or len(tag) != 2 or (call, start, head) in NOT_AS_COUPLES:
            continue
        named = tuple(sorted(to_authoring.get(int(d), int(d)) for d in tag))
        figure = restricted(parts, named)
        try:
            moves.block(start, head, figure)
        except ValueError:
            continue
        extend_move(call, start, (head, figure))

    def by_sex_figure(named):
        figure = restricted(parts, named)
        try:
            moves.block(start, '1000', figure)
        except ValueError:
            return None
        return figure
    if (call, start, 'sex') not in NOT_AS_COUPLES:
        by_sex(call, start, by_sex_figure)


for _call in (175, 108, 129):
    for _start in (5, 37, 38, 39, 25, 30, 33, 34):
        if _call * 1000 + _start in moves.MOVES:
            couples_by_groups(_call, _start)


# TRADE (176) by everybody (and by half the dancers) where the dancers stand in couples side by
# side (the eight chain thru, the trade by, the double and completed double pass thru, facing lines,
# lines facing out): every couple trades, which is the PARTNER TRADE; the checker dances both alike
# there. The move is the partner trade's.
for _start in (5, 37, 38, 39, 25, 30):
    if 176000 + _start not in moves.MOVES and 175000 + _start in moves.MOVES:
        moves.MOVES[176000 + _start] = (176, _start, moves.MOVES[175000 + _start][2])
        moves.SQUARE.blocks[176000 + _start] = moves.SQUARE.blocks.get(175000 + _start, ())


# RUN from two-faced lines by the beaus or the belles (the dancers with the partner on their right,
# or on their left): each runs round the dancer beside it in its couple.
def _beaus_belles_run():
    from calls_ms import extend_move
    for start in (33, 34):
        row = formation_row(start)
        for column, head in (('ActBX', '1070'), ('ActBL', '1080')):
            tag = row[column]
            if not tag or tag == '\\N' or len(tag) != 2:
                continue
            figure = couple_run(tuple(sorted(int(d) for d in tag)))
            if figure:
                extend_move(174, start, (head, figure))


_beaus_belles_run()


# FOLD (164) from two-faced lines by the ends (and by the beaus or the belles where they are the
# ends): each end walks forward and folds round on a half arc to stand facing the centre beside it,
# and the centres step back onto the eight chain thru's places. (The centres' fold, which the
# checker closes up into another box, has no block yet.)
def two_faced_fold(start, folders):
    from calls import FOLD_END, each, settle_into
    paths = {}
    for k in (1, 2, 3, 4):
        paths[k] = FOLD_END(k in (1, 3), 300) if k in folders else []
    return each(settle_into(start, paths))


def _two_faced_folds():
    from calls_ms import extend_move
    for start in (33, 34):
        row = formation_row(start)
        ends = group(start, 4)
        figures = {ends: two_faced_fold(start, ends)}
        blocks = [('1400', figures[ends])]
        for column, head in (('ActBX', '1070'), ('ActBL', '1080')):
            named = tuple(sorted(int(d) for d in row[column]))
            if named in figures:
                blocks.append((head, figures[named]))
        if 164000 + start in moves.MOVES:
            extend_move(164, start, *blocks)
        else:
            moves.move(164, start, *blocks)


_two_faced_folds()
