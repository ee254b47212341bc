"""More Basic and Mainstream moves: the calls of the first edition from further start formations
and the Mainstream calls it did not have. See moves.py for the action vocabulary and calls.py for
the figures and helpers shared with it.

Paths keep every pair of dancers at least 200 twips apart: dancers who pass each other in one lane
pull by (calls.pull_by: out to the side by the meeting point, back onto the lane after it), and
dancers who walk at the same time take the same number of frames.
"""
import math

import moves
from calls import ALL, CENTRES, ENDS, HEADS, NORMAL, SIDES, at, each, fwd, go, pull_by, settle_into
from moves import FORMS, PI, dance, move, opposite

BOYS, GIRLS = '2050', '2060'


def via(*points):
    """Walk through the places given, each (x, y, facing): straight legs, turning at the places."""
    return [('GO',) + p for p in points]


def extend_move(call, start, *blocks):
    """Adds act blocks to a move written elsewhere (a further designator for the same call and
    start), or replaces its block of the same head; the blocks of the move stay in descending
    order of their heads."""
    mvid = call * 1000 + start
    moves.CURRENT[0] = mvid
    old_call, old_start, code = moves.MOVES[mvid]
    heads = {b[0] for b in blocks}
    found = [('X' + b) for b in code[3:].split('X') if b and b[:4] not in heads]
    for b in blocks:
        text, _, _ = moves.block(start, b[0], b[1], b[2] if len(b) > 2 else None)
        found.append(text)
    found.sort(key=lambda t: -int(t[1:5]))
    moves.MOVES[mvid] = (old_call, old_start, code[:3] + ''.join(found))


# ------------------------------------------------------------------ heads / sides from the squared set

# PASS THRU: the active couples walk in and pass the opposite couple by the right shoulder: back
# to back in the middle facing the walls they walked toward, the others at home (formation 57).
move(107, 2, (HEADS, [('12', pull_by(1800, meet=1500))]), (SIDES, [('34', pull_by(1800, meet=1500))]))


# ------------------------------------------------------------------ from a double pass thru

def square_thru_path(hands, first, beside, left_dancer, across=None, meet=None, right_first=False):
    """Square thru (right_first) or left square thru in lanes: pull by, turn a quarter in toward
    the centre of the box after every hand but the last. first: the walk of the first hand (met after meet); then beside (with the partner) and
    across (with the opposite; beside again when None) alternately."""
    turn = -8 if left_dancer else 8
    acts = []
    for h in range(hands):
        dist = first if h == 0 else (beside if h % 2 == 1 or across is None else across)
        acts += pull_by(dist, meet=meet if h == 0 else None, left_hand=(h % 2 == (1 if right_first else 0)))
        if h < hands - 1:
            acts.append(('T', turn))
    return acts


# CENTERS SQUARE THRU 3 from a double pass thru: the centre couples square thru three hands and end
# facing the outside couples: an eight chain thru.
move(23, 38, (CENTRES, [('3', square_thru_path(3, 600, 600, True, right_first=True)),
                        ('4', square_thru_path(3, 600, 600, False, right_first=True))]))


# ------------------------------------------------------------------ from parallel waves

def scoot_back(right):
    """Trailers step into the middle row, turn half by the right (left) hand with the trailer of the
    other wave and step out to the leader's place; leaders run into the trailer's place."""
    hand = PI if right else 0.0
    trail = [fwd_steps(700, 9), ('H', 2, 300, hand, 12), fwd_steps(700, 9)]
    run = [('R', -16 if right else 16, 300, 0, 0)]
    return trail, run


def fwd_steps(dist, steps):
    return ('L', dist, 0.0, steps)


# SCOOT BACK from parallel waves (each pair of lanes is a box circulate formation): right-hand
# waves stay right-hand waves, left-hand waves left-hand waves, trailers and leaders exchanged.
trail, run = scoot_back(True)
move(182, 31, (ALL, [('12', trail), ('34', run)]))
trail, run = scoot_back(False)
move(182, 32, (ALL, [('23', trail), ('14', run)]))

# WALK AND DODGE from parallel waves: the trailers walk ahead into the other wave's place, the
# leaders side-step into the next lane (right in right-hand waves, left in left-hand ones): lines
# facing out.
move(157, 31, (ALL, [('12', [fwd_steps(1400, 18)]), ('34', [('L', 600, PI / 2, 8)])]))
move(157, 32, (ALL, [('23', [fwd_steps(1400, 18)]), ('14', [('L', 600, -PI / 2, 8)])]))


