// The help viewer on a small fixture of topics, the failure report, and the quick start.
#include "platform/ports/FakePorts.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/HelpFrame.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "shell/QuickStart.h"
#include "tests/common/TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

const char* kHelp =
    "HelpID\tTitle\tIndex\tText\tVoice\n"
    "1\tFIRST\t0\tfirst text\t0\n"
    "5\tHEADING\t0\t\t0\n"
    "6\tEMPTY TOO\t1\t  \t0\n"
    "7\tSUB\t2\tsub text\t0\n"
    "8\tSUBSUB\t3\tsubsub text\t0\n"
    "9\t\t1\tno title\t0\n"
    "10\tODD LEVEL\t5\todd text\t0\n"
    "20\tH2\t0\t\t0\n"
    "21\tE1\t1\t\\N\t0\n"
    "22\tE2\t1\t\t0\n"
    "23\tFAR\t1\tfar text\t0\n"
    "110\tNOT FOUND\t1\tfallback text\t0\n";

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(base.ok()) << qPrintable(base.error());
        ASSERT_TRUE(openProgramOn(base));
        MaintenanceMode = 0;
        DatabaseFailed = 0;
        SuppressEvents = 0;
    }
    void TearDown() override {
        forms().reset();
        MaintenanceMode = 0;
        DatabaseFailed = 0;
        Started = 0;
    }
    HelpFrame& help() { return forms().helpFrame(); }
    int rowOf(int id) {
        for (int i = 0; i < help().HList.ListCount(); ++i)
            if (help().HList.ItemData(i) == id) return i;
        return -1;
    }
    QString readText(int id) {
        auto& c = help().HelpData;
        c.Refresh();
        c.FindFirst("HelpID=" + QString::number(id));
        return c.NoMatch() ? QString("<none>") : c.text("Text");
    }

    platform::FakePorts fake;
    FixtureBase base{{{"Help", kHelp}}};
};

TEST_F(HelpTest, ListIsIndentedByLevelInTopicOrder) {
    const struct {
        int id;
        const char* text;
    } rows[] = {{1, "FIRST"},        {5, "HEADING"}, {6, "EMPTY TOO"}, {7, "   SUB"},
                {8, "      SUBSUB"}, {9, ""},        {10, ""},         {110, "NOT FOUND"}};
    ASSERT_EQ(help().HList.ListCount(), 12);
    for (const auto& r : rows) {
        const int i = rowOf(r.id);
        ASSERT_GE(i, 0) << r.id;
        EXPECT_EQ(help().HList.List(i), r.text) << r.id;
    }
    EXPECT_EQ(help().HList.ItemData(0), 1);
    // Building the list shows topic 1.
    EXPECT_EQ(help().HTitle.Caption(), "FIRST");
    EXPECT_EQ(help().HText.Text(), "first text");
    EXPECT_EQ(help().HList.ListIndex(), 0);
}

TEST_F(HelpTest, TopicsFallBackAndSkipEmptyTexts) {
    struct Case {
        int id;
        const char* title;
        const char* text;
        int selectedTopic;  // the topic whose list row is selected afterwards
    };
    const Case cases[] = {
        {7, "SUB", "sub text", 7},
        {5, "SUB", "sub text", 7},       // heading and the next row empty: two rows further
        {20, "E2", "", 22},              // at most two rows further, even when still empty
        {22, "FAR", "far text", 23},
        {110, "NOT FOUND", "fallback text", 110},
    };
    for (const Case& c : cases) {
        help().ShowHelp(int16_t(c.id));
        EXPECT_EQ(help().HTitle.Caption(), c.title) << c.id;
        EXPECT_EQ(help().HText.Text(), c.text) << c.id;
        EXPECT_EQ(help().HList.ListIndex(), rowOf(c.selectedTopic)) << c.id;
    }
    // An unknown topic shows topic 110 and leaves the selection where it was.
    help().ShowHelp(8);
    help().ShowHelp(5000);
    EXPECT_EQ(help().HTitle.Caption(), "NOT FOUND");
    EXPECT_EQ(help().HText.Text(), "fallback text");
    EXPECT_EQ(help().HList.ListIndex(), rowOf(8));
}

TEST_F(HelpTest, MaintenanceModeShowsEmptyTopicsAsTheyAre) {
    MaintenanceMode = -1;
    help().ShowHelp(5);
    EXPECT_EQ(help().HTitle.Caption(), "HEADING");
    EXPECT_EQ(help().HText.Text(), "");
    EXPECT_EQ(help().HList.ListIndex(), rowOf(5));
}

