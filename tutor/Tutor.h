// The tutor: the teaching floor of the main program (display mode 3). A learner chooses a dance
// program, a call, a start formation and one animation of the call from it, and plays it with
// recorder buttons, forward and backward, in 2D or 3D, with "+ ROLL" after it.
//
// The window is thin: it builds its parts, hands each its narrow port and wires them in one
// place (Tutor.cpp); it keeps the command buttons and help labels the parts share and the
// quick-start panel. Its parts, each with its controls and state:
//   tutor/Lessons      the CALLS and FORMATIONS frames: program, call, formation, variation
//   tutor/StatePanel   the STATE and HIGHLIGHT frames and the active-dancer designators
//   tutor/TutorStage   the floor picture with the dancers' images
//   tutor/ActPlayer    preparing and playing an act: the recorder row, the frame cursor, the speed
//   tutor/Tutor3D      the in-window 3D view
// The rules are plain functions: tutor/TutorLists (the lists, the definition shown), tutor/TutorAct
// (the act block for the active code and its frames, the roll), tutor/TutorState (the start
// formation, the state panel's rules, the designators and the code), tutor/TutorRecords (the
// Formations rows as the tutor reads them).
#pragma once

#include "platform/ui/Controls.h"
#include "tutor/ActPlayer.h"
#include "tutor/Lessons.h"
#include "tutor/StatePanel.h"
#include "tutor/TutorHost.h"
#include "tutor/TutorStage.h"

#include <QString>

#include <memory>

namespace tutor {
class Tutor3D;
}

class Tutor : public platform::ui::Form {
    class Ports;   // the window's answers to its parts' ports (Tutor.cpp)
    std::unique_ptr<Ports> ports_;

public:
    using Label = platform::ui::Label;
    template <class T> using Array = platform::ui::ControlArray<T>;

    static constexpr platform::ui::OleColor Highlight = tutor::colour::Highlight;
    static constexpr platform::ui::OleColor White = tutor::colour::White;
    static constexpr platform::ui::OleColor Grey = tutor::colour::Grey;
    static constexpr platform::ui::OleColor LightYellow = tutor::colour::LightYellow;
    static constexpr platform::ui::OleColor FloorGrey = tutor::colour::FloorGrey;

    Tutor();
    ~Tutor() override;
    // The program around the window, given by the window owner when it makes the window.
    void connectHost(std::unique_ptr<tutor::TutorHost> host) { host_ = std::move(host); }
    tutor::TutorHost& host() { return *host_; }

    // ---- The parts (made in this order: it is the order their controls lie in) ---------------------
    tutor::Lessons lessons;
    tutor::StatePanel state;
    tutor::Stage stage;
    tutor::ActPlayer player;

    // ---- Window ----------------------------------------------------------------------------------
    void LoadForm();
    // The main frame switches to the tutor: the first call of MS is FORWARD AND BACK.
    void Shown() { lessons.Shown(); }
    // The main menu's "Quick Start" over the tutor.
    void ShowQuickStart();
    // The command buttons: 0 Flip, 1..6 the recorder, 7 Reset, 8..10 Open, 11 Hide, 12 Full Help.
    void onCmdButClick(int index);
    void onHLabClick(int index);
    void onStartCheckClick();
    void onStartFrameMouseDown(int button);
    void onStartFrameMouseUp(double x, double y);

    // ---- Forwards the program around the window calls -------------------------------------------
    void Repaint() { stage.Repaint(); }
    QString FrameRecords() const { return stage.FrameRecords(); }
    platform::ui::HScrollBar& SpeedScroll = player.SpeedScroll;

    // ---- 3D ------------------------------------------------------------------------------------------
    tutor::Tutor3D& view3d() { return *view3d_; }
    void DDDInitialize();
    void DDDDisplay();

    // ---- Controls the parts share, and the quick-start panel ------------------------------------------
    Array<platform::ui::CommandButton> CmdBut{*this};
    Array<Label> HLab{*this};

    platform::ui::Frame StartFrame{*this};
    Array<Label> StartInfo{StartFrame};
    platform::ui::CheckBox StartCheck{StartFrame};

    int16_t DragMarker = 0;
    bool DDDReady = false;

private:
    void buildLayout();
    void placeStartButtons();
    void wire();
    std::unique_ptr<tutor::Tutor3D> view3d_;
    std::unique_ptr<tutor::TutorHost> host_;
};
