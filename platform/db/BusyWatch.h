// Reads that meet another program's lock, and a database path that runs into a loop of links.
#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <functional>

namespace platform {

// One user action's statements (a click, a save): opened at its start, asked at its end. While a
// watch is open the first statement SQLite refuses as "busy" or "locked" ends the waiting: every
// statement after it fails at once instead of waiting out the busy timeout again. Watches nest;
// the outermost one ends the fast failing and forgets what was met.
//
// Every user action of a window runs inside an Action watch (see platform/ui/Application.h): a
// read anywhere in it waits for a lock once, and the first read that succeeds holds the database
// (a read transaction) until the action ends, a write begins or the program waits for the user:
// the action's later reads cannot meet a lock, so an action meets one at its first read or not
// at all (or at its first read after a write or a question). The Named watches a window opens inside it around
// its own reads name what the user hears; the first of them is the outermost one.
class BusyWatch {
public:
    enum class Kind { Named, Action };
    explicit BusyWatch(ConnectionPtr conn, Kind kind = Kind::Named);
    ~BusyWatch();
    BusyWatch(const BusyWatch&) = delete;
    BusyWatch& operator=(const BusyWatch&) = delete;
    // A statement met another program's lock since the outermost watch opened.
    bool met() const;
    // The outermost watch is the one whose action tells the user.
    bool outermost() const { return outermost_; }

private:
    ConnectionPtr conn_;
    Kind kind_;
    bool outermost_ = false;
};

// Whoever tells the user of a lock met inside the open watch asks first: true once per action.
bool ClaimBusyTelling(const Connection& conn);
// The table of the first read refused for a lock inside the open watch ("Calls"; "?" when the
// statement names none); empty when no read was refused.
QString BusyReadTable(const Connection& conn);

// The test seam: another program's lock begins at the read-th read statement of every watched
// action (0: never). From there on each read that needs a lock of its own meets it; a read under
// the action's hold, or inside a write transaction of the connection's own, goes on, as it does
// against a real lock. Reads outside a watch are not counted.
void LockReadsFrom(int read);
// A read met the seam's lock since LockReadsFrom was last called.
bool LockedReadMet();
// Some action made its read-th read since LockReadsFrom was last called (met or held).
bool LockedReadReached();
// The first read after `after` (numbered in its action) that needed a lock of its own since
// LockReadsFrom was last called: the next read at which a lock can be met; 0 when none did.
int NextOwnLockRead(int after);

// Reads since LockReadsFrom was last called: those made inside a watched action (held or not),
// and those made outside any watch on a connection some action has watched (a focus handler, a
// socket's message, a deferred call: nobody would tell the user of a lock they met).
int ReadsInActions();
int ReadsOutsideActions();

// Ends the read holds of every connection: the program waits for the user (an idle event loop,
// a question's box), and other programs may write meanwhile. A hold a keeper keeps goes on.
void EndReadHolds();

// Keeps the read holds past the end of an action and the program's idle moments while `keeping`
// says so: work of one user action that goes on in the program's own pace (a call dancing part
// after part) reads what its first read could read, so that it is never left half done by a lock
// another program takes in between. Another program's write waits for the work to end; a write
// of our own still ends the hold. The keeper is asked at each action's end and each idle moment.
class KeepReadHolds {
public:
    explicit KeepReadHolds(std::function<bool()> keeping);
    ~KeepReadHolds();
    KeepReadHolds(const KeepReadHolds&) = delete;
    KeepReadHolds& operator=(const KeepReadHolds&) = delete;

private:
    std::function<bool()> keeping_;
};

// Inside a watched action: its reads hold the database from the first one on, so a run of reads
// needs no transaction of its own (a transaction would end the action's hold).
bool InWatchedAction(const Connection& conn);
// A lock met inside the connection's open watch (false outside any watch).
bool BusyMet(const Connection& conn);
// Takes the database for the rest of the open action with one read of `table`, made before the
// action changes anything: its later reads cannot meet another program's lock. False when that
// read met the lock (or one was met before it in the action): the action then changes nothing,
// and its end says once that `table` could not be read. Outside a watch the read holds nothing.
bool HoldForAction(Connection& conn, const QString& table);
// How many statements waited out the busy timeout for a lock, all along.
int BusyWaits(const Connection& conn);
// The wait before a lock is given up (2000 ms from the open).
void SetBusyTimeout(Connection& conn, int ms);
// "the database is in use by another program", as a refused write says it.
QString InUseReason();

// The loop of symbolic links a path runs into, named link by link ("/a/x -> /a/y -> /a/x"), or a
// sentence for a loop further up the path; empty when the path runs into no loop.
QString SymlinkLoop(const QString& path);

}  // namespace platform
