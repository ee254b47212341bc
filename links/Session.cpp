#include "links/Session.h"

#include <QTimer>
#include <QUrlQuery>

#include <algorithm>

namespace links {

Session::Session(SessionPort& port, SessionFloor floor) : port_(port), floor_(std::move(floor)) {}

Session::~Session() { *alive_ = false; }

QString Session::channel(int digit) const {
    return "/dancefloors/" + QString::number(number_) + QString::number(digit) + "/command";
}

void Session::host(const QString& user, std::function<void(bool)> done) {
    end();
    user_ = user;
    port_.post("/dancefloors", {}, {}, [this, alive = alive_, done](bool ok, const QByteArray& body) {
        if (!*alive) return;
        const QUrlQuery q(QString::fromLatin1(body.left(200)));
        const auto number = ParseSessionNumber(q.queryItemValue("session"));
        const QByteArray secret = q.queryItemValue("host").toLatin1(), invite = q.queryItemValue("invite").toLatin1();
        if (!ok) noteFailure(body);
        ok = ok && number && secret.size() == 32 && invite.size() == 32;
        if (ok) {
            role_ = 1;
            number_ = *number;
            key_ = secret;
            invitation_ = invite;
            error_ = false;
        }
        if (done) done(ok);
    });
}

void Session::join(int number, const QByteArray& invitation, const QString& user, int line, int bpm,
                   std::function<void(bool)> done) {
    end();
    user_ = user;
    number_ = number;
    key_ = invitation;
    invitation_ = invitation;
    bpm_ = bpm;
    joinTick_ = 0;
    refused_ = false;
    joinKey(SessionJoinText(line, bpm, user).toLatin1(), std::move(done), JoinAttempts);
}

// The client asks for a key of its own first: the service counts each joined client by it, so
// that many clients behind one address each have their budget.
void Session::joinKey(const QByteArray& text, std::function<void(bool)> done, int attempts) {
    const int generation = generation_;
    port_.post("/dancefloors/" + QString::number(number_) + "/clients", invitation_, {},
               [this, alive = alive_, text, done, attempts, generation](bool ok, const QByteArray& body) {
                   if (!*alive || generation != generation_) return;
                   if (ok) {
                       const QByteArray own = QUrlQuery(QString::fromLatin1(body.left(200))).queryItemValue("client").toLatin1();
                       if (own.size() == 32) key_ = own;
                       return joinText(text, done, attempts);
                   }
                   noteFailure(body);
                   // A service that gives no keys of their own: the invitation serves.
                   if (failureStatus_ == 404) return joinText(text, done, attempts);
                   if (retryLater(body, attempts, [this, text, done, attempts] { joinKey(text, done, attempts - 1); }))
                       return;
                   joinFailed(body, done);
               });
}

void Session::joinText(const QByteArray& text, std::function<void(bool)> done, int attempts) {
    const int generation = generation_;
    port_.post(channel(2), key_, text, [this, alive = alive_, text, done, attempts, generation](bool ok, const QByteArray& body) {
        if (!*alive || generation != generation_) return;
        if (!ok) {
            noteFailure(body);
            if (retryLater(body, attempts, [this, text, done, attempts] { joinText(text, done, attempts - 1); })) return;
            return joinFailed(body, done);
        }
        if (SessionErrorReply(QString::fromLatin1(body))) return joinFailed({}, done);
        role_ = 2;
        error_ = false;
        if (done) done(true);
    });
}

bool Session::retryLater(const QByteArray& body, int attempts, std::function<void()> again) {
    // The service was too busy and said when to come back.
    if (attempts <= 1 || (failureStatus_ != 429 && failureStatus_ != 503)) return false;
    const auto wait = SessionRetryWait(QString::fromLatin1(body.left(200)));
    if (!wait || *wait > JoinWaitLimitSecs) return false;
    const int generation = generation_;
    QTimer::singleShot(std::max(1, *wait) * 1000, [this, alive = alive_, generation, again = std::move(again)] {
        if (*alive && generation == generation_) again();
    });
    return true;
}

void Session::joinFailed(const QByteArray& body, const std::function<void(bool)>& done) {
    // The service answered, and refused the number or the invitation.
    refused_ = failureStatus_ != 0 && SessionRefusedReply(QString::fromLatin1(body));
    number_ = 0;
    key_.clear();
    invitation_.clear();
    if (done) done(false);
}

void Session::end() {
    batchReads_ = true;
    // What the session had not sent yet is moot; only its host's empty posts go out.
    outbox_.erase(outbox_.begin() + (posting_ && !outbox_.empty() ? 1 : 0), outbox_.end());
    if (role_ == 1 && loss_ != SessionLoss::Ended) {
        post(1, QString());
        post(2, QString());
    }
    // The posts of the session that ends go out once; nothing of its answers counts any more.
    ++generation_;
    held_ = false;
    loss_ = SessionLoss::None;
    unanswered_ = 0;
    role_ = 0;
    number_ = 0;
    key_.clear();
    invitation_.clear();
    sent_.clear();
    lastText_.clear();
    heard_ = error_ = false;
    joinTick_ = 0;
}

void Session::post(int digit, const QString& text) {
    if (loss_ == SessionLoss::Ended) return;
    // Beyond the limit the oldest post that is not under way gives way.
    if (outbox_.size() >= size_t(SessionQueueLimit)) outbox_.erase(outbox_.begin() + (posting_ ? 1 : 0));
    outbox_.push_back({channel(digit), key_, text.toLatin1(), generation_, ++postCount_});
    nextPost();
}

void Session::nextPost() {
    if (posting_ || held_ || outbox_.empty()) return;
    const Post next = outbox_.front();
    posting_ = true;
    port_.post(next.path, next.key, next.payload, [this, alive = alive_, next](bool ok, const QByteArray& body) {
        if (!*alive) return;
        posting_ = false;
        const bool current = next.generation == generation_;
        const bool taken = ok && !SessionErrorReply(QString::fromLatin1(body));
        const auto drop = [this, &next] {
            if (!outbox_.empty() && outbox_.front().id == next.id) outbox_.pop_front();
        };
        if (taken || !current) {
            // An ended session's posts are not sent again.
            if (taken && current) reached();
            drop();
            nextPost();
            return;
        }
        if (ok) {
            // Taken with an error text: nothing sent again would fare better.
            error_ = true;
            drop();
            nextPost();
            return;
        }
        if (!goesOn(body)) return;
        // Not answered, or the service too busy to take it: sent again on the next tick.
        if (failureStatus_ == 0 || failureStatus_ == 429 || failureStatus_ >= 500) {
            held_ = true;
            return;
        }
        drop();   // a post the service can never take
        nextPost();
    });
}

void Session::noteFailure(const QByteArray& body) {
    const SessionFailure f = port_.failure();
    failureStatus_ = f.status;
    failureTls_ = f.tls;
    // The service's own text, without its "error: " and limited to plain printable characters.
    QString said;
    for (const char c : body.left(200))
        if (c >= 0x20 && c < 0x7f) said += QLatin1Char(c);
    said = said.trimmed();
    if (said.startsWith(u"error: ")) said = said.mid(7);
    failureText_ = f.status != 0 && !said.isEmpty() ? said : f.reason;
    if (failureText_.isEmpty()) failureText_ = f.status ? QStringLiteral("status %1").arg(f.status) : QStringLiteral("no answer");
}

bool Session::goesOn(const QByteArray& body) {
    error_ = true;
    noteFailure(body);
    if (!SessionRefusedReply(QString::fromLatin1(body))) return true;
    // The key was right when the session began: the service no longer knows the session.
    loss_ = SessionLoss::Ended;
    held_ = false;
    outbox_.erase(outbox_.begin() + (posting_ && !outbox_.empty() ? 1 : 0), outbox_.end());
    return false;
}

void Session::reached() {
    unanswered_ = 0;
    if (loss_ == SessionLoss::Unreachable) loss_ = SessionLoss::None;
}

void Session::send(int code, int activeCode, bool exchanged, bool arky) {
    if (role_ != 1 && role_ != 2) return;
    const QString command = code == -1 ? pending_.left(12)
                                       : SessionCommandText(floor_.currentLine(), code, activeCode, exchanged, arky);
    if (role_ == 2) {
        sent_ = command;
        post(2, command + user_);
        return;
    }
    const bool alone = code != -1 && SessionCodeSentAlone(code);
    if (alone) sent_.clear();
    sent_ = HostPostText(sent_, command);
    post(1, sent_);
    if (alone) sent_.clear();
}

void Session::sendLine(int index) {
    if (role_ != 1) return;
    sent_.clear();
    post(1, SessionCommandText(index, SessionSelectLineCode, 0, false, false));
    sent_.clear();
}

void Session::sendState(const QString& state) {
    if (role_ == 1 && SessionStateValid(state)) post(1, state);
}

void Session::tick() {
    if ((role_ != 1 && role_ != 2) || loss_ == SessionLoss::Ended) return;
    const bool host = role_ == 1;
    // A post that failed goes out again first.
    held_ = false;
    nextPost();
    if (!host) joinSequence();
    step();
    if (polling_) return;   // the last poll is still under way
    polling_ = true;
    // The host reads every client post waiting (up to the service's batch) in one poll.
    const bool batch = host && batchReads_;
    const QString path = batch ? channel(2) + "s" : channel(host ? 2 : 1);
    port_.get(path, key_, [this, alive = alive_, host, batch, generation = generation_](bool ok, const QByteArray& body) {
        if (!*alive) return;
        polling_ = false;
        if (role_ == 0 || generation != generation_) return;
        if (!ok && batch && port_.failure().status == 404) {
            batchReads_ = false;   // a service that reads one post at a time
            return;
        }
        if (!ok) {
            if (goesOn(body) && failureStatus_ == 0 && ++unanswered_ >= UnreachableTicks)
                loss_ = SessionLoss::Unreachable;
            return;
        }
        reached();
        const QString reply = QString::fromLatin1(body);
        if (host) heard_ = true;
        // The clients' posts one a line, oldest first; the host's channel is one text.
        const QStringList texts = host ? reply.split(u'\n') : QStringList{reply};
        error_ = false;
        QStringList notices;
        for (const QString& text : texts) {
            const SessionRead read = host ? ReadClientChannel(text, lastText_, queue_) : ReadHostChannel(text, lastText_, queue_);
            if (read.kind == SessionReply::Error || read.kind == SessionReply::Garbage) error_ = true;
            if (read.kind == SessionReply::State && floor_.state) floor_.state(read.text);
            if (read.kind == SessionReply::Join) {
                if (const auto join = ParseSessionJoin(read.text))
                    notices << SessionJoinNotice(*join, floor_.currentLine(), floor_.bpm ? floor_.bpm() : 0);
            }
        }
        // The notices once the whole reply is taken: one may show a message, and the session
        // may end while it shows.
        for (const QString& notice : notices) {
            if (!*alive || generation != generation_ || !floor_.joined) return;
            floor_.joined(notice);
        }
    });
}

void Session::joinSequence() {
    if (joinTick_ > JoinSequenceTicks) return;
    if (joinTick_ == 0 || joinTick_ == JoinSequenceTicks) post(2, QString());
    else if (joinTick_ == JoinSequenceTicks / 2) post(2, SessionJoinText(1, bpm_, user_));
    ++joinTick_;
}

void Session::step() {
    if (queue_.isEmpty() || !floor_.idle()) return;
    pending_ = queue_.first();
    const SessionStepResult r = SessionNextStep(pending_, role_ == 1, floor_.currentLine(), sent_);
    switch (r.step) {
    case SessionStep::Reset:
        floor_.reset();
        queue_.clear();
        return;
    case SessionStep::Undo:
        floor_.undo();
        queue_.clear();
        return;
    case SessionStep::SelectLine:
        floor_.selectLine(r.line);
        break;
    case SessionStep::Run:
        if (role_ == 1) {
            sender_ = r.sender;
            pending_ = r.echo;
            send(-1);
        } else {
            own_ = r.own;
            if (r.own) sent_.clear();
        }
        floor_.run(r.prompt);
        break;
    case SessionStep::Drop:
        break;
    }
    if (!queue_.isEmpty()) queue_.removeFirst();
}

}  // namespace links
