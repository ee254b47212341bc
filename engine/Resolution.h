// The resolution check: which get-outs would resolve the square from here.
//
// The formation record says per get-out (AL, SW, SWPR, HOME) in which arrangements it is proper;
// the floor knows its arrangement, rotations, the boys' sequence and its flip. The check answers
// the look of the get-out labels of the generic panel as a value (ResolutionView) that the floor
// window applies: the colours of CLab(1..3) "AL", "SW", "SWPR", the colour and Tag (move id) of
// HomeLab and PRHomeLab, and, while the touch-screen floor is current, the touch floor's copies.
//
// Colours are 0xBBGGRR numbers.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace platform { class TableCursor; }

namespace engine {

constexpr uint32_t OutGreen = 0xE0F0D0;    // proper here and resolves: both rotations IN, partners in sequence
constexpr uint32_t OutYellow = 0xE0FFFF;   // proper here, the boys in sequence but not the girls with them
constexpr uint32_t OutRed = 0xC0C0FF;      // not proper, or the boys' rotation not IN
constexpr uint32_t OutGrey = 0xE7CCCD;     // HOME / PRH not available or used
constexpr uint32_t OutWhite = 0xFFFFFF;    // callable

// The get-out columns of a formation record in the order AL, SW, SWPR, HOME; nullopt = Null.
struct GetOutColumns {
    std::array<std::optional<QString>, 4> column;
};
// Formations field positions 25..28, HexForms 28..31, of the cursor's current row.
GetOutColumns ReadGetOutColumns(const platform::TableCursor& cursor, bool rectangle = false);

struct LabelLook {
    uint32_t colour = OutGrey;
    QString tag;
    bool operator==(const LabelLook&) const = default;
};

struct ResolutionInput {
    int16_t FormID = 0;
    GetOutColumns columns;
    int16_t arrangement = 0;       // square 1..6; rectangle 0..8, 0 = OTHER
    int16_t boysRotation = 0;      // 1 = IN
    int16_t girlsRotation = 0;
    int16_t boysSequence = 1;      // s: square 1..4, rectangle 1..6
    // Square: every boy's partner stands on the slot after his (engine::PartnersFollowBoys). With
    // the girls in rotation but a boy beside another's partner, a get-out would pair each boy with
    // the wrong girl, so green (resolves) needs this too.
    bool partnersFollowBoys = true;
    // Square: every boy's corner stands on the slot after his (engine::CornersFollowBoys). Where the
    // allemande left turns each boy to the dancer beside him in his couple (AllemandeMeetsCouples),
    // the AL label is green with this instead.
    bool cornersFollowBoys = false;
    int16_t FloorFlip = 0;
    std::array<uint32_t, 5> clabColour{OutWhite, OutWhite, OutWhite, OutWhite, OutWhite};  // CLab(0..4) now
    bool routinePlaying = false;   // a routine is played back and its stop was not requested
    bool twoCoupleMode = false;
    int16_t slot1DancerID = 0;     // DancerID of slots 1 and 2 (2-couple mode)
    int16_t slot2DancerID = 0;
    bool touchFloorCurrent = false;
    // The square is split into two parts (CallingMode 1..4): there is no whole formation to take
    // home, so HOME and PRH offer no get-out.
    bool splitSquare = false;
};

struct TouchLabels {
    std::array<LabelLook, 4> clab;   // touch CLab(0..3): colours of the square's, Tags of the get-out moves
    LabelLook home, prHome;
};

struct ResolutionView {
    bool unchanged = false;                 // the labels keep their look (routine playback)
    std::array<uint32_t, 5> clabColour{};   // CLab(0..4)
    bool clabOpaque = false;                // rectangle FormID 0: CLab(0..4) made opaque grey
    LabelLook home, prHome;
    bool hasPRHome = true;                  // the rectangle has none
    std::optional<TouchLabels> touch;
};

// Whether the allemande left of the formation turns each boy with the girl beside him in his couple
// (lines facing out, the trade by): it resolves the square where the couples are boy and corner,
// each boy's partner beside him in the other couple of his line (or box).
bool AllemandeMeetsCouples(int formID);

// CallID of the square's HOME: 901 + ((s - 1 + flip) mod 4).
int16_t HomeCallID(int s, int flip);
// CallID of the rectangle's HOME (901..912) by sequence 1..6 and flip.
int16_t HexHomeCallID(int s, int flip);

// Display::ChkOut(FormID) (and Display::CPChkOut in 2-couple mode).
ResolutionView ChkOut(const ResolutionInput& in);
// Display::CPChkOut(FormID): HOME and PRH in 2-couple mode.
ResolutionView CPChkOut(const ResolutionInput& in);
// HexDisp::ChkOut(FormID).
ResolutionView HexChkOut(const ResolutionInput& in);

}  // namespace engine
