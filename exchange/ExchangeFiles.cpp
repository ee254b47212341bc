// The exchange file formats: Windows-1252 bytes, routine files and voice files.
#include "exchange/ExchangeFiles.h"

#include "routines/RoutineFormat.h"
#include "routines/RoutineList.h"

#include <QFileInfo>

namespace exchange {

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five bytes without a character of their own.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Codes 0x80 to 0x9F do not count as control characters here, because FromAnsi lets the five
// unassigned bytes through under those codes.
bool isControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

// Accepts ASCII digits only, so that toInt and the fixed-width fields can rely on them. An empty
// string fails, but the length is not checked: a caller cutting a field near the end of a line has
// to do that itself.
bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The first line of a text; *complete tells whether a line end follows it: CR LF as this program
// writes it, or LF alone as a file passed through another system's editor has it.
// The 1-based character where a text stops matching the expected start (the first character a
// shorter text lacks when it matches as far as it goes).
int MismatchAt(const QString& text, const QString& expected) {
    // For a voice file's "VELQUORIN VOICE" against the expected "VELQUORIN MODULE FILE", the first
    // 10 characters agree, so the result is 11.
    int i = 0;
    while (i < expected.size() && i < text.size() && text[i] == expected[i]) ++i;
    return i + 1;
}

// Text after the first line is dropped. A lone CR also ends the line but leaves *complete false,
// as does a text without any line end. Passing null for complete accepts the line either way.
QString firstLine(const QString& text, bool* complete) {
    int end = 0;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
    if (complete)
        *complete = (end < text.size() && text[end] == u'\n') ||
                    (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n');
    return text.left(end);
}

// The brackets, "#", "%" and "$" structure the file. "*" is here because a bare one reads back as
// a comma, and "\" because a stored "\41" would otherwise come back as "A".
const QString kVoiceSpecials = QStringLiteral("#%$<>[]{}*,\\");

// A voice module's command-id field: five 4-character ids and "#" at character 21.
constexpr int kModuleIdField = 21;

// A voice file text with its escapes: markers, commas, "*", "\", control characters and the
// second of two blanks become "\" + two hex digits. A module's command-id field is written as it
// is (digits, blanks, "#"): readers find the "#" at character 21.
QString escapeVoiceText(const QString& text, bool module = false) {
    // "A, B" becomes "A\2C B", and "a", two blanks, "b" becomes "a \20b". The characters escaped
    // here all lie below 0x80, so two hex digits are enough.
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Blank command ids are runs of four blanks. Escaping the second blank there would
        // lengthen the field and push the "#" away from character 21.
        const bool inIdField = module && i < kModuleIdField && (c == u' ' || c == u'#' || (c >= u'0' && c <= u'9'));
        // Looks back in the input, not in the output, so in a run of three blanks the second and
        // the third are both escaped.
        const bool secondBlank = c == u' ' && i > 0 && text[i - 1] == u' ' && !inIdField;
        // A module's "#" stays as it is: readers of earlier versions find the command ids by it.
        const bool special = kVoiceSpecials.contains(c) && !(module && c == u'#');
        if (special || isControl(c) || secondBlank)
            out += QStringLiteral("\\%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

// Returns -1 for anything but a hex digit, which lets unescapeVoiceText tell an escape from a
// plain backslash.
int hexValue(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - '0';
    if (c >= u'A' && c <= u'F') return c.unicode() - 'A' + 10;
    if (c >= u'a' && c <= u'f') return c.unicode() - 'a' + 10;
    return -1;
}

// Undoes the escapes; an unescaped "*" is a comma (files of earlier versions swapped them). An
// escape stands for the file's byte of that value: "\80" to "\FF" read as the Windows-1252
// characters of those bytes (not as C1 control characters), so that whatever is read can be
// written again.
QString unescapeVoiceText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Both digits must be present and valid; otherwise the backslash is kept as an ordinary
        // character, also at the very end of the text.
        if (c == u'\\' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            // The decoded character goes straight to the output and is not looked at again, so
            // "\2A" yields a real "*" while a bare "*" yields a comma.
            out += FromAnsi(QByteArray(1, char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]))));
            i += 2;
        } else if (c == u'*') {
            out += u',';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

QString FromAnsi(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        // char may be signed, and then bytes from 0x80 up would be negative and miss the table
        // range below.
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u <= 0x9F && kHigh[u - 0x80] != 0)
            out += QChar(kHigh[u - 0x80]);
        else
            out += QChar(char16_t(u));
    }
    return out;
}

