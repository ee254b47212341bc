// Manual mode on the square floor, driven as the caller drives it: MAN, dragging dancers with the
// mouse on the floor picture, a double click to turn, the target and grid boxes, OK and Cancel,
// the saved manual calls with Apply and Remove, and the routine lines a manual step leaves.
#include "floor/FloorParts.h"
#include "tests/display/DisplayFixture.h"

#include "modes/ManualCalls.h"
#include "modes/ManualFormat.h"
#include "platform/db/Connection.h"
#include "platform/ui/Units.h"
#include "routines/PrintFrame.h"
#include "shell/Forms.h"
#include "tests/common/UiInput.h"
#include "tests/common/UserInput.h"

#include <QApplication>
#include <QMouseEvent>

using namespace displaytest;

namespace {

using platform::ui::Twips;

constexpr int Yes = 6, No = 7, OK = 1, Ignore = 5;

class ManualTest : public DisplayTest {
protected:
    modes::ManualMode& m() { return d->parts->manual; }

    // The mouse on the floor picture at a point in picture twips.
    void mouse(QEvent::Type type, double x, double y) {
        QWidget* w = d->SPic.widget();
        ASSERT_TRUE(w);
        const QPointF at(x / Twips::twipsPerPixelX(), y / Twips::twipsPerPixelY());
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::MouseButtons(Qt::NoButton) : Qt::MouseButtons(Qt::LeftButton),
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // The middle of a dancer's cell, in picture twips.
    QPointF centre(int slot) const {
        const double s = ScaleFactor;
        return {(d->floor.DancerX[slot] + 300) * s, (d->floor.DancerY[slot] + 300) * s};
    }
    // Drags a dancer by (dx, dy) floor units.
    void drag(int slot, double dx, double dy) {
        const QPointF from = centre(slot);
        const double s = ScaleFactor;
        mouse(QEvent::MouseButtonPress, from.x(), from.y());
        mouse(QEvent::MouseMove, from.x() + dx * s / 2, from.y() + dy * s / 2);
        mouse(QEvent::MouseMove, from.x() + dx * s, from.y() + dy * s);
        mouse(QEvent::MouseButtonRelease, from.x() + dx * s, from.y() + dy * s);
    }
    // A double click on a dancer: press, release, double click, release.
    void doubleClick(int slot) {
        const QPointF at = centre(slot);
        mouse(QEvent::MouseButtonPress, at.x(), at.y());
        mouse(QEvent::MouseButtonRelease, at.x(), at.y());
        mouse(QEvent::MouseButtonDblClick, at.x(), at.y());
        mouse(QEvent::MouseButtonRelease, at.x(), at.y());
    }
    void type(platform::ui::TextBox& box, const QString& text) {
        box.setText(QString());
        uiinput::TypeInto(box, text);
    }
    void openManual() {
        messages.shown.clear();
        ASSERT_TRUE(userinput::Click(d->WLab(0)));
        ASSERT_TRUE(m().WFrame(0).Visible());
        ASSERT_TRUE(ManualModeOn);
    }
    // OK with a name and beats, answering the messages in turn.
    void ok(const QString& name, const QString& beats, QList<int> answers) {
        type(m().WNBox, name);
        type(m().WBBox, beats);
        messages.answers = answers;
        messages.shown.clear();
        ASSERT_TRUE(userinput::Click(d->CmdLab(36)));
        settle(2000);
    }
    std::array<QPoint, 8> places() const {
        std::array<QPoint, 8> p;
        for (int k = 1; k <= 8; ++k) p[k - 1] = {d->floor.DancerX[k], d->floor.DancerY[k]};
        return p;
    }
    QStringList shownTexts() const {
        QStringList out;
        for (const auto& s : messages.shown) out << s.text;
        return out;
    }
    std::vector<modes::SavedCallEntry> saved(const QString& code) {
        return modes::ListSavedCalls(*forms().logo().connection(), code, code, false);
    }
    QString codeNow() {
        const engine::SquareDancers a = d->FloorDancers();
        return modes::ManualFormCodeOf(modes::ManualDancers(a.begin(), a.end()), false).code;
    }
};

TEST_F(ManualTest, ManOpensManualModeAndCancelPutsTheDancersBack) {
    chooseFormation(25);
    const auto before = places();
    openManual();
    EXPECT_TRUE(shownTexts().isEmpty()) << qPrintable(shownTexts().join('|'));
    EXPECT_FALSE(d->WLab(0).Visible());
    EXPECT_TRUE(d->XShape.Visible());
    EXPECT_EQ(m().ManualStartTag, modes::PlacesText([&] {
                  const auto a = d->FloorDancers();
                  return modes::ManualDancers(a.begin(), a.end());
              }()));
    drag(1, 0, -600);
    EXPECT_EQ(d->floor.DancerY[1], 2800);
    EXPECT_EQ(d->floor.DancerY[5], 1600) << "the opposite follows";
    messages.answers = {OK};
    ASSERT_TRUE(userinput::Click(d->CmdLab(37)));
    EXPECT_EQ(places(), before);
    EXPECT_FALSE(ManualModeOn);
    EXPECT_FALSE(m().WFrame(0).Visible());
    EXPECT_TRUE(d->WLab(0).Visible());
}

// The routine left open after the manual step, or closed by Save while manual mode stays open
// (its closing lines "TO UNKNOWN MANUAL FORMATION" then stand after the manual step, and the last
// line is selected): Cancel asks alike. Before, the closed routine was not asked about: Cancel put
// the dancers back while the routine still ended in the manual formation.
TEST_F(ManualTest, CancelInAManualFormationEndsTheRoutineOnlyWhenItMayBeDropped) {
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "the routine closed by Save" : "the routine open");
        chooseFormation(25);
        d->SaveCheck.setValue(1);
        openManual();
        drag(1, -1200, -1200);
        ok("wander", "4", {No});
        ASSERT_TRUE(ManualModeOn);
        if (closed) {
            PrintFrame& e = forms().printFrame();
            e.LoadForm();
            ASSERT_TRUE(userinput::Click(d->CmdLab(1)));
            ASSERT_TRUE(e.SFrame.Visible());
            e.NTxt.setText(QStringLiteral("WANDERING"));
            ASSERT_TRUE(userinput::Click(e.CmdBut(1)));
            settle(500);
            ASSERT_TRUE(routineLines().last().contains("MANUAL FORMATION")) << qPrintable(routineLines().join('\n'));
            ASSERT_TRUE(ManualModeOn);
        }
        const auto moved = places();
        const QStringList lines = routineLines();
        // No to "Continue?": nothing changes.
        messages.answers = {No};
        messages.shown.clear();
        ASSERT_TRUE(userinput::Click(d->CmdLab(37)));
        ASSERT_EQ(messages.shown.size(), 1) << qPrintable(shownTexts().join('|'));
        EXPECT_TRUE(messages.shown[0].text.startsWith("You are in an unknown manual formation."));
        EXPECT_EQ(places(), moved);
        EXPECT_EQ(routineLines(), lines);
        EXPECT_TRUE(ManualModeOn);
        EXPECT_TRUE(m().WFrame(0).Visible());
        // Continue: the routine is ended and the square reset, asked once only.
        messages.answers = {Yes, Yes};
        messages.shown.clear();
        ASSERT_TRUE(userinput::Click(d->CmdLab(37)));
        settle(500);
        ASSERT_EQ(messages.shown.size(), 1) << qPrintable(shownTexts().join('|'));
        EXPECT_FALSE(ManualModeOn);
        EXPECT_EQ(routineLines().size(), 2);
        EXPECT_EQ(d->floor.DancerX[1], 1900);
    }
}

