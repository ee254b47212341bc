"""Adds the blocks of pieces_floor_kept.tsv (further formations' blocks of an earlier edition that the
matrix no longer asks for) to their moves, where no block of the same head is written. Run after
calls_pieces_floor.py: written and drawn blocks win."""
import os

import moves
from matrix_pictures import read_tsv

KEPT = os.path.join(moves.HERE, 'pieces_floor_kept.tsv')


def keep():
    if not os.path.exists(KEPT):
        return
    for r in read_tsv(KEPT):
        mvid, text = int(r['MvID']), r['Block']
        start = mvid % 1000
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
