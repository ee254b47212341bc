#include "tests/common/FaultVfs.h"

#include "platform/db/Connection.h"

#include <QFile>

#include <sqlcipher/sqlite3.h>

#include <atomic>
#include <cstring>

namespace FaultVfs {

namespace {

std::atomic<Fault> armed{Fault::None};
std::atomic<int> refused{0};
sqlite3_vfs* base = nullptr;
sqlite3_vfs wrapper;
sqlite3_io_methods methods;

struct File {
    sqlite3_file head;
    sqlite3_file* real;   // the default layer's file, right behind this struct
    int flags;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int xClose(sqlite3_file* f) { return real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK; }
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), p, n, o); }
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    const Fault fault = armed.load();
    const bool mainDb = reinterpret_cast<File*>(f)->flags & SQLITE_OPEN_MAIN_DB;
    if (fault == Fault::AllFull || (fault == Fault::DatabaseFull && mainDb)) {
        ++refused;
        return SQLITE_FULL;
    }
    return real(f)->pMethods->xWrite(real(f), p, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (armed.load() != Fault::None && (reinterpret_cast<File*>(f)->flags & SQLITE_OPEN_MAIN_DB)) {
        ++refused;
        return SQLITE_FULL;
    }
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int xLock(sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); }
int xUnlock(sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->flags = flags;
    std::memset(file->real, 0, base->szOsFile);
    const int rc = base->xOpen(base, name, file->real, flags, outFlags);
    // Without the real file's methods SQLite closes nothing: the wrapper has none either then.
    f->pMethods = file->real->pMethods ? &methods : nullptr;
    return rc;
}

}  // namespace

void Install() {
    if (base) return;
    base = sqlite3_vfs_find(nullptr);
    wrapper = *base;
    wrapper.zName = "velquorin-fault";
    wrapper.pNext = nullptr;
    wrapper.szOsFile = int(sizeof(File)) + base->szOsFile;
    wrapper.xOpen = xOpen;
    // Version 1 file methods: no shared memory and no memory mapping, the rollback journal only.
    std::memset(&methods, 0, sizeof methods);
    methods.iVersion = 1;
    methods.xClose = xClose;
    methods.xRead = xRead;
    methods.xWrite = xWrite;
    methods.xTruncate = xTruncate;
    methods.xSync = xSync;
    methods.xFileSize = xFileSize;
    methods.xLock = xLock;
    methods.xUnlock = xUnlock;
    methods.xCheckReservedLock = xCheckReservedLock;
    methods.xFileControl = xFileControl;
    methods.xSectorSize = xSectorSize;
    methods.xDeviceCharacteristics = xDeviceCharacteristics;
    sqlite3_vfs_register(&wrapper, 1);
}

Scope::Scope(Fault fault) {
    Install();
    previous_ = armed.exchange(fault);
}

Scope::~Scope() { armed.store(previous_); }

int RefusedWrites() { return refused.load(); }

}  // namespace FaultVfs

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList DatabaseRows(const QString& path, const QString& connectString) {
    QStringList out;
    QString error;
    platform::ConnectionPtr conn = platform::Connection::open(path, connectString, &error);
    if (!conn) return {QStringLiteral("(not opened: ") + error + u')'};
    QStringList tables;
    {
        platform::Statement st(*conn, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;"));
        while (st.step()) tables << st.columnText(0);
    }
    for (const QString& table : tables) {
        platform::Statement st(*conn, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid;").arg(table));
        while (st.step()) {
            QStringList row{table};
            for (int i = 0; i < st.columnCount(); ++i) row << st.column(i).toString();
            out << row.join(u'\t');
        }
        if (!st.done()) out << table + QStringLiteral(" (not read to its end)");
    }
    return out;
}

bool DamageTablePage(const QString& path, const QString& connectString, const QString& table) {
    qint64 page = 0, pageSize = 0;
    {
        QString error;
        platform::ConnectionPtr conn = platform::Connection::open(path, connectString, &error);
        if (!conn) return false;
        platform::Statement root(*conn, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?;"));
        root.bind(1, table);
        if (!root.step()) return false;
        page = root.columnInt64(0);
        platform::Statement size(*conn, QStringLiteral("PRAGMA page_size;"));
        if (!size.step()) return false;
        pageSize = size.columnInt64(0);
    }
    QFile f(path);
    if (page < 1 || pageSize < 512 || !f.open(QIODevice::ReadWrite)) return false;
    const qint64 at = (page - 1) * pageSize + pageSize / 2;
    if (!f.seek(at)) return false;
    QByteArray bytes = f.read(64);
    for (char& b : bytes) b = char(~b);
    return f.seek(at) && f.write(bytes) == bytes.size();
}
