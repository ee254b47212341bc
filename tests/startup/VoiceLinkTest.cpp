// The voice link on a running program, driven as the caller drives it (START VOICE, the voice
// tabs, the Audio and Voice menus, keys typed into the floor) while the test plays the voice
// companion's side of the local link: it links to the status item "VoiceMessage" and posts
// command ids to "RECEIVE".
#include "tests/common/CallPanelOf.h"
#include "floor/FloorParts.h"
#include "tests/startup/StartupSupport.h"

#include "engine/Display.h"
#include "links/VoiceRules.h"
#include "links/VoiceStatus.h"
#include "platform/link/LocalLink.h"
#include "tests/common/UiInput.h"
#include "tests/common/UserInput.h"

#include <QCoreApplication>
#include <cmath>
#include <functional>
#include <QDeadlineTimer>
#include <QLocalSocket>

namespace {

template <class F>
bool waitFor(F cond, int ms = 3000) {
    QDeadlineTimer deadline(ms);
    while (!cond()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Lets queued link traffic arrive (for checks that something did not happen).
void drain(int ms = 300) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The companion's end of the link: the status texts it has seen, and the ids it posts.
struct Companion {
    platform::link::LinkClient client;
    QStringList statuses;
    bool connect() {
        client.onValue = [this](const QString&, const QString& item, const QString& text) {
            if (item == QLatin1String("VoiceMessage")) statuses << text;
        };
        if (!client.connectTo(platform::link::DefaultServerName())) return false;
        client.link("Display", "VoiceMessage");
        return true;
    }
    void post(int id) { client.post("RECEIVE", QString::number(id)); }
    bool seen(QChar letter) const {
        for (const QString& s : statuses)
            if (s.size() == 31 && s.at(0) == letter) return true;
        return false;
    }
};

class VoiceLink : public RunningTest {
protected:
    void SetUp() override {
        qputenv("VELQUORIN_LINK", linkDir.filePath("link").toUtf8());
        MaintenanceMode = -1;   // "Manual Start" is a maintenance control
        VoiceState = 0;
        VoiceKeyBlock = false;
        CallToSpeak = LastSpokenCall = 0;
        RunningTest::SetUp();
        square = &forms().display();
        fake.clock.advance(2000);
        // What the set-up spoke (the welcome is said once the window is up) has been said, as a
        // speech engine ends its texts.
        QCoreApplication::processEvents();
        while (fake.speech.speaking()) fake.speech.finishCurrent();
    }
    void TearDown() override {
        RunningTest::TearDown();
        MaintenanceMode = 0;
        VoiceState = 0;
        VoiceKeyBlock = false;
        qunsetenv("VELQUORIN_LINK");
    }
    links::VoiceDispatch& voice() { return square->parts->voice; }
    // START VOICE with "Manual Start" ticked; the readiness question answered with Yes.
    void startManually() {
        ASSERT_TRUE(userinput::ClickBox(voice().VoiceCheck));
        ASSERT_EQ(voice().VoiceCheck.Value(), 1);
        script.answers = {6};
        ASSERT_TRUE(userinput::Click(voice().VoiceStart));
    }
    // The dancers' places on the floor.
    QList<QPoint> places() const {
        QList<QPoint> out;
        for (int k = 1; k <= 8; ++k) out << QPoint(square->floor.DancerX[k], square->floor.DancerY[k]);
        return out;
    }

    QTemporaryDir linkDir;
    Display* square = nullptr;
};

}  // namespace

TEST_F(VoiceLink, ManualStartTakesAnActivesChoiceAndACallFromTheCompanion) {
    startManually();
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].code, "0002124");
    EXPECT_TRUE(script.shown[0].text.startsWith("Please continue only if your computer is ready for Voice Recognition."));
    EXPECT_EQ(option(13, "Text").toString(), "1") << "the first start takes the voice program that ships";
    EXPECT_TRUE(fake.processes.started.isEmpty()) << "Manual Start starts nothing";
    EXPECT_EQ(voice().VoiceProcessId, 1);
    EXPECT_EQ(VoiceState, 1);
    EXPECT_TRUE(voice().VoiceFrame.Visible());
    EXPECT_FALSE(voice().ModeFrame.Visible());

