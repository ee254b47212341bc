// Backing up and replacing the files of an installation. Nothing of the user's is overwritten or
// deleted before a verified copy of it exists: every copy is made under a temporary name, compared
// byte for byte with its original and only then renamed into place. The new files are all staged
// beside their targets first; the old ones are replaced only after every backup is verified, and a
// replacement that cannot be completed is rolled back from the backup. The backup stays as the
// only generation until the run that made it has told the user it is done.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform::link {
class ProgramLock;
}

namespace installer {

// Asks the user through the installer's message box: text and code in, MessageResult out.
using Ask = std::function<int(const QString& text, const QString& code)>;
// Tells the user what the run does now: the step's words and how far it is (done of total, in
// bytes copied and read back).
using Progress = std::function<void(const QString& what, qint64 done, qint64 total)>;

struct ReleaseFile {
    QString releaseName;  // in the release folder
    QString finalName;    // relative to the installation folder
    bool required;
};
// The files of a release, in the order they are installed.
const QList<ReleaseFile>& releaseFiles();
// The program files of an installation that are backed up and replaced.
const QStringList& installationFiles();

inline constexpr const char* NewDatabaseName = "CallbaseTEMP.dat";
inline constexpr const char* DatabaseName = "Callbase.dat";
inline constexpr const char* ProgramName = "Velquorin";
inline constexpr const char* BaseLocName = "baseloc.res";
// The working copy of the new database while the user's rows are taken over into it, kept in the
// installation folder (the user's own) and readable by the user alone.
inline constexpr const char* MigrationSuffix = ".kvmig";

struct ReplaceInput {
    QString releaseFolder;   // DefLoc
    QString sourceFolder;    // the installation being replaced; empty for a fresh installation
    QString destFolder;      // DestLoc
    QString remoteFolder;    // the folder of a remote database, when remoteDb
    bool remoteDb = false;   // the database lives in remoteFolder and stays there
    bool dropBaseLoc = false;  // the remote database moves into destFolder: baseloc.res goes
    QString newDatabase;     // the database to install (the migrated copy); empty: the release's
    QString desktopFolder;   // where the desktop entry goes; empty: none
    // The installer's lock on destFolder, when the caller holds it already; else it is taken here.
    platform::link::ProgramLock* installerLock = nullptr;
    Progress progress;
    // Asked before anything is backed up: the message to show while another program holds the
    // database that is replaced; empty when it is free.
    std::function<QString()> databaseInUse;
};

// An earlier backup that a run moved aside instead of writing over it.
struct KeptBackup {
    QString was;   // its place in Backup/
    QString now;   // where it is kept now
};

struct ReplaceResult {
    bool replaceFailed = false;  // the old installation stayed as it was (or was restored)
    bool setupError = false;
    QStringList backedUp;        // paths in Backup/ written by this run
    QStringList installed;       // targets written by this run
    QStringList running;         // the programs that ran, when nothing was replaced for them
    QList<KeptBackup> keptAside; // earlier backups moved aside by this run
    QStringList putBack;         // the files a replacement that could not be completed put back
    bool cancelled = false;      // the user gave up while the database was in use: nothing changed
    QString failedFile;          // the file a failing step was about, and why it failed
    QString failedReason;
    // The run has replaced its files and waits until the user has been told (endRun).
    bool unfinished = false;
};

// What a run that was cut off left behind in an installation folder.
enum class Interrupted {
    None,        // no run was cut off there
    RolledBack,  // it was cut off while it replaced files: the originals are back from Backup/
    Completed,   // every new file is in place, but the user was never told: see completeRun
    Failed,      // its files could not be put back; nothing was changed
};
// Looks at the journal a run left in destFolder's Backup/ and rolls an incomplete replacement back;
// restored gets the files that were put back from Backup/.
Interrupted finishInterruptedRun(const QString& destFolder, QStringList* restored = nullptr);
// The steps a completed run had left (the old folder emptied, the desktop entry), each finished
// whatever the cut-off run left half done; the journal stays until endRun. What could still not be
// done, in words for the user.
QStringList completeRun(const QString& destFolder);
// The journal of the run in destFolder (in its Backup/).
QString runJournalPath(const QString& destFolder);
// The run in destFolder has told the user: its journal goes, and the next run may replace Backup/.
void endRun(const QString& destFolder);

// The staging files (*.kvnew, *.kvtmp) a run that was cut off left in the folders of an
// installation; the next run removes them first.
QStringList stagingLeftovers(const ReplaceInput& in);
// The staging files and migration copies a run that was cut off left in these folders (and their
// Backup/ and Modules/); removed. The number of bytes they held.
qint64 clearLeftovers(const QStringList& folders);

// Copies from to to through a temporary name beside to, verifies it byte for byte and renames it
// into place (an existing target is replaced only then). False leaves the target as it was; the
// port's lastFailure says why. userOnly: the copy is readable by its owner alone.
bool verifiedCopy(const QString& from, const QString& to, bool userOnly = false);
bool sameBytes(const QString& a, const QString& b);

// A backup is never written over: an earlier file at path moves into a folder beside it named
// after the time it was made (Backup/2026-12-17-0930/Callbase.dat). keptAs: where it went (empty
// when there was none). False when it could not be moved; the port's lastFailure says why.
bool keepEarlierBackup(const QString& path, QString* keptAs);

// The files a release in releaseFolder lacks for an installation whose program files lie in the
// given folders: the program and the database always, a companion program when an installation
// folder has it. Their names in the release (VelquorinTEMP, Velquorin3DTEMP, ...).
QStringList missingFromRelease(const QString& releaseFolder, const QStringList& installFolders);

ReplaceResult replaceFiles(const ReplaceInput& in, const Ask& ask);

// The freedesktop entry that starts the program installed in folder.
QByteArray desktopEntry(const QString& folder);

// Advice for a failed file step by its reason: what the user can do before a retry.
QString adviceFor(const QString& reason);

}  // namespace installer
