#include "engine/MoveCheck.h"

#include "platform/db/TableCursor.h"
#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

QString Criterion(const char* column, qint64 value) {
    return QString::fromLatin1(column) + QStringLiteral(" = ") + QString::number(value);
}

std::array<Place, 13> FormationPlaces(const FloorRecord& rec, const FloorGeometry& geo, int flip, bool* ok) {
    std::array<Place, 13> out{};
    *ok = true;
    for (int k = 1; k <= geo.dancers; ++k) {
        const QString& f = rec.Dancer[k];
        if (!DancerFieldReadable(f)) {
            *ok = false;
            continue;
        }
        out[k] = TurnPlace({static_cast<int16_t>(FieldNumber(f, 1, 4)), static_cast<int16_t>(FieldNumber(f, 5, 8)),
                            static_cast<int16_t>(FieldNumber(f, 9, 10))},
                           flip, geo.size);
    }
    return out;
}

bool SamePlaces(std::array<Place, 13> a, std::array<Place, 13> b, int dancers) {
    auto key = [](const Place& p) { return std::tuple(p.x, p.y, p.facing); };
    auto less = [&](const Place& l, const Place& r) { return key(l) < key(r); };
    std::sort(a.begin() + 1, a.begin() + 1 + dancers, less);
    std::sort(b.begin() + 1, b.begin() + 1 + dancers, less);
    for (int k = 1; k <= dancers; ++k)
        if (!(a[k] == b[k])) return false;
    return true;
}

// The least distance between two points that walk straight from a0 to a1 and from b0 to b1 in the
// same time.
double PassDistance(const FrameCell& a0, const FrameCell& a1, const FrameCell& b0, const FrameCell& b1) {
    const double dx0 = a0.x - b0.x, dy0 = a0.y - b0.y;
    const double dx1 = a1.x - b1.x, dy1 = a1.y - b1.y;
    const double vx = dx1 - dx0, vy = dy1 - dy0;
    const double vv = vx * vx + vy * vy;
    double t = vv > 0 ? -(dx0 * vx + dy0 * vy) / vv : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(dx0 + t * vx, dy0 + t * vy);
}

}  // namespace

PairApproaches ClosestPairs(int dancers, int frames) {
    PairApproaches pairs{};
    for (int a = 1; a <= dancers; ++a)
        for (int b = a + 1; b <= dancers; ++b) {
            Approach& best = pairs[a][b];
            best.dancerA = static_cast<int16_t>(a);
            best.dancerB = static_cast<int16_t>(b);
            for (int frame = 0; frame <= frames; ++frame) {
                const FrameCell& a1 = FrameBuffer.at(frame, a);
                const FrameCell& b1 = FrameBuffer.at(frame, b);
                const bool first = frame == 0;
                const double d = PassDistance(first ? a1 : FrameBuffer.at(frame - 1, a), a1,
                                              first ? b1 : FrameBuffer.at(frame - 1, b), b1);
                const int rounded = static_cast<int>(std::lround(d));
                if (rounded < best.distance) {
                    best.distance = rounded;
                    best.frame = static_cast<int16_t>(frame);
                }
            }
        }
    return pairs;
}

Approach ClosestOf(const PairApproaches& pairs, int dancers) {
    Approach best;
    for (int a = 1; a <= dancers; ++a)
        for (int b = a + 1; b <= dancers; ++b)
            if (pairs[a][b].closerThan(best)) best = pairs[a][b];
    return best;
}

