#!/usr/bin/env python3
"""Regenerates data/rows/Moves.tsv with the further formations' blocks made from pieces
(calls_pieces_floor.py), checks them and leaves only the good ones. Run from the worktree root
after building once; it rebuilds what it needs:

    python3 data/authoring/floor_pieces_check.py [BUILD_DIR]      # default build

1. writes the moves, listing every block made from pieces (VQ_FLOOR_PIECES_CANDIDATES);
2. runs movecheck on each listed block alone (and on the drawn blocks not written because another of
   the same cell went first): a block that does not end where it should, whose dancers come closer
   than the floor allows or whose dancers walk a shortcut (a path fault) is refused (pieces_floor_refused.tsv) and the moves are
   written again (the cell may find another piece) until no new block is refused;
3. builds the database and runs the further formations' matrix (CoverageMatrix.EveryFormation*): a
   cell danced otherwise than the checker dances it refuses the block behind it, and everything
   runs again from 1.
4. adds a checked sequence (tests/data/sd_sequences_adv.txt) for each Advanced block it keeps: the
   road to the formation, then the call.
"""
import os
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

from pieces_check import COLUMNS, movecheck, read_rows, run, sequences, too_close

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
REFUSED = os.path.join(HERE, 'pieces_floor_refused.tsv')


def write_refused(rows):
    with open(REFUSED, 'w', encoding='utf-8') as fh:
        fh.write('# Written by floor_pieces_check.py: blocks made from pieces for the further formations that\n'
                 '# calls_pieces_floor.py leaves out (closest: its dancers come too close or end elsewhere on the\n'
                 '# floor; path: a dancer walks a shortcut; offfloor: a dancer leaves the floor; otherwise: the\n'
                 '# matrix finds the cell danced otherwise than the checker dances it). Block "*": every drawn\n'
                 '# block of the cell is left out.\n')
        fh.write('\t'.join(COLUMNS) + '\n')
        for r in sorted(rows, key=lambda r: (int(r['CallID']), r['Start'], r['Designator'], r['Block'])):
            fh.write('\t'.join(r[c] for c in COLUMNS) + '\n')


def read_listing(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding='utf-8') as fh:
        return [dict(zip(('CallID', 'Start', 'Designator', 'MvID', 'Block'), line.rstrip('\n').split('\t')))
                for line in fh if line.strip()]


def generate(tmp):
    """(the blocks written, the drawn blocks left for another of the same cell)."""
    listing, others = os.path.join(tmp, 'candidates.tsv'), os.path.join(tmp, 'others.tsv')
    env = dict(os.environ, VQ_FLOOR_PIECES_CANDIDATES=listing, VQ_FLOOR_DRAWN_OTHERS=others)
    run([sys.executable, os.path.join(HERE, 'moves.py')], env=env, quiet=False)
    return read_listing(listing), read_listing(others)


def closest(build, tmp, listed, refused, checked):
    """Refuses the listed blocks movecheck fails; True when it refused one."""
    db = os.path.join(tmp, 'check.dat')
    if os.path.exists(db):
        os.unlink(db)
    run([os.path.join(build, 'tools', 'mkbase'), 'data', db], quiet=False)
    todo = []
    for c in listed:
        if (c['MvID'], c['Block']) not in checked:     # the same block from another start dances otherwise
            checked.add((c['MvID'], c['Block']))
            todo.append(c)

    def check(c):
        return movecheck(build, db, c['CallID'], c['MvID'], c['Block'])
    with ThreadPoolExecutor(4) as ex:
        outs = list(ex.map(check, todo))
    new = False
    for c, out in zip(todo, outs):
        if too_close(out):
            refused.append(dict(c, Why='closest'))
            new = True
        elif 'path fault:' in out.stdout:
            refused.append(dict(c, Why='path'))
            new = True
    return new


def matrix(build, tmp):
    run(['cmake', '--build', build, '-j4', '--target', 'test_data'], quiet=False)
    dump = os.path.join(tmp, 'unnamed.tsv')
    env = dict(os.environ, VQ_FLOOR_COVERAGE_DUMP=dump, QT_QPA_PLATFORM='offscreen')
    out = run([os.path.join(build, 'tests', 'test_data'), '--gtest_filter=CoverageMatrix.EveryFormationTheFloor*'],
              env=env, cwd=build)
    unnamed = []
    if os.path.exists(dump):
        with open(dump, encoding='utf-8') as fh:
            unnamed = [line.rstrip('\n').split('\t') for line in fh if line.strip()]
    return out.stdout, unnamed


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build'))
    run(['cmake', '--build', build, '-j4', '--target', 'mkbase', 'movecheck'], quiet=False)
    refused, checked = read_rows(REFUSED), set()
    with tempfile.TemporaryDirectory() as tmp:
        for _ in range(4):
            write_refused(refused)
            listed, others = generate(tmp)
            while closest(build, tmp, listed + others, refused, checked):
                write_refused(refused)
                listed, others = generate(tmp)
            text, unnamed = matrix(build, tmp)
            mine = {(c['CallID'], c['Start'], c['Designator']): c for c in listed}
            wrong = [u for u in unnamed if len(u) > 5 and u[5].startswith('danced otherwise')]
            new = False
            for u in wrong:
                hits = [mine[tuple(u[:3])]] if tuple(u[:3]) in mine else \
                    [c for c in listed if (c['CallID'], c['Start']) == (u[0], u[1])]
                have = {(r['CallID'], r['Start'], r['Designator'], r['Block']) for r in refused}
                for c in hits:
                    if (c['CallID'], c['Start'], c['Designator'], c['Block']) not in have:
                        refused.append(dict(c, Why='otherwise'))
                        new = True
            if not new:
                break
        write_refused(refused)
        sequences(listed, 'floor_starts.tsv', 'floor_cells.tsv')
        print(''.join(line + '\n' for line in text.splitlines() if line.startswith('  ')), end='')
        print('%d blocks made from pieces, %d refused' % (len(listed), len(refused)))


if __name__ == '__main__':
    main()
