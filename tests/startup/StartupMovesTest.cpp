// The moves the square floor's passes test are read while the splash waits, so that after the
// wait only the floor's set-up and its first pass remain; the floor offers what it offers after
// the moves are read afresh.
#include "tests/startup/StartupSupport.h"

#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>

namespace {

// What the call labels offer: caption, shown, colour and move of each.
QStringList Offered(Display& square) {
    QStringList out;
    for (const console::CallLabel& l : square.parts->calls.availability.labels)
        out << QStringLiteral("%1|%2|%3|%4").arg(l.caption).arg(l.visible).arg(l.colour).arg(l.tag);
    return out;
}

}  // namespace

TEST_F(StartupTest, TheMovesAreReadWhileTheSplashWaits) {
    FixtureBase base;
    ASSERT_TRUE(base.ok()) << base.error().toStdString();
    useProgramFolder(base.folder());
    load();
    QCoreApplication::processEvents();   // the splash waits; the main windows are built meanwhile
    ASSERT_TRUE(forms().hasDisplay());
    Display& square = forms().display();
    EXPECT_EQ(square.parts->calls.catalog().moveReads(), 1) << "read while the splash waits";

    fake.clock.advance(5000);   // the end of the wait: the main window and the floor's set-up
    ASSERT_EQ(forms().logo().MainShowRuns, 1);
    EXPECT_EQ(square.parts->calls.catalog().moveReads(), 1) << "the set-up keeps the moves read";
    fake.clock.advance(1000);   // the first formation and the first pass
    ASSERT_GT(square.FormList.Tag().toInt(), 0);
    EXPECT_EQ(square.parts->calls.catalog().moveReads(), 1);
    const QStringList offered = Offered(square);
    EXPECT_TRUE(offered.join(u'\n').contains(QStringLiteral("|1|"))) << "some call is shown";

    // Update Lists reads everything afresh: the floor offers the same calls.
    script.answers = {6, 1};   // "Nothing to update -proceed anyway?" Yes; then OK
    forms().mainFrame().MenUpdate.Click();
    EXPECT_EQ(square.parts->calls.catalog().moveReads(), 2);
    const QStringList again = Offered(square);
    EXPECT_TRUE(again == offered) << qPrintable(offered.join(u' ')) << "\n" << qPrintable(again.join(u' '));
}

TEST_F(StartupTest, AWriteToTheMovesDuringTheSplashWaitIsReadAtTheSetUp) {
    FixtureBase base;
    ASSERT_TRUE(base.ok()) << base.error().toStdString();
    useProgramFolder(base.folder());
    load();
    QCoreApplication::processEvents();
    ASSERT_TRUE(forms().hasDisplay());
    Display& square = forms().display();
    ASSERT_EQ(square.parts->calls.catalog().moveReads(), 1);
    ASSERT_TRUE(forms().logo().connection()->execScript(
        QStringLiteral("UPDATE Moves SET Move = Move WHERE rowid = (SELECT min(rowid) FROM Moves);")));
    forms().logo().onFormClick();   // the splash clicked: the wait ends at once
    ASSERT_EQ(forms().logo().MainShowRuns, 1);
    EXPECT_EQ(square.parts->calls.catalog().moveReads(), 2) << "the moves changed after they were read";
}
