"""Blocks for designated dancers (centres, ends, boys, girls, leaders, trailers, beaus, belles)
made from the pieces the floor already dances. See moves.py for the action vocabulary. Run after
every other calls_* file (moves.py imports it last, before the rolls).

The outside checker lets half the dancers dance a call as a four of their own while the others
stand. For each such cell of the coverage matrix (tests/data/coverage/cells.tsv) that no block of
the move answers yet, this file looks through every block already written for the call, from any
start, for four dancers standing as the named four stand, up to one rigid motion (a turn by
quarters and a shift). The macros are relative to each dancer's own facing, so the named dancers
dance their matched dancers' macros unchanged; a walk to a place ('GO') is moved by the same
motion, a circle round the floor centre ('C') only goes where the motion keeps the centre. A
position and its opposite dance the same macros, so the dancers matched to them must too. The
others stand.

A block is kept only where the dancers end in a formation of ours and every dancer stands where
the checker puts him (the cell's picture, compared here the way tests/data/SdPicture.cpp draws
it), and where data/authoring/pieces_refused.tsv does not refuse it (written by pieces_check.sh:
the blocks whose dancers come too close, or that the matrix test finds danced otherwise).
A block never replaces one already written: hand-written blocks win.

    sh data/authoring/pieces_check.sh     # regenerate, check and validate; see data/README.md

VQ_PIECES_CANDIDATES=FILE lists every block it writes (one a line: CallID, start, designator, MvID,
the block's code) for pieces_check.sh to check.
"""
import os

import moves
from calls_designators import head_fits
from calls_ms import extend_move

ROOT = os.path.join(moves.HERE, '..', '..')
COVERAGE = os.path.join(ROOT, 'tests', 'data', 'coverage')
REFUSED = os.path.join(moves.HERE, 'pieces_refused.tsv')
OUTCOME = os.path.join(moves.HERE, 'pieces_outcome.tsv')

# The designators whose dancers a formation's own group column names, with the block head the
# actives panel gives for them.
from matrix_pictures import DESIGNATORS, formation_rows, named_positions, picture, read_tsv, seat, tokens


# ------------------------------------------------------------------ the pieces

def source_dancers(start, blk):
    """Each of the 8 dancers of a written block: (start place, actions, compiled macro text)."""
    recs = moves.FORMS[start][1]
    acts = {k: [] for k in (1, 2, 3, 4)}
    for pos, actions in blk[1]:
        for c in pos:
            acts[int(c, 16)] = list(actions)
    out = []
    for j in range(1, 9):
        k = (j - 1) % 4 + 1
        a = acts[k] if j <= 4 else [opposite_go(x) for x in acts[k]]
        text = moves.dance(recs[k - 1], acts[k], moves.SQUARE.centre)[1]
        out.append((recs[j - 1], a, text))
    return out


def opposite_go(a):
    return ('GO',) + moves.opposite(a[1:]) if a[0] == 'GO' else a


def motions(ours, theirs):
    """Every (turn, shift, match) taking our four places onto four of theirs: match[i] is the
    index of the place of theirs that ours[i] lands on."""
    found = []
    for turn in range(4):
        turned = [moves.turn_place(p, turn) for p in ours]
        for j, t in enumerate(theirs):
            if t[2] != turned[0][2]:
                continue
            dx, dy = t[0] - turned[0][0], t[1] - turned[0][1]
            match = []
            for p in turned:
                q = (p[0] + dx, p[1] + dy, p[2])
                if q not in theirs:
                    break
                match.append(theirs.index(q))
            if len(match) == len(ours):
                found.append((turn, (dx, dy), match))
    return found


def carried_back(actions, turn, shift):
    """The actions of a matched dancer as the named dancer dances them: the walks to a place moved
    back by the motion."""
    out = []
    for a in actions:
        if a[0] == 'GO':
            p = moves.turn_place((a[1] - shift[0], a[2] - shift[1], a[3]), (4 - turn) % 4)
            a = ('GO',) + p
        out.append(a)
    return out


def matched(form, ours, sources, same_pairs):
    """The parts for the named dancers (authoring places 1..8 of form, ours) from every written
    block matching them. same_pairs: index pairs of ours that must dance the same macros."""
    recs = moves.FORMS[form][1]
    places = [recs[k - 1] for k in ours]
    for start, blk in sources:
        dancers = source_dancers(start, blk)
        theirs = [d[0] for d in dancers]
        for turn, shift, match in motions(places, theirs):
            mine = [dancers[m] for m in match]
            if any(mine[i][2] != mine[j][2] for i, j in same_pairs):
                continue     # a position and its opposite would dance different macros
            if all(not d[1] for d in mine):
                continue     # they would stand
            if shift != (0, 0) and any(a[0] == 'C' for d in mine for a in d[1]):
                continue     # a circle round the floor centre moves with the floor only
            parts = []
            for k, d in zip(ours, mine):
                if k > 4 or not d[1]:
                    continue
                parts.append((str(k), carried_back(d[1], turn, shift)))
            for k, d in zip(ours, mine):
                if k > 4 and d[1] and str(k - 4) not in [p[0] for p in parts]:
                    parts.append((str(k - 4), [opposite_go(a) for a in carried_back(d[1], turn, shift)]))
            yield sorted(parts)


