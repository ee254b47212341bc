// Screen scaling: the base layout in table Fields, the four sizes and the round trips between
// them, on the square floor window and on a small window registered as the rectangle floor.
#include "tests/common/CallPanelOf.h"
#include "tests/display/DisplayFixture.h"

#include "platform/db/Connection.h"
#include "floor/FloorParts.h"
#include "platform/ui/Controls.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/ScaleLayout.h"
#include "viewer3d/scene/Scene.h"

#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include <map>

namespace {

using platform::ui::Control;
using platform::ui::Form;
using platform::ui::Twips;

// The look of a control (or window): what scaling changes and must give back.
struct Look {
    // The defaulted comparison is exact, with no tolerance: a round trip that leaves a width one
    // twip off, or a font at 8 instead of 8.25, counts as a difference.
    double left, top, width, height, font;
    bool operator==(const Look&) const = default;
};
// googletest finds this operator by argument lookup and prints both looks when a comparison fails;
// without it the message would show raw bytes.
std::ostream& operator<<(std::ostream& os, const Look& l) {
    return os << "{" << l.left << ", " << l.top << ", " << l.width << ", " << l.height << ", font " << l.font << "}";
}

Look lookOf(const Control& c) { return {c.Left(), c.Top(), c.Width(), c.Height(), c.FontSize()}; }
// A window is given font 0 here, so the font never decides a comparison between two window looks.
Look lookOf(const Form& f) { return {f.Left(), f.Top(), f.Width(), f.Height(), 0}; }

// Element 0 is the window itself and control i of the list stands at i + 1. Tests that walk the
// result beside controls() have to shift by one.
std::vector<Look> looks(const Form& f) {
    std::vector<Look> out{lookOf(f)};
    for (const Control* c : f.controls()) out.push_back(lookOf(*c));
    return out;
}

// Every row of Fields: Index -> Left, Top, Width, CWidth, CLeft, CTop (Null as an invalid QVariant).
using FieldRows = std::map<int, std::vector<QVariant>>;
// Column 0 becomes the key, so the vector starts one column later: [0] Left, [1] Top, [2] Width,
// [3] CWidth, [4] CLeft, [5] CTop. The tests below address the columns by these positions.
FieldRows fieldRows() {
    FieldRows rows;
    platform::Statement st(*forms().logo().connection(),
                           "SELECT \"Index\", \"Left\", Top, Width, CWidth, CLeft, CTop FROM Fields ORDER BY \"Index\"");
    while (st.step()) {
        std::vector<QVariant> v;
        for (int i = 1; i <= 6; ++i) v.push_back(st.column(i));
        rows[st.column(0).toInt()] = v;
    }
    return rows;
}

// Keeps what lies outside 1000 to 8999, the range of the base rows. Both edges matter: 999 and
// 9000 are kept, 1000 and 8999 are dropped.
FieldRows rowsOutside(const FieldRows& all) {
    FieldRows out;
    for (const auto& [index, v] : all)
        if (index < 1000 || index >= 9000) out[index] = v;
    return out;
}

// A few rows that belong to others (call labels, the voice companion) and two stale base rows.
const QString FieldsFixture = QStringLiteral(
    "Index\tLeft\tTop\tWidth\tCWidth\tCLeft\tCTop\n"
    "5\t100\t200\t1200\t300\t0\t0\n"
    "999\t10\t20\t30\t40\t50\t60\n"
    "1500\t1\t1\t1\t1\t0\t0\n"
    "2500\t1\t1\t1\t1\t0\t0\n"
    "9000\t300\t400\t5000\t6000\t\\N\t\\N\n"
    "9500\t7\t8\t9\t10\t11\t12\n");

// Takes the shared Options rows and replaces only the line of option 14, the stored size. The tab
// in the searched prefix keeps a line such as 140 from matching. An unreadable file gives an empty
// text.
QString optionsWithScale(int value) {
    QFile f(sourceDataDir() + "/rows/Options.tsv");
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (QString& line : lines)
        if (line.startsWith(QLatin1String("14\t"))) line = QStringLiteral("14\t%1\t\\N").arg(value);
    return lines.join(u'\n');
}

// A small window standing in for the rectangle floor: single controls, a frame with a control
// inside, an array, a timer.
class SmallWindow : public Form {
public:
    // Places are in twips, at 100 %. Values such as 2850 and 45 are chosen so that a factor leaves
    // a fraction: 2850 x 1.25 is 3562.5, which shows whether the integer part is taken.
    SmallWindow() {
        Move(300, 450, 6000, 4500);
        Caption.Move(120, 60, 2850, 255);
        Caption.setFontSize(10);
        Panel.Move(90, 400, 3000, 2000);
        Inner.Move(45, 210, 1215, 375);
        Inner.setFontSize(8.25);
        for (int i = 0; i < 3; ++i) {
            // The tops are 400, 700 and 1000; the tests look at Row(2) and so count from 1000.
            Row(i).Move(3200, 400 + i * 300, 1335, 195);
            Row(i).setFontSize(7);
        }
    }
    // The order of these members decides the row numbers in Fields: the tests expect Caption at
    // 5000, Panel at 5001, Inner at 5002. Moving a member, or adding one between them, moves the
    // expected rows. Panel also has to come before Inner, which is built on it.
    platform::ui::Label Caption{*this};
    platform::ui::Frame Panel{*this};
    platform::ui::Label Inner{Panel};
    // The three labels are first reached in the constructor body, when Tick already exists, yet
    // the control list is expected to hold them at the array's place, before Tick.
    platform::ui::ControlArray<platform::ui::Label> Row{*this};
    platform::Timer Tick{*this};
};

// Fixture for the scaling tests. SetUp only fixes the resolution; each test calls start() itself,
// because the stored size has to be in the database before the program opens on it.
class ScaleTest : public ::testing::Test {
protected:
    // At 96 dpi a pixel is 15 twips, whatever the machine's screen says. The tolerances of 15 and
    // 30 in the tests are therefore one and two pixels. TearDown lifts the override again.
    void SetUp() override { platform::ui::Twips::setLogicalDpi(96.0, 96.0); }

