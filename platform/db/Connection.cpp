#include "platform/db/Connection.h"

#include "platform/db/BusyWatch.h"

#include <QFile>
#include <QFileInfo>

#include <QDir>

#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>

namespace platform {

namespace {

// What each open connection met of other programs' locks (see BusyWatch), by its handle.
struct BusyState {
    int timeoutMs = 2000;   // the wait before a lock is given up
    int watchDepth = 0;
    bool met = false;       // met inside the open watch
    bool waiting = true;    // the timeout is in force (not cut to nothing by a watch)
    int waits = 0;
    int namedDepth = 0;     // watches opened by a window's own read (see BusyWatch::Kind)
    int reads = 0;          // read statements run inside the open watch
    bool told = false;      // the user heard of the lock during the open watch
    QString refusedTable;   // the table of the first read refused inside the open watch
    bool holding = false;   // a read transaction keeps the action's reads consistent (see BusyWatch)
};
std::mutex busyMutex;
std::unordered_map<const sqlite3*, BusyState> busyStates;
std::atomic<int> lockedFromRead{0};   // the test seam: the read of an action that meets a lock
std::atomic<bool> seamMet{false};
std::atomic<bool> seamReached{false};
std::atomic<int> seamReadsIn{0};    // reads inside watched actions since LockReadsFrom
std::atomic<int> seamReadsOut{0};   // reads outside any watch on a connection once watched
std::set<int> seamOpenings;   // reads (numbered in their action) that needed a lock of their own
std::vector<const std::function<bool()>*> keepers;   // see KeepReadHolds (the GUI thread's)

// A keeper wants the read holds kept past the action's end.
bool holdsKept() {
    for (const std::function<bool()>* k : keepers)
        if (*k && (*k)()) return true;
    return false;
}

// The table a statement reads first ("SELECT ... FROM Calls ..." -> "Calls").
QString tableRead(sqlite3_stmt* stmt) {
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+[\\[\"`]?([A-Za-z_][A-Za-z0-9_]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const char* sql = stmt ? sqlite3_sql(stmt) : nullptr;
    const QRegularExpressionMatch m = from.match(QString::fromUtf8(sql ? sql : ""));
    return m.hasMatch() ? m.captured(1) : QString();
}

void noteResult(sqlite3* db, int rc, sqlite3_stmt* stmt = nullptr) {
    if (!db || ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED)) return;
    const std::lock_guard<std::mutex> hold(busyMutex);
    BusyState& b = busyStates[db];
    if (b.waiting && b.timeoutMs > 0) ++b.waits;
    if (b.watchDepth == 0) return;   // outside a watch nobody would clear it
    if (stmt && sqlite3_stmt_readonly(stmt) && b.refusedTable.isEmpty()) {
        b.refusedTable = tableRead(stmt);
        if (b.refusedTable.isEmpty()) b.refusedTable = QStringLiteral("?");
    }
    b.met = true;
    // Inside a watch the lock is not waited for again: the action ends at once and tells why.
    sqlite3_busy_timeout(db, 0);
    b.waiting = false;
}

}  // namespace

// Ends the read transaction an action holds: statements left part-read are reset (nobody reads
// on once the action is over) and the shared lock goes, so that other programs may write.
void endHold(sqlite3* db) {
    {
        const std::lock_guard<std::mutex> hold(busyMutex);
        const auto it = busyStates.find(db);
        if (it == busyStates.end() || !it->second.holding) return;
        it->second.holding = false;
    }
    if (sqlite3_get_autocommit(db)) return;
    for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st))
        if (sqlite3_stmt_busy(st) && sqlite3_stmt_readonly(st)) sqlite3_reset(st);
    if (sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK && !sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
}

// What the start of a statement's run means inside a user action. A read inside a watch holds
// the database for the rest of the action (a deferred transaction whose first read takes the
// shared lock): once one read has succeeded, no other program can take the database away before
// the action ends, so its later reads cannot meet a lock. A write ends the hold first: it runs
// and commits on its own, as outside an action. True when the test seam refuses the read.
bool beginRun(sqlite3* db, sqlite3_stmt* stmt, bool* opened) {
    *opened = false;
    if (!stmt || sqlite3_stmt_busy(stmt)) return false;
    if (!sqlite3_stmt_readonly(stmt)) {
        endHold(db);
        return false;
    }
    bool open = false;
    {
        const std::lock_guard<std::mutex> hold(busyMutex);
        const auto it = busyStates.find(db);
        if (it == busyStates.end() || it->second.watchDepth == 0) {
            if (it != busyStates.end()) ++seamReadsOut;
            return false;
        }
        BusyState& b = it->second;
        ++seamReadsIn;
        const int from = lockedFromRead.load();
        const bool counted = ++b.reads >= from && from > 0;
        if (counted) seamReached = true;
        // Inside a write transaction of this connection's own (begin() opens it IMMEDIATE) no other
        // program can take the database either: its reads are held as the action's hold holds them.
        const bool held = b.holding || !sqlite3_get_autocommit(db);
        if (!held) seamOpenings.insert(b.reads);
        // The seam's lock begins at read `from`: a read under the action's hold goes on (the
        // lock waits for the hold), the next read that needs a lock of its own meets it.
        if (counted && !held) {
            seamMet = true;
            return true;
        }
        open = !held;
    }
    if (open && sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr) == SQLITE_OK) {
        const std::lock_guard<std::mutex> hold(busyMutex);
        busyStates[db].holding = true;
        *opened = true;
    }
    return false;
}

