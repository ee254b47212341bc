#include "routines/HexRoutine.h"
#include "engine/FixedText.h"

#include "routines/RoutineFormat.h"

#include <algorithm>

namespace routines {

namespace {

using engine::fixed::Chars;
QChar At(const QString& text, int pos) { return pos >= 1 && pos <= text.size() ? text[pos - 1] : QChar(u' '); }
using engine::fixed::Num;
bool IsDancer(QChar c) { return (c >= u'1' && c <= u'9') || (c >= u'A' && c <= u'C'); }
bool IsMapChar(QChar c) { return c == u'0' || IsDancer(c); }
QString Closing(const QString& text) { return MakeRoutineLine(text, QString(20, u' ')); }

// The checks of one record, field by field; the first failing field gives the place.
class Checker {
public:
    explicit Checker(const QString& r) : r_(r) {}
    bool ok() const { return why_.isEmpty(); }
    RecordCheck result() const { return ok() ? RecordCheck{} : RecordCheck{false, why_, pos_}; }
    void fail(const QString& why, int pos) {
        if (ok()) {
            why_ = why;
            pos_ = pos;
        }
    }
    void digits(int from, int count, const char* what, int most = -1) {
        for (int p = from; p < from + count; ++p)
            if (!At(r_, p).isDigit()) return fail(QStringLiteral("%1 is not a number").arg(QLatin1String(what)), p);
        if (most >= 0 && Num(r_, from, count) > most)
            fail(QStringLiteral("%1 is above %2").arg(QLatin1String(what)).arg(most), from);
    }
    void letter(int at, const QString& allowed, const char* what) {
        if (!allowed.contains(At(r_, at))) fail(QStringLiteral("%1 is not one of \"%2\"").arg(QLatin1String(what), allowed), at);
    }
    void dancers(int from, int count, const char* what) {
        for (int p = from; p < from + count; ++p)
            if (!IsDancer(At(r_, p))) return fail(QStringLiteral("%1 names no dancer").arg(QLatin1String(what)), p);
    }
    // A split part's state: blank, or FormID, arrangement, rotation and eight slots of a dancer
    // character and a rotation-number character each ("00" an empty slot, the centre four only).
    void part(int from, bool centreFour, const char* what) {
        const QString s = Chars(r_, from, 21);
        if (s.trimmed().isEmpty()) return;
        digits(from, 3, what);
        if (ok() && Num(r_, from, 3) == 0) fail(QStringLiteral("%1 names no formation").arg(QLatin1String(what)), from);
        digits(from + 3, 1, what, 6);
        digits(from + 4, 1, what, 3);
        int filled = 0;
        for (int k = 0; k < 8 && ok(); ++k) {
            const int p = from + 5 + 2 * k;
            const QChar a = At(r_, p), b = At(r_, p + 1);
            if (a == u'0' && b == u'0' && centreFour) continue;
            if (!IsDancer(a)) return fail(QStringLiteral("%1 has a slot with no dancer").arg(QLatin1String(what)), p);
            if (!IsDancer(b)) return fail(QStringLiteral("%1 has a slot with no rotation number").arg(QLatin1String(what)), p + 1);
            ++filled;
        }
        if (ok() && filled != (centreFour ? 4 : 8))
            fail(QStringLiteral("%1 does not hold %2 dancers").arg(QLatin1String(what)).arg(centreFour ? 4 : 8), from + 5);
    }

private:
    const QString& r_;
    QString why_;
    int pos_ = 0;
};

}  // namespace

RecordCheck CheckHexRecord(const QString& r) {
    if (r.size() != 60) return {false, QStringLiteral("is not 60 characters long"), std::min<int>(r.size() + 1, 61)};
    Checker c(r);
    const QChar kind = At(r, 4);
    if (kind == u'H' || kind == u'C') {
        c.digits(1, 3, "the call");
        c.digits(5, 3, "the formation");
        c.digits(8, 3, "the centre formation");
        c.digits(11, 1, "the calling mode", 5);
        c.digits(12, 4, "the active code");
        c.letter(16, QStringLiteral("R"), "the dancers' mark");
        c.dancers(17, 6, "the dancer order");
        c.letter(23, QStringLiteral("T"), "the centre map's mark");
        for (int p = 24; p <= 27; ++p)
            if (!IsMapChar(At(r, p))) c.fail(QStringLiteral("the centre map names no dancer"), p);
        c.digits(28, 1, "the flip", 3);
        c.digits(29, 1, "the arrangement", 8);
        c.digits(30, 1, "the centre rotation", 3);
        c.digits(31, 1, "the centre arrangement", 6);
        c.letter(32, QStringLiteral("01"), "ARKY");
        c.letter(33, QStringLiteral("A"), "the actives' mark");
        for (int p = 34; p <= 49; ++p)
            if (!QStringLiteral("0123").contains(At(r, p))) c.fail(QStringLiteral("an actives flag is not 0..3"), p);
        c.digits(55, 3, "the matched formation");
        c.digits(58, 3, "the shadow formation");
        if (c.ok() && Num(r, 5, 3) == 0) c.fail(QStringLiteral("names no formation"), 5);
    } else if (kind == u'Z') {
        c.digits(1, 3, "the call");
        c.letter(5, QStringLiteral("45"), "the split part");
        c.letter(6, QStringLiteral("01"), "ARKY");
        c.digits(7, 4, "the split actives", 4095);
        c.part(11, false, "the outer eight's state");
        c.part(32, true, "the centre four's state");
        if (c.ok() && Chars(r, At(r, 5) == u'4' ? 11 : 32, 21).trimmed().isEmpty())
            c.fail(QStringLiteral("the chosen part has no state"), At(r, 5) == u'4' ? 11 : 32);
        // The outer eight's shift: "0L+" "0L-" "0T+" "0T-" or "000", two digits and the
        // rectangle formation; "4" alone when the outer eight are not there.
        const QString shift = Chars(r, 53, 8);
        if (c.ok() && shift != QStringLiteral("4       ")) {
            c.letter(53, QStringLiteral("0"), "the shift");
            const QString dir = Chars(r, 54, 2);
            if (c.ok() && dir != QStringLiteral("00") && dir != QStringLiteral("L+") && dir != QStringLiteral("L-") &&
                dir != QStringLiteral("T+") && dir != QStringLiteral("T-"))
                c.fail(QStringLiteral("the shift has no direction"), 54);
            c.digits(56, 5, "the shift");
        }
    } else if (kind == u'W') {
        c.dancers(1, 3, "the dancers");
        c.dancers(5, 3, "the dancers");
        c.digits(8, 36, "the places");
        c.digits(59, 2, "the beats");
    } else {
        c.fail(QStringLiteral("is of no known kind"), 4);
    }
    return c.result();
}

RoutineCodeReading ReadHexRoutineCode(const QString& code) {
    RoutineCodeReading r = ReadRoutineCode(code, true);
    if (!r.ok) return r;
    for (int i = 0; i < r.records.size(); ++i) {
        const RecordCheck check = CheckHexRecord(r.records[i]);
        if (check.ok) continue;
        RoutineCodeReading refused;
        refused.error = QStringLiteral("Record %1 is damaged: %2.").arg(i + 1).arg(check.why);
        refused.errorPosition = i * 61 + 1 + check.position;
        return refused;
    }
    if (At(r.records.first(), 4) == u'W' || At(r.records.first(), 4) == u'Z') {
        RoutineCodeReading refused;
        refused.error = QStringLiteral("Record 1 names no start formation.");
        refused.errorPosition = 2;
        return refused;
    }
    return r;
}

// ---- The split record -------------------------------------------------------------------------------

QString SplitActCaption(int index) {
    static const char* const captions[21] = {"ALL", "", "OUT8", "CT", "END", "VCT", "VEND", "INF", "OUTF", "BX", "BL",
                                             "BS",  "GS", "CPL", "8", "TWC", "",  "",     "",    "",     "ANYHND"};
    return index >= 0 && index < 21 ? QString::fromLatin1(captions[index]) : QString();
}

QString SplitPartCaption(int part) { return part == 4 ? QStringLiteral("OUT8") : part == 5 ? QStringLiteral("CT4") : QString(); }

std::optional<std::array<bool, 21>> SplitFlagsOf(int number) {
    if (number < 0 || number > 4095) return std::nullopt;
    std::array<bool, 21> flags{};
    for (int j = 0; j < 12; ++j) flags[kSplitFlagLabels[j]] = (number >> j) & 1;
    return flags;
}

// ---- Closing ------------------------------------------------------------------------------------------

std::optional<std::pair<QString, QString>> HexClosingLines(const QString& s, const HexRoutineLookup& lookup) {
    const QChar kind = At(s, 4);
    if (kind == u'W') return std::pair{Closing(QStringLiteral("TO UNKNOWN")), Closing(QStringLiteral("   MANUAL FORMATION"))};
    const int mode = Num(s, 11, 1);
    if (kind == u'Z' || mode == 4 || mode == 5)
        return std::pair{Closing(QStringLiteral("TO UNKNOWN FORMATION")), Closing(QStringLiteral("   UNKNOWN ARR."))};
    auto group = [&](const FormationInfo& fm) { return lookup.groupName ? lookup.groupName(fm.fgroup) : std::nullopt; };
    if (mode == 3) {
        const auto fm = lookup.squareFormation ? lookup.squareFormation(Num(s, 8, 3)) : std::nullopt;
        const auto g = fm ? group(*fm) : std::nullopt;
        if (!g) return std::nullopt;
        const int arr = Num(s, 31, 1);
        const QString second = arr != 0 && lookup.squareArrangementCaption
                                   ? QStringLiteral("   ") + lookup.squareArrangementCaption(*fm, arr) + QStringLiteral(" ARR.")
                                   : QStringLiteral("   OTHER ARR.");
        return std::pair{Closing(QStringLiteral("TO CT8 ") + fm->name + u' ' + *g), Closing(second)};
    }
    const auto fm = lookup.formation ? lookup.formation(Num(s, 5, 3)) : std::nullopt;
    const auto g = fm ? group(*fm) : std::nullopt;
    if (!g) return std::nullopt;
    const QString arrangement = lookup.arrangementCaption ? lookup.arrangementCaption(Num(s, 29, 1)) : QString();
    return std::pair{Closing(QStringLiteral("TO ") + fm->name + u' ' + *g),
                     Closing(QStringLiteral("   ") + arrangement + QStringLiteral(" ARR."))};
}

bool CloseHexRoutine(RoutineLines& lines, const QString& stateRecord, const HexRoutineLookup& lookup, bool* missing) {
    if (missing) *missing = false;
    if (lines.size() < 3 || RoutineIsClosed(lines)) return false;
    const auto closing = HexClosingLines(stateRecord, lookup);
    if (!closing) {
        if (missing) *missing = true;
        return false;
    }
    ListLine& last = lines.back();
    last.line = ReplaceLineRecord(last.line, stateRecord);
    lines.push_back({closing->first, 0});
    lines.push_back({closing->second, 0});
    return true;
}

// ---- Loading -------------------------------------------------------------------------------------------

namespace {

// The name of call c of a step and its beats (from formation formID of the rectangle, or of the
// square when `square`).
QString StepName(int c, int rectFormID, int formID, bool square, int activeCode, int* beats, const HexRoutineLookup& lookup) {
    *beats = 0;
    if ((c >= 991 && c <= 997) || (c >= 981 && c <= 987)) {
        const int n = c >= 991 ? c - 990 : c - 980;
        *beats = n == 1 ? 4 : 2;
        return lookup.turnName ? lookup.turnName(n) : QString();
    }
    if (lookup.beats) *beats = lookup.beats(c, formID, square, activeCode);
    if (c > 900 && c <= 950) {
        const auto fm = lookup.formation ? lookup.formation(rectFormID) : std::nullopt;
        return (fm ? fm->description.trimmed() + u' ' : QString()) + QStringLiteral("HOME");
    }
    return lookup.callName ? lookup.callName(c).value_or(QString()) : QString();
}

}  // namespace

QString HexStepText(const QString& r, QString& last, int* beats, const HexRoutineLookup& lookup) {
    const int c = Num(r, 1, 3);
    QString actives;
    QString name;
    if (At(r, 4) == u'Z') {
        const int part = Num(r, 5, 1);
        const int partForm = Num(r, part == 4 ? 11 : 32, 3);
        name = StepName(c, 0, partForm, true, 0, beats, lookup);
        actives = SplitPartCaption(part) + u' ';
        if (const auto flags = SplitFlagsOf(Num(r, 7, 4)))
            for (int i = part == 4 ? 3 : 4; i <= 15; ++i)
                if ((*flags)[i]) actives += SplitActCaption(i) + u' ';
        last.clear();
        return RecordedStepText(actives, last, name);
    }
    const int m = Num(r, 11, 1);
    const int formID = m > 1 ? Num(r, 8, 3) : Num(r, 5, 3);
    name = StepName(c, Num(r, 5, 3), formID, m > 1, Num(r, 12, 4), beats, lookup);
    const QString flags = Chars(r, 34, 16);
    auto ct = [&](int i) { return lookup.ctActCaption ? lookup.ctActCaption(i) : QString(); };
    auto centreFlag = [&](int i) { return At(flags, i + 1) == u'2' || At(flags, i + 1) == u'3'; };
    if (m == 4 || m == 5) {
        actives = SplitPartCaption(m) + u' ';
        for (int i = m - 1; i <= 15; ++i)
            if (centreFlag(i)) actives += ct(i) + u' ';
    } else if (m == 2 || m == 3) {
        actives = Chars(r, 50, 5).trimmed() + u' ';
        for (int i = 1; i <= 15; ++i)
            if (centreFlag(i)) actives += ct(i) + u' ';
    } else {
        int fgroup = 0;
        if (const auto fm = lookup.formation ? lookup.formation(Num(r, 5, 3)) : std::nullopt) fgroup = fm->fgroup;
        for (int i = 0; i <= 15; ++i) {
            if (At(flags, i + 1) != u'1' && At(flags, i + 1) != u'3') continue;
            QString caption = i >= 1 && i <= 8 && lookup.groupActCaption ? lookup.groupActCaption(fgroup, i) : QString();
            if (caption.trimmed().isEmpty() && lookup.hexActCaption) caption = lookup.hexActCaption(i);
            actives += caption.trimmed() + u' ';
        }
    }
    return RecordedStepText(actives, last, name);
}

LoadedRoutine BuildHexRoutineLines(const QString& code, const HexRoutineLookup& lookup) {
    LoadedRoutine out;
    const RoutineCodeReading reading = ReadHexRoutineCode(code);
    if (!reading.ok) {
        out.message = QStringLiteral("Could not load Routine!\r\n\r\n%1 (character %2 of the routine's code)")
                          .arg(reading.error)
                          .arg(reading.errorPosition);
        out.messageCode = QStringLiteral("3171011");
        return out;
    }
    if (reading.records.size() > MaxRoutineSteps(true)) {
        out.message = QStringLiteral("Could not load Routine!\r\n\r\nIt has %1 steps; a routine holds at most %2.")
                          .arg(reading.records.size() - 1)   // the steps after the start line
                          .arg(MaxRoutineSteps(true) - 1);
        out.messageCode = QStringLiteral("3171011");
        return out;
    }
    const QStringList& records = reading.records;
    const QString& first = records.first();
    out.startFormID = Num(first, 5, 3);
    const auto fm = lookup.formation ? lookup.formation(out.startFormID) : std::nullopt;
    const auto group = fm && lookup.groupName ? lookup.groupName(fm->fgroup) : std::nullopt;
    if (!fm || !group) {
        out.message = QStringLiteral("Could not find Start Formation!");
        out.messageCode = QStringLiteral("3181011");
        return out;
    }
    out.ok = true;
    out.lines.push_back({Closing(FitRoutineText(fm->name + u' ' + *group)), 0});
    const QString arrangement = lookup.arrangementCaption ? lookup.arrangementCaption(Num(first, 29, 1)) : QString();
    out.lines.push_back({MakeRoutineLine(QStringLiteral("   ") + arrangement + QStringLiteral("  ARR."), first), 0});
    QString last;
    for (int i = 0; i + 1 < records.size(); ++i) {
        const QString& r = records[i];
        const QString& next = records[i + 1];
        QString text;
        int beats = 0;
        if (Num(r, 1, 3) == 0 || At(r, 4) == u'W') {
            // The state before a manual step, or a manual step: the step's name, or the formation
            // its dancers were recognised in.
            last.clear();
            if (At(next, 4) == u'W') {
                text = QStringLiteral("MN ") + Chars(next, 44, 15).trimmed();
                beats = Num(next, 59, 2);
            } else {
                const auto to = lookup.formation ? lookup.formation(Num(next, 5, 3)) : std::nullopt;
                const auto g = to && lookup.groupName ? lookup.groupName(to->fgroup) : std::nullopt;
                if (!g) {
                    out.complete = false;
                    return out;
                }
                text = QStringLiteral("  TO ") + to->name + u' ' + *g;
            }
        } else {
            text = HexStepText(r, last, &beats, lookup);
        }
        out.lines.push_back({MakeRoutineLine(text, next), beats});
        out.beatTotal += beats;
    }
    if (records.size() < 2) return out;
    const auto closing = HexClosingLines(records.last(), lookup);
    if (!closing) {
        out.complete = false;
        return out;
    }
    out.lines.push_back({closing->first, 0});
    out.lines.push_back({closing->second, 0});
    return out;
}

}  // namespace routines
