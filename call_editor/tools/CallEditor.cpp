/*
 * Runs the editor window that picks a formation, draws it on the floor and opens the calls
 * recorded for it; the traits decide between square and rectangle. A pick in the formation list
 * goes through onFormListClick to ShowState, which loads the formation and its labels, and then to
 * ListFCalls, which lists the recorded calls and may open one at once. MovesOpen is -1 while a
 * record is open and holds back changes of the start formation. SuppressEvents is -1 while code
 * changes a list, so that the list's handler returns without acting.
 */
#include "call_editor/tools/CallEditor.h"

#include "call_editor/core/CallRecords.h"
#include "shell/database/BusyRead.h"
#include "call_editor/tools/CallEditorCopy.h"
#include "call_editor/tools/EditorHost.h"
#include "engine/MoveCheck.h"
#include "engine/Symbols.h"
#include "modes/asym/ArrangementTable.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"

#include <QEvent>
#include <QSet>
#include <cmath>

using calleditor::ButtonChange;
using calleditor::EditorMode;

const EditorTraits SquareEditorTraits{engine::SquareFloor, 4, 4, "Formations", "Moves", calleditor::SquareCode,
                                      "Call Editor", 1095, 5000,
                                      {{2450, 2450}, {1250, 3650}, {3650, 3650}, {3650, 1250}, {1250, 1250}, {0, 0}, {0, 0}}, 4};
const EditorTraits RectangleEditorTraits{engine::RectangleFloor, 5, 5, "HexForms", "HexMoves", calleditor::RectangleCode,
                                         "Rectangle Editor", 500, 7000,
                                         {{3450, 3450}, {1250, 5650}, {5650, 5650}, {5650, 1250}, {1250, 1250}, {3450, 1250}, {3450, 5650}}, 6};

namespace {

// The connection is looked up anew at each use and dereferenced without a test, so the program's
// database must be open before the editor reads anything.
platform::Connection& db() { return *tables().connection(); }

const QString CrLf = QStringLiteral("\r\n");

// The position in the table below is the button's index, which the click handler and the button
// rules use as well. An entry put in the middle would shift the meaning of the ones after it.
struct ButtonPlace {
    const char* caption;
    const char* tip;
    double left, top, width;   // on the window; width 0: the button lives in a frame that comes later
};

// Captions, tool-tips and places of CmdBut 0..38. The row of Record, X, Reset, Add > and Update
// spans the same width as the rows above it, clear of the EDIT frame's border.
const ButtonPlace Places[calleditor::ButtonCount] = {
    {"Flip", "ROTATE END FORMATION", 6500, 8090, 750},
    {"Save", "SAVE CALL CHANGES", 7450, 2545, 900},
    {"New", "ADD NEW CALL", 7450, 2895, 900},
    {"Edit", "EDIT SELECTED CALL", 8700, 7745, 1000},
    {"Delete", "DELETE CALL", 7450, 3245, 900},
    {"Edit >", "LOAD INTO EDITOR ", 9800, 7745, 1000},
    {"Clear", "CLEAR EDITOR", 10300, 4595, 750},
    {"Record", "START RECORDING MOVE", 8700, 4945, 614},
    {"Reset", "CLEAR FOR NEW MOVE", 9968, 4945, 614},
    {"Add >", "ADD TO LIST", 10602, 4945, 614},
    {"Delete", "DELETE SELECTED ITEM", 10300, 4245, 750},
    {"Update", "SAVE TO LISTED MOVE ", 11236, 4945, 614},
    {"Clone", "OPEN COPY WINDOW", 0, 0, 0},
    {"Play", "PLAY SELECTED ITEM", 8700, 4245, 750},
    {"Timing", "OPEN TIMING WINDOW", 9500, 4245, 750},
    {"Save", "SAVE CHANGES", 8700, 4595, 750},
    {"Copy", "COPY MOVE", 0, 0, 0},
    {"Mirror", "MIRROR MOVE", 0, 0, 0},
    {"Close", "CLOSE COPY WINDOW", 0, 0, 0},
    {"Clear", "CLEAR ALL", 7400, 8090, 750},
    {"Undo", "UNDO LAST MACRO", 0, 0, 0},
    {"Index", "CHANGE INDEX", 7450, 3595, 900},
    {"In/Ex", "SHOW CURRENT/SAVED MOVES", 0, 0, 0},
    {"Copy", "COPY ALL MOVES", 0, 0, 0},
    {"Modify", "OPEN MODIFY WINDOW", 11100, 4245, 750},
    {"X", "SWITCH TARGET DANCER", 9334, 4945, 614},
    {"Append", "APPEND SELECTED MOVE", 9500, 4595, 750},
    {"Mirror", "MIRROR ALL MOVES", 0, 0, 0},
    {"Mirror", "MIRROR SELECTED MACROS", 0, 0, 0},
    {"Assign", "CHANGE ARRANGEMENT/ACTIVES", 0, 0, 0},
    {"Close", "CLOSE MODIFY WINDOW", 0, 0, 0},
    {"Swap", "SWAP ACTIVE DANCERS", 0, 0, 0},
    {"| |", "HALT ANIMATION", 3500, 8100, 450},
    {">", "NEXT STEP", 4000, 8100, 450},
    {">>", "CONTINUE", 4500, 8100, 450},
    {"Combine", "COMBINE TWO CALLS", 0, 0, 0},
    {"Cancel", "CANCEL COMBINING", 0, 0, 0},
    {"OK", "COMBINE NOW", 0, 0, 0},
    {"Delete", "DELETE SELECTED RECORD", 11100, 4595, 750},
};

}  // namespace

// The editor answers its parts: the CALL frame, the timing grid and the asymmetric panel reach
// the act list, the moves, the settings labels and the program around only through these.
class CallEditor::Ports final : public TimingPort, public AsymPort, public HeaderPort {
public:
    explicit Ports(CallEditor& editor) : ed(editor) {}

    // ---- TimingPort
    bool rectangle() const override { return ed.rectangle(); }
    // The flag is -1 for yes and 0 for no, like MovesOpen and CallEditorUnsaved, so it is compared
    // with -1 rather than taken as a bool.
    bool asymmetric() const override { return ed.AsymCall == -1; }
    // The list's first two rows never count as acts, and a row whose first two characters are
    // blank does not name one either.
    bool actChosen() const override {
        const int i = ed.ActList.ListIndex();
        return i >= 2 && !ed.ActList.List(i).left(2).trimmed().isEmpty();
    }
    // The pointer leads to a member of the editor, so the caller does not own it. It is null when
    // MoveFind fails.
    const calleditor::ActParts* readAct() override { return ed.MoveFind() ? &ed.PlayParts : nullptr; }
    calleditor::MoveTable& moveTable() override { return ed.MoveTable; }

