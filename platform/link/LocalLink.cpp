#include "platform/link/LocalLink.h"

#include "platform/ui/UserAction.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <set>

#include <sys/socket.h>
#include <unistd.h>

namespace platform::link {

// ---- framing ----------------------------------------------------------------------------------------

int FieldCount(Kind kind) {
    switch (kind) {
    case Kind::Link:
    case Kind::Unlink:
    case Kind::Post: return 2;
    case Kind::Value: return 3;
    }
    return -1;
}

namespace {

void appendLength(QByteArray& out, quint32 n) {
    char b[4];
    qToBigEndian(n, b);
    out.append(b, 4);
}

quint32 lengthAt(const QByteArray& in, qsizetype at) { return qFromBigEndian<quint32>(in.constData() + at); }

bool knownKind(char c) { return c == 'L' || c == 'U' || c == 'P' || c == 'V'; }

// One payload: the kind byte, then exactly FieldCount fields filling it to the end.
std::optional<Message> parsePayload(const QByteArray& p) {
    if (p.isEmpty() || !knownKind(p[0])) return std::nullopt;
    Message m;
    m.kind = static_cast<Kind>(p[0]);
    qsizetype at = 1;
    for (int f = 0; f < FieldCount(m.kind); ++f) {
        if (p.size() - at < 4) return std::nullopt;
        const quint32 n = lengthAt(p, at);
        at += 4;
        if (n > quint32(p.size() - at)) return std::nullopt;
        m.fields << QString::fromUtf8(p.constData() + at, qsizetype(n));
        at += qsizetype(n);
    }
    if (at != p.size()) return std::nullopt;
    return m;
}

}  // namespace

QByteArray EncodeFrame(const Message& message) {
    QByteArray payload(1, static_cast<char>(message.kind));
    for (const QString& f : message.fields) {
        const QByteArray u = f.toUtf8();
        appendLength(payload, quint32(u.size()));
        payload += u;
    }
    QByteArray frame;
    appendLength(frame, quint32(payload.size()));
    return frame + payload;
}

bool DecodeFrames(QByteArray& buffer, std::vector<Message>& out) {
    qsizetype at = 0;
    bool ok = true;
    while (buffer.size() - at >= 4) {
        const quint32 n = lengthAt(buffer, at);
        if (n == 0 || n > quint32(MaxFrameBytes)) {
            ok = false;
            break;
        }
        if (quint32(buffer.size() - at - 4) < n) break;
        auto m = parsePayload(buffer.mid(at + 4, qsizetype(n)));
        if (!m) {
            ok = false;
            break;
        }
        out.push_back(std::move(*m));
        at += 4 + qsizetype(n);
    }
    buffer.remove(0, at);
    return ok;
}

QString DefaultServerName() {
    const QString chosen = qEnvironmentVariable("VELQUORIN_LINK");
    if (!chosen.isEmpty()) return chosen;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("velquorin-link-%1").arg(::getuid()));
}

bool PeerIsSameUser(QLocalSocket& socket) {
    const qintptr fd = socket.socketDescriptor();
    if (fd < 0) return false;
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
        return false;
    return cred.uid == ::getuid();
}

QString PeerProgram(QLocalSocket& socket) {
    const qintptr fd = socket.socketDescriptor();
    if (fd < 0) return {};
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
        return {};
    QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(cred.pid));
    // A program whose file was replaced while it ran (an upgrade) is still the same program.
    if (exe.endsWith(QStringLiteral(" (deleted)"))) exe.chop(10);
    return QFileInfo(exe).fileName();
}

// ---- server ------------------------------------------------------------------------------------------

LinkServer::LinkServer(QObject* parent) : QObject(parent) {}

LinkServer::~LinkServer() { close(); }

bool LinkServer::listen(const QString& name, QString* error) {
    close();
    // A socket that answers belongs to a program still running: leave it alone. One that does
    // not is left over from a program that ended and is removed.
    {
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(200)) {
            probe.abort();
            if (error) *error = QStringLiteral("Another program already serves the link %1.").arg(name);
            return false;
        }
    }
    QLocalServer::removeServer(name);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name)) {
        if (error) *error = server_->errorString();
        delete server_;
        server_ = nullptr;
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] { onNewConnection(); });
    return true;
}

void LinkServer::close() {
    for (Client& c : clients_) {
        c.socket->disconnect(this);
        c.socket->abort();
        c.socket->deleteLater();
    }
    clients_.clear();
    if (server_) {
        server_->close();
        delete server_;
        server_ = nullptr;
    }
}

bool LinkServer::isListening() const { return server_ && server_->isListening(); }
QString LinkServer::serverName() const { return server_ ? server_->fullServerName() : QString(); }

QString LinkServer::item(const QString& topic, const QString& item) const {
    const auto it = items_.find({topic, item});
    return it == items_.end() ? QString() : it->second;
}

