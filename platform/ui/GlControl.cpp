#include "platform/ui/GlControl.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QVBoxLayout>

#if QT_CONFIG(xcb) && defined(VQ_HAVE_XCB)
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#endif

#include <cstdlib>

namespace platform::ui {

namespace {
class GlSurface : public QOpenGLWidget {
public:
    explicit GlSurface(GlControl& owner, QWidget* parent) : QOpenGLWidget(parent), owner_(owner) {
        QSurfaceFormat f;
        f.setRenderableType(QSurfaceFormat::OpenGL);
        f.setProfile(QSurfaceFormat::CompatibilityProfile);
        f.setVersion(2, 1);
        f.setDepthBufferSize(24);
        setFormat(f);
    }

protected:
    void initializeGL() override {
        if (owner_.onInitialize) owner_.onInitialize();
    }
    void paintGL() override {
        if (owner_.On() && owner_.onPaint) owner_.onPaint();
    }

private:
    GlControl& owner_;
};
}  // namespace

namespace {
std::optional<bool> declared;
bool probed = false;

// Makes a context: this loads the OpenGL driver, which stays loaded (with a software renderer such
// as Mesa's llvmpipe, some 90 MB), so it is asked only when a 3D view is wanted.
bool machineHasOpenGL() {
    static const bool available = [] {
        probed = true;
        if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
            QGuiApplication::platformName() == QLatin1String("minimal"))
            return false;
        QOpenGLContext context;
        if (!context.create()) return false;
        QOffscreenSurface surface;
        surface.setFormat(context.format());
        surface.create();
        if (!context.makeCurrent(&surface)) return false;
        context.doneCurrent();
        return true;
    }();
    return available;
}

// Asked of the window system without making a context: whether its display offers OpenGL at all.
bool displayOffersOpenGL() {
    static const bool offered = [] {
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return false;
#if QT_CONFIG(xcb) && defined(VQ_HAVE_XCB)
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->connection()) {
            xcb_connection_t* c = x11->connection();
            static const char glx[] = "GLX";
            xcb_query_extension_reply_t* reply =
                xcb_query_extension_reply(c, xcb_query_extension(c, sizeof glx - 1, glx), nullptr);
            const bool present = reply && reply->present;
            std::free(reply);
            return present;
        }
#endif
        return machineHasOpenGL();   // another window system: asked by making a context
    }();
    return offered;
}
}  // namespace

bool OpenGLAvailable() { return declared ? *declared : machineHasOpenGL(); }
bool OpenGLOffered() {
    if (declared) return *declared;
    return probed ? machineHasOpenGL() : displayOffersOpenGL();
}
void SetOpenGLAvailable(std::optional<bool> available) { declared = available; }

GlControl::GlControl(Container& parent) : Control(parent) {
    auto* host = new QWidget;
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    bridgeClicks_ = false;
    setWidget(host);
    // The OpenGL widget is made by the set-up call, when a 3D view opens: until then the driver is
    // not loaded and the window is composed without OpenGL.
}

bool GlControl::SetUp() {
    if (!gl_) {
        if (!machineHasOpenGL() || !widget()) return false;
        gl_ = new GlSurface(*this, widget());
        widget()->layout()->addWidget(gl_);
        gl_->show();
    }
    return MakeCurrent();
}

void GlControl::Finish() { DoneCurrent(); }

void GlControl::setOn(bool on) {
    on_ = on;
    if (on) RequestPaint();
}

int GlControl::PixelWidth() const { return gl_ ? gl_->width() : Twips::toPixelsX(Width()); }
int GlControl::PixelHeight() const { return gl_ ? gl_->height() : Twips::toPixelsY(Height()); }

bool GlControl::MakeCurrent() {
    // The context is made when the control first shows inside its window (made earlier, it would
    // not share its picture with the window's composition).
    if (!gl_ || !gl_->context() || !gl_->context()->isValid()) return false;
    gl_->makeCurrent();
    return true;
}

void GlControl::DoneCurrent() {
    if (gl_ && gl_->context()) gl_->doneCurrent();
}

void GlControl::RequestPaint() {
    if (gl_) gl_->update();
}

QImage GlControl::Grab() { return gl_ ? gl_->grabFramebuffer() : QImage(); }

}  // namespace platform::ui
