// A user who comes back to setup with an installation, its data and the backup of an earlier
// upgrade: real release and installation folders, real databases (a damaged one among them), and
// what the installer keeps and tells at each of its roads.
#include "installer/FilePort.h"
#include "installer/Wizard.h"
#include "platform/link/ProgramLock.h"
#include "platform/ports/FakePorts.h"
#include "tests/installer/InstallerSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

using namespace installer;
using namespace installer::test;

namespace {

class ReturningTest : public ::testing::Test {
protected:
    platform::FakePorts ports;
    Tree tree;
    Answers answers;
    QString user() const { return tree.places().userPlace; }
    QString db() const { return user() + "/Callbase.dat"; }
    QString backup() const { return user() + "/Backup"; }
    Wizard wizard() {
        return Wizard(tree.places(), [this](const QString& t, const QString& c) { return answers(t, c); });
    }
    QString textOf(const QString& code) const {
        for (const auto& a : answers.asked)
            if (a.first == code) return a.second;
        return {};
    }
    // A whole upgrade that takes the user's data over.
    void upgrade() {
        Answers a;
        Wizard w(tree.places(), [&](const QString& t, const QString& c) { return a(t, c); });
        ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
        ASSERT_EQ(w.proceed(true), Wizard::Outcome::Ended);
        ASSERT_TRUE(w.migrated);
    }
};

struct Killed {};

QString routine(const QString& dbPath) { return value(dbPath, "SELECT Name FROM Modules WHERE ModID = 1"); }

// The first page of a real database overwritten: the file is there but cannot be opened.
void damage(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write(QByteArray(4096, '\x5a'));
}

// The contents of the files under folder (every content once).
QSet<QByteArray> contents(const QString& folder) {
    QSet<QByteArray> out;
    for (const QByteArray& bytes : snapshot(folder)) out.insert(QCryptographicHash::hash(bytes, QCryptographicHash::Md5));
    return out;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList filesEndingIn(const QString& root, const QString& ending) {
    QStringList found;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(ending)) found << path;
    }
    return found;
}

}  // namespace

// After an upgrade Backup/Callbase.dat holds the user's routines. The live database is then
// damaged and setup runs again (a new installation, "Replace it?" Yes): the good backup is not
// written over but kept beside, and the question and the last box say where the routines are.
// Every file Backup/ held before the run is still there afterwards.
TEST_F(ReturningTest, ABackupIsNeverReplacedByADamagedDatabase) {
    tree.makeRelease();
    tree.makeInstallation(user(), 120);
    upgrade();
    ASSERT_EQ(routine(backup() + "/Callbase.dat"), "MY ROUTINE");
    damage(db());
    const QSet<QByteArray> backedUp = contents(backup());
    const QByteArray damaged = snapshot(user()).value(db());

    answers.byCode["1601031"] = {1};   // nothing usable found: a new installation
    answers.byCode["0173124"] = {6};   // replace the database that cannot be used
    Wizard w = wizard();
    EXPECT_EQ(w.start(), Wizard::Outcome::Ended);
    EXPECT_EQ(answers.codes(), QStringList({"0141011", "1601031", "0173124", "0251011"}));
    EXPECT_TRUE(textOf("0173124").contains("routines, calls and settings as they were at the last upgrade are in the "
                                           "copy " + backup() + "/Callbase.dat"))
        << textOf("0173124").toStdString();

    EXPECT_TRUE(contents(backup()).contains(backedUp)) << "a file of Backup/ was lost";
    EXPECT_EQ(snapshot(user()).value(backup() + "/Callbase.dat"), damaged);
    // The earlier backup, with the routines, in a folder of its own that the last box names.
    const QStringList copies = filesEndingIn(backup(), "/Callbase.dat");
    ASSERT_EQ(copies.size(), 2) << copies.join(" ").toStdString();
    const QString kept = copies.filter(QRegularExpression("/Backup/\\d{4}-\\d\\d-\\d\\d-\\d{4}/Callbase.dat$")).value(0);
    ASSERT_FALSE(kept.isEmpty()) << copies.join(" ").toStdString();
    EXPECT_EQ(routine(kept), "MY ROUTINE");
    EXPECT_TRUE(textOf("0251011").contains("Your routines, calls and settings as they were at the last upgrade are in " +
                                           kept))
        << textOf("0251011").toStdString();
    EXPECT_TRUE(textOf("0251011").contains("The database that could not be used is kept in " + backup() + "/Callbase.dat"));
    EXPECT_EQ(value(db(), "SELECT Value FROM Options WHERE OptID = 3"), "126");

    // As the last box says: the kept copy put in place, and setup takes the routines over.
    EXPECT_TRUE(textOf("0251011").contains("copy that file to " + db()));
    ASSERT_TRUE(QFile::remove(db()));
    ASSERT_TRUE(QFile::copy(kept, db()));
    answers = Answers();
    Wizard again = wizard();
    ASSERT_EQ(again.start(), Wizard::Outcome::Waiting);
    EXPECT_EQ(again.s.OldVersion, "120");
    EXPECT_EQ(again.proceed(true), Wizard::Outcome::Ended);
    EXPECT_TRUE(again.migrated);
    EXPECT_EQ(routine(db()), "MY ROUTINE");
    EXPECT_EQ(routine(kept), "MY ROUTINE");
}

