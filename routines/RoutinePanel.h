// The routine panel of a floor window: the routine list MList beside the floor, recording the steps
// danced as its lines, the replace question, the one-level backup and undo, closing, loading a
// stored routine, positioning the floor on a line, playing the routine line by line and stepping
// back, editing (Crop, insert, remove, append) with the replay that rebuilds the routine, and the
// floor's own library of routines beside the list.
//
// The floor window keeps the list itself (MList, its frame, the name and beats labels and the
// unsaved mark, which the engine and other parts read too); this part owns the rest of the panel's
// controls and state and its rules' use. Its operations are spread over files by what they do:
//   DisplayRoutines.cpp        the controls (SetUpRoutines), recording (SetMod, WriteMod, SaveFlag),
//                              CheckMod, ModIns 0 / -1, onUndoModClick, ModFinish
//   DisplayRoutineLoad.cpp     LoadMod (the editor's preview in PreviewMod)
//   DisplayRoutinePlay.cpp     InitMod, onMListClick, RunMod, onMTimerTimer, onStopButClick,
//                              PlayStep (">"), PlayRoutine (">>"), RevMod ("<")
//   DisplayRoutineEdit.cpp     CropMod, ModIns 1 and 2, AppMod and its timer, ReplayFailed
//   DisplayRoutineLibrary.cpp  the library tabs and list, LOAD / APP / INS, "Swap", the list's
//                              mouse handlers and the diagnostic dump
// The rectangle's panel (routines/HexRoutinePanel.h) is this one with its own records, loader and
// player. The rules are plain functions in routines/RoutineList, RoutineFormat, RoutineEdit and
// UsableRoutines.
#pragma once

#include "platform/ui/Controls.h"
#include "routines/RoutineCommands.h"
#include "routines/RoutineEdit.h"
#include "routines/RoutineList.h"
#include "routines/RoutineNeighbours.h"

#include <QString>

#include <cstdint>
#include <optional>

class Display;

namespace routines {

class RoutinePanel : public RoutineCommands {
public:
    using Label = platform::ui::Label;
    template <class T> using Array = platform::ui::ControlArray<T>;

    explicit RoutinePanel(Display& floor);
    ~RoutinePanel() override;
    RoutinePanel(const RoutinePanel&) = delete;
    RoutinePanel& operator=(const RoutinePanel&) = delete;

    // The neighbours the panel reaches (the floor's other parts, the program's windows), handed
    // over by the composition before the set-up.
    void connect(RoutineNeighbours& neighbours) { neighbours_ = &neighbours; }

    void SetUpRoutines();                     // LoadForm: the routine controls and handlers

    // ---- Recording -------------------------------------------------------------------------------
    // The replace question before an unsaved routine is dropped: CancelFlag -1 when the caller
    // keeps it, else the list is emptied.
    void CheckMod() override;
    void SetMod(int32_t MoveID, int16_t kind) override;   // the record into MessageText
    void WriteMod(int32_t MvID) override;
    // A new call with a middle step of a closed routine selected replaces that step and every
    // one after it: false when the caller, asked, keeps them.
    bool ConfirmsCut();
    void DropRecordedStep() override;   // the step's line taken out again when its end formation fails
    // A new square starts a new routine: its first two lines, the formation and the state record.
    void StartRoutineList(int16_t FormID);
    void SaveFlag(int16_t mode) override;
    void ModIns(int16_t mode) override;
    void onUndoModClick() override;
    void ModFinish() override;

    // ---- Loading and positioning -----------------------------------------------------------------
    void LoadMod(int16_t ModID, int16_t mode, int16_t swap) override;
    void PreviewMod(int16_t ModID, int16_t mode, int16_t swap);   // LoadMod modes 1 and 4
    // APP and INS of the editor's preview and of the library's pick coloured again for the
    // floor's routine and chosen line as they are now.
    void RefreshJoinOffer();
    void InitMod(int16_t line) override;
    // The floor placed from a line's record: a split step's restores the split square, any other
    // is placed by InitMod.
    void PlaceFromRecord(int16_t line);
    void onMListClick();

    // ---- Playback --------------------------------------------------------------------------------
    virtual void RunMod(int16_t line);
    // A step from an asymmetric layout set up as its record says (the arrangement of its mask, a
    // list call's group and flip, or the flip letter and actives); false, with the floor as it
    // was, when the record's arrangement is none of the known ones.
    bool ShowAsymStep(const QString& record);
    void onMTimerTimer();
    // A line whose call has no move any more: playing stops there and the caller is told which.
    void StopOnMissingMove(int line);
    // A line whose step did not start while playing: playing stops there and the caller is told.
    void StopOnUndanceableStep(int line);
    void onStopButClick() override;
    // ">": plays the selected line once and moves the selection on.
    void PlayStep() override;
    // A manual step placed by its timer: when ">" stepped over it onto the closing line, the floor
    // stands as the routine closes there (in manual mode on the step's places), as ">>" leaves it.
    void ManualStepPlaced();
    // ">>": starts playback from the selected line (rewinds when none or a closing line is selected).
    void PlayRoutine() override;
    // "<": the step before the selected line danced backwards, then the selection one line up.
    // The first call starts the reversed animation (floor state 7); the end-of-call timer makes
    // the second, which moves the selection.
    void RevMod() override;
    // ">>" and "||" take turns on the routine frame while a routine plays.
    void ShowPlaying() override;

