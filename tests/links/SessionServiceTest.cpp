// The session service over TLS on 127.0.0.1 with a certificate made for the test: sessions with a
// random id, the host's secret and the clients' invitation, the channels, and the service's limits.
#include "links/Session.h"
#include "links/SessionHttps.h"
#include "tests/links/ServiceSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <optional>

using namespace links;

namespace {

struct Answer {
    bool ok = false;
    QByteArray body;
};

// Runs the event loop until the request has been answered.
template <class F>
Answer wait(F start) {
    std::optional<Answer> got;
    start([&](bool ok, const QByteArray& body) { got = Answer{ok, body}; });
    QDeadlineTimer deadline(15000);
    while (!got && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return got.value_or(Answer{});
}

struct SessionServiceTest : ::testing::Test {
    sessiontest::LocalService local;
    QUrl address;
    QByteArray ca;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(local.start());
        address = local.address;
        ca = local.ca;
    }
    void TearDown() override { local.stop(); }

    struct Keys {
        QString id;
        QByteArray host, invite;
    };
    Keys open(SessionHttps& https) {
        const Answer a = wait([&](auto done) { https.post("/dancefloors", {}, {}, done); });
        const QUrlQuery q(QString::fromLatin1(a.body));
        return {q.queryItemValue("session"), q.queryItemValue("host").toLatin1(), q.queryItemValue("invite").toLatin1()};
    }
};

}  // namespace

TEST_F(SessionServiceTest, ChannelsAndKeys) {
    SessionHttps https(address, ca);
    EXPECT_TRUE(wait([&](auto done) { https.get("/dancefloors", {}, done); }).ok);
    const Keys k = open(https);
    ASSERT_EQ(k.id.size(), 5);
    ASSERT_EQ(k.host.size(), 32);
    ASSERT_EQ(k.invite.size(), 32);
    EXPECT_NE(k.host, k.invite);
    const Keys other = open(https);
    EXPECT_NE(other.id, k.id);
    const QString hostPath = "/dancefloors/" + k.id + "1/command", clientPath = "/dancefloors/" + k.id + "2/command";
    const QString otherClient = "/dancefloors/" + other.id + "2/command";

    struct Case { bool post; QString path; QByteArray key, payload; bool ok; QByteArray body; };
    const Case cases[] = {
        {true, hostPath, k.host, "X00000120000", true, ""},
        {false, hostPath, k.invite, {}, true, "X00000120000"},
        {false, hostPath, k.host, {}, true, "X00000120000"},
        {false, hostPath, {}, {}, false, {}},                       // no key: refused
        {false, hostPath, other.invite, {}, false, {}},             // another session's invitation
        {true, hostPath, k.invite, "X00000130000", false, {}},      // clients cannot post as the host
        {true, clientPath, {}, "X00000130000BOB", false, {}},       // a client without the invitation
        {true, otherClient, k.invite, "X00000130000BOB", false, {}},
        {false, clientPath, k.invite, {}, false, {}},               // only the host reads the clients
        {true, clientPath, k.invite, QByteArray(65, 'X'), false, {}},   // payload over 64 bytes
        {true, clientPath, k.invite, "X00000130000BOB", true, ""},  // two clients within one poll
        {true, clientPath, k.invite, "X00000140000ANN", true, ""},
        {false, clientPath, k.host, {}, true, "X00000130000BOB"},
        {false, clientPath, k.host, {}, true, "X00000140000ANN"},
        {false, clientPath, k.host, {}, true, "X00000140000ANN"},   // the last post stays
        {true, hostPath, k.host, "", true, ""},                     // an empty post empties the channel
        {false, hostPath, k.invite, {}, true, ""},
        {false, "/dancefloors/123451/command", k.host, {}, false, {}},
        {false, "/dancefloors/1234a1/command", k.host, {}, false, {}},
    };
    int i = 0;
    for (const Case& c : cases) {
        const Answer a = wait([&](auto done) {
            if (c.post) https.post(c.path, c.key, c.payload, done);
            else https.get(c.path, c.key, done);
        });
        EXPECT_EQ(a.ok, c.ok) << "case " << i;
        if (c.ok) { EXPECT_EQ(a.body, c.body) << "case " << i; }
        ++i;
    }
}

