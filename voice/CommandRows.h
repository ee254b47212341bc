// The companion's reads and writes of table Calls and table Patter.
#pragma once

#include "platform/db/Connection.h"
#include "voice/Vocabulary.h"

#include <optional>

namespace voice {

// The rows of the vocabulary query in CallID order; *ok false when the query fails.
QList<CommandRow> ReadCommandRows(platform::Connection& db, bool* ok = nullptr);
// Every row of table Calls, for the test that an alias is not spoken for another call already.
QList<CommandRow> ReadAllCallRows(platform::Connection& db);

// One command's row by its CallID, nullopt when it is not there.
std::optional<CommandRow> ReadCommandRow(platform::Connection& db, int callId);

// The patter phrases (rows with ID above 0), trimmed, in ID order.
QStringList ReadPatter(platform::Connection& db);

// Stores the default-name switch and the six aliases of one command in one transaction. False
// with *reason when nothing was written, also when the command's row is gone.
bool WriteAliases(platform::Connection& db, int callId, bool spkCheck, const QStringList& aliases, QString* reason);

// Deletes the first patter row with ID above 0 whose Name equals the phrase; false when none was.
bool DeletePatter(platform::Connection& db, const QString& phrase);

}  // namespace voice
