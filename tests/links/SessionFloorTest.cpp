// The online session on the running program's square floor, driven through its controls (the menu
// Velquorin.Net, the message box's answers and inputs, the turn labels, the command labels, the
// client's notice), against the real session service over TLS. The other floor of each session is
// a plain links::Session in the same process: the program's globals allow one square floor.
#include "tests/common/CallPanelOf.h"
#include "tests/links/ServiceSupport.h"
#include "tests/startup/StartupSupport.h"

#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "shell/database/OptionKeys.h"
#include "tests/common/UserInput.h"

#include <QMouseEvent>

#include <optional>

using namespace links;
using sessiontest::TestFloor;

namespace {

bool DoubleClick(const platform::ui::Control& c) {
    QWidget* w = c.widget();
    if (!w || !c.Visible() || !c.Enabled()) return false;
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent e(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    return true;
}

bool RightClick(const platform::ui::Control& c) {
    QWidget* w = c.widget();
    if (!w || !c.Visible() || !c.Enabled()) return false;
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    return true;
}

class SessionFloorTest : public RunningTest {
protected:
    sessiontest::LocalService local;
    std::unique_ptr<SessionHttps> https;
    TestFloor peerFloor;
    std::unique_ptr<Session> peer;

    void SetUp() override {
        RunningTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(local.start());
        https = std::make_unique<SessionHttps>(local.address, local.ca);
        peer = std::make_unique<Session>(*https, peerFloor.hooks());
    }
    void TearDown() override {
        peer.reset();
        https.reset();
        local.stop();
        RunningTest::TearDown();
    }

    // Polls on both sides (the floor's 500 ms timer on the fake clock, the peer by hand) until
    // the condition holds; false after 20 s of real time. Each round takes about 100 ms of real
    // time, which keeps the requests well inside the service's rate limit.
    template <class F>
    bool until(F cond) {
        QDeadlineTimer deadline(20000);
        while (!cond()) {
            if (deadline.hasExpired()) return false;
            fake.clock.advance(500);
            peer->tick();
            QDeadlineTimer round(100);
            while (!round.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }
    // The call label that offers the move now, null when none does; the first call offered.
    platform::ui::Label* callLabel(int32_t mvID) {
        Display& d = forms().display();
        for (int k = 0; k < 337; ++k)
            if (Panel(d).CLab.exists(k) && Panel(d).CLab(k).Tag().toInt() == mvID) return &Panel(d).CLab(k);
        return nullptr;
    }
    int32_t availableCall() {
        Display& d = forms().display();
        for (int k = 0; k < 337; ++k)
            if (Panel(d).CLab.exists(k) && Panel(d).CLab(k).Visible() && Panel(d).CLab(k).BackColor() == Display::Available &&
                Panel(d).CLab(k).Tag().toInt() > 1000)
                return Panel(d).CLab(k).Tag().toInt();
        return 0;
    }
    // A few polls on both sides.
    void poll(int ticks) {
        int n = 0;
        until([&] { return n++ >= ticks; });
    }
    // The floor has finished what it was doing (animations and their end steps).
    void settle() { fake.clock.advance(8000); }

    // "Connect as Host" through the menu: the question, the service's address and CA (asked the
    // first time), the user name and the "Connected" message.
    void connectAsHost() {
        script.answers = {6, 1, 1, 1, 1};
        script.inputs = {local.address.toString(), local.caFile, "hal"};
        forms().mainFrame().MenNetHost.Click();
        ASSERT_TRUE(until([] { return SessionRole == 1; }));
    }
    QByteArray invitationShown() const {
        for (const ShownMessage& m : script.shown) {
            const int at = m.text.indexOf("Invitation for the clients: ");
            if (at >= 0) return m.text.mid(at + 28, 32).toLatin1();
        }
        return {};
    }
    QStringList codesRun() const {
        QStringList codes;
        for (const QString& r : peerFloor.ran) codes << (r.size() == 8 ? r.left(4) : r);
        return codes;
    }
};

}  // namespace

TEST_F(SessionFloorTest, HostRunsItsCallsOnTheClientsInOrder) {
    Display& d = forms().display();
    MainFrame& mf = forms().mainFrame();
    ASSERT_NO_FATAL_FAILURE(connectAsHost());
    EXPECT_TRUE(mf.MenNetHost.Checked());
    EXPECT_TRUE(d.parts->session.ChatLab.Visible());
    EXPECT_EQ(d.parts->session.ChatLab.ToolTipText(), "USING VELQUORIN.NET AS HOST");
    EXPECT_EQ(d.parts->session.ChatLab.Caption().size(), 5);
    const QByteArray invitation = invitationShown();
    ASSERT_EQ(invitation.size(), 32);
    // The label's menu (a right click) shows the number and the invitation again.
    script.shown.clear();
    script.answers = {1};
    ASSERT_TRUE(RightClick(d.parts->session.ChatLab));
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, "Session number: " + d.parts->session.ChatLab.Caption() +
                                        "\r\n\r\nInvitation for the clients: " + QString::fromLatin1(invitation));
    // The address, the CA and the upper-cased user name are kept as settings.
    EXPECT_EQ(option(OptSessionService, "Text").toString(), local.address.toString());
    EXPECT_EQ(option(OptSessionCa, "Text").toString(), local.caFile);
    EXPECT_EQ(option(OptSessionUser, "Text").toString(), "HAL");

    // A client joins at another line with a slower speed: the join notice says both.
    script.shown.clear();
    script.answers = {1, 1, 1, 1};
    std::optional<bool> joined;
    peer->join(d.parts->session.ChatLab.Caption().toInt(), invitation, "KIM", 7, 100, [&](bool ok) { joined = ok; });
    ASSERT_TRUE(until([&] { return joined.has_value(); }));
    ASSERT_TRUE(*joined);
    ASSERT_TRUE(until([&] { return !script.shown.isEmpty(); }));
    EXPECT_EQ(script.shown[0].text, "KIM joined as a client.\r\n\r\nTo synchronize, reset the Square."
                                    "\r\n\r\nClient speed setting is slower than yours!");
    // The host has heard the client channel.
    EXPECT_TRUE(until([&] { return d.parts->session.ChatLab.BackColor() == 0xE0F0D0u; }));

    // The host's calls A, B, C, through the turn labels, run on the client in that order.
    peerFloor.line = d.parts->session.ChatMList();
    peerFloor.ran.clear();
    const int lines = d.MList.ListCount();
    QStringList called;
    for (int i = 0; i < 3; ++i) {
        const int mvID = availableCall();
        ASSERT_GT(mvID, 1000);
        ASSERT_TRUE(userinput::Click(*callLabel(mvID)));
        settle();
        called << QString::number(mvID / 1000).rightJustified(4, u'0');
    }
    EXPECT_EQ(d.MList.ListCount(), lines + 3);
    ASSERT_TRUE(until([&] { return peerFloor.ran.size() >= 3; }));
    EXPECT_EQ(codesRun(), called);

    // The client's own call runs on the host, which shows the sender and echoes it.
    const int clientCall = availableCall() / 1000;
    peer->send(clientCall);
    ASSERT_TRUE(until([&] { return peerFloor.ran.size() >= 4; }));
    EXPECT_EQ(codesRun().last(), QString::number(clientCall).rightJustified(4, u'0'));
    EXPECT_TRUE(peer->lastOwn());
    // The note names the sender, then the actives and the call it runs.
    const QString spoken = d.parts->voice.SpokenName(clientCall).value_or(QString());
    ASSERT_FALSE(spoken.isEmpty());
    EXPECT_EQ(d.parts->session.ChatTxt.Caption(), "KIM\nALL " + spoken);
    EXPECT_EQ(d.parts->session.ChatTxt.BackColor(), 0xE0FFFFu);
    settle();
    EXPECT_EQ(d.MList.ListCount(), lines + 4);

    // The host's click on a routine line goes to the clients alone, with the line's index.
    ASSERT_TRUE(userinput::ClickRow(d.MList, 3));
    ASSERT_TRUE(until([&] { return peerFloor.ran.last() == "line3"; }));
    settle();
    const int routine = d.MList.ListCount();

    // The session's gate: Clear is refused; Reset asks, and goes to the clients once.
    script.shown.clear();
    EXPECT_TRUE(userinput::Click(d.CmdLab(5)));
    EXPECT_EQ(d.MList.ListCount(), routine);
    script.answers = {7};
    ASSERT_TRUE(userinput::Click(d.CmdLab(7)));
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, "This action will reset the Square for all clients.\r\n\r\nContinue?");
    EXPECT_EQ(d.MList.ListCount(), routine);   // No: nothing reset, nothing sent
    // Reset for all, but keep the routine: the host did not reset, so neither does any client.
    script.shown.clear();
    script.answers = {6, 7};
    ASSERT_TRUE(userinput::Click(d.CmdLab(7)));
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[1].text, "Quit current routine without saving?");
    EXPECT_EQ(d.MList.ListCount(), routine);
    poll(6);
    EXPECT_EQ(peerFloor.ran.count("reset"), 0);
    script.shown.clear();
    script.answers = {6, 6};   // reset for all; quit the routine without saving
    ASSERT_TRUE(userinput::Click(d.CmdLab(7)));
    settle();

