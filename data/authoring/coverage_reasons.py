#!/usr/bin/env python3
"""Names the cells of the coverage matrix that the floor does not ship yet, each with its reason,
in tests/data/coverage/reasons.tsv (the rows already there stay as they are).

    cd build && VQ_COVERAGE_DUMP=/tmp/unnamed.tsv tests/test_data --gtest_filter='CoverageMatrix.*'
    python3 data/authoring/coverage_reasons.py /tmp/unnamed.tsv

The dump lists the cells the test found neither shipped nor named (CallID, start, designator,
level, the checker's spelling, what the floor does). A cell the floor dances otherwise than the
checker is not named here: it is a fault to mend, and the script stops on it.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REASONS = os.path.join(HERE, '..', '..', 'tests', 'data', 'coverage', 'reasons.tsv')

# Calls defined from waves (or a miniwave) that the checker also dances from facing dancers, by
# stepping them to a wave first.
WAVE_CALLS = {173, 521, 154, 207, 216, 210, 200, 220, 209, 215, 229, 217, 211, 206, 156, 177, 182,
              700, 701, 713, 714, 710, 711, 824, 813, 716, 727}
FACING = {'eight chain thru', 'facing lines', 'squared set', 'double pass thru', 'trade by',
          'completed double pass thru', 'RH quarter tag', 'RH three-quarter tag'}

WORD = {'ALL': 'everybody', 'HEADS': 'the heads', 'SIDES': 'the sides', 'CENTERS': 'the centres',
        'ENDS': 'the ends', 'BOYS': 'the boys', 'GIRLS': 'the girls', 'LEADERS': 'the leaders',
        'TRAILERS': 'the trailers', 'BEAUS': 'the beaus', 'BELLES': 'the belles'}


def reason(call, start, designator, outcome):
    who = WORD[designator]
    if 'the button is not offered' in outcome:
        return ('the floor offers no %s button in this formation (its actives panel names that group '
                'only where it is half of a formation\'s own groups)' % designator)
    if int(call) in WAVE_CALLS and start in FACING and designator in ('ALL', 'HEADS', 'SIDES', 'CENTERS'):
        return ('the checker steps the facing dancers to a wave first: call STEP TO A WAVE (or TOUCH 1/4), '
                'then the call')
    if designator in ('HEADS', 'SIDES'):
        return 'by %s from the squared set not shipped yet (the others stand at home)' % who
    if 'has no block' in outcome:
        return ('shipped from this start for other dancers, not yet for %s alone (the checker lets them dance '
                'it as a four by themselves)' % who)
    if designator == 'ALL':
        return 'not shipped from this start yet'
    return 'by %s alone from this start not shipped yet (no move of the call from this start)' % who


def main():
    dump = sys.argv[1]
    have = set()
    with open(REASONS, encoding='utf-8') as fh:
        text = fh.read()
    for line in text.splitlines():
        if line.startswith('#') or line.startswith('CallID'):
            continue
        f = line.split('\t')
        have.add(tuple(f[:3]))
    out, faults = [], []
    for line in open(dump, encoding='utf-8'):
        if not line.strip():
            continue
        call, start, designator, level, spelling, outcome = line.rstrip('\n').split('\t')
        if outcome.startswith('danced otherwise'):
            faults.append(line.strip())
            continue
        if (call, start, designator) in have:
            continue
        out.append('\t'.join([call, start, designator, reason(call, start, designator, outcome)]))
        have.add((call, start, designator))
    if faults:
        sys.exit('danced otherwise than the checker (mend these, do not name them):\n  ' + '\n  '.join(faults))
    with open(REASONS, 'a', encoding='utf-8') as fh:
        for row in out:
            fh.write(row + '\n')
    print('%d cells named' % len(out))


if __name__ == '__main__':
    main()
