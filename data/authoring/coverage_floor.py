#!/usr/bin/env python3
"""Extends the coverage matrix from the usual starts (coverage.py) to every formation the floor can
stand in: every formation a shipped move ends in and every formation of the combo. Each is reached
by a road: the shortest chain of shipped moves from the squared set whose calls the outside checker
(SD, through sd-oracle) dances without a warning, by everybody or by a designator the checker has a
word for (heads and sides from the squared set, centres and ends elsewhere). From each such start
it asks the checker about every call row of the lists, by everybody and, for the calls a caller
names half the dancers for, by every designator whose four the actives panel offers a button for.
Each cell is asked at its call's own level (the checker's level in calls.tsv): where the road needs a
higher level the checker dances the road and the call there (its picture is the cell's), and is asked
again through the road of fewest calls at or below the call's level; a cell it refuses or warns on
there counts so (at A1 the checker hinges couples, its partner hinge, which it refuses at HINGE's
own level). A formation no road of calls at or below the call's level reaches keeps the answer at
the road's level.

    python3 data/authoring/coverage_floor.py [--oracle PATH] [--jobs 3]          # roads and cells
    python3 data/authoring/coverage_floor.py --roads                             # the roads only
    python3 data/authoring/coverage_floor.py --drop "FORMID CALLID HEAD" ...     # leave edges out
    python3 data/authoring/coverage_floor.py --only FORMID ...                  # add or ask again these starts

With --only the roads are found as always, but only the starts named are asked about and written:
their rows of the three files are replaced (or added) and every other row stays as it is (a
formation added since the last full run becomes a further start without the others' roads moving).

It writes, beside the usual starts' files (tests/data/coverage/):

  floor_starts.tsv       the further starts: the road (the checker's calls; our CallID and button)
                         and where the checker puts the dancers after each call of the road
  floor_designators.tsv  per further start and designator, the four the checker names and the
                         button of our panel that names them ('-': none does)
  floor_cells.tsv        one line per cell, as cells.tsv

The coverage test (tests/data/coverage_test.cpp, FloorCoverage) dances every road and every cell
on the floor and counts per level and per formation. Rerun when a move opens a new formation.
"""
import argparse
import heapq
import os
import re
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import coverage                                                                      # noqa: E402
from coverage_designators import AS_FOUR, OWN, BY_PLACE                    # noqa: E402
from matrix_pictures import BY_SEX, formation_rows, panel_dancers, seat                      # noqa: E402

OUT = coverage.OUT
LEVELS = ['plus', 'a1', 'a2']   # the checker's levels, lowest first
# Block heads a road may use and the designator the checker hears for each (HEADS and SIDES only
# from the squared set, where the start command names them).
HEAD_WORDS = {'1000': 'ALL', '1100': 'HEADS', '1200': 'SIDES', '1300': 'CENTERS', '1400': 'ENDS',
              '1010': 'TRAILERS', '1020': 'LEADERS', '1070': 'BEAUS', '1080': 'BELLES'}
# The boys (girls) of an arrangement: the head's first digit names the arrangement, the panel's BS
# (GS) gives that code where the boys stand so.
HEAD_WORDS.update({'%d050' % a: 'BOYS' for a in range(2, 8)})
HEAD_WORDS.update({'%d060' % a: 'GIRLS' for a in range(2, 8)})
SQUARED = 2
# Formations the combo shows that no road reaches, and why (checked by hand).
UNREACHABLE = {}


def read_moves():
    """{start: [(CallID, head, end)]} of the shipped moves."""
    head, rows = None, []
    with open(os.path.join(coverage.ROOT, 'data', 'rows', 'Moves.tsv'), encoding='utf-8') as fh:
        for line in fh:
            if line.startswith('#'):
                continue
            f = line.rstrip('\n').split('\t')
            if head is None:
                head = f
                continue
            rows.append(dict(zip(head, f)))
    out = {}
    for r in rows:
        start = int(r['FormID'])
        for h, end, _flip, _arr in re.findall(r'X(\d{4})(\d{3})(\d)(\d)', r['Move']):
            out.setdefault(start, []).append((int(r['CallID']), h, int(end)))
    return out


def read_call_levels():
    """{CallID: (spelling, the checker's level)} of the rows the checker dances from the usual starts."""
    _, rows = coverage.read_rows('calls.tsv')
    return {int(r[0]): (r[3], r[4]) for r in rows if r[4] in LEVELS and r[3] != '-' and '+' not in r[3]}


