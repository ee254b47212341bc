#include "engine/HexState.h"

#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/ui/MessageBox.h"

namespace engine {

namespace {

constexpr HexArrangementLabel kArrangements[HexArrangementLabelCount] = {
    {"OTHER", "", "NOT RECOGNIZED"},
    {"NORM", "121212", "ALL NORMAL"},
    {"1/2", "212121", "ALL 1/2 SASHAY"},
    {"A I", "212112", "CTS 1/2 SASH. ENDS NORMAL"},
    {"A II", "121221", "CTS NORMAL, ENDS 1/2 SASH"},
    {"A III", "122112", "CTS ARKY 3, ENDS NORMAL"},
    {"A IV", "211212", "CTS ARKY 4, ENDS NORMAL"},
    {"A V", "122121", "CTS ARKY 3, ENDS 1/2 SASH"},
    {"A VI", "211221", "CTS ARKY 4, ENDS 1/2 SASH"},
    {"A VI", "112221", ""},
    {"A VI", "221112", ""},
};

// "REV LK" carries the order of "ALL REV"; a search by order finds "ALL REV" first.
constexpr HexRotationLabel kRotations[HexRotationLabelCount] = {
    {"OTHER", "", ""},
    {"ALL IN", "123456", " ALL BS IN SEQ"},
    {"ALL REV", "165432", " ALL BS IN REV SEQ"},
    {"IN / REV", "126453", "HD BS IN / SD BS REV"},
    {"REV / IN", "153426", "HD BS REV / SD BS IN"},
    {"IN LK", "132465", "HD BS IN / SD BS IN INTERLOCKED"},
    {"REV LK", "165432", "HD BS REV / SD BS REV INTERLOCKED"},
    {"IN/REV LK", "162435", "HD BS IN / SD BS REV INTERLOCKED"},
    {"REV/IN LK", "135462", "HD BS REV / SD BS IN INTERLOCKED"},
};

constexpr char kDigits[] = "123456789ABC";
constexpr int16_t kPicture[7] = {0, 1, 5, 2, 3, 6, 4};

// The internal couple of slot 1..12 and of its opposite slot.
int CoupleOfSlot(int slot) { return (slot + 1) / 2; }
int OppositeSlot(int slot) { return slot <= 6 ? slot + 6 : slot - 6; }

int DigitValue(QChar c) { return c.isDigit() ? c.digitValue() : 0; }

}  // namespace

const HexArrangementLabel& HexArrangementLabelAt(int index) {
    return kArrangements[index >= 0 && index < HexArrangementLabelCount ? index : 0];
}

const HexRotationLabel& HexRotationLabelAt(int index) {
    return kRotations[index >= 0 && index < HexRotationLabelCount ? index : 0];
}

int16_t HexSlotOfDigit(const QString& digit) {
    if (digit.size() != 1) return 0;
    for (int s = 1; s <= 12; ++s)
        if (digit[0] == QLatin1Char(kDigits[s - 1])) return static_cast<int16_t>(s);
    return 0;
}

QString HexDigitOfSlot(int slot) {
    return slot >= 1 && slot <= 12 ? QString(QLatin1Char(kDigits[slot - 1])) : QString();
}

int16_t HexPictureCouple(int c) { return c >= 1 && c <= 6 ? kPicture[c] : static_cast<int16_t>(c); }

QString HexInternalCouple(const QString& pictureCouple) {
    if (pictureCouple.size() != 1) return QString();
    const int p = DigitValue(pictureCouple[0]);
    for (int c = 1; c <= 6; ++c)
        if (kPicture[c] == p) return QString::number(c);
    return QString();
}

int16_t HexDancerIDOfSlot(int slot) {
    if (slot < 1 || slot > 12) return 0;
    const int sex = slot % 2 == 1 ? 1 : 2;
    return static_cast<int16_t>(sex * 10 + HexPictureCouple(CoupleOfSlot(slot)));
}

QString HexRotName(const QString& digit) {
    const int slot = HexSlotOfDigit(digit);
    if (!slot) return QString();
    return QString::number(HexDancerIDOfSlot(slot)) + QString::number(HexDancerIDOfSlot(OppositeSlot(slot)));
}

QString HexRotNum(const QString& dancerID) {
    for (int s = 1; s <= 12; ++s)
        if (dancerID == QString::number(HexDancerIDOfSlot(s))) return HexDigitOfSlot(s);
    return QString();
}

std::optional<QString> HexBinary(int n) {
    if (n < 0 || n > 4095) return std::nullopt;
    QString bits;
    for (int i = 0; i < 12; ++i) bits += (n >> i) & 1 ? QLatin1Char('1') : QLatin1Char('0');
    return bits;
}

QString HexSequenceText(const QString& dancerOrder) {
    QString pattern, boysFirst, boysSecond, girlsFirst, girlsSecond;
    for (QChar ch : dancerOrder) {
        const int slot = HexSlotOfDigit(QString(ch));
        if (!slot) continue;
        const int couple = CoupleOfSlot(slot);
        const int opposite = couple <= 3 ? couple + 3 : couple - 3;
        if (slot % 2 == 1) {
            pattern += QLatin1Char('1');
            boysFirst += QString::number(couple);
            boysSecond += QString::number(opposite);
        } else {
            pattern += QLatin1Char('2');
            girlsFirst += QString::number(couple);
            girlsSecond += QString::number(opposite);
        }
    }
    return pattern + boysFirst + boysSecond + girlsFirst + girlsSecond;
}

QString HexArrangementPattern(const QString& arrCode, int arrangementLabel) {
    if (arrangementLabel < 1 || arrangementLabel > 8 || arrangementLabel > arrCode.size()) return QString();
    const int p = DigitValue(arrCode[arrangementLabel - 1]);
    const bool ending = arrCode.endsWith(QLatin1Char('A'));
    const int label = p > 6 && ending ? p + 2 : p;
    return QLatin1String(HexArrangementLabelAt(label).tag);
}

QString HexRotatedOrder(int rotationLabel, int sequence) {
    if (rotationLabel < 1 || rotationLabel > 8) return QString();
    QString order = QLatin1String(kRotations[rotationLabel].tag);
    if (sequence > 1 && sequence <= 6) order = order.right(sequence - 1) + order.left(7 - sequence);
    return order;
}

std::optional<QString> HexGetRotState(const HexPanel& panel, const QString& arrCode) {
    const QString pattern = HexArrangementPattern(arrCode, panel.arrangement);
    if (pattern.isEmpty()) return std::nullopt;
    const QString boys = HexRotatedOrder(panel.boysRotation, panel.boysSequence);
    const QString girls = HexRotatedOrder(panel.girlsRotation, panel.girlsSequence);
    QString order;
    int b = 0, g = 0;
    for (QChar sex : pattern) {
        const bool boy = sex == QLatin1Char('1');
        const QString& from = boy ? boys : girls;
        int& next = boy ? b : g;
        const int c = next < from.size() ? DigitValue(from[next]) : 0;
        ++next;
        if (c >= 1 && c <= 6) order += QLatin1Char(kDigits[2 * c - (boy ? 2 : 1)]);
    }
    return order;
}

int16_t HexRotationOfOrder(const QString& order) {
    const QString twice = order + order;
    for (int j = 0; j < 7 && j + 6 <= twice.size(); ++j) {
        const QString part = twice.mid(j, 6);
        for (int a = 1; a <= 8; ++a)
            if (part == QLatin1String(kRotations[a].tag)) return static_cast<int16_t>(a);
    }
    return 0;
}

void HexSetRotState(HexPanel& panel, const QString& dancerOrder, const QString& arrCode) {
    const QString seq = HexSequenceText(dancerOrder);
    const QString pattern = seq.left(6);
    const QString boys = seq.mid(6, 6);
    const QString girls = seq.mid(12, 6);
    for (int k = 1; k <= 6; ++k)
        panel.CoupleKind[k] = static_cast<int16_t>(k <= pattern.size() ? DigitValue(pattern[k - 1]) : 0);

    int16_t arrangement = 0;
    for (int c = 1; c <= 10 && !arrangement; ++c) {
        if (pattern != QLatin1String(kArrangements[c].tag)) continue;
        const int digit = c > 8 && arrCode.endsWith(QLatin1Char('A')) ? c - 2 : c;
        for (int k = 1; k <= 8 && k <= arrCode.size(); ++k)
            if (DigitValue(arrCode[k - 1]) == digit) { arrangement = static_cast<int16_t>(k); break; }
        break;  // the first label with the pattern decides
    }
    panel.arrangement = arrangement;

    auto side = [](const QString& order, int16_t& rotation, int16_t& sequence) {
        rotation = HexRotationOfOrder(order);
        const int place = static_cast<int>(order.indexOf(QLatin1Char('1')));
        if (place >= 0) sequence = static_cast<int16_t>(place + 1);
    };
    side(boys, panel.boysRotation, panel.boysSequence);
    side(girls, panel.girlsRotation, panel.girlsSequence);
}

QString HexInitialOrder(const QString& sexPattern) {
    QString order;
    int b = 0, g = 0;
    for (QChar sex : sexPattern.left(6)) {
        if (sex == QLatin1Char('1') && b < 3) order += QLatin1Char(kDigits[2 * b++]);
        else if (sex == QLatin1Char('2') && g < 3) order += QLatin1Char(kDigits[2 * g++ + 1]);
    }
    return order;
}

QString HexOrderOfDancerIDs(const std::array<int16_t, 6>& dancerIDs) {
    QString order;
    for (int16_t id : dancerIDs) order += HexRotNum(QString::number(id));
    return order;
}

HexStartPlacement HexPlaceStartFormation(const FormationRecord& record, int flip, const QString& dancerOrder) {
    HexStartPlacement out;
    out.dancers = HexPlaceFormation(record, flip);
    const QString seq = HexSequenceText(dancerOrder);
    int boys = 0, girls = 0;
    for (int g = 0; g < 12; ++g) {
        const QString sexChar = seq.mid(g % 6, 1);
        const int sex = sexChar == u"2" ? 2 : sexChar == u"1" ? 1 : 0;
        int couple = 0;
        if (sex == 1) couple = DigitValue(seq.size() > 6 + boys ? seq[6 + boys] : QChar()), ++boys;
        if (sex == 2) couple = DigitValue(seq.size() > 12 + girls ? seq[12 + girls] : QChar()), ++girls;
        if (g < 6) out.CoupleKind[g + 1] = static_cast<int16_t>(sex);
        out.dancers[g].code = MakeDancerCode(sex, HexPictureCouple(couple), out.dancers[g].facing);
    }
    return out;
}

QString HexOrderOfDancers(const HexDancers& dancers) {
    std::array<int16_t, 6> ids{};
    for (int k = 0; k < 6; ++k) ids[k] = static_cast<int16_t>(CodeDancerID(dancers[k].code));
    return HexOrderOfDancerIDs(ids);
}

void HexGetNum() { MessageResult = HexSlotOfDigit(MessageText); }

void HexGetHexPic(int internalCouple) {
    if (internalCouple >= 1 && internalCouple <= 6) MessageResult = HexPictureCouple(internalCouple);
}

void HexGetHexNum(const QString& pictureCouple) {
    const QString c = HexInternalCouple(pictureCouple);
    if (!c.isEmpty()) MessageText = c;
}

// A number outside 0..4095 has no twelve flags: the text is emptied, never left from before.
void HexGetBinary(int n) { MessageText = HexBinary(n).value_or(QString()); }

void HexGetRotName(const QString& digit) { MessageText = HexRotName(digit); }

void HexGetRotNum(const QString& dancerID) { MessageText = HexRotNum(dancerID); }

void HexGetSequence(const QString& dancerOrder) { MessageText = HexSequenceText(dancerOrder); }

}  // namespace engine
