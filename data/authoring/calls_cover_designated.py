"""Blocks for designated dancers (centres, ends, boys, girls, leaders, trailers, beaus, belles) where
no figure written for other dancers fits them: each block is written from where the outside checker
puts every dancer after the call (tests/data/coverage/cells.tsv, "Want"), with paths of the call's
own kind. See moves.py for the action vocabulary. Imported by moves.py before calls_pieces.py, so
the blocks written here win over the pieces that file puts together.

For each cell of CELLS the end places are those of a formation of ours whose picture is the
checker's (ranks of x and y and the facings, as tests/data/SdPicture.cpp draws them); each dancer
then dances by how he moves seen from his own facing:
  - turning back on the spot (U-TURN BACK): a half turn in place;
  - sideways to the place of a dancer beside him, ending facing the other way (RUN, CROSS RUN,
    FOLD, CROSS FOLD): a half circle around the point between, after a walk forward where he ends
    ahead of where he stood;
  - sideways or forward, keeping his facing (the dancer a runner passes slides into his place):
    a straight slide;
  - anything else: straight to his place, turning on the way.
A block is kept only when it ends in a formation of ours and every dancer stands where the checker
puts him; a cell whose block does not is left to the other files (and keeps its reason).
"""
import math
import os

from calls_designators import head_fits
from calls_ms import extend_move
from matrix_pictures import formation_rows, named_positions, picture, read_tsv, seat, tokens
import moves

PI = math.pi
COVERAGE = os.path.join(moves.HERE, '..', '..', 'tests', 'data', 'coverage')

