/*
 * Turns places and facings on the floor into fixed-width macro texts: a letter followed by padded
 * numbers, signs or a six-character angle. The line, zip, hinge and circle solvers measure a
 * distance, refuse what lies out of range and join the fields. The arc solver intersects lines to
 * find where a straight leg touches a circle; the pass-thru solver pairs the movers and chains
 * three line solutions, each starting at the target of the one before. No state is kept between
 * calls. An empty code in a SolvedMacro means refusal, so test ok() before using the text.
 */
#include "call_editor/core/Solvers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace calleditor {

namespace {

constexpr double Pi = std::numbers::pi;

SolvedMacro Refused(const char* code) {
    SolvedMacro r;
    r.refusalText = QStringLiteral("Cannot find resolution for this move!");
    r.refusalCode = QString::fromLatin1(code);
    return r;
}

// Pads but does not cut: a value too wide would lengthen the text and shift the fields behind it,
// so callers bound the value first, with Fits or a range check.
QString Digits(long long v, int width) { return QString::number(v).rightJustified(width, u'0'); }

bool Fits(long long v, int width) {
    long long limit = 1;
    for (int i = 0; i < width; ++i) limit *= 10;
    return v >= 0 && v < limit;
}

double Span(FloorPoint a, FloorPoint b) {
    const double dx = double(a.x) - b.x;
    const double dy = double(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The facing direction in the bearings' frame, unreduced.
double FacingDirection(int facing) { return 5 * Pi / 2 - facing * Pi / 16; }

}  // namespace

QString AngleField(double radians) {
    const double rounded = std::nearbyint(radians * 10000.0) / 10000.0;
    // The zero case also catches negative zero, which would otherwise print as "-0.0000".
    QString text = rounded == 0 ? QStringLiteral("0") : QString::number(rounded, 'f', 4);
    // Only a text with a point is trimmed, otherwise "0" would be chopped to nothing. 1.5 gives
    // "1.5" and three blanks; -1.5708 has seven characters and is cut to "-1.570".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    text.replace(u',', u'.');
    return text.left(6).leftJustified(6, u' ');
}

double Bearing(FloorPoint d, FloorPoint p) {
    // Screen y grows downward, so a p straight above d gives pi/2 and one to its right gives pi.
    double b = std::atan2(double(d.y) - p.y, double(d.x) - p.x);
    if (b < 0) b += 2 * Pi;
    return b;
}

double RelativeAngle(FloorPoint d, int facing, FloorPoint p) { return Bearing(d, p) - FacingDirection(facing); }

SolvedMacro SolveLine(FloorPoint dancer, int facing, FloorPoint target, int speed) {
    // Twips covered per step. At speed 1 a distance of 1250 takes 1250 / 100 = 12 steps; the
    // remainder is dropped.
    const int v = speed <= 0 ? 50 : speed == 1 ? 100 : 150;
    const long long d = static_cast<long long>(Span(dancer, target));
    if (d <= 99 || !Fits(d, 4)) return Refused("5211011");
    const long long n = d / v;
    if (!Fits(n, 3)) return Refused("5211011");
    SolvedMacro r;
    r.code = QStringLiteral("L") + Digits(d, 4) + AngleField(RelativeAngle(dancer, facing, target)) + Digits(n, 3);
    r.steps = static_cast<int>(n);
    return r;
}

SolvedMacro SolveZip(FloorPoint dancer, int facing, FloorPoint target, int targetFacing) {
    // Facings count counter-clockwise in 32nds of a circle, and the turn is written as 0..31: from
    // 28 to 4 is -24 + 32 = 8.
    int tt = targetFacing - facing;
    if (tt < 0) tt += 32;
    const long long d = static_cast<long long>(Span(dancer, target));
    if (d <= 99 || !Fits(d, 4) || !Fits(tt, 2)) return Refused("5221011");
    SolvedMacro r;
    r.code = QStringLiteral("I") + Digits(d, 4) + AngleField(RelativeAngle(dancer, facing, target)) + Digits(tt, 2)
             + QStringLiteral("004");
    r.steps = 4;
    return r;
}

SolvedMacro SolveHinge(FloorPoint dancer, int facing, FloorPoint target, int quarters) {
    if (quarters < 1 || quarters > 3) return Refused("5241011");
    const double radius = Span(dancer, target) / 2;
    if (radius < 300 || radius > 1800) return Refused("5241011");
    // This is the relative angle plus a quarter circle, reduced below 2 pi. A target straight
    // ahead gives pi/2, so the limit of pi below accepts only targets in the half plane ahead of
    // the dancer.
    double h = Bearing(dancer, target) + facing * Pi / 16;
    while (h >= 2 * Pi) h -= 2 * Pi;
    if (h >= Pi) return Refused("5241011");
    const long long arc = std::llround(std::nearbyint(radius * Pi / 2));
    // Wider hinges get more steps, in bands of 200 twips of quarter arc above 600. Radius 600 has
    // an arc of 942, so band 1, and one quarter takes 8 + 2 = 10 steps. The clamp keeps n between
    // 8 and 72, which fits the three digits.
    const long long band = std::clamp<long long>((arc - 600) / 200, 0, 8);
    const int n = 8 * quarters + 2 * quarters * static_cast<int>(band);   // 8q x (1 + band/4)
    SolvedMacro r;
    r.code = QStringLiteral("H") + QString::number(quarters) + Digits(std::llround(std::nearbyint(radius)), 4)
             + AngleField(h) + Digits(n, 3);
    r.steps = n;
    return r;
}

SolvedMacro SolveCircle(FloorPoint dancer, int facing, FloorPoint marker, bool markerShown, const QString& options) {
    if (options.size() != 4) return Refused("5231011");
    const double r = Span(dancer, marker);
    if (r < 300) return Refused("5231011");
    const int amount = options[3] == u'8' ? 8 : 2;
    const bool fixed = options[1] == u'1';
    // The amount is in 32nds of a circle. FIXED takes 24 or 6 steps whatever the radius; VARIABLE
    // takes one per full 100 twips of arc, so radius 600 and amount 8 give 942 / 100 = 9.
    const long long n = fixed ? 3 * amount : static_cast<long long>((r * 2 * Pi * amount / 32) / 100);
    if (!Fits(n, 3)) return Refused("5231011");
    const QString turn = QString(options[2] == u'-' ? u'-' : u'+') + QString::number(amount);
    SolvedMacro s;
    // The marker's distance has already been used for the limit and the VARIABLE step count, so a
    // hidden marker still affects the result although its radius and angle are not written.
    if (markerShown) {
        const long long radius = static_cast<long long>(r);
        if (!Fits(radius, 4)) return Refused("5231011");
        s.code = QStringLiteral("C") + turn + QStringLiteral("*") + Digits(radius, 4)
                 + AngleField(RelativeAngle(dancer, facing, marker)) + Digits(n, 3);
    } else {
        s.code = QStringLiteral("C") + turn + Digits(n, 3);
    }
    s.steps = static_cast<int>(n);
    return s;
}

namespace {

struct Pt {
    double x = 0;
    double y = 0;
};

double Dist(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Runs of a facing's line and of its perpendicular: the change of x per unit of y (10000 stands
// for a horizontal line).
double Run(int g) {
    g = ((g % 32) + 32) % 32;
    // The axis facings get exact constants instead of tan, so that opposite ones such as 0 and 16
    // compare equal in SolveArc.
    if (g == 8 || g == 24) return 10000;
    if (g == 0 || g == 16) return 0;
    return std::tan(g * Pi / 16);
}
double CrossRun(int g) {
    g = ((g % 32) + 32) % 32;
    if (g == 8 || g == 24) return 0;
    if (g == 0 || g == 16) return 10000;
    return std::tan((g + 8) * Pi / 16);
}

// Where the line through a with run ka meets the line through b with run kb; none for equal runs.
std::optional<Pt> Meet(Pt a, double ka, Pt b, double kb, bool truncate = false) {
    if (ka == kb) return std::nullopt;
    double y = (a.y * ka - a.x - b.y * kb + b.x) / (ka - kb);
    if (truncate) y = std::trunc(y);
    // With kb 0 the second line is vertical and its x is taken directly. Working it out from a
    // horizontal first line would multiply the fraction lost from y by 10000 and put x far off.
    double x = kb != 0 ? a.x + ka * (y - a.y) : b.x;
    if (truncate) x = std::trunc(x);
    return Pt{x, y};
}

int Nearest(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

SolvedMacro SolveArc(FloorPoint dancer, int facing, FloorPoint target, int targetFacing, const QString& options,
                     FloorPoint* tangent) {
    const bool backward = options.size() > 0 && options[0] == u'B';
    const bool right = options.size() > 1 && options[1] == u'R';
    const bool fixedSpeed = options.size() > 2 && options[2] == u'X';
    int fd = facing, ft = targetFacing;
    // Travelling backward is solved as forward travel with both facings reversed, so the geometry
    // below needs only one case.
    if (backward) {
        fd = (fd + 16) % 32;
        ft = (ft + 16) % 32;
    }
    const Pt d{double(dancer.x), double(dancer.y)}, t{double(target.x), double(target.y)};
    const double m = Run(fd), w = CrossRun(fd), r = Run(ft), v = CrossRun(ft);
    std::optional<Pt> tangentPoint;
    double leg = 0, radius = 0;
    bool legAfter = false;
    // Parallel facings have no single crossing point. The arc is then a half circle whose diameter
    // is the distance between the two lines, and the offset along the lines becomes the leg.
    if (m == r) {
        const auto p = Meet(d, m, t, v, true);
        if (!p) return Refused("5201011");
        tangentPoint = p;
        radius = std::trunc(Dist(*p, t) / 2);
        const int quarter = fd % 2 != 0 ? -1 : fd / 8;
        // Positive when the target's foot point p lies ahead of the dancer, so the leg comes
        // before the arc; negative puts it after.
        const double along = quarter == 0 ? d.y - p->y : quarter == 1 ? d.x - p->x : quarter == 2 ? p->y - d.y
                           : quarter == 3 ? p->x - d.x : 0;
        if (along != 0) {
            legAfter = along < 0;
            const auto p2 = Meet(t, r, d, w, true);
            if (!p2) return Refused("5201011");
            tangentPoint = p2;
            leg = std::trunc(Dist(t, *p2));
            if (leg < 20) leg = 0;
        }
    } else {
        const auto x = Meet(d, m, t, r);
        if (!x) return Refused("5201011");
        // The circle's centre lies on one of the two bisectors of the crossing lines, the mean
        // facing or the one a quarter circle from it; both are tried.
        const double c1 = Run(Nearest((fd + ft) / 2.0) % 32), c2 = Run((Nearest((fd + ft) / 2.0 + 8)) % 32);
        for (double c : {c1, c2}) {
            const auto centre = Meet(*x, c, t, v);
            if (!centre) continue;
            const auto p = Meet(d, m, *centre, w, true);
            if (!p) continue;
            // Accepts p only between the dancer and the crossing x. Dancer (3000, 3000) facing 0
            // and target (2000, 1500) facing 8: the first bisector puts p at y 500, beyond x, and
            // fails; the second gives p (3000, 2500), leg 500 and radius 1000. As a forward left
            // arc at VARIABLE speed this is written "R0+0805001000".
            if (Dist(d, *x) >= Dist(*p, *x) && Dist(d, *x) >= Dist(d, *p)) {
                tangentPoint = p;
                leg = std::trunc(Dist(d, *p));
                radius = std::trunc(Dist(*p, *centre));
                break;
            }
        }
        // No leg before the arc worked, so the roles are swapped: the circle touches the dancer's
        // line at the dancer, and the leg runs from p on the target's line to the target.
        if (!tangentPoint) {
            for (double c : {c1, c2}) {
                const auto centre = Meet(*x, c, d, w);
                if (!centre) continue;
                const auto p = Meet(t, r, *centre, v, true);
                if (!p) continue;
                if (Dist(t, *x) >= Dist(*p, *x) && Dist(t, *x) >= Dist(t, *p)) {
                    tangentPoint = p;
                    leg = std::trunc(Dist(t, *p));
                    radius = std::trunc(Dist(*p, *centre));
                    legAfter = true;
                    break;
                }
            }
        }
        if (!tangentPoint) return Refused("5201011");
    }
    if (radius <= 99 || !Fits(static_cast<long long>(radius), 4) || !Fits(static_cast<long long>(leg), 4))
        return Refused("5201011");
    // Adds three flags into one digit: 1 leg after the arc, 2 backward, 4 fixed speed. A leg of 0
    // does not set the first.
    const int kind = (legAfter && leg > 0 ? 1 : 0) + (backward ? 2 : 0) + (fixedSpeed ? 4 : 0);
    const bool plus = backward ? right : !right;
    int tt = plus ? ft - fd : fd - ft;
    tt = ((tt % 32) + 32) % 32;
    // An arc of more than half a circle is refused. In the example above, asking for a right arc
    // gives 0 - 8, reduced to 24.
    if (tt > 16) return Refused("5201011");
    if (tangent) *tangent = {static_cast<int>(tangentPoint->x), static_cast<int>(tangentPoint->y)};
    SolvedMacro s;
    s.code = QStringLiteral("R") + QString::number(kind) + (plus ? u'+' : u'-') + Digits(tt, 2)
             + Digits(static_cast<long long>(leg), 4) + Digits(static_cast<long long>(radius), 4);
    return s;
}

QString PassThruPlan::code() const {
    QString text;
    for (const SolvedMacro& l : lines) text += l.code;
    return text + turn;
}

int PassThruPlan::steps() const {
    // The last three digits of a turn code are its steps: "TB8008" adds 8.
    int n = turn.isEmpty() ? 0 : turn.right(3).toInt();
    for (const SolvedMacro& l : lines) n += l.steps;
    return n;
}

PassThruPlan SolvePassThru(const PassThruFloor& floor, const QString& moverMask, int recorded, int mode) {
    PassThruPlan plan;
    // Returns the plan as filled so far, so a refused plan may already hold a distance, targets
    // and line codes; check ok() before calling code() or steps().
    auto refuse = [&plan](const QString& text, const QString& code) {
        plan.refusalText = text;
        plan.refusalCode = code;
        return plan;
    };
    const QString noPair = QStringLiteral("Cannot identify opposite dancers for PASS THRU!");
    auto moves = [&](int j) {
        return j - 1 < moverMask.size() && moverMask[j - 1] == u'1' && floor[j].facing >= 0;
    };
    // Pairs: for each mover in order the first unpaired mover that faces it across a column or a
    // row; every pair must stand the same distance apart.
    std::array<bool, 13> paired{};
    // The common distance, 0 until the first pair sets it. Movers left without a partner are
    // passed over; only having no pair at all is refused.
    int c = 0;
    for (int j = 1; j <= 12; ++j) {
        if (!moves(j) || paired[j]) continue;
        const PassThruDancer& a = floor[j];
        for (int i = 1; i <= 12; ++i) {
            if (i == j || !moves(i) || paired[i]) continue;
            const PassThruDancer& b = floor[i];
            int apart = -1;
            if (b.centre.x == a.centre.x && std::abs(b.centre.y - a.centre.y) <= 1899 && (b.facing == 0 || b.facing == 16)
                && b.facing + a.facing == 16)
                apart = std::abs(b.centre.y - a.centre.y);
            else if (b.centre.y == a.centre.y && std::abs(b.centre.x - a.centre.x) <= 1899 && (b.facing == 8 || b.facing == 24)
                     && b.facing + a.facing == 32)
                apart = std::abs(b.centre.x - a.centre.x);
            if (apart < 0) continue;
            paired[i] = paired[j] = true;
            if (c == 0) c = apart;
            else if (apart != c) return refuse(noPair, QStringLiteral("5241011"));
            break;
        }
    }
    if (c == 0) return refuse(noPair, QStringLiteral("5241011"));
    plan.distance = c;
    const QString noLine = QStringLiteral("Cannot find resolution for this move!");
    if (recorded < 1 || recorded > 12 || floor[recorded].facing < 0) return refuse(noLine, QStringLiteral("5211011"));
    const int f = floor[recorded].facing;
    // Ahead and to the left of the dancer's facing, per facing 0, 8, 16, 24.
    static const int Ahead[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    static const int Left[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    // A dancer not facing a wall walks no line of its own: its lines are refused.
    if (f % 8 != 0) return refuse(noLine, QStringLiteral("5211011"));
    const int q = f / 8;
    const FloorPoint start = floor[recorded].centre;
    const int d = c / 2;
    auto at = [&](FloorPoint from, int ahead, int left) {
        return FloorPoint{from.x + Ahead[q][0] * ahead + Left[q][0] * left, from.y + Ahead[q][1] * ahead + Left[q][1] * left};
    };
    // The path swings 300 to the left, runs 600 straight and returns to the dancer's own line c
    // ahead. For c = 1200 the targets are 300, 900 and 1200 ahead, the lines take 4, 6 and 4
    // steps, and a turn adds 8.
    plan.targets[0] = at(start, d - 300, 300);
    plan.targets[1] = at(plan.targets[0], 600, 0);
    plan.targets[2] = at(start, c, 0);
    FloorPoint from = start;
    for (int l = 0; l < 3; ++l) {
        const FloorPoint to = plan.targets[l];
        // Each line is measured against the same facing f, since the dancer does not turn until
        // the end.
        plan.lines[l] = SolveLine(from, f, to, 1);
        // A line ends on the 100-twip grid: a target between grid points is never reached.
        if (!plan.lines[l].ok() || to.x % 100 != 0 || to.y % 100 != 0)
            return refuse(noLine, QStringLiteral("5211011"));
        from = to;
    }
    static const char* const Turns[] = {"", "TB8008", "TG8008", "TI8008", "TO8008", "T-8008", "T+8008"};
    plan.turn = mode >= 1 && mode <= 6 ? QString::fromLatin1(Turns[mode]) : QString();
    return plan;
}

}  // namespace calleditor
