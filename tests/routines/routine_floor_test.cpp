// The square floor's routine list on the shipped database and the fake clock: recording calls,
// the replace question, undo, loading the sample routines, positioning on a line, playback, the
// stop label and a whole speed calibration.
#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "floor/FloorParts.h"
#include "engine/SquareState.h"
#include "platform/ports/FakePorts.h"
#include "routines/PrintFrame.h"
#include "routines/RoutineFormat.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UserInput.h"

#include <QFontMetricsF>
#include <QListWidget>
#include <QRegularExpression>
#include <QStyle>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << qPrintable(s) << '"'; }

namespace {

// The sample routine "SINGING: CHAINS, GRAND RIGHT AND LEFT" (ModID -17) of the shipped rows.
const QStringList kSinging{"041.002210011110F0", "041.002220012130F0", "043.002200011130F0", "011.002200011110F0",
                           "013.002200011330F0", "171.002200011110F0", "901.002200011110F0", "000.002200011110F0"};

class RoutineFloor : public ShippedDatabaseTest {
protected:
    void SetUp() override {
        ShippedDatabaseTest::SetUp();
        resetFloorRegisters(1);
        d = &SetUpSquareFloor();
        SuppressEvents = -1;
        d->SaveCheck.setValue(1);
        SuppressEvents = 0;
    }
    void TearDown() override { forms().reset(); }
    void settle(uint32_t ms = 30000) { fake.clock.advance(ms); }

    void choose(int formID) {
        if (!ChooseSquareFormation(*d, fake.clock, formID)) FAIL() << "formation " << formID << " not listed";
        settle(300);
    }
    // A call with the actives of a record (characters 8-11), as the caller would choose them.
    void call(const QString& record) {
        d->ShowActives(record.mid(7, 4));
        d->GetActCode();
        d->CallNode(record.left(3).toInt() * 1000 + d->FormList.Tag().toInt());
        settle();
    }
    QStringList lines() const {
        QStringList l;
        for (int i = 0; i < d->MList.ListCount(); ++i) l << d->MList.List(i);
        return l;
    }
    QString recordOf(int line) const { return routines::RoutineLineRecord(d->MList.List(line)); }
    int formID() const { return d->FormList.Tag().toInt(); }
    // The state a record describes: formation, arrangement, rotations, sequences, flip, pairing
    // and ARKY - all but the call and the actives chosen for it (characters 1-3 and 9-11).
    static QString state(const QString& record) { return record.mid(3, 5) + record.mid(11); }

    platform::FakePorts fake;
    MessageScript answers{QList<int>{1, 1, 1, 1, 1, 1, 1, 1}};
    Display* d = nullptr;
};

// ---- Recording, the replace question and undo ---------------------------------------------------------

TEST_F(RoutineFloor, CallsAreRecordedWithTheStateTheyStartFrom) {
    choose(2);
    ASSERT_EQ(d->MList.ListCount(), 2);
    EXPECT_EQ(state(recordOf(1)), state(kSinging[0]));
    for (int i = 0; i < 3; ++i) call(kSinging[i]);
    ASSERT_EQ(d->MList.ListCount(), 5);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(recordOf(i + 1), kSinging[i]) << "line " << i + 1;
    EXPECT_EQ(state(d->StateRecord), state(kSinging[3])) << "the end state";
    EXPECT_TRUE(d->MList.List(2).startsWith("HD LADIES CHAIN TWO"));
    EXPECT_TRUE(d->MList.List(3).startsWith("SD LADIES CHAIN TWO"));
    EXPECT_TRUE(d->MList.List(4).startsWith("ALL LADIES CHAIN FOUR"));
    EXPECT_EQ(d->BeatLab.Caption(), "24");
    EXPECT_EQ(d->SShape.Tag(), "X") << "the routine is unsaved";
    EXPECT_EQ(d->MList.ListIndex(), -1);

    // Undo takes back the last change, and the dancers go back to where the restored routine
    // ends; an undo with nothing kept does nothing.
    ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
    settle(500);
    EXPECT_EQ(d->MList.ListCount(), 4);
    EXPECT_EQ(d->MList.ItemData(3), 8) << "the restored lines keep their beats";
    EXPECT_EQ(formID(), kSinging[2].mid(4, 3).toInt());
    call(kSinging[2]);
    ASSERT_EQ(d->MList.ListCount(), 5);
    EXPECT_EQ(recordOf(3), kSinging[2]) << "the call after the undo starts from the restored end";
    EXPECT_EQ(state(d->StateRecord), state(kSinging[3]));
    d->parts->routine.onUndoModClick();
    d->parts->routine.BackList.Clear();
    const QStringList before = lines();
    d->parts->routine.onUndoModClick();
    EXPECT_EQ(lines(), before);
}

// Undo keeps one change: clicking it again brings the same routine back and leaves the dancers
// where that routine ends, so the floor and the list agree however often the caller clicks, and
// the next call is recorded from there.
// The routine's first line names the formation and its group ("CROSS OF MINI WAVES STARS AND
// THARS"): in every formation of the square it shows whole in the routine list.
TEST_F(RoutineFloor, TheRoutinesHeaderShowsWholeInEveryFormation) {
    d->show();
    auto* rows = qobject_cast<QListWidget*>(d->MList.widget());
    ASSERT_NE(rows, nullptr);
    const int margin = rows->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, rows) + 1;
    auto expectWhole = [&](const char* when) {
        QCoreApplication::processEvents();
        ASSERT_GT(d->MList.ListCount(), 0) << when;
        const QString header = d->MList.List(0).left(routines::RoutineTextWidth).trimmed();
        const double width = QFontMetricsF(d->MList.RowFont(0)).horizontalAdvance(header);
        EXPECT_LE(width, rows->viewport()->width() - 2 * margin)
            << when << ": \"" << header.toStdString() << "\" is cut";
        EXPECT_GE(d->MList.RowFont(0).pointSizeF(), 4) << when;
    };
    choose(325);
    ASSERT_TRUE(d->MList.List(0).startsWith(QStringLiteral("CROSS OF MINI WAVES STARS AND THARS")));
    expectWhole("CROSS OF MINI WAVES");
    // A short header keeps the list's own type.
    choose(2);
    EXPECT_EQ(d->MList.RowFont(0).pointSizeF(), rows->font().pointSizeF());
    for (int g = 0; g < d->FormGroup.ListCount(); ++g) {
        d->FormGroup.setListIndex(g);
        QList<int> ids;
        for (int j = 0; j < d->FormList.ListCount(); ++j) ids << d->FormList.ItemData(j);
        for (int id : ids) {
            choose(id);
            expectWhole(qPrintable(QString::number(id)));
        }
    }
}

