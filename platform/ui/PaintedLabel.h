// Labels whose background changes after every call (the call labels: several hundred of them
// change colour from one formation to the next) paint their background colour themselves: a
// colour change then stores the colour and repaints the label, where a palette set on the label
// makes the toolkit copy, resolve and hand on the palette and send its change events. What is
// drawn is the same: the label's rectangle filled with its colour (when opaque), then the label.
#pragma once

#include <QColor>
#include <QLabel>

namespace platform::ui {

class Label;

// From now on the label paints its own background (its palette keeps the text colours).
void PaintBackgroundItself(Label& label);

// The widget behind every Label.
class LabelWidget : public QLabel {
public:
    // The colours of a label that paints its own background: the text colours through the
    // palette when they differ from what it holds, the background by the label itself.
    void showColours(const QColor& back, const QColor& fore, const QColor& greyed, bool opaque);
    bool paintsBackground() const { return paintsBack_; }
    void paintBackgroundItself();
    QColor paintedBackground() const { return back_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The palette's text colours: greyed (for a disabled label) only while it is disabled.
    void showTextColours();

    bool paintsBack_ = false;
    bool opaque_ = true;
    QColor back_, fore_, greyed_;
};

}  // namespace platform::ui