TEST_F(ManualTest, DraggingSnapsToTheGridAndStopsAtTheEdge) {
    chooseFormation(25);
    openManual();
    // The mouse moves by whole pixels (15 twips at 96 dpi).
    drag(1, 45, 0);
    EXPECT_EQ(d->floor.DancerX[1], 1900) << "45 units keep the place";
    drag(1, 165, 0);
    EXPECT_EQ(d->floor.DancerX[1], 2100);
    drag(1, -9000, 9000);
    EXPECT_EQ(d->floor.DancerX[1], 0);
    EXPECT_EQ(d->floor.DancerY[1], 4400);
    EXPECT_EQ(d->floor.DancerX[5], 4400);
    EXPECT_EQ(d->floor.DancerY[5], 0);
    // A press beside every dancer picks nobody; its release moves nobody.
    const auto before = places();
    mouse(QEvent::MouseButtonPress, 100, 100);
    mouse(QEvent::MouseButtonRelease, 1600, 1600);
    EXPECT_EQ(places(), before);
    EXPECT_EQ(m().DragDancer, 0);
}

TEST_F(ManualTest, DoubleClickTurnsThePairAndBack) {
    chooseFormation(25);
    openManual();
    const QString boy = d->floor.DancerCodes[1], opposite = d->floor.DancerCodes[5];
    doubleClick(1);
    EXPECT_EQ(engine::FacingOf(d->floor.DancerCodes[1]), engine::WrapFacing(engine::FacingOf(boy) - 2));
    EXPECT_EQ(engine::FacingOf(d->floor.DancerCodes[5]), engine::WrapFacing(engine::FacingOf(boy) - 2 + 16));
    doubleClick(5);
    EXPECT_EQ(d->floor.DancerCodes[1], boy);
    EXPECT_EQ(d->floor.DancerCodes[5], opposite);
}