DancerPaths PathsOf(int dancers, int frames) {
    DancerPaths out{};
    constexpr double kStraight = 0.12;   // radians a step may leave the stretch's direction
    constexpr double kStill = 4.0;       // twips: a step shorter than this is standing
    constexpr double kWalk = 300.0;      // twips: a stretch this long walked straight cuts the figure
    const size_t frameCount = static_cast<size_t>(std::max(frames, 0)) + 1;
    std::vector<double> steps(frameCount, 0.0);
    std::vector<int> turns(frameCount, 0), runs(frameCount, -1);
    for (int k = 1; k <= dancers; ++k) {
        DancerPath& p = out[k];
        const FrameCell& first = FrameBuffer.at(0, k);
        const FrameCell& last = FrameBuffer.at(frames, k);
        p.chord = static_cast<int>(std::lround(std::hypot(last.x - first.x, last.y - first.y)));
        double length = 0.0, runLength = 0.0, runDirection = 0.0;
        int runTurn = 0, run = -1;
        std::vector<double> runLengths;
        bool inRun = false;
        for (int frame = 1; frame <= frames; ++frame) {
            const FrameCell& a = FrameBuffer.at(frame - 1, k);
            const FrameCell& b = FrameBuffer.at(frame, k);
            const double step = std::hypot(b.x - a.x, b.y - a.y);
            int turn = (b.facing - a.facing) % 32;
            if (turn > 16) turn -= 32;
            if (turn < -16) turn += 32;
            steps[frame] = step;
            turns[frame] = turn;
            runs[frame] = -1;
            p.turn += turn;
            length += step;
            p.endTurn = step < kStill ? p.endTurn + turn : 0;
            if (step < kStill) {
                if (turn != 0) inRun = false;   // a turn on the spot ends the stretch
                continue;
            }
            const double direction = std::atan2(double(b.y - a.y), double(b.x - a.x));
            double off = std::remainder(direction - runDirection, 2 * M_PI);
            if (!inRun || std::abs(off) > kStraight) {
                inRun = true;
                runDirection = direction;
                runLength = 0.0;
                runTurn = 0;
                ++run;
                runLengths.push_back(0.0);
            }
            runs[frame] = run;
            runLengths[run] += step;
            runLength += step;
            runTurn += turn;
            if (std::abs(runTurn) > std::abs(p.straightTurn)) {
                p.straightTurn = runTurn;
                p.straightLength = static_cast<int>(std::lround(runLength));
            }
        }
        p.length = static_cast<int>(std::lround(length));

        // The parts: the frames between the walks, each from where the last walk ended.
        int partStart = 0, lastRun = -1;
        double partLength = 0.0;
        int partTurn = 0;
        auto closePart = [&](int endFrame) {
            if (endFrame > partStart && (partLength >= kStill || partTurn != 0)) {
                const FrameCell& a = FrameBuffer.at(partStart, k);
                const FrameCell& b = FrameBuffer.at(endFrame, k);
                p.parts.push_back({static_cast<int>(std::lround(partLength)),
                                   static_cast<int>(std::lround(std::hypot(b.x - a.x, b.y - a.y))), partTurn});
            }
            partLength = 0.0;
            partTurn = 0;
        };
        for (int frame = 1; frame <= frames; ++frame) {
            const bool walking = runs[frame] >= 0 && runLengths[runs[frame]] >= kWalk;
            if (steps[frame] < kStill) p.offArcTurn += std::abs(turns[frame]);
            if (walking) {
                p.offArcTurn += std::abs(turns[frame]);
                if (runs[frame] != lastRun) {
                    closePart(frame - 1);
                    ++p.walks;
                    lastRun = runs[frame];
                }
                partStart = frame;
                partLength = 0.0;   // standing still inside the walk
                continue;
            }
            partLength += steps[frame];
            partTurn += turns[frame];
        }
        closePart(frames);
    }
    return out;
}

bool EndsInRoll(int callID) {
    return callID == 231;   // trade and roll
}

namespace {

// Whether a dancer who turns `turn` (32nds) while he goes `chord` twips walks a shortcut with
// `length`: about half round while leaving his place, less than 0.7 of the circular arc.
bool ShortOfItsArc(int turn, int chord, int length, double* arc) {
    turn = std::abs(turn);
    if (turn < 14 || turn > 24 || chord < 400) return false;
    const double theta = turn * M_PI / 16.0;
    *arc = chord * (theta / 2) / std::sin(theta / 2);
    return length < 0.7 * *arc;
}

// A figure of parts: cut by at least one walk, less than a quarter turned on the spot or over the
// walks (beside a roll), and every part walks its own arc.
bool WalksItsParts(const DancerPath& p, int rolled) {
    if (p.walks == 0 || p.offArcTurn - std::abs(rolled) >= 8) return false;
    double arc = 0.0;
    for (const PathPart& part : p.parts)
        if (ShortOfItsArc(part.turn, part.chord, part.length, &arc)) return false;
    return true;
}

}  // namespace

QStringList PathFaultsOf(const DancerPath& p, bool endsInRoll) {
    QStringList out;
    if (std::abs(p.straightTurn) > 8 && p.straightLength >= 300)
        out << QStringLiteral("turns %1/32 while walking %2 twips straight").arg(p.straightTurn).arg(p.straightLength);
    // a roll: the last quarter or less turned on the spot, the way the dancer was turning
    const int rolled = endsInRoll && std::abs(p.endTurn) <= 8 && p.endTurn * p.turn > 0 ? p.endTurn : 0;
    double arc = 0.0;
    if (ShortOfItsArc(p.turn - rolled, p.chord, p.length, &arc) && !WalksItsParts(p, rolled))
        out << QStringLiteral("turns %1/32 but walks %2 twips where the arc from start to end is %3")
                   .arg(p.turn)
                   .arg(p.length)
                   .arg(std::lround(arc));
    return out;
}

