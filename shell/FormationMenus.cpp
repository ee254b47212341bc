// The main frame's entries of the formation subsystem: the formation viewers and the search
// window of the Tools menu, and the refill of their lists (and the formation editors') after
// formations or calls changed.
#include "shell/Globals.h"
#include "shell/MainFrame.h"

#include <algorithm>

void MainFrame::onMenFormsClick() {
    childWindow(1);   // the square floor is set up on first use
    port_().showFormationViewer(Left() + 500, Top() + 500, MaintenanceMode != 0);
}

void MainFrame::onMenHexViewClick() {
    childWindow(1);
    childWindow(2);
    port_().showRectangleFormationViewer(Left() + 500, Top() + 500);
}

void MainFrame::onMenSearchClick() {
    port_().showSearchWindow(std::max(0.0, Left() - 400), Top() + 800, MaintenanceMode != 0);
}

void MainFrame::RefFormationLists() {
    port_().refreshFormationLists(FormsLoaded.at(5) == u'1', FormsLoaded.at(6) == u'1');
}