// The mark has to go, or the header test of the readers would not find its first word. UTF-8
// without the mark is read as Windows-1252, where a two-byte letter turns into two characters.
QString FileText(const QByteArray& bytes) {
    static const QByteArray Utf8Mark("\xEF\xBB\xBF");
    if (bytes.startsWith(Utf8Mark)) return QString::fromUtf8(bytes.mid(Utf8Mark.size()));
    return FromAnsi(bytes);
}

std::optional<QByteArray> ToAnsi(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // In these ranges the Windows-1252 byte equals the Unicode value; only 0x80 to 0x9F needs
        // the table.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        // The second half of the test is the inverse of FromAnsi for unassigned bytes: U+0081 goes
        // back to 0x81, while U+0080 finds no match because byte 0x80 belongs to the euro sign. A
        // zero entry cannot match by value, since u is at least 0x80 here.
        int found = -1;
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i)) found = i;
        // One character without a byte fails the whole text, so nothing is silently replaced.
        if (found < 0) return std::nullopt;
        out += char(0x80 + found);
    }
    return out;
}

// leftJustified pads but does not cut, hence the left() before it. "ALL" at width 5 gets two
// blanks; a 30-character name at width 25 loses its last five.
QString Fixed(const QString& text, int width) { return text.left(width).leftJustified(width, u' '); }

// The fixed offsets in both file headers count on these ten characters. An invalid date gives an
// empty string and would shorten the header.
QString ExportDate(const QDate& date) { return date.toString(QStringLiteral("MM/dd/yyyy")); }

QString SafeFileName(const QString& userName) {
    QString out;
    // Forbidden characters go first, because removing one can bring two dots together: ".:."
    // becomes "..". The collapse then repeats until no pair is left, since one pass turns four
    // dots into two.
    for (QChar c : userName) {
        if (isControl(c) || QStringLiteral("/\\:*?\"<>|").contains(c)) continue;
        out += c;
    }
    while (out.contains(QStringLiteral(".."))) out.replace(QStringLiteral(".."), QStringLiteral("."));
    // Dots and blanks can alternate at the ends, so trimming once is not enough. "../a:b" has
    // become ".ab" by now and ends as "ab".
    out = out.trimmed();
    while (out.startsWith(u'.') || out.startsWith(u' ')) out.remove(0, 1);
    while (out.endsWith(u'.') || out.endsWith(u' ')) out.chop(1);
    return out;
}

// Code 5 has an empty name, so callers cannot tell it from a code out of range. The array index is
// the digit stored in routine files; reordering the names would relabel existing routines.
QString ProgramName(int code) {
    static const char* const names[] = {"ALL", "MS", "PLUS", "A1", "A2", "", "ASYM", "EXTRA", "CUSTOM"};
    return code >= 0 && code <= 8 ? QString::fromLatin1(names[code]) : QString();
}

QString TypeName(int code) {
    static const char* const names[] = {"ROUTINE",    "SETUP",  "ZERO",   "EQUIVALENT", "CONVERSION",
                                        "GETOUT",     "OPENER", "SINGING", "2-COUPLE"};
    return code >= 0 && code <= 8 ? QString::fromLatin1(names[code]) : QString();
}

// The columns add up to 46 characters: 4 for the kind with its blank, then 5, 12 and 25. Longer
// names are cut so that the columns stay aligned.
QString RoutineListLine(bool rectangle, int program, int type, const QString& name) {
    return (rectangle ? QStringLiteral("REC ") : QStringLiteral("SQU ")) + Fixed(ProgramName(program), 5) +
           Fixed(TypeName(type), 12) + Fixed(name, 25);
}

// ---- Routine files ---------------------------------------------------------------------------------

int MaxRoutineSteps(bool rectangle) { return routines::MaxRoutineSteps(rectangle); }