TEST_F(ManualTest, TargetShadowsAndGridArePainted) {
    chooseFormation(25);
    openManual();
    const double s = ScaleFactor;
    // The target HEADS IN (group 2): a shadow where the heads would stand, the grid on the floor.
    ASSERT_TRUE(userinput::PickData(m().WGroup, 2));
    ASSERT_TRUE(m().WForm.ListCount() >= 1);
    ASSERT_TRUE(userinput::PickData(m().WForm, 12));
    const QPointF shadow((1900 + 300) * s, (2800 + 300) * s);
    // A shadow is a grey disc with a line towards its facing: some point round its middle is grey.
    auto shadowAt = [&](double x, double y) {
        for (const auto& [dx, dy] : {std::pair{120.0, 0.0}, {-120.0, 0.0}, {0.0, 120.0}, {0.0, -120.0}})
            if (d->SPic.Point(x + dx * s, y + dy * s) == 0xC8C8C8) return true;
        return false;
    };
    const QPointF line(1000 * s, 300 * s);
    // The grid line is one pixel wide: it lies on one of the pixels beside its place.
    auto onLine = [&] {
        for (double dx : {-15.0, 0.0, 15.0})
            if (d->SPic.Point(line.x() + dx, line.y()) == 0xFFFFFF) return true;
        return false;
    };
    EXPECT_FALSE(shadowAt(shadow.x(), shadow.y())) << "no target before the box is ticked";
    ASSERT_TRUE(userinput::ClickBox(m().WCheck));
    ASSERT_EQ(m().WCheck.Value(), 1);
    EXPECT_TRUE(shadowAt(shadow.x(), shadow.y()));
    EXPECT_FALSE(onLine());
    ASSERT_TRUE(userinput::ClickBox(m().WGCheck));
    ASSERT_EQ(m().WGCheck.Value(), 1);
    EXPECT_TRUE(onLine());
    // FLIP turns the target a quarter: the head boy's shadow goes to (top, 4400 - left).
    ASSERT_TRUE(userinput::ClickBox(m().WFCheck));
    ASSERT_EQ(m().WFCheck.Value(), 1);
    EXPECT_TRUE(shadowAt((2800 + 300) * s, (2500 + 300) * s));
}