# The cells written here: call, start (as cells.tsv names it), designator; Basic first.
CELLS = [
    # Basic
    (22, 'double pass thru', 'CENTERS'),
    (23, 'facing lines', 'ENDS'),
    (24, 'double pass thru', 'CENTERS'),
    (131, 'RH quarter tag', 'CENTERS'),
    (131, 'RH three-quarter tag', 'CENTERS'),
    (132, 'RH diamonds', 'ENDS'),
    (132, 'RH diamonds', 'BOYS'),
    (140, 'RH diamonds', 'ENDS'),
    (140, 'RH diamonds', 'BOYS'),
    (141, 'trade by', 'CENTERS'),
    (141, 'double pass thru', 'CENTERS'),
    (142, 'trade by', 'CENTERS'),
    (142, 'double pass thru', 'CENTERS'),
    (173, 'RH tidal wave', 'ENDS'),
    (173, 'LH tidal wave', 'ENDS'),
    (174, 'eight chain thru', 'BOYS'),
    (174, 'eight chain thru', 'GIRLS'),
    (174, 'eight chain thru', 'BEAUS'),
    (174, 'eight chain thru', 'BELLES'),
    (174, 'trade by', 'BOYS'),
    (174, 'trade by', 'GIRLS'),
    (174, 'trade by', 'BEAUS'),
    (174, 'trade by', 'BELLES'),
    (174, 'double pass thru', 'BOYS'),
    (174, 'double pass thru', 'GIRLS'),
    (174, 'double pass thru', 'BEAUS'),
    (174, 'double pass thru', 'BELLES'),
    (174, 'completed double pass thru', 'BOYS'),
    (174, 'completed double pass thru', 'GIRLS'),
    (174, 'completed double pass thru', 'BEAUS'),
    (174, 'completed double pass thru', 'BELLES'),
    (174, 'facing lines', 'CENTERS'),
    (174, 'facing lines', 'ENDS'),
    (174, 'facing lines', 'BOYS'),
    (174, 'facing lines', 'GIRLS'),
    (174, 'facing lines', 'BEAUS'),
    (174, 'facing lines', 'BELLES'),
    (174, 'lines facing out', 'CENTERS'),
    (174, 'lines facing out', 'ENDS'),
    (174, 'lines facing out', 'BOYS'),
    (174, 'lines facing out', 'GIRLS'),
    (174, 'lines facing out', 'BEAUS'),
    (174, 'lines facing out', 'BELLES'),
    (174, 'RH waves', 'LEADERS'),
    (174, 'RH waves', 'TRAILERS'),
    (174, 'LH waves', 'LEADERS'),
    (174, 'LH waves', 'TRAILERS'),
    (174, 'RH tidal wave', 'CENTERS'),
    (174, 'RH tidal wave', 'ENDS'),
    (174, 'RH tidal wave', 'BOYS'),
    (174, 'RH tidal wave', 'GIRLS'),
    (174, 'LH tidal wave', 'CENTERS'),
    (174, 'LH tidal wave', 'ENDS'),
    (174, 'LH tidal wave', 'BOYS'),
    (174, 'LH tidal wave', 'GIRLS'),
    (176, 'facing lines', 'ENDS'),
    (176, 'facing lines', 'BOYS'),
    (176, 'facing lines', 'GIRLS'),
    (176, 'facing lines', 'BEAUS'),
    (176, 'facing lines', 'BELLES'),
    (176, 'lines facing out', 'ENDS'),
    (176, 'lines facing out', 'BOYS'),
    (176, 'lines facing out', 'GIRLS'),
    (176, 'lines facing out', 'BEAUS'),
    (176, 'lines facing out', 'BELLES'),
    (176, 'RH waves', 'LEADERS'),
    (176, 'RH waves', 'TRAILERS'),
    (176, 'LH waves', 'LEADERS'),
    (176, 'LH waves', 'TRAILERS'),
    (176, 'RH diamonds', 'ENDS'),
    (176, 'RH diamonds', 'BOYS'),
    (187, 'double pass thru', 'CENTERS'),
    (188, 'eight chain thru', 'BOYS'),
    (188, 'eight chain thru', 'GIRLS'),
    (188, 'eight chain thru', 'BEAUS'),
    (188, 'eight chain thru', 'BELLES'),
    (188, 'trade by', 'BOYS'),
    (188, 'trade by', 'GIRLS'),
    (188, 'trade by', 'BEAUS'),
    (188, 'trade by', 'BELLES'),
    (188, 'double pass thru', 'BOYS'),
    (188, 'double pass thru', 'GIRLS'),
    (188, 'double pass thru', 'BEAUS'),
    (188, 'double pass thru', 'BELLES'),
    (188, 'completed double pass thru', 'BOYS'),
    (188, 'completed double pass thru', 'GIRLS'),
    (188, 'completed double pass thru', 'BEAUS'),
    (188, 'completed double pass thru', 'BELLES'),
    (188, 'RH columns', 'BOYS'),
    (188, 'RH columns', 'GIRLS'),
    (188, 'LH columns', 'BOYS'),
    (188, 'LH columns', 'GIRLS'),
    (520, 'trade by', 'CENTERS'),
    (520, 'double pass thru', 'CENTERS'),
    (521, 'RH tidal wave', 'ENDS'),
    (521, 'LH tidal wave', 'ENDS'),
    (526, 'double pass thru', 'CENTERS'),
    (527, 'facing lines', 'ENDS'),
    (528, 'double pass thru', 'CENTERS'),
    # Mainstream
    (148, 'RH quarter tag', 'CENTERS'),
    (148, 'RH three-quarter tag', 'CENTERS'),
    (154, 'RH tidal wave', 'CENTERS'),
    (154, 'RH tidal wave', 'ENDS'),
    (154, 'LH tidal wave', 'CENTERS'),
    (154, 'LH tidal wave', 'ENDS'),
    (154, 'RH quarter tag', 'CENTERS'),
    (156, 'RH two-faced lines', 'CENTERS'),
    (156, 'RH two-faced lines', 'GIRLS'),
    (156, 'RH two-faced lines', 'BELLES'),
    (156, 'LH two-faced lines', 'CENTERS'),
    (156, 'LH two-faced lines', 'BOYS'),
    (156, 'LH two-faced lines', 'BEAUS'),
    (156, 'RH diamonds', 'CENTERS'),
    (156, 'RH diamonds', 'GIRLS'),
    (164, 'facing lines', 'CENTERS'),
    (164, 'facing lines', 'ENDS'),
    (164, 'facing lines', 'BOYS'),
    (164, 'facing lines', 'BEAUS'),
    (164, 'lines facing out', 'GIRLS'),
    (164, 'lines facing out', 'BELLES'),
    (164, 'RH waves', 'TRAILERS'),
    (164, 'LH waves', 'CENTERS'),
    (164, 'LH waves', 'ENDS'),
    (164, 'LH waves', 'BOYS'),
    (164, 'LH waves', 'GIRLS'),
    (164, 'LH waves', 'LEADERS'),
    (164, 'RH two-faced lines', 'CENTERS'),
    (164, 'RH two-faced lines', 'GIRLS'),
    (164, 'RH two-faced lines', 'BELLES'),
    (164, 'LH two-faced lines', 'CENTERS'),
    (164, 'LH two-faced lines', 'BOYS'),
    (164, 'LH two-faced lines', 'BEAUS'),
    (164, 'RH tidal wave', 'BOYS'),
    (164, 'RH tidal wave', 'GIRLS'),
    (164, 'LH tidal wave', 'BOYS'),
    (164, 'LH tidal wave', 'GIRLS'),
    (166, 'facing lines', 'CENTERS'),
    (166, 'facing lines', 'ENDS'),
    (166, 'lines facing out', 'CENTERS'),
    (166, 'RH waves', 'CENTERS'),
    (166, 'RH waves', 'GIRLS'),
    (166, 'LH waves', 'CENTERS'),
    (166, 'LH waves', 'ENDS'),
    (166, 'LH waves', 'BOYS'),
    (166, 'LH waves', 'GIRLS'),
    (166, 'RH two-faced lines', 'CENTERS'),
    (166, 'RH two-faced lines', 'ENDS'),
    (166, 'RH two-faced lines', 'BOYS'),
    (166, 'RH two-faced lines', 'GIRLS'),
    (166, 'RH two-faced lines', 'BEAUS'),
    (166, 'RH two-faced lines', 'BELLES'),
    (166, 'LH two-faced lines', 'CENTERS'),
    (166, 'LH two-faced lines', 'ENDS'),
    (166, 'LH two-faced lines', 'BOYS'),
    (166, 'LH two-faced lines', 'GIRLS'),
    (166, 'LH two-faced lines', 'BEAUS'),
    (166, 'LH two-faced lines', 'BELLES'),
    (166, 'RH tidal wave', 'BOYS'),
    (166, 'RH tidal wave', 'GIRLS'),
    (166, 'LH tidal wave', 'BOYS'),
    (166, 'LH tidal wave', 'GIRLS'),
    (177, 'RH two-faced lines', 'BELLES'),
    (177, 'LH two-faced lines', 'BEAUS'),
    (177, 'RH diamonds', 'CENTERS'),
    (177, 'RH diamonds', 'GIRLS'),
    (182, 'RH waves', 'ENDS'),
    (182, 'RH waves', 'BOYS'),
    (182, 'LH waves', 'ENDS'),
    (182, 'LH waves', 'GIRLS'),
    (182, 'RH two-faced lines', 'ENDS'),
    (182, 'RH two-faced lines', 'BOYS'),
    (182, 'RH two-faced lines', 'BEAUS'),
    (182, 'LH two-faced lines', 'ENDS'),
    (182, 'LH two-faced lines', 'GIRLS'),
    (182, 'LH two-faced lines', 'BELLES'),
    (182, 'RH diamonds', 'ENDS'),
    (182, 'RH diamonds', 'BOYS'),
    (529, 'facing lines', 'CENTERS'),
    (529, 'facing lines', 'ENDS'),
    (529, 'lines facing out', 'CENTERS'),
    (529, 'lines facing out', 'ENDS'),
    (529, 'RH two-faced lines', 'CENTERS'),
    (529, 'RH two-faced lines', 'ENDS'),
    (529, 'RH two-faced lines', 'BOYS'),
    (529, 'RH two-faced lines', 'GIRLS'),
    (529, 'RH two-faced lines', 'BEAUS'),
    (529, 'RH two-faced lines', 'BELLES'),
    (529, 'LH two-faced lines', 'CENTERS'),
    (529, 'LH two-faced lines', 'ENDS'),
    (529, 'LH two-faced lines', 'BOYS'),
    (529, 'LH two-faced lines', 'GIRLS'),
    (529, 'LH two-faced lines', 'BEAUS'),
    (529, 'LH two-faced lines', 'BELLES'),
    (529, 'RH tidal wave', 'CENTERS'),
    (529, 'RH tidal wave', 'ENDS'),
    (529, 'RH tidal wave', 'BOYS'),
    (529, 'RH tidal wave', 'GIRLS'),
    (529, 'LH tidal wave', 'CENTERS'),
    (529, 'LH tidal wave', 'ENDS'),
    (529, 'LH tidal wave', 'BOYS'),
    (529, 'LH tidal wave', 'GIRLS'),
    # PLUS
    (207, 'RH tidal wave', 'CENTERS'),
    (207, 'LH tidal wave', 'CENTERS'),
    (207, 'RH quarter tag', 'CENTERS'),
    (209, 'RH waves', 'CENTERS'),
    (209, 'RH waves', 'GIRLS'),
    (209, 'LH waves', 'CENTERS'),
    (209, 'LH waves', 'BOYS'),
    (220, 'RH quarter tag', 'CENTERS'),
    (220, 'RH three-quarter tag', 'CENTERS'),
    # A1
    (700, 'RH diamonds', 'ENDS'),
    (700, 'RH diamonds', 'BOYS'),
    (701, 'RH diamonds', 'ENDS'),
    (701, 'RH diamonds', 'BOYS'),
    (720, 'eight chain thru', 'TRAILERS'),
    (720, 'double pass thru', 'CENTERS'),
    (721, 'eight chain thru', 'CENTERS'),
    (721, 'double pass thru', 'CENTERS'),
    (725, 'RH diamonds', 'ENDS'),
    (725, 'RH diamonds', 'BOYS'),
    (725, 'lines facing out', 'ENDS'),
    (726, 'eight chain thru', 'CENTERS'),
    (726, 'double pass thru', 'CENTERS'),
    (726, 'RH diamonds', 'ENDS'),
    (726, 'RH diamonds', 'BOYS'),
    (727, 'trade by', 'LEADERS'),
    (727, 'LH waves', 'LEADERS'),
    (727, 'RH two-faced lines', 'LEADERS'),
    (727, 'LH two-faced lines', 'LEADERS'),
    (727, 'RH diamonds', 'ENDS'),
    (727, 'RH diamonds', 'BOYS'),
    # A2
    (816, 'RH quarter tag', 'CENTERS'),
    (816, 'RH three-quarter tag', 'CENTERS'),
]

