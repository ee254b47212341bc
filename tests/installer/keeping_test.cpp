// What the installer keeps of the user's when something stands in its way: a database another
// program holds, a program of another login, a full disk or a file it may not write, a run cut off
// at any moment; and what it tells the user then.
#include "installer/FilePort.h"
#include "installer/Wizard.h"
#include "platform/link/ProgramLock.h"
#include "platform/ports/FakePorts.h"
#include "tests/installer/InstallerSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>

using namespace installer;
using namespace installer::test;

namespace {

class KeepingTest : public ::testing::Test {
protected:
    platform::FakePorts ports;
    Tree tree;
    Answers answers;
    QString user() const { return tree.places().userPlace; }
    QString db() const { return user() + "/Callbase.dat"; }
    Wizard wizard() {
        return Wizard(tree.places(), [this](const QString& t, const QString& c) { return answers(t, c); });
    }
    QString textOf(const QString& code) const {
        for (const auto& a : answers.asked)
            if (a.first == code) return a.second;
        return {};
    }
};

// Another program holds the database with a write lock (as a running Velquorin does while it
// writes, or a second copy that keeps a transaction open).
struct WriteLock {
    platform::ConnectionPtr conn;
    explicit WriteLock(const QString& path) : conn(openDb(path, false)) {
        EXPECT_TRUE(conn && conn->execScript("BEGIN EXCLUSIVE;"));
    }
    void release() {
        if (conn) conn->execScript("ROLLBACK;");
        conn.reset();
    }
    ~WriteLock() { release(); }
};

struct Killed {};

QStringList filesEndingIn(const QString& root, const QStringList& endings) {
    QStringList found;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        for (const QString& e : endings)
            if (path.endsWith(e)) found << path;
    }
    return found;
}

}  // namespace

// A database that is in use is said to be in use: not taken for a missing installation, not
// replaced, and the first backup stays. Once the program lets go, the search finds it.
TEST_F(KeepingTest, ADatabaseInUseIsToldAndNeverTakenForAbsent) {
    tree.makeRelease();
    tree.makeInstallation(user(), 120);
    QDir().mkpath(user() + "/Backup");
    QFile first(user() + "/Backup/Callbase.dat");
    ASSERT_TRUE(first.open(QIODevice::WriteOnly));
    first.write("the first backup");
    first.close();
    const auto before = snapshot(user());
    {
        WriteLock lock(db());
        answers.byCode["0131031"] = {1, 2};   // try again once (still held), then give up
        Wizard w = wizard();
        EXPECT_EQ(w.start(), Wizard::Outcome::Ended);
        EXPECT_EQ(answers.codes(), QStringList({"0131031", "0131031", "0011011"}));
        EXPECT_TRUE(textOf("0131031").contains("The Velquorin database " + db() + " is in use by another program"));
        EXPECT_FALSE(answers.codes().contains("1601031"));   // never "a new Velquorin with default settings"
    }
    EXPECT_EQ(snapshot(user()), before);

    // The user closes the program and tries again: the installation is found.
    answers = Answers();
    answers.byCode["0131031"] = {1};   // OK: try again
    WriteLock lock(db());
    Wizard w(tree.places(), [&](const QString& t, const QString& c) {
        if (c == "0131031") lock.release();
        return answers(t, c);
    });
    ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
    EXPECT_EQ(w.s.OldVersion, "120");
    EXPECT_EQ(answers.codes(), QStringList{"0131031"});
}

