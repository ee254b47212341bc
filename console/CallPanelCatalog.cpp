// console::CallPanel: the catalog of calls and moves, the floor's selection for the availability
// passes, LIST MODE and the variant list as the other parts read them, and the padded names of
// the side lists.
#include "console/CallPanel.h"
#include "console/HexCallPanel.h"

#include "engine/HexDisp.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"

console::CallCatalog& console::CallPanel::catalog() {
    if (!catalog_) {
        catalog_ = std::make_unique<CallCatalog>(tables().ClData, floor_.MoveCursor(),
                                                 floor_.IsRectangle() ? QStringLiteral("HexMoves") : QStringLiteral("Moves"));
    }
    return *catalog_;
}

void console::CallPanel::ReadMovesAhead() { catalog().ReadMoves(); }

console::FloorSelection console::CallPanel::selection() const {
    FloorSelection sel;
    sel.rectangle = floor_.IsRectangle();
    sel.activeCode = floor_.floor.ActiveCode;
    sel.arky = floor_.actives.arky;
    sel.asymArrangement = floor_.floor.AsymArrangementFlag;
    sel.asymWindowOpen = AsymWindowOpen != 0;
    sel.twoCoupleMode = TwoCoupleModeOn != 0;
    if (!sel.rectangle) sel.roles = engine::RoleDancersOf(floor_.actives);
    for (int i : {1, 2, 3, 4, 7, 8}) sel.levels[i] = controls.RCheck(i).Value() == 1;
    return sel;
}

console::FloorSelection console::HexCallPanel::selection() const {
    FloorSelection sel = CallPanel::selection();
    sel.rectangle = true;
    sel.arky = hex_.hexActives.arky;
    sel.asymArrangement = false;
    sel.asymWindowOpen = false;
    sel.twoCoupleMode = false;
    sel.roles = {};
    return sel;
}

bool console::CallPanel::ListModeOn() { return controls.LOpt(6).Value(); }

// The open variant list closes: hidden, emptied, its owner forgotten, the labels repainted.
void console::CallPanel::CloseVariantList() {
    controls.VList.setVisible(false);
    controls.VList.Clear();
    availability.CloseVariantList();
    controls.LabFrame.Refresh();
}

QString console::CallPanel::SizeItem(const QString& name, int16_t column) {
    controls.SizeLab.setCaption(name);
    return console::SizeItem(name, column, static_cast<int>(controls.SizeLab.TextWidth(name)), ScaleFactor);
}
