// What the calling modes ask of the routine panel beside them: record a step, take it back, ask
// before an unsaved routine goes, and read or put back the routine list as a value (a mode that
// fails part-way restores it). The floor's composition hands each mode the floor's routine panel
// through this (floor/ModesWiring.cpp); the modes know nothing else of it.
#pragma once

#include "routines/RoutineList.h"

#include <QString>

#include <cstdint>

namespace platform::ui { class ListBox; }

namespace modes {

class RoutinePort {
public:
    virtual ~RoutinePort() = default;

    // ---- Recording -------------------------------------------------------------------------------
    virtual void WriteMod(int32_t MvID) = 0;
    virtual void SetMod(int32_t MoveID, int16_t kind) = 0;   // the record into MessageText
    virtual void DropRecordedStep() = 0;   // the step's line taken out again
    virtual void ForgetRecordedStep() = 0; // the undo of the step now dancing dropped
    // The replace question before an unsaved routine is dropped (CancelFlag -1 when kept).
    virtual void CheckMod() = 0;
    virtual void SaveFlag(int16_t mode) = 0;
    virtual void ModIns(int16_t mode) = 0;
    virtual void ModFinish() = 0;
    virtual void InitMod(int16_t line) = 0;
    virtual void ShowPlaying() = 0;

    // ---- The list as a value ---------------------------------------------------------------------
    virtual routines::RoutineLines RoutineListLines() = 0;
    virtual void SetRoutineList(const routines::RoutineLines& lines) = 0;
    virtual routines::RoutineLookup RoutineLookupNow() = 0;
    virtual platform::ui::ListBox& BackList() = 0;   // the hidden backup of the list
    virtual QString UndoTag() = 0;                   // the line undo selects afterwards
    virtual void SetUndoTag(const QString& tag) = 0;
    virtual void SetPositionedLine(int line) = 0;
    virtual void SetPositionedFromList(int16_t flag) = 0;
};

}  // namespace modes