    // ---- AsymPort
    void showSettingsLabels(bool on) override {
        for (int i = 0; i < ed.Settings.act.size(); ++i) ed.ActLab(i).setVisible(on);
        for (int i = 0; i < ed.Settings.name.size(); ++i) ed.NameLab(i).setVisible(on);
        ed.XCheck.setVisible(on);
    }
    void setAsymmetric(bool on) override { ed.AsymCall = on ? -1 : 0; }
    void chooseArrangement(int16_t index) override { ed.ChArrLab(index); }
    void arrangementsOff() override {
        for (calleditor::LabelState& a : ed.Settings.arr) a = calleditor::LabelState::Unavailable;
        ed.ShowSettings();
    }
    // Answers the first selected label, with 0 standing for ALL; -1 tells that none is selected.
    int selectedArrangement() const override {
        for (int i = 0; i < ed.Settings.arr.size(); ++i)
            if (ed.Settings.arrSel(i)) return i;
        return -1;
    }
    // The digits are filled again by ShowState for each formation, so the answer holds only for
    // the formation now shown.
    int arrangementLabel(int symmetric) const override { return ed.Captions.arrDigits[symmetric]; }
    // The list's tag holds the number of the formation shown last. It can differ from the list's
    // pick, which may already have moved or be empty.
    void showStartFormation() override { ed.ShowState(static_cast<int16_t>(ed.FormList.Tag().toInt())); }
    void selectFirstActOf(int mask) override {
        const int16_t was = SuppressEvents;
        SuppressEvents = -1;
        // Cleared first, so that no act stays selected when the arrangement has none.
        ed.ActList.setListIndex(-1);
        for (int l = 2; l < ed.ActList.ListCount(); ++l) {
            if (ed.ActList.List(l).startsWith(QStringLiteral("  "))) continue;
            // The arrangement stands in front of the head's last digit, raised by 100: a head of
            // 1234 gives 123 after the whole-number division and so mask 23.
            if (ed.MoveTable.head(ed.ActList.ItemData(l)) / 10 - 100 == mask) {
                ed.ActList.setListIndex(l);
                break;
            }
        }
        SuppressEvents = was;
    }
    void settingsChanged() override { ed.GetActCode(); }

    // ---- HeaderPort
    bool movesOpen() const override { return ed.MovesOpen != 0; }
    calleditor::EditorHost& host() override { return ed.host(); }
    void callDeleted() override {
        for (const auto& listener : ed.events.callDeleted) listener();
    }
    void relistRecordedCalls() override { ed.ListFCalls(static_cast<int16_t>(ed.FormList.Tag().toInt())); }

private:
    CallEditor& ed;
};

// The ports are made first, because the header, the panel and the timing grid are handed a
// reference to them. They store only a reference to the editor, so they can be built while the
// editor is still under construction. The copy window takes the editor itself and therefore comes
// after layout and wiring.
CallEditor::CallEditor(const EditorTraits& t)
    : ports_(std::make_unique<Ports>(*this)),
      traits(t), macros(t.geo), MoveTable(t.geo.rectangle), Settings(calleditor::NewSettings(t.geo.rectangle)),
      Captions(t.geo.rectangle ? calleditor::RectangleCaptions() : calleditor::SquareCaptions()),
      header(CFrame, CmdBut, t.noteHeight, *ports_), asym(MFrame, *ports_),
      timing(TMFrame, *ports_) {
    setObjectName(rectangle() ? QStringLiteral("HexCall") : QStringLiteral("CallEditor"));
    layOut();
    wire();
    Copy = std::make_unique<CopyWindow>(*this);
    Copy->layOut();
}

// Defined here because the ports are a complete type only in this place, and a unique_ptr needs
// the complete type to delete what it holds.
CallEditor::~CallEditor() = default;

void CallEditor::attachHost(std::unique_ptr<calleditor::EditorHost> host) { host_ = std::move(host); }

void CallEditor::layOut() {
    Move(0, 0, 12000, 8500);
    SFrame.Move(60, 60, 5000, 5000);
    SFrame.setAutoRedraw(true);

    CFrame.setCaption("CALL");
    CFrame.Move(5200, 45, 3300, 4000);
    header.layOut();

    FFrame.setCaption("FORMATION");
    FFrame.Move(5200, 4100, 3300, 4350);
    StartLab.setCaption("START");
    StartLab.Move(100, 230, 800, 220);
    FormLab.Move(1000, 230, 2200, 220);
    FormGroup.setStyle(2);
    FormGroup.Move(100, 450, 3100, 315);
    FormList.Move(100, 800, 3100, 1500);
    EndLab.setCaption("END");
    EndLab.Move(100, 2350, 800, 220);
    EndGroup.setStyle(2);
    EndGroup.Move(100, 2570, 3100, 315);
    EndList.Move(100, 2920, 3100, 950);
    FCheck.setCaption("A-Z");
    FCheck.Move(100, 3980, 800, 300);

    EFrame.setCaption("EDIT");
    EFrame.Move(8600, 45, 3300, 8430);
    MTab.setCaption("^");
    MTab.Move(2700, 0, 250, 220);   // beside the frame's help label
    IDLab.Move(100, 250, 3100, 220);
    CallNameLab.Move(100, 500, 3100, 220);
    CallNameLab.setFontBold(true);
    ActList.Move(100, 800, 3100, 3345);
    RecLab.setCaption("RECORDED CALLS");
    // Below the row of Record, X, Reset, Add > and Update (window top 4945, 315 high).
    RecLab.Move(100, 5305, 1800, 220);
    // Customized and N stand in the same place, and only one of them is visible: the first on the
    // square, the second, with the couple switch beside it, on the rectangle.
    CustCheck.setCaption("Customized");
    CustCheck.Move(1900, 5285, 1300, 260);
    CustCheck.setVisible(!rectangle());
    NCheck.setCaption("N");
    NCheck.setToolTipText("LOAD NORMAL SQUARE DATA");
    NCheck.Move(1900, 5285, 500, 260);
    NCheck.setVisible(rectangle());
    SwitchBox.Move(2450, 5270, 750, 285);
    SwitchBox.setToolTipText("SWITCH COUPLES");
    SwitchBox.setVisible(rectangle());
    CopyBut.setCaption("C");
    CopyBut.setToolTipText("COPY CALL");
    CopyBut.Move(2300, 7700, 400, 315);
    PasteBut.setCaption("P");
    PasteBut.setToolTipText("PASTE CALL");
    PasteBut.Move(2750, 7700, 400, 315);
    // A red frame 40 twips outside the C button on every side: 2300 - 40 = 2260 and 400 + 80 =
    // 480.
    CShape.Move(2260, 7660, 480, 395);
    CShape.setBorderColor(0x0000FF);
    CShape.setVisible(false);
    EditList.Move(100, 5600, 3100, 2000);
    ModFrame.setCaption("MODIFY");
    ModFrame.Move(135, 3240, 3000, 2000);
    ModFrame.setVisible(false);
    CombFrame.Move(135, 3240, 3000, 1500);
    CombFrame.setVisible(false);

    // The frames whose tools come in later steps stay hidden with their buttons.
    for (platform::ui::Frame* f : {&AFrame, &TFrame, &TMFrame, &PFrame}) f->setVisible(false);
    layOutSettings();
    layOutMacro();
    timing.layOut();
    MFrame.setCaption("SETTINGS");
    AFrame.setCaption("MACRO");
    TFrame.setCaption("TARGET");
    TMFrame.setCaption("TIMING");
    PFrame.setCaption("COPY");
    InLab.setCaption("V");
    InLab.setVisible(false);
    CLab.setVisible(false);
    TLab.setVisible(false);

    static const double helpPlaces[3][2] = {{8200, 4100}, {8200, 45}, {11600, 45}};
    static const char* const topicWords[8] = {"Formations", "Calls", "Calls", "Settings", "Macros", "Modify", "Timing", "Cloning"};
    for (int i = 0; i < 8; ++i) {
        Label& h = HLab(i);
        h.setCaption("?");
        h.setToolTipText("HELP");
        h.setTag(QString::fromLatin1(topicWords[i]));
        // Only the first three help labels have a place on the window itself. The others are left
        // hidden here, and on the rectangle all eight are.
        if (i < 3) h.Move(helpPlaces[i][0], helpPlaces[i][1], 250, 240);
        h.setVisible(i < 3 && !rectangle());
    }
    for (int i = 0; i < calleditor::ButtonCount; ++i) {
        CommandButton& b = CmdBut(i);
        const ButtonPlace& p = Places[i];
        // Button 7 gets a shorter caption on the rectangle; the table's caption is the square's.
        b.setCaption(i == 7 && rectangle() ? QStringLiteral("Rec") : QString::fromLatin1(p.caption));
        b.setToolTipText(QString::fromLatin1(p.tip));
        if (p.width > 0) b.Move(p.left, p.top, p.width, 315);
        else b.setVisible(false);
    }
}

