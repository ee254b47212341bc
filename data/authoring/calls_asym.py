"""The calls of group 6 (ASYM): moves with asymmetric act blocks ("#"), danced from the floor's
Asymmetric Calling window. An asymmetric block is written for one boy-girl arrangement (its head
is 1000 + the arrangement mask x 10 + the group of actives, 0 = #ALL) and its parts name single
dancers: the mover number has bit j - 1 set for dancer j.

U-TURN BACK BOYS RIGHT GIRLS LEFT (600) from facing lines (25): every boy turns back by his right,
every girl by her left, wherever the arrangement has put them; in the normal arrangement that is
the U-TURN BACK toward the partner. One #ALL block for each of the 70 arrangements, two parts each
(the boys, the girls): 140 parts, more than the call editor's 112 move slots. So the call is two
rows of the same name, each a move the editor opens: 600 with the 54 arrangements of regions 0 (the
six symmetric ones) and I (108 parts), 599 with the 16 of region II (32 parts), whose low half is
the complement of the high half (the masks that are multiples of 15). The Asymmetric Calling
window offers the row whose move has a block for the arrangement chosen."""
from moves import SQUARE

CALL, CALL_REGION_II = 600, 599
START, END = 25, 30
BOY_TURN = 'T-8004T-8004'    # two quarter turns to the right: a half turn in 8 frames
GIRL_TURN = 'T+8004T+8004'


def arrangement_masks():
    """The 70 masks in ArrNumber order (position sets of four girls, lexicographic)."""
    out = []
    for p1 in range(1, 9):
        for p2 in range(p1 + 1, 9):
            for p3 in range(p2 + 1, 9):
                for p4 in range(p3 + 1, 9):
                    out.append(sum(1 << (8 - p) for p in (p1, p2, p3, p4)))
    return out


def asym_block(mask, group=0):
    girls = [j for j in range(1, 9) if mask & (1 << (8 - j))]
    boys = [j for j in range(1, 9) if j not in girls]
    mover = lambda dancers: sum(1 << (j - 1) for j in dancers)
    head = 1000 + mask * 10 + group
    parts = ''.join('Y%03d0%03d%sZ' % (mover(ds), 8, turn) for ds, turn in ((boys, BOY_TURN), (girls, GIRL_TURN)))
    return '#%04d%03d%d0' % (head, END, 0) + parts


def region_two(mask):
    return (mask & 15) == 15 - (mask >> 4)


for call, masks in ((CALL, [m for m in arrangement_masks() if not region_two(m)]),
                    (CALL_REGION_II, [m for m in arrangement_masks() if region_two(m)])):
    code = '%03d' % START + ''.join(asym_block(m) for m in masks)
    SQUARE.moves[call * 1000 + START] = (call, START, code)