TEST_F(SessionServiceTest, CertificateIsVerified) {
    // Without the test's CA the service's certificate is not trusted and nothing is answered.
    SessionHttps untrusted(address, {});
    EXPECT_FALSE(wait([&](auto done) { untrusted.get("/dancefloors", {}, done); }).ok);
    // A plain http address is not used at all.
    QUrl plain = address;
    plain.setScheme("http");
    SessionHttps insecure(plain, ca);
    EXPECT_FALSE(insecure.usable());
    EXPECT_FALSE(wait([&](auto done) { insecure.get("/dancefloors", {}, done); }).ok);
}

namespace {

using sessiontest::TestFloor;

// The prompt a call of the host's floor (no actives, ARKY off) runs.
QString prompt(int code) { return SessionCommandText(0, code, 0, false, false).mid(4, 8); }

// Runs the event loop for the given time, waking on events rather than spinning.
void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Ticks both sessions at a steady pace, as the program's timer does (it ticks every 500 ms; 200 ms
// here keeps the test short and both sides well inside the service's per-second budget), until
// the condition holds; false after 15 s.
constexpr int PaceMs = 200;
template <class F>
bool until(F cond, Session& a, Session& b) {
    QDeadlineTimer deadline(15000);
    while (!cond()) {
        if (deadline.hasExpired()) return false;
        a.tick();
        b.tick();
        runFor(PaceMs);
    }
    return true;
}

// One more round of polls on both sides, so that what they show is what their last answered poll
// said.
void pollOnce(Session& a, Session& b) {
    int rounds = 0;
    until([&] { return rounds++ >= 2; }, a, b);
}

bool connectBoth(SessionHttps& https, Session& host, Session& client, int clientLine = 0) {
    std::optional<bool> hosted, joined;
    host.host("HOST", [&](bool ok) { hosted = ok; });
    QDeadlineTimer deadline(15000);
    while (!hosted && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!hosted.value_or(false)) return false;
    client.join(host.number(), host.invitation(), "KIM", clientLine, 118, [&](bool ok) { joined = ok; });
    while (!joined && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    (void)https;
    return joined.value_or(false);
}

}  // namespace

TEST_F(SessionServiceTest, TwoFloorsRunTheHostsCallsInOrder) {
    SessionHttps https(address, ca);
    TestFloor hostFloor, clientFloor;
    Session host(https, hostFloor.hooks()), client(https, clientFloor.hooks());
    ASSERT_TRUE(connectBoth(https, host, client, 3));
    // The join notice names the client, its other line and its slower speed.
    ASSERT_TRUE(until([&] { return !hostFloor.notices.isEmpty(); }, host, client));
    EXPECT_EQ(hostFloor.notices.first(), QString("KIM joined as a client.\r\n\r\nTo synchronize, reset the Square."
                                                 "\r\n\r\nClient speed setting is slower than yours!"));
    clientFloor.line = 0;
    // The host calls A, B and C, running each at once.
    for (int code : {11, 22, 33}) {
        host.send(code);
        hostFloor.run(prompt(code));
    }
    ASSERT_TRUE(until([&] { return clientFloor.ran.size() >= 3; }, host, client));
    EXPECT_EQ(clientFloor.ran, hostFloor.ran);
    EXPECT_EQ(clientFloor.ran, (QStringList{"00110000", "00220000", "00330000"}));
    // The client's own call runs on the host, and on the client only when the host's echo arrives.
    client.send(44);
    EXPECT_EQ(clientFloor.ran.size(), 3);
    ASSERT_TRUE(until([&] { return clientFloor.ran.size() >= 4; }, host, client));
    EXPECT_EQ(hostFloor.ran.last(), QString("00440000"));
    EXPECT_EQ(host.lastSender(), QString("KIM"));
    EXPECT_EQ(clientFloor.ran.last(), QString("00440000"));
    EXPECT_TRUE(client.lastOwn());
    // The host's reset goes alone and the client resets once.
    host.send(SessionResetCode);
    hostFloor.reset();
    ASSERT_TRUE(until([&] { return clientFloor.ran.last() == "reset"; }, host, client));
    host.send(55);
    hostFloor.run(prompt(55));
    ASSERT_TRUE(until([&] { return clientFloor.ran.last() == "00550000"; }, host, client));
    EXPECT_EQ(clientFloor.ran.count("reset"), 1);
    pollOnce(host, client);
    EXPECT_FALSE(host.errorShown());
    EXPECT_FALSE(client.errorShown());
}

TEST_F(SessionServiceTest, ClientWithoutTheInvitationIsRefused) {
    SessionHttps https(address, ca);
    TestFloor hostFloor, clientFloor;
    Session host(https, hostFloor.hooks()), client(https, clientFloor.hooks());
    std::optional<bool> hosted, joined;
    host.host("HOST", [&](bool ok) { hosted = ok; });
    QDeadlineTimer deadline(15000);
    while (!hosted && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(hosted.value_or(false));
    client.join(host.number(), QByteArray(32, 'a'), "KIM", 0, 120, [&](bool ok) { joined = ok; });
    while (!joined && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(joined.has_value());
    EXPECT_FALSE(*joined);
    EXPECT_TRUE(client.refused());   // answered and refused, not unreachable
    EXPECT_EQ(client.role(), 0);
}

TEST_F(SessionServiceTest, ServiceDownGivesNoSession) {
    local.stop();
    SessionHttps https(address, ca);
    TestFloor floor;
    Session host(https, floor.hooks());
    std::optional<bool> hosted;
    host.host("HOST", [&](bool ok) { hosted = ok; });
    QDeadlineTimer deadline(15000);
    while (!hosted && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(hosted.has_value());
    EXPECT_FALSE(*hosted);
    EXPECT_EQ(host.role(), 0);
}

namespace {

// The service's port with failures put in: the next posts given are not sent and fail as a
// connection that got no answer would.
struct FlakyPort : SessionPort {
    SessionPort& real;
    int failPosts = 0, failGets = 0;
    int posts = 0, gets = 0;
    explicit FlakyPort(SessionPort& port) : real(port) {}
    void get(const QString& path, const QByteArray& key, Done done) override {
        ++gets;
        if (failGets > 0) {
            --failGets;
            failed = true;
            if (done) done(false, {});
            failed = false;
            return;
        }
        real.get(path, key, std::move(done));
    }
    void post(const QString& path, const QByteArray& key, const QByteArray& payload, Done done) override {
        ++posts;
        if (failPosts > 0) {
            --failPosts;
            failed = true;
            if (done) done(false, {});
            failed = false;
            return;
        }
        real.post(path, key, payload, std::move(done));
    }
    SessionFailure failure() const override {
        return failed ? SessionFailure{0, false, QStringLiteral("Connection refused")} : real.failure();
    }
    bool failed = false;
};

}  // namespace

// A post that fails is sent again, in order, so that the host's reset, undo and line selection,
// which travel alone, and a client's call all reach the other side.
TEST_F(SessionServiceTest, FailedPostsAreSentAgain) {
    SessionHttps https(address, ca);
    FlakyPort hostPort(https), clientPort(https);
    TestFloor hostFloor, clientFloor;
    Session host(hostPort, hostFloor.hooks()), client(clientPort, clientFloor.hooks());
    ASSERT_TRUE(connectBoth(https, host, client, 0));
    ASSERT_TRUE(until([&] { return client.joinSequenceDone() && hostFloor.notices.size() >= 2; }, host, client));
    struct Case {
        const char* what;
        std::function<void()> send;
        QString ran;
    };
    const Case cases[] = {
        {"a call", [&] { host.send(11); hostFloor.run(prompt(11)); }, "00110000"},
        {"a line selection", [&] { host.sendLine(4); hostFloor.line = 4; }, "line4"},
        {"an undo", [&] { host.send(SessionUndoCode); }, "undo"},
        {"a reset", [&] { host.send(SessionResetCode); hostFloor.reset(); }, "reset"},
    };
    for (const Case& c : cases) {
        hostPort.failPosts = 3;   // the first try and two more fail
        c.send();
        EXPECT_EQ(host.postsWaiting(), 1) << c.what;
        EXPECT_TRUE(host.errorShown()) << c.what;
        ASSERT_TRUE(until([&] { return !clientFloor.ran.isEmpty() && clientFloor.ran.last() == c.ran; }, host, client))
            << c.what;
        EXPECT_EQ(host.postsWaiting(), 0) << c.what;
        clientFloor.line = hostFloor.line;
    }
    EXPECT_EQ(clientFloor.ran.count("reset"), 1);
    // The client's call, whose post fails twice, runs on the host and comes back.
    const int ran = clientFloor.ran.size();
    clientPort.failPosts = 2;
    client.send(44);
    ASSERT_TRUE(until([&] { return clientFloor.ran.size() > ran; }, host, client));
    EXPECT_EQ(hostFloor.ran.last(), QString("00440000"));
    EXPECT_EQ(clientFloor.ran.last(), QString("00440000"));
    EXPECT_EQ(host.loss(), SessionLoss::None);
}

// The service goes away: after some polls without an answer the session says so, keeps what the
// host called meanwhile, and learns when the service is back that it no longer knows the session.
TEST_F(SessionServiceTest, ServiceGoneAndRestartedIsNoticed) {
    SessionHttps https(address, ca);
    FlakyPort hostPort(https);
    TestFloor hostFloor, clientFloor;
    Session host(hostPort, hostFloor.hooks()), client(https, clientFloor.hooks());
    ASSERT_TRUE(connectBoth(https, host, client, 0));
    local.stop();
    host.send(11);
    const int before = hostPort.gets;
    ASSERT_TRUE(until([&] { return host.loss() != SessionLoss::None && client.loss() != SessionLoss::None; }, host, client));
    EXPECT_EQ(host.loss(), SessionLoss::Unreachable);
    EXPECT_EQ(client.loss(), SessionLoss::Unreachable);
    EXPECT_GE(hostPort.gets - before, Session::UnreachableTicks);
    EXPECT_FALSE(host.failureAnswered());
    EXPECT_EQ(host.failureText(), QString("Connection refused"));
    EXPECT_EQ(host.postsWaiting(), 1);   // the call waits for the service
    // Back, but restarted: it knows the session no more, and both ends learn it at once.
    ASSERT_NO_FATAL_FAILURE(local.restart());
    ASSERT_TRUE(until([&] { return host.loss() == SessionLoss::Ended && client.loss() == SessionLoss::Ended && !host.busy(); },
                      host, client));
    EXPECT_EQ(host.postsWaiting(), 0);   // the call is dropped with the session
    // An ended session asks nothing more of the service.
    const int gets = hostPort.gets, posts = hostPort.posts;
    host.send(22);
    for (int i = 0; i < 5; ++i) host.tick();
    QCoreApplication::processEvents();
    EXPECT_EQ(hostPort.gets, gets);
    EXPECT_EQ(hostPort.posts, posts);
}

// A link that was lost for a while and comes back: the session goes on and the calls made
// meanwhile arrive.
TEST_F(SessionServiceTest, LinkBackSendsWhatWasCalledMeanwhile) {
    SessionHttps https(address, ca);
    FlakyPort hostPort(https);
    TestFloor hostFloor, clientFloor;
    Session host(hostPort, hostFloor.hooks()), client(https, clientFloor.hooks());
    ASSERT_TRUE(connectBoth(https, host, client, 0));
    hostPort.failPosts = 2 * Session::UnreachableTicks;
    hostPort.failGets = Session::UnreachableTicks;
    host.send(11);
    hostFloor.run(prompt(11));
    host.send(22);
    hostFloor.run(prompt(22));
    EXPECT_EQ(host.postsWaiting(), 2);
    ASSERT_TRUE(until([&] { return host.loss() == SessionLoss::Unreachable; }, host, client));
    EXPECT_EQ(host.failureText(), QString("Connection refused"));
    ASSERT_TRUE(until([&] { return clientFloor.ran.size() >= 2; }, host, client));
    EXPECT_EQ(clientFloor.ran, (QStringList{"00110000", "00220000"}));
    EXPECT_EQ(host.loss(), SessionLoss::None);
}
