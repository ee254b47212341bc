// The road from the splash window's load to the main frame, on fixture databases, driven by the
// fake clock.
#include "tests/startup/StartupSupport.h"

#include "platform/ui/GlControl.h"

#include "platform/db/Connection.h"
#include "engine/Display.h"
#include "platform/db/ConnectString.h"
#include "shell/HelpFrame.h"
#include "shell/QuickStart.h"

#include <QDir>

namespace {
bool endsWith(const QString& text, const QString& tail) { return text.endsWith(tail); }
}

TEST_F(StartupTest, ValidDatabaseStartsThroughTheSplashWait) {
    FixtureBase base;
    ASSERT_TRUE(base.ok()) << base.error().toStdString();
    useProgramFolder(base.folder());
    load();
    Logo& logo = forms().logo();
    EXPECT_EQ(DatabaseFailed, 0);
    EXPECT_EQ(logo.DatabasePath, base.path());
    EXPECT_TRUE(logo.LTimer.running());
    EXPECT_TRUE(logo.ScreenTimer.running());
    EXPECT_EQ(logo.FmData.recordSource(), "SELECT * FROM Formations ORDER BY [Index];");
    EXPECT_EQ(logo.VLab.Caption(), "Version 1.26");

    fake.clock.advance(4999);
    EXPECT_EQ(logo.MainShowRuns, 0);
    fake.clock.advance(1);
    EXPECT_EQ(logo.MainShowRuns, 1);
    EXPECT_EQ(Started, -1);
    MainFrame& mf = forms().mainFrame();
    EXPECT_TRUE(mf.isVisible());
    EXPECT_FALSE(logo.isVisible());
    EXPECT_EQ(mf.windowTitle(), "VELQUORIN -SQUARE");
    EXPECT_EQ(mf.DisplayMode(), 1);
    EXPECT_EQ(CurrentBPM, 128);   // shipped key 16: 128 and calibration 0
    EXPECT_EQ(TimingCorrection, (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(ViewMode, 1);
    EXPECT_TRUE(logo.DTimer.running());

    fake.clock.advance(1000);
    EXPECT_FALSE(logo.DTimer.running());
    EXPECT_TRUE(forms().hasQuickStart());          // shipped key 25 = 1
    EXPECT_TRUE(forms().quickStart().isVisible());
    // It belongs to the main window, so a window manager keeps it in front of it (shown after the
    // main window was raised, it opened behind it); voice calling is offered beside the others.
    EXPECT_EQ(forms().quickStart().window()->parentWidget(), &mf);
    EXPECT_TRUE(forms().quickStart().VoiceBut.Visible());
    EXPECT_TRUE(forms().quickStart().StepLab(1).Caption().contains("voice companion"));
    EXPECT_EQ(option(31, "Value").toInt(), 0);     // StartMode stored
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(StartupTest, ClickOnTheSplashStartsAtOnceAndOnlyOnce) {
    FixtureBase base;
    useProgramFolder(base.folder());
    load();
    forms().logo().onFormClick();
    EXPECT_EQ(forms().logo().MainShowRuns, 1);
    EXPECT_EQ(Started, -1);
    fake.clock.advance(6000);
    EXPECT_EQ(forms().logo().MainShowRuns, 1);
}

TEST_F(StartupTest, StoredOptionsAreAppliedRowByRow) {
    // The stored in-window 3D view needs OpenGL, which this offscreen platform declares present.
    struct GlPresent {
        GlPresent() { platform::ui::SetOpenGLAvailable(true); }
        ~GlPresent() { platform::ui::SetOpenGLAvailable(std::nullopt); }
    } gl;
    FixtureBase base({{"Options", optionsRows({{16, "0\t250+007+022+003+003"},
                                               {29, "0\t400"},
                                               {30, "1027\t\\N"},
                                               {11, "1\t\\N"},
                                               {25, "0\t\\N"},
                                               {31, "0\t\\N"}})}});
    ASSERT_TRUE(base.ok());
    useProgramFolder(base.folder());
    load();
    const float chosenTop = FrameTop;
    forms().logo().onFormClick();
    MainFrame& mf = forms().mainFrame();
    EXPECT_EQ(TimingCorrection, (std::array<double, 4>{7, 22, 3, 3}));
    EXPECT_EQ(ViewMode, 0);
    // In the in-window 3D view on the square the second value applies: l = 25, cap 384.
    EXPECT_EQ(CurrentBPM, 250);
    EXPECT_FALSE(forms().display().CalibLab.Visible());   // calibrated: no "Calibrate" label
    EXPECT_EQ(forms().display().SpeedScroll.Value(), 78);   // 250 BPM on the dial
    EXPECT_EQ(forms().display().SpeedLab.Caption(), "250 BPM");
    EXPECT_EQ(TopBarOffset, 400);
    EXPECT_NEAR(mf.Top(), FrameTop - 400, 15);
    (void)chosenTop;
    const auto& cm = mf.StartOptions.callMode;
    EXPECT_TRUE(cm[11] && cm[2] && cm[1]);
    EXPECT_FALSE(cm[3] || cm[4] || cm[5] || cm[6] || cm[7] || cm[8] || cm[9] || cm[10]);
    EXPECT_TRUE(mf.StartOptions.wide);
    EXPECT_NEAR(mf.Width(), 15300, 15);   // WIDE: mode 1 is 15300 wide
    fake.clock.advance(1000);
    EXPECT_FALSE(forms().hasQuickStart());
}

TEST_F(StartupTest, ShortSpeedTextGivesTheDefaults) {
    FixtureBase base({{"Options", optionsRows({{16, "2\t128+003+003+003"}})}});
    useProgramFolder(base.folder());
    load();
    forms().logo().onFormClick();
    EXPECT_EQ(TimingCorrection, (std::array<double, 4>{3, 3, 3, 3}));
    EXPECT_EQ(CurrentBPM, 128);
    EXPECT_TRUE(forms().display().CalibLab.Visible());
    EXPECT_EQ(forms().display().SpeedScroll.Value(), 46);
    EXPECT_EQ(ViewMode, 2);
    // Nothing was written back while the options were applied.
    EXPECT_EQ(option(16, "Text").toString(), "128+003+003+003");
}

TEST_F(StartupTest, TouchStartFloor) {
    FixtureBase base({{"Options", optionsRows({{26, "2\t\\N"}})}});
    useProgramFolder(base.folder());
    load();
    forms().logo().onFormClick();
    EXPECT_EQ(forms().mainFrame().DisplayMode(), 8);
    EXPECT_EQ(CurrentFloor, 5);
    EXPECT_EQ(forms().mainFrame().windowTitle(), "VELQUORIN -TOUCHSCREEN");
}

// ---- The database search -----------------------------------------------------------------------

TEST_F(StartupTest, ProgramFolderWinsOverTheLocationFile) {
    FixtureBase here;
    FixtureBase other({{"Options", optionsRows({{3, "125\t\\N"}})}});
    useProgramFolder(here.folder());
    writeBaseLoc(*startup::encodeBaseLocRecord(other.path()));
    load();
    EXPECT_EQ(DatabaseFailed, 0);
    EXPECT_EQ(forms().logo().DatabasePath, here.path());
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(StartupTest, LocationFileWithOneRecordFindsTheDatabase) {
    FixtureBase base;
    writeBaseLoc(*startup::encodeBaseLocRecord(base.path()));
    load();
    EXPECT_EQ(DatabaseFailed, 0);
    EXPECT_EQ(forms().logo().DatabasePath, base.path());
    EXPECT_EQ(BaseLocFile, 0);   // closed after reading
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(StartupTest, LocationFileNamingAMissingFile) {
    writeBaseLoc(*startup::encodeBaseLocRecord(programDir.filePath("gone/Callbase.dat")));
    load();
    EXPECT_EQ(DatabaseFailed, -1);
    EXPECT_EQ(shownCodes(), QStringList{"1523011"});
    EXPECT_TRUE(forms().logo().LastReport.startsWith(
        "The Database indicated in the 'baseloc.res' file could not be found. Please refer to Troubleshooting CASE 2"));
    EXPECT_TRUE(endsWith(forms().logo().LastReport, "Database: " + programDir.filePath("gone/Callbase.dat")));
    EXPECT_FALSE(forms().logo().LTimer.running());
}

TEST_F(StartupTest, DamagedLocationRecordIsReportedNotFollowed) {
    writeBaseLoc(QByteArray(100, '\x01'));
    load();
    EXPECT_EQ(DatabaseFailed, -1);
    EXPECT_TRUE(forms().logo().LastReport.startsWith("The Database indicated in the 'baseloc.res' file could not be found."));
}

TEST_F(StartupTest, LocationFileNamingAFileThatIsNoDatabase) {
    const QString junk = programDir.filePath("junk.dat");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database at all");
    f.close();
    writeBaseLoc(*startup::encodeBaseLocRecord(junk));
    load();
    EXPECT_TRUE(forms().logo().LastReport.startsWith(
        "The Database indicated in the 'baseloc.res' file is not accessible. Please refer to Troubleshooting CASE 2"));
}

TEST_F(StartupTest, InvalidDatabaseInTheProgramFolder) {
    FixtureBase base({{"Options", optionsRows({{3, ""}})}});   // no row 3
    useProgramFolder(base.folder());
    load();
    EXPECT_EQ(DatabaseFailed, -1);
    EXPECT_EQ(forms().logo().LastReport,
              "The Database is not valid or not accessible. Please refer to Troubleshooting CASE 2\r\n\r\n"
              "Reason: not a database of this program (Options row 3, the version, is missing)\r\n\r\nProgram: " +
                  base.folder() + "\r\n\r\nDatabase: " + base.path());
}

TEST_F(StartupTest, TwoRecordLocationFileAsksForTheFile) {
    FixtureBase base;
    writeBaseLoc(*startup::encodeBaseLocRecord(base.path()) + *startup::encodeBaseLocRecord(base.path()));
    script.answers = {1, 1};   // OK to pick, OK to the hint
    fake.fileDialog.answers = {base.path()};
    load();
    EXPECT_EQ(shownCodes(), (QStringList{"1501031", "1511011"}));
    ASSERT_EQ(fake.fileDialog.shown.size(), 1);
    EXPECT_EQ(script.shown[1].text,
              "In the next window, select the database 'Callbase.dat' from the Velquorin program folder or from "
              "another folder.");
    EXPECT_EQ(fake.fileDialog.shown[0].request.title, "Locate database file 'CallBase.dat' in the Velquorin program folder");
    EXPECT_EQ(fake.fileDialog.shown[0].request.filter, "CallBase(*.dat)|*.dat|All Files(*.*)|*.*");
    EXPECT_EQ(DatabaseFailed, 0);
    EXPECT_EQ(forms().logo().DatabasePath, base.path());
    // The choice is stored as exactly one record.
    EXPECT_EQ(readBaseLoc(), *startup::encodeBaseLocRecord(base.path()));
}

TEST_F(StartupTest, NotPickingADatabase) {
    script.answers = {2};   // Cancel
    load();
    EXPECT_EQ(forms().logo().LastReport, "A Database has not been selected. Please refer to Troubleshooting CASE 2"
                                         "\r\n\r\nProgram: " + programDir.path());
}

// A folder named Callbase.dat in the program folder is no database: the user is asked for the file,
// and nothing is written to baseloc.res when none is chosen (a chosen one is stored, see above).
TEST_F(StartupTest, AFolderInTheDatabasesPlaceWritesNoLocationFile) {
    ASSERT_TRUE(QDir(programDir.path()).mkdir("Callbase.dat"));
    script.answers = {2};   // Cancel the pick
    load();
    EXPECT_EQ(DatabaseFailed, -1);
    EXPECT_EQ(shownCodes().value(0), "1501031");
    EXPECT_TRUE(forms().logo().LastReport.startsWith("A Database has not been selected."));
    EXPECT_FALSE(QFile::exists(programDir.filePath("baseloc.res")));
}

TEST_F(StartupTest, CancelledFileChoiceWithoutRetryGivesCaseOne) {
    script.answers = {1, 1, 7};   // pick, hint, no retry
    load();
    EXPECT_EQ(shownCodes(), (QStringList{"1501031", "1511011", "1512123", "1523011"}));
    EXPECT_TRUE(forms().logo().LastReport.startsWith(
        "The selected Database cannot be used with your program version. Please refer to Troubleshooting CASE 1"));
    EXPECT_TRUE(forms().logo().LastReport.endsWith(" Version -1"));
}

TEST_F(StartupTest, PickedFileThatIsNotADatabase) {
    script.answers = {1, 1};
    fake.fileDialog.answers = {programDir.filePath("nothing.dat")};
    load();
    EXPECT_TRUE(forms().logo().LastReport.startsWith(
        "The selected Database is not accessible. Please refer to Troubleshooting CASE 2"));
    EXPECT_TRUE(readBaseLoc().isEmpty());
}

TEST_F(StartupTest, Version125ReachesTheCaseOneReport) {
    FixtureBase base({{"Options", optionsRows({{3, "125\t\\N"}})}});
    useProgramFolder(base.folder());
    script.answers = {7};   // do not select another file
    load();
    EXPECT_EQ(shownCodes(), (QStringList{"1512123", "1523011"}));
    EXPECT_EQ(script.shown[0].text, "The selected Database 125 cannot be used with Version 1.26\r\n\r\nSelect another database file?");
    EXPECT_EQ(DatabaseFailed, -1);
    EXPECT_EQ(forms().logo().LastReport,
              "The selected Database cannot be used with your program version. Please refer to Troubleshooting CASE 1"
              "\r\n\r\nProgram: " + base.folder() + " Version 126\r\n\r\nDatabase: " + base.path() + " Version 125");
    EXPECT_TRUE(QFile::exists(base.path()));   // no database file is ever deleted
}

TEST_F(StartupTest, WrongVersionThenPickingAGoodOne) {
    FixtureBase old({{"Options", optionsRows({{3, "127\t\\N"}})}});
    FixtureBase good;
    useProgramFolder(old.folder());
    script.answers = {6, 1};   // select another file, hint
    fake.fileDialog.answers = {good.path()};
    load();
    EXPECT_EQ(DatabaseFailed, 0);
    EXPECT_EQ(forms().logo().DatabasePath, good.path());
    EXPECT_EQ(readBaseLoc(), *startup::encodeBaseLocRecord(good.path()));
}

TEST_F(StartupTest, VersionZeroIsNotValid) {
    FixtureBase base({{"Options", optionsRows({{3, "0\t\\N"}})}});
    useProgramFolder(base.folder());
    load();
    EXPECT_EQ(forms().logo().LastReport,
              "The Database is not valid or could not be accessed. Please refer to Troubleshooting CASE 2"
              "\r\n\r\nReason: the version in Options row 3 is 0"
              "\r\n\r\nProgram: " + base.folder() + " Version 126\r\n\r\nDatabase: " + base.path());
}

TEST_F(StartupTest, TooLongPathIsRefusedAndTheLocationFileKept) {
    writeBaseLoc("keep me");
    EXPECT_FALSE(forms().logo().StoreBaseLoc("/" + QString(120, 'x')));
    EXPECT_EQ(shownCodes(), QStringList{"1531011"});
    EXPECT_EQ(readBaseLoc(), "keep me");
}

TEST_F(StartupTest, UnwritableProgramFolderReportsTheFailedWrite) {
    useProgramFolder(programDir.filePath("missing-folder"));
    EXPECT_FALSE(forms().logo().StoreBaseLoc("/data/Callbase.dat"));
    EXPECT_EQ(shownCodes(), QStringList{"1532011"});
}
