// The call editors: CallEditor edits the calls of the square floor (display mode 4), HexCall those
// of the rectangle floor (display mode 5). One window class serves both; the floor's counts,
// tables and texts come from its EditorTraits.
//
// This window holds the editor's shell: the set-up, the 39 command buttons routed by the two
// editor states (calleditor::ButtonRule), the question about unsaved moves, Clear, Edit >, Reset
// and the floor reset; the start and end formation lists and the list of recorded calls, from
// which a record opens into the act list. The act list, its move table, the settings panel, the
// preview with its end check, saving and loading moves are in CallEditorMoves.cpp; recording a
// move in CallEditorRecord.cpp. Its parts: the CALL frame with the call lists and the call records
// (CallHeader), the COPY window with the copy, mirror and modify tools (CopyWindow), the TIMING
// frame's grid (TimingGrid) and the square's asymmetric panel (AsymPanel); all but the COPY
// window reach the editor through their ports (CallEditor::Ports). What it needs of the
// program around it comes through its host (EditorHost.h), given when the window is composed.
// The move rules themselves are plain code in call_editor/core.
#pragma once

#include "call_editor/core/ActCode.h"
#include "call_editor/core/EditorButtons.h"
#include "call_editor/core/EditorMacros.h"
#include "call_editor/core/EndCheck.h"
#include "call_editor/core/MoveCode.h"
#include "call_editor/core/MoveTable.h"
#include "call_editor/core/Solvers.h"
#include "call_editor/core/Timing.h"
#include "call_editor/tools/AsymPanel.h"
#include "call_editor/tools/CallHeader.h"
#include "call_editor/tools/EditorColours.h"
#include "call_editor/tools/EditorHost.h"
#include "call_editor/tools/TimingGrid.h"
#include "engine/EngineMath.h"
#include "engine/MoveCheck.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PictureBox.h"

#include <QString>

#include <memory>

class CopyWindow;

struct EditorTraits {
    const engine::FloorGeometry& geo;
    int16_t displayMode;              // 4 square, 5 rectangle
    int formsLoadedPosition;          // 4 square, 5 rectangle (1-based)
    const char* formations;           // "Formations" / "HexForms"
    const char* moves;                // "Moves" / "HexMoves"
    const calleditor::MoveCodeLayout& layout;
    const char* editorName;           // "Call Editor" / "Rectangle Editor"
    double noteHeight;                // the note box's normal height
    double floorSpan;                 // floor twips shown across the floor picture
    double markers[7][2];             // Marker(0..6) home places (square 0..4)
    int referenceMarkers;             // Marker(1..n): the blue marks, 4 (rectangle 6)
};
extern const EditorTraits SquareEditorTraits;
extern const EditorTraits RectangleEditorTraits;

class CallEditor : public platform::ui::Form {
    class Ports;                          // the editor's answers to its parts' ports (CallEditor.cpp)
    std::unique_ptr<Ports> ports_;

public:
    explicit CallEditor(const EditorTraits& traits = SquareEditorTraits);
    ~CallEditor() override;

    const EditorTraits& traits;
    bool rectangle() const { return traits.geo.rectangle; }

    using Label = platform::ui::Label;
    using CommandButton = platform::ui::CommandButton;
    template <class T> using Array = platform::ui::ControlArray<T>;

    static constexpr uint32_t Selected = calleditor::SelectedColour;
    static constexpr uint32_t Available = calleditor::AvailableColour;

    // The program around the editor, given when the window is composed; the editor owns it.
    void attachHost(std::unique_ptr<calleditor::EditorHost> host);
    calleditor::EditorEvents events;

