// The formation editors, the formation viewers and the search window driven through their
// controls: the Tools menu opens the viewers and the search window; every shipped formation of
// both floors shows in every arrangement and flip in the editors and in every flip in the
// viewers; icons are dragged and turned while editing; the mirror planes are chosen; the search
// window's lists equal direct readings of the shipped tables for every formation and call; and
// Open loads a found call into the call editor of its floor.
#include "call_editor/core/MoveCode.h"
#include "call_editor/tools/CallEditor.h"
#include "engine/Symbols.h"
#include "formation_editor/FormEditor.h"
#include "formation_editor/FormView.h"
#include "formation_editor/SearchFrame.h"
#include "platform/ports/FakePorts.h"
#include "platform/ui/Units.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "tests/common/TestSupport.h"
#include "tests/formation_editor/ProgramFixture.h"
#include "tests/common/UserInput.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using formeditor::FormTraits;

class FormationWindows : public FormationProgram {
protected:
    struct Stored {
        int left, top, facing;
    };
    // The dancers of a formation row read straight from the table.
    std::vector<Stored> dancers(const FormTraits& t, int formID) {
        QStringList cols;
        for (int k = 1; k <= t.icons; ++k) cols << QStringLiteral("Dancer%1").arg(k);
        platform::Statement st(db(), QStringLiteral("SELECT ") + cols.join(u',') + QStringLiteral(" FROM ") +
                                         QLatin1String(t.table) + QStringLiteral(" WHERE FormID = ?;"));
        st.bind(1, formID);
        std::vector<Stored> r(1);
        if (!st.step()) return r;
        for (int k = 0; k < t.icons; ++k) {
            const QString f = st.columnText(k);
            r.push_back({f.mid(0, 4).trimmed().toInt(), f.mid(4, 4).trimmed().toInt(), f.mid(8, 2).toInt()});
        }
        return r;
    }
    std::set<int> shippedIDs(const FormTraits& t) {
        std::set<int> ids;
        platform::Statement st(db(), QStringLiteral("SELECT FormID FROM ") + QLatin1String(t.table) + QStringLiteral(" WHERE FormID > 0;"));
        while (st.step()) ids.insert(static_cast<int>(st.columnInt64(0)));
        return ids;
    }
    QString arrCode(const FormTraits& t, int formID) {
        platform::Statement st(db(), QStringLiteral("SELECT ArrCode FROM ") + QLatin1String(t.table) + QStringLiteral(" WHERE FormID = ?;"));
        st.bind(1, formID);
        return st.step() ? st.columnText(0) : QString();
    }
    // A stored place turned `flips` quarters as the floor shows it.
    static Stored turned(const FormTraits& t, Stored s, int flips) {
        for (int i = 0; i < flips; ++i) s = {s.top, t.span - s.left, (s.facing + 8) % 32};
        return s;
    }
    // Presses, moves and releases the left button on a picture box, at twips of the box.
    static void mouse(platform::ui::Control& c, QEvent::Type type, double x, double y) {
        QWidget* w = c.widget();
        const QPointF at(platform::ui::Twips::toPixelsX(x), platform::ui::Twips::toPixelsY(y));
        const bool down = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
        QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      down ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(Qt::NoButton), Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    // Drags icon n of an editor with the mouse so that its top-left comes to (toX, toY) floor twips.
    static void drag(FormEditor& ed, int n, double toX, double toY) {
        const double sx = ed.SFrame.Width() / ed.traits.floorWidth, sy = ed.SFrame.Height() / ed.traits.floorHeight;
        const double cx = (ed.Shell[n].left + 300) * sx, cy = (ed.Shell[n].top + 300) * sy;
        mouse(ed.SFrame, QEvent::MouseButtonPress, cx, cy);
        mouse(ed.SFrame, QEvent::MouseMove, (toX + 300) * sx, (toY + 300) * sy);
        mouse(ed.SFrame, QEvent::MouseButtonRelease, (toX + 300) * sx, (toY + 300) * sy);
    }

    platform::FakePorts fake;
};

// ---- Menus ----------------------------------------------------------------------------------------------

TEST_F(FormationWindows, ToolsMenuOpensTheViewersAndTheSearchWindow) {
    MessageScript answers;
    MainFrame& frame = forms().mainFrame();
    frame.MenSquareForms.Click();
    ASSERT_TRUE(forms().hasFormView());
    EXPECT_TRUE(forms().formView().isVisible());
    EXPECT_EQ(forms().formView().Caption(), QStringLiteral("View Formations"));
    EXPECT_GT(forms().formView().FormList.ListCount(), 0);
    frame.MenHexForms.Click();
    ASSERT_TRUE(forms().hasHexFormView());
    EXPECT_TRUE(forms().hexFormView().isVisible());
    EXPECT_GT(forms().hexFormView().FormList.ListCount(), 0);
    frame.MenSearch.Click();
    ASSERT_TRUE(forms().hasSearchFrame());
    EXPECT_TRUE(forms().searchFrame().isVisible());
    EXPECT_EQ(forms().searchFrame().Caption(), QStringLiteral("Search"));
    frame.MenFormEditor.Click();
    EXPECT_TRUE(frame.childVisible(6));
    EXPECT_EQ(FormsLoaded.at(5), u'1');
    for (const ShownMessage& m : answers.shown) ADD_FAILURE() << qPrintable(m.text);
    // Close: the square viewer hides, the rectangle viewer is unloaded.
    EXPECT_TRUE(userinput::Click(forms().formView().CmdBut(1)));
    EXPECT_FALSE(forms().formView().isVisible());
    EXPECT_TRUE(userinput::Click(forms().hexFormView().CmdBut(1)));
    EXPECT_FALSE(forms().hasHexFormView());
}

// ---- Viewers ----------------------------------------------------------------------------------------------

TEST_F(FormationWindows, ViewersShowEveryShippedFormationInEveryFlip) {
    MessageScript answers;
    for (bool rect : {false, true}) {
        const FormTraits& t = rect ? formeditor::RectangleForms : formeditor::SquareForms;
        if (rect) forms().mainFrame().MenHexForms.Click();
        else forms().mainFrame().MenSquareForms.Click();
        FormView& view = rect ? static_cast<FormView&>(forms().hexFormView()) : forms().formView();
        std::set<int> seen;
        const int flips = rect ? 4 : 2;
        for (int g = 0; g < view.FormGroup.ListCount(); ++g) {
            ASSERT_TRUE(userinput::Pick(view.FormGroup, g));
            for (int f = 0; f < view.FormList.ListCount(); ++f) {
                ASSERT_TRUE(userinput::Pick(view.FormList, f));
                const int id = view.FormList.ItemData(f);
                seen.insert(id);
                const auto stored = dancers(t, id);
                for (int flip = 0; flip < flips; ++flip) {
                    for (int design : {0, 1}) {
                        if (view.MCheck.Value() != design) {
                            ASSERT_TRUE(userinput::ClickBox(view.MCheck));
                        }
                        std::array<int, 3> boys{}, girls{};
                        for (int i = 1; i <= t.icons; ++i) {
                            const Stored want = turned(t, stored[i], flip);
                            const formeditor::FloorIcon& im = view.Shell[i];
                            SCOPED_TRACE(testing::Message() << t.table << " " << id << " flip " << flip << " design " << design << " icon " << i);
                            EXPECT_TRUE(im.visible);
                            EXPECT_EQ(im.left, want.left);
                            EXPECT_EQ(im.top, want.top);
                            EXPECT_EQ(im.picture % 100, want.facing);
                            EXPECT_TRUE(engine::Symbols::HasPicture(im.picture)) << im.picture;
                            if (design == 1) {
                                const int number = im.picture / 100 % 10 + (im.picture >= 8000 ? 8 : 0);
                                EXPECT_EQ(number, i);
                            } else {
                                (im.picture / 1000 == 1 ? boys[0] : girls[0])++;
                            }
                        }
                        if (design == 0) {
                            EXPECT_EQ(boys[0], t.couples);
                            EXPECT_EQ(girls[0], t.couples);
                        }
                    }
                    ASSERT_TRUE(userinput::Click(view.CmdBut(0)));   // Flip
                }
                // Four (two) flips bring it back.
                EXPECT_EQ(view.Shell[1].left, stored[1].left);
            }
        }
        EXPECT_EQ(seen, shippedIDs(t)) << t.table;
    }
    for (const ShownMessage& m : answers.shown) ADD_FAILURE() << qPrintable(m.text);
}

// ---- Editors ----------------------------------------------------------------------------------------------

TEST_F(FormationWindows, EditorsShowEveryShippedFormationInEveryArrangementAndFlip) {
    MaintenanceMode = -1;   // the rectangle editor's menu entry is offered in maintenance only
    MessageScript answers;
    for (bool rect : {false, true}) {
        const FormTraits& t = rect ? formeditor::RectangleForms : formeditor::SquareForms;
        if (rect) forms().mainFrame().MenHexForm.Click();
        else forms().mainFrame().MenFormEditor.Click();
        ASSERT_TRUE(forms().mainFrame().childVisible(rect ? 7 : 6));
        FormEditor& ed = rect ? static_cast<FormEditor&>(forms().hexForm()) : forms().formEditor();
        std::set<int> seen;
        for (int g = 0; g < ed.FormGroup.ListCount(); ++g) {
            ASSERT_TRUE(userinput::Pick(ed.FormGroup, g));
            for (int f = 0; f < ed.FormList.ListCount(); ++f) {
                ASSERT_TRUE(userinput::Pick(ed.FormList, f));
                const int id = ed.FormList.ItemData(f);
                seen.insert(id);
                EXPECT_EQ(ed.IDLab.Caption(), QString::number(id));
                const auto stored = dancers(t, id);
                const QString code = arrCode(t, id);
                for (int flip : {0, 1}) {
                    ASSERT_TRUE(userinput::Click(ed.FlipLab(flip)));
                    for (int k = 1; k <= t.arrangements; ++k) {
                        ASSERT_TRUE(userinput::Click(ed.ArrLab(k)));
                        EXPECT_EQ(ed.ArrLab(k).BackColor(), formeditor::SelectedColour);
                        const int d = k <= code.size() && code.at(k - 1).isDigit() ? code.at(k - 1).digitValue() : k;
                        const QString pattern = formeditor::ArrangementLabelAt(t, d).tag;
                        std::set<int> boys, girls;
                        for (int n = 1; n <= t.icons; ++n) {
                            SCOPED_TRACE(testing::Message() << t.table << " " << id << " flip " << flip << " arrangement " << k << " icon " << n);
                            const formeditor::FloorIcon& im = ed.Shell[n];
                            const Stored want = turned(t, stored[n], flip);
                            EXPECT_TRUE(im.visible);
                            EXPECT_EQ(im.left, want.left);
                            EXPECT_EQ(im.top, want.top);
                            EXPECT_EQ(im.picture % 100, want.facing);
                            EXPECT_TRUE(engine::Symbols::HasPicture(im.picture)) << im.picture;
                            const int sex = im.picture / 1000;
                            EXPECT_EQ(sex, pattern.at(n - 1).digitValue());
                            (sex == 1 ? boys : girls).insert(im.picture / 100 % 10);
                        }
                        EXPECT_EQ(static_cast<int>(boys.size()), t.couples);
                        EXPECT_EQ(static_cast<int>(girls.size()), t.couples);
                    }
                }
            }
        }
        EXPECT_EQ(seen, shippedIDs(t)) << t.table;
    }
    for (const ShownMessage& m : answers.shown) ADD_FAILURE() << qPrintable(m.text);
}

TEST_F(FormationWindows, StatePanelSequencesGroupsAndPartners) {
    MessageScript answers;
    forms().mainFrame().MenFormEditor.Click();
    FormEditor& ed = forms().formEditor();
    ASSERT_TRUE(userinput::PickData(ed.FormGroup, 1));
    for (int f = 0; f < ed.FormList.ListCount(); ++f)
        if (ed.FormList.ItemData(f) == 2) {
            ASSERT_TRUE(userinput::Pick(ed.FormList, f));
        }
    ASSERT_EQ(ed.IDLab.Caption(), QStringLiteral("2"));
    auto couples = [&ed](int sex) {
        QString s;
        for (int n = 1; n <= 8; ++n)
            if (ed.Shell[n].picture / 1000 == sex) s += QString::number(ed.Shell[n].picture / 100 % 10);
        return s;
    };
    EXPECT_EQ(couples(1), QStringLiteral("1234"));
    EXPECT_EQ(couples(2), QStringLiteral("1234"));
    ASSERT_TRUE(userinput::Click(ed.BLab(2)));
    ASSERT_TRUE(userinput::Click(ed.RotLab(2)));   // Bs. Out
    EXPECT_EQ(couples(1), QStringLiteral("2143"));
    EXPECT_EQ(ed.RotLab(1).BackColor(), formeditor::White);
    ASSERT_TRUE(userinput::Click(ed.GLab(3)));
    EXPECT_EQ(couples(2), QStringLiteral("3412"));
    // The static square: heads are 1 and 2 with their opposites 5 and 6.
    ASSERT_TRUE(userinput::Click(ed.ActLab(9)));
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(ed.Shell[n].border, n == 1 || n == 2 || n == 5 || n == 6) << n;
    // Partners of the squared set in the normal sequence: both boys with their partners.
    ASSERT_TRUE(userinput::Click(ed.FlipLab(1)));   // resets the sequences
    EXPECT_EQ(ed.AHLab(1).BackColor(), formeditor::SelectedColour);
    EXPECT_EQ(ed.ASLab(1).BackColor(), formeditor::SelectedColour);
    EXPECT_EQ(ed.AHLab(2).BackColor(), formeditor::UnavailableColour);
    // An empty group column is unavailable and does nothing.
    ASSERT_TRUE(userinput::Click(ed.ActLab(9)));
    EXPECT_EQ(ed.ActLab(11).BackColor(), formeditor::UnavailableColour);
    ASSERT_TRUE(userinput::Click(ed.ActLab(11)));
    EXPECT_TRUE(ed.Shell[1].border);
    for (const ShownMessage& m : answers.shown) ADD_FAILURE() << qPrintable(m.text);
}

TEST_F(FormationWindows, IconsAreDraggedAndTurnedWhileEditingAndOpponentsFollow) {
    MessageScript answers({7, 6});
    forms().mainFrame().MenFormEditor.Click();
    FormEditor& ed = forms().formEditor();
    ASSERT_TRUE(userinput::PickData(ed.FormGroup, 1));
    // Browsing: a drag moves nothing.
    const int left1 = ed.Shell[1].left;
    const double sx = ed.SFrame.Width() / 5000.0, sy = ed.SFrame.Height() / 5000.0;
    drag(ed, 1, 1250, 550);
    EXPECT_EQ(ed.Shell[1].left, left1);
    ASSERT_TRUE(userinput::Click(ed.CmdBut(1)));   // Edit
    EXPECT_EQ(ed.EditMode, -1);
    EXPECT_EQ(ed.FormBox.Text(), QStringLiteral("STATIC SQUARE"));
    EXPECT_EQ(ed.Shell[1].picture, 3100);   // numbered icon 1, a boy facing 0
    EXPECT_EQ(FormEditorUnsaved, 0);
    drag(ed, 1, 1250, 550);
    EXPECT_EQ(ed.Shell[1].left, 1200);
    EXPECT_EQ(ed.Shell[1].top, 500);
    EXPECT_EQ(ed.Shell[5].left, 3200);
    EXPECT_EQ(ed.Shell[5].top, 3900);
    EXPECT_EQ(FormEditorUnsaved, -1);
    // Dragged off the floor: held at its edge.
    drag(ed, 2, -900, 4900);
    EXPECT_EQ(ed.Shell[2].left, 0);
    EXPECT_EQ(ed.Shell[2].top, 4400);
    EXPECT_EQ(ed.Shell[6].left, 4400);
    EXPECT_EQ(ed.Shell[6].top, 0);
    // A double click turns the icon and its opposite.
    const double cx = (ed.Shell[3].left + 300) * sx, cy = (ed.Shell[3].top + 300) * sy;
    const int f3 = ed.Shell[3].picture % 100;
    mouse(ed.SFrame, QEvent::MouseButtonPress, cx, cy);
    mouse(ed.SFrame, QEvent::MouseButtonRelease, cx, cy);
    mouse(ed.SFrame, QEvent::MouseButtonDblClick, cx, cy);
    mouse(ed.SFrame, QEvent::MouseButtonRelease, cx, cy);
    EXPECT_EQ(ed.Shell[3].picture % 100, (f3 + 2) % 32);
    EXPECT_EQ(ed.Shell[7].picture % 100, ((f3 + 2) % 32 + 16) % 32);
    EXPECT_EQ(ed.Shell[7].picture / 100, 37);   // icon 7 keeps its family (a boy)
    // ASYM: only the dragged icon moves.
    ASSERT_TRUE(userinput::ClickBox(ed.YCheck));
    const int left8 = ed.Shell[8].left;
    drag(ed, 4, 2050, 2050);
    EXPECT_EQ(ed.Shell[4].left, 2000);
    EXPECT_EQ(ed.Shell[8].left, left8);
    // Save of an existing formation asks first; No stores nothing. Cancel asks and leaves editing.
    ASSERT_TRUE(userinput::Click(ed.CmdBut(5)));
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_EQ(answers.shown[0].text, QStringLiteral("Changing existing Formation.\r\n\r\nDo you want to proceed?"));
    EXPECT_EQ(dancers(formeditor::SquareForms, 2)[4].left, 3700) << "nothing stored";
    ASSERT_TRUE(userinput::Click(ed.CmdBut(6)));
    ASSERT_EQ(answers.shown.size(), 2);
    EXPECT_EQ(answers.shown[1].text, QStringLiteral("Quit working on this formation without saving?"));
    EXPECT_EQ(ed.EditMode, 0);
    EXPECT_EQ(FormEditorUnsaved, 0);
    EXPECT_EQ(ed.Shell[1].left, left1);
}

TEST_F(FormationWindows, MirrorPlanesAreChosenFromTheListWhileEditing) {
    MessageScript answers({7});
    forms().mainFrame().MenFormEditor.Click();
    FormEditor& ed = forms().formEditor();
    ASSERT_TRUE(userinput::PickData(ed.FormGroup, 1));
    EXPECT_FALSE(ed.MirrList.Enabled());
    ASSERT_TRUE(userinput::Click(ed.CmdBut(1)));
    ASSERT_TRUE(ed.MirrList.Enabled());
    ASSERT_EQ(ed.MirrList.ListCount(), 8);
    ASSERT_TRUE(userinput::ClickRow(ed.MirrList, 0));   // 0 HORIZONTAL(Default)
    EXPECT_EQ(ed.MirrorDefinition, QStringLiteral("01823"));
    EXPECT_EQ(ed.PLab.Caption(), QStringLiteral("18"));
    EXPECT_EQ(ed.SLab.Caption(), QStringLiteral("23"));
    EXPECT_TRUE(ed.MLineVisible[0] && ed.MLineVisible[4]);
    // Icon 1 and its opposite moved onto the horizontal plane: three icons below it, the retry
    // question comes.
    drag(ed, 1, 1950, 2250);
    ASSERT_EQ(ed.Shell[1].top, 2200);
    ASSERT_TRUE(userinput::ClickRow(ed.MirrList, 4));
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_EQ(answers.shown[0].code.left(3), QStringLiteral("618"));
    EXPECT_TRUE(ed.MirrorDefinition.isEmpty());
    EXPECT_FALSE(ed.MirrorRetry);
    EXPECT_EQ(CancelFlag, 0);
}

// ---- Search -----------------------------------------------------------------------------------------------

struct Expected {
    QStringList lines;
    QList<int32_t> data;
    void add(const QString& t, int32_t d) {
        lines << t;
        data << d;
    }
};

class SearchWindow : public FormationWindows {
protected:
    // "Name Group" of a formation, as the tables hold them; empty when either is missing.
    QString title(const FormTraits& t, int formID) {
        platform::Statement st(db(), QStringLiteral("SELECT f.Name, g.Name FROM ") + QLatin1String(t.table) +
                                         QStringLiteral(" f JOIN FormGroups g ON g.FGroup = f.FGroup WHERE f.FormID = ?;"));
        st.bind(1, formID);
        return st.step() ? st.columnText(0) + u' ' + st.columnText(1) : QString();
    }
    // The end formation ids of a move's act blocks, taken apart by the move code reader.
    std::vector<int> ends(const FormTraits& t, const QString& code) {
        const auto read = calleditor::ReadMoveCode(code, t.rectangle ? calleditor::RectangleCode : calleditor::SquareCode);
        EXPECT_TRUE(read.ok) << qPrintable(read.reason);
        std::vector<int> r;
        for (const auto& b : read.code.blocks) r.push_back(b.endFormID());
        return r;
    }
    std::map<int, int> endCounts(const FormTraits& t, const QString& code) {
        std::map<int, int> c;
        for (int id : ends(t, code))
            if (id >= 1 && id <= 480 && !title(t, id).isEmpty()) ++c[id];
        return c;
    }
    void expectList(SearchFrame& s, const Expected& e, const QString& what) {
        ASSERT_EQ(s.SearchList.ListCount(), e.lines.size()) << qPrintable(what);
        for (int i = 0; i < e.lines.size(); ++i) {
            EXPECT_EQ(s.SearchList.List(i), e.lines[i]) << qPrintable(what) << " line " << i;
            EXPECT_EQ(s.SearchList.ItemData(i), e.data[i]) << qPrintable(what) << " line " << i;
        }
    }
    SearchFrame& open(bool hex) {
        forms().mainFrame().MenSearch.Click();
        SearchFrame& s = forms().searchFrame();
        if ((s.HexCheck.Value() == 1) != hex) {
            EXPECT_TRUE(userinput::ClickBox(s.HexCheck));
        }
        return s;
    }
};

TEST_F(SearchWindow, EndFormationListsEqualTheTablesForEveryFormation) {
    MessageScript answers;
    for (bool hex : {false, true}) {
        const FormTraits& t = hex ? formeditor::RectangleForms : formeditor::SquareForms;
        SearchFrame& s = open(hex);
        // Every move's blocks, read once.
        std::map<int32_t, std::vector<int>> moveEnds;
        platform::Statement m(db(), QStringLiteral("SELECT MvID, Move FROM ") + QLatin1String(t.moves) + u';');
        while (m.step()) moveEnds[static_cast<int32_t>(m.columnInt64(0))] = ends(t, m.columnText(1));
        std::set<int> seen;
        for (int g = 0; g < s.FormGroup.ListCount(); ++g) {
            ASSERT_TRUE(userinput::Pick(s.FormGroup, g));
            for (int f = 0; f < s.FormList.ListCount(); ++f) {
                ASSERT_TRUE(userinput::Pick(s.FormList, f));
                ASSERT_TRUE(userinput::Click(s.SOption(2)));
                ASSERT_TRUE(userinput::Click(s.CmdBut(0)));
                const int id = s.FormList.ItemData(f);
                seen.insert(id);
                Expected e;
                e.add(QStringLiteral("CALLS LEADING TO"), 0);
                e.add(QStringLiteral("   ") + s.FormList.Text() + u' ' + s.FormGroup.Text(), 0);
                e.add(QStringLiteral(" "), 0);
                int calls = 0, blocks = 0;
                for (const auto& [mvID, list] : moveEnds) {
                    const int n = static_cast<int>(std::count(list.begin(), list.end(), id));
                    if (n == 0) continue;
                    blocks += n;
                    platform::Statement c(db(), QStringLiteral("SELECT Name FROM Calls WHERE CallID = ?;"));
                    c.bind(1, mvID / 1000);
                    if (!c.step()) continue;
                    e.add(c.columnText(0), mvID);
                    ++calls;
                    const QString from = title(t, mvID % 1000);
                    if (!from.isEmpty()) e.add(QStringLiteral("   from ") + from + QStringLiteral(" (%1)").arg(n), 0);
                }
                expectList(s, e, QStringLiteral("%1 end %2").arg(QLatin1String(t.table)).arg(id));
                EXPECT_EQ(s.CountLab.Caption(), QStringLiteral("%1/0").arg(calls));
                // The same question from outside leaves the block count.
                s.SearchCalls(static_cast<int16_t>(id));
                EXPECT_EQ(MessageResult, blocks) << id;
            }
        }
        EXPECT_EQ(seen, shippedIDs(t)) << t.table;
    }
    EXPECT_TRUE(answers.shown.isEmpty());
}

TEST_F(SearchWindow, StartFormationListsEqualTheTablesForEveryFormation) {
    MessageScript answers;
    for (bool hex : {false, true}) {
        const FormTraits& t = hex ? formeditor::RectangleForms : formeditor::SquareForms;
        SearchFrame& s = open(hex);
        std::set<int> seen;
        for (int g = 0; g < s.FormGroup.ListCount(); ++g) {
            ASSERT_TRUE(userinput::Pick(s.FormGroup, g));
            for (int f = 0; f < s.FormList.ListCount(); ++f) {
                ASSERT_TRUE(userinput::Pick(s.FormList, f));
                ASSERT_TRUE(userinput::Click(s.SOption(1)));
                ASSERT_TRUE(userinput::Click(s.CmdBut(0)));
                const int id = s.FormList.ItemData(f);
                seen.insert(id);
                Expected e;
                e.add(QStringLiteral("CALLS STARTING FROM"), 0);
                e.add(QStringLiteral("   ") + s.FormList.Text() + u' ' + s.FormGroup.Text(), 0);
                e.add(QStringLiteral(" "), 0);
                int copied = 0;
                platform::Statement groups(db(), QStringLiteral("SELECT CGroup, Name FROM CallGroups ORDER BY \"Index\";"));
                while (groups.step()) {
                    platform::Statement c(db(), QStringLiteral("SELECT m.MvID, c.Name, m.Move FROM Calls c JOIN ") + QLatin1String(t.moves) +
                                                    QStringLiteral(" m ON m.MvID = abs(c.CallID) * 1000 + ? WHERE c.CGroup = ? AND c.Var > -1 "
                                                                   "ORDER BY c.\"Index\";"));
                    c.bind(1, id);
                    c.bind(2, groups.columnInt64(0));
                    bool heading = false;
                    while (c.step()) {
                        if (!heading) e.add(groups.columnText(1) + u':', static_cast<int32_t>(groups.columnInt64(0)));
                        if (!heading) ++copied;
                        heading = true;
                        e.add(c.columnText(1), static_cast<int32_t>(c.columnInt64(0)));
                        ++copied;
                        for (const auto& [end, n] : endCounts(t, c.columnText(2)))
                            e.add(QStringLiteral("    to ") + title(t, end) + QStringLiteral(" (%1)").arg(n), end);
                    }
                    e.add(QString(), 0);
                    ++copied;
                }
                expectList(s, e, QStringLiteral("%1 start %2").arg(QLatin1String(t.table)).arg(id));
                EXPECT_EQ(s.CountLab.Caption(), QStringLiteral("%1/0").arg(copied));
            }
        }
        EXPECT_EQ(seen, shippedIDs(t)) << t.table;
    }
    EXPECT_TRUE(answers.shown.isEmpty());
}

TEST_F(SearchWindow, CallListsEqualTheTablesForEveryCall) {
    MessageScript answers;
    for (bool hex : {false, true}) {
        const FormTraits& t = hex ? formeditor::RectangleForms : formeditor::SquareForms;
        SearchFrame& s = open(hex);
        ASSERT_TRUE(userinput::Click(s.SOption(0)));
        int callsWithMoves = 0;
        for (int g = 0; g < s.CallGroup.ListCount(); ++g) {
            ASSERT_TRUE(userinput::Pick(s.CallGroup, g));
            for (int c = 0; c < s.CallList.ListCount(); ++c) {
                ASSERT_TRUE(userinput::Pick(s.CallList, c));
                ASSERT_TRUE(userinput::Click(s.CmdBut(0)));
                const int callID = s.CallList.ItemData(c);
                // Start lines with their ends, straight from the tables.
                std::multiset<QString> want;
                int starts = 0, blocks = 0;
                platform::Statement m(db(), QStringLiteral("SELECT FormID, Move FROM ") + QLatin1String(t.moves) + QStringLiteral(" WHERE CallID = ?;"));
                m.bind(1, callID);
                while (m.step()) {
                    const QString start = title(t, static_cast<int>(m.columnInt64(0)));
                    if (start.isEmpty()) continue;
                    ++starts;
                    want.insert(start);
                    for (const auto& [end, n] : endCounts(t, m.columnText(1))) {
                        want.insert(QStringLiteral("    to ") + title(t, end) + QStringLiteral(" (%1)").arg(n));
                        blocks += n;
                    }
                }
                if (starts > 0) ++callsWithMoves;
                std::multiset<QString> shown;
                ASSERT_GE(s.SearchList.ListCount(), 3);
                EXPECT_EQ(s.SearchList.List(0), QStringLiteral("START AND END FORMATIONS FOR"));
                for (int i = 3; i < s.SearchList.ListCount(); ++i) shown.insert(s.SearchList.List(i));
                EXPECT_EQ(shown, want) << t.table << " call " << callID;
                EXPECT_EQ(s.CountLab.Caption(), QStringLiteral("%1/%2").arg(starts).arg(blocks)) << callID;
            }
        }
        EXPECT_GT(callsWithMoves, hex ? 20 : 100);
    }
    EXPECT_TRUE(answers.shown.isEmpty());
}

TEST_F(SearchWindow, OpenLoadsTheFoundCallIntoTheEditorOfItsFloor) {
    MaintenanceMode = 0;
    MessageScript answers({2});
    forms().mainFrame().MenCallEditor.Click();
    ASSERT_TRUE(forms().mainFrame().childVisible(4));
    for (bool hex : {false, true}) {
        if (hex) forms().mainFrame().MenCallEditor.Click();   // Open works from the square call editor
        SearchFrame& s = open(hex);
        ASSERT_TRUE(userinput::Click(s.SOption(1)));
        ASSERT_TRUE(userinput::Pick(s.FormGroup, 0));
        ASSERT_TRUE(userinput::Pick(s.FormList, 0));
        ASSERT_TRUE(userinput::Click(s.CmdBut(0)));
        int row = -1;
        for (int i = 3; i < s.SearchList.ListCount() && row < 0; ++i)
            if (s.SearchList.ItemData(i) >= 1000 && !s.SearchList.List(i).startsWith(u' ')) row = i;
        ASSERT_GE(row, 0);
        const int32_t mvID = s.SearchList.ItemData(row);
        const QString name = s.SearchList.List(row);
        // A "to" line opens nothing.
        ASSERT_TRUE(userinput::ClickRow(s.SearchList, row + 1));
        ASSERT_TRUE(userinput::Click(s.CmdBut(2)));
        EXPECT_TRUE(forms().mainFrame().childVisible(4));
        ASSERT_TRUE(userinput::ClickRow(s.SearchList, row));
        ASSERT_TRUE(userinput::Click(s.CmdBut(2)));
        ASSERT_TRUE(forms().mainFrame().childVisible(hex ? 5 : 4)) << hex;
        CallEditor& ed = hex ? static_cast<CallEditor&>(forms().hexCall()) : forms().callEditor();
        EXPECT_EQ(ed.EditList.Tag(), QString::number(mvID));
        EXPECT_EQ(ed.CallNameLab.Caption(), name);
        EXPECT_EQ(ed.MovesOpen, -1);
        EXPECT_GT(ed.ActList.ListCount(), 2);
        EXPECT_EQ(ed.FormList.Tag(), QString::number(mvID % 1000));
    }
    // With changed moves, a cancelled save question leaves the open call as it is.
    forms().mainFrame().MenCallEditor.Click();
    CallEditor& ed = forms().callEditor();
    SearchFrame& s = open(false);
    ASSERT_TRUE(userinput::Click(s.SOption(1)));
    ASSERT_TRUE(userinput::Click(s.CmdBut(0)));
    int first = -1, second = -1;
    for (int i = 3; i < s.SearchList.ListCount(); ++i)
        if (s.SearchList.ItemData(i) >= 1000 && !s.SearchList.List(i).startsWith(u' ')) (first < 0 ? first : second) = i;
    ASSERT_GE(second, 0);
    ASSERT_TRUE(userinput::ClickRow(s.SearchList, first));
    ASSERT_TRUE(userinput::Click(s.CmdBut(2)));
    ASSERT_EQ(ed.EditList.Tag(), QString::number(s.SearchList.ItemData(first)));
    CallEditorUnsaved = -1;
    ASSERT_TRUE(userinput::ClickRow(s.SearchList, second));
    ASSERT_TRUE(userinput::Click(s.CmdBut(2)));
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_EQ(ed.EditList.Tag(), QString::number(s.SearchList.ItemData(first)));
    EXPECT_EQ(ed.MovesOpen, -1);
}

}  // namespace

