"""The definition texts of the shipped calls (the Definition column of rows/Calls.tsv), shown by
the tutor's DEFINITION box and the call editor's note box. A text "*nnn" stands for the
definition of call nnn (three digits): variants of a family point at their head row.

Run `python3 data/authoring/definitions.py` from the worktree root after editing this file or
after taking another side's rows/Calls.tsv in a merge: it adds the Definition column after
`Short` if the file lacks it and writes every text below into its row; rows not named here keep
what they hold. It stops on an id that has no row."""
import os
import sys

ROWS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'rows')


def see(call_id):
    return '*%03d' % call_id


DEFS = {
    # ---- Basic ------------------------------------------------------------------------------
    190: "Everyone goes back to the home place and stands beside the partner, the girl on the "
         "boy's right, each couple facing the center of the set.",
    168: "Each dancer faces the corner, takes the corner's left forearm and walks once around the "
         "corner, then lets go and steps back toward the partner. It usually leads into a right "
         "and left grand or another get-out.",
    5: "Two dancers stand right side to right side in a ballroom hold and walk around each other "
       "clockwise, several times. They finish side by side as a couple, the girl on the boy's "
       "right, facing the way the boy leads (usually the center of the set).",
    171: "Partners swing, take the promenade hold and walk counterclockwise around the ring until "
         "the boy is back at his home place.",
    10: "Get-outs that start with an allemande left: pick the ending from the variants.",
    11: "Allemande left the corner, then a right and left grand that meets the partner again.",
    12: "Allemande left the corner, meet the partner and promenade home.",
    13: "Allemande left the corner, then weave the ring (a right and left grand without hands).",
    14: "Allemande left the corner and go on into an allemande thar.",
    150: "All join hands in a ring facing the center and walk to the left, so that the ring turns "
         "clockwise. The fraction names how far around the ring the dancers travel; they stop "
         "still facing the center, holding hands.",
    1: see(150), 161: see(150), 328: see(150), 327: see(150), 504: see(150), 505: see(150),
    506: see(150), 507: see(150),
    151: "All join hands in a ring facing the center and walk to the right, so that the ring turns "
         "counterclockwise. The fraction names how far around the ring the dancers travel; they "
         "stop still facing the center, holding hands.",
    2: see(151), 162: see(151), 330: see(151), 329: see(151), 508: see(151), 509: see(151),
    510: see(151), 511: see(151),
    497: "Circle left all the way around the ring, back to the places where it started.",
    498: "Circle right all the way around the ring, back to the places where it started.",
    51: "The named dancers walk forward about four steps toward the dancers they face, then back "
        "out four steps to where they began. Nobody turns; everyone still faces the same way.",
    100: "Two dancers facing each other walk forward, pass right shoulders, slide sideways to the "
         "right back to back, then back up past left shoulders to their own places. They end "
         "where they started, still facing each other.",
    465: "Couples in promenade hold (right hands joined, left hands joined, the girl on the boy's "
         "right) walk counterclockwise around the ring, normally until the boy reaches his home "
         "place.",
    152: "Couples in promenade hold walk counterclockwise around the ring for the named part of "
         "the way, then stop, still in promenade position.",
    8: see(152), 7: see(152), 9: see(152), 172: see(152), 500: see(152), 501: see(152),
    502: see(152), 503: see(152),
    499: "Promenade all the way around the ring, back to the places where it started.",
    101: "The dancers stand in a single circle, each one behind another, and walk forward around "
         "the ring counterclockwise without holding hands.",
    102: "Couples in promenade hold walk around the ring the other way, clockwise, instead of the "
         "usual counterclockwise direction.",
    55: "Two dancers take each other's forearm (right or left as called) and walk around each "
        "other: half way round to change places and face the other way, all the way round to "
        "come back to where they started.",
    56: see(55), 57: see(55), 58: see(55), 59: see(55),
    103: "From a ring with the boys facing counterclockwise and the girls clockwise, partners pull "
         "by with the right hand, the next dancer with the left, then right, then left, and so on, "
         "each dancer moving on around the ring. It ends when partners meet again, usually half "
         "way around.",
    104: "Danced like a right and left grand, but without touching hands: the dancers weave around "
         "the ring, passing right shoulders, then left, and so on.",
    105: "A right and left grand the other way around the ring: the boys move clockwise and the "
         "girls counterclockwise, pulling by with alternate hands until partners meet.",
    60: "The named dancers step into the middle, join right hands and walk forward, turning the "
        "star clockwise as far as called. The star ends when they let go.",
    61: see(60), 62: see(60), 63: see(60),
    65: "The named dancers step into the middle, join left hands and walk forward, turning the "
        "star counterclockwise as far as called. The star ends when they let go.",
    66: see(65), 67: see(65), 68: see(65),
    106: "From a star, each star dancer puts an arm around the partner, who comes along on the "
         "outside; the star keeps turning, now two dancers deep, until the next call.",
    107: "Two dancers facing each other walk forward, pass right shoulders and end back to back "
         "with the dancer they passed, facing the same way as they started.",
    108: "Two dancers side by side change places sideways without turning: the dancer on the right "
         "slides across in front while the other slides behind. They end still side by side, "
         "facing the same way, with places exchanged.",
    109: "A half sashay in which the dancer on the right rolls across in front of the partner, "
         "turning a full turn to the left, while the partner slides behind. The two dancers "
         "exchange places and face the way they started.",
    110: "From a ring, the girls walk forward toward the center while the boys slide to the right "
         "behind them, past their partners; the girls back out and all join hands again. Each "
         "girl now stands on her partner's left.",
    112: "Everyone in the ring or the lines walks forward toward the center for four steps and "
         "backs out four steps, facing the center throughout.",
    20: "Two facing couples: each dancer pulls by the one ahead with the right hand and turns a "
        "quarter in to face the partner, pulls by the partner with the left hand and turns in "
        "again, and so on, changing hands each time. The number counts the hands; after the last "
        "one nobody turns, so four hands ends back to back with the other couple.",
    21: see(20), 22: see(20), 23: see(20), 24: see(20), 25: see(20),
    113: "Two facing couples join hands and circle left half way; then the dancer on one end lets "
         "go and the circle opens out into a line of four facing the center of the set.",
    114: "A line of four breaks in the middle and each half turns toward the other, the ends "
         "walking forward and the centers backing up, until the two halves face each other. "
         "Lines facing out end as lines facing in.",
    115: "Each boy and his corner walk around each other, passing right shoulders first and then "
         "back to back, and return to their places facing the partner.",
    116: "Partners walk around each other, passing left shoulders first and then back to back, "
         "and return to their places.",
    117: "All four couples trace squares of their own at the same time: one pair of couples "
         "starts by walking in, the other by backing away from the partner, and every dancer "
         "turns a quarter after each three steps. After sixteen steps everyone is home and the "
         "pattern is danced again in reverse.",
    118: "A couple walks forward between the two dancers of the couple they face, splitting "
         "them, and goes on as directed (usually round to a line of four).",
    570: "Partners in the middle turn away from each other and walk around the outside of the "
         "set past the named number of dancers, then step into the gap beside them to make "
         "lines of four facing the center.",
    119: see(570), 571: see(570),
    121: "A boy and a girl side by side: the boy holds the girl's left hand in his left and puts "
         "his right hand at her back; he backs around while she walks forward, and the couple "
         "turns round to face the other way.",
    40: "Two girls facing across the set walk toward each other, take right hands and pull by, "
        "then give the left hand to the boy ahead, who courtesy turns them to face the center. "
        "With four ladies the girls make a right hand star to get across; 3/4 takes them on to "
        "the boy on the right instead of the opposite.",
    41: see(40), 42: see(40), 43: see(40), 44: see(40),
    122: "From a ring, partners turn by the left forearm, then each dancer turns the corner by the "
         "right forearm and comes back to the partner for a courtesy turn (or the next call).",
    123: "A couple facing in walks forward and wheels a quarter to the right to face the next "
         "couple of the set.",
    124: "A couple facing in walks forward and wheels a quarter to the left to face the next "
         "couple of the set.",
    125: "Two facing couples (or dancers) walk forward and drift to the left, passing each other "
         "by the right side, and stop side by side facing opposite ways: couples end in a "
         "two-faced line.",
    126: "Two facing couples (or dancers) walk forward and drift to the right, passing each other "
         "by the left side, and stop side by side facing opposite ways: couples end in a "
         "two-faced line.",
    127: "Two facing couples: everyone pulls by the one ahead with the right hand, then each new "
         "couple courtesy turns to face the other couple again. The couples have exchanged "
         "places.",
    128: "A boy and a girl facing each other touch hands (his right, her left) and walk forward; "
         "the girl turns a quarter to the left under the raised hands while the boy turns a "
         "quarter to the right past her. They end side by side as a couple, the girl on the "
         "boy's right.",
    129: "Partners side by side join inside hands and raise them; the girl walks under the arch "
         "as they exchange places, both turning half around. They end facing the opposite way, "
         "the girl still on the boy's right.",
    130: "Two facing couples, one facing into the center: the couple facing out raises joined "
         "hands and the couple facing in ducks under and walks on into the middle; the arching "
         "couple then turns round with a California twirl.",
    131: "A boy and a girl facing each other join right hands and change places, the girl turning "
         "to her left under the raised hands while the boy turns to his right. They end facing "
         "each other again, right hands still joined.",
    132: "Each dancer moves forward along the formation's circulate path to the next position, "
         "taking the place and the facing direction of the dancer who stood there. In lines or "
         "waves the ends and the centers follow their own paths; in columns everyone walks "
         "around the column.",
    133: "Couples side by side circulate as units: each couple moves forward to the next couple "
         "position of the formation (for example around a two-faced line), keeping its shape.",
    134: "Each box of four circulates on its own: every dancer moves forward to the next position "
         "of the box, those facing in stepping ahead, those facing out moving around the outside.",
    135: "Each dancer of a box of four moves forward to the next position around the box: those "
         "facing in step ahead, those facing out walk a half circle to the place beside them. "
         "The box keeps its shape.",
    136: "From a line of four (two couples): from a one-faced line the couples wheel toward the "
         "middle of the line, the right-hand couple in front, ending one behind the other; from a "
         "two-faced line each couple wheels half around to end facing the other couple.",
    137: "From two couples one behind the other facing two couples: everyone passes thru twice, "
         "ending with the couples one behind the other, back to back with the others.",
    138: "Two couples one behind the other facing out: the lead couple wheels to the left, the "
         "couple behind to the right, and they meet the other couples in lines of four.",
    139: "Two couples one behind the other facing out: the lead couple wheels to the right, the "
         "couple behind to the left, and they meet the other couples in lines of four.",
    140: "From dancers one behind the other: the leader turns away from the middle of the set and "
         "walks a full circle round to the trailer's place while the trailer steps forward into "
         "the leader's place. Both end facing the way they started.",
    141: "Two facing couples: the right-hand dancers walk into the middle, turn each other by the "
         "right, take the opposite left-hand dancer on their left arm and keep turning until they "
         "are back in their own places. The left-hand dancers have changed sides; the couples "
         "face each other again.",
    142: "Two facing couples: the left-hand dancers walk into the middle, turn each other by the "
         "left, take the opposite right-hand dancer on their right arm and keep turning until "
         "they are back in their own places. The right-hand dancers have changed sides.",
    143: "From a trade by formation (couples facing in the middle, couples facing out outside): "
         "the inside couples pass thru while the outside couples do a partner trade, so that "
         "everyone faces in again.",
    144: "Two facing dancers step forward, touch right hands in a mini wave and turn a quarter "
         "round the joined hands. Facing couples end in a box (columns of two).",
    536: "Two facing dancers step forward, touch left hands in a mini wave and turn a quarter "
         "round the joined hands. Facing couples end in a box (left-hand columns of two).",
    145: "From two-faced lines: the couples facing out wheel and deal toward the outside while the "
         "couples facing in walk forward into a two-faced line in the middle and wheel and deal "
         "there. All end in a double pass thru formation.",
    146: "Couples facing out, one behind the other or side by side: each couple turns away from "
         "the partner and walks round in a cloverleaf shape, the trailing dancers following the "
         "leaders, and they end in the middle facing in.",
    45: "From a promenade, each couple turns round as a unit, the boy backing up while the girl "
        "walks forward, to face the couple behind them.",
    147: "From a promenade or a ring: the named dancers turn back by themselves and walk forward "
         "the other way around the ring.",
    148: "Two facing dancers step forward, turn each other by the right forearm half around, let "
         "go and step forward past each other. They end back to back, facing the way they "
         "started.",
    149: "Like a turn thru, but danced with the left forearm: step forward, turn half by the left "
         "and step on past, ending back to back with the other dancer.",
    30: "From couples facing in the middle and couples facing out outside: right and left thru "
        "style pull bys move everyone along: inside dancers pull by with the right, outside "
        "dancers courtesy turn or pull by with the left in turn. The number counts the hands; "
        "eight hands bring everyone back to the starting places.",
    31: see(30), 32: see(30), 33: see(30), 34: see(30), 35: see(30), 36: see(30), 37: see(30),
    38: see(30),
    153: "From facing couples: everyone passes thru; those who now face out do a partner trade. "
         "They end as the outside couples of a double pass thru formation, behind the couples "
         "in the middle.",
    154: "From an ocean wave: the ends and the centers beside them turn half by the right; the "
         "centers then turn three quarters by the left while the others move up a half "
         "circulate. All end in a new wave.",
    155: "From tandem couples facing out (a completed double pass thru): the centers step "
         "forward into the gaps between the ends, making lines of four that all face out.",
    156: "The two dancers of each half of a line or wave turn three quarters around the end of "
         "the line: in a line the end is the pivot and the center walks round; in a wave the "
         "pair turns about its joined hands.",
    157: "From a box: the dancers facing in walk forward to the place ahead while those facing "
         "out slide sideways (dodge) into the place beside them. Everyone keeps facing the same "
         "way.",
    158: "Two facing dancers pass thru; then the boy turns a quarter to his right and the girl a "
         "quarter to her left, ending side by side as a couple.",
    164: "The named dancer walks forward in a half circle around toward the dancer beside and "
         "ends in front of (or behind) that dancer, facing the same way. The other dancer does "
         "not move.",
    166: "The named end dancer walks across in front of the line in a half circle and ends "
         "beside the far center dancer, facing the other way. The centers do not move.",
    167: "Two facing dancers dosado and, instead of backing into place, step into a right-hand "
         "ocean wave with each other.",
    173: "From an ocean wave: the dancers with right hands joined turn half by the right, then "
         "the dancers with left hands joined turn half by the left. They end in a wave again.",
    174: "The named dancer walks forward in a half circle around the dancer beside, ending in "
         "that dancer's place facing the other way; that dancer slides over into the runner's "
         "place.",
    175: "Partners side by side walk forward around each other in a half circle and exchange "
         "places, ending facing the other way as a couple again.",
    176: "Two named dancers walk forward around each other in a half circle and exchange places, "
         "ending facing the opposite direction.",
    177: "Two dancers in a mini wave each turn a quarter around their joined hands, ending in a "
         "new mini wave at right angles to the first.",
    178: "The two couples of a line turn a quarter around the point where the centers join hands, "
         "as couples, ending at right angles to where they started.",
    179: "From an ocean wave: the ends cross fold while the centers turn and follow them, and the "
         "four end as facing couples.",
    180: "A line of four: each dancer turns to face the middle of the line and walks forward, "
         "passing right shoulders, to the far end. They end one behind the other facing out, "
         "unless told to face in, out, left or right at the end.",
    181: "A line of four: each dancer turns to face the middle of the line and walks forward "
         "half way, ending in a box (the centers joining right hands, the ends behind them).",
    182: "From a box: the dancers facing in step forward, turn half by the right with the one "
         "they meet and step on into the place of the dancer beside; the dancers facing out run "
         "into the other place. Everyone has moved on one place.",
    183: "From an allemande: turn half by the left, then the boys (or the named dancers) step "
         "into the middle, join right hands in a star and back up, the others walking forward "
         "beside them on the left arm.",
    184: "A thar the other way round: the dancers in the middle join left hands in a star and "
         "back up, the others walking forward beside them on the right arm.",
    185: "From a thar: everyone lets go of the arms; the dancers in the star keep the star and "
         "walk forward, the outside dancers walk forward the other way, usually on to an "
         "allemande left.",
    186: "From a thar: the dancers who hold arms turn each other half way round, so that the "
         "star dancers move to the outside and the outside dancers into the star, and all move "
         "on to the next dancer.",
    531: "Shoot the star all the way round instead of half: the dancers turn each other a full "
         "turn and move on to the next dancer.",
    187: "Two facing couples pass thru, turn to face the partner and step into a right-hand "
         "ocean wave.",
    188: "Each named dancer turns half around in place, usually toward the partner, and faces "
         "the opposite way.",
    189: "From waves or two-faced lines: the centers turn half by the right hand, then walk on to "
         "the end dancers of the other side, who courtesy turn them. All end in facing lines.",
    520: "Two facing dancers (or couples) walk forward and join right hands in an ocean wave, "
         "right shoulder beside right shoulder.",
    521: "A swing thru that starts with the left hands: the dancers with left hands joined turn "
         "half by the left, then those with right hands joined turn half by the right.",
    522: "Dancers step forward one position: from a quarter tag the outside dancers walk up to "
         "join the wave, the center dancers moving on to its ends.",
    523: "From facing couples: the right-hand dancers step forward, pull by with the right hand "
         "and take the left hand of the left-hand dancer ahead, making a left-hand wave.",
    524: "A square thru that starts with the left hand: pull by with the left, turn in, pull by "
         "with the right, and so on, changing hands each time.",
    525: see(524), 526: see(524), 527: see(524), 528: see(524), 530: see(524),
    529: "The named dancers walk forward in a half circle across the line to the far place of "
         "the dancer they run around, crossing in front; the others slide over into the vacated "
         "places.",
    532: "A tag the line in which the dancers turn in at the end, ending as facing lines.",
    533: "A tag the line in which the dancers turn to face out at the end, ending in lines facing "
         "out.",
    534: "A tag the line in which the dancers turn to their left at the end, ending in lines.",
    535: "A tag the line in which the dancers turn to their right at the end, ending in lines.",
    600: "Everyone turns half around in place: the boys turn to their right and the girls to "
         "their left.",
    599: see(600),
    # ---- Plus -------------------------------------------------------------------------------
    200: "From parallel waves or lines: the ends circulate one place while the centers trade. "
         "The formation keeps its shape.",
    201: "From parallel lines or waves: every dancer, end or center, circulates one place along "
         "the path of the whole eight.",
    202: "From couples back to back: the right-hand dancers walk a half circle to the right "
         "around each other while the left-hand dancers zoom in behind them. They end in a "
         "box (columns of two).",
    203: "From columns: everyone circulates one and a half places; the six in the middle trade in "
         "three pairs while the two loners walk a quarter around the outside to meet them. All "
         "end in two-faced lines.",
    204: "From two-faced lines: the centers trade while the ends cross fold; the trading centers "
         "step ahead to meet the folding ends, and all end in ocean waves.",
    205: "In a diamond every dancer moves forward to the next position of the diamond, the "
         "points becoming centers and the centers points.",
    206: "From an ocean wave: everyone lets go, steps forward, faces the dancer beside, and pulls "
         "by with the right hand. They end as couples back to back.",
    207: "From a wave or a two-faced line: the centers turn three quarters around each other while "
         "the ends move up half way around. It ends in a wave or line at right angles to the "
         "first.",
    208: "From diamonds: the centers move forward as in a diamond circulate while the points run "
         "into the middle. It ends in an ocean wave.",
    209: "From a box: the trailers step forward and turn three quarters with the leaders, who "
         "turn back to follow; all end in an ocean wave.",
    210: "From a wave of eight: the dancers with right hands joined turn half, then those with "
         "left hands joined turn half, all across the whole wave.",
    211: "From a wave or two-faced line: hinge, the new leaders fold behind the trailers, everyone "
         "double passes thru, and the leaders peel off so that the four end as facing couples.",
    212: "From lines of four facing in: the ends walk forward around the outside past three spots "
         "and face in; the centers pass thru, turn to face the partner, do a partner trade and "
         "pass thru. All end as facing couples.",
    213: "From a box of four one behind the other: the leaders turn away from the middle and walk "
         "round to the side while the trailers step up and do the same, all turning half around "
         "and ending in a line of four.",
    214: "From a quarter tag: the dancers in the middle wave move out and the outside dancers "
         "move in, each circulating along its own diamond path, ending in the same formation.",
    215: "From parallel waves: a long chain of arm turns and circulates (half, three quarters, "
         "then the six-dancer wave turns, the middle four turn, and so on) moves every dancer "
         "to the place diagonally across the set, ending in waves.",
    216: "From parallel waves: the ends turn half by the right with the centers; the centers "
         "turn three quarters by the left into a middle wave, turn half by the right there, and "
         "three quarters by the left back out, while the ends wait. It ends in waves.",
    217: "Like a spin chain thru, but the ends do not wait: as the middle works, the ends turn "
         "with each other as gears and join the ends of the new waves.",
    218: "A 32-beat chain for the squared set: the girls travel around the set, turned by each "
         "boy in turn and crossing through a star in the middle, until each girl is home with "
         "her partner.",
    219: "From a double pass thru formation: the leaders and the trailers walk on a half circle "
         "track, the trailers following, and the two sides meet in ocean waves.",
    220: "From a wave: every dancer trades with the dancer in the wave who faces the same way. It "
         "ends in a wave of the other hand.",
    221: "From columns: the six dancers in the middle work as three pairs doing a scoot back, "
         "while the two end dancers facing out fold or circulate into place.",
    222: "From diamonds: the centers move out along the diamond to the ends of a line while the "
         "points slide together and trade. It ends in a two-faced line.",
    223: "From facing lines: everyone passes thru, faces the partner and steps into a right-hand "
         "ocean wave; the lines end as parallel waves.",
    224: "From a line of four: each dancer turns half toward the middle of the line, moving "
         "across so that the two halves trade sides; everyone ends facing the other way.",
    225: "From a wave or line of eight: the six dancers in the middle trade in three pairs; the "
         "very ends do not move.",
    226: "A line of four does three quarters of a tag the line: everyone faces the middle of the "
         "line and walks on past each other, ending in a three-quarter tag.",
    227: "Two facing dancers join hands and circle half way, then step into a right-hand mini "
         "wave with each other.",
    228: "From a Dixie grand circle: the dancers facing each other in the middle pull by with "
         "the right hand, then everyone pulls by the next dancer with the left, then the right, "
         "moving on around the set.",
    229: "From parallel ocean waves: start as a spin chain the gears and turn the two stars three "
         "quarters. Then the dancer of each star standing between the stars leads out to the right "
         "round the outside of the other star, the others of the star following as they come to "
         "that point; the leader and the third dancer flip in to become the centres of a new wave, "
         "the other two walk on to its ends. The waves end with the same hand and in the same "
         "places as at the start.",
    230: "From a box circulate formation (such as each half of columns) or a Z: the leaders peel "
         "off, turning away from the middle onto the ends of a line, while the trailers step "
         "forward and take hands in its middle; then everybody does a fan the top. From "
         "right-hand columns the dancers end in parallel left-hand waves.",
    231: "Everybody trades with the dancer beside and then rolls: each dancer turns a quarter "
         "more the way the trade turned. From waves and two-faced lines each line becomes two "
         "facing couples along it, an eight chain thru.",
    232: "From a wave: the centers slide apart to become the ends while the ends slide together "
         "to become the centers; everyone keeps facing as before. FOLLOW YOUR NEIGHBOR AND SPREAD "
         "is danced as FOLLOW YOUR NEIGHBOR, then SPREAD.",
}

