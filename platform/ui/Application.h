// The program's application object: every event that is a user action of its own is delivered
// through the action hook (platform/ui/UserAction.h), so that what every action needs around it
// is there by construction, not action by action.
//
// Its header names the toolkit's application, whose platform header names X11's Display: include
// it after the windows' headers.
#pragma once

#include "platform/ui/UserAction.h"

#include <QApplication>

namespace platform::ui {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The events that are a user action of their own: input, a window shown or closed, a timer.
    static bool IsAction(const QEvent* event);
};

}  // namespace platform::ui
