// Translation of Qt key and mouse codes into the codes the windows' handlers expect.
#include "platform/ui/Keys.h"

#include <QKeyEvent>

namespace platform::ui {

// Turns a Qt key into its virtual-key number by testing the consecutive ranges first, then single
// keys; 0 means no number. Qt gives keypad and main-row digits the same code, so only the keypad
// flag tells them apart, and that test must stand before the plain digit test: 5 becomes 101 on
// the keypad, 53 elsewhere.
int keyCodeFromQt(int k, bool keypad) {
    if (keypad && k >= Qt::Key_0 && k <= Qt::Key_9) return 96 + (k - Qt::Key_0);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
    // Qt numbers the function keys consecutively, so the offset carries over: F5 is 112 + 4 = 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return Key::F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return Key::Back;
    // Qt reports Shift+Tab as Backtab; both become Tab here, and the direction is left to the
    // shift state.
    case Qt::Key_Tab: case Qt::Key_Backtab: return Key::Tab;
    case Qt::Key_Return: case Qt::Key_Enter: return Key::Return;
    case Qt::Key_Shift: return Key::Shift;
    case Qt::Key_Control: return Key::Control;
    case Qt::Key_Alt: return Key::Menu;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return Key::Escape;
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_PageUp: return Key::PageUp;
    case Qt::Key_PageDown: return Key::PageDown;
    case Qt::Key_End: return Key::End;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Insert: return Key::Insert;
    case Qt::Key_Delete: return Key::Delete;
    case Qt::Key_Asterisk: return keypad ? 106 : 0;
    // Off the keypad, plus shares 187 with the equals sign below, so handlers need the shift state
    // to tell them apart.
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    case Qt::Key_AsciiCircum: return 220;
    default: return 0;
    }
}

// Modifiers without a bit in ShiftMask, such as Meta, are dropped; Shift with Ctrl gives 1 | 2 =
// 3.
int shiftFromQt(Qt::KeyboardModifiers m) {
    int shift = 0;
    if (m & Qt::ShiftModifier) shift |= ShiftMask::Shift;
    if (m & Qt::ControlModifier) shift |= ShiftMask::Ctrl;
    if (m & Qt::AltModifier) shift |= ShiftMask::Alt;
    return shift;
}

int buttonFromQt(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return Button::Left;
    case Qt::RightButton: return Button::Right;
    case Qt::MiddleButton: return Button::Middle;
    default: return 0;
    }
}

// Takes the set of buttons held, where buttonFromQt takes a single one: left and right together
// give 3. Other buttons add nothing, so 0 can also mean that only such a button is down.
int buttonsFromQt(Qt::MouseButtons b) {
    int r = 0;
    if (b & Qt::LeftButton) r |= Button::Left;
    if (b & Qt::RightButton) r |= Button::Right;
    if (b & Qt::MiddleButton) r |= Button::Middle;
    return r;
}

int keyAsciiFromEvent(const QKeyEvent& e) {
    // A key held with Alt or Ctrl is a command (a menu's accelerator, a shortcut), never typing:
    // it reaches the key-down handlers only. (AltGr characters come without these modifiers.)
    if (e.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return 0;
    // These keys are decided by key code, so their result does not depend on the text the event
    // carries.
    switch (e.key()) {
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    default: break;
    }
    const QString t = e.text();
    if (t.isEmpty()) return 0;
    const char16_t c = t.at(0).unicode();
    // Letter case is kept, unlike in keyCodeFromQt: a typed "a" gives 97 here, 65 there. Control
    // characters other than these four count as typing nothing.
    return (c >= 32 || c == 8 || c == 13 || c == 27 || c == 9) ? int(c) : 0;
}

}  // namespace platform::ui
