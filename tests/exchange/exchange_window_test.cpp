// The window "EXPORT/IMPORT" driven through its controls: routines exported to a routine file and
// imported into a fresh database, damaged and hostile files refused without a change, routines
// taken over from another database (which stays untouched), and voice data exported, imported and
// removed. Files live in the fake files port; every question is answered by a MessageScript.
#include "exchange/ExFrame.h"
#include "exchange/ExchangeFiles.h"
#include "platform/ports/FakePorts.h"
#include "shell/Forms.h"
#include "shell/LogModule.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UiInput.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << qPrintable(s) << '"'; }

namespace {

const QString kFile = QStringLiteral("/prog/Modules/Tester.vml");

void exec(platform::Connection& conn, const QString& sql, const QVector<QVariant>& values = {}) {
    platform::Statement st(conn, sql);
    st.bindAll(values);
    ASSERT_TRUE(st.exec()) << qPrintable(sql) << qPrintable(st.error());
}

QStringList query(platform::Connection& conn, const QString& sql) {
    QStringList out;
    platform::Statement st(conn, sql);
    while (st.step()) {
        QStringList row;
        for (int i = 0; i < st.columnCount(); ++i) row << st.columnText(i);
        out << row.join(u'|');
    }
    return out;
}

// The routines above 0 of both tables, without their ids, in a fixed order.
QStringList routines(platform::Connection& conn) {
    return query(conn, QStringLiteral("SELECT 'SQU', Name, Code, CGroup, MGroup FROM Modules WHERE ModID > 0 UNION ALL "
                                      "SELECT 'REC', Name, Code, CGroup, MGroup FROM HexModules WHERE ModID > 0 "
                                      "ORDER BY 1, 2;"));
}

QStringList everything(platform::Connection& conn) {
    return query(conn, QStringLiteral("SELECT * FROM Modules ORDER BY ModID;")) +
           query(conn, QStringLiteral("SELECT * FROM HexModules ORDER BY ModID;")) +
           query(conn, QStringLiteral("SELECT * FROM Patter ORDER BY ID;")) +
           query(conn, QStringLiteral("SELECT * FROM Calls ORDER BY CallID;")) +
           query(conn, QStringLiteral("SELECT * FROM Options ORDER BY OptID;"));
}

QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class Exchange : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(base.ok()) << qPrintable(base.error());
        ASSERT_TRUE(openProgramOn(base));
        LogModule::setProgramFolder(QStringLiteral("/prog"));
        fake.files.makePath(QStringLiteral("/prog"));
    }
    void TearDown() override {
        forms().reset();
        LogModule::setProgramFolder(QString());
    }
    platform::Connection& db() { return *forms().logo().connection(); }
    ExFrame& ex() { return forms().exFrame(); }
    void click(platform::ui::Control& c) { uiinput::Click(c); }
    void setUserName(const QString& name) {
        exec(db(), QStringLiteral("UPDATE Options SET Text = ? WHERE OptID = 28;"), {name});
    }
    // Three square routines (ids 5, 9, 12) and two rectangle routines made from the samples.
    void addUserRoutines() {
        exec(db(), QStringLiteral("INSERT INTO Modules (ModID, Name, Code, CGroup, MGroup, Tag, Text, Gen, Forms) "
                                  "SELECT 5, 'MY ZERO, WITH COMMA', Code, 8, 2, '041%Mine', 'my text', 3, '0051' "
                                  "FROM Modules WHERE ModID < 0 ORDER BY ModID DESC LIMIT 1;"));
        exec(db(), QStringLiteral("INSERT INTO Modules (ModID, Name, Code, CGroup, MGroup) "
                                  "SELECT 9, 'OPENER ONE', Code, 1, 6 FROM Modules WHERE ModID < 0 ORDER BY ModID LIMIT 1;"));
        exec(db(), QStringLiteral("INSERT INTO Modules (ModID, Name, Code, CGroup, MGroup) "
                                  "SELECT 12, 'SINGER', Code, 2, 7 FROM Modules WHERE ModID = -17;"));
        exec(db(), QStringLiteral("INSERT INTO HexModules (ModID, Name, Code, CGroup, MGroup) "
                                  "SELECT 3, 'HEX ONE', Code, 3, 0 FROM HexModules WHERE ModID < 0 ORDER BY ModID LIMIT 1;"));
        exec(db(), QStringLiteral("INSERT INTO HexModules (ModID, Name, Code, CGroup, MGroup) "
                                  "SELECT 4, 'HEX %/ TWO', substr(Code, 62), 4, 5 FROM HexModules WHERE ModID < 0 LIMIT 1;"));
    }
    // Export of every listed routine under the stored name "Tester": answers the notice, the
    // folder question and the report (and the overwrite question when asked for).
    void exportAll(bool overwrite = false) {
        setUserName(QStringLiteral("Tester"));
        MessageScript answers{overwrite ? QList<int>{1, 1, 6, 1} : QList<int>{1, 1, 1}};
        click(ex().ExOpt(0));
        ASSERT_EQ(ex().UserLab.Caption(), QStringLiteral("Tester"));
        click(ex().CmdBut(1));
        click(ex().CmdBut(2));
        ASSERT_FALSE(answers.shown.isEmpty());
        EXPECT_TRUE(answers.shown.last().text.startsWith(QStringLiteral("File has been saved as:"))) << qPrintable(answers.shown.last().text);
    }
    // Reads a routine file into the list; returns the messages shown.
    QList<ShownMessage> readFile(const QString& path, QList<int> more = {}) {
        fake.fileDialog.answers = {path};
        MessageScript answers{QList<int>{1} + more};
        click(ex().ExOpt(1));
        return answers.shown;
    }

    FixtureBase base;
    platform::FakePorts fake;
};

