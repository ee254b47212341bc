// The formation editors: FormEditor for the square (display mode 6) and its rectangle twin HexForm
// (display mode 7). One window class serves both; the floor's counts and tables come from its
// FormTraits.
//
// This window holds the lists of groups and formations, the floor with the numbered icons that
// are dragged and turned while editing (opposites follow), the boxes of the guide steps, the
// STATE panel (arrangements, flips, couple sequences, groups and partners; FormState.cpp) and the
// mirror definitions of the square (FormMirror.cpp). The rules are plain code in
// FormationRules and MirrorDefinition.
#pragma once

#include "formation_editor/FloorIcons.h"
#include "formation_editor/FormationHost.h"
#include "formation_editor/FormationRules.h"
#include "formation_editor/FormationSave.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PictureBox.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

class FormEditor : public platform::ui::Form {
public:
    explicit FormEditor(const formeditor::FormTraits& traits = formeditor::SquareForms);
    ~FormEditor() override;

    const formeditor::FormTraits& traits;
    bool rectangle() const { return traits.rectangle; }
    // The program around the window, given by the window owner when it makes the window.
    void connectHost(std::unique_ptr<formeditor::FormationHost> host) { host_ = std::move(host); }

    using Label = platform::ui::Label;
    using TextBox = platform::ui::TextBox;
    template <class T> using Array = platform::ui::ControlArray<T>;

    // ---- Members of the window ------------------------------------------------------------------
    int16_t EditMode = 0;
    int16_t NewFormation = 0;
    int16_t LayoutSaved = 0;
    int16_t ShownArrangement = 1;
    std::array<int16_t, 9> ArrDigits{0, 1, 2, 3, 4, 5, 6, 7, 8};
    int16_t ShownPattern = 1;
    int16_t BoyPosition = 1, GirlPosition = 1, BoyRotation = 1, GirlRotation = 1;
    QString BoySequence, GirlSequence;
    int16_t Flipped = 0;
    QString MirrorDefinition;
    bool MirrorRetry = false;   // the last failed definition was answered "Retry?" Yes
    formeditor::FloorIcons Shell{};            // the icons on the floor (Tag = picture number)
    std::array<formeditor::FloorLine, 8> MLine{};   // the mirror-plane lines (square)
    std::array<bool, 8> MLineVisible{};
    std::array<formeditor::Point, 13> SShape{};      // the rectangle's markers ("Markers")
    bool MarkersShown = false;

    // ---- Window (FormEditor.cpp) ----------------------------------------------------------------
    void LoadForm();
    void Buttons(int16_t mode);
    void ResetState();
    void FlipFlop(int16_t n);
    void ShowFormation(int16_t formID);
    void StartEdit();
    void CancelEdit();
    void ListGroups(int16_t fgroup);
    // False when another program's lock refused the list: the list stays as it was.
    bool ListForms(int16_t formID);
    void ListTGroups();
    void DropShell(double x, double y);
    void TTurn(int16_t n);
    void BoxTest(int16_t a, int16_t b);
    void onCmdButClick(int16_t index);
    void onFormGroupClick();
    void onFormListClick();
    void onShellMouseDown(int16_t n, int button, double x, double y);
    void onShellDblClick(int16_t n);
    void onMCheckClick();
    void onActBoxValidate(int16_t index);
    void markUnsaved();

    // ---- Save, Finish, Delete and Index (FormSave.cpp) ---------------------------------------------
    void SaveForm(int16_t finish);
    void CheckDesign();
    void GroupCheck();
    void CheckActs();
    void CheckArrs();
    void CheckOuts();
    void DelForm();
    void ChIndex();