QString RoutineLengthRefusal(const QString& code, bool rectangle) {
    // Every record takes at least 19 characters with its prefix: a longer code is not read at all.
    const int most = MaxRoutineSteps(rectangle);
    qsizetype steps = 0;
    // An oversized code is refused by division, without being parsed. With most at 10, anything
    // over 671 characters gives a quotient of at least 11, which is above the limit.
    if (code.size() > qsizetype(most + 1) * 61) {
        steps = code.size() / 61;
    } else {
        const routines::RoutineCodeReading read = routines::ReadRoutineCode(code, rectangle);
        // A code that cannot be read draws no complaint about length. ReadRoutineFile reads it
        // again afterwards and reports the damage with its position.
        if (!read.ok) return {};
        steps = read.records.size();
    }
    if (steps <= most) return {};
    // The first record is the start line: the caller counts the steps after it.
    return QStringLiteral("it has more than %1 steps, the most a routine may hold").arg(most - 1);
}

// The parts add up to 60 characters: 26 up to the slash after the version, 15 for the name, a
// slash, 10 for the date and 8 blanks. ReadRoutineFile expects the first entry at index 60, and a
// version of exactly three digits.
QString RoutineFileHeader(const QString& userName, const QDate& date) {
    return QStringLiteral("VELQUORIN MODULE FILE/%1/").arg(ExchangeVersion) + Fixed(userName, 15) + u'/' +
           ExportDate(date) + QString(8, u' ');
}

// After "%/" come 30 fixed characters: kind 3, program 1, type 1 and name 25. The code follows
// with no length of its own, so its end is found by the next "%/" or the end of the line.
std::optional<QString> RoutineEntryText(const RoutineFileEntry& e, QString* why) {
    auto refuse = [&](const QString& reason) -> std::optional<QString> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (e.program < 0 || e.program > 8 || e.type < 0 || e.type > 8)
        return refuse(QStringLiteral("its program or type is not a single digit"));
    for (QChar c : e.name)
        if (isControl(c)) return refuse(QStringLiteral("its name holds a control character"));
    // "%/" inside the code would read as the start of another entry, and a CR or LF would end the
    // file's only line early.
    if (e.code.contains(QStringLiteral("%/")) || e.code.contains(u'\r') || e.code.contains(u'\n'))
        return refuse(QStringLiteral("its code holds characters a routine file cannot carry"));
    if (const QString tooLong = RoutineLengthRefusal(e.code, e.rectangle); !tooLong.isEmpty()) return refuse(tooLong);
    return QStringLiteral("%/") + (e.rectangle ? QStringLiteral("REC") : QStringLiteral("SQU")) +
           QString::number(e.program) + QString::number(e.type) + Fixed(e.name, 25) + e.code;
}

