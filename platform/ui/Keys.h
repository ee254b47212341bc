// Keyboard and mouse codes as the windows' handlers receive them: key codes are the classic
// virtual-key numbers (Enter 13, Escape 27, 'A' 65, F1 112, ...), key presses carry the character
// code, mouse buttons and the shift state are bit sets.
#pragma once

#include <Qt>

class QKeyEvent;

namespace platform::ui {

namespace Button {
constexpr int Left = 1, Right = 2, Middle = 4;
}
namespace ShiftMask {
constexpr int Shift = 1, Ctrl = 2, Alt = 4;
}

namespace Key {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27,
              Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38,
              Right = 39, Down = 40, Insert = 45, Delete = 46, F1 = 112;
}

// The virtual-key number of a Qt key (0 when it has none).
int keyCodeFromQt(int qtKey, bool keypad = false);
int shiftFromQt(Qt::KeyboardModifiers modifiers);
int buttonFromQt(Qt::MouseButton button);
int buttonsFromQt(Qt::MouseButtons buttons);
// The character code of a key press (13 for Enter, 8 for Backspace, 27 for Escape), 0 for a key
// that types nothing, and for any key held with Alt or Ctrl.
int keyAsciiFromEvent(const QKeyEvent& event);

}  // namespace platform::ui