    // ---- STATE panel (FormState.cpp) --------------------------------------------------------------
    void ShowState(int16_t formID);
    void HexState(int16_t formID) { ShowState(formID); }
    void GetSequence();
    void GetPartner();
    void ChArrLab(int16_t index, int16_t state);
    void onArrLabClick(int16_t k);
    void onFlipLabClick(int16_t n);
    void onRotLabClick(int16_t k);
    void onBRotLabClick(int16_t k);
    void onGRotLabClick(int16_t k);
    void onBLabClick(int16_t k);
    void onGLabClick(int16_t k);
    void onActLabClick(int16_t k);
    void onHLabClick(int16_t index);
    void onNoteLabClick();

    // ---- Mirror definitions (FormMirror.cpp) ---------------------------------------------------------
    void onMirrListClick();

    // ---- Controls ---------------------------------------------------------------------------------
    platform::ui::Frame GFrame{*this};    // GUIDE 1 (rectangle: FORMATION with the steps)
    platform::ui::Frame FFrame{*this};    // FORMATION (square)
    platform::ui::Frame OFrame{*this};    // 2 (rectangle: the steps 6..8)
    platform::ui::Frame StFrame{*this};   // STATE (rectangle: FORMATION)
    platform::ui::Frame XFrame{*this};    // 3 (square)
    platform::ui::PictureBox SFrame{*this};   // the floor
    platform::ui::ComboBox FormGroup{*this};
    platform::ui::ComboBox FormList{*this};
    TextBox GroupBox{*this};
    TextBox FormBox{*this};
    TextBox NoteBox{*this, true};
    Label NoteLab{*this};
    platform::ui::CheckBox YCheck{*this};
    platform::ui::CheckBox MCheck{*this};
    Label IDLab{*this};
    TextBox FindBox{*this};
    platform::ui::ListBox TList{*this};
    platform::ui::ListBox MirrList{*this};
    Label PLab{*this};
    Label SLab{*this};
    Array<TextBox> ArrBox{*this};
    Array<TextBox> ActBox{*this};
    Array<TextBox> OutBox{*this};
    Array<Label> ArrLab{*this};
    Array<Label> FlipLab{*this};
    Array<Label> RotLab{*this};
    Array<Label> BRotLab{*this};
    Array<Label> GRotLab{*this};
    Array<Label> BLab{*this};
    Array<Label> GLab{*this};
    Array<Label> ActLab{*this};
    Array<Label> AHLab{*this};
    Array<Label> ASLab{*this};
    Array<Label> HLab{*this};
    Array<Label> Lab{*this};              // captions and step texts
    Array<platform::ui::PictureBox> HShell{*this};   // 0: the sample icon of STEP 2 (square)
    Array<platform::ui::CommandButton> CmdBut{*this};

public:
    // Lists another program's lock kept from being read are read now.
    void AskedFor() override;

private:
    bool unfilled_ = false;   // the groups another program's lock kept from being read
    formeditor::FormationHost& host() { return *host_; }
    std::unique_ptr<formeditor::FormationHost> host_;
    void layOut();
    void wire();
    void drawFloor();
    void iconBorders(bool on);
    void hideMirrorLines();
    void pressFloor(int button, double x, double y);
    void releaseFloor(int button, double x, double y);
    int16_t chosenFormID() const;
    double floorScaleX() const;
    double floorScaleY() const;
    std::array<formeditor::IconPlace, 13> iconPlaces() const;
    QStringList arrBoxTexts();
    void showInViewer(int fgroup, int formID);
    void showArrangementOne();
    void dropCreatedRow();
    void refreshListsElsewhere();
    std::optional<formeditor::NewGroup> pendingGroup_;   // the group a save creates with its row
    int16_t createdFormID_ = 0;   // the row the first Save of a new formation created, until Finish
    int16_t dragging_ = 0;      // the icon being dragged (DragItem), 0 none
    double dragOffsetX_ = 0;    // grab point inside it (DragOffsetX / Y), floor twips
    double dragOffsetY_ = 0;
};

class HexForm : public FormEditor {
public:
    HexForm() : FormEditor(formeditor::RectangleForms) {}
};