// Upgrades one after another: no file that was in Backup/ is ever lost, and a backup that holds the
// same bytes as the file is not copied twice.
TEST_F(ReturningTest, BackupsOfRunAfterRunAreAllKept) {
    tree.makeRelease();
    tree.makeInstallation(user(), 120);
    QSet<QByteArray> ever;
    for (int run = 0; run < 3; ++run) {
        upgrade();
        const QSet<QByteArray> now = contents(backup());
        EXPECT_TRUE(now.contains(ever)) << run;
        ever.unite(now);
        // A new program each time, so that each run has something else to back up.
        QFile::remove(tree.release() + "/VelquorinTEMP");
        writeFile(tree.release() + "/VelquorinTEMP", "new program of run " + QByteArray::number(run));
    }
    EXPECT_EQ(filesEndingIn(backup(), "/Velquorin").size(), 3);
}

// Another program takes the database after the wizard has shown: Cancel in the "in use" box ends
// the run with nothing changed, at each moment the box can come, and no question about the user's
// data follows.
TEST_F(ReturningTest, CancelWhileTheDatabaseIsInUseChangesNothing) {
    struct Case {
        const char* moment;
        bool keep;          // the option chosen in the window
        QString lockAt;     // the code of the question at which the other program takes the lock;
                            // empty: before Yes
        QString badRelease; // the release's database cannot be read (the fresh road)
    };
    const Case cases[] = {
        {"before Yes, keeping the data", true, "", ""},
        {"before Yes, a fresh installation", false, "", ""},
        {"during the migration", true, "9202123", ""},
        {"on the fresh road", true, "0052124", "yes"},
    };
    for (const Case& c : cases) {
        Tree t;
        t.makeRelease();
        const QString place = t.places().userPlace;
        t.makeInstallation(place, 120);
        writeFile(place + "/Backup/Callbase.dat", "the first backup");
        if (!c.badRelease.isEmpty()) {
            QFile::remove(t.release() + "/CallbaseTEMP.dat");
            writeFile(t.release() + "/CallbaseTEMP.dat", QByteArray(8192, 'x'));
        }
        const auto before = snapshot(place);
        platform::ConnectionPtr other;
        auto takeLock = [&] {
            other = openDb(place + "/Callbase.dat", false);
            ASSERT_TRUE(other && other->execScript("BEGIN EXCLUSIVE;"));
        };
        Answers a;
        a.byCode["0131031"] = {2};   // Cancel
        Wizard w(t.places(), [&](const QString& x, const QString& y) {
            if (y == c.lockAt && !other) takeLock();
            return a(x, y);
        });
        Wizard::Outcome o = w.start();
        if (o == Wizard::Outcome::Waiting) {
            if (c.lockAt.isEmpty()) takeLock();
            o = w.proceed(c.keep);
        }
        EXPECT_EQ(o, Wizard::Outcome::Ended) << c.moment;
        const QStringList codes = a.codes();
        const int box = codes.indexOf("0131031");
        ASSERT_GE(box, 0) << c.moment << " " << codes.join(",").toStdString();
        EXPECT_EQ(codes.mid(box + 1), QStringList{"0011011"})
            << c.moment << " " << codes.join(",").toStdString();
        EXPECT_TRUE(a.asked[box].second.contains("is in use by another program")) << c.moment;
        if (other) other->execScript("ROLLBACK;");
        other.reset();
        EXPECT_EQ(snapshot(place), before) << c.moment;
    }
}