def find_roads(moves, levels, dropped, forms):
    """{FormID: [(CallID, head)]}: for each formation reached, the road of fewest calls (then the
    lowest levels) from the squared set."""
    best = {SQUARED: (0, 0, [])}
    heap = [(0, 0, SQUARED, [])]
    while heap:
        n, lv, form, road = heapq.heappop(heap)
        if best.get(form, (99, 99))[:2] < (n, lv):
            continue
        for call, head, end in moves.get(form, []):
            if head not in HEAD_WORDS or call not in levels or end not in forms:
                continue
            if (head in ('1100', '1200')) != (form == SQUARED):
                continue
            if (form, call, head) in dropped or end == SQUARED:
                continue
            cost = (n + 1, max(lv, LEVELS.index(levels[call][1])))
            if best.get(end, (99, 99)) <= cost:
                continue
            best[end] = cost + (road + [(call, head)],)
            heapq.heappush(heap, cost + (end, road + [(call, head)]))
    return {f: v[2] for f, v in best.items() if f != SQUARED}


def sd_road(road, levels):
    """(the checker's start command, its calls, our steps 'call=CallID BUTTON') of a road."""
    command = {'1100': 'heads start', '1200': 'sides start'}.get(road[0][1], 'just as they are')
    calls, steps = [], []
    for k, (call, head) in enumerate(road):
        word = HEAD_WORDS[head]
        spelling = levels[call][0]
        said = spelling if word == 'ALL' or k == 0 else coverage.DESIGNATORS[word] + ' ' + spelling
        calls.append(said)
        steps.append('%s=%d %s' % (said, call, word))
    return command, calls, steps


