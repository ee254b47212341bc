// Reverse calling on the shipped database, driven through the controls: the REV label opens the
// window, a click on an entry dances the call backwards and the routine starts with it; danced
// forwards again the call ends where the dancers stood. The rectangle's list is for reading.
#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "floor/FloorParts.h"
#include "modes/reverse/RevFrame.h"
#include "platform/ports/FakePorts.h"
#include "routines/RoutineFormat.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Messenger.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UserInput.h"

#include <gtest/gtest.h>

namespace {

QString ListText(const platform::ui::ListBox& l) {
    QStringList t;
    for (int i = 0; i < l.ListCount(); ++i) t << l.List(i);
    return t.join(u'\n');
}

class ReverseFloor : public ShippedDatabaseTest {
protected:
    void SetUp() override {
        ShippedDatabaseTest::SetUp();
        resetFloorRegisters(1);
        d = &SetUpSquareFloor();
        d->show();
    }
    void TearDown() override { forms().reset(); }
    void settle(uint32_t ms = 30000) { fake.clock.advance(ms); }
    void choose(int formID) {
        if (!ChooseSquareFormation(*d, fake.clock, formID)) FAIL() << "formation " << formID << " not listed";
        settle(300);
    }
    void call(const QString& record) {
        d->ShowActives(record.mid(7, 4));
        d->GetActCode();
        d->CallNode(record.left(3).toInt() * 1000 + d->FormList.Tag().toInt());
        settle();
    }
    QStringList lines() const {
        QStringList l;
        for (int i = 0; i < d->MList.ListCount(); ++i) l << d->MList.List(i);
        return l;
    }
    // The row of the window's list: the entry under the call line `callName` whose text begins
    // with `entry`; -1 when there is none.
    static int EntryRow(RevFrame& w, const QString& callName, const QString& entry) {
        bool inCall = false;
        for (int i = 3; i < w.RevList.ListCount(); ++i) {
            const QString t = w.RevList.List(i);
            if (!t.left(2).trimmed().isEmpty()) inCall = t == callName.trimmed();
            else if (inCall && t.trimmed().startsWith(entry)) return i;
        }
        return -1;
    }
    // Clicks REV; while the window is open `inside` runs (it clicks in the window).
    void withWindow(const std::function<void(RevFrame&)>& inside) {
        RevFrame& w = forms().revFrame();
        w.onShown = [&] {
            inside(w);
            if (w.IsOpen()) w.HideWindow();   // a failed check must not leave the window waiting
        };
        ASSERT_TRUE(userinput::Click(d->WLab(2)));
        w.onShown = nullptr;
    }

    platform::FakePorts fake;
    Display* d = nullptr;
};

}  // namespace

// From the new square: the window lists the calls leading to the static square; a ladies chain
// danced backwards leaves the dancers where they stood, and the routine starts with it. Danced
// forwards from the new start, it ends exactly where the dancers stood.
TEST_F(ReverseFloor, AReverseCallDancedForwardsReproducesThePosition) {
    MessageScript answers({6, 6, 6});
    choose(2);
    const engine::SquareDancers before = d->FloorDancers();
    bool opened = false;
    withWindow([&](RevFrame& w) {
        opened = w.IsOpen();
        EXPECT_EQ(w.RevList.List(0), "CALLS LEADING TO");
        EXPECT_FALSE(d->WLab(0).Visible()) << "the mode labels give way to the window";
        const int row = EntryRow(w, "LADIES CHAIN TWO LADIES", "");
        ASSERT_GT(row, 3) << qPrintable(ListText(w.RevList));
        // A click on a call line or the title does nothing but deselect.
        userinput::ClickRow(w.RevList, 0);
        EXPECT_EQ(w.RevList.ListIndex(), -1);
        userinput::ClickRow(w.RevList, row - 1);
        EXPECT_EQ(w.RevList.ListIndex(), -1);
        ASSERT_TRUE(userinput::ClickRow(w.RevList, row));
        EXPECT_EQ(d->floor.FloorState, 8) << "the call is danced backwards";
        // A second click while it dances is not its end.
        ASSERT_TRUE(userinput::ClickRow(w.RevList, row));
        EXPECT_EQ(d->floor.FloorState, 8);
        settle();
    });
    EXPECT_TRUE(opened);
    EXPECT_FALSE(forms().revFrame().IsOpen()) << "the end of the step closes the window";
    EXPECT_TRUE(d->WLab(0).Visible());
    EXPECT_EQ(d->floor.FloorState, 0);
    EXPECT_NE(d->FloorDancers(), before) << "the dancers stand at the start of the chain";
    const QStringList l = lines();
    ASSERT_GE(l.size(), 5);
    EXPECT_TRUE(routines::RoutineLineText(l[2]).contains("LADIES CHAIN TWO LADIES")) << qPrintable(l[2]);
    EXPECT_EQ(routines::RoutineLineRecord(l[1]).left(4), "041.");
    EXPECT_EQ(d->MList.ListIndex(), 2);
    EXPECT_EQ(d->WLab(2).Tag(), "041");

    // Danced forwards from the start: the position before the reverse call again.
    ASSERT_TRUE(userinput::ClickRow(d->MList, 2));
    settle(500);
    ASSERT_TRUE(userinput::Click(d->CmdLab(3)));
    settle();
    EXPECT_EQ(d->FloorDancers(), before);

    // Undo brings the routine before the reverse step back.
    ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
    EXPECT_EQ(d->MList.ListCount(), 2);
}

