// Builds a database file from its text form: the schema (SQL) and one tab-separated file of rows
// per table. The shipped Callbase.dat and the tests' small fixture databases are made this way.
//
// Row files: the first line names the columns; each further line is one row. Fields are separated
// by tabs; "\t", "\n", "\r" and "\\" stand for a tab, a line break, a carriage return and a
// backslash; a field of exactly "\N" is Null; an empty field is Null in a numeric column and the
// empty text in a text column. Lines that begin with "#" are comments.
#pragma once

#include <QMap>
#include <QString>

namespace shell {

struct BaseText {
    QString schemaSql;
    QMap<QString, QString> rows;   // table name -> contents of its row file
};

// Reads data/schema.sql and data/rows/*.tsv from a data folder.
bool readBaseText(const QString& dataDir, BaseText* out, QString* error);

// Writes a new database file (an existing file is replaced) protected by the connect string's
// password. The file is built beside its target and renamed into place only when complete.
bool buildDatabase(const BaseText& text, const QString& outPath, const QString& connectString,
                   QString* error);

// Builds a database file from the data folder's text with the row files of some tables replaced
// ("" empties a table), protected by the program's password setting. Tests build their fixture
// databases and benchmarks their large ones this way.
bool buildDatabaseWithRows(const QString& dataDir, const QMap<QString, QString>& rowFiles,
                           const QString& outPath, QString* error);

// Splits one row line into its fields, undoing the escapes.
QStringList splitRowLine(const QString& line);
QString escapeRowField(const QString& text);

}  // namespace shell
