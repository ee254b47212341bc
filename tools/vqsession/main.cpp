// vqsession: the session service of Velquorin.Net. Keeps, for each session, a host channel (the
// host's last post, read by the clients) and a client channel (the clients' posts in order, read by
// the host), over HTTPS only. Run "vqsession --help" for its options.
//
// Prints "listening <port>" once it accepts connections.
//
//   POST /dancefloors                 new session: "session=<id>&host=<secret>&invite=<token>&idle=<s>"
//                                     (the session ends when its host has not polled for <s> seconds)
//   GET  /dancefloors                 connection check: "ok"
//   GET  /dancefloors/<id>1/command   host channel (host secret or invitation token)
//   POST /dancefloors/<id>1/command   body "command=<payload>" (host secret only)
//   GET  /dancefloors/<id>2/command   client channel, the next unread post (host secret only)
//   GET  /dancefloors/<id>2/commands  client channel, up to ReadBatch unread posts, one a line, in
//                                     the order /command would give them (host secret only)
//   POST /dancefloors/<id>2/command   body "command=<payload>" (invitation, client key or host secret)
//   POST /dancefloors/<id>/clients    a joining client's own key: "client=<key>" (invitation token);
//                                     the client key then stands for the invitation in its requests
// The key travels in the header "X-Session-Key". Refusals answer with a text holding "error".
// Nothing a user typed is logged.
//
// What one client can cost is bounded, counted per client address (an IPv6 client by its /64):
// - refused keys: an unknown session and a wrong key get the same answer; after FailureLimit
//   refusals within FailureWindow seconds the address's further refusals are answered 429 for the
//   rest of the window, so that the answers tell nothing about which sessions exist. Only
//   refusals are counted, and a request with a valid key is never refused for them: a program
//   still polling a lost session does not lock out a new host behind the same address;
// - authenticated requests: counted against their own session's budget (host and clients apart),
//   never against another's. A client that has joined has a key of its own and is counted by it,
//   so that many clients behind one address (a club hall's network) each have their budget; a
//   request with the invitation itself (the join, before a client has its key) is counted per
//   client address within the session. The host reads the clients' posts in turns, address by
//   address and client by client, so that one client posting as fast as it can delays another's
//   post by one read at most;
// - new sessions: CreateLimitPerAddress per CreateWindow seconds and address; at most
//   CreateLimitTotal sessions at once that their host has not polled yet (a slot is free again
//   when such a session ends or is polled); a session whose host has not polled for the idle
//   time ends;
// - connections: at most ConnectionsPerAddress open at once per address, ConnectionsPerTrusted for
//   an address that has used a valid key lately (a club behind one address), ConnectionLimit in all;
//   with all places taken, a new connection takes the place of a waiting one (no reply under way)
//   of the address holding the most, preferring addresses that have not used a valid key lately,
//   so that a flood of connections leaves room for the requests of polled sessions; a connection
//   that has not completed its handshake and request within the request timeout is closed.
// Memory that a flood of connections took is given back to the system once it is over.
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <cstdio>
#include <deque>
#include <optional>

#include <malloc.h>