def candidates(call, form, named, sources):
    """The parts for the named positions of form: first from four dancers of a written block of the
    call standing as the named four stand; then from two dancers standing as two of them (one of
    each opposite pair), the other two dancing the same by the floor's symmetry."""
    k1, k2 = named
    yield from matched(form, [k1, k2, k1 + 4, k2 + 4], sources, ((0, 2), (1, 3)))
    for pair in ([k1, k2], [k1, k2 + 4]):
        yield from matched(form, pair, sources, ())


def ends_of(form, parts):
    """The places of the 8 dancers after parts (the others stand) and the positions moving."""
    recs = moves.FORMS[form][1]
    places = list(recs)
    for pos, actions in parts:
        for c in pos:
            k = int(c, 16)
            end = moves.dance(recs[k - 1], actions, moves.SQUARE.centre)[0]
            places[k - 1], places[k + 3] = end, moves.opposite(end)
    return places, {int(c, 16) for pos, _ in parts for c in pos}


SETTLE = 600     # the farthest a dancer steps on to the formation's place after his piece


def settled(form, parts):
    """The parts with a last step each for the moving dancers onto the places of a formation of
    ours whose other places the standing dancers hold, where the piece leaves them near those
    places facing as they should."""
    try:
        places, moving = ends_of(form, parts)
    except AssertionError:
        return
    standing = {p for i, p in enumerate(places) if (i % 4) + 1 not in moving}
    seen = set()
    for fid in sorted(moves.FORMS):
        for flip in range(4):
            spots = {moves.turn_place(p, flip) for p in moves.FORMS[fid][1]}
            if not standing <= spots:
                continue
            free = spots - standing
            target = {}
            for k in sorted(moving):
                end = places[k - 1]
                near = sorted((abs(q[0] - end[0]) + abs(q[1] - end[1]), q) for q in free
                              if q[2] == end[2] and q not in target.values() and
                              abs(q[0] - end[0]) + abs(q[1] - end[1]) <= SETTLE)
                if not near:
                    break
                target[k] = near[0][1]
            if len(target) != len(moving):
                continue
            if len({moves.opposite(t) for t in target.values()} | set(target.values())) != 2 * len(target):
                continue
            if all(target[k] == places[k - 1] for k in target):
                continue
            key = tuple(sorted(target.items()))
            if key in seen:
                continue
            seen.add(key)
            out = []
            for pos, actions in parts:
                k = int(pos, 16)
                t = target[k]
                out.append((pos, list(actions) + ([('GO',) + t] if t != places[k - 1] else [])))
            yield out


def tries(form, found):
    """Each piece as it is, then settled onto a formation of ours."""
    found = list(found)
    yield from found
    for parts in found:
        yield from settled(form, parts)


# ------------------------------------------------------------------ blocks added to a move later
# A block added with extend_move is kept only as the move's code: read its parts back from the code
# (each part's macros as actions again), so that it serves as a piece too.

def read_actions(text):
    """The actions of a part's macro text."""
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == 'L':
            out.append(('L', int(text[i + 1:i + 5]), float(text[i + 5:i + 11]), int(text[i + 11:i + 14])))
            i += 14
        elif c == 'T':
            out.append(('T', int(text[i + 1:i + 3])))
            i += 6
        elif c == 'R':
            flags, tt = int(text[i + 1]), int(text[i + 2:i + 5])
            leg, ra = int(text[i + 5:i + 9]), int(text[i + 9:i + 13])
            out.append(('R', tt, ra, leg, flags))
            i += 16
        elif c == 'H':
            out.append(('H', int(text[i + 1]), int(text[i + 2:i + 6]), float(text[i + 6:i + 12]), int(text[i + 12:i + 15])))
            i += 15
        elif c == 'P':
            out.append(('P', int(text[i + 1:i + 4])))
            i += 4
        elif c == 'C':
            n = 2
            amount = int(text[i + 1:i + 1 + n])
            i += 1 + n
            if text[i] == '*':
                out.append(('CL', amount, int(text[i + 1:i + 5]), float(text[i + 5:i + 11]), int(text[i + 11:i + 14])))
                i += 14
            else:
                out.append(('C', amount, int(text[i:i + 3])))
                i += 3
        else:
            raise ValueError('unknown macro at %r' % text[i:])
    return out


def read_blocks(mvid):
    """The blocks of a move as (head, parts), read back from its code."""
    start = mvid % 1000
    to_authoring = {slot: k for k, slot in moves.SQUARE.shipped_slot.get(start, {}).items()}
    out = []
    for b in moves.MOVES[mvid][2][3:].split('X'):
        if not b:
            continue
        head, parts = b[:4], []
        try:
            for y in b[9:].split('Y')[1:]:
                mask, body = y[:4], y[7:].rstrip('Z')
                positions = ''.join(str(to_authoring.get(k, k)) for k in range(1, 5) if mask[k - 1] == '1')
                parts.append((positions, read_actions(body)))
        except (ValueError, IndexError):
            continue
        out.append((head, parts))
    return out


