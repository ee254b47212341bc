// Every kind of recorded rectangle routine replays to its recorded end: each row records a routine
// through the labels the caller clicks, saves it through the routines editor, loads it back and
// plays it with ">>" from "|<" and from every line; each play ends on the first closing line with
// the dancers where the recording left them and no message shown. A row whose call was deleted
// after the recording stops on that call's line with the one message that names the line and why.
#include "engine/HexDisp.h"
<<<<<<< HEAD
#include "floor/FloorParts.h"
#include "platform/db/TableCursor.h"
#include "platform/ports/FakePorts.h"
#include "routines/PrintFrame.h"
#include "routines/RoutineFormat.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UserInput.h"
=======
#include "tests/common/FloorFixture.h"
>>>>>>> main

#include <gtest/gtest.h>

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

struct RectRow;
void PrintTo(const RectRow& row, std::ostream* os);
struct RectRow {
    const char* name;
    std::function<void(RectFloor&)> record;
    int deletedCall = 0;   // deleted from the database after the recording
    const char* deletedName = "";
};

<<<<<<< HEAD
class RectReplay : public ::testing::TestWithParam<RectRow> {
public:
    void SetUp() override {
        ASSERT_TRUE(base.ok()) << qPrintable(base.error());
        ASSERT_TRUE(openProgramOn(base));
        resetFloorRegisters(2);
        MaintenanceMode = 0;
        r = &SetUpRectangleFloor();
        SuppressEvents = -1;
        r->SaveCheck.setValue(1);
        SuppressEvents = 0;
    }
    void TearDown() override {
        forms().reset();
        RoutinePlaying = false;
    }
    void settle(uint32_t ms = 30000) { fake.clock.advance(ms); }
    void choose(int formID) {
        if (!ChooseRectangleFormation(*r, fake.clock, formID)) FAIL() << "formation " << formID << " not listed";
        settle(500);
    }
    void call(int callID) {
        const int formID = r->floor.HexCallingMode >= 2 ? r->centre.CTFormID : r->FormList.Tag().toInt();
        for (int i = 0; i < console::CallLabelCount; ++i) {
            if (!r->CLab.exists(i) || r->CLab(i).Tag().toInt() != callID * 1000 + formID) continue;
            ASSERT_EQ(r->CLab(i).BackColor(), Display::Available) << "call " << callID << " not callable";
            ASSERT_TRUE(userinput::Click(r->CLab(i))) << callID;
            settle();
            return;
        }
        FAIL() << "no label for call " << callID << " from " << formID;
    }
    void click(const platform::ui::Label& l) {
        ASSERT_TRUE(userinput::Click(l));
        settle();
    }
    QStringList lines() const {
        QStringList l;
        for (int i = 0; i < r->MList.ListCount(); ++i) l << r->MList.List(i);
        return l;
    }
    QStringList texts() const {
        QStringList out;
        for (const ShownMessage& m : answers.shown) out << m.text;
        return out;
    }
    QString stateNow() {
        r->parts->routine.SetMod(0, 0);
        return MessageText.mid(3);
    }
=======
void PrintTo(const RectRow& row, std::ostream* os) { *os << row.name; }
>>>>>>> main

class RectReplay : public RectFloor, public ::testing::WithParamInterface<RectRow> {};

TEST_P(RectReplay, PlaysToTheRecordedEndFromTheStartAndFromEveryLine) {
    const RectRow& row = GetParam();
    choose(kFacingLines);
    row.record(*this);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(texts().isEmpty()) << "recording: " << qPrintable(texts().join('|'));
<<<<<<< HEAD
    const engine::HexDancers end = r->HexFloorDancers();
    const QString endState = stateNow();

    const QString name = QString::fromLatin1(GetParam().name);
    PrintFrame& e = forms().printFrame();
    e.LoadForm();
    ASSERT_TRUE(userinput::Click(r->CmdLab(1)));   // Save
    ASSERT_TRUE(e.SFrame.Visible());
    e.NTxt.setText(name);
    e.onCmdButClick(1);
    answers.shown.clear();
    platform::TableCursor c{QStringLiteral("SELECT * FROM HexModules WHERE Name = '%1';").arg(name)};
    c.setConnection(forms().logo().connection());
    ASSERT_TRUE(c.Refresh());
    ASSERT_FALSE(c.isEOF());
    const int modID = c.field("ModID").toInt();
    const QStringList recorded = lines();
    choose(230);
    r->parts->routine.LoadMod(static_cast<int16_t>(modID), 0, 0);
    settle(500);
    const QStringList loaded = lines();
=======
    const End end = now();
    save(QString::fromLatin1(row.name));
    if (HasFatalFailure()) return;
    const QStringList recorded = routine();   // closed by the save
    load(QString::fromLatin1(row.name));
    if (HasFatalFailure()) return;
    const QStringList loaded = routine();
>>>>>>> main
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

<<<<<<< HEAD
// A rectangle routine whose centre-eight call was deleted afterwards: playing stops on that line
// and says which line and why, once; the floor is not left playing.
class RectDeletedCall : public RectReplay {};
TEST_F(RectDeletedCall, StopsOnTheCentreEightLineOfTheDeletedCallWithOneMessage) {
    choose(kFacingLines);
    click(r->HxActLab(1));   // CT8
    call(kRightAndLeftThru);
    click(r->CtActLab(16));  // ALL
    call(kPassThru);
    ASSERT_EQ(r->MList.ListCount(), 4) << qPrintable(lines().join('\n'));
    ASSERT_TRUE(texts().isEmpty()) << qPrintable(texts().join('|'));
    PrintFrame& e = forms().printFrame();
    e.LoadForm();
    ASSERT_TRUE(userinput::Click(r->CmdLab(1)));   // Save
    ASSERT_TRUE(e.SFrame.Visible());
    e.NTxt.setText(QStringLiteral("Deleted centre call"));
    e.onCmdButClick(1);
    platform::TableCursor c{QStringLiteral("SELECT * FROM HexModules WHERE Name = 'Deleted centre call';")};
    c.setConnection(forms().logo().connection());
    ASSERT_TRUE(c.Refresh());
    ASSERT_FALSE(c.isEOF());
    choose(230);
    r->parts->routine.LoadMod(static_cast<int16_t>(c.field("ModID").toInt()), 0, 0);
    settle(500);
    ASSERT_TRUE(forms().logo().connection()->execScript(
        QStringLiteral("DELETE FROM Moves WHERE CallID = %1;").arg(kRightAndLeftThru)));
    answers.shown.clear();
    ASSERT_TRUE(userinput::Click(r->CmdLab(6)));   // |<
    settle(500);
    ASSERT_TRUE(userinput::Click(r->CmdLab(4)));   // >>
    for (int i = 0; i < 80 && RoutinePlaying; ++i) settle(10000);
    EXPECT_FALSE(RoutinePlaying);
    EXPECT_TRUE(r->CmdLab(4).Visible()) << "\">>\" offered again";
    ASSERT_EQ(answers.shown.size(), 1) << qPrintable(texts().join('|')) << r->MList.ListIndex() << "\n" << qPrintable(lines().join('\n'));
    EXPECT_TRUE(answers.shown[0].text.startsWith("Line 2 of the routine cannot be danced")) << qPrintable(texts().join('|'));
    EXPECT_TRUE(answers.shown[0].text.contains("RIGHT AND LEFT THRU"));
    EXPECT_EQ(r->MList.ListIndex(), 2) << "the line that could not be danced stays selected";
}

=======
>>>>>>> main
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
            if (!r->CLab.exists(i) || !r->CLab(i).Visible() || r->CLab(i).Tag().toInt() <= 0) continue;
            if (r->CLab(i).Tag().toInt() / 1000 == kPassThru) {
                EXPECT_FALSE(r->CLab(i).BackStyle() == 1 && r->CLab(i).BackColor() == Display::Available)
                    << "PASS THRU shown as callable";
            }
            if (r->CLab(i).BackStyle() == 1 && r->CLab(i).BackColor() == Display::Available) callable.push_back(i);
        }
        ASSERT_FALSE(callable.empty());
        for (int i : callable) {
            reach();
            if (HasFatalFailure()) return;
            const engine::HexDancers before = r->HexFloorDancers();
            const int count = r->MList.ListCount();
            messages.shown.clear();
            ASSERT_TRUE(userinput::Click(r->CLab(i)));
            settle();
            EXPECT_TRUE(r->HexFloorDancers() != before || r->MList.ListCount() > count)
                << "label " << qPrintable(r->CLab(i).Caption()) << " (" << r->CLab(i).Tag().toInt() << ") did nothing";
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

}  // namespace
