/*
 * Drives an OpenGL control that can cover a window's 2D picture. SetUpView wires the events,
 * DDDInitialize lays out the control and its buttons, and Show3D swaps the control with the
 * picture. Build keeps the latest figures and compiles them into the lists that DDDDisplay paints.
 * Tilt and turn are globals shared by the views, so a camera step goes to the view host with
 * LastFrameMessage to have the figures built again. Through the camera pointer, button presses can
 * drive another view's repeat timer.
 */
#include "links/View3D.h"

#include "links/CameraButtons.h"
#include "links/ViewHost.h"

#include "engine/Display.h"
#include "shell/Globals.h"
#include "viewer3d/scene/Figures.h"

#include <QWidget>

#include <cmath>

using platform::ui::Twips;

namespace links {

View3D::View3D(platform::ui::Container& window, platform::ui::Control& picture)
    : gCtl(window), DBut(window), TTimer(window), picture_(picture) {}

void View3D::SetUpView(double left, double top) {
    gCtl.Move(left, top, 4995, 4995);
    gCtl.setVisible(false);
    gCtl.onPaint = [this] {
        if (ViewMode == 0) DDDDisplay();
    };
    // A context made after the first figures were asked for gets them now.
    gCtl.onInitialize = [this] {
        prepareContext();
        // Figures kept by Build win over the last position text, because they bring their own
        // scheme and marks. The fallback is compiled with no mark set and is not stored in last_.
        if (last_) {
            compile(*last_);
        } else if (!LastFrameMessage.isEmpty()) {
            const int n = traits.lists ? traits.lists() : 8;
            const QString scheme = StartMode == 3 ? QString() : viewHost().squareColourScheme();
            compile({scene3d::RecordsOrHome(LastFrameMessage, n), scheme, {}});
        }
    };
    gCtl.onMouseDown = [this](int button, int shift, double x, double y) {
        onGCtlMouseDown(button, shift, Twips::toPixelsX(x), Twips::toPixelsY(y));
    };
    gCtl.onMouseUp = [this](int, int, double, double) { onGCtlMouseUp(); };
    for (int i = 1; i <= 4; ++i) {
        platform::ui::CommandButton& b = DBut(i);
        SetUpCameraButton(b, i);
        b.onMouseDown = [this, i](int, int, double, double) { onDButMouseDown(i); };
        b.onMouseUp = [this](int, int, double, double) { onDButMouseUp(); };
        // Where a click adds no step, a press shorter than one timer interval changes nothing.
        if (traits.clickSteps) b.onClick = [this, i] { onDButClick(i); };
    }
    TTimer.setInterval(150);
    TTimer.setEnabled(false);
    TTimer.onTimer = [this] { onTTimerTimer(); };
}

void View3D::Show3D(bool on) {
    for (int i = 1; i <= 4; ++i) DBut(i).setVisible(on);
    picture_.setVisible(!on);
    gCtl.setVisible(on);
    if (!on) return;
    // The control takes the picture's place among the window's controls, the camera buttons just
    // over it: what lies over the picture (a panel unfolded over the floor) stays over the view.
    QWidget* pic = picture_.widget();
    QWidget* view = gCtl.widget();
    // QWidget::stackUnder only orders siblings, so with different parents the stacking stays as it
    // is.
    if (!pic || !view || pic->parentWidget() != view->parentWidget()) return;
    // Each stackUnder puts a widget directly below the picture, so from the bottom the order grows
    // to view, buttons 1 to 4, picture. Moving the picture under the view last gives picture,
    // view, buttons.
    view->stackUnder(pic);
    for (int i = 1; i <= 4; ++i)
        if (QWidget* b = DBut(i).widget(); b && b->parentWidget() == pic->parentWidget()) b->stackUnder(pic);
    pic->stackUnder(view);
}

// ---- set-up and painting ---------------------------------------------------------------------------

int16_t View3D::DDDInitialize() {
    const double s = traits.scaled ? ScaleFactor : 1.0;
    CameraTilt = -63;
    CameraTurn = 0;
    if (traits.size > 0) gCtl.Move(picture_.Left(), picture_.Top(), std::trunc(traits.size * s), std::trunc(traits.size * s));
    const double L = gCtl.Left(), T = gCtl.Top(), W = gCtl.Width(), H = gCtl.Height();
    // Offsets are truncated after scaling: a factor of 1.5 gives 3525 and 292. With a width of
    // 4995 at factor 1, the right-hand button starts at L + 4800.
    const double c = std::trunc(2350 * s), edge = std::trunc(195 * s);
    const int top = traits.tiltSwapped ? 2 : 1, bottom = traits.tiltSwapped ? 1 : 2;
    DBut(top).Move(L + c, T);
    DBut(bottom).Move(L + c, T + H - edge);
    DBut(3).Move(L, T + c);
    DBut(4).Move(L + W - edge, T + c);
    for (int i = 1; i <= 4; ++i) DBut(i).ZOrder(0);
    if (gCtl.SetUp()) prepareContext();   // else when the context is made
    GlReady = true;
    gCtl.setOn(true);
    gCtl.Finish();
    return -1;
}

void View3D::DDDDisplay() {
    // Scene3DBusy is shared, so a paint that arrives during another one returns at once. A view
    // without a serving function paints nothing, while a missing near function counts as near.
    if (!traits.serving || !traits.serving() || Scene3DBusy != 0) return;
    Scene3DBusy = -1;
    const scene3d::Camera camera{CameraTilt, CameraTurn};
    const bool near = !traits.near || traits.near();
    scene3d::SetPerspective(gCtl.PixelWidth(), gCtl.PixelHeight(), 1.0);
    scene3d::PaintLists(camera, scene3d::FloorTranslation(camera, !near), traits.lists ? traits.lists() : 8);
    Scene3DBusy = 0;
}

void View3D::prepareContext() {
    scene3d::SetUpLighting();
    scene3d::SetPerspective(gCtl.PixelWidth(), gCtl.PixelHeight(), 1.0);
}

void View3D::Build(const QString& records, const QString& scheme, const std::array<bool, 13>& marks) {
    // Has to come before the early return, or figures asked for without a context would be lost to
    // onInitialize.
    last_ = Figures{records, scheme, marks};
    if (!gCtl.MakeCurrent()) return;   // without OpenGL the control stays an empty panel
    compile(*last_);
    gCtl.DoneCurrent();
    gCtl.RequestPaint();
}

void View3D::compile(const Figures& figures) {
    scene3d::FigureRequest request;
    request.text = figures.records;
    // The text length decides count and floor together: 95 characters still give 8 figures on the
    // square, 96 give 12 on the rectangle.
    request.count = figures.records.size() >= 96 ? 12 : 8;
    request.floor = request.count == 12 ? scene3d::Floor::Rectangle : scene3d::Floor::Square;
    request.scheme = figures.scheme;
    request.marks = figures.marks;
    request.pi = Pi;
    scene3d::BuildFigures(request);
}

// ---- camera ------------------------------------------------------------------------------------------

void View3D::step(int index) {
    // The step is tried on a copy, so one that CameraStep turns down leaves the shared angles
    // alone and ends the repeat.
    scene3d::Camera cam{CameraTilt, CameraTurn};
    if (!scene3d::CameraStep(cam, index)) {
        TTimer.setEnabled(false);
        return;
    }
    CameraTilt = int16_t(cam.tilt);
    CameraTurn = int16_t(cam.turn);
    viewHost().update3D(LastFrameMessage);
}

void View3D::onGCtlMouseDown(int, int, double x, double y) {
    // A negative zone puts the camera back to its starting angles, zero does nothing, and a
    // positive one acts like holding the camera button of that number.
    const int zone = scene3d::FloorZone(x, y, ScaleFactor);
    if (zone < 0) {
        CameraTilt = -63;
        CameraTurn = 0;
        viewHost().update3D(LastFrameMessage);
        return;
    }
    if (zone > 0) camera->onDButMouseDown(zone);
}

void View3D::onGCtlMouseUp() { camera->TTimer.setEnabled(false); }

void View3D::onDButMouseDown(int index) {
    if (index < 1) return;
    if (camera != this) {
        camera->onDButMouseDown(index);
        return;
    }
    // The interval itself carries the button number: button 3 sets 153 ms, and onTTimerTimer
    // subtracts 150 to get 3 back. Both places must keep the same base.
    TTimer.setInterval(150 + index);
    TTimer.setEnabled(true);
}

void View3D::onDButMouseUp() { camera->TTimer.setEnabled(false); }

void View3D::onDButClick(int index) {
    if (camera != this) camera->onDButClick(index);
    else step(index);
}

void View3D::onTTimerTimer() {
    // The resting interval of 150 decodes to 0 and moves nothing.
    const int k = TTimer.Interval() - 150;
    if (k >= 1 && k <= 4) step(k);
}

}  // namespace links
