// The combination call on the square floor, driven through the controls the caller touches: the
// mode label "COMBI", the actives labels, the call labels, the slots' limit and fraction labels,
// OK and Cancel, the routine list and its commands, on the shipped database and the fake clock.
#include "tests/common/CallPanelOf.h"
#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "modes/combination/CombiRules.h"
#include "platform/ports/FakePorts.h"
#include "routines/PrintFrame.h"
#include "routines/RoutineFormat.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UserInput.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest picks this overload by argument lookup, and QString lives in the global namespace, so
// the function must stay outside the anonymous one below. With it a failed comparison shows the
// text in quotes, which makes captions such as " " and "" distinguishable.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << qPrintable(s) << '"'; }

using namespace userinput;

namespace {

constexpr int kSquareGroup = 1;
constexpr int kStaticSquare = 2;
constexpr int kHD = 1, kSD = 2, kALL = 0;
constexpr int kPassThru = 107, kForwardAndBack = 51, kRightAndLeftGrand = 103, kSwing = 5;
// kCombi indexes the mode labels WLab, while the other three index the command labels CmdLab.
constexpr int kOK = 30, kCancel = 22, kCombi = 3, kReset = 7;

// The base decides where the data comes from: ShippedDatabaseTest for most tests, plain
// ::testing::Test for CombiRoutine, which opens its own base first. As the base depends on a
// template parameter, its SetUp has to be called by its qualified name.
template <class Base>
class CombiFloor : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        resetFloorRegisters(1);
        // The registers are reset before the floor is built, and the group is picked before the
        // formation, because FormList is used only once the group's choice has settled. Each pick
        // gets 300 ms of fake time.
        d = &SetUpSquareFloor();
        ASSERT_TRUE(PickData(d->FormGroup, kSquareGroup));
        settle(300);
        ASSERT_TRUE(PickData(d->FormList, kStaticSquare));
        settle(300);
    }
    // GoogleTest runs this before the fixture's members are destroyed, so the forms are reset
    // while the fake ports and the message script still exist.
    void TearDown() override { forms().reset(); }
    // Advances the fake clock, so no real time passes. The default of 30 seconds is meant to
    // outlast the animation of a step; tests check FloorState 0 afterwards where that matters.
    void settle(uint32_t ms = 30000) { fake.clock.advance(ms); }

    // The call label that holds the call from the current formation.
    platform::ui::Label* label(int callID) {
        // Not every index need exist, so exists() is asked before the label is touched. The
        // integer division drops the last three digits of the tag: any tag from 107000 to 107999
        // belongs to call 107. Null means that no visible label holds the call.
        for (int k = 0; k < 337; ++k)
            if (Panel(d).CLab.exists(k) && Panel(d).CLab(k).Visible() && Panel(d).CLab(k).Tag().toInt() / 1000 == callID)
                return &Panel(d).CLab(k);
        return nullptr;
    }
    // The actives chosen (ALL first), then the call's label clicked.
    bool pick(int actives, int callID) {
        // Starting from ALL keeps an earlier choice from mixing with the new one. The call's label
        // is looked up only after the actives are clicked, so visibility is judged for the group
        // just chosen. A refused click or a missing label gives false, which callers assert on.
        if (!Click(d->ActLab(0))) return false;
        if (actives != 0 && !Click(d->ActLab(actives))) return false;
        platform::ui::Label* l = label(callID);
        return l && Click(*l);
    }
    // A label that already shows the caption is not clicked at all. With the fraction cycle " ", "
    // 1/2 ", " 1/3 ", " 2/3 ", reaching " 1/3 " from " " takes two clicks. The bound turns a
    // caption that never appears into a false result rather than an endless loop.
    bool clickUntil(platform::ui::Label& l, const QString& caption, int most = 13) {
        for (int i = 0; i < most && l.Caption() != caption; ++i)
            if (!Click(l)) return false;
        return l.Caption() == caption;
    }
    QStringList routine() const {
        QStringList out;
        for (int i = 0; i < d->MList.ListCount(); ++i) out << d->MList.List(i);
        return out;
    }
    // A snapshot of what a refused, cancelled or undone combination must leave alone. The
    // defaulted comparison covers every member, so a field added here is checked by all tests that
    // compare snapshots, and must also be filled in now().
    struct FloorNow {
        engine::SquareDancers dancers;
        int formID = 0, flip = 0, callingMode = 0;
        QStringList lines;
        QString beats, stateRecord;
        bool operator==(const FloorNow&) const = default;
    };
    FloorNow now() const {
        // Aggregate initialisation: the values must stand in the order in which FloorNow declares
        // its members. CallingMode is a global, so it differs between a snapshot with the panel
        // open and one with it closed.
        return {d->FloorDancers(), d->FormList.Tag().toInt(), d->floor.FloorFlip, CallingMode, routine(),
                d->BeatLab.Caption(), d->StateRecord};
    }
    bool dancersOn(int formID) {
        // The formation is loaded into the logo form and read back from its FmData, then matched
        // against the dancers under the floor's current flip. This tests the real positions,
        // independently of the formation number in FormList's tag, and leaves the logo form on the
        // formation asked for.
        forms().logo().FormOpen(static_cast<int16_t>(formID));
        const engine::FormationRecord rec = engine::ReadFormation(forms().logo().FmData);
        const engine::EndFormationMatch m = engine::MatchEndFormation(rec, d->FloorDancers(), d->floor.FloorFlip);
        return m.matched;
    }

    // The panel opened with the mode label, the calls picked into its slots, the fractions
    // clicked to their captions, OK clicked and the animation played.
    struct Pick {
        int actives, callID;
        // A single blank is the caption of a slot without a fraction, so the default needs no
        // click on a fresh panel. The limit is given as a number of clicks, since its captions
        // depend on the groups the formation offers.
        const char* fraction = " ";
        int limitClicks = 0;
    };
    // The first call must be picked before the second, because the panel fills slot 1 and then
    // frames slot 2. A failed ASSERT leaves only this function, not the test that called it, so
    // the tests check the outcome themselves. Without a second pick, slot 2 stays empty.
    void combine(const Pick& first, const Pick* second = nullptr) {
        ASSERT_TRUE(Click(d->WLab(kCombi)));
        ASSERT_TRUE(pick(first.actives, first.callID));
        ASSERT_TRUE(clickUntil(d->parts->combi.Fraction(1), QString::fromLatin1(first.fraction)));
        for (int i = 0; i < first.limitClicks; ++i) ASSERT_TRUE(Click(d->parts->combi.CMLimit(1)));
        if (second) {
            ASSERT_TRUE(pick(second->actives, second->callID));
            ASSERT_TRUE(clickUntil(d->parts->combi.Fraction(2), QString::fromLatin1(second->fraction)));
            for (int i = 0; i < second->limitClicks; ++i) ASSERT_TRUE(Click(d->parts->combi.CMLimit(2)));
        }
        ASSERT_TRUE(Click(d->CmdLab(kOK)));
        settle();
    }
    // The panel, its storing state and the global flag must agree; a panel that is merely visible
    // does not count as open.
    bool panelShown() const { return d->parts->combi.CMPanel.Visible() && d->parts->combi.Storing() && CombiPanelOpen; }
    // True only when all four labels are visible. False therefore does not prove that they are all
    // hidden, which is why the panel test checks them one by one.
    bool modeLabelsShown() const {
        for (int i = 0; i < 4; ++i)
            if (!d->WLab(i).Visible()) return false;
        return true;
    }
    QStringList codes() const {
        QStringList out;
        for (const ShownMessage& m : messages.shown) out << m.code;
        return out;
    }

    platform::FakePorts fake;
    // The parentheses matter: QList<int>(40, 1) is forty answers of 1, while braces would make a
    // list of the two numbers 40 and 1.
    MessageScript messages{QList<int>(40, 1)};
    Display* d = nullptr;
};

