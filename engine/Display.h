// Display: the square floor window. It shows the eight dancers on the floor picture SPic and, beside
// it, the formation lists, the state panel, the actives panel, the view panel and the routine list.
//
// The window keeps the floor's own controls and state and the engine's entry points; the rules
// live in plain functions (engine/FindForm, FormationRecord, SquareState, ActiveDancers,
// FloorPacing, DancerColours, HexRecord) and the frames of a call in the floor engine
// (engine/FloorEngine). Its operations are spread over files by what they own:
//   DisplaySetup.cpp      LoadForm: the controls, their places and the wiring of the engine's hooks
//   DisplayFormation.cpp  ListFGroups, ListSForms, InitForm, ShowState, GetFormation, EndPrep
//   DisplayState.cpp      the state panel (ChArrLab, RotClick, BClick, GClick, FlipClick, GetRot,
//                         GetSequence, GetPartner, SwitchPart, ArrRev), ShowVorlax, the memories,
//                         RndState, ResetState
//   DisplayActives.cpp    GetActives, GetActCode, ActClick, ShowActives, SetHActs, ArkClick, ActMark
//   DisplayCall.cpp       CallNode, InitCall, ChkBeats, the end-of-call and next-call timers, the
//                         manual-step timer, VBeep, Calibrate
//   DisplayDraw.cpp       StartTimer, the frame timer, XDraw, SDraw, Repaint, the clipboard copy
//   DisplayTurns.cpp      the generic panel: TurnClick, GetTurn, XGetRoll, SweepClick, HomeClick
//                         and the resolution check ChkOut
// Every other subsystem of the window is a part of its own, built and wired by the floor's
// composition (floor/FloorParts.h, floor/FloorComposition.cpp) and reached there:
//   `calls`    console::CallPanel       call labels, level panels, availability and the catalog,
//                                       options, side lists, LIST MODE (engine: CallPanelPort)
//   `router`   console::CommandRouter   command, generic, help, TOUCH and mode labels
//   `keys`     console::KeyCalling      the typing panel, the key handler, the actives shortcuts
//   `view`     console::ViewPanel       the view panel's colour views, colour table, scale labels,
//                                       speed dial and "Calibrate" label (the controls stay here)
//   `asym`     asym::AsymWindow         the Asymmetric Calling window (engine: AsymPort)
//   `routine`  routines::RoutinePanel   recording, playback, editing and the library
//   `manual`, `split`, `combi`, `reverse`   the special calling modes (modes/)
//   `view3d`, `voice`, `session`           the 3D view, the voice link and the online session (links/)
//   `layout`, `shortcuts`                  the label layout and custom-shortcut editors (console/)
// The engine raises the floor's events (engine/FloorEvents.h) and the parts hear them; it never
// reaches a part. docs/floor-map.md names the class of every operation of the window.
#pragma once

#include "engine/DisplayName.h"

#include "engine/ActiveDancers.h"
#include "engine/AsymPort.h"
#include "engine/CallPanelPort.h"
#include "engine/FloorEngine.h"
#include "engine/FloorEvents.h"
#include "engine/FormationRecord.h"
#include "platform/ui/Controls.h"
#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/ui/MessageBox.h"

#include <QImage>
#include <QPointF>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct FloorParts;
namespace asym { class AsymWindow; }
namespace combination { class Combination; }
namespace split { class SplitSquare; }
namespace links { class VoiceDispatch; class FloorSession; class Floor3D; }
namespace modes { class ManualMode; }
namespace reverse { class ReverseCalling; }
namespace routines { class RoutinePanel; }

namespace engine {
class FloorHost;
struct TouchLabels;
struct TurnDancers;
struct TurnInput;
struct TurnResult;
}  // namespace engine

class Display : public platform::ui::Form {
public:
    // The square floor; the rectangle window HexDisp passes its own geometry.
    explicit Display(const engine::FloorGeometry& geometry = engine::SquareFloor);
    ~Display() override;

    using Label = platform::ui::Label;
    template <class T> using Array = platform::ui::ControlArray<T>;

    // ---- Set-up --------------------------------------------------------------------------------
    virtual void LoadForm();   // builds the window once (FormsLoaded character 1)