// A read that opened the hold and met a lock holds nothing: the next read tries again.
void afterRun(sqlite3* db, bool opened, int rc) {
    if (opened && ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)) endHold(db);
}

BusyWatch::BusyWatch(ConnectionPtr conn, Kind kind) : conn_(std::move(conn)), kind_(kind) {
    if (!conn_ || !conn_->handle()) return;
    const std::lock_guard<std::mutex> hold(busyMutex);
    BusyState& b = busyStates[conn_->handle()];
    if (b.watchDepth++ == 0) {
        b.met = false;
        b.told = false;
        b.reads = 0;
        b.refusedTable.clear();
    }
    // The action's own watch tells nobody by itself; the first window's watch inside it is the
    // one whose name the user hears.
    outermost_ = kind_ == Kind::Action ? b.watchDepth == 1 : b.namedDepth++ == 0;
}

BusyWatch::~BusyWatch() {
    if (!conn_ || !conn_->handle()) return;
    {
        const std::lock_guard<std::mutex> hold(busyMutex);
        BusyState& b = busyStates[conn_->handle()];
        if (kind_ == Kind::Named) --b.namedDepth;
        if (--b.watchDepth > 0) return;
        b.met = false;
        b.waiting = true;
        sqlite3_busy_timeout(conn_->handle(), b.timeoutMs);
    }
    // The action is over: other programs may write again, unless work of the action goes on.
    if (!holdsKept()) endHold(conn_->handle());
}

KeepReadHolds::KeepReadHolds(std::function<bool()> keeping) : keeping_(std::move(keeping)) { keepers.push_back(&keeping_); }

KeepReadHolds::~KeepReadHolds() { keepers.erase(std::remove(keepers.begin(), keepers.end(), &keeping_), keepers.end()); }

void EndReadHolds() {
    if (holdsKept()) return;
    std::vector<sqlite3*> held;
    {
        const std::lock_guard<std::mutex> hold(busyMutex);
        for (const auto& [db, b] : busyStates)
            if (b.holding) held.push_back(const_cast<sqlite3*>(db));
    }
    for (sqlite3* db : held) endHold(db);
}

bool ClaimBusyTelling(const Connection& conn) {
    const std::lock_guard<std::mutex> hold(busyMutex);
    const auto it = busyStates.find(conn.handle());
    if (it == busyStates.end() || it->second.watchDepth == 0 || it->second.told) return false;
    it->second.told = true;
    return true;
}

QString BusyReadTable(const Connection& conn) {
    const std::lock_guard<std::mutex> hold(busyMutex);
    const auto it = busyStates.find(conn.handle());
    return it == busyStates.end() || it->second.watchDepth == 0 ? QString() : it->second.refusedTable;
}

