// The collection player in the running program, on the shipped collections: listing, playing a
// module with the highlight following the floor, the step buttons, the next module, the stand-alone
// mode and its closing, the rectangle's samples and the maintenance edit.
#include "tests/common/CallPanelOf.h"
#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "engine/HexDisp.h"
#include "tests/common/UiInput.h"
#include "tests/common/UserInput.h"
#include "platform/ui/GlControl.h"
#include "tests/startup/StartupSupport.h"
#include "tutor/stepreel/Player.h"
#include "tutor/stepreel/StepReel.h"

#include <QAbstractScrollArea>
#include <functional>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace {

class PlayerWindow : public RunningTest {
protected:
    void settle(uint32_t ms = 20000) { fake.clock.advance(ms); }
    Player& open(platform::ui::Menu& menu) {
        menu.Click();
        settle(500);
        return forms().player();
    }
    bool click(platform::ui::Control& c) {
        const bool done = userinput::Click(c);
        settle(500);
        return done;
    }
    // The step of the highlighted box, 0 when no box is highlighted.
    // A click in a multi-line text box (its text area takes the mouse).
    bool clickText(platform::ui::TextBox& box) {
        auto* area = qobject_cast<QAbstractScrollArea*>(box.widget());
        if (!area || !box.Visible()) return false;
        QWidget* port = area->viewport();
        const QPointF at(port->width() / 2.0, port->height() / 2.0);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, port->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(Qt::NoButton),
                          Qt::NoModifier);
            QApplication::sendEvent(port, &e);
        }
        settle(500);
        return true;
    }
    static int highlightedStep(Player& p) {
        int step = 0;
        for (int i = 1; i <= stepreel::Boxes; ++i)
            if (p.MBox(i).BackColor() == Player::Highlight) step = p.MBox(i).Tag().toInt();
        return step;
    }
};

// A routine recorded on the floor and not saved is not dropped by the player without the
// question: "No" keeps every line and loads nothing, "Yes" loads the module.
TEST_F(PlayerWindow, AnUnsavedRoutineIsKeptUnlessTheCallerGivesItUp) {
    Display& d = forms().display();
    SuppressEvents = -1;
    d.SaveCheck.setValue(1);
    SuppressEvents = 0;
    int label = -1;
    for (int i = 0; i < console::CallLabelCount && label < 0; ++i)
        if (Panel(d).CLab.exists(i) && Panel(d).CLab(i).Visible() && Panel(d).CLab(i).BackColor() == Display::Available &&
            Panel(d).CLab(i).Caption() == "FWD BACK")
            label = i;
    ASSERT_GE(label, 0) << "FWD BACK offered";
    ASSERT_TRUE(click(Panel(d).CLab(label)));
    settle(30000);
    const int lines = d.MList.ListCount();
    ASSERT_GT(lines, 2) << "the call is recorded";
    ASSERT_EQ(d.SShape.Tag(), "X");

    script.answers = {7};   // No
    Player& p = open(forms().mainFrame().MenPlayer1);
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, "Quit current routine without saving?");
    EXPECT_EQ(d.MList.ListCount(), lines) << "No keeps the routine";
    EXPECT_NE(d.ModNameLab.Caption(), "CHOREO ROUTINE");
    EXPECT_TRUE(p.MFrame.Tag().isEmpty()) << "nothing loaded";

    script.shown.clear();
    script.answers = {6};   // Yes
    ASSERT_GE(p.MList.ListCount(), 2);
    ASSERT_TRUE(userinput::ClickRow(p.MList, 1));
    settle(500);
    EXPECT_EQ(script.shown.size(), 1);
    EXPECT_EQ(d.ModNameLab.Caption(), "CHOREO ROUTINE");
    EXPECT_FALSE(p.MFrame.Tag().isEmpty());
}