TEST_F(Exchange, MenuOpensTheWindowAndCloseUnloadsIt) {
    forms().mainFrame().MenExportImport.onClick();
    ASSERT_TRUE(forms().hasExFrame());
    EXPECT_EQ(ex().windowTitle(), QStringLiteral("EXPORT/IMPORT"));
    EXPECT_EQ(ex().Mode, 6);
    EXPECT_FALSE(ex().CmdBut(2).Visible()) << "no routine button before a routine mode";
    {
        fake.fileDialog.answers = {};
        MessageScript answers{QList<int>{1, 7}};   // notice, then no file and no retry
        click(ex().ExOpt(1));
    }
    ASSERT_FALSE(forms().hasExFrame()) << "no file and no retry closes the window";
    click(ex().ExOpt(4));
    click(ex().ExOpt(5));
    int checked = 0;
    for (int i = 0; i <= 6; ++i) checked += ex().ExOpt(i).Value();
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(ex().ExOpt(5).Value());
    click(ex().CmdBut(0));
    EXPECT_FALSE(forms().hasExFrame());
}

TEST_F(Exchange, RoutinesRoundTripThroughARoutineFile) {
    addUserRoutines();
    const QStringList exported = routines(db());
    ASSERT_EQ(exported.size(), 5);
    exportAll();
    ASSERT_TRUE(fake.files.files.contains(kFile));
    const QByteArray first = fake.files.files.value(kFile);
    EXPECT_TRUE(first.endsWith("\r\n"));
    EXPECT_EQ(first.count("%/"), 6) << "five entries and the name with its own \"%/\"";

    FixtureBase fresh;
    ASSERT_TRUE(openProgramOn(fresh));
    const QList<ShownMessage> shown = readFile(kFile);
    ASSERT_EQ(ex().ModList.ListCount(), 5);
    EXPECT_TRUE(ex().ModList.List(0).startsWith(QStringLiteral("REC "))) << "rectangle lines first";
    EXPECT_TRUE(ex().UserLab.Caption().startsWith(QStringLiteral("Tester")));
    {
        MessageScript answers{QList<int>{1}};
        click(ex().CmdBut(1));
        click(ex().CmdBut(2));
        ASSERT_EQ(answers.shown.size(), 1);
        EXPECT_EQ(answers.shown[0].text, QStringLiteral("3 Square Routines added.\r\n\r\n2 Rectangle Routines added."));
    }
    EXPECT_EQ(routines(db()), exported);
    EXPECT_EQ(query(db(), QStringLiteral("SELECT ModID FROM Modules WHERE ModID > 0 ORDER BY ModID;")).join(u' '),
              QStringLiteral("1 2 3"));
    EXPECT_EQ(query(db(), QStringLiteral("SELECT Tag, Text FROM Modules WHERE ModID > 0 AND Tag IS NOT NULL;")),
              QStringList()) << "a routine file carries no advanced properties";

    // Exported again from the fresh database: the same bytes.
    forms().reset();
    ASSERT_TRUE(openProgramOn(fresh));
    exportAll(true);
    EXPECT_EQ(fake.files.files.value(kFile), first);
}

