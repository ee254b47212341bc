"""The rectangle's Advanced moves (see hexmoves.py for the rectangle's writer): the A1 and A2 calls
whose definitions work on six couples the way they do on four, where the rectangle's formations
hold the start and the end.

The parallel waves of six hold three boxes side by side, and the box calls dance in each box as in
the square's boxes (calls_a2.py). The waves stand 1400 apart (y 3900 and 2500, x 1700 .. 4700);
the columns of six, the twelve chain thru and the trade by stand 600 apart (y 3500 and 2900). In
the twelve chain thru and the trade by the pairs facing each other or back to back within a box
stand 1200 apart across it and the boxes 600 apart (x 800, 2000 | 2600, 3800 | 4400, 5600).

Every dancer walks straight to its place (calls_a2.walk does so on the square), turning to its new
facing on the way.
"""
from adv_calls import ID

ALL = '1000'
# a wave's (line's) place along the set -> its place in a twelve chain thru or a trade by
SPREAD = {1700: 800, 2300: 2000, 2900: 2600, 3500: 3800, 4100: 4400, 4700: 5600}
# the south and north waves (lines) close in 400 each toward the middle
CLOSE = {3900: 3500, 2500: 2900}
# the rows of the rectangle's formations of the same name as the square's end formations
ROWS = {30: (2500, 3900), 31: (2500, 3900), 32: (2500, 3900), 35: (2900, 3500), 36: (2900, 3500)}
COLUMNS = (1700, 2300, 2900, 3500, 4100, 4700)


def walked(start, at, target, veer=0):
    """An ALL block: each of positions 1..6 walks straight to target(x, y, facing); with veer, through
    a point that many twips to the left of the middle of its way (dancers who cross pass right
    shoulders, as calls_a2.veer does on the square)."""
    import math
    parts = []
    for k in range(1, 7):
        here = at(start, k)
        there = target(*here)
        if there == here:
            continue
        path = [('GO',) + there]
        if veer:
            (x, y, f), (tx, ty, _) = here, there
            dx, dy = tx - x, ty - y
            n = math.hypot(dx, dy) or 1.0
            mx = int(round(((x + tx) / 2 + veer * dy / n) / 100.0)) * 100
            my = int(round(((y + ty) / 2 - veer * dx / n) / 100.0)) * 100
            path = [('GO', mx, my, f)] + path
        parts.append((str(k), path))
    return (ALL, parts)


def ranks(places):
    xs, ys = sorted({p[0] for p in places}), sorted({p[1] for p in places})
    return [(xs.index(p[0]), ys.index(p[1])) for p in places]


def box_figure(call, start):
    """What the square's move of call from start (parallel waves) does in a box of four:
    {(column in the box, row): (column in the box, row, facing) after the call}, read from the
    dancers of the square's west box, and the square's end formation."""
    from moves import SQUARE
    import calls_a1  # noqa: F401  (the square's Advanced moves)
    head, parts = SQUARE.blocks[call * 1000 + start][0][:2]
    _, end, places = SQUARE.block(start, head, parts)
    before, after = ranks(SQUARE.forms[start][1]), ranks(places)
    figure = {}
    for (c, r), (c2, r2), p in zip(before, after, places):
        if c < 2:
            assert c2 < 2, 'call %d from %d leaves its box' % (call, start)
            figure[(c, r)] = (c2, r2, p[2])
    return figure, end[0]


def turned(f, quarters):
    return (f + 8 * quarters) % 32


def add(move, at):
    """Writes the moves with the rectangle's move() and at() (hexmoves.RECT.move, hexmoves.at)."""
    for start in (231, 232):
        # the leaders face away from the other wave: facing south in the south wave, north in the north
        def leader(y, f):
            return (y == 3900) == (f == 16)

        # ZIG ZAG (leaders right, trailers left) and ZAG ZIG: the waves close in to columns of six
        # (right-hand columns from zig zag, left-hand from zag zig), every dancer on its own lane.
        for call, lead in ((ID['ZIG ZAG'], -1), (ID['ZAG ZIG'], 1)):
            move(call, start, walked(start, at, lambda x, y, f, lead=lead:
                                     (x, CLOSE[y], turned(f, lead if leader(y, f) else -lead))))
        # ZIG ZIG (everybody right) and ZAG ZAG (everybody left): the pairs of each box end facing or
        # back to back and spread along the set: a twelve chain thru or a trade by.
        for call, q in ((ID['ZIG ZIG'], -1), (ID['ZAG ZAG'], 1)):
            move(call, start, walked(start, at, lambda x, y, f, q=q: (SPREAD[x], CLOSE[y], turned(f, q))))

    # QUARTER IN and QUARTER OUT from facing lines and lines facing out: each dancer turns a quarter
    # toward (away from) the partner beside; the lines step 400 in and spread along the set: a twelve
    # chain thru (QUARTER IN) or a trade by (QUARTER OUT).
    for start in (225, 230):
        for call, inward in ((ID['QUARTER IN'], True), (ID['QUARTER OUT'], False)):
            def target(x, y, f, inward=inward):
                west_of_partner = x in (1700, 2900, 4100)
                east = west_of_partner if inward else not west_of_partner
                return (SPREAD[x], CLOSE[y], 24 if east else 8)
            move(call, start, walked(start, at, target))

    # PARTNER TAG from facing lines and lines facing out: the partners turn to face each other and
    # pass thru (right shoulders); the lines step 400 in and spread along the set: a trade by.
    from calls import pull_by
    for start in (225, 230):
        paths = []
        for k in range(1, 7):
            x, y, f = at(start, k)
            partner = x + 600 if x in (1700, 2900, 4100) else x - 600
            facing = 24 if partner > x else 8
            turn = (facing - f + 16) % 32 - 16
            paths.append((str(k), [('T', turn)] + pull_by(600) + [('GO', SPREAD[partner], CLOSE[y], facing)]))
        move(ID['PARTNER TAG'], start, (ALL, paths))

    # The box calls from parallel waves of six: each of the three boxes dances what a box of the
    # square's parallel waves does (BOX COUNTER ROTATE, BOX TRANSFER, SPLIT COUNTER ROTATE and SPLIT
    # TRANSFER, into columns of the same hand; SCOOT AND DODGE, into lines facing out: the trailers
    # scoot back in their box while the leaders dodge into the place beside in their own box).
    box_calls = ((ID['BOX COUNTER ROTATE'], (31, 32)), (ID['BOX TRANSFER'], (31, 32)),
                 (ID['SPLIT COUNTER ROTATE'], (31, 32)), (ID['SPLIT TRANSFER'], (31, 32)),
                 (ID['SCOOT AND DODGE'], (31, 32)))
    for call, squares in box_calls:
        for start, square in ((231, 31), (232, 32)):
            if square not in squares:
                continue
            figure, end = box_figure(call, square)
            rows = ROWS[end]

            def target(x, y, f, figure=figure, rows=rows):
                c, r = COLUMNS.index(x), (2500, 3900).index(y)
                c2, r2, f2 = figure[(c % 2, r)]
                return (COLUMNS[c - c % 2 + c2], rows[r2], f2)
            move(call, start, walked(start, at, target, 200 if call == ID['SCOOT AND DODGE'] else 0))
