// console::HexCallPanel: the rectangle's label click and its options, which follow the square's.
#include "console/HexCallPanel.h"

#include "engine/FloorHost.h"
#include "engine/HexDisp.h"
#include "shell/Globals.h"

console::HexCallPanel::HexCallPanel(HexDisp& hex) : CallPanel(hex), hex_(hex) {}

// ---- Call labels ---------------------------------------------------------------------------------------

void console::HexCallPanel::onCLabClick(int16_t index) {
    if (index < 0 || index >= console::CallLabelCount) return;
    if (!ShiftTip && !LabelEditOn) {
        // While the split-mode frame shows outside the split modes a click does nothing.
        if (hex_.floor.HexCallingMode == 0 && hex_.ZFrame.Visible()) return;
        const Label& l = hex_.CLab(index);
        if (index >= 4 && !(l.BackStyle() == 1 && l.BackColor() == Display::Available)) {
            hex_.VList.setVisible(false);
            hex_.VList.Clear();
            availability.CloseVariantList();
            hex_.LabFrame.Refresh();
            return;
        }
    }
    // A label clicked while a call dances waits in the queue; the running call keeps its source.
    const bool busy = hex_.floor.FloorState > 0;
    const int16_t running = hex_.floor.CallSource;
    CallPanel::onCLabClick(index);
    if (busy) hex_.floor.CallSource = running;
}

// ---- Options -------------------------------------------------------------------------------------------

// The square's rule on the rectangle's controls; the WIDE box is passed on to the square's, which
// stores key 11.
void console::HexCallPanel::SetCMode(int16_t index) {
    if (index == 0 || hex_.LOpt(5).Value()) {
        CallPanel::SetCMode(index);
        return;
    }
    const int16_t keep = SuppressEvents;
    SuppressEvents = 0;
    hex_.SCheck.setValue(0);
    if (hex_.host->HasSquare()) hex_.host->Square().SCheck.setValue(0);
    hex_.SCheck.setEnabled(false);
    if (hex_.isVisible()) hex_.host->ChScreen(2);
    int bits = 0;
    for (int i : {1, 2, 3, 4, 7, 8})
        if (hex_.RCheck(i).Value() == 1) bits |= 1 << (i - 1);
    if (hex_.LOpt(5).Value()) bits |= 16;
    if (hex_.LOpt(6).Value()) bits |= 32;
    for (int i : {9, 10, 11})
        if (hex_.KOpt(i).Value()) bits |= 1 << (i - 1);
    hex_.host->ValSave(30, bits);
    if (index == 1 || index == 2 || index == 3 || index == 4 || index == 7 || index == 8) LevelsChanged = -1;
    SuppressEvents = keep;
}

void console::HexCallPanel::OptClick() {
    CallPanel::OptClick();
    if (!hex_.host->HasSquare()) return;
    Display& sq = hex_.host->Square();
    hex_.ListFrame.Move(sq.ListFrame.Left(), sq.ListFrame.Top(), sq.ListFrame.Width(), sq.ListFrame.Height());
    hex_.CList.setTop(sq.CList.Top());
    hex_.CList.setHeight(6465 * ScaleFactor);
}
