// The view panel of a floor window (VFrame): the view labels VLab (NORM, the colour views 1..5,
// REST and R), the colour table tab ColTab, the BLACK/WHITE and GIRLS/ROUND checks, the scale
// labels SclLab, the speed dial SpeedScroll with SpeedLab, and the "Calibrate" label. The controls
// stay on the window (their order is the window's); this part carries out what they do. The
// colours the floor draws with are the program's (BaseColour, DancerColour, DancerDrawStyle,
// DancerColourOffset); the rules choosing them are engine/DancerColours.
#pragma once

#include <QString>

#include <cstdint>

class Display;

namespace console {

class ViewPanel {
public:
    explicit ViewPanel(Display& floor);   // hangs the panel's handlers on the window's controls
    ViewPanel(const ViewPanel&) = delete;
    ViewPanel& operator=(const ViewPanel&) = delete;

    void ColDef(int16_t table);
    void ColRand();
    void ColSet(int16_t view);
    void ColTag();
    void onVLabClick(int16_t index);
    void onVLabDblClick(int16_t index);
    void onColTabClick();
    // The colour table 1..6 (another number counts as 1) onto the colour tab and the base colours.
    void SetColourTable(int16_t table);
    void onBWCheckClick();
    void onGRCheckClick();
    void onSclLabClick(int16_t index);
    void onCalibLabClick();
    QString CalibrationTimeText();   // "about ..." of the calibration question: "N minutes"
    // The square's dial is the master of the speed (MainFrame::SpeedChanged); the rectangle's
    // passes its position on to the square's.
    void onSpeedScrollChange();

private:
    Display& floor_;
};

}  // namespace console
