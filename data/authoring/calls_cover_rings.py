"""Trades from the thars and the promenades, each written from what the outside checker does there
(the further starts 44 ALLEMANDE THAR, 45 WRONG WAY THAR, 11 PROMENADE, 58 WRONG WAY PROMENADE,
61 PROMENADE, OUTSIDES BACK and 62 PROMENADE, INSIDES BACK of the coverage matrix,
tests/data/coverage/floor_cells.tsv).

The thar's four arms are mini waves, a centre of the star (positions 1 and 3) holding arms with an
outside dancer (2 and 4): left arms in the allemande thar, right arms in the wrong way thar.

- TRADE and PARTNER TRADE by everybody: each arm trades about the hands, a half arm turn; the
  centres come out and the outsides go in, the thar stands on the same arms.
- CENTERS TRADE: the star turns half round, each centre walking forward to the opposite centre's
  place (clockwise in the allemande thar's right-hand star, counter-clockwise in the wrong way
  thar's left-hand star); the outsides stand.
- ENDS TRADE: the outsides walk forward half round the ring to the opposite outside's place
  (counter-clockwise from the allemande thar, clockwise from the wrong way thar); the star stands.
- SWING THRU and LEFT SWING THRU: the two halves in turn, the half by the right hand first or the
  half by the left: in the allemande thar the star turns half by the right and the arms trade by
  the left (each arm's new centre walks on in the star), in the wrong way thar the arms trade by the
  right and the star turns half by the left.
- CENTERS CIRCULATE: the star walks forward a quarter round to the next centre's place; ENDS
  CIRCULATE: the outsides walk forward a quarter round the ring to the next outside place (the thar
  stands, each arm with another pair).
- QUARTER THRU and THREE QUARTER THRU from the allemande thar, LEFT QUARTER THRU and LEFT THREE
  QUARTER THRU from the wrong way thar (the first hand is the star's): the star turns a quarter
  (three quarters) forward, and each centre trades by the other hand with the outside dancer he
  meets there.
Boys and girls name the centres or the outsides on the matrix's roads and take the same blocks.

The promenades stand on the thar's arms, each couple (or pair) on an arm 600 apart:
- TRADE and PARTNER TRADE by everybody from the promenade and the wrong way promenade: each couple
  trades as a couple does (the left dancer wheels round ahead, the right one turns under inside),
  the promenade into the wrong way promenade and back;
- TRADE and PARTNER TRADE by everybody from the promenades whose insides or outsides turned back:
  each pair is a mini wave (right hands when the insides face on round the ring, left hands when
  the outsides do) and trades about the hands, the same formation again.
"""
from calls import ALL, CENTRES, ENDS, LEFT, RIGHT, arm_half, trade
from moves import move

TRADE, PARTNER_TRADE, SWING_THRU, LEFT_SWING_THRU, CIRCULATE, SLIP_THE_CLUTCH = 176, 175, 173, 521, 132, 185
QUARTER_THRU, THREE_QUARTER_THRU, LEFT_QUARTER_THRU, LEFT_THREE_QUARTER_THRU = 700, 701, 713, 714
ALLEMANDE_THAR, WRONG_WAY_THAR = 44, 45

# (the arms' hand: right arms, the star's turn: positive clockwise, the ring's turn)
THARS = {ALLEMANDE_THAR: (False, 16, -16), WRONG_WAY_THAR: (True, -16, 16)}

for thar, (right, star, ring) in THARS.items():
    move(TRADE, thar, (ALL, [('1234', arm_half(right))]),
         (CENTRES, [('13', [('C', star, 16)])]),
         (ENDS, [('24', [('C', ring, 24)])]))
    move(PARTNER_TRADE, thar, (ALL, [('1234', arm_half(right))]))
    move(CIRCULATE, thar, (CENTRES, [('13', [('C', star // 2, 12)])]), (ENDS, [('24', [('C', ring // 2, 16)])]))

for thar, (right, star, ring) in THARS.items():
    star_half = [('C', star, 16)]
    stand = [('P', 16)]
    # the half by the star's hand and the half by the arms' hand, in the call's order
    star_first = not right   # the allemande thar's star turns by the right hand
    for call, right_first in ((SWING_THRU, True), (LEFT_SWING_THRU, False)):
        if right_first == star_first:      # the star first, then the arms
            parts = [('13', star_half + arm_half(right)), ('24', stand + arm_half(right))]
        else:                              # the arms first, then the star of the new centres
            parts = [('13', arm_half(right) + stand), ('24', arm_half(right) + star_half)]
        move(call, thar, (ALL, parts))

for thar, calls_of in ((ALLEMANDE_THAR, (QUARTER_THRU, THREE_QUARTER_THRU)),
                       (WRONG_WAY_THAR, (LEFT_QUARTER_THRU, LEFT_THREE_QUARTER_THRU))):
    right, star, _ = THARS[thar]
    for call, quarters in zip(calls_of, (1, 3)):
        steps = 12 * quarters
        move(call, thar, (ALL, [('13', [('C', star // 2 * quarters, steps)] + arm_half(right)),
                                ('24', [('P', steps)] + arm_half(right))]))

PROMENADE, WRONG_WAY_PROMENADE, OUTSIDES_BACK, INSIDES_BACK = 11, 58, 61, 62
for prom in (PROMENADE, WRONG_WAY_PROMENADE):
    for call in (TRADE, PARTNER_TRADE):
        move(call, prom, (ALL, [(LEFT, trade(False)), (RIGHT, trade(True))]))
for prom, right in ((OUTSIDES_BACK, True), (INSIDES_BACK, False)):
    for call in (TRADE, PARTNER_TRADE):
        move(call, prom, (ALL, [('1234', arm_half(right))]))

# the insides face counter-clockwise in 61, the outsides in 62
move(SLIP_THE_CLUTCH, OUTSIDES_BACK, (ALL, [('13', [('C', -8, 12)]), ('24', [('P', 12)])]))
move(SLIP_THE_CLUTCH, INSIDES_BACK, (ALL, [('13', [('P', 16)]), ('24', [('C', -8, 16)])]))
