#include "routines/RoutineFormat.h"

namespace routines {

namespace {

QString Digits(int v, int width) { return QString::number(v).rightJustified(width, u'0').right(width); }

// Characters from..from+count-1 (1-based) of a text; a short text gives what it has.
QString Chars(const QString& text, int from, int count) {
    if (from < 1 || from > text.size()) return {};
    return text.mid(from - 1, count);
}

bool IsDigits(const QString& s, int width) {
    if (s.size() != width) return false;
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

int NumberAt(const QString& text, int from, int width) {
    const QString s = Chars(text, from, width);
    return IsDigits(s, width) ? s.toInt() : -1;
}

QChar At(const QString& text, int pos) { return pos >= 1 && pos <= text.size() ? text[pos - 1] : QChar(); }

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

QString MakeRoutineLine(const QString& text, const QString& record) {
    return text.left(RoutineTextWidth).leftJustified(RoutineTextWidth, u' ') + record;
}

QString FitRoutineText(const QString& text) {
    if (text.size() <= RoutineTextWidth) return text;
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
    return record.trimmed().isEmpty() ? QString() : record;
}

QString ReplaceLineRecord(const QString& line, const QString& record) {
    return MakeRoutineLine(line.left(RoutineTextWidth), record);
}

RecordKind KindOfRecord(const QString& record, bool rectangle) {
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
    if (k == u'.' || k == u'*' || k == u'T') return At(record, 19) == u'C' ? RecordKind::CombiRecord : RecordKind::PlainRecord;
    if (k.isDigit()) return RecordKind::AsymArrRecord;
    if (k == u'Z') return RecordKind::AsymRecord;
    if (k == u'W') return RecordKind::ManualRecord;
    if (k == u'P') return RecordKind::OldAsymRecord;
    return RecordKind::Unknown;
}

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
    if (kind == RecordKind::ManualRecord || kind == RecordKind::HexManualRecord) return -1;
    return NumberAt(record, 1, 3);
}

QChar RoutineCodePrefix(const QString& record, bool rectangle) {
    if (rectangle) return KindOfRecord(record, true) == RecordKind::HexManualRecord ? u'M' : u'Z';
    return (At(record, 4) == u'W' || record.size() < 36) ? u'M' : u'Z';
}

RoutineCodeReading ReadRoutineCode(const QString& code, bool rectangle) {
    RoutineCodeReading r;
    auto refuse = [&r](const QString& why, int pos) {
        r.ok = false;
        r.records.clear();
        r.error = why;
        r.errorPosition = pos;
        return r;
    };
    if (code.isEmpty()) return refuse(QStringLiteral("The routine has no records."), 1);
    int pos = 1;   // 1-based position of the next prefix letter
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
            kind = RecordKind::Unknown;
        }
        if (kind == RecordKind::Unknown)
            return refuse(QStringLiteral("Record %1 is of no known kind.").arg(n), pos + 1);
        const int length = RecordLength(kind);
        if (rest.size() < length)
            return refuse(QStringLiteral("Record %1 is cut short (%2 of %3 characters).").arg(n).arg(rest.size()).arg(length),
                          code.size() + 1);
        const QString record = rest.left(length);
        const bool manual = kind == RecordKind::ManualRecord || kind == RecordKind::HexManualRecord;
        if (!manual && StepCallID(record, rectangle) < 0)
            return refuse(QStringLiteral("Record %1 has no call number.").arg(n), pos + 1);
        if (kind == RecordKind::PlainRecord || kind == RecordKind::CombiRecord || kind == RecordKind::HexPlainRecord ||
            kind == RecordKind::HexCentreRecord) {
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
    step.valid = step.callID >= 0 && step.state.valid;
    return step;
}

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
    const RecordKind kind = KindOfRecord(record, true);
    if ((kind != RecordKind::HexPlainRecord && kind != RecordKind::HexCentreRecord) || record.size() < 60) return step;
    HexStateInput& s = step.state;
    step.callID = NumberAt(record, 1, 3);
    s.centre = kind == RecordKind::HexCentreRecord;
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

int GetDecimal(const QString& flags) {
    int n = 0;
    for (int j = 0; j < flags.size() && j < 31; ++j)
        if (flags[j] == u'1') n |= 1 << j;
    return n;
}

}  // namespace routines
