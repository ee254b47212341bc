// Well-known choreography from the squared set, played call by call through the floor engine
// with recognition between the calls, the way the floor plays a routine: each call's move is
// chosen by the current formation, danced into the frame buffer, recognised, and the dancers are
// renumbered on the end formation. Each sequence ends in a known state: everybody at home, or a
// corner box / corner wave from which the allemande left resolves the square.
#include "engine/ActiveDancers.h"
#include "platform/db/Connection.h"
#include "tests/common/TestSupport.h"
#include "tests/data/SequenceSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using sequences::Ends;

// One call of a routine as the table writes it. Rows fill the fields by position, so {24, Heads,
// Box} means call 24, actives 2100, expected form 5, and {24, Heads} leaves the form at its
// default. Keep the field order as it is: all three are integers, so a swapped pair could still
// compile and only show up as a wrong dance. A further field belongs at the end with a default of
// its own, or the existing rows would have to be rewritten.
struct Step {
    // The number handed unchanged to PlayCall. It does not fix the end formation by itself,
    // because the starting formation and the actives also decide what is danced. In the row of
    // three extends, 522 is played three times with the same actives and takes form 40 to 31, then
    // 31 to 41, then 41 to 39. Nothing ties the number to the words in the row's name, so a
    // changed call needs its label changed by hand as well.
    int call;
    // Who is active for this call. Most codes go to PlayCall exactly as written, but Boys and
    // Girls stand for a button and are replaced in the test by whatever code PanelCode returns at
    // that moment. The same call with other actives is another dance: 132 with All moves
    // everybody, while with Centres or Ends it moves one group, and from facing lines (25) those
    // two reach different formations, 75 and 74.
    int16_t actives;   // the floor's ActiveCode when the call is given
    // Formation number compared with state.formID once the call has been played. Zero works as the
    // "not checked" mark, so 0 itself can never be asked for as an expected formation. Giving the
    // form on each step is worth the typing: a routine that goes wrong early and happens to
    // recover would otherwise pass, and a failure at the end would not say which call caused it.
    int form = 0;      // the formation the call ends in (0: not checked)
};

// One row of the table and, through the parameterised fixture, one test case. GoogleTest copies
// the rows when ValuesIn takes the array, so the type has to stay copyable. The struct also has to
// stay above the constants that follow, because one of them reuses the name Ends, which the last
// field here needs as a type.
struct Sequence {
    // Label for people only: it is printed by PrintTo and in the trace of each call, and is not
    // compared with the steps. Copying a Sequence copies just this pointer, so it has to point at
    // text that lives as long as the program, as the string literals in the table do. Long labels
    // are written as two adjacent literals that the compiler joins, so the space after the comma
    // must sit inside one of the pieces.
    const char* name;
    // The calls in the order they are danced, each starting from the state the one before it left
    // behind. In a row the outer braces build the vector and the inner ones a Step, so a routine
    // of a single call still needs both pairs, as in {{507, All}}. An empty list would compile,
    // but then the loop in the test does nothing and the final check looks at the freshly laid
    // set.
    std::vector<Step> steps;
    // What CheckEnds is asked to confirm after the last call. The table uses Home, CornerBox,
    // CornerWave and Open. Here Ends is still the type brought in by the using-declaration. Below
    // the constants the plain word Ends means the number 2400, and this declaration would no
    // longer compile there as written.
    Ends ends;
};

// Codes for Step::actives. The constant Ends hides the type of the same name from here on, and the
// two are told apart by how they are written: Ends alone is 2400, while Ends::Home still finds the
// type, because a name before :: is looked up only among types and namespaces. That is why {529,
// Ends, LWaves} and Ends::CornerWave can share a row. Some rows write 2300 or 3000 as bare numbers
// instead of Centres or AllHalfSashayed, so changing a constant here means changing those rows
// too.
constexpr int16_t All = 2000, Heads = 2100, Sides = 2200, Boys = 2050, Girls = 2060, Centres = 2300, Ends = 2400,
                  AsCouples = 2001, AllHalfSashayed = 3000;
// Formations: 57 heads back to back in the middle, 5 eight chain thru, 25 facing lines, 30 lines facing
// out, 31 / 32 right- / left-hand waves, 33 / 34 right- / left-hand two-faced lines, 38 double pass
// thru, 39 completed double pass thru, 40 right-hand quarter tag, 41 right-hand three-quarter tag, 70 / 71 right- /
// left-hand tidal wave, 72 / 73 right- / left-hand tidal two-faced line, 74 / 75 inverted lines (ends / centres out),
// 76 a right-hand wave across the middle between the couples at home, 47 the circle, 77 the grand ring.
constexpr int Box = 5, Lines = 25, LinesOut = 30, RWaves = 31, LWaves = 32, RTwoFaced = 33, LTwoFaced = 34,
              DoublePass = 38, CompletedDoublePass = 39, QuarterTag = 40, ThreeQuarterTag = 41, HeadsBackToBack = 57,
              RTidalWave = 70, LTidalWave = 71, RTidalTwoFaced = 72, LTidalTwoFaced = 73, InvertedEndsOut = 74,
              InvertedCentresOut = 75, CentreWave = 76, Circle = 47, GrandRing = 77;