// The lock is taken between the window and its Yes: the check says in use, and Cancel ends the run
// there, with no question about the data after it; nothing of the user's changes and Backup/ keeps
// its first backup.
TEST_F(KeepingTest, ADatabaseLockedAfterTheSearchIsNotReplaced) {
    tree.makeRelease();
    tree.makeInstallation(user(), 120);
    QDir().mkpath(user() + "/Backup");
    QFile first(user() + "/Backup/Callbase.dat");
    ASSERT_TRUE(first.open(QIODevice::WriteOnly));
    first.write("the first backup");
    first.close();
    const auto before = snapshot(user());
    Wizard w = wizard();
    ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
    WriteLock lock(db());
    answers.byCode["0131031"] = {2};   // give up waiting
    answers.byCode["0153124"] = {6};   // would continue without the data, were it asked
    EXPECT_EQ(w.proceed(true), Wizard::Outcome::Ended);
    EXPECT_EQ(answers.codes(), QStringList({"0131031", "0011011"}));
    for (const auto& a : answers.asked) {
        if (a.first == "0131031") {
            EXPECT_TRUE(a.second.contains("in use by another program")) << a.second.toStdString();
        }
    }
    lock.release();
    EXPECT_EQ(snapshot(user()), before);
}

// A database that exists but cannot be used (here: not a database at all) is named, and a fresh
// installation replaces it only when the user says so; a copy of it stays in Backup/.
TEST_F(KeepingTest, AnUnusableDatabaseIsNamedAndReplacedOnlyWhenAsked) {
    for (const int answer : {7, 6}) {
        Tree t;
        t.makeRelease();
        const QString place = t.places().userPlace;
        t.makeInstallation(place, 120);
        QFile::remove(place + "/Callbase.dat");
        QFile damaged(place + "/Callbase.dat");
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(8192, 'x'));
        damaged.close();
        const auto before = snapshot(place);
        Answers a;
        a.byCode["1601031"] = {1};   // a new installation
        a.byCode["0173124"] = {answer};
        Wizard w(t.places(), [&](const QString& x, const QString& y) { return a(x, y); });
        EXPECT_EQ(w.start(), Wizard::Outcome::Ended);
        ASSERT_GE(a.codes().size(), 3);
        EXPECT_EQ(a.codes().mid(0, 3), QStringList({"0141011", "1601031", "0173124"}));
        EXPECT_TRUE(a.asked[0].second.contains(place + "/Callbase.dat"));
        EXPECT_TRUE(a.asked[0].second.contains("not a database of this program"));
        const auto after = snapshot(place);
        if (answer == 7) {
            EXPECT_EQ(a.codes().last(), "0161011");
            EXPECT_EQ(after, before);
        } else {
            EXPECT_EQ(after.value(place + "/Backup/Callbase.dat"), before.value(place + "/Callbase.dat"));
            EXPECT_EQ(value(place + "/Callbase.dat", "SELECT Value FROM Options WHERE OptID = 3"), "126");
        }
    }
}

// A program of the installation started in another login (another runtime folder) is seen: its
// lock lives in the installation folder.
TEST_F(KeepingTest, AProgramOfAnotherLoginIsSeen) {
    tree.makeRelease();
    tree.makeInstallation(user(), 120);
    const auto before = snapshot(user());
    QTemporaryDir otherLogin, thisLogin;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", otherLogin.path().toLocal8Bit());
    platform::link::ProgramLock running;
    ASSERT_TRUE(running.acquire(user(), "Velquorin"));
    EXPECT_TRUE(QFile::exists(user() + "/.Velquorin.lock"));
    qputenv("XDG_RUNTIME_DIR", thisLogin.path().toLocal8Bit());
    answers.byCode["0131031"] = {2};
    Wizard w = wizard();
    ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
    EXPECT_EQ(w.proceed(true), Wizard::Outcome::Troubleshoot);
    qputenv("XDG_RUNTIME_DIR", runtime);
    EXPECT_TRUE(textOf("0131031").contains("while these programs run: Velquorin"));
    EXPECT_TRUE(w.report.contains("Velquorin"));
    EXPECT_EQ(snapshot(user()), before);
}

