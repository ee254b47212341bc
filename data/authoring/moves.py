#!/usr/bin/env python3
"""Authoring source of the shipped moves (data/rows/Moves.tsv).

Each move is described here by what its dancers do, as movement macros relative to each dancer's
own facing (the way the call editor records them). The script follows the dancers with the same
geometry the engine uses, finds the formation and the flip the move ends in, and writes the move
codes. Run it from the worktree root:

    python3 data/authoring/moves.py            # writes data/rows/Moves.tsv
    build/tools/mkbase data /tmp/check.dat && build/tools/movecheck /tmp/check.dat MVID

Positions 1..4 are described; their opposites 5..8 do the same macros (on the rectangle, written
by hexmoves.py with the same code, positions 1..6 and their opposites 7..12). A move is a list of act
blocks; a block has a head (arrangement, role, qualifier, couple flag) and parts; a part is a set
of positions and the actions they dance.

Actions (turn amounts in 32nds of a turn, positive = counter-clockwise = to the left):
  ('L', dist, angle, steps)      walk a straight line; angle in radians, positive to the right
  ('T', amount)                  turn in place, in quarter steps of 4 frames
  ('R', tt, radius, leg, flags)  arc (flags: 1 leg after, 2 backward, 4 fixed speed)
  ('H', quarters, radius, angle, steps)  hand turn about a pivot (angle 0 left, pi right)
  ('C', d, steps)                circle the floor centre (positive = clockwise)
  ('P', steps)                   pause
  ('GO', x, y, f)                walk straight to a place, turning before or after the walk
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROWS = os.path.join(HERE, '..', 'rows')
PI = math.pi


def snap(v):
    return int(round(v / 100.0)) * 100  # Python rounds halves to even, as the engine does


def wrap(f):
    return f % 32


def read_formations(table='Formations.tsv', dancers=8):
    forms = {}
    with open(os.path.join(ROWS, table)) as fh:
        head = fh.readline()
        while head.startswith('#'):
            head = fh.readline()
        head = head.rstrip('\n').split('\t')
        for line in fh:
            if not line.strip() or line.startswith('#'):
                continue
            f = line.rstrip('\n').split('\t')
            row = dict(zip(head, f))
            places = []
            for k in range(1, dancers + 1):
                d = row['Dancer%d' % k]
                places.append((int(d[0:4]), int(d[4:8]), int(d[8:10])))
            forms[int(row['FormID'])] = (row['Name'], places)
    return forms


def turn_place(p, flip, size=4400):
    x, y, f = p
    for _ in range(flip % 4):
        x, y, f = y, size - x, wrap(f + 8)
    return (x, y, f)


def opposite(p, size=4400):
    return (size - p[0], size - p[1], wrap(p[2] + 16))


# ---------------------------------------------------------------- macro text and geometry

def fmt_angle(a):
    if abs(a) < 1e-9:
        return '0.0000'
    s = '%.4f' % a if a >= 0 else '%.3f' % a
    assert len(s) == 6, s
    return s


def norm_angle(a):
    while a > PI + 1e-9:
        a -= 2 * PI
    while a <= -PI + 1e-9:
        a += 2 * PI
    return a


def walk_dir(f, angle):
    t = f * PI / 16 - angle
    return (-math.sin(t), -math.cos(t))


class Dancer:
    def __init__(self, x, y, f, centre=2500):
        self.x, self.y, self.f = x, y, f
        self.centre = centre      # the floor centre in cell-centre terms (short circle form)

    def place(self):
        return (self.x, self.y, self.f)


def act_L(d, dist, angle, steps):
    dx, dy = walk_dir(d.f, angle)
    d.x, d.y = snap(d.x + dist * dx), snap(d.y + dist * dy)
    return 'L%04d%s%03d' % (dist, fmt_angle(angle), steps), steps


def act_T(d, amount):
    out, frames = '', 0
    while amount != 0:
        q = max(-8, min(8, amount))
        out += 'T%+d%03d' % (q, 4) if abs(q) == 8 else 'T%+d%03d' % (q, abs(q))
        frames += 4 if abs(q) == 8 else abs(q)
        d.f = wrap(d.f + q)
        amount -= q
    return out, frames


def act_R(d, tt, ra, leg=0, flags=0):
    after, back, fixed = flags & 1, flags & 2, flags & 4
    frames = 0
    leg_angle = PI if back else 0.0
    if not after and leg > 0:
        s = leg // 100
        if s:
            dx, dy = walk_dir(d.f, leg_angle)
            d.x, d.y = d.x + leg * dx, d.y + leg * dy
            frames += s
    c = round(abs(tt) * 1.5) if fixed else round(abs(math.floor(ra * 2 * PI / 100 * tt / 32)))
    fp = wrap(d.f + 16) if back else d.f
    phi = (16 - fp) * PI / 16 if tt > 0 else (-fp * PI / 16 if tt < 0 else 0)
    cx, cy = d.x + 300 + math.cos(phi) * ra, d.y + 300 + math.sin(phi) * ra
    if c:
        end = phi - abs(tt) / 16 * PI * (1 if tt > 0 else -1)
        d.x, d.y = cx - ra * math.cos(end) - 300, cy - ra * math.sin(end) - 300
    frames += c
    d.f = wrap(d.f + tt)
    if after and leg > 0:
        s = int(round(leg / 100))
        if s:
            dx, dy = walk_dir(d.f, leg_angle)
            d.x, d.y = d.x + leg * dx, d.y + leg * dy
            frames += s
    d.x, d.y = snap(d.x), snap(d.y)
    return 'R%d%+03d%04d%04d000' % (flags, tt, leg, ra), frames


def act_H(d, q, rh, angle, steps):
    s = PI * (2 - d.f / 16)
    if s >= 2 * PI:
        s -= 2 * PI
    b = s + angle
    if b >= 2 * PI:
        b -= 2 * PI
    l = -1 if angle < PI / 2 else (1 if angle > PI / 2 else 0)
    px, py = d.x + 300 - rh * math.cos(b), d.y + 300 - rh * math.sin(b)
    m = b + PI / 16 * (8 * q) * l
    d.x, d.y = snap(px + rh * math.cos(m) - 300), snap(py + rh * math.sin(m) - 300)
    d.f = wrap(d.f - 8 * q * l)
    return 'H%d%04d%s%03d' % (q, rh, fmt_angle(angle), steps), steps


def act_C(d, amount, steps):
    cx, cy = float(d.centre), float(d.centre)
    hx, hy = cx - d.x - 300, cy - d.y - 300
    r = math.hypot(hx, hy)
    a = math.atan2(hy, hx)
    o = a + PI / 16 * amount
    d.x, d.y = snap(cx - math.cos(o) * r - 300), snap(cy - math.sin(o) * r - 300)
    d.f = wrap(d.f - amount)
    out, frames = '', 0
    rest, left = amount, steps
    # the short form holds a one-digit negative amount: split larger turns into pieces
    pieces = []
    while rest != 0:
        q = max(-8, min(8, rest)) if rest < 0 else min(32, rest)
        pieces.append(q)
        rest -= q
    for i, q in enumerate(pieces):
        n = left if i == len(pieces) - 1 else max(1, round(steps * abs(q) / abs(amount)))
        left -= n
        out += 'C%s%03d' % (('%+d' % q) if q < 0 or q < 10 else '%d' % q, n)
        frames += n
    return out, frames


def act_CL(d, amount, rc, angle, steps):
    """Circle about the point a line of rc at angle would reach (clockwise for amount > 0)."""
    dx, dy = walk_dir(d.f, angle)
    cx, cy = math.floor(d.x + rc * dx) + 300, math.floor(d.y + rc * dy) + 300
    if abs(cx - round(cx)) < 1e-6:
        cx = round(cx)
    hx, hy = cx - d.x - 300, cy - d.y - 300
    r = math.hypot(hx, hy)
    a = math.atan2(hy, hx)
    o = a + PI / 16 * amount
    d.x, d.y = snap(cx - math.cos(o) * r - 300), snap(cy - math.sin(o) * r - 300)
    d.f = wrap(d.f - amount)
    return 'C%s*%04d%s%03d' % ('%+d' % amount if amount < 0 else '%02d' % amount, rc, fmt_angle(angle), steps), steps


def arc_solution(d, x, y, f, turn):
    """(radius, leg, flags) of an arc turning `turn` with a straight leg before or after it (the
    'R' macro) that takes the dancer from where he stands onto (x, y) facing f, or None. The arc is
    walked forward, tangent to the dancer's facing, as a runner or a folder walks."""
    def unit_arc(tt):
        probe = Dancer(0, 0, d.f)
        ra = 1000.0
        fp = probe.f
        phi = (16 - fp) * PI / 16 if tt > 0 else -fp * PI / 16
        cx, cy = 300 + math.cos(phi) * ra, 300 + math.sin(phi) * ra
        end = phi - abs(tt) / 16 * PI * (1 if tt > 0 else -1)
        return ((cx - ra * math.cos(end) - 300) / ra, (cy - ra * math.sin(end) - 300) / ra)
    want = (x - d.x, y - d.y)
    ux, uy = unit_arc(turn)
    found = []
    for after, leg_dir in ((1, walk_dir(wrap(d.f + turn), 0)), (0, walk_dir(d.f, 0))):
        lx, ly = leg_dir
        det = ux * ly - uy * lx
        if abs(det) < 1e-6:
            continue
        r = (want[0] * ly - want[1] * lx) / det
        leg = (ux * want[1] - uy * want[0]) / det
        if leg < -1 or not 150 <= r <= 1500:
            continue
        leg = max(0, int(round(leg / 100.0)) * 100)
        r = int(round(r))
        probe = Dancer(d.x, d.y, d.f, d.centre)
        act_R(probe, turn, r, leg, after)
        if (probe.x, probe.y, probe.f) == (x, y, f):
            found.append((leg, r, after))
    return min(found) if found else None