// A run killed at any write step after its replacement (the desktop entry's rename among them, the
// old folder of a moved installation emptied): the rerun finishes every step the journal names and
// ends as a run that was never killed.
TEST_F(ReturningTest, ARerunFinishesEveryStepAKilledRunLeft) {
    // The disk stays as it was at the kill, and nothing after it runs; killed at the given write
    // step after the journal was written.
    struct KilledAfterTheJournal : DiskFiles {
        int at = 0, steps = 0;
        bool journal = false, dead = false;
        // False: the process is gone, and the clean-up its unwinding would run writes nothing. A
        // kill in a destructor (the working copy's removal at the very end) stops there unthrown.
        bool step(bool inDestructor = false) {
            if (dead) return false;
            if (journal && ++steps == at) {
                dead = true;
                if (inDestructor) return false;
                throw Killed{};
            }
            return true;
        }
        bool copy(const QString& a, const QString& b) override { return step() && DiskFiles::copy(a, b); }
        bool rename(const QString& a, const QString& b) override {
            if (!step()) return false;
            const bool ok = DiskFiles::rename(a, b);
            if (b.endsWith("install.kvrun")) journal = true;
            return ok;
        }
        bool remove(const QString& p) override { return step(p.endsWith(".kvmig")) && DiskFiles::remove(p); }
        bool makePath(const QString& p) override { return step() && DiskFiles::makePath(p); }
        bool write(const QString& p, const QByteArray& c) override { return step() && DiskFiles::write(p, c); }
        bool makeUserOnly(const QString& p) override { return step() && DiskFiles::makeUserOnly(p); }
    };
    // The installation lies in the system place and moves to the user's place; its files as the
    // user sees them at the end (paths relative to the tree, the tree's own path taken out).
    auto endState = [](Tree& t) {
        QMap<QString, QByteArray> out;
        const auto all = snapshot(t.root());
        for (auto it = all.begin(); it != all.end(); ++it) {
            QString path = it.key().mid(t.root().size());
            if (path.startsWith("/release/") || path.startsWith("/tmp/")) continue;
            path.replace(QRegularExpression("/Backup/\\d{4}-\\d\\d-\\d\\d-\\d{4}(-\\d+)?/"), "/Backup/<earlier>/");
            // A database is written with its own salt each time: compared by what it holds.
            if (path.endsWith(".dat"))
                out.insert(path, (value(it.key(), "SELECT Value FROM Options WHERE OptID = 3") + ' ' +
                                  value(it.key(), "SELECT COUNT(*) FROM Modules") + ' ' + routine(it.key()))
                                     .toUtf8());
            else
                out.insert(path, QByteArray(it.value()).replace(t.root().toUtf8(), "<tree>"));
        }
        return out;
    };
    // Small databases keyed with few rounds, made once and copied for each of the many runs.
    QTemporaryDir fixtures;
    const QString small = fixtures.filePath("small.dat"), shipped = fixtures.filePath("shipped.dat"),
                  old120 = fixtures.filePath("old120.dat");
    buildSmallShippedDatabase(small);
    FewKeyRounds fewRounds(small, shipped, 64);
    buildOldDatabase(120, old120);
    auto prepare = [&](Tree& t) {
        t.makeRelease(126, shipped);
        QFile::copy(VQ_RELEASE_ICON, t.release() + "/SquareTEMP.png");
        t.makeInstallation(t.places().systemPlace, 120, old120);
    };
    QMap<QString, QByteArray> expected;
    {
        Tree t;
        prepare(t);
        Answers a;
        Wizard w(t.places(), [&](const QString& x, const QString& y) { return a(x, y); });
        ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
        ASSERT_EQ(w.proceed(true), Wizard::Outcome::Ended);
        expected = endState(t);
    }
    ASSERT_TRUE(expected.contains("/home/.local/share/applications/velquorin.desktop"));
    ASSERT_FALSE(expected.contains("/opt/velquorin/Velquorin"));
    bool desktopRename = false;
    for (int at = 1;; ++at) {
        Tree t;
        prepare(t);
        KilledAfterTheJournal killing;
        killing.at = at;
        bool killed = false;
        {
            Answers a;
            Wizard w(t.places(), [&](const QString& x, const QString& y) { return a(x, y); });
            ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
            setFiles(&killing);
            try {
                w.proceed(true);
            } catch (const Killed&) {
            }
            killed = killing.dead;
            setFiles(nullptr);
        }
        if (!killed) break;   // every step has been killed once
        const QString desktop = t.places().desktop + "/velquorin.desktop";
        if (QFile::exists(desktop + ".kvnew") && !QFile::exists(desktop)) desktopRename = true;
        Answers a;
        Wizard again(t.places(), [&](const QString& x, const QString& y) { return a(x, y); });
        if (!QFile::exists(t.places().userPlace + "/Backup/install.kvrun")) continue;   // killed at the journal's end
        Wizard::Outcome o = again.start();
        if (o == Wizard::Outcome::Waiting) {
            // Killed while it put the new files in place: rolled back, said so, and run again.
            EXPECT_EQ(a.codes().value(0), "0011011") << at;   // then the move question, as at the first run
            o = again.proceed(true);
            EXPECT_EQ(a.codes().last(), "0252123") << at;
        } else {
            EXPECT_EQ(a.codes(), QStringList{"0252123"}) << at;
            EXPECT_FALSE(a.asked.value(0).second.contains("Not done")) << at << a.asked.value(0).second.toStdString();
        }
        EXPECT_EQ(o, Wizard::Outcome::Ended) << at;
        const auto state = endState(t);
        EXPECT_EQ(state.keys().join("\n").toStdString(), expected.keys().join("\n").toStdString()) << at;
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_TRUE(state.value(it.key()) == it.value()) << at << " " << it.key().toStdString();
    }
    EXPECT_TRUE(desktopRename);   // the kill the issue names was among them
}

