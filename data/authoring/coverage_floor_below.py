#!/usr/bin/env python3
"""Writes tests/data/coverage/floor_below.tsv: the further formations of the coverage matrix that
ship less than the goal (95 % of the Basic to PLUS cells the checker dances there, 85 % of the A1
and A2 cells), each with its reason, from what the matrix test prints:

    VQ_FLOOR_COVERAGE_DUMP=/tmp/d build/tests/test_data --gtest_filter='CoverageMatrix.EveryFormation*' > out.txt
    python3 data/authoring/coverage_floor_below.py out.txt

The reason names the kind of shape and what a caller calls there; the test prints the counts.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import coverage                                                                      # noqa: E402
from matrix_pictures import formation_rows                                          # noqa: E402

LINE = re.compile(r'^  (\d+) (.*): (\d+)/(\d+) \(.*?\), (\d+)/(\d+) \(.*?\)(.*)$')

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


def reason(form, row):
    kind = 'a standard formation' if form in STANDARD else KIND.get(row['FGroup'], 'a shape left by a designated call')
    return ('%s: the floor ships the calls a caller uses to go on from here (turning the designated '
            'dancers back, the calls of the four who stand in a known shape); most other calls the '
            'checker dances here it dances by its general rules for T-bones and offset shapes, and '
            'their moves are not written yet' % kind)


def main():
    rows = formation_rows()
    out = []
    with open(sys.argv[1], encoding='utf-8') as fh:
        for line in fh:
            m = LINE.match(line.rstrip('\n'))
            if not m or 'BELOW' not in m.group(7) and 'below the goal' not in m.group(7):
                continue
            form = int(m.group(1))
            out.append((str(form), rows[form]['Name'], reason(form, rows[form])))
    path = os.path.join(coverage.OUT, 'floor_below.tsv')
    with open(path, 'w', encoding='utf-8') as fh:
        fh.write('# Written by data/authoring/coverage_floor_below.py: the further formations of the matrix below\n'
                 '# the goal (95 % of the Basic to PLUS cells the checker dances there, 85 % of the A1 and A2\n'
                 '# cells) and why; the matrix test prints each one\'s counts.\n')
        fh.write('FormID\tName\tReason\n')
        fh.write(''.join('\t'.join(r) + '\n' for r in out))
    print('%d formations below the goal' % len(out))


if __name__ == '__main__':
    main()
