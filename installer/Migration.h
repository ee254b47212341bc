// Taking the user's rows from the database of an older installation into the new release's
// database. The old database is only read; every row is copied by column name, so a table of
// another version whose columns stand in another order or are missing cannot shift data into the
// wrong fields. All writes to the new database run in one transaction that is committed only when
// the migration ran through.
#pragma once

#include "installer/FileSteps.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

namespace installer {

class Migration {
public:
    Migration(platform::Connection& oldDb, platform::Connection& newDb, Ask ask);

    // False when a critical row (Options below 4) could not be taken over or the new database
    // refused the commit; the new database is then left as it was.
    bool run();

    // The tables of the old database that could not be read to their end (a damaged page): the
    // migration then stores nothing and run() is false.
    const QStringList& unreadable() const { return unreadable_; }

    int OldMinor = 0;
    bool KeepShortcuts = false, ModulesAsked = false, KeepAliases = false;

    // A row: upper-case column name -> value.
    using Row = QHash<QString, QVariant>;

private:
    QList<Row> select(platform::Connection& db, const QString& table, const QString& where = {});
    // Adds a row with the new table's columns at positions first..last taken from the old row by
    // name (a column the old row lacks is written as 0) and the given values over them.
    bool insert(const QString& table, const Row& old, int first, int last, const Row& set = {});
    bool update(const QString& table, const QString& keyColumn, const QVariant& key, const Row& set);
    bool exists(const QString& table, const QString& keyColumn, const QVariant& key);
    bool keep(const QString& question, const QString& code, const QString& warning, const QString& warnCode);
    bool inNames(const QString& name) const;
    void addName(const QString& name);

    void options();
    void shortcuts();
    bool customCalls();
    void formationGroup();
    bool routines();  // false: the migration ends here
    bool aliases();   // false: the migration ends here
    void patter();

    platform::Connection& old_;
    platform::Connection& new_;
    Ask ask_;
    bool setupError_ = false;
    QStringList unreadable_;
    QSet<QString> nameList_;
};

// The last two digits of a version text ("126" -> 26, "105" -> 5); 0 when it is not a number.
int minorOf(const QString& version);

}  // namespace installer
