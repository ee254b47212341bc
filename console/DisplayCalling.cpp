// Display: what the calling console reads of the window beyond its call panel - the catalog of
// calls and moves, the floor's selection for the availability passes, the key option and LIST
// MODE as keyboard calling reads them, the variant list's closing and the padded names of the
// actives list - and the helper that moves a control into a panel its array does not name.
#include "engine/Display.h"

#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"

#include <QWidget>

// Moves a control's window into another container: the call labels, the inner level panels and
// the options panel's command labels live in panels that their control arrays do not name.
// Geometry stays relative to the new container.
void Display::PutIn(platform::ui::Control& c, platform::ui::Container& box) {
    QWidget* w = c.widget();
    if (!w || !box.containerWidget()) return;
    w->setParent(box.containerWidget());
    c.Move(c.Left(), c.Top(), c.Width(), c.Height());
    c.setVisible(c.Visible());
}

console::CallCatalog& Display::catalog() {
    if (!catalog_) {
        Logo& logo = forms().logo();
        catalog_ = std::make_unique<console::CallCatalog>(logo.ClData, MoveCursor(),
                                                           IsRectangle() ? QStringLiteral("HexMoves") : QStringLiteral("Moves"));
    }
    return *catalog_;
}

void Display::ReadMovesAhead() { catalog().ReadMoves(); }

console::FloorSelection Display::selection() const {
    console::FloorSelection sel;
    sel.rectangle = IsRectangle();
    sel.activeCode = floor.ActiveCode;
    sel.arky = actives.arky;
    sel.asymArrangement = floor.AsymArrangementFlag;
    sel.asymWindowOpen = AsymWindowOpen != 0;
    sel.twoCoupleMode = TwoCoupleModeOn != 0;
    auto* self = const_cast<Display*>(this);
    for (int i : {1, 2, 3, 4, 7, 8}) sel.levels[i] = self->RCheck(i).Value() == 1;
    return sel;
}

// The rectangle types with the square's key option: its own KOpt buttons are not copied.
int16_t Display::KeyOption() {
    if (IsRectangle() && forms().hasDisplay()) return forms().display().KeyOption();
    for (int16_t k : {9, 10, 11})
        if (KOpt(k).Value()) return k;
    return 0;
}

bool Display::ListModeOn() { return LOpt(6).Value(); }

// The open variant list closes: hidden, emptied, its owner forgotten, the labels repainted.
void Display::CloseVariantList() {
    VList.setVisible(false);
    VList.Clear();
    availability.CloseVariantList();
    LabFrame.Refresh();
}

QString Display::SizeItem(const QString& name, int16_t column) {
    SizeLab.setCaption(name);
    return console::SizeItem(name, column, static_cast<int>(SizeLab.TextWidth(name)), ScaleFactor);
}

