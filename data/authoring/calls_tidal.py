"""Moves from the common starts the earlier files left out (heads / sides star thru from the squared
set, wheel and deal from one-faced lines, ends / centres circulate from facing lines) and the tidal
formations: one line of eight across the set. See moves.py for the action vocabulary and
calls_ms.py for the helpers; every pair of dancers keeps the 200-twip spacing."""
from calls import ALL, CENTRES, ENDS, HEADS, SIDES, at, dosado, each, fwd, pull_by
from calls_ms import extend_move, via
from moves import PI, move, turn_place


def turned(points, flip):
    """Places (x, y, facing) turned by flip quarters about the floor centre."""
    return [turn_place(p, flip) for p in points]


# ------------------------------------------------------------------ heads / sides star thru

# HEADS (SIDES) STAR THRU from the squared set: each active boy meets the opposite girl in the
# middle (they stand on the same column), she turns a quarter left under his arm while he turns a
# quarter right, passing her on his right, and the two stand as a couple back to back with the other
# new couple, facing the side couples, who step in 400 behind them: a double pass thru across the
# set. Boy and girl walk on lanes 100 either side of their column, so that they pass 200 apart.
def heads_star_thru(flip):
    # boy 1 meets girl 3 on the west column, girl 1 meets boy 3 on the east one (the far couple
    # dances the same paths turned half round)
    paths = {1: [(1800, 3300, 0), (1800, 1900, 0), (1900, 1900, 24)],
             2: [(2400, 3300, 0), (2400, 1900, 0), (2500, 1900, 8)]}
    parts = {}
    for k, pts in paths.items():
        parts[k + 2 * flip] = via(*turned(pts, flip))
    for k in (3, 4):
        parts[(k + 2 * flip - 1) % 4 + 1] = [fwd(400, 6)]
    return each(parts)


move(128, 2, (HEADS, heads_star_thru(0)), (SIDES, heads_star_thru(1)))


# ------------------------------------------------------------------ wheel and deal from one-faced lines

# WHEEL AND DEAL from lines facing out and facing lines: in each line the left-hand couple steps
# forward and wheels right half round its right dancer (the centre of the line), while the
# right-hand couple wheels left half round its left dancer, backing up a step, and so ends in front
# of the other couple: tandem couples facing the other way. Lines facing out become a double pass
# thru (the right-hand couples the leaders in the middle), facing lines a completed double pass thru.
def one_faced_wheel_and_deal(left_out, left_pivot, right_pivot, right_out):
    return each({left_out: [('R', -16, 600, 400, 0)], left_pivot: [fwd(400, 6), ('T', -16)],
                 right_pivot: [back_steps(400, 6), ('T', 16)], right_out: [back_steps(400, 6), ('R', 16, 600, 0, 0)]})


def back_steps(dist, steps):
    return ('L', dist, PI, steps)


move(136, 30, (ALL, one_faced_wheel_and_deal(3, 4, 1, 2)))
move(136, 25, (ALL, one_faced_wheel_and_deal(1, 2, 3, 4)))


# ------------------------------------------------------------------ ends / centres circulate from lines

# ENDS (CENTRES) CIRCULATE from facing lines: the designated dancers face in and walk ahead across to
# the same place in the other line, passing the dancer coming the other way right shoulder to right
# shoulder, and stand there facing out: inverted lines (ends facing out, or centres facing out). From
# inverted lines the dancers still facing in circulate across the same way: lines facing out. (From
# lines facing out, or by the dancers facing out of inverted lines, two dancers would circulate to
# the same place: not a circulate.) By everybody from facing lines the ends and the centres circulate
# at once: each dancer walks straight across past the one it faces, as in a pass thru: lines facing
# out.
CROSS = pull_by(1400)
move(132, 25, (ALL, [('1234', CROSS)]), (ENDS, [('14', CROSS)]), (CENTRES, [('23', CROSS)]))
move(132, 74, (CENTRES, [('23', CROSS)]))
move(132, 75, (ENDS, [('14', CROSS)]))