def act_ARC(d, x, y, f):
    """Walk to (x, y) facing f along an arc as a runner or folder walks (with a straight leg
    before or after where the places ask for one), the way turning as little as it can; straight
    (act_GO) where no such arc fits."""
    turn = ((f - d.f + 16) % 32) - 16
    ways = [turn] if turn not in (-16, 16) else [16, -16]
    best = None
    for tt in ways:
        if tt == 0:
            continue
        sol = arc_solution(d, x, y, f, tt)
        if sol and (best is None or sol < best[0]):
            best = (sol, tt)
    if best is None:
        return act_GO(d, x, y, f)
    (leg, r, after), tt = best
    return act_R(d, tt, r, leg, after)


# A walk to a place that turns the dancer about half round or more goes along an arc (act_ARC):
# the dancer runs, folds or trades round, he does not walk straight and turn on the spot.
ARC_TURN = 12
# The moves whose walks stay straight: an arc there would bring two dancers closer than the floor
# allows or carry one off the floor (checked by tests/data/shipped_moves_test.cpp); their paths
# are listed in tests/data/paths_walked.tsv.
ARC_OFF = {728232, 148032, 148033, 148035, 148040, 148041, 149034, 149036, 164034, 166025, 174035, 174036, 702042, 702086, 703031, 705040, 705087, 719034, 728032, 729002, 737025, 737030, 737031, 737032, 737033, 737034, 737070, 737071, 807038, 811031, 811032, 811033, 812002, 812031, 812032, 812070, 812071, 813032, 813033, 815031, 815032, 815040, 815087, 816036, 818070, 823071, 834042, 834043, 835033, 835034, 837033, 837034, 837038}
CURRENT = [0]    # the MvID whose blocks are being written (Floor.move, calls_ms.extend_move)
# The moves whose turning walks, where no single arc takes the dancer to his place (he also steps
# sideways or back), go along the arc of his turn from where he stands and then step onto the place
# (arc_then_step): the run, fold, roll or hand turn as the call dances it, and the closing up onto
# the places the call ends on. Checked move by move (least approach, paths) before it is named here.
# A move named in ARC_OFF too keeps off the single arc to the place (too close there) but walks so.
ARC_STEP = {41005, 41025, 164031, 164071, 166070, 166071, 184047, 703070, 716030, 716031, 716034, 716036, 716037, 716038, 716039, 727030, 727032, 727033, 727035, 727037, 727038, 727039, 727042, 809005, 809031, 816005, 816071, 837031, 837032,
            703031, 729002, 737031, 737032, 737033, 737034, 811031, 812031, 812032, 813032, 813033, 837033,
            837034, 213031, 737025, 737030, 811032, 811033, 705040, 705087, 837038}
