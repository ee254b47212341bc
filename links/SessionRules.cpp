#include "links/SessionRules.h"

#include <QRegularExpression>

#include <algorithm>

namespace links {

namespace {

bool allDigits(QStringView s) {
    if (s.isEmpty()) return false;
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString digits(int value, int width) { return QString::number(value).rightJustified(width, u'0'); }

}  // namespace

int SessionRoutineLine(int selected, int count) { return selected >= 0 ? selected - 1 : count - 1; }

QString SessionCommandText(int line, int code, int activeCode, bool exchanged, bool arky) {
    QString actives = digits(std::abs(activeCode) % 1000, 3);
    if (exchanged && actives[0] == u'1') actives[0] = u'2';
    else if (exchanged && actives[0] == u'2') actives[0] = u'1';
    return "X" + digits(std::clamp(line, 0, 999), 3) + digits(std::clamp(code, 0, 9999), 4) + actives +
           (arky ? "1" : "0");
}

int SessionCallCode(int node) { return node >= 1 && node <= 13 ? 1000 + node : node / 1000; }

bool SessionCodeAllowed(int code) {
    return (code >= 1 && code <= 999) || (code >= 1000 && code <= 1099) || (code >= 1200 && code <= 1299) ||
           code == SessionResetCode || code == SessionUndoCode || code == SessionSelectLineCode;
}

bool SessionCodeSentAlone(int code) {
    return code == SessionResetCode || code == SessionUndoCode || code == SessionSelectLineCode;
}

QString HostPostText(const QString& previousSent, const QString& command) {
    if (previousSent.size() == 12 || previousSent.size() == 24) return previousSent + command;
    if (previousSent.size() == 36) return previousSent.right(24) + command;
    return command;
}

std::optional<QString> SessionUserName(const QString& typed) {
    const QString name = typed.trimmed().left(SessionUserMax).toUpper();
    if (name.size() < SessionUserMin) return std::nullopt;
    return name;
}

bool SessionUserValid(const QString& name) {
    if (name.size() < SessionUserMin || name.size() > SessionUserMax) return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() < 128 && (c.isLetterOrNumber() || QStringLiteral(" .-_'").contains(c));
    });
}

std::optional<int> ParseSessionNumber(const QString& typed) {
    // Session numbers run from 10000: "06172" would name a channel the service does not have.
    if (typed.size() != 5 || !allDigits(typed) || typed.front() == u'0') return std::nullopt;
    return typed.toInt();
}

QString SessionJoinText(int line, int bpm, const QString& user) {
    return "C" + digits(std::clamp(line, 0, 999), 3) + digits(std::clamp(bpm, 0, 9999), 4) + user;
}

std::optional<SessionJoin> ParseSessionJoin(const QString& text) {
    if (text.size() < 8 + SessionUserMin || text.size() > 8 + SessionUserMax || text[0] != u'C') return std::nullopt;
    const QStringView v(text);
    if (!allDigits(v.mid(1, 7))) return std::nullopt;
    SessionJoin join{v.mid(1, 3).toInt(), v.mid(4, 4).toInt(), text.mid(8)};
    if (!SessionUserValid(join.user)) return std::nullopt;
    return join;
}

QString SessionJoinNotice(const SessionJoin& join, int hostLine, int hostBpm) {
    QString message = join.user + " joined as a client.";
    if (join.line != std::clamp(hostLine, 0, 999)) message += "\r\n\r\nTo synchronize, reset the Square.";
    if (hostBpm > join.bpm) message += "\r\n\r\nClient speed setting is slower than yours!";
    return message;
}

bool SessionCommandValid(const QString& piece) {
    if (piece.size() != 12 || piece[0] != u'X') return false;
    const QStringView v(piece);
    if (!allDigits(v.mid(1, 10)) || (piece[11] != u'0' && piece[11] != u'1')) return false;
    return SessionCodeAllowed(v.mid(4, 4).toInt());
}

bool SessionStateValid(const QString& text) { return text.size() == 11 && text[0] == u'F' && allDigits(QStringView(text).mid(1)); }

