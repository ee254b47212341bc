// Player: the collection player "Stepreel". It lists the choreography collections of table
// PlayMods (collection, volume, module), loads a module's routine into the routine list of the
// square floor (or of the rectangle floor with "Rec" ticked), lets that floor play it step by step
// and shows the module's step texts beside it, the highlight on the step the floor stands before.
// It runs beside the main window (StartMode 2) or stand alone (3: the main window is moved out of
// sight and the player shows the playing floor in its own picture or 3D view). The rules are the plain
// functions of tutor/stepreel/StepReel.
#pragma once

#include "links/View3D.h"
#include "platform/time/Timer.h"
#include "platform/ui/Controls.h"
#include "tutor/stepreel/PlayerHost.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Display;

// A step box: a text box of several lines (the step texts wrap).
class StepBox : public platform::ui::TextBox {
public:
    explicit StepBox(platform::ui::Container& parent) : platform::ui::TextBox(parent, true) {}
};

class Player : public platform::ui::Form {
public:
    using Label = platform::ui::Label;
    template <class T> using Array = platform::ui::ControlArray<T>;

    Player();
    ~Player() override;
    // The program around the window, given by the window owner when it makes the window.
    void connectHost(std::unique_ptr<stepreel::PlayerHost> host) { host_ = std::move(host); }

    // Shows the player with collection CNum: mode 2 beside the main window, 3 stand alone, 0 the
    // mode last used (at least 2); hex 1 lists the rectangle collections.
    void ShowForm(int16_t CNum, int16_t mode, int16_t hex);
    // Moves the step highlight to a step without moving the floor's routine list.
    void MSync(int16_t step);

    void CShow(int16_t CNum);
    void VShow(int16_t CNum, int16_t VNum);
    void MShow(int16_t CNum, int16_t VNum, int16_t MNum);
    void ShowMod(int32_t ModID);
    void showStoredTexts(const QString& mtext);
    void SetShape();
    void ShowPic(int16_t mode);
    void MClear();
    void PClose();
    int16_t DDDInitialize() { return view3d.DDDInitialize(); }
    void DDDDisplay() { view3d.DDDDisplay(); }
    // Whether the floor is shown over the lists (its picture or its 3D view).
    bool PictureShown() const { return SPic.Visible() || view3d.gCtl.Visible(); }

    // ---- Handlers --------------------------------------------------------------------------------
    void onCListClick();
    void onVListClick();
    void onMListClick();
    void onMScrollChange();
    void onPButClick(int16_t index);
    void onMBoxClick(int16_t index);
    void onEButClick(int16_t index);
    void onEBoxClick();
    void onDCheckClick();
    void onRCheckClick();
    void onSpeedScrollChange();
    void onTxtLabClick();
    void onEditButClick();
    void onSaveButClick();
    void onAutoCheckClick();
    void onShiftButClick();
    void onTxtSaveButClick();
    void onPTimerTimer();
    void onMBoxChange(int16_t index);

    // The floor that plays the collection: the square floor, or the rectangle floor with "Rec".
    Display& PlayingFloor();
    // True (the choice refused, the lists back on the shown module) while a call dances.
    bool RefusedWhileDancing();
    bool Rectangle() const { return RCheck.Value() == 1; }
    // The main window's left edge while it is parked out of sight (stand alone); none otherwise.
    std::optional<double> ParkedFrom;

    // ---- Controls ----------------------------------------------------------------------------------
    platform::ui::Frame CFrame{*this};
    platform::ui::Frame MFrame{*this};
    Array<platform::ui::CommandButton> PBut{*this};
    platform::ui::CheckBox DCheck{CFrame};
    platform::ui::CheckBox RCheck{CFrame};
    platform::ui::TextBox VBox{CFrame, true};
    platform::ui::ListBox CList{CFrame};
    Label VHead{CFrame};
    platform::ui::ListBox VList{CFrame};
    Label MHead{CFrame};
    platform::ui::ListBox MList{CFrame};
    platform::ui::PictureBox SPic{CFrame};
    // The 3D view over the lists (stand alone, view mode 3D): the renderer builds the playing
    // floor's figures into it.
    links::View3D view3d{CFrame, SPic};
    platform::ui::TextBox MNBox{MFrame, true};
    Label TxtLab{MFrame};
    Array<StepBox> MBox{MFrame};                  // 0 the header note, 1..9 the step boxes
    Array<Label> NLab{MFrame};                    // 1..9
    platform::ui::VScrollBar MScroll{MFrame};
    platform::ui::Shape EShape{MFrame};
    platform::ui::HScrollBar SpeedScroll{MFrame};
    Label SpeedHead{MFrame};
    Label SpeedLab{MFrame};
    Array<Label> HLab{MFrame};
    platform::ui::CommandButton EditBut{MFrame};
    platform::ui::CommandButton SaveBut{MFrame};
    platform::ui::CheckBox AutoCheck{MFrame};
    // The closing panel (stand alone).
    platform::ui::Frame EFrame{*this};
    Label ETitle{EFrame};
    platform::ui::TextBox EBox{EFrame, true};
    Label EOr{EFrame};
    Array<platform::ui::CommandButton> EBut{*this};   // 0 Close, 1 Cancel (EFrame), 2 Close (TxtFrame)
    // The original text of a module.
    platform::ui::Frame TxtFrame{*this};
    Label TxtNote{TxtFrame};
    platform::ui::TextBox TxtBox{TxtFrame, true};
    Label TxtHint{TxtFrame};
    platform::ui::CommandButton ShiftBut{TxtFrame};
    platform::ui::CommandButton TxtSaveBut{TxtFrame};
    platform::Timer PTimer{*this};

    // State.
    QStringList StepTexts;          // blocks 0 .. steps of the module shown
    QString VolumeName;
    bool SettingUp = false;         // ShowMod sets the scroll bar: its change and the lists wait
    bool Syncing = false;           // MSync or a step button moves the scroll bar: the floor stays
    bool AutoPlay = false;          // "Auto" ticked (maintenance mode)
    int16_t AutoStep = 0;           // 0 the next module is due, -1 playing it is due
    bool Editing = false;           // the boxes are in edit style

    static constexpr uint32_t Highlight = 0xC8D8EF;   // the left panel's colour
    static constexpr uint32_t RightColour = 0xDFCAC0;

private:
    stepreel::PlayerHost& host() { return *host_; }
    std::unique_ptr<stepreel::PlayerHost> host_;
    void build();
    void wire();
    void fillBoxes();
    void setEditStyle(bool edit);
    void floorCommand(int16_t index);
    void park(bool out);             // the main window out of sight, or back where it was
    void setMode(int16_t mode);      // 2 beside the main window, 3 stand alone
    void switchMode(int16_t mode);   // the same, with the view mode applied anew
    void selectList(platform::ui::ListBox& list, int index);
    void nextModule();
    QString moduleKey() const { return MFrame.Tag(); }
};
