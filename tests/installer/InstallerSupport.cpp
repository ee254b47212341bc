#include "tests/installer/InstallerSupport.h"

#include "platform/db/ConnectString.h"
#include "platform/db/Connection.h"
#include "shell/database/BaseBuilder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace installer::test {

namespace {

QString schemaFor(int version) {
    // Columns deliberately stand in another order than in the current schema.
    QString s =
        "CREATE TABLE Options (OptID INTEGER NOT NULL, Value NUMERIC, Text TEXT);\n"
        "CREATE TABLE Formations (FormID INTEGER NOT NULL, Name TEXT, FGroup NUMERIC, Dancer1 TEXT, Dancer2 TEXT,"
        " Dancer3 TEXT, Dancer4 TEXT, Dancer5 TEXT, Dancer6 TEXT, Dancer7 TEXT, Dancer8 TEXT, \"Index\" INTEGER);\n"
        "CREATE TABLE FormGroups (FGroup INTEGER NOT NULL, \"Index\" INTEGER, Name TEXT);\n"
        "CREATE TABLE Modules (ModID INTEGER NOT NULL, Code TEXT, Name TEXT, CGroup INTEGER, MGroup INTEGER, Tag TEXT,"
        " Text TEXT, Gen INTEGER, Forms TEXT);\n";
    if (version < 120) {
        s += "CREATE TABLE Calls (CallID INTEGER NOT NULL, Name TEXT, CGroup INTEGER, \"Index\" INTEGER, Short TEXT,"
             " Definition TEXT, Gen INTEGER, Var INTEGER, Hex INTEGER);\n"
             "CREATE TABLE Moves (MvID INTEGER NOT NULL, CallID INTEGER, FormID INTEGER, Move TEXT, Roll TEXT);\n";
        return s;
    }
    s += "CREATE TABLE HexMoves (MvID INTEGER NOT NULL, CallID INTEGER, FormID INTEGER, Move TEXT, Roll TEXT);\n"
         "CREATE TABLE HexModules (ModID INTEGER NOT NULL, Name TEXT, Code TEXT, CGroup INTEGER, MGroup INTEGER,"
         " Tag TEXT, Text TEXT, Gen INTEGER, Forms TEXT);\n"
         "CREATE TABLE Patter (ID INTEGER NOT NULL, Name TEXT);\n";
    if (version < 125) {
        s += "CREATE TABLE Calls (CallID INTEGER NOT NULL, Name TEXT, CGroup INTEGER, \"Index\" INTEGER, Short TEXT,"
             " \"Key\" TEXT, Definition TEXT, Beats TEXT, Gen INTEGER, Var INTEGER, Hex INTEGER, Spk TEXT,"
             " SpkCheck INTEGER, Voice1 TEXT, Voice2 TEXT, Voice3 TEXT);\n"
             "CREATE TABLE Moves (MvID INTEGER NOT NULL, CallID INTEGER, FormID INTEGER, Move TEXT, Roll TEXT);\n"
             "CREATE TABLE Buttons (ID INTEGER NOT NULL, Name1 TEXT, Name2 TEXT);\n";
        return s;
    }
    s += "CREATE TABLE Calls (CallID INTEGER NOT NULL, Name TEXT, CGroup INTEGER, \"Index\" INTEGER, Short TEXT,"
         " \"Key\" TEXT, Definition TEXT, Beats TEXT, Gen INTEGER, Var INTEGER, Hex INTEGER, Spk TEXT,"
         " SpkCheck INTEGER, Voice1 TEXT, Voice2 TEXT, Voice3 TEXT, Voice4 TEXT, Voice5 TEXT, Voice6 TEXT,"
         " SpkCheckDE INTEGER, Voice1DE TEXT, Voice2DE TEXT, Voice3DE TEXT, Voice4DE TEXT, Voice5DE TEXT,"
         " Voice6DE TEXT);\n"
         "CREATE TABLE Moves (MvID INTEGER NOT NULL, CallID INTEGER, FormID INTEGER, Move TEXT, Roll TEXT,"
         " Customized INTEGER);\n"
         "CREATE TABLE ManMoves (ID INTEGER NOT NULL, Name TEXT, MForm TEXT, Beats INTEGER, Move TEXT, Hex INTEGER,"
         " FormID INTEGER);\n";
    return s;
}

QMap<QString, QString> rowsFor(int version) {
    QMap<QString, QString> r;
    r["Options"] = QString("OptID\tValue\tText\n3\t%1\t\\N\n11\t7\tuser eleven\n").arg(version);
    QString calls = version < 120 ? "CallID\tName\tCGroup\tIndex\tShort\tDefinition\tGen\tVar\tHex\n"
                                    "650\tMY CALL\t8\t1\tMYC\tmy own call\t1\t0\t0\n"
                                    "-650\t\\N\t8\t\\N\t\\N\t04\t\\N\t\\N\t\\N\n"
                                  : "CallID\tName\tCGroup\tIndex\tShort\tKey\tDefinition\tBeats\tGen\tVar\tHex\t"
                                    "Spk\tSpkCheck\tVoice1\tVoice2\tVoice3\n"
                                    "650\tMY CALL\t8\t1\tMYC\t\\N\tmy own call\t04\t1\t0\t0\tmy call\t-1\t\t\t\n"
                                    "190\tSQUARE THE SET\t1\t1\tSQUARE\t\\N\t\\N\t08\t1\t0\t0\tsquare the set\t0\t"
                                    "get squared\t\t\n";
    if (version >= 125)
        calls = "CallID\tName\tCGroup\tIndex\tShort\tKey\tDefinition\tBeats\tGen\tVar\tHex\tSpk\tSpkCheck\t"
                "Voice1\tVoice2\tVoice3\tVoice4\tVoice5\tVoice6\tSpkCheckDE\tVoice1DE\tVoice2DE\tVoice3DE\t"
                "Voice4DE\tVoice5DE\tVoice6DE\n"
                "650\tMY CALL\t8\t1\tMYC\t\\N\tmy own call\t04\t1\t0\t0\tmy call\t-1\t\t\t\t\t\t\t0\t\t\t\t\t\t\n"
                "190\tSQUARE THE SET\t1\t1\tSQUARE\t\\N\t\\N\t08\t1\t0\t0\tsquare the set\t0\tget squared\t\t\t"
                "\t\t\t0\tsquare dich\t\t\t\t\t\n";
    r["Calls"] = calls;
    r["Moves"] = version >= 125 ? "MvID\tCallID\tFormID\tMove\tRoll\tCustomized\n650002\t650\t2\tMOVE-A\tR\t0\n"
                                : "MvID\tCallID\tFormID\tMove\tRoll\n650002\t650\t2\tMOVE-A\tR\n";
    r["Formations"] = "FormID\tName\tFGroup\tDancer1\tDancer2\tDancer3\tDancer4\tDancer5\tDancer6\tDancer7\tDancer8\t"
                      "Index\n361\tMY FORMATION\t51\t1\t2\t3\t4\t5\t6\t7\t8\t1\n";
    r["FormGroups"] = "FGroup\tIndex\tName\n51\t1\tMY GROUP\n";
    r["Modules"] = "ModID\tCode\tName\tCGroup\tMGroup\tTag\tText\tGen\tForms\n"
                   "1\tCODE-ONE\tMY ROUTINE\t1\t1\t\\N\t\\N\t1\t\\N\n"
                   "2\tCODE-TWO\tMY SECOND ROUTINE\t1\t1\t\\N\t\\N\t1\t\\N\n";
    if (version >= 120) {
        r["HexMoves"] = "MvID\tCallID\tFormID\tMove\tRoll\n650002\t650\t2\tHEXMOVE\tR\n";
        r["HexModules"] = "ModID\tName\tCode\tCGroup\tMGroup\tTag\tText\tGen\tForms\n3\tMY RECTANGLE\tZCODE\t1\t1\t"
                          "\\N\t\\N\t1\t\\N\n";
        r["Patter"] = "ID\tName\n1\tkeep them moving\n2\tsquare the set\n";
    }
    if (version >= 120 && version < 125) r["Buttons"] = "ID\tName1\tName2\n5\tswing it\t\\N\n";
    if (version >= 125) r["ManMoves"] = "ID\tName\tMForm\tBeats\tMove\tHex\tFormID\n1\tMY MANUAL\tF\t4\tM\t0\t2\n";
    return r;
}

}  // namespace

