#include "installer/Migration.h"

#include <algorithm>

namespace installer {

namespace {
QString quoted(const QString& name) { return '"' + name + '"'; }
QString text(const Migration::Row& r, const char* column) { return r.value(column).toString(); }
qint64 number(const Migration::Row& r, const char* column) { return r.value(column).toLongLong(); }
constexpr int Yes = -1;  // yes/no columns
constexpr int No = 0;
}  // namespace

int minorOf(const QString& version) {
    bool ok = false;
    const int v = version.trimmed().right(2).toInt(&ok);
    return ok ? v : 0;
}

Migration::Migration(platform::Connection& oldDb, platform::Connection& newDb, Ask ask)
    : old_(oldDb), new_(newDb), ask_(std::move(ask)) {}

QList<Migration::Row> Migration::select(platform::Connection& db, const QString& table, const QString& where) {
    QList<Row> rows;
    const QStringList columns = db.columns(table);
    if (columns.isEmpty()) return rows;  // a missing table counts as empty
    const QString tableName = db.tableName(table);
    QString sql = "SELECT ";
    for (int i = 0; i < columns.size(); ++i) sql += (i ? "," : "") + quoted(columns[i]);
    sql += " FROM " + quoted(tableName);
    if (!where.isEmpty()) sql += " WHERE " + where;
    platform::Statement st(db, sql);
    if (!st.ok()) return rows;  // a condition on a column this version lacks: no rows
    while (st.step()) {
        Row r;
        for (int i = 0; i < columns.size(); ++i) r.insert(columns[i].toUpper(), st.column(i));
        rows.append(r);
    }
    // A read that stopped before the end (a damaged page) must not pass for the whole table.
    if (!st.done() && &db == &old_ && !unreadable_.contains(tableName)) unreadable_.append(tableName);
    return rows;
}

bool Migration::insert(const QString& table, const Row& old, int first, int last, const Row& set) {
    const QStringList columns = new_.columns(table);
    QStringList names;
    QVector<QVariant> values;
    for (int i = 0; i < columns.size(); ++i) {
        const QString key = columns[i].toUpper();
        if (set.contains(key)) {
            names.append(quoted(columns[i]));
            values.append(set.value(key));
        } else if (i >= first && i <= last) {
            names.append(quoted(columns[i]));
            values.append(old.contains(key) ? old.value(key) : QVariant(0));
        }
    }
    if (names.isEmpty()) return false;
    QString sql = "INSERT INTO " + quoted(new_.tableName(table)) + " (" + names.join(',') + ") VALUES (";
    for (int i = 0; i < names.size(); ++i) sql += i ? ",?" : "?";
    platform::Statement st(new_, sql + ")");
    if (!st.ok()) return false;
    st.bindAll(values);
    return st.exec();
}

bool Migration::update(const QString& table, const QString& keyColumn, const QVariant& key, const Row& set) {
    const QStringList columns = new_.columns(table);
    QStringList assignments;
    QVector<QVariant> values;
    for (const QString& c : columns)
        if (set.contains(c.toUpper())) {
            assignments.append(quoted(c) + "=?");
            values.append(set.value(c.toUpper()));
        }
    if (assignments.isEmpty()) return true;
    values.append(key);
    platform::Statement st(new_, "UPDATE " + quoted(new_.tableName(table)) + " SET " + assignments.join(',') +
                                     " WHERE " + quoted(keyColumn) + "=?");
    if (!st.ok()) return false;
    st.bindAll(values);
    return st.exec();
}

bool Migration::exists(const QString& table, const QString& keyColumn, const QVariant& key) {
    platform::Statement st(new_, "SELECT 1 FROM " + quoted(new_.tableName(table)) + " WHERE " +
                                     quoted(keyColumn) + "=?");
    if (!st.ok()) return false;
    st.bind(1, key);
    return st.step();
}

bool Migration::keep(const QString& question, const QString& code, const QString& warning,
                     const QString& warnCode) {
    for (;;) {
        if (ask_(question, code) != 7) return true;
        if (ask_(warning, warnCode) == 6) return false;
    }
}

bool Migration::inNames(const QString& name) const { return nameList_.contains(name.trimmed().toLower()); }
void Migration::addName(const QString& name) {
    if (!name.trimmed().isEmpty()) nameList_.insert(name.trimmed().toLower());
}

void Migration::options() {
    for (const Row& r : select(old_, "Options")) {
        const qint64 id = number(r, "OPTID");
        if (id == 3) {
            OldMinor = minorOf(text(r, "VALUE"));
            continue;
        }
        if (!exists("Options", "OptID", id)) continue;
        Row set{{"VALUE", r.value("VALUE")}, {"TEXT", r.value("TEXT")}};
        if (id == 13 && OldMinor < 21) set["TEXT"] = "2";
        if (!update("Options", "OptID", id, set) && id < 4) setupError_ = true;
    }
}

void Migration::shortcuts() {
    if (OldMinor <= 5) return;
    bool asked = false;
    for (const Row& r : select(old_, "Calls", "CallID > 0 AND CGroup < 10")) {
        if (text(r, "KEY").isEmpty()) continue;
        if (!asked) {
            asked = true;
            KeepShortcuts = keep("Do you want to keep your custom shortcuts?", "9182123",
                                 "Custom shortcuts will be discarded!\r\nDo you want to proceed?", "9193124");
        }
        if (!KeepShortcuts) return;
        if (number(r, "CGROUP") != 8 && exists("Calls", "CallID", r.value("CALLID")))
            update("Calls", "CallID", r.value("CALLID"), {{"KEY", r.value("KEY")}});
    }
}

bool Migration::customCalls() {
    const QList<Row> calls = select(old_, "Calls", "CallID > 0 AND CGroup = 8");
    if (calls.isEmpty()) return true;
    if (!keep("Do you want to keep your custom calls and formations?", "9202123",
              "Custom calls and formations will be discarded!\r\n"
              "-note that this will disable modules where you have used these calls-\r\n"
              "Do you want to proceed?",
              "9213124"))
        return false;
    for (const Row& r : calls) {
        Row set{{"CALLID", r.value("CALLID")}, {"INDEX", r.value("INDEX")}, {"SHORT", r.value("SHORT")},
                {"NAME", r.value("NAME")},     {"DEFINITION", r.value("DEFINITION")}, {"GEN", r.value("GEN")},
                {"CGROUP", 8}, {"VAR", 0}, {"HEX", 1}, {"HBEATS", 0}, {"HEXZ", No}, {"CT4", No}, {"OUT4", No},
                {"SPK", r.value("NAME")}};
        if (KeepShortcuts) set["KEY"] = r.value("KEY");
        set["BEATS"] = OldMinor >= 10 ? r.value("BEATS") : QVariant(QString());
        insert("Calls", {}, 1, 0, set);
    }
    if (OldMinor < 10) {
        for (const Row& r : select(old_, "Calls", "CallID < 0 AND CGroup = 8"))
            update("Calls", "CallID", -number(r, "CALLID"), {{"BEATS", r.value("DEFINITION")}});
    }
    return true;
}

void Migration::formationGroup() {
    for (const Row& r : select(old_, "Formations", "FormID > 360")) insert("Formations", r, 0, 39);
    if (OldMinor > 24) {
        const QList<Row> moved = select(old_, "Moves", "Customized <> 0");
        if (!moved.isEmpty() &&
            ask_("You have made modifications to " + QString::number(moved.size()) +
                     " regular Velquorin moves. Do you want to keep those?",
                 "9222123") != 7) {
            for (const Row& r : moved) {
                if (exists("Moves", "MvID", r.value("MVID")))
                    update("Moves", "MvID", r.value("MVID"),
                           {{"MOVE", r.value("MOVE")}, {"ROLL", r.value("ROLL")}, {"CUSTOMIZED", Yes}});
                else
                    insert("Moves", r, 0, 4, {{"CUSTOMIZED", Yes}});
            }
        }
    }
    for (const Row& r : select(old_, "Moves", "CallID > 600 OR FormID > 360"))
        if (number(r, "CALLID") < 900) insert("Moves", r, 0, 4);
    if (OldMinor > 9)
        for (const Row& r : select(old_, "HexMoves", "CallID > 600 AND CallID < 901")) insert("HexMoves", r, 0, 4);
    for (const Row& r : select(old_, "FormGroups", "FGroup > 50")) insert("FormGroups", r, 0, 11);
}

bool Migration::routines() {
    const QList<Row> modules = select(old_, "Modules", "ModID > 0");
    const QList<Row> hexModules = OldMinor >= 10 ? select(old_, "HexModules", "ModID > 0") : QList<Row>{};
    const QList<Row> manMoves = OldMinor >= 23 ? select(old_, "ManMoves") : QList<Row>{};
    if (modules.isEmpty() && hexModules.isEmpty() && manMoves.isEmpty()) return OldMinor >= 20;
    const QString question = modules.isEmpty() && hexModules.isEmpty()
                                 ? QStringLiteral("Do you want to keep your saved manual calls?")
                                 : QStringLiteral("Do you want to keep your saved modules and manual calls?");
    ModulesAsked = keep(question, "9222123", "Custom modules will be discarded!\r\n\r\nDo you want to proceed?",
                        "9233124");
    if (ModulesAsked) {
        for (const Row& r : modules) insert("Modules", r, 0, 8);
        for (const Row& r : hexModules) insert("HexModules", r, 0, 8);
        qint64 next = 0;
        platform::Statement top(new_, "SELECT MAX(ID) FROM ManMoves");
        if (top.ok() && top.step()) next = top.columnInt64(0);
        for (const Row& r : manMoves) insert("ManMoves", r, 1, 7, {{"ID", ++next}});
    }
    // An installation this old ends here, whether its routines were kept or not: it has no
    // aliases, and its phrases (if any) must not replace the shipped ones.
    return OldMinor >= 20;
}

bool Migration::aliases() {
    if (OldMinor > 19)
        KeepAliases = keep("Do you want to keep your customized voice commands (aliases)?", "9242123",
                           "Voice aliases will be discarded!\r\n\r\nDo you want to proceed?", "9233124");
    const QStringList voices{"VOICE1", "VOICE2", "VOICE3", "VOICE4", "VOICE5", "VOICE6"};
    const QStringList voicesDE{"VOICE1DE", "VOICE2DE", "VOICE3DE", "VOICE4DE", "VOICE5DE", "VOICE6DE"};
    nameList_.clear();
    QSet<qint64> speakable;
    for (const Row& r : select(new_, "Calls", "CGroup <> 9 AND Gen < 2 AND Hex < 2 AND Var > -1 ORDER BY CallID")) {
        speakable.insert(number(r, "CALLID"));
        addName(text(r, "SPK"));
        if (KeepAliases) {
            Row set{{"SPKCHECK", Yes}};
            for (const QString& v : voices) set[v] = QString();
            if (OldMinor > 21)
                for (const QString& v : voicesDE) set[v] = QString();
            update("Calls", "CallID", r.value("CALLID"), set);
        } else {
            for (const QString& v : voices) addName(r.value(v).toString());
        }
    }
    if (!KeepAliases) return true;
    auto take = [&](qint64 id, const QString& field, const QString& value) {
        if (value.trimmed().isEmpty() || inNames(value)) return false;
        update("Calls", "CallID", id, {{field, value}});
        addName(value);
        return true;
    };
    if (OldMinor == 20) {
        for (const Row& r : select(old_, "Calls")) {
            const qint64 id = number(r, "CALLID");
            if (!speakable.contains(id)) continue;
            if (take(id, "VOICE1", text(r, "VOICE1"))) update("Calls", "CallID", id, {{"SPKCHECK", No}});
            take(id, "VOICE2", text(r, "VOICE2"));
            take(id, "VOICE3", text(r, "VOICE3"));
        }
        for (const Row& r : select(old_, "Buttons")) {
            const qint64 id = number(r, "ID");
            if (!speakable.contains(id)) continue;
            if (take(id, "VOICE1", text(r, "NAME1"))) update("Calls", "CallID", id, {{"SPKCHECK", No}});
            take(id, "VOICE2", text(r, "NAME2"));
        }
        return false;
    }
    for (const Row& r : select(old_, "Calls")) {
        const qint64 id = number(r, "CALLID");
        if (!speakable.contains(id)) continue;
        update("Calls", "CallID", id, {{"SPKCHECK", r.value("SPKCHECK")}});
        for (const QString& v : voices) take(id, v, r.value(v).toString());
        if (OldMinor > 21) {
            update("Calls", "CallID", id, {{"SPKCHECKDE", r.value("SPKCHECKDE")}});
            for (const QString& v : voicesDE) take(id, v, r.value(v).toString());
        }
    }
    return true;
}

void Migration::patter() {
    if (!keep("Do you want to keep your patter phrases and voice modules?", "9262123",
              "Patter phrases and voice modules will be discarded!\r\n\r\nDo you want to proceed?", "9233124"))
        return;
    const QList<Row> oldRows = select(old_, "Patter", "ID > 0");
    if (oldRows.isEmpty()) return;  // nothing to keep: the shipped phrases stay
    qint64 nextModule = 1500;
    for (const Row& r : select(new_, "Patter", "ID > 0 ORDER BY ID")) {
        const qint64 id = number(r, "ID");
        if (id < 1500) {
            platform::Statement del(new_, "DELETE FROM Patter WHERE ID = ?");
            del.bind(1, id);
            del.exec();
        } else if (id > 1500) {
            addName(text(r, "NAME").trimmed().mid(21));
            nextModule = std::max(nextModule, id);
        }
    }
    qint64 nextPhrase = 0;
    for (const Row& r : oldRows) {
        const qint64 id = number(r, "ID");
        const QString name = text(r, "NAME");
        if (id < 1500) {
            if (inNames(name)) continue;
            if (++nextPhrase <= 200) insert("Patter", {}, 1, 0, {{"ID", nextPhrase}, {"NAME", name}});
        } else if (id > 1500) {
            if (inNames(name.trimmed().mid(21))) continue;
            if (++nextModule <= 1700) insert("Patter", {}, 1, 0, {{"ID", nextModule}, {"NAME", name}});
        }
    }
}

bool Migration::run() {
    setupError_ = false;
    unreadable_.clear();
    if (!new_.begin()) return false;
    options();
    if (setupError_ || !unreadable_.isEmpty()) {
        new_.rollback();
        return false;
    }
    shortcuts();
    if (customCalls()) formationGroup();
    if (routines() && aliases()) patter();
    if (!unreadable_.isEmpty()) {
        // Part of the old database could not be read: nothing half-taken is stored.
        new_.rollback();
        return false;
    }
    if (!new_.commit()) {
        new_.rollback();
        return false;
    }
    return true;
}

}  // namespace installer
