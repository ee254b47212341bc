// The routines editor on a database built from the shipped rows: the list and its filters, the
// preview and properties, loading onto the floor, and saving, renaming and deleting routines.
// Each case has a database of its own, since saves and deletes change it.
#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "platform/ports/FakePorts.h"
#include "routines/PrintFrame.h"
#include "routines/RoutineFormat.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UiInput.h"
#include "tests/common/UserInput.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <array>
#include <ostream>

// Runs the editor window and the floor together against a test database and reads the outcome from
// controls, messages and rows. The Library fixture opens the program, resets global flags and
// keeps pointers to the floor, d, and the editor, e. A typical case dances calls on the floor,
// opens the save panel with the floor's Save button, presses a button of the editor and then reads
// the row through a separate cursor. Expected messages are answered by a MessageScript set up
// before the step that asks. Time is moved by advancing the fake clock, which is why settle()
// follows a call.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << qPrintable(s) << '"'; }

namespace {

// The records of the danced singing call, in order. danceCalls takes the call number from
// characters 0 to 2 and the text for ShowActives from 7 to 10, so "041.002210011110F0" gives call
// 41 and "2100". Characters 4 to 6 are formation 2 in the four of them.
const QStringList kSinging{"041.002210011110F0", "041.002220012130F0", "043.002200011130F0", "011.002200011110F0"};

class Library : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the cases can rely on d and e
    // being set. SaveCheck is set with events muted so that its change is not taken for a user's
    // click. The editor is loaded last because it works on both the open database and the floor.
    void SetUp() override {
        ASSERT_TRUE(base.ok()) << qPrintable(base.error());
        ASSERT_TRUE(openProgramOn(base));
        resetFloorRegisters(1);
        MaintenanceMode = 0;
        d = &SetUpSquareFloor();
        SuppressEvents = -1;
        d->SaveCheck.setValue(1);
        SuppressEvents = 0;
        e = &forms().printFrame();
        e->LoadForm();
    }
    // The forms are dropped here, before the fixture's members are destroyed, so base and fake
    // outlive the windows that use them. MaintenanceMode is global and is put back so that it
    // cannot reach a later test.
    void TearDown() override {
        forms().reset();
        MaintenanceMode = 0;
    }
    void settle(uint32_t ms = 30000) { fake.clock.advance(ms); }

    // The first calls of the singing call danced on the floor from formation 2.
    void danceThreeCalls() { danceCalls(3); }
    void danceCalls(int n) {
        ASSERT_TRUE(ChooseSquareFormation(*d, fake.clock, 2));
        settle(300);
        for (int i = 0; i < n; ++i) {
            d->ShowActives(kSinging[i].mid(7, 4));
            d->GetActCode();
            // The node number is the call number times 1000 plus the tag of the formation list:
            // call 43 with tag 2 would give 43002.
            d->CallNode(kSinging[i].left(3).toInt() * 1000 + d->FormList.Tag().toInt());
            settle();
        }
        ASSERT_EQ(d->MList.ListCount(), 2 + n);
    }
    QStringList listed() const {
        QStringList out;
        for (int i = 0; i < e->ModList.ListCount(); ++i) out << e->ModList.List(i);
        return out;
    }
    // Rows move with sorting and filtering, so the cases find a routine by the ModID kept as item
    // data; -1 means that it is not listed.
    int indexOf(int modID) const {
        for (int i = 0; i < e->ModList.ListCount(); ++i)
            if (e->ModList.ItemData(i) == modID) return i;
        return -1;
    }
    void showSamples() { e->COpt(1).setValue(true); }
    // A row of Modules read afresh: ModID, Name, Code, CGroup, MGroup, Tag, Gen, Forms.
    struct Row {
        bool found = false;
        QString name, code, tag, forms;
        int cgroup = -1, mgroup = -1, gen = -1;
    };
    // A separate cursor reads what is stored, not what the editor holds in memory. An unknown
    // ModID, or a query that fails, gives a Row with found false and its number fields at -1.
    Row row(int modID) {
        platform::TableCursor c{QStringLiteral("SELECT * FROM Modules WHERE ModID = %1;").arg(modID)};
        c.setConnection(forms().logo().connection());
        Row r;
        if (!c.Refresh() || c.isEOF()) return r;
        r = {true, c.text("Name"), c.text("Code"), c.text("Tag"), c.text("Forms"),
             c.field("CGroup").toInt(), c.field("MGroup").toInt(), c.field("Gen").toInt()};
        return r;
    }
    // Samples are counted too: there are five shipped rows, so the first custom save makes six.
    int rowCount() {
        platform::TableCursor c{QStringLiteral("Modules")};
        c.setConnection(forms().logo().connection());
        c.Refresh();
        return c.RecordCount();
    }
    // Saves the floor's routine as a new routine with that name; the messages answered OK.
    void saveFloorAsNew(const QString& name) {
        // The floor's Save must come up with New chosen, so a floor routine that is already tied
        // to a row cannot be saved through this helper.
        d->parts->router.onCmdLabClick(1);
        ASSERT_TRUE(e->SFrame.Visible());
        ASSERT_TRUE(e->SMOpt(1).Value());
        e->NTxt.setText(name);
        e->onCmdButClick(1);
    }

