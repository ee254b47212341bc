// The installer's message box: the platform's box in the installer's look (platform/ui/MessageBox.h):
// number, text and buttons in a frame of the wizard's colour, a beep before each box; the box grows
// to its text.
#pragma once

#include "platform/ui/MessageBox.h"

namespace installer {

class Messenger : public platform::ui::MessageBox {
public:
    Messenger() : MessageBox(platform::ui::MessageBoxKind::Installer) {}
};

}  // namespace installer