TEST_F(RoutineFloor, RepeatedUndoKeepsTheFloorWhereTheListEnds) {
    for (int clicks : {1, 2, 3}) {
        SCOPED_TRACE(clicks);
        choose(2);
        call(kSinging[0]);
        call(kSinging[1]);
        ASSERT_EQ(d->MList.ListCount(), 4);
        for (int i = 0; i < clicks; ++i) {
            ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
            settle(500);
            ASSERT_EQ(d->MList.ListCount(), 3) << "after undo " << i + 1;
            EXPECT_TRUE(d->MList.List(2).startsWith("HD LADIES CHAIN TWO"));
            EXPECT_EQ(d->BeatLab.Caption(), "8") << "the beats of the routine brought back";
        }
        call(kSinging[1]);
        ASSERT_EQ(d->MList.ListCount(), 4);
        EXPECT_EQ(recordOf(2), kSinging[1]) << "the call after the undo starts where the list ends";
        EXPECT_EQ(recordOf(1), kSinging[0]);
        // The next round starts a new routine without asking.
        SuppressEvents = -1;
        d->SaveCheck.setValue(0);
        SuppressEvents = 0;
    }
}

TEST_F(RoutineFloor, TheReplaceQuestionKeepsOrDropsTheRoutine) {
    struct Case {
        int saveCheck;
        int16_t session;
        int answer;          // 0: no question expected
        bool kept;
    } cases[] = {{1, 0, 7, true}, {1, 0, 6, false}, {0, 0, 0, false}, {1, 2, 0, false}};
    for (const Case& c : cases) {
        choose(2);
        call(kSinging[0]);
        SuppressEvents = -1;
        d->SaveCheck.setValue(c.saveCheck);
        SuppressEvents = 0;
        SessionRole = c.session;
        MessageScript script(c.answer ? QList<int>{c.answer} : QList<int>{});
        d->parts->routine.CheckMod();
        SessionRole = 0;
        EXPECT_EQ(script.shown.size(), c.answer ? 1 : 0);
        if (c.answer) {
            EXPECT_EQ(script.shown.first().code, "3202123");
        }
        EXPECT_EQ(CancelFlag, c.kept ? -1 : 0);
        EXPECT_EQ(d->MList.ListCount(), c.kept ? 3 : 0);
        EXPECT_EQ(d->SShape.Tag(), c.kept ? "X" : "");
    }
}

