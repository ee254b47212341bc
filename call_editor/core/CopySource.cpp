#include "call_editor/core/CopySource.h"

#include "call_editor/core/ActCode.h"

namespace calleditor {

namespace {

bool Digits(const QString& t, int from, int count) {
    if (from < 0 || count <= 0 || from + count > t.size()) return false;
    for (int i = from; i < from + count; ++i)
        if (t[i] < u'0' || t[i] > u'9') return false;
    return true;
}

}  // namespace

std::optional<QString> SwitchBoxMap(const QString& source, const QString& switchBox) {
    if (!Digits(switchBox, 0, 6) || switchBox.size() != 6) return std::nullopt;
    QString out;
    for (QChar c : switchBox) {
        const int d = c.digitValue();
        out += d >= 1 && d <= source.size() ? source[d - 1] : u'0';
    }
    return out;
}

CopySourceRead ReadCopySource(const QString& t, CopySourceKind kind, const QString& switchBox) {
    CopySourceRead r;
    const bool rectTarget = kind != CopySourceKind::Square;
    const bool squareText = kind != CopySourceKind::Rectangle;
    const int moverWidth = squareText ? 4 : 6;
    const int endWidth = squareText ? 5 : 4;
    const int n = static_cast<int>(t.size());
    r.asym = kind == CopySourceKind::Square && n > 3 && t[3] == u'#';
    auto fail = [&](CopyFailure f) {
        r.failure = f;
        return r;
    };
    if (!Digits(t, 0, 3)) return fail(CopyFailure::Unreadable);
    int head = 0;
    bool asymAct = false;
    QString actString;
    int p = 3;
    while (p < n) {
        const QChar c = t[p];
        if (c == u'X' || (c == u'#' && squareText)) {
            if (c == u'#' && kind == CopySourceKind::SquareForRectangle) return fail(CopyFailure::Unreadable);   // no rectangle form
            const int y = p + 5 + endWidth;
            if (!Digits(t, p + 1, 4) || y >= n || t[y] != u'Y') return fail(CopyFailure::Unreadable);
            head = t.mid(p + 1, 4).toInt();
            asymAct = c == u'#';
            actString = t.mid(p + 5, endWidth);
            if (kind == CopySourceKind::SquareForRectangle) actString = actString.left(4);
            p = y;
            continue;
        }
        if (c != u'Y') {
            ++p;
            continue;
        }
        const int z = static_cast<int>(t.indexOf(u'Z', p + 1));
        if (z < 0) break;   // a part without its "Z" is dropped
        if (r.parts.size() >= CopyCapacity) return fail(CopyFailure::Overload);
        const QString part = t.mid(p + 1, z - p - 1);
        if (!Digits(part, 0, moverWidth) || !Digits(part, moverWidth, 3)) return fail(CopyFailure::Unreadable);
        QString mover = part.left(moverWidth);
        if (kind == CopySourceKind::SquareForRectangle) mover = SwitchBoxMap(mover, switchBox).value_or(QStringLiteral("000000"));
        CopySlot s;
        s.actCode = JoinActCode(head, mover, rectTarget);
        if (s.actCode == 0) return fail(CopyFailure::Unreadable);   // a part before any act
        s.steps = static_cast<int16_t>(part.mid(moverWidth, 3).toInt());
        s.macros = part.mid(moverWidth + 3);
        s.actString = actString;
        s.asym = asymAct;
        if (kind == CopySourceKind::Rectangle) {
            int cut = 0;
            while (cut < s.macros.size() && cut < 10 && s.macros[cut].isDigit()) ++cut;
            if (cut > 0) {
                s.macros.remove(0, cut);
                r.notes.append(QStringLiteral("Error in move ") + QString::number(r.parts.size() + 1) + QStringLiteral("\r\n-check entries!"));
            }
        }
        r.parts.append(s);
        p = z + 1;
    }
    return r;
}

}  // namespace calleditor
