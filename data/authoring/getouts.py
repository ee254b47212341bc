"""The get-outs from the formations a resolved square is danced into: HOME (901..904) and the
allemande left where the corner stands beside. See moves.py for the action vocabulary and
calls.home_from for the way home.

A square is resolved when, going once round the formation's slots, the boys and the girls come in
order 1, 2, 3, 4 (rotation IN) and each boy's partner is the girl in the slot after his: then his
corner is the girl in the slot before his. The slots of the waves go round the boxes the parallel
waves are stepped out of (the ocean wave rule: a miniwave is two facing dancers who have stepped up
to each other), so that a resolved eight chain thru that steps (or dosados) to a wave stays
resolved, slot for slot.

RH OCEAN WAVES (31), NORMAL (boys on the ends): the corner waves, each boy holding right hands with
his corner (heads square thru 4, dosado to a wave). 1/2 SASH (boys in the centres): each boy
holds right hands with his partner, who stands in the slot after his; his corner is the end girl
beyond the other centre boy: the waves a right and left grand starts from.

LH OCEAN WAVES (32), 1/2 SASH (boys in the centres): the left-hand corner waves, each boy holding
left hands with his corner (an eight chain thru stepping to a left-hand wave): ALLEMANDE LEFT.
NORMAL (boys on the ends): each boy holds left hands with his partner, who stands in the slot
after his.

RH / LH TWO-FACED LINES (33, 34), NORMAL (every couple boy on the left): the slots go round the
boxes the lines are veered out of (an eight chain thru that veers left or right stays resolved,
slot for slot), as the eight chain thru's go round its two boxes: the couple of slots 1, 2 and
the couple beside it, whose boy stands in slot 3 with the girl of slot 8.

HOME from the waves and lines: everybody steps into the ring place of the slot (the slot before it in 1/2
SASH, where the boys stand on the even slots), the ring turns the quarters the HOME call names and
the couples square up at home.
"""
from calls import ALL, at, each, facing_allemande, go, home_from, into_ring, promenade_ccw, round_ring, swing_about
from moves import AUTHORED_ORDER, PI, SQUARE, dance, move, turn_place

HALF_SASHAY = '3000'          # the act head of the 1/2 SASH arrangement (label 2)
NORMAL_ONLY = '2000'
SASH_RING = {1: 8, 2: 1, 3: 2, 4: 3}   # 1/2 SASH: the boy of position k + 1 is the one at home k

HOME_CALLS = ((901, 0), (902, 1), (903, 2), (904, 3))

# Dancers whose ways out into the ring would cross first step out of their line (ways for
# positions 1..4: the places walked through on the way), so that they pass well apart.
WAVE_WAYS = {31: ({4: [(2500, 2100, 0)]}, {}), 32: ({4: [(2500, 2300, 16)]}, {3: [(3100, 3400, 0)]})}
for start in (31, 32):
    normal_ways, sash_ways = WAVE_WAYS[start]
    for call, quarters in HOME_CALLS:
        move(call, start, (NORMAL_ONLY, home_from(start, quarters, ways=normal_ways)),
             (HALF_SASHAY, home_from(start, quarters, SASH_RING, sash_ways)))

# RIGHT AND LEFT GRAND, SWING and SWING AND PROMENADE where the partners hold hands in the waves:
# the right-hand waves in 1/2 SASH (each boy in the centre holds his partner's right hand, the
# ocean wave rule: heads lead right, dosado to a wave, swing thru) and the left-hand waves in
# NORMAL (each boy on the end holds his partner's left hand). Everybody steps out into the ring
# place of the slot as for HOME, the couples now side by side in the ring facing in, and dances
# the figure from the ring: the grand half way round (partners meet on the far side), the swing in
# place, or the swing and a quarter of promenade into the promenade.
PARTNER_WAVES = {31: (HALF_SASHAY, SASH_RING, WAVE_WAYS[31][1]), 32: (NORMAL_ONLY, None, WAVE_WAYS[32][0])}
for start, (arrangement, ring, ways) in PARTNER_WAVES.items():
    ring = ring or {k: k for k in range(1, 5)}
    out = into_ring(start, ring, ways)
    boy = {k: ring[k] % 2 == 1 for k in range(1, 5)}
    move(103, start, (arrangement, each({k: out[k] + round_ring(boy[k], boy[k], 4) + go(47, ring[k], 2)
                                        for k in range(1, 5)})))
    swing = {k: swing_about((1 if boy[k] else -1) * 6 * PI / 16, 600) for k in range(1, 5)}
    move(5, start, (arrangement, each({k: out[k] + swing[k] for k in range(1, 5)})))
    move(171, start, (arrangement, each({k: out[k] + swing[k] + go(11, ring[k]) + promenade_ccw(1)
                                        for k in range(1, 5)})))

