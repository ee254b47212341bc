// The rules of the formation editors and viewers as plain functions on values: the floor traits of
// the square and the rectangle, the arrangement patterns and couple sequences of the STATE panel,
// the pictures of the icons, a drop and a turn of an icon, the partner affiliation, the pairs of
// the rectangle and the viewers' orientation. The windows gather their controls' values, call
// these and show the results.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace formeditor {

// What differs between the square editor (8 icons, table Formations) and the rectangle editor
// (12 icons, table HexForms); everything else is one implementation.
struct FormTraits {
    bool rectangle;
    int icons;             // 8 / 12
    int half;              // icon n and n + half are opposites
    int span;              // an icon's top-left runs 0..span; the opposite stands at span - x
    double floorWidth;     // the editor floor in twips
    double floorHeight;
    int arrangements;      // 6 / 8 arrangement labels
    int couples;           // 4 / 6 couples: dancers of each sex in a pattern
    int positions;         // 4 / 6 position labels per sex
    int groupLabels;       // last group label: 20 square (Cpl. 1, 2), 21 rectangle (Cpl 1..3)
    int firstGroupColumn;  // record position of ActHD: 9 square, 13 rectangle
    int firstOutColumn;    // record position of OutAL: 25 square, 28 rectangle
    const char* table;     // "Formations" / "HexForms"
    const char* moves;     // "Moves" / "HexMoves"
};
extern const FormTraits SquareForms;
extern const FormTraits RectangleForms;

// The floors' formation recognition passes over the formations of groups above this one (the
// auxiliary places 49, 50 and the user's own groups 51..70).
inline constexpr int LastRecognisedGroup = 48;

inline constexpr uint32_t SelectedColour = 0xFFC4F0;     // RGB(240,196,255)
inline constexpr uint32_t UnavailableColour = 0xE8D8D8;  // RGB(216,216,232)
inline constexpr uint32_t White = 0xFFFFFF;

// ---- Arrangements --------------------------------------------------------------------------------
struct ArrangementLabel {
    const char* caption;
    const char* tag;   // boy/girl pattern of the icons in icon order, "1" boy, "2" girl
    const char* tip;
};
// Arrangement label k (1..6 square, 1..8 rectangle); any other k gives label 1.
const ArrangementLabel& ArrangementLabelAt(const FormTraits& t, int k);

// Digit k of an ArrCode as the label it names. A missing, non-digit or out-of-range digit (an
// empty or short code, a 0, 7, 9 ...) names label k itself, as the default code "123456" does.
int ArrangementDigit(const FormTraits& t, const QString& arrCode, int k);

// ---- Couple sequences ------------------------------------------------------------------------------
// The couple numbers round the spots of one sex. Square: position p (1..4, spot of #1) with
// rotation 1 in sequence ("1234" for p 1) or 0 out of sequence ("1432"). Rectangle: the rotation
// label's order (1..8) read cyclically from character p (1..6). A position or rotation out of
// range leaves `current` as it is.
QString Sequence(const FormTraits& t, int position, int rotation, const QString& current);

// The rectangle's rotation labels 1..8 (captions, orders, boys' and girls' tips).
struct RotationLabel {
    const char* caption;
    const char* tag;
    const char* boysTip;
    const char* girlsTip;
};
const RotationLabel& RectangleRotationAt(int k);

// The couple and sex of each spot: the j-th boy spot of the pattern takes digit j of the boys'
// sequence, the j-th girl spot digit j of the girls'. A spot beyond the sequence (a pattern with
// more than four, rectangle six, of a sex) or with a character other than "1"/"2" gets couple 0.
struct Spots {
    std::array<int, 13> sex{};      // 1 boy, 2 girl, 0 none
    std::array<int, 13> couple{};   // 1..6, 0 none
};
Spots CoupleSpots(const FormTraits& t, const QString& pattern, const QString& boySequence, const QString& girlSequence);

