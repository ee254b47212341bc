// The main window's commands and the quick start on a running program, driven through their
// controls: the colour table at start, WIDE during a run, Update Lists, the options panel, the
// quick start's buttons, the full help and the commands that cannot act where the caller is.
#include "tests/common/CallPanelOf.h"
#include "tests/startup/StartupSupport.h"

#include "engine/DancerColours.h"
#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "platform/db/ConnectString.h"
#include "shell/HelpFrame.h"
#include "shell/QuickStart.h"
#include "shell/ScreenPlacement.h"
#include "tests/common/UiInput.h"
#include "tests/common/UserInput.h"
#include "tutor/Tutor.h"

#include <QApplication>

namespace {

void execSql(const FixtureBase& base, const QString& sql) {
    auto conn = platform::Connection::open(base.path(), platform::databaseConnectString(), nullptr);
    ASSERT_TRUE(conn);
    QString error;
    ASSERT_TRUE(conn->execScript(sql, &error)) << qPrintable(error);
}

}  // namespace

TEST_F(StartupTest, TheStoredColourTableIsAppliedAtStart) {
    FixtureBase base({{"Options", optionsRows({{15, "4\t\\N"}})}});
    ASSERT_TRUE(base.ok());
    useProgramFolder(base.folder());
    BaseColour = {};
    load();
    forms().logo().onFormClick();
    Display& square = forms().display();
    EXPECT_EQ(square.ColTab.Tag(), "4");
    EXPECT_EQ(square.ColTab.Caption(), "COL 4");
    ASSERT_TRUE(userinput::Click(square.VLab(1)));   // a colour view takes its colours from table 4
    EXPECT_EQ(BaseColour, engine::DefaultColours(4));
    ASSERT_TRUE(userinput::Click(square.ColTab));
    EXPECT_EQ(square.ColTab.Caption(), "COL 5");
    EXPECT_EQ(option(15, "Value").toInt(), 5);
}

// WIDE ticked or unticked in the options panel takes effect with its OK, at any size.
TEST_F(RunningTest, WideChangesTheLayoutDuringARun) {
    MainFrame& mf = forms().mainFrame();
    Display& square = forms().display();
    for (double scale : {1.0, 1.5}) {
        if (scale != ScaleFactor) {
            script.answers = {6};
            mf.ScaleSelect(scale);
            fake.clock.advance(5000);   // the Reset after the change of size has ended
        }
        for (bool wide : {true, false}) {
            mf.MenOptFloor.Click();
            ASSERT_TRUE(Panel(square).ListFrame.Visible());
            if ((Panel(square).SCheck.Value() == 1) != wide) {
                ASSERT_TRUE(userinput::Click(Panel(square).SCheck));
            }
            EXPECT_EQ(Panel(square).SCheck.Value(), wide ? 1 : 0);
            ASSERT_TRUE(userinput::Click(square.CmdLab(25)));   // OK
            EXPECT_NEAR(mf.Width(), (wide ? 15300 : 12300) * scale, 20) << scale << wide;
            EXPECT_NEAR(Panel(square).LabFrame.Width(), (wide ? 7605 : 4605) * scale, 20) << scale << wide;
            EXPECT_EQ(Panel(square).CFrame(3).Visible(), wide) << scale << wide;
            if (wide) {
                EXPECT_NEAR(Panel(square).CFrame(3).Left(), 4545 * scale, 20);
            }
            // The rectangle shows the same layout.
            mf.MenHex.Click();
            EXPECT_NEAR(Panel(forms().hexDisp()).LabFrame.Width(), (wide ? 7605 : 4605) * scale, 20) << scale << wide;
            EXPECT_NEAR(mf.Width(), (wide ? 15300 : 12300) * scale, 20) << scale << wide;
            mf.MenSquare.Click();
        }
    }
}

TEST_F(RunningTest, OptionsDanceFloorOpensTheOptionsPanel) {
    MainFrame& mf = forms().mainFrame();
    mf.ShowHex();
    mf.MenOptFloor.Click();
    EXPECT_TRUE(mf.childVisible(1));
    EXPECT_TRUE(Panel(forms().display()).ListFrame.Visible());
    EXPECT_FALSE(Panel(forms().display()).LabFrame.Visible());
}

