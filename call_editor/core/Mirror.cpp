#include "call_editor/core/Mirror.h"

#include <cmath>
#include <optional>

namespace calleditor {

const std::array<const char*, 6> MirrorCaptions{"Line L/R", "Arc", "Hge", "Turn", "Circle", "Line F/B"};
const std::array<const char*, 6> MirrorTips{"MIRROR LEFT/RIGHT DIRECTION", "MIRROR ARC MACRO", "MIRROR TURN IN HINGE MACRO",
                                            "MIRROR TURN MACRO", "MIRROR CIRCLE MACRO", "MIRROR FORWARD/BACK DIRECTION"};

namespace {

constexpr int LineWidth = 14, ArcWidth = 16, HingeWidth = 15, TurnWidth = 6, CircleWidth = 6, LongCircleWidth = 17;
const float Pi = static_cast<float>(4.0 * std::atan(1.0));

// The number a 6-character angle field holds (blanks ignored), in single precision; nothing when
// the field holds no decimal number. The field lies inside the text (checked by the caller).
std::optional<float> ReadAngle(const QString& t, int at) {
    QString f = t.mid(at, 6);
    f.remove(u' ');
    f.replace(u',', u'.');
    bool ok = false;
    const double v = f.toDouble(&ok);
    if (!ok || f.isEmpty() || !std::isfinite(v)) return std::nullopt;
    return static_cast<float>(v);
}

void WriteAngle(QString& t, int at, float value) { t.replace(at, 6, MirrorAngleField(value)); }

bool InBack(float a) { return std::fabs(a) >= 3.1f && std::fabs(a) <= 3.2f; }
bool InAhead(float a) {
    const float m = std::fabs(a);
    return (m >= 0.0f && m <= 0.05f) || (m >= 6.2f && m <= 6.3f);
}

void SwapSign(QString& t, int at) {
    if (t[at] == u'+') t[at] = u'-';
    else if (t[at] == u'-') t[at] = u'+';
}

}  // namespace

QString MirrorAngleField(double value) {
    double r = std::nearbyint(value * 10000.0) / 10000.0;   // half to even
    if (r == 0) r = 0;                                        // no "-0"
    QString s = QString::number(r, 'f', 4);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.'))) s.chop(1);
    return s.left(6).leftJustified(6, u' ');
}

MirrorResult MirrorTransform(const QString& text, const MirrorOptions& o, bool rectangle) {
    MirrorResult r;
    r.text = text;
    QString t = text;
    const int n = static_cast<int>(t.size());
    auto refuse = [&](const QString& reason, int i) {
        r.reason = reason;
        r.position = i + 1;
        return r;
    };
    auto angle = [&](int at, float& a) {
        const auto v = ReadAngle(t, at);
        if (v) a = *v;
        return v.has_value();
    };
    int i = 0;
    while (i < n) {
        const QChar c = t[i];
        int width = 1;
        if (c == u'L') {
            width = LineWidth;
        } else if (c == u'R') {
            width = ArcWidth;
        } else if (c == u'H') {
            width = HingeWidth;
        } else if (c == u'T') {
            width = TurnWidth;
        } else if (c == u'C' && o.on[Circle]) {
            width = i + 3 < n && t[i + 3] == u'*' ? LongCircleWidth : CircleWidth;
        }
        const bool used = (c == u'L' && (o.on[LineLeftRight] || o.on[LineForwardBack])) || (c == u'R' && o.on[Arc]) ||
                          (c == u'H' && o.on[Hinge]) || (c == u'T' && o.on[Turn]) || (c == u'C' && o.on[Circle]);
        if (!used) {
            i += width;   // passed over unchanged
            continue;
        }
        if (i + width > n) return refuse(QStringLiteral("the macro \"%1\" is cut short by the end of the text").arg(c), i);
        float a = 0;
        if (c == u'L') {
            const int at = i + 5;
            const bool lr = o.on[LineLeftRight], fb = o.on[LineForwardBack];
            if ((lr || fb) && !angle(at, a)) return refuse(QStringLiteral("the line's angle is not a number"), i);
            if (lr && fb && rectangle) {
                WriteAngle(t, at, 3.141f - a);
            } else if (lr) {
                if (!InBack(a) && !InAhead(a)) a = -a;
                WriteAngle(t, at, a);
            }
            if (fb) {
                angle(at, a);   // as just written
                if (InBack(a)) a = 0;
                else if (InAhead(a)) a = 3.141f;
                WriteAngle(t, at, a);
            }
        } else if (c == u'R') {
            if (o.on[Arc]) SwapSign(t, i + 2);
        } else if (c == u'H') {
            if (o.on[Hinge]) {
                if (!angle(i + 6, a)) return refuse(QStringLiteral("the hinge's angle is not a number"), i);
                WriteAngle(t, i + 6, Pi - a);
            }
        } else if (c == u'T') {
            if (o.on[Turn]) {
                SwapSign(t, i + 1);
                if (rectangle && t[i + 1] == u'B') t[i + 1] = u'G';
                else if (rectangle && t[i + 1] == u'G') t[i + 1] = u'B';
            }
        } else if (c == u'C' && o.on[Circle]) {
            SwapSign(t, i + 1);
            if (width == LongCircleWidth) {
                if (!angle(i + 8, a)) return refuse(QStringLiteral("the circle's angle is not a number"), i);
                WriteAngle(t, i + 8, -a);
            }
        }
        i += width;
    }
    if (!rectangle) t.replace(u',', u'.');
    r.ok = true;
    r.text = t;
    return r;
}

}  // namespace calleditor
