// The voice bar's arithmetic as plain functions: the main program's status text read apart, the
// bar's close record, the docking offsets of Patter row -1, the scale corrections, the docked
// position and the docking range. Positions are in twips unless a name says pixels.
#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace voice {

// The status text "LP" + 14 level flags + "C" + left (5) + top (5) + "S" + scale (3).
struct StatusParts {
    QChar letter;
    QString levels;                  // characters 3-16
    std::optional<int> leftPx, topPx;  // characters 18-22 and 23-27 when they are numbers
    std::optional<double> scale;     // characters 29-31 / 100 when it is a number
};
StatusParts ParseStatus(const QString& text);

// The record the bar leaves in Patter row 0 when its user closes it (31 characters).
QString CloseRecord(const QString& levels, int leftPx, int topPx, double scale);

// The offsets the bar docks at unless the caller chose others: in the empty strip beneath the
// main window's panels, where it covers none of its controls at 100, 125, 150 or 175 %.
constexpr int DefaultDockH = 172, DefaultDockV = 596;
// Offsets in pixels from Patter row -1 (characters 1-4 and 5-8), the defaults when the row is
// missing or does not hold numbers there.
struct DockOffsets {
    int h = DefaultDockH;
    int v = DefaultDockV;
};
DockOffsets DockOffsetsFrom(const std::optional<QString>& row);
// The 8 characters of one pair of offsets: each offset as its sign and 3 digits ("-045+300").
// ADJUST stores the pair twice; DockOffsetsFrom reads the second (the caller's own) when it is
// there and not "+000+000", else the first.
QString DockOffsetsText(int h, int v);

// The correction for the bar's scale; nullopt for a scale the bar does not take.
struct ScaleCorrection {
    int h = 0;
    int v = 0;
};
std::optional<ScaleCorrection> ScaleCorrectionFor(double scale);
bool IsBarScale(double scale);

// How the added term of a docked position is rounded: to a whole twip (halves to even) when a
// status text, a slider or DOCK docks the bar; down when the bar is rescaled.
enum class Rounding { Nearest, Down };

// base + (offset + correction) x twips per pixel x scale, the term rounded.
double DockedCoordinate(double base, int offset, int correction, double twipsPerPixel, double scale,
                        Rounding rounding);

// The docking base computed back from the bar's own position (the term rounded, then the result).
double BaseFromBar(double bar, int offset, int correction, double twipsPerPixel, double scale);

// Whether the main window's corner leaves room for the open editor (9600 x 6000 twips x scale).
bool InDockRange(double baseLeft, double baseTop, double screenWidth, double screenHeight, double scale);

}  // namespace voice