TEST_F(RoutineFloor, ACallFromAPositionedLineReplacesTheRestOfTheRoutine) {
    d->parts->routine.LoadMod(-17, 0, 0);
    settle(500);
    ASSERT_EQ(d->MList.ListCount(), kSinging.size() + 3);
    d->MList.setListIndex(4);   // before the third step
    settle(500);
    call(kSinging[3]);          // another call than the routine's: the routine is cut here
    ASSERT_EQ(d->MList.ListCount(), 5);
    EXPECT_EQ(recordOf(3).left(3), kSinging[3].left(3)) << "the new call";
    EXPECT_EQ(state(recordOf(3)), state(kSinging[2])) << "from the state before the positioned line";
    EXPECT_TRUE(d->MList.List(4).startsWith("ALL ALLEMANDE LEFT, RIGHT AND LEFT GRAND")) << qPrintable(d->MList.List(4));
    EXPECT_EQ(d->parts->routine.UndoMod.Tag(), "4");
    d->parts->routine.onUndoModClick();
    EXPECT_EQ(d->MList.ListCount(), kSinging.size() + 3) << "undo brings the loaded routine back";
    EXPECT_EQ(d->MList.ListIndex(), 4);
}

// ---- Closing and loading ------------------------------------------------------------------------------------------------

TEST_F(RoutineFloor, ARecordedRoutineClosesAndItsLinesGiveItsCodeBack) {
    choose(2);
    for (int i = 0; i + 1 < kSinging.size(); ++i) call(kSinging[i]);
    d->parts->routine.ModFinish();
    const QStringList l = lines();
    ASSERT_EQ(l.size(), kSinging.size() + 3);
    EXPECT_TRUE(l[l.size() - 2].startsWith("TO STATIC SQUARE")) << qPrintable(l[l.size() - 2]);
    EXPECT_TRUE(l.last().trimmed().endsWith(" ARR."));
    EXPECT_EQ(routines::RecordsOfLines(l), kSinging);
    d->parts->routine.ModFinish();
    EXPECT_EQ(lines(), l) << "closing twice changes nothing";
}

TEST_F(RoutineFloor, LoadingASampleRoutineShowsItsStepsAndPositionsTheStart) {
    choose(5);
    d->parts->routine.LoadMod(-17, 0, 0);
    settle(500);
    const QStringList l = lines();
    ASSERT_EQ(l.size(), kSinging.size() + 3);
    EXPECT_EQ(routines::RecordsOfLines(l), kSinging);
    EXPECT_TRUE(l[0].startsWith("STATIC SQUARE Squared set"));
    EXPECT_TRUE(l[2].startsWith("HD LADIES CHAIN TWO"));
    EXPECT_EQ(l[8].left(60).trimmed(), "HOME") << "the actives of the line before";
    EXPECT_TRUE(l[l.size() - 2].startsWith("TO STATIC SQUARE"));
    EXPECT_EQ(d->ModNameLab.Caption(), "SINGING: CHAINS, GRAND RIGHT AND LEFT");
    EXPECT_EQ(d->MList.Tag(), "") << "a sample routine keeps no ModID outside maintenance";
    EXPECT_EQ(d->MList.ListIndex(), 2);
    EXPECT_EQ(formID(), 2) << "positioned on the start of the first step";
    EXPECT_EQ(d->StateRecord, kSinging[0]);
    EXPECT_EQ(d->SShape.Tag(), "");
    EXPECT_EQ(d->parts->routine.BackList.ListCount(), d->MList.ListCount()) << "the first undo point";
    EXPECT_EQ(d->BeatLab.Caption(), "0") << "no beat danced before the first step";
    EXPECT_EQ(d->MList.ItemData(2), 8);

    // Swap loads the start routine of two calls whatever the row holds.
    d->parts->routine.LoadMod(-17, 0, -1);
    settle(500);
    EXPECT_EQ(routines::RecordsOfLines(lines()),
              QStringList({"514.002200011110F0", "515.002200011110F0", "000.002200011110F0"}));
}

TEST_F(RoutineFloor, BadRoutinesAreReportedAndTheFloorsRoutineStays) {
    choose(2);
    call(kSinging[0]);
    const QStringList before = lines();
    struct Case {
        int16_t modID;
        QString code;   // the hidden list's code for ModID 32000
        QString says;
        QString messageCode;
    } cases[] = {
        {-999, {}, "Could not load Routine!", "3171011"},
        {32000, "M041.002210011110F0M041.0022", "damaged", "3171011"},
        {32000, "Q041.002210011110F0", "damaged", "3171011"},
        {32000, "M041.998210011110F0M000.998200011110F0", "Could not find Start Formation!", "3181011"},
    };
    for (const Case& c : cases) {
        d->parts->routine.PList.setTag(c.code);
        MessageScript script({1});
        d->parts->routine.LoadMod(c.modID, 0, 0);
        ASSERT_EQ(script.shown.size(), 1) << c.modID;
        EXPECT_TRUE(script.shown.first().text.contains(c.says)) << qPrintable(script.shown.first().text);
        EXPECT_EQ(script.shown.first().code, c.messageCode);
        EXPECT_EQ(lines(), before) << "nothing is lost";
        EXPECT_EQ(d->SShape.Tag(), "X");
    }
}