TEST_F(HelpTest, ListClickShowsTheTopicUnlessAnEditIsPending) {
    help().HList.setListIndex(rowOf(8));
    EXPECT_EQ(help().HTitle.Caption(), "SUBSUB");
    MaintenanceMode = -1;
    help().onHTextClick();
    EXPECT_EQ(help().HText.Tag(), "X");
    help().HList.setListIndex(rowOf(23));
    EXPECT_EQ(help().HTitle.Caption(), "SUBSUB");
}

TEST_F(HelpTest, CopyAsksFirstAndCancelLeavesTheClipboard) {
    help().ShowHelp(7);
    fake.clipboard.setText("before");
    {
        MessageScript script({2});
        help().CopyBut.Click();
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].code, "0001031");
        EXPECT_EQ(script.shown[0].text,
                  "Going to copy help text for SUB to the clipboard.\r\n\r\nYou can then paste it "
                  "into a document of your choice, using the Ctrl+V keys.");
    }
    EXPECT_EQ(fake.clipboard.text(), "before");
    MessageScript script({1});
    help().CopyBut.Click();
    EXPECT_EQ(fake.clipboard.text(), "sub text");
}

TEST_F(HelpTest, SaveStoresTheEditAndShowsTopicOneAgain) {
    MaintenanceMode = -1;
    help().ApplyMaintenanceMode();
    EXPECT_TRUE(help().RefBut.Visible());
    EXPECT_TRUE(help().CompBut.Visible());
    EXPECT_TRUE(help().CText(0).Visible());
    EXPECT_TRUE(help().CText(1).Visible());
    EXPECT_FALSE(help().CText(2).Visible());
    help().ShowHelp(7);
    EXPECT_EQ(help().CText(1).Text(), "SUB");
    help().HText.setText("edited text");
    help().onHTextClick();
    help().RefBut.Click();
    EXPECT_EQ(help().HTitle.Caption(), "FIRST");
    EXPECT_EQ(help().HText.Tag(), "");
    EXPECT_EQ(readText(7), "edited text");
}

TEST_F(HelpTest, NavigatorShowsTheRowText) {
    MaintenanceMode = -1;
    help().ShowHelp(7);
    help().HelpDataMove(2).Click();  // next: topic 8
    EXPECT_EQ(help().HText.Text(), "subsub text");
    EXPECT_EQ(help().HTitle.Caption(), "");
    EXPECT_EQ(help().CText(0).Text(), "8");
    help().HelpDataMove(3).Click();  // last
    help().HelpDataMove(2).Click();  // past the end: stays on the last row
    EXPECT_EQ(help().CText(0).Text(), "110");
}

TEST_F(HelpTest, CompileGivesAllTopicsAsOneText) {
    fake.clipboard.setText("before");
    help().onCompButClick();
    const QString t = fake.clipboard.text();
    EXPECT_TRUE(t.startsWith("VELQUORIN HELP TEXT\r\n\r\nFIRST\r\n\r\nHEADING\r\n\r\n"
                             "EMPTY TOO\r\n\r\n  \r\n\r\nSUB\r\n\r\nsub text\r\n\r\n"))
        << qPrintable(t);
    EXPECT_TRUE(t.endsWith("\r\n\r\nThis concludes the VELQUORIN HELP TEXT"));
    EXPECT_TRUE(t.contains("\r\n\r\nH2\r\n\r\nE1\r\n\r\n\r\n\r\n"));  // heading 20, then row 21
    EXPECT_EQ(SuppressEvents, 0);
}

TEST_F(HelpTest, CloseHidesTheViewerWhileTheMainWindowIsUp) {
    int ended = 0;
    help().endProgram = [&] { ++ended; };
    forms().mainFrame().show();
    help().show();
    help().CloseBut.Click();
    EXPECT_FALSE(help().isVisible());
    help().show();
    help().close();
    EXPECT_FALSE(help().isVisible());
    EXPECT_EQ(ended, 0);
}