// "No" to the question leaves no module shown chosen (nothing is loaded), the volume's description
// stays; the module clicked again asks again, and after "Yes" it is loaded and its step buttons
// move the floor.
TEST_F(PlayerWindow, NoLeavesNoModuleChosenAndTheNextPickLoadsIt) {
    Display& d = forms().display();
    SuppressEvents = -1;
    d.SaveCheck.setValue(1);
    SuppressEvents = 0;
    int label = -1;
    for (int i = 0; i < console::CallLabelCount && label < 0; ++i)
        if (Panel(d).CLab.exists(i) && Panel(d).CLab(i).Visible() && Panel(d).CLab(i).BackColor() == Display::Available &&
            Panel(d).CLab(i).Caption() == "FWD BACK")
            label = i;
    ASSERT_GE(label, 0) << "FWD BACK offered";
    ASSERT_TRUE(click(Panel(d).CLab(label)));
    settle(30000);
    ASSERT_EQ(d.SShape.Tag(), "X");

    script.answers = {7};   // No
    Player& p = open(forms().mainFrame().MenPlayer1);
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_TRUE(p.MFrame.Tag().isEmpty()) << "nothing loaded";
    EXPECT_EQ(p.MList.ListIndex(), -1) << "a module is shown chosen although none is loaded";
    EXPECT_FALSE(p.VBox.Text().isEmpty()) << "the volume's description went";
    const QString description = p.VBox.Text();

    script.shown.clear();
    script.answers = {6};   // Yes
    ASSERT_GE(p.MList.ListCount(), 1);
    ASSERT_TRUE(userinput::ClickRow(p.MList, 0));
    settle(500);
    EXPECT_EQ(script.shown.size(), 1) << "the pick asks again";
    EXPECT_FALSE(p.MFrame.Tag().isEmpty());
    EXPECT_EQ(p.MList.ListIndex(), 0);
    EXPECT_EQ(p.VBox.Text(), description);
    EXPECT_EQ(d.ModNameLab.Caption(), "CHOREO ROUTINE");
    ASSERT_GE(p.MScroll.Max(), 2);
    ASSERT_TRUE(click(p.PBut(3)));   // the next step
    EXPECT_EQ(p.MScroll.Value(), 2);
}

TEST_F(PlayerWindow, ShowWithVelquorinListsTheCollectionAndLoadsTheFirstModule) {
    Player& p = open(forms().mainFrame().MenPlayer1);
    Display& d = forms().display();
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(StartMode, 2);
    EXPECT_EQ(p.Caption(), "PLAYER");
    ASSERT_GE(p.CList.ListCount(), 1);
    EXPECT_EQ(p.CList.List(0), "VELQUORIN SAMPLES");
    ASSERT_EQ(p.VList.ListCount(), 2);
    ASSERT_EQ(p.MList.ListCount(), 4);
    EXPECT_EQ(p.MList.ListIndex(), 0);
    EXPECT_EQ(p.MFrame.Tag(), "101001");
    EXPECT_EQ(d.ModNameLab.Caption(), "CHOREO ROUTINE");
    EXPECT_EQ(p.MScroll.Max(), stepreel::StepsOf(d.MList.ListCount()));
    EXPECT_EQ(p.MScroll.Max(), 5);
    EXPECT_TRUE(p.MBox(0).Text().startsWith("A zero from the eight chain thru"));
    EXPECT_TRUE(p.MBox(1).Text().startsWith("Two ladies chain across"));
    EXPECT_EQ(highlightedStep(p), 1);
    EXPECT_TRUE(p.MBox(5).Visible());
    EXPECT_FALSE(p.MBox(6).Visible());
    EXPECT_TRUE(p.EShape.Visible());
    EXPECT_FALSE(p.PBut(9).Visible()) << "Show is for the stand-alone player";
    EXPECT_EQ(p.PBut(6).Caption(), "Stand Alone");
    EXPECT_EQ(p.SpeedScroll.Value(), d.SpeedScroll.Value());
    EXPECT_TRUE(script.shown.isEmpty());
}

