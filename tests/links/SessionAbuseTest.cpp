// The session service against abusive clients, on the loopback only: each abuser comes from its own
// loopback address (127.0.0.x) so that what it costs is counted apart from the real host, which
// uses 127.0.0.1. Every loop is bounded and ends by itself.
#include "tests/links/ServiceSupport.h"

#include <QDeadlineTimer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QThread>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <thread>
#include <vector>

namespace {

using sessiontest::Reply;

struct Abuse : ::testing::Test {
    sessiontest::LocalService local;
    void TearDown() override { local.stop(); }

    QSslConfiguration tls() const { return local.tls(); }
    Reply request(const QString& from, const QByteArray& method, const QByteArray& path, const QByteArray& key = {},
                  const QByteArray& body = {}) const {
        return local.request(from, method, path, key, body);
    }
    std::unique_ptr<QSslSocket> connectFrom(const QString& from) const { return local.connectFrom(from); }

    struct Keys {
        QByteArray id, host, invite, idle;
    };
    Keys create(const QString& from) const {
        const Reply r = request(from, "POST", "/dancefloors");
        const QUrlQuery q(QString::fromLatin1(r.body));
        return {q.queryItemValue("session").toLatin1(), q.queryItemValue("host").toLatin1(),
                q.queryItemValue("invite").toLatin1(), q.queryItemValue("idle").toLatin1()};
    }
};

QByteArray channel(const QByteArray& id, char digit) { return "/dancefloors/" + id + digit + "/command"; }

// Whether every socket is closed within ms (the service closes them; the test only waits).
bool allClosed(std::vector<std::unique_ptr<QTcpSocket>>& sockets, int ms) {
    QDeadlineTimer deadline(ms);
    for (;;) {
        int open = 0;
        for (auto& s : sockets) {
            if (s->state() == QAbstractSocket::ConnectedState) s->waitForReadyRead(10);
            s->readAll();
            if (s->state() == QAbstractSocket::ConnectedState) ++open;
        }
        if (open == 0) return true;
        if (deadline.hasExpired()) return false;
    }
}

}  // namespace

// Wrong keys on a session that exists and any key on one that does not are answered alike, are
// counted against the address that sent them, and never spend the host's budget.
TEST_F(Abuse, WrongKeysDoNotSpendTheHostsBudget) {
    ASSERT_NO_FATAL_FAILURE(local.start());
    const Keys k = create("127.0.0.1");
    ASSERT_EQ(k.host.size(), 32);
    QByteArray missing = "10000";
    while (missing == k.id) missing = "10001";
    struct Abuser {
        const char* from;
        QByteArray path;
    };
    const Abuser abusers[] = {
        {"127.0.0.2", channel(k.id, '1')},     // a wrong key on the real session
        {"127.0.0.3", channel(missing, '1')},  // a session that does not exist
    };
    QList<QList<int>> seen;
    for (const Abuser& a : abusers) {
        QList<int> statuses;
        for (int i = 0; i < 60; ++i) statuses << request(a.from, "GET", a.path, QByteArray(32, 'f')).status;
        EXPECT_EQ(statuses.first(), 403) << a.from;
        EXPECT_EQ(statuses.last(), 429) << a.from;   // the address has been refused too often
        seen << statuses;
    }
    EXPECT_EQ(seen[0], seen[1]) << "the answers must not tell which sessions exist";
    // The host polls its clients and posts as usual.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(request("127.0.0.1", "GET", channel(k.id, '2'), k.host).status, 200) << i;
    EXPECT_EQ(request("127.0.0.1", "POST", channel(k.id, '1'), k.host, "command=X00000120000").status, 200);
    // A client with the invitation from yet another address reads it.
    const Reply read = request("127.0.0.4", "GET", channel(k.id, '1'), k.invite);
    EXPECT_EQ(read.status, 200);
    EXPECT_EQ(read.body, QByteArray("X00000120000"));
}

