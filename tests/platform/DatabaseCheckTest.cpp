// The start-up check both programs share (the voice companion runs it before its own): a database
// of another version and one with a damaged page are refused with their reasons.
#include "platform/db/ConnectString.h"
#include "shell/database/DatabaseCheck.h"
#include "tests/common/FaultVfs.h"
#include "tests/common/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(DatabaseCheck, RefusesAnotherVersionAndADamagedPage) {
    const struct {
        const char* what;
        QString options;        // the Options rows ("" keeps the shipped ones)
        const char* damage;     // a table whose page is damaged, or nullptr
        const char* reason;     // nullptr: the check passes
    } cases[] = {
        {"the shipped database", {}, nullptr, nullptr},
        {"version 125", QStringLiteral("OptID\tValue\tText\n3\t125\t\\N\n"), nullptr, "The Database 125 cannot be used with Version 1.26"},
        {"no version row", QStringLiteral("OptID\tValue\tText\n4\t1\t\\N\n"), nullptr, "version, is missing"},
        {"a damaged page", {}, "Moves", "damaged"},
    };
    for (const auto& c : cases) {
        QMap<QString, QString> rows;
        if (!c.options.isEmpty()) rows.insert(QStringLiteral("Options"), c.options);
        FixtureBase base(rows);
        ASSERT_TRUE(base.ok()) << c.what << ": " << qPrintable(base.error());
        if (c.damage) {
            ASSERT_TRUE(DamageTablePage(base.path(), platform::databaseConnectString(), QLatin1String(c.damage)));
        }
        QString error;
        platform::ConnectionPtr db = base.connect(&error);
        ASSERT_TRUE(db) << c.what << ": " << qPrintable(error);
        const QString reason = startup::CheckDatabase(*db);
        if (!c.reason) {
            EXPECT_EQ(reason, QString()) << c.what;
        } else {
            EXPECT_TRUE(reason.contains(QLatin1String(c.reason))) << c.what << ": \"" << qPrintable(reason) << '"';
        }
    }
}

}  // namespace
