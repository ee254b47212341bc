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
# Calls everybody dances by who is a boy and who a girl (the boy's right hand, the girl's left), in
# the checker's spelling.
BY_SEX = {'star thru', 'slide thru', 'courtesy turn', 'california twirl', 'chain down the line',
          'all 4 ladies chain', 'all 4 ladies chain 3/4', 'roll away', 'swing', 'horseshoe turn',
          'clover and [star thru]', 'cross clover and [star thru]', 'explode and [right and left thru]',
          'swing and mix', 'dixie grand'}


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


# The panel's buttons that name four dancers by where they stand: (group column, block head).
BUTTONS = {'CT': ('ActCT', '1300'), 'END': ('ActEND', '1400'), 'INF': ('ActINF', '1010'),
           'OUTF': ('ActOUTF', '1020'), 'BX': ('ActBX', '1070'), 'BL': ('ActBL', '1080')}
# The button each designator is called by where tests/data/coverage/designators.tsv says nothing.
OWN_BUTTON = {'CENTERS': 'CT', 'ENDS': 'END', 'TRAILERS': 'INF', 'LEADERS': 'OUTF', 'BEAUS': 'BX',
              'BELLES': 'BL', 'BOYS': 'BS', 'GIRLS': 'GS'}
ORDER = ['1B', '1G', '2B', '2G', '3B', '3G', '4B', '4G']
DESIGNATOR_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'data',
                                'coverage', 'designators.tsv')
# The same for the further formations of the matrix (coverage_floor.py).
FLOOR_DESIGNATOR_TABLE = os.path.join(os.path.dirname(DESIGNATOR_TABLE), 'floor_designators.tsv')
_buttons = None


def button_of(form, designator):
    """The panel button that names the checker's four of the designator in formation form (as
    designators.tsv, written by coverage_designators.py, says; '-' where none does); the
    designator's own button where the table does not know the formation."""
    global _buttons
    if _buttons is None:
        _buttons = {}
        for table in (DESIGNATOR_TABLE, FLOOR_DESIGNATOR_TABLE):
            if os.path.exists(table):
                for r in read_tsv(table):
                    _buttons[(int(r['FormID']), r['Designator'])] = r['Button']
    return _buttons.get((form, designator), OWN_BUTTON.get(designator))


def named_positions(form, designator, dancer_at, row):
    """(block head, the two authoring positions 1..4 named) or None where the panel names no four
    as the checker names them."""
    return positions_of_button(form, button_of(form, designator), dancer_at, row)


def panel_dancers(form, button, dancer_at, row):
    """The dancers (1B .. 4G, sorted) the panel's button names in formation form, or None."""
    found = positions_of_button(form, button, dancer_at, row)
    if found is None:
        return None
    if button in ('BS', 'GS'):
        return [ORDER[k] for k in range(0 if button == 'BS' else 1, 8, 2)]
    named = [dancer_at[p - 1] for p in found[1]] + [dancer_at[p + 3] for p in found[1]]
    return sorted(ORDER[k] for k in named)


def positions_of_button(form, button, dancer_at, row):
    """(block head, the two authoring positions 1..4 the button names) or None."""
    to_authoring = {slot: k for k, slot in moves.SQUARE.shipped_slot.get(form, {}).items()}
    fold = lambda d: (int(d) - 1) % 4 + 1
    if button in BUTTONS:
        column, head = BUTTONS[button]
        tag = row[column]
        if not tag or tag == '\\N' or len(tag) != 2 or fold(tag[0]) == fold(tag[1]):
            return None
        return head, tuple(sorted(to_authoring.get(fold(d), fold(d)) for d in tag))
    if button not in ('BS', 'GS'):
        return None
    boy = button == 'BS'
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