TEST_F(ManualTest, AStepIntoAKnownFormationIsRecordedSavedAndLeavesManualMode) {
    chooseFormation(25);
    const QString startCode = codeNow();
    openManual();
    drag(1, 0, -600);
    drag(2, 0, -600);
    ok("heads in", "6", {Yes});
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.first().text.startsWith("Found formation:\r\nHEADS IN LINES AND BOXES"))
        << qPrintable(messages.shown.first().text);
    EXPECT_FALSE(ManualModeOn);
    EXPECT_FALSE(m().WFrame(0).Visible());
    EXPECT_EQ(d->FormList.Tag(), "12");
    const QStringList lines = routineLines();
    const int mn = lines.indexOf(QRegularExpression("^MN HEADS IN.*"));
    ASSERT_GE(mn, 2) << qPrintable(lines.join('\n'));
    EXPECT_EQ(d->MList.ItemData(mn), 6);
    ASSERT_GT(lines.size(), mn + 1);
    EXPECT_TRUE(lines[mn + 1].startsWith("  to HEADS IN LINES AND BOXES"));
    EXPECT_EQ(lines[mn].mid(63, 1), "W") << "the manual step's line carries its ManualRecord";
    EXPECT_EQ(lines[mn].mid(60 + 29, 18).trimmed(), "HEADS IN");
    const auto rows = saved(startCode);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "HEADS IN");
    const auto row = modes::FindSavedCall(*forms().logo().connection(), rows[0].itemData);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->formID, 12);
    EXPECT_EQ(row->beats, 6);
    EXPECT_FALSE(row->hex);
}

TEST_F(ManualTest, AnUnknownPlaceStaysInManualModeAndTheLineIsPositionedAgain) {
    chooseFormation(25);
    openManual();
    drag(1, -1200, -1200);
    ok("", "", {Ignore, No});
    EXPECT_TRUE(shownTexts().first().contains("Check Name entry")) << qPrintable(shownTexts().join('|'));
    EXPECT_TRUE(ManualModeOn) << "a manual formation";
    QStringList lines = routineLines();
    ASSERT_TRUE(lines.last().startsWith("MN CALL")) << qPrintable(lines.join('\n'));
    EXPECT_EQ(d->MList.ItemData(lines.size() - 1), 4) << "unusable beats count as 4";
    EXPECT_TRUE(d->StateRecord.mid(3, 1) == "W");
    EXPECT_TRUE(saved(codeNow()).empty()) << "an unnamed step is not saved";
    const auto moved = places();
    // The routine closed and its start selected: the floor back at the start, manual mode shut.
    d->MList.setListIndex(2);
    settle(500);
    EXPECT_FALSE(ManualModeOn);
    EXPECT_EQ(d->floor.DancerX[1], 1900);
    // The closing line after the manual step: positioned on the manual record, in manual mode.
    lines = routineLines();
    const int mn = lines.indexOf(QRegularExpression("^MN CALL.*"));
    ASSERT_GE(mn, 2);
    d->MList.setListIndex(mn + 1);
    settle(500);
    EXPECT_TRUE(ManualModeOn);
    EXPECT_TRUE(m().WFrame(0).Visible());
    EXPECT_EQ(places(), moved);
}

TEST_F(ManualTest, BeatsAboveTheFieldAreHeldAtNinetyNine) {
    chooseFormation(25);
    openManual();
    drag(1, -1200, -1200);
    ok("long walk", "150", {No});
    EXPECT_TRUE(messages.shown.isEmpty()) << qPrintable(shownTexts().join('|'));
    const int last = d->MList.ListCount() - 1;
    ASSERT_TRUE(d->MList.List(last).startsWith("MN LONG WALK"));
    EXPECT_EQ(d->MList.ItemData(last), 99);
    EXPECT_EQ(d->StateRecord.right(2), "99");
}