# In some of them one dancer waits a few frames before he sets out, so that the arcs of two dancers
# whose ways cross pass 200 apart: {MvID: {position: frames}} of the everybody block (head 1000).
ARC_WAIT = {737025: {'1': 12}, 737030: {'3': 12}, 811032: {'3': 8}, 811033: {'1': 4}, 705040: {'1': 4},
            705087: {'1': 4}, 837038: {'3': 4}}


def arc_then_step(d, x, y, f, turn):
    """(radius, turn) of the arc turning `turn` from where the dancer stands, tangent to his facing,
    that ends nearest (x, y) (radius 150 to 1500), or None; the dancer steps the rest straight."""
    best = None
    for tt in ([turn] if abs(turn) != 16 else [16, -16]):
        probe = Dancer(0, 0, d.f)
        act_R(probe, tt, 1000, 0, 0)
        ux, uy = probe.x / 1000.0, probe.y / 1000.0
        wx, wy = x - d.x, y - d.y
        r = max(150, min(1500, int(round((wx * ux + wy * uy) / (ux * ux + uy * uy) / 50.0)) * 50))
        probe = Dancer(d.x, d.y, d.f, d.centre)
        act_R(probe, tt, r, 0, 0)
        rest = math.hypot(x - probe.x, y - probe.y)
        if best is None or rest < best[0]:
            best = (rest, r, tt)
    return best[1:] if best else None