void buildOldDatabase(int version, const QString& path) {
    QString error;
    bool ok;
    if (version >= 126) {
        ok = QFile::copy(VQ_BIN_DIR "/Callbase.dat", path);
    } else {
        shell::BaseText text;
        text.schemaSql = schemaFor(version);
        text.rows = rowsFor(version);
        ok = shell::buildDatabase(text, path, platform::databaseConnectString(), &error);
    }
    ASSERT_TRUE(ok) << error.toStdString();
}

FewKeyRounds::FewKeyRounds(const QString& from, const QString& to, int rounds) { start(from, to, rounds); }

void FewKeyRounds::start(const QString& from, const QString& to, int rounds) {
    auto conn = openDb(from, false);
    ASSERT_TRUE(conn);
    {
        platform::Statement st(*conn, "PRAGMA cipher_default_kdf_iter;");
        ASSERT_TRUE(st.ok() && st.step());
        restore_ = st.columnText(0);
    }
    const QString password = platform::passwordFromConnectString(platform::databaseConnectString());
    {
        QFile empty(to);   // the connection may not make files: an empty file is an empty database
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    QString error;
    ASSERT_TRUE(conn->execScript(QString("PRAGMA cipher_default_kdf_iter = %1;").arg(rounds), &error)) << error.toStdString();
    ASSERT_TRUE(conn->execScript("ATTACH DATABASE '" + QString(to).replace('\'', "''") + "' AS fewer KEY '" +
                                     QString(password).replace('\'', "''") + "';", &error))
        << error.toStdString();
    ASSERT_TRUE(conn->execScript("SELECT sqlcipher_export('fewer'); DETACH DATABASE fewer;", &error)) << error.toStdString();
}

FewKeyRounds::~FewKeyRounds() {
    if (restore_.isEmpty()) return;
    // Any connection sets the default of the process; a new in-memory one is keyed with the few
    // rounds and asks nothing of a file.
    QTemporaryDir dir;
    QString error;
    auto conn = platform::Connection::open(dir.filePath("rounds.dat"), platform::databaseConnectString(), &error,
                                           platform::Connection::Mode::Create);
    if (conn) conn->execScript("PRAGMA cipher_default_kdf_iter = " + restore_ + ";");
}

QMap<QString, QByteArray> snapshot(const QString& folder) {
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The programs' lock files hold nothing (their lock is what counts).
        if (it.fileName().startsWith('.') && it.fileName().endsWith(".lock")) continue;
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) out.insert(path, f.readAll());
    }
    return out;
}

