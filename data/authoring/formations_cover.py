#!/usr/bin/env python3
"""Formations for the shapes designated calls end in (FormIDs 200..349 and 161..199 but 165, 166 of
data/rows/Formations.tsv).

The outside checker lets the centres, ends, boys, girls, leaders, trailers, beaus or belles dance a
call as a four of their own while the others stand; many such calls end in a shape no formation of
ours holds (T-bones, lines whose centres turned, tidal shapes, offset columns), so the pieces
generator (calls_pieces.py) cannot end a block there. This file finds, for each such cell of the
coverage matrix, where the pieces the floor already dances would leave the dancers, keeps the
places that draw exactly the checker's picture of the cell (on the floor's grid, no two dancers in
one 600-twip cell), and writes one formation per shape that a caller has a name for (SHAPES below,
keyed by the shape drawn as the matrix draws it, canonical up to a turn; a mirror image is another
shape). Rows already in the range are replaced, every other row is left as it is; then
build/tools/formkeys writes the recognition keys. Run from the worktree root, after a build:

    python3 data/authoring/formations_cover.py [--list] [BUILD_DIR]
    sh data/authoring/pieces_check.sh

--list prints every shape found with the cells it would serve instead of writing. A shape of SHAPES
that no piece ends in exactly is laid out as drawn (drawn_places); the blocks ending there come from
the files that write designated cells dancer by dancer (calls_cover_hand_*.py).
"""
import collections
import csv
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
sys.path.insert(0, HERE)
TABLE = os.path.join(ROOT, 'data', 'rows', 'Formations.tsv')
FIRST, LAST = 200, 349
# The rows this file writes: 200..349, and the free ids below 200 once those ran short.
OWN = set(range(161, 165)) | set(range(167, 200)) | set(range(FIRST, LAST + 1))

