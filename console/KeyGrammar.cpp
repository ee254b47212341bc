// Keyboard calling as plain code (see KeyGrammar.h).
#include "console/KeyGrammar.h"

#include <QHash>

namespace console {

namespace {

struct Shortcut {
    int group = 0;      // 0 none, 1 H, 2 S, 3 C, 4 E, 5 VC, 6 VE
    int type = 0;       // 0 none, 1 I, 2 O, 5 B, 6 G, 7 BX, 8 BL
    int special = 0;    // an id that needs no label (CP, 8, T, AN, AR)
};

int TypeOf(const QString& s) {
    static const QHash<QString, int> types{{"", 0}, {"I", 1}, {"O", 2}, {"B", 5}, {"G", 6}, {"BX", 7}, {"BL", 8}};
    return types.value(s, -1);
}

// The table of accepted texts, parsed once from its compact form.
const QHash<QString, Shortcut>& Table() {
    static const QHash<QString, Shortcut> table = [] {
        QHash<QString, Shortcut> t;
        const QHash<QString, int> groups{{"H", 1}, {"S", 2}, {"C", 3}, {"E", 4}};
        for (const QString& text : ActivesShortcutTexts()) {
            static const QHash<QString, int> specials{{"CP", 1191}, {"8", 1192}, {"T", 1193}, {"AN", 1194}, {"AR", 1195}};
            Shortcut s;
            if (specials.contains(text)) {
                s.special = specials.value(text);
            } else if (text == QLatin1String("A")) {
                // all: no group, no type
            } else if (text.startsWith(QLatin1String("VC")) || text.startsWith(QLatin1String("VE"))) {
                s.group = text.startsWith(QLatin1String("VC")) ? 5 : 6;
                s.type = TypeOf(text.mid(2));
            } else if (groups.contains(text.left(1))) {
                s.group = groups.value(text.left(1));
                s.type = TypeOf(text.mid(1));
            } else if (text.size() == 2 && (text[0] == u'I' || text[0] == u'O') && groups.contains(text.mid(1))) {
                s.group = groups.value(text.mid(1));   // "IH" = "HI"
                s.type = text[0] == u'I' ? 1 : 2;
            } else {
                s.type = TypeOf(text);
            }
            t.insert(text, s);
        }
        return t;
    }();
    return table;
}

const std::vector<std::pair<QString, RegionShortcut>>& Regions() {
    static const std::vector<std::pair<QString, RegionShortcut>> regions{
        {"#A", {"ASYM ALL", 0}},     {"#1", {"ASYM #1", 1}},        {"#2", {"ASYM #2", 2}},
        {"#3", {"ASYM #3", 3}},      {"#4", {"ASYM #4", 4}},        {"#C", {"ASYM CENTERS", 5}},
        {"#E", {"ASYM ENDS", 6}},    {"#I", {"ASYM INFACERS", 7}},  {"#O", {"ASYM OUTFACERS", 8}}};
    return regions;
}

}  // namespace

const std::vector<QString>& ActivesShortcutTexts() {
    static const std::vector<QString> texts = [] {
        std::vector<QString> out;
        const char* all[] = {"A",   "I",   "O",   "B",   "G",    "BX",   "BL",   "H",   "IH",   "HI",  "OH",  "HO",
                             "HB",  "HG",  "HBX", "HBL", "S",    "IS",   "SI",   "OS",  "SO",   "SB",  "SG",  "SBX",
                             "SBL", "C",   "IC",  "CI",  "OC",   "CO",   "CB",   "CG",  "CBX",  "CBL", "E",   "IE",
                             "EI",  "OE",  "EO",  "EB",  "EG",   "EBX",  "EBL",  "VC",  "VCB",  "VCG", "VCBX", "VCBL",
                             "VE",  "VEB", "VEG", "VEBX", "VEBL", "CP",  "8",    "T",   "AN",   "AR"};
        for (const char* s : all) out.push_back(QString::fromLatin1(s));
        return out;
    }();
    return texts;
}

int ActivesShortcutId(const QString& text, const std::function<bool(int)>& greyed) {
    const auto& table = Table();
    auto it = table.constFind(text.toUpper());
    if (it == table.constEnd()) return 0;
    const Shortcut& s = *it;
    if (s.special) return s.special;
    auto isGrey = [&](int lab) { return greyed && greyed(lab); };
    if (s.group > 0 && isGrey(s.group)) return 0;   // ActLab 1 HD .. 6 VEND
    const int typeLabel = s.type == 1 ? 7 : s.type == 2 ? 8 : s.type == 7 ? 9 : s.type == 8 ? 10 : 0;
    if (typeLabel && isGrey(typeLabel)) return 0;
    return 1100 + 10 * s.group + s.type;
}

std::optional<RegionShortcut> RegionShortcutOf(const QString& text) {
    for (const auto& [typed, region] : Regions())
        if (typed == text.toUpper()) return region;
    return std::nullopt;
}

int RegionGroupOfCaption(const QString& caption) {
    for (const auto& [typed, region] : Regions())
        if (region.caption == caption) return region.group;
    return -1;
}

int MatchTyped(const std::vector<KEntry>& kList, const QString& text) {
    if (text.isEmpty()) return -1;
    for (size_t i = 0; i < kList.size(); ++i)
        if (kList[i].text.left(text.size()).compare(text, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

void Resolve(Typing& t, const KeyContext& c) {
    t.caption.clear();
    t.tag.clear();
    t.colour = TypingNone;
    t.code = 0;
    const QString text = t.text.trimmed();
    if (text.isEmpty()) return;
    if (c.asymOn && text.size() < 3 && text.startsWith(u'#')) {
        if (const auto region = RegionShortcutOf(text)) {
            t.caption = region->caption;
            t.colour = TypingActives;
            return;
        }
    }
    if (text.size() < 5 &&
        (text.size() < 3 || text.startsWith(u'V') || text.endsWith(u'X') || text.endsWith(u'L'))) {
        if (const int id = ActivesShortcutId(text, c.greyed)) {
            t.caption = c.activesName ? c.activesName(id).toUpper() : QString();
            t.tag = QString::number(id);
            t.colour = TypingActives;
            return;
        }
    }
    if (!c.idle || !c.kList) return;   // while a call animates the next key resolves again
    const int i = MatchTyped(*c.kList, text);
    if (i < 0) return;
    t.code = (*c.kList)[i].number;
    const int32_t plain = t.code > 1000000 ? t.code - (t.code / 1000000) * 1000000 : t.code;
    t.caption = c.callName ? c.callName(plain) : QString();
    t.colour = TypingCall;
}

KeyOutcome KeyStep(Typing& t, int key, const KeyContext& c) {
    KeyOutcome out;
    if (key == 27) {
        out.action = KeyAction::Unload;
        return out;
    }
    if (key == 94 || key == 96) out.voiceBlock = true;
    if (c.leaveToControl && c.keyOption != 0) {
        out.action = KeyAction::LeftToControl;
        return out;
    }
    if (c.keyOption != 9 && c.keyOption != 10 && c.keyOption != 11) {
        t.clear();
        return out;
    }
    if (c.keyOption == 9 && key == 32) key = 13;
    if (key == 8) {
        t.text.chop(1);
        Resolve(t, c);
        return out;
    }
    if (key == 13) {
        if (t.colour == TypingActives) {
            const int region = RegionGroupOfCaption(t.caption);
            if (region >= 0 && t.tag.isEmpty()) {
                out.action = KeyAction::SelectRegion;
                out.code = region;
            } else {
                out.action = KeyAction::SelectActives;
                out.code = t.tag.toInt();
            }
            out.caption = t.caption;
            out.clearMarks = t.caption == QLatin1String("ALL");
            t.clear();
        } else if (t.colour == TypingCall) {
            // The lists may have changed since the text was resolved (a call ended meanwhile):
            // an idle floor resolves the text again against what can be called now.
            if (c.idle) Resolve(t, c);
            if (t.colour == TypingCall && t.code != 0) {
                out.action = KeyAction::RunCall;
                out.code = t.code;
                out.caption = t.caption;
            }
            t.clear();
        }
        return out;
    }
    const int limit = c.keyOption == 11 ? 20 : 12;
    if (t.text.size() < limit && key >= 32 && key < 0x10000) t.text += QChar(key).toUpper();
    Resolve(t, c);
    return out;
}

}  // namespace console
