#include "tests/data/SequenceSupport.h"

#include "engine/FindForm.h"
#include "engine/FormationRecord.h"
#include "platform/db/ConnectString.h"
#include "platform/db/Connection.h"
#include "platform/db/TableCursor.h"

#include <QMap>

#include <vector>

namespace sequences {

namespace {

const std::vector<engine::FormationRecord>& Records(const QString& path) {
    static QMap<QString, std::vector<engine::FormationRecord>> cache;
    if (!cache.contains(path)) {
        QString error;
        auto conn = platform::Connection::open(path, platform::databaseConnectString(), &error);
        platform::TableCursor cursor(QStringLiteral("Formations"));
        std::vector<engine::FormationRecord> records;
        if (conn) {
            cursor.setConnection(conn);
            records = engine::LoadFormations(cursor);
        }
        cache.insert(path, records);
    }
    return cache[path];
}

engine::SquareDancers ToEngine(const Floor& floor) {
    engine::SquareDancers d;
    for (int k = 0; k < 8; ++k)
        d[k] = {static_cast<int16_t>(floor[k].x), static_cast<int16_t>(floor[k].y),
                static_cast<int16_t>(floor[k].facing), floor[k].code};
    return d;
}

}  // namespace

Recognised Recognise(const QString& databasePath, const Floor& floor) {
    engine::FindFormInput in;
    in.dancers = ToEngine(floor);
    const engine::FindFormResult r = engine::FindForm(Records(databasePath), in);
    return {r.FormID, r.FlipIncrement};
}

bool Settle(const QString& databasePath, int formID, int flip, Floor& floor, int* settledFlip) {
    const engine::FormationRecord* rec = engine::FindRecord(Records(databasePath), formID);
    if (!rec) return false;
    const engine::EndFormationMatch m = engine::MatchEndFormation(*rec, ToEngine(floor), flip);
    if (!m.matched) return false;
    for (int k = 0; k < 8; ++k) floor[k] = {m.dancers[k].x, m.dancers[k].y, m.dancers[k].facing, m.dancers[k].code};
    *settledFlip = m.flip;
    return true;
}

Floor Lay(const QString& databasePath, int formID, int flip) {
    Floor floor;
    const engine::FormationRecord* rec = engine::FindRecord(Records(databasePath), formID);
    if (!rec) return floor;
    const engine::SquareDancers placed = engine::PlaceFormation(*rec, flip);
    for (int k = 0; k < 8; ++k) {
        const int slot = k + 1;
        floor[k] = {placed[k].x, placed[k].y, placed[k].facing,
                    engine::MakeDancerCode(slot % 2 == 1 ? 1 : 2, (slot + 1) / 2, placed[k].facing)};
    }
    return floor;
}

}  // namespace sequences
