// A club behind one address: many clients whose requests reach the session service from one
// address (a club hall's network). Each joined client has a key of its own and is counted by it;
// the host reads the clients' posts in turns and in batches; a join the service refuses as too
// many is sent again after the wait it names. Against the real service on the loopback
// (127.0.0.5x for the club), and the session's joining and reading through a port that answers as
// the service would.
#include "links/Session.h"
#include "tests/links/ServiceSupport.h"

#include <QEventLoop>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <deque>
#include <optional>

using namespace links;
using sessiontest::Reply;

namespace {

QByteArray channel(const QByteArray& id, char digit) { return "/dancefloors/" + id + digit + "/command"; }

struct Club : ::testing::Test {
    sessiontest::LocalService local;
    QByteArray id, host, invite;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(local.start());
        const QUrlQuery q(QString::fromLatin1(local.request("127.0.0.1", "POST", "/dancefloors").body));
        id = q.queryItemValue("session").toLatin1();
        host = q.queryItemValue("host").toLatin1();
        invite = q.queryItemValue("invite").toLatin1();
        ASSERT_EQ(host.size(), 32);
        ASSERT_EQ(request("127.0.0.1", "GET", channel(id, '2'), host).status, 200);
    }
    void TearDown() override { local.stop(); }
    Reply request(const QString& from, const QByteArray& method, const QByteArray& path, const QByteArray& key = {},
                  const QByteArray& body = {}) const {
        return local.request(from, method, path, key, body);
    }
    // A client's own key, asked for with the invitation.
    Reply join(const QString& from) const {
        return request(from, "POST", "/dancefloors/" + id + "/clients", invite, "command=");
    }
    static QByteArray keyOf(const Reply& r) {
        return QUrlQuery(QString::fromLatin1(r.body)).queryItemValue("client").toLatin1();
    }
};

}  // namespace

// 30 laptops behind one address join at once and follow the host at the program's pace (a poll
// every 500 ms, their join texts and a call each): no request is refused.
TEST_F(Club, ThirtyLaptopsBehindOneAddressAreNeverRefused) {
    const QString hall = "127.0.0.50";
    QList<QByteArray> keys;
    for (int i = 0; i < 30; ++i) {
        const Reply r = join(hall);
        ASSERT_EQ(r.status, 200) << i << " " << r.body.constData();
        ASSERT_EQ(keyOf(r).size(), 32) << r.body.constData();
        keys << keyOf(r);
    }
    EXPECT_EQ(QSet<QByteArray>(keys.begin(), keys.end()).size(), 30) << "each laptop has a key of its own";
    for (const QByteArray& k : keys) EXPECT_NE(k, invite);
    QList<int> refused;
    int posted = 0;
    for (int round = 0; round < 8; ++round) {
        for (int i = 0; i < 30; ++i) {
            const QByteArray name = "LAPTOP" + QByteArray::number(i);
            QByteArray post;
            if (round == 0) post = "C0010120" + name;
            else if (round == 2 + i % 6) post = "X001" + QByteArray::number(1100 + i) + "0000" + name;
            if (!post.isEmpty()) {
                const Reply p = request(hall, "POST", channel(id, '2'), keys[i], "command=" + post);
                if (p.status != 200) refused << p.status;
                ++posted;
            }
            const Reply poll = request(hall, "GET", channel(id, '1'), keys[i]);
            if (poll.status != 200) refused << poll.status;
        }
        const Reply read = request("127.0.0.1", "GET", channel(id, '2') + "s", host);
        if (read.status != 200) refused << read.status;
        QThread::msleep(500);
    }
    EXPECT_TRUE(refused.isEmpty()) << refused.size() << " refused, the first " << refused.value(0);
    EXPECT_EQ(posted, 60);
}

// A joined client's key reads the host's channel and posts for the host, as the invitation does,
// and nothing more; a key the service did not give is refused like a wrong invitation.
TEST_F(Club, AClientKeyStandsForTheInvitationOnly) {
    const QByteArray own = keyOf(join("127.0.0.51"));
    ASSERT_EQ(own.size(), 32);
    ASSERT_EQ(request("127.0.0.1", "POST", channel(id, '1'), host, "command=X00000120000").status, 200);
    struct Case {
        QByteArray method, path, key, body;
        int status;
    };
    const Case cases[] = {
        {"GET", channel(id, '1'), own, {}, 200},
        {"POST", channel(id, '2'), own, "command=X00000130000BOB", 200},
        {"GET", channel(id, '2'), own, {}, 403},                          // only the host reads the clients
        {"POST", channel(id, '1'), own, "command=X00000130000", 403},     // nor posts as the host
        {"GET", channel(id, '1'), QByteArray(32, 'e'), {}, 403},          // a key it never gave
        {"POST", "/dancefloors/" + id + "/clients", own, "command=", 403},  // keys are given for the invitation
        {"GET", "/dancefloors/" + id + "/clients", invite, {}, 400},
        {"GET", channel(id, '1') + "s", host, {}, 404},                    // batches of the clients' posts only
        {"POST", channel(id, '2'), own, "command=X00000130000%0AX00000140000ANN", 400},   // one post, one line
    };
    int i = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(request("127.0.0.51", c.method, c.path, c.key, c.body).status, c.status) << "case " << i;
        ++i;
    }
    EXPECT_EQ(request("127.0.0.51", "GET", channel(id, '1'), own).body, QByteArray("X00000120000"));
    EXPECT_EQ(request("127.0.0.1", "GET", channel(id, '2'), host).body, QByteArray("X00000130000BOB"));
}

