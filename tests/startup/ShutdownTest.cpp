// Shut-down, backup, switching the database, the screen watch and the speed dial on a running
// program.
#include "tests/startup/StartupSupport.h"

#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectString.h"
#include "platform/db/TableCursor.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

// ---- Shut-down ---------------------------------------------------------------------------------------

TEST_F(RunningTest, ExitStoresItsOptionsAndEndsHalfASecondLater) {
    MainFrame& mf = forms().mainFrame();
    mf.ShowTouch();
    // ViewMode is set so that the Value column of option 16 has something to prove: it must come
    // back as 2 below, next to the speed in the Text column of the same row.
    ViewMode = 2;
    forms().display().SpeedScroll.setValue(69);   // 160 BPM
    // The scripted answers are the usual message box results: 1 is OK, 2 Cancel, 6 Yes and 7 No.
    // They are used up in order, one for each box that needs a reply.
    script.answers = {6};
    EXPECT_TRUE(mf.close());
    EXPECT_EQ(shownCodes(), QStringList{"1032123"});
    // The text holds the speed and then the four TimingCorrection values, each as three digits
    // joined by plus signs. With 160 BPM and no corrections that gives 160+000+000+000+000.
    EXPECT_EQ(option(16, "Text").toString(), "160+000+000+000+000");
    EXPECT_EQ(option(16, "Value").toInt(), 2);
    EXPECT_EQ(option(26, "Value").toInt(), 2);   // the touch floor opens next time
    Logo& logo = forms().logo();
    EXPECT_FALSE(logo.ScreenTimer.running());
    EXPECT_TRUE(logo.EndTimer.running());
    // Closing releases the cursors in two stages. OptData keeps its connection while EndTimer is
    // still running, whereas FmData has already let go of its own.
    EXPECT_TRUE(logo.OptData.connection() != nullptr);    // stays open to the end
    EXPECT_TRUE(logo.FmData.connection() == nullptr);
    // Stopping one millisecond short and then adding it pins the delay at exactly 500 ms; a single
    // jump of 500 would also pass with a shorter delay.
    fake.clock.advance(499);
    EXPECT_FALSE(ended);
    fake.clock.advance(1);
    EXPECT_TRUE(ended);
}

// The window's place is stored at exit (Patter row 0, the status the voice companion reads too)
// and the next start opens the window there.
TEST_F(RunningTest, TheNextStartOpensWhereTheWindowWasLeft) {
    MainFrame& mf = forms().mainFrame();
    mf.MoveTwips(1500, 1200);   // 100, 80 pixels
    // The expected place is read from the frame itself, not computed from the twips, because the
    // platform may put the window somewhere slightly different from what was asked.
    const QPoint where = mf.frameGeometry().topLeft();
    script.answers = {6};
    EXPECT_TRUE(mf.close());
    auto conn = platform::Connection::open(base.path(), platform::databaseConnectString(), nullptr);
    ASSERT_TRUE(conn);
    platform::TableCursor patter("Patter");
    patter.setConnection(conn);
    patter.Refresh();
    patter.FindFirst("ID = 0");
    ASSERT_FALSE(patter.NoMatch());
    const QString status = patter.text("Name");
    // The record has fixed columns: XP at 0, the place at 16 to 26 and the scale in the last four,
    // so 16 + 11 + 4 = 31 characters. A field that outgrew its width would shift everything behind
    // it.
    EXPECT_EQ(status.size(), 31);
    EXPECT_EQ(status.left(2), "XP");
    // A width of -5 pads on the right, so a window at 100, 80 is stored as the letter C, then 100
    // and two spaces, then 80 and three spaces.
    EXPECT_EQ(status.mid(16, 11), QString("C%1%2").arg(QString::number(where.x()), -5).arg(QString::number(where.y()), -5));
    EXPECT_EQ(status.right(4), "S100");
    conn.reset();

    // The next start, on the same database.
    TearDown();
    // The base fixture's SetUp is called by name and the program folder is pointed back at base,
    // so that the second start reads the very database the first one wrote its placement to.
    StartupTest::SetUp();
    useProgramFolder(base.folder());
    load();
    forms().logo().onFormClick();
    // There, or as near as keeps the whole window on a screen that exists.
    QList<QRect> screens;
    for (QScreen* s : QGuiApplication::screens()) screens << s->availableGeometry();
    const QRect frame = forms().mainFrame().frameGeometry();
    // The stored point is paired with the new frame's size, since the size decides how far the
    // window must be pushed back to fit. The top is checked again on its own: no vertical
    // correction is accepted here.
    EXPECT_EQ(frame.topLeft(), startup::placeOnScreens(QRect(where, frame.size()), screens).topLeft());
    EXPECT_EQ(frame.top(), where.y());
}

