// PrintFrame: the routines editor "ROUTINES EDITOR", the library of stored routines. It lists the
// routines of the floor's table (Modules on the square and the touch floor, HexModules on the
// rectangle) or the collection routines of PlayMods, narrows the list by program, type, tag,
// featured call and start and end formation, previews the selected routine line by line in PList,
// shows its properties, loads it onto the floor, and saves, renames and deletes routines.
//
// The rules (record sources, what a row's Tag and Code tell, the filters, names, ids, the Tag text
// and the code of a save) are plain functions in routines/RoutineLibrary. The window reads and
// writes through Logo's shared cursor PrtData; every value typed by the caller reaches the
// database as a bound field value, never inside a statement.
//
//   PrintFrame.cpp        set-up, docking and layouts, the list, the filters, preview and load
//   PrintFrameSave.cpp    the save panel: SaveOpen, SyncPList, SaveMod, CheckModNme, SaveQuest,
//                         DelMod, and the command buttons and labels
//   PrintFrameText.cpp    a routine's own text (EditText, InsertText) and the print sheets: the
//                         layouts, the fields and their selector, the font, the printer, printing
#pragma once

#include "platform/ports/Ports.h"
#include "platform/time/Timer.h"
#include "platform/ui/Controls.h"
#include "routines/PrintFrameHost.h"
#include "shell/Globals.h"

#include <QString>

#include <memory>

class Display;

class PrintFrame : public platform::ui::Form {
public:
    // The host answers what the editor asks of the main window and the floors.
    explicit PrintFrame(std::unique_ptr<routines::PrintFrameHost> host);
    ~PrintFrame() override;

    using Label = platform::ui::Label;
    template <class T> using Array = platform::ui::ControlArray<T>;

    // ---- Set-up, docking and layouts ---------------------------------------------------------------
    void LoadForm();          // once per window (FormsLoaded character 8)
    void ScaleForm();
    void SetPos();
    void CheckPos();          // CancelFlag -1 when docked
    void Configure(int16_t mode);   // 0 list, 1 edit, 2 print, -1 follow the floor
    // The layout shown (0 list, 1 edit, 2 print) laid out again at the size now chosen: an open
    // editor takes its new window size with its controls.
    void Relayout() { Configure(layout_); }

    // ---- The list ------------------------------------------------------------------------------------
    void ListCGroups();
    void ListMGroups();
    void ModQuest();
    void SetPrtData(const QString& criteria);
    void ListMods();
    void SearchMods();
    void SelAny();
    void FindMod(int16_t ModID);
    void ModListClick(int16_t ModID);
    void ShowMod();
    void ClearPreview();
    void LoadMod(int16_t ModID);
    // The square floor's library: the stored routines usable from FormID in the arrangement, with
    // the square in sequence or not (routines/PrintFrameDispMods.cpp).
    void DispMods(int16_t FormID, int16_t arrangement, int16_t inSequence);
    int16_t TabRetries = 0;     // the floor's library tab tried again after closing the routine

    // ---- Saving and deleting -------------------------------------------------------------------------
    void SaveOpen(int16_t mode);
    void SyncPList();
    void SaveMod();
    void CheckModNme(int16_t ModID, const QString& name);
    void SaveQuest();
    void DelMod();

    // ---- Routine texts and printing ------------------------------------------------------------------
    void EditText(int16_t mode);   // 0 open, 1 leave, 2 store, 3 drop the routine's own text
    void InsertText();
    void ShowPage(int16_t n);
    void ClearText(int16_t index);
    void FontScale();
    void PrintText();
    void onLOptClick(int16_t n);
    void onPTxtClick(int16_t index);
    void onPTxtChange(int16_t index);

    // ---- Event handlers -------------------------------------------------------------------------------
    void onFormLoad() { LoadForm(); }
    void onFormQueryUnload(int& cancel);
    void onTTabClick(int16_t index);
    void onTabTimerTimer();
    void onCOptClick(int16_t index);
    void onSOptClick(int16_t index);
    void onCGroupClick(int16_t index);
    void onMGroupClick(int16_t index);
    void onTListClick();
    void onCListClick();
    void onSListClick();
    void onEListClick();
    void onModListClick();
    void onModListDblClick();
    void onTagListChange(int16_t index);
    void onSMOptClick(int16_t index);
    void onNTxtChange();
    void onCmdButClick(int16_t index);
    void onCmdLabClick(int16_t index);

    // ---- State ------------------------------------------------------------------------------------------
    int16_t Filling = 0;        // -1 while the editor sets its own controls
    // The kind, the source and the program the library list shows: a choice another program's
    // lock refuses goes back to them.
    int16_t kindShown_ = 0, sourceShown_ = 0;
    int programShown_ = -1, groupShown_ = -1;
    bool choiceRefused();
    // The choices put back on the routines shown (a list another program's lock kept from being read).
    void restoreChoice();
    // The routines listed for the choice just made; false (the choice put back) when another
    // program's lock kept them from being read.
    bool listedOrRestored();
    int16_t CurrentLayout = 1;  // print layout option (kept for printing)
    int16_t LayoutFields = 2;
    int16_t SelectedField = 0;  // the print field that receives composed text (10n + k); 0 none
    int16_t TextEditing = 0;    // -1 while the routine-text editor is open
    double EditorBaseWidth = 0, EditorBaseHeight = 0;

private:
    int16_t layout_ = 0;   // the layout Configure last laid out (0 list, 1 edit, 2 print)

public:

    // What the editor reads of the list's cursor rows; true when the selected source is "Choreo".
    bool ChoreoSource() { return COpt(2).Value(); }
    bool RectangleKind() { return SOpt(1).Value(); }
    bool SavePanelOpen() const { return SFrame.Visible(); }
    int SaveMode();       // the selected SMOpt 1..3, 0 none

    // Colours of the command labels.
    static constexpr uint32_t Grey = 0xE8D8D8;
    static constexpr uint32_t Usable = 0xE0F0D0;

    // ---- Controls (declaration order is the window's fixed control order) -------------------------
    platform::ui::Frame KindFrame{*this};
    Array<platform::ui::OptionButton> SOpt{KindFrame};     // 0 Square, 1 Rectangle
    platform::ui::Frame SourceFrame{*this};
    Array<platform::ui::OptionButton> COpt{SourceFrame};   // 0 Custom, 1 Samples, 2 Choreo
    Array<platform::ui::ComboBox> CGroup{*this};           // 0 the filter (1 lies in EFrame)
    Array<platform::ui::ComboBox> MGroup{*this};
    Array<Label> FilterLab{*this};                         // captions of the filters
    platform::ui::ComboBox TList{*this};
    platform::ui::ComboBox CList{*this};
    platform::ui::ComboBox SList{*this};
    platform::ui::ComboBox EList{*this};
    platform::ui::ListBox ModList{*this};
    Array<Label> CmdLab{*this};                            // 0 X, 1 LOAD, 2 APP, 3 INS
    Array<Label> TTab{*this};                              // 0 EDIT MODULE, 1 MINIMIZE WINDOW

    platform::ui::Frame EFrame{*this};
    Array<Label> PaneLab{EFrame};                          // captions of the edit pane
    platform::ui::ListBox PList{EFrame};
    platform::ui::TextBox NTxt{EFrame};
    Array<platform::ui::ComboBox> TagList{EFrame};         // 1..4
    Label CallLab{EFrame};
    platform::ui::Frame SFrame{platform::ui::Inside(EFrame)};
    Array<platform::ui::OptionButton> SMOpt{SFrame};       // 1 New, 2 Existing, 3 Save As...
    Array<platform::ui::CommandButton> CmdBut{EFrame};     // 0..15

    platform::Timer TabTimer{*this};

    // The print layout: headings, the layout options, font, text options, the sheets and fields.
    class FieldBox : public platform::ui::TextBox {
    public:
        explicit FieldBox(platform::ui::Container& parent) : TextBox(parent, true) {}
    };
    Array<Label> Lab{*this};                               // 0 Layout, 6 Print, 9 to, 11 Routine Text, 12 Font
    Label FSize{*this};
    Label FName{*this};
    platform::ui::Frame LayoutBox{*this};                  // holds the layout options, a group of their own
    Array<platform::ui::OptionButton> LOpt{LayoutBox};     // 1..4 the layouts
    Array<platform::ui::CheckBox> PCheck{*this};           // 0 Name, 1 Full Text, 2 Formation
    Array<platform::ui::Frame> PFrame{*this};              // 1..4 the sheets
    Array<FieldBox> PTxt{*this};                           // 0 the text editor, 10n + k the fields
    Label EditLab{PFrame(1)};                              // the note above the text editor

    // Runs f with Filling set (the editor's own handlers keep quiet), restoring its value.
    template <class F> void whileFilling(F f) {
        const int16_t keep = Filling;
        Filling = -1;
        f();
        Filling = keep;
    }


    // Positions a cursor through one of Logo's operations; true when the row is there. The
    // cancel register keeps its value: a lookup answers no question of the caller.
    template <class F> static bool Found(F open);

public:
    // Lists another program's lock kept from being read are read now.
    void AskedFor() override;

private:
    // The floor window of the current floor (the rectangle on floor 2), or none on other floors.
    Display* floorWindow();
    // LOAD, APP and INS change the floor's routine only between its calls: while a call dances the
    // routine's last line has no end yet. True (the command refused where the caller sees it, as
    // the floor's own routine commands are then) while one dances.
    bool RefusedWhileDancing();
    void fillTagBoxes();
    bool visibleNow() const;
    void hideEditor();
    void showEditor();
    // A shown editor grown taller rises until its foot (frame included) is on its screen again,
    // never above the screen's top.
    void keepFootOnScreen();
    void setUpPrintControls();
    void showPrintControls(bool on);
    bool printFieldExists(int index) const;
    void markSelectedField(int index);
    platform::PrintFont fieldFont(int index);
    void setFieldFont(int index, const platform::PrintFont& font);
    // The row of the routine selected in the list, positioned in PrtData; false when there is
    // none (no routine selected, or a collection routine).
    bool findSelectedRow();
    bool loaded_ = false;
    bool unfilled_ = false;   // the library another program's lock kept from being read
    // The floor window whose routine the preview holds since the floor's "Save" opened the save
    // panel; none when the panel was opened for a stored routine. A save of it names the floor's
    // routine after the row it went to.
    Display* savingFloor_ = nullptr;
    std::unique_ptr<routines::PrintFrameHost> host_;
};

template <class F> bool PrintFrame::Found(F open) {
    const int16_t keep = CancelFlag;
    open();
    const bool ok = CancelFlag == 0;
    CancelFlag = keep;
    return ok;
}
