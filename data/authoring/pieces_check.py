#!/usr/bin/env python3
"""Regenerates data/rows/Moves.tsv with the designated blocks made from pieces (calls_pieces.py),
checks them and leaves only the good ones; then names the designated cells still not shipped.
Run from the worktree root (pieces_check.sh does) after building once; it rebuilds what it needs:

    sh data/authoring/pieces_check.sh [BUILD_DIR]      # default build

1. writes the moves, listing every block made from pieces (VQ_PIECES_CANDIDATES);
2. runs movecheck on each listed block alone: a block that does not end where it should or whose
   dancers come closer than the floor allows is refused (pieces_refused.tsv) and the moves are
   written again (the cell may find another piece) until no new block is refused;
3. builds the database and runs the coverage matrix: a cell danced otherwise than the checker
   dances it refuses the block behind it, and everything runs again from 1;
4. drops the reasons of the cells that ship now from tests/data/coverage/reasons.tsv and rewrites
   the reasons of the designated cells still not shipped from what calls_pieces.py found
   (pieces_outcome.tsv); cells the matrix finds neither shipped nor named get their class reason
   from coverage_reasons.py.
"""
import csv
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
REFUSED = os.path.join(HERE, 'pieces_refused.tsv')
OUTCOME = os.path.join(HERE, 'pieces_outcome.tsv')
REASONS = os.path.join(ROOT, 'tests', 'data', 'coverage', 'reasons.tsv')
COLUMNS = ('CallID', 'Start', 'Designator', 'Why', 'Block')

WORD = {'CENTERS': 'the centres', 'ENDS': 'the ends', 'BOYS': 'the boys', 'GIRLS': 'the girls',
        'LEADERS': 'the leaders', 'TRAILERS': 'the trailers', 'BEAUS': 'the beaus', 'BELLES': 'the belles'}


def run(args, env=None, cwd=ROOT, quiet=True):
    out = subprocess.run(args, cwd=cwd, env=env, capture_output=True, text=True)
    if out.returncode != 0 and not quiet:
        sys.stderr.write(out.stdout + out.stderr)
        raise SystemExit('failed: %s' % ' '.join(args))
    return out


def read_rows(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding='utf-8') as fh:
        rows = [r for r in fh if not r.startswith('#')]
    return list(csv.DictReader(rows, delimiter='\t', quoting=csv.QUOTE_NONE))


def write_refused(rows):
    with open(REFUSED, 'w', encoding='utf-8') as fh:
        fh.write('# Written by pieces_check.py: blocks made from pieces that calls_pieces.py leaves out\n'
                 '# (closest: its dancers come too close or end elsewhere on the floor; otherwise: the\n'
                 '# coverage matrix finds the cell danced otherwise than the checker dances it).\n')
        fh.write('\t'.join(COLUMNS) + '\n')
        for r in sorted(rows, key=lambda r: (int(r['CallID']), r['Start'], r['Designator'], r['Block'])):
            fh.write('\t'.join(r[c] for c in COLUMNS) + '\n')


def generate(tmp):
    listing = os.path.join(tmp, 'candidates.tsv')
    env = dict(os.environ, VQ_PIECES_CANDIDATES=listing)
    run([sys.executable, os.path.join(HERE, 'moves.py')], env=env, quiet=False)
    with open(listing, encoding='utf-8') as fh:
        return [dict(zip(('CallID', 'Start', 'Designator', 'MvID', 'Block'), line.rstrip('\n').split('\t')))
                for line in fh if line.strip()]


def closest(build, tmp, listed, refused, checked):
    """Refuses the listed blocks movecheck fails; True when it refused one."""
    db = os.path.join(tmp, 'check.dat')
    if not os.path.exists(db):
        run([os.path.join(build, 'tools', 'mkbase'), 'data', db], quiet=False)
    new = False
    for c in listed:
        if c['Block'] in checked:
            continue
        checked.add(c['Block'])
        start = int(c['MvID']) % 1000
        out = run([os.path.join(build, 'tools', 'movecheck'), db, '--code', '%03d%s' % (start, c['Block']),
                   '--start', str(start)])
        if out.returncode != 0:
            refused.append(dict(c, Why='closest'))
            new = True
    return new