# (in each line the centre couple's two dancers would cross on the way out: the one whose ring
# place lies beyond the other's first steps out of the line)
LINE_WAYS = {33: {4: [(2500, 2100, 0)]}, 34: {3: [(2500, 2300, 16)]}}
for start in (33, 34):
    for call, quarters in HOME_CALLS:
        move(call, start, (NORMAL_ONLY, home_from(start, quarters, ways=LINE_WAYS[start])))

# HOME from the lines facing out, the columns, the trade by and the double pass thrus. Their slots
# go round the formation the way a resolved square stands there (moves.AUTHORED_ORDER), worked
# out by the call that leads back into a zero box or zero lines:
#   30 LINES FACING OUT: zero lines that partner trade (bend the line gives the zero lines back);
#      zero lines that pass thru stand mirrored and read OUT;
#   35 RH COLUMNS: zero lines that touch 1/4 (GBGB from the front);
#   36 LH COLUMNS: zero lines that left touch 1/4 (BGBG from the front), 1/2 SASH in slot order;
#   37 TRADE BY: the one a trade by turns into the zero box (the zero box eight chain 3);
#   38 DOUBLE PASS THRU: zero lines that pass thru and wheel and deal (a double pass thru, then
#      first couple go left, next go right, gives the zero lines back);
#   39 COMPLETED DOUBLE PASS THRU: zero lines that wheel and deal.
# Everybody walks out into the ring place of the shipped slot it stands on (in 1/2 SASH, where the
# boys stand on the even slots, the slot before).
# From lines facing out and the double pass thru everybody walks straight out into the ring; in the
# columns, the trade by and the completed double pass thru the ring order runs the other way round
# the formation from where the dancers stand (their ways out would cross), so the dancers first
# dance the calls that bring the square to a zero box or zero lines (OUT_CALLS: (call, act head)),
# then walk out into the ring from there.
OUT_ARRANGEMENT = {30: NORMAL_ONLY, 35: NORMAL_ONLY, 36: HALF_SASHAY, 37: NORMAL_ONLY, 38: NORMAL_ONLY,
                   39: NORMAL_ONLY}
OUT_CALLS = {
    35: ((132, ALL), (174, '2060')),     # column circulate, girls run: the zero box
    36: ((132, ALL), (174, '2060')),     # column circulate, boys run (in 1/2 SASH the even slots)
    37: ((143, ALL),),                   # trade by: the zero box
    39: ((138, ALL),),                   # first couple go left, next go right: the zero lines
}


def shipped_slots(start, opposites=False):
    """{authoring position: the shipped slot 1..8 it stands on} (positions 1..4, or 1..8)."""
    order = AUTHORED_ORDER.get(start, range(1, 9))
    return {k: slot for slot, k in enumerate(order, 1) if opposites or k <= 4}


def dance_in_step(floor, start, here, calls):
    """The calls (call, act head) danced from start (flip 0) by the dancers standing on here
    ({written position: place}), each call in step (those done first wait for the slowest), with
    the moves written so far on floor (moves.SQUARE or hexmoves.RECT). Returns the paths, where the
    dancers stand, and the formation and flip they end in."""
    forms, half, size = floor.forms, floor.half, floor.size
    paths = {k: [] for k in here}
    form, flip = start, 0
    for call, head in calls:
        written = [b for b in floor.blocks[call * 1000 + form] if b[0] == head][0]
        _, (end, turned), _ = floor.block(form, head, written[1])
        places = [turn_place(p, flip, size) for p in forms[form][1]]
        acts = {}
        for k, place in here.items():
            # the part of the position the dancer stands on; the places it walks to (GO) turned with
            # the formation, and half round for the opposite of the written position
            i = places.index(place)
            turn = flip + (2 if i >= half else 0)
            written_acts = next((a for pos, a in written[1] if str(i % half + 1) in pos), [])
            acts[k] = [('GO',) + turn_place(a[1:], turn, size) if a[0] == 'GO' else a for a in written_acts]
        walked = {k: dance(here[k], acts[k], floor.centre) for k in here}
        longest = max(w[2] for w in walked.values())
        for k, (place, _, frames) in walked.items():
            paths[k] += acts[k] + ([('P', longest - frames)] if frames < longest else [])
        here = {k: w[0] for k, w in walked.items()}
        form, flip = end, (flip + turned) % 4
    return paths, here, form, flip


