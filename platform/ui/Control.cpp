// Control and Form: geometry, colours, fonts and the translation of Qt events into the
// callbacks of the windows.
#include "platform/ui/Control.h"

#include "platform/ui/ControlArray.h"
#include "platform/ui/Keys.h"
#include "platform/ui/PaintedLabel.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace platform::ui {

namespace {
double tx(double px) { return Twips::fromPixelsX(int(px)); }
double ty(double px) { return Twips::fromPixelsY(int(px)); }

// Key handling shared by controls and forms. Returns true when the event was swallowed.
bool dispatchKeyDown(Form* form, Control* control, QKeyEvent* e) {
    int keyCode = keyCodeFromQt(e->key(), e->modifiers() & Qt::KeypadModifier);
    const int shift = shiftFromQt(e->modifiers());
    if (form && (form->KeyPreview || !control) && form->onKeyDown && keyCode) {
        form->onKeyDown(keyCode, shift);
        if (keyCode == 0) return true;
    }
    if (control && control->onKeyDown && keyCode) {
        control->onKeyDown(keyCode, shift);
        if (keyCode == 0) return true;
    }
    return false;
}
}  // namespace

// Forwards the events of a control's widget to the control's callbacks.
class EventBridge : public QObject {
public:
    enum Role { All, KeysOnly, MouseOnly };
    EventBridge(Control* control, QWidget* watched, Role role)
        : QObject(watched), control_(control), watched_(watched), role_(role) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        Control* c = control_;
        const bool mouse = event->type() == QEvent::MouseButtonPress ||
                           event->type() == QEvent::MouseButtonRelease ||
                           event->type() == QEvent::MouseButtonDblClick ||
                           event->type() == QEvent::MouseMove;
        if ((mouse && role_ == KeysOnly) || (!mouse && role_ == MouseOnly))
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (c->onMouseDown && c->Enabled())
                c->onMouseDown(buttonFromQt(e->button()), shiftFromQt(e->modifiers()),
                               tx(at(e).x()), ty(at(e).y()));
            pressed_ = e->button() == Qt::LeftButton;
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (c->onMouseUp && c->Enabled())
                c->onMouseUp(buttonFromQt(e->button()), shiftFromQt(e->modifiers()),
                             tx(at(e).x()), ty(at(e).y()));
            const bool inside = c->widget() && c->widget()->rect().contains(at(e));
            if (c->bridgeClicks_ && pressed_ && !afterDouble_ && inside &&
                e->button() == Qt::LeftButton && c->onClick && c->Enabled())
                c->onClick();
            pressed_ = false;
            afterDouble_ = false;
            break;
        }
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton && c->onDblClick && c->Enabled()) c->onDblClick();
            afterDouble_ = true;
            pressed_ = false;
            break;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (c->onMouseMove && c->Enabled())
                c->onMouseMove(buttonsFromQt(e->buttons()), shiftFromQt(e->modifiers()),
                               tx(at(e).x()), ty(at(e).y()));
            break;
        }
        case QEvent::KeyPress: {
            auto* e = static_cast<QKeyEvent*>(event);
            if (dispatchKeyDown(c->form(), c, e)) return true;
            int ascii = keyAsciiFromEvent(*e);
            if (ascii) {
                const int typed = ascii;
                Form* f = c->form();
                if (f && f->KeyPreview && f->onKeyPress) f->onKeyPress(ascii);
                if (ascii && c->onKeyPress) c->onKeyPress(ascii);
                if (ascii == 0) return true;
                if (ascii != typed) {
                    c->typeReplacement(ascii);
                    return true;
                }
            }
            break;
        }
        case QEvent::KeyRelease: {
            auto* e = static_cast<QKeyEvent*>(event);
            int keyCode = keyCodeFromQt(e->key(), e->modifiers() & Qt::KeypadModifier);
            const int shift = shiftFromQt(e->modifiers());
            Form* f = c->form();
            if (f && f->KeyPreview && f->onKeyUp && keyCode) f->onKeyUp(keyCode, shift);
            if (keyCode && c->onKeyUp) c->onKeyUp(keyCode, shift);
            if (keyCode == 0) return true;
            break;
        }
        case QEvent::FocusIn:
            if (c->onGotFocus) c->onGotFocus();
            break;
        case QEvent::FocusOut:
            if (c->onLostFocus) c->onLostFocus();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The event's position in the control's own widget (the viewport of a list sits inside it).
    QPoint at(const QMouseEvent* e) const {
        const QPoint p = e->position().toPoint();
        QWidget* w = control_->widget();
        return (w && watched_ != w) ? watched_->mapTo(w, p) : p;
    }

    Control* control_;
    QWidget* watched_;
    Role role_;
    bool pressed_ = false;
    bool afterDouble_ = false;
};

// ---- Control ------------------------------------------------------------------------------------

Control::Control() = default;