def road_level(road, levels):
    return LEVELS[max(LEVELS.index(levels[c][1]) for c, _ in road)]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--oracle', default='/work/shared/tools/sd-oracle')
    ap.add_argument('--jobs', type=int, default=3)
    ap.add_argument('--roads', action='store_true', help='find and check the roads only')
    ap.add_argument('--drop', nargs='*', default=[], help='edges "FORMID CALLID HEAD" a road may not use')
    ap.add_argument('--only', nargs='*', type=int, default=None, help='ask about these further starts only')
    args = ap.parse_args()
    sd = coverage.Checker(args.oracle)
    rows = formation_rows()
    moves = read_moves()
    levels = read_call_levels()
    usual = {form for _, form, _, _ in coverage.STARTS}
    dropped = {tuple(int(v) if k < 2 else v for k, v in enumerate(d.split())) for d in args.drop}
    dropped |= read_dropped()

    roads, checked = checked_roads(sd, moves, levels, dropped, rows, usual)
    # a cell is asked at its call's own level: where the road needs a higher level, the checker is
    # asked again through the best road of calls at or below the call's level (its verdict counts
    # where it does not dance the call there: e.g. HINGE of couples is its A1 partner hinge)
    low = {}
    for cap in LEVELS[:-1]:
        capped = {c: v for c, v in levels.items() if LEVELS.index(v[1]) <= LEVELS.index(cap)}
        low[cap] = checked_roads(sd, moves, capped, set(dropped), rows, usual, quiet=True)[1]
        print('%d further starts reached by calls at or below %s' % (len(low[cap]), cap), file=sys.stderr)
    never = sorted(f for f in rows if f not in roads and f not in usual and f != SQUARED)
    print('%d further starts reached; not reached: %s' % (len(checked), never), file=sys.stderr)
    start_rows = []
    for form in sorted(checked):
        if args.only is not None and form not in args.only:
            continue
        command, steps, wants = checked[form]
        name = '%d %s' % (form, rows[form]['Name'])
        start_rows.append((name, str(form), command, '; '.join(steps), '; '.join(wants),
                           road_level(roads[form], levels)))
    written = merged('floor_starts.tsv', start_rows, args.only, lambda r: (int(r[1]),))
    with open(os.path.join(OUT, 'floor_starts.tsv'), 'w', encoding='utf-8') as fh:
        fh.write('# Written by data/authoring/coverage_floor.py: the further starts of the coverage matrix (every\n'
                 '# formation the floor can stand in), each reached by a road the checker dances. Setup: the\n'
                 '# checker\'s calls after its start command, each = our CallID and button; Want: where the\n'
                 '# dancers stand after each; Level: the checker\'s level the road needs.\n')
        fh.write('Start\tFormID\tCommand\tSetup\tWant\tLevel\n')
        for r in written:
            fh.write('\t'.join(r) + '\n')
    if args.only is not None and not start_rows:
        print('no road reaches %s' % args.only, file=sys.stderr)
        return
    with open(os.path.join(OUT, 'floor_dropped.tsv' if args.only is None else os.devnull), 'w', encoding='utf-8') as fh:
        fh.write('# Written by data/authoring/coverage_floor.py: moves a road may not use (the checker refuses\n'
                 '# or warns there, or the floor dances them otherwise): start FormID, CallID, block head.\n')
        fh.write('FormID\tCallID\tHead\n')
        for d in sorted(dropped):
            fh.write('%d\t%d\t%s\n' % d)
    if args.roads:
        return

    # the designators: the four the checker names and the button that names them
    des_jobs = []
    for name, form, command, steps, wants, level in start_rows:
        setup = [(s.split('=')[0],) for s in steps.split('; ')]
        for d in coverage.HALVES:
            des_jobs.append((name, int(form), command, setup, d, wants.split('; ')[-1], level))
    with ThreadPoolExecutor(args.jobs) as ex:
        found = list(ex.map(lambda j: named_by_checker_at(sd, j[6], j[2], j[3], j[4]), des_jobs))
    des_rows, buttons = [], {}
    for (name, form, _, _, d, want, _), named in zip(des_jobs, found):
        seated = seat(form, want)
        button = '-'
        if named and len(named) == 8:
            button = OWN[d]
        elif named and len(named) == 4:
            for b in [OWN[d]] + ([] if d in ('BOYS', 'GIRLS') else BY_PLACE):
                if panel_dancers(form, b, seated[1], rows[form]) == sorted(named):
                    button = b
                    break
        des_rows.append((name, str(form), d, ' '.join(named) if named else '-', button))
        buttons[(name, d)] = button
    des_rows = merged('floor_designators.tsv', des_rows, args.only, lambda r: (int(r[1]), coverage.HALVES.index(r[2])))
    with open(os.path.join(OUT, 'floor_designators.tsv'), 'w', encoding='utf-8') as fh:
        fh.write('# Written by data/authoring/coverage_floor.py: as designators.tsv, for the further starts.\n')
        fh.write('Start\tFormID\tDesignator\tNamed\tButton\n')
        fh.write(''.join('\t'.join(r) + '\n' for r in des_rows))

    # the cells
    calls = coverage.read_calls()
    call_order = {call: k for k, (call, _, _) in enumerate(calls)}
    _, stored = coverage.read_rows('calls.tsv')
    known = {int(r[0]): (r[3], r[4]) for r in stored}
    jobs = []
    for call, level, _ in calls:
        spelling, sd_level = known.get(call, ('-', 'unknown'))
        if sd_level == 'unknown':
            continue
        for name, form, command, steps, wants, rlevel in start_rows:
            designators = ['ALL'] if call not in coverage.DESIGNATOR_ONLY else []
            if call in coverage.DESIGNATED or call in coverage.DESIGNATOR_ONLY:
                designators += [d for d in coverage.HALVES if buttons.get((name, d), '-') != '-']
            # the road's level where it is higher than the call's (the checker dances the road
            # there); then the call is asked again at its own level through a road of calls at or
            # below it (verify), where one reaches the formation
            ask, verify = sd_level, None
            if sd_level in LEVELS and LEVELS.index(rlevel) > LEVELS.index(sd_level):
                ask = rlevel
                if int(form) in low.get(sd_level, {}):
                    low_command, low_steps, low_wants = low[sd_level][int(form)]
                    verify = (sd_level, low_command, [s.split('=')[0] for s in low_steps],
                              same_arrangement(int(form), wants.split('; ')[-1], low_wants[-1]))
            setup = [s.split('=')[0] for s in steps.split('; ')]
            for d in designators:
                lines = coverage.sd_lines(spelling, d)
                if lines is None:
                    continue
                check = None
                # where the boys stand elsewhere on the lower road, the calls that depend on who is a
                # boy are not asked there
                if verify is not None and (verify[3] or (d not in ('BOYS', 'GIRLS') and spelling not in BY_SEX)):
                    check = (verify[0], [verify[1]] + verify[2] + coverage.sd_lines(spelling, d), len(verify[2]))
                jobs.append((level, ask, call, spelling, name, d, [command] + setup + lines, len(setup), len(lines),
                             check))

    def answer(sd_level, sd_in, skip, n):
        ans = sd.run(sd_level, sd_in)
        if ans == 'unknown':
            return 'refused', '-'
        mine = ans[skip:]
        if len(mine) < n or any(a[0] == 'refused' for a in mine):
            return 'refused', '-'
        return ('warns' if any(a[0] == 'warns' for a in mine) else 'dances'), mine[-1][1] or '-'

    def work(job):
        level, sd_level, call, spelling, sname, d, sd_in, skip, n, check = job
        verdict, want = answer(sd_level, sd_in, skip, n)
        if verdict == 'dances' and check is not None:
            own, _ = answer(check[0], check[1], check[2], n)
            if own != 'dances':
                return job, own, '-'     # danced only above the call's own level
        return job, verdict, want

    print('%d cells' % len(jobs), file=sys.stderr)
    with ThreadPoolExecutor(args.jobs) as ex:
        results = list(ex.map(work, jobs))
    cells = [[level, str(call), spelling, sname, d, verdict, want]
             for (level, _, call, spelling, sname, d, _, _, _, _), verdict, want in results]
    wants = {r[0]: r[4].split('; ')[-1] for r in start_rows}
    coverage.classify(cells, wants)
    designator_order = ['ALL'] + coverage.HALVES
    cells = merged('floor_cells.tsv', cells, args.only,
                   lambda r: (call_order.get(int(r[1]), -1), int(r[3].split(' ')[0]), designator_order.index(r[4])))
    with open(os.path.join(OUT, 'floor_cells.tsv'), 'w', encoding='utf-8') as fh:
        fh.write('# Written by data/authoring/coverage_floor.py: the checker\'s verdict on every cell of the further\n'
                 '# starts (verdicts as in cells.tsv).\n')
        fh.write('Level\tCallID\tCall\tStart\tDesignator\tVerdict\tWant\n')
        for r in cells:
            fh.write('\t'.join(r) + '\n')
    counts = {}
    for r in cells:
        counts.setdefault(r[0], {}).setdefault(r[5], 0)
        counts[r[0]][r[5]] += 1
    for level in coverage.SD_LEVEL:
        print(level, counts.get(level, {}), file=sys.stderr)


