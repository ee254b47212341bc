// Start-up on damaged, cut, empty, foreign and read-only database files, and option writes that
// fail: each case reports its own reason through the message box and nothing on disk changes.
#include "tests/startup/StartupSupport.h"

#include "tests/common/DropFromDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectString.h"
#include "shell/HelpFrame.h"

#include <QDir>
#include <QDirIterator>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Every file in a folder with its contents, to see that nothing was written or left behind.
QMap<QString, QByteArray> folderContents(const QString& folder) {
    QMap<QString, QByteArray> all;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden); it.hasNext();) {
        const QString p = it.next();
        all.insert(QFileInfo(p).fileName(), bytesOf(p));
    }
    return all;
}

// A good database built with another password.
QByteArray otherPasswordDatabase() {
    const QByteArray kept = qgetenv("VELQUORIN_DB_PASSWORD");
    qputenv("VELQUORIN_DB_PASSWORD", "999999999999");
    FixtureBase other;
    if (kept.isEmpty()) qunsetenv("VELQUORIN_DB_PASSWORD");
    else qputenv("VELQUORIN_DB_PASSWORD", kept);
    return bytesOf(other.path());
}

struct DamageCase {
    const char* name;
    QByteArray (*make)(const QByteArray& good);
    const char* reason;
};

const DamageCase DamageCases[] = {
    {"wrong password", [](const QByteArray&) { return otherPasswordDatabase(); },
     "not a database of this program, or its password does not match"},
    {"not a database", [](const QByteArray& good) { return QByteArray(good.size(), 'x'); },
     "not a database of this program, or its password does not match"},
    {"zero bytes", [](const QByteArray&) { return QByteArray(); }, "the file is empty (0 bytes)"},
    {"cut inside a page", [](const QByteArray& good) { return good.left(good.size() / 2 + 100); },
     "the file is cut short"},
    {"cut at a page end", [](const QByteArray& good) { return good.left(good.size() / 2 / 1024 * 1024); },
     "the file is cut short"},
    {"damaged page in the middle",
     [](const QByteArray& good) {
         QByteArray b = good;
         const int page = int(b.size() / 2 / 1024) * 1024;
         for (int i = 100; i < 400; ++i) b[page + i] = char(b[page + i] ^ 0x5a);
         return b;
     },
     "the file is damaged (Page "},
};

class DatabaseProblemsTest : public StartupTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DatabaseProblemsTest, StartReportsTheRealReasonAndChangesNothing) {
    const DamageCase& c = GetParam();
    FixtureBase good;
    ASSERT_TRUE(good.ok()) << qPrintable(good.error());
    const QString path = programDir.filePath("Callbase.dat");
    writeBytes(path, c.make(bytesOf(good.path())));
    useProgramFolder(programDir.path());
    const QMap<QString, QByteArray> before = folderContents(programDir.path());
    script.answers = {1};
    load();
    EXPECT_EQ(DatabaseFailed, -1) << c.name;
    EXPECT_EQ(shownCodes(), QStringList{"1523011"}) << c.name;
    const QString report = forms().logo().LastReport;
    EXPECT_TRUE(report.contains(QString("\r\n\r\nReason: ") + c.reason)) << c.name << ": " << qPrintable(report);
    EXPECT_FALSE(report.section("Reason: ", 1).section("\r\n\r\nProgram: ", 0, 0).contains(u'\n')) << "one line";
    EXPECT_TRUE(report.contains("CASE 2")) << qPrintable(report);
    EXPECT_TRUE(report.endsWith("Database: " + path)) << qPrintable(report);
    EXPECT_TRUE(forms().helpFrame().EText.Text().contains(c.reason));   // shown beside the guide
    forms().reset();   // every connection closed
    EXPECT_EQ(folderContents(programDir.path()), before) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Files, DatabaseProblemsTest, ::testing::ValuesIn(DamageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             QString n = info.param.name;
                             n.replace(' ', '_');
                             return n.toStdString();
                         });

// A file without a table or a column the program reads starts nowhere: it is refused with what
// it lacks, as a damaged page is, and stays as it was.
struct LackingCase {
    const char* name;
    const char* table;
    const char* column;
    const char* reason;
};

const LackingCase LackingCases[] = {
    {"Moves_dropped", "Moves", nullptr, "the table Moves is missing"},
    {"Calls_without_Short", "Calls", "Short", "the table Calls has no column Short"},
};

class LackingSchemaTest : public StartupTest, public ::testing::WithParamInterface<LackingCase> {};

