"""Roll data of the shipped square moves (column Moves.Roll), authored beside the moves.

A ROLL danced after a call turns each active dancer a quarter further in the direction of the
last turn the call gave it. For the calls whose definitions end in a turn direction (lead right,
slide thru, california twirl, tag the line face left, ...), each act block of their moves gets a
roll code: "X", the act head, the turn mark of the dancer standing on each of the end
formation's positions 1..4 ("0" none, "1" left, "2" right; positions 5..8 take the mark of their
opposite), the formation after the ROLL ("000" when no stored formation matches) and "1" when that
formation stands a quarter turn from its stored orientation.

The marks come from following the dancers through the authored macros: the last action that
turns a dancer (a turn in place, an arc, a hand turn, a circle) gives its direction.
"""
import moves as authoring

# The calls whose definitions end in a turn direction.
ROLL_CALLS = (
    123,  # LEAD RIGHT: wheel a quarter to the right
    124,  # LEAD LEFT: wheel a quarter to the left
    128,  # STAR THRU: boy a quarter right, girl a quarter left
    129,  # CALIFORNIA TWIRL: the girl under the arch, the boy around her
    149,  # LEFT TURN THRU: turn half by the left
    158,  # SLIDE THRU: boy a quarter right, girl a quarter left
    177,  # HINGE: a quarter around the joined hands
    178,  # COUPLES HINGE
    521,  # LEFT SWING THRU: ends turning half by the right
    534,  # TAG THE LINE FACE LEFT
    535,  # TAG THE LINE FACE RIGHT
)


def facing_change(action):
    """The sign of the facing change of one authored action: +1 left, -1 right, 0 none."""
    kind = action[0]
    if kind == 'T':
        amount = action[1]
    elif kind == 'R':
        amount = action[1]
    elif kind == 'H':
        q, angle = action[1], action[3]
        amount = 8 * q if angle < authoring.PI / 2 else (-8 * q if angle > authoring.PI / 2 else 0)
    elif kind in ('C', 'CL'):
        amount = -action[1]
    else:
        return 0   # a walk, a pause; 'GO' turns are written as 'T' below
    return (amount > 0) - (amount < 0)


def last_turn(place, actions, centre):
    """The direction of the last turn of a dancer dancing these actions: 1 left, 2 right, 0 none."""
    mark = 0
    d = authoring.Dancer(*place, centre=centre)
    for a in actions:
        if a[0] == 'P':
            continue
        before = d.f
        authoring.ACTS[a[0]](d, *a[1:])
        if a[0] == 'GO':
            change = ((d.f - before + 16) % 32) - 16
            sign = (change > 0) - (change < 0)
        else:
            sign = facing_change(a)
        if sign:
            mark = 1 if sign > 0 else 2
    return mark


def roll_code(floor, start, head, parts, prefer=None):
    """The roll code of one act block, or None when the block's end cannot be followed."""
    half = floor.half
    recs = floor.forms[start][1]
    places = list(recs)
    marks = [0] * (2 * half)
    for pos, actions in parts:
        for k in (int(c, 16) for c in pos):
            end, _, _ = authoring.dance(recs[k - 1], actions, floor.centre)
            mark = last_turn(recs[k - 1], actions, floor.centre)
            places[k - 1], places[k + half - 1] = end, authoring.opposite(end, floor.size)
            marks[k - 1] = marks[k + half - 1] = mark
    found = floor.find_end(places, prefer)
    if found is None:
        return None
    fid, flip = found
    end_places = [authoring.turn_place(p, flip, floor.size) for p in floor.forms[fid][1]]
    by_position = ['0'] * half
    for k, p in enumerate(places):
        if p not in end_places:
            return None
        j = end_places.index(p) + 1
        slot = floor.shipped_slot.get(fid, {}).get((j - 1) % half + 1, (j - 1) % half + 1)
        by_position[slot - 1] = str(marks[k])
    if all(m == '0' for m in by_position):
        return None
    # Each marked dancer turns a quarter in its direction: the formation after the ROLL.
    rolled = []
    for k, p in enumerate(places):
        turn = 8 if marks[k] == 1 else (-8 if marks[k] == 2 else 0)
        rolled.append((p[0], p[1], authoring.wrap(p[2] + turn)))
    after = floor.find_end(rolled) or (0, 0)   # "000": no stored formation after the ROLL
    return 'X%s%s%03d%d' % (head, ''.join(by_position), after[0], after[1] % 2)


def add(floor=None):
    """Fills floor.rolls {MvID: Roll} for the moves of ROLL_CALLS."""
    floor = floor or authoring.SQUARE
    count = 0
    for mvid, blocks in sorted(floor.blocks.items()):
        call, start, _ = floor.moves[mvid]
        if call not in ROLL_CALLS:
            continue
        codes = []
        for b in sorted(blocks, key=lambda b: -int(b[0])):
            head, parts = b[0], b[1]
            prefer = b[2] if len(b) > 2 else None
            code = roll_code(floor, start, head, parts, prefer)
            if code:   # a block without one rolls by its animation
                codes.append(code)
        if codes:
            floor.rolls[mvid] = ''.join(codes)
            count += 1
    print('%d moves given roll data' % count)
