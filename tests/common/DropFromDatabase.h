// A database file that lacks a table or a column, made from a good one.
#pragma once

#include "platform/db/ConnectString.h"
#include "platform/db/Connection.h"

#include <QStringList>

// Takes a table, or with `column` one column of it (the rows stay), out of a database file.
inline bool DropFromDatabase(const QString& path, const QString& table, const QString& column = {}) {
    QString error;
    const platform::ConnectionPtr conn = platform::Connection::open(path, platform::databaseConnectString(), &error);
    if (!conn) return false;
    if (column.isEmpty()) return conn->execScript("DROP TABLE \"" + table + "\";");
    QStringList kept;
    for (const QString& c : conn->columns(table))
        if (c.compare(column, Qt::CaseInsensitive) != 0) kept << '"' + c + '"';
    return conn->execScript("ALTER TABLE \"" + table + "\" RENAME TO DropOld; CREATE TABLE \"" + table +
                            "\" AS SELECT " + kept.join(", ") + " FROM DropOld; DROP TABLE DropOld;");
}