    // ---- Editing ---------------------------------------------------------------------------------
    // "Crop", "+" and "-" (ModIns 1 and 2), the replay of the routine after an edit or with a
    // stored routine appended or inserted (AppMod, its timer AppTimer and the failure path of
    // VBeep). The rules are plain functions in routines/RoutineEdit.
    void CropMod() override;
    void AppMod(int16_t mode);
    void SaveText(int16_t list) override;  // "Copy": 0 the routine list, 1 the call list, to the clipboard
    void onAppTimerTimer();
    void ReplayFailed();          // VBeep during a replay: revert, or keep the lines not replayed
    void EndRoutineEdit() override;
    void EditSelectedStep(int16_t mode);   // ModIns 1 (insert before) and 2 (remove)
    void ReplayNextStep();
    void ReplayManualStep(int line);   // a manual step of the work list, and the formation it ended in
    void FinishReplay();        // a waiting insert or a running replay given up (load, reset, new square)

    // The calibration's sample routine: its beats and calls (left as they are when it cannot be
    // read); LoadMod(-20, 0, 0) plays it.
    void MeasureSampleRoutine(int& beats, int& calls);

    // ---- The library -----------------------------------------------------------------------------
    void SetUpLibrary();
    void ModWindow(int16_t mode) override;
    void SwapMod();
    void OpenLibrary();                                       // the library tab (TTab 3)
    void LibraryCommand(int16_t index) override;                       // CmdLab 11 LOAD, 12 APP, 13 INS
    void ClearLibraryPick();                                  // no routine picked: its commands hidden
    void CloseLibrary() override;                                      // Reset: the library closed, its pick gone
    void CloseLibraryNotice() override;                                // "Continue": the library list in its place
    // The rectangle's library is its list of start routines (SList) in place of the routine list.
    virtual void ListStartRoutines() {}
    virtual void onSListClick() {}
    void onModListClick();
    void onMdCheckClick(int16_t index);
    void onMdOptClick(int16_t index);
    void onSwapCheckClick() {}
    void onSaveCheckClick();                                  // stores the confirm setting (option 28)
    void onMListMouseDown();
    void onMListMouseMove();
    void onMListMouseUp();
    void onMPeekClick();

    // MList as a value and back (item data = beats), and what the routine rules read of the
    // database and of the floor window.
    RoutineLines RoutineListLines() const override;
    void SetRoutineList(const RoutineLines& lines) override;
    RoutineLookup RoutineLookupNow() override;

    // ---- Controls --------------------------------------------------------------------------------
    platform::ui::ListBox BackList;   // the backup of MList (hidden)
    QString BackStateRecord;          // the state the backup's routine ends in (its closing record)
    platform::ui::ListBox PList;      // hidden: its Tag holds a rebuilt RoutineCode (ModID 32000)
    Label UndoMod;                    // undo; its Tag is the line to select afterwards
    Label StopBut;                    // "||": stops playback after the due step
    platform::ui::ListBox ModList;                    // usable routines; item data ModID
    Array<platform::ui::CheckBox> MdCheck;            // 2 Zero, 3 Conv, 4 Getout
    Array<platform::ui::OptionButton> MdOpt;          // 0 Sample Modules, 1 Custom
    platform::ui::CheckBox SwapCheck;                 // "Swap"
    Label MPeek;                                      // "MList": the diagnostic dump
    platform::ui::ListBox TagList;                    // hidden: the dump of the routine list
    platform::ui::Frame MdFrame;                      // the notice over the library; CmdLab 2 "Continue"
    Label MdNote;

    // ---- State -----------------------------------------------------------------------------------
    int16_t PositionedFromList = 0;           // -1 after a list click positioned the floor
    int PositionedLine = -1;                  // the line the last list click positioned the floor on
    bool SingleStep = false;                  // ">" is stepping one line
    // The routine list before the step now dancing was recorded, and right after: kept from
    // WriteMod until the end of that step's animation has been worked off.
    struct StepUndo {
        RoutineLines lines, after;
        int selected = -1;
        QString beats;
        bool unsaved = false;
        QString remembered;
    };
    std::optional<StepUndo> StepRecorded;
    ReplayState replay;                       // the replay between the ticks of AppTimer
    RoutineLines PreviewLines;                // the routines editor's preview with each line's beats
    RoutineLines LibraryPick;                 // the library's picked routine as previewed (none: empty)
    uint32_t LibraryLoadColour = 0;           // the colour LOAD had when the library's pick was previewed

protected:
    void advancePlayedLine(int S);            // ">" and the playback tick after line S was played
    RoutineNeighbours& n() { return *neighbours_; }
    Display& d;

private:
    RoutineNeighbours* neighbours_ = nullptr;
};

}  // namespace routines
