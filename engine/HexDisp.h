// HexDisp: the rectangle floor window - six couples, twelve dancers on the 0..6400 floor.
//
// The rectangle is the square floor window with other counts: it is a Display built on the
// rectangle's geometry, and everything whose logic is the same (the call's road, the player, the
// call labels and lists, the router, keyboard calling, the layout editor, the colours) is the
// square's code running on the rectangle's rows (HexForms, HexMoves, Calls.HBeats). What the
// rectangle does differently is here:
//   HexDisp.cpp         set-up, Synchronize with the square, the options panel, the Quick Start
//                       panel, the floor traits, formation loading, the routine record
//   HexDispState.cpp    the state panel (arrangement, rotations, sequences, flip), its memories,
//                       reset and random state; the actives panel HxActLab and its marks
//   HexDispTurns.cpp    the generic turns (TurnClick, GetTurn, the roll record), SWEEP and HOME
// The rules are plain code in engine/HexState (dancer order, panel <-> order) and
// engine/HexActives (buttons, code, exclusions, marks).
#pragma once

#include "engine/Display.h"
#include "engine/HexActives.h"
#include "engine/HexState.h"

namespace routines { class HexRoutinePanel; }

class HexDisp : public Display {
    friend class routines::HexRoutinePanel;   // places recorded states, reads the key context
public:
    HexDisp();

    // ---- Set-up and options -----------------------------------------------------------------
    void LoadForm() override;            // FormsLoaded character 2
    void Synchronize();                  // place, layout and options taken from the square
    void ShowWideLayout();               // the A1/A2 panel beside the MS panel (display mode 9)
    void onStartCheckClick();
    void onStartFrameMouseDown(int button);
    void onStartFrameMouseUp(double x, double y);
    void onChLabClick();

    // ---- Formation loading ----------------------------------------------------------------------
    void InitForm() override;
    void GetFormation(int16_t FormID) override;
    int16_t CloseColumn() const { return CloseColumnFlag; }

    // ---- State panel --------------------------------------------------------------------------------
    void ChArrLab(int16_t n) override;
    void BClick(int16_t n) override;
    void GClick(int16_t n) override;
    void BRotClick(int16_t n);
    void GRotClick(int16_t n);
    void GetRotState();
    void SetRotState(const QString& ArrCode);
    void GetSequence() override;         // the 18-character sequence text into MessageText
    void GetRot() override;              // the panel from the dancers after a call
    void GetPartner() override {}        // the rectangle shows no partner relation
    void ShowVorlax(int16_t) override {}
    void ArrRev(int16_t) override {}     // no mirror definitions on the rectangle
    void onArrLabClick(int16_t n) override;
    void onBLabClick(int16_t n) override;
    void onGLabClick(int16_t n) override;
    void onFlipLabClick(int16_t n) override;
    void onBRotLabClick(int16_t n);
    void onGRotLabClick(int16_t n);
    void onMemLabClick(int16_t n) override;
    void onMemLabMouseDown(int16_t n, int Button) override;
    void ResetState() override;
    void RndState(int16_t NewFormation) override;

    // ---- Actives ------------------------------------------------------------------------------------
    void GetActives() override;
    void GetActCode() override;
    std::vector<engine::ActState> ActivesChosen() const override;
    void ChooseActives(const std::vector<engine::ActState>& chosen) override;
    void ActClick(int16_t n) override;   // HxActClick
    void HxActClick(int16_t n) { ActClick(n); }
    void ArkClick() override;            // HxArkClick with label 0
    bool ArkyOn() const override { return hexActives.arky; }
    void HxArkClick(int16_t n);
    void ShowActives(const QString& Code) override;
    void SetHActs(int16_t) override {}   // the rectangle has no SMART codes of its own
    void ActMark(int16_t Mode) override;
    void onHxActLabClick(int16_t n);
    void onHxArkLabClick(int16_t n) { HxArkClick(n); }

    // ---- Generic turns (engine/HexDispTurns.cpp) -----------------------------------------------------
    // The square's turn flow on the rectangle's counts; what differs is the rectangle's own: its
    // turn command (override rows looked up first), the end of a turn, the flip correction, the
    // actives and couple pairs it reads, and SWEEP and HOME by its own rules.
    void TurnClick(int16_t n) override;
    void GetTurn(int16_t turn, int16_t FormID) override;
    void SweepClick() override;
    void HomeClick(int16_t mode) override;

    // ---- Calls (engine/HexDispCall.cpp) -----------------------------------------------------------------
    // The rectangle's entry for a chosen call: generic ids run their own handlers, any other MvID
    // starts at once (no queue, no repetitions).
    void InitList(int32_t MvID);
    // The rectangle's controls queue their calls themselves while the floor is busy: one call
    // waits (a call label turns 0xC0F0FF), a further one is not taken.
    void CallNode(int32_t MvID) override;
    // A manual line of the routine being played: its dancers are placed once its timer has counted
    // its beats, and the routine may end there in manual mode, which takes no call. Until then a
    // call is refused where the caller sees it.
    bool ManualStepDue() const { return WTimer.running(); }
    // A call picked with a middle step of the closed routine selected replaces that step and every
    // one after it: false when the caller, asked, keeps them.
    bool CutConfirmed();
    void onETimerTimer() override;       // and then a typed call that waited for the end