    ASSERT_TRUE(until([&] { return peerFloor.ran.last() == "reset"; }));
    peerFloor.line = d.parts->session.ChatMList();
    const int after = availableCall();
    ASSERT_TRUE(userinput::Click(*callLabel(after)));
    settle();
    ASSERT_TRUE(until([&] { return peerFloor.ran.last() != "reset"; }));
    EXPECT_EQ(codesRun().last(), QString::number(after / 1000).rightJustified(4, u'0'));
    EXPECT_EQ(peerFloor.ran.count("reset"), 1);

    // The host's square set up by hand goes to the clients.
    script.answers = {6};   // quit the routine without saving
    ASSERT_TRUE(userinput::Click(d.FlipLab(1)));
    ASSERT_TRUE(until([&] { return !peerFloor.states.isEmpty(); }));
    EXPECT_TRUE(peerFloor.states.last().startsWith("F" + d.FormList.Tag().rightJustified(4, u'0')));
    EXPECT_TRUE(peerFloor.states.last().endsWith("1"));

    // "End Session": the question, then no session; the host's empty posts empty both channels.
    script.answers = {6};
    mf.MenNetEnd.Click();
    EXPECT_EQ(SessionRole, 0);
    EXPECT_FALSE(d.parts->session.ChatLab.Visible());
    EXPECT_FALSE(mf.MenNetHost.Checked());
    EXPECT_FALSE(d.parts->session.ChatTimer.running());
    const int ran = peerFloor.ran.size();
    poll(6);
    EXPECT_EQ(peerFloor.ran.size(), ran);
}

