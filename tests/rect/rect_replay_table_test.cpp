// Every kind of recorded rectangle routine replays to its recorded end: each row records a routine
// through the labels the caller clicks, saves it through the routines editor, loads it back and
// plays it with ">>" from "|<" and from every line; each play ends on the first closing line with
// the dancers where the recording left them and no message shown. A row whose call was deleted
// after the recording stops on that call's line with the one message that names the line and why.
#include "tests/common/CallPanelOf.h"
#include "floor/FloorParts.h"

#include "engine/HexDisp.h"
#include "engine/Symbols.h"
#include "tests/common/FloorFixture.h"
#include "tests/common/UiInput.h"

#include <gtest/gtest.h>

#include <QHash>

#include <functional>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << qPrintable(s) << '"'; }

namespace {

constexpr int kFacingLines = 225;
constexpr int kPassThru = 107, kBend = 114, kRightAndLeftThru = 127, kCirculate = 132;

class RectFloor : public FloorFixture<> {
public:
    void SetUp() override { openFloor(2); }
};
// The replay table paints as slowly as a screen does.
class RectReplayFloor : public RectFloor {
public:
    void SetUp() override {
        RectFloor::SetUp();
        paintTakes(12);
    }
};

struct RectRow;
void PrintTo(const RectRow& row, std::ostream* os);
struct RectRow {
    const char* name;
    std::function<void(RectFloor&)> record;
    int deletedCall = 0;   // deleted from the database after the recording
    const char* deletedName = "";
};

void PrintTo(const RectRow& row, std::ostream* os) { *os << row.name; }

class RectReplay : public RectReplayFloor, public ::testing::WithParamInterface<RectRow> {};

TEST_P(RectReplay, PlaysToTheRecordedEndFromTheStartAndFromEveryLine) {
    const RectRow& row = GetParam();
    choose(kFacingLines);
    row.record(*this);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(texts().isEmpty()) << "recording: " << qPrintable(texts().join('|'));
    const End end = now();
    save(QString::fromLatin1(row.name));
    if (HasFatalFailure()) return;
    const QStringList recorded = routine();   // closed by the save
    load(QString::fromLatin1(row.name));
    if (HasFatalFailure()) return;
    const QStringList loaded = routine();
    ASSERT_EQ(loaded.size(), recorded.size()) << qPrintable(loaded.join('\n'));

    const int stopLine = row.deletedCall ? deleteCall(loaded, row.deletedCall) : -1;
    if (HasFailure()) return;
    playFromEveryLine(loaded, end, stopLine, QString::fromLatin1(row.deletedName));
}

// "Clear" and "R" on a routine still being recorded: the beat counter counts every step again;
// "Reset" then asks before it drops the routine, which is unsaved again.
class RectClearRestore : public RectFloor {};
TEST_F(RectClearRestore, RestoredRoutineCountsEveryStepAndResetAsks) {
    choose(kFacingLines);
    call(kPassThru);
    call(175);
    ASSERT_EQ(r->MList.ListCount(), 4) << "an open routine of two steps";
    int beats = 0;
    for (int i = 2; i < r->MList.ListCount(); ++i) beats += r->MList.ItemData(i);
    ASSERT_GT(beats, 0);
    const QString shown = r->BeatLab.Caption();
    EXPECT_EQ(shown.toInt(), beats);
    ASSERT_TRUE(userinput::Click(r->CmdLab(5)));   // Clear
    settle(500);
    ASSERT_EQ(r->MList.ListCount(), 2);
    ASSERT_TRUE(userinput::Click(r->CmdLab(18)));   // R
    settle(500);
    EXPECT_EQ(r->BeatLab.Caption(), shown);
    messages.shown.clear();
    messages.answers = QList<int>{7};   // No: the routine stays
    ASSERT_TRUE(userinput::Click(r->CmdLab(7)));   // Reset
    settle(500);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, "Quit current routine without saving?");
    EXPECT_EQ(r->MList.ListCount(), 4) << "the routine is kept";
}

