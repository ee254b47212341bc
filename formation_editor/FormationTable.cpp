/*
 * Hands out ids for formations and groups, writes an icon's place as a fixed-width field, and
 * rebuilds the recognition keys of a whole table. An id request goes from the ids in the database
 * to a plain calculation on a range set by kind and floor. The key rebuild reads all rows before
 * it writes one, and puts duplicate keys to a callback that can stop it on the square.
 */
#include "formation_editor/FormationTable.h"

#include "engine/RecognitionKeys.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>

namespace formeditor {

IdRange RangeOf(IdKind kind, bool rectangle) {
    switch (kind) {
    case IdKind::ProgramFormation: return rectangle ? IdRange{271, 360} : IdRange{1, 360};
    case IdKind::CustomFormation: return {361, 480};
    case IdKind::ProgramGroup: return {1, 50};
    case IdKind::CustomGroup: return {51, 70};
    }
    // An empty range, last below first, which makes NewNum refuse a kind not listed above.
    return {1, 0};
}

NewIdResult NewNum(IdKind kind, bool rectangle, QList<int> ids) {
    const IdRange range = RangeOf(kind, rectangle);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    NewIdResult r;
    // v is the last id accounted for, starting just below the range. For custom groups (51 to 70)
    // holding 51, 52 and 55, v reaches 52 and the result is 54, the top of the first gap. With 51
    // and 52 alone it is 53; a full range yields 71 and is refused.
    int v = range.first - 1;
    bool gap = false;
    for (int id : ids) {
        // Ids of other kinds lie in the same table and must not count as the end of a gap.
        if (id < range.first || id > range.last) continue;
        if (id > v + 1) {
            r.id = id - 1;
            gap = true;
            break;
        }
        v = id;
    }
    if (!gap) r.id = v + 1;
    r.refused = r.id > range.last;
    if (r.refused) r.id = 0;
    return r;
}

NewIdResult NewNum(platform::Connection& conn, IdKind kind, bool rectangle) {
    const bool group = kind == IdKind::ProgramGroup || kind == IdKind::CustomGroup;
    const QString sql = group ? QStringLiteral("SELECT FGroup FROM FormGroups;")
                              : (rectangle ? QStringLiteral("SELECT FormID FROM HexForms;")
                                           : QStringLiteral("SELECT FormID FROM Formations;"));
    QList<int> ids;
    platform::Statement st(conn, sql);
    while (st.step()) ids << static_cast<int>(st.columnInt64(0));
    // An unfinished read counts as a refusal, because an id missed here could be handed out a
    // second time.
    if (!st.done()) return {0, true};
    return NewNum(kind, rectangle, ids);
}

// Left 350, top 1200, facing 4 become "350 120004" on the square and "0350120004" on the
// rectangle, ten characters either way.
QString DancerField(int left, int top, int facing, bool rectangle) {
    // A coordinate that would need more than 4 characters is held at the nearest one that fits,
    // so that the field reads back as a number near the icon, never as a cut-off one.
    auto coordinate = [rectangle](int v) {
        v = std::clamp(v, -999, 9999);
        const QString t = (rectangle && v >= 0) ? QString::number(v).rightJustified(4, u'0') : QString::number(v);
        return t.leftJustified(4, u' ');
    };
    const int f = std::clamp(facing, 0, 99);
    return coordinate(left) + coordinate(top) + QString::number(f).rightJustified(2, u'0');
}

QString StoredKeyItem(const QString& field) { return engine::KeyItem(field); }

SetKeysOutcome SetKeys(platform::Connection& conn, bool rectangle, const DuplicateQuestion& duplicate) {
    const int dancers = rectangle ? 12 : 8;
    const int leading = rectangle ? 6 : 4;
    const QString table = rectangle ? QStringLiteral("HexForms") : QStringLiteral("Formations");
    struct Row {
        int formID;
        int asym;
        QStringList fields;
    };
    QList<Row> rows;
    {
        // The constant 0 takes the place of Asym for the rectangle, so the dancers begin at column
        // 2 on both floors.
        QString sql = QStringLiteral("SELECT FormID, ") + (rectangle ? QStringLiteral("0") : QStringLiteral("Asym"));
        for (int k = 1; k <= dancers; ++k) sql += QStringLiteral(", Dancer%1").arg(k);
        platform::Statement st(conn, sql + QStringLiteral(" FROM ") + table + QStringLiteral(" ORDER BY rowid;"));
        if (!st.ok()) return SetKeysOutcome::Failed;
        while (st.step()) {
            Row r{static_cast<int>(st.columnInt64(0)), static_cast<int>(st.columnInt64(1)), {}};
            for (int k = 1; k <= dancers; ++k) r.fields << st.columnText(1 + k);
            rows << r;
        }
        if (!st.done()) return SetKeysOutcome::Failed;
    }
    // A stop still returns true from the lambda to keep the keys written so far, so this flag is
    // what tells it from a completed run.
    bool cancelled = false;
    const bool written = platform::inTransaction(conn, [&] {
        platform::Statement up(conn, QStringLiteral("UPDATE ") + table +
                                         QStringLiteral(" SET Key1 = ?, Key2 = ? WHERE FormID = ?;"));
        if (!up.ok()) return false;
        QList<QPair<QString, int>> seen;
        for (const Row& r : rows) {
            // A square row with Asym above 0 skips the branch below: both its keys are written
            // empty and it takes no part in the duplicate search.
            QString key1, key2;
            if (rectangle || r.asym <= 0) {
                const engine::FormationKeys keys = engine::RecordKeys(r.fields, leading);
                key1 = keys.key1;
                key2 = keys.key2;
                // Asks once for each earlier row with the same key, so a third equal row can ask
                // twice.
                for (const auto& [key, id] : seen) {
                    if (key != key1) continue;
                    const bool goOn = duplicate ? duplicate(id, r.formID) : true;
                    if (!goOn && !rectangle) {
                        cancelled = true;
                        return true;   // the rows before keep their new keys
                    }
                }
                seen.append({key1, r.formID});
            }
            up.reset();
            up.bindAll({key1, key2, r.formID});
            if (!up.exec()) return false;
        }
        return true;
    });
    if (!written) return SetKeysOutcome::Failed;
    return cancelled ? SetKeysOutcome::Cancelled : SetKeysOutcome::Done;
}

SetKeysOutcome SetKeysAsking(platform::Connection& conn, bool rectangle) {
    return SetKeys(conn, rectangle, [rectangle](int earlier, int current) {
        const QString text = QStringLiteral("Duplicate formation key -normal-") + QString::number(earlier) +
                             QLatin1Char('/') + QString::number(current);
        const int answer = askMessage(text, rectangle ? QStringLiteral("0001011") : QStringLiteral("0001031"));
        // Answer 2 stops the square's rebuild; on the rectangle no answer does.
        return rectangle || answer != 2;
    });
}

}  // namespace formeditor