    // ---- Formation loading ----------------------------------------------------------------------
    virtual void ListFGroups(int16_t FGroup);
    virtual void ListSForms(int16_t FormID);
    void RefreshLists();   // "Update Lists": call labels and formation lists read again
    // Shown again or picked again: formation lists another program's lock kept from being read
    // when the window was set up are read now.
    void AskedFor() override;
    virtual void InitForm();
    virtual void ShowState(int16_t Mode);
    virtual void GetFormation(int16_t FormID);
    void EndPrep(int16_t FormID);
    // A read of the action now running met another program's lock (the action says so once).
    bool readRefused();
    // The database held for the rest of the action by a read of `table`, before the action
    // changes anything; false when another program's lock refused it (the action then changes
    // nothing and is told once).
    bool holdReads(const QString& table);
    // holdReads for work the program does on its own time (a deferred pass over the labels): a
    // lock refusing it tells nobody, and the work is tried again at its next turn.
    bool holdReadsQuietly(const QString& table);
    void onFormGroupClick();
    void onFormListClick();
    // The formation the lists named before the caller picked a group (its first formation is
    // picked with it): a pick the caller takes back puts the lists back there.
    std::optional<int16_t> ListedBeforePick;
    void onFCheckClick();
    void onTTabClick(int16_t index);

    // ---- State panel ----------------------------------------------------------------------------
    virtual void ChArrLab(int16_t n);
    virtual void BClick(int16_t n);
    virtual void GClick(int16_t n);
    void FlipClick(int16_t n);
    void RotClick(int16_t n);
    virtual void GetRot();
    virtual void GetSequence();
    virtual void GetPartner();
    void SwitchPart(int16_t New, int16_t Old);
    virtual void ArrRev(int16_t Mode);
    virtual void onArrLabClick(int16_t n);
    void onAHLabClick(int16_t n);
    void onASLabClick(int16_t n);
    void onRotLabClick(int16_t n);
    virtual void onBLabClick(int16_t n);
    virtual void onGLabClick(int16_t n);
    virtual void onFlipLabClick(int16_t n);
    virtual void ShowVorlax(int16_t Step);
    void onVorlaxLabClick();
    void onVorlaxNmeLabClick();
    virtual void onMemLabClick(int16_t n);
    virtual void onMemLabMouseDown(int16_t n, int Button);
    virtual void RndState(int16_t NewFormation);
    virtual void ResetState();

    // ---- Active dancers -------------------------------------------------------------------------
    virtual void GetActives();
    virtual void GetActCode();
    virtual void ActClick(int16_t n);
    virtual void ShowActives(const QString& Code);
    virtual void SetHActs(int16_t D);
    virtual void ArkClick();
    virtual bool ArkyOn() const { return actives.arky; }   // ARKY lit for the next call
    virtual void ActMark(int16_t Mode);
    void onActLabClick(int16_t n);
    void onArkLabClick();

    // ---- Calls ------------------------------------------------------------------------------------
    virtual void CallNode(int32_t MvID);
    // A call named with the actives it is danced by: a near miss offered under its typed or spoken
    // name or picked from the list, shortcut digit * 1000000 + MvID (a plain MvID names none). The
    // actives change with the call: a call that does not start (refused, or kept from cutting the
    // routine) leaves the actives the caller chose and the labels lit for them; a call that waits
    // dances with the actives it was named with.
    void CallWithActives(int32_t code);
    // A mode holds the dancers and refuses a call on the idle floor (FloorEvents::callHeld).
    bool CallHeld();
    // The end of the floor's last drawing (the floor drawn anew where it stands: a routine line
    // clicked, Undo, actives chosen) still due on the end-of-call timer is worked off now, before a
    // call or turn clicked on the idle floor starts: started first, the call would take that end
    // for its own and be closed where it started while its dancers went on.
    void WorkOffDrawingEnd();
    virtual void InitCall(int32_t MvID);
    void ChkBeats(const QString& beatsText, int16_t FormID);   // answers in MessageResult
    // The call's move text danced from the floor (see FloorEngine::GetCall).
    engine::FloorEngine::CallStart GetCall(const QString& moveText, int32_t moveMvID, int callID);
    virtual void onETimerTimer();
    void onNTimerTimer();
    void onWTimerTimer();
    void VBeep(int16_t mode);
    // A call or command that cannot wait for the dancing call: the refusal seen and heard.
    void RefuseWhileBusy();
    virtual void Calibrate();
    // A calibration run that cannot go on (its sample routine could not be read or played to its
    // end): the speed, the view and the corrections as they stood before it, and no run open.
    void GiveUpCalibration();