# ------------------------------------------------------------------ tidal formations

# The tidal formations are one line of eight across the middle of the set (formations 70 RH and 71 LH
# TIDAL WAVE, 72 RH and 73 LH TIDAL TWO-FACED LINE): the dancers stand a cell (600) apart from 100 to
# 4300, their opposites on the other half. Positions 1..4 are the west half: 70 and 72 from the west
# end 1, 2, 4, 3 (as the ocean waves and two-faced lines), 73 2, 1, 3, 4 (as the left-hand two-faced
# lines), so that in the NORMAL arrangement the couples stand boy left, girl right.
RIGHT_HALF, LEFT_HALF = ('H', 2, 300, PI, 12), ('H', 2, 300, 0.0, 12)


# STEP TO A WAVE (520) and DOSADO TO A WAVE (167) from facing lines: the lines slide apart to every
# other cell of the tidal line (the south line on the west cells of each pair, the north line on the
# east ones), then each dancer steps forward to the dancer faced, right shoulder to right shoulder:
# a right-hand tidal wave.
def into_tidal_wave(lead=()):
    xs = {1: 100, 2: 1300, 3: 2500, 4: 3700}
    return each({k: list(lead) + [('GO', x, 2900, 0), ('GO', x, 2200, 0)] for k, x in xs.items()})


move(520, 25, (ALL, into_tidal_wave()))
move(167, 25, (ALL, into_tidal_wave(dosado(1400))))


# SWING THRU (173) from a tidal wave: each wave of four swings thru on its own: the right-hand pairs
# turn half by the right, then the centres of each four half by the left (the two in the very middle
# of the line hold no hands in the second part and wait). GRAND SWING THRU (210): the same, but
# everybody who can turns in each part, so that the very centres turn half by the hand they hold
# too. From the left-hand tidal wave the right-hand pairs are the centres of each four (and, for
# the grand swing thru, the very centres).
move(173, 70, (ALL, each({1: [RIGHT_HALF, LEFT_HALF], 2: [RIGHT_HALF, ('P', 12)],
                          3: [RIGHT_HALF, LEFT_HALF], 4: [RIGHT_HALF, ('P', 12)]})))
move(173, 71, (ALL, each({1: [('P', 12), LEFT_HALF], 2: [RIGHT_HALF, LEFT_HALF],
                          3: [('P', 12), LEFT_HALF], 4: [RIGHT_HALF, LEFT_HALF]})))
move(210, 70, (ALL, each({1: [RIGHT_HALF, LEFT_HALF], 2: [RIGHT_HALF, ('P', 12)],
                          3: [RIGHT_HALF, LEFT_HALF], 4: [RIGHT_HALF, LEFT_HALF]})))
move(210, 71, (ALL, each({1: [('P', 12), LEFT_HALF], 2: [RIGHT_HALF, LEFT_HALF],
                          3: [RIGHT_HALF, LEFT_HALF], 4: [RIGHT_HALF, LEFT_HALF]})))

# TRADE (176) from a tidal wave: every pair of the four miniwaves trades by the hand it holds; the
# CENTRES (the middle four) trade in their two miniwaves. The line stays a tidal wave.
move(176, 70, (ALL, [('1234', [RIGHT_HALF])]), (CENTRES, [('34', [RIGHT_HALF])]))
move(176, 71, (ALL, [('1234', [LEFT_HALF])]), (CENTRES, [('34', [LEFT_HALF])]))


