#!/usr/bin/env python3
"""Regenerates data/rows/Moves.tsv with the designated blocks made from pieces (calls_pieces.py),
checks them and leaves only the good ones; then names the designated cells still not shipped.
Run from the worktree root (pieces_check.sh does) after building once; it rebuilds what it needs:

    sh data/authoring/pieces_check.sh [BUILD_DIR]      # default build

1. writes the moves, listing every block made from pieces (VQ_PIECES_CANDIDATES);
2. runs movecheck on each listed block alone: a block that does not end where it should or whose
   dancers come closer than the floor allows (movecheck's "too close", the shipped moves' rule) is refused (pieces_refused.tsv) and the moves are
   written again (the cell may find another piece) until no new block is refused;
3. builds the database and runs the coverage matrix: a cell danced otherwise than the checker
   dances it refuses the block behind it, and everything runs again from 1;
4. drops the reasons of the cells that ship now from tests/data/coverage/reasons.tsv and rewrites
   the reasons of the designated cells still not shipped from what calls_pieces.py found
   (pieces_outcome.tsv); cells the matrix finds neither shipped nor named get their class reason
   from coverage_reasons.py;
5. adds a checked sequence (tests/data/sd_sequences_adv.txt) for each Advanced block made from
   pieces that no sequence dances yet, written from the matrix's pictures of the checker.
"""
import csv
import os
import subprocess
import sys
import tempfile

from matrix_pictures import button_of

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
REFUSED = os.path.join(HERE, 'pieces_refused.tsv')
OUTCOME = os.path.join(HERE, 'pieces_outcome.tsv')
REASONS = os.path.join(ROOT, 'tests', 'data', 'coverage', 'reasons.tsv')
DESIGNATORS = os.path.join(ROOT, 'tests', 'data', 'coverage', 'designators.tsv')
ADVANCED = os.path.join(ROOT, 'tests', 'data', 'sd_sequences_adv.txt')
COLUMNS = ('CallID', 'Start', 'Designator', 'Why', 'Block')


def movecheck(build, db, call_id, mvid, block):
    """movecheck on one block alone, with the call's own rule of how near two dancers may come
    (engine::LeastApproachOf, the rule tests/data/shipped_moves_test.cpp holds the shipped moves
    to): it prints a line "too close: ..." for every pair that comes nearer."""
    start = int(mvid) % 1000
    return run([os.path.join(build, 'tools', 'movecheck'), db, '--code', '%03d%s' % (start, block),
                '--start', str(start), '--call', str(int(call_id))])


def too_close(out):
    """True when movecheck failed the block or found two dancers nearer than the rule allows."""
    return out.returncode != 0 or 'too close: ' in out.stdout or 'closest approach: ' not in out.stdout

# Starts whose centres already stand in a wave: no stepping to a wave there.
IN_WAVES = {'RH quarter tag', 'RH three-quarter tag'}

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
        if (c['CallID'], c['Block']) in checked:
            continue
        checked.add((c['CallID'], c['Block']))
        out = movecheck(build, db, c['CallID'], c['MvID'], c['Block'])
        if too_close(out):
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
    refused, checked = read_rows(REFUSED), set()     # a refused block stays refused: same text, same dance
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
        sequences(listed)


# The fixtures' name of each button of the actives panel (tests/data/SdPicture.cpp, ButtonOf).
BUTTON_NAME = {'CT': 'CENTERS', 'END': 'ENDS', 'INF': 'TRAILERS', 'OUTF': 'LEADERS', 'BX': 'BEAUS',
               'BL': 'BELLES', 'BS': 'BOYS', 'GS': 'GIRLS'}


def sequences(listed, starts_table='starts.tsv', cells_table='cells.tsv'):
    """Every Advanced block made from pieces is danced in a checked sequence of
    tests/data/sd_sequences_adv.txt (the test of the Advanced moves asks so): the start's calls,
    then the designated call (with the button that names the checker's four there,
    matrix_pictures.button_of), every picture the checker's from the matrix. The further
    formations' blocks name floor_starts.tsv and floor_cells.tsv."""
    with open(ADVANCED, encoding='utf-8') as fh:
        have = fh.read()
    starts = {r['Start']: r for r in read_rows(os.path.join(ROOT, 'tests', 'data', 'coverage', starts_table))}
    cells = {(r['CallID'], r['Start'], r['Designator']): r
             for r in read_rows(os.path.join(ROOT, 'tests', 'data', 'coverage', cells_table))}
    added = []
    for c in listed:
        if not 700 <= int(c['CallID']) <= 899:
            continue
        cell = cells[(c['CallID'], c['Start'], c['Designator'])]
        button = BUTTON_NAME.get(button_of(int(starts[c['Start']]['FormID']), c['Designator']), c['Designator'])
        said = cell['Call'] if c['Designator'] == 'ALL' else '%s %s' % (c['Designator'].lower(), cell['Call'])
        step = '  %s | %s %s | %s' % (said, c['CallID'], button, cell['Want'])
        start = starts[c['Start']]
        lines, names = [], []
        for call, want in zip(start['Setup'].split('; '), start['Want'].split('; ')):
            spelled, ours = call.split('=')
            lines.append('  %s | %s | %s' % (spelled, ours, want))
            names.append(spelled)
        names.append(said)
        # two starts the checker pictures alike dance the same step: the road tells them apart
        body = '%s\n%s\n' % ('\n'.join(lines), step)
        if body in have:
            continue
        added.append('sequence %s\n%s\n' % (', '.join(names), body))
        have += body
    if added:
        with open(ADVANCED, encoding='utf-8') as fh:
            blank = fh.read().endswith('\n\n')
        with open(ADVANCED, 'a', encoding='utf-8') as fh:
            fh.write(('' if blank else '\n') + ''.join(added))
        print('%d sequences added to %s' % (len(added), os.path.relpath(ADVANCED, ROOT)))


