// The voice companion's bar against a test link: the main program's status texts arrive on the
// item "VoiceMessage", the ids the bar posts are collected from "RECEIVE"; the database is a
// fixture built like the shipped one.
#include "links/VoiceStatus.h"
#include "platform/link/LocalLink.h"
#include "platform/ui/Units.h"
#include "tests/common/TestSupport.h"
#include "tests/common/CaptionFit.h"
#include "tests/common/UserInput.h"
#include "tests/voice/FakeSpeech.h"
#include "tests/voice/Music.h"
#include "voice/CommandRows.h"
#include "voice/Docking.h"
#include "voice/VoiceBar.h"
#include "voice/VoiceMessenger.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>

#include <QAbstractScrollArea>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <functional>
#include <thread>
#include <vector>

namespace {

using platform::ui::Twips;

// ---- the docking arithmetic -------------------------------------------------------------------

struct DockCase {
    int basePx, offset, correction;
    double scale;
    voice::Rounding rounding;
    double expected;
};

TEST(VoiceDocking, DockedPositionsAtFifteenTwipsPerPixel) {
    using R = voice::Rounding;
    const DockCase cases[] = {
        {100, 172, 0, 1.0, R::Nearest, 4080},     // left at scale 1
        {50, 194, 0, 1.0, R::Nearest, 3660},      // top at scale 1
        {100, 172, -2, 1.5, R::Nearest, 5325},    // left at 1.5
        {50, 194, -10, 1.5, R::Nearest, 4890},    // top at 1.5
        {0, 8, -2, 1.25, R::Nearest, 112},        // 112.5 rounds to even
        {0, 9, -2, 1.25, R::Nearest, 131},        // 131.25
        {0, 7, -2, 1.25, R::Down, 93},            // 93.75 rounded down when rescaling
        {0, -45, 0, 1.0, R::Nearest, -675},
    };
    for (const DockCase& c : cases)
        EXPECT_EQ(voice::DockedCoordinate(c.basePx * 15.0, c.offset, c.correction, 15, c.scale, c.rounding), c.expected)
            << c.basePx << " " << c.offset << " " << c.scale;
}

TEST(VoiceDocking, ScaleCorrectionsRangeOffsetsAndRecords) {
    struct S {
        double scale;
        int h, v;
    };
    for (const S& s : {S{1, 0, 0}, S{1.25, -2, -5}, S{1.5, -2, -10}, S{1.75, -2, -15}}) {
        const auto c = voice::ScaleCorrectionFor(s.scale);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->h, s.h);
        EXPECT_EQ(c->v, s.v);
    }
    EXPECT_FALSE(voice::ScaleCorrectionFor(1.1));
    // Screen 1600 x 1000 px at 15 twips: 24000 x 15000 twips.
    EXPECT_TRUE(voice::InDockRange(0, 0, 24000, 15000, 1));
    EXPECT_FALSE(voice::InDockRange(-120, 0, 24000, 15000, 1)) << "left of the screen";
    EXPECT_FALSE(voice::InDockRange(24000 - 9600, 0, 24000, 15000, 1)) << "no room for the editor";
    EXPECT_TRUE(voice::InDockRange(24000 - 9601, 0, 24000, 15000, 1));
    EXPECT_FALSE(voice::InDockRange(0, 15000 - 10500, 24000, 15000, 1.75));
    EXPECT_EQ(voice::DockOffsetsFrom(std::nullopt).h, 172);
    EXPECT_EQ(voice::DockOffsetsFrom(std::nullopt).v, 596);
    EXPECT_EQ(voice::DockOffsetsFrom(QString("+172+194+000+000")).h, 172);
    EXPECT_EQ(voice::DockOffsetsFrom(QString("-045+300")).h, -45);
    EXPECT_EQ(voice::DockOffsetsFrom(QString("-045+300")).v, 300);
    EXPECT_EQ(voice::DockOffsetsFrom(QString("+17")).v, 596) << "a short value reads as missing";
    EXPECT_EQ(voice::DockOffsetsFrom(QString("+172+194-045+300")).h, -45) << "the caller's own offsets";
    EXPECT_EQ(voice::DockOffsetsFrom(QString("+172+194-045+300")).v, 300);
    EXPECT_EQ(voice::CloseRecord("11110010001000", 272, 244, 1.25), "ZP11110010001000C0027200244S125");
    const voice::StatusParts p = voice::ParseStatus("AP11110010001000C100  50   S150");
    EXPECT_EQ(p.letter, 'A');
    EXPECT_EQ(*p.leftPx, 100);
    EXPECT_EQ(*p.topPx, 50);
    EXPECT_EQ(*p.scale, 1.5);
    EXPECT_FALSE(voice::ParseStatus("T").leftPx) << "a short status reads within bounds";
}

// ---- the bar against a test link ----------------------------------------------------------------

template <class F>
bool waitFor(F cond, int ms = 3000) {
    QDeadlineTimer deadline(ms);
    while (!cond()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void drain(int ms = 200) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The main program at MS and PLUS.
QString status(QChar letter, int left, int top, double scale) {
    return links::VoiceStatusText(letter, {false, true, true, false, false, false, false, false, false}, left, top, scale);
}

class VoiceBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        Twips::setLogicalDpi(96, 96);
        ASSERT_TRUE(fixture.ok()) << qPrintable(fixture.error());
        db = fixture.connect();
        ASSERT_TRUE(db);
        // Row 0 holds the status the main program sent last, row -1 its floor's offsets.
        ASSERT_TRUE(db->execScript("INSERT OR REPLACE INTO Patter (ID, Name) VALUES (0, 'A'), (-1, '+172+194');"
                                   "INSERT OR REPLACE INTO Fields (\"Index\", \"Left\") VALUES (5, 77), (9999, 1);"
                                   // An A1 call and the companion's own listening commands.
                                   "INSERT OR REPLACE INTO Calls (CallID, CGroup, Name, Spk, SpkCheck, Gen, Hex, Var) VALUES "
                                   "(401, 3, 'TRIPLE STAR THRU', 'triple star thru', -1, 0, 0, 0),"
                                   "(1401, 14, 'STOP LISTENING', 'stop listening', -1, 0, 0, 0),"
                                   "(1402, 14, 'START LISTENING', 'start listening', -1, 0, 0, 0),"
                                   "(1417, 14, 'VOICE YES', 'voice yes', -1, 0, 0, 0);"));
        platform::Statement row0(*db, "UPDATE Patter SET Name = ? WHERE ID = 0");
        row0.bind(1, status('A', 100, 50, 1));
        ASSERT_TRUE(row0.exec());
        server.onCommand = [this](const QString& topic, const QString& command) {
            if (topic == "RECEIVE") posted << command.toInt();
        };
        ASSERT_TRUE(server.listen(dir.filePath("link")));
        server.setItem("Display", "VoiceMessage", status('A', 100, 50, 1));
        box.onShown = [this] {
            shown << box.MsgLabel.Text();
            if (answer) answer->Click();
        };
        bar = std::make_unique<voice::VoiceBar>(db, box);
        bar->onClosed = [this] { closed = true; };
        auto recogniser = std::make_unique<FakeRecogniser>();
        speech = recogniser.get();
        bar->setSpeech(std::move(recogniser), std::make_unique<SilentAudio>());
    }
    void TearDown() override {
        bar.reset();
        Twips::setLogicalDpi(std::nullopt, std::nullopt);
    }
    QString patter(int id) {
        platform::Statement s(*db, "SELECT Name FROM Patter WHERE ID = ?");
        s.bind(1, id);
        return s.step() ? s.columnText(0) : QString();
    }
    void start() {
        bar->Start(dir.filePath("link"));
        ASSERT_TRUE(waitFor([&] { return posted.contains(998); }));
    }

    QTemporaryDir dir;
    FixtureBase fixture;
    platform::ConnectionPtr db;
    platform::link::LinkServer server;
    voice::VoiceMessenger box;
    std::unique_ptr<voice::VoiceBar> bar;
    QList<int> posted;
    QStringList shown;
    platform::ui::CommandButton* answer = nullptr;
    bool closed = false;
    FakeRecogniser* speech = nullptr;
};

