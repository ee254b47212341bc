// The square floor window on a fixture database, driven on the fake clock: formation loading in
// the four flips, the state panel, the actives, the road of a call and its failure paths.
#include "tests/display/DisplayFixture.h"

#include "engine/FormationRecord.h"
#include "engine/SquareState.h"
#include "floor/FloorParts.h"
#include "shell/Logo.h"
#include "tests/common/UnplacedControls.h"
#include "tests/common/UserInput.h"

#include <QRegularExpression>

using namespace displaytest;

namespace {
using platform::ui::Label;
engine::FormationRecord Record(int formID) {
    forms().logo().FormOpen(static_cast<int16_t>(formID));
    return engine::ReadFormation(forms().logo().FmData);
}
}  // namespace

TEST_F(DisplayTest, SetUpListsTheGroupsAndTheFirstFormation) {
    ASSERT_EQ(d->FormGroup.ListCount(), 2);
    EXPECT_EQ(d->FormGroup.List(0), "SQUARED SET");
    EXPECT_EQ(d->FormList.Tag(), "25");
    EXPECT_EQ(FormsLoaded[0], u'1');
    EXPECT_EQ(d->floor.DancerX[1], -1000) << "parked until the first formation";
}

TEST_F(DisplayTest, AFormationIsLaidInEachOfTheFourFlips) {
    chooseFormation(25);
    const engine::FormationRecord rec = Record(25);
    for (int flip = 0; flip < 4; ++flip) {
        d->onFlipLabClick(static_cast<int16_t>(flip));
        settle(200);
        const engine::SquareDancers want = engine::PlaceFormation(rec, flip);
        for (int k = 1; k <= 8; ++k) {
            EXPECT_EQ(d->floor.DancerX[k], want[k - 1].x) << "flip " << flip << " slot " << k;
            EXPECT_EQ(d->floor.DancerY[k], want[k - 1].y) << "flip " << flip << " slot " << k;
            EXPECT_EQ(engine::FacingOf(d->floor.DancerCodes[k]), want[k - 1].facing);
        }
        EXPECT_EQ(d->floor.FloorFlip, flip);
        EXPECT_EQ(d->FlipLab(flip).BackColor(), Display::Selected);
        const engine::SquareStateValue st = engine::ReadStateRecord(d->StateRecord);
        EXPECT_EQ(st.flip, flip);
        EXPECT_EQ(st.formID, 25);
    }
    // Flip 1: the dancer stored at (1900, 3400) facing 0 stands at (3400, 2500) facing 8.
    d->onFlipLabClick(1);
    settle(200);
    EXPECT_EQ(d->floor.DancerX[1], 3400);
    EXPECT_EQ(d->floor.DancerY[1], 2500);
    EXPECT_EQ(d->floor.DancerCodes[1], "1108");
}

TEST_F(DisplayTest, ANewSquareStartsNormalWithBothRotationsInAndTwoHeadLines) {
    chooseFormation(25);
    EXPECT_EQ(d->floor.DancerCodes[1], "1100") << "boy 1 on position 1";
    EXPECT_EQ(d->floor.DancerCodes[2], "2100") << "his partner beside him";
    EXPECT_EQ(d->ArrLab(1).BackColor(), Display::Selected);
    EXPECT_EQ(d->RotLab(1).BackColor(), Display::Selected);
    EXPECT_EQ(d->RotLab(0).BackColor(), Display::NotApplicable);
    EXPECT_EQ(d->AHLab(1).BackColor(), Display::Selected) << "head boys with partners";
    ASSERT_EQ(d->MList.ListCount(), 2);
    EXPECT_TRUE(d->MList.List(0).startsWith("STATIC SQUARE SQUARED SET"));
    EXPECT_EQ(d->MList.List(1).mid(60), d->StateRecord);
    EXPECT_EQ(d->StateRecord, "000.025200011110F0");
    EXPECT_EQ(d->VorlaxLab.Caption(), "#1a");
}