# Cells whose block written so would bring two dancers closer than the floor allows (movecheck's
# closest approach): left to the other files, with their reasons.
TOO_CLOSE = {
    (22, 'double pass thru', 'CENTERS'),
    (23, 'facing lines', 'ENDS'),
    (140, 'RH diamonds', 'ENDS'),
    (141, 'trade by', 'CENTERS'),
    (141, 'double pass thru', 'CENTERS'),
    (142, 'trade by', 'CENTERS'),
    (142, 'double pass thru', 'CENTERS'),
    (173, 'RH tidal wave', 'ENDS'),
    (173, 'LH tidal wave', 'ENDS'),
    (174, 'eight chain thru', 'BOYS'),
    (174, 'eight chain thru', 'BEAUS'),
    (174, 'trade by', 'BOYS'),
    (174, 'trade by', 'GIRLS'),
    (174, 'trade by', 'BEAUS'),
    (174, 'trade by', 'BELLES'),
    (174, 'double pass thru', 'BOYS'),
    (174, 'double pass thru', 'GIRLS'),
    (174, 'double pass thru', 'BEAUS'),
    (174, 'double pass thru', 'BELLES'),
    (174, 'completed double pass thru', 'BOYS'),
    (174, 'completed double pass thru', 'GIRLS'),
    (174, 'completed double pass thru', 'BEAUS'),
    (174, 'completed double pass thru', 'BELLES'),
    (176, 'facing lines', 'ENDS'),
    (176, 'facing lines', 'BOYS'),
    (176, 'facing lines', 'GIRLS'),
    (176, 'facing lines', 'BEAUS'),
    (176, 'facing lines', 'BELLES'),
    (176, 'lines facing out', 'ENDS'),
    (176, 'lines facing out', 'BOYS'),
    (176, 'lines facing out', 'GIRLS'),
    (176, 'lines facing out', 'BEAUS'),
    (176, 'lines facing out', 'BELLES'),
    (176, 'RH waves', 'LEADERS'),
    (176, 'RH waves', 'TRAILERS'),
    (176, 'LH waves', 'LEADERS'),
    (176, 'LH waves', 'TRAILERS'),
    (176, 'RH diamonds', 'ENDS'),
    (187, 'double pass thru', 'CENTERS'),
    (521, 'RH tidal wave', 'ENDS'),
    (521, 'LH tidal wave', 'ENDS'),
    (526, 'double pass thru', 'CENTERS'),
    (527, 'facing lines', 'ENDS'),
    (154, 'RH tidal wave', 'CENTERS'),
    (154, 'RH tidal wave', 'ENDS'),
    (154, 'LH tidal wave', 'CENTERS'),
    (154, 'LH tidal wave', 'ENDS'),
    (154, 'RH quarter tag', 'CENTERS'),
    (166, 'facing lines', 'CENTERS'),
    (166, 'facing lines', 'ENDS'),
    (166, 'lines facing out', 'CENTERS'),
    (166, 'RH two-faced lines', 'CENTERS'),
    (166, 'RH two-faced lines', 'BELLES'),
    (166, 'LH two-faced lines', 'CENTERS'),
    (166, 'LH two-faced lines', 'BEAUS'),
    (182, 'RH diamonds', 'ENDS'),
    (529, 'facing lines', 'CENTERS'),
    (529, 'facing lines', 'ENDS'),
    (529, 'lines facing out', 'CENTERS'),
    (529, 'lines facing out', 'ENDS'),
    (220, 'RH quarter tag', 'CENTERS'),
    (220, 'RH three-quarter tag', 'CENTERS'),
    (721, 'eight chain thru', 'CENTERS'),
    (721, 'double pass thru', 'CENTERS'),
    (140, 'RH diamonds', 'BOYS'),
    (176, 'RH diamonds', 'BOYS'),
    (166, 'RH waves', 'GIRLS'),
    (166, 'LH waves', 'BOYS'),
    (166, 'RH two-faced lines', 'GIRLS'),
    (166, 'LH two-faced lines', 'BOYS'),
    (182, 'RH diamonds', 'BOYS'),
}

