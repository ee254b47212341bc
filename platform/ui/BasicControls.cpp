// The simple controls of the ui kit on top of Qt widgets.
#include "platform/ui/BasicControls.h"

#include "platform/ui/PaintedLabel.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace platform::ui {

// ---- Label --------------------------------------------------------------------------------------

namespace {
// A label without a tip of its own whose caption it cannot show whole (a long routine name, say)
// shows the whole caption as its tool tip.
class CaptionTip : public QObject {
public:
    explicit CaptionTip(const Label* label, QLabel* widget) : QObject(widget), label_(label), widget_(widget) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !label_->ToolTipText().isEmpty() || label_->WordWrap())
            return QObject::eventFilter(watched, event);
        const QString caption = label_->Caption();
        const QFontMetricsF fm(widget_->font());
        double widest = 0;
        for (const QString& line : caption.split(u'\n')) widest = std::max(widest, fm.horizontalAdvance(line));
        if (caption.isEmpty() || widest <= widget_->contentsRect().width()) return QObject::eventFilter(watched, event);
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), caption, widget_);
        return true;
    }

private:
    const Label* label_;
    QLabel* widget_;
};
}  // namespace

// ---- LabelWidget --------------------------------------------------------------------------------

void PaintBackgroundItself(Label& label) {
    if (auto* w = dynamic_cast<LabelWidget*>(label.widget())) w->paintBackgroundItself();
}

void LabelWidget::paintBackgroundItself() {
    if (paintsBack_) return;
    // The colours the palette shows now are the label's: the background is taken over from it.
    const QPalette& now = palette();
    back_ = now.color(QPalette::Active, QPalette::Window);
    fore_ = now.color(QPalette::Active, QPalette::WindowText);
    greyed_ = now.color(QPalette::Disabled, QPalette::WindowText);
    opaque_ = autoFillBackground();
    paintsBack_ = true;
    setAutoFillBackground(false);
}

void LabelWidget::showColours(const QColor& back, const QColor& fore, const QColor& greyed, bool opaque) {
    const bool repaint = opaque != opaque_ || (opaque && back != back_);
    back_ = back;
    fore_ = fore;
    greyed_ = greyed;
    opaque_ = opaque;
    showTextColours();
    if (repaint) update();
}

void LabelWidget::showTextColours() {
    const QPalette& now = palette();
    const bool disabled = !isEnabled();
    bool same = true;
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        same = same && now.color(QPalette::Active, role) == fore_ && now.color(QPalette::Inactive, role) == fore_ &&
               (!disabled || now.color(QPalette::Disabled, role) == greyed_);
    if (same) return;
    QPalette pal = now;
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        pal.setColor(QPalette::Active, role, fore_);
        pal.setColor(QPalette::Inactive, role, fore_);
        pal.setColor(QPalette::Disabled, role, greyed_);
    }
    setPalette(pal);
}

void LabelWidget::paintEvent(QPaintEvent* event) {
    if (paintsBack_ && opaque_) {
        QPainter p(this);
        p.fillRect(rect(), back_);
    }
    QLabel::paintEvent(event);
}

void LabelWidget::changeEvent(QEvent* event) {
    // A disabled label's text is drawn in the greyed colour made for its background.
    if (paintsBack_ && event->type() == QEvent::EnabledChange && !isEnabled()) showTextColours();
    QLabel::changeEvent(event);
}

Label::Label(Container& parent) : Control(parent) {
    label_ = new LabelWidget;
    label_->installEventFilter(new CaptionTip(this, label_));
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A framed label would otherwise indent its text by half an "x" from the edges it is aligned
    // to - the top edge too - which pushes the lower part of a caption out of a low label.
    label_->setIndent(0);
    setWidget(label_);
}

void Label::setCaption(const QString& caption) {
    caption_ = caption;
    label_->setText(caption);
    if (onChange) onChange(caption);
}

