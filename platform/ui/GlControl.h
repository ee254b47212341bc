// The 3D control: a child window with an OpenGL drawing context (a compatibility profile for the
// fixed-function drawing of the figures). Its OpenGL widget is made by the set-up call, when a 3D
// view first opens, and only where OpenGL works; without it the control stays an empty panel and
// draws nothing.
#pragma once

#include "platform/ui/Control.h"

#include <QImage>

#include <functional>
#include <optional>

class QOpenGLWidget;

namespace platform::ui {

// Whether this machine can give a window an OpenGL context (never on the offscreen platform,
// where an OpenGL widget cannot work). Asking makes a context and so loads the OpenGL driver.
bool OpenGLAvailable();
// Whether 3D can be offered: the display offers OpenGL (asked of the window system, no driver
// loaded); once a context was made, whether it could be.
bool OpenGLOffered();
// Tests of the windows on the offscreen platform may declare OpenGL present (nullopt: ask the
// machine again); the 3D controls then stay empty panels.
void SetOpenGLAvailable(std::optional<bool> available);

class GlControl : public Control {
public:
    explicit GlControl(Container& parent);

    // The set-up call: makes the context current; false when this machine has no OpenGL or the
    // context is not made yet (it is made when the control first shows; onInitialize runs then).
    bool SetUp();
    // The finishing call of the set-up: releases the context.
    void Finish();
    bool Ready() const { return gl_ != nullptr; }

    // Drawing calls go to the control that is on; a control that is off does not paint.
    bool On() const { return on_; }
    void setOn(bool on);

    // The drawing area in pixels.
    int PixelWidth() const;
    int PixelHeight() const;

    // Makes the context current for drawing calls outside a paint; false when not ready.
    bool MakeCurrent();
    void DoneCurrent();
    // Asks for a paint (the paint event follows from the event loop).
    void RequestPaint();
    // The picture as last painted (empty when not ready).
    QImage Grab();

    // The paint event: raised whenever the control needs a picture while it is on.
    std::function<void()> onPaint;
    // Raised once the drawing context exists, with it current.
    std::function<void()> onInitialize;

private:
    QOpenGLWidget* gl_ = nullptr;
    bool on_ = false;
};

}  // namespace platform::ui
