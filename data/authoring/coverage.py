#!/usr/bin/env python3
"""Writes the coverage matrix of the calls: what the outside checker (SD, through sd-oracle) does
with every call row of the Basic, Mainstream, PLUS, A1 and A2 lists from every start formation a
caller uses, by everybody and by the designators that name half the dancers there.

    python3 data/authoring/coverage.py [--oracle PATH] [--jobs 3]
    python3 data/authoring/coverage.py --starts "RH columns" "LH columns"   # those starts' cells only
    python3 data/authoring/coverage.py --reclassify                         # no checker needed

It writes the files the data test tests/data/coverage_test.cpp reads (the test needs no checker):

  tests/data/coverage/starts.tsv  the start formations: how the checker and our floor reach each
                                  (the checker's calls, our CallID and button per call) and where
                                  the dancers stand after each
  tests/data/coverage/calls.tsv   every call row with the checker's spelling and the level the
                                  checker dances it at ("unknown": it has no such call; no cells)
  tests/data/coverage/cells.tsv   one line per cell: level, our CallID, the checker's spelling,
                                  start, designator, the checker's verdict and, when it dances,
                                  where it puts every dancer (1B 1G .. 4G: column, row and facing
                                  among the places the dancers stand on, as in
                                  tests/data/sd_sequences.txt)

Verdicts: dances (without a warning), warns, refused, and for designated cells nobody / everybody
(the checker dances a designated call whose designator names no dancer there as standing still,
one that names every dancer as the call by everybody) and nopicture. The Basic and Mainstream rows
are asked at the checker's PLUS level (it files EXTEND there), every other row at its own level or
the first higher one that knows it. sd-oracle is loaded as a module for its build of the checker
and its picture reader; the checker is run here with short timeouts, several cells at once.

Only facts of the checker are stored; whether a cell is shipped is worked out by the test from
the built database, so the files need no rewriting when moves ship. Rerun the script when a call
row or a start formation is added.
"""
import argparse
import importlib.machinery
import importlib.util
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
OUT = os.path.join(ROOT, 'tests', 'data', 'coverage')
ORDER = ['1B', '1G', '2B', '2G', '3B', '3G', '4B', '4G']
FACE = {'^': 'N', '>': 'E', 'V': 'S', '<': 'W'}
TOKEN = re.compile(r'([1-4])([BG])([\^>V<])')
SD_LEVEL = {'basic': 'plus', 'ms': 'plus', 'plus': 'plus', 'a1': 'a1', 'a2': 'a2'}

# The designators: our button and the checker's word.
DESIGNATORS = {'ALL': '', 'HEADS': 'heads', 'SIDES': 'sides', 'CENTERS': 'centers', 'ENDS': 'ends',
               'BOYS': 'boys', 'GIRLS': 'girls', 'LEADERS': 'leads', 'TRAILERS': 'trailers',
               'BEAUS': 'beaus', 'BELLES': 'belles'}
HALVES = ['CENTERS', 'ENDS', 'BOYS', 'GIRLS', 'LEADERS', 'TRAILERS', 'BEAUS', 'BELLES']

LEFT_TOUCH = 536   # LEFT TOUCH 1/4

# The start formations: name, our FormID, the checker's start command and the calls that reach it
# (the checker's spelling, our CallID, our button). The squared set is reached by the start
# command alone, which names the designator of the first call (heads, sides, or everybody).
EIGHT_CHAIN = [('square thru 4', 24, 'HEADS')]
LINES = [('lead right', 123, 'HEADS'), ('circle to a line', 113, 'ALL')]
STARTS = [
    ('squared set', 2, None, []),
    ('eight chain thru', 5, 'heads start', EIGHT_CHAIN),
    ('trade by', 37, 'heads start', EIGHT_CHAIN + [('pass thru', 107, 'ALL')]),
    ('double pass thru', 38, 'heads start', [('star thru', 128, 'HEADS')]),
    ('completed double pass thru', 39, 'heads start', [('star thru', 128, 'HEADS'), ('double pass thru', 137, 'ALL')]),
    ('facing lines', 25, 'heads start', LINES),
    ('lines facing out', 30, 'heads start', LINES + [('pass thru', 107, 'ALL')]),
    ('RH waves', 31, 'heads start', EIGHT_CHAIN + [('step to a wave', 520, 'ALL')]),
    ('LH waves', 32, 'heads start', LINES + [('dixie style to a wave', 523, 'ALL')]),
    ('RH two-faced lines', 33, 'heads start', [('lead right', 123, 'HEADS'), ('veer left', 125, 'ALL')]),
    ('LH two-faced lines', 34, 'heads start', [('lead right', 123, 'HEADS'), ('veer right', 126, 'ALL')]),
    ('RH columns', 35, 'heads start', LINES + [('touch 1/4', 144, 'ALL')]),
    ('LH columns', 36, 'heads start', LINES + [('touch 1/4', 144, 'ALL'), ('u-turn back', 188, 'ALL')]),
    ('RH tidal wave', 70, 'heads start', LINES + [('step to a wave', 520, 'ALL')]),
    ('LH tidal wave', 71, 'heads start', LINES + [('step to a wave', 520, 'ALL'), ('u-turn back', 188, 'ALL')]),
    ('RH quarter tag', 40, 'heads start', [('pass the ocean', 187, 'HEADS')]),
    ('RH three-quarter tag', 41, 'heads start', LINES + [('pass thru', 107, 'ALL'), ('half tag', 181, 'ALL'), ('extend', 522, 'ALL')]),
    ('RH diamonds', 42, 'heads start', [('lead right', 123, 'HEADS'), ('veer left', 125, 'ALL'), ('centers hinge', 177, 'CENTERS')]),
]