def act_GO(d, x, y, f):
    """Walk straight to (x, y) and face f: turn first when that makes the walk go forward; a walk
    that turns the dancer ARC_TURN or more goes along an arc where one fits."""
    out, frames = '', 0
    dx, dy = x - d.x, y - d.y
    dist = math.hypot(dx, dy)
    turn = ((f - d.f + 16) % 32) - 16
    if turn == -16 and f != d.f:
        turn = 16 if (f - d.f) % 32 == 16 else turn
    if dist < 1:
        return act_T(d, turn)
    if abs(turn) >= ARC_TURN and dist >= 300 and (CURRENT[0] not in ARC_OFF or CURRENT[0] in ARC_STEP):
        ways = [turn] if abs(turn) != 16 else [16, -16]
        sols = [(s, tt) for tt in ways for s in [arc_solution(d, x, y, f, tt)] if s]
        if sols and CURRENT[0] not in ARC_OFF:
            (leg, r, after), tt = min(sols)
            return act_R(d, tt, r, leg, after)
        if CURRENT[0] in ARC_STEP:
            r, tt = arc_then_step(d, x, y, f, turn)
            o, n = act_R(d, tt, r, 0, 0)
            if (d.x, d.y) == (x, y):
                return o, n
            o2, n2 = act_GO(d, x, y, f)
            return o + o2, n + n2
    tw = math.atan2(-dx, -dy)  # walk direction as a facing angle
    rel_start = abs(norm_angle(d.f * PI / 16 - tw))
    rel_end = abs(norm_angle(f * PI / 16 - tw))
    steps = max(4, int(round(dist / 75)))
    if rel_end + 1e-6 < rel_start and turn != 0:
        o, n = act_T(d, turn)
        out += o
        frames += n
        turn = 0
    angle = norm_angle(d.f * PI / 16 - tw)
    o, n = act_L(d, int(round(dist)), angle, steps)
    out += o
    frames += n
    if turn:
        o, n = act_T(d, turn)
        out += o
        frames += n
    assert (d.x, d.y) == (x, y), ((d.x, d.y), (x, y))
    return out, frames


