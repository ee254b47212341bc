// Keyboard calling as plain code (see KeyGrammar.h).
#include "console/KeyGrammar.h"

#include <algorithm>
#include <set>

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

QString TypedForm(const QString& text) {
    QString out = text.toUpper();
    out.replace(u'-', u' ');
    return out;
}

int MatchTyped(const std::vector<KEntry>& kList, const QString& text) {
    if (text.isEmpty()) return -1;
    const QString typed = TypedForm(text);
    for (size_t i = 0; i < kList.size(); ++i)
        if (TypedForm(kList[i].text.left(text.size())) == typed) return static_cast<int>(i);
    return -1;
}

namespace {

QString LeftTrimmed(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    return text.mid(i);
}

void ClearResolution(Typing& t) {
    t.caption.clear();
    t.tag.clear();
    t.colour = TypingNone;
    t.code = 0;
    t.call.clear();
}

// The call search shared by both floors: the first KList entry the text begins; a text that
// begins none is shown as naming nothing.
void ResolveCall(Typing& t, const QString& text, const std::vector<KEntry>* kList,
                 const std::function<QString(int32_t)>& callName) {
    const int i = kList ? MatchTyped(*kList, text) : -1;
    if (i < 0) {
        t.colour = TypingNothing;
        return;
    }
    t.code = (*kList)[i].number;
    const int32_t plain = t.code > 1000000 ? t.code - (t.code / 1000000) * 1000000 : t.code;
    t.caption = callName ? callName(plain) : QString();
    t.colour = TypingCall;
}

// Enter on a text that names nothing that can be run now: the text is refused. It stays shown
// in red for a moment and then goes, so that the next call is typed on an empty box.
void Refuse(Typing& t, KeyOutcome& o) {
    ClearResolution(t);
    t.colour = TypingNothing;
    t.refused = true;
    o.beep = true;
    o.refused = true;
}

// Enter on a text resolved again: the call it names runs; a text that names none now is refused.
void RunResolvedCall(Typing& t, KeyOutcome& o) {
    if (t.colour == TypingCall && t.code != 0) {
        o.action = KeyAction::RunCall;
        o.code = t.code;
        o.caption = t.caption;
        t.clear();
    } else {
        Refuse(t, o);
    }
}

bool HasText(const Typing& t) { return !t.text.trimmed().isEmpty(); }

// Enter on a call typed after its dancers: the window chooses them and runs the call.
void RunDesignated(Typing& t, KeyOutcome& o) {
    o.action = KeyAction::RunDesignated;
    o.code = t.tag.toInt();
    o.caption = t.call;
    t.clear();
}

// A text is complete when exactly one name that can be typed now is the text itself and no other
// name begins with it.
// A name listed twice (a label's short name that is also its full name) is one name.
bool SpaceCalls(const QString& typed, const std::vector<QString>& typable) {
    const QString text = TypedForm(typed.trimmed());
    std::set<QString> whole;
    for (const QString& name : typable) {
        const QString n = TypedForm(name.trimmed());
        if (n == text) whole.insert(n);
        else if (n.size() > text.size() && n.left(text.size()) == text) return false;
    }
    return whole.size() == 1;
}

// The longest name that can be typed: the texts of the list and every call's full name, at least
// the 20 letters of the box's first edition.
int LongestName(const std::vector<KEntry>* kList, const std::vector<QString>* callNames) {
    qsizetype longest = 20;
    if (kList)
        for (const KEntry& e : *kList) longest = std::max(longest, e.text.trimmed().size());
    if (callNames)
        for (const QString& name : *callNames) longest = std::max(longest, name.trimmed().size());
    return static_cast<int>(longest);
}

// The steps both floors share: Escape, the controls that keep the keys, the key option, Space as
// Enter, Backspace and typed characters. `resolve` re-resolves the text, `enter` handles Enter.
template <class ResolveFn, class EnterFn>
KeyOutcome CommonStep(Typing& t, int key, int keyOption, bool leaveToControl, KeyOutcome out, ResolveFn resolve,
                      EnterFn enter, const std::vector<QString>& typable, int longest, int room = 0) {
    if (leaveToControl && keyOption != 0) {
        out.action = KeyAction::LeftToControl;
        return out;
    }
    if (keyOption != 9 && keyOption != 10 && keyOption != 11) {
        t.clear();
        return out;
    }
    // A refused text: Backspace takes it back to be mended, Enter refuses it again, any other
    // key begins a new text.
    if (t.refused) {
        if (key == 8) t.refused = false;
        else if (key != 13) t.clear();
    }
    if (keyOption == 9 && key == 32) {
        // The standard short names hold blanks ("SQ THRU 2", "PASS THRU"): Space calls only when
        // the typed text names one thing whole and no longer name goes on from it; otherwise it is
        // the blank between two words. A blank at the start or after a blank is dropped.
        if (t.text.trimmed().isEmpty() || t.text.endsWith(u' ')) return out;
        if (SpaceCalls(t.text, typable)) key = 13;
    }
    if (key == 13) {
        enter(out);
        return out;
    }
    const bool before = t.colour == TypingNothing;
    if (key == 8) {
        t.text.chop(1);
    } else {
        // A full name may be typed under the standard short names too ("SQUARE THRU 4"), whole,
        // however long ("LADIES CHAIN FOUR LADIES 3/4" goes on from "LADIES CHAIN FOUR LADIES" past
        // the 20 letters a name was once cut to); the name of the dancers before it takes room of
        // its own.
        const int limit = (keyOption == 10 ? 12 : longest) + room;
        if (t.text.size() < limit && key >= 32 && key < 0x10000) t.text += QChar(key).toUpper();
    }
    resolve();
    out.beep = t.colour == TypingNothing && !before;
    return out;
}

}  // namespace

