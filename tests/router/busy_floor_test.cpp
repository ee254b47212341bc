// Commands clicked while a call still dances, on the shipped database: a mode label or a routine
// command that would start from the dancers' place or change the routine waits for the call's end
// (the click is refused while the dancers move), on the square and on the rectangle. The call then
// ends where it ends without the click, and the routine records it once and stays open.
#include "tests/common/CallPanelOf.h"
#include "floor/FloorParts.h"

#include "modes/reverse/RevFrame.h"
#include "tests/common/FloorFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kStaticSquare = 2, kSquareThru = 20, kSquareThru4 = 24;
constexpr int kFacingLines = 225, kPassThru = 107;

class BusyFloor : public FloorFixture<> {
protected:
    // The floor opened; a reverse calling window that opens when the gate lets a click through
    // notes it and closes at once, so that it never waits for the test.
    void open(int16_t floorNumber) {
        openFloor(floorNumber);
        forms().revFrame().onShown = [this] {
            reverseOpened = true;
            forms().revFrame().HideWindow();
        };
    }
    void TearDown() override {
        if (forms().hasRevFrame()) forms().revFrame().onShown = nullptr;
        FloorFixture<>::TearDown();
    }
    void openSquare() {
        open(1);
        SuppressEvents = -1;
        d->SaveCheck.setValue(0);   // Reset gives the routine up without a question
        SuppressEvents = 0;
        choose(kStaticSquare);
    }
    // Heads square thru 4 through the controls: HD, the family label SQ THRU, its variant; the
    // clock then stands 600 ms into the call.
    void startHeadsSquareThru4() {
        ASSERT_TRUE(userinput::Click(d->ActLab(1)));
        platform::ui::Label* family = label(kSquareThru);
        ASSERT_NE(family, nullptr);
        ASSERT_TRUE(userinput::Click(*family));
        int row = -1;
        for (int i = 0; i < Panel(d).VList.ListCount(); ++i)
            if (Panel(d).VList.ItemData(i) / 1000 == kSquareThru4) row = i;
        ASSERT_GE(row, 0) << "SQ THRU 4 is offered in the family's list";
        ASSERT_TRUE(userinput::ClickRow(Panel(d).VList, row));
        settle(600);
        ASSERT_GT(d->floor.FloorState, 0) << "the call still dances";
    }
    void startRectanglePassThru() {
        platform::ui::Label* l = label(kPassThru);
        ASSERT_NE(l, nullptr);
        ASSERT_TRUE(userinput::Click(*l));
        settle(600);
        ASSERT_GT(d->floor.FloorState, 0) << "the call still dances";
    }
    // Nothing of a special mode is open.
    void expectNoMode() const {
        EXPECT_FALSE(reverseOpened) << "the reverse calling window opened";
        EXPECT_FALSE(ManualModeOn);
        EXPECT_FALSE(d->parts->manual.IsOpen());
        EXPECT_EQ(AsymCallingOn, 0);
        EXPECT_FALSE(CombiPanelOpen);
        EXPECT_EQ(CallingMode, 0);
        EXPECT_EQ(TwoCoupleModeOn, 0);
        EXPECT_FALSE(RoutinePlaying);
        EXPECT_FALSE(forms().hasPrintFrame() && forms().printFrame().SFrame.Visible()) << "the save panel opened";
    }

    bool reverseOpened = false;
};

struct Control {
    const char* name;
    std::function<platform::ui::Label&(Display&)> label;
};

}  // namespace

