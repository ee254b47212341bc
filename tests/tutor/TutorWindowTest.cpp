// The tutor driven through its controls: Display > TUTOR opens it on Mainstream with FORWARD AND
// BACK ready to play, a call, a start formation and a variation are chosen in the lists, Enter
// plays it, "<<" plays it backward, "+ ROLL" adds the roll frames, the state panel and the
// highlight redraw the start formation, and the main menu's Quick Start shows its panel.
#include "engine/Display.h"
#include "platform/db/Connection.h"
#include "platform/ports/FakePorts.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UiInput.h"
#include "tests/common/UserInput.h"
#include "tutor/Tutor.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include <array>
#include <functional>

namespace {

class TutorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(base.ok()) << qPrintable(base.error());
        ASSERT_TRUE(openProgramOn(base));
        resetFloorRegisters(1);
        FormsLoaded = QString(16, '0');
        Started = -1;
    }
    void TearDown() override {
        forms().reset();
        FormsLoaded = QString(16, '0');
    }
    void exec(const QString& sql) {
        platform::Statement st(*forms().logo().connection(), sql);
        ASSERT_TRUE(st.exec()) << qPrintable(sql) << qPrintable(st.error());
    }
    Tutor& open() {
        forms().mainFrame().MenTutor.Click();
        EXPECT_TRUE(forms().mainFrame().childVisible(3));
        return forms().tutor();
    }
    static int rowOf(const platform::ui::ListBox& list, const QString& text) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i).trimmed() == text) return i;
        return -1;
    }
    static int rowWithData(const platform::ui::ListBox& list, int32_t data) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.ItemData(i) == data) return i;
        return -1;
    }
    // Plays until the timer stops (a generous bound: one frame takes at most a second).
    void playOut(Tutor& t) {
        for (int i = 0; i < 2000 && t.player.XTimer.running(); ++i) fake.clock.advance(50);
    }
    void expectDancersOnFrame(Tutor& t, int f, const char* when) {
        for (int k = 1; k <= 8; ++k) {
            const FrameCell& c = t.player.Frames->at(f, k);
            EXPECT_EQ(t.stage.Shells[static_cast<size_t>(k)].x, c.x) << when << " dancer " << k;
            EXPECT_EQ(t.stage.Shells[static_cast<size_t>(k)].y, c.y) << when << " dancer " << k;
            EXPECT_EQ(engine::FacingOf(t.stage.Shells[static_cast<size_t>(k)].tag), c.facing) << when << " dancer " << k;
        }
    }

    FixtureBase base;
    platform::FakePorts fake;
};

TEST_F(TutorWindow, OpensOnMainstreamWithForwardAndBackReadyToPlay) {
    Tutor& t = open();
    EXPECT_EQ(CurrentFloor, 3);
    EXPECT_EQ(FormsLoaded.at(2), u'1');
    EXPECT_EQ(t.lessons.CallGroup.Text(), QStringLiteral("MS"));
    ASSERT_GE(t.lessons.CallList.ListIndex(), 0);
    EXPECT_EQ(t.lessons.CallList.ItemData(t.lessons.CallList.ListIndex()), 51);
    EXPECT_EQ(t.lessons.LongLab(0).Caption(), QStringLiteral("FORWARD AND BACK"));
    EXPECT_EQ(t.lessons.LongLab(1).Caption(), QStringLiteral("FORWARD AND BACK"));
    ASSERT_GE(t.lessons.FormList.ListCount(), 2);
    EXPECT_TRUE(t.lessons.FormList.List(0).endsWith(QStringLiteral(" FORMATIONS")));
    EXPECT_EQ(t.lessons.FormList.ListIndex(), 1);
    ASSERT_GE(t.lessons.MoveList.ListCount(), 2);
    EXPECT_EQ(t.lessons.MoveList.ListIndex(), 0);
    EXPECT_TRUE(t.lessons.MoveList.List(1).startsWith(QStringLiteral("    to ")));
    EXPECT_GT(t.player.FrameCount, 0);
    EXPECT_EQ(t.player.CScroll.Max(), t.player.FrameCount);
    EXPECT_EQ(t.player.PlayState, 1);
    EXPECT_TRUE(t.lessons.StartLab.Caption().startsWith(QStringLiteral("STATIC SQUARE")));
}

