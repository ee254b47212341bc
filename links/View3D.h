// An in-window 3D view: the OpenGL control gCtl laid over a window's 2D picture, its camera buttons
// DBut(1..4) and camera repeat timer TTimer; the set-up of the control, the painting of the scene
// with the shared camera (CameraTilt, CameraTurn), the camera buttons and the mouse zones of the
// control. The floors (Floor3D), the touch floor and the collection player each carry one; what
// differs between them is said in the window's Traits. The figures are built into the view by the
// renderer (MainFrame::DDDUpdate), which picks the view that serves the current floor.
#pragma once

#include "platform/time/Timer.h"
#include "platform/ui/BasicControls.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/GlControl.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace links {

class View3D {
public:
    struct Traits {
        // Whether the scene serves this view now (the current floor): it paints only then.
        std::function<bool()> serving;
        // The display lists it paints: 8, or 12 for the rectangle's dancers.
        std::function<int()> lists;
        // The scene comes one unit towards the camera (else it stays at the origin).
        std::function<bool()> near;
        bool tiltSwapped = false;   // DBut(2) at the top edge and DBut(1) at the bottom
        bool scaled = true;         // the set-up's sizes and button offsets follow ScaleFactor
        bool clickSteps = true;     // a click on a camera button adds one step at its release
        double size = 0;            // above 0: the set-up lays the control over the picture, size × size twips
    };

    // window: where the control and its buttons lie; picture: the 2D picture the control covers.
    View3D(platform::ui::Container& window, platform::ui::Control& picture);
    virtual ~View3D() = default;
    View3D(const View3D&) = delete;
    View3D& operator=(const View3D&) = delete;

    // Places the control (hidden) and wires it, its buttons and its timer (part of the window's
    // set-up, at 100 %).
    void SetUpView(double left, double top);

    platform::ui::GlControl gCtl;
    platform::ui::ControlArray<platform::ui::CommandButton> DBut;   // 1..4
    platform::Timer TTimer;
    bool GlReady = false;
    Traits traits;
    // The view whose repeat timer the camera buttons and the control's edges drive (the touch floor
    // drives the square floor's).
    View3D* camera = this;

    int16_t DDDInitialize();
    void DDDDisplay();
    // Builds the figures of the records (8 or 12 of them) into the control's lists.
    void Build(const QString& records, const QString& scheme, const std::array<bool, 13>& marks);
    // Shows the window's 2D picture, or the 3D control with its buttons over it.
    void Show3D(bool on);

    void onGCtlMouseDown(int button, int shift, double xPixels, double yPixels);
    void onGCtlMouseUp();
    void onDButMouseDown(int index);
    void onDButMouseUp();
    void onDButClick(int index);
    void onTTimerTimer();

private:
    struct Figures {
        QString records, scheme;
        std::array<bool, 13> marks{};
    };
    void compile(const Figures& figures);
    void prepareContext();
    void step(int index);
    platform::ui::Control& picture_;
    std::optional<Figures> last_;   // built again when the drawing context is made after it was asked for
};

}  // namespace links
