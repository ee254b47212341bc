#include "tutor/Tutor3D.h"

#include "links/CameraButtons.h"
#include "shell/Globals.h"
#include "viewer3d/scene/Figures.h"
#include "viewer3d/scene/Scene.h"

namespace tutor {

Tutor3D::Tutor3D(platform::ui::Container& window, platform::ui::PictureBox& floor, bool& ready)
    : gCtl(window), DBut(window), TTimer(window), floor_(floor), ready_(ready) {}

void Tutor3D::SetUp() {
    gCtl.Move(floor_.Left(), floor_.Top(), 4995, 4995);
    gCtl.setVisible(false);
    gCtl.onPaint = [this] { DDDDisplay(); };
    gCtl.onInitialize = [this] {
        scene3d::SetUpLighting();
        scene3d::SetPerspective(gCtl.PixelWidth(), gCtl.PixelHeight(), 1.0);
        if (!LastRecords.isEmpty()) compile(LastRecords, QString());
    };
    for (int i = 1; i <= 4; ++i) {
        platform::ui::CommandButton& b = DBut(i);
        links::SetUpCameraButton(b, i);
        b.onMouseDown = [this, i](int, int, double, double) { onDButMouseDown(i); };
        b.onMouseUp = [this](int, int, double, double) { onDButMouseUp(); };
        b.onClick = [this, i] { step(i); };
    }
    TTimer.setInterval(150);
    TTimer.setEnabled(false);
    TTimer.onTimer = [this] { onTTimerTimer(); };
}

void Tutor3D::DDDInitialize() {
    CameraTilt = -63;
    CameraTurn = 0;
    gCtl.Move(floor_.Left(), floor_.Top(), 4995, 4995);
    const double L = gCtl.Left(), T = gCtl.Top(), W = gCtl.Width(), H = gCtl.Height();
    DBut(1).Move(L + 2350, T);
    DBut(2).Move(L + 2350, T + H - 195);
    DBut(3).Move(L, T + 2350);
    DBut(4).Move(L + W - 195, T + 2350);
    for (int i = 1; i <= 4; ++i) DBut(i).ZOrder(0);
    if (gCtl.SetUp()) {
        scene3d::SetUpLighting();
        scene3d::SetPerspective(gCtl.PixelWidth(), gCtl.PixelHeight(), 1.0);
    }
    GlReady = true;
    ready_ = true;
    gCtl.setOn(true);
    gCtl.Finish();
}

void Tutor3D::DDDDisplay() {
    if (CurrentFloor != 3 || Scene3DBusy != 0) return;
    Scene3DBusy = -1;
    const scene3d::Camera camera{CameraTilt, CameraTurn};
    scene3d::SetPerspective(gCtl.PixelWidth(), gCtl.PixelHeight(), 1.0);
    scene3d::PaintLists(camera, scene3d::FloorTranslation(camera, false), 8);
    Scene3DBusy = 0;
}

void Tutor3D::compile(const QString& records, const QString& scheme) {
    scene3d::FigureRequest request;
    request.text = records;
    request.count = 8;
    request.floor = scene3d::Floor::Square;
    request.scheme = scheme;
    request.pi = Pi;
    scene3d::BuildFigures(request);
}

void Tutor3D::Build(const QString& records, const QString& scheme) {
    LastRecords = records;
    if (!GlReady) DDDInitialize();
    if (!gCtl.MakeCurrent()) return;   // without OpenGL the control stays an empty panel
    compile(records, scheme);
    gCtl.DoneCurrent();
    gCtl.RequestPaint();
}

void Tutor3D::Show3D(bool on) {
    for (int i = 1; i <= 4; ++i) DBut(i).setVisible(on);
    floor_.setVisible(!on);
    gCtl.setVisible(on);
    if (!on) return;
    gCtl.ZOrder(0);
    for (int i = 1; i <= 4; ++i) DBut(i).ZOrder(0);   // the camera buttons lie over the view
}

void Tutor3D::step(int index) {
    scene3d::Camera camera{CameraTilt, CameraTurn};
    if (!scene3d::CameraStep(camera, index)) {
        TTimer.setEnabled(false);
        return;
    }
    CameraTilt = int16_t(camera.tilt);
    CameraTurn = int16_t(camera.turn);
    gCtl.RequestPaint();
}

void Tutor3D::onDButMouseDown(int index) {
    if (index < 1) return;
    TTimer.setInterval(150 + index);
    TTimer.setEnabled(true);
}

void Tutor3D::onDButMouseUp() { TTimer.setEnabled(false); }

void Tutor3D::onTTimerTimer() {
    const int k = TTimer.Interval() - 150;
    if (k >= 1 && k <= 4) step(k);
}

}  // namespace tutor
