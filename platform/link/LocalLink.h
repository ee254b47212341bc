// The local link between the programs of one user: the main program publishes named items of a
// topic ("GlMessage" and "DCol" of topic "Display", later "VoiceMessage") and receives posted
// commands; a companion program links to items and gets each item's current text at once and
// then every change, in order.
//
// Transport: one per-user local socket (user-only permissions); each side checks that the peer
// runs under the same user id. Every message is one frame: a 4-byte big-endian length and that
// many bytes of payload; the payload is a kind byte followed by length-prefixed UTF-8 fields.
// A frame longer than MaxFrameBytes or a payload that does not parse drops the connection.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace platform::link {

constexpr int MaxFrameBytes = 1 << 20;

// ---- framing (plain functions) ------------------------------------------------------------------

enum class Kind : char {
    Link = 'L',      // client -> server: topic, item
    Unlink = 'U',    // client -> server: topic, item
    Post = 'P',      // client -> server: topic, command text
    Value = 'V',     // server -> client: topic, item, text
};

struct Message {
    Kind kind = Kind::Value;
    QStringList fields;
    bool operator==(const Message&) const = default;
};

// One frame: length, kind, then each field as a 4-byte length and its UTF-8 bytes.
QByteArray EncodeFrame(const Message& message);

// Takes every complete frame off the front of buffer. Returns false when the buffer holds a frame
// that is too long or does not parse (the connection must then be dropped); the frames read
// before it are in out.
bool DecodeFrames(QByteArray& buffer, std::vector<Message>& out);

// The field count each kind carries.
int FieldCount(Kind kind);

// The socket name of this user's link: VELQUORIN_LINK when set (tests use a temporary name), else
// "velquorin-link-<uid>" in the user's runtime folder (or the temporary folder).
QString DefaultServerName();

// Whether the process at the other end of a connected local socket runs under our user id.
bool PeerIsSameUser(QLocalSocket& socket);

// The file name of the program at the other end of a connected local socket (its executable),
// empty when it cannot be told.
QString PeerProgram(QLocalSocket& socket);

// The programs of the set that link to the main program; each has a place of its own.
inline const QStringList& LinkedPrograms() {
    static const QStringList programs{QStringLiteral("Velquorin3D"), QStringLiteral("VelquorinVoice1")};
    return programs;
}

// ---- the publishing side -----------------------------------------------------------------------

class LinkServer : public QObject {
public:
    // At most this many updates wait for a slow client; beyond it only the latest text of each
    // item is kept (older changes of the same item are dropped, the latest always arrives).
    static constexpr size_t MaxQueued = 64;
    // Bytes handed to a socket before the server waits for the client to read.
    static constexpr qint64 MaxUnread = 64 * 1024;
    // What one connection may cost: the items it links to (the programs link to three) and its
    // posted commands waiting for the event loop. A client beyond either is dropped.
    static constexpr size_t MaxLinks = 16;
    static constexpr int MaxPostsWaiting = 256;
    // Connections at one time (the programs of one user need a handful). With all places taken a
    // new connection takes the place of the oldest one that has sent nothing yet, or is refused
    // when every one has, so that idle connections cannot pile up. Of them one place is kept for
    // each program of LinkedPrograms while it has no connection: whatever else of the user
    // connects, Velquorin3D and VelquorinVoice1 still link.
    static constexpr size_t MaxClients = 32;

    explicit LinkServer(QObject* parent = nullptr);
    ~LinkServer() override;

    // Listens on name (a stale socket file of ours is removed first). False with the reason.
    bool listen(const QString& name, QString* error = nullptr);
    void close();
    bool isListening() const;
    QString serverName() const;

    // Sets an item's text and sends it to every client linked to it (also when it is unchanged).
    void setItem(const QString& topic, const QString& item, const QString& text);
    QString item(const QString& topic, const QString& item) const;

    // A posted command, dispatched from the event loop in arrival order.
    std::function<void(const QString& topic, const QString& command)> onCommand;
    // A client's link ended (it closed, its program ended or was killed, or it was dropped): the
    // items it was linked to. Told from the event loop, after the commands it posted.
    std::function<void(const std::vector<std::pair<QString, QString>>& links)> onClientGone;

    // Whether a new connection may stay: PeerIsSameUser unless set (tests set a check that fails).
    std::function<bool(QLocalSocket& socket)> peerCheck;
    // The program at the other end of a new connection: PeerProgram unless set (tests name their
    // connections).
    std::function<QString(QLocalSocket& socket)> programOf;

    // Hands what waits for each client to its socket, waiting at most ms for each (before the
    // program ends).
    void waitForWritten(int ms);

    int clientCount() const { return static_cast<int>(clients_.size()); }
    int linkedCount(const QString& topic, const QString& item) const;
    // The updates waiting for a client (for tests of a client that does not read).
    size_t queuedFor(int client) const;
    // The items a client links to (for tests of a client that links too much).
    size_t linksOf(int client) const;

private:
    struct Client {
        QLocalSocket* socket = nullptr;
        QByteArray inbox;
        std::vector<std::pair<QString, QString>> links;   // topic, item
        std::deque<Message> queue;
        int postsWaiting = 0;
        bool spoke = false;   // it has sent a whole message
        QString program;      // the program of LinkedPrograms whose kept place it holds
    };
    bool holds(const QString& program) const;
    void onNewConnection();
    void onReadyRead(QLocalSocket* socket);
    void drop(QLocalSocket* socket);
    void enqueue(Client& client, Message message);
    void flush(Client& client);
    Client* find(QLocalSocket* socket);

    QLocalServer* server_ = nullptr;
    std::vector<Client> clients_;
    std::map<std::pair<QString, QString>, QString> items_;
};

// ---- the linking side --------------------------------------------------------------------------

class LinkClient : public QObject {
public:
    explicit LinkClient(QObject* parent = nullptr);
    ~LinkClient() override;

    // Connects to the server and checks that it runs under our user id; false with the reason.
    bool connectTo(const QString& name, int timeoutMs = 2000, QString* error = nullptr);
    bool isConnected() const;
    void disconnect();

    // Links an item: its current text arrives at once, then every change.
    void link(const QString& topic, const QString& item);
    void unlink(const QString& topic, const QString& item);
    void post(const QString& topic, const QString& command);
    // Waits until at least one item text has been delivered (through onValue); false on timeout.
    bool waitForValue(int timeoutMs);

    std::function<void(const QString& topic, const QString& item, const QString& text)> onValue;
    std::function<void()> onDisconnected;

private:
    void send(const Message& message);
    void onReadyRead();
    QLocalSocket* socket_ = nullptr;
    QByteArray inbox_;
    int delivered_ = 0;
};

}  // namespace platform::link
