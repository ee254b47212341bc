"""Adds the blocks of pieces_floor_kept.tsv (further formations' blocks of an earlier edition that the
matrix no longer asks for) to their moves, where no block of the same head is written. Run after
calls_pieces_floor.py: written and drawn blocks win."""
import os

import cross_kinds
import moves
from calls_pieces import read_actions
from matrix_pictures import read_tsv

KEPT = os.path.join(moves.HERE, 'pieces_floor_kept.tsv')


def onto_kind(mvid, start, text):
    """A kept block that ends in the other kind of cross of mini waves than the checker's, written
    again onto its kind (cross_kinds.py); any other block as it is."""
    if int(text[5:8]) not in (cross_kinds.RH_KIND, cross_kinds.LH_KIND) or \
            cross_kinds.wanted(mvid, text[1:5]) == int(text[5:8]):
        return text
    parts = []
    for y in text[9:].split('Y')[1:]:
        mask, body = y[:4], y[7:].rstrip('Z')
        parts.append((''.join(str(k) for k in range(1, 5) if mask[k - 1] == '1'), read_actions(body)))
    moves.CURRENT[0] = mvid
    return moves.block(start, text[1:5], parts)[0]


def keep():
    if not os.path.exists(KEPT):
        return
    for r in read_tsv(KEPT):
        mvid, text = int(r['MvID']), r['Block']
        start = mvid % 1000
        text = onto_kind(mvid, start, text)
        if mvid not in moves.MOVES:
            moves.MOVES[mvid] = (mvid // 1000, start, '%03d%s' % (start, text))
            continue
        call, start_, code = moves.MOVES[mvid]
        found = ['X' + b for b in code[3:].split('X') if b]
        if any(b[1:5] == text[1:5] for b in found):
            continue
        found.append(text)
        found.sort(key=lambda t: -int(t[1:5]))
        moves.MOVES[mvid] = (call, start_, code[:3] + ''.join(found))


keep()