namespace {

constexpr int PayloadLimit = 64;            // bytes of a posted payload (no control characters)
constexpr int ReadBatch = 16;               // client posts the host reads in one request at most
constexpr int RequestLimit = 4096;          // bytes of a whole request
constexpr int ClientQueueLimit = 512;       // unread client posts kept per session
constexpr int SessionLimit = 1000;          // sessions at one time
constexpr int RatePerSecond = 40;           // host requests per session and second; requests with the
                                            // invitation per session and second (a burst of JoinBurst)
constexpr int RatePerClient = 16;           // requests per second of a joined client (its own key), and
                                            // with the invitation per session and address (a burst of
                                            // JoinBurst)
constexpr int JoinBurst = 64;               // requests with the invitation at once: a club joining
constexpr int ClientQueueShare = 6;         // unread posts of one client (or address, with the invitation)
constexpr int ClientsCounted = 64;          // client addresses counted apart per session
constexpr int ClientsPerSession = 64;       // client keys of a session
constexpr qint64 ClientKeyIdle = 60;        // seconds after which a silent client's key may give way
constexpr int FailureLimit = 20;            // refused keys per address and window
constexpr qint64 FailureWindow = 60;        // seconds
constexpr int CreateLimitPerAddress = 20;   // new sessions per address and window
constexpr int CreateLimitTotal = 200;       // sessions not polled by their host yet, in all
constexpr qint64 CreateWindow = 600;        // seconds
constexpr int ConnectionsPerAddress = 32;   // open connections per address: a club joining at once
constexpr int ConnectionsPerTrusted = 64;   // of an address that has used a valid key lately
constexpr int ConnectionLimit = 512;        // open connections in all
constexpr int AddressLimit = 20000;         // addresses remembered at one time
constexpr int TrimAfterPeak = 64;           // connections at once after which memory is given back
constexpr int TrimDelayMs = 1000;           // once the sockets of a flood are gone
constexpr int TrimAgainMs = 3000;           // the second pass
constexpr qint64 TrustedFor = 600;          // seconds an address that used a valid key is preferred

const char* const Usage =
    "Usage: vqsession --cert FILE --key FILE [--address ADDRESS] [--port PORT]\n"
    "                 [--lifetime SECONDS] [--idle SECONDS] [--timeout SECONDS]\n"
    "\n"
    "The session service of Velquorin.Net (HTTPS only).\n"
    "\n"
    "  --cert FILE        the service's certificate (PEM), chain first-to-last\n"
    "  --key FILE         its RSA private key (PEM, not encrypted)\n"
    "  --address ADDRESS  the address to listen on (default 127.0.0.1)\n"
    "  --port PORT        the port (default 0: any free port)\n"
    "  --lifetime SECONDS a session ends this long after it was made (default 43200)\n"
    "  --idle SECONDS     a session ends when its host has not polled this long (default 120)\n"
    "  --timeout SECONDS  a connection must complete its request within this time (default 5)\n"
    "  --help             this text\n"
    "\n"
    "Prints \"listening <port>\" once it accepts connections, then one status code per request.\n"
    "A certificate for a test on this machine:\n"
    "  openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj /CN=127.0.0.1 \\\n"
    "    -addext subjectAltName=IP:127.0.0.1 -keyout key.pem -out cert.pem\n"
    "and give cert.pem to the program as the further certificate authority.\n";

// Requests within the current second.
struct Rate {
    qint64 second = 0;
    int count = 0;
    // Counts one more at now; false beyond the limit.
    bool take(qint64 now, int limit) {
        if (now != second) second = now, count = 0;
        return ++count <= limit;
    }
};

// Requests at a steady rate with a burst: `burst` at once, then `rate` a second.
struct Bucket {
    qint64 ms = -1;
    double tokens = 0;
    // Takes one at now (ms); false when none is left.
    bool take(qint64 now, int rate, int burst) {
        tokens = ms < 0 ? burst : std::min<double>(burst, tokens + double(now - ms) * rate / 1000.0);
        ms = now;
        if (tokens < 1) return false;
        tokens -= 1;
        return true;
    }
};

struct Post {
    QByteArray from;      // the client address that posted it
    QByteArray sender;    // the client: its key, or its address for a post with the invitation
    QByteArray payload;
};

// A client that has joined and has a key of its own.
struct Guest {
    QByteArray address;   // where it asked for its key
    qint64 seen = 0;      // its last request
    Rate rate;
};

struct Session {
    QByteArray hostSecret, invitation;
    QByteArray hostChannel;                    // the host's last post
    std::deque<Post> clientQueue;              // the clients' posts not read yet
    QByteArray clientChannel;                  // the client post read last
    qint64 created = 0;
    qint64 lastHostPoll = 0;                   // the host's last authenticated request
    bool polled = false;                       // the host has polled since the session was made
    Rate host;                                 // the host's requests
    Bucket guests;                             // requests with the invitation
    QHash<QByteArray, Bucket> clients;         // each client address's requests with the invitation
    QHash<QByteArray, Guest> keys;             // the joined clients, by their key
    quint64 reads = 0;                         // client posts the host has read
    QHash<QByteArray, quint64> addressRead, senderRead;   // the read when each was last served
};

// A count within a fixed window of time.
struct Window {
    qint64 start = 0;
    int count = 0;
    // Counts one more at now; false when the limit was reached already in this window.
    bool take(qint64 now, qint64 length, int limit) {
        if (now - start >= length) start = now, count = 0;
        if (count >= limit) return false;
        ++count;
        return true;
    }
    bool full(qint64 now, qint64 length, int limit) const { return now - start < length && count >= limit; }
};

struct Address {
    Window failures, creations;
    int connections = 0;
    qint64 trusted = -TrustedFor;              // when it last used a valid key
};

// An open connection: its client address and its place in the order of arrival.
struct Connection {
    QByteArray client;
    quint64 order = 0;
};

QByteArray randomHex(int bytes) {
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char& c : raw) c = char(QRandomGenerator::system()->bounded(256));
    return raw.toHex();
}

