// The installer when things went wrong before it ran or while it ran: a run cut off in the middle
// and run again, a program of the installation still running, an old database with a damaged page
// or with the journal a crash left, and the desktop entry with its icon.
#include "installer/FilePort.h"
#include "installer/Wizard.h"
#include "platform/db/ConnectString.h"
#include "platform/db/Connection.h"
#include "platform/link/ProgramLock.h"
#include "platform/ports/FakePorts.h"
#include "tests/installer/InstallerSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace installer;
using namespace installer::test;

namespace {

class InterruptedTest : public ::testing::Test {
protected:
    platform::FakePorts ports;
    Tree tree;
    Answers answers;
    QString user() const { return tree.places().userPlace; }
    Wizard wizard() {
        return Wizard(tree.places(), [this](const QString& t, const QString& c) { return answers(t, c); });
    }
    bool asked(const QString& code, const QString& part) const {
        for (const auto& a : answers.asked)
            if (a.first == code && a.second.contains(part)) return true;
        return false;
    }
};

// The run is killed: the disk stays as it was at that moment and nothing after it runs.
struct Killed {};
struct KilledAtRename : DiskFiles {
    int renamesLeft;
    explicit KilledAtRename(int n) : renamesLeft(n) {}
    bool rename(const QString& from, const QString& to) override {
        if (from.endsWith(".kvnew") && !to.endsWith(".kvrun") && --renamesLeft < 0) throw Killed{};
        return DiskFiles::rename(from, to);
    }
};

QStringList stagingFiles(const QString& root) {
    QStringList found;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(".kvnew") || path.endsWith(".kvtmp")) found << path;
    }
    return found;
}

}  // namespace

// A run killed after the program and the database were replaced, then run again: the first
// backup (the old program and the pre-upgrade database) is what Backup/ holds at the end, the user's
// data are migrated from the original database, and no staging file is left.
TEST_F(InterruptedTest, ARerunAfterAnInterruptedInstallKeepsTheOriginalBackup) {
    tree.makeRelease();
    tree.makeInstallation(user(), 120);
    const auto before = snapshot(user());
    {
        Wizard w = wizard();
        ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
        KilledAtRename killing(2);   // the program and the database are in place, then the kill
        setFiles(&killing);
        EXPECT_THROW(w.proceed(true), Killed);
        setFiles(nullptr);
    }
    ASSERT_EQ(snapshot(user()).value(user() + "/Velquorin"), "new program 1.26");   // half upgraded
    ASSERT_FALSE(stagingFiles(tree.root()).isEmpty());

    Wizard again = wizard();
    ASSERT_EQ(again.start(), Wizard::Outcome::Waiting);
    EXPECT_EQ(again.s.OldVersion, "120");   // the original database, put back first
    EXPECT_EQ(again.proceed(true), Wizard::Outcome::Ended);
    EXPECT_TRUE(again.migrated);
    const auto after = snapshot(user());
    for (const char* name : {"Velquorin", "Callbase.dat", "VelquorinVoice1"})
        EXPECT_EQ(after.value(user() + "/Backup/" + name), before.value(user() + "/" + name)) << name;
    EXPECT_EQ(after.value(user() + "/Velquorin"), "new program 1.26");
    EXPECT_EQ(value(user() + "/Callbase.dat", "SELECT Name FROM Calls WHERE CallID = 650"), "MY CALL");
    EXPECT_EQ(stagingFiles(tree.root()), QStringList());
    EXPECT_FALSE(QFile::exists(user() + "/Backup/install.kvrun"));
}