# SPIN THE TOP (154) from a tidal wave: each wave of four spins the top: ends and centres turn half by
# the hand they hold, the new centres three quarters by the other hand while the new ends move up a
# quarter round the outside; each four's wave now lies across the line, the two side by side, and
# they close in to the places of parallel waves (right-hand waves stay right-hand).
def tidal_spin_the_top(right):
    half, three = (RIGHT_HALF, ('H', 3, 300, 0.0, 18)) if right else (LEFT_HALF, ('H', 3, 300, PI, 18))
    up = ('R', -8 if right else 8, 900, 0, 0)
    if right:    # after the half: 2 west end, 4 east end; 1, 3 the new centres
        ends = {1: (1500, 1900, 8), 3: (1500, 2500, 24), 2: (1500, 1300, 24), 4: (1500, 3100, 8)}
    else:
        ends = {3: (1500, 1900, 24), 1: (1500, 2500, 8), 4: (1500, 1300, 8), 2: (1500, 3100, 24)}
    parts = {}
    for k, place in ends.items():
        turn = three if k in (1, 3) else up
        parts[k] = [half, turn, ('GO',) + place]
    return each(parts)


move(154, 70, (ALL, tidal_spin_the_top(True)))
move(154, 71, (ALL, tidal_spin_the_top(False)))


# COUPLES HINGE (178) between parallel two-faced lines and a tidal two-faced line: each line of four
# hinges as couples (a quarter round the middle of the line, to the right in right-hand lines, to the
# left in left-hand ones). Out of parallel lines the lines first back apart, so that the hinged
# lines stand end to end; out of the tidal line each half hinges and the two close in to the places
# of parallel lines.
def couples_hinge(form, right, outside, inside, apart):
    """outside / inside: {position: facing way of the line} of the outer and inner dancer of each
    couple; apart: the step of each position before (out of parallel lines) or after (out of the
    tidal line) the hinge: positive forward."""
    tt = -8 if right else 8
    parts = {}
    for k in outside + inside:
        arc = ('R', tt, 900 if k in outside else 300, 0, 4)
        step = apart[k]
        walk = ('L', abs(step), 0.0 if step > 0 else PI, 6)
        parts[k] = [walk, arc] if form in (33, 34) else [arc, walk]
    return each(parts)


move(178, 33, (ALL, couples_hinge(33, True, (1, 3), (2, 4), {1: -500, 2: -500, 3: 500, 4: 500})))
move(178, 34, (ALL, couples_hinge(34, False, (2, 4), (1, 3), {1: -500, 2: -500, 3: 500, 4: 500})))
move(178, 72, (ALL, couples_hinge(72, True, (1, 3), (2, 4), {1: 500, 2: 500, 3: -500, 4: -500})))
move(178, 73, (ALL, couples_hinge(73, False, (2, 4), (1, 3), {1: 500, 2: 500, 3: -500, 4: -500})))


# WHEEL AND DEAL (136) from a tidal two-faced line: each four wheels and deals as a two-faced line
# (the outside dancer of each couple steps ahead and wheels round the inside one, who steps ahead and
# turns in place): facing couples side by side, who close in to facing lines.
def tidal_wheel_and_deal(right, outside, inside, places):
    tt = -16 if right else 16
    parts = {}
    for k in outside:
        parts[k] = [('R', tt, 600, 400, 0), ('GO',) + places[k]]
    for k in inside:
        parts[k] = [fwd(400, 11), ('T', tt), ('P', 4), ('GO',) + places[k]]   # as long as the wheel
    return each(parts)


move(136, 72, (ALL, tidal_wheel_and_deal(True, (1, 3), (2, 4), {2: (1300, 1500, 16), 1: (1900, 1500, 16),
                                                                 3: (1300, 2900, 0), 4: (1900, 2900, 0)})))
move(136, 73, (ALL, tidal_wheel_and_deal(False, (2, 4), (1, 3), {1: (1300, 2900, 0), 2: (1900, 2900, 0),
                                                                  4: (1300, 1500, 16), 3: (1900, 1500, 16)})))


# ------------------------------------------------------------------ heads / sides step to a wave

# HEADS (SIDES) STEP TO A WAVE from the squared set: each active dancer walks in to the opposite
# dancer on its column and they step to a right-hand miniwave; the four make one right-hand wave
# across the middle between the couples at home (formation 76): the boys on the ends, the girls in
# the middle. From there the CENTRES (the wave) swing thru, or spin the top while the couples at
# home step in to face the turned wave: a right-hand quarter tag.
def heads_step_to_a_wave(flip):
    paths = {1: [(1300, 2200, 0)], 2: [(2500, 2200, 0)]}
    return each({k + 2 * flip: via(*turned(pts, flip)) for k, pts in paths.items()})


