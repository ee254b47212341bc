// The routines editor on a 1600 x 1000 screen at 100 %: grown to its edit or print layout from a
// place low on the screen, it stays whole on the screen, its bottom buttons in reach.
#include "routines/PrintFrame.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/MainFrame.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UserInput.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

class RoutinesEditorFit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(base.ok()) << qPrintable(base.error());
        ASSERT_TRUE(openProgramOn(base));
        resetFloorRegisters(1);
        MaintenanceMode = 0;
        SetUpSquareFloor();
        e = &forms().printFrame();
        e->LoadForm();
        e->show();
    }
    void TearDown() override { forms().reset(); }
    static QRect onScreen(platform::ui::Control& c) {
        QWidget* w = c.widget();
        return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    }

    FixtureBase base;
    MessageScript answers{QList<int>(10, 1)};
    PrintFrame* e = nullptr;
};

TEST_F(RoutinesEditorFit, GrownFromLowOnTheScreenItStaysWholeWithItsButtonsInReach) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->geometry(), QRect(0, 0, 1600, 1000)) << "run through ctest: the folder's screen.json";
    const QRect area = screen->availableGeometry();
    struct Case {
        const char* what;
        std::function<platform::ui::Control&(PrintFrame&)> control;   // what grows the editor
        std::vector<int> buttons;                                      // what must stay in reach
    };
    const Case cases[] = {
        {"EDIT", [](PrintFrame& f) -> platform::ui::Control& { return f.TTab(0); }, {2, 4}},
        {"Print...", [](PrintFrame& f) -> platform::ui::Control& { return f.CmdBut(2); }, {2, 4, 10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (e->TTab(1).Visible()) {   // "MIN": the small editor
            ASSERT_TRUE(userinput::Click(e->TTab(1)));
        }
        ASSERT_LT(e->frameGeometry().height(), 400);
        // The small editor placed low, whole on the screen: the caller moved it there.
        e->move(700, area.bottom() - e->frameGeometry().height() - 10);
        ASSERT_TRUE(area.contains(e->frameGeometry()));
        ASSERT_TRUE(userinput::Click(c.control(*e)));
        ASSERT_GT(e->frameGeometry().height(), 500);
        EXPECT_TRUE(area.contains(e->frameGeometry()))
            << e->frameGeometry().y() << " + " << e->frameGeometry().height() << " beyond " << area.bottom();
        for (int b : c.buttons) {
            if (!e->CmdBut(b).Visible()) continue;
            EXPECT_TRUE(area.contains(onScreen(e->CmdBut(b)))) << qPrintable(e->CmdBut(b).Caption());
        }
    }
}

}  // namespace

namespace {

// The size chosen from the main window's menu while the editor is open: the open editor takes the
// new size at once (its size at 100 % times the factor), and every control it showed whole at
// 100 % it shows whole at every size, and back again.
TEST_F(RoutinesEditorFit, AnOpenEditorTakesTheSizeChosenMeanwhile) {
    MainFrame& mf = forms().mainFrame();
    mf.show();
    mf.ChScreen(1);
    ASSERT_TRUE(e->isVisible());
    // What of a control its own panels show (a panel folded shut shows nothing of it), in the window.
    auto shown = [&](QWidget* w) {
        QRect at(w->mapTo(e, QPoint(0, 0)), w->size());
        for (QWidget* p = w->parentWidget(); p && p != e; p = p->parentWidget())
            at &= QRect(p->mapTo(e, QPoint(0, 0)), p->size());
        return at;
    };
    const QSizeF base(e->Width(), e->Height());   // at 100 %
    std::vector<QWidget*> whole;
    for (platform::ui::Control* c : e->controls()) {
        QWidget* w = c->widget();
        if (w && w->isVisibleTo(e) && !shown(w).isEmpty() && e->rect().contains(shown(w))) whole.push_back(w);
    }
    ASSERT_GT(whole.size(), 10u);
    struct Step {
        platform::ui::Menu* item;
        double factor;
    } steps[] = {{&mf.MenScale175, 1.75}, {&mf.MenScale100, 1.0}, {&mf.MenScale150, 1.5}, {&mf.MenScale125, 1.25}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.factor);
        MessageScript yes{QList<int>{6, 1}};
        step.item->Click();
        ASSERT_EQ(ScaleFactor, step.factor);
        ASSERT_TRUE(e->isVisible());
        EXPECT_NEAR(e->Width(), base.width() * step.factor, 30);
        EXPECT_NEAR(e->Height(), base.height() * step.factor, 30);
        const QRect inside = e->rect();
        for (QWidget* w : whole) {
            const QRect at = shown(w);
            EXPECT_TRUE(w->isVisibleTo(e) && inside.contains(at))
                << qPrintable(w->metaObject()->className()) << " at " << at.x() << "," << at.y() << " " << at.width()
                << "x" << at.height() << " outside " << inside.width() << "x" << inside.height();
        }
    }
}

}  // namespace
