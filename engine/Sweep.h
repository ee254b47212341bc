// SWEEP, HOME and PROMENADE HOME: calls whose move id is chosen from the floor's state.
//
// SWEEP sweeps a quarter in the direction in which the active dancers last turned: call 170 after
// a counter-clockwise turn, 169 after a clockwise one, from the current formation. HOME and
// PROMENADE HOME start the move id that the resolution check has put into the label's Tag.
// These functions decide; the floor window starts the call (InitCall / GetCall), records the
// routine line and greys the used label.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// ---- Sweep -------------------------------------------------------------------------------------
enum class SweepAction {
    Call,       // start mvID (CallSource 1011)
    Beep,       // no active dancer turned: VBeep(1)
    Nothing,    // the active dancers turned different ways: nothing at all
};
struct SweepDecision {
    SweepAction action = SweepAction::Beep;
    QChar direction;     // '1' counter-clockwise, '2' clockwise
    int32_t mvID = 0;
};
// The active slots (index 0 = slot 1) read against the RollRecord's first active.size() digits.
SweepDecision DecideSweep(const QString& rollRecord, const std::vector<bool>& active, int formID);
// 170000 + FormID for '1', 169000 + FormID for '2' (171000 - direction * 1000 + FormID).
int32_t SweepMvID(QChar direction, int formID);

// ---- Home and promenade home -------------------------------------------------------------------
// The get-out id in a label's Tag: 0 for an empty or unreadable Tag.
int32_t HomeTagNumber(const QString& tag);

// The routine-line name of a HOME (prom false) or PROMENADE HOME (prom true) get-out b:
// "HOME" for call 901 or the formation group "SQUARE", else the group's text + " HOME";
// "PROMENADE HOME" for PRH and for both in 2-couple mode.
QString HomeCallName(bool prom, int32_t b, const QString& formGroupText, bool twoCoupleMode);

// CallBeats from the HOME call's Beats text: exactly 2 characters give their number; nullopt when
// another non-empty text must be evaluated (ChkBeats); 0 for a missing record or an empty text.
std::optional<int16_t> HomeBeatsFromText(const QString* beatsText);

// The rectangle's HOME beats by variant v = the call id less 900 (characters 2..3 of b);
// other variants leave the beats as they were.
int16_t HexHomeBeats(int32_t b, int16_t previousBeats);

}  // namespace engine
