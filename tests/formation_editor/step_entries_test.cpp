// What the designer types into the boxes of the steps: a partner pair, a group box or a search
// group that would store a sign or a point is refused at Finish with the box it is in, and nothing
// is stored; a formation that only stored routines use is refused for that reason alone, naming
// them.
#include "formation_editor/FormEditor.h"
#include "formation_editor/FormationSave.h"
#include "platform/ports/FakePorts.h"
#include "platform/ui/Units.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UiInput.h"
#include "tests/common/UserInput.h"
#include "tests/formation_editor/ProgramFixture.h"

#include <QApplication>
#include <QMouseEvent>

#include <QClipboard>
#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace formeditor;

namespace {

TEST(StepEntries, PairsGroupsAndSearchGroupsHoldOnlyDancerDigits) {
    for (const char* ok : {"", " ", "0", "12", "38", "21", " 45 "}) EXPECT_TRUE(SquarePairPasses(QLatin1String(ok))) << ok;
    for (const char* bad : {"-1", "1", "11", "19", "90", "1.", "ab", "123", "1 "})
        EXPECT_FALSE(SquarePairPasses(QLatin1String(bad))) << bad;
    struct Pair {
        const char* first;
        const char* second;
        bool passes;
    };
    for (const Pair& p : {Pair{"", "", true}, Pair{"0", "", true}, Pair{"1", "7", true}, Pair{"12", "3", true},
                          Pair{"-1", "2", false}, Pair{"1", "", false}, Pair{"", "4", false}, Pair{"5", "5", false},
                          Pair{"13", "2", false}, Pair{"1.", "2", false}})
        EXPECT_EQ(RectanglePairPasses(QLatin1String(p.first), QLatin1String(p.second)), p.passes) << p.first << "/" << p.second;
    for (const char* ok : {"", "135", " 12 "}) EXPECT_TRUE(DigitsOnly(QLatin1String(ok))) << ok;
    for (const char* bad : {"-1", "1.", "1e", "1 2", "+3"}) EXPECT_FALSE(DigitsOnly(QLatin1String(bad))) << bad;
    for (const char* bad : {"-1", "1.5", "ab", "+2"}) EXPECT_FALSE(SearchGroupPasses(QLatin1String(bad))) << bad;
    EXPECT_TRUE(SearchGroupPasses(QStringLiteral("12")));
    EXPECT_EQ(GroupColumnValue(QStringLiteral(" 15 ")), QStringLiteral("15"));
}

class StepEntriesWindow : public FormationProgram {
protected:
    int count(const QString& sql) {
        platform::Statement st(db(), sql);
        return st.step() ? static_cast<int>(st.columnInt64(0)) : -1;
    }
    QString text(const QString& sql) {
        platform::Statement st(db(), sql);
        return st.step() ? st.columnText(0) : QStringLiteral("<none>");
    }
    static void mouse(platform::ui::Control& c, QEvent::Type type, double x, double y) {
        QWidget* w = c.widget();
        const QPointF at(platform::ui::Twips::toPixelsX(x), platform::ui::Twips::toPixelsY(y));
        const bool down = type == QEvent::MouseButtonPress || type == QEvent::MouseMove;
        QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      down ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(Qt::NoButton), Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static void drag(FormEditor& ed, int n, double toX, double toY) {
        const double sx = ed.SFrame.Width() / ed.traits.floorWidth, sy = ed.SFrame.Height() / ed.traits.floorHeight;
        mouse(ed.SFrame, QEvent::MouseButtonPress, (ed.Shell[n].left + 300) * sx, (ed.Shell[n].top + 300) * sy);
        mouse(ed.SFrame, QEvent::MouseMove, (toX + 300) * sx, (toY + 300) * sy);
        mouse(ed.SFrame, QEvent::MouseButtonRelease, (toX + 300) * sx, (toY + 300) * sy);
    }
    // The box emptied with End and Backspace as the designer does, then the text typed.
    static void typeInto(platform::ui::TextBox& box, const QString& typed) {
        uiinput::TypeInto(box, QString());
        uiinput::Key(box.widget(), Qt::Key_End);
        for (int i = static_cast<int>(box.Text().size()); i > 0; --i) uiinput::Key(box.widget(), Qt::Key_Backspace);
        uiinput::TypeInto(box, typed);
    }
    // A new custom formation of the square (icons 1 and 2 moved off every shipped layout), its
    // layout saved with OK: FormID 361 in group BOXES.
    FormEditor& savedNewFormation() {
        MessageScript answers({1});
        forms().mainFrame().MenFormEditor.Click();
        FormEditor& ed = forms().formEditor();
        EXPECT_TRUE(userinput::PickData(ed.FormGroup, 1));
        EXPECT_TRUE(userinput::Click(ed.CmdBut(2)));   // New
        drag(ed, 1, 1300, 4000);
        drag(ed, 2, 3100, 4000);
        typeInto(ed.FormBox, QStringLiteral("Wide Static"));
        typeInto(ed.GroupBox, QStringLiteral("boxes"));
        EXPECT_TRUE(userinput::Click(ed.CmdBut(5)));   // Save
        EXPECT_EQ(count("SELECT COUNT(*) FROM Formations WHERE FormID = 361;"), 1);
        return ed;
    }

    platform::FakePorts fake;
};

struct Refused {
    int box;
    const char* typed;
    const char* message;
};

TEST_F(StepEntriesWindow, FinishRefusesABoxThatWouldStoreASignOrAPointAndNamesIt) {
    FormEditor& ed = savedNewFormation();
    const QString step4 = QStringLiteral("Check boxes in STEP 4:\r\n\r\nA pair takes the digits of its 2 dancers (1 thru 8), e.g. 12!\r\n\r\n");
    const QString step5 = QStringLiteral("Check boxes in STEP 5:\r\n\r\nDigits must be between 1 and 8 and ascending!\r\n\r\n");
    const QList<Refused> cases = {
        {19, "-1", "-check box 'Pair 1' (\"-1\")"},
        {19, "1", "-check box 'Pair 1' (\"1\")"},
        {20, "33", "-check box 'Pair 2' (\"33\")"},
        {20, "19", "-check box 'Pair 2' (\"19\")"},
        {9, "-1", "-check box 'Hd.' (\"-1\")"},
        {15, "1.", "-check box 'Inf.' (\"1.\")"},
    };
    for (const Refused& c : cases) {
        for (int k = 9; k <= 20; ++k) typeInto(ed.ActBox(k), QString());
        typeInto(ed.ActBox(c.box), QLatin1String(c.typed));
        MessageScript answers({1});
        ASSERT_TRUE(userinput::Click(ed.CmdBut(3)));   // Finish
        ASSERT_EQ(answers.shown.size(), 1) << c.typed;
        EXPECT_EQ(answers.shown[0].code, QStringLiteral("6271011"));
        EXPECT_EQ(answers.shown[0].text, (c.box >= 19 ? step4 : step5) + QLatin1String(c.message));
        EXPECT_EQ(ed.EditMode, -1) << "editing goes on";
        EXPECT_EQ(text("SELECT COALESCE(ActCPL1, '') || '|' || COALESCE(ActCPL2, '') || '|' || COALESCE(ActHD, '') || '|' || "
                       "COALESCE(ActINF, '') FROM Formations WHERE FormID = 361;"),
                  QStringLiteral("|||"))
            << c.typed;
    }

    // A search group with a sign is refused as well.
    for (int k = 9; k <= 20; ++k) typeInto(ed.ActBox(k), QString());
    typeInto(ed.FindBox, QStringLiteral("-1"));
    {
        MessageScript answers({1, 6});   // the refusal comes first: no question about saving is asked
        ASSERT_TRUE(userinput::Click(ed.CmdBut(3)));
        ASSERT_EQ(answers.shown.size(), 1);
        EXPECT_EQ(answers.shown[0].text, QStringLiteral("Invalid entry in Step 7"));
        EXPECT_EQ(answers.shown[0].code, QStringLiteral("6371011"));
        EXPECT_EQ(ed.EditMode, -1) << "editing goes on";
        EXPECT_EQ(text("SELECT COALESCE(SGroup, '') FROM Formations WHERE FormID = 361;"), QString());
    }

    // A pair pasted with a blank before it (" 34") loses the blank, not its second digit.
    QApplication::clipboard()->setText(QStringLiteral(" 34"));
    typeInto(ed.ActBox(20), QString());
    ed.ActBox(20).widget()->setFocus();
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(ed.ActBox(20).widget(), &paste);
    EXPECT_EQ(ed.ActBox(20).Text(), QStringLiteral("34"));
    // A key typed into the full box is refused, as before.
    QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QApplication::sendEvent(ed.ActBox(20).widget(), &five);
    EXPECT_EQ(ed.ActBox(20).Text(), QStringLiteral("34"));

    // The pairs as the guide asks for them are stored.
    typeInto(ed.FindBox, QString());
    typeInto(ed.ActBox(19), QStringLiteral("12"));
    typeInto(ed.ActBox(20), QStringLiteral("34"));
    MessageScript answers({6});
    ASSERT_TRUE(userinput::Click(ed.CmdBut(3)));
    EXPECT_EQ(ed.EditMode, 0);
    EXPECT_EQ(text("SELECT ActCPL1 || '|' || ActCPL2 FROM Formations WHERE FormID = 361;"), QStringLiteral("12|34"));
}

TEST_F(StepEntriesWindow, AFormationOnlyRoutinesUseIsRefusedForThatReasonAndTheyAreNamed) {
    FormEditor& ed = savedNewFormation();
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Modules (ModID, Name, Code, CGroup, MGroup) VALUES "
                                    "(50, 'WIDE OPENER', 'M041.361200012421F0M000.361200012421F0', 1, 0);")));
    MessageScript answers({6, 1});
    ASSERT_TRUE(userinput::Click(ed.CmdBut(4)));   // Delete
    ASSERT_EQ(answers.shown.size(), 2);
    EXPECT_EQ(answers.shown[1].code, QStringLiteral("6353011"));
    EXPECT_EQ(answers.shown[1].text, QStringLiteral("Formation WIDE STATIC BOXES cannot be deleted.\r\n\r\n"
                                                    "1 stored routine uses this formation: WIDE OPENER\r\n\r\n"
                                                    "Delete those routines first (ROUTINES EDITOR)."));
    EXPECT_FALSE(answers.shown[1].text.contains(QStringLiteral("calls")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Formations WHERE FormID = 361;"), 1);
    EXPECT_EQ(ed.EditMode, -1);
}

}  // namespace