TEST_F(SessionFloorTest, ClientRunsWhatTheHostRuns) {
    Display& d = forms().display();
    MainFrame& mf = forms().mainFrame();
    std::optional<bool> hosted;
    peer->host("HOST", [&](bool ok) { hosted = ok; });
    ASSERT_TRUE(until([&] { return hosted.has_value(); }));
    ASSERT_TRUE(*hosted);
    const QString number = QString::number(peer->number());

    // "Connect as Client": the session number, the invitation, the service (the first time), the
    // user name typed in lower case, and the "Connected" message.
    script.answers = {1, 1, 1, 1, 1, 1};
    script.inputs = {number, QString::fromLatin1(peer->invitation()), local.address.toString(), local.caFile, "kim"};
    mf.MenNetClient.Click();
    ASSERT_TRUE(until([] { return SessionRole == 2; }));
    EXPECT_TRUE(mf.MenNetClient.Checked());
    EXPECT_EQ(script.shown.last().text, "Connected to Velquorin Server as Client.");
    EXPECT_EQ(d.parts->session.ChatLab.Caption(), number);
    EXPECT_EQ(d.parts->session.ChatLab.ToolTipText(), "USING VELQUORIN.NET AS CLIENT");
    EXPECT_FALSE(d.FFrame.Visible());
    EXPECT_TRUE(d.parts->session.ChatInfo.Visible());
    EXPECT_EQ(option(OptSessionUser, "Text").toString(), "KIM");
    // The join notice, and the join sequence's second one at line 1, without blocking the floor.
    ASSERT_TRUE(until([&] { return peerFloor.notices.size() >= 2; }));
    EXPECT_TRUE(peerFloor.notices[0].startsWith("KIM joined as a client."));
    poll(Session::JoinSequenceTicks);
    EXPECT_TRUE(d.parts->session.session()->joinSequenceDone());

    // The host's calls A, B, C run on the client in order, each at its routine line; the host's
    // posts repeat the calls before, which the client drops.
    peerFloor.line = d.parts->session.ChatMList();
    const int lines = d.MList.ListCount();
    for (int i = 0; i < 3; ++i) {
        const int mvID = availableCall();
        ASSERT_GT(mvID, 1000);
        peer->send(mvID / 1000);
        peerFloor.run(SessionCommandText(0, mvID / 1000, 0, false, false).mid(4, 8));
        ASSERT_TRUE(until([&] { settle(); return d.MList.ListCount() >= lines + i + 1; })) << i;
    }
    poll(4);
    settle();
    EXPECT_EQ(d.MList.ListCount(), lines + 3);
    EXPECT_EQ(d.parts->session.ChatMList(), peerFloor.line);
    EXPECT_TRUE(d.parts->session.ChatTxt.Caption().startsWith("HOST\n")) << qPrintable(d.parts->session.ChatTxt.Caption());
    EXPECT_EQ(d.parts->session.ChatTxt.BackColor(), 0xE0FFFFu);

    // The client's own call: sent, not run until the host has echoed it; then green.
    const int own = availableCall();
    const int hostRan = peerFloor.ran.size();
    ASSERT_TRUE(userinput::Click(*callLabel(own)));
    settle();
    EXPECT_EQ(d.MList.ListCount(), lines + 3);
    ASSERT_TRUE(until([&] { return peerFloor.ran.size() > hostRan; }));
    EXPECT_EQ(peerFloor.ran.last().left(4), QString::number(own / 1000).rightJustified(4, u'0'));
    EXPECT_EQ(peer->lastSender(), "KIM");
    ASSERT_TRUE(until([&] { settle(); return d.MList.ListCount() >= lines + 4; }));
    EXPECT_EQ(d.parts->session.ChatTxt.BackColor(), 0xE0F0D0u);
    EXPECT_TRUE(d.parts->session.ChatTxt.Caption().startsWith("KIM\n")) << qPrintable(d.parts->session.ChatTxt.Caption());
    EXPECT_TRUE(d.parts->session.ChatTxt.Caption().endsWith(d.parts->voice.SpokenName(own / 1000).value_or(QStringLiteral("?"))))
        << qPrintable(d.parts->session.ChatTxt.Caption());

    // The client's own click on a routine line does not move its square; the host's does.
    const int positioned = d.parts->routine.PositionedLine;
    EXPECT_FALSE(userinput::ClickRow(d.MList, 2));
    EXPECT_EQ(d.parts->routine.PositionedLine, positioned);
    peer->sendLine(2);
    ASSERT_TRUE(until([&] { settle(); return d.parts->routine.PositionedLine == 2; }));

    // The host's square: applied on the client.
    peer->sendState("F0025121210");
    ASSERT_TRUE(until([&] { return d.FormList.Tag() == "25" && d.floor.FloorFlip == 0 && d.Arrangement == 1 &&
                                   d.BoysRotation == 2 && d.GirlsRotation == 1 && d.BoysSequence == 2; }));

    // The client's Reset asks its own question; No keeps the square.
    const int now = d.MList.ListCount();
    script.shown.clear();
    script.answers = {7};
    ASSERT_TRUE(userinput::Click(d.CmdLab(7)));
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, "Reset Square should be used only by the host. If you continue, "
                                    "synchronization will be disrupted.\r\n\r\nContinue?");
    EXPECT_EQ(d.MList.ListCount(), now);

    // A double click on the notice ends the session after its question.
    script.answers = {6};
    ASSERT_TRUE(DoubleClick(d.parts->session.ChatInfo));
    EXPECT_EQ(script.shown.last().text, "End Velquorin.Net session?");
    EXPECT_EQ(SessionRole, 0);
    EXPECT_TRUE(d.FFrame.Visible());
    EXPECT_FALSE(d.parts->session.ChatInfo.Visible());
    EXPECT_FALSE(mf.MenNetClient.Checked());
}