ACTS = {'CL': act_CL, 'L': act_L, 'T': act_T, 'R': act_R, 'H': act_H, 'C': act_C, 'GO': act_GO, 'ARC': act_ARC}


def dance(place, actions, centre=2500):
    d = Dancer(*place, centre=centre)
    text, frames = '', 0
    for a in actions:
        if a[0] == 'P':
            text += 'P%03d' % a[1]
            frames += a[1]
            continue
        o, n = ACTS[a[0]](d, *a[1:])
        text += o
        frames += n
    return d.place(), text, frames


# ---------------------------------------------------------------- blocks and moves

# The slot order the authoring files write some formations in, where the shipped rows go round
# the formation another way: {FormID: the authoring position of each shipped slot 1..8 (1..12)}.
# The shipped slots of these formations were laid round the boxes after their moves were written
# (so that a resolved square reads in sequence there); the moves stay written as they were, at()
# and go() name the authoring positions, and block() writes each part for the shipped slots. An
# authoring position k and its opposite dance the same macros, so the part of k is the part of
# the shipped slot it stands on, whichever of the pair that is.
AUTHORED_ORDER = {
    35: (5, 6, 3, 4, 1, 2, 7, 8),      # RH COLUMNS: zero lines touched a quarter read in sequence
    36: (5, 8, 7, 2, 1, 4, 3, 6),      # LH COLUMNS: zero lines left-touched a quarter (1/2 SASH)
    37: (1, 2, 7, 4, 5, 6, 3, 8),      # TRADE BY: the one a trade by turns into the zero box
    39: (3, 4, 1, 2, 7, 8, 5, 6),      # COMPLETED DOUBLE PASS THRU: zero lines wheeled and dealt
}

# The rectangle's: TRADE BY (237) read in sequence where it trades by into a twelve chain thru in
# sequence; RH COLUMNS (235) go round counter-clockwise from the north column's east end, their moves
# were written from its west end.
RECT_AUTHORED_ORDER = {237: (1, 6, 11, 8, 9, 10, 7, 12, 5, 2, 3, 4),
                       235: (6, 5, 4, 3, 2, 1, 12, 11, 10, 9, 8, 7)}


