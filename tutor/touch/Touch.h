// Touch: the touch-screen floor (display mode 8). A second face of the square floor `Display`,
// laid out with large labels and lists for a finger. It has no engine and no routine or calling
// logic of its own: every control bears the name and index of the Display control it mirrors,
// its events are handed to Display (its handler, or the same property of the same control), and
// Synchronize then copies back the part of Display's state the event may have changed.
#pragma once

#include "engine/Resolution.h"
#include "links/View3D.h"
#include "platform/ui/Controls.h"
#include "console/Availability.h"
#include "tutor/touch/TouchHost.h"

#include <QString>

#include <memory>
#include <vector>

class Display;

class Touch : public platform::ui::Form {
public:
    using Label = platform::ui::Label;
    template <class T> using Array = platform::ui::ControlArray<T>;

    explicit Touch(Display& square);
    ~Touch() override;
    // The square floor's parts and the program around the window, given by the window owner when
    // it makes the window.
    void connectHost(std::unique_ptr<touch::TouchHost> host) { host_ = std::move(host); }

    // Set-up, once (FormsLoaded character 11): the layout at 100 %, stored as the touch floor's
    // base rows, then grown to the current size.
    void onFormLoad();

    // Copies the square floor's state into the touch floor's controls: 0 everything (after the
    // get-out check), 1 actives, 2 typing labels, 3 view, 4 levels, 5 voice, 6 speed, 7 routine
    // panel, 9 formation panel; any other mode copies nothing.
    void Synchronize(int16_t mode);
    // -1 while Synchronize runs: the value-copy handlers then return at once, so that the copy
    // back never echoes into the square floor.
    int16_t TouchSyncing = 0;
    // The options panel is open (its "<" tab shows): the routine panel stands below it.
    bool OptionsOpen = false;
    // The fold panels as they stand (options and formation panel open or folded, the routine
    // panel below the options), laid again after the window's layout changed size.
    void LayOutPanels();

    // What the square floor writes into the touch floor while it is current.
    void ShowCallList(const std::vector<console::ListRow>& rows);   // its LIST MODE rows
    void ShowGetOuts(const engine::TouchLabels& labels);             // the get-out labels
    void ShowFrame();                                                // the drawn frame

    // The in-window 3D view over the floor picture; its camera buttons drive the square floor's
    // camera timer.
    int16_t DDDInitialize() { return view3d.DDDInitialize(); }
    void DDDDisplay() { view3d.DDDDisplay(); }

    // ---- Handlers --------------------------------------------------------------------------------
    void onTTabClick(int16_t index);
    void onCmdLabClick(int16_t index);
    void onCLabClick(int16_t index);
    void onCListClick();
    void onActListClick();
    void onPListClick();
    void onCNmeLabClick();
    void onCNListClick();
    void onVNameLabClick();
    void onAListClick();
    void onTouchLabClick();
    void onFormKeyPress(int& key);
    void onFormKeyUp();