# ------------------------------------------------------------------ bend the line from two-faced lines

# BEND THE LINE from two-faced lines: each half of the line turns toward the other, the ends
# moving forward and the centres back: facing lines across the set. In right-hand two-faced lines
# both halves turn to the right, in left-hand ones to the left.
move(114, 33, (ALL, each({1: via((1500, 2500, 24)), 2: via((1500, 3100, 24)),
                          3: via((2900, 3100, 8)), 4: via((1500, 1900, 24))})))
move(114, 34, (ALL, each({1: via((2900, 3100, 8)), 2: via((2900, 2500, 8)),
                          3: via((1500, 2500, 24)), 4: via((2900, 1300, 8))})))


# ------------------------------------------------------------------ slide thru and star thru from an eight chain thru

# SLIDE THRU from an eight chain thru: pass thru by the right shoulder, the boys face right and the
# girls left, and the new couples spread into facing lines across the set. STAR THRU ends the same
# way: each boy and the girl he faces turn a quarter into a couple, the girl passing on his right.
def by_box_place(start, ends, lead=()):
    """One part per position of a formation of two boxes (the eight chain thru): ends maps each place
    of the south box to where its dancer goes; a position in the north box goes to the opposite of
    where its opposite goes. lead: the actions danced before walking there."""
    parts = {}
    for k in range(1, 5):
        p = at(start, k)
        t = ends.get(p) or opposite(ends[opposite(p)])
        parts[k] = list(lead) + via(t)
    return each(parts)


def eight_chain_to_lines():
    ends = {(1900, 3300, 0): (1500, 2500, 24), (1900, 2500, 16): (1500, 3100, 24),
            (2500, 2500, 16): (2900, 3100, 8), (2500, 3300, 0): (2900, 2500, 8)}
    return by_box_place(5, ends, pull_by(800))


move(158, 5, (NORMAL, eight_chain_to_lines()))
move(128, 5, (NORMAL, eight_chain_to_lines()))


# ------------------------------------------------------------------ sweep a quarter from facing lines

# SWEEP A QUARTER from facing lines: the lines step up until each box of facing couples is square,
# each box wheels a quarter round its centre (169 clockwise, 170 counter-clockwise) and the
# couples now outside step out: an eight chain thru across the set.
for call, amount in ((169, 8), (170, -8)):
    paths = {k: [fwd_steps(400, 6), ('CL', amount, 424, PI / 4 if k % 2 else -PI / 4, 12)] for k in range(1, 5)}
    move(call, 25, (ALL, each(settle_into(25, paths))))


# ------------------------------------------------------------------ run from columns and left-hand waves

RUN_R, RUN_L = [('R', -16, 300, 0, 0)], [('R', 16, 300, 0, 0)]
SLIDE_R, SLIDE_L = [('L', 600, PI / 2, 10)], [('L', 600, -PI / 2, 10)]


# BOYS / GIRLS RUN from columns: the runners go round the dancer beside them, who slides into the
# runner's place, and the couples facing out step out: a trade by. In the columns the runners of
# the two sides of a box (and the two centre girls) would meet on a round run, so they run flat:
# a cell's third ahead, across, and back into the place, turning as they go.
def flat_run(right):
    s = -1 if right else 1
    return [('L', 224, -s * 0.4636, 3), ('T', 8 * s), ('L', 400, 0.0, 5), ('T', 8 * s), ('L', 224, s * 0.4636, 3)]


def column_run(runners, right):
    # the slider dips a sixth of a cell away from the runner as it passes under the flat part
    r = 1 if right else -1
    side = [('P', 6), ('L', 141, r * PI / 4, 1), ('L', 400, r * PI / 2, 4), ('L', 141, r * 3 * PI / 4, 1)]
    partner = {1: 4, 4: 1, 2: 3, 3: 2}    # the dancer beside each position
    paths = {}
    for k in runners:
        paths[k] = flat_run(right)
        paths[partner[k]] = side
    return settle_into(35 if right else 36, paths)


