#!/usr/bin/env python3
"""Writes tests/data/coverage/designators.tsv: for every start of the coverage matrix and every
designator that names half the dancers, the four dancers the outside checker (SD, through
sd-oracle) names, and the button of our actives panel that names exactly those four there.

    python3 data/authoring/coverage_designators.py [--oracle PATH]

The checker is asked for "<designator> face right" after the start's calls: the dancers whose
facing turns are the ones it names. The panel's groups come from the formation's own group
columns (CT, END, INF, OUTF, BX, BL; data/rows/Formations.tsv) and, for the boys and the girls,
from the dancers' sex (BS, GS). The designator's own button is taken where it names the same four;
else another group button that does (in a double pass thru the leaders are the centres, CT); "-"
where no button of the panel names them. Where the checker counts all eight dancers as the
designator (in an eight chain thru everybody faces in, so all are trailers there), it picks the
four by the call: the designator's own button then, each dancer checked by the matrix. Boys and
girls are never offered for a designator that names dancers by where they stand: that would hold
in one arrangement only.

The coverage test (tests/data/coverage_test.cpp) dances each designated cell with the button this
table names, and the designated blocks (matrix_pictures.named_positions) are written for it.
Rerun after a start formation is added or a formation's group columns change (about a minute).
"""
import argparse
import os
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import coverage                                                                      # noqa: E402
from matrix_pictures import BUTTONS, formation_rows, panel_dancers, seat          # noqa: E402

OUT = os.path.join(coverage.OUT, 'designators.tsv')
ORDER = coverage.ORDER

# The buttons a designator may be called by, the designator's own first.
OWN = {'CENTERS': 'CT', 'ENDS': 'END', 'TRAILERS': 'INF', 'LEADERS': 'OUTF', 'BEAUS': 'BX',
       'BELLES': 'BL', 'BOYS': 'BS', 'GIRLS': 'GS'}
BY_PLACE = ['CT', 'END', 'INF', 'OUTF', 'BX', 'BL']


# Where the checker will not let the designator face on its own (in a tidal wave it takes the
# centres and the ends as fours only for a call of four dancers), the four it takes then: the
# centre four, and for the ends the other four.
AS_FOUR = {'CENTERS': ('center 4', False), 'ENDS': ('center 4', True)}


def named_by_checker(sd, command, setup, designator):
    """The dancers (1B .. 4G) the checker names by the designator there, or None when it names
    nobody (it refuses the call)."""
    for word, others in ((coverage.DESIGNATORS[designator], False), AS_FOUR.get(designator, (None, False))):
        if not word:
            continue
        ans = sd.run('plus', [command] + [s[0] for s in setup] + ['%s face right' % word])
        if ans == 'unknown' or len(ans) != len(setup) + 1 or any(a[0] != 'dances' or not a[1] for a in ans):
            continue
        before, after = ans[-2][1].split(' '), ans[-1][1].split(' ')
        return [ORDER[k] for k in range(8) if (before[k][-1] != after[k][-1]) != others]
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--oracle', default='/work/shared/tools/sd-oracle')
    args = ap.parse_args()
    sd = coverage.Checker(args.oracle)
    rows = formation_rows()
    jobs = [(name, form, command, setup, d) for name, form, command, setup in coverage.STARTS if command
            for d in coverage.HALVES]
    with ThreadPoolExecutor(3) as ex:
        found = list(ex.map(lambda j: named_by_checker(sd, j[2], j[3], j[4]), jobs))
    wants = coverage.start_wants()
    out = []
    for (name, form, _, _, d), named in zip(jobs, found):
        seated = seat(form, wants[name])
        if seated is None:
            sys.exit('the floor has no seat for the checker\'s %s' % name)
        dancer_at = seated[1]
        button = '-'
        if named and len(named) == 8:
            button = OWN[d]     # the checker counts all eight: the call decides (the matrix checks each dancer)
        elif named and len(named) == 4:
            for b in [OWN[d]] + ([] if d in ('BOYS', 'GIRLS') else BY_PLACE):
                if panel_dancers(form, b, dancer_at, rows[form]) == sorted(named):
                    button = b
                    break
        out.append((name, str(form), d, ' '.join(named) if named else '-', button))
    with open(OUT, 'w', encoding='utf-8') as fh:
        fh.write('# Written by data/authoring/coverage_designators.py: the dancers the checker names by each\n'
                 '# designator at each start of the matrix ("face right" by them) and the button of our actives\n'
                 '# panel that names exactly those four ("-": none does, or the checker names nobody there;\n'
                 '# where it names all eight, the designator\'s own button: the call picks the four).\n')
        fh.write('Start\tFormID\tDesignator\tNamed\tButton\n')
        fh.write(''.join('\t'.join(r) + '\n' for r in out))
    for r in out:
        if r[4] != OWN[r[2]]:
            print('\t'.join(r), file=sys.stderr)   # called by another button, or by none


if __name__ == '__main__':
    main()