std::optional<FloorRecord> ReadFormation(const platform::ConnectionPtr& conn, bool rectangle, int16_t formID) {
    platform::TableCursor cursor(rectangle ? QStringLiteral("HexForms") : QStringLiteral("Formations"));
    cursor.setConnection(conn);
    if (!cursor.Refresh() || !cursor.FindFirst(Criterion("FormID", formID)) || cursor.NoMatch()) return std::nullopt;
    FloorRecord rec;
    rec.FormID = formID;
    const int dancers = rectangle ? 12 : 8;
    for (int k = 1; k <= dancers; ++k) rec.Dancer[k] = cursor.text(QStringLiteral("Dancer%1").arg(k));
    rec.CTText = cursor.text(QStringLiteral("CTText"));
    return rec;
}

std::optional<QString> ReadMoveCode(const platform::ConnectionPtr& conn, bool rectangle, int32_t mvID) {
    platform::TableCursor cursor(rectangle ? QStringLiteral("HexMoves") : QStringLiteral("Moves"));
    cursor.setConnection(conn);
    if (!cursor.Refresh() || !cursor.FindFirst(Criterion("MvID", mvID)) || cursor.NoMatch()) return std::nullopt;
    return cursor.text(QStringLiteral("Move"));
}

std::array<int16_t, 13> CheckDancerIDs(const FloorGeometry& geo) {
    std::array<int16_t, 13> ids{};
    for (int k = 1; k <= geo.dancers; ++k) ids[k] = static_cast<int16_t>((k % 2 == 1 ? 10 : 20) + (k + 1) / 2);
    return ids;
}

bool MoveCheckReport::allMatch() const {
    if (!ok || blocks.isEmpty()) return false;
    for (const BlockCheck& b : blocks)
        for (const FlipCheck& f : b.flips)
            if (!f.matches) return false;
    return true;
}

Approach MoveCheckReport::closest() const {
    Approach best;
    for (const BlockCheck& b : blocks)
        for (const FlipCheck& f : b.flips)
            if (f.danced && f.closest.closerThan(best)) best = f.closest;
    return best;
}

MoveCheckReport CheckMoveCode(const platform::ConnectionPtr& conn, bool rectangle, const QString& moveCode,
                              int16_t startFormID, int32_t mvID) {
    MoveCheckReport report;
    report.rectangle = rectangle;
    report.mvID = mvID;
    report.startFormID = startFormID;
    const FloorGeometry& geo = rectangle ? RectangleFloor : SquareFloor;
    const auto start = ReadFormation(conn, rectangle, startFormID);
    if (!start) {
        report.error = QStringLiteral("start formation %1 not found").arg(startFormID);
        return report;
    }
    const std::array<int16_t, 13> ids = CheckDancerIDs(geo);

    // The blocks of the code, in their order.
    for (int j = 4; j <= moveCode.size(); ++j) {
        const QChar m = moveCode[j - 1];
        if (m != u'X' && !(m == u'#' && !rectangle)) continue;
        BlockCheck block;
        block.marker = m;
        block.head = moveCode.mid(j, 4);
        block.endFormID = static_cast<int16_t>(AllDigits(moveCode, j + 5, j + 7) ? FieldNumber(moveCode, j + 5, j + 7) : 999);
        block.flipIncrement = static_cast<int16_t>(FieldNumber(moveCode, j + 8, j + 8));
        report.blocks.append(block);
    }
    if (report.blocks.isEmpty()) {
        report.error = QStringLiteral("the move code has no act block");
        return report;
    }
    report.ok = true;

    FloorModes normal;   // the check dances as in normal calling, whatever mode the floor is in
    for (BlockCheck& block : report.blocks) {
        for (int16_t flip = 0; flip < 4; ++flip) {
            FlipCheck& fc = block.flips[flip];
            fc.flip = flip;
            FloorEngine floor(geo);
            floor.modes = &normal;
            int16_t lastBeep = 0;
            floor.hooks.VBeep = [&](int16_t mode) { lastBeep = mode; };
            floor.hooks.Formation = [&](int16_t id) { return ReadFormation(conn, rectangle, id); };
            if (!floor.LayFormation(*start, flip, ids)) {
                fc.refusal = QStringLiteral("start formation %1 has a damaged dancer field").arg(startFormID);
                continue;
            }
            if (block.marker == u'#') floor.AsymActiveCode = static_cast<int16_t>(FieldNumber(block.head, 1, 4));
            else floor.ActiveCode = static_cast<int16_t>(FieldNumber(block.head, 1, 4));
            CancelFlag = 0;
            const engine::FloorEngine::CallStart started = floor.GetCall(moveCode, mvID, mvID / 1000);
            if (CancelFlag != 0 || floor.FloorState != 1) {
                fc.refusal = lastBeep ? QStringLiteral("refused (failure signal %1)").arg(lastBeep)
                                      : QStringLiteral("refused");
                continue;
            }
            fc.danced = true;
            fc.matchedHead = MatchedStartCode;
            fc.frames = floor.CallFrames;
            fc.pairs = ClosestPairs(geo.dancers, floor.CallFrames);
            fc.closest = ClosestOf(fc.pairs, geo.dancers);
            fc.paths = PathsOf(geo.dancers, floor.CallFrames);
            fc.endFormID = floor.EndFormID;
            fc.endFlip = static_cast<int16_t>((flip + started.flipIncrement) % 4);
            for (int k = 1; k <= geo.dancers; ++k) {
                const FrameCell& c = FrameBuffer.at(floor.CallFrames, k);
                fc.endPlaces[k] = Place{Snap(c.x), Snap(c.y), c.facing};
            }
            if (fc.endFormID == 999) continue;
            const auto end = ReadFormation(conn, rectangle, fc.endFormID);
            if (!end) continue;
            bool fieldsOk = false;
            const auto expected = FormationPlaces(*end, geo, fc.endFlip, &fieldsOk);
            fc.endKnown = fieldsOk;
            fc.matches = fieldsOk && SamePlaces(fc.endPlaces, expected, geo.dancers);
        }
    }
    return report;
}