struct PanelCase {
    const char* what;
    void (Display::*click)(int16_t);
    int16_t index;
    int boysSeq, girlsSeq, boysRot, girlsRot, arrangement;
};

TEST_F(DisplayTest, StatePanelClicksRebuildTheSquareInThatState) {
    const PanelCase cases[] = {
        {"boys' sequence 3", &Display::onBLabClick, 3, 3, 1, 1, 1, 1},
        {"girls' sequence 2", &Display::onGLabClick, 2, 1, 2, 1, 1, 1},
        {"boys OUT", &Display::onRotLabClick, 2, 1, 1, 2, 1, 1},
        {"girls OUT", &Display::onRotLabClick, 4, 1, 1, 1, 2, 1},
        {"boys OFF is no choice", &Display::onRotLabClick, 0, 1, 1, 1, 1, 1},
        {"1/2 SASH", &Display::onArrLabClick, 2, 1, 1, 1, 1, 2},
    };
    for (const PanelCase& c : cases) {
        chooseFormation(25);
        (d->*c.click)(c.index);
        settle(200);
        // The numbers the dancers carry read back as the state that was clicked.
        const engine::RotState r = engine::GetRot(d->FloorDancers());
        EXPECT_EQ(r.boysSequence, c.boysSeq) << c.what;
        EXPECT_EQ(r.girlsSequence, c.girlsSeq) << c.what;
        EXPECT_EQ(r.boysRotation, c.boysRot) << c.what;
        EXPECT_EQ(r.girlsRotation, c.girlsRot) << c.what;
        EXPECT_EQ(d->Arrangement, c.arrangement) << c.what;
        EXPECT_EQ(engine::SexPattern(d->FloorDancers()), d->ArrLab(c.arrangement).Tag()) << c.what;
    }
}

TEST_F(DisplayTest, ClickingRightHandLadySwitchesThePartners) {
    chooseFormation(25);
    d->onAHLabClick(2);
    settle(200);
    EXPECT_EQ(d->AHLab(2).BackColor(), Display::Selected);
    EXPECT_EQ(d->AHLab(1).BackColor(), Display::Available);
}

struct ActCase {
    const char* what;
    QList<int> presses;
    int code;
    const char* text;
};

TEST_F(DisplayTest, ActivesButtonsGiveTheirCode) {
    const ActCase cases[] = {
        {"all", {}, 2000, "ALL"},
        {"heads", {1}, 2100, "HD"},
        // Nothing here is callable for the sides as couples: the floor falls back to every couple.
        {"sides as couples", {2, 13}, 2001, "ALL CPL"},
        {"boys", {11}, 2050, "BS"},
        {"heads then all", {1, 0}, 2000, "ALL"},
        {"twice heads", {1, 1}, 2000, "ALL"},
    };
    for (const ActCase& c : cases) {
        chooseFormation(25);
        d->onActLabClick(0);   // the actives chosen stay with a new square: start from ALL
        for (int b : c.presses) d->onActLabClick(static_cast<int16_t>(b));
        EXPECT_EQ(d->floor.ActiveCode, c.code) << c.what;
        EXPECT_EQ(d->KLab(0).Caption(), c.text) << c.what;
    }
    chooseFormation(25);
    d->onActLabClick(5);   // VCT does not apply in a static square
    EXPECT_EQ(CancelFlag, -1);
    EXPECT_EQ(d->floor.ActiveCode, 2000);
    d->onArkLabClick();
    EXPECT_EQ(d->ArkLab.BackColor(), Display::Selected);
    EXPECT_EQ(d->KLab(0).BackColor(), 0xE0FFFFu);
}

