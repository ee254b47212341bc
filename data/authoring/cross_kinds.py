"""The two crosses of mini waves. The checker draws a cross of mini waves as a wave of four across
the middle with the other arm's mini waves spread beyond it, in two kinds, each the other's mirror:
the right-hand mini waves spread (325 CROSS OF MINI WAVES, drawn with both arms alike) or the
left-hand ones (172 LH CROSS MINI WAVES, the left-hand arm spread a half step further out). A
single wheel ends the lines along the spread arm, so the floor must stand in the kind the checker
stands in.

cross_kinds.tsv names the blocks that end in the left-hand kind (MvID, block head; head "*": every
block of the move that ends in a cross), each found by dancing the cell through the checker and
reading which arm it spreads; every other block that ends in a cross of mini waves ends in 325.
Floor.block calls retarget() for each block it writes: where a written block ends on the places of
the other kind, the dancers of the arm whose spread differs walk on the half step along their arm
onto the places of the kind named here. A block drawn from the checker's places (DRAWING, while
calls_pieces_floor.py writes the further formations' blocks) is refused there instead, so that the
drawing goes on to the laying of the ends on the places of the right kind.
"""
import os

import moves

HERE = os.path.dirname(os.path.abspath(__file__))
RH_KIND, LH_KIND = 325, 172
TABLE = os.path.join(HERE, 'cross_kinds.tsv')
CENTRE = 2200       # the top-left corner of the middle cell: the floor's centre less half a cell


def read_kinds():
    out = {}
    if not os.path.exists(TABLE):
        return out
    with open(TABLE, encoding='utf-8') as fh:
        for line in fh:
            if line.startswith('#') or line.startswith('MvID') or not line.strip():
                continue
            mvid, head, form = line.rstrip('\n').split('\t')[:3]
            out[(int(mvid), head)] = int(form)
    return out


KINDS = read_kinds()
DRAWING = [False]
CELL = [0]          # while DRAWING: the MvID of the cell whose blocks are tried


def arm(p):
    """(axis, side, distance from the middle) of a place on an arm of a cross, or None."""
    dx, dy = p[0] - CENTRE, p[1] - CENTRE
    if dx == 0 and dy != 0:
        return ('v', dy > 0, abs(dy))
    if dy == 0 and dx != 0:
        return ('h', dx > 0, abs(dx))
    return None


def onto(places, form):
    """The places of form (in the flip that fits) that the eight places lie on, each on the same arm,
    side and facing and at most a half step further in or out; None where none fits."""
    for flip in range(4):
        recs = [moves.turn_place(p, flip) for p in moves.FORMS[form][1]]
        targets, used = [], set()
        for p in places:
            a = arm(p)
            if a is None:
                return None
            fit = [i for i, q in enumerate(recs) if i not in used and q[2] == p[2] and arm(q) is not None
                   and arm(q)[:2] == a[:2] and abs(arm(q)[2] - a[2]) <= 300]
            if len(fit) != 1:
                break
            used.add(fit[0])
            targets.append(recs[fit[0]])
        else:
            return targets
    return None


def wanted(mvid, head):
    return KINDS.get((mvid, head), KINDS.get((mvid, '*'), RH_KIND))


def retarget(start, head, parts, places, end):
    """New parts taking the block onto the kind of cross it must end in, or None to keep it."""
    if end is not None and end[0] not in (RH_KIND, LH_KIND):
        return None
    want = wanted(CELL[0] if DRAWING[0] else moves.CURRENT[0], head)
    if end is not None and end[0] == want:
        return None
    if DRAWING[0]:
        if end is not None:
            raise ValueError('ends in the other kind of cross of mini waves')
        return None
    targets = onto(places, want)
    if targets is None:
        return None
    out = []
    for pos, actions in parts:
        keep = ''.join(c for c in pos if places[int(c, 16) - 1] == targets[int(c, 16) - 1])
        if keep:
            out.append((keep, list(actions)))
        for c in pos:
            k = int(c, 16)
            if places[k - 1] != targets[k - 1]:
                out.append((c, list(actions) + [('GO',) + tuple(targets[k - 1])]))
    for k in range(1, 5):     # a dancer who stood still walks on alone
        if not any(str(k) in pos for pos, _ in parts) and places[k - 1] != targets[k - 1]:
            out.append((str(k), [('GO',) + tuple(targets[k - 1])]))
    return out