class Floor:
    """One floor's formations and moves: the square (positions 1..4 of 8 dancers on 0..4400) or the
    rectangle (positions 1..6 of 12 dancers on 0..6400). Everything else is shared."""

    def __init__(self, forms_table, moves_table, half, size, centre, move_columns, authored_order=None):
        self.half, self.size, self.centre = half, size, centre
        self.forms = read_formations(forms_table, 2 * half)
        # {FormID: {authoring position 1..half: the shipped slot 1..half whose part it dances}}
        self.shipped_slot = {}
        for fid, order in (authored_order or {}).items():
            name, shipped = self.forms[fid]
            authored = [None] * (2 * half)
            for slot, k in enumerate(order, 1):
                authored[k - 1] = shipped[slot - 1]
            self.forms[fid] = (name, authored)
            self.shipped_slot[fid] = {k: (slot - 1) % half + 1 for slot, k in enumerate(order, 1) if k <= half}
        self.moves = {}   # MvID -> (call, form, code)
        self.blocks = {}  # MvID -> the blocks as written (head, parts[, prefer])
        self.rolls = {}   # MvID -> Roll (rolls.py)
        self.moves_table, self.move_columns = moves_table, move_columns

    def find_end(self, places, prefer=None):
        want = sorted(places)
        order = ([prefer] if prefer else []) + sorted(self.forms)
        for fid in order:
            name, recs = self.forms[fid]
            for flip in range(4):
                if sorted(turn_place(p, flip, self.size) for p in recs) == want:
                    return fid, flip
        return None

    def block(self, start, head, parts, prefer=None, targets=None):
        """parts: list of (positions text such as '13', actions). Returns the block text."""
        half = self.half
        wait = ARC_WAIT.get(CURRENT[0], {}) if head == '1000' and CURRENT[0] % 1000 == start and half == 4 else {}
        if wait:
            parts = [(pos, ([('P', wait[pos])] if pos in wait else []) + list(actions)) for pos, actions in parts]
        recs = self.forms[start][1]
        places = list(recs)
        texts = []
        moved = set()
        for pos, actions in parts:
            ks = [int(c, 16) for c in pos]
            results = []
            for k in ks:
                if k in moved:
                    raise ValueError('position %d moves in two parts' % k)
                moved.add(k)
                results.append(dance(recs[k - 1], actions, self.centre))
            texts_k = {r[1] for r in results}
            assert len(texts_k) == 1
            for k, r in zip(ks, results):
                places[k - 1] = r[0]
                places[k + half - 1] = opposite(r[0], self.size)
            slots = [self.shipped_slot[start][k] for k in ks] if start in self.shipped_slot else ks
            mask = ''.join('1' if i in slots else '0' for i in range(1, half + 1))
            texts.append('Y%s%03d%sZ' % (mask, results[0][2], results[0][1]))
        if targets:
            for k, t in targets.items():
                if places[k - 1] != t:
                    raise ValueError('position %d ends on %s, not %s' % (k, places[k - 1], t))
        end = self.find_end(places, prefer)
        if half == 4:
            # a block ending in a cross of mini waves ends in the kind the checker stands in there
            import cross_kinds
            again = cross_kinds.retarget(start, head, parts, places, end)
            if again is not None:
                return self.block(start, head, again, prefer, targets)
        if end is None:
            raise ValueError('head %s from %d ends nowhere known: %s' % (head, start, places))
        # the square writes the end arrangement digit after the flip, the rectangle nothing
        tail = '0' if half == 4 else ''
        return 'X%s%03d%d%s' % (head, end[0], end[1], tail) + ''.join(texts), end, places

    def move(self, call, start, *blocks):
        """blocks: (head, parts) or (head, parts, prefer)."""
        built = []
        CURRENT[0] = call * 1000 + start
        for b in blocks:
            head, parts = b[0], b[1]
            prefer = b[2] if len(b) > 2 else None
            text, end, _ = self.block(start, head, parts, prefer)
            built.append((head, text))
        built.sort(key=lambda hb: -int(hb[0]))
        code = '%03d' % start + ''.join(t for _, t in built)
        mvid = call * 1000 + start
        assert mvid not in self.moves, mvid
        self.moves[mvid] = (call, start, code)
        self.blocks[mvid] = blocks
        return code

    def write(self, header=''):
        path = os.path.join(ROWS, self.moves_table)
        with open(path, 'w') as fh:
            fh.write(header)
            fh.write('\t'.join(self.move_columns) + '\n')
            for mvid in sorted(self.moves):
                call, form, code = self.moves[mvid]
                row = [str(mvid), str(call), str(form), code] + [''] * (len(self.move_columns) - 4)
                if 'Roll' in self.move_columns:
                    row[self.move_columns.index('Roll')] = self.rolls.get(mvid, '')
                if self.move_columns[-1] == 'Customized':
                    row[-1] = '0'
                fh.write('\t'.join(row) + '\n')
        print('%d moves written to %s' % (len(self.moves), os.path.relpath(path)))


