"""Calls from the formations that shipped moves ended in while none started there, each written for a
call the outside checker dances from that formation into a formation of ours (the further starts of
the coverage matrix, tests/data/coverage/floor_cells.tsv). Run before calls_pieces.py, so that the
blocks drawn from the matrix answer the other cells of these formations.

- 168 CROSS, TANDEMS OUT and 174 CROSS, TANDEMS IN (the ends' single wheel from a quarter tag and
  from the tidal waves): the checker's centres are the two mini waves across the middle, its ends
  the tandems. CENTERS TRADE: each mini wave trades, the cross stands as before. ENDS U-TURN BACK:
  the tandems turn about, one cross into the other. U-TURN BACK by everybody from 168 ends in 271
  LH CROSS TANDEMS IN (the mini waves turned about hold left hands), which turns back into 168.
- 172 LH CROSS MINI WAVES and 325 CROSS OF MINI WAVES: HINGE by everybody, each pair about its held
  hands, into the lines 340 and 290 (each the other turned about).
- 256 LH PTP, CTRS OUT and 269 LH PTP, CTRS FACE (turn thrus and single wheels of the tidal
  lines): U-TURN BACK by everybody into the diamond places 185 and 255, the other way round from
  theirs. The centres facing out step out to where the centres of 185 stand and turn about; the
  centres facing in of 269 slide out along their lane to the places of 255 first.
- 307 FACING CPLS OFFSET (the leaders' fold of left-hand two-faced lines): HALF SASHAY and, boys on
  the left, ROLL AWAY: each couple as from the eight chain thru, the offset boxes stand as before.
"""
from calls import ALL, CENTRES, ENDS, SASHAY_LEFT, SASHAY_RIGHT, arm_half, back, each, fwd, hinge, side
from calls_ms import extend_move
from math import pi as PI

from moves import MOVES, move

U_TURN_BACK, TRADE, HALF_SASHAY, ROLL_AWAY, HINGE = 188, 176, 108, 109, 177
BOYS_LEFT = '3000'      # the arrangement whose boys stand on positions 2 and 4 (the couples' left)

for cross in (168, 174):
    move(TRADE, cross, (CENTRES, [('34', arm_half(True))]))
    # U-TURN BACK by everybody from 168 (calls.py) ends in 271 LH CROSS TANDEMS IN
    if U_TURN_BACK * 1000 + cross in MOVES:
        extend_move(U_TURN_BACK, cross, (ENDS, [('12', [('T', 16)])]))
    else:
        move(U_TURN_BACK, cross, (ENDS, [('12', [('T', 16)])]))

# HINGE from the crosses of mini waves. Each mini wave turns a quarter about its held hands (the arm
# along the floor's length, positions 1 and 2, holds left hands, the arm across right hands), as the
# checker hinges them; by everybody the checker then closes the cross up into two lines, the
# left-hand arm's dancers stepping in toward the middle where they lie across it: from 325 the
# left-hand arm's pairs step in a step into the lines of 290 ENDS ALONG, CTRS LH; from 172 the
# spread left-hand arm's pairs step in half a step and the right-hand arm's pairs close up a step
# along their lines into 340 ENDS ALONG, CTRS RH.
move(HINGE, 325, (ALL, each({1: hinge(False) + [back(600, 8)], 2: hinge(False) + [fwd(600, 8)],
                             3: hinge(True), 4: hinge(True)})))
move(HINGE, 172, (ALL, each({1: hinge(False) + [back(300, 4)], 2: hinge(False) + [fwd(300, 4)],
                             3: hinge(True) + [fwd(600, 8)], 4: hinge(True) + [back(600, 8)]})))

# RIGHT and LEFT ROLL TO A WAVE from 164 COL OF 8, PAIRS OUT: each tandem rolls to a mini wave across
# the file, the leader turning half round to the side of the roll on a small arc (the leaders at the
# ends face off the floor: a 100 radius keeps them on it) and the trailer stepping beside him, and
# the four mini waves close up along the file into right-hand (left-hand) columns (35, 36), as the
# checker puts them: the end tandems' leaders walk on in, their trailers slide back in.
for call, way in ((727, -1), (716, 1)):
    north, south = (1900, 2500) if way < 0 else (2500, 1900)    # the rows of positions 1 and 3, 2 and 4
    move(call, 164, (ALL, each({1: [('R', 16 * way, 100, 0, 0), ('GO', 1300, north, 24)],
                                2: [('GO', 1300, south, 8)],
                                3: [('GO', 1900, north, 24)],
                                4: [('R', 16 * way, 150, 0, 0)]})))

move(U_TURN_BACK, 256, (ALL, each({1: [('GO', 3100, 2900, 16), ('T', 16)], 2: [('GO', 1300, 2900, 16), ('T', 16)],
                                   3: [('T', 16)], 4: [('T', 16)]})))
move(U_TURN_BACK, 269, (ALL, each({1: [side(600, False, 8), ('T', 16), fwd(100, 4)],
                                   2: [side(600, True, 8), ('T', 16), fwd(100, 4)],
                                   3: [('T', 16)], 4: [('T', 16)]})))

# in 307 the couples' left dancers stand on positions 2 and 4
move(HALF_SASHAY, 307, (ALL, [('24', SASHAY_LEFT), ('13', SASHAY_RIGHT)]))
move(ROLL_AWAY, 307, (BOYS_LEFT, [('24', [('P', 8), back(100, 4), side(600, True, 6), fwd(100, 4), ('P', 8)]),
                                  ('13', [('T', 16), back(200, 4), side(600, True, 6), fwd(200, 4), ('T', 16)])]))

# ENDS (TRAILERS) U-TURN BACK from 57 CENTRES BACK TO BACK, the road to 74 and 203: the ends turn
# about and back out onto the inverted lines' places (written here so that the drawn blocks of the
# matrix, which the path check refuses, do not take the road away).
ENDS_BACK_OUT = [('34', [('T', 16), ('L', 400, PI, 5)])]
move(U_TURN_BACK, 57, ('1400', ENDS_BACK_OUT), ('1010', ENDS_BACK_OUT))