void CallEditor::wire() {
    CmdBut.on(&CommandButton::onClick, [this](int i) { onCmdButClick(static_cast<int16_t>(i)); });
    HLab.on(&Label::onClick, [this](int i) { onHLabClick(static_cast<int16_t>(i)); });
    MTab.onClick = [this] { onMTabClick(); };
    header.wire();
    FormGroup.onClick = [this] { onFormGroupClick(); };
    FormList.onClick = [this] { onFormListClick(); };
    EndGroup.onClick = [this] { onEndGroupClick(); };
    FCheck.onClick = [this] { onFCheckClick(); };
    EditList.onDblClick = [this] { LoadMoves(); };
    NCheck.onClick = [this] { EditList.setBackColor(NCheck.Value() == 1 ? 0xF0F0C0 : 0xFFFFFF); };
    ActList.onClick = [this] { onActListClick(); };
    ActList.onDblClick = [this] { onActListDblClick(); };
    EndList.onClick = [this] { onEndListClick(); };
    CopyBut.onClick = [this] { onCopyButClick(); };
    PasteBut.onClick = [this] { onPasteButClick(); };
    ArrLab.on(&Label::onClick, [this](int i) { onArrLabClick(static_cast<int16_t>(i)); });
    ActLab.on(&Label::onClick, [this](int i) { onActLabClick(static_cast<int16_t>(i)); });
    NameLab.on(&Label::onClick, [this](int i) { onNameLabClick(static_cast<int16_t>(i)); });
    XCheck.onClick = [this] { onXCheckClick(); };
    asym.wire();
    CTimer.onTimer = [this] { onCTimerTimer(); };
    SpeedScroll.onChange = [this] { onSpeedScrollChange(); };
    // Repaints and changes made by the macros share one routine, which draws the whole floor from
    // the stored images and marks. Moving something on the floor therefore means changing its
    // image and asking for a redraw.
    SFrame.onPaint = [this] { drawFloor(); };
    macros.refresh = [this] { drawFloor(); };
    wireMacro();
    timing.wire();
}

// ---- Set-up ----------------------------------------------------------------------------------------

void CallEditor::FillLists() {
    // Held back while the groups and calls are filled, since each pick set by code would otherwise
    // run a handler on lists that are only half there.
    SuppressEvents = -1;
    header.ListCGroups(1);
    header.ListCalls(0);
    ListFGroups(1);
    SuppressEvents = 0;
    // Called with events released: it picks the first start formation and shows it through the
    // click handler, which would return at once otherwise.
    ListSForms(0);
    // Lists another program's lock kept from being read are read again when the editor is next shown.
    unfilled_ = ReadBlocked();
}

void CallEditor::AskedFor() {
    // A refill replaces the shown formation, so it waits until no record is open.
    if (unfilled_ && MovesOpen == 0) FillLists();
}

void CallEditor::LoadForm() {
    // Positions in this string count from 1 in the traits and from 0 in the code.
    FormsLoaded[traits.formsLoadedPosition - 1] = u'1';
    if (rectangle()) HoldEndFormation = -1;
    Move(0, 0, 12000, 8500);
    ClearDisplay();
    FillLists();
    // The stored options: calls A-Z (20), preview speed (22), formations A-Z (24).
    platform::Statement st(db(), QStringLiteral("SELECT OptID, Value FROM Options WHERE OptID IN (20, 22, 24) ORDER BY OptID;"));
    while (st.step()) {
        const int id = static_cast<int>(st.columnInt64(0));
        // The options are applied after the lists are filled. A box is set only when its value
        // differs, because a change can run its handler and read the lists again; a stored value
        // other than 1 counts as unticked.
        const int value = static_cast<int>(st.columnInt64(1));
        if (id == 20 && header.CCheck.Value() != (value == 1 ? 1 : 0)) header.CCheck.setValue(value == 1 ? 1 : 0);
        // The range matches the ends of the speed scroll bar. A value outside it is ignored, and
        // the 100 set by layOutSettings stays.
        if (id == 22 && value >= 10 && value <= 300) {
            SpeedScroll.setValue(value);
            CTimer.setInterval(value);
        }
        if (id == 24 && FCheck.Value() != (value == 1 ? 1 : 0)) FCheck.setValue(value == 1 ? 1 : 0);
    }
    HoldEndFormation = 0;
}

// ---- Buttons ------------------------------------------------------------------------------------------

void CallEditor::onCmdButClick(int16_t index) {
    if (Replaying) return;   // a move is being replayed live
    switch (index) {
    case 0: FlipClick(); break;
    case 1: CancelFlag = 0; header.SaveCall(); break;
    case 2: header.NewCallClick(); break;
    case 3: LoadMoves(); break;
    case 4: header.DelCall(); break;
    case 5: EditNew(); break;
    case 6: {
        // Cleared before the question, because SaveQuest sets the flag to -1 on a cancel but never
        // clears it. A value left from an earlier action would otherwise stop the clearing.
        CancelFlag = 0;
        const bool saved = SaveQuest();
        if (CancelFlag != -1 && HoldForClearing(saved)) ClearEdit();
        break;
    }
    case 7: RecordClick(0); break;
    case 25: RecordClick(-1); break;
    case 9: ModFrame.setVisible(false); AddMove(); CallEditorUnsaved = -1; break;
    case 11: UpdateMove(); break;
    case 20: Undo(-1); break;
    case 8: ResetMove(); break;
    case 18: PFrame.setVisible(false); InLab.setVisible(false); break;
    case 19: ClearFormation(); break;
    case 21: header.ChIndex(); break;
    case 10: DelEntry(); break;
    case 13: CmdBut(20).setEnabled(false); PlayMove(0); break;
    case 26: PlayMove(-1); break;
    case 14: timing.ShowTiming(); break;
    case 15: CancelFlag = 0; SaveMoves(); break;
    case 30: ModFrame.setVisible(false); CombFrame.setVisible(false); break;
    // The three playback buttons act only while something is playing, which a PlayState above 0
    // tells; otherwise a click would start a state without a move behind it.
    case 32: if (PlayState > 0) PlayState = 2; break;
    case 33:
    case 34:
        if (PlayState > 0) {
            // The new state is set before the timer is switched off and on, so that the next tick
            // already finds it.
            PlayState = index == 33 ? 3 : 1;
            CTimer.setEnabled(false);
            CTimer.setEnabled(true);
        }
        break;
    case 38: DeleteMoves(); break;
    case 36: CombFrame.setVisible(false); break;
    // Buttons without a case of their own, such as 12 (Clone), 24 (Modify) and 35 (Combine),
    // belong to the copy window.
    default: Copy->copyButton(index); break;
    }
}

