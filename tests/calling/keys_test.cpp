// Keyboard calling and the call labels in the floor windows, on the shipped database, driven as a
// caller drives them: keys typed into the window, labels clicked with the mouse.
//   The square: the resolved-call box shows the whole name of the variant Enter dances; nonsense
//   leaves the box empty and red and beeps.
//   The rectangle: its own actives shortcuts pick its own actives buttons; a typed call dances;
//   what is typed while a call dances is taken at its end; only white labels are taken; a label
//   clicked while a call dances waits (tan) and a further one is not taken.
#include "tests/common/CallPanelOf.h"
#include "console/HexKeyCalling.h"
#include "engine/HexDisp.h"
#include "floor/FloorParts.h"
#include "platform/ports/FakePorts.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Messenger.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UiInput.h"

#include <QListWidget>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using platform::ui::Label;

constexpr uint32_t White = 0xFFFFFF, Lavender = 0xE7CCCD, Tan = 0xC0F0FF, Pink = 0xFFC4F0;
constexpr uint32_t BoxCall = 0xCFB070, BoxActives = 0xE080EF, BoxNothing = 0xC0C0FF;

class Calling : public ShippedDatabaseTest {
protected:
    void TearDown() override { forms().reset(); }
    void settle(uint32_t ms = 30000) { fake.clock.advance(ms); }
    int beeps() const { return static_cast<int>(fake.sound.played.count(QStringLiteral("beep"))); }

    platform::FakePorts fake;
    MessageScript messages{QList<int>(16, 1)};
};

// ---- The square ---------------------------------------------------------------------------------------

class SquareKeys : public Calling {
protected:
    void SetUp() override {
        Calling::SetUp();
        resetFloorRegisters(1);
        d = &SetUpSquareFloor();
        ASSERT_TRUE(ChooseSquareFormation(*d, fake.clock, 2));   // STATIC SQUARE
    }
    Display* d = nullptr;
};

TEST_F(SquareKeys, TheBoxShowsTheWholeNameOfTheVariantEnterDances) {
    // A long name fits too: the type narrows.
    uiinput::Type(d->parts->keys.Target, "WW");
    EXPECT_EQ(d->KLab(2).Caption(), "WRONG WAY GRAND");
    EXPECT_LE(d->KLab(2).TextWidth(d->KLab(2).Caption()), d->KLab(2).Width());
    uiinput::Type(d->parts->keys.Target, "\b\b");
    uiinput::Type(d->parts->keys.Target, "H\n");   // heads
    EXPECT_EQ(d->floor.ActiveCode % 1000, 100);
    // (a shorter beginning shows SQUARE CHAIN THRU first: the heads dance it from here too)
    uiinput::Type(d->parts->keys.Target, "SQUARE THR");
    Label& box = d->KLab(2);
    EXPECT_EQ(box.Caption(), "SQUARE THRU 1") << "the first variant in text order, by its whole name";
    EXPECT_EQ(box.BackColor(), BoxCall);
    EXPECT_LE(box.TextWidth(box.Caption()), box.Width()) << "the name does not fit its box";
    const int lines = d->MList.ListCount();
    uiinput::Type(d->parts->keys.Target, "\n");
    EXPECT_EQ(d->floor.FloorState, 1) << "Enter dances the call shown";
    EXPECT_EQ(CurrentMvID / 1000, 21) << "SQUARE THRU 1 is danced";
    settle();
    EXPECT_EQ(d->MList.ListCount(), lines + 1);
    EXPECT_TRUE(box.Caption().isEmpty());
}