    Companion companion;
    ASSERT_TRUE(companion.connect());
    ASSERT_TRUE(waitFor([&] { return companion.seen('A'); })) << "the start status";
    // The companion reports that it has started: the label turns green, the listen tab "S".
    companion.post(998);
    ASSERT_TRUE(waitFor([&] { return voice().VoiceStart.BackColor() == 0xE0F0D0u; }));
    EXPECT_EQ(voice().VoiceTab(2).Caption(), "S");

    const QList<QPoint> before = places();
    companion.post(1110);   // heads
    ASSERT_TRUE(waitFor([&] { return square->actives.selected(engine::ActHD); }));
    EXPECT_EQ(voice().VActLab.Tag(), "1000");
    companion.post(21);     // SQUARE THRU 1
    ASSERT_TRUE(waitFor([&] { return square->floor.FloorState > 0; })) << "the call starts at once";
    EXPECT_EQ(CurrentMvID / 1000, 21);
    fake.clock.advance(30000);
    const QList<QPoint> after = places();
    EXPECT_NE(after, before) << "the dancers have moved";
    EXPECT_NE(after[0], before[0]) << "head dancer 1 took part";
    EXPECT_EQ(after[2], before[2]) << "the sides stayed";
    EXPECT_EQ(BusyState, 0);

    // 1020 repeats the call once; a second 1020 finds the memory empty.
    EXPECT_EQ(voice().RepeatVoiceCall, 21);
    companion.post(1020);
    ASSERT_TRUE(waitFor([&] { return voice().RepeatVoiceCall == 0; }));
    fake.clock.advance(30000);

    // The X tab sends "X" and closes the link: ids are no longer taken.
    ASSERT_TRUE(userinput::Click(voice().VoiceTab(3)));
    EXPECT_TRUE(waitFor([&] { return companion.seen('X'); }));
    EXPECT_EQ(VoiceState, 0);
    EXPECT_TRUE(voice().ModeFrame.Visible());
    companion.post(1120);   // sides
    drain();
    EXPECT_FALSE(square->actives.selected(engine::ActSD));
}

TEST_F(VoiceLink, TheStackedQueueHoldsThirtyAndSaysWhenItDrops) {
    startManually();
    Companion companion;
    ASSERT_TRUE(companion.connect());
    ASSERT_TRUE(userinput::Click(voice().VoiceTab(0)));
    EXPECT_EQ(voice().VoiceTab(0).Caption(), "STACK");
    EXPECT_EQ(VoiceState, 2);
    script.shown.clear();
    script.answers = {1, 1};
    for (int i = 0; i < 31; ++i) companion.post(i % 2 ? 1120 : 1110);
    companion.post(7777);   // no id of the table
    companion.post(1401);   // the companion's own command
    companion.client.post("RECEIVE", "11x0");   // not an id
    ASSERT_TRUE(waitFor([&] { return script.shown.size() == 1; })) << "the 31st is dropped with a notice";
    drain();
    platform::ui::ListBox& queue = voice().WaitList;
    EXPECT_EQ(queue.ListCount(), links::VoiceQueueLimit);
    EXPECT_EQ(queue.List(0), "heads");
    EXPECT_EQ(queue.ItemData(1), 1120);
    EXPECT_EQ(queue.ListIndex(), 29) << "the last entry is selected";
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, "The voice queue holds 30 commands: 'heads' was not added.");
    EXPECT_FALSE(square->actives.selected(engine::ActHD)) << "stacking runs nothing";

    // REM takes the last one away, CL clears the queue.
    ASSERT_TRUE(userinput::Click(voice().VoiceTab(4)));
    EXPECT_EQ(queue.ListCount(), 29);
    ASSERT_TRUE(userinput::Click(voice().VoiceTab(1)));
    EXPECT_EQ(queue.ListCount(), 0);

    // Back to taking calls: two stacked commands run one after the other from the queue timer.
    companion.post(1110);
    companion.post(21);
    ASSERT_TRUE(waitFor([&] { return queue.ListCount() == 2; }));
    ASSERT_TRUE(userinput::Click(voice().VoiceTab(0)));
    EXPECT_EQ(VoiceState, 1);
    fake.clock.advance(600);
    EXPECT_EQ(queue.ListCount(), 0) << "an actives choice and the call behind it run in one go";
    EXPECT_TRUE(square->actives.selected(engine::ActHD));
    EXPECT_EQ(CurrentMvID / 1000, 21);
    fake.clock.advance(30000);
}

