#!/usr/bin/env python3
"""The Advanced calls: the A1 rows (CGroup 3, the A1 panel's labels 201..276) and the A2 rows
(CGroup 4, labels 277..336) of rows/Calls.tsv, with their short names, spoken names and
definitions. Each level's rows get CallIDs and Index in the order below (alphabetical, as the
panel shows them): A1 700.., A2 800...

Run `python3 data/authoring/adv_calls.py` from the worktree root after editing the tables: it writes
the rows as one block after the last level row of rows/Calls.tsv (replacing the block it wrote
before). definitions.py takes the definition texts from DEFS below, calls_a1.py and calls_a2.py
the CallIDs from ID.

Short names stay within about eight characters (a narrow ninth or tenth where the letters allow)
so that they fit the 680-twip labels of the A panels at every scale, 175 % the narrowest.
"""
import os

ROWS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'rows')

# (Name, Short, Beats, Definition)
A1 = [
    ('1/4 THRU', '1/4 THRU', '04',
     'From a wave: the dancers holding right hands turn a quarter by the right, then the dancers '
     'who now hold left hands turn half by the left.'),
    ('3/4 THRU', '3/4 THRU', '06',
     'From a wave: the dancers holding right hands turn three quarters by the right, then the '
     'dancers who now hold left hands turn half by the left.'),
    ('6 BY 2 ACEY DEUCEY', '6X2 ACEY', '04',
     'From diamonds or an hourglass: the two very centers trade while the six others circulate '
     'one place along the path round the outside of the formation, which ends as it began.'),
    ('BRACE THRU', 'BRACE TH', '06',
     'From facing couples: everyone passes thru; a couple that now stands normally (boy on the '
     'left) courtesy turns, a half-sashayed couple turns back in place, so that both couples face '
     'in again.'),
    ('CAST A SHADOW', 'SHADOW', '10',
     'From lines: the dancers facing out and those facing in split into two groups; the leaders '
     'walk round the outside while the centers cast off three quarters and spread to make room, '
     'ending in a new line or wave.'),
    ('CHAIN REACTION', 'CHAIN RX', '12',
     'From a quarter tag: a chain of hand turns in which the outside dancers facing in move into '
     'the middle and turn with the wave while the others move up around the outside; everyone '
     'ends by casting off three quarters into parallel waves.'),
    ('CROSS OVER CIRCULATE', 'XOVER CIR', '04',
     'A circulate in which the dancers who would move to the other side of the formation cross '
     'over in front of the dancers beside them into the far place of their path.'),
    ('DOUBLE STAR THRU', 'DBL STAR', '04',
     'From facing couples: a star thru by the right, then the two dancers who now face each '
     'other do a star thru by the left hand.'),
    ('ENDS BEND', 'END BEND', '02',
     'The end dancers of a line or wave turn a quarter in toward the center of their line; the '
     'centers stay as they are.'),
    ('EXPLODE THE LINE', 'EXPL LINE', '06',
     'From a line of four facing in or out: everyone lets go, steps forward, turns to face the '
     'dancer beside and pulls by with the right hand, ending back to back with a new partner.'),
    ('GRAND 1/4 THRU', 'GR 1/4 THR', '06',
     'From right-hand columns: each pair holding right hands across the columns turns a quarter by '
     'the right, so that all stand in one wave of eight, then everyone who can turns half by the '
     'left: a tidal wave.'),
    ('GRAND 3/4 THRU', 'GR 3/4 THR', '08',
     'From right-hand columns: each pair holding right hands across the columns turns three '
     'quarters by the right, so that all stand in one wave of eight, then everyone who can turns '
     'half by the left: a tidal wave.'),
    ('HORSESHOE TURN', 'HORSE TN', '06',
     'From a trade by: the center couples, facing in, partner tag while the outside couples, '
     'facing out, cloverleaf into the middle: an eight chain thru.'),
    ('LEFT 1/4 THRU', 'L 1/4 THRU', '04',
     'A 1/4 thru that starts with the left hand: a quarter by the left, then half by the right.'),
    ('LEFT 3/4 THRU', 'L 3/4 THRU', '06',
     'A 3/4 thru that starts with the left hand: three quarters by the left, then half by the '
     'right.'),
    ('LEFT DOUBLE STAR THRU', 'L DBL STAR', '04',
     'A double star thru that starts with the left hand: a star thru by the left, then a star '
     'thru by the right.'),
    ('LEFT ROLL TO A WAVE', 'L ROLL', '04',
     'The mirror of the right roll to a wave: in each pair the dancer on the left rolls a half '
     "around to the left into the other's place while the other steps forward; all join left "
     'hands.'),
    ('LEFT WHEEL THRU', 'L WHL TH', '04',
     'The mirror of the wheel thru: each couple wheels to the left around the couple it faces '
     'and ends back to back with it.'),
    ('LOCKIT', 'LOCKIT', '04',
     'From a wave or a two-faced line: the centers turn a quarter around the center of the line '
     'while the ends move a quarter around the outside, so that the line lies at right angles to '
     'where it began.'),
    ('MIX', 'MIX', '06',
     'The center dancers cross run, then the new centers trade.'),
    ('PAIR OFF', 'PAIR OFF', '02',
     'Dancers who face each other turn a quarter away from the center of their group, so that '
     'each pair ends back to back.'),
    ('PARTNER TAG', 'PART TAG', '04',
     'Partners turn a quarter to face each other and pass thru, passing right shoulders, ending '
     'back to back with the dancer they faced.'),
    ('PASS IN', 'PASS IN', '04',
     'Everyone passes thru and then turns a quarter in toward the center of the set.'),
    ('PASS OUT', 'PASS OUT', '04',
     'Everyone passes thru and then turns a quarter out, away from the center of the set.'),
    ('PASS THE SEA', 'PASS SEA', '04',
     'From facing couples: pass thru, face the partner and step into a left-hand ocean wave (the '
     'mirror image of pass the ocean).'),
    ('QUARTER IN', '1/4 IN', '02',
     'Each dancer of a couple turns a quarter toward the partner.'),
    ('QUARTER OUT', '1/4 OUT', '02',
     'Each dancer of a couple turns a quarter away from the partner.'),
    ('RIGHT ROLL TO A WAVE', 'R ROLL', '04',
     "In each pair the dancer on the right rolls a half around to the right into the other's "
     'place while the other steps forward; all join right hands in waves.'),
    ('SCOOT AND DODGE', 'SCOOT DG', '06',
     'From a quarter tag or a box: the dancers who face in scoot back while the dancers who face '
     'out dodge sideways into the place beside them.'),
    ('SPLIT SQUARE CHAIN THRU', 'SPL SQ CH', '10',
     'From the squared set, the heads or the sides: the actives face the couple on their side '
     '(splitting them) and do a square chain thru with the dancers they face, ending in a trade '
     'by.'),
    ('SPLIT SQUARE THRU', 'SPLIT SQ', '10',
     'From the squared set, the heads or the sides: the actives face the couple on their side '
     '(splitting them) and start a square thru 4 with the dancers they face, ending in a trade '
     'by.'),
    ('SQUARE CHAIN THRU', 'SQ CHAIN', '10',
     'From facing couples: pull by with the right hand, face the partner and left swing thru, '
     'then turn thru by the left.'),
    ('SWAP AROUND', 'SWAP RND', '04',
     'From facing couples: the left-hand dancer of each couple walks round in front of the '
     "partner into the partner's place while the right-hand dancer slides over into the place "
     'left free, ending back to back with the other couple.'),
    ('TRANSFER THE COLUMN', 'XFER COL', '10',
     'From columns: the two lead dancers of each column walk round the outside into the far end '
     'while the others circulate and the centers cast off three quarters, ending in parallel '
     'waves.'),
    ('TRIPLE STAR THRU', 'TRIPLE ST', '10',
     'From facing lines: a chain of three star thrus, right, left and right, each done by the '
     'dancers who then face each other, ending in a new formation of lines.'),
    ('TURN AND LEFT THRU', 'TURN L TH', '06',
     'From a wave: the dancers holding right hands turn half by the right, then everyone does a '
     'left-hand courtesy turn as in a left thru.'),
    ('WHEEL THRU', 'WHEEL TH', '04',
     'From facing couples: each couple wheels to the right around the couple it faces, passing '
     'it by the left shoulders, and ends back to back with it.'),
]

