#include "shell/database/BaseBuilder.h"

#include "platform/db/ConnectString.h"
#include "platform/db/Connection.h"
#include "platform/db/Criteria.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace shell {

using platform::Connection;
using platform::Statement;

QStringList splitRowLine(const QString& line) {
    QStringList fields;
    QString cur;
    bool isNull = false;
    auto finish = [&]() {
        // A Null field is a null QString; an empty field an empty, non-null one.
        fields << (isNull ? QString() : cur.isNull() ? QString(QLatin1String("")) : cur);
        cur.clear();
        isNull = false;
    };
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == '\t') { finish(); continue; }
        if (c == '\\' && i + 1 < line.size()) {
            const QChar e = line[++i];
            if (e == 't') cur += '\t';
            else if (e == 'n') cur += '\n';
            else if (e == 'r') cur += '\r';
            else if (e == 'N' && cur.isEmpty() && (i + 1 == line.size() || line[i + 1] == '\t')) isNull = true;
            else cur += e;
            continue;
        }
        cur += c;
    }
    finish();
    return fields;
}

QString escapeRowField(const QString& text) {
    if (text.isNull()) return "\\N";
    QString out;
    for (QChar c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

bool readBaseText(const QString& dataDir, BaseText* out, QString* error) {
    QFile schema(QDir(dataDir).filePath("schema.sql"));
    if (!schema.open(QIODevice::ReadOnly)) {
        if (error) *error = "cannot read " + schema.fileName();
        return false;
    }
    out->schemaSql = QString::fromUtf8(schema.readAll());
    const QDir rowsDir(QDir(dataDir).filePath("rows"));
    for (const QFileInfo& fi : rowsDir.entryInfoList({"*.tsv"}, QDir::Files, QDir::Name)) {
        QFile f(fi.filePath());
        if (!f.open(QIODevice::ReadOnly)) {
            if (error) *error = "cannot read " + fi.filePath();
            return false;
        }
        out->rows.insert(fi.completeBaseName(), QString::fromUtf8(f.readAll()));
    }
    return true;
}

namespace {

bool loadRows(Connection& conn, const QString& table, const QString& text, QString* error) {
    const QString realTable = conn.tableName(table);
    if (realTable.isEmpty()) {
        *error = "rows for a table that the schema does not have: " + table;
        return false;
    }
    const QStringList tableCols = conn.columns(realTable);
    // Which columns are numeric: their values go in as numbers, and an empty field is Null.
    QMap<QString, bool> numeric;
    {
        Statement info(conn, "PRAGMA table_info(" + platform::quoteIdent(realTable) + ");");
        while (info.step()) {
            const QString type = info.column(2).toString().toUpper();
            numeric[info.column(1).toString()] = type.contains("INT") || type.contains("REAL") || type.contains("NUM");
        }
    }
    QStringList header;
    QStringList cols;
    int lineNo = 0;
    std::unique_ptr<Statement> insert;
    const QStringList lines = text.split('\n');
    for (QString line : lines) {
        ++lineNo;
        if (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList fields = splitRowLine(line);
        if (header.isEmpty()) {
            header = fields;
            for (const QString& h : header) {
                QString found;
                for (const QString& c : tableCols)
                    if (c.compare(h, Qt::CaseInsensitive) == 0) found = c;
                if (found.isEmpty()) {
                    *error = QString("%1: unknown column %2").arg(table, h);
                    return false;
                }
                cols << found;
            }
            QStringList quoted, marks;
            for (const QString& c : cols) { quoted << platform::quoteIdent(c); marks << "?"; }
            insert = std::make_unique<Statement>(conn, "INSERT INTO " + platform::quoteIdent(realTable) + " (" +
                                                           quoted.join(", ") + ") VALUES (" + marks.join(", ") + ");");
            if (!insert->ok()) {
                *error = table + ": " + conn.lastError();
                return false;
            }
            continue;
        }
        if (fields.size() != cols.size()) {
            *error = QString("%1 line %2: %3 fields where the header names %4")
                         .arg(table).arg(lineNo).arg(fields.size()).arg(cols.size());
            return false;
        }
        insert->reset();
        for (int i = 0; i < cols.size(); ++i) {
            const QString& v = fields[i];
            QVariant value;
            if (v.isNull() || (numeric.value(cols[i]) && v.isEmpty())) value = QVariant();
            else if (numeric.value(cols[i])) {
                bool ok = false;
                const qlonglong n = v.toLongLong(&ok);
                if (ok) value = QVariant(n);
                else {
                    const double d = v.toDouble(&ok);
                    value = ok ? QVariant(d) : QVariant(v);
                }
            } else value = QVariant(v);
            insert->bind(i + 1, value);
        }
        if (!insert->exec()) {
            *error = QString("%1 line %2: %3").arg(table).arg(lineNo).arg(conn.lastError());
            return false;
        }
    }
    return true;
}

}  // namespace

}  // namespace shell

namespace shell {

bool buildDatabase(const BaseText& text, const QString& outPath, const QString& connectString,
                   QString* error) {
    QString err;
    const QString tmpPath = outPath + ".building";
    QFile::remove(tmpPath);
    QDir().mkpath(QFileInfo(outPath).absolutePath());
    bool ok = false;
    {
        auto conn = Connection::open(tmpPath, connectString, &err, Connection::Mode::Create);
        if (conn && conn->execScript(text.schemaSql, &err)) {
            ok = platform::inTransaction(*conn, [&]() {
                for (auto it = text.rows.begin(); it != text.rows.end(); ++it)
                    if (!loadRows(*conn, it.key(), it.value(), &err)) return false;
                return true;
            });
            if (!ok && err.isEmpty()) err = conn->lastError();
        }
    }
    if (ok) {
        QFile::remove(outPath);
        ok = QFile::rename(tmpPath, outPath);
        if (!ok) err = "cannot write " + outPath;
    }
    if (!ok) {
        QFile::remove(tmpPath);
        if (error) *error = err;
    }
    return ok;
}

bool buildDatabaseWithRows(const QString& dataDir, const QMap<QString, QString>& rowFiles,
                           const QString& outPath, QString* error) {
    BaseText text;
    if (!readBaseText(dataDir, &text, error)) return false;
    for (auto it = rowFiles.begin(); it != rowFiles.end(); ++it) {
        if (it.value().isEmpty()) text.rows.remove(it.key());
        else text.rows.insert(it.key(), it.value());
    }
    return buildDatabase(text, outPath, platform::databaseConnectString(), error);
}

}  // namespace shell
