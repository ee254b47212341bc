// The main frame's entries of the formation subsystem: the formation viewers and the search
// window of the Tools menu, and the refill of their lists (and the formation editors') after
// formations or calls changed.
#include "formation_editor/FormEditor.h"
#include "formation_editor/FormView.h"
#include "formation_editor/SearchFrame.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/MainFrame.h"

void MainFrame::onMenFormsClick() {
    childWindow(1);   // the square floor is set up on first use
    FormView& view = forms().formView();
    view.Move(Left() + 500, Top() + 500);
    view.ListGroups(1);
    view.ShowRollPanel(MaintenanceMode != 0);
    view.show();
    view.raise();
    view.activateWindow();
}

void MainFrame::onMenHexViewClick() {
    childWindow(1);
    childWindow(2);
    HexFormView& view = forms().hexFormView();
    view.Move(Left() + 500, Top() + 500);
    view.ListGroups(1);
    view.FLab.setTag(QStringLiteral("0"));
    view.show();
    view.raise();
    view.activateWindow();
}

void MainFrame::onMenSearchClick() {
    SearchFrame& search = forms().searchFrame();
    search.Move(std::max(0.0, Left() - 400), Top() + 800);
    search.ShowTransfer(MaintenanceMode != 0);
    search.show();
    search.raise();
    search.activateWindow();
}

void MainFrame::RefFormationLists() {
    if (forms().hasFormEditor() && FormsLoaded.at(5) == u'1') forms().formEditor().ListGroups(1);
    if (forms().hasHexForm() && FormsLoaded.at(6) == u'1') forms().hexForm().ListGroups(1);
    if (forms().hasFormView()) forms().formView().ListGroups(1);
    if (forms().hasHexFormView()) forms().hexFormView().ListGroups(1);
    if (forms().hasSearchFrame()) {
        forms().searchFrame().SearchList.Clear();
        forms().searchFrame().LoadLists();
    }
}
