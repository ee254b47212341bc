// Every kind of recorded square routine replays to its recorded end: each row records a routine
// through the controls the caller touches, saves it through the routines editor, resets the floor
// and loads it back, then plays it with ">>" from "|<" and from every line. Each play must end on
// the last step's closing line with the floor as the recording left it and no message shown.
#include "engine/Display.h"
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

class SquareReplay;
struct ReplayRow {
    const char* name;
    std::function<void(SquareReplay&)> record;
};

class SquareReplay : public ShippedDatabaseTest, public ::testing::WithParamInterface<ReplayRow> {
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
        ASSERT_TRUE(d->split.ZFrame.Visible());
        ASSERT_TRUE(Click(d->split.ZLab(kind)));
        settle(300);
    }
    // The first call label the floor offers.
    void anyCall() {
        for (int k = 4; k < 337; ++k)
            if (d->CLab.exists(k) && d->CLab(k).Visible() && d->CLab(k).Tag().toInt() / 1000 > 0 &&
                d->CLab(k).Tag().toInt() / 1000 < 900) {
                const int id = d->CLab(k).Tag().toInt() / 1000;
                call(id);
                return;
            }
        FAIL() << "no call offered";
    }
    // COMBI: the first call (heads), the second call (sides), OK, and the animation played.
    void combine(int firstActives, int first, int secondActives, int second) {
        ASSERT_TRUE(Click(d->WLab(kCombi)));
        call(first, firstActives);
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
        ASSERT_TRUE(d->manual.WFrame(0).Visible());
        const double s = ScaleFactor;
        for (int slot : which) {
            const QPointF from((d->floor.DancerX[slot] + 300) * s, (d->floor.DancerY[slot] + 300) * s);
            mouse(QEvent::MouseButtonPress, from.x(), from.y());
            mouse(QEvent::MouseMove, from.x() + dx * s / 2, from.y() + dy * s / 2);
            mouse(QEvent::MouseMove, from.x() + dx * s, from.y() + dy * s);
            mouse(QEvent::MouseButtonRelease, from.x() + dx * s, from.y() + dy * s);
        }
        d->manual.WNBox.setText(QString());
        uiinput::TypeInto(d->manual.WNBox, name);
        d->manual.WBBox.setText(QString());
        uiinput::TypeInto(d->manual.WBBox, QStringLiteral("4"));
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
        ASSERT_TRUE(Click(d->split.ZLab(4 + d->split.splitKind)));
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

TEST_P(SquareReplay, PlaysToTheRecordedEndFromTheStartAndFromEveryLine) {
    GetParam().record(*this);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(texts().isEmpty()) << "recording: " << qPrintable(texts().join('|'));
    const End end = now();
    d->ModFinish();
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
    {"Plain", [](SquareReplay& t) {
         t.choose(kOceanWaves);
         t.call(kSwingThru);
         t.call(kRecycle);
         t.call(kPassThru);
         t.call(kTradeBy);
     }},
    {"SplitAThenBThenWhole", [](SquareReplay& t) {
         t.choose(kOceanWaves);
         t.call(kSwingThru);
         t.splitSquare(1);
         t.call(kRecycle);
         t.switchPart();
         t.call(kRecycle);   // both parts recycled: the whole square again
         ASSERT_EQ(CallingMode, 0);
         t.call(kPassThru);
     }},
    {"SplitAcrossThenAlong", [](SquareReplay& t) {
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
    {"Combination", [](SquareReplay& t) {
         t.choose(kStaticSquare);
         t.combine(1, kPassThru, 2, kForwardAndBack);
         t.call(kPassThru);
     }},
    {"Manual", [](SquareReplay& t) {
         t.choose(kFacingLines);
         t.call(kRightAndLeftThru);
         t.manualStep({1, 2}, 0, -600, QStringLiteral("HEADS IN"));
         t.anyCall();
     }},
    {"Asymmetric", [](SquareReplay& t) {
         t.choose(kFacingLines);
         t.asymListCall(QStringLiteral("#U-TURN B/G"));
         t.call(kBend);
         t.call(kPassThru);
     }},
};

// A routine whose call was deleted afterwards: playing stops on that line and says which line
// and why, once; the floor is not left playing.
class DeletedCallReplay : public SquareReplay {};
TEST_F(DeletedCallReplay, StopsOnTheLineOfTheDeletedCallWithOneMessage) {
    choose(kOceanWaves);
    call(kSwingThru);
    call(kRecycle);
    call(kPassThru);
    d->ModFinish();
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
class CutQuestion : public SquareReplay {};
TEST_F(CutQuestion, ANewCallAsksBeforeItDropsTheLaterSteps) {
    choose(kOceanWaves);
    call(kSwingThru);
    call(kRecycle);
    call(kPassThru);
    d->ModFinish();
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
