// The speed dial: the square floor's dial (Display::SpeedScroll) is the master and its SpeedLab
// shows the speed; the other windows' dials follow once they are set up. The speed is capped by
// the floor in use and stored in Options key 16.
#pragma once

#include "platform/ui/Units.h"
#include "shell/frame/FramePorts.h"

#include <QString>

#include <functional>
#include <vector>

namespace frame {

class Options;

struct SpeedDialFollower {
    int formsLoadedPosition;   // 2 rectangle, 3 tutor, 10 player
    std::function<void(int position)> setPosition;
    std::function<void(const QString& caption, platform::ui::OleColor colour)> setLabel;
    platform::ui::OleColor normalColour;
};

class Speed {
public:
    Speed(const Port& port, Options& options) : port_(port), options_(options) {}

    void SpeedChanged();
    void SetSpeedScroll(int& speed);
    // The calibration question of the current floor (the rectangle's window is a Display too).
    void onMenCalibClick();

    std::vector<SpeedDialFollower> SpeedDialFollowers;

private:
    const Port& port_;
    Options& options_;
};

}  // namespace frame
