// The child windows of the main frame's display modes. Each floor or editor registers here the
// function that sets its window up on first use and returns it.
#include "engine/Display.h"
#include "shell/Forms.h"
#include "shell/MainFrame.h"

void registerChildWindows() {
    MainFrame::registerChildWindow(1, [] {
        Display& square = forms().display();
        square.LoadForm();
        return static_cast<QWidget*>(&square);
    });
}
