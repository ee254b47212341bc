#include "installer/Wizard.h"

#include "installer/FilePort.h"
#include "installer/Migration.h"
#include "platform/db/ConnectString.h"
#include "platform/db/Connection.h"
#include "platform/link/ProgramLock.h"
#include "platform/ports/Ports.h"

#include <QDir>
#include <QTemporaryDir>

namespace installer {

namespace {
QString join(const QString& folder, const QString& name) { return QDir(folder).filePath(name); }
}  // namespace

Wizard::Wizard(const Places& places, Ask ask) : ask_(std::move(ask)) { s.places = places; }

Wizard::Outcome Wizard::start() {
    // A run cut off while it replaced files is rolled back from its backup before anything is
    // searched: the installation found is then the one the user had.
    for (const QString& place : {s.places.userPlace, s.places.systemPlace}) {
        if (place.isEmpty() || !files().exists(join(join(place, "Backup"), "install.kvrun"))) continue;
        const QStringList running = platform::link::RunningPrograms({place});
        if (!running.isEmpty()) {
            ask_("An earlier installation in " + place + " was interrupted. Close these programs and run setup again: " +
                     running.join(", "),
                 "0131011");
            return Outcome::Ended;
        }
        if (!finishInterruptedRun(place)) {
            ask_("An earlier installation in " + place + " was interrupted and its files could not be restored from " +
                     join(place, "Backup") + ". Nothing was changed; the files of that installation are kept there.",
                 "0051011");
            return Outcome::Ended;
        }
    }
    const QString newDb = join(s.places.release, NewDatabaseName);
    if (!files().exists(newDb)) {
        ask_("Could not locate new/upgrade files. Velquorin program cannot be installed.", "0021011");
        return Outcome::Ended;
    }
    const std::optional<QString> version = databaseVersion(newDb);
    if (!version) {
        if (ask_("Cannot read new installation file. Proceed with a new installation without transferring "
                 "previous settings?",
                 "0052124") == 7)
            return Outcome::Ended;
        s.NewDbUnreadable = true;
    } else {
        s.NewVersion = *version;
    }
    s.DestLoc = s.places.userPlace;
    if (!searchInstallation(s, databaseVersion) && !notFound()) return Outcome::Ended;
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
            if (const std::optional<QString> v = databaseVersion(s.OldDbPath)) {
                s.InstallFound = true;
                s.OldVersion = *v;
                if (!s.ExeFound) s.ProgramFolder = s.OldFolder;
                return true;
            }
            break;  // not a usable database: from the start
        }
    }
}

ReplaceInput Wizard::replaceInput(const QString& source, const QString& newDatabase) const {
    ReplaceInput in;
    in.releaseFolder = s.places.release;
    in.sourceFolder = source;
    in.destFolder = s.DestLoc;
    in.remoteFolder = s.RemoteFolder;
    in.remoteDb = s.RemoteDb && !s.RemoteInSystemPlace;
    in.dropBaseLoc = s.RemoteDb && s.RemoteInSystemPlace;
    in.newDatabase = newDatabase;
    in.desktopFolder = s.places.desktop;
    return in;
}

Wizard::Outcome Wizard::freshPath() {
    s.SetupError = false;
    if (!s.FreshInstall) s.BackupWanted = true;
    const QString source = s.FreshInstall ? QString() : (s.SubFolder.isEmpty() ? s.OldFolder : s.SubFolder);
    ReplaceInput in = replaceInput(source, {});
    if (s.FreshInstall) {
        in.remoteDb = false;
        in.dropBaseLoc = false;
    }
    const ReplaceResult r = replaceFiles(in, ask_);
    s.SetupError = r.setupError;
    s.ReplaceFailed = r.replaceFailed;
    if (!s.SetupError)
        report = "Setup has installed new Velquorin files in " + s.DestLoc +
                 "\r\n\r\nYou may have to set permissions for these files manually.";
    else
        report = "Setup could not install one or more new Velquorin files in " + s.DestLoc +
                 "\r\n\r\nPlease contact support and include copies or screenshots of any error messages.";
    if (s.SetupError || s.NewDbUnreadable) return Outcome::Troubleshoot;
    closingText = "New Velquorin files have been installed in " + s.DestLoc;
    ask_(closingText, "0251011");
    return Outcome::Ended;
}