// A call's full name is typed as well as its label's short name: the blank after "SQUARE" goes on
// to SQUARE THRU 4 and does not run SQUARE THE SET.
TEST_F(SquareKeys, AFullNameIsTypedAndItsBlanksDoNotRunAShorterCall) {
    uiinput::Type(d->parts->keys.Target, "square ");
    EXPECT_EQ(d->floor.FloorState, 0) << "the blank ran a call";
    EXPECT_EQ(d->KLab(1).Caption(), "SQUARE ");
    uiinput::Type(d->parts->keys.Target, "\b\b\b\b\b\b\b");
    uiinput::Type(d->parts->keys.Target, "H\n");   // heads
    const int lines = d->MList.ListCount();
    uiinput::Type(d->parts->keys.Target, "square thru 4");
    EXPECT_EQ(d->KLab(2).Caption(), "SQUARE THRU 4");
    uiinput::Type(d->parts->keys.Target, " ");
    EXPECT_EQ(d->floor.FloorState, 1) << "Space after the whole name dances it";
    EXPECT_EQ(CurrentMvID / 1000, 24) << "SQUARE THRU 4 is danced";
    settle();
    EXPECT_EQ(d->MList.ListCount(), lines + 1);
    // The longest names fit the typed-text box too.
    uiinput::Type(d->parts->keys.Target, "a\nright and left thru");
    Label& typed = d->KLab(1);
    EXPECT_EQ(typed.Caption(), "RIGHT AND LEFT THRU");
    EXPECT_EQ(d->KLab(2).Caption(), "RIGHT AND LEFT THRU");
    EXPECT_LE(typed.TextWidth(typed.Caption()), typed.Width()) << "the typed name does not fit its box";
}

// A blank typed where a call's name has a hyphen is the hyphen: "u turn back" finds U-TURN BACK as
// "u-turn back" does, the blanks between its words do not run a shorter call, and Enter dances it.
TEST_F(SquareKeys, ABlankStandsForTheHyphenOfAName) {
    for (const char* typed : {"u turn back", "u-turn back", "U TURN BACK"}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(ChooseSquareFormation(*d, fake.clock, 2));   // STATIC SQUARE
        uiinput::Type(d->parts->keys.Target, "h\n");           // heads
        const int lines = d->MList.ListCount();
        uiinput::Type(d->parts->keys.Target, QString::fromLatin1(typed));
        EXPECT_EQ(d->floor.FloorState, 0) << "a blank ran a call";
        EXPECT_EQ(d->KLab(2).Caption(), "U-TURN BACK");
        EXPECT_EQ(d->KLab(2).BackColor(), BoxCall);
        uiinput::Type(d->parts->keys.Target, "\n");
        ASSERT_EQ(d->floor.FloorState, 1) << "Enter dances the call shown";
        EXPECT_EQ(CurrentMvID / 1000, 188) << "U-TURN BACK is danced";
        settle();
        EXPECT_EQ(d->MList.ListCount(), lines + 1);
    }
    // Space after it is the blank of a longer name (U-TURN BACK BOYS RIGHT GIRLS LEFT), as after
    // "u-turn back": no call runs; taken back, Enter dances U-TURN BACK.
    ASSERT_TRUE(ChooseSquareFormation(*d, fake.clock, 2));
    uiinput::Type(d->parts->keys.Target, "h\nu turn back ");
    EXPECT_EQ(d->floor.FloorState, 0);
    uiinput::Type(d->parts->keys.Target, "\b");
    EXPECT_EQ(d->KLab(2).Caption(), "U-TURN BACK");
    uiinput::Type(d->parts->keys.Target, "\n");
    EXPECT_EQ(d->floor.FloorState, 1);
    EXPECT_EQ(CurrentMvID / 1000, 188);
    settle();
}

// The typed-call table after passes: a pass that finds what the last one found leaves the table
// and the window's table as they were, and a full name still finds its call; after a call the
// table is the new formation's, and a full name callable there is found.
TEST_F(SquareKeys, FullNamesAreFoundAfterAPassThatChangedNothingAndAfterANewFormation) {
    auto table = [&] {
        QList<QPair<QString, int32_t>> out;
        const platform::ui::ListItems& k = d->parts->calls.availability.KList;
        for (int i = 0; i < k.count(); ++i) out.append({k.text(i), k.data(i)});
        return out;
    };
    auto window = [&] {
        QList<QPair<QString, int32_t>> out;
        for (int i = 0; i < Panel(d).KList.ListCount(); ++i) out.append({Panel(d).KList.List(i), Panel(d).KList.ItemData(i)});
        return out;
    };
    uiinput::Type(d->parts->keys.Target, "h\n");   // heads
    const auto before = table();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(window(), before);
    uiinput::Type(d->parts->keys.Target, "h\n");   // heads again: the pass finds the same calls
    EXPECT_EQ(table(), before);
    EXPECT_EQ(window(), before);
    uiinput::Type(d->parts->keys.Target, "square thru 4");
    EXPECT_EQ(d->KLab(2).Caption(), "SQUARE THRU 4");
    EXPECT_EQ(d->KLab(2).BackColor(), BoxCall);
    uiinput::Type(d->parts->keys.Target, " ");
    ASSERT_EQ(d->floor.FloorState, 1) << "Space after the whole name dances it";
    EXPECT_EQ(CurrentMvID / 1000, 24);
    settle();
    const auto after = table();
    EXPECT_NE(after, before) << "the table is the new formation's";
    EXPECT_EQ(window(), after);
    uiinput::Type(d->parts->keys.Target, "a\nright and left thru");
    EXPECT_EQ(d->KLab(2).Caption(), "RIGHT AND LEFT THRU");
    EXPECT_EQ(d->KLab(2).BackColor(), BoxCall);
    uiinput::Type(d->parts->keys.Target, "\n");
    EXPECT_EQ(d->floor.FloorState, 1) << "Enter dances it";
    settle();
    // The window's hidden table, once shown, lists the table's texts.
    Panel(d).KList.setVisible(true);
    auto* rows = qobject_cast<QListWidget*>(Panel(d).KList.widget());
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->count(), Panel(d).KList.ListCount());
    for (int i = 0; i < rows->count(); ++i) EXPECT_EQ(rows->item(i)->text(), Panel(d).KList.List(i)) << i;
}