// With XDG_DATA_HOME set, an installation in the default data folder (made before it was set) is
// found, in place or in its Crestal sub-folder, and upgraded where it is with the user's data.
TEST_F(ReturningTest, AnInstallationInTheDefaultDataFolderIsFoundWhenXdgDataHomeIsSet) {
    for (const QString sub : {"", "/Crestal"}) {
        Tree t;
        const QString data = t.root() + "/data-home";
        qputenv("XDG_DATA_HOME", data.toLocal8Bit());
        t.makeRelease();
        const QString standard = t.home() + "/.local/share/velquorin";
        t.makeInstallation(standard + sub, 120);
        Places places = Places::forUser(t.release());
        places.systemPlace = t.root() + "/opt/velquorin";
        EXPECT_EQ(places.userPlace, data + "/velquorin");
        EXPECT_EQ(places.otherUserPlace, standard);
        Answers a;
        Wizard w(places, [&](const QString& x, const QString& y) { return a(x, y); });
        ASSERT_EQ(w.start(), Wizard::Outcome::Waiting) << sub.toStdString();
        EXPECT_EQ(w.s.OldDbPath, standard + sub + "/Callbase.dat");
        EXPECT_EQ(w.s.DestLoc, standard);
        EXPECT_FALSE(a.codes().contains("1601031"));
        EXPECT_EQ(w.proceed(true), Wizard::Outcome::Ended);
        EXPECT_TRUE(w.migrated);
        EXPECT_EQ(routine(standard + "/Callbase.dat"), "MY ROUTINE");
        EXPECT_FALSE(QFileInfo::exists(data + "/velquorin/Callbase.dat"));
        qunsetenv("XDG_DATA_HOME");
    }
    // Unset, or set to the default: one place.
    EXPECT_TRUE(Places::forHome("/r", "/h").otherUserPlace.isEmpty());
    EXPECT_TRUE(Places::forHome("/r", "/h", "/h/.local/share").otherUserPlace.isEmpty());
}

