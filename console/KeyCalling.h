// Keyboard calling of a floor window: the typing panel (KLab(1) the typed text, KLab(2) what it
// resolved to), the window's key handler, the hidden box Target that keeps the keys coming, and
// the actives shortcut list ActList behind the "A" label. The grammar itself is
// console/KeyGrammar; this part gathers its inputs from the window and carries out its actions.
// The rectangle's grammar and shortcut help are its HexKeyCalling.
#pragma once

#include "console/CallPanelControls.h"
#include "console/Neighbours.h"
#include "console/KeyGrammar.h"
#include "platform/time/Timer.h"
#include "platform/ui/Controls.h"

#include <QString>

#include <cstdint>
#include <vector>

class Display;

namespace console {

class KeyCalling {
public:
    // panel: the call panel's controls of the same floor.
    KeyCalling(Display& floor, CallPanelControls& panel);
    // The console\'s other parts and the neighbours this part reaches (the floor\'s composition).
    void connect(const Neighbours& n) { near_ = n; }
    virtual ~KeyCalling() = default;
    KeyCalling(const KeyCalling&) = delete;
    KeyCalling& operator=(const KeyCalling&) = delete;

    virtual void SetUpKeys();     // LoadForm: the typing panel and the actives list
    virtual void onFormKeyPress(int& key);
    // The typed text against what can be called now (the grammar's last step).
    virtual void KeyCall();
    void ChkActShort(const QString& text);   // MessageText -> MessageResult, the spoken name
    void ListActNames();          // the actives shortcut list, measured with the options panel's SizeLab
    void onANmeLabClick();
    void onActListClick();
    // The key option 9..11 (0 none): the rectangle types with the square's.
    int16_t KeyOption();

    void showTyping();            // the typing value onto KLab(1), KLab(2)
    // The typing labels emptied (an actives label was clicked, a refused text's moment is over),
    // on the touch floor too.
    void ClearTyping();
    // How long a refused text stays shown in red before it goes.
    static constexpr int RefusedMs = 700;
    std::vector<KEntry> kEntries() const;

    Typing typing;                // KLab(1), KLab(2) as a value
    platform::ui::TextBox Target; // out of sight: it only keeps the keys coming
    platform::ui::Label ANmeLab;  // "A": the actives shortcuts
    platform::ui::ListBox ActList;
    platform::Timer RefusedTimer; // ends the moment a refused text stays shown

protected:
    Display& floor_;
    CallPanelControls& panel_;
    Neighbours near_;
    bool editorBoxHasKeys();      // the custom-shortcut editor's box or the routine save panel types
    void typingShown(const KeyOutcome& out);   // a refused text's moment begins, a new key ends it
    void selectActives(int id, bool clearMarks);   // a typed actives id chosen as its buttons choose it
    void runTyped(int32_t code);                   // a typed call run as its label would run it
};

}  // namespace console