// In every formation the typed-call table is in text order (case ignored) and holds the short and
// the full name of every call a white label offers; such a call's full name typed is resolved.
TEST_F(SquareKeys, TheTypedCallTableIsInTextOrderInEveryFormation) {
    int formations = 0;
    QMap<int, QList<QPair<QString, int32_t>>> tables;
    for (int formID = 1; formID <= 40; ++formID) {
        if (!ChooseSquareFormation(*d, fake.clock, formID)) continue;
        ++formations;
        const platform::ui::ListItems& k = d->parts->calls.availability.KList;
        for (int i = 0; i < k.count(); ++i) tables[formID].append({k.text(i), k.data(i)});
        QSet<QString> texts;
        for (int i = 0; i < k.count(); ++i) {
            texts.insert(k.text(i));
            if (i > 0) {
                EXPECT_LE(platform::ui::ListItems::compare(k.text(i - 1), k.text(i)), 0) << formID << ": " << k.text(i).toStdString();
            }
        }
        QString fullName;
        for (int n = 0; n < 337; ++n) {
            if (!Panel(d).CLab.exists(n)) continue;
            const Label& l = Panel(d).CLab(n);
            if (!l.Visible() || l.BackStyle() != 1 || l.BackColor() != White || l.BorderStyle() == 1) continue;
            EXPECT_TRUE(texts.contains(l.Caption())) << formID << ": " << l.Caption().toStdString();
            EXPECT_TRUE(texts.contains(l.ToolTipText())) << formID << ": " << l.ToolTipText().toStdString();
            if (fullName.isEmpty() && l.ToolTipText() != l.Caption() && !l.ToolTipText().contains(u'(')) fullName = l.ToolTipText();
        }
        if (fullName.isEmpty()) continue;
        uiinput::Type(d->parts->keys.Target, fullName.toLower());
        EXPECT_EQ(d->KLab(2).Caption(), fullName) << formID;
        uiinput::Type(d->parts->keys.Target, QString(fullName.size(), u'\b'));   // typed away again
    }
    EXPECT_GE(formations, 3);
    // Back in each formation with the same actives: the same table as on the first visit; the
    // heads alone: another table, and all again: the first one.
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        ASSERT_TRUE(ChooseSquareFormation(*d, fake.clock, it.key()));
        auto table = [&] {
            QList<QPair<QString, int32_t>> out;
            const platform::ui::ListItems& k = d->parts->calls.availability.KList;
            for (int i = 0; i < k.count(); ++i) out.append({k.text(i), k.data(i)});
            return out;
        };
        EXPECT_EQ(table(), it.value()) << it.key();
        uiinput::Type(d->parts->keys.Target, "h\n");
        const auto heads = table();
        for (int i = 1; i < heads.size(); ++i) {
            EXPECT_LE(platform::ui::ListItems::compare(heads[i - 1].first, heads[i].first), 0) << it.key();
        }
        uiinput::Type(d->parts->keys.Target, "a\n");
        EXPECT_EQ(table(), it.value()) << it.key();
    }
}