RoutineFileReading ReadRoutineFile(const QString& text) {
    RoutineFileReading r;
    // Each refusal goes through here and empties the entries, so a caller cannot pick up the part
    // read before the fault. version and newer keep what was set.
    auto refuse = [&](const QString& why, int position) {
        r.ok = false;
        r.error = why;
        r.errorPosition = position;
        r.entries.clear();
        return r;
    };
    bool complete = false;
    const QString line = firstLine(text, &complete);
    if (!line.startsWith(QStringLiteral("VELQUORIN MODULE FILE")))
        return refuse(QStringLiteral("it is not a routine file of Velquorin"), MismatchAt(line, QStringLiteral("VELQUORIN MODULE FILE")));
    // The fixed offsets used below need the full 60 characters.
    if (line.size() < 60) return refuse(QStringLiteral("its header is cut short"), line.size() + 1);
    if (line[21] != u'/' || line[25] != u'/' || !allDigits(line.mid(22, 3)))
        return refuse(QStringLiteral("its header is damaged"), 22);
    r.version = line.mid(22, 3).toInt();
    // Tested before the line end and the entries, so a newer file is reported as newer even if its
    // further layout is unfamiliar. Older versions are read.
    if (r.version > ExchangeVersion) {
        r.newer = true;
        return refuse(QStringLiteral("it comes from a newer version"), 23);
    }
    // The last code has no end mark of its own; without a line end, a cut-off code could pass for
    // a complete one.
    if (!complete) return refuse(QStringLiteral("the file ends before its line is complete"), line.size() + 1);
    for (QChar c : line)
        if (isControl(c)) return refuse(QStringLiteral("it holds a control character"), line.indexOf(c) + 1);
    r.userText = line.mid(26, 25).trimmed();

    // A header without entries skips the loop and is accepted with an empty list.
    int pos = 60;
    while (pos < line.size()) {
        // Only the first entry can fail this test, as later rounds start where "%/" was found.
        if (line.mid(pos, 2) != QStringLiteral("%/"))
            return refuse(QStringLiteral("an entry does not begin with \"%/\""), pos + 1);
        const int start = pos + 2;
        if (start + 30 > line.size()) return refuse(QStringLiteral("an entry is cut short"), start + 1);
        // The search starts behind the fixed part, so a "%/" inside the name does not split the
        // entry.
        int next = line.indexOf(QStringLiteral("%/"), start + 30);
        if (next < 0) next = line.size();
        RoutineFileEntry e;
        const QString kind = line.mid(start, 3);
        if (kind != QStringLiteral("SQU") && kind != QStringLiteral("REC"))
            return refuse(QStringLiteral("an entry has the unknown kind \"%1\"").arg(kind), start + 1);
        e.rectangle = kind == QStringLiteral("REC");
        const QChar program = line[start + 3], type = line[start + 4];
        if (program < u'0' || program > u'8') return refuse(QStringLiteral("an entry's program is not 0 to 8"), start + 4);
        if (type < u'0' || type > u'8') return refuse(QStringLiteral("an entry's type is not 0 to 8"), start + 5);
        e.program = program.unicode() - '0';
        e.type = type.unicode() - '0';
        e.name = line.mid(start + 5, 25).trimmed();
        if (e.name.isEmpty()) return refuse(QStringLiteral("a routine has no name"), start + 6);
        e.code = line.mid(start + 30, next - start - 30);
        // Comes before the full read below, so an overlong code is reported as too long.
        if (const QString tooLong = RoutineLengthRefusal(e.code, e.rectangle); !tooLong.isEmpty())
            return refuse(QStringLiteral("routine '%1' cannot be imported: %2").arg(e.name, tooLong), start + 31);
        const routines::RoutineCodeReading code = routines::ReadRoutineCode(e.code, e.rectangle);
        // start + 30 is the code's zero-based index, so adding the 1-based position inside the
        // code gives the 1-based character of the line. The max points to the code's first
        // character when no position is given.
        if (!code.ok)
            return refuse(QStringLiteral("the code of routine '%1' is damaged: %2").arg(e.name, code.error),
                          start + 30 + std::max(1, code.errorPosition));
        // For the first entry this is 60 + 2 + 1 = 63.
        e.position = start + 1;
        r.entries << e;
        pos = next;
    }
    r.ok = true;
    return r;
}

// ---- Voice files -----------------------------------------------------------------------------------

QString VoiceFileHeader(const QString& userName, const QDate& date) {
    // Adds up to 52 characters: 25 up to the slash after the version, 15 for the name, a slash, 10
    // for the date and a slash. ReadVoiceFile starts at index 52, and VoiceExport's limit of 55
    // rests on it too.
    return QStringLiteral("VELQUORIN VOICE FILE/%1/").arg(ExchangeVersion) + Fixed(userName, 15) + u'/' +
           ExportDate(date) + u'/';
}

// The sections must come in this order, since the reader does not go back to an earlier one. An
// empty section leaves no marker, so without data the result is the header alone.
QString WriteVoiceFile(const QString& header, const VoiceFileData& data) {
    QString out = header;
    for (const VoiceCallEntry& call : data.calls) {
        QString part;
        // All three alias markers close with ">", also "[" and "{". Call 17 with the English alias
        // "A, B" is written as "#0017<A\2C B>".
        for (const VoiceAlias& a : call.aliases) part += a.marker + escapeVoiceText(a.text) + u'>';
        // The reader takes exactly four digits, so a call number has to lie between 0 and 9999.
        if (!call.aliases.isEmpty()) out += u'#' + QStringLiteral("%1").arg(call.callID, 4, 10, QLatin1Char('0')) + part;
    }
    if (!data.phrases.isEmpty()) {
        out += u'%';
        for (const QString& p : data.phrases) out += u'<' + escapeVoiceText(p) + u'>';
    }
    if (!data.modules.isEmpty()) {
        out += u'$';
        for (const QString& m : data.modules) out += u'[' + escapeVoiceText(m, true) + u']';
    }
    return out;
}

// "0012", sixteen blanks and "#" is valid even with no text after it. An id mixing digits and
// blanks, such as "12  ", is refused. The size test comes first, so each cut below yields four
// full characters.
bool ValidVoiceModule(const QString& record) {
    if (record.size() < 21 || record[20] != u'#') return false;
    for (int i = 0; i < 5; ++i) {
        const QString id = record.mid(i * 4, 4);
        if (!allDigits(id) && id != QStringLiteral("    ")) return false;
    }
    return true;
}

