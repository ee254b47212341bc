// Velquorin: the caller's workbench. The splash window is the start-up object: its load finds
// and opens the database, and its timers carry the program to the main frame and, at the end,
// out of the event loop.
#include "platform/link/ProgramLock.h"
#include "shell/Forms.h"
#include "shell/Logo.h"

// Last: the toolkit's application header names X11's Display, which the windows' headers name first.
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    platform::ui::Application app(argc, argv);
    QApplication::setApplicationName("Velquorin");
    platform::link::HoldProgramLock("Velquorin");   // the installer leaves a running program alone
    // The program ends through MainFrame::EndAll and the splash window's end timer, not when a
    // window happens to be the last one closed.
    QApplication::setQuitOnLastWindowClosed(false);
    forms().logo().onFormLoad();
    const int rc = app.exec();
    forms().reset();
    return rc;
}