// The connect questions' answers and the service's answers, each a case of its own.
TEST_F(SessionFloorTest, ConnectingAsClientRefusesBadInputAndBadServices) {
    std::optional<bool> hosted;
    peer->host("HOST", [&](bool ok) { hosted = ok; });
    ASSERT_TRUE(until([&] { return hosted.has_value(); }));
    ASSERT_TRUE(*hosted);
    const QString number = QString::number(peer->number()), invite = QString::fromLatin1(peer->invitation());
    const QString address = local.address.toString();
    const QString down = "https://127.0.0.1:1";
    struct Case {
        const char* what;
        QList<int> answers;
        QStringList inputs;
        QStringList texts;   // the messages shown, in order (beginnings)
        int role;
    };
    const Case cases[] = {
        {"four digits", {1, 7}, {"1234"}, {"This application will exchange", "Invalid session number. Retry?"}, 0},
        {"a letter", {1, 6, 2}, {"12a45"}, {"This application", "Invalid session number. Retry?", "This application"}, 0},
        {"a bad invitation", {1, 1, 7}, {number, "xyz"}, {"This application", "Please enter the Host's invitation", "Invalid invitation. Retry?"}, 0},
        {"an http address", {1, 1, 1, 7}, {number, invite, "http://127.0.0.1:1"},
         {"This application", "Please enter the Host's invitation", "Please enter the address", "Invalid address"}, 0},
        {"a two-letter name", {1, 1, 1, 1, 1, 1, 2}, {number, invite, address, local.caFile, "ab", "ab"},
         {"This application", "Please enter the Host's invitation", "Please enter the address", "A further certificate",
          "Please enter or confirm your User Name", "User Name must have at least 3 characters.",
          "Please enter or confirm your User Name"}, 0},
        {"a wrong invitation", {1, 1, 1, 1},  {number, QString(32, 'a'), "kim"},
         {"This application", "Please enter the Host's invitation", "Please enter or confirm your User Name",
          "The Velquorin.Net session refused the session number or the invitation.\r\n"
          "Please check both with the Host and try again."}, 0},
        // After a failed connect the service's address and CA are shown again, to be changed.
        {"the right invitation", {1, 1, 1, 1, 1, 1}, {number, invite, address, local.caFile, "kim"},
         {"This application", "Please enter the Host's invitation", "Please enter the address", "A further certificate",
          "Please enter or confirm your User Name", "Connected to Velquorin Server as Client."}, 2},
    };
    for (const Case& c : cases) {
        script.shown.clear();
        script.answers = c.answers;
        script.inputs = c.inputs;
        forms().mainFrame().MenNetClient.Click();
        until([&] { return script.shown.size() >= c.texts.size() || SessionRole > 0; });
        poll(2);
        ASSERT_EQ(script.shown.size(), c.texts.size()) << c.what;
        for (int i = 0; i < c.texts.size(); ++i)
            EXPECT_TRUE(script.shown[i].text.startsWith(c.texts[i])) << c.what << ": " << qPrintable(script.shown[i].text);
        EXPECT_EQ(SessionRole, c.role) << c.what;
        EXPECT_EQ(forms().mainFrame().MenNetClient.Checked(), c.role == 2) << c.what;
    }
}

