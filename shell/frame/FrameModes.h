// The main frame's display modes: the child window each mode shows, one at a time. A floor or
// editor registers a function that sets its window up on first use (writing its FormsLoaded
// position) and returns it; until then a mode shows a plain placeholder with its caption.
// A command of a part that is not built says so through NotAvailable ("<what> is not available
// yet.") and does nothing else.
#pragma once

#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class QStackedWidget;
class QWidget;

namespace frame {

class DisplayModes {
public:
    // The modes' child windows live on a stack inside the frame.
    explicit DisplayModes(QWidget& frame);
    ~DisplayModes();
    DisplayModes(const DisplayModes&) = delete;
    DisplayModes& operator=(const DisplayModes&) = delete;

    QStackedWidget* stack() const { return stack_; }

    using ChildFactory = std::function<QWidget*()>;
    // `shown` (optional) runs each time the mode is chosen, before its window shows.
    static void registerChildWindow(int16_t mode, ChildFactory factory, std::function<void()> shown = {});
    static bool hasChildWindow(int16_t mode);
    static void NotAvailable(const QString& what);
    bool ModeAvailable(int16_t mode);   // false after the message for a mode not built

    QWidget* childWindow(int16_t mode);   // the window shown for a mode (set up on first use)
    QWidget* visibleChild() const;
    bool childVisible(int16_t mode) const;
    int16_t DisplayMode() const { return displayMode_; }

    // Runs the mode's `shown` hook.
    void runShown(int16_t mode);
    // Puts the mode's window in front and gives it the keyboard; returns the frame's caption.
    QString show(int16_t mode, QWidget* child);

private:
    QWidget* placeholder(int16_t mode);
    static std::map<int16_t, ChildFactory>& factories();
    static std::map<int16_t, std::function<void()>>& shownHooks();
    QStackedWidget* stack_ = nullptr;
    std::map<int16_t, QWidget*> children_;
    std::vector<QPointer<QWidget>> external_;   // children made by a registered factory (owned by the window owner)
    int16_t displayMode_ = 0;
};

}  // namespace frame
