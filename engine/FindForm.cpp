#include "engine/FindForm.h"

#include "engine/RecognitionKeys.h"
#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace engine {

FloorDancer TurnFloorDancer(const FloorDancer& d, int size) {
    return {static_cast<int16_t>(size - d.y), d.x, WrapFacing(d.facing - 8), d.code};
}

FloorDancer TurnBackRecordDancer(const RecordDancer& d, int size) {
    return {d.top, static_cast<int16_t>(size - d.left), WrapFacing(d.facing + 8), QString()};
}

namespace {

// What differs between the floors: counts, size, key length and the pass-over rules.
struct RecognitionFloor {
    int count;        // dancers
    int half;         // dancer j and j + half are opposites
    int size;         // floor size for the quarter turn
    int leading;      // key items
    bool rectangle;
};
constexpr RecognitionFloor kSquareFloor{8, 4, SquareSize, 4, false};
constexpr RecognitionFloor kRectangleFloor{12, 6, RectangleSize, 6, true};

// The input of either floor with its dancers in a list.
struct SearchInput {
    std::vector<FloorDancer> dancers;
    int16_t StartID = 0, IsRoll = 0, EndID = 0, AsCouples = 0, TurnCode = 0;
    bool groupRule = true;
};

template <size_t N>
SearchInput ToSearch(const BasicFindFormInput<N>& in) {
    return {std::vector<FloorDancer>(in.dancers.begin(), in.dancers.end()), in.StartID, in.IsRoll, in.EndID,
            in.AsCouples, in.TurnCode, in.groupRule};
}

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
    std::vector<FloorDancer> dancers;
    FloorKeys keys;
};

Orientation MakeOrientation(const RecognitionFloor& fl, const std::vector<FloorDancer>& floor, bool turned) {
    Orientation o;
    std::vector<KeyDancer> kd;
    for (const FloorDancer& d : floor) {
        FloorDancer t = turned ? TurnFloorDancer(d, fl.size) : d;
        t.facing = WrapFacing(t.facing);
        kd.push_back({t.x, t.y, t.facing});
        o.dancers.push_back(t);
    }
    o.keys = BuildFloorKeys(kd, fl.leading);
    return o;
}

// The record number of a mapping: one digit on the square, two on the rectangle.
QString MappingNumber(const RecognitionFloor& fl, int recordDancer) {
    return fl.rectangle ? Digits(recordDancer, 2) : QString::number(recordDancer);
}

struct TestOutcome {
    bool matched = false;
    QString mapping;
    bool facingMismatch = false;
};

// Floor dancers 1..4 (rectangle 1..6) in turn take the first free record dancer on exactly their
// place whose facing is less than 4 steps away; that record dancer and its opposite become taken.
TestOutcome ExactTest(const RecognitionFloor& fl, const Orientation& o, const FormationRecord& r) {
    TestOutcome out;
    std::vector<bool> taken(fl.count, false);
    for (int d = 0; d < fl.half; ++d) {
        const FloorDancer& f = o.dancers[d];
        int hit = -1;
        for (int j = 0; j < fl.count; ++j) {
            if (taken[j]) continue;
            const RecordDancer rd = r.dancer(j + 1);
            if (rd.left == f.x && rd.top == f.y && FacingAgrees(f.facing, rd.facing)) {
                hit = j;
                break;
            }
        }
        if (hit < 0) return {};
        taken[hit] = true;
        taken[hit < fl.half ? hit + fl.half : hit - fl.half] = true;
        if (r.dancer(hit + 1).facing != f.facing) out.facingMismatch = true;
    }
    out.matched = true;
    out.mapping = QString(fl.rectangle ? 12 : 4, QLatin1Char('0'));
    return out;
}

