// The formation windows' neighbours answered through the program's windows.
#include "floor/FormationEditorWiring.h"

#include "call_editor/tools/CallEditor.h"
#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "floor/ProgramWindows.h"
#include "formation_editor/FormEditor.h"
#include "formation_editor/FormView.h"
#include "formation_editor/FormationHost.h"
#include "formation_editor/SearchFrame.h"
#include "shell/Globals.h"
#include "shell/HelpFrame.h"
#include "shell/MainFrame.h"

#include <memory>

namespace floorparts {

namespace {

// One class serves the formation editor, the formation viewer and the search frame, but each of
// them gets its own instance. It holds nothing except the reference to the program's windows.
class FormationNeighbours : public formeditor::FormationHost {
public:
    explicit FormationNeighbours(ProgramWindows& windows) : w_(windows) {}

    double mainFrameLeft() override { return w_.mainFrame().Left(); }
    double mainFrameTop() override { return w_.mainFrame().Top(); }
    void saveOption(int16_t optID, int value) override { w_.mainFrame().ValSave(optID, value); }
    void refreshLists() override { w_.mainFrame().RefLists(); }

    void showHelp(int16_t topic) override {
        ShowHelpTopic(w_, topic);
    }

    bool hasFormViewer(bool rectangle) override { return rectangle ? w_.hasHexFormView() : w_.hasFormView(); }
    // Goes through the menu item's click, so opening from here takes the same path as opening from
    // the menu.
    void openFormViewer(bool rectangle) override {
        MainFrame& frame = w_.mainFrame();
        (rectangle ? frame.MenHexForms : frame.MenSquareForms).Click();
    }
    FormView& formViewer(bool rectangle) override {
        if (rectangle) return w_.hexFormView();
        return w_.formView();
    }
    void unloadRectangleViewer() override { w_.unloadHexFormView(); }
    bool hasSearchFrame() override { return w_.hasSearchFrame(); }
    void openSearchFrame() override { w_.mainFrame().MenSearch.Click(); }
    SearchFrame& searchFrame() override { return w_.searchFrame(); }

    bool callEditorShown(bool rectangle) override {
        // Existence is settled first, so the frame is asked about child 5 (rectangle) or 4
        // (square) only when that editor is there.
        if (!(rectangle ? w_.hasHexCall() : w_.hasCallEditor())) return false;
        return w_.mainFrame().childVisible(rectangle ? 5 : 4);
    }

    // Opens a call editor at one move. The child window is asked for before the editor is used,
    // then command 6 runs and may refuse by setting CancelFlag to -1. After that group, formation
    // and move are picked in this order, each list being read only after the choice before it is
    // made. Returns false only on that refusal, before a list is touched.
    bool openMoveInCallEditor(bool rectangle, int group, int formID, int32_t mvID) override {
        MainFrame& frame = w_.mainFrame();
        frame.childWindow(rectangle ? 5 : 4);
        CallEditor& editor = editorOf(rectangle);
        CancelFlag = 0;
        editor.onCmdButClick(6);
        if (CancelFlag == -1) return false;
        // Rows are matched by their stored number, not their position: with rows holding 2, 5 and
        // 7, group 5 selects row 1. If no row matches, the selection stays as it was.
        for (int g = 0; g < editor.FormGroup.ListCount(); ++g)
            if (editor.FormGroup.ItemData(g) == group) {
                editor.FormGroup.setListIndex(g);
                break;
            }
        for (int f = 0; f < editor.FormList.ListCount(); ++f)
            if (editor.FormList.ItemData(f) == formID) {
                editor.FormList.setListIndex(f);
                break;
            }
        for (int e = 0; e < editor.EditList.ListCount(); ++e)
            if (editor.EditList.ItemData(e) == mvID) {
                editor.EditList.setListIndex(e);
                break;
            }
        editor.LoadMoves();
        if (w_.hasDisplay()) {
            platform::ui::CheckBox& wide = w_.display().parts->calls.controls.SCheck;   // WIDE off
            if (wide.Value() != 0) wide.setValue(0);
        }
        // The editor takes the frame; the floor, the formation editor and the other editor step back.
        frame.ShowEditor(rectangle ? 5 : 4);
        return true;
    }

    // The formation number is kept as text in the list's tag; text that is not a number gives 0.
    int callEditorFormID(bool rectangle) override { return editorOf(rectangle).FormList.Tag().toInt(); }
    QString callEditorSwitchText(bool rectangle) override { return editorOf(rectangle).SwitchBox.Text(); }
    bool callEditorMirroring(bool rectangle) override { return editorOf(rectangle).ModFrame.Visible(); }
    QString callEditorActivesMask(bool rectangle) override {
        CallEditor& editor = editorOf(rectangle);
        QString mask;
        // A label counts as active when its background is not white. The mask has six characters,
        // label 1 first: with only labels 1 and 4 coloured it is 100100.
        for (int k = 1; k <= 6; ++k) mask += editor.NameLab(k).BackColor() != 0xFFFFFF ? u'1' : u'0';
        return mask;
    }
    bool callEditorMirror(bool rectangle, QString& text) override { return editorOf(rectangle).MirrString(text); }

    // Null when there is no square floor, so the caller has to test it; the window is only lent.
    Display* squareFloor() override { return w_.hasDisplay() ? &w_.display() : nullptr; }

private:
    // Does not check that the editor exists; callers ask callEditorShown or open the editor first.
    CallEditor& editorOf(bool rectangle) {
        if (rectangle) return w_.hexCall();
        return w_.callEditor();
    }
    ProgramWindows& w_;
};

}  // namespace

// The editor takes over ownership of its host; the windows behind it must outlive the editor.
void WireFormationEditor(FormEditor& editor, ProgramWindows& windows) {
    editor.connectHost(std::make_unique<FormationNeighbours>(windows));
}

void WireFormationViewer(FormView& viewer, ProgramWindows& windows) {
    viewer.connectHost(std::make_unique<FormationNeighbours>(windows));
}

void WireSearchFrame(SearchFrame& search, ProgramWindows& windows) {
    search.connectHost(std::make_unique<FormationNeighbours>(windows));
}

}  // namespace floorparts