    // ---- Animation and drawing --------------------------------------------------------------------
    void StartTimer();
    void onSysTimerTimer();
    void XDraw();
    virtual void SDraw(int slot, int x, int y, int facing, int dancerID);
    virtual void Repaint();
    // A change of view or colour shown on the dancers: drawn now at rest; while a call dances its
    // next frame shows it (a repaint then would end the call where it stands, before its end sets
    // the formation lists).
    void RepaintForView();
    void onPicButClick();

    // ---- Asymmetric Calling window -------------------------------------------------------------
    // The part asym::AsymWindow (modes/asym/AsymWindow.h), reached by the engine through asymPort.
    engine::AsymPort* asymPort = nullptr;
    // ---- Controls (declaration order is the window's fixed control order) -----------------------
    platform::ui::Frame FFrame{*this};
    platform::ui::ComboBox FormGroup{FFrame};
    platform::ui::ComboBox FormList{FFrame};
    platform::ui::CheckBox FCheck{FFrame};
    Array<Label> TTab{FFrame};
    Array<Label> StHeadLab{FFrame};      // the state panel's row headings
    Array<Label> ArrLab{FFrame};         // 1..6
    Array<Label> RotLab{FFrame};         // 0..5
    Label OffBLab{FFrame};
    Label OffGLab{FFrame};
    Array<Label> BLab{FFrame};           // 1..4
    Array<Label> GLab{FFrame};           // 1..4
    Array<Label> AHLab{FFrame};          // 1..4
    Array<Label> ASLab{FFrame};          // 1..4
    Array<Label> FlipLab{FFrame};        // 0..3
    Array<Label> MemLab{FFrame};         // 0..4
    Label VorlaxNmeLab{FFrame};
    Label VorlaxLab{FFrame};

    platform::ui::Frame AFrame{*this};
    Array<Label> ActLab{AFrame};         // 0..16
    Label ArkLab{AFrame};
    Array<Label> KLab{*this};            // 0 the actives text (on AFrame); 1, 2 the typing labels

    // The view panel; the part console::ViewPanel carries out what its controls do.
    platform::ui::Frame VFrame{*this};
    Array<Label> VLab{VFrame};           // 0 NORM, 1..5, 6 REST, 7 R
    Label ColTab{VFrame};
    platform::ui::CheckBox BWCheck{VFrame};
    platform::ui::CheckBox GRCheck{VFrame};
    Array<Label> SclLab{VFrame};         // 0..3: 100 %, 125 %, 150 %, 175 %
    platform::ui::HScrollBar SpeedScroll{VFrame};   // dial positions 4..103 (the main frame's speed rule)
    Label SpeedLab{VFrame};              // the speed: CurrentBPM + " BPM"
    Label CalibLab{VFrame};

    platform::ui::Frame MFrame{*this};
    Label ModNameLab{MFrame};
    Label BeatLab{MFrame};
    platform::ui::ListBox MList{MFrame};
    platform::ui::Shape SShape{MFrame};
    platform::ui::CheckBox SaveCheck{MFrame};

    platform::ui::PictureBox SPic{*this};
    platform::ui::Shape XShape{SPic};
    platform::ui::Shape FrameMarker{SPic};   // flashed by the manual-step timer

    platform::ui::Frame KFrame{*this};
    platform::ui::CommandButton PicBut{KFrame};

    Label GlMessage{*this};              // the DDE item "GlMessage" (hidden)
    Label DCol{*this};                   // the DDE item "DCol" (hidden)
    Label VoiceMessage{*this};           // the link item "VoiceMessage": the last status (hidden)