using Combi = CombiFloor<ShippedDatabaseTest>;

}  // namespace


// ---- The panel -------------------------------------------------------------------------------------------

TEST_F(Combi, TheModeLabelOpensThePanelWhichKeepsThePickedCallsUntilOK) {
    const FloorNow before = now();
    ASSERT_TRUE(Click(d->WLab(kCombi)));
    EXPECT_TRUE(codes().isEmpty()) << "no \"not available\" message";
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(CallingMode, 5);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(d->WLab(i).Visible()) << i;
    EXPECT_EQ(d->parts->combi.CMLab(1).Caption(), "Select Call 1");
    EXPECT_EQ(d->parts->combi.CMLab(2).Caption(), "Select Call 2");
    EXPECT_EQ(d->parts->combi.CMLab(1).BorderStyle(), 1) << "slot 1 takes the first call";
    EXPECT_FALSE(d->CmdLab(kOK).Enabled());
    ASSERT_TRUE(Click(d->ALab(1)));   // a generic turn does nothing while the panel is open
    settle();

    ASSERT_TRUE(pick(kHD, kPassThru));
    settle();
    EXPECT_TRUE(d->parts->combi.CMLab(1).Caption().endsWith("PASS THRU"));
    EXPECT_EQ(d->parts->combi.CMLab(1).BackColor(), 0xE0FFFFu);
    EXPECT_EQ(d->parts->combi.CMLab(2).BorderStyle(), 1) << "slot 2 takes the next";
    // One call is enough for OK; the second slot may stay empty.
    EXPECT_TRUE(d->CmdLab(kOK).Enabled());
    ASSERT_TRUE(pick(kSD, kForwardAndBack));
    settle();
    EXPECT_TRUE(d->parts->combi.CMLab(2).Caption().endsWith("FWD BACK"));
    FloorNow picked = now();
    // The open panel holds CallingMode at 5, the one difference expected here. It is set back so
    // that the comparison covers all the other fields.
    picked.callingMode = before.callingMode;
    EXPECT_EQ(picked, before) << "picking dances nothing and records nothing";

    // Clicking a slot frames it: the next call replaces its call.
    ASSERT_TRUE(Click(d->parts->combi.CMLab(1)));
    EXPECT_EQ(d->parts->combi.CMLab(1).BorderStyle(), 1);
    EXPECT_EQ(d->parts->combi.CMLab(2).BorderStyle(), 0);

    ASSERT_TRUE(Click(d->CmdLab(kCancel)));
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(modeLabelsShown());
    EXPECT_EQ(CallingMode, 0);
    EXPECT_EQ(now(), before);
    // A call now is danced as usual.
    ASSERT_TRUE(pick(kALL, kForwardAndBack));
    settle();
    // A fresh routine has two lines, its start and its arrangement, so the danced call is the
    // third.
    EXPECT_EQ(d->MList.ListCount(), 3);
}