move(174, 35, (BOYS, each(column_run((1, 3), True))), (GIRLS, each(column_run((2, 4), True))))
move(174, 36, (BOYS, each(column_run((1, 3), False))), (GIRLS, each(column_run((2, 4), False))))

# RUN from left-hand waves: the runners go round the dancer beside them by the left; the ends make
# right-hand two-faced lines, the centres left-hand ones.
move(174, 32, (BOYS, [('13', RUN_L), ('24', SLIDE_L)]), (GIRLS, [('24', RUN_L), ('13', SLIDE_L)]),
     (ENDS, [('13', RUN_L), ('24', SLIDE_L)]), (CENTRES, [('24', RUN_L), ('13', SLIDE_L)]))


# ------------------------------------------------------------------ couples trade

# COUPLES TRADE from two-faced lines (TRADE as couples): the two couples of each line trade,
# each wheeling half round the centre of the line (right-hand lines to the right, left-hand lines
# to the left), the outside dancer on the wide arc; both arcs take the same frames.
extend_move(176, 33, ('1001', [('13', [('R', -16, 900, 0, 4)]), ('24', [('R', -16, 300, 0, 4)])]))
extend_move(176, 34, ('1001', [('24', [('R', 16, 900, 0, 4)]), ('13', [('R', 16, 300, 0, 4)])]))


# ------------------------------------------------------------------ new Mainstream calls

# STEP TO A WAVE (520) from an eight chain thru: the facing dancers of each box step forward into a
# right-hand wave across the box: parallel right-hand waves.
move(520, 5, (ALL, by_box_place(5, {(1900, 3300, 0): (1300, 2900, 0), (1900, 2500, 16): (1900, 2900, 16),
                                    (2500, 3300, 0): (2500, 2900, 0), (2500, 2500, 16): (3100, 2900, 16)})))

# LEFT SWING THRU (521) from left-hand waves: left hands half, then the new centres right hands
# half: left-hand waves again.
move(521, 32, (ALL, [('13', [('H', 2, 300, 0.0, 12), ('H', 2, 300, PI, 12)]), ('24', [('H', 2, 300, 0.0, 12)])]))

# EXTEND (522): the tag progression one step on. From the right-hand quarter tag the dancers of the
# centre wave step out to the outside couples they face and make right-hand waves with them (the
# half tag: parallel right-hand waves); from parallel right-hand waves the trailers step into one
# centre wave and the leaders close up as a couple facing out (the three-quarter tag); from the
# three-quarter tag the wave's dancers step up behind the couple they face (a completed double
# pass thru).
move(522, 40, (ALL, each({1: via((1300, 2900, 0)), 2: [('P', 8)], 3: via((3100, 2900, 16)),
                          4: via((2500, 1500, 0))})))
move(522, 31, (ALL, each({1: via((1300, 2200, 0)), 2: via((2500, 2200, 0)), 4: [('P', 8)],
                          3: via((2500, 2900, 16))})))
move(522, 41, (ALL, each({1: via((2500, 3300, 16)), 2: via((1900, 3300, 16)), 3: via((2500, 2500, 16)),
                          4: via((2500, 1900, 0))})))


# CROSS RUN (529) from waves: the designated dancers run across to the far one of the two
# non-designated dancers (their run passes outside the line: a half arc of a cell's radius), who
# slide apart into the places they leave: right-hand waves become left-hand waves and back.
def cross_run(right_wave):
    # right-hand waves: ends run right, centres run left; left-hand waves the other way round
    ends_run = [('R', -16 if right_wave else 16, 600, 0, 4)]
    ctrs_run = [('R', 16 if right_wave else -16, 600, 0, 4)]
    # the others slide into the runners' places: to the right in right-hand waves
    slide = [('L', 600, PI / 2 if right_wave else -PI / 2, 24)]
    ends = [('13', ends_run), ('24', slide)]
    ctrs = [('24', ctrs_run), ('13', slide)]
    return ends, ctrs


for start, right_wave in ((31, True), (32, False)):
    ends, ctrs = cross_run(right_wave)
    move(529, start, (ENDS, ends), (CENTRES, ctrs), (BOYS, ends), (GIRLS, ctrs))

# SHOOT THE STAR FULL AROUND (531): the thar turns once round by the hands held and stays a thar.
move(531, 44, (ALL, [('1234', [('H', 4, 300, 0.0, 24)])]))
move(531, 45, (ALL, [('1234', [('H', 4, 300, PI, 24)])]))


