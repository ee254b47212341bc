// Another program holding the database (BEGIN EXCLUSIVE on a connection of its own) while the
// caller picks a group or a formation, or starts an edit, in the formation editor and the
// formation viewer: the caller hears once that the database is in use, the window shows what it
// showed before (the picks go back), and the same pick works once the lock is gone.
#include "formation_editor/FormEditor.h"
#include "formation_editor/FormView.h"
#include "platform/db/BusyWatch.h"
#include "platform/db/ConnectString.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "tests/common/UserInput.h"
#include "tests/formation_editor/ProgramFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kInUse = QStringLiteral("the database is in use by another program");

// What a formation window shows: its group and formation picks, the list, the captions and the
// dancers on its floor.
struct Shown {
    int group = -1, row = -1;
    QStringList list;
    QString caption;
    QString floor;
    bool browsing = true;
    bool operator==(const Shown&) const = default;
};

template <class Window>
Shown ShownBy(const Window& w, const QString& caption, bool browsing) {
    Shown s;
    s.group = w.FormGroup.ListIndex();
    s.row = w.FormList.ListIndex();
    for (int i = 0; i < w.FormList.ListCount(); ++i) s.list << w.FormList.List(i);
    s.caption = caption;
    for (int n = 1; n <= w.traits.icons; ++n)
        s.floor += QStringLiteral("%1/%2/%3/%4 ").arg(w.Shell[n].left).arg(w.Shell[n].top).arg(w.Shell[n].picture).arg(w.Shell[n].visible);
    s.browsing = browsing;
    return s;
}

class LockedFormations : public FormationProgram {
protected:
    void SetUp() override {
        FormationProgram::SetUp();
        // A short wait for the lock keeps the test quick; how often it is waited for is counted.
        platform::SetBusyTimeout(db(), 20);
    }
    void TearDown() override {
        unlock();
        FormationProgram::TearDown();
    }
    void lock() {
        QString error;
        other = platform::Connection::open(base.path(), platform::databaseConnectString(), &error);
        ASSERT_TRUE(other) << qPrintable(error);
        ASSERT_TRUE(other->execScript("BEGIN EXCLUSIVE;"));
    }
    void unlock() {
        if (other) other->execScript("ROLLBACK;");
        other.reset();
    }
    int waits() { return platform::BusyWaits(db()); }
    // The row of the list that is not picked (the first other one).
    template <class List>
    static int otherRow(const List& l) {
        for (int i = 0; i < l.ListCount(); ++i)
            if (i != l.ListIndex()) return i;
        return -1;
    }

    platform::ConnectionPtr other;
};

struct Action {
    const char* name;
    const char* told;                     // the start of the one message
    std::function<bool()> act;            // the caller's hand on the control
    std::function<bool()> tookEffect;     // once the lock is gone
};

// Each action with the lock held: one message naming the lock, one wait, the window as it was;
// then the same action without the lock does what it does.
class LockedWindows : public LockedFormations {
protected:
    void check(MessageScript& answers, const std::function<Shown()>& shown, const Action& a) {
        SCOPED_TRACE(a.name);
        const Shown before = shown();
        answers.shown.clear();
        unlock();
        lock();
        const int waited = waits();
        ASSERT_TRUE(a.act());
        ASSERT_EQ(answers.shown.size(), 1) << qPrintable(texts(answers));
        EXPECT_TRUE(answers.shown[0].text.startsWith(QString::fromLatin1(a.told) + " could not be read from the database:"))
            << qPrintable(answers.shown[0].text);
        EXPECT_TRUE(answers.shown[0].text.contains(kInUse));
        EXPECT_EQ(waits() - waited, 1) << "the first refused read ends the waiting";
        EXPECT_TRUE(shown() == before) << "the window shows what it showed";
        unlock();
        answers.shown.clear();
        ASSERT_TRUE(a.act());
        EXPECT_TRUE(answers.shown.isEmpty()) << qPrintable(texts(answers));
        EXPECT_TRUE(a.tookEffect());
    }
    static QString texts(const MessageScript& answers) {
        QStringList t;
        for (const ShownMessage& m : answers.shown) t << m.text;
        return t.join(" | ");
    }
};

TEST_F(LockedWindows, TheEditorsPicksAndEditSayTheDatabaseIsInUseAndChangeNothing) {
    MessageScript answers{QList<int>(20, 1)};
    forms().mainFrame().MenFormEditor.Click();
    FormEditor& ed = forms().formEditor();
    for (int g = 0; g < ed.FormGroup.ListCount() && ed.FormList.ListCount() < 2; ++g) ASSERT_TRUE(userinput::Pick(ed.FormGroup, g));
    ASSERT_GE(ed.FormList.ListCount(), 2);
    ASSERT_TRUE(userinput::Pick(ed.FormList, 1));
    ASSERT_TRUE(answers.shown.isEmpty());
    auto shown = [&ed] { return ShownBy(ed, ed.IDLab.Caption(), ed.FormList.Enabled()); };

    int group = -1, row = -1;
    const std::vector<Action> actions{
        {"a formation picked", "The formation",
         [&] { row = otherRow(ed.FormList); return row >= 0 && userinput::Pick(ed.FormList, row); },
         [&] { return ed.FormList.ListIndex() == row && ed.IDLab.Caption() == QString::number(ed.FormList.ItemData(row)); }},
        {"a group picked", "The formation list",
         [&] { group = otherRow(ed.FormGroup); return group >= 0 && userinput::Pick(ed.FormGroup, group); },
         [&] { return ed.FormGroup.ListIndex() == group && ed.FormList.ListCount() > 0 &&
                      ed.IDLab.Caption() == QString::number(ed.FormList.ItemData(ed.FormList.ListIndex())); }},
        {"Edit clicked", "The formation",
         [&] { return userinput::Click(ed.CmdBut(1)); },
         [&] { return !ed.FormList.Enabled() && ed.CmdBut(3).Enabled(); }},
    };
    for (const Action& a : actions)
        check(answers, shown, a);
}

TEST_F(LockedWindows, TheViewersPicksSayTheDatabaseIsInUseAndChangeNothing) {
    MessageScript answers{QList<int>(20, 1)};
    forms().mainFrame().MenSquareForms.Click();
    ASSERT_TRUE(forms().hasFormView());
    FormView& view = forms().formView();
    for (int g = 0; g < view.FormGroup.ListCount() && view.FormList.ListCount() < 2; ++g) ASSERT_TRUE(userinput::Pick(view.FormGroup, g));
    ASSERT_GE(view.FormList.ListCount(), 2);
    ASSERT_TRUE(userinput::Pick(view.FormList, 1));
    ASSERT_TRUE(answers.shown.isEmpty());
    auto shown = [&view] { return ShownBy(view, view.SFrame.Caption(), true); };

    int group = -1, row = -1;
    const std::vector<Action> actions{
        {"a formation picked", "The formation",
         [&] { row = otherRow(view.FormList); return row >= 0 && userinput::Pick(view.FormList, row); },
         [&] { return view.FormList.ListIndex() == row &&
                      view.SFrame.Caption().startsWith(QString::number(view.FormList.ItemData(row)) + " / "); }},
        {"a group picked", "The formation list",
         [&] { group = otherRow(view.FormGroup); return group >= 0 && userinput::Pick(view.FormGroup, group); },
         [&] { return view.FormGroup.ListIndex() == group && view.FormList.ListCount() > 0 &&
                      view.SFrame.Caption().startsWith(QString::number(view.FormList.ItemData(view.FormList.ListIndex())) + " / "); }},
    };
    for (const Action& a : actions)
        check(answers, shown, a);
}

}  // namespace
