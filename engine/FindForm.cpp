#include "engine/FindForm.h"

#include "engine/RecognitionKeys.h"
#include "shell/Globals.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace engine {

FloorDancer TurnFloorDancer(const FloorDancer& d) {
    return {static_cast<int16_t>(SquareSize - d.y), d.x, WrapFacing(d.facing - 8), d.code};
}

FloorDancer TurnBackRecordDancer(const RecordDancer& d) {
    return {d.top, static_cast<int16_t>(SquareSize - d.left), WrapFacing(d.facing + 8), QString()};
}

namespace {

constexpr int kLeading = 4;

bool FacingAgrees(int a, int b) {
    const int d = std::abs(a - b);
    return d < 4 || d > 28;
}

bool Agrees(const FloorDancer& f, const RecordDancer& r, int step) {
    return FacingAgrees(f.facing, r.facing) && std::abs(f.x - r.left) <= step &&
           std::abs(f.y - r.top) <= step;
}

// The floor as one pass sees it: its dancers (turned for the turned passes) and their keys.
struct Orientation {
    SquareDancers dancers;
    FloorKeys keys;
};

Orientation MakeOrientation(const SquareDancers& floor, bool turned) {
    Orientation o;
    std::vector<KeyDancer> kd;
    for (int i = 0; i < 8; ++i) {
        o.dancers[i] = turned ? TurnFloorDancer(floor[i]) : floor[i];
        o.dancers[i].facing = WrapFacing(o.dancers[i].facing);
        kd.push_back({o.dancers[i].x, o.dancers[i].y, o.dancers[i].facing});
    }
    o.keys = BuildFloorKeys(kd, kLeading);
    return o;
}

struct TestOutcome {
    bool matched = false;
    QString mapping;
    bool facingMismatch = false;
};

// Floor dancers 1..4 in turn take the first free record dancer on exactly their place whose
// facing is less than 4 steps away; that record dancer and its opposite become taken.
TestOutcome ExactTest(const Orientation& o, const FormationRecord& r) {
    TestOutcome out;
    std::array<bool, 8> taken{};
    for (int d = 0; d < 4; ++d) {
        const FloorDancer& f = o.dancers[d];
        int hit = -1;
        for (int j = 0; j < 8; ++j) {
            if (taken[j]) continue;
            const RecordDancer rd = r.dancer(j + 1);
            if (rd.left == f.x && rd.top == f.y && FacingAgrees(f.facing, rd.facing)) {
                hit = j;
                break;
            }
        }
        if (hit < 0) return {};
        taken[hit] = true;
        taken[hit < 4 ? hit + 4 : hit - 4] = true;
        if (r.dancer(hit + 1).facing != f.facing) out.facingMismatch = true;
    }
    out.matched = true;
    out.mapping = QStringLiteral("0000");
    return out;
}

// All eight dancers paired within tolerance T, first place by place in sorted order, then greedily.
// The record dancers are sorted in the frame in which they are compared with the floor dancers,
// so that sorted place i of the floor and of the record name the same spot.
TestOutcome NearTest(const Orientation& o, const FormationRecord& r, int tolerance) {
    std::array<RecordDancer, 8> rec;
    QStringList recItems;
    for (int j = 0; j < 8; ++j) {
        rec[j] = r.dancer(j + 1);
        recItems << Digits(static_cast<int>(RoundHalfEven(rec[j].left / 100.0)), 2) +
                        Digits(static_cast<int>(RoundHalfEven(rec[j].top / 100.0)), 2);
    }
    std::array<int, 8> recOrder;
    std::iota(recOrder.begin(), recOrder.end(), 0);
    std::stable_sort(recOrder.begin(), recOrder.end(),
                     [&](int a, int b) { return recItems[a] < recItems[b]; });
    const std::vector<int>& floorOrder = o.keys.orderIndex;

    auto finish = [&](const std::array<int, 8>& pairOf, bool mismatch) {
        TestOutcome out;
        out.matched = true;
        out.facingMismatch = mismatch;
        for (int d = 0; d < 4; ++d) out.mapping += QString::number(pairOf[d] + 1);
        return out;
    };

    // Round one: place i against place i.
    {
        std::array<int, 8> pairOf;
        pairOf.fill(-1);
        bool mismatch = false;
        int paired = 0;
        for (int i = 0; i < 8; ++i) {
            const FloorDancer& f = o.dancers[floorOrder[i]];
            const int j = recOrder[i];
            for (int step = tolerance - 200; step <= tolerance; step += 100) {
                if (Agrees(f, rec[j], step)) {
                    pairOf[floorOrder[i]] = j;
                    if (f.facing != rec[j].facing) mismatch = true;
                    ++paired;
                    break;
                }
            }
        }
        if (paired == 8) return finish(pairOf, mismatch);
    }
    // Round two: each floor dancer takes the first free record dancer at the smallest step.
    std::array<int, 8> pairOf;
    pairOf.fill(-1);
    std::array<bool, 8> taken{};
    bool mismatch = false;
    for (int i = 0; i < 8; ++i) {
        const FloorDancer& f = o.dancers[floorOrder[i]];
        int hit = -1;
        for (int step = tolerance - 200; step <= tolerance && hit < 0; step += 100) {
            for (int k = 0; k < 8; ++k) {
                const int j = recOrder[k];
                if (!taken[j] && Agrees(f, rec[j], step)) {
                    hit = j;
                    break;
                }
            }
        }
        if (hit < 0) return {};
        taken[hit] = true;
        pairOf[floorOrder[i]] = hit;
        if (f.facing != rec[hit].facing) mismatch = true;
    }
    return finish(pairOf, mismatch);
}

enum class Verdict { Test, PassOver, EndPass };

bool IsCouplesGroup(int g) { return g == 1 || g == 3 || g == 6 || g == 7 || g == 16; }

// The rules by which records are passed over in a plain search.
Verdict PlainVerdict(const FormationRecord& r, const FindFormInput& in, bool exact) {
    if (in.groupRule && r.FGroup > 48) return exact ? Verdict::EndPass : Verdict::PassOver;
    if (r.FormID == in.StartID) return Verdict::PassOver;
    if (in.StartID == 26 || in.StartID == 27) {
        if (in.TurnCode == 1) {
            const int g = r.fgroup();
            if (!(r.FGroup == g && (g == 7 || g == 8 || g == 11 || g == 15))) return Verdict::PassOver;
        } else if (r.FormID == 26 || r.FormID == 27) {
            return Verdict::PassOver;
        }
    }
    if (r.FormID == 181 || r.FormID == 182) return Verdict::PassOver;
    if (in.IsRoll && (in.StartID == 26 || in.StartID == 28) && (r.FormID == 27 || r.FormID == 29))
        return Verdict::PassOver;
    return Verdict::Test;
}

struct PassRule {
    bool turned;
    bool exact;
    int tolerance;
};
constexpr PassRule kPasses[6] = {{false, true, 0},  {true, true, 0},   {false, false, 300},
                                 {true, false, 300}, {false, false, 600}, {true, false, 600}};

TestOutcome RunTest(const PassRule& p, const Orientation& o, const FormationRecord& r) {
    return p.exact ? ExactTest(o, r) : NearTest(o, r, p.tolerance);
}

int StartSearchGroup(const std::vector<FormationRecord>& records, int startID) {
    if (startID < 1) return 0;
    const FormationRecord* start = FindRecord(records, startID);
    if (!start) return 0;
    bool ok = false;
    const int n = start->SGroup.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

FindFormResult FindForm(const std::vector<FormationRecord>& records, const FindFormInput& inputIn) {
    FindFormInput in = inputIn;
    FindFormResult result;
    result.EndID = static_cast<int16_t>(std::abs(in.EndID));
    const int searchGroup = StartSearchGroup(records, in.StartID);
    const Orientation orient[2] = {MakeOrientation(in.dancers, false), MakeOrientation(in.dancers, true)};

    auto success = [&](int pass, int index, const TestOutcome& t, bool plainQuery) {
        result.FormID = records[index].FormID;
        result.mapping = t.mapping;
        result.FlipIncrement = kPasses[pass].turned ? 1 : 0;
        result.FacingMismatch = t.facingMismatch ? -1 : 0;
        result.pass = pass + 1;
        result.recordIndex = index;
        result.plainQuery = plainQuery;
        return result;
    };

    // Expected end formation: every pass tests only that record.
    if (result.EndID > 0) {
        int index = -1;
        for (size_t i = 0; i < records.size(); ++i)
            if (records[i].FormID == result.EndID) { index = static_cast<int>(i); break; }
        if (index >= 0) {
            const FormationRecord& r = records[index];
            const bool excluded = (in.groupRule && r.FGroup > 48) || r.FormID == in.StartID;
            if (!excluded) {
                for (int p = 0; p < 6; ++p) {
                    const TestOutcome t = RunTest(kPasses[p], orient[kPasses[p].turned ? 1 : 0], r);
                    if (t.matched) return success(p, index, t, true);
                }
            }
        }
        result.EndID = 0;  // given up: the plain search follows
    }

    const bool couples = in.AsCouples != 0;
    for (int p = 0; p < 6; ++p) {
        const PassRule& rule = kPasses[p];
        const Orientation& o = orient[rule.turned ? 1 : 0];
        if (rule.exact) {
            // The candidates follow the first record whose Key1 equals the floor's, in the
            // source's order; the first record that reaches the positional test decides.
            std::vector<int> source;
            for (size_t i = 0; i < records.size(); ++i)
                if (!couples || (records[i].FGroup == records[i].fgroup() && IsCouplesGroup(records[i].fgroup())))
                    source.push_back(static_cast<int>(i));
            size_t k = 0;
            while (k < source.size() && records[source[k]].Key1 != o.keys.key1) ++k;
            for (; k < source.size(); ++k) {
                const FormationRecord& r = records[source[k]];
                const Verdict v = PlainVerdict(r, in, true);
                if (v == Verdict::PassOver) continue;
                if (v == Verdict::EndPass) break;
                const TestOutcome t = ExactTest(o, r);
                if (t.matched) return success(p, source[k], t, !couples);
                break;
            }
        } else {
            for (size_t i = 0; i < records.size(); ++i) {
                const FormationRecord& r = records[i];
                bool inSource;
                if (couples) {
                    inSource = r.FGroup == r.fgroup() && IsCouplesGroup(r.fgroup());
                } else if (searchGroup == 0) {
                    inSource = r.Key2 == o.keys.key2;
                } else if (searchGroup == 2 || searchGroup == 10) {
                    inSource = r.SGroup == QString::number(searchGroup);
                } else {
                    inSource = r.SGroup == QString::number(searchGroup) && r.Key2 == o.keys.key2;
                }
                if (!inSource) continue;
                if (PlainVerdict(r, in, false) != Verdict::Test) continue;
                const TestOutcome t = NearTest(o, r, rule.tolerance);
                if (t.matched) return success(p, static_cast<int>(i), t, !couples);
            }
        }
    }
    result.FormID = 0;
    result.mapping.clear();
    result.FlipIncrement = -1;
    result.FacingMismatch = 0;
    return result;
}

FindFormResult FindFormToRegisters(const std::vector<FormationRecord>& records, FindFormInput input,
                                   int16_t& EndID, int16_t& FacingMismatch) {
    input.EndID = EndID;
    const FindFormResult r = FindForm(records, input);
    MessageResult = r.FormID;
    MessageInput = r.mapping;
    FlipIncrement = r.FlipIncrement;
    FacingMismatch = r.FacingMismatch;
    EndID = r.EndID;
    return r;
}

}  // namespace engine
