// Every kind of recorded square routine replays to its recorded end: each row records a routine
// through the controls the caller touches, saves it through the routines editor, resets the floor
// and loads it back, then plays it with ">>" from "|<" and from every line. Each play must end on
// the last step's closing line with the floor as the recording left it and no message shown.
#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "platform/ports/FakePorts.h"
#include "routines/PrintFrame.h"
#include "routines/RoutineFormat.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UiInput.h"
#include "tests/common/UserInput.h"
#include "platform/ui/Units.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <functional>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << qPrintable(s) << '"'; }

using namespace userinput;

namespace {

constexpr int kStaticSquare = 2, kEightChainThru = 5, kOceanWaves = 31;
constexpr int kPassThru = 107, kTradeBy = 143, kSwingThru = 173, kRecycle = 179;
constexpr int kFacingLines = 25, kPassThru2 = kPassThru;
constexpr int kForwardAndBack = 51, kBend = 114, kRightAndLeftThru = 127;
constexpr int kAsym = 1, kCombi = 3, kMan = 0, kRewind = 6, kPlay = 4, kReset = 7, kOK = 30, kManOK = 36;

class SquareFloor;
struct ReplayRow {
    const char* name;
    std::function<void(SquareFloor&)> record;
};

class SquareFloor : public ShippedDatabaseTest {
public:
    void SetUp() override {
        ShippedDatabaseTest::SetUp();
        resetFloorRegisters(1);
        d = &SetUpSquareFloor();
        SuppressEvents = -1;
        d->SaveCheck.setValue(1);
        SuppressEvents = 0;
    }
    void TearDown() override {
        forms().reset();
        RoutinePlaying = false;
    }
    void settle(uint32_t ms = 30000) { fake.clock.advance(ms); }
    void choose(int formID) {
        if (!ChooseSquareFormation(*d, fake.clock, formID)) FAIL() << "formation " << formID << " not listed";
        settle(300);
    }
    platform::ui::Label* label(int callID) {
        for (int k = 0; k < 337; ++k)
            if (d->CLab.exists(k) && d->CLab(k).Visible() && d->CLab(k).Tag().toInt() / 1000 == callID) return &d->CLab(k);
        return nullptr;
    }
    // The actives label, then the call's label, and the animation played to its end.
    void call(int callID, int actives = 0) {
        ASSERT_TRUE(Click(d->ActLab(actives)));
        platform::ui::Label* l = label(callID);
        ASSERT_NE(l, nullptr) << "no label for call " << callID;
        ASSERT_TRUE(Click(*l));
        settle();
    }
    void splitSquare(int kind) {
        if (!d->YFrame.Visible()) {
            ASSERT_TRUE(Click(d->WLab(kAsym)));
        }
        ASSERT_TRUE(d->parts->split.ZFrame.Visible());
        ASSERT_TRUE(Click(d->parts->split.ZLab(kind)));
        settle(300);
    }
    // COMBI: the first call (heads), the second call (sides), OK, and the animation played.
    void combine(int firstActives, int first, int secondActives, int second) {
        ASSERT_TRUE(Click(d->WLab(kCombi)));
        ASSERT_TRUE(Click(d->ActLab(0)));
        call(first, firstActives);
        ASSERT_TRUE(Click(d->ActLab(0)));
        call(second, secondActives);
        ASSERT_TRUE(Click(d->CmdLab(kOK)));
        settle();
    }
    // The mouse on the floor picture, in picture twips.
    void mouse(QEvent::Type type, double x, double y) {
        QWidget* w = d->SPic.widget();
        ASSERT_TRUE(w);
        const QPointF at(x / platform::ui::Twips::twipsPerPixelX(), y / platform::ui::Twips::twipsPerPixelY());
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::MouseButtons(Qt::NoButton) : Qt::MouseButtons(Qt::LeftButton),
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // MAN, dancers dragged by (dx, dy) floor units, OK with a name and beats, "Use this
    // formation?" answered Yes.
    void manualStep(std::initializer_list<int> which, double dx, double dy, const QString& name) {
        ASSERT_TRUE(Click(d->WLab(kMan)));
        ASSERT_TRUE(d->parts->manual.WFrame(0).Visible());
        const double s = ScaleFactor;
        for (int slot : which) {
            const QPointF from((d->floor.DancerX[slot] + 300) * s, (d->floor.DancerY[slot] + 300) * s);
            mouse(QEvent::MouseButtonPress, from.x(), from.y());
            mouse(QEvent::MouseMove, from.x() + dx * s / 2, from.y() + dy * s / 2);
            mouse(QEvent::MouseMove, from.x() + dx * s, from.y() + dy * s);
            mouse(QEvent::MouseButtonRelease, from.x() + dx * s, from.y() + dy * s);
        }
        d->parts->manual.WNBox.setText(QString());
        uiinput::TypeInto(d->parts->manual.WNBox, name);
        d->parts->manual.WBBox.setText(QString());
        uiinput::TypeInto(d->parts->manual.WBBox, QStringLiteral("4"));
        ASSERT_TRUE(Click(d->CmdLab(kManOK)));
        settle(2000);
        ASSERT_FALSE(ManualModeOn) << "the dancers stand in a known formation";
        messages.shown.clear();   // "Found formation: ... Use this formation?" answered
    }
    // ASYM, region I (an asymmetric arrangement), then a call of the Asymmetric Calling list.
    void asymListCall(const QString& text) {
        if (!d->YFrame.Visible()) {
            ASSERT_TRUE(Click(d->WLab(kAsym)));
        }
        ASSERT_TRUE(Click(d->RLab(1)));
        settle(300);
        int row = -1;
        for (int i = 0; i < d->YList.ListCount(); ++i)
            if (d->YList.List(i) == text) row = i;
        ASSERT_GE(row, 0) << qPrintable(text);
        ASSERT_TRUE(ClickRow(d->YList, row));
        settle();
    }
    void switchPart() {
        ASSERT_TRUE(Click(d->parts->split.ZLab(4 + d->parts->split.splitKind)));
        settle(300);
    }
    QStringList routine() const {
        QStringList out;
        for (int i = 0; i < d->MList.ListCount(); ++i) out << d->MList.List(i);
        return out;
    }
    QStringList texts() const {
        QStringList out;
        for (const ShownMessage& m : messages.shown) out << m.text;
        return out;
    }

    struct End {
        engine::SquareDancers dancers;
        int formID = 0;
        int16_t mode = 0;
        bool operator==(const End&) const = default;
    };
    End now() const { return {d->FloorDancers(), d->FormList.Tag().toInt(), CallingMode}; }

    // The recorded routine saved under `name`, the floor reset and the routine loaded back.
    void saveResetLoad(const QString& name) {
        PrintFrame& e = forms().printFrame();
        e.LoadForm();
        ASSERT_TRUE(Click(d->CmdLab(1)));
        ASSERT_TRUE(e.SFrame.Visible());
        e.NTxt.setText(name);
        ASSERT_TRUE(Click(e.CmdBut(1)));
        ASSERT_FALSE(d->SShape.Visible()) << "saved";
        ASSERT_TRUE(Click(d->CmdLab(kReset)));
        settle(300);
        int row = -1;
        for (int i = 0; i < e.ModList.ListCount(); ++i)
            if (e.ModList.List(i).contains(name)) row = i;
        ASSERT_GE(row, 0);
        ASSERT_TRUE(ClickRow(e.ModList, row));
        settle(300);
        ASSERT_TRUE(Click(e.CmdLab(1)));   // LOAD
        settle(500);
    }
    // ">>" from the selected line, played to its end.
    void play() {
        ASSERT_TRUE(Click(d->CmdLab(kPlay)));
        for (int i = 0; i < 200 && (RoutinePlaying || d->floor.FloorState > 0); ++i) settle(5000);
        settle(5000);
    }

    platform::FakePorts fake;
    MessageScript messages{QList<int>(60, 1)};
    Display* d = nullptr;
};

class SquareReplay : public SquareFloor, public ::testing::WithParamInterface<ReplayRow> {};

TEST_P(SquareReplay, PlaysToTheRecordedEndFromTheStartAndFromEveryLine) {
    GetParam().record(*this);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(texts().isEmpty()) << "recording: " << qPrintable(texts().join('|'));
    const End end = now();
    d->parts->routine.ModFinish();
    const QStringList recorded = routine();
    ASSERT_GE(recorded.size(), 5) << qPrintable(recorded.join('\n'));
    saveResetLoad(QString::fromLatin1(GetParam().name));
    if (HasFatalFailure()) return;
    const QStringList loaded = routine();
    ASSERT_EQ(loaded.size(), recorded.size()) << qPrintable(loaded.join('\n'));

    // From "|<", then from every step line.
    for (int from = 1; from <= loaded.size() - 3; ++from) {
        SCOPED_TRACE(from == 1 ? std::string("from |<") : "from line " + std::to_string(from));
        messages.shown.clear();
        if (from == 1) ASSERT_TRUE(Click(d->CmdLab(kRewind)));
        else ASSERT_TRUE(ClickRow(d->MList, from));
        settle(500);
        play();
        EXPECT_FALSE(RoutinePlaying);
        EXPECT_TRUE(texts().isEmpty()) << qPrintable(texts().join('|'));
        EXPECT_EQ(d->MList.ListIndex(), loaded.size() - 2) << "ends on the first closing line";
        EXPECT_EQ(routine(), loaded) << "playing records nothing";
        const End played = now();
        EXPECT_EQ(played.formID, end.formID);
        EXPECT_EQ(played.mode, end.mode);
        EXPECT_EQ(played.dancers, end.dancers);
    }
}

const ReplayRow kRows[] = {
    {"Plain", [](SquareFloor& t) {
         t.choose(kOceanWaves);
         t.call(kSwingThru);
         t.call(kRecycle);
         t.call(kPassThru);
         t.call(kTradeBy);
     }},
    {"SplitAThenBThenWhole", [](SquareFloor& t) {
         t.choose(kOceanWaves);
         t.call(kSwingThru);
         t.splitSquare(1);
         t.call(kRecycle);
         t.switchPart();
         t.call(kRecycle);   // both parts recycled: the whole square again
         ASSERT_EQ(CallingMode, 0);
         t.call(kPassThru);
     }},
    {"SplitAcrossThenAlong", [](SquareFloor& t) {
         t.choose(kStaticSquare);
         t.choose(kOceanWaves);
         t.splitSquare(1);
         t.call(kRecycle);
         t.switchPart();
         t.call(kRecycle);
         ASSERT_EQ(CallingMode, 0);
         ASSERT_EQ(t.d->FormList.Tag().toInt(), kEightChainThru);
         t.splitSquare(2);
         t.call(kPassThru);
         t.switchPart();
         t.call(kPassThru);
         ASSERT_EQ(CallingMode, 0) << "the parts joined in the trade by";
         t.call(kTradeBy);
     }},
    {"Combination", [](SquareFloor& t) {
         t.choose(kStaticSquare);
         t.combine(1, kPassThru, 2, kForwardAndBack);
         t.call(kPassThru);
     }},
    {"Manual", [](SquareFloor& t) {
         t.choose(kFacingLines);
         t.call(kRightAndLeftThru);
         t.manualStep({1, 2}, 0, -600, QStringLiteral("HEADS IN"));
         t.call(kRightAndLeftThru);
     }},
    {"Asymmetric", [](SquareFloor& t) {
         t.choose(kFacingLines);
         t.asymListCall(QStringLiteral("#U-TURN B/G"));
         t.call(kBend);
         t.call(kPassThru);
     }},
};

// Each special routine edited by an insert or a removal before or at its special line: the replay
// crosses the combination, manual or asymmetric step without a word, and the edited routine then
// plays with ">>" from "|<" and from every line to the end the replay left.
struct EditRow {
    const char* name;
    std::function<void(SquareFloor&)> record;
    std::function<void(SquareFloor&)> edit;
    int linesAdded;
};
class SquareEditReplay : public SquareFloor {
public:
    // "+" on a line, OK, then the inserted call.
    void insertBefore(int line, int callID, int actives = 0) {
        ASSERT_TRUE(ClickRow(d->MList, line));
        settle(500);
        ASSERT_TRUE(Click(d->CmdLab(16)));
        ASSERT_EQ(InsertLine, line) << "the insert waits for its call";
        call(callID, actives);
        waitReplay();
    }
    // "-" on a line, OK.
    void remove(int line) {
        ASSERT_TRUE(ClickRow(d->MList, line));
        settle(500);
        ASSERT_TRUE(Click(d->CmdLab(17)));
        waitReplay();
    }
    void waitReplay() {
        for (int i = 0; i < 120 && (AppendStep > 0 || InsertLine > 0 || d->AppTimer.running()); ++i) settle(1000);
        settle(1000);
    }
};
class SquareEdits : public SquareEditReplay, public ::testing::WithParamInterface<EditRow> {};

TEST_P(SquareEdits, TheReplayCrossesTheSpecialStepAndTheEditedRoutinePlaysToItsEnd) {
    const EditRow& row = GetParam();
    row.record(*this);
    if (HasFatalFailure()) return;
    d->parts->routine.ModFinish();
    const QStringList recorded = routine();
    messages.shown.clear();
    messages.answers = {1, 6, 6, 6};   // OK to the edit, Yes to the asymmetric warning
    row.edit(*this);
    if (HasFatalFailure()) return;
    EXPECT_EQ(AppendStep, 0);
    EXPECT_TRUE(texts().filter("Choreo mismatch").isEmpty()) << qPrintable(texts().join('|'));
    EXPECT_EQ(d->MList.BackColor(), 0xFFFFFFu) << "no lines kept unreplayed";
    const QStringList edited = routine();
    ASSERT_EQ(edited.size(), recorded.size() + row.linesAdded)
        << qPrintable(recorded.join('\n')) << "\n--\n" << qPrintable(edited.join('\n')) << "\n" << qPrintable(texts().join('|'));
    // The special lines are written again as what they are.
    auto kinds = [](const QStringList& lines) {
        QString k;
        for (const QString& l : lines) k += routines::RoutineLineRecord(l).mid(3, 1);
        return k;
    };
    EXPECT_EQ(kinds(edited).count(u'W'), kinds(recorded).count(u'W')) << qPrintable(edited.join('\n'));
    // The end the replay recorded: the floor positioned on the first closing line.
    ASSERT_TRUE(ClickRow(d->MList, edited.size() - 2));
    settle(500);
    const End end = now();
    for (int from = 1; from <= edited.size() - 3; ++from) {
        SCOPED_TRACE(from == 1 ? std::string("from |<") : "from line " + std::to_string(from));
        messages.shown.clear();
        if (from == 1) ASSERT_TRUE(Click(d->CmdLab(kRewind)));
        else ASSERT_TRUE(ClickRow(d->MList, from));
        settle(500);
        play();
        EXPECT_FALSE(RoutinePlaying);
        EXPECT_TRUE(texts().isEmpty()) << qPrintable(texts().join('|'));
        EXPECT_EQ(d->MList.ListIndex(), edited.size() - 2) << "ends on the first closing line";
        EXPECT_EQ(routine(), edited) << "playing records nothing";
        const End played = now();
        EXPECT_EQ(played.formID, end.formID);
        EXPECT_EQ(played.mode, end.mode);
        EXPECT_EQ(played.dancers, end.dancers) << qPrintable(recorded.join('\n')) << "\n--\n" << qPrintable(edited.join('\n'));
    }
}

void RecordCombination(SquareFloor& t) {
    t.choose(kStaticSquare);
    t.call(kForwardAndBack);
    t.combine(1, kPassThru, 2, kForwardAndBack);
    t.call(kPassThru);
}
void RecordManual(SquareFloor& t) {
    t.choose(kFacingLines);
    t.call(kRightAndLeftThru);
    t.call(kRightAndLeftThru);
    t.manualStep({1, 2}, 0, -600, QStringLiteral("HEADS IN"));
    t.call(kRightAndLeftThru);
}
void RecordAsymmetric(SquareFloor& t) {
    t.choose(kFacingLines);
    t.asymListCall(QStringLiteral("#U-TURN B/G"));
    t.call(kBend);
    t.call(kRightAndLeftThru);
    t.call(kPassThru);
}
auto Edit(auto&& f) { return std::function<void(SquareFloor&)>([f](SquareFloor& t) { f(static_cast<SquareEditReplay&>(t)); }); }

const EditRow kEditRows[] = {
    {"CombinationInsertBefore", RecordCombination, Edit([](SquareEditReplay& t) { t.insertBefore(2, kForwardAndBack); }), 1},
    {"ManualInsertBefore", RecordManual, Edit([](SquareEditReplay& t) { t.insertBefore(4, kRightAndLeftThru); }), 1},
    {"ManualRemoveBefore", RecordManual, Edit([](SquareEditReplay& t) { t.remove(3); }), -1},
    {"AsymmetricRemove", RecordAsymmetric, Edit([](SquareEditReplay& t) { t.remove(4); }), -1},
};
INSTANTIATE_TEST_SUITE_P(Rows, SquareEdits, ::testing::ValuesIn(kEditRows),
                         [](const ::testing::TestParamInfo<EditRow>& info) { return std::string(info.param.name); });

// A routine whose call was deleted afterwards: playing stops on that line and says which line
// and why, once; the floor is not left playing.
class DeletedCallReplay : public SquareFloor {};
TEST_F(DeletedCallReplay, StopsOnTheLineOfTheDeletedCallWithOneMessage) {
    choose(kOceanWaves);
    call(kSwingThru);
    call(kRecycle);
    call(kPassThru);
    d->parts->routine.ModFinish();
    saveResetLoad(QStringLiteral("Deleted call"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE((*conn_)->execScript(QStringLiteral("DELETE FROM Moves WHERE CallID = %1;").arg(kRecycle)));
    messages.shown.clear();
    ASSERT_TRUE(Click(d->CmdLab(kRewind)));
    settle(500);
    play();
    EXPECT_FALSE(RoutinePlaying);
    EXPECT_TRUE(d->CmdLab(kPlay).Visible()) << "\">>\" offered again";
    ASSERT_EQ(messages.shown.size(), 1) << qPrintable(texts().join('|'));
    EXPECT_TRUE(messages.shown[0].text.startsWith("Line 3 of the routine cannot be danced")) << qPrintable(texts().join('|'));
    EXPECT_TRUE(messages.shown[0].text.contains("RECYCLE"));
    EXPECT_EQ(d->MList.ListIndex(), 3) << "the line that could not be danced stays selected";
}

// A new call with a middle step of a finished routine selected asks before it replaces that step
// and every one after it; No keeps the routine and the floor as they were.
class CutQuestion : public SquareFloor {};
TEST_F(CutQuestion, ANewCallAsksBeforeItDropsTheLaterSteps) {
    choose(kOceanWaves);
    call(kSwingThru);
    call(kRecycle);
    call(kPassThru);
    d->parts->routine.ModFinish();
    const QStringList before = routine();
    ASSERT_TRUE(ClickRow(d->MList, 3));
    settle(500);
    const End positioned = now();
    messages.shown.clear();
    messages.answers = {7};   // No
    call(kSwingThru);
    ASSERT_EQ(messages.shown.size(), 1) << qPrintable(texts().join('|'));
    EXPECT_TRUE(messages.shown[0].text.startsWith("The next call replaces")) << qPrintable(messages.shown[0].text);
    EXPECT_TRUE(messages.shown[0].text.contains("RECYCLE"));
    EXPECT_EQ(routine(), before);
    EXPECT_EQ(now(), positioned) << "nothing danced";
    messages.shown.clear();
    messages.answers = {6};   // Yes
    call(kSwingThru);
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(d->MList.ListCount(), 4) << qPrintable(routine().join('\n'));
    EXPECT_NE(now(), positioned);
}

INSTANTIATE_TEST_SUITE_P(Rows, SquareReplay, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<ReplayRow>& info) { return std::string(info.param.name); });

}  // namespace