    // Order counts here: the tables are written with the wanted option 14, the program is opened
    // on them, the globals go back to their starting values, and only then are the windows made.
    // Loading the display applies the stored size, so ScaleFactor may differ from 1 on return.
    // With withDisplay false, d stays null and markedSclLab() must not be called until the test
    // sets it.
    void start(int option14 = 1, bool withDisplay = true) {
        using namespace displaytest;
        base = std::make_unique<FixtureBase>(QMap<QString, QString>{{"Formations", Formations()},
                                                                   {"FormGroups", Groups()},
                                                                   {"Moves", Moves()},
                                                                   {"Calls", Calls()},
                                                                   {"Fields", FieldsFixture},
                                                                   {"Options", optionsWithScale(option14)}});
        ASSERT_TRUE(base->ok()) << qPrintable(base->error());
        ASSERT_TRUE(openProgramOn(*base));
        // These globals outlive a single test, so values left by the one before would otherwise
        // decide how the windows load.
        FrameBuffer = FrameBufferType();
        SuppressEvents = 0;
        ScaleFactor = 1;
        ViewMode = 1;
        CurrentFloor = 1;
        CurrentBPM = 120;
        FormsLoaded.fill(u'0');
        frame = &forms().mainFrame();
        if (withDisplay) {
            d = &forms().display();
            d->LoadForm();
            // Every change of scale ends with the floor's Reset, which folds the formation panel:
            // compare layouts in that state.
            d->onTTabClick(1);
        }
        Started = -1;   // option writes are allowed from here on
    }

    // The registration goes first because its callbacks hold this fixture and hand out the small
    // window; after that the window can be destroyed. The forms are reset while base, a member,
    // still exists, so their database outlives them.
    void TearDown() override {
        MainFrame::unregisterScaledWindow(scaling::HexFirstRow);
        small.reset();
        forms().reset();
        ScaleFactor = 1;
        Started = 0;
        FormsLoaded.fill(u'0');
        platform::ui::Twips::setLogicalDpi(std::nullopt, std::nullopt);
    }

    // Registers the small window as the rectangle floor, set up, with its base layout stored.
    void addSmallWindow() {
        // The window is built at its 100 % places and stored before any test changes the size.
        // ScaleSave comes after the registration, since the window's rows are found through the
        // bit and row numbers given there.
        small = std::make_unique<SmallWindow>();
        MainFrame::ScaledWindow w;
        w.bit = scaling::HexBit;
        w.firstRow = scaling::HexFirstRow;
        w.lastRow = scaling::HexLastRow;
        w.windowRow = scaling::HexWindowRow;
        // The pointer is read at each call, not copied at registration.
        w.form = [this]() -> Form* { return small.get(); };
        w.markScale = [this](int index) { smallMark = index; };
        MainFrame::registerScaledWindow(w);
        FormsLoaded[1] = u'1';
        frame->ScaleSave(4);
    }