TEST_F(Exchange, ImportingTwiceAsksAboutEveryRoutineAndCancelKeepsTheIds) {
    addUserRoutines();
    exportAll();
    // Into the same database: every routine is identical to one there.
    readFile(kFile);
    const QStringList before = everything(db());
    {
        MessageScript answers{QList<int>{7, 7, 7, 7, 7, 1}};
        click(ex().CmdBut(1));
        click(ex().CmdBut(2));
        ASSERT_EQ(answers.shown.size(), 6);
        EXPECT_EQ(answers.shown[0].code, QStringLiteral("0001144"));
        EXPECT_TRUE(answers.shown[0].text.endsWith(QStringLiteral("Add this Rectangle Routine?")));
        EXPECT_TRUE(answers.shown[4].text.endsWith(QStringLiteral("Add this Square Routine?")));
        EXPECT_EQ(answers.shown[5].text, QStringLiteral("0 Square Routines added.\r\n\r\n0 Rectangle Routines added."));
    }
    EXPECT_EQ(everything(db()), before);
    {
        MessageScript answers{QList<int>{6, 2, 1}};   // add the first, cancel at the second
        click(ex().CmdBut(2));
        EXPECT_EQ(answers.shown.last().text, QStringLiteral("0 Square Routines added.\r\n\r\n1 Rectangle Routines added."));
    }
    EXPECT_EQ(query(db(), QStringLiteral("SELECT ModID FROM Modules WHERE ModID > 0 ORDER BY ModID;")).join(u' '),
              QStringLiteral("5 9 12")) << "existing routines keep their ids";
    EXPECT_EQ(query(db(), QStringLiteral("SELECT ModID FROM HexModules WHERE ModID > 0 ORDER BY ModID;")).join(u' '),
              QStringLiteral("3 4 5"));
}

// A routine file a text editor saved as UTF-8 with its byte-order mark reads as the file it was;
// a header that is wrong at one character is refused pointing at that character.
TEST_F(Exchange, AFileWithAByteOrderMarkIsReadAndARefusalPointsAtTheFault) {
    addUserRoutines();
    exec(db(), QStringLiteral("UPDATE Modules SET Name = ? WHERE ModID = 9;"), {QStringLiteral("CAF\u00c9 OPENER")});
    const QStringList exported = routines(db());
    exportAll();
    const QByteArray ansi = fake.files.files.value(kFile);
    ASSERT_TRUE(ansi.contains('\xC9'));
    fake.files.addFile(QStringLiteral("/in/utf8.vml"), QByteArray("\xEF\xBB\xBF") + QString::fromLatin1(ansi).toUtf8());
    QByteArray wrong = ansi;
    wrong[20] = 'X';   // "VELQUORIN MODULE FILX"
    fake.files.addFile(QStringLiteral("/in/wrong.vml"), wrong);
    const QList<ShownMessage> refused = readFile(QStringLiteral("/in/wrong.vml"));
    ASSERT_EQ(refused.size(), 2);
    EXPECT_TRUE(refused[1].text.contains(QStringLiteral("not a routine file"))) << qPrintable(refused[1].text);
    EXPECT_TRUE(refused[1].text.endsWith(QStringLiteral("(character 21)."))) << qPrintable(refused[1].text);

    FixtureBase fresh;
    ASSERT_TRUE(openProgramOn(fresh));
    const QList<ShownMessage> shown = readFile(QStringLiteral("/in/utf8.vml"));
    EXPECT_EQ(shown.size(), 1) << qPrintable(shown.value(1).text);
    ASSERT_EQ(ex().ModList.ListCount(), 5);
    EXPECT_TRUE(ex().UserLab.Caption().startsWith(QStringLiteral("Tester")));
    {
        MessageScript answers{QList<int>{1}};
        click(ex().CmdBut(1));
        click(ex().CmdBut(2));
        ASSERT_EQ(answers.shown.size(), 1);
        EXPECT_EQ(answers.shown[0].text, QStringLiteral("3 Square Routines added.\r\n\r\n2 Rectangle Routines added."));
    }
    EXPECT_EQ(routines(db()), exported) << "names and codes as they were exported";
}

