// MainFrame: the view modes - checkers, the in-window 3D view and the viewer program Velquorin3D
// beside the main window - with the menu entries and the floors' switch pictures; and the 3D
// renderer's two steps: switching the floors between picture and 3D control (DDDAnimate) and
// building the figures of a position text (DDDUpdate).
#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "engine/HexDisp.h"
#include "platform/ports/Ports.h"
#include "platform/ui/GlControl.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Units.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/LogModule.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "shell/ViewerPlace.h"
#include "tutor/Tutor.h"
#include "tutor/Tutor3D.h"
#include "tutor/stepreel/Player.h"
#include "tutor/touch/Touch.h"
#include "viewer3d/scene/Scene.h"

#include <QDir>

#include <cmath>

namespace {

const QString Crlf = QStringLiteral("\r\n");

HexDisp* loadedHex() { return forms().hasHexDisp() && FormsLoaded.at(1) == u'1' ? &forms().hexDisp() : nullptr; }
// The touch floor and the collection player, once set up.
Touch* loadedTouch() { return forms().hasTouch() && FormsLoaded.size() > 10 && FormsLoaded.at(10) == u'1' ? &forms().touch() : nullptr; }
Player* loadedPlayer() { return forms().hasPlayer() && FormsLoaded.size() > 9 && FormsLoaded.at(9) == u'1' ? &forms().player() : nullptr; }

// Switches a view's control on, setting it up first when it never was.
void switchOn(links::View3D& v) {
    if (v.GlReady) v.gCtl.setOn(true);
    else v.DDDInitialize();
}

// The floor picture of the floor in use, on the screen: it holds no control.
QRect floorPicture() {
    platform::ui::PictureBox* pic = nullptr;
    if (CurrentFloor == 2 && loadedHex()) pic = &loadedHex()->SPic;
    else if (CurrentFloor == 5 && loadedTouch()) pic = &loadedTouch()->SPic;
    else if (forms().hasDisplay()) pic = &forms().display().SPic;
    QWidget* w = pic ? pic->widget() : nullptr;
    if (!w || !w->isVisible()) return {};
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The place the position texts give the viewer: it stands beside the main window, wholly on the
// main window's screen; a screen without room beside it puts the viewer over the floor picture,
// never over the main window's controls (the viewer stays on top of them).
void placeViewer(MainFrame& frame) {
    using platform::ui::Twips;
    const QRect outer = frame.frameGeometry(), client = frame.geometry();
    // The window system frames the viewer as it frames the main window.
    const QSize viewer(Twips::toPixelsX(scene3d::ViewerWidth) + outer.width() - client.width(),
                       Twips::toPixelsY(scene3d::ViewerHeight) + outer.height() - client.height());
    const QPoint at = platform::ui::placeBeside(viewer, outer, floorPicture(), platform::ui::screenAreas());
    ViewerLeft = float(std::round(Twips::fromPixelsX(at.x()) - scene3d::ViewerOffset));
    ViewerTop = float(std::round(Twips::fromPixelsY(at.y()) - scene3d::ViewerOffset));
}

// Starts the viewer with its start text; false (after the message) when it cannot be started.
bool startViewer(MainFrame& frame) {
    Display& square = forms().display();
    const QString& start = CurrentFloor == 2 ? scene3d::HomeText12 : scene3d::HomeText8;
    frame.EnsureLink();
    placeViewer(frame);
    square.GlMessage.setCaption(start + scene3d::Trailer(FrameDelay, int(ViewerLeft), int(ViewerTop), false));
    const QString program = QDir(LogModule::ProgramFolder()).filePath(QStringLiteral("Velquorin3D"));
    if (platform::Ports::processes().startDetached(program, {}, LogModule::ProgramFolder())) {
        platform::Sleep(500);   // the viewer reads its start text meanwhile
        return true;
    }
    askMessage(QStringLiteral("Could not find or start the 3D viewer 'Velquorin3D'.") + Crlf + Crlf +
                   QStringLiteral("Please make sure it is in the same folder as the Velquorin program."),
               QStringLiteral("0001011"));
    square.GlMessage.setCaption(QStringLiteral("XXX"));
    return false;
}

void tick(MainFrame& frame, int mode) {
    frame.MenCheckers.setChecked(mode == 1);
    frame.Men3D.setChecked(mode == 0);
    frame.Men3DWindow.setChecked(mode == 2);
}

}  // namespace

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
            forms().display().parts->voice.VoiceSend(QStringLiteral("C"));
        }
        CurrentFloor = floor;
    }
    BeatTotal = 6;
    DDDAnimate();
    Display& square = forms().display();
    HexDisp* hex = loadedHex();
    auto repaint = [redraw](Display& d) {
        if (redraw && d.floor.DancerX[1] > -1000) d.Repaint();
    };
    switch (ViewMode) {
    case 1:
        tick(*this, 1);
        square.GlMessage.setCaption(QStringLiteral("XXX"));
        ViewerStarted = 0;
        square.parts->view3d.OfferSwitch(0);
        if (hex) hex->parts->view3d.OfferSwitch(0);
        if (CurrentFloor == 1 || CurrentFloor == 5) repaint(square);
        else if (CurrentFloor == 2 && hex) repaint(*hex);
        else if (CurrentFloor == 3 && forms().hasTutor()) forms().tutor().Repaint();
        break;
    case 2:
        if (ViewerStarted != -1 && !startViewer(*this)) return;
        ViewMode = 2;
        ViewerStarted = -1;
        tick(*this, 2);
        square.parts->view3d.OfferSwitch(-1);
        if (hex) hex->parts->view3d.OfferSwitch(-1);
        if (CurrentFloor == 1) repaint(square);
        else if (CurrentFloor == 2 && hex) repaint(*hex);
        break;
    default:
        tick(*this, 0);
        square.GlMessage.setCaption(QStringLiteral("XXX"));
        ViewerStarted = 0;
        square.parts->view3d.OfferSwitch(1);
        if (hex) hex->parts->view3d.OfferSwitch(1);
        // The tutor's dancers go into its 3D view as they stand.
        if (CurrentFloor == 3 && forms().hasTutor()) forms().tutor().Repaint();
        break;
    }
    SpeedChanged();
}