    // ---- Controls ----------------------------------------------------------------------------------
    // The options panel.
    platform::ui::Frame OFrame{*this};
    platform::ui::CheckBox BWCheck{OFrame};
    platform::ui::CheckBox GRCheck{OFrame};
    Array<platform::ui::CheckBox> RCheck{OFrame};   // 1..4, 7, 8
    Label ColTab{OFrame};
    Array<Label> VLab{OFrame};                      // 0 NORM, 1..5, 6 REST, 7 R
    Array<Label> HelpLab{*this};                    // 0 options, 1 formations
    Array<Label> SclLab{OFrame};                    // 0..3
    Array<Label> DDDLab{OFrame};                    // 0 offers 3D, 1 offers checkers
    Label TouchLab{OFrame};                         // "FULL"
    Array<Label> TTab{*this};                        // 0, 1 formations; 2, 3 routines; 4, 5 options
    Label VoiceStart{OFrame};
    // The formation panel.
    platform::ui::Frame FFrame{*this};
    platform::ui::ComboBox FormGroup{FFrame};
    platform::ui::ComboBox FormList{FFrame};
    Array<Label> CmdLab{*this};
    Label VorlaxNmeLab{FFrame};
    Label VorlaxLab{FFrame};
    Array<Label> MemLab{FFrame};                    // 0..5
    Array<Label> RotLab{FFrame};                    // 0..5
    Array<Label> ArrLab{FFrame};                    // 1..6
    Array<Label> BLab{FFrame};                      // 1..4
    Array<Label> GLab{FFrame};                      // 1..4
    Array<Label> AHLab{FFrame};                     // 1..4
    Array<Label> ASLab{FFrame};                     // 1..4
    Array<Label> FlipLab{FFrame};                   // 0..3
    // The routine panel.
    platform::ui::Frame MFrame{*this};
    Array<platform::ui::OptionButton> MdOpt{MFrame};   // 0 Samples, 1 Custom
    platform::ui::ListBox ModList{MFrame};
    platform::ui::Frame MdFrame{static_cast<platform::ui::Container&>(MFrame)};               // the notice over the library
    Label MdText{MdFrame};
    Array<platform::ui::CheckBox> MdCheck{MFrame};     // 2 Zero, 3 Conv, 4 Getout
    platform::ui::CheckBox SwapCheck{MFrame};
    platform::ui::ListBox PList{MFrame};
    platform::ui::ListBox MList{MFrame};
    platform::ui::Frame VoiceFrame{static_cast<platform::ui::Container&>(MFrame)};
    platform::ui::ListBox WaitList{VoiceFrame};
    Array<Label> VoiceTab{VoiceFrame};                 // 0 ACTIVE, 1 CL, 2 listen, 3 X, 4 REM
    Label UndoMod{MFrame};
    Label BeatLab{MFrame};
    // The command panel.
    platform::ui::Frame M1Frame{*this};
    platform::ui::CheckBox SaveCheck{M1Frame};
    Label CNmeLab{M1Frame};
    platform::ui::Shape SShape{M1Frame};
    Label ModNameLab{M1Frame};
    // The actives panel.
    platform::ui::Frame AFrame{*this};
    Array<Label> ActLab{AFrame};                       // 0..16
    Label ArkLab{AFrame};
    // Loose controls.
    platform::ui::ListBox CList{*this};
    platform::ui::CheckBox ACheck{*this};
    platform::ui::CheckBox KCheck{*this};
    platform::ui::HScrollBar SpeedScroll{*this};
    Label SpeedLab{*this};
    Label CalibLab{*this};
    platform::ui::PictureBox SPic{*this};
    platform::ui::Shape XShape{SPic};
    links::View3D view3d{*this, SPic};
    Label HelpBut{*this};
    Label VNameLab{*this};
    Label ANmeLab{*this};
    Array<Label> CLab{*this};                          // 0 SQUARE, 1 AL, 2 SW, 3 SWPR
    Label HomeLab{*this};
    Label PRHomeLab{*this};
    Array<Label> KLab{*this};                          // 0..2
    platform::ui::TextBox Target{*this};
    platform::ui::TextBox CallLab{*this};
    platform::ui::CommandButton PicBut{*this};
    platform::ui::ListBox ActList{*this};
    platform::ui::ListBox AList{*this};
    platform::ui::ListBox CNList{*this};

    // The colour of a get-out label that has no get-out: a touch on it does nothing.
    static constexpr uint32_t GreyedOut = 0xE7CCCD;
    static constexpr uint32_t Pointed = 0xFFC0C0;      // the command reference's highlight

private:
    touch::TouchHost& host() { return *host_; }
    std::unique_ptr<touch::TouchHost> host_;
    void build();
    void wire();
    void syncActives();
    void syncKeys();
    void syncView();
    void syncLevels();
    void syncVoice();
    void syncSpeed();
    void syncRoutines();
    void syncSquare();
    void clearPointed();
    void layRoutinePanel();
    Display& d_;
    bool built_ = false;
};