Tree::Tree() {
    oldHome_ = qgetenv("HOME");
    oldDataHome_ = qgetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_HOME");
    // The installer clears what older installers left in the temporary folder: the tree's own.
    oldTemp_ = qgetenv("TMPDIR");
    QDir().mkpath(root() + "/tmp");
    qputenv("TMPDIR", (root() + "/tmp").toLocal8Bit());
    QDir().mkpath(home());
    QDir().mkpath(release());
    qputenv("HOME", home().toLocal8Bit());
}

Tree::~Tree() {
    qputenv("HOME", oldHome_);
    if (oldDataHome_.isNull()) qunsetenv("XDG_DATA_HOME");
    else qputenv("XDG_DATA_HOME", oldDataHome_);
    if (oldTemp_.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", oldTemp_);
}

QString Tree::home() const { return root() + "/home"; }
QString Tree::release() const { return root() + "/release"; }

Places Tree::places() const {
    Places p = Places::forHome(release(), home());
    p.systemPlace = root() + "/opt/velquorin";
    return p;
}

static void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void buildSmallShippedDatabase(const QString& path) {
    ASSERT_TRUE(QFile::copy(VQ_BIN_DIR "/Callbase.dat", path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    auto conn = openDb(path, false);
    ASSERT_TRUE(conn);
    QStringList tables;
    {
        platform::Statement st(*conn, "SELECT name FROM sqlite_master WHERE type = 'table'");
        while (st.step()) tables << st.columnText(0);
    }
    for (const QString& table : tables) {
        if (table.compare("Options", Qt::CaseInsensitive) == 0) continue;
        const QString quoted = '"' + table + '"';
        ASSERT_TRUE(conn->execScript("DELETE FROM " + quoted + " WHERE rowid NOT IN (SELECT rowid FROM " + quoted +
                                     " ORDER BY rowid LIMIT 20);"))
            << table.toStdString();
    }
    ASSERT_TRUE(conn->execScript("VACUUM;"));
}

void Tree::makeRelease(int newVersion, const QString& shippedDb) {
    writeFile(release() + "/VelquorinTEMP", "new program 1.26");
    writeFile(release() + "/VelquorinVoice1TEMP", "new voice program");
    writeFile(release() + "/backupTEMP.txt", "about the backup");
    const QString db = release() + "/CallbaseTEMP.dat";
    ASSERT_TRUE(QFile::copy(shippedDb.isEmpty() ? QStringLiteral(VQ_BIN_DIR "/Callbase.dat") : shippedDb, db));
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    if (newVersion != 126) {
        QString error;
        auto conn = platform::Connection::open(db, platform::databaseConnectString(), &error);
        ASSERT_TRUE(conn);
        ASSERT_TRUE(conn->execScript(QString("UPDATE Options SET Value = %1 WHERE OptID = 3;").arg(newVersion)));
    }
}

void Tree::makeInstallation(const QString& folder, int version, const QString& oldDb) {
    QDir().mkpath(folder);
    writeFile(folder + "/Velquorin", "old program " + QByteArray::number(version));
    writeFile(folder + "/VelquorinVoice1", "old voice program");
    writeFile(folder + "/error.wav", "old sound");
    if (oldDb.isEmpty()) buildOldDatabase(version, folder + "/Callbase.dat");
    else ASSERT_TRUE(QFile::copy(oldDb, folder + "/Callbase.dat"));
    QFile::setPermissions(folder + "/Callbase.dat", QFile::ReadOwner | QFile::WriteOwner);
}

int Answers::operator()(const QString& text, const QString& code) {
    asked.append({code, text});
    QList<int>& list = byCode[code];
    return list.isEmpty() ? 6 : list.takeFirst();
}

QStringList Answers::codes() const {
    QStringList c;
    for (const auto& a : asked) c << a.first;
    return c;
}

platform::ConnectionPtr openDb(const QString& path, bool readOnly) {
    QString error;
    return platform::Connection::open(path, platform::databaseConnectString(), &error,
                                      readOnly ? platform::Connection::Mode::ReadOnly
                                               : platform::Connection::Mode::OpenExisting);
}

QString value(const QString& dbPath, const QString& sql) {
    QString error;
    auto conn = platform::Connection::open(dbPath, platform::databaseConnectString(), &error,
                                           platform::Connection::Mode::ReadOnly);
    if (!conn) return "<" + error + ">";
    platform::Statement st(*conn, sql);
    if (!st.ok() || !st.step()) return "<none>";
    return st.columnText(0);
}

}  // namespace installer::test
