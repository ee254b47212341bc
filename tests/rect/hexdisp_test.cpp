// The rectangle floor window on the shipped database: its lists, a new rectangle, calls danced to
// their end formation with the panel following the dancers, the panel's clicks, the actives, the
// resolution labels and what it takes from the square window.
#include "tests/common/CallPanelOf.h"
#include "engine/HexDisp.h"
#include "console/HexKeyCalling.h"
#include "floor/FloorParts.h"
#include "engine/Resolution.h"
#include "engine/Sweep.h"
#include "platform/ports/FakePorts.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UnplacedControls.h"


#include <gtest/gtest.h>

#include <memory>

namespace {

class RectangleWindow : public ShippedDatabaseTest {
protected:

    void SetUp() override {
        ShippedDatabaseTest::SetUp();
        resetFloorRegisters(2);
        r = &SetUpRectangleFloor();
        sq = &forms().display();
    }
    void TearDown() override { forms().reset(); }

    void settle(uint32_t ms = 30000) { fake.clock.advance(ms); }

    void choose(int formID) {
        if (!ChooseRectangleFormation(*r, fake.clock, formID)) FAIL() << "formation " << formID << " not listed";
    }
    void call(int callID) {
        r->CallNode(callID * 1000 + r->FormList.Tag().toInt());
        settle();
    }
    QString order() const { return r->DancerOrder; }

    platform::FakePorts fake;
    MessageScript messages{QList<int>{1, 1, 1, 1, 1, 1, 1, 1}};
    Display* sq = nullptr;
    HexDisp* r = nullptr;
};

TEST_F(RectangleWindow, ListsOnlyTheGroupsOfItsFloor) {
    QList<int> rect, square;
    for (int i = 0; i < r->FormGroup.ListCount(); ++i) rect << r->FormGroup.ItemData(i);
    for (int i = 0; i < sq->FormGroup.ListCount(); ++i) square << sq->FormGroup.ItemData(i);
    EXPECT_TRUE(rect.contains(21) && rect.contains(22) && rect.contains(26));
    EXPECT_FALSE(rect.contains(1));
    EXPECT_TRUE(square.contains(1));
    EXPECT_FALSE(square.contains(21)) << "a rectangle-only group in the square's list";
    EXPECT_EQ(FormsLoaded.at(1), u'1');
}

TEST_F(RectangleWindow, NewRectangleStandsHomeAndResolved) {
    choose(202);
    EXPECT_EQ(order(), "123456");
    EXPECT_TRUE(Display::IsSelected(r->ArrLab(1)));      // NORM
    EXPECT_TRUE(Display::IsSelected(r->BRotLab(1)));     // ALL IN
    EXPECT_TRUE(Display::IsSelected(r->GRotLab(1)));
    EXPECT_TRUE(Display::IsSelected(r->BLab(1)));
    // Twelve dancers on the floor, opposites point-symmetric on the 6400 floor.
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(r->floor.DancerX[k] + r->floor.DancerX[k + 6], 6400) << k;
        EXPECT_EQ(r->floor.DancerY[k] + r->floor.DancerY[k + 6], 6400) << k;
        EXPECT_NE(r->floor.DancerCodes[k], r->floor.DancerCodes[k + 6]);
    }
    EXPECT_EQ(r->FormList.Tag().toInt(), 202);
    // At home the HOME label offers the home call.
    EXPECT_NE(r->HomeLab.BackColor(), engine::OutGrey);
    // The routine list starts with the formation and the state lines.
    EXPECT_EQ(r->MList.ListCount(), 2);
}

// Calls are danced from the rectangle's own moves; the panel follows the dancers.
TEST_F(RectangleWindow, CallsMoveTheDancersAndThePanelFollows) {
    choose(202);
    const int16_t x1 = r->floor.DancerX[1], y1 = r->floor.DancerY[1];
    call(327);   // circle left 1/2
    EXPECT_EQ(CancelFlag, 0);
    EXPECT_EQ(r->FormList.Tag().toInt(), 202);
    EXPECT_EQ(r->MList.ListCount(), 3);
    call(327);   // and home again
    EXPECT_EQ(r->floor.DancerX[1], x1);
    EXPECT_EQ(r->floor.DancerY[1], y1);
    EXPECT_TRUE(Display::IsSelected(r->BRotLab(1)));
    EXPECT_EQ(r->MList.ListCount(), 4);

    call(51);   // forward and back ends where it started
    EXPECT_EQ(r->floor.DancerX[1], x1);
    EXPECT_EQ(r->MList.ListCount(), 5);
}

TEST_F(RectangleWindow, CallWithoutAMoveHereIsRefusedAndNotRecorded) {
    choose(202);
    const int lines = r->MList.ListCount();
    const int16_t x1 = r->floor.DancerX[1];
    call(173);   // swing thru: no move from the static rectangle
    EXPECT_EQ(r->MList.ListCount(), lines);
    EXPECT_EQ(r->floor.DancerX[1], x1);
}