// New sessions are limited per address and the reply says why; another address still gets one.
TEST_F(Abuse, SessionCreationIsLimited) {
    ASSERT_NO_FATAL_FAILURE(local.start());
    int made = 0;
    Reply refused;
    for (int i = 0; i < 100 && refused.status == 0; ++i) {
        const Reply r = request("127.0.0.5", "POST", "/dancefloors");
        if (r.status == 200) ++made;
        else refused = r;
    }
    EXPECT_GT(made, 0);
    EXPECT_LE(made, 20);
    EXPECT_EQ(refused.status, 429);
    EXPECT_TRUE(refused.body.contains("error")) << refused.body.constData();
    EXPECT_TRUE(refused.body.contains("too many new sessions")) << refused.body.constData();
    const Keys other = create("127.0.0.6");
    EXPECT_EQ(other.host.size(), 32);
    EXPECT_EQ(other.idle, QByteArray("120"));   // the reply says when an unpolled session ends
}

// A session nobody polls ends after the idle time; one whose host polls stays.
TEST_F(Abuse, UnpolledSessionsExpire) {
    ASSERT_NO_FATAL_FAILURE(local.start({"--idle", "2"}));
    const Keys quiet = create("127.0.0.1"), polled = create("127.0.0.1");
    EXPECT_EQ(quiet.idle, QByteArray("2"));
    QDeadlineTimer wait(4000);
    while (!wait.hasExpired()) {
        EXPECT_EQ(request("127.0.0.1", "GET", channel(polled.id, '2'), polled.host).status, 200);
        QThread::msleep(500);
    }
    EXPECT_EQ(request("127.0.0.1", "GET", channel(quiet.id, '2'), quiet.host).status, 403);
    EXPECT_EQ(request("127.0.0.1", "GET", channel(polled.id, '2'), polled.host).status, 200);
}

// Idle connections (no handshake) and half-open ones (half a header) are closed after the
// timeout, connections per address are capped, and others are still served meanwhile.
TEST_F(Abuse, IdleAndHalfOpenConnectionsAreClosed) {
    ASSERT_NO_FATAL_FAILURE(local.start({"--timeout", "2"}));
    // More than an address that has not used a valid key may hold (32: a club joining at once).
    constexpr int cap = 32;
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < cap + 10; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        ASSERT_TRUE(s->bind(QHostAddress("127.0.0.7")));
        s->connectToHost("127.0.0.1", quint16(local.address.port()));
        ASSERT_TRUE(s->waitForConnected(2000));
        idle.push_back(std::move(s));
    }
    // Beyond the cap the service closes at once.
    QDeadlineTimer settle(1000);
    int open = 0;
    while (!settle.hasExpired()) {
        open = 0;
        for (auto& s : idle) {
            s->waitForReadyRead(5);
            if (s->state() == QAbstractSocket::ConnectedState) ++open;
        }
        if (open <= cap) break;
    }
    EXPECT_LE(open, cap);
    // Half a header after a completed handshake.
    std::vector<std::unique_ptr<QSslSocket>> half;
    for (int i = 0; i < 5; ++i) {
        auto s = connectFrom("127.0.0.8");
        ASSERT_TRUE(s);
        s->write("GET /dancefloors HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        s->flush();
        half.push_back(std::move(s));
    }
    // The service still answers someone else.
    EXPECT_EQ(request("127.0.0.1", "GET", "/dancefloors").status, 200);
    EXPECT_TRUE(allClosed(idle, 8000));
    QDeadlineTimer deadline(8000);
    int halfOpen = int(half.size());
    while (halfOpen > 0 && !deadline.hasExpired()) {
        halfOpen = 0;
        for (auto& s : half) {
            if (s->state() == QAbstractSocket::ConnectedState) s->waitForReadyRead(10);
            if (s->state() == QAbstractSocket::ConnectedState) ++halfOpen;
        }
    }
    EXPECT_EQ(halfOpen, 0);
    // The address has its places back.
    EXPECT_EQ(request("127.0.0.7", "GET", "/dancefloors").status, 200);
}