# The shapes named so far: the shape as the matrix draws it (rows top to bottom, '^' north, '>'
# east, 'v' south, '<' west, '.' nobody), canonical up to a turn -> (FormID, FGroup, name, description);
# a FormID once given stays with its shape, so that the moves ending there keep their codes.
SHAPES = {
    # Two lines (files) of four, drawn with the files up and down the page. "RH ENDS" / "CTRS RH":
    # those dancers face across as the ends / centres of right-hand waves do; "ALONG": facing along
    # the file; IN / OUT: toward / away from the middle.
    '>> / ^^ / vv / <<': (200, 3, 'RH ENDS, CTRS BACK',
                          'Two lines of four: the ends stand as in right-hand waves, the centres face out along the line, back to back'),
    'v<>^ / v<>^': (201, 3, 'LH ENDS, CTRS BACK',
                    'Two lines of four: the ends stand as in left-hand waves, the centres face out along the line, back to back'),
    '^<>^ / v<>v': (202, 3, 'ENDS OUT, CTRS BACK',
                    'Two lines of four: the ends face out of the lines, the centres face out along the line, back to back'),
    '>> / <> / <> / <<': (212, 3, '3&1 LINES, RH ENDS',
                          'Two lines of four: the ends stand as in right-hand waves, the centres face out of the lines'),
    'v^^^ / vvv^': (220, 3, '3&1 LINES, LH ENDS',
                    'Two lines of four: the ends stand as in left-hand waves, the centres face out of the lines'),
    '>> / vv / ^^ / <<': (213, 3, 'RH ENDS, CTRS FACE',
                          'Two lines of four: the ends stand as in right-hand waves, the centres face each other along the line'),
    'v><^ / v><^': (219, 3, 'LH ENDS, CTRS FACE',
                    'Two lines of four: the ends stand as in left-hand waves, the centres face each other along the line'),
    '^><^ / v><v': (216, 3, 'ENDS OUT, CTRS FACE',
                    'Two lines of four: the ends face out of the lines, the centres face each other along the line'),
    '^^ / <> / <> / vv': (203, 4, 'ENDS OUT, CTRS OUT',
                          'Two files of four: the ends face out along the file, the centres face out across it, back to back with the other file\'s centres'),
    '>^v< / >^v<': (214, 4, 'ENDS IN, CTRS LH',
                    'Two files of four: the ends face in along the file, the centres face across as the centres of left-hand waves'),
    '>v^< / >v^<': (215, 4, 'ENDS IN, CTRS RH',
                    'Two files of four: the ends face in along the file, the centres face across as the centres of right-hand waves'),
    '^^ / << / >> / vv': (217, 4, 'ENDS OUT, CTRS RH',
                          'Two files of four: the ends face out along the file, the centres face across as the centres of right-hand waves'),
    '^^ / >> / << / vv': (218, 4, 'ENDS OUT, CTRS LH',
                          'Two files of four: the ends face out along the file, the centres face across as the centres of left-hand waves'),
    '><<> / <>><': (238, 4, 'RH COL, CTRS TURNED',
                    'Right-hand columns whose centres face the other way (left-hand columns whose ends face the other way)'),
    'v^ / ^v / ^v / v^': (249, 4, 'LH COL, CTRS TURNED',
                          'Left-hand columns whose centres face the other way (right-hand columns whose ends face the other way)'),
    '>^^> / <vv<': (240, 4, 'RH COL, CTRS OUT',
                    'Two files of four: the ends stand as in right-hand columns, the centres face out across them, back to back'),
    'v^ / <> / <> / v^': (248, 4, 'LH COL, CTRS OUT',
                          'Two files of four: the ends stand as in left-hand columns, the centres face out across them, back to back'),
    '^>>^ / v<<v': (246, 3, 'ENDS OUT, RH COL',
                    'Two lines of four: the ends face out of the lines, the centres stand as the centres of right-hand columns'),
    '^<<^ / v>>v': (244, 3, 'ENDS OUT, LH COL',
                    'Two lines of four: the ends face out of the lines, the centres stand as the centres of left-hand columns'),
    # A tidal line whose end pairs stand as mini waves while its centre four stand in a box across
    # its middle: "RH ENDS, LH ..." = the end pairs' hand, then the box: MINIS (two mini waves
    # facing across the line) or BOX (facing along it), of the hand the box circulates by.
    '..^v.. / ^v..^v / ..^v..': (204, 2, 'RH ENDS, RH MINIS',
                                 'The end pairs of a right-hand tidal wave; the centre four in a box across its middle, facing across the line as a right-hand box circulates'),
    '..^v.. / v^..v^ / ..^v..': (205, 2, 'LH ENDS, RH MINIS',
                                 'The end pairs of a left-hand tidal wave; the centre four in a box across its middle, facing across the line as a right-hand box circulates'),
    '..v^.. / ^v..^v / ..v^..': (206, 2, 'RH ENDS, LH MINIS',
                                 'The end pairs of a right-hand tidal wave; the centre four in a box across its middle, facing across the line as a left-hand box circulates'),
    '..v^.. / v^..v^ / ..v^..': (207, 2, 'LH ENDS, LH MINIS',
                                 'The end pairs of a left-hand tidal wave; the centre four in a box across its middle, facing across the line as a left-hand box circulates'),
    '..>>.. / ^v..^v / ..<<..': (222, 2, 'RH ENDS, RH BOX',
                                 'The end pairs of a right-hand tidal wave; the centre four in a box across its middle, facing along the line as a right-hand box circulates'),
    '..<<.. / v^..v^ / ..>>..': (221, 2, 'LH ENDS, LH BOX',
                                 'The end pairs of a left-hand tidal wave; the centre four in a box across its middle, facing along the line as a left-hand box circulates'),
    '..vv.. / ^v..^v / ..^^..': (227, 2, 'RH ENDS, BOX IN',
                                 'The end pairs of a right-hand tidal wave; the centre four in a box across its middle, facing each other across the line'),
    '..^^.. / ^v..^v / ..vv..': (232, 2, 'RH ENDS, BOX OUT',
                                 'The end pairs of a right-hand tidal wave; the centre four in a box across its middle, back to back across the line'),
    '..^^.. / v^..v^ / ..vv..': (233, 2, 'LH ENDS, BOX OUT',
                                 'The end pairs of a left-hand tidal wave; the centre four in a box across its middle, back to back across the line'),
    # One line of eight.
    '> / < / ^ / v / ^ / v / > / <': (236, 2, 'RH TIDAL CTRS ALONG',
                                      'A right-hand tidal wave whose centre four face along the line: the very centres face each other, the others face out'),
    'v^<><>v^': (250, 2, 'LH TIDAL CTRS ALONG',
                 'A left-hand tidal wave whose centre four face along the line: the very centres face each other, the others face out'),
    '^ / v / > / < / > / < / ^ / v': (242, 2, 'RH TIDAL ENDS ALONG',
                                      'The centre four of a right-hand tidal wave; each end pair stands back to back along the line'),
    '^ / v / < / > / < / > / ^ / v': (241, 2, 'LH TIDAL ENDS ALONG',
                                      'The centre four of a left-hand tidal wave; each end pair stands back to back along the line'),
    '> / ^ / v / < / > / ^ / v / <': (237, 2, 'RH TIDAL 2&3 BACK',
                                      'A right-hand tidal wave where every other dancer faces along the line'),
    'v<>^v<>^': (247, 2, 'LH TIDAL 2&3 BACK',
                 'A left-hand tidal wave where every other dancer faces along the line'),
    # Diamonds and tags.
    '.>. / ^.^ / .<. / .>. / v.v / .<.': (209, 8, 'RH DMDS, PTS OUT',
                                          'Right-hand diamonds side by side whose points both face away from the other diamond'),
    '.>..<. / ^.v^.v / .>..<.': (210, 8, 'RH DMDS, PTS IN',
                                 'Right-hand diamonds side by side whose points both face the other diamond'),
    '.^. / >v< / >^< / .v.': (234, 5, 'QTR TAG, CTRS ALONG',
                              'Quarter-tag places: the outside couples face in, along the centre line the very centres face each other and its ends face out'),
    '.<<. / ><>< / .>>.': (208, 5, 'QTR TAG, ALONG, LH',
                           'Quarter-tag places, everybody facing along the centre line: the centre four face each other in pairs, the outside pairs stand as in left-hand columns'),
    '.>>. / ><>< / .<<.': (211, 5, 'QTR TAG, ALONG, RH',
                           'Quarter-tag places, everybody facing along the centre line: the centre four face each other in pairs, the outside pairs stand as in right-hand columns'),
    # Two boxes of four end to end where two dancers of each box face across it and two along it.
    # RH / LH: the way round the box a right-hand (left-hand) box circulates.
    '>v / ^< / >v / ^<': (229, 7, 'BOXES, ALL IN, RH',
                          'Two boxes of four end to end: in each box every dancer faces the next one round the box, the way a right-hand box circulates'),
    'v< / >^ / v< / >^': (231, 7, 'BOXES, ALL IN, LH',
                          'Two boxes of four end to end: in each box every dancer faces the next one round the box, the way a left-hand box circulates'),
    '<^ / v> / <^ / v>': (223, 7, 'BOXES, ALL OUT, RH',
                          'Two boxes of four end to end: every dancer faces out of his box, his back to the next one round it the way a right-hand box circulates'),
    '^> / <v / ^> / <v': (226, 7, 'BOXES, ALL OUT, LH',
                          'Two boxes of four end to end: every dancer faces out of his box, his back to the next one round it the way a left-hand box circulates'),
    '>^ / v< / >^ / v<': (228, 7, 'BOXES ACROSS IN, RH',
                          'Two boxes of four end to end: the two facing across each box face in as in a right-hand box circulate, the two facing along it face out'),
    '^< / >v / ^< / >v': (230, 7, 'BOXES ACROSS IN, LH',
                          'Two boxes of four end to end: the two facing across each box face in as in a left-hand box circulate, the two facing along it face out'),
    '>^>^ / v<v<': (224, 7, 'BOXES, ALONG IN, RH',
                    'Two boxes of four end to end: the two facing across each box face out, the two facing along it face in as in a right-hand box circulate'),
    '^<^< / >v>v': (225, 7, 'BOXES, ALONG IN, LH',
                    'Two boxes of four end to end: the two facing across each box face out, the two facing along it face in as in a left-hand box circulate'),
    # Quarter-tag places whose centre four stand in a two-faced line (2FL) and whose outside pairs
    # stand as mini waves (MINIS), each named with its hand.
    '.>. / >>> / <<< / .<.': (251, 5, 'RH 2FL, RH MINIS',
                              'Quarter-tag places: the centre four in a right-hand two-faced line, the outside pairs in right-hand mini waves'),
    '.v^. / ^^vv / .v^.': (252, 5, 'RH 2FL, LH MINIS',
                           'Quarter-tag places: the centre four in a right-hand two-faced line, the outside pairs in left-hand mini waves'),
    '.<. / ><> / <>< / .>.': (253, 5, 'LH 2FL, RH MINIS',
                              'Quarter-tag places: the centre four in a left-hand two-faced line, the outside pairs in right-hand mini waves'),
    '.v^. / vv^^ / .v^.': (254, 5, 'LH 2FL, LH MINIS',
                           'Quarter-tag places: the centre four in a left-hand two-faced line, the outside pairs in left-hand mini waves'),
    # Point-to-point (PTP) diamonds whose centres stand back to back, facing out the way the points
    # face.
    '.^..^. / ^.v^.v / .v..v.': (255, 8, 'RH PTP, CTRS OUT',
                                 'Point-to-point diamond places: the points as in right-hand diamonds, the centres of each diamond back to back facing out of it'),
    '.^..^. / v.^v.^ / .v..v.': (256, 8, 'LH PTP, CTRS OUT',
                                 'Point-to-point diamond places: the points as in left-hand diamonds, the centres of each diamond back to back facing out of it'),
    # Columns where the third dancer of each (counted from the front) faces the other way.
    '><>> / <<><': (257, 4, 'RH COL, #3 TURNED',
                    'Right-hand columns whose third dancer, counted from the front, faces the other way'),
    'v^ / ^^ / vv / v^': (258, 4, 'LH COL, #3 TURNED',
                          'Left-hand columns whose third dancer, counted from the front, faces the other way'),
    # A line of eight facing across: an ocean wave in the middle, a mini wave of the other hand at
    # each end, each end pair side by side with the wave's end as a couple.
    '> / < / < / > / < / > / > / <': (259, 2, 'LH WAVE, RH ENDS',
                                      'A line of eight: the centre four in a left-hand ocean wave, each end pair a right-hand mini wave standing as a couple with the wave\'s end'),
    'v^^v^vv^': (260, 2, 'RH WAVE, LH ENDS',
                 'A line of eight: the centre four in a right-hand ocean wave, each end pair a left-hand mini wave standing as a couple with the wave\'s end'),
    # The end pairs of a tidal wave of one hand round a box facing along the line of the other.
    '..>>.. / v^..v^ / ..<<..': (261, 2, 'LH ENDS, RH BOX',
                                 'The end pairs of a left-hand tidal wave; the centre four in a box across its middle, facing along the line as a right-hand box circulates'),
    '..<<.. / ^v..^v / ..>>..': (262, 2, 'RH ENDS, LH BOX',
                                 'The end pairs of a right-hand tidal wave; the centre four in a box across its middle, facing along the line as a left-hand box circulates'),
    # shapes the designated calls of the quarter tags, diamonds, columns and tidal lines end in,
    # laid out as drawn; the blocks ending there are written dancer by dancer (calls_cover_drawn_4.py).
    '.^. / vv^ / v^^ / .v.': (314, 5, 'TAG, CTRS ALONG, LH',
                              'Quarter-tag places, everybody facing along the centre line: its very centres face each other and its ends face out, the outside pairs stand as in left-hand columns'),
    '>.> / .>. / .<. / .>. / .<. / <.<': (315, 8, 'RH WAVE, RH TANDEMS',
                                          'A right-hand ocean wave; beyond each of its ends two points stand one behind the other, facing across the wave\'s line'),
    '>vv> / <^^<': (316, 4, 'RH COL, CTRS IN',
                    'Two files of four: the ends stand as in right-hand columns, the centres face each other across them'),
    '.<. / ><< / >>< / .>.': (317, 5, 'LH 1/4 LINE',
                              'Quarter-tag places: the centre four in a left-hand two-faced line, the outside couples facing in'),
    'vv>< / ><^^': (318, 3, 'CPL IN, PAIR ALONG',
                    'Two lines of four: in each line one couple faces the other line and the other two face each other along the line, at the other end from the other line\'s couple'),
    'v^><><v^': (319, 2, 'LH TIDAL CTRS BACK',
                 'A left-hand tidal wave whose centre four face along the line in two facing pairs, the very centres back to back'),
    '..>>.. / ><..>< / ..<<..': (320, 2, 'ENDS FACE, RH BOX',
                                 'The end pairs of a tidal line face each other; the centre four in a box across its middle, facing along the line as a right-hand box circulates'),
    '>.< / .>. / .>. / .<. / .<. / >.<': (321, 8, 'RH 2-FACED, ENDS IN',
                                          'A right-hand two-faced line; beyond each of its ends two points face each other across the line\'s end'),
    'vv^v^v^^': (322, 2, 'RH WAVE, CPL ENDS',
                 'A line of eight: the centre four in a right-hand ocean wave, a couple at each end, the two couples facing opposite ways'),
    '..<<.. / <>..<> / ..>>..': (323, 2, 'ENDS BACK, LH BOX',
                                 'The end pairs of a tidal line stand back to back; the centre four in a box across its middle, facing along the line as a left-hand box circulates'),
    '>....> / .v^v^. / <....<': (324, 2, 'LH WAVE IN RH COL',
                                 'A left-hand ocean wave; one dancer at each corner round it facing along it, the two on one side facing the same way'),
    '..<.. / ..>.. / ^v.^v / ..<.. / ..>..': (325, 9, 'CROSS OF MINI WAVES',
                                               'Four mini waves in a cross round the middle of the floor, each lying along its arm of the cross'),
    '^> / v> / <^ / <v': (326, 7, 'BOXES OUT, CPL BACK',
                          'Two boxes of four end to end: every dancer faces out of his box, two of each box side by side across it, the other two back to back along it'),
    'vv<< / >>^^': (327, 3, 'CPL IN, TANDEM IN',
                    'Two lines of four: in each line one couple faces the other line, the other two stand one behind the other facing along the line toward it'),
    '>>^^ / vv<<': (328, 3, 'TANDEM IN, CPL OUT',
                    'Two lines of four: in each line one couple faces out, the other two stand one behind the other facing along the line toward it'),
    '>v^<>v^<': (329, 2, 'RH TIDAL 1&4 IN',
                 'A right-hand tidal wave whose first and fourth dancers of each half face in along the line, toward the left-hand mini wave between them'),
    '.>. / ><> / <>< / .<.': (330, 5, 'RH WAVE, RH MINIS',
                              'Quarter-tag places: the centre four in a right-hand ocean wave, the outside pairs in right-hand mini waves'),
    '..<>.. / >>..<< / ..<>..': (179, 2, 'TANDEMS IN, BOX OUT',
                                 'The end pairs of a tidal line stand one behind the other facing in; the centre four in a box across its middle, back to back in pairs along the line'),
    '..<<.. / ><..>< / ..>>..': (180, 2, 'ENDS FACE, LH BOX',
                                 'The end pairs of a tidal line face each other; the centre four in a box across its middle, facing along the line as a left-hand box circulates'),
    # T-bones, tags, tidal and diamond shapes that designated calls end in, laid out as drawn.
    '^^ / >< / >< / vv': (263, 4, 'ENDS OUT, CTRS IN',
                          'Two files of four: the ends face out along the file, the centres face in across it, facing the other file\'s centres'),
    '>< / ^v / ^v / ><': (264, 4, 'RH COL, ENDS FACE',
                          'Two files of four: the centres stand as in right-hand columns, the ends face each other across the files'),
    '.>. / >>< / ><< / .<.': (265, 5, 'RH 1/4 LINE',
                              'Quarter-tag places: the centre four in a right-hand two-faced line, the outside couples facing in'),
    '^^>< / ><vv': (266, 3, 'CPL OUT, PAIR FACE',
                    'Two lines of four: in each line one couple faces out of the lines, the other two face each other along the line'),
    '><^v^v><': (267, 2, 'RH TIDAL ENDS FACE',
                 'The centre four of a right-hand tidal wave; each end pair faces each other along the line'),
    '.^^. / ><>< / .vv.': (268, 5, '3/4 TAG, CTRS FACE',
                           'Quarter-tag places: the outside couples face out, the centre four face each other in pairs along the centre line'),
    '..^^.. / vv..^^ / ..vv..': (161, 6, 'LH 2-FACED, BOX OUT',
                                 'The end couples of a left-hand tidal two-faced line; the centre four in a box across its middle, back to back across the line'),
    '>....> / .<><>. / <....<': (270, 4, 'RH COL, CTRS ALONG',
                                 'The ends of right-hand columns; the centre four in one line between them, facing along it, the very centres facing each other'),
    '>.> / .<. / .>. / .<. / .>. / <.<': (272, 2, 'LH WAVE, RH TANDEMS',
                                          'A left-hand ocean wave; beyond each of its ends two dancers in tandem, one either side of its line, facing across it'),
    '<>^^ / vv<>': (273, 3, 'CPL OUT, PAIR BACK',
                    'Two lines of four: in each line one couple faces out of the lines, the other two stand back to back along the line'),
    '^^<< / >>vv': (274, 3, 'CPL OUT, TANDEM IN',
                    'Two lines of four: in each line one couple faces out of the lines, the other two stand in tandem facing along the line toward them'),
    '.<. / >>> / <<< / .>.': (275, 5, 'LH WAVE, RH MINIS',
                              'Quarter-tag places: the centre four in a left-hand ocean wave, the outside pairs in right-hand mini waves'),
    '^ / < / > / v / ^ / < / > / v': (276, 2, 'RH TIDAL 1&4 OUT',
                                      'A right-hand tidal wave whose ends and very centres face along the line: the ends out, the very centres each other'),
    '>....< / .<<>>. / >....<': (277, 5, 'CPLS IN, CTRS OUT',
                                 'The centre four in one line, two tandems back to back facing out along it; beyond each of its ends a couple facing in'),
    '..<>.. / <<..>> / ..<>..': (278, 2, 'TANDEMS, BOX BACK',
                                 'The end pairs of a tidal line in tandem facing out along it; the centre four in a box across its middle, back to back in pairs along the line'),
    '.^. / v^v / ^v^ / .v.': (279, 5, 'QTR TAG, ALONG, OUT',
                              'Quarter-tag places, everybody facing along the centre line: the centre four in tandem back to back facing out, the outside pairs facing each other'),
    '.<. / >.< / .>. / .<. / >.< / .>.': (269, 8, 'LH PTP, CTRS FACE',
                                          'Point-to-point diamond places: the points as in left-hand diamonds, the centres of each diamond facing each other'),
    # shapes written dancer by dancer (the ends of designated calls no piece reaches exactly).
    '^.^ / .>. / .<. / .>. / .<. / v.v': (297, 2, 'RH WAVE, CPLS OUT',
                                          'A right-hand ocean wave with a couple beyond each end of it, facing out along its line'),
    '^^v^ / v^vv': (298, 3, '3&1 LINES, RH CTRS',
                    'Two lines of four: the ends face out of the lines, the centres stand in a box across them as in right-hand columns'),
    '>....> / .^v^v. / <....<': (299, 4, 'RH WAVE IN RH COL',
                                 'The ends of right-hand columns where they stood; the centre four in a right-hand ocean wave between the files'),
    'v^ / >< / >< / v^': (300, 4, 'LH COL, CTRS IN',
                          'Two files of four: the ends stand as in left-hand columns, the centres face in across them, facing the other file\'s centres'),
    '>v / >^ / v< / ^<': (301, 7, 'BOXES, CPL IN, FACE',
                          'Two boxes of four end to end: in each box a couple faces in across it, the other two face each other along it'),
    '> / < / v / ^ / v / ^ / > / <': (302, 2, 'RH TIDAL CTRS BACK',
                                      'A right-hand tidal wave whose centre four face along the line in two facing pairs, the very centres back to back'),
    'v><^v><^': (303, 2, 'LH TIDAL 2&3 FACE',
                 'A left-hand tidal wave whose second and third dancers from each end face each other along the line'),
    '..^^.. / ^^..vv / ..vv..': (304, 6, 'RH 2-FACED, BOX OUT',
                                 'The end couples of a right-hand two-faced tidal line; the centre four in a box across its middle, back to back across the line'),
    '.^^. / vv^^ / .vv.': (305, 5, 'LH 3/4 LINE',
                           'Three-quarter-tag places: the centre four in a left-hand two-faced line, the outside couples facing out'),
    '..>>.. / <>..<> / ..<<..': (306, 2, 'ENDS BACK, RH BOX',
                                 'A tidal line whose end pairs stand back to back along it; the centre four in a box across its middle, facing along the line as a right-hand box circulates'),
    '>.<. / >.<. / .>.< / .>.<': (307, 7, 'FACING CPLS OFFSET',
                                  'Two boxes of facing couples end to end, each box set half a place to the side of the other'),
    'v....^ / .v^v^. / v....^': (308, 2, 'LH WAVE, LH TANDEMS',
                                 'The ends of two left-hand ocean waves where they stood; the centre four in a left-hand ocean wave between them'),
    '>^ / >^ / v< / v<': (309, 7, 'BOXES, CPL IN, COL',
                          'Two boxes of four end to end: in each box a couple faces in across it, the other two stand in tandem facing out of the end'),
    '^> / ^> / <v / <v': (310, 7, 'BOXES, CPL OUT, COL',
                          'Two boxes of four end to end: in each box a couple faces out across it, the other two stand in tandem facing out of the end'),
    '^ / > / < / v / ^ / > / < / v': (311, 2, 'LH TIDAL 1&4 OUT',
                                      'A left-hand tidal wave whose ends face out along the line and whose very centres face each other along it'),
    '..><.. / <<..>> / ..><..': (312, 2, 'ENDS OUT, BOX FACE',
                                 'A tidal line whose end pairs stand in tandem facing out along it; the centre four in a box across its middle, facing each other in pairs along the line'),
    '^.^ / .^. / .^. / .v. / .v. / v.v': (313, 4, 'CPLS OUT, CTRS OUT',
                                          'Everybody faces out along the long axis: the centre four in one file, back to back in the middle, a couple beyond each end of it'),
    'v.^ / .v. / .^. / .v. / .^. / v.^': (173, 4, 'LH COL, CTRS FACING',
                                          'The ends of left-hand columns where they stood; the centre four in one file between them, facing each other in pairs'),
    '..>.. / ..<.. / >>.<< / ..>.. / ..<..': (174, 5, 'CROSS, TANDEMS IN',
                                              'A cross: along one axis a right-hand mini wave at each end, along the other a tandem at each side facing in'),
    # shapes some designated calls end in (walk and dodge, trade and roll, quarter in and out,
    # cast off 3/4, hinge, swing thru, step to a wave, veer left, fold, follow your neighbor,
    # partner tag, right roll to a wave, single wheel), laid out as drawn.
    '^v^^ / vv^v': (331, 3, '3&1 LINES, LH CTRS',
                    'Two lines of four: the ends face out of the lines, the centres stand as the centres of left-hand waves'),
    '>< / vv / ^^ / ><': (332, 3, 'ENDS IN, CTRS FACE',
                          'Two lines of four: the ends face in as in facing lines, the centres face each other along the line'),
    'v.^ / .<. / .>. / .<. / .>. / v.^': (333, 4, 'LH WAVE IN LH COL',
                                          'The ends of left-hand columns at the corners; the centre four in a left-hand ocean wave down the middle between them'),
    '>.< / .>. / .<. / .>. / .<. / >.<': (334, 2, 'RH WAVE, ENDS IN',
                                          'The ends of facing lines at the corners; the centre four in a right-hand ocean wave down the middle between them'),
    '><^^ / vv><': (335, 3, 'CPL OUT, PAIR FACES',
                    'Two lines of four: in each a couple faces out of the lines, and on its left two dancers face each other along the line'),
    '><v^v^><': (336, 2, 'LH TIDAL ENDS FACE',
                 'The centre four of a left-hand tidal wave; each end pair faces each other along the line'),
    '..vv.. / v^..v^ / ..^^..': (337, 2, 'LH ENDS, BOX IN',
                                 'The end pairs of a left-hand tidal wave; the centre four in a box across its middle, facing each other across the line'),
    '> / > / > / < / > / < / < / <': (338, 2, 'TIDAL, CTR RH WAVE',
                                      'A line of eight: the centre four in a right-hand ocean wave, each end pair a couple standing beside the wave\'s end and facing as he does, three abreast'),
    '>.< / .<. / .>. / .<. / .>. / >.<': (339, 2, 'LH WAVE, ENDS IN',
                                          'The ends of facing lines at the corners; the centre four in a left-hand ocean wave down the middle between them'),
    'v.^ / .>. / .<. / .>. / .<. / v.^': (341, 4, 'RH WAVE IN LH COL',
                                          'The ends of left-hand columns at the corners; the centre four in a right-hand ocean wave down the middle between them'),
    '>^ / >v / ^< / v<': (342, 7, 'CPL FACES BACKS, RH',
                          'Two boxes of four end to end: in each a couple faces the other two, who stand back to back; each couple has the middle on its right'),
    '^< / v< / >^ / >v': (343, 7, 'CPL FACES BACKS, LH',
                          'Two boxes of four end to end: in each a couple faces the other two, who stand back to back; each couple has the middle on its left'),
    '>v / >v / ^< / ^<': (344, 7, 'CPLS + TANDEMS, RH',
                          'Two boxes of four end to end: in each a couple faces across the box toward a tandem facing the other box; the tandems pass right shoulders'),
    '<<^^ / vv>>': (345, 3, 'CPL OUT, TANDEM OUT',
                    'Two lines of four: in each a couple faces out of the lines, and on its left a tandem faces out along the line'),
    '>^v<>^v<': (346, 2, 'LH TIDAL 1&4 IN',
                 'A left-hand tidal wave where every other dancer faces along the line, toward the dancer beside him'),
    '.v^. / ^v^v / .v^.': (347, 5, 'RH WAVE, LH MINIS',
                           'Quarter-tag places: the centre four in a right-hand ocean wave, the outside pairs in left-hand mini waves'),
    '>....< / .>><<. / >....<': (348, 7, 'CPLS IN, CTRS IN',
                                 'The outside four of an eight chain thru at the corners; the centre four in a double pass thru along the middle between them'),
    '..><.. / >>..<< / ..><..': (349, 7, 'TANDEM ENDS IN',
                                 'Along the middle a tandem at each end facing in; across the middle two pairs facing each other'),
    '.>. / >.< / .<. / .>. / >.< / .<.': (185, 8, 'RH PTP, CTRS FACE',
                                          'Point-to-point diamond places: the points as in right-hand diamonds, the centres of each diamond facing each other across it'),
    # the T-bones separate around 1 (2) to a line ends in from the boxes, the double pass
    # thrus and columns (from the eight chain thru and the completed double pass thru around 2
    # ends in BENT LINES, 154); the quarter-tag places trade and roll ends in from the tags; the diamond
    # places extend ends in from columns (and 3/4 tag the line from the left-hand tidal wave).
    '>vv< / >^^<': (192, 4, 'ENDS IN, CTRS IN',
                    'Two files of four: the ends face in along the file, the centres face in across it, facing the other file\'s centres'),
    '.><. / ><>< / .><.': (195, 5, 'QTR TAG, ALONG, IN',
                           'Quarter-tag places, everybody facing along the centre line: the centre four face each other in pairs, so do the outside pairs'),
    '.^. / ^.v / .v. / .^. / ^.v / .v.': (196, 8, 'RH PTP, PTS OUT',
                                          'Point-to-point diamond places, everybody facing along the diamonds: the points face out, the centres of each diamond stand as a right-hand mini wave'),
    # shapes where half the dancers moved and the others stand: tags facing along, tidal
    # shapes with couples or a box at the ends, columns whose ends stay while the centres move.
    '.^. / ^vv / ^^v / .v.': (280, 5, 'TAG, CTRS ALONG, RH',
                              'Quarter-tag places, everybody facing along the centre line: its very centres face each other and its ends face out, the outside pairs stand as in right-hand columns'),
    '..vv.. / ^^..vv / ..^^..': (281, 6, 'RH 2FL ENDS, BOX IN',
                                 'The end couples of a right-hand two-faced tidal line; the centre four in a box across its middle, facing each other across the line'),
    '..vv.. / vv..^^ / ..^^..': (282, 6, 'LH 2FL ENDS, BOX IN',
                                 'The end couples of a left-hand two-faced tidal line; the centre four in a box across its middle, facing each other across the line'),
    '>< / v^ / v^ / ><': (283, 4, 'LH COL, ENDS FACE',
                          'Two files of four: the centres stand as in left-hand columns, each end faces across to the other file\'s end'),
    '..><.. / ^v..^v / ..><..': (284, 2, 'RH ENDS, BOX FACING',
                                 'The end pairs of a right-hand tidal wave; the centre four in a box across its middle, facing each other in pairs along the line'),
    '> / v / ^ / < / > / v / ^ / <': (285, 2, 'RH TIDAL 2&3 FACE',
                                      'A right-hand tidal wave where every other dancer faces along the line, those two by two facing each other'),
    '>....> / .><><. / <....<': (286, 4, 'RH COL, CTRS FACING',
                                 'The ends of right-hand columns stand; the centre four in a line along the middle, facing each other in pairs'),
    '.^^. / ^^vv / .vv.': (287, 5, 'RH 3/4 LINE',
                           'Quarter-tag places: the centre four in a right-hand two-faced line, the outside couples facing out'),
    '>.< / .<. / .<. / .>. / .>. / >.<': (288, 3, 'LH 2-FACED, ENDS IN',
                                          'The ends of facing lines stand apart, facing across; the centre four in a left-hand two-faced line along the middle between them'),
    'v.^ / .^. / .v. / .^. / .v. / v.^': (289, 4, 'LH COL, CTRS ALONG',
                                          'The ends of left-hand columns stand; the centre four in a line along the middle, its very centres facing each other and its ends facing out'),
    'v....^ / .^v^v. / v....^': (291, 2, 'RH WAVE, LH TANDEMS',
                                 'A right-hand ocean wave across the middle; the other four at the corners beyond its ends, facing along as the ends of left-hand columns'),
    '^....^ / .v^v^. / v....v': (293, 2, 'LH WAVE, ENDS OUT',
                                 'A left-hand ocean wave across the middle; the other four at the corners beyond its ends, facing out'),
    '.v^. / v^v^ / .v^.': (294, 5, 'LH WAVE, LH MINIS',
                           'Quarter-tag places: the centre four in a left-hand ocean wave, the outside pairs in left-hand mini waves'),
    '^....^ / .^v^v. / v....v': (295, 2, 'RH WAVE, ENDS OUT',
                                 'A right-hand ocean wave across the middle; the other four at the corners beyond its ends, facing out'),
    '^.^ / .v. / .v. / .^. / .^. / v.v': (296, 4, 'CPLS OUT, CTRS IN',
                                          'Four at the corners facing out; the centre four in a line along the middle, in tandem two by two, facing each other'),
    '^< / ^< / >v / >v': (167, 7, 'BOXES, TANDEM OUT',
                          'Two boxes of four end to end: in each box two stand in tandem facing out along the line of boxes, the other two face across to them'),
    '..^.. / ..^.. / ^v.^v / ..v.. / ..v..': (168, 5, 'CROSS, TANDEMS OUT',
                                               'A cross: along one line two tandems facing out, back to back a step apart; across the middle two right-hand mini waves end to end'),
    '.<>. / >><< / .<>.': (292, 5, 'QTR TAG, ALL ALONG',
                           'Quarter-tag places, everybody facing along the centre line: the centre four in tandem two by two facing each other, the outside pairs back to back'),
    # Shapes calls from the further formations end in on the places of a formation of ours (a
    # tidal column, diamond or quarter-tag places, which the checker names so), each on the places
    # of that formation (PLACES_FROM): u-turn back leads from each into a formation of ours.
    '.<. / ^.^ / .>. / .<. / v.v / .>.': (162, 8, 'LH DMDS, PTS OUT',
                                          'Left-hand diamonds side by side whose points both face away from the other diamond'),
    '.<. / v.v / .>. / .<. / ^.^ / .>.': (163, 8, 'LH DMDS, PTS IN',
                                          'Left-hand diamonds side by side whose points both face the other diamond'),
    '^ / ^ / v / v / ^ / ^ / v / v': (164, 4, 'COL OF 8, PAIRS OUT',
                                      'One column of eight across the set in tandems: the tandems of each half back to back, the centre two facing each other'),
    '>><<>><<': (169, 4, 'COL OF 8, PAIRS IN',
                 'One column of eight across the set in tandems: the tandems of each half facing each other, the centre two back to back'),
    '.^. / vvv / ^^^ / .v.': (170, 5, 'TAG, CTRS ALONG, IN',
                              'Quarter-tag places, everybody facing along the centre line: its very centres face each other and its ends face out, the outside pairs face each other'),
    '.<>. / ><>< / .<>.': (171, 5, 'QTR TAG ALONG, BACK',
                           'Quarter-tag places, everybody facing along the centre line: the centre four face each other in pairs, the outside pairs stand back to back'),
    # Where the checker's HINGE by everybody from the crosses of mini waves and U-TURN BACK by
    # everybody from 168 end, each on the places of a formation of ours: each pair u-turns back into
    # the other (340 and 290), 271 into 168.
    'v^ / >> / << / v^': (340, 3, 'ENDS ALONG, CTRS RH',
                          'Two lines of four: the ends face along the line, both ends of a line the same way, the two lines\' ends side by side facing opposite ways; the centres stand as the centres of right-hand waves'),
    '>v^> / <v^<': (290, 3, 'ENDS ALONG, CTRS LH',
                    'Two lines of four: the ends face along the line, both ends of a line the same way, the two lines\' ends side by side facing opposite ways; the centres stand as the centres of left-hand waves'),
    '..<.. / ..>.. / >>.<< / ..<.. / ..>..': (271, 5, 'LH CROSS TANDEMS IN',
                                              'A cross: along one axis a left-hand mini wave at each end, along the other a tandem at each side facing in'),
}
# The formation whose places a shape above takes (turned as the shape needs), where it has one.
PLACES_FROM = {'.<. / ^.^ / .>. / .<. / v.v / .>.': 210, '.<. / v.v / .>. / .<. / ^.^ / .>.': 209,
               '^ / ^ / v / v / ^ / ^ / v / v': 150, '>><<>><<': 150,
               '.^. / vvv / ^^^ / .v.': 40, '.<>. / ><>< / .<>.': 40,
               'v^ / >> / << / v^': 36, '>v^> / <v^<': 36, '..<.. / ..>.. / >>.<< / ..<.. / ..>..': 174}


