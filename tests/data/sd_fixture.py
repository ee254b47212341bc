#!/usr/bin/env python3
"""Fills in the expected places of tests/data/sd_sequences.txt from the outside checker.

Each sequence of the file names, per call, the checker's spelling of the call, our call and the
actives button, and (after a second '|') where every dancer stands after the call. This script
dances every sequence through the checker (`sd-oracle --pictures`, at Plus) and rewrites that last
field from the picture it prints: for the dancers 1B 1G 2B 2G 3B 3G 4B 4G in that order, the
column and the row of the dancer's place (counted from the west and from the north among the
columns and rows the dancers stand on) and its facing (N E S W). A call the checker refuses is
reported and the sequence is marked "refused" (the test then skips it).
A sequence's "stops at N: why" line (the call the floor does not dance yet) is kept as it is.

    python3 tests/data/sd_fixture.py [--oracle PATH] [--advanced]

With --advanced it fills tests/data/sd_sequences_adv.txt instead, danced at A2 (the checker then
knows the A1 and A2 calls as well); with --file PATH it fills the sequences of PATH (new sequences
can be written there, filled and then moved into the fixture).

Where the checker has no single call for ours, the checker's spelling may be several of its calls
joined by " + " ("do sa do + step to a wave", "tag the line + face in"): they are danced one after
the other and the places after the last are our call's.

The sequence starts from the squared set; its first call is the heads' (sides') when its button is
HEADS (SIDES), and the checker's text of that call names no designator.

A line "level a1" in a sequence dances it at that level of the checker: the checker files a few
calls of our Plus list (TRIPLE SCOOT, TRIPLE TRADE, TURN AND DEAL) one level higher.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, 'sd_sequences.txt')
ADVANCED = os.path.join(HERE, 'sd_sequences_adv.txt')
ORDER = ['1B', '1G', '2B', '2G', '3B', '3G', '4B', '4G']
FACE = {'^': 'N', '>': 'E', 'V': 'S', '<': 'W'}
TOKEN = re.compile(r'([1-4])([BG])([\^>V<])')


def read(path):
    """[(header lines, [step dict])] keeping the comment lines in place."""
    seqs, pre = [], []
    for raw in open(path, encoding='utf-8'):
        line = raw.rstrip('\n')
        if line.startswith('sequence '):
            seqs.append({'pre': pre, 'title': line[len('sequence '):], 'steps': [], 'flags': []})
            pre = []
        elif line.strip().startswith(('refused', 'disabled', 'level ', 'stops at ')) and seqs:
            if line.strip().startswith(('disabled', 'level ', 'stops at ')):
                seqs[-1]['flags'].append(line.strip())
        elif '|' in line and seqs and not line.startswith('#'):
            parts = [p.strip() for p in line.split('|')]
            seqs[-1]['steps'].append({'sd': parts[0], 'ours': parts[1], 'want': parts[2] if len(parts) > 2 else ''})
        else:
            pre.append(line)
    return seqs, pre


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


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--oracle', default='/work/shared/tools/sd-oracle')
    ap.add_argument('--advanced', action='store_true', help='the A1/A2 file, danced at A2')
    ap.add_argument('--file', help='fill this file instead of the fixture')
    args = ap.parse_args()
    fixture, level = (ADVANCED, 'a2') if args.advanced else (FIXTURE, 'plus')
    if args.file:
        fixture = args.file
    seqs, tail = read(fixture)
    text, levels = [], []
    for s in seqs:
        levels.append(next((f.split()[1] for f in s['flags'] if f.startswith('level ')), level))
        button = s['steps'][0]['ours'].split()[1]
        start = {'HEADS': 'heads start', 'SIDES': 'sides start'}.get(button, 'just as they are')
        text.append('\n'.join([start] + [part.strip() for st in s['steps'] for part in st['sd'].split(' + ')]))
    # the checker dances one sequence per process: run the file in pieces side by side, each piece
    # at one level
    pieces = []
    for lv in sorted(set(levels)):
        ks = [k for k in range(len(text)) if levels[k] == lv]
        pieces += [(lv, ks[j:j + 20]) for j in range(0, len(ks), 20)]

    def run(job):
        lv, piece = job
        with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False) as fh:
            fh.write('\n\n'.join(text[k] for k in piece) + '\n')
            name = fh.name
        out = subprocess.run([args.oracle, '--level', lv, '--pictures', name], capture_output=True,
                             text=True).stdout
        os.unlink(name)
        return piece, out

    results = {}   # (seq, step) -> (picture lines, refused)
    with ThreadPoolExecutor(max_workers=6) as pool:
        for piece, out in pool.map(run, pieces):
            cur = None
            for line in out.splitlines()[1:]:
                if line.startswith('\t\t\t'):
                    results[cur][0].append(line[3:])
                    continue
                f = line.split('\t')
                cur = (piece[int(f[0]) - 1] + 1, int(f[1]))
                results[cur] = ([], f[5] if len(f) > 5 else '')
    refused = 0
    with open(fixture, 'w', encoding='utf-8') as fh:
        for i, s in enumerate(seqs, 1):
            fh.write('\n'.join(s['pre']) + ('\n' if s['pre'] else ''))
            fh.write('sequence %s\n' % s['title'])
            bad = ''
            last = 0   # the checker's step that ends our call
            for st in s['steps']:
                pic, why = [], ''
                for _ in st['sd'].split(' + '):
                    last += 1
                    got, said = results.get((i, last), ([], 'not danced'))
                    pic, why = got, why or said
                want = places(pic) if not why else None
                if want is None and not bad:
                    bad = why or 'no picture'
                st['want'] = want or '-'
            if bad:
                refused += 1
                print('refused: %s: %s' % (s['title'], bad), file=sys.stderr)
                fh.write('  refused %s\n' % bad)
            for flag in s['flags']:
                fh.write('  %s\n' % flag)
            for st in s['steps']:
                fh.write('  %s | %s | %s\n' % (st['sd'], st['ours'], st['want']))
        if tail:
            fh.write('\n'.join(tail) + '\n')
    print('%d sequences, %d refused' % (len(seqs), refused))


if __name__ == '__main__':
    main()