    FixtureBase base;
    platform::FakePorts fake;
    // d and e point at forms owned elsewhere. Nothing here deletes them, and they are not to be
    // used after forms().reset().
    Display* d = nullptr;
    PrintFrame* e = nullptr;
};

// ---- The list, its filters and the preview -------------------------------------------------------------

TEST_F(Library, SamplesAreListedWithTheirFilters) {
    MessageScript answers;
    EXPECT_EQ(e->Caption(), "ROUTINES EDITOR");
    EXPECT_EQ(e->ModList.ListCount(), 0) << "the shipped database has no custom routine";
    showSamples();
    EXPECT_EQ(listed(), (QStringList{"EQUIV: TRADE, CTRS TRADE = SWING THRU", "GETOUT: SWING THRU TWICE, RECYCLE, CHAIN, AL",
                                     "SINGING: CHAINS, GRAND RIGHT AND LEFT", "SPEED CALIBRATION",
                                     "ZERO: CHAIN, EIGHT CHAIN 8, REV FLUTTER"}))
        << "sorted as text, whatever the record source orders";
    for (auto* box : {&e->TList, &e->CList, &e->SList, &e->EList}) {
        ASSERT_GE(box->ListCount(), 1);
        EXPECT_EQ(box->List(0), " ANY");
        EXPECT_EQ(box->ListIndex(), 0);
        // Starting at 2 leaves " ANY" out of the comparison. Comparing neighbours finds repeats
        // where equal entries stand together, as they do in a sorted list.
        for (int i = 2; i < box->ListCount(); ++i) EXPECT_NE(box->List(i), box->List(i - 1)) << "no repeats";
    }
    QList<int> calls;
    for (int i = 1; i < e->CList.ListCount(); ++i) calls << e->CList.ItemData(i);
    // The case fixes which calls are offered, not their order in the box, hence the sort before
    // comparing.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (QList<int>{34, 173, 179}));

    // The featured call narrows the list; " ANY" again lists all.
    for (int i = 0; i < e->CList.ListCount(); ++i)
        if (e->CList.ItemData(i) == 34) e->CList.setListIndex(i);
    EXPECT_EQ(listed(), QStringList{"ZERO: CHAIN, EIGHT CHAIN 8, REV FLUTTER"});
    e->CList.setListIndex(0);
    EXPECT_EQ(e->ModList.ListCount(), 5);

    // Start and end formation together: only rows that meet both.
    for (int i = 0; i < e->SList.ListCount(); ++i)
        if (e->SList.ItemData(i) == 31) e->SList.setListIndex(i);
    // Formation 31 starts two of the five samples; asking for the same end formation as well
    // leaves the equivalent, which also ends in 31.
    EXPECT_EQ(listed(), (QStringList{"EQUIV: TRADE, CTRS TRADE = SWING THRU", "GETOUT: SWING THRU TWICE, RECYCLE, CHAIN, AL"}));
    for (int i = 0; i < e->EList.ListCount(); ++i)
        if (e->EList.ItemData(i) == 31) e->EList.setListIndex(i);
    EXPECT_EQ(listed(), QStringList{"EQUIV: TRADE, CTRS TRADE = SWING THRU"});

    // The type filter: "ZERO" lists the zero and puts the type property on "ZERO".
    e->SelAny();
    showSamples();
    // Index 3 is ZERO although its type number is 2, because this filter list has one entry ahead
    // of the types. The property list MGroup(1) has none, so there the index is the type number
    // itself.
    e->MGroup(0).setListIndex(3);
    EXPECT_EQ(listed(), QStringList{"ZERO: CHAIN, EIGHT CHAIN 8, REV FLUTTER"});
    EXPECT_EQ(e->MGroup(1).Text(), "ZERO");
    EXPECT_TRUE(answers.shown.isEmpty());
}

TEST_F(Library, APreviewShowsTheLinesAndTheProperties) {
    MessageScript answers;
    showSamples();
    e->ModList.setListIndex(indexOf(-12));
    ASSERT_EQ(e->PList.ListCount(), 8) << "lines 0 and 1, four steps, two closing lines";
    EXPECT_EQ(routines::RoutineLineRecord(e->PList.List(1)), "041.005200012421F0");
    EXPECT_EQ(e->PList.ItemData(2), 41) << "a step line carries its CallID";
    EXPECT_EQ(e->PList.ItemData(0), 0);
    EXPECT_EQ(e->PList.ItemData(7), 0);
    EXPECT_EQ(e->NTxt.Text(), "ZERO: CHAIN, EIGHT CHAIN 8, REV FLUTTER");
    EXPECT_EQ(e->CGroup(1).Text(), "MS");
    EXPECT_EQ(e->MGroup(1).Text(), "ZERO");
    EXPECT_EQ(e->CallLab.Tag(), "34");
    EXPECT_FALSE(e->CallLab.Caption().isEmpty());
    EXPECT_EQ(e->CmdLab(1).BackColor(), 0xE0F0D0u) << "LOAD usable";
    EXPECT_EQ(e->CmdLab(2).BackColor(), PrintFrame::Grey) << "no floor routine to append to";
    EXPECT_TRUE(e->SMOpt(2).Value());
    EXPECT_FALSE(e->SFrame.Visible()) << "showing properties opens no save";
    // A changed property of the previewed routine opens the save panel.
    e->MGroup(1).setListIndex(6);
    EXPECT_TRUE(e->SFrame.Visible());
    EXPECT_TRUE(answers.shown.isEmpty());
}