// Running programs are asked about before the questions about the user's data.
TEST_F(KeepingTest, RunningProgramsAreAskedBeforeTheDataQuestions) {
    tree.makeRelease();
    tree.makeInstallation(user(), 120);
    platform::link::ProgramLock running;
    ASSERT_TRUE(running.acquire(user(), "VelquorinVoice1"));
    answers.byCode["0131031"] = {1};   // closed: try again
    Wizard w(tree.places(), [&](const QString& t, const QString& c) {
        if (c == "0131031") running.release();   // the user closes the companion
        return answers(t, c);
    });
    ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
    EXPECT_EQ(w.proceed(true), Wizard::Outcome::Ended);
    const QStringList codes = answers.codes();
    ASSERT_TRUE(codes.contains("9202123"));
    EXPECT_EQ(codes.first(), "0131031");
    EXPECT_TRUE(answers.asked.first().second.contains("VelquorinVoice1"));
    EXPECT_TRUE(w.migrated);
}

// A full disk, a file that may not be written, a read-only disk: the message names the file and
// the reason (and no running program), the troubleshooting report too, and nothing is lost.
TEST_F(KeepingTest, ADiskFaultIsNamedWithItsFileAndReason) {
    struct Fault : DiskFiles {
        QString copyTo, renameTo;   // the step that fails
        int error = 0;
        bool copy(const QString& from, const QString& to) override {
            if (to == copyTo) return fail();
            return DiskFiles::copy(from, to);
        }
        bool rename(const QString& from, const QString& to) override {
            if (to == renameTo) return fail();
            return DiskFiles::rename(from, to);
        }
        bool fail() {
            failedWith(error);
            return false;
        }
    };
    struct Case {
        QString copyTo, renameTo;   // relative to the installation
        int error;
        QString code, file, reason;
    };
    const Case cases[] = {
        {"/Backup/Callbase.dat.kvtmp", "", ENOSPC, "0051124", "/Backup/Callbase.dat", "there is no space left on the disk"},
        {"/Velquorin.kvnew", "", EROFS, "0051011", "/Velquorin", "the disk is read-only"},
        {"", "/VelquorinVoice1", EACCES, "0051123", "/VelquorinVoice1", "there is no permission to write it"},
    };
    for (const Case& c : cases) {
        Tree t;
        t.makeRelease();
        const QString place = t.places().userPlace;
        t.makeInstallation(place, 120);
        const auto before = snapshot(place);
        Answers a;
        a.byCode["0051124"] = {7};
        a.byCode["0051123"] = {7};
        Wizard w(t.places(), [&](const QString& x, const QString& y) { return a(x, y); });
        ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
        Fault fault;
        fault.copyTo = c.copyTo.isEmpty() ? QString() : place + c.copyTo;
        fault.renameTo = c.renameTo.isEmpty() ? QString() : place + c.renameTo;
        fault.error = c.error;
        setFiles(&fault);
        EXPECT_EQ(w.proceed(true), Wizard::Outcome::Troubleshoot) << c.code.toStdString();
        setFiles(nullptr);
        QString text;
        for (const auto& q : a.asked)
            if (q.first == c.code) text = q.second;
        EXPECT_TRUE(text.contains(place + c.file + ":")) << text.toStdString();
        EXPECT_TRUE(text.contains(c.reason)) << text.toStdString();
        EXPECT_FALSE(text.contains("applications are closed")) << text.toStdString();
        EXPECT_TRUE(w.report.contains(place + c.file)) << w.report.toStdString();
        EXPECT_TRUE(w.report.contains(c.reason)) << w.report.toStdString();
        EXPECT_FALSE(w.report.contains("may have been running")) << w.report.toStdString();
        const auto after = snapshot(place);
        for (auto it = before.begin(); it != before.end(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << c.code.toStdString() << " " << it.key().toStdString();
    }
}

// Killed runs leave no copy of the user's database behind: the working copy of the migration lies
// in the installation folder, readable by the user alone; what a killed run left there, a rerun
// that is cancelled removes too; folders an older installer left in the temporary folder go.
TEST_F(KeepingTest, KilledRunsLeaveNoCopiesOfTheDatabase) {
    QTemporaryDir temp;
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    const QString leftBehind = temp.path() + "/Kelvanter-Ab12Cd";
    QDir().mkpath(leftBehind);
    QFile::copy(VQ_BIN_DIR "/Callbase.dat", leftBehind + "/Callbase.dat");
    const QString notOurs = temp.path() + "/Kelvanter-Other1";
    QDir().mkpath(notOurs);
    QFile other(notOurs + "/notes.txt");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    tree.makeRelease();
    tree.makeInstallation(user(), 120);
    QFile::Permissions workPermissions;
    {
        Wizard w(tree.places(), [&](const QString& t, const QString& c) {
            if (c == "9202123") {   // the first question of the migration: the run is killed here
                workPermissions = QFileInfo(user() + "/Callbase.dat.kvmig").permissions();
                // A kill runs no clean-up: the disk stays as it is now.
                QFile::copy(user() + "/Callbase.dat.kvmig", tree.root() + "/at-the-kill");
                throw Killed{};
            }
            return answers(t, c);
        });
        ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
        EXPECT_THROW(w.proceed(true), Killed);
    }
    QFile::remove(user() + "/Callbase.dat.kvmig");
    ASSERT_TRUE(QFile::rename(tree.root() + "/at-the-kill", user() + "/Callbase.dat.kvmig"));
    EXPECT_EQ(workPermissions, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    ASSERT_TRUE(QFile::exists(user() + "/Callbase.dat.kvmig"));
    // Staging of a run killed later, as big as the release.
    QFile journal(user() + "/Callbase.dat.kvmig-journal");   // as a kill inside a transaction leaves it
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write(QByteArray(512, 'j'));
    journal.close();
    QFile staged(user() + "/Velquorin.kvnew");
    ASSERT_TRUE(staged.open(QIODevice::WriteOnly));
    staged.write(QByteArray(1 << 20, 's'));
    staged.close();

    answers = Answers();
    Wizard again = wizard();
    ASSERT_EQ(again.start(), Wizard::Outcome::Waiting);
    EXPECT_EQ(again.abort(), Wizard::Outcome::Ended);   // the rerun is cancelled with No
    EXPECT_EQ(filesEndingIn(tree.root(), {".kvmig", ".kvmig-journal", ".kvnew", ".kvtmp"}), QStringList());
    EXPECT_FALSE(QFileInfo::exists(leftBehind));
    EXPECT_TRUE(QFile::exists(notOurs + "/notes.txt"));

    // A whole run: the copy of the user's database in Backup/ is the user's alone, nothing in the
    // temporary folder.
    answers = Answers();
    Wizard third = wizard();
    ASSERT_EQ(third.start(), Wizard::Outcome::Waiting);
    EXPECT_EQ(third.proceed(true), Wizard::Outcome::Ended);
    EXPECT_EQ(QFileInfo(user() + "/Backup/Callbase.dat").permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Kelvanter-Other1"});
    EXPECT_EQ(filesEndingIn(tree.root(), {".kvmig", ".kvnew", ".kvtmp"}), QStringList());
    qputenv("TMPDIR", oldTemp);
}

// The user's data folder is where XDG_DATA_HOME says (an absolute path; a relative one is ignored).
TEST_F(KeepingTest, TheSearchHonoursXdgDataHome) {
    const QString data = tree.root() + "/data-home";
    struct Case {
        QByteArray value;
        QString userPlace;
    };
    const Case cases[] = {
        {data.toLocal8Bit(), data + "/velquorin"},
        {"relative/share", tree.home() + "/.local/share/velquorin"},
        {"", tree.home() + "/.local/share/velquorin"},
    };
    for (const Case& c : cases) {
        qputenv("XDG_DATA_HOME", c.value);
        const Places p = Places::forUser(tree.release());
        EXPECT_EQ(p.userPlace, c.userPlace) << c.value.constData();
    }
    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    tree.makeRelease();
    tree.makeInstallation(data + "/velquorin", 120);
    Places places = Places::forUser(tree.release());
    places.systemPlace = tree.root() + "/opt/velquorin";
    Wizard w(places, [this](const QString& t, const QString& c) { return answers(t, c); });
    ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
    EXPECT_EQ(w.s.OldDbPath, data + "/velquorin/Callbase.dat");
    EXPECT_EQ(w.s.DestLoc, data + "/velquorin");
    qunsetenv("XDG_DATA_HOME");
}
