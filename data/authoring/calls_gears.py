"""SPIN CHAIN THE GEARS (217) from right- and left-hand parallel waves. See moves.py for the action
vocabulary; every pair of dancers keeps the 200-twip spacing.

Written for right-hand waves (31) and danced mirrored from left-hand ones (32), in six parts:
  1. each end and the centre beside it turn half by the right;
  2. the new centres turn three quarters by the left into a wave across the middle of the set (they
     close up onto its places, x 2200: y 1300, 1900, 2500, 3100) while the new ends turn back in
     toward the middle of the set;
  3. the very centres of that wave turn half by the right, while the ends slide in beside its half on
     their side of the set;
  4. each half of the set (the two ends, the end of the centre wave and the very centre who came
     over) turns a left-hand star three quarters about the middle of its half (cell 2200 2800 in the
     south half), the four 300 from it;
  5. the very centres of the new wave across the middle (those who came in from the ends) turn
     half by the right;
  6. each end of that wave turns three quarters by the left with the dancer beside it, back into the
     centres of the waves, while the two left at the sides of each star turn back out (away from the
     middle of the set, a run) onto the ends.
Everybody ends in waves of the same hand in the same places; in the south wave (west to east) the
start's east end, the centre who began east, the centre who began west (from the north wave) and the
west end of the north wave (each end ends an end, each centre a centre).
"""
from calls import ALL, each
from calls_tidal import RIGHT_HALF
from moves import PI, dance, move, turn_place

LEFT_3 = ('H', 3, 300, 0.0, 18)     # three quarters by the left, about a hand 300 away


def mirrored_place(p):
    """The place of the opposite dancer (turned half round the middle of the set)."""
    return turn_place(p, 2)


def phased(starts, phases):
    """{dancer: actions}: the phases ({dancer: actions} each) one after another, every phase waiting
    for its slowest dancer."""
    places, paths = dict(starts), {k: [] for k in starts}
    for phase in phases:
        walked = {k: dance(places[k], phase[k]) for k in starts}
        longest = max(w[2] for w in walked.values())
        for k, (place, _, frames) in walked.items():
            paths[k] += phase[k] + ([('P', longest - frames)] if frames < longest else [])
            places[k] = place
    return paths


def gears_right(tail=None):
    """{position: [phase actions...]} of right-hand waves, positions 1..4 of formation 31: 1 the
    south wave's west end (A), 2 its centre east of the middle (C), 3 its east end (D), 4 the north
    wave's centre, who dances the mirror image of the south wave's centre west of the middle (B).
    tail: {dancer: [phases]} that replace the phases after the star (another ending of the call)."""
    south = {
        # A: end; half with B; a centre of the wave across; very centre: trades into the north
        # half, where it stars from the south place; turns back out onto the north wave's west end
        'A': [[RIGHT_HALF], [LEFT_3, ('GO', 2200, 2500, 8)], [RIGHT_HALF], [LEFT_3], [],
              [('R', -16, 300, 0, 0), ('GO', 1300, 1500, 0)]],
        # C: centre; half with D onto the east end; turns back in and slides to the east of the
        # south star; stars to its south place; turns three quarters with the new very centre
        'C': [[RIGHT_HALF], [('T', -16)], [('GO', 2500, 2800, 0)], [LEFT_3], [],
              [LEFT_3, ('GO', 1900, 2900, 16)]],
        # D: end; half with C; the south end of the wave across; stars to the west; turns back out
        'D': [[RIGHT_HALF], [LEFT_3, ('GO', 2200, 3100, 24)], [], [LEFT_3], [],
              [('R', -16, 300, 0, 0), ('GO', 1300, 2900, 0)]],
        # B: centre; half with A onto the west end; turns back in and slides to the west of the
        # south star; stars to its north place; very centre: trades into the north half; turns
        # three quarters there with the end of the wave across
        'B': [[RIGHT_HALF], [('T', -16)], [('GO', 1900, 2800, 16)], [LEFT_3], [RIGHT_HALF],
              [LEFT_3, ('GO', 1900, 1500, 16)]],
    }
    if tail:
        south = {who: phases[:4] + tail[who] for who, phases in south.items()}
    starts = {'A': (1300, 2900, 0), 'C': (2500, 2900, 0), 'D': (3100, 2900, 16), 'B': (1900, 2900, 16)}
    paths = phased(starts, [{who: phases[i] for who, phases in south.items()} for i in range(len(south['A']))])
    # position 4 stands where B's opposite does: the places it walks to turned half round
    b = [('GO',) + mirrored_place(a[1:]) if a[0] == 'GO' else a for a in paths['B']]
    return {1: paths['A'], 2: paths['C'], 3: paths['D'], 4: b}


def left_handed(paths):
    """The mirror image for left-hand waves: turns, hands and places mirrored east to west."""
    def flip(a):
        if a[0] == 'H':
            return ('H', a[1], a[2], 0.0 if a[3] else PI, a[4])
        if a[0] == 'R':
            return ('R', -a[1]) + tuple(a[2:])
        if a[0] == 'T':
            return ('T', -a[1])
        if a[0] == 'GO':
            return ('GO', 4400 - a[1], a[2], (32 - a[3]) % 32)
        if a[0] == 'CL':
            # a counter-clockwise circle is written in pieces of at most a quarter
            if a[1] <= 0:
                return ('CL', -a[1], a[2], -a[3], a[4])
            amounts = [8] * (a[1] // 8) + ([a[1] % 8] if a[1] % 8 else [])
            return [('CL', -q, a[2], -a[3], round(a[4] * q / a[1])) for q in amounts]
        return a
    def flat(a):
        b = flip(a)
        return b if isinstance(b, list) else [b]
    return {k: [b for a in acts for b in flat(a)] for k, acts in paths.items()}


RIGHT = gears_right()
move(217, 31, (ALL, each(RIGHT)))
# the left-hand waves' places are the right-hand waves' mirrored east to west: 1 and 3 swap, 2 stays,
# and position 4 stands opposite the mirror of the right-hand position 4
LEFT = left_handed(RIGHT)
move(217, 32, (ALL, each({1: LEFT[3], 2: LEFT[2], 3: LEFT[1],
                          4: [('GO',) + mirrored_place(a[1:]) if a[0] == 'GO' else a for a in LEFT[4]]})))
