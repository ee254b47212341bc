// Manual mode on the rectangle, driven as the caller drives it: MAN, dragging a dancer on the
// floor picture (twelve dancers, drawn at 0.72), OK, the routine line with its HexManualRecord,
// the saved manual call kept for the rectangle only, positioning on the line and playing the
// routine back; and a saved call whose move the record cannot hold refused with nothing changed.
#include "floor/FloorParts.h"
#include "engine/HexDisp.h"
#include "modes/ManualCalls.h"
#include "modes/ManualFormat.h"
#include "platform/ports/FakePorts.h"
#include "platform/ui/Units.h"
#include "routines/RoutineFormat.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"
#include "platform/db/Connection.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UiInput.h"
#include "tests/common/UserInput.h"

#include <QApplication>
#include <QMouseEvent>

#include <functional>

#include <gtest/gtest.h>

namespace {

using platform::ui::Twips;
constexpr int OK = 1, Ignore = 5, No = 7;

class RectManual : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(base.ok()) << qPrintable(base.error());
        ASSERT_TRUE(openProgramOn(base));
        resetFloorRegisters(2);
        ViewMode = 1;
        r = &SetUpRectangleFloor();
        if (QWidget* w = r->SPic.widget()) w->resize(2000, 2000);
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
    modes::ManualMode& m() { return r->parts->manual; }
    void mouse(QEvent::Type type, double x, double y) {
        QWidget* w = r->SPic.widget();
        ASSERT_TRUE(w);
        const QPointF at(x / Twips::twipsPerPixelX(), y / Twips::twipsPerPixelY());
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::MouseButtons(Qt::NoButton) : Qt::MouseButtons(Qt::LeftButton),
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // Drags a dancer by (dx, dy) floor units: the picture shows a unit as 0.72 twips.
    void drag(int slot, double dx, double dy) {
        const double s = ScaleFactor, k = 0.72;
        const QPointF from((r->floor.DancerX[slot] * k + 280) * s, (r->floor.DancerY[slot] * k + 280) * s);
        mouse(QEvent::MouseButtonPress, from.x(), from.y());
        mouse(QEvent::MouseMove, from.x() + dx * k * s / 2, from.y() + dy * k * s / 2);
        mouse(QEvent::MouseButtonRelease, from.x() + dx * k * s, from.y() + dy * k * s);
    }
    void ok(const QString& name, const QString& beats, QList<int> replies) {
        m().WNBox.setText(QString());
        uiinput::TypeInto(m().WNBox, name);
        m().WBBox.setText(QString());
        uiinput::TypeInto(m().WBBox, beats);
        answers.answers = replies;
        answers.shown.clear();
        ASSERT_TRUE(userinput::Click(r->CmdLab(36)));
        settle(2000);
    }
    QStringList lines() const {
        QStringList l;
        for (int i = 0; i < r->MList.ListCount(); ++i) l << r->MList.List(i);
        return l;
    }
    engine::HexDancers dancers() const { return r->HexFloorDancers(); }
    QString codeNow() const {
        const engine::HexDancers a = dancers();
        return modes::ManualFormCodeOf(modes::ManualDancers(a.begin(), a.end()), false, modes::RectangleManual).code;
    }

    FixtureBase base;
    platform::FakePorts fake;
    MessageScript answers{QList<int>{}};
    HexDisp* r = nullptr;
};

TEST_F(RectManual, AManualStepIsRecordedSavedForTheRectangleAndReplayed) {
    choose(225);
    const engine::HexDancers start = dancers();
    const QString startCode = codeNow();
    ASSERT_EQ(startCode.size(), 42);
    ASSERT_TRUE(userinput::Click(r->WLab(0)));   // MAN
    ASSERT_TRUE(m().WFrame(0).Visible());
    ASSERT_TRUE(m().WFrame(3).Visible());
    ASSERT_TRUE(m().IsOpen());
    // Slot 1 moves by whole grid places; slot 7, its opposite, follows through the centre.
    const int x1 = r->floor.DancerX[1], y1 = r->floor.DancerY[1];
    const int dy = y1 >= 1000 ? -1000 : 1000;
    drag(1, 0, dy);
    ASSERT_EQ(r->floor.DancerY[1], y1 + dy);
    EXPECT_EQ(r->floor.DancerX[1], x1);
    EXPECT_EQ(r->floor.DancerY[7], 6400 - (y1 + dy)) << "the opposite follows";
    EXPECT_EQ(r->floor.DancerX[7], 6400 - x1);
    const engine::HexDancers moved = dancers();

    ok("step out", "6", {No, No});
    EXPECT_TRUE(m().IsOpen()) << "a manual formation";
    QStringList l = lines();
    const int mn = l.indexOf(QRegularExpression("^MN STEP OUT.*"));
    ASSERT_GE(mn, 2) << qPrintable(l.join('\n'));
    EXPECT_EQ(r->MList.ItemData(mn), 6);
    // The floor's state is the manual record of the places now; it goes onto the step's line.
    const QString record = r->StateRecord;
    ASSERT_EQ(record.size(), 60) << qPrintable(record);
    EXPECT_EQ(record.at(3), u'W');
    EXPECT_EQ(record.mid(43, 15).trimmed(), "STEP OUT");
    EXPECT_EQ(record.right(2), "06");

    // Saved for the rectangle: listed from the start shape there, never on the square.
    auto conn = forms().logo().connection();
    const auto rect = modes::ListSavedCalls(*conn, startCode, startCode, true);
    ASSERT_EQ(rect.size(), 1u);
    EXPECT_EQ(rect[0].name, "STEP OUT");
    EXPECT_TRUE(modes::ListSavedCalls(*conn, startCode, startCode, false).empty());
    const auto row = modes::FindSavedCall(*conn, rect[0].itemData);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->hex);
    EXPECT_EQ(row->move.size(), 42);