TEST_F(Exchange, DamagedAndHostileRoutineFilesChangeNothing) {
    const QString head = exchange::RoutineFileHeader(QStringLiteral("Tester"), QDate(2026, 3, 7));
    const QString code = query(db(), QStringLiteral("SELECT Code FROM Modules WHERE ModID < 0 LIMIT 1;")).value(0);
    const QString good = QStringLiteral("%/SQU12") + exchange::Fixed(QStringLiteral("GOOD"), 25) + code;
    const struct {
        const char* what;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"wrong header", ("VELQUORIN VOICE FILE/" + head.mid(21) + good + "\r\n").toLatin1(), "Could not read file."},
        {"truncated", (head + good.left(good.size() - 7)).toLatin1(), "Could not read file."},
        {"embedded separator", (head + good.left(50) + "%/" + good.mid(50) + "\r\n").toLatin1(), "Could not read file."},
        {"invalid code", (head + "%/SQU12" + exchange::Fixed("X", 25) + "Q999\r\n").toLatin1(), "Could not read file."},
        {"path-like name", (head + "%/SQU12" + exchange::Fixed("..\\..\x01", 25) + code + "\r\n").toLatin1(), "Could not read file."},
        {"huge", QByteArray(exchange::MaxExchangeFileBytes + 1, 'x'), "too large"},
        {"newer version", (QString(head).replace(22, 3, "131") + good + "\r\n").toLatin1(), "Version 1.31"},
    };
    const QStringList before = everything(db());
    for (const auto& c : cases) {
        fake.files.addFile(QStringLiteral("/in/bad.vml"), c.bytes);
        const QList<ShownMessage> shown = readFile(QStringLiteral("/in/bad.vml"));
        ASSERT_EQ(shown.size(), 2) << c.what;
        EXPECT_TRUE(shown[1].text.contains(QString::fromLatin1(c.message))) << c.what << ": " << qPrintable(shown[1].text);
        EXPECT_EQ(ex().ModList.ListCount(), 0) << c.what;
        EXPECT_EQ(ex().Mode, 6) << c.what << ": the window is reset";
        MessageScript none{QList<int>{1}};
        click(ex().CmdBut(2));   // nothing is held that could be imported
        EXPECT_EQ(everything(db()), before) << c.what;
    }
}

TEST_F(Exchange, SavingReportsFailuresAndKeepsTheOldFile) {
    addUserRoutines();
    fake.files.addFile(kFile, "old content");
    fake.files.failWrites = true;
    setUserName(QStringLiteral("Tester"));
    MessageScript answers{QList<int>{1, 1, 6, 1}};
    click(ex().ExOpt(0));
    click(ex().CmdBut(1));
    click(ex().CmdBut(2));
    ASSERT_FALSE(answers.shown.isEmpty());
    EXPECT_TRUE(answers.shown.last().text.startsWith(QStringLiteral("The file could not be saved:")));
    for (const ShownMessage& m : answers.shown) EXPECT_FALSE(m.text.contains(QStringLiteral("has been saved")));
    EXPECT_EQ(fake.files.files.value(kFile), QByteArray("old content"));
}

TEST_F(Exchange, TheFileNameIsMadeSafeAndAReadOnlyProgramFolderFallsBack) {
    addUserRoutines();
    fake.files.readOnlyFolders.insert(QStringLiteral("/prog"));
    setUserName(QStringLiteral("../../evil/x"));
    MessageScript answers{QList<int>{1, 1, 1}};
    click(ex().ExOpt(0));
    click(ex().CmdBut(1));
    click(ex().CmdBut(2));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Modules");
    EXPECT_TRUE(fake.files.files.contains(folder + QStringLiteral("/evilx.vml"))) << qPrintable(fake.files.files.keys().join(u' '));
    EXPECT_FALSE(fake.files.folders.contains(QStringLiteral("/prog/Modules")));
}