void CallEditor::Buttons(EditorMode mode) {
    const bool browse = mode == EditorMode::Browse;
    FormList.setEnabled(browse);
    FormGroup.setEnabled(browse);
    // The end formation can be chosen in every mode, unlike the start formation, which an open
    // record depends on.
    EndList.setEnabled(true);
    EndGroup.setEnabled(true);
    header.enable(browse);
    if (browse) {
        ModFrame.setVisible(false);
        PFrame.setVisible(false);
    }
    for (int i = 0; i < calleditor::ButtonCount; ++i) {
        // The rule answers for one button at a time. Keep leaves the button as it was, so the
        // state after a change of mode can depend on the mode before it.
        const ButtonChange c = calleditor::ButtonRule(mode, i);
        if (c != ButtonChange::Keep) CmdBut(i).setEnabled(c == ButtonChange::Enable);
    }
    if (!browse) {
        // Leaving the browse mode puts the arrangement back to ALL. A caller that wants another
        // arrangement has to choose it after this call.
        ChosenArrangement = 0;   // arrangement label ALL
        ChArrLab(0);
    }
}

// Answers true only when a save was made and succeeded. False covers nothing to save, changes
// given up, a failed save and a cancel, so callers must clear CancelFlag beforehand and look at it
// afterwards to tell a cancel from the rest.
bool CallEditor::SaveQuest() {
    if (MovesOpen != -1 || CallEditorUnsaved != -1) return false;
    const QString text = QStringLiteral("Call in ") + QString::fromLatin1(traits.editorName) +
                         QStringLiteral(" has been changed.") + CrLf + CrLf + QStringLiteral("Do you want to save?");
    const int answer = askMessage(text, QStringLiteral("5652143"));
    if (answer == 6) {
        SaveMoves();
        // The save can be cancelled or fail on the way, so both flags are checked instead of
        // taking the call's return as success.
        return CancelFlag != -1 && CallEditorUnsaved == 0;
    }
    if (answer == 7) CallEditorUnsaved = 0;
    else CancelFlag = -1;   // Cancel, or the box closed: nothing is dropped
    return false;
}

// Both ways try to hold the formations before anything is cleared. After a save the message also
// says that the save was made, so that a refusal here is not taken for a lost call.
bool CallEditor::HoldForClearing(bool saved) {
    return saved ? HoldForActionAfter(QStringLiteral("Formations"), QStringLiteral("The call was saved."))
                 : platform::HoldForAction(db(), QStringLiteral("Formations"));
}

// Closes the open record without asking; callers run SaveQuest and HoldForClearing first. The
// flags for the open record and its changes are reset before the formation is shown again.
void CallEditor::ClearEdit() {
    // The frame may have been stretched by its "^" label; both it and the act list go back to
    // their normal size.
    EFrame.Move(8600, 45, 3300, 8430);
    ActList.Move(ActList.Left(), ActList.Top(), ActList.Width(), 3345);
    CallNameLab.setCaption(QString());
    ActList.Clear();
    IDLab.setCaption(QString());
    PlayState = 0;
    MovesOpen = 0;
    CallEditorUnsaved = 0;
    ActClear();
    LoadRefused = 0;
    endRecording();
    FormList.setEnabled(true);
    EndList.setEnabled(true);
    Shell[0].visible = false;
    Buttons(EditorMode::Browse);
    AsymCall = 0;
    if (!rectangle()) asym.show(false);
    // With no formation picked there is nothing to load, and only the emptied floor is drawn.
    const int16_t formID = selectedFormID();
    if (formID == 0) {
        drawFloor();
        return;
    }
    FormList.setTag(QString::number(formID));
    ChosenArrangement = NormalArrangement;
    EndFlip = 0;
    ShowState(formID);
}

void CallEditor::ClearFormation() {
    CancelFlag = 0;
    const bool saved = SaveQuest();
    // The start formation is shown again from the database: it is held before anything is
    // cleared, so that another program's lock leaves the editor as it was (the action says why once).
    if (CancelFlag == -1 || !HoldForClearing(saved)) {
        HoldEndFormation = 0;
        return;
    }
    if (rectangle()) HoldEndFormation = -1;
    // The order matters: ClearEdit shows the picked formation again, and ClearDisplay then hides
    // its dancers and empties the lists. The other way round, the dancers would be back on the
    // floor.
    ClearEdit();
    ClearDisplay();
    if (rectangle()) ListEForms(0);
    HoldEndFormation = 0;
}

// Opens an empty record for the chosen call and formation. It returns quietly when either is
// missing, when no record number can be made from the two, or when the record already exists.
void CallEditor::EditNew() {
    EditList.setListIndex(-1);
    // An empty tag converts to 0, which stands for nothing chosen.
    const int callID = header.ShortBox.Tag().toInt();
    const int formID = FormList.Tag().toInt();
    if (callID == 0 || formID == 0) return;
    if (!rectangle()) {
        platform::Statement f(db(), QStringLiteral("SELECT Asym FROM Formations WHERE FormID = ?;"));
        f.bind(1, formID);
        AsymCall = (f.step() && f.columnInt64(0) > 0) ? -1 : 0;
    }
    const auto call = calleditor::ReadCall(db(), callID);
    if (!call) return;
    const int32_t mvID = calleditor::MakeMvID(callID, formID);
    if (mvID == 0) return;
    platform::Statement m(db(), QStringLiteral("SELECT MvID FROM ") + QString::fromLatin1(traits.moves) + QStringLiteral(" WHERE MvID = ?;"));
    m.bind(1, mvID);
    if (m.step()) return;   // a record exists: Edit opens it
    CancelFlag = 0;
    EditList.setTag(QString::number(mvID));
    CallNameLab.setCaption(call->name);
    // The call can make the record asymmetric even when its formation is not marked so.
    if (!rectangle() && call->gen == 2) AsymCall = -1;
    // Settled before ShowState, which reads the panel's region to decide whether sexes have to be
    // worked out. An asymmetric call starts in region 0.
    if (AsymCall == -1) asym.YOpen(1);
    else if (asym.YFrame.Visible()) asym.YOpen(0);
    MovesOpen = -1;
    ChosenArrangement = NormalArrangement;
    ShowState(static_cast<int16_t>(formID));
    // An opened record without edits has nothing to save, so clearing it right away asks no
    // question.
    CallEditorUnsaved = 0;
    CLab.setCaption(QString());
    TLab.setCaption(QString());
    PlayState = 0;
    ActList.Clear();
    IDLab.setCaption(QString());
    ActClear();
    LoadRefused = 0;
    UpdateActs(0);
    // This also sets the arrangement to ALL, so the normal arrangement chosen above serves only
    // for loading the formation. The click on active label 0 comes last, on the settings as they
    // then stand.
    Buttons(EditorMode::EditMoves);
    onActLabClick(0);
}

