"""Moves from the further formations of the coverage matrix (every formation the floor can stand
in: tests/data/coverage/floor_starts.tsv, written by coverage_floor.py), made from the pieces the
floor already dances, as calls_pieces.py makes the designated blocks of the usual starts. Run after
calls_pieces.py (moves.py imports it last, before the rolls).

For a cell the checker dances by everybody, the formation's four opposite pairs are split into two
fours (each a pair of positions and their opposites) in each of the three ways; each four dances
the piece of a written block of the call whose four dancers stand as they stand, up to a turn by
quarters and a shift, or stands. So the centres of a T-bone trade as the centres of a wave trade
while its ends trade as the ends of a two-faced line. For a designated cell the named four dance
such a piece and the others stand. Either way the block is kept only where the dancers end in a
formation of ours and every dancer stands where the checker puts him, where its dancers keep the
least approach of tests/data/shipped_moves_test.cpp (floor_pieces_check.py runs movecheck on each
block and refuses those in pieces_floor_refused.tsv) and where no block of the move answers the
cell already: written blocks win.

VQ_FLOOR_PIECES_CANDIDATES=FILE lists every block it writes (CallID, start, designator, MvID, the
block's code) for floor_pieces_check.py.
"""
import itertools
import os

import moves
from calls_designators import head_fits
from calls_ms import extend_move
from calls_pieces import COVERAGE, candidates, known_pictures, read_blocks, tries
from matrix_pictures import DESIGNATORS, formation_rows, named_positions, picture, read_tsv, seat

REFUSED = os.path.join(moves.HERE, 'pieces_floor_refused.tsv')
ALL = '1000'
SPLITS = (((1, 2), (3, 4)), ((1, 3), (2, 4)), ((1, 4), (2, 3)))
TRIES = 5           # the pieces tried for each four
# The search for pieces (two fours each dancing a piece for everybody, a piece for the named four)
# takes long over the thousands of cells of the further formations: it runs with
# VQ_FLOOR_PIECES=all; by default only the calls turning the dancers on the spot are written.
PIECES_FOR_EVERYBODY = os.environ.get('VQ_FLOOR_PIECES') == 'all'


def read_refused():
    if not os.path.exists(REFUSED):
        return set()
    return {(r['CallID'], r['Start'], r['Designator'], r['Block']) for r in read_tsv(REFUSED)}


def pieces_for(call, form, pair, sources):
    """Up to TRIES parts lists for a four (a pair of positions and their opposites), standing first."""
    out = [[]]
    seen = set()
    for parts in candidates(call, form, pair, sources):
        key = repr(parts)
        if key in seen:
            continue
        seen.add(key)
        out.append(parts)
        if len(out) > TRIES:
            break
    return out


def everybody(call, form, sources):
    """Parts lists for everybody: the two fours of each split, each dancing a piece or standing."""
    for first, second in SPLITS:
        ones = pieces_for(call, form, first, sources)
        twos = pieces_for(call, form, second, sources)
        for a, b in itertools.product(ones, twos):
            if a or b:
                yield sorted(a + b)


# Calls whose dancers turn on the spot: U-TURN BACK, QUARTER IN, QUARTER OUT. Each dancer the
# checker turns turns by the amount its picture shows (U-TURN BACK to the left: the picture does not
# tell the way, only the facing).
ON_THE_SPOT = {188, 725, 726}
FACINGS = 'NWSE'


def on_the_spot(form, start_want, want, dancer_at):
    """Parts turning each authoring position 1..4 on the spot as the checker turns it, or None when
    the checker moves a dancer off his place (or a position and its opposite turn differently)."""
    before, after = start_want.split(' '), want.split(' ')
    parts = []
    for k in range(1, 9):
        d = dancer_at[k - 1]
        if before[d][:2] != after[d][:2]:
            return None
        if k > 4:
            continue
        o = dancer_at[k + 3]
        turn = (FACINGS.index(after[d][2]) - FACINGS.index(before[d][2])) % 4 * 8
        if turn != (FACINGS.index(after[o][2]) - FACINGS.index(before[o][2])) % 4 * 8:
            return None
        if turn:
            parts.append((str(k), [('T', {8: 8, 16: 16, 24: -8}[turn])]))
    return parts or None