void Label::setAlignment(int alignment) {
    alignment_ = alignment;
    const Qt::Alignment h = alignment == 1 ? Qt::AlignRight
                            : alignment == 2 ? Qt::AlignHCenter
                                             : Qt::AlignLeft;
    label_->setAlignment(h | Qt::AlignTop);
}

void Label::setBorderStyle(int style) {
    borderStyle_ = style ? 1 : 0;
    label_->setFrameStyle(borderStyle_ ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
}

void Label::setWordWrap(bool on) {
    wordWrap_ = on;
    label_->setWordWrap(on);
}

double Label::TextWidth(const QString& text) const {
    return QFontMetricsF(label_->font()).horizontalAdvance(text) * Twips::twipsPerPixelX();
}

// ---- CommandButton ------------------------------------------------------------------------------

CommandButton::CommandButton(Container& parent) : Control(parent) {
    bridgeClicks_ = false;
    button_ = new QPushButton;
    button_->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(button_, &QPushButton::clicked, button_, [this] { if (onClick) onClick(); });
    setWidget(button_);
}

void CommandButton::setCaption(const QString& caption) {
    caption_ = caption;
    button_->setText(caption);
}

void CommandButton::Click() {
    if (Enabled() && onClick) onClick();
}

// ---- CheckBox -----------------------------------------------------------------------------------

namespace {
// A user's click toggles between unchecked and checked only; greyed is set in code.
class TwoStateClickBox : public QCheckBox {
protected:
    void nextCheckState() override {
        setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
    }
};
}  // namespace

CheckBox::CheckBox(Container& parent) : Control(parent) {
    bridgeClicks_ = false;
    box_ = new TwoStateClickBox;
    box_->setTristate(true);
    QObject::connect(box_, &QCheckBox::clicked, box_, [this] {
        value_ = box_->checkState() == Qt::Checked ? 1 : box_->checkState() == Qt::Unchecked ? 0 : 2;
        if (onClick) onClick();
    });
    setWidget(box_);
}

void CheckBox::setCaption(const QString& caption) {
    caption_ = caption;
    box_->setText(caption);
}

void CheckBox::setValue(int value) {
    value = std::clamp(value, 0, 2);
    if (value == value_) return;
    value_ = value;
    box_->setCheckState(value == 0 ? Qt::Unchecked : value == 1 ? Qt::Checked : Qt::PartiallyChecked);
    if (onClick) onClick();
}

// ---- OptionButton -------------------------------------------------------------------------------

OptionButton::OptionButton(Container& parent) : Control(parent) {
    bridgeClicks_ = false;
    button_ = new QRadioButton;
    QObject::connect(button_, &QRadioButton::toggled, button_, [this](bool on) {
        if (on && onClick) onClick();
    });
    setWidget(button_);
}

void OptionButton::setCaption(const QString& caption) {
    caption_ = caption;
    button_->setText(caption);
}

bool OptionButton::Value() const { return button_->isChecked(); }

void OptionButton::setValue(bool value) {
    if (value) {
        button_->setChecked(true);
        return;
    }
    // Qt keeps the checked member of a group checked; the system may clear it.
    button_->setAutoExclusive(false);
    button_->setChecked(false);
    button_->setAutoExclusive(true);
}

// ---- Frame --------------------------------------------------------------------------------------

Frame::Frame(Container& parent) : Control(parent) {
    box_ = new QGroupBox;
    setWidget(box_);
}

void Frame::setCaption(const QString& caption) {
    caption_ = caption;
    box_->setTitle(caption);
}

void Frame::setBorderStyle(int style) {
    borderStyle_ = style ? 1 : 0;
    box_->setFlat(borderStyle_ == 0);
}

// ---- TextBox ------------------------------------------------------------------------------------

TextBox::TextBox(Container& parent, bool multiLine) : Control(parent) {
    backColor_ = SystemColor::WindowBackground;
    foreColor_ = SystemColor::WindowText;
    bridgeClicks_ = true;
    if (multiLine) {
        multi_ = new QPlainTextEdit;
        QObject::connect(multi_, &QPlainTextEdit::textChanged, multi_, [this] {
            if (trimming_) return;
            if (maxLength_ > 0 && multi_->toPlainText().size() > maxLength_) {
                trimming_ = true;
                multi_->setPlainText(multi_->toPlainText().left(maxLength_));
                multi_->moveCursor(QTextCursor::End);
                trimming_ = false;
            }
            if (onChange) onChange();
        });
        setWidget(multi_);
    } else {
        line_ = new QLineEdit;
        // The length limit is kept here, not by the line edit: a pasted text longer than the
        // limit loses its surrounding blanks before it is cut (" 34" in a box of two is "34").
        QObject::connect(line_, &QLineEdit::textChanged, line_, [this] {
            if (trimming_) return;
            if (maxLength_ > 0 && line_->text().size() > maxLength_) {
                // A key typed into a full box is refused, as before; a paste is cut to the limit.
                const QString trimmed = line_->text().trimmed();
                const bool typedIntoFull = trimmed.size() > maxLength_ && line_->text().size() == lineText_.size() + 1 &&
                                           lineText_.size() >= maxLength_;
                trimming_ = true;
                line_->setText(typedIntoFull ? lineText_ : trimmed.left(maxLength_));
                trimming_ = false;
                if (line_->text() == lineText_) return;
            }
            lineText_ = line_->text();
            if (onChange) onChange();
        });
        setWidget(line_);
    }
}

QString TextBox::Text() const { return multi_ ? multi_->toPlainText() : line_->text(); }

void TextBox::setText(const QString& text) {
    const QString t = maxLength_ > 0 ? text.left(maxLength_) : text;
    if (t == Text()) return;
    if (multi_) multi_->setPlainText(t);
    else line_->setText(t);
}

void TextBox::setMaxLength(int length) {
    maxLength_ = std::max(0, length);
    if (maxLength_ > 0 && Text().size() > maxLength_) setText(Text().left(maxLength_));
}

void TextBox::setLocked(bool locked) {
    locked_ = locked;
    if (multi_) multi_->setReadOnly(locked);
    else line_->setReadOnly(locked);
}

int TextBox::SelStart() const {
    if (multi_) return multi_->textCursor().selectionStart();
    return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
}

int TextBox::SelLength() const {
    if (multi_) {
        const QTextCursor c = multi_->textCursor();
        return c.selectionEnd() - c.selectionStart();
    }
    return line_->selectionLength();
}

void TextBox::select(int start, int length) {
    const int size = int(Text().size());
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    if (multi_) {
        QTextCursor c = multi_->textCursor();
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        multi_->setTextCursor(c);
    } else if (length > 0) {
        line_->setSelection(start, length);
    } else {
        line_->deselect();
        line_->setCursorPosition(start);
    }
}

void TextBox::setSelStart(int start) { select(start, 0); }
void TextBox::setSelLength(int length) { select(SelStart(), length); }

QString TextBox::SelText() const {
    if (multi_) return multi_->textCursor().selectedText();
    return line_->selectedText();
}

void TextBox::setSelText(const QString& text) {
    if (locked_) return;
    if (multi_) multi_->insertPlainText(text);
    else line_->insert(text);
}

void TextBox::setBorderStyle(int style) {
    borderStyle_ = style ? 1 : 0;
    if (line_) {
        line_->setFrame(borderStyle_ == 1);
    } else {
        multi_->setFrameStyle(borderStyle_ ? int(QFrame::Box) | int(QFrame::Plain) : int(QFrame::NoFrame));
        multi_->setLineWidth(1);
    }
}

double TextBox::TextMarginTwips() const {
    if (!multi_) return 0;
    return Twips::fromPixelsX(int(std::lround(multi_->document()->documentMargin())));
}

void TextBox::typeReplacement(int keyAscii) {
    if (locked_ || keyAscii < 32) return;
    setSelText(QString(QChar(char16_t(keyAscii))));
}

// ---- ScrollBar ----------------------------------------------------------------------------------

ScrollBar::ScrollBar(Container& parent, Qt::Orientation orientation) : Control(parent) {
    bridgeClicks_ = false;
    bar_ = new QScrollBar(orientation);
    bar_->setSingleStep(1);
    bar_->setPageStep(1);
    QObject::connect(bar_, &QScrollBar::valueChanged, bar_, [this] {
        if (bar_->isSliderDown()) {
            if (onScroll) onScroll();
        } else if (onChange) {
            onChange();
        }
    });
    QObject::connect(bar_, &QScrollBar::sliderReleased, bar_, [this] { if (onChange) onChange(); });
    setWidget(bar_);
    applyRange();
}

void ScrollBar::applyRange() {
    bar_->setRange(std::min(min_, max_), std::max(min_, max_));
    bar_->setInvertedAppearance(min_ > max_);
    bar_->setInvertedControls(min_ > max_);
}

void ScrollBar::setMin(int v) {
    min_ = v;
    applyRange();
}
void ScrollBar::setMax(int v) {
    max_ = v;
    applyRange();
}
int ScrollBar::Value() const { return bar_->value(); }
void ScrollBar::setValue(int v) { bar_->setValue(std::clamp(v, bar_->minimum(), bar_->maximum())); }
int ScrollBar::SmallChange() const { return bar_->singleStep(); }
void ScrollBar::setSmallChange(int v) { bar_->setSingleStep(std::max(1, v)); }
int ScrollBar::LargeChange() const { return bar_->pageStep(); }
void ScrollBar::setLargeChange(int v) { bar_->setPageStep(std::max(1, v)); }

// ---- Shape --------------------------------------------------------------------------------------

namespace {
class ShapeWidget : public QWidget {
public:
    explicit ShapeWidget(const Shape* shape) : shape_(shape) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        shape_->paint(p, rect());
    }

private:
    const Shape* shape_;
};
}  // namespace