TEST_F(VoiceLink, TheStatusTextsReachTheCompanion) {
    Companion companion;
    startManually();
    ASSERT_TRUE(companion.connect());
    ASSERT_TRUE(waitFor([&] { return companion.seen('A'); }));
    // The main window moves: "C" within a second.
    MainFrame& frame = forms().mainFrame();
    frame.MoveTwips(frame.Left() + 600, frame.Top() + 300);
    fake.clock.advance(1100);
    EXPECT_TRUE(waitFor([&] { return companion.seen('C'); }));
    // The size changes: "S" with the new scale.
    script.answers = {6};   // "Scaling will reset the application."
    frame.MenScale125.Click();
    ASSERT_TRUE(waitFor([&] { return companion.seen('S'); }));
    EXPECT_TRUE(companion.statuses.last().endsWith("S125")) << qPrintable(companion.statuses.last());
    // A level box: "P" with the levels.
    ASSERT_TRUE(userinput::ClickBox(Panel(square).RCheck(2)));
    EXPECT_TRUE(waitFor([&] { return companion.seen('P'); }));
}

TEST_F(VoiceLink, AConnectionWhosePeerCheckFailsIsRefused) {
    startManually();
    platform::link::LinkServer& link = forms().mainFrame().Link;
    int checked = 0;
    link.peerCheck = [&](QLocalSocket&) {
        ++checked;
        return false;   // as for a process of another user
    };
    Companion stranger;
    ASSERT_TRUE(stranger.connect());
    stranger.post(1110);
    ASSERT_TRUE(waitFor([&] { return checked == 1; }));
    drain();
    EXPECT_EQ(link.clientCount(), 0);
    EXPECT_TRUE(stranger.statuses.isEmpty()) << "nothing is told to it";
    EXPECT_FALSE(square->actives.selected(engine::ActHD)) << "nothing it posts is taken";
    EXPECT_EQ(voice().WaitList.ListCount(), 0);
}

