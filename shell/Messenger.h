// The main program's message box: the platform's box in the main look (platform/ui/MessageBox.h,
// where the calling protocol is described). What it needs of the program's windows (the main
// window and the splash for its place, the secondary-screen answer, the voice link) the window
// owner tells it at the start (shell/Forms.cpp).
#pragma once

#include "platform/ui/MessageBox.h"
#include "shell/MessageCode.h"

class Messenger : public platform::ui::MessageBox {
public:
    Messenger() : MessageBox(platform::ui::MessageBoxKind::Main) {}
};
