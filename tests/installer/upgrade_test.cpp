// The installer's run without windows: search, migration of older databases, backup and
// replacement with a failure injected at every write step.
#include "installer/FilePort.h"
#include "installer/Migration.h"
#include "installer/Wizard.h"
#include "platform/ports/FakePorts.h"
#include "tests/installer/InstallerSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace installer;
using namespace installer::test;

namespace {

// GoogleTest builds a new object of this class for each TEST_F, so the tree on disk and the log of
// questions start empty every time. Tests that loop over cases create their own Tree and Answers
// inside the loop, because the members here would carry state from one case to the next.
class UpgradeTest : public ::testing::Test {
protected:
    platform::FakePorts ports;
    Tree tree;
    Answers answers;
    QString user() const { return tree.places().userPlace; }
    // The callback captures this, so the wizard must not outlive the test object. It reads answers
    // at the moment of the question, so replies scripted after the wizard was built still count.
    Wizard wizard() {
        return Wizard(tree.places(), [this](const QString& t, const QString& c) { return answers(t, c); });
    }
};

QString calls(const QString& db, const QString& where, const QString& column = "Name") {
    return value(db, "SELECT " + column + " FROM Calls WHERE " + where);
}

}  // namespace

TEST_F(UpgradeTest, Version120KeepsCustomCallsRoutinesAndAliases) {
    tree.makeRelease();
    tree.makeInstallation(user(), 120);
    // Maps each full path to its bytes. It has to be taken before the wizard runs, since the
    // comparison with Backup/ further down needs the contents that the run replaces.
    const auto before = snapshot(user());
    Wizard w = wizard();
    // With an old database present, start() only searches and stops at Waiting; proceed(true) then
    // does the migration and the replacement. The state checked in between is what the search
    // found.
    ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
    EXPECT_EQ(w.s.OldDbPath, user() + "/Callbase.dat");
    EXPECT_EQ(w.s.DestLoc, user());
    EXPECT_EQ(w.s.OldVersion, "120");
    EXPECT_FALSE(w.downgrade());
    EXPECT_EQ(w.proceed(true), Wizard::Outcome::Ended);
    EXPECT_TRUE(w.migrated);
    const QString db = user() + "/Callbase.dat";
    // The installation was made as version 120, yet this option must read 126 afterwards: the
    // migrated database carries the version of the release.
    EXPECT_EQ(value(db, "SELECT Value FROM Options WHERE OptID = 3"), "126");
    EXPECT_EQ(value(db, "SELECT Value FROM Options WHERE OptID = 11"), "7");
    // The custom call, copied by column name although the old table has another order.
    EXPECT_EQ(calls(db, "CallID = 650"), "MY CALL");
    EXPECT_EQ(calls(db, "CallID = 650", "Short"), "MYC");
    EXPECT_EQ(calls(db, "CallID = 650", "Definition"), "my own call");
    EXPECT_EQ(calls(db, "CallID = 650", "Beats"), "04");
    EXPECT_EQ(calls(db, "CallID = 650", "CGroup"), "8");
    EXPECT_EQ(value(db, "SELECT Move FROM Moves WHERE MvID = 650002"), "MOVE-A");
    EXPECT_EQ(value(db, "SELECT Move FROM HexMoves WHERE MvID = 650002"), "HEXMOVE");
    EXPECT_EQ(value(db, "SELECT Name FROM Formations WHERE FormID = 361"), "MY FORMATION");
    EXPECT_EQ(value(db, "SELECT Name FROM FormGroups WHERE FGroup = 51"), "MY GROUP");
    // Routines, by column name: Code and Name stand the other way round in the old table.
    EXPECT_EQ(value(db, "SELECT Name FROM Modules WHERE ModID = 1"), "MY ROUTINE");
    EXPECT_EQ(value(db, "SELECT Code FROM Modules WHERE ModID = 1"), "CODE-ONE");
    EXPECT_EQ(value(db, "SELECT Name FROM HexModules WHERE ModID = 3"), "MY RECTANGLE");
    // Aliases of version 120: Voice1 of the call and Name1 of Buttons.
    EXPECT_EQ(calls(db, "CallID = 190", "Voice1"), "get squared");
    EXPECT_EQ(calls(db, "CallID = 5", "Voice1"), "swing it");
    EXPECT_EQ(calls(db, "CallID = 190", "SpkCheck"), "0");
    // Backup/ holds byte-identical copies of every replaced file.
    for (const char* name : {"Velquorin", "Callbase.dat", "VelquorinVoice1"}) {
        QFile f(user() + "/Backup/" + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(f.readAll(), before.value(user() + "/" + name)) << name;
    }
    EXPECT_FALSE(QFile::exists(user() + "/Backup/error.wav"));  // not replaced: the release has none
    QFile program(user() + "/Velquorin");
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    EXPECT_EQ(program.readAll(), "new program 1.26");
    EXPECT_TRUE(QFile::exists(tree.home() + "/.local/share/applications/velquorin.desktop"));
    EXPECT_TRUE(answers.codes().contains("0252123"));
    // Nothing was written into the release.
    EXPECT_EQ(value(tree.release() + "/CallbaseTEMP.dat", "SELECT COUNT(*) FROM Calls WHERE CallID = 650"), "0");
}

// Runs Migration directly on two open databases, without the wizard's search, backup or
// replacement, so a failure here points to the conversion itself.
TEST_F(UpgradeTest, EveryVersionMigrates) {
    struct Case {
        int version;
        QString routine, alias;
        bool customizedAsked;
    };
    const Case cases[] = {
        {105, "MY ROUTINE", "", false},
        {120, "MY ROUTINE", "get squared", false},
        {125, "MY ROUTINE", "get squared", false},  // no customized move in the fixture
        {126, "", "", false},
    };
    for (const Case& c : cases) {
        // Each case needs its own release, because the migration writes into CallbaseTEMP.dat
        // there; a shared one would still hold the rows of the case before and could hide a
        // missing copy.
        Tree t;
        t.makeRelease();
        const QString oldDb = t.root() + "/old.dat";
        buildOldDatabase(c.version, oldDb);
        const QString newDb = t.release() + "/CallbaseTEMP.dat";
        QString error;
        auto o = openDb(oldDb, true);
        auto n = openDb(newDb, false);
        // ASSERT leaves the whole test, not just this pass of the loop, so later versions are not
        // tried; the streamed version tells which case stopped it.
        ASSERT_TRUE(o && n) << c.version;
        Answers a;
        Migration m(*o, *n, [&](const QString& x, const QString& y) { return a(x, y); });
        ASSERT_TRUE(m.run()) << c.version;
        // Only the last two digits count: 105 gives 5 and 126 gives 26.
        EXPECT_EQ(m.OldMinor, c.version % 100) << c.version;
        if (c.version < 126) {
            EXPECT_EQ(calls(newDb, "CallID = 650"), "MY CALL") << c.version;
            EXPECT_EQ(calls(newDb, "CallID = 650", "Beats"), "04") << c.version;  // 105: from the row -650
        }
        // An empty expectation means that nothing is checked for this version, not that the
        // routine has to be absent.
        if (!c.routine.isEmpty()) {
            EXPECT_EQ(value(newDb, "SELECT Name FROM Modules WHERE ModID = 1"), c.routine) << c.version;
        }
        if (!c.alias.isEmpty()) {
            EXPECT_EQ(calls(newDb, "CallID = 190", "Voice1"), c.alias) << c.version;
        }
        // 105 ends after the routines: no alias or patter question, the shipped phrases stay.
        EXPECT_EQ(a.codes().contains("9242123"), c.version >= 120) << c.version;
        // Comparing with a bool tests both directions: 105 and 120 must not ask this question, 125
        // and 126 must.
        EXPECT_EQ(a.codes().contains("9262123"), c.version >= 121 || c.version == 126) << c.version;

    }
}

TEST_F(UpgradeTest, ShippedPhrasesStayWhenTheOldDatabaseHasNone) {
    tree.makeRelease();
    const QString newDb = tree.release() + "/CallbaseTEMP.dat";
    // Counted before the migration, so the test does not depend on how many phrases the release
    // ships.
    const QString before = value(newDb, "SELECT COUNT(*) FROM Patter");
    const QString oldDb = tree.root() + "/old.dat";
    buildOldDatabase(125, oldDb);
    {
        QString error;
        // The block limits the life of this connection, so that it is gone before the same
        // database is opened again for the migration.
        auto conn = openDb(oldDb, false);
        ASSERT_TRUE(conn->execScript("DELETE FROM Patter;"));
    }
    QString error;
    auto o = openDb(oldDb, true);
    auto n = openDb(newDb, false);
    Migration m(*o, *n, [&](const QString& x, const QString& y) { return answers(x, y); });
    ASSERT_TRUE(m.run());
    // The question is still put although the old table is empty, so the unchanged count below
    // comes from the migration itself and not from a skipped step.
    EXPECT_TRUE(answers.codes().contains("9262123"));
    EXPECT_EQ(value(newDb, "SELECT COUNT(*) FROM Patter"), before);
}

TEST_F(UpgradeTest, DiscardingAGroupIsConfirmedFirst) {
    tree.makeRelease();
    const QString oldDb = tree.root() + "/old.dat";
    buildOldDatabase(120, oldDb);
    const QString newDb = tree.release() + "/CallbaseTEMP.dat";
    QString error;
    auto o = openDb(oldDb, true);
    auto n = openDb(newDb, false);
    // No to the custom calls, No to the warning (asked again), then No and Yes: discarded.
    answers.byCode["9202123"] = {7, 7};
    // The replies of a code are used up in order, one for each time it is asked. The first 7 leads
    // back to 9202123, and the 6 at the second warning ends the loop.
    answers.byCode["9213124"] = {7, 6};
    Migration m(*o, *n, [&](const QString& x, const QString& y) { return answers(x, y); });
    ASSERT_TRUE(m.run());
    // Only the first four codes are compared, as the questions on the other groups follow them.
    EXPECT_EQ(answers.codes().mid(0, 4), QStringList({"9202123", "9213124", "9202123", "9213124"}));
    EXPECT_EQ(calls(newDb, "CallID = 650"), "<none>");
    // The custom formation goes with the custom calls: one refusal covers both. The routines
    // belong to another question and are still copied, as the next check shows.
    EXPECT_EQ(value(newDb, "SELECT COUNT(*) FROM Formations WHERE FormID = 361"), "0");
    EXPECT_EQ(value(newDb, "SELECT Name FROM Modules WHERE ModID = 1"), "MY ROUTINE");
}

TEST_F(UpgradeTest, ADowngradeIsNotRecommended) {
    // The release is deliberately one version older than the installation, 125 against 126.
    tree.makeRelease(125);
    tree.makeInstallation(user(), 126);
    Wizard w = wizard();
    ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
    EXPECT_EQ(w.s.OldVersion, "126");
    EXPECT_EQ(w.s.NewVersion, "125");
    // An older release does not stop start(), which still returns Waiting; the caller has to ask
    // downgrade() and decide between proceed() and abort().
    EXPECT_TRUE(w.downgrade());
    EXPECT_EQ(w.abort(), Wizard::Outcome::Ended);
    EXPECT_EQ(answers.codes().last(), "0011011");
}

TEST_F(UpgradeTest, CandidatesAndPlaces) {
    struct Case {
        QString folder;     // relative to the tree
        QString oldFolder;  // after the target was chosen
        QString dest;
        bool system;
    };
    // Two rules are covered. A database in the subfolder Crestal counts as belonging to the folder
    // above, and an installation under opt is updated into the user's own place:
    // opt/velquorin/Crestal gives the old folder opt/velquorin and the target
    // home/.local/share/velquorin.
    const Case cases[] = {
        {"release", "release", "release", false},
        {"home/.local/share/velquorin", "home/.local/share/velquorin", "home/.local/share/velquorin", false},
        {"home/.local/share/velquorin/Crestal", "home/.local/share/velquorin", "home/.local/share/velquorin", false},
        {"opt/velquorin", "opt/velquorin", "home/.local/share/velquorin", true},
        {"opt/velquorin/Crestal", "opt/velquorin", "home/.local/share/velquorin", true},
    };
    for (const Case& c : cases) {
        // A separate tree leaves just one installation to be found; otherwise those of earlier
        // cases would compete in the search.
        Tree t;
        t.makeRelease();
        t.makeInstallation(t.root() + "/" + c.folder, 125);
        Answers a;
        Wizard w(t.places(), [&](const QString& x, const QString& y) { return a(x, y); });
        ASSERT_EQ(w.start(), Wizard::Outcome::Waiting) << c.folder.toStdString();
        EXPECT_EQ(w.s.OldFolder, t.root() + "/" + c.oldFolder) << c.folder.toStdString();
        EXPECT_EQ(w.s.DestLoc, t.root() + "/" + c.dest) << c.folder.toStdString();
        // Checked before proceed(), so the question must come from start(), and it must be missing
        // for the cases outside opt.
        EXPECT_EQ(a.codes().contains("1611123"), c.system) << c.folder.toStdString();
        EXPECT_EQ(w.proceed(true), Wizard::Outcome::Ended) << c.folder.toStdString();
        // Read from the target rather than the old folder, so for the opt cases this proves that
        // the custom call arrived in the new place.
        EXPECT_EQ(calls(t.root() + "/" + c.dest + "/Callbase.dat", "CallID = 650"), "MY CALL") << c.folder.toStdString();
    }
}

TEST_F(UpgradeTest, ABaseLocOfTwoRecordsIsBackedUpAndTheRunIsFresh) {
    tree.makeRelease();
    // makeInstallation is not used here because the folder must hold a program but no database.
    // The path has to exist first, as QFile does not create folders.
    QDir().mkpath(user());
    QFile prog(user() + "/Velquorin");
    ASSERT_TRUE(prog.open(QIODevice::WriteOnly));
    prog.write("old program");
    // Closing flushes the bytes to disk; the wizard would otherwise meet an empty or partial file.
    prog.close();
    QFile res(user() + "/baseloc.res");
    ASSERT_TRUE(res.open(QIODevice::WriteOnly));
    // A record is 100 bytes, padded with spaces: each path has 25 characters and gets 75 spaces,
    // so the file holds 200 bytes, which is two records.
    const QByteArray records = QByteArray("/nowhere/one/Callbase.dat").leftJustified(100, ' ') +
                               QByteArray("/nowhere/two/Callbase.dat").leftJustified(100, ' ');
    res.write(records);
    res.close();
    Wizard w = wizard();
    // Without a usable old database there is nothing to wait for, so start() runs through to the
    // end and proceed() is not called.
    EXPECT_EQ(w.start(), Wizard::Outcome::Ended);
    EXPECT_TRUE(w.s.FreshInstall);
    QFile aside(w.s.baseLocSetAside);
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), records);
    // The file was moved aside, not just copied, so a later run cannot read the same two records
    // again.
    EXPECT_FALSE(QFile::exists(user() + "/baseloc.res"));
    // The fresh run replaced the old program, whose copy is in Backup/.
    QFile backup(user() + "/Backup/Velquorin");
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), "old program");
}