// Puts the dancers back to the start formation and ends the recording. The listed moves stay; only
// the selection among them is dropped.
void CallEditor::ResetMove() {
    ShowState(static_cast<int16_t>(FormList.Tag().toInt()));
    ActList.setListIndex(-1);
    CLab.setCaption(QString());
    TLab.setCaption(QString());
    CoupledRecording = 0;
    endRecording();
    Shell[0].visible = false;
    for (int k = 1; k <= traits.geo.dancers; ++k) Shell[k].border = false;
    drawFloor();
}

void CallEditor::ClearDisplay() {
    // Only the call that switched the events off switches them on again. A caller that had them
    // off already, as while filling lists, finds them still off afterwards.
    const bool setHere = SuppressEvents == 0;
    if (setHere) SuppressEvents = -1;
    for (platform::ui::ComboBox* c : {&FormGroup, &EndGroup})
        if (c->ListCount() > 0) c->setListIndex(0);
    for (platform::ui::ListBox* l : {&FormList, &EndList})
        if (l->ListCount() > 0) l->setListIndex(0);
    if (setHere) SuppressEvents = 0;
    header.CallList.Clear();
    EditList.Clear();
    FormLab.setCaption(QString());
    CallNameLab.setCaption(QString());
    MoveRecordingTarget = -1;
    ChosenArrangement = NormalArrangement;
    EndFlip = 0;
    // Includes image 0, which is not a dancer but the mark drawn as a small circle.
    for (auto& s : Shell) s.visible = false;
    EndShadow.clear();
    Lab(31).setCaption(QString());
    Lab(32).setCaption(QString());
    Lab(31).setVisible(false);
    Lab(32).setVisible(false);
    Buttons(EditorMode::Browse);
    drawFloor();
}

void CallEditor::onMTabClick() {
    // The frame's top tells which of the two sizes is shown. Stretching moves the top to -3200 and
    // the height to 11665, so the lower edge stays almost in place, 8465 against 8475, and the act
    // list gains 3455 twips.
    if (EFrame.Top() > 0) {
        EFrame.Move(EFrame.Left(), -3200, EFrame.Width(), 11665);
        ActList.Move(ActList.Left(), ActList.Top(), ActList.Width(), 6800);
    } else {
        EFrame.Move(EFrame.Left(), 45, EFrame.Width(), 8430);
        ActList.Move(ActList.Left(), ActList.Top(), ActList.Width(), 3345);
    }
}

void CallEditor::onHLabClick(int16_t index) {
    static const int16_t topics[8] = {730, 740, 750, 751, 753, 774, 760, 770};
    if (index < 0 || index > 7) return;
    host().showHelp(topics[index]);
}

// ---- Formations -----------------------------------------------------------------------------------------

int16_t CallEditor::selectedFormID() const {
    // 0 stands for no pick, and callers test for it before they read a formation.
    const int i = FormList.ListIndex();
    return i < 0 ? 0 : static_cast<int16_t>(FormList.ItemData(i));
}

void CallEditor::ListFGroups(int16_t group) {
    const bool setHere = SuppressEvents == 0;
    if (setHere) SuppressEvents = -1;
    FormGroup.Clear();
    EndGroup.Clear();
    platform::Statement st(db(), QStringLiteral("SELECT FGroup, Name, CTText FROM FormGroups ORDER BY \"Index\";"));
    while (st.step()) {
        const QString mark = st.columnText(2);
        // Groups marked H appear in both editors. HH and SH are listed on the rectangle alone, and
        // groups with other marks on the square alone.
        const bool rectGroup = mark == u"H" || mark == u"HH" || mark == u"SH";
        const bool listed = rectangle() ? rectGroup : !(mark == u"HH" || mark == u"SH");
        if (!listed) continue;
        for (platform::ui::ComboBox* c : {&FormGroup, &EndGroup}) {
            c->AddItem(st.columnText(1));
            c->setItemData(c->NewIndex(), static_cast<int32_t>(st.columnInt64(0)));
        }
    }
    for (platform::ui::ComboBox* c : {&FormGroup, &EndGroup}) {
        // The first group is the fallback when the wanted one is no longer listed; -1 leaves an
        // empty box without a pick.
        int pick = c->ListCount() > 0 ? 0 : -1;
        for (int i = 0; i < c->ListCount(); ++i)
            if (c->ItemData(i) == group) pick = i;
        c->setListIndex(pick);
    }
    if (setHere) SuppressEvents = 0;
    // Only the end formations are filled here. The start formations are left to the caller, who
    // decides whether the first of them is also shown on the floor.
    ListEForms(0);
}

void CallEditor::RefreshFormationLists() {
    auto chosen = [](const platform::ui::ComboBox& c) { return c.ListIndex() < 0 ? 0 : c.ItemData(c.ListIndex()); };
    auto chosenRow = [](const platform::ui::ListBox& l) { return l.ListIndex() < 0 ? 0 : l.ItemData(l.ListIndex()); };
    // The picks are remembered by number, not by row, because the rows may have moved or gone once
    // the lists are read again.
    const int startGroup = chosen(FormGroup), endGroup = chosen(EndGroup);
    const int start = selectedFormID(), end = chosenRow(EndList);
    const int16_t was = SuppressEvents;
    SuppressEvents = -1;
    ListFGroups(static_cast<int16_t>(startGroup));
    // ListFGroups gives both boxes the start group, so the end group is put back separately before
    // its formations are listed.
    for (int i = 0; i < EndGroup.ListCount(); ++i)
        if (EndGroup.ItemData(i) == endGroup) EndGroup.setListIndex(i);
    ListEForms(static_cast<int16_t>(end));
    // The fill falls back to the first row, which would turn no end formation into a chosen one.
    if (end == 0) EndList.setListIndex(-1);
    ListSFormsQuietly(static_cast<int16_t>(start));
    SuppressEvents = was;
    // The start formation is gone: the editor takes the one the list now shows, as a click would.
    if (start != 0 && selectedFormID() != start && MovesOpen == 0) onFormListClick();
}

