#include "platform/db/Connection.h"

#include <QFileInfo>

#include <sqlcipher/sqlite3.h>

namespace platform {

Statement::Statement(Connection& conn, const QString& sql) : conn_(conn) {
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(conn.handle(), utf8.constData(), utf8.size(), &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::bind(int index, const QVariant& v) {
    if (!stmt_) return;
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(stmt_, index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int64(stmt_, index, v.toBool() ? -1 : 0);  // yes/no columns hold -1 / 0
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        sqlite3_bind_int64(stmt_, index, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt_, index, v.toDouble());
        break;
    default: {
        const QByteArray utf8 = v.toString().toUtf8();
        sqlite3_bind_text(stmt_, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
    }
    }
}

void Statement::bindAll(const QVector<QVariant>& values, int first) {
    for (int i = 0; i < values.size(); ++i) bind(first + i, values[i]);
}

bool Statement::step() {
    if (!stmt_) return false;
    lastRc_ = sqlite3_step(stmt_);
    return lastRc_ == SQLITE_ROW;
}

bool Statement::exec() {
    if (!stmt_) return false;
    do {
        lastRc_ = sqlite3_step(stmt_);
    } while (lastRc_ == SQLITE_ROW);
    return lastRc_ == SQLITE_DONE;
}

void Statement::reset() {
    if (stmt_) sqlite3_reset(stmt_);
}

int Statement::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

qint64 Statement::columnInt64(int index) const { return stmt_ ? sqlite3_column_int64(stmt_, index) : 0; }

QVariant Statement::column(int index) const {
    if (!stmt_) return {};
    switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt_, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, index));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index)),
                                          sqlite3_column_bytes(stmt_, index)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, index)),
                                   sqlite3_column_bytes(stmt_, index)));
    default:
        return {};
    }
}

QString Statement::error() const { return conn_.lastError(); }

QString passwordFromConnectString(const QString& connectString) {
    for (const QString& part : connectString.split(';', Qt::SkipEmptyParts)) {
        const int eq = part.indexOf('=');
        if (eq > 0 && part.left(eq).trimmed().compare("PWD", Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1);
    }
    return {};
}

ConnectionPtr Connection::open(const QString& path, const QString& connectString, QString* error,
                               Mode mode) {
    auto fail = [&](const QString& why) -> ConnectionPtr {
        if (error) *error = why;
        return nullptr;
    };
    if (mode == Mode::OpenExisting && !QFileInfo(path).isFile())
        return fail(QString("The database file %1 does not exist.").arg(path));
    ConnectionPtr conn(new Connection());
    conn->path_ = path;
    const int flags = SQLITE_OPEN_READWRITE | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray file = QFileInfo(path).absoluteFilePath().toUtf8();
    if (sqlite3_open_v2(file.constData(), &conn->db_, flags, nullptr) != SQLITE_OK)
        return fail(QString("The database file %1 cannot be opened.").arg(path));
    const QByteArray key = passwordFromConnectString(connectString).toUtf8();
    if (sqlite3_key(conn->db_, key.constData(), key.size()) != SQLITE_OK)
        return fail(QString("The database file %1 cannot be unlocked.").arg(path));
    // The key is only checked when the first page is read.
    Statement probe(*conn, "SELECT count(*) FROM sqlite_master;");
    if (!probe.ok() || !probe.step())
        return fail(QString("%1 is not a Velquorin database, or its password does not match.").arg(path));
    sqlite3_busy_timeout(conn->db_, 2000);
    conn->loadTables();
    return conn;
}

Connection::~Connection() {
    if (db_) sqlite3_close_v2(db_);
}

void Connection::loadTables() {
    tableNames_.clear();
    columns_.clear();
    Statement st(*this, "SELECT name FROM sqlite_master WHERE type = 'table';");
    QStringList names;
    while (st.step()) names << st.column(0).toString();
    for (const QString& name : names) {
        tableNames_.insert(name.toUpper(), name);
        Statement info(*this, "PRAGMA table_info(" + QString(name).replace('"', "\"\"").prepend('"') + "\");");
        QStringList cols;
        while (info.step()) cols << info.column(1).toString();
        columns_.insert(name, cols);
    }
}

bool Connection::execScript(const QString& sql, QString* error) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &msg);
    if (rc != SQLITE_OK && error) *error = QString::fromUtf8(msg ? msg : "error");
    sqlite3_free(msg);
    if (sql.contains("CREATE", Qt::CaseInsensitive) || sql.contains("DROP", Qt::CaseInsensitive))
        loadTables();
    return rc == SQLITE_OK;
}

QString Connection::tableName(const QString& anyCase) { return tableNames_.value(anyCase.toUpper()); }

QStringList Connection::columns(const QString& table) { return columns_.value(tableName(table)); }

bool Connection::begin() {
    if (txDepth_++ > 0) return true;
    txFailed_ = false;
    return execScript("BEGIN IMMEDIATE;");
}

bool Connection::commit() {
    if (txDepth_ <= 0) return false;
    if (--txDepth_ > 0) return !txFailed_;
    if (txFailed_) {
        execScript("ROLLBACK;");
        return false;
    }
    return execScript("COMMIT;");
}

void Connection::rollback() {
    if (txDepth_ <= 0) return;
    if (--txDepth_ > 0) {
        txFailed_ = true;  // the outer transaction will roll back as a whole
        return;
    }
    execScript("ROLLBACK;");
}

QString Connection::lastError() const { return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString(); }

}  // namespace platform