# Cells whose runners, run round the dancer beside as the path to their places would bring them too
# close to the dancers facing them: they run round on the spot first, then close up to their places.
ARC_FIRST = {
    (174, 'eight chain thru', 'GIRLS'),
    (174, 'eight chain thru', 'BELLES'),
    (164, 'facing lines', 'ENDS'),
    (166, 'RH waves', 'CENTERS'),
    (166, 'LH waves', 'CENTERS'),
}


_SHAPES = {}


def shapes(picture_tokens):
    """Each (formation, its places turned) whose picture has these tokens (sorted), in FormID and
    turn order; the index is built once."""
    if not _SHAPES:
        for fid in sorted(moves.FORMS):
            if fid == 2:
                continue
            for turn in range(4):
                spots = [moves.turn_place(p, turn) for p in moves.FORMS[fid][1]]
                _SHAPES.setdefault(tuple(sorted(tokens(spots))), []).append(spots)
    return _SHAPES.get(picture_tokens, [])


def end_places(want, flip, dancer_at):
    """Each way a formation of ours puts the dancers as want pictures them: the 8 end places in
    the authoring positions' order."""
    wanted = want.split(' ')
    back = (4 - flip) % 4
    for spots in shapes(tuple(sorted(wanted))):
        at = {t: s for t, s in zip(tokens(spots), spots)}
        yield [moves.turn_place(at[wanted[dancer_at[k]]], back) for k in range(8)]