namespace {
// False, and the list left as it was, when another program's lock refused the read.
bool FillFormations(platform::ui::ListBox& list, const char* table, int group, bool byName, int select) {
    // The rows are collected before the list is touched. Filling it directly would leave it empty
    // or cut short when the read is refused halfway.
    QList<QPair<int32_t, QString>> rows;
    {
        platform::Statement st(db(), QStringLiteral("SELECT FormID, Name FROM ") + QString::fromLatin1(table) +
                                         QStringLiteral(" WHERE FGroup = ? ORDER BY ") +
                                         (byName ? QStringLiteral("Name;") : QStringLiteral("\"Index\", FormID;")));
        st.bind(1, group);
        while (st.step()) rows.append({static_cast<int32_t>(st.columnInt64(0)), st.columnText(1)});
    }
    if (ReadBlocked()) return false;
    list.Clear();
    int pick = -1;
    for (const auto& [id, name] : rows) {
        list.AddItem(name);
        list.setItemData(list.NewIndex(), id);
        // The first row is the fallback, replaced when the wanted number turns up: with rows 5, 8
        // and 9 and 8 wanted, the pick goes from row 0 to row 1 and stays there. A wanted number
        // of 0 ends on the first row.
        if (id == select || pick < 0) pick = list.NewIndex();
    }
    list.setListIndex(pick);
    return true;
}
}  // namespace

bool CallEditor::ListSForms(int16_t formID) {
    if (!ListSFormsQuietly(formID)) return false;
    // Events are switched on here whatever they were before, so this must not be called from a
    // stretch that still needs them off; ListSFormsQuietly, which restores the earlier value,
    // serves there.
    SuppressEvents = 0;
    onFormListClick();
    return true;
}

bool CallEditor::ListSFormsQuietly(int16_t formID) {
    const int gi = FormGroup.ListIndex();
    const int group = gi < 0 ? 0 : FormGroup.ItemData(gi);
    const int16_t was = SuppressEvents;
    SuppressEvents = -1;
    const bool listed = FillFormations(FormList, traits.formations, group, FCheck.Value() == 1, formID);
    // The tag records the group whose formations are really in the list. After a refused read it
    // still names the old group, and the group box is set back by it.
    if (listed) FormGroup.setTag(QString::number(group));
    SuppressEvents = was;
    return listed;
}

bool CallEditor::ListEForms(int16_t formID) {
    const int gi = EndGroup.ListIndex();
    const int group = gi < 0 ? 0 : EndGroup.ItemData(gi);
    const bool setHere = SuppressEvents == 0;
    if (setHere) SuppressEvents = -1;
    const bool listed = FillFormations(EndList, traits.formations, group, FCheck.Value() == 1, formID);
    if (listed) EndGroup.setTag(QString::number(group));
    if (setHere) SuppressEvents = 0;
    return listed;
}

void CallEditor::onFormGroupClick() {
    if (SuppressEvents || MovesOpen) return;
    // An enabled Save button means that the call's header has changes. They are saved first, and a
    // cancelled save stops the change of group.
    if (CmdBut(1).Enabled()) {
        CancelFlag = 0;
        header.SaveCall();
        if (CancelFlag != 0) return;
    }
    // Opened before the read, since a lock is noticed only within an open watch.
    const platform::BusyWatch watch(tables().connection());
    if (!ListSForms(0)) PickBack(FormGroup, FormGroup.Tag().toInt());   // the listed group stays picked
    host().tellBusyRead(watch, QStringLiteral("The formation list"));
}

void CallEditor::onEndGroupClick() {
    // There is no test for an open record here, since an end formation may be chosen while moves
    // are edited.
    if (SuppressEvents) return;
    const platform::BusyWatch watch(tables().connection());
    if (!ListEForms(0)) {
        PickBack(EndGroup, EndGroup.Tag().toInt());   // the listed group stays picked
        host().tellBusyRead(watch, QStringLiteral("The formation list"));
        return;
    }
    // The list picked its first formation with events off, so the click is run by hand to show it.
    onEndListClick();
}

void CallEditor::onFCheckClick() {
    if (SuppressEvents || MovesOpen) return;
    if (CmdBut(1).Enabled()) {
        CancelFlag = 0;
        header.SaveCall();
        if (CancelFlag != 0) return;
    }
    // Both formation lists are read again in the new order: a lock of another program keeps
    // them, and the box goes back to the order they are shown in.
    if (!platform::HoldForAction(db(), QStringLiteral("Formations"))) {
        const int16_t was = SuppressEvents;
        SuppressEvents = -1;
        FCheck.setValue(FCheck.Value() == 1 ? 0 : 1);
        SuppressEvents = was;
        return;
    }
    // The shown formation is passed along, so it stays picked at its new row in the other order.
    ListSForms(static_cast<int16_t>(FormList.Tag().toInt()));
    ListEForms(0);
    host().saveOption(24, FCheck.Value());
}

void CallEditor::onFormListClick() {
    if (SuppressEvents || MovesOpen) return;
    if (CmdBut(1).Enabled()) {
        CancelFlag = 0;
        header.SaveCall();
        if (CancelFlag != 0) return;
    }
    const int16_t formID = selectedFormID();
    if (formID == 0) return;
    {
        // A formation another program's lock keeps from being read: the shown one stays picked.
        const platform::BusyWatch watch(tables().connection());
        platform::Statement st(db(), QStringLiteral("SELECT FormID FROM ") + QString::fromLatin1(traits.formations) +
                                         QStringLiteral(" WHERE FormID = ?;"));
        // A trial read that comes before any change to the display. Whether the row exists does
        // not matter here, because ShowState reports a missing formation itself.
        st.bind(1, formID);
        st.step();
        if (watch.met()) {
            PickBack(FormList, FormList.Tag().toInt());   // the pick goes back before the user is told
            host().tellBusyRead(watch, QStringLiteral("The formation"));
            return;
        }
    }
    EndShadow.clear();
    SuppressEvents = -1;
    // The end formation belonged to the previous start, so its pick goes without running the
    // handler, just as its shadows went above.
    EndList.setListIndex(-1);
    SuppressEvents = 0;
    EndList.setTag(QString());
    FormList.setTag(QString::number(formID));
    FormLab.setCaption(QStringLiteral("No. %1").arg(formID));
    EndFlip = 0;
    // Shown before the recorded calls are listed, because ListFCalls may open a record straight
    // away and that needs the formation in place.
    ShowState(formID);
    ListFCalls(formID);
}

