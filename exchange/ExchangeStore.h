// What the exchange does to a database: the routines it lists and adds, the voice data it reads,
// imports and removes. Each import or removal runs in one transaction: a failed write takes back
// everything the operation wrote. Values that come from files or another database reach the
// database only as bound values.
//
// Questions (duplicates) go through an Ask callback that returns the message box's answer (6 Yes,
// 7 No, 2 Cancel), so these functions run without windows.
#pragma once

#include "exchange/ExchangeFiles.h"
#include "platform/db/Connection.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace exchange {

using Ask = std::function<int(const QString& text, const QString& code)>;

// ---- Routines ---------------------------------------------------------------------------------------
struct RoutineRow {
    int modID = 0;
    bool rectangle = false;
    QString name, code;
    int program = 0, type = 0;
    QString tag, text;
    int gen = 0;
    QString forms;
};

// The routines with ModID above 0 of a database; the rectangle's only with withRectangle. When a
// table cannot be read to its end (a damaged page), *failure says why; the rows read come back.
std::vector<RoutineRow> ListRoutines(platform::Connection& conn, bool withRectangle, QString* failure = nullptr);
// The same rows handed to take one at a time as they are read; take returns false to stop the
// reading there (then the result is false; *failure is left as it is).
bool ForEachRoutine(platform::Connection& conn, bool withRectangle, const std::function<bool(RoutineRow&&)>& take,
                    QString* failure = nullptr);
// One routine row, read with the properties the database has (withProperties: Tag, Text, Gen,
// Forms when its tables hold them).
std::optional<RoutineRow> ReadRoutine(platform::Connection& conn, bool rectangle, int modID, bool withProperties);

// Checks a routine taken from another database: its code must read, its name and Tag hold no
// control characters, its Tag begins with the featured call's 3 digits; invalid caches (Gen,
// Forms) are reset so that the editor computes them again. False with the reason.
bool CheckImportedRoutine(RoutineRow& row, QString* why);

// The calls and formations of this database, to name what an imported routine needs and lacks.
struct KnownIds {
    QSet<int> calls, formations, rectangleFormations;
};
KnownIds ReadKnownIds(platform::Connection& conn);
// What a routine names that the database lacks, in the caller's words ("call 888", "formation
// 123"), each once in the order met; empty when every step's call and the start formation are
// there.
QStringList MissingNames(const KnownIds& known, const RoutineRow& row);

struct RoutineImport {
    int square = 0, rectangle = 0;
    bool failed = false;     // nothing was stored
    QString failure;
};

enum class RoutineSource { File, Database };

// Adds routines to the target in one transaction, asking about identical codes. File: compares
// with the routines above 0 of the kind's table, new ids follow the table's highest (Yes / No /
// Cancel). Database: compares with every row, sample routines included, and new ids follow a
// highest id that both tables share (Yes / No / Cancel). Cancel keeps what was added before it.
// An id beyond the 16-bit key refuses the whole import.
// progress, when given, hears how many of the rows are done (for a long import's progress).
using Progress = std::function<void(int done, int total)>;
RoutineImport AddRoutines(platform::Connection& target, const std::vector<RoutineRow>& rows, RoutineSource source,
                          const Ask& ask, const Progress& progress = {});

// ---- Voice data ---------------------------------------------------------------------------------------
struct VoiceCall {
    int callID = 0;
    QString spk;
    bool spkCheckDE = false;
    QStringList english;   // six slots
    QStringList german;    // six slots
};
struct PatterRow {
    int id = 0;
    QString name;
};
std::vector<VoiceCall> ReadVoiceCalls(platform::Connection& conn);
std::vector<PatterRow> ReadPatter(platform::Connection& conn);

struct VoiceExportCounts {
    int english = 0, german = 0, phrases = 0, modules = 0;
    int leftOut = 0;   // overlong aliases and phrases, damaged modules, texts with a character that has
                       // no Windows-1252 byte: a file with them would not read or not be written
};
VoiceFileData VoiceExportData(const std::vector<VoiceCall>& calls, const std::vector<PatterRow>& patter,
                              VoiceExportCounts* counts);

struct VoiceChoice {
    bool aliases = true, patter = true, modules = true;            // imported
    bool keepAliases = false, keepPatter = false, keepModules = false;
    bool replaceAll = false;   // the existing aliases, phrases and modules are removed first
};
struct VoiceImportResult {
    int english = 0, german = 0, phrases = 0, modules = 0;
    int phrasesDropped = 0, modulesDropped = 0;   // no id left for them
    bool failed = false;
    QString failure;
};
VoiceImportResult ImportVoice(platform::Connection& conn, const VoiceFileData& data, const VoiceChoice& choice);

struct VoiceRemoval {
    int english = 0, german = 0, phrases = 0, modules = 0;
    int aliasesKept = 0, phrasesKept = 0, modulesKept = 0;
    bool failed = false;
    QString failure;
};
// Empties every alias slot of the voice calls and sets SpkCheck.
VoiceRemoval RemoveAliases(platform::Connection& conn);
// Deletes the phrases and / or the voice modules; counts the ones kept.
VoiceRemoval RemovePatter(platform::Connection& conn, bool phrases, bool modules);
// The removal report.
QString RemovalReport(const VoiceRemoval& aliases, const VoiceRemoval& patter);

}  // namespace exchange
