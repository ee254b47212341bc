"""What the authoring files that work from the coverage matrix share: who a designator names (the
actives panel's group columns, the block heads, the boys and girls of an arrangement), the matrix's
tables, and the outside checker's picture of a floor (each dancer's column, row and facing, as
tests/data/SdPicture.cpp draws it), so that a block can be compared with the checker's places
before it is written."""
import csv
import os

import moves
from calls_designators import BOYS_SLOTS, panel_code

GROUPS = {'CENTERS': ('ActCT', '1300'), 'ENDS': ('ActEND', '1400'), 'TRAILERS': ('ActINF', '1010'),
          'LEADERS': ('ActOUTF', '1020'), 'BEAUS': ('ActBX', '1070'), 'BELLES': ('ActBL', '1080')}
DESIGNATORS = set(GROUPS) | {'BOYS', 'GIRLS'}


def read_tsv(path):
    with open(path, encoding='utf-8') as fh:
        rows = [r for r in fh if not r.startswith('#')]
    return list(csv.DictReader(rows, delimiter='\t', quoting=csv.QUOTE_NONE))


def formation_rows():
    return {int(r['FormID']): r for r in read_tsv(os.path.join(moves.ROWS, 'Formations.tsv'))}


# ------------------------------------------------------------------ the checker's picture of a floor

def ranks(values):
    distinct = []
    for v in values:
        if not any(abs(d - v) < 100 for d in distinct):
            distinct.append(v)
    distinct.sort()
    return [next(i for i, d in enumerate(distinct) if abs(d - v) < 100) for v in values]


def tokens(places):
    """Each place's column, row and facing as the picture writes them."""
    cx, ry = ranks([p[0] for p in places]), ranks([p[1] for p in places])
    out = []
    for k, p in enumerate(places):
        f = p[2] % 32
        out.append('%d%d%s' % (cx[k], ry[k], '?' if f % 8 else 'NWSE'[f // 8]))
    return out


def seat(form, want):
    """(flip, dancer index 0..7 (1B 1G 2B ..) on each authoring place) of a start whose picture is
    want, or None."""
    wanted = want.split(' ')
    for flip in range(4):
        got = tokens([moves.turn_place(p, flip) for p in moves.FORMS[form][1]])
        if sorted(got) == sorted(wanted):
            return flip, [wanted.index(t) for t in got]
    return None


def picture(places, flip, dancer_at):
    got = tokens([moves.turn_place(p, flip) for p in places])
    out = [None] * 8
    for k, t in enumerate(got):
        out[dancer_at[k]] = t
    return ' '.join(out)


def named_positions(form, designator, dancer_at, row):
    """(block head, the two authoring positions 1..4 named) or None where the panel names no four."""
    to_authoring = {slot: k for k, slot in moves.SQUARE.shipped_slot.get(form, {}).items()}
    fold = lambda d: (int(d) - 1) % 4 + 1
    if designator in GROUPS:
        column, head = GROUPS[designator]
        tag = row[column]
        if not tag or tag == '\\N' or len(tag) != 2 or fold(tag[0]) == fold(tag[1]):
            return None
        return head, tuple(sorted(to_authoring.get(fold(d), fold(d)) for d in tag))
    if designator not in ('BOYS', 'GIRLS'):
        return None
    boy = designator == 'BOYS'
    named = sorted({k % 4 + 1 for k in range(8) if (dancer_at[k] % 2 == 0) == boy})
    if len(named) != 2:
        return None
    slots = tuple(sorted(moves.SQUARE.shipped_slot.get(form, {}).get(k, k) for k in named))
    boys = slots if boy else tuple(s for s in (1, 2, 3, 4) if s not in slots)
    arrangement = next((a for a, b in BOYS_SLOTS.items() if tuple(sorted(b)) == boys), None)
    if arrangement is None:
        return None
    code = panel_code(form, arrangement, slots) or arrangement * 1000 + 10 * (5 if boy else 6)
    return '%04d' % code, tuple(named)