// At every scale the window comes back where it was left, frame included, start after start: it
// neither creeps (a pixel left, a title bar up at every start) nor leaves any part of its frame
// off the screen.
TEST_F(RunningTest, EveryStartAtEveryScaleOpensTheWholeFrameWhereItWasLeft) {
    struct Scale {
        const char* name;
        // A function pointer picks the menu item from whichever MainFrame is current. A stored
        // reference to an item would dangle, because each restart tears the program down and
        // builds another window.
        platform::ui::Menu& (*item)(MainFrame&);
    };
    const Scale scales[] = {
        {"100", [](MainFrame& f) -> platform::ui::Menu& { return f.MenScale100; }},
        {"125", [](MainFrame& f) -> platform::ui::Menu& { return f.MenScale125; }},
        {"150", [](MainFrame& f) -> platform::ui::Menu& { return f.MenScale150; }},
        {"175", [](MainFrame& f) -> platform::ui::Menu& { return f.MenScale175; }},
    };
    // Runs one full exit and start on the same database. ASSERT_TRUE needs a function returning
    // void and leaves just this lambda when it fails, so the calling loop carries on.
    auto restart = [&] {
        script.answers = {6};
        ASSERT_TRUE(forms().mainFrame().close());
        TearDown();
        StartupTest::SetUp();
        useProgramFolder(base.folder());
        load();
        forms().logo().onFormClick();
        // The fake clock has to move before the messages are counted, so that anything the running
        // timers bring up in the first second is included.
        fake.clock.advance(1000);
        // A size larger than the screen is told once at a start, with the frame's own size.
        int told = 0;
        for (const auto& m : script.shown)
            if (m.text.contains(QLatin1String("is larger than this screen"))) {
                ++told;
                const QSize size = forms().mainFrame().frameGeometry().size();
                EXPECT_TRUE(m.text.contains(QStringLiteral("(%1 x %2)").arg(size.width()).arg(size.height())))
                    << qPrintable(m.text);
            }
        // Zero is fine too: whether the message appears depends on the scale and on the screen the
        // test happens to run on.
        EXPECT_LE(told, 1);
        // Emptied here so that the next restart counts its own messages and not those of earlier
        // starts.
        script.shown.clear();
    };
    QList<QRect> screens;
    for (QScreen* s : QGuiApplication::screens()) screens << s->availableGeometry();
    for (const Scale& scale : scales) {
        SCOPED_TRACE(scale.name);
        scale.item(forms().mainFrame()).Click();
        // Drops whatever the scale change itself reported, which must not be counted against the
        // first restart.
        script.shown.clear();
        MainFrame& mf = forms().mainFrame();
        mf.MoveTwips(1500, 1200);   // 100, 80 pixels
        // The reference place has to be one that the program would accept itself. Without this
        // step a large scale could start partly off the screen, and the first restart would
        // rightly move it.
        mf.KeepOnScreen();
        // Taken once for each scale and compared with all three starts. A drift of one pixel per
        // start would therefore show as 1, 2 and 3 pixels instead of being hidden by a fresh
        // reference each time.
        const QRect left = mf.frameGeometry();
        for (int start = 1; start <= 3; ++start) {
            restart();
            const QRect frame = forms().mainFrame().frameGeometry();
            EXPECT_EQ(frame.size(), left.size()) << "start " << start;
            EXPECT_EQ(frame.topLeft(), startup::placeOnScreens(QRect(left.topLeft(), frame.size()), screens).topLeft())
                << "start " << start;
            EXPECT_GE(frame.top(), screens.value(0).top()) << "start " << start << ": the title bar above the screen";
            EXPECT_GE(frame.left(), screens.value(0).left()) << "start " << start;
            bool whole = false;
            for (const QRect& s : screens) whole = whole || s.contains(frame);
            // A frame wider or higher than the first screen cannot lie wholly inside it, so that
            // case is let through; otherwise one single screen must contain all of it, not two
            // screens together.
            EXPECT_TRUE(whole || frame.width() > screens.value(0).width() || frame.height() > screens.value(0).height())
                << "start " << start << ": the frame lies partly off the screen";
        }
    }
}