// The panel's clicks give a new dancer order and the floor is laid out in it.
TEST_F(RectangleWindow, PanelClicksSetTheDancerOrder) {
    choose(202);
    r->onBLabClick(3);   // boy 1 in spot 3
    EXPECT_TRUE(Display::IsSelected(r->BLab(3)));
    EXPECT_EQ(engine::HexSequenceText(order()).mid(6, 6), "561234");
    r->onBRotLabClick(2);   // all boys in reverse sequence
    EXPECT_TRUE(Display::IsSelected(r->BRotLab(2)));
    r->onBRotLabClick(0);   // OTHER is never chosen by a click
    EXPECT_TRUE(Display::IsSelected(r->BRotLab(2)));
    const QString before = order();
    r->onArrLabClick(0);    // nor is arrangement OTHER
    EXPECT_EQ(order(), before);
    // The floor shows the order: slot 1 holds the dancer named first.
    EXPECT_EQ(engine::HexRotNum(QString::number(r->floor.DancerIDs[1])), order().left(1));
}

TEST_F(RectangleWindow, ActivesGiveTheCodeAndMarks) {
    choose(225);
    EXPECT_TRUE(Display::IsSelected(r->HxActLab(0)));
    EXPECT_EQ(r->KLab(0).Caption(), "ALL");
    const int16_t all = r->floor.ActiveCode;
    EXPECT_EQ(all / 1000, 2);   // NORM
    r->onHxActLabClick(11);     // BS
    EXPECT_TRUE(Display::IsSelected(r->HxActLab(11)));
    EXPECT_NE(r->floor.ActiveCode, all);
    r->ActMark(0);
    EXPECT_EQ(MessageInput.size(), 6);
    r->onHxArkLabClick(0);
    EXPECT_TRUE(r->hexActives.arky);
    EXPECT_TRUE(Display::IsSelected(r->HxArkLab(1)) && Display::IsSelected(r->HxArkLab(2)));
    r->onHxActLabClick(0);
    EXPECT_EQ(r->floor.ActiveCode, all);
}

TEST_F(RectangleWindow, TakesTheSquaresLayoutAndOptions) {
    SuppressEvents = -1;
    Panel(sq).RCheck(2).setValue(0);
    Panel(sq).ACheck.setValue(1);
    Panel(sq).KCheck.setValue(1);
    sq->VLab(3).setBackColor(Display::Selected);
    SuppressEvents = 0;
    r->Synchronize();
    EXPECT_EQ(Panel(r).RCheck(2).Value(), 0);
    EXPECT_EQ(Panel(r).RCheck(1).Value(), 1);
    EXPECT_EQ(Panel(r).ACheck.Value(), 1);
    EXPECT_EQ(Panel(r).KCheck.Value(), 1);   // "FULL CALL NAMES" takes "VOICE COMMANDS"
    EXPECT_EQ(Panel(r).KCheck.Caption(), "FULL CALL NAMES");
    EXPECT_EQ(r->VLab(3).BackColor(), Display::Selected);
    EXPECT_EQ(r->Width(), sq->Width());
}

TEST_F(RectangleWindow, MemorySlotRecallsFormationFlipAndOrder) {
    choose(202);
    r->onBLabClick(2);
    const QString stored = order();
    r->onMemLabClick(1);
    EXPECT_FALSE(r->MemLab(1).Tag().isEmpty());
    r->onBLabClick(1);
    EXPECT_NE(order(), stored);
    r->onMemLabClick(1);
    EXPECT_EQ(order(), stored);
    r->onMemLabMouseDown(1, 2);
    EXPECT_TRUE(r->MemLab(1).Tag().isEmpty());
}

}  // namespace
namespace {
// The labels offer what the rectangle's own moves allow from the formation on the floor.
TEST_F(RectangleWindow, LabelsOfferTheRectanglesMoves) {
    choose(202);
    auto label = [&](int callID) -> const console::CallLabel* {
        for (const auto& m : r->parts->calls.availability.labels)
            if (m.hasTag && m.tag / 1000 == callID) return &m;
        return nullptr;
    };
    ASSERT_NE(label(51), nullptr);
    EXPECT_TRUE(label(51)->opaque);                              // FORWARD AND BACK from 202
    EXPECT_EQ(label(51)->colour, console::ColourCallable);
    ASSERT_NE(label(173), nullptr);
    EXPECT_FALSE(label(173)->opaque);                            // SWING THRU: no move here
    choose(231);                                                 // a wave of six
    EXPECT_TRUE(label(173)->opaque);
}
}  // namespace