void LockReadsFrom(int read) {
    {
        const std::lock_guard<std::mutex> hold(busyMutex);
        seamOpenings.clear();
    }
    lockedFromRead = read;
    seamReadsIn = 0;
    seamReadsOut = 0;
    seamMet = false;
    seamReached = false;
}

bool LockedReadMet() { return seamMet.load(); }
int ReadsInActions() { return seamReadsIn.load(); }
int ReadsOutsideActions() { return seamReadsOut.load(); }
bool LockedReadReached() { return seamReached.load(); }

int NextOwnLockRead(int after) {
    const std::lock_guard<std::mutex> hold(busyMutex);
    const auto it = seamOpenings.upper_bound(after);
    return it == seamOpenings.end() ? 0 : *it;
}

bool BusyWatch::met() const { return conn_ && BusyMet(*conn_); }

bool BusyMet(const Connection& conn) {
    const std::lock_guard<std::mutex> hold(busyMutex);
    const auto it = busyStates.find(conn.handle());
    return it != busyStates.end() && it->second.met;
}

bool InWatchedAction(const Connection& conn) {
    const std::lock_guard<std::mutex> hold(busyMutex);
    const auto it = busyStates.find(conn.handle());
    return it != busyStates.end() && it->second.watchDepth > 0;
}

bool HoldForAction(Connection& conn, const QString& table) {
    Statement first(conn, QStringLiteral("SELECT 1 FROM \"%1\" LIMIT 1;").arg(table));
    first.step();
    return !BusyMet(conn);
}

int BusyWaits(const Connection& conn) {
    const std::lock_guard<std::mutex> hold(busyMutex);
    const auto it = busyStates.find(conn.handle());
    return it == busyStates.end() ? 0 : it->second.waits;
}

void SetBusyTimeout(Connection& conn, int ms) {
    if (!conn.handle()) return;
    const std::lock_guard<std::mutex> hold(busyMutex);
    BusyState& b = busyStates[conn.handle()];
    b.timeoutMs = ms;
    if (b.waiting) sqlite3_busy_timeout(conn.handle(), ms);
}

Statement::Statement(Connection& conn, const QString& sql) : conn_(conn) {
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(conn.handle(), utf8.constData(), utf8.size(), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        noteResult(conn.handle(), rc);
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
    bool opened = false;
    lastRc_ = beginRun(conn_.handle(), stmt_, &opened) ? SQLITE_BUSY : sqlite3_step(stmt_);
    afterRun(conn_.handle(), opened, lastRc_);
    if (lastRc_ != SQLITE_ROW && lastRc_ != SQLITE_DONE) noteResult(conn_.handle(), lastRc_, stmt_);
    return lastRc_ == SQLITE_ROW;
}

bool Statement::exec() {
    if (!stmt_) return false;
    bool opened = false;
    if (beginRun(conn_.handle(), stmt_, &opened)) lastRc_ = SQLITE_BUSY;
    else do {
        lastRc_ = sqlite3_step(stmt_);
    } while (lastRc_ == SQLITE_ROW);
    afterRun(conn_.handle(), opened, lastRc_);
    if (lastRc_ != SQLITE_DONE) noteResult(conn_.handle(), lastRc_, stmt_);
    return lastRc_ == SQLITE_DONE;
}

bool Statement::done() const { return lastRc_ == SQLITE_DONE; }

void Statement::reset() {
    if (stmt_) sqlite3_reset(stmt_);
}

int Statement::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

qint64 Statement::columnInt64(int index) const { return stmt_ ? sqlite3_column_int64(stmt_, index) : 0; }

QString Statement::columnText(int index) const {
    if (!stmt_) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt_, index)) : QString();
}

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

QString SymlinkLoop(const QString& path) {
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &st) == 0 || errno != ELOOP) return {};
    // Follow the links of the path itself; a loop there is named link by link. The walk is
    // bounded: the system gives up after 40 links as well.
    QStringList chain{QDir::cleanPath(QFileInfo(path).absoluteFilePath())};
    for (int i = 0; i < 40; ++i) {
        const QFileInfo link(chain.back());
        if (!link.isSymLink()) break;
        const QString next = QDir::cleanPath(link.symLinkTarget());
        chain << next;
        if (chain.indexOf(next) < chain.size() - 1) {
            chain = chain.mid(chain.indexOf(next));
            return QStringLiteral("the path is a loop of symbolic links: ") + chain.join(QStringLiteral(" -> "));
        }
    }
    return QStringLiteral("a folder on the way to the file is a loop of symbolic links (") +
           QDir::toNativeSeparators(path) + u')';
}