// All dancers paired within tolerance T, first place by place in sorted order, then greedily.
// The record dancers are sorted in the frame in which they are compared with the floor dancers,
// so that sorted place i of the floor and of the record name the same spot.
TestOutcome NearTest(const RecognitionFloor& fl, const Orientation& o, const FormationRecord& r, int tolerance) {
    const int n = fl.count;
    std::vector<RecordDancer> rec(n);
    QStringList recItems;
    for (int j = 0; j < n; ++j) {
        rec[j] = r.dancer(j + 1);
        recItems << Digits(static_cast<int>(RoundHalfEven(rec[j].left / 100.0)), 2) +
                        Digits(static_cast<int>(RoundHalfEven(rec[j].top / 100.0)), 2);
    }
    std::vector<int> recOrder(n);
    std::iota(recOrder.begin(), recOrder.end(), 0);
    std::stable_sort(recOrder.begin(), recOrder.end(),
                     [&](int a, int b) { return recItems[a] < recItems[b]; });
    const std::vector<int>& floorOrder = o.keys.orderIndex;

    auto finish = [&](const std::vector<int>& pairOf, bool mismatch) {
        TestOutcome out;
        out.matched = true;
        out.facingMismatch = mismatch;
        for (int d = 0; d < fl.half; ++d) out.mapping += MappingNumber(fl, pairOf[d] + 1);
        return out;
    };

    // Round one: place i against place i.
    {
        std::vector<int> pairOf(n, -1);
        bool mismatch = false;
        int paired = 0;
        for (int i = 0; i < n; ++i) {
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
        if (paired == n) return finish(pairOf, mismatch);
    }
    // Round two: each floor dancer takes the first free record dancer at the smallest step.
    std::vector<int> pairOf(n, -1);
    std::vector<bool> taken(n, false);
    bool mismatch = false;
    for (int i = 0; i < n; ++i) {
        const FloorDancer& f = o.dancers[floorOrder[i]];
        int hit = -1;
        for (int step = tolerance - 200; step <= tolerance && hit < 0; step += 100) {
            for (int k = 0; k < n; ++k) {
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

bool OneOf(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// The rules by which records are passed over in a plain search. The split-square part starts
// (square 26, 27; the rectangle adds its centre-eight parts 317, 318) limit where a turn may
// end; the rectangle applies them only to generic turns.
Verdict PlainVerdict(const RecognitionFloor& fl, const FormationRecord& r, const SearchInput& in, bool exact) {
    if (in.groupRule && r.FGroup > 48) return exact ? Verdict::EndPass : Verdict::PassOver;
    if (r.FormID == in.StartID) return Verdict::PassOver;
    const bool turnRules = !fl.rectangle || in.TurnCode >= 1;
    const bool partStart = fl.rectangle ? OneOf(in.StartID, {26, 27, 317, 318}) : OneOf(in.StartID, {26, 27});
    if (turnRules && partStart) {
        if (in.TurnCode == 1) {
            const int g = r.fgroup();
            if (!(r.FGroup == g && OneOf(g, {7, 8, 11, 15}))) return Verdict::PassOver;
        } else if (fl.rectangle ? OneOf(r.FormID, {26, 27, 317, 318}) : OneOf(r.FormID, {26, 27})) {
            return Verdict::PassOver;
        }
    }
    if (!fl.rectangle && (r.FormID == 181 || r.FormID == 182)) return Verdict::PassOver;
    const bool rollStart = fl.rectangle ? OneOf(in.StartID, {26, 28, 318}) : OneOf(in.StartID, {26, 28});
    if (turnRules && in.IsRoll && rollStart && (r.FormID == 27 || r.FormID == 29)) return Verdict::PassOver;
    return Verdict::Test;
}

struct PassRule {
    bool turned;
    bool exact;
    int tolerance;
};
constexpr PassRule kPasses[6] = {{false, true, 0},  {true, true, 0},   {false, false, 300},
                                 {true, false, 300}, {false, false, 600}, {true, false, 600}};

TestOutcome RunTest(const RecognitionFloor& fl, const PassRule& p, const Orientation& o, const FormationRecord& r) {
    return p.exact ? ExactTest(fl, o, r) : NearTest(fl, o, r, p.tolerance);
}

int StartSearchGroup(const std::vector<FormationRecord>& records, int startID) {
    if (startID < 1) return 0;
    const FormationRecord* start = FindRecord(records, startID);
    if (!start) return 0;
    bool ok = false;
    const int n = start->SGroup.trimmed().toInt(&ok);
    return ok ? n : 0;
}


FindFormResult Search(const RecognitionFloor& fl, const std::vector<FormationRecord>& records,
                      const SearchInput& in) {
    FindFormResult result;
    result.EndID = static_cast<int16_t>(std::abs(in.EndID));
    const int searchGroup = StartSearchGroup(records, in.StartID);
    const Orientation orient[2] = {MakeOrientation(fl, in.dancers, false), MakeOrientation(fl, in.dancers, true)};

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
                    const TestOutcome t = RunTest(fl, kPasses[p], orient[kPasses[p].turned ? 1 : 0], r);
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
                const Verdict v = PlainVerdict(fl, r, in, true);
                if (v == Verdict::PassOver) continue;
                if (v == Verdict::EndPass) break;
                const TestOutcome t = ExactTest(fl, o, r);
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
                if (PlainVerdict(fl, r, in, false) != Verdict::Test) continue;
                const TestOutcome t = NearTest(fl, o, r, rule.tolerance);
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

}  // namespace

FindFormResult FindForm(const std::vector<FormationRecord>& records, const FindFormInput& input) {
    return Search(kSquareFloor, records, ToSearch(input));
}

FindFormResult HexFindForm(const std::vector<FormationRecord>& records, const HexFindFormInput& input) {
    SearchInput in = ToSearch(input);
    in.groupRule = true;  // the rectangle keeps the group rule whatever window is visible
    return Search(kRectangleFloor, records, in);
}

namespace {
// The search of either floor with the results placed in the registers.
template <size_t N>
FindFormResult SearchToRegisters(const RecognitionFloor& fl, const std::vector<FormationRecord>& records,
                                 BasicFindFormInput<N> input, int16_t& EndID, int16_t& FacingMismatch) {
    input.EndID = EndID;
    SearchInput in = ToSearch(input);
    if (fl.rectangle) in.groupRule = true;
    const FindFormResult r = Search(fl, records, in);
    MessageResult = r.FormID;
    MessageInput = r.mapping;
    FlipIncrement = r.FlipIncrement;
    FacingMismatch = r.FacingMismatch;
    EndID = r.EndID;
    return r;
}
}  // namespace

FindFormResult FindFormToRegisters(const std::vector<FormationRecord>& records, FindFormInput input,
                                   int16_t& EndID, int16_t& FacingMismatch) {
    return SearchToRegisters(kSquareFloor, records, input, EndID, FacingMismatch);
}

FindFormResult HexFindFormToRegisters(const std::vector<FormationRecord>& records, HexFindFormInput input,
                                      int16_t& EndID, int16_t& FacingMismatch) {
    return SearchToRegisters(kRectangleFloor, records, input, EndID, FacingMismatch);
}

}  // namespace engine