// Key 26 still reads 1 although the touch floor is showing, which proves that the options are
// written after the question has been answered and not before.
TEST_F(RunningTest, NoToTheQuestionKeepsEverythingAndStoresNothing) {
    MainFrame& mf = forms().mainFrame();
    mf.ShowTouch();
    script.answers = {7};
    EXPECT_FALSE(mf.close());
    EXPECT_EQ(option(26, "Value").toInt(), 1);
    EXPECT_FALSE(forms().logo().EndTimer.running());
    EXPECT_TRUE(forms().logo().ScreenTimer.running());
}

TEST_F(RunningTest, UnsavedFormEditorWorkIsNamed) {
    FormEditorUnsaved = -1;
    MainFrame& mf = forms().mainFrame();
    mf.ShowTouch();
    // Yes to leaving, then No to the warning about unsaved work. The second No must cancel the
    // exit as completely as a No to the first question, so key 26 and EndTimer are checked again.
    script.answers = {6, 7};
    EXPECT_FALSE(mf.close());
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[1].code, "1042124");
    EXPECT_EQ(script.shown[1].text, "Changes have not been saved in\r\nForm Editor\r\nDo you want to proceed?");
    EXPECT_EQ(option(26, "Value").toInt(), 1);
    EXPECT_FALSE(forms().logo().EndTimer.running());
}

TEST_F(RunningTest, UnsavedPlaceOrder) {
    // Each row leaves the later flags set as well, so the table checks precedence and not just
    // naming: the display comes before the form editor, and that before the call editor. Flags use
    // -1 for true.
    const struct { int16_t display, form, call; const char* place; } cases[] = {
        {0, 0, 0, ""}, {-1, -1, -1, "Dance Display"}, {0, -1, -1, "Form Editor"}, {0, 0, -1, "Call Editor"},
    };
    for (const auto& c : cases) {
        DisplayUnsaved = c.display;
        FormEditorUnsaved = c.form;
        CallEditorUnsaved = c.call;
        EXPECT_EQ(MainFrame::UnsavedPlace(), c.place);
    }
    // These are globals that the next test would otherwise inherit.
    DisplayUnsaved = FormEditorUnsaved = CallEditorUnsaved = 0;
}

TEST_F(RunningTest, ClosingWhileMinimisedDoesNothing) {
    MainFrame& mf = forms().mainFrame();
    mf.setWindowState(Qt::WindowMinimized);
    int16_t cancel = 0;
    mf.onMDIFormQueryUnload(cancel, 0);
    // A nonzero cancel refuses the close. The handler is called directly with cancel at 0, so the
    // 1 can come from nowhere else.
    EXPECT_EQ(cancel, 1);
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(RunningTest, FileExitGoesThroughTheCloseQuestion) {
    script.answers = {6};
    forms().mainFrame().MenFileExit.Click();
    EXPECT_EQ(shownCodes(), QStringList{"1032123"});
    EXPECT_TRUE(forms().logo().EndTimer.running());
}

TEST_F(StartupTest, FailedStartEndsWithoutQuestions) {
    load();   // no database anywhere; the user cancels the choice
    ASSERT_EQ(DatabaseFailed, -1);
    script.shown.clear();
    int16_t cancel = 0;
    forms().mainFrame().onMDIFormQueryUnload(cancel, 0);
    // With DatabaseFailed set, cancel stays 0 and no box appears, yet the end still comes through
    // the same half-second delay as an ordinary exit.
    EXPECT_EQ(cancel, 0);
    EXPECT_TRUE(script.shown.isEmpty());
    fake.clock.advance(500);
    EXPECT_TRUE(ended);
}

// ---- Backup ----------------------------------------------------------------------------------------------

TEST_F(RunningTest, BackupIsAConsistentCopy) {
    QTemporaryDir target;
    const QString copy = target.filePath("CallbaseBackup.dat");
    // One answer serves two boxes: the Yes is for the opening question, and the closing note
    // 2121011 needs no scripted reply.
    script.answers = {6};
    fake.fileDialog.answers = {copy};
    forms().mainFrame().MakeBackup();
    ASSERT_EQ(fake.fileDialog.shown.size(), 1);
    EXPECT_EQ(fake.fileDialog.shown[0].request.title, "Make Backup Copy");
    EXPECT_EQ(fake.fileDialog.shown[0].request.fileName, "CallbaseBackup.dat");
    EXPECT_EQ(fake.fileDialog.shown[0].request.filter, "CallbaseBackup(*.dat)|*.dat|All Files(*.*)|*.*");
    EXPECT_EQ(shownCodes(), (QStringList{"9202124", "2121011"}));
    EXPECT_EQ(script.shown[1].text, "The database has been backed up as\r\n\r\n" + copy);
    // The copy is opened with the same connect string as the live database, so it must be a
    // complete database that the program could run on, not just a file of the right name.
    auto conn = platform::Connection::open(copy, platform::databaseConnectString(), nullptr);
    ASSERT_TRUE(conn);
    platform::TableCursor c("Options");
    c.setConnection(conn);
    c.Refresh();
    c.FindFirst("OptID = 3");
    EXPECT_EQ(c.field("Value").toInt(), 126);
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files), QStringList{"CallbaseBackup.dat"});   // no leftovers
}