// A program still polling a session the service no longer knows (after a restart) spends the
// refusals of its address; a new host behind the same address is served all the same, and the
// stale program stays refused.
TEST_F(Abuse, StaleProgramDoesNotLockOutANewHost) {
    ASSERT_NO_FATAL_FAILURE(local.start());
    const QByteArray lost = channel("54321", '2'), staleKey(32, 'a');
    Reply stale;
    for (int i = 0; i < 40 && stale.status != 429; ++i) stale = request("127.0.0.9", "GET", lost, staleKey);
    ASSERT_EQ(stale.status, 429);
    EXPECT_TRUE(stale.body.startsWith("error: refused")) << stale.body.constData();
    const Keys k = create("127.0.0.9");
    ASSERT_EQ(k.host.size(), 32);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(request("127.0.0.9", "GET", channel(k.id, '2'), k.host).status, 200) << i;
        EXPECT_EQ(request("127.0.0.9", "GET", lost, staleKey).status, 429) << i;
    }
    EXPECT_EQ(request("127.0.0.9", "POST", channel(k.id, '1'), k.host, "command=X00000120000").status, 200);
    // A client with the invitation behind that address too.
    const Reply read = request("127.0.0.9", "GET", channel(k.id, '1'), k.invite);
    EXPECT_EQ(read.status, 200);
    EXPECT_EQ(read.body, QByteArray("X00000120000"));
    // A wrong key is still refused there.
    EXPECT_EQ(request("127.0.0.9", "GET", channel(k.id, '1'), QByteArray(32, 'b')).status, 429);
}

// One client posting as fast as it can spends its own budget, not the other clients'.
TEST_F(Abuse, OneClientCannotSpendAnothersBudget) {
    ASSERT_NO_FATAL_FAILURE(local.start());
    const Keys k = create("127.0.0.1");
    ASSERT_EQ(k.host.size(), 32);
    const QByteArray clients = channel(k.id, '2');
    int flooded = 0, fair = 0, fairTaken = 0;
    for (int i = 0; i < 80; ++i) {
        if (request("127.0.0.11", "POST", clients, k.invite, "command=X00000130000FLOOD").status == 200) ++flooded;
        if (i % 16 == 0) {
            ++fair;
            const Reply r = request("127.0.0.12", "POST", clients, k.invite, "command=X00000140000ANN");
            EXPECT_EQ(r.status, 200) << i << " " << r.body.constData();
            if (r.status == 200) ++fairTaken;
        }
    }
    EXPECT_EQ(fairTaken, fair);
    EXPECT_GT(flooded, 0);
    EXPECT_LE(flooded, 6);   // its share of the posts waiting for the host
    // The host reads every post of the other client.
    int read = 0;
    for (int i = 0; i < 20; ++i)
        if (request("127.0.0.1", "GET", clients, k.host).body == "X00000140000ANN") ++read;
    EXPECT_GE(read, fair);
}

// Sessions that nobody polls hold the slots of new sessions only until they end: the real host is
// told when to try again, and then gets its session.
TEST_F(Abuse, EndedSessionsGiveBackTheirSlots) {
    // The twelve addresses make their sessions side by side, so that all of them stand before the
    // first ends also on a loaded machine: one after another, 240 new connections took up to 60 s
    // at a load average of 45, longer than the idle time.
    constexpr int idle = 30;
    ASSERT_NO_FATAL_FAILURE(local.start({"--idle", QString::number(idle)}));
    std::vector<int> madeBy(12, 0);
    std::vector<Reply> busyBy(12);
    {
        std::vector<std::thread> addresses;
        for (int a = 0; a < 12; ++a)
            addresses.emplace_back([&, a] {
                for (int i = 0; i < 20; ++i) {
                    const Reply r = request("127.0.0." + QString::number(30 + a), "POST", "/dancefloors");
                    if (r.status == 200) ++madeBy[size_t(a)];
                    else if (r.status == 503) busyBy[size_t(a)] = r;
                }
            });
        for (std::thread& t : addresses) t.join();
    }
    const int made = std::accumulate(madeBy.begin(), madeBy.end(), 0);
    Reply busy;
    for (const Reply& r : busyBy)
        if (r.status == 503) busy = r;
    EXPECT_GE(made, 200);
    ASSERT_EQ(busy.status, 503);
    EXPECT_TRUE(busy.body.startsWith("error: busy, too many sessions; try again in ")) << busy.body.constData();
    const Reply host = request("127.0.0.1", "POST", "/dancefloors");
    if (host.status == 503) {
        // Once they have ended the host gets its session.
        const QByteArray in = "try again in ";
        const int wait = busy.body.mid(busy.body.indexOf(in) + in.size()).split(' ').value(0).toInt();
        EXPECT_GE(wait, 1);
        EXPECT_LE(wait, idle + 1);
        QDeadlineTimer deadline((wait + 10) * 1000);
        Keys k;
        while (k.host.isEmpty() && !deadline.hasExpired()) {
            QThread::msleep(500);
            k = create("127.0.0.1");
        }
        EXPECT_EQ(k.host.size(), 32);
    } else {
        EXPECT_EQ(host.status, 200);   // the machine was slow enough for the first ones to end already
    }
}