QString passwordFromConnectString(const QString& connectString) {
    for (const QString& part : connectString.split(';', Qt::SkipEmptyParts)) {
        const int eq = part.indexOf('=');
        if (eq > 0 && part.left(eq).trimmed().compare("PWD", Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1);
    }
    return {};
}

namespace {

// The reason for a failed open or statement, in words for the user.
QString reasonFor(int rc, const char* message) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB: return QStringLiteral("not a database of this program, or its password does not match");
    case SQLITE_CORRUPT: return QStringLiteral("the file is damaged");
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN: return QStringLiteral("no permission to open the file");
    case SQLITE_READONLY: return QStringLiteral("the database is read-only");
    case SQLITE_FULL: return QStringLiteral("the disk is full");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("the database is in use by another program");
    case SQLITE_IOERR:
        if (rc == SQLITE_IOERR_SHORT_READ) return QStringLiteral("the file is cut short");
        return QStringLiteral("the file could not be read or written (input/output error)");
    default: return QString::fromUtf8(message ? message : "unknown error");
    }
}

// Page cache: room for the whole file (decrypted pages), so that after the start-up check has
// read every page once no page is decrypted again; at least SQLite's default of 2 MiB and at
// most 256 MiB. In KiB, as PRAGMA cache_size takes it when negative.
qint64 cacheKiB(qint64 fileBytes) {
    const qint64 kib = fileBytes / 1024 + fileBytes / 4096 + 1024;   // the file, a quarter more, 1 MiB
    return std::clamp<qint64>(kib, 2048, 256 * 1024);
}

}  // namespace

ConnectionPtr Connection::open(const QString& path, const QString& connectString, QString* error,
                               Mode mode) {
    auto fail = [&](const QString& why) -> ConnectionPtr {
        if (error) *error = why;
        return nullptr;
    };
    const QFileInfo info(path);
    bool readOnly = false;
    if (mode != Mode::Create) {
        if (!info.exists()) {
            const QString loop = SymlinkLoop(path);
            if (!loop.isEmpty()) return fail(loop);
            return fail(QStringLiteral("the file does not exist"));
        }
        if (!info.isFile()) return fail(QStringLiteral("it is not a file"));
        QFile probeFile(path);
        if (!probeFile.open(QIODevice::ReadOnly)) return fail(QStringLiteral("no permission to read the file"));
        probeFile.close();
        if (info.size() == 0) return fail(QStringLiteral("the file is empty (0 bytes)"));
        // A file that may not be written (also one marked read-only for everybody, which the
        // superuser could still write), or one in a folder where the journal cannot be written,
        // is opened read-only: writes are refused at once instead of half done.
        const auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        readOnly = !info.isWritable() || !(info.permissions() & anyWrite) ||
                   !QFileInfo(info.absolutePath()).isWritable() || mode == Mode::ReadOnly;
    }
    ConnectionPtr conn(new Connection());
    conn->path_ = path;
    const int flags = readOnly ? SQLITE_OPEN_READONLY
                               : SQLITE_OPEN_READWRITE | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray file = info.absoluteFilePath().toUtf8();
    const int rcOpen = sqlite3_open_v2(file.constData(), &conn->db_, flags, nullptr);
    if (rcOpen != SQLITE_OK) return fail(reasonFor(rcOpen, sqlite3_errmsg(conn->db_)));
    const QByteArray key = passwordFromConnectString(connectString).toUtf8();
    if (sqlite3_key(conn->db_, key.constData(), key.size()) != SQLITE_OK)
        return fail(QStringLiteral("not a database of this program, or its password does not match"));
    // The key is only checked when the first page is read.
    {
        Statement probe(*conn, "SELECT count(*) FROM sqlite_master;");
        if (!probe.ok() || !probe.step()) {
            const int rc = sqlite3_extended_errcode(conn->db_);
            if (mode != Mode::Create && (rc & 0xff) == SQLITE_CORRUPT && conn->cutShort(info.size()))
                return fail(QStringLiteral("the file is cut short"));
            return fail(reasonFor(rc == SQLITE_OK ? SQLITE_NOTADB : rc, sqlite3_errmsg(conn->db_)));
        }
    }
    if (mode != Mode::Create) {
        // Pages are whole: a file that ends inside a page, or holds fewer pages than its header
        // counts, has lost its end.
        Statement pageSize(*conn, "PRAGMA page_size;");
        Statement pageCount(*conn, "PRAGMA page_count;");
        const qint64 size = pageSize.step() ? pageSize.columnInt64(0) : 0;
        const qint64 count = pageCount.step() ? pageCount.columnInt64(0) : 0;
        if (size > 0 && (info.size() % size != 0 || info.size() < size * count))
            return fail(QStringLiteral("the file is cut short"));
    }
    sqlite3_busy_timeout(conn->db_, 2000);
    sqlite3_update_hook(conn->db_, &Connection::rowWritten, conn.get());
    sqlite3_rollback_hook(conn->db_, &Connection::rolledBack, conn.get());
    conn->execScript(QStringLiteral("PRAGMA cache_size = -%1;").arg(cacheKiB(info.size())));
    conn->loadTables();
    return conn;
}

