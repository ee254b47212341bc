"""The A2 moves (the CallIDs of adv_calls.py). See moves.py for the action vocabulary.

The wave calls SWING, SLIP, SLIDE and SLITHER: in a right-hand wave (formation 31) the ends hold
right hands with the centres beside them and the centres hold left hands with each other; in a
left-hand wave (32) the other way round. Positions 1 and 3 are the ends, 2 and 4 the centres.
A trade is half an arm turn by the hands held: the wave keeps its hand. A slide is the two dancers
passing nose to nose into each other's place, each keeping its facing: they back a little apart
as they meet so that they pass front to front, and the wave changes hand.
"""
from adv_calls import ID
from calls import ALL, arm_half, leg, side
from moves import move

SWING, SLIP, SLIDE, SLITHER = ID['SWING'], ID['SLIP'], ID['SLIDE'], ID['SLITHER']


def slide(right):
    """Slide sideways one place (600) to the right (left), passing the dancer who slides the other
    way nose to nose: 200 back by the meeting point, forward again by the end."""
    s = 300 if right else -300
    return [leg(-200, s, 8), leg(200, s, 8)]


for start, right in ((31, True), (32, False)):
    # SWING: each end trades with the centre beside by the hands they hold (right in a right-hand wave)
    move(SWING, start, (ALL, [('1234', arm_half(right))]))
    # SLIP: the centres trade by the hands they hold (left in a right-hand wave)
    move(SLIP, start, (ALL, [('24', arm_half(not right))]))
    # SLIDE: each end and the centre beside slide past each other (in a right-hand wave both go to
    # their own right)
    move(SLIDE, start, (ALL, [('1234', slide(right))]))
    # SLITHER: the centres slide past each other (to their left in a right-hand wave)
    move(SLITHER, start, (ALL, [('24', slide(not right))]))

# SLIP from right-hand two-faced lines: the centres stand as a right-hand mini-wave and trade.
move(SLIP, 33, (ALL, [('24', arm_half(True))]))

# ZIG ZAG and ZAG ZIG from parallel waves. The leaders of each box are the dancers facing away from
# the other wave, the trailers those facing it. ZIG ZAG: the leaders turn a quarter right, the
# trailers a quarter left; ZAG ZIG the other way round. Every dancer of a wave then faces the same
# way along it; the two turned waves close in 400 each toward the middle of the set: columns (right-
# hand columns from zig zag, left-hand from zag zig).
def zig_zag(start, zig):
    leaders = {31: '34', 32: '14'}[start]
    trailers = {31: '12', 32: '23'}[start]
    lead_turn = -8 if zig else 8
    close = side(400, right=zig, steps=8)
    return [(leaders, [('T', lead_turn), close]), (trailers, [('T', -lead_turn), close])]


for start in (31, 32):
    move(ID['ZIG ZAG'], start, (ALL, zig_zag(start, True)))
    move(ID['ZAG ZIG'], start, (ALL, zig_zag(start, False)))

# SWITCH THE WAVE from right- and left-hand waves: the centres run round the end beside them into
# its place while the ends cross run into the far centre's place (in a right-hand wave everybody
# runs to the right): the ends' wide arcs go round the side of the wave they face, the centres'
# short arcs the other side. The wave becomes a two-faced line.
for start, right in ((31, True), (32, False)):
    tt = -16 if right else 16
    move(ID['SWITCH THE WAVE'], start, (ALL, [('13', [('R', tt, 600, 0, 0)]), ('24', [('R', tt, 300, 0, 0)])]))