// 32 addresses holding every place of the service's connections do not keep the host of a polled
// session out, nor a new host.
TEST_F(Abuse, ConnectionFloodLeavesRoomForPolledSessions) {
    ASSERT_NO_FATAL_FAILURE(local.start({"--timeout", "60"}));
    const Keys k = create("127.0.0.1");
    ASSERT_EQ(k.host.size(), 32);
    ASSERT_EQ(request("127.0.0.1", "GET", channel(k.id, '2'), k.host).status, 200);
    std::vector<std::unique_ptr<QTcpSocket>> flood;
    for (int a = 0; a < 32; ++a)
        for (int i = 0; i < 16; ++i) {
            auto s = std::make_unique<QTcpSocket>();
            ASSERT_TRUE(s->bind(QHostAddress("127.0.1." + QString::number(10 + a))));
            s->connectToHost("127.0.0.1", quint16(local.address.port()));
            ASSERT_TRUE(s->waitForConnected(2000));
            flood.push_back(std::move(s));
        }
    // The service has taken them all.
    QDeadlineTimer settle(1500);
    while (!settle.hasExpired()) QThread::msleep(50);
    int served = 0;
    for (int i = 0; i < 20; ++i) served += request("127.0.0.1", "GET", channel(k.id, '2'), k.host).status == 200;
    EXPECT_EQ(served, 20);
    EXPECT_EQ(create("127.0.0.200").host.size(), 32);
    // Places were taken from the flood, and only from it.
    int open = 0;
    for (auto& s : flood) {
        s->waitForReadyRead(1);
        if (s->state() == QAbstractSocket::ConnectedState) ++open;
    }
    EXPECT_LT(open, 512);
    EXPECT_GE(open, 512 - 40);
}

// A flood of connections gives back the memory it took once it is over.
TEST_F(Abuse, ConnectionFloodGivesItsMemoryBack) {
    ASSERT_NO_FATAL_FAILURE(local.start({"--timeout", "5"}));
    ASSERT_EQ(request("127.0.0.1", "GET", "/dancefloors").status, 200);
    const qint64 before = local.residentKb();
    ASSERT_GT(before, 0);
    qint64 peak = 0;
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<QSslSocket>> flood;
        for (int a = 0; a < 32; ++a)
            for (int i = 0; i < 16; ++i) {
                auto s = std::make_unique<QSslSocket>();
                s->setSslConfiguration(tls());
                ASSERT_TRUE(s->bind(QHostAddress("127.0.2." + QString::number(10 + a))));
                s->connectToHostEncrypted("127.0.0.1", quint16(local.address.port()));
                s->setPeerVerifyName("127.0.0.1");
                flood.push_back(std::move(s));
            }
        QDeadlineTimer deadline(20000);
        for (auto& s : flood)
            if (s->mode() != QSslSocket::SslClientMode || !s->isEncrypted()) s->waitForEncrypted(int(std::max<qint64>(1, deadline.remainingTime())));
        peak = std::max(peak, local.residentKb());
        for (auto& s : flood) s->abort();
    }
    // The service has seen every connection close; its memory is back near where it was (it is
    // given back in two passes, 1 s and 4 s after the flood).
    QDeadlineTimer deadline(10000);
    qint64 after = local.residentKb();
    while (after > before + 8 * 1024 && !deadline.hasExpired()) {
        QThread::msleep(100);
        after = local.residentKb();
    }
    EXPECT_LE(after, before + 8 * 1024) << "before " << before << " kB, peak " << peak << " kB, after " << after << " kB";
    EXPECT_EQ(request("127.0.0.1", "GET", "/dancefloors").status, 200);
}

// The service explains itself.
TEST(SessionServiceUsage, HelpGivesTheUsage) {
    QProcess p;
    p.start(VQ_BIN_DIR "/vqsession", {"--help"});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    const QByteArray out = p.readAllStandardOutput();
    EXPECT_TRUE(out.startsWith("Usage: vqsession --cert FILE --key FILE")) << out.constData();
    EXPECT_TRUE(out.contains("openssl req -x509"));
    p.start(VQ_BIN_DIR "/vqsession", {"--port"});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardError().contains("Usage: vqsession"));
}