TEST_F(VoiceBarTest, StartsOnTheMainProgramsStatusDocksAndCloses) {
    start();
    EXPECT_EQ(posted, (QList<int>{995, 998})) << "the start status is acknowledged, then the start reported";
    EXPECT_EQ(bar->Caption(), "VELQUORIN VOICE 1");
    EXPECT_EQ(bar->LbReceive.BackColor(), voice::Working);
    EXPECT_EQ(bar->LbSend.BackColor(), voice::Working);
    EXPECT_EQ(bar->ProgramLevels, status('A', 100, 50, 1).mid(2, 14)) << "the levels of the start status";
    // Docked beside the main window at 100, 50 px with the offsets of row -1.
    EXPECT_EQ(bar->Left(), 4080);
    EXPECT_EQ(bar->Top(), 3660);

    // The main window moves: the bar follows and acknowledges.
    server.setItem("Display", "VoiceMessage", status('C', 120, 60, 1));
    ASSERT_TRUE(waitFor([&] { return posted.size() == 3; }));
    EXPECT_EQ(posted.last(), 995);
    EXPECT_EQ(bar->Left(), 120 * 15 + 2580);
    EXPECT_EQ(bar->Top(), 60 * 15 + 2910);

    // The main program pauses listening, then the caller resumes it with the listen label.
    server.setItem("Display", "VoiceMessage", status('T', 120, 60, 1));
    ASSERT_TRUE(waitFor([&] { return posted.size() == 5; }));
    EXPECT_EQ(posted.mid(3), (QList<int>{996, 995}));
    EXPECT_EQ(bar->LbListen.Caption(), "L");
    ASSERT_TRUE(userinput::Click(bar->LbListen));
    ASSERT_TRUE(waitFor([&] { return posted.last() == 997; }));
    EXPECT_EQ(bar->LbListen.Caption(), "S");

    // "X" writes the close record into row 0 and posts 999.
    ASSERT_TRUE(userinput::Click(bar->LbExit));
    EXPECT_TRUE(closed);
    EXPECT_EQ(patter(0), "ZP" + bar->ProgramLevels + "C0029200254S100");
    ASSERT_TRUE(waitFor([&] { return posted.last() == 999; }));
}

// Under a window manager the main window's corner (the status's position) lies a border and a
// title bar above and left of its panels, here 1 and 20 pixels. The shipped row -1 holds no
// offsets yet; after the main program's status send it carries the frame, so that the bar started
// at any scale docks in the strip beneath the panels, measured from the panels' corner, and not a
// title bar higher, on the floor's controls.
TEST_F(VoiceBarTest, TheFirstStartDocksBeneathThePanelsUnderAWindowManager) {
    FixtureBase shipped;
    ASSERT_TRUE(shipped.ok()) << qPrintable(shipped.error());
    QString row;
    {
        platform::ConnectionPtr fresh = shipped.connect();
        ASSERT_TRUE(fresh);
        platform::Statement s(*fresh, "SELECT Name FROM Patter WHERE ID = -1");
        ASSERT_TRUE(s.step()) << "the shipped database has the row";
        row = s.columnText(0);
    }
    constexpr int FrameLeft = 1, TitleBar = 20, CornerLeft = 100, CornerTop = 50;
    struct Scale {
        double factor;
        int correctionH, correctionV;
    };
    for (const Scale& s : {Scale{1, 0, 0}, Scale{1.25, -2, -5}, Scale{1.5, -2, -10}, Scale{1.75, -2, -15}}) {
        // What the main program writes at START VOICE, then the status the bar starts on.
        platform::Statement write(*db, "UPDATE Patter SET Name = ? WHERE ID = -1");
        write.bind(1, links::DockOffsetsAfterSend(row, false, FrameLeft, TitleBar, s.factor));
        ASSERT_TRUE(write.exec());
        platform::Statement row0(*db, "UPDATE Patter SET Name = ? WHERE ID = 0");
        row0.bind(1, status('A', CornerLeft, CornerTop, s.factor));
        ASSERT_TRUE(row0.exec());
        server.setItem("Display", "VoiceMessage", status('A', CornerLeft, CornerTop, s.factor));
        bar = std::make_unique<voice::VoiceBar>(db, box);
        bar->setSpeech(std::make_unique<FakeRecogniser>(), std::make_unique<SilentAudio>());
        posted.clear();
        start();
        ASSERT_TRUE(waitFor([&] { return bar->BarScale == s.factor; })) << s.factor;
        // The bar's corner in pixels from the panels' corner.
        const double left = bar->Left() / 15 - (CornerLeft + FrameLeft), top = bar->Top() / 15 - (CornerTop + TitleBar);
        const double wantLeft = (voice::DefaultDockH + s.correctionH) * s.factor;
        const double wantTop = (voice::DefaultDockV + s.correctionV) * s.factor;
        EXPECT_GE(left, wantLeft - 0.5) << s.factor;
        EXPECT_LE(left, wantLeft + s.factor) << s.factor;
        EXPECT_GE(top, wantTop - 0.5) << s.factor << ": a title bar higher would lie on the floor's controls";
        EXPECT_LE(top, wantTop + s.factor) << s.factor;
    }
}

// A larger size no longer fits where the main window stood: the window manager moves it, and the
// main program's status of the new size is the only one to say where. The bar docks there.
TEST_F(VoiceBarTest, TheBarFollowsTheMainWindowThatARescaleMoved) {
    start();
    ASSERT_EQ(bar->Top(), 3660);
    server.setItem("Display", "VoiceMessage", status('S', 80, 20, 1.5));
    ASSERT_TRUE(waitFor([&] { return bar->BarScale == 1.5; }));
    // Offsets 172 and 194 of row -1 with the corrections -2 and -10 at 1.5, rounded down.
    EXPECT_EQ(bar->Left(), 80 * 15 + std::floor(170 * 15 * 1.5));
    EXPECT_EQ(bar->Top(), 20 * 15 + std::floor(184 * 15 * 1.5));
}

TEST_F(VoiceBarTest, RescalingStoresTheLayoutInOneGoAndRestoresIt) {
    start();
    const double listenWidth = bar->LbListen.Width();
    server.setItem("Display", "VoiceMessage", status('S', 100, 50, 1.25));
    ASSERT_TRUE(waitFor([&] { return bar->BarScale == 1.25; }));
    EXPECT_NEAR(bar->Width(), 5950, 15) << "to the pixel";
    EXPECT_EQ(bar->LbListen.Width(), std::floor(listenWidth * 1.25));
    platform::Statement rows(*db, "SELECT COUNT(*), MIN(\"Index\"), MAX(\"Index\") FROM Fields WHERE \"Index\" >= 9000");
    ASSERT_TRUE(rows.step());
    const int count = static_cast<int>(bar->controls().size());
    EXPECT_EQ(rows.columnInt64(0), count);
    EXPECT_EQ(rows.columnInt64(1), 9000);
    EXPECT_EQ(rows.columnInt64(2), 9000 + count - 1) << "the stale row 9999 is gone";
    platform::Statement below(*db, "SELECT \"Left\" FROM Fields WHERE \"Index\" = 5");
    ASSERT_TRUE(below.step());
    EXPECT_EQ(below.column(0).toDouble(), 77) << "the main program's rows stay";

    server.setItem("Display", "VoiceMessage", status('S', 100, 50, 1));
    ASSERT_TRUE(waitFor([&] { return bar->BarScale == 1; }));
    EXPECT_NEAR(bar->Width(), 4760, 15) << "to the pixel";
    EXPECT_EQ(bar->LbListen.Width(), listenWidth);
}

TEST_F(VoiceBarTest, TheMainProgramsCloseWritesNothingAndPostsNo999) {
    start();
    server.setItem("Display", "VoiceMessage", status('X', 100, 50, 1));
    ASSERT_TRUE(waitFor([&] { return closed; }));
    drain();
    EXPECT_FALSE(posted.contains(999));
    EXPECT_EQ(patter(0), status('A', 100, 50, 1));
}

// The main program is killed: its end of the link goes without a word. The bar does not stay on
// the desktop: it closes within a second, as when the main program closes it, leaving row 0 alone.
TEST_F(VoiceBarTest, TheBarClosesWhenItsLinkToTheMainProgramIsLost) {
    start();
    ASSERT_TRUE(bar->isVisible());
    QElapsedTimer clock;
    clock.start();
    server.close();
    ASSERT_TRUE(waitFor([&] { return closed; }, 1000)) << "still open after a second";
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->LbReceive.ToolTipText(), "NOT CONNECTED TO VELQUORIN");
    EXPECT_EQ(patter(0), status('A', 100, 50, 1));
    EXPECT_TRUE(shown.isEmpty()) << qPrintable(shown.join(" / "));
}

TEST_F(VoiceBarTest, WithoutTheMainProgramTheSendLabelSaysSo) {
    server.close();
    bar->Start(dir.filePath("link"));
    EXPECT_EQ(bar->LbReceive.BackColor(), voice::Failed);
    EXPECT_EQ(bar->LbReceive.ToolTipText(), "NOT CONNECTED TO VELQUORIN");
    EXPECT_EQ(bar->LbSend.BackColor(), voice::Failed);
    EXPECT_EQ(bar->LbSend.ToolTipText(), "UNABLE TO SEND TO VELQUORIN");
}