// A release that lacks a program the installation has is refused before anything changes, and the
// message lists what is missing; on every road, and in the file step itself.
TEST_F(ReturningTest, AReleaseLackingAProgramOfTheInstallationIsRefused) {
    struct Case {
        QStringList installed;     // companions the installation has
        QStringList released;      // companions the release carries
        QStringList missing;       // named in the message
        bool unusableDb;           // the fresh road
    };
    const Case cases[] = {
        {{"Velquorin3D"}, {}, {"Velquorin3DTEMP"}, false},
        {{"Velquorin3D"}, {"Velquorin3D"}, {}, false},
        {{"Velquorin3D"}, {}, {"Velquorin3DTEMP"}, true},
        {{"Velquorin3D", "VelquorinVoice1"}, {}, {"VelquorinVoice1TEMP", "Velquorin3DTEMP"}, false},
        {{}, {}, {}, false},
    };
    for (const Case& c : cases) {
        Tree t;
        t.makeRelease();
        QFile::remove(t.release() + "/VelquorinVoice1TEMP");
        for (const QString& name : c.released) writeFile(t.release() + "/" + name + "TEMP", "new " + name.toUtf8());
        const QString place = t.places().userPlace;
        t.makeInstallation(place, 120);
        QFile::remove(place + "/VelquorinVoice1");
        for (const QString& name : c.installed) writeFile(place + "/" + name, "old " + name.toUtf8());
        if (c.unusableDb) damage(place + "/Callbase.dat");
        const auto before = snapshot(place), release = snapshot(t.release());
        const QString label = c.installed.join("+").toStdString().c_str() + QString(" / ") + c.released.join("+") +
                              (c.unusableDb ? " fresh" : "");
        Answers a;
        a.byCode["1601031"] = {1};
        Wizard w(t.places(), [&](const QString& x, const QString& y) { return a(x, y); });
        Wizard::Outcome o = w.start();
        if (!c.missing.isEmpty()) {
            EXPECT_EQ(o, Wizard::Outcome::Ended) << label.toStdString();
            QString text;
            for (const auto& q : a.asked)
                if (q.first == "0021011") text = q.second;
            EXPECT_TRUE(text.contains("Missing in " + t.release() + ": " + c.missing.join(", ") + '.'))
                << label.toStdString() << " " << text.toStdString();
            EXPECT_EQ(snapshot(place), before) << label.toStdString();
            EXPECT_EQ(snapshot(t.release()), release) << label.toStdString();
            // The file step refuses it too, before it touches anything.
            ReplaceInput in;
            in.releaseFolder = t.release();
            in.sourceFolder = in.destFolder = place;
            Answers direct;
            const ReplaceResult r = replaceFiles(in, [&](const QString& x, const QString& y) { return direct(x, y); });
            EXPECT_TRUE(r.replaceFailed);
            EXPECT_TRUE(r.failedReason.contains(c.missing.join(", "))) << r.failedReason.toStdString();
            EXPECT_EQ(snapshot(place), before) << label.toStdString();
        } else {
            ASSERT_EQ(o, Wizard::Outcome::Waiting) << label.toStdString();
            EXPECT_EQ(w.proceed(true), Wizard::Outcome::Ended);
            for (const QString& name : c.installed)
                EXPECT_EQ(snapshot(place).value(place + "/" + name), "new " + name.toUtf8());
        }
    }
}