// From LINES FACING OUT, reached by a call or chosen from the list, every call label shown as
// callable dances its call when it is clicked, and PASS THRU is not shown as callable.
class RectLinesFacingOut : public RectFloor {};
TEST_F(RectLinesFacingOut, EveryLabelShownCallableDancesAndPassThruIsNotOffered) {
    constexpr int kLinesFacingOut = 230;
    for (bool byCall : {true, false}) {
        SCOPED_TRACE(byCall ? "after PASS THRU" : "chosen");
        std::vector<int> callable;
        auto reach = [&] {
            choose(kFacingLines);
            if (byCall) call(kPassThru);
            else choose(kLinesFacingOut);
            ASSERT_EQ(r->FormList.Tag().toInt(), kLinesFacingOut);
        };
        reach();
        if (HasFatalFailure()) return;
        for (int i = 0; i < console::CallLabelCount; ++i) {
            if (!Panel(r).CLab.exists(i) || !Panel(r).CLab(i).Visible() || Panel(r).CLab(i).Tag().toInt() <= 0) continue;
            if (Panel(r).CLab(i).Tag().toInt() / 1000 == kPassThru) {
                EXPECT_FALSE(Panel(r).CLab(i).BackStyle() == 1 && Panel(r).CLab(i).BackColor() == Display::Available)
                    << "PASS THRU shown as callable";
            }
            if (Panel(r).CLab(i).BackStyle() == 1 && Panel(r).CLab(i).BackColor() == Display::Available) callable.push_back(i);
        }
        ASSERT_FALSE(callable.empty());
        for (int i : callable) {
            reach();
            if (HasFatalFailure()) return;
            const engine::HexDancers before = r->HexFloorDancers();
            const int count = r->MList.ListCount();
            messages.shown.clear();
            ASSERT_TRUE(userinput::Click(Panel(r).CLab(i)));
            settle();
            EXPECT_TRUE(r->HexFloorDancers() != before || r->MList.ListCount() > count)
                << "label " << qPrintable(Panel(r).CLab(i).Caption()) << " (" << Panel(r).CLab(i).Tag().toInt() << ") did nothing";
        }
    }
}

// A call picked with a middle step of the closed routine selected asks before it replaces that
// step and every one after it, whichever control picks it (a call label, a call typed with Enter,
// a turn label), as on the square: No keeps the routine and the floor as they were, Yes dances the
// call in place of the steps. Before, the rectangle dropped the later steps without asking.
TEST_F(RectFloor, ANewCallAsksBeforeItDropsTheLaterSteps) {
    constexpr int kFaceIn = 1;
    struct Way {
        const char* name;
        std::function<void(RectFloor&)> pick;
    };
    const Way ways[] = {
        {"call label", [](RectFloor& t) { ASSERT_TRUE(userinput::Click(*t.label(kPassThru))); }},
        {"typed call", [](RectFloor& t) {
             if (QWidget* w = t.r->parts->keys.Target.widget()) w->setFocus();
             uiinput::Type(t.r->parts->keys.Target, QStringLiteral("pass thru\n"));
         }},
        {"turn label", [](RectFloor& t) { ASSERT_TRUE(userinput::Click(t.r->ALab(kFaceIn))); }},
    };
    for (const Way& way : ways) {
        for (int answer : {7, 6}) {
            SCOPED_TRACE(testing::Message() << way.name << (answer == 7 ? ", No" : ", Yes"));
            openFloor(2);
            choose(kFacingLines);
            call(kRightAndLeftThru);
            call(kRightAndLeftThru);
            call(kPassThru);
            ASSERT_TRUE(userinput::Click(r->CmdLab(kRewind)));   // the routine closed
            settle();
            ASSERT_TRUE(userinput::ClickRow(r->MList, 3));       // before the second step
            settle(1000);
            ASSERT_EQ(r->MList.ListIndex(), 3) << qPrintable(routine().join('\n'));
            const QStringList before = routine();
            const End positioned = now();
            messages.shown.clear();
            messages.answer = [answer](const QString&, const QString&) { return answer; };
            way.pick(*this);
            settle();
            ASSERT_EQ(messages.shown.size(), 1) << qPrintable(texts().join('|'));
            EXPECT_TRUE(messages.shown[0].text.startsWith("The next call replaces")) << qPrintable(messages.shown[0].text);
            EXPECT_TRUE(messages.shown[0].text.contains("RIGHT AND LEFT THRU")) << qPrintable(messages.shown[0].text);
            if (answer == 7) {
                EXPECT_EQ(routine(), before);
                EXPECT_EQ(now(), positioned) << "nothing danced";
            } else {
                EXPECT_EQ(r->MList.ListCount(), 4) << "the first step and the new one\n" << qPrintable(routine().join('\n'));
                EXPECT_NE(now(), positioned);
            }
        }
    }
}