// ---- Pictures -------------------------------------------------------------------------------------
// The numbered editor icon: (sex + 2) * 1000 + n * 100 + facing for n 1..8, (sex + 7) * 1000 +
// (n - 8) * 100 + facing for n 9..12. 0 for a sex, icon or facing out of range.
int EditorIconPicture(int sex, int n, int facing);
// The couple picture of the STATE view: square sex * 1000 + couple * 100 + facing, rectangle
// sex * 1000 + family + facing (couples 1..6 -> 100, 500, 200, 300, 600, 400). 0 when the sex,
// couple or facing is out of range.
int StatePicture(const FormTraits& t, int sex, int couple, int facing);
// The rectangle's picture family of a couple digit ("1" -> "100" ...); empty for anything else.
QString StatePictureFamily(const QString& coupleDigit);

// ---- Stored icons ----------------------------------------------------------------------------------
struct IconPlace {
    int left = 0;
    int top = 0;
    int facing = 0;
    bool readable = false;   // the dancer field held three numbers
};
IconPlace ReadDancerField(const QString& field);
// An icon turned a quarter (the STATE panel's "Vert"): left = top, top = span - left, facing + 8.
IconPlace FlipQuarter(const FormTraits& t, const IconPlace& p);

// ---- Editing ----------------------------------------------------------------------------------------
int OppositeIcon(const FormTraits& t, int n);
// A drop of an icon whose top-left comes to (x, y): snapped down to the 100-twip grid and held on
// the floor (0..span on both axes), so that it and its opposite stay where the dancer fields can
// hold them.
struct Point {
    int x = 0;
    int y = 0;
};
Point DropPlace(const FormTraits& t, double x, double y);
Point OppositePlace(const FormTraits& t, Point p);
// A turn: facing + 2, 30 -> 0; the opposite faces the other way.
int TurnedFacing(int facing);
int OppositeFacing(int facing);

// ---- Affiliation (square) -----------------------------------------------------------------------------
// The partner labels the head boy (#1) and the side boy (#2) light: `pairTags` the two pair
// columns (two dancer digits each), `iconTags` 1..8 the STATE pictures' numbers as text (sex,
// couple, facing). head / side: 1 partner, 2 right-hand lady, 3 opposite, 4 corner; 0 none.
struct Affiliation {
    int head = 0;
    int side = 0;
};
Affiliation Partners(const std::array<QString, 2>& pairTags, const std::array<QString, 9>& iconTags);

// ---- Rectangle pairs -----------------------------------------------------------------------------------
// The six dancer numbers of a Pairs text (characters 1-2, 3-4, ... 11-12); a short text gives 0
// for the parts it lacks.
std::array<int, 6> PairNumbers(const QString& pairs);
// The Tags of the pair labels Cpl 1..3: characters 1-4, 5-8, 9-12 of Pairs (what exists).
std::array<QString, 3> PairTags(const QString& pairs);
// The icons a rectangle group label borders: for pair labels the two 2-digit numbers, for the
// others each digit 1..9 of the Tag; each with its opposite.
QList<int> GroupIcons(const FormTraits& t, int label, const QString& tag);

// ---- Viewers ----------------------------------------------------------------------------------------------
// The arrangement the square viewer draws: 1, or for each k (1..6) whose Rev digit is 1 while the
// ArrCode digit differs, that ArrCode digit (the last wins). Digits outside 1..6 count as none.
int ArrRev(const QString& rev, const QString& arrCode);
// The square pattern of arrangement p (1..6); any other p gives the pattern of 1.
QString SquarePattern(int p);
// The rectangle viewer's pattern: the floor's arrangement label named by the first ArrCode digit
// (0..8), its 6 positions taken twice; any other digit gives the pattern of label 1.
QString RectangleViewPattern(const QString& arrCode);
// A viewer's icon place after `flips` quarter turns (square 0 or 1, rectangle 0..3).
IconPlace ViewPlace(const FormTraits& t, const IconPlace& p, int flips);

}  // namespace formeditor