int LinkServer::linkedCount(const QString& topic, const QString& item) const {
    int n = 0;
    for (const Client& c : clients_)
        for (const auto& l : c.links)
            if (l.first == topic && l.second == item) ++n;
    return n;
}

size_t LinkServer::queuedFor(int client) const {
    return client >= 0 && client < clientCount() ? clients_[size_t(client)].queue.size() : 0;
}

size_t LinkServer::linksOf(int client) const {
    return client >= 0 && client < clientCount() ? clients_[size_t(client)].links.size() : 0;
}

bool LinkServer::holds(const QString& program) const {
    return std::any_of(clients_.begin(), clients_.end(), [&](const Client& c) { return c.program == program; });
}

LinkServer::Client* LinkServer::find(QLocalSocket* socket) {
    for (Client& c : clients_)
        if (c.socket == socket) return &c;
    return nullptr;
}

void LinkServer::onNewConnection() {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        if (!(peerCheck ? peerCheck(*s) : PeerIsSameUser(*s))) {
            s->abort();
            s->deleteLater();
            continue;
        }
        // A program of the set without a connection takes the place kept for it; the places kept
        // for the others stay free.
        const QString program = programOf ? programOf(*s) : PeerProgram(*s);
        const bool ownPlace = LinkedPrograms().contains(program) && !holds(program);
        size_t kept = 0;
        for (const QString& p : LinkedPrograms())
            if (!holds(p) && !(ownPlace && p == program)) ++kept;
        if (clients_.size() + kept >= MaxClients) {
            // The oldest connection that has sent nothing yet gives way; a program's kept place never.
            const auto quiet = std::find_if(clients_.begin(), clients_.end(),
                                            [](const Client& c) { return !c.spoke && c.program.isEmpty(); });
            if (quiet == clients_.end() || clients_.size() + kept > MaxClients) {
                s->abort();
                s->deleteLater();
                continue;
            }
            drop(quiet->socket);
        }
        clients_.push_back(Client{s, {}, {}, {}, 0, false, ownPlace ? program : QString()});
        connect(s, &QLocalSocket::readyRead, this, [this, s] { onReadyRead(s); });
        connect(s, &QLocalSocket::bytesWritten, this, [this, s] {
            if (Client* c = find(s)) flush(*c);
        });
        // A dead client is dropped from the event loop, never inside a write to it.
        connect(s, &QLocalSocket::disconnected, this, [this, s] { drop(s); }, Qt::QueuedConnection);
        connect(
            s, &QLocalSocket::errorOccurred, this,
            [this, s](QLocalSocket::LocalSocketError e) {
                if (e != QLocalSocket::SocketTimeoutError) drop(s);
            },
            Qt::QueuedConnection);
    }
}

void LinkServer::drop(QLocalSocket* socket) {
    for (auto it = clients_.begin(); it != clients_.end(); ++it) {
        if (it->socket != socket) continue;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
        std::vector<std::pair<QString, QString>> links = std::move(it->links);
        clients_.erase(it);
        if (!links.empty())
            QTimer::singleShot(0, this, [this, links = std::move(links)] {
                if (onClientGone) onClientGone(links);
            });
        return;
    }
}

void LinkServer::onReadyRead(QLocalSocket* socket) {
    Client* c = find(socket);
    if (!c) return;
    c->inbox += socket->readAll();
    std::vector<Message> got;
    const bool framed = DecodeFrames(c->inbox, got);
    if (!got.empty()) c->spoke = true;
    bool ok = true;
    for (const Message& m : got) {
        const auto key = std::make_pair(m.fields.value(0), m.fields.value(1));
        switch (m.kind) {
        case Kind::Link: {
            Client* cl = find(socket);
            if (!cl) return;
            const bool linked = std::find(cl->links.begin(), cl->links.end(), key) != cl->links.end();
            if (!linked && cl->links.size() >= MaxLinks) {
                ok = false;   // more items than any program links to: the work stays bounded
                break;
            }
            if (!linked) cl->links.push_back(key);
            enqueue(*cl, Message{Kind::Value, {key.first, key.second, item(key.first, key.second)}});
            break;
        }
        case Kind::Unlink: {
            Client* cl = find(socket);
            if (!cl) return;
            std::erase(cl->links, key);
            break;
        }
        case Kind::Post: {
            Client* cl = find(socket);
            if (!cl) return;
            if (cl->postsWaiting >= MaxPostsWaiting) {
                ok = false;   // posting faster than commands can run
                break;
            }
            ++cl->postsWaiting;
            const QString topic = key.first, command = key.second;
            QMetaObject::invokeMethod(
                this,
                [this, socket, topic, command] {
                    if (Client* from = find(socket)) --from->postsWaiting;
                    // A posted command is one user action of the program that sent it: its reads of
                    // the database meet another program's lock once and the user hears why.
                    if (onCommand) platform::ui::RunAsAction([&] { onCommand(topic, command); });
                },
                Qt::QueuedConnection);
            break;
        }
        case Kind::Value: break;   // not ours to receive
        }
        if (!ok) break;
    }
    if (!ok || !framed) drop(socket);
}