namespace {
// The rectangle scales with the program, from the layout it stored at set-up, and comes back to it.
TEST_F(RectangleWindow, ScalesAndComesBack) {
    choose(202);
    const double w = r->SPic.Width(), left = r->HxFrame.Left(), labelTop = r->BRotLab(8).Top();
    MessageScript yes{QList<int>{6, 6, 6, 6}};
    forms().mainFrame().ScaleSelect(1.5);
    EXPECT_EQ(ScaleFactor, 1.5);
    EXPECT_NEAR(r->SPic.Width(), w * 1.5, 2);
    EXPECT_NEAR(r->HxFrame.Left(), left * 1.5, 2);
    EXPECT_EQ(r->SclLab(2).BackColor(), Display::Selected);
    forms().mainFrame().ScaleSelect(1.0);
    EXPECT_NEAR(r->SPic.Width(), w, 1);
    EXPECT_NEAR(r->BRotLab(8).Top(), labelTop, 1);
}

// WIDE on the rectangle is the square's option; LIST MODE unticks and disables it on both.
TEST_F(RectangleWindow, WideAndListModeGoThroughTheSquare) {
    Panel(r).SCheck.setValue(1);
    EXPECT_EQ(Panel(sq).SCheck.Value(), 1);
    Panel(r).LOpt(6).setValue(true);
    EXPECT_EQ(Panel(r).SCheck.Value(), 0);
    EXPECT_FALSE(Panel(r).SCheck.Enabled());
    EXPECT_EQ(Panel(sq).SCheck.Value(), 0);
    r->parts->calls.SetCMode(0);
    EXPECT_TRUE(Panel(r).ListFrame.Visible());
    EXPECT_FALSE(Panel(r).LabFrame.Visible());
}
}  // namespace

namespace {
// The generic turn labels: the dancers turn, the floor takes the end formation and the turn is a
// routine line; a turn that ends in no formation moves nobody and records nothing.
TEST_F(RectangleWindow, TurnLabelsTurnTheDancersOntoTheEndFormation) {
    choose(225);   // facing lines of six
    int lines = r->MList.ListCount();
    r->parts->router.onALabClick(1);   // U-TURN BACK
    settle();
    EXPECT_EQ(r->floor.FloorState, 0);
    EXPECT_EQ(r->FormList.Tag().toInt(), 230);
    EXPECT_EQ(r->MList.ListCount(), ++lines);
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(engine::FacingOf(r->floor.DancerCodes[k]), r->floor.DancerY[k] == 3900 ? 16 : 0) << k;
    EXPECT_EQ(r->ALab(1).BackColor(), Display::Available);

    r->parts->router.onALabClick(1);   // and back
    settle();
    EXPECT_EQ(r->FormList.Tag().toInt(), 225);
    r->parts->router.onALabClick(4);   // FACE LEFT: a quarter and a glide onto the columns
    settle();
    EXPECT_EQ(r->FormList.Tag().toInt(), 235);
    lines += 2;
    EXPECT_EQ(r->MList.ListCount(), lines);
    for (int k = 1; k <= 12; ++k) {
        const int y = r->floor.DancerY[k];
        EXPECT_TRUE(y == 2900 || y == 3500) << k << " at " << y;
        EXPECT_EQ(engine::FacingOf(r->floor.DancerCodes[k]), y == 3500 ? 8 : 24) << k;
    }
    // Every dancer last turned counter-clockwise; SWEEP reads that from the last animation.
    r->SweepClick();
    EXPECT_EQ(r->floor.RollRecord, QString(12, u'1'));

    choose(225);
    lines = r->MList.ListCount();
    const int16_t x3 = r->floor.DancerX[3];
    const QString code3 = r->floor.DancerCodes[3];
    r->parts->router.onALabClick(5);   // FACE IN from facing lines ends in no formation
    settle();
    EXPECT_EQ(r->FormList.Tag().toInt(), 225);
    EXPECT_EQ(r->MList.ListCount(), lines);
    EXPECT_EQ(r->floor.DancerX[3], x3);
    EXPECT_EQ(r->floor.DancerCodes[3], code3);
}

// HOME on the rectangle: the get-out in the label's Tag, named by the formation group, used once.
TEST_F(RectangleWindow, HomeDancesTheGetOutNamedByItsGroup) {
    choose(202);
    const int lines = r->MList.ListCount();
    ASSERT_FALSE(r->HomeLab.Tag().isEmpty());
    const int32_t b = r->HomeLab.Tag().toInt();
    r->parts->router.onHomeLabClick();   // the label now shows the running call
    EXPECT_TRUE(r->HomeLab.Tag().isEmpty());
    EXPECT_EQ(r->CallName, r->FormGroup.List(r->FormGroup.ListIndex()) + " HOME");
    EXPECT_EQ(r->CallBeats, engine::HexHomeBeats(b, 0));
    r->HomeClick(0);   // used: nothing more
    settle();
    EXPECT_EQ(r->MList.ListCount(), lines + 1);
}
}  // namespace

