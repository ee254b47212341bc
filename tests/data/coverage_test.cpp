// The coverage matrix: every call row of the Basic, Mainstream, PLUS, A1 and A2 lists from every
// start formation a caller uses, by everybody and by the designators that name half the dancers
// there; and from every further formation the floor can stand in (floor_*.tsv, written by
// data/authoring/coverage_floor.py), each reached by a road the checker dances. tests/data/coverage/cells.tsv holds what the outside checker does with each cell (written
// by data/authoring/coverage.py); this test works out from the built database whether the cell is
// shipped (the floor dances the call from that start with that designator's button) and danced
// dancer by dancer where the checker puts them. A cell the checker dances without a warning must
// be shipped and danced so, or be named with its reason in tests/data/coverage/reasons.tsv.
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
#include <iostream>
#include <set>
#include <map>
#include <optional>
#include <vector>

namespace {

QString CoverageDir() { return sourceDataDir() + QStringLiteral("/../tests/data/coverage/"); }

// The rows of a tab-separated file by its header's column names (comment lines skipped).
std::vector<std::map<QString, QString>> ReadTable(const QString& name) {
    std::vector<std::map<QString, QString>> rows;
    QFile file(CoverageDir() + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
    QTextStream in(&file);
    QStringList head;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(u'#') || line.trimmed().isEmpty()) continue;
        const QStringList f = line.split(u'\t');
        if (head.isEmpty()) {
            head = f;
            continue;
        }
        std::map<QString, QString> row;
        for (int i = 0; i < head.size(); ++i) row[head[i]] = f.value(i);
        rows.push_back(row);
    }
    return rows;
}

struct Cell {
    QString level, call, start, designator, verdict, want;
    int callID = 0;
};

// A reason a cell is not shipped; "*" in a column matches every value.
struct Reason {
    QString call, start, designator, why;
    bool names(const Cell& c) const {
        return (call == u"*" || call.toInt() == c.callID) && (start == u"*" || start == c.start) &&
               (designator == u"*" || designator == c.designator);
    }
};

const char* const Levels[] = {"basic", "ms", "plus", "a1", "a2"};

struct Tally {
    int dances = 0, warns = 0, refused = 0, notHalf = 0, shipped = 0, named = 0, wrong = 0, namedShipped = 0;
};

// The panel button a caller presses for a designator at a start: where
// tests/data/coverage/designators.tsv knows the start, the button that names the four dancers the
// checker names there (in a double pass thru the leaders are the centres, CT), -1 where no button
// does; elsewhere the designator's own button.
int ButtonFor(const std::map<std::pair<QString, QString>, QString>& table, const Cell& c) {
    const auto it = table.find({c.start, c.designator});
    if (it == table.end()) return sdpicture::ButtonOf(c.designator);
    for (int b = 0; b < engine::ActButtonCount; ++b)
        if (engine::ActCaption(b) == it->second) return b;
    return -1;
}

class CoverageMatrix : public SharedFixture<::testing::Test> {
protected:
    std::map<std::pair<QString, QString>, QString> buttons_;   // (start, designator) -> button caption

    // The start formation the floor reaches by the start's calls, each checked against the checker's
    // picture; nullopt (and why) when it does not reach it so.
    std::optional<sequences::State> Reach(const std::map<QString, QString>& start, QString* why) {
        const QString db = base_->path();
        sequences::State state{sequences::Lay(db, sdpicture::SquaredSet, 0), sdpicture::SquaredSet, 0};
        const QString setup = start.at(QStringLiteral("Setup"));
        if (setup == u"-") return state;
        const QStringList steps = setup.split(QStringLiteral("; "));
        const QStringList wants = start.at(QStringLiteral("Want")).split(QStringLiteral("; "));
        for (int i = 0; i < steps.size(); ++i) {
            const QStringList ours = steps[i].section(u'=', 1).split(u' ');
            const int16_t actives = sequences::PanelCode(db, state, sdpicture::ButtonOf(ours.value(1)));
            if (actives == 0) {
                *why = steps[i] + QStringLiteral(": the button is not offered");
                return std::nullopt;
            }
            const QString played = sequences::PlayCall(*conn_, db, state, ours.value(0).toInt(), actives);
            if (!played.isEmpty()) {
                *why = steps[i] + QStringLiteral(": ") + played;
                return std::nullopt;
            }
            const QString got = sdpicture::Picture(state.floor, state.formID, false, true);
            if (got != wants.value(i)) {
                *why = steps[i] + QStringLiteral(": ") + sdpicture::Differences(wants.value(i), got);
                return std::nullopt;
            }
        }
        if (state.formID != start.at(QStringLiteral("FormID")).toInt()) {
            *why = QStringLiteral("ends in formation %1").arg(state.formID);
            return std::nullopt;
        }
        return state;
    }

