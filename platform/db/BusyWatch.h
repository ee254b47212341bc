// Reads that meet another program's lock, and a database path that runs into a loop of links.
#pragma once

#include "platform/db/Connection.h"

#include <QString>

namespace platform {

// One user action's statements (a click, a save): opened at its start, asked at its end. While a
// watch is open the first statement SQLite refuses as "busy" or "locked" ends the waiting: every
// statement after it fails at once instead of waiting out the busy timeout again. Watches nest;
// the outermost one ends the fast failing and forgets what was met.
class BusyWatch {
public:
    explicit BusyWatch(ConnectionPtr conn);
    ~BusyWatch();
    BusyWatch(const BusyWatch&) = delete;
    BusyWatch& operator=(const BusyWatch&) = delete;
    // A statement met another program's lock since the outermost watch opened.
    bool met() const;
    // The outermost watch is the one whose action tells the user.
    bool outermost() const { return outermost_; }

private:
    ConnectionPtr conn_;
    bool outermost_ = false;
};

// A lock met inside the connection's open watch (false outside any watch).
bool BusyMet(const Connection& conn);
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