TEST_F(VoiceBarTest, TheMessageBoxReadsShortCodesAndAnswers) {
    struct C {
        QString code;
        bool ok, yes, no, cancel;
    };
    const C cases[] = {
        {"0002124", false, true, true, false}, {"002124", false, true, true, false},
        {"0092123", false, true, true, false}, {"0001031", true, false, false, true},
        {"0001011", true, false, false, false}, {"12", false, true, true, false}, {"", true, false, false, false},
    };
    for (const C& c : cases) {
        bool ok = false, yes = false, no = false, cancel = false;
        box.onShown = [&] {
            ok = box.MsgOK.Visible(), yes = box.MsgYes.Visible(), no = box.MsgNo.Visible(), cancel = box.MsgCancel.Visible();
            userinput::Click(ok ? box.MsgOK : box.MsgNo);
        };
        const int result = box.ask("text", c.code);
        EXPECT_EQ(result, ok ? 1 : 7) << qPrintable(c.code);
        EXPECT_EQ(ok, c.ok) << qPrintable(c.code);
        EXPECT_EQ(yes, c.yes) << qPrintable(c.code);
        EXPECT_EQ(no, c.no) << qPrintable(c.code);
        EXPECT_EQ(cancel, c.cancel) << qPrintable(c.code);
    }
    EXPECT_EQ(box.Caption(), "VOICE 1 MESSAGE");
    // It shows its one picture, drawn: not an empty square.
    const QImage picture = box.Message.Image();
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 200) ++drawn;
    EXPECT_TRUE(box.Message.Visible());
    EXPECT_GT(drawn, 50) << "the picture is empty";
}

// The voice box grows to a long message (the vocabulary's problems, a failed start) so that the
// whole text shows without scrolling, its buttons beneath it; a short one gets the box's size back.
TEST_F(VoiceBarTest, TheMessageBoxGrowsToALongTextAndBackForAShortOne) {
    QStringList lines{"Errors while loading commands into vocabulary.", ""};
    for (int i = 0; i < 8; ++i) lines << QStringLiteral("'call %1' holds words the voice dictionary does not know: word%1").arg(i);
    bool scrolls = true;
    double width = 0, height = 0, textBottom = 0, buttonsTop = 0;
    box.onShown = [&] {
        QApplication::processEvents();
        auto* edit = qobject_cast<QAbstractScrollArea*>(box.MsgLabel.widget());
        scrolls = !edit || edit->verticalScrollBar()->maximum() > 0;
        width = box.Width(), height = box.Height();
        textBottom = box.MsgLabel.Top() + box.MsgLabel.Height();
        buttonsTop = box.MsgOK.Top();
        userinput::Click(box.MsgOK);
    };
    box.ask(lines.join("\r\n"), "0001031");
    EXPECT_FALSE(scrolls) << "the text scrolls in a box of " << width << " x " << height;
    EXPECT_GT(height, 2200);
    EXPECT_GE(buttonsTop, textBottom) << "the buttons lie over the text";
    box.onShown = [&] {
        width = box.Width(), height = box.Height();
        userinput::Click(box.MsgOK);
    };
    box.ask("Short.", "0001011");
    EXPECT_NEAR(width, 5050, 15);
    EXPECT_NEAR(height, 2200, 15);
}

// ---- recognition --------------------------------------------------------------------------------

TEST_F(VoiceBarTest, RecognisedPhrasesPostTheirCallsByTheMainProgramsLevels) {
    start();
    posted.clear();
    ASSERT_TRUE(speech->say("square thru four"));
    ASSERT_TRUE(waitFor([&] { return posted == QList<int>{24}; }));
    EXPECT_EQ(bar->LbCommand.Caption(), "square thru four");
    EXPECT_FALSE(speech->say("triple star thru")) << "A1 is not among the main program's levels";
    EXPECT_FALSE(speech->phrases().contains("voice yes")) << qPrintable(speech->grammar.right(300));

    // Paused by the spoken command: saying "start listening" resumes. A call heard meanwhile is
    // ignored and leaves the phrase label as it was.
    ASSERT_TRUE(speech->say("stop listening"));
    ASSERT_TRUE(waitFor([&] { return posted.contains(996); }));
    EXPECT_EQ(bar->LbCommand.Caption(), "stop listening");
    ASSERT_TRUE(speech->say("square thru four"));
    drain(100);
    EXPECT_EQ(posted.count(24), 1) << "a paused bar ignores calls";
    EXPECT_EQ(bar->LbCommand.Caption(), "stop listening") << "the call heard while paused blanks nothing";
    ASSERT_TRUE(speech->say("start listening"));
    ASSERT_TRUE(waitFor([&] { return posted.contains(997); }));
    EXPECT_EQ(bar->LbCommand.Caption(), "start listening");
    // Paused by a click: the spoken start does nothing, and shows nothing either.
    ASSERT_TRUE(userinput::Click(bar->LbListen));
    EXPECT_EQ(bar->LbListen.Caption(), "L");
    for (const char* words : {"start listening", "square thru four"}) {
        ASSERT_TRUE(speech->say(words));
        EXPECT_EQ(bar->LbListen.Caption(), "L") << words;
        EXPECT_EQ(bar->LbCommand.Caption(), "start listening") << words;
    }

    // An action text that is not a number.
    bar->onVoiceCmdRecognize("x", "mumble");
    EXPECT_EQ(bar->LbCommand.Caption(), "Command not recognized");
}

TEST_F(VoiceBarTest, ALevelChangeAnsweredYesRebuildsAndAFailedRebuildKeepsTheOldVocabulary) {
    start();
    answer = &box.MsgYes;
    auto withA1 = [](QChar letter) {
        return links::VoiceStatusText(letter, {false, true, true, true, false, false, false, false, false}, 100, 50, 1);
    };
    QString levels = withA1('P');
    server.setItem("Display", "VoiceMessage", levels);
    ASSERT_TRUE(waitFor([&] { return bar->ProgramLevels == levels.mid(2, 14); }));
    ASSERT_TRUE(shown.size() >= 1);
    EXPECT_TRUE(shown.last().startsWith("The program selection in Velquorin has changed.")) << qPrintable(shown.join("/"));
    posted.clear();
    ASSERT_TRUE(speech->say("triple star thru"));
    ASSERT_TRUE(waitFor([&] { return posted.contains(401); }));

    // The recogniser refuses the next grammar: the message, and the vocabulary in use stays.
    speech->refuse = true;
    server.setItem("Display", "VoiceMessage", status('P', 100, 50, 1));
    answer = nullptr;
    box.onShown = [this] {
        shown << box.MsgLabel.Text();
        userinput::Click(box.MsgYes.Visible() ? box.MsgYes : box.MsgOK);
    };
    ASSERT_TRUE(waitFor([&] { return shown.last().startsWith("Errors while loading menu."); }));
    EXPECT_TRUE(bar->VocabularyError);
    ASSERT_TRUE(speech->say("triple star thru"));
    ASSERT_TRUE(waitFor([&] { return posted.count(401) == 2; }));
}

