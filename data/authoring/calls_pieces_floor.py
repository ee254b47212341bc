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

Where no piece answers a cell, the block is drawn from where the checker puts every dancer (as
calls_cover_designated.py draws the designated cells of the usual starts): each dancer walks from
his place to his end by the shape of the call seen from his own facing (drawn_path): a slide where
his facing stays, an arc tangent to his facing where he turns (a run, a fold, a trade, a hinge,
a wheel), a half turn round the dancer beside followed by a walk where no single arc reaches his
end, a turn on the spot where he stays. A path that would walk a shortcut (the path check of
tests/data/shipped_moves_test.cpp, which movecheck prints as a path fault) is not drawn. Where
those paths bring two dancers too close, drawn_plan.py lays the block out as a whole: more ways for
each dancer (walks aside, waits for another to pass first) put together so that the eight keep
apart. Where even those meet, a few calls are laid out as they are danced (AS_DANCED: the touch
steps to a mini wave and hinges, the slide thru and the star thru pass right shoulders and turn, the
tags face and pass, the trades wheel round the outside and turn under), offered in rounds after
every cell has had the other ways, so that no block written before changes.

VQ_FLOOR_PIECES_CANDIDATES=FILE lists every block it writes (CallID, start, designator, MvID, the
block's code) for floor_pieces_check.py; VQ_FLOOR_DRAWN_OTHERS=FILE the drawn blocks it did not
write because an earlier one of the same cell went first, so that the check refuses all that fail
in one round; VQ_FLOOR_DRAWN_TRIED=FILE every drawn block of every cell in the order tried;
VQ_FLOOR_DRAWN_WHY=FILE what became of every cell the checker dances (drawn, no formation of ours,
a block of its head written already, no way drawn and why, ...).
"""
import itertools
import math
import os

import cross_kinds
import drawn_plan
import moves
from calls_cover_designated import end_places
from calls_designators import BOYS_SLOTS, head_fits
from calls_ms import extend_move
from calls_pieces import COVERAGE, candidates, known_pictures, read_blocks, tries
from matrix_pictures import BY_SEX, DESIGNATORS, formation_rows, named_positions, picture, read_tsv, seat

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


# Calls everybody dances by who is a boy and who a girl (BY_SEX, matrix_pictures.py): their drawn
# blocks are written for the arrangement the checker danced (head arrangement, 000).


# HINGE is danced from mini-waves: each active dancer turns a quarter about the hand he holds with
# the active dancer beside him, who faces the other way. A road to a further start that needs A1 or
# A2 has the checker asked at that level, and there it also hinges two dancers side by side facing
# the same way (its partner hinge, an A1 call of its own); at the call's own level it refuses such a
# cell, so no block is written for it (ALL HINGE from the ends facing out of 218 danced into a thar).
MINI_WAVE_CALLS = {177}


def in_mini_waves(form, positions):
    """True where each of the authoring positions (1..4, with their opposites) stands beside another
    of them facing the other way, a hand's width across (400..800 apart)."""
    recs = moves.FORMS[form][1]
    active = set(positions) | {k + 4 for k in positions}
    for k in active:
        x, y, f = recs[k - 1]
        rx, ry = moves.walk_dir(f, math.pi / 2)
        fx, fy = moves.walk_dir(f, 0.0)
        beside = False
        for j in active - {k}:
            ox, oy, of = recs[j - 1]
            aside, ahead = (ox - x) * rx + (oy - y) * ry, (ox - x) * fx + (oy - y) * fy
            if abs(ahead) < 50 and 400 <= abs(aside) <= 800 and (of - f) % 32 == 16:
                beside = True
                break
        if not beside:
            return False
    return True


ABOVE_THE_CALLS = {'a1', 'a2'}     # the road levels above every call of MINI_WAVE_CALLS


def refused_at_its_level(call, start, form, positions):
    """True for a cell the checker danced only above the call's own level (see MINI_WAVE_CALLS)."""
    return (call in MINI_WAVE_CALLS and start['Level'] in ABOVE_THE_CALLS
            and not in_mini_waves(form, positions))


def path_faults(acts, start, rolls=False):
    """What the path check would find in a dancer's path (None: nothing): a half turn or so while
    leaving his place, on a path shorter than 0.7 of the arc from start to end. With rolls (a call
    that ends in a roll, ROLLING_CALLS) a last turn on the spot of at most a quarter, the way the
    dancer was turning, is the roll and no part of the arc (engine::PathFaultsOf)."""
    d = moves.Dancer(*start, centre=moves.SQUARE.centre)
    length, turn = 0.0, 0
    for a in acts:
        x, y, f = d.x, d.y, d.f
        moves.ACTS[a[0]](d, *a[1:])
        step = ((d.f - f + 16) % 32) - 16
        if a[0] == 'R':
            step = a[1]
            length += abs(a[1]) * math.pi / 16 * a[2] + a[3]
        elif a[0] == 'T':
            step = a[1]
        else:
            length += math.hypot(d.x - x, d.y - y)
        turn += step
    if rolls and acts and acts[-1][0] == 'T' and abs(acts[-1][1]) <= 8 and acts[-1][1] * turn > 0:
        turn -= acts[-1][1]
    chord = math.hypot(d.x - start[0], d.y - start[1])
    if 14 <= abs(turn) <= 24 and chord >= 400:
        theta = abs(turn) * math.pi / 16
        if length < 0.7 * chord * (theta / 2) / math.sin(theta / 2) - 1:
            return 'shortcut'
    return None


def drawn_paths(start, end):
    """The ways a dancer may walk from start to end (x, y, facing), best first."""
    dx, dy = end[0] - start[0], end[1] - start[1]
    turn = ((end[2] - start[2] + 16) % 32) - 16
    if dx == 0 and dy == 0:
        return [[('T', turn)]] if turn else [[]]
    rx, ry = moves.walk_dir(start[2], math.pi / 2)
    right = round(dx * rx + dy * ry)
    fx, fy = moves.walk_dir(start[2], 0.0)
    ahead = round(dx * fx + dy * fy)
    if turn == 0:
        dist = round(math.hypot(dx, dy))
        return [[('L', dist, math.atan2(right, ahead), max(4, round(dist / 60)))]]
    out = []
    ways = [turn] if abs(turn) != 16 else ([-16, 16] if right > 0 else [16, -16])
    for tt in ways:
        sol = moves.arc_solution(moves.Dancer(*start, centre=moves.SQUARE.centre), end[0], end[1], end[2], tt)
        if sol:
            leg, r, after = sol
            out.append([('R', tt, r, leg, after)])
    if abs(turn) == 16:
        for tt in ways:
            for r in (300, 200):
                out.append([('R', tt, r, 0, 0), ('GO',) + tuple(end)])
    out.append([('GO',) + tuple(end)])
    return [acts for acts in out if path_faults(acts, start) is None]


def beside_ahead(start, end):
    """Where the end lies seen from the start: how far to the dancer's right and how far ahead."""
    dx, dy = end[0] - start[0], end[1] - start[1]
    rx, ry = moves.walk_dir(start[2], math.pi / 2)
    fx, fy = moves.walk_dir(start[2], 0.0)
    return round(dx * rx + dy * ry), round(dx * fx + dy * fy)


def leg(forward, sideways):
    """A straight walk of so far forward and to the right of the dancer's facing."""
    dist = round(math.hypot(forward, sideways))
    return ('L', dist, math.atan2(sideways, forward), max(4, round(dist / 75)))


def trade_figure(start, end, roll, near, left_ahead, right_ahead):
    """The trade as it is danced where the end lies to one side at a distance `near` accepts, facing
    the other way (a quarter from the start with roll): the left dancer walks left_ahead in front of
    the line and wheels round the outside, the right dancer turns under right_ahead in front, right
    shoulders passing; with roll a quarter more on the spot."""
    right, ahead = beside_ahead(start, end)
    turned = (end[2] - start[2]) % 32
    if turned != (16 if not roll else 8 if right > 0 else 24):
        return []
    if ahead != 0 or not near(abs(right)):
        return []
    across = abs(right) - 200
    if right > 0:
        acts = [leg(left_ahead, 100), ('T', -8), leg(across, 0), ('T', -8), leg(left_ahead, -100)] + ([('T', -8)] if roll else [])
    else:
        acts = [leg(right_ahead, -100), ('T', 8), leg(across, 0), ('T', 8), leg(right_ahead, 100)] + ([('T', 8)] if roll else [])
    return [acts] if path_faults(acts, start, roll) is None else []


def trading(start, end, roll=False):
    """The trade with the dancer beside as a trade is danced (calls.trade): where the end lies 400 to
    800 to one side, facing the other way, the left dancer walks ahead and wheels round the outside,
    the right dancer turns under on the inside, so that two trading dancers pass right shoulders; []
    for any other end. With roll (TRADE AND ROLL) the dancer then turns a quarter more on the spot,
    the way he turned: the end faces a quarter from the start, the left dancer's to his right."""
    return trade_figure(start, end, roll, lambda d: 400 <= d <= 800, 300, 100)


# The calls whose dancers trade with the dancer beside: TRADE, PARTNER TRADE, CALIFORNIA TWIRL (the
# girl turns under the boy's arm as the right dancer of a trade does). A courtesy turn or a wheel
# around ends the same way, but its couple turns together, which the trade does not show.
TRADING_CALLS = {129, 175, 176}
# The calls whose dancers trade and roll a quarter more on the spot, the way they turned.
ROLLING_CALLS = {231}


def with_trades(start, end):
    """drawn_paths, and the trade where the dancer trades with the one beside him."""
    return drawn_paths(start, end) + trading(start, end)


def with_rolls(start, end):
    """drawn_paths, and the trade and roll where the dancer trades with the one beside him."""
    return drawn_paths(start, end) + trading(start, end, roll=True)


def touching(start, end, left=False):
    """TOUCH 1/4 (left: LEFT TOUCH 1/4) as it is danced: where the end lies straight ahead, 600 or
    more, turned a quarter to the right (left), the dancer steps forward to the point half way to
    the dancer he faces and aside to his left (right), so that the two meet right (left) hand to
    right (left) hand, and hinges a quarter about the held hands, then spreads to his place: the
    ways with the two 600 apart, then 400 apart (where a mini wave beside leaves no more room)."""
    right, ahead = beside_ahead(start, end)
    side = -1 if left else 1        # the hinge turns toward the held hand: right, -8
    if (end[2] - start[2]) % 32 != (8 if left else 24) or right != 0 or ahead < 600:
        return []
    out = []
    for rho in (300, 200):
        acts = [leg(ahead - 300, -side * rho), ('R', -side * 8, rho, 0, 0)]
        if rho < 300:
            acts.append(leg(0, -side * (300 - rho)))
        out.append(acts)
    return out


def sliding(start, end):
    """SLIDE THRU as it is danced: a pass thru, right shoulders passing (the walk keeps 200 or 300 to
    the dancer's left half way), then a quarter turn on the spot, a boy to his right, a girl to his
    left (the end faces a quarter from the start)."""
    turn = ((end[2] - start[2] + 16) % 32) - 16
    if abs(turn) != 8:
        return []
    through = (end[0], end[1], start[2])
    return [w + [('T', turn)] for by in (PASS_ASIDE, 300) for w in [drawn_plan.aside(start, through, by)] if w]


def tagging(start, end):
    """PARTNER TAG as it is danced: the dancer turns a quarter to face the dancer beside him and
    passes him right shoulders (a pass thru: 200 or 300 to his left half way) onto his place, facing
    the way he turned."""
    right, ahead = beside_ahead(start, end)
    turn = -8 if right > 0 else 8
    if ahead != 0 or abs(right) < 400 or (end[2] - start[2]) % 32 != turn % 32:
        return []
    faced = (start[0], start[1], moves.wrap(start[2] + turn))
    return [[('T', turn)] + w for by in (PASS_ASIDE, 300) for w in [drawn_plan.aside(faced, end, by)] if w]


def trading_across(start, end, roll=False):
    """The trade with a dancer more than a place away (800 to 2000, the ends of a line trading past
    its centres) as a trade is danced: the left dancer wheels round the outside, 600 ahead of the
    line, the right dancer turns under, 300 ahead, right shoulders passing; with roll then a quarter
    more on the spot the way he turned."""
    return trade_figure(start, end, roll, lambda d: 800 < d <= 2000, 600, 300)


def trade_rolling(start, end):
    """TRADE AND ROLL as it is danced: the couple's trade (trading), and the mini wave's: the dancer
    walks half round the point between him and the dancer beside, who faces the other way, then rolls
    a quarter more on the spot the way he turned."""
    return trading(start, end, roll=True) + wave_half_rolling(start, end, lambda d: 400 <= d <= 800)


def trade_rolling_across(start, end):
    """trade_rolling, and the same two figures for two dancers more than a place apart (800 to 1200
    for the mini wave's half turn, to 2000 for the couple's trade: trading_across)."""
    return (trade_rolling(start, end) + trading_across(start, end, roll=True)
            + wave_half_rolling(start, end, lambda d: 800 < d <= 1200))


def wave_half_rolling(start, end, apart):
    """The mini wave's TRADE AND ROLL for a dancer whose partner stands beside him at a distance
    apart() accepts, facing the other way: half round the point between them, then a quarter more on
    the spot the way he turned (one way, or none where its path is faulty)."""
    right, ahead = beside_ahead(start, end)
    if ahead != 0 or not apart(abs(right)) or (end[2] - start[2]) % 32 != (8 if right > 0 else 24):
        return []
    way = -1 if right > 0 else 1
    acts = [('R', 16 * way, abs(right) // 2, 0, 0), ('T', 8 * way)]
    return [acts] if path_faults(acts, start, True) is None else []


def trading_flat(start, end):
    """The trade with the dancer beside for a couple close to another couple facing it (600 apart, a
    box in): the left dancer wheels round 100 ahead of the couple, the right dancer turns under 200
    behind it, so that the two pass right shoulders 300 apart and keep off the couple ahead."""
    right, ahead = beside_ahead(start, end)
    if (end[2] - start[2]) % 32 != 16 or ahead != 0 or not 400 <= abs(right) <= 800:
        return []
    across = abs(right) - 200
    if right > 0:
        acts = [leg(100, 100), ('T', -8), leg(across, 0), ('T', -8), leg(100, -100)]
    else:
        acts = [leg(-200, -100), ('T', 8), leg(across, 0), ('T', 8), leg(-200, 100)]
    return [acts] if path_faults(acts, start) is None else []


def trading_near_and_across(start, end):
    """The trade with the dancer beside (trading) or with one more than a place away (trading_across)."""
    return trading(start, end) + trading_across(start, end)



def circulating(start, end):
    """CIRCULATE as it is danced: each dancer walks to the next place of his circulate path. One who
    keeps his facing walks straight on, passing right shoulders where another comes the other way
    (200 to 500 to his left half way) or keeping to the other side; one who turns a quarter (a box's
    leader) walks forward to the corner and turns onto the last stretch; one who turns a half (the
    lead end of a column or a line) walks forward 100 to 600, turns and crosses, and turns back onto
    his place, on the side his place lies."""
    right, ahead = beside_ahead(start, end)
    turned = (end[2] - start[2]) % 32
    out = []
    if turned == 0:
        for by in (PASS_ASIDE, 300, 400, 500, -400, -500):
            w = drawn_plan.aside(start, end, by)
            if w:
                out.append(w)
    elif turned in (8, 24) and ahead >= 200 and abs(right) >= 200 and (turned == 24) == (right > 0):
        way = -8 if right > 0 else 8
        out.append([leg(ahead, 0), ('T', way), leg(abs(right), 0)])
        if ahead >= 300 and abs(right) >= 300:
            out.append([leg(ahead - 200, 0), ('R', way, 200, 0, 0), leg(abs(right) - 200, 0)])
    elif turned == 16 and ahead == 0 and 400 <= abs(right) <= 2000:
        way = -8 if right > 0 else 8
        for forward in (100, 300, 600):
            out.append([leg(forward, -way // 8 * 100), ('T', way), leg(abs(right) - 200, 0), ('T', way),
                        leg(forward, way // 8 * 100)])
    return [acts for acts in out if path_faults(acts, start) is None]

def dance_to(start, acts):
    """Where a dancer standing on start stands after acts (x, y, facing)."""
    d = moves.Dancer(*start, centre=moves.SQUARE.centre)
    for a in acts:
        moves.ACTS[a[0]](d, *a[1:])
    return (d.x, d.y, d.f)


def step_to(at, place):
    """A straight step from at to place keeping the facing ([] where they are the same spot)."""
    right, ahead = beside_ahead(at, place)
    return [leg(ahead, right)] if right or ahead else []


def hand_partner(k, at, who, hand):
    """The dancer of who standing beside dancer k (at: places by dancer) on his right (hand 1) or his
    left (hand -1), facing the other way, 200 to 3000 away (across dancers standing between), and
    nearer to k than to any other: the one k can turn with by that hand; None where there is none."""
    def nearest(i):
        best = None
        for j in who:
            if j == i or (at[j][2] - at[i][2]) % 32 != 16:
                continue
            right, ahead = beside_ahead(at[i], at[j])
            if ahead == 0 and right * hand > 0 and 200 <= abs(right) <= 3000 and (best is None or abs(right) < best[1]):
                best = (j, abs(right))
        return best and best[0]
    j = nearest(k)
    return j if j is not None and nearest(j) == k else None


def alone(table, partners, recs, ends):
    """Takes the ways out of table ((start, end) -> ways) of every dancer whose partner in a figure
    (partners: dancer -> the dancers he turns or pulls by with) has none, and so on: nobody dances a
    figure of two alone."""
    def ways(k):
        return table.get((tuple(recs[k]), tuple(ends[k])), [])
    changed = True
    while changed:
        changed = False
        for k, js in partners.items():
            if ways(k) and any(not ways(j) for j in js):
                table[(tuple(recs[k]), tuple(ends[k]))] = []
                changed = True


def quarter_thru_ways(recs, ends, quarters, hand):
    """1/4 THRU (quarters 1) and 3/4 THRU (3) by the right (hand 1), LEFT 1/4 and 3/4 THRU (hand -1),
    as they are danced, for the dancers of a block going from recs to ends (8 places each): those who
    can turn by that hand (two beside each other facing opposite ways, hand to hand) turn so far about
    the point between them, both about the same hold; then those who can turn by the other hand a half
    (the new centres) trade about the point between them. Where the checker spreads the places (others
    stand between), each trader steps out or in along the pair's line before or after the trade so
    that it ends where the checker puts him, and a dancer who does not trade steps on to his place.
    One function (start, end) -> the ways for each way of doing so, every pair of the block alike (so
    that both dancers of a pair turn about the same point): the pairs turn as they stand or first close
    to 600 apart (or open to 1200, a wider turn where the dancer who turns three quarters has far to
    go after it), and trade as near as they stand after the turn, as far as they end, or in between."""
    active = [k for k in range(8) if tuple(recs[k]) != tuple(ends[k])]
    out = []
    for close, spread in itertools.product((None, 600, 1200), ('near', 'far', 600, 900, 1200)):
        mid = list(recs)
        turns, partners = {}, {}
        for k in active:
            j = hand_partner(k, recs, active, hand)
            if j is not None:
                partners.setdefault(k, set()).add(j)
                gap = abs(beside_ahead(recs[k], recs[j])[0])
                acts = []
                if close and gap != close:
                    acts = [leg(0, hand * (gap - close) // 2)]
                    gap = close
                turns[k] = acts + [('R', -8 * quarters * hand, gap // 2, 0, 0)]
                mid[k] = dance_to(recs[k], turns[k])
        table = {}
        trading = [k for k in active if (ends[k][2] - mid[k][2]) % 32 == 16]
        for k in active:
            first = turns.get(k, [])
            ways = []
            if ends[k][2] == mid[k][2] and first:
                ways.append(first + step_to(mid[k], ends[k]))
            elif k in trading:
                j = hand_partner(k, mid, trading, -hand)
                if j is not None:
                    partners.setdefault(k, set()).add(j)
                    cx, cy = (mid[k][0] + mid[j][0]) / 2, (mid[k][1] + mid[j][1]) / 2
                    near = math.hypot(mid[k][0] - cx, mid[k][1] - cy)
                    far = math.hypot(ends[k][0] - cx, ends[k][1] - cy)
                    rho = round(near if spread == 'near' else far if spread == 'far'
                                else max(min(near, far), min(max(near, far), spread)))
                    ux, uy = (mid[k][0] - cx) / near, (mid[k][1] - cy) / near
                    pre = (moves.snap(cx + rho * ux), moves.snap(cy + rho * uy), mid[k][2])
                    if round(math.hypot(pre[0] - cx, pre[1] - cy)) == rho:
                        acts = first + step_to(mid[k], pre) + [('R', 16 * hand, rho, 0, 0)]
                        ways.append(acts + step_to(dance_to(recs[k], acts), ends[k]))
            table[(tuple(recs[k]), tuple(ends[k]))] = [
                acts for acts in ways if dance_to(recs[k], acts) == tuple(ends[k]) and path_faults(acts, recs[k]) is None]
        alone(table, partners, recs, ends)
        table = {key: ways for key, ways in table.items() if ways}
        if table and table not in out:
            out.append(table)
    return [lambda start, end, table=table: table.get((tuple(start), tuple(end)), []) for table in out]


def pull_by(dist, hand, by):
    """A pull by: forward dist past the dancer met, by twips aside half way, to his left for a right-hand
    pull by (right shoulders passing, hand 1), to his right for a left-hand one."""
    half = moves.snap(dist / 2)
    return [leg(half, -hand * by), leg(dist - half, hand * by)]


def toward_middle(at, hand):
    """True where the side a dancer standing on at passes on in a pull by of that hand (his left for
    the right hand) faces the middle of the floor: two pull bys side by side, 600 apart, meet there."""
    lx, ly = moves.walk_dir(at[2], -hand * math.pi / 2)
    mid = moves.SQUARE.size / 2
    return lx * (mid - at[0]) + ly * (mid - at[1]) > 0


def square_thru_ways(recs, ends, hands, hand):
    """SQUARE THRU (hand 1: the first pull by with the right hand) and LEFT SQUARE THRU (hand -1) of so
    many hands as they are danced, for the dancers of a block going from recs to ends (8 places each):
    each dancer pulls by the dancer he faces (a pass, the shoulders of the hand held passing), turns a
    quarter in to face his partner, pulls by with the other hand, and so on, the hands alternating, no
    turn after the last. The first pull by goes as far as the dancer faced stands (or less, where the
    two start far apart: they meet half way and end back to back 400 or more apart, away from the
    dancers standing beyond; or up to 600 further, round dancers standing across the middle), the turns
    are toward the side the dancer ends on, the pull by across as far as he ends aside, the last back
    to his end. Two pull bys side by side (a box, the centres of two lines) are 600 apart: the dancer
    passing on the side of the other pull by keeps 100 aside, the other 200, so that every two keep
    300 apart; then each pull by 200, 100 or 300 aside. One function (start, end) -> the ways for
    each way of doing so, every dancer of the block alike (so that two who pull by go as far and as
    wide), for draw_unanswered (only for three hands: the dancer ends facing back)."""
    active = [k for k in range(8) if tuple(recs[k]) != tuple(ends[k])]
    out = []
    # (how much less or further than the dancer faced stood the first pull by goes, how far aside)
    for further, by in itertools.product((0, -200, -400, -600, 200, 400, 600), (None, PASS_ASIDE, 100, 300)):
        table, partners = {}, {}
        for k in active:
            start, end = recs[k], ends[k]
            right, ahead = beside_ahead(start, end)
            faced = [beside_ahead(start, recs[j])[1] for j in active if j != k
                     and (recs[j][2] - start[2]) % 32 == 16 and beside_ahead(start, recs[j])[0] == 0
                     and beside_ahead(start, recs[j])[1] > 0]
            if hands != 3 or (end[2] - start[2]) % 32 != 16 or abs(right) < 400 or not faced:
                continue
            partners[k] = {j for j in active if j != k and (recs[j][2] - start[2]) % 32 == 16
                           and beside_ahead(start, recs[j]) == (0, min(faced))}
            first = min(faced) + further
            if first < min(faced) // 2 + 200 or first - ahead < 400:
                continue
            turn = -8 if right > 0 else 8
            pulls = ((first, hand), (abs(right), -hand), (first - ahead, hand))
            acts, at = [], start
            for i, (dist, h) in enumerate(pulls):
                acts += pull_by(dist, h, by or (100 if toward_middle(at, h) else 200))
                if i < len(pulls) - 1:
                    acts.append(('T', turn))
                at = dance_to(start, acts)
            if at == tuple(end) and path_faults(acts, start) is None:
                table[(tuple(start), tuple(end))] = [acts]
        alone(table, partners, recs, ends)
        table = {key: ways for key, ways in table.items() if ways}
        if table and table not in out:
            out.append(table)
    return [lambda start, end, table=table: table.get((tuple(start), tuple(end)), []) for table in out]


def laid_out(ways_of_block):
    """Marks a function (recs, ends) -> [function (start, end) -> ways, ...] as laid out for a whole
    block: drawn() asks it once per laying of the ends and, for each function it gives in turn (each
    a way of dancing the block, alike for every pair), offers each dancer its ways for his start and end."""
    ways_of_block.whole = True
    return ways_of_block


# The calls laid out as they are danced after every other way of the dancers failed (tried after the
# trades), round by round: each round gives the ways a dancer dances the call from start to end ([]
# where the call does not take him so) to the cells no earlier round answered, so that a round added
# later leaves every block of the earlier ones as it was.
AS_DANCED = {
    144: (touching,),                                                   # TOUCH 1/4
    536: (lambda start, end: touching(start, end, left=True),),         # LEFT TOUCH 1/4
    158: (sliding,),                                                    # SLIDE THRU
    231: (trade_rolling, trade_rolling_across),                         # TRADE AND ROLL
    175: (trading_near_and_across, trading_flat),                      # PARTNER TRADE
    176: (trading_near_and_across, trading_flat),                      # TRADE
    129: (trading_flat,),                                               # CALIFORNIA TWIRL
    721: (tagging,),                                                    # PARTNER TAG
    180: (tagging,),                       # TAG THE LINE: face the middle of the line, pass right shoulders
    128: (sliding,),                       # STAR THRU: the hands held as the two pass, then the quarter turns
    132: (circulating,),                   # CIRCULATE (Basic): along the circulate path, right shoulders passing
    201: (circulating,),                   # CIRCULATE (PLUS)
    # the four of a block danced together: the hand turn about each pair's hold, then the centres' trade
    700: (laid_out(lambda recs, ends: quarter_thru_ways(recs, ends, 1, 1)),),      # 1/4 THRU
    701: (laid_out(lambda recs, ends: quarter_thru_ways(recs, ends, 3, 1)),),      # 3/4 THRU
    713: (laid_out(lambda recs, ends: quarter_thru_ways(recs, ends, 1, -1)),),     # LEFT 1/4 THRU
    714: (laid_out(lambda recs, ends: quarter_thru_ways(recs, ends, 3, -1)),),     # LEFT 3/4 THRU
    # each pull by a pass with the hand held, the quarter turns in to face the partner between
    23: (laid_out(lambda recs, ends: square_thru_ways(recs, ends, 3, 1)),),        # SQUARE THRU 3
    527: (laid_out(lambda recs, ends: square_thru_ways(recs, ends, 3, -1)),),      # LEFT SQUARE THRU 3
}
ROUNDS = max(len(r) for r in AS_DANCED.values())


PASS_ASIDE = 200    # how far a dancer walking straight past another keeps to his left (right shoulders)


def passing(start, end):
    """A straight walk of 400 or more from start to end (x, y, facing, the facing kept) that keeps
    PASS_ASIDE to the walker's left half way, so that two dancers walking past each other pass right
    shoulders as in a pass thru; None for any other walk."""
    dx, dy = end[0] - start[0], end[1] - start[1]
    dist = math.hypot(dx, dy)
    if end[2] != start[2] or dist < 400:
        return None
    lx, ly = dy / dist, -dx / dist       # the walker's left, seen along his walk
    mid = (moves.snap(start[0] + dx / 2 + PASS_ASIDE * lx), moves.snap(start[1] + dy / 2 + PASS_ASIDE * ly), start[2])
    return [('GO',) + mid, ('GO',) + tuple(end)]


def trades_of(call):
    """How the dancers of a call trade: 'trade' (TRADING_CALLS), 'roll' (ROLLING_CALLS) or None."""
    return 'trade' if call in TRADING_CALLS else 'roll' if call in ROLLING_CALLS else None


def drawn(form, want, flip, dancer_at, passed_only=False, seen=None, least=None, trades=False, danced=None):
    """Parts lists taking every dancer from where he stands in form to where the checker's picture
    want puts him, each dancer by the ways drawn_paths offers; last (alone with passed_only) the
    dancers who walk straight passing right shoulders; after every laying of the ends has had those,
    with least, the blocks drawn_plan lays out as a whole (the dancers kept least apart), and with
    trades (trades_of the call: 'trade' or 'roll') those where a dancer may trade as a trade is
    danced, and with 'roll' then roll a quarter more on the spot. With danced (AS_DANCED of the call)
    only the blocks laid out as a whole where a dancer may dance the call as it is danced, those ways
    first (draw_unanswered asks for them after every cell has had the others)."""
    recs = moves.FORMS[form][1]
    seen = {} if seen is None else seen
    laid = []
    for ends in end_places(want, flip, dancer_at):
        if any(ends[k + 4] != moves.opposite(ends[k]) for k in range(4)):
            seen['asymmetric'] = seen.get('asymmetric', 0) + 1
            continue
        ways = [drawn_paths(recs[k], ends[k]) for k in range(4)]
        if any(not w for w in ways):
            seen['no path'] = seen.get('no path', 0) + 1
            continue
        # the best way of each dancer first, then each dancer's next way with the others' best
        tries_ = [] if passed_only else [[w[0] for w in ways]]
        if not passed_only:
            for k in range(4):
                for alt in ways[k][1:3]:
                    tries_.append([alt if j == k else ways[j][0] for j in range(4)])
        aside = [passing(recs[k], ends[k]) for k in range(4)]
        if any(aside):
            tries_.append([aside[k] or ways[k][0] for k in range(4)])
        laid.append(ends)
        for acts in tries_ if danced is None else []:
            yield [(str(k + 1), a) for k, a in enumerate(acts) if a]
    if danced is not None:
        for ends in laid:
            if getattr(danced, 'whole', False):
                # each way of dancing the block in turn: a dancer it gives ways dances one of them (with
                # the others of his figure, no wait, no other way), the others walk their drawn ways
                for ways_of in danced(recs, ends):
                    for parts in drawn_plan.plans(recs, ends, lambda s, e: ways_of(s, e) or drawn_paths(s, e), least,
                                                  seen, lambda s, e: bool(ways_of(s, e))):
                        yield parts
            elif any(danced(recs[k], ends[k]) for k in range(4)):
                for parts in drawn_plan.plans(recs, ends, lambda s, e: danced(s, e) + drawn_paths(s, e), least, seen):
                    yield parts
    elif least is not None:
        for ends in laid:
            for parts in drawn_plan.plans(recs, ends, drawn_paths, least, seen):
                yield parts
        # last, the laid-out blocks where a dancer may also trade with the dancer beside him
        for ends in laid if trades else []:
            if any(trading(recs[k], ends[k], trades == 'roll') for k in range(4)):
                ways = with_rolls if trades == 'roll' else with_trades
                for parts in drawn_plan.plans(recs, ends, ways, least, seen):
                    yield parts


def arrangement_of(form, dancer_at):
    """The arrangement (BOYS_SLOTS) the boys of dancer_at stand in, or None."""
    boys = sorted({k % 4 + 1 for k in range(8) if dancer_at[k] % 2 == 0})
    if len(boys) != 2 or any((dancer_at[k] % 2) != (dancer_at[k + 4] % 2) for k in range(4)):
        return None
    slots = tuple(sorted(moves.SQUARE.shipped_slot.get(form, {}).get(k, k) for k in boys))
    return next((a for a, b in BOYS_SLOTS.items() if tuple(sorted(b)) == slots), None)


# Cells the matrix's road cannot answer for every road, whose block pieces_floor_kept.tsv keeps
# by hand (call, formation, designator): neither pieces nor drawn blocks are written for them.
# (SINGLE WHEEL from 325 was one while the floor had one cross of mini waves for both of the
# checker's; cross_kinds.py now sends each block into the kind the checker stands in.)
HAND_KEPT = set()
# Cells no block answers on purpose (call, formation, designator): the wave across the middle of 172
# (the checker's centres, the girls on the matrix's road) hinges while the spread arm stands, and
# the only formation of ours on the checker's picture of that, 205 LH ENDS, RH MINIS, has the spread
# arm's dancers a step further out: the drawn block walked them out, who do not move in the call.
LEFT_OUT = {(177, 172, 'GIRLS')}


OTHERS = 2     # the drawn blocks of a cell checked beside the one written
# How far apart drawn_plan keeps the dancers of a drawn block: the floor's least approach (200)
# and a little over, for the frames the macros round.
PLANNED_APART = 220


def turns_into_itself(form):
    """True for a formation whose places a quarter turn lays on themselves (the thars): the
    checker's picture of its dancers fits more than one way of laying it on the floor."""
    places = sorted(moves.FORMS[form][1])
    return sorted(moves.turn_place(p, 1) for p in places) == places


def road_ends(starts):
    """{(CallID, start, designator): FormID} for the last call of each road to a further start:
    that cell must end in the formation the road goes on to (the checker's picture is the same for
    formations whose ranks agree, a thar and a promenade whose outsides turned back)."""
    by_road = {(r['Command'], r['Setup']): name for name, r in starts.items()}
    out = {}
    for r in starts.values():
        steps = r['Setup'].split('; ')
        before = by_road.get((r['Command'], '; '.join(steps[:-1])))
        if before is None or '=' not in steps[-1]:
            continue
        call, who = steps[-1].rsplit('=', 1)[1].split(' ', 1)
        out[(call, before, who)] = int(r['FormID'])
    return out


def kept_ends():
    """{(MvID, head): FormID} of the blocks pieces_floor_kept.tsv keeps (calls_kept.py): a block drawn
    now for the same head ends in the same formation, so that what the floor did there stays."""
    path = os.path.join(moves.HERE, 'pieces_floor_kept.tsv')
    if not os.path.exists(path):
        return {}
    return {(int(r['MvID']), r['Block'][1:5]): int(r['Block'][5:8]) for r in read_tsv(path)}


def draw_unanswered(cells, starts, seats, wants, rows, refused, known, listed, others, tried=None, why=None,
                    as_danced=0):
    """Draws the blocks of the cells no piece answers (see the module's text); tried, where given,
    gets every drawn block of every cell in the order they are tried, refused or not; why, where
    given, gets each cell with what became of it (VQ_FLOOR_DRAWN_WHY). With as_danced (a round, 1 ..
    ROUNDS) only the blocks where the dancers dance the call as it is danced (AS_DANCED: that round's
    ways), for the cells given."""
    def note(cell, outcome):
        if why is not None:
            why.append((cell['CallID'], cell['Start'], cell['Designator'], outcome))
    goes_on, kept = road_ends(starts), kept_ends()
    for cell in cells:
        start = starts[cell['Start']]
        form, call = int(start['FormID']), int(cell['CallID'])
        cross_kinds.CELL[0] = call * 1000 + form
        road_end = goes_on.get((cell['CallID'], cell['Start'], cell['Designator']))
        if seats.get(form) is None:
            note(cell, 'unseated')
            continue
        if tuple(sorted(cell['Want'].split(' '))) not in known:
            note(cell, 'no formation')
            continue
        flip, dancer_at = seats[form]
        if turns_into_itself(form):
            note(cell, 'thar')
            continue     # the checker's picture does not tell which quarter the floor stands in
        if (call, form, cell['Designator']) in HAND_KEPT:
            note(cell, 'kept by hand')
            continue
        if (call, form, cell['Designator']) in LEFT_OUT:
            note(cell, 'left out')
            continue
        key = (cell['CallID'], cell['Start'], cell['Designator'])
        # every drawn block of the cell refused but those passing right shoulders, tried since
        passed_only = key + ('*',) in refused
        if cell['Designator'] == 'ALL':
            head = ALL
            if refused_at_its_level(call, start, form, (1, 2, 3, 4)):
                note(cell, 'above its level')
                continue
            if cell['Call'] in BY_SEX:
                arrangement = arrangement_of(form, dancer_at)
                if arrangement is None:
                    note(cell, 'no arrangement')
                    continue
                head = '%d000' % arrangement
        else:
            who = named_positions(form, cell['Designator'], dancer_at, rows[form])
            if who is None or len(wants[(cell['CallID'], form, int(who[0]) % 1000)]) > 1:
                note(cell, 'no button' if who is None else 'shared button')
                continue
            if refused_at_its_level(call, start, form, who[1]):
                note(cell, 'above its level')
                continue
            head = who[0]
        mvid = call * 1000 + form
        if mvid in moves.MOVES:
            old = [b[:4] for b in moves.MOVES[mvid][2][3:].split('X') if b]
            if any(head_fits(h, int(head)) for h in old):
                note(cell, 'block of the head')
                continue
        road_end = road_end or kept.get((mvid, head))
        chosen, before = None, len(others)
        seen = {'ways': 0, 'error': 0, 'other end': 0, 'refused': 0}
        for parts in drawn(form, cell['Want'], flip, dancer_at, passed_only, seen, PLANNED_APART, trades_of(call),
                           AS_DANCED[call][as_danced - 1] if as_danced else None):
            seen['ways'] += 1
            if not drawn_plan.on_floor(moves.FORMS[form][1], parts):
                seen['off the floor'] = seen.get('off the floor', 0) + 1
                continue
            try:
                text, end, places = moves.block(form, head, parts, road_end)
            except (ValueError, AssertionError):
                seen['error'] += 1
                continue
            if end[0] == 2 or picture(places, flip, dancer_at) != cell['Want'] or road_end not in (None, end[0]):
                seen['other end'] += 1
                continue
            if tried is not None:
                tried.append(key + (str(mvid), text))
            if key + (text,) in refused:
                seen['refused'] += 1
                continue
            if chosen is None:
                chosen = parts
                listed.append(key + (str(mvid), text))
            else:
                others.append(key + (str(mvid), text))
                if len(others) - before >= OTHERS and tried is None:
                    break
        if chosen is None:
            note(cell, 'not drawn ' + ' '.join('%s=%d' % kv for kv in seen.items()))
            continue
        note(cell, 'drawn')
        if mvid in moves.MOVES:
            extend_move(call, form, (head, chosen))
        else:
            moves.move(call, form, (head, chosen))


def generate():
    cross_kinds.DRAWING[0] = True
    try:
        return generate_blocks()
    finally:
        cross_kinds.DRAWING[0] = False


def generate_blocks():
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
        cross_kinds.CELL[0] = call * 1000 + form
        key = (cell['CallID'], cell['Start'], cell['Designator'])
        if seats.get(form) is None:
            continue
        if (call, form, cell['Designator']) in HAND_KEPT | LEFT_OUT:
            continue     # its block is kept by hand, or none is written
        flip, dancer_at = seats[form]
        if tuple(sorted(cell['Want'].split(' '))) not in known:
            continue     # the checker leaves them in no formation of ours
        start_want = start['Want'].split('; ')[-1]
        if call not in ON_THE_SPOT and not PIECES_FOR_EVERYBODY:
            continue
        if refused_at_its_level(call, start, form, (1, 2, 3, 4) if cell['Designator'] == 'ALL'
                                else (named_positions(form, cell['Designator'], dancer_at, rows[form]) or (0, ()))[1]):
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
    others = []
    tried = [] if os.environ.get('VQ_FLOOR_DRAWN_TRIED') else None
    why = [] if os.environ.get('VQ_FLOOR_DRAWN_WHY') else None
    draw_unanswered(cells, starts, seats, wants, rows, refused, known, listed, others, tried, why)
    # then the calls laid out as they are danced, for the cells no other block answered: after every
    # other cell, so that every move and block written before stays as it was
    # (each round in turn, for the cells no earlier round answered)
    for round_ in range(1, ROUNDS + 1):
        drawn_cells = {r[:3] for r in listed}
        again = [c for c in cells if len(AS_DANCED.get(int(c['CallID']), ())) >= round_
                 and (c['CallID'], c['Start'], c['Designator']) not in drawn_cells]
        later = []
        draw_unanswered(again, starts, seats, wants, rows, refused, known, listed, others, tried, later, round_)
        if why is not None:
            outcome = {w[:3]: w for w in later if not w[3].startswith('not drawn')}
            why[:] = [outcome.get(w[:3], w) if w[3].startswith('not drawn') else w for w in why]
    for variable, rows_ in (('VQ_FLOOR_PIECES_CANDIDATES', listed), ('VQ_FLOOR_DRAWN_OTHERS', others),
                            ('VQ_FLOOR_DRAWN_TRIED', tried or []), ('VQ_FLOOR_DRAWN_WHY', why or [])):
        if os.environ.get(variable):
            with open(os.environ[variable], 'w', encoding='utf-8') as fh:
                fh.write(''.join('\t'.join(r) + '\n' for r in rows_))
    return listed


generate()