def rename(text, unnamed):
    """Drops the reasons of cells shipped now, names the cells neither shipped nor named by their
    class (coverage_reasons.py), then words the designated cells' reasons from what the pieces found."""
    shipped = set()
    for line in text.splitlines():
        if 'named but shipped now' in line:
            shipped.add(line.split(': ', 1)[1])
    described = {}
    for r in read_rows(os.path.join(ROOT, 'tests', 'data', 'coverage', 'cells.tsv')):
        described[(r['CallID'], r['Start'], r['Designator'])] = '%s %s (%s) from %s by %s' % (
            r['Level'], r['Call'], r['CallID'], r['Start'], r['Designator'])
    rewrite(lambda key, reason: None if described.get(key) in shipped else reason)
    rest = [u for u in unnamed if u and not (len(u) > 5 and u[5].startswith('danced otherwise'))]
    if rest:
        with tempfile.NamedTemporaryFile('w', suffix='.tsv', delete=False) as fh:
            fh.write(''.join('\t'.join(u) + '\n' for u in rest))
        run([sys.executable, os.path.join(HERE, 'coverage_reasons.py'), fh.name], quiet=False)
        os.unlink(fh.name)
        print('%d cells newly named' % len(rest))
    outcome = {(r['CallID'], r['Start'], r['Designator']): r['Why'] for r in read_rows(OUTCOME)}
    named = {(r['CallID'], r['Start'], r['Designator']): r['Reason'] for r in read_rows(REASONS)}

    def worded(key, reason):
        written = {because(key[2], why) for why in ('noend', 'nofit', 'nopiece', 'otherwise', 'refused',
                                                    'nobutton', 'samebutton')}
        if key in outcome and ('not shipped yet' in reason or 'not yet for' in reason or reason in written or
                               reason.startswith(BUTTON_REASONS) or
                               (key[1] in IN_WAVES and 'steps the facing dancers to a wave' in reason)):
            if outcome[key] == 'nobutton':
                return no_button(key, named) or reason
            return because(key[2], outcome[key]) or reason
        return reason
    rewrite(worded)


def rewrite(change):
    """Rewrites reasons.tsv row by row: change(key, reason) gives the new reason, None drops the row."""
    with open(REASONS, encoding='utf-8') as fh:
        lines = fh.read().splitlines()
    out = []
    for line in lines:
        f = line.split('\t')
        if line.startswith('#') or f[0] == 'CallID' or len(f) < 4:
            out.append(line)
            continue
        reason = change(tuple(f[:3]), f[3])
        if reason is not None:
            out.append('\t'.join(f[:3] + [reason] + f[4:]))
    with open(REASONS, 'w', encoding='utf-8') as fh:
        fh.write('\n'.join(out) + '\n')


# The beginnings of the reasons that say the panel has no button for a designator: worded again
# from designators.tsv (the panel may name the checker's four by another button now).
BUTTON_REASONS = ("the floor offers no ", "the floor's actives panel names no four", "in columns ",
                  "the checker counts all eight", "no button of the actives panel")
ORDER = ['1B', '1G', '2B', '2G', '3B', '3G', '4B', '4G']


def no_button(key, reasons):
    """The caller's words for a designator whose dancers no button of the actives panel names at
    the start (tests/data/coverage/designators.tsv). reasons: the cells named now, by key."""
    call, start, designator = key
    who = WORD.get(designator)
    table = {(r['Start'], r['Designator']): r for r in read_rows(DESIGNATORS)}
    row = table.get((start, designator))
    if not who or row is None:
        return None
    named = row['Named'].split(' ')
    if len(named) == 8:
        return ('the checker counts all eight dancers as %s here and the call picks the four who dance; the '
                'actives panel has no such button here: call the four meant by CT, END, BS or GS' % who)
    if len(named) != 4:
        return None
    instead = ''
    if len({d[1] for d in named}) == 1:
        sex, button = ('BOYS', 'BS') if named[0][1] == 'B' else ('GIRLS', 'GS')
        cells = {(r['CallID'], r['Start'], r['Designator']): r
                 for r in read_rows(os.path.join(ROOT, 'tests', 'data', 'coverage', 'cells.tsv'))}
        mine, theirs = cells.get(key), cells.get((call, start, sex))
        if mine and theirs and theirs['Verdict'] == 'dances' and theirs['Want'] == mine['Want']:
            if (call, start, sex) in reasons:
                instead = '; here they are all %s, and by %s: %s' % (sex.lower(), button, reasons[(call, start, sex)])
            else:
                instead = '; here they are all %s: call it by %s' % (sex.lower(), button)
    if 'columns' in start and designator in ('LEADERS', 'TRAILERS'):
        return ('in columns %s are the %s dancer of each box of four, and no button of the actives panel names '
                'that four%s' % (who, 'front' if designator == 'LEADERS' else 'back', instead))
    return ('no button of the actives panel names the four the checker calls %s here (%s)%s'
            % (who, ' '.join(named), instead))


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
        return ('danced with the figures of this call the floor has, %s would come too close to another '
                'dancer; it needs a move of its own' % who)
    if why == 'samebutton':
        return ('%s are the dancers another designator names here and the panel gives both the same '
                'button, but the checker dances the two otherwise; the floor cannot tell them apart' % who)
    if why == 'nobutton':
        return ('the floor\'s actives panel names no four as %s in this formation' % who)
    return None


if __name__ == '__main__':
    main()