def generate():
    known = known_pictures()
    path = os.path.join(COVERAGE, 'floor_starts.tsv')
    if not os.path.exists(path) or not os.path.exists(os.path.join(COVERAGE, 'floor_cells.tsv')):
        return []
    starts = {r['Start']: r for r in read_tsv(path)}
    rows = formation_rows()
    refused = read_refused()
    by_call = {}
    for mvid in sorted(moves.MOVES):
        written = moves.SQUARE.blocks.get(mvid, ())
        heads = {b[0] for b in written}
        for blk in list(written) + [b for b in read_blocks(mvid) if b[0] not in heads]:
            by_call.setdefault(mvid // 1000, []).append((mvid % 1000, blk))
    seats, listed = {}, []
    cells = [c for c in read_tsv(os.path.join(COVERAGE, 'floor_cells.tsv'))
             if c['Verdict'] == 'dances' and (c['Designator'] == 'ALL' or c['Designator'] in DESIGNATORS)]
    # a button two designators share while the checker dances them differently answers neither
    wants = {}
    for cell in cells:
        form = int(starts[cell['Start']]['FormID'])
        if form not in seats:
            seats[form] = seat(form, starts[cell['Start']]['Want'].split('; ')[-1])
        if seats[form] is not None and cell['Designator'] != 'ALL':
            who = named_positions(form, cell['Designator'], seats[form][1], rows[form])
            if who is not None:
                wants.setdefault((cell['CallID'], form, int(who[0]) % 1000), set()).add(cell['Want'])
    for cell in cells:
        start = starts[cell['Start']]
        form, call = int(start['FormID']), int(cell['CallID'])
        key = (cell['CallID'], cell['Start'], cell['Designator'])
        if seats.get(form) is None:
            continue
        flip, dancer_at = seats[form]
        if tuple(sorted(cell['Want'].split(' '))) not in known:
            continue     # the checker leaves them in no formation of ours
        start_want = start['Want'].split('; ')[-1]
        if call not in ON_THE_SPOT and not PIECES_FOR_EVERYBODY:
            continue
        if cell['Designator'] == 'ALL':
            head, found = ALL, (everybody(call, form, by_call.get(call, [])) if PIECES_FOR_EVERYBODY else [])
            if call in ON_THE_SPOT:
                turned = on_the_spot(form, start_want, cell['Want'], dancer_at)
                found = [turned] if turned else []
        else:
            who = named_positions(form, cell['Designator'], dancer_at, rows[form])
            if who is None or len(wants[(cell['CallID'], form, int(who[0]) % 1000)]) > 1:
                continue
            head, named = who
            found = candidates(call, form, named, by_call.get(call, []))
            if call in ON_THE_SPOT:
                turned = on_the_spot(form, start_want, cell['Want'], dancer_at)
                found = [turned] if turned and {int(p[0]) for p in turned} <= set(named) else []
        mvid = call * 1000 + form
        if mvid in moves.MOVES:
            old = [b[:4] for b in moves.MOVES[mvid][2][3:].split('X') if b]
            if any(head_fits(h, int(head)) for h in old):
                continue     # a block answers it already
        # pieces for everybody go as they are (settling both fours at once finds nothing more)
        for parts in (found if cell['Designator'] == 'ALL' else tries(form, found)):
            try:
                text, end, places = moves.block(form, head, parts)
            except (ValueError, AssertionError):
                continue
            if end[0] == 2 or picture(places, flip, dancer_at) != cell['Want']:
                continue
            if key + (text,) in refused:
                continue
            listed.append(key + (str(mvid), text))
            if mvid in moves.MOVES:
                extend_move(call, form, (head, parts))
            else:
                moves.move(call, form, (head, parts))
            break
    if os.environ.get('VQ_FLOOR_PIECES_CANDIDATES'):
        with open(os.environ['VQ_FLOOR_PIECES_CANDIDATES'], 'w', encoding='utf-8') as fh:
            fh.write(''.join('\t'.join(r) + '\n' for r in listed))
    return listed


generate()
