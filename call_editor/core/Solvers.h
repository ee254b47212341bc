// The geometric solvers of the MACRO panel: from the recorded dancer's place and facing, the
// target's place and facing and the panel's options they build one movement macro, or refuse it
// with the message the editor shows. They only write the text; the editor runs it live through
// the floor's executors and tests where the dancer ended (LineEndsOnTarget and friends below).
//
// Places are centres in twips (an image's Left and Top plus 300, the marker's plus 50); facings
// 0..31. Every numeric field has a fixed width: a distance, radius or step count that does not fit
// its field is refused rather than written into a longer, unreadable code.
#pragma once

#include <QString>

#include <array>

namespace calleditor {

struct FloorPoint {
    int x = 0;
    int y = 0;
};

struct SolvedMacro {
    QString code;           // empty when refused
    int steps = 0;
    QString refusalText;    // the message shown for a refusal
    QString refusalCode;
    bool ok() const { return !code.isEmpty(); }
};

// The angle field: rounded to 4 decimals, shortest form, point as separator, left-justified in 6
// characters and cut after the sixth.
QString AngleField(double radians);

// Bearing of p seen from d, in [0, 2pi): 0 toward decreasing x, growing clockwise on the screen.
double Bearing(FloorPoint d, FloorPoint p);
// The clockwise angle from a dancer's facing to p (not reduced).
double RelativeAngle(FloorPoint d, int facing, FloorPoint p);

// Line at speed 0 SLOW, 1 NORM, 2 FAST.
SolvedMacro SolveLine(FloorPoint dancer, int facing, FloorPoint target, int speed);
// Zip: four steps straight to the target, then the turn to its facing.
SolvedMacro SolveZip(FloorPoint dancer, int facing, FloorPoint target, int targetFacing);
// Hinge of quarters 1..3 about the midpoint between dancer and target.
SolvedMacro SolveHinge(FloorPoint dancer, int facing, FloorPoint target, int quarters);
// Circle: options "C", "0" VARIABLE / "1" FIXED, "+" clockwise / "-", "8" quarter / "2" sixteenth.
// The marker's centre gives the radius; only a shown marker is written into the code.
SolvedMacro SolveCircle(FloorPoint dancer, int facing, FloorPoint marker, bool markerShown, const QString& options);

// Arc: options "F"/"B" forward or backward travel, "L"/"R" left or right arc, "V"/"X" VARIABLE or
// FIXED speed. The code has no step field yet (13 characters): the floor's arc executor tells the
// steps when it runs it. tangent: the accepted tangent point, for the editor's mark.
SolvedMacro SolveArc(FloorPoint dancer, int facing, FloorPoint target, int targetFacing, const QString& options,
                     FloorPoint* tangent = nullptr);

// Pass thru (rectangle): the facing pairs among the movers pass right shoulders, the recorded
// dancer's path made of three lines at NORM speed, then the turn of the mode (0 none, 1 "TB8008",
// 2 "TG8008", 3 "TI8008", 4 "TO8008", 5 "T-8008", 6 "T+8008").
struct PassThruDancer {
    FloorPoint centre;
    int facing = -1;          // -1: no dancer in this cell
};
using PassThruFloor = std::array<PassThruDancer, 13>;   // cells 1..12

struct PassThruPlan {
    QString refusalText;      // empty when the move is solved
    QString refusalCode;
    int distance = 0;         // c: how far the partners of every pair stand apart
    std::array<FloorPoint, 3> targets{};   // the recorded dancer's centre after each line
    std::array<SolvedMacro, 3> lines;      // each line solved from the end of the one before
    QString turn;             // the turn code, empty for mode 0
    bool ok() const { return refusalText.isEmpty(); }
    QString code() const;     // the whole move: the three lines and the turn
    int steps() const;
};

// moverMask: 12 characters, "1" for a moving cell. recorded: the cell whose path is solved.
PassThruPlan SolvePassThru(const PassThruFloor& floor, const QString& moverMask, int recorded, int mode);

}  // namespace calleditor