TEST_F(UpgradeTest, ADatabaseNamedInBaseLocIsFoundAndStaysInItsFolder) {
    tree.makeRelease();
    tree.makeInstallation(user(), 120);
    const QString remote = tree.root() + "/data";
    QDir().mkpath(remote);
    // After the move the user's folder has no database left, so baseloc.res is the only thing here
    // that leads to it.
    ASSERT_TRUE(QFile::rename(user() + "/Callbase.dat", remote + "/Callbase.dat"));
    QFile res(user() + "/baseloc.res");
    ASSERT_TRUE(res.open(QIODevice::WriteOnly));
    // leftJustified pads but does not cut, so the record has its 100 bytes only while the path of
    // the temporary tree stays below that length.
    res.write(QByteArray((remote + "/Callbase.dat").toUtf8()).leftJustified(100, ' '));
    res.close();
    Wizard w = wizard();
    ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
    EXPECT_TRUE(w.s.RemoteDb);
    EXPECT_EQ(w.s.OldDbPath, remote + "/Callbase.dat");
    EXPECT_EQ(w.proceed(true), Wizard::Outcome::Ended);
    EXPECT_EQ(calls(remote + "/Callbase.dat", "CallID = 650"), "MY CALL");
    // The database is updated in its remote folder, but its backup goes beside the program, with
    // the other replaced files.
    EXPECT_TRUE(QFile::exists(user() + "/Backup/Callbase.dat"));
    EXPECT_TRUE(answers.asked.last().second.contains("Remote database in " + remote));
}

