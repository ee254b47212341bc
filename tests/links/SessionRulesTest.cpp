// The online session's texts and reply checks: the posts, the reading of both channels and the
// step a floor takes with the head of its queue, as tables of cases.
#include "links/SessionRules.h"

#include <gtest/gtest.h>

using namespace links;

namespace {

// A host that posts commands one after another, as the floor does: the reset, undo and line
// selection go alone and empty what later posts repeat.
struct Host {
    QString sent;
    QString post(int line, int code) {
        const QString command = SessionCommandText(line, code, 0, false, false);
        if (SessionCodeSentAlone(code)) {
            sent.clear();
            const QString text = HostPostText(sent, command);
            sent.clear();
            return text;
        }
        sent = HostPostText(sent, command);
        return sent;
    }
};

}  // namespace

TEST(SessionRules, CommandTexts) {
    struct Case { int line, code, actives; bool exchanged, arky; const char* text; };
    const Case cases[] = {
        {0, 12, 5123, false, false, "X00000121230"},
        {6, 1003, 210, true, true, "X00610031101"},
        {4, 1011, 120, true, false, "X00410112200"},
        {-1, 9991, 0, false, false, "X00099910000"},   // the start-formation line clamps to 000
        {1200, 250, 7, false, true, "X99902500071"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SessionCommandText(c.line, c.code, c.actives, c.exchanged, c.arky), QString(c.text)) << c.text;
    EXPECT_EQ(SessionRoutineLine(-1, 8), 7);
    EXPECT_EQ(SessionRoutineLine(3, 8), 2);
    EXPECT_EQ(SessionRoutineLine(0, 0), -1);
}

TEST(SessionRules, HostPostsRepeatTheLastThreeCommands) {
    Host host;
    const QString A = SessionCommandText(0, 1, 0, false, false), B = SessionCommandText(1, 2, 0, false, false),
                  C = SessionCommandText(2, 3, 0, false, false), D = SessionCommandText(3, 4, 0, false, false);
    EXPECT_EQ(host.post(0, 1), A);
    EXPECT_EQ(host.post(1, 2), A + B);
    EXPECT_EQ(host.post(2, 3), A + B + C);
    EXPECT_EQ(host.post(3, 4), B + C + D);
}

TEST(SessionRules, ResetUndoAndLineSelectionAreNeverRepeated) {
    for (int alone : {SessionResetCode, SessionUndoCode, SessionSelectLineCode}) {
        Host host;
        host.post(0, 1);
        host.post(1, 2);
        const QString single = host.post(2, alone);
        EXPECT_EQ(single, SessionCommandText(2, alone, 0, false, false)) << alone;
        const QString next = host.post(0, 5);
        EXPECT_EQ(next, SessionCommandText(0, 5, 0, false, false)) << alone;
        EXPECT_EQ(next.indexOf(QString::number(alone)), -1) << alone;
    }
}

TEST(SessionRules, ClientOneStepBehindDropsRepeatsAndRunsTheNewCommand) {
    // The client ran A (line 0) and B (line 1) and is now at line 2; the host posts ABC.
    const QString A = SessionCommandText(0, 1, 0, false, false), B = SessionCommandText(1, 2, 0, false, false),
                  C = SessionCommandText(2, 3, 0, false, false);
    QString last = A + B;
    QStringList queue;
    EXPECT_EQ(ReadHostChannel(A + B + C, last, queue).kind, SessionReply::Commands);
    ASSERT_EQ(queue, (QStringList{A, B, C}));
    QStringList ran;
    while (!queue.isEmpty()) {
        const SessionStepResult r = SessionNextStep(queue.takeFirst(), false, 2, QString());
        if (r.step == SessionStep::Run) ran << r.prompt;
    }
    EXPECT_EQ(ran, QStringList{C.mid(4, 8)});
    // The same text again is not queued a second time.
    EXPECT_EQ(ReadHostChannel(A + B + C, last, queue).kind, SessionReply::Nothing);
    EXPECT_TRUE(queue.isEmpty());
}

TEST(SessionRules, ClientOneLineBehindDropsEveryCommand) {
    // The host is one line ahead; each command carries a line the client is not at.
    struct Case { QString item; int ownLine; SessionStep step; };
    const Case cases[] = {
        {SessionCommandText(5, 12, 0, false, false), 4, SessionStep::Drop},
        {SessionCommandText(6, 13, 0, false, false), 4, SessionStep::Drop},
        {SessionCommandText(4, 13, 0, false, false), 4, SessionStep::Run},
        {SessionCommandText(5, SessionResetCode, 0, false, false), 4, SessionStep::Reset},
        {SessionCommandText(2, SessionSelectLineCode, 0, false, false), 4, SessionStep::SelectLine},
        {SessionCommandText(9, SessionUndoCode, 0, false, false), 4, SessionStep::Undo},
        {SessionCommandText(0, 12, 0, false, false), -1, SessionStep::Run},   // the start line clamps
    };
    for (const Case& c : cases) EXPECT_EQ(SessionNextStep(c.item, false, c.ownLine, QString()).step, c.step) << qPrintable(c.item);
    EXPECT_EQ(SessionNextStep(cases[4].item, false, 4, QString()).line, 2);
}

TEST(SessionRules, HostEchoesClientCommandsAndIgnoresHostOnlyOnes) {
    const QString cmd = SessionCommandText(3, 44, 120, false, true);
    SessionStepResult r = SessionNextStep(cmd + "ANNA", true, 3, QString());
    EXPECT_EQ(r.step, SessionStep::Run);
    EXPECT_EQ(r.echo, cmd);
    EXPECT_EQ(r.sender, QString("ANNA"));
    EXPECT_EQ(r.prompt, QString("00441201"));
    EXPECT_EQ(SessionNextStep(SessionCommandText(3, SessionResetCode, 0, false, false) + "ANNA", true, 3, {}).step,
              SessionStep::Drop);
    // A client's own command coming back.
    EXPECT_TRUE(SessionNextStep(cmd, false, 3, cmd).own);
    EXPECT_FALSE(SessionNextStep(cmd, false, 3, QString()).own);
}

TEST(SessionRules, SessionNumbersAndUserNames) {
    struct Num { const char* typed; bool ok; };
    const Num nums[] = {{"12345", true}, {"1234", false}, {"12a45", false}, {"123456", false},
                        {" 1234", false}, {"", false}, {"99999", true}, {"10000", true},
                        {"06172", false}, {"00000", false}};   // no leading zeros: 10000..99999
    for (const Num& n : nums) EXPECT_EQ(ParseSessionNumber(n.typed).has_value(), n.ok) << n.typed;
    struct Name { const char* typed; const char* stored; };
    const Name names[] = {{"ab", ""}, {"  ab  ", ""}, {"abc", "ABC"}, {" Jo Ann ", "JO ANN"}, {"", ""}};
    for (const Name& n : names) EXPECT_EQ(SessionUserName(n.typed).value_or(QString()), QString(n.stored)) << n.typed;
}

TEST(SessionRules, RepliesAreCheckedBeforeTheyRun) {
    const QString A = SessionCommandText(0, 1, 0, false, false);
    struct Case { QString reply; SessionReply host; SessionReply client; };
    const Case cases[] = {
        {"", SessionReply::Nothing, SessionReply::Nothing},
        {"Internal error", SessionReply::Error, SessionReply::Error},
        {A + A + A + A, SessionReply::Garbage, SessionReply::Garbage},            // oversized
        {"X0001234", SessionReply::Garbage, SessionReply::Garbage},               // short piece
        {"X00A00010000", SessionReply::Garbage, SessionReply::Garbage},           // letters
        {"X00011500000", SessionReply::Garbage, SessionReply::Garbage},           // actives code
        {"X00000010002", SessionReply::Garbage, SessionReply::Garbage},           // ARKY digit
        {"<html>hello</html>", SessionReply::Garbage, SessionReply::Garbage},
        {"F0012123456", SessionReply::State, SessionReply::Garbage},
        {"F00121234", SessionReply::Garbage, SessionReply::Garbage},
        {A, SessionReply::Commands, SessionReply::Garbage},                       // no sender
        {A + "BOB", SessionReply::Garbage, SessionReply::Commands},
        {A + "BO", SessionReply::Garbage, SessionReply::Garbage},                 // 2-character name
        {A + "B<O>", SessionReply::Garbage, SessionReply::Garbage},
        {"C0070120KIM", SessionReply::Garbage, SessionReply::Join},
        {"C007012KIM", SessionReply::Garbage, SessionReply::Garbage},
    };
    for (const Case& c : cases) {
        QString last;
        QStringList queue;
        EXPECT_EQ(ReadHostChannel(c.reply, last, queue).kind, c.host) << "host channel " << qPrintable(c.reply);
        if (c.host != SessionReply::Commands) { EXPECT_TRUE(queue.isEmpty()) << qPrintable(c.reply); }
        QString last2;
        QStringList queue2;
        EXPECT_EQ(ReadClientChannel(c.reply, last2, queue2).kind, c.client) << "client channel " << qPrintable(c.reply);
        if (c.client != SessionReply::Commands) { EXPECT_TRUE(queue2.isEmpty()) << qPrintable(c.reply); }
    }
}

TEST(SessionRules, HostReadsEachClientCommandOnce) {
    const QString A = SessionCommandText(0, 1, 0, false, false);
    QString last;
    QStringList queue;
    EXPECT_EQ(ReadClientChannel(A + "BOB", last, queue).kind, SessionReply::Commands);
    EXPECT_EQ(ReadClientChannel(A + "BOB", last, queue).kind, SessionReply::Nothing);
    EXPECT_EQ(ReadClientChannel("", last, queue).kind, SessionReply::Nothing);
    EXPECT_EQ(ReadClientChannel(A + "BOB", last, queue).kind, SessionReply::Commands);   // new after an empty reply
    EXPECT_EQ(queue.size(), 2);
}

TEST(SessionRules, QueueIsBounded) {
    QString last;
    QStringList queue;
    for (int i = 0; i < SessionQueueLimit + 10; ++i)
        ReadClientChannel(SessionCommandText(0, i % 900 + 1, 0, false, false) + "BOB", last, queue);
    EXPECT_EQ(queue.size(), SessionQueueLimit);
}

TEST(SessionRules, JoinNotice) {
    struct Case { const char* text; int hostLine, hostBpm; const char* notice; };
    const Case cases[] = {
        {"C0070120KIM", 7, 120, "KIM joined as a client."},
        {"C0010120KIM", 7, 120, "KIM joined as a client.\r\n\r\nTo synchronize, reset the Square."},
        {"C0070118KIM", 7, 120, "KIM joined as a client.\r\n\r\nClient speed setting is slower than yours!"},
        {"C0070125KIM", 7, 120, "KIM joined as a client."},
    };
    for (const Case& c : cases) {
        const auto join = ParseSessionJoin(c.text);
        ASSERT_TRUE(join) << c.text;
        EXPECT_EQ(SessionJoinNotice(*join, c.hostLine, c.hostBpm), QString(c.notice)) << c.text;
    }
    EXPECT_EQ(SessionJoinText(1, 120, "KIM"), QString("C0010120KIM"));
}

// Join notices that arrive while another message shows wait and come one after another, none lost.
TEST(SessionRules, JoinNoticesWaitWhileAnotherMessageShows) {
    SessionNotices notices;
    bool boxOpen = true;
    QStringList shown;
    const auto busy = [&] { return boxOpen; };
    std::function<void(const QString&)> show = [&](const QString& text) {
        shown << text;
        // A notice that arrives while this one shows (the message's own event loop) only waits.
        if (text == "ANN joined as a client.") {
            notices.add("BOB joined as a client.");
            notices.showWaiting(busy, show);
        }
    };
    for (const char* name : {"ANN", "KIM", "LEE"}) {
        notices.add(QString(name) + " joined as a client.");
        notices.showWaiting(busy, show);   // another message is open: nothing shows, nothing is lost
    }
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(notices.waiting(), 3);
    boxOpen = false;
    notices.showWaiting(busy, show);
    EXPECT_EQ(shown, (QStringList{"ANN joined as a client.", "KIM joined as a client.", "LEE joined as a client.",
                                  "BOB joined as a client."}));
    EXPECT_EQ(notices.waiting(), 0);
    // A flood waits bounded.
    boxOpen = true;
    for (int i = 0; i < 100; ++i) notices.add("X");
    EXPECT_EQ(notices.waiting(), SessionQueueLimit);
}

// The wait a refusal names, as the service words it.
TEST(SessionRules, RetryWaitIsReadFromTheRefusal) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"error: too many requests; try again in 1 second", 1},
        {"error: busy, too many sessions; try again in 102 seconds", 102},
        {"error: too many new sessions from this address; try again in 599 seconds", 599},
        {"error: too many requests", std::nullopt},
        {"error: too many posts waiting from this client; try again shortly", std::nullopt},
        {"error: try again in 12 minutes", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [reply, wait] : cases) EXPECT_EQ(SessionRetryWait(reply), wait) << reply;
}