// The routines, each a complete dance from the starting set. Many are built to cancel out:
// circling 1/8, 3/8, 5/8 and 7/8 the same way makes 16/8, two whole turns, and four couples hinges
// from form 33 go 72, 33, 72, 33 before the wheel and deal. When a call is inserted or removed,
// work out every later form and the end state again, since all of them depend on it. A row marked
// Ends::Open claims no resolution, so its step forms carry the detail. Add new rows at the end,
// because test names are numbered by position.
const Sequence Sequences[] = {
    {"circle left 1/2, circle right 1/2", {{327, All}, {329, All}}, Ends::Home},
    {"circle left full", {{507, All}}, Ends::Home},
    {"circle left 3/4, circle right 3/4", {{505, All}, {509, All}}, Ends::Home},
    {"heads right and left thru twice", {{127, Heads}, {127, Heads}}, Ends::Home},
    {"sides right and left thru twice", {{127, Sides}, {127, Sides}}, Ends::Home},
    {"four ladies chain twice", {{43, All}, {43, All}}, Ends::Home},
    {"heads ladies chain twice, sides ladies chain twice", {{41, Heads}, {41, Heads}, {41, Sides}, {41, Sides}}, Ends::Home},
    {"forward and back, up to the middle and back, swing, allemande left, square",
     {{51, All}, {112, All}, {5, All}, {168, All}, {190, All}},
     Ends::Home},
    {"circle left around: the ring and seven eighths, square the set",
     {{497, All}, {1, All}, {1, All}, {1, All}, {1, All}, {1, All}, {1, All}, {1, All}, {190, All}},
     Ends::Home},
    {"all around the left hand lady, see saw, half sashay twice", {{115, All}, {116, All}, {108, All}, {108, All}}, Ends::Home},
    {"promenade, home", {{465, All}, {901, All}}, Ends::Home},
    {"promenade, promenade 1/2, home", {{465, All}, {172, All}, {903, All}}, Ends::Home},
    {"heads square thru 4", {{24, Heads}}, Ends::CornerBox},
    {"sides square thru 4", {{24, Sides}}, Ends::CornerBox},
    {"heads square thru 4, right and left thru twice, allemande left",
     {{24, Heads}, {127, All}, {127, All}, {168, All}},
     Ends::CornerBox},
    {"sides square thru 4, pass thru, partner trade", {{24, Sides}, {107, All}, {175, All}}, Ends::CornerBox},
    {"heads square thru 4, veer left, wheel and deal", {{24, Heads}, {125, All}, {136, All}}, Ends::CornerBox},
    {"heads square thru 4, veer right, wheel and deal", {{24, Heads}, {126, All}, {136, All}}, Ends::CornerBox},
    {"heads square thru 4, dosado to a wave", {{24, Heads}, {167, All}}, Ends::CornerWave},
    {"heads square thru 4, eight chain thru 8", {{24, Heads}, {38, All}}, Ends::CornerBox},
    {"sides square thru 4, eight chain thru 4, eight chain thru 4", {{24, Sides}, {34, All}, {34, All}}, Ends::CornerBox},
    {"heads square thru 4, dosado to a wave, recycle, ladies chain", {{24, Heads}, {167, All}, {179, All}, {41, All}}, Ends::CornerBox},
    {"heads square thru 4, dosado to a wave, trade twice, circulate four times",
     {{24, Heads}, {167, All}, {176, All}, {176, All}, {132, All}, {132, All}, {132, All}, {132, All}},
     Ends::CornerWave},
    {"sides square thru 4, dosado to a wave, centres trade twice",
     {{24, Sides}, {167, All}, {176, 2300}, {176, 2300}}, Ends::CornerWave},
    {"heads square thru 4, touch 1/4", {{24, Heads}, {144, All}}, Ends::CornerWave},
    {"heads square thru 4, dosado to a wave, hinge twice", {{24, Heads}, {167, All}, {177, All}, {177, All}}, Ends::CornerWave},
    {"sides square thru 4, dosado to a wave, cast off 3/4 twice", {{24, Sides}, {167, All}, {156, All}, {156, All}}, Ends::CornerWave},
    {"heads square thru 4, dosado to a wave, spin the top twice", {{24, Heads}, {167, All}, {154, All}, {154, All}}, Ends::CornerWave},
    {"right and left grand, circle left 1/2", {{103, All}, {327, All}}, Ends::Home},
    {"weave the ring, wrong way grand", {{104, All}, {105, All}}, Ends::Home},
    {"allemande left, right and left grand, allemande left, weave the ring",
     {{11, All}, {13, All}}, Ends::Home},
    {"allemande left, promenade, promenade 3/4, home", {{12, All}, {501, All}, {901, All}}, Ends::Home},
    {"four ladies chain 3/4 four times", {{44, All}, {44, All}, {44, All}, {44, All}}, Ends::Home},
    {"heads flutterwheel, heads reverse flutterwheel, heads right and left thru",
     {{141, Heads}, {142, Heads}, {127, Heads}}, Ends::Home},
    {"heads square thru 4, flutterwheel twice", {{24, Heads}, {141, All}, {141, All}}, Ends::CornerBox},
    {"sides square thru 4, reverse flutterwheel twice", {{24, Sides}, {142, All}, {142, All}}, Ends::CornerBox},
    {"promenade around: the first eighth and seven more, home",
     {{499, All}, {8, All}, {8, All}, {8, All}, {8, All}, {8, All}, {8, All}, {8, All}, {901, All}},
     Ends::Home},
    {"promenade, promenade 3/8, promenade 5/8, home", {{465, All}, {9, All}, {500, All}, {901, All}}, Ends::Home},
    {"promenade, wheel around, wheel around, home", {{465, All}, {45, All}, {45, All}, {901, All}}, Ends::Home},
    {"wrong way promenade, home", {{102, All}, {901, All}}, Ends::Home},
    {"single file promenade, square the set", {{101, All}, {190, All}}, Ends::Home},
    // The circle's other fractions: each ring of them adds up to whole turns.
    {"circle left 1/4 four times", {{161, All, 2}, {161, All, 2}, {161, All, 2}, {161, All, 2}}, Ends::Home},
    {"circle right 1/4 four times", {{162, All, 2}, {162, All, 2}, {162, All, 2}, {162, All, 2}}, Ends::Home},
    {"circle left around: the first eighth, circle left 3/8, 5/8, 7/8, square the set",
     {{497, All, Circle}, {328, All, Circle}, {504, All, Circle}, {506, All, Circle}, {190, All, 2}}, Ends::Home},
    {"circle right around: the first eighth, circle right 3/8, 5/8, 7/8, square the set",
     {{498, All, Circle}, {330, All, Circle}, {508, All, Circle}, {510, All, Circle}, {190, All, 2}}, Ends::Home},
    {"circle right full twice", {{511, All, 2}, {511, All}}, Ends::Home},
    {"promenade, promenade 7/8, promenade 1/8, home", {{465, All}, {502, All}, {8, All}, {901, All}}, Ends::Home},
    {"promenade, promenade full, home", {{465, All}, {503, All}, {901, All}}, Ends::Home},
    // The three-quarter stars: each box turns three quarters round (the box into a line, the line
    // into a box), and the star of the other hand turns it back.
    {"heads square thru 4, right hand star 3/4, left hand star 3/4",
     {{24, Heads, Box}, {62, All, Lines}, {67, All, Box}}, Ends::CornerBox},
    {"sides square thru 4, slide thru, left hand star 3/4, right hand star 3/4, slide thru",
     {{24, Sides, Box}, {158, All, Lines}, {67, All, Box}, {62, All, Lines}, {158, All, Box}}, Ends::Open},
    // The allemande thar: right past the partner and left to the right-hand lady into the thar.
    // Slip the clutch brings each boy the next girl: the star holds its place while the girls walk
    // forward a quarter round the ring to the next boy, his partner (the thar a quarter round
    // counter-clockwise from where it stood, as the checker has it); with her he star promenades
    // and promenades home, half round. Shooting the star twice, or full around, turns the thar
    // round and leaves everybody as before.
    {"allemande thar, slip the clutch, star promenade, promenade, promenade 1/2, home",
     {{183, All, 44}, {185, All, 44}, {106, All, 46}, {465, All}, {172, All}, {901, All}}, Ends::Home},
    {"allemande left, allemande thar, slip the clutch, star promenade, promenade, promenade 1/2, home",
     {{14, All, 44}, {185, All, 44}, {106, All, 46}, {465, All}, {172, All}, {901, All}}, Ends::Home},
    {"allemande thar, shoot the star twice, slip the clutch, star promenade, promenade, promenade 1/2, home",
     {{183, All, 44}, {186, All, 44}, {186, All, 44}, {185, All, 44}, {106, All, 46}, {465, All}, {172, All}, {901, All}},
     Ends::Home},
    {"allemande thar, shoot the star full around, slip the clutch, star promenade, promenade, promenade 1/2, home",
     {{183, All, 44}, {531, All, 44}, {185, All, 44}, {106, All, 46}, {465, All}, {172, All}, {901, All}}, Ends::Home},
    // The wrong way thar: left past the corner and right to the opposite lady; shooting the star
    // twice and shooting it full around keep the thar, and each slip of the clutch takes the boys a
    // quarter on to the next girl: the corner, then the partner.
    {"wrong way thar, shoot the star twice, shoot the star full around, slip the clutch twice",
     {{184, All, 45}, {186, All, 45}, {186, All, 45}, {531, All, 45}, {185, All, 45}, {185, All, 45}},
     Ends::Open},
    {"heads square thru 4, dosado to a wave, box circulate four times",
     {{24, Heads}, {167, All}, {135, All}, {135, All}, {135, All}, {135, All}}, Ends::CornerWave},
    {"heads square thru 4, right hand star 1/2, left hand star 1/2", {{24, Heads}, {61, All}, {66, All}}, Ends::CornerBox},
    {"sides square thru 4, right hand star full, left hand star full", {{24, Sides}, {63, All}, {68, All}}, Ends::CornerBox},
    {"ladies in, men sashay four times", {{110, All}, {110, All}, {110, All}, {110, All}}, Ends::Home},
    {"grand square", {{117, All}}, Ends::Home},
    {"heads square thru 4, u-turn back twice", {{24, Heads}, {188, All}, {188, All}}, Ends::CornerBox},
    {"circle left around: the first eighth, do paso, circle right 1/8, square the set",
     {{497, All}, {122, All}, {2, All}, {190, All}}, Ends::Home},
    {"promenade, promenade 1/2, wheel around, home", {{465, All}, {172, All}, {45, All}, {903, All}}, Ends::Home},
    {"promenade, promenade 1/4, wheel around, home", {{465, All}, {7, All}, {45, All}, {902, All}}, Ends::Home},
    {"promenade, girls backtrack, girls backtrack, home", {{465, All}, {147, Girls}, {147, Girls}, {901, All}}, Ends::Home},
    {"promenade, boys backtrack, boys backtrack, home", {{465, All}, {147, Boys}, {147, Boys}, {901, All}}, Ends::Home},
    {"do paso from the squared set", {{122, All}}, Ends::Home},
    {"four ladies chain, do paso, four ladies chain", {{43, All}, {122, All}, {43, All}}, Ends::Home},
    {"heads ladies chain, do paso, heads ladies chain, heads square thru 4",
     {{41, Heads}, {122, All}, {41, Heads}, {24, Heads}}, Ends::CornerBox},
    {"heads square thru 4, pass to the center, double pass thru, first couple go left next go right, star thru, "
     "ladies chain, eight chain thru 2",
     {{24, Heads}, {153, All}, {137, All}, {138, All}, {128, All}, {41, All}, {32, All}}, Ends::CornerBox},
    {"heads square thru 4, pass to the center, double pass thru, first couple go right next go left, star thru, "
     "ladies chain, eight chain thru 2",
     {{24, Heads}, {153, All}, {137, All}, {139, All}, {128, All}, {41, All}, {32, All}}, Ends::CornerBox},
    // Worked out by hand from the call definitions: the formation after every call, the resolution
    // at the end (zeros: a call and its inverse, a call repeated until its path closes, the whole
    // square turned half round, which keeps every boy's corner).
    {"heads square thru 4, step to a wave", {{24, Heads, Box}, {520, All, RWaves}}, Ends::CornerWave},
    {"sides square thru 4, step to a wave, recycle, ladies chain",
     {{24, Sides, Box}, {520, All, RWaves}, {179, All, Box}, {41, All, Box}}, Ends::CornerBox},
    {"heads square thru 4, step to a wave, trade the wave twice",
     {{24, Heads, Box}, {520, All, RWaves}, {220, All, LWaves}, {220, All, RWaves}}, Ends::CornerWave},
    {"sides square thru 4, dosado to a wave, scoot back twice",
     {{24, Sides, Box}, {167, All, RWaves}, {182, All, RWaves}, {182, All, RWaves}}, Ends::CornerWave},
    {"heads square thru 4, touch 1/4, ends cross run twice",
     {{24, Heads, Box}, {144, All, RWaves}, {529, Ends, LWaves}, {529, Ends, RWaves}}, Ends::CornerWave},
    {"heads square thru 4, step to a wave, centres cross run twice",
     {{24, Heads, Box}, {520, All, RWaves}, {529, Centres, LWaves}, {529, Centres, RWaves}}, Ends::CornerWave},
    {"heads square thru 4, step to a wave, boys cross run, ends cross run",
     {{24, Heads, Box}, {520, All, RWaves}, {529, Boys, LWaves}, {529, Ends, RWaves}}, Ends::CornerWave},
    {"sides square thru 4, step to a wave, centres circulate four times",
     {{24, Sides, Box}, {520, All, RWaves}, {132, Centres, RWaves}, {132, Centres, RWaves}, {132, Centres, RWaves},
      {132, Centres, RWaves}},
     Ends::CornerWave},
    {"heads square thru 4, step to a wave, ends circulate four times",
     {{24, Heads, Box}, {520, All, RWaves}, {132, Ends, RWaves}, {132, Ends, RWaves}, {132, Ends, RWaves},
      {132, Ends, RWaves}},
     Ends::CornerWave},
    {"heads square thru 4, step to a wave, boys circulate twice, girls circulate twice: the square half round",
     {{24, Heads, Box}, {520, All, RWaves}, {132, Boys, RWaves}, {132, Boys, RWaves}, {132, Girls, RWaves},
      {132, Girls, RWaves}},
     Ends::CornerWave},
    {"heads square thru 4, step to a wave, boys circulate four times",
     {{24, Heads, Box}, {520, All, RWaves}, {132, Boys, RWaves}, {132, Boys, RWaves}, {132, Boys, RWaves},
      {132, Boys, RWaves}},
     Ends::CornerWave},
    {"sides square thru 4, step to a wave, girls circulate four times",
     {{24, Sides, Box}, {520, All, RWaves}, {132, Girls, RWaves}, {132, Girls, RWaves}, {132, Girls, RWaves},
      {132, Girls, RWaves}},
     Ends::CornerWave},
    {"heads square thru 4, step to a wave, centres circulate twice, ends circulate twice: the square half round",
     {{24, Heads, Box}, {520, All, RWaves}, {132, Centres, RWaves}, {132, Centres, RWaves}, {132, Ends, RWaves},
      {132, Ends, RWaves}},
     Ends::CornerWave},
    {"sides square thru 4, step to a wave, acey deucey four times",
     {{24, Sides, Box}, {520, All, RWaves}, {200, All, RWaves}, {200, All, RWaves}, {200, All, RWaves},
      {200, All, RWaves}},
     Ends::CornerWave},
    {"heads square thru 4, step to a wave, trade the wave, left swing thru four times, trade the wave",
     {{24, Heads, Box}, {520, All, RWaves}, {220, All, LWaves}, {521, All, LWaves}, {521, All, LWaves},
      {521, All, LWaves}, {521, All, LWaves}, {220, All, RWaves}},
     Ends::CornerWave},
    {"heads square thru 4, step to a wave, scoot back, trade the wave twice, scoot back",
     {{24, Heads, Box}, {520, All, RWaves}, {182, All, RWaves}, {220, All, LWaves}, {220, All, RWaves},
      {182, All, RWaves}},
     Ends::CornerWave},
    {"heads square thru 4, step to a wave, circulate twice, ends circulate twice, centres circulate twice",
     {{24, Heads, Box}, {520, All, RWaves}, {132, All, RWaves}, {132, All, RWaves}, {132, Ends, RWaves},
      {132, Ends, RWaves}, {132, Centres, RWaves}, {132, Centres, RWaves}},
     Ends::CornerWave},
    {"heads square thru 4, pass to the center, centres square thru 3",
     {{24, Heads, Box}, {153, All, DoublePass}, {23, Centres, Box}}, Ends::CornerBox},
    {"sides square thru 4, pass to the center, centres square thru 3, step to a wave",
     {{24, Sides, Box}, {153, All, DoublePass}, {23, Centres, Box}, {520, All, RWaves}}, Ends::CornerWave},
    {"heads left square thru 4", {{528, Heads, Box}}, Ends::CornerBox},
    {"sides left square thru 4, step to a wave", {{528, Sides, Box}, {520, All, RWaves}}, Ends::CornerWave},
    {"heads square thru 4, veer left, couples trade twice, wheel and deal",
     {{24, Heads, Box}, {125, All, RTwoFaced}, {176, AsCouples, RTwoFaced}, {176, AsCouples, RTwoFaced}, {136, All, Box}},
     Ends::CornerBox},
    {"heads square thru 4, veer right, couples trade twice, wheel and deal",
     {{24, Heads, Box}, {126, All, LTwoFaced}, {176, AsCouples, LTwoFaced}, {176, AsCouples, LTwoFaced}, {136, All, Box}},
     Ends::CornerBox},
    {"sides square thru 4, veer left, centres circulate four times, wheel and deal",
     {{24, Sides, Box}, {125, All, RTwoFaced}, {132, Centres, RTwoFaced}, {132, Centres, RTwoFaced},
      {132, Centres, RTwoFaced}, {132, Centres, RTwoFaced}, {136, All, Box}},
     Ends::CornerBox},
    {"heads square thru 4, veer left, acey deucey four times, wheel and deal",
     {{24, Heads, Box}, {125, All, RTwoFaced}, {200, All, RTwoFaced}, {200, All, RTwoFaced}, {200, All, RTwoFaced},
      {200, All, RTwoFaced}, {136, All, Box}},
     Ends::CornerBox},
    {"heads square thru 4, veer left, circulate four times, wheel and deal",
     {{24, Heads, Box}, {125, All, RTwoFaced}, {132, All, RTwoFaced}, {132, All, RTwoFaced}, {132, All, RTwoFaced},
      {132, All, RTwoFaced}, {136, All, Box}},
     Ends::CornerBox},
    {"heads square thru 4, veer right, ends circulate four times, wheel and deal",
     {{24, Heads, Box}, {126, All, LTwoFaced}, {132, Ends, LTwoFaced}, {132, Ends, LTwoFaced}, {132, Ends, LTwoFaced},
      {132, Ends, LTwoFaced}, {136, All, Box}},
     Ends::CornerBox},
    {"heads square thru 4, veer left, couples circulate twice, couples trade twice, wheel and deal",
     {{24, Heads, Box}, {125, All, RTwoFaced}, {133, All, RTwoFaced}, {133, All, RTwoFaced}, {176, AsCouples, RTwoFaced},
      {176, AsCouples, RTwoFaced}, {136, All, Box}},
     Ends::CornerBox},
    {"heads pass thru, separate around one to a line", {{107, Heads, HeadsBackToBack}, {119, All, Lines}}, Ends::Open},
    {"sides pass thru, separate around one to a line, pass thru, bend the line",
     {{107, Sides, HeadsBackToBack}, {119, All, Lines}, {107, All, LinesOut}, {114, All, Lines}}, Ends::Open},
    {"heads pass the ocean, extend three times: half tag, three-quarter tag, completed double pass thru",
     {{187, Heads, QuarterTag}, {522, All, RWaves}, {522, All, ThreeQuarterTag}, {522, All, CompletedDoublePass}},
     Ends::Open},
    {"heads pass the ocean, extend, swing thru, centres (the boys) run, bend the line",
     {{187, Heads, QuarterTag}, {522, All, RWaves}, {173, All, RWaves}, {174, Centres, RTwoFaced}, {114, All, Lines}},
     Ends::Open},
    {"heads square thru 4, pass to the center, double pass thru, peel off, star thru",
     {{24, Heads, Box}, {153, All, DoublePass}, {137, All, CompletedDoublePass}, {213, All, Lines}, {128, All, Box}},
     Ends::Open},
    {"heads square thru 4, step to a wave, walk and dodge, bend the line, slide thru",
     {{24, Heads, Box}, {520, All, RWaves}, {157, All, LinesOut}, {114, All, Lines}, {158, All, Box}}, Ends::Open},
    {"heads square thru 4, slide thru, pass the ocean from lines, scoot back, recycle",
     {{24, Heads, Box}, {158, All, Lines}, {223, All, RWaves}, {182, All, RWaves}, {179, All, Box}}, Ends::Open},
    {"heads square thru 4, star thru, sweep a quarter", {{24, Heads, Box}, {128, All, Lines}, {170, All, Box}}, Ends::Open},
    {"sides square thru 4, star thru, star thru, step to a wave, fan the top",
     {{24, Sides, Box}, {128, All, Lines}, {128, All, Box}, {520, All, RWaves}, {207, All, RTidalWave}}, Ends::Open},
    {"heads square thru 4, step to a wave, explode the wave, partner trade",
     {{24, Heads, Box}, {520, All, RWaves}, {206, All, LinesOut}, {175, All, Lines}}, Ends::Open},
    {"heads square thru 4, step to a wave, trade the wave, explode the wave, partner trade",
     {{24, Heads, Box}, {520, All, RWaves}, {220, All, LWaves}, {206, All, LinesOut}, {175, All, Lines}}, Ends::Open},
    {"heads square thru 4, step to a wave, explode the wave, chase right, trade the wave",
     {{24, Heads, Box}, {520, All, RWaves}, {206, All, LinesOut}, {202, All, RWaves}, {220, All, LWaves}}, Ends::Open},
    {"heads square thru 4, slide thru, pass thru, chase right, swing thru",
     {{24, Heads, Box}, {158, All, Lines}, {107, All, LinesOut}, {202, All, RWaves}, {173, All, RWaves}}, Ends::Open},
    {"heads square thru 4, step to a wave, follow your neighbor, trade the wave, explode the wave",
     {{24, Heads, Box}, {520, All, RWaves}, {209, All, LWaves}, {220, All, RWaves}, {206, All, LinesOut}}, Ends::Open},
    {"heads square thru 4, step to a wave, trade the wave, follow your neighbor, swing thru",
     {{24, Heads, Box}, {520, All, RWaves}, {220, All, LWaves}, {209, All, RWaves}, {173, All, RWaves}}, Ends::Open},
    {"heads square thru 4, step to a wave, girls run, crossfire, all eight circulate",
     {{24, Heads, Box}, {520, All, RWaves}, {174, Girls, RTwoFaced}, {204, All, 35}, {201, All, 35}}, Ends::Open},
    {"heads square thru 4, step to a wave, trade the wave, girls run, crossfire, all eight circulate",
     {{24, Heads, Box}, {520, All, RWaves}, {220, All, LWaves}, {174, Girls, RTwoFaced}, {204, All, 35}, {201, All, 35}},
     Ends::Open},
    {"heads square thru 4, step to a wave, girls run, bend the line, slide thru",
     {{24, Heads, Box}, {520, All, RWaves}, {174, Girls, RTwoFaced}, {114, All, Lines}, {158, All, Box}}, Ends::Open},
    {"heads square thru 4, step to a wave, extend, extend",
     {{24, Heads, Box}, {520, All, RWaves}, {522, All, ThreeQuarterTag}, {522, All, CompletedDoublePass}}, Ends::Open},
    {"heads square thru 4, touch 1/4, trade the wave, ends run, couples trade twice",
     {{24, Heads, Box}, {144, All, RWaves}, {220, All, LWaves}, {174, Ends, RTwoFaced}, {176, AsCouples, RTwoFaced},
      {176, AsCouples, RTwoFaced}},
     Ends::Open},
    {"heads square thru 4, slide thru, touch 1/4, boys run, trade by",
     {{24, Heads, Box}, {158, All, Lines}, {144, All, 35}, {174, Boys, 37}, {143, All, Box}}, Ends::Open},
    {"heads square thru 4, slide thru, touch 1/4, girls run", {{24, Heads, Box}, {158, All, Lines}, {144, All, 35}, {174, Girls, Box}},
     Ends::Open},
    {"heads square thru 4, step to a wave, centres cross run, centres circulate twice, centres cross run",
     {{24, Heads, Box}, {520, All, RWaves}, {529, Centres, LWaves}, {132, Centres, LWaves}, {132, Centres, LWaves},
      {529, Centres, RWaves}},
     Ends::Open},
    {"heads square thru 4, step to a wave, tag the line face in, star thru",
     {{24, Heads, Box}, {520, All, RWaves}, {532, All, Lines}, {128, All, Box}}, Ends::Open},
    {"heads square thru 4, veer left, tag the line face out, bend the line",
     {{24, Heads, Box}, {125, All, RTwoFaced}, {533, All, LinesOut}, {114, All, Lines}}, Ends::Open},
    {"sides square thru 4, step to a wave, walk and dodge, tag the line face left, couples trade, wheel and deal",
     {{24, Sides, Box}, {520, All, RWaves}, {157, All, LinesOut}, {534, All, LTwoFaced}, {176, AsCouples, LTwoFaced},
      {136, All, Box}},
     Ends::Open},
    {"heads square thru 4, step to a wave, tag the line face right, couples circulate",
     {{24, Heads, Box}, {520, All, RWaves}, {535, All, RTwoFaced}, {133, All, RTwoFaced}}, Ends::Open},
    {"heads square thru 4, slide thru, dixie style to a wave, left swing thru, trade the wave",
     {{24, Heads, Box}, {158, All, Lines}, {523, All, LWaves}, {521, All, LWaves}, {220, All, RWaves}}, Ends::Open},
    {"sides square thru 4, step to a wave, walk and dodge, cast off 3/4, slide thru",
     {{24, Sides, Box}, {520, All, RWaves}, {157, All, LinesOut}, {156, All, Lines}, {158, All, Box}}, Ends::Open},
    {"heads square thru 4, step to a wave, trade the wave, spin the top twice",
     {{24, Heads, Box}, {520, All, RWaves}, {220, All, LWaves}, {154, All, LTidalWave}, {154, All, LWaves}}, Ends::Open},
    {"heads left square thru 2, left square thru 2: back to back couples",
     {{526, Heads, Box}, {526, All, LinesOut}}, Ends::Open},
    {"heads square thru 4, step to a wave, ends cross run, left swing thru twice",
     {{24, Heads, Box}, {520, All, RWaves}, {529, Ends, LWaves}, {521, All, LWaves}, {521, All, LWaves}}, Ends::Open},
    // Get-outs: HOME (901..904 by the boys' sequence and the flip) from resolved waves and two-faced
    // lines, the allemande left on the way
    {"sides square thru 4, dosado to a wave, home", {{24, Sides, Box}, {167, All, RWaves}, {901, All, 2}}, Ends::Home},
    {"sides square thru 4, step to a wave, home", {{24, Sides, Box}, {520, All, RWaves}, {901, All, 2}}, Ends::Home},
    {"sides square thru 4, veer left, couples circulate twice, home",
     {{24, Sides, Box}, {125, All, RTwoFaced}, {133, All, RTwoFaced}, {133, All, RTwoFaced}, {903, All, 2}}, Ends::Home},
    {"sides square thru 4, veer right, home", {{24, Sides, Box}, {126, All, LTwoFaced}, {901, All, 2}}, Ends::Home},
    {"sides square thru 4, allemande left, dosado to a wave, home",
     {{24, Sides, Box}, {168, All, Box}, {167, All, RWaves}, {901, All, 2}}, Ends::Home},
    // Plus: ping pong circulate, relay the deucey, load the boat, teacup chain
    {"heads pass the ocean, ping pong circulate twice, extend, swing thru",
     {{187, Heads, QuarterTag}, {214, All, QuarterTag}, {214, All, QuarterTag}, {522, All, RWaves}, {173, All, RWaves}},
     Ends::Open},
    {"sides pass the ocean, ping pong circulate, extend twice",
     {{187, Sides, QuarterTag}, {214, All, QuarterTag}, {522, All, RWaves}, {522, All, ThreeQuarterTag}}, Ends::Open},
    {"heads square thru 4, dosado to a wave, relay the deucey twice",
     {{24, Heads, Box}, {167, All, RWaves}, {215, All, RWaves}, {215, All, RWaves}}, Ends::CornerWave},
    {"sides square thru 4, step to a wave, trade the wave, relay the deucey twice, trade the wave",
     {{24, Sides, Box}, {520, All, RWaves}, {220, All, LWaves}, {215, All, LWaves}, {215, All, LWaves}, {220, All, RWaves}},
     Ends::CornerWave},
    {"heads square thru 4, dosado to a wave, relay the deucey, all eight circulate twice",
     {{24, Heads, Box}, {167, All, RWaves}, {215, All, RWaves}, {201, All, RWaves}, {201, All, RWaves}}, Ends::CornerWave},    {"heads square thru 4, slide thru, load the boat", {{24, Heads, Box}, {158, All, Lines}, {212, All, Box}}, Ends::CornerBox},
    {"sides square thru 4, star thru, load the boat, slide thru, load the boat",
     {{24, Sides, Box}, {128, All, Lines}, {212, All, Box}, {158, All, Lines}, {212, All, Box}}, Ends::CornerBox},
    {"heads pass thru, separate around one to a line, load the boat, right and left thru",
     {{107, Heads, HeadsBackToBack}, {119, All, Lines}, {212, All, Box}, {127, All, Box}}, Ends::Open},    {"heads teacup chain", {{218, Heads, 2}}, Ends::Home},
    {"sides teacup chain, heads teacup chain", {{218, Sides, 2}, {218, Heads, 2}}, Ends::Home},
    {"heads teacup chain, heads square thru 4, slide thru, load the boat, allemande left",
     {{218, Heads, 2}, {24, Heads, Box}, {158, All, Lines}, {212, All, Box}, {168, All, Box}}, Ends::CornerBox},
    // Heads / sides star thru from the squared set, wheel and deal from one-faced lines, ends and centres
    // circulate through inverted lines, the tidal wave and the tidal two-faced line (step / dosado to a
    // wave from facing lines, swing thru, grand swing thru, trade, spin the top, couples hinge, wheel
    // and deal), heads / sides step to a wave, separate around two to a line, spin chain thru.
    {"heads star thru, double pass thru, first couple go left next go right",
     {{128, Heads, DoublePass}, {137, All, CompletedDoublePass}, {138, All, Lines}}, Ends::Open},
    {"sides star thru, double pass thru, cloverleaf", {{128, Sides, DoublePass}, {137, All, CompletedDoublePass}, {146, All, DoublePass}},
     Ends::Open},
    {"heads square thru 4, slide thru, pass thru, wheel and deal, centres pass thru",
     {{24, Heads, Box}, {158, All, Lines}, {107, All, LinesOut}, {136, All, DoublePass}, {107, Centres, Box}}, Ends::Open},
    {"heads square thru 4, slide thru, wheel and deal, peel off",
     {{24, Heads, Box}, {158, All, Lines}, {136, All, CompletedDoublePass}, {213, All, Lines}}, Ends::Open},
    {"heads square thru 4, slide thru, ends circulate, centres circulate, wheel and deal",
     {{24, Heads, Box}, {158, All, Lines}, {132, Ends, InvertedEndsOut}, {132, Centres, LinesOut}, {136, All, DoublePass}},
     Ends::Open},
    {"sides square thru 4, slide thru, centres circulate, ends circulate, wheel and deal, centres pass thru",
     {{24, Sides, Box}, {158, All, Lines}, {132, Centres, InvertedCentresOut}, {132, Ends, LinesOut}, {136, All, DoublePass},
      {107, Centres, Box}},
     Ends::Open},
    {"heads square thru 4, slide thru, step to a wave, swing thru, spin the top, recycle",
     {{24, Heads, Box}, {158, All, Lines}, {520, All, RTidalWave}, {173, All, RTidalWave}, {154, All, RWaves}, {179, All, Box}},
     Ends::Open},
    {"heads square thru 4, slide thru, dosado to a wave, grand swing thru twice, spin the top",
     {{24, Heads, Box}, {158, All, Lines}, {167, All, RTidalWave}, {210, All, RTidalWave}, {210, All, RTidalWave},
      {154, All, RWaves}},
     Ends::Open},
    {"sides square thru 4, slide thru, step to a wave, centres trade, trade, spin the top",
     {{24, Sides, Box}, {158, All, Lines}, {520, All, RTidalWave}, {176, Centres, RTidalWave}, {176, All, RTidalWave},
      {154, All, RWaves}},
     Ends::Open},
    {"heads square thru 4, slide thru, step to a wave, u-turn back, swing thru, grand swing thru, spin the top",
     {{24, Heads, Box}, {158, All, Lines}, {520, All, RTidalWave}, {188, All, LTidalWave}, {173, All, LTidalWave},
      {210, All, LTidalWave}, {154, All, LWaves}},
     Ends::Open},
    {"heads square thru 4, veer left, couples hinge, wheel and deal, star thru",
     {{24, Heads, Box}, {125, All, RTwoFaced}, {178, All, RTidalTwoFaced}, {136, All, Lines}, {128, All, Box}}, Ends::Open},
    {"heads square thru 4, veer right, couples hinge twice, wheel and deal",
     {{24, Heads, Box}, {126, All, LTwoFaced}, {178, All, LTidalTwoFaced}, {178, All, LTwoFaced}, {136, All, Box}}, Ends::Open},
    {"heads step to a wave, centres swing thru, centres spin the top, extend",
     {{520, Heads, CentreWave}, {173, Centres, CentreWave}, {154, Centres, QuarterTag}, {522, All, RWaves}}, Ends::Open},
    {"sides step to a wave, centres spin the top, extend twice",
     {{520, Sides, CentreWave}, {154, Centres, QuarterTag}, {522, All, RWaves}, {522, All, ThreeQuarterTag}}, Ends::Open},
    {"heads pass thru, separate around two to a line, pass thru, wheel and deal, centres pass thru",
     {{107, Heads, HeadsBackToBack}, {571, All, Lines}, {107, All, LinesOut}, {136, All, DoublePass}, {107, Centres, Box}},
     Ends::Open},
    {"sides pass thru, separate around two to a line, centres circulate, ends circulate",
     {{107, Sides, HeadsBackToBack}, {571, All, Lines}, {132, Centres, InvertedCentresOut}, {132, Ends, LinesOut}}, Ends::Open},
    {"heads square thru 4, step to a wave, spin chain thru, recycle",
     {{24, Heads, Box}, {520, All, RWaves}, {216, All, RWaves}, {179, All, Box}}, Ends::Open},
    {"sides square thru 4, step to a wave, trade the wave, spin chain thru, trade the wave",
     {{24, Sides, Box}, {520, All, RWaves}, {220, All, LWaves}, {216, All, LWaves}, {220, All, RWaves}}, Ends::Open},
    {"heads square thru 4, veer left, couples hinge four times (once round), wheel and deal",
     {{24, Heads, Box}, {125, All, RTwoFaced}, {178, All, RTidalTwoFaced}, {178, All, RTwoFaced}, {178, All, RTidalTwoFaced},
      {178, All, RTwoFaced}, {136, All, Box}},
     Ends::CornerBox},
    {"sides square thru 4, veer right, couples hinge four times (once round), wheel and deal",
     {{24, Sides, Box}, {126, All, LTwoFaced}, {178, All, LTidalTwoFaced}, {178, All, LTwoFaced}, {178, All, LTidalTwoFaced},
      {178, All, LTwoFaced}, {136, All, Box}},
     Ends::CornerBox},
    {"sides square thru 4, veer right, couples hinge, wheel and deal, pass thru, wheel and deal",
     {{24, Sides, Box}, {126, All, LTwoFaced}, {178, All, LTidalTwoFaced}, {136, All, Lines}, {107, All, LinesOut},
      {136, All, DoublePass}},
     Ends::Open},
    // Coordinate, triple scoot, track two and linear cycle. Worked out by hand: triple scoot from
    // columns leaves every dancer in the place of the one beside (twice is a zero); extend twice
    // and track two turn the square half round; linear cycle is a recycle (each end with the centre
    // beside it) and a sweep a quarter, each boy then in a couple with his corner and facing his
    // partner, so that a slide thru leaves him facing his corner.
    {"heads square thru 4, slide thru, touch 1/4, coordinate, wheel and deal",
     {{24, Heads, Box}, {158, All, Lines}, {144, All, 35}, {203, All, RTwoFaced}, {136, All, Box}}, Ends::Open},
    {"heads square thru 4, slide thru, touch 1/4, coordinate, couples circulate, bend the line, slide thru",
     {{24, Heads, Box}, {158, All, Lines}, {144, All, 35}, {203, All, RTwoFaced}, {133, All, RTwoFaced}, {114, All, Lines},
      {158, All, Box}},
     Ends::Open},
    {"heads square thru 4, step to a wave, girls run, crossfire, coordinate, wheel and deal",
     {{24, Heads, Box}, {520, All, RWaves}, {174, Girls, RTwoFaced}, {204, All, 35}, {203, All, RTwoFaced}, {136, All, Box}},
     Ends::Open},
    {"heads square thru 4, step to a wave, trade the wave, centres (the boys) run, crossfire, coordinate, bend the line, "
     "slide thru",
     {{24, Heads, Box}, {520, All, RWaves}, {220, All, LWaves}, {174, Centres, LTwoFaced}, {204, All, 36}, {203, All, LTwoFaced},
      {114, All, Lines}, {158, All, Box}},
     Ends::Open},
    {"heads square thru 4, slide thru, touch 1/4, triple scoot twice, girls run",
     {{24, Heads, Box}, {158, All, Lines}, {144, All, 35}, {221, All, 35}, {221, All, 35}, {174, Girls, Box}},
     Ends::CornerBox},
    {"sides square thru 4, slide thru, touch 1/4, triple scoot, coordinate, wheel and deal",
     {{24, Sides, Box}, {158, All, Lines}, {144, All, 35}, {221, All, 35}, {203, All, RTwoFaced}, {136, All, Box}}, Ends::Open},
    {"heads square thru 4, step to a wave, trade the wave, centres (the boys) run, crossfire, triple scoot twice, coordinate",
     {{24, Heads, Box}, {520, All, RWaves}, {220, All, LWaves}, {174, Centres, LTwoFaced}, {204, All, 36}, {221, All, 36},
      {221, All, 36}, {203, All, LTwoFaced}},
     Ends::Open},
    {"heads square thru 4, step to a wave, extend, extend, track two",
     {{24, Heads, Box}, {520, All, RWaves}, {522, All, ThreeQuarterTag}, {522, All, CompletedDoublePass}, {219, All, RWaves}},
     Ends::CornerWave},
    {"heads square thru 4, pass to the center, double pass thru, track two, swing thru",
     {{24, Heads, Box}, {153, All, DoublePass}, {137, All, CompletedDoublePass}, {219, All, RWaves}, {173, All, RWaves}},
     Ends::Open},
    {"heads square thru 4, step to a wave, linear cycle, slide thru",
     {{24, Heads, Box}, {520, All, RWaves}, {211, All, Lines}, {158, All, Box}}, Ends::CornerBox},
    {"heads square thru 4, step to a wave, trade the wave, linear cycle, slide thru",
     {{24, Heads, Box}, {520, All, RWaves}, {220, All, LWaves}, {211, All, Lines}, {158, All, Box}}, Ends::CornerBox},
    {"sides square thru 4, step to a wave, linear cycle, sweep a quarter",
     {{24, Sides, Box}, {520, All, RWaves}, {211, All, Lines}, {169, All, Box}}, Ends::Open},
    // HOME from lines facing out, the columns, the trade by and the double pass thrus, each where a
    // resolved square stands (HOME 901..904 by the boys' sequence and the flip, as the label names
    // it), and the calls that bring those squares back to the zero box or zero lines.
    {"sides lead right, circle to a line, partner trade, home",
     {{123, Sides, Box}, {113, All, Lines}, {175, All, LinesOut}, {902, All, 2}}, Ends::Home},
    {"sides lead left, circle to a line, pass thru, home",
     {{124, Sides, Box}, {113, All, Lines}, {107, All, LinesOut}, {903, All, 2}}, Ends::Home},
    {"sides lead left, circle to a line, partner trade, bend the line, allemande left, right and left grand",
     {{124, Sides, Box}, {113, All, Lines}, {175, All, LinesOut}, {114, All, Lines}, {168, All}}, Ends::Open},
    {"sides lead left, veer left, crossfire, home", {{124, Sides, Box}, {125, All, RTwoFaced}, {204, All, 35}, {902, All, 2}},
     Ends::Home},
    {"sides lead right, veer right, crossfire, home",
     {{123, Sides, Box}, {126, All, LTwoFaced}, {204, All, 36}, {903, 3000, 2}}, Ends::Home},
    {"sides square thru 4, eight chain 3, home", {{24, Sides, Box}, {33, All, 37}, {903, All, 2}}, Ends::Home},
    {"heads square thru 4, eight chain 3, trade by", {{24, Heads, Box}, {33, All, 37}, {143, All, Box}}, Ends::CornerBox},
    {"sides square thru 2, partner trade, home", {{22, Sides}, {175, All, 37}, {901, All, 2}}, Ends::Home},
    {"sides lead right, circle to a line, pass thru, wheel and deal, home",
     {{123, Sides, Box}, {113, All, Lines}, {107, All, LinesOut}, {136, All, DoublePass}, {904, All, 2}}, Ends::Home},
    {"sides lead right, pass to the center, home", {{123, Sides, Box}, {153, All, DoublePass}, {902, All, 2}}, Ends::Home},
    {"sides lead right, circle to a line, wheel and deal, home",
     {{123, Sides, Box}, {113, All, Lines}, {136, All, CompletedDoublePass}, {902, All, 2}}, Ends::Home},
    {"sides lead right, pass to the center, double pass thru, home",
     {{123, Sides, Box}, {153, All, DoublePass}, {137, All, CompletedDoublePass}, {904, All, 2}}, Ends::Home},
    // Right and left grand, swing, swing and promenade from the waves where each boy holds his
    // partner's right hand (1/2 SASH: the code of everybody in that arrangement).
    {"heads lead right, dosado to a wave, swing thru, right and left grand",
     {{123, Heads, Box}, {167, All, RWaves}, {173, All, RWaves}, {103, 3000, 47}}, Ends::Open},
    {"heads lead right, dosado to a wave, swing thru, swing",
     {{123, Heads, Box}, {167, All, RWaves}, {173, All, RWaves}, {5, 3000, 47}}, Ends::Open},
    {"heads lead right, dosado to a wave, swing thru, swing and promenade",
     {{123, Heads, Box}, {167, All, RWaves}, {173, All, RWaves}, {171, 3000, 11}}, Ends::Open},
    // Spin chain the gears: from the corner waves every dancer ends a quarter round the set in the
    // same kind of place (ends stay ends), so the waves stay corner waves; four times is a zero.
    {"heads square thru 4, dosado to a wave, spin chain the gears",
     {{24, Heads, Box}, {167, All, RWaves}, {217, All, RWaves}}, Ends::CornerWave},
    {"sides square thru 4, step to a wave, spin chain the gears four times",
     {{24, Sides, Box}, {520, All, RWaves}, {217, All, RWaves}, {217, All, RWaves}, {217, All, RWaves},
      {217, All, RWaves}},
     Ends::CornerWave},
    {"heads square thru 4, step to a wave, trade the wave, spin chain the gears, trade the wave",
     {{24, Heads, Box}, {520, All, RWaves}, {220, All, LWaves}, {217, All, LWaves}, {220, All, RWaves}}, Ends::Open},
    // Turn and deal, 3/4 tag the line, triple trade, single circle to a wave, dixie grand.
    {"sides lead left, circle to a line, pass thru, turn and deal, centers pass thru",
     {{124, Sides, Box}, {113, All, Lines}, {107, All, LinesOut}, {224, All, DoublePass}, {107, Centres, Box}}, Ends::Open},
    {"sides lead left, circle to a line, turn and deal, first couple go left, next go right",
     {{124, Sides, Box}, {113, All, Lines}, {224, All, CompletedDoublePass}, {138, All, Lines}}, Ends::Open},
    {"heads square thru 4, veer left, turn and deal",
     {{24, Heads, Box}, {125, All, RTwoFaced}, {224, All, Box}}, Ends::CornerBox},
    {"heads square thru 4, veer right, turn and deal, trade by",
     {{24, Heads, Box}, {126, All, LTwoFaced}, {224, All, 37}, {143, All, Box}}, Ends::Open},
    {"heads square thru 4, step to a wave, turn and deal, column circulate",
     {{24, Heads, Box}, {520, All, RWaves}, {224, All, 36}, {132, All, 36}}, Ends::Open},
    {"sides lead left, circle to a line, pass thru, 3/4 tag the line, extend",
     {{124, Sides, Box}, {113, All, Lines}, {107, All, LinesOut}, {226, All, ThreeQuarterTag}, {522, All, CompletedDoublePass}},
     Ends::Open},
    {"heads square thru 4, step to a wave, 3/4 tag the line, extend, track two",
     {{24, Heads, Box}, {520, All, RWaves}, {226, All, ThreeQuarterTag}, {522, All, CompletedDoublePass}, {219, All, RWaves}},
     Ends::Open},
    {"heads square thru 4, veer left, 3/4 tag the line", {{24, Heads, Box}, {125, All, RTwoFaced}, {226, All, ThreeQuarterTag}},
     Ends::Open},
    {"sides lead left, circle to a line, step to a wave, triple trade, triple trade",
     {{124, Sides, Box}, {113, All, Lines}, {520, All, RTidalWave}, {225, All, RTidalWave}, {225, All, RTidalWave}}, Ends::Open},
    {"sides lead left, circle to a line, single circle to a wave, triple trade",
     {{124, Sides, Box}, {113, All, Lines}, {227, All, RTidalWave}, {225, All, RTidalWave}}, Ends::Open},
    {"heads square thru 4, single circle to a wave, swing thru",
     {{24, Heads, Box}, {227, All, RWaves}, {173, All, RWaves}}, Ends::Open},
    // dixie grand leaves the grand ring (77, the boys on the even slots: ALL is the 1/2 SASH button
    // there); the allemande left from there ends in the circle (47)
    {"sides lead right, pass to the center, dixie grand, allemande left",
     {{123, Sides, Box}, {153, All, DoublePass}, {228, All, GrandRing}, {168, AllHalfSashayed, Circle}}, Ends::Open},
    {"heads square thru 4, dixie grand, allemande left",
     {{24, Heads, Box}, {228, All, GrandRing}, {168, AllHalfSashayed, Circle}}, Ends::Open},
    {"heads square thru 4, pass to the center, dixie grand, allemande left",
     {{24, Heads, Box}, {153, All, DoublePass}, {228, All, GrandRing}, {168, AllHalfSashayed, Circle}}, Ends::Open},
    {"sides lead left, circle to a line, step to a wave, turn and deal, swing thru",
     {{124, Sides, Box}, {113, All, Lines}, {520, All, RTidalWave}, {224, All, LWaves}, {173, All, LWaves}}, Ends::Open},
    // HOME from the columns in their other arrangement (right-hand columns in 1/2 SASH, left-hand ones in
    // NORMAL): zero lines that touch 1/4 (left touch 1/4) and circulate.
    {"sides lead left, veer left, crossfire, circulate, home",
     {{124, Sides, Box}, {125, All, RTwoFaced}, {204, All, 35}, {132, All, 35}, {902, 3000, 2}}, Ends::Home},
    {"sides lead right, veer right, crossfire, circulate, home",
     {{123, Sides, Box}, {126, All, LTwoFaced}, {204, All, 36}, {132, 3000, 36}, {903, All, 2}}, Ends::Home},
    // The last calls of the lists: square thru 5 and left square thru 5 (25, 530).
    {"heads square thru 4, square thru 5, partner trade",
     {{24, Heads, Box}, {25, All, 37}, {175, All, Box}}, Ends::CornerBox},
    {"sides square thru 4, left square thru 5, partner trade",
     {{24, Sides, Box}, {530, All, 37}, {175, All, Box}}, Ends::CornerBox},
    {"heads square thru 5, separate around one to a line, pass thru, wheel and deal, centres pass thru",
     {{25, Heads, HeadsBackToBack}, {119, All, Lines}, {107, All, LinesOut}, {136, All, DoublePass}, {107, Centres, Box}},
     Ends::Open},
    {"sides lead left, circle to a line, square thru 5, partner trade, left square thru 5, partner trade",
     {{124, Sides, Box}, {113, All, Lines}, {25, All, LinesOut}, {175, All, Lines}, {530, All, LinesOut}, {175, All, Lines}},
     Ends::Open},
    // Spin chain and exchange the gears (229).
    {"heads square thru 4, step to a wave, spin chain and exchange the gears, spin chain and exchange the gears",
     {{24, Heads, Box}, {520, All, RWaves}, {229, All, RWaves}, {229, All, RWaves}}, Ends::CornerWave},
    {"sides square thru 4, step to a wave, follow your neighbor, spin chain and exchange the gears, recycle",
     {{24, Sides, Box}, {520, All, RWaves}, {220, All, LWaves}, {229, All, LWaves}, {179, All, Box}}, Ends::Open},
    // Peel the top (230) from right- and left-hand columns: each box's wave ends on its own half of
    // the set, the two end to end (a left-hand tidal wave from right-hand columns).
    {"sides lead left, circle to a line, touch 1/4, peel the top, turn and deal",
     {{124, Sides, Box}, {113, All, Lines}, {144, All, 35}, {230, All, LTidalWave}, {224, All, RWaves}}, Ends::Open},
    {"sides lead left, veer left, crossfire, peel the top, swing thru",
     {{124, Sides, Box}, {125, All, RTwoFaced}, {204, All, 35}, {230, All, LTidalWave}, {173, All, LTidalWave}}, Ends::Open},
    {"sides lead right, veer right, crossfire, peel the top, swing thru",
     {{123, Sides, Box}, {126, All, LTwoFaced}, {204, All, 36}, {230, All, RTidalWave}, {173, All, RTidalWave}}, Ends::Open},
};