MoveCheckReport CheckMoveId(const platform::ConnectionPtr& conn, bool rectangle, int32_t mvID) {
    const auto code = ReadMoveCode(conn, rectangle, mvID);
    if (!code) {
        MoveCheckReport report;
        report.rectangle = rectangle;
        report.mvID = mvID;
        report.error = QStringLiteral("move %1 not found").arg(mvID);
        return report;
    }
    return CheckMoveCode(conn, rectangle, *code, static_cast<int16_t>(mvID % 1000), mvID);
}

bool IsFacingHandTurn(int callID) {
    // box the gnat, touch 1/4, turn thru, left turn thru, allemande left, left touch 1/4
    static constexpr int kCalls[] = {131, 144, 148, 149, 168, 536};
    return std::find(std::begin(kCalls), std::end(kCalls), callID) != std::end(kCalls);
}

QSet<QPair<int, int>> FacingPairsOf(const FloorRecord& rec, int dancers) {
    struct P {
        int x, y, f;
    };
    std::array<P, 13> p{};
    for (int k = 1; k <= dancers; ++k)
        p[k] = {int(FieldNumber(rec.Dancer[k], 1, 4)), int(FieldNumber(rec.Dancer[k], 5, 8)),
                int(FieldNumber(rec.Dancer[k], 9, 10))};
    QSet<QPair<int, int>> out;
    for (int a = 1; a <= dancers; ++a) {
        const int dx = p[a].f == 8 ? -1 : p[a].f == 24 ? 1 : 0;
        const int dy = p[a].f == 0 ? -1 : p[a].f == 16 ? 1 : 0;
        if (dx == 0 && dy == 0) continue;
        int best = 0, bestDist = 1 << 30;
        for (int c = 1; c <= dancers; ++c) {
            const int along = (p[c].x - p[a].x) * dx + (p[c].y - p[a].y) * dy;
            const int across = (p[c].x - p[a].x) * dy - (p[c].y - p[a].y) * dx;
            if (c == a || along <= 0 || across != 0) continue;
            if (along < bestDist) bestDist = along, best = c;
        }
        if (best && (p[best].f + 16) % 32 == p[a].f) out.insert({std::min(a, best), std::max(a, best)});
    }
    return out;
}

int LeastApproachOf(int callID, const QSet<QPair<int, int>>& facingAtStart, int a, int b) {
    const bool facing = facingAtStart.contains({std::min(a, b), std::max(a, b)});
    return facing && IsFacingHandTurn(callID) ? kFacingHandTurnApproach : kLeastApproach;
}

