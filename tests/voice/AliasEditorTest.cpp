// The command and alias editor: its list and search as tables, and the editor in the bar, driven
// through its controls against a fixture database and a scripted recogniser.
#include "links/VoiceStatus.h"
#include "platform/link/LocalLink.h"
#include "platform/ui/Units.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UserInput.h"
#include "tests/voice/FakeSpeech.h"
#include "voice/CommandList.h"
#include "voice/CommandRows.h"
#include "voice/VoiceBar.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using voice::ListEntry;

// Tests the alias editor at two levels. The first tests call the list and search functions
// directly with rows made by hand. The others use a fixture that opens the editor inside a real
// voice bar, joined to a test database, a local link server and a fake recogniser; they click and
// type, then check the controls, the stored rows, the messages shown and the commands posted.
// Edits reach the database on saving, and the recogniser's grammar only after Update Voice or when
// the editor closes.
TEST(VoiceCommandList, EntriesByAliasAndIndent) {
    const QString fifty = QString(50, 'z');
    // The second value is the level, the fourth the spoken name and the fifth whether that name is
    // in use. Empty and padded aliases are there to be skipped and trimmed.
    const QList<voice::CommandRow> rows = {
        {24, 1, "SQUARE THRU 4", "square thru four", true, {"box four", "", "  all four ", "", "", ""}},
        {75, 2, "SPIN CHAIN THRU", "", false, {fifty, "", "", "", "", ""}},
        {1100, 12, "ALL", "", true, {}},
        {301, 3, "CHASE RIGHT", "chase right", true, {}},
    };
    // One digit for each level, counted from 1: levels 1, 2, 11 and 12 are on, so CHASE RIGHT at
    // level 3 drops out and ALL at level 12 stays.
    const QString filter = "11000000001100";
    struct Case {
        bool alias, indent;
        QList<ListEntry> expected;
    };
    // An empty spoken name falls back to the command's name, and a negative id marks a default
    // name that is off. Aliases are sorted among the commands without regard to case; indented,
    // they follow their own command in stored order. Indenting without aliases changes nothing.
    const Case cases[] = {
        {false, false, {{"ALL", 1100}, {"SPIN CHAIN THRU", -75}, {"square thru four", 24}}},
        {false, true, {{"ALL", 1100}, {"SPIN CHAIN THRU", -75}, {"square thru four", 24}}},
        {true, false, {{"ALL", 1100}, {"all four", 24}, {"box four", 24}, {"SPIN CHAIN THRU", -75},
                       {"square thru four", 24}, {fifty, -75}}},
        {true, true, {{"ALL", 1100}, {"SPIN CHAIN THRU", -75}, {"    " + fifty, -75}, {"square thru four", 24},
                      {"    box four", 24}, {"    all four", 24}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(voice::CommandListEntries(rows, filter, c.alias, c.indent), c.expected) << c.alias << c.indent;

    const bool msA1[6] = {true, false, true, false, false, false}, none[6] = {};
    // Each ticked box sets the digit of its own level, and the eleventh digit is set along with
    // them; with no box ticked it stays 0.
    EXPECT_EQ(voice::SelectedLevels(msA1), "10100000001000");
    EXPECT_EQ(voice::SelectedLevels(none), "00000000000000");
}

TEST(VoiceCommandList, SearchHits) {
    const QList<ListEntry> entries = {{"ALL", 1}, {"ALLEMANDE LEFT", 2}, {"BALL ALL", 3}, {"    all four", 4}, {"AL", 5}};
    struct Case {
        QString search;
        QList<int> ids;
        int first;
    };
    // An entry exactly as long as the search is no hit, so "AL" leaves out entry 5. "all" is found
    // twice in "BALL ALL", which is therefore listed twice. The first index names the first entry
    // that begins with the search, and is -1 when the text is found only further in, as with
    // "LEFT".
    const Case cases[] = {
        {"AL", {1, 2}, 0},                 // shorter than the entry, at its start
        {"all", {2, 3, 3, 4}, 1},          // from the third character: later places, once each
        {"ALLE", {2}, 1},
        {"LEFT", {2}, -1},
        {"  ", {}, -1},
    };
    for (const Case& c : cases) {
        // Neither an index nor the -1 for no match, so a search that leaves it unset fails the
        // comparison.
        int first = -2;
        QList<int> ids;
        for (const ListEntry& e : voice::SearchHits(entries, c.search, &first)) ids << e.id;
        EXPECT_EQ(ids, c.ids) << qPrintable(c.search);
        EXPECT_EQ(first, c.first) << qPrintable(c.search);
    }
}

// ---- the editor in the bar -------------------------------------------------------------------

// Types into a text box as the user does: the box is focused, its text selected and replaced key
// by key.
void typeInto(platform::ui::TextBox& box, const QString& text) {
    auto* line = qobject_cast<QLineEdit*>(box.widget());
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
    // failure recorded.
    ASSERT_TRUE(line);
    line->setFocus();
    line->selectAll();
    // With no characters to type nothing would replace the selection, so Delete clears it.
    if (text.isEmpty()) {
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(line, &del);
    }
    for (const QChar ch : text) {
        // The line edit inserts the text carried by the event, so no key code is needed. The first
        // character replaces the selection and the rest follow it.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(line, &press);
    }
}

// Runs the event loop while it waits, because commands sent over the link arrive as events of this
// same thread; a plain sleep would never let them in. The condition is tested at least once, even
// with no time left.
template <class F>
bool waitUntil(F cond, int ms = 3000) {
    QDeadlineTimer deadline(ms);
    while (!cond()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Compares the whole text, case and indent included, and gives the first match or -1.
int rowOf(const platform::ui::ListBox& list, const QString& text) {
    for (int k = 0; k < list.ListCount(); ++k)
        if (list.List(k) == text) return k;
    return -1;
}

// Gives each test an open editor and answers message boxes by itself. The bar uses the database
// and the message box declared before it, and ed and speech point to objects it owns, so both are
// invalid once TearDown has destroyed the bar.
class AliasEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // At 96 dpi a pixel is 1440 / 96 = 15 twips, which is why the width checks allow 15.
        // TearDown takes the setting back so that it does not reach other tests.
        platform::ui::Twips::setLogicalDpi(96, 96);
        ASSERT_TRUE(fixture.ok()) << qPrintable(fixture.error());
        db = fixture.connect();
        ASSERT_TRUE(db);
        // Fixed ids and texts make the phrase list predictable. The second phrase holds
        // apostrophes, doubled here for SQL, to test how the editor handles them.
        ASSERT_TRUE(db->execScript("INSERT OR REPLACE INTO Patter (ID, Name) VALUES (1, 'hey hey'), (2, 'it''s o''clock'),"
                                   " (3, 'zip it');"));
        server.onCommand = [this](const QString& topic, const QString& command) {
            if (topic == "RECEIVE") posted << command.toInt();
        };
        // The server has to listen, with its status item set, before the bar is started on the
        // same path.
        ASSERT_TRUE(server.listen(dir.filePath("link")));
        server.setItem("Display", "VoiceMessage",
                       links::VoiceStatusText('A', {false, true, true, false, false, false, false, false, false}, 100, 50, 1));
        // Notes the message and presses a button at once. The test's chosen answer counts only if
        // that button is visible; otherwise OK is pressed, or No when there is no OK.
        box.onShown = [this] {
            shown << box.MsgLabel.Text();
            platform::ui::CommandButton* b = answer && answer->Visible() ? answer : &box.MsgOK;
            if (!b->Visible()) b = &box.MsgNo;
            userinput::Click(*b);
        };
        bar = std::make_unique<voice::VoiceBar>(db, box);
        auto recogniser = std::make_unique<FakeRecogniser>();
        // Kept before the move below hands the recogniser to the bar; the tests speak through this
        // pointer.
        speech = recogniser.get();
        speech->unknownWords = {"zorbl"};
        bar->setSpeech(std::move(recogniser), std::make_unique<SilentAudio>());
        bar->Start(dir.filePath("link"));
        ASSERT_TRUE(userinput::Click(bar->LbOpen));
        ASSERT_TRUE(bar->EditorOpen);
        ed = bar->Editor.get();
    }
    void TearDown() override {
        bar.reset();
        platform::ui::Twips::setLogicalDpi(std::nullopt, std::nullopt);
    }
    // Reads the database afresh, so it shows what was stored and not what the editor holds. A
    // missing row gives an empty one.
    voice::CommandRow row(int id) { return voice::ReadCommandRow(*db, id).value_or(voice::CommandRow{}); }
    void pick(const QString& entry) {
        const int r = rowOf(ed->LstCommands, entry);
        ASSERT_GE(r, 0) << qPrintable(entry);
        ASSERT_TRUE(userinput::ClickRow(ed->LstCommands, r));
    }

    QTemporaryDir dir;
    FixtureBase fixture;
    platform::ConnectionPtr db;
    platform::link::LinkServer server;
    voice::VoiceMessenger box;
    std::unique_ptr<voice::VoiceBar> bar;
    voice::AliasEditor* ed = nullptr;
    FakeRecogniser* speech = nullptr;
    // Numbers received on the RECEIVE topic, in order of arrival.
    QList<int> posted;
    QStringList shown;
    // The button to press in the next message box; null leaves the choice to onShown.
    platform::ui::CommandButton* answer = nullptr;
};

TEST_F(AliasEditorTest, AnAliasIsSavedInOneGoAndRecognisedAfterUpdateVoice) {
    EXPECT_NEAR(bar->Width(), 9600, 15);
    EXPECT_EQ(ed->LbType.Caption(), "ALL COMMANDS A-Z");
    EXPECT_FALSE(bar->LbOpen.Visible());
    // There is nothing to update until an alias has been saved.
    EXPECT_FALSE(ed->BtUpdate.Enabled());
    pick("square thru four");
    EXPECT_EQ(ed->Txt(0).Text(), "square thru four");
    typeInto(ed->Txt(1), "box it");
    EXPECT_TRUE(ed->AliasesChanged);
    EXPECT_EQ(ed->PnlCommands.BorderColor(), 0xE080D0u);
    ASSERT_TRUE(userinput::Click(ed->BtSave));
    // 2 stands for a completed save. The refusals tested further down give 4 or 5.
    EXPECT_EQ(ed->SaveResult, 2);
    // Box 0 holds the spoken name, so alias box n is stored at index n - 1.
    EXPECT_EQ(row(24).aliases.value(0), "box it");
    EXPECT_TRUE(ed->BtUpdate.Enabled());
    EXPECT_GE(rowOf(ed->LstCommands, "box it"), 0) << "the list shows the alias";
    // Enter in an alias box saves too.
    pick("square thru four");
    typeInto(ed->Txt(2), "box them");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(ed->Txt(2).widget(), &enter);
    EXPECT_EQ(row(24).aliases.value(1), "box them");

    // Not yet in the vocabulary; after Update Voice it is, and with TO VELQUORIN it is posted.
    EXPECT_FALSE(speech->say("box it"));
    ASSERT_TRUE(userinput::Click(ed->BtUpdate));
    ASSERT_TRUE(userinput::ClickBox(ed->OptCall));
    ASSERT_TRUE(speech->say("box it"));
    // The command travels over the link, so it is there only after events have been handled.
    ASSERT_TRUE(waitUntil([&] { return posted.contains(24); }));
    // TO EDITOR: the spoken call selects its entry instead.
    ASSERT_TRUE(userinput::ClickBox(ed->OptEdit));
    posted.clear();
    ASSERT_TRUE(speech->say("allemande left"));
    EXPECT_EQ(ed->LstCommands.Text(), "allemande left");
    EXPECT_FALSE(posted.contains(168));

    // Closed, the bar speaks the main program's levels, the alias among them.
    ASSERT_TRUE(userinput::Click(bar->LbClose));
    EXPECT_FALSE(bar->EditorOpen);
    // 4760 twips are 317.3 pixels, so the width can match only to within one pixel of 15 twips.
    EXPECT_NEAR(bar->Width(), 4760, 15) << "to the pixel";
    ASSERT_TRUE(speech->say("box it"));
}

TEST_F(AliasEditorTest, AliasesThatCannotBeStoredAreRefusedAndNothingIsWritten) {
    pick("square thru four");
    struct Case {
        QString alias, message;
        int result;
    };
    // Length, other names and aliases, patter, dictionary words and allowed characters are checked
    // in turn, and the name comparisons ignore case. Only the alias that is too short gives 4, the
    // others 5.
    const Case cases[] = {
        {"go", "A command must have at least 3 characters.", 4},
        {"Square Thru Four", "'Square Thru Four' already exists in this command.", 5},
        {"ALLEMANDE LEFT", "'ALLEMANDE LEFT' already exists in allemande left", 5},
        {"Square Thru", "'Square Thru' already exists in square thru", 5},  // a call the vocabulary leaves out
        {"Hey Hey", "'Hey Hey' already exists as patter.", 5},
        {"zorbl it", "'zorbl it' holds words the voice dictionary does not know: zorbl.", 5},
        {"box | it", "'box | it' may hold only letters, digits, blanks, apostrophes and hyphens.", 5},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the count of one below proves that this save showed
        // exactly one message.
        shown.clear();
        typeInto(ed->Txt(2), c.alias);
        ASSERT_TRUE(userinput::Click(ed->BtSave));
        EXPECT_EQ(ed->SaveResult, c.result) << qPrintable(c.alias);
        ASSERT_EQ(shown.size(), 1) << qPrintable(c.alias);
        EXPECT_EQ(shown[0], c.message);
        EXPECT_TRUE(row(24).aliases.value(1).isEmpty()) << "nothing stored for " << qPrintable(c.alias);
        EXPECT_TRUE(ed->AliasesChanged) << "the edits stay";
    }
    // Reset puts the stored texts back.
    ASSERT_TRUE(userinput::Click(ed->BtRestore));
    EXPECT_EQ(ed->Txt(2).Text(), "");
    EXPECT_FALSE(ed->AliasesChanged);

    // The command's row went away meanwhile: reported, not counted as saved.
    typeInto(ed->Txt(1), "box it");
    // Removes the row behind the editor's back, so the save finds nothing to change. It must then
    // give 4 and a message instead of 2.
    ASSERT_TRUE(db->execScript("DELETE FROM Calls WHERE CallID = 24;"));
    shown.clear();
    ASSERT_TRUE(userinput::Click(ed->BtSave));
    EXPECT_EQ(ed->SaveResult, 4);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], "The aliases of 'square thru four' could not be saved: The command is no longer in the database.");
}

TEST_F(AliasEditorTest, DefaultNameOffWithoutAliasesAsksAndLeavingUnsavedEditsAsks) {
    pick("square thru four");
    // Box 24 has no alias, so unticking its default name would leave nothing to say for it; hence
    // the question. No restores the tick, and Yes leaves the change as an unsaved edit.
    answer = &box.MsgNo;
    ASSERT_TRUE(userinput::ClickBox(ed->ChkEnable));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Disabling the default name without providing an alias"));
    EXPECT_EQ(ed->ChkEnable.Value(), 1) << "No keeps it ticked";
    answer = &box.MsgYes;
    ASSERT_TRUE(userinput::ClickBox(ed->ChkEnable));
    EXPECT_EQ(ed->ChkEnable.Value(), 0);
    EXPECT_TRUE(ed->AliasesChanged);
    // Another entry: the save question comes first; Cancel stays on the edited entry.
    answer = &box.MsgCancel;
    shown.clear();
    // Cancel undoes this move, so the list must still show the edited entry afterwards.
    userinput::ClickRow(ed->LstCommands, rowOf(ed->LstCommands, "allemande left"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], "Save changes to 'square thru four'?");
    EXPECT_EQ(ed->LstCommands.Text(), "square thru four");
    // Yes saves the default name off: the entry is listed with a negative id.
    answer = &box.MsgYes;
    // Moving on asks again, and Yes saves the old entry before the new one is loaded.
    pick("allemande left");
    EXPECT_EQ(ed->SaveResult, 2);
    EXPECT_FALSE(row(24).spkCheck);
    // The same sign rule as in CommandListEntries: the id is negated while the default name is
    // off.
    EXPECT_EQ(ed->LstCommands.ItemData(rowOf(ed->LstCommands, "square thru four")), -24);
}

TEST_F(AliasEditorTest, ListsFollowTheOptionsAndTheSearch) {
    ASSERT_TRUE(userinput::ClickBox(ed->OptType(2)));
    EXPECT_EQ(ed->LbType.Caption(), "ACTIVES");
    EXPECT_EQ(ed->LstCommands.List(0).toUpper(), "ALL");
    // Levels do not apply to the list of actives, so their choices are disabled.
    EXPECT_FALSE(ed->OptCalls(0).Enabled());
    ASSERT_TRUE(userinput::ClickBox(ed->OptType(1)));
    EXPECT_EQ(ed->LbType.Caption(), "ALL CALLS");
    EXPECT_EQ(rowOf(ed->LstCommands, "ALL"), -1) << "actives are not calls";
    // Only PLUS ticked: SELECTED CALLS.
    for (int k : {1, 3, 4, 5, 6}) ASSERT_TRUE(userinput::ClickBox(ed->ChkCalls(k)));
    EXPECT_EQ(ed->LbType.Caption(), "SELECTED CALLS");
    // Only box 2 is still ticked: the second digit is its level, and the eleventh is set as in
    // SelectedLevels.
    EXPECT_EQ(ed->ListFilter, "01000000001000");
    EXPECT_EQ(rowOf(ed->LstCommands, "square thru four"), -1);
    EXPECT_GE(rowOf(ed->LstCommands, "chase right"), 0);

    ASSERT_TRUE(userinput::ClickBox(ed->OptType(0)));
    // Typing fills the list of hits and also moves the main list to the first entry that begins
    // with the text.
    typeInto(ed->TxtSearch, "squ");
    EXPECT_TRUE(ed->PnlSearch.Visible());
    EXPECT_TRUE(ed->LstCommands.Text().startsWith("square")) << qPrintable(ed->LstCommands.Text());
    EXPECT_GT(ed->LstSearch.ListCount(), 4);
    // Clicking a hit loads its command into the edit boxes, as a click in the main list does.
    ASSERT_TRUE(userinput::ClickRow(ed->LstSearch, rowOf(ed->LstSearch, "square thru four")));
    EXPECT_EQ(ed->Txt(0).Text(), "square thru four");
}

TEST_F(AliasEditorTest, PatterPhrasesAreListedDeletedAsValuesAndTheListComesBack) {
    ASSERT_TRUE(userinput::ClickBox(ed->ChkIndent));
    ASSERT_TRUE(userinput::ClickBox(ed->OptType(4)));
    ASSERT_TRUE(ed->PnlPatter.Visible());
    EXPECT_EQ(ed->LbPatter.Caption(), "3  PATTER PHRASES");
    EXPECT_EQ(ed->LstPatter.List(0), "hey hey");
    EXPECT_EQ(ed->LstPatter.List(1), "it's o'clock");
    answer = &box.MsgYes;
    ASSERT_TRUE(userinput::ClickRow(ed->LstPatter, 1));
    // The phrase holds apostrophes, which would end an SQL text early if it were pasted in
    // unquoted. The two other phrases must remain.
    ASSERT_TRUE(userinput::Click(ed->BtDeletePatter));
    EXPECT_EQ(shown.last(), "Remove 'it's o'clock' from database?");
    EXPECT_EQ(voice::ReadPatter(*db), (QStringList{"hey hey", "zip it"}));
    EXPECT_EQ(ed->LbPatter.Caption(), "2  PATTER PHRASES");
    ASSERT_TRUE(userinput::Click(ed->BtClosePatter));
    EXPECT_FALSE(ed->PnlPatter.Visible());
    // Closing the phrase panel goes back to the list of all commands, so no option is left
    // pointing at a hidden panel.
    EXPECT_TRUE(ed->OptType(0).Value());
}

TEST_F(AliasEditorTest, ScrollButtonsAndSpokenEditorCommandsMoveThroughTheList) {
    const int count = ed->LstCommands.ListCount();
    ASSERT_GT(count, 10);
    ASSERT_TRUE(userinput::Click(ed->BtScrlBottom));
    EXPECT_EQ(ed->LstCommands.ListIndex(), count - 1);
    ASSERT_TRUE(userinput::Click(ed->BtScrlDown));
    EXPECT_EQ(ed->LstCommands.ListIndex(), count - 1) << "nothing below the last";
    ASSERT_TRUE(userinput::Click(ed->BtScrlUp));
    EXPECT_EQ(ed->LstCommands.ListIndex(), count - 2);
    // The id may be negative when the default name is off, so its absolute value is used to find
    // the row.
    EXPECT_EQ(ed->Txt(0).Text(), voice::ReadCommandRow(*db, std::abs(ed->LstCommands.ItemData(count - 2)))->spk.trimmed())
        << "the entry reached is loaded";
    ASSERT_TRUE(userinput::Click(ed->BtScrlTop));
    EXPECT_EQ(ed->LstCommands.ListIndex(), 0);

    // Said: scroll down continuously; each tick goes one further until stopped.
    bar->WindowCommand(1407);
    EXPECT_TRUE(ed->ScrlTimer.running());
    // The timer's handler is called directly, which keeps the test free of waiting. Starting does
    // not move the list, so two ticks lead from row 0 to row 2.
    ed->ScrlTimer.onTimer();
    ed->ScrlTimer.onTimer();
    EXPECT_EQ(ed->LstCommands.ListIndex(), 2);
    bar->WindowCommand(1451);
    EXPECT_FALSE(ed->ScrlTimer.running());
    // Moves up a single row, from 2 to 1, without starting the timer again.
    bar->WindowCommand(1456);
    EXPECT_EQ(ed->LstCommands.ListIndex(), 1);
    // List and level commands tick the boxes as a click would.
    bar->WindowCommand(1422);
    EXPECT_EQ(ed->LbType.Caption(), "ACTIVES");
    bar->WindowCommand(1426);
    EXPECT_EQ(ed->LbType.Caption(), "ALL CALLS");
    // Unticks level 1, so not every level is chosen any more and the caption changes.
    bar->WindowCommand(1430);
    EXPECT_EQ(ed->ChkCalls(1).Value(), 0);
    EXPECT_EQ(ed->LbType.Caption(), "SELECTED CALLS");
    bar->WindowCommand(1441);
    EXPECT_EQ(ed->ChkIndent.Value(), 1);
    // The editor closes by voice too.
    bar->WindowCommand(1404);
    EXPECT_FALSE(bar->EditorOpen);
}

TEST_F(AliasEditorTest, TheMeterShowsTheMicrophoneLevel) {
    speech->onLevel(50);
    // Full scale starts at 100, so 50 fills half the width. After a level of 200 the scale stays
    // there, and 100 fills only half.
    EXPECT_NEAR(ed->VMeter.Width(), ed->VMeterBack.Width() / 2, 15);
    speech->onLevel(200);
    EXPECT_EQ(ed->MeterMax, 200) << "the full scale grows to the loudest level";
    EXPECT_NEAR(ed->VMeter.Width(), ed->VMeterBack.Width(), 15);
    speech->onLevel(100);
    EXPECT_NEAR(ed->VMeter.Width(), ed->VMeterBack.Width() / 2, 15);
}

}  // namespace
