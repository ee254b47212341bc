// Sequences checked against the outside choreography checker (tests/data/sd_sequences.txt): each
// call is played through the floor engine the way the floor plays a routine line, with the actives
// the caller's button gives where the dancers stand, and afterwards every dancer must stand where
// the checker put it: same couple, same sex, same place (the column and the row among the places the
// dancers stand on) and the same facing. The file's expected places come from the checker's
// pictures (tests/data/sd_fixture.py writes them).
#include "engine/ActiveDancers.h"
#include "platform/db/Connection.h"
#include "tests/common/TestSupport.h"
#include "tests/data/SdPicture.h"
#include "tests/data/SequenceSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>

namespace {

using sdpicture::ButtonOf;
using sdpicture::Differences;
using sdpicture::Picture;
using sdpicture::SquaredSet;

struct SdStep {
    QString text;      // the checker's spelling of the call
    int call = 0;
    QString button;    // the actives button the caller presses
    QString want;      // 1B 1G 2B 2G 3B 3G 4B 4G: column, row, facing
};

struct SdSequence {
    QString title;
    QString disabled;   // why the sequence does not run yet (empty: it runs)
    std::vector<SdStep> steps;
    QString level;      // the level the checker dances it at (empty: the file's)
    size_t stopAt = 0;  // the call (counted from 1) the floor does not dance yet; 0: it dances through
    QString stopWhy;
};

QString FixturePath() { return sourceDataDir() + QStringLiteral("/../tests/data/sd_sequences.txt"); }

// The Advanced calls' sequences, checked at A2.
QString AdvancedFixturePath() { return sourceDataDir() + QStringLiteral("/../tests/data/sd_sequences_adv.txt"); }

// The (anything) calls with their second calls, checked at A2 and played with the Advanced sequences.
QString AnythingFixturePath() { return sourceDataDir() + QStringLiteral("/../tests/data/sd_sequences_anything.txt"); }

// Sequences from the less usual starts, Mainstream to A2, each at its own level.
QString StartsFixturePath() { return sourceDataDir() + QStringLiteral("/../tests/data/sd_sequences_starts.txt"); }

std::vector<SdSequence> ReadSequences(const QString& path) {
    std::vector<SdSequence> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(u'#')) continue;
        if (line.startsWith(QLatin1String("sequence "))) {
            out.push_back({line.mid(9), {}, {}, {}, 0, {}});
            continue;
        }
        if (out.empty()) continue;
        if (t.startsWith(QLatin1String("level "))) {
            out.back().level = t.mid(6).trimmed();
            continue;
        }
        static const QRegularExpression stop(QStringLiteral("^stops at (\\d+): (.+)$"));
        if (const auto m = stop.match(t); m.hasMatch()) {
            out.back().stopAt = m.captured(1).toULongLong();
            out.back().stopWhy = m.captured(2);
            continue;
        }
        if (t.startsWith(QLatin1String("refused")) || t.startsWith(QLatin1String("disabled"))) {
            out.back().disabled = t;
            continue;
        }
        const QStringList parts = t.split(u'|');
        if (parts.size() < 3) continue;
        const QStringList ours = parts[1].trimmed().split(u' ', Qt::SkipEmptyParts);
        out.back().steps.push_back({parts[0].trimmed(), ours.value(0).toInt(), ours.value(1), parts[2].trimmed()});
    }
    return out;
}

const std::vector<SdSequence>& Sequences() {
    static const std::vector<SdSequence> seqs = ReadSequences(FixturePath());
    return seqs;
}

const std::vector<SdSequence>& AdvancedSequences() {
    static const std::vector<SdSequence> seqs = [] {
        std::vector<SdSequence> all = ReadSequences(AdvancedFixturePath());
        const std::vector<SdSequence> anything = ReadSequences(AnythingFixturePath());
        all.insert(all.end(), anything.begin(), anything.end());
        return all;
    }();
    return seqs;
}

const std::vector<SdSequence>& StartsSequences() {
    static const std::vector<SdSequence> seqs = ReadSequences(StartsFixturePath());
    return seqs;
}