TEST_F(RoutineFloor, ThePlayerLoadsACodeGivenAsText) {
    MessageText = "M041.002210011110F0M000.002220012130F0";
    d->parts->routine.LoadMod(0, 2, 0);
    settle(500);
    EXPECT_EQ(d->MList.ListCount(), 5);
    EXPECT_EQ(d->MList.Tag(), "C");
    EXPECT_EQ(d->ModNameLab.Caption(), "CHOREO ROUTINE");
}

// ---- Positioning ----------------------------------------------------------------------------------------------

// Every line positioned from its record shows the same state as the routine danced up to it.
TEST_F(RoutineFloor, PositioningOnALineShowsTheStateDancedUpToIt) {
    choose(2);
    QStringList danced;
    for (int i = 0; i + 1 < kSinging.size(); ++i) {
        danced << d->StateRecord;
        call(kSinging[i]);
    }
    danced << d->StateRecord;
    d->parts->routine.ModFinish();
    for (int line = 2; line < d->MList.ListCount() - 1; ++line) {
        d->MList.setListIndex(-1);
        d->MList.setListIndex(line);
        settle(500);
        const int step = std::min(line, d->MList.ListCount() - 2) - 2;
        EXPECT_EQ(d->StateRecord, recordOf(std::min(line, d->MList.ListCount() - 2) - 1));
        d->parts->routine.SetMod(formID(), 0);
        EXPECT_EQ(state(MessageText), state(danced[step])) << "line " << line;
        EXPECT_EQ(d->MList.ListCount(), kSinging.size() + 3) << "positioning records nothing";
    }
    struct Click {
        int clicked, selected;
    } clicks[] = {{0, 2}, {1, 2}, {10, 9}};
    for (const Click& c : clicks) {
        d->MList.setListIndex(-1);
        d->MList.setListIndex(c.clicked);
        settle(500);
        EXPECT_EQ(d->MList.ListIndex(), c.selected) << c.clicked;
    }
    EXPECT_EQ(d->parts->routine.PositionedFromList, -1);

    // A click during an animation changes nothing.
    d->MList.setListIndex(2);
    settle(500);
    d->CallNode(41000 + formID());
    const QString during = d->StateRecord;
    d->MList.setListIndex(5);
    EXPECT_EQ(d->StateRecord, during);
    settle();
}

// ---- Playback ---------------------------------------------------------------------------------------------------

TEST_F(RoutineFloor, ARoutinePlaysToItsEndWithoutChangingTheList) {
    d->parts->routine.LoadMod(-17, 0, 0);
    settle(500);
    const QStringList before = lines();
    d->parts->router.onCmdLabClick(4);
    EXPECT_TRUE(RoutinePlaying);
    EXPECT_TRUE(d->parts->routine.StopBut.Visible());
    EXPECT_FALSE(d->CmdLab(4).Visible());
    for (int i = 0; i < 40 && RoutinePlaying; ++i) settle(10000);
    EXPECT_FALSE(RoutinePlaying);
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(d->MList.ListIndex(), d->MList.ListCount() - 2) << "the first closing line";
    EXPECT_EQ(d->StateRecord, kSinging.last());
    d->parts->routine.SetMod(formID(), 0);
    EXPECT_EQ(state(MessageText), state(kSinging.last())) << "the floor danced to the end state";
    EXPECT_FALSE(d->parts->routine.StopBut.Visible());
    EXPECT_TRUE(d->CmdLab(4).Visible());
    EXPECT_EQ(d->SShape.Tag(), "");
}

TEST_F(RoutineFloor, StopEndsPlaybackAfterTheDueStep) {
    d->parts->routine.LoadMod(-17, 0, 0);
    settle(500);
    d->parts->router.onCmdLabClick(4);
    settle(100);   // the first step is dancing
    d->parts->routine.onStopButClick();
    settle();
    settle();
    EXPECT_FALSE(RoutinePlaying);
    const int stoppedAt = d->MList.ListIndex();
    EXPECT_GT(stoppedAt, 2);
    EXPECT_LT(stoppedAt, 5);
    EXPECT_EQ(d->StateRecord, recordOf(stoppedAt - 1)) << "the floor stands at the selected line";
    settle();
    EXPECT_EQ(d->MList.ListIndex(), stoppedAt) << "nothing plays on";

    // Rewind positions the start; ">>" with a closing line selected rewinds instead of playing.
    d->parts->router.onCmdLabClick(6);
    settle(500);
    EXPECT_EQ(d->MList.ListIndex(), 2);
    EXPECT_EQ(d->StateRecord, kSinging[0]);
    d->MList.setListIndex(d->MList.ListCount() - 1);
    settle(500);
    d->parts->router.onCmdLabClick(4);
    EXPECT_FALSE(RoutinePlaying);
    EXPECT_EQ(d->MList.ListIndex(), 2);
}