TEST_F(DisplayTest, ACallAnimatesAndEndsOnItsFormation) {
    chooseFormation(25);
    d->onActLabClick(1);   // heads
    d->CallNode(5025);
    EXPECT_EQ(d->floor.FloorState, 1);
    EXPECT_EQ(d->FormList.Tag(), "12") << "the lists show the end formation while the call runs";
    EXPECT_EQ(d->CallBeats, 4);
    // 4 beats at 120 BPM over 12 frames: 4 x 60000 / 120 / 12 - 3 = 163 ms a frame.
    EXPECT_EQ(FrameDelay, 163);
    fake.clock.advance(170 * 5);
    EXPECT_GT(FrameIndex, 3);
    EXPECT_LT(FrameIndex, 12);
    EXPECT_EQ(d->floor.FloorState, 1);
    settle();
    EXPECT_EQ(d->floor.FloorState, 0);
    EXPECT_EQ(d->formation.FormID, 12);
    const engine::SquareDancers want = engine::PlaceFormation(Record(12), 0);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(d->floor.DancerX[k], want[k - 1].x) << k;
        EXPECT_EQ(d->floor.DancerY[k], want[k - 1].y) << k;
    }
    EXPECT_EQ(engine::ReadStateRecord(d->StateRecord).formID, 12);
    EXPECT_EQ(d->MList.ListCount(), 3) << "the call's routine line";
    EXPECT_TRUE(d->MList.List(2).startsWith("HD HEADS FORWARD"));
    EXPECT_EQ(BusyState, 0);
    EXPECT_FALSE(d->SysTimer.running());
}

TEST_F(DisplayTest, ACallQueuedDuringAnAnimationIsDancedFromTheNewFormation_AThirdIsRefused) {
    chooseFormation(25);
    d->onActLabClick(1);
    d->CallNode(5025);
    fake.clock.advance(300);
    d->onActLabClick(0);   // all, for the next call
    // The labels offer the calls of HEADS IN, where the running call ends.
    Label* turnBack = callLabel(6012);
    ASSERT_NE(turnBack, nullptr);
    ASSERT_TRUE(userinput::Click(*turnBack));
    EXPECT_EQ(d->QueuedCall.MvID, 6012);
    d->CallNode(7025);
    EXPECT_EQ(d->QueuedCall.MvID, 6012) << "one call waits";
    EXPECT_TRUE(d->XShape.Visible()) << "the refusal shows";
    settle();
    EXPECT_EQ(d->floor.FloorState, 0);
    EXPECT_EQ(d->formation.FormID, 12);
    EXPECT_EQ(d->floor.FloorFlip, 2) << "everybody went half way round";
    EXPECT_EQ(d->MList.ListCount(), 4);
    EXPECT_TRUE(d->MList.List(3).contains("ALL TURN BACK"));
    EXPECT_FALSE(d->XShape.Visible());
    EXPECT_EQ(d->QueuedCall.MvID, 0);
}

TEST_F(DisplayTest, AnEndFormationThatDoesNotHoldPutsTheFloorBack) {
    chooseFormation(25);
    Label* turnBack = callLabel(6025);
    ASSERT_NE(turnBack, nullptr);
    ASSERT_TRUE(userinput::Click(*turnBack));
    settle();
    ASSERT_EQ(d->MList.ListCount(), 3);
    const QStringList lines = routineLines();
    const QString beats = d->BeatLab.Caption();
    const engine::SquareDancers before = d->FloorDancers();
    const QString state = d->StateRecord;
    Label* wrongWay = callLabel(7025);
    ASSERT_NE(wrongWay, nullptr);
    ASSERT_TRUE(userinput::Click(*wrongWay));
    ASSERT_EQ(d->floor.FloorState, 1);
    EXPECT_EQ(d->MList.ListCount(), 4) << "recorded as it starts";
    settle();
    EXPECT_EQ(routineLines(), lines) << "the routine agrees with the floor: the step did not happen";
    EXPECT_EQ(d->BeatLab.Caption(), beats);
    EXPECT_EQ(d->floor.FloorState, 0);
    EXPECT_EQ(d->FloorDancers(), before) << "no dancer stays on a new place under the old state";
    EXPECT_EQ(d->formation.FormID, 25);
    EXPECT_EQ(d->FormList.Tag(), "25");
    EXPECT_EQ(d->floor.FloorFlip, 2);
    EXPECT_EQ(engine::ReadStateRecord(d->StateRecord).formID, 25);
    EXPECT_EQ(d->StateRecord, state);
    // The next call records from there, on the line after the first call.
    ASSERT_TRUE(userinput::Click(*turnBack));
    settle();
    EXPECT_EQ(d->MList.ListCount(), 4);
    EXPECT_TRUE(d->MList.List(3).contains("ALL TURN BACK"));
}