TEST_F(Library, LoadPutsTheRoutineOnTheFloor) {
    // The numbers are the usual message box results: 1 is OK, 2 Cancel, 6 Yes and 7 No.
    MessageScript answers{QList<int>{6, 6}};
    showSamples();
    e->ModList.setListIndex(indexOf(-17));
    e->onCmdLabClick(1);
    settle();
    ASSERT_GE(d->MList.ListCount(), 10);
    EXPECT_EQ(routines::RoutineLineRecord(d->MList.List(1)), "041.002210011110F0");
    EXPECT_EQ(d->MList.Tag(), "") << "a sample keeps no ModID outside maintenance";
    EXPECT_EQ(e->CmdLab(1).BackColor(), PrintFrame::Grey);
}

TEST_F(Library, LoadKeepsTheFloorRoutineWhenDeclinedOrDamaged) {
    danceThreeCalls();
    auto floorLines = [this] {
        QStringList l;
        for (int i = 0; i < d->MList.ListCount(); ++i) l << d->MList.List(i);
        return l;
    };
    showSamples();
    e->ModList.setListIndex(indexOf(-12));   // the preview closes the floor's routine
    // The copy is taken after the preview, which adds two closing lines to the five danced ones. A
    // copy made earlier would differ from the floor even if LOAD changed nothing.
    const QStringList before = floorLines();
    ASSERT_EQ(before.size(), 7);
    {
        MessageScript answers{QList<int>{7}};
        e->onCmdLabClick(1);
        ASSERT_EQ(answers.shown.size(), 1);
        EXPECT_EQ(answers.shown[0].text, "Quit current routine without saving?");
        EXPECT_EQ(floorLines(), before) << "No keeps the floor's routine";
        EXPECT_TRUE(d->SShape.Visible());
    }
    platform::TableCursor c{QStringLiteral("SELECT * FROM Modules WHERE ModID = -12;")};
    c.setConnection(forms().logo().connection());
    ASSERT_TRUE(c.Refresh());
    ASSERT_TRUE(c.Edit());
    // Seven characters cannot hold a record, which takes 19 with its letter. The preview was built
    // from the intact code, so the failure below shows that LOAD reads the stored row again.
    c.setField(QStringLiteral("Code"), QStringLiteral("M041.00"));
    ASSERT_TRUE(c.Update());
    {
        MessageScript answers{QList<int>{1, 6}};
        e->onCmdLabClick(1);
        ASSERT_GE(answers.shown.size(), 1);
        // The failure is the first message, ahead of any question about quitting the floor's
        // routine, so the row is checked before anything is replaced.
        EXPECT_TRUE(answers.shown[0].text.startsWith("Could not load Routine!"));
        EXPECT_EQ(floorLines(), before) << "a damaged routine replaces nothing";
        EXPECT_TRUE(d->SShape.Visible());
    }
}

TEST_F(Library, ADamagedStoredRoutineIsReportedAndPreviewsNothing) {
    platform::TableCursor c{QStringLiteral("Modules")};
    c.setConnection(forms().logo().connection());
    c.Refresh();
    ASSERT_TRUE(c.AddNew());
    // A positive ModID makes the row a custom routine, which the editor lists without
    // showSamples().
    c.setField(QStringLiteral("ModID"), 5);
    c.setField(QStringLiteral("Name"), QStringLiteral("BROKEN"));
    c.setField(QStringLiteral("Code"), QStringLiteral("M041.0052"));
    c.setField(QStringLiteral("CGroup"), 1);
    c.setField(QStringLiteral("MGroup"), 0);
    ASSERT_TRUE(c.Update());
    MessageScript answers;
    // The row was added past the editor, so the list has to be read again to hold it.
    e->ListMods();
    ASSERT_EQ(listed(), QStringList{"BROKEN"});
    e->ModList.setListIndex(0);
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_EQ(answers.shown[0].code.left(3), "317");
    EXPECT_TRUE(answers.shown[0].text.startsWith("Could not load Routine!"));
    EXPECT_EQ(e->PList.ListCount(), 0);
    EXPECT_TRUE(row(5).found) << "the damaged row is kept as it is";
}

// ---- Saving, renaming, deleting --------------------------------------------------------------------------