TEST_F(RoutineFloor, OneStepPlaysTheSelectedLineAndMovesOn) {
    d->parts->routine.LoadMod(-17, 0, 0);
    settle(500);
    for (int step = 0; step < 3; ++step) {
        ASSERT_EQ(d->MList.ListIndex(), 2 + step);
        d->parts->router.onCmdLabClick(3);
        settle();
        EXPECT_EQ(d->MList.ListIndex(), 3 + step);
        d->parts->routine.SetMod(formID(), 0);
        EXPECT_EQ(state(MessageText), state(kSinging[step + 1])) << "after step " << step + 1;
        EXPECT_FALSE(RoutinePlaying);
    }
    EXPECT_EQ(d->MList.ListCount(), kSinging.size() + 3);
}

// "<" dances the step before the selected line backwards and selects the line above: the floor
// ends in the state of that line, the reversed animation ends where positioning puts the dancers,
// and the list is as it was. With the first step selected it does nothing.
TEST_F(RoutineFloor, StepBackDancesThePreviousStepBackwards) {
    d->parts->routine.LoadMod(-17, 0, 0);
    settle(500);
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(userinput::Click(d->CmdLab(3)));
        settle();
    }
    ASSERT_EQ(d->MList.ListIndex(), 6);
    const QStringList before = lines();
    for (int S = 6; S > 2; --S) {
        ASSERT_TRUE(userinput::Click(d->CmdLab(23)));
        EXPECT_EQ(d->floor.FloorState, 7) << "the reversed step animates";
        const int frames = d->floor.CallFrames;
        std::vector<FrameCell> last;
        for (int k = 1; k <= 8; ++k) last.push_back(FrameBuffer.at(frames, k));
        settle(100);
        EXPECT_GT(FrameIndex, 0);
        EXPECT_LT(FrameIndex, frames) << "it is drawn frame by frame";
        settle();
        EXPECT_EQ(d->floor.FloorState, 0);
        EXPECT_EQ(d->MList.ListIndex(), S - 1);
        d->parts->routine.SetMod(formID(), 0);
        EXPECT_EQ(state(MessageText), state(kSinging[S - 3])) << "back before step " << S - 2;
        for (int k = 1; k <= 8; ++k) {
            EXPECT_EQ(last[k - 1].x, d->floor.DancerX[k]) << "the animation ends where the floor stands, slot " << k;
            EXPECT_EQ(last[k - 1].y, d->floor.DancerY[k]) << "slot " << k;
        }
        EXPECT_EQ(lines(), before);
    }
    ASSERT_EQ(d->MList.ListIndex(), 2);
    const QString start = d->StateRecord;
    ASSERT_TRUE(userinput::Click(d->CmdLab(23)));
    settle();
    EXPECT_EQ(d->MList.ListIndex(), 2);
    EXPECT_EQ(d->StateRecord, start);
    EXPECT_EQ(d->floor.FloorState, 0);

    // Calls just danced, nothing selected: "<" steps back from the routine's end.
    choose(2);
    for (int i = 0; i < 3; ++i) call(kSinging[i]);
    ASSERT_EQ(d->MList.ListIndex(), -1);
    ASSERT_TRUE(userinput::Click(d->CmdLab(23)));
    settle();
    const int closing = d->MList.ListCount() - 2;
    EXPECT_EQ(d->MList.ListIndex(), closing - 1);
    d->parts->routine.SetMod(formID(), 0);
    EXPECT_EQ(state(MessageText), state(kSinging[2])) << "before the last call";
}

// ---- Editing: crop, insert and remove ----------------------------------------------------------------

namespace {
QStringList RecordsWithout(const QStringList& records, int index) {
    QStringList r = records;
    r.removeAt(index);
    return r;
}
}  // namespace

