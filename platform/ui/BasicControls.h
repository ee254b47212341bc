// The simple controls of the ui kit: labels, buttons, check and option boxes, frames, text boxes,
// scroll bars and shapes.
#pragma once

#include "platform/ui/Control.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QCheckBox;
class QRadioButton;

namespace platform::ui {

// A text on the window, often used as a flat button (click, double click, mouse down with the
// shift state). Opaque by default.
class Label : public Control {
public:
    explicit Label(Container& parent);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // 0 left, 1 right, 2 centre.
    int Alignment() const { return alignment_; }
    void setAlignment(int alignment);
    // 0 none, 1 a thin line round the label.
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    // Width of a caption in this label's font, in twips (used to measure texts).
    double TextWidth(const QString& text) const;
    // Raised by every setCaption, also when the text is unchanged (a linked item is sent again).
    std::function<void(const QString& caption)> onChange;

private:
    QLabel* label_;
    QString caption_;
    int alignment_ = 0;
    int borderStyle_ = 0;
    bool wordWrap_ = false;
};

class CommandButton : public Control {
public:
    explicit CommandButton(Container& parent);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Runs the click as if the user had pressed the button.
    void Click();

private:
    QPushButton* button_;
    QString caption_;
};

// Value 0 unchecked, 1 checked, 2 greyed. Changing Value (by the user or in code) raises Click;
// a click by the user toggles between unchecked and checked (greyed goes to unchecked).
class CheckBox : public Control {
public:
    explicit CheckBox(Container& parent);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    int Value() const { return value_; }
    void setValue(int value);

private:
    QCheckBox* box_;
    QString caption_;
    int value_ = 0;
};

// Option buttons in one container form one group: choosing one clears the others. Becoming true
// (by the user or in code) raises Click.
class OptionButton : public Control {
public:
    explicit OptionButton(Container& parent);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool Value() const;
    void setValue(bool value);

private:
    QRadioButton* button_;
    QString caption_;
};

// A captioned container; its controls are placed relative to its top-left corner.
class Frame : public Control, public Container {
public:
    explicit Frame(Container& parent);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // 0 no border line, 1 the usual frame.
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);

    QWidget* containerWidget() override { return widget(); }
    Form* form() override { return Control::form(); }

private:
    QGroupBox* box_;
    QString caption_;
    int borderStyle_ = 1;
};

// A frame as the container of the control built in it (a frame given to a frame's constructor
// would be taken for a copy).
inline Container& Inside(Frame& f) { return f; }

// One-line or (chosen when created) multi-line text entry. Change is raised by every change of
// the text, by the user or in code.
class TextBox : public Control {
public:
    explicit TextBox(Container& parent, bool multiLine = false);
    bool MultiLine() const { return multi_ != nullptr; }
    QString Text() const;
    void setText(const QString& text);
    // 0 = no limit.
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int length);
    bool Locked() const { return locked_; }
    void setLocked(bool locked);
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString& text);  // replaces the selection
    // 0 no border, 1 a single line round the box (the default).
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    // The inner margin between the border and the text, in twips.
    double TextMarginTwips() const;

    std::function<void()> onChange;

protected:
    void typeReplacement(int keyAscii) override;

private:
    void select(int start, int length);
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* multi_ = nullptr;
    int maxLength_ = 0;
    bool locked_ = false;
    bool trimming_ = false;
    QString lineText_;   // the line box's text as last accepted (see the length limit)
    int borderStyle_ = 1;
};

// Horizontal or vertical scroll bar. Min may be above Max (the bar then runs the other way).
// Change follows every change of Value except while the thumb is dragged, which raises Scroll.
class ScrollBar : public Control {
public:
    ScrollBar(Container& parent, Qt::Orientation orientation);
    int Min() const { return min_; }
    void setMin(int v);
    int Max() const { return max_; }
    void setMax(int v);
    int Value() const;
    void setValue(int v);  // clamped into the range
    int SmallChange() const;
    void setSmallChange(int v);
    int LargeChange() const;
    void setLargeChange(int v);
    bool hasFont() const override { return false; }

    std::function<void()> onChange;
    std::function<void()> onScroll;

private:
    void applyRange();
    QScrollBar* bar_;
    int min_ = 0, max_ = 32767;
};

class HScrollBar : public ScrollBar {
public:
    explicit HScrollBar(Container& parent) : ScrollBar(parent, Qt::Horizontal) {}
};
class VScrollBar : public ScrollBar {
public:
    explicit VScrollBar(Container& parent) : ScrollBar(parent, Qt::Vertical) {}
};

// A drawn outline (rectangle, square, oval, circle, rounded rectangle or square). Shapes take no
// mouse events; they are transparent unless BackStyle is 1.
class Shape : public Control {
public:
    enum Kind { Rectangle = 0, Square = 1, Oval = 2, Circle = 3, RoundedRectangle = 4,
                RoundedSquare = 5 };
    explicit Shape(Container& parent);
    int ShapeKind() const { return kind_; }
    void setShape(int kind);
    OleColor BorderColor() const { return borderColor_; }
    void setBorderColor(OleColor colour);
    // Pixels.
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int width);
    // 0 no outline, 1 solid.
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    OleColor FillColor() const { return fillColor_; }
    void setFillColor(OleColor colour);
    // 0 solid, 1 transparent.
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int style);
    bool hasFont() const override { return false; }

    // Paints the shape on a painter whose origin is the shape's top-left corner.
    void paint(class QPainter& painter, const QRect& area) const;

protected:
    void applyColors() override { Refresh(); }  // the back colour fills only the shape

private:
    int kind_ = Rectangle;
    OleColor borderColor_ = 0;
    int borderWidth_ = 1;
    int borderStyle_ = 1;
    OleColor fillColor_ = 0;
    int fillStyle_ = 1;
};

}  // namespace platform::ui