TEST_F(VoiceBarTest, WithoutAMicrophoneTheBarSaysSoAndGoesOnAfterOk) {
    auto audio = std::make_unique<SilentAudio>();
    audio->fail = true;
    auto recogniser = std::make_unique<FakeRecogniser>();
    speech = recogniser.get();
    bar->setSpeech(std::move(recogniser), std::move(audio));
    // The box with the reason stands in front of the bar, which stays on top otherwise: the bar
    // has left the top while the box shows, and the box belongs to the bar's window, so that a
    // window manager keeps it in front of the bar. OK closes it and the bar is on top again.
    bool barOnTop = true;
    const QWindow* boxParent = nullptr;
    box.onShown = [&] {
        shown << box.MsgLabel.Text();
        barOnTop = bar->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        boxParent = box.windowHandle() ? box.windowHandle()->transientParent() : nullptr;
        userinput::Click(box.MsgOK);
    };
    start();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.first().startsWith("Could not start listening: No microphone")) << qPrintable(shown.first());
    EXPECT_FALSE(barOnTop) << "the bar covers the box";
    ASSERT_NE(boxParent, nullptr);
    EXPECT_EQ(boxParent, bar->windowHandle());
    EXPECT_TRUE(bar->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "the bar stays on top after the box";
    EXPECT_FALSE(box.isVisible());
    ASSERT_TRUE(speech->say("square thru four")) << "the vocabulary is loaded all the same";
    // With TOP unticked the bar stays off the top after a box.
    ASSERT_TRUE(userinput::ClickBox(bar->ChkTop));
    ASSERT_EQ(bar->ChkTop.Value(), 0);
    box.ask("Could not store the docking offsets: disk full.", "0001011", bar.get());
    EXPECT_FALSE(bar->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// Without a microphone the bar does not listen, and says so: its listen label, and the main
// program's listen tab through 996 after 998. A click on the label, or the main program's listen
// tab (status "L"), looks for a microphone again; with one found it listens.
TEST_F(VoiceBarTest, WithoutAMicrophoneTheListenLabelShowsNotListeningAndAClickLooksAgain) {
    auto audio = std::make_unique<SilentAudio>();
    audio->fail = true;
    SilentAudio* mic = audio.get();
    auto recogniser = std::make_unique<FakeRecogniser>();
    speech = recogniser.get();
    bar->setSpeech(std::move(recogniser), std::move(audio));
    answer = &box.MsgOK;
    start();
    ASSERT_TRUE(waitFor([&] { return posted.contains(996); }));
    EXPECT_GT(posted.indexOf(996), posted.indexOf(998));
    EXPECT_FALSE(posted.contains(997));
    auto notListening = [&] {
        return bar->LbListen.Caption() == "L" && bar->LbListen.BackColor() == voice::Failed &&
               bar->LbListen.ToolTipText().contains("No microphone");
    };
    EXPECT_TRUE(notListening()) << qPrintable(bar->LbListen.Caption() + " " + bar->LbListen.ToolTipText());

    // Asked to listen with still no microphone: by a click, and by the main program's listen tab.
    for (const QString& how : {QStringLiteral("click"), QStringLiteral("status L")}) {
        shown.clear();
        posted.clear();
        if (how == "click") ASSERT_TRUE(userinput::Click(bar->LbListen));
        else server.setItem("Display", "VoiceMessage", status('L', 100, 50, 1));
        ASSERT_TRUE(waitFor([&] { return posted.contains(996); })) << qPrintable(how);
        EXPECT_FALSE(posted.contains(997)) << qPrintable(how);
        ASSERT_FALSE(shown.isEmpty()) << qPrintable(how);
        EXPECT_TRUE(shown.last().startsWith("Could not start listening: No microphone")) << qPrintable(shown.last());
        EXPECT_TRUE(notListening()) << qPrintable(how);
    }

    // A microphone plugged in: the next click listens.
    mic->fail = false;
    posted.clear();
    shown.clear();
    ASSERT_TRUE(userinput::Click(bar->LbListen));
    ASSERT_TRUE(waitFor([&] { return posted.contains(997); }));
    EXPECT_TRUE(shown.isEmpty()) << qPrintable(shown.join(" / "));
    EXPECT_EQ(bar->LbListen.Caption(), "S");
    EXPECT_EQ(bar->LbListen.BackColor(), voice::Working);
    EXPECT_FALSE(bar->ListeningPaused);
}

// The microphone hears on a thread of its own: what is heard there is posted from the bar's, and
// a microphone lost there (the sound server gone) turns the listen label to not listening.
TEST_F(VoiceBarTest, HeardOnTheMicrophonesThreadPostsAndALostMicrophoneStopsListening) {
    auto audio = std::make_unique<SilentAudio>();
    SilentAudio* mic = audio.get();
    auto recogniser = std::make_unique<FakeRecogniser>();
    speech = recogniser.get();
    bar->setSpeech(std::move(recogniser), std::move(audio));
    start();
    EXPECT_EQ(bar->LbListen.Caption(), "S");
    posted.clear();
    bool said = false;
    std::thread([&] { said = speech->say("square thru four"); }).join();
    ASSERT_TRUE(said);
    ASSERT_TRUE(waitFor([&] { return posted.contains(24); }));
    EXPECT_EQ(bar->LbCommand.Caption(), "square thru four");

    posted.clear();
    std::thread([&] { mic->onLost("The microphone stopped (Connection terminated)."); }).join();
    ASSERT_TRUE(waitFor([&] { return posted.contains(996); }));
    EXPECT_EQ(bar->LbListen.Caption(), "L");
    EXPECT_EQ(bar->LbListen.BackColor(), voice::Failed);
    EXPECT_TRUE(bar->LbListen.ToolTipText().contains("Connection terminated")) << qPrintable(bar->LbListen.ToolTipText());
}

TEST_F(VoiceBarTest, ARecordedUtteranceThroughTheRealRecogniserPostsTheCall) {
    QString error;
    std::unique_ptr<voice::Recogniser> recogniser = voice::MakeSphinxRecogniser(&error);
    ASSERT_TRUE(recogniser) << qPrintable(error);
    // Every utterance's measure is told, with the words closest to it.
    QStringList measured;
    recogniser->onMeasured = [&](const QString& words, const voice::UtteranceMeasure& m) {
        if (m.wordFrames > 0) measured << words;
    };
    // The file plays when listening starts, with the shipped calls of the main program's levels
    // as the vocabulary.
    bar->setSpeech(std::move(recogniser), std::make_unique<voice::WavFileInput>(
                                              QStringLiteral(VQ_SOURCE_DATA_DIR) + "/../tests/voice/data/square_thru_four.wav"));
    start();
    EXPECT_TRUE(shown.isEmpty()) << qPrintable(shown.join(" / "));
    EXPECT_TRUE(posted.contains(24));
    EXPECT_EQ(bar->LbCommand.Caption(), "square thru four");
    EXPECT_EQ(measured, QStringList{"square thru four"});
}

// Recorded speech played into the real recogniser one utterance after another, as a microphone
// delivers it: each file followed by a second of silence, in small buffers.
class RecordedSpeech : public voice::AudioInput {
public:
    bool start(QString*) override { return true; }
    void stop() override {}
    bool play(const QString& path) {
        QString error;
        std::vector<int16_t> samples = voice::WavFileInput::read(path, &error);
        if (samples.empty()) return false;
        play(std::move(samples));
        return true;
    }
    void play(std::vector<int16_t> samples) {
        samples.insert(samples.end(), 16000, 0);
        for (size_t at = 0; at < samples.size(); at += 320)
            onSamples(samples.data() + at, std::min<size_t>(320, samples.size() - at));
    }
};

// Music heard in the hall: the steady chord the companion took for ALL, five times, then the same
// as music plays it (vibrato, an organ's harmonics, a progression, plucked strings), with
// commands and talk between. The music posts nothing; each command posts its id.
TEST_F(VoiceBarTest, MusicPostsNothingAndTheCommandsBetweenItPostTheirIds) {
    QString error;
    std::unique_ptr<voice::Recogniser> recogniser = voice::MakeSphinxRecogniser(&error);
    ASSERT_TRUE(recogniser) << qPrintable(error);
    QStringList measured;
    recogniser->onMeasured = [&](const QString& words, const voice::UtteranceMeasure& m) {
        measured << QString("%1 (held %2 of %3)").arg(words).arg(m.heldFrames).arg(m.heardFrames);
    };
    auto audio = std::make_unique<RecordedSpeech>();
    RecordedSpeech* mic = audio.get();
    bar->setSpeech(std::move(recogniser), std::move(audio));
    start();
    ASSERT_TRUE(shown.isEmpty()) << qPrintable(shown.join(" / "));
    const QString data = QStringLiteral(VQ_SOURCE_DATA_DIR) + "/../tests/voice/data/";
    music::Chord vibrato = music::AMajor(), organ{{220, 277, 330}, 2};
    vibrato.vibrato = 0.02;
    organ.harmonics = 8;
    std::vector<music::Chord> progression, plucked;
    for (const std::vector<double>& hz : {std::vector<double>{440, 554, 659}, {349, 440, 523}, {392, 494, 587}, {440, 554, 659}}) {
        progression.push_back({hz, 0.5});
        music::Chord p{hz, 0.5};
        p.harmonics = 6;
        p.fade = 3;
        plucked.push_back(p);
    }
    struct Played {
        QString what;
        std::vector<int16_t> samples;
        int id;   // what it posts, 0 nothing
    };
    std::vector<Played> played;
    played.push_back({"the room before the music", std::vector<int16_t>(16000, 0), 0});
    for (int k = 1; k <= 5; ++k) played.push_back({QString("the A major chord, %1").arg(k), music::Play({music::AMajor()}), 0});
    auto file = [&](const QString& path) {
        QString why;
        std::vector<int16_t> samples = voice::WavFileInput::read(data + path, &why);
        EXPECT_FALSE(samples.empty()) << qPrintable(why);
        return samples;
    };
    played.push_back({"square thru four", file("square_thru_four.wav"), 24});
    played.push_back({"the chord with vibrato", music::Play({vibrato}), 0});
    played.push_back({"talk between the music", file("speech/chat_music.wav"), 0});
    played.push_back({"an organ's chord", music::Play({organ}), 0});
    played.push_back({"square thru four", file("square_thru_four.wav"), 24});
    played.push_back({"a progression", music::Play(progression), 0});
    played.push_back({"plucked strings", music::Play(plucked), 0});
    played.push_back({"square thru four", file("square_thru_four.wav"), 24});
    QStringList heard;
    for (const Played& p : played) {
        posted.clear();
        measured.clear();
        mic->play(p.samples);
        // What the bar posts travels over the link: wait for it, or long enough to see nothing.
        waitFor([&] { return !posted.isEmpty(); }, p.id ? 3000 : 300);
        drain(20);
        heard << p.what + ": " + measured.join(", ");
        // Compared as a standard vector: the toolkit's list compares an empty list that never held
        // anything through memcmp with a null pointer, which the undefined-behaviour check reports.
        const std::vector<int> expected = p.id ? std::vector<int>{p.id} : std::vector<int>{};
        EXPECT_EQ(std::vector<int>(posted.begin(), posted.end()), expected) << qPrintable(heard.join("\n"));
    }
}

// The vocabulary is rebuilt each time the editor opens and closes: the real recogniser takes each
// new grammar, drops the one before (the voice_leaks test runs this under LeakSanitizer: no grammar
// stays behind), and hears by the last.
TEST_F(VoiceBarTest, TheRealRecogniserHearsByItsVocabularyRebuiltAgainAndAgain) {
    QString error;
    std::unique_ptr<voice::Recogniser> recogniser = voice::MakeSphinxRecogniser(&error);
    ASSERT_TRUE(recogniser) << qPrintable(error);
    auto audio = std::make_unique<RecordedSpeech>();
    RecordedSpeech* mic = audio.get();
    bar->setSpeech(std::move(recogniser), std::move(audio));
    start();
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(userinput::Click(bar->LbOpen));
        ASSERT_TRUE(bar->EditorOpen);
        ASSERT_TRUE(userinput::Click(bar->LbClose));
        ASSERT_FALSE(bar->EditorOpen);
    }
    EXPECT_TRUE(shown.isEmpty()) << qPrintable(shown.join(" / "));
    posted.clear();
    ASSERT_TRUE(mic->play(QStringLiteral(VQ_SOURCE_DATA_DIR) + "/../tests/voice/data/square_thru_four.wav"));
    ASSERT_TRUE(waitFor([&] { return posted.contains(24); }));
}

// Talk is not a command: sentences spoken near the microphone post nothing, and the recorded
// commands among them still post their ids, each once, in order. The files are spoken by several
// voices at several speeds; "cmd_go_to_start_a" says "go to start". None is left out.
TEST_F(VoiceBarTest, RecordedTalkPostsNothingAndRecordedCommandsPostTheirIds) {
    QString error;
    std::unique_ptr<voice::Recogniser> recogniser = voice::MakeSphinxRecogniser(&error);
    ASSERT_TRUE(recogniser) << qPrintable(error);
    QStringList measured;
    recogniser->onMeasured = [&](const QString& words, const voice::UtteranceMeasure& m) {
        measured << QString("%1 (%2 %3 %4 %5 %6 %7)")
                        .arg(words)
                        .arg(m.commandScore)
                        .arg(m.loopScore)
                        .arg(m.frames)
                        .arg(m.wordFrames)
                        .arg(m.outsideFrames)
                        .arg(m.pauseFrames);
    };
    auto audio = std::make_unique<RecordedSpeech>();
    RecordedSpeech* mic = audio.get();
    bar->setSpeech(std::move(recogniser), std::move(audio));
    start();
    ASSERT_TRUE(shown.isEmpty()) << qPrintable(shown.join(" / "));
    const QDir folder(QStringLiteral(VQ_SOURCE_DATA_DIR) + "/../tests/voice/data/speech");
    const QStringList files = folder.entryList({"*.wav"}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 100);
    QList<int> expected;
    QStringList heard;
    int commands = 0, talk = 0;
    posted.clear();
    for (const QString& file : files) {
        measured.clear();
        ASSERT_TRUE(mic->play(folder.filePath(file))) << qPrintable(file);
        drain(20);
        heard << file + ": " + measured.join(", ");
        if (file.startsWith("cmd_")) {
            // The phrase is the name without its voice letter: cmd_<words>_<letter>.wav.
            QString phrase = file.mid(4).chopped(6);
            const int id = bar->CurrentGrammar().commands.value(phrase.replace('_', ' '), 0);
            ASSERT_NE(id, 0) << qPrintable(file);
            expected << id;
            ++commands;
        } else {
            ++talk;
        }
    }
    EXPECT_GE(commands, 35);
    EXPECT_GE(talk, 60);
    ASSERT_TRUE(waitFor([&] { return posted.size() >= expected.size(); }, 2000)) << qPrintable(heard.join("\n"));
    drain(100);
    EXPECT_EQ(posted, expected) << qPrintable(heard.join("\n"));
}

// The first thing the companion hears after it starts: a command in a room's hiss. The decoder
// learns the level of the voice and the room only from that utterance; heard against the model's
// own level the hiss sounded like the f of "fan the top" or "flutterwheel". Each recording is the
// first utterance of a freshly started companion and posts its own id, and nothing else.
TEST_F(VoiceBarTest, ACommandInAHissingRoomHeardFirstAfterTheStartPostsItsId) {
    const QString folder = QStringLiteral(VQ_SOURCE_DATA_DIR) + "/../tests/voice/data/tuning/";
    const char* files[] = {"cmd_heads_kn", "cmd_okay_rn", "cmd_undo_mn", "cmd_yes_gn", "cmd_trade_hn", "cmd_pass_thru_rn"};
    for (const char* file : files) {
        bar.reset();
        bar = std::make_unique<voice::VoiceBar>(db, box);
        QString error;
        std::unique_ptr<voice::Recogniser> recogniser = voice::MakeSphinxRecogniser(&error);
        ASSERT_TRUE(recogniser) << qPrintable(error);
        auto audio = std::make_unique<RecordedSpeech>();
        RecordedSpeech* mic = audio.get();
        bar->setSpeech(std::move(recogniser), std::move(audio));
        posted.clear();
        start();
        posted.clear();
        ASSERT_TRUE(mic->play(folder + file + ".wav")) << file;
        // The phrase is the name without its voice: cmd_<words>_<voice>.
        const int id = bar->CurrentGrammar().commands.value(QString(file).mid(4).section('_', 0, -2).replace('_', ' '), 0);
        ASSERT_NE(id, 0) << file;
        waitFor([&] { return !posted.isEmpty(); }, 1000);
        drain(50);
        EXPECT_EQ(posted, QList<int>{id}) << file;
    }
}

TEST(VoiceRecognition, AnUtteranceCountsAsTheCommandOnlyWhenItSoundsLikeItAndFillsIt) {
    struct C {
        voice::UtteranceMeasure m;
        bool command;
    };
    // command and loop score, frames, word frames, speech outside the words, pauses, loud frames
    const C cases[] = {
        {{-5000, -4600, 80, 40, 0, 0, 40}, true},      // close to the loop, the words fill the speech
        {{-9000, -4600, 80, 40, 0, 0, 40}, false},     // far worse than any speech would sound
        {{-5000, -4600, 200, 40, 0, 0, 160}, false},   // much said that the command does not explain
        {{-5000, -4600, 0, 0, 0, 0, 0}, false},        // nothing heard
        // The same command in a room's hiss: the decoder hears a second more of sound, but what is
        // loud enough to be speech is the command's words.
        {{-5600, -5100, 150, 40, 0, 0, 42}, true},
        {{-5000, -4600, 150, 40, 0, 0, 0}, true},      // a whisper: nothing loud, the words count
    };
    for (const C& c : cases) EXPECT_EQ(voice::IsCommandUtterance(c.m), c.command) << c.m.frames << " " << c.m.speechFrames;
}

TEST(VoiceRecognition, SpeechBeforeOrAfterTheCommandAndPausesInsideItMakeItTalk) {
    struct C {
        voice::UtteranceMeasure m;
        bool command;
    };
    // command and loop score, frames, word frames, speech outside the words, pauses, loud frames,
    // outside frames out to the loop's voiced sounds
    const C cases[] = {
        {{-5000, -4600, 60, 40, 10, 0, 45, 0}, true},       // a breath before the word
        {{-5000, -4600, 60, 40, 100, 0, 45, 100}, false},   // a second of speech the command does not explain
        {{-5000, -4600, 60, 40, 0, 45, 45, 0}, false},      // the command's words stretched over a pause
        {{-5000, -4600, 60, 40, 0, 5, 45, 0}, true},        // the short break between two words
        // A room's hiss before and after the command: the loop hears f and th there, no voice.
        {{-5000, -4600, 100, 40, 40, 0, 40, 0}, true},
        {{-5000, -4600, 100, 40, 40, 0, 80, 40}, false},    // words in that hiss
    };
    for (const C& c : cases)
        EXPECT_EQ(voice::IsCommandUtterance(c.m), c.command) << c.m.outsideFrames << " " << c.m.pauseFrames << " "
                                                             << c.m.voicedOutsideFrames;
}

// Other words heard as the command: the utterance fits, but the command's own words sound far
// worse than the best phones over the same frames.
TEST(VoiceRecognition, ACommandWhoseWordsSoundUnlikeItIsTalk) {
    voice::UtteranceMeasure m{-5000, -4600, 60, 40, 0, 0, 45, 0};
    m.wordScore = -4000;
    m.loopWordScore = -3500;   // 12.5 worse a frame: the command's sound
    EXPECT_TRUE(voice::IsCommandUtterance(m));
    m.loopWordScore = -2500;   // 37.5 worse a frame
    EXPECT_FALSE(voice::IsCommandUtterance(m));
    m.pauseFrames = 20;        // the same spread over the words and a short pause: 25 a frame
    EXPECT_TRUE(voice::IsCommandUtterance(m));
}

// How long each of the command's words lasts, in 10 ms frames a phone: spoken words take five and
// more (a word inside the phrase four and a half), none forty; other words heard as the command
// squeeze a short word in or draw one out.
TEST(VoiceRecognition, ACommandWithAWordSqueezedOrDrawnOutIsTalk) {
    using W = voice::UtteranceMeasure::Word;
    struct C {
        const char* heard;
        std::vector<W> words;
        bool spoken;
    };
    const C cases[] = {
        {"all", {{37, 2}}, true},
        {"all, drawn out", {{63, 2}}, true},
        {"go to start, a quick go at the start", {{11, 2}, {13, 2}, {39, 4}}, true},
        {"right and left thru, a quick and", {{22, 3}, {15, 3}, {25, 4}, {30, 3}}, true},
        {"face in, for heads: the in squeezed at the end", {{41, 3}, {9, 2}}, false},
        {"all eight, for fold", {{33, 2}, {8, 2}}, false},
        {"eight, alone and squeezed", {{8, 2}}, false},
        {"right and left thru, for talk: left squeezed inside", {{43, 3}, {18, 3}, {13, 4}, {17, 3}}, false},
        {"lead left, for a sentence: lead drawn over it", {{141, 3}, {21, 4}}, false},
        {"a word whose phones are not known", {{6, 0}}, true},
        {"nothing", {}, true},
    };
    for (const C& c : cases) EXPECT_EQ(voice::WordsLastAsSpoken(c.words), c.spoken) << c.heard;
    // A command that fits the sound well but squeezes its last word is talk all the same.
    voice::UtteranceMeasure m{-5000, -4600, 60, 40, 0, 0, 45, 0};
    m.wordScore = -4000;
    m.loopWordScore = -3800;
    m.words = {{31, 3}, {9, 2}};
    EXPECT_FALSE(voice::IsCommandUtterance(m));
    m.words = {{29, 3}, {11, 2}};
    EXPECT_TRUE(voice::IsCommandUtterance(m));
}

// The loud frames of an utterance: above the room's own level and within reach of the loudest.
TEST(VoiceRecognition, SpeechFramesAreThoseLouderThanTheRoom) {
    std::vector<float> quiet(100, 0.0f), hiss(100, 40.0f);
    for (int k = 30; k < 60; ++k) quiet[size_t(k)] = hiss[size_t(k)] = 75;
    quiet[60] = hiss[60] = 45;   // a soft consonant: speech in a silent room, not above the hiss
    EXPECT_EQ(voice::SpeechFrames(quiet), 31);
    EXPECT_EQ(voice::SpeechFrames(hiss), 30);
    EXPECT_EQ(voice::SpeechFrames({}), 0);
    EXPECT_EQ(voice::SpeechFrames(std::vector<float>(50, 40.0f)), 0) << "the room alone";
}

// Recorded speech of a folder played into the real recogniser: per set, the quiet one and the one
// with a room's hiss, the commands, the commands that posted their id, the commands that posted
// another, the talk and the talk that posted; and a line per file of what it posted and what the
// recogniser heard in it (VQ_VOICE_TABLE=1 prints them).
struct Figures {
    int commands = 0, recognised = 0, other = 0, talk = 0, talkPosted = 0;
};
struct FolderFigures {
    Figures quiet, hiss;
    QString figures, report;
};

class RecordedFolderTest : public VoiceBarTest {
protected:
    FolderFigures playFolder(const QString& name, const std::function<bool(const QString& letter)>& quiet) {
        FolderFigures out;
        QString error;
        std::unique_ptr<voice::Recogniser> recogniser = voice::MakeSphinxRecogniser(&error);
        EXPECT_TRUE(recogniser) << qPrintable(error);
        if (!recogniser) return out;
        QStringList measured;
        recogniser->onMeasured = [&](const QString& words, const voice::UtteranceMeasure& m) {
            measured << QString("%1 (%2 %3 %4 %5 %6 %7 %8)")
                            .arg(words)
                            .arg(m.commandScore)
                            .arg(m.loopScore)
                            .arg(m.frames)
                            .arg(m.wordFrames)
                            .arg(m.outsideFrames)
                            .arg(m.pauseFrames)
                            .arg(m.speechFrames);
        };
        auto audio = std::make_unique<RecordedSpeech>();
        RecordedSpeech* mic = audio.get();
        bar->setSpeech(std::move(recogniser), std::move(audio));
        start();
        EXPECT_TRUE(shown.isEmpty()) << qPrintable(shown.join(" / "));
        const QDir folder(QStringLiteral(VQ_SOURCE_DATA_DIR) + "/../tests/voice/data/" + name);
        const QStringList files = folder.entryList({"*.wav"}, QDir::Files, QDir::Name);
        QStringList table;
        for (const QString& file : files) {
            posted.clear();
            measured.clear();
            EXPECT_TRUE(mic->play(folder.filePath(file))) << qPrintable(file);
            // What the bar posts travels over the link: wait for it, or long enough to see nothing.
            waitFor([&] { return !posted.isEmpty(); }, 300);
            drain(20);
            Figures& set = quiet(file.chopped(4).section('_', -1)) ? out.quiet : out.hiss;
            // A command's phrase is its name without the voice: cmd_<words>_<voice>.wav.
            if (file.startsWith("cmd_")) {
                QString phrase = file.mid(4).section('_', 0, -2);
                const int id = bar->CurrentGrammar().commands.value(phrase.replace('_', ' '), 0);
                EXPECT_NE(id, 0) << qPrintable(file);
                ++set.commands;
                if (posted == QList<int>{id}) ++set.recognised;
                else if (!posted.isEmpty()) ++set.other;
            } else {
                ++set.talk;
                if (!posted.isEmpty()) ++set.talkPosted;
            }
            QStringList ids;
            for (int id : posted) ids << QString::number(id);
            table << QStringLiteral("%1  posted: %2  heard: %3")
                         .arg(file, -34)
                         .arg(ids.isEmpty() ? QStringLiteral("nothing") : ids.join(' '))
                         .arg(measured.join(", "));
        }
        auto line = [](const char* set, const Figures& f) {
            return QStringLiteral("%1: commands recognised %2 / %3, another command posted %4, talk rejected %5 / %6\n")
                .arg(QLatin1String(set))
                .arg(f.recognised)
                .arg(f.commands)
                .arg(f.other)
                .arg(f.talk - f.talkPosted)
                .arg(f.talk);
        };
        out.figures = name + "\n" + line("quiet", out.quiet) + line("with hiss", out.hiss);
        out.report = out.figures + table.join('\n');
        std::printf("%s", qPrintable(qEnvironmentVariableIsSet("VQ_VOICE_TABLE") ? out.report + "\n" : out.figures));
        return out;
    }
};

// Recordings the recogniser was not tuned on: other voices, speeds and pitches, with the hiss of a
// room beneath them, among them "Please sit down", "One more time please" and "All" alone. Talk
// posts nothing; what each command posts, its own id, another or nothing, is counted.
TEST_F(RecordedFolderTest, HeldOutTalkPostsNothingAndHeldOutCommandsAreCounted) {
    // The quiet set: voices p, q, c and d.
    const FolderFigures f = playFolder("heldout", [](const QString& v) { return QStringList{"p", "q", "c", "d"}.contains(v); });
    EXPECT_EQ(f.quiet.commands + f.hiss.commands, 64);
    EXPECT_EQ(f.quiet.talk + f.hiss.talk, 80);
    // Talk never posts a command, quiet or not.
    EXPECT_EQ(f.quiet.talkPosted + f.hiss.talkPosted, 0) << qPrintable(f.report);
    // As measured: quiet 21 of 32 commands recognised, 5 heard as another command (the voices'
    // "heads", "okay" and "all"); with hiss 16 of 32 (8 while the hiss around a command counted as
    // speech), none heard as another.
    EXPECT_GE(f.quiet.recognised, 21) << qPrintable(f.report);
    EXPECT_GE(f.hiss.recognised, 16) << qPrintable(f.report);
    EXPECT_LE(f.quiet.other + f.hiss.other, 5) << qPrintable(f.report);
    // In the hiss no command is heard as another.
    EXPECT_EQ(f.hiss.other, 0) << qPrintable(f.report);
}

// The recordings the recogniser's rejection is tuned on besides those above: five voices of their
// own, each quiet and with a room's hiss (voice letters ending in "n"), made by make_recordings.py.
TEST_F(RecordedFolderTest, TuningTalkPostsNothingAndTuningCommandsPostTheirIds) {
    const FolderFigures f = playFolder("tuning", [](const QString& v) { return !v.endsWith('n'); });
    EXPECT_EQ(f.quiet.commands + f.hiss.commands, 200);
    EXPECT_EQ(f.quiet.talk + f.hiss.talk, 200);
    // As measured: quiet 81 of 100 commands recognised (6 heard as another, 8 before a squeezed or
    // drawn-out word made the utterance talk), with hiss 64 of 100 (5 as another, 6 before; 37
    // while the hiss the loop hears around a command counted as speech). Talk that begins like a
    // command ("Okay then, ...") or that a voice blurs into one ("Could you pass the salt please?")
    // still posts 2 times in 200 (6 before "lead" drawn over "Just one more song" and the squeezed
    // "left" of "See you all next time" made them talk); no more may.
    EXPECT_GE(f.quiet.recognised, 81) << qPrintable(f.report);
    EXPECT_GE(f.hiss.recognised, 64) << qPrintable(f.report);
    EXPECT_LE(f.quiet.other + f.hiss.other, 11) << qPrintable(f.report);
    EXPECT_LE(f.quiet.talkPosted + f.hiss.talkPosted, 2) << qPrintable(f.report);
}

TEST_F(VoiceBarTest, EveryShippedVoiceCommandHasASpeakablePhraseOfItsOwn) {
    QString error;
    std::unique_ptr<voice::Recogniser> recogniser = voice::MakeSphinxRecogniser(&error);
    ASSERT_TRUE(recogniser) << qPrintable(error);
    // The generic calls, the program's buttons and the companion's own commands, as shipped.
    QList<voice::CommandRow> commands;
    for (const voice::CommandRow& row : voice::ReadCommandRows(*db))
        if (row.group == 11 || row.group == 13 || (row.group == 14 && row.callId != 1417)) commands << row;
    EXPECT_GE(commands.size(), 80);
    const voice::Grammar g = voice::BuildGrammar(voice::VocabularyPhrases(commands, voice::EditorFilter),
                                                 [&](const QString& w) { return recogniser->knows(w); });
    EXPECT_TRUE(g.leftOut.isEmpty()) << qPrintable(g.leftOut.join("\n"));
    EXPECT_EQ(g.commands.size(), commands.size()) << "no two commands share a phrase";
}

}  // namespace

