/*
 * Answers the library's questions from plain values: which statement to run, whether a row matches
 * a search, which name or number a save may use, and how well two routines join. Tags and codes
 * are read by fixed 1-based positions, counted from the front for the start of a routine and from
 * the back for its end. ComposeTag writes the layout that FeaturedCallOf and TagsOf read. The join
 * colours and the saved code are worked out from the records carried by the list lines. The
 * functions share nothing but constant tables.
 */
#include "routines/RoutineLibrary.h"

#include "routines/RoutineFormat.h"

#include <algorithm>
#include <cstdlib>

namespace routines {

namespace {
// A position outside the text gives a blank, so the letter tests on a short code fail instead of
// reading past its end.
QChar At(const QString& text, int pos) { return pos >= 1 && pos <= text.size() ? text[pos - 1] : QChar(u' '); }
// The value of characters from..from+count-1 (1-based) as Val reads them: leading digits, else 0;
// a range outside the text reads as 0.
int Value(const QString& text, int from, int count) {
    // Callers pass positions such as L - 13, which drop below 1 for a short code. Without this
    // test mid() could still return characters from the front of the text.
    if (from < 1 || from > text.size()) return 0;
    const QString part = text.mid(from - 1, count).trimmed();
    int n = 0;
    int i = 0;
    // Stops at the first character that is no digit: "12%" gives 12, "%12" gives 0.
    for (; i < part.size() && part[i].isDigit(); ++i) n = n * 10 + part[i].digitValue();
    return n;
}
bool AllDigits(const QString& text) {
    // The test for an empty text is needed because all_of is true for an empty range.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}
}  // namespace

const std::array<CodeEntry, 8>& ProgramEntries() {
    // The index follows the code only up to A2. ASYM has index 5 but code 6, so a code has to go
    // through ProgramEntryOf to find its entry.
    static const std::array<CodeEntry, 8> entries{{{"ALL", 0},
                                                   {"MS", 1},
                                                   {"PLUS", 2},
                                                   {"A1", 3},
                                                   {"A2", 4},
                                                   {"ASYM", 6},
                                                   {"EXTRA", 7},
                                                   {"CUSTOM", 8}}};
    return entries;
}

const std::array<CodeEntry, 9>& TypeEntries() {
    static const std::array<CodeEntry, 9> entries{{{"ROUTINE", 0},
                                                   {"SETUP", 1},
                                                   {"ZERO", 2},
                                                   {"EQUIVALENT", 3},
                                                   {"CONVERSION", 4},
                                                   {"GETOUT", 5},
                                                   {"OPENER", 6},
                                                   {"SINGING", 7},
                                                   {"2-COUPLE", 8}}};
    return entries;
}

int ProgramEntryOf(int code) {
    const auto& e = ProgramEntries();
    for (size_t i = 0; i < e.size(); ++i)
        if (e[i].code == code) return int(i);
    return -1;
}

QString TableSource(bool rectangle, const QString& criteria) {
    const QString head = rectangle ? QStringLiteral("SELECT * FROM HexModules") : QStringLiteral("SELECT * FROM Modules");
    // The criteria are put in as they stand, so they must bring their own WHERE.
    return criteria.isEmpty() ? head + u';' : head + u' ' + criteria + u';';
}

QString LibraryRecordSource(LibrarySource source, bool rectangle, int program, int type) {
    // The collection has no program or type condition; both arguments are ignored here.
    if (source == LibrarySource::Choreo)
        return rectangle ? QStringLiteral("SELECT * FROM PlayMods WHERE ModID > 3000000 AND MNum > 0 ORDER BY ModID;")
                         : QStringLiteral("SELECT * FROM PlayMods WHERE ModID < 3000000 AND MNum > 0 ORDER BY ModID;");
    // The two "all" values differ: program 0 means all, while type 0 is a real type (ROUTINE), so
    // all types need a negative number.
    const QString p = program == 0 ? QStringLiteral("CGroup > -1") : QStringLiteral("CGroup = %1").arg(program);
    const QString t = type < 0 ? QStringLiteral("MGroup > -1") : QStringLiteral("MGroup = %1").arg(type);
    if (source == LibrarySource::Custom)
        return TableSource(rectangle, QStringLiteral("WHERE ") + p + QStringLiteral(" AND ") + t +
                                          QStringLiteral(" AND ModID > 0 ORDER BY Name"));
    // Samples have negative ids, so descending order lists -1 first, then -2 and so on.
    return TableSource(rectangle, QStringLiteral("WHERE ") + p + QStringLiteral(" AND ") + t +
                                      QStringLiteral(" AND ModID < 0 ORDER BY ModID DESC"));
}

int FeaturedCallOf(const QString& tag) {
    const QString head = tag.left(3);
    // Stricter than Value: "12%" gives 0 here, not 12.
    return head.size() == 3 && AllDigits(head) ? head.toInt() : 0;
}

QStringList TagsOf(const QString& tag) {
    QStringList out;
    for (int n = 4; n <= tag.size(); ++n) {
        if (tag[n - 1] != u'%') continue;
        // n is the 1-based place of the "%" and so also the 0-based index of the character after
        // it. "123%A%%B" gives "A" at n = 4, an empty text at 6, which is dropped, and "B" at 7.
        const int next = tag.indexOf(u'%', n);   // 0-based index of the next "%" after position n
        const QString text = next < 0 ? tag.mid(n) : tag.mid(n, next - n);
        if (!text.isEmpty()) out << text;
    }
    return out;
}

// Character 1 of a code is the prefix letter, so character 5 is character 4 of the first record,
// where its kind stands.
bool IsTwoCoupleCode(const QString& code) { return At(code, 5) == u'T'; }

int StartFormOfCode(const QString& code, bool rectangle) {
    const QChar k = At(code, 5);
    if (rectangle) return k == u'H' ? Value(code, 6, 3) : 0;
    return k == u'.' || k == u'*' ? Value(code, 6, 3) : 0;
}

int EndFormOfCode(const QString& code, bool rectangle) {
    const int L = int(code.size());
    // A closing rectangle record fills the last 60 characters, L - 59 to L, so its character 4
    // stands at L - 56.
    if (rectangle) return At(code, L - 56) == u'H' ? Value(code, L - 55, 3) : 0;
    // A closing plain record fills the last 18 characters. With L = 38 it begins at 21, its kind
    // stands at 24 and its formation at 25 to 27.
    return At(code, L - 14) == u'.' ? Value(code, L - 13, 3) : 0;
}

bool PassesFilter(const LibraryFilter& f, const QString& tag, const QString& code, bool rectangle) {
    // A row without a tag fails as soon as a call or a tag is asked for.
    if (f.callID != 0 && (tag.isEmpty() || Value(tag, 1, 3) != f.callID)) return false;
    if (!f.anyTag && (tag.isEmpty() || !TagsOf(tag).contains(f.tag))) return false;
    if (f.startFormID != 0 && Value(code, 6, 3) != f.startFormID) return false;
    // The end has a flag of its own instead of using 0 for "any", so rows whose end value reads as
    // 0 can be searched for.
    if (!f.anyEnd) {
        const int L = int(code.size());
        const int e = rectangle ? Value(code, L - 55, 3) : Value(code, L - 13, 3);
        if (e != f.endFormID) return false;
    }
    return true;
}

std::optional<int> NameInUse(const std::vector<StoredName>& rows, bool customClass, int modID, const QString& name) {
    const QString wanted = name.trimmed();
    for (const StoredName& r : rows) {
        const bool custom = r.modID > 0;
        // The routine's own row is passed over, so it can be saved again under the name it has.
        // Rows with id 0 belong to neither class.
        if (r.modID == 0 || custom != customClass || r.modID == modID) continue;
        if (r.name.trimmed() == wanted) return r.modID;
    }
    return std::nullopt;
}

std::optional<int16_t> NextModID(const std::vector<int>& ids) {
    // Starting at 0 leaves the negative sample ids out of the count: {-5, 12, 7} gives 13 and {-5}
    // gives 1.
    int highest = 0;
    for (int id : ids) highest = std::max(highest, id);
    // Tested before the addition, so the cast below cannot wrap round to a negative id.
    if (highest >= 32767) return std::nullopt;
    return int16_t(highest + 1);
}

QString ComposeTag(int callID, const QStringList& tagBoxes) {
    // A number outside 1 to 999 is written as "000". The fixed width puts the first "%" at
    // character 4, where TagsOf starts: 42 with boxes "A%B" and "" gives "042%AB".
    QString tag = QStringLiteral("%1").arg(callID > 0 && callID <= 999 ? callID : 0, 3, 10, QChar(u'0'));
    for (QString t : tagBoxes) {
        t.remove(u'%');   // the separator cannot stand inside a tag
        if (!t.isEmpty()) tag += u'%' + t;
    }
    return tag;
}

uint32_t JoinColour(const QString& a, const QString& b, bool insert) {
    // The length is tested first, so the indexes used below exist. They are 0-based: r[3] is
    // character 4.
    auto plain = [](const QString& r) { return r.size() == 18 && (r[3] == u'.' || r[3] == u'*'); };
    if (!plain(a) || !plain(b) || a.mid(4, 3) != b.mid(4, 3)) return JoinGrey;
    if (insert && a[3] != b[3]) return JoinGrey;
    if (a[7] != b[7]) return insert ? JoinGrey : JoinPink;
    const int flips = std::abs(Value(a, 16, 1) - Value(b, 16, 1));
    const int sequences = std::abs(Value(a, 14, 2) - Value(b, 14, 2));
    // Single-digit flips 1 and 4 differ by 3 and so count like 1 and 2. With sequences 12 and 14
    // the result is yellow, with 11 and 22 green.
    if ((flips == 1 || flips == 3) && sequences != 11 && sequences != 33) return JoinYellow;
    return JoinGreen;
}

JoinColours JoinOffer(const RoutineLines& floor, int selected, const RoutineLines& preview) {
    const int n = static_cast<int>(floor.size());
    if (n < 3 || selected < 3 || selected >= n) return {};
    // A record describes the line after it, so the state from which the selected line starts
    // stands one line higher. Line n - 3 carries the end state of a closed routine.
    const QString F = selected >= n - 2 ? RecordOfLine(floor, n - 3) : RecordOfLine(floor, selected - 1);
    const QString S = RecordOfLine(preview, 1);
    const int last = static_cast<int>(preview.size()) - 3;
    // A preview too short to have an end state leaves E empty, which JoinColour answers with grey.
    const QString E = last >= 1 ? RecordOfLine(preview, last) : QString();
    return {JoinColour(F, S, false), JoinColour(E, S, true)};
}

int PreviewCallID(const QString& recordBefore) {
    const int id = StepCallID(recordBefore, false);
    // Numbers 998 and 999, which BuildRoutineLines shows as formation checks, give 0, and so do
    // state and manual records.
    return id >= 1 && id <= 997 ? id : 0;
}

QString CodeOfPreviewLines(const QStringList& lines) { return JoinRoutineCode(RecordsOfLines(lines), false); }

}  // namespace routines
