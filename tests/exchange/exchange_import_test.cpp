// Routine and voice imports: files with either line end, routines longer than a routine may be,
// routines naming calls or formations the database lacks, the module records' command ids, the
// import of many routines in one pass, and line 0's text cut at a word.
#include "exchange/ExchangeFiles.h"
#include "exchange/ExchangeStore.h"
#include "routines/RoutineFormat.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

using namespace exchange;

namespace {

const QDate kDay(2026, 3, 7);
const QString kStep = QStringLiteral("M041.005200012421F0");   // one square step (call 041 from formation 005)

QString squareCode(int steps, const QString& step = kStep) { return step.repeated(steps); }

QString routineFile(const QList<RoutineFileEntry>& entries, const QString& lineEnd) {
    QString text = RoutineFileHeader(QStringLiteral("Tester"), kDay);
    for (const RoutineFileEntry& e : entries) {
        QString why;
        text += RoutineEntryText(e, &why).value_or(QString());
    }
    return text + lineEnd;
}

TEST(RoutineImportFile, ReadsBothLineEnds) {
    const QList<RoutineFileEntry> entries = {{false, 1, 0, QStringLiteral("PLAIN"), squareCode(3), 0}};
    for (const QString& end : {QStringLiteral("\r\n"), QStringLiteral("\n")}) {
        const RoutineFileReading r = ReadRoutineFile(routineFile(entries, end));
        ASSERT_TRUE(r.ok) << qPrintable(r.error);
        ASSERT_EQ(r.entries.size(), 1);
        EXPECT_EQ(r.entries[0].code, squareCode(3));
    }
    const RoutineFileReading cut = ReadRoutineFile(routineFile(entries, QString()));
    EXPECT_FALSE(cut.ok);
    EXPECT_TRUE(cut.error.contains("ends before its line is complete")) << qPrintable(cut.error);
}

// A routine of more steps than the floor's list takes is refused by the reader, the writer and the
// check of a database import, with the reason in the caller's count of steps (the start line not
// counted); the longest routine passes.
TEST(RoutineImportFile, RefusesRoutinesOverTheStepLimit) {
    EXPECT_EQ(MaxRoutineSteps(false), 193);
    EXPECT_EQ(MaxRoutineSteps(true), 119);
    const struct {
        int steps;
        bool refused;
    } cases[] = {{193, false}, {194, true}, {20000, true}};
    for (const auto& c : cases) {
        const RoutineFileEntry e{false, 1, 0, QStringLiteral("LONG"), squareCode(c.steps), 0};
        QString why;
        EXPECT_EQ(RoutineEntryText(e, &why).has_value(), !c.refused) << c.steps;
        const RoutineFileReading r = ReadRoutineFile(RoutineFileHeader(QStringLiteral("T"), kDay) + QStringLiteral("%/SQU10") +
                                                     Fixed(e.name, 25) + e.code + QStringLiteral("\r\n"));
        EXPECT_EQ(r.ok, !c.refused) << c.steps;
        RoutineRow row;
        row.name = e.name;
        row.code = e.code;
        EXPECT_EQ(CheckImportedRoutine(row, &why), !c.refused) << c.steps;
        if (c.refused) {
            EXPECT_TRUE(r.error.contains("more than 192 steps")) << qPrintable(r.error);
            EXPECT_TRUE(r.entries.isEmpty());
            EXPECT_TRUE(why.contains("more than 192 steps")) << qPrintable(why);
        }
    }
}

// The command-id field of a voice module keeps its blanks: its "#" stays at character 21.
TEST(VoiceExportFile, ModuleCommandIdsKeepTheirBlanks) {
    VoiceFileData data;
    data.modules = {QStringLiteral("0024                #ALL  FOUR"), QStringLiteral("    0001000200030004#x")};
    const QString text = WriteVoiceFile(VoiceFileHeader(QStringLiteral("Tester"), kDay), data);
    EXPECT_TRUE(text.contains(QStringLiteral("[0024                #ALL \\20FOUR]"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("[    0001000200030004#x]"))) << qPrintable(text);
    const VoiceFileReading r = ReadVoiceFile(text + QStringLiteral("\r\n"));
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    EXPECT_EQ(r.data.modules, data.modules);
}

// The round trips mended: short aliases come back, a C1 escape reads as the Windows-1252 character
// of its byte, and a database text without a Windows-1252 byte is left out of an export instead of
// refusing the whole file.
TEST(VoiceExportFile, ShortAliasesAndHighEscapesComeBack) {
    const QString head = VoiceFileHeader(QStringLiteral("Tester"), kDay);
    const VoiceFileReading r = ReadVoiceFile(head + QStringLiteral("#0012<a>#0013<ab>%<\\80 \\9F \\81>\r\n"));
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    EXPECT_EQ(r.data.phrases, QStringList{QStringLiteral("\u20ac \u0178 \u0081")});
    const QString written = WriteVoiceFile(head, r.data);
    EXPECT_TRUE(written.contains(QStringLiteral("#0012<a>#0013<ab>"))) << qPrintable(written);
    EXPECT_TRUE(ToAnsi(written).has_value());

    VoiceCall call;
    call.callID = 12;
    call.english = QStringList{QStringLiteral("a"), QStringLiteral("bad \u0080"), {}, {}, {}, {}};
    call.german = QStringList(6, QString());
    VoiceExportCounts n;
    const VoiceFileData data = VoiceExportData({call}, {{5, QStringLiteral("phrase \u4e2d")}}, &n);
    EXPECT_EQ(n.leftOut, 2);
    ASSERT_EQ(data.calls.size(), 1);
    EXPECT_EQ(data.calls[0].aliases.size(), 1);
    EXPECT_TRUE(ToAnsi(WriteVoiceFile(head, data)).has_value());
}

TEST(RoutineLineText, LineZeroIsCutAtAWord) {
    const QString longText = QStringLiteral("FACING LINES OF FOUR WITH THE ENDS TURNED OUT AND THE CENTRES IN");
    const QString fitted = routines::FitRoutineText(longText);
    EXPECT_LE(fitted.size(), routines::RoutineTextWidth);
    EXPECT_EQ(fitted, QStringLiteral("FACING LINES OF FOUR WITH THE ENDS TURNED OUT AND THE"));
    EXPECT_EQ(routines::FitRoutineText(QStringLiteral("SHORT")), QStringLiteral("SHORT"));
    EXPECT_EQ(routines::FitRoutineText(QString(70, u'X')), QString(60, u'X')) << "one word longer than the line";
}

class RoutineImportStore : public SharedFixture<::testing::Test> {};

// A routine naming a call or formation the database lacks is named before the import.
TEST_F(RoutineImportStore, NamesCallsAndFormationsTheDatabaseLacks) {
    const KnownIds known = ReadKnownIds(**conn_);
    ASSERT_TRUE(known.calls.contains(41));
    ASSERT_FALSE(known.calls.contains(888));
    ASSERT_FALSE(known.formations.contains(999));
    RoutineRow row;
    row.code = squareCode(2);
    EXPECT_TRUE(MissingNames(known, row).isEmpty());
    row.code = kStep + QStringLiteral("M888.005200011411F0M888.005200011411F0");
    EXPECT_EQ(MissingNames(known, row), QStringList{QStringLiteral("call 888")});
    row.code = QStringLiteral("M041.999200012421F0");
    EXPECT_EQ(MissingNames(known, row), QStringList{QStringLiteral("formation 999")});
    // The split square's formation checks (998, 999) and the turns (991..997) are steps of the
    // routine itself, not calls: nothing is missing for them.
    for (int step : {991, 997, 998, 999}) {
        row.code = kStep + QStringLiteral("M%1.005200011411F0M041.005200011411F0").arg(step);
        EXPECT_EQ(MissingNames(known, row), QStringList()) << step;
    }
    // Every shipped routine names only what the shipped database has.
    for (bool rectangle : {false, true}) {
        platform::Statement st(**conn_, rectangle ? QStringLiteral("SELECT Name, Code FROM HexModules;")
                                                  : QStringLiteral("SELECT Name, Code FROM Modules;"));
        int n = 0;
        while (st.step()) {
            RoutineRow shipped;
            shipped.rectangle = rectangle;
            shipped.code = st.columnText(1);
            EXPECT_EQ(MissingNames(known, shipped), QStringList()) << qPrintable(st.columnText(0));
            ++n;
        }
        EXPECT_GT(n, 0);
    }
}

// Many routines import in one transaction with one read of the table; the progress hears every row.
TEST_F(RoutineImportStore, ManyRoutinesImportWithProgress) {
    std::vector<RoutineRow> rows;
    for (int i = 0; i < 2000; ++i) {
        RoutineRow row;
        row.name = QStringLiteral("BULK %1").arg(i);
        row.code = QStringLiteral("M%1.005200012421F0M%2.005200011411F0").arg(i / 1000, 3, 10, QLatin1Char('0')).arg(i % 1000, 3, 10, QLatin1Char('0'));
        row.program = 1;
        rows.push_back(row);
    }
    rows.push_back(rows.front());   // the same code once more: asked about, added on Yes
    rows.back().name = QStringLiteral("BULK AGAIN");
    int last = -1, calls = 0, total = 0;
    int asked = 0;
    const RoutineImport r = AddRoutines(**conn_, rows, RoutineSource::File, [&](const QString&, const QString&) {
        ++asked;
        return 6;
    }, [&](int done, int all) {
        EXPECT_GE(done, last);
        last = done;
        total = all;
        ++calls;
    });
    ASSERT_FALSE(r.failed) << qPrintable(r.failure);
    EXPECT_EQ(r.square, 2001);
    EXPECT_EQ(last, 2001);
    EXPECT_EQ(total, 2001);
    EXPECT_EQ(asked, 1) << "an identical code is still asked about";
    platform::Statement st(**conn_, QStringLiteral("SELECT count(*), count(DISTINCT ModID) FROM Modules WHERE Name LIKE 'BULK %';"));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.columnInt64(0), 2001);
    EXPECT_EQ(st.columnInt64(1), 2001);
}

}  // namespace
