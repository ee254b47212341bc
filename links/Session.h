// An online session of one floor: hosting or joining through the session service, posting the
// floor's commands, polling the other channel and running the received commands in order. The
// floor answers through `SessionFloor`; the service is reached through a `SessionPort`.
#pragma once

#include "links/SessionHttps.h"
#include "links/SessionRules.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>

namespace links {

struct SessionFloor {
    std::function<int()> currentLine;            // the routine line commands are compared with
    std::function<bool()> idle;                  // no animation, playback or queued call
    std::function<void(const QString&)> run;     // runs an 8-character prompt code
    std::function<void()> reset, undo;           // the command labels 7 and 8, without sending
    std::function<void(int)> selectLine;         // positions the square at a routine line
    std::function<void(const QString&)> state;   // applies the host's square state
    std::function<void(const QString&)> joined;  // the host's join notice text
    std::function<int()> bpm;                    // the floor's speed setting
};

// What became of a running session's link to the service.
enum class SessionLoss {
    None,
    Unreachable,   // the service has not answered for UnreachableTicks polls in a row
    Ended,         // the service answered that it does not know the session (any more)
};

class Session {
public:
    Session(SessionPort& port, SessionFloor floor);
    ~Session();

    // Starts a session as host; done(true) once the service has given its id and keys.
    void host(const QString& user, std::function<void(bool)> done);
    // Joins a host's session with its invitation; done(true) once the join text was accepted. The
    // client first asks for a key of its own, which then stands for the invitation (a service that
    // gives none is joined with the invitation). A request refused as too many, with the wait the
    // service names (at most JoinWaitLimitSecs), is sent again after that wait, JoinAttempts in all.
    void join(int number, const QByteArray& invitation, const QString& user, int line, int bpm,
              std::function<void(bool)> done);
    // Ends the session; the host empties both channels.
    void end();

    // Posts a command of this floor (code -1: the host's echo of `pending`).
    void send(int code, int activeCode = 0, bool exchanged = false, bool arky = false);
    // Posts the host's line selection: the routine line's index itself, sent alone.
    void sendLine(int index);
    // Posts the host's square state.
    void sendState(const QString& state);
    // One polling tick: one poll of the other channel (the host's takes every client post waiting,
    // up to the service's batch; one at a time from a service without batches) and at most one
    // queued command. A client's
    // first ticks also post its join sequence: an empty post, after 3 s the join text at line 1,
    // after 3 s more an empty post, each on its own tick so that nothing waits.
    void tick();
    // Posts not answered yet (the last posts of an ended session included).
    bool busy() const { return posting_ || !outbox_.empty(); }
    // A post that failed without an answer, or with the service too busy to take it, stays first
    // in line and is sent again on the next tick; the posts after it wait, in order.
    int postsWaiting() const { return int(outbox_.size()); }

    // The link to the service: lost for now, or the session ended at the service. A session that
    // ended polls and posts no more.
    SessionLoss loss() const { return loss_; }
    // Why the last request failed: what the service answered (its refusal's text), or what the
    // connection or its TLS reported when it did not answer.
    QString failureText() const { return failureText_; }
    // The last failure was TLS refusing the service's certificate.
    bool failureTls() const { return failureTls_; }
    // The service answered the last failed request (as against not answering at all).
    bool failureAnswered() const { return failureStatus_ != 0; }

    int role() const { return role_; }   // 0 none, 1 host, 2 client
    int number() const { return number_; }
    QByteArray invitation() const { return invitation_; }
    // The key this floor's requests carry: the host's secret, a joined client's own key, or the
    // invitation where the service gives no keys of their own.
    QByteArray key() const { return key_; }
    // The last join was answered by the service and refused (its number or invitation is wrong),
    // as against not answered at all.
    bool refused() const { return refused_; }
    bool errorShown() const { return error_; }       // the session label shows a failed request
    bool heardClient() const { return heard_; }      // the host has read the client channel
    const QStringList& queue() const { return queue_; }
    QString lastSender() const { return sender_; }
    bool lastOwn() const { return own_; }
    bool joinSequenceDone() const { return joinTick_ > JoinSequenceTicks; }

    static constexpr int TickMs = 500;
    static constexpr int JoinSequenceTicks = 2 * 3000 / TickMs;   // the two 3 s waits
    static constexpr int UnreachableTicks = 5000 / TickMs;        // polls without an answer
    static constexpr int JoinAttempts = 5;
    static constexpr int JoinWaitLimitSecs = 10;

private:
    SessionPort& port_;
    SessionFloor floor_;
    int role_ = 0, number_ = 0;
    QByteArray key_, invitation_;
    QString user_, sent_, lastText_, pending_, sender_;
    QStringList queue_;
    bool error_ = false, heard_ = false, own_ = false, refused_ = false;
    int joinTick_ = 0, bpm_ = 0;
    struct Post {
        QString path;
        QByteArray key, payload;
        int generation = 0;
        quint64 id = 0;
    };
    std::deque<Post> outbox_;   // posts in order, one at a time; the first is the one under way
    bool posting_ = false, polling_ = false;
    bool batchReads_ = true;    // the host reads the clients' posts in batches (".../commands")
    bool held_ = false;         // the first post failed: sent again on the next tick
    int generation_ = 0;        // counts sessions: answers for an earlier one change nothing
    quint64 postCount_ = 0;
    SessionLoss loss_ = SessionLoss::None;
    int unanswered_ = 0;        // polls in a row without an answer
    QString failureText_;
    bool failureTls_ = false;
    int failureStatus_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    void noteFailure(const QByteArray& body);
    // Notes a failed request of this session; false when it shows that the session has ended at
    // the service.
    bool goesOn(const QByteArray& body);
    // A request of this session was answered: the service is reached again.
    void reached();

    QString channel(int digit) const;
    void post(int digit, const QString& text);
    void nextPost();
    void step();
    void joinSequence();
    void joinKey(const QByteArray& text, std::function<void(bool)> done, int attempts);
    void joinText(const QByteArray& text, std::function<void(bool)> done, int attempts);
    // Sends a refused request again after the wait the service named; false when it may not.
    bool retryLater(const QByteArray& body, int attempts, std::function<void()> again);
    void joinFailed(const QByteArray& body, const std::function<void(bool)>& done);
};

}  // namespace links