    platform::Timer SysTimer{*this};
    platform::Timer ETimer{*this};
    platform::Timer NTimer{*this};
    platform::Timer WTimer{*this};
    platform::Timer MTimer{*this};
    platform::Timer AppTimer{*this};

    // ---- Per-floor state --------------------------------------------------------------------------
    // What the floor tells its parts, and the parts themselves: built and wired by the floor's
    // composition (floor/FloorComposition), which owns them. The engine only raises the events.
    engine::FloorEvents events;
    FloorParts* parts = nullptr;
    // The program around the window (database, message box, main frame, other windows), set by the
    // composition.
    engine::FloorHost* host = nullptr;
    // The modes of the parts around the floor; the composition hands the program's value (the
    // floor's engine reads the same).
    engine::FloorModes& modes() const { return *floor.modes; }
    engine::FloorEngine floor;   // dancers, call in progress, the interpreter
    engine::ActivesPanel actives;                     // the actives buttons as a value
    engine::FormationRecord formation;                // the formation record now on the floor

    QString ArrCode;                  // the six arrangement digits of the current formation
    int16_t Arrangement = 1;          // the selected arrangement label 1..6
    int16_t NormalLabel = 1;
    int16_t BoysSequence = 1, GirlsSequence = 1;
    int16_t BoysRotation = 1, GirlsRotation = 1;
    QString SequenceText = QStringLiteral("12341234");
    QString StateRecord;
    std::array<int8_t, 8> SlotMap{};  // for each old slot (0-based) the slot after GetFormation
    int16_t SilentStep = 0;
    QString CallName;
    int16_t CallBeats = 0;
    struct Queued {
        Queued() = default;
        Queued(int32_t mvID, int16_t from, std::vector<engine::ActState> chosen = {})
            : MvID(mvID), source(from), actives(std::move(chosen)) {}
        int32_t MvID = 0;
        int16_t source = 0;
        // The actives buttons chosen when the call was clicked (empty: not kept): the call dances
        // with them, whatever is chosen while it waits.
        std::vector<engine::ActState> actives;
    } QueuedCall;
    // The actives buttons as chosen now, and chosen again (the panel and the active code follow).
    virtual std::vector<engine::ActState> ActivesChosen() const;
    virtual void ChooseActives(const std::vector<engine::ActState>& chosen);
    struct Repeat {
        int16_t CallID = 0;
        int16_t left = 0;
    } RepeatCall;
    bool DancingRepeatPart = false;   // the call starting is a further part of a repeated call
    int16_t StopFlag = 0;
    int16_t PrevBeats = 0, PrevFrames = 0;   // the previous animation, for the speed correction
    int16_t FlashCount = 0;                  // manual-step timer
    std::optional<uint32_t> CheckerRunMs, DDDRunMs;
    uint32_t CalibStart = 0;
    int16_t CalibFloor = 1;
    // What a calibration run changes, as it stood before the run: a run given up puts it back.
    struct CalibrationBefore {
        int16_t viewMode = 1;
        int16_t bpm = 0;
        std::array<double, 4> corrections{};
    } CalibBefore;
    std::array<QString, 5> MemTip;           // stored tip texts of the memory labels
    QString RememberedActives;               // routine lines: the actives text of the line before
    QString PendingOrders;                   // couple orders a recalled OFF state lays down
    bool BeepOn = true;                      // the main menu's "Beep On"

    // What other windows provide; unset ones do nothing. The 3D view inside the window takes the
    // frame records; DDDAvailable tells the calibration whether it can measure the 3D view.
    std::function<void(const QString& records)> DDDUpdate;
    std::function<bool()> DDDAvailable;

    // The square's dancers as values (slots 1..8 -> index 0..7), and back (engine::FloorEngine).
    engine::SquareDancers FloorDancers() const { return floor.DancersOf<8>(); }
    void SetFloorDancers(const engine::SquareDancers& dancers) { floor.SetDancers(dancers); }

    // Colours of the state labels.
    static constexpr uint32_t Selected = 0xFFC4F0;
    static constexpr uint32_t Available = 0xFFFFFF;
    static constexpr uint32_t NotApplicable = 0xE8D8D8;
    static constexpr uint32_t OffShown = 0xF8B2FF;
    static constexpr uint32_t Queue = 0xC0F0FF;
    static bool IsSelected(const Label& l) { return l.BackColor() == Selected; }