const RectRow kRows[] = {
    {"OutEightCentreFourThenRectangle", [](RectFloor& t) {
         t.click(t.r->ZSelect(4));   // OUT8
         t.call(kPassThru);
         t.click(t.r->ZSelect(6));   // CT4
         t.call(kCirculate);
         t.click(t.r->ZActLab(0));   // ALL: the parts join
         t.call(175);
     }},
    {"CentreEightThenRectangle", [](RectFloor& t) {
         t.click(t.r->HxActLab(1));   // CT8
         t.call(kRightAndLeftThru);
         t.click(t.r->CtActLab(16));  // ALL: the rectangle again
         t.call(kPassThru);
     }},
    {"CentreEightLast", [](RectFloor& t) {
         t.call(kRightAndLeftThru);
         t.click(t.r->HxActLab(1));   // CT8
         t.call(kRightAndLeftThru);
         t.call(kPassThru);
     }},
    {"CentreEightOutEightCentreFourPlain", [](RectFloor& t) {
         t.click(t.r->HxActLab(1));   // CT8
         t.call(kRightAndLeftThru);
         t.click(t.r->CtActLab(16));  // ALL: the rectangle again
         t.click(t.r->ZSelect(4));    // OUT8
         t.call(kPassThru);
         t.click(t.r->ZSelect(6));    // CT4
         t.call(kCirculate);
         t.click(t.r->ZActLab(0));    // ALL: the parts join
         t.call(kBend);
         t.click(t.r->HxActLab(1));   // CT8
         t.call(kRightAndLeftThru);
     }},
    {"DeletedCentreEightCall",
     [](RectFloor& t) {
         t.click(t.r->HxActLab(1));   // CT8
         t.call(kRightAndLeftThru);
         t.click(t.r->CtActLab(16));  // ALL
         t.call(kPassThru);
     },
     kRightAndLeftThru, "RIGHT AND LEFT THRU"},
};

INSTANTIATE_TEST_SUITE_P(Rows, RectReplay, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<RectRow>& info) { return std::string(info.param.name); });

// How much of the floor picture the actives' marks cover: the pixels of the mark's own colour.
int MarkPixels(const HexDisp& r) {
    const QImage mark = engine::symbols().Mark(0).convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> seen;
    for (int y = 0; y < mark.height(); ++y)
        for (int x = 0; x < mark.width(); ++x)
            if (qAlpha(mark.pixel(x, y)) > 200) ++seen[mark.pixel(x, y) & 0xFFFFFF];
    QRgb colour = 0;
    int most = 0;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            colour = it.key();
        }
    // The mark is drawn scaled: its colour's neighbours count too.
    auto near = [colour](QRgb p) {
        return std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) + std::abs(qBlue(p) - qBlue(colour)) < 60;
    };
    const QImage& picture = r.SPic.Image();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (near(picture.pixel(x, y))) ++count;
    return count;
}

// A line danced by a split part, positioned again from the list, shows that part's marks over the
// floor the positioning drew, as the click on the part's label showed them.
TEST_F(RectReplayFloor, APositionedSplitLineShowsThePartsMarks) {
    choose(kFacingLines);
    click(r->ZSelect(4));   // OUT8
    const int outerMarks = MarkPixels(*r);
    ASSERT_GT(outerMarks, 400) << "OUT8 marks the outer eight";
    call(kPassThru);
    click(r->ZSelect(6));   // CT4
    call(kCirculate);
    click(r->ZActLab(0));   // ALL: the parts join
    call(kBend);
    const QStringList lines = routine();
    for (const char* text : {"OUT8 PASS THRU", "CT4 CIRCULATE"}) {
        SCOPED_TRACE(text);
        int line = -1;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(QLatin1String(text))) line = i;
        ASSERT_GT(line, 0) << qPrintable(lines.join('\n'));
        ASSERT_TRUE(userinput::ClickRow(r->MList, line));
        settle();
        EXPECT_TRUE(r->ZFrame.Visible());
        EXPECT_GT(MarkPixels(*r), 400) << "the part's marks on the positioned floor";
    }
}

}  // namespace
