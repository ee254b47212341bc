// Numbers, floor geometry and fixed-width field reading shared by the dance floor engine.
//
// The engine rounds halves to the even neighbour, floors toward minus infinity and truncates
// toward zero exactly where its operations say so; the helpers here are the only places that do
// it, so every executor computes the same frames.
#pragma once

#include <QString>
#include <QStringView>

#include <cmath>
#include <cstdint>

namespace engine {

// Round to the nearest integer, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline double RoundEven(double v) {
    if (!std::isfinite(v)) return 0;
    const double fl = std::floor(v);
    const double diff = v - fl;
    if (diff > 0.5) return fl + 1;
    if (diff < 0.5) return fl;
    return std::fmod(fl, 2.0) == 0 ? fl : fl + 1;
}

// A value stored into a 16-bit cell: rounded half to even and held inside the 16-bit range, so
// that a wild macro never turns into undefined behaviour.
inline int16_t ToInt16(double v) {
    v = RoundEven(v);
    if (v > 32767) return 32767;
    if (v < -32768) return -32768;
    return static_cast<int16_t>(v);
}

// Grid snap: round(v / 100) * 100 with halves to the even hundred (250 -> 200, 350 -> 400).
inline int16_t Snap(int v) { return ToInt16(RoundEven(v / 100.0) * 100.0); }

// A facing brought into 0..31.
inline int16_t WrapFacing(int f) { return static_cast<int16_t>(((f % 32) + 32) % 32); }

// Integer division rounding toward minus infinity (f div 8 for facings that may be negative).
inline int FloorDiv(int a, int b) {
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

inline int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The leading decimal number of characters from..to (1-based, inclusive) of a fixed-width text:
// leading blanks are skipped, an optional sign and digits with an optional point are taken, and
// reading stops at the first other character. Characters past the end of the text do not exist;
// a field without a number reads as 0.
double FieldNumber(QStringView text, int from, int to);

// Characters from..to (1-based) of a text, cut at its end: a short text never reads past it.
inline QStringView FieldText(QStringView text, int from, int to) {
    if (from < 1) from = 1;
    if (to > text.size()) to = static_cast<int>(text.size());
    if (to < from) return {};
    return text.mid(from - 1, to - from + 1);
}

// True when characters from..to exist and are all decimal digits.
bool AllDigits(QStringView text, int from, int to);

// True when a DancerField can be read: left (1-4), top (5-8) and facing (9-10) each hold a
// number. The square's formation editor writes a coordinate left-justified and padded with
// blanks ("700 "), the rectangle's with leading zeros; both forms are readable.
bool DancerFieldReadable(QStringView field);

// The counts and sizes that differ between the square floor (8 dancers) and the rectangle floor
// (12 dancers); everything else of the two floors is one implementation.
struct FloorGeometry {
    int16_t dancers;        // dancer cells 1..dancers
    int16_t half;           // dancer k and k + half are opposites
    int16_t size;           // the opposite of (x, y) is (size - x, size - y)
    int16_t circleCentre;   // the floor centre in cell-centre terms (short circle form)
    int16_t centreLine;     // the floor centre in corner terms
    int16_t maskWidth;      // characters of a symmetric mover mask
    bool rectangle;
    const char* formTable;  // the table of the floor's formation rows
    // Drawing: the floor's coordinates times drawScale are picture twips; a dancer picture is
    // pictureTwips wide.
    double drawScale;
    int pictureTwips;

    int opposite(int k) const { return k <= half ? k + half : k - half; }
};

inline constexpr FloorGeometry SquareFloor{8, 4, 4400, 2500, 2200, 4, false, "Formations", 1.0, 550};
inline constexpr FloorGeometry RectangleFloor{12, 6, 6400, 3500, 3200, 6, true, "HexForms", 0.72, 480};

// The player shows at most this many frames of one call.
inline constexpr int MaxCallFrames = 256;

// ---- Dancer codes ----------------------------------------------------------------------------
// A DancerCode is DancerID x 100 + facing as 4 decimal characters ("1108" boy 1 facing left).
inline QString MakeDancerCode(int dancerID, int facing) {
    return QString::number(dancerID * 100 + facing).rightJustified(4, u'0');
}
inline int16_t DancerIDOf(QStringView code) { return static_cast<int16_t>(FieldNumber(code, 1, 2)); }
inline int16_t FacingOf(QStringView code) { return static_cast<int16_t>(FieldNumber(code, 3, 4)); }

// A place and facing turned by quarter turns counter-clockwise about the floor centre, as a
// formation is laid down in a flip.
struct Place {
    int16_t x = 0;
    int16_t y = 0;
    int16_t facing = 0;
    bool operator==(const Place&) const = default;
};
Place TurnPlace(Place p, int quarterTurns, int floorSize);

}  // namespace engine