class RoutineEdits : public RoutineFloor {
protected:
    // Six calls recorded from the static square and the routine closed.
    void recordSix() {
        choose(2);
        for (int i = 0; i < 6; ++i) call(kSinging[i]);
        d->parts->routine.ModFinish();
    }
    // Clicks a routine line and then a command label, answering its boxes from the list.
    void clickOn(int line, int command, QList<int> replies) {
        ASSERT_TRUE(userinput::ClickRow(d->MList, line));
        settle(500);
        MessageScript script(replies);
        ASSERT_TRUE(userinput::Click(d->CmdLab(command)));
        shown = script.shown;
    }
    // Lets the replay run to its end.
    void replay() {
        for (int i = 0; i < 60 && (AppendStep > 0 || InsertLine > 0 || d->AppTimer.running()); ++i) settle(1000);
        settle(1000);
        EXPECT_EQ(AppendStep, 0);
        EXPECT_EQ(SkipAnimation, 0);
    }
    QStringList records() const { return routines::RecordsOfLines(lines()); }
    // The routine that dancing these calls from the static square records.
    QStringList dancedFromStart(const QStringList& calls) {
        MessageScript script({6, 6});
        choose(2);
        for (const QString& c : calls) call(c);
        d->parts->routine.ModFinish();
        return records();
    }
    QList<ShownMessage> shown;
};

// Each edit replays the rest of the routine from the floor; the result is the routine that
// dancing its calls from the start records, and Undo brings the routine before the edit back.
TEST_F(RoutineEdits, RemoveInsertAndCropAreReplayedAndUndone) {
    recordSix();
    const QStringList original = lines();
    const QStringList originalRecords = records();
    ASSERT_EQ(originalRecords.size(), 7);

    // "-" on the third step.
    clickOn(4, 17, {1});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].code, "3071031");
    EXPECT_TRUE(shown[0].text.startsWith("Going to remove \r\nALL LADIES CHAIN FOUR")) << qPrintable(shown[0].text);
    replay();
    const QStringList removed = records();
    EXPECT_EQ(d->MList.ListCount(), original.size() - 1);
    EXPECT_EQ(d->MList.ListIndex(), 3) << "the line before the removed one";
    EXPECT_EQ(d->MList.BackColor(), 0xFFFFFFu);
    EXPECT_EQ(d->SShape.Tag(), "X");
    EXPECT_EQ(d->StateRecord, d->MList.ListIndex() >= 1 ? recordOf(2) : QString()) << "the floor stands at line 3";
    ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
    EXPECT_EQ(lines(), original) << "undo brings the six calls back";

    // "+" before the third step, then the inserted call.
    clickOn(4, 16, {1});
    EXPECT_EQ(InsertLine, 4);
    EXPECT_EQ(d->MList.BackColor(), 0xE0FFFFu) << "the list waits for the call";
    EXPECT_EQ(d->MList.ListCount(), original.size()) << "nothing changes before the call";
    call(kSinging[1]);
    replay();
    const QStringList inserted = records();
    EXPECT_EQ(inserted.size(), originalRecords.size() + 1);
    EXPECT_EQ(d->MList.ListIndex(), 5) << "the step the call was inserted before";
    ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
    EXPECT_EQ(lines(), original);

    // "+" answered with Cancel changes nothing and keeps the undo point there was.
    d->parts->routine.BackList.Clear();
    clickOn(4, 16, {2});
    EXPECT_EQ(InsertLine, 0);
    EXPECT_EQ(d->parts->routine.BackList.ListCount(), 0);
    EXPECT_EQ(d->MList.BackColor(), 0xFFFFFFu);

    // Crop at the third step: it becomes the first, and the floor stands at its start.
    clickOn(4, 34, {6});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].code, "3202124");
    EXPECT_TRUE(shown[0].text.startsWith("Do you want to remove all calls above\r\n\r\nALL LADIES CHAIN FOUR LADIES ?"))
        << qPrintable(shown[0].text);
    EXPECT_EQ(records(), originalRecords.mid(2));
    EXPECT_TRUE(d->MList.List(0).startsWith("STATIC SQUARE")) << qPrintable(d->MList.List(0));
    EXPECT_EQ(d->MList.ListIndex(), 2);
    EXPECT_EQ(d->StateRecord, kSinging[2]);
    ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
    EXPECT_EQ(lines(), original) << "crop is undone";
    // Crop answered No changes nothing.
    clickOn(4, 34, {7});
    EXPECT_EQ(lines(), original);

    // Dancing the calls from the start gives the same routines.
    QStringList withInserted = kSinging.mid(0, 6);
    withInserted.insert(2, kSinging[1]);
    EXPECT_EQ(dancedFromStart(RecordsWithout(kSinging.mid(0, 6), 2)), removed);
    EXPECT_EQ(dancedFromStart(withInserted), inserted);
}