// The companion killed (or crashed) ends its link without its closing id 999. The floor notices:
// voice is off, START VOICE shows again in place of ACTIVE and the green "S", the caller is told,
// and nothing posted afterwards is taken. A companion that closed itself (999) or that the X tab
// closed ends its link without a word; a start after any of them takes calls again.
TEST_F(VoiceLink, ACompanionWhoseLinkEndsWithoutClosingTurnsVoiceOffAndSaysSo) {
    startManually();
    auto listening = [&](Companion& companion) {
        if (!companion.connect()) return false;
        companion.post(998);
        return waitFor([&] { return voice().VoiceStart.BackColor() == 0xE0F0D0u; }) &&
               voice().VoiceFrame.Visible() && voice().VoiceTab(0).Caption() == "ACTIVE" &&
               voice().VoiceTab(2).Caption() == "S" && VoiceState == 1;
    };
    auto off = [&] {
        return VoiceState == 0 && voice().ModeFrame.Visible() && !voice().VoiceFrame.Visible() &&
               voice().VoiceStart.BackColor() == 0xF0F0F0u && voice().VoiceProcessId == 0;
    };
    enum class End { Killed, Closed, XTab };
    for (End end : {End::Killed, End::Closed, End::XTab, End::Killed}) {
        const char* name = end == End::Killed ? "killed" : end == End::Closed ? "closed by its user" : "closed by X";
        if (VoiceState == 0) {
            // START VOICE again (the readiness question was answered at the first start).
            ASSERT_TRUE(userinput::Click(voice().VoiceStart)) << name;
            ASSERT_EQ(VoiceState, 1) << name;
        }
        Companion companion;
        ASSERT_TRUE(listening(companion)) << name;
        script.shown.clear();
        script.answers.clear();
        if (end == End::Closed) companion.post(999);
        if (end == End::XTab) {
            ASSERT_TRUE(userinput::Click(voice().VoiceTab(3)));
        }
        companion.client.disconnect();   // its process ends: the socket closes
        ASSERT_TRUE(waitFor([&] { return off(); })) << name;
        if (end == End::Killed) {
            ASSERT_TRUE(waitFor([&] { return script.shown.size() == 1; })) << name;
            EXPECT_EQ(script.shown[0].text, "The voice program has ended: spoken calls are no longer heard.\r\n\r\n"
                                            "Click START VOICE to start it again.");
            EXPECT_EQ(script.shown[0].code, "") << "a notice that closes itself";
        }
        drain();
        EXPECT_EQ(script.shown.size(), end == End::Killed ? 1 : 0) << name;
        EXPECT_TRUE(off()) << name;
        // Nothing drives the floor any more: a later connection's ids are not taken.
        Companion stray;
        ASSERT_TRUE(stray.connect());
        stray.post(1110);
        drain();
        EXPECT_FALSE(square->actives.selected(engine::ActHD)) << name;
        stray.client.disconnect();
        drain();
        EXPECT_EQ(script.shown.size(), end == End::Killed ? 1 : 0) << "a link that ends while voice is off says nothing";
    }
    // Started again after the last: calls are taken.
    ASSERT_TRUE(userinput::Click(voice().VoiceStart));
    Companion companion;
    ASSERT_TRUE(listening(companion));
    companion.post(1110);
    ASSERT_TRUE(waitFor([&] { return square->actives.selected(engine::ActHD); }));
}

TEST_F(VoiceLink, WithoutTheCompanionProgramStartVoiceSaysSoAndStaysOff) {
    // Before the first start the Voice menu shows the voice program that ships.
    EXPECT_TRUE(forms().mainFrame().MenVoice1.Checked());
    EXPECT_FALSE(forms().mainFrame().MenVoice2.Checked());
    script.answers = {6, 1};
    ASSERT_TRUE(userinput::Click(voice().VoiceStart));
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[1].code, "0001011");
    // The first start chooses the voice program that ships, and names it as this system does.
    EXPECT_EQ(script.shown[1].text, "Could not find or start the voice program 'VelquorinVoice1'.\r\n\r\n"
                                    "Please make sure it is in the same folder as the Velquorin program.");
    EXPECT_EQ(VoiceState, 0);
    EXPECT_TRUE(voice().ModeFrame.Visible());

    // "Use Voice 1" stays chosen; with the program beside Velquorin it is started and its id kept.
    MainFrame& frame = forms().mainFrame();
    EXPECT_TRUE(frame.MenVoice1.Checked());
    EXPECT_FALSE(frame.MenVoice2.Checked());
    EXPECT_EQ(option(13, "Text").toString(), "1");
    const QString program = QDir(LogModule::ProgramFolder()).filePath("VelquorinVoice1");
    fake.files.addFile(program);
    script.shown.clear();
    ASSERT_TRUE(userinput::Click(voice().VoiceStart));
    EXPECT_TRUE(script.shown.isEmpty()) << "the question is asked once";
    ASSERT_EQ(fake.processes.started.size(), 1);
    EXPECT_EQ(fake.processes.started[0].program, program);
    EXPECT_EQ(voice().VoiceProcessId, 4001);
    EXPECT_EQ(VoiceState, 1);
    // The Voice menu refuses a change while voice is on.
    script.answers = {1};
    frame.MenVoice2.Click();
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text,
              "You are presently using VelquorinVoice1. You must close it before you can make another selection.");
    EXPECT_TRUE(frame.MenVoice1.Checked());
    // START VOICE again before the companion reported its start: while the first one runs, the
    // warning; once it has ended, the new one is kept without a word.
    script.shown.clear();
    script.answers = {1};
    ASSERT_TRUE(userinput::Click(voice().VoiceStart));
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].code, "2061011");
    EXPECT_EQ(voice().VoiceProcessId, 4001);
    fake.processes.alive.remove(4001);
    ASSERT_TRUE(userinput::Click(voice().VoiceStart));
    EXPECT_EQ(script.shown.size(), 1);
    EXPECT_EQ(voice().VoiceProcessId, 4003);
    // Closed by its user: the companion posts 999 and voice is off.
    Companion companion;
    ASSERT_TRUE(companion.connect());
    companion.post(999);
    ASSERT_TRUE(waitFor([&] { return VoiceState == 0; }));
    EXPECT_EQ(voice().VoiceProcessId, 0);
    EXPECT_TRUE(voice().ModeFrame.Visible());
    EXPECT_EQ(voice().VoiceStart.BackColor(), 0xF0F0F0u);
}

