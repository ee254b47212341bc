// Mirroring recorded moves: the macro text of a move rewritten so that the dancer performs the
// mirror image of the recorded movement. Lines go to the other side, arcs, turns and circles turn
// the other way, hinges swing to the other side; which kinds change is chosen by six options.
//
// The transform works on the text alone, macro letter by macro letter, by the fixed field widths
// of the macro codes. Every change replaces characters in place: the text keeps its length, and
// digits in front of the macros (a mover code and steps) stay as they are. A macro cut short by
// the end of the text, or an angle field that holds no number, is refused with the reason and the
// place; nothing is read past the end of the text.
#pragma once

#include <QString>

#include <array>

namespace calleditor {

// The mirror options in the order of their labels.
enum MirrorOption { LineLeftRight = 0, Arc = 1, Hinge = 2, Turn = 3, Circle = 4, LineForwardBack = 5 };

struct MirrorOptions {
    std::array<bool, 6> on{true, true, true, true, true, false};   // the states at start
    bool operator==(const MirrorOptions&) const = default;
};

// Captions and tip texts of the option labels 0..5.
extern const std::array<const char*, 6> MirrorCaptions;
extern const std::array<const char*, 6> MirrorTips;

struct MirrorResult {
    bool ok = false;
    QString text;       // the mirrored text (the input unchanged when refused)
    QString reason;     // why it was refused
    int position = 0;   // 1-based character of the macro refused
};

// The square editor's transform; rectangle: the rectangle editor's (both line options on reflect
// every line angle a to 3.141 - a, a turn's boy/girl letter swaps, no comma replacement).
MirrorResult MirrorTransform(const QString& text, const MirrorOptions& options, bool rectangle);

// An angle as the transform writes it: rounded to four decimal places, its shortest decimal form
// with a point, left-justified in six characters (padded with blanks, or cut to six).
QString MirrorAngleField(double value);

}  // namespace calleditor
