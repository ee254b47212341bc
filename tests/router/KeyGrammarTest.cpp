// The square's key grammar as a table of key sequences and the results they give.
#include "console/KeyGrammar.h"

#include <gtest/gtest.h>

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
    {"space is enter under the standard names", "hds ", 9, false, true, {}, KeyAction::RunCall, 5025, "", "", TypingNone},
    {"space is a character under CUSTOM", "sq ", 10, false, true, {}, KeyAction::Consumed, 0, "SQ ", "SQUARE THRU", TypingCall},
    {"generic turn by its text", "fcp\r", 9, false, true, {}, KeyAction::RunCall, 2, "", "", TypingNone},
    {"H selects heads", "h", 9, false, true, {}, KeyAction::Consumed, 0, "H", "ACTIVES 1110", TypingActives},
    {"H with heads greyed goes to the calls", "h", 9, false, true, {1}, KeyAction::Consumed, 0, "H", "HEADS FORWARD", TypingCall},
    {"enter on actives selects them", "h\r", 9, false, true, {}, KeyAction::SelectActives, 1110, "", "", TypingNone},
    {"IH is heads infacers", "ih\r", 9, false, true, {}, KeyAction::SelectActives, 1111, "", "", TypingNone},
    {"VEBL very end belles", "vebl\r", 9, false, true, {}, KeyAction::SelectActives, 1168, "", "", TypingNone},
    {"VEBL refused when BL greyed", "vebl", 9, false, true, {10}, KeyAction::Consumed, 0, "VEBL", "", TypingNone},
    {"CP as couples", "cp\r", 9, false, true, {}, KeyAction::SelectActives, 1191, "", "", TypingNone},
    {"HD is no actives shortcut", "hd", 9, false, true, {}, KeyAction::Consumed, 0, "HD", "HEADS FORWARD", TypingCall},
    {"region while asymmetric calling", "#2", 9, true, true, {}, KeyAction::Consumed, 0, "#2", "ASYM #2", TypingActives},
    {"enter on a region selects its group", "#c\r", 9, true, true, {}, KeyAction::SelectRegion, 5, "", "", TypingNone},
    {"#2 without asymmetric calling is no region", "#2", 9, false, true, {}, KeyAction::Consumed, 0, "#2", "", TypingNone},
    {"backspace re-resolves", "squ\b\b", 9, false, true, {}, KeyAction::Consumed, 0, "S", "ACTIVES 1120", TypingActives},
    {"nothing matches: enter does nothing", "zz\r", 9, false, true, {}, KeyAction::Consumed, 0, "ZZ", "", TypingNone},
    {"while a call animates nothing resolves", "hds", 9, false, false, {}, KeyAction::Consumed, 0, "HDS", "", TypingNone},
    {"13th character dropped", "abcdefghijklm", 9, false, true, {}, KeyAction::Consumed, 0, "ABCDEFGHIJKL", "", TypingNone},
    {"20 characters under FULL NAME", "abcdefghijklmnopqrstu", 11, false, true, {}, KeyAction::Consumed, 0, "ABCDEFGHIJKLMNOPQRST", "", TypingNone},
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

}  // namespace
