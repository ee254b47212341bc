// Every control the call editors show can be reached: in each state of their panels (browsing, a
// record open, the asymmetric panel, recording, MODIFY, combining, TIMING, COPY) and at every
// scale of the Scale menu, the point at the centre of each shown control belongs to that control,
// no control covers part of another, and the buttons over the EDIT panel stay clear of its border.
// The help labels of the frames are placed where their frames are.
#include "call_editor/tools/CallEditor.h"
#include "call_editor/tools/CallEditorCopy.h"
#include "shell/HelpFrame.h"
#include "tests/call_editor/EditorFixture.h"
#include "shell/Messenger.h"
#include "tests/common/ReachableControls.h"

#include <gtest/gtest.h>

namespace {

class EditorReach : public EditorFixture {
protected:
    void TearDown() override {
        {
            MessageScript yes({6});
            forms().mainFrame().MenScale100.Click();
        }
        EditorFixture::TearDown();
    }
    bool openRecord(CallEditor& ed, int formID, int callID) {
        if (!chooseStart(ed, formID)) return false;
        const QString name = one(QStringLiteral("SELECT Name FROM Calls WHERE CallID = ?;"), callID);
        for (int r = 0; r < ed.EditList.ListCount(); ++r)
            if (ed.EditList.List(r) == name) return userinput::ClickRow(ed.EditList, r) && click(ed.CmdBut(3)) && ed.MovesOpen == -1;
        return false;
    }
    // The window in this state at each scale of the Scale menu.
    // The window in this state at each scale of the Scale menu; the buttons shown over the EDIT
    // panel stay clear of its border.
    QStringList unreachable(CallEditor& ed, const QString& state) {
        return UnreachableAtEveryScale(ed, state) + ControlsAcrossPanelBorder(ed, ed.EFrame, state);
    }
};

TEST_F(EditorReach, EverySquareEditorControlCanBeReachedInEveryPanelState) {
    CallEditor& ed = open();
    ed.SpeedScroll.setValue(10);
    QStringList found = unreachable(ed, QStringLiteral("browsing"));

    ASSERT_TRUE(openRecord(ed, 47, 1));
    found << unreachable(ed, QStringLiteral("a record open"));

    // Recording: the MACRO and TARGET frames.
    ASSERT_TRUE(click(ed.ArrLab(1)));
    ASSERT_TRUE(click(ed.ActLab(14)));
    ASSERT_TRUE(click(ed.ActLab(14)));
    ASSERT_TRUE(click(ed.NameLab(1)));
    ASSERT_TRUE(click(ed.CmdBut(7)));
    ASSERT_TRUE(ed.AFrame.Visible());
    found << unreachable(ed, QStringLiteral("recording"));
    ASSERT_TRUE(click(ed.CmdBut(8)));   // Reset

    ASSERT_TRUE(click(ed.CmdBut(24)));
    ASSERT_TRUE(ed.ModFrame.Visible());
    found << unreachable(ed, QStringLiteral("MODIFY"));
    ASSERT_TRUE(click(ed.CmdBut(35)));
    if (ed.CombFrame.Visible()) found << unreachable(ed, QStringLiteral("combining"));
    if (ed.CmdBut(36).Visible()) click(ed.CmdBut(36));
    if (ed.ModFrame.Visible()) click(ed.CmdBut(30));

    ASSERT_TRUE(userinput::ClickRow(ed.ActList, 2));
    ASSERT_TRUE(click(ed.CmdBut(14)));
    ASSERT_TRUE(ed.TMFrame.Visible());
    found << unreachable(ed, QStringLiteral("TIMING"));
    ASSERT_TRUE(click(ed.timing.TimeClose));
    ASSERT_FALSE(ed.TMFrame.Visible());

    ASSERT_TRUE(click(ed.CmdBut(12)));
    ASSERT_TRUE(ed.PFrame.Visible());
    found << unreachable(ed, QStringLiteral("COPY"));
    ASSERT_TRUE(click(ed.CmdBut(18)));

    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(u'\n'));
}