TEST_F(RunningTest, UpdateListsReadsLabelsAndFormationsAgain) {
    MainFrame& mf = forms().mainFrame();
    Display& square = forms().display();
    int label = -1;
    for (int k = 5; k < 300 && label < 0; ++k)
        if (Panel(square).CLab(k).Visible() && !Panel(square).CLab(k).Caption().isEmpty()) label = k;
    ASSERT_GE(label, 0);
    const QString caption = Panel(square).CLab(label).Caption();
    ASSERT_GT(square.FormList.ListCount(), 0);
    const int formID = square.FormList.ItemData(0);
    const QString groupShown = square.FormGroup.List(square.FormGroup.ListIndex());
    execSql(base, QString("UPDATE Calls SET Short = 'ZZ NEW' WHERE Short = '%1';"
                          "UPDATE Formations SET Name = 'ZZ RENAMED' WHERE FormID = %2;")
                      .arg(caption)
                      .arg(formID));
    ListsChanged = -1;
    script.answers = {1};
    mf.MenUpdate.Click();
    EXPECT_EQ(shownCodes(), QStringList{"1021031"});
    EXPECT_EQ(Panel(square).CLab(label).Caption(), "ZZ NEW");
    EXPECT_EQ(square.FormList.List(0), "ZZ RENAMED");
    EXPECT_EQ(square.FormGroup.List(square.FormGroup.ListIndex()), groupShown);   // the group stays
    EXPECT_EQ(ListsChanged, 0);
}

TEST_F(RunningTest, FullHelpFallsBackAndGrowsInMaintenanceMode) {
    MainFrame& mf = forms().mainFrame();
    execSql(base, "UPDATE Help SET Text = '' WHERE HelpID = 100; UPDATE Help SET Text = '' WHERE HelpID = 101;"
                  "UPDATE Help SET Text = '' WHERE HelpID = 102;");
    mf.MenFullHelp.Click();
    HelpFrame& help = forms().helpFrame();
    EXPECT_TRUE(help.isVisible());
    help.HelpData.FindFirst("HelpID = 110");
    EXPECT_EQ(help.HTitle.Caption(), help.HelpData.text("Title").trimmed());
    EXPECT_TRUE(help.HText.Locked());
    const double normal = help.Height();

    MaintenanceMode = -1;
    mf.MenFullHelp.Click();
    MaintenanceMode = 0;
    EXPECT_NEAR(help.Height(), 10000, 20);
    EXPECT_GT(help.Height(), normal);
    EXPECT_FALSE(help.HText.Locked());
}

// The quick start opens beside the main window but never beyond the screen's edge: a main window
// at the screen's left edge puts it at the edge, not half off the screen.
TEST_F(RunningTest, QuickStartStaysOnTheScreen) {
    MainFrame& mf = forms().mainFrame();
    QSizeF screen;
    ASSERT_TRUE(primaryScreenTwips(&screen));
    for (const QPointF at : {QPointF(0, 0), QPointF(3000, 1500)}) {
        mf.MoveTwips(at.x(), at.y());
        mf.MenQuickStart.action()->trigger();
        ASSERT_TRUE(forms().hasQuickStart());
        QuickStart& q = forms().quickStart();
        EXPECT_TRUE(q.isVisible());
        EXPECT_GE(q.Left(), 0) << at.x();
        EXPECT_GE(q.Top(), 0) << at.x();
        EXPECT_LE(q.Left() + q.Width(), screen.width()) << at.x();
        if (at.x() == 3000) {
            EXPECT_NEAR(q.Left(), mf.Left() - 500, 30) << "beside the main window when it fits";
        }
        q.hide();
    }
}