class CheckedSequences : public SharedFixture<::testing::TestWithParam<size_t>> {
protected:
    // Plays the sequence call by call and compares every dancer with the checker's picture.
    void Dance(const SdSequence& seq);
};

class CheckedAdvancedSequences : public CheckedSequences {};

class CheckedStartSequences : public CheckedSequences {};

// The shipped moves of the Advanced calls (CallIDs 700..899) checked by the sequences.
class AdvancedCoverage : public SharedFixture<::testing::Test> {};

// The calls the checker dances from one formation only: HORSESHOE TURN (the trade by), SPLIT SQUARE CHAIN THRU and SPLIT SQUARE THRU (the squared set, by
// the heads or the sides), GRAND 1/4 THRU and GRAND 3/4 THRU (right-hand columns: only there does
// the first turn make one line of eight whose left-hand pairs can turn), ENDS BEND (lines facing
// out: from facing lines, waves, two-faced lines and the tidal waves the checker warns), CLOVER AND
// STAR THRU and CROSS CLOVER AND STAR THRU (the trade by: only there do couples facing out
// cloverleaf round centres who face each other), the other CLOVER AND and CROSS CLOVER AND variants
// (the same), SWING THRU AND CROSS (right-hand waves: the swing thru's own start) and SPLIT SQUARE
// THRU 2 (the squared set, by the heads or the sides, as the four hands).
const std::set<int> OneStart{712, 729, 730, 710, 711, 708, 739, 740, 781, 782, 783, 784, 787, 788, 789, 791, 795};

// The Basic, Mainstream and PLUS calls checked by the sequences.
class PlusCoverage : public SharedFixture<::testing::Test> {};

}  // namespace

TEST(CheckedSequenceSet, HoldsTheSequencesAndEveryOneRunsOrSaysWhyNot) {
    const auto& seqs = Sequences();
    ASSERT_FALSE(seqs.empty()) << "no sequences in " << qPrintable(FixturePath());
    int running = 0;
    for (const auto& s : seqs) {
        EXPECT_FALSE(s.steps.empty()) << qPrintable(s.title);
        if (s.disabled.isEmpty()) ++running;
        for (const auto& st : s.steps) {
            EXPECT_GT(st.call, 0) << qPrintable(s.title) << ": " << qPrintable(st.text);
            EXPECT_GE(ButtonOf(st.button), 0) << qPrintable(s.title) << ": " << qPrintable(st.button);
            if (s.disabled.isEmpty()) {
                EXPECT_EQ(st.want.count(u' '), 7) << qPrintable(s.title) << ": " << qPrintable(st.text);
            }
        }
    }
    EXPECT_GE(running, 150);
}

TEST(CheckedSequenceSet, HoldsTheAdvancedSequencesAndEveryOneRuns) {
    const auto& seqs = AdvancedSequences();
    ASSERT_FALSE(seqs.empty()) << "no sequences in " << qPrintable(AdvancedFixturePath());
    for (const auto& s : seqs) {
        EXPECT_TRUE(s.disabled.isEmpty()) << qPrintable(s.title) << ": " << qPrintable(s.disabled);
        EXPECT_FALSE(s.steps.empty()) << qPrintable(s.title);
        for (const auto& st : s.steps) {
            EXPECT_GT(st.call, 0) << qPrintable(s.title) << ": " << qPrintable(st.text);
            EXPECT_GE(ButtonOf(st.button), 0) << qPrintable(s.title) << ": " << qPrintable(st.button);
            EXPECT_EQ(st.want.count(u' '), 7) << qPrintable(s.title) << ": " << qPrintable(st.text);
        }
    }
}

