// The quick-start window: a one-page introduction shown at start-up when the user wants it
// (Options key 25), with picture buttons that switch displays and reset the floor, and text
// buttons that open help topics.
#pragma once

#include "platform/ui/Controls.h"

#include <cstdint>

class HelpFrame;
class QuickStart;

// What Quick Start asks of the program around it (answered by the window owner's wiring).
class QuickStartHost {
public:
    virtual ~QuickStartHost() = default;

    // What the program offers: the simple display, the in-window 3D view.
    virtual bool TouchBuilt() = 0;
    virtual bool View3DBuilt() = 0;
    // The main frame's display modes: false after the message for a mode not built.
    virtual bool ModeAvailable(int16_t mode) = 0;
    virtual void ShowTouch() = 0;
    virtual void ShowSquare() = 0;
    virtual void EnableViewMenu() = 0;
    virtual void DDDSet(int16_t viewMode, int16_t floor) = 0;
    // The main window and its floor take the keyboard (when the main frame exists).
    virtual void FocusFloor() = 0;
    virtual void ValSave(int16_t OptID, int value) = 0;
    // The square floor's command labels (7 "Reset") and its list of the actives.
    virtual void SquareCommand(int16_t index) = 0;
    virtual void ListSquareActives() = 0;
    virtual HelpFrame& Help() = 0;
    // The window unloaded, unless another Quick Start has taken its place meanwhile.
    virtual void Unload(const QuickStart& which) = 0;
    // "Show at Startup" as chosen now (in whichever place it was chosen), and a choice made here
    // shown by the other places that offer it.
    virtual bool ShowAtStartup() = 0;
    virtual void StartupChoice(int value) = 0;
};

class QuickStart : public platform::ui::Form {
public:
    explicit QuickStart(QuickStartHost& host);

    // Shows the window with its top-left corner at left, top (twips), kept inside the screen
    // (a main window at the screen's left edge would push it beyond), in front of the window that
    // opens it (the main window), which it belongs to.
    void ShowAt(double left, double top, QWidget& owner);

    // ---- event handlers ----
    void onPicButClick(int index);
    void onHelpButClick();
    void onTouchButClick();
    void onVoiceButClick();
    void onHideButClick();
    void onStartCheckClick();

    // ---- controls ----
    platform::ui::Label Title{*this};
    platform::ui::ControlArray<platform::ui::Label> StepLab{*this};
    platform::ui::ControlArray<platform::ui::PictureBox> PicBut{*this};
    platform::ui::CommandButton HelpBut{*this};
    platform::ui::CommandButton TouchBut{*this};
    platform::ui::CommandButton VoiceBut{*this};
    platform::ui::CommandButton HideBut{*this};
    platform::ui::CheckBox StartCheck{*this};

private:
    void showHelpTopic(int16_t topic, bool keepOnScreenFirst);
    QuickStartHost& host_;
};