def checked_roads(sd, moves, levels, dropped, rows, usual, quiet=False):
    """(roads, {FormID: (command, steps, wants)}): the roads found with the moves whose calls are in
    levels, each checked with the checker at the road's level; an edge it refuses or warns on, or
    that leaves the dancers in a shape that is not the formation, is added to dropped and the roads
    are found again."""
    while True:
        roads = find_roads(moves, levels, dropped, set(rows))
        bad = None
        checked = {}
        for form in sorted(roads):
            if form in usual:
                continue
            road = roads[form]
            command, calls, steps = sd_road(road, levels)
            ans = sd.run(road_level(road, levels), [command] + calls)
            ok = ans != 'unknown' and len(ans) == len(calls) and all(a[0] == 'dances' and a[1] for a in ans)
            if not ok:
                k = 0 if ans == 'unknown' else next((i for i, a in enumerate(ans) if a[0] != 'dances' or not a[1]), len(ans))
                k = min(k, len(road) - 1)
                prev = SQUARED if k == 0 else find_roads_end(road[:k], moves)
                bad = (prev, road[k][0], road[k][1])
                break
            if seat(form, ans[-1][1]) is None:
                bad = (find_roads_end(road[:-1], moves) if len(road) > 1 else SQUARED, road[-1][0], road[-1][1])
                break
            checked[form] = (command, steps, [a[1] for a in ans])
        if bad is None:
            return roads, checked
        if not quiet:
            print('left out: %s' % (bad,), file=sys.stderr)
        dropped.add(bad)


def named_by_checker_at(sd, level, command, setup, designator):
    """As coverage_designators.named_by_checker, at the checker's level the road needs."""
    for word, others in ((coverage.DESIGNATORS[designator], False), AS_FOUR.get(designator, (None, False))):
        if not word:
            continue
        ans = sd.run(level, [command] + [s[0] for s in setup] + ['%s face right' % word])
        if ans == 'unknown' or len(ans) != len(setup) + 1 or any(a[0] != 'dances' or not a[1] for a in ans):
            continue
        before, after = ans[-2][1].split(' '), ans[-1][1].split(' ')
        return [coverage.ORDER[k] for k in range(8) if (before[k][-1] != after[k][-1]) != others]
    return None


def same_arrangement(form, want, other):
    """True where the two pictures of formation form put a boy on the same places."""
    a, b = seat(form, want), seat(form, other)
    return a is not None and b is not None and [d % 2 for d in a[1]] == [d % 2 for d in b[1]]


def merged(name, rows, only, key):
    """rows, or with only (FormIDs) the stored rows of the file but those of the starts named, in
    their order, and rows after them (in the order key gives, as a full run writes them)."""
    if only is None:
        return rows
    _, stored = coverage.read_rows(name)
    form = 1 if name != 'floor_cells.tsv' else 3
    kept = [r for r in stored if int(r[form].split(' ')[0]) not in only]
    return kept + sorted([list(r) for r in rows], key=key)


def read_dropped():
    path = os.path.join(OUT, 'floor_dropped.tsv')
    if not os.path.exists(path):
        return set()
    _, rows = coverage.read_rows('floor_dropped.tsv')
    return {(int(r[0]), int(r[1]), r[2]) for r in rows}


def find_roads_end(prefix, moves):
    """The formation a road's first calls end in."""
    form = SQUARED
    for call, head in prefix:
        form = next(end for c, h, end in moves[form] if c == call and h == head)
    return form


if __name__ == '__main__':
    main()