// ---- ADJUST, dragging and help ------------------------------------------------------------------

namespace {

void mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(VoiceDocking, TheBoxStaysOnTheScreenAndIsLiftedFromTheBottom) {
    struct C {
        double left, top, x, y;
    };
    // A 5050 x 2200 box on a screen of 24000 x 15000 twips.
    const C cases[] = {
        {1000, 1000, 1000, 1000},
        {-500, 100, 200, 200},
        {23000, 5000, 24000 - 5050 - 200, 5000},
        {1000, 15000 - 2200 - 200, 1000, 15000 - 2200 - 200},  // just on the margin: stays
        {1000, 14000, 1000, 15000 - 2200 - 1200},              // below it: lifted 1200 twips
    };
    for (const C& c : cases) {
        const QPointF at = voice::VoiceBoxOnScreen(c.left, c.top, 5050, 2200, 24000, 15000);
        EXPECT_EQ(at.x(), c.x) << c.left << "," << c.top;
        EXPECT_EQ(at.y(), c.y) << c.left << "," << c.top;
    }
}

TEST(VoiceDocking, OffsetsAreStoredAsSignAndThreeDigits) {
    EXPECT_EQ(voice::DockOffsetsText(-45, 300), "-045+300");
    EXPECT_EQ(voice::DockOffsetsText(8, 192), "+008+192");
    EXPECT_EQ(voice::DockOffsetsText(0, -199), "+000-199");
}

TEST_F(VoiceBarTest, AdjustMovesTheBarWithTheSlidersAndStoresTheOffsets) {
    start();
    // Docked at the main window (100, 50 px) with the offsets 172, 194 of row -1.
    EXPECT_EQ(bar->Left(), 4080);
    box.onShown = [this] {
        ASSERT_TRUE(box.PnlDock.Visible());
        qobject_cast<QScrollBar*>(box.ScrlH.widget())->setValue(-45);
        qobject_cast<QScrollBar*>(box.ScrlV.widget())->setValue(300);
        EXPECT_EQ(bar->Left(), 1500 - 45 * 15) << "the bar follows the slider";
        EXPECT_EQ(bar->Top(), 750 + 300 * 15);
        userinput::Click(box.BtDockOK);
    };
    ASSERT_TRUE(userinput::Click(bar->LbAdjust));
    EXPECT_EQ(patter(-1), "-045+300-045+300");
    EXPECT_FALSE(box.PnlDock.Visible());
    // The main program's next status rewrites characters 1-8; the choice holds at the next start.
    const voice::DockOffsets kept = voice::DockOffsetsFrom(links::DockOffsetsAfterSend(patter(-1), false));
    EXPECT_EQ(kept.h, -45);
    EXPECT_EQ(kept.v, 300);

    // Reset goes back to the default offsets, beneath the main window's panels.
    box.onShown = [this] {
        userinput::Click(box.BtDockReset);
        EXPECT_EQ(box.ScrlH.Value(), 172);
        EXPECT_EQ(box.ScrlV.Value(), 596);
        EXPECT_EQ(bar->Left(), 1500 + 172 * 15);
        EXPECT_EQ(bar->Top(), 750 + 596 * 15);
        userinput::Click(box.BtDockOK);
    };
    ASSERT_TRUE(userinput::Click(bar->LbAdjust));
    EXPECT_EQ(patter(-1), "+172+596+172+596");

    // Not docked: the message, nothing stored.
    ASSERT_TRUE(userinput::ClickBox(bar->ChkDock));
    box.onShown = [this] {
        shown << box.MsgLabel.Text();
        userinput::Click(box.MsgOK);
    };
    ASSERT_TRUE(userinput::Click(bar->LbAdjust));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], "This function is available only when connected and docked to Velquorin.");
    EXPECT_EQ(patter(-1), "+172+596+172+596");
}