// Every module of the shipped collections loads on its floor with a text for every step.
TEST_F(PlayerWindow, EveryShippedModuleLoadsWithItsStepTexts) {
    for (int hex : {0, 1}) {
        Player& p = forms().player();
        if (hex) forms().mainFrame().ShowHex();
        p.ShowForm(1, 2, int16_t(hex));
        settle(500);
        int modules = 0;
        for (int c = 0; c < p.CList.ListCount(); ++c) {
            ASSERT_TRUE(userinput::ClickRow(p.CList, c));
            for (int v = 0; v < p.VList.ListCount(); ++v) {
                ASSERT_TRUE(userinput::ClickRow(p.VList, v));
                for (int m = 0; m < p.MList.ListCount(); ++m) {
                    ASSERT_TRUE(userinput::ClickRow(p.MList, m));
                    settle(500);
                    const int steps = p.MScroll.Max();
                    EXPECT_GE(steps, 2) << qPrintable(p.MList.List(m));
                    EXPECT_EQ(steps, stepreel::StepsOf(p.PlayingFloor().MList.ListCount())) << qPrintable(p.MList.List(m));
                    EXPECT_EQ(p.StepTexts.size(), steps + 1) << qPrintable(p.MList.List(m)) << ": one text per step, no more";
                    for (int i = 0; i <= steps; ++i) EXPECT_FALSE(p.StepTexts[i].isEmpty()) << qPrintable(p.MList.List(m)) << " step " << i;
                    ++modules;
                }
            }
        }
        EXPECT_GE(modules, hex ? 3 : 9);
        EXPECT_TRUE(p.RCheck.Value() == hex);
    }
    EXPECT_TRUE(script.shown.isEmpty()) << qPrintable(script.shown.value(0).text);
}

TEST_F(PlayerWindow, APlayingModuleMovesTheHighlightWithTheFloor) {
    Player& p = open(forms().mainFrame().MenPlayer1);
    Display& d = forms().display();
    ASSERT_TRUE(userinput::ClickRow(p.MList, 3));   // SINGING: 8 steps
    settle(500);
    ASSERT_EQ(p.MScroll.Max(), 8);
    ASSERT_TRUE(click(p.PBut(4)));
    EXPECT_TRUE(RoutinePlaying);
    QList<int> seen;
    for (int i = 0; i < 400 && RoutinePlaying; ++i) {
        fake.clock.advance(250);
        if (seen.isEmpty() || seen.last() != p.MScroll.Value()) seen << p.MScroll.Value();
        if (RoutinePlaying) {
            EXPECT_EQ(p.MScroll.Value(), d.MList.ListIndex() - 1) << "the step the floor stands before";
        }
        EXPECT_EQ(highlightedStep(p), p.MScroll.Value());
    }
    EXPECT_FALSE(RoutinePlaying);
    EXPECT_EQ(seen, QList<int>({2, 3, 4, 5, 6, 7, 8})) << "every step in turn";
    EXPECT_EQ(p.MScroll.Value(), 8);
    EXPECT_TRUE(p.EShape.Visible());
}

TEST_F(PlayerWindow, StepButtonsAndStepBoxesMoveTheFloor) {
    Player& p = open(forms().mainFrame().MenPlayer1);
    Display& d = forms().display();
    ASSERT_TRUE(userinput::ClickRow(p.MList, 3));
    settle(500);
    ASSERT_TRUE(click(p.PBut(2)));   // step back at the start does nothing
    EXPECT_EQ(p.MScroll.Value(), 1);
    ASSERT_TRUE(click(p.PBut(3)));
    settle();
    EXPECT_EQ(p.MScroll.Value(), 2);
    EXPECT_EQ(d.MList.ListIndex(), 3);
    EXPECT_EQ(highlightedStep(p), 2);
    ASSERT_TRUE(click(p.PBut(2)));
    settle();
    EXPECT_EQ(p.MScroll.Value(), 1);
    EXPECT_EQ(d.MList.ListIndex(), 2);
    // A step box: the floor goes to the start of that step.
    ASSERT_TRUE(clickText(p.MBox(5)));
    settle();
    EXPECT_EQ(p.MScroll.Value(), 5);
    EXPECT_EQ(d.MList.ListIndex(), 6);
    EXPECT_EQ(highlightedStep(p), 5);
    ASSERT_TRUE(click(p.PBut(1)));
    settle();
    EXPECT_EQ(p.MScroll.Value(), 1);
    EXPECT_EQ(d.MList.ListIndex(), 2);
    // At the last step, play and step forward do nothing.
    ASSERT_TRUE(clickText(p.MBox(8)));
    settle();
    ASSERT_TRUE(click(p.PBut(4)));
    EXPECT_FALSE(RoutinePlaying);
    ASSERT_TRUE(click(p.PBut(3)));
    EXPECT_EQ(p.MScroll.Value(), 8);
}

