// Captions that do not fit their controls: every label, command button, check box, option button,
// frame title and combo entry of a window is measured in its own font against the room its
// control gives it. A list box may scroll instead: its wide entries pass while it can scroll
// sideways. A combo's entry must fit its field in the type the field shows it in; only one that no
// such type can hold may show whole as the box's tool tip instead.
#pragma once

#include <QString>
#include <QStringList>

namespace platform::ui {
class Form;
}

// One line per caption that does not fit: the window, the kind of control, the caption, the room
// it needs and the room it has (pixels). Controls hidden by their own flag or inside a hidden frame,
// or placed wholly outside their container, are left out.
QStringList clippedCaptions(const platform::ui::Form& window, const QString& windowName);
