#include "links/VoiceStatus.h"

#include <algorithm>
#include <cmath>

namespace links {

QString VoiceStatusText(QChar letter, const std::array<bool, 9>& levels, int leftPx, int topPx, double scale) {
    QString flags = QStringLiteral("00000000001000");
    for (int k : {1, 2, 3, 4, 7, 8})
        if (levels[k]) flags[k - 1] = u'1';
    // A position that would not fit its 5 characters (far off the screens) is clipped to the
    // nearest one that does, so that every field keeps its place.
    const auto field = [](int px) {
        return QString::number(std::clamp(px, -9999, 99999)).leftJustified(5, u' ', true);
    };
    const int percent = static_cast<int>(std::floor(scale * 100 + 1e-6));
    return QString(letter) + u'P' + flags + u'C' + field(leftPx) + field(topPx) + u'S' +
           QStringLiteral("%1").arg(percent, 3, 10, QChar(u'0'));
}

QString DockOffsetsAfterSend(const QString& stored, bool touchFloor, int frameLeftPx, int frameTopPx, double scale) {
    QString value = stored;
    // A row without offsets yet (the shipped row is empty) gets the floor's offsets and room for
    // the caller's own: left empty, the bar would dock without the window system's frame.
    if (value.size() < 8) value = QStringLiteral("+000+000+000+000");
    if (value.size() == 8) value += QStringLiteral("+000+000");
    // On the square floor the bar docks in the empty strip beneath the panels, where it covers
    // no control of the main window at any scale (the strip was measured at 100 to 175 %, from
    // the client area's corner).
    const int h = touchFloor ? 233 : 172, v = touchFloor ? 92 : 596;
    const double s = scale > 0 ? scale : 1;
    const auto frame = [&](int px) { return static_cast<int>(std::ceil(std::clamp(px, 0, 200) / s)); };
    const auto field = [](int n) {
        return QString(n < 0 ? u'-' : u'+') + QString::number(std::abs(n)).rightJustified(3, u'0').right(3);
    };
    const QString offsets = field(h + frame(frameLeftPx)) + field(v + frame(frameTopPx));
    // Only characters that are there are replaced: a shorter value is not lengthened.
    return offsets.left(value.size()) + value.mid(8);
}

}  // namespace links