TEST_F(Exchange, TheUserNameIsAskedUntilItHasFiveCharactersWithoutBlanks) {
    setUserName(QString());
    MessageScript answers{QList<int>{1, 1, 1, 1}, {QStringLiteral("  ab  "), QStringLiteral("   Caller  ")}};
    click(ex().ExOpt(0));
    EXPECT_EQ(ex().UserLab.Caption(), QStringLiteral("Caller"));
    EXPECT_EQ(query(db(), QStringLiteral("SELECT Text FROM Options WHERE OptID = 28;")).value(0), QStringLiteral("Caller"));
    int asked = 0;
    for (const ShownMessage& m : answers.shown) asked += m.text.startsWith(QStringLiteral("Please enter or confirm"));
    EXPECT_EQ(asked, 2);
}

TEST_F(Exchange, RoutinesComeFromAnotherDatabaseWhichStaysUntouched) {
    FixtureBase source;
    {
        QString error;
        platform::ConnectionPtr src = source.connect(&error);
        ASSERT_TRUE(src) << qPrintable(error);
        exec(*src, QStringLiteral("INSERT INTO Modules (ModID, Name, Code, CGroup, MGroup, Tag, Text, Gen, Forms) "
                                  "SELECT 7, 'WITH PROPS', Code, 2, 2, '041%Hot%Zero', 'Line one\r\nLine two', 4, '0051    ' "
                                  "FROM Modules WHERE ModID < 0 ORDER BY ModID DESC LIMIT 1;"));
        exec(*src, QStringLiteral("INSERT INTO Modules (ModID, Name, Code, CGroup, MGroup, Tag, Gen, Forms) "
                                  "SELECT 8, 'BAD CACHE', Code, 1, 0, '000', 99, 'xyz' FROM Modules WHERE ModID < 0 LIMIT 1;"));
        exec(*src, QStringLiteral("INSERT INTO Modules (ModID, Name, Code, CGroup, MGroup) VALUES (9, 'BROKEN', 'Q123', 1, 0);"));
        exec(*src, QStringLiteral("INSERT INTO HexModules (ModID, Name, Code, CGroup, MGroup, Tag) "
                                  "SELECT 2, 'HEX FROM SOURCE', Code, 3, 0, '000%Hex' FROM HexModules WHERE ModID < 0 LIMIT 1;"));
        exec(*src, QStringLiteral("INSERT INTO HexModules (ModID, Name, Code, CGroup, MGroup) "
                                  "SELECT 5, 'HEX TWO', Code, 3, 0 FROM HexModules WHERE ModID < 0 LIMIT 1;"));
    }
    const QByteArray hash = fileHash(source.path());
    exec(db(), QStringLiteral("INSERT INTO Modules (ModID, Name, Code, CGroup, MGroup) SELECT 10, 'HERE', Code, 1, 0 "
                              "FROM Modules WHERE ModID = -13;"));
    exec(db(), QStringLiteral("INSERT INTO HexModules (ModID, Name, Code, CGroup, MGroup) VALUES (12, 'HERE', 'Z', 1, 0);"));

    fake.fileDialog.answers = {source.path()};
    {
        MessageScript answers;
        click(ex().ExOpt(2));
        EXPECT_TRUE(answers.shown.isEmpty()) << qPrintable(answers.shown.value(0).text);
    }
    ASSERT_EQ(ex().ModList.ListCount(), 5);
    EXPECT_EQ(ex().SourceVersion, 126);
    {
        // Duplicates of the samples are asked about: answer Yes to each.
        MessageScript answers{QList<int>{6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 1}};
        click(ex().CmdBut(1));
        click(ex().CmdBut(2));
        ASSERT_FALSE(answers.shown.isEmpty());
        const QString report = answers.shown.last().text;
        EXPECT_TRUE(report.startsWith(QStringLiteral("2 Square Routines added.\r\n\r\n2 Rectangle Routines added."))) << qPrintable(report);
        EXPECT_TRUE(report.contains(QStringLiteral("'BROKEN': its code is damaged")));
        for (const ShownMessage& m : answers.shown)
            if (m.text.contains(QStringLiteral("already exists"))) {
                EXPECT_EQ(m.code, QStringLiteral("0001144"));
            }
    }
    EXPECT_EQ(query(db(), QStringLiteral("SELECT ModID, Name FROM HexModules WHERE ModID > 12 ORDER BY ModID;")),
              QStringList({QStringLiteral("13|HEX FROM SOURCE"), QStringLiteral("14|HEX TWO")}));
    EXPECT_EQ(query(db(), QStringLiteral("SELECT ModID, Name, CGroup, MGroup, Tag, Text, Gen, Forms FROM Modules "
                                         "WHERE ModID > 10 ORDER BY ModID;")),
              QStringList({QStringLiteral("15|BAD CACHE|1|0|000||0|"),
                           QStringLiteral("16|WITH PROPS|2|2|041%Hot%Zero|Line one\r\nLine two|4|0051    ")}));
    EXPECT_FALSE(forms().hasExFrame() && ex().Mode != 6) << "the window is reset";
    EXPECT_EQ(fileHash(source.path()), hash) << "the source database is never written";
}

