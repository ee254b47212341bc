#include "installer/Search.h"

#include "installer/FilePort.h"
#include "platform/db/ConnectString.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QFileInfo>

namespace installer {

namespace {
QString join(const QString& folder, const QString& name) { return QDir(folder).filePath(name); }
QString parentOf(const QString& path) {
    const int cut = path.lastIndexOf('/');
    return cut > 0 ? path.left(cut) : QString();
}
bool under(const QString& path, const QString& folder) {
    return !folder.isEmpty() && (path == folder || path.startsWith(folder + '/'));
}
}  // namespace

Places Places::forHome(const QString& release, const QString& home, const QString& dataHome) {
    const QString data = dataHome.isEmpty() ? join(home, ".local/share") : dataHome;
    Places p;
    p.release = release;
    p.userPlace = join(data, "velquorin");
    const QString standard = join(join(home, ".local/share"), "velquorin");
    if (QDir::cleanPath(standard) != QDir::cleanPath(p.userPlace)) p.otherUserPlace = standard;
    p.systemPlace = QStringLiteral("/opt/velquorin");
    p.desktop = join(data, "applications");
    return p;
}

Places Places::forUser(const QString& release) {
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    return forHome(release, QDir::homePath(), QDir::isAbsolutePath(dataHome) ? QDir::cleanPath(dataHome) : QString());
}

bool isBusyReason(const QString& reason) { return reason.contains(QLatin1String("in use by another program")); }

static DatabaseProbe readVersion(const QString& path) {
    DatabaseProbe p;
    auto unusable = [&p](const QString& reason) {
        p.state = isBusyReason(reason) ? DatabaseProbe::State::Busy : DatabaseProbe::State::Unusable;
        p.reason = reason;
        return p;
    };
    QString error;
    platform::ConnectionPtr db = platform::Connection::open(path, platform::databaseConnectString(), &error,
                                                            platform::Connection::Mode::ReadOnly);
    if (!db) return unusable(error);
    if (db->columns("Options").isEmpty()) return unusable(QStringLiteral("it has no table Options"));
    platform::Statement st(*db, "SELECT Value FROM Options WHERE OptID = 3");
    if (!st.ok()) return unusable(db->lastErrorReason());
    const bool row = st.step();
    if (!row && !st.done()) return unusable(db->lastErrorReason());
    p.state = DatabaseProbe::State::Usable;
    p.version = row ? st.columnText(0) : QString();
    return p;
}

bool recoverJournal(const QString& path) {
    if (!files().exists(path + "-journal")) return true;
    // A journal left by a program that was cut off: a connection that may write rolls it back on
    // its first read, as the program itself would when started.
    QString error;
    platform::ConnectionPtr db = platform::Connection::open(path, platform::databaseConnectString(), &error);
    if (!db) return false;
    platform::Statement st(*db, "SELECT COUNT(*) FROM sqlite_master");
    if (!st.ok() || !st.step()) return false;
    return true;
}

DatabaseProbe probeDatabase(const QString& path) {
    if (!files().exists(path)) return {};
    DatabaseProbe p = readVersion(path);
    if (p.state != DatabaseProbe::State::Unusable) return p;
    // The read-only probe cannot roll back a journal a crash left behind (a program that is still
    // writing holds its lock, and that is told as in use).
    if (files().exists(path + "-journal") && recoverJournal(path)) return readVersion(path);
    return p;
}

std::optional<QString> databaseVersion(const QString& path) {
    const DatabaseProbe p = probeDatabase(path);
    if (p.state != DatabaseProbe::State::Usable) return std::nullopt;
    return p.version;
}

std::optional<QStringList> readBaseLoc(const QString& path) {
    for (int attempt = 0; attempt < ResFileTries; ++attempt) {
        QByteArray bytes;
        if (!files().read(path, 100 * 1000, &bytes)) continue;
        QStringList records;
        for (qsizetype at = 0; at + 100 <= bytes.size(); at += 100)
            records.append(QString::fromLocal8Bit(bytes.mid(at, 100)).trimmed());
        return records;
    }
    return std::nullopt;
}

static bool databaseTest(WizardState& s, const VersionProbe& probe) {
    const DatabaseProbe p = probe(s.OldDbPath);
    switch (p.state) {
    case DatabaseProbe::State::Usable:
        s.InstallFound = true;
        s.OldVersion = p.version;
        return true;
    case DatabaseProbe::State::Busy:
        s.BusyDb = s.OldDbPath;
        return false;
    case DatabaseProbe::State::Unusable:
        if (s.UnusableDb.isEmpty()) {
            s.UnusableDb = s.OldDbPath;
            s.UnusableReason = p.reason;
        }
        return false;
    case DatabaseProbe::State::Absent: return false;
    }
    return false;
}

bool searchInstallation(WizardState& s, const VersionProbe& probe) {
    const Places& p = s.places;
    struct Candidate {
        QString folder;
        bool system;
        bool sub;
    };
    const QList<Candidate> candidates{
        {p.release, false, false},
        {p.userPlace, false, false},
        {join(p.userPlace, "Crestal"), false, true},
        {p.otherUserPlace, false, false},
        {p.otherUserPlace.isEmpty() ? QString() : join(p.otherUserPlace, "Crestal"), false, true},
        {p.systemPlace, true, false},
        {join(p.systemPlace, "Crestal"), true, true},
    };
    for (const Candidate& c : candidates) {
        s.SetupError = false;
        s.OldFolder = c.folder;
        s.OldDbPath = join(c.folder, DatabaseName);
        s.InSystemPlace = c.system;
        s.SubFolder = c.sub ? c.folder : QString();
        if (c.folder.isEmpty() || !files().folderExists(c.folder)) continue;
        if (!s.ExeFound) {
            if (!files().exists(join(c.folder, ProgramName))) continue;
            s.ExeFound = true;
            s.ProgramFolder = c.folder;
            s.ProgramPath = join(c.folder, ProgramName);
        }
        if (!s.BaseLocFound && files().exists(join(c.folder, BaseLocName))) {
            s.BaseLocFound = true;
            s.BaseLocPath = join(c.folder, BaseLocName);
        }
        if (databaseTest(s, probe)) return true;
        if (!s.BusyDb.isEmpty()) return false;  // an installation that is in use is not passed by
    }
    // The database named in baseloc.res beside the program.
    if (!(s.BaseLocFound && s.ExeFound)) return false;
    s.OldDbPath.clear();
    const std::optional<QStringList> records = readBaseLoc(s.BaseLocPath);
    if (records && records->size() == 1) {
        s.OldDbPath = records->first();
        if (s.OldDbPath.contains('/')) s.RemoteFolder = parentOf(s.OldDbPath);
        s.OldFolder = s.RemoteFolder;
        s.RemoteInSystemPlace = under(s.OldDbPath, p.systemPlace);
        s.SubFolder.clear();
        return databaseTest(s, probe);
    }
    // A baseloc.res that names no single database is no guide: it is set aside (a copy stays in
    // the release's Backup folder) and the installation counts as fresh.
    s.FreshInstall = true;
    s.InstallFound = false;
    s.BaseLocFound = false;
    const QString aside = join(join(p.release, "Backup"), BaseLocName);
    if ((files().folderExists(join(p.release, "Backup")) || files().makePath(join(p.release, "Backup"))) &&
        verifiedCopy(s.BaseLocPath, aside) && files().remove(s.BaseLocPath))
        s.baseLocSetAside = aside;
    return false;
}

bool locatedDatabase(WizardState& s, const QString& file) {
    if (file.isEmpty() || QFileInfo(file).fileName().compare(DatabaseName, Qt::CaseInsensitive) != 0)
        return false;
    s.OldDbPath = file;
    s.OldFolder = parentOf(file);
    s.BackupWanted = true;
    s.InSystemPlace = under(s.OldFolder, s.places.systemPlace);
    s.OutsideDefault = !s.InSystemPlace && s.OldFolder != s.places.userPlace;
    s.SubFolder.clear();
    s.ExeFound = files().exists(join(s.OldFolder, ProgramName));
    if (s.ExeFound) {
        s.ProgramFolder = s.OldFolder;
        s.ProgramPath = join(s.OldFolder, ProgramName);
    }
    return true;
}

void chooseTarget(WizardState& s, const Ask& ask) {
    const Places& p = s.places;
    // Installed in place when found in the release folder or in the default place.
    s.DestLoc = s.OldFolder == p.release || (!p.otherUserPlace.isEmpty() && s.OldFolder == p.otherUserPlace)
                    ? s.OldFolder
                    : p.userPlace;
    if (!s.SubFolder.isEmpty()) {
        s.OldFolder = parentOf(s.SubFolder);
        s.ProgramFolder = s.OldFolder;
        s.ProgramPath = join(s.OldFolder, ProgramName);
        if (!s.InSystemPlace) s.DestLoc = s.OldFolder;
    }
    if (!s.RemoteFolder.isEmpty() && !s.OldDbPath.isEmpty() && s.BaseLocFound) {
        s.RemoteDb = true;
        if (!s.InSystemPlace) s.DestLoc = s.ProgramFolder == p.release ? p.release : s.DestLoc;
    }
    if (s.InSystemPlace) {
        const QString from = s.RemoteDb ? s.ProgramFolder : s.OldFolder;
        if (ask("Your installation will be moved from " + from + " to " + s.DestLoc + ". Please confirm.",
                "1611123") == 7) {
            s.DestLoc = from;
        } else {
            s.InSystemPlace = false;
        }
    }
    if (s.OutsideDefault) {
        if (ask("The default location for Velquorin is '" + s.DestLoc + "'. Do you want to keep it in '" +
                    s.OldFolder + "'?",
                "16122123") != 7)
            s.DestLoc = s.RemoteDb ? s.ProgramFolder : s.OldFolder;
    }
    s.BackupWanted = true;
}

bool isDowngrade(const WizardState& s) {
    bool a = false, b = false;
    const double oldV = s.OldVersion.trimmed().toDouble(&a);
    const double newV = s.NewVersion.trimmed().toDouble(&b);
    return a && b && oldV > newV;
}

QString foundText(const WizardState& s) {
    QString t = "-Database: " + s.OldDbPath + "\r\n-Program: " + s.ProgramPath;
    if (s.BackupWanted) t += "\r\nThese files will be backed up and replaced.";
    return t;
}

QString targetText(const WizardState& s) {
    QString t = "-to be installed in " + s.DestLoc;
    if (s.BackupWanted) t += "\r\n-backup in " + QDir(s.DestLoc).filePath("Backup");
    return t;
}

}  // namespace installer