// A session gives 64 client keys; beyond them a join is told when to try again.
TEST_F(Club, ClientKeysOfASessionAreBounded) {
    for (int i = 0; i < 64; ++i) ASSERT_EQ(keyOf(join("127.0.0." + QString::number(52 + i % 2))).size(), 32) << i;
    QThread::msleep(100);   // the session's budget of joins has room again (40 a second)
    const Reply full = join("127.0.0.54");
    EXPECT_EQ(full.status, 429);
    EXPECT_TRUE(full.body.startsWith("error: too many clients in this session; try again in ")) << full.body.constData();
    const auto wait = SessionRetryWait(QString::fromLatin1(full.body));
    ASSERT_TRUE(wait.has_value());
    EXPECT_GE(*wait, 1);
    EXPECT_LE(*wait, 60);
}

// One client posting as fast as it can delays another's post by one read at most, whether the
// other is behind its address or another: the host reads in turns, address by address, client by
// client; a batch holds every post waiting.
TEST_F(Club, OneClientsFloodDelaysAnothersPostByOneReadAtMost) {
    const QByteArray flood = keyOf(join("127.0.0.55")), neighbour = keyOf(join("127.0.0.55"));
    ASSERT_EQ(flood.size(), 32);
    ASSERT_EQ(neighbour.size(), 32);
    struct Other {
        const char* what;
        QString from;
        QByteArray key;
    };
    const Other others[] = {
        {"a client behind the same address", "127.0.0.55", neighbour},
        {"a client with the invitation behind another address", "127.0.0.56", invite},
    };
    for (const Other& o : others) {
        int taken = 0;
        Reply refused;
        // 8 posts (16 in both rounds: within the client's requests of a second).
        for (int i = 0; i < 8; ++i) {
            const Reply r = request("127.0.0.55", "POST", channel(id, '2'), flood, "command=X00000130000FLOOD");
            if (r.status == 200) ++taken;
            else refused = r;
        }
        EXPECT_EQ(taken, 6) << o.what;   // its share of the posts waiting for the host
        EXPECT_EQ(refused.status, 429) << o.what;
        EXPECT_TRUE(refused.body.contains("too many posts waiting from this client")) << refused.body.constData();
        ASSERT_EQ(request(o.from, "POST", channel(id, '2'), o.key, "command=X00000140000ANN").status, 200) << o.what;
        // One at a time: the other's post is the first or the second read.
        QList<QByteArray> read;
        for (int i = 0; i < 2; ++i) read << request("127.0.0.1", "GET", channel(id, '2'), host).body;
        EXPECT_TRUE(read.contains("X00000140000ANN")) << o.what << ": " << read.join(' ').constData();
        // The rest in one batch, one post a line.
        const Reply batch = request("127.0.0.1", "GET", channel(id, '2') + "s", host);
        EXPECT_EQ(batch.status, 200);
        EXPECT_EQ(batch.body.split('\n').size(), 5) << batch.body.constData();
        // Nothing new: the last post read stays, as on the single read.
        EXPECT_EQ(request("127.0.0.1", "GET", channel(id, '2') + "s", host).body, QByteArray("X00000130000FLOOD"));
    }
}

namespace {

// A port that answers as the service would, from a script of answers, and records the requests.
struct ScriptedPort : SessionPort {
    struct Answer {
        int status = 200;
        QByteArray body;
    };
    std::deque<Answer> answers;   // taken in order; 200 with an empty body once they run out
    QStringList requests;         // "POST path key" or "GET path key"
    SessionFailure last;
    void get(const QString& path, const QByteArray& key, Done done) override { answer("GET " + path + " " + key, done); }
    void post(const QString& path, const QByteArray& key, const QByteArray&, Done done) override {
        answer("POST " + path + " " + key, done);
    }
    SessionFailure failure() const override { return last; }
    void answer(const QString& request, const Done& done) {
        requests << request;
        const Answer a = answers.empty() ? Answer{} : answers.front();
        if (!answers.empty()) answers.pop_front();
        last = {a.status == 200 ? 0 : a.status, false, {}};
        // Answered from the event loop, as the network would.
        QTimer::singleShot(0, [done, a] { done(a.status == 200, a.body); });
    }
};

// Runs the event loop until the flag is set (at most 10 s).
bool waitFor(const std::optional<bool>& flag) {
    QEventLoop loop;
    QTimer poll, limit;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (flag) loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(10);
    limit.start(10000);
    loop.exec();
    return flag.has_value();
}

const QByteArray Invite(32, 'a'), Own(32, 'c');

}  // namespace

