// The base of every control of the ui kit, the containers that hold controls, and Form, the base
// class of a window. Properties are in the system's units (twips, 0xBBGGRR colours, points).
#pragma once

#include "platform/ui/Type.h"
#include "platform/ui/Units.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <variant>
#include <vector>

class QEvent;

namespace platform::ui {

class Control;
class ControlArrayBase;
class Form;

// Something controls are placed in: a form, a frame or a picture box. Controls take their
// position from the container's top-left corner.
class Container {
public:
    virtual ~Container() = default;
    virtual QWidget* containerWidget() = 0;
    // The window whose control list the contained controls join.
    virtual Form* form() = 0;
};

// Moves a control's window into another container: controls that live in a panel their control
// array does not name (call labels in their level panel, buttons in a save panel). Geometry stays
// relative to the new container.
void PutIn(Control& c, Container& box);

class Control {
public:
    explicit Control(Container& parent);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The Qt widget behind the control; null for controls that have none (timers).
    QWidget* widget() const { return widget_.data(); }
    Container* parentContainer() const { return parent_; }
    Form* form() const { return form_; }

    // The element number in a control array; -1 for a single control.
    int Index() const { return index_; }
    void setArrayIndex(int index) { index_ = index; }

    // ---- geometry (twips, relative to the container) ----
    virtual bool hasGeometry() const { return widget() != nullptr; }
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void setLeft(double v) { Move(v, top_, width_, height_); }
    void setTop(double v) { Move(left_, v, width_, height_); }
    void setWidth(double v) { Move(left_, top_, v, height_); }
    void setHeight(double v) { Move(left_, top_, width_, v); }
    // Negative sizes are taken as 0.
    virtual void Move(double left, double top, double width, double height);
    void Move(double left, double top) { Move(left, top, width_, height_); }

    // ---- font (points); 0 for controls without a font ----
    // The face follows the window (its type face); FontName names a family explicitly.
    virtual bool hasFont() const { return widget() != nullptr; }
    double FontSize() const { return hasFont() ? fontSize_ : 0.0; }
    void setFontSize(double points);
    bool FontBold() const { return fontBold_; }
    void setFontBold(bool bold);
    QString FontName() const { return fontName_; }
    void setFontName(const QString& family);
    // Font effects: italic, underlined and struck-out type.
    bool FontItalic() const { return fontItalic_; }
    void setFontItalic(bool on);
    bool FontUnderline() const { return fontUnderline_; }
    void setFontUnderline(bool on);
    bool FontStrikethru() const { return fontStrikethru_; }
    void setFontStrikethru(bool on);

    // ---- appearance ----
    OleColor BackColor() const { return backColor_; }
    void setBackColor(OleColor colour);
    OleColor ForeColor() const { return foreColor_; }
    void setForeColor(OleColor colour);
    // 0 transparent, 1 opaque.
    int BackStyle() const { return backStyle_; }
    void setBackStyle(int style);

    // ---- state ----
    // The control's own flag; a visible control in a hidden container is not on screen.
    bool Visible() const { return visible_; }
    virtual void setVisible(bool visible);
    bool Enabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    QString ToolTipText() const { return toolTip_; }
    void setToolTipText(const QString& text);

    void SetFocus();
    // 0 brings the control to the front of its container, 1 sends it to the back.
    void ZOrder(int position = 0);
    void Refresh();

    // ---- events; the window wires its on<Control><Event> handlers here ----
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    // button: 1 left, 2 right, 4 middle (a bit set for MouseMove); shift: 1 Shift, 2 Ctrl,
    // 4 Alt; x, y in twips from the control's top-left corner.
    std::function<void(int button, int shift, double x, double y)> onMouseDown;
    std::function<void(int button, int shift, double x, double y)> onMouseUp;
    std::function<void(int button, int shift, double x, double y)> onMouseMove;
    // keyCode: virtual-key number; setting it to 0 swallows the key.
    std::function<void(int& keyCode, int shift)> onKeyDown;
    std::function<void(int& keyCode, int shift)> onKeyUp;
    // keyAscii: the typed character; 0 swallows it, another code types that one instead.
    std::function<void(int& keyAscii)> onKeyPress;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;

protected:
    // Control without a container (timers made outside a window).
    Control();
    // Derived constructors create their widget and hand it over here: it is placed in the
    // container, takes the stored geometry, colours and font, and its events reach the callbacks.
    void setWidget(QWidget* widget);
    virtual void applyColors();
    // The text colour a disabled control shows on its background.
    static QColor disabledText(const QColor& fore, const QColor& back);
    virtual void applyFont();
    virtual void applyGeometry();
    // Whether mouse press/release on the widget makes Click (buttons report their own clicks).
    bool bridgeClicks_ = true;
    // A key press whose character a handler replaced; text controls type the new one.
    virtual void typeReplacement(int keyAscii) {}

