// Every write the user starts either lands whole or says why it did not, and a refused write leaves
// the database file byte for byte as it was: a table of write paths (routine import, voice import,
// an option, a formation save, a routine save) against the failures a user meets (a read-only
// database, a disk full at the commit, another program holding the write lock, a damaged page).
// Also the transaction depth of a connection after a refused BEGIN.
#include "exchange/ExchangeStore.h"
#include "formation_editor/FormationRules.h"
#include "formation_editor/FormationSave.h"
#include "platform/db/ConnectString.h"
#include "platform/db/TableCursor.h"
#include "tests/common/FaultVfs.h"
#include "tests/common/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <functional>

namespace {

// One write path: runs the write on the connection and returns what it told the user: empty when
// it reported success, else the reason.
struct WritePath {
    const char* name;
    const char* table;   // the table it writes (the damaged page is this table's)
    std::function<QString(platform::Connection&)> write;
};

QString viaCursor(platform::Connection& conn, platform::TableCursor& c, bool ok) {
    if (ok) return {};
    c.CancelUpdate();
    return conn.lastErrorReason().isEmpty() ? c.lastError() : conn.lastErrorReason();
}

platform::ConnectionPtr shared(platform::Connection& conn) {
    return platform::ConnectionPtr(&conn, [](platform::Connection*) {});
}

const std::vector<WritePath>& Paths() {
    static const std::vector<WritePath> paths = {
        {"routine import", "Modules",
         [](platform::Connection& conn) {
             // A sample routine's code, imported as a routine of the user's.
             const std::optional<exchange::RoutineRow> sample = exchange::ReadRoutine(conn, false, -12, false);
             if (!sample) return QStringLiteral("(the routines cannot be read: ") + conn.lastErrorReason() + u')';
             exchange::RoutineRow row = *sample;
             row.name = QStringLiteral("IMPORTED COPY");
             const exchange::RoutineImport r = exchange::AddRoutines(conn, {row}, exchange::RoutineSource::File,
                                                                    [](const QString&, const QString&) { return 6; });
             if (!r.failed && r.square != 1) return QStringLiteral("(nothing counted)");
             return r.failed ? r.failure : QString();
         }},
        {"voice import", "Patter",
         [](platform::Connection& conn) {
             exchange::VoiceFileData data;
             data.phrases << QStringLiteral("ALL AROUND THE BLOCK") << QStringLiteral("HERE WE GO AGAIN");
             const exchange::VoiceImportResult r = exchange::ImportVoice(conn, data, exchange::VoiceChoice{});
             if (!r.failed && r.phrases != 2) return QStringLiteral("(nothing counted)");
             return r.failed ? r.failure : QString();
         }},
        {"option", "Options",
         [](platform::Connection& conn) {
             platform::TableCursor c(QStringLiteral("Options"));
             c.setConnection(shared(conn));
             const bool ok = c.Refresh() && c.FindFirst(QStringLiteral("OptID=28")) && !c.NoMatch() && c.Edit() &&
                             c.setField(QStringLiteral("Text"), QStringLiteral("A NEW NAME")) && c.Update();
             return viaCursor(conn, c, ok);
         }},
        {"formation save", "Formations",
         [](platform::Connection& conn) {
             platform::Statement st(conn, QStringLiteral("SELECT * FROM Formations ORDER BY FormID LIMIT 1;"));
             if (!st.step()) return QStringLiteral("(the formations cannot be read: ") + conn.lastErrorReason() + u')';
             const QStringList cols = conn.columns(QStringLiteral("Formations"));
             auto field = [&](const char* name) { return st.columnText(int(cols.indexOf(QLatin1String(name)))); };
             formeditor::FormationWrite w;
             w.formID = field("FormID").toInt();
             for (int k = 1; k <= 8; ++k) w.dancers[k] = field(qPrintable(QStringLiteral("Dancer%1").arg(k)));
             w.name = field("Name") + QStringLiteral(" X");
             w.description = field("Description");
             w.fgroup = field("FGroup").toInt();
             w.asym = field("Asym").toInt();
             const formeditor::StoreResult r = formeditor::StoreFormation(conn, formeditor::SquareForms, w, std::nullopt,
                                                                         [](int, int) { return true; });
             return r.outcome == formeditor::StoreOutcome::Stored ? QString()
                                                                  : QStringLiteral("not stored: ") + conn.lastErrorReason();
         }},
        {"routine save", "Modules",
         [](platform::Connection& conn) {
             platform::TableCursor c(QStringLiteral("Modules"));
             c.setConnection(shared(conn));
             const bool ok = c.Refresh() && c.AddNew() && c.setField(QStringLiteral("ModID"), 30000) &&
                             c.setField(QStringLiteral("Name"), QStringLiteral("SAVED ROUTINE")) &&
                             c.setField(QStringLiteral("Code"), QStringLiteral("Z")) && c.Update();
             return viaCursor(conn, c, ok);
         }},
    };
    return paths;
}

enum class Failure { None, ReadOnly, DiskFullAtCommit, WriteLockHeld, DamagedPage };

struct FailureCase {
    const char* name;
    Failure failure;
    const char* reason;   // a piece of what the user is told
};

const FailureCase Failures[] = {
    {"read-only database", Failure::ReadOnly, "read-only"},
    {"disk full at the commit", Failure::DiskFullAtCommit, "disk is full"},
    {"write lock held by another program", Failure::WriteLockHeld, "in use by another program"},
    {"damaged page of the table", Failure::DamagedPage, "damaged"},
};

class WritePaths : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FaultVfs::Install();   // before any connection of the suite opens
        base_ = new FixtureBase();
        ASSERT_TRUE(base_->ok()) << qPrintable(base_->error());
    }
    static void TearDownTestSuite() {
        delete base_;
        base_ = nullptr;
    }
    // A fresh copy of the fixture database.
    QString copy() {
        const QString path = dir_.filePath(QStringLiteral("Callbase%1.dat").arg(++copies_));
        EXPECT_TRUE(QFile::copy(base_->path(), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    inline static FixtureBase* base_ = nullptr;
    QTemporaryDir dir_;
    int copies_ = 0;
};

TEST_F(WritePaths, EveryWriteLandsWhenNothingFails) {
    for (const WritePath& path : Paths()) {
        const QString file = copy();
        const QByteArray before = FileBytes(file);
        {
            QString error;
            platform::ConnectionPtr conn = platform::Connection::open(file, platform::databaseConnectString(), &error);
            ASSERT_TRUE(conn) << qPrintable(error);
            EXPECT_EQ(path.write(*conn), QString()) << path.name;
        }
        EXPECT_NE(FileBytes(file), before) << path.name << ": nothing was written";
    }
}

TEST_F(WritePaths, EveryFailureIsToldAndLeavesTheFileAsItWas) {
    for (const WritePath& path : Paths()) {
        for (const FailureCase& f : Failures) {
            SCOPED_TRACE(std::string(path.name) + " / " + f.name);
            const QString file = copy();
            const QString connect = platform::databaseConnectString();
            if (f.failure == Failure::DamagedPage) {
                ASSERT_TRUE(DamageTablePage(file, connect, QLatin1String(path.table)));
            }
            if (f.failure == Failure::ReadOnly) QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            const QByteArray before = FileBytes(file);
            const QStringList rowsBefore = f.failure == Failure::DiskFullAtCommit ? DatabaseRows(file, connect) : QStringList();
            QString told;
            {
                QString error;
                platform::ConnectionPtr conn = platform::Connection::open(file, connect, &error);
                ASSERT_TRUE(conn) << qPrintable(error);
                platform::ConnectionPtr holder;
                if (f.failure == Failure::WriteLockHeld) {
                    holder = platform::Connection::open(file, connect, &error);
                    ASSERT_TRUE(holder && holder->begin());
                    sqlite3_busy_timeout(conn->handle(), 20);
                }
                std::optional<FaultVfs::Scope> full;
                if (f.failure == Failure::DiskFullAtCommit) full.emplace(FaultVfs::Fault::DatabaseFull);
                told = path.write(*conn);
                // The file itself is untouched (a journal left by a refused commit lies beside it).
                EXPECT_TRUE(FileBytes(file) == before) << "the database file changed";
                full.reset();
                if (holder) holder->rollback();
                // The connection goes on working after the failure: the next transaction is a real one.
                if (f.failure == Failure::WriteLockHeld || f.failure == Failure::DiskFullAtCommit) {
                    ASSERT_TRUE(conn->begin()) << qPrintable(conn->lastErrorReason());
                    conn->rollback();
                    EXPECT_TRUE(sqlite3_get_autocommit(conn->handle()));
                }
            }
            EXPECT_TRUE(told.contains(QLatin1String(f.reason))) << "told: \"" << qPrintable(told) << "\"";
            // Once the journal has been played back, the pages hold what they held (an encrypted
            // page written again has new bytes, so the rows are compared).
            if (f.failure == Failure::DiskFullAtCommit) EXPECT_EQ(DatabaseRows(file, connect), rowsBefore);
            else EXPECT_TRUE(FileBytes(file) == before) << "the database file changed";
        }
    }
}

// A refused BEGIN opens nothing: the next transaction is a real one, and what it rolls back is gone.
TEST_F(WritePaths, RefusedBeginLeavesNoTransactionBehind) {
    const QString file = copy();
    QString error;
    platform::ConnectionPtr conn = platform::Connection::open(file, platform::databaseConnectString(), &error);
    platform::ConnectionPtr other = platform::Connection::open(file, platform::databaseConnectString(), &error);
    ASSERT_TRUE(conn && other) << qPrintable(error);
    sqlite3_busy_timeout(conn->handle(), 20);
    ASSERT_TRUE(other->begin());
    EXPECT_FALSE(conn->begin());
    EXPECT_TRUE(conn->lastErrorReason().contains("in use by another program")) << qPrintable(conn->lastErrorReason());
    ASSERT_TRUE(other->commit());   // (the refused side calls neither commit nor rollback)

    ASSERT_TRUE(conn->begin());
    EXPECT_FALSE(sqlite3_get_autocommit(conn->handle())) << "the transaction is not open in SQLite";
    ASSERT_TRUE(conn->execScript("INSERT INTO Patter (ID, Name) VALUES (199, 'ROLLED BACK');"));
    conn->rollback();
    platform::Statement st(*conn, QStringLiteral("SELECT count(*) FROM Patter WHERE ID = 199;"));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.columnInt64(0), 0) << "a rolled-back insert stayed";
}

// A nested transaction joins the outer one; a COMMIT refused for a full disk leaves no transaction
// open and tells the reason.
TEST_F(WritePaths, RefusedCommitTakesTheTransactionBack) {
    const QString file = copy();
    const QByteArray before = FileBytes(file);
    QString error;
    platform::ConnectionPtr conn = platform::Connection::open(file, platform::databaseConnectString(), &error);
    ASSERT_TRUE(conn) << qPrintable(error);
    ASSERT_TRUE(conn->begin());
    ASSERT_TRUE(conn->begin());
    ASSERT_TRUE(conn->execScript("INSERT INTO Patter (ID, Name) VALUES (199, 'NOT STORED');"));
    EXPECT_TRUE(conn->commit());   // the inner level
    {
        FaultVfs::Scope full(FaultVfs::Fault::DatabaseFull);
        const int refusedBefore = FaultVfs::RefusedWrites();
        EXPECT_FALSE(conn->commit());
        EXPECT_GT(FaultVfs::RefusedWrites(), refusedBefore);
    }
    EXPECT_TRUE(conn->lastErrorReason().contains("disk is full")) << qPrintable(conn->lastErrorReason());
    EXPECT_TRUE(sqlite3_get_autocommit(conn->handle()));
    EXPECT_TRUE(FileBytes(file) == before);
    platform::Statement st(*conn, QStringLiteral("SELECT count(*) FROM Patter WHERE ID = 199;"));
    ASSERT_TRUE(st.step()) << qPrintable(conn->lastErrorReason());
    EXPECT_EQ(st.columnInt64(0), 0);
}

}  // namespace
