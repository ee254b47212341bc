#include "tests/data/SequenceSupport.h"

#include "engine/ActiveDancers.h"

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

int Sex(const QString& code) { return code.left(1).toInt(); }
int Couple(const QString& code) { return code.mid(1, 1).toInt(); }
int Corner(int couple) { return couple == 1 ? 4 : couple - 1; }

const Dancer* At(const Floor& floor, int x, int y) {
    for (const Dancer& d : floor)
        if (d.x == x && d.y == y) return &d;
    return nullptr;
}

// The dancer `dist` twips ahead of d (or to its side: angle in quarters to the left).
const Dancer* Beside(const Floor& floor, const Dancer& d, int dist, int quarters) {
    const int f = ((d.facing / 8) + quarters) % 4;   // 0 up, 1 left, 2 down, 3 right
    static const int dx[] = {0, -1, 0, 1}, dy[] = {-1, 0, 1, 0};
    return At(floor, d.x + dx[f] * dist, d.y + dy[f] * dist);
}

// Empty when the square stands in formation formID with every boy's corner girl `dist` twips from
// him in the direction `quarters` (ahead 0, to his right 3); otherwise what is wrong.
QString CornersAround(const State& state, int formID, const QString& shape, int dist, int quarters) {
    if (state.formID != formID) return QStringLiteral("ends in formation %1, not in %2").arg(state.formID).arg(shape);
    for (const Dancer& d : state.floor) {
        if (Sex(d.code) != 1) continue;
        const Dancer* corner = Beside(state.floor, d, dist, quarters);
        if (!corner) return QStringLiteral("%1 has nobody where his corner should be").arg(d.code);
        if (Sex(corner->code) != 2 || Couple(corner->code) != Corner(Couple(d.code)))
            return QStringLiteral("%1 has %2 where his corner should be").arg(d.code, corner->code);
    }
    return {};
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
    // The normal arrangement is the home order of the couples.
    if (geo.rectangle) return LayState(databasePath, formID, flip, QString::fromLatin1(engine::HexHomeOrder)).floor;
    return LayState(databasePath, formID, flip, QStringLiteral("1234"), QStringLiteral("1234")).floor;
}

State LayState(const QString& databasePath, int formID, int flip, const QString& boysOrder,
               const QString& girlsOrder) {
    State state{Floor(engine::SquareFloor.dancers), formID, flip};
    const engine::FormationRecord* rec = engine::FindRecord(Records(databasePath, engine::SquareFloor), formID);
    if (!rec) return state;
    const engine::SquareDancers placed = engine::PlaceFormation(*rec, flip);
    int boys = 0, girls = 0;
    for (int k = 0; k < 8; ++k) {
        const bool boy = (k + 1) % 2 == 1;   // odd slots are the boys'
        const int couple = boy ? boysOrder.mid(boys++ % 4, 1).toInt() : girlsOrder.mid(girls++ % 4, 1).toInt();
        state.floor[k] = {placed[k].x, placed[k].y, placed[k].facing,
                          engine::MakeDancerCode(boy ? 1 : 2, couple, placed[k].facing)};
    }
    return state;
}

State LayState(const QString& databasePath, int formID, int flip, const QString& dancerOrder) {
    State state{Floor(engine::RectangleFloor.dancers), formID, flip};
    const engine::FormationRecord* rec = engine::FindRecord(Records(databasePath, engine::RectangleFloor), formID);
    if (!rec) return state;
    state.floor = FromEngine(engine::HexPlaceStartFormation(*rec, flip, dancerOrder).dancers);
    return state;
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
        engine.DancerIDs[k] = static_cast<int16_t>(state.floor[k - 1].code.left(2).toInt());
    }
    engine.DancerCodes[0] = QStringLiteral("7300");
    for (int k = 1; k <= geo.half; ++k) engine.CoupleKind[k] = static_cast<int16_t>(Sex(state.floor[k - 1].code));
    engine.FloorFlip = static_cast<int16_t>(state.flip);
    engine.CurrentFormID = static_cast<int16_t>(state.formID);
    engine.ActiveCode = actives;
    engine.hooks.Formation = [&](int16_t id) { return engine::ReadFormation(conn, geo.rectangle, id); };
    const int16_t savedMode = CallingMode;
    CallingMode = 0;
    CancelFlag = 0;
    MessageResult = call;
    const engine::FloorEngine::CallStart started = engine.GetCall(*code, mvID, call);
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
    if (!Settle(databasePath, engine.EndFormID, (state.flip + started.flipIncrement) % 4, after, &settled, geo))
        return QStringLiteral("move %1: the dancers do not stand in formation %2").arg(mvID).arg(engine.EndFormID);
    state.floor = after;
    state.formID = engine.EndFormID;
    state.flip = settled;
    return {};
}

QString CheckEnds(const QString& databasePath, const State& state, Ends ends) {
    const Floor& floor = state.floor;
    switch (ends) {
    case Ends::Home: {
        if (state.formID != 2 || state.flip != 0)
            return QStringLiteral("ends in formation %1 flip %2, not at home").arg(state.formID).arg(state.flip);
        const Floor home = Lay(databasePath, 2, 0);
        for (size_t k = 0; k < home.size(); ++k)
            if (floor[k].code != home[k].code || floor[k].x != home[k].x || floor[k].y != home[k].y)
                return QStringLiteral("slot %1 holds %2, not %3").arg(k + 1).arg(floor[k].code, home[k].code);
        return {};
    }
    case Ends::CornerBox: return CornersAround(state, 5, QStringLiteral("a box"), 800, 0);
    case Ends::CornerWave: return CornersAround(state, 31, QStringLiteral("waves"), 600, 3);
    case Ends::Open: return {};
    }
    return {};
}

int16_t PanelCode(const QString& databasePath, const State& state, int button, std::vector<QString>* tags) {
    const engine::FormationRecord* rec = engine::FindRecord(Records(databasePath, engine::SquareFloor), state.formID);
    if (!rec) return 0;
    const auto dancers = ToEngine<8>(state.floor);
    engine::ActivesPanel panel;
    engine::SetCoupleSexes(panel, dancers);
    engine::GetActives(panel, *rec, engine::DancerIDsOf(dancers), state.flip);
    if (const int label = engine::ArrangementLabelOfPattern(engine::SexPattern(dancers)))
        if (const int k = engine::ArrangementOfLabel(rec->ArrCode, label)) panel.arrangementLabel = static_cast<int16_t>(k);
    engine::GetActCode(panel, state.formID);
    if (tags) tags->assign(panel.tag.begin(), panel.tag.end());
    if (panel.state[button] == engine::ActState::NotApplicable) return 0;
    if (engine::ActClick(panel, button, state.formID) != 0) return 0;
    return panel.ActiveCode;
}

engine::RotState SquareRot(const State& state) { return engine::GetRot(ToEngine<8>(state.floor)); }

int HexArrangement(const QString& databasePath, const State& state) {
    const engine::FormationRecord* rec = engine::FindRecord(Records(databasePath, engine::RectangleFloor), state.formID);
    if (!rec) return 0;
    engine::HexPanel panel;
    engine::HexSetRotState(panel, HexOrder(state), rec->ArrCode);
    return panel.arrangement;
}

QString HexOrder(const State& state) { return engine::HexOrderOfDancers(ToEngine<12>(state.floor)); }

}  // namespace sequences