// A failure at any single write step leaves the old installation and its database as they were
// (or, when the step was not needed for the installation, completes it with every replaced file
// in Backup/).
TEST_F(UpgradeTest, AFailureAtEveryWriteStepLosesNothing) {
    // The databases are built once, small (the shipped schema with a few rows of each table) and
    // keyed with few rounds of key derivation (each open of the many runs pays for them), and are
    // copied for each run.
    QTemporaryDir fixtures;
    const QString small = fixtures.filePath("small.dat");
    const QString shipped = fixtures.filePath("shipped.dat");
    const QString old120 = fixtures.filePath("old120.dat");
    buildSmallShippedDatabase(small);
    // Declared ahead of buildOldDatabase and kept to the end of the test, so the old database and
    // all the runs fall within its lifetime.
    FewKeyRounds fewRounds(small, shipped, 64);
    buildOldDatabase(120, old120);
    int total = 0;
    {
        Tree t;
        t.makeRelease(126, shipped);
        t.makeInstallation(t.places().userPlace, 120, old120);
        // A first run without a failure counts the write steps, which sets the range of the loop
        // below. It uses the same databases and the same course as the failing runs, so that step
        // numbers mean the same in both.
        CountingFiles counting;
        setFiles(&counting);
        Answers a;
        Wizard w(t.places(), [&](const QString& x, const QString& y) { return a(x, y); });
        w.start();
        w.proceed(true);
        // The port is set globally and points to a local object, so it must be reset before that
        // object goes out of scope.
        setFiles(nullptr);
        total = counting.steps;
    }
    // With a count of zero the loop would not run at all and the test would pass without testing
    // anything.
    ASSERT_GT(total, 10);
    for (int step = 1; step <= total; ++step) {
        Tree t;
        t.makeRelease(126, shipped);
        const QString place = t.places().userPlace;
        t.makeInstallation(place, 120, old120);
        const auto before = snapshot(place);
        CountingFiles counting;
        counting.failAt = step;
        setFiles(&counting);
        Answers a;
        // 7 is No. Without these replies a question about retrying could be answered in a way that
        // gets past the injected failure.
        a.byCode["0051124"] = {7};
        a.byCode["0051123"] = {7};
        a.byCode["0153124"] = {7};
        Wizard w(t.places(), [&](const QString& x, const QString& y) { return a(x, y); });
        Wizard::Outcome o = w.start();
        // The failure may already strike within start(), in which case there is nothing to proceed
        // with and its outcome stands.
        if (o == Wizard::Outcome::Waiting) o = w.proceed(true);
        setFiles(nullptr);
        const auto after = snapshot(place);
        // All four conditions are needed: the outcome alone does not tell whether files were
        // replaced, so the bytes of the program decide as well. Anything less is held to the
        // stricter rule that every old file is unchanged.
        const bool installed = w.migrated && !w.s.ReplaceFailed && o == Wizard::Outcome::Ended &&
                               after.value(place + "/Velquorin") == "new program 1.26";
        for (auto it = before.begin(); it != before.end(); ++it) {
            if (installed) {
                const QString name = QFileInfo(it.key()).fileName();
                // Files that the release does not replace have no copy in Backup/, so only changed
                // ones are looked up there, by bare file name.
                const bool replaced = after.value(it.key()) != it.value();
                if (replaced) {
                    EXPECT_EQ(after.value(place + "/Backup/" + name), it.value()) << step << " " << name.toStdString();
                }
            } else {
                // A path missing from the snapshot gives an empty value, so a deleted file fails
                // here just like an altered one.
                EXPECT_EQ(after.value(it.key()), it.value()) << "step " << step << " " << it.key().toStdString();
            }
        }
        if (installed) {
            EXPECT_EQ(calls(place + "/Callbase.dat", "CallID = 650"), "MY CALL") << step;
        }
        // Holds for both outcomes: no half-written file with a working suffix may remain, even
        // when the failure hit between writing and renaming.
        for (auto it = after.begin(); it != after.end(); ++it)
            EXPECT_FALSE(it.key().endsWith(".kvnew") || it.key().endsWith(".kvtmp")) << step << " " << it.key().toStdString();
    }
}