    // ---- Members of the window ------------------------------------------------------------------
    int16_t MovesOpen = 0;
    int16_t PlayState = 0;
    int16_t EndFlip = 0;
    int16_t ChosenArrangement = 1;
    int16_t NormalArrangement = 1;
    int16_t AsymCall = 0;
    int16_t HoldEndFormation = 0;
    int16_t MoveRecordingTarget = -1;
    int16_t CoupledRecording = 0;
    calleditor::EditorImages Shell{};     // the dancer images of the editor floor (0 = couple centre)
    calleditor::EditorMacros macros;      // the editor's executors (the floor's, live or in frames)
    calleditor::MoveTable MoveTable;      // the moves of the record open in the act list
    calleditor::SettingsLabels Settings;  // the SETTINGS panel's label states and tags
    calleditor::SettingsCaptions Captions;
    int64_t CurrentActCode = 0;
    int16_t LastActIndex = 0;
    int16_t EndArrangement = 0;
    int16_t PreviewLength = 0;
    int16_t PlayFrame = 0;
    int16_t LoadRefused = 0;              // -1 after a record could not be read: Save is refused
    calleditor::ActParts PlayParts;       // the act being previewed
    QList<calleditor::Spot> EndShadow;    // FShell: the end formation's shadows
    engine::Approach ActApproach;         // the closest two dancers came in the act last previewed

    // ---- Shell ----------------------------------------------------------------------------------
    void LoadForm();
    // The groups, calls and formations as the editor opens on them.
    void FillLists();
    void onCmdButClick(int16_t index);
    void Buttons(calleditor::EditorMode mode);
    // Asks whether the changed call is saved and saves it on Yes; true when it was saved.
    bool SaveQuest();
    // The database held before the editor is cleared (its start formation is shown again from
    // it); false when another program's lock refused it: nothing is cleared, and the user hears
    // once why, and that the call was saved when `saved`.
    bool HoldForClearing(bool saved);
    void ClearEdit();
    void EditNew();
    void ResetMove();
    void ClearDisplay();
    void ClearFormation();
    void onMTabClick();
    void onHLabClick(int16_t index);

    // ---- Formations and recorded calls ------------------------------------------------------------
    void ListFGroups(int16_t group);
    // After formations changed elsewhere (Tools > Update Lists, a finished or deleted formation):
    // the start and end lists read the tables again, keeping the groups and formations chosen;
    // only a start formation that is gone chooses anew.
    void RefreshFormationLists();
    // False when another program's lock refused the list: the list stays as it was.
    bool ListSForms(int16_t formID);
    bool ListSFormsQuietly(int16_t formID);   // the start list filled, no click run
    bool ListEForms(int16_t formID);   // false: refused by another program's lock, the list as it was
    void onFormGroupClick();
    void onFormListClick();
    void onEndGroupClick();
    void onFCheckClick();
    void ListFCalls(int16_t formID);
    void ShowState(int16_t formID);   // the start formation on the floor
    void LoadMoves();                 // Edit: the record chosen in EditList into the act list
    void LoadNMoves(int32_t mvID);    // rectangle: the square record of the MvID into the act list
    void SaveMoves();

    // ---- Move table, act list, preview, settings (CallEditorMoves.cpp) ---------------------------
    void ActClear();
    void UpdateActs(int16_t slot);
    void DelEntry();
    void DeleteMoves();
    void onCopyButClick();
    void onPasteButClick();
    void onActListClick();
    void onActListDblClick();
    void onEndListClick();
    void FlipClick();
    void ShowFormation(int16_t formID);
    void ResState(int16_t formID);
    void PlayMove(int16_t mode);
    bool MoveFind();
    void ExCall(int16_t step);
    void ExMove(int16_t slot);
    void onCTimerTimer();
    void onSpeedScrollChange();
    void CheckMoves();
    bool FindForm();
    void onArrLabClick(int16_t index);
    void onActLabClick(int16_t index);
    void onNameLabClick(int16_t index);
    void onXCheckClick();
    void ShowActives(int16_t slot, int16_t moveFlag);
    void GetActCode();
    void ShowSettings();              // the labels painted from Settings
    calleditor::ActNames NamesOf(int64_t code, bool asym) const;

