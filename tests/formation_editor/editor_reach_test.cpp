// The formation editor in a user's hands: every control it shows can be reached while browsing and
// while editing, at every scale; STEP 2's sample icon stands in the gap its text leaves; STEP 8's
// mirror planes belong to an edit and are not shown while browsing; the square viewer with its
// roll panel keeps every control in reach.
#include "tests/formation_editor/ProgramFixture.h"
#include "formation_editor/FormEditor.h"
#include "formation_editor/FormView.h"
#include "platform/ports/FakePorts.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "tests/common/ReachableControls.h"
#include "tests/common/UserInput.h"

#include <QColor>
#include <QImage>

#include <set>

#include <gtest/gtest.h>

namespace {

class FormationReach : public FormationProgram {
protected:
    void TearDown() override {
        {
            MessageScript yes({6});
            forms().mainFrame().MenScale100.Click();
        }
        FormationProgram::TearDown();
    }
    QStringList atEveryScale(const platform::ui::Form& window, const QString& state) { return UnreachableAtEveryScale(window, state); }
    platform::FakePorts fake;
};

TEST_F(FormationReach, EveryEditorControlCanBeReachedBrowsingAndEditing) {
    MessageScript answers({7, 7, 7});
    forms().mainFrame().MenFormEditor.Click();
    FormEditor& ed = forms().formEditor();
    QStringList found = atEveryScale(ed, QStringLiteral("browsing"));
    ASSERT_TRUE(userinput::PickData(ed.FormGroup, 1));
    ASSERT_TRUE(userinput::Click(ed.CmdBut(1)));   // Edit
    ASSERT_NE(ed.EditMode, 0);
    found << atEveryScale(ed, QStringLiteral("editing"));
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(u'\n'));
}

TEST_F(FormationReach, StepTwosSampleIconStandsInTheGapOfItsText) {
    forms().mainFrame().MenFormEditor.Click();
    FormEditor& ed = forms().formEditor();
    ASSERT_TRUE(ed.HShell.exists(0));
    platform::ui::PictureBox& icon = ed.HShell(0);
    EXPECT_TRUE(icon.widget()->isVisibleTo(&ed));
    // Inside the GUIDE 1 frame, on the line of "STEP 2:  Place icon ... at base point".
    const QRect guide = ed.GFrame.widget()->geometry();
    const QRect at = icon.widget()->geometry();
    EXPECT_TRUE(guide.contains(at)) << at.x() << "," << at.y();
    bool onStep2 = false;
    for (int i = 0; i < 200; ++i) {
        if (!ed.Lab.exists(i) || !ed.Lab(i).Caption().startsWith(QStringLiteral("STEP 2:"))) continue;
        const QRect text = ed.Lab(i).widget()->geometry();
        onStep2 = at.top() >= text.top() && at.top() < text.top() + text.height() / 2 && at.left() > text.left() + 20;
    }
    EXPECT_TRUE(onStep2);
    // It shows the #1 boy: the picture is not a blank.
    const QImage img = icon.Image();
    ASSERT_FALSE(img.isNull());
    std::set<QRgb> colours;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) colours.insert(img.pixel(x, y));
    EXPECT_GT(colours.size(), 2u);
    const QStringList found = UnreachableControls(ed, QStringLiteral("browsing"));
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(u'\n'));
}

TEST_F(FormationReach, StepEightsPlanesAreNotShownWhileBrowsing) {
    MessageScript answers({7});
    forms().mainFrame().MenFormEditor.Click();
    FormEditor& ed = forms().formEditor();
    ASSERT_TRUE(userinput::PickData(ed.FormGroup, 1));
    ASSERT_TRUE(userinput::Click(ed.CmdBut(1)));   // Edit
    ASSERT_TRUE(userinput::ClickRow(ed.MirrList, 0));
    ASSERT_EQ(ed.PLab.Caption(), QStringLiteral("18"));
    ASSERT_EQ(ed.SLab.Caption(), QStringLiteral("23"));
    {
        MessageScript yes({6, 6, 6, 6, 6, 6, 6, 6});
        ASSERT_TRUE(userinput::Click(ed.CmdBut(5)));   // Save (STEP 3)
        ASSERT_TRUE(userinput::Click(ed.CmdBut(3)));   // Finish
        QStringList shown;
        for (const ShownMessage& m : yes.shown) shown << m.code + u' ' + m.text;
        ASSERT_EQ(ed.EditMode, 0) << qPrintable(shown.join(u'\n'));
    }
    // Browsing to another formation: no planes of the edit are left on STEP 8.
    ASSERT_TRUE(userinput::PickData(ed.FormGroup, 2));
    EXPECT_TRUE(ed.PLab.Caption().isEmpty());
    EXPECT_TRUE(ed.SLab.Caption().isEmpty());
}

TEST_F(FormationReach, TheViewerWithItsRollPanelKeepsEveryControlInReach) {
    MaintenanceMode = -1;
    forms().mainFrame().MenSquareForms.Click();
    FormView& v = forms().formView();
    ASSERT_TRUE(v.TLab(1).Visible());
    const QStringList found = UnreachableControls(v, QStringLiteral("viewer with the roll panel"));
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(u'\n'));
}

}  // namespace