// Typed actives mark the dancers on the floor as a click on the actives button marks them.
TEST_F(SquareKeys, TypedActivesMarkTheDancersAsTheButtonDoes) {
    settle(500);
    const QImage unmarked = d->SPic.Image();
    const struct {
        const char* typed;
        int button;   // ActLab of the same actives
    } cases[] = {{"b\n", 11}, {"h\n", 1}, {"g\n", 12}};
    for (const auto& c : cases) {
        ASSERT_TRUE(ChooseSquareFormation(*d, fake.clock, 2));
        uiinput::Click(d->ActLab(0));   // ALL, as the typed shortcut starts from
        uiinput::Click(d->ActLab(c.button));
        settle(500);
        const QImage clicked = d->SPic.Image();
        ASSERT_NE(clicked, unmarked) << c.typed << ": the button marks the dancers";
        ASSERT_TRUE(ChooseSquareFormation(*d, fake.clock, 2));
        uiinput::Click(d->ActLab(0));
        uiinput::Type(d->parts->keys.Target, c.typed);
        settle(500);
        EXPECT_EQ(d->ActLab(c.button).BackColor(), Pink) << c.typed;
        EXPECT_EQ(d->SPic.Image(), clicked) << c.typed << " typed marks the dancers as the button does";
    }
}

// A key held with Alt or Ctrl (the Display menu's Alt+D, a shortcut) is never typed as a call:
// the typing box stays as it was, nothing is offered and nothing dances.
TEST_F(SquareKeys, KeysWithAltOrCtrlAreNotTyped) {
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;
    } cases[] = {
        {Qt::Key_D, Qt::AltModifier, "d"},
        {Qt::Key_S, Qt::AltModifier, "s"},
        {Qt::Key_D, Qt::ControlModifier, "\x04"},
        {Qt::Key_Return, Qt::AltModifier, "\r"},
        {Qt::Key_Space, Qt::ControlModifier, " "},
    };
    for (const auto& c : cases) {
        uiinput::SystemKey(d->parts->keys.Target.widget(), c.key, c.mods, QString::fromLatin1(c.text));
        EXPECT_TRUE(d->KLab(1).Caption().isEmpty()) << c.text;
        EXPECT_TRUE(d->KLab(2).Caption().isEmpty()) << c.text;
        EXPECT_EQ(d->floor.FloorState, 0) << c.text;
    }
    // With a name typed, Alt+Enter does not dance it either; the plain keys still do.
    uiinput::Type(d->parts->keys.Target, "SQ");
    uiinput::SystemKey(d->parts->keys.Target.widget(), Qt::Key_Return, Qt::AltModifier, QStringLiteral("\r"));
    EXPECT_EQ(d->KLab(1).Caption(), "SQ");
    EXPECT_EQ(d->floor.FloorState, 0);
    uiinput::Type(d->parts->keys.Target, "\n");
    EXPECT_EQ(d->floor.FloorState, 1);
}

TEST_F(SquareKeys, NonsenseLeavesTheBoxEmptyAndRedAndBeeps) {
    uiinput::Type(d->parts->keys.Target, "QQ");
    EXPECT_TRUE(d->KLab(2).Caption().isEmpty());
    EXPECT_EQ(d->KLab(2).BackColor(), BoxNothing);
    EXPECT_EQ(beeps(), 1);
    const int lines = d->MList.ListCount();
    uiinput::Type(d->parts->keys.Target, "\n");
    EXPECT_EQ(beeps(), 2) << "Enter on nonsense beeps again";
    EXPECT_EQ(d->floor.FloorState, 0);
    EXPECT_EQ(d->MList.ListCount(), lines);
    EXPECT_EQ(d->KLab(1).Caption(), "QQ") << "the text stays to be mended";
    uiinput::Type(d->parts->keys.Target, "\b\b");
    EXPECT_EQ(d->KLab(2).BackColor(), 0xF0F0F0u);
}