A2 = [
    ('BOX COUNTER ROTATE', 'BOX CR', '04',
     "In a box of four every dancer moves a quarter around the box's center, each keeping its "
     'place in the box and turning a quarter as it goes.'),
    ('BOX TRANSFER', 'BOX XFER', '06',
     'In a box of four: a transfer in which the leaders walk round the outside while the '
     'trailers circulate and cast off three quarters.'),
    ('CHECKMATE THE COLUMN', 'CHKMATE', '10',
     'From columns: the four dancers at the head of the columns circulate round the outside '
     'while the four at the rear circulate and turn in, ending as lines.'),
    ('CUT THE HOURGLASS', 'CUT HRGL', '04',
     'From an hourglass: the very centers slide together and trade while the points slide into '
     'the middle to join them, ending in a line or wave.'),
    ('FLIP THE HOURGLASS', 'FLIP HRGL', '04',
     'From an hourglass: the points run into the center while the others move up as in an '
     'hourglass circulate.'),
    ('HOURGLASS CIRCULATE', 'HRGLS CIR', '04',
     'In an hourglass every dancer moves forward to the next place of the hourglass, points '
     'becoming centers and centers points.'),
    ('IN ROLL CIRCULATE', 'IN ROLL', '04',
     'From a line or column: the dancers facing in circulate, and the dancer beside them rolls a '
     'half around into the place it leaves.'),
    ('MOTIVATE', 'MOTIVATE', '10',
     'From parallel two-faced lines: circulate, the centers turn half, the new centers turn a '
     'star three quarters while the others move up, and then turn and deal.'),
    ('OUT ROLL CIRCULATE', 'OUT ROLL', '04',
     'From a line or column: the dancers facing out circulate, and the dancer beside them rolls '
     'a half around into the place it leaves.'),
    ('PASS AND ROLL', 'PASS ROLL', '08',
     'From facing couples: pass thru, turn right, single file circulate once and a half, then '
     'the dancers who meet turn three quarters by the right.'),
    ('PASS AND ROLL YOUR NEIGHBOR', 'PS RL NBR', '10',
     'A pass and roll whose last part is a follow your neighbor.'),
    ('PEEL AND TRAIL', 'PEEL TRL', '04',
     'From a box of four one behind the other: the leaders peel off while the trailers trail '
     'off, crossing in front as they turn.'),
    ('RECYCLE FROM A BOX', 'BOX RCYC', '04',
     'A recycle from facing couples: the two couples turn into the middle, each dancer turning a '
     'half with the partner, ending in a wave.'),
    ('REMAKE', 'REMAKE', '08',
     'From a wave: turn a quarter by the right, then the new centers turn half by the left, then '
     'turn three quarters by the right.'),
    ('SCOOT AND WEAVE', 'SCOOT WV', '08',
     'From a box: scoot back, then the dancers weave one hand on as in a weave the ring.'),
    ('SCOOT CHAIN THRU', 'SCOOT CH', '10',
     'From a quarter tag or a box: scoot back, the centers turn half, the new centers turn three '
     'quarters while the ends move up, and everyone finishes with a spin of the new waves.'),
    ('SINGLE WHEEL', 'SGL WHL', '02',
     'From a couple: the two dancers wheel around each other as half of a couple would, ending one '
     'behind the other and facing the other way (facing lines become a completed double pass '
     'thru, lines facing out a double pass thru).'),
    ('SLIDE', 'SLIDE', '02',
     'In a wave: each end and the center beside slide nose to nose past each other into the '
     "other's place, keeping their facing."),
    ('SLIP', 'SLIP', '02',
     'In a wave or a two-faced line: the two center dancers trade by the hands they hold.'),
    ('SLITHER', 'SLITHER', '02',
     "In a wave: the two center dancers slide nose to nose past each other into the other's "
     'place, keeping their facing.'),
    ('SPIN THE WINDMILL', 'WINDMILL', '00',
     'From a quarter tag, a three-quarter tag or a trade by: the outsides face the way the caller '
     'names and circulate two places as lines do, while the centers turn half by the right (those '
     'facing each other step to a wave first), the very centers turn half by the left and the '
     'centers cast off three quarters. The label offers the named ways as variants.'),
    ('SPLIT COUNTER ROTATE', 'SPLIT CR', '04',
     'Each box of a split formation counter rotates: every dancer of the box moves a quarter '
     'around its center, turning a quarter as it goes.'),
    ('SPLIT TRANSFER', 'SPLIT XFR', '06',
     'A box transfer danced in each box of a split formation.'),
    ('SWING', 'SWING', '02',
     'In a wave: each end and the center beside trade by the hands they hold.'),
    ('SWITCH THE WAVE', 'SW WAVE', '04',
     "From a wave: the centers run around the end beside them into its place while the ends cross "
     "run into the far center's place, everyone turning half: the wave becomes a two-faced line."),
    ('SWITCH TO A DIAMOND', 'SW DMD', '04',
     'From a wave: the centers and the ends exchange places so that the old ends become the '
     'centers of a diamond and the old centers its points.'),
    ('SWITCH TO AN HOURGLASS', 'SW HRGLS', '04',
     'From a wave: as in a switch to a diamond, but the new centers stand in the middle of the '
     'set, forming an hourglass with the other four dancers.'),
    ('TRADE CIRCULATE', 'TRADE CIR', '04',
     'From a line or column: the dancers facing in circulate while the dancers facing out trade, '
     'each group with its own path.'),
    ('ZAG ZAG', 'ZAG ZAG', '02',
     'The leaders and the trailers of each box turn a quarter to the left.'),
    ('ZAG ZIG', 'ZAG ZIG', '02',
     'The leaders turn a quarter to the left and the trailers a quarter to the right.'),
    ('ZIG ZAG', 'ZIG ZAG', '02',
     'The leaders turn a quarter to the right and the trailers a quarter to the left.'),
    ('ZIG ZIG', 'ZIG ZIG', '02',
     'The leaders and the trailers of each box turn a quarter to the right.'),
]