bool sameKey(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size() || a.isEmpty()) return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i) diff |= uchar(a[i]) ^ uchar(b[i]);
    return diff == 0;
}

// The client an address stands for: an IPv4 address itself, an IPv6 address by its /64.
QByteArray clientOf(const QHostAddress& peer) {
    bool v4 = false;
    const quint32 ip4 = peer.toIPv4Address(&v4);
    if (v4) return "4:" + QByteArray::number(ip4);
    const Q_IPV6ADDR ip6 = peer.toIPv6Address();
    return "6:" + QByteArray(reinterpret_cast<const char*>(ip6.c), 8).toHex();
}

qint64 now() { return QDateTime::currentSecsSinceEpoch(); }

// "1 second", "12 seconds": the wait a refusal names.
QByteArray againIn(qint64 seconds) {
    seconds = std::max<qint64>(1, seconds);
    return QByteArray::number(seconds) + (seconds == 1 ? " second" : " seconds");
}

// A budget per second is spent: a second later there is room again.
const QByteArray TooManyRequests = "error: too many requests; try again in 1 second";

class Service : public QTcpServer {
public:
    QSslConfiguration tls;
    qint64 lifetimeSecs = 43200;
    qint64 idleSecs = 120;
    int timeoutMs = 5000;

    Service() {
        trimLater.setSingleShot(true);
        connect(&trimLater, &QTimer::timeout, this, [this] { trim(); });
    }

protected:
    void incomingConnection(qintptr fd) override {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(fd)) {
            delete socket;
            return;
        }
        const QByteArray client = clientOf(socket->peerAddress());
        prune();
        const Address& from = addresses[client];
        if (from.connections >= (trusted(from, now()) ? ConnectionsPerTrusted : ConnectionsPerAddress) ||
            (open >= ConnectionLimit && !makeRoomFor(client))) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        ++addresses[client].connections;
        ++open;
        peak = std::max(peak, open);
        clients.insert(socket, Connection{client, ++arrivals});
        socket->setSslConfiguration(tls);
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { onData(socket); });
        connect(socket, &QSslSocket::disconnected, this, [this, socket] { release(socket); });
        connect(socket, &QSslSocket::sslErrors, socket, [socket](const QList<QSslError>&) { socket->abort(); });
        // The handshake and the whole request within the timeout, or the connection is closed.
        QTimer::singleShot(timeoutMs, socket, [this, socket] {
            socket->abort();
            release(socket);
        });
        socket->startServerEncryption();
    }

