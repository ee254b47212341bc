// The caller's hands in the tests: a mouse click on a control, sent to the control's own widget,
// and keys typed into a window, delivered through the toolkit's window-system entry to whatever
// control of the window has the focus, as keys from X11 are.
#pragma once

#include "platform/ui/Control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace uiinput {

inline void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent e(type, at, w->mapToGlobal(at), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), mods);
    QApplication::sendEvent(w, &e);
}

// A left click in the middle of the control: press and release.
inline void Click(platform::ui::Control& c) {
    QWidget* w = c.widget();
    if (!w) return;
    Mouse(w, QEvent::MouseButtonPress);
    Mouse(w, QEvent::MouseButtonRelease);
}

// The left button pressed on the control and held, or released.
inline void Press(platform::ui::Control& c) { if (c.widget()) Mouse(c.widget(), QEvent::MouseButtonPress); }
inline void Release(platform::ui::Control& c) { if (c.widget()) Mouse(c.widget(), QEvent::MouseButtonRelease); }

// The toolkit's own entry for a key from the window system (the road a key from X11 takes): the
// window's shortcuts see it first, then the window's focused control gets it.
}  // namespace uiinput
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
namespace uiinput {

// The window the keys reach: the top-level window of the widget, made a native window when it has
// none yet (a window the test never showed).
inline QWindow* KeyWindow(QWidget* w) {
    QWidget* top = w->window();
    if (!top->windowHandle()) top->winId();
    return top->windowHandle();
}

// One key press and release as the window system delivers it to the window that holds `w`: the
// toolkit hands it to whatever control has the focus there (not necessarily `w`), with the fields
// X11 gives a typed key (the key's code, the shift state, the character typed).
inline void SystemKey(QWidget* w, int qtKey, Qt::KeyboardModifiers mods, const QString& text) {
    QWindow* win = KeyWindow(w);
    if (!win) return;
    qt_handleKeyEvent(win, QEvent::KeyPress, qtKey, mods, text, false, 1);
    qt_handleKeyEvent(win, QEvent::KeyRelease, qtKey, mods, text, false, 1);
}

// One key into the window that holds `w`, delivered to the window's focused control as the window
// system delivers it: a character, or Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Escape.
inline void Key(QWidget* w, int qtKey, const QString& text = QString()) {
    SystemKey(w, qtKey, Qt::NoModifier, text);
}

// A character as X11 types it: its key (the letter's capital, the symbol itself), Shift held down
// around capitals and shifted symbols, and the character itself as the text.
inline void TypeChar(QWidget* w, QChar c) {
    static const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
    const bool shift = (c.isLetter() && c.isUpper()) || shifted.contains(c);
    const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
    QWindow* win = KeyWindow(w);
    if (!win) return;
    if (shift) qt_handleKeyEvent(win, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, QString(), false, 1);
    SystemKey(w, key, shift ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    if (shift) qt_handleKeyEvent(win, QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, QString(), false, 1);
}

// A left click as the window system delivers it, at a point of `w` (its middle when none is
// given): the toolkit finds the control under the point in the shown window, gives it the focus as
// its focus policy says, then delivers press and release; the clicked window becomes the active one
// first, as the window manager makes it. False when `w` is not shown.
inline bool SystemClick(QWidget* w, QPoint at = QPoint(-1, -1)) {
    if (!w || !w->isVisible()) return false;
    if (at == QPoint(-1, -1)) at = w->rect().center();
    QWindow* win = KeyWindow(w);
    if (!win) return false;
    // The window manager makes the clicked window the active one.
    if (QApplication::activeWindow() != w->window()) QApplication::setActiveWindow(w->window());
    static int stamp = 1000;   // far apart: two clicks are never a double click
    const QPointF local = w->mapTo(w->window(), at), global = w->mapToGlobal(at);
    qt_handleMouseEvent(win, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, stamp += 5000);
    qt_handleMouseEvent(win, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, stamp += 100);
    return true;
}

// A left click on a row of a list box as the window system delivers it (the row scrolled into
// view first); false when the row is not there or the list is not shown.
inline bool SystemClickRow(platform::ui::Control& list, int row) {
    auto* w = qobject_cast<QListWidget*>(list.widget());
    if (!w || row < 0 || row >= w->count()) return false;
    w->scrollToItem(w->item(row));
    return SystemClick(w->viewport(), w->visualItemRect(w->item(row)).center());
}

// Types a text character by character into the window that holds `target`, as the window system
// delivers keys: each goes to the control that has the focus at that moment. "\n" is Enter,
// "\b" Backspace, "\x1b" Escape.
inline void Type(platform::ui::Control& target, const QString& text) {
    QWidget* w = target.widget();
    if (!w) return;
    for (QChar c : text) {
        if (c == u'\n') Key(w, Qt::Key_Return, QStringLiteral("\r"));
        else if (c == u'\b') Key(w, Qt::Key_Backspace, QStringLiteral("\b"));
        else if (c == u'\x1b') Key(w, Qt::Key_Escape, QStringLiteral("\x1b"));
        else if (c == u' ') Key(w, Qt::Key_Space, QStringLiteral(" "));
        else TypeChar(w, c);
    }
}

// A text typed into a text box as the caller does it: a click into the box first (through the
// window system when its window shows, else the focus a click gives), then the keys, which the
// window delivers to the box now that it has the focus.
inline void TypeInto(platform::ui::Control& box, const QString& text) {
    QWidget* w = box.widget();
    if (!w) return;
    if (!SystemClick(w)) w->setFocus(Qt::MouseFocusReason);
    Type(box, text);
}

}  // namespace uiinput