    // ---- Settings: the arrangement labels ------------------------------------------------------------
    void ChArrLab(int16_t index);     // the arrangement label, and the asymmetric mask it stands for

    // ---- Recording a move (CallEditorRecord.cpp) ----------------------------------------------------
    struct FloorMark {
        int16_t x = 0;            // Left and Top on the floor, twips
        int16_t y = 0;
        bool visible = false;
    };
    struct TargetImage {
        int16_t x = 0;
        int16_t y = 0;
        int16_t picture = 7000;   // the picture shown (the library has the even facings only)
        QString tag = QStringLiteral("7000");   // "70" + the target facing
        bool visible = false;
        int16_t facing() const { return static_cast<int16_t>(tag.mid(2, 2).toInt()); }
        // The target pictures: 7000 + an even facing; the image draws the facing of its picture.
        static bool HasPicture(int index) { return index >= 7000 && index <= 7030 && index % 2 == 0; }
    };
    struct RecordSnapshot {
        calleditor::EditorImages images{};
        TargetImage target;
        FloorMark sShape;
        QString macros;
        QString steps;
        int16_t halfDistance = 0;
    };
    TargetImage TShell;
    FloorMark SShape;                 // the recorded dancer's cell
    FloorMark Marker0;                // the red circle centre (corner; its centre is 50 in)
    std::array<FloorMark, 7> RefMarker{};   // Marker(1..4), rectangle (1..6): the user's blue marks
    FloorMark BShape;                 // a hinge's pivot while the hinge runs
    std::array<int16_t, 13> RecordFlags{};   // the moving cells of the recording
    RecordSnapshot UndoSnapshot;
    int16_t DragItem = 0;             // -1 the target, k + 1 the marker k, 0 nothing
    int16_t DragOffsetX = 0;
    int16_t DragOffsetY = 0;

    void InitMove(int16_t partner);
    void RecordClick(int16_t partner);   // "Record" (0) and "X" (-1): InitMove once a mover is chosen
    void onTMacroClick(int16_t index);
    void Undo(int16_t mode);
    void TTurn(int16_t amount);
    void TMove(int16_t direction);
    void DropTShell(double x, double y);
    void onFloorMouseDown(double x, double y);   // SFrame twips
    void onFloorMouseUp(double x, double y);
    void onOptClick(Array<platform::ui::Label>& group, int16_t index);
    void onPOptClick();
    void onCopyLabClick(int16_t index);
    void takeMacroClipboard(const QString& steps, const QString& macros);   // Copy's texts, from here or the square
    void AddMove();
    void UpdateMove();

    // ---- COPY window, copying and mirroring, MODIFY tools (CallEditorCopy.h) ----------------------
    std::unique_ptr<CopyWindow> Copy;     // the COPY window: its lists and table, the mirror options, the tools
    bool MirrString(QString& text);       // false (and a message) when the text cannot be mirrored

