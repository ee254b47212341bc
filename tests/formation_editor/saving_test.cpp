// Saving, checking, deleting and ordering formations: the checks as tables of cases, and the
// editor driven through its buttons on a copy of the shipped database: a new formation drawn,
// saved, finished and recognised from its keys, refused deletion while a call starts or ends
// there, deleted after; the list order changed; and every failing write leaving the tables as
// they were.
#include "engine/Display.h"
#include "engine/FormationRecord.h"
#include "engine/GenericTurns.h"
#include "engine/RecognitionKeys.h"
#include "formation_editor/FormEditor.h"
#include "formation_editor/FormationSave.h"
#include "formation_editor/SearchFrame.h"
#include "platform/db/TableCursor.h"
#include "platform/ports/FakePorts.h"
#include "platform/ui/Units.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "tests/common/TestSupport.h"
#include "tests/formation_editor/ProgramFixture.h"
#include "tests/common/UiInput.h"
#include "tests/common/UserInput.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

using namespace formeditor;

// ---- Checks ----------------------------------------------------------------------------------------------

TEST(FormationChecks, BoxesOfTheSteps) {
    struct Case {
        const char* text;
        bool square, rectangle;
    };
    for (const Case& c : std::initializer_list<Case>{{"135", true, true}, {"153", false, false}, {"21", true, true},
                                                       {"0", true, true}, {"", true, true}, {"9", false, false},
                                                       {"78", true, false}, {"1x", false, false}, {"1201", true, true}}) {
        EXPECT_EQ(ActBoxPasses(QLatin1String(c.text), 8), c.square) << c.text;
        EXPECT_EQ(ActBoxPasses(QLatin1String(c.text), 6), c.rectangle) << c.text;
    }
    EXPECT_TRUE(BoxesShare(QStringLiteral("12"), QStringLiteral("23")));
    EXPECT_FALSE(BoxesShare(QStringLiteral("12"), QStringLiteral("34")));
    EXPECT_FALSE(BoxesShare(QString(), QStringLiteral("12")));
    EXPECT_FALSE(BoxesShare(QStringLiteral("0"), QString()));
    for (const Case& c : std::initializer_list<Case>{{"0", true, true}, {"112", false, false}, {"7", false, true},
                                                       {"", true, true}, {"135", true, true}, {"a", false, false},
                                                       {"1234567", false, true}}) {
        EXPECT_EQ(OutBoxPasses(QLatin1String(c.text), 6), c.square) << c.text;
        EXPECT_EQ(OutBoxPasses(QLatin1String(c.text), 8), c.rectangle) << c.text;
    }
    EXPECT_FALSE(ArrBoxesPass({"1", "2", "3", "4", "5", "7"}, 6));
    EXPECT_TRUE(ArrBoxesPass({"1", "2", "", "4", "5", "6"}, 6));
    EXPECT_FALSE(ArrBoxesPass({"1", "2", "2", "4", "5", "6"}, 6));
    EXPECT_FALSE(ArrBoxesPass({"x", "2", "3", "4", "5", "6"}, 6));
    EXPECT_EQ(ArrCodeOf({"2", "1", "3", "4", "6", "5"}), QStringLiteral("213465"));
    EXPECT_EQ(ArrCodeOf({"", "1", "3", "4", "6", "5"}), QStringLiteral("23465"));
    EXPECT_EQ(ArrCodeOf({"", "", "", "", "", ""}), QString());
    for (const char* ok : {"", " ", "0", "12"}) EXPECT_TRUE(SearchGroupPasses(QLatin1String(ok))) << ok;
    EXPECT_FALSE(SearchGroupPasses(QStringLiteral("ab")));
    EXPECT_EQ(GroupColumnValue(QStringLiteral("0")), QString());
    EXPECT_EQ(GroupColumnValue(QStringLiteral("15")), QStringLiteral("15"));
    EXPECT_EQ(PairsOf({"1", "7", "", "8", "3", "12"}), QStringLiteral("010700080312"));
}

