// The COPY window of the call editors and the controls the copy, mirror and modify tools add to
// the MODIFY frame: the lists of the "external" source (formation group, formation, the calls
// recorded from it and the acts of the call read), the window's own table of moves, the two rows
// of mirror option labels and the combine panel's prompt, with the tools themselves: copying a
// call, an act or a move (unchanged or mirrored), mirroring in place, swapping, reassigning and
// combining. The part works on its editor's act list and move table; the rules are the plain code
// of call_editor/core (Mirror, CopySource, MoveModify).
#pragma once

#include "call_editor/core/Mirror.h"
#include "call_editor/core/MoveTable.h"
#include "platform/ui/Controls.h"

class CallEditor;

class CopyWindow {
public:
    explicit CopyWindow(CallEditor& editor);

    static constexpr uint32_t OptionOn = 0xFFC4F0;    // light violet
    static constexpr uint32_t OptionOff = 0xF0F0F0;   // light grey
    static constexpr double FullHeight = 8450, ReducedHeight = 4500, ModeBound = 5000;

    // The options as the COPY window's labels show them.
    calleditor::MirrorOptions options() const;
    // External mode: the window at least 5000 twips high (the source is the window's own lists).
    bool external() const;

    platform::ui::ComboBox CFormGroup;
    platform::ui::ComboBox CFormList;
    platform::ui::ListBox CCallList;
    platform::ui::ListBox CActList;
    platform::ui::ControlArray<platform::ui::Label> MirrLab;
    platform::ui::ControlArray<platform::ui::Label> MirrMLab;
    platform::ui::Label CombLab;
    calleditor::MoveTable CopyTable;   // the source call read; never written back

    void layOut();                        // the window's and the MODIFY frame's controls placed
    bool copyButton(int16_t index);       // the buttons of the COPY window and the MODIFY frame
    void ShowCopy();
    void ListCopForms(int16_t formID);
    void ListCopCalls(int16_t formID);
    void LoadCMoves();
    void UpdateCActs();
    void onCFormGroupClick();
    void onCFormListClick();
    void onCCallListDblClick();
    void InExClick();
    void ModifyClick();
    void CopyCall(int16_t m);
    void CopySelection(int16_t m);
    void CopyActs(int16_t m);
    void MirrMove();
    void onMirrLabClick(int16_t index);
    void onMirrMLabClick(int16_t index);
    void SwapActs(int16_t mode);
    void dropApproval(int slot);   // the act of a changed move must be played again
    void AssActs();
    void Combine(int16_t mode);

    // Combine: the list places of the first act (its header and last move line) and what stood there.
    int combineHeader = -1;
    int combineLast = -1;
    QString combineHeaderText;

private:
    CallEditor& ed;
};
