// The start-up check of a database that both programs run, the main program and the voice
// companion: the version stored in Options row 3 must be the one this program needs, and every
// page must read (SQLite's quick integrity check). A database that fails either is not used.
#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <optional>

namespace startup {

// The version stored in Options row 3 (rounded); -1 when the value is not a number; nothing (and
// the reason in *why) when the table or the row is missing.
std::optional<int> StoredDatabaseVersion(platform::Connection& db, QString* why = nullptr);

// The reason a version is refused, in words for the user; empty for the required version.
QString VersionRefusal(std::optional<int> version);

// The whole check: empty when the database may be used, else why not (the version first, then
// the damage the quick check finds).
QString CheckDatabase(platform::Connection& db);

}  // namespace startup