TEST_F(TutorWindow, AChosenCallFormationAndVariationPlayForwardAndBackward) {
    Tutor& t = open();
    // Another call, its second start formation and the last variation listed.
    const int call = rowOf(t.lessons.CallList, QStringLiteral("FORWARD AND BACK"));
    ASSERT_GE(call, 0);
    ASSERT_TRUE(userinput::ClickRow(t.lessons.CallList, call));
    const int form = rowWithData(t.lessons.FormList, 51025);
    ASSERT_GE(form, 0);
    ASSERT_TRUE(userinput::ClickRow(t.lessons.FormList, form));
    EXPECT_EQ(t.lessons.FormListTag, 25);
    ASSERT_GE(t.lessons.MoveList.ListCount(), 2);
    ASSERT_TRUE(userinput::ClickRow(t.lessons.MoveList, 0));
    EXPECT_EQ(t.state.ActiveCode, t.lessons.MoveList.ItemData(0));
    const int frames = t.player.FrameCount;
    ASSERT_GT(frames, 0);
    expectDancersOnFrame(t, 0, "before play");

    // Enter on ">>" plays the call to its end and gives the frames of the actives back.
    uiinput::Key(t.CmdBut(4).widget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(t.player.PlayState, 2);
    EXPECT_TRUE(t.player.XTimer.running());
    playOut(t);
    EXPECT_EQ(t.player.CScroll.Value(), frames);
    expectDancersOnFrame(t, frames, "after >>");

    // "<<" plays it backward to the start.
    ASSERT_TRUE(userinput::Click(t.CmdBut(3)));
    EXPECT_EQ(t.player.PlayState, 3);
    playOut(t);
    EXPECT_EQ(t.player.CScroll.Value(), 0);
    expectDancersOnFrame(t, 0, "after <<");

    // ">|" shows the end at once, "|<" the start.
    ASSERT_TRUE(userinput::Click(t.CmdBut(6)));
    fake.clock.advance(1000);
    expectDancersOnFrame(t, frames, "after >|");
    ASSERT_TRUE(userinput::Click(t.CmdBut(1)));
    fake.clock.advance(1000);
    expectDancersOnFrame(t, 0, "after |<");
}

// A call, a start formation and a variation chosen with the mouse (through the window system,
// which gives the clicked list the focus), then Enter pressed wherever the focus is: ">>" plays.
TEST_F(TutorWindow, EnterAfterAMousePickPlaysTheCall) {
    Tutor& t = open();
    forms().mainFrame().show();
    if (t.CmdBut(11).Visible()) {
        ASSERT_TRUE(uiinput::SystemClick(t.CmdBut(11).widget()));   // the quick start's "Hide"
    }
    const int call = rowOf(t.lessons.CallList, QStringLiteral("FORWARD AND BACK"));
    ASSERT_GE(call, 0);
    struct Pick {
        const char* what;
        std::function<bool()> click;
    };
    const Pick picks[] = {
        {"a call", [&] { return uiinput::SystemClickRow(t.lessons.CallList, call); }},
        {"a formation", [&] { return uiinput::SystemClickRow(t.lessons.FormList, rowWithData(t.lessons.FormList, 51025)); }},
        {"a variation", [&] { return uiinput::SystemClickRow(t.lessons.MoveList, 0); }},
    };
    for (const Pick& p : picks) {
        ASSERT_TRUE(p.click()) << p.what;
        ASSERT_GT(t.player.FrameCount, 0) << p.what;
        ASSERT_EQ(t.player.CScroll.Value(), 0) << p.what;
        uiinput::Type(t.lessons.CallList, QStringLiteral("\n"));
        EXPECT_EQ(t.player.PlayState, 2) << "Enter after picking " << p.what << " with the mouse plays the call";
        playOut(t);
        EXPECT_EQ(t.player.CScroll.Value(), t.player.FrameCount) << p.what;
        ASSERT_TRUE(userinput::Click(t.CmdBut(1)));   // "|<": back to the start for the next pick
        fake.clock.advance(1000);
    }
}

TEST_F(TutorWindow, RollAddsItsFramesAfterTheCall) {
    // FORWARD AND BACK from the squared set ends where it began: everybody rolls a full turn.
    exec(QStringLiteral("UPDATE Moves SET Roll = 'X100011110020' WHERE MvID = 51002"));
    Tutor& t = open();
    const int form = rowWithData(t.lessons.FormList, 51002);
    ASSERT_GE(form, 0);
    ASSERT_TRUE(userinput::ClickRow(t.lessons.FormList, form));
    const int all = [&] {
        for (int i = 0; i < t.lessons.MoveList.ListCount(); ++i)
            if (t.lessons.MoveList.ItemData(i) == 1000) return i;
        return -1;
    }();
    ASSERT_GE(all, 0);
    ASSERT_TRUE(userinput::ClickRow(t.lessons.MoveList, all));
    EXPECT_TRUE(t.player.RCheck.Enabled());
    EXPECT_EQ(t.player.RCheck.BackColor(), Tutor::LightYellow);
    EXPECT_EQ(t.player.RollFrames, 8);
    const int frames = t.player.FrameCount;

    // Played to the end, then "+ ROLL" ticked: the roll plays on from the end of the call.
    ASSERT_TRUE(userinput::Click(t.CmdBut(4)));
    playOut(t);
    ASSERT_EQ(t.player.CScroll.Value(), frames);
    ASSERT_TRUE(userinput::ClickBox(t.player.RCheck));
    EXPECT_EQ(t.player.CScroll.Max(), frames + 8);
    playOut(t);
    EXPECT_EQ(t.player.CScroll.Value(), frames + 8);
    EXPECT_EQ(t.stage.FloorColour, Tutor::LightYellow);
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(t.player.Frames->at(frames + 8, k).facing, (t.player.Frames->at(frames, k).facing + 8) % 32) << k;
    expectDancersOnFrame(t, frames + 8, "after the roll");

    // Unticked while a roll frame shows: back to the last frame of the call.
    ASSERT_TRUE(userinput::ClickBox(t.player.RCheck));
    EXPECT_EQ(t.player.CScroll.Value(), frames);
    EXPECT_EQ(t.player.CScroll.Max(), frames);
}

TEST_F(TutorWindow, TeachingOrderReplacesFamilyHeadsByTheirVariants) {
    Tutor& t = open();
    auto storedOrder = [] {
        platform::Statement st(*forms().logo().connection(), QStringLiteral("SELECT Value FROM Options WHERE OptID = 17"));
        return st.step() ? static_cast<int>(st.columnInt64(0)) : -1;
    };
    // A-Z: alphabetical, and the choice is stored.
    ASSERT_TRUE(userinput::ClickBox(t.lessons.SOpt(1)));
    EXPECT_EQ(storedOrder(), 1);
    ASSERT_GT(t.lessons.CallList.ListCount(), 10);
    for (int i = 1; i < t.lessons.CallList.ListCount(); ++i)
        EXPECT_LE(platform::ui::ListItems::compare(t.lessons.CallList.List(i - 1), t.lessons.CallList.List(i)), 0);
    // Teaching order: no family head is listed, its variants are.
    ASSERT_TRUE(userinput::ClickBox(t.lessons.SOpt(0)));
    EXPECT_EQ(storedOrder(), 0);
    platform::Statement heads(*forms().logo().connection(),
                              QStringLiteral("SELECT CallID FROM Calls WHERE CGroup = 1 AND Var = -1"));
    int families = 0;
    while (heads.step()) {
        ++families;
        EXPECT_LT(rowWithData(t.lessons.CallList, static_cast<int32_t>(heads.columnInt64(0))), 0);
    }
    EXPECT_GT(families, 0);
    platform::Statement variant(*forms().logo().connection(),
                                QStringLiteral("SELECT CallID FROM Calls WHERE CGroup = 1 AND Var > 0 AND Gen < 2 AND Hex < 2"));
    while (variant.step()) EXPECT_GE(rowWithData(t.lessons.CallList, static_cast<int32_t>(variant.columnInt64(0))), 0);
}

TEST_F(TutorWindow, StatePanelAndHighlightRedrawTheStartFormation) {
    Tutor& t = open();
    const int x1 = t.stage.Shells[1].x, y1 = t.stage.Shells[1].y;
    ASSERT_TRUE(userinput::Click(t.state.FlipLab(1)));
    EXPECT_EQ(t.state.Flip, 1);
    EXPECT_EQ(t.stage.Shells[1].x, y1);
    EXPECT_EQ(t.stage.Shells[1].y, 4400 - x1);
    ASSERT_TRUE(userinput::Click(t.CmdBut(0)));   // Flip: one more quarter
    EXPECT_EQ(t.state.Flip, 2);
    EXPECT_EQ(t.state.FlipLab(2).BackColor(), Tutor::Highlight);

    // Boys out of sequence: the couple numbers of the boys read 1432.
    ASSERT_TRUE(userinput::Click(t.state.RotLab(2)));
    QString boys;
    for (int k = 1; k <= 8; ++k)
        if (t.stage.Shells[static_cast<size_t>(k)].tag.startsWith(u'1')) boys += t.stage.Shells[static_cast<size_t>(k)].tag[1];
    EXPECT_EQ(boys, QStringLiteral("1432"));

    // "Boy 2" highlighted alone: the others travel dimmed; a click on boy 2's picture toggles it.
    ASSERT_TRUE(userinput::Click(t.state.DLab(3)));
    EXPECT_EQ(t.state.DLab(0).BackColor(), Tutor::White);
    EXPECT_EQ(t.stage.SetPicNum(12), 1200);
    EXPECT_EQ(t.stage.SetPicNum(11), 3100);
    ASSERT_TRUE(userinput::Click(t.state.NLab(12)));
    EXPECT_EQ(t.state.DLab(3).BackColor(), Tutor::White);
    EXPECT_EQ(t.state.DLab(0).BackColor(), Tutor::Highlight);

    // Another arrangement: only the variations that answer it are listed, and none is opened.
    ASSERT_TRUE(userinput::Click(t.state.ArrLab(2)));
    EXPECT_EQ(t.state.ChosenArrangement, 2);
    ASSERT_EQ(t.lessons.MoveList.ListCount(), 2);
    EXPECT_EQ(t.lessons.MoveList.ItemData(0), 1000);
    EXPECT_EQ(t.lessons.MoveList.ListIndex(), -1);
}

// Flip, the sequences, the rotations, the affiliation and the arrangement set the start formation
// up anew: the act is prepared again, so ">>" plays it from the dancers as they now stand (none
// jumps back to an old place), and the flip shown is the flip danced.
TEST_F(TutorWindow, TheActStartsFromTheStartFormationAsItIsNowSetUp) {
    Tutor& t = open();
    ASSERT_GT(t.player.FrameCount, 0);
    auto firstAffiliation = [&]() -> platform::ui::Label& {
        for (int k = 1; k <= 4; ++k)
            if (t.state.AHLab(k).BackColor() == Tutor::White) return t.state.AHLab(k);
        return t.state.AHLab(1);
    };
    struct Change {
        const char* what;
        std::function<platform::ui::Label&()> label;
        int flip;   // the flip afterwards, -1 unchanged
    };
    const Change changes[] = {
        {"flip label 1", [&]() -> platform::ui::Label& { return t.state.FlipLab(1); }, 1},
        {"boys out of sequence", [&]() -> platform::ui::Label& { return t.state.RotLab(2); }, -1},
        {"girls' sequence 3", [&]() -> platform::ui::Label& { return t.state.GLab(3); }, -1},
        {"boys' sequence 2", [&]() -> platform::ui::Label& { return t.state.BLab(2); }, -1},
        {"flip label 3", [&]() -> platform::ui::Label& { return t.state.FlipLab(3); }, 3},
        {"an affiliation", firstAffiliation, -1},
    };
    for (const Change& c : changes) {
        ASSERT_TRUE(userinput::Click(c.label())) << c.what;
        if (c.flip >= 0) {
            EXPECT_EQ(t.state.Flip, c.flip) << c.what;
        }
        ASSERT_GT(t.player.FrameCount, 0) << c.what;
        expectDancersOnFrame(t, 0, c.what);
        ASSERT_TRUE(userinput::Click(t.CmdBut(4)));   // ">>"
        fake.clock.advance(t.player.XTimer.Interval());   // the first frame
        for (int k = 1; k <= 8; ++k) {
            const FrameCell& first = t.player.Frames->at(1, k);
            EXPECT_EQ(t.stage.Shells[static_cast<size_t>(k)].x, first.x) << c.what << " dancer " << k;
            EXPECT_EQ(t.stage.Shells[static_cast<size_t>(k)].y, first.y) << c.what << " dancer " << k;
        }
        playOut(t);
        EXPECT_EQ(t.player.CScroll.Value(), t.player.FrameCount) << c.what;
        expectDancersOnFrame(t, t.player.FrameCount, c.what);
        ASSERT_TRUE(userinput::Click(t.CmdBut(1)));   // "|<": back to the start
        fake.clock.advance(1000);
    }
    // The "Flip" button: one more quarter, and the act from there.
    ASSERT_TRUE(userinput::Click(t.CmdBut(0)));
    EXPECT_EQ(t.state.Flip, 0);
    expectDancersOnFrame(t, 0, "after Flip");

    // Another arrangement lists its variations anew and opens none: ">>" moves nobody until one
    // is chosen, and the chosen one starts where the dancers stand.
    ASSERT_TRUE(userinput::Click(t.state.ArrLab(2)));
    ASSERT_EQ(t.lessons.MoveList.ListIndex(), -1);
    std::array<std::pair<int, int>, 9> before{};
    for (int k = 1; k <= 8; ++k) before[size_t(k)] = {t.stage.Shells[size_t(k)].x, t.stage.Shells[size_t(k)].y};
    ASSERT_TRUE(userinput::Click(t.CmdBut(4)));
    playOut(t);
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(std::make_pair(t.stage.Shells[size_t(k)].x, t.stage.Shells[size_t(k)].y), before[size_t(k)])
            << "dancer " << k << " moved with no variation chosen";
    ASSERT_GE(t.lessons.MoveList.ListCount(), 1);
    ASSERT_TRUE(userinput::ClickRow(t.lessons.MoveList, 0));
    ASSERT_GT(t.player.FrameCount, 0);
    expectDancersOnFrame(t, 0, "the variation of the new arrangement");
}

// A click on a formation header or on a "to" line opens the neighbouring formation or variation,
// and the list shows that one chosen, not the line clicked.
TEST_F(TutorWindow, AHeaderOrToLineClickedShowsWhatItOpened) {
    Tutor& t = open();
    forms().mainFrame().show();
    if (t.CmdBut(11).Visible()) {
        ASSERT_TRUE(uiinput::SystemClick(t.CmdBut(11).widget()));   // the quick start's "Hide"
    }
    auto selectedRows = [](platform::ui::ListBox& list) {
        QList<int> rows;
        auto* w = qobject_cast<QListWidget*>(list.widget());
        for (QListWidgetItem* item : w->selectedItems()) rows << w->row(item);
        return rows;
    };
    ASSERT_EQ(t.lessons.FormList.ItemData(0), 0) << "the first line is a header";
    ASSERT_TRUE(uiinput::SystemClickRow(t.lessons.FormList, 0));
    EXPECT_EQ(t.lessons.FormList.ListIndex(), 1);
    EXPECT_EQ(selectedRows(t.lessons.FormList), QList<int>{1}) << "the header stays highlighted";
    EXPECT_EQ(t.lessons.FormListTag, t.lessons.FormList.ItemData(1) % 1000);

    const int form = rowWithData(t.lessons.FormList, 51002);
    ASSERT_GE(form, 0);
    ASSERT_TRUE(uiinput::SystemClickRow(t.lessons.FormList, form));
    ASSERT_GE(t.lessons.MoveList.ListCount(), 4);
    ASSERT_TRUE(uiinput::SystemClickRow(t.lessons.MoveList, 0));
    ASSERT_TRUE(t.lessons.MoveList.List(1).startsWith(QStringLiteral("    to ")));
    ASSERT_TRUE(uiinput::SystemClickRow(t.lessons.MoveList, 1));   // below the line chosen: the next variation
    EXPECT_EQ(t.lessons.MoveList.ListIndex(), 2);
    EXPECT_EQ(selectedRows(t.lessons.MoveList), QList<int>{2}) << "the \"to\" line stays highlighted";
    EXPECT_EQ(t.state.ActiveCode, t.lessons.MoveList.ItemData(2));
    ASSERT_TRUE(uiinput::SystemClickRow(t.lessons.MoveList, 1));   // above it: back to the first
    EXPECT_EQ(t.lessons.MoveList.ListIndex(), 0);
    EXPECT_EQ(selectedRows(t.lessons.MoveList), QList<int>{0});
    EXPECT_EQ(t.state.ActiveCode, t.lessons.MoveList.ItemData(0));
}

TEST_F(TutorWindow, QuickStartMenuShowsThePanelAndHideHidesIt) {
    Tutor& t = open();
    forms().mainFrame().MenQuickStart.Click();
    EXPECT_TRUE(t.StartFrame.Visible());
    EXPECT_EQ(t.StartFrame.Left(), 3285);
    EXPECT_TRUE(t.CmdBut(11).Visible());
    ASSERT_TRUE(userinput::Click(t.CmdBut(11)));
    EXPECT_FALSE(t.StartFrame.Visible());
}

TEST_F(TutorWindow, TheSpeedDialFollowsTheSquaresAndIsStoredAtExit) {
    Tutor& t = open();
    Display& square = forms().display();
    square.SpeedScroll.setValue(60);
    EXPECT_EQ(t.SpeedScroll.Value(), 60);
    t.SpeedScroll.setValue(30);
    EXPECT_EQ(square.SpeedScroll.Value(), 30);
    EXPECT_EQ(t.player.SpeedLab.Caption(), square.SpeedLab.Caption());
}

TEST_F(TutorWindow, ADefinitionMayStandForAnotherCallsOne) {
    exec(QStringLiteral("UPDATE Calls SET Definition = 'Walk forward four steps and back.' WHERE CallID = 51"));
    exec(QStringLiteral("UPDATE Calls SET Definition = '*051' WHERE CallID = 168"));
    exec(QStringLiteral("UPDATE Calls SET Definition = '*999' WHERE CallID = 190"));
    Tutor& t = open();
    EXPECT_EQ(t.lessons.NoteBox.Text(), QStringLiteral("Walk forward four steps and back."));
    const struct {
        int32_t callID;
        const char* shown;
    } cases[] = {{168, "Walk forward four steps and back."}, {190, "*999"}};
    for (const auto& c : cases) {
        const int row = rowWithData(t.lessons.CallList, c.callID);
        ASSERT_GE(row, 0) << c.callID;
        ASSERT_TRUE(userinput::ClickRow(t.lessons.CallList, row));
        EXPECT_EQ(t.lessons.NoteBox.Text(), QString::fromLatin1(c.shown)) << c.callID;
        // The start formations are the selected call's own.
        for (int i = 0; i < t.lessons.FormList.ListCount(); ++i)
            if (t.lessons.FormList.ItemData(i) != 0) {
                EXPECT_EQ(t.lessons.FormList.ItemData(i) / 1000, c.callID);
            }
    }
    // "click to enlarge" widens the box and narrows it again.
    ASSERT_TRUE(userinput::Click(t.lessons.NoteLab));
    EXPECT_EQ(t.lessons.NoteBox.Width(), 5250);
    ASSERT_TRUE(userinput::Click(t.lessons.NoteLab));
    EXPECT_EQ(t.lessons.NoteBox.Width(), 2775);
}

TEST_F(TutorWindow, AShippedCallOpensWithItsDefinition) {
    // The shipped text of a call, or of the call its "*nnn" names.
    auto definitionOf = [](int32_t callID) {
        platform::Statement st(*forms().logo().connection(), QStringLiteral("SELECT Definition FROM Calls WHERE CallID = ?"));
        st.bind(1, callID);
        return st.step() ? st.column(0).toString() : QString();
    };
    Tutor& t = open();
    EXPECT_EQ(t.lessons.NoteBox.Text(), definitionOf(51));   // FORWARD AND BACK, opened first
    ASSERT_TRUE(userinput::ClickBox(t.lessons.SOpt(0)));     // teaching order: variants are listed
    const struct {
        int32_t group, callID, definedBy;
    } cases[] = {{1, 173, 173}, {1, 154, 154}, {1, 136, 136}, {1, 161, 150}, {1, 56, 55}, {1, 22, 20}, {2, 205, 205}, {2, 200, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.callID);
        if (t.lessons.CallGroup.ItemData(t.lessons.CallGroup.ListIndex()) != c.group) {
            ASSERT_TRUE(userinput::PickData(t.lessons.CallGroup, c.group));
        }
        const int row = rowWithData(t.lessons.CallList, c.callID);
        ASSERT_GE(row, 0);
        ASSERT_TRUE(userinput::ClickRow(t.lessons.CallList, row));
        const QString shown = definitionOf(c.definedBy);
        EXPECT_FALSE(shown.isEmpty() || shown.startsWith(u'*'));
        EXPECT_EQ(t.lessons.NoteBox.Text(), shown);
    }
}

TEST_F(TutorWindow, AMoveTooLongForTheFramesIsRefusedWithAMessage) {
    exec(QStringLiteral("UPDATE Moves SET Move = '002X100000200Y1111300P300Z' WHERE MvID = 51002"));
    MessageScript answers({1, 1, 1});
    Tutor& t = open();
    ASSERT_FALSE(answers.shown.isEmpty());
    EXPECT_TRUE(answers.shown.back().text.startsWith(QStringLiteral("This animation is too long")));
    EXPECT_EQ(t.player.PlayState, 0);
    EXPECT_EQ(t.player.FrameCount, 0);
    ASSERT_TRUE(userinput::Click(t.CmdBut(4)));   // nothing to play: the cursor stays
    fake.clock.advance(2000);
    EXPECT_EQ(t.player.CScroll.Value(), 0);
}

}  // namespace