# The A1 and A2 calls keep their texts beside their rows in adv_calls.py.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from adv_calls import DEFS as ADVANCED  # noqa: E402
DEFS.update(ADVANCED)


def write(path=os.path.join(ROWS, 'Calls.tsv')):
    with open(path, encoding='utf-8') as fh:
        lines = fh.read().split('\n')
    if lines and lines[-1] == '':
        lines.pop()
    header = lines[0].split('\t')
    if 'Definition' not in header:
        at = header.index('Short') + 1
        lines = [l if l.startswith('#') else '\t'.join(l.split('\t')[:at] + [''] + l.split('\t')[at:])
                 for l in lines]
        header = header[:at] + ['Definition'] + header[at:]
        lines[0] = '\t'.join(header)
    col = header.index('Definition')
    seen = set()
    out = [lines[0]]
    for l in lines[1:]:
        if l.startswith('#'):
            out.append(l)
            continue
        f = l.split('\t')
        call_id = int(f[0])
        if call_id in DEFS:
            text = DEFS[call_id]
            if '\t' in text or '\n' in text or '\\' in text:
                sys.exit('definition of %d holds a tab, line break or backslash' % call_id)
            f[col] = text
            seen.add(call_id)
        out.append('\t'.join(f))
    missing = sorted(set(DEFS) - seen)
    if missing:
        sys.exit('definitions for calls without a row: %s' % missing)
    with open(path, 'w', encoding='utf-8') as fh:
        fh.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    write()
