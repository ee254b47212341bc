#include "routines/SplitLine.h"

#include "modes/asym/ArrangementTable.h"

namespace routines {

namespace {
QString Digits(int value, int width) { return QString::number(value).rightJustified(width, u'0').right(width); }

QString PartText(const SplitPartState& p) {
    QString slotDigits, couples;
    for (int d = 1; d <= 8; ++d) {
        slotDigits += QString::number(p.places[d] >= 0 && p.places[d] <= 8 ? p.places[d] : 0);
        if (p.places[d] > 0) couples += QString::number(p.couples[d] >= 0 && p.couples[d] <= 9 ? p.couples[d] : 0);
    }
    return Digits(p.formID, 3) + QString::number(p.rotation & 3) + Digits(p.arrangement, 3) + slotDigits +
           couples.leftJustified(4, u'0').left(4);
}

// A number of `count` digits at 1-based `from`; nothing when any character is no digit.
std::optional<int> Field(const QString& r, int from, int count) {
    if (from - 1 + count > r.size()) return std::nullopt;
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = r[from - 1 + i];
        if (!c.isDigit()) return std::nullopt;
        v = v * 10 + c.digitValue();
    }
    return v;
}
}  // namespace

QString SplitRecordText(const SplitState& s) {
    return QStringLiteral("Z") + QString::number(s.callingMode) + QString::number(s.kind) +
           (s.pairingFlag ? u'G' : u'F') + s.partSex + Digits(s.activeCode, 4) + Digits(s.asymActiveCode, 4) +
           PartText(s.a).left(19) + QString::number(s.flip & 3) + PartText(s.b) + u'0';
}

SplitRecordRead ReadSplitRecord(const QString& r) {
    SplitRecordRead out;
    if (r.size() < 4 || r[3] != u'Z') return out;
    auto bad = [&](int position) {
        out.badPosition = position;
        out.state.reset();
        return out;
    };
    SplitState s;
    const auto call = Field(r, 1, 3);
    if (!call) return bad(1);
    out.callID = *call;
    const auto mode = Field(r, 5, 1);
    if (!mode || *mode < 1 || *mode > 4) return bad(5);
    s.callingMode = *mode;
    const auto kind = Field(r, 6, 1);
    if (!kind || *kind < 1 || *kind > 4) return bad(6);
    s.kind = *kind;
    const QChar f = r.size() >= 7 ? r[6] : QChar(u' ');
    s.pairingFlag = (f == u'G' || f == u'T' || (f != u'F')) ? 1 : 0;
    s.partSex = r.size() >= 8 ? r[7] : QChar(u'0');
    const auto active = Field(r, 9, 4);
    if (!active) return bad(9);
    s.activeCode = *active;
    const auto asymCode = Field(r, 13, 4);
    if (!asymCode) return bad(13);
    s.asymActiveCode = *asymCode;
    const auto flip = Field(r, 36, 1);
    if (!flip || *flip > 3) return bad(36);
    s.flip = *flip;
    for (int part = 0; part < 2; ++part) {
        const int base = part == 0 ? 17 : 37;
        SplitPartState& p = part == 0 ? s.a : s.b;
        const auto form = Field(r, base, 3);
        if (!form || *form == 0) return bad(base);
        p.formID = *form;
        const auto rot = Field(r, base + 3, 1);
        if (!rot || *rot > 3) return bad(base + 3);
        p.rotation = *rot;
        const auto arr = Field(r, base + 4, 3);
        if (!arr || !((*arr >= 1 && *arr <= 6) || asym::IsArrangementMask(*arr))) return bad(base + 4);
        p.arrangement = *arr;
        std::array<bool, 9> used{};
        int count = 0;
        for (int d = 1; d <= 8; ++d) {
            const int pos = base + 6 + d;
            const auto slot = Field(r, pos, 1);
            if (!slot || *slot > 8) return bad(pos);
            if (*slot == 0) continue;
            const int opposite = *slot > 4 ? *slot - 4 : *slot + 4;
            if (used[*slot] || used[opposite]) return bad(pos);   // two dancers of one slot pair
            used[*slot] = true;
            p.places[d] = *slot;
            ++count;
        }
        if (count != 4) return bad(base + 7);
        int next = 0;
        for (int d = 1; d <= 8; ++d) {
            if (!p.places[d]) continue;
            const int pos = base + 15 + next++;
            const auto couple = Field(r, pos, 1);
            if (!couple || *couple < 1 || *couple > 4) return bad(pos);
            p.couples[d] = *couple;
        }
    }
    for (int d = 1; d <= 8; ++d)
        if ((s.a.places[d] == 0) == (s.b.places[d] == 0)) return bad(24 + d - 1);   // in both parts or none
    out.state = s;
    return out;
}

bool IsSplitStepText(const QString& text) {
    QString t = text.trimmed();
    if (t.startsWith(QLatin1String("BS.")) || t.startsWith(QLatin1String("GS."))) t = t.mid(3);
    return t.size() >= 4 && t[0] == u'[' && t[1] >= u'1' && t[1] <= u'4' &&
           (t[2] == u'A' || t[2] == u'B' || t[2] == u'M') && t[3] == u']';
}

QString DamagedSplitLineMessage(int line, int position) {
    return QStringLiteral("The split square of routine line %1 cannot be restored: its record is damaged at "
                          "character %2.")
        .arg(line)
        .arg(position);
}

}  // namespace routines
