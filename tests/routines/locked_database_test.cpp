// Another program holding the database (BEGIN EXCLUSIVE on a connection of its own) while the caller
// clicks a call label or Save: the caller hears once that the database is in use, the routine stays
// as it was, the first refused read ends the waiting, and the same click works once the lock is gone.
#include "tests/common/CallPanelOf.h"
#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "platform/db/BusyWatch.h"
#include "platform/db/ConnectString.h"
#include "platform/ports/FakePorts.h"
#include "routines/PrintFrame.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UserInput.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

// Two connections work on one database file: the program's own, reached through forms().logo(),
// and a second one in other that holds the lock. A test notes the routine and the wait count,
// locks, clicks, compares, then unlocks and repeats the same click.
class LockedDatabase : public ShippedDatabaseTest {
protected:
    // FAIL() returns from here, so without formation 2 the short timeout is never set; GoogleTest
    // then skips the test body but still runs TearDown.
    void SetUp() override {
        ShippedDatabaseTest::SetUp();
        resetFloorRegisters(1);
        d = &SetUpSquareFloor();
        SuppressEvents = -1;
        d->SaveCheck.setValue(1);
        SuppressEvents = 0;
        if (!ChooseSquareFormation(*d, fake.clock, 2)) FAIL() << "formation 2 not listed";
        settle(300);
        // A short wait for the lock keeps the test quick; how often it is waited for is counted.
        platform::SetBusyTimeout(*forms().logo().connection(), 20);
    }
    // Runs also after an ASSERT that stopped a test with the lock held, so the rollback comes
    // before the forms are reset.
    void TearDown() override {
        unlock();
        forms().reset();
    }
    // Advances only the fake clock, so the default 30 seconds cost no real waiting.
    void settle(uint32_t ms = 30000) { fake.clock.advance(ms); }

    // EXCLUSIVE takes the lock at once instead of at the first write. A failed ASSERT leaves only
    // this helper, not the calling test.
    void lock() {
        QString error;
        other = platform::Connection::open(base_->path(), platform::databaseConnectString(), &error);
        ASSERT_TRUE(other) << qPrintable(error);
        ASSERT_TRUE(other->execScript("BEGIN EXCLUSIVE;"));
    }
    // May be called with no lock held: other is null before the first lock() and again after each
    // unlock().
    void unlock() {
        if (other) other->execScript("ROLLBACK;");
        other.reset();
    }
    // HEADS chosen and the label of LEAD RIGHT shown, as the caller does before clicking it.
    int leadRight() {
        for (int b = 0; b < 40; ++b)
            if (d->ActLab.exists(b) && d->ActLab(b).Caption() == "HD") userinput::Click(d->ActLab(b));
        settle(500);
        // The result indexes CLab and stays usable for repeated clicks; -1 means no such caption,
        // which the tests check before clicking.
        for (int k = 5; k < console::CallLabelCount; ++k) {
            if (!Panel(d).CLab.exists(k) || Panel(d).CLab(k).Caption() != "LEAD R") continue;
            // The tab follows from the index: 150 gives tab 1, 151 and 200 give tab 2, 201 gives
            // tab 3.
            userinput::Click(Panel(d).SLab(k <= 150 ? 1 : k <= 200 ? 2 : 3));   // its panel's tab
            return k;
        }
        return -1;
    }
    QStringList lines() const {
        QStringList l;
        for (int i = 0; i < d->MList.ListCount(); ++i) l << d->MList.List(i);
        return l;
    }
    QStringList shownTexts() const {
        QStringList t;
        for (const ShownMessage& m : answers.shown) t << m.text;
        return t;
    }
    // Reads through the program's own connection, which the lock refuses too, so call it only
    // while unlocked. Without a row it returns -1.
    int modulesRows() const {
        platform::Statement st(*forms().logo().connection(), "SELECT count(*) FROM Modules;");
        return st.step() ? int(st.columnInt64(0)) : -1;
    }
    // A running total, so the tests compare the difference around a click.
    int waits() const { return platform::BusyWaits(*forms().logo().connection()); }

    platform::FakePorts fake;
    // Holds the replies for the message boxes and collects in shown what they said; clear shown
    // before a step whose messages are counted.
    MessageScript answers{QList<int>{1, 1, 1, 1, 1, 1, 1, 1}};
    Display* d = nullptr;
    platform::ConnectionPtr other;
};

const QString kInUse = QStringLiteral("the database is in use by another program");

