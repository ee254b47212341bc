// The exchange file formats without windows: Windows-1252 bytes, file names from the exporter's
// name, routine files and voice files written and read back, and damaged or hostile files refused
// with the reason and the place.
#include "exchange/ExchangeFiles.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << qPrintable(s) << '"'; }

using namespace exchange;

namespace {
const QString kSquare = QStringLiteral("M041.005200012421F0M034.005200011411F0M000.005200012421F0");
const QString kRect = QStringLiteral(
    "Z107H22500002000R123456T000001000A1000000000000000     000000"
    "Z000H22500002000R123456T000001000A1000000000000000     000000");
const QDate kDay(2026, 3, 7);

QString routineFile(const QList<RoutineFileEntry>& entries, const QString& user = QStringLiteral("Tester")) {
    QString text = RoutineFileHeader(user, kDay);
    for (const RoutineFileEntry& e : entries) {
        QString why;
        const auto entry = RoutineEntryText(e, &why);
        EXPECT_TRUE(entry.has_value()) << qPrintable(why);
        text += entry.value_or(QString());
    }
    return text + QStringLiteral("\r\n");
}
}  // namespace

TEST(ExchangeAnsi, Windows1252BothWays) {
    const QString text = QStringLiteral("Caf\u00e9 \u20ac5 \u201cquoted\u201d \u2013 \u00ff");
    const std::optional<QByteArray> bytes = ToAnsi(text);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->at(5), char(0x80));
    EXPECT_EQ(FromAnsi(*bytes), text);
    EXPECT_FALSE(ToAnsi(QStringLiteral("\u4e2d")).has_value()) << "no Windows-1252 byte";
    QByteArray all;
    for (int b = 0; b < 256; ++b) all += char(b);
    EXPECT_EQ(ToAnsi(FromAnsi(all)).value_or(QByteArray()), all) << "every byte comes back";
}

TEST(ExchangeNames, DefaultFileNameIsSafe) {
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {
        {"John Smith", "John Smith"},
        {"../../etc/passwd", "etcpasswd"},
        {"C:\\Users\\x", "CUsersx"},
        {"a\tb\nc", "abc"},
        {"  ..  ", ""},
        {"name...", "name"},
        {"what?*<>|\"", "what"},
    };
    for (const auto& c : cases) EXPECT_EQ(SafeFileName(QString::fromLatin1(c.typed)), QString::fromLatin1(c.name)) << c.typed;
    EXPECT_TRUE(IsShippedVoiceFile(QStringLiteral("/x/Modules/voicealias.VVF")));
    EXPECT_FALSE(IsShippedVoiceFile(QStringLiteral("/x/Modules/Voices.vvf")));
}

TEST(ExchangeRoutineFile, WrittenAndReadBack) {
    const QList<RoutineFileEntry> entries = {
        {false, 8, 2, QStringLiteral("ZERO, WITH A COMMA"), kSquare, 0},
        {true, 1, 0, QStringLiteral("HEX %/ ODD NAME"), kRect, 0},
        {false, 3, 7, QStringLiteral("A NAME OF TWENTY-FIVE CHS"), kSquare, 0},
    };
    const QString text = routineFile(entries);
    EXPECT_EQ(text.left(60), QStringLiteral("VELQUORIN MODULE FILE/126/Tester         /03/07/2026        "));
    const RoutineFileReading r = ReadRoutineFile(text);
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    EXPECT_EQ(r.userText, QStringLiteral("Tester         /03/07/202"));
    ASSERT_EQ(r.entries.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.entries[i].rectangle, entries[i].rectangle);
        EXPECT_EQ(r.entries[i].program, entries[i].program);
        EXPECT_EQ(r.entries[i].type, entries[i].type);
        EXPECT_EQ(r.entries[i].name, entries[i].name);
        EXPECT_EQ(r.entries[i].code, entries[i].code);
        EXPECT_EQ(text.mid(r.entries[i].position - 3, 2), QStringLiteral("%/"));
    }
    EXPECT_EQ(RoutineListLine(false, 8, 2, QStringLiteral("X")),
              QStringLiteral("SQU CUSTOZERO        X                        "));
    // A header without entries lists nothing; an older version reads.
    QString older = RoutineFileHeader(QStringLiteral("Old"), kDay) + QStringLiteral("\r\n");
    older.replace(22, 3, QStringLiteral("105"));
    const RoutineFileReading o = ReadRoutineFile(older);
    EXPECT_TRUE(o.ok);
    EXPECT_TRUE(o.entries.isEmpty());
}