// A closed routine positioned at its start: the reverse call comes before the whole routine,
// and playing the new routine ends where the old one ended.
TEST_F(ReverseFloor, AReverseCallGoesBeforeTheSelectedLine) {
    MessageScript answers({6, 6, 6, 6});
    choose(2);
    call("041.002210011110F0");
    call("043.002200011130F0");
    d->parts->routine.ModFinish();
    const QStringList old = lines();
    const engine::SquareDancers end = d->FloorDancers();
    ASSERT_TRUE(userinput::ClickRow(d->MList, 2));   // the start of the routine
    settle(500);
    withWindow([&](RevFrame& w) {
        const int row = EntryRow(w, "LADIES CHAIN FOUR LADIES", "");
        ASSERT_GT(row, 3);
        ASSERT_TRUE(userinput::ClickRow(w.RevList, row));
        settle();
    });
    const QStringList l = lines();
    ASSERT_EQ(l.size(), old.size() + 1);
    EXPECT_TRUE(routines::RoutineLineText(l[2]).contains("LADIES CHAIN FOUR LADIES"));
    EXPECT_EQ(routines::RoutineLineRecord(l[2]), routines::RoutineLineRecord(old[1])) << "then the old routine";
    for (int i = 3; i < l.size(); ++i) EXPECT_EQ(l[i], old[i - 1]) << i;
    // Played from the start, the new routine ends where the old one ended.
    ASSERT_TRUE(userinput::ClickRow(d->MList, 2));
    settle(500);
    ASSERT_TRUE(userinput::Click(d->CmdLab(4)));
    for (int i = 0; i < 10; ++i) settle();
    EXPECT_EQ(d->FloorDancers(), end);
}

// A reversed turn: UTURN for all records "ALL U-TURN BACK" with 4 beats and the U-turn that leads
// forward; the new start line names the formation the dancers stand in after the turn. A turn
// that ends in no formation (face out from a static square) changes nothing.
TEST_F(ReverseFloor, AReversedTurnRecordsTheTurnThatLeadsForward) {
    MessageScript answers({6, 6, 6, 6});
    choose(2);
    withWindow([&](RevFrame& w) {
        ASSERT_TRUE(userinput::Click(w.TLab(6)));   // face out from the static square: no formation
        settle();
        EXPECT_TRUE(w.IsOpen());
        EXPECT_EQ(d->MList.ListCount(), 2);
        ASSERT_TRUE(userinput::Click(w.CmdBut(0)));
    });
    choose(25);   // facing lines
    const engine::SquareDancers before = d->FloorDancers();
    withWindow([&](RevFrame& w) {
        EXPECT_EQ(w.SelectedActives(), 0) << "ALL until another label is clicked";
        ASSERT_TRUE(userinput::Click(w.ALab(0)));
        ASSERT_TRUE(userinput::Click(w.TLab(1)));
        settle();
    });
    const QStringList l = lines();
    ASSERT_GE(l.size(), 3);
    EXPECT_EQ(routines::RoutineLineText(l[2]).trimmed(), "ALL U-TURN BACK");
    EXPECT_EQ(d->MList.ItemData(2), 4);
    EXPECT_EQ(routines::RoutineLineRecord(l[1]).left(7), "991.030") << "the U-turn leads forward from lines facing out";
    EXPECT_TRUE(routines::RoutineLineText(l[0]).startsWith("LINES FACING OUT")) << qPrintable(l[0]);
    ASSERT_TRUE(userinput::ClickRow(d->MList, 2));
    settle(500);
    ASSERT_TRUE(userinput::Click(d->CmdLab(3)));
    settle();
    EXPECT_EQ(d->FloorDancers(), before) << "danced forwards, the U-turn comes back to the facing lines";
}

// Cancel closes the window and changes nothing.
TEST_F(ReverseFloor, CancelChangesNothing) {
    MessageScript answers({6});
    choose(2);
    const QStringList old = lines();
    withWindow([&](RevFrame& w) { ASSERT_TRUE(userinput::Click(w.CmdBut(0))); });
    EXPECT_FALSE(forms().revFrame().IsOpen());
    EXPECT_EQ(lines(), old);
    EXPECT_TRUE(d->WLab(2).Visible());
}

