// A user action whose reads met another program's lock tells the user once.
#pragma once

#include "platform/db/BusyWatch.h"

#include <QString>

// The action watched by `watch` met another program's lock: the user hears once, through the
// message box, that `what` ("The call") could not be read because the database is in use (the
// reason a refused write gives). True when the lock was met, so that the caller leaves what it
// shows as it was; only the outermost watch tells.
bool TellBusyRead(const platform::BusyWatch& watch, const QString& what);

// A lock met inside the open watch of the program's database: a read refused for it is no
// missing row, and its action tells the reason when it ends.
bool ReadBlocked();