// Every mode label, every routine command and the state panel's labels of the square, clicked
// through the control while heads square thru 4 dances: the dancers end in the eight chain thru
// the call leads to, the routine holds the call once and stays open, and no mode, playback, save
// panel or new square starts.
// Afterwards, at rest, REV opens its window as usual.
TEST_F(BusyFloor, TheSquaresCommandsWaitForTheCallsEnd) {
    openSquare();
    startHeadsSquareThru4();
    settle();
    const End end = now();
    const QStringList lines = routine();
    ASSERT_EQ(lines.size(), 3) << qPrintable(lines.join('\n'));
    ASSERT_TRUE(routines::RoutineLineText(lines[2]).contains("SQUARE THRU 4")) << qPrintable(lines[2]);

    const Control controls[] = {
        {"MAN", [](Display& f) -> platform::ui::Label& { return f.WLab(0); }},
        {"ASYM", [](Display& f) -> platform::ui::Label& { return f.WLab(1); }},
        {"REV", [](Display& f) -> platform::ui::Label& { return f.WLab(2); }},
        {"COMBI", [](Display& f) -> platform::ui::Label& { return f.WLab(3); }},
        {"2CP", [](Display& f) -> platform::ui::Label& { return f.WLab(8); }},
        {"Save", [](Display& f) -> platform::ui::Label& { return f.CmdLab(1); }},
        {"> one step", [](Display& f) -> platform::ui::Label& { return f.CmdLab(3); }},
        {">> play", [](Display& f) -> platform::ui::Label& { return f.CmdLab(4); }},
        {"|< rewind", [](Display& f) -> platform::ui::Label& { return f.CmdLab(6); }},
        {"< step back", [](Display& f) -> platform::ui::Label& { return f.CmdLab(23); }},
        {"< the line before", [](Display& f) -> platform::ui::Label& { return f.CmdLab(8); }},
        {"> the next line", [](Display& f) -> platform::ui::Label& { return f.CmdLab(20); }},
        {"Flip", [](Display& f) -> platform::ui::Label& { return f.CmdLab(0); }},
        {"Rnd1", [](Display& f) -> platform::ui::Label& { return f.CmdLab(15); }},
        {"Rnd2", [](Display& f) -> platform::ui::Label& { return f.CmdLab(33); }},
        {"Crop", [](Display& f) -> platform::ui::Label& { return f.CmdLab(34); }},
        {"+", [](Display& f) -> platform::ui::Label& { return f.CmdLab(16); }},
        {"-", [](Display& f) -> platform::ui::Label& { return f.CmdLab(17); }},
        {"1/2 SASH", [](Display& f) -> platform::ui::Label& { return f.ArrLab(2); }},
        {"boys' rotation OUT", [](Display& f) -> platform::ui::Label& { return f.RotLab(2); }},
        {"boys' sequence 2", [](Display& f) -> platform::ui::Label& { return f.BLab(2); }},
        {"girls' sequence 3", [](Display& f) -> platform::ui::Label& { return f.GLab(3); }},
        {"flip E", [](Display& f) -> platform::ui::Label& { return f.FlipLab(1); }},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(userinput::Click(d->CmdLab(kReset)));
        settle(300);
        choose(kStaticSquare);
        messages.shown.clear();
        startHeadsSquareThru4();
        EXPECT_TRUE(userinput::Click(c.label(*d))) << "the caller can click it";
        settle();
        expectNoMode();
        EXPECT_TRUE(texts().isEmpty()) << qPrintable(texts().join('|'));
        EXPECT_EQ(routine(), lines) << "the routine records the call once and stays open";
        expectEnd(now(), end);
    }

    // At rest the mode labels act again.
    bool opened = false;
    forms().revFrame().onShown = [&] {
        opened = true;
        forms().revFrame().HideWindow();
    };
    ASSERT_TRUE(userinput::Click(d->WLab(2)));
    EXPECT_TRUE(opened) << "REV at rest opens the reverse calling window";
}

// Reset while a call dances is not refused: the floor stands in the squared set again, ready for
// a new routine, with no mode left open.
TEST_F(BusyFloor, ResetDuringTheCallResetsTheSquare) {
    openSquare();
    const engine::SquareDancers start = d->FloorDancers();
    startHeadsSquareThru4();
    ASSERT_TRUE(userinput::Click(d->CmdLab(kReset)));
    settle();
    EXPECT_EQ(d->floor.FloorState, 0);
    EXPECT_EQ(d->FloorDancers(), start);
    EXPECT_EQ(d->MList.ListCount(), 2) << "a new routine begins";
    expectNoMode();
}

// The rectangle's REV and MAN (on the checkers view, where manual mode works) and its routine
// commands, clicked while pass thru dances from facing lines.
TEST_F(BusyFloor, TheRectanglesCommandsWaitForTheCallsEnd) {
    open(2);
    ViewMode = 1;
    choose(kFacingLines);
    startRectanglePassThru();
    settle();
    const End end = now();
    const QStringList lines = routine();
    ASSERT_GE(lines.size(), 3);

    const Control controls[] = {
        {"MAN", [](Display& f) -> platform::ui::Label& { return f.WLab(0); }},
        {"REV", [](Display& f) -> platform::ui::Label& { return f.WLab(2); }},
        {"> one step", [](Display& f) -> platform::ui::Label& { return f.CmdLab(3); }},
        {">> play", [](Display& f) -> platform::ui::Label& { return f.CmdLab(4); }},
        {"< step back", [](Display& f) -> platform::ui::Label& { return f.CmdLab(23); }},
        {"Flip", [](Display& f) -> platform::ui::Label& { return f.CmdLab(0); }},
        {"boys' sequence 2", [](Display& f) -> platform::ui::Label& { return f.BLab(2); }},
        {"flip E", [](Display& f) -> platform::ui::Label& { return f.FlipLab(1); }},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        choose(kFacingLines);
        messages.shown.clear();
        startRectanglePassThru();
        userinput::Click(c.label(*d));
        settle();
        EXPECT_FALSE(reverseOpened) << "the reverse calling window opened";
        EXPECT_FALSE(r->parts->manual.IsOpen()) << "manual mode opened";
        EXPECT_FALSE(RoutinePlaying);
        EXPECT_EQ(routine(), lines);
        expectEnd(now(), end);
    }
}