SQUARE = Floor('Formations.tsv', 'Moves.tsv', 4, 4400, 2500,
               ('MvID', 'CallID', 'FormID', 'Move', 'Roll', 'Customized'), AUTHORED_ORDER)
FORMS, MOVES = SQUARE.forms, SQUARE.moves
find_end, block, move, write = SQUARE.find_end, SQUARE.block, SQUARE.move, SQUARE.write


if __name__ == '__main__':
    sys.path.insert(0, HERE)
    import moves as authoring
    import calls  # noqa: F401  (the move definitions register themselves)
    import calls_ms  # noqa: F401
    import calls_plus  # noqa: F401
    import calls_plus1  # noqa: F401
    import calls_plus2  # noqa: F401
    import calls_tidal  # noqa: F401
    import calls_asym  # noqa: F401
    import calls_gears  # noqa: F401
    import calls_plus3  # noqa: F401
    import calls_last  # noqa: F401
    import calls_facing  # noqa: F401
    import calls_roll  # noqa: F401
    import calls_second  # noqa: F401
    import getouts  # noqa: F401
    import getouts2  # noqa: F401
    import calls_a1  # noqa: F401  (the Advanced moves)
    import calls_a2  # noqa: F401
    import calls_cover_a1  # noqa: F401  (the A1 and A2 calls and starts added for the coverage)
    import calls_cover_a2  # noqa: F401
    import calls_designators  # noqa: F401  (blocks for designated groups, added to the moves above)
    import calls_cover_ms  # noqa: F401  (further starts the coverage matrix found)
    import calls_cover_ms2  # noqa: F401  (more starts the coverage matrix found)
    import calls_cover_basic  # noqa: F401  (Basic calls by everybody from further starts)
    import calls_cover_plus  # noqa: F401  (Mainstream and PLUS calls by everybody from further starts)
    import calls_cover_heads  # noqa: F401  (heads / sides from the squared set)
    import calls_cover_adv  # noqa: F401  (A1 and A2 calls from further starts)
    import calls_cover_designated  # noqa: F401  (designated dancers written from where they end)
    import calls_cover_hand_basic  # noqa: F401  (designated Basic cells written by hand)
    import calls_cover_hand_ms  # noqa: F401  (designated dancers at MS, PLUS and A1 on paths of their own)
    import calls_cover_hand_more  # noqa: F401  (more designated cells on paths of their own)
    import calls_cover_drawn_4  # noqa: F401  (designated cells ending in shapes laid out as drawn, 4)
    import calls_cover_drawn_1  # noqa: F401  (designated cells ending in shapes laid out as drawn, first set)
    import calls_cover_drawn_3  # noqa: F401  (designated cells ending in shapes laid out as drawn)
    import calls_cover_drawn_5  # noqa: F401  (designated cells ending in shapes laid out as drawn, fifth set)
    import calls_cover_drawn_6  # noqa: F401  (designated cells on paths written out, calls by everybody into T-bones and diamonds along)
    import calls_cover_drawn_2  # noqa: F401  (designated cells ending in shapes laid out as drawn, 280..296)
    import calls_cover_classes  # noqa: F401  (the issue's classes: calls from the centre formations, ...)
    import calls_cover_seq  # noqa: F401  (moves the sequences from the less usual starts stopped at)
    import calls_cover_columns  # noqa: F401  (the leaders and the trailers of columns)
    import calls_anything  # noqa: F401  (the (anything) calls with their second calls)
    import calls_dead_ends  # noqa: F401  (calls from the formations moves ended in with none of their own)
    import calls_cover_rings  # noqa: F401  (trades and swing thrus from the thars and the promenades)
    import calls_pieces  # noqa: F401  (designated dancers from the pieces written above; keep last)
    import calls_pieces_floor  # noqa: F401  (the further formations' cells from the same pieces)
    import calls_kept  # noqa: F401  (the further formations' blocks of an earlier edition the matrix no longer asks for)
    import rolls
    rolls.add()
    authoring.write()