TEST_F(ManualTest, ASavedCallIsAppliedTurnedAQuarter) {
    // Saved from HEADS IN: the heads slide left, the sides come in to a BOX.
    chooseFormation(12);
    const QString headsIn = codeNow();
    openManual();
    drag(1, -300, 0);
    drag(2, -300, 0);
    drag(3, -600, -300);
    drag(4, -600, -300);
    ok("box up", "4", {Yes});
    ASSERT_EQ(d->FormList.Tag(), "30") << qPrintable(shownTexts().join('|'));
    ASSERT_EQ(saved(headsIn).size(), 1u);

    // SIDES IN is HEADS IN turned a quarter: not taken as HEADS IN, the dancers stay in manual mode
    // and BOX UP is offered turned.
    chooseFormation(25);
    openManual();
    drag(3, -600, 0);
    drag(4, -600, 0);
    ok("", "2", {Ignore, No});
    ASSERT_TRUE(ManualModeOn) << qPrintable(shownTexts().join('|'));
    ASSERT_EQ(m().WList.ListCount(), 1);
    EXPECT_EQ(m().WList.List(0), "BOX UP");
    EXPECT_LT(m().WList.ItemData(0), 0) << "matched by the turned code";

    messages.answers = {};
    messages.shown.clear();
    ASSERT_TRUE(userinput::ClickRow(m().WList, 0));
    ASSERT_TRUE(userinput::Click(m().ManApply));
    settle(2000);
    EXPECT_TRUE(messages.shown.isEmpty()) << "a saved call that ends in a formation asks nothing: "
                                          << qPrintable(shownTexts().join('|'));
    EXPECT_FALSE(ManualModeOn);
    EXPECT_EQ(d->FormList.Tag(), "30");
    // The BOX turned a quarter: the head boy of the box (1600, 2800) stands at (2800, 2800).
    std::set<std::pair<int, int>> want;
    for (const auto& [x, y] : {std::pair{1600, 2800}, {2200, 2800}, {2800, 2200}, {2800, 1600}}) {
        want.insert({y, 4400 - x});
        want.insert({4400 - y, x});
    }
    std::set<std::pair<int, int>> got;
    for (int k = 1; k <= 8; ++k) got.insert({d->floor.DancerX[k], d->floor.DancerY[k]});
    EXPECT_EQ(got, want);
    const QStringList lines = routineLines();
    EXPECT_GE(lines.indexOf(QRegularExpression("^MN BOX UP.*")), 2) << qPrintable(lines.join('\n'));
    EXPECT_GE(lines.indexOf(QRegularExpression("^  to BOX LINES AND BOXES.*")), 2);
    EXPECT_EQ(saved(headsIn).size(), 1u) << "a listed call is not saved again";
}

TEST_F(ManualTest, RemoveDeletesTheSavedCall) {
    chooseFormation(25);
    const QString code = codeNow();
    openManual();
    drag(1, 0, -600);
    drag(2, 0, -600);
    ok("heads in", "4", {No});
    ASSERT_TRUE(ManualModeOn);
    // Back at the start to see the call offered.
    messages.answers = {Yes};
    ASSERT_TRUE(userinput::Click(d->CmdLab(37)));
    chooseFormation(25);
    openManual();
    ASSERT_EQ(m().WList.ListCount(), 1);
    ASSERT_TRUE(userinput::ClickRow(m().WList, 0));
    ASSERT_TRUE(userinput::Click(m().ManDelete));
    EXPECT_EQ(m().WList.ListCount(), 0);
    EXPECT_TRUE(saved(code).empty());
}

// ---- Failure paths: nothing changes ------------------------------------------------------------------

