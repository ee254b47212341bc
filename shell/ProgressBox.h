// The window of a long piece of work: what is being done, how much of it, and "Cancel". While it
// stands the program's other windows take no input; the work reports each step (the window is
// drawn again and a click on Cancel is taken then) and stops at the first step after Cancel.
#pragma once

#include "platform/ui/Controls.h"

#include <QString>

#include <functional>

class ProgressBox : public platform::ui::Form {
public:
    // Shown at once, over the window `over` (or the screen's centre without one).
    explicit ProgressBox(const QString& title, const platform::ui::Form* over = nullptr);
    ~ProgressBox() override;

    // Shows the text and done of total on the bar; false once Cancel was clicked.
    bool step(const QString& text, int done, int total);
    bool cancelled() const { return cancelled_; }

    // Called after each step is on the screen: tests click Cancel from here.
    static inline std::function<void(ProgressBox&)> onStep;

    using Label = platform::ui::Label;
    Label Text{*this};
    platform::ui::Frame BarFrame{*this};
    Label Bar{BarFrame};
    platform::ui::CommandButton Cancel{*this};

private:
    bool cancelled_ = false;
};