#include "tests/common/CaptionFit.h"

namespace {

// Every caption of the new windows fits its control, with every formation group picked in turn.
TEST_F(FormationWindows, EveryCaptionFitsItsControl) {
    MaintenanceMode = -1;
    MessageScript answers;
    MainFrame& frame = forms().mainFrame();
    QStringList clipped;
    auto walk = [&clipped](platform::ui::Form& w, platform::ui::ComboBox& groups, const QString& name) {
        for (int g = 0; g < groups.ListCount(); ++g) {
            EXPECT_TRUE(userinput::Pick(groups, g));
            clipped << clippedCaptions(w, name);
        }
    };
    frame.MenFormEditor.Click();
    walk(forms().formEditor(), forms().formEditor().FormGroup, QStringLiteral("formation editor"));
    frame.MenHexForm.Click();
    walk(forms().hexForm(), forms().hexForm().FormGroup, QStringLiteral("rectangle formation editor"));
    frame.MenSquareForms.Click();
    walk(forms().formView(), forms().formView().FormGroup, QStringLiteral("formation viewer"));
    frame.MenHexForms.Click();
    walk(forms().hexFormView(), forms().hexFormView().FormGroup, QStringLiteral("rectangle formation viewer"));
    frame.MenSearch.Click();
    SearchFrame& s = forms().searchFrame();
    walk(s, s.FormGroup, QStringLiteral("search"));
    walk(s, s.CallGroup, QStringLiteral("search"));
    clipped.removeDuplicates();
    EXPECT_TRUE(clipped.isEmpty()) << qPrintable(clipped.join(u'\n'));
}

}  // namespace