# ------------------------------------------------------------------ the moves written so far

def load_pieces():
    """The pieces generator's functions, without generating (its module generates on import)."""
    import types
    path = os.path.join(HERE, 'calls_pieces.py')
    src = open(path, encoding='utf-8').read().rstrip()
    assert src.endswith('\ngenerate()'), 'calls_pieces.py no longer ends with generate()'
    mod = types.ModuleType('calls_pieces_functions')
    mod.__file__ = path
    exec(compile(src[:-len('generate()')], path, 'exec'), mod.__dict__)
    return mod


def import_moves():
    """Every move but the pieces' own, as moves.py writes them."""
    import moves  # noqa: F401
    for name in ('calls', 'calls_ms', 'calls_plus', 'calls_plus1', 'calls_plus2', 'calls_tidal',
                 'calls_asym', 'calls_gears', 'calls_plus3', 'calls_last', 'calls_facing',
                 'calls_roll', 'calls_second', 'getouts', 'getouts2', 'calls_a1', 'calls_a2',
                 'calls_cover_a1', 'calls_cover_a2', 'calls_designators', 'calls_cover_ms',
                 'calls_cover_ms2', 'calls_cover_basic', 'calls_cover_plus', 'calls_cover_heads',
                 'calls_cover_adv', 'calls_cover_designated'):
        __import__(name)
    return moves