def danced_home(start, ring, quarters, calls):
    """HOME from start: the calls danced in step, then out into the ring where the zero box or zero
    lines they end in would go, round the ring and home. ring: the ring place (1..8) of each
    authoring position 1..4 of start."""
    paths, here, form, flip = dance_in_step(SQUARE, start, {k: at(start, k) for k in range(1, 5)}, calls)
    forms = SQUARE.forms
    # where the dancers stand now, the slots of a zero box or zero lines: out into their ring places
    places = [turn_place(p, flip) for p in forms[form][1]]
    slots = shipped_slots(form, True)
    into = {k: [('GO',) + turn_place(at(47, slots[places.index(here[k]) + 1]), flip)] for k in here}
    walked = {k: dance(here[k], into[k]) for k in here}
    longest = max(w[2] for w in walked.values())
    # round the ring until each dancer stands where the ring place of its start slot turns to
    want = {k: at(47, ring[k], (4 - quarters) % 4) for k in here}
    circle = next(q for q in range(4)
                  if all(dance(walked[k][0], [('C', 8 * q, 16 * q)] if q else [])[0][:2] == want[k][:2] for k in here))
    return each({k: paths[k] + into[k] + ([('P', longest - walked[k][2])] if walked[k][2] < longest else [])
                 + ([('C', 8 * circle, 16 * circle)] if circle else []) + go(2, ring[k], (4 - quarters) % 4)
                 for k in here})


for start, arrangement in OUT_ARRANGEMENT.items():
    lead = 1 if arrangement == HALF_SASHAY else 0
    ring = {k: (slot - 1 - lead) % 8 + 1 for k, slot in shipped_slots(start).items()}
    for call, quarters in HOME_CALLS:
        if start in OUT_CALLS:
            move(call, start, (arrangement, danced_home(start, ring, quarters, OUT_CALLS[start])))
        else:
            move(call, start, (arrangement, home_from(start, quarters, ring)))

# ALLEMANDE LEFT from the left-hand corner waves: each boy turns his corner once round by the left
# hand they hold, back to the same places.
move(168, 32, (HALF_SASHAY, [('1234', [('H', 4, 300, 0.0, 20)])]))

# ALLEMANDE LEFT from lines facing out and from the trade by, where each boy stands in a couple with
# his corner (the outside checker resolves those squares with the allemande left): the two of each
# couple turn to face each other and turn once round by the left, meeting left shoulders, as the
# centres of facing lines do; the trade by's centres, who face their corners from the start, turn
# close about their hands, as the facing pairs of the box do. Everybody ends where he stood, facing
# the same way. In these formations the corner stands on the slot after the boy
# (engine::AllemandeMeetsCouples).
AL_PAIR = [('L', 100, PI / 2, 2), ('L', 300, 0.0, 4), ('H', 4, 100, 0.0, 20), ('L', 300, PI, 4),
           ('L', 100, -PI / 2, 2)]
AL_RIGHT = [('T', -8)] + facing_allemande(600) + [('T', 8)]   # the dancer whose corner stands on his right
AL_LEFT = [('T', 8)] + facing_allemande(600) + [('T', -8)]
move(168, 30, (ALL, [('13', AL_RIGHT), ('24', AL_LEFT)]))
# the trade by in its authoring positions: 1, 2 the south outside couple, 3, 4 the south centre
# couple facing the north one
move(168, 37, (ALL, [('1', AL_RIGHT), ('2', AL_LEFT), ('34', AL_PAIR)]))


# ------------------------------------------------------------------ the rectangle