TEST_F(RunningTest, QuickStartButtonsDoWhatTheyShow) {
    MainFrame& mf = forms().mainFrame();
    Display& square = forms().display();
    mf.MenQuickStart.Click();
    ASSERT_TRUE(forms().hasQuickStart());
    QuickStart& q = forms().quickStart();

    // Not built into this test program, so not offered: the 3D view. The simple display and voice
    // calling (the voice companion is installed with the program) are offered.
    EXPECT_TRUE(q.PicBut(1).Visible());
    EXPECT_TRUE(q.TouchBut.Visible());
    EXPECT_EQ(q.TouchBut.Caption(), "Introduction to TOUCH");
    EXPECT_FALSE(q.PicBut(3).Visible());
    EXPECT_TRUE(q.VoiceBut.Visible());
    EXPECT_TRUE(q.StepLab(0).Caption().contains("simple display"));
    EXPECT_TRUE(q.StepLab(1).Caption().contains("or speak it with the voice companion"));

    // The simple display: the touch floor.
    ASSERT_TRUE(userinput::Click(q.PicBut(1)));
    EXPECT_TRUE(mf.childVisible(8));
    EXPECT_EQ(CurrentFloor, 5);
    mf.ShowSquare();

    // Reset: the square goes back to a squared set.
    square.FormList.setListIndex(1);
    square.onFormListClick();
    ASSERT_TRUE(userinput::Click(q.PicBut(0)));
    EXPECT_EQ(square.FormList.Tag().toInt(), square.FormList.ItemData(0));

    // Full display from the rectangle.
    mf.ShowHex();
    ASSERT_TRUE(userinput::Click(q.PicBut(2)));
    EXPECT_TRUE(mf.childVisible(1));
    EXPECT_TRUE(mf.MenView.Enabled());

    // Checkers.
    ViewMode = 0;
    ASSERT_TRUE(userinput::Click(q.PicBut(4)));
    EXPECT_EQ(ViewMode, 1);
    EXPECT_TRUE(script.shown.isEmpty());

    // The hidden command refuses with a message if reached anyhow.
    q.onPicButClick(3);
    EXPECT_EQ(shownCodes(), (QStringList{"0001011"}));
    EXPECT_TRUE(mf.childVisible(1));

    // "Introduction to TOUCH": the touch floor with its help.
    ASSERT_TRUE(userinput::Click(q.TouchBut));
    EXPECT_TRUE(mf.childVisible(8));
    EXPECT_TRUE(forms().helpFrame().isVisible());
}

// Escape closes the quick start as its Close button does, whichever of its controls has the
// focus; it never reaches the main window (whose Escape ends the program).
TEST_F(RunningTest, EscapeClosesTheQuickStartWhereverTheFocusIs) {
    MainFrame& mf = forms().mainFrame();
    mf.show();
    const std::vector<std::pair<const char*, std::function<platform::ui::Control&(QuickStart&)>>> focus = {
        {"Close", [](QuickStart& q) -> platform::ui::Control& { return q.HideBut; }},
        {"Full Help", [](QuickStart& q) -> platform::ui::Control& { return q.HelpBut; }},
        {"Show at Startup", [](QuickStart& q) -> platform::ui::Control& { return q.StartCheck; }},
        {"a picture", [](QuickStart& q) -> platform::ui::Control& { return q.PicBut(0); }},
    };
    for (const auto& [name, control] : focus) {
        mf.MenQuickStart.Click();
        ASSERT_TRUE(forms().hasQuickStart()) << name;
        QuickStart& q = forms().quickStart();
        ASSERT_TRUE(q.isVisible()) << name;
        QApplication::setActiveWindow(&q);
        control(q).widget()->setFocusPolicy(Qt::StrongFocus);
        control(q).widget()->setFocus(Qt::TabFocusReason);
        uiinput::Key(control(q).widget(), Qt::Key_Escape, QStringLiteral("\x1b"));
        EXPECT_FALSE(q.isVisible()) << "Escape on " << name << " leaves the quick start open";
        QCoreApplication::processEvents();
        EXPECT_FALSE(forms().hasQuickStart()) << name;
        EXPECT_TRUE(forms().hasMainFrame()) << "Escape on " << name << " reached the main window";
        EXPECT_TRUE(mf.isVisible()) << name;
    }
}

