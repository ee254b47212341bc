// The quick-start window: a one-page introduction shown at start-up when the user wants it
// (Options key 25), with picture buttons that switch displays and reset the floor, and text
// buttons that open help topics.
#pragma once

#include "platform/ui/Controls.h"

class QuickStart : public platform::ui::Form {
public:
    QuickStart();

    // Shows the window with its top-left corner at left, top (twips), kept inside the screen
    // (a main window at the screen's left edge would push it beyond).
    void ShowAt(double left, double top);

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
};