TEST_F(PlayerWindow, NextAndPreviousModule) {
    Player& p = open(forms().mainFrame().MenPlayer1);
    ASSERT_TRUE(click(p.PBut(11)));   // the first module: previous does nothing
    EXPECT_EQ(p.MList.ListIndex(), 0);
    ASSERT_TRUE(click(p.PBut(10)));
    EXPECT_EQ(p.MList.ListIndex(), 1);
    EXPECT_EQ(p.MFrame.Tag(), "101002");
    ASSERT_TRUE(click(p.PBut(11)));
    EXPECT_EQ(p.MFrame.Tag(), "101001");
    ASSERT_TRUE(userinput::ClickRow(p.MList, 3));
    ASSERT_TRUE(click(p.PBut(10)));   // the last module of volume 1: volume 2's first
    EXPECT_EQ(p.VList.ListIndex(), 1);
    EXPECT_EQ(p.MList.ListIndex(), 0);
    EXPECT_EQ(p.MFrame.Tag(), "102001");
    ASSERT_TRUE(click(p.PBut(11)));   // previous does not leave the volume
    EXPECT_EQ(p.MFrame.Tag(), "102001");
    ASSERT_TRUE(userinput::ClickRow(p.MList, p.MList.ListCount() - 1));
    ASSERT_TRUE(click(p.PBut(10)));   // the very last module: the first collection's first
    EXPECT_EQ(p.CList.ListIndex(), 0);
    EXPECT_EQ(p.VList.ListIndex(), 0);
    EXPECT_EQ(p.MFrame.Tag(), "101001");
}

// A module chosen while a step of the shown one dances on the floor (the row in the list, another
// volume, the next and the previous module) is refused where the caller sees it: the floor's routine is not
// replaced under the dancing call and the shown module stays chosen. Chosen once the routine has
// stopped and its call has ended, it is loaded.
TEST_F(PlayerWindow, AModuleChosenWhileAStepDancesWaitsForItsEnd) {
    struct Case {
        const char* name;
        std::function<bool(Player&)> choose;
    };
    const Case cases[] = {
        {"a row of the list",   // refused, the row does not stay chosen
         [](Player& p) {
             userinput::ClickRow(p.MList, 1);
             return p.MList.ListCount() > 1;
         }},
        {"another volume",   // refused, the volume shown stays chosen
         [](Player& p) {
             userinput::ClickRow(p.VList, 1);
             return p.VList.ListCount() > 1;
         }},
        {"the next module", [](Player& p) { return userinput::Click(p.PBut(10)); }},
        {"the previous module", [](Player& p) { return userinput::Click(p.PBut(11)); }},
    };
    Player& p = open(forms().mainFrame().MenPlayer1);
    Display& d = forms().display();
    auto lines = [&] {
        QStringList l;
        for (int i = 0; i < d.MList.ListCount(); ++i) l << d.MList.List(i);
        return l.join('\n');
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (p.VList.ListIndex() != 0) {
            ASSERT_TRUE(userinput::ClickRow(p.VList, 0));
            settle(500);
        }
        ASSERT_TRUE(userinput::ClickRow(p.MList, 3));   // SINGING
        settle(500);
        const QString shown = p.MFrame.Tag();
        ASSERT_TRUE(userinput::Click(p.PBut(4)));   // play
        for (int i = 0; i < 40 && d.floor.FloorState <= 0; ++i) fake.clock.advance(50);
        ASSERT_GT(d.floor.FloorState, 0) << "a step dances";
        const QString playing = lines();
        ASSERT_FALSE(d.XShape.Visible());
        ASSERT_TRUE(c.choose(p));
        EXPECT_TRUE(d.XShape.Visible()) << "refused where the caller sees it";
        EXPECT_EQ(lines(), playing) << "the floor's routine not replaced";
        EXPECT_EQ(p.MFrame.Tag(), shown);
        EXPECT_EQ(p.MList.ListIndex(), 3) << "the shown module stays chosen";
        EXPECT_EQ(p.VList.ListIndex(), 0);

        ASSERT_TRUE(click(p.PBut(5)));   // stop
        for (int i = 0; i < 60 && (RoutinePlaying || d.floor.FloorState > 0); ++i) settle(2000);
        ASSERT_EQ(d.floor.FloorState, 0);
        ASSERT_TRUE(c.choose(p));
        settle(500);
        EXPECT_NE(p.MFrame.Tag(), shown) << "loaded once the call has ended";
        EXPECT_NE(lines(), playing);
        EXPECT_EQ(d.ModNameLab.Caption(), "CHOREO ROUTINE");
    }
}