TEST_F(VoiceBarTest, TheBarIsDraggedByItsPhraseLabel) {
    start();
    const double left = bar->Left(), top = bar->Top();
    QWidget* label = bar->LbCommand.widget();
    mouse(label, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    mouse(label, QEvent::MouseMove, {35, 25}, Qt::LeftButton);
    mouse(label, QEvent::MouseButtonRelease, {35, 25}, Qt::NoButton);
    EXPECT_EQ(bar->Left(), left + 30 * 15);
    EXPECT_EQ(bar->Top(), top + 20 * 15);
    mouse(label, QEvent::MouseMove, {60, 60}, Qt::NoButton);
    EXPECT_EQ(bar->Left(), left + 30 * 15) << "released: the bar stays";
}

TEST_F(VoiceBarTest, HelpListsTheVoiceTopicsAndGivesTopBack) {
    ASSERT_TRUE(db->execScript("INSERT INTO Help (HelpID, Title, \"Index\", Text, Voice) VALUES "
                               "(9900, 'Saying calls', 3, 'Say \xE2\x80\x9Csquare thru\xE2\x80\x9D clearly.', -1),"
                               "(9901, 'Not for voice', 0, 'x', 0), (9902, NULL, 1, 'y', -1);"));
    start();
    ASSERT_TRUE(userinput::Click(bar->LbOpen));
    ASSERT_TRUE(userinput::Click(bar->Editor->BtHelp));
    ASSERT_TRUE(bar->Help && bar->Help->isVisible());
    EXPECT_EQ(bar->Help->Caption(), "HELP TOPICS");
    EXPECT_EQ(bar->ChkTop.Value(), 0) << "the bar leaves topmost while help shows";
    voice::HelpFrame& help = *bar->Help;
    QStringList entries;
    for (int k = 0; k < help.HList.ListCount(); ++k) entries << help.HList.List(k);
    EXPECT_TRUE(entries.contains("   Saying calls"));
    EXPECT_FALSE(entries.contains("Not for voice"));
    EXPECT_TRUE(entries.contains("")) << "a topic without a title";
    EXPECT_FALSE(help.TxtHelp.Text().isEmpty()) << "the first topic is shown";
    ASSERT_TRUE(userinput::ClickRow(help.HList, int(entries.indexOf("   Saying calls"))));
    EXPECT_EQ(help.TxtHelp.Text(), "Say 'square thru' clearly.");
    help.close();
    EXPECT_EQ(bar->ChkTop.Value(), 1) << "topmost again";
}

// The bar's cells stand apart at the four sizes: between each and the next the bar's own colour
// shows ("ADJUST" ran on into the send label), but for "T" and its box, which are one cell.
TEST_F(VoiceBarTest, TheBarsCellsStandApartAtTheFourSizes) {
    start();
    const std::vector<const platform::ui::Control*> cells = {&bar->LbListen, &bar->LbCommand, &bar->ChkTop, &bar->LbOpen,
                                                             &bar->ChkDock,  &bar->LbAdjust,  &bar->LbSend, &bar->LbReceive,
                                                             &bar->LbExit};
    for (double scale : {1.0, 1.25, 1.5, 1.75}) {
        server.setItem("Display", "VoiceMessage", status('S', 100, 50, scale));
        ASSERT_TRUE(waitFor([&] { return bar->BarScale == scale; })) << scale;
        for (size_t k = 0; k + 1 < cells.size(); ++k) {
            const QRect here = cells[k]->widget()->geometry(), next = cells[k + 1]->widget()->geometry();
            EXPECT_GE(next.left() - here.right() - 1, 1) << scale << ": cell " << k << " touches the next";
        }
        EXPECT_GE(bar->LbT.widget()->geometry().left() - bar->LbCommand.widget()->geometry().right() - 1, 1) << scale;
    }
}

// Every caption of the bar and of its alias editor fits its control at the four sizes the main
// program sends, and so does the companion's message box.
TEST_F(VoiceBarTest, EveryCaptionFitsItsControlAtTheFourSizes) {
    start();
    QStringList clipped;
    for (double scale : {1.0, 1.25, 1.5, 1.75}) {
        server.setItem("Display", "VoiceMessage", status('S', 100, 50, scale));
        ASSERT_TRUE(waitFor([&] { return bar->BarScale == scale; })) << scale;
        const QString at = QStringLiteral(" at %1 %").arg(scale * 100);
        clipped << clippedCaptions(*bar, "voice bar" + at);
        ASSERT_TRUE(userinput::Click(bar->LbOpen));
        clipped << clippedCaptions(*bar, "voice bar with its editor" + at);
        ASSERT_TRUE(userinput::Click(bar->LbClose));
    }
    clipped << clippedCaptions(box, "voice message box");
    clipped.removeDuplicates();
    EXPECT_TRUE(clipped.isEmpty()) << qPrintable(clipped.join(u'\n'));
}

}  // namespace

