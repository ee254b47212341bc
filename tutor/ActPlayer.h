// The tutor's act player: the act block of the variation chosen prepared as frames (with its
// "+ ROLL" frames), played on the floor forward and backward by the recorder buttons and the
// frame timer XTimer, the frame cursor CScroll, and the speed dial that follows the square's.
#pragma once

#include "platform/time/Timer.h"
#include "platform/ui/Controls.h"
#include "tutor/TutorAct.h"
#include "tutor/TutorStage.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class Display;

namespace tutor {

// What the player needs of its neighbours in the tutor and of the program around it.
class PlayerPort {
public:
    virtual ~PlayerPort() = default;
    virtual int activeCode() = 0;                                 // the designators' active code
    virtual const std::array<int16_t, 7>& coupleKind() = 0;      // the start formation's couples
    virtual int32_t chosenMove() = 0;   // the MvID of the start formation chosen, -1 for none
    virtual void playedOut() = 0;                                 // the act played forward to its end
    virtual void command(int index) = 0;                          // a command button of the window
    // The square floor, when it is set up (nullptr before): its dial is the master.
    virtual Display* squareFloor() = 0;
};

class ActPlayer {
public:
    using Label = platform::ui::Label;

    // buttons: the window's command buttons; the recorder buttons 1..6 are laid in the player's row.
    ActPlayer(platform::ui::Container& window, platform::ui::ControlArray<platform::ui::CommandButton>& buttons,
              Stage& stage, PlayerPort& port);

    Label StepLab5;
    platform::ui::HScrollBar CScroll;
    Label SpeedCap;
    platform::ui::HScrollBar SpeedScroll;
    Label SpeedLab;
    platform::ui::CheckBox RCheck;
    platform::Timer XTimer;

    int16_t PlayState = 0;
    int Beats = 0;
    int FrameCount = 0;
    QString RollData;
    int RollFrames = 0;
    // The frames of the prepared act (and its roll).
    std::unique_ptr<FrameBufferType> Frames = std::make_unique<FrameBufferType>();

    // help: the "?" label of the recorder row.
    void layOut(Label& help);
    void wire();

    // The variation of mvID prepared and set on its first frame, ready to play.
    void prepare(int32_t mvID);
    void halt();              // no play, the timer stopped
    void forget();            // no act at all: the recorder plays nothing until one is prepared
    void command(int index);  // the recorder buttons 1..6
    void InitCall(int32_t mvID);
    void ExCall();
    void onXTimerTimer();
    void onCScrollChange();
    void DrawFrame(int frame);
    void onRCheckClick();
    void onSpeedScrollChange();

private:
    platform::ui::ControlArray<platform::ui::CommandButton>& CmdBut;
    Stage& stage_;
    PlayerPort& port_;
};

}  // namespace tutor
