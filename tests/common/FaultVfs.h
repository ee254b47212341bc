// Failures a test can switch on under every database connection the process opens: a wrapper
// around SQLite's default file layer, installed as the default once, passing everything through
// until a fault is armed. Reusable by any write-path test.
//
//   FaultVfs::Scope full(FaultVfs::Fault::DatabaseFull);   // writes to database files: disk full
//   ... run the write, check what it reported ...
//   // the scope's end lets writes through again
//
// DatabaseFull refuses every write to a main database file with SQLITE_FULL while the rollback
// journal is still written: a disk with room for the journal but not for the commit. The file on
// disk is left as it was.
#pragma once

#include <QString>
#include <QStringList>

namespace FaultVfs {

enum class Fault { None, DatabaseFull, AllFull };

// Installs the wrapper as the default file layer (once; connections opened before it keep theirs).
void Install();

// Arms a fault for the scope's lifetime (installs the wrapper first).
class Scope {
public:
    explicit Scope(Fault fault);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    Fault previous_;
};

// Writes refused since the process started (to see that a fault was met).
int RefusedWrites();

}  // namespace FaultVfs

// The whole file's bytes, to compare a database before and after a failed write.
QByteArray FileBytes(const QString& path);

// Every row of every table, one text per row (tables by name, rows by rowid): to compare what a
// database holds when its pages may have been written again.
QStringList DatabaseRows(const QString& path, const QString& connectString);

// Damages the first page of a table's tree (its bytes in the middle of the page turned over), so
// that reading the table fails as on a bad disk sector. False when the table or file was not found.
bool DamageTablePage(const QString& path, const QString& connectString, const QString& table);