TEST(FormationChecks, SymmetryAndSimilarLayouts) {
    std::array<IconPlace, 13> icons{};
    const int places[4][3] = {{1900, 3700, 0}, {2500, 3700, 0}, {3700, 2500, 8}, {3700, 1900, 8}};
    for (int i = 1; i <= 4; ++i) {
        icons[i] = {places[i - 1][0], places[i - 1][1], places[i - 1][2], true};
        icons[i + 4] = {4400 - icons[i].left, 4400 - icons[i].top, (icons[i].facing + 16) % 32, true};
    }
    EXPECT_EQ(CheckSymmetry(icons), SymmetryFault::None);
    auto off = icons;
    off[5].left += 100;
    EXPECT_EQ(CheckSymmetry(off), SymmetryFault::Position);
    off = icons;
    off[6].facing = 2;
    EXPECT_EQ(CheckSymmetry(off), SymmetryFault::Facing);
    // Every dancer within 300 twips with the same facing: similar; one 400 away: not.
    auto near = icons;
    for (int i = 1; i <= 8; ++i) near[i].left += 300;
    EXPECT_TRUE(SimilarLayout(SquareForms, icons, near));
    near[3].left += 100;
    EXPECT_FALSE(SimilarLayout(SquareForms, icons, near));
    near = icons;
    near[2].facing = 16;
    EXPECT_FALSE(SimilarLayout(SquareForms, icons, near));
}

// A quarter-turned copy of a formation (lines across the floor turned into lines along it) is the
// same formation seen from another wall: found in each of its four orientations, and only then.
TEST(FormationChecks, SimilarLayoutsInTheFourOrientations) {
    for (const FormTraits* t : {&SquareForms, &RectangleForms}) {
        std::array<IconPlace, 13> lines{};
        const int y = t->span / 2 - 300;
        for (int i = 1; i <= t->half; ++i) {
            lines[i] = {400 + 600 * (i - 1), y, i <= t->half / 2 ? 0 : 16, true};
            lines[i + t->half] = {t->span - lines[i].left, t->span - lines[i].top, (lines[i].facing + 16) % 32, true};
        }
        std::array<IconPlace, 13> turned = lines;
        for (int quarter = 1; quarter <= 3; ++quarter) {
            for (int k = 1; k <= t->icons; ++k) turned[k] = FlipQuarter(*t, turned[k]);
            EXPECT_EQ(SimilarLayout(*t, lines, turned), quarter == 2) << quarter << (t->rectangle ? " rectangle" : " square");
            EXPECT_TRUE(SimilarInAnyOrientation(*t, lines, turned)) << quarter;
            EXPECT_TRUE(SimilarInAnyOrientation(*t, turned, lines)) << quarter;
        }
        auto moved = lines;
        moved[1].top += 1000;
        for (int quarter = 0; quarter < 4; ++quarter) {
            EXPECT_FALSE(SimilarInAnyOrientation(*t, moved, lines)) << quarter;
            for (int k = 1; k <= t->icons; ++k) moved[k] = FlipQuarter(*t, moved[k]);
        }
    }
}

// Two dancers on one spot, or overlapping by half an icon (600 twips) or more, are found; icons
// side by side or overlapping less are not.
TEST(FormationChecks, TwoDancersOnOneSpot) {
    struct Case { const char* what; int dx, dy; bool shared; };
    const Case cases[] = {
        {"on one spot", 0, 0, true},        {"half across", 300, 0, true}, {"half down", 0, -300, true},
        {"a quarter both ways", 300, 300, true}, {"a third across", 400, 0, false}, {"side by side", 600, 0, false},
        {"diagonal apart", 400, 400, false},
    };
    for (const FormTraits* t : {&SquareForms, &RectangleForms}) {
        std::array<IconPlace, 13> icons{};
        for (int i = 1; i <= t->icons; ++i) icons[i] = {(i - 1) % 6 * 1000, (i - 1) / 6 * 1000 + (i > 6 ? 3000 : 0), 0, true};
        EXPECT_FALSE(SharedSpot(*t, icons));
        for (const Case& c : cases) {
            auto near = icons;
            near[t->icons].left = near[2].left + c.dx;
            near[t->icons].top = near[2].top + c.dy;
            const auto found = SharedSpot(*t, near);
            EXPECT_EQ(found.has_value(), c.shared) << c.what;
            if (found) {
                EXPECT_EQ(*found, (std::pair{2, t->icons})) << c.what;
            }
        }
    }
}

