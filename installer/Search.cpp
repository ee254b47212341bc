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

Places Places::forHome(const QString& release, const QString& home) {
    Places p;
    p.release = release;
    p.userPlace = join(home, ".local/share/velquorin");
    p.systemPlace = QStringLiteral("/opt/velquorin");
    p.desktop = join(home, ".local/share/applications");
    return p;
}

static std::optional<QString> readVersion(const QString& path) {
    QString error;
    platform::ConnectionPtr db = platform::Connection::open(path, platform::databaseConnectString(), &error,
                                                            platform::Connection::Mode::ReadOnly);
    if (!db || db->columns("Options").isEmpty()) return std::nullopt;
    platform::Statement st(*db, "SELECT Value FROM Options WHERE OptID = 3");
    if (!st.ok()) return std::nullopt;
    return st.step() ? st.columnText(0) : QString();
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

std::optional<QString> databaseVersion(const QString& path) {
    if (!files().exists(path)) return std::nullopt;
    if (const auto version = readVersion(path)) return version;
    // The read-only probe cannot roll back a journal a crash left behind.
    if (files().exists(path + "-journal") && recoverJournal(path)) return readVersion(path);
    return std::nullopt;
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
    const std::optional<QString> version = probe(s.OldDbPath);
    if (!version) return false;
    s.InstallFound = true;
    s.OldVersion = *version;
    return true;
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
        {p.systemPlace, true, false},
        {join(p.systemPlace, "Crestal"), true, true},
    };
    for (const Candidate& c : candidates) {
        s.SetupError = false;
        s.OldFolder = c.folder;
        s.OldDbPath = join(c.folder, DatabaseName);
        s.InSystemPlace = c.system;
        s.SubFolder = c.sub ? c.folder : QString();
        if (!files().folderExists(c.folder)) continue;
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
    s.DestLoc = s.OldFolder == p.release ? p.release : p.userPlace;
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
