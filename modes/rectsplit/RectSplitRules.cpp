/*
 * Turns a rectangle formation's split code into square formations for its parts, and turns a
 * part's result back into places on the floor. The data runs from ReadZCode through GapShift and
 * SplitPlaces to FitPart, which matches the moved dancers against the slots of a square formation.
 * PartStateText and ShiftCode write fixed-width text that ReadPartState and ShiftOfCode read back
 * by position, so each pair must change together. The functions keep no state between calls. Floor
 * coordinates centre on 3200 and square records on 2200, hence the offset of 1000 between them.
 */
#include "modes/rectsplit/RectSplitRules.h"
#include "engine/FixedText.h"

#include "modes/centre8/CentreMap.h"
#include "routines/HexRoutine.h"

#include <algorithm>
#include <cstdlib>

namespace rectsplit {

namespace {

constexpr const char* Digits = "123456789ABC";

// Positions count from 1, as in the record layouts; past either end a blank comes back, so short
// text fails the digit and cell tests instead of being read out of bounds.
QChar At(const QString& t, int pos) { return pos >= 1 && pos <= t.size() ? t[pos - 1] : QChar(u' '); }

bool AllDigits(const QString& t, int from, int count) {
    for (int p = from; p < from + count; ++p)
        if (!At(t, p).isDigit()) return false;
    return true;
}
using engine::fixed::NumberAt;

// The cell of a dancer digit, 0 for anything else.
int CellOf(QChar c) { return centre8::PlaneCell(c); }

// The square arrangement labels 1..6: one sex digit per slot.
constexpr const char* Patterns[7] = {"", "12121212", "21212121", "12211221", "21122112", "11221122", "22112211"};

}  // namespace

// ---- ZCode --------------------------------------------------------------------------------------

ZCodeReading ReadZCode(const QString& text) {
    // Blank text returns with neither a code nor a reason, which keeps "no split" apart from a
    // faulty code.
    ZCodeReading r;
    if (text.trimmed().isEmpty()) return r;
    auto fail = [&](const QString& why, int pos) {
        r.why = why;
        r.position = pos;
        return r;
    };
    // The position is the first missing or first surplus character: 10 characters give 11, and 25
    // give 20.
    if (text.size() != 19) return fail(QStringLiteral("is not 19 characters long"), std::min<int>(text.size() + 1, 20));
    ZCode z;
    if ((z.outerFormID = NumberAt(text, 1, 3)) < 0) return fail(QStringLiteral("names no outer-eight formation"), 1);
    if ((z.centreFormID = NumberAt(text, 9, 3)) < 0) return fail(QStringLiteral("names no centre-four formation"), 9);
    if (z.outerFormID == 0 && z.centreFormID == 0) return fail(QStringLiteral("names neither part"), 1);
    if (!AllDigits(text, 5, 3)) return fail(QStringLiteral("has no gap code"), 5);
    const int axis = NumberAt(text, 5, 1);
    // An axis digit other than 0 or 1 is accepted but stored as -1, for which GapShift returns no
    // shift.
    z.axis = axis == 0 || axis == 1 ? axis : -1;
    // The width is kept in hundreds, so the digits 12 become 1200 floor units.
    z.width = NumberAt(text, 6, 2) * 100;
    for (int k = 0; k < 2; ++k) {
        z.centreCells[k] = CellOf(At(text, 13 + k));
        // A bad cell is an error only if its part has a formation; otherwise it stays 0 and
        // SplitPlaces passes over it.
        if (z.centreFormID > 0 && z.centreCells[k] == 0) return fail(QStringLiteral("lists no centre-four dancer"), 13 + k);
    }
    for (int k = 0; k < 4; ++k) {
        z.outerCells[k] = CellOf(At(text, 16 + k));
        if (z.outerFormID > 0 && z.outerCells[k] == 0) return fail(QStringLiteral("lists no outer-eight dancer"), 16 + k);
    }
    r.code = z;
    return r;
}

// Each flip step turns the shift (x, y) into (y, -x). With axis 0 and width 1200, flips 0 to 3
// give (1200, 0), (0, -1200), (-1200, 0) and (0, 1200); axis 1 runs one step ahead.
std::array<int, 2> GapShift(const ZCode& z, int flip) {
    const int n = z.width;
    if (z.axis < 0 || n == 0) return {0, 0};
    // The double remainder brings negative flips into range too: -1 becomes 3.
    switch (((flip % 4) + 4) % 4) {
    case 0: return z.axis == 0 ? std::array<int, 2>{n, 0} : std::array<int, 2>{0, -n};
    case 1: return z.axis == 0 ? std::array<int, 2>{0, -n} : std::array<int, 2>{-n, 0};
    case 2: return z.axis == 0 ? std::array<int, 2>{-n, 0} : std::array<int, 2>{0, n};
    default: return z.axis == 0 ? std::array<int, 2>{0, n} : std::array<int, 2>{n, 0};
    }
}

// ---- Placing a part ------------------------------------------------------------------------------

std::vector<PartPlace> SplitPlaces(const ZCode& z, bool centreFour, std::array<int, 2> shift, const Cells& cells) {
    std::vector<PartPlace> places;
    // The centre four stay where they are; the shift applies to the outer eight alone.
    const int dx = centreFour ? 0 : shift[0], dy = centreFour ? 0 : shift[1];
    std::vector<int> listed;
    if (centreFour) listed.assign(z.centreCells.begin(), z.centreCells.end());
    else listed.assign(z.outerCells.begin(), z.outerCells.end());
    for (int c : listed) {
        if (c < 1 || c > 12) continue;
        const Cell& a = cells[c];
        const PartPlace p{a.x - dx, a.y - dy, a.facing, c};
        places.push_back(p);
        const int o = centre8::OppositeCell(c);
        // The opposite dancer is mirrored through (3200, 3200) from the shifted place, not read
        // from its own cell, so the two halves move towards or away from each other. With shift
        // 1200, a listed x of 5000 becomes 3800 and its opposite gets 2600.
        places.push_back({6400 - p.x, 6400 - p.y, (p.facing + 16) % 32, o});
    }
    return places;
}

int ArrangementLabel(const std::array<int, 9>& sexes, bool centreFour) {
    for (int label = 1; label <= 6; ++label) {
        bool agrees = true;
        int filled = 0;
        for (int s = 1; s <= 8 && agrees; ++s) {
            if (sexes[s] == 0) {
                // An empty slot rules out a label for the outer eight, but is passed over for the
                // centre four.
                if (!centreFour) agrees = false;
                continue;
            }
            ++filled;
            agrees = Patterns[label][s - 1] - '0' == sexes[s];
        }
        // The lowest agreeing label wins, which matters for four dancers: sexes 1, 2, 1, 2 in
        // slots 1, 2, 5, 6 suit labels 1 and 3, and give 1. Without the filled test, an empty part
        // would get label 1.
        if (agrees && filled > 0) return label;
    }
    return 0;
}

// Orientations are tried in the caller's order and the first full fit is returned, so that order
// decides between equal fits. If none fits, the result is a default PartFit.
PartFit FitPart(const engine::FormationRecord& square, const std::vector<PartPlace>& places, const Cells& cells,
                const std::vector<int>& orientations, bool centreFour) {
    const int need = centreFour ? 4 : 8;
    for (int o : orientations) {
        PartFit fit;
        int filled = 0;
        for (int s = 1; s <= 8; ++s) {
            const engine::RecordDancer d = square.dancer(s);
            int L = d.left, T = d.top, F = d.facing;
            // Odd orientations turn the record a quarter about (2200, 2200): left 1000, top 600
            // becomes left 600, top 3400. Orientations 0 and 2 test the same places and differ
            // only in the rotation stored.
            if (o % 2 == 1) {
                L = d.top;
                T = 4400 - d.left;
                F = (d.facing + 8) % 32;
            }
            // Place and facing must match exactly; there is no tolerance.
            const auto hit = std::find_if(places.begin(), places.end(), [&](const PartPlace& p) {
                return p.x == L + 1000 && p.y == T + 1000 && p.facing == F;
            });
            if (hit == places.end()) {
                // An empty slot still takes two characters, because ReadPartState finds slots by
                // position.
                fit.slotText += QStringLiteral("00");
                continue;
            }
            const int c = hit->cell;
            fit.map[s] = c;
            fit.sexes[s] = cells[c].sex;
            fit.slotText += QChar::fromLatin1(Digits[c - 1]);
            fit.slotText += cells[c].rotationDigit.isNull() ? QChar(u'0') : cells[c].rotationDigit;
            ++filled;
        }
        if (filled != need) continue;
        fit.rotation = o % 4;
        fit.arrangementLabel = ArrangementLabel(fit.sexes, centreFour);
        if (fit.arrangementLabel == 0) continue;
        fit.arrangement = centre8::ArrangementOf(fit.arrangementLabel, square.ArrCode);
        fit.ok = true;
        return fit;
    }
    return {};
}

// ---- The state a part keeps ----------------------------------------------------------------------

QString PartStateText(int formID, const PartFit& fit) {
    // The first 21 characters are three for the formation, one each for arrangement and rotation,
    // and two per slot. The sexes of slots 1 to 4 follow, and ReadPartState does not read them.
    QString t = QString::number(formID).rightJustified(3, u'0') + QString::number(fit.arrangement % 10) +
                QString::number(fit.rotation % 10) + fit.slotText.leftJustified(16, u'0', true);
    for (int s = 1; s <= 4; ++s)
        if (fit.sexes[s] > 0) t += QString::number(fit.sexes[s]);
    return t;
}

std::optional<PartState> ReadPartState(const QString& text) {
    PartState p;
    // Blank text is a valid state with nothing placed; nullopt is kept for text that cannot be
    // read.
    if (text.left(21).trimmed().isEmpty()) return p;
    if (text.size() < 21 || !AllDigits(text, 1, 5)) return std::nullopt;
    p.formID = NumberAt(text, 1, 3);
    p.arrangement = NumberAt(text, 4, 1);
    p.rotation = NumberAt(text, 5, 1);
    if (p.rotation > 3) return std::nullopt;
    for (int k = 1; k <= 8; ++k) {
        const QChar c = At(text, 4 + 2 * k), r = At(text, 5 + 2 * k);
        if (c == u'0' && r == u'0') continue;
        const int cell = CellOf(c);
        // A slot is either "00" or two valid dancer digits; a half-filled pair rejects the whole
        // text.
        if (cell == 0 || CellOf(r) == 0) return std::nullopt;
        p.map[k] = cell;
        p.rotationDigit[k] = r;
    }
    return p;
}

// The sign comes from closing alone, and dx and dy give just the size, with dy taking precedence.
// A dx of 1200 with formation 26, closing, gives "0L+12026", which ShiftOfCode reads as (1200, 0).
QString ShiftCode(int dx, int dy, int hexFormID, bool closing) {
    if (dx == 0 && dy == 0) return QStringLiteral("00000000");
    const QChar axis = dy != 0 ? u'T' : u'L';
    const int g = std::abs(dy != 0 ? dy : dx) / 100;
    return QStringLiteral("0") + axis + (closing ? u'+' : u'-') + QString::number(std::min(g, 99)).rightJustified(2, u'0') +
           QString::number(std::max(0, hexFormID) % 1000).rightJustified(3, u'0');
}

std::array<int, 2> ShiftOfCode(const QString& code) {
    const int g = NumberAt(code, 4, 2);
    if (g < 0) return {0, 0};
    const QString dir = code.mid(1, 2);
    if (dir == QStringLiteral("L+")) return {g * 100, 0};
    if (dir == QStringLiteral("L-")) return {-g * 100, 0};
    if (dir == QStringLiteral("T+")) return {0, g * 100};
    if (dir == QStringLiteral("T-")) return {0, -g * 100};
    return {0, 0};
}

// ---- After a call ----------------------------------------------------------------------------------

PartAfterCall PartPlacesAfterCall(const engine::FormationRecord& square, const std::array<int16_t, 9>& map,
                                  const Cells& cells, bool centreFour) {
    std::vector<int> slotList;
    if (centreFour) {
        const QString ct = square.Groups[2].trimmed();
        const int p = ct.size() >= 1 ? ct[0].digitValue() : -1;
        const int q = ct.size() >= 2 ? ct[1].digitValue() : -1;
        // Each of the two group digits brings in its slot and the one four higher; if neither is
        // usable, all eight slots are measured.
        for (int s : {p, q})
            if (s >= 1 && s <= 4) {
                slotList.push_back(s);
                slotList.push_back(s + 4);
            }
    }
    if (slotList.empty()) slotList = {1, 2, 3, 4, 5, 6, 7, 8};
    int leastL = 2500, leastT = 2500;
    for (int s : slotList) {
        leastL = std::min<int>(leastL, square.dancer(s).left);
        leastT = std::min<int>(leastT, square.dancer(s).top);
    }
    const int A = leastL + 1000, B = leastT + 1000;
    int mx = 3500, my = 3500;
    for (int s = 1; s <= 8; ++s) {
        const int c = map[s];
        if (c < 1 || c > 12) continue;
        mx = std::min(mx, cells[c].x);
        my = std::min(my, cells[c].y);
    }
    PartAfterCall res;
    // The least edges of the square and of the dancers are compared to find the slide. With A
    // 2600, B 2300, mx 1400 and my 2300, the tops agree, so sx is 1200 and sy is 0. A match across
    // the axes means the square lies turned.
    res.sx = A == my ? B - mx : B == my ? A - mx : 0;
    res.sy = mx == B ? A - my : A == mx ? B - my : 0;
    res.turned = A == my || mx == B;
    if (centreFour) res.sx = res.sy = 0;   // the centre four never stand apart
    for (int s = 1; s <= 8; ++s) {
        const int c = map[s];
        if (c < 1 || c > 12) continue;
        const Cell& a = cells[c];
        // Both halves move by the same amount in opposite directions: with sx 1200, x 1400 becomes
        // 2600 and 5000 becomes 3800.
        const int x = a.x > 3499 ? a.x - res.sx : a.x + res.sx;
        const int y = a.y > 3499 ? a.y - res.sy : a.y + res.sy;
        res.places.push_back({x, y, a.facing, c});
    }
    return res;
}

// ---- The whole rectangle after a part call ---------------------------------------------------------

bool WholeRectangleRecognised(int flip, int formID, const QString& order, int hexFormID) {
    if (flip == -1 || formID == 0 || order.isEmpty()) return false;
    return !((hexFormID == 26 || hexFormID == 27) && formID == 21);
}

std::optional<Spread> CentreLineSpread(const std::array<std::array<int, 2>, 13>& places, const QString& outerName,
                                       const QString& centreName) {
    int minX = 3500, minY = 3500;
    for (int c = 1; c <= 12; ++c) {
        minX = std::min(minX, places[c][0]);
        minY = std::min(minY, places[c][1]);
    }
    // At least one axis must have its least coordinate at exactly 2900.
    if (minX != 2900 && minY != 2900) return std::nullopt;
    // Two empty names are no formation type in common.
    const QString a = outerName.trimmed(), b = centreName.trimmed();
    // The formation types agree when the first two and last four characters of the trimmed names
    // do; whatever lies between is ignored.
    if (a.isEmpty() || b.isEmpty() || a.left(2) != b.left(2) || a.right(4) != b.right(4)) return std::nullopt;
    Spread s;
    s.sx = minX;
    s.sy = minY;
    if (s.sy == 2900) s = Spread{s.sx + 100, 0, {}};
    if (s.sx == 2900) s = Spread{0, s.sy + 100, {}};
    auto apart = [](int v, int by) { return v < 2300 ? v - by : v > 4100 ? v + by : v; };
    for (int c = 1; c <= 12; ++c) {
        const int x = apart(places[c][0], s.sx), y = apart(places[c][1], s.sy);
        if (x < 0 || x > 6400 || y < 0 || y > 6400) return std::nullopt;   // a dancer off the floor
        s.places[c] = {x, y};
    }
    return s;
}

int SplitActivesNumber(const std::array<bool, 21>& selected) {
    int n = 0;
    // Bit j follows the order of kSplitFlagLabels, not the label's own number: the first and third
    // labels selected give 1 + 4 = 5.
    for (size_t j = 0; j < routines::kSplitFlagLabels.size(); ++j)
        if (selected[static_cast<size_t>(routines::kSplitFlagLabels[j])]) n |= 1 << j;
    return n;
}

}  // namespace rectsplit
