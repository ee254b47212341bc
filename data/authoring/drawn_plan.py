"""Drawn blocks whose dancers keep apart (calls_pieces_floor.draw_unanswered).

A drawn block walks each dancer from his place to where the checker puts him by the shape of the
call seen from his own facing; where the dancers walk so at once, two of them often come closer
than the floor allows (200 twips; movecheck refuses the block). Here every dancer is offered more
ways to his end: the drawn ones, straight walks passing the others by the right or the left
shoulder, and each of those after waiting a few beats for a dancer crossing his way to pass first.
Each way is walked frame by frame as the macros walk it (between two frames a dancer walks
straight, as movecheck counts), and the ways are put together, the plainest first, so that no two
of the eight dancers (each position and its opposite) come nearer than the least approach.
movecheck still checks every block written.
"""
import itertools
import math

import moves
from calls_pieces import read_actions

PI = math.pi
SIZE = 4400
WAITS = (4, 8, 12, 16)       # beats a dancer may wait for another to pass first
ASIDES = (200, 300)         # how far a straight walker keeps aside of the straight line, half way
MAX_WAYS = 14               # ways offered to each dancer
MAX_FRAMES = 200            # no drawn block runs longer
PLANS = 3                   # blocks offered for each way of laying the ends


def track(start, acts):
    """The places (x, y) a dancer standing on start stands on frame by frame as acts run (frame 0
    the start), or None where a macro is not one of those drawn here."""
    _, text, _ = moves.dance(start, acts, moves.SQUARE.centre)
    x, y, f = start
    out = [(float(x), float(y))]

    def line(dx, dy, n):
        x0, y0 = out[-1]
        for i in range(1, n + 1):
            out.append((x0 + dx * i / n, y0 + dy * i / n))
        return x0 + dx, y0 + dy

    for a in read_actions(text):
        kind = a[0]
        if kind == 'L':
            dist, angle, steps = a[1:]
            wx, wy = moves.walk_dir(f, angle)
            if steps > 0:
                x, y = line(dist * wx, dist * wy, steps)
            x, y = moves.snap(x), moves.snap(y)
            out[-1] = (float(x), float(y))
        elif kind == 'T':
            q = a[1]
            out.extend([out[-1]] * (4 if abs(q) == 8 else abs(q)))
            f = moves.wrap(f + q)
        elif kind == 'P':
            out.extend([out[-1]] * a[1])
        elif kind == 'R':
            tt, ra, leg, flags = a[1:]
            after, back, fixed = flags & 1, flags & 2, flags & 4
            leg_angle = PI if back else 0.0
            if not after and leg > 0 and leg // 100:
                wx, wy = moves.walk_dir(f, leg_angle)
                x, y = line(leg * wx, leg * wy, leg // 100)
            c = round(abs(tt) * 1.5) if fixed else round(abs(math.floor(ra * 2 * PI / 100 * tt / 32)))
            fp = moves.wrap(f + 16) if back else f
            phi = (16 - fp) * PI / 16 if tt > 0 else (-fp * PI / 16 if tt < 0 else 0)
            cx, cy = x + 300 + math.cos(phi) * ra, y + 300 + math.sin(phi) * ra
            if c:
                end = phi - abs(tt) / 16 * PI * (1 if tt > 0 else -1)
                for i in range(1, c + 1):
                    t = phi + (end - phi) * i / c
                    out.append((cx - ra * math.cos(t) - 300, cy - ra * math.sin(t) - 300))
                x, y = out[-1]
            f = moves.wrap(f + tt)
            if after and leg > 0 and int(round(leg / 100)):
                wx, wy = moves.walk_dir(f, leg_angle)
                x, y = line(leg * wx, leg * wy, int(round(leg / 100)))
            x, y = moves.snap(x), moves.snap(y)
            out[-1] = (float(x), float(y))
        else:
            return None
    return out


def opposite_track(tr):
    return [(SIZE - x, SIZE - y) for x, y in tr]


def closest(a, b):
    """The least distance between two dancers walking tracks a and b (each straight between two
    frames; the shorter track stands on its last place)."""
    n = max(len(a), len(b))
    a = a + [a[-1]] * (n - len(a))
    b = b + [b[-1]] * (n - len(b))
    best = math.hypot(a[0][0] - b[0][0], a[0][1] - b[0][1])
    for i in range(n - 1):
        rx, ry = a[i][0] - b[i][0], a[i][1] - b[i][1]
        vx = (a[i + 1][0] - a[i][0]) - (b[i + 1][0] - b[i][0])
        vy = (a[i + 1][1] - a[i][1]) - (b[i + 1][1] - b[i][1])
        vv = vx * vx + vy * vy
        t = 1.0 if vv == 0 else max(0.0, min(1.0, -(rx * vx + ry * vy) / vv))
        d = math.hypot(rx + t * vx, ry + t * vy)
        if d < best:
            best = d
    return best


def aside(start, end, by):
    """A straight walk from start to end (the facing kept) bowing by twips to the walker's left
    (negative: right) half way, or None."""
    dx, dy = end[0] - start[0], end[1] - start[1]
    dist = math.hypot(dx, dy)
    if end[2] != start[2] or dist < 400:
        return None
    lx, ly = dy / dist, -dx / dist
    mid = (moves.snap(start[0] + dx / 2 + by * lx), moves.snap(start[1] + dy / 2 + by * ly), start[2])
    return [('GO',) + mid, ('GO',) + tuple(end)]


def ways(start, end, drawn, only=False):
    """The ways offered to a dancer from start to end, plainest first: the drawn ways (drawn: the
    list calls_pieces_floor.drawn_paths gives), the walks aside, then each after a wait; with only,
    the drawn ways alone (a figure the dancer dances with another, who must not wait or walk aside)."""
    if tuple(start) == tuple(end):
        return [[]]
    if only:
        return list(drawn)[:MAX_WAYS]
    base = list(drawn)
    for by in ASIDES:
        for sign in (1, -1):
            w = aside(start, end, sign * by)
            if w:
                base.append(w)
    out = list(base)
    for n in WAITS:
        out.extend([('P', n)] + w for w in base[:3])
    return out[:MAX_WAYS]


def plans(recs, ends, drawn_paths, least, seen=None, only=None):
    """Parts lists (authoring positions 1..4) taking every dancer from recs to ends with no two
    of the eight nearer than least, the plainest first; seen, where given, counts why none is found.
    only, where given, names the dancers (start, end) -> True offered drawn_paths' ways alone."""
    seen = {} if seen is None else seen
    options = []
    for k in range(4):
        opts = []
        for acts in ways(recs[k], ends[k], drawn_paths(recs[k], ends[k]), bool(only and only(recs[k], ends[k]))):
            try:
                tr = track(recs[k], acts)
            except (ValueError, AssertionError):
                continue
            if tr is None or len(tr) > MAX_FRAMES:
                continue
            if any(not (0 <= x <= SIZE and 0 <= y <= SIZE) for x, y in tr):
                continue     # off the floor
            if closest(tr, opposite_track(tr)) < least:
                continue
            opts.append((acts, tr, opposite_track(tr)))
        if not opts:
            seen['no way alone'] = seen.get('no way alone', 0) + 1
            return
        options.append(opts)
    memo = {}

    def fits(j, i, k, m):
        key = (j, i, k, m)
        if key not in memo:
            a, b = options[j][i], options[k][m]
            memo[key] = closest(a[1], b[1]) >= least and closest(a[1], b[2]) >= least
        return memo[key]

    combos = sorted(itertools.product(*[range(len(o)) for o in options]), key=lambda c: (sum(c), max(c)))
    found = 0
    for combo in combos:
        if all(fits(j, combo[j], k, combo[k]) for j in range(4) for k in range(j + 1, 4)):
            yield [(str(k + 1), options[k][combo[k]][0]) for k in range(4) if options[k][combo[k]][0]]
            found += 1
            if found >= PLANS:
                return
    if not found:
        seen['every way meets'] = seen.get('every way meets', 0) + 1


def on_floor(recs, parts):
    """False where a dancer of the parts (authoring positions 1..4 from recs; their opposites walk
    the opposite tracks) would leave the floor on a way drawn here."""
    for pos, acts in parts:
        for k in pos:
            tr = track(recs[int(k) - 1], acts)
            if tr is not None and any(not (0 <= x <= SIZE and 0 <= y <= SIZE) for x, y in tr):
                return False
    return True