TEST(FormationChecks, ReorderingAGroup) {
    QList<QPair<int, int>> rows;
    for (int i = 1; i <= 8; ++i) rows.append({100 + i, i});
    // The formation at 5 moves to 2: those at 2, 3, 4 move to 3, 4, 5.
    EXPECT_EQ(Reordered(rows, 5, 2), (QList<QPair<int, int>>{{102, 3}, {103, 4}, {104, 5}, {105, 2}}));
    // To 8: those at 6, 7, 8 move to 5, 6, 7.
    EXPECT_EQ(Reordered(rows, 5, 8), (QList<QPair<int, int>>{{105, 8}, {106, 5}, {107, 6}, {108, 7}}));
    // To 20: it takes 20 and the gap it left closes.
    EXPECT_EQ(Reordered(rows, 5, 20), (QList<QPair<int, int>>{{105, 20}, {106, 5}, {107, 6}, {108, 7}}));
    EXPECT_TRUE(Reordered(rows, 5, 5).isEmpty());
}

// ---- The editor on a copy of the shipped database ------------------------------------------------------------

class FormationSaving : public FormationProgram {
protected:
    int count(const QString& sql) {
        platform::Statement st(db(), sql);
        return st.step() ? static_cast<int>(st.columnInt64(0)) : -1;
    }
    // Every row of the tables the editors write, as text.
    QString tables() {
        QString all;
        for (const char* t : {"Formations", "HexForms", "FormGroups"}) {
            platform::Statement st(db(), QStringLiteral("SELECT * FROM ") + QLatin1String(t) + QStringLiteral(" ORDER BY rowid;"));
            while (st.step()) {
                for (int c = 0; c < st.columnCount(); ++c) all += st.columnText(c) + QLatin1Char('|');
                all += QLatin1Char('\n');
            }
        }
        return all;
    }

