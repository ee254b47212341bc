// Scanning a move code for the floor's active dancers: which act block of a call's move code
// fits the actives, and which near miss a call without a fitting block offers.
//
// A move code is a 3-digit start FormID followed by act blocks. A block starts at a marker "X"
// (symmetric) or "#" (asymmetric) at position p (1-based, p >= 4): p+1..p+4 the act head,
// p+5..p+7 the end FormID (999 = not determined), p+8 the flip digit, p+9 the end arrangement,
// then its parts "Y" + mover code (4 characters) + 3-digit step count + macros + "Z". The scan
// walks the characters without parsing the macros; only "X" blocks are tested here. The blocks
// can be read once (ParseActBlocks) and scanned many times (ScanActBlocks), as the call catalog
// keeps them.
#pragma once

#include "engine/ActHead.h"
#include "engine/ActiveDancers.h"

#include <QStringView>

#include <cstdint>
#include <span>
#include <vector>

namespace console {

// What a scan compares and which filters apply to the blocks before their test.
struct MatchRule {
    int16_t activeCode = 0;
    bool arky = false;              // ARKY lit: the arrangement digit is ignored
    bool asymArrangement = false;   // asymmetric-arrangement calling: likewise (square only)
    bool centreBlockRule = false;   // skip blocks for the centres (head digits 2..4 "300")
    bool twoCoupleRule = false;     // skip blocks in which dancers 3, 4, 7 or 8 move
    bool skipUnknownEnd = true;     // skip blocks whose end FormID is 999 (square)
    bool hashMarks = true;          // "#" starts an (asymmetric) block: square codes only
    // The dancers each role names in the formation (square): when no block fits the active code,
    // a block for another code that names the same dancers fits (engine::SameDancerCodes), as the
    // floor dances it. All zero: no other code.
    engine::RoleDancers roles{};

    engine::BlockFilters filters() const { return {skipUnknownEnd, centreBlockRule, twoCoupleRule}; }
};

// The calls whose blocks for the centres are not offered outside 2-couple mode.
bool CentreBlockCall(int callID);

// The match rule for a floor's plain call label (the centre-block and 2-couple rules apply on
// the square); variants and list entries scan without those two rules.
MatchRule LabelRule(int callID, int16_t activeCode, bool arky, bool asymArrangement, bool twoCoupleMode,
                    bool rectangle);
MatchRule PlainRule(int16_t activeCode, bool arky, bool asymArrangement, bool rectangle);

// Near-miss bookkeeping of one scan: the blocks that name a plain group of dancers in the
// floor's arrangement (candidates), the last of them and the last one for all dancers.
struct NearMissBook {
    int count = 0;
    int lastHead = 0;      // act head of the last candidate, 0 none
    int lastAllHead = 0;   // act head of the last all-dancers candidate ("x000"), 0 none

    // Offers a block's head (4 digits as a number) of a floor whose active code is activeCode.
    void offer(int head, int activeCode);
    // The head a scan without a match offers as its near miss: the one candidate; of several,
    // the last all-dancers candidate; 0 when there is none.
    int choice() const;
};

struct ScanResult {
    bool match = false;
    int markerPos = 0;     // 1-based position of the fitting block's marker, 0 none
    int head = 0;          // its act head
    bool damaged = false;  // a block head that is not a number stopped the scan
};

// One act block of a move code as the scan reads it: the marker's place, the act head and what
// the filters ask of the block, read from the text once so that a scan need not walk the text.
struct ActBlock {
    enum Flag : uint8_t {
        Hash = 1,          // "#" marker (asymmetric); else "X"
        Damaged = 2,       // head, end FormID or flip digit not made of digits, or the code ends
        CentreBlock = 4,   // head digits 2..4 "300"
        UnknownEnd = 8,    // end FormID 999
        OuterMove = 16,    // a part up to the next "X" moves dancers 3, 4, 7 or 8
    };
    int32_t pos = 0;       // 0-based index of the marker
    int16_t head = 0;      // the act head as a number (0 when damaged)
    uint8_t flags = 0;
    bool has(Flag f) const { return (flags & f) != 0; }
    bool operator==(const ActBlock&) const = default;
};

// Appends the act blocks of code to blocks in their order; returns how many. Reading stops after
// a damaged "X" block, where every scan stops.
int ParseActBlocks(QStringView code, std::vector<ActBlock>& blocks);

// Scans the blocks one by one; the first fitting block wins and ends the scan. Every block that
// passes the filters is offered to book (when given) before its own test. When no block fits the
// active code, the codes that name the same dancers are scanned for in turn (not offered to book). A block whose head, end
// FormID or flip digit is not made of digits stops the scan without a match: the floor refuses
// such a code when it meets that block, so the call must not be shown callable.
ScanResult ScanActBlocks(std::span<const ActBlock> blocks, const MatchRule& rule, NearMissBook* book = nullptr);

// The same on the text of a move code.
ScanResult ScanMoveCode(QStringView code, const MatchRule& rule, NearMissBook* book = nullptr);

}  // namespace console
