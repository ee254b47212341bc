// The routine line of a step danced on a split square: its record (the split state the step
// starts from, 56 characters with the CallID in front) built from a value and read back, with
// every digit that restoring the square relies on checked.
//
//   1-3 CallID   4 "Z"   5 calling mode 1..4   6 kind of split 1..4   7 "F"/"G" (pairing flag)
//   8 "B"/"G"/"0" the active part's dancers all boys / girls   9-12 ActiveCode
//   13-16 AsymActiveCode (mode 4: the CallID of the pair's first call)
//   17-19 part A FormID  20 rotation  21-23 arrangement  24-31 slot of dancers 1..8 (0 = part B)
//   32-35 couple digits of part A's dancers  36 flip
//   37-55 the same for part B   56 "0"
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace routines {

struct SplitPartState {
    int formID = 0;
    int rotation = 0;
    int arrangement = 0;            // 1..6, or an ArrMask above 9
    std::array<int, 9> places{};     // by dancer 1..8: slot 1..8 in the part's formation, 0 = other part
    std::array<int, 9> couples{};   // by dancer 1..8: couple digit (only the part's dancers)
};

struct SplitState {
    int callingMode = 1;            // 1 part A, 2 part B, 3 both, 4 a COMBI pair
    int kind = 1;
    int pairingFlag = 0;            // "G" when 1
    QChar partSex = u'0';
    int activeCode = 0;
    int asymActiveCode = 0;         // mode 4: the first call's CallID
    int flip = 0;
    SplitPartState a, b;
};

// Characters 4..56 of the record (53 characters).
QString SplitRecordText(const SplitState& s);

// Reads a whole record (from its CallID on). A record whose character 4 is not "Z" is no split
// record (nothing, position 0); a damaged one gives nothing and the position (1-based) of the
// first character that cannot be used.
struct SplitRecordRead {
    std::optional<SplitState> state;
    int callID = 0;
    int badPosition = 0;
};
SplitRecordRead ReadSplitRecord(const QString& record);

// The message for a damaged split line.
// Whether a routine line's text names a step on a part of a split square: "[" + kind + "A] ",
// "B] " or "M] ", after the "BS." or "GS." a loaded line may show in front.
bool IsSplitStepText(const QString& text);
QString DamagedSplitLineMessage(int line, int position);

}  // namespace routines
