#include "tests/data/SequenceSupport.h"

#include "engine/FindForm.h"
#include "engine/FloorEngine.h"
#include "engine/FormationRecord.h"
#include "engine/HexState.h"
#include "engine/MoveCheck.h"
#include "platform/db/ConnectString.h"
#include "platform/db/TableCursor.h"
#include "shell/Globals.h"

#include <QMap>

namespace sequences {

namespace {

const std::vector<engine::FormationRecord>& Records(const QString& path, const engine::FloorGeometry& geo) {
    static QMap<QString, std::vector<engine::FormationRecord>> cache;
    const QString table = geo.rectangle ? QStringLiteral("HexForms") : QStringLiteral("Formations");
    const QString key = path + u'|' + table;
    if (!cache.contains(key)) {
        QString error;
        auto conn = platform::Connection::open(path, platform::databaseConnectString(), &error);
        platform::TableCursor cursor(table);
        std::vector<engine::FormationRecord> records;
        if (conn) {
            cursor.setConnection(conn);
            records = geo.rectangle ? engine::LoadHexFormations(cursor) : engine::LoadFormations(cursor);
        }
        cache.insert(key, records);
    }
    return cache[key];
}

template <size_t N>
std::array<engine::FloorDancer, N> ToEngine(const Floor& floor) {
    std::array<engine::FloorDancer, N> d;
    for (size_t k = 0; k < N && k < floor.size(); ++k)
        d[k] = {static_cast<int16_t>(floor[k].x), static_cast<int16_t>(floor[k].y),
                static_cast<int16_t>(floor[k].facing), floor[k].code};
    return d;
}

template <size_t N>
Floor FromEngine(const std::array<engine::FloorDancer, N>& d) {
    Floor floor(N);
    for (size_t k = 0; k < N; ++k) floor[k] = {d[k].x, d[k].y, d[k].facing, d[k].code};
    return floor;
}

}  // namespace

Recognised Recognise(const QString& databasePath, const Floor& floor, const engine::FloorGeometry& geo) {
    const auto& records = Records(databasePath, geo);
    engine::FindFormResult r;
    if (geo.rectangle) {
        engine::HexFindFormInput in;
        in.dancers = ToEngine<12>(floor);
        r = engine::HexFindForm(records, in);
    } else {
        engine::FindFormInput in;
        in.dancers = ToEngine<8>(floor);
        r = engine::FindForm(records, in);
    }
    return {r.FormID, r.FlipIncrement};
}

bool Settle(const QString& databasePath, int formID, int flip, Floor& floor, int* settledFlip,
            const engine::FloorGeometry& geo) {
    const engine::FormationRecord* rec = engine::FindRecord(Records(databasePath, geo), formID);
    if (!rec) return false;
    if (geo.rectangle) {
        const engine::HexEndFormationMatch m = engine::HexMatchEndFormation(*rec, ToEngine<12>(floor), flip);
        if (!m.matched) return false;
        floor = FromEngine(m.dancers);
        *settledFlip = m.flip;
    } else {
        const engine::EndFormationMatch m = engine::MatchEndFormation(*rec, ToEngine<8>(floor), flip);
        if (!m.matched) return false;
        floor = FromEngine(m.dancers);
        *settledFlip = m.flip;
    }
    return true;
}

Floor Lay(const QString& databasePath, int formID, int flip, const engine::FloorGeometry& geo) {
    Floor floor(geo.dancers);
    const engine::FormationRecord* rec = engine::FindRecord(Records(databasePath, geo), formID);
    if (!rec) return floor;
    if (geo.rectangle) {
        const engine::HexDancers placed = engine::HexPlaceFormation(*rec, flip);
        for (int k = 0; k < 12; ++k)
            floor[k] = {placed[k].x, placed[k].y, placed[k].facing,
                        engine::MakeDancerCode(engine::HexDancerIDOfSlot(k + 1), placed[k].facing)};
    } else {
        const engine::SquareDancers placed = engine::PlaceFormation(*rec, flip);
        for (int k = 0; k < 8; ++k) {
            const int slot = k + 1;
            floor[k] = {placed[k].x, placed[k].y, placed[k].facing,
                        engine::MakeDancerCode(slot % 2 == 1 ? 1 : 2, (slot + 1) / 2, placed[k].facing)};
        }
    }
    return floor;
}

QString PlayCall(const platform::ConnectionPtr& conn, const QString& databasePath, State& state, int call,
                 int16_t actives, const engine::FloorGeometry& geo) {
    const int32_t mvID = call * 1000 + state.formID;
    const auto code = engine::ReadMoveCode(conn, geo.rectangle, mvID);
    if (!code) return QStringLiteral("no move %1").arg(mvID);

    engine::FloorEngine engine(geo);
    for (int k = 1; k <= geo.dancers; ++k) {
        engine.DancerX[k] = static_cast<int16_t>(state.floor[k - 1].x);
        engine.DancerY[k] = static_cast<int16_t>(state.floor[k - 1].y);
        engine.DancerCodes[k] = state.floor[k - 1].code;
    }
    engine.DancerCodes[0] = QStringLiteral("7300");
    for (int k = 1; k <= geo.half; ++k)
        engine.CoupleKind[k] = static_cast<int16_t>(state.floor[k - 1].code.left(1).toInt());
    engine.FloorFlip = static_cast<int16_t>(state.flip);
    engine.ActiveCode = actives;
    const int16_t savedMode = CallingMode;
    CallingMode = 0;
    CancelFlag = 0;
    MessageResult = call;
    engine.GetCall(*code, mvID);
    CallingMode = savedMode;
    if (CancelFlag != 0 || engine.FloorState != 1)
        return QStringLiteral("move %1 has no block for actives %2").arg(mvID).arg(actives);

    // The last frame, snapped, with each dancer keeping its code.
    Floor after(geo.dancers);
    for (int k = 1; k <= geo.dancers; ++k) {
        const auto& c = FrameBuffer.at(engine.CallFrames, k);
        after[k - 1] = {engine::Snap(c.x), engine::Snap(c.y), c.facing,
                        state.floor[k - 1].code.left(2) + QString::number(c.facing).rightJustified(2, u'0')};
    }
    const Recognised seen = Recognise(databasePath, after, geo);
    if (seen.formID != engine.EndFormID)
        return QStringLiteral("move %1: recognised as %2, the move names %3").arg(mvID).arg(seen.formID).arg(engine.EndFormID);
    int settled = 0;
    if (!Settle(databasePath, engine.EndFormID, (state.flip + FlipIncrement) % 4, after, &settled, geo))
        return QStringLiteral("move %1: the dancers do not stand in formation %2").arg(mvID).arg(engine.EndFormID);
    state.floor = after;
    state.formID = engine.EndFormID;
    state.flip = settled;
    return {};
}

}  // namespace sequences