# The Callerlab Mainstream calls among the rows of group 1 (the rest of group 1 is Basic).
MAINSTREAM = {146, 148, 149, 30, 31, 32, 33, 34, 35, 36, 37, 38, 153, 154, 155, 156, 157, 158, 164,
              166, 167, 177, 178, 179, 180, 181, 182, 144, 522, 529, 532, 533, 534, 535, 216, LEFT_TOUCH}

# The checker's spelling where it is not our row's name in lower case ('+' joins several of its
# calls danced one after the other).
SPELLING = {
    21: 'square thru 1', 22: 'square thru 2', 23: 'square thru 3', 24: 'square thru 4', 25: 'square thru 5',
    31: 'eight chain 1', 32: 'eight chain 2', 33: 'eight chain 3', 34: 'eight chain 4', 35: 'eight chain 5',
    36: 'eight chain 6', 37: 'eight chain 7', 38: 'eight chain 8', 41: 'ladies chain', 43: 'all 4 ladies chain',
    44: 'all 4 ladies chain 3/4', 100: 'do sa do', 109: 'roll away', 119: 'separate, around 1 to a line',
    141: 'flutter wheel', 142: 'reverse flutter wheel', 167: 'do sa do + step to a wave', 219: 'track 2',
    532: 'tag the line + face in', 533: 'tag the line + face out', 534: 'tag the line + face left',
    535: 'tag the line + face right', 571: 'separate, around 2 to a line', 700: 'quarter thru',
    701: 'three quarter thru', 702: '6X2 acey deucey', 713: 'left quarter thru', 714: 'left three quarter thru',
    730: 'split square thru 4', 812: 'recycle', 823: 'swing', 832: 'spin the windmill, outsides left',
    833: 'spin the windmill, outsides right', 56: 'trade', 58: 'left trade', 525: 'left square thru 1',
    526: 'left square thru 2', 527: 'left square thru 3', 528: 'left square thru 4', 530: 'left square thru 5',
    LEFT_TOUCH: 'left touch 1/4', 707: 'double star thru', 715: 'left double star thru',
    201: 'circulate', 223: 'pass the ocean',
    739: 'clover and [star thru]', 740: 'cross clover and [star thru]', 741: 'explode and [right and left thru]',
}
SPELLING.update(__import__('calls_anything_spelling').SPELLING)   # the (anything) calls' variants

# The checker's levels above A2, where it files a few calls of ours (TURN AND LEFT THRU at C3X).
HIGHER = ['c1', 'c2', 'c3a', 'c3', 'c3x']

# Calls the checker knows only with a designator (everybody cannot run, fold or cross run): their
# cells are made with the designators alone.
DESIGNATOR_ONLY = {174, 164, 166, 529}

# Rows the checker has no call for (checked by hand: it answers "no matches" or has another call of
# that name); they get no cells. {CallID: why}
NO_CALL = {
    190: 'no call squares the set', 168: 'named in resolves only', 5: 'its swing is another call',
    171: 'its swing is another call', 10: 'a get-out', 11: 'a get-out', 12: 'a get-out', 13: 'a get-out',
    14: 'a get-out', 57: 'no arm turn', 59: 'no arm turn', 56: 'no arm turn', 58: 'no arm turn',
    51: 'no call brings the dancers back', 112: 'no call brings the dancers back',
    110: 'no call of that name', 115: 'no call of that name', 116: 'no call of that name',
    117: 'no call of that name', 122: 'no call of that name', 218: 'no call of that name',
}