// ---- the microphone against a sound server ------------------------------------------------------

namespace {

// A PulseAudio server of the test's own with one null sink at 16 kHz mono: the sink's monitor is
// the server's only source, and so its default. The companion's microphone is pointed at it.
class PrivateSoundServer {
public:
    ~PrivateSoundServer() {
        qunsetenv("PULSE_SERVER");
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(3000)) process_.kill();
            process_.waitForFinished(1000);
        }
    }
    // Empty when it runs, else why not.
    QString start() {
        const QString exe = QStandardPaths::findExecutable("pulseaudio");
        if (exe.isEmpty()) return "pulseaudio is not installed";
        if (!dir_.isValid()) return "no temporary folder";
        QDir(dir_.path()).mkpath("run");
        QFile::setPermissions(dir_.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString socket = dir_.filePath("native");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir_.path());
        env.insert("XDG_RUNTIME_DIR", dir_.filePath("run"));
        env.insert("PULSE_RUNTIME_PATH", dir_.filePath("run"));
        env.remove("PULSE_SERVER");
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(exe, {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--log-target=stderr",
                             "-L", "module-native-protocol-unix socket=" + socket + " auth-anonymous=1", "-L",
                             "module-null-sink sink_name=room rate=16000 channels=1 format=s16le"});
        if (!process_.waitForStarted(5000)) return "pulseaudio did not start";
        if (!waitFor([&] { return QFile::exists(socket) || process_.state() == QProcess::NotRunning; }, 10000) ||
            !QFile::exists(socket))
            return "pulseaudio did not open its socket: " + QString::fromUtf8(process_.readAll());
        qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
        return {};
    }