// On the fresh road (the database cannot be used) running programs are asked about before
// "Replace it?"; Cancel there changes nothing.
TEST_F(ReturningTest, OnTheFreshRoadRunningProgramsComeFirst) {
    for (const int answer : {1, 2}) {
        Tree t;
        t.makeRelease();
        const QString place = t.places().userPlace;
        t.makeInstallation(place, 120);
        damage(place + "/Callbase.dat");
        const auto before = snapshot(place);
        platform::link::ProgramLock running;
        ASSERT_TRUE(running.acquire(place, "Velquorin"));
        Answers a;
        a.byCode["1601031"] = {1};
        a.byCode["0131031"] = {answer};
        Wizard w(t.places(), [&](const QString& x, const QString& y) {
            if (y == "0131031") running.release();   // the user closes Velquorin (or gives up)
            return a(x, y);
        });
        w.start();
        const QStringList codes = a.codes();
        ASSERT_TRUE(codes.contains("0131031")) << codes.join(",").toStdString();
        EXPECT_TRUE(a.asked[codes.indexOf("0131031")].second.contains("while these programs run: Velquorin"));
        if (answer == 1) {
            ASSERT_TRUE(codes.contains("0173124"));
            EXPECT_LT(codes.indexOf("0131031"), codes.indexOf("0173124"));
            EXPECT_EQ(value(place + "/Callbase.dat", "SELECT Value FROM Options WHERE OptID = 3"), "126");
        } else {
            EXPECT_FALSE(codes.contains("0173124"));
            EXPECT_EQ(snapshot(place), before);
        }
    }
}

// A second setup while the first waits at its last question: it says that another setup is
// running, not that an installation was interrupted, and changes nothing.
TEST_F(ReturningTest, ASecondSetupSaysThatAnotherIsRunning) {
    tree.makeRelease();
    tree.makeInstallation(user(), 120);
    QStringList second;
    QString secondText;
    QMap<QString, QByteArray> atTheQuestion, afterTheSecond;
    Wizard w(tree.places(), [&](const QString& x, const QString& y) {
        if (y == "0252123") {
            atTheQuestion = snapshot(tree.root());
            Answers b;
            Wizard other(tree.places(), [&](const QString& x2, const QString& y2) { return b(x2, y2); });
            EXPECT_EQ(other.start(), Wizard::Outcome::Ended);
            second = b.codes();
            secondText = b.asked.value(0).second;
            afterTheSecond = snapshot(tree.root());
        }
        return answers(x, y);
    });
    ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
    EXPECT_EQ(w.proceed(true), Wizard::Outcome::Ended);
    EXPECT_EQ(second, QStringList{"0131011"});
    EXPECT_TRUE(secondText.contains("Another Velquorin setup is running for " + user())) << secondText.toStdString();
    EXPECT_FALSE(secondText.contains("interrupted"));
    EXPECT_EQ(afterTheSecond, atTheQuestion);
}