// "Show at Startup" is one choice, shown alike wherever it is offered: unticked in the tutor's
// panel, the quick start opened later in the same run shows it unticked, and the other way round.
TEST_F(RunningTest, ShowAtStartupIsOneChoiceInEveryPlaceThatOffersIt) {
    MainFrame& mf = forms().mainFrame();
    mf.show();
    mf.MenQuickStart.Click();   // the quick start window
    ASSERT_TRUE(forms().hasQuickStart());
    mf.MenTutor.Click();
    ASSERT_TRUE(forms().hasTutor());
    Tutor& t = forms().tutor();
    mf.MenQuickStart.Click();   // the tutor's own panel
    ASSERT_TRUE(t.StartFrame.Visible());
    ASSERT_TRUE(forms().quickStart().isVisible());
    EXPECT_EQ(forms().quickStart().StartCheck.Value(), t.StartCheck.Value());
    ASSERT_EQ(t.StartCheck.Value(), 1);

    // Unticked in the tutor: the open quick start, the menu and the stored option follow.
    ASSERT_TRUE(userinput::ClickBox(t.StartCheck));
    EXPECT_EQ(t.StartCheck.Value(), 0);
    EXPECT_EQ(forms().quickStart().StartCheck.Value(), 0);
    EXPECT_FALSE(mf.MenShowQuick.Checked());
    EXPECT_EQ(option(25, "Value").toInt(), 0);

    // Closed and opened again in the same run: still unticked.
    ASSERT_TRUE(userinput::Click(forms().quickStart().HideBut));
    QCoreApplication::processEvents();
    ASSERT_FALSE(forms().hasQuickStart());
    mf.ShowSquare();
    mf.MenQuickStart.Click();
    ASSERT_TRUE(forms().hasQuickStart());
    QuickStart& q = forms().quickStart();
    EXPECT_EQ(q.StartCheck.Value(), 0) << "a quick start opened later shows the choice made in the tutor";

    // Ticked in the quick start: the tutor and the menu follow.
    ASSERT_TRUE(userinput::ClickBox(q.StartCheck));
    EXPECT_EQ(q.StartCheck.Value(), 1);
    EXPECT_EQ(t.StartCheck.Value(), 1);
    EXPECT_TRUE(mf.MenShowQuick.Checked());
    EXPECT_EQ(option(25, "Value").toInt(), 1);

    // The menu's own entry: both boxes follow.
    mf.MenShowQuick.Click();
    EXPECT_EQ(q.StartCheck.Value(), 0);
    EXPECT_EQ(t.StartCheck.Value(), 0);
    EXPECT_EQ(option(25, "Value").toInt(), 0);
}

// A command that cannot act where the caller is says so and changes nothing: Velquorin.Net
// works on the square floor only.
TEST_F(RunningTest, CommandsThatCannotActHereSaySo) {
    MainFrame& mf = forms().mainFrame();
    mf.ShowHex();
    ASSERT_EQ(CurrentFloor, 2);
    const struct { platform::ui::Menu* menu; const char* text; } cases[] = {
        {&mf.MenNetHost, "Velquorin.Net is available only when using the normal Square display."},
        {&mf.MenNetClient, "Velquorin.Net is available only when using the normal Square display."},
    };
    const int16_t view = ViewMode, mode = mf.DisplayMode();
    const bool speech = mf.MenSpeech.Checked();
    for (const auto& c : cases) {
        script.shown.clear();
        script.answers = {1};
        c.menu->Click();
        ASSERT_EQ(script.shown.size(), 1) << c.text;
        EXPECT_EQ(script.shown[0].text, c.text);
        EXPECT_EQ(script.shown[0].code, "0001011");
        EXPECT_EQ(mf.DisplayMode(), mode) << c.text;
        EXPECT_EQ(ViewMode, view) << c.text;
        EXPECT_EQ(SessionRole, 0) << c.text;
        EXPECT_FALSE(c.menu->Checked()) << c.text;
    }
    EXPECT_EQ(mf.MenSpeech.Checked(), speech);   // nothing recorded that was not done
}
