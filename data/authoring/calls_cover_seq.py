"""Moves that the checked sequences from the less usual starts (tests/data/sd_sequences_starts.txt)
stopped at, written from an end formation the floor already has."""
from calls import ALL, each
from calls_ms import via
from moves import move

# EXTEND (522) from the left-hand quarter tag: the mirror image of the right-hand quarter tag's
# extend. The couple facing in steps up and apart to meet the wave's dancers, who step out to them:
# parallel left-hand waves.
move(522, 87, (ALL, each({1: via((3100, 2900, 0)), 2: [('P', 8)], 3: via((1300, 2900, 16)),
                          4: via((1900, 1500, 0))})))


# LEFT SWING THRU (521) from the eight chain thru: the facing dancers of each box first step
# forward into a left-hand wave across the box (the mirror image of the step to a wave: the dancer
# facing north on the box's west side walks straight up, its partner slides out past the west end),
# then all dance the left swing thru of the left-hand waves from the place they reached. Those with
# the shorter walk wait, so that the wave starts the swing together.
def left_swing_thru_from_eight_chain():
    from calls import at
    from calls_ms import by_box_place
    from moves import FORMS, SQUARE, dance, opposite
    left_wave = {(1900, 3300, 0): (1900, 2900, 0), (1900, 2500, 16): (1300, 2900, 16),
                 (2500, 3300, 0): (3100, 2900, 0), (2500, 2500, 16): (2500, 2900, 16)}
    walks = dict((int(k), acts) for k, acts in by_box_place(5, left_wave))
    swing = {}
    for pos, acts in SQUARE.blocks[521032][0][1]:
        for c in pos:
            swing[int(c, 16)] = acts
    lands, frames = {}, {}
    for k, walk in walks.items():
        place, _, n = dance(at(5, k), walk)
        frames[k] = n
        wave = list(FORMS[32][1])
        j = wave.index(place) + 1 if place in wave else wave.index(opposite(place)) + 1 - 4
        lands[k] = (j - 1) % 4 + 1
    longest = max(frames.values())
    parts = {k: walks[k] + ([('P', longest - frames[k])] if longest > frames[k] else []) + swing[lands[k]]
             for k in walks}
    move(521, 5, (ALL, each(parts)))


left_swing_thru_from_eight_chain()


# ------------------------------------------------------------------ boys and girls who stand side by side
# In the arrangements in which the two boys (girls) of each wave of four, or of each two-faced line,
# stand beside each other and hold hands, the named pair has nobody else beside it to run round:
# BOYS (GIRLS) RUN and BOYS (GIRLS) TRADE are the same there, the pair trades by the hand it holds
# (in a wave a half arm turn, in a two-faced line a couple's trade) and the others stand. From the
# tidal waves the boys (girls) of the arrangements with one of each pair run round the dancer
# beside them as from parallel waves.
def side_by_side(pairs, trade_parts, run=None):
    from calls_designators import one_of_each

    def figure(named):
        if tuple(sorted(named)) in pairs:
            return trade_parts(named)
        if run is not None and one_of_each(named, pairs):
            return run(named)
        return None
    return figure


def arm_trade(right):
    from calls import arm_half
    return lambda named: [(''.join(map(str, named)), arm_half(right))]


def couple_trade(named):
    # positions 1 and 3 are the left dancer of their couple, 2 and 4 the right one
    from calls import trade
    return [(str(k), trade(k in (2, 4))) for k in named]


def boys_and_girls_side_by_side():
    from calls_designators import by_sex, wave_run
    RUN, TRADE = 174, 176
    for start, right, pairs in ((31, True, ((1, 4), (2, 3))), (32, False, ((1, 2), (3, 4)))):
        for call in (RUN, TRADE):
            by_sex(call, start, side_by_side(pairs, arm_trade(right)))
    tidal = ((1, 2), (3, 4))
    for start, right in ((70, True), (71, False)):
        by_sex(RUN, start, side_by_side(tidal, arm_trade(right), wave_run(right, tidal)))
        by_sex(TRADE, start, side_by_side(tidal, arm_trade(right)))
    for start in (33, 34):
        for call in (RUN, TRADE):
            by_sex(call, start, side_by_side(((1, 2), (3, 4)), couple_trade))


boys_and_girls_side_by_side()


# SWAP AROUND (732) by the centres of the double pass thru: the centres are facing couples 600
# apart; as from the eight chain thru, the left dancer of each couple slides right into the
# partner's place and turns to face back, while the right dancer walks forward into the place of
# the left dancer it faces. The outsides stand.
def centres_swap_around():
    from calls import CENTRES, fwd, side
    move(732, 38, (CENTRES, [('3', [side(600, True, 8), ('T', 8), ('T', 8)]), ('4', [fwd(600, 8)])]))


centres_swap_around()


# EXPLODE THE LINE (709) from the left-hand tidal line whose west half faces south and east half
# north (as BOYS RUN leaves a left-hand tidal wave in the arrangement with one boy in each pair):
# a trade by across the set. Each dancer walks to the checker's place, veering off the straight way
# where the ways cross, as the walked moves from the tidal waves do.
def explode_the_line_from_tidal_line():
    from calls import ALL
    from calls_a2 import veer
    move(709, 156, (ALL, veer(156, {1: (1900, 1900, 24), 2: (1900, 2500, 24),
                                    3: (1100, 1900, 8), 4: (1100, 2500, 8)}, -900)))


explode_the_line_from_tidal_line()


# FACE IN (the generic turn 5) from the completed double pass thru: every dancer turns a quarter to
# face the middle of the column of couples, and the outside checker names the shape facing lines.
# Turned on the spot the two lines would stand 600 apart with a gap of 800 between the tandems; the
# lines back out 400 each and the ends close in 200 onto the facing lines' places (formation 25,
# across the set), so that everything called from facing lines leads on. The stored move 985039
# (980000 + turn x 1000 + FormID) replaces the computed turn there. Authoring positions of 39:
# 1 (2500, 3300) and 2 (1900, 3300) the south couple, 3 (2500, 2500) and 4 (1900, 2500) the couple
# in front of it, all facing south.
move(985, 39, (ALL, each({1: [('T', -8), ('GO', 2900, 3100, 8)], 2: [('T', 8), ('GO', 1500, 3100, 24)],
                          3: [('T', -8), ('GO', 2900, 2500, 8)], 4: [('T', 8), ('GO', 1500, 2500, 24)]})))

