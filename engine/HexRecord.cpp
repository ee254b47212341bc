// engine/HexRecord: the rectangle's state record written and read.
#include "engine/HexRecord.h"

#include "engine/FixedText.h"

namespace engine {

namespace {

using fixed::At;
using fixed::Chars;
using fixed::Digits;
using fixed::NumberAt;

// The one-character number of a slot 0..12 as the centre-eight map writes it.
QChar SlotDigit(int slot) {
    if (slot >= 0 && slot <= 9) return QChar(u'0' + slot);
    if (slot >= 10 && slot <= 12) return QChar(u'A' + slot - 10);
    return u'0';
}

int SlotOfDigit(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'A' && c <= u'C') return 10 + c.unicode() - u'A';
    return -1;
}

bool IsHexDancerNumber(QChar c) { return (c >= u'1' && c <= u'9') || (c >= u'A' && c <= u'C'); }

}  // namespace

QString HexStateRecord(const HexStateInput& in) {
    const int callID = in.moveID / 1000;
    QString map;
    for (int16_t slot : in.ctMap) map += SlotDigit(slot);
    return Digits(callID, 3) + (in.centre ? u'C' : u'H') + Digits(in.formID, 3) + Digits(in.centreFormID, 3) +
           Digits(in.callingMode, 1) + Digits(in.activeCode, 4) + u'R' + in.dancerOrder.left(6).leftJustified(6, u'0') +
           u'T' + map + Digits(in.flip, 1) + Digits(in.arrangement, 1) + Digits(in.centreRotation, 1) +
           Digits(in.centreArrangement, 1) + (in.arky ? u'1' : u'0') + u'A' + in.activeFlags.left(16).leftJustified(16, u'0') +
           in.centreCaption.left(5).leftJustified(5, u' ') + Digits(in.matchedFormID, 3) + Digits(in.shadowFormID, 3);
}

HexStep ReadHexStep(const QString& record) {
    HexStep step;
    const QChar kind = At(record, 4);
    if ((kind != u'H' && kind != u'C') || record.size() < 60) return step;
    HexStateInput& s = step.state;
    step.callID = NumberAt(record, 1, 3);
    s.centre = kind == u'C';
    s.formID = static_cast<int16_t>(NumberAt(record, 5, 3));
    s.centreFormID = static_cast<int16_t>(NumberAt(record, 8, 3));
    s.callingMode = static_cast<int16_t>(NumberAt(record, 11, 1));
    s.activeCode = static_cast<int16_t>(NumberAt(record, 12, 4));
    s.dancerOrder = Chars(record, 17, 6);
    for (int k = 0; k < 4; ++k) s.ctMap[k] = static_cast<int16_t>(SlotOfDigit(At(record, 24 + k)));
    s.flip = static_cast<int16_t>(NumberAt(record, 28, 1));
    s.arrangement = static_cast<int16_t>(NumberAt(record, 29, 1));
    s.centreRotation = static_cast<int16_t>(NumberAt(record, 30, 1));
    s.centreArrangement = static_cast<int16_t>(NumberAt(record, 31, 1));
    s.arky = At(record, 32) == u'1';
    s.activeFlags = Chars(record, 34, 16);
    s.centreCaption = Chars(record, 50, 5);
    s.matchedFormID = static_cast<int16_t>(NumberAt(record, 55, 3));
    s.shadowFormID = static_cast<int16_t>(NumberAt(record, 58, 3));
    s.moveID = step.callID * 1000 + s.formID;

    bool ok = step.callID >= 0 && s.formID >= 0 && s.centreFormID >= 0 && s.callingMode >= 0 && s.activeCode >= 0 &&
              s.flip >= 0 && s.flip <= 3 && s.arrangement >= 0 && s.centreRotation >= 0 && s.centreArrangement >= 0 &&
              s.matchedFormID >= 0 && s.shadowFormID >= 0 && At(record, 16) == u'R' && At(record, 23) == u'T' &&
              At(record, 33) == u'A';
    for (QChar c : s.dancerOrder) ok = ok && IsHexDancerNumber(c);
    for (int16_t m : s.ctMap) ok = ok && m >= 0;
    for (QChar c : s.activeFlags) ok = ok && c >= u'0' && c <= u'3';
    step.valid = ok;
    return step;
}

}  // namespace engine