TEST_F(PlayerWindow, StandAloneStartsFromTheMenuAndClosesCleanly) {
    MainFrame& mf = forms().mainFrame();
    mf.MoveTwips(1500, 1200);
    const double left = mf.Left();
    PlayerStart = 0;   // not the first start of the program
    Player& p = open(mf.MenPlayer2);
    EXPECT_EQ(StartMode, 3);
    EXPECT_LT(mf.Left(), -40000) << "the main window is out of sight";
    EXPECT_TRUE(p.PBut(9).Visible());
    EXPECT_EQ(p.PBut(6).Caption(), "w/Velquorin");
    // The floor shows in the player: "Show", then a step draws into its picture.
    ASSERT_TRUE(click(p.PBut(9)));
    EXPECT_TRUE(p.SPic.Visible());
    ASSERT_TRUE(click(p.PBut(3)));
    settle();
    EXPECT_FALSE(p.SPic.Image().isNull());
    ASSERT_TRUE(click(p.PBut(8)));
    EXPECT_FALSE(p.SPic.Visible()) << "Open... brings the lists back";

    // Back beside the main window and stand alone again.
    ASSERT_TRUE(click(p.PBut(6)));
    EXPECT_EQ(StartMode, 2);
    EXPECT_NEAR(mf.Left(), left, 15);
    ASSERT_TRUE(click(p.PBut(6)));
    EXPECT_EQ(StartMode, 3);

    // X shows the closing panel; Cancel keeps the player.
    ASSERT_TRUE(click(p.PBut(0)));
    EXPECT_TRUE(p.EFrame.Visible());
    EXPECT_FALSE(p.MScroll.Visible());
    ASSERT_TRUE(click(p.PBut(3))) << "the buttons wait while the panel shows";
    ASSERT_TRUE(click(p.EBut(1)));
    EXPECT_FALSE(p.EFrame.Visible());
    EXPECT_TRUE(p.MScroll.Visible());

    // Close asks the normal questions; No keeps everything as it was.
    ASSERT_TRUE(click(p.PBut(0)));
    script.shown.clear();
    script.answers = {7};
    ASSERT_TRUE(click(p.EBut(0)));
    EXPECT_EQ(shownCodes(), QStringList{"1032123"});
    EXPECT_FALSE(forms().logo().EndTimer.running());
    EXPECT_LT(mf.Left(), -40000);
    EXPECT_EQ(StartMode, 3);

    // Yes ends the program, with the main window back in its place.
    ASSERT_TRUE(click(p.PBut(0)));
    script.shown.clear();
    script.answers = {6};
    ASSERT_TRUE(userinput::Click(p.EBut(0)));
    EXPECT_EQ(shownCodes(), QStringList{"1032123"});
    EXPECT_NEAR(mf.Left(), left, 15);
    EXPECT_TRUE(forms().logo().EndTimer.running());
    fake.clock.advance(600);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(p.close()) << "at the end the player closes with the other windows (the event loop can quit)";
}

TEST_F(PlayerWindow, TheClosingPanelsTextReturnsToTheFullProgram) {
    MainFrame& mf = forms().mainFrame();
    mf.MoveTwips(1500, 1200);
    const double left = mf.Left();
    PlayerStart = 0;
    Player& p = open(mf.MenPlayer2);
    p.close();   // the title bar's close box
    settle(100);
    EXPECT_TRUE(p.isVisible());
    EXPECT_TRUE(p.EFrame.Visible());
    ASSERT_TRUE(clickText(p.EBox));
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(StartMode, 0);
    EXPECT_NEAR(mf.Left(), left, 15);
    EXPECT_FALSE(forms().logo().EndTimer.running());
}

