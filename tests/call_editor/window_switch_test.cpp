// Switching windows never calls: a call clicked in the floor's CUSTOM list dances once and is
// written into the routine once, however often the user goes to the call editor and back.
#include "tests/common/CallPanelOf.h"
#include "call_editor/tools/CallEditor.h"
#include "shell/Messenger.h"
#include "engine/Display.h"
#include "tests/call_editor/EditorFixture.h"
#include "tests/common/FloorSupport.h"

#include <gtest/gtest.h>

namespace {

class WindowSwitch : public EditorFixture {
protected:
    // A custom call that dances as the first shipped move from a formation does.
    void customCall(int formID) {
        exec(QStringLiteral("INSERT INTO Calls (CallID, CGroup, \"Index\", Name, Short, Definition, Beats, Gen, Var, Hex) "
                            "VALUES (601, 8, 1, 'MY OWN CALL', 'MYOWN', 'as a shipped call', '04', 0, 0, 0);"));
        exec(QStringLiteral("INSERT INTO Moves (MvID, CallID, FormID, Move, Roll, Customized) "
                            "SELECT 601000 + FormID, 601, FormID, Move, '', 0 FROM Moves WHERE FormID = ? AND CallID < 600 "
                            "ORDER BY MvID LIMIT 1;"),
             formID);
    }
    void settle(Display& d) {
        for (int i = 0; i < 2000 && d.floor.FloorState != 0; ++i) fake.clock.advance(50);
        fake.clock.advance(500);
    }
    QStringList routine(Display& d) {
        QStringList lines;
        for (int i = 0; i < d.MList.ListCount(); ++i) lines << d.MList.List(i);
        return lines;
    }
};

TEST_F(WindowSwitch, GoingToTheCallEditorAndBackDancesNothing) {
    // The floor as start-up leaves it (every level, the custom calls among them), in a formation.
    customCall(5);
    Display& d = SetUpSquareFloor();
    MainFrame& mf = forms().mainFrame();
    mf.MenSquare.Click();
    ASSERT_TRUE(mf.childVisible(1));
    ASSERT_TRUE(ChooseSquareFormation(d, fake.clock, 5));
    settle(d);
    // The CUSTOM list shows the call (its panel is chosen with its tab when it is hidden).
    if (!Panel(d).CmList.widget()->isVisibleTo(&d)) userinput::Click(Panel(d).SLab(8));
    ASSERT_TRUE(Panel(d).CmList.widget()->isVisibleTo(&d));
    int row = -1;
    for (int i = 0; i < Panel(d).CmList.ListCount(); ++i)
        if (Panel(d).CmList.ItemData(i) / 1000 == 601) row = i;
    ASSERT_GE(row, 0) << "the custom call is listed: formation " << qPrintable(d.FormList.Tag()) << ", "
                      << Panel(d).CmList.ListCount() << " rows, " << qPrintable(one(QStringLiteral("SELECT group_concat(MvID) FROM Moves WHERE CallID = 601;")));
    userinput::ClickRow(Panel(d).CmList, row);   // the list is filled anew as the call starts
    EXPECT_EQ(d.floor.FloorState, 1) << "the click dances the call";
    settle(d);
    const QStringList once = routine(d);
    ASSERT_FALSE(once.isEmpty());

    for (int trip = 0; trip < 2; ++trip) {
        mf.MenCallEditor.Click();
        ASSERT_TRUE(mf.childVisible(4));
        fake.clock.advance(500);
        mf.MenSquare.Click();
        ASSERT_TRUE(mf.childVisible(1));
        EXPECT_EQ(d.floor.FloorState, 0) << "trip " << trip << ": nothing dances";
        settle(d);
        EXPECT_EQ(routine(d), once) << "trip " << trip;
    }
}

// A call the call editor saves after the floor read its calls is offered by the floor's next
// pass (here OPTIONS and OK), without Tools > Update Lists.
TEST_F(WindowSwitch, ACustomCallSavedLaterIsListedByTheNextPass) {
    Display& d = SetUpSquareFloor();
    MainFrame& mf = forms().mainFrame();
    mf.MenSquare.Click();
    ASSERT_TRUE(mf.childVisible(1));
    ASSERT_TRUE(ChooseSquareFormation(d, fake.clock, 5));
    settle(d);
    auto listed = [&] {
        for (int i = 0; i < Panel(d).CmList.ListCount(); ++i)
            if (Panel(d).CmList.ItemData(i) / 1000 == 601) return true;
        return false;
    };
    ASSERT_FALSE(listed());
    customCall(5);
    ASSERT_TRUE(userinput::Click(d.OptLab));
    ASSERT_TRUE(userinput::Click(d.CmdLab(25)));   // OK
    EXPECT_TRUE(listed()) << Panel(d).CmList.ListCount() << " rows";
}

}  // namespace
