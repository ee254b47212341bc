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
