// The custom-shortcut editor of a floor window: the call list CList shows the ticked levels' calls
// with their shortcuts, the box CBox takes a new one (DefLab shows the label's own short name),
// and Save writes it to the call's row. The editor's commands (Edit, Save, Default, Close, All)
// are labels of the command router; this part owns the box and the rules.
#pragma once

#include "console/CallPanelControls.h"
#include "console/Neighbours.h"
#include "platform/ui/Controls.h"

#include <cstdint>

class Display;

namespace console {

class ShortcutEditor {
public:
    // panel: the call panel's controls of the same floor.
    ShortcutEditor(Display& floor, CallPanelControls& panel);
    // The console\'s other parts and the neighbours this part reaches (the floor\'s composition).
    void connect(const Neighbours& n) { near_ = n; }

    void SetUp();                 // the box and the default text, hidden until the editor opens
    // MessageText the shortcut, MessageResult the CallID: the shortcut checked and stored.
    void SaveShort();
    // CList filled with the ticked levels' calls: show 0 their shortcuts (the editor), -1 the
    // names of the key option chosen, another value the names alone.
    void LoadCList(int16_t show);
    // A click on the editor's list: the entry's shortcut and default into the box (data n).
    void ShowShortcut(int32_t n);
    void Clear();                 // the box emptied and disabled, the default text emptied, the frame hidden
    void TakeDefault();           // "Default": the box takes the label's own short name
    bool IsOpen() const { return EFrame.Visible(); }   // the keys then type into CBox

    platform::ui::Frame EFrame;   // "EDIT CUSTOM SHORTCUT", beneath the editor's list
    platform::ui::TextBox CBox;   // the shortcut editor's box
    platform::ui::Label DefLab;   // the shortcut editor's default text

private:
    Display& floor_;
    CallPanelControls& panel_;
    Neighbours near_;
};

}  // namespace console