TEST_F(DisplayTest, AMoveFromAnotherFormationIsRefusedWhereTheCallerSeesIt) {
    chooseFormation(25);
    const engine::SquareDancers before = d->FloorDancers();
    const uint32_t start = fake.clock.now();
    d->CallNode(6012);   // the move from HEADS IN, while the floor stands in the static square
    settle(1000);
    EXPECT_EQ(d->floor.FloorState, 0);
    EXPECT_EQ(d->FloorDancers(), before);
    EXPECT_EQ(d->MList.ListCount(), 2) << "no routine line";
    EXPECT_GE(fake.clock.now(), start + 1000 + 500) << "the red frame showed for half a second";
    d->CallNode(6025);
    EXPECT_EQ(d->floor.FloorState, 1) << "the move named is danced, the formation's own";
    EXPECT_EQ(CurrentMvID, 6025);
}

TEST_F(DisplayTest, AnInterruptedRoutineEditGoesOnWhenTheCallHasEnded) {
    chooseFormation(25);
    InsertLine = 3;   // as an insert leaves it once the caller has called the inserted call
    Label* turnBack = callLabel(6025);
    ASSERT_NE(turnBack, nullptr);
    ASSERT_TRUE(userinput::Click(*turnBack));
    messages.shown.clear();
    settle();
    EXPECT_EQ(InsertLine, 0);
    EXPECT_EQ(AppendStep, 0) << "with nothing kept to replay the edit ends at once";
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(DisplayTest, RefusedCallsLeaveTheFloorIdle) {
    chooseFormation(25);
    const engine::SquareDancers before = d->FloorDancers();
    // No move from this formation, a call for the heads with all active, no call at all.
    for (int32_t mv : {9025, 5025, 0}) {
        d->CallNode(mv);
        settle(1000);
        EXPECT_EQ(d->floor.FloorState, 0) << mv;
        EXPECT_EQ(d->FloorDancers(), before) << mv;
        EXPECT_EQ(d->MList.ListCount(), 2) << "no routine line for " << mv;
    }
    EXPECT_GE(fake.clock.now(), 100000u + 3 * 500) << "each refusal showed the red frame for half a second";
}

TEST_F(DisplayTest, MemoriesKeepAndRecallTheState) {
    chooseFormation(25);
    d->onBLabClick(3);
    d->onFlipLabClick(2);
    settle(200);
    const QString stored = d->StateRecord;
    d->onMemLabClick(1);
    EXPECT_EQ(d->MemLab(1).BackColor(), Display::Queue);
    EXPECT_TRUE(d->MemTip[1].endsWith("NORMAL ARR. IN/IN"));
    d->onBLabClick(1);
    d->onFlipLabClick(0);
    settle(200);
    d->onMemLabClick(1);
    settle(200);
    EXPECT_EQ(d->BoysSequence, 3);
    EXPECT_EQ(d->floor.FloorFlip, 2);
    EXPECT_EQ(d->StateRecord, stored);
    // A right press empties the slot, and the click that follows does nothing.
    d->onMemLabMouseDown(1, 2);
    d->onMemLabClick(1);
    EXPECT_EQ(d->MemLab(1).BackColor(), Display::Available);
    d->onMemLabClick(0);
    EXPECT_EQ(d->MemLab(1).BackColor(), Display::Available);
}

TEST_F(DisplayTest, RandomStateNeverPicksGroupOneAndEndsWhenNothingQualifies) {
    chooseFormation(25);
    for (int i = 0; i < 10; ++i) {
        fake.clock.advance(37);
        d->RndState(-1);
        settle(200);
        EXPECT_NE(d->formation.fgroup(), 1);
        EXPECT_EQ(d->FormList.Tag().toInt(), d->formation.FormID);
    }
    // Only group 1 left in the list: the random state keeps the formation and ends.
    chooseFormation(25);
    while (d->FormGroup.ListCount() > 1) d->FormGroup.RemoveItem(1);
    d->RndState(-1);
    settle(200);
    EXPECT_EQ(d->formation.FormID, 25);
}

TEST_F(DisplayTest, VorlaxStepsThroughTheClasses) {
    chooseFormation(25);
    EXPECT_EQ(d->VorlaxLab.Caption(), "#1a");
    d->onVorlaxLabClick();
    settle(200);
    EXPECT_EQ(d->VorlaxLab.Caption(), "#1b");
    chooseFormation(30);
    EXPECT_EQ(d->VorlaxLab.Caption(), "") << "only formation 25";
}

TEST_F(DisplayTest, CalibrationStepsAndAReportThatOnlyNamesWhatItMeasured) {
    chooseFormation(25);
    MessageScript script({1, 1});
    d->Calibrate();
    EXPECT_EQ(CalibrationStep, 1);
    EXPECT_EQ(CurrentBPM, 150);
    EXPECT_EQ(TimingCorrection[0], 5);
    d->Calibrate();   // loads the sample routine
    EXPECT_EQ(CalibrationStep, 2);
    d->Calibrate();   // plays it
    EXPECT_EQ(CalibrationStep, 3);
    fake.clock.advance(199000);
    d->Repaint();     // an animation ends at rest: the calibration goes on
    settle(100);
    EXPECT_EQ(CalibrationStep, 7) << "no 3D view inside the window: its run is skipped";
    d->Repaint();
    settle(100);
    EXPECT_EQ(CalibrationStep, 0);
    ASSERT_FALSE(script.shown.isEmpty());
    const QString report = script.shown.last().text;
    EXPECT_TRUE(QRegularExpression("^Checkers: 10[01]% \\(5\\) / 3D: not measured").match(report).hasMatch())
        << qPrintable(report);
    EXPECT_FALSE(report.contains("Performance is slow")) << "a figure not measured gives no verdict: " << qPrintable(report);
    EXPECT_EQ(script.shown.last().code, "0001011");

    MessageScript cancel({2});
    d->Calibrate();
    EXPECT_EQ(CalibrationStep, 0) << "Cancel at the start changes nothing";
}

TEST_F(DisplayTest, ManualStepTimerPlacesTheDancersAfterItsFlashes) {
    chooseFormation(25);
    // Flashes 002, then the record: dancers 1 2 3 W 4, x/100 y/100 facing for each.
    QString rec = "123W4";
    const int spots[4][3] = {{10, 30, 0}, {16, 30, 20}, {30, 16, 8}, {30, 10, 8}};
    for (auto& s : spots)
        rec += QString::number(s[0]).rightJustified(2, u'0') + QString::number(s[1]).rightJustified(2, u'0') +
               QString::number(s[2]).rightJustified(2, u'0');
    d->WTimer.setTag("002" + rec);
    d->WTimer.setEnabled(true);
    fake.clock.advance(10);
    EXPECT_EQ(d->floor.DancerX[1], 1900) << "still flashing";
    settle(200);
    EXPECT_FALSE(d->WTimer.running());
    EXPECT_EQ(d->floor.DancerX[1], 1000);
    EXPECT_EQ(d->floor.DancerCodes[2], "2120");
    EXPECT_EQ(d->floor.DancerCodes[6], "2304") << "the opposite of a dancer facing 20 faces 4";
    EXPECT_EQ(d->floor.DancerX[6], 4400 - 1600);
}

TEST_F(DisplayTest, TheFloorPictureGoesToTheClipboard) {
    chooseFormation(25);
    MessageScript cancel({2});
    d->onPicButClick();
    EXPECT_TRUE(fake.clipboard.image().isNull());
    MessageScript ok({1});
    d->onPicButClick();
    EXPECT_FALSE(fake.clipboard.image().isNull());
}

TEST_F(DisplayTest, VectorViewsPublishTheirColourScheme) {
    chooseFormation(25);
    EXPECT_EQ(d->DCol.Caption(), "");
    d->parts->view.onVLabClick(1);
    settle(200);
    EXPECT_EQ(d->DCol.Caption(), "N2121222223232424");
    d->parts->view.onVLabClick(0);
    EXPECT_EQ(d->DCol.Caption(), "");
    EXPECT_EQ(DancerDrawStyle, -1);
    d->parts->view.onVLabClick(6);
    EXPECT_EQ(DancerDrawStyle, 1) << "REST returns to the last vector view";
}

// The ask-to-save check box has its own row in the routine frame: no command label covers it.
TEST_F(DisplayTest, TheAskToSaveBoxIsNotCoveredByTheRoutineCommands) {
    const QWidget* window = d->SaveCheck.widget()->window();
    const QRect box(d->SaveCheck.widget()->mapTo(window, QPoint(0, 0)), d->SaveCheck.widget()->size());
    for (int i = d->CmdLab.LBound(); i <= d->CmdLab.UBound(); ++i) {
        if (!d->CmdLab.exists(i)) continue;
        const QWidget* w = d->CmdLab(i).widget();
        if (!w->isVisibleTo(window)) continue;
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        EXPECT_FALSE(box.intersects(r)) << "command " << i << " " << qPrintable(d->CmdLab(i).Caption());
    }
    const QWidget* list = d->MList.widget();
    EXPECT_FALSE(box.intersects(QRect(list->mapTo(window, QPoint(0, 0)), list->size())));
}

// Every control of the square window is placed: none is left visible at the corner of its window
// or frame where it was created (a label without text, frame or background draws nothing).
TEST_F(DisplayTest, NoUnplacedControlShowsAtACorner) {
    EXPECT_EQ(UnplacedControls(d->SPic.widget()->window()), QStringList());
}

// The fold arrow of the formation panel folds the whole state panel away, its command labels
// (Flip, Rnd1, Rnd2) with it, and shows the view panel in its place; the unfold arrow brings the
// state panel back over the view panel.
TEST_F(DisplayTest, FoldingTheFormationPanelTakesItsCommandLabelsAlong) {
    d->show();
    settle(200);
    const QWidget* window = d->SPic.widget()->window();
    auto seen = [&](const platform::ui::Control& c) {
        const QWidget* w = c.widget();
        if (!w->isVisibleTo(window)) return false;
        QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        return !r.isEmpty();
    };
    const std::vector<const platform::ui::Control*> panel = {&d->CmdLab(0), &d->CmdLab(15), &d->CmdLab(33),
                                                             &d->FlipLab(0), &d->MemLab(0)};
    for (const auto* c : panel) EXPECT_TRUE(seen(*c)) << qPrintable(c->widget()->objectName());
    EXPECT_FALSE(seen(d->VFrame));
    ASSERT_TRUE(userinput::Click(d->TTab(1)));
    for (const auto* c : panel) EXPECT_FALSE(seen(*c)) << "folded away";
    EXPECT_TRUE(seen(d->VFrame));
    ASSERT_TRUE(userinput::Click(d->TTab(0)));
    for (const auto* c : panel) EXPECT_TRUE(seen(*c)) << "unfolded";
    EXPECT_FALSE(seen(d->VFrame));
}