# The calls a caller names half the dancers for: their cells are made with every designator of
# HALVES too (by everybody only for the rest).
DESIGNATED = {107, 22, 23, 24, 128, 127, 100, 108, 125, 126, 129, 131, 132, 173, 174, 175, 176, 188, 187,
              520, 141, 142, 140, 521, 526, 527, 528, 144, 148, 149, 154, 156, 158, 164, 166, 177, 178,
              529, 182, 157, 207, 231, 209, 220, LEFT_TOUCH, 700, 701, 713, 714, 703, 707, 725, 726, 816,
              721, 720, 733, 727, 716}


def load_oracle(path):
    loader = importlib.machinery.SourceFileLoader('sd_oracle', path)
    found = importlib.util.spec_from_loader('sd_oracle', loader)
    mod = importlib.util.module_from_spec(found)
    loader.exec_module(mod)
    return mod


def read_calls():
    """[(CallID, level, name)] of groups 1..4 (the family rows left out) plus LEFT TOUCH 1/4."""
    out = []
    with open(os.path.join(ROOT, 'data', 'rows', 'Calls.tsv'), encoding='utf-8') as fh:
        head = fh.readline().rstrip('\n').split('\t')
        for line in fh:
            if line.startswith('#') or not line.strip():
                continue
            row = dict(zip(head, line.rstrip('\n').split('\t')))
            group, call = int(row['CGroup']), int(row['CallID'])
            if group not in (1, 2, 3, 4) or row.get('Var') == '-1':
                continue
            level = {1: 'ms' if call in MAINSTREAM else 'basic', 2: 'plus', 3: 'a1', 4: 'a2'}[group]
            out.append((call, level, row['Name']))
    if not any(c == LEFT_TOUCH for c, _, _ in out):
        out.append((LEFT_TOUCH, 'ms', 'LEFT TOUCH 1/4'))
    return sorted(out, key=lambda c: (list(SD_LEVEL).index(c[1]), c[0]))


def places(picture):
    found = {}
    for row, text in enumerate(picture):
        for m in TOKEN.finditer(text):
            found[m.group(1) + m.group(2)] = (m.start(), row, FACE[m.group(3)])
    if sorted(found) != sorted(ORDER):
        return None
    xs = sorted({v[0] for v in found.values()})
    ys = sorted({v[1] for v in found.values()})
    return ' '.join('%d%d%s' % (xs.index(found[d][0]), ys.index(found[d][1]), found[d][2]) for d in ORDER)


class Checker:
    def __init__(self, oracle):
        self.mod = load_oracle(oracle)
        self.dir = self.mod.build()

    def run(self, level, lines):
        """The checker's answer to each line after the start command: (verdict, places)."""
        feed = '\n'.join(lines + ['quit', 'y', '']) + '\n'
        cmd = ['timeout', '4', './sdtty', '-no_cursor', '-no_graphics', '-no_color', '-no_checkers',
               '-session', '0', level]
        p = subprocess.Popen(cmd, cwd=self.dir, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL)
        try:
            p.stdin.write(feed.encode())
            p.stdin.close()
        except BrokenPipeError:
            pass
        # a line the checker does not know makes it ask again and again: stop it at the first answer
        chunks, size = [], 0
        while size < 400000:
            chunk = p.stdout.read1(65536)
            if not chunk:
                break
            chunks.append(chunk)
            size += len(chunk)
            if b'(no matches)' in chunk:
                break
        p.kill()
        p.wait()
        out = b''.join(chunks).decode('utf-8', 'replace')
        if '(no matches)' in out:
            return 'unknown'
        # the blocks between the prompts of the calls (the start command has none): block k tells
        # what line k did
        blocks, cur = [], []
        for ln in out.splitlines():
            if self.mod.PROMPT.match(ln):
                blocks.append(cur)
                cur = []
            else:
                cur.append(ln)
        blocks.append(cur)
        answers = []
        for k in range(1, len(lines)):
            if k >= len(blocks):
                answers.append(('refused', None))
                break
            block = blocks[k]
            text = '\n'.join(block)
            if re.search(r"can't do this call|not legal|can't", text, re.I) and not re.search(r'^\s*%d:\s+\S' % k, text, re.M):
                answers.append(('refused', None))
                break
            if not re.search(r'^\s*%d:\s+\S' % k, text, re.M):
                answers.append(('refused', None))
                break
            warned = bool(re.search(r'warning', text, re.I))
            pic = places(self.mod.picture(block))
            answers.append(('warns' if warned else 'dances', pic))
        return answers