bool SessionErrorReply(const QString& reply) { return reply.contains("error", Qt::CaseInsensitive); }

void SessionNotices::add(const QString& text) {
    if (waiting() < SessionQueueLimit) waiting_.push_back(text);
}

void SessionNotices::showWaiting(const std::function<bool()>& busy, const std::function<void(const QString&)>& show) {
    if (showing_) return;
    showing_ = true;
    while (!waiting_.empty() && !busy()) {
        const QString text = waiting_.front();
        waiting_.pop_front();
        show(text);
    }
    showing_ = false;
}

bool SessionRefusedReply(const QString& reply) {
    const QString text = reply.trimmed();
    return text == u"error: refused" || text.startsWith(u"error: refused,");
}

std::optional<int> SessionRetryWait(const QString& reply) {
    static const QRegularExpression wait(QStringLiteral("try again in ([0-9]{1,6}) seconds?\\b"));
    const auto m = wait.match(reply);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).toInt();
}

SessionRead ReadHostChannel(const QString& reply, QString& lastText, QStringList& queue) {
    if (reply.isEmpty()) return {};
    if (SessionErrorReply(reply)) return {SessionReply::Error, {}};
    if (reply.size() > HostChannelReadLimit) return {SessionReply::Garbage, {}};
    if (reply == lastText) return {};
    if (reply[0] == u'F') {
        if (!SessionStateValid(reply)) return {SessionReply::Garbage, {}};
        lastText = reply;
        return {SessionReply::State, reply};
    }
    if (reply[0] != u'X' || reply.size() % 12 != 0) return {SessionReply::Garbage, {}};
    for (int at = 0; at < reply.size(); at += 12)
        if (!SessionCommandValid(reply.mid(at, 12))) return {SessionReply::Garbage, {}};
    for (int at = 0; at < reply.size(); at += 12) {
        const QString piece = reply.mid(at, 12);
        if (!queue.contains(piece) && queue.size() < SessionQueueLimit) queue << piece;
    }
    lastText = reply;
    return {SessionReply::Commands, {}};
}

SessionRead ReadClientChannel(const QString& reply, QString& lastText, QStringList& queue) {
    if (reply.isEmpty()) {
        lastText.clear();
        return {};
    }
    if (SessionErrorReply(reply)) return {SessionReply::Error, {}};
    if (reply.size() > ClientChannelReadLimit) return {SessionReply::Garbage, {}};
    if (reply.size() > 11 && reply.left(12) == lastText.left(12)) return {};
    if (reply == lastText) return {};
    if (reply[0] == u'X') {
        if (!SessionCommandValid(reply.left(12)) || !SessionUserValid(reply.mid(12))) return {SessionReply::Garbage, {}};
        lastText = reply.left(12);
        if (queue.size() < SessionQueueLimit) queue << reply;
        return {SessionReply::Commands, {}};
    }
    if (reply[0] == u'C') {
        if (!ParseSessionJoin(reply)) return {SessionReply::Garbage, {}};
        lastText = reply;
        return {SessionReply::Join, reply};
    }
    return {SessionReply::Garbage, {}};
}

SessionStepResult SessionNextStep(const QString& item, bool host, int ownLine, const QString& sent) {
    SessionStepResult r;
    if (!SessionCommandValid(item.left(12))) return r;
    const int line = QStringView(item).mid(1, 3).toInt();
    const int code = QStringView(item).mid(4, 4).toInt();
    if (code == SessionResetCode || code == SessionUndoCode || code == SessionSelectLineCode) {
        if (host) return r;
        r.step = code == SessionResetCode ? SessionStep::Reset
                 : code == SessionUndoCode ? SessionStep::Undo
                                           : SessionStep::SelectLine;
        r.line = line;
        return r;
    }
    if (line != std::clamp(ownLine, 0, 999)) return r;
    r.step = SessionStep::Run;
    r.line = line;
    r.prompt = item.mid(4, 8);
    if (host) {
        r.echo = item.left(12);
        r.sender = item.mid(12);
    } else {
        r.own = !sent.isEmpty() && item.left(12) == sent;
    }
    return r;
}

}  // namespace links
