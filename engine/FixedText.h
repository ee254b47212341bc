// Small checked helpers for the fixed-width texts of the stored records: positions are 1-based as
// the record layouts count them, and a short or damaged text never reads past its end.
#pragma once

#include <QChar>
#include <QString>

namespace engine::fixed {

// v as `width` digits with leading zeros (the last `width` digits of a longer number).
inline QString Digits(int v, int width) { return QString::number(v).rightJustified(width, u'0').right(width); }

// Characters from..from+count-1 of a text; a short text gives what it has, a count of none or
// less nothing.
inline QString Chars(const QString& text, int from, int count) {
    if (from < 1 || count <= 0 || from > text.size()) return {};
    return text.mid(from - 1, count);
}

inline bool IsDigits(const QString& s, int width) {
    if (s.size() != width) return false;
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

// The number written in `width` digits from `from`; -1 when they are not all digits.
inline int NumberAt(const QString& text, int from, int width) {
    const QString s = Chars(text, from, width);
    return IsDigits(s, width) ? s.toInt() : -1;
}

// The lenient number of a field: `count` characters from `from`, blanks around them ignored; a
// field that is not a number (or lies beyond the text) reads as 0.
inline int Num(const QString& text, int from, int count) {
    bool ok = false;
    const int v = Chars(text, from, count).trimmed().toInt(&ok);
    return ok ? v : 0;
}

// The character at a position; a null character beyond the text.
inline QChar At(const QString& text, int pos) { return pos >= 1 && pos <= text.size() ? text[pos - 1] : QChar(); }

}  // namespace engine::fixed
