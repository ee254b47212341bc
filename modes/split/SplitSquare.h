// The split square: the eight dancers of the square floor split along one of four lines into two
// parts of four, each part called on its own (or both with the same call) as one half of a
// symmetric whole formation, and the parts joined into one whole formation again.
//
// The floor window's parts hold one SplitSquare; its split controls lie in the Asymmetric Calling
// window. The floor's events reach it: a call or turn chosen while the square is split (ZCall,
// ZTurn), the end of a split animation (ZGetForm, ZTransform, ZEndForm for FloorState 4, 5, 6) and
// a new square that leaves the split square (ZReset); the routine panel reads and restores split
// lines through ZSetMod and ZInitMod.
// The rules are the plain functions of SplitRules; the line format is routines/SplitLine.
// CallingMode (a global) is 1 while part A is called, 2 part B, 3 both parts.
#pragma once

#include "engine/FloorDancer.h"
#include "engine/FormationRecord.h"
#include "modes/split/SplitRules.h"
#include "platform/ui/Controls.h"
#include "routines/SplitLine.h"
#include "shell/Globals.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class Display;
namespace asym { class AsymWindow; }
namespace modes { class RoutinePort; }

namespace split {

struct Part {
    int formID = 0;
    int newFormID = 0;               // the end formation of the part's last call (999 unknown)
    int rotation = 0;                // quarter turns of the formation record on the floor
    int arrangement = 0;             // 1..6, or an ArrMask above 9
    std::array<int, 9> dancers{};    // by dancer 1..8: slot in the part's formation, 0 = other part
    bool operator==(const Part&) const = default;
};

class SplitSquare {
public:
    using Label = platform::ui::Label;
    template <class T> using Array = platform::ui::ControlArray<T>;

    // The split controls lie in `asymWindow` (the Asymmetric Calling window).
    SplitSquare(Display& window, platform::ui::Container& asymWindow);
    // The neighbours the composition hands over: the floor's routine panel and the Asymmetric
    // Calling window the split square lies in.
    void connect(modes::RoutinePort& routine, asym::AsymWindow& asymWindow) {
        routine_ = &routine;
        asym_ = &asymWindow;
    }

    // LoadForm: captions, places and handlers.
    void SetUp();

    // ---- Handlers ----------------------------------------------------------------------------------
    // A split picture (1..4) splits the square; a part picture (5..8) switches the active part.
    void onZLabClick(int index);
    // The picture of the split in use: both parts active.
    void onZLabDblClick(int index);
    void onZMCheckClick();
    // "X": the parts joined into one whole formation.
    void onZCancelClick();

    // ---- Operations ------------------------------------------------------------------------------
    bool split() const { return splitKind != 0; }
    // The split left without rejoining (the Asymmetric Calling window closed): the lists name the
    // whole formation the split was made from again when the dancers still stand in it.
    void Leave();
    // The lists name the whole formation the last split was made from (nothing when none is known).
    void NameMadeFrom();
    // The call (its CallID) danced by the active part(s); CancelFlag -1 when it cannot be.
    void ZCall(int32_t MvID);
    void ZTurn(int n);
    // The end of a split animation: each part recognised in its new formation (FloorState 4);
    // the end of the table glide (5) and of the recognition (6).
    void ZGetForm();
    void ZTransform();
    void ZEndForm();
    // Leaves the split square.
    void ZReset();
    // The record of the split state (characters 4..56 of a split line).
    QString ZSetMod() const;
    // Restores the split square from the record of routine line `line`; false (nothing changed)
    // for a line that is no split line; a damaged line or a missing formation is reported with
    // CancelFlag -1 and changes nothing.
    bool ZInitMod(int line);
    // Plays routine line `line` (a split line): the split state restored, its step danced.
    void PlayLine(int line);
    // A split step of a routine being rebuilt (append, insert): the split state of its record
    // restored over the dancers where the step before left them, the step danced and recorded.
    // False (CancelFlag -1) when the record is damaged or the step cannot be danced.
    bool ReplayRecord(const QString& record);
    // The line text of a split step: "ALL" dropped, a part of four boys or girls named.
    QString LineText(const QString& text) const;
    // The outline of the active part(s) on the floor picture.
    void DrawOutline();