namespace {
// Keyboard calling on the rectangle: a typed call is found among the rectangle's moves and danced.
TEST_F(RectangleWindow, TypedCallsDance) {
    choose(202);
    const int lines = r->MList.ListCount();
    r->parts->calls.ListActs();
    for (const char* k = "CIRC L 1/2\r"; *k; ++k) {
        int key = static_cast<unsigned char>(*k);
        r->parts->keys.onFormKeyPress(key);
    }
    settle();
    EXPECT_EQ(r->MList.ListCount(), lines + 1);
    EXPECT_TRUE(Display::IsSelected(r->BLab(4)));   // half way round: boy 1 in spot 4
}
}  // namespace

namespace {
// ARKY holds for one call on the rectangle too, and Reset clears it.
TEST_F(RectangleWindow, ArkyHoldsForOneCall) {
    choose(202);
    r->onHxArkLabClick(0);
    ASSERT_TRUE(r->ArkyOn());
    call(327);
    EXPECT_FALSE(r->ArkyOn());
    EXPECT_FALSE(Display::IsSelected(r->HxArkLab(0)));
    EXPECT_FALSE(r->floor.ArkyLit);
    r->onHxArkLabClick(0);
    r->parts->router.onCmdLabClick(7);   // Reset
    EXPECT_FALSE(r->ArkyOn());
}

// A clicked label stays the chosen one (REV LK carries the order of ALL REV); a redraw starts the
// actives from ALL.
TEST_F(RectangleWindow, ClickedLabelsStayAndRedrawStartsFromAll) {
    choose(225);
    r->onHxActLabClick(11);   // BS
    r->onBRotLabClick(6);     // REV LK
    EXPECT_TRUE(Display::IsSelected(r->BRotLab(6)));
    EXPECT_FALSE(Display::IsSelected(r->BRotLab(2)));
    EXPECT_TRUE(Display::IsSelected(r->HxActLab(0)));
    EXPECT_FALSE(Display::IsSelected(r->HxActLab(11)));
}

// Rnd2 keeps the formation and sets flip 0; the order is a pattern of the formation's arrangements
// with each dancer or its opposite.
TEST_F(RectangleWindow, RandomStateKeepsTheFormationAndFlipsToSouth) {
    choose(225);
    r->FlipClick(1);
    for (int i = 0; i < 5; ++i) {
        r->parts->router.onCmdLabClick(33);   // Rnd2
        EXPECT_EQ(r->FormList.Tag().toInt(), 225);
        EXPECT_EQ(r->floor.FloorFlip, 0);
        const QString seq = engine::HexSequenceText(r->DancerOrder);
        ASSERT_EQ(seq.size(), 18) << qPrintable(r->DancerOrder);
        EXPECT_NE(r->panel.arrangement, 0) << "the pattern is one of the formation's arrangements";
    }
    r->parts->router.onCmdLabClick(15);   // Rnd1: any formation of a rectangle group
    QList<int> groups;
    for (int i = 0; i < r->FormGroup.ListCount(); ++i) groups << r->FormGroup.ItemData(i);
    EXPECT_TRUE(groups.contains(r->formation.fgroup()));
    EXPECT_EQ(r->floor.FloorFlip, 0);
}

// The fifth memory slot (FLIP) keeps a state like the others; a right press only empties a slot.
TEST_F(RectangleWindow, FifthMemorySlotAndRightPress) {
    choose(202);
    EXPECT_EQ(r->MemLab(5).Caption(), "FLIP");
    r->onMemLabClick(5);
    EXPECT_FALSE(r->MemLab(5).Tag().isEmpty());
    r->onMemLabMouseDown(5, 2);
    r->onMemLabClick(5);   // the click that follows the right press
    EXPECT_TRUE(r->MemLab(5).Tag().isEmpty());
    r->onMemLabClick(5);
    EXPECT_FALSE(r->MemLab(5).Tag().isEmpty());
}
}  // namespace

namespace {
// The quick start panel opens on the floor, clear of the state panel above it.
TEST_F(RectangleWindow, TheQuickStartPanelLiesOnTheFloor) {
    const QWidget* window = r->SPic.widget()->window();
    auto rect = [window](const QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    EXPECT_TRUE(rect(r->SPic.widget()).contains(rect(r->StartFrame.widget())));
}
}  // namespace

namespace {
// The square's special-mode panels (manual, combination, asymmetric) and the routine frame's work
// lists are laid out and hidden on the rectangle too: no control is left visible at the corner of
// its window or frame where it was created.
TEST_F(RectangleWindow, NoUnplacedControlShowsAtTheWindowsCorner) {
    EXPECT_EQ(UnplacedControls(r->SPic.widget()->window()), QStringList());
}
}  // namespace