void CallEditor::ShowState(int16_t formID) {
    TShell.visible = false;   // a new formation on the floor ends the recording's target
    SShape.visible = false;
    const int groupColumns = 10;
    // Both queries give fifteen columns in the same order, with empty texts where the rectangle
    // has no counterpart, so one piece of code can read either row. A column added to one has to
    // be added to the other at the same place.
    const QString sql = rectangle()
        ? QStringLiteral("SELECT ActHD, ActSD, ActCT, ActEND, ActVCT, ActVEND, ActINF, ActOUTF, ActBX, ActBL, Pairs, '', ArrCode, '', FGroup "
                         "FROM HexForms WHERE FormID = ?;")
        : QStringLiteral("SELECT ActHD, ActSD, ActCT, ActEND, ActVCT, ActVEND, ActINF, ActOUTF, ActBX, ActBL, ActCPL1, ActCPL2, ArrCode, Rev, "
                         "FGroup FROM Formations WHERE FormID = ?;");
    platform::Statement st(db(), sql);
    st.bind(1, formID);
    if (formID == 0 || !st.step()) {
        // No message about a missing formation when a lock refused the read; the action that
        // opened the watch reports that. Either way the previous formation's labels stay.
        if (!ReadBlocked()) askMessage(QStringLiteral("Could not load formation"), QStringLiteral("5131011"));
        return;
    }
    calleditor::FormationGroups groups;
    for (int c = 0; c < groupColumns; ++c) groups.groups.append(st.columnText(c));
    groups.pairs = {st.columnText(10), st.columnText(11)};
    const QString arrCode = st.columnText(12);
    const QString rev = st.columnText(13);
    const int fGroup = static_cast<int>(st.columnInt64(14));
    FormList.setTag(QString::number(formID));
    const int labels = rectangle() ? 8 : 6;
    // A digit names the arrangement behind a label, and a label without a usable digit stands for
    // itself. With "21" the digits of labels 1 and 2 are 2 and 1, while label 3 keeps 3.
    for (int a = 1; a <= labels; ++a)
        Captions.arrDigits[a] = a - 1 < arrCode.size() && arrCode[a - 1].isDigit() && arrCode[a - 1].digitValue() >= 1 &&
                                        arrCode[a - 1].digitValue() <= labels
                                    ? arrCode[a - 1].digitValue()
                                    : a;
    if (!rectangle()) {
        const calleditor::ArrangementLabels l = calleditor::ArrRev(arrCode, rev);
        for (int a = 1; a <= 6; ++a) {
            Captions.arr[a] = l.caption[a];
            ArrLab(a).Move(ArrLab(a).Left(), l.top[a], ArrLab(a).Width(), ArrLab(a).Height());
        }
        NormalArrangement = static_cast<int16_t>(l.normalLabel);
    } else {
        // The group captions of the rectangle come from the formation's group.
        platform::Statement g(db(), QStringLiteral("SELECT Lab1, Lab2, Lab3, Lab4, Lab5, Lab6, Lab7, Lab8 FROM FormGroups WHERE FGroup = ?;"));
        g.bind(1, fGroup);
        const bool found = g.step();
        for (int i = 1; i <= 8; ++i) Captions.act[i] = found ? g.columnText(i - 1) : QString();
    }
    if (AsymCall == -1 && asym.AsymRegion() > 0) {
        platform::Statement m(db(), QStringLiteral("SELECT MirrDef FROM Formations WHERE FormID = ?;"));
        m.bind(1, formID);
        const QString mirrDef = m.step() ? m.columnText(0) : QString();
        if (asym.RegLab.Caption().isEmpty()) asym.YOpen(2);
        const auto sexes = asym::SexesOfMask(asym.RegLab.Caption().toInt(), mirrDef);
        // Zeroed first, so that a mask without sexes does not leave those of the previous
        // arrangement. Entry 0 stays unused, as dancers count from 1 here and from 0 in the
        // result.
        asym.AsymSexes.fill(0);
        if (sexes)
            for (int k = 1; k <= 8; ++k) asym.AsymSexes[k] = static_cast<int16_t>((*sexes)[k - 1]);
    }
    ResState(formID);
    calleditor::GetActives(Settings, groups);
    // The flag is kept around the call, because a formation can be loaded in the middle of an
    // action whose cancel must not be lost or replaced.
    const int16_t cancel = CancelFlag;
    CancelFlag = 0;
    GetActCode();
    CancelFlag = cancel;
}

// Paints in layers: the floor, the dancers, the recording's marks and last the end formation's
// shadows. A later layer covers an earlier one, so the order of the blocks decides what stays
// visible.
void CallEditor::drawFloor() {
    SFrame.Cls();
    SFrame.PaintPicture(rectangle() ? engine::symbols().HexBackGrd() : engine::symbols().BackGrd(), 0, 0, 5000, 5000);
    // Images and marks are kept in floor units and scaled only here. With a span of 7000 the
    // factor is 5/7, and a cell of 600 becomes about 429 twips wide.
    const double f = 5000.0 / traits.floorSpan;
    for (int k = 1; k <= traits.geo.dancers; ++k) {
        const calleditor::EditorImage& im = Shell[k];
        if (!im.visible) continue;
        const int number = static_cast<int>(engine::FieldNumber(im.code, 1, 4));
        // An image whose code names no existing picture is skipped together with its border.
        if (!engine::Symbols::HasPicture(number)) continue;
        SFrame.PaintPicture(engine::symbols().Img(number), im.x * f, im.y * f, 600 * f, 600 * f);
        if (im.border) SFrame.LineBox(im.x * f, im.y * f, (im.x + 600) * f, (im.y + 600) * f, 0x0000FF);
    }
    if (Shell[0].visible) SFrame.Circle((Shell[0].x + 300) * f, (Shell[0].y + 300) * f, 60 * f, 0x0000FF);
    // The recording: the recorded dancer's cell, the target, the pivot and the circle centre.
    if (SShape.visible) SFrame.LineBox((SShape.x - 20) * f, (SShape.y - 20) * f, (SShape.x + 620) * f, (SShape.y + 620) * f, 0x00A000);
    if (TShell.visible) {
        // The target: a ring in the cell with a stroke toward the facing of its picture.
        const double cx = (TShell.x + 300) * f, cy = (TShell.y + 300) * f;
        // The last two digits of the picture number are the facing, 32 to a full turn. 0 points
        // up, 8 gives a quarter turn and points left, and 16 points down.
        const double a = (TShell.picture % 100) * 3.14159265358979 / 16.0;
        SFrame.Circle(cx, cy, 270 * f, 0xC000C0);
        SFrame.Circle(cx, cy, 250 * f, 0xC000C0);
        // At 330 the stroke reaches beyond the ring's 270, which makes the facing visible outside
        // it.
        SFrame.Line(cx, cy, cx - std::sin(a) * 330 * f, cy - std::cos(a) * 330 * f, 0xC000C0);
    }
    if (BShape.visible) SFrame.LineBox(BShape.x * f, BShape.y * f, (BShape.x + 100) * f, (BShape.y + 100) * f, 0x00A0A0, true);
    if (Marker0.visible) SFrame.LineBox(Marker0.x * f, Marker0.y * f, (Marker0.x + 100) * f, (Marker0.y + 100) * f, 0x0000FF, true);
    for (int k = 1; k <= traits.referenceMarkers; ++k) {
        const FloorMark& m = RefMarker[k];
        if (m.visible) SFrame.LineBox(m.x * f, m.y * f, (m.x + 100) * f, (m.y + 100) * f, 0xFF0000, true);
    }
    // The end formation's shadows.
    for (const calleditor::Spot& sh : EndShadow) {
        const double cx = (sh.x + 300) * f, cy = (sh.y + 300) * f;
        SFrame.Circle(cx, cy, 260 * f, 0x909090);
        // The facing is counted as for the target, but this stroke ends on the ring.
        const double a = sh.facing * 3.14159265358979 / 16.0;
        SFrame.Line(cx, cy, cx - std::sin(a) * 260 * f, cy - std::cos(a) * 260 * f, 0x909090);
    }
}