def sd_lines(spelling, designator):
    parts = [s.strip() for s in spelling.split('+')]
    word = DESIGNATORS[designator]
    if word and designator not in ('HEADS', 'SIDES'):
        if len(parts) > 1:
            return None
        parts[0] = word + ' ' + parts[0]
    return parts


def classify(rows, start_wants):
    """The verdicts of the designated cells that do not name half the dancers: the checker dances
    a designated call whose designator names nobody there as standing still ("nobody") and one
    that names everybody as the call by everybody ("everybody"); a cell it dances without a
    picture of all eight is "nopicture". rows: [level, CallID, call, start, designator, verdict,
    want] lists, changed in place."""
    by_all = {(r[1], r[3]): r[6] for r in rows if r[4] == 'ALL' and r[5] in ('dances', 'warns')}
    for r in rows:
        if r[5] not in ('dances', 'warns'):
            continue
        if r[6] == '-':
            r[5] = 'nopicture'
        elif r[4] != 'ALL' and r[3] != 'squared set':
            if r[6] == start_wants.get(r[3]):
                r[5] = 'nobody'
            elif r[6] == by_all.get((r[1], r[3])):
                r[5] = 'everybody'


def read_rows(name):
    with open(os.path.join(OUT, name), encoding='utf-8') as fh:
        lines = [ln.rstrip('\n').split('\t') for ln in fh if not ln.startswith('#')]
    return lines[0], lines[1:]


def write_cells(rows):
    with open(os.path.join(OUT, 'cells.tsv'), 'w', encoding='utf-8') as fh:
        fh.write('# Written by data/authoring/coverage.py: the checker\'s verdict on every cell of the matrix\n')
        fh.write('# (dances: without a warning; warns; refused; nobody / everybody: the designator names no\n')
        fh.write('# dancer / every dancer there; nopicture: danced without a picture of all eight).\n')
        fh.write('Level\tCallID\tCall\tStart\tDesignator\tVerdict\tWant\n')
        for r in rows:
            fh.write('\t'.join(r) + '\n')
    counts = {}
    for r in rows:
        counts.setdefault(r[0], {}).setdefault(r[5], 0)
        counts[r[0]][r[5]] += 1
    for level in SD_LEVEL:
        print(level, counts.get(level, {}), file=sys.stderr)