# The calls of the tables above that are families (a label that offers its variants; the head row
# is never danced itself, Var -1).
FAMILIES = ('SPIN THE WINDMILL',)

# The variants of the families, after the rows of their level: (level, family, Name, Short, Beats,
# Definition). Each level's variants take the CallIDs after its last call (A2: 832..) and an Index
# after its panel's calls (the family's variant list shows them in that order).
VARIANTS = [
    (4, 'SPIN THE WINDMILL', 'SPIN THE WINDMILL LEFT', 'WINDMILL L', '10',
     'The outsides face left and circulate two places as lines do while the centers turn half by '
     'the right, the very centers half by the left and the centers cast off three quarters.'),
    (4, 'SPIN THE WINDMILL', 'SPIN THE WINDMILL RIGHT', 'WINDMILL R', '10',
     'The outsides face right and circulate two places as lines do while the centers turn half by '
     'the right, the very centers half by the left and the centers cast off three quarters.'),
]


# Calls added to the panels after the first edition: (level, Name, Short, Beats, Definition). They
# take the CallIDs after the variants of their level (A1 737.., A2 834..), so that the ids of the
# rows above never move, and their place among the panel's calls by name (Index).
ADDED = [
    (3, 'CYCLE AND WHEEL', 'CYC WHEEL', '04',
     'From waves or two-faced lines: the ends cycle (a wave: fold behind the centers, a line: '
     'cross fold) while the centers wheel and deal by the hand they hold: an eight chain thru '
     'across the set, the former ends in the middle.'),
    (3, 'STEP AND SLIDE', 'STEP SLD', '04',
     'From lines of four with the centers and the ends facing the same way: the centers step '
     'ahead and face each other\'s back, the ends slide together behind them: a double pass thru '
     'from facing lines, a completed double pass thru from lines facing out.'),
    (4, 'DIAMOND CHAIN THRU', 'DMD CH TH', '08',
     'From diamonds: the centers of the diamonds work with the points to chain through to the '
     'other side, ending in two-faced lines of the same hand across the set.'),
    (4, 'MINI BUSY', 'MINI BUSY', '06',
     'From two-faced lines: a short chain of turns in which the ends and the centers change '
     'places round the middle of each line; a quarter tag of the same hand.'),
    (4, 'SWING AND MIX', 'SWING MIX', '06',
     'From a wave: swing (each end trades with the center beside by the hand held), then mix '
     '(the centers cross run, the new centers trade).'),
    (3, 'CLOVER AND STAR THRU', 'CLV STAR', '06',
     'From the trade by: the outside couples face out and cloverleaf into the ends of the set while '
     'the centers star thru: a double pass thru. Other second calls: '
     'CLOVER AND (ANYTHING).'),
    (3, 'CROSS CLOVER AND STAR THRU', 'X CLV STAR', '06',
     'From the trade by: the outside couples cross cloverleaf (each dancer crosses in front of the '
     'partner and loops round to the far end) while the centers star thru: a double pass thru. '
     'Other second calls: CROSS CLOVER AND (ANYTHING).'),
    (3, 'EXPLODE AND RIGHT AND LEFT THRU', 'EXPL R&L', '08',
     'From waves, tidal waves or lines of four: explode (everybody steps ahead, releases hands and '
     'turns a quarter in to face the dancer who was beside) and then right and left thru with the '
     'dancers faced: facing lines from parallel waves or lines, an eight chain thru from a tidal '
     'wave. Other second calls: '
     'EXPLODE AND (ANYTHING) (A2).'),
    (4, 'TRAIL OFF', 'TRAIL OFF', '06',
     'From columns or a double pass thru: in each box the leaders and the trailers change sides '
     'and turn back, closing up into a line: two-faced lines from columns, lines facing out from '
     'a double pass thru, facing lines from a completed double pass thru.'),
]