TEST_P(LackingSchemaTest, IsRefusedWithWhatItLacksAndChangesNothing) {
    const LackingCase& c = GetParam();
    FixtureBase good;
    ASSERT_TRUE(good.ok()) << qPrintable(good.error());
    ASSERT_TRUE(DropFromDatabase(good.path(), c.table, c.column ? QString(c.column) : QString()));
    const QString path = programDir.filePath("Callbase.dat");
    writeBytes(path, bytesOf(good.path()));
    useProgramFolder(programDir.path());
    const QMap<QString, QByteArray> before = folderContents(programDir.path());
    script.answers = {1};
    load();
    EXPECT_EQ(DatabaseFailed, -1);
    EXPECT_EQ(shownCodes(), QStringList{"1523011"});
    const QString report = forms().logo().LastReport;
    EXPECT_TRUE(report.startsWith("The Database lacks tables or columns and cannot be used.")) << qPrintable(report);
    EXPECT_TRUE(report.contains(QString("\r\n\r\nReason: ") + c.reason)) << qPrintable(report);
    EXPECT_TRUE(forms().helpFrame().EText.Text().contains(c.reason));
    forms().reset();
    EXPECT_EQ(folderContents(programDir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Files, LackingSchemaTest, ::testing::ValuesIn(LackingCases),
                         [](const ::testing::TestParamInfo<LackingCase>& info) { return std::string(info.param.name); });

// A link in the database's place that points back at itself is named as such, not taken for a
// missing file (which would send the user looking for another database).
TEST_F(StartupTest, ALoopOfLinksInTheDatabasesPlaceIsNamed) {
    const QString path = programDir.filePath("Callbase.dat");
    const QString other = programDir.filePath("Other.dat");
    ASSERT_TRUE(QFile::link(other, path));
    ASSERT_TRUE(QFile::link(path, other));
    useProgramFolder(programDir.path());
    script.answers = {1};
    load();
    EXPECT_EQ(DatabaseFailed, -1);
    EXPECT_EQ(shownCodes(), QStringList{"1523011"}) << "no file dialog: the file is there";
    const QString report = forms().logo().LastReport;
    EXPECT_TRUE(report.contains("Reason: the path is a loop of symbolic links: " + path + " -> " + other + " -> " + path))
        << qPrintable(report);
}

TEST_F(StartupTest, UnreadableFileSaysNoPermission) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    FixtureBase good;
    const QString path = programDir.filePath("Callbase.dat");
    writeBytes(path, bytesOf(good.path()));
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    useProgramFolder(programDir.path());
    script.answers = {1};
    load();
    EXPECT_TRUE(forms().logo().LastReport.contains("Reason: no permission")) << qPrintable(forms().logo().LastReport);
}

// The program on a good database in its own folder, started to the end of the start-up.
class OptionWriteTest : public StartupTest {
protected:
    void start(QFileDevice::Permissions permissions = {}) {
        FixtureBase good;
        ASSERT_TRUE(good.ok());
        path = programDir.filePath("Callbase.dat");
        writeBytes(path, bytesOf(good.path()));
        if (permissions.toInt() != 0) QFile::setPermissions(path, permissions);
        useProgramFolder(programDir.path());
        load();
        ASSERT_EQ(DatabaseFailed, 0);
        fake.clock.advance(6000);
        ASSERT_EQ(Started, -1);
    }
    // The Show-Quick-Start menu item: stores Options key 25.
    void toggleQuickStart() { forms().mainFrame().MenShowQuick.Click(); }
    QStringList texts() const {
        QStringList t;
        for (const auto& m : script.shown) t << m.text;
        return t;
    }
    QString path;
};

TEST_F(OptionWriteTest, ReadOnlyDatabaseIsToldAtStartAndEveryUnstoredSettingOnce) {
    start(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    EXPECT_TRUE(forms().logo().connection()->readOnly());
    ASSERT_EQ(shownCodes(), QStringList{"1524011"});
    EXPECT_TRUE(script.shown[0].text.startsWith("The database cannot be written (it is read-only):\r\n\r\n" + path));
    const QMap<QString, QByteArray> before = folderContents(programDir.path());

    toggleQuickStart();
    ASSERT_EQ(shownCodes(), (QStringList{"1524011", "1543011"}));
    EXPECT_EQ(script.shown[1].text,
              "The setting \"Show at Startup\" of the quick start could not be stored in the "
              "database:\r\n\r\nthe database is read-only\r\n\r\nIt stays in force until the program ends.");
    EXPECT_EQ(forms().mainFrame().MenShowQuick.Checked(), false);   // the new setting is in force
    toggleQuickStart();
    EXPECT_EQ(script.shown.size(), 2);   // told once
    forms().reset();
    EXPECT_EQ(folderContents(programDir.path()), before);
}

// A full disk: the file size limit of the process lets no file grow (the journal cannot be
// written), as on a file system without free space.
TEST_F(OptionWriteTest, FullDiskLosesOnlyTheOneSettingAndSaysSo) {
    start();
    EXPECT_TRUE(script.shown.isEmpty());
    const QVariant scaleBefore = option(14, "Value");
    const QVariant quickBefore = option(25, "Value");

    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = old;
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    toggleQuickStart();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(shownCodes(), QStringList{"1543011"});
    EXPECT_TRUE(script.shown[0].text.startsWith(
        "The setting \"Show at Startup\" of the quick start could not be stored in the database:"))
        << qPrintable(script.shown[0].text);
    // Nothing else lost: the row keeps its value, the other settings and the file are sound, and
    // the next write is stored.
    EXPECT_EQ(option(25, "Value"), quickBefore);
    EXPECT_EQ(option(14, "Value"), scaleBefore);
    {
        auto conn = platform::Connection::open(path, platform::databaseConnectString(), nullptr);
        ASSERT_TRUE(conn);
        EXPECT_EQ(conn->quickCheck(), QString());
    }
    toggleQuickStart();   // back to the stored value
    toggleQuickStart();   // and changed once more: stored
    EXPECT_EQ(option(25, "Value").toInt(), quickBefore.toInt() == 1 ? 0 : 1);
    EXPECT_EQ(script.shown.size(), 1);
}

}  // namespace