TEST_F(Library, TheFloorRoutineIsSavedAsANewRoutine) {
    danceThreeCalls();
    ASSERT_TRUE(d->SShape.Visible()) << "unsaved";
    MessageScript answers{QList<int>{1}};
    saveFloorAsNew(QStringLiteral("  My chains  "));
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_EQ(answers.shown[0].code.left(3), "310");
    EXPECT_TRUE(answers.shown[0].text.contains("will be saved as a new routine."));
    const Row r = row(1);
    ASSERT_TRUE(r.found) << "the first custom routine gets ModID 1";
    EXPECT_EQ(r.name, "My chains") << "stored trimmed";
    QStringList floorLines;
    for (int i = 0; i < d->MList.ListCount(); ++i) floorLines << d->MList.List(i);
    EXPECT_EQ(r.code, routines::JoinRoutineCode(routines::RecordsOfLines(floorLines), false)) << "the floor's records";
    // Three calls give four records. The last has call 000 because no call follows it, and it
    // keeps the position in which the routine ends.
    EXPECT_TRUE(r.code.startsWith("M041.002210011110F0M041.002220012130F0M043.002200011130F0M000.0022"));
    EXPECT_EQ(r.tag, "000");
    EXPECT_EQ(r.gen, 0);
    EXPECT_EQ(r.forms, "");
    EXPECT_FALSE(d->SShape.Visible()) << "the floor's routine counts as saved";
    EXPECT_FALSE(e->SFrame.Visible());
    EXPECT_EQ(listed(), QStringList{"My chains"});
}

TEST_F(Library, NamesAreChecked) {
    danceThreeCalls();
    const int before = rowCount();
    {
        MessageScript answers{QList<int>{1}};
        // These are three characters as typed but two once trimmed, so the length is judged after
        // trimming.
        saveFloorAsNew(QStringLiteral("ab "));
        ASSERT_EQ(answers.shown.size(), 1);
        EXPECT_EQ(answers.shown[0].text, "Please enter a name (min. 3 characters) to save this new routine");
        EXPECT_EQ(rowCount(), before);
        EXPECT_TRUE(e->SFrame.Visible()) << "the panel stays open";
        EXPECT_TRUE(d->SShape.Visible());
    }
    {
        MessageScript answers{QList<int>{1}};
        e->NTxt.setText(QString(45, u'x'));
        EXPECT_EQ(e->NTxt.Text().size(), 40) << "the name box takes at most 40 characters";
        e->NTxt.setText(QStringLiteral("abc"));
        e->onCmdButClick(1);
        EXPECT_EQ(rowCount(), before + 1) << "three characters are enough";
    }
    // Choosing the formation again starts a new routine. Without it the floor would still be the
    // saved "abc", and Save would offer Existing instead of New.
    danceThreeCalls();
    {
        MessageScript answers{QList<int>{1}};
        saveFloorAsNew(QStringLiteral("abc"));
        ASSERT_EQ(answers.shown.size(), 1);
        EXPECT_EQ(answers.shown[0].text, "This name is already in use!");
        EXPECT_EQ(rowCount(), before + 1);
    }
    {
        // A sample's name is free for a custom routine.
        MessageScript answers{QList<int>{1}};
        // The refused save left the panel open, so a new name and another press are enough. The
        // two rows added by then are "abc" and this one.
        e->NTxt.setText(QStringLiteral("SPEED CALIBRATION"));
        e->onCmdButClick(1);
        EXPECT_EQ(rowCount(), before + 2);
    }
}

TEST_F(Library, ACancelledConfirmationWritesNothing) {
    danceThreeCalls();
    const int before = rowCount();
    MessageScript answers{QList<int>{2}};
    // The name must be long enough and unused, because the name check comes before the
    // confirmation; a bad name would stop the save for another reason than the Cancel under test.
    saveFloorAsNew(QStringLiteral("Not now"));
    EXPECT_EQ(rowCount(), before);
    EXPECT_TRUE(e->SFrame.Visible());
    EXPECT_TRUE(d->SShape.Visible());
}

TEST_F(Library, ExistingSavesChangesAndRenames) {
    danceThreeCalls();
    {
        MessageScript answers{QList<int>{1}};
        saveFloorAsNew(QStringLiteral("First name"));
    }
    ASSERT_TRUE(row(1).found);
    // Properties changed in the editor: tags, featured call, type.
    MessageScript answers{QList<int>{1, 1, 1, 1}};
    e->ModList.setListIndex(indexOf(1));
    ASSERT_EQ(e->PList.ListCount(), 7);
    // Boxes 1 and 3 are filled and box 2 is left alone. The stored "041%Easy%Opener" closes the
    // gap, so the box a tag was typed into is not remembered.
    e->TagList(1).setText(QStringLiteral("Easy"));
    e->TagList(3).setText(QStringLiteral("Opener"));
    EXPECT_TRUE(e->SFrame.Visible());
    e->PList.setListIndex(2);
    e->onCmdButClick(3);   // Apply: the featured call of the selected line
    EXPECT_EQ(e->CallLab.Tag(), "41");
    e->MGroup(1).setListIndex(6);
    e->onCmdButClick(1);
    Row r = row(1);
    EXPECT_EQ(r.name, "First name") << "an unchanged name is not rewritten";
    EXPECT_EQ(r.tag, "041%Easy%Opener");
    EXPECT_EQ(r.mgroup, 6);
    EXPECT_FALSE(e->SFrame.Visible());

    // A new name renames the routine.
    e->ModList.setListIndex(indexOf(1));
    // A changed name counts as a change like any property and opens the save panel; the save then
    // goes to row 1 itself.
    e->NTxt.setText(QStringLiteral("Second name"));
    EXPECT_TRUE(e->SFrame.Visible());
    e->onCmdButClick(1);
    r = row(1);
    EXPECT_EQ(r.name, "Second name");
    EXPECT_EQ(r.tag, "041%Easy%Opener") << "the properties shown were kept";
}