move(520, 2, (HEADS, heads_step_to_a_wave(0)), (SIDES, heads_step_to_a_wave(1)))
move(173, 76, (CENTRES, each({1: [RIGHT_HALF, LEFT_HALF], 2: [RIGHT_HALF, ('P', 12)]})))
move(154, 76, (CENTRES, each({1: [RIGHT_HALF, ('H', 3, 300, 0.0, 18), ('GO', 2200, 1900, 8)],
                              2: [RIGHT_HALF, ('R', -8, 900, 0, 0), ('GO', 2200, 3100, 8)],
                              3: [('P', 12), fwd(800, 12)], 4: [('P', 12), fwd(800, 12)]})))


# ------------------------------------------------------------------ separate around two to a line

# SEPARATE AROUND TWO TO A LINE (571) from the heads (sides) back to back in the middle: the active
# dancers turn away from their partner and walk round the outside of both dancers of the couple at
# home on that side, passing their opposite behind that couple right shoulder to right shoulder,
# and come in to the far end of the line; the couples at home step forward 400 to let them pass
# and 400 more into the middle of the lines: facing lines, the actives on the ends. Written for boy
# 1 (going west) and girl 1 (going east, the mirror of girl 3's path round the west couple).
def mirror_points(points):
    return [(4400 - x, 4400 - y, (f + 16) % 32) for x, y, f in points]


GIRL_3_ROUND_TWO = [(500, 3100, 8), (500, 1300, 0), (1500, 1300, 24)]
move(571, 57, (ALL, each({1: via((700, 1300, 8), (700, 3100, 16), (1500, 3100, 24)),
                          2: via(*mirror_points(GIRL_3_ROUND_TWO)),
                          3: [fwd(400, 6), ('P', 40), fwd(400, 6)], 4: [fwd(400, 6), ('P', 40), fwd(400, 6)]})))


# ------------------------------------------------------------------ spin chain thru

# SPIN CHAIN THRU (216) from parallel waves: ends and centres turn half by the hand they hold; the new
# centres turn three quarters by the other hand and make one wave across the middle of the set (they
# close up 100 to its places); its very centres turn half by the first hand; the centres of that
# wave turn three quarters by the other hand back into the waves. Meanwhile the new ends move up
# round the ends' path of both waves while the centres work (the one facing in walks across to the
# other wave and runs round to its other end, and again; the one facing out runs first), so that
# each ends on the end place it took in the first half turn, as the outside checker dances it (from
# the corner waves the square stands a circulate from the right and left grand): parallel waves of
# the same hand.
def spin_chain_thru(right):
    half = RIGHT_HALF if right else LEFT_HALF
    three = ('H', 3, 300, 0.0, 18) if right else ('H', 3, 300, PI, 18)
    across = ('L', 1400, 0.0, 12)
    run = ('R', -16 if right else 16, 900, 0, 4)
    if right:    # 1 and 3 the new centres; 4 the new end facing in, 2 the end facing out
        return each({1: [half, three, ('GO', 2200, 2500, 8), half, three, ('GO', 1900, 1500, 16)],
                     3: [half, three, ('GO', 2200, 3100, 24), ('P', 12), three, ('GO', 1900, 2900, 16)],
                     4: [half, across, run, across, run], 2: [half, run, across, run, across]})
    return each({3: [half, three, ('GO', 2200, 2500, 24), half, three, ('GO', 2500, 1500, 16)],
                 1: [half, three, ('GO', 2200, 3100, 8), ('P', 12), three, ('GO', 2500, 2900, 16)],
                 4: [half, across, run, across, run], 2: [half, run, across, run, across]})


move(216, 31, (ALL, spin_chain_thru(True)))
move(216, 32, (ALL, spin_chain_thru(False)))
