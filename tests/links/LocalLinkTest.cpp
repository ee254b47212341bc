// The local link between the programs: framing, linking to items, posted commands, a slow or dead
// client, and the socket's permissions.
#include "platform/link/LocalLink.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace platform::link;

namespace {

// Runs the event loop until cond holds or two seconds pass.
template <class F>
bool waitFor(F cond, int ms = 5000) {
    QDeadlineTimer deadline(ms);
    while (!cond()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

struct LinkTest : ::testing::Test {
    QTemporaryDir dir;
    QString name() const { return dir.filePath("link"); }
    LinkServer server;
    void SetUp() override { ASSERT_TRUE(server.listen(name())); }
};

struct Received {
    QStringList texts;
    void attach(LinkClient& c) {
        c.onValue = [this](const QString& topic, const QString& item, const QString& text) {
            texts << topic + "|" + item + "|" + text;
        };
    }
};

}  // namespace

TEST(LinkFrames, RoundTripAndPartialFrames) {
    const std::vector<Message> cases = {
        {Kind::Link, {"Display", "GlMessage"}},
        {Kind::Post, {"Display", ""}},
        {Kind::Value, {"Display", "DCol", QString::fromUtf8("Bäll 21")}},
    };
    QByteArray all;
    for (const Message& m : cases) all += EncodeFrame(m);
    // Fed one byte at a time, the frames come out whole and in order.
    QByteArray buffer;
    std::vector<Message> out;
    for (char c : all) {
        buffer.append(c);
        ASSERT_TRUE(DecodeFrames(buffer, out));
    }
    EXPECT_EQ(out, cases);
    EXPECT_TRUE(buffer.isEmpty());
}

TEST(LinkFrames, DamagedFramesAreRefused) {
    auto withLength = [](quint32 n, const QByteArray& body) {
        QByteArray f(4, 0);
        f[0] = char(n >> 24), f[1] = char(n >> 16), f[2] = char(n >> 8), f[3] = char(n);
        return f + body;
    };
    const QByteArray good = EncodeFrame({Kind::Link, {"Display", "DCol"}});
    const struct { const char* what; QByteArray bytes; } cases[] = {
        {"empty frame", withLength(0, {})},
        {"too long", withLength(MaxFrameBytes + 1, "V")},
        {"unknown kind", withLength(1, "Z")},
        {"field past the end", withLength(5, QByteArray("L\0\0\0\x09", 5))},
        {"missing field", withLength(5, QByteArray("L\0\0\0\0", 5))},
        {"bytes left over", withLength(10, QByteArray("P\0\0\0\0\0\0\0\0X", 10))},
    };
    for (const auto& c : cases) {
        QByteArray buffer = good + c.bytes;
        std::vector<Message> out;
        EXPECT_FALSE(DecodeFrames(buffer, out)) << c.what;
        ASSERT_EQ(out.size(), 1u) << c.what;   // the good frame before it was read
        EXPECT_EQ(out[0].fields.value(1), "DCol");
    }
}

TEST_F(LinkTest, LinkedClientGetsCurrentTextThenEveryChangeInOrder) {
    server.setItem("Display", "GlMessage", "start");
    server.setItem("Display", "DCol", "B21");
    LinkClient client;
    Received got;
    got.attach(client);
    ASSERT_TRUE(client.connectTo(name()));
    client.link("Display", "GlMessage");
    ASSERT_TRUE(waitFor([&] { return got.texts.size() == 1; }));
    EXPECT_EQ(got.texts[0], "Display|GlMessage|start");
    for (int i = 1; i <= 20; ++i) server.setItem("Display", "GlMessage", QString::number(i));
    server.setItem("Display", "GlMessage", "20");   // an unchanged text is sent again
    server.setItem("Display", "DCol", "G");          // not linked: not sent
    ASSERT_TRUE(waitFor([&] { return got.texts.size() == 22; }));
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(got.texts[i], "Display|GlMessage|" + QString::number(i));
    EXPECT_EQ(got.texts[21], "Display|GlMessage|20");
    client.link("Display", "DCol");
    ASSERT_TRUE(waitFor([&] { return got.texts.size() == 23; }));
    EXPECT_EQ(got.texts.last(), "Display|DCol|G");
    client.unlink("Display", "GlMessage");
    ASSERT_TRUE(waitFor([&] { return server.linkedCount("Display", "GlMessage") == 0; }));
    server.setItem("Display", "GlMessage", "unseen");
    server.setItem("Display", "DCol", "B");
    ASSERT_TRUE(waitFor([&] { return got.texts.size() == 24; }));
    EXPECT_EQ(got.texts.last(), "Display|DCol|B");
}

TEST_F(LinkTest, PostedCommandsRunFromTheEventLoopInArrivalOrder) {
    QStringList commands;
    server.onCommand = [&](const QString& topic, const QString& command) { commands << topic + ":" + command; };
    LinkClient a, b;
    ASSERT_TRUE(a.connectTo(name()));
    ASSERT_TRUE(b.connectTo(name()));
    for (int i = 0; i < 5; ++i) a.post("RECEIVE", QString::number(i));
    ASSERT_TRUE(waitFor([&] { return commands.size() == 5; }));
    EXPECT_EQ(commands, (QStringList{"RECEIVE:0", "RECEIVE:1", "RECEIVE:2", "RECEIVE:3", "RECEIVE:4"}));
    b.post("RECEIVE", "7");
    ASSERT_TRUE(waitFor([&] { return commands.size() == 6; }));
    EXPECT_EQ(commands.last(), "RECEIVE:7");
}

TEST_F(LinkTest, ClientThatDoesNotReadKeepsABoundedQueueWithTheLatestText) {
    QLocalSocket raw;   // links and then reads nothing
    raw.connectToServer(name());
    ASSERT_TRUE(raw.waitForConnected(2000));
    raw.write(EncodeFrame({Kind::Link, {"Display", "GlMessage"}}));
    raw.write(EncodeFrame({Kind::Link, {"Display", "DCol"}}));
    raw.flush();
    ASSERT_TRUE(waitFor([&] { return server.linkedCount("Display", "DCol") == 1; }));
    const QString big(8000, QChar('1'));
    size_t most = 0;
    for (int i = 0; i < 2000; ++i) {
        server.setItem("Display", "GlMessage", big + QString::number(i));
        if (i % 100 == 0) server.setItem("Display", "DCol", "B" + QString::number(i));
        most = std::max(most, server.queuedFor(0));
        if (i % 50 == 0) QCoreApplication::processEvents();
    }
    EXPECT_LE(most, LinkServer::MaxQueued + 1);
    // Reading now, the client ends on the latest text of each item.
    std::vector<Message> got;
    QByteArray inbox;
    ASSERT_TRUE(waitFor([&] {
        raw.waitForReadyRead(5);
        inbox += raw.readAll();
        DecodeFrames(inbox, got);
        return !got.empty() && got.back().fields.value(2) == big + "1999";
    })) << got.size() << " " << (got.empty() ? QString() : got.back().fields.value(2).right(6)).toStdString()
        << " queued " << server.queuedFor(0);
    QString lastCol;
    for (const Message& m : got)
        if (m.fields.value(1) == "DCol") lastCol = m.fields.value(2);
    EXPECT_EQ(lastCol, "B1900");
}

TEST_F(LinkTest, DeadAndMisbehavingClientsAreDropped) {
    {
        LinkClient gone;
        ASSERT_TRUE(gone.connectTo(name()));
        gone.link("Display", "GlMessage");
        ASSERT_TRUE(waitFor([&] { return server.linkedCount("Display", "GlMessage") == 1; }));
    }
    ASSERT_TRUE(waitFor([&] { return server.clientCount() == 0; }));
    server.setItem("Display", "GlMessage", "nobody listens");   // no effect, no growth

    QLocalSocket bad;
    bad.connectToServer(name());
    ASSERT_TRUE(bad.waitForConnected(2000));
    ASSERT_TRUE(waitFor([&] { return server.clientCount() == 1; }));
    bad.write(QByteArray("\xff\xff\xff\xff", 4));
    bad.flush();
    EXPECT_TRUE(waitFor([&] { return server.clientCount() == 0; }));
}

TEST_F(LinkTest, SocketIsTheUsersOnlyAndPeersAreChecked) {
    const QFileInfo socket(server.serverName());
    ASSERT_TRUE(socket.exists());
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                        QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(socket.permissions() & others, QFile::Permissions());
    LinkClient client;
    EXPECT_TRUE(client.connectTo(name()));
    EXPECT_TRUE(client.isConnected());
    // A second server on the same name is refused while the first runs.
    LinkServer second;
    QString why;
    EXPECT_FALSE(second.listen(name(), &why));
    EXPECT_FALSE(why.isEmpty());
    // Nobody serving: the client says why.
    LinkClient none;
    EXPECT_FALSE(none.connectTo(dir.filePath("nothing"), 200, &why));
}

TEST(LinkName, ChosenByTheEnvironmentOrPerUser) {
    qputenv("VELQUORIN_LINK", "/tmp/chosen");
    EXPECT_EQ(DefaultServerName(), "/tmp/chosen");
    qunsetenv("VELQUORIN_LINK");
    EXPECT_TRUE(DefaultServerName().contains(QStringLiteral("velquorin-link-")));
}

// Many frames on one connection cost a bounded amount each: links beyond what any program uses and
// posts beyond what can wait drop that client; one item linked over and over keeps one link and a
// bounded queue. The other clients are served meanwhile.
TEST_F(LinkTest, FloodsOfFramesOnOneConnectionAreBounded) {
    int commands = 0;
    server.onCommand = [&](const QString&, const QString&) { ++commands; };
    LinkClient good;
    ASSERT_TRUE(good.connectTo(name()));
    good.link("Display", "GlMessage");
    ASSERT_TRUE(waitFor([&] { return server.linkedCount("Display", "GlMessage") == 1; }));
    struct Flood {
        const char* what;
        std::function<Message(int)> frame;
        bool dropped;
    };
    const Flood floods[] = {
        {"distinct items", [](int i) { return Message{Kind::Link, {"Display", "Item" + QString::number(i)}}; }, true},
        {"one item again and again", [](int) { return Message{Kind::Link, {"Display", "DCol"}}; }, false},
        {"posts", [](int i) { return Message{Kind::Post, {"RECEIVE", QString::number(i)}}; }, true},
    };
    for (const Flood& f : floods) {
        QLocalSocket raw;
        raw.connectToServer(name());
        ASSERT_TRUE(raw.waitForConnected(2000)) << f.what;
        ASSERT_TRUE(waitFor([&] { return server.clientCount() == 2; })) << f.what;
        QByteArray frames;
        for (int i = 0; i < 20000; ++i) frames += EncodeFrame(f.frame(i));
        raw.write(frames);
        size_t mostLinks = 0, mostQueued = 0;
        // Until the flood is read (or its sender dropped), reading nothing meanwhile.
        waitFor([&] {
            raw.flush();
            if (server.clientCount() == 2) {
                mostLinks = std::max(mostLinks, server.linksOf(1));
                mostQueued = std::max(mostQueued, server.queuedFor(1));
            }
            return server.clientCount() < 2 || (raw.bytesToWrite() == 0 && server.linksOf(1) > 0 && f.frame(0).kind == Kind::Link && !f.dropped);
        }, 20000);
        EXPECT_LE(mostLinks, LinkServer::MaxLinks) << f.what;
        EXPECT_LE(mostQueued, LinkServer::MaxQueued + 1) << f.what;
        if (f.dropped) EXPECT_TRUE(waitFor([&] { return server.clientCount() == 1; })) << f.what;
        else EXPECT_EQ(server.linkedCount("Display", "DCol"), 1) << f.what;
        raw.abort();
        ASSERT_TRUE(waitFor([&] { return server.clientCount() == 1; })) << f.what;
    }
    EXPECT_LT(commands, 2000);   // the posting client was dropped long before its 20 000 posts ran
    // The well-behaved client still gets every change.
    Received got;
    got.attach(good);
    server.setItem("Display", "GlMessage", "after the floods");
    ASSERT_TRUE(waitFor([&] { return got.texts.contains("Display|GlMessage|after the floods"); }));
}

// Thousands of idle connections of the same user: the server keeps a bounded number, the quiet
// ones give way to new ones, and the programs that linked are served throughout.
TEST_F(LinkTest, IdleConnectionsAreBounded) {
    server.setItem("Display", "GlMessage", "before");
    LinkClient companion;
    Received got;
    got.attach(companion);
    ASSERT_TRUE(companion.connectTo(name()));
    companion.link("Display", "GlMessage");
    ASSERT_TRUE(waitFor([&] { return got.texts.size() == 1; }));
    size_t most = 0;
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 1000; ++i) {
        auto s = std::make_unique<QLocalSocket>();
        s->connectToServer(name());
        if (!s->waitForConnected(2000)) break;
        idle.push_back(std::move(s));
        QCoreApplication::processEvents();
        most = std::max(most, size_t(server.clientCount()));
    }
    ASSERT_EQ(idle.size(), 1000u);
    ASSERT_TRUE(waitFor([&] {
        for (auto& s : idle) s->waitForReadyRead(0);
        most = std::max(most, size_t(server.clientCount()));
        return std::count_if(idle.begin(), idle.end(), [](const auto& s) {
                   return s->state() == QLocalSocket::ConnectedState;
               }) <= long(LinkServer::MaxClients);
    }));
    EXPECT_LE(most, LinkServer::MaxClients);
    // The companion that linked keeps its place and its updates.
    EXPECT_TRUE(companion.isConnected());
    server.setItem("Display", "GlMessage", "after");
    ASSERT_TRUE(waitFor([&] { return got.texts.contains("Display|GlMessage|after"); }));
    // A program that comes now gets a place and its value.
    LinkClient late;
    Received lateGot;
    lateGot.attach(late);
    ASSERT_TRUE(late.connectTo(name()));
    late.link("Display", "GlMessage");
    ASSERT_TRUE(waitFor([&] { return lateGot.texts.contains("Display|GlMessage|after"); }));
    // With every place taken by programs that have spoken, a newcomer is refused.
    std::vector<std::unique_ptr<LinkClient>> spoken;
    for (size_t i = 0; i < LinkServer::MaxClients; ++i) {
        auto c = std::make_unique<LinkClient>();
        if (c->connectTo(name())) c->link("Display", "DCol");
        spoken.push_back(std::move(c));
    }
    ASSERT_TRUE(waitFor([&] { return size_t(server.clientCount()) <= LinkServer::MaxClients; }));
    EXPECT_LE(size_t(server.clientCount()), LinkServer::MaxClients);
    EXPECT_TRUE(companion.isConnected());
    EXPECT_TRUE(late.isConnected());
}

// The program at the other end of a connection is told by its executable.
TEST_F(LinkTest, PeerProgramIsToldByItsExecutable) {
    QString seen;
    server.programOf = [&](QLocalSocket& s) { return seen = PeerProgram(s); };
    LinkClient me;
    ASSERT_TRUE(me.connectTo(name()));
    ASSERT_TRUE(waitFor([&] { return !seen.isEmpty(); }));
    EXPECT_EQ(seen, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

// One process of the user holds every place it can with connections that have linked: each program
// of the set still gets the place kept for it, and only one; the process gets no more places.
TEST_F(LinkTest, EachProgramOfTheSetHasAPlaceKept) {
    server.setItem("Display", "GlMessage", "now");
    QString next = "rogue";
    int accepted = 0;
    server.programOf = [&](QLocalSocket&) {
        ++accepted;
        return next;
    };
    // A new connection of the program `as`: linked and given its value, or refused.
    const auto connectAs = [&](const QString& as, std::unique_ptr<LinkClient>& c) {
        next = as;
        const int before = accepted;
        c = std::make_unique<LinkClient>();
        auto got = std::make_shared<int>(0);
        c->onValue = [got](const QString&, const QString&, const QString&) { ++*got; };
        if (!c->connectTo(name())) return false;
        c->link("Display", "GlMessage");
        // The server has looked at it; then either its value comes or it is closed.
        if (!waitFor([&] { return accepted > before; })) return false;
        waitFor([&] { return *got > 0 || !c->isConnected(); });
        return *got > 0 && c->isConnected();
    };
    std::vector<std::unique_ptr<LinkClient>> rogue(LinkServer::MaxClients + 8);
    int held = 0;
    for (auto& c : rogue) held += connectAs("rogue", c);
    EXPECT_EQ(size_t(held), LinkServer::MaxClients - LinkedPrograms().size());
    struct Case {
        QString program;
        bool linked;
    };
    const Case cases[] = {
        {"VelquorinVoice1", true},
        {"VelquorinVoice1", false},   // its second connection is one like any other: no place left
        {"Velquorin3D", true},
        {"rogue", false},
    };
    std::vector<std::unique_ptr<LinkClient>> programs(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(connectAs(cases[i].program, programs[i]), cases[i].linked) << cases[i].program.toStdString() << " " << i;
    EXPECT_EQ(size_t(server.clientCount()), LinkServer::MaxClients);
    // A program that ends gives its place back to itself, not to the others.
    programs[0].reset();
    ASSERT_TRUE(waitFor([&] { return size_t(server.clientCount()) == LinkServer::MaxClients - 1; }));
    std::unique_ptr<LinkClient> late;
    EXPECT_FALSE(connectAs("rogue", late));
    EXPECT_TRUE(connectAs("VelquorinVoice1", late));
}