// The bar counts bytes and moves while a large file is copied; it never goes back and ends full.
TEST_F(ReturningTest, TheBarCountsBytesAndMovesDuringALargeCopy) {
    tree.makeRelease();
    tree.makeInstallation(user(), 120);
    const qint64 large = 24 << 20;
    QFile::remove(tree.release() + "/VelquorinTEMP");
    writeFile(tree.release() + "/VelquorinTEMP", QByteArray(large, 'p'));
    struct Told {
        QString what;
        qint64 done, total;
    };
    QList<Told> told;
    Wizard w = wizard();
    w.progress = [&](const QString& what, qint64 done, qint64 total) { told.append({what, done, total}); };
    ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
    ASSERT_EQ(w.proceed(true), Wizard::Outcome::Ended);
    QList<Told> files;
    for (const Told& t : told)
        if (!t.what.startsWith("Copying the new database") && !t.what.startsWith("Taking over")) files << t;
    ASSERT_FALSE(files.isEmpty());
    const qint64 total = files.first().total;
    EXPECT_GE(total, 2 * large);   // copied and read back
    QSet<qint64> duringTheProgram;
    for (int i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i].total, total);
        EXPECT_LE(files[i].done, total);
        if (i > 0) {
            EXPECT_GE(files[i].done, files[i - 1].done) << files[i].what.toStdString();
        }
        if (files[i].what == "Copying the new files: Velquorin") duringTheProgram.insert(files[i].done);
    }
    EXPECT_GE(duringTheProgram.size(), 8);   // it moves while the large file is copied
    EXPECT_EQ(files.last().done, total);
    // The copy of the new database, before the data are taken over, has its own bar.
    qint64 last = -1;
    for (const Told& t : told)
        if (t.what == "Copying the new database") last = t.done;
    EXPECT_GT(last, 0);
}

// A replacement that cannot be completed is undone, and the user is told what was put back: in
// the run itself, and by the next run after a run that was cut off.
TEST_F(ReturningTest, ARollbackSaysWhatWasPutBack) {
    tree.makeRelease();
    tree.makeInstallation(user(), 120);
    const auto before = snapshot(user());
    struct RefuseVoice : DiskFiles {
        QString target;
        bool rename(const QString& from, const QString& to) override {
            if (to == target) {
                failedWith(EACCES);
                return false;
            }
            return DiskFiles::rename(from, to);
        }
    } refusing;
    refusing.target = user() + "/VelquorinVoice1";
    answers.byCode["0051123"] = {7};
    answers.byCode["0051124"] = {7};
    Wizard w = wizard();
    ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
    setFiles(&refusing);
    w.proceed(true);
    setFiles(nullptr);
    EXPECT_TRUE(textOf("0011011").contains("Setup has put the previous files back as they were, from " + backup() +
                                           ": Velquorin, Callbase.dat."))
        << textOf("0011011").toStdString();
    const auto after = snapshot(user());
    for (auto it = before.begin(); it != before.end(); ++it) EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();

    // Cut off after two files were in place: the next run puts them back and says so.
    struct KilledAtRename : DiskFiles {
        int left = 2;
        bool rename(const QString& from, const QString& to) override {
            if (from.endsWith(".kvnew") && !to.endsWith(".kvrun") && --left < 0) throw Killed{};
            return DiskFiles::rename(from, to);
        }
    } killing;
    {
        Answers a;
        Wizard first(tree.places(), [&](const QString& x, const QString& y) { return a(x, y); });
        ASSERT_EQ(first.start(), Wizard::Outcome::Waiting);
        setFiles(&killing);
        EXPECT_THROW(first.proceed(true), Killed);
        setFiles(nullptr);
    }
    answers = Answers();
    Wizard again = wizard();
    ASSERT_EQ(again.start(), Wizard::Outcome::Waiting);
    EXPECT_EQ(answers.codes().value(0), "0011011");
    EXPECT_TRUE(textOf("0011011").contains("Setup has put back the files it had replaced, from " + backup() +
                                           ": Velquorin, Callbase.dat."))
        << textOf("0011011").toStdString();
    EXPECT_EQ(snapshot(user()).value(user() + "/Velquorin"), before.value(user() + "/Velquorin"));
}