    // Reads the database rather than a global, so it proves that the choice was really written. A
    // missing row gives -1, which no size has as its option.
    int option14() {
        platform::Statement st(*forms().logo().connection(), "SELECT Value FROM Options WHERE OptID = 14");
        return st.step() ? st.column(0).toInt() : -1;
    }

    // Gives the index of the ticked item only if it is the single one: -1 for none, -2 for
    // several. Comparing the result with a label index thus also proves that the other three items
    // are unticked.
    int ticked() {
        const platform::ui::Menu* items[4] = {&frame->MenScale100, &frame->MenScale125, &frame->MenScale150,
                                              &frame->MenScale175};
        int which = -1, count = 0;
        for (int i = 0; i < 4; ++i)
            if (items[i]->Checked()) which = i, ++count;
        return count == 1 ? which : count == 0 ? -1 : -2;
    }

    // Works as ticked() does, for the colours of the scale labels: a second marked label turns the
    // result into -2, and it stays there. An unmarked label must also have the colour of an
    // available one, not just some other colour.
    int markedSclLab() {
        int which = -1;
        for (int i = 0; i < 4; ++i) {
            if (d->SclLab(i).BackColor() == Display::Selected) which = which == -1 ? i : -2;
            else EXPECT_EQ(d->SclLab(i).BackColor(), Display::Available) << "label " << i;
        }
        return which;
    }

    // Chooses a size and answers the question with Yes.
    void choose(double factor) {
        MessageScript yes{QList<int>{6}};
        frame->ScaleSelect(factor);
        ASSERT_EQ(ScaleFactor, factor);
    }

