// The tutor's in-window 3D view: the 3D control gCtl laid over the floor, its camera buttons
// DBut(1..4) and repeat timer TTimer. The figures, the camera and the painting are the shared
// scene library's (viewer3d/scene), as on the floors; the tutor's frames reach it through
// MainFrame::DDDUpdate while the tutor is the current floor.
#pragma once

#include "platform/time/Timer.h"
#include "platform/ui/BasicControls.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/GlControl.h"
#include "platform/ui/PictureBox.h"

#include <QString>

namespace tutor {

class Tutor3D {
public:
    // window: the tutor the view lies in; floor: its floor picture the view is laid over; ready:
    // the tutor's flag that its 3D control is set up.
    Tutor3D(platform::ui::Container& window, platform::ui::PictureBox& floor, bool& ready);

    void SetUp();
    void DDDInitialize();   // Tutor::DDDInitialize
    void DDDDisplay();      // Tutor::DDDDisplay: only while the tutor is the current floor
    // Builds the figures of a position text (8 records) and paints them.
    void Build(const QString& records, const QString& scheme);
    // Shows the 3D control over the floor, or the floor picture.
    void Show3D(bool on);

    void onDButMouseDown(int index);
    void onDButMouseUp();
    void onTTimerTimer();

    platform::ui::GlControl gCtl;
    platform::ui::ControlArray<platform::ui::CommandButton> DBut;
    platform::Timer TTimer;
    bool GlReady = false;
    QString LastRecords;

private:
    void step(int index);
    void compile(const QString& records, const QString& scheme);
    platform::ui::PictureBox& floor_;
    bool& ready_;
};

}  // namespace tutor
