#include "engine/TurnAnalysis.h"

#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/ui/MessageBox.h"

#include <cmath>
#include <cstdlib>

namespace engine {

int WallRound(int facing) {
    switch (facing) {
    case 1: case 2: case 30: case 31: return 0;
    case 6: case 7: case 9: case 10: return 8;
    case 14: case 15: case 17: case 18: return 16;
    case 22: case 23: case 25: case 26: return 24;
    default: return facing;
    }
}

namespace {

void addPair(std::vector<std::pair<int, int>>& pairs, int a, int b, int dancers) {
    if (a >= 1 && a <= dancers && b >= 1 && b <= dancers && a != b) pairs.emplace_back(a, b);
}

QChar Mirrored(QChar c) {
    switch (c.unicode()) {
    case '1': return u'2';
    case '2': return u'1';
    case '3': return u'4';
    case '4': return u'3';
    default: return c;
    }
}

}  // namespace

std::vector<std::pair<int, int>> SquarePairs(int cell5, int cell6) {
    std::vector<std::pair<int, int>> pairs;
    for (int cell : {cell5, cell6})
        if (cell > 0) addPair(pairs, cell / 10, cell % 10, 8);
    return pairs;
}

std::vector<std::pair<int, int>> RectanglePairs(int cell7, int cell8, int cell9) {
    std::vector<std::pair<int, int>> pairs;
    for (int cell : {cell7, cell8, cell9})
        if (cell > 0) addPair(pairs, (cell / 100) % 100, cell % 100, 12);
    return pairs;
}

QString PartnerDigits(const TurnFloor& floor, const std::vector<FloorDancer>& dancers,
                      const std::vector<std::pair<int, int>>& pairs, bool uTurn) {
    QString digits(floor.dancers, u'0');
    if (static_cast<int>(dancers.size()) < floor.dancers) return digits;
    for (const auto& [a, b] : pairs) {
        const FloorDancer& da = dancers[a - 1];
        const FloorDancer& db = dancers[b - 1];
        const int fa = WallRound(da.facing);
        const int fb = WallRound(db.facing);
        // b seen from a, in a's own frame: h > 0 b on a's left, l > 0 b ahead of a.
        int h = 0, l = 0;
        if (fa <= 7) {
            h = da.x - db.x; l = da.y - db.y;
        } else if (fa <= 15) {
            h = db.y - da.y; l = da.x - db.x;
        } else if (fa <= 23) {
            h = db.x - da.x; l = db.y - da.y;
        } else {
            h = da.y - db.y; l = db.x - da.x;
        }
        QChar ca = u'0', cb = u'0';
        if (uTurn) {
            if (fa == fb) {
                if (h < 0) { ca = u'4'; cb = u'3'; }
                else if (h > 0) { ca = u'3'; cb = u'4'; }
            } else {
                ca = cb = h < 0 ? u'4' : u'3';
            }
        } else if (fa == fb) {
            if (std::abs(l) <= 600) {
                if (h < 0) { ca = u'2'; cb = u'1'; }
                else if (h > 0) { ca = u'1'; cb = u'2'; }
            }
        } else if (std::abs(fb - fa) == 16 && std::abs(l) <= 600) {
            if (h < 0) ca = cb = u'2';
            else if (h > 0) ca = cb = u'1';
        }
        digits[a - 1] = ca;
        digits[b - 1] = cb;
        digits[floor.opposite(a) - 1] = ca;
        digits[floor.opposite(b) - 1] = cb;
    }
    return digits;
}

std::vector<FloorDancer> DancerList(const SquareDancers& dancers) {
    return {dancers.begin(), dancers.end()};
}

QString AnalyzeU(int16_t Mode, int16_t FormID, const SquareDancers& dancers, int couplePair1,
                 int couplePair2, int arrangement) {
    QString digits = PartnerDigits(SquareTurnFloor, DancerList(dancers),
                                   SquarePairs(couplePair1, couplePair2), Mode == 0);
    const bool mirroredForm = FormID == 6 || FormID == 47 || FormID == 54 || FormID == 84;
    if (mirroredForm && (arrangement == 2 || arrangement == 5 || arrangement == 6))
        for (QChar& c : digits) c = Mirrored(c);
    digits.replace(u'0', u'3');
    return digits;
}

QString HexAnalyzeU(int16_t Mode, const std::vector<FloorDancer>& dancers, int cell7, int cell8, int cell9) {
    QString digits = PartnerDigits(RectangleTurnFloor, dancers, RectanglePairs(cell7, cell8, cell9), Mode == 0);
    digits.replace(u'0', u'3');
    return digits;
}

namespace {

// The direction at the back of a dancer facing g, in radians clockwise on the screen from +x.
double BackAngle(int g) {
    double t = Pi * (2.0 - (g - 8) / 16.0);
    if (t > 2 * Pi) t -= 2 * Pi;
    return t;
}

}  // namespace

QChar CentreDigit(const TurnFloor& floor, const FloorDancer& d, bool faceOut) {
    const int X = d.x + 300;
    const int Y = d.y + 300;
    const int F = d.facing;
    auto band = [&](int v, QChar below, QChar above) -> QChar {
        if (v < floor.bandLow) return below;
        if (v > floor.bandHigh) return above;
        return u'0';
    };
    QChar digit;
    switch (F) {
    case 0: digit = band(X, u'2', u'1'); break;
    case 8: digit = band(Y, u'1', u'2'); break;
    case 16: digit = band(X, u'1', u'2'); break;
    case 24: digit = band(Y, u'2', u'1'); break;
    default: {
        double beta = std::atan2(double(Y - floor.centre), double(X - floor.centre));
        if (beta < 0) beta += 2 * Pi;
        double m = std::fabs(BackAngle(F) - beta);
        if (m > Pi / 2) m = std::fabs(Pi - m);
        const double e = std::fabs(BackAngle(WrapFacing(F + 8)) - beta);
        const double dd = std::fabs(BackAngle(WrapFacing(F - 8)) - beta);
        if (!faceOut) {
            if (e < m && e < dd) return u'1';
            if (dd < e && dd < m) return u'2';
            return u'0';
        }
        if (m < e && dd < e) return u'1';
        if (e < dd && m < dd) return u'2';
        return u'0';
    }
    }
    if (faceOut && digit != u'0') digit = digit == u'1' ? u'2' : u'1';
    return digit;
}

QString AnalyzeCT(int16_t Mode, const TurnFloor& floor, const std::vector<FloorDancer>& dancers) {
    QString digits;
    for (int k = 1; k <= floor.half; ++k)
        digits += k <= static_cast<int>(dancers.size()) ? CentreDigit(floor, dancers[k - 1], Mode != 0) : u'0';
    return digits + digits;
}

QString AnalyzeCT(int16_t Mode, const SquareDancers& dancers) {
    return AnalyzeCT(Mode, SquareTurnFloor, DancerList(dancers));
}

}  // namespace engine
