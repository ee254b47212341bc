// A connection to the password-protected database file.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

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
    bool exec();                                       // runs to the end; false on an error
    void reset();                                      // ready to run again; bindings stay
    QVariant column(int index) const;                  // 0-based
    int columnCount() const;
    qint64 columnInt64(int index) const;
    QString error() const;

private:
    Connection& conn_;
    sqlite3_stmt* stmt_ = nullptr;
    int lastRc_ = 0;
};

class Connection {
public:
    enum class Mode { OpenExisting, Create };

    // Opens the file with the connect string (";PWD=" + password). Returns nullptr and a message
    // in *error when the file is missing, is not a database, or the password is wrong.
    static ConnectionPtr open(const QString& path, const QString& connectString, QString* error,
                              Mode mode = Mode::OpenExisting);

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

    // Writes that belong together: nested calls join the outer transaction.
    bool begin();
    bool commit();
    void rollback();

    QString lastError() const;

private:
    Connection() = default;
    void loadTables();

    sqlite3* db_ = nullptr;
    QString path_;
    int txDepth_ = 0;
    bool txFailed_ = false;
    QHash<QString, QString> tableNames_;        // upper-case name -> schema spelling
    QHash<QString, QStringList> columns_;       // schema spelling -> columns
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
