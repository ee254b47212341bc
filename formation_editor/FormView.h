// The formation viewers (Tools > Square Formations, Tools > Rectangle Formations): a stored
// formation picked by group and name, drawn with the couple pictures or, with "Design", with the
// numbered markers of its positions, and turned a quarter at a time by "Flip". One window class
// serves both floors; HexFormView is the rectangle's.
#pragma once

#include "formation_editor/FloorIcons.h"
#include "formation_editor/FormationHost.h"
#include "formation_editor/FormationRules.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PictureBox.h"

#include <memory>

class FormView : public platform::ui::Form {
public:
    explicit FormView(const formeditor::FormTraits& traits = formeditor::SquareForms);
    ~FormView() override;
    // The program around the window, given by the window owner when it makes the window.
    void connectHost(std::unique_ptr<formeditor::FormationHost> host) { host_ = std::move(host); }

    const formeditor::FormTraits& traits;
    bool rectangle() const { return traits.rectangle; }

    // ---- Operations -----------------------------------------------------------------------------
    void onFormLoad();
    void ListGroups(int16_t fgroup);
    // False when another program's lock refused the list: the list stays as it was.
    bool ListForms(int16_t formID);
    void ShowState(int16_t formID);      // the square's drawing (HexFormView::ShowFormation alike)
    void ShowFormation(int16_t formID) { ShowState(formID); }
    int16_t ArrRev(int16_t formID);      // the arrangement the square viewer draws (MessageResult)
    void onFormGroupClick();
    void onFormListClick();
    void onMCheckClick();
    void onCmdButClick(int16_t index);
    void onHLabClick(int16_t index);
    // The roll panel of the square viewer (maintenance): "Clean" and the four direction labels.
    void RollClean();
    void onTLabClick(int16_t index);
    // Shows or hides the roll panel; the viewer grows to show it.
    void ShowRollPanel(bool on);
    // The square floor's last ROLL on the panel (maintenance, panel shown): each label's Tag holds
    // the mark and DancerID of its slot when the ROLL started; once the dancers stand in the end
    // formation the marks ("L", "R", none) are on the labels of the slots they now hold, and that
    // formation is drawn with its positions.
    void ShowRoll();
    // The flip as the Tag holds it (square 0/1, rectangle 0..3).
    int flips() const;

    formeditor::FloorIcons Shell{};

    // ---- Controls ---------------------------------------------------------------------------------
    platform::ui::ComboBox FormGroup{*this};
    platform::ui::ComboBox FormList{*this};
    platform::ui::CheckBox MCheck{*this};
    platform::ui::Label FLab{*this};                 // rectangle: formation id; Tag the flip
    platform::ui::Frame SFrame{*this};               // square: Caption id / group, Tag the flip
    platform::ui::PictureBox Floor{SFrame};
    platform::ui::ControlArray<platform::ui::CommandButton> CmdBut{*this};
    platform::ui::ControlArray<platform::ui::Label> HLab{*this};
    platform::ui::ControlArray<platform::ui::Label> TLab{*this};   // roll panel: 1..4 marks, 9 the warning

public:
    // Lists another program's lock kept from being read are read now.
    void AskedFor() override;

private:
    bool unfilled_ = false;   // the groups another program's lock kept from being read
    formeditor::FormationHost& host() { return *host_; }
    std::unique_ptr<formeditor::FormationHost> host_;
    void draw();
    platform::ui::Control& flipHolder();   // SFrame (square) or FLab (rectangle) keeps the flip
    int shownRoll_ = 0;                     // the floor's ROLL the panel last showed (its count)
};

class HexFormView : public FormView {
public:
    HexFormView() : FormView(formeditor::RectangleForms) {}
};
