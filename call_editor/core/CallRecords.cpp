#include "call_editor/core/CallRecords.h"

#include "routines/RoutineFormat.h"

#include <algorithm>
#include <cmath>

namespace calleditor {

CallIdRange IdRangeOf(int group) {
    if (group >= 0 && group <= 7) return {1, 600};
    if (group == 8) return {601, 900};
    if (group == 9) return {901, 1099};
    return {};
}

int GetNewID(int group, QList<int> ids) {
    const CallIdRange range = IdRangeOf(group);
    if (range.last < range.first) return 0;
    std::sort(ids.begin(), ids.end());
    int counter = range.first - 1;
    for (int id : ids) {
        if (id <= 0) continue;
        if (counter + 1 < id) return id - 1;
        counter = std::max(counter, id);
    }
    return counter + 1;
}

int GetNewID(platform::Connection& conn, int group) {
    QString where;
    if (group >= 0 && group <= 7) where = QStringLiteral("CGroup < 8");
    else if (group == 8 || group == 9) where = QStringLiteral("CGroup = ?");
    else return 0;
    platform::Statement st(conn, QStringLiteral("SELECT CallID FROM Calls WHERE CallID > 0 AND ") + where +
                                     QStringLiteral(" ORDER BY CallID;"));
    if (group == 8 || group == 9) st.bind(1, group);
    QList<int> ids;
    while (st.step()) ids << static_cast<int>(st.columnInt64(0));
    if (!st.done()) return 0;
    return GetNewID(group, ids);
}

QString NewCallRefusal(int id, int group) {
    const QString couldNot = QStringLiteral("Could not save call!");
    const CallIdRange range = IdRangeOf(group);
    if (id <= 0 || range.last < range.first) return couldNot;
    if (id >= range.first && id <= range.last) return {};
    if (group <= 7 && id > 600) return QStringLiteral("Overflow -can only store 600 program calls!");
    if (group == 8 && id > 900) return QStringLiteral("Overflow -can only store 300 custom calls!");
    return couldNot;
}

int ShownCallNumber(int callID, int group) { return group == 8 ? callID - 600 : callID; }

QString NameLengthRefusal(const QString& shortName, const QString& longName) {
    auto tooLong = [](const char* box, const QString& text, int most) {
        return QStringLiteral("%1: at most %2 characters (this one has %3)!").arg(QLatin1String(box)).arg(most).arg(text.size());
    };
    if (shortName.trimmed().size() > MaxShortName) return tooLong("Short Name", shortName.trimmed(), MaxShortName);
    if (longName.trimmed().size() > MaxLongName) return tooLong("Long Name", longName.trimmed(), MaxLongName);
    return QString();
}

QString BeatsRefusal(const QString& typed) {
    bool ok = false;
    const double value = typed.trimmed().toDouble(&ok);
    if (!ok || value == 0) return QString();
    if (std::isfinite(value) && value >= 0.5 && value < MaxBeats + 0.5) return QString();
    return QStringLiteral("Beats: a call takes 1 to %1 beats (\"%2\" is not possible)!").arg(MaxBeats).arg(typed.trimmed());
}

std::optional<CallHeader> ReadCall(platform::Connection& conn, int callID) {
    if (callID == 0) return std::nullopt;
    platform::Statement st(conn, QStringLiteral("SELECT CallID, CGroup, \"Index\", Name, Short, Definition, Beats, Gen "
                                                "FROM Calls WHERE CallID = ?;"));
    st.bind(1, callID);
    if (!st.step()) return std::nullopt;
    CallHeader c;
    c.callID = static_cast<int>(st.columnInt64(0));
    c.group = static_cast<int>(st.columnInt64(1));
    c.index = static_cast<int>(st.columnInt64(2));
    c.name = st.columnText(3);
    c.shortName = st.columnText(4);
    c.definition = st.columnText(5);
    c.beats = st.columnText(6);
    c.hasGen = !st.column(7).isNull();
    c.gen = static_cast<int>(st.columnInt64(7));
    return c;
}

bool NameInUse(platform::Connection& conn, const QString& name, int exceptCallID) {
    platform::Statement st(conn, QStringLiteral("SELECT CallID, Name FROM Calls WHERE CallID > 0 AND Var > -1;"));
    const QString wanted = name.trimmed();
    while (st.step())
        if (st.columnInt64(0) != exceptCallID && st.columnText(1).compare(wanted, Qt::CaseInsensitive) == 0) return true;
    return false;
}

int LargestIndex(platform::Connection& conn, int group) {
    platform::Statement st(conn, QStringLiteral("SELECT MAX(\"Index\") FROM Calls WHERE CallID > 0 AND Var > -1 AND CGroup = ?;"));
    st.bind(1, group);
    return st.step() ? static_cast<int>(st.columnInt64(0)) : 0;
}

bool InsertCall(platform::Connection& conn, const CallHeader& c, bool writeGen) {
    return platform::inTransaction(conn, [&] {
        platform::Statement st(conn, QStringLiteral("INSERT INTO Calls (CallID, CGroup, \"Index\", Name, Short, Definition, "
                                                    "Beats, Gen, Var, Hex, HBeats) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0);"));
        st.bindAll({c.callID, c.group, c.index, c.name, c.shortName, c.definition, c.beats,
                    writeGen ? QVariant(c.gen) : QVariant(0)});
        return st.exec();
    });
}

bool UpdateCall(platform::Connection& conn, int callID, const QString& shortName, const QString& name,
                const QString& definition, std::optional<QString> beats, std::optional<int> gen, bool writeSpoken) {
    if (callID == 0) return false;
    return platform::inTransaction(conn, [&] {
        platform::Statement st(conn, QStringLiteral("UPDATE Calls SET Short = ?, Name = ?, Definition = ? WHERE CallID = ?;"));
        st.bindAll({shortName, name, definition, callID});
        if (!st.exec()) return false;
        if (writeSpoken) {
            platform::Statement s(conn, QStringLiteral("UPDATE Calls SET Spk = ? WHERE CallID = ?;"));
            s.bindAll({name, callID});
            if (!s.exec()) return false;
        }
        if (beats) {
            platform::Statement s(conn, QStringLiteral("UPDATE Calls SET Beats = ? WHERE CallID = ?;"));
            s.bindAll({*beats, callID});
            if (!s.exec()) return false;
        }
        if (gen) {
            platform::Statement s(conn, QStringLiteral("UPDATE Calls SET Gen = ? WHERE CallID = ?;"));
            s.bindAll({*gen, callID});
            if (!s.exec()) return false;
        }
        return true;
    });
}

int CountMoves(platform::Connection& conn, int callID, bool rectangle) {
    platform::Statement st(conn, rectangle ? QStringLiteral("SELECT COUNT(*) FROM HexMoves WHERE CallID = ?;")
                                           : QStringLiteral("SELECT COUNT(*) FROM Moves WHERE CallID = ?;"));
    st.bind(1, callID);
    return st.step() ? static_cast<int>(st.columnInt64(0)) : 0;
}

QStringList RoutinesUsingCall(platform::Connection& conn, int callID) {
    QStringList names;
    if (callID <= 0) return names;
    for (const bool rectangle : {false, true}) {
        if (conn.tableName(rectangle ? QStringLiteral("HexModules") : QStringLiteral("Modules")).isEmpty()) continue;
        platform::Statement st(conn, rectangle ? QStringLiteral("SELECT Name, Code FROM HexModules ORDER BY ModID;")
                                               : QStringLiteral("SELECT Name, Code FROM Modules ORDER BY ModID;"));
        while (st.step())
            if (routines::CallsOfRoutine(st.columnText(1), rectangle).contains(callID))
                names << st.columnText(0).trimmed() + (rectangle ? QStringLiteral(" (rectangle)") : QString());
    }
    return names;
}

bool DeleteCall(platform::Connection& conn, int callID) {
    if (callID == 0) return false;
    return platform::inTransaction(conn, [&] {
        for (const char* sql : {"DELETE FROM Moves WHERE CallID = ?;", "DELETE FROM HexMoves WHERE CallID = ?;",
                                "DELETE FROM Calls WHERE CallID = ?;"}) {
            platform::Statement st(conn, QString::fromLatin1(sql));
            st.bind(1, callID);
            if (!st.exec()) return false;
        }
        return true;
    });
}

std::optional<int> ParseIndexInput(const QString& typed) {
    const QString t = typed.trimmed();
    if (t.isEmpty() || t.size() > 3) return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9') return std::nullopt;
    const int v = t.toInt();
    if (v < 1 || v > 999) return std::nullopt;
    return v;
}

QList<IndexedCall> Renumbered(QList<IndexedCall> rows, int callID, int to) {
    auto moved = std::find_if(rows.begin(), rows.end(), [callID](const IndexedCall& r) { return r.callID == callID; });
    if (moved == rows.end()) return rows;
    const int from = moved->index;
    for (IndexedCall& r : rows) {
        if (r.callID == callID) continue;
        if (to > from && r.index > from && r.index <= to) --r.index;
        else if (to < from && r.index >= to && r.index < from) ++r.index;
    }
    moved->index = to;
    std::stable_sort(rows.begin(), rows.end(), [](const IndexedCall& a, const IndexedCall& b) { return a.index < b.index; });
    for (int i = 0; i < rows.size(); ++i) rows[i].index = i + 1;
    return rows;
}

bool RenumberGroup(platform::Connection& conn, int group, int callID, int to) {
    return platform::inTransaction(conn, [&] {
        QList<IndexedCall> rows;
        {
            platform::Statement st(conn, QStringLiteral("SELECT CallID, \"Index\" FROM Calls WHERE CallID > 0 AND CGroup = ? "
                                                        "AND Var > -1 ORDER BY \"Index\", CallID;"));
            st.bind(1, group);
            while (st.step()) rows.append({static_cast<int>(st.columnInt64(0)), static_cast<int>(st.columnInt64(1))});
            if (!st.done()) return false;
        }
        QHash<int, int> before;
        for (const IndexedCall& r : rows) before[r.callID] = r.index;
        platform::Statement up(conn, QStringLiteral("UPDATE Calls SET \"Index\" = ? WHERE CallID = ?;"));
        for (const IndexedCall& r : Renumbered(rows, callID, to)) {
            if (before.value(r.callID) == r.index) continue;
            up.reset();
            up.bindAll({r.index, r.callID});
            if (!up.exec()) return false;
        }
        return true;
    });
}

QString ResolvedDefinition(platform::Connection& conn, const QString& own) {
    if (!own.startsWith(u'*')) return own;
    int n = 1;
    while (n < own.size() && n < 4 && own[n] >= u'0' && own[n] <= u'9') ++n;
    if (n == 1) return own;
    const int other = own.mid(1, n - 1).toInt();
    if (other == 0) return own;
    platform::Statement st(conn, QStringLiteral("SELECT Definition FROM Calls WHERE CallID = ?;"));
    st.bind(1, other);
    if (!st.step()) return own;
    return st.columnText(0);
}

}  // namespace calleditor