void CallEditor::layOutSettings() {
    MFrame.Move(60, 5120, 5000, 3000);
    const QStringList& arrTips = calleditor::ArrangementTips(rectangle());
    const QStringList& actTips = calleditor::ActiveTips(rectangle());
    const QStringList& nameTips = calleditor::MoverTips(rectangle());
    const int arrCount = static_cast<int>(Settings.arr.size());
    const double arrStep = rectangle() ? 255 : 270;
    // The tops are in order of label number, not of height: labels 5 and 6 stand between 2 and 3.
    // ShowState moves labels 1 to 6 again for each formation.
    static const double squareTops[7] = {585, 855, 1125, 1935, 2205, 1395, 1665};
    for (int i = 0; i < arrCount; ++i) {
        Label& l = ArrLab(i);
        l.setCaption(Captions.arr[i]);
        l.setToolTipText(arrTips.value(i));
        l.setAlignment(2);
        l.setBorderStyle(1);
        // The square's arrangement labels end short of the asymmetric panel, which opens beside them.
        l.Move(100, rectangle() ? 585 + i * arrStep : squareTops[i], rectangle() ? 1000 : 820, 240);
    }
    for (int i = 0; i < Settings.act.size(); ++i) {
        Label& l = ActLab(i);
        l.setCaption(Captions.act[i]);
        l.setToolTipText(actTips.value(i));
        l.setAlignment(2);
        l.setBorderStyle(1);
        // Six labels to a column: label 7 is second in the second column, at 1960, 855.
        l.Move(1180 + (i / 6) * 780, 585 + (i % 6) * 270, 740, 240);
    }
    for (int i = 0; i < Settings.name.size(); ++i) {
        Label& l = NameLab(i);
        l.setCaption(Captions.name[i]);
        l.setToolTipText(nameTips.value(i));
        l.setAlignment(2);
        l.setBorderStyle(1);
        if (rectangle()) l.Move(3550 + (i / 6) * 700, 585 + (i % 6) * 270, 650, 240);
        else l.Move(3550, 585 + i * 270, 1300, 240);
    }
    XCheck.setCaption("X");
    XCheck.setToolTipText("SWITCH DANCERS IN COUPLE");
    XCheck.setAlignment(2);
    XCheck.setBorderStyle(1);
    XCheck.Move(3550, 2700, 300, 240);
    CodeLab.Move(1200, 2700, 2200, 240);
    CodeLab.setCaption(calleditor::FormatActCode(0, rectangle()));
    SpeedScroll.Move(60, 8160, 3300, 240);
    // The ends are reversed on purpose of direction: the value is the timer's interval, so moving
    // toward the maximum of 10 shortens it and plays faster.
    SpeedScroll.setMin(300);
    SpeedScroll.setMax(10);
    SpeedScroll.setSmallChange(5);
    SpeedScroll.setLargeChange(20);
    SpeedScroll.setValue(100);
    SpeedScroll.setToolTipText("SPEED");
    CTimer.setInterval(100);
    CTimer.setEnabled(false);
    if (!rectangle()) asym.layOut();
    else asym.YFrame.setVisible(false);   // the rectangle has no asymmetric calls
    ShowSettings();
}

// ---- Recorded calls -----------------------------------------------------------------------------------------

void CallEditor::ListFCalls(int16_t formID) {
    if (formID == 0) return;
    // The tag alone is not enough: it counts only while the box shows a text, so a number left
    // behind an emptied box opens nothing.
    const int wanted = header.ShortBox.Text().isEmpty() ? 0 : header.ShortBox.Tag().toInt();
    const int wantedLine = fillRecordedCalls(EditList, QString::fromLatin1(traits.moves), formID, true, wanted);
    CancelFlag = 0;
    if (wanted == 0) return;
    // The call chosen in the CALL frame opens at once when it has a record here. The selection is
    // made quietly and the record opened once; an open record with changes is not replaced.
    const int16_t was = SuppressEvents;
    SuppressEvents = -1;
    EditList.setListIndex(wantedLine >= 0 ? wantedLine : 0);
    SuppressEvents = was;
    // When the call has no record in this formation, the first row is selected but nothing is
    // opened.
    if (wantedLine >= 0 && !(MovesOpen == -1 && CallEditorUnsaved == -1)) LoadMoves();
}

int CallEditor::fillRecordedCalls(platform::ui::ListBox& list, const QString& moves, int16_t formID, bool extraByName, int wanted) {
    list.Clear();
    // The formation's record numbers are read once into a set, so each call below needs only a
    // lookup instead of a query of its own.
    QSet<int32_t> records;
    {
        platform::Statement st(db(), QStringLiteral("SELECT MvID FROM ") + moves + QStringLiteral(" WHERE FormID = ?;"));
        st.bind(1, formID);
        while (st.step()) records.insert(static_cast<int32_t>(st.columnInt64(0)));
    }
    struct Group {
        int id;
        QString name;
    };
    QList<Group> groups;
    {
        platform::Statement st(db(), QStringLiteral("SELECT CGroup, Name FROM CallGroups ORDER BY \"Index\";"));
        while (st.step()) groups.append({static_cast<int>(st.columnInt64(0)), st.columnText(1)});
    }
    // Groups from EXTRA and CUSTOM on (in the list of recorded calls), and all groups while A-Z is
    // ticked, list their calls by name.
    bool byName = header.CCheck.Value() == 1;
    int wantedLine = -1;
    for (const Group& g : groups) {
        // Never set back inside the loop, so the order by name also holds for the groups that
        // follow.
        if (extraByName && (g.id == 7 || g.id == 8)) byName = true;
        platform::Statement st(db(), QStringLiteral("SELECT CallID, Name FROM Calls WHERE CGroup = ? AND Var > -1 ORDER BY ") +
                                         (byName ? QStringLiteral("Name;") : QStringLiteral("\"Index\";")));
        st.bind(1, g.id);
        bool header = false;
        while (st.step()) {
            const int callID = static_cast<int>(st.columnInt64(0));
            // The record number is worked out from call and formation and then looked up; 0 means
            // that no number can be made, and the call is passed over.
            const int32_t mvID = calleditor::MakeMvID(callID, formID);
            if (mvID == 0 || !records.contains(mvID)) continue;
            // The heading waits for the group's first recorded call, so a group without one gets
            // none. It carries the group's number, while a call's row carries its record number.
            if (!header) {
                list.AddItem(g.name + u':');
                list.setItemData(list.NewIndex(), g.id);
                header = true;
            }
            list.AddItem(st.columnText(1));
            list.setItemData(list.NewIndex(), mvID);
            if (callID == wanted) wantedLine = list.NewIndex();
        }
        // A blank row with 0 as its number closes each group, whether or not it had a recorded
        // call.
        list.AddItem(QString());
        list.setItemData(list.NewIndex(), 0);
    }
    // -1 tells the caller that the wanted call has no record in this formation.
    return wantedLine;
}
