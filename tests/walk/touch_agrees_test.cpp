// The touch floor and its routine agree after what the caller touches there: the call list's rows,
// UNDO, the routine commands and the routine list's lines, on the shipped database. Each case is a
// road the seeded walk found where the dancers ended elsewhere than the routine, replayed from its
// start, puts them.
#include "tests/common/CallPanelOf.h"
#include "routines/RoutineFormat.h"
#include "shell/MainFrame.h"
#include "tests/common/FloorFixture.h"
#include "tutor/touch/Touch.h"

#include <gtest/gtest.h>

namespace {

class TouchAgrees : public FloorFixture<> {
protected:
    // The square set up, then the touch floor opened from the Display menu, and Reset tapped.
    void openTouch() {
        openFloor(1);
        forms().mainFrame().show();
        forms().mainFrame().MenTouch.Click();
        ASSERT_TRUE(forms().mainFrame().childVisible(8)) << "the touch floor did not open";
        t = &forms().touch();
        settle(2000);
        ASSERT_TRUE(userinput::Click(t->CmdLab(kReset)));
        settle();
    }
    // The call list's row that starts with `name`, tapped.
    bool tapCall(const QString& name, uint32_t wait = 30000) {
        for (int i = 0; i < t->CList.ListCount(); ++i)
            if (t->CList.List(i).startsWith(name)) {
                userinput::ClickRow(t->CList, i);
                settle(wait);
                return true;
            }
        ADD_FAILURE() << qPrintable(name) << " not in the call list";
        return false;
    }
    // Where "|<" and ">" take the floor: before the selected step line, or with ">>" at the
    // routine's end when no step line is selected.
    End replayed() {
        const int n = d->MList.ListCount();
        const bool closed = routines::RoutineIsClosed(RoutineLinesOf(*d));
        const int lastStep = closed ? n - 3 : n - 1;
        const int sel = d->MList.ListIndex();
        EXPECT_TRUE(userinput::Click(t->CmdLab(kRewind)));
        settle(500);
        if (sel >= 2 && sel <= lastStep) {
            for (int i = 2; i < sel; ++i) {
                EXPECT_TRUE(userinput::Click(t->CmdLab(3)));
                settle();
            }
        } else {
            EXPECT_TRUE(userinput::Click(t->CmdLab(kPlay)));
            for (int i = 0; i < 100 && RoutinePlaying; ++i) settle(2000);
            settle();
        }
        return now();
    }
    static routines::RoutineLines RoutineLinesOf(const Display& f) {
        routines::RoutineLines out;
        for (int i = 0; i < f.MList.ListCount(); ++i) out.push_back({f.MList.List(i), f.MList.ItemData(i)});
        return out;
    }
    QString dump() const { return routine().join('\n'); }

    Touch* t = nullptr;
};

}  // namespace

// UNDO tapped again after a routine line closed the routine it brought back: the routine is the
// one the undo keeps, only closed, so the undo brings back nothing and nothing changes - the
// routine, its selected line and the dancers before it. Before, the routine opened again while the
// dancers were taken back to where its last call started, and the routine replayed ended elsewhere.
TEST_F(TouchAgrees, UndoAgainAfterALineClosedTheRoutineItBroughtBackChangesNothing) {
    openTouch();
    ASSERT_TRUE(tapCall(QStringLiteral("HALF SASHAY")));
    ASSERT_TRUE(tapCall(QStringLiteral("FORWARD AND BACK")));
    ASSERT_TRUE(tapCall(QStringLiteral("HALF SASHAY")));
    ASSERT_TRUE(userinput::Click(t->UndoMod));
    settle();
    ASSERT_EQ(d->MList.ListCount(), 4) << qPrintable(dump());
    userinput::ClickRow(t->MList, 0);   // the routine closed, the floor at its start
    settle();
    ASSERT_TRUE(routines::RoutineIsClosed(RoutineLinesOf(*d))) << qPrintable(dump());
    const std::string lines = dump().toStdString();
    const int selected = d->MList.ListIndex();
    const End there = now();
    ASSERT_TRUE(userinput::Click(t->UndoMod));
    settle();
    EXPECT_EQ(dump().toStdString(), lines);
    EXPECT_EQ(d->MList.ListIndex(), selected);
    expectEnd(now(), there);
    expectEnd(replayed(), there);
}