TEST_F(LockedDatabase, ACallLabelSaysTheDatabaseIsInUseAndTheCallRunsOnceItIsFree) {
    const int k = leadRight();
    ASSERT_GE(k, 0);
    const QStringList before = lines();
    lock();
    const int waitsBefore = waits();
    ASSERT_TRUE(userinput::Click(Panel(d).CLab(k)));
    settle();
    ASSERT_EQ(answers.shown.size(), 1) << qPrintable(shownTexts().join(" | "));
    EXPECT_TRUE(answers.shown[0].text.startsWith("The call could not be read from the database:"))
        << qPrintable(answers.shown[0].text);
    EXPECT_TRUE(answers.shown[0].text.contains(kInUse));
    // Zero would mean that no read met the lock, two that a later read waited for it again.
    EXPECT_EQ(waits() - waitsBefore, 1) << "the first refused read ends the waiting";
    EXPECT_EQ(lines(), before) << "nothing recorded";

    unlock();
    answers.shown.clear();
    ASSERT_TRUE(userinput::Click(Panel(d).CLab(k)));
    settle();
    EXPECT_TRUE(answers.shown.isEmpty()) << qPrintable(shownTexts().join(" | "));
    EXPECT_EQ(lines().size(), before.size() + 1) << "the call is danced and recorded";
}

TEST_F(LockedDatabase, SaveSaysTheDatabaseIsInUseOnceAndLeavesTheRoutineAsItWas) {
    const int k = leadRight();
    ASSERT_GE(k, 0);
    ASSERT_TRUE(userinput::Click(Panel(d).CLab(k)));
    settle();
    ASSERT_GE(d->MList.ListCount(), 3);
    answers.shown.clear();
    const QStringList before = lines();
    lock();
    // Taken just before the click, so that waits of the earlier steps don't count.
    const int waitsBefore = waits();
    ASSERT_TRUE(userinput::Click(d->CmdLab(1)));   // Save
    settle();
    ASSERT_EQ(answers.shown.size(), 1) << qPrintable(shownTexts().join(" | "));
    EXPECT_TRUE(answers.shown[0].text.startsWith("The routine could not be read from the database:"))
        << qPrintable(answers.shown[0].text);
    EXPECT_TRUE(answers.shown[0].text.contains(kInUse));
    EXPECT_EQ(waits() - waitsBefore, 1) << "the first refused read ends the waiting";
    EXPECT_EQ(lines(), before) << "no closing lines built from refused reads";
    EXPECT_FALSE(forms().printFrame().SFrame.Visible()) << "no save panel over an empty preview";

    // Once the lock is gone the same click closes the routine and opens the save panel.
    unlock();
    answers.shown.clear();
    ASSERT_TRUE(userinput::Click(d->CmdLab(1)));
    settle();
    EXPECT_TRUE(answers.shown.isEmpty()) << qPrintable(shownTexts().join(" | "));
    // Closing adds two lines: a routine of 3 lines grows to 5, and the "TO " line stands at index
    // 3, last but one.
    ASSERT_EQ(d->MList.ListCount(), before.size() + 2);
    EXPECT_TRUE(d->MList.List(d->MList.ListCount() - 2).startsWith("TO ")) << qPrintable(d->MList.List(d->MList.ListCount() - 2));
    // A bare "TO " trims to 2 characters; more than 3 needs at least one character of a name after
    // the space.
    EXPECT_GT(d->MList.List(d->MList.ListCount() - 2).trimmed().size(), 3) << "the end formation is named";
    EXPECT_TRUE(forms().printFrame().SFrame.Visible());
    EXPECT_GT(forms().printFrame().PList.ListCount(), 3) << "the routine is in the preview";

    // The editor's own Save with the lock back: nothing asked, nothing written, told once.
    PrintFrame& e = forms().printFrame();
    QWidget* box = e.NTxt.widget();
    box->setFocus();
    for (QChar c : QStringLiteral("LOCKED TRY")) {
        // The key code is 0 because the text argument carries the character; sendEvent delivers at
        // once, so the box is filled when the loop ends.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
    ASSERT_EQ(e.NTxt.Text(), "LOCKED TRY");
    // Counted before lock() and again only after unlock(), because the count itself needs to read
    // the database.
    const int rows = modulesRows();
    lock();
    answers.shown.clear();
    ASSERT_TRUE(userinput::Click(e.CmdBut(1)));
    ASSERT_EQ(answers.shown.size(), 1) << qPrintable(shownTexts().join(" | "));
    EXPECT_TRUE(answers.shown[0].text.startsWith("The routine library could not be read from the database:"))
        << qPrintable(answers.shown[0].text);
    EXPECT_TRUE(e.SFrame.Visible()) << "the save panel stays with the preview";
    unlock();
    EXPECT_EQ(modulesRows(), rows);
    answers.shown.clear();
    // The panel and the typed name outlived the refused attempt, so the same click now saves
    // without typing again.
    ASSERT_TRUE(userinput::Click(e.CmdBut(1)));
    ASSERT_EQ(answers.shown.size(), 1) << qPrintable(shownTexts().join(" | "));
    EXPECT_TRUE(answers.shown[0].text.startsWith("LOCKED TRY\r\nwill be saved as a new routine."));
    EXPECT_EQ(modulesRows(), rows + 1);
}

}  // namespace