    // Reset and Clear (engine/DisplayCall.cpp): the running call, its timers and queue stopped.
    void StopAnimation();
    // A call dances or ends, or a call of several parts (CIRCLE LEFT AROUND) waits for its next.
    bool CallUnderWay() const;

    // ---- The call panel and the get-outs ---------------------------------------------------------
    // The call labels, level panels, options panel and lists are the part console::CallPanel
    // (console/CallPanel.h), reached by the engine through callPanel; the get-outs and the generic
    // turns are engine/DisplayTurns.cpp.
    engine::CallPanelPort* callPanel = nullptr;
    virtual void ChkOut(int16_t FormID);
    virtual void GetTurn(int16_t turn, int16_t FormID);
    virtual void TurnClick(int16_t n);
    virtual void SweepClick();
    virtual void HomeClick(int16_t mode);
    void XGetRoll();
    // The dancers of this floor as the turns and the recognition read them (slots 1..Dancers()).
    engine::TurnDancers TurnFloorDancers() const;
    void BuildGenericPanel();    // LoadForm: the generic panel: get-out, turn, SWEEP, HOME and PRH labels
    bool WideShown = false;      // the wide layout of the label panels is on the screen

    // Controls. The call labels, level panels, options panel and lists are the call panel's
    // (console/CallPanelControls.h); the generic panel "CALLS" is the window's, the call panel's
    // CFrame(0), and holds the get-out and turn labels below beside the call labels 0..4.
    Array<Label> CmdLab{*this};
    Array<Label> WLab{*this};            // 0 MAN, 1 ASYM, 2 REV, 3 COMBI, 8 2CP, 9 EXIT
    platform::ui::Frame CPFrame{platform::ui::Inside(FFrame)};   // "NORMAL": the 2-couple frame
    Label CPText{CPFrame};               // "2-COUPLE MODE"
    Array<Label> HLab{*this};            // "?" labels; Tag = the help topic
    Label TouchLab{*this};
    platform::ui::Frame CallsFrame{*this};      // the generic panel "CALLS"
    Array<Label> ALab{CallsFrame};              // turn labels 1..7
    Label SweepLab{CallsFrame};
    Label HomeLab{CallsFrame};
    Label PRHomeLab{CallsFrame};
    Label OptLab{CallsFrame};


    // ---- The touch-screen floor and the collection player (tutor/touch, tutor/stepreel) --------
    // They set these when they are set up; unset ones do nothing. The floor calls them at the
    // places where the touch floor mirrors it and where the player follows its playback.
    struct Companions {
        std::function<void(int16_t mode)> touchSync;   // Touch::Synchronize, while CurrentFloor is 5
        std::function<void(const engine::TouchLabels& labels)> touchGetOuts;            // get-out labels
        std::function<void()> touchFrame;               // a frame drawn into SPic (touch floor current)
        std::function<void()> playerFrame;              // a frame drawn into SPic (the player copies it)
        std::function<void(int16_t line)> playerSync;   // Player::MSync, while StartMode is above 1
        std::function<void()> routineEnded;             // playback reached the routine's end
        // A ROLL on the square started or ended: the roll panel reads lastRoll.
        std::function<void()> rollDanced;
    } companions;
    // The last ROLL danced on the square, kept for the roll panel: each slot's mark ("0" none,
    // "1" left, "2" right) and DancerID when it started, the formation it ends in and whether that
    // stands a quarter turn, and the DancerIDs of the slots once the dancers stand in it.
    struct LastRoll {
        QString marks;
        std::array<int16_t, 8> startIDs{};
        std::array<int16_t, 8> endIDs{};
        int16_t endFormID = 0;
        bool turned = false;
        bool playing = false;   // the ROLL is being danced
        bool ended = false;     // endIDs hold the slots after it
        int serial = 0;         // counts the ROLLs danced
    } lastRoll;
    void TouchSync(int16_t mode) {
        if (CurrentFloor == 5 && companions.touchSync) companions.touchSync(mode);
    }