TEST_F(Library, AFloorRoutineLoadedFromTheLibrarySavesOverItsRow) {
    danceCalls(2);
    {
        MessageScript answers{QList<int>{1}};
        saveFloorAsNew(QStringLiteral("Growing"));
    }
    // The code is kept now because the same row is overwritten further down.
    const QString firstCode = row(1).code;
    {
        MessageScript answers{QList<int>{6}};
        e->ModList.setListIndex(indexOf(1));
        e->onCmdLabClick(1);   // LOAD onto the floor
        settle();
    }
    // The floor's list remembers the row it was loaded from. This link is what makes the next Save
    // offer Existing with the stored name.
    ASSERT_EQ(d->MList.Tag(), "1");
    // One more call at the end of the loaded routine, then the floor's Save.
    SuppressEvents = -1;
    d->MList.setListIndex(d->MList.ListCount() - 2);
    SuppressEvents = 0;
    d->parts->routine.onMListClick();
    settle();
    // The third singing call fits here because the loaded routine holds the first two and ends in
    // the position from which the third starts.
    d->ShowActives(kSinging[2].mid(7, 4));
    d->GetActCode();
    d->CallNode(kSinging[2].left(3).toInt() * 1000 + d->FormList.Tag().toInt());
    settle();
    MessageScript answers{QList<int>{1, 1}};
    d->parts->router.onCmdLabClick(1);
    ASSERT_TRUE(e->SFrame.Visible());
    EXPECT_TRUE(e->SMOpt(2).Value()) << "Existing: the routine it came from";
    EXPECT_EQ(e->SFrame.Tag(), "1");
    EXPECT_EQ(e->NTxt.Text(), "Growing");
    EXPECT_EQ(e->PList.ListCount(), d->MList.ListCount()) << "the preview shows the floor's routine";
    e->onCmdButClick(1);
    const Row r = row(1);
    EXPECT_EQ(r.name, "Growing");
    EXPECT_NE(r.code, firstCode);
    // The closing 000 record becomes the one for call 43 and a new 000 record follows it, so the
    // code grows by one record: 18 characters and the leading letter.
    EXPECT_EQ(r.code.size(), firstCode.size() + 19) << "one record more";
    // Five samples and this routine make six: the save changed its row and added none.
    EXPECT_EQ(rowCount(), 6);
    EXPECT_FALSE(d->SShape.Visible());
}

TEST_F(Library, SaveAsOverwritesThePickedRoutineAndKeepsItsName) {
    danceThreeCalls();
    {
        MessageScript answers{QList<int>{1}};
        saveFloorAsNew(QStringLiteral("Keeper"));
    }
    const QString oldCode = row(1).code;
    // A different routine on the floor, saved over "Keeper".
    d->parts->router.onCmdLabClick(5);
    // Two calls against the three of "Keeper" make the codes differ, which the comparison with
    // oldCode relies on.
    danceCalls(2);
    MessageScript answers{QList<int>{1, 1}};
    d->parts->router.onCmdLabClick(1);
    ASSERT_TRUE(e->SFrame.Visible());
    // Save As keeps the name of the routine it overwrites, so the name box is locked and shows a
    // prompt instead of taking a name.
    e->SMOpt(3).setValue(true);
    EXPECT_EQ(e->NTxt.Text(), "-select routine to overwrite-");
    EXPECT_TRUE(e->NTxt.Locked());
    // No target is picked yet, so this press brings the request to choose one and uses up the
    // first answer.
    e->onCmdButClick(1);
    ASSERT_FALSE(answers.shown.isEmpty());
    EXPECT_EQ(answers.shown.last().text, "Please select routine to overwrite from list above.");
    // In this mode a choice in the list names the target, whose ModID goes into the option's Tag.
    // The preview stays that of the floor's routine; otherwise the save below would write the old
    // code back.
    e->ModList.setListIndex(indexOf(1));
    EXPECT_EQ(e->SMOpt(3).Tag(), "1");
    e->onCmdButClick(1);
    const Row r = row(1);
    EXPECT_EQ(r.name, "Keeper");
    EXPECT_NE(r.code, oldCode);
    EXPECT_EQ(rowCount(), 6);
    EXPECT_FALSE(d->SShape.Visible());
}

