/*
 * Moves commands and phrases between the database and plain values, holding nothing between calls.
 * The command readers share one column list and one row converter, so a row looks the same
 * whichever query found it. The writers report success only when a row was really changed, not
 * merely when the statement ran.
 */
#include "voice/CommandRows.h"

namespace voice {

namespace {
// rowFrom reads these columns by position, so a change of their order or number must be made there
// too.
constexpr const char* RowColumns = "CallID, CGroup, Name, Spk, SpkCheck, Voice1, Voice2, Voice3, Voice4, Voice5, Voice6";

CommandRow rowFrom(const platform::Statement& s) {
    CommandRow r;
    r.callId = static_cast<int>(s.columnInt64(0));
    r.group = static_cast<int>(s.columnInt64(1));
    r.name = s.columnText(2);
    r.spk = s.columnText(3);
    r.spkCheck = s.columnInt64(4) != 0;
    // Columns 5 to 10 are Voice1 to Voice6; blank ones are kept, so aliases has six entries and
    // its index k stands for Voice k+1.
    for (int k = 5; k <= 10; ++k) r.aliases << s.columnText(k);
    return r;
}
}  // namespace

QList<CommandRow> ReadCommandRows(platform::Connection& db, bool* ok) {
    platform::Statement s(db, QStringLiteral("SELECT %1 FROM Calls WHERE CGroup <> 9 AND Gen < 2 AND Hex < 2 AND Var > -1 "
                                             "ORDER BY CallID")
                                  .arg(RowColumns));
    QList<CommandRow> rows;
    while (s.step()) rows << rowFrom(s);
    // A query that breaks off midway also counts as failed, although the rows read so far are
    // still returned.
    if (ok) *ok = s.ok() && s.done();
    return rows;
}

QList<CommandRow> ReadAllCallRows(platform::Connection& db) {
    platform::Statement s(db, QStringLiteral("SELECT %1 FROM Calls ORDER BY CallID").arg(RowColumns));
    QList<CommandRow> rows;
    while (s.step()) rows << rowFrom(s);
    return rows;
}

std::optional<CommandRow> ReadCommandRow(platform::Connection& db, int callId) {
    platform::Statement s(db, QStringLiteral("SELECT %1 FROM Calls WHERE CallID = ?").arg(RowColumns));
    s.bind(1, callId);
    if (!s.step()) return std::nullopt;
    return rowFrom(s);
}

QStringList ReadPatter(platform::Connection& db) {
    platform::Statement s(db, "SELECT Name FROM Patter WHERE ID > 0 ORDER BY ID");
    QStringList out;
    while (s.step()) out << s.columnText(0).trimmed();
    return out;
}

bool WriteAliases(platform::Connection& db, int callId, bool spkCheck, const QStringList& aliases, QString* reason) {
    bool missing = false;
    const bool written = platform::inTransaction(db, [&] {
        platform::Statement s(db, "UPDATE Calls SET SpkCheck = ?, Voice1 = ?, Voice2 = ?, Voice3 = ?, Voice4 = ?, "
                                  "Voice5 = ?, Voice6 = ? WHERE CallID = ?");
        // The values follow the order of the placeholders: the switch (-1 for on, 0 for off), the
        // six aliases, then the CallID for WHERE. A list shorter than six fills the remaining
        // aliases with empty text.
        QVector<QVariant> values{spkCheck ? -1 : 0};
        for (int k = 0; k < 6; ++k) values << aliases.value(k).trimmed();
        values << callId;
        s.bindAll(values);
        if (!s.exec()) return false;
        // An UPDATE that matches no row still runs without error, so the count of changed rows is
        // what tells that the command is gone.
        missing = db.changes() == 0;
        return !missing;
    });
    if (!written && reason)
        *reason = missing ? QStringLiteral("The command is no longer in the database.") : db.lastErrorReason();
    return written;
}

bool DeletePatter(platform::Connection& db, const QString& phrase) {
    // MIN(ID) limits the deletion to one row: of two equal phrases the second stays until the next
    // call.
    platform::Statement s(db, "DELETE FROM Patter WHERE ID = (SELECT MIN(ID) FROM Patter WHERE ID > 0 AND TRIM(Name) = ?)");
    s.bind(1, phrase);
    if (!s.exec()) return false;
    return db.changes() > 0;
}

}  // namespace voice