    // Keyboard calling is the part console::HexKeyCalling (console/HexKeyCalling.h).
    platform::ui::Frame CTFrame{*this};         // the centre-eight actives (modes/centre8)
    platform::ui::Frame ZFrame{*this};          // the split-mode actives (modes/rectsplit)

    // ---- Centre-eight mode and split mode OUT8 / CT4 ------------------------------------------------
    // The rectangle's parts `centre` (modes/centre8/CentreEight) and `zsplit`
    // (modes/rectsplit/RectSplit) own these modes; the floor's events bring them its moments.
    // Marks on the cells given (1..12) over a fresh floor; boxCorner >= 0 also frames the centre.
    void DrawMarks(const std::array<bool, 13>& cells, int boxCorner = -1);
    // A call chosen while the centre eight are called goes to them.
    void InitCall(int32_t MvID) override;
    // The dancers renumbered onto a matched end formation, the panels and the calls following.
    void TakeFormation(const engine::FormationRecord& rec, const engine::HexEndFormationMatch& m);
    Array<Label> CtActLab{CTFrame};      // 0..17, 20
    Label CTLabel{CTFrame};              // the centre eight's active code

    // ---- Floor traits -------------------------------------------------------------------------------
    platform::TableCursor& FormCursor() override;
    platform::TableCursor& MoveCursor() override;
    void OpenFormation(int16_t FormID) override;
    void OpenMove(int32_t MvID) override;
    engine::FormationRecord ReadFormationRow(const platform::TableCursor& cursor) const override;
    QString GroupQuery() const override;
    QString BeatsOf(const platform::TableCursor& call) const override;
    const QImage& FloorBackground() const override;
    int PictureOffset() const override { return 0; }
    void PlaceStartDancers() override;

    // The rectangle's dancers as values (slots 1..12 -> index 0..11), and back.
    engine::HexDancers HexFloorDancers() const { return floor.DancersOf<12>(); }
    void SetHexFloorDancers(const engine::HexDancers& dancers) { floor.SetDancers(dancers); }

    // ---- Controls ---------------------------------------------------------------------------------
    Array<Label> BRotLab{FFrame};        // 0..8
    Array<Label> GRotLab{FFrame};        // 0..8
    platform::ui::Frame HxFrame{*this};  // the twelve-dancer actives
    Array<Label> HxActLab{HxFrame};      // 0..15, 20
    Array<Label> HxArkLab{HxFrame};      // 0 here; 1 and 2 belong to the centre-eight and split frames
    Label HexLab{HxFrame};               // the ActiveCode as a number
    platform::ui::Frame StartFrame{*this};   // "QUICK START"
    platform::ui::CheckBox StartCheck{StartFrame};
    Label ChLab{StartFrame};
    Array<Label> StartInfo{StartFrame};

    // ---- State ----------------------------------------------------------------------------------------
    engine::HexPanel panel;
    engine::HexActivesPanel hexActives;
    QString DancerOrder = QString::fromLatin1(engine::HexHomeOrder);
    QString DancerDigits = QStringLiteral("123456789ABC");   // read by the split mode
    int16_t CloseColumnFlag = 0;
    QString ActivesText;                 // the rectangle's actives text
    bool MarksDrawn = false;

protected:
    void FillTurnInput(engine::TurnInput& in) override;
    void TurnFramesWritten(const engine::TurnResult& r) override;
    std::vector<int> RollSlotMap() const override;

private:
    void buildRectangleControls();
    void showHexActives();
    void markArrangements(const QString& code);   // the arrangements the formation cannot take
    // The floor placed in a recorded state (a memory, a routine line); false for a damaged record.
    bool placeRecordedState(const QString& record);
    bool HexRoutinePlaying = false;
    // A routine line positioned in centre-eight mode: its marks are drawn once the floor is drawn.
    bool CentreMarksDue = false;
    int16_t DragMarker = 0;

public:
    // The split controls (after the frames they lie in) and the split part.
    Array<Label> ZSelect{HxFrame};       // 4 OUT8, 5 CT4 here; 3, 6, 7 in ZFrame; 33, 44 in CTFrame
    Array<Label> ZActLab{ZFrame};        // the split actives 0 ALL, 2..15, 20
    Label ZLab{ZFrame};                  // "X": cancel the split
    platform::ui::Frame ZFFrame{platform::ui::Inside(FFrame)};   // "SPLIT FORMATION"
    Array<Label> ZFLab{ZFFrame};         // 4 "OUT8", 5 "CT4"
    Array<Label> ZForm{ZFFrame};         // 4, 5: the parts' formations
};