QList<ApproachFault> ApproachFaultsOf(const MoveCheckReport& report, const FloorRecord& start, int callID) {
    const int dancers = report.rectangle ? 12 : 8;
    const QSet<QPair<int, int>> facing = FacingPairsOf(start, dancers);
    QList<ApproachFault> out;
    for (int b = 0; b < report.blocks.size(); ++b)
        for (const FlipCheck& f : report.blocks[b].flips) {
            if (!f.danced) continue;
            for (int a = 1; a <= dancers; ++a)
                for (int c = a + 1; c <= dancers; ++c) {
                    const Approach& p = f.pairs[a][c];
                    const int least = LeastApproachOf(callID, facing, a, c);
                    if (p.distance < least) out.append({b, f.flip, a, c, p.distance, least, p.frame});
                }
        }
    return out;
}

QString FormatApproachFault(const MoveCheckReport& report, const ApproachFault& f) {
    return QStringLiteral("%1 block %2 flip %3: dancers %4 and %5 come within %6 twips at frame %7 (least %8)")
        .arg(report.mvID)
        .arg(report.blocks[f.block].head)
        .arg(f.flip)
        .arg(f.dancerA)
        .arg(f.dancerB)
        .arg(f.distance)
        .arg(f.frame)
        .arg(f.least);
}

QString FormatMoveCheck(const MoveCheckReport& r, int callID) {
    const bool endsInRoll = EndsInRoll(callID < 0 ? r.mvID / 1000 : callID);
    QString out;
    out += QStringLiteral("move %1 from formation %2 on the %3\n")
               .arg(r.mvID)
               .arg(r.startFormID)
               .arg(r.rectangle ? QStringLiteral("rectangle") : QStringLiteral("square"));
    if (!r.ok) return out + QStringLiteral("error: ") + r.error + u'\n';
    const int dancers = r.rectangle ? 12 : 8;
    for (const BlockCheck& b : r.blocks) {
        out += QStringLiteral("block %1%2: end formation %3, flip +%4\n")
                   .arg(b.marker)
                   .arg(b.head)
                   .arg(b.endFormID, 3, 10, QChar(u'0'))
                   .arg(b.flipIncrement);
        for (const FlipCheck& f : b.flips) {
            out += QStringLiteral("  flip %1: ").arg(f.flip);
            if (!f.danced) {
                out += f.refusal + u'\n';
                continue;
            }
            QString verdict;
            if (f.endFormID == 999) verdict = QStringLiteral("end formation not named");
            else if (!f.endKnown) verdict = QStringLiteral("end formation %1 not readable").arg(f.endFormID);
            else verdict = f.matches ? QStringLiteral("MATCH") : QStringLiteral("MISMATCH");
            out += QStringLiteral("%1 frames, block %2, ends in formation %3 flip %4: %5\n")
                       .arg(f.frames)
                       .arg(f.matchedHead)
                       .arg(f.endFormID, 3, 10, QChar(u'0'))
                       .arg(f.endFlip)
                       .arg(verdict);
            out += QStringLiteral("    closest approach %1 twips: dancers %2 and %3 at frame %4\n")
                       .arg(f.closest.distance)
                       .arg(f.closest.dancerA)
                       .arg(f.closest.dancerB)
                       .arg(f.closest.frame);
            out += QStringLiteral("   ");
            for (int k = 1; k <= dancers; ++k)
                out += QStringLiteral(" %1:%2,%3,%4")
                           .arg(k)
                           .arg(f.endPlaces[k].x)
                           .arg(f.endPlaces[k].y)
                           .arg(f.endPlaces[k].facing, 2, 10, QChar(u'0'));
            out += u'\n';
            if (&f == &b.flips[0])
                for (int k = 1; k <= dancers; ++k)
                    for (const QString& fault : PathFaultsOf(f.paths[k], endsInRoll))
                        out += QStringLiteral("    path fault: dancer %1 %2\n").arg(k).arg(fault);
        }
    }
    const Approach c = r.closest();
    if (c.dancerA != 0)
        out += QStringLiteral("closest approach: %1 twips (dancers %2 and %3, frame %4)\n")
                   .arg(c.distance)
                   .arg(c.dancerA)
                   .arg(c.dancerB)
                   .arg(c.frame);
    out += r.allMatch() ? QStringLiteral("result: all flips match\n") : QStringLiteral("result: NOT all flips match\n");
    return out;
}

}  // namespace engine