// Enter on a text that names nothing refuses it: the box shows it red for a moment and then it
// goes, so that the next call is typed on an empty box. A key typed during that moment begins a
// new text. The issue seen: "SQ THRU 4 ASWING THR" after "a" Enter and "swing thru" Enter.
TEST_F(SquareKeys, EnterOnNonsenseRefusesItAndTheTextGoes) {
    platform::ui::TextBox& keys = d->parts->keys.Target;
    const int lines = d->MList.ListCount();
    uiinput::Type(keys, "QQ\n");
    EXPECT_EQ(d->KLab(1).Caption(), "QQ") << "the refused text is shown a moment";
    EXPECT_EQ(d->KLab(2).BackColor(), BoxNothing);
    settle(console::KeyCalling::RefusedMs + 50);
    EXPECT_TRUE(d->KLab(1).Caption().isEmpty()) << "then it goes";
    EXPECT_TRUE(d->KLab(2).Caption().isEmpty());
    EXPECT_EQ(d->KLab(2).BackColor(), 0xF0F0F0u);
    // Typed straight on after a refused text: a new text, which calls.
    uiinput::Type(keys, "sq thru 4\n");   // ALL can not square thru from the static square
    EXPECT_EQ(d->floor.FloorState, 0);
    uiinput::Type(keys, "h\n");
    EXPECT_EQ(d->ActLab(1).BackColor(), Pink) << "H after the refused text selects the heads";
    EXPECT_TRUE(d->KLab(1).Caption().isEmpty());
    uiinput::Type(keys, "sq thru 4\n");
    EXPECT_EQ(d->floor.FloorState, 1) << "heads square thru 4 dances";
    EXPECT_EQ(CurrentMvID / 1000, 24);
    // A call typed and entered while the dancers move waits its turn, as a clicked label does:
    // it dances from the end of the call, and both are recorded.
    uiinput::Type(keys, "a\n");
    uiinput::Type(keys, "pass thru\n");
    EXPECT_EQ(d->floor.FloorState, 1) << "the square thru still dances";
    EXPECT_NE(d->QueuedCall.MvID, 0) << "the typed call waits";
    settle();
    EXPECT_TRUE(d->KLab(1).Caption().isEmpty());
    ASSERT_EQ(d->MList.ListCount(), lines + 2) << "both calls recorded";
    EXPECT_TRUE(d->MList.List(lines + 1).contains("PASS THRU")) << qPrintable(d->MList.List(lines + 1));
    // A second typed call while one already waits is refused where the caller sees and hears it.
    uiinput::Click(d->CmdLab(7));   // Reset
    settle();
    ASSERT_TRUE(ChooseSquareFormation(*d, fake.clock, 2));
    const int fresh = d->MList.ListCount();
    uiinput::Type(keys, "h\n");
    uiinput::Type(keys, "sq thru 4\n");
    ASSERT_EQ(d->floor.FloorState, 1);
    uiinput::Type(keys, "a\n");
    uiinput::Type(keys, "pass thru\n");
    ASSERT_NE(d->QueuedCall.MvID, 0);
    const int before = beeps();
    uiinput::Type(keys, "pass thru\n");
    EXPECT_TRUE(d->XShape.Visible()) << "the call that cannot wait is refused where the caller sees it";
    EXPECT_EQ(beeps(), before + 1) << "and hears it";
    settle();
    settle();
    EXPECT_EQ(d->MList.ListCount(), fresh + 2) << "the waiting call danced, the refused one not";
    // Typed while a call dances and Enter pressed after its end: it resolves then and runs.
    uiinput::Type(keys, "a\n");
    uiinput::Type(keys, "u\n");
    ASSERT_EQ(d->floor.FloorState, 2) << "U-TURN BACK dances";
    uiinput::Type(keys, "u");
    EXPECT_TRUE(d->KLab(2).Caption().isEmpty()) << "nothing resolves while the dancers move";
    settle();
    uiinput::Type(keys, "\n");
    EXPECT_EQ(d->floor.FloorState, 2) << "Enter at rest resolves the text typed meanwhile and runs it";
    settle();
}

// A click on an actives label gives up what was typed, on the square and on the touch floor.
TEST_F(SquareKeys, AnActivesClickClearsTheTyping) {
    uiinput::Type(d->parts->keys.Target, "sq");
    ASSERT_EQ(d->KLab(1).Caption(), "SQ");
    uiinput::Click(d->ActLab(2));
    EXPECT_TRUE(d->KLab(1).Caption().isEmpty());
    EXPECT_TRUE(d->KLab(2).Caption().isEmpty());
    EXPECT_EQ(d->KLab(2).BackColor(), 0xF0F0F0u);
    // A refused text goes at once with the click.
    uiinput::Type(d->parts->keys.Target, "QQ\n");
    uiinput::Click(d->ActLab(0));
    EXPECT_TRUE(d->KLab(1).Caption().isEmpty());
    EXPECT_EQ(d->KLab(2).BackColor(), 0xF0F0F0u);
}