TEST(ExchangeRoutineFile, CodesAFileCannotCarryAreNotWritten) {
    QString why;
    EXPECT_FALSE(RoutineEntryText({false, 0, 0, QStringLiteral("A"), kSquare + QStringLiteral("%/SQU"), 0}, &why));
    EXPECT_FALSE(RoutineEntryText({false, 9, 0, QStringLiteral("A"), kSquare, 0}, &why));
    EXPECT_FALSE(RoutineEntryText({false, 0, 0, QStringLiteral("A\nB"), kSquare, 0}, &why));
}

struct DamagedRoutineFile {
    const char* what;
    QString text;
    const char* reason;   // a part of the refusal's reason
};

TEST(ExchangeRoutineFile, DamagedAndHostileFilesAreRefused) {
    const QString good = routineFile({{false, 1, 2, QStringLiteral("GOOD"), kSquare, 0}});
    QString newer = good;
    newer.replace(22, 3, QStringLiteral("127"));
    QString badVersion = good;
    badVersion.replace(22, 3, QStringLiteral("1x6"));
    const QString body = good.mid(60, good.size() - 62);
    const QString head = good.left(60);
    const QList<DamagedRoutineFile> cases = {
        {"empty", QString(), "not a routine file"},
        {"wrong header", QStringLiteral("VELQUORIN VOICE FILE/126/") + good.mid(25), "not a routine file"},
        {"header cut short", good.left(40), "cut short"},
        {"version not a number", badVersion, "damaged"},
        {"newer version", newer, "newer"},
        {"no line end (cut at an entry's end)", good.left(good.size() - 2), "ends before"},
        {"cut inside the code", good.left(good.size() - 10) + QStringLiteral("\r\n"), "damaged"},
        {"cut inside the name", head + body.left(20) + QStringLiteral("\r\n"), "cut short"},
        {"junk before the first entry", head + QStringLiteral("xx") + body + QStringLiteral("\r\n"), "\"%/\""},
        {"separator inside the code", head + body.left(40) + QStringLiteral("%/") + body.mid(40) + QStringLiteral("\r\n"), "damaged"},
        {"unknown kind", head + QStringLiteral("%/HEX") + body.mid(5) + QStringLiteral("\r\n"), "unknown kind"},
        {"program 9", head + QStringLiteral("%/SQU92") + body.mid(7) + QStringLiteral("\r\n"), "program"},
        {"blank name", head + QStringLiteral("%/SQU12") + QString(25, u' ') + kSquare + QStringLiteral("\r\n"), "no name"},
        {"invalid code", head + QStringLiteral("%/SQU12") + Fixed(QStringLiteral("BAD"), 25) + QStringLiteral("Q12345") +
                             QStringLiteral("\r\n"), "damaged"},
        {"path-like name and control character",
         head + QStringLiteral("%/SQU12") + Fixed(QStringLiteral("../../x\x01"), 25) + kSquare + QStringLiteral("\r\n"),
         "control character"},
        {"rectangle code as square", head + QStringLiteral("%/SQU12") + Fixed(QStringLiteral("R"), 25) + kRect +
                                         QStringLiteral("\r\n"), "damaged"},
    };
    for (const DamagedRoutineFile& c : cases) {
        const RoutineFileReading r = ReadRoutineFile(c.text);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_TRUE(r.entries.isEmpty()) << c.what;
        EXPECT_TRUE(r.error.contains(QString::fromLatin1(c.reason))) << c.what << ": " << qPrintable(r.error);
        EXPECT_GT(r.errorPosition, 0) << c.what;
    }
}