Shape::Shape(Container& parent) : Control(parent) {
    backStyle_ = 0;
    backColor_ = rgb(255, 255, 255);
    setWidget(new ShapeWidget(this));
}

void Shape::setShape(int kind) {
    kind_ = std::clamp(kind, 0, 5);
    Refresh();
}
void Shape::setBorderColor(OleColor colour) {
    borderColor_ = colour;
    Refresh();
}
void Shape::setBorderWidth(int width) {
    borderWidth_ = std::max(1, width);
    Refresh();
}
void Shape::setBorderStyle(int style) {
    borderStyle_ = style ? 1 : 0;
    Refresh();
}
void Shape::setFillColor(OleColor colour) {
    fillColor_ = colour;
    Refresh();
}
void Shape::setFillStyle(int style) {
    fillStyle_ = style ? 1 : 0;
    Refresh();
}

void Shape::paint(QPainter& p, const QRect& area) const {
    QRectF r = area;
    if (kind_ == Square || kind_ == Circle || kind_ == RoundedSquare) {
        const double side = std::min(r.width(), r.height());
        r = QRectF(r.x() + (r.width() - side) / 2, r.y() + (r.height() - side) / 2, side, side);
    }
    const double inset = borderStyle_ ? borderWidth_ / 2.0 : 0;
    r.adjust(inset, inset, -inset, -inset);
    p.setRenderHint(QPainter::Antialiasing, kind_ != Rectangle && kind_ != Square);
    p.setPen(borderStyle_ ? QPen(toQColor(borderColor_), borderWidth_) : QPen(Qt::NoPen));
    if (fillStyle_ == 0) p.setBrush(toQColor(fillColor_));
    else if (backStyle_ == 1) p.setBrush(toQColor(backColor_));
    else p.setBrush(Qt::NoBrush);
    const double radius = std::min(r.width(), r.height()) / 6.0;
    switch (kind_) {
    case Oval: case Circle: p.drawEllipse(r); break;
    case RoundedRectangle: case RoundedSquare: p.drawRoundedRect(r, radius, radius); break;
    default: p.drawRect(r); break;
    }
}

}  // namespace platform::ui
