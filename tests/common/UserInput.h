// The caller's hand in the tests: a mouse click on a control and a choice from a combo box's
// drop-down list, sent to the Qt widgets as the user's own events, so that a test runs the same
// road as a click in the program.
#pragma once

#include "platform/ui/Controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

#include <functional>

namespace userinput {

// Told of each control the caller's hand touches below (a test that names the controls it covers
// checks them here); empty: nobody listens.
inline std::function<void(const platform::ui::Control&)>& TouchWatcher() {
    static std::function<void(const platform::ui::Control&)> watcher;
    return watcher;
}
inline void Touching(const platform::ui::Control& c) {
    if (TouchWatcher()) TouchWatcher()(c);
}

// A left press and release in the middle of a widget, as the mouse gives them.
inline void ClickWidget(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(Qt::NoButton),
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

// A left click in the middle of the control; false when the caller could not click it (hidden
// or disabled by the window).
inline bool Click(const platform::ui::Control& c) {
    QWidget* w = c.widget();
    if (!w || !c.Visible() || !c.Enabled()) return false;
    Touching(c);
    ClickWidget(w);
    return true;
}

// A left click on a check box's square (at its left end: a wide box's middle may lie beyond its
// caption, where a click does not reach the box); false when the caller could not click it.
inline bool ClickBox(const platform::ui::Control& c) {
    QWidget* w = c.widget();
    if (!w || !c.Visible() || !c.Enabled()) return false;
    Touching(c);
    const QPointF at(6, w->height() / 2.0);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(Qt::NoButton),
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    return true;
}

// A left click on a row of a list box; false when the row is not there.
inline bool ClickRow(platform::ui::ListBox& list, int row) {
    auto* w = qobject_cast<QListWidget*>(list.widget());
    if (!w || row < 0 || row >= w->count() || !list.Visible() || !list.Enabled()) return false;
    Touching(list);
    w->scrollToItem(w->item(row));
    const QPointF at = QRectF(w->visualItemRect(w->item(row))).center();
    QWidget* port = w->viewport();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, port->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(Qt::NoButton),
                      Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    }
    return w->currentRow() == row;
}

// A double click on a row of a list box (its first click chooses the row, as the user's does);
// false when the row is not there.
inline bool DoubleClickRow(platform::ui::ListBox& list, int row) {
    if (!ClickRow(list, row)) return false;
    auto* w = qobject_cast<QListWidget*>(list.widget());
    const QPointF at = QRectF(w->visualItemRect(w->item(row))).center();
    QWidget* port = w->viewport();
    for (QEvent::Type type : {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, port->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonDblClick ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(Qt::NoButton),
                      Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    }
    return true;
}

// Opens the drop-down list, moves to the item and takes it with Enter, as the user does (also
// the item already shown); false when there is no such item.
inline bool Pick(platform::ui::ComboBox& combo, int index) {
    auto* box = qobject_cast<QComboBox*>(combo.widget());
    if (!box || index < 0 || index >= box->count() || !combo.Visible() || !combo.Enabled()) return false;
    Touching(combo);
    box->showPopup();
    QAbstractItemView* view = box->view();
    view->setCurrentIndex(view->model()->index(index, box->modelColumn(), view->rootIndex()));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    if (box->view()->isVisible()) box->hidePopup();
    return true;
}

// Picks the item whose data is the given value; false when none has it.
inline bool PickData(platform::ui::ComboBox& combo, int32_t data) {
    for (int i = 0; i < combo.ListCount(); ++i)
        if (combo.ItemData(i) == data) return Pick(combo, i);
    return false;
}

}  // namespace userinput