void MainFrame::DDDAnimate() {
    const int16_t kept = SuppressEvents;
    SuppressEvents = -1;
    Display& square = forms().display();
    HexDisp* hex = loadedHex();
    for (Display* d : {&square, static_cast<Display*>(hex)}) {
        if (!d) continue;
        if (d->parts->view3d.GlReady) d->parts->view3d.gCtl.setOn(false);
        d->parts->view3d.Show3D(false);
    }
    Touch* touch = loadedTouch();
    if (touch) {
        if (touch->view3d.GlReady) touch->view3d.gCtl.setOn(false);
        touch->view3d.Show3D(false);
    }
    // The player shows a floor over its lists only while the caller asked for it: what it shows
    // follows the view mode, and the "3D" box follows the view mode too.
    Player* player = loadedPlayer();
    const bool playerPicture = player && player->PictureShown();
    if (player) {
        if (player->view3d.GlReady) player->view3d.gCtl.setOn(false);
        player->ShowPic(0);
        player->DCheck.setValue(ViewMode == 0 ? 1 : 0);
    }
    Tutor* tutor = forms().hasTutor() && FormsLoaded.at(2) == u'1' ? &forms().tutor() : nullptr;
    if (tutor) {
        if (tutor->view3d().GlReady) tutor->view3d().gCtl.setOn(false);
        tutor->view3d().Show3D(false);
    }
    if (ViewMode == 0 && CurrentFloor == 3 && tutor) {
        if (tutor->view3d().GlReady) tutor->view3d().gCtl.setOn(true);
        else tutor->DDDInitialize();
        tutor->view3d().Show3D(true);
    }
    if (ViewMode == 0 && StartMode == 3 && player) {
        // The stand-alone player draws the playing floor's figures; the floor reanimates once.
        switchOn(player->view3d);
        Display& playing = player->PlayingFloor();
        playing.ETimer.setInterval(200);
        playing.ETimer.setEnabled(true);
    } else if (ViewMode == 0) {
        if (CurrentFloor == 1) {
            square.DCol.setCaption(square.VLab(0).Tag());
            square.parts->view3d.DDDInitialize();
            square.parts->view3d.Show3D(true);
            square.ETimer.setInterval(200);
            square.ETimer.setEnabled(true);
        } else if (CurrentFloor == 2 && hex) {
            square.DCol.setCaption(hex->VLab(0).Tag());
            if (hex->parts->view3d.GlReady) hex->parts->view3d.gCtl.setOn(true);
            else hex->parts->view3d.DDDInitialize();
            hex->parts->view3d.Show3D(true);
            hex->ETimer.setInterval(200);
            hex->ETimer.setEnabled(true);
        } else if (CurrentFloor == 5 && touch) {
            square.DCol.setCaption(square.VLab(0).Tag());
            switchOn(touch->view3d);
            touch->view3d.Show3D(true);
            square.ETimer.setInterval(200);
            square.ETimer.setEnabled(true);
        }
    }
    if (playerPicture && StartMode == 3) player->ShowPic(1);
    SuppressEvents = kept;
}

void MainFrame::DDDUpdate(const QString& message) {
    Scene3DBusy = -1;
    struct Free {
        ~Free() { Scene3DBusy = 0; }
    } free;
    if (message.mid(2, 2) == QLatin1String("99")) return;   // the picture on screen stays
    Display& square = forms().display();
    HexDisp* hex = loadedHex();
    links::View3D* target = nullptr;
    int count = 8;
    if (CurrentFloor == 3) {
        if (forms().hasTutor()) forms().tutor().view3d().Build(scene3d::RecordsOrHome(message, 8), QString());
        return;
    }
    Player* player = StartMode == 3 ? loadedPlayer() : nullptr;
    Touch* touch = loadedTouch();
    if (CurrentFloor == 1) target = &square.parts->view3d;
    else if (CurrentFloor == 2 && hex) target = &hex->parts->view3d, count = 12;
    else if (CurrentFloor == 5 && touch) target = &touch->view3d;
    // The stand-alone player draws whatever floor it plays on.
    if (target && player) target = &player->view3d;
    if (!target) return;
    if (!target->GlReady) target->DDDInitialize();
    std::array<bool, 13> marks{};
    auto readMarks = [&marks](const QString& tag, int n) {
        for (int k = 1; k <= n && k <= tag.size(); ++k)
            if (tag[k - 1] == u'1') marks[size_t(k)] = true;
    };
    if (!square.parts->view3d.gCtl.Tag().isEmpty()) readMarks(square.parts->view3d.gCtl.Tag(), 8);
    if (hex && hex->parts->view3d.GlReady && !hex->parts->view3d.gCtl.Tag().isEmpty()) readMarks(hex->parts->view3d.gCtl.Tag(), 12);
    const QString scheme = StartMode == 3 ? QString() : square.DCol.Caption();
    target->Build(scene3d::RecordsOrHome(message, count), scheme, marks);
}