    // Empty when the floor dances the cell from the start where the checker puts every dancer;
    // otherwise what it does instead ("not shipped: ..." or "danced otherwise: ...").
    QString Dance(const Cell& c, sequences::State state) {
        const QString db = base_->path();
        const bool squared = state.formID == sdpicture::SquaredSet;
        const int button = ButtonFor(buttons_, c);
        if (button < 0) return QStringLiteral("not shipped: no button of the actives panel names the checker's four");
        const int16_t actives = sequences::PanelCode(db, state, button);
        if (actives == 0) return QStringLiteral("not shipped: the button is not offered");
        const QString played = sequences::PlayCall(*conn_, db, state, c.callID, actives);
        if (!played.isEmpty()) return QStringLiteral("not shipped: ") + played;
        const bool squeezed = !(squared && c.designator == u"ALL");
        const QString got = sdpicture::Picture(state.floor, state.formID, c.designator == u"SIDES", squeezed);
        if (got != c.want) return QStringLiteral("danced otherwise: ") + sdpicture::Differences(c.want, got);
        return {};
    }
};

}  // namespace

TEST_F(CoverageMatrix, EveryCellTheCheckerDancesIsShippedOrNamed) {
    const auto startRows = ReadTable(QStringLiteral("starts.tsv"));
    const auto cellRows = ReadTable(QStringLiteral("cells.tsv"));
    const auto reasonRows = ReadTable(QStringLiteral("reasons.tsv"));
    ASSERT_GE(startRows.size(), 18u);
    ASSERT_GT(cellRows.size(), 5000u);
    for (const auto& r : ReadTable(QStringLiteral("designators.tsv")))
        buttons_[{r.at(QStringLiteral("Start")), r.at(QStringLiteral("Designator"))}] = r.at(QStringLiteral("Button"));
    ASSERT_GE(buttons_.size(), 100u) << "tests/data/coverage/designators.tsv (data/authoring/coverage_designators.py)";

    std::vector<Reason> reasons;
    for (const auto& r : reasonRows) {
        reasons.push_back({r.at(QStringLiteral("CallID")), r.at(QStringLiteral("Start")), r.at(QStringLiteral("Designator")),
                           r.at(QStringLiteral("Reason"))});
        EXPECT_FALSE(reasons.back().why.trimmed().isEmpty()) << "a reason without its words";
    }

    std::map<QString, std::optional<sequences::State>> starts;
    std::map<QString, QString> unreached;
    for (const auto& s : startRows) {
        QString why;
        const QString name = s.at(QStringLiteral("Start"));
        starts[name] = Reach(s, &why);
        if (!starts[name]) unreached[name] = why;
    }

    std::map<QString, Tally> tally;
    QStringList failures, namedNowShipped, unnamed;
    for (const auto& r : cellRows) {
        Cell c{r.at(QStringLiteral("Level")), r.at(QStringLiteral("Call")),   r.at(QStringLiteral("Start")),
               r.at(QStringLiteral("Designator")), r.at(QStringLiteral("Verdict")), r.at(QStringLiteral("Want")),
               r.at(QStringLiteral("CallID")).toInt()};
        Tally& t = tally[c.level];
        if (c.verdict == u"refused") {
            ++t.refused;
            continue;
        }
        if (c.verdict == u"warns") {
            ++t.warns;
            continue;
        }
        if (c.verdict == u"nobody" || c.verdict == u"everybody" || c.verdict == u"nopicture") {
            ++t.notHalf;   // the designator names no dancer or every dancer there, or no picture
            continue;
        }
        ASSERT_EQ(c.verdict, QStringLiteral("dances")) << qPrintable(c.call);
        ++t.dances;
        ASSERT_TRUE(starts.count(c.start)) << "no start " << qPrintable(c.start);
        const auto& from = starts[c.start];
        const QString outcome = from ? Dance(c, *from) : QStringLiteral("not shipped: the start is not reached (") + unreached[c.start] + u')';
        const Reason* named = nullptr;
        for (const auto& reason : reasons)
            if (reason.names(c)) {
                named = &reason;
                break;
            }
        const QString what = QStringLiteral("%1 %2 (%3) from %4 by %5").arg(c.level, c.call).arg(c.callID).arg(c.start, c.designator);
        if (outcome.isEmpty()) {
            ++t.shipped;
            if (named && named->call != u"*" && named->start != u"*" && named->designator != u"*") {
                ++t.namedShipped;
                namedNowShipped << what;
            }
        } else if (named && !outcome.startsWith(QLatin1String("danced otherwise"))) {
            ++t.named;   // a reason names what is not shipped; a shipped move that puts a dancer elsewhere is a fault
        } else {
            if (outcome.startsWith(QLatin1String("danced otherwise"))) ++t.wrong;
            failures << what + QStringLiteral(": ") + outcome;
            unnamed << QStringList{QString::number(c.callID), c.start, c.designator, c.level, c.call, outcome}.join(u'\t');
        }
    }
    // VQ_COVERAGE_DUMP=FILE writes the cells that are neither shipped nor named, one a line
    // (CallID, start, designator, level, call, what the floor does), for naming them.
    if (const QByteArray dump = qgetenv("VQ_COVERAGE_DUMP"); !dump.isEmpty()) {
        QFile out(QString::fromLocal8Bit(dump));
        if (out.open(QIODevice::WriteOnly | QIODevice::Text)) out.write((unnamed.join(u'\n') + u'\n').toUtf8());
    }

    std::cout << "coverage matrix (cells the checker dances without a warning: shipped and danced as it does / named "
                 "with a reason / neither; warns; refused)\n";
    for (const char* level : Levels) {
        const Tally& t = tally[QString::fromLatin1(level)];
        const int part = t.dances ? (1000 * t.shipped / t.dances) : 0;
        std::cout << "  " << level << ": dances " << t.dances << ", shipped " << t.shipped << " (" << part / 10 << "."
                  << part % 10 << " %), named " << t.named << ", neither " << t.dances - t.shipped - t.named
                  << " (danced otherwise " << t.wrong << "); warns " << t.warns << ", refused " << t.refused
                  << ", designator naming nobody or everybody " << t.notHalf << "\n";
    }
    for (const auto& [name, why] : unreached) std::cout << "  start not reached: " << qPrintable(name) << ": " << qPrintable(why) << "\n";
    for (const QString& n : namedNowShipped) std::cout << "  named but shipped now (drop the reason): " << qPrintable(n) << "\n";

    EXPECT_TRUE(unreached.empty());
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " cells the checker dances are neither shipped and danced as it "
                                    << "dances them nor named in tests/data/coverage/reasons.tsv:\n  "
                                    << qPrintable(failures.mid(0, 200).join(QStringLiteral("\n  ")));
    // What ships may only grow.
    const std::map<QString, int> atLeast = {{QStringLiteral("basic"), 785}, {QStringLiteral("ms"), 361}, {QStringLiteral("plus"), 226},
                                            {QStringLiteral("a1"), 519},    {QStringLiteral("a2"), 233}};
    for (const auto& [level, n] : atLeast) EXPECT_GE(tally[level].shipped, n) << qPrintable(level);
}