TEST(ExchangeVoiceFile, EveryTextComesBack) {
    VoiceFileData data;
    data.calls = {
        {12, {{u'<', QStringLiteral("swing thru")}, {u'<', QStringLiteral("a<b>c #1, 50% *star* \\back")},
              {u'{', QStringLiteral("durchschwingen")}}},
        {200, {{u'[', QStringLiteral("zwei  leer")}}},
    };
    data.phrases = {QStringLiteral("hello, world"), QStringLiteral("four    blanks"), QStringLiteral("$ [x] {y}")};
    data.modules = {QStringLiteral("0012    0034        #square up, and go"), QStringLiteral("0001000200030004000"
                                                                                        "5#x")};
    const QString text = WriteVoiceFile(VoiceFileHeader(QStringLiteral("Tester"), kDay), data);
    EXPECT_EQ(text.left(52), QStringLiteral("VELQUORIN VOICE FILE/126/Tester         /03/07/2026/"));
    // No run of blanks outside the modules' command-id fields, which are written as they are.
    EXPECT_FALSE(text.mid(52, text.indexOf(u'$') - 52).contains(QStringLiteral("  "))) << "no run of blanks";
    EXPECT_TRUE(text.contains(QStringLiteral("$[0012    0034        #square up\\2C and go]"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(u',')) << "no comma";
    EXPECT_TRUE(text.mid(52).startsWith(QStringLiteral("#0012<swing thru>")));
    const VoiceFileReading r = ReadVoiceFile(text + QStringLiteral("\r\n"));
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    ASSERT_EQ(r.data.calls.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(r.data.calls[i].callID, data.calls[i].callID);
        ASSERT_EQ(r.data.calls[i].aliases.size(), data.calls[i].aliases.size());
        for (int j = 0; j < data.calls[i].aliases.size(); ++j) {
            EXPECT_EQ(r.data.calls[i].aliases[j].marker, data.calls[i].aliases[j].marker);
            EXPECT_EQ(r.data.calls[i].aliases[j].text, data.calls[i].aliases[j].text);
        }
    }
    EXPECT_EQ(r.data.phrases, data.phrases);
    EXPECT_EQ(r.data.modules, data.modules);
}

TEST(ExchangeVoiceFile, FilesOfEarlierVersionsRead) {
    // "*" stood for a comma; a section mark before every phrase is read too.
    const QString text = VoiceFileHeader(QStringLiteral("Old"), kDay) +
                         QStringLiteral("#0012<left* right>[links>%<one* two>%<three>$[0012                #go]");
    const VoiceFileReading r = ReadVoiceFile(text);
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    EXPECT_EQ(r.data.calls.value(0).aliases.value(0).text, QStringLiteral("left, right"));
    EXPECT_EQ(r.data.phrases, QStringList({QStringLiteral("one, two"), QStringLiteral("three")}));
    EXPECT_EQ(r.data.modules, QStringList({QStringLiteral("0012                #go")}));
}

TEST(ExchangeVoiceFile, DamagedAndHostileFilesAreRefused) {
    const QString head = VoiceFileHeader(QStringLiteral("Tester"), kDay);
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"wrong header", QStringLiteral("VELQUORIN MODULE FILE/126/") + head.mid(26)},
        {"header cut short", head.left(30)},
        {"alias cut short", head + QStringLiteral("#0012<swing")},
        {"call number damaged", head + QStringLiteral("#12<swing>")},
        {"alias outside a call", head + QStringLiteral("<swing>")},
        {"separator inside a text", head + QStringLiteral("#0012<sw#ing>")},
        {"alias too long", head + QStringLiteral("#0012<") + QString(MaxAliasLength + 1, u'a') + u'>'},
        {"module command ids not numbers", head + QStringLiteral("$[00x2                #go]")},
        {"module without its mark", head + QStringLiteral("$[0012                 go]")},
        {"module cut short", head + QStringLiteral("$[0012  #go]")},
        {"stray character", head + QStringLiteral("#0012<a>?")},
    };
    for (const auto& c : cases) {
        const VoiceFileReading r = ReadVoiceFile(c.text);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_TRUE(r.data.calls.isEmpty() && r.data.phrases.isEmpty() && r.data.modules.isEmpty()) << c.what;
        EXPECT_FALSE(r.error.isEmpty()) << c.what;
    }
}
