#include "installer/Wizard.h"

#include "installer/FilePort.h"
#include "installer/Migration.h"
#include "platform/db/ConnectString.h"
#include "platform/db/Connection.h"
#include "platform/ports/Ports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <cerrno>

namespace installer {

namespace {

QString join(const QString& folder, const QString& name) { return QDir(folder).filePath(name); }

const QString Aborted = QStringLiteral("Installation aborted. New Velquorin files will not be installed.");
const QString NotInstalled = QStringLiteral("New Velquorin files will not be installed.");

QString inUseText(const QString& database) {
    return "The Velquorin database " + database +
           " is in use by another program: a Velquorin application may be running, also one started by another "
           "user or in another login.\r\n\r\nMake sure all Velquorin applications are closed before you try again!";
}

// The work folders an earlier version of this installer left in the temporary folder when it was
// cut off ("Kelvanter-XXXXXX" holding a copy of the user's database): removed when they are the
// user's own and hold nothing else.
void removeOldWorkFolders() {
    QDir temp(QDir::tempPath());
    const QFileInfoList found =
        temp.entryInfoList({"Kelvanter-??????"}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& folder : found) {
        if (folder.isSymLink() || folder.ownerId() != ::getuid()) continue;
        const QFileInfoList inside = QDir(folder.absoluteFilePath())
                                         .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        bool onlyCopies = true;
        for (const QFileInfo& f : inside)
            if (!f.isFile() || f.isSymLink() || !f.fileName().startsWith(DatabaseName)) onlyCopies = false;
        if (!onlyCopies) continue;
        for (const QFileInfo& f : inside) QFile::remove(f.absoluteFilePath());
        temp.rmdir(folder.fileName());
    }
}

// Why the database at path cannot be used for the upgrade now (empty when it is free): another
// program holds it when an exclusive transaction is refused.
QString databaseTrouble(const QString& path) {
    QString error;
    platform::ConnectionPtr db = platform::Connection::open(path, platform::databaseConnectString(), &error);
    if (!db) return error;
    if (db->readOnly()) {
        if (db->execScript("BEGIN; SELECT COUNT(*) FROM Options; COMMIT;")) return {};
        return db->lastErrorReason();
    }
    if (!db->execScript("BEGIN EXCLUSIVE;")) return db->lastErrorReason();
    db->execScript("ROLLBACK;");
    return {};
}

// How the user takes the data of a copy over into the new installation at place.
QString takeOver(const QString& place) {
    return " To take them over, close Velquorin, copy that file to " + QDir(place).filePath(DatabaseName) +
           " and run setup again, keeping custom modules, calls and settings.";
}

}  // namespace

Wizard::Wizard(const Places& places, Ask ask) : ask_(std::move(ask)) { s.places = places; }

void Wizard::tell(const QString& what, qint64 done, qint64 total) {
    if (progress) progress(what, done, total);
}

bool Wizard::settleInterruptedRun(const QString& place, Outcome* outcome) {
    if (place.isEmpty() || !files().exists(runJournalPath(place))) return true;
    // Another installer at work there (it may only wait at its last question) is not a run that
    // was cut off.
    if (platform::link::ProgramRunning(place, "Kelvanter")) {
        ask_("Another Velquorin setup is running for " + place +
                 ". Finish that setup first (answer its questions or close it), then run setup again if you still "
                 "need to.",
             "0131011");
        *outcome = Outcome::Ended;
        return false;
    }
    const QStringList running = platform::link::RunningPrograms({place});
    if (!running.isEmpty()) {
        ask_("An earlier installation in " + place + " was interrupted. Close these programs and run setup again: " +
                 running.join(", "),
             "0131011");
        *outcome = Outcome::Ended;
        return false;
    }
    QStringList restored;
    switch (finishInterruptedRun(place, &restored)) {
    case Interrupted::None: return true;
    case Interrupted::RolledBack: {
        QStringList names;
        for (const QString& path : restored) names << QFileInfo(path).fileName();
        ask_("An earlier installation in " + place + " was interrupted. Setup has put back the files it had replaced" +
                 (names.isEmpty() ? QStringLiteral(".") : ", from " + join(place, "Backup") + ": " + names.join(", ") + '.') +
                 " Your installation is as it was before.",
             "0011011");
        return true;
    }
    case Interrupted::Failed:
        ask_("An earlier installation in " + place + " was interrupted and its files could not be restored from " +
                 join(place, "Backup") + ". Nothing was changed; the files of that installation are kept there.",
             "0051011");
        *outcome = Outcome::Ended;
        return false;
    case Interrupted::Completed: break;
    }
    // Its files were all in place when it was cut off: it is finished now and told, and its backup
    // (the installation as it was before) stays. What else it left (its working copy) goes.
    clearLeftovers({place});
    const QStringList notDone = completeRun(place);
    closingText = "New Velquorin files have been installed in\r\n" + place +
                  "\r\n(setup was stopped before it could say so). The files it replaced are kept in " +
                  join(place, "Backup") + '.';
    if (!notDone.isEmpty()) closingText += "\r\n\r\nNot done: " + notDone.join("; ") + '.';
    closingText += "\r\n\r\nStart Velquorin?";
    if (ask_(closingText, "0252123") == 6)
        platform::Ports::processes().startDetached(join(place, ProgramName), {}, place);
    endRun(place);
    *outcome = Outcome::Ended;
    return false;
}

Wizard::Outcome Wizard::start() {
    // A run cut off while it replaced files is rolled back from its backup before anything is
    // searched: the installation found is then the one the user had. One cut off after its
    // replacement is finished and told.
    for (const QString& place : {s.places.userPlace, s.places.otherUserPlace, s.places.systemPlace, s.places.release}) {
        Outcome o = Outcome::Ended;
        if (!settleInterruptedRun(place, &o)) return o;
    }
    // What runs cut off earlier left: staging files, working copies of the database (not where
    // another installer is at work).
    QStringList places;
    for (const QString& place : {s.places.release, s.places.userPlace, join(s.places.userPlace, "Crestal"),
                                 s.places.otherUserPlace, s.places.systemPlace, join(s.places.systemPlace, "Crestal"),
                                 s.places.desktop})
        if (!place.isEmpty() && !platform::link::ProgramRunning(place, "Kelvanter")) places << place;
    clearLeftovers(places);
    removeOldWorkFolders();

    QStringList missing;
    for (const char* name : {NewDatabaseName, "VelquorinTEMP"})
        if (!files().exists(join(s.places.release, name))) missing << name;
    if (!missing.isEmpty()) {
        ask_("Could not locate new/upgrade files. Velquorin program cannot be installed.\r\n\r\n"
             "Setup expects the new files in its own folder " +
                 s.places.release +
                 ": CallbaseTEMP.dat and VelquorinTEMP, with VelquorinVoice1TEMP and Velquorin3DTEMP when the "
                 "release has them.\r\nMissing: " +
                 missing.join(", ") + '.',
             "0021011");
        return Outcome::Ended;
    }
    const QString newDb = join(s.places.release, NewDatabaseName);
    const std::optional<QString> version = databaseVersion(newDb);
    if (!version) {
        if (ask_("Cannot read new installation file. Proceed with a new installation without transferring "
                 "previous settings?",
                 "0052124") == 7)
            return Outcome::Ended;
        s.NewDbUnreadable = true;
        replaceAgreed_ = true;
    } else {
        s.NewVersion = *version;
    }
    s.DestLoc = s.places.userPlace;
    // A database that another program holds is not taken for a missing one: the user closes the
    // program and the search runs again, or the wizard ends with nothing changed.
    const WizardState before = s;
    bool found = false;
    for (;;) {
        found = searchInstallation(s, probeDatabase);
        if (s.BusyDb.isEmpty()) break;
        if (ask_(inUseText(s.BusyDb), "0131031") != 1) {
            ask_(Aborted, "0011011");
            return Outcome::Ended;
        }
        s = before;
    }
    if (!found) {
        if (!s.UnusableDb.isEmpty())
            ask_("A Velquorin database was found, but it cannot be used:\r\n" + s.UnusableDb + "\r\n" + s.UnusableReason +
                     ".\r\n\r\nIt is not replaced unless you agree.",
                 "0141011");
        if (!notFound()) return Outcome::Ended;
    }
    // A release that lacks a program the installation has would leave the old one beside the new.
    const QStringList lacking = missingFromRelease(
        s.places.release, {s.ProgramFolder, s.OldFolder, s.SubFolder, s.FreshInstall ? s.DestLoc : QString()});
    if (!lacking.isEmpty()) {
        ask_("Could not locate new/upgrade files. Velquorin program cannot be installed.\r\n\r\n"
             "The installation in " +
                 (s.ProgramFolder.isEmpty() ? s.DestLoc : s.ProgramFolder) +
                 " has programs that this release does not carry. Nothing was changed.\r\nMissing in " +
                 s.places.release + ": " + lacking.join(", ") + '.',
             "0021011");
        return Outcome::Ended;
    }
    if (s.FreshInstall || s.NewDbUnreadable) return freshPath();
    chooseTarget(s, ask_);
    return Outcome::Waiting;
}

bool Wizard::notFound() {
    for (;;) {
        s.InSystemPlace = false;
        s.SubFolder.clear();
        s.OldFolder = s.places.release;
        if (ask_("Going to install a new Velquorin with default settings. Click 'Cancel' if you do have an "
                 "existing installation and want to save custom material and settings.",
                 "1601031") != 2) {
            s.FreshInstall = true;
            return true;
        }
        ask_("In the following window please open the folder where your existing Velquorin files are located "
             "and select the database file 'Callbase.dat'.",
             "1601011");
        for (;;) {
            platform::FileDialogRequest request;
            request.title = "Locate Velquorin Folder";
            request.filter = "CallBase(*.dat)|*.dat|All Files(*.*)|*.*";
            request.initialDir = QDir::homePath();
            const QString file = platform::Ports::fileDialog().showOpen(request);
            bool usable = locatedDatabase(s, file);
            if (usable && !s.ExeFound) {
                if (ask_("This installation is incomplete. Do you want to transfer data from the database that "
                         "has been located here?",
                         "16010123") == 7)
                    usable = false;
                else
                    s.OutsideDefault = false;
            }
            if (!usable) {
                if (ask_("You have not located the database file 'Callbase.dat'\r\n\r\nRetry?", "1612123") != 7)
                    continue;
                if (ask_("Previous settings will not be transferred. Proceed with new installation?", "1602123") == 7)
                    return false;
                s.FreshInstall = true;
                return true;
            }
            DatabaseProbe p = probeDatabase(s.OldDbPath);
            while (p.state == DatabaseProbe::State::Busy) {
                if (ask_(inUseText(s.OldDbPath), "0131031") != 1) {
                    ask_(Aborted, "0011011");
                    return false;
                }
                p = probeDatabase(s.OldDbPath);
            }
            if (p.state == DatabaseProbe::State::Usable) {
                s.InstallFound = true;
                s.OldVersion = p.version;
                if (!s.ExeFound) s.ProgramFolder = s.OldFolder;
                return true;
            }
            if (p.state == DatabaseProbe::State::Unusable)
                ask_("This Velquorin database cannot be used:\r\n" + s.OldDbPath + "\r\n" + p.reason + '.', "0141011");
            break;  // not a usable database: from the start
        }
    }
}

ReplaceInput Wizard::replaceInput(const QString& source, const QString& newDatabase) {
    ReplaceInput in;
    in.releaseFolder = s.places.release;
    in.sourceFolder = source;
    in.destFolder = s.DestLoc;
    in.remoteFolder = s.RemoteFolder;
    in.remoteDb = s.RemoteDb && !s.RemoteInSystemPlace;
    in.dropBaseLoc = s.RemoteDb && s.RemoteInSystemPlace;
    in.newDatabase = newDatabase;
    in.desktopFolder = s.places.desktop;
    in.installerLock = &installing_;
    in.progress = progress;
    QStringList databases{in.remoteDb ? join(in.remoteFolder, DatabaseName) : join(in.destFolder, DatabaseName)};
    if (!source.isEmpty() && !s.OldDbPath.isEmpty()) databases << s.OldDbPath;
    in.databaseInUse = [databases] {
        for (const QString& db : databases)
            if (files().exists(db) && isBusyReason(databaseTrouble(db))) return inUseText(db);
        return QString();
    };
    return in;
}

bool Wizard::programsClosed() {
    QStringList folders{s.DestLoc, s.OldFolder, s.ProgramFolder, s.SubFolder};
    if (s.RemoteDb) folders << s.RemoteFolder;
    // The installer's lock lives in the installation folder.
    if (!files().folderExists(s.DestLoc) && !files().makePath(s.DestLoc)) {
        const QString reason = files().lastFailure();
        ask_("A new Velquorin file could not be installed.\r\n" + s.DestLoc + ":\r\n" + reason + ". " + adviceFor(reason),
             "0051011");
        report = "Setup could not make the folder " + s.DestLoc + ": " + reason + ".\r\n\r\nNothing was changed.";
        s.ReplaceFailed = true;
        return false;
    }
    for (;;) {
        QStringList running = platform::link::RunningPrograms(folders, false);
        errno = 0;
        const bool held = installing_.held() || installing_.acquire(s.DestLoc, "Kelvanter", true);
        const int lockError = errno;
        if (!held && platform::link::ProgramRunning(s.DestLoc, "Kelvanter")) running << QStringLiteral("Kelvanter");
        else if (!held && running.isEmpty()) {
            // No other installer holds it: the folder itself refuses the lock file.
            const QString reason = diskReason(lockError ? lockError : EACCES);
            ask_("Setup cannot write in the folder " + s.DestLoc + ":\r\n" + reason + ". " + adviceFor(reason) +
                     "\r\n\r\nNothing was changed.",
                 "0051011");
            report = "Setup could not write in the folder " + s.DestLoc + ": " + reason + ".\r\n\r\nNothing was changed.";
            s.ReplaceFailed = true;
            return false;
        }
        if (running.isEmpty()) return true;
        if (ask_("Velquorin files cannot be replaced while these programs run: " + running.join(", ") +
                     ".\r\n\r\nMake sure all Velquorin applications are closed before you try again!",
                 "0131031") != 1) {
            s.ReplaceFailed = true;
            report = "Velquorin files could not be replaced while these programs ran: " + running.join(", ") +
                     ".\r\n\r\nThe previous installation was left as it was. Close all Velquorin applications, also "
                     "those of other users of this installation, and run setup again.";
            return false;
        }
    }
}

Wizard::Outcome Wizard::notReplaced(const QStringList& running) {
    closingText = "Velquorin files could not be replaced; the previous installation was kept.";
    ask_(closingText, "0251011");
    if (!running.isEmpty() && report.isEmpty())
        report = "Velquorin files could not be replaced while these programs ran: " + running.join(", ") + '.';
    installing_.release();
    return Outcome::Troubleshoot;
}

Wizard::Outcome Wizard::freshPath() {
    s.SetupError = false;
    Outcome o = Outcome::Ended;
    if (!settleInterruptedRun(s.DestLoc, &o)) return o;
    if (!s.FreshInstall) s.BackupWanted = true;
    // Running programs first, on this road as on the others: nothing is asked about the user's
    // data while one of them runs.
    if (!programsClosed()) return notReplaced({});
    auto notInstalled = [this] {
        ask_(NotInstalled, "0161011");
        installing_.release();
        return Outcome::Ended;
    };
    // An existing database is never replaced while a program holds it, nor without the user's word.
    const QString installed = join(s.DestLoc, DatabaseName);
    const QString backupDb = join(join(s.DestLoc, "Backup"), DatabaseName);
    bool replacesUnusable = false;
    QString earlierCopy;   // a copy in Backup/ that holds the user's data
    if (files().exists(installed)) {
        DatabaseProbe p = probeDatabase(installed);
        while (p.state == DatabaseProbe::State::Busy) {
            if (ask_(inUseText(installed), "0131031") != 1) return notInstalled();
            p = probeDatabase(installed);
        }
        replacesUnusable = p.state == DatabaseProbe::State::Unusable;
        if (replacesUnusable && probeDatabase(backupDb).state == DatabaseProbe::State::Usable) earlierCopy = backupDb;
        if (!replaceAgreed_) {
            const QString state = replacesUnusable ? " that cannot be used (" + p.reason + ")" : QString();
            const QString kept =
                earlierCopy.isEmpty()
                    ? QString()
                    : "\r\n\r\nYour routines, calls and settings as they were at the last upgrade are in the copy " +
                          earlierCopy + ". That copy is kept; it is never written over.";
            if (ask_("The folder " + s.DestLoc + " holds a Velquorin database" + state + ":\r\n" + installed +
                         "\r\n\r\nA fresh installation replaces it with a new database with default settings; a copy "
                         "of it is kept in " +
                         join(s.DestLoc, "Backup") + '.' + kept + "\r\n\r\nReplace it?",
                     "0173124") != 6)
                return notInstalled();
            replaceAgreed_ = true;
        }
    }
    const QString source = s.FreshInstall ? QString() : (s.SubFolder.isEmpty() ? s.OldFolder : s.SubFolder);
    ReplaceInput in = replaceInput(source, {});
    if (s.FreshInstall) {
        in.remoteDb = false;
        in.dropBaseLoc = false;
    }
    const ReplaceResult r = replaceFiles(in, ask_);
    if (r.cancelled) return cancelled();
    s.SetupError = r.setupError;
    s.ReplaceFailed = r.replaceFailed;
    // Where the user's data are now: the replaced database lives on only in Backup/.
    QString whereData;
    if (!r.replaceFailed && r.backedUp.contains(backupDb)) {
        QString earlierNow;
        for (const KeptBackup& k : r.keptAside)
            if (k.was == backupDb && !earlierCopy.isEmpty()) earlierNow = k.now;
        if (!replacesUnusable)
            whereData = "Your previous database, with your routines, calls and settings, is now only in " + backupDb +
                        '.' + takeOver(s.DestLoc);
        else if (!earlierNow.isEmpty())
            whereData = "The database that could not be used is kept in " + backupDb +
                        ". Your routines, calls and settings as they were at the last upgrade are in " + earlierNow +
                        '.' + takeOver(s.DestLoc);
        else
            whereData = "The database that could not be used is kept in " + backupDb + '.';
    }
    if (!s.SetupError)
        report = "Setup has installed new Velquorin files in " + s.DestLoc +
                 "\r\n\r\nYou may have to set permissions for these files manually.";
    else
        report = "Setup could not install one or more new Velquorin files in " + s.DestLoc +
                 (r.failedFile.isEmpty() ? QString() : ":\r\n" + r.failedFile + ":\r\n" + r.failedReason + '.') +
                 "\r\n\r\nPlease contact support and include copies or screenshots of any error messages.";
    if (!whereData.isEmpty()) report += "\r\n\r\n" + whereData;
    if (s.SetupError || s.NewDbUnreadable) {
        if (r.unfinished) endRun(s.DestLoc);   // the troubleshooting window tells it
        installing_.release();
        return Outcome::Troubleshoot;
    }
    closingText = "New Velquorin files have been installed in " + s.DestLoc;
    if (!whereData.isEmpty()) closingText += "\r\n\r\n" + whereData;
    ask_(closingText, "0251011");
    endRun(s.DestLoc);
    installing_.release();
    return Outcome::Ended;
}

QString Wizard::oldDatabaseTrouble() {
    // No other program may hold the file: an exclusive transaction is granted only then.
    return databaseTrouble(s.OldDbPath);
}

Wizard::Outcome Wizard::proceed(bool keepCustom) {
    s.SetupError = false;
    Outcome o = Outcome::Ended;
    if (!settleInterruptedRun(s.DestLoc, &o)) return o;
    // Running programs first: nothing is asked about the user's data while one of them runs.
    if (!programsClosed()) return notReplaced({});
    // Cancel while the database is in use (or cannot be opened) ends the run with nothing changed.
    for (;;) {
        const QString trouble = oldDatabaseTrouble();
        if (trouble.isEmpty()) break;
        const QString text = isBusyReason(trouble)
                                 ? inUseText(s.OldDbPath)
                                 : "The Velquorin database " + s.OldDbPath + " cannot be opened:\r\n" + trouble + ". " +
                                       adviceFor(trouble);
        if (ask_(text, "0131031") != 1) return cancelled();
    }
    // The working copy of the new database lies in the installation folder, the user's own, and
    // is readable by the user alone; it goes when the run ends (or, cut off, at the next start).
    const QString migratedDb = join(s.DestLoc, QString(DatabaseName) + MigrationSuffix);
    struct WorkCopy {
        QString path;
        ~WorkCopy() {
            if (files().exists(path)) files().remove(path);
        }
    } work{migratedDb};
    QString trouble;
    // Taking the data over; a database another program takes meanwhile is told as in use, and
    // the migration runs again once it is free.
    while (keepCustom) {
        s.SetupError = false;
        trouble.clear();
        const QString newDb0 = join(s.places.release, NewDatabaseName);
        const qint64 size = 2 * qMax<qint64>(0, files().size(newDb0));   // copied and read back
        qint64 copied = 0;
        tell("Copying the new database", 0, size);
        files().onBytes = [&](qint64 bytes) {
            copied += bytes;
            tell("Copying the new database", qMin(copied, size), size);
        };
        const bool copiedWhole = verifiedCopy(newDb0, migratedDb, true);
        files().onBytes = nullptr;
        QString error;
        platform::ConnectionPtr oldDb, newDb;
        if (!copiedWhole) {
            trouble = migratedDb + ":\r\n" + files().lastFailure();
        } else if (!(oldDb = platform::Connection::open(s.OldDbPath, platform::databaseConnectString(), &error,
                                                        platform::Connection::Mode::ReadOnly)) ||
                   !(newDb = platform::Connection::open(migratedDb, platform::databaseConnectString(), &error))) {
            trouble = error;
        }
        QStringList unreadable;
        if (oldDb && newDb) {
            tell("Taking over your modules, calls and settings from " + s.OldDbPath);
            Migration m(*oldDb, *newDb, ask_);
            s.SetupError = !m.run();
            migrated = !s.SetupError;
            if (s.SetupError && m.unreadable().isEmpty()) trouble = newDb->lastErrorReason();
            unreadable = m.unreadable();
        } else {
            s.SetupError = true;
        }
        oldDb.reset();
        newDb.reset();
        if (!s.SetupError) break;
        if (isBusyReason(oldDatabaseTrouble())) {
            if (ask_(inUseText(s.OldDbPath), "0131031") != 1) return cancelled();
            continue;
        }
        if (!unreadable.isEmpty())
            ask_("Part of your Velquorin database could not be read (damaged): " + unreadable.join(", ") +
                     ".\r\n\r\nNothing of it was transferred. The database stays as it was in " + s.OldDbPath +
                     " (and in the folder Backup if you install now).",
                 "0151011");
        break;
    }
    if (s.SetupError || s.OldFolder.isEmpty()) {
        const QString why = trouble.isEmpty() ? QStringLiteral(".") : " (" + trouble + ").";
        if (ask_("Custom modules, calls, formations and settings will not be transferred" + why + "\r\nContinue anyway?",
                 "0153124") == 7) {
            ask_(NotInstalled, "0161011");
            installing_.release();
            return Outcome::Ended;
        }
        // Replacing the installed database is still asked on the fresh road.
        s.OldFolder.clear();
        migrated = false;
    }
    if (s.OldFolder.isEmpty()) {
        s.FreshInstall = true;
        return freshPath();
    }
    const QString source = !s.SubFolder.isEmpty() ? s.SubFolder : s.RemoteDb ? s.ProgramFolder : s.OldFolder;
    const ReplaceResult r = replaceFiles(replaceInput(source, migrated ? migratedDb : QString()), ask_);
    if (r.cancelled) return cancelled();
    s.ReplaceFailed = r.replaceFailed;
    s.SetupError = false;

    if (s.ReplaceFailed) {
        const QString advice = adviceFor(r.failedReason);
        if (!r.running.isEmpty())
            report = "Velquorin files could not be replaced while these programs ran: " + r.running.join(", ") + '.';
        else if (!r.failedFile.isEmpty())
            report = "One or more Velquorin files could not be backed up and replaced:\r\n" + r.failedFile + ":\r\n" +
                     r.failedReason + '.';
        else
            report = "One or more Velquorin files could not be backed up and replaced.";
        report += "\r\n\r\nThe previous installation was left as it was";
        if (!r.backedUp.isEmpty()) report += " (its files are also in " + join(s.DestLoc, "Backup") + ")";
        report += ". " + (advice.isEmpty() ? QStringLiteral("Run setup again when that is mended.") : advice);
        return notReplaced({});
    }
    const QString note = join(s.places.release, "backupTEMP.txt");
    if (files().exists(note)) platform::Ports::processes().startDetached("xdg-open", {note});
    closingText = "New Velquorin files have been installed in\r\n" + s.DestLoc;
    if (s.RemoteDb && !s.RemoteInSystemPlace) closingText += "\r\nRemote database in " + s.RemoteFolder;
    if (!migrated) {
        for (const QString& backup : r.backedUp)
            if (QFileInfo(backup).fileName() == DatabaseName && r.installed.contains(join(s.DestLoc, DatabaseName)))
                closingText += "\r\n\r\nYour previous database, with your routines, calls and settings, is now only "
                               "in " + backup + '.' + takeOver(s.DestLoc);
    }
    if (!r.keptAside.isEmpty())
        closingText += "\r\n\r\nEarlier backups are kept in " + QFileInfo(r.keptAside.first().now).absolutePath();
    closingText += (s.RemoteDb && !s.RemoteInSystemPlace) ? "\r\nStart Velquorin?" : "\r\n\r\nStart Velquorin?";
    const int answer = ask_(closingText, "0252123");
    // Told: the run is over, and the next one may replace the backup.
    endRun(s.DestLoc);
    installing_.release();
    if (answer == 6) platform::Ports::processes().startDetached(join(s.DestLoc, ProgramName), {}, s.DestLoc);
    return Outcome::Ended;
}

Wizard::Outcome Wizard::cancelled() {
    ask_(Aborted, "0011011");
    installing_.release();
    return Outcome::Ended;
}

Wizard::Outcome Wizard::abort() {
    ask_(Aborted, "0011011");
    return Outcome::Ended;
}

}  // namespace installer