Control::Control(Container& parent) : parent_(&parent), form_(parent.form()) {
    if (form_) {
        form_->registerControl(this);
        face_ = form_->typeFace();
    }
    fontName_ = type::family(face_);
}

Control::~Control() {
    if (form_) form_->unregisterControl(this);
    delete widget_.data();
}

void Control::setWidget(QWidget* w) {
    widget_ = w;
    if (parent_ && parent_->containerWidget()) w->setParent(parent_->containerWidget());
    // A control's mouse events are its own; they do not reach the window beneath it.
    w->setAttribute(Qt::WA_NoMousePropagation);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        // Lists and multi-line texts take the mouse in their viewport, the keys themselves.
        w->installEventFilter(new EventBridge(this, w, EventBridge::KeysOnly));
        area->viewport()->installEventFilter(
            new EventBridge(this, area->viewport(), EventBridge::MouseOnly));
        area->viewport()->setMouseTracking(true);
    } else {
        w->installEventFilter(new EventBridge(this, w, EventBridge::All));
        w->setMouseTracking(true);
    }
    applyColors();
    applyFont();
    applyGeometry();
    w->setVisible(visible_);
}

void Control::Move(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    width_ = std::max(0.0, width);
    height_ = std::max(0.0, height);
    applyGeometry();
}

void Control::applyGeometry() {
    if (QWidget* w = widget()) w->setGeometry(Twips::toPixels(left_, top_, width_, height_));
}

void Control::setFontSize(double points) {
    if (points <= 0) return;
    fontSize_ = points;
    applyFont();
}
void Control::setFontBold(bool bold) {
    fontBold_ = bold;
    applyFont();
}
void Control::setFontName(const QString& family) {
    fontName_ = family.isEmpty() ? type::family(face_) : family;
    applyFont();
}

void Control::setFontItalic(bool on) {
    fontItalic_ = on;
    applyFont();
}
void Control::setFontUnderline(bool on) {
    fontUnderline_ = on;
    applyFont();
}
void Control::setFontStrikethru(bool on) {
    fontStrikethru_ = on;
    applyFont();
}

void Control::applyFont() {
    QWidget* w = widget();
    if (!w) return;
    QFont f = type::font(face_, fontSize_, fontBold_, fontName_);
    f.setItalic(fontItalic_);
    f.setUnderline(fontUnderline_);
    f.setStrikeOut(fontStrikethru_);
    w->setFont(f);
}

// The availability pass sets the colours of several hundred labels after every call, most of
// them to what they are already: an unchanged colour changes nothing on the widget.
void Control::setBackColor(OleColor colour) {
    if (colour == backColor_) return;
    backColor_ = colour;
    applyColors();
}
void Control::setForeColor(OleColor colour) {
    if (colour == foreColor_) return;
    foreColor_ = colour;
    applyColors();
}
void Control::setBackStyle(int style) {
    const int s = style ? 1 : 0;
    if (s == backStyle_) return;
    backStyle_ = s;
    applyColors();
}

// The text of a disabled control: its colour drawn most of the way towards the background, so
// that a greyed command reads as greyed on any background the windows give it.
QColor Control::disabledText(const QColor& fore, const QColor& back) {
    auto mix = [](int f, int b) { return (2 * f + 3 * b) / 5; };
    QColor c(mix(fore.red(), back.red()), mix(fore.green(), back.green()), mix(fore.blue(), back.blue()));
    // Text as light as its background (white on white) still has to be told apart: go darker.
    if (std::abs(c.lightness() - back.lightness()) < 60) c = back.lightness() > 127 ? QColor(0x80, 0x80, 0x80) : QColor(0xA0, 0xA0, 0xA0);
    return c;
}

void Control::applyColors() {
    QWidget* w = widget();
    if (!w) return;
    const QColor back = toQColor(backColor_);
    const QColor fore = toQColor(foreColor_);
    const QColor greyed = disabledText(fore, back);
    if (auto* painted = dynamic_cast<LabelWidget*>(w); painted && painted->paintsBackground()) {
        painted->showColours(back, fore, greyed, backStyle_ == 1);
        return;
    }
    // A new palette is set only when a colour differs: setting one makes Qt propagate it to
    // the children and repolish the widget.
    const QPalette& now = w->palette();
    bool same = true;
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
        same = same && now.color(QPalette::Active, role) == back && now.color(QPalette::Inactive, role) == back &&
               now.color(QPalette::Disabled, role) == back;
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        same = same && now.color(QPalette::Active, role) == fore && now.color(QPalette::Inactive, role) == fore &&
               now.color(QPalette::Disabled, role) == greyed;
    if (!same) {
        QPalette pal = now;
        for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base}) pal.setColor(role, back);
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
            pal.setColor(QPalette::Active, role, fore);
            pal.setColor(QPalette::Inactive, role, fore);
            pal.setColor(QPalette::Disabled, role, greyed);
        }
        w->setPalette(pal);
    }
    if (w->autoFillBackground() != (backStyle_ == 1)) w->setAutoFillBackground(backStyle_ == 1);
}

