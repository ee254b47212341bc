// The rules of the online session as plain functions: the texts a floor posts on the session's
// channels, the checks every reply passes before anything of it runs, and what a floor does with
// the command at the head of its received queue.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

namespace links {

// The received-command queue holds at most this many items; further items are dropped.
constexpr int SessionQueueLimit = 30;
// The longest text a floor reads of the host channel and of the client channel.
constexpr int HostChannelReadLimit = 36;
constexpr int ClientChannelReadLimit = 24;
// A user name in sessions: 3 to 12 characters.
constexpr int SessionUserMin = 3;
constexpr int SessionUserMax = 12;

// Command codes with a meaning of their own.
constexpr int SessionResetCode = 1302;
constexpr int SessionUndoCode = 1303;
constexpr int SessionSelectLineCode = 9991;

// The current routine line of a floor: the selected line's index less 1, or, with no line
// selected (selected < 0), the line count less 1.
int SessionRoutineLine(int selected, int count);

// A 12-character session command: "X", routine line (3 digits; a line outside 0..999 is clamped
// into that range), code (4 digits), the last three digits of the actives code (first digit 1 and
// 2 swapped when heads and sides are exchanged) and ARKY ("1" on, "0" off).
QString SessionCommandText(int line, int code, int activeCode, bool exchanged, bool arky);

// The command code of what the floor's CallNode takes: a generic call 1..13 (turn labels, SWEEP,
// HOME, PROMENADE HOME) is 1000 + it, a move id its call's id (move id / 1000).
int SessionCallCode(int node);

// Whether a command code may travel: a call 1..999, a generic call or other voice command
// 1000..1099 and 1200..1299, reset, undo and line selection.
bool SessionCodeAllowed(int code);
// The reset, the undo and the line selection travel alone, never repeated in later posts.
bool SessionCodeSentAlone(int code);

// The host's post: the new command after the previous post (all of it at 12 or 24 characters,
// its last 24 at 36), so that a post carries the last three commands, oldest first.
QString HostPostText(const QString& previousSent, const QString& command);

// A user name as typed: trimmed and upper case; nullopt when shorter than 3 characters. Input is
// limited to 12 characters before it gets here.
std::optional<QString> SessionUserName(const QString& typed);
// A user name as received: 3 to 12 letters, digits, blanks or common marks.
bool SessionUserValid(const QString& name);

// A session number as typed by a client: exactly 5 digits, the first not 0 (10000..99999).
std::optional<int> ParseSessionNumber(const QString& typed);

// The client's join text: "C" + routine line (3 digits) + BPM (4 digits) + user name.
QString SessionJoinText(int line, int bpm, const QString& user);
struct SessionJoin {
    int line = 0;
    int bpm = 0;
    QString user;
};
std::optional<SessionJoin> ParseSessionJoin(const QString& text);
// The host's join notice for a join text.
QString SessionJoinNotice(const SessionJoin& join, int hostLine, int hostBpm);

// A well-formed 12-character session command.
bool SessionCommandValid(const QString& piece);
// A well-formed 11-character square state: "F" and 10 digits.
bool SessionStateValid(const QString& text);
// A reply holding the text "error" anywhere.
bool SessionErrorReply(const QString& reply);
// The service's refusal of a session number or key ("error: refused", also with its reason after
// a comma).
bool SessionRefusedReply(const QString& reply);

// The wait a refusal names ("... try again in 12 seconds"), in seconds; nullopt when it names none.
std::optional<int> SessionRetryWait(const QString& reply);

// What a floor's reading of a channel found.
enum class SessionReply {
    Nothing,   // empty, unchanged or ignored
    Error,     // an error reply: only the session label's colour changes
    Garbage,   // oversized or malformed: dropped, counted as an error reply
    Commands,  // commands were queued
    State,     // the host's square state (client)
    Join,      // a client joined (host)
};
struct SessionRead {
    SessionReply kind = SessionReply::Nothing;
    QString text;   // the state or join text
};

// The client's reading of the host channel: a square state, or up to three commands queued
// unless the queue holds them already. `lastText` is the last text taken.
SessionRead ReadHostChannel(const QString& reply, QString& lastText, QStringList& queue);
// The host's reading of the client channel: one command with the sender's name, or a join text.
SessionRead ReadClientChannel(const QString& reply, QString& lastText, QStringList& queue);

// The host's join notices: one that arrives while another message shows waits and is shown after
// it, in the order they came; at most SessionQueueLimit wait.
class SessionNotices {
public:
    void add(const QString& text);
    // Shows the waiting notices one after another through `show` as long as `busy` is false; a
    // call made while a notice shows (from the message's own event loop) only queues.
    void showWaiting(const std::function<bool()>& busy, const std::function<void(const QString&)>& show);
    int waiting() const { return int(waiting_.size()); }

private:
    std::deque<QString> waiting_;
    bool showing_ = false;
};

// What a floor does with the command at the head of its queue.
enum class SessionStep {
    Reset,       // client: reset the square and empty the queue
    Undo,        // client: undo the last call and empty the queue
    SelectLine,  // client: select routine line `line`
    Run,         // run `prompt`; the host echoes `echo` first
    Drop,        // the routine line does not agree, or the host ignores a host-only command
};
struct SessionStepResult {
    SessionStep step = SessionStep::Drop;
    int line = 0;
    QString prompt;   // positions 5..12
    QString echo;     // host: the command to echo
    QString sender;   // host: the sender's name
    bool own = false; // client: its own command came back
};
SessionStepResult SessionNextStep(const QString& item, bool host, int ownLine, const QString& sent);

}  // namespace links
