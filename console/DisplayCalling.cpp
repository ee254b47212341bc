// Display::PutIn: moves a control into a panel its array does not name.
#include "engine/Display.h"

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