namespace {

// Enter on typed actives or a typed region: they are selected.
void SelectTyped(Typing& t, KeyOutcome& o) {
    const int region = RegionGroupOfCaption(t.caption);
    if (region >= 0 && t.tag.isEmpty()) {
        o.action = KeyAction::SelectRegion;
        o.code = region;
    } else {
        o.action = KeyAction::SelectActives;
        o.code = t.tag.toInt();
    }
    o.caption = t.caption;
    o.clearMarks = t.caption == QLatin1String("ALL");
    t.clear();
}

}  // namespace

namespace {

// True when some call's name, callable now or not, begins with the typed text ("CENTERS IN" is
// a call of its own, never CENTERS with IN ROLL CIRCULATE).
bool BeginsACallName(const QString& typed, const KeyContext& c) {
    if (!c.callNames) return false;
    for (const QString& name : *c.callNames)
        if (TypedForm(name).startsWith(typed)) return true;
    return false;
}

// The whole name of the first call the typed text begins: among what can be typed now first,
// then among every call's name; empty when none.
QString CallBegun(const QString& typed, const KeyContext& c) {
    if (c.kList) {
        const int i = MatchTyped(*c.kList, typed);
        if (i >= 0) {
            const int32_t n = (*c.kList)[i].number;
            const QString name = c.callName ? c.callName(n > 1000000 ? n % 1000000 : n) : QString();
            return name.isEmpty() ? (*c.kList)[i].text : name;
        }
    }
    if (c.callNames)
        for (const QString& name : *c.callNames)
            if (TypedForm(name).startsWith(typed)) return name;
    return {};
}

// A text that names nothing callable now may name the dancers first: "ENDS CIRCULATE" shows as
// the call it will be; "EN", "ENDS" and "ENDS " are the dancers' name still being typed.
void ResolveDesignated(Typing& t, const KeyContext& c) {
    const QString typed = TypedForm(LeftTrimmed(t.text));
    const auto d = DesignatorOf(typed, c);
    if (d && d->rest.isEmpty()) {
        t.colour = TypingNone;
        return;
    }
    if (d && !BeginsACallName(typed, c)) {
        const QString name = CallBegun(d->rest, c);
        if (name.isEmpty()) return;
        t.colour = TypingCall;
        t.caption = d->name + u' ' + name;
        t.tag = QString::number(d->id);
        t.call = d->rest;
        return;
    }
    for (const QString& s : ActivesShortcutTexts()) {
        const int id = c.activesName ? ActivesShortcutId(s, c.greyed) : 0;
        if (id && (TypedForm(c.activesName(id).trimmed()) + u' ').startsWith(typed)) {
            t.colour = TypingNone;
            return;
        }
    }
}

}  // namespace

std::optional<Designator> DesignatorOf(const QString& text, const KeyContext& c) {
    if (!c.activesName) return std::nullopt;
    const QString typed = TypedForm(LeftTrimmed(text));
    std::optional<Designator> best;
    for (const QString& s : ActivesShortcutTexts()) {
        const int id = ActivesShortcutId(s, c.greyed);
        if (!id) continue;
        const QString name = TypedForm(c.activesName(id).trimmed());
        if (name.isEmpty() || !typed.startsWith(name + u' ')) continue;
        if (best && best->name.size() >= name.size()) continue;
        best = Designator{id, name, LeftTrimmed(typed.mid(name.size()))};
    }
    return best;
}