// A call typed after the dancers it names ("ENDS CIRCULATE", as one text and Enter) dances as the
// dancers' button and the call's label dance it; a call those dancers cannot dance is refused and
// the dancers chosen before stay chosen.
TEST_F(SquareKeys, ACallTypedAfterItsDancersDancesAsTheButtonAndTheLabel) {
    auto labelOf = [this](int callID) {
        for (int k = 0; k < console::CallLabelCount; ++k)
            if (Panel(d).CLab(k).Tag().toInt() / 1000 == callID) return k;
        return -1;
    };
    auto floorNow = [this] {
        QStringList out;
        for (int k = 1; k <= 8; ++k)
            out << QStringLiteral("%1,%2,%3").arg(d->floor.DancerX[k]).arg(d->floor.DancerY[k]).arg(d->floor.DancerCodes[k]);
        return (out.join(u' ') + QStringLiteral(" | ") + d->MList.List(d->MList.ListCount() - 1)).toStdString();
    };
    const struct {
        int formID;
        const char* typed;
        int button;   // the dancers' ActLab
        int callID;   // the call's label
    } cases[] = {
        {25, "ends circulate\n", 4, 132},        // facing lines: the ends circulate
        {25, "centers circulate\n", 3, 132},
        {31, "boys run\n", 11, 174},             // right-hand waves
        {31, "ends circ\n", 4, 132},             // a label's short name after the dancers
        {25, "as couples touch 1/4\n", 13, 144},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ChooseSquareFormation(*d, fake.clock, c.formID));
        uiinput::Click(d->ActLab(0));
        uiinput::Click(d->ActLab(c.button));
        const int label = labelOf(c.callID);
        ASSERT_GE(label, 0) << c.typed;
        uiinput::Click(Panel(d).CLab(label));
        ASSERT_EQ(d->floor.FloorState, 1) << c.typed << ": the button and the label dance it";
        settle();
        const std::string clicked = floorNow();
        ASSERT_TRUE(ChooseSquareFormation(*d, fake.clock, c.formID));
        uiinput::Click(d->ActLab(0));
        uiinput::Type(d->parts->keys.Target, c.typed);
        EXPECT_EQ(d->floor.FloorState, 1) << c.typed << " dances";
        settle();
        EXPECT_EQ(floorNow(), clicked) << c.typed << " dances as the button and the label";
    }
    // While the dancers' name is typed the box is not red, and nothing beeps.
    ASSERT_TRUE(ChooseSquareFormation(*d, fake.clock, 25));
    uiinput::Click(d->ActLab(0));
    const int quiet = beeps();
    for (const char* part : {"E", "N", "D", "S", " "}) {
        uiinput::Type(d->parts->keys.Target, part);
        EXPECT_NE(d->KLab(2).BackColor(), BoxNothing) << "after " << part;
    }
    uiinput::Type(d->parts->keys.Target, "CIRC");
    EXPECT_EQ(d->KLab(2).Caption().toStdString(), "ENDS CIRCULATE");
    EXPECT_EQ(d->KLab(2).BackColor(), BoxCall);
    EXPECT_EQ(beeps(), quiet);
    uiinput::Type(d->parts->keys.Target, "\b\b\b\b\b\b\b\b\b");
    // Dancers who cannot dance the call: refused, red, the text kept to be mended, ALL still chosen.
    uiinput::Type(d->parts->keys.Target, "ends wheel and deal\n");
    EXPECT_EQ(d->floor.FloorState, 0);
    EXPECT_EQ(d->KLab(1).Caption().toStdString(), "ENDS WHEEL AND DEAL");
    EXPECT_EQ(d->KLab(2).BackColor(), BoxNothing);
    EXPECT_EQ(beeps(), quiet + 1);
    EXPECT_EQ(d->ActLab(0).BackColor(), Pink) << "the dancers chosen before are chosen again";
    EXPECT_NE(d->ActLab(4).BackColor(), Pink);
}

// ---- The rectangle ------------------------------------------------------------------------------------

