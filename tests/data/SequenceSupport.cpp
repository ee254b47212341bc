#include "tests/data/SequenceSupport.h"

#include "engine/FindForm.h"
#include "engine/FloorEngine.h"
#include "engine/FormationRecord.h"
#include "engine/HexState.h"
#include "engine/MoveCheck.h"
#include "shell/Globals.h"
#include "platform/db/ConnectString.h"
#include "platform/db/Connection.h"
#include "platform/db/TableCursor.h"

#include <QMap>

#include <vector>

namespace sequences {

namespace {

const std::vector<engine::FormationRecord>& Records(const QString& path, bool rectangle = false) {
    static QMap<QString, std::vector<engine::FormationRecord>> cache[2];
    auto& c = cache[rectangle ? 1 : 0];
    if (!c.contains(path)) {
        QString error;
        auto conn = platform::Connection::open(path, platform::databaseConnectString(), &error);
        platform::TableCursor cursor(rectangle ? QStringLiteral("HexForms") : QStringLiteral("Formations"));
        std::vector<engine::FormationRecord> records;
        if (conn) {
            cursor.setConnection(conn);
            records = rectangle ? engine::LoadHexFormations(cursor) : engine::LoadFormations(cursor);
        }
        c.insert(path, records);
    }
    return c[path];
}

int Sex(const QString& code) { return code.left(1).toInt(); }

// Dances one move from the dancers' places on a floor engine; the snapped last frame, each dancer
// keeping its sex and couple, comes back in `after`.
template <size_t N>
bool Dance(const platform::ConnectionPtr& conn, bool rectangle, const std::array<Dancer, N>& floor, int formID,
           int flip, int call, int16_t actives, std::array<Dancer, N>& after, int* endFormID, int* endFlip,
           QString* why) {
    const int32_t mvID = call * 1000 + formID;
    const auto code = engine::ReadMoveCode(conn, rectangle, mvID);
    if (!code) {
        *why = QStringLiteral("no move %1").arg(mvID);
        return false;
    }
    engine::FloorEngine engine(rectangle ? engine::RectangleFloor : engine::SquareFloor);
    for (size_t k = 1; k <= N; ++k) {
        engine.DancerX[k] = static_cast<int16_t>(floor[k - 1].x);
        engine.DancerY[k] = static_cast<int16_t>(floor[k - 1].y);
        engine.DancerCodes[k] = floor[k - 1].code;
        engine.DancerIDs[k] = static_cast<int16_t>(floor[k - 1].code.left(2).toInt());
    }
    engine.DancerCodes[0] = QStringLiteral("7300");
    for (size_t k = 1; k <= N / 2; ++k) engine.CoupleKind[k] = static_cast<int16_t>(Sex(floor[k - 1].code));
    engine.FloorFlip = static_cast<int16_t>(flip);
    engine.CurrentFormID = static_cast<int16_t>(formID);
    engine.ActiveCode = actives;
    engine.hooks.Formation = [&](int16_t id) { return engine::ReadFormation(conn, rectangle, id); };
    const int16_t savedMode = CallingMode;
    CallingMode = 0;
    CancelFlag = 0;
    MessageResult = call;
    engine.GetCall(*code, mvID);
    CallingMode = savedMode;
    if (CancelFlag != 0 || engine.FloorState != 1) {
        *why = QStringLiteral("move %1 has no block for actives %2").arg(mvID).arg(actives);
        return false;
    }
    for (size_t k = 1; k <= N; ++k) {
        const FrameCell& c = FrameBuffer.at(engine.CallFrames, static_cast<int>(k));
        after[k - 1] = {engine::Snap(c.x), engine::Snap(c.y), c.facing,
                        floor[k - 1].code.left(2) + QString::number(c.facing).rightJustified(2, u'0')};
    }
    *endFormID = engine.EndFormID;
    *endFlip = (flip + FlipIncrement) % 4;
    return true;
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

Floor LayState(const QString& databasePath, int formID, int flip, const QString& boysOrder, const QString& girlsOrder) {
    Floor floor = Lay(databasePath, formID, flip);
    int boy = 0, girl = 0;
    for (int k = 0; k < 8; ++k) {
        const bool isBoy = (k + 1) % 2 == 1;
        const QString& order = isBoy ? boysOrder : girlsOrder;
        const int n = isBoy ? boy++ : girl++;
        const int couple = order.mid(n % 4, 1).toInt();
        floor[k].code = engine::MakeDancerCode(isBoy ? 1 : 2, couple, floor[k].facing);
    }
    return floor;
}

bool PlayCall(const platform::ConnectionPtr& conn, const QString& databasePath, SquarePlace& place, int call,
              int16_t actives, QString* why) {
    Floor after;
    int endFormID = 999, endFlip = 0;
    if (!Dance(conn, false, place.floor, place.formID, place.flip, call, actives, after, &endFormID, &endFlip, why))
        return false;
    const Recognised seen = Recognise(databasePath, after);
    if (seen.formID != endFormID) {
        *why = QStringLiteral("recognised formation %1, the move names %2").arg(seen.formID).arg(endFormID);
        return false;
    }
    int settled = 0;
    if (!Settle(databasePath, endFormID, endFlip, after, &settled)) {
        *why = QStringLiteral("the dancers do not stand in formation %1").arg(endFormID);
        return false;
    }
    place = {after, endFormID, settled};
    return true;
}

HexPlace LayHex(const QString& databasePath, int formID, int flip, const QString& dancerOrder) {
    HexPlace place;
    place.formID = formID;
    place.flip = flip;
    const engine::FormationRecord* rec = engine::FindRecord(Records(databasePath, true), formID);
    if (!rec) return place;
    const engine::HexStartPlacement laid = engine::HexPlaceStartFormation(*rec, flip, dancerOrder);
    for (int k = 0; k < 12; ++k)
        place.floor[k] = {laid.dancers[k].x, laid.dancers[k].y, laid.dancers[k].facing, laid.dancers[k].code};
    return place;
}

bool PlayHexCall(const platform::ConnectionPtr& conn, const QString& databasePath, HexPlace& place, int call,
                 int16_t actives, QString* why) {
    HexFloor after;
    int endFormID = 999, endFlip = 0;
    if (!Dance(conn, true, place.floor, place.formID, place.flip, call, actives, after, &endFormID, &endFlip, why))
        return false;
    const engine::FormationRecord* rec = engine::FindRecord(Records(databasePath, true), endFormID);
    if (!rec) {
        *why = QStringLiteral("the move ends in formation %1, which is not shipped").arg(endFormID);
        return false;
    }
    engine::HexDancers d;
    for (int k = 0; k < 12; ++k)
        d[k] = {static_cast<int16_t>(after[k].x), static_cast<int16_t>(after[k].y), static_cast<int16_t>(after[k].facing),
                after[k].code};
    const engine::HexEndFormationMatch m = engine::HexMatchEndFormation(*rec, d, endFlip);
    if (!m.matched) {
        *why = QStringLiteral("the dancers do not stand in rectangle formation %1").arg(endFormID);
        return false;
    }
    for (int k = 0; k < 12; ++k) place.floor[k] = {m.dancers[k].x, m.dancers[k].y, m.dancers[k].facing, m.dancers[k].code};
    place.formID = endFormID;
    place.flip = m.flip;
    return true;
}

namespace {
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
}  // namespace

QString CheckEnds(const QString& databasePath, const SquarePlace& place, Ends ends) {
    const Floor& floor = place.floor;
    switch (ends) {
    case Ends::Home: {
        if (place.formID != 2 || place.flip != 0)
            return QStringLiteral("ends in formation %1 flip %2, not at home").arg(place.formID).arg(place.flip);
        const Floor home = Lay(databasePath, 2, 0);
        for (int k = 0; k < 8; ++k)
            if (floor[k].code != home[k].code || floor[k].x != home[k].x || floor[k].y != home[k].y)
                return QStringLiteral("slot %1 holds %2, not %3").arg(k + 1).arg(floor[k].code, home[k].code);
        return {};
    }
    case Ends::CornerBox:
        if (place.formID != 5) return QStringLiteral("ends in formation %1, not in a box").arg(place.formID);
        for (const Dancer& d : floor) {
            if (Sex(d.code) != 1) continue;
            const Dancer* faced = Beside(floor, d, 800, 0);
            if (!faced) return QStringLiteral("%1 faces nobody").arg(d.code);
            if (Sex(faced->code) != 2 || Couple(faced->code) != Corner(Couple(d.code)))
                return QStringLiteral("%1 faces %2").arg(d.code, faced->code);
        }
        return {};
    case Ends::CornerWave:
        if (place.formID != 31) return QStringLiteral("ends in formation %1, not in waves").arg(place.formID);
        for (const Dancer& d : floor) {
            if (Sex(d.code) != 1) continue;
            const Dancer* right = Beside(floor, d, 600, 3);
            if (!right) return QStringLiteral("%1 has nobody on the right").arg(d.code);
            if (Sex(right->code) != 2 || Couple(right->code) != Corner(Couple(d.code)))
                return QStringLiteral("%1 beside %2").arg(d.code, right->code);
        }
        return {};
    }
    return {};
}

int HexArrangement(const QString& databasePath, const HexPlace& place) {
    const engine::FormationRecord* rec = engine::FindRecord(Records(databasePath, true), place.formID);
    if (!rec) return 0;
    engine::HexPanel panel;
    engine::HexSetRotState(panel, HexOrder(place), rec->ArrCode);
    return panel.arrangement;
}

QString HexOrder(const HexPlace& place) {
    engine::HexDancers d;
    for (int k = 0; k < 12; ++k)
        d[k] = {static_cast<int16_t>(place.floor[k].x), static_cast<int16_t>(place.floor[k].y),
                static_cast<int16_t>(place.floor[k].facing), place.floor[k].code};
    return engine::HexOrderOfDancers(d);
}

}  // namespace sequences