TEST_F(VoiceLink, ATypedCallIsSpokenOnceAndTheSoundMenusStoreTheirSetting) {
    ASSERT_EQ(SpeechOn, -1) << "the shipped setting speaks call names";
    ASSERT_TRUE(forms().mainFrame().MenSpeech.Checked());
    // The welcome spoken at the start ends first; a name waits behind a text being spoken.
    while (fake.speech.speaking()) fake.speech.finishCurrent();
    fake.speech.started.clear();
    uiinput::Type(square->parts->keys.Target, "H\n");   // heads
    uiinput::Type(square->parts->keys.Target, "SQ");
    ASSERT_EQ(square->KLab(2).Caption(), "SQUARE THRU 1");
    fake.clock.advance(400);
    EXPECT_TRUE(fake.speech.started.isEmpty()) << "half a second after the last change";
    fake.clock.advance(200);
    EXPECT_EQ(fake.speech.started, QStringList({"square thru one"}));
    uiinput::Type(square->parts->keys.Target, "\b\bSQ");
    fake.clock.advance(600);
    EXPECT_EQ(fake.speech.started.size(), 1) << "the same call is not spoken twice in a row";

    MainFrame& frame = forms().mainFrame();
    frame.MenSpeech.Click();   // off, beep stays on
    EXPECT_EQ(SpeechOn, 0);
    EXPECT_EQ(option(13, "Value").toInt(), 2);
    frame.MenBeep.Click();     // both off
    EXPECT_EQ(option(13, "Value").toInt(), 0);
    EXPECT_FALSE(square->BeepOn);
    frame.MenSpeech.Click();   // speech only
    EXPECT_EQ(option(13, "Value").toInt(), 3);
    frame.MenBeep.Click();     // both on
    EXPECT_EQ(option(13, "Value").toInt(), 1);
}

TEST_F(VoiceLink, AVoiceModuleRunsItsFirstCommandAfterQueueingTheOthers) {
    // Rows of the voice-file import: a module of two commands, and a row too short to be one.
    ASSERT_TRUE(forms().logo().connection()->execScript(
        "INSERT INTO Patter (ID, Name) VALUES (1501, '11100021000000000000#HEADS SQUARE THRU');"
        "INSERT INTO Patter (ID, Name) VALUES (1502, '1120#');"));
    startManually();
    Companion companion;
    ASSERT_TRUE(companion.connect());
    companion.post(1502);
    drain();
    EXPECT_FALSE(square->actives.selected(engine::ActSD)) << "a row shorter than a module is not read";
    companion.post(1501);
    ASSERT_TRUE(waitFor([&] { return square->floor.FloorState > 0; }));
    EXPECT_TRUE(square->actives.selected(engine::ActHD));
    EXPECT_EQ(CurrentMvID / 1000, 21) << "the queued call ran right after the actives choice";
    EXPECT_EQ(voice().WaitList.ListCount(), 0);
    fake.clock.advance(30000);
}

