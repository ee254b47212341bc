// The reads of each program's database watched around every user action (platform/ui/UserAction.h):
// one road for every program, so that a read that meets another program's lock waits once per
// action and the action tells once what it could not read.
#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <functional>

namespace platform::ui {

// One database whose reads every user action watches.
struct WatchedReads {
    std::function<ConnectionPtr()> connection;             // the database now (null: nothing to watch)
    std::function<QString(const QString& table)> what;     // what the user hears could not be read ("The call")
    std::function<void(const QString& text)> tell;         // the program's message box
};

// Every user action from now on runs under an Action watch (platform/db/BusyWatch.h) of the
// database `reads` names, until StopWatchingReads(owner): a read refused for another program's
// lock that no window's own watch told is told once, at the action's end, by the table it was
// reading. Watching again with the same owner replaces its entry.
void WatchReads(const void* owner, WatchedReads reads);
void StopWatchingReads(const void* owner);

// The one message of an action whose read met another program's lock: `what` ("The commands")
// could not be read, the database is in use, nothing was changed.
QString BusyReadText(const QString& what);
// The same message for an action that had done part of its work before the lock (`done`: "The call
// was saved."): what was done, and that nothing else was changed.
QString BusyReadText(const QString& what, const QString& done);

}  // namespace platform::ui
