/*
 * Judges the formation editor's entries and writes them as stored rows. The checks at the top work
 * on plain text and icon places and touch no database. Below them, reading functions find which
 * calls, routines and groups refer to a formation, and their answers decide what may be deleted.
 * StoreFormation goes from group to formation row to fields to keys, each stage using the id or
 * data of the one before. The writes run in a transaction that a false undoes, so a helper that
 * fails must pass its false upwards.
 */
#include "formation_editor/FormationSave.h"

#include "engine/RecognitionKeys.h"
#include "formation_editor/SearchQueries.h"
#include "routines/RoutineFormat.h"

#include <algorithm>
#include <cmath>

namespace formeditor {

namespace {

double numberOf(const QString& text) { return text.trimmed().toDouble(); }

// isDigit also accepts digits of other scripts, so the code limit keeps the subtraction to
// '0'..'9'. Every other character reads as 0, which callers must allow for.
int digitOf(QChar c) { return c.isDigit() && c.unicode() < 128 ? c.unicode() - '0' : 0; }

const char* const GroupColumns[12] = {"ActHD", "ActSD",   "ActCT",   "ActEND", "ActVCT",  "ActVEND",
                                      "ActINF", "ActOUTF", "ActBX", "ActBL", "ActCPL1", "ActCPL2"};
const char* const OutColumns[4] = {"OutAL", "OutSW", "OutSWPR", "OutHOME"};

QString table(const FormTraits& t) { return QLatin1String(t.table); }

bool run(platform::Connection& conn, const QString& sql, const QVector<QVariant>& values) {
    platform::Statement st(conn, sql);
    if (!st.ok()) return false;
    st.bindAll(values);
    return st.exec();
}

}  // namespace

// ---- Checks -------------------------------------------------------------------------------------------

bool ReadsAsNumber(const QString& text) {
    bool ok = false;
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    t.toDouble(&ok);
    return ok;
}

// Reports the first fault met, position before facing within a pair. An icon at left 1000, top 400
// with facing 20 needs its partner at exactly 3400, 4000 with facing (20 + 16) % 32 = 4.
SymmetryFault CheckSymmetry(const std::array<IconPlace, 13>& icons) {
    for (int i = 1; i <= 4; ++i) {
        const IconPlace& a = icons[i];
        const IconPlace& b = icons[i + 4];
        if (b.left != 4400 - a.left || b.top != 4400 - a.top) return SymmetryFault::Position;
        if (b.facing != (a.facing + 16) % 32) return SymmetryFault::Facing;
    }
    return SymmetryFault::None;
}

// t.icons must not exceed 12, the last index of the array. The limit is inclusive: with equal
// tops, lefts of 1000 and 1300 share a spot, 1000 and 1301 do not.
std::optional<std::pair<int, int>> SharedSpot(const FormTraits& t, const std::array<IconPlace, 13>& icons) {
    for (int a = 1; a <= t.icons; ++a)
        for (int b = a + 1; b <= t.icons; ++b)
            if (std::abs(icons[a].left - icons[b].left) <= 300 && std::abs(icons[a].top - icons[b].top) <= 300) return std::pair{a, b};
    return std::nullopt;
}

bool SimilarLayout(const FormTraits& t, const std::array<IconPlace, 13>& icons, const std::array<IconPlace, 13>& row) {
    std::array<bool, 13> taken{};
    // The last dancer of the row, among those not taken, near icon i with its facing; 0 none.
    auto near = [&](int i) {
        int found = 0;
        for (int j = 1; j <= t.icons; ++j)
            if (!taken[j] && std::abs(row[j].left - icons[i].left) <= 300 && std::abs(row[j].top - icons[i].top) <= 300 &&
                row[j].facing == icons[i].facing)
                found = j;
        return found;
    };
    // The first half is searched while no dancer is taken; its finds are kept here and marked
    // together afterwards. Marking inside the loop would change what the later icons of that half
    // can find.
    std::array<int, 13> firstHalf{};
    for (int i = 1; i <= t.half; ++i)
        if ((firstHalf[i] = near(i)) == 0) return false;
    for (int i = 1; i <= t.half; ++i) taken[firstHalf[i]] = true;
    for (int i = t.half + 1; i <= t.icons; ++i)
        if (near(i) == 0) return false;
    return true;
}

// Tests the row as stored first, then turns the same copy a quarter further after each miss, so
// the turns add up while icons stays as it is.
bool SimilarInAnyOrientation(const FormTraits& t, const std::array<IconPlace, 13>& icons, const std::array<IconPlace, 13>& row) {
    std::array<IconPlace, 13> turned = row;
    for (int quarter = 0; quarter < 4; ++quarter) {
        if (SimilarLayout(t, icons, turned)) return true;
        for (int k = 1; k <= t.icons; ++k) turned[k] = FlipQuarter(t, turned[k]);
    }
    return false;
}

// Keeps the largest digit so far in m; a digit must exceed it, or be 0 or 1. With maxDigit 8,
// "125" and "1250" pass, and "152" fails at the 2. A character that is no digit counts as 0 here;
// DigitsOnly is the test that refuses it.
bool ActBoxPasses(const QString& box, int maxDigit) {
    if (box.isEmpty()) return true;
    if (!ReadsAsNumber(box)) return false;
    if (numberOf(box) == 0) return true;
    int m = 0;
    for (QChar c : box) {
        const int v = digitOf(c);
        if (v > maxDigit) return false;
        if (v > m) m = v;
        else if (v != 0 && v != 1) return false;
    }
    return true;
}

bool DigitsOnly(const QString& box) {
    for (QChar c : box.trimmed())
        if (c < u'0' || c > u'9') return false;
    return true;
}

bool SquarePairPasses(const QString& box) {
    const QString t = box.trimmed();
    if (t.isEmpty() || (DigitsOnly(t) && t.toInt() == 0)) return true;
    if (t.size() != 2 || !DigitsOnly(t) || t[0] == t[1]) return false;
    for (QChar c : t)
        if (c < u'1' || c > u'8') return false;
    return true;
}

// Each box becomes one number, so the rules can be put on a and b alone. "07" and "12" give 7 and
// 12 and pass; "5" beside an empty box fails as half a pair; "13" gives -1 and fails whatever the
// other holds.
bool RectanglePairPasses(const QString& first, const QString& second) {
    auto number = [](const QString& box) {   // 0 none, -1 not a dancer number
        const QString t = box.trimmed();
        if (t.isEmpty()) return 0;
        if (!DigitsOnly(t) || t.size() > 2) return -1;
        const int n = t.toInt();
        return n <= 12 ? n : -1;
    };
    const int a = number(first), b = number(second);
    if (a < 0 || b < 0) return false;
    if (a == 0 && b == 0) return true;
    return a > 0 && b > 0 && a != b;
}

bool BoxesShare(const QString& first, const QString& second) {
    if (first.isEmpty()) return false;
    auto zero = [](const QString& s) { return s.isEmpty() || (ReadsAsNumber(s) && numberOf(s) == 0); };
    // Two boxes without dancers must not clash over the character 0 they both show, so they leave
    // before the comparison. "12" and "23" do share, through the 2.
    if (ReadsAsNumber(first) && numberOf(first) == 0 && zero(second)) return false;
    for (QChar c : first)
        if (second.contains(c)) return true;
    return false;
}

bool ArrBoxesPass(const QStringList& boxes, int maxValue) {
    for (int k = 0; k < boxes.size(); ++k) {
        const QString& b = boxes[k];
        if (b.isEmpty()) continue;
        if (!ReadsAsNumber(b)) return false;
        const double v = numberOf(b);
        if (v < 1 || v > maxValue) return false;
        for (int j = 0; j < boxes.size(); ++j)
            if (j != k && boxes[j] == b) return false;
    }
    return true;
}

bool OutBoxPasses(const QString& box, int maxDigit) {
    if (box.isEmpty()) return true;
    if (!ReadsAsNumber(box)) return false;
    // A plain 0 has to leave here, because the loop refuses every 0.
    if (numberOf(box) == 0) return true;
    if (box.size() > maxDigit) return false;
    std::array<bool, 10> seen{};
    for (QChar c : box) {
        const int v = digitOf(c);
        // Signs, points and blanks read as 0 and fail at v < 1. With maxDigit 4, "3124" passes,
        // "313" fails at the second 3 and "15" at the 5.
        if (v < 1 || v > maxDigit || seen[v]) return false;
        seen[v] = true;
    }
    return true;
}

bool SearchGroupPasses(const QString& box) {
    const QString t = box.trimmed();
    return t.isEmpty() || t == u"0" || (ReadsAsNumber(box) && DigitsOnly(t));
}

// Turns the boxes round: a box holds a place, and the code lists the box numbers by place. Boxes
// "2", "3", "1" give "312", because 1 stands in box 3, 2 in box 1 and 3 in box 2. An empty box
// adds nothing, so the code is then shorter than the list.
QString ArrCodeOf(const QStringList& boxes) {
    QString code;
    for (int g = 1; g <= boxes.size(); ++g)
        for (int k = 0; k < boxes.size(); ++k)
            if (ReadsAsNumber(boxes[k]) && std::lround(numberOf(boxes[k])) == g) code += QString::number(k + 1);
    return code;
}

QString GroupColumnValue(const QString& box) {
    return ReadsAsNumber(box) && numberOf(box) != 0 ? box.trimmed() : QString();
}

// The clamp keeps each number within two digits, so every box keeps its fixed place in the joined
// text.
QString PairsOf(const QStringList& boxes) {
    QString pairs;
    for (const QString& b : boxes) pairs += engine::Digits(std::clamp(engine::NumericValue(b), 0, 99), 2);
    return pairs;
}

// ---- What refers to a formation ---------------------------------------------------------------------------

RoutineFormations FormationsOfRoutine(const QString& code, bool rectangle) {
    RoutineFormations f;
    const routines::RoutineCodeReading reading = routines::ReadRoutineCode(code, rectangle);
    if (!reading.ok) return f;
    for (const QString& record : reading.records) {
        if (rectangle) {
            const engine::HexStep step = engine::ReadHexStep(record);
            if (!step.valid) continue;
            if (step.state.formID > 0) f.rectangle.insert(step.state.formID);
            // A rectangle step can also hold a square formation for its centre, so a rectangle
            // routine can keep a square formation in use.
            if (step.state.centre && step.state.centreFormID > 0) f.square.insert(step.state.centreFormID);
        } else {
            const routines::SquareStep step = routines::ReadSquareStep(record);
            if (step.valid && step.state.formID > 0) f.square.insert(step.state.formID);
        }
    }
    // The start formation is read separately from the first record and joins the set of the
    // routine's own floor.
    if (!reading.records.isEmpty()) {
        const int start = routines::RoutineStartFormID(reading.records.first(), rectangle);
        if (start > 0) (rectangle ? f.rectangle : f.square).insert(start);
    }
    return f;
}

FormationUse UseOf(platform::Connection& conn, const FormTraits& t, int formID) {
    FormationUse use;
    {
        platform::Statement st(conn, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t.moves) +
                                         QStringLiteral(" WHERE FormID = ?;"));
        st.bind(1, formID);
        if (st.step()) use.startingCalls = static_cast<int>(st.columnInt64(0));
    }
    {
        platform::Statement st(conn, QStringLiteral("SELECT Move FROM ") + QLatin1String(t.moves) + QLatin1Char(';'));
        while (st.step()) {
            // Separates blocks from calls: if ActEndIDs gives 5, 5, 7 for a move and formID is 5,
            // endingBlocks grows by 2 and endingCalls by 1.
            const int before = use.endingBlocks;
            for (int id : ActEndIDs(st.columnText(0)))
                if (id == formID) ++use.endingBlocks;
            if (use.endingBlocks > before) ++use.endingCalls;
        }
    }
    // Both routine tables are read for either floor, because of the square centres in rectangle
    // routines. A routine counts once, however many of its steps use the formation.
    for (const bool rectRoutines : {false, true}) {
        platform::Statement st(conn, rectRoutines ? QStringLiteral("SELECT Code, Name FROM HexModules ORDER BY ModID;")
                                                  : QStringLiteral("SELECT Code, Name FROM Modules ORDER BY ModID;"));
        while (st.step()) {
            const RoutineFormations f = FormationsOfRoutine(st.columnText(0), rectRoutines);
            if (!(t.rectangle ? f.rectangle : f.square).contains(formID)) continue;
            ++use.routines;
            use.routineNames << st.columnText(1).trimmed() + (rectRoutines ? QStringLiteral(" (rectangle)") : QString());
        }
    }
    return use;
}

