// A connection to the password-protected database file.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Connection;
using ConnectionPtr = std::shared_ptr<Connection>;

// One prepared statement with bound parameters; finalised when it goes out of scope.
class Statement {
public:
    Statement(Connection& conn, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    void bind(int index, const QVariant& v);           // 1-based
    void bindAll(const QVector<QVariant>& values, int first = 1);
    bool step();                                       // true while a row is there
    bool done() const;                                 // the last step ran to the end without error
    bool exec();                                       // runs to the end; false on an error
    void reset();                                      // ready to run again; bindings stay
    QVariant column(int index) const;                  // 0-based
    int columnCount() const;
    qint64 columnInt64(int index) const;
    QString columnText(int index) const;               // the value as text; Null gives ""
    QString error() const;

private:
    Connection& conn_;
    sqlite3_stmt* stmt_ = nullptr;
    int lastRc_ = 0;
};

class Connection {
public:
    // ReadOnly opens an existing file for reading only, whatever its permissions.
    enum class Mode { OpenExisting, Create, ReadOnly };

    // Opens the file with the connect string (";PWD=" + password). Returns nullptr and the reason
    // in *error, in words for the user: the file is missing, cannot be read, is empty or cut short,
    // is damaged, or is not a database of this program (or its password does not match). A file
    // that may not be written is opened read-only (readOnly() tells). Opening never writes.
    static ConnectionPtr open(const QString& path, const QString& connectString, QString* error,
                              Mode mode = Mode::OpenExisting);

    // True when writes are refused (the file or its folder may not be written).
    bool readOnly() const;

    // SQLite's quick integrity check over every page: empty when the file is sound, else the
    // reason in words with the first findings. It reads every page once, which also fills the
    // page cache (sized at open for the whole file) for the passes that follow.
    QString quickCheck();

    // The last failed statement's error in words for the user ("the database is read-only",
    // "the disk is full", ...).
    QString lastErrorReason() const;

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& path() const { return path_; }
    sqlite3* handle() const { return db_; }

    // Runs SQL text that comes from this program only (schema, transactions).
    bool execScript(const QString& sql, QString* error = nullptr);

    // The columns of a table in their ordinal order, the name spelt as the schema spells it;
    // empty when there is no such table. Lookup ignores case.
    QStringList columns(const QString& table);
    QString tableName(const QString& anyCase);  // the table's own spelling, or empty

    // Rows of a table written through this connection since it opened (inserted, changed or
    // deleted, by any cursor, statement or script), counted together with every rollback: a
    // reader that keeps a table's rows in memory reads them again when the count has moved.
    // Lookup ignores case.
    quint64 tableWrites(const QString& table);
    // Rows the last finished write statement changed (a count kept by the connection itself: no
    // statement of its own, so it cannot meet another program's lock).
    int changes() const;

    // Writes that belong together: nested calls join the outer transaction. The depth follows what
    // SQLite did: a refused BEGIN opens nothing (false, lastErrorReason says why); a refused or
    // failed COMMIT returns false and leaves no transaction open (what it wrote is taken back).
    bool begin();
    bool commit();
    void rollback();

    QString lastError() const;

private:
    Connection() = default;
    void loadTables();
    bool cutShort(qint64 fileBytes);
    void keepReason();   // the pending error's reason, before a ROLLBACK clears it

    sqlite3* db_ = nullptr;
    QString path_;
    int txDepth_ = 0;
    bool txFailed_ = false;
    QString keptReason_;   // why the last transaction was taken back (see lastErrorReason)
    QHash<QString, QString> tableNames_;        // upper-case name -> schema spelling
    QHash<QString, QStringList> columns_;       // schema spelling -> columns
    // Rows written per table as SQLite reports them (schema spelling); see tableWrites.
    static void rowWritten(void* self, int op, const char* database, const char* table, long long rowid);
    static void rolledBack(void* self);
    std::unordered_map<std::string, quint64> writes_;
    std::string lastTable_;                     // the table of the last reported row
    quint64* lastTableWrites_ = nullptr;        // its count in writes_
    quint64 everyTable_ = 0;                    // writes counted for every table (rollbacks, see tableWrites)
    quint64 rowsReported_ = 0;                  // rows reported since tableWrites last looked
    qint64 totalChanges_ = 0;                   // SQLite's count of changed rows when it last looked
};

// Runs fn inside one transaction; commits when it returns true, rolls back otherwise.
template <typename Fn>
bool inTransaction(Connection& conn, Fn fn) {
    if (!conn.begin()) return false;
    if (fn()) return conn.commit();
    conn.rollback();
    return false;
}

// Extracts the password from a connect string such as ";PWD=123456789012".
QString passwordFromConnectString(const QString& connectString);

}  // namespace platform