# HOME on the rectangle (901..912, written by hexmoves.py through add_rect): the floor names the
# call by the boys' sequence s (boy 1 stands on position 2s - 1) and the flip: 900 + s while the
# set stands as its formation was written or turned half round, 906 + s while it stands a quarter
# turned, when home lies a quarter round from the formation's own orientation. Everybody opens
# out into the ring, the ring slides round place by place (clockwise, or counter-clockwise when
# that is shorter) until boy 1 stands on the ring's first place, a quarter turned set circles a
# quarter clockwise, and the couples square up at home. The dancers walk every leg in step, so
# that the ring keeps its spacing.
# From lines facing out (230, in sequence where zero lines partner trade) each couple first
# partner trades back into the facing lines (its dancers would cross on the way out into the ring)
# and goes home from there: RECT_HOME_LEAD = {start: (call danced first, the formation it ends in
# slot for slot)}.
# The trade by (237) trades by into the twelve chain thru (its slots read as that one's after the
# trade by) and goes home from there.
# The right-hand columns (235) go round from the north column's east end: each dancer opens out into
# the ring place across from its slot's (six on), the nearest, and the ring slides six places more
# or less: RECT_HOME_RING_OFFSET = {start: ring places from the slot to the one opened into}.
RECT_HOME_STARTS = (202, 205, 225, 230, 231, 232, 235, 236, 237)
RECT_HOME_LEAD = {230: (175, 225), 237: (143, 205)}
RECT_HOME_RING_OFFSET = {235: 6}


def add_rect(move, at, rect):
    """Writes the rectangle's HOME moves with its move() and at() (hexmoves.RECT.move, hexmoves.at;
    rect: hexmoves.RECT, with the moves written so far)."""
    from calls import synced_go
    from moves import RECT_AUTHORED_ORDER, dance, turn_place
    positions = range(1, 7)

    def place(form, j, flip=0):
        """Place of slot j (any whole number, taken round the twelve slots) of a formation."""
        j = (j - 1) % 12 + 1
        if j <= 6:
            return at(form, j, flip)
        x, y, f = at(form, j - 6, flip)
        return (6400 - x, 6400 - y, (f + 16) % 32)

    for s in range(1, 7):
        for turned in (False, True):
            call = 900 + s + (6 if turned else 0)
            flip = 3 if turned else 0
            for start in RECT_HOME_STARTS:
                if (call, start) == (901, 202):
                    continue                      # at home already (hexmoves.py)
                offset = RECT_HOME_RING_OFFSET.get(start, 0)
                shift = (2 * (s - 1) + offset) % 12   # ring places to go clockwise
                step = -1 if shift <= 6 else 1        # counter-clockwise when shorter
                count = shift if shift <= 6 else 12 - shift
                paths = {k: [] for k in positions}
                # the shipped slot (1..12) each written position stands on
                order = RECT_AUTHORED_ORDER.get(start, range(1, 13))
                slot = {k: j for j, k in enumerate(order, 1) if k <= 6}

                def leg(frm, to):
                    # in step to the end: those who turn at the end of the walk take a little
                    # longer, the others wait for them
                    walks = synced_go(frm, to)
                    frames = {k: dance(frm[k], acts, 3500)[2] for k, acts in walks.items()}
                    for k, acts in walks.items():
                        paths[k].extend(acts + ([('P', max(frames.values()) - frames[k])]
                                                if frames[k] < max(frames.values()) else []))
                    return to

                here = {k: at(start, k) for k in positions}
                if start in RECT_HOME_LEAD:
                    lead, into = RECT_HOME_LEAD[start]
                    paths, here, form, _ = dance_in_step(rect, start, here, ((lead, '1000'),))
                    assert form == into and all(here[k] == place(into, slot[k]) for k in positions), start
                here = leg(here, {k: place(247, slot[k] + offset) for k in positions})
                for i in range(1, count + 1):
                    # slide on round the ring, still facing in as at the first place
                    here = leg(here, {k: place(247, slot[k] + offset + step * i)[:2] + (here[k][2],)
                                      for k in positions})
                if turned:
                    for k in positions:
                        paths[k].append(('C', 8, 16))
                    here = {k: turn_place(here[k], 3, 6400) for k in positions}
                leg(here, {k: place(202, slot[k] + offset - shift, flip) for k in positions})
                move(call, start, ('1000', [(str(k), paths[k]) for k in positions]))