# LEFT SQUARE THRU 1..4 (525..528): the square thru started with the left hand, so that the first
# pull by passes left shoulders; the dancers turn in toward the centre of their box as in the square
# thru and end on the same places.
for call, hands in zip(range(525, 529), range(1, 5)):
    l, r = (square_thru_path(hands, 1800, 600, True, meet=1500), square_thru_path(hands, 1800, 600, False, meet=1500))
    others = [('P', 24), fwd(400, 6)] if hands % 2 == 0 else None
    heads = [('1', l), ('2', r)] + ([('34', others)] if others else [])
    sides = [('3', l), ('4', r)] + ([('12', others)] if others else [])
    move(call, 2, (HEADS, heads), (SIDES, sides))
    for start, across in ((5, 800), (25, 1400)):
        paths = {k: square_thru_path(hands, across, 600, k % 2 == 1, across) for k in range(1, 5)}
        move(call, start, (ALL, each(settle_into(start, paths))))


# ------------------------------------------------------------------ circulates of the designated dancers

# In lines of four the ends and the centres each have their own circulate path round the two lines:
# a dancer facing in walks ahead to the place in the other line, a dancer facing out runs round to
# the other place of its path in its own line (a centre by the centre beside it, an end round the
# outside of the line on a wide arc). Both runs take the frames of the end's wide arc.
def circulate_part(walkers, runners, right, radius):
    run = [('R', -16 if right else 16, radius, 0, 4)]
    return [(walkers, [('L', 1400, 0.0, 20)]), (runners, run)]


def lines_circulate(ends_in, ends_out, ends_right, ctrs_in, ctrs_out, ctrs_right):
    ends = circulate_part(ends_in, ends_out, ends_right, 900)
    ctrs = circulate_part(ctrs_in, ctrs_out, ctrs_right, 300)
    return ends, ctrs


# right-hand waves: boys are the ends in the normal arrangement. Everybody circulating from waves
# is the ends and the centres circulating at once (ends stay ends, centres stay centres): this
# block replaces the first edition's, which ran the ends facing out into the centres' places.
ends, ctrs = lines_circulate('1', '3', True, '2', '4', False)
extend_move(132, 31, (ALL, ends + ctrs), (ENDS, ends), (CENTRES, ctrs), (BOYS, ends), (GIRLS, ctrs))
ends, ctrs = lines_circulate('3', '1', False, '2', '4', True)
extend_move(132, 32, (ALL, ends + ctrs), (ENDS, ends), (CENTRES, ctrs), (BOYS, ends), (GIRLS, ctrs))
# two-faced lines: everybody circulating is the couples circulate of the two lines
ends, ctrs = lines_circulate('1', '3', True, '2', '4', True)
move(132, 33, (ALL, ends + ctrs), (ENDS, ends), (CENTRES, ctrs), (BOYS, ends), (GIRLS, ctrs))
ends, ctrs = lines_circulate('2', '4', False, '1', '3', False)
move(132, 34, (ALL, ends + ctrs), (ENDS, ends), (CENTRES, ctrs), (BOYS, ends), (GIRLS, ctrs))


# ------------------------------------------------------------------ tag the line, face in / out / left / right

# TAG THE LINE FACE IN (532), OUT (533), LEFT (534), RIGHT (535) from lines, waves and two-faced
# lines: every dancer faces the centre of its line and the two halves pass each other right
# shoulder to right shoulder, each on its own lane a half cell off the line (east on the north
# lane), to the far end of the line: a completed double pass thru across the set, on the lanes
# 400 in from the lines. Then every dancer turns a quarter: in toward the centre line of the set
# (facing lines), out (lines facing out), left or right (two-faced lines), and the lines spread to
# their places.
def tag_path(start, k):
    x, y, f = at(start, k)
    east = x < 2200
    turn = ((24 if east else 8) - f + 16) % 32 - 16
    lane = y - 300 if east else y + 300
    leader = x in (1900, 2500)                 # the dancer nearer the centre walks in front
    far = (3300 if leader else 2500) if east else (1100 if leader else 1900)
    final = 2500 if y > 2200 else 1900
    return [('T', turn), ('GO', x, lane, (f + turn) % 32), ('GO', far, lane, (f + turn) % 32),
            ('GO', far, final, (f + turn) % 32)]