TEST_F(Combi, LimitAndFractionLabelsStepThroughTheirCycles) {
    ASSERT_TRUE(Click(d->WLab(kCombi)));
    QStringList fractions;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Click(d->parts->combi.Fraction(1)));
        fractions << d->parts->combi.Fraction(1).Caption();
    }
    EXPECT_EQ(fractions, (QStringList{" 1/2 ", " 1/3 ", " 2/3 ", " "}));
    // The limit steps BS, GS, HD, ..., BL over the groups the formation offers, then none.
    QStringList expected;
    // The order of the numbers is the order of the cycle: 11 and 12 come before 1 to 10. Groups
    // that do not apply to the formation are skipped, so the expected list is built from the
    // floor's own state.
    for (int g : {11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
        if (d->actives.state[g] != engine::ActState::NotApplicable) expected << d->ActLab(g).Caption();
    // No limit is an empty caption, unlike no fraction, which is a single blank.
    expected << QString();
    // Guards against a hollow pass: at least three groups must be offered besides the empty entry.
    ASSERT_GE(expected.size(), 4);
    QStringList limits;
    for (int i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(Click(d->parts->combi.CMLimit(2)));
        limits << d->parts->combi.CMLimit(2).Caption();
    }
    EXPECT_EQ(limits, expected);
    // Only slot 2 was clicked, so this shows that the slots keep separate limits.
    EXPECT_EQ(d->parts->combi.CMLimit(1).Caption(), QString());
}

// ---- Dancing, recording ---------------------------------------------------------------------------------

TEST_F(Combi, TwoGroupsDanceTwoCallsAtOnceAndTheLineIsWrittenOnce) {
    // A named variable, because combine takes the second call by pointer.
    const Pick sides{kSD, kForwardAndBack};
    combine({kHD, kPassThru}, &sides);
    EXPECT_TRUE(codes().isEmpty());
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(modeLabelsShown());
    EXPECT_EQ(CallingMode, 0);
    EXPECT_EQ(d->floor.FloorState, 0);
    EXPECT_EQ(d->FormList.Tag().toInt(), 57) << "heads passed thru, sides back in place";
    EXPECT_TRUE(dancersOn(57));
    ASSERT_EQ(d->MList.ListCount(), 3);
    EXPECT_EQ(d->MList.List(2).trimmed(), "HD  PASS THRU /SD  FWD BACK");
    EXPECT_EQ(d->MList.ItemData(2), 8) << "the longer of the two calls";
    const QString r = routines::RoutineLineRecord(d->MList.List(1));
    ASSERT_EQ(r.size(), 34);
    EXPECT_EQ(routines::KindOfRecord(r, false), routines::RecordKind::CombiRecord);
    EXPECT_EQ(r.left(7), "107.002");
    // The tail starts at position 18: "C", two digits for the first call's limit, three for the
    // second call (051), four characters for its actives, then "006600". The four characters at 24
    // are taken from the record itself, so this line does not check them. 6 + 4 + 6 characters
    // after the first 18 give the 34 asserted above.
    EXPECT_EQ(r.mid(18), "C00051" + r.mid(24, 4) + "006600");
    EXPECT_TRUE(d->SShape.Visible()) << "the routine is unsaved";
}

TEST_F(Combi, AFirstCallAloneAndALimitedCall) {
    // All forward and back, limited to the heads: the sides stand still.
    combine({kALL, kForwardAndBack, " 1/2 ", 3});   // three clicks: BS, GS, HD
    ASSERT_EQ(d->parts->combi.CMLimit(1).Caption(), QString()) << "the panel was emptied";
    ASSERT_EQ(d->MList.ListCount(), 3);
    EXPECT_EQ(d->MList.List(2).trimmed(), "HD  1/2 FWD BACK") << "no \" /\" without a second call";
    EXPECT_EQ(d->MList.ItemData(2), 4) << "half of 8 beats";
    const QString r = routines::RoutineLineRecord(d->MList.List(1));
    // The two digits after "C" are the limit: 00 in the unlimited combination, 01 here for HD.
    EXPECT_EQ(r.mid(18, 3), "C01") << "limited to HD";
    EXPECT_EQ(r.mid(30, 1), "3") << "one half";
    EXPECT_NE(d->FormList.Tag().toInt(), 0);
    EXPECT_TRUE(dancersOn(d->FormList.Tag().toInt())) << "glided onto the formation found";
}

// ---- Failure paths: nothing changes -------------------------------------------------------------------

TEST_F(Combi, ADancerClaimedByBothCallsIsRefusedAndNothingChanges) {
    // A call is danced first, so the routine holds a real step that the refused combination could
    // have damaged.
    ASSERT_TRUE(pick(kALL, kForwardAndBack));
    settle();
    const FloorNow before = now();
    ASSERT_TRUE(Click(d->WLab(kCombi)));
    ASSERT_TRUE(pick(kHD, kPassThru));
    ASSERT_TRUE(pick(kALL, kForwardAndBack));   // the heads again
    // Taken with the panel open and both calls picked, so it already holds the combination mode.
    // The refusal is compared with this one, and its lines and dancers in turn with those from
    // before the panel was opened.
    FloorNow open = now();
    ASSERT_TRUE(Click(d->CmdLab(kOK)));
    settle();
    EXPECT_EQ(codes(), QStringList{"3071011"});
    EXPECT_EQ(messages.shown.value(0).text, "Combi call not available for selected active dancers!");
    EXPECT_EQ(now(), open) << "floor, mode and routine as they were";
    EXPECT_EQ(open.lines, before.lines);
    EXPECT_EQ(open.dancers, before.dancers);
    EXPECT_TRUE(panelShown()) << "the panel stays, with its calls";
    EXPECT_TRUE(d->parts->combi.CMLab(2).Caption().endsWith("FWD BACK"));
    EXPECT_FALSE(d->WLab(0).Visible()) << "still in the combination mode";
    EXPECT_EQ(d->floor.FloorState, 0);
}

TEST_F(Combi, ACallWithoutABlockForItsDancersIsRefusedAndNothingChanges) {
    // The same unusable call is tried in slot 1 and then in slot 2 behind a good first call, since
    // a refusal of the second must also discard the first.
    for (const bool second : {false, true}) {
        SCOPED_TRACE(second ? "second call" : "first call");
        // The script collects messages over both passes; without clearing, the second pass would
        // find two codes.
        messages.shown.clear();
        ASSERT_TRUE(Click(d->WLab(kCombi)));
        if (second) {
            ASSERT_TRUE(pick(kHD, kPassThru));
        }
        ASSERT_TRUE(pick(kSD, kSwing));   // a swing is danced by all only
        const FloorNow open = now();
        ASSERT_TRUE(Click(d->CmdLab(kOK)));
        settle();
        EXPECT_EQ(codes(), QStringList{"3071011"});
        EXPECT_EQ(now(), open);
        EXPECT_EQ(d->MList.ListCount(), 2) << "no line, not even the first call's";
        EXPECT_TRUE(panelShown());
        // Closes the panel, so that the next pass opens it afresh with empty slots.
        ASSERT_TRUE(Click(d->CmdLab(kCancel)));
    }
}

TEST_F(Combi, NoEndFormationReturnsToBeforeOnYes) {
    ASSERT_TRUE(pick(kALL, kForwardAndBack));
    settle();
    const FloorNow before = now();
    {
        // Answers the one question with 6, Yes. The block limits this script to the combination
        // that asks it.
        MessageScript yes{QList<int>{6}};
        // A third of this call stops the dancers between formations, so no end formation can be
        // matched and the question is asked.
        combine({kALL, kRightAndLeftGrand, " 1/3 "});
        ASSERT_EQ(yes.shown.size(), 1);
        EXPECT_EQ(yes.shown[0].code, "3072123");
        EXPECT_TRUE(yes.shown[0].text.startsWith("Could not find matching End Formation"));
    }
    FloorNow after = now();
    EXPECT_EQ(after, before) << "the dancers back where the formation says, the routine as it was";
    EXPECT_TRUE(dancersOn(kStaticSquare));
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(d->floor.FloorState, 0);
}

TEST_F(Combi, NoEndFormationOnNoEndsOnTheRoutinesLastStateWithoutTheCombination) {
    ASSERT_TRUE(pick(kALL, kForwardAndBack));
    settle();
    const FloorNow before = now();
    // 7 answers No.
    MessageScript no{QList<int>{7}};
    combine({kALL, kRightAndLeftGrand, " 1/3 "});
    ASSERT_EQ(no.shown.size(), 1);
    EXPECT_EQ(d->FormList.Tag().toInt(), kStaticSquare);
    EXPECT_TRUE(dancersOn(kStaticSquare)) << "positions and formation agree";
    EXPECT_EQ(d->FloorDancers(), before.dancers);
    ASSERT_EQ(d->MList.ListCount(), 5) << "closed: the step and its two closing lines";
    // Only the first 60 characters, the readable text, are compared. The rest of a line carries
    // the record that follows it, and closing the routine puts a new line after this one.
    EXPECT_EQ(d->MList.List(2).left(60), before.lines[2].left(60));
    // Indexes count from 0: start, arrangement and step are 0 to 2, so 3 is the first closing
    // line.
    EXPECT_EQ(d->MList.ListIndex(), 3) << "positioned on the routine's end";
}

TEST_F(Combi, StepBackDancesTheCombinationBackwards) {
    const FloorNow start = now();
    const Pick sides{kSD, kForwardAndBack};
    combine({kHD, kPassThru}, &sides);
    ASSERT_EQ(d->FormList.Tag().toInt(), 57);
    ASSERT_TRUE(Click(d->CmdLab(23)));   // "<" from the routine's end
    // Must be checked before settle, while the fake clock stands still; once time is advanced the
    // animation ends and the state is 0 again.
    EXPECT_EQ(d->floor.FloorState, 7) << "the combination animates backwards";
    settle();
    EXPECT_EQ(d->floor.FloorState, 0);
    EXPECT_EQ(d->MList.ListIndex(), 2);
    EXPECT_EQ(d->FormList.Tag().toInt(), kStaticSquare);
    EXPECT_EQ(d->FloorDancers(), start.dancers);
    EXPECT_EQ(d->MList.ListCount(), 5) << "the routine closed, its combination kept";
    EXPECT_EQ(CallingMode, 5) << "the line's calls are in the panel again";
    EXPECT_TRUE(panelShown());
}

// ---- Reading a combination line --------------------------------------------------------------------------

TEST_F(Combi, CMLoadAppendsTheLineWithTheRecordThatFollows) {
    const QString combi = QStringLiteral("107.002210011110F0") +
                          combination::CombiRecordTail(0, kForwardAndBack, QStringLiteral("2200"), 0, 3, 6, 0, 0);
    // 5 + 43 + 2 = 50 characters, against 18 for the other record tried below. The two lengths
    // show that the following record is taken whole and not cut at a fixed size.
    const QString manual = QStringLiteral("135W7") + QString(43, u'1') + QStringLiteral("04");
    const QString beats = d->BeatLab.Caption();
    for (const QString& next : {manual, QStringLiteral("000.057210011110F0")}) {
        const int lines = d->MList.ListCount();
        d->parts->combi.CMLoad(u'M' + combi + u'M' + next, 0);
        ASSERT_EQ(d->MList.ListCount(), lines + 1);
        const QString line = d->MList.List(lines);
        EXPECT_EQ(line.left(60).trimmed(), "HD 1/2 PASS THRU /SD FWD BACK");
        EXPECT_EQ(routines::RoutineLineRecord(line), next) << "the whole record after it, of its own length";
        // The calls run side by side, so the line takes the larger of 1 and 8 and not their sum.
        EXPECT_EQ(d->MList.ItemData(lines), 8) << "1 for the half pass thru, 8 for forward and back";
    }
    // Two lines of 8 beats each were appended by the loop.
    EXPECT_EQ(d->BeatLab.Caption().toInt(), beats.toInt() + 16);
    const int lines = d->MList.ListCount();
    d->parts->combi.CMLoad(u'M' + combi.left(30), 0);   // cut short: nothing
    d->parts->combi.CMLoad(u'M' + combi + u'M' + manual, 7);   // no such mode: nothing
    EXPECT_EQ(d->MList.ListCount(), lines);
}

// ---- Record, save, reload, replay --------------------------------------------------------------------------

namespace {
// Derives from the fixture on plain ::testing::Test because the program is opened here on this
// class's own base. That has to happen before the floor's SetUp, which already picks formations.
class CombiRoutine : public CombiFloor<::testing::Test> {
protected:
    void SetUp() override {
        ASSERT_TRUE(base.ok()) << qPrintable(base.error());
        ASSERT_TRUE(openProgramOn(base));
        CombiFloor<::testing::Test>::SetUp();
        e = &forms().printFrame();
        e->LoadForm();
    }
    FixtureBase base;
    PrintFrame* e = nullptr;
};
}  // namespace

TEST_F(CombiRoutine, ACombinationWithAFractionIsRecordedSavedReloadedAndReplayedToTheSameEnd) {
    const Pick sides{kSD, kForwardAndBack};
    combine({kHD, kPassThru, " 1/2 "}, &sides);
    ASSERT_TRUE(codes().isEmpty()) << qPrintable(codes().join(','));
    ASSERT_EQ(d->MList.ListCount(), 3);
    ASSERT_TRUE(pick(kALL, kForwardAndBack));   // and a plain call after it
    settle();
    ASSERT_EQ(d->MList.ListCount(), 4);
    // The end state and the combination's record are kept now, as the reset below clears the floor
    // and the routine.
    const engine::SquareDancers end = d->FloorDancers();
    const int endForm = d->FormList.Tag().toInt();
    const QString combiLine = d->MList.List(2);
    const QString combiRecord = routines::RoutineLineRecord(d->MList.List(1));
    EXPECT_TRUE(combiLine.startsWith("HD  1/2 PASS THRU /SD  FWD BACK"));

    // Saved as a new routine.
    ASSERT_TRUE(Click(d->CmdLab(1)));
    ASSERT_TRUE(e->SFrame.Visible());
    e->NTxt.setText(QStringLiteral("Half pass"));
    ASSERT_TRUE(Click(e->CmdBut(1)));
    // The hidden shape is the sign that the save went through; on failure the message codes are
    // printed.
    ASSERT_FALSE(d->SShape.Visible()) << qPrintable(codes().join(','));

    // A new square, then the routine loaded from the library.
    ASSERT_TRUE(Click(d->CmdLab(kReset)));
    settle(300);
    // Back to the two lines of a fresh routine, so what is found after loading must come from the
    // library.
    ASSERT_EQ(d->MList.ListCount(), 2);
    // Stays -1 when the saved routine is not in the list, which the assertion below catches before
    // the row is used.
    int row = -1;
    for (int i = 0; i < e->ModList.ListCount(); ++i)
        if (e->ModList.List(i).contains("Half pass")) row = i;
    ASSERT_GE(row, 0);
    e->ModList.setListIndex(row);
    ASSERT_TRUE(Click(e->CmdLab(1)));   // LOAD
    settle(300);
    ASSERT_EQ(d->MList.ListCount(), 6) << "start, arrangement, two steps, two closing lines";
    EXPECT_TRUE(d->MList.List(2).startsWith("HD 1/2 PASS THRU /SD FWD BACK")) << qPrintable(d->MList.List(2));
    EXPECT_EQ(d->MList.ItemData(2), 8);
    // The reloaded text is spaced differently, "HD 1/2" instead of "HD  1/2", so the exact
    // comparison is made on the record.
    EXPECT_EQ(routines::RoutineLineRecord(d->MList.List(1)), combiRecord);
    EXPECT_TRUE(dancersOn(kStaticSquare)) << "positioned at the start";

    // Positioning on the combination line fills the panel again.
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(d->parts->combi.CMLab(1).Caption().endsWith("PASS THRU"));
    EXPECT_EQ(d->parts->combi.Fraction(1).Caption(), " 1/2 ");
    EXPECT_TRUE(d->parts->combi.CMLab(2).Caption().endsWith("FWD BACK"));
    EXPECT_FALSE(d->WLab(0).Visible()) << "the mode labels give way to the panel";

    // Played back: the same end.
    const QStringList loaded = routine();
    ASSERT_TRUE(Click(d->CmdLab(4)));   // >>
    // Five minutes of fake time, since the whole routine is played and not a single step.
    settle(300000);
    EXPECT_FALSE(RoutinePlaying);
    EXPECT_EQ(routine(), loaded) << "playback records nothing";
    EXPECT_EQ(d->FormList.Tag().toInt(), endForm);
    // Dancers and formation must equal those reached when the calls were first danced, so the
    // fraction and both calls survived saving and loading.
    EXPECT_EQ(d->FloorDancers(), end);
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(modeLabelsShown());
    EXPECT_EQ(CallingMode, 0);
}