TEST_F(RunningTest, BackupOntoItselfIsRefusedWithTheRetryQuestion) {
    const QString link = QDir(base.folder()).filePath("alias.dat");
    // The alias has a different path but leads to the same file, so comparing path texts would not
    // be enough to refuse it.
    ASSERT_TRUE(QFile::link(base.path(), link));
    // The first Yes starts the backup, the second retries after the database's own path and brings
    // up the dialog again for the alias, and the No ends it.
    script.answers = {6, 6, 7};
    fake.fileDialog.answers = {base.path(), link};
    // The whole file is read beforehand and compared byte for byte afterwards, because a refused
    // backup must not have opened the database for writing and cut it short.
    const QByteArray before = [&] { QFile f(base.path()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    forms().mainFrame().MakeBackup();
    EXPECT_EQ(shownCodes(), (QStringList{"9202124", "2122123", "2122123"}));
    EXPECT_EQ(script.shown[1].text, "You cannot backup the database on itself!\r\n\r\nRetry?");
    QFile f(base.path());
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(RunningTest, BackupRefusalsAndFailures) {
    // No to the first question: nothing at all.
    script.answers = {7};
    forms().mainFrame().MakeBackup();
    EXPECT_TRUE(fake.fileDialog.shown.isEmpty());

    // Unsaved routine: No stops before the dialog.
    script.shown.clear();
    DisplayUnsaved = -1;
    script.answers = {6, 7};
    forms().mainFrame().MakeBackup();
    EXPECT_EQ(shownCodes(), (QStringList{"9202124", "1042124"}));
    EXPECT_TRUE(fake.fileDialog.shown.isEmpty());
    DisplayUnsaved = 0;

    // No name chosen, then No to the retry.
    script.shown.clear();
    // The file dialog has no scripted answer here, which stands for leaving it without a name; the
    // retry question follows and No ends the backup.
    script.answers = {6, 7};
    forms().mainFrame().MakeBackup();
    EXPECT_EQ(shownCodes(), (QStringList{"9202124", "2112123"}));

    // A folder that does not exist: the error box, no success message.
    script.shown.clear();
    script.answers = {6, 1};
    fake.fileDialog.answers = {base.folder() + "/no/such/folder/x.dat"};
    forms().mainFrame().MakeBackup();
    // The failure is listed by its text, not by a seven-digit code, and the success code 2121011
    // must be missing from the list.
    EXPECT_EQ(shownCodes(), (QStringList{"9202124", "Error in Backup!"}));
}

// ---- Switching the database ----------------------------------------------------------------------------

TEST_F(RunningTest, OpenAcceptsANewerDatabaseAndRebindsEveryCursor) {
    // Option 3 holds the database version. 127 is above the required 126, so this shows that the
    // check is a minimum and not an exact match.
    FixtureBase newer({{"Options", optionsRows({{3, "127\t\\N"}})}});
    script.answers = {6, 1, 1};
    fake.fileDialog.answers = {newer.path()};
    forms().mainFrame().MenOpen.action()->trigger();
    EXPECT_EQ(shownCodes(), (QStringList{"1601123", "1621011", "1621011"}));
    // The note names the program as it is on this system.
    EXPECT_EQ(script.shown[2].text, "Please note: If a file 'Callbase.dat' exists in the same folder as the Velquorin "
                                    "program, the program will return to this database on restart. You must rename "
                                    "or relocate this file in order to permanently use a database outside the folder!");
    Logo& logo = forms().logo();
    EXPECT_EQ(logo.DatabasePath, newer.path());
    // Each cursor holds its own connection, so changing DatabasePath alone would leave them
    // reading the old file. The location record must also name the new file for the next start to
    // find it.
    EXPECT_EQ(logo.MvData.connection()->path(), newer.path());
    EXPECT_EQ(logo.OptData.connection()->path(), newer.path());
    EXPECT_EQ(readBaseLoc(), *startup::encodeBaseLocRecord(newer.path()));
}

TEST_F(RunningTest, OpenRefusesOlderOrInvalidFilesAndChangesNothing) {
    FixtureBase older({{"Options", optionsRows({{3, "100\t\\N"}})}});
    FixtureBase noRow({{"Options", optionsRows({{3, ""}})}});
    Logo& logo = forms().logo();
    // The older file answers with a message that quotes its version 100, so a second reply is
    // scripted for that box. The other file, further down, is refused without a message.
    script.answers = {6, 1};
    fake.fileDialog.answers = {older.path()};
    forms().mainFrame().onMenOpenClick();
    EXPECT_EQ(shownCodes(), (QStringList{"1601123", "1521011"}));
    EXPECT_EQ(script.shown[1].text, "This program requires Database 126 or higher. You must have an upgraded "
                                    "database ('Callbase.dat') to run it!\r\nOpen Error 100");

    script.shown.clear();
    script.answers = {6};
    fake.fileDialog.answers = {noRow.path()};
    forms().mainFrame().onMenOpenClick();
    EXPECT_EQ(shownCodes(), QStringList{"1601123"});   // nothing shown after the question

    EXPECT_EQ(logo.DatabasePath, base.path());
    EXPECT_EQ(logo.OptData.connection()->path(), base.path());
    // A lookup through the old cursor shows that it still works after two refused switches, not
    // merely that its path is unchanged.
    logo.OptData.FindFirst("OptID = 3");
    EXPECT_EQ(logo.OptData.field("Value").toInt(), 126);
    EXPECT_TRUE(readBaseLoc().isEmpty());
}

TEST_F(RunningTest, OpenThatCannotStoreTheLocationSwitchesNothing) {
    FixtureBase other;
    // The location record belongs in the program folder, so a folder that does not exist makes
    // storing it fail. The current database must then stay in use, or the running program and the
    // next start would disagree.
    useProgramFolder(programDir.filePath("missing-folder"));
    script.answers = {6, 1};
    fake.fileDialog.answers = {other.path()};
    forms().mainFrame().onMenOpenClick();
    EXPECT_EQ(shownCodes(), (QStringList{"1601123", "1532011"}));
    EXPECT_EQ(forms().logo().DatabasePath, base.path());
}

// ---- Speed dial --------------------------------------------------------------------------------------

TEST_F(RunningTest, CapAppliesToTheFloorInUse) {
    Display& square = forms().display();
    // Dial position 103 means 900 BPM, but a correction of 22 on the floor in use caps it at 384.
    // The capped figure is what gets shown and stored, and position 46, at 128, lies below the
    // cap.
    TimingCorrection = {22, 0, 0, 0};
    square.SpeedScroll.setValue(103);
    EXPECT_EQ(CurrentBPM, 384);
    EXPECT_EQ(square.SpeedLab.Caption(), "384 BPM");
    // OLE colours are ordered blue, green, red, so this is a light violet marking a capped speed;
    // an uncapped one goes back to white.
    EXPECT_EQ(square.SpeedLab.ForeColor(), 0xFFC4F0u);
    EXPECT_EQ(option(16, "Text").toString(), "384+022+000+000+000");
    square.SpeedScroll.setValue(46);
    EXPECT_EQ(square.SpeedLab.Caption(), "128 BPM");
    EXPECT_EQ(square.SpeedLab.ForeColor(), 0xFFFFFFu);

    TimingCorrection = {7, 0, 0, 0};
    square.SpeedScroll.setValue(103);
    EXPECT_EQ(CurrentBPM, 900);   // cap 960

    // The dial still stands at 103. All four corrections are 22, so no entry of the array could
    // explain the missing cap; it must come from the floor number.
    CurrentFloor = 3;             // the tutor: no cap
    TimingCorrection = {22, 22, 22, 22};
    forms().mainFrame().SpeedChanged();
    EXPECT_EQ(CurrentBPM, 900);
}

TEST_F(RunningTest, SetSpeedScrollClampsAndWritesNothing) {
    MainFrame& mf = forms().mainFrame();
    Display& square = forms().display();
    const QString before = option(16, "Text").toString();
    int speed = 2000;
    // The speed is passed by reference and comes back limited: 2000 becomes 900, the value of the
    // top position 103. Option 16 must not change, as this sets the dial from code.
    mf.SetSpeedScroll(speed);
    EXPECT_EQ(speed, 900);
    EXPECT_EQ(square.SpeedScroll.Value(), 103);
    EXPECT_EQ(square.SpeedLab.Caption(), "900 BPM");
    EXPECT_EQ(option(16, "Text").toString(), before);
    // While this flag is set, even a real change of the dial leaves option 16 alone. It has to be
    // cleared again, as it is global.
    SuppressEvents = -1;
    square.SpeedScroll.setValue(20);
    EXPECT_EQ(option(16, "Text").toString(), before);
    SuppressEvents = 0;
}

TEST_F(RunningTest, FollowingDialsMoveTogether) {
    MainFrame& mf = forms().mainFrame();
    int tutorPos = 0;
    QString tutorCaption;
    // A follower gives its floor number, a setter for the position and one for the caption with
    // its colour. It is skipped until that floor is marked as loaded.
    mf.SpeedDialFollowers.push_back({3, [&](int p) { tutorPos = p; },
                                     [&](const QString& c, platform::ui::OleColor) { tutorCaption = c; }, 0});
    forms().display().SpeedScroll.setValue(60);
    EXPECT_EQ(tutorPos, 0);        // the tutor is not set up yet
    // The flags count from 0 and the floors from 1, so index 2 belongs to floor 3. SpeedChanged
    // then passes on the position missed earlier: 60, which is 142 BPM.
    FormsLoaded[2] = '1';
    mf.SpeedChanged();
    EXPECT_EQ(tutorPos, 60);
    EXPECT_EQ(tutorCaption, "142 BPM");
    FormsLoaded[2] = '0';
}

// Moving either floor's real dial sets the speed, both dials and labels and Options key 16.
TEST_F(RunningTest, MovingTheRealDialsSetsTheSpeed) {
    MainFrame& mf = forms().mainFrame();
    Display& square = forms().display();
    mf.ShowHex();
    HexDisp& rect = forms().hexDisp();
    const struct { Display* moved; int position; int bpm; const char* text; } cases[] = {
        {&square, 78, 250, "250+003+003+003+003"},
        {&rect, 46, 128, "128+003+003+003+003"},
        {&rect, 103, 900, "900+003+003+003+003"},
        {&square, 4, 30, "030+003+003+003+003"},
    };
    // Corrections of 3 are small enough to leave 900 BPM uncapped, and they make the last four
    // groups of the stored text differ from zero.
    TimingCorrection = {3, 3, 3, 3};
    for (const auto& c : cases) {
        // Going through the Qt scroll bar tests the signal path from the widget, which setting the
        // value on SpeedScroll itself might bypass.
        QScrollBar* bar = qobject_cast<QScrollBar*>(c.moved->SpeedScroll.widget());
        ASSERT_TRUE(bar);
        bar->setValue(c.position);   // as the user's drag or click leaves it
        EXPECT_EQ(CurrentBPM, c.bpm) << c.position;
        // Both dials are checked whichever one was moved, so a change must travel from the square
        // to the rectangle and back the other way.
        EXPECT_EQ(square.SpeedScroll.Value(), c.position);
        EXPECT_EQ(rect.SpeedScroll.Value(), c.position);
        EXPECT_EQ(square.SpeedLab.Caption(), QString::number(c.bpm) + " BPM");
        EXPECT_EQ(rect.SpeedLab.Caption(), QString::number(c.bpm) + " BPM");
        EXPECT_EQ(option(16, "Text").toString(), c.text);
    }
}

// ---- Display modes ----------------------------------------------------------------------------------

TEST_F(RunningTest, DisplayModesShowOneChildWithItsCaptionAndSize) {
    MainFrame& mf = forms().mainFrame();
    // Sizes are in twips, 15 to a pixel: 12300 by 9360 is 820 by 624 pixels. The height 8740 is no
    // whole number of pixels, hence the tolerance of 15 below.
    const struct { int mode; const char* caption; double width, height; bool calib; } cases[] = {
        {1, "VELQUORIN -SQUARE", 12300, 9360, true},
        {2, "VELQUORIN -RECTANGLE", 12300, 9360, true},
        {3, "VELQUORIN -TUTOR", 12300, 9360, false},
        {4, "VELQUORIN -CALL EDITOR", 12300, 9360, false},
        {5, "VELQUORIN -RECTANGLE EDITOR", 12300, 9360, false},
        {6, "VELQUORIN -FORMATION EDITOR", 12300, 9360, false},
        {7, "VELQUORIN -REC FORMATION EDITOR", 12300, 9360, false},
        {8, "VELQUORIN -TOUCHSCREEN", 12870, 8740, true},
        {9, "VELQUORIN -RECTANGLE", 15300, 9360, true},
    };
    for (const auto& c : cases) {
        mf.ChScreen(int16_t(c.mode));
        EXPECT_EQ(mf.windowTitle(), c.caption);
        EXPECT_NEAR(mf.Width(), c.width, 15) << c.mode;
        EXPECT_NEAR(mf.Height(), c.height, 15) << c.mode;
        EXPECT_EQ(mf.MenCalib.Enabled(), c.calib) << c.mode;
        EXPECT_EQ(mf.visibleChild(), mf.childWindow(int16_t(c.mode)));
        // FrameWidth has to be up to date as soon as ChScreen returns, without waiting for the
        // next tick of the screen watch.
        EXPECT_EQ(FrameWidth, float(mf.Width()));
    }
    EXPECT_EQ(mf.childWindow(9), mf.childWindow(2));   // one rectangle window, two layouts
}

TEST_F(RunningTest, TutorModeTurnsTheExternalViewIntoCheckers) {
    ViewMode = 2;
    forms().mainFrame().ShowTutor();
    EXPECT_EQ(ViewMode, 1);
    EXPECT_EQ(CurrentFloor, 3);
}

TEST_F(RunningTest, RegisteredChildWindowReplacesThePlaceholder) {
    auto owned = std::make_unique<QWidget>();   // the window owner of the program would own it
    QWidget* editor = owned.get();
    int setUps = 0;
    // The callback must set the loaded flag itself; index 5 belongs to mode 6. The frame gets a
    // bare pointer, and the widget stays owned by the test.
    MainFrame::registerChildWindow(6, [&]() -> QWidget* {
        ++setUps;
        FormsLoaded[5] = '1';
        return editor;
    });
    MainFrame& mf = forms().mainFrame();
    mf.MenFormEditor.Click();
    // Leaving for the square and coming back is what shows that the window is set up once and then
    // reused.
    mf.ShowSquare();
    mf.MenFormEditor.Click();
    EXPECT_EQ(setUps, 1);
    EXPECT_EQ(mf.visibleChild(), editor);
    EXPECT_FALSE(mf.MenView.Enabled());
    // The registration is static and would outlive this test, while its callback refers to local
    // variables that are gone once the test returns.
    MainFrame::registerChildWindow(6, nullptr);
}

TEST_F(RunningTest, SessionKeptWhenLeavingTheSquare) {
    SessionRole = 2;
    script.answers = {7};
    // Cleared first, so that the -1 below can only come from the refused change of screen. The
    // mode stays at 1, the square.
    CancelFlag = 0;
    forms().mainFrame().ChScreen(3);
    EXPECT_EQ(CancelFlag, -1);
    EXPECT_EQ(forms().mainFrame().DisplayMode(), 1);
    SessionRole = 0;
}

TEST_F(RunningTest, UpdateListsWithNothingPendingAsksFirst) {
    script.answers = {7};
    forms().mainFrame().onMenUpdateClick();
    EXPECT_EQ(shownCodes(), QStringList{"1012124"});
    script.shown.clear();
    // With changes pending, the question is skipped: the update goes straight to its closing note
    // and clears the flag.
    ListsChanged = -1;
    script.answers = {1};
    forms().mainFrame().onMenUpdateClick();
    EXPECT_EQ(shownCodes(), QStringList{"1021031"});
    EXPECT_EQ(ListsChanged, 0);
}

TEST_F(RunningTest, ShowQuickStartMenuStoresKey25) {
    MainFrame& mf = forms().mainFrame();
    ASSERT_TRUE(mf.MenShowQuick.Checked());
    mf.MenShowQuick.Click();
    EXPECT_FALSE(mf.MenShowQuick.Checked());
    EXPECT_EQ(option(25, "Value").toInt(), 0);
}

TEST_F(RunningTest, StandAlonePlayerFirstOpensTheStartCollection) {
    MainFrame& mf = forms().mainFrame();
    PlayerStart = 31;
    mf.ShowPlayer2();
    EXPECT_EQ(mf.PlayerCollection, 31);
    EXPECT_EQ(mf.DisplayMode(), 2);   // 31 or more: on the rectangle floor
    // PlayerStart is used up by the first opening. Later calls choose by the floor in view: 31
    // with the rectangle showing, 1 with the square.
    EXPECT_EQ(PlayerStart, 0);
    mf.ShowPlayer2();
    EXPECT_EQ(mf.PlayerCollection, 31);   // follows the visible rectangle
    mf.ShowSquare();
    mf.ShowPlayer2();
    EXPECT_EQ(mf.PlayerCollection, 1);
}

// ---- Screen watch and Screen menu ---------------------------------------------------------------------

TEST_F(RunningTest, SecondaryScreenQuestionOnceThenCancelMovesTheWindow) {
    MainFrame& mf = forms().mainFrame();
    ASSERT_EQ(ScreenMode, 1);
    // Puts a little over a third of the window beyond the left edge: at a width of 12300 twips the
    // left side lands at -4400.
    mf.MoveTwips(-mf.Width() / 3 - 300, 1000);
    script.answers = {2};
    fake.clock.advance(1000);
    EXPECT_EQ(shownCodes(), QStringList{"0002142"});
    EXPECT_EQ(ScreenMode, 1);
    EXPECT_NEAR(mf.Left(), 500, 15);
    EXPECT_NEAR(mf.Top(), 500, 15);
    // Three more ticks bring no further box. ScreenMode is still 1, but Cancel has moved the
    // window back to 500, 500, so there is nothing left to ask about.
    fake.clock.advance(3000);
    EXPECT_EQ(script.shown.size(), 1);
}

TEST_F(RunningTest, SecondaryScreenAnswers) {
    MainFrame& mf = forms().mainFrame();
    mf.MoveTwips(30000, 1000);
    script.answers = {6};
    fake.clock.advance(1000);
    // Yes changes ScreenMode from 1 to 3, and that alone stops the question, as the window is not
    // moved back here.
    EXPECT_EQ(ScreenMode, 3);
    fake.clock.advance(1000);
    EXPECT_EQ(script.shown.size(), 1);   // asked only while ScreenMode is 1
}

TEST_F(RunningTest, WatchFollowsTheWindowAndPortraitRestoresIt) {
    MainFrame& mf = forms().mainFrame();
    fake.clock.advance(1000);
    // One pixel, 15 twips, is enough for the watch to take over the new place at its next tick.
    mf.MoveTwips(mf.Left() + 15, mf.Top());
    fake.clock.advance(1000);
    EXPECT_EQ(FrameLeft, float(std::round(mf.Left())));
    const float left = FrameLeft, top = FrameTop, width = FrameWidth, height = FrameHeight;

    setPrimaryScreenOverride(QSizeF(9000, 15000));
    // The window is moved and resized while the screen is upright. The watch must not record this
    // as the place to return to, or the landscape checks below would find 3000 and 6000.
    mf.MoveTwips(3000, 3000, 6000, 6000);
    fake.clock.advance(1000);
    EXPECT_EQ(Portrait, -1);
    setPrimaryScreenOverride(QSizeF(24000, 15000));
    fake.clock.advance(1000);
    EXPECT_EQ(Portrait, 0);
    EXPECT_NEAR(mf.Left(), left, 15);
    EXPECT_NEAR(mf.Top(), top, 15);
    EXPECT_NEAR(mf.Width(), width, 15);
    EXPECT_NEAR(mf.Height(), height, 15);
}

TEST_F(RunningTest, ScreenMenuNoPutsTheWindowBack) {
    MainFrame& mf = forms().mainFrame();
    mf.MoveTwips(3000, 3000);
    script.answers = {1, 7};
    // Cancelling at the first box, tried further down, needs no input; here 400 is tried out
    // before the question, so No has to undo the move as well as leave TopBarOffset at 0.
    script.inputs = {"400"};   // the box's default, confirmed
    mf.onMenScreenClick();
    EXPECT_EQ(shownCodes(), (QStringList{"6008031", "6012123"}));
    EXPECT_NEAR(mf.Top(), 3000, 15);
    EXPECT_EQ(TopBarOffset, 0);

    script.answers = {2};
    mf.onMenScreenClick();
    EXPECT_NEAR(mf.Top(), 3000, 15);
}

TEST_F(RunningTest, ScreenMenuYesStoresTheOffset) {
    MainFrame& mf = forms().mainFrame();
    mf.MoveTwips(3000, 3000);
    script.answers = {1, 6};
    script.inputs = {"400"};
    mf.onMenScreenClick();
    // The offset is taken off the top: 3000 - 400 = 2600 twips. It is kept in TopBarOffset and, as
    // text, under key 29.
    EXPECT_NEAR(mf.Top(), 2600, 15);
    EXPECT_EQ(TopBarOffset, 400);
    EXPECT_EQ(option(29, "Text").toString(), "400");
}

TEST_F(StartupTest, MessageBoxKeepsToTheScreenFamilyRule) {
    Logo& logo = forms().logo();
    // Both coordinates lie outside the screen, one on each side. CheckScreen brings the box back
    // with a margin of 200 twips: left to 200, and top to 15000 - 6850 - 200 = 7950.
    logo.Move(-3000, 20000, 8250, 6850);
    logo.CheckScreen();
    EXPECT_NEAR(logo.Left(), 200, 15);
    EXPECT_NEAR(logo.Top(), 15000 - 6850 - 200, 15);
}