// The service down: the message, and no session.
TEST_F(SessionFloorTest, ServiceDownGivesTheMessageAndNoSession) {
    local.stop();
    script.answers = {6, 1, 1, 1, 1};
    script.inputs = {local.address.toString(), local.caFile, "hal"};
    forms().mainFrame().MenNetHost.Click();
    ASSERT_TRUE(until([&] { return script.shown.size() >= 5; }));
    EXPECT_EQ(script.shown.last().text,
              "Could not connect to Velquorin Server. \r\nPlease check Internet connection and try again."
              "\r\n\r\nReason: Connection refused");
    EXPECT_EQ(SessionRole, 0);
    EXPECT_FALSE(forms().mainFrame().MenNetHost.Checked());
    EXPECT_FALSE(forms().display().parts->session.ChatLab.Visible());
}

// A connect that fails says what the service or TLS said: a certificate of another authority, and
// a service too busy for new sessions.
TEST_F(SessionFloorTest, FailedConnectSaysWhatTheServiceOrTlsSaid) {
    const QString address = local.address.toString();
    const QString otherCa = local.otherCaFile();
    // A certificate authority that did not make the service's certificate.
    script.answers = {6, 1, 1, 1, 1};
    script.inputs = {address, otherCa, "hal"};
    forms().mainFrame().MenNetHost.Click();
    ASSERT_TRUE(until([&] { return script.shown.size() >= 5; }));
    const QString tls = script.shown.last().text;
    EXPECT_TRUE(tls.startsWith("Could not connect to Velquorin Server securely: its certificate was not accepted."
                               "\r\n\r\nReason: "))
        << qPrintable(tls);
    EXPECT_TRUE(tls.endsWith("\r\n\r\nPlease check the address of the service and the certificate authority to "
                             "trust; both are asked again on the next connect."))
        << qPrintable(tls);
    EXPECT_FALSE(tls.contains("Internet connection"));
    EXPECT_EQ(SessionRole, 0);
    // The service busy: its own answer is shown. The address and CA are asked again.
    const sessiontest::Reply busy = local.fillSessionSlots();
    ASSERT_EQ(busy.status, 503);
    script.shown.clear();
    script.answers = {6, 1, 1, 1, 1};
    script.inputs = {address, local.caFile, "hal"};
    forms().mainFrame().MenNetHost.Click();
    ASSERT_TRUE(until([&] { return script.shown.size() >= 5; }));
    EXPECT_TRUE(script.shown.last().text.startsWith("Velquorin Server did not accept the connection.\r\n\r\n"
                                                    "The server answered: busy, too many sessions; try again in "))
        << qPrintable(script.shown.last().text);
    EXPECT_EQ(SessionRole, 0);
    EXPECT_FALSE(forms().mainFrame().MenNetHost.Checked());
}