TEST_F(PlayerWindow, TheRectangleSamplesLabelOpensTheRectangleCollections) {
    MainFrame& mf = forms().mainFrame();
    mf.ShowHex();
    settle(2000);   // the rectangle's first square is laid out
    HexDisp& r = forms().hexDisp();
    ASSERT_TRUE(click(r.ChLab));
    Player& p = forms().player();
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.RCheck.Value(), 1);
    ASSERT_GE(p.CList.ListCount(), 1);
    EXPECT_EQ(p.CList.List(0), "RECTANGLE CHOREO SAMPLES");
    EXPECT_EQ(p.MFrame.Tag(), "3101001");
    EXPECT_EQ(r.ModNameLab.Caption(), "CHOREO ROUTINE");
    EXPECT_EQ(p.MScroll.Max(), stepreel::StepsOf(r.MList.ListCount()));
    ASSERT_TRUE(click(p.PBut(4)));
    QList<int> seen;
    for (int i = 0; i < 400 && RoutinePlaying; ++i) {
        fake.clock.advance(250);
        if (seen.isEmpty() || seen.last() != p.MScroll.Value()) seen << p.MScroll.Value();
    }
    EXPECT_EQ(seen.last(), p.MScroll.Max());
    EXPECT_TRUE(script.shown.isEmpty()) << qPrintable(script.shown.value(0).text);
    // "X" beside the main window closes the player.
    ASSERT_TRUE(click(p.PBut(0)));
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(StartMode, 0);
}

// Saving edited step texts keeps every step in its place, an emptied one too.
TEST_F(PlayerWindow, MaintenanceEditKeepsEmptyStepsInPlace) {
    MaintenanceMode = -1;
    Player& p = open(forms().mainFrame().MenPlayer1);
    ASSERT_TRUE(p.EditBut.Visible());
    const QString third = p.MBox(3).Text();
    ASSERT_TRUE(click(p.EditBut));
    EXPECT_TRUE(p.SaveBut.Visible());
    auto* box = qobject_cast<QPlainTextEdit*>(p.MBox(2).widget());
    ASSERT_TRUE(box);
    box->setFocus();
    box->selectAll();
    uiinput::Key(box, Qt::Key_Backspace, "\b");
    EXPECT_TRUE(p.MBox(2).Text().isEmpty());
    ASSERT_TRUE(click(p.SaveBut));
    EXPECT_FALSE(p.SaveBut.Visible());
    EXPECT_TRUE(p.MBox(2).Text().isEmpty());
    EXPECT_EQ(p.MBox(3).Text(), third) << "the steps after an empty one keep their places";
    MaintenanceMode = 0;
}

// A module row whose stored ModID is not its computed key is corrected when its volume is listed.
class PlayerKeys : public RunningTest {};

TEST_F(PlayerKeys, WrongModuleKeysAreCorrectedWhenTheVolumeIsListed) {
    Logo& logo = forms().logo();
    logo.ChOpen(101002);
    ASSERT_EQ(CancelFlag, 0);
    ASSERT_TRUE(logo.ChData.Edit());
    logo.ChData.setField("ModID", 777);
    ASSERT_TRUE(logo.ChData.Update());
    forms().mainFrame().MenPlayer1.Click();
    fake.clock.advance(500);
    Player& p = forms().player();
    QList<int> keys;
    for (int i = 0; i < p.MList.ListCount(); ++i) keys << p.MList.ItemData(i);
    EXPECT_TRUE(keys.contains(101002));
    EXPECT_FALSE(keys.contains(777));
    logo.ChOpen(101002);
    EXPECT_EQ(CancelFlag, 0) << "the row is found by its computed key again";
    EXPECT_TRUE(script.shown.isEmpty());
}

// The player's 3D view (OpenGL declared present on this offscreen platform: the control stays an
// empty panel; what shows, the "3D" box and the camera are checked).
class Player3D : public PlayerWindow {
protected:
    void SetUp() override {
        platform::ui::SetOpenGLAvailable(true);
        PlayerWindow::SetUp();
    }
    void TearDown() override {
        platform::ui::SetOpenGLAvailable(std::nullopt);
        PlayerWindow::TearDown();
    }
    // What the player shows over its lists: 0 nothing, 1 the floor picture, 2 the 3D view.
    static int shown(Player& p) {
        const bool view = p.view3d.gCtl.Visible();
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(p.view3d.DBut(i).Visible(), view) << "camera button " << i;
        EXPECT_FALSE(view && p.SPic.Visible());
        return view ? 2 : p.SPic.Visible() ? 1 : 0;
    }
};

