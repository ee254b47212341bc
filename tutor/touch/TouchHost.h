// What the touch floor needs of the square floor's parts and of the program around it: it mirrors
// the square's call list, routine panel, voice panel and view settings, hands its touches to
// them, follows the main frame's speed dial and scaling, and opens the help viewer. The
// composition answers it (floor/TutorWiring) and hands it to the window when the window is made.
#pragma once

#include "console/Availability.h"
#include "links/View3D.h"
#include "platform/ui/Controls.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace touch {

class TouchHost {
public:
    virtual ~TouchHost() = default;

    // ---- The square's call panel and typing ------------------------------------------------------------
    virtual platform::ui::ListBox& activesList() = 0;   // the actives' list of the typing
    // The square's LIST MODE rows are written here while the touch floor is current.
    virtual void showCallListIn(std::function<void(const std::vector<console::ListRow>&)> show) = 0;
    virtual void typedKey(int& key) = 0;
    virtual void commandLabel(int16_t index) = 0;
    virtual void homeLabel() = 0;
    virtual void partnerHomeLabel() = 0;

    // ---- The square's view settings and 3D view ------------------------------------------------------------
    virtual void viewLabel(int16_t index) = 0;
    virtual void scaleLabel(int16_t index) = 0;
    virtual void colourTab() = 0;
    virtual void calibrationLabel() = 0;
    virtual void view3DLabel(int16_t index) = 0;
    virtual links::View3D& squareView3D() = 0;   // drives the camera of the touch floor's view

    // ---- The square's routine panel ------------------------------------------------------------------------
    virtual platform::ui::ListBox& routineLibrary() = 0;
    virtual platform::ui::ListBox& routinePreview() = 0;
    virtual platform::ui::ControlArray<platform::ui::CheckBox>& routineFilters() = 0;
    virtual platform::ui::ControlArray<platform::ui::OptionButton>& routineKinds() = 0;
    virtual platform::ui::CheckBox& routineSwap() = 0;
    virtual void undoRoutineLine() = 0;
    virtual void routineWindow(int16_t mode) = 0;
    virtual void stopRoutine() = 0;

    // ---- The square's voice panel --------------------------------------------------------------------------
    virtual platform::ui::Label& voiceStart() = 0;
    virtual platform::ui::ListBox& voiceWaitList() = 0;
    virtual platform::ui::ControlArray<platform::ui::Label>& voiceTabs() = 0;
    virtual void voiceStartClicked() = 0;
    virtual void voiceTabClicked(int16_t index) = 0;

    // ---- The main frame and the help viewer --------------------------------------------------------------
    // The touch floor's speed label follows the square's; every move of the dial copies it back.
    virtual void followSpeedDial(std::function<void(int position)> setPosition,
                                 std::function<void(const QString& caption, platform::ui::OleColor colour)> setLabel) = 0;
    // The touch floor's layout at 100 % kept as its base rows, and grown to the current scale.
    virtual void keepLayout() = 0;
    virtual void growLayout() = 0;
    // Back to the square floor, its View menu usable again.
    virtual void showSquare() = 0;
    virtual void showHelp(int16_t topic) = 0;
};

}  // namespace touch
