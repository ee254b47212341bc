// What the formation windows (the editors, the viewers, the search window) need of the program
// around them: the main frame's menus, position and stored options, the help viewer, the call
// editors the search window hands a move to, and the square floor's ROLL record. The windows of
// this folder reach each other through it too, since the window owner makes them. The composition
// answers it (floor/FormationEditorWiring) and hands it to each window when the window is made.
#pragma once

#include "engine/DisplayName.h"
#include <QString>

#include <cstdint>

class Display;
class FormView;
class SearchFrame;

namespace formeditor {

class FormationHost {
public:
    virtual ~FormationHost() = default;

    // ---- The main frame ---------------------------------------------------------------------------
    virtual double mainFrameLeft() = 0;
    virtual double mainFrameTop() = 0;
    virtual void saveOption(int16_t optID, int value) = 0;
    // Every other list of formations and calls read again (Tools > Update Lists).
    virtual void refreshLists() = 0;

    // ---- The help viewer --------------------------------------------------------------------------
    virtual void showHelp(int16_t topic) = 0;

    // ---- The formation viewers and the search window ------------------------------------------------
    virtual bool hasFormViewer(bool rectangle) = 0;
    // The viewer opened through its menu entry (placed, listed and shown as the menu does).
    virtual void openFormViewer(bool rectangle) = 0;
    virtual FormView& formViewer(bool rectangle) = 0;
    // The rectangle viewer closed for good (its menu loads it again).
    virtual void unloadRectangleViewer() = 0;
    virtual bool hasSearchFrame() = 0;
    virtual void openSearchFrame() = 0;   // through its menu entry
    virtual SearchFrame& searchFrame() = 0;

    // ---- The call editors ------------------------------------------------------------------------------
    // Whether the floor's call editor is set up and shown in the main frame.
    virtual bool callEditorShown(bool rectangle) = 0;
    // The move opened in the floor's call editor (set up on first use, emptied through its own
    // Clear, which may be cancelled: false), the floor's search check cleared, and the editor
    // given the frame.
    virtual bool openMoveInCallEditor(bool rectangle, int group, int formID, int32_t mvID) = 0;
    // What a transfer into the shown editor copies to: its formation, its switch of the actives,
    // whether its mirror panel is shown, the mask of its marked active names (six digits), and its
    // mirror of a move's text (false when the text cannot be mirrored).
    virtual int callEditorFormID(bool rectangle) = 0;
    virtual QString callEditorSwitchText(bool rectangle) = 0;
    virtual bool callEditorMirroring(bool rectangle) = 0;
    virtual QString callEditorActivesMask(bool rectangle) = 0;
    virtual bool callEditorMirror(bool rectangle, QString& text) = 0;

    // ---- The square floor ----------------------------------------------------------------------------------
    // The square floor, when it is set up (nullptr before).
    virtual Display* squareFloor() = 0;
};

}  // namespace formeditor