def start_wants():
    _, rows = read_rows('starts.tsv')
    return {r[0]: r[4].split('; ')[-1] for r in rows}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--oracle', default='/work/shared/tools/sd-oracle')
    ap.add_argument('--jobs', type=int, default=3)
    ap.add_argument('--reclassify', action='store_true',
                    help='only sort the stored cells into the verdicts again (no checker)')
    ap.add_argument('--starts', nargs='+', metavar='START',
                    help='ask the checker again about the cells of these starts only (names as in starts.tsv)')
    args = ap.parse_args()
    if args.reclassify:
        _, rows = read_rows('cells.tsv')
        classify(rows, start_wants())
        write_cells(rows)
        return
    sd = Checker(args.oracle)
    os.makedirs(OUT, exist_ok=True)

    # the starts, at PLUS (the checker files EXTEND there)
    start_rows = []
    for name, form, command, setup in STARTS:
        if command is None:
            start_rows.append((name, form, '-', '-', '-'))
            continue
        ans = sd.run('plus', [command] + [s[0] for s in setup])
        if ans == 'unknown' or len(ans) != len(setup) or ans[-1][0] != 'dances':
            sys.exit('the checker does not reach %s: %s' % (name, ans))
        steps = '; '.join('%s=%d %s' % s for s in setup)
        wants = '; '.join(a[1] for a in ans)
        start_rows.append((name, form, command, steps, wants))
    with open(os.path.join(OUT, 'starts.tsv'), 'w', encoding='utf-8') as fh:
        fh.write('# Written by data/authoring/coverage.py: the start formations of the coverage matrix.\n')
        fh.write('# Setup: the checker\'s calls after its start command, each = our CallID and button; Want: where\n')
        fh.write('# the dancers stand after each (as in tests/data/sd_sequences.txt).\n')
        fh.write('Start\tFormID\tCommand\tSetup\tWant\n')
        for r in start_rows:
            fh.write('\t'.join(str(v) for v in r) + '\n')

    calls = read_calls()

    def probe(entry):
        """The checker's level for the row: its own, or the next up where the checker files the
        call higher (EXTEND at PLUS, TRIPLE SCOOT and TURN AND DEAL at A1, TURN AND LEFT THRU at
        C3X); None when it knows no call of that spelling from any start."""
        call, level, name = entry
        if call in NO_CALL:
            return None
        spelling = SPELLING.get(call, name.lower())
        d = 'BOYS' if call in DESIGNATOR_ONLY else 'ALL'
        levels = list(SD_LEVEL)[list(SD_LEVEL).index(level):]
        for sd_level in dict.fromkeys([SD_LEVEL[lv] for lv in levels] + HIGHER):
            for sname, form, command, setup in STARTS:
                if command is None:
                    lines = ['heads start'] + sd_lines(spelling, 'HEADS')
                else:
                    lines = [command] + [x[0] for x in setup] + sd_lines(spelling, d)
                if sd.run(sd_level, lines) != 'unknown':
                    return sd_level
        return None

    if args.starts:
        # the calls' levels as found before
        _, stored = read_rows('calls.tsv')
        found = {int(r[0]): (None if r[4] == 'unknown' else r[4]) for r in stored}
        levels_found = [found.get(c[0]) for c in calls]
    else:
        with ThreadPoolExecutor(args.jobs) as ex:
            levels_found = list(ex.map(probe, calls))

    jobs, call_rows = [], []
    for (call, level, name), known in zip(calls, levels_found):
        spelling = '-' if call in NO_CALL else SPELLING.get(call, name.lower())
        call_rows.append((call, level, name, spelling, known or 'unknown'))
        if not known:
            continue
        for sname, form, command, setup in STARTS:
            designators = ['ALL', 'HEADS', 'SIDES'] if command is None else ['ALL'] + (HALVES if call in DESIGNATED else [])
            if call in DESIGNATOR_ONLY:
                designators = ['HEADS', 'SIDES'] if command is None else HALVES
            for d in designators:
                lines = sd_lines(spelling, d)
                if lines is None:
                    continue
                if command is None:
                    start = {'ALL': 'just as they are', 'HEADS': 'heads start', 'SIDES': 'sides start'}[d]
                    sd_in = [start] + lines
                    skip = 0
                else:
                    sd_in = [command] + [s[0] for s in setup] + lines
                    skip = len(setup)
                jobs.append((level, known, call, spelling, sname, d, sd_in, skip, len(lines)))

    def work(job):
        level, sd_level, call, spelling, sname, d, sd_in, skip, n = job
        ans = sd.run(sd_level, sd_in)
        if ans == 'unknown':
            return job, 'refused', '-'
        mine = ans[skip:]
        if len(mine) < n or any(a[0] == 'refused' for a in mine):
            return job, 'refused', '-'
        verdict = 'warns' if any(a[0] == 'warns' for a in mine) else 'dances'
        return job, verdict, mine[-1][1] or '-'

    if args.starts:
        jobs = [j for j in jobs if j[4] in args.starts]
    print('%d cells' % len(jobs), file=sys.stderr)
    with ThreadPoolExecutor(args.jobs) as ex:
        results = list(ex.map(work, jobs))

    with open(os.path.join(OUT, 'calls.tsv'), 'w', encoding='utf-8') as fh:
        fh.write('# Written by data/authoring/coverage.py: the call rows of the matrix and the checker\'s spelling\n')
        fh.write('# Checker: the level the checker dances the row at (unknown: it has no call for the row; no cells).\n')
        fh.write('CallID\tLevel\tName\tSpelling\tChecker\n')
        for r in call_rows:
            fh.write('\t'.join(str(v) for v in r) + '\n')
    rows = [[level, str(call), spelling, sname, d, verdict, want]
            for (level, _, call, spelling, sname, d, _, _, _), verdict, want in results]
    if args.starts:
        # keep the stored cells of the other starts, in the order of the calls and the starts
        _, old = read_rows('cells.tsv')
        rows = [r for r in old if r[3] not in args.starts] + rows
        order = {c[0]: k for k, c in enumerate(calls)}
        start_order = {st[0]: k for k, st in enumerate(STARTS)}
        des_order = {d: k for k, d in enumerate(DESIGNATORS)}
        rows.sort(key=lambda r: (order.get(int(r[1]), 0), start_order[r[3]], des_order[r[4]]))
    classify(rows, start_wants())
    write_cells(rows)


if __name__ == '__main__':
    main()