# Spoken names that are not the name in lower case: the voice companion's dictionary knows the
# words callers say, not the call's written form.
SPOKEN = {'LOCKIT': 'lock it'}


def spoken_name(name):
    if name in SPOKEN:
        return SPOKEN[name]
    spoken = name.lower().replace('1/4', 'quarter').replace('3/4', 'three quarter')
    return spoken.replace('6 by 2', 'six by two')


def rows():
    """(CallID, CGroup, Index, Name, Short, Beats, spoken name, Definition, Var) of every Advanced
    call and variant."""
    out = []
    for group, base, table in ((3, 700, A1), (4, 800, A2)):
        added = [a[1:] for a in ADDED if a[0] == group]
        panel = sorted(r[0] for r in table + added)
        for i, (name, short, beats, text) in enumerate(table):
            var = -1 if name in FAMILIES else 0
            out.append((base + i, group, panel.index(name) + 1, name, short, beats, spoken_name(name), text, var))
        variants = [v for v in VARIANTS if v[0] == group]
        for j, (level, family, name, short, beats, text) in enumerate(variants):
            head = next(r for r in out if r[3] == family)
            out.append((base + len(table) + j, group, len(panel) + j + 1, name, short, beats,
                        spoken_name(name), text, head[0]))
        for j, (name, short, beats, text) in enumerate(added):
            out.append((base + len(table) + len(variants) + j, group, panel.index(name) + 1, name, short,
                        beats, spoken_name(name), text, 0))
    return out


