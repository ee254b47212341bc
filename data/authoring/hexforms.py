#!/usr/bin/env python3
"""Authoring source of the rectangle's formations (data/rows/HexForms.tsv).

Each formation is written as the places of positions 1..6; the opposites 7..12 follow from them
(6400 - x, 6400 - y, facing + 16). Places are (left, top, facing) of the dancer's 600 x 600 cell
on the 0..6400 floor, grid 100; facing 0 up the screen, 8 left, 16 down, 24 right. In the NORMAL
arrangement odd positions are boys and even positions girls, and a couple's left dancer is the odd
one. Run from the worktree root, then let the engine write the keys:

    python3 data/authoring/hexforms.py
    build/tools/formkeys data/rows/HexForms.tsv

Keep the facings even: a dancer with an odd facing does not walk in a straight-line macro and
has no centre for a circle about a point.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROWS = os.path.join(HERE, '..', 'rows')
SIZE = 6400

COLUMNS = (['FormID'] + ['Dancer%d' % k for k in range(1, 13)] +
           ['ActHD', 'ActSD', 'ActCT', 'ActEND', 'ActVCT', 'ActVEND', 'ActINF', 'ActOUTF', 'ActBX', 'ActBL',
            'Pairs', 'Name', 'FGroup', 'Index', 'Description', 'OutAL', 'OutSW', 'OutSWPR', 'OutHOME',
            'ArrCode', 'SGroup', 'Key1', 'Key2', 'ZCode', 'CTForm', 'CTText', 'Split'])
GROUPS = ('HD', 'SD', 'CT', 'END', 'VCT', 'VEND', 'INF', 'OUTF', 'BX', 'BL')
COUPLES = '010203040506'          # the three partner pairs of positions 1..6
BEAUX = {'BX': '135', 'BL': '246'}  # couples: the left (odd) and the right (even) dancers

FORMS = []


def form(fid, name, group, index, places, description, groups=None, pairs=COUPLES, outs=('', '', '', ''), zcode=None):
    assert len(places) == 6, fid
    assert zcode is None or len(zcode) == 19, (fid, 'ZCode')
    for x, y, f in places:
        assert 0 <= x <= SIZE and 0 <= y <= SIZE and x % 100 == 0 and y % 100 == 0, (fid, x, y)
        assert f % 2 == 0, (fid, 'odd facing', f)
    FORMS.append(dict(fid=fid, name=name, group=group, index=index, places=places,
                      description=description, groups=groups or {}, pairs=pairs, outs=outs, zcode=zcode))


def opposite(p):
    return (SIZE - p[0], SIZE - p[1], (p[2] + 16) % 32)


def field(p):
    return '%04d%04d%02d' % p


def facing(places, f):
    """The same places with every facing turned by f."""
    return [(x, y, (g + f) % 32) for x, y, g in places]


def read_squares():
    """The square formations of rows/Formations.tsv: FormID -> (group, places of slots 1..8)."""
    squares = {}
    with open(os.path.join(ROWS, 'Formations.tsv')) as fh:
        head = fh.readline()
        while head.startswith('#'):
            head = fh.readline()
        head = head.rstrip('\n').split('\t')
        for line in fh:
            if not line.strip() or line.startswith('#'):
                continue
            r = dict(zip(head, line.rstrip('\n').split('\t')))
            fields = [r['Dancer%d' % k] for k in range(1, 9)]
            if any(len(f) < 10 for f in fields):
                continue
            places = [(int(f[0:4]), int(f[4:8]), int(f[8:10])) for f in fields]
            squares[int(r['FormID'])] = (r['FGroup'].strip(), places)
    return squares


def centre_place(p, r):
    """A square place (0..4400 floor) on the rectangle floor with the centre eight turned r."""
    l, t, f = p
    return [(l + 1000, t + 1000, f % 32), (t + 1000, 5400 - l, (f + 8) % 32),
            (5400 - l, 5400 - t, (f + 16) % 32), (5400 - t, l + 1000, (f + 24) % 32)][r]


CELLS = '123456789ABC'


def centre_eight(places, squares):
    """CTForm and CTText of a rectangle formation: the first square formation (by FormID) and
    rotation in which eight of its dancers, opposites on opposite slots, stand exactly as a square
    formation placed in the middle of the floor. CTText: "CT", the cells of square slots 1..4,
    "ROT", the rotation offset."""
    for fid in sorted(squares):
        group, square = squares[fid]
        if group in ('10', '49', '50'):
            continue
        for r in range(4):
            cells = []
            for p in square:
                q = centre_place(p, r)
                cells.append(places.index(q) + 1 if q in places else 0)
            if 0 in cells or any(cells[k + 4] != (cells[k] + 6 if cells[k] <= 6 else cells[k] - 6) for k in range(4)):
                continue
            return str(fid), 'CT' + ''.join(CELLS[c - 1] for c in cells[:4]) + 'ROT%d' % r
    return '0', '\\N'


def row(d, squares):
    places = d['places'] + [opposite(p) for p in d['places']]
    g = d['groups']
    values = [str(d['fid'])] + [field(p) for p in places]
    values += [g.get(n, '\\N') for n in GROUPS]
    values += [d['pairs'], d['name'], str(d['group']), str(d['index']), d['description']]
    values += list(d['outs'])
    ct_form, ct_text = centre_eight(places, squares)
    values += ['12345678', '\\N', '', '', d['zcode'] or '\\N', ct_form, ct_text, '\\N']
    return '\t'.join(values)


def write():
    path = os.path.join(ROWS, 'HexForms.tsv')
    with open(path, 'w') as fh:
        fh.write('# The rectangle\'s formations (12 dancers on the 0..6400 floor; dancers 7..12 are the\n'
                 '# opposites of 1..6), written by data/authoring/hexforms.py; Key1/Key2 by build/tools/formkeys.\n')
        fh.write('\t'.join(COLUMNS) + '\n')
        squares = read_squares()
        for d in sorted(FORMS, key=lambda d: d['fid']):
            fh.write(row(d, squares) + '\n')
    print('%d formations written to %s' % (len(FORMS), os.path.relpath(path)))


# ------------------------------------------------------------------ the squared rectangle
# Couples 1 and 2 on the south side, 3 on the east; 4, 5, 6 their opposites. The heads are
# couples 1 and 4, the sides 2, 3, 5 and 6.
HEADS_SIDES = {'HD': '12', 'SD': '3456'}
STATIC = [(1700, 4700, 0), (2300, 4700, 0), (4100, 4700, 0), (4700, 4700, 0), (5600, 3500, 8), (5600, 2900, 8)]
form(202, 'STATIC RECTANGLE', 21, 1, STATIC,
     'Six couples at home facing in: couples 1 and 2 on the south side, 3 on the east, 4 and 5 on the north, 6 on the west',
     dict(HEADS_SIDES, **BEAUX), outs=('1', '1', '1', '1'))

# ------------------------------------------------------------------ rings and promenades
CIRCLE = [(2700, 5400, 0), (3700, 5400, 0), (4900, 4700, 4), (5400, 3900, 4), (5400, 2500, 12), (4900, 1700, 12)]
form(247, 'CIRCLE', 26, 2, CIRCLE, 'Six couples in a ring facing in',
     dict(HEADS_SIDES, **BEAUX), outs=('1', '1', '1', ''))
# Everybody in one ring, turned right to walk counter-clockwise.
form(259, 'SINGLE FILE PROMENADE', 26, 3, facing(CIRCLE, -8),
     'Everybody in one ring walking counter-clockwise, one behind the other', HEADS_SIDES)

# The couples promenade round the rectangle's sides: couple 1 on the south side walking east,
# couples 2 and 3 on the east side walking north, the boys inside.
PROMENADE = [(3200, 4700, 24), (3200, 5300, 24), (4700, 4000, 0), (5300, 4000, 0), (4700, 2400, 0), (5300, 2400, 0)]
form(211, 'PROMENADE', 26, 1, PROMENADE, 'Six couples promenading counter-clockwise, boys inside',
     dict(HEADS_SIDES, **BEAUX), outs=('', '', '', '1'))
# After a wheel around: the same places, each couple turned about its centre (girls inside).
WRONG_WAY = [(x, y, (f + 16) % 32) for x, y, f in
             [PROMENADE[1], PROMENADE[0], PROMENADE[3], PROMENADE[2], PROMENADE[5], PROMENADE[4]]]
form(258, 'WRONG WAY PROMENADE', 26, 4, WRONG_WAY, 'Six couples promenading clockwise, girls inside',
     dict(HEADS_SIDES, **BEAUX))
# Backtrack: the outsides (girls) or the insides (boys) turned back.
form(261, 'PROMENADE, OUTSIDES BACK', 26, 5,
     [p if k % 2 == 0 else (p[0], p[1], (p[2] + 16) % 32) for k, p in enumerate(PROMENADE)],
     'A promenade whose outside dancers (the girls) turned back to walk clockwise', HEADS_SIDES)
form(262, 'PROMENADE, INSIDES BACK', 26, 6,
     [p if k % 2 == 1 else (p[0], p[1], (p[2] + 16) % 32) for k, p in enumerate(PROMENADE)],
     'A promenade whose inside dancers (the boys) turned back to walk clockwise', HEADS_SIDES)

# ------------------------------------------------------------------ boxes of six
# The slots go once round the three boxes, as the square's eight chain thru's go round its two:
# along the south row from the west box's inside dancer to the east end, up the east end's couple
# and back along the north row (each couple is a slot and the opposite of the slot after it but
# four; the pairs are the couples side by side).
form(205, 'TWELVE CHAIN THRU', 25, 1,
     [(2000, 3500, 8), (2600, 3500, 24), (3800, 3500, 8), (4400, 3500, 24), (5600, 3500, 8), (5600, 2900, 8)],
     'Three boxes of facing couples end to end, the centre box\'s couples facing each other',
     {'HD': '23', 'SD': '1456', 'INF': '2356', 'OUTF': '14', 'BX': '135', 'BL': '246'},
     pairs='011002090506', outs=('', '', '', '1'))
# The trade by's slots go round as the twelve chain thru's do after the trade by (the ends partner
# trade, the centres pass thru), so that a trade by that trades by into a twelve chain thru in
# sequence reads in sequence itself (the moves keep the positions they were written in:
# moves.RECT_AUTHORED_ORDER).
form(237, 'TRADE BY', 25, 2,
     [(2600, 3500, 8), (2000, 3500, 24), (4400, 3500, 8), (3800, 3500, 24), (5600, 2900, 24), (5600, 3500, 24)],
     'The ends facing out, the centre couples facing the couple beside them in the next box',
     {'HD': '14', 'SD': '2356', 'INF': '23', 'OUTF': '1456', 'BX': '135', 'BL': '246'},
     pairs='011002090506', outs=('', '', '', '1'))

# ------------------------------------------------------------------ lines, waves, columns of six
# The split into an outer eight and a centre four (ZCode): the outer eight's square formation,
# the gap (axis digit, width in hundreds), the centre four's square formation, the centre four's
# cells 3 and 4 and the outer cells 5..8 that close the gap towards the middle (each cell brings
# its opposite).
def split(outer, centre, gap='006', centre_cells='34', outer_cells='5678'):
    return '%03d %s %03d %s %s' % (outer, gap, centre, centre_cells, outer_cells)


LINE = [(x, 3900) for x in (1700, 2300, 2900, 3500, 4100, 4700)]
LINES = {'HD': '2345', 'SD': '16', 'CT': '34', 'END': '1256'}   # CT8, OUT4, CT4, OUT8
form(225, 'FACING LINES', 22, 1, [(x, y, 0) for x, y in LINE], 'Two lines of six facing each other',
     dict(LINES, **BEAUX), outs=('', '', '', '1'), zcode=split(25, 25))
form(230, 'LINES FACING OUT', 22, 2,
     [(2300, 3900, 16), (1700, 3900, 16), (3500, 3900, 16), (2900, 3900, 16), (4700, 3900, 16), (4100, 3900, 16)],
     'Two lines of six back to back, facing out', {'HD': '1346', 'SD': '25', 'CT': '34', 'END': '1256', 'BX': '135', 'BL': '246'},
     outs=('', '', '', '1'), zcode=split(30, 30))
# The slots of the waves and of the columns go once round the formation counter-clockwise, as the
# lines' do: along the south wave (column) from its west end, back along the north one from its east
# end; in sequence each boy has his partner in the slot after his (in the waves holding his right or
# left hand, in the columns in tandem with him), and HOME opens everybody out into the ring place of
# the slot. The right-hand columns go round the same way from the other side, from the north
# column's east end: the centre analysis of FACE IN and FACE OUT reads slots 1..6 and stands the
# south column (cell centres on 3800) in its band of dancers who do not turn, so slot 1 stands in
# the north column; HOME opens them into the ring places across from their slots
# (getouts.RECT_HOME_RING_OFFSET), and the cells that close the split's gap are the east ones (1, 2
# and the opposites of 5, 6). Their moves were written with the slots from the north column's west
# end (moves.RECT_AUTHORED_ORDER).
form(231, 'RH OCEAN WAVES', 23, 1, [(x, y, 16 * (k % 2)) for k, (x, y) in enumerate(LINE)],
     'Two right-hand ocean waves of six', dict(LINES, INF='135', OUTF='246'), pairs='', outs=('', '', '', '1'),
     zcode=split(31, 32))
form(232, 'LH OCEAN WAVES', 23, 2, [(x, y, 16 * ((k + 1) % 2)) for k, (x, y) in enumerate(LINE)],
     'Two left-hand ocean waves of six', dict(LINES, INF='246', OUTF='135'), pairs='', outs=('', '', '', '1'),
     zcode=split(32, 31))
form(235, 'RH COLUMNS', 24, 1, [(x, 2900, 24) for x, _ in reversed(LINE)],
     'Two columns of six, right shoulders to the other column', LINES, pairs='', outs=('', '', '', '1'),
     zcode=split(35, 35, outer_cells='12BC'))
form(236, 'LH COLUMNS', 24, 2, [(x, 3500, 24) for x, _ in LINE],
     'Two columns of six, left shoulders to the other column', LINES, pairs='', outs=('', '', '', '1'),
     zcode=split(36, 36))

if __name__ == '__main__':
    write()