    platform::FakePorts fake;
    // Holds no answers. A test that expects a question puts its own script in place for that step,
    // as choose() does.
    MessageScript quiet{QList<int>{}};
    // Built in start() and not with the fixture, because its tables depend on the option the test
    // passes.
    std::unique_ptr<FixtureBase> base;
    MainFrame* frame = nullptr;
    Display* d = nullptr;
    std::unique_ptr<SmallWindow> small;
    // Starts at a value that labelIndexOf does not give in these tests, so a callback that was not
    // called cannot pass for a correct mark.
    int smallMark = -9;
};

// ---- rules -----------------------------------------------------------------------------------------

TEST(ScaleRules, SizesPlacesAndFonts) {
    // Two factors that are not offered, 2.0 and 0.5, stand at the end of the table: they give
    // option 0, label -1 and no font growth.
    struct Case {
        double factor;
        int option, label, growth;
    } cases[] = {{1.0, 1, 0, 0}, {1.25, 2, 1, 2}, {1.5, 3, 2, 4}, {1.75, 4, 3, 6}, {2.0, 0, -1, 0}, {0.5, 0, -1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(scaling::optionOfFactor(c.factor), c.option) << c.factor;
        EXPECT_EQ(scaling::labelIndexOf(c.factor), c.label) << c.factor;
        EXPECT_EQ(scaling::fontGrowth(c.factor), c.growth) << c.factor;
        // Option 0 is left out of the way back, since it leads to factor 1.0 and not to the
        // unknown factor it came from.
        if (c.option) {
            EXPECT_EQ(scaling::factorOfOption(c.option), c.factor);
        }
    }
    // Any of these stored numbers falls back to 100 %, so a damaged option still gives a usable
    // size.
    for (int other : {0, 5, -1, 99}) EXPECT_EQ(scaling::factorOfOption(other), 1.0) << other;
    EXPECT_EQ(scaling::scaled(2850, 1.25), 3562);   // integer part of 3562.5
    EXPECT_EQ(scaling::scaled(2850, 1.75), 4987);   // of 4987.5
    EXPECT_EQ(scaling::scaled(-2000, 1.25), -2500);
    // Fonts are not multiplied: the size is rounded to a whole number and the growth added, here
    // 10 + 4.
    EXPECT_EQ(scaling::grownFont(10, 1.5), 14);
    EXPECT_EQ(scaling::grownFont(8.25, 1.25), 10);  // read as 8
    EXPECT_EQ(scaling::grownFont(8.5, 1.25), 10);   // halves go to the even neighbour
    // The even neighbour of 9.5 is 10, so 10 + 6 gives 16, while 8.5 above goes down to 8.
    EXPECT_EQ(scaling::grownFont(9.5, 1.75), 16);
}

// ---- a small window ---------------------------------------------------------------------------------

TEST_F(ScaleTest, SmallWindowRoundTripGivesEveryPlaceAndFontBack) {
    start(1, false);
    frame->ScaleSave(1);
    addSmallWindow();
    const std::vector<Look> base100 = looks(*small);
    const QSize mainSize = frame->frameGeometry().size();

    // The caption label (2850 wide, 10 points) and the window (6000 wide) at each step, including
    // the way down from 150 % to 125 % and from 175 % to 100 %.
    struct Step {
        // Each expected value is counted from the 100 % layout, not from the step before. Going
        // back from the current size would drift: 2850 becomes 3562 at 125 %, and 3562 / 1.25 is
        // 2849.6, no longer 2850.
        double factor;
        double width, font, windowWidth;
    } steps[] = {{1.25, 3562, 12, 7500}, {1.5, 4275, 14, 9000}, {1.25, 3562, 12, 7500},
                 {1.75, 4987, 16, 10500}, {1.0, 2850, 10, 6000}, {1.5, 4275, 14, 9000},
                 {1.75, 4987, 16, 10500}, {1.0, 2850, 10, 6000}};
    for (const Step& s : steps) {
        choose(s.factor);
        EXPECT_EQ(small->Caption.Width(), s.width) << s.factor;
        EXPECT_EQ(small->Caption.FontSize(), s.font) << s.factor;
        EXPECT_EQ(small->Inner.Left(), scaling::scaled(45, s.factor)) << s.factor;
        EXPECT_EQ(small->Row(2).Top(), scaling::scaled(1000, s.factor)) << s.factor;
        EXPECT_NEAR(small->Width(), s.windowWidth, 15) << s.factor;   // the window's size is whole pixels
        EXPECT_EQ(smallMark, scaling::labelIndexOf(s.factor));
    }
    // Exact equality after eight changes, fractional font of 8.25 included, although that font is
    // read as 8 when it is grown.
    EXPECT_EQ(looks(*small), base100);
    EXPECT_EQ(frame->frameGeometry().size(), mainSize);
}

TEST_F(ScaleTest, SmallWindowRowsFollowItsControlList) {
    start(1, false);
    addSmallWindow();
    const FieldRows rows = fieldRows();
    const auto list = small->controls();
    // A control's row is 5000 plus its position in this list, and the window has the last row of
    // its range, 5999. Seven controls therefore fill 5000 to 5006, and 5007 has to be absent.
    ASSERT_EQ(list.size(), 7u);   // Caption, Panel, Inner, Row(0..2), Tick
    ASSERT_TRUE(rows.count(5999));
    EXPECT_EQ(rows.at(5999)[2].toDouble(), 6000);   // Width
    EXPECT_TRUE(rows.at(5999)[5].isNull());          // a window has no font
    // Caption: 120, 60, 2850, 255; CLeft 0; CTop its font.
    EXPECT_EQ(rows.at(5000), (std::vector<QVariant>{120.0, 60.0, 2850.0, 255.0, 0.0, 10.0}));
    EXPECT_EQ(rows.at(5002)[0].toDouble(), 45);      // Inner, inside the frame
    EXPECT_EQ(rows.at(5005)[1].toDouble(), 1000);    // Row(2)
    // The timer has no place: its place columns stay empty and its font is 0.
    EXPECT_TRUE(rows.at(5006)[0].isNull());
    EXPECT_TRUE(rows.at(5006)[3].isNull());
    EXPECT_EQ(rows.at(5006)[5].toDouble(), 0);
    EXPECT_FALSE(rows.count(5007));
}

// ---- the square floor window ----------------------------------------------------------------------

TEST_F(ScaleTest, SquareFloorRoundTripGivesEveryPlaceAndFontBack) {
    start();
    const std::vector<Look> base100 = looks(*d);
    // Guards the comparison below against a window that loaded with hardly any controls, where
    // equality would prove little.
    ASSERT_GT(base100.size(), 100u);
    for (double f : {1.25, 1.5, 1.75, 1.0}) {
        choose(f);
        // With 4995 the integer part shows: 6243.75 becomes 6243 at 125 %, and 7492.5 becomes 7492
        // at 150 %.
        EXPECT_EQ(d->SPic.Width(), scaling::scaled(4995, f)) << f;
        EXPECT_EQ(d->MList.FontSize(), 7 + scaling::fontGrowth(f)) << f;
        EXPECT_EQ(markedSclLab(), scaling::labelIndexOf(f));
        EXPECT_EQ(ticked(), scaling::labelIndexOf(f));
        EXPECT_EQ(option14(), scaling::optionOfFactor(f));
    }
    const std::vector<Look> now = looks(*d);
    ASSERT_EQ(now.size(), base100.size());
    // Compared one by one so that a failure names the control; -1 in the message is the window
    // itself. The size check above keeps the index within both vectors.
    for (size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i], base100[i]) << "control " << int(i) - 1;
}

TEST_F(ScaleTest, From150To125EveryControlIsItsBaseTimes125) {
    start();
    const std::vector<Look> base100 = looks(*d);
    choose(1.5);
    choose(1.25);
    const std::vector<Look> now = looks(*d);
    const auto list = d->controls();
    for (size_t i = 1; i < now.size(); ++i) {
        // Controls without a place, such as timers, have nothing to scale and are passed over. The
        // list is one behind the looks, whose first entry is the window.
        if (!list[i - 1]->hasGeometry()) continue;
        const Look& b = base100[i];
        // A font of 0 means there is none to grow, so it has to stay 0 instead of gaining the two
        // points of 125 %.
        const Look want{scaling::scaled(b.left, 1.25), scaling::scaled(b.top, 1.25), scaling::scaled(b.width, 1.25),
                        scaling::scaled(b.height, 1.25), b.font ? scaling::grownFont(b.font, 1.25) : 0};
        EXPECT_EQ(now[i], want) << "control " << i - 1;
    }
}

TEST_F(ScaleTest, SetUpStoresTheBaseLayoutAndLeavesOtherRowsAlone) {
    start();
    FieldRows rows = fieldRows();
    const auto list = d->controls();
    EXPECT_FALSE(rows.count(1500)) << "stale base rows are replaced";
    // Whether row 2500 exists depends on how many controls the window has, 501 or more being
    // needed to reach it. If it is there, it must hold a real control's width and not the 1 of the
    // fixture.
    if (rows.count(2500)) {
        EXPECT_NE(rows.at(2500)[2].toDouble(), 1) << "stale row 2500 replaced";
    }
    ASSERT_TRUE(rows.count(1000));
    ASSERT_TRUE(rows.count(2999));
    EXPECT_EQ(rows.at(2999)[2].toDouble(), 12075);
    // The rows have no gaps: one for each position in the control list, and none directly after
    // the last.
    for (size_t i = 0; i < list.size(); ++i) ASSERT_TRUE(rows.count(2000 + int(i))) << i;
    EXPECT_FALSE(rows.count(2000 + int(list.size())));
    const FieldRows others = rowsOutside(rows);
    // The four are 5, 999, 9000 and 9500; two of them sit right at the edges of the base range,
    // where a wrong comparison in the delete would show first.
    ASSERT_EQ(others.size(), 4u);
    EXPECT_EQ(others.at(5), (std::vector<QVariant>{100.0, 200.0, 1200.0, 300.0, 0.0, 0.0}));
    EXPECT_EQ(others.at(999), (std::vector<QVariant>{10.0, 20.0, 30.0, 40.0, 50.0, 60.0}));
    EXPECT_EQ(others.at(9000)[3].toDouble(), 6000);
    EXPECT_TRUE(others.at(9000)[4].isNull());
    EXPECT_EQ(others.at(9500)[5].toDouble(), 12);

    // A change of size reads and writes nothing outside the base rows either.
    choose(1.75);
    choose(1.0);
    EXPECT_EQ(rowsOutside(fieldRows()), others);
}

TEST_F(ScaleTest, AnsweringNoChangesNothing) {
    start();
    // Leaves 100 % first, so that a refused change falling back to the default size would be seen
    // as well as one that goes through.
    choose(1.25);
    const std::vector<Look> before = looks(*d);
    MessageScript no{QList<int>{7}};
    frame->ScaleSelect(1.75);
    ASSERT_EQ(no.shown.size(), 1);
    EXPECT_EQ(no.shown[0].text, "Scaling will reset the application.\r\n\r\nContinue?");
    EXPECT_EQ(no.shown[0].code, "0002123");
    EXPECT_EQ(ScaleFactor, 1.25);
    EXPECT_EQ(ticked(), 1);
    EXPECT_EQ(option14(), 2);
    EXPECT_EQ(markedSclLab(), 1);
    EXPECT_EQ(looks(*d), before);
}

TEST_F(ScaleTest, TheSizeInUseOrAnUnknownSizeAsksNothing) {
    start();
    const std::vector<Look> before = looks(*d);
    // Two Yes answers are ready although none should be used: a question asked by mistake would be
    // accepted, and the change would then show in the checks below.
    MessageScript script{QList<int>{6, 6}};
    frame->ScaleSelect(1.0);
    frame->ScaleSelect(2.0);
    d->parts->view.onSclLabClick(0);   // the marked label
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_EQ(ScaleFactor, 1.0);
    EXPECT_EQ(option14(), 1);
    EXPECT_EQ(looks(*d), before);
}

TEST_F(ScaleTest, MenuItemsAndScaleLabelsRunTheChange) {
    start();
    // Menu items and labels take turns, and each step picks a size other than the current one,
    // since the size in use would ask nothing.
    struct Case {
        std::function<void()> run;
        double factor;
    } cases[] = {{[&] { frame->MenScale150.Click(); }, 1.5},
                 {[&] { d->parts->view.onSclLabClick(3); }, 1.75},
                 {[&] { frame->MenScale125.Click(); }, 1.25},
                 {[&] { d->parts->view.onSclLabClick(0); }, 1.0}};
    for (const Case& c : cases) {
        MessageScript yes{QList<int>{6}};
        c.run();
        EXPECT_EQ(yes.shown.size(), 1);
        EXPECT_EQ(ScaleFactor, c.factor);
        EXPECT_EQ(option14(), scaling::optionOfFactor(c.factor));
        EXPECT_EQ(ticked(), scaling::labelIndexOf(c.factor));
        EXPECT_EQ(markedSclLab(), scaling::labelIndexOf(c.factor));
    }
}

TEST_F(ScaleTest, AFailedStoreKeepsTheOldBaseRowsAndScalingStillReturnsToThisLayout) {
    start();
    const FieldRows stored = fieldRows();
    // The sixth control's row is refused, after five inserts that could succeed. ABORT in SQLite
    // undoes only the failing statement, so the table stays as it was only if the whole store, its
    // delete included, is rolled back together.
    ASSERT_TRUE(forms().logo().connection()->execScript(
        "CREATE TRIGGER refuse_row BEFORE INSERT ON Fields WHEN NEW.\"Index\" = 2005 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    // The layout changes at 100 % and is stored again: the insert of row 2005 fails.
    d->SPic.Move(2400, 2700, 4800, 4800);
    frame->ScaleSave(1);
    EXPECT_EQ(fieldRows(), stored) << "nothing deleted, nothing added";
    choose(1.5);
    // 4800 x 1.5. The rows still in the table hold 4995 and would have given 7492.
    EXPECT_EQ(d->SPic.Width(), 7200);
    choose(1.0);
    EXPECT_EQ(d->SPic.Width(), 4800) << "the layout of this run, not the old rows";
}

TEST_F(ScaleTest, WithoutBaseRowsScalingStillStartsFrom100) {
    start();
    const std::vector<Look> base100 = looks(*d);
    // Removes all base rows while the program runs, so the sizes that follow cannot come from the
    // table.
    ASSERT_TRUE(forms().logo().connection()->execScript("DELETE FROM Fields WHERE \"Index\" > 999 AND \"Index\" < 9000;"));
    for (double f : {1.5, 1.25, 1.75, 1.0}) choose(f);
    EXPECT_EQ(looks(*d), base100);
}

TEST_F(ScaleTest, ControlsAddedAfterTheStoreDoNotShiftTheOthers) {
    start();
    d->ArrLab(1);   // exists already
    const std::vector<Look> base100 = looks(*d);
    choose(1.5);
    // A member created at 150 % in the middle of the list (as a window filling an array later
    // would): rows by position would now land one control off.
    d->StHeadLab(20).Move(10, 10, 100, 100);
    choose(1.0);
    const auto list = d->controls();
    std::vector<Look> now;
    now.push_back(lookOf(*d));
    // The added control is left out, and the others must match in their old order; a shift by one
    // would give every later control its neighbour's place.
    for (const Control* c : list)
        if (c != &d->StHeadLab(20)) now.push_back(lookOf(*c));
    EXPECT_EQ(now, base100);
}

TEST_F(ScaleTest, SetUpAppliesTheStoredSize) {
    start(3);
    EXPECT_EQ(ScaleFactor, 1.5);
    EXPECT_EQ(ticked(), 2);
    EXPECT_EQ(markedSclLab(), 2);
    EXPECT_EQ(d->SPic.Width(), scaling::scaled(4995, 1.5));
    EXPECT_EQ(d->MList.FontSize(), 11);
    // The stored base layout is the 100 % one.
    const auto list = d->controls();
    // The row is looked up by position in the list, so the test does not depend on a fixed row
    // number for the picture.
    const int spic = int(std::find(list.begin(), list.end(), &d->SPic) - list.begin());
    // The window already stands at 150 % here, yet the row holds 4995 and not 7492: the base was
    // stored before the size was applied.
    EXPECT_EQ(fieldRows().at(2000 + spic)[2].toDouble(), 4995);
    choose(1.0);
    EXPECT_EQ(d->SPic.Width(), 4995);
    EXPECT_EQ(d->MList.FontSize(), 7);
}

TEST_F(ScaleTest, TheMainWindowTakesTheStoredSizeAtStartAndItsBaseSizeBack) {
    start(4, false);
    // No display exists until this call, so d can only be set afterwards, and markedSclLab()
    // further down needs it.
    frame->ChScreen(1);   // the first display mode sets the square floor up
    ASSERT_TRUE(forms().hasDisplay());
    d = &forms().display();
    EXPECT_EQ(ScaleFactor, 1.75);
    // 12300 x 1.75 is 21525 twips, or 1435 pixels; one pixel of difference is allowed.
    EXPECT_NEAR(frame->Width(), 12300 * 1.75, 15);
    EXPECT_NEAR(frame->Height(), 9360 * 1.75, 15);
    choose(1.0);
    EXPECT_NEAR(frame->Width(), 12300, 15);
    EXPECT_NEAR(frame->Height(), 9360, 15);
    choose(1.5);
    EXPECT_NEAR(frame->Width(), 12300 * 1.5, 30);
    EXPECT_EQ(markedSclLab(), 2);
}

// On this folder's screen of 1600 x 1000 (screen.json): every size chosen from the menu leaves the
// main window wholly on the screen where it fits; at 175 % the window is higher than the screen,
// and its title bar, menu, formation boxes, actives and level tabs stay on it, the caller is told
// once; every size after that, 100 % included, brings the whole window back.
TEST_F(ScaleTest, OnA1600x1000ScreenTheMenuStaysInReachAndASmallerSizeBringsTheWindowWhole) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->geometry(), QRect(0, 0, 1600, 1000)) << "run through ctest: the folder's screen.json";
    start();
    frame->show();
    frame->ChScreen(1);
    frame->move(165, 188);   // centred at 100 %
    const QRect area = screen->availableGeometry();
    auto onScreen = [&](QWidget* w) { return area.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())); };
    // The flag follows from the height of 9360 twips: 936 pixels at 150 %, still within 1000, but
    // 1092 at 175 %. The size of 175 % comes three times, each time followed by a size that fits.
    struct Step {
        platform::ui::Menu* item;
        double factor;
        bool fits;
    } steps[] = {{&frame->MenScale125, 1.25, true}, {&frame->MenScale150, 1.5, true},
                 {&frame->MenScale175, 1.75, false}, {&frame->MenScale100, 1.0, true},
                 {&frame->MenScale175, 1.75, false}, {&frame->MenScale150, 1.5, true},
                 {&frame->MenScale175, 1.75, false}, {&frame->MenScale125, 1.25, true}};
    int toldTooLarge = 0;
    for (const Step& step : steps) {
        // The first answer is the Yes to the change, the second is there for the notice that the
        // window is too large, if it comes.
        MessageScript answers{QList<int>{6, 1}};
        step.item->Click();
        ASSERT_EQ(ScaleFactor, step.factor);
        const QRect outer = frame->frameGeometry();
        const QString at = QStringLiteral("%1 %: %2,%3 %4x%5")
                               .arg(step.factor * 100)
                               .arg(outer.x())
                               .arg(outer.y())
                               .arg(outer.width())
                               .arg(outer.height());
        EXPECT_EQ(outer.height() <= area.height(), step.fits) << qPrintable(at);
        if (step.fits) {
            EXPECT_TRUE(area.contains(outer)) << qPrintable(at);
        } else {
            // A window that is too high has to start at the upper edge, so that what is cut off is
            // its bottom and not the title bar.
            EXPECT_EQ(outer.top(), area.top()) << qPrintable(at);
        }
        EXPECT_TRUE(onScreen(frame->menuBar())) << qPrintable(at);
        for (QWidget* w : {d->FormGroup.widget(), d->FormList.widget(), d->ActLab(1).widget(), Panel(d).SLab(1).widget(),
                           d->SclLab(0).widget()})
            EXPECT_TRUE(onScreen(w)) << qPrintable(at);
        for (const ShownMessage& m : answers.shown)
            if (m.text.contains(QLatin1String("is larger than this screen"))) ++toldTooLarge;
    }
    // Counted over all three visits to 175 %, so the second and third have to stay silent.
    EXPECT_EQ(toldTooLarge, 1) << "told once for this size and screen";
}