// A call after the edit that no longer fits the floor ends the replay with the question: Cancel
// brings the routine back, OK keeps the lines not replayed (yellow) and selects a line that exists.
TEST_F(RoutineEdits, AReplayThatDoesNotFitAsksAndNeverHangs) {
    const QString squareThru = "014.002200011110F0";   // allemande thar: the floor leaves the static square
    for (int answer : {2, 1}) {
        recordSix();
        const QStringList original = lines();
        clickOn(4, 16, {1});
        MessageScript script({answer});
        call(squareThru);
        replay();
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].code, "0001031");
        EXPECT_EQ(InsertLine, 0);
        EXPECT_TRUE(d->MList.ListIndex() < d->MList.ListCount());
        if (answer == 2) {
            EXPECT_EQ(lines(), original) << "Cancel: the routine as it was";
            EXPECT_EQ(d->MList.BackColor(), 0xFFFFFFu);
        } else {
            EXPECT_EQ(d->MList.BackColor(), 0xE0FFFFu);
            EXPECT_EQ(d->MList.ListCount(), original.size() + 1) << "the inserted call and every line after it";
            EXPECT_EQ(routines::RecordOfLine(d->parts->routine.RoutineListLines(), 3).left(3), "014");
            EXPECT_EQ(lines().mid(5), original.mid(4)) << "the rest of the routine as it was";
            ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
            EXPECT_EQ(lines(), original);
        }
        MessageScript drop({6});
        d->parts->routine.CheckMod();
    }
}

// A waiting insert does not outlive a load, a reset or a new square.
TEST_F(RoutineEdits, AWaitingInsertEndsWithALoadOrAReset) {
    for (int how = 0; how < 3; ++how) {
        recordSix();
        clickOn(4, 16, {1});
        ASSERT_EQ(InsertLine, 4);
        MessageScript script({6, 6});
        if (how == 0) d->parts->routine.LoadMod(-17, 0, 0);
        else if (how == 1) ASSERT_TRUE(userinput::Click(d->CmdLab(7)));
        else choose(5);
        settle();
        EXPECT_EQ(InsertLine, 0) << how;
        EXPECT_EQ(d->MList.BackColor(), 0xFFFFFFu) << how;
        call(kSinging[0]);
        settle();
        EXPECT_EQ(AppendStep, 0) << "no replay starts after the next call";
    }
}

// "Copy" puts the routine's texts on the clipboard after asking; Cancel copies nothing, and a list
// without a step asks nothing.
TEST_F(RoutineEdits, CopyPutsTheRoutineTextsOnTheClipboard) {
    choose(2);
    {
        MessageScript script({1});
        ASSERT_TRUE(userinput::Click(d->CmdLab(21)));
        EXPECT_TRUE(script.shown.isEmpty());
    }
    recordSix();
    for (int answer : {2, 1}) {
        fake.clipboard.setText("before");
        MessageScript script({answer});
        ASSERT_TRUE(userinput::Click(d->CmdLab(21)));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].code, "3071031");
        EXPECT_TRUE(script.shown[0].text.startsWith("Going to copy text in ROUTINE LIST to the clipboard."));
        if (answer == 2) {
            EXPECT_EQ(fake.clipboard.text(), "before");
            continue;
        }
        const QStringList copied = fake.clipboard.text().split("\r\n");
        ASSERT_EQ(copied.size(), d->MList.ListCount() + 1);
        EXPECT_EQ(copied[0], "STATIC SQUARE SQUARE");
        EXPECT_EQ(copied[2], "HD LADIES CHAIN TWO LADIES") << qPrintable(copied[2]);
        EXPECT_EQ(copied.last(), "");
    }
}

// ---- Appending and inserting stored routines ---------------------------------------------------------

// Each sample routine appended and inserted through the routines editor at a middle step of
// itself: the rebuilt routine is the one that dancing its calls from the start records, and Undo
// brings the routine back. INS stays grey where the sample does not end where it starts. The
// get-out is appended after its two swing thrus, where the girls stand as at its start again (its
// chain needs them there).
TEST_F(RoutineEdits, SampleRoutinesAppendAndInsertAtAMiddleLine) {
    int usableCount = 0;
    const std::pair<int16_t, int> samples[] = {{-12, 3}, {-13, 3}, {-15, 4}, {-17, 3}};
    for (const auto& [modID, line] : samples) {
        for (int label : {2, 3}) {
            MessageScript quit({6, 6, 6});
            d->parts->routine.LoadMod(modID, 0, 0);
            settle(500);
            const QStringList original = lines();
            const QStringList sample = records();
            ASSERT_GE(sample.size(), 3) << modID;
            ASSERT_TRUE(userinput::ClickRow(d->MList, line));
            settle(500);
            d->parts->routine.LoadMod(modID, 1, 0);   // the editor previews the sample
            PrintFrame& editor = forms().printFrame();
            const bool usable = editor.CmdLab(label).BackColor() != PrintFrame::Grey;
            if (label == 2) {
                EXPECT_TRUE(usable) << modID << ": APP fits at the middle step";
            }
            usableCount += usable ? 1 : 0;
            ASSERT_TRUE(userinput::Click(editor.CmdLab(label))) << modID << " " << label;
            replay();
            if (!usable) {
                EXPECT_EQ(lines(), original) << modID << ": a grey label does nothing";
                continue;
            }
            const QStringList rebuilt = records();
            EXPECT_EQ(d->MList.BackColor(), 0xFFFFFFu);
            // The calls: the first step, the sample, and after an insert the rest of the routine.
            QStringList calls = sample.mid(0, line - 2);
            calls += sample.mid(0, sample.size() - 1);
            if (label == 3) calls += sample.mid(line - 2, sample.size() - 1 - (line - 2));
            ASSERT_EQ(rebuilt.size(), calls.size() + 1) << modID << " " << label;
            ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
            EXPECT_EQ(lines(), original) << modID << " " << label << ": undone";
            // Danced from the start of the sample.
            d->parts->routine.LoadMod(modID, 0, 0);
            settle(500);
            for (const QString& c : calls) call(c);
            d->parts->routine.ModFinish();
            EXPECT_EQ(records(), rebuilt) << modID << " " << label;
        }
    }
    EXPECT_EQ(usableCount, 7) << "INS is grey only for the get-out, which ends elsewhere";
}