// The service goes away under a host: it is told so, the session goes on, and when the service
// is back without the session it is told that too and offered a new one, which starts at once.
TEST_F(SessionFloorTest, HostIsToldWhenTheServiceGoesAndGetsANewSession) {
    Display& d = forms().display();
    ASSERT_NO_FATAL_FAILURE(connectAsHost());
    const QString first = d.parts->session.ChatLab.Caption();
    local.stop();
    script.shown.clear();
    script.answers = {1};
    ASSERT_TRUE(until([&] { return !script.shown.isEmpty(); }));
    EXPECT_EQ(script.shown[0].text, "Velquorin Server does not answer (Connection refused).\r\n\r\nThe session goes on "
                                    "by itself when the server is back; what was called meanwhile is sent then. To "
                                    "stop, use End Session.");
    EXPECT_EQ(SessionRole, 1);
    EXPECT_TRUE(d.parts->session.ChatTimer.running());
    EXPECT_EQ(d.parts->session.ChatLab.BackColor(), 0xE0FFFFu);
    // Back, restarted: the old session is gone; Yes starts a new one.
    ASSERT_NO_FATAL_FAILURE(local.restart());
    script.shown.clear();
    script.answers = {6, 1};
    ASSERT_TRUE(until([&] { return script.shown.size() >= 2; }));
    EXPECT_EQ(script.shown[0].text, "The Velquorin.Net session " + first + " has ended: Velquorin Server no longer "
                                    "knows it (the server was restarted, or the session was not polled for too long)."
                                    "\r\n\r\nStart a new session now? The clients will need its new session "
                                    "number and invitation.");
    EXPECT_TRUE(script.shown[1].text.startsWith("Connected to Velquorin Server as Host.")) << qPrintable(script.shown[1].text);
    ASSERT_TRUE(until([&] { return SessionRole == 1 && d.parts->session.ChatTimer.running(); }));
    const QString second = d.parts->session.ChatLab.Caption();
    EXPECT_EQ(second.size(), 5);
    EXPECT_NE(second, first);
    // A client joins the new session with its new invitation.
    std::optional<bool> joined;
    script.answers = {1, 1};
    peer->join(second.toInt(), invitationShown(), "KIM", 0, 120, [&](bool ok) { joined = ok; });
    ASSERT_TRUE(until([&] { return joined.has_value(); }));
    EXPECT_TRUE(*joined);
    EXPECT_TRUE(until([&] { return d.parts->session.ChatLab.BackColor() == 0xE0F0D0u; }));
}