TEST_F(UpgradeTest, ADeclinedBackupRetryReplacesNothing) {
    tree.makeRelease();
    tree.makeInstallation(user(), 120);
    const auto before = snapshot(user());
    answers.byCode["0051124"] = {6, 7};  // Retry once, then give up
    Wizard w = wizard();
    ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
    // Other copies still reach the disk through DiskFiles, so the failure is confined to the
    // backup.
    struct FailBackups : DiskFiles {  // every copy into Backup/ fails
        bool copy(const QString& from, const QString& to) override {
            return !to.contains("/Backup/") && DiskFiles::copy(from, to);
        }
    } failing;
    // Set only after start(), so the search runs on the normal port and the failure falls within
    // proceed().
    setFiles(&failing);
    EXPECT_EQ(w.proceed(true), Wizard::Outcome::Troubleshoot);
    setFiles(nullptr);
    // The first reply, 6, repeats the backup, which fails again; the second, 7, gives up. A third
    // question would mean that the refusal was ignored.
    EXPECT_EQ(answers.codes().count("0051124"), 2);
    EXPECT_TRUE(w.s.ReplaceFailed);
    const auto after = snapshot(user());
    // Replacement must wait for a complete backup, so giving up there has to leave each old file
    // byte for byte as it was.
    for (auto it = before.begin(); it != before.end(); ++it) EXPECT_EQ(after.value(it.key()), it.value());
}