// Every sequence from the less usual starts runs, at least eight at each level from Mainstream to A2,
// each of eight calls or more; a sequence that stops names the call it stops at and why.
TEST(CheckedSequenceSet, HoldsTheSequencesFromTheLessUsualStartsAndSaysWhereOneStops) {
    const auto& seqs = StartsSequences();
    ASSERT_FALSE(seqs.empty()) << "no sequences in " << qPrintable(StartsFixturePath());
    std::map<QString, int> perLevel;
    for (const auto& s : seqs) {
        EXPECT_TRUE(s.disabled.isEmpty()) << qPrintable(s.title) << ": " << qPrintable(s.disabled);
        EXPECT_GE(s.steps.size(), 8u) << qPrintable(s.title);
        EXPECT_LE(s.stopAt, s.steps.size()) << qPrintable(s.title);
        ++perLevel[s.level];
        for (size_t i = 0; i < s.steps.size(); ++i) {
            const SdStep& st = s.steps[i];
            if (!s.stopAt || i + 1 < s.stopAt) {   // at and after a stop a call may have no row of ours
                EXPECT_GT(st.call, 0) << qPrintable(s.title) << ": " << qPrintable(st.text);
            }
            EXPECT_GE(ButtonOf(st.button), 0) << qPrintable(s.title) << ": " << qPrintable(st.button);
            EXPECT_EQ(st.want.count(u' '), 7) << qPrintable(s.title) << ": " << qPrintable(st.text);
        }
    }
    for (const char* level : {"mainstream", "plus", "a1", "a2"}) {
        EXPECT_GE(perLevel[QString::fromLatin1(level)], 8) << level;
    }
}

TEST_P(CheckedSequences, EveryDancerStandsWhereTheCheckerPutsHim) { Dance(Sequences()[GetParam()]); }

TEST_P(CheckedStartSequences, EveryDancerStandsWhereTheCheckerPutsHimUpToWhereTheFloorStops) {
    Dance(StartsSequences()[GetParam()]);
}

TEST_P(CheckedAdvancedSequences, EveryDancerStandsWhereTheCheckerPutsHim) { Dance(AdvancedSequences()[GetParam()]); }

void CheckedSequences::Dance(const SdSequence& seq) {
    if (!seq.disabled.isEmpty()) GTEST_SKIP() << qPrintable(seq.title) << ": " << qPrintable(seq.disabled);
    const QString db = base_->path();
    sequences::State state{sequences::Lay(db, 2, 0), 2, 0};
    const bool sidesStarted = !seq.steps.empty() && seq.steps.front().button == QLatin1String("SIDES");
    bool squeezed = true;
    const size_t danced = seq.stopAt ? seq.stopAt - 1 : seq.steps.size();
    for (size_t i = 0; i < danced; ++i) {
        const SdStep& st = seq.steps[i];
        SCOPED_TRACE(testing::Message() << qPrintable(seq.title) << ": call " << i + 1 << " " << qPrintable(st.text));
        // every call, ALL too, takes the code the caller's button gives where the dancers stand
        const int16_t actives = sequences::PanelCode(db, state, ButtonOf(st.button));
        ASSERT_NE(actives, 0) << qPrintable(st.button) << " is not offered in formation " << state.formID;
        if (state.formID == SquaredSet && st.button == QLatin1String("ALL")) squeezed = false;
        const QString why = sequences::PlayCall(*conn_, db, state, st.call, actives);
        ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
        const QString got = Picture(state.floor, state.formID, sidesStarted, squeezed);
        QString where;
        for (size_t k = 0; k < state.floor.size(); ++k)
            where += QStringLiteral(" %1:%2(%3,%4,%5)").arg(k + 1).arg(state.floor[k].code.left(2)).arg(state.floor[k].x)
                         .arg(state.floor[k].y).arg(state.floor[k].facing);
        ASSERT_EQ(got.toStdString(), st.want.toStdString())
            << "formation " << state.formID << " flip " << state.flip << ": " << qPrintable(Differences(st.want, got))
            << "\n  slots:" << qPrintable(where);
    }
    if (!seq.stopAt) return;
    // where the floor stops it must refuse the call, not dance it some other way
    const SdStep& st = seq.steps[seq.stopAt - 1];
    const int16_t actives = sequences::PanelCode(db, state, ButtonOf(st.button));
    const bool dances = st.call > 0 && actives != 0 && sequences::PlayCall(*conn_, db, state, st.call, actives).isEmpty();
    EXPECT_FALSE(dances) << qPrintable(seq.title) << ": call " << seq.stopAt << " " << qPrintable(st.text)
                         << " dances now (" << qPrintable(seq.stopWhy) << "): drop the stop and let the sequence run on";
}

