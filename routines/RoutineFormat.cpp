/*
 * Turns routine lines into stored code and back by fixed character positions. A line is built and
 * taken apart at its 60th character, and KindOfRecord finds the kind that RecordLength turns into
 * a length. ReadRoutineCode walks a code with these two, prefix by prefix, and gives back either
 * the full list of records or a refusal without records. The way back runs from RecordsOfLines to
 * JoinRoutineCode, which asks RoutineCodePrefix for the letter ReadRoutineCode expects. Nothing is
 * kept between calls.
 */
#include "routines/RoutineFormat.h"

#include "engine/FixedText.h"

namespace routines {

using engine::fixed::At;
using engine::fixed::Chars;
using engine::fixed::Digits;
using engine::fixed::NumberAt;

// The record is appended unchecked and may be empty. The padding makes it start at character 61,
// where RoutineLineRecord looks for it.
QString MakeRoutineLine(const QString& text, const QString& record) {
    return text.left(RoutineTextWidth).leftJustified(RoutineTextWidth, u' ') + record;
}

QString FitRoutineText(const QString& text) {
    if (text.size() <= RoutineTextWidth) return text;
    // text[cut] can be read because the text is longer than 60 here. With a blank at character 55
    // and a word from 56 to 65, cut falls from 60 to 55, and the chop below removes the blank,
    // leaving 54 characters.
    int cut = RoutineTextWidth;
    while (cut > 0 && text[cut] != u' ' && text[cut - 1] != u' ') --cut;
    if (cut == 0) cut = RoutineTextWidth;
    QString fitted = text.left(cut);
    while (fitted.endsWith(u' ')) fitted.chop(1);
    return fitted;
}

QString RoutineLineText(const QString& line) { return MakeRoutineLine(line.left(RoutineTextWidth), {}); }

QString RoutineLineRecord(const QString& line) {
    const QString record = line.mid(RoutineTextWidth);
    // The record comes back untrimmed, because its fields are found by position and a lost leading
    // blank would shift them. Closing lines carry a run of blanks here and so read as having no
    // record.
    return record.trimmed().isEmpty() ? QString() : record;
}

QString ReplaceLineRecord(const QString& line, const QString& record) {
    return MakeRoutineLine(line.left(RoutineTextWidth), record);
}

RecordKind KindOfRecord(const QString& record, bool rectangle) {
    // Z and W name different kinds on the square and the rectangle, so the character means nothing
    // without the flag.
    const QChar k = At(record, 4);
    if (rectangle) {
        switch (k.unicode()) {
        case u'H': return RecordKind::HexPlainRecord;
        case u'C': return RecordKind::HexCentreRecord;
        case u'Z': return RecordKind::HexSplitRecord;
        case u'W': return RecordKind::HexManualRecord;
        default: return RecordKind::Unknown;
        }
    }
    // ReadRoutineCode passes the whole rest of the code, so after an 18-character plain record
    // character 19 is the next prefix, M or Z in a well-formed code. That is why C can mark a
    // combination.
    if (k == u'.' || k == u'*' || k == u'T') return At(record, 19) == u'C' ? RecordKind::CombiRecord : RecordKind::PlainRecord;
    if (k.isDigit()) return RecordKind::AsymArrRecord;
    if (k == u'Z') return RecordKind::AsymRecord;
    if (k == u'W') return RecordKind::ManualRecord;
    if (k == u'P') return RecordKind::OldAsymRecord;
    return RecordKind::Unknown;
}

// ReadRoutineCode moves on by these lengths, so a wrong number here would shift the start of the
// records that follow.
int RecordLength(RecordKind kind) {
    switch (kind) {
    case RecordKind::PlainRecord:
    case RecordKind::AsymArrRecord: return 18;
    case RecordKind::CombiRecord:
    case RecordKind::OldAsymRecord: return 34;
    case RecordKind::AsymRecord: return 56;
    case RecordKind::ManualRecord: return 50;
    case RecordKind::HexPlainRecord:
    case RecordKind::HexCentreRecord:
    case RecordKind::HexSplitRecord:
    case RecordKind::HexManualRecord: return 60;
    case RecordKind::Unknown: break;
    }
    return 0;
}

const char* RecordKindName(RecordKind kind) {
    switch (kind) {
    case RecordKind::PlainRecord: return "PlainRecord";
    case RecordKind::CombiRecord: return "CombiRecord";
    case RecordKind::AsymArrRecord: return "AsymArrRecord";
    case RecordKind::AsymRecord: return "AsymRecord";
    case RecordKind::ManualRecord: return "ManualRecord";
    case RecordKind::OldAsymRecord: return "OldAsymRecord";
    case RecordKind::HexPlainRecord: return "HexPlainRecord";
    case RecordKind::HexCentreRecord: return "HexCentreRecord";
    case RecordKind::HexSplitRecord: return "HexSplitRecord";
    case RecordKind::HexManualRecord: return "HexManualRecord";
    case RecordKind::Unknown: break;
    }
    return "unknown record";
}

int StepCallID(const QString& record, bool rectangle) {
    const RecordKind kind = KindOfRecord(record, rectangle);
    // Manual records are ruled out before the digits are read, so digits in their first three
    // characters are not taken for a call.
    if (kind == RecordKind::ManualRecord || kind == RecordKind::HexManualRecord) return -1;
    return NumberAt(record, 1, 3);
}

QList<int> CallsOfRoutine(const QString& code, bool rectangle) {
    QList<int> calls;
    const RoutineCodeReading reading = ReadRoutineCode(code, rectangle);
    if (!reading.ok) return calls;
    auto add = [&calls](int id) {
        // Drops -1 (manual or unreadable) and 0 (a state record) along with repeats.
        if (id > 0 && !calls.contains(id)) calls << id;
    };
    for (const QString& record : reading.records) {
        add(StepCallID(record, rectangle));
        if (KindOfRecord(record, rectangle) == RecordKind::CombiRecord) add(NumberAt(record, 22, 3));
    }
    return calls;
}

QChar RoutineCodePrefix(const QString& record, bool rectangle) {
    if (rectangle) return KindOfRecord(record, true) == RecordKind::HexManualRecord ? u'M' : u'Z';
    // A manual record has 50 characters and would get Z by its length, hence the test for W. Plain
    // (18), combination and old (34) records fall below 36; the split record with 56 gets Z.
    return (At(record, 4) == u'W' || record.size() < 36) ? u'M' : u'Z';
}

RoutineCodeReading ReadRoutineCode(const QString& code, bool rectangle) {
    RoutineCodeReading r;
    // A refusal empties the records gathered so far, so a caller cannot take the readable start of
    // a damaged code for a whole routine.
    auto refuse = [&r](const QString& why, int pos) {
        r.ok = false;
        r.records.clear();
        r.error = why;
        r.errorPosition = pos;
        return r;
    };
    if (code.isEmpty()) return refuse(QStringLiteral("The routine has no records."), 1);
    int pos = 1;   // 1-based position of the next prefix letter
    // Two plain records make a code of 38 characters: pos goes 1, 20, 39 and the loop ends.
    while (pos <= code.size()) {
        const int n = r.records.size() + 1;
        const QChar prefix = code[pos - 1];
        if (prefix != u'M' && prefix != u'Z')
            return refuse(QStringLiteral("Record %1 has no prefix letter M or Z.").arg(n), pos);
        const QString rest = code.mid(pos);   // from the record's first character on
        RecordKind kind = KindOfRecord(rest, rectangle);
        if (!rectangle) {
            // The prefix decides the split-square record; the characters decide the others.
            if (prefix == u'Z') kind = (kind == RecordKind::AsymRecord) ? kind : RecordKind::Unknown;
            else if (kind == RecordKind::AsymRecord) kind = RecordKind::Unknown;
        } else if ((prefix == u'M') != (kind == RecordKind::HexManualRecord)) {
            // On the rectangle, M and the manual kind must go together; a mismatch either way is
            // refused.
            kind = RecordKind::Unknown;
        }
        if (kind == RecordKind::Unknown)
            return refuse(QStringLiteral("Record %1 is of no known kind.").arg(n), pos + 1);
        const int length = RecordLength(kind);
        // The place reported is the first missing character, one past the code's end. Without this
        // test left() below would quietly return a short record.
        if (rest.size() < length)
            return refuse(QStringLiteral("Record %1 is cut short (%2 of %3 characters).").arg(n).arg(rest.size()).arg(length),
                          code.size() + 1);
        const QString record = rest.left(length);
        const bool manual = kind == RecordKind::ManualRecord || kind == RecordKind::HexManualRecord;
        if (!manual && StepCallID(record, rectangle) < 0)
            return refuse(QStringLiteral("Record %1 has no call number.").arg(n), pos + 1);
        if (kind == RecordKind::PlainRecord || kind == RecordKind::CombiRecord || kind == RecordKind::HexPlainRecord ||
            kind == RecordKind::HexCentreRecord) {
            // Character 1 of the record stands at pos + 1 of the code, so character 5, where the
            // number begins, stands at pos + 5.
            if (NumberAt(record, 5, 3) < 0) return refuse(QStringLiteral("Record %1 has no formation number.").arg(n), pos + 5);
        } else if (kind == RecordKind::AsymArrRecord) {
            if (NumberAt(record, 4, 3) < 0) return refuse(QStringLiteral("Record %1 has no formation number.").arg(n), pos + 4);
        }
        r.records.append(record);
        pos += 1 + length;
    }
    r.ok = true;
    return r;
}

QString JoinRoutineCode(const QStringList& records, bool rectangle) {
    QString code;
    for (const QString& record : records) code += RoutineCodePrefix(record, rectangle) + record;
    return code;
}

QStringList RecordsOfLines(const QStringList& lines) {
    QStringList records;
    for (int i = 1; i <= lines.size() - 3; ++i) {
        const QString record = RoutineLineRecord(lines[i]);
        if (!record.isEmpty()) records.append(record);
    }
    return records;
}

int RoutineStartFormID(const QString& firstRecord, bool rectangle) {
    int id = -1;
    if (rectangle) {
        id = NumberAt(firstRecord, 5, 3);
    } else {
        const QChar k = At(firstRecord, 4);
        if (k == u'.' || k == u'*' || k == u'T') id = NumberAt(firstRecord, 5, 3);
        else if (k == u'Z') {
            // Any other mode leaves id at -1, which the return turns into 0.
            const QChar mode = At(firstRecord, 5);
            if (mode == u'1' || mode == u'3') id = NumberAt(firstRecord, 17, 3);
            else if (mode == u'2') id = NumberAt(firstRecord, 37, 3);
        } else {
            id = NumberAt(firstRecord, 4, 3);
        }
    }
    return id < 0 ? 0 : id;
}

SquareStep ReadSquareStep(const QString& record) {
    SquareStep step;
    const RecordKind kind = KindOfRecord(record, false);
    if (kind != RecordKind::PlainRecord && kind != RecordKind::AsymArrRecord) return step;
    step.callID = StepCallID(record, false);
    step.state = engine::ReadStateRecord(record.left(18));
    // Call number 0 counts as valid, so a state record can be read as a step too.
    step.valid = step.callID >= 0 && step.state.valid;
    return step;
}

int GetDecimal(const QString& flags) {
    int n = 0;
    // Stopping after 31 characters keeps the shift out of the sign bit of a 32-bit int. "101" sets
    // bits 0 and 2 and gives 5.
    for (int j = 0; j < flags.size() && j < 31; ++j)
        if (flags[j] == u'1') n |= 1 << j;
    return n;
}

}  // namespace routines