    // The routine positioned on its start and played: the manual step places the dancers again.
    ASSERT_TRUE(userinput::Click(r->CmdLab(6)));   // |<
    settle(500);
    EXPECT_FALSE(m().IsOpen());
    EXPECT_EQ(dancers(), start);
    l = lines();
    ASSERT_TRUE(l[l.size() - 2].startsWith("TO UNKNOWN")) << qPrintable(l.join('\n'));
    EXPECT_EQ(routines::RoutineLineRecord(l[mn]), record) << "the closed routine keeps the step's record";
    ASSERT_TRUE(userinput::Click(r->CmdLab(4)));   // >>
    for (int i = 0; i < 40 && RoutinePlaying; ++i) settle(10000);
    EXPECT_FALSE(RoutinePlaying);
    EXPECT_EQ(dancers(), moved) << "replayed to the same places";
    EXPECT_TRUE(answers.shown.isEmpty()) << qPrintable(answers.shown.value(0).text);

    // A click on the closing line positions the floor on the manual record, in manual mode.
    r->MList.setListIndex(-1);
    userinput::ClickRow(r->MList, mn + 1);
    settle(500);
    EXPECT_TRUE(m().IsOpen());
    EXPECT_EQ(dancers(), moved);
}

TEST_F(RectManual, AMoveTheSavedCallCannotHoldIsRefusedAndNothingChanges) {
    choose(225);
    ASSERT_TRUE(userinput::Click(r->WLab(0)));
    ASSERT_TRUE(m().IsOpen());
    // Across the whole floor: more columns than the two digits of a saved move hold. A first,
    // unnamed step takes dancer 1 to the left edge; the named one from there to the right edge.
    drag(1, -6400, 0);
    ASSERT_EQ(r->floor.DancerX[1], 0);
    ok("", "4", {Ignore, No, No});
    ASSERT_TRUE(m().IsOpen());
    drag(1, 6400, 0);
    ASSERT_EQ(r->floor.DancerX[1], 6400);
    const engine::HexDancers moved = dancers();
    const QStringList before = lines();
    const QString startTag = m().ManualStartTag;
    ok("far away", "4", {OK, OK, OK});
    ASSERT_FALSE(answers.shown.isEmpty());
    QString shown;
    for (const auto& s : answers.shown) shown += s.text + u'|';
    EXPECT_TRUE(shown.contains("Could not save the manual call FAR AWAY")) << qPrintable(shown);
    EXPECT_TRUE(shown.contains("-50..49")) << qPrintable(shown);
    EXPECT_EQ(dancers(), moved);
    EXPECT_EQ(lines(), before) << "no line written";
    EXPECT_EQ(m().ManualStartTag, startTag);
    EXPECT_TRUE(m().IsOpen());
    auto conn = forms().logo().connection();
    platform::Statement st(*conn, QStringLiteral("SELECT COUNT(*) FROM ManMoves WHERE Name = 'FAR AWAY';"));
    ASSERT_TRUE(st.ok() && st.step());
    EXPECT_EQ(st.columnInt64(0), 0);
}

// The square's calling mode is the square's: a split square left there does not turn the
// rectangle's manual step into a split line.
TEST_F(RectManual, TheSquaresSplitLeavesTheRectanglesLinesAlone) {
    choose(225);
    CallingMode = 3;
    ASSERT_TRUE(userinput::Click(r->WLab(0)));
    drag(1, 0, r->floor.DancerY[1] >= 1000 ? -1000 : 1000);
    ok("step up", "4", {No, No});
    CallingMode = 0;
    const QStringList l = lines();
    ASSERT_GE(l.size(), 3);
    EXPECT_TRUE(l.last().startsWith("MN STEP UP")) << qPrintable(l.join('\n'));
    EXPECT_EQ(routines::RoutineLineRecord(l[l.size() - 2]).at(3), u'H') << qPrintable(l.join('\n'));
}

}  // namespace

// While manual mode is open the dancers are the manual step's until OK or Cancel: a call the
// caller can still reach (HOME beside the floor, a call typed with Enter) is refused with the
// failure signal, and Cancel puts the dancers back in the formation the lists name.
TEST_F(RectManual, ACallWhileManualModeIsOpenIsRefusedAndCancelKeepsTheFormation) {
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"HOME clicked", [&] { ASSERT_TRUE(userinput::Click(r->HomeLab)); }},
        {"a call typed", [&] { uiinput::Type(r->parts->keys.Target, QStringLiteral("square the set\n")); }},
    };
    for (const auto& [what, call] : calls) {
        SCOPED_TRACE(what);
        choose(225);
        const int formID = r->FormList.Tag().toInt();
        const engine::HexDancers start = dancers();
        const QStringList before = lines();
        ASSERT_TRUE(userinput::Click(r->WLab(0)));   // MAN
        ASSERT_TRUE(m().IsOpen());
        call();
        settle();
        EXPECT_EQ(r->floor.FloorState, 0) << "nothing dances";
        EXPECT_EQ(dancers(), start);
        EXPECT_EQ(lines(), before) << "no line written";
        EXPECT_TRUE(m().IsOpen()) << "manual mode stays open";
        EXPECT_TRUE(r->XShape.Visible()) << "its frame around the floor stays";
        ASSERT_TRUE(userinput::Click(r->CmdLab(37)));   // Cancel
        settle(2000);
        EXPECT_FALSE(m().IsOpen());
        EXPECT_EQ(dancers(), start);
        EXPECT_EQ(r->FormList.Tag().toInt(), formID) << "the lists name the formation the dancers stand in";
    }
}
