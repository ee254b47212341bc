// What the command router and keyboard calling ask of the routine panel and the routines editor
// beside them. The floor's composition answers with the routine part (routines::RoutinePanel)
// and the routines editor window.
#pragma once

#include <cstdint>

namespace console {

class RoutineCommands {
public:
    virtual ~RoutineCommands() = default;

    // ---- The routine panel of the floor ----------------------------------------------------------
    virtual void EndRoutineEdit() = 0;        // an insert waiting for its call is given up
    virtual void CheckMod() = 0;              // the routine kept or given up (CancelFlag when kept)
    virtual void ModFinish() = 0;             // the routine closed with its end lines
    virtual void PlayStep() = 0;              // ">"
    virtual void PlayRoutine() = 0;           // ">>"
    // The floor placed on a line as a click on the line after it places it (a split-square line
    // brings back its split square).
    virtual void PlaceFromRecord(int16_t line) = 0;
    virtual void SaveFlag(int16_t mode) = 0;
    virtual void StopSingleStep() = 0;        // "|<": no longer stepping one line
    virtual void CloseLibrary() = 0;
    virtual void CloseLibraryNotice() = 0;
    virtual void RevMod() = 0;                // "<": one step back
    virtual void ModIns(int16_t mode) = 0;    // 1 insert before, 2 remove the selected line
    virtual void CropMod() = 0;
    virtual void SaveText(int16_t list) = 0;  // "Copy": 0 the routine list, 1 the call list
    virtual void LibraryCommand(int16_t index) = 0;   // LOAD, APP, INS

    // ---- The routines editor -----------------------------------------------------------------------
    virtual bool EditorSavePanelShown() = 0;  // the editor loaded, its save panel shown
    virtual void EditorSaveOpen() = 0;        // the editor's save panel opened for the routine
    virtual void EditorDropSavePanel() = 0;   // the save panel and its preview put away again
    // The editor shown, docked beside the main window unless moved away.
    virtual void ShowEditor(bool rectangle) = 0;
    virtual void ListEditorRoutines() = 0;    // the library lists the routines of the mode shown
    virtual bool EditorTakesKeys() = 0;       // its save panel types a routine's name
};

}  // namespace console