class RectangleCalling : public Calling {
protected:
    void SetUp() override {
        Calling::SetUp();
        resetFloorRegisters(2);
        r = &SetUpRectangleFloor();
        choose(202);
    }
    void choose(int formID) {
        if (!ChooseRectangleFormation(*r, fake.clock, formID)) FAIL() << "formation " << formID << " not listed";
    }
    // The actives button showing a caption, -1 none.
    int button(const QString& caption) {
        for (int b = 0; b < engine::HxButtonCount; ++b)
            if (r->HxActLab.exists(b) && r->HxActLab(b).Caption() == caption) return b;
        return -1;
    }
    int labelOf(int callID) {
        for (int k = 0; k < console::CallLabelCount; ++k)
            if (Panel(r).CLab(k).Tag().toInt() / 1000 == callID) return k;
        return -1;
    }
    HexDisp* r = nullptr;
};

// The rectangle's shortcuts pick the rectangle's buttons by their captions.
TEST_F(RectangleCalling, ActivesShortcutsPickTheRectanglesOwnButtons) {
    const struct {
        const char* typed;
        const char* caption;   // the button that must be selected
        const char* name;      // shown in the box before Enter
    } cases[] = {{"H", "HD", "HEADS"}, {"S", "SD", "SIDES"}, {"B", "BS", "BOYS"}, {"G", "GS", "GIRLS"}, {"A", "ALL", "ALL"}};
    for (const auto& c : cases) {
        const int b = button(c.caption);
        ASSERT_GE(b, 0) << c.caption;
        uiinput::Type(r->parts->keys.Target, c.typed);
        EXPECT_EQ(r->KLab(2).Caption(), c.name) << c.typed;
        EXPECT_EQ(r->KLab(2).BackColor(), BoxActives) << c.typed;
        uiinput::Type(r->parts->keys.Target, "\n");
        settle(500);   // the floor redraws its marks
        EXPECT_EQ(r->HxActLab(b).BackColor(), Pink) << c.typed << " did not select " << c.caption;
        EXPECT_TRUE(r->KLab(1).Caption().isEmpty());
    }
    // "HD" is the square's way of naming nobody; on the rectangle it names no shortcut either.
    uiinput::Type(r->parts->keys.Target, "HD");
    EXPECT_NE(r->KLab(2).BackColor(), BoxActives);
    uiinput::Type(r->parts->keys.Target, "\b\b");
}

TEST_F(RectangleCalling, ATypedCallDancesAndNonsenseIsRed) {
    const int lines = r->MList.ListCount();
    // Space would type a blank here: CIRC begins longer names, so Enter calls it.
    uiinput::Type(r->parts->keys.Target, "CIRC\n");
    EXPECT_EQ(r->floor.FloorState, 1);
    settle();
    EXPECT_EQ(r->MList.ListCount(), lines + 1);
    uiinput::Type(r->parts->keys.Target, "CIRC");
    EXPECT_EQ(r->KLab(2).BackColor(), BoxCall);
    EXPECT_TRUE(r->KLab(2).Caption().startsWith("CIRCLE LEFT")) << qPrintable(r->KLab(2).Caption());
    uiinput::Type(r->parts->keys.Target, "\n");
    EXPECT_EQ(r->floor.FloorState, 1);
    settle();
    EXPECT_EQ(r->MList.ListCount(), lines + 2);
    uiinput::Type(r->parts->keys.Target, "QQQ");
    EXPECT_EQ(r->KLab(2).BackColor(), BoxNothing);
    EXPECT_TRUE(r->KLab(2).Caption().isEmpty());
    EXPECT_GE(beeps(), 1);
}

TEST_F(RectangleCalling, WhatIsTypedWhileACallDancesIsTakenAtItsEnd) {
    const int k = labelOf(51);   // FORWARD AND BACK
    ASSERT_GE(k, 0);
    uiinput::Click(Panel(r).CLab(k));
    ASSERT_EQ(r->floor.FloorState, 1);
    uiinput::Type(r->parts->keys.Target, "H\n");
    EXPECT_TRUE(r->KLab(2).Caption().isEmpty()) << "nothing resolves while the dancers move";
    EXPECT_EQ(r->parts->hexKeys->KeyPending, 2);
    EXPECT_NE(r->HxActLab(button("HD")).BackColor(), Pink);
    settle();
    EXPECT_EQ(r->HxActLab(button("HD")).BackColor(), Pink) << "the heads are picked when the call ends";
    EXPECT_EQ(r->parts->hexKeys->KeyPending, 0);
    EXPECT_TRUE(r->KLab(1).Caption().isEmpty());
}