// Every shipped move of an Advanced call is danced in a checked sequence, and every Advanced call
// with moves from at least two start formations (but those of OneStart).
TEST_F(AdvancedCoverage, EveryAdvancedMoveIsCheckedAndEveryCallFromTwoFormations) {
    const QString db = base_->path();
    std::set<std::pair<int, int>> played;   // (call, start formation)
    for (const auto& seq : AdvancedSequences()) {
        sequences::State state{sequences::Lay(db, 2, 0), 2, 0};
        for (const auto& st : seq.steps) {
            const int16_t actives = sequences::PanelCode(db, state, ButtonOf(st.button));
            const int from = state.formID;
            if (actives == 0 || !sequences::PlayCall(*conn_, db, state, st.call, actives).isEmpty()) break;
            played.insert({st.call, from});
        }
    }
    std::map<int, std::set<int>> starts;   // call -> start formations with a move
    platform::Statement m(**conn_, "SELECT CallID, FormID FROM Moves WHERE CallID BETWEEN 700 AND 899");
    while (m.step()) starts[m.column(0).toInt()].insert(m.column(1).toInt());
    ASSERT_FALSE(starts.empty());
    for (const auto& [call, forms] : starts) {
        for (int form : forms) {
            EXPECT_TRUE(played.count({call, form})) << "call " << call << " from formation " << form << " is in no checked sequence";
        }
        if (!OneStart.count(call)) {
            EXPECT_GE(forms.size(), 2u) << "call " << call << " has one start formation";
        }
    }
}

// The Basic, Mainstream and PLUS calls (groups 1 and 2) each danced from at least two start
// formations in the checked sequences, but those callers dance from one formation only or that the
// outside checker knows from one only (each named with the reason); a call of that list that is
// now danced from a second formation must leave it.
TEST_F(PlusCoverage, EveryCheckedCallFromTwoFormationsButThoseWithOne) {
    static const std::map<int, const char*> oneStart = {
        {113, "CIRCLE TO A LINE: facing couples, the eight chain thru"},
        {43, "LADIES CHAIN FOUR LADIES: the checker knows no circle"},
        {44, "LADIES CHAIN FOUR LADIES 3/4: the checker knows no circle"},
        {130, "DIVE THRU: the eight chain thru"},
        {153, "PASS TO THE CENTER: the eight chain thru"},
        {31, "EIGHT CHAIN THRU 1: the eight chain thru"},
        {32, "EIGHT CHAIN THRU 2: the eight chain thru"},
        {33, "EIGHT CHAIN THRU 3: the eight chain thru"},
        {34, "EIGHT CHAIN THRU 4: the eight chain thru"},
        {35, "EIGHT CHAIN THRU 5: the eight chain thru"},
        {36, "EIGHT CHAIN THRU 6: the eight chain thru"},
        {37, "EIGHT CHAIN THRU 7: the eight chain thru"},
        {38, "EIGHT CHAIN THRU 8: the eight chain thru"},
        {143, "TRADE BY: the trade by"},
        {138, "FIRST COUPLE GO LEFT, NEXT GO RIGHT: the completed double pass thru"},
        {139, "FIRST COUPLE GO RIGHT, NEXT GO LEFT: the completed double pass thru"},
        {146, "CLOVERLEAF: the completed double pass thru"},
        {219, "TRACK TWO: the completed double pass thru"},
        {119, "SEPARATE AROUND ONE TO A LINE: the centres back to back"},
        {571, "SEPARATE AROUND TWO TO A LINE: the centres back to back"},
        {212, "LOAD THE BOAT: facing lines (inverted lines end in a T-bone)"},
        {223, "PASS THE OCEAN FROM LINES: facing lines"},
    };
    const QString db = base_->path();
    std::map<int, std::set<int>> played;   // call -> start formations
    for (const auto& seq : Sequences()) {
        if (!seq.disabled.isEmpty()) continue;
        sequences::State state{sequences::Lay(db, 2, 0), 2, 0};
        for (const auto& st : seq.steps) {
            const int16_t actives = sequences::PanelCode(db, state, ButtonOf(st.button));
            const int from = state.formID;
            if (actives == 0 || !sequences::PlayCall(*conn_, db, state, st.call, actives).isEmpty()) break;
            played[st.call].insert(from);
        }
    }
    std::set<int> level;   // the Basic, Mainstream and PLUS calls
    platform::Statement c(**conn_, "SELECT CallID FROM Calls WHERE CGroup IN (1, 2)");
    while (c.step()) level.insert(c.column(0).toInt());
    ASSERT_GT(level.size(), 150u);
    int twice = 0;
    for (const auto& [call, forms] : played) {
        if (!level.count(call)) continue;
        const bool listed = oneStart.count(call) != 0;
        if (forms.size() >= 2) {
            ++twice;
            EXPECT_FALSE(listed) << "call " << call << " is danced from " << forms.size() << " formations: "
                                 << oneStart.at(call);
        } else {
            EXPECT_TRUE(listed) << "call " << call << " is danced from one start formation only (" << *forms.begin() << ")";
        }
    }
    for (const auto& [call, why] : oneStart) {
        EXPECT_TRUE(played.count(call)) << why << ": in no checked sequence";
    }
    EXPECT_GE(twice, 97);
}

