// Finding the installation an upgrade replaces, and choosing where the new release goes.
//
// Places on this system: the user's data folder ($XDG_DATA_HOME/velquorin, by default
// $HOME/.local/share/velquorin; an installation made while XDG_DATA_HOME was not set is found in
// the default one too) and
// the system place (/opt/velquorin); an installation may also keep its files in a "Crestal"
// sub-folder of either, and may keep its database elsewhere, named in baseloc.res beside the
// program. The release is the folder the wizard runs from.
#pragma once

#include "installer/FileSteps.h"

#include <QString>

#include <functional>
#include <optional>

namespace installer {

struct Places {
    QString release;      // DefLoc: the release folder (the wizard's own folder)
    QString userPlace;    // the default installation folder
    // $HOME/.local/share/velquorin when XDG_DATA_HOME names another folder: an installation there
    // is upgraded where it is.
    QString otherUserPlace;
    QString systemPlace;  // the system installation folder
    QString desktop;      // where desktop entries go
    // The places of this machine for the given home folder; dataHome is the user's data folder
    // ($XDG_DATA_HOME), empty for home + "/.local/share".
    static Places forHome(const QString& release, const QString& home, const QString& dataHome = {});
    // The places of the user running the installer: $HOME and $XDG_DATA_HOME (when it is an
    // absolute path, as the freedesktop rules want it).
    static Places forUser(const QString& release);
};

// The wizard's state of one run.
struct WizardState {
    Places places;
    QString DestLoc, OldFolder, OldDbPath, SubFolder, ProgramFolder, ProgramPath;
    QString BaseLocPath, RemoteFolder, OldVersion, NewVersion;
    bool ExeFound = false, InstallFound = false, BaseLocFound = false, RemoteDb = false;
    bool RemoteInSystemPlace = false, InSystemPlace = false, OutsideDefault = false;
    bool BackupWanted = false, FreshInstall = false, NewDbUnreadable = false;
    bool ReplaceFailed = false, SetupError = false;
    QString baseLocSetAside;  // a baseloc.res that named no single database, kept in Backup/
    // A candidate's database that exists but could not be used: in use by another program (the
    // search stops there), or unusable for another reason (the search goes on; it is named to the
    // user and never replaced without asking).
    QString BusyDb, UnusableDb, UnusableReason;
};

// What the database test found at a path.
struct DatabaseProbe {
    enum class State { Absent, Usable, Busy, Unusable };
    State state = State::Absent;
    QString version;  // Options row 3, when usable
    QString reason;   // why it cannot be used, in words for the user
};

// The database test: the version of a database (Options row 3) when it opens and its Options
// table can be read; else whether it is missing, in use by another program, or unusable and why.
using VersionProbe = std::function<DatabaseProbe(const QString& path)>;
// A database with a journal left by a crash is recovered first (its journal rolled back).
DatabaseProbe probeDatabase(const QString& path);
// The version when the database is usable.
std::optional<QString> databaseVersion(const QString& path);
// A reason of a failed open or read that says another program holds the database.
bool isBusyReason(const QString& reason);
// Rolls back the journal a crash left beside the database at path; true when there was none or it
// was rolled back.
bool recoverJournal(const QString& path);

// How often baseloc.res is tried before it counts as absent.
inline constexpr int ResFileTries = 3;

// Reads the records of baseloc.res (100 characters each). Empty when the file could not be read in
// ResFileTries attempts.
std::optional<QStringList> readBaseLoc(const QString& path);

// Searches the candidates in order and fills the state; false when none held a usable database.
bool searchInstallation(WizardState& s, const VersionProbe& probe);

// A database the user located (any letter case of "Callbase.dat"): false when the name does not fit.
bool locatedDatabase(WizardState& s, const QString& file);

// Chooses the target folder after a found installation; the move and keep questions are asked
// through ask.
void chooseTarget(WizardState& s, const Ask& ask);

// Whether the new release is older than the installation (numeric comparison of the versions).
bool isDowngrade(const WizardState& s);

// The information lines of the wizard window.
QString foundText(const WizardState& s);
QString targetText(const WizardState& s);

}  // namespace installer