def matrix(build, tmp):
    run(['cmake', '--build', build, '-j4', '--target', 'test_data'], quiet=False)
    dump = os.path.join(tmp, 'unnamed.tsv')
    env = dict(os.environ, VQ_COVERAGE_DUMP=dump, QT_QPA_PLATFORM='offscreen')
    out = run([os.path.join(build, 'tests', 'test_data'), '--gtest_filter=CoverageMatrix.EveryCell*'], env=env,
              cwd=build)
    unnamed = []
    if os.path.exists(dump):
        with open(dump, encoding='utf-8') as fh:
            unnamed = [line.rstrip('\n').split('\t') for line in fh if line.strip()]
    return out.stdout, unnamed


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build'))
    run(['cmake', '--build', build, '-j4', '--target', 'mkbase', 'movecheck'], quiet=False)
    refused, checked = [], set()
    with tempfile.TemporaryDirectory() as tmp:
        for _ in range(6):
            write_refused(refused)
            listed = generate(tmp)
            while closest(build, tmp, listed, refused, checked):
                write_refused(refused)
                listed = generate(tmp)
            text, unnamed = matrix(build, tmp)
            mine = {(c['CallID'], c['Start'], c['Designator']): c for c in listed}
            wrong = [u for u in unnamed if len(u) > 5 and u[5].startswith('danced otherwise')]
            new = False
            for u in wrong:
                hits = [mine[tuple(u[:3])]] if tuple(u[:3]) in mine else \
                    [c for c in listed if (c['CallID'], c['Start']) == (u[0], u[1])]
                for c in hits:
                    refused.append(dict(c, Why='otherwise'))
                    new = True
            if not new:
                break
        print(''.join(line + '\n' for line in text.splitlines() if line.startswith('  ')), end='')
        print('%d blocks made from pieces, %d refused' % (len(listed), len(refused)))
        if wrong:
            raise SystemExit('cells danced otherwise than the checker, not from pieces: mend them first')
        rename(text, unnamed)


def rename(text, unnamed):
    """Drops the reasons of cells shipped now; names the designated cells from what the pieces found."""
    shipped = set()
    for line in text.splitlines():
        if 'named but shipped now' in line:
            shipped.add(line.split(': ', 1)[1])
    outcome = {(r['CallID'], r['Start'], r['Designator']): r['Why'] for r in read_rows(OUTCOME)}
    with open(REASONS, encoding='utf-8') as fh:
        lines = fh.read().splitlines()
    out = []
    calls = {}
    cells = os.path.join(ROOT, 'tests', 'data', 'coverage', 'cells.tsv')
    for r in read_rows(cells):
        calls[(r['CallID'], r['Start'], r['Designator'])] = '%s %s (%s) from %s by %s' % (
            r['Level'], r['Call'], r['CallID'], r['Start'], r['Designator'])
    for line in lines:
        f = line.split('\t')
        if line.startswith('#') or f[0] == 'CallID' or len(f) < 4:
            out.append(line)
            continue
        key = tuple(f[:3])
        if calls.get(key) in shipped:
            continue
        if key in outcome and ('not shipped yet' in f[3] or 'not yet for' in f[3]):
            f[3] = because(key[2], outcome[key]) or f[3]
        out.append('\t'.join(f))
    with open(REASONS, 'w', encoding='utf-8') as fh:
        fh.write('\n'.join(out) + '\n')
    rest = [u for u in unnamed if u and not (len(u) > 5 and u[5].startswith('danced otherwise'))]
    if rest:
        with tempfile.NamedTemporaryFile('w', suffix='.tsv', delete=False) as fh:
            fh.write(''.join('\t'.join(u) + '\n' for u in rest))
        run([sys.executable, os.path.join(HERE, 'coverage_reasons.py'), fh.name], quiet=False)
        os.unlink(fh.name)
        print('%d cells newly named by coverage_reasons.py' % len(rest))


def because(designator, why):
    """The caller's words for why the named dancers cannot dance the call alone here."""
    who = WORD.get(designator)
    if not who:
        return None
    if why == 'noend':
        return ('danced by %s alone from here the dancers would end in a formation the floor does not know' % who)
    if why == 'nofit':
        return ('the figures of this call the floor has would leave %s in a formation the floor does not '
                'know, not where the checker puts them; it needs a move of its own' % who)
    if why == 'nopiece':
        return ('the floor has no figure of this call for four dancers standing as %s stand here; '
                'it needs a move of its own' % who)
    if why == 'otherwise':
        return ('the figures of this call the floor has would leave %s elsewhere than the checker does; '
                'it needs a move of its own' % who)
    if why == 'refused':
        return ('danced with the figures of this call the floor has, %s would pass too close to the dancers '
                'standing; it needs a move of its own' % who)
    if why == 'nobutton':
        return ('the floor\'s actives panel names no four as %s in this formation' % who)
    return None


if __name__ == '__main__':
    main()