# ------------------------------------------------------------------ shapes

ARROW = {'N': '^', 'E': '>', 'S': 'v', 'W': '<', '?': '?'}
TURN = {'N': 'E', 'E': 'S', 'S': 'W', 'W': 'N', '?': '?'}


def canonical(want):
    """The picture's tokens, turned to the least of its four turns."""
    t = [(int(x[0]), int(x[1]), x[2]) for x in want.split()]
    best = None
    for _ in range(4):
        s = ' '.join(sorted('%d%d%s' % x for x in t))
        if best is None or s < best:
            best = s
        mr = max(x[1] for x in t)
        t = [(mr - r, c, TURN[f]) for c, r, f in t]
    return best


def drawn(tokens):
    t = [(int(x[0]), int(x[1]), x[2]) for x in tokens.split()]
    w, h = max(x[0] for x in t) + 1, max(x[1] for x in t) + 1
    g = [['.'] * w for _ in range(h)]
    for c, r, f in t:
        g[r][c] = ARROW[f]
    return ' / '.join(''.join(x) for x in g)


FACING = {'N': 0, 'W': 8, 'S': 16, 'E': 24}
ARROW_FACING = {ARROW[d]: f for d, f in FACING.items()}   # '^' -> 0, ...
STEP = 600


def drawn_places(shape):
    """Places that draw the shape on the floor's grid: one 600-twip step between neighbouring
    columns and rows, round the middle of the floor. For shapes no piece of ours ends in exactly;
    the blocks ending there are written dancer by dancer (calls_cover_hand_*.py)."""
    grid = shape.split(' / ')
    h, w = len(grid), len(grid[0])
    places = []
    for r, line in enumerate(grid):
        for c, ch in enumerate(line):
            if ch != '.':
                places.append((CENTRE + round((2 * c - (w - 1)) * STEP / 2),
                               CENTRE + round((2 * r - (h - 1)) * STEP / 2), ARROW_FACING[ch]))
    assert len(places) == 8 and on_grid(places), shape
    return places


