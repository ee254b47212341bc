// RevFrame: the reverse calling window "REVERSE CALLING". The floor that opens it fills its list
// with the calls leading to the formation it shows (modes/reverse/ReverseCalling); on the square
// an entry or a turn label is danced backwards, on the rectangle the list is for reading.
//
// The window is modal for the caller, but the floor's timers keep running while it is open: the
// reverse step that an entry starts ends in the floor's end-of-call timer, which closes it.
#pragma once

#include "modes/HelpPort.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ModalWait.h"

#include <functional>
#include <memory>

class Display;
namespace reverse { class ReverseSteps; }

class RevFrame : public platform::ui::Form {
public:
    RevFrame();
    ~RevFrame() override;

    using Label = platform::ui::Label;
    template <class T> using Array = platform::ui::ControlArray<T>;

    // The help the "?" label shows (given by the window owner once the window is made).
    void connect(std::unique_ptr<modes::HelpPort> help) { help_ = std::move(help); }
    // Shows the window and waits until it is hidden again (Cancel, or the end of a reverse step);
    // `steps` is the reverse calling mode of `floor`, which the list and the turn labels drive.
    void ShowModal(Display& floor, reverse::ReverseSteps& steps);
    void HideWindow();
    bool IsOpen() const { return wait_.armed(); }
    // Runs once the window is shown and waiting (tests click in it from here).
    std::function<void()> onShown;
    // The floor that filled the list; none while the window is closed.
    Display* Floor() const { return floor_; }

    // The actives label now selected for a reversed turn: 0 ALL, 3 CT, 4 END.
    int SelectedActives();

    void onRevListClick();
    void onTLabClick(int16_t index);
    void onALabClick(int16_t index);
    void onCmdButClick(int16_t index);
    void onHLabClick(int16_t index);

    static constexpr uint32_t Selected = 0xFFC4F0;
    static constexpr uint32_t AllAtStart = 0xC794FF;

    // ---- Controls ---------------------------------------------------------------------------------
    Label RevLab{*this};
    Array<platform::ui::CommandButton> CmdBut{*this};   // 0 Cancel
    Array<Label> HLab{*this};                           // 0 "?"
    Array<Label> Lab{*this};                            // 0, 1 the hints
    platform::ui::ListBox RevList{*this};               // item data: index into CList
    platform::ui::ListBox CList{*this};                 // hidden: one entry per move; item data MvID
    platform::ui::ListBox SList{*this};                 // hidden: the rectangle's work list
    Array<Label> ALab{*this};                           // 0 ALL, 3 CT, 4 END
    Array<Label> TLab{*this};                           // 1 UTURN, 3 FCL, 4 FCR, 5 FCOUT, 6 FCIN

private:
    Display* floor_ = nullptr;
    reverse::ReverseSteps* steps_ = nullptr;
    std::unique_ptr<modes::HelpPort> help_;
    platform::ui::ModalWait wait_;
};