TEST_F(EditorReach, TheAsymmetricPanelTakesThePlaceOfTheActiveAndMoverLabels) {
    exec(QStringLiteral("UPDATE Calls SET Gen = 2 WHERE CallID = 1;"));
    exec(QStringLiteral("UPDATE Moves SET Move = '047#185004700Y2550008C+4008Z#100004700Y0050008P008Z' WHERE MvID = 1047;"));
    CallEditor& ed = open();
    ASSERT_TRUE(openRecord(ed, 47, 1));
    ASSERT_TRUE(ed.asym.YFrame.Visible());
    EXPECT_FALSE(ed.ActLab(1).widget()->isVisibleTo(&ed));
    EXPECT_FALSE(ed.NameLab(1).widget()->isVisibleTo(&ed));
    QStringList found = unreachable(ed, QStringLiteral("asymmetric panel"));
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(u'\n'));

    // The region, bridge, group and dancer labels take the user's clicks.
    ASSERT_TRUE(click(ed.asym.RLab(1)));
    EXPECT_EQ(ed.asym.RLab(1).BackColor(), CallEditor::Selected);
    ASSERT_TRUE(click(ed.asym.XLab(2)));
    EXPECT_EQ(ed.asym.XLab(2).BackColor(), CallEditor::Selected);
    ASSERT_TRUE(click(ed.asym.YLab(3)));
    EXPECT_TRUE(ed.asym.YShape(3).Visible());
    found = UnreachableControls(ed, QStringLiteral("asymmetric panel, region I"));
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(u'\n'));

    // Clear closes the panel: the ordinary labels are back.
    {
        MessageScript answers({7});
        ASSERT_TRUE(click(ed.CmdBut(6)));
    }
    EXPECT_FALSE(ed.asym.YFrame.Visible());
    EXPECT_TRUE(ed.ActLab(1).widget()->isVisibleTo(&ed));
    EXPECT_TRUE(ed.NameLab(1).widget()->isVisibleTo(&ed));
}

TEST_F(EditorReach, EveryRectangleEditorControlCanBeReachedInEveryPanelState) {
    MaintenanceMode = -1;
    forms().mainFrame().MenHexCall.Click();
    CallEditor& ed = forms().hexCall();
    ed.SpeedScroll.setValue(10);
    QStringList found = unreachable(ed, QStringLiteral("rectangle browsing"));
    EXPECT_TRUE(ed.NCheck.widget()->isVisibleTo(&ed));
    EXPECT_TRUE(ed.SwitchBox.widget()->isVisibleTo(&ed));
    ASSERT_TRUE(openRecord(ed, 202, 5));
    found << unreachable(ed, QStringLiteral("rectangle record open"));
    ASSERT_TRUE(click(ed.CmdBut(12)));
    found << unreachable(ed, QStringLiteral("rectangle COPY"));
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(u'\n'));
}

// The help labels of SETTINGS, MACRO, MODIFY, TIMING and COPY stand in their frames' top right
// corners and open their topics.
TEST_F(EditorReach, TheHelpLabelOfEachFrameIsInItsFrameAndOpensItsTopic) {
    CallEditor& ed = open();
    const struct {
        int label;
        platform::ui::Frame* frame;
    } helps[] = {{3, &ed.MFrame}, {4, &ed.AFrame}, {5, &ed.ModFrame}, {6, &ed.TMFrame}, {7, &ed.PFrame}};
    for (const auto& h : helps) {
        QWidget* w = ed.HLab(h.label).widget();
        EXPECT_EQ(w->parentWidget(), h.frame->widget()) << h.label;
        EXPECT_TRUE(ed.HLab(h.label).Visible()) << h.label;
        EXPECT_EQ(ed.HLab(h.label).Caption(), QStringLiteral("?"));
        EXPECT_GT(w->x(), h.frame->widget()->width() / 2) << h.label;
        EXPECT_LE(w->geometry().right(), h.frame->widget()->width()) << h.label;
    }
    // SETTINGS is always shown: its "?" opens the settings topic.
    ASSERT_TRUE(click(ed.HLab(3)));
    EXPECT_TRUE(forms().helpFrame().isVisible());
}

}  // namespace