struct FloorPicture {
    std::array<QPoint, 8> places;
    QStringList codes;
    QStringList lines;
    QString stateRecord, formList, startTag;
    bool manualOn = false, frameShown = false;
    bool operator==(const FloorPicture&) const = default;
};

class ManualFailureTest : public ManualTest {
protected:
    FloorPicture picture() {
        FloorPicture p;
        p.places = places();
        for (int k = 1; k <= 8; ++k) p.codes << d->floor.DancerCodes[k];
        p.lines = routineLines();
        p.stateRecord = d->StateRecord;
        p.formList = d->FormList.Tag();
        p.startTag = m().ManualStartTag;
        p.manualOn = ManualModeOn;
        p.frameShown = m().WFrame(0).Visible();
        return p;
    }
    void addRow(const QString& name, const QString& mform, const QString& move, int formID = 0) {
        auto conn = base->connect();
        ASSERT_TRUE(conn);
        platform::Statement st(*conn, "INSERT INTO ManMoves (ID, Name, MForm, Beats, Move, Hex, FormID) "
                                      "VALUES (?1, ?2, ?3, 4, ?4, 0, ?5);");
        st.bindAll({900, name, mform, move, formID});
        ASSERT_TRUE(st.exec()) << qPrintable(st.error());
    }
    void refuseRows() {
        auto conn = base->connect();
        ASSERT_TRUE(conn);
        ASSERT_TRUE(conn->execScript("CREATE TRIGGER NoRows BEFORE INSERT ON ManMoves "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    }
};

TEST_F(ManualFailureTest, EveryFailureLeavesTheFloorTheModeAndTheRoutine) {
    const QString still = "5050322" "5050321" "5050322" "5050322";
    const struct Case {
        const char* name;
        std::function<void()> prepare;   // before MAN
        std::function<void()> act;       // in manual mode, after one drag
        const char* message;
        bool dragFirst = true;   // the saved calls are chosen before any dancer is dragged
        std::function<void()> damage = nullptr;   // in manual mode, before the picture is taken
    } cases[] = {
        {"a damaged saved move",
         [&] { addRow("BROKEN", codeNow(), still.left(20)); },
         [&] {
             ASSERT_TRUE(userinput::ClickRow(m().WList, 0));
             ASSERT_TRUE(userinput::Click(m().ManApply));
         },
         "damaged", false},
        {"a saved move off the floor",
         [&] { addRow("FAR OUT", codeNow(), "9950322" + still.mid(7)); },
         [&] {
             ASSERT_TRUE(userinput::ClickRow(m().WList, 0));
             ASSERT_TRUE(userinput::Click(m().ManApply));
         },
         "off the floor", false},
        {"a database that refuses the saved call", [&] { refuseRows(); },
         [&] { ok("heads up", "4", {OK}); }, "Could not save the manual call HEADS UP"},
        {"negative beats answered OK", nullptr, [&] { ok("heads up", "-3", {OK}); },
         "Check Beats entry!"},
        {"damaged start places on Cancel", nullptr,
         [&] {
             messages.answers = {OK};
             ASSERT_TRUE(userinput::Click(d->CmdLab(37)));
         },
         "could not be read", true, [&] { m().ManualStartTag = "1934"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forms().reset();
        base = std::make_unique<FixtureBase>(tables());
        ASSERT_TRUE(base->ok());
        startFloor();
        chooseFormation(25);
        if (c.prepare) c.prepare();
        openManual();
        if (c.dragFirst) drag(1, -1200, -1200);   // a place no formation has
        if (c.damage) c.damage();
        const FloorPicture before = picture();
        messages.shown.clear();
        c.act();
        settle(1000);
        EXPECT_EQ(picture(), before);
        ASSERT_FALSE(messages.shown.isEmpty());
        EXPECT_TRUE(shownTexts().join('|').contains(QString::fromLatin1(c.message))) << qPrintable(shownTexts().join('|'));
    }
}

}  // namespace