// The 3D window opened at each size on this 1600 x 1000 screen: the place the position texts give
// the viewer keeps it wholly on the screen and off the main window's menu and controls (at most
// over the floor picture, whose dancers it shows in 3D); the viewer stays on top of them.
TEST_F(ScaleTest, TheViewerOpensOnTheScreenAndOffTheMainWindowsControlsAtEverySize) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->geometry(), QRect(0, 0, 1600, 1000)) << "run through ctest: the folder's screen.json";
    start();
    frame->show();
    frame->ChScreen(1);
    // 12300 x 9360 twips are 820 x 624 pixels, which leaves (1600 - 820) / 2 = 390 and (1000 -
    // 624) / 2 = 188.
    frame->move(390, 188);   // centred at 100 %
    const QRect area = screen->availableGeometry();
    auto globalRect = [](QWidget* w) {
        // Only the part really seen counts: a control cut off by its panel would otherwise seem
        // covered where nothing of it shows.
        const QRect seen = w->visibleRegion().boundingRect();
        return QRect(w->mapToGlobal(seen.topLeft()), seen.size());
    };
    for (platform::ui::Menu* size : {&frame->MenScale100, &frame->MenScale125, &frame->MenScale150, &frame->MenScale175}) {
        // 100 % is already in use on the first pass and is not clicked.
        if (!size->Checked()) {
            MessageScript answers{QList<int>{6, 1}};
            size->Click();
        }
        const QString at = QString::number(ScaleFactor * 100) + " %";
        frame->Men3DWindow.Click();
        ASSERT_EQ(ViewMode, 2) << qPrintable(at);
        const auto read = scene3d::ReadViewerMessage(d->GlMessage.Caption(), false);
        ASSERT_TRUE(read.left && read.top) << qPrintable(at);
        const QRect outer = frame->frameGeometry(), inner = frame->geometry();
        // The caption gives the place in twips. The viewer's constants are its inner size, so the
        // borders and title bar are added, taken from the main window as outer minus inner size.
        const QRect viewer(Twips::toPixelsX(*read.left), Twips::toPixelsY(*read.top),
                           Twips::toPixelsX(scene3d::ViewerWidth) + outer.width() - inner.width(),
                           Twips::toPixelsY(scene3d::ViewerHeight) + outer.height() - inner.height());
        EXPECT_TRUE(area.contains(viewer)) << qPrintable(at);
        EXPECT_FALSE(viewer.intersects(globalRect(frame->menuBar()))) << qPrintable(at);
        QWidget* picture = d->SPic.widget();
        int looked = 0;
        for (platform::ui::Control* c : d->controls()) {
            QWidget* w = c->widget();
            if (!w || !w->isVisible() || w->visibleRegion().isEmpty()) continue;
            // The picture and what lies on it may be covered. Frames are passed over because a
            // frame's own area may be overlapped; the controls inside it are checked one by one.
            if (w == picture || picture->isAncestorOf(w) || dynamic_cast<platform::ui::Frame*>(c)) continue;
            ++looked;
            EXPECT_FALSE(viewer.intersects(globalRect(w)))
                << qPrintable(at) << " covers " << qPrintable(w->objectName()) << " at "
                << globalRect(w).x() << "," << globalRect(w).y();
        }
        // Without this count the loop could pass by skipping everything.
        EXPECT_GT(looked, 100) << qPrintable(at) << ": the floor's controls on the screen";
        // Back to the flat view, so that the next size opens the viewer anew and gets a fresh
        // position text.
        frame->MenCheckers.Click();
        ASSERT_EQ(ViewMode, 1) << qPrintable(at);
    }
}

TEST_F(ScaleTest, TheFoldedFormationPanelStaysFoldedThroughAChange) {
    start();
    d->onTTabClick(1);   // fold
    const std::vector<Look> folded = looks(*d);
    choose(1.5);
    // 885 x 1.5 is 1327.5, so 1327 is expected: the folded height is scaled, not the open one.
    EXPECT_EQ(d->FFrame.Height(), scaling::scaled(885, 1.5));
    choose(1.0);
    EXPECT_EQ(d->FFrame.Height(), 885);
    // Checked separately because a look holds places and fonts but not visibility.
    EXPECT_TRUE(d->TTab(0).Visible());
    EXPECT_EQ(looks(*d), folded);
}

}  // namespace