    int16_t TurnEndFormID = 0;
    bool TurnedRecognition = false;

    // ---- What differs between the floors ----------------------------------------------------------
    // The square answers here; the rectangle window (engine/HexDisp.h) overrides. Everything else
    // of the two floor windows is this one implementation with the floor's counts as data.
    int Dancers() const { return floor.geo.dancers; }
    bool IsRectangle() const { return floor.geo.rectangle; }
    // The table of the floor's formation rows, its drawing scale and picture size: floor.geo.
    virtual platform::TableCursor& FormCursor();       // the formation rows of this floor
    virtual platform::TableCursor& MoveCursor();       // the move rows of this floor
    virtual void OpenFormation(int16_t FormID);        // positions FormCursor, sets CancelFlag
    virtual void OpenMove(int32_t MvID);               // positions MoveCursor, sets CancelFlag
    virtual engine::FormationRecord ReadFormationRow(const platform::TableCursor& cursor) const;
    virtual QString GroupQuery() const;                // the record source of the group list
    virtual QString BeatsOf(const platform::TableCursor& call) const;   // the call's beats text
    virtual const QImage& FloorBackground() const;
    virtual int PictureOffset() const { return DancerColourOffset; }
    // The dancers placed for the formation on the floor in the panel's state (ShowState); in an
    // asymmetric arrangement (AsymSexPattern not empty) they take those sexes instead of the
    // arrangement label's.
    virtual void PlaceStartDancers();
    QString AsymSexPattern;
    // The arrangement labels the formation cannot take are shown not applicable, the others
    // available (the selected one stays).
    void MarkPossibleArrangements();
    bool AsymStateShown = false;   // the square on the floor was laid out by ShowState 1 or 2

protected:
    friend class routines::RoutinePanel;     // the routine rules read the formation rows
    friend class asym::AsymWindow;           // shows the actives panel an asymmetric arrangement changes
    friend class combination::Combination;   // reads the formation rows for the end formation
    friend class split::SplitSquare;         // reads the formation rows and shows the actives
    friend class links::VoiceDispatch;       // shows the actives a voice command chose
    friend class links::FloorSession;        // applies the host's square and reads the actives

    // ---- The generic turns of both floors (engine/DisplayTurns.cpp) ------------------------------
    // GetTurn with an idle floor: turn n from FormID, or with n = 0 the recognition of the floor
    // as it stands. The floor's own parts come from the hooks below.
    void TurnOrRecognise(int16_t turn, int16_t FormID);
    // The turn command's last step: the formation record checked, the label lit, GetTurn.
    void TurnOnFormation(int16_t n, int16_t FormID);
    // HOME and PROMENADE HOME once the get-out's move is read: danced by all, recorded as b.
    void DanceGetOut(const QString& moveText, int32_t b);
    // The floor's own inputs of a turn: its actives panel, couple pairs, roll bookkeeping.
    virtual void FillTurnInput(engine::TurnInput& in);
    // After the turn's frames are in the frame buffer, before the animation starts.
    virtual void TurnFramesWritten(const engine::TurnResult&) {}
    // For each cell of the last animation the slot its dancer holds now (1-based), empty when the
    // cells kept their order.
    virtual std::vector<int> RollSlotMap() const;
    // Every formation row of this floor, in the formation cursor's order.
    std::vector<engine::FormationRecord> FloorFormations();
    // SWEEP: the roll record rebuilt and read against the active slots; the move id to start, 0
    // when the sweep gives the failure signal or does nothing.
    int32_t SweepMvIDNow(const std::vector<bool>& active, int16_t FormID);

    void buildControls();
    void wireEngine();
    void showActivesPanel();          // the panel value onto the buttons and KLab(0)
    bool readCurrentFormation(int16_t FormID);   // positions FmData and reads the record
    void arrRevFor(const engine::FormationRecord& record);   // ArrRev 0 for a record
    void commitLastFrame();
    void paintPicture(int number, int x, int y);
    bool loaded_ = false;
    uint32_t refusalShownAt_ = 0;   // a refused call's frame is shown until then + 500 ms
    int16_t callFlip_ = 0;          // the flip when the call started
};