ID = {r[3]: r[0] for r in rows()}
DEFS = {r[0]: r[7] for r in rows()}


def write():
    """Writes the block into rows/Calls.tsv after the last row of groups 0..2 (or in place of the
    block written before)."""
    path = os.path.join(ROWS, 'Calls.tsv')
    lines = open(path, encoding='utf-8').read().split('\n')
    head = lines[0].split('\t')
    ids = {r[0] for r in rows()}
    kept = [l for l in lines[1:] if l and not (l.split('\t')[0].isdigit() and int(l.split('\t')[0]) in ids)]
    last = max(i for i, l in enumerate(kept) if not l.startswith('#') and l.split('\t')[1] in ('0', '1', '2'))
    block = []
    for cid, group, index, name, short, beats, spoken, text, var in rows():
        row = dict.fromkeys(head, '0')
        row.update({'CallID': str(cid), 'CGroup': str(group), 'Index': str(index), 'Name': name,
                    'Short': short, 'Definition': text, 'Beats': beats, 'HexZ': '-1', 'Hex': '0',
                    'Spk': spoken, 'SpkCheck': '-1', 'Var': str(var)})
        block.append('\t'.join(row[c] for c in head))
    kept[last + 1:last + 1] = block
    with open(path, 'w', encoding='utf-8') as fh:
        fh.write('\n'.join([lines[0]] + kept) + '\n')
    print('%d Advanced rows written to %s' % (len(block), os.path.relpath(path)))


if __name__ == '__main__':
    write()