void LinkServer::setItem(const QString& topic, const QString& item, const QString& text) {
    items_[{topic, item}] = text;
    // Enqueueing may drop a client whose socket failed: walk by index over a copy of the sockets.
    std::vector<QLocalSocket*> sockets;
    for (const Client& c : clients_) sockets.push_back(c.socket);
    for (QLocalSocket* s : sockets) {
        Client* c = find(s);
        if (!c) continue;
        for (const auto& l : c->links)
            if (l.first == topic && l.second == item) {
                enqueue(*c, Message{Kind::Value, {topic, item, text}});
                break;
            }
    }
}

void LinkServer::waitForWritten(int ms) {
    std::vector<QLocalSocket*> sockets;
    for (const Client& c : clients_) sockets.push_back(c.socket);
    for (QLocalSocket* s : sockets) {
        Client* c = find(s);
        if (!c) continue;
        flush(*c);
        while (s->bytesToWrite() > 0 && s->waitForBytesWritten(ms)) {
            if (Client* again = find(s)) flush(*again);
        }
    }
}

void LinkServer::enqueue(Client& client, Message message) {
    client.queue.push_back(std::move(message));
    if (client.queue.size() > MaxQueued) {
        // Keep the latest text of each item, in the order of those latest texts.
        std::set<std::pair<QString, QString>> seen;
        std::deque<Message> kept;
        for (auto it = client.queue.rbegin(); it != client.queue.rend(); ++it)
            if (seen.insert({it->fields.value(0), it->fields.value(1)}).second) kept.push_front(*it);
        client.queue = std::move(kept);
    }
    flush(client);
}

void LinkServer::flush(Client& client) {
    QLocalSocket* s = client.socket;
    while (!client.queue.empty() && s->state() == QLocalSocket::ConnectedState && s->bytesToWrite() < MaxUnread) {
        s->write(EncodeFrame(client.queue.front()));
        client.queue.pop_front();
    }
}

// ---- client ------------------------------------------------------------------------------------------

LinkClient::LinkClient(QObject* parent) : QObject(parent) {}

LinkClient::~LinkClient() { disconnect(); }

bool LinkClient::connectTo(const QString& name, int timeoutMs, QString* error) {
    disconnect();
    socket_ = new QLocalSocket(this);
    socket_->connectToServer(name);
    if (!socket_->waitForConnected(timeoutMs)) {
        if (error) *error = socket_->errorString();
        delete socket_;
        socket_ = nullptr;
        return false;
    }
    if (!PeerIsSameUser(*socket_)) {
        if (error) *error = QStringLiteral("The link %1 belongs to another user.").arg(name);
        socket_->abort();
        delete socket_;
        socket_ = nullptr;
        return false;
    }
    connect(socket_, &QLocalSocket::readyRead, this, [this] { onReadyRead(); });
    connect(socket_, &QLocalSocket::disconnected, this, [this] {
        if (onDisconnected) onDisconnected();
    });
    return true;
}

bool LinkClient::isConnected() const { return socket_ && socket_->state() == QLocalSocket::ConnectedState; }

void LinkClient::disconnect() {
    if (!socket_) return;
    socket_->disconnect(this);
    socket_->abort();
    socket_->deleteLater();
    socket_ = nullptr;
    inbox_.clear();
}

void LinkClient::send(const Message& message) {
    if (!isConnected()) return;
    socket_->write(EncodeFrame(message));
    socket_->flush();
}

void LinkClient::link(const QString& topic, const QString& item) { send({Kind::Link, {topic, item}}); }
void LinkClient::unlink(const QString& topic, const QString& item) { send({Kind::Unlink, {topic, item}}); }
void LinkClient::post(const QString& topic, const QString& command) { send({Kind::Post, {topic, command}}); }

bool LinkClient::waitForValue(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    const int before = delivered_;
    while (socket_ && delivered_ == before) {
        if (deadline.hasExpired() || !socket_->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            break;
        onReadyRead();
    }
    return delivered_ != before;
}

void LinkClient::onReadyRead() {
    if (!socket_) return;
    inbox_ += socket_->readAll();
    std::vector<Message> got;
    const bool ok = DecodeFrames(inbox_, got);
    for (const Message& m : got) {
        if (m.kind != Kind::Value) continue;
        ++delivered_;
        // A value that arrives is handled as one user action (its reads watched, as a click's).
        if (onValue) platform::ui::RunAsAction([&] { onValue(m.fields[0], m.fields[1], m.fields[2]); });
        if (!socket_) return;   // a handler may have disconnected
    }
    if (!ok) {
        disconnect();
        if (onDisconnected) onDisconnected();
    }
}

}  // namespace platform::link
