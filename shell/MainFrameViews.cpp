// MainFrame: the view modes - checkers, the in-window 3D view and the viewer program Velquorin3D
// beside the main window - with the menu entries and the floors' switch pictures; and the 3D
// renderer's two steps: switching the floors between picture and 3D control (DDDAnimate) and
// building the figures of a position text (DDDUpdate). The floors' views themselves are the
// neighbours' (the composition switches them).
#include "platform/ports/Ports.h"
#include "platform/ui/GlControl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Units.h"
#include "shell/Globals.h"
#include "shell/LogModule.h"
#include "shell/MainFrame.h"
#include "shell/ViewerPlace.h"
#include "viewer3d/scene/Scene.h"

#include <QDir>

#include <cmath>

namespace {

const QString Crlf = QStringLiteral("\r\n");

// The place the position texts give the viewer: it stands beside the main window, wholly on the
// main window's screen; a screen without room beside it puts the viewer over the floor picture,
// never over the main window's controls (the viewer stays on top of them).
void placeViewer(MainFrame& frame, const QRect& floorPicture) {
    using platform::ui::Twips;
    const QRect outer = frame.frameGeometry(), client = frame.geometry();
    // The window system frames the viewer as it frames the main window.
    const QSize viewer(Twips::toPixelsX(scene3d::ViewerWidth) + outer.width() - client.width(),
                       Twips::toPixelsY(scene3d::ViewerHeight) + outer.height() - client.height());
    const QPoint at = platform::ui::placeBeside(viewer, outer, floorPicture, platform::ui::screenAreas());
    ViewerLeft = float(std::round(Twips::fromPixelsX(at.x()) - scene3d::ViewerOffset));
    ViewerTop = float(std::round(Twips::fromPixelsY(at.y()) - scene3d::ViewerOffset));
}

void tick(MainFrame& frame, int mode) {
    frame.MenCheckers.setChecked(mode == 1);
    frame.Men3D.setChecked(mode == 0);
    frame.Men3DWindow.setChecked(mode == 2);
}

}  // namespace

// Starts the viewer with its start text; false (after the message) when it cannot be started.
bool MainFrame::StartViewer() {
    const QString& start = CurrentFloor == 2 ? scene3d::HomeText12 : scene3d::HomeText8;
    EnsureLink();
    placeViewer(*this, port_().floorPictureOnScreen());
    port_().setViewerMessage(start + scene3d::Trailer(FrameDelay, int(ViewerLeft), int(ViewerTop), false));
    const QString program = QDir(LogModule::ProgramFolder()).filePath(QStringLiteral("Velquorin3D"));
    if (platform::Ports::processes().startDetached(program, {}, LogModule::ProgramFolder())) {
        platform::Sleep(500);   // the viewer reads its start text meanwhile
        return true;
    }
    askMessage(QStringLiteral("Could not find or start the 3D viewer 'Velquorin3D'.") + Crlf + Crlf +
                   QStringLiteral("Please make sure it is in the same folder as the Velquorin program."),
               QStringLiteral("0001011"));
    port_().setViewerMessage(QStringLiteral("XXX"));
    return false;
}

// Offering 3D loads no OpenGL driver; choosing it makes the first context.
bool MainFrame::View3DAvailable() { return platform::ui::OpenGLOffered(); }

bool MainFrame::EnsureLink() {
    if (Link.isListening()) return true;
    QString why;
    if (Link.listen(platform::link::DefaultServerName(), &why)) return true;
    qWarning("link: %s", qPrintable(why));
    return false;
}

void MainFrame::onMenCheckClick() {
    if (!MenCheckers.Checked()) DDDSet(1, 0);
}

void MainFrame::onMen3DClick() {
    if (!Men3D.Checked()) DDDSet(0, 0);
}

void MainFrame::onMen3DWinClick() {
    if (!Men3DWindow.Checked()) DDDSet(2, 0);
}

void MainFrame::DDDSet(int16_t mode, int16_t floor) {
    if (ScreenMode == 0) ScreenMode = ScreenModeMember;
    if (mode == 0 && (CurrentFloor == -1 || !platform::ui::OpenGLAvailable())) {
        askMessage(QStringLiteral("3D cannot be used within Velquorin: this display offers no OpenGL.") + Crlf + Crlf +
                       QStringLiteral("Please make sure that the OpenGL drivers of the graphics card (Mesa) are "
                                      "installed, or use CHECKERS."),
                   QStringLiteral("0001011"));
        mode = 1;
    }
    if (mode != ViewMode) ValSave(16, mode);
    // A floor already drawn for this mode is not drawn again (a repaint keeps the floor busy for
    // a frame, refusing commands meanwhile).
    const bool redraw = mode != ViewMode || (mode == 2 && floor > 0 && floor != CurrentFloor);
    ViewMode = mode;
    if (floor > 0) {
        if ((CurrentFloor == 1 && floor == 5) || (CurrentFloor == 5 && floor == 1)) {
            CurrentFloor = floor;
            port_().voiceSend(QStringLiteral("C"));
        }
        CurrentFloor = floor;
    }
    BeatTotal = 6;
    DDDAnimate();
    switch (ViewMode) {
    case 1:
        tick(*this, 1);
        port_().setViewerMessage(QStringLiteral("XXX"));
        ViewerStarted = 0;
        port_().offerViewSwitch(0);
        // The tutor is drawn again each time; the floors only when the mode changed.
        if (CurrentFloor == 3 || (redraw && (CurrentFloor == 1 || CurrentFloor == 5 || CurrentFloor == 2)))
            port_().repaintFloor(CurrentFloor);
        break;
    case 2:
        if (ViewerStarted != -1 && !StartViewer()) return;
        ViewMode = 2;
        ViewerStarted = -1;
        tick(*this, 2);
        port_().offerViewSwitch(-1);
        if (redraw && (CurrentFloor == 1 || CurrentFloor == 2)) port_().repaintFloor(CurrentFloor);
        break;
    default:
        tick(*this, 0);
        port_().setViewerMessage(QStringLiteral("XXX"));
        ViewerStarted = 0;
        port_().offerViewSwitch(1);
        // The tutor's dancers go into its 3D view as they stand.
        if (CurrentFloor == 3) port_().repaintFloor(3);
        break;
    }
    SpeedChanged();
}

void MainFrame::DDDAnimate() {
    const int16_t kept = SuppressEvents;
    SuppressEvents = -1;
    port_().switchViews(ViewMode);
    SuppressEvents = kept;
}

void MainFrame::DDDUpdate(const QString& message) {
    Scene3DBusy = -1;
    struct Free {
        ~Free() { Scene3DBusy = 0; }
    } free;
    if (message.mid(2, 2) == QLatin1String("99")) return;   // the picture on screen stays
    port_().buildViews(message);
}