private:
    QHash<int, Session> sessions;
    QHash<QSslSocket*, QByteArray> pending;   // the request read so far
    QHash<QSslSocket*, Connection> clients;   // each open connection
    QHash<QByteArray, Address> addresses;
    QSet<QSslSocket*> answered;               // the reply is on its way: nothing more is read
    int open = 0;
    int peak = 0;                             // the most connections open since memory was given back
    QTimer trimLater;
    int trimPass = 0;
    quint64 arrivals = 0;

    bool trusted(const Address& a, qint64 t) const { return t - a.trusted < TrustedFor; }

    // All places are taken: closes the waiting connection (no reply under way) that stands
    // furthest from a fair share, when it stands further from one than the newcomer would: an
    // address that has not used a valid key lately before one that has, then the address holding
    // the most connections, then the oldest. False when none may give way.
    bool makeRoomFor(const QByteArray& client) {
        const qint64 t = now();
        const Address& mine = addresses[client];
        QSslSocket* victim = nullptr;
        bool victimTrusted = true;
        int victimHolds = 0;
        quint64 victimOrder = 0;
        for (auto it = clients.cbegin(); it != clients.cend(); ++it) {
            if (answered.contains(it.key())) continue;
            const Address& a = addresses[it->client];
            const bool tr = trusted(a, t);
            const bool worse = victim == nullptr || (!tr && victimTrusted) ||
                               (tr == victimTrusted && (a.connections > victimHolds ||
                                                        (a.connections == victimHolds && it->order < victimOrder)));
            if (!worse) continue;
            victim = it.key();
            victimTrusted = tr;
            victimHolds = a.connections;
            victimOrder = it->order;
        }
        if (!victim) return false;
        const bool mineTrusted = trusted(mine, t);
        if (!(victimHolds > mine.connections + 1 || (!victimTrusted && mineTrusted))) return false;
        victim->abort();
        release(victim);
        return true;
    }

    // A closed connection gives back its place; once only.
    void release(QSslSocket* socket) {
        const auto it = clients.find(socket);
        if (it == clients.end()) return;
        const auto a = addresses.find(it->client);
        if (a != addresses.end()) --a->connections;
        --open;
        clients.erase(it);
        pending.remove(socket);
        answered.remove(socket);
        socket->deleteLater();
        // After a flood the memory its connections took goes back to the system. The sockets
        // and their TLS state are freed only when the event loop deletes them, so the heap is
        // trimmed a moment later, also while the polls of running sessions keep a few
        // connections open.
        if (peak > TrimAfterPeak && open <= peak / 8) {
            peak = open;
            trimPass = 0;
            trimLater.start(TrimDelayMs);
        }
    }

    // Gives back the memory the connections of a flood took: the tables' room and the heap's free
    // pages.
    void trim() {
        clients.squeeze();
        pending.squeeze();
        answered.squeeze();
        malloc_trim(0);
        // The first pass leaves part of the free memory in pieces that the heap joins only with
        // its next work; a second pass a little later gives that back too (3 x 512 TLS
        // connections: 28 to 30 MB after the first pass, 21 to 22 MB after the second).
        if (++trimPass < 2) trimLater.start(TrimAgainMs);
    }

    // Forgets addresses with nothing left to count, so that the table stays bounded.
    void prune() {
        if (addresses.size() < AddressLimit) return;
        const qint64 t = now();
        for (auto it = addresses.begin(); it != addresses.end();)
            it = it->connections == 0 && t - it->failures.start >= FailureWindow &&
                         t - it->creations.start >= CreateWindow
                     ? addresses.erase(it)
                     : std::next(it);
    }

    void reply(QSslSocket* socket, int status, const QByteArray& body) {
        static const QHash<int, QByteArray> reasons{{200, "OK"}, {400, "Bad Request"}, {403, "Forbidden"},
                                                    {404, "Not Found"}, {413, "Payload Too Large"},
                                                    {429, "Too Many Requests"}, {503, "Service Unavailable"}};
        QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " " + reasons.value(status, "Error") + "\r\n";
        out += "Content-Type: text/plain; charset=utf-8\r\nCache-Control: no-store\r\nConnection: close\r\n";
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        socket->write(out);
        socket->disconnectFromHost();
        pending.remove(socket);
        answered.insert(socket);
        std::printf("%d\n", status);   // the status only: no paths, keys or payloads
        std::fflush(stdout);
    }
    void expire() {
        const qint64 t = now();
        for (auto it = sessions.begin(); it != sessions.end();)
            it = t - it->created > lifetimeSecs || t - it->lastHostPoll > idleSecs ? sessions.erase(it) : std::next(it);
    }

    void onData(QSslSocket* socket) {
        if (!clients.contains(socket)) return;
        if (answered.contains(socket)) {
            socket->readAll();
            return;
        }
        QByteArray& buf = pending[socket];
        buf += socket->read(RequestLimit + 1 - buf.size());
        if (buf.size() > RequestLimit) return reply(socket, 413, "error: request too long");
        const int headEnd = buf.indexOf("\r\n\r\n");
        if (headEnd < 0) return;
        const QList<QByteArray> lines = buf.left(headEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        if (first.size() != 3) return reply(socket, 400, "error: bad request");
        qsizetype length = 0;
        QByteArray key;
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines[i].indexOf(':');
            if (colon < 0) continue;
            const QByteArray name = lines[i].left(colon).trimmed().toLower(), value = lines[i].mid(colon + 1).trimmed();
            if (name == "content-length") length = value.toLongLong();
            if (name == "x-session-key") key = value;
        }
        if (length < 0 || length > RequestLimit) return reply(socket, 413, "error: request too long");
        if (buf.size() < headEnd + 4 + length) return;
        const QByteArray body = buf.mid(headEnd + 4, length);
        handle(socket, clients.value(socket).client, first[0], first[1], key, body);
    }

    void create(QSslSocket* socket, Address& a) {
        const qint64 t = now();
        if (sessions.size() >= SessionLimit)
            return reply(socket, 503, "error: busy, too many sessions; try again in a few minutes");
        // Sessions that their host has not polled yet hold a slot until they are polled or end.
        int waiting = 0;
        qint64 soonest = idleSecs;
        for (const Session& s : std::as_const(sessions)) {
            if (s.polled) continue;
            ++waiting;
            soonest = std::min(soonest, std::min(s.lastHostPoll + idleSecs, s.created + lifetimeSecs) + 1 - t);
        }
        if (waiting >= CreateLimitTotal)
            return reply(socket, 503, "error: busy, too many sessions; try again in " +
                                          QByteArray::number(std::max<qint64>(1, soonest)) + " seconds");
        if (!a.creations.take(t, CreateWindow, CreateLimitPerAddress))
            return reply(socket, 429, "error: too many new sessions from this address; try again in " +
                                          QByteArray::number(CreateWindow - (t - a.creations.start)) + " seconds");
        int id = 0;
        do id = QRandomGenerator::system()->bounded(10000, 100000);
        while (sessions.contains(id));
        Session s;
        s.hostSecret = randomHex(16);
        s.invitation = randomHex(16);
        s.created = s.lastHostPoll = t;
        sessions.insert(id, s);
        return reply(socket, 200, "session=" + QByteArray::number(id) + "&host=" + s.hostSecret + "&invite=" +
                                      s.invitation + "&idle=" + QByteArray::number(idleSecs));
    }

    void handle(QSslSocket* socket, const QByteArray& client, const QByteArray& method, const QByteArray& path,
                const QByteArray& key, const QByteArray& body) {
        expire();
        Address& a = addresses[client];
        const qint64 t = now();
        if (path == "/dancefloors") {
            if (method == "GET") return reply(socket, 200, "ok");
            if (method != "POST") return reply(socket, 400, "error: bad request");
            return create(socket, a);
        }
        static const QRegularExpression joinPath(QStringLiteral("^/dancefloors/([1-9][0-9]{4})/clients$"));
        const auto joining = joinPath.match(QString::fromLatin1(path));
        if (joining.hasMatch()) {
            if (method != "POST") return reply(socket, 400, "error: bad request");
            const auto it = sessions.find(joining.captured(1).toInt());
            if (it == sessions.end() || !sameKey(key, it->invitation)) return refuse(socket, a, t);
            a.trusted = t;
            if (!invitedRate(*it, client)) return reply(socket, 429, TooManyRequests);
            return admit(socket, *it, client, t);
        }
        static const QRegularExpression channelPath(
            QStringLiteral("^/dancefloors/([1-9][0-9]{4})([12])/command(s?)$"));
        const auto m = channelPath.match(QString::fromLatin1(path));
        const bool batch = m.hasMatch() && !m.captured(3).isEmpty();
        if (!m.hasMatch() || (batch && (m.captured(2) != u"2" || method != "GET")))
            return reply(socket, 404, "error: not found");
        const auto it = sessions.find(m.captured(1).toInt());
        const bool host = it != sessions.end() && sameKey(key, it->hostSecret);
        const bool invited = it != sessions.end() && sameKey(key, it->invitation);
        Guest* guest = nullptr;
        if (it != sessions.end() && !host && !invited && key.size() == 32) {
            const auto g = it->keys.find(key);
            if (g != it->keys.end()) guest = &*g;
        }
        const bool hostChannel = m.captured(2) == u"1";
        const bool get = method == "GET";
        if (!get && method != "POST") return reply(socket, 400, "error: bad request");
        // Reading the clients' channel and posting on the host's take the host's secret.
        const bool guestSide = invited || guest;
        const bool allowed = get ? (hostChannel ? host || guestSide : host) : (hostChannel ? host : host || guestSide);
        if (!allowed) return refuse(socket, a, t);
        a.trusted = t;
        Session& s = *it;
        if (host) {
            s.lastHostPoll = t, s.polled = true;
            if (!s.host.take(t, RatePerSecond)) return reply(socket, 429, TooManyRequests);
        } else if (guest) {
            // A joined client spends its own budget only.
            guest->seen = t;
            if (!guest->rate.take(t, RatePerClient)) return reply(socket, 429, TooManyRequests);
        } else if (!invitedRate(s, client)) {
            return reply(socket, 429, TooManyRequests);
        }
        if (get) {
            if (hostChannel) return reply(socket, 200, s.hostChannel);
            if (!batch || s.clientQueue.empty()) {
                readNext(s);
                return reply(socket, 200, s.clientChannel);
            }
            QByteArray posts;
            for (int n = 0; n < ReadBatch && !s.clientQueue.empty(); ++n) {
                readNext(s);
                posts += (n ? "\n" : "") + s.clientChannel;
            }
            return reply(socket, 200, posts);
        }
        if (!body.startsWith("command=")) return reply(socket, 400, "error: bad request");
        const QByteArray payload = QByteArray::fromPercentEncoding(body.mid(8).replace('+', ' '));
        if (payload.size() > PayloadLimit) return reply(socket, 413, "error: payload too long");
        // One post is one line of the host's batch: no line breaks or other control characters.
        if (std::any_of(payload.begin(), payload.end(), [](char c) { return uchar(c) < 0x20 || c == 0x7f; }))
            return reply(socket, 400, "error: bad request");
        if (hostChannel) {
            s.hostChannel = payload;
        } else if (payload.isEmpty() && host) {
            s.clientQueue.clear();
            s.clientChannel.clear();
            s.addressRead.clear();
            s.senderRead.clear();
        } else {
            if (int(s.clientQueue.size()) >= ClientQueueLimit) return reply(socket, 429, "error: queue full");
            const QByteArray sender = host ? QByteArray("h") : guest ? key : "a" + client;
            const auto waiting = std::count_if(s.clientQueue.begin(), s.clientQueue.end(),
                                               [&](const Post& p) { return p.sender == sender; });
            if (!host && waiting >= ClientQueueShare)
                return reply(socket, 429, guest ? "error: too many posts waiting from this client; try again shortly"
                                                : "error: too many posts waiting from this address; try again shortly");
            s.clientQueue.push_back(Post{client, sender, payload});
        }
        return reply(socket, 200, "");
    }

    // A key that is no key of the session: refused alike whether the session exists or not, and
    // counted against the address.
    void refuse(QSslSocket* socket, Address& a, qint64 t) {
        // An address that has been refused too often is answered alike for every session.
        if (!a.failures.take(t, FailureWindow, FailureLimit))
            return reply(socket, 429, "error: refused, too many refusals from this address");
        return reply(socket, 403, "error: refused");
    }

    // A joining client's own key. With every place of the session's clients taken, the client
    // silent the longest gives way once it has been silent ClientKeyIdle seconds.
    void admit(QSslSocket* socket, Session& s, const QByteArray& client, qint64 t) {
        if (s.keys.size() >= ClientsPerSession) {
            auto oldest = s.keys.begin();
            for (auto g = s.keys.begin(); g != s.keys.end(); ++g)
                if (g->seen < oldest->seen) oldest = g;
            if (t - oldest->seen < ClientKeyIdle)
                return reply(socket, 429, "error: too many clients in this session; try again in " +
                                              againIn(ClientKeyIdle - (t - oldest->seen)));
            s.keys.erase(oldest);
        }
        QByteArray k;
        do k = randomHex(16);
        while (s.keys.contains(k) || k == s.hostSecret || k == s.invitation);
        s.keys.insert(k, Guest{client, t, {}});
        return reply(socket, 200, "client=" + k);
    }

    // The host reads the clients' posts in turns: first the address whose post it read longest
    // ago, then within it the client whose post it read longest ago, then the oldest post of that
    // client. A client that has nothing waiting is not remembered, so its next post is read first.
    static void readNext(Session& s) {
        if (s.clientQueue.empty()) return;
        auto best = s.clientQueue.begin();
        quint64 bestAddress = 0, bestSender = 0;
        for (auto p = s.clientQueue.begin(); p != s.clientQueue.end(); ++p) {
            const quint64 byAddress = s.addressRead.value(p->from), bySender = s.senderRead.value(p->sender);
            if (p == s.clientQueue.begin() || byAddress < bestAddress ||
                (byAddress == bestAddress && bySender < bestSender))
                best = p, bestAddress = byAddress, bestSender = bySender;
        }
        ++s.reads;
        s.addressRead[best->from] = s.reads;
        s.senderRead[best->sender] = s.reads;
        s.clientChannel = best->payload;
        s.clientQueue.erase(best);
        // Only those with posts waiting need their turn remembered: the tables stay small.
        if (s.addressRead.size() + s.senderRead.size() > 4 * ClientsPerSession) {
            QSet<QByteArray> from, senders;
            for (const Post& p : s.clientQueue) from.insert(p.from), senders.insert(p.sender);
            for (auto it = s.addressRead.begin(); it != s.addressRead.end();)
                it = from.contains(it.key()) ? std::next(it) : s.addressRead.erase(it);
            for (auto it = s.senderRead.begin(); it != s.senderRead.end();)
                it = senders.contains(it.key()) ? std::next(it) : s.senderRead.erase(it);
        }
    }

    // Counts a request with the invitation against its address's budget within the session, then
    // against the session's; false beyond either. Both allow a burst, so that a club joining at
    // once is served.
    static bool invitedRate(Session& s, const QByteArray& client) {
        const qint64 ms = QDateTime::currentMSecsSinceEpoch();
        if (!s.clients.contains(client) && s.clients.size() >= ClientsCounted) {
            // An address whose budget has filled up again needs no entry.
            constexpr qint64 refill = 1000LL * JoinBurst / RatePerClient;
            for (auto it = s.clients.begin(); it != s.clients.end();)
                it = ms - it->ms >= refill ? s.clients.erase(it) : std::next(it);
            if (s.clients.size() >= ClientsCounted) return false;
        }
        return s.clients[client].take(ms, RatePerClient, JoinBurst) && s.guests.take(ms, RatePerSecond, JoinBurst);
    }
};