TEST_F(RectangleCalling, OnlyWhiteLabelsAreTakenAndOneWaitsWhileACallDances) {
    // Heads only: some calls keep a move here but not for the heads (lavender).
    uiinput::Type(r->parts->keys.Target, "H\n");
    settle(500);
    int lavender = -1;
    for (int k = 4; k < console::CallLabelCount && lavender < 0; ++k)
        if (Panel(r).CLab(k).Visible() && Panel(r).CLab(k).BackStyle() == 1 && Panel(r).CLab(k).BackColor() == Lavender &&
            Panel(r).CLab(k).BorderStyle() == 0)
            lavender = k;
    ASSERT_GE(lavender, 0) << "no lavender label for the heads";
    const int lines = r->MList.ListCount();
    uiinput::Click(Panel(r).CLab(lavender));
    EXPECT_EQ(r->floor.FloorState, 0) << "a lavender label was danced";
    EXPECT_EQ(r->MList.ListCount(), lines);

    uiinput::Type(r->parts->keys.Target, "A\n");
    settle(500);
    const int first = labelOf(51), second = labelOf(108), third = labelOf(5);   // FWD BACK, 1/2 SASHAY, SW
    ASSERT_TRUE(first >= 0 && second >= 0 && third >= 0);
    ASSERT_EQ(Panel(r).CLab(second).BackColor(), White);
    uiinput::Click(Panel(r).CLab(first));
    ASSERT_EQ(r->floor.FloorState, 1);
    uiinput::Click(Panel(r).CLab(second));
    EXPECT_EQ(Panel(r).CLab(second).BackColor(), Tan) << "the waiting call's label";
    uiinput::Click(Panel(r).CLab(third));
    EXPECT_EQ(r->QueuedCall.MvID / 1000, 108) << "a further pick is not taken";
    settle();
    settle();
    EXPECT_EQ(r->MList.ListCount(), lines + 2);
    EXPECT_EQ(r->floor.FloorState, 0);
}

// On the rectangle a click on an actives button gives up what was typed; Enter on nonsense, and
// an Enter pressed while a call danced that names nothing at its end, are refused and go.
TEST_F(RectangleCalling, AnActivesClickClearsTypingAndNonsenseGoes) {
    uiinput::Type(r->parts->keys.Target, "CIR");
    ASSERT_EQ(r->KLab(1).Caption(), "CIR");
    uiinput::Click(r->HxActLab(button("HD")));
    EXPECT_TRUE(r->KLab(1).Caption().isEmpty());
    EXPECT_TRUE(r->KLab(2).Caption().isEmpty());
    uiinput::Click(r->HxActLab(button("ALL")));
    uiinput::Type(r->parts->keys.Target, "QQQ\n");
    EXPECT_EQ(r->KLab(1).Caption(), "QQQ");
    settle(console::KeyCalling::RefusedMs + 50);
    EXPECT_TRUE(r->KLab(1).Caption().isEmpty());
    const int k = labelOf(51);   // FORWARD AND BACK
    ASSERT_GE(k, 0);
    uiinput::Click(Panel(r).CLab(k));
    ASSERT_EQ(r->floor.FloorState, 1);
    uiinput::Type(r->parts->keys.Target, "QQ\n");
    settle();
    EXPECT_TRUE(r->KLab(1).Caption().isEmpty()) << "the Enter that waited found nothing and the text went";
    EXPECT_EQ(r->floor.FloorState, 0);
}

// "A" held down shows the rectangle's shortcuts; released, they go.
TEST_F(RectangleCalling, HoldingTheALabelShowsTheShortcuts) {
    uiinput::Press(r->parts->keys.ANmeLab);
    EXPECT_TRUE(r->parts->hexKeys->ShortText.Visible());
    EXPECT_TRUE(r->parts->hexKeys->ShortText.Text().contains("RECTANGLE ACTIVES"));
    EXPECT_TRUE(r->parts->hexKeys->ShortText.Text().contains("C4  CENTER 4"));
    uiinput::Release(r->parts->keys.ANmeLab);
    EXPECT_FALSE(r->parts->hexKeys->ShortText.Visible());
}

}  // namespace