# ------------------------------------------------------------------ the cells

def read_refused():
    if not os.path.exists(REFUSED):
        return set()
    return {(r['CallID'], r['Start'], r['Designator'], r['Block']) for r in read_tsv(REFUSED)}


def known_pictures():
    """The pictures (as sorted tokens) of every formation of ours, turned every way."""
    return {tuple(sorted(tokens([moves.turn_place(p, flip) for p in recs])))
            for name, recs in moves.FORMS.values() for flip in range(4)}


def generate():
    known = known_pictures()
    starts = {r['Start']: r for r in read_tsv(os.path.join(COVERAGE, 'starts.tsv'))}
    rows = formation_rows()
    refused = read_refused()
    by_call = {}
    for mvid in sorted(moves.MOVES):
        written = moves.SQUARE.blocks.get(mvid, ())
        heads = {b[0] for b in written}
        for blk in list(written) + [b for b in read_blocks(mvid) if b[0] not in heads]:
            by_call.setdefault(mvid // 1000, []).append((mvid % 1000, blk))
    seats = {}
    listed, outcome = [], []
    cells = [c for c in read_tsv(os.path.join(COVERAGE, 'cells.tsv'))
             if c['Verdict'] == 'dances' and c['Designator'] in DESIGNATORS]
    # Where the panel gives two designators the same button (the girls are the centres there) but
    # the checker dances them differently, a block for one would dance the other wrongly.
    wants = {}
    for cell in cells:
        form = int(starts[cell['Start']]['FormID'])
        if form not in seats:
            seats[form] = seat(form, starts[cell['Start']]['Want'].split('; ')[-1])
        if seats[form] is not None:
            who = named_positions(form, cell['Designator'], seats[form][1], rows[form])
            if who is not None:
                wants.setdefault((cell['CallID'], form, int(who[0]) % 1000), set()).add(cell['Want'])
    for cell in cells:
        start = starts[cell['Start']]
        form, call = int(start['FormID']), int(cell['CallID'])
        key = (cell['CallID'], cell['Start'], cell['Designator'])
        if form not in seats:
            seats[form] = seat(form, start['Want'].split('; ')[-1])
        if seats[form] is None:
            continue
        flip, dancer_at = seats[form]
        who = named_positions(form, cell['Designator'], dancer_at, rows[form])
        if who is None:
            outcome.append(key + ('nobutton',))
            continue
        head, named = who
        mvid = call * 1000 + form
        if mvid in moves.MOVES:
            old = [b[:4] for b in moves.MOVES[mvid][2][3:].split('X') if b]
            if any(head_fits(h, int(head)) for h in old):
                continue     # a block written for them already (hand-written blocks win)
        if len(wants[(cell['CallID'], form, int(head) % 1000)]) > 1:
            outcome.append(key + ('samebutton',))
            continue
        if tuple(sorted(cell['Want'].split(' '))) not in known:
            outcome.append(key + ('noend',))     # the checker leaves them in no formation of ours
            continue
        why = 'nopiece'
        for parts in tries(form, candidates(call, form, named, by_call.get(call, []))):
            try:
                text, end, places = moves.block(form, head, parts)
            except (ValueError, AssertionError):
                why = 'noend' if why == 'nopiece' else why
                continue
            if end[0] == 2 or picture(places, flip, dancer_at) != cell['Want']:
                why = 'otherwise'
                continue
            if key + (text,) in refused:
                why = 'refused'
                continue
            listed.append(key + (str(mvid), text))
            if mvid in moves.MOVES:
                extend_move(call, form, (head, parts))
            else:
                moves.move(call, form, (head, parts))
            why = None
            break
        if why == 'noend':
            why = 'nofit'     # the pieces would leave them in no formation of ours, the checker does not
        if why:
            outcome.append(key + (why,))
    if os.environ.get('VQ_PIECES_CANDIDATES'):
        with open(os.environ['VQ_PIECES_CANDIDATES'], 'w', encoding='utf-8') as fh:
            fh.write(''.join('\t'.join(r) + '\n' for r in listed))
    with open(OUTCOME, 'w', encoding='utf-8') as fh:
        fh.write('# Written by calls_pieces.py: designated cells it could not make from pieces and why\n'
                 '# (nobutton: the panel names no four; nopiece: no written block of the call has four\n'
                 '# dancers standing so; noend: the checker leaves them in no formation of ours; nofit: the\n'
                 '# pieces would leave them in no formation of ours; otherwise: they\n'
                 '# would end elsewhere than the checker puts them; refused: pieces_refused.tsv; samebutton: the\n'
                 '# panel gives another designator the same button here and the checker dances it otherwise).\n')
        fh.write('CallID\tStart\tDesignator\tWhy\n')
        fh.write(''.join('\t'.join(r) + '\n' for r in outcome))
    return listed


generate()