int DesignatedCall(const std::vector<KEntry>& kList, const QString& call) {
    const QString typed = TypedForm(call.trimmed());
    if (typed.isEmpty()) return -1;
    for (size_t i = 0; i < kList.size(); ++i)
        if (kList[i].number <= 1000000 && TypedForm(kList[i].text.left(typed.size())) == typed)
            return static_cast<int>(i);
    return -1;
}

KeyOutcome RefuseTyping(Typing& t) {
    KeyOutcome o;
    Refuse(t, o);
    return o;
}

void Resolve(Typing& t, const KeyContext& c) {
    ClearResolution(t);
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
    if (!c.idle) return;   // while a call animates the next key resolves again
    // A blank typed after a word belongs to the name: "PASS " goes on only to names with more words.
    ResolveCall(t, LeftTrimmed(t.text), c.kList, c.callName);
    if (t.colour == TypingNothing) ResolveDesignated(t, c);
}

KeyOutcome KeyStep(Typing& t, int key, const KeyContext& c) {
    KeyOutcome out;
    if (key == 27) {
        out.action = KeyAction::Unload;
        return out;
    }
    if (key == 94 || key == 96) out.voiceBlock = true;
    // Space after the whole name of dancers offered now ("BOYS", "AS COUPLES") is the blank
    // before their call, never Enter.
    std::vector<QString> typable;
    auto named = key == 32 ? DesignatorOf(t.text + u' ', c) : std::nullopt;
    if (named && !named->rest.isEmpty()) named.reset();
    if (key == 32 && !named) typable = TypableNames(c);
    const auto designator = DesignatorOf(t.text, c);
    const int room = designator ? static_cast<int>(designator->name.size()) + 1 : 0;
    // Under the standard short names Space after a whole call named after its dancers calls it,
    // as it calls the call alone ("BOYS RUN ").
    if (key == 32 && c.keyOption == 9 && !c.leaveToControl && !t.refused && designator && !named &&
        !designator->rest.isEmpty() && !t.text.endsWith(u' ') && SpaceCalls(designator->rest, TypableNames(c)))
        key = 13;
    return CommonStep(t, key, c.keyOption, c.leaveToControl, out, [&] { Resolve(t, c); }, [&](KeyOutcome& o) {
        // Enter resolves the text against the lists as they are now: a call that ended meanwhile
        // may have changed what can be called. While a call dances the lists name what can be
        // called from its end, and the typed call waits its turn as a clicked label does.
        KeyContext now = c;
        now.idle = true;
        if ((t.colour == TypingNone || t.colour == TypingNothing) && HasText(t)) Resolve(t, now);
        if (t.colour == TypingActives) {
            SelectTyped(t, o);
        } else if (t.colour == TypingCall) {
            Resolve(t, now);
            if (t.colour == TypingActives) SelectTyped(t, o);
            else if (t.colour == TypingCall && !t.call.isEmpty()) RunDesignated(t, o);
            else RunResolvedCall(t, o);
        } else if (HasText(t)) {
            Refuse(t, o);   // names nothing
        }
    }, typable, LongestName(c.kList, c.callNames), room);
}

std::vector<QString> TypableNames(const KeyContext& c) {
    std::vector<QString> out;
    if (c.kList)
        for (const KEntry& e : *c.kList) out.push_back(e.text);
    for (const QString& a : ActivesShortcutTexts())
        if (ActivesShortcutId(a, c.greyed)) out.push_back(a);
    if (c.asymOn)
        for (const auto& [typed, region] : Regions()) out.push_back(typed);
    if (c.callNames) out.insert(out.end(), c.callNames->begin(), c.callNames->end());
    return out;
}

bool SpaceCalls(const Typing& t, const KeyContext& c) { return SpaceCalls(t.text, TypableNames(c)); }

// ---- The rectangle ------------------------------------------------------------------------------------

