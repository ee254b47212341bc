#include "engine/FloorDancer.h"

#include "engine/RecognitionKeys.h"

namespace engine {

namespace {
bool AllDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}
int DigitsAt(const QString& code, int from, int len) {
    const QString part = Chars(code, from, len);
    return part.size() == len && AllDigits(part) ? part.toInt() : 0;
}
}  // namespace

int CodeSex(const QString& code) { return DigitsAt(code, 1, 1); }
int CodeCouple(const QString& code) { return DigitsAt(code, 2, 1); }
int CodeFacing(const QString& code) { return DigitsAt(code, 3, 2); }
int CodeDancerID(const QString& code) { return DigitsAt(code, 1, 2); }

QString MakeDancerCode(int sex, int couple, int facing) {
    return QString::number(sex) + QString::number(couple) + Digits(WrapFacing(facing), 2);
}

}  // namespace engine