def face(place, how):
    """The quarter turn of a dancer standing at place (facing east or west on a lane of the
    completed double pass thru) for FACE IN / OUT / LEFT / RIGHT."""
    x, y, f = place
    if how in ('left', 'right'):
        return 8 if how == 'left' else -8
    north = (y < 2200) == (how == 'in')      # the south lane faces north to face in
    want = 16 if north else 0
    return ((want - f + 16) % 32) - 16


for call, how in ((532, 'in'), (533, 'out'), (534, 'left'), (535, 'right')):
    for start in (30, 31, 32, 33, 34):
        paths = {}
        for k in range(1, 5):
            path = tag_path(start, k)
            paths[k] = path + [('T', face(dance(at(start, k), path)[0], how))]
        move(call, start, (ALL, each(settle_into(start, paths))))


# ------------------------------------------------------------------ cast off 3/4 from lines facing out

# CAST OFF 3/4 from lines facing out: each half of a line works as a couple round its end, who
# turns in place, while the centre walks three quarters round it, forward; the couples now face
# across the set: facing lines across, the lines spread to their places.
move(156, 30, (ALL, each(settle_into(30, {2: [('T', -24)], 1: [('R', -24, 600, 0, 0)],
                                          3: [('T', 24)], 4: [('R', 24, 600, 0, 0)]}))))


# ------------------------------------------------------------------ dixie style to a wave

# DIXIE STYLE TO A WAVE (523) from facing lines: in each box the couples slide together into a
# tandem, the right-hand dancer in front (the left-hand dancer a step back and to the right); the
# right-hand dancers pull by (right shoulders, on lanes a third of a cell apart), and each touches
# left hands with the left-hand dancer it meets and turns a quarter: a left-hand wave along each
# box, the waves spread to the places of parallel left-hand waves across the set. Positions 1, 2
# are the left box's south couple, 3, 4 the right box's; the north couples are their opposites.
def dixie(dx, final_x, arrive):
    """dx: the box's offset from the left box; final_x: the column its wave ends on; arrive: the
    frame at which the right-hand dancers reach the dancers they touch. The right-hand dancers pull
    by on lanes 200 apart and come up to the touch along a column 200 beside the dancer waiting
    there; the two turn off the touch when both are there."""
    lane = 1500 + dx
    start_r, start_l = at(25, 4 if dx else 2), at(25, 3 if dx else 1)
    right_hand = [('GO', lane, 2600, 0), ('GO', lane, 2000, 0), ('GO', final_x + 100, 1800, 0)]
    so_far = dance(start_r, right_hand)[2]
    right_hand += [('P', arrive - 4 - so_far), ('GO', final_x + 100, 1500, 0), ('P', 2), ('GO', final_x + 100, 1300, 0),
                   ('GO', final_x, 1300, 8)]
    left_hand = [('GO', final_x + 100, 3100, 0)]
    so_far = dance(start_l, left_hand)[2]
    left_hand += [('P', arrive - 8 - so_far), ('GO', final_x + 100, 2900, 0), ('P', 2),
                  ('GO', final_x + 100, 2500, 0), ('GO', final_x, 2500, 8)]
    return right_hand, left_hand


r_left, l_left = dixie(0, 1500, 24)
r_right, l_right = dixie(1200, 2900, 24)
move(523, 25, (ALL, each({1: l_left, 2: r_left, 3: l_right, 4: r_right})))


# ------------------------------------------------------------------ spin the top from left-hand waves

# SPIN THE TOP from left-hand waves: ends and centres turn half by the left hand they hold, then
# the new centres cast off three quarters by the right while the new ends move up a quarter round
# the outside: a left-hand tidal wave along the set's axis (the fan the top of calls_plus.py after
# the half turn). As from right-hand waves, the two waves step apart between the half turn and the
# three quarters, and every pair turns about its held hands.
def spin_the_top_left():
    from calls import spin_the_top_tidal
    return spin_the_top_tidal(32, ('H', 2, 300, 0.0, 12), {2: (2200, 4300, 24), 1: (2200, 3700, 8),
                                                           3: (2200, 3100, 24), 4: (2200, 2500, 8)})


move(154, 32, (ALL, spin_the_top_left()))