#include "tests/common/UiInput.h"

#include <QFocusEvent>

namespace {

void typeInto(platform::ui::TextBox& box, const QString& text) {
    userinput::Click(box);
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.Text().size()));
    uiinput::TypeInto(box, text);
}

// The caller tabs away from a box.
void leave(platform::ui::TextBox& box) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box.widget(), &out);
}

TEST_F(FormationWindows, RectangleBoxesFollowTheirRulesAndMarkersStayWhereTheIconsWere) {
    MaintenanceMode = -1;
    MessageScript answers;
    forms().mainFrame().MenHexForm.Click();
    HexForm& ed = forms().hexForm();
    ASSERT_GT(ed.FormList.ListCount(), 0);
    // Browsing: the boxes are locked and leaving them changes nothing.
    EXPECT_TRUE(ed.ActBox(10).Locked());
    ASSERT_TRUE(userinput::Click(ed.CmdBut(1)));   // Edit
    ASSERT_EQ(ed.EditMode, -1);
    EXPECT_TRUE(ed.ActBox(9).Locked());
    EXPECT_EQ(ed.ActBox(9).BackColor(), 0xE0E0E0u);
    // Sd 25 gives Hd 1346; Sd 2 alone leaves Hd empty.
    typeInto(ed.ActBox(10), QStringLiteral("25"));
    leave(ed.ActBox(10));
    EXPECT_EQ(ed.ActBox(9).Text(), QStringLiteral("1346"));
    typeInto(ed.ActBox(10), QStringLiteral("2"));
    leave(ed.ActBox(10));
    EXPECT_EQ(ed.ActBox(9).Text(), QString());
    // Pair boxes: 3, 9, 3 -- the repeated 3 goes; a number above 12 goes.
    typeInto(ed.ActBox(19), QStringLiteral("3"));
    typeInto(ed.ActBox(20), QStringLiteral("9"));
    typeInto(ed.ActBox(21), QStringLiteral("3"));
    leave(ed.ActBox(21));
    EXPECT_EQ(ed.ActBox(21).Text(), QString());
    typeInto(ed.ActBox(22), QStringLiteral("13"));
    leave(ed.ActBox(22));
    EXPECT_EQ(ed.ActBox(22).Text(), QString());
    // Inf and Outf sharing a dancer: both emptied.
    typeInto(ed.ActBox(15), QStringLiteral("12"));
    typeInto(ed.ActBox(16), QStringLiteral("24"));
    leave(ed.ActBox(16));
    EXPECT_EQ(ed.ActBox(15).Text(), QString());
    EXPECT_EQ(ed.ActBox(16).Text(), QString());
    // Markers: where the icons stand now; a later drop moves the icon, not its marker.
    ASSERT_TRUE(userinput::ClickBox(ed.MCheck));
    const formeditor::Point before = ed.SShape[1];
    EXPECT_EQ(before.x, ed.Shell[1].left);
    EXPECT_TRUE(ed.MarkersShown);
    drag(ed, 1, 3050, 4050);
    EXPECT_EQ(ed.Shell[1].left, 3000);
    EXPECT_EQ(ed.Shell[7].left, 6400 - 3000);   // the rectangle's opposite always follows
    EXPECT_EQ(ed.SShape[1].x, before.x);
    ASSERT_TRUE(userinput::ClickBox(ed.MCheck));
    EXPECT_FALSE(ed.MarkersShown);
    EXPECT_TRUE(answers.shown.isEmpty());
}