TEST_F(VoiceLink, WhileTheBlockKeyIsHeldEveryIdIsIgnored) {
    startManually();
    Companion companion;
    ASSERT_TRUE(companion.connect());
    QWidget* keys = square->parts->keys.Target.widget();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_AsciiCircum, Qt::NoModifier, "^");
    QApplication::sendEvent(keys, &down);
    EXPECT_TRUE(VoiceKeyBlock);
    EXPECT_FALSE(voice().VoiceTab(0).Visible()) << "BLOCK shows beneath";
    companion.post(1110);
    drain();
    EXPECT_FALSE(square->actives.selected(engine::ActHD));
    EXPECT_EQ(voice().WaitList.ListCount(), 0) << "not queued either";
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_AsciiCircum, Qt::NoModifier, "^");
    QApplication::sendEvent(keys, &up);
    EXPECT_FALSE(VoiceKeyBlock);
    EXPECT_TRUE(voice().VoiceTab(0).Visible());
    companion.post(1110);
    EXPECT_TRUE(waitFor([&] { return square->actives.selected(engine::ActHD); }));
}

TEST(VoiceRules, IdsModulesAndActivesCodes) {
    using namespace links;
    EXPECT_EQ(ParseVoiceCommandId(" 1110 "), 1110);
    for (const char* bad : {"", "-5", "1e3", "123456", "40000", "12 3"}) EXPECT_FALSE(ParseVoiceCommandId(bad)) << bad;
    const std::pair<int, VoiceIdKind> kinds[] = {
        {0, VoiceIdKind::Ignored},  {21, VoiceIdKind::Command}, {995, VoiceIdKind::Status},
        {1013, VoiceIdKind::Command}, {1313, VoiceIdKind::Button}, {1321, VoiceIdKind::Answer},
        {1330, VoiceIdKind::Ignored}, {1401, VoiceIdKind::Ignored}, {1600, VoiceIdKind::Module},
        {1701, VoiceIdKind::Ignored}};
    for (const auto& [id, kind] : kinds) EXPECT_EQ(ClassifyVoiceId(id), kind) << id;

    EXPECT_EQ(ParseVoiceModule("11100021000000000000#HEADS SQUARE THRU"), (std::array<int, 5>{1110, 21, 0, 0, 0}));
    EXPECT_FALSE(ParseVoiceModule("011000210000000000")) << "shorter than 21 characters";
    EXPECT_FALSE(ParseVoiceModule("01100021000000000000 HEADS")) << "without the mark";

    const auto all = [](int) { return true; };
    VoiceCompiled c = VoiceCompile({}, 1110, "heads", all);
    EXPECT_EQ(c.next.code, "1000");
    c = VoiceCompile(c.next, 1191, "as couples", all);
    EXPECT_EQ(c.next.code, "1010");
    EXPECT_EQ(c.next.caption, "heads As Cpl");
    c = VoiceCompile(c.next, 1192, "all eight", all);
    EXPECT_EQ(c.next.code, "0020");
    EXPECT_EQ(VoiceCompile(c.next, 1191, "as couples", all).next.code, "0020") << "after all 8 nothing changes";
    const VoiceCompiled refused = VoiceCompile({"0000", "ALL"}, 1110, "heads", [](int label) { return label != 1; });
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.next.code, "0000");
    EXPECT_EQ(CPVoiceCompile({}, 1130, "centers", all).next.code, "5000");
    EXPECT_EQ(ActivesPromptCode("1010"), "00001010");
    EXPECT_EQ(CallPromptCode(21), "00219990");

    // A window far off every screen still gives a status text of 31 characters.
    const QString far = VoiceStatusText('C', {}, -123456, 1234567, 1.0);
    EXPECT_EQ(far, "CP00000000001000C-999999999S100");
    EXPECT_EQ(far.size(), 31);
}

