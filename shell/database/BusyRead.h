// A user action whose reads met another program's lock tells the user once.
#pragma once

#include "platform/db/BusyWatch.h"
#include "shell/Globals.h"

#include <QString>

#include <functional>

// The action watched by `watch` met another program's lock: the user hears once, through the
// message box, that `what` ("The call") could not be read because the database is in use (the
// reason a refused write gives). True when the lock was met, so that the caller leaves what it
// shows as it was; only the outermost watch tells.
bool TellBusyRead(const platform::BusyWatch& watch, const QString& what);

// Every user action of the program (platform/ui/UserAction.h) runs under a watch of the
// program's database (platform/ui/ActionReads.h, the road the voice companion's actions take
// too): a read refused for another program's lock is told once, at the action's end, named by
// what it was reading, unless a window's own watch named it already. Installed when the database
// is bound.
void WatchUserActions();
// What the user hears could not be read, for the table a refused read was reading ("Calls" ->
// "The call").
QString BusyReadWhat(const QString& table);

// A lock met inside the open watch of the program's database: a read refused for it is no
// missing row, and its action tells the reason when it ends.
bool ReadBlocked();
// A read (not a write) of the open watch was refused for another program's lock: the action says
// once, at its end, what could not be read. Work that failed for it tells nothing of its own.
bool ReadRefused();

// The program's database held for the rest of the user action by a read of `table` (see
// platform::HoldForAction); false when another program's lock refused it: the action changes
// nothing and is told once at its end.
bool HoldForAction(const QString& table);
// The same hold taken after the action has done part of its work (a call saved before the editor
// is cleared): when another program's lock refuses it, the user hears once what could not be read
// and what was done (`done`: "The call was saved."), not that nothing was changed.
bool HoldForActionAfter(const QString& table, const QString& done);

// The rest of a user action that writes along the way and reads on after its writes (a floor
// switch stores the new window's layout, the status for the voice companion and the speed, and
// then fills the floor's lists), done as one piece: inside one write transaction of the program's
// database, which no other program's lock can come into, so that none of its reads can meet one
// once the action's first read has held the database (HoldForAction before it). When another
// program's lock refuses the transaction the work is not done, and the action says once that
// `table` could not be read (false). On a database that takes no writes the work runs as it
// would alone. `unstored` gets the reason when what the work wrote could not be stored at its
// end (empty otherwise); the caller tells it.
bool InOnePiece(const QString& table, const std::function<void()>& work, QString* unstored);

// Runs one user action of a window (a pick from a list, a button) under a watch of the program's
// database: when one of its reads meets another program's lock the user hears once that `what`
// could not be read. The action itself leaves what it shows as it was when ReadBlocked() says so.
void WatchedRead(const QString& what, const std::function<void()>& action);

// Puts the pick of a list or combo box back on the row carrying `data` (or on none), without
// running its click: the pick whose reads were refused goes back to what is shown.
template <class List>
void PickBack(List& list, int32_t data) {
    const int16_t was = SuppressEvents;
    SuppressEvents = -1;
    int row = -1;
    for (int i = 0; i < list.ListCount() && row < 0; ++i)
        if (list.ItemData(i) == data) row = i;
    list.setListIndex(row);
    SuppressEvents = was;
}