    friend class EventBridge;

    double left_ = 0, top_ = 0, width_ = 1215, height_ = 375;
    double fontSize_ = type::DefaultPoints;
    bool fontBold_ = false;
    bool fontItalic_ = false, fontUnderline_ = false, fontStrikethru_ = false;
    TypeFace face_ = TypeFace::Regular;
    QString fontName_;
    OleColor backColor_ = SystemColor::ButtonFace;
    OleColor foreColor_ = SystemColor::ButtonText;
    int backStyle_ = 1;

private:
    Container* parent_ = nullptr;
    Form* form_ = nullptr;
    QPointer<QWidget> widget_;
    int index_ = -1;
    bool visible_ = true;
    bool enabled_ = true;
    QString tag_;
    QString toolTip_;
};

// A window: the base class of every window of the system. It lists its controls in the order in
// which they were created (a control array counts as one place, expanded by ascending index),
// which is the fixed order used to store, restore and scale the window's layout.
class Form : public QWidget, public Container {
public:
    // face: the type of the window's controls (Narrow for the dense panels).
    explicit Form(QWidget* parent = nullptr, TypeFace face = TypeFace::Regular);
    ~Form() override;

    QWidget* containerWidget() override { return this; }
    Form* form() override { return this; }

    // Window geometry in twips (the widget's position in its parent, its client size).
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double v) { Move(v, Top(), Width(), Height()); }
    void setTop(double v) { Move(Left(), v, Width(), Height()); }
    void setWidth(double v) { Move(Left(), Top(), v, Height()); }
    void setHeight(double v) { Move(Left(), Top(), Width(), v); }
    void Move(double left, double top, double width, double height);
    void Move(double left, double top) { Move(left, top, Width(), Height()); }

    TypeFace typeFace() const { return face_; }

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    OleColor BackColor() const { return backColor_; }
    void setBackColor(OleColor colour);
    // While on, key events of the window's controls reach the window's handlers first.
    bool KeyPreview = false;

    // All controls of the window in their fixed order.
    std::vector<Control*> controls() const;

    std::function<void()> onClick;
    std::function<void(int button, int shift, double x, double y)> onMouseDown;
    std::function<void(int button, int shift, double x, double y)> onMouseUp;
    std::function<void(int button, int shift, double x, double y)> onMouseMove;
    std::function<void(int& keyCode, int shift)> onKeyDown;
    std::function<void(int& keyCode, int shift)> onKeyUp;
    std::function<void(int& keyAscii)> onKeyPress;
    std::function<void()> onResize;
    // Asked before the window closes; setting cancel to non-zero keeps it open.
    std::function<void(int& cancel)> onQueryUnload;

    // The window is asked for: shown, or its menu entry picked again while it shows. A window
    // whose contents could not be read (another program held the database) reads them here.
    virtual void AskedFor() {}
    // The window's menu entry picked: a hidden window is shown, a shown one asked for again.
    void Request();

    // Used by controls and control arrays to join and leave the list.
    void registerControl(Control* control);
    void unregisterControl(Control* control);
    void registerArray(const ControlArrayBase* array);
    void unregisterArray(const ControlArrayBase* array);

protected:
    bool event(QEvent* e) override;   // shown (also inside a hidden window): AskedFor
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    std::vector<std::variant<Control*, const ControlArrayBase*>> entries_;
    OleColor backColor_ = SystemColor::ButtonFace;
    TypeFace face_ = TypeFace::Regular;
};

}  // namespace platform::ui