    // ---- Controls ---------------------------------------------------------------------------------
    platform::ui::PictureBox SFrame{*this};       // the floor
    platform::ui::Frame CFrame{*this};            // CALL
    CallHeader header;                            // its lists, the call's header and records
    platform::ui::Frame FFrame{*this};            // FORMATION
    Label StartLab{FFrame};
    platform::ui::ComboBox FormGroup{FFrame};
    platform::ui::ListBox FormList{FFrame};
    Label EndLab{FFrame};
    platform::ui::ComboBox EndGroup{FFrame};
    platform::ui::ListBox EndList{FFrame};
    platform::ui::CheckBox FCheck{FFrame};
    Label FormLab{FFrame};
    platform::ui::Frame EFrame{*this};            // EDIT
    Label MTab{EFrame};
    Label IDLab{EFrame};
    Label CallNameLab{EFrame};
    platform::ui::ListBox ActList{EFrame};
    Label RecLab{EFrame};
    platform::ui::ListBox EditList{EFrame};
    platform::ui::CheckBox CustCheck{EFrame};
    platform::ui::CheckBox NCheck{EFrame};        // rectangle: read square records
    platform::ui::TextBox SwitchBox{EFrame};      // rectangle: square position of each couple
    CommandButton CopyBut{EFrame};
    CommandButton PasteBut{EFrame};
    platform::ui::Shape CShape{EFrame};
    platform::ui::Frame ModFrame{static_cast<platform::ui::Container&>(EFrame)};         // MODIFY (its tools: CallEditorCopy.cpp)
    platform::ui::Frame CombFrame{static_cast<platform::ui::Container&>(EFrame)};
    platform::ui::Frame MFrame{*this};            // SETTINGS
    Array<Label> ArrLab{MFrame};
    Array<Label> ActLab{MFrame};
    Array<Label> NameLab{MFrame};
    Label XCheck{MFrame};
    Label CodeLab{MFrame};
    AsymPanel asym;                               // the asymmetric panel over the active and mover labels (square)
    platform::ui::Frame AFrame{*this};            // MACRO (later)
    platform::ui::Frame TFrame{*this};            // TARGET (later)
    platform::ui::Frame TMFrame{*this};           // TIMING (later)
    platform::ui::Frame PFrame{*this};            // COPY (later)
    Label InLab{*this};
    Label CLab{*this};                            // the macro text of the move being recorded
    Label TLab{*this};                            // its steps
    Array<Label> HLab{*this};
    Array<Label> Lab{*this};
    Array<CommandButton> CmdBut{*this};
    Array<Label> TMacro{AFrame};                  // the MACRO buttons
    Array<Label> MacHead{AFrame};                 // their headings
    Array<Label> LOpt{AFrame};
    Array<Label> HOpt{AFrame};
    Array<Label> TOpt{AFrame};
    Array<Label> COpt{AFrame};
    Array<Label> ROpt{AFrame};
    Label POpt{AFrame};                           // rectangle: the turn after a pass thru
    Array<Label> CopyLab{AFrame};                 // the macro clipboard: Copy, Paste, Append
    platform::ui::Shape CopyShape{AFrame};        // shown while the clipboard holds a move
    Array<Label> TTurnLab{TFrame};
    Array<Label> TMoveLab{TFrame};
    platform::ui::HScrollBar SpeedScroll{*this};
    platform::Timer CTimer{*this};

    // ---- Timing grid (TimingGrid.h): the TIMING frame's blocks and edits -------------------------
    TimingGrid timing;

public:
    // Lists another program's lock kept from being read are read now.
    void AskedFor() override;

private:
    bool unfilled_ = false;   // lists another program's lock kept from being read
    // The window's parts reach its inner helpers.
    friend class CopyWindow;
    std::unique_ptr<calleditor::EditorHost> host_;
    calleditor::EditorHost& host() const { return *host_; }
    void layOut();
    void wire();
    // The calls that have a record from formID, group by group (header line, calls, empty line);
    // returns the line of the call wanted (-1 when it is not listed).
    int fillRecordedCalls(platform::ui::ListBox& list, const QString& moves, int16_t formID, bool extraByName, int wanted);
    void drawFloor();
    int16_t selectedFormID() const;
    void layOutSettings();
    void openLoaded(int32_t mvID, const calleditor::LoadedMoves& r, bool asymCall);
    void refuseMessage(const QString& text, const QString& code);
    QList<calleditor::Spot> floorSpots() const;
    void showFrame();
    void endPreview();
    bool Replaying = false;           // a move is replayed live: the buttons wait
    void runLive(QString& text);      // a macro text on the editor floor, step by step
    void layOutMacro();
    void wireMacro();
    void endRecording();              // target, marks and MACRO panel put away
    void appendMacro(const QString& code, int steps);
    void solverFailed(const QString& text, const QString& code);
    calleditor::FloorPoint centreOf(int16_t x, int16_t y) const { return {x + 300, y + 300}; }
    bool onTarget() const;
};

class HexCall : public CallEditor {
public:
    HexCall() : CallEditor(RectangleEditorTraits) {}
};
