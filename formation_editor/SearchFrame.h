// The "Search" window (Tools > Search): calls found by call, by start formation and by end
// formation, on the square tables or, with "Hex", the rectangle's, and a found call opened in the
// call editor of its floor. The questions themselves are plain code (SearchQueries).
#pragma once

#include "formation_editor/FormationHost.h"
#include "formation_editor/FormationRules.h"
#include "formation_editor/SearchQueries.h"
#include "platform/ui/Controls.h"

#include <memory>

class SearchFrame : public platform::ui::Form {
public:
    SearchFrame();
    // The program around the window, given by the window owner when it makes the window.
    void connectHost(std::unique_ptr<formeditor::FormationHost> host) { host_ = std::move(host); }

    const formeditor::FormTraits& traits() const;

    void onFormLoad();
    void LoadLists();
    void ListCGroups();
    void ListFGroups();
    void ListForms();
    void ListCalls();
    // Runs the chosen question; with endID > 0 the calls leading to that formation, whatever is
    // chosen, leaving the number of act blocks that end there in MessageResult.
    void SearchCalls(int16_t endID);
    void Open();
    void ShowStat();   // "Stats": what the database holds
    // Maintenance: copies the listed moves (scope -1) or the selected one (0) to the formation
    // chosen in the call editor.
    void CopyMove(int16_t scope);
    void CopyHexMove(int16_t scope);
    // Maintenance: the transfer button and its options (right of the usual width).
    void ShowTransfer(bool on);

    void onCmdButClick(int16_t index);
    void onSOptionClick(int16_t index);
    void onCCheckClick();
    void onHexCheckClick();
    void onHLabClick(int16_t index);
    void onCallGroupClick();
    void onFormGroupClick();
    void onCallListClick();
    void onFormListClick();
    void onSearchListClick();
    void onSearchListDblClick();

    // ---- Controls ---------------------------------------------------------------------------------
    platform::ui::Frame SFrame{*this};
    platform::ui::ControlArray<platform::ui::OptionButton> SOption{SFrame};
    platform::ui::ComboBox CallGroup{*this};
    platform::ui::ComboBox CallList{*this};
    platform::ui::CheckBox CCheck{*this};
    platform::ui::ComboBox FormGroup{*this};
    platform::ui::ComboBox FormList{*this};
    platform::ui::CheckBox HexCheck{*this};
    platform::ui::ControlArray<platform::ui::CommandButton> CmdBut{*this};
    platform::ui::Label CountLab{*this};
    platform::ui::Label MvLab{*this};
    platform::ui::ControlArray<platform::ui::Label> HLab{*this};
    platform::ui::ListBox SearchList{*this};
    platform::ui::Label Lab1{*this};
    platform::ui::CheckBox ToCheck{*this};
    platform::ui::Label Label1{*this};
    platform::ui::TextBox ATxt{*this};

public:
    // Lists another program's lock kept from being read are read now.
    void AskedFor() override;

private:
    formeditor::FormationHost& host() { return *host_; }
    std::unique_ptr<formeditor::FormationHost> host_;
    bool unfilled_ = false;   // a list another program's lock kept from being read
    void loadSettingAndLists();
    void transfer(bool rectangle, int16_t scope, bool squareSource = false);
    void showAnswer(const formeditor::SearchAnswer& answer);
    void fill(platform::ui::ComboBox& combo, const QList<formeditor::ResultLine>& entries);
};
