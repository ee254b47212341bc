// The rules of a combination call as plain functions on values: two calls danced at once by two
// groups of dancers, each call narrowed to a "limit to" group and cut to a fraction.
//
// The COMBI CALL panel (modes/combination/Combination) gathers its inputs from its controls and
// from the floor, calls these and shows the results; the routine loader reads a combination
// line's text and beats through them too.
#pragma once

#include "engine/FloorDancer.h"
#include "engine/FormationRecord.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace combination {

// ---- Fractions ------------------------------------------------------------------------------------
// A fraction is the number of sixths of a call that is danced: 6 whole, 3 one half, 2 one third,
// 4 two thirds.
QString FractionCaption(int fraction);   // " ", " 1/2 ", " 1/3 ", " 2/3 "; empty for another value
int NextFraction(int fraction);          // 6 -> 3 -> 2 -> 4 -> 6; any other value -> 3
// The frames a cut call keeps: Int(frames x fraction / 6).
int CutFrames(int frames, int fraction);
// The beats of a cut call as the recording writes them (truncated) and as a loaded line shows
// them (to the nearest, halves to the even neighbour).
int RecordedCutBeats(int beats, int fraction);
int LoadedCutBeats(int beats, int fraction);

// ---- Limit groups ---------------------------------------------------------------------------------
// A limit group is an actives label 1..12 (1 HD, 2 SD, 3 CT, 4 END, 5 VCT, 6 VEND, 7 INF, 8 OUTF,
// 9 BX, 10 BL, 11 BS, 12 GS), 0 none. The next group in the order none, 11, 12, 1, 2, ..., 10,
// none, passing over the groups the formation does not offer.
int NextLimit(int limit, const std::function<bool(int group)>& offered);

// ---- Who dances which call -----------------------------------------------------------------------
// One picked call as the panel keeps it.
struct Slot {
    int32_t mvID = 0;          // CallID x 1000 + start FormID; 0 while the slot is empty
    QString mask;              // the actives mask: 8 characters, "1" for each dancer of the actives
    int limit = 0;             // the "limit to" group, 0 none
    QString limitDigits;       // the positions 1..4 of that group (each with its opposite)
    QString activeCode = QStringLiteral("0000");
    int variant = 0;
    QString activesText;
    int fraction = 6;
    bool filled() const { return mvID > 0; }
};

// The assignment: digit p for dancer p, "1" dances the first call, "2" the second, "3" stands
// still, "0" moves only where a call's own moves include it. Empty when the combination is
// refused: no dancer for the first call, or a dancer claimed by both calls.
QString CombiAssignment(const Slot& first, const Slot& second);

// ---- The routine line ---------------------------------------------------------------------------
// The text of one call of the line as it is recorded: the actives text with its limit, the fraction
// caption and the call's short name.
QString RecordedCallText(const QString& activesText, int limit, const QString& limitCaption, int fraction,
                         const QString& shortName);

// Characters 19-34 of a CombiRecord: "C", the first call's limit, the second call's CallID,
// active code (as the record writes it) and limit, both fractions, both variants.
QString CombiRecordTail(int limit1, int callID2, const QString& recordCode2, int limit2, int fraction1, int fraction2,
                        int variant1, int variant2);

// A CombiRecord read back; valid when it is 34 characters with "C" at character 19 and its fields
// are digits where digits belong.
struct CombiFields {
    bool valid = false;
    int callID1 = 0;
    int formID = 0;
    QString code1;         // characters 8-11
    int limit1 = 0;
    int callID2 = 0;
    QString code2;         // characters 25-28
    int limit2 = 0;
    int fraction1 = 6, fraction2 = 6;
    int variant1 = 0, variant2 = 0;
};
CombiFields ReadCombiRecord(const QString& record);

// What a loaded combination line reads of the database and of the window (the routine list's
// lookups answer it: routines::CombiLookupOf).
struct CombiCall {
    QString shortName, beats;
};
struct CombiLookup {
    std::function<std::optional<CombiCall>(int callID)> call;
    std::function<QString(int n)> turnName;                  // generic turn n (1..7)
    std::function<QString(int index)> actCaption;            // actives label `index`
    std::function<int(const QString& beatsText, int formID, int activeCode)> beatsFor;
    std::function<QString(const QString& digits)> activesCaption;   // three actives digits as shown
};

// The text and beats a loaded combination line shows, rebuilt from the database through the
// lookups.
struct CombiLine {
    QString text;   // padded or cut to 60 characters
    int beats = 0;
};
CombiLine LoadedCombiLine(const QString& record, const CombiLookup& lookup);

// The record that follows a combination record in a RoutineCode: `rest` starts with the next
// record's prefix letter. Empty when there is none or it is of no known kind or cut short.
QString NextRecordOf(const QString& rest);

// ---- The end formation ------------------------------------------------------------------------------
// Where the dancers stand after a combination: the first formation row (in table order) that they
// stand in, tried exactly, then within 300 and within 600 floor units (the last with any sum of
// facings), each time as stored and turned a quarter.
struct EndSearch {
    bool found = false;
    int formID = 0;
    int attempt = 0;           // 1..6
    int orientation = 0;       // 1: the record turned a quarter
    bool facingOff = false;    // a dancer's facing is 1..3 steps off the record's
    engine::SquareDancers target;   // each dancer's matched place and facing (codes left empty)
    // Exactly on the formation: applied at once, without a glide.
    bool direct() const { return found && attempt <= 2 && !facingOff; }
};
EndSearch FindEndFormation(const engine::SquareDancers& dancers, const std::vector<engine::FormationRecord>& rows);

// The four frames of the glide onto the matched places: frame i (1..4) for each dancer; frame 4
// is the target, frames 1..3 step by Fix(distance / 4) keeping the facing of the start.
std::array<engine::SquareDancers, 5> GlideFrames(const engine::SquareDancers& from, const engine::SquareDancers& to);

}  // namespace combination