TEST_F(Library, ASaveOverARoutineThatHasGoneIsReportedAsAFailure) {
    danceThreeCalls();
    {
        MessageScript answers{QList<int>{1}};
        saveFloorAsNew(QStringLiteral("Vanishing"));
    }
    d->parts->router.onCmdLabClick(5);
    danceThreeCalls();
    MessageScript answers{QList<int>{1, 1}};
    d->parts->router.onCmdLabClick(1);
    e->SMOpt(3).setValue(true);
    // The target is fixed before its row is deleted, so the editor goes on to save with a ModID
    // that no longer exists.
    e->ModList.setListIndex(indexOf(1));
    // The routine is removed behind the editor's back.
    platform::TableCursor c{QStringLiteral("SELECT * FROM Modules WHERE ModID = 1;")};
    c.setConnection(forms().logo().connection());
    ASSERT_TRUE(c.Refresh());
    ASSERT_TRUE(c.Delete());
    e->onCmdButClick(1);
    ASSERT_FALSE(answers.shown.isEmpty());
    EXPECT_TRUE(answers.shown.last().text.startsWith("Could not save Routine!"));
    // A failed overwrite must not bring the routine back as a new row.
    EXPECT_FALSE(row(1).found);
    EXPECT_TRUE(e->SFrame.Visible()) << "the preview is still there to save otherwise";
    EXPECT_GT(e->PList.ListCount(), 0);
    EXPECT_TRUE(d->SShape.Visible()) << "the floor's routine is not saved";
}

TEST_F(Library, DeletingAsksAndSparesTheSamples) {
    danceThreeCalls();
    {
        MessageScript answers{QList<int>{1}};
        saveFloorAsNew(QStringLiteral("To delete"));
    }
    {
        MessageScript answers{QList<int>{7}};
        e->ModList.setListIndex(indexOf(1));
        e->onCmdButClick(0);
        ASSERT_EQ(answers.shown.size(), 1);
        EXPECT_EQ(answers.shown[0].code.left(3), "315");
        EXPECT_TRUE(row(1).found) << "No keeps it";
    }
    {
        MessageScript answers{QList<int>{6}};
        e->ModList.setListIndex(indexOf(1));
        e->onCmdButClick(0);
        EXPECT_FALSE(row(1).found);
        // The list was showing custom routines, and this was the single one.
        EXPECT_EQ(e->ModList.ListCount(), 0);
    }
    {
        // A Yes is ready in case a question comes. None does, so a sample is refused before the
        // confirmation and not by its answer.
        MessageScript answers{QList<int>{6}};
        showSamples();
        e->ModList.setListIndex(indexOf(-12));
        e->onCmdButClick(0);
        EXPECT_TRUE(answers.shown.isEmpty());
        EXPECT_TRUE(row(-12).found) << "a sample is deleted only in maintenance mode";
    }
}

TEST_F(Library, TwoCoupleRoutinesAreListedOnlyInTwoCoupleMode) {
    platform::TableCursor c{QStringLiteral("Modules")};
    c.setConnection(forms().logo().connection());
    c.Refresh();
    // Both rows get type 8, so the type cannot tell them apart. The kind character after the call
    // number does: 'T' for two couples, '.' for the square.
    const std::pair<int, QString> rows[] = {{3, QStringLiteral("M041T002200011110F0M000T002200011110F0")},
                                            {4, QStringLiteral("M041.002210011110F0M000.002220012130F0")}};
    for (const auto& [id, code] : rows) {
        ASSERT_TRUE(c.AddNew());
        c.setField(QStringLiteral("ModID"), id);
        c.setField(QStringLiteral("Name"), QStringLiteral("R%1").arg(id));
        c.setField(QStringLiteral("Code"), code);
        c.setField(QStringLiteral("CGroup"), 1);
        c.setField(QStringLiteral("MGroup"), 8);
        // Both rows share the tag "Two", so the search further down can find them together.
        c.setField(QStringLiteral("Tag"), QStringLiteral("000%Two"));
        ASSERT_TRUE(c.Update());
    }
    MessageScript answers{QList<int>{6, 6}};
    e->ListMods();
    EXPECT_EQ(listed(), QStringList{"R4"});
    // Switching the mode refreshes the list by itself; no call of ListMods() is needed.
    d->parts->router.CPSet(1);
    EXPECT_EQ(listed(), QStringList{"R3"}) << "2-couple mode lists its own routines";
    // The search through the filters lists both kinds.
    for (int i = 0; i < e->TList.ListCount(); ++i)
        if (e->TList.List(i) == "Two") e->TList.setListIndex(i);
    EXPECT_EQ(listed(), (QStringList{"R3", "R4"}));
    // R3 carries the searched tag too, yet it is gone in square mode, so the search result does
    // not survive the switch.
    d->parts->router.CPSet(0);
    EXPECT_EQ(listed(), QStringList{"R4"});
}