namespace {

struct HexShortcut {
    const char* typed;
    const char* caption;   // the label caption sought
    const char* name;      // the full name
};

const HexShortcut kHexShortcuts[] = {
    {"A", "ALL", "ALL"},          {"H", "HD", "HEADS"},           {"S", "SD", "SIDES"},
    {"C", "CT", "CENTERS"},       {"E", "END", "ENDS"},           {"VC", "VCT", "VERY CENTERS"},
    {"VE", "VEND", "VERY ENDS"},  {"I", "INF", "INFACERS"},       {"O", "OUTF", "OUTFACERS"},
    {"B", "BS", "BOYS"},          {"G", "GS", "GIRLS"},           {"BX", "BX", "BEAUS"},
    {"BL", "BL", "BELLES"},       {"CP", "CPL", "AS COUPLES"},    {"8", "8", "ALL 8"},
    {"T", "TWC", "THOSE WHO CAN"}, {"AN", "ANYHAND", "ANY HAND"}, {"AR", "ARKY", "ARKY"},
    {"C4", "CT4", "CENTER 4"},    {"C6", "CT6", "CENTER 6"},      {"C8", "CT8", "CENTER 8"},
    {"C1", "CT10", "CENTER 10"},  {"O4", "OUT4", "OUTSIDE 4"},    {"O6", "OUT6", "OUTSIDE 6"},
    {"O8", "OUT8", "OUTSIDE 8"},  {"O1", "OUT10", "OUTSIDE 10"},  {"CW", "CT/W", "CENTERS OF WAVE"},
    {"CL", "CT/L", "CENTERS OF LINE"}, {"CD", "CT/D", "CENTERS OF DIAMOND"}, {"EW", "END/W", "ENDS OF WAVE"},
    {"EL", "END/L", "ENDS OF LINE"}, {"ED", "END/D", "ENDS OF DIAMOND"}, {"12", "12", "ALL 12"},
};

const HexShortcut* HexShortcutOf(const QString& text) {
    for (const HexShortcut& s : kHexShortcuts)
        if (text == QLatin1String(s.typed)) return &s;
    return nullptr;
}

QString Code(QChar frame, int index) { return frame + QString::number(index).rightJustified(2, u'0'); }

}  // namespace

const std::vector<std::pair<QString, QString>>& HexShortcutTable() {
    static const std::vector<std::pair<QString, QString>> table = [] {
        std::vector<std::pair<QString, QString>> out;
        for (const HexShortcut& s : kHexShortcuts) out.emplace_back(QString::fromLatin1(s.typed), QString::fromLatin1(s.name));
        return out;
    }();
    return table;
}

QString HexKeyGetNme(const QString& text) {
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("3")) return QStringLiteral("3 BY 3");
    for (const HexShortcut& s : kHexShortcuts)
        if (t == QLatin1String(s.typed)) return QString::fromLatin1(s.name);
    // The caption forms; the any-hand and ARKY labels are named "ANY" and "ARKY" there.
    static const QHash<QString, QString> captions = [] {
        QHash<QString, QString> h;
        for (const HexShortcut& s : kHexShortcuts) h.insert(QString::fromLatin1(s.caption), QString::fromLatin1(s.name));
        h.remove(QStringLiteral("ANYHAND"));
        h.insert(QStringLiteral("ANY"), QStringLiteral("ANY HAND"));
        h.remove(QStringLiteral("12"));
        h.insert(QStringLiteral("ALL 12"), QStringLiteral("ALL 12"));
        return h;
    }();
    return captions.value(t);
}

QString HexKeyFindLab(const QString& text, const HexActivesView& v) {
    const HexShortcut* s = HexShortcutOf(text.trimmed().toUpper());
    if (!s || !v.look) return {};
    const QString caption = QString::fromLatin1(s->caption);
    if (caption == QLatin1String("ARKY")) return Code(u'A', v.centreEight ? 1 : v.split ? 2 : 0);
    constexpr uint32_t White = 0xFFFFFF, Greyed = 0xE8D8D8;
    auto free = [&](QChar f, int i) {
        const HexLabelLook l = v.look(f, i);
        return l.visible && l.colour == White;
    };
    auto usable = [&](QChar f, int i) {
        const HexLabelLook l = v.look(f, i);
        return l.visible && l.colour != Greyed;
    };
    // The first label of a row with the caption, not greyed.
    auto byCaption = [&](QChar f, int first, int last) -> QString {
        for (int i = first; i <= last; ++i) {
            const HexLabelLook l = v.look(f, i);
            if (l.caption == caption && l.colour != Greyed && l.visible) return Code(f, i);
        }
        return {};
    };
    if (v.centreEight) {
        if (caption == QLatin1String("ALL")) {
            if (free(u'C', 16)) return Code(u'C', 16);
            return free(u'C', 0) ? Code(u'C', 0) : QString();
        }
        if (caption == QLatin1String("CT4")) return free(u'Z', 33) ? Code(u'Z', 33) : QString();
        if (caption == QLatin1String("OUT8")) return free(u'Z', 44) ? Code(u'Z', 44) : QString();
        if (caption == QLatin1String("HD")) return free(u'C', 1) ? Code(u'C', 1) : QString();
        if (caption == QLatin1String("CT8")) return free(u'C', 17) ? Code(u'C', 17) : QString();
        if (caption == QLatin1String("ANYHAND")) return usable(u'C', 20) ? Code(u'C', 20) : QString();
        return byCaption(u'C', 2, 15);
    }
    if (v.split) {
        if (caption == QLatin1String("ALL")) {
            const HexLabelLook l = v.look(u'S', 0);
            return l.colour == White ? Code(u'S', 0) : QString();
        }
        if (caption == QLatin1String("CT4")) {
            if (free(u'Z', 6)) return Code(u'Z', 6);
            return free(u'Z', 7) ? Code(u'Z', 7) : QString();
        }
        if (caption == QLatin1String("OUT8")) {
            if (free(u'Z', 3)) return Code(u'Z', 3);
            return free(u'S', 2) ? Code(u'S', 2) : QString();
        }
        if (caption == QLatin1String("ANYHAND")) return usable(u'S', 20) ? Code(u'S', 20) : QString();
        return byCaption(u'S', 3, 15);
    }
    // The group buttons take their captions from the formation's group, so the centre four and
    // the outside eight are found by their captions, not by a fixed place on the panel.
    auto freeByCaption = [&](int first, int last) -> QString {
        for (int i = first; i <= last; ++i)
            if (v.look(u'R', i).caption == caption && free(u'R', i)) return Code(u'R', i);
        return {};
    };
    if (caption == QLatin1String("CT4")) return free(u'Z', 5) ? Code(u'Z', 5) : freeByCaption(0, 15);
    if (caption == QLatin1String("OUT8")) return free(u'Z', 4) ? Code(u'Z', 4) : freeByCaption(0, 15);
    if (caption == QLatin1String("ANYHAND")) return usable(u'R', 20) ? Code(u'R', 20) : QString();
    return byCaption(u'R', 0, 15);
}