// SQLite refuses a file that holds fewer pages than its header counts as damaged. Read with the
// schema check relaxed (nothing is written), the header's count tells whether the end is missing.
bool Connection::cutShort(qint64 fileBytes) {
    execScript(QStringLiteral("PRAGMA writable_schema = ON;"));
    Statement probe(*this, "SELECT count(*) FROM sqlite_master;");
    const bool readable = probe.ok() && probe.step();
    Statement pageSize(*this, "PRAGMA page_size;");
    Statement pageCount(*this, "PRAGMA page_count;");
    const qint64 size = readable && pageSize.step() ? pageSize.columnInt64(0) : 0;
    const qint64 count = readable && pageCount.step() ? pageCount.columnInt64(0) : 0;
    execScript(QStringLiteral("PRAGMA writable_schema = OFF;"));
    return size > 0 && (fileBytes % size != 0 || fileBytes < size * count);
}

bool Connection::readOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

QString Connection::quickCheck() {
    // The first page was read with this key already: a page that cannot be decrypted now is a
    // damaged page, not a wrong password.
    auto failed = [this]() -> QString {
        const int rc = sqlite3_extended_errcode(db_);
        if ((rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT)
            return QStringLiteral("the file is damaged (a page cannot be read)");
        return reasonFor(rc, sqlite3_errmsg(db_));
    };
    Statement st(*this, "PRAGMA quick_check(5);");
    if (!st.ok()) return failed();
    QStringList findings;
    while (st.step()) findings << st.column(0).toString();
    if (!st.done()) return failed();
    if (findings.size() == 1 && findings.front() == u"ok") return {};
    if (findings.isEmpty()) return failed();
    // The first two findings, one line: "Page 99: btreeInitPage() returns error code 11; ...".
    QStringList lines;
    for (const QString& f : findings)
        for (const QString& line : f.split(u'\n', Qt::SkipEmptyParts))
            if (!line.startsWith(QStringLiteral("*** ")) && lines.size() < 2) lines << line.trimmed();
    return QStringLiteral("the file is damaged (") + lines.join(QStringLiteral("; ")) + u')';
}

QString Connection::lastErrorReason() const {
    if (!db_) return {};
    // The ROLLBACK that took a failed transaction back succeeded: its failure is the one to tell.
    const int rc = sqlite3_errcode(db_);
    if (!keptReason_.isEmpty() && (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW)) return keptReason_;
    // The first page was read with this key at the open: a page that cannot be decrypted now is
    // a damaged page, not a wrong password.
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) return QStringLiteral("the file is damaged (a page cannot be read)");
    return reasonFor(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
}

Connection::~Connection() {
    if (db_) {
        const std::lock_guard<std::mutex> hold(busyMutex);
        busyStates.erase(db_);
    }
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
    endHold(db_);   // scripts write or manage transactions: never inside an action's read hold
    char* msg = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) noteResult(db_, rc);
    if (rc != SQLITE_OK && error) *error = QString::fromUtf8(msg ? msg : "error");
    sqlite3_free(msg);
    if (sql.contains("CREATE", Qt::CaseInsensitive) || sql.contains("DROP", Qt::CaseInsensitive))
        loadTables();
    return rc == SQLITE_OK;
}