QList<int> UnusedGroups(platform::Connection& conn, int keep) {
    // FormGroups serves both floors, so a group is in use when a formation of either table names
    // it. Reading one table alone would offer the other floor's groups for deletion.
    QSet<int> used;
    for (const char* tbl : {"Formations", "HexForms"}) {
        platform::Statement st(conn, QStringLiteral("SELECT DISTINCT FGroup FROM ") + QLatin1String(tbl) +
                                         QStringLiteral(" WHERE FormID > 0 AND FGroup IS NOT NULL;"));
        while (st.step()) used.insert(static_cast<int>(std::lround(st.column(0).toDouble())));
    }
    // The label columns are looked up first, so that the query names just those the table has.
    const QStringList columns = conn.columns(QStringLiteral("FormGroups"));
    QStringList labels;
    for (int k = 1; k <= 8; ++k)
        if (columns.contains(QStringLiteral("Lab%1").arg(k), Qt::CaseInsensitive)) labels << QStringLiteral("Lab%1").arg(k);
    // Joins the labels into one text, for Lab1 and Lab2 COALESCE(Lab1, '') || COALESCE(Lab2, '').
    // Without COALESCE a single NULL would make the whole text NULL and hide the other labels.
    const QString labelText = labels.isEmpty() ? QStringLiteral("''")
                                               : QStringLiteral("COALESCE(") + labels.join(QStringLiteral(", '') || COALESCE(")) +
                                                     QStringLiteral(", '')");
    platform::Statement st(conn, QStringLiteral("SELECT FGroup, \"Index\", COALESCE(CTText, ''), ") + labelText +
                                     QStringLiteral(" FROM FormGroups;"));
    QList<int> unused;
    while (st.step()) {
        const int id = static_cast<int>(st.columnInt64(0));
        const int index = static_cast<int>(st.columnInt64(1));
        const QString mark = st.columnText(2);
        const QString labelsHeld = st.columnText(3).trimmed();
        if (id == keep || used.contains(id)) continue;
        if (index == 49 || index == 50 || id == 49 || id == 50) continue;
        if (!(mark.isEmpty() || mark == u"H") || !labelsHeld.isEmpty()) continue;
        unused << id;
    }
    return unused;
}

