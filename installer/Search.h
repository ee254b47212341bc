// Finding the installation an upgrade replaces, and choosing where the new release goes.
//
// Places on this system: the user's data folder ($HOME/.local/share/velquorin, the default) and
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
    QString systemPlace;  // the system installation folder
    QString desktop;      // where desktop entries go
    // The places of this machine for the given home folder.
    static Places forHome(const QString& release, const QString& home);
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
};

// The version of a database (Options row 3) when it opens and its Options table can be read.
using VersionProbe = std::function<std::optional<QString>(const QString& path)>;
// A database with a journal left by a crash is recovered first (its journal rolled back).
std::optional<QString> databaseVersion(const QString& path);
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