namespace {

// The rectangle's resolution: while a call animates the text waits for its end (KeyPending 1);
// otherwise a short text names an actives label first, then a call.
void HexResolve(Typing& t, int16_t& keyPending, const HexKeyContext& c) {
    ClearResolution(t);
    const QString text = t.text.trimmed();
    if (text.isEmpty()) return;
    if (!c.idle) {
        keyPending = 1;   // resolved when the animation ends
        return;
    }
    if (text.size() < 3) {
        const QString code = HexKeyFindLab(text, c.view);
        if (!code.isEmpty()) {
            t.tag = code;
            t.caption = HexKeyGetNme(text);
            t.colour = TypingActives;
            return;
        }
    }
    ResolveCall(t, LeftTrimmed(t.text), c.kList, c.callName);
}

// Enter on what the text resolved to.
void HexEnter(Typing& t, int16_t& keyPending, const HexKeyContext& c, KeyOutcome& o) {
    if (!c.idle) {
        keyPending = 2;   // resolved and run when the animation ends
        o.action = KeyAction::Pending;
        return;
    }
    if (t.colour == TypingCall) HexResolve(t, keyPending, c);   // what can be called may have changed meanwhile
    else if ((t.colour == TypingNone || t.colour == TypingNothing) && HasText(t)) HexResolve(t, keyPending, c);
    if (t.colour == TypingActives) {
        o.action = KeyAction::ClickActivesLabel;
        o.caption = t.tag;
        t.clear();
    } else if (t.colour == TypingCall) {
        RunResolvedCall(t, o);
    } else if (HasText(t)) {
        Refuse(t, o);
    }
}

}  // namespace

KeyOutcome HexKeyStep(Typing& t, int key, int16_t& keyPending, const HexKeyContext& c) {
    KeyOutcome out;
    if (key == 27) {
        out.action = KeyAction::Unload;
        return out;
    }
    keyPending = 0;
    std::vector<QString> typable;
    if (key == 32) {
        if (c.kList)
            for (const KEntry& e : *c.kList) typable.push_back(e.text);
        for (const auto& [typed, name] : HexShortcutTable())
            if (!HexKeyFindLab(typed, c.view).isEmpty()) typable.push_back(typed);
        if (c.callNames) typable.insert(typable.end(), c.callNames->begin(), c.callNames->end());
    }
    return CommonStep(t, key, c.keyOption, c.leaveToControl, out, [&] { HexResolve(t, keyPending, c); },
                      [&](KeyOutcome& o) { HexEnter(t, keyPending, c, o); }, typable,
                      LongestName(c.kList, c.callNames));
}

KeyOutcome HexKeyCall(Typing& t, int16_t& keyPending, const HexKeyContext& c) {
    KeyOutcome out;
    const bool enter = keyPending == 2;
    keyPending = 0;
    HexKeyContext idle = c;
    idle.idle = true;
    HexResolve(t, keyPending, idle);
    if (enter) HexEnter(t, keyPending, idle, out);
    return out;
}

}  // namespace console