    // ---- State --------------------------------------------------------------------------------------
    int splitKind = 0;
    int lastSplitKind = 0;
    Part A, B;
    int shape = 0;                          // RegionShape 0..12 drawn
    std::array<int, 9> movedDancers{};      // by dancer: 1 when the last animation moved it
    int pendingTarget = 0;                  // the whole formation of a rejoin under way
    // The last call of part A and of part B and its matched act head (a ROLL reads their roll data).
    std::array<int32_t, 2> rollMvID{};
    std::array<QString, 2> rollStartCode;
    // A COMBI pair in merged mode: the first call (part A) is kept, not danced, until the second
    // (part B) dances both; combiStage counts the part A dancers that left their part.
    int32_t combiMvID = 0;
    int combiStage = 0;

    // ---- Controls ---------------------------------------------------------------------------------
    platform::ui::Frame ZFrame;
    Array<Label> ZLab;        // 1..4 the split pictures, 5..8 the part pictures under them
    Array<Label> MLab;        // 0 part A's formation, 1 part B's
    Array<Label> PartName;    // 0 "A", 1 "B"
    Label ZCancel;            // "X"
    platform::ui::CheckBox ZMCheck;   // "COMBI"
    Label ZMLab;

private:
    modes::RoutinePort* routine_ = nullptr;
    asym::AsymWindow* asym_ = nullptr;
    Part& part(int p) { return p == 1 ? A : B; }
    // Partition and recognition of both parts; false when part A does not get four dancers.
    bool Shells(int kind);
    bool FindForm(int p);
    void SetLabs();
    void nameNoFormation();
    int wholeForm_ = 0;   // the whole formation the last split was made from, and its flip
    int wholeFlip_ = 0;
    void Click(int shape);
    void Actives(int p);
    bool Shadow(int kind, int formID);
    void showParts();
    QString caption(const engine::FormationRecord& r, int rotation) const;
    std::optional<engine::FormationRecord> record(int formID) const;
    std::vector<PartDancer> dancersOf(const Part& p) const;
    QString RollDigits(const Part& P) const;
    // The floor, the parts and the calling mode put back as they were before a step that failed.
    struct Before {
        engine::SquareDancers dancers;
        std::array<int16_t, 13> ids{};
        Part a, b;
        int16_t mode = 0;
    };
    Before before() const;
    void Refuse(const Before& start, int16_t beep);
    std::vector<int> PartsCalled() const;
    engine::SquareDancers MirrorSquare(const Part& P, const engine::SquareDancers& real) const;
    // A step's animation by dancer.
    struct Animation {
        engine::SquareDancers real;
        std::array<int16_t, 13> ids{};
        std::vector<std::array<FrameCell, 9>> frames;
        int count = 0;
    };
    void TakeFrames(Animation& anim, const Part& P, int count, const std::function<FrameCell(int frame, int cell)>& cell);
    void Play(const Animation& anim, int32_t routineMvID, const QString& startRecord);
    void restore(const Before& b);
    std::optional<Before> stepStart_;   // the state before the animation now being worked off
    // One part's pass of a call: its move danced on the part's mirror square, the frames taken
    // into `anim`, the part's end formation and rotation set. `outside` counts the dancers that
    // left the part (only in a COMBI pair; otherwise any of them refuses the call).
    struct PartPass {
        bool ok = true;
        int16_t beep = 0;
        int outside = 0;
    };
    PartPass DancePart(int p, int callID, Animation& anim, const Before& start, bool pair, int32_t& mv);
    // The first call of a COMBI pair: danced for part A without being shown, kept for the second.
    void CombiFirst(int32_t MvID);
    struct PairFirst {
        Animation anim;
        int newFormID = 0;
        int rotation = 0;
        QString shortName;
    };
    std::optional<PairFirst> pairFirst_;
    void clearPair();
    // The split state of a record restored (the dancers placed on its slots when `place`); a
    // damaged record or a missing formation is reported with the line's number (-1: none).
    // `parts`, when given, are the parts used instead of the record's places (the dancers stay).
    bool restoreRecord(const QString& R, int line, bool place, bool draw = true, const std::pair<Part, Part>* parts = nullptr);
    // The two parts of a split of `kind` as the dancers stand now, each recognised in its
    // formation; nullopt when part A does not get four dancers or a part stands in no formation.
    std::optional<std::pair<Part, Part>> PartsWhereTheyStand(int kind) const;
    // The step of a split record danced from the restored state.
    void danceRecord(const routines::SplitRecordRead& read);

    Display& d_;
};

}  // namespace split