// GoogleTest calls this to show the parameter of a case in listings and failure messages. It is
// found by argument-dependent lookup, so it has to stay in the same namespace as Sequence and keep
// this signature. Without it the library would fall back to dumping the bytes of the struct, which
// hold pointers and say nothing about which routine failed.
void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

// Joins two things the test needs: TestWithParam supplies GetParam with one Sequence per case, and
// SharedFixture, wrapped around it, is where base_ and conn_ come from. The body stays empty
// because the dance itself is kept in a local State and not in the fixture, so no formation or
// dancer position can pass from one row to the next through a member. TEST_P and the instantiation
// below both refer to the suite by this class name, so a rename has to reach all three.
class ChoreographySequences : public SharedFixture<::testing::TestWithParam<Sequence>> {};

}  // namespace

// Plays one row from start to end: lay the set, play the calls in order while checking the forms
// that are given, then check the end state. For "heads square thru 4, step to a wave" the loop
// plays call 24 with actives 2100 and expects form 5, then call 520 with actives 2000 and expects
// form 31, and after the loop CheckEnds gets Ends::CornerWave. The helpers report trouble as text,
// an empty string meaning success, so that the reason can be shown in the failure message.
TEST_P(ChoreographySequences, PlaysThroughAndEndsWhereCallersExpect) {
    // A reference to the parameter that GoogleTest holds for the whole case, so the vector of
    // steps is not copied. It is const, and the row therefore keeps the codes as written even
    // after the loop has turned Boys or Girls into another code in its own variable. The message
    // for a missing button relies on that.
    const Sequence& seq = GetParam();
    // Path of the database used by the case. Laying the set, asking the panel, playing a call and
    // checking the end all receive this one value, so they work from the same data. A helper given
    // another path could look up calls or formations that do not belong to the state it is handed.
    const QString db = base_->path();
    // Every case begins by laying the set anew, which is why the rows can run in any order or
    // alone. The 2 and the 0 are written twice, once for Lay and once for the state that describes
    // what was laid, and the two pairs have to agree: otherwise the first call would be looked up
    // for a formation the dancers are not standing in. The same 2 is the form that rows expect
    // after a call that brings everybody home, as in {901, All, 2}.
    sequences::State state{sequences::Lay(db, 2, 0), 2, 0};
    // The calls form a chain, so the steps can be neither reordered nor played on their own. In
    // the row with veer right and two couples hinges, call 178 appears twice with the same
    // actives: the first takes form 34 to 73 and the second takes 73 back to 34. The second is
    // only right because the state still holds the result of the first.
    for (size_t i = 0; i < seq.steps.size(); ++i) {
        // Every failure raised during this pass of the loop carries the routine's name and the
        // number of the call, counted from 1 as a reader of the row would count. This matters most
        // in long rows that repeat a call, where the call number and the formation alone would not
        // tell which repetition went wrong. The trace ends with the loop body, so a failure of the
        // final check appears without it.
        SCOPED_TRACE(testing::Message() << seq.name << ": call " << i + 1);
        // BOYS and GIRLS are the buttons the caller presses: the panel turns them into the code of
        // the group that holds the boys (girls) where the dancers stand.
        int16_t actives = seq.steps[i].actives;
        // Only these two codes need translating, and it is done at each step instead of once per
        // row because the boys and girls change places as the dance goes on. In the row "boys
        // circulate twice, girls circulate twice" the panel is asked four times, each time about
        // the state left by the previous call. Heads, Sides, Centres, Ends and the other codes
        // skip this block and are played as they stand in the row.
        if (actives == Boys || actives == Girls) {
            // The comparison on the right is evaluated before the assignment takes effect, so it
            // still sees the button from the row and picks the boys' or the girls' group.
            // Afterwards the variable holds the code the panel gave, and only the row itself can
            // tell which button was meant. The state is passed in because the answer depends on
            // where the dancers stand now.
            actives = sequences::PanelCode(db, state, actives == Boys ? engine::ActBS : engine::ActGS);
            // Zero means the panel has no such button for the present formation. The case has to
            // stop here: going on would play the call with code 0, and the failure reported would
            // then concern a call nobody asked for and not the missing button. The message reads
            // the row again, since the local variable has been overwritten by the zero.
            ASSERT_NE(actives, 0) << (seq.steps[i].actives == Boys ? "BOYS" : "GIRLS") << " is not offered";
        }
        // Plays the call and moves the dance on. The state goes in as the start of this call and
        // is expected to come back describing its end, with formID set to the recognised
        // formation: the check below, the next panel lookup and the next call all read it. The
        // local code is passed, not the one in the row, or a step given to the boys or girls would
        // be played with the button number 2050 or 2060.
        const QString why = sequences::PlayCall(*conn_, db, state, seq.steps[i].call, actives);
        // A non-empty text is the reason the call could not be played, and it ends the case at
        // once. The remaining calls were written for the formation this one should have reached,
        // so playing them from anywhere else would only bury the first failure under others that
        // follow from it. The final check is skipped for the same reason.
        ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
        // Many of the rows give no forms, or give them only for some steps, and are held to their
        // end state alone. The test for zero keeps those steps from being compared with a
        // formation number that was never filled in. {24, Heads} passes through here unchecked,
        // whereas {24, Heads, Box} goes on to be compared with 5.
        if (seq.steps[i].form != 0) {
            // An expectation and not an assertion, so a wrong formation is recorded and the
            // routine plays on. The call itself did succeed and left a state to continue from, and
            // seeing which later formations agree helps to tell a wrong number in the row from a
            // dance that really went astray. If several forms fail in one case, start with the
            // earliest, as the later ones may only be its consequence.
            EXPECT_EQ(state.formID, seq.steps[i].form) << "formation after call " << i + 1;
        }
    }
    // Runs once, on the state after the last call. It adds what the forms cannot show: form 31
    // says that the dancers stand in right-hand waves, but not who stands beside whom, so a row
    // can match every form and still miss the corner wave it promises. That is also why rows with
    // the same last form can name different ends, such as CornerWave in one and Open in another.
    const QString wrong = sequences::CheckEnds(db, state, seq.ends);
    // Follows the same convention as the calls: empty text means the end is as promised, otherwise
    // the text says what is wrong. Nothing comes after it, so an expectation is enough here. The
    // per-call trace has gone out of scope by now, and the routine is identified by the parameter
    // that GoogleTest prints through PrintTo.
    EXPECT_TRUE(wrong.isEmpty()) << qPrintable(wrong);
}

// TEST_P only defines the pattern, and this line turns it into one case for each row of the table,
// so a new row becomes a test without any other change. Each case passes or fails by itself, and
// one broken routine does not hide the rest. The prefix becomes part of the full name, as in
// Shipped/ChoreographySequences.PlaysThroughAndEndsWhereCallersExpect/Sequence1, so filters that
// use it depend on the word chosen here.
INSTANTIATE_TEST_SUITE_P(Shipped, ChoreographySequences, ::testing::ValuesIn(Sequences),
                         [](const testing::TestParamInfo<Sequence>& info) {
                             // The suffix has to be unique and made of letters, digits and
                             // underscores, which rules out the routine's label with its spaces,
                             // commas and fractions. The index starts at 0 and 1 is added, so the
                             // first row, "circle left 1/2, circle right 1/2", becomes Sequence1.
                             // The number is simply the position in the table: a row put in the
                             // middle shifts the name of every row after it, and a filter that
                             // names a number would then run a different routine.
                             return "Sequence" + std::to_string(info.index + 1);
                         });