// How a join fares with each answer of the service: a key of its own, a service without keys,
// a refusal as too many with a wait (sent again after it), and refusals that are not sent again.
TEST(SessionJoin, EachAnswerOfTheService) {
    const QString keys = "POST /dancefloors/12345/clients " + QString::fromLatin1(Invite);
    const QString text = "POST /dancefloors/123452/command ";
    using A = ScriptedPort::Answer;
    struct Case {
        const char* what;
        std::deque<A> answers;
        bool joined;
        QByteArray key;         // the key the session then carries
        QStringList requests;
        bool refused;
    };
    const Case cases[] = {
        {"a key of its own", {{200, "client=" + Own}, {200, ""}}, true, Own, {keys, text + Own}, false},
        {"a service without keys", {{404, "error: not found"}, {200, ""}}, true, Invite, {keys, text + Invite}, false},
        {"too many, with a wait", {{429, "error: too many requests; try again in 1 second"}, {200, "client=" + Own}, {200, ""}},
         true, Own, {keys, keys, text + Own}, false},
        {"the join text too many, with a wait",
         {{200, "client=" + Own}, {429, "error: too many requests; try again in 1 second"}, {200, ""}},
         true, Own, {keys, text + Own, text + Own}, false},
        {"too many clients, a wait too long to stay",
         {{429, "error: too many clients in this session; try again in 45 seconds"}}, false, {}, {keys}, false},
        {"too many, without a wait", {{429, "error: too many requests"}}, false, {}, {keys}, false},
        {"refused", {{403, "error: refused"}}, false, {}, {keys}, true},
    };
    for (const Case& c : cases) {
        ScriptedPort port;
        port.answers = c.answers;
        sessiontest::TestFloor floor;
        Session session(port, floor.hooks());
        std::optional<bool> joined;
        session.join(12345, Invite, "KIM", 0, 120, [&](bool ok) { joined = ok; });
        ASSERT_TRUE(waitFor(joined)) << c.what;
        EXPECT_EQ(*joined, c.joined) << c.what;
        EXPECT_EQ(session.role(), c.joined ? 2 : 0) << c.what;
        EXPECT_EQ(session.key(), c.key) << c.what;
        EXPECT_EQ(session.refused(), c.refused) << c.what;
        EXPECT_EQ(port.requests.mid(0, c.requests.size()), c.requests) << c.what;
        EXPECT_EQ(port.requests.size(), c.requests.size()) << c.what << ": " << port.requests.join(", ").toStdString();
    }
}

// A join refused as too many is sent again five times in all, then given up with the service's
// words.
TEST(SessionJoin, GivesUpAfterFiveTries) {
    ScriptedPort port;
    for (int i = 0; i < 6; ++i) port.answers.push_back({429, "error: too many requests; try again in 1 second"});
    sessiontest::TestFloor floor;
    Session session(port, floor.hooks());
    std::optional<bool> joined;
    session.join(12345, Invite, "KIM", 0, 120, [&](bool ok) { joined = ok; });
    ASSERT_TRUE(waitFor(joined));
    EXPECT_FALSE(*joined);
    EXPECT_EQ(port.requests.size(), Session::JoinAttempts);
    EXPECT_EQ(session.failureText(), QString("too many requests; try again in 1 second"));
}

// The host reads every client post waiting in one poll, one a line, each as a single read would
// take it; a service without batches is read one post at a time.
TEST(SessionHostReads, EveryWaitingPostInOnePoll) {
    ScriptedPort port;
    port.answers = {{200, "session=12345&host=" + QByteArray(32, 'b') + "&invite=" + Invite + "&idle=120"},
                    {200, "X00000130000BOB\nC0000120ANN\n\nX00000140000ANN"},
                    {404, "error: not found"},
                    {200, "X00000150000BOB"}};
    sessiontest::TestFloor floor;
    links::SessionFloor hooks = floor.hooks();
    hooks.idle = [] { return false; };   // nothing of the queue runs: what was read stays in it
    Session host(port, hooks);
    std::optional<bool> hosted;
    host.host("HOST", [&](bool ok) { hosted = ok; });
    ASSERT_TRUE(waitFor(hosted));
    ASSERT_TRUE(*hosted);
    const QString hostKey = " " + QString(32, 'b');
    const auto poll = [&] {
        std::optional<bool> answered;
        QTimer::singleShot(50, [&] { answered = true; });
        host.tick();
        waitFor(answered);
    };
    poll();
    EXPECT_EQ(port.requests.last(), "GET /dancefloors/123452/commands" + hostKey);
    EXPECT_EQ(host.queue(), QStringList({"X00000130000BOB", "X00000140000ANN"}));
    EXPECT_EQ(floor.notices.size(), 1);
    EXPECT_FALSE(host.errorShown());
    poll();   // 404: a service without batches
    poll();
    EXPECT_EQ(port.requests.last(), "GET /dancefloors/123452/command" + hostKey);
}