VoiceFileReading ReadVoiceFile(const QString& text) {
    VoiceFileReading r;
    auto refuse = [&](const QString& why, int position) {
        r.ok = false;
        r.error = why;
        r.errorPosition = position;
        r.data = {};
        return r;
    };
    // Passing null means no line end is demanded; a text cut in the middle is noticed by its
    // missing closing character.
    const QString line = firstLine(text, nullptr);
    if (!line.startsWith(QStringLiteral("VELQUORIN VOICE FILE")))
        return refuse(QStringLiteral("it is not a voice file of Velquorin"), MismatchAt(line, QStringLiteral("VELQUORIN VOICE FILE")));
    if (line.size() < 52) return refuse(QStringLiteral("its header is cut short"), line.size() + 1);
    // The section only moves forward, from Aliases to Patter to Modules, and decides which markers
    // are accepted and which list a text joins.
    enum Section { Aliases, Patter, Modules } section = Aliases;
    int p = 52;
    while (p < line.size()) {
        const QChar c = line[p];
        if (c == u'#' && section == Aliases) {
            // Near the end of the line mid returns fewer characters, which allDigits alone would
            // let through.
            const QString id = line.mid(p + 1, 4);
            if (!allDigits(id) || id.size() != 4) return refuse(QStringLiteral("a call number is damaged"), p + 2);
            // A repeated call number opens another entry and is not merged with the earlier one;
            // the aliases that follow join the last entry.
            r.data.calls.append(VoiceCallEntry{id.toInt(), {}});
            p += 5;
        } else if (c == u'%' && section != Modules) {
            section = Patter;
            ++p;
        } else if (c == u'$') {
            section = Modules;
            ++p;
        } else if ((section == Aliases && (c == u'<' || c == u'[' || c == u'{')) ||
                   (section == Patter && c == u'<') || (section == Modules && c == u'[')) {
            const QChar close = section == Modules ? u']' : u'>';
            const int end = line.indexOf(close, p + 1);
            if (end < 0) return refuse(QStringLiteral("a text does not end (the file is cut short)"), p + 1);
            const QString raw = line.mid(p + 1, end - p - 1);
            // Checked before unescaping, so an escaped ">" written as "\3E" is accepted while a
            // bare separator is refused. "#" is allowed in modules because their command-id field
            // ends with it.
            for (QChar k : raw)
                if ((QStringLiteral("%$<>[]{}").contains(k) || (k == u'#' && section != Modules)) || isControl(k))
                    return refuse(QStringLiteral("a text holds a separator"), p + 2 + raw.indexOf(k));
            const QString value = unescapeVoiceText(raw);
            if (section == Aliases) {
                if (r.data.calls.isEmpty()) return refuse(QStringLiteral("an alias stands outside a call entry"), p + 1);
                // The length counts the unescaped text, so "\2C" is one character towards the
                // limit.
                if (value.trimmed().isEmpty() || value.size() > MaxAliasLength)
                    return refuse(QStringLiteral("an alias is empty or longer than %1 characters").arg(MaxAliasLength), p + 2);
                r.data.calls.last().aliases.append(VoiceAlias{c, value});
            } else if (section == Patter) {
                if (value.trimmed().isEmpty() || value.size() > MaxPhraseLength)
                    return refuse(QStringLiteral("a patter phrase is empty or longer than %1 characters").arg(MaxPhraseLength), p + 2);
                r.data.phrases << value;
            } else {
                if (!ValidVoiceModule(value) || value.size() > MaxModuleLength)
                    return refuse(QStringLiteral("a voice module is damaged (its command numbers or its length)"), p + 2);
                r.data.modules << value;
            }
            p = end + 1;
        } else {
            return refuse(QStringLiteral("it holds the unexpected character \"%1\"").arg(c), p + 1);
        }
    }
    r.ok = true;
    return r;
}

// Compares just the end of the path, so either kind of slash and a bare file name work alike.
bool IsShippedVoiceFile(const QString& path) {
    return path.endsWith(QStringLiteral("VoiceAlias.vvf"), Qt::CaseInsensitive);
}

}  // namespace exchange
