/*
 * Converts between fixed-width text records and numbers, and computes where the bar docks. Offsets
 * and scale read from the records feed DockedCoordinate, together with the correction for that
 * scale; BaseFromBar runs the same sum backwards. The functions keep no state, and a field that
 * can't be read becomes an empty optional or a default.
 */
#include "voice/Docking.h"

#include <cmath>

namespace voice {

namespace {
// Here from counts from zero. Blanks around the digits and a leading sign are accepted, but text
// that ends before the field does yields nullopt.
std::optional<int> number(const QString& text, int from, int length) {
    if (text.size() < from + length) return std::nullopt;
    bool ok = false;
    const int v = text.mid(from, length).trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}
// Rounds halves to even, as the docking arithmetic asks.
double roundEven(double v) {
    const double r = std::round(v);
    // std::round takes halves away from zero, so an odd result is moved back by one: 2.5 goes to 3
    // and then 2, -2.5 to -3 and then -2, while 3.5 stays at 4.
    if (std::fabs(v - std::trunc(v)) == 0.5 && std::fmod(r, 2.0) != 0.0) return r - (v > 0 ? 1 : -1);
    return r;
}
}  // namespace

StatusParts ParseStatus(const QString& text) {
    StatusParts p;
    p.letter = text.isEmpty() ? QChar() : text.at(0);
    p.levels = text.mid(2, 14);
    p.leftPx = number(text, 17, 5);
    p.topPx = number(text, 22, 5);
    if (const auto s = number(text, 28, 3)) p.scale = *s / 100.0;
    return p;
}

QString CloseRecord(const QString& levels, int leftPx, int topPx, double scale) {
    // Fixed widths keep the fields where ParseStatus looks for them: left 120, top 45 and scale
    // 1.25 end the record with C0012000045S125. Only the last digits of a longer number are kept.
    auto field = [](int v, int width) { return QString::number(v).rightJustified(width, '0').right(width); };
    return "ZP" + levels.leftJustified(14, '0', true) + "C" + field(qMax(0, leftPx), 5) +
           field(qMax(0, topPx), 5) + "S" + field(static_cast<int>(std::lround(scale * 100)), 3);
}

DockOffsets DockOffsetsFrom(const std::optional<QString>& row) {
    DockOffsets d;
    if (!row) return d;
    // Characters 9-16 hold the offsets the caller chose with ADJUST; the main program rewrites
    // characters 1-8 with its floor's offsets on every status, so the caller's choice is read
    // from 9-16 when there is one (all zero: none chosen).
    int from = 0;
    if (row->size() >= 16 && row->mid(8, 8) != QLatin1String("+000+000") && number(*row, 8, 4) && number(*row, 12, 4))
        from = 8;
    const auto h = number(*row, from, 4);
    const auto v = number(*row, from + 4, 4);
    // Both offsets are taken or neither, so a half-readable pair leaves both defaults. For
    // +010+020-045+300 the result is -45 and 300.
    if (h && v) {
        d.h = *h;
        d.v = *v;
    }
    return d;
}

QString DockOffsetsText(int h, int v) {
    auto field = [](int n) { return QString(n < 0 ? '-' : '+') + QString::number(std::abs(n)).rightJustified(3, '0').right(3); };
    return field(h) + field(v);
}

std::optional<ScaleCorrection> ScaleCorrectionFor(double scale) {
    // Exact comparison works because these four scales have exact binary values, and 125 / 100.0
    // gives exactly 1.25.
    if (scale == 1.0) return ScaleCorrection{0, 0};
    if (scale == 1.25) return ScaleCorrection{-2, -5};
    if (scale == 1.5) return ScaleCorrection{-2, -10};
    if (scale == 1.75) return ScaleCorrection{-2, -15};
    return std::nullopt;
}

bool IsBarScale(double scale) { return ScaleCorrectionFor(scale).has_value(); }

double DockedCoordinate(double base, int offset, int correction, double twipsPerPixel, double scale,
                        Rounding rounding) {
    // Offset 172 with correction -2 at 15 twips per pixel and scale 1.25 gives 3187.5: Nearest
    // adds 3188, Down adds 3187.
    const double term = (offset + correction) * twipsPerPixel * scale;
    return base + (rounding == Rounding::Nearest ? roundEven(term) : std::floor(term));
}

double BaseFromBar(double bar, int offset, int correction, double twipsPerPixel, double scale) {
    // The term is rounded as Nearest does, so a whole base docked that way comes back exactly:
    // 4688 - 3188 = 1500.
    return roundEven(bar - roundEven((offset + correction) * twipsPerPixel * scale));
}

bool InDockRange(double baseLeft, double baseTop, double screenWidth, double screenHeight, double scale) {
    // At scale 1.25 the editor needs 12000 twips, so on a screen 28800 wide baseLeft must be below
    // 16800; 16800 itself fails.
    return baseLeft >= 0 && baseLeft < screenWidth - roundEven(9600 * scale) && baseTop >= 0 &&
           baseTop < screenHeight - roundEven(6000 * scale);
}

}  // namespace voice