TEST_F(Exchange, TheDatabaseInUseIsRefusedByItsIdentityNotItsSpelling) {
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("other.dat"));
    ASSERT_TRUE(QFile::link(base.path(), link));
    fake.fileDialog.answers = {link, base.folder() + QStringLiteral("/./") + QFileInfo(base.path()).fileName()};
    MessageScript answers{QList<int>{6, 7}};
    click(ex().ExOpt(2));
    ASSERT_EQ(answers.shown.size(), 2);
    for (const ShownMessage& m : answers.shown)
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("You must select a database other than the one you are using.")));
    EXPECT_FALSE(forms().hasExFrame()) << "No closes the window";
}

class VoiceExchange : public Exchange {
protected:
    void addVoiceData() {
        exec(db(), QStringLiteral("UPDATE Calls SET Voice1 = 'squared up', Voice2 = 'set, square', Voice1DE = 'aufstellen', "
                                  "SpkCheckDE = -1 WHERE CallID = 190;"));
        exec(db(), QStringLiteral("UPDATE Calls SET Voice1 = 'left <allemande>', Voice1DE = 'links  herum' WHERE CallID = 168;"));
        exec(db(), QStringLiteral("INSERT INTO Patter (ID, Name) VALUES (1, 'hello, dancers'), (2, 'four    blanks *here*');"));
        exec(db(), QStringLiteral("INSERT INTO Patter (ID, Name) VALUES (1501, '0190    0168        #square and allemande');"));
    }
    QStringList voiceData() {
        return query(db(), QStringLiteral("SELECT CallID, Voice1, Voice2, Voice3, Voice1DE, SpkCheckDE FROM Calls WHERE "
                                          "Voice1 <> '' OR Voice1DE <> '' ORDER BY CallID;")) +
               query(db(), QStringLiteral("SELECT * FROM Patter WHERE ID > 0 ORDER BY ID;"));
    }
    void exportVoice(bool overwrite) {
        setUserName(QStringLiteral("Tester"));
        click(ex().ExOpt(3));
        MessageScript answers{overwrite ? QList<int>{1, 1, 6, 1} : QList<int>{1, 1, 1}};
        click(ex().CmdBut(4));
        ASSERT_FALSE(answers.shown.isEmpty());
        EXPECT_TRUE(answers.shown.last().text.startsWith(QStringLiteral("File has been saved as:")));
    }
    QList<ShownMessage> importVoice(const QString& path, int choice, QList<int> more = {1, 1}) {
        click(ex().ExOpt(4));
        click(ex().CmdBut(4));
        EXPECT_TRUE(ex().OFrame.Visible());
        click(ex().SelOpt(choice));
        fake.fileDialog.answers = {path};
        MessageScript answers{QList<int>{6} + more};
        click(ex().CmdBut(4));
        return answers.shown;
    }
};

TEST_F(VoiceExchange, VoiceDataRoundTripsByteForByte) {
    addVoiceData();
    const QStringList data = voiceData();
    exportVoice(false);
    const QString file = QStringLiteral("/prog/Modules/Tester.vvf");
    ASSERT_TRUE(fake.files.files.contains(file));
    const QByteArray first = fake.files.files.value(file);

    FixtureBase fresh;
    ASSERT_TRUE(openProgramOn(fresh));
    const QList<ShownMessage> shown = importVoice(file, 0);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[2].text, QStringLiteral("Added 3/2 EN/DE alias names.\r\nAdded 2 patter phrases.\r\nAdded 1 voice modules."));
    EXPECT_EQ(voiceData(), data);
    forms().reset();
    ASSERT_TRUE(openProgramOn(fresh));
    exportVoice(true);
    EXPECT_EQ(fake.files.files.value(file), first);
}