    static void mouse(platform::ui::Control& c, QEvent::Type type, double x, double y) {
        QWidget* w = c.widget();
        const QPointF at(platform::ui::Twips::toPixelsX(x), platform::ui::Twips::toPixelsY(y));
        const bool down = type == QEvent::MouseButtonPress || type == QEvent::MouseMove;
        QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      down ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(Qt::NoButton), Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static void drag(FormEditor& ed, int n, double toX, double toY) {
        const double sx = ed.SFrame.Width() / ed.traits.floorWidth, sy = ed.SFrame.Height() / ed.traits.floorHeight;
        mouse(ed.SFrame, QEvent::MouseButtonPress, (ed.Shell[n].left + 300) * sx, (ed.Shell[n].top + 300) * sy);
        mouse(ed.SFrame, QEvent::MouseMove, (toX + 300) * sx, (toY + 300) * sy);
        mouse(ed.SFrame, QEvent::MouseButtonRelease, (toX + 300) * sx, (toY + 300) * sy);
    }
    static void typeInto(platform::ui::TextBox& box, const QString& text) {
        userinput::Click(box);
        box.setSelStart(0);
        box.setSelLength(static_cast<int>(box.Text().size()));
        uiinput::TypeInto(box, text);
    }
    static QStringList texts(const MessageScript& s) {
        QStringList r;
        for (const ShownMessage& m : s.shown) r << m.text;
        return r;
    }

    // Opens the square editor on the static square and starts a new formation from it whose
    // icons 1 and 2 (and their opposites) stand where no shipped formation has dancers.
    FormEditor& newFormation(const QString& name, const QString& group) {
        forms().mainFrame().MenFormEditor.Click();
        FormEditor& ed = forms().formEditor();
        EXPECT_TRUE(userinput::PickData(ed.FormGroup, 1));
        EXPECT_TRUE(userinput::Click(ed.CmdBut(2)));   // New
        drag(ed, 1, 1300, 4000);
        drag(ed, 2, 3100, 4000);
        typeInto(ed.FormBox, name);
        typeInto(ed.GroupBox, group);
        return ed;
    }

    platform::FakePorts fake;
};

TEST_F(FormationSaving, ANewFormationIsSavedFinishedRecognisedAndDeletedWhenNoCallUsesIt) {
    // Save into a shipped group (named in lower case): a new custom formation (OK). The floors
    // recognise formations of the groups below 49.
    const int boxes = count("SELECT COUNT(*) FROM Formations WHERE FGroup = 7;");
    MessageScript answers({1});
    FormEditor& ed = newFormation(QStringLiteral("Wide Static"), QStringLiteral("boxes"));
    ASSERT_TRUE(userinput::Click(ed.CmdBut(5)));
    EXPECT_EQ(texts(answers), QStringList{"Do you want save 'Wide Static boxes' as a new 'CUSTOM' formation?"});
    ASSERT_EQ(count("SELECT COUNT(*) FROM Formations WHERE FormID = 361 AND Name = 'WIDE STATIC';"), 1);
    EXPECT_EQ(count("SELECT FGroup FROM Formations WHERE FormID = 361;"), 7);
    EXPECT_EQ(ed.FormGroup.Text(), QStringLiteral("BOXES"));
    EXPECT_EQ(count("SELECT \"Index\" FROM Formations WHERE FormID = 361;"), boxes + 1) << "after the group's own rows";
    EXPECT_EQ(ed.LayoutSaved, -1);
    EXPECT_EQ(ed.NewFormation, 0);
    EXPECT_EQ(ed.ArrBox(1).Text(), QStringLiteral("1"));
    EXPECT_EQ(ListsChanged, -1);

    // The floor shows the group the formation goes into: Finish refreshes its list at once.
    forms().mainFrame().MenSquareForms.Click();   // sets the square floor up
    ASSERT_TRUE(forms().hasDisplay());
    Display& floor = forms().display();
    ASSERT_TRUE(userinput::PickData(floor.FormGroup, 7));
    auto floorLists = [&floor] {
        QStringList names;
        for (int i = 0; i < floor.FormList.ListCount(); ++i) names << floor.FormList.List(i);
        return names;
    };

    // Finish: the whole definition and the keys of the table.
    answers.shown.clear();
    answers.answers = {6};
    typeInto(ed.ActBox(9), QStringLiteral("15"));
    typeInto(ed.ActBox(10), QStringLiteral("26"));
    typeInto(ed.OutBox(0), QStringLiteral("12"));
    ASSERT_TRUE(userinput::Click(ed.CmdBut(3)));
    EXPECT_EQ(texts(answers), QStringList{"Save changes to 'WIDE STATIC BOXES'?"});
    EXPECT_EQ(ed.EditMode, 0);
    EXPECT_EQ(FormEditorUnsaved, 0);
    EXPECT_EQ(ed.FormList.Text(), QStringLiteral("%1 WIDE STATIC").arg(boxes + 1, 3, 10, QLatin1Char('0')));
    EXPECT_TRUE(floorLists().contains(QStringLiteral("WIDE STATIC"))) << qPrintable(floorLists().join(u','));
    EXPECT_EQ(ListsChanged, 0) << "nothing is left for Tools > Update Lists";
    {
        platform::Statement st(db(), QStringLiteral("SELECT Dancer1, Dancer2, Dancer3, Dancer4, Dancer5, Dancer6, Dancer7, Dancer8, "
                                                    "Key1, Key2, ActHD, ActSD, OutAL, ArrCode FROM Formations WHERE FormID = 361;"));
        ASSERT_TRUE(st.step());
        QStringList fields;
        for (int k = 0; k < 8; ++k) fields << st.columnText(k);
        EXPECT_EQ(fields[0], QStringLiteral("1300400000"));
        const engine::FormationKeys keys = engine::RecordKeys(fields, 4);
        EXPECT_EQ(st.columnText(8), keys.key1);
        EXPECT_EQ(st.columnText(9), keys.key2);
        EXPECT_EQ(st.columnText(10), QStringLiteral("15"));
        EXPECT_EQ(st.columnText(11), QStringLiteral("26"));
        EXPECT_EQ(st.columnText(12), QStringLiteral("12"));
        EXPECT_EQ(st.columnText(13), QStringLiteral("123456"));
        // The floor's recognition finds it from dancers standing there.
        engine::TurnDancers floor;
        for (const QString& f : fields) {
            const IconPlace p = ReadDancerField(f);
            floor.push_back({static_cast<int16_t>(p.left), static_cast<int16_t>(p.top), static_cast<int16_t>(p.facing), {}});
        }
        const std::vector<engine::FormationRecord> records = engine::LoadFormations(forms().logo().FmData);
        EXPECT_EQ(engine::RecogniseFloor(records, floor).formID, 361);
    }

    // Delete is refused while a call starts there, and while a call ends there.
    ASSERT_TRUE(exec("INSERT INTO Moves (MvID, CallID, FormID, Move) VALUES (1361, 1, 361, '361X1000361000Y1111008C+4008Z');"));
    ASSERT_TRUE(exec("INSERT INTO Moves (MvID, CallID, FormID, Move) VALUES (998002, 998, 2, '002X1000361000Y1111008C+4008Z');"));
    answers.answers = {6, 1, 6, 1};
    answers.shown.clear();
    ASSERT_TRUE(userinput::Click(ed.CmdBut(1)));   // Edit
    ASSERT_TRUE(userinput::Click(ed.CmdBut(4)));   // Delete
    ASSERT_EQ(answers.shown.size(), 2);
    EXPECT_EQ(answers.shown[0].text, QStringLiteral("Are you sure, you want to delete Formation WIDE STATIC BOXES?"));
    EXPECT_EQ(answers.shown[1].text,
              QStringLiteral("There are 1 calls starting and 2 calls ending in this formation.\r\n\r\n"
                             "You must delete all calls before you can delete a formation. Use the Search Tool to check!"));
    EXPECT_TRUE(forms().searchFrame().isVisible());
    EXPECT_EQ(forms().searchFrame().SearchList.List(0), QStringLiteral("CALLS LEADING TO"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Formations WHERE FormID = 361;"), 1);
    EXPECT_EQ(ed.EditMode, -1);
    ASSERT_TRUE(exec("DELETE FROM Moves WHERE MvID = 1361;"));
    answers.shown.clear();
    ASSERT_TRUE(userinput::Click(ed.CmdBut(4)));
    ASSERT_EQ(answers.shown.size(), 2);
    EXPECT_TRUE(answers.shown[1].text.startsWith(QStringLiteral("There are 0 calls starting and 1 calls ending")));
    ASSERT_TRUE(exec("DELETE FROM Moves WHERE MvID = 998002;"));
    // Nothing uses it now: Yes, then OK on the last warning.
    answers.answers = {6, 1};
    answers.shown.clear();
    ASSERT_TRUE(userinput::Click(ed.CmdBut(4)));
    EXPECT_EQ(texts(answers), (QStringList{"Are you sure, you want to delete Formation WIDE STATIC BOXES?",
                                           "Last warning: Formation WIDE STATIC BOXES will be deleted!"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Formations WHERE FormID = 361;"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FormGroups WHERE FGroup IN (7, 49, 50);"), 3) << "the groups stay";
    EXPECT_EQ(ed.EditMode, 0);
    EXPECT_FALSE(floorLists().contains(QStringLiteral("WIDE STATIC"))) << "the floor's list follows the delete";
    EXPECT_NE(ed.IDLab.Caption(), QStringLiteral("361")) << "the ID label names no deleted formation";
    EXPECT_EQ(ed.IDLab.Caption(), ed.FormList.Tag());
}

// A dancer dragged onto another's spot: Save says which two stand together and stores nothing.
TEST_F(FormationSaving, TwoDancersOnOneSpotAreNotSaved) {
    MessageScript answers({1, 1});
    FormEditor& ed = newFormation(QStringLiteral("Crowded"), QStringLiteral("boxes"));
    drag(ed, 3, ed.Shell[2].left + 100, ed.Shell[2].top);
    const QString before = tables();
    ASSERT_TRUE(userinput::Click(ed.CmdBut(5)));
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_EQ(answers.shown[0].text, QStringLiteral("Dancers 2 and 3 stand on one spot!\r\n\r\n"
                                                     "-give every dancer a spot of its own before you save"));
    EXPECT_EQ(tables(), before);
    EXPECT_EQ(ed.NewFormation, -1);
}

TEST_F(FormationSaving, CancelAfterTheFirstSaveLeavesNoRowBehind) {
    const QString before = tables();
    MessageScript answers({6, 1, 1, 6});
    FormEditor& ed = newFormation(QStringLiteral("Wide Static"), QStringLiteral("My Shapes"));
    ASSERT_TRUE(userinput::Click(ed.CmdBut(5)));
    ASSERT_EQ(count("SELECT COUNT(*) FROM Formations WHERE FormID = 361;"), 1);
    // Saved into a group of the user's own, which the floors never recognise: the editor says so.
    ASSERT_EQ(answers.shown.size(), 3);
    EXPECT_TRUE(answers.shown[2].text.startsWith(QStringLiteral("'WIDE STATIC MY SHAPES' is kept in a group of your own.")))
        << qPrintable(answers.shown[2].text);
    EXPECT_GT(count("SELECT FGroup FROM Formations WHERE FormID = 361;"), formeditor::LastRecognisedGroup);
    ASSERT_TRUE(userinput::Click(ed.CmdBut(6)));   // Cancel (asks: the icons were moved)
    EXPECT_EQ(ed.EditMode, 0);
    EXPECT_EQ(tables(), before);
}

TEST_F(FormationSaving, EveryFailingWriteLeavesTheTablesAsTheyWere) {
    struct Case {
        const char* name;
        const char* trigger;   // makes one write of the save fail
        QList<int> answers;
        int button;            // 5 Save, 3 Finish (after a Save that is let through)
    };
    const QList<Case> cases = {
        {"the new row's fields", "CREATE TRIGGER t BEFORE UPDATE OF Dancer1 ON Formations BEGIN SELECT RAISE(ABORT, 'no'); END;", {6, 1, 1}, 5},
        {"the new group", "CREATE TRIGGER t BEFORE INSERT ON FormGroups BEGIN SELECT RAISE(ABORT, 'no'); END;", {6, 1, 1}, 5},
        {"the key of another row", "CREATE TRIGGER t BEFORE UPDATE OF Key1 ON Formations WHEN OLD.FormID = 30 BEGIN SELECT RAISE(ABORT, 'no'); END;", {6, 1, 1, 6, 1}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(openProgramOn(base));
        ASSERT_TRUE(exec("DROP TRIGGER IF EXISTS t;"));
        QString before = tables();
        MessageScript answers(c.answers);
        FormEditor& ed = newFormation(QStringLiteral("Wide Static"), QStringLiteral("My Shapes"));
        if (c.button == 3) {
            ASSERT_TRUE(userinput::Click(ed.CmdBut(5)));
            before = tables();
            answers.shown.clear();
        }
        ASSERT_TRUE(exec(QLatin1String(c.trigger)));
        ASSERT_TRUE(userinput::Click(ed.CmdBut(c.button)));
        ASSERT_FALSE(answers.shown.isEmpty());
        EXPECT_TRUE(answers.shown.last().text.startsWith(QStringLiteral("The formation could not be saved; the database was left as it was.")))
            << qPrintable(answers.shown.last().text);
        EXPECT_EQ(tables(), before);
        EXPECT_EQ(ed.EditMode, -1) << "editing goes on";
        ASSERT_TRUE(exec("DROP TRIGGER t;"));
        forms().reset();
    }
}

TEST_F(FormationSaving, CancelAtADuplicateKeyUndoesTheWholeFinish) {
    // The static square saved again under another name (the similar-formation question ignored).
    forms().mainFrame().MenFormEditor.Click();
    FormEditor& ed = forms().formEditor();
    ASSERT_TRUE(userinput::PickData(ed.FormGroup, 1));
    MessageScript answers({5, 6, 1});   // similar: Ignore; new group: Yes; custom: OK
    ASSERT_TRUE(userinput::Click(ed.CmdBut(2)));
    typeInto(ed.FormBox, QStringLiteral("Second Square"));
    typeInto(ed.GroupBox, QStringLiteral("My Shapes"));
    ASSERT_TRUE(userinput::Click(ed.CmdBut(5)));
    ASSERT_EQ(count("SELECT COUNT(*) FROM Formations WHERE FormID = 361;"), 1);
    const QString before = tables();
    answers.answers = {5, 6, 2};   // similar: Ignore; save changes: Yes; duplicate key: Cancel
    answers.shown.clear();
    ASSERT_TRUE(userinput::Click(ed.CmdBut(3)));
    ASSERT_EQ(answers.shown.size(), 3);
    EXPECT_EQ(answers.shown[2].text, QStringLiteral("Duplicate formation key -normal-2/361"));
    EXPECT_EQ(tables(), before);
    EXPECT_EQ(ed.EditMode, -1);
}

TEST_F(FormationSaving, CreatingAGroupRemovesOnlyGroupsNothingRefersTo) {
    ASSERT_TRUE(exec("INSERT INTO FormGroups (FGroup, Name, \"Index\") VALUES (55, 'EMPTY', 55);"));
    ASSERT_TRUE(exec("INSERT INTO FormGroups (FGroup, Name, \"Index\", Lab1) VALUES (56, 'LABELLED', 56, 'CT8');"));
    ASSERT_TRUE(exec("INSERT INTO FormGroups (FGroup, Name, \"Index\", CTText) VALUES (57, 'MARKED', 57, 'SH');"));
    MessageScript answers({6, 1});
    FormEditor& ed = newFormation(QStringLiteral("Wide Static"), QStringLiteral("My Shapes"));
    ASSERT_TRUE(userinput::Click(ed.CmdBut(5)));
    EXPECT_EQ(count("SELECT COUNT(*) FROM FormGroups WHERE FGroup = 55;"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FormGroups WHERE FGroup IN (49, 50, 56, 57);"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FormGroups WHERE Name = 'MY SHAPES';"), 1);
}

TEST_F(FormationSaving, TheChangeWarningCountsCallsStartingAndEndingThere) {
    const int starting = count("SELECT COUNT(*) FROM Moves WHERE FormID = 25;");
    int ending = 0;
    {
        platform::Statement st(db(), QStringLiteral("SELECT Move FROM Moves;"));
        while (st.step())
            if (ActEndIDs(st.columnText(0)).contains(25)) ++ending;
    }
    ASSERT_GT(ending, 0);
    forms().mainFrame().MenFormEditor.Click();
    FormEditor& ed = forms().formEditor();
    ASSERT_TRUE(userinput::PickData(ed.FormGroup, 3));
    ASSERT_TRUE(userinput::PickData(ed.FormList, 25));
    ASSERT_TRUE(userinput::Click(ed.CmdBut(1)));   // Edit
    ASSERT_TRUE(userinput::ClickBox(ed.YCheck));
    ASSERT_TRUE(userinput::ClickBox(ed.YCheck));   // back: a change all the same
    drag(ed, 1, 1300, 3000);
    const QString before = tables();
    MessageScript answers({6, 6, 6, 7});
    ASSERT_TRUE(userinput::Click(ed.CmdBut(5)));
    ASSERT_EQ(answers.shown.size(), 4);
    EXPECT_EQ(answers.shown[3].text, QStringLiteral("There are ") + QString::number(starting + ending) +
                                         QStringLiteral(" Calls listed for FACING LINES LINES.If you change the layout of this "
                                                        "formation these calls may have to be revised.\r\n\r\nDo you want to proceed?"));
    EXPECT_EQ(tables(), before) << "No stores nothing";
}

TEST_F(FormationSaving, IndexMovesAFormationInItsGroup) {
    auto order = [&] {
        QList<int> ids;
        platform::Statement st(db(), QStringLiteral("SELECT FormID, \"Index\" FROM Formations WHERE FGroup = 3 ORDER BY \"Index\";"));
        while (st.step()) ids << static_cast<int>(st.columnInt64(0)) << static_cast<int>(st.columnInt64(1));
        return ids;
    };
    // The LINES group: its first five, then the lines whose ends or centres turned and the other
    // shapes designated calls end in, numbered one after another.
    const QList<int> initial = order();
    ASSERT_GT(initial.size(), 10);
    for (int i = 0; i < initial.size(); i += 2) ASSERT_EQ(initial[i + 1], i / 2 + 1) << initial[i];
    const QList<int> turned = initial.mid(10);
    const int rows = static_cast<int>(initial.size() / 2);
    QList<int> turnedMovedUp;   // the same rows one place up, once 75 has gone to the end
    for (int i = 0; i < turned.size(); i += 2) turnedMovedUp << turned[i] << turned[i + 1] - 1;
    ASSERT_EQ(order(), (QList<int>{25, 1, 30, 2, 74, 3, 75, 4, 154, 5} + turned));
    forms().mainFrame().MenFormEditor.Click();
    FormEditor& ed = forms().formEditor();
    ASSERT_TRUE(userinput::PickData(ed.FormGroup, 3));
    ASSERT_TRUE(userinput::PickData(ed.FormList, 75));
    MessageScript answers({1, 1, 1, 1, 1, 1, 1, 1}, {"2", "0", "1000", "two", QString::number(rows)});   // last: to the end
    ASSERT_TRUE(userinput::Click(ed.CmdBut(0)));
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_EQ(answers.shown[0].text, QStringLiteral("Enter new number to change position of '004 INVERTED LINES, CENTRES OUT LINES' in list:"));
    EXPECT_EQ(order(), (QList<int>{25, 1, 75, 2, 30, 3, 74, 4, 154, 5} + turned));
    EXPECT_EQ(ed.FormList.Text(), QStringLiteral("002 INVERTED LINES, CENTRES OUT"));
    for (int i = 0; i < 3; ++i) {
        answers.shown.clear();
        ASSERT_TRUE(userinput::Click(ed.CmdBut(0)));
        ASSERT_EQ(answers.shown.size(), 2);
        EXPECT_EQ(answers.shown[1].text, QStringLiteral("Invalid number!"));
        EXPECT_EQ(order(), (QList<int>{25, 1, 75, 2, 30, 3, 74, 4, 154, 5} + turned));
    }
    ASSERT_TRUE(userinput::Click(ed.CmdBut(0)));
    EXPECT_EQ(order(), (QList<int>{25, 1, 30, 2, 74, 3, 154, 4} + turnedMovedUp + QList<int>{75, rows}));
    // A write that fails half-way changes nothing.
    ASSERT_TRUE(exec("CREATE TRIGGER t BEFORE UPDATE OF \"Index\" ON Formations WHEN OLD.FormID = 74 BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    answers.answers = {1, 1};
    answers.inputs = {"1"};
    answers.shown.clear();
    ASSERT_TRUE(userinput::Click(ed.CmdBut(0)));
    ASSERT_EQ(answers.shown.size(), 2);
    EXPECT_TRUE(answers.shown[1].text.startsWith(QStringLiteral("The order could not be changed")));
    EXPECT_EQ(order(), (QList<int>{25, 1, 30, 2, 74, 3, 154, 4} + turnedMovedUp + QList<int>{75, rows}));
}

TEST_F(FormationSaving, DeletingIsRefusedForProgramFormationsAndFormationsOfRoutines) {
    forms().mainFrame().MenFormEditor.Click();
    FormEditor& ed = forms().formEditor();
    ASSERT_TRUE(userinput::PickData(ed.FormGroup, 3));
    ASSERT_TRUE(userinput::PickData(ed.FormList, 74));
    MessageScript answers;
    ASSERT_TRUE(userinput::Click(ed.CmdBut(1)));
    ASSERT_TRUE(userinput::Click(ed.CmdBut(4)));
    EXPECT_EQ(texts(answers), QStringList{"This is a 'PROGRAM' formation and cannot be deleted."});
    // A formation a stored routine is danced from stays.
    const FormationUse use = UseOf(db(), SquareForms, 2);
    EXPECT_GT(use.routines, 0);
    EXPECT_GT(FormationsOfRoutine(QStringLiteral("M041.005200012421F0M034.005200011431F0"), false).square.size(), 0);
}

}  // namespace

namespace {

// A click on a button of the editors reaches the button: no caption or text lies above it.
TEST_F(FormationSaving, EveryCommandButtonIsReachableByAClick) {
    MessageScript answers;
    for (bool rect : {false, true}) {
        MaintenanceMode = rect ? -1 : 0;
        if (rect) forms().mainFrame().MenHexForm.Click();
        else forms().mainFrame().MenFormEditor.Click();
        FormEditor& ed = rect ? static_cast<FormEditor&>(forms().hexForm()) : forms().formEditor();
        for (int i = 0; i <= 8; ++i) {
            QWidget* b = ed.CmdBut(i).widget();
            if (!b || b->isHidden()) continue;
            // Siblings later in the list lie above it: none of them may cover it.
            const QObjectList& siblings = b->parentWidget()->children();
            for (qsizetype k = siblings.indexOf(b) + 1; k < siblings.size(); ++k) {
                auto* w = qobject_cast<QWidget*>(siblings[k]);
                if (w && !w->isHidden() && w->geometry().intersects(b->geometry()))
                    ADD_FAILURE() << (rect ? "rectangle " : "square ") << qPrintable(ed.CmdBut(i).Caption()) << " under a "
                                  << w->metaObject()->className();
            }
        }
    }
}

}  // namespace