TEST_F(Library, AnUnsavedChangeIsAskedForBeforeItIsDropped) {
    // The two presses of the same tab below use these in turn: first No, then Yes.
    MessageScript answers{QList<int>{7, 6}};
    showSamples();
    e->ModList.setListIndex(indexOf(-13));
    e->onTTabClick(0);
    e->TagList(2).setText(QStringLiteral("New tag"));
    ASSERT_TRUE(e->SFrame.Visible());
    e->onTTabClick(1);   // MINIMIZE WINDOW: No keeps everything
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_EQ(answers.shown[0].text, "Routine has not been saved.\r\n\r\nContinue?");
    EXPECT_TRUE(e->SFrame.Visible());
    EXPECT_GT(e->PList.ListCount(), 0);
    e->onTTabClick(1);   // Yes drops the preview
    EXPECT_FALSE(e->SFrame.Visible());
    EXPECT_EQ(e->PList.ListCount(), 0);
}

TEST_F(Library, ARoutineWithItsOwnTextWarnsThatTheTextMayNeedUpdating) {
    danceThreeCalls();
    {
        MessageScript answers{QList<int>{1}};
        saveFloorAsNew(QStringLiteral("With text"));
    }
    platform::TableCursor c{QStringLiteral("SELECT * FROM Modules WHERE ModID = 1;")};
    c.setConnection(forms().logo().connection());
    ASSERT_TRUE(c.Refresh());
    ASSERT_TRUE(c.Edit());
    // A filled Text field is what brings the second message. It is written straight to the table
    // because no editor step of this case sets it.
    c.setField(QStringLiteral("Text"), QStringLiteral("My own words"));
    ASSERT_TRUE(c.Update());
    MessageScript answers{QList<int>{1, 2}};
    e->ModList.setListIndex(indexOf(1));
    // Type 2 would be stored if the save went through. The row started with type 0, so finding 0
    // below shows that the first OK alone writes nothing.
    e->MGroup(1).setListIndex(2);
    e->onCmdButClick(1);
    ASSERT_EQ(answers.shown.size(), 2);
    EXPECT_TRUE(answers.shown[1].text.startsWith("This routine has previously been saved with customized text."));
    EXPECT_EQ(row(1).mgroup, 0) << "Cancel at the warning writes nothing";
    EXPECT_TRUE(e->SFrame.Visible());
}

TEST_F(Library, APreviewIsColouredByHowItJoinsTheFloor) {
    danceThreeCalls();
    MessageScript answers{QList<int>{6, 6}};
    SuppressEvents = -1;
    // The selected line gives the preview a place to join. The danced records are in formation 2,
    // as is the start of sample -17, so APP can get a colour.
    d->MList.setListIndex(3);
    SuppressEvents = 0;
    showSamples();
    e->ModList.setListIndex(indexOf(-17));   // starts where the floor's routine started
    EXPECT_EQ(e->CmdLab(1).BackColor(), 0xE0F0D0u);
    EXPECT_NE(e->CmdLab(2).BackColor(), PrintFrame::Grey) << "APP: the same start formation";
    e->ModList.setListIndex(indexOf(-13));   // starts in another formation
    EXPECT_EQ(e->CmdLab(2).BackColor(), PrintFrame::Grey);
    // APP and INS refuse while the save panel is open.
    e->MGroup(1).setListIndex(4);
    ASSERT_TRUE(e->SFrame.Visible());
    const int lines = d->MList.ListCount();
    e->onCmdLabClick(1);
    EXPECT_EQ(d->MList.ListCount(), lines) << "LOAD does nothing while the save panel is open";
}

TEST_F(Library, TypedKeysCallNoCallsWhileTheSavePanelIsOpen) {
    danceThreeCalls();
    MessageScript answers;
    d->parts->router.onCmdLabClick(1);
    ASSERT_TRUE(e->SFrame.Visible());
    // The keys go straight to the floor's key handler, and the two captions are compared to see
    // whether it took them.
    const QString before = d->KLab(1).Caption() + d->KLab(2).Caption();
    for (int key : {'s', 'w', 'i'}) d->parts->keys.onFormKeyPress(key);
    EXPECT_EQ(d->KLab(1).Caption() + d->KLab(2).Caption(), before);
    e->onCmdButClick(12);   // Cancel closes the panel: typing calls again
    EXPECT_FALSE(e->SFrame.Visible());
    // The same keys must have an effect now; otherwise the check above would pass even if they
    // never did anything.
    for (int key : {'s', 'w', 'i'}) d->parts->keys.onFormKeyPress(key);
    EXPECT_NE(d->KLab(1).Caption() + d->KLab(2).Caption(), before);
}

