#include "platform/ui/Application.h"

#include "platform/db/BusyWatch.h"

#include <QAbstractEventDispatcher>
#include <QEvent>

namespace platform::ui {

using platform::EndReadHolds;

namespace {
ActionHook& hook() {
    static ActionHook h;
    return h;
}
}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // A program that waits for the user (idle, or in a question's box) holds no database read:
    // other programs may write meanwhile.
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, [] { ProgramWaits(); });
}

void SetActionHook(ActionHook h) { hook() = std::move(h); }

bool Application::IsAction(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    // A key comes first as a shortcut's override: a combo box's dropped-down list takes Enter
    // (the pick of its entry) there, before any KeyPress.
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::Show:
    case QEvent::Close:
    case QEvent::Timer:
        return true;
    default:
        return false;
    }
}

bool Application::notify(QObject* receiver, QEvent* event) {
    if (!hook() || !IsAction(event)) return QApplication::notify(receiver, event);
    return hook()([&] { return QApplication::notify(receiver, event); });
}

void ProgramWaits() { EndReadHolds(); }

void RunAsAction(const std::function<void()>& fn) {
    if (!hook()) {
        fn();
        return;
    }
    hook()([&] {
        fn();
        return true;
    });
}

}  // namespace platform::ui