// A run killed after every new file was in place, before it had told the user (only its journal
// was left; killed at the journal's removal or while its closing question was on the screen), is
// not undone: the rerun finishes it and says so, offers no reinstall, and the first backup (the
// installation as it was before) stays in Backup/. The run after that is an ordinary one.
TEST_F(InterruptedTest, ARunKilledAfterItsReplacementIsNotUndone) {
    struct KilledAtTheEnd : DiskFiles {
        bool remove(const QString& path) override {
            if (path.endsWith("install.kvrun")) throw Killed{};
            return DiskFiles::remove(path);
        }
    };
    for (const bool atTheQuestion : {false, true}) {
        Tree t;
        t.makeRelease();
        const QString place = t.places().userPlace;
        t.makeInstallation(place, 120);
        const auto before = snapshot(place);
        Answers a;
        auto ask = [&](const QString& x, const QString& y) {
            if (atTheQuestion && y == "0252123") {
                // A kill runs no clean-up: the working copy stays as it is now.
                QFile::copy(place + "/Callbase.dat.kvmig", t.root() + "/at-the-kill");
                throw Killed{};
            }
            return a(x, y);
        };
        KilledAtTheEnd killing;
        {
            Wizard w(t.places(), ask);
            ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
            if (!atTheQuestion) setFiles(&killing);
            EXPECT_THROW(w.proceed(true), Killed);
            setFiles(nullptr);
        }
        ASSERT_TRUE(QFile::exists(place + "/Backup/install.kvrun")) << atTheQuestion;
        if (atTheQuestion) {
            ASSERT_TRUE(QFile::rename(t.root() + "/at-the-kill", place + "/Callbase.dat.kvmig"));
        }
        Answers second;
        Wizard again(t.places(), [&](const QString& x, const QString& y) { return second(x, y); });
        EXPECT_EQ(again.start(), Wizard::Outcome::Ended) << atTheQuestion;
        ASSERT_EQ(second.codes(), QStringList{"0252123"}) << atTheQuestion;
        EXPECT_TRUE(second.asked.first().second.contains("setup was stopped before it could say so"));
        EXPECT_TRUE(second.asked.first().second.contains(place + "/Backup"));
        const auto after = snapshot(place);
        EXPECT_EQ(after.value(place + "/Velquorin"), "new program 1.26");
        for (const char* name : {"Velquorin", "Callbase.dat", "VelquorinVoice1"})
            EXPECT_EQ(after.value(place + "/Backup/" + name), before.value(place + "/" + name)) << name;
        EXPECT_EQ(value(place + "/Callbase.dat", "SELECT Name FROM Calls WHERE CallID = 650"), "MY CALL");
        EXPECT_FALSE(QFile::exists(place + "/Backup/install.kvrun"));
        EXPECT_FALSE(QFile::exists(place + "/Callbase.dat.kvmig"));   // the killed run's working copy
        EXPECT_TRUE(QFile::exists(t.places().desktop + "/velquorin.desktop"));
        // Told once: the next run is an ordinary one over the new installation.
        Answers third;
        Wizard next(t.places(), [&](const QString& x, const QString& y) { return third(x, y); });
        EXPECT_EQ(next.start(), Wizard::Outcome::Waiting);
        EXPECT_EQ(next.s.OldVersion, "126");
    }
}

// Staging files of a run killed while it staged are cleared by the next run.
TEST_F(InterruptedTest, StagingFilesOfAKilledRunAreCleared) {
    tree.makeRelease();
    tree.makeInstallation(user(), 120);
    for (const char* name : {"/Velquorin.kvnew", "/Callbase.dat.kvtmp", "/Backup/Velquorin.kvtmp", "/Modules/VoiceAlias.vvf.kvnew"}) {
        QDir().mkpath(QFileInfo(user() + name).absolutePath());
        QFile f(user() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1000, 'x'));
    }
    Wizard w = wizard();
    ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
    EXPECT_EQ(w.proceed(true), Wizard::Outcome::Ended);
    EXPECT_EQ(stagingFiles(tree.root()), QStringList());
}

// While a program of the installation runs (it holds its lock), nothing is replaced and the
// message names it; once it has ended the installation goes ahead.
TEST_F(InterruptedTest, TheInstallerRefusesWhileAProgramHoldsTheLock) {
    tree.makeRelease();
    tree.makeInstallation(user(), 120);
    const auto before = snapshot(user());
    struct Case {
        const char* program;
    };
    for (const Case c : {Case{"Velquorin"}, Case{"VelquorinVoice1"}, Case{"Velquorin3D"}, Case{"Kelvanter"}}) {
        platform::link::ProgramLock running;
        ASSERT_TRUE(running.acquire(user(), c.program, QString(c.program) == "Kelvanter")) << c.program;
        answers.asked.clear();
        answers.byCode["0131031"] = {1, 2};   // try again once, then give up
        Wizard w = wizard();
        ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
        w.proceed(true);
        EXPECT_TRUE(w.s.ReplaceFailed) << c.program;
        EXPECT_TRUE(asked("0131031", QString("while these programs run: ") + c.program)) << c.program;
        EXPECT_EQ(snapshot(user()), before) << c.program;
    }
    answers.byCode.clear();
    Wizard w = wizard();
    ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
    EXPECT_EQ(w.proceed(true), Wizard::Outcome::Ended);
    EXPECT_EQ(snapshot(user()).value(user() + "/Velquorin"), "new program 1.26");
}

