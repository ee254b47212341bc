// The start-up check of a database that both programs run, the main program and the voice
// companion: the version stored in Options row 3 must be the one this program needs, and every
// page must read (SQLite's quick integrity check). A database that fails either is not used.
#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <QStringList>

#include <optional>
#include <vector>

namespace startup {

// The version stored in Options row 3 (rounded); -1 when the value is not a number; nothing (and
// the reason in *why) when the table or the row is missing.
std::optional<int> StoredDatabaseVersion(platform::Connection& db, QString* why = nullptr);

// The reason a version is refused, in words for the user; empty for the required version.
QString VersionRefusal(std::optional<int> version);

// The tables and columns the programs read (those of the schema the shipped database is built
// from), table by table in the schema's order.
struct RequiredTable {
    QString name;
    QStringList columns;
};
const std::vector<RequiredTable>& RequiredSchema();
// Tables in the file before the schema's text (a way to check a schema as text, for tests).
std::vector<RequiredTable> SchemaOfSql(const QString& sql);

// Why a file lacks what the programs read ("the table Moves is missing; the table Calls has no
// column Short"), at most a few findings; empty when every table and column is there.
QString SchemaRefusal(platform::Connection& db);

// The whole check: empty when the database may be used, else why not (the version first, then
// the damage the quick check finds, then a missing table or column).
QString CheckDatabase(platform::Connection& db);

}  // namespace startup
