// console::HexCallPanel: the rectangle's label click and its options, which follow the square's.
#include "console/HexCallPanel.h"

#include "engine/FloorHost.h"
#include "engine/HexDisp.h"
#include "shell/Globals.h"

console::HexCallPanel::HexCallPanel(HexDisp& hex) : CallPanel(hex), hex_(hex) {}

console::CallPanel* console::HexCallPanel::squarePanel() const {
    if (!hex_.host->HasSquare()) return nullptr;
    return dynamic_cast<CallPanel*>(hex_.host->Square().callPanel);
}

// ---- Call labels ---------------------------------------------------------------------------------------

void console::HexCallPanel::onCLabClick(int16_t index) {
    if (index < 0 || index >= console::CallLabelCount) return;
    if (!ShiftTip && !LabelEditOn) {
        // While the split-mode frame shows outside the split modes a click does nothing.
        if (hex_.floor.HexCallingMode == 0 && hex_.ZFrame.Visible()) return;
        const Label& l = controls.CLab(index);
        if (index >= 4 && !(l.BackStyle() == 1 && l.BackColor() == Display::Available)) {
            controls.VList.setVisible(false);
            controls.VList.Clear();
            availability.CloseVariantList();
            controls.LabFrame.Refresh();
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

void console::HexCallPanel::BuildOptionsPanel() {
    CallPanel::BuildOptionsPanel();
    controls.KCheck.setCaption(QStringLiteral("FULL CALL NAMES"));
}

// The list/label mode comes from the square once, at set-up.
void console::HexCallPanel::FollowSquareListMode() {
    CallPanel* sq = squarePanel();
    if (!sq) return;
    controls.LOpt(5).setValue(sq->controls.LOpt(5).Value());
    controls.LOpt(6).setValue(sq->controls.LOpt(6).Value());
}

// The square's panel places, list place and option boxes, just before the rectangle shows.
void console::HexCallPanel::FollowSquarePanel() {
    CallPanel* sqPanel = squarePanel();
    if (!sqPanel) return;
    CallPanelControls& sq = sqPanel->controls;
    const bool wide = hex_.host->Square().WideShown;
    controls.SLab(3).setLeft(sq.SLab(3).Left());
    controls.CFrame(1).setLeft(sq.CFrame(1).Left());
    controls.CFrame(2).setLeft(sq.CFrame(2).Left());
    controls.CFrame(3).setWidth(sq.CFrame(3).Width());
    controls.CFrame(3).setLeft(sq.CFrame(3).Left());
    controls.LabFrame.setWidth(sq.LabFrame.Width());
    controls.CFrame(1).setVisible(true);
    controls.CFrame(3).setVisible(wide);
    controls.CList.setLeft(sq.CList.Left());
    controls.CList.setTop(sq.CList.Top());
    for (int i : {1, 2, 3, 4, 7, 8}) controls.RCheck(i).setValue(sq.RCheck(i).Value());
    controls.SCheck.setValue(sq.SCheck.Value());
    controls.SCheck.setEnabled(sq.SCheck.Enabled());
    controls.KCheck.setValue(sq.KCheck.Value());
    controls.ACheck.setValue(sq.ACheck.Value());
}

// The square's rule on the rectangle's controls; the WIDE box is passed on to the square's, which
// stores key 11.
void console::HexCallPanel::SetCMode(int16_t index) {
    if (index == 0 || controls.LOpt(5).Value()) {
        CallPanel::SetCMode(index);
        return;
    }
    const int16_t keep = SuppressEvents;
    SuppressEvents = 0;
    controls.SCheck.setValue(0);
    if (CallPanel* sq = squarePanel()) sq->controls.SCheck.setValue(0);
    controls.SCheck.setEnabled(false);
    if (hex_.isVisible()) hex_.host->ChScreen(2);
    int bits = 0;
    for (int i : {1, 2, 3, 4, 7, 8})
        if (controls.RCheck(i).Value() == 1) bits |= 1 << (i - 1);
    if (controls.LOpt(5).Value()) bits |= 16;
    if (controls.LOpt(6).Value()) bits |= 32;
    for (int i : {9, 10, 11})
        if (controls.KOpt(i).Value()) bits |= 1 << (i - 1);
    hex_.host->ValSave(30, bits);
    if (index == 1 || index == 2 || index == 3 || index == 4 || index == 7 || index == 8) LevelsChanged = -1;
    SuppressEvents = keep;
}

void console::HexCallPanel::OptClick() {
    CallPanel::OptClick();
    CallPanel* sqPanel = squarePanel();
    if (!sqPanel) return;
    CallPanelControls& sq = sqPanel->controls;
    controls.ListFrame.Move(sq.ListFrame.Left(), sq.ListFrame.Top(), sq.ListFrame.Width(), sq.ListFrame.Height());
    controls.CList.setTop(sq.CList.Top());
    controls.CList.setHeight(6465 * ScaleFactor);
}