void Control::setVisible(bool visible) {
    visible_ = visible;
    if (QWidget* w = widget()) w->setVisible(visible);
}

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (QWidget* w = widget()) w->setEnabled(enabled);
}

void Control::setToolTipText(const QString& text) {
    toolTip_ = text;
    if (QWidget* w = widget()) w->setToolTip(text);
}

void Control::SetFocus() {
    if (QWidget* w = widget()) w->setFocus(Qt::OtherFocusReason);
}

void Control::ZOrder(int position) {
    if (QWidget* w = widget()) position == 0 ? w->raise() : w->lower();
}

void Control::Refresh() {
    if (QWidget* w = widget()) w->update();
}

// ---- Form ---------------------------------------------------------------------------------------

Form::Form(QWidget* parent, TypeFace face) : QWidget(parent), face_(face) {
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

Form::~Form() {
    // Controls still listed belong to a subclass that is already gone; forget them.
    entries_.clear();
}

bool Form::event(QEvent* e) {
    if (e->type() == QEvent::ShowToParent) AskedFor();
    return QWidget::event(e);
}

void Form::Request() {
    if (isHidden()) show();
    else AskedFor();
}

double Form::Left() const { return Twips::fromPixelsX(x()); }
double Form::Top() const { return Twips::fromPixelsY(y()); }
double Form::Width() const { return Twips::fromPixelsX(QWidget::width()); }
double Form::Height() const { return Twips::fromPixelsY(QWidget::height()); }

void Form::Move(double left, double top, double width, double height) {
    const QRect r = Twips::toPixels(left, top, std::max(0.0, width), std::max(0.0, height));
    move(r.topLeft());
    resize(r.size());
}

void Form::setBackColor(OleColor colour) {
    backColor_ = colour;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(colour));
    setPalette(pal);
}

std::vector<Control*> Form::controls() const {
    std::vector<Control*> out;
    for (const auto& entry : entries_) {
        if (auto* c = std::get_if<Control*>(&entry)) out.push_back(*c);
        else std::get<const ControlArrayBase*>(entry)->collect(out);
    }
    return out;
}

void Form::registerControl(Control* control) { entries_.emplace_back(control); }

void Form::unregisterControl(Control* control) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (auto* c = std::get_if<Control*>(&*it); c && *c == control) {
            entries_.erase(std::next(it).base());
            return;
        }
    }
}

void Form::registerArray(const ControlArrayBase* array) { entries_.emplace_back(array); }

void Form::unregisterArray(const ControlArrayBase* array) {
    std::erase_if(entries_, [array](const auto& entry) {
        auto* a = std::get_if<const ControlArrayBase*>(&entry);
        return a && *a == array;
    });
}

void Form::mousePressEvent(QMouseEvent* e) {
    if (onMouseDown)
        onMouseDown(buttonFromQt(e->button()), shiftFromQt(e->modifiers()), tx(e->position().x()),
                    ty(e->position().y()));
}

void Form::mouseReleaseEvent(QMouseEvent* e) {
    if (onMouseUp)
        onMouseUp(buttonFromQt(e->button()), shiftFromQt(e->modifiers()), tx(e->position().x()),
                  ty(e->position().y()));
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick)
        onClick();
}

void Form::mouseMoveEvent(QMouseEvent* e) {
    if (onMouseMove)
        onMouseMove(buttonsFromQt(e->buttons()), shiftFromQt(e->modifiers()), tx(e->position().x()),
                    ty(e->position().y()));
}

void Form::keyPressEvent(QKeyEvent* e) {
    // A key that a control left unhandled comes up here; with KeyPreview the window saw it first.
    QWidget* focus = QApplication::focusWidget();
    if (KeyPreview && focus && focus != this && isAncestorOf(focus)) return QWidget::keyPressEvent(e);
    if (dispatchKeyDown(this, nullptr, e)) return;
    int ascii = keyAsciiFromEvent(*e);
    if (ascii && onKeyPress) onKeyPress(ascii);
    QWidget::keyPressEvent(e);
}

void Form::keyReleaseEvent(QKeyEvent* e) {
    int keyCode = keyCodeFromQt(e->key(), e->modifiers() & Qt::KeypadModifier);
    if (keyCode && onKeyUp) onKeyUp(keyCode, shiftFromQt(e->modifiers()));
    QWidget::keyReleaseEvent(e);
}

void Form::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (onResize) onResize();
}

void Form::closeEvent(QCloseEvent* e) {
    int cancel = 0;
    if (onQueryUnload) onQueryUnload(cancel);
    if (cancel) e->ignore();
    else e->accept();
}

void PutIn(Control& c, Container& box) {
    QWidget* w = c.widget();
    if (!w || !box.containerWidget()) return;
    w->setParent(box.containerWidget());
    c.Move(c.Left(), c.Top(), c.Width(), c.Height());
    c.setVisible(c.Visible());
}

}  // namespace platform::ui
