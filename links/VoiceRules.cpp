/*
 * Turns what the voice companion posts into values the floor can act on, with no state kept
 * between calls. A posted text becomes an id, the id falls into a kind, and ids that arrive during
 * the program's own speech can be dropped. An actives command is compiled onto the previous
 * four-digit code, which the caller passes in and takes back as the next one. Further functions
 * build the eight-character prompt code and translate digits into label numbers and call ids into
 * table entries.
 */
#include "links/VoiceRules.h"

#include <algorithm>

namespace links {

std::optional<int> ParseVoiceCommandId(const QString& text) {
    const QString t = text.trimmed();
    // Five digits at most keep the sum below 100000, so it cannot overflow before the 16-bit check
    // below.
    if (t.isEmpty() || t.size() > 5) return std::nullopt;
    int value = 0;
    for (QChar c : t) {
        // Compared by character, not with isDigit(), so digits of other scripts and signs are
        // rejected.
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > 32767) return std::nullopt;
    return value;
}

// The ranges do not overlap, so the order of the tests is free. Zero, negative ids and gaps such
// as 1325 to 1500 end as Ignored.
VoiceIdKind ClassifyVoiceId(int id) {
    if (id >= 995 && id <= 999) return VoiceIdKind::Status;
    if (id >= 1320 && id <= 1323) return VoiceIdKind::Answer;
    if ((id >= 1300 && id <= 1319) || id == 1324) return VoiceIdKind::Button;
    if ((id >= 1 && id <= 994) || (id >= 1000 && id <= 1299)) return VoiceIdKind::Command;
    if (id >= 1501 && id <= 1700) return VoiceIdKind::Module;
    return VoiceIdKind::Ignored;
}

bool HeardOwnSpeech(int id, bool speaking, std::optional<uint32_t> sinceSpeechBegan,
                    std::optional<uint32_t> sinceSpeechSeen) {
    if (ClassifyVoiceId(id) == VoiceIdKind::Status || !sinceSpeechBegan) return false;
    // Tested before `speaking`, so a speech begun 5000 ms ago no longer blocks commands even if it
    // is still reported as running.
    if (*sinceSpeechBegan >= OwnSpeechLongestMs) return false;
    return speaking || (sinceSpeechSeen && *sinceSpeechSeen < OwnSpeechTailMs);
}

std::optional<std::array<int, 5>> ParseVoiceModule(const QString& name) {
    if (name.size() < 21 || name.at(20) != u'#') return std::nullopt;
    std::array<int, 5> ids{};
    for (int k = 0; k < 5; ++k) {
        bool ok = false;
        const int v = name.mid(4 * k, 4).trimmed().toInt(&ok);
        // A blank field fails toInt and becomes 0 but keeps its place: "1101", four blanks, "1191"
        // gives 1101, 0, 1191.
        ids[size_t(k)] = ok && v >= 1 ? v : 0;
    }
    return ids;
}

namespace {

VoiceActives orStart(const VoiceActives& previous, const char* code, const char* caption) {
    // The compilers index all four digits, so a code of another length is replaced by the start
    // value.
    if (previous.code.size() == 4) return previous;
    return {QString::fromLatin1(code), QString::fromLatin1(caption)};
}

// The modifiers both compilers share; false when id is none of them.
bool modifier(VoiceActives& a, int id) {
    QString& c = a.code;
    switch (id) {
    case 1191:
        // A 2 in the third digit, as 1192 sets it, is not overwritten. The id still counts as
        // handled, so the caller stops there.
        if (c[2] != u'2') {
            c[2] = u'1';
            a.caption += QStringLiteral(" As Cpl");
        }
        return true;
    case 1193:
    case 1194:
        // Fills only an empty type digit: 1194 turns "1000" into "1400", and a later 1193 then
        // changes nothing.
        if (c[1] == u'0' && c[2] != u'2') {
            c[1] = id == 1193 ? u'3' : u'4';
            a.caption += id == 1193 ? QStringLiteral(" If You Can") : QStringLiteral(" Any Hand");
        }
        return true;
    case 1195:
        if (c[3] != u'1') {
            c[3] = u'1';
            a.caption += QStringLiteral(" Arky");
        }
        return true;
    default:
        return false;
    }
}

}  // namespace

VoiceCompiled VoiceCompile(const VoiceActives& previous, int id, const QString& name,
                           const std::function<bool(int)>& allowed) {
    VoiceCompiled out{orStart(previous, "0000", "ALL"), false};
    if (id == 1100 || id == 1192) {
        out.next = {QString::fromLatin1(id == 1100 ? "0000" : "0020"), name};
        return out;
    }
    if (modifier(out.next, id)) return out;
    // Tens give the group, units the type: 1132 is group 3, type 2, needs labels 3 and 8 allowed,
    // and yields "3200".
    const int g = (id - 1100) / 10, t = (id - 1100) % 10;
    if (id < 1100 || id > 1199 || g > 6 || t > 8) return out;   // names no group and type of the floor
    out.next.caption = name;   // also when the choice is refused
    const bool groupRefused = g > 0 && !allowed(g);
    const bool typeRefused = ((t == 1 || t == 2) && !allowed(t + 6)) || ((t == 7 || t == 8) && !allowed(t + 2));
    if (groupRefused || typeRefused) {
        out.refused = true;
        return out;
    }
    // The last two digits restart at 00, so earlier couple and ARKY modifiers are dropped by a new
    // choice.
    out.next.code = QString::number(g) + QString::number(t) + QStringLiteral("00");
    return out;
}

VoiceCompiled CPVoiceCompile(const VoiceActives& previous, int id, const QString& name,
                             const std::function<bool(int)>& allowed) {
    VoiceCompiled out{orStart(previous, "3000", "All"), false};
    struct Type {
        int id, label;
        const char* caption;
    };
    // The labels do not follow the order of the ids, hence a table: 1105 asks for label 11, but
    // 1107 for label 9.
    static const Type types[] = {{1101, 7, "Infacers"}, {1102, 8, "Outfacers"}, {1105, 11, "Boys"},
                                 {1106, 12, "Girls"},   {1107, 9, "Beaus"},     {1108, 10, "Belles"}};
    if (id == 1100) {
        out.next = {QStringLiteral("3000"), QStringLiteral("All")};
    } else if (id == 1130 || id == 1150) {
        out.next = {QStringLiteral("5000"), QStringLiteral("Centers")};
    } else if (id == 1140 || id == 1160) {
        // The test itself applies the modifier to out.next; the table is searched only when the id
        // is none.
        out.next = {QStringLiteral("6000"), QStringLiteral("Ends")};
    } else if (!modifier(out.next, id)) {
        for (const Type& t : types)
            if (t.id == id && allowed(t.label))
                out.next = {QStringLiteral("3%100").arg(id - 1100), QString::fromLatin1(t.caption)};
    }
    (void)name;
    return out;
}

QString ActivesPromptCode(const QString& activesCode) {
    return QStringLiteral("0000") + activesCode.leftJustified(4, u'0', true);
}

QString CallPromptCode(int id) {
    // The clamp keeps the id at four digits, so the code stays eight characters long: 57 gives
    // "00579990".
    return QStringLiteral("%1").arg(std::clamp(id, 0, 9999), 4, 10, QChar(u'0')) + QStringLiteral("9990");
}

ActivesLabels ActivesLabelsOf(const QString& actHead) {
    // Padding makes positions 1 to 3 readable in a short head. "0321" gives group 3, type label 8
    // and couple label 13.
    const QString h = actHead.leftJustified(4, u'0', true);
    const auto digit = [&](int i) { return h[i].isDigit() ? h[i].digitValue() : 0; };
    ActivesLabels out;
    const int g = digit(1), t = digit(2), c = digit(3);
    if (g >= 1 && g <= 6) out.group = g;
    if (t == 1 || t == 2 || t == 5 || t == 6) out.type = t + 6;
    else if (t == 7 || t == 8) out.type = t + 2;
    else if (t == 3 || t == 4) {
        out.type = t == 3 ? 15 : 16;
        out.typeAlways = true;
    }
    if (c == 1 || c == 2) out.couple = c + 12;
    return out;
}

std::optional<CallEntry> FindCallEntry(const std::function<int(int)>& entryAt, int count, int callID) {
    for (int i = 0; i < count; ++i) {
        const int v = entryAt(i);
        if (v > 999999) {
            // An entry 3123045 splits into actives 3 and mvID 123045, which belongs to call 123.
            const int d = v / 1000000, m = v - d * 1000000;
            if (m / 1000 == callID) return CallEntry{d, m};
        } else if (v / 1000 == callID) {
            return CallEntry{0, v};
        }
    }
    return std::nullopt;
}

}  // namespace links