TEST_F(FormationWindows, SearchGroupListShowsTheFormationsOfAGroup) {
    {
        platform::Statement st(db(), QStringLiteral("UPDATE Formations SET SGroup = '3' WHERE FormID IN (31, 32);"));
        ASSERT_TRUE(st.exec());
    }
    MessageScript answers({1});
    forms().mainFrame().MenFormEditor.Click();
    FormEditor& ed = forms().formEditor();
    ASSERT_TRUE(userinput::Click(ed.CmdBut(1)));   // Edit
    typeInto(ed.FindBox, QStringLiteral("3"));
    ASSERT_TRUE(userinput::Click(ed.CmdBut(7)));   // Show
    ASSERT_TRUE(ed.TList.Visible());
    QStringList lines;
    for (int i = 0; i < ed.TList.ListCount(); ++i) lines << ed.TList.List(i);
    EXPECT_EQ(lines, (QStringList{"SEARCH GROUP 3", "('Close' to return)", " ", "RH OCEAN WAVES OCEAN WAVES", "LH OCEAN WAVES OCEAN WAVES"}));
    ASSERT_TRUE(userinput::Click(ed.CmdBut(8)));   // Close
    EXPECT_FALSE(ed.TList.Visible());
    // Not a number: refused; the text is never part of a query.
    typeInto(ed.FindBox, QStringLiteral("'x"));
    ASSERT_TRUE(userinput::Click(ed.CmdBut(7)));
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_EQ(answers.shown[0].text, QStringLiteral("Invalid entry."));
    EXPECT_FALSE(ed.TList.Visible());
}

}  // namespace