TEST_F(VoiceExchange, ReplacingRemovesWhatWasThereAndKeepingAddsOnlyNewNames) {
    addVoiceData();
    exportVoice(false);
    const QString file = QStringLiteral("/prog/Modules/Tester.vvf");
    exec(db(), QStringLiteral("UPDATE Calls SET Voice3 = 'old alias' WHERE CallID = 190;"));
    exec(db(), QStringLiteral("INSERT INTO Patter (ID, Name) VALUES (3, 'old phrase');"));
    // Keeping everything: every name is in use already, nothing is added.
    QList<ShownMessage> shown = importVoice(file, 1, {1});
    EXPECT_EQ(shown.last().text, QStringLiteral("Could not find anything to import."));
    // Replacing everything: the old alias and phrase are gone.
    shown = importVoice(file, 0);
    EXPECT_EQ(query(db(), QStringLiteral("SELECT Voice3 FROM Calls WHERE CallID = 190;")).value(0), QString());
    EXPECT_EQ(query(db(), QStringLiteral("SELECT count(*) FROM Patter WHERE Name = 'old phrase';")).value(0), QStringLiteral("0"));
}

TEST_F(VoiceExchange, DamagedVoiceFilesChangeNothing) {
    addVoiceData();
    const QStringList before = everything(db());
    const QString head = exchange::VoiceFileHeader(QStringLiteral("x"), QDate(2026, 1, 1));
    const QByteArray cases[] = {
        (head + "#0190<cut").toLatin1(),
        (head + "$[01x0                #bad ids]").toLatin1(),
        (head + "#0190<" + QString(200, u'a') + ">").toLatin1(),
        ("VELQUORIN MODULE FILE/" + head.mid(21)).toLatin1(),
        QByteArray(exchange::MaxExchangeFileBytes + 1, '#'),
    };
    for (const QByteArray& bytes : cases) {
        fake.files.addFile(QStringLiteral("/in/bad.vvf"), bytes);
        const QList<ShownMessage> shown = importVoice(QStringLiteral("/in/bad.vvf"), 0, {1});
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_TRUE(shown.last().text.startsWith(QStringLiteral("Could not read file."))) << qPrintable(shown.last().text);
        EXPECT_EQ(everything(db()), before);
    }
}

TEST_F(VoiceExchange, TheShippedVoiceFileIsRefusedInAnyCase) {
    addVoiceData();
    setUserName(QStringLiteral("Tester"));
    click(ex().ExOpt(3));
    fake.fileDialog.answers = {QStringLiteral("/prog/Modules/voicealias.VVF"), QStringLiteral("/prog/Modules/mine")};
    MessageScript answers{QList<int>{1, 7, 1, 1}};
    click(ex().CmdBut(4));
    ASSERT_EQ(answers.shown.size(), 4);
    EXPECT_TRUE(answers.shown[2].text.startsWith(QStringLiteral("'VoiceAlias.vvf' is the default file")));
    EXPECT_TRUE(fake.files.files.contains(QStringLiteral("/prog/Modules/mine.vvf")));
    EXPECT_FALSE(fake.files.files.contains(QStringLiteral("/prog/Modules/voicealias.VVF")));
}

TEST_F(VoiceExchange, RemovalReportsWhatItRemovedAndWhatItKept) {
    addVoiceData();
    click(ex().ExOpt(5));
    ASSERT_EQ(ex().Mode, 5);
    {
        MessageScript answers{QList<int>{7, 7, 7, 1}};
        click(ex().CmdBut(4));
        ASSERT_EQ(answers.shown.size(), 4);
        EXPECT_EQ(answers.shown.last().text, QStringLiteral("5 alias names have been kept.\r\n2 patter phrases have been kept."
                                                            "\r\n1 voice modules have been kept."));
    }
    {
        MessageScript answers{QList<int>{6, 6, 6, 1}};
        click(ex().CmdBut(4));
        ASSERT_EQ(answers.shown.size(), 4);
        EXPECT_EQ(answers.shown.last().text, QStringLiteral("3/2 EN/DE alias names have been removed.\r\n2 patter phrases have "
                                                            "been removed.\r\n1 voice modules have been removed."));
    }
    EXPECT_EQ(voiceData(), QStringList());
}

}  // namespace