def path(start, end, arc_first=False):
    """The actions of a dancer going from start to end, by how he moves seen from his facing
    (arc_first: a runner runs round the dancer beside on the spot first, then closes up to his place)."""
    dx, dy = end[0] - start[0], end[1] - start[1]
    fx, fy = moves.walk_dir(start[2], 0.0)
    rx, ry = moves.walk_dir(start[2], PI / 2)
    ahead, right = round(dx * fx + dy * fy), round(dx * rx + dy * ry)
    turn = (end[2] - start[2]) % 32
    if ahead == 0 and right == 0:
        return [('T', turn if turn <= 16 else turn - 32)] if turn else []
    if turn == 0:
        dist = round(math.hypot(dx, dy))
        return [('L', dist, math.atan2(right, ahead), max(4, round(dist / 60)))]
    if turn == 16 and right and ahead >= 0 and arc_first:
        return [('R', -16 if right > 0 else 16, 300, 0, 0), ('GO',) + tuple(end)]
    if turn == 16 and right and ahead >= 0:
        return [('R', -16 if right > 0 else 16, abs(right) // 2, ahead, 0)]
    return [('GO',) + tuple(end)]


def figure(form, ends, arc_first=False):
    """The parts taking the authoring positions 1..4 to their end places."""
    recs = moves.FORMS[form][1]
    parts = []
    for k in (1, 2, 3, 4):
        acts = path(recs[k - 1], ends[k - 1], arc_first)
        if acts:
            parts.append(('%d' % k, acts))
    return parts


def list_written(written, variable):
    """Where the environment variable names a file, lists there the blocks written (call, start,
    designator, MvID, block), one a line."""
    if os.environ.get(variable):
        with open(os.environ[variable], 'w', encoding='utf-8') as fh:
            fh.write(''.join('%d\t%s\t%s\t%d\t%s\n' % k for k in written))


def write_cells():
    starts = {r['Start']: r for r in read_tsv(os.path.join(COVERAGE, 'starts.tsv'))}
    rows = formation_rows()
    cells = {(int(c['CallID']), c['Start'], c['Designator']): c
             for c in read_tsv(os.path.join(COVERAGE, 'cells.tsv')) if c['Verdict'] == 'dances'}
    written = []
    for key in CELLS:
        cell = cells.get(key)
        if cell is None or key in TOO_CLOSE or key[1] not in starts:
            continue
        call, form = key[0], int(starts[key[1]]['FormID'])
        seated = seat(form, starts[key[1]]['Want'].split('; ')[-1])
        if seated is None:
            continue
        dancer_at = seated[1]
        named = named_positions(form, key[2], dancer_at, rows[form])
        head = named[0] if named else None
        if head is None:
            continue
        block = write_first_fit(call, form, head, cell['Want'], seated,
                                lambda ends: figure(form, ends, key in ARC_FIRST))
        if block:
            written.append(key + block)
    return written


def write_first_fit(call, form, head, want, seated, make_parts):
    """Writes the block of the dancers named by head, drawn by make_parts(ends) for the first of the
    checker's end places (end_places) that leaves every dancer where the checker's picture want has
    him, and returns (MvID, the block's text); None where the move has a block for these dancers
    already or no end places fit. make_parts may raise ValueError or AssertionError for ends it
    cannot draw."""
    flip, dancer_at = seated
    mvid = call * 1000 + form
    if mvid in moves.MOVES:
        old = [b[:4] for b in moves.MOVES[mvid][2][3:].split('X') if b]
        if any(head_fits(h, int(head)) for h in old):
            return None
    for ends in end_places(want, flip, dancer_at):
        if any(ends[k + 4] != moves.opposite(ends[k]) for k in range(4)):
            continue
        try:
            parts = make_parts(ends)
            text, end, places = moves.block(form, head, parts)
        except (ValueError, AssertionError):
            continue
        if end[0] == 2 or picture(places, flip, dancer_at) != want:
            continue
        if mvid in moves.MOVES:
            extend_move(call, form, (head, parts))
        else:
            moves.move(call, form, (head, parts))
        return mvid, text
    return None


WRITTEN = write_cells()
list_written(WRITTEN, 'VQ_DESIGNATED_LIST')