// A folder setup may not write in: the message names that folder, not the installer's hidden lock.
TEST_F(ReturningTest, AFolderSetupCannotWriteInIsNamed) {
    tree.makeRelease();
    tree.makeInstallation(user(), 120);
    // The lock file can be neither made nor opened there (a link is never followed).
    ASSERT_TRUE(QFile::link(tree.root() + "/elsewhere", user() + "/.Kelvanter.lock"));
    const auto before = snapshot(user());
    Wizard w = wizard();
    ASSERT_EQ(w.start(), Wizard::Outcome::Waiting);
    EXPECT_EQ(w.proceed(true), Wizard::Outcome::Troubleshoot);
    const QString text = textOf("0051011");
    EXPECT_TRUE(text.startsWith("Setup cannot write in the folder " + user() + ":")) << text.toStdString();
    EXPECT_FALSE(text.contains(".Kelvanter.lock"));
    EXPECT_FALSE(text.contains("A new Velquorin file"));
    EXPECT_EQ(snapshot(user()), before);
}

// The last box of a run that installed a new database over the user's says that the routines are
// now only in Backup/, and where: the fresh installation chosen in the window, the fresh road after
// a migration that failed, and the fresh road over a database that cannot be used.
TEST_F(ReturningTest, TheLastBoxSaysTheRoutinesAreNowOnlyInTheBackup) {
    struct Case {
        const char* road;
        bool keep;
        bool damagedPage;     // the migration cannot read the routines
        bool unusable;        // the database cannot be opened
        QString expected;     // in the last box
    };
    const Case cases[] = {
        {"fresh option", false, false, false, "Your previous database, with your routines, calls and settings, is now only in "},
        {"migration failed", true, true, false, "Your previous database, with your routines, calls and settings, is now only in "},
        {"unusable", true, false, true, "The database that could not be used is kept in "},
    };
    for (const Case& c : cases) {
        Tree t;
        t.makeRelease();
        const QString place = t.places().userPlace;
        t.makeInstallation(place, 120);
        if (c.unusable) damage(place + "/Callbase.dat");
        if (c.damagedPage) {
            auto conn = openDb(place + "/Callbase.dat", false);
            ASSERT_TRUE(conn);
            const qint64 sizeBefore = QFileInfo(place + "/Callbase.dat").size();
            ASSERT_TRUE(conn->execScript("BEGIN;"));
            for (int i = 100; i < 205; ++i)
                ASSERT_TRUE(conn->execScript(QString("INSERT INTO Modules (ModID, Code, Name) VALUES (%1, 'C', '%2');")
                                                 .arg(i)
                                                 .arg(QString(3000, 'r'))));
            ASSERT_TRUE(conn->execScript("COMMIT;"));
            conn.reset();
            const qint64 sizeAfter = QFileInfo(place + "/Callbase.dat").size();
            QFile f(place + "/Callbase.dat");
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.seek(((sizeBefore + sizeAfter) / 2 / 4096) * 4096));
            f.write(QByteArray(4096, '\x5a'));
        }
        const QByteArray previous = snapshot(place).value(place + "/Callbase.dat");
        Answers a;
        a.byCode["1601031"] = {1};
        Wizard w(t.places(), [&](const QString& x, const QString& y) { return a(x, y); });
        Wizard::Outcome o = w.start();
        if (o == Wizard::Outcome::Waiting) o = w.proceed(c.keep);
        EXPECT_EQ(o, Wizard::Outcome::Ended) << c.road;
        const QString last = a.asked.isEmpty() ? QString() : a.asked.last().second;
        EXPECT_TRUE(last.contains(c.expected + place + "/Backup/Callbase.dat")) << c.road << "\n" << last.toStdString();
        if (!c.unusable) {
            EXPECT_TRUE(last.contains("copy that file to " + place + "/Callbase.dat")) << c.road;
        }
        EXPECT_EQ(snapshot(place).value(place + "/Backup/Callbase.dat"), previous) << c.road;
        if (c.damagedPage) {
            EXPECT_TRUE(a.codes().contains("0173124")) << c.road;   // "Replace it?" was asked
        }
    }
}
