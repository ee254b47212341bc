// A consistent copy of an open database into another file, through the engine's own backup
// mechanism: the copy is written beside the target and put in place only when it is complete, so
// a failed backup never leaves a half-written file at the target.
#pragma once

#include "platform/db/Connection.h"

namespace platform {

bool backupDatabase(Connection& source, const QString& target, const QString& connectString,
                    QString* error = nullptr);

}  // namespace platform
