#!/usr/bin/env python3
"""Writes tests/data/coverage/floor_below.tsv: the further formations of the coverage matrix that
ship less than the goal (95 % of the Basic to PLUS cells the checker dances there, 85 % of the A1
and A2 cells), each with its counts and the reason its cells are left out, and the totals per
level, from what the matrix test prints and the cells it dumps (not shipped):

    VQ_FLOOR_COVERAGE_DUMP=/tmp/d build/tests/test_data --gtest_filter='CoverageMatrix.EveryFormation*' > out.txt
    python3 data/authoring/coverage_floor_below.py out.txt /tmp/d

The reason names the kind of shape and, counted, why the cells not shipped are left out: the
checker ends the dancers in a shape the floor has no formation for; the paths drawn from the
checker's places would bring dancers too close together (or walk a shortcut) and the call waits
for a figure of its own; the actives panel has no button for the four the checker names, or one
button names two groups the checker dances differently.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import coverage                                                                      # noqa: E402
import moves                                                                         # noqa: E402
from matrix_pictures import DESIGNATORS, formation_rows, named_positions, read_tsv, seat, tokens  # noqa: E402

LINE = re.compile(r'^  (\d+) (.*): (\d+)/(\d+) \(.*?\), (\d+)/(\d+) \(.*?\)(.*)$')
TOTAL = re.compile(r'^  (basic|ms|plus|a1|a2): (\d+)/(\d+) ')

# The kind of each formation group's shapes and what a caller does there.
KIND = {
    '2': 'a wave shape with some dancers turned out of it, left by a designated call',
    '3': 'a line shape with some dancers turned out of it (a T-bone), left by a designated call',
    '4': 'a column shape with some dancers turned out of it, left by a designated call',
    '5': 'a tag shape with some dancers turned out of it, left by a designated call',
    '6': 'a two-faced line shape with some dancers turned out of it, left by a designated call',
    '7': 'a box shape with some dancers turned out of it, left by a designated call',
    '8': 'a diamond shape with some dancers turned out of it, left by a designated call',
    '9': 'a star or thar',
    '16': 'a circle or promenade',
}
STANDARD = {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 70, 71, 72, 73, 74, 75, 85, 86, 87, 88,
            120, 121, 122, 123, 124}


def known_pictures():
    """The pictures (sorted tokens) of every formation of ours, turned every way (as calls_pieces.py
    has them; that module writes moves when imported)."""
    return {tuple(sorted(tokens([moves.turn_place(p, flip) for p in recs])))
            for _, recs in moves.FORMS.values() for flip in range(4)}


def why_left(cells, known, named):
    """The reasons the cells not shipped from one formation are left out, counted, in a caller's
    words; named(cell) is the panel's (head, positions) for a designated cell, or None."""
    counts = {}
    for cell, outcome in cells:
        if tuple(sorted(cell['Want'].split(' '))) not in known:
            why = 'end in a shape the floor has no formation for'
        elif 'button' in outcome or (cell['Designator'] != 'ALL' and named(cell) is None):
            why = 'name a group the actives panel has no button for here'
        elif cell['Designator'] != 'ALL' and named(cell) == 'shared':
            why = 'name a group whose button names another group too, which the checker dances otherwise'
        else:
            why = ('would bring dancers too close together on paths drawn from where the checker puts '
                   'them, and wait for a figure of their own')
        counts[why] = counts.get(why, 0) + 1
    return '; '.join('%d %s' % (n, w) for w, n in sorted(counts.items(), key=lambda kv: -kv[1]))


def reason(form, row, cells, known, named):
    kind = 'a standard formation' if form in STANDARD else KIND.get(row['FGroup'], 'a shape left by a designated call')
    return '%s; of the cells the checker dances here and the floor does not ship, %s' % (kind, why_left(cells, known, named))


def panel_naming(rows, cells):
    """named(cell) for why_left: the panel's (head, positions) for the cell's designator, None where
    no button names the checker's four, 'shared' where the button also names another designator the
    checker dances otherwise (as calls_pieces_floor.py decides)."""
    starts = {r['Start']: r for r in read_tsv(os.path.join(coverage.OUT, 'floor_starts.tsv'))}
    seats, wants = {}, {}

    def who(cell):
        form = int(starts[cell['Start']]['FormID'])
        if form not in seats:
            seats[form] = seat(form, starts[cell['Start']]['Want'].split('; ')[-1])
        if seats[form] is None or cell['Designator'] not in DESIGNATORS:
            return form, None
        return form, named_positions(form, cell['Designator'], seats[form][1], rows[form])
    for cell in cells.values():
        if cell['Verdict'] == 'dances' and cell['Designator'] != 'ALL':
            form, found = who(cell)
            if found is not None:
                wants.setdefault((cell['CallID'], form, int(found[0]) % 1000), set()).add(cell['Want'])

    def named(cell):
        form, found = who(cell)
        if found is None:
            return None
        return 'shared' if len(wants[(cell['CallID'], form, int(found[0]) % 1000)]) > 1 else found
    return named


def main():
    rows = formation_rows()
    known = known_pictures()
    cells = {(c['CallID'], c['Start'], c['Designator']): c for c in read_tsv(os.path.join(coverage.OUT, 'floor_cells.tsv'))}
    left = {}
    if len(sys.argv) > 2:
        with open(sys.argv[2], encoding='utf-8') as fh:
            for line in fh:
                f = line.rstrip('\n').split('\t')
                if len(f) > 5:
                    left.setdefault(int(f[1].split(' ')[0]), []).append((cells[tuple(f[:3])], f[5]))
    named = panel_naming(rows, cells)
    out, totals = [], []
    with open(sys.argv[1], encoding='utf-8') as fh:
        for line in fh:
            t = TOTAL.match(line)
            if t:
                totals.append('%s %s/%s' % t.groups())
            m = LINE.match(line.rstrip('\n'))
            if not m or 'BELOW' not in m.group(7) and 'below the goal' not in m.group(7):
                continue
            form = int(m.group(1))
            out.append((str(form), rows[form]['Name'], '%s/%s' % m.group(3, 4), '%s/%s' % m.group(5, 6),
                        reason(form, rows[form], left.get(form, []), known, named)))
    path = os.path.join(coverage.OUT, 'floor_below.tsv')
    with open(path, 'w', encoding='utf-8') as fh:
        fh.write('# Written by data/authoring/coverage_floor_below.py: the further formations of the matrix below\n'
                 '# the goal (95 %% of the Basic to PLUS cells the checker dances there, 85 %% of the A1 and A2\n'
                 '# cells), the cells shipped of those danced (Basic to PLUS, A1 and A2) and why the others are\n'
                 '# left out. Shipped of danced over all further formations: %s.\n' % ', '.join(totals))
        fh.write('FormID\tName\tBasicToPlus\tA1A2\tReason\n')
        fh.write(''.join('\t'.join(r) + '\n' for r in out))
    print('%d formations below the goal' % len(out))


if __name__ == '__main__':
    main()
