#include "console/MoveScan.h"

#include "console/NearMiss.h"
#include "engine/ActHead.h"

#include <cstdlib>

namespace console {

bool CentreBlockCall(int callID) {
    switch (callID) {
    case 7: case 8: case 168: case 171: case 190: case 465: return true;
    default: return false;
    }
}

MatchRule LabelRule(int callID, int16_t activeCode, bool arky, bool asymArrangement, bool twoCoupleMode,
                    bool rectangle) {
    MatchRule r = PlainRule(activeCode, arky, asymArrangement, rectangle);
    if (!rectangle) {
        r.centreBlockRule = !twoCoupleMode && CentreBlockCall(callID);
        r.twoCoupleRule = twoCoupleMode;
    }
    return r;
}

MatchRule PlainRule(int16_t activeCode, bool arky, bool asymArrangement, bool rectangle) {
    MatchRule r;
    r.activeCode = activeCode;
    r.arky = arky;
    r.asymArrangement = !rectangle && asymArrangement;
    r.skipUnknownEnd = !rectangle;
    r.hashMarks = !rectangle;
    return r;
}

namespace {

// The first digit of a number's decimal text.
int FirstDigit(int v) {
    v = std::abs(v);
    while (v >= 10) v /= 10;
    return v;
}

}  // namespace

void NearMissBook::offer(int head, int activeCode) {
    if (head / 1000 != FirstDigit(activeCode) && head / 1000 != 1) return;
    if (NearMissGroup(head % 1000) == 0) return;
    ++count;
    lastHead = head;
    if (head % 1000 == 0) lastAllHead = head;
}

int NearMissBook::choice() const {
    if (count == 1) return lastHead;
    if (count >= 2) return lastAllHead;
    return 0;
}

int ParseActBlocks(QStringView code, std::vector<ActBlock>& blocks) {
    const qsizetype n = code.size();
    int count = 0;
    for (qsizetype i = 3; i < n; ++i) {   // marker at position p = i + 1 >= 4
        const QChar marker = code[i];
        if (marker != u'X' && marker != u'#') continue;
        ActBlock b;
        b.pos = static_cast<int32_t>(i);
        if (marker == u'#') b.flags |= ActBlock::Hash;
        ++count;
        // Head (p+1..p+4), end FormID (p+5..p+7) and flip (p+8) must be digits.
        if (i + 8 >= n || !engine::ActHeadDigits(code.mid(i + 1, 4)) || !engine::ActHeadDigits(code.mid(i + 5, 4))) {
            b.flags |= ActBlock::Damaged;
            blocks.push_back(b);
            if (marker == u'X') break;
            continue;
        }
        b.head = static_cast<int16_t>(engine::ActHeadValue(code.mid(i + 1, 4)));
        if (marker == u'X') {
            if (!engine::BlockOffered(code, i, {false, true, false})) b.flags |= ActBlock::CentreBlock;
            if (!engine::BlockOffered(code, i, {true, false, false})) b.flags |= ActBlock::UnknownEnd;
            if (!engine::BlockOffered(code, i, {false, false, true})) b.flags |= ActBlock::OuterMove;
        }
        blocks.push_back(b);
    }
    return count;
}

namespace {

ScanResult ScanFor(std::span<const ActBlock> blocks, const MatchRule& rule, int16_t activeCode, NearMissBook* book) {
    ScanResult r;
    for (const ActBlock& b : blocks) {
        const bool hash = b.has(ActBlock::Hash);
        if (hash && !rule.hashMarks) continue;   // "#" is no marker in a rectangle code
        if (b.has(ActBlock::Damaged)) {
            r.damaged = true;
            return r;
        }
        if (hash) continue;
        if ((rule.centreBlockRule && b.has(ActBlock::CentreBlock)) || (rule.skipUnknownEnd && b.has(ActBlock::UnknownEnd)) ||
            (rule.twoCoupleRule && b.has(ActBlock::OuterMove)))
            continue;
        if (book) book->offer(b.head, activeCode);
        if (engine::SymmetricHeadFits(b.head, activeCode, rule.arky, rule.asymArrangement)) {
            r.match = true;
            r.markerPos = b.pos + 1;
            r.head = b.head;
            return r;
        }
    }
    return r;
}

}  // namespace

ScanResult ScanActBlocks(std::span<const ActBlock> blocks, const MatchRule& rule, NearMissBook* book) {
    const ScanResult r = ScanFor(blocks, rule, rule.activeCode, book);
    if (r.match || r.damaged) return r;
    for (int16_t same : engine::SameDancerCodes(rule.activeCode, rule.roles))
        if (const ScanResult s = ScanFor(blocks, rule, same, nullptr); s.match) return s;
    return r;
}

ScanResult ScanMoveCode(QStringView code, const MatchRule& rule, NearMissBook* book) {
    std::vector<ActBlock> blocks;
    ParseActBlocks(code, blocks);
    return ScanActBlocks(blocks, rule, book);
}

}  // namespace console
