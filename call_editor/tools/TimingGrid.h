// The TIMING frame of a call editor: the moves of the selected act as rows of macro blocks on a
// step grid, and the edits of the blocks (mark, drag, nudge, copy, cut, paste, remove, fill and
// cap). The frame itself is the editor's; this part owns what it shows and its buttons, and
// reaches the editor's act list and moves through its port. The arithmetic is plain code in
// call_editor/core/Timing.
#pragma once

#include "call_editor/core/MoveTable.h"
#include "call_editor/core/Timing.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PictureBox.h"

#include <QList>

#include <cstdint>

// What the grid needs of its editor.
class TimingPort {
public:
    virtual ~TimingPort() = default;
    virtual bool rectangle() const = 0;
    virtual bool asymmetric() const = 0;              // an asymmetric call is open (eight rows)
    virtual bool actChosen() const = 0;               // an act's line is chosen in the act list
    virtual const calleditor::ActParts* readAct() = 0;   // the chosen act's moves; none when unreadable
    virtual calleditor::MoveTable& moveTable() = 0;
};

class TimingGrid {
public:
    TimingGrid(platform::ui::Frame& frame, TimingPort& editor);

    using Label = platform::ui::Label;
    using CommandButton = platform::ui::CommandButton;

    platform::ui::PictureBox BFrame;                      // the block area: 40 twips a step
    platform::ui::ControlArray<Label> MLab;               // the blocks, row x 100 + place
    platform::ui::ControlArray<Label> RowLab;             // the row numbers
    platform::ui::ControlArray<Label> TimeLab;            // 0 act header, 1..8 move texts, 9 steps, 10 beats
    Label TimeLenLab;
    CommandButton TimeSave;
    CommandButton TimeCap;
    CommandButton TimeClose;
    CommandButton TimeCopy;                               // its tag is the block clipboard
    CommandButton TimeCut;
    CommandButton TimePL;
    CommandButton TimePR;
    CommandButton TimeRem;
    CommandButton TimeRemL;
    CommandButton TimeRemR;
    Label ArrLL;
    Label ArrL;
    Label ArrR;
    Label ArrRR;
    int16_t MarkedBlock = 0;
    QList<calleditor::timing::Row> TimingRows;            // the grid's rows as they stand

    void layOut();   // run by the editor's set-up, in its place among the frames
    void wire();
    void ShowTiming();
    void GetCallLen();
    void DropMac(double x);
    void onTimeSaveClick();
    void onTimeCapClick();
    void onTimeCloseClick();
    void onTimeCopyClick();
    void onTimeCutClick();
    void MacPaste(bool right);
    void MacRemove(int16_t mode);

private:
    void showBlocks();                // the block labels from TimingRows
    void markBlock(int index);
    void nudgeBlock(calleditor::timing::Arrow arrow);
    int timingRowCount() const;
    int timingLastPlace() const;
    platform::ui::Frame& frame_;   // TIMING
    TimingPort& ed;
    int DragGrabX = 0;
    bool BlockPressed = false;
};