// Every call row of groups 1..4 is in the matrix, with the checker's spelling or marked as a call
// the checker does not know.
TEST_F(CoverageMatrix, EveryCallRowOfTheListsIsInTheMatrix) {
    std::map<int, QString> listed;
    for (const auto& r : ReadTable(QStringLiteral("calls.tsv"))) listed[r.at(QStringLiteral("CallID")).toInt()] = r.at(QStringLiteral("Checker"));
    platform::Statement c(**conn_, "SELECT CallID, Name FROM Calls WHERE CGroup IN (1, 2, 3, 4) AND Var <> -1");
    int rows = 0;
    while (c.step()) {
        ++rows;
        EXPECT_TRUE(listed.count(c.column(0).toInt())) << c.column(0).toInt() << " " << c.column(1).toString().toStdString()
                                                       << " is not in tests/data/coverage/calls.tsv (rerun data/authoring/coverage.py)";
    }
    EXPECT_GT(rows, 250);
}

// Every further formation the floor can stand in (every formation a shipped move ends in and every
// formation of the combo, tests/data/coverage/floor_starts.tsv) is reached by its road exactly as the
// checker dances it; every cell the floor ships there is danced where the checker puts every dancer
// (or named in reasons.tsv); and each formation ships at least 95 % of the Basic to PLUS cells and
// 85 % of the A1 and A2 cells the checker dances there without a warning, or is listed in
// floor_below.tsv with the reason a caller would accept.
TEST_F(CoverageMatrix, EveryFormationTheFloorStandsInLeadsOn) {
    const auto startRows = ReadTable(QStringLiteral("floor_starts.tsv"));
    const auto cellRows = ReadTable(QStringLiteral("floor_cells.tsv"));
    ASSERT_GE(startRows.size(), 150u) << "tests/data/coverage/floor_starts.tsv (data/authoring/coverage_floor.py)";
    ASSERT_GT(cellRows.size(), 20000u);
    for (const auto& r : ReadTable(QStringLiteral("floor_designators.tsv")))
        buttons_[{r.at(QStringLiteral("Start")), r.at(QStringLiteral("Designator"))}] = r.at(QStringLiteral("Button"));
    std::vector<Reason> reasons;
    for (const auto& r : ReadTable(QStringLiteral("reasons.tsv")))
        reasons.push_back({r.at(QStringLiteral("CallID")), r.at(QStringLiteral("Start")), r.at(QStringLiteral("Designator")),
                           r.at(QStringLiteral("Reason"))});
    std::map<int, QString> below;   // FormID -> why it stays below the goal
    for (const auto& r : ReadTable(QStringLiteral("floor_below.tsv"))) {
        below[r.at(QStringLiteral("FormID")).toInt()] = r.at(QStringLiteral("Reason"));
        EXPECT_FALSE(r.at(QStringLiteral("Reason")).trimmed().isEmpty()) << "a formation below the goal without its reason";
    }

    struct Start {
        int formID = 0;
        std::optional<sequences::State> state;
        Tally basicToPlus, advanced;
    };
    std::map<QString, Start> starts;
    QStringList failures;
    for (const auto& s : startRows) {
        QString why;
        Start& st = starts[s.at(QStringLiteral("Start"))];
        st.formID = s.at(QStringLiteral("FormID")).toInt();
        st.state = Reach(s, &why);
        if (!st.state) failures << s.at(QStringLiteral("Start")) + QStringLiteral(": not reached: ") + why;
    }

    std::map<QString, Tally> tally;
    QStringList unnamed;
    for (const auto& r : cellRows) {
        Cell c{r.at(QStringLiteral("Level")), r.at(QStringLiteral("Call")),   r.at(QStringLiteral("Start")),
               r.at(QStringLiteral("Designator")), r.at(QStringLiteral("Verdict")), r.at(QStringLiteral("Want")),
               r.at(QStringLiteral("CallID")).toInt()};
        ASSERT_TRUE(starts.count(c.start)) << "no start " << qPrintable(c.start);
        Start& st = starts[c.start];
        Tally& t = tally[c.level];
        Tally& part = (c.level == u"a1" || c.level == u"a2") ? st.advanced : st.basicToPlus;
        if (c.verdict != u"dances") {
            ++(c.verdict == u"refused" ? t.refused : c.verdict == u"warns" ? t.warns : t.notHalf);
            continue;
        }
        ++t.dances;
        ++part.dances;
        if (!st.state) continue;
        const QString outcome = Dance(c, *st.state);
        if (outcome.isEmpty()) {
            ++t.shipped;
            ++part.shipped;
            continue;
        }
        const bool named = std::any_of(reasons.begin(), reasons.end(), [&](const Reason& x) { return x.names(c); });
        if (outcome.startsWith(QLatin1String("danced otherwise"))) {
            ++t.wrong;
            if (!named)
                failures << QStringLiteral("%1 %2 (%3) from %4 by %5: %6")
                                .arg(c.level, c.call).arg(c.callID).arg(c.start, c.designator, outcome);
        }
        unnamed << QStringList{QString::number(c.callID), c.start, c.designator, c.level, c.call, outcome}.join(u'\t');
    }
    if (const QByteArray dump = qgetenv("VQ_FLOOR_COVERAGE_DUMP"); !dump.isEmpty()) {
        QFile out(QString::fromLocal8Bit(dump));
        if (out.open(QIODevice::WriteOnly | QIODevice::Text)) out.write((unnamed.join(u'\n') + u'\n').toUtf8());
    }

    const auto percent = [](const Tally& t) {
        const int part = t.dances ? (1000 * t.shipped / t.dances) : 1000;
        return QStringLiteral("%1/%2 (%3.%4 %)").arg(t.shipped).arg(t.dances).arg(part / 10).arg(part % 10);
    };
    std::cout << "further formations (cells the checker dances without a warning that the floor ships: Basic to PLUS, "
                 "A1 and A2)\n";
    QStringList missing, reached;
    for (const auto& [name, st] : starts) {
        const bool low = st.basicToPlus.shipped * 100 < 95 * st.basicToPlus.dances || st.advanced.shipped * 100 < 85 * st.advanced.dances;
        std::cout << "  " << qPrintable(name) << ": " << qPrintable(percent(st.basicToPlus)) << ", " << qPrintable(percent(st.advanced))
                  << (low ? (below.count(st.formID) ? "  below the goal: " + below[st.formID].toStdString() : std::string("  BELOW THE GOAL"))
                          : std::string())
                  << "\n";
        if (low && !below.count(st.formID)) missing << name;
        if (!low && below.count(st.formID)) reached << name;
    }
    for (const char* level : Levels) {
        const Tally& t = tally[QString::fromLatin1(level)];
        std::cout << "  " << level << ": " << qPrintable(percent(t)) << ", danced otherwise " << t.wrong << "; warns " << t.warns
                  << ", refused " << t.refused << ", designator naming nobody or everybody " << t.notHalf << "\n";
    }
    for (const QString& n : reached) std::cout << "  at the goal now (drop it from floor_below.tsv): " << qPrintable(n) << "\n";

    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " roads not reached or cells danced otherwise than the checker:\n  "
                                    << qPrintable(failures.mid(0, 200).join(QStringLiteral("\n  ")));
    EXPECT_TRUE(missing.isEmpty()) << "formations below the goal that tests/data/coverage/floor_below.tsv does not name:\n  "
                                   << qPrintable(missing.join(QStringLiteral("\n  ")));
    // What ships may only grow. (Mainstream dropped from 687 to 662 once: 25 HINGE cells of further
    // starts reached by A1 and A2 roads, where the checker hinges couples as well; it refuses them at
    // the call's own level, so the floor no longer offers them. Then from 662 to 634, PLUS from 226 to
    // 225 and A1 from 1008 to 1003, when every cell came to be asked at its call's own level (22 HINGE
    // and COUPLES HINGE cells and 2 LINEAR CYCLE cells danced only above it) and the roads were found
    // again: many further starts stand in another arrangement on their new road, and some of the
    // blocks drawn for the cells asked there bring dancers too close and are refused. A2 from 280 to
    // 279: SINGLE WHEEL from the cross of mini waves keeps the block of the ends' left roll to a wave,
    // whose lines lie a quarter round from the checker's on the matrix's road; the cross's two kinds,
    // 325 and its mirror 172, answer that cell now.)
    const std::map<QString, int> atLeast = {{QStringLiteral("basic"), 2423}, {QStringLiteral("ms"), 969}, {QStringLiteral("plus"), 466},
                                            {QStringLiteral("a1"), 1343},    {QStringLiteral("a2"), 380}};
    for (const auto& [level, n] : atLeast) EXPECT_GE(tally[level].shipped, n) << qPrintable(level);
}

// No formation where a shipped move ends leaves the caller without a call: every end formation of
// a block of a shipped move of the square is the start of at least one shipped move.
TEST_F(CoverageMatrix, EveryFormationAMoveEndsInOffersACall) {
    std::set<int> starts, ends;
    std::map<int, QStringList> into;   // end formation -> the moves ending there
    platform::Statement q(**conn_, "SELECT MvID, FormID, Move FROM Moves");
    const QRegularExpression block(QStringLiteral("X\\d{4}(\\d{3})\\d\\d"));
    while (q.step()) {
        starts.insert(q.column(1).toInt());
        for (auto it = block.globalMatch(q.column(2).toString()); it.hasNext();) {
            const int end = it.next().captured(1).toInt();
            ends.insert(end);
            into[end] << q.column(0).toString();
        }
    }
    ASSERT_GT(ends.size(), 100u);
    QStringList none;
    for (int f : ends)
        if (!starts.count(f)) {
            into[f].removeDuplicates();
            none << QStringLiteral("%1 (ended in by %2)").arg(f).arg(into[f].join(u' '));
        }
    EXPECT_TRUE(none.isEmpty()) << "formations a shipped move ends in that offer no call:\n  " << qPrintable(none.join(QStringLiteral("\n  ")));
}