// A client whose session the service no longer knows is told so and what to do; its floor is
// back to normal.
TEST_F(SessionFloorTest, ClientIsToldWhenItsSessionEnds) {
    Display& d = forms().display();
    MainFrame& mf = forms().mainFrame();
    std::optional<bool> hosted;
    peer->host("HOST", [&](bool ok) { hosted = ok; });
    ASSERT_TRUE(until([&] { return hosted.has_value(); }));
    ASSERT_TRUE(*hosted);
    const QString number = QString::number(peer->number());
    script.answers = {1, 1, 1, 1, 1, 1};
    script.inputs = {number, QString::fromLatin1(peer->invitation()), local.address.toString(), local.caFile, "kim"};
    mf.MenNetClient.Click();
    ASSERT_TRUE(until([] { return SessionRole == 2; }));
    ASSERT_NO_FATAL_FAILURE(local.restart());
    script.shown.clear();
    script.answers = {1, 1};
    ASSERT_TRUE(until([] { return SessionRole == 0; }));
    ASSERT_FALSE(script.shown.isEmpty());
    EXPECT_EQ(script.shown.last().text, "The Velquorin.Net session " + number + " has ended: Velquorin Server no "
                                        "longer knows it (the Host ended it, or the server was restarted).\r\n\r\n"
                                        "To join again, ask the Host for the session number and invitation, then use "
                                        "Connect as Client.");
    EXPECT_TRUE(d.FFrame.Visible());
    EXPECT_FALSE(d.parts->session.ChatInfo.Visible());
    EXPECT_FALSE(d.parts->session.ChatLab.Visible());
    EXPECT_FALSE(mf.MenNetClient.Checked());
    EXPECT_FALSE(d.parts->session.ChatTimer.running());
}
