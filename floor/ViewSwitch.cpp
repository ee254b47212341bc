#include "floor/ViewSwitch.h"

#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "floor/FloorParts.h"
#include "floor/ProgramWindows.h"
#include "shell/Globals.h"
#include "tutor/Tutor.h"
#include "tutor/Tutor3D.h"
#include "tutor/stepreel/Player.h"
#include "tutor/touch/Touch.h"
#include "viewer3d/scene/Scene.h"

#include <array>

namespace floorparts {

namespace {

bool loaded(int position) { return FormsLoaded.size() > position && FormsLoaded.at(position) == u'1'; }

HexDisp* loadedHex(ProgramWindows& w) { return w.hasHexDisp() && loaded(1) ? &w.hexDisp() : nullptr; }
// The touch floor, the collection player and the tutor, once set up.
Touch* loadedTouch(ProgramWindows& w) { return w.hasTouch() && loaded(10) ? &w.touch() : nullptr; }
Player* loadedPlayer(ProgramWindows& w) { return w.hasPlayer() && loaded(9) ? &w.player() : nullptr; }
Tutor* loadedTutor(ProgramWindows& w) { return w.hasTutor() && loaded(2) ? &w.tutor() : nullptr; }

// Switches a view's control on, setting it up first when it never was.
void switchOn(links::View3D& v) {
    if (v.GlReady) v.gCtl.setOn(true);
    else v.DDDInitialize();
}

}  // namespace

QRect FloorPictureOnScreen(ProgramWindows& windows) {
    platform::ui::PictureBox* pic = nullptr;
    if (CurrentFloor == 2 && loadedHex(windows)) pic = &loadedHex(windows)->SPic;
    else if (CurrentFloor == 5 && loadedTouch(windows)) pic = &loadedTouch(windows)->SPic;
    else if (windows.hasDisplay()) pic = &windows.display().SPic;
    QWidget* w = pic ? pic->widget() : nullptr;
    if (!w || !w->isVisible()) return {};
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

void OfferViewSwitch(ProgramWindows& windows, int16_t mode) {
    windows.display().parts->view3d.OfferSwitch(mode);
    if (HexDisp* hex = loadedHex(windows)) hex->parts->view3d.OfferSwitch(mode);
}

void RepaintFloor(ProgramWindows& windows, int16_t floor) {
    auto repaint = [](Display& d) { d.RepaintForView(); };
    if (floor == 1 || floor == 5) repaint(windows.display());
    else if (floor == 2) {
        if (HexDisp* hex = loadedHex(windows)) repaint(*hex);
    } else if (floor == 3 && windows.hasTutor()) windows.tutor().Repaint();
}

void SwitchViews(ProgramWindows& windows, int16_t viewMode) {
    Display& square = windows.display();
    HexDisp* hex = loadedHex(windows);
    for (Display* d : {&square, static_cast<Display*>(hex)}) {
        if (!d) continue;
        if (d->parts->view3d.GlReady) d->parts->view3d.gCtl.setOn(false);
        d->parts->view3d.Show3D(false);
    }
    Touch* touch = loadedTouch(windows);
    if (touch) {
        if (touch->view3d.GlReady) touch->view3d.gCtl.setOn(false);
        touch->view3d.Show3D(false);
    }
    // The player shows a floor over its lists only while the caller asked for it: what it shows
    // follows the view mode, and the "3D" box follows the view mode too.
    Player* player = loadedPlayer(windows);
    const bool playerPicture = player && player->PictureShown();
    if (player) {
        if (player->view3d.GlReady) player->view3d.gCtl.setOn(false);
        player->ShowPic(0);
        player->DCheck.setValue(viewMode == 0 ? 1 : 0);
    }
    Tutor* tutor = loadedTutor(windows);
    if (tutor) {
        if (tutor->view3d().GlReady) tutor->view3d().gCtl.setOn(false);
        tutor->view3d().Show3D(false);
    }
    if (viewMode == 0 && CurrentFloor == 3 && tutor) {
        if (tutor->view3d().GlReady) tutor->view3d().gCtl.setOn(true);
        else tutor->DDDInitialize();
        tutor->view3d().Show3D(true);
    }
    if (viewMode == 0 && StartMode == 3 && player) {
        // The stand-alone player draws the playing floor's figures; the floor reanimates once.
        switchOn(player->view3d);
        Display& playing = player->PlayingFloor();
        playing.ETimer.setInterval(200);
        playing.ETimer.setEnabled(true);
    } else if (viewMode == 0) {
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
}

void BuildViews(ProgramWindows& windows, const QString& message) {
    Display& square = windows.display();
    HexDisp* hex = loadedHex(windows);
    if (CurrentFloor == 3) {
        if (windows.hasTutor()) windows.tutor().view3d().Build(scene3d::RecordsOrHome(message, 8), QString());
        return;
    }
    links::View3D* target = nullptr;
    int count = 8;
    Player* player = StartMode == 3 ? loadedPlayer(windows) : nullptr;
    Touch* touch = loadedTouch(windows);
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

}  // namespace floorparts
