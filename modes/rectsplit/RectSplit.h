// Split mode of the rectangle floor: a rectangle formation whose ZCode names a square formation
// for its outer eight (OUT8, HexCallingMode 4) and one for its centre four (CT4, mode 5) is called
// part by part with square calls through the centre-eight call path; the parts are joined again
// when the twelve stand in a rectangle formation ("ALL", or by itself when a replayed routine
// goes on with a rectangle line).
//
// The rectangle floor's parts hold one RectSplit (`zsplit`): it builds the split controls of the
// window and answers their clicks (onZSelectClick, onZActLabClick, onZLabClick); the floor's events
// offer it each formation's split (ZStart) and the end of its glides, and callers reach ZSelectClick,
// ZInit, ZShow, ZSync, ZMarkActs, ZGetForm, ZCancel and ZInitMod here.
// The chosen part's square state lives in the centre-eight members (CTFormID, CTMap, ...); the
// split's own state (each part's kept state, the outer eight's shift, the members) lives here.
// The rules on values are modes/rectsplit/RectSplitRules.
#pragma once

#include "modes/rectsplit/RectSplitRules.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class HexDisp;
namespace centre8 { class CentreEight; }
namespace modes { class RoutinePort; }

namespace rectsplit {

class RectSplit {
public:
    explicit RectSplit(HexDisp& floor) : hex_(floor) {}
    // The neighbours the composition hands over: the floor's routine panel and its centre-eight
    // mode, which each part of the split is called through.
    void connect(modes::RoutinePort& routine, centre8::CentreEight& centre) {
        routine_ = &routine;
        centre_ = &centre;
    }
    void build();                        // the split controls on the floor's frames

    // ---- State --------------------------------------------------------------------------------------
    std::array<int16_t, 13> SplitMembers{};   // -1 for every cell of the chosen part
    bool SplitCalled = false;                 // a call on a part has ended since the split
    bool SplitResolveArmed = false;           // a replayed split line is followed by a rectangle line
    std::optional<ZCode> zcode;               // the current rectangle formation's split
    int16_t restFormID = 0;                   // the rectangle formation the split started from

    bool on() const;                     // HexCallingMode 4 or 5

    // ---- Operations -------------------------------------------------------------------------------
    void ZStart();
    void ZSelectClick(int16_t part);
    bool ZInit();                        // false when the placement failed
    void onZSelectClick(int16_t index);
    void onZActLabClick(int16_t index);
    void onZLabClick() { ZCancel(); }
    void ZMarkActs(int mask);
    void ZShow(int mode);
    void ZSync();
    void ZGetForm(int16_t endFormID);
    void GlideEnded();                   // the end-of-call timer in floor state 5
    void ZCancel();
    // The split state of the HexSplitRecord on routine line `line`; false (the
    // floor unchanged) for a line that holds no usable split record.
    bool ZInitMod(int16_t line);
    // The record of a step danced on a part (characters 4..60 of a HexSplitRecord).
    QString RecordText();
    // The split record is written once a part call has ended (before, the unsplit rectangle).
    bool recording() const { return SplitCalled && on(); }

private:
    modes::RoutinePort* routine_ = nullptr;
    centre8::CentreEight* centre_ = nullptr;
    bool placePart(int part, std::array<int, 2> shift);
    bool takeFit(int part, int formID, const PartFit& fit);
    void restoreFrom(int part);          // the part's kept state into the centre-eight members
    void partActives();                  // CTGetActs .. CTCheckActs and the part's actives text
    void finish();                       // the split resolved: the rectangle formation applied
    void spreadCentreLine(int16_t endFormID);
    QString typeName(int formID) const;  // the 2-couple type name of a square formation's CTName
    void tell(const QString& text);
    Cells cells() const;
    QString& partState(int part);
    QString& shiftCode();

    HexDisp& hex_;
    QString outerState_, centreState_;   // each part's SplitPartState (empty until placed)
    QString shift_;                      // SplitShiftCode
    int16_t resolveFormID_ = 0;
    int16_t resolveFlip_ = 0;
};

}  // namespace rectsplit