// ---- Writes ---------------------------------------------------------------------------------------------------

namespace {

bool removeUnusedGroups(platform::Connection& conn, int keep) {
    // UnusedGroups returns a finished list, so nothing is deleted while its query is running.
    // Deletes made before a failure are undone by the caller's transaction.
    for (int id : UnusedGroups(conn, keep))
        if (!run(conn, QStringLiteral("DELETE FROM FormGroups WHERE FGroup = ?;"), {id})) return false;
    return true;
}

bool writeOwnKeys(platform::Connection& conn, const FormTraits& t, const FormationWrite& w, int formID) {
    QStringList fields;
    for (int k = 1; k <= t.icons; ++k) fields << w.dancers[k];
    // The keys come from the entries in w, not from the table. The 4 or 6 must stay equal to
    // leading in SetKeys, or a Save and a Finish could key the same layout differently.
    const engine::FormationKeys keys = engine::RecordKeys(fields, t.rectangle ? 6 : 4, t.rectangle ? 0 : w.asym);
    return run(conn, QStringLiteral("UPDATE ") + table(t) + QStringLiteral(" SET Key1 = ?, Key2 = ? WHERE FormID = ?;"),
               {keys.key1, keys.key2, formID});
}

}  // namespace

StoreResult StoreFormation(platform::Connection& conn, const FormTraits& t, const FormationWrite& w,
                           const std::optional<NewGroup>& group, const DuplicateQuestion& duplicate) {
    StoreResult result;
    // The lambda returns just true or false, so the reason for a refusal travels out through this
    // variable. It stays Failed unless an id range is full or the key rebuild is stopped.
    StoreOutcome refusal = StoreOutcome::Failed;
    const bool stored = platform::inTransaction(conn, [&] {
        int fgroup = w.fgroup;
        if (group) {
            const NewIdResult id = NewNum(conn, group->kind, t.rectangle);
            if (id.refused) {
                refusal = StoreOutcome::GroupsFull;
                return false;
            }
            fgroup = id.id;
            // The rectangle editor lists only marked groups: the groups it creates carry its mark.
            if (!run(conn, QStringLiteral("INSERT INTO FormGroups (FGroup, Name, \"Index\", CTText) VALUES (?, ?, ?, ?);"),
                     {fgroup, group->name, fgroup, t.rectangle ? QVariant(QStringLiteral("H")) : QVariant(QString())}))
                return false;
            // The new group is kept by its id, as no formation names it until the update below.
            if (!removeUnusedGroups(conn, fgroup)) return false;
        }
        int formID = w.formID;
        // A new formation starts as a bare row with its id and default map; the update below then
        // fills new and existing rows by the same path.
        if (formID == 0) {
            const NewIdResult id = NewNum(conn, w.newKind, t.rectangle);
            if (id.refused) {
                refusal = StoreOutcome::FormationsFull;
                return false;
            }
            formID = id.id;
            if (!run(conn, QStringLiteral("INSERT INTO ") + table(t) + QStringLiteral(" (FormID, ArrCode) VALUES (?, ?);"),
                     {formID, t.rectangle ? QStringLiteral("12345678") : QStringLiteral("123456")}))
                return false;
            result.createdFormation = true;
        }
        // sets and values grow side by side: each question mark added to one needs its value added
        // to the other in the same order, with formID last for the WHERE. One out of step would
        // shift later values into the wrong columns.
        QStringList sets;
        QVector<QVariant> values;
        for (int k = 1; k <= t.icons; ++k) {
            sets << QStringLiteral("Dancer%1 = ?").arg(k);
            values << w.dancers[k];
        }
        sets << QStringLiteral("Name = ?") << QStringLiteral("Description = ?") << QStringLiteral("FGroup = ?");
        values << w.name << w.description << static_cast<double>(fgroup);
        if (!t.rectangle) {
            sets << QStringLiteral("Asym = ?");
            values << w.asym;
        }
        if (w.placeInGroup) {
            // MAX gives one row even for a group without other formations, so a missing row means
            // an error. The formation itself is left out, or its own Index would push it further
            // down.
            platform::Statement st(conn, QStringLiteral("SELECT MAX(\"Index\") FROM ") + table(t) +
                                             QStringLiteral(" WHERE FGroup = ? AND FormID > 0 AND FormID <> ?;"));
            st.bindAll({fgroup, formID});
            if (!st.step()) return false;
            sets << QStringLiteral("\"Index\" = ?");
            values << static_cast<int>(st.columnInt64(0)) + 1;
        }
        if (w.finish) {
            if (!t.rectangle) {
                sets << QStringLiteral("MirrDef = ?");
                values << w.mirrDef;
            }
            sets << QStringLiteral("ArrCode = ?");
            values << w.arrCode;
            // Positions 9 to 18 map to GroupColumns[0] to [9] on both floors; the square goes on
            // to 20 for the last two columns.
            for (int k = 9; k <= (t.rectangle ? 18 : 20); ++k) {
                sets << QLatin1String(GroupColumns[k - 9]) + QStringLiteral(" = ?");
                values << w.groups[k];
            }
            if (t.rectangle) {
                sets << QStringLiteral("Pairs = ?");
                values << w.pairs;
            }
            for (int k = 0; k < 4; ++k) {
                sets << QLatin1String(OutColumns[k]) + QStringLiteral(" = ?");
                values << w.outs[k];
            }
            sets << QStringLiteral("SGroup = ?");
            values << w.sgroup;
        } else {
            // A Save gives a row without an arrangement map the default one.
            sets << QStringLiteral("ArrCode = CASE WHEN ArrCode IS NULL OR ArrCode = '' OR ArrCode = '0' THEN ? ELSE ArrCode END");
            values << (t.rectangle ? QStringLiteral("12345678") : QStringLiteral("123456"));
        }
        values << formID;
        platform::Statement up(conn, QStringLiteral("UPDATE ") + table(t) + QStringLiteral(" SET ") +
                                         sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE FormID = ?;"));
        if (!up.ok()) return false;
        up.bindAll(values);
        if (!up.exec()) return false;
        if (w.finish) {
            // Has to follow the update, since SetKeys reads this row from the table too. SetKeys
            // lets the rows before a stop keep their new keys; the false returned here takes those
            // back with everything else.
            const SetKeysOutcome keys = SetKeys(conn, t.rectangle, duplicate);
            if (keys == SetKeysOutcome::Cancelled) refusal = StoreOutcome::KeysCancelled;
            if (keys != SetKeysOutcome::Done) return false;
        } else if (!writeOwnKeys(conn, t, w, formID)) {
            return false;
        }
        result.formID = formID;
        result.fgroup = fgroup;
        return true;
    });
    if (!stored) {
        // result may already carry an id or createdFormation from work that was undone, so a fresh
        // one is returned.
        StoreResult failed;
        failed.outcome = refusal;
        return failed;
    }
    result.outcome = StoreOutcome::Stored;
    return result;
}

bool RemoveFormation(platform::Connection& conn, const FormTraits& t, int formID) {
    return platform::inTransaction(conn, [&] {
        if (UseOf(conn, t, formID).used()) return false;
        platform::Statement del(conn, QStringLiteral("DELETE FROM ") + table(t) + QStringLiteral(" WHERE FormID = ?;"));
        del.bind(1, formID);
        if (!del.exec()) return false;
        // Runs after the delete, because until then the formation's own row would keep its group
        // in use.
        return removeUnusedGroups(conn, 0);
    });
}

// Moving 2 to 4 among A 2, B 1, C 3, D 4 gives A 4, C 2 and D 3; B keeps 1 and is not returned.
// Moving upwards in the list shifts those between by +1 instead.
QList<QPair<int, int>> Reordered(const QList<QPair<int, int>>& rows, int from, int to) {
    QList<QPair<int, int>> changed;
    if (from == to) return changed;
    bool moved = false;
    for (const auto& [formID, index] : rows) {
        int now = index;
        // If several rows share the old Index, the first in the list moves and the others stay.
        if (index == from && !moved) {
            now = to;
            moved = true;
        } else if (to > from && index > from && index <= to) {
            now = index - 1;
        } else if (to < from && index >= to && index < from) {
            now = index + 1;
        }
        if (now != index) changed.append({formID, now});
    }
    return changed;
}

bool ReorderFormation(platform::Connection& conn, const FormTraits& t, int fgroup, int formID, int to) {
    if (to < 1 || to > 999) return false;
    return platform::inTransaction(conn, [&] {
        QList<QPair<int, int>> rows;
        int from = -1;
        {
            platform::Statement st(conn, QStringLiteral("SELECT FormID, \"Index\" FROM ") + table(t) +
                                             QStringLiteral(" WHERE FGroup = ? ORDER BY \"Index\";"));
            st.bind(1, fgroup);
            while (st.step()) {
                const int id = static_cast<int>(st.columnInt64(0));
                const int index = static_cast<int>(st.columnInt64(1));
                if (id == formID) from = index;
                else rows.append({id, index});
            }
            // done() tells a list read to its end from one broken off by an error. A from below 0
            // means that the formation is not in this group.
            if (!st.done() || from < 0) return false;
        }
        // The moved formation goes first, so that only it takes the old place.
        rows.prepend({formID, from});
        platform::Statement up(conn, QStringLiteral("UPDATE ") + table(t) + QStringLiteral(" SET \"Index\" = ? WHERE FormID = ?;"));
        if (!up.ok()) return false;
        for (const auto& [id, index] : Reordered(rows, from, to)) {
            // One prepared statement serves all rows and has to be reset before new values are
            // bound.
            up.reset();
            up.bindAll({index, id});
            if (!up.exec()) return false;
        }
        return true;
    });
}

}  // namespace formeditor