// The rectangle lists its own calls and the centre eight's for reading: a click on an entry
// changes nothing on the floor.
TEST_F(ReverseFloor, TheRectanglesListIsForReading) {
    MessageScript answers({6, 6});
    HexDisp& r = SetUpRectangleFloor();
    CurrentFloor = 2;
    r.show();
    settle(500);
    const engine::HexDancers before = r.HexFloorDancers();
    const QStringList routine = [&] {
        QStringList l;
        for (int i = 0; i < r.MList.ListCount(); ++i) l << r.MList.List(i);
        return l;
    }();
    RevFrame& w = forms().revFrame();
    int entries = 0;
    w.onShown = [&] {
        struct Close {
            RevFrame& w;
            ~Close() { if (w.IsOpen()) w.HideWindow(); }
        } close{w};
        EXPECT_EQ(w.RevList.List(0), "CALLS LEADING TO");
        for (int i = 3; i < w.RevList.ListCount(); ++i)
            if (w.RevList.List(i).startsWith("   ") && !w.RevList.List(i).trimmed().isEmpty()) {
                ++entries;
                userinput::ClickRow(w.RevList, i);
            }
        settle();
        EXPECT_EQ(r.floor.FloorState, 0);
        ASSERT_TRUE(userinput::Click(w.CmdBut(0)));
    };

    ASSERT_TRUE(userinput::Click(r.WLab(2)));
    w.onShown = nullptr;
    EXPECT_GT(entries, 0) << "calls lead to the rectangle's start formation";
    EXPECT_EQ(r.HexFloorDancers(), before);
    QStringList after;
    for (int i = 0; i < r.MList.ListCount(); ++i) after << r.MList.List(i);
    EXPECT_EQ(after, routine);
}

// No block of the call ends with the dancers' boy/girl pattern: "Try Arky?" asks; No puts the
// floor back where it stood, in its formation, and the window stays open.
TEST_F(ReverseFloor, WithoutAStartArrangementTheFloorStaysWhereItStood) {
    choose(2);
    ASSERT_TRUE(userinput::Click(d->ArrLab(2)));   // 1/2 SASH
    settle(500);
    const engine::SquareDancers before = d->FloorDancers();
    QList<ShownMessage> shown;
    withWindow([&](RevFrame& w) {
        const int row = EntryRow(w, "LADIES CHAIN TWO LADIES", "HD");
        ASSERT_GT(row, 3) << qPrintable(ListText(w.RevList));
        MessageScript no({7});
        ASSERT_TRUE(userinput::ClickRow(w.RevList, row));
        shown = no.shown;
        settle();
        EXPECT_TRUE(w.IsOpen());
        ASSERT_TRUE(userinput::Click(w.CmdBut(0)));
    });
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.first().text.startsWith("Could not find a suitable start arrangement for")) << qPrintable(shown.first().text);
    EXPECT_TRUE(shown.first().text.endsWith("Try Arky?"));
    EXPECT_EQ(d->FloorDancers(), before);
    EXPECT_EQ(d->FormList.Tag().toInt(), 2);
    EXPECT_EQ(d->MList.ListCount(), 2);
    EXPECT_EQ(d->floor.FloorState, 0);
}

// REV on a routine still being recorded, no line selected: the floor stands at the routine's end,
// so the reversed call leads to that end and the recorded steps are not danced again after it.
// ">" right after REV dances the reversed call; ">>" from "|<" ends where the floor stood.
TEST_F(ReverseFloor, AnOpenRoutineIsReversedFromItsEnd) {
    MessageScript answers({6, 6, 6, 6});
    choose(2);
    call("024....2100");   // HEADS SQUARE THRU 4
    ASSERT_EQ(d->MList.ListCount(), 3) << "an open routine";
    ASSERT_EQ(d->MList.ListIndex(), -1);
    ASSERT_EQ(d->FormList.Tag().toInt(), 5);
    const engine::SquareDancers end = d->FloorDancers();
    withWindow([&](RevFrame& w) {
        const int row = EntryRow(w, "CALIFORNIA TWIRL", "ALL from TRADE BY");
        ASSERT_GT(row, 3) << qPrintable(ListText(w.RevList));
        ASSERT_TRUE(userinput::ClickRow(w.RevList, row));
        settle();
    });
    const QStringList l = lines();
    ASSERT_EQ(l.size(), 5) << qPrintable(l.join('\n'));
    EXPECT_TRUE(routines::RoutineLineText(l[2]).contains("CALIFORNIA TWIRL")) << qPrintable(l[2]);
    for (int i = 3; i < l.size(); ++i) EXPECT_FALSE(l[i].contains("SQ")) << "no old call after the reversed one: " << qPrintable(l[i]);
    EXPECT_EQ(d->MList.ListIndex(), 2);
    EXPECT_NE(d->FloorDancers(), end);
    ASSERT_TRUE(userinput::Click(d->CmdLab(3)));   // >
    settle();
    EXPECT_EQ(d->FloorDancers(), end) << "the reversed call danced forwards";
    ASSERT_TRUE(userinput::Click(d->CmdLab(6)));   // |<
    settle(500);
    ASSERT_TRUE(userinput::Click(d->CmdLab(4)));   // >>
    for (int i = 0; i < 10; ++i) settle();
    EXPECT_EQ(d->FloorDancers(), end);
    EXPECT_EQ(d->FormList.Tag().toInt(), 5);
}
