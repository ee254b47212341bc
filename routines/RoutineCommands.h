// What the other parts of a floor ask of its routine panel: recording the steps danced, playing and
// stepping through the routine, editing it, its library, and the routine list as a value. The
// routine panel (routines/RoutinePanel.h, on the rectangle HexRoutinePanel) answers; a part that
// needs the routine panel is handed this.
#pragma once

#include "routines/RoutineList.h"

#include <cstdint>

namespace routines {

class RoutineCommands {
public:
    virtual ~RoutineCommands() = default;

    // ---- Recording ------------------------------------------------------------------------------
    // The replace question before an unsaved routine is dropped (CancelFlag -1 when kept).
    virtual void CheckMod() = 0;
    virtual void SetMod(int32_t MoveID, int16_t kind) = 0;   // the step's record into MessageText
    virtual void WriteMod(int32_t MvID) = 0;                 // the step's line written
    virtual void SaveFlag(int16_t mode) = 0;                 // the unsaved mark
    virtual void ModIns(int16_t mode) = 0;                   // 0 / -1 backup, 1 insert, 2 remove
    virtual void ModFinish() = 0;                            // the closing line
    virtual void DropRecordedStep() = 0;
    virtual void onUndoModClick() = 0;                       // undo the last change of the list

    // ---- Loading, positioning, playback --------------------------------------------------------
    virtual void LoadMod(int16_t ModID, int16_t mode, int16_t swap) = 0;
    virtual void InitMod(int16_t line) = 0;                  // the floor placed on a line
    virtual void PlayStep() = 0;                             // ">"
    virtual void PlayRoutine() = 0;                          // ">>"
    virtual void RevMod() = 0;                               // "<"
    virtual void onStopButClick() = 0;                       // "||"
    virtual void ShowPlaying() = 0;

    // ---- Editing -------------------------------------------------------------------------------
    virtual void CropMod() = 0;                              // "Crop"
    virtual void SaveText(int16_t list) = 0;                 // "Copy": 0 routine list, 1 call list
    virtual void EndRoutineEdit() = 0;

    // ---- The library ---------------------------------------------------------------------------
    virtual void ModWindow(int16_t mode) = 0;
    virtual void LibraryCommand(int16_t index) = 0;          // LOAD, APP, INS
    virtual void CloseLibrary() = 0;
    virtual void CloseLibraryNotice() = 0;

    // ---- The routine list as a value ------------------------------------------------------------
    virtual RoutineLines RoutineListLines() const = 0;
    virtual void SetRoutineList(const RoutineLines& lines) = 0;
    virtual RoutineLookup RoutineLookupNow() = 0;
};

}  // namespace routines
