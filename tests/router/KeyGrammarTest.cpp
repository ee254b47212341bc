// The square's key grammar as a table of key sequences and the results they give.
#include "console/KeyGrammar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace console;

namespace {

struct Case {
    const char* name;
    const char* keys;          // typed characters; '\r' Enter, '\b' Backspace, '\x1b' Escape
    int keyOption = 9;
    bool asymOn = false;
    bool idle = true;
    std::vector<int> greyed;   // ActLab indexes that are greyed
    // Expected
    KeyAction action = KeyAction::Consumed;
    int32_t code = 0;
    const char* text = "";     // KLab(1) afterwards
    const char* caption = "";  // KLab(2) afterwards
    uint32_t colour = TypingNone;
};

const std::vector<KEntry> kList{
    {"FCPT", 2},         {"HDS FWD", 5025},  {"HOME", 12},          {"HX", 3000012},
    {"SQ THRU", 9025},   {"SQUARE", 8025},   {"SWEEP", 11},         {"U", 1},
};

QString Name(int32_t code) {
    switch (code) {
    case 2: return "FACE PARTNER";
    case 5025: return "HEADS FORWARD";
    case 12: return "HOME";
    case 9025: return "SQUARE THRU";
    case 8025: return "SQUARE";
    default: return QString("CALL %1").arg(code);
    }
}

class KeyGrammarTable : public ::testing::TestWithParam<Case> {};

TEST_P(KeyGrammarTable, Sequence) {
    const Case& c = GetParam();
    KeyContext ctx;
    ctx.keyOption = c.keyOption;
    ctx.asymOn = c.asymOn;
    ctx.idle = c.idle;
    ctx.greyed = [&](int i) { return std::find(c.greyed.begin(), c.greyed.end(), i) != c.greyed.end(); };
    ctx.activesName = [](int id) { return QString("actives %1").arg(id); };
    ctx.kList = &kList;
    ctx.callName = Name;
    Typing t;
    KeyOutcome last;
    for (const char* k = c.keys; *k; ++k) last = KeyStep(t, static_cast<unsigned char>(*k), ctx);
    EXPECT_EQ(last.action, c.action);
    EXPECT_EQ(last.code, c.code);
    EXPECT_EQ(t.text, QString::fromLatin1(c.text));
    EXPECT_EQ(t.caption, QString::fromLatin1(c.caption));
    EXPECT_EQ(t.colour, c.colour);
}

const Case kCases[] = {
    {"prefix picks the first call in text order", "sq", 9, false, true, {}, KeyAction::Consumed, 0, "SQ", "SQUARE THRU", TypingCall},
    {"longer prefix narrows", "squa", 9, false, true, {}, KeyAction::Consumed, 0, "SQUA", "SQUARE", TypingCall},
    {"enter runs the resolved call and clears", "hds\r", 9, false, true, {}, KeyAction::RunCall, 5025, "", "", TypingNone},
    {"space calls a whole short name under the standard names", "hds fwd ", 9, false, true, {}, KeyAction::RunCall, 5025, "", "", TypingNone},
    {"space after part of a short name is its blank", "hds ", 9, false, true, {}, KeyAction::Consumed, 0, "HDS ", "HEADS FORWARD", TypingCall},
    {"space is a character under CUSTOM", "sq ", 10, false, true, {}, KeyAction::Consumed, 0, "SQ ", "SQUARE THRU", TypingCall},
    {"generic turn by its text", "fcp\r", 9, false, true, {}, KeyAction::RunCall, 2, "", "", TypingNone},
    {"H selects heads", "h", 9, false, true, {}, KeyAction::Consumed, 0, "H", "ACTIVES 1110", TypingActives},
    {"H with heads greyed goes to the calls", "h", 9, false, true, {1}, KeyAction::Consumed, 0, "H", "HEADS FORWARD", TypingCall},
    {"enter on actives selects them", "h\r", 9, false, true, {}, KeyAction::SelectActives, 1110, "", "", TypingNone},
    {"IH is heads infacers", "ih\r", 9, false, true, {}, KeyAction::SelectActives, 1111, "", "", TypingNone},
    {"VEBL very end belles", "vebl\r", 9, false, true, {}, KeyAction::SelectActives, 1168, "", "", TypingNone},
    {"VEBL refused when BL greyed", "vebl", 9, false, true, {10}, KeyAction::Consumed, 0, "VEBL", "", TypingNothing},
    {"CP as couples", "cp\r", 9, false, true, {}, KeyAction::SelectActives, 1191, "", "", TypingNone},
    {"HD is no actives shortcut", "hd", 9, false, true, {}, KeyAction::Consumed, 0, "HD", "HEADS FORWARD", TypingCall},
    {"region while asymmetric calling", "#2", 9, true, true, {}, KeyAction::Consumed, 0, "#2", "ASYM #2", TypingActives},
    {"enter on a region selects its group", "#c\r", 9, true, true, {}, KeyAction::SelectRegion, 5, "", "", TypingNone},
    {"#2 without asymmetric calling is no region", "#2", 9, false, true, {}, KeyAction::Consumed, 0, "#2", "", TypingNothing},
    {"backspace re-resolves", "squ\b\b", 9, false, true, {}, KeyAction::Consumed, 0, "S", "ACTIVES 1120", TypingActives},
    {"nothing matches: the box stays empty and red, enter runs nothing", "zz\r", 9, false, true, {}, KeyAction::Consumed, 0, "ZZ", "", TypingNothing},
    {"while a call animates nothing resolves", "hds", 9, false, false, {}, KeyAction::Consumed, 0, "HDS", "", TypingNone},
    {"enter while a call animates runs the call, which waits its turn", "hds\r", 9, false, false, {}, KeyAction::RunCall, 5025, "", "", TypingNone},
    {"21st character dropped: a full name may be typed", "abcdefghijklmnopqrstu", 9, false, true, {}, KeyAction::Consumed, 0, "ABCDEFGHIJKLMNOPQRST", "", TypingNothing},
    {"13th character dropped under CUSTOM", "abcdefghijklm", 10, false, true, {}, KeyAction::Consumed, 0, "ABCDEFGHIJKL", "", TypingNothing},
    {"20 characters under FULL NAME", "abcdefghijklmnopqrstu", 11, false, true, {}, KeyAction::Consumed, 0, "ABCDEFGHIJKLMNOPQRST", "", TypingNothing},
    {"no key option clears typing", "sq", 0, false, true, {}, KeyAction::Consumed, 0, "", "", TypingNone},
    {"escape unloads", "s\x1b", 9, false, true, {}, KeyAction::Unload, 0, "S", "ACTIVES 1120", TypingActives},
    {"near miss keeps its code for the actives", "hx\r", 9, false, true, {}, KeyAction::RunCall, 3000012, "", "", TypingNone},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyGrammarTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(KeyGrammar, EveryAcceptedActivesTextHasAnId) {
    for (const QString& t : ActivesShortcutTexts()) EXPECT_GT(ActivesShortcutId(t, {}), 0) << qPrintable(t);
    EXPECT_EQ(ActivesShortcutId("A", {}), 1100);
    EXPECT_EQ(ActivesShortcutId("HI", {}), ActivesShortcutId("IH", {}));
    EXPECT_EQ(ActivesShortcutId("VCI", {}), 0);   // the very groups take no I or O
    EXPECT_EQ(ActivesShortcutId("HD", {}), 0);
}

// A text resolved before a call ended is resolved again at Enter against the lists as they are.
TEST(KeyGrammar, EnterResolvesAgainstTheCurrentList) {
    std::vector<KEntry> before{{"HDS FWD", 5025}};
    std::vector<KEntry> after{{"HDS BACK", 4012}, {"HDS FWD", 5012}};
    KeyContext c;
    c.kList = &before;
    c.callName = [](int32_t) { return QString("X"); };
    Typing t;
    for (char k : std::string("hds")) KeyStep(t, k, c);
    EXPECT_EQ(t.code, 5025);
    c.kList = &after;
    const KeyOutcome out = KeyStep(t, 13, c);
    EXPECT_EQ(out.action, KeyAction::RunCall);
    EXPECT_EQ(out.code, 4012);
}

// A name longer than the box's first 20 letters is typed whole, so that it is told from a name
// its first 20 letters begin too ("LADIES CHAIN FOUR LA" begins both); the box still stops at the
// longest name that can be typed.
TEST(KeyGrammar, ANameLongerThanTwentyLettersIsTypedWhole) {
    const std::vector<KEntry> list{{"LADIES CHAIN FOUR LADIES", 7025}, {"LADIES CHAIN FOUR LADIES 3/4", 7125}};
    const std::vector<QString> names{"LADIES CHAIN FOUR LADIES", "LADIES CHAIN FOUR LADIES 3/4"};
    for (const int option : {9, 11}) {
        KeyContext c;
        c.keyOption = option;
        c.kList = &list;
        c.callNames = &names;
        c.callName = [](int32_t code) { return code == 7125 ? QString("LADIES CHAIN FOUR LADIES 3/4") : QString("LADIES CHAIN FOUR LADIES"); };
        Typing t;
        for (char k : std::string("ladies chain four ladies 3/4xyz")) KeyStep(t, static_cast<unsigned char>(k), c);
        EXPECT_EQ(t.text, "LADIES CHAIN FOUR LADIES 3/4") << option;
        const KeyOutcome out = KeyStep(t, 13, c);
        EXPECT_EQ(out.action, KeyAction::RunCall) << option;
        EXPECT_EQ(out.code, 7125) << option;
    }
}

// The standard short names of the labels hold blanks. Space calls only a whole short name that no
// longer one goes on from; before that it types the blank, so that every label can be typed.
TEST(KeyGrammar, SpaceTypesTheBlanksOfShortNames) {
    const std::vector<KEntry> labels{
        {"ALL AROUND", 1001}, {"PASS CENTER", 1002}, {"PASS OCEAN", 1003}, {"PASS OCEAN L", 1004},
        {"PASS THRU", 1005},  {"SQ THRU 1", 1011},   {"SQ THRU 2", 1012},  {"SQ THRU 3", 1013},
        {"SQ THRU 4", 1014},  {"SQ THRU 5", 1015},   {"SQUARE", 1020},     {"SQUARE R", 1021},
        {"TRADE", 1030}};
    KeyContext c;
    c.kList = &labels;
    c.callName = [](int32_t code) { return QString("CALL %1").arg(code); };
    c.activesName = [](int id) { return QString("actives %1").arg(id); };
    struct SpaceCase {
        const char* keys;
        KeyAction action;
        int32_t code;
        const char* text;   // KLab(1) afterwards
        int32_t resolved;   // what Enter would run now
    };
    auto check = [](const SpaceCase& k, const KeyContext& context) {
        Typing t;
        KeyOutcome last;
        for (const char* p = k.keys; *p; ++p) last = KeyStep(t, static_cast<unsigned char>(*p), context);
        EXPECT_EQ(last.action, k.action) << k.keys;
        EXPECT_EQ(last.code, k.code) << k.keys;
        EXPECT_EQ(t.text, QString::fromLatin1(k.text)) << k.keys;
        EXPECT_EQ(t.colour == TypingCall ? t.code : 0, k.resolved) << k.keys;
    };
    const SpaceCase cases[] = {
        {"sq ", KeyAction::Consumed, 0, "SQ ", 1011},
        {"sq thru ", KeyAction::Consumed, 0, "SQ THRU ", 1011},
        {"sq thru 2 ", KeyAction::RunCall, 1012, "", 0},
        {"sq thru 5\r", KeyAction::RunCall, 1015, "", 0},
        {"pass ", KeyAction::Consumed, 0, "PASS ", 1002},
        {"pass t", KeyAction::Consumed, 0, "PASS T", 1005},
        {"pass thru ", KeyAction::RunCall, 1005, "", 0},
        {"pass ocean ", KeyAction::Consumed, 0, "PASS OCEAN ", 1004},   // PASS OCEAN L goes on from it
        {"pass ocean\r", KeyAction::RunCall, 1003, "", 0},
        {"square ", KeyAction::Consumed, 0, "SQUARE ", 1021},
        {"square thru 4", KeyAction::Consumed, 0, "SQUARE THRU 4", 0},   // no label is named so: nothing runs
        {"trade ", KeyAction::RunCall, 1030, "", 0},
        {" ", KeyAction::Consumed, 0, "", 0},                            // no blank in front
        {"pass  ", KeyAction::Consumed, 0, "PASS ", 1002},               // nor two in a row
        {"h ", KeyAction::Consumed, 0, "H ", 0},                         // HB, HG ... go on from H
        {"hbx ", KeyAction::SelectActives, 1117, "", 0},
    };
    for (const auto& k : cases) check(k, c);
    // The full names: "SQUARE" alone names SQUARE THE SET, but a full name goes on from it, so its
    // blank is typed and "square thru 4" runs SQ THRU 4, by the full name the label list holds too.
    // A name that is both a label's short name and its full name is one name ("TRADE").
    {
        std::vector<KEntry> named = labels;
        named.erase(std::remove_if(named.begin(), named.end(), [](const KEntry& e) { return e.text == "SQUARE R"; }),
                    named.end());
        named.push_back({"SQUARE THE SET", 1020});
        named.push_back({"SQUARE THRU 4", 1014});
        named.push_back({"TRADE", 1030});
        const std::vector<QString> names{"SQUARE THE SET", "SQUARE THRU 4", "SQUARE THRU 5", "TRADE", "TRADE BY"};
        KeyContext f = c;
        f.kList = &named;
        f.callNames = &names;
        const SpaceCase full[] = {
            {"square ", KeyAction::Consumed, 0, "SQUARE ", 1020},
            {"square\r", KeyAction::RunCall, 1020, "", 0},
            {"square thru 4 ", KeyAction::RunCall, 1014, "", 0},
            {"square thru 4\r", KeyAction::RunCall, 1014, "", 0},
            {"square thru 5\r", KeyAction::Consumed, 0, "SQUARE THRU 5", 0},   // not callable now: beeps, runs nothing
            {"trade ", KeyAction::Consumed, 0, "TRADE ", 0},   // TRADE BY goes on from it (not callable now)
            {"trade\r", KeyAction::RunCall, 1030, "", 0},
        };
        for (const auto& k : full) check(k, f);
    }
    // CUSTOM and FULL NAME type every Space as a character.
    c.keyOption = 11;
    Typing t;
    for (char k : std::string("trade ")) KeyStep(t, k, c);
    EXPECT_EQ(t.text, "TRADE ");
}

// Nonsense gives its signal once, when the text stops naming anything, and again at Enter.
TEST(KeyGrammar, NonsenseBeepsWhenItStartsAndAtEnter) {
    KeyContext c;
    c.kList = &kList;
    c.callName = Name;
    Typing t;
    EXPECT_FALSE(KeyStep(t, 'S', c).beep);
    EXPECT_FALSE(KeyStep(t, 'Q', c).beep);
    EXPECT_TRUE(KeyStep(t, 'Z', c).beep);
    EXPECT_EQ(t.colour, TypingNothing);
    EXPECT_FALSE(KeyStep(t, 'Z', c).beep);
    EXPECT_TRUE(KeyStep(t, 13, c).beep);
    EXPECT_FALSE(KeyStep(t, 8, c).beep);
    EXPECT_FALSE(KeyStep(t, 8, c).beep);
    EXPECT_EQ(t.colour, TypingCall);
}

// A caller names the dancers before the call ("ENDS CIRCULATE", "BOYS RUN"): the name of an
// actives shortcut offered now, a blank and a call. What those dancers can call is known once they
// are chosen, so Enter hands the window the actives and the call's text. A call whose own name
// begins with a designator's ("CENTERS IN", "ENDS BEND") stays that call; the dancers' name being
// typed is never shown as nonsense.
TEST(KeyGrammar, ACallTypedAfterItsDancersRunsWithThem) {
    // What everybody can call in this formation: CIRCULATE and CENTERS IN, RUN as a near miss of the boys.
    const std::vector<KEntry> callable{{"CENTERS IN", 155025}, {"CIRC", 132025}, {"CIRCULATE", 132025},
                                       {"RUN", 5174025}};
    const std::vector<QString> names{"CENTERS IN", "CIRCULATE", "ENDS BEND", "IN ROLL CIRCULATE", "RUN",
                                     "SWING THRU", "ALL EIGHT CIRCULATE"};
    static const std::map<int, QString> actives{{1100, "all"},        {1105, "boys"},      {1110, "heads"},
                                                {1115, "heads boys"}, {1130, "centers"},   {1140, "ends"},
                                                {1150, "very centers"}, {1191, "as couples"}, {1192, "all eight"}};
    struct DesignatedCase {
        const char* keys;
        std::vector<int> greyed;
        KeyAction action;
        int32_t code;
        const char* caption;   // KLab(2) before Enter, the call's text after
        uint32_t colour;       // before Enter
    };
    const DesignatedCase cases[] = {
        {"e", {}, KeyAction::Consumed, 0, "ENDS", TypingActives},
        {"en", {}, KeyAction::Consumed, 0, "", TypingNone},     // the dancers' name is being typed
        {"ends", {}, KeyAction::Consumed, 0, "", TypingNone},
        {"ends ", {}, KeyAction::Consumed, 0, "", TypingNone},
        {"ends ci", {}, KeyAction::Consumed, 0, "ENDS CIRCULATE", TypingCall},
        {"ends circulate", {}, KeyAction::Consumed, 0, "ENDS CIRCULATE", TypingCall},
        {"ends circulate\r", {}, KeyAction::RunDesignated, 1140, "CIRCULATE", TypingNone},
        {"ends circ\r", {}, KeyAction::RunDesignated, 1140, "CIRC", TypingNone},
        {"boys run\r", {}, KeyAction::RunDesignated, 1105, "RUN", TypingNone},
        {"heads boys run\r", {}, KeyAction::RunDesignated, 1115, "RUN", TypingNone},   // the longest name
        {"as couples circulate\r", {}, KeyAction::RunDesignated, 1191, "CIRCULATE", TypingNone},
        {"very centers swing thru\r", {}, KeyAction::RunDesignated, 1150, "SWING THRU", TypingNone},   // 23 letters
        {"centers in\r", {}, KeyAction::RunCall, 155025, "", TypingNone},       // a call of its own
        {"all eight circulate", {}, KeyAction::Consumed, 0, "", TypingNothing},  // its own name, not callable here
        {"ends bend", {}, KeyAction::Consumed, 0, "", TypingNothing},
        {"ends xyz", {}, KeyAction::Consumed, 0, "", TypingNothing},
        {"ends xyz\r", {}, KeyAction::Consumed, 0, "", TypingNothing},
        {"ends circulate", {4}, KeyAction::Consumed, 0, "", TypingNothing},      // ENDS greyed: no designator
        {"boys ru", {}, KeyAction::Consumed, 0, "BOYS RUN", TypingCall},        // Space after "BOYS" is its blank
        {"boys run ", {}, KeyAction::RunDesignated, 1105, "RUN", TypingNone},   // and after the whole call calls
        {"ends circ ", {}, KeyAction::Consumed, 0, "", TypingNothing},          // CIRCULATE goes on from CIRC
        {"as couples circulate\r", {}, KeyAction::RunDesignated, 1191, "CIRCULATE", TypingNone},
    };
    for (const auto& k : cases) {
        KeyContext c;
        c.kList = &callable;
        std::vector<QString> all = names;   // the actives rows are calls of the catalog too
        for (const auto& [id, name] : actives) all.push_back(name.toUpper());
        c.callNames = &all;
        c.callName = [](int32_t code) {
            return code == 132025 ? QString("CIRCULATE") : code == 155025 ? QString("CENTERS IN") : QString("RUN");
        };
        c.activesName = [](int id) { return actives.count(id) ? actives.at(id) : QString(); };
        c.greyed = [&k](int i) { return std::find(k.greyed.begin(), k.greyed.end(), i) != k.greyed.end(); };
        Typing t;
        KeyOutcome last;
        for (const char* p = k.keys; *p; ++p) last = KeyStep(t, static_cast<unsigned char>(*p), c);
        EXPECT_EQ(last.action, k.action) << k.keys;
        EXPECT_EQ(last.code, k.code) << k.keys;
        if (last.action == KeyAction::RunDesignated) {
            EXPECT_EQ(last.caption, QString::fromLatin1(k.caption)) << k.keys;
            EXPECT_TRUE(t.text.isEmpty()) << k.keys;
        } else if (last.action == KeyAction::Consumed) {
            EXPECT_EQ(t.caption, QString::fromLatin1(k.caption)) << k.keys;
            EXPECT_EQ(t.colour, k.colour) << k.keys;
        }
    }
    // With the dancers chosen the call is the first entry of theirs it begins that runs with them:
    // a near miss would choose other dancers.
    const std::vector<KEntry> theirs{{"CIRC", 3132025}, {"CIRCULATE", 132025}, {"RUN", 174025}};
    EXPECT_EQ(DesignatedCall(theirs, "CIRC"), 1);
    EXPECT_EQ(DesignatedCall(theirs, "run"), 2);
    EXPECT_EQ(DesignatedCall(theirs, "SWING"), -1);
    EXPECT_EQ(DesignatedCall(theirs, ""), -1);
    // A refused designated call stays to be mended, red.
    Typing t;
    t.text = "ENDS SWING THRU";
    const KeyOutcome refused = RefuseTyping(t);
    EXPECT_TRUE(refused.beep);
    EXPECT_TRUE(t.refused);
    EXPECT_EQ(t.colour, TypingNothing);
    EXPECT_EQ(t.text, "ENDS SWING THRU");
}

// ---- The rectangle -----------------------------------------------------------------------------------

struct HexLab {
    QChar frame;
    int index;
    const char* caption;
    uint32_t colour;
};

// The twelve-dancer panel of a rectangle formation: ALL selected, CT4 (3) and OUT8 (4), HD, SD,
// BX greyed, the any-hand label.
const std::vector<HexLab> kTwelve{
    {u'R', 0, "ALL", 0xFFC4F0}, {u'R', 1, "CT8", 0xFFFFFF}, {u'R', 2, "OUT4", 0xFFFFFF},
    {u'R', 3, "CT4", 0xFFFFFF}, {u'R', 4, "OUT8", 0xFFFFFF}, {u'R', 5, "HD", 0xFFFFFF},
    {u'R', 6, "SD", 0xFFFFFF},  {u'R', 9, "BX", 0xE8D8D8},   {u'R', 11, "BS", 0xFFFFFF},
    {u'R', 13, "CPL", 0xFFFFFF}, {u'R', 14, "12", 0xFFFFFF}, {u'R', 20, "ANYHND", 0xFFFFFF},
};

HexActivesView View(const std::vector<HexLab>& labs, bool centre = false, bool split = false) {
    HexActivesView v;
    v.centreEight = centre;
    v.split = split;
    v.look = [labs](QChar f, int i) {
        for (const HexLab& l : labs)
            if (l.frame == f && l.index == i) return HexLabelLook{QString::fromLatin1(l.caption), true, l.colour};
        return HexLabelLook{};
    };
    return v;
}

struct HexCase {
    const char* typed;
    const char* code;   // HexKeyFindLab on the twelve-dancer panel
    const char* name;   // HexKeyGetNme
};

TEST(HexKeyGrammar, ShortcutsNameTheLabelsOfTheTwelveDancerPanel) {
    const HexCase cases[] = {
        {"A", "", "ALL"},             // ALL is selected already (not greyed: found)
        {"H", "R05", "HEADS"},        {"S", "R06", "SIDES"},      {"C4", "R03", "CENTER 4"},
        {"O8", "R04", "OUTSIDE 8"},   {"C8", "R01", "CENTER 8"},  {"O4", "R02", "OUTSIDE 4"},
        {"BX", "", "BEAUS"},          {"B", "R11", "BOYS"},       {"CP", "R13", "AS COUPLES"},
        {"12", "R14", "ALL 12"},      {"AN", "R20", "ANY HAND"},  {"AR", "A00", "ARKY"},
        {"G", "", "GIRLS"},           {"HD", "", "HEADS"},        {"3", "", "3 BY 3"},
        {"ZZ", "", ""},
    };
    const HexActivesView v = View(kTwelve);
    for (const HexCase& c : cases) {
        QString expected = QString::fromLatin1(c.code);
        if (QString::fromLatin1(c.typed) == "A") expected = "R00";
        EXPECT_EQ(HexKeyFindLab(c.typed, v), expected) << c.typed;
        EXPECT_EQ(HexKeyGetNme(c.typed), QString::fromLatin1(c.name)) << c.typed;
    }
    // A formation group that captions its buttons otherwise: the shortcuts follow the captions.
    const HexActivesView grouped = View({{u'R', 0, "ALL", 0xFFC4F0}, {u'R', 1, "HD", 0xFFFFFF}, {u'R', 2, "SD", 0xFFFFFF},
                                         {u'R', 3, "CT", 0xFFFFFF}, {u'R', 4, "END", 0xFFFFFF}});
    EXPECT_EQ(HexKeyFindLab("C", grouped), "R03");
    EXPECT_EQ(HexKeyFindLab("E", grouped), "R04");
    EXPECT_EQ(HexKeyFindLab("C4", grouped), "") << "no button shows CT4 here";
    EXPECT_EQ(HexKeyGetNme("CT/W"), "CENTERS OF WAVE");
    EXPECT_EQ(HexKeyGetNme("ANY"), "ANY HAND");
    // Centre-eight mode: "O8" is the selector of the centre-eight frame; ARKY is its own label.
    const HexActivesView centre = View({{u'Z', 44, "O8", 0xFFFFFF}, {u'C', 16, "ALL", 0xFFFFFF}}, true);
    EXPECT_EQ(HexKeyFindLab("O8", centre), "Z44");
    EXPECT_EQ(HexKeyFindLab("A", centre), "C16");
    EXPECT_EQ(HexKeyFindLab("AR", centre), "A01");
    EXPECT_EQ(HexKeyFindLab("C4", View({{u'Z', 7, "CT4", 0xFFFFFF}}, false, true)), "Z07");
}

struct HexKeys {
    const char* name;
    const char* keys;
    bool idle;
    KeyAction action;
    QString actionText;   // the label code clicked, or ""
    int32_t code;
    const char* text;
    const char* caption;
    uint32_t colour;
    int16_t pending;
};

TEST(HexKeyGrammar, KeySequences) {
    const std::vector<KEntry> list{{"CIRCLE", 327202}, {"HOME", 12}, {"U", 1}};
    const HexKeys cases[] = {
        {"H picks the heads label", "h", true, KeyAction::Consumed, "", 0, "H", "HEADS", TypingActives, 0},
        {"enter clicks it", "h\r", true, KeyAction::ClickActivesLabel, "R05", 0, "", "", TypingNone, 0},
        {"a call by its name", "cir", true, KeyAction::Consumed, "", 0, "CIR", "CIRCLE LEFT", TypingCall, 0},
        {"enter runs the call", "cir\r", true, KeyAction::RunCall, "", 327202, "", "", TypingNone, 0},
        {"space calls a whole name", "circle ", true, KeyAction::RunCall, "", 327202, "", "", TypingNone, 0},
        {"space after part of a name is its blank", "cir ", true, KeyAction::Consumed, "", 0, "CIR ", "", TypingNothing, 0},
        {"the generic turn U", "u\r", true, KeyAction::RunCall, "", 1, "", "", TypingNone, 0},
        {"nonsense stays red", "qq\r", true, KeyAction::Consumed, "", 0, "QQ", "", TypingNothing, 0},
        {"typed while dancing waits", "cir", false, KeyAction::Consumed, "", 0, "CIR", "", TypingNone, 1},
        {"enter while dancing waits", "cir\r", false, KeyAction::Pending, "", 0, "CIR", "", TypingNone, 2},
        {"the square's HD is no shortcut here", "hd", true, KeyAction::Consumed, "", 0, "HD", "", TypingNothing, 0},
        {"escape quits", "h\x1b", true, KeyAction::Unload, "", 0, "H", "HEADS", TypingActives, 0},
    };
    for (const HexKeys& k : cases) {
        HexKeyContext c;
        c.idle = k.idle;
        c.view = View(kTwelve);
        c.kList = &list;
        c.callName = [](int32_t code) { return code == 327202 ? QString("CIRCLE LEFT") : QString("TURN"); };
        Typing t;
        int16_t pending = 0;
        KeyOutcome out;
        for (const char* p = k.keys; *p; ++p) out = HexKeyStep(t, static_cast<unsigned char>(*p), pending, c);
        EXPECT_EQ(out.action, k.action) << k.name;
        if (k.action == KeyAction::ClickActivesLabel) {
            EXPECT_EQ(out.caption, k.actionText) << k.name;
        }
        EXPECT_EQ(out.code, k.code) << k.name;
        EXPECT_EQ(t.text, QString::fromLatin1(k.text)) << k.name;
        EXPECT_EQ(t.caption, QString::fromLatin1(k.caption)) << k.name;
        EXPECT_EQ(t.colour, k.colour) << k.name;
        EXPECT_EQ(pending, k.pending) << k.name;
    }
}

// An Enter pressed while a call danced runs at the end what the text names then.
TEST(HexKeyGrammar, PendingEnterRunsAtTheEndOfTheCall) {
    const std::vector<KEntry> list{{"CIRCLE", 327202}};
    HexKeyContext c;
    c.idle = false;
    c.view = View(kTwelve);
    c.kList = &list;
    Typing t;
    int16_t pending = 0;
    for (char k : std::string("c4\r")) HexKeyStep(t, k, pending, c);
    EXPECT_EQ(pending, 2);
    const KeyOutcome out = HexKeyCall(t, pending, c);
    EXPECT_EQ(out.action, KeyAction::ClickActivesLabel);
    EXPECT_EQ(out.caption, "R03");
    EXPECT_EQ(pending, 0);
    EXPECT_TRUE(t.text.isEmpty());
}

}  // namespace