// Every Basic, Mainstream and PLUS row is accounted for: a family row (Var -1) holds no move of its
// own, its variants do; a row with moves is danced in a checked sequence, or the outside checker has
// no call for it (each named with the reason: these rows are danced dancer by dancer in the
// hand-worked tables of sequences_test.cpp and resolution_cases_test.cpp); a row without moves is
// one of the two not shipped. A row of either list that gains what it lacks must leave the list.
TEST_F(PlusCoverage, EveryRowIsCheckedOrSaysWhyNot) {
    static const std::map<int, const char*> notShipped = {
        {118, "SPLIT TWO: no start formation of ours leaves room for the split"},
        {42, "LADIES CHAIN TWO LADIES 3/4: leaves three dancers on one side of the squared set"},
    };
    static const char* const noCircle = "the checker knows no circle";
    static const char* const noPromenade = "the checker knows no promenade of all eight";
    static const char* const noGrand = "the checker knows no grand figure round the ring but the dixie grand";
    static const char* const noStar = "the checker knows no hand star";
    static const char* const noThar = "the checker knows no allemande thar (its thar calls start from one)";
    static const char* const standStill = "the checker has no call that brings the dancers back where they stood";
    static const std::map<int, const char*> notChecked = {
        {190, "SQUARE THE SET: the checker has no call for it"},
        {168, "ALLEMANDE LEFT: the checker names it in its resolves only"},
        {5, "SWING: the checker's swing is another call (the ends trade with the centres)"},
        {171, "SWING AND PROMENADE: the checker's swing is another call"},
        {11, "ALLEMANDE LEFT, RIGHT AND LEFT GRAND: a get-out; the checker names it in its resolves only"},
        {12, "ALLEMANDE LEFT, PROMENADE: a get-out; the checker names it in its resolves only"},
        {13, "ALLEMANDE LEFT, WEAVE THE RING: a get-out; the checker names it in its resolves only"},
        {14, "ALLEMANDE LEFT, ALLEMANDE THAR: a get-out; the checker names it in its resolves only"},
        {1, noCircle},   {2, noCircle},   {161, noCircle}, {162, noCircle}, {327, noCircle}, {328, noCircle},
        {329, noCircle}, {330, noCircle}, {497, noCircle}, {498, noCircle}, {504, noCircle}, {505, noCircle},
        {506, noCircle}, {507, noCircle}, {508, noCircle}, {509, noCircle}, {510, noCircle}, {511, noCircle},
        {51, standStill}, {112, standStill},
        {465, noPromenade}, {7, noPromenade},   {8, noPromenade},   {9, noPromenade},   {172, noPromenade},
        {499, noPromenade}, {500, noPromenade}, {501, noPromenade}, {502, noPromenade}, {503, noPromenade},
        {101, noPromenade}, {102, noPromenade}, {45, "WHEEL AROUND: from the promenade, which the checker does not know"},
        {147, "BACKTRACK: from the promenade, which the checker does not know"},
        {103, noGrand}, {104, noGrand}, {105, noGrand},
        {61, noStar}, {62, noStar}, {63, noStar}, {66, noStar}, {67, noStar}, {68, noStar},
        {106, noThar}, {183, noThar}, {184, noThar}, {185, noThar}, {186, noThar}, {531, noThar},
        {110, "LADIES IN, MEN SASHAY: the checker has no call for it"},
        {115, "ALL AROUND THE LEFT HAND LADY: the checker has no call for it"},
        {116, "SEE SAW: the checker has no call for it"},
        {117, "GRAND SQUARE: the checker has no call for it"},
        {122, "DO PASO: the checker has no call for it"},
        {218, "TEACUP CHAIN: the checker has no call for it"},
    };
    const QString db = base_->path();
    std::set<int> played;
    for (const auto& seq : Sequences()) {
        if (!seq.disabled.isEmpty()) continue;
        sequences::State state{sequences::Lay(db, 2, 0), 2, 0};
        for (const auto& st : seq.steps) {
            const int16_t actives = sequences::PanelCode(db, state, ButtonOf(st.button));
            if (actives == 0 || !sequences::PlayCall(*conn_, db, state, st.call, actives).isEmpty()) break;
            played.insert(st.call);
        }
    }
    std::set<int> withMoves;
    platform::Statement m(**conn_, "SELECT DISTINCT CallID FROM Moves");
    while (m.step()) withMoves.insert(m.column(0).toInt());
    platform::Statement c(**conn_, "SELECT CallID, Name, Var FROM Calls WHERE CGroup IN (1, 2)");
    int rows = 0, checked = 0;
    while (c.step()) {
        ++rows;
        const int call = c.column(0).toInt();
        const std::string name = c.column(1).toString().toStdString();
        const bool family = c.column(2).toInt() == -1;
        if (!withMoves.count(call)) {
            EXPECT_TRUE(family || notShipped.count(call)) << call << " " << name << " has no moves and is no family row";
            EXPECT_FALSE(family && notShipped.count(call)) << call << " " << name;
            continue;
        }
        EXPECT_FALSE(family) << call << " " << name << " is a family row with moves of its own";
        EXPECT_FALSE(notShipped.count(call)) << call << " " << name << " ships now: " << notShipped.at(call);
        if (played.count(call)) {
            ++checked;
            EXPECT_FALSE(notChecked.count(call)) << call << " is checked now: " << notChecked.at(call);
        } else {
            EXPECT_TRUE(notChecked.count(call)) << call << " " << name << " is in no checked sequence";
        }
    }
    EXPECT_EQ(rows, 201);
    EXPECT_GE(checked, 122);
}

INSTANTIATE_TEST_SUITE_P(Checked, CheckedSequences,
                         ::testing::Range(size_t{0}, Sequences().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return "Sequence" + std::to_string(info.param + 1);
                         });

INSTANTIATE_TEST_SUITE_P(Starts, CheckedStartSequences,
                         ::testing::Range(size_t{0}, StartsSequences().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return "Sequence" + std::to_string(info.param + 1);
                         });

INSTANTIATE_TEST_SUITE_P(Advanced, CheckedAdvancedSequences,
                         ::testing::Range(size_t{0}, AdvancedSequences().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return "Sequence" + std::to_string(info.param + 1);
                         });
