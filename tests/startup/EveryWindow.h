// Every window of the program, opened one after another the way a caller opens them (the menus,
// the floor's command labels and tabs), each handed to a visitor while it is up.
#pragma once

#include <QString>

#include <functional>

namespace platform::ui {
class Form;
}

// The program must have finished its start-up. `visit` gets each window (some twice, in another
// state: the square's folded formation panel, its options panel) with a name for the messages; the
// names of windows that could not be opened are returned.
QStringList visitEveryWindow(const std::function<void(platform::ui::Form&, const QString&)>& visit);