// The help opened from the main window takes the keys: Escape typed next closes the help (as
// Close does) and never reaches the main window, whose Escape asks whether to quit.
TEST_F(HelpTest, EscapeTypedInTheOpenedHelpClosesItAndAsksNothing) {
    MainFrame& main = forms().mainFrame();
    main.show();
    main.activateWindow();
    QCoreApplication::processEvents();
    for (int round = 0; round < 2; ++round) {   // the first opening, then the viewer shown again
        main.MenFullHelp.Click();
        QCoreApplication::processEvents();
        ASSERT_TRUE(help().isVisible()) << round;
        EXPECT_EQ(QApplication::activeWindow(), &help()) << round;
        QWidget* typedInto = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_TRUE(typedInto) << round;
        MessageScript script{QList<int>{6}};
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(typedInto, &escape);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(typedInto, &release);
        EXPECT_FALSE(help().isVisible()) << round;
        EXPECT_TRUE(script.shown.isEmpty()) << round;
        EXPECT_TRUE(main.isVisible()) << round;
        main.activateWindow();
        QCoreApplication::processEvents();
    }
}

TEST(HelpWithoutDatabase, FailureReportEndsTheProgramWhenClosed) {
    forms().reset();
    DatabaseFailed = -1;
    HelpFrame& help = forms().helpFrame();
    int ended = 0;
    help.endProgram = [&] { ++ended; };
    EXPECT_EQ(help.HList.ListCount(), 0);
    EXPECT_EQ(help.HText.Text(), HelpFrame::TroubleshootingGuide());
    for (const char* title : {"CASE 1:  VERSION CONFLICT",
                              "CASE 2:  VELQUORIN FILES NEED TO BE CONFIGURED",
                              "CASE 3:  THE DATABASE IS IN A REMOTE LOCATION"})
        EXPECT_TRUE(help.HText.Text().contains(title)) << title;
    help.ShowFailureReport("Database: /opt/velquorin/Callbase.dat\r\nnot found");
    EXPECT_TRUE(help.ErrFrame.Visible());
    EXPECT_EQ(help.ErrFrame.Caption(), "INSTALLATION ERROR");
    EXPECT_EQ(help.EText.Text(), "Database: /opt/velquorin/Callbase.dat\nnot found");
    EXPECT_TRUE(help.isVisible());
    help.CloseBut.Click();
    EXPECT_EQ(ended, 1);
    help.close();  // from the title bar
    EXPECT_EQ(ended, 2);
    forms().reset();
    DatabaseFailed = 0;
}

TEST(HelpWithoutDatabase, UnreadableHelpKeepsTheGuide) {
    forms().reset();
    HelpFrame& help = forms().helpFrame();  // no database bound yet
    help.ShowHelp(100);
    EXPECT_EQ(help.HText.Text(), HelpFrame::TroubleshootingGuide());
    forms().reset();
}

TEST(ShippedHelp, TopicsTheProgramOpensHaveTexts) {
    FixtureBase base;
    ASSERT_TRUE(base.ok());
    ASSERT_TRUE(openProgramOn(base));
    HelpFrame& help = forms().helpFrame();
    for (int id : {1, 100, 110, 210, 320, 410, 610, 710, 900, 951, 952, 953}) {
        help.ShowHelp(int16_t(id));
        EXPECT_FALSE(help.HText.Text().trimmed().isEmpty()) << id;
        EXPECT_NE(help.HTitle.Caption(), id == 110 ? "" : "HELP TOPIC NOT FOUND") << id;
    }
    forms().reset();
}

// ---- quick start ----

class QuickStartTest : public HelpTest {};

TEST_F(QuickStartTest, ShowAtStartupStoresOption25) {
    auto readOption = [] {
        auto& o = forms().logo().OptData;
        o.setRecordSource("Options");
        o.Refresh();
        o.FindFirst("OptID=25");
        return o.field("Value").toInt();
    };
    Started = -1;
    QuickStart& q = forms().quickStart();
    EXPECT_EQ(q.StartCheck.Value(), 1);
    EXPECT_EQ(q.Caption(), "Velquorin Quick Start");
    q.StartCheck.setValue(0);
    EXPECT_EQ(readOption(), 0);
    q.StartCheck.setValue(1);
    EXPECT_EQ(readOption(), 1);
    SuppressEvents = -1;
    q.StartCheck.setValue(0);
    SuppressEvents = 0;
    EXPECT_EQ(readOption(), 1);
}

TEST_F(QuickStartTest, HelpButtonsOpenTheirTopicsAndCloseUnloads) {
    QuickStart& q = forms().quickStart();
    q.HelpBut.Click();
    EXPECT_TRUE(help().isVisible());
    EXPECT_EQ(help().HTitle.Caption(), "FIRST");
    q.VoiceBut.Click();  // no topic 320 in this fixture: the fallback
    EXPECT_EQ(help().HTitle.Caption(), "NOT FOUND");
    q.show();
    q.HideBut.Click();
    EXPECT_FALSE(q.isVisible());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(forms().hasQuickStart());
}

}  // namespace