TEST_F(Library, TheEditorScalesWithTheSquareAndComesBack) {
    MessageScript answers{QList<int>{6, 6, 6, 6}};
    MainFrame& frame = forms().mainFrame();
    // Started is global and TearDown does not reset it, hence the 0 at the end of the case.
    Started = -1;
    auto places = [this] {
        // Five numbers are kept for a control: left, top, width, height and font size. They are
        // compared exactly later on, so the way back to 1.0 may leave no rounding behind.
        std::vector<std::array<double, 5>> out;
        for (platform::ui::Control* c : e->controls())
            out.push_back({c->Left(), c->Top(), c->Width(), c->Height(), c->FontSize()});
        return out;
    };
    const auto base100 = places();
    const double width100 = e->Width();
    frame.ScaleSelect(1.5);
    ASSERT_EQ(ScaleFactor, 1.5);
    EXPECT_NEAR(e->Width(), width100 * 1.5, 20) << "the window grows from its size at 100 %" << width100;
    // The base width must stay at its value for 100 %, or the next scaling would start from the
    // enlarged window. The preview list grows from 4940 to 7410, give or take 1.
    EXPECT_EQ(e->EditorBaseWidth, 5310);
    EXPECT_NEAR(e->PList.Width(), 4940 * 1.5, 1);
    frame.ScaleSelect(1.0);
    ASSERT_EQ(ScaleFactor, 1.0);
    EXPECT_EQ(places(), base100) << "every control back at its place";
    Started = 0;
}

TEST_F(Library, FloorSaveRefusesShortAndLongRoutines) {
    MessageScript answers;
    d->parts->router.onCmdLabClick(1);
    // hasPrintFrame() is asked first so that e is not touched if the editor has been closed.
    EXPECT_FALSE(forms().hasPrintFrame() && e->SFrame.Visible()) << "fewer than 3 lines: nothing";
    danceThreeCalls();
    // The list is filled directly from its 5 danced lines up to 121; the refusal needs the number
    // of lines, not real calls.
    for (int i = d->MList.ListCount(); i < 121; ++i) d->MList.AddItem(routines::MakeRoutineLine("X", "041.002210011110F0"));
    d->parts->router.onCmdLabClick(1);
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_EQ(answers.shown[0].text, "Routine to long to save (max. 120 calls)");
    EXPECT_FALSE(e->SFrame.Visible());
}

// The floor's routine saved from the floor is the stored routine from then on: its header names
// it at once (not "New Routine" until it is loaded again) and the next Save offers to save over it.
TEST_F(Library, TheFloorsRoutineIsNamedAfterTheRowItWasSavedTo) {
    danceThreeCalls();
    ASSERT_EQ(d->ModNameLab.Caption(), "New Routine");
    {
        MessageScript answers{QList<int>{1}};
        // This case works through the real controls, where saveFloorAsNew calls the handlers, so
        // the link from button to handler is tested as well.
        ASSERT_TRUE(userinput::Click(d->CmdLab(1)));   // the floor's Save
        ASSERT_TRUE(e->SFrame.Visible());
        ASSERT_TRUE(e->SMOpt(1).Value());
        // The preview's rows show the step texts, not the records behind them.
        auto* rows = qobject_cast<QListWidget*>(e->PList.widget());
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->count(), e->PList.ListCount());
        for (int i = 0; i < rows->count(); ++i) {
            EXPECT_EQ(rows->item(i)->text(), routines::RoutineLineText(e->PList.List(i))) << i;
            // Lines without a record are skipped, because contains() with an empty string is true
            // for any text and would fail them.
            if (!routines::RoutineLineRecord(e->PList.List(i)).isEmpty()) {
                EXPECT_FALSE(rows->item(i)->text().contains(routines::RoutineLineRecord(e->PList.List(i)))) << i;
            }
        }
        userinput::Click(e->NTxt);
        uiinput::TypeInto(e->NTxt, QStringLiteral("My chains"));
        ASSERT_TRUE(userinput::Click(e->CmdBut(1)));   // Save
        ASSERT_EQ(answers.shown.size(), 1);
    }
    ASSERT_TRUE(row(1).found);
    EXPECT_EQ(d->ModNameLab.Caption(), "My chains");
    EXPECT_EQ(d->MList.Tag(), "1");
    {
        MessageScript answers{QList<int>{2}};
        ASSERT_TRUE(userinput::Click(d->CmdLab(1)));
        EXPECT_TRUE(e->SMOpt(2).Value()) << "Existing: the routine the floor's routine now is";
        EXPECT_EQ(e->NTxt.Text(), "My chains");
        ASSERT_TRUE(userinput::Click(e->CmdBut(12)));   // Cancel
    }

    // Another routine danced and saved over "My chains" with Save As...: the header names the
    // row it went to, whose name stays.
    d->parts->router.onCmdLabClick(5);
    // The link to row 1 is gone after this, as the header shows; the save below has to set it
    // afresh.
    danceCalls(2);
    ASSERT_EQ(d->ModNameLab.Caption(), "New Routine");
    MessageScript answers{QList<int>{1}};
    ASSERT_TRUE(userinput::Click(d->CmdLab(1)));
    ASSERT_TRUE(userinput::Click(e->SMOpt(3)));
    e->ModList.setListIndex(indexOf(1));
    ASSERT_EQ(e->SMOpt(3).Tag(), "1");
    ASSERT_TRUE(userinput::Click(e->CmdBut(1)));
    EXPECT_EQ(row(1).name, "My chains");
    EXPECT_EQ(d->ModNameLab.Caption(), "My chains");
    // The floor is tied to row 1 again by name and ModID, without the routine being loaded.
    EXPECT_EQ(d->MList.Tag(), "1");
}

}  // namespace