void Connection::rowWritten(void* self, int, const char*, const char* table, long long) {
    auto* c = static_cast<Connection*>(self);
    ++c->rowsReported_;
    if (!c->lastTableWrites_ || c->lastTable_ != table) {
        c->lastTable_ = table;
        c->lastTableWrites_ = &c->writes_[c->lastTable_];   // map nodes stay where they are
    }
    ++*c->lastTableWrites_;
}

void Connection::rolledBack(void* self) { ++static_cast<Connection*>(self)->everyTable_; }

quint64 Connection::tableWrites(const QString& table) {
    if (!db_) return 0;
    // SQLite empties a table at once for "DELETE FROM t" without a condition and then reports no
    // rows, though it counts them: when it counts more changed rows than were reported, the
    // table is not known and every table counts as written.
    const qint64 total = sqlite3_total_changes(db_);
    if (total - totalChanges_ > static_cast<qint64>(rowsReported_)) ++everyTable_;
    totalChanges_ = total;
    rowsReported_ = 0;
    const auto it = writes_.find(tableName(table).toStdString());
    return everyTable_ + (it == writes_.end() ? 0 : it->second);
}

QString Connection::tableName(const QString& anyCase) { return tableNames_.value(anyCase.toUpper()); }

QStringList Connection::columns(const QString& table) { return columns_.value(tableName(table)); }

bool Connection::begin() {
    // Only a transaction SQLite really opened counts: a refused BEGIN leaves the depth where it was,
    // so that the next begin tries again instead of writing outside any transaction.
    if (txDepth_ > 0) {
        ++txDepth_;
        return true;
    }
    endHold(db_);   // the action's read hold gives way to the write, which commits on its own
    if (!sqlite3_get_autocommit(db_)) return false;   // a transaction this connection did not open
    txFailed_ = false;
    keptReason_.clear();
    // SQLite opens a transaction on a read-only connection too; its writes would fail one by one.
    if (readOnly()) {
        keptReason_ = reasonFor(SQLITE_READONLY, nullptr);
        return false;
    }
    if (!execScript("BEGIN IMMEDIATE;")) return false;
    txDepth_ = 1;
    return true;
}

bool Connection::commit() {
    if (txDepth_ <= 0) return false;
    if (--txDepth_ > 0) return !txFailed_;
    // SQLite may have rolled the transaction back by itself (a full disk, an I/O error): nothing
    // is left to commit, and the statement that failed keeps its error for lastErrorReason.
    if (sqlite3_get_autocommit(db_)) return false;
    if (txFailed_) {
        keepReason();
        execScript("ROLLBACK;");
        return false;
    }
    if (execScript("COMMIT;")) return true;
    // A refused COMMIT (the disk full, the file locked by a reader) can leave the transaction
    // open: take it back, keeping the COMMIT's error as the reason.
    if (!sqlite3_get_autocommit(db_)) {
        keepReason();
        execScript("ROLLBACK;");
    }
    return false;
}

void Connection::rollback() {
    if (txDepth_ <= 0) return;
    if (--txDepth_ > 0) {
        txFailed_ = true;  // the outer transaction will roll back as a whole
        return;
    }
    if (!sqlite3_get_autocommit(db_)) {
        keepReason();
        execScript("ROLLBACK;");
    }
}

void Connection::keepReason() {
    const int rc = sqlite3_errcode(db_);
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
    keptReason_.clear();
    keptReason_ = lastErrorReason();
}

int Connection::changes() const { return db_ ? sqlite3_changes(db_) : 0; }

QString InUseReason() { return reasonFor(SQLITE_BUSY, nullptr); }

QString Connection::lastError() const { return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString(); }

}  // namespace platform