// ---- Calibration ----------------------------------------------------------------------------------------------

TEST_F(RoutineFloor, AWholeCalibrationRunsFromTheMenu) {
    choose(2);
    MessageScript script({6, 1, 1, 1});
    forms().mainFrame().onMenCalibClick();
    int tenSeconds = 0;
    for (; tenSeconds < 200 && CalibrationStep != 0; ++tenSeconds) settle(10000);
    EXPECT_EQ(CalibrationStep, 0);
    ASSERT_GE(script.shown.size(), 3);
    EXPECT_EQ(script.shown[0].code, "0001124");
    // The question names the time the run takes.
    const QRegularExpressionMatch announced =
        QRegularExpression("This will take about (\\d+) minutes?\\.").match(script.shown[0].text);
    ASSERT_TRUE(announced.hasMatch()) << qPrintable(script.shown[0].text);
    EXPECT_NEAR(announced.captured(1).toInt(), tenSeconds / 6.0, 1.0) << qPrintable(script.shown[0].text);
    EXPECT_EQ(script.shown.last().code, "0001011");
    EXPECT_TRUE(script.shown.last().text.startsWith("Checkers: ")) << qPrintable(script.shown.last().text);
    EXPECT_FALSE(script.shown.last().text.startsWith("Checkers: not measured"));
    EXPECT_EQ(d->ModNameLab.Caption(), "SPEED CALIBRATION");
    EXPECT_EQ(d->MList.ListIndex(), d->MList.ListCount() - 2) << "the calibration routine was played to its end";
    EXPECT_FALSE(RoutinePlaying);
    EXPECT_FALSE(d->CalibLab.Visible());
}

TEST_F(RoutineFloor, AStoppedCalibrationIsGivenUpWithoutAScore) {
    choose(2);
    MessageScript script({6, 1, 1, 1});
    d->parts->view.onCalibLabClick();
    for (int i = 0; i < 20 && !RoutinePlaying; ++i) settle(100);
    ASSERT_TRUE(RoutinePlaying);
    settle(5000);
    d->parts->routine.onStopButClick();
    for (int i = 0; i < 20; ++i) settle(10000);
    EXPECT_FALSE(RoutinePlaying);
    EXPECT_EQ(CalibrationStep, 0);
    EXPECT_EQ(script.shown.size(), 2) << "the question and the start, no report";
}

// The rectangle's calibration plays its own sample routine to the end and reports the run.
TEST_F(RoutineFloor, TheRectanglesCalibrationPlaysItsSampleRoutine) {
    HexDisp& r = forms().hexDisp();
    r.LoadForm();
    CurrentFloor = 2;
    MessageScript script({6, 1, 1, 1});
    forms().mainFrame().onMenCalibClick();
    for (int i = 0; i < 200 && CalibrationStep != 0; ++i) settle(10000);
    CurrentFloor = 1;
    EXPECT_EQ(CalibrationStep, 0);
    ASSERT_GE(script.shown.size(), 3);
    EXPECT_TRUE(script.shown[1].text.startsWith("Ready to start calibration for Rectangle Display."));
    EXPECT_TRUE(script.shown.last().text.startsWith("Checkers: ")) << qPrintable(script.shown.last().text);
    EXPECT_FALSE(script.shown.last().text.startsWith("Checkers: not measured")) << qPrintable(script.shown.last().text);
    EXPECT_EQ(r.ModNameLab.Caption(), "SPEED CALIBRATION");
    EXPECT_EQ(r.MList.ListIndex(), r.MList.ListCount() - 2) << "the calibration routine was played to its end";
    EXPECT_FALSE(RoutinePlaying);
}

}  // namespace
