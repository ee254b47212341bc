// The call-label layout editor of a floor window: one level panel at a time is widened and greyed,
// its labels are dragged on a 50-twip grid and their widths stepped, and Save stores the places in
// table Fields (rows below 1000, shared with the rectangle). The rules are the plain functions of
// console/LayoutEditor; this part keeps the editing session and moves the window's call labels.
#pragma once

#include "console/CallPanelControls.h"
#include "console/Neighbours.h"
#include "console/LayoutEditor.h"
#include "platform/ui/Controls.h"

#include <cstdint>

class Display;

namespace console {

class LabelLayoutEditor {
public:
    // panel: the call panel's controls of the same floor.
    LabelLayoutEditor(Display& floor, CallPanelControls& panel);
    // The console\'s other parts and the neighbours this part reaches (the floor\'s composition).
    void connect(const Neighbours& n) { near_ = n; }

    // Save, Cancel and the grey "HIDE" in the strip the editing width adds to each panel, so that
    // they are in view only while the panel is widened.
    void SetUp();

    void onSLabDblClick(int16_t index);            // a double click on a level tab starts editing
    void FieldEdit(int16_t panel, int16_t mode);   // 1 start, 0 leave and discard, 2 leave and save
    void SizeFields();                             // the call labels' places from table Fields
    void SaveFields();
    void DropLab(int16_t panel, double x, double y);
    void onFCloseClick(int16_t index);
    void onFCancelClick(int16_t index);
    // A left-button press on a label of the panel being laid out grips it.
    void GripLabel(int16_t index, int button, double x, double y);
    void onCLabDragDrop(int16_t index, double x, double y);
    void onCFrameDragDrop(int16_t index, double x, double y);
    void onCLabDblClick(int16_t index);            // the label's width stepped

    platform::ui::ControlArray<platform::ui::Label> FClose;
    platform::ui::ControlArray<platform::ui::Label> FCancel;
    platform::ui::ControlArray<platform::ui::Label> HideLab;   // "HIDE" over the parking place

private:
    Display& floor_;
    CallPanelControls& panel_;
    Neighbours near_;
    LayoutSession layout_;   // the panel being laid out and its labels' places when it started
};

}  // namespace console