// An old database with a damaged page among its routines: the migration stores nothing, says
// which part could not be read, and the user's No installs nothing.
TEST_F(InterruptedTest, ADamagedOldDatabaseIsReportedAndKept) {
    tree.makeRelease();
    tree.makeInstallation(user(), 120);
    const QString db = user() + "/Callbase.dat";
    qint64 sizeBefore = QFileInfo(db).size();
    {
        auto conn = openDb(db, false);
        ASSERT_TRUE(conn);
        ASSERT_TRUE(conn->execScript("BEGIN;"));
        for (int i = 100; i < 205; ++i)
            ASSERT_TRUE(conn->execScript(QString("INSERT INTO Modules (ModID, Code, Name, CGroup, MGroup, Tag, Text, Gen, Forms) "
                                                 "VALUES (%1, 'C', 'ROUTINE %1', 1, 1, '', '%2', 0, '');")
                                             .arg(i)
                                             .arg(QString(3000, 'r'))));
        ASSERT_TRUE(conn->execScript("COMMIT;"));
    }
    const qint64 sizeAfter = QFileInfo(db).size();
    ASSERT_GT(sizeAfter, sizeBefore + 100000);
    {
        // A page in the middle of the routines is overwritten.
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 page = 4096;
        ASSERT_TRUE(f.seek(((sizeBefore + sizeAfter) / 2 / page) * page));
        f.write(QByteArray(int(page), '\x5a'));
    }
    const auto before = snapshot(user());
    answers.byCode["0153124"] = {7};   // not without the user's data
    Wizard w = wizard();
    ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
    EXPECT_EQ(w.proceed(true), Wizard::Outcome::Ended);
    EXPECT_FALSE(w.migrated);
    EXPECT_TRUE(asked("0151011", "could not be read")) << answers.codes().join(",").toStdString();
    EXPECT_TRUE(asked("0151011", "Modules"));
    EXPECT_TRUE(asked("0161011", "New Velquorin files will not be installed."));
    EXPECT_EQ(snapshot(user()), before);
}

// A journal left by a crash beside the old database: it is rolled back, and the installation is
// found and migrated, not offered as a fresh one.
TEST_F(InterruptedTest, AHotJournalIsRecoveredNotTakenForAFreshInstall) {
    tree.makeRelease();
    tree.makeInstallation(user(), 120);
    const QString db = user() + "/Callbase.dat";
    {
        // A writer cut off in the middle of its transaction: the file and its journal as they
        // were at that moment.
        QTemporaryDir crash;
        const QString copy = crash.filePath("Callbase.dat");
        ASSERT_TRUE(QFile::copy(db, copy));
        auto conn = openDb(copy, false);
        ASSERT_TRUE(conn);
        ASSERT_TRUE(conn->execScript("PRAGMA cache_size = 2; BEGIN;"));
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(conn->execScript(QString("INSERT INTO Modules (ModID, Code, Name) VALUES (%1, 'C', '%2');")
                                             .arg(1000 + i)
                                             .arg(QString(2000, 'j'))));
        ASSERT_TRUE(conn->execScript("DELETE FROM Calls WHERE CallID = 650;"));
        ASSERT_TRUE(QFile::exists(copy + "-journal"));
        QFile::remove(db);
        ASSERT_TRUE(QFile::copy(copy, db));
        ASSERT_TRUE(QFile::copy(copy + "-journal", db + "-journal"));
        conn->execScript("ROLLBACK;");
    }
    Wizard w = wizard();
    ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
    EXPECT_FALSE(w.s.FreshInstall);
    EXPECT_EQ(w.s.OldVersion, "120");
    EXPECT_EQ(w.proceed(true), Wizard::Outcome::Ended);
    EXPECT_TRUE(w.migrated);
    EXPECT_EQ(value(db, "SELECT Name FROM Calls WHERE CallID = 650"), "MY CALL");   // as before the crash
}

// The release's icon is installed and the desktop entry passes desktop-file-validate.
TEST_F(InterruptedTest, TheDesktopEntryAndItsIconAreValid) {
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    ASSERT_FALSE(validate.isEmpty()) << "desktop-file-validate is needed (desktop-file-utils)";
    ASSERT_FALSE(QImage(VQ_RELEASE_ICON).isNull());
    tree.makeRelease();
    ASSERT_TRUE(QFile::copy(VQ_RELEASE_ICON, tree.release() + "/SquareTEMP.png"));
    answers.byCode["1601031"] = {1};   // nothing found: a new installation
    Wizard w = wizard();
    EXPECT_EQ(w.start(), Wizard::Outcome::Ended);
    const QString entry = tree.places().desktop + "/velquorin.desktop";
    ASSERT_TRUE(QFile::exists(entry));
    ASSERT_FALSE(QImage(user() + "/Square.png").isNull());
    QFile text(entry);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_TRUE(text.readAll().contains("Icon=" + (user() + "/Square.png").toUtf8()));
    QProcess p;
    p.start(validate, {entry});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().constData() << p.readAllStandardError().constData();
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
}