TEST_F(Player3D, StandAloneShowsThePlayingFloorIn3DAndTheBoxSwitchesTheView) {
    MainFrame& mf = forms().mainFrame();
    Display& d = forms().display();
    mf.Men3D.Click();
    ASSERT_EQ(ViewMode, 0);
    PlayerStart = 0;
    Player& p = open(mf.MenPlayer2);
    ASSERT_EQ(StartMode, 3);
    EXPECT_EQ(p.DCheck.Value(), 1);
    EXPECT_TRUE(p.view3d.GlReady);
    EXPECT_EQ(shown(p), 0) << "the lists show first";
    ASSERT_TRUE(click(p.PBut(9)));   // "Show"
    EXPECT_EQ(shown(p), 2);
    EXPECT_TRUE(p.view3d.gCtl.On());
    EXPECT_FALSE(d.parts->view3d.gCtl.On()) << "the figures go to the player";
    ASSERT_TRUE(click(p.PBut(8)));   // "Open..."
    EXPECT_EQ(shown(p), 0);
    ASSERT_TRUE(click(p.PBut(3)));   // a step shows the floor again
    EXPECT_EQ(shown(p), 2);

    // The camera buttons: tilt up at the top edge; only holding a button steps (on the player's
    // own timer), a click alone changes nothing.
    EXPECT_LT(p.view3d.DBut(2).Top(), p.view3d.DBut(1).Top());
    const int16_t tilt = CameraTilt;
    ASSERT_TRUE(userinput::Click(p.view3d.DBut(2)));
    EXPECT_EQ(CameraTilt, tilt);
    QWidget* b = p.view3d.DBut(2).widget();
    const QPointF mid(b->width() / 2.0, b->height() / 2.0);
    QMouseEvent down(QEvent::MouseButtonPress, mid, b->mapToGlobal(mid), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &down);
    EXPECT_TRUE(p.view3d.TTimer.running());
    fake.clock.advance(152);
    EXPECT_EQ(CameraTilt, tilt + 9);
    QMouseEvent up(QEvent::MouseButtonRelease, mid, b->mapToGlobal(mid), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(b, &up);
    EXPECT_FALSE(p.view3d.TTimer.running());

    // "3D" cleared: checkers, the floor picture; ticked again: the 3D view.
    ASSERT_TRUE(click(p.DCheck));
    EXPECT_EQ(ViewMode, 1);
    EXPECT_EQ(shown(p), 1);
    ASSERT_TRUE(click(p.DCheck));
    EXPECT_EQ(ViewMode, 0);
    EXPECT_EQ(shown(p), 2);
    EXPECT_TRUE(script.shown.isEmpty()) << qPrintable(script.shown.value(0).text);

    // Beside the main window the floor there shows in 3D and the player shows its lists; the
    // "3D" box then shows no picture over them.
    ASSERT_TRUE(click(p.PBut(6)));
    EXPECT_EQ(StartMode, 2);
    EXPECT_EQ(shown(p), 0);
    EXPECT_TRUE(d.parts->view3d.gCtl.Visible());
    EXPECT_FALSE(p.view3d.gCtl.On());
    ASSERT_TRUE(click(p.DCheck));
    EXPECT_EQ(ViewMode, 1);
    EXPECT_EQ(shown(p), 0);
    EXPECT_TRUE(d.SPic.Visible());
    ASSERT_TRUE(click(p.DCheck));
    EXPECT_EQ(shown(p), 0);
    EXPECT_TRUE(d.parts->view3d.gCtl.Visible());

    // Stand alone again, then back to the full program through the closing panel's text: the
    // square floor shows its 3D view again, not the picture it stopped drawing.
    ASSERT_TRUE(click(p.PBut(6)));
    ASSERT_TRUE(click(p.PBut(9)));
    EXPECT_EQ(shown(p), 2);
    EXPECT_FALSE(d.parts->view3d.gCtl.Visible());
    ASSERT_TRUE(click(p.PBut(0)));
    ASSERT_TRUE(clickText(p.EBox));
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(StartMode, 0);
    EXPECT_TRUE(d.parts->view3d.gCtl.Visible());
    EXPECT_TRUE(d.parts->view3d.gCtl.On());
    EXPECT_FALSE(d.SPic.Visible());
    EXPECT_FALSE(p.view3d.gCtl.On());
}

}  // namespace