bool Wizard::oldDatabaseFree() {
    QString error;
    platform::ConnectionPtr db = platform::Connection::open(s.OldDbPath, platform::databaseConnectString(), &error);
    if (!db) return false;
    // No other program may hold the file: an exclusive transaction is granted only then.
    if (db->readOnly()) return db->execScript("BEGIN; SELECT COUNT(*) FROM Options; COMMIT;");
    if (!db->execScript("BEGIN EXCLUSIVE;")) return false;
    db->execScript("ROLLBACK;");
    return true;
}

Wizard::Outcome Wizard::proceed(bool keepCustom) {
    s.SetupError = false;
    bool free = false;
    while (!(free = oldDatabaseFree())) {
        if (ask_("Make sure all Velquorin applications are closed before you try again!", "0131031") != 1) {
            s.OldFolder.clear();
            break;
        }
    }
    QTemporaryDir work;
    QString migratedDb;
    if (free && keepCustom) {
        migratedDb = join(work.path(), DatabaseName);
        QString error;
        platform::ConnectionPtr oldDb, newDb;
        if (work.isValid() && verifiedCopy(join(s.places.release, NewDatabaseName), migratedDb) &&
            (oldDb = platform::Connection::open(s.OldDbPath, platform::databaseConnectString(), &error,
                                                platform::Connection::Mode::ReadOnly)) &&
            (newDb = platform::Connection::open(migratedDb, platform::databaseConnectString(), &error))) {
            Migration m(*oldDb, *newDb, ask_);
            s.SetupError = !m.run();
            migrated = !s.SetupError;
            if (!m.unreadable().isEmpty())
                ask_("Part of your Velquorin database could not be read (damaged): " + m.unreadable().join(", ") +
                         ".\r\n\r\nNothing of it was transferred. The database stays as it was in " + s.OldDbPath +
                         " (and in the folder Backup if you install now).",
                     "0151011");
        } else {
            s.SetupError = true;
        }
    }
    if (s.SetupError || s.OldFolder.isEmpty()) {
        if (ask_("Custom modules, calls, formations and settings will not be transferred.\r\nContinue anyway?",
                 "0153124") == 7) {
            ask_("New Velquorin files will not be installed.", "0161011");
            return Outcome::Ended;
        }
        s.OldFolder.clear();
        migratedDb.clear();
        migrated = false;
    }
    if (s.OldFolder.isEmpty()) {
        s.FreshInstall = true;
        return freshPath();
    }
    const QString source = !s.SubFolder.isEmpty() ? s.SubFolder : s.RemoteDb ? s.ProgramFolder : s.OldFolder;
    const ReplaceResult r = replaceFiles(replaceInput(source, migrated ? migratedDb : QString()), ask_);
    s.ReplaceFailed = r.replaceFailed;
    s.SetupError = false;

    const QString note = join(s.places.release, "backupTEMP.txt");
    if (!s.ReplaceFailed && files().exists(note)) platform::Ports::processes().startDetached("xdg-open", {note});
    closingText = "New Velquorin files have been installed in\r\n" + s.DestLoc;
    if (s.RemoteDb && !s.RemoteInSystemPlace) closingText += "\r\nRemote database in " + s.RemoteFolder;
    if (!s.ReplaceFailed) {
        closingText += (s.RemoteDb && !s.RemoteInSystemPlace) ? "\r\nStart Velquorin?" : "\r\n\r\nStart Velquorin?";
        if (ask_(closingText, "0252123") == 6)
            platform::Ports::processes().startDetached(join(s.DestLoc, ProgramName), {}, s.DestLoc);
        return Outcome::Ended;
    }
    closingText = "Velquorin files could not be replaced; the previous installation was kept.";
    ask_(closingText, "0251011");
    report = "One or more Velquorin files could not be backed up and replaced. "
             "A Velquorin application may have been running in the background. \r\n\r\n"
             "The previous installation was left as it was (its files are also in " +
             join(s.DestLoc, "Backup") + "). Close all Velquorin applications and run setup again.";
    return Outcome::Troubleshoot;
}

Wizard::Outcome Wizard::abort() {
    ask_("Installation aborted. New Velquorin files will not be installed.", "0011011");
    return Outcome::Ended;
}

}  // namespace installer
