// The routine list of a floor as a value: recording a step, closing the list, collapsing repeated
// part calls and building the lines of a stored routine.
//
// A floor's MList holds one RoutineLine per item (60 characters of text, then the record of the
// step on the NEXT line) and the beats of the step shown on that line as item data. The windows
// copy their list into RoutineLines, call these functions and copy the result back; everything
// the functions need to know of the database and of the window's captions comes in through the
// lookups, so that the rules run without a window.
#pragma once

#include "modes/combination/CombiRules.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace routines {

struct ListLine {
    QString line;        // text (60) + record
    int32_t beats = 0;   // the item data
    bool operator==(const ListLine&) const = default;
};
using RoutineLines = std::vector<ListLine>;

// The record of a line (everything from character 61), empty when blank.
QString RecordOfLine(const RoutineLines& lines, int index);
// A list is closed when the line two from the end has a blank record.
bool RoutineIsClosed(const RoutineLines& lines);

// ---- Recording ------------------------------------------------------------------------------------
// The text of a recorded step: the actives text (which ends with a blank) + the call name when the
// actives differ from those of the step before (which then become the remembered ones), else
// 3 blanks + the call name.
QString RecordedStepText(const QString& activesText, QString& lastActivesText, const QString& callName);

enum class Placement {
    NotRecorded,      // line 0 or 1 selected: the routine stays as it is
    Recorded,
    RepeatedCheck,    // a second formation check in a row (lines removed before stay removed)
    Full,             // the list holds its most lines already: nothing changes
};
// Puts an executed step into the list: with the list closed, the selected line (the first closing
// line when none is selected) and every line after it go; the step's line is added with its
// beats and its record goes onto the line before it. A step that would make the list longer than
// `maxLines` is refused (Full) and the list stays as it was: its line 0, the start formation, is
// never dropped. `selected` is the list's selection (-1 none). In 2-couple mode a text beginning
// "ALL 4" loses those five characters and the blank after them.
inline constexpr int MaxRoutineLines = 196;      // the square
inline constexpr int MaxHexRoutineLines = 122;   // the rectangle
// The most steps a stored routine may hold: the list's lines less line 0, the arrangement line and
// the closing line (193 on the square, 119 on the rectangle). A longer code is neither imported
// nor loaded.
inline constexpr int MaxRoutineSteps(bool rectangle) { return (rectangle ? MaxHexRoutineLines : MaxRoutineLines) - 3; }
Placement PlaceStep(RoutineLines& lines, int selected, QString text, const QString& record, int32_t beats,
                    bool twoCoupleMode, int maxLines = MaxRoutineLines);

// ---- What the rules read of the database and the window -------------------------------------------
struct FormationInfo {
    QString name, description, arrCode, rev, ctName;
    int fgroup = 0;
};
struct CallInfo {
    QString name, shortName, beats;
    int gen = 0;
};
struct RoutineLookup {
    std::function<std::optional<FormationInfo>(int formID)> formation;
    std::function<std::optional<QString>(int fgroup)> groupName;
    std::function<std::optional<CallInfo>(int callID)> call;
    // The caption of arrangement label `index` (1..6) as the floor shows it for that formation.
    std::function<QString(const FormationInfo&, int index)> arrangementCaption;
    // The name of arrangement `index` (1..6) of a formation (Display::ArrRev 1..6).
    std::function<QString(const FormationInfo&, int index)> arrangementName;
    // The region name of an asymmetric boy-girl mask ("ASYM REG.I " + mask ...); empty when the
    // arrangement table cannot tell it.
    std::function<QString(int mask)> regionName;
    // Captions of the actives labels 0..16 and of the region labels 0..8, the tags of the turn
    // labels 1..7.
    std::function<QString(int index)> actCaption;
    std::function<QString(int index)> regionCaption;
    std::function<QString(int n)> turnName;
    // The beats of a per-formation beats text for a start formation and active code.
    std::function<int(const QString& beatsText, int formID, int activeCode)> beatsFor;
    QString formGroupText;   // the floor's group box text (names HOME get-outs)
};

// The actives caption of three active digits (role, qualifier, couple) from the actives labels
// captions: "ALL" when they name nobody; heads and sides exchanged with `exchanged`.
QString ActivesCaption(const QString& digits, bool exchanged, bool twoCouple, const RoutineLookup& lookup);
// What a combination line reads, answered by these lookups (which must outlive the result).
combination::CombiLookup CombiLookupOf(const RoutineLookup& lookup);

// The symmetric arrangement number 1..6 of a boy-girl mask (85, 170, 102, 153, 51, 204), else 0.
int SymmetricArrangementOfMask(int mask);
// The arrangement line of an asymmetric record: RR up to 9 names an arrangement label, a larger
// RR is a boy-girl mask - its symmetric arrangement where it has one, else its region.
QString AsymArrangementText(int rr, const FormationInfo& fm, const RoutineLookup& lookup);

// ---- Closing ---------------------------------------------------------------------------------------
// The two closing lines for an end state record. Recorded lines name the end formation by its
// group and the arrangement by the floor's caption; loaded lines (`loaded`) by the formation's
// description and the arrangement's name.
std::pair<QString, QString> ClosingLines(const QString& stateRecord, const RoutineLookup& lookup, bool loaded);

// The repeat collapse: the part call repeated after a lead call (497, 498, 499) becomes one counted
// call on the line after the lead's, which stays as it is; returns the number of collapses.
// `lines` must be closed.
int CollapseRepeats(RoutineLines& lines, const RoutineLookup& lookup);
// A further part of a repeated call (CIRCLE LEFT AROUND goes on in 1/8 parts until the next call)
// joins the open routine's last line of parts, as closing would join it: the line before it then
// carries the counted call ("CIRCLE LEFT 3/8") and the last line names it, so that the circle
// danced stays one line that replays as it was danced. The lead's line is not joined. `record` is the part's record (the state it starts from and
// its call). The part call given again as a call of its own while the run is the last line (CIRCLE
// LEFT 1/8 after CIRCLE LEFT AROUND's parts) joins alike, as closing would join it. False when the
// part does not continue the last line's run after its lead (it is then a line of its own).
bool JoinRepeatPart(RoutineLines& lines, const QString& record, int32_t beats, const RoutineLookup& lookup);

// Display::ModFinish on a list: the closing lines added, the end state put onto the last step
// line, repeats collapsed. Nothing changes when the list is closed already or has no step.
bool CloseRoutine(RoutineLines& lines, const QString& stateRecord, const RoutineLookup& lookup);

// ---- Copying -------------------------------------------------------------------------------------
// The text a "Copy" label puts on the clipboard: one line per list line, ending in CR LF - a
// routine line's 60-character text trimmed (the whole line trimmed with `wholeLines`). Empty for
// a list of fewer than 3 lines.
QString ClipboardText(const QStringList& listLines, bool routineList, bool wholeLines);

// ---- Loading ---------------------------------------------------------------------------------------
struct LoadedRoutine {
    bool ok = false;
    QString message, messageCode;   // why the code was refused, for the message box
    RoutineLines lines;
    int startFormID = 0;
    int beatTotal = 0;
    bool twoCouple = false;
    bool complete = true;           // false: the walk ended at a formation it could not find
};
// The lines of a stored square RoutineCode, texts rebuilt from the database: line 0 the start
// formation, line 1 the arrangement with the first record, a line per step carrying the next
// record, and the two closing lines. A code with one record gives lines 0 and 1 only.
LoadedRoutine BuildRoutineLines(const QString& code, const RoutineLookup& lookup);

}  // namespace routines