private:
    QTemporaryDir dir_;
    QProcess process_;
};

// A command played into the sink is heard on its monitor, a 16 kHz mono source that is no
// microphone, and posted; the bar listens from its start without a message.
TEST_F(VoiceBarTest, ACommandPlayedIntoAMonitorSourceIsHeardAndPosted) {
    PrivateSoundServer sound;
    if (const QString why = sound.start(); !why.isEmpty()) GTEST_SKIP() << qPrintable(why);
    QString error;
    std::unique_ptr<voice::Recogniser> recogniser = voice::MakeSphinxRecogniser(&error);
    ASSERT_TRUE(recogniser) << qPrintable(error);
    bar->setSpeech(std::move(recogniser), voice::MakeMicrophone());
    start();
    EXPECT_TRUE(shown.isEmpty()) << qPrintable(shown.join(" / "));
    EXPECT_TRUE(bar->Hearing);
    EXPECT_EQ(bar->LbListen.Caption(), "S");
    EXPECT_EQ(bar->LbListen.BackColor(), voice::Working);
    EXPECT_FALSE(posted.contains(996));

    std::vector<int16_t> samples = voice::WavFileInput::read(
        QStringLiteral(VQ_SOURCE_DATA_DIR) + "/../tests/voice/data/square_thru_four.wav", &error);
    ASSERT_FALSE(samples.empty()) << qPrintable(error);
    samples.insert(samples.end(), 16000, 0);
    posted.clear();
    // Played as a program plays sound, in real time, while the bar goes on with its events.
    std::atomic<bool> played{false};
    QString playError;
    std::thread player([&] {
        const pa_sample_spec format{PA_SAMPLE_S16LE, 16000, 1};
        // The server holds the whole command before it plays it: a busy machine that holds back this
        // thread must not open gaps in the words (one did, and "scoot back" was heard).
        const auto bytes = uint32_t(samples.size() * 2);
        pa_buffer_attr whole;
        whole.maxlength = whole.tlength = whole.prebuf = bytes;
        whole.minreq = whole.fragsize = static_cast<uint32_t>(-1);
        int failure = 0;
        pa_simple* out = pa_simple_new(nullptr, "VoiceBarTest", PA_STREAM_PLAYBACK, "room", "a command", &format, nullptr,
                                       &whole, &failure);
        if (!out) {
            playError = pa_strerror(failure);
        } else {
            if (pa_simple_write(out, samples.data(), samples.size() * 2, &failure) < 0 || pa_simple_drain(out, &failure) < 0)
                playError = pa_strerror(failure);
            pa_simple_free(out);
        }
        played = true;
    });
    const bool heard = waitFor([&] { return posted.contains(24); }, 10000);
    waitFor([&] { return played.load(); }, 10000);
    player.join();
    EXPECT_TRUE(playError.isEmpty()) << qPrintable(playError);
    EXPECT_TRUE(heard) << "posted: " << posted.size() << " " << qPrintable(bar->LbListen.ToolTipText());
    EXPECT_EQ(bar->LbCommand.Caption(), "square thru four");
    bar->setSpeech(nullptr, nullptr);   // the microphone stops before the server goes
}

// The steady chord played five times into the speakers' sink, heard on its monitor as a dance's
// music reaches the microphone: it posts nothing, and a command after it is heard and posted.
TEST_F(VoiceBarTest, AChordPlayedIntoAMonitorSourcePostsNothing) {
    PrivateSoundServer sound;
    if (const QString why = sound.start(); !why.isEmpty()) GTEST_SKIP() << qPrintable(why);
    QString error;
    std::unique_ptr<voice::Recogniser> recogniser = voice::MakeSphinxRecogniser(&error);
    ASSERT_TRUE(recogniser) << qPrintable(error);
    QStringList measured;
    std::mutex measuredLock;
    recogniser->onMeasured = [&](const QString& words, const voice::UtteranceMeasure& m) {
        std::lock_guard<std::mutex> lock(measuredLock);
        measured << QString("%1 (held %2 of %3)").arg(words).arg(m.heldFrames).arg(m.heardFrames);
    };
    bar->setSpeech(std::move(recogniser), voice::MakeMicrophone());
    start();
    EXPECT_TRUE(shown.isEmpty()) << qPrintable(shown.join(" / "));
    ASSERT_TRUE(bar->Hearing);

    // Five chords, each followed by a second of silence, then the command.
    std::vector<int16_t> samples;
    for (int k = 0; k < 5; ++k) {
        const std::vector<int16_t> chord = music::Play({music::AMajor()});
        samples.insert(samples.end(), chord.begin(), chord.end());
        samples.insert(samples.end(), 16000, 0);
    }
    const std::vector<int16_t> command =
        voice::WavFileInput::read(QStringLiteral(VQ_SOURCE_DATA_DIR) + "/../tests/voice/data/square_thru_four.wav", &error);
    ASSERT_FALSE(command.empty()) << qPrintable(error);
    samples.insert(samples.end(), command.begin(), command.end());
    samples.insert(samples.end(), 16000, 0);
    posted.clear();
    std::atomic<bool> played{false};
    QString playError;
    std::thread player([&] {
        const pa_sample_spec format{PA_SAMPLE_S16LE, 16000, 1};
        // The server holds the whole sound before it starts to play it: a busy machine that holds
        // back this thread cannot open gaps in the music or the command.
        const auto bytes = uint32_t(samples.size() * 2);
        pa_buffer_attr whole;
        whole.maxlength = whole.tlength = whole.prebuf = bytes;
        whole.minreq = whole.fragsize = static_cast<uint32_t>(-1);
        int failure = 0;
        pa_simple* out = pa_simple_new(nullptr, "VoiceBarTest", PA_STREAM_PLAYBACK, "room", "music", &format, nullptr,
                                       &whole, &failure);
        if (!out) {
            playError = pa_strerror(failure);
        } else {
            if (pa_simple_write(out, samples.data(), samples.size() * 2, &failure) < 0 || pa_simple_drain(out, &failure) < 0)
                playError = pa_strerror(failure);
            pa_simple_free(out);
        }
        played = true;
    });
    // The command is the last thing played: once it is posted, everything before it was heard.
    const bool heard = waitFor([&] { return posted.contains(24); }, 40000);
    waitFor([&] { return played.load(); }, 40000);
    player.join();
    drain(100);
    const QString listening = bar->LbListen.ToolTipText();
    bar->setSpeech(nullptr, nullptr);   // the microphone stops before the server goes
    std::lock_guard<std::mutex> lock(measuredLock);
    EXPECT_TRUE(playError.isEmpty()) << qPrintable(playError);
    EXPECT_TRUE(heard) << qPrintable(measured.join(", "));
    EXPECT_EQ(posted, QList<int>{24}) << qPrintable(measured.join(", ")) << " / " << qPrintable(listening);
}

}  // namespace