// A whole number of seconds from 1 to a day, or nullopt.
std::optional<qint64> seconds(const QString& text, qint64 most) {
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok || v < 1 || v > most) return std::nullopt;
    return v;
}

int usageError(const char* what) {
    std::fprintf(stderr, "vqsession: %s\n\n%s", what, Usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString certFile, keyFile, address = "127.0.0.1";
    int port = 0;
    qint64 lifetime = 43200, idle = 120, timeout = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& name = args[i];
        if (name == "--help" || name == "-h") {
            std::printf("%s", Usage);
            return 0;
        }
        if (i + 1 >= args.size()) return usageError("an option lacks its value");
        const QString value = args[++i];
        std::optional<qint64> n;
        if (name == "--cert") certFile = value;
        else if (name == "--key") keyFile = value;
        else if (name == "--address") address = value;
        else if (name == "--port") {
            if (!(n = seconds(value, 65535)) && value != "0") return usageError("the port is not a number from 0 to 65535");
            port = n ? int(*n) : 0;
        } else if (name == "--lifetime") {
            if (!(n = seconds(value, 7 * 86400))) return usageError("the lifetime is not a number of seconds");
            lifetime = *n;
        } else if (name == "--idle") {
            if (!(n = seconds(value, 86400))) return usageError("the idle time is not a number of seconds");
            idle = *n;
        } else if (name == "--timeout") {
            if (!(n = seconds(value, 600))) return usageError("the timeout is not a number of seconds");
            timeout = *n;
        } else {
            return usageError("unknown option");
        }
    }
    if (certFile.isEmpty() || keyFile.isEmpty()) return usageError("the certificate and the key are needed");
    QFile cf(certFile), kf(keyFile);
    if (!cf.open(QIODevice::ReadOnly) || !kf.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "vqsession: cannot read the certificate or key\n");
        return 2;
    }
    const QList<QSslCertificate> chain = QSslCertificate::fromData(cf.readAll(), QSsl::Pem);
    const QSslKey key(kf.readAll(), QSsl::Rsa, QSsl::Pem);
    if (chain.isEmpty() || key.isNull()) {
        std::fprintf(stderr, "vqsession: the certificate or key is not valid\n");
        return 2;
    }
    const QHostAddress listenOn(address);
    if (listenOn.isNull()) return usageError("the address is not an IP address");
    Service service;
    service.lifetimeSecs = lifetime;
    service.idleSecs = idle;
    service.timeoutMs = int(timeout * 1000);
    service.tls = QSslConfiguration::defaultConfiguration();
    service.tls.setLocalCertificateChain(chain);
    service.tls.setPrivateKey(key);
    service.tls.setPeerVerifyMode(QSslSocket::VerifyNone);   // clients are not asked for certificates
    service.tls.setCaCertificates({});   // nor checked: no connection carries the system's authorities
    service.tls.setProtocol(QSsl::TlsV1_2OrLater);
    if (!service.listen(listenOn, quint16(port))) {
        std::fprintf(stderr, "vqsession: cannot listen\n");
        return 2;
    }
    std::printf("listening %d\n", int(service.serverPort()));
    std::fflush(stdout);
    return app.exec();
}