// Reset and Clear clicked while a call dances, on an unsaved routine with "ASK TO SAVE" ticked:
// the question comes first. No leaves the call to dance to its end and be recorded, exactly as if
// nothing was clicked, and the next call starts from there; Yes stops the call and carries out the
// command. On the square, in its 2-couple mode (whose Reset sets the mode up again) and on the
// rectangle.
TEST_F(BusyFloor, ResetOrClearAnsweredNoDuringACallLetsTheCallFinish) {
    struct Case {
        int16_t floorNumber;
        int command;
        int answer;
        bool twoCouple = false;
    };
    const Case cases[] = {{1, kReset, 7},       {1, 5, 7},          {1, kReset, 6},       {1, 5, 6},
                          {1, kReset, 7, true}, {1, 5, 7, true},    {1, kReset, 6, true}, {1, 5, 6, true},
                          {2, kReset, 7},       {2, 5, 7},          {2, kReset, 6},       {2, 5, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "floor " << c.floorNumber << ", command " << c.command << ", answer "
                                        << c.answer << (c.twoCouple ? ", 2-couple mode" : ""));
        forms().reset();
        open(c.floorNumber);
        auto startCall = [&] {
            if (r) {
                startRectanglePassThru();
            } else if (c.twoCouple) {
                // A face-partner turn of the two couples, clicked on its turn label.
                platform::ui::Label* fcpt = nullptr;
                for (int i = 1; i <= 7; ++i)
                    if (d->ALab(i).Caption() == "FCPT") fcpt = &d->ALab(i);
                ASSERT_NE(fcpt, nullptr);
                ASSERT_TRUE(userinput::Click(*fcpt));
                settle(300);
                ASSERT_GT(d->floor.FloorState, 0) << "the turn dances";
            } else {
                startHeadsSquareThru4();
            }
        };
        auto chooseStart = [&] {
            if (r) choose(kFacingLines);
            else if (!c.twoCouple) choose(kStaticSquare);   // 2-couple mode starts on its own formation
        };
        if (r) ViewMode = 1;
        if (c.twoCouple) {
            ASSERT_TRUE(userinput::Click(d->WLab(8)));   // 2CP
            settle(300);
            ASSERT_NE(TwoCoupleModeOn, 0);
        }
        chooseStart();
        // Where the call ends when nothing is clicked.
        startCall();
        settle();
        const End end = now();
        const QStringList lines = routine();
        ASSERT_TRUE(d->SShape.Visible()) << "the routine is unsaved";
        // Again from the start, the command clicked 600 ms into the call.
        ASSERT_TRUE(userinput::Click(d->CmdLab(kReset)));   // answered Yes: the routine given up
        settle();
        chooseStart();
        startCall();
        messages.shown.clear();
        messages.answers = {c.answer};
        const engine::SquareDancers at = d->FloorDancers();
        ASSERT_TRUE(userinput::Click(d->CmdLab(c.command)));
        ASSERT_EQ(messages.shown.size(), 1) << qPrintable(texts().join('|'));
        EXPECT_EQ(messages.shown[0].text, "Quit current routine without saving?");
        if (c.answer == 7) {
            EXPECT_GT(d->floor.FloorState, 0) << "the call dances on";
            settle();
            EXPECT_EQ(routine(), lines) << "the call is recorded";
            expectEnd(now(), end);
            EXPECT_TRUE(d->SShape.Visible()) << "the routine is still unsaved";
            // The next call starts from the end of the call.
            if (!r && !c.twoCouple) {
                messages.answers = {};
                ASSERT_TRUE(userinput::Click(d->ActLab(0)));
                platform::ui::Label* l = label(kPassThru);
                ASSERT_NE(l, nullptr) << "PASS THRU offered from the call's end";
                ASSERT_TRUE(userinput::Click(*l));
                EXPECT_GT(d->floor.FloorState, 0) << "the next call dances";
                settle();
                EXPECT_EQ(d->MList.ListCount(), lines.size() + 1);
            }
        } else {
            settle();
            EXPECT_EQ(d->floor.FloorState, 0);
            EXPECT_LE(d->MList.ListCount(), 2) << "the routine is given up";
            if (!r && c.command == kReset) {
                EXPECT_EQ(d->FloorDancers(), at) << "the squared set again";
            }
        }
        EXPECT_EQ(d->FormList.Tag().toInt(), d->formation.FormID) << "the lists and the floor's record";
        if (c.twoCouple && c.command == kReset) {
            EXPECT_NE(TwoCoupleModeOn, 0) << "still in 2-couple mode";
        }
        if (TwoCoupleModeOn) {
            messages.answers = QList<int>(60, 6);
            ASSERT_TRUE(userinput::Click(d->WLab(9)));   // EXIT
            settle();
        }
        messages.answers = QList<int>(60, 1);
    }
}
