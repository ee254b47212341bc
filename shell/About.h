// The About box and the maintenance mode switch: the texts and the decision, without windows.
#pragma once

#include <QString>

namespace about {

// The program's version number (126 is version 1.26).
constexpr int ProgramVersion = 126;
inline const char* const BuildDate = "03/18/2016";

// A version number as it is shown: 126 -> "1.26", 99 -> "0.99", 5 -> "0.05".
QString VersionText(int version);
// The About message for a database of version dbVersion in the given year.
QString AboutText(int dbVersion, int year);
QString UpgradeText();

enum class MaintenanceChange { Unchanged, On, Off };
// What the text confirmed in the About box does: nothing unless the call editor is on the screen;
// an empty text switches the mode off; the access word, compared exactly, switches it on. An
// access word that is not set never matches.
MaintenanceChange DecideMaintenance(bool callEditorOnScreen, const QString& typed,
                                    const QString& accessWord);
// Whether the text is the access word of this build.
bool IsMaintenanceAccessWord(const QString& typed);

}  // namespace about
