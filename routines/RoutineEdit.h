// Editing a recorded square routine as values: cropping it at a step, taking a step out, and the
// work list of a replay - the routine rebuilt line by line from the floor after a call was
// inserted or removed, or after a stored routine was appended or inserted at a line.
//
// The floor window keeps a ReplayState between the ticks of its append timer; each tick asks
// ReplayStepOf what the next work line dances and hands the call to the floor, which records it
// as it records any call.
#pragma once

#include "routines/RoutineList.h"

#include <QString>

#include <optional>

namespace routines {

// The flip (0..3) of a state record: character 16 of a plain record ('.', '*' or 'T' at
// character 4, 18 characters or more). Asymmetric, split and manual records carry no flip there:
// none.
std::optional<int> RecordFlip(const QString& record);

// The active code of a plain record (characters 8-11), its heads/sides digit exchanged when
// character 17 says the record was written with heads and sides exchanged.
QString PlainRecordActiveCode(const QString& record);

// A step can take an insertion before it when the record before it is a plain 18-character
// record ('.' or '*' at character 4).
bool CanInsertBefore(const QString& recordBefore);

// ---- Crop and remove -----------------------------------------------------------------------------
// The list cropped at line S (3 <= S <= count - 3): lines 2 .. S - 1 go, the selected step becomes
// line 2; line 0 names the formation of the record on line S - 1 and line 1 its arrangement, with
// that record. False (nothing changed) when S is out of range.
bool CropLines(RoutineLines& lines, int S, const RoutineLookup& lookup);

// Line S taken out (3 <= S <= count - 3): the record before it takes the CallID of the record on
// line S, which names the call after the removed step (RecordAfterRemoval). False when S is out of
// range.
bool RemoveStepLines(RoutineLines& lines, int S);
// The record of the step before a removed one, which now names the step after it: the CallID of
// `removed` with the state of `before`. A step on a split square keeps its whole record (its split
// is made again where the dancers stand when it is replayed), a COMBI line keeps its second call
// (characters 19 on) and an asymmetric layout's step keeps its own record.
QString RecordAfterRemoval(const QString& before, const QString& removed);

// ---- The replay ----------------------------------------------------------------------------------
enum class ReplayKind {
    Append,         // the stored routine replaces the selected step and all after it
    Insert,         // the stored routine goes before the selected step
    AfterInsert,    // the rest of the routine after the caller's inserted call
    AfterRemoval,   // the rest of the routine after a removed step
};

// Flip offsets and counts of a replay: f the offset of the added part, from work line j; g the
// offset of the lines after an inserted routine, from work line p; q the line whose step turns
// the floor by a quarter (0 none).
struct ReplayPlan {
    int f = 0, j = 0, g = 0, p = 0, q = 0;
    bool operator==(const ReplayPlan&) const = default;
};
// The offset that applies to work line i.
int StepOffset(const ReplayPlan& plan, int i);

struct ReplayInput {
    ReplayKind kind = ReplayKind::Append;
    RoutineLines floorLines;     // the floor's routine list (closed)
    int line = 0;                // Append/Insert: the selected line; after an edit: the edited line
    RoutineLines source;         // the stored routine's lines, or the lines kept after the edit
    QString stateRecord;         // the floor's state after the inserted call / at the removal
};

struct ReplayWork {
    RoutineLines work;           // item k becomes line k of the rebuilt routine
    RoutineLines tail;           // the lines after the work list: the last step, the closing lines
    ReplayPlan plan;
    bool asymmetric = false;     // an added line is not a plain step: the caller is asked first
    bool tooLong = false;        // more than MaxRoutineLines work lines
    bool ok = false;             // false: nothing to replay (too short a list, a line out of range)
};
ReplayWork BuildReplay(const ReplayInput& in);

// What the floor does for one work line.
enum class StepAction {
    Finish,        // CallID 0, a line without a record, or no line: the replay is done
    Call,          // a call from the line's formation
    Turn,          // a generic turn (CallID 991..997)
    Home,          // HOME (CallID 901..913)
    Combination,   // a COMBI line: its two calls danced as the panel dances them
    Manual,        // a manual step: the dancers placed from its ManualRecord (the line before
                   // it, when that is a plain record, keeps the state the floor stands in)
    Asymmetric,    // a step from an asymmetric layout (a call, a list call "#", or a turn)
    Unplayable,    // a line this floor cannot replay: the replay fails where it stands
};
struct ReplayStep {
    StepAction action = StepAction::Finish;
    int callID = 0;
    int formID = 0;
    int moveID = 0;          // callID x 1000 + formID
    int turn = 0;            // 1..7
    QString activeCode;      // four digits
    bool arky = false;
    std::optional<int> pairing;   // the pairing flag of character 17 (none when it exchanges roles)
};
// The step of a work record; `nextRecord` is the record of the work line after it (a manual
// step there makes this line the manual step).
ReplayStep ReplayStepOf(const QString& record, const QString& nextRecord);

// After a failed step the caller may keep working: the lines written so far, their last one
// replaced by the work line of the same index, then the work lines not yet replayed and the
// routine's tail (its last step and closing lines), so that no step is lost.
RoutineLines KeepUnreplayed(const RoutineLines& written, const RoutineLines& work, const RoutineLines& tail);

// The state of a replay the floor keeps between the ticks of its append timer.
struct ReplayState {
    ReplayKind kind = ReplayKind::Append;
    int mode = 0;                 // AppMod's argument: 0, 1, or the edited line
    ReplayPlan plan;
    RoutineLines work;            // the work list
    RoutineLines tail;            // what follows it in the routine
    RoutineLines kept;            // the lines after the edited one, kept at an insert or removal
    QString keptActives;          // the floor's active code at an insert (emptied once used)
    bool afterRemoval = false;
    int selectAfter = 0;          // the line the failure path selects once the box is answered
    bool swapLoad = false;        // the stored routine was loaded with heads and sides swapped
};

}  // namespace routines