// The program speaks the call names the caller types; the companion's microphone hears them too.
// While a name is spoken and for a second after, what the companion posts is taken for that echo.
TEST_F(VoiceLink, TheProgramsOwnSpokenNameIsNotTakenAsACommand) {
    startManually();
    Companion companion;
    ASSERT_TRUE(companion.connect());
    companion.post(998);
    ASSERT_TRUE(waitFor([&] { return voice().VoiceStart.BackColor() == 0xE0F0D0u; }));

    fake.speech.say("HEADS");
    companion.post(1110);   // the echo of "heads"
    drain();
    EXPECT_FALSE(square->actives.selected(engine::ActHD)) << "heard while the program spoke";
    fake.speech.finishCurrent();
    fake.clock.advance(400);
    companion.post(1110);
    drain();
    EXPECT_FALSE(square->actives.selected(engine::ActHD)) << "heard just after";
    companion.post(996);    // the companion's own state always counts
    ASSERT_TRUE(waitFor([&] { return voice().VoiceTab(2).Caption() == "L"; }));
    companion.post(997);
    ASSERT_TRUE(waitFor([&] { return voice().VoiceTab(2).Caption() == "S"; }));

    fake.clock.advance(1000);
    companion.post(1110);   // the caller's own "heads"
    EXPECT_TRUE(waitFor([&] { return square->actives.selected(engine::ActHD); }));
}

// The voice bar docks at the offsets the main program keeps in Patter row -1 (pixels from the
// main window's corner, with the bar's correction per scale, times the scale). There it covers
// none of the main window's controls, at every scale.
TEST_F(VoiceLink, TheDockedVoiceBarCoversNoControlOfTheMainWindowAtAnyScale) {
    struct Scale {
        std::function<void()> choose;
        double factor;
        int correctionH, correctionV;
    };
    const Scale scales[] = {{[] { forms().mainFrame().MenScale125.Click(); }, 1.25, -2, -5},
                            {[] { forms().mainFrame().MenScale150.Click(); }, 1.5, -2, -10},
                            {[] { forms().mainFrame().MenScale175.Click(); }, 1.75, -2, -15},
                            {[] { forms().mainFrame().MenScale100.Click(); }, 1.0, 0, 0}};
    const QString offsets = links::DockOffsetsAfterSend(QStringLiteral("+000+000"), false);
    const int h = offsets.mid(0, 4).toInt(), v = offsets.mid(4, 4).toInt();
    for (const Scale& s : scales) {
        script.answers = {6};   // "Scaling will reset the application."
        s.choose();
        drain();
        QWidget& window = forms().mainFrame();
        // The bar: 4760 x 360 twips at scale 1, 15 twips to the pixel here.
        const QRect bar(int(std::round((h + s.correctionH) * s.factor)), int(std::round((v + s.correctionV) * s.factor)),
                        int(4760 / 15 * s.factor), int(360 / 15 * s.factor));
        EXPECT_TRUE(QRect(QPoint(0, 0), window.frameGeometry().size()).contains(bar)) << s.factor;
        // Every control and every picture (the floor's, with its own controls inside) that the bar
        // would lie across; a pane that holds the whole bar is its background.
        QStringList covered;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            if (!w->isVisible() || w->window() != &window) continue;
            const QRect at(w->mapTo(&window, QPoint(0, 0)), w->size());
            if (at.intersects(bar) && !at.contains(bar))
                covered << QString("%1 %2 %3,%4 %5x%6")
                               .arg(w->metaObject()->className(), w->objectName())
                               .arg(at.x())
                               .arg(at.y())
                               .arg(at.width())
                               .arg(at.height());
        }
        EXPECT_TRUE(covered.isEmpty()) << s.factor << ": " << qPrintable(covered.join(", "));
    }
}
