// Backing up and replacing the files of an installation. Nothing of the user's is overwritten or
// deleted before a verified copy of it exists: every copy is made under a temporary name, compared
// byte for byte with its original and only then renamed into place. The new files are all staged
// beside their targets first; the old ones are replaced only after every backup is verified, and a
// replacement that cannot be completed is rolled back from the backup.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace installer {

// Asks the user through the installer's message box: text and code in, MessageResult out.
using Ask = std::function<int(const QString& text, const QString& code)>;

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

struct ReplaceInput {
    QString releaseFolder;   // DefLoc
    QString sourceFolder;    // the installation being replaced; empty for a fresh installation
    QString destFolder;      // DestLoc
    QString remoteFolder;    // the folder of a remote database, when remoteDb
    bool remoteDb = false;   // the database lives in remoteFolder and stays there
    bool dropBaseLoc = false;  // the remote database moves into destFolder: baseloc.res goes
    QString newDatabase;     // the database to install (the migrated copy); empty: the release's
    QString desktopFolder;   // where the desktop entry goes; empty: none
};

struct ReplaceResult {
    bool replaceFailed = false;  // the old installation stayed as it was (or was restored)
    bool setupError = false;
    QStringList backedUp;        // paths in Backup/ written by this run
    QStringList installed;       // targets written by this run
    QStringList running;         // the programs that ran, when nothing was replaced for them
};

// The staging files (*.kvnew, *.kvtmp) a run that was cut off left in the folders of an
// installation; the next run removes them first.
QStringList stagingLeftovers(const ReplaceInput& in);
// A run cut off after its backup was complete left its journal in Backup/: while any of its
// staged files is left, the originals are put back from their backups; then the journal goes. True
// when there was none or all went back.
bool finishInterruptedRun(const QString& destFolder);

// Copies from to to through a temporary name beside to, verifies it byte for byte and renames it
// into place (an existing target is replaced only then). False leaves the target as it was.
bool verifiedCopy(const QString& from, const QString& to);
bool sameBytes(const QString& a, const QString& b);

ReplaceResult replaceFiles(const ReplaceInput& in, const Ask& ask);

// The freedesktop entry that starts the program installed in folder.
QByteArray desktopEntry(const QString& folder);

}  // namespace installer