def places_from(moves, shape, fid):
    """The places of formation fid, each facing as the shape draws it (the shape turned the way
    its places stand)."""
    recs = moves.FORMS[fid][1]
    for flip in range(4):
        turned = [moves.turn_place(p, flip) for p in recs]
        t = [(int(x[0]), int(x[1])) for x in (tok[:2] for tok in tokens_of(turned))]
        grid = drawn(' '.join(tokens_of(turned))).split(' / ')
        for turn in range(4):
            want = shape_turned(shape, turn).split(' / ')
            if len(want) != len(grid) or any(len(a) != len(b) for a, b in zip(want, grid)):
                continue
            if any((want[r][c] == '.') != (grid[r][c] == '.') for r in range(len(grid)) for c in range(len(grid[0]))):
                continue
            out = []
            for p, (c, r) in zip(recs, t):
                facing = (ARROW_FACING[want[r][c]] - 8 * flip) % 32
                out.append((p[0], p[1], facing))
            assert drawn(canonical(' '.join(tokens_of(out)))) == shape, shape
            return out
    raise AssertionError('no turn of %d draws %s' % (fid, shape))


def tokens_of(places):
    pieces = load_pieces()
    return pieces.tokens(places)


def shape_turned(shape, turn):
    """The drawn shape turned a quarter clockwise turn times."""
    grid = shape.split(' / ')
    for _ in range(turn):
        h, w = len(grid), len(grid[0])
        grid = [''.join(ARROW_CW[grid[h - 1 - r][c]] for r in range(h)) for c in range(w)]
    return ' / '.join(grid)


