// The start-up check both programs share (the voice companion runs it before its own): a database
// of another version and one with a damaged page are refused with their reasons.
#include "platform/db/ConnectString.h"
#include "shell/database/DatabaseCheck.h"
#include "tests/common/FaultVfs.h"
#include "tests/common/DropFromDatabase.h"
#include "tests/common/TestSupport.h"

#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

TEST(DatabaseCheck, RefusesAnotherVersionAndADamagedPage) {
    const struct {
        const char* what;
        QString options;        // the Options rows ("" keeps the shipped ones)
        const char* damage;     // a table whose page is damaged, or nullptr
        const char* reason;     // nullptr: the check passes
        const char* dropTable = nullptr;    // a table taken out (with dropColumn: its column)
        const char* dropColumn = nullptr;
    } cases[] = {
        {"the shipped database", {}, nullptr, nullptr},
        {"version 125", QStringLiteral("OptID\tValue\tText\n3\t125\t\\N\n"), nullptr, "The Database 125 cannot be used with Version 1.26"},
        {"no version row", QStringLiteral("OptID\tValue\tText\n4\t1\t\\N\n"), nullptr, "version, is missing"},
        {"a damaged page", {}, "Moves", "damaged"},
        {"Moves dropped", {}, nullptr,
         "The Database lacks tables or columns and cannot be used: the table Moves is missing", "Moves"},
        {"Calls without Short", {}, nullptr,
         "The Database lacks tables or columns and cannot be used: the table Calls has no column Short", "Calls", "Short"},
        {"Help without Voice (the companion reads it)", {}, nullptr, "the table Help has no column Voice", "Help", "Voice"},
    };
    for (const auto& c : cases) {
        QMap<QString, QString> rows;
        if (!c.options.isEmpty()) rows.insert(QStringLiteral("Options"), c.options);
        FixtureBase base(rows);
        ASSERT_TRUE(base.ok()) << c.what << ": " << qPrintable(base.error());
        if (c.damage) {
            ASSERT_TRUE(DamageTablePage(base.path(), platform::databaseConnectString(), QLatin1String(c.damage)));
        }
        if (c.dropTable) {
            ASSERT_TRUE(DropFromDatabase(base.path(), QLatin1String(c.dropTable),
                                         c.dropColumn ? QLatin1String(c.dropColumn) : QString()));
        }
        QFile file(base.path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        QString error;
        platform::ConnectionPtr db = base.connect(&error);
        ASSERT_TRUE(db) << c.what << ": " << qPrintable(error);
        const QString reason = startup::CheckDatabase(*db);
        if (!c.reason) {
            EXPECT_EQ(reason, QString()) << c.what;
        } else {
            EXPECT_TRUE(reason.contains(QLatin1String(c.reason))) << c.what << ": \"" << qPrintable(reason) << '"';
        }
        db.reset();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before) << c.what << ": the check writes nothing";
    }
}

// What the check asks of a file is the schema the shipped database is built from, every table
// with its columns as they are spelt there.
TEST(DatabaseCheck, RequiresEveryTableAndColumnOfTheSchema) {
    const std::vector<startup::RequiredTable>& tables = startup::RequiredSchema();
    QStringList names;
    for (const startup::RequiredTable& t : tables) names << t.name;
    EXPECT_EQ(names, (QStringList{"Options", "Calls", "CallGroups", "Moves", "HexMoves", "Formations", "HexForms",
                                  "FormGroups", "Modules", "HexModules", "ModGroups", "PlayMods", "ManMoves", "Fields",
                                  "Patter", "Help"}));
    const auto calls = std::find_if(tables.begin(), tables.end(), [](const auto& t) { return t.name == "Calls"; });
    ASSERT_NE(calls, tables.end());
    EXPECT_EQ(calls->columns.size(), 31);
    EXPECT_EQ(calls->columns.mid(0, 6), (QStringList{"CallID", "CGroup", "Index", "Name", "Short", "Key"}));
    // A table written with a constraint line and comments.
    const auto parsed = startup::SchemaOfSql("-- CREATE TABLE Not (x INTEGER);\nCREATE TABLE T (\n  A INTEGER, -- 0\n"
                                             "  \"B c\" TEXT,\n  \"D\" TEXT,\n  PRIMARY KEY (A)\n);\n");
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].columns, (QStringList{"A", "B c", "D"}));
}

}  // namespace
