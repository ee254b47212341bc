#include "tests/fuzz/RoundTripFuzz.h"

#include "call_editor/core/MoveCode.h"
#include "exchange/ExchangeFiles.h"
#include "routines/RoutineFormat.h"

#include <QDate>

namespace roundtrip {

namespace {

const QDate kDay(2026, 3, 7);
const QString CrLf = QStringLiteral("\r\n");

QString Broken(const char* what, const QString& detail = {}) {
    return QString::fromLatin1(what) + (detail.isEmpty() ? QString() : QStringLiteral(": ") + detail);
}

// A call entry without aliases imports nothing and is not written: leave it out of comparisons.
exchange::VoiceFileData Normalised(exchange::VoiceFileData d) {
    d.calls.removeIf([](const exchange::VoiceCallEntry& c) { return c.aliases.isEmpty(); });
    return d;
}

bool SameVoiceData(const exchange::VoiceFileData& a, const exchange::VoiceFileData& b) {
    if (a.calls.size() != b.calls.size() || a.phrases != b.phrases || a.modules != b.modules) return false;
    for (int i = 0; i < a.calls.size(); ++i) {
        if (a.calls[i].callID != b.calls[i].callID || a.calls[i].aliases.size() != b.calls[i].aliases.size()) return false;
        for (int j = 0; j < a.calls[i].aliases.size(); ++j)
            if (a.calls[i].aliases[j].marker != b.calls[i].aliases[j].marker ||
                a.calls[i].aliases[j].text != b.calls[i].aliases[j].text)
                return false;
    }
    return true;
}

QString VoiceFile(const QByteArray& bytes) {
    const exchange::VoiceFileReading first = exchange::ReadVoiceFile(exchange::FromAnsi(bytes));
    if (!first.ok) return first.error.isEmpty() ? Broken("a refused voice file without a reason") : QString();
    const exchange::VoiceFileData data = Normalised(first.data);
    const QString written = exchange::WriteVoiceFile(exchange::VoiceFileHeader(QStringLiteral("Fuzz"), kDay), data);
    const std::optional<QByteArray> ansi = exchange::ToAnsi(written + CrLf);
    if (!ansi) return Broken("the writer cannot encode what the reader accepted", written.left(200));
    const exchange::VoiceFileReading again = exchange::ReadVoiceFile(exchange::FromAnsi(*ansi));
    if (!again.ok) return Broken("the reader refuses what the writer wrote", again.error + u' ' + written.left(200));
    if (!SameVoiceData(Normalised(again.data), data)) return Broken("the voice data changed on the way back", written.left(200));
    // Every module's "#" is where other readers look for it.
    const qsizetype modules = written.indexOf(QStringLiteral("$["));
    for (qsizetype at = modules < 0 ? -1 : modules + 1; at >= 0; at = written.indexOf(u'[', at + 1))
        if (written.mid(at + 1 + 20, 1) != QStringLiteral("#")) return Broken("a module's \"#\" moved", written.mid(at, 40));
    return {};
}

QString RoutineFile(const QByteArray& bytes) {
    const exchange::RoutineFileReading first = exchange::ReadRoutineFile(exchange::FromAnsi(bytes));
    if (!first.ok) return first.error.isEmpty() ? Broken("a refused routine file without a reason") : QString();
    QString written = exchange::RoutineFileHeader(QStringLiteral("Fuzz"), kDay);
    for (const exchange::RoutineFileEntry& e : first.entries) {
        QString why;
        const std::optional<QString> entry = exchange::RoutineEntryText(e, &why);
        if (!entry) return Broken("the writer refuses an entry the reader accepted", why);
        written += *entry;
    }
    const std::optional<QByteArray> ansi = exchange::ToAnsi(written + CrLf);
    if (!ansi) return Broken("the writer cannot encode what the reader accepted");
    const exchange::RoutineFileReading again = exchange::ReadRoutineFile(exchange::FromAnsi(*ansi));
    if (!again.ok) return Broken("the reader refuses what the writer wrote", again.error);
    if (again.entries.size() != first.entries.size()) return Broken("entries were lost on the way back");
    for (int i = 0; i < first.entries.size(); ++i) {
        const auto &a = first.entries[i], &b = again.entries[i];
        if (a.rectangle != b.rectangle || a.program != b.program || a.type != b.type || a.name != b.name || a.code != b.code)
            return Broken("an entry changed on the way back", a.name);
    }
    return {};
}

QString MoveCode(const QByteArray& bytes) {
    const QString text = QString::fromLatin1(bytes);
    for (const calleditor::MoveCodeLayout& layout : {calleditor::SquareCode, calleditor::RectangleCode}) {
        const calleditor::MoveCodeResult read = calleditor::ReadMoveCode(text, layout);
        if (!read.ok) {
            if (read.reason.isEmpty() || read.position < 1) return Broken("a refused move code without a reason or place");
            continue;
        }
        const calleditor::WrittenCode written = calleditor::WriteMoveCode(read.code, layout);
        if (!written.ok) return Broken("the writer refuses a move code the reader accepted", written.reason);
        if (written.text != text) return Broken("a move code is not written back character for character", written.text);
    }
    return {};
}

QString RoutineCode(const QByteArray& bytes) {
    const QString text = QString::fromLatin1(bytes);
    for (bool rectangle : {false, true}) {
        const routines::RoutineCodeReading read = routines::ReadRoutineCode(text, rectangle);
        if (!read.ok) {
            if (read.error.isEmpty()) return Broken("a refused routine code without a reason");
            continue;
        }
        const QString joined = routines::JoinRoutineCode(read.records, rectangle);
        const routines::RoutineCodeReading again = routines::ReadRoutineCode(joined, rectangle);
        if (!again.ok) return Broken("the reader refuses a routine code joined from what it read", again.error);
        if (again.records != read.records) return Broken("a routine code's records changed on the way back", joined.left(120));
    }
    return {};
}

}  // namespace

const char* ReaderName(Reader reader) {
    switch (reader) {
    case Reader::RoutineFile: return "routine_file";
    case Reader::VoiceFile: return "voice_file";
    case Reader::MoveCode: return "move_code";
    case Reader::RoutineCode: return "routine_code";
    }
    return "";
}

QString OneInput(Reader reader, const QByteArray& bytes) {
    switch (reader) {
    case Reader::RoutineFile: return RoutineFile(bytes);
    case Reader::VoiceFile: return VoiceFile(bytes);
    case Reader::MoveCode: return MoveCode(bytes);
    case Reader::RoutineCode: return RoutineCode(bytes);
    }
    return {};
}

std::vector<QByteArray> Seeds(Reader reader) {
    const QByteArray squareCode = "M327.002200011110F0M329.002200011330F0M000.005200012421F0";
    const QByteArray rectCode = "Z107H22500002000R123456T000001000A1000000000000000     000000";
    switch (reader) {
    case Reader::RoutineFile: {
        const QByteArray head = exchange::RoutineFileHeader(QStringLiteral("Caller"), kDay).toLatin1();
        return {head + "%/SQU12SPEED CALIBRATION        " + squareCode + "%/REC00RECT ONE                 " + rectCode + "\r\n",
                head + "%/SQU02ZERO: CHAIN             " + squareCode + "\n",
                head + "\r\n"};
    }
    case Reader::VoiceFile: {
        const QByteArray head = exchange::VoiceFileHeader(QStringLiteral("Caller"), kDay).toLatin1();
        return {head + "#0012<swing thru><st>{durchschwingen}#0200[zwei \\20leer]%<hello\\2C world><\\80uro>$[0012    0034        #square up]\r\n",
                head + "#0012<left* right>[links>%<one* two>%<three>$[0012                #go]",
                head + "#0001<ab>$[00010002000300040005#x\\5C]\r\n"};
    }
    case Reader::MoveCode:
        return {"047X100004700Y1111008C+4008Z", "001X100004700Y1111008C+4008ZY2222004AZ#200104710Y1111000Z",
                "012X10000470Y111111008C+4008Z", "001"};
    case Reader::RoutineCode:
        return {squareCode, rectCode, "M127.002210011110F0Z" + QByteArray(56, '0')};
    }
    return {};
}

QByteArray Mutate(QByteArray s, std::mt19937& rng) {
    static const QByteArray alphabet = "#%$<>[]{}*,\\/ 0123456789ABCDEFXYZMHWCT.\r\n\x80\x9f\xe9";
    auto pick = [&](int n) { return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int edits = 1 + pick(4);
    for (int e = 0; e < edits; ++e) {
        const int n = static_cast<int>(s.size());
        switch (pick(6)) {
        case 0: s.truncate(pick(n + 1)); break;
        case 1: if (n > 0) s[pick(n)] = alphabet[pick(int(alphabet.size()))]; break;
        case 2: s.insert(pick(n + 1), alphabet[pick(int(alphabet.size()))]); break;
        case 3: if (n > 0) s.remove(pick(n), 1 + pick(6)); break;
        case 4: { const int at = pick(n); s.insert(pick(n + 1), s.mid(at, 1 + pick(20))); break; }
        default: if (n > 0) s[pick(n)] = char(pick(256)); break;
        }
    }
    return s;
}

}  // namespace roundtrip