ARROW_CW = {'^': '>', '>': 'v', 'v': '<', '<': '^', '.': '.'}


def least_turn(moves, places):
    """The places turned the least way (sorted), so that one shape gives one row."""
    return min(tuple(sorted(moves.turn_place(p, flip) for p in places)) for flip in range(4))


def on_grid(places):
    if any(p[0] % 100 or p[1] % 100 or not (0 <= p[0] <= 4400 and 0 <= p[1] <= 4400) or p[2] % 8
           for p in places):
        return False
    return not any(abs(a[0] - b[0]) < 600 and abs(a[1] - b[1]) < 600
                   for i, a in enumerate(places) for b in places[i + 1:])


LEVELS = collections.defaultdict(collections.Counter)   # shape -> cells found per level


def found_shapes():
    """{shape: Counter{places: cells}} from the designated cells whose end no formation outside
    the range holds."""
    moves = import_moves()
    pieces = load_pieces()
    known = {tuple(sorted(pieces.tokens([moves.turn_place(p, flip) for p in recs])))
             for fid, (name, recs) in moves.FORMS.items() if fid not in OWN
             for flip in range(4)}
    starts = {r['Start']: r for r in pieces.read_tsv(os.path.join(pieces.COVERAGE, 'starts.tsv'))}
    rows = pieces.formation_rows()
    by_call = {}
    for mvid in sorted(moves.MOVES):
        written = moves.SQUARE.blocks.get(mvid, ())
        heads = {b[0] for b in written}
        for blk in list(written) + [b for b in pieces.read_blocks(mvid) if b[0] not in heads]:
            by_call.setdefault(mvid // 1000, []).append((mvid % 1000, blk))
    shapes = collections.defaultdict(collections.Counter)
    LEVELS.clear()
    for cell in pieces.read_tsv(os.path.join(pieces.COVERAGE, 'cells.tsv')):
        if cell['Verdict'] != 'dances' or cell['Designator'] not in pieces.DESIGNATORS:
            continue
        if tuple(sorted(cell['Want'].split(' '))) in known:
            continue
        start = starts[cell['Start']]
        form, call = int(start['FormID']), int(cell['CallID'])
        sat = pieces.seat(form, start['Want'].split('; ')[-1])
        if sat is None:
            continue
        flip, dancer_at = sat
        who = pieces.named_positions(form, cell['Designator'], dancer_at, rows[form])
        if who is None:
            continue
        head, named = who
        for parts in pieces.candidates(call, form, named, by_call.get(call, [])):
            try:
                places, _ = pieces.ends_of(form, parts)
            except AssertionError:
                continue
            if pieces.picture(places, flip, dancer_at) != cell['Want'] or not on_grid(places):
                continue
            shapes[drawn(canonical(cell['Want']))][least_turn(moves, places)] += 1
            LEVELS[drawn(canonical(cell['Want']))][cell['Level']] += 1
            break
    return shapes


# ------------------------------------------------------------------ rows

CENTRE = 2200


def field(p):
    return '%-4d%-4d%02d' % p


def numbered(places):
    """Dancers 1..4 on the south half (the west of the middle row), each going round the centre;
    5..8 their opposites."""
    import math
    half = [p for p in places if p[1] > CENTRE or (p[1] == CENTRE and p[0] < CENTRE)]
    assert len(half) == 4, places
    half.sort(key=lambda p: (math.atan2(p[1] - CENTRE, p[0] - CENTRE), p))
    return half + [(2 * CENTRE - p[0], 2 * CENTRE - p[1], (p[2] + 16) % 32) for p in half]


def split_middle(dancers):
    """(centres, ends) as group columns: the four nearer the middle and the four farther, when the
    two fours are clearly apart; else ('', '')."""
    dist = [max(abs(p[0] - CENTRE), abs(p[1] - CENTRE)) + min(abs(p[0] - CENTRE), abs(p[1] - CENTRE)) / 2.0
            for p in dancers[:4]]
    order = sorted(range(4), key=lambda k: dist[k])
    if dist[order[1]] + 200 > dist[order[2]]:
        return '', ''
    ct = ''.join(str(k + 1) for k in sorted(order[:2]))
    end = ''.join(str(k + 1) for k in sorted(order[2:]))
    return ct, end


def read_table():
    with open(TABLE, encoding='utf-8') as fh:
        lines = fh.read().split('\n')
    head = lines[0].split('\t')
    return lines, head


def write_rows(chosen, kept=()):
    """Writes the rows of the chosen shapes; the rows of the range stay only where kept names them."""
    lines, head = read_table()
    keep = [l for l in lines[1:] if l and (int(l.split('\t')[0]) not in OWN or int(l.split('\t')[0]) in kept)]
    index = collections.Counter()
    for l in keep:
        f = dict(zip(head, l.split('\t')))
        index[f['FGroup']] = max(index[f['FGroup']], int(f['Index'] or 0))
    new = []
    for shape, places in chosen:
        fid, group, name, text = SHAPES[shape]
        dancers = numbered(places)
        ct, end = split_middle(dancers)
        index[str(group)] += 1
        row = {c: '' for c in head}
        row.update({'FormID': str(fid), 'ActHD': '12', 'ActSD': '34', 'ActCT': ct, 'ActEND': end,
                    'ActCPL1': '12', 'ActCPL2': '34', 'Name': name, 'FGroup': str(group),
                    'Index': str(index[str(group)]), 'Description': text, 'Asym': '0',
                    'ArrCode': '123456'})
        for k, p in enumerate(dancers, 1):
            row['Dancer%d' % k] = field(p)
        new.append('\t'.join(row[c] for c in head))
    rows = sorted(keep + new, key=lambda l: int(l.split('\t')[0]))
    with open(TABLE, 'w', encoding='utf-8') as fh:
        fh.write('\n'.join([lines[0]] + rows) + '\n')
    return new


def main(argv):
    listing = '--list' in argv
    args = [a for a in argv if not a.startswith('--')]
    build = args[0] if args else os.path.join(ROOT, 'build')
    if '--add' in argv:
        # only the shapes whose rows the table lacks, on the places PLACES_FROM gives; every row
        # written before stays as it is
        lines, _ = read_table()
        have = {int(l.split('\t')[0]) for l in lines[1:] if l}
        chosen = [(shape, least_turn(import_moves(), places_from(import_moves(), shape, PLACES_FROM[shape])))
                  for shape in sorted(SHAPES, key=lambda s: SHAPES[s][0])
                  if SHAPES[shape][0] not in have and shape in PLACES_FROM]
        new = write_rows(chosen, kept=have)
        subprocess.run([os.path.join(build, 'tools', 'formkeys')], cwd=ROOT, check=True)
        print('%d formations added' % len(new))
        return
    shapes = found_shapes()
    if listing:
        total = 0
        for shape, found in sorted(shapes.items(), key=lambda kv: -sum(kv[1].values())):
            places, n = found.most_common(1)[0]
            total += sum(found.values())
            levels = ' '.join('%s:%d' % kv for kv in sorted(LEVELS[shape].items()))
            print('%3d %3d %s%s  (%s)' % (sum(found.values()), n, shape, '  [named]' if shape in SHAPES else '',
                                          levels))
        print(len(shapes), 'shapes', total, 'cells')
        return
    if '--trial' in argv:      # every shape of two cells or more, under a placeholder name
        for shape, found in shapes.items():
            if shape not in SHAPES and sum(found.values()) >= 2:
                free = min(OWN - {v[0] for v in SHAPES.values()})
                SHAPES[shape] = (free, 3, 'TRIAL %d' % free, shape)
    chosen = []
    for shape in sorted(SHAPES, key=lambda s: SHAPES[s][0]):
        if shape in shapes:
            chosen.append((shape, shapes[shape].most_common(1)[0][0]))
        elif shape in PLACES_FROM:
            chosen.append((shape, least_turn(import_moves(), places_from(import_moves(), shape, PLACES_FROM[shape]))))
        else:
            # no piece ends there exactly: the shape as drawn, for blocks written dancer by dancer
            chosen.append((shape, least_turn(import_moves(), drawn_places(shape))))
    assert len(chosen) <= len(OWN)
    new = write_rows(chosen)
    subprocess.run([os.path.join(build, 'tools', 'formkeys')], cwd=ROOT, check=True)
    print('%d formations written' % len(new))


if __name__ == '__main__':
    main(sys.argv[1:])
