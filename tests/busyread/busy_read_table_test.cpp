// Every read of the database a user action makes, met by another program's lock.
//
// The table below lists the actions of the program's windows that read the database: the
// opening of a window and the controls the caller touches in it. Each runs once per read it
// makes with the lock beginning at that read (the database layer's seam, LockReadsFrom). A run
// whose lock came after a read that holds the database for the action is the action's success;
// every other run ends in the one message "... could not be read from the database: the database
// is in use by another program ..." with what the window shows, the floor and the routine as they
// were, and the same action, done again once the lock has gone, does what it does.
//
// A newcomer reads the table to see which reads exist and what each window shows. Each row names
// the controls it covers (its run checks that its action touches one of them). The census at the
// end of the file (VQ_READ_CENSUS=1, or the name of one window) lists every menu entry and control
// whose action reads, and fails on each control that reads with no row naming it.
#include "call_editor/tools/CallEditor.h"
#include "call_editor/tools/CallEditorCopy.h"
#include "call_editor/tools/CallHeader.h"
#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "exchange/ExFrame.h"
#include "exchange/ExchangeFiles.h"
#include "tutor/Tutor.h"
#include "tutor/stepreel/Player.h"
#include "tutor/stepreel/StepReel.h"
#include "tutor/touch/Touch.h"
#include "formation_editor/FormEditor.h"
#include "formation_editor/FormView.h"
#include "formation_editor/SearchFrame.h"
#include "routines/PrintFrame.h"
#include "platform/db/BusyWatch.h"
#include "platform/ui/UserAction.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/HelpFrame.h"
#include "shell/LogModule.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "tests/common/FloorFixture.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/ReachableControls.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UserInput.h"
#include "tests/voice/FakeSpeech.h"
#include "links/VoiceStatus.h"
#include "platform/link/LocalLink.h"
#include "voice/CommandRows.h"
#include "voice/VoiceBar.h"
#include "voice/VoiceMessenger.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <set>
#include <string>
#include <typeinfo>

namespace {

const QString kCouldNot = QStringLiteral(" could not be read from the database:");
const QString kInUse = QStringLiteral("the database is in use by another program");

// A list's pick and rows, one text.
template <class List>
QString ListShown(const List& l) {
    QStringList s{QString::number(l.ListIndex()), l.Tag()};
    for (int i = 0; i < l.ListCount(); ++i) s << l.List(i);
    return s.join(u'|');
}

// The row of a list that is not picked (the first other one), or -1.
template <class List>
int OtherRow(const List& l) {
    for (int i = 0; i < l.ListCount(); ++i)
        if (i != l.ListIndex()) return i;
    return -1;
}

// What the program shows outside the window of an action: the floor's formation and routine.
QString FloorShown() {
    if (!forms().hasDisplay()) return {};
    const Display& d = forms().display();
    return ListShown(d.FormGroup) + u'#' + ListShown(d.FormList) + u'#' + ListShown(d.MList);
}

QString EditorShown(const CallEditor& ed) {
    QStringList s{ListShown(ed.header.CallGroup), ListShown(ed.header.CallList), ListShown(ed.FormGroup), ListShown(ed.FormList),
                  ListShown(ed.EndGroup),         ListShown(ed.EndList),         ed.header.ShortBox.Text(), ed.header.LongBox.Text(),
                  ed.header.BeatBox.Text(),       ed.FormLab.Caption(),          QString::number(ed.PFrame.Visible())};
    for (const calleditor::EditorImage& im : ed.Shell) s << QStringLiteral("%1/%2/%3/%4").arg(im.x).arg(im.y).arg(im.code).arg(im.visible);
    return s.join(u'#');
}

template <class Window>
QString FormationShown(const Window& w) {
    QString s = ListShown(w.FormGroup) + u'#' + ListShown(w.FormList);
    for (int n = 1; n <= w.traits.icons; ++n)
        s += QStringLiteral("#%1/%2/%3/%4").arg(w.Shell[n].left).arg(w.Shell[n].top).arg(w.Shell[n].picture).arg(w.Shell[n].visible);
    return s;
}

QString SearchShown(const SearchFrame& s) {
    return ListShown(s.CallGroup) + u'#' + ListShown(s.CallList) + u'#' + ListShown(s.FormGroup) + u'#' + ListShown(s.FormList) + u'#' +
           ListShown(s.SearchList) + u'#' + s.CountLab.Caption();
}

// A modal window left as the caller leaves it: its Cancel, Close, Exit or OK clicked (the first of
// them it shows), else the window closed. Names the window and what was clicked.
QString LeaveModal(QWidget* modal) {
    static const QStringList ways = {QStringLiteral("cancel"), QStringLiteral("close"), QStringLiteral("exit"), QStringLiteral("ok")};
    const QList<QWidget*> inside = modal->findChildren<QWidget*>();
    for (const QString& way : ways)
        for (QWidget* w : inside) {
            QString text;
            if (const auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
            else if (const QVariant t = w->property("text"); t.isValid() && qobject_cast<QAbstractButton*>(w)) text = t.toString();
            if (text.remove(u'&').trimmed().toLower() != way || !w->isVisibleTo(modal) || !w->isEnabled()) continue;
            userinput::ClickWidget(w);
            return modal->windowTitle() + u'/' + text;
        }
    modal->close();
    return modal->windowTitle() + QStringLiteral("/closed");
}

// The modal windows an action shows, left as the caller leaves them (LeaveModal), named as they were left.
QStringList LeavingModals(const std::function<void()>& act) {
    QStringList left;
    QTimer leave;
    leave.setInterval(50);
    QObject::connect(&leave, &QTimer::timeout, [&left] {
        if (QWidget* modal = QApplication::activeModalWidget()) left << LeaveModal(modal);
    });
    leave.start();
    act();
    leave.stop();
    return left;
}

// The text a control shows (a label's caption, a button's or a box's text).
QString ShownText(const platform::ui::Control& c) {
    const QWidget* w = c.widget();
    if (!w) return {};
    if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    const QVariant t = w->property("text");
    return t.isValid() ? t.toString() : QString();
}

// The `nth` control of a window (in the window's order) that shows `caption` and can be clicked.
platform::ui::Control* Captioned(platform::ui::Form& f, const QString& caption, int nth = 0) {
    for (platform::ui::Control* c : f.controls())
        if (c->Visible() && c->Enabled() && ShownText(*c) == caption && nth-- == 0) return c;
    return nullptr;
}

// A menu entry chosen: the menu's mouse release delivers it as one user action.
void Choose(platform::ui::Menu& item) {
    platform::ui::RunAsAction([&item] { item.Click(); });
}

// A window opened again from its menu: closed first, so that it is shown anew.
void Reopen(QWidget* window, platform::ui::Menu& item) {
    if (window) window->hide();
    Choose(item);
}

// A display mode's window shown again: the square floor first, then the window, as the caller
// switches the display back.
void ShowMode(bool shownBefore, platform::ui::Menu& item) {
    if (shownBefore) Choose(forms().mainFrame().MenSquare);
    Choose(item);
}

// The voice companion beside the program, on its own connection to the same database, linked to
// a stand-in of the main program's link (MS and PLUS), hearing through a scripted recogniser.
struct VoiceCompanion {
    QTemporaryDir dir;
    platform::link::LinkServer server;
    voice::VoiceMessenger box;
    platform::ConnectionPtr db;
    std::unique_ptr<voice::VoiceBar> bar;
};
std::unique_ptr<VoiceCompanion>& Companion() {
    static std::unique_ptr<VoiceCompanion> c;
    return c;
}
voice::VoiceBar& Bar() { return *Companion()->bar; }
voice::AliasEditor& VoiceEditor() { return *Companion()->bar->Editor; }

// Types into a box of the companion's editor as the caller does: the box focused, its text replaced.
void TypeInto(platform::ui::TextBox& box, const QString& text) {
    auto* line = qobject_cast<QLineEdit*>(box.widget());
    ASSERT_TRUE(line);
    userinput::Touching(box);
    line->setFocus();
    line->selectAll();
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(line, &press);
    }
}


// Types at the end of a text box's text as the caller does (the box focused, the cursor at its end).
void Type(platform::ui::TextBox& box, const QString& text) {
    QWidget* w = box.widget();
    ASSERT_TRUE(w);
    userinput::Touching(box);
    w->setFocus();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(w, &end);
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
    }
}

// A key pressed and let go on the widget that has the focus, as the keyboard sends it: first as a
// shortcut's override (a dropped-down list takes Enter there), then pressed, then let go.
void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent override(QEvent::ShortcutOverride, key, mods);
    override.ignore();
    QApplication::sendEvent(w, &override);
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(w, &release);
}

// A combo box's entry picked by keyboard: the box focused, its list dropped down with Alt+Down,
// the arrow keys to the entry, Enter.
void PickByKeys(platform::ui::ComboBox& combo, int index) {
    auto* box = qobject_cast<QComboBox*>(combo.widget());
    ASSERT_TRUE(box && index >= 0 && index < box->count());
    userinput::Touching(combo);
    box->setFocus();
    Key(box, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(view->isVisible()) << "Alt+Down drops the list down";
    for (int n = 0; n < box->count() && view->currentIndex().row() != index; ++n)
        Key(view, view->currentIndex().row() < index ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(view->currentIndex().row(), index);
    Key(view, Qt::Key_Return);
}

// The next entry of a closed combo box taken with an arrow key (the box focused).
void StepByKeys(platform::ui::ComboBox& combo, int key) {
    QWidget* box = combo.widget();
    ASSERT_TRUE(box);
    userinput::Touching(combo);
    box->setFocus();
    Key(box, key);
}

// What a floor shows: its formation lists and its routine.
QString FloorOf(const Display& x) { return ListShown(x.FormGroup) + u'#' + ListShown(x.FormList) + u'#' + ListShown(x.MList); }

// The rows of the program's database a query gives, one text (read outside any action).
QString Stored(const QString& sql) {
    platform::Statement st(*forms().logo().connection(), sql);
    QStringList rows;
    while (st.step()) {
        QStringList row;
        for (int i = 0; i < st.columnCount(); ++i) row << st.columnText(i);
        rows << row.join(u'|');
    }
    return rows.join(u'\n');
}

const QString kRoutineFile = QStringLiteral("/prog/Modules/Tester.vml");
const QString kVoiceFile = QStringLiteral("/prog/Modules/Tester.vvf");

// The controls a row covers, named: true for each control of the program the row's action touches
// (the census of reads asks it of every control that reads; the row's own run checks that its
// action touches a control it names).
using Covers = std::function<bool(const platform::ui::Control&)>;
using Ctl = platform::ui::Control;

// The window of a control when it is a W itself (the rectangle's window is a floor of its own, not
// the square floor's).
template <class W>
W* WindowOf(const Ctl& c) {
    platform::ui::Form* f = c.form();
    return f && typeid(*f) == typeid(W) ? static_cast<W*>(f) : nullptr;
}
// The controls of window W that `names(window, control)` names.
template <class W, class F>
Covers In(F names) {
    return [names](const Ctl& c) {
        W* w = WindowOf<W>(c);
        return w && names(*w, c);
    };
}
// The control is member n of the array (-1: any member); never makes a member.
template <class A>
bool Member(const Ctl& c, A& array, int n = -1) {
    const int i = n < 0 ? c.Index() : n;
    return i >= 0 && array.exists(i) && &array(i) == &c;
}
inline bool Is(const Ctl& c, const Ctl& x) { return &c == &x; }
// A member of one of window W's arrays (W's own or one it inherits), one index or any.
template <class W, class B, class A>
Covers Element(A B::*array, int n = -1) {
    return In<W>([array, n](W& w, const Ctl& c) { return Member(c, static_cast<B&>(w).*array, n); });
}
template <class W, class B, class C>
Covers Single(C B::*member) {
    return In<W>([member](W& w, const Ctl& c) { return Is(c, static_cast<B&>(w).*member); });
}
// The controls of window W that show one of the captions.
template <class W>
Covers Captions(QStringList captions) {
    return In<W>([captions](W&, const Ctl& c) { return captions.contains(ShownText(c)); });
}
// The control of window W the caller finds by its caption: the nth the window shows with it (as
// Captioned finds it to click it).
template <class W>
Covers CaptionedAs(const QString& caption, int nth) {
    return In<W>([caption, nth](W& w, const Ctl& c) { return Captioned(w, caption, nth) == &c; });
}
Covers AnyOf(std::vector<Covers> all) {
    return [all](const Ctl& c) {
        for (const Covers& one : all)
            if (one(c)) return true;
        return false;
    };
}

struct Row {
    const char* window;
    const char* action;
    Covers covers;                      // the controls it touches
    std::function<void()> prepare;      // the program brought to where the action starts, no lock
    std::function<void()> act;          // the caller's hand
    std::function<QString()> shown;     // what the program shows that the action may change
    std::function<bool()> tookEffect;   // the action did what it does
    int asksFirst = 0;                  // questions the action asks before it reads (answered OK)
    // A question the action asks on its way, answered as the row answers it: shown before the
    // lock is met where the lock comes after it, and not where it comes before.
    std::function<bool(const QString&)> asked = nullptr;
};

class BusyReads;
BusyReads* Running = nullptr;   // the case that runs the table's row

// A link server standing for the program's, with a client posting to it (the link rows).
struct PostedLink {
    QTemporaryDir dir;
    platform::link::LinkServer server;
    platform::link::LinkClient client;
    QString done;
};
std::unique_ptr<PostedLink>& Posted() {
    static std::unique_ptr<PostedLink> p;
    return p;
}

class BusyReads : public FloorFixture<::testing::TestWithParam<int>> {
public:
    void fresh() {
        Companion().reset();
        forms().reset();
        openFloor(1);
        CallEditorUnsaved = 0;
        FormEditorUnsaved = 0;
        FormsLoaded = QString(16, '0');
        Started = -1;
        SuppressEvents = -1;
        d->SaveCheck.setValue(0);   // Reset gives the routine up without a question
        SuppressEvents = 0;
        messages.answers = QList<int>(60, 1);
        messages.answer = nullptr;
        messages.shown.clear();
    }
    void TearDown() override {
        platform::LockReadsFrom(0);
        Companion().reset();
        Posted().reset();
        MaintenanceMode = 0;
        // The modes a row began end with the windows that held them (the next row's COMBI is
        // refused while the asymmetric calling window counts as open).
        AsymWindowOpen = 0;
        AsymCallingOn = 0;
        CombiPanelOpen = false;
        // A voice program a row started has ended with it (the next row's touch floor would show
        // the voice frame in place of its mode labels).
        VoiceState = 0;
        FloorFixture<::testing::TestWithParam<int>>::TearDown();
        CallEditorUnsaved = 0;
        FormEditorUnsaved = 0;
        FormsLoaded = QString(16, '0');
    }
    QString texts() const {
        QStringList t;
        for (const ShownMessage& m : messages.shown) t << m.text.left(300).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        return t.join(" | ");
    }
    int busyTold() const {
        int n = 0;
        for (const ShownMessage& m : messages.shown) {
            const bool busy = m.text.contains(kCouldNot) && m.text.contains(kInUse);
            n += busy;
            // The one message waits for its OK: a box that closes itself (the empty code, or
            // one ending "1011" in the voice companion) goes by unread in 3 seconds.
            if (busy) {
                EXPECT_TRUE(!m.code.isEmpty() && !m.code.endsWith(QStringLiteral("1011"))) << qPrintable(m.code);
            }
        }
        return n;
    }

    // The row with the lock at each of its reads, then without; the controls its action touches
    // are among those it names.
    void run(const Row& row) {
        Running = this;
        SCOPED_TRACE(std::string(row.window) + ": " + row.action);
        QStringList touched, unnamed;
        userinput::TouchWatcher() = [&](const Ctl& c) {
            const QString name = c.widget() ? ControlName(c.widget()) : QStringLiteral("?");
            touched << name;
            if (!row.covers || !row.covers(c)) unnamed << name;
        };
        runReads(row);
        userinput::TouchWatcher() = nullptr;
        if (!touched.isEmpty() && unnamed.size() == touched.size())
            ADD_FAILURE() << "the row names none of the controls its action touches: " << qPrintable(unnamed.join(QStringLiteral(", ")));
    }
    void runReads(const Row& row) {
        bool inAct = false;
        auto act = [&] {
            inAct = true;
            row.act();
            inAct = false;
        };
        const auto watcher = userinput::TouchWatcher();
        userinput::TouchWatcher() = [&](const Ctl& c) {
            if (inAct) watcher(c);
        };
        // The reads that need a lock of their own, as the action makes them with no lock (a read
        // after a write or a question takes the database again), and as each run with the lock
        // finds them: the lock begins at each.
        std::set<int> openings{1};
        fresh();
        row.prepare();
        platform::LockReadsFrom(0);
        act();
        settle(2000);
        for (int r = platform::NextOwnLockRead(0); r > 0; r = platform::NextOwnLockRead(r)) openings.insert(r);
        const auto following = [&openings](int after) {
            const auto it = openings.upper_bound(after);
            return it == openings.end() ? 0 : *it;
        };
        int read = 1;
        for (int runs = 0; read > 0 && runs < 40; ++runs) {
            SCOPED_TRACE("the lock at read " + std::to_string(read));
            fresh();
            row.prepare();
            messages.shown.clear();
            const QString before = row.shown() + u'@' + FloorShown();
            platform::LockReadsFrom(read);
            act();
            settle(2000);
            const bool met = platform::LockedReadMet(), reached = platform::LockedReadReached();
            // Reads under the action's hold cannot meet the lock: the next run puts it at the
            // next read that needs a lock of its own.
            for (int r = platform::NextOwnLockRead(0); r > 0; r = platform::NextOwnLockRead(r)) openings.insert(r);
            const int next = following(read);

            platform::LockReadsFrom(0);
            if (!met) {
                // The lock began after the action's last read, or while the action held the
                // database (its reads since the first one are its own): the action's success.
                EXPECT_EQ(busyTold(), 0) << qPrintable(texts());
                EXPECT_TRUE(row.tookEffect()) << "the action, its reads held";
                if (reached) {
                    read = next;
                    continue;
                }
                EXPECT_GT(read, 1) << "the action reads the database";
                return;
            }
            int questions = 0;
            for (const ShownMessage& m : messages.shown) questions += row.asked && row.asked(m.text);
            ASSERT_EQ(messages.shown.size(), 1 + row.asksFirst + questions) << qPrintable(texts());
            EXPECT_EQ(busyTold(), 1) << qPrintable(texts());
            EXPECT_EQ((row.shown() + u'@' + FloorShown()).toStdString(), before.toStdString()) << "nothing changed: " << qPrintable(texts());
            // The lock has gone: the same action again.
            messages.shown.clear();
            act();
            settle(2000);
            EXPECT_EQ(busyTold(), 0) << qPrintable(texts());
            EXPECT_TRUE(row.tookEffect()) << "the action once the lock has gone: " << qPrintable(texts());
            if (HasFailure()) return;
            read = next;
        }
        if (read == 0) return;
        ADD_FAILURE() << "more reads than the table expects";
    }
};

// ---- The table ------------------------------------------------------------------------------------

std::vector<Row> Rows() {
    auto& f = forms;
    auto ed = [] () -> CallEditor& { return forms().callEditor(); };
    auto openEditor = [] { Choose(forms().mainFrame().MenCallEditor); };
    auto editorReady = [=] {
        openEditor();
        CallEditor& e = ed();
        for (int g = 0; g < e.FormGroup.ListCount() && e.FormList.ListCount() < 2; ++g) userinput::Pick(e.FormGroup, g);
        userinput::ClickRow(e.FormList, 1);
    };
    auto editorShown = [=] { return QString::number(ViewMode) + u'#' + QString::number(CurrentFloor) + u'#' + (forms().hasCallEditor() ? EditorShown(ed()) : QString()); };
    auto fe = [] () -> FormEditor& { return forms().formEditor(); };
    auto feReady = [=] {
        Choose(forms().mainFrame().MenFormEditor);
        FormEditor& e = fe();
        for (int g = 0; g < e.FormGroup.ListCount() && e.FormList.ListCount() < 2; ++g) userinput::Pick(e.FormGroup, g);
        userinput::Pick(e.FormList, 1);
    };
    auto feShown = [=] { return QString::number(ViewMode) + u'#' + QString::number(CurrentFloor) + u'#' + (forms().hasFormEditor() ? FormationShown(fe()) + fe().IDLab.Caption() : QString()); };
    auto view = [] () -> FormView& { return forms().formView(); };
    auto viewReady = [=] {
        Choose(forms().mainFrame().MenSquareForms);
        FormView& v = view();
        for (int g = 0; g < v.FormGroup.ListCount() && v.FormList.ListCount() < 2; ++g) userinput::Pick(v.FormGroup, g);
        userinput::Pick(v.FormList, 1);
    };
    auto viewShown = [=] { return forms().hasFormView() ? FormationShown(view()) + view().SFrame.Caption() : QString(); };
    auto search = [] () -> SearchFrame& { return forms().searchFrame(); };
    auto searchShown = [=] { return forms().hasSearchFrame() ? SearchShown(search()) : QString(); };
    auto searchReady = [=] { Choose(forms().mainFrame().MenSearch); };
    auto none = [] {};
    // The window opened under the lock (it shows what it could not read: nothing), the lock gone.
    auto openedUnderLock = [](platform::ui::Menu MainFrame::*item) {
        return [item] {
            platform::LockReadsFrom(1);
            Choose(forms().mainFrame().*item);
            Running->settle(2000);
            platform::LockReadsFrom(0);
        };
    };
    auto display = [] () -> Display& { return forms().display(); };
    static int row = -1;
    // The voice companion started (the main program's status on the link), its bar shown.
    auto startVoice = [] {
        std::unique_ptr<VoiceCompanion>& c = Companion();
        c.reset();
        c = std::make_unique<VoiceCompanion>();
        c->db = Running->db.connect();
        ASSERT_TRUE(c->db);
        ASSERT_TRUE(c->server.listen(c->dir.filePath("link")));
        c->server.setItem("Display", "VoiceMessage",
                          links::VoiceStatusText('A', {false, true, true, false, false, false, false, false, false}, 100, 50, 1));
        c->bar = std::make_unique<voice::VoiceBar>(c->db, c->box);
        c->bar->setSpeech(std::make_unique<FakeRecogniser>(), std::make_unique<SilentAudio>());
        c->bar->Start(c->dir.filePath("link"));
    };
    auto voiceOpen = [=] {
        // The alias the rows save is not stored yet: the fixture's database outlasts each run.
        ASSERT_TRUE(Running->db.connect()->execScript(QStringLiteral("UPDATE Calls SET Voice1 = '' WHERE CallID = 24;")));
        startVoice();
        userinput::Click(Bar().LbOpen);
    };
    auto stored = [](int callId) {
        const auto r = voice::ReadCommandRow(*Companion()->db, callId);
        return r ? r->aliases.join(u'/') + QString::number(r->spkCheck) : QString();
    };
    auto voiceEditorShown = [=] {
        if (!Companion() || !Companion()->bar) return QString();
        voice::AliasEditor& e = VoiceEditor();
        QStringList s{ListShown(e.LstCommands), e.LbType.Caption(), QString::number(e.ChkEnable.Value()), QString::number(e.AliasesChanged),
                      Bar().CurrentGrammar().jsgf, stored(24)};
        for (int k = 0; k <= 6; ++k) s << e.Txt(k).Text();
        for (int k = 0; k < 6; ++k) s << QString::number(e.OptType(k).Value());
        return s.join(u'#');
    };
    auto entry = [](const QString& text) {
        const platform::ui::ListBox& l = VoiceEditor().LstCommands;
        for (int k = 0; k < l.ListCount(); ++k)
            if (l.List(k) == text) return k;
        return -1;
    };
    // The editor open on "square thru four" with the alias "box it" typed and not saved; the
    // question "Save changes to '...'?" answered `answer`, every other message OK; `row` the
    // first other command of the list.
    auto voiceEdited = [=](int answer) {
        voiceOpen();
        userinput::ClickRow(VoiceEditor().LstCommands, entry(QStringLiteral("square thru four")));
        TypeInto(VoiceEditor().Txt(1), QStringLiteral("box it"));
        ASSERT_TRUE(VoiceEditor().AliasesChanged);
        row = OtherRow(VoiceEditor().LstCommands);
        ASSERT_GE(row, 0);
        Running->messages.answer = [answer](const QString&, const QString& text) {
            return text.startsWith(QStringLiteral("Save changes to 'square thru four'?")) ? answer : 1;
        };
    };

    // The square floor at rest in STATIC SQUARE, its state kept (with HD's look) to see a change.
    static QString was;
    auto floorShown = [=] {
        QString s = FloorOf(display()) + u'#' + display().StateRecord + u'#' + QString::number(display().FCheck.Value());
        for (int k = 0; k <= 16; ++k)
            if (display().ActLab.exists(k)) s += u'/' + QString::number(display().ActLab(k).BackColor());
        return s;
    };
    auto floorAtRest = [=] {
        Running->choose(2);
        was = display().StateRecord + u'|' + QString::number(display().ActLab(1).BackColor()) + u'|' +
              QString::number(display().MList.ListCount());
    };
    auto stateChanged = [=] { return display().StateRecord != was.section(u'|', 0, 0); };
    auto routineGrew = [=] { return display().MList.ListCount() > was.section(u'|', 2, 2).toInt(); };
    auto printFrame = [] () -> PrintFrame& { return forms().printFrame(); };
    auto routinesReady = [=] { userinput::Click(display().CmdLab(9)); };
    auto routinesShown = [=] {
        if (!forms().hasPrintFrame()) return QString();
        PrintFrame& p = printFrame();
        return ListShown(p.CGroup(0)) + u'#' + ListShown(p.MGroup(0)) + u'#' + ListShown(p.ModList) + u'#' +
               QString::number(p.SOpt(1).Value()) + QString::number(p.COpt(1).Value());
    };
    auto hex = [] () -> HexDisp& { return forms().hexDisp(); };
    // A call label of the rectangle's formation that can be called.
    auto hexCall = [=] () -> platform::ui::Label* {
        for (int k = 0; k < console::CallLabelCount; ++k)
            if (Panel(&hex()).CLab.exists(k) && Panel(&hex()).CLab(k).Visible() && Panel(&hex()).CLab(k).BackStyle() == 1 &&
                Panel(&hex()).CLab(k).Tag().toInt() > 1000)
                return &Panel(&hex()).CLab(k);
        return nullptr;
    };
    auto hexLabels = [=] {
        QStringList s;
        for (int k = 0; k < console::CallLabelCount; ++k)
            if (Panel(&hex()).CLab.exists(k) && Panel(&hex()).CLab(k).Visible())
                s << Panel(&hex()).CLab(k).Caption() + u'/' + QString::number(Panel(&hex()).CLab(k).BackColor());
        for (int k = 0; k <= 15; ++k)
            if (hex().HxActLab.exists(k)) s << QString::number(hex().HxActLab(k).BackColor());
        return s.join(u'#');
    };
    auto lessons = [] () -> tutor::Lessons& { return forms().tutor().lessons; };
    auto tutorShown = [=] {
        if (!forms().hasTutor()) return QString();
        tutor::Lessons& l = lessons();
        return ListShown(l.CallGroup) + u'#' + ListShown(l.CallList) + u'#' + ListShown(l.FormList) + u'#' + ListShown(l.MoveList) + u'#' +
               l.LongLab(0).Caption() + u'#' + l.NoteBox.Text();
    };
    auto tutorCall = [=] {
        ShowMode(false, forms().mainFrame().MenTutor);
        tutor::Lessons& l = lessons();
        // A call of two start formations or more, each with variations to pick.
        const auto lines = [](const platform::ui::ListBox& list) {
            int n = 0;
            for (int i = 0; i < list.ListCount(); ++i) n += list.ItemData(i) != 0 && !list.List(i).trimmed().startsWith(QStringLiteral("to "));
            return n;
        };
        for (int i = 0; i < l.CallList.ListCount() && (lines(l.FormList) < 2 || lines(l.MoveList) < 2); ++i)
            if (l.CallList.ItemData(i) > 0) userinput::ClickRow(l.CallList, i);
        ASSERT_GE(lines(l.FormList), 2);
    };
    // A line of the tutor's lists that is not picked and can be (no heading, no "to" line).
    auto playable = [](const platform::ui::ListBox& l) {
        for (int i = 0; i < l.ListCount(); ++i)
            if (i != l.ListIndex() && l.ItemData(i) != 0 && !l.List(i).trimmed().startsWith(QStringLiteral("to "))) return i;
        return -1;
    };
    // A playable line of a tutor list other than `not` (the line a button puts the pick back on).
    auto otherPlayable = [](const platform::ui::ListBox& l, int notThis) {
        for (int i = 0; i < l.ListCount(); ++i)
            if (i != notThis && l.ItemData(i) != 0 && !l.List(i).trimmed().startsWith(QStringLiteral("to "))) return i;
        return -1;
    };
    auto touch = [] () -> Touch& { return forms().touch(); };
    auto touchShown = [=] {
        if (!forms().hasTouch()) return QString();
        return ListShown(touch().FormGroup) + u'#' + ListShown(touch().FormList) + u'#' + ListShown(touch().MList) + u'#' +
               ListShown(touch().CList);
    };
    auto player = [] () -> Player& { return forms().player(); };
    auto playerReady = [] {
        // A second collection of the caller's own beside the samples: a collection can be picked.
        ASSERT_TRUE(forms().logo().connection()->execScript(QStringLiteral(
            "DELETE FROM PlayMods WHERE CNum = 2;"
            "INSERT INTO PlayMods (CNum, VNum, MNum, ModID, Name, MText, Code, FullText) VALUES (2, 0, 0, 200000, 'MY COLLECTION', '', '', '');"
            "INSERT INTO PlayMods (CNum, VNum, MNum, ModID, Name, MText, Code, FullText) VALUES (2, 1, 0, 201000, 'MY VOLUME', 'mine', '', '');"
            "INSERT INTO PlayMods (CNum, VNum, MNum, ModID, Name, MText, Code, FullText) "
            "SELECT 2, 1, 1, 201001, 'MY MODULE', MText, Code, 'THE WHOLE TEXT' FROM PlayMods WHERE ModID = 101001;"
            "INSERT INTO PlayMods (CNum, VNum, MNum, ModID, Name, MText, Code, FullText) "
            "SELECT 2, 1, 2, 201002, 'MY SECOND MODULE', MText, Code, '' FROM PlayMods WHERE ModID = 101001;")));
        Choose(forms().mainFrame().MenSquare);
        Choose(forms().mainFrame().MenPlayer1);
    };
    auto playerShown = [=] {
        if (!forms().hasPlayer()) return QString();
        Player& p = player();
        QString s = ListShown(p.CList) + u'#' + ListShown(p.VList) + u'#' + ListShown(p.MList) + u'#' + p.VBox.Text() + u'#' + p.MNBox.Text() +
                    u'#' + p.MFrame.Tag();
        for (int i = 0; i <= stepreel::Boxes; ++i) s += u'#' + p.MBox(i).Text();
        return s;
    };
    // MY MODULE shown (the first module of MY VOLUME, the one with an original text).
    auto playerModule = [=] {
        playerReady();
        Player& p = player();
        for (int i = 0; i < p.CList.ListCount(); ++i)
            if (p.CList.List(i) == QStringLiteral("MY COLLECTION")) userinput::ClickRow(p.CList, i);
        ASSERT_EQ(p.MList.ListCount(), 2);
        userinput::ClickRow(p.MList, 0);
        ASSERT_EQ(p.MFrame.Tag(), QStringLiteral("201001"));
    };
    // What MY MODULE holds in the database: its step texts and its original text.
    auto moduleStored = [] { return QStringLiteral("MText:") + Stored(QStringLiteral("SELECT MText FROM PlayMods WHERE ModID = 201001;")); };
    // VEER LEFT from formation 5 opened with Edit (C copies into the moves being edited).
    auto veerLeftOpen = [=] {
        openEditor();
        CallEditor& e = ed();
        for (int g = 0; g < e.FormGroup.ListCount() && e.FormList.Tag() != QStringLiteral("5"); ++g) {
            userinput::Pick(e.FormGroup, g);
            for (int i = 0; i < e.FormList.ListCount(); ++i)
                if (e.FormList.ItemData(i) == 5) userinput::ClickRow(e.FormList, i);
        }
        for (int r = 0; r < e.EditList.ListCount(); ++r)
            if (e.EditList.List(r) == QStringLiteral("VEER LEFT")) userinput::ClickRow(e.EditList, r);
        userinput::Click(e.CmdBut(3));
        EXPECT_EQ(e.MovesOpen, -1) << "the moves are open for editing";
    };
    (void)f;
    // The call labels of a floor (one kind: they read alike), the voice companion's editor.
    const Covers floorCallLabels = In<Display>([](Display& w, const Ctl& c) { return Member(c, Panel(&w).CLab); });
    const Covers hexCallLabels = In<HexDisp>([](HexDisp& w, const Ctl& c) { return Member(c, Panel(&w).CLab); });
    const Covers voiceEditorControl = In<voice::VoiceBar>([](voice::VoiceBar& b, const Ctl& c) {
        if (!b.Editor) return false;
        voice::AliasEditor& e = *b.Editor;
        return Is(c, e.LstCommands) || Member(c, e.OptType) || Is(c, e.BtSave) || Is(c, e.BtUpdate);
    });

    std::vector<Row> rows{
        // ---- the main floor ----
        {"main floor", "Reset", Element<Display>(&Display::CmdLab, 7), none,
         [=] { userinput::Click(display().CmdLab(7)); },
         [] { return QString(); },
         [=] { return display().FormList.ListCount() > 0 && display().FormGroup.ListIndex() >= 0; }},
        {"main floor", "a formation group picked", Single<Display>(&Display::FormGroup), none,
         [=] { row = OtherRow(display().FormGroup); userinput::Pick(display().FormGroup, row); },
         floorShown,
         [=] { return display().FormGroup.ListIndex() == row && display().FormList.ListCount() > 0; }},
        {"main floor", "a formation picked", Single<Display>(&Display::FormList),
         [=] {
             for (int g = 0; g < display().FormGroup.ListCount() && display().FormList.ListCount() < 2; ++g)
                 userinput::Pick(display().FormGroup, g);
         },
         [=] { row = OtherRow(display().FormList); userinput::Pick(display().FormList, row); },
         floorShown,
         [=] { return display().FormList.ListIndex() == row && display().FormList.Tag() == QString::number(display().FormList.ItemData(row)); }},
        {"main floor", "A-Z ticked (the formation groups listed in order)", Single<Display>(&Display::FCheck), [=] { was = QString::number(display().FCheck.Value()); },
         [=] { userinput::ClickBox(display().FCheck); },
         [=] { return floorShown() + u'#' + QString::number(display().FCheck.Value()); },
         [=] { return QString::number(display().FCheck.Value()) != was && display().FormGroup.ListCount() > 0; }},
        {"main floor", "an arrangement label (ARKY 3)", Element<Display>(&Display::ArrLab, 3), floorAtRest,
         [=] { userinput::Click(display().ArrLab(3)); },
         floorShown,
         stateChanged},
        {"main floor", "a rotation label (boys OUT)", Element<Display>(&Display::RotLab, 2),
         [=] { floorAtRest(); was += u'|' + QString::number(display().RotLab(2).BackColor()); },
         [=] { userinput::Click(display().RotLab(2)); },
         [=] { return floorShown() + u'#' + QString::number(display().RotLab(2).BackColor()); },
         [=] { return QString::number(display().RotLab(2).BackColor()) != was.section(u'|', 3, 3); }},
        {"main floor", "a flip label (E: #1 spot east)", Element<Display>(&Display::FlipLab, 1), floorAtRest,
         [=] { userinput::Click(display().FlipLab(1)); },
         floorShown,
         stateChanged},
        {"main floor", "Flip (the formation turned a quarter)", Element<Display>(&Display::CmdLab, 0), floorAtRest,
         [=] { userinput::Click(display().CmdLab(0)); },
         floorShown,
         stateChanged},
        {"main floor", "Rnd2 (a random state in this formation)", Element<Display>(&Display::CmdLab, 33), floorAtRest,
         [=] { userinput::Click(display().CmdLab(33)); },
         floorShown,
         stateChanged},
        {"main floor", "an active label (HD)", Element<Display>(&Display::ActLab, 1), floorAtRest,
         [=] { userinput::Click(display().ActLab(1)); },
         floorShown,
         [=] { return display().ActLab(1).BackColor() != was.section(u'|', 1).toUInt(); }},
        {"main floor", "a turn label (FCPT: face partner)", Element<Display>(&Display::ALab, 2), floorAtRest,
         [=] { userinput::Click(display().ALab(2)); Running->settle(30000); },
         floorShown,
         routineGrew},
        {"main floor", "a call label clicked (the first that can be called)", floorCallLabels, floorAtRest,
         [=] {
             platform::ui::Label* l = nullptr;
             for (int k = 0; k < console::CallLabelCount && !l; ++k)
                 if (Panel(&display()).CLab.exists(k) && Panel(&display()).CLab(k).Visible() && Panel(&display()).CLab(k).BackStyle() == 1 &&
                     Panel(&display()).CLab(k).Tag().toInt() > 1000)
                     l = &Panel(&display()).CLab(k);
             ASSERT_TRUE(l) << "no call label";
             userinput::Click(*l);
             Running->settle(30000);
         },
         floorShown,
         routineGrew},
        {"main floor", "> (the routine's next step)", Element<Display>(&Display::CmdLab, 3),
         [=] {
             floorAtRest();
             userinput::Click(display().ALab(2));   // FACE PARTNER recorded, then the routine rewound
             Running->settle(30000);
             userinput::Click(display().CmdLab(6));
             Running->settle(30000);
             was = display().StateRecord + u'|' + QString::number(display().MList.ListIndex());
         },
         [=] { userinput::Click(display().CmdLab(3)); Running->settle(30000); },
         floorShown,
         [=] { return display().StateRecord + u'|' + QString::number(display().MList.ListIndex()) != was; }},
        {"main floor", "a call's variant picked (HD, SQ THRU, SQ THRU 4)", In<Display>([](Display& w, const Ctl& c) { return Is(c, Panel(&w).VList); }),
         [] {
             Running->choose(2);   // STATIC SQUARE
             userinput::Click(Running->d->ActLab(1));
             if (platform::ui::Label* family = Running->label(20)) userinput::Click(*family);
         },
         [] {
             auto& v = Panel(Running->d).VList;
             for (int i = 0; i < v.ListCount(); ++i)
                 if (v.ItemData(i) / 1000 == 24) userinput::ClickRow(v, i);
         },
         [] { return ListShown(Panel(Running->d).VList) + QString::number(Panel(Running->d).VList.Visible()); },
         [] { return Running->d->floor.FloorState > 0 || !Panel(Running->d).VList.Visible(); }},
        // ---- the rectangle ----
        {"rectangle", "opening (Display > Rectangle)", {}, none,
         [=] { ShowMode(forms().hasHexDisp(), forms().mainFrame().MenHex); },
         [] { return QString::number(CurrentFloor) + u'#' + QString::number(ViewMode) + u'#' + QString::number(forms().hasHexDisp() && forms().hexDisp().isVisible()); },
         [] { return forms().hexDisp().FormList.ListCount() > 0 && forms().hexDisp().FormGroup.ListIndex() >= 0; }},
        // ---- the tutor, the touch floor, the collection player ----
        {"tutor", "opening (Display > Tutor)", {}, none,
         [=] { ShowMode(forms().hasTutor(), forms().mainFrame().MenTutor); },
         [] { return QString::number(CurrentFloor) + u'#' + QString::number(ViewMode) + u'#' + QString::number(forms().hasTutor() && forms().tutor().isVisible()); },
         [] { return forms().hasTutor() && !forms().tutor().isHidden(); }},
        {"touch floor", "opening (Display > Touch)", {}, none,
         [=] { ShowMode(forms().hasTouch(), forms().mainFrame().MenTouch); },
         [] { return QString::number(CurrentFloor) + u'#' + QString::number(ViewMode) + u'#' + QString::number(forms().hasTouch() && forms().touch().isVisible()); },
         [] { return forms().hasTouch() && forms().touch().FormList.ListCount() > 0; }},
        {"collection player", "opening (Player)", {}, [] { Choose(forms().mainFrame().MenSquare); },
         [=] { Reopen(forms().hasPlayer() ? &forms().player() : nullptr, forms().mainFrame().MenPlayer1); },
         [] { return QString(); },
         [] { return forms().hasPlayer() && !forms().player().isHidden(); }},
        {"collection player", "opening stand alone (Stepreel > Stand Alone)", {}, [] { Choose(forms().mainFrame().MenSquare); },
         [=] { Reopen(forms().hasPlayer() ? &forms().player() : nullptr, forms().mainFrame().MenPlayer2); },
         [] { return QString(); },
         [] { return forms().hasPlayer() && !forms().player().isHidden() && forms().player().CList.ListCount() > 0; }},
        // ---- export and import ----
        {"export and import", "Export routines chosen", Element<ExFrame>(&ExFrame::ExOpt, 0), [] { Choose(forms().mainFrame().MenExportImport); },
         [] { userinput::Click(forms().exFrame().ExOpt(0)); },
         [] { return ListShown(forms().exFrame().ModList) + forms().exFrame().Lab(0).Caption(); },
         [] { return forms().exFrame().Lab(0).Caption() == QStringLiteral("SELECT ROUTINES TO EXPORT FROM DATABASE:"); }, 1},
        {"export and import", "Export voice commands chosen", Element<ExFrame>(&ExFrame::ExOpt, 3), [] { Choose(forms().mainFrame().MenExportImport); },
         [] { userinput::Click(forms().exFrame().ExOpt(3)); },
         [] { return forms().exFrame().Lab(0).Caption(); },
         [] { return forms().exFrame().Lab(0).Caption() == QStringLiteral("EXPORT YOUR VOICE COMMANDS"); }},
        // ---- the routines editor ----
        {"routines editor", "opening (ROUTINES)", Element<Display>(&Display::CmdLab, 9), none,
         [=] {
             if (forms().hasPrintFrame()) forms().printFrame().hide();
             userinput::Click(display().CmdLab(9));
         },
         [] { return QString(); },
         // The fixture's library of the caller's own routines is empty: shown is what it shows.
         [=] { return forms().hasPrintFrame() && forms().printFrame().isVisible(); }},
        {"routines editor", "the samples picked (Samples)", Element<PrintFrame>(&PrintFrame::COpt, 1), routinesReady,
         [=] { userinput::ClickBox(printFrame().COpt(1)); },
         routinesShown,
         [=] { return printFrame().COpt(1).Value() && printFrame().ModList.ListCount() > 0; }},
        {"routines editor", "the rectangle's routines picked (Rectangle)", Element<PrintFrame>(&PrintFrame::SOpt, 1), routinesReady,
         [=] { userinput::ClickBox(printFrame().SOpt(1)); },
         routinesShown,
         [=] { return printFrame().SOpt(1).Value() != 0; }},
        {"routines editor", "a program picked (its filter)", Element<PrintFrame>(&PrintFrame::CGroup),
         [=] { routinesReady(); userinput::ClickBox(printFrame().COpt(1)); },
         [=] { row = OtherRow(printFrame().CGroup(0)); userinput::Pick(printFrame().CGroup(0), row); },
         routinesShown,
         [=] { return printFrame().CGroup(0).ListIndex() == row; }},
        // ---- the call editor ----
        {"call editor", "opening (Display > Call Editor)", {}, none,
         [=] { ShowMode(forms().hasCallEditor(), forms().mainFrame().MenCallEditor); },
         [] { return QString(); },
         [=] { return ed().header.CallGroup.ListCount() > 0 && ed().FormGroup.ListCount() > 0 && ed().FormList.ListCount() > 0; }},
        {"call editor", "picked again while it shows, empty (Display > Call Editor)", {}, openedUnderLock(&MainFrame::MenCallEditor),
         [=] { Choose(forms().mainFrame().MenCallEditor); },
         editorShown,
         [=] { return ed().header.CallGroup.ListCount() > 0 && ed().FormGroup.ListCount() > 0 && ed().FormList.ListCount() > 0; }},
        {"call editor", "a call group picked", In<CallEditor>([](CallEditor& w, const Ctl& c) { return Is(c, w.header.CallGroup); }), editorReady,
         [=] { row = OtherRow(ed().header.CallGroup); userinput::Pick(ed().header.CallGroup, row); },
         editorShown,
         [=] { return ed().header.CallGroup.ListIndex() == row && ed().header.CallList.ListCount() > 0; }},
        {"call editor", "a call picked", In<CallEditor>([](CallEditor& w, const Ctl& c) { return Is(c, w.header.CallList); }), editorReady,
         [=] { row = OtherRow(ed().header.CallList); userinput::Pick(ed().header.CallList, row); },
         editorShown,
         [=] { return ed().header.CallList.ListIndex() == row && ed().header.ShortBox.Tag() == QString::number(ed().header.CallList.ItemData(row)); }},
        {"call editor", "a start formation group picked", Single<CallEditor>(&CallEditor::FormGroup), editorReady,
         [=] { row = OtherRow(ed().FormGroup); userinput::Pick(ed().FormGroup, row); },
         editorShown,
         [=] { return ed().FormGroup.ListIndex() == row && ed().FormList.ListCount() > 0; }},
        {"call editor", "a start formation picked", Single<CallEditor>(&CallEditor::FormList), editorReady,
         [=] { row = OtherRow(ed().FormList); userinput::ClickRow(ed().FormList, row); },
         editorShown,
         [=] { return ed().FormList.ListIndex() == row && ed().FormLab.Caption() == QStringLiteral("No. %1").arg(ed().FormList.ItemData(row)); }},
        {"call editor", "an end formation group picked", Single<CallEditor>(&CallEditor::EndGroup), editorReady,
         [=] { row = OtherRow(ed().EndGroup); userinput::Pick(ed().EndGroup, row); },
         editorShown,
         [=] { return ed().EndGroup.ListIndex() == row && ed().EndList.ListCount() > 0; }},
        {"call editor", "C (the copy window)", Element<CallEditor>(&CallEditor::CmdBut, 12), veerLeftOpen,
         [=] { userinput::Click(ed().CmdBut(12)); },
         editorShown,
         [=] { return ed().PFrame.Visible() && ed().Copy->CFormGroup.ListCount() > 0; }},
        // ---- the formation editor ----
        {"formation editor", "opening (Display > Formation Editor)", {}, none,
         [=] { ShowMode(forms().hasFormEditor(), forms().mainFrame().MenFormEditor); },
         [] { return QString(); },
         [=] { return fe().FormGroup.ListCount() > 0 && fe().FormList.ListCount() > 0; }},
        {"formation editor", "picked again while it shows, empty (Display > Formation Editor)", {}, openedUnderLock(&MainFrame::MenFormEditor),
         [=] { Choose(forms().mainFrame().MenFormEditor); },
         feShown,
         [=] { return fe().FormGroup.ListCount() > 0 && fe().FormList.ListCount() > 0; }},
        {"formation editor", "a group picked", Single<FormEditor>(&FormEditor::FormGroup), feReady,
         [=] { row = OtherRow(fe().FormGroup); userinput::Pick(fe().FormGroup, row); },
         feShown,
         [=] { return fe().FormGroup.ListIndex() == row && fe().FormList.ListCount() > 0; }},
        {"formation editor", "a formation picked", Single<FormEditor>(&FormEditor::FormList), feReady,
         [=] { row = OtherRow(fe().FormList); userinput::Pick(fe().FormList, row); },
         feShown,
         [=] { return fe().FormList.ListIndex() == row && fe().IDLab.Caption() == QString::number(fe().FormList.ItemData(row)); }},
        {"formation editor", "Edit", Element<FormEditor>(&FormEditor::CmdBut, 1), feReady,
         [=] { userinput::Click(fe().CmdBut(1)); },
         [=] { return feShown() + QString::number(fe().FormList.Enabled()); },
         [=] { return !fe().FormList.Enabled(); }},
        {"rectangle call editor", "opening (Display > REC CALL EDITOR)", {}, none,
         [=] { ShowMode(forms().hasHexCall(), forms().mainFrame().MenHexCall); },
         [] { return QString(); },
         [] { return forms().hexCall().header.CallGroup.ListCount() > 0 && forms().hexCall().FormGroup.ListCount() > 0; }},
        {"rectangle formation editor", "opening (Display > REC FORM EDITOR)", {}, none,
         [=] { ShowMode(forms().hasHexForm(), forms().mainFrame().MenHexForm); },
         [] { return QString(); },
         [] { return forms().hexForm().FormGroup.ListCount() > 0 && forms().hexForm().FormList.ListCount() > 0; }},
        // ---- the formation viewer ----
        {"formation viewer", "opening (Tools > Square Formations)", {}, none,
         [=] { Reopen(forms().hasFormView() ? &view() : nullptr, forms().mainFrame().MenSquareForms); },
         [] { return QString(); },
         [=] { return view().FormGroup.ListCount() > 0 && view().FormList.ListCount() > 0; }},
        {"formation viewer", "picked again while it shows, empty (Tools > Square Formations)", {}, openedUnderLock(&MainFrame::MenSquareForms),
         [=] { Choose(forms().mainFrame().MenSquareForms); },
         viewShown,
         [=] { return view().FormGroup.ListCount() > 0 && view().FormList.ListCount() > 0; }},
        {"formation viewer", "a group picked", Single<FormView>(&FormView::FormGroup), viewReady,
         [=] { row = OtherRow(view().FormGroup); userinput::Pick(view().FormGroup, row); },
         viewShown,
         [=] { return view().FormGroup.ListIndex() == row && view().FormList.ListCount() > 0; }},
        {"formation viewer", "a formation picked", Single<FormView>(&FormView::FormList), viewReady,
         [=] { row = OtherRow(view().FormList); userinput::Pick(view().FormList, row); },
         viewShown,
         [=] { return view().FormList.ListIndex() == row; }},
        {"formation viewer", "Flip (the formation turned a quarter)", Element<FormView>(&FormView::CmdBut, 0), viewReady,
         [=] { was = FormationShown(view()); userinput::Click(view().CmdBut(0)); },
         viewShown,
         [=] { return FormationShown(view()) != was; }},
        {"formation viewer", "Design ticked", Single<FormView>(&FormView::MCheck), viewReady,
         [=] { userinput::ClickBox(view().MCheck); },
         [=] { return viewShown() + QString::number(view().MCheck.Value()); },
         [=] { return view().MCheck.Value() == 1; }},
        {"rectangle formation viewer", "opening (Tools > Rectangle Formations)", {}, none,
         [=] { Reopen(forms().hasHexFormView() ? &forms().hexFormView() : nullptr, forms().mainFrame().MenHexForms); },
         [] { return QString(); },
         [] { return forms().hexFormView().FormGroup.ListCount() > 0 && forms().hexFormView().FormList.ListCount() > 0; }},
        // ---- Search and the statistics ----
        {"Search", "opening (Tools > Search)", {}, none,
         [=] { Reopen(forms().hasSearchFrame() ? &search() : nullptr, forms().mainFrame().MenSearch); },
         [] { return QString(); },
         [=] { return search().CallGroup.ListCount() > 0 && search().FormGroup.ListCount() > 0 && search().FormList.ListCount() > 0; }},
        {"Search", "picked again while it shows, empty (Tools > Search)", {}, openedUnderLock(&MainFrame::MenSearch),
         [=] { Choose(forms().mainFrame().MenSearch); },
         searchShown,
         [=] { return search().CallGroup.ListCount() > 0 && search().FormGroup.ListCount() > 0 && search().FormList.ListCount() > 0; }},
        {"Search", "Search by start formation", Element<SearchFrame>(&SearchFrame::CmdBut, 0), searchReady,
         [=] { userinput::Click(search().CmdBut(0)); },
         searchShown,
         [=] { return search().SearchList.ListCount() > 0 && search().CountLab.Caption() != QStringLiteral("0"); }},
        {"Search", "Stats, then Search (the statistics)", Element<SearchFrame>(&SearchFrame::CmdBut, 0),
         [=] { searchReady(); userinput::Click(search().SOption(3)); },
         [=] { userinput::Click(search().CmdBut(0)); },
         searchShown,
         [=] { return search().SearchList.ListCount() > 0; }},
        {"Search", "a call group picked", Single<SearchFrame>(&SearchFrame::CallGroup), searchReady,
         [=] { row = OtherRow(search().CallGroup); userinput::Pick(search().CallGroup, row); },
         searchShown,
         [=] { return search().CallGroup.ListIndex() == row && search().CallList.ListCount() > 0; }},
        {"Search", "a formation group picked", Single<SearchFrame>(&SearchFrame::FormGroup), searchReady,
         [=] { row = OtherRow(search().FormGroup); userinput::Pick(search().FormGroup, row); },
         searchShown,
         [=] { return search().FormGroup.ListIndex() == row && search().FormList.ListCount() > 0; }},
        {"Search", "A-Z ticked (the calls listed in order)", Single<SearchFrame>(&SearchFrame::CCheck), searchReady,
         [=] { was = QString::number(search().CCheck.Value()); userinput::ClickBox(search().CCheck); },
         [=] { return searchShown() + QString::number(search().CCheck.Value()); },
         [=] { return QString::number(search().CCheck.Value()) != was; }},
        {"Search", "Hex ticked (the rectangle's formations)", Single<SearchFrame>(&SearchFrame::HexCheck), searchReady,
         [=] { userinput::ClickBox(search().HexCheck); },
         [=] { return searchShown() + QString::number(search().HexCheck.Value()); },
         [=] { return search().HexCheck.Value() == 1 && search().FormGroup.ListCount() > 0; }},
        // ---- the help viewer (every window's "?") ----
        {"help viewer", "a window's ? clicked (Search's)", Element<SearchFrame>(&SearchFrame::HLab),
         [=] { searchReady(); if (forms().hasHelpFrame()) forms().helpFrame().hide(); },
         [=] { userinput::Click(search().HLab(0)); },
         [] { return forms().hasHelpFrame() && forms().helpFrame().isVisible() ? forms().helpFrame().HText.Text() : QString(); },
         [] { return forms().hasHelpFrame() && forms().helpFrame().isVisible() && !forms().helpFrame().HText.Text().isEmpty(); }},
        // ---- the roll panel of the square viewer (maintenance) ----
        {"roll panel", "opening after a ROLL (Tools > Square Formations, maintenance)", {},
         [=] {
             MaintenanceMode = -1;
             Running->choose(5);
             Display& dd = display();
             int call = -1;   // a call with roll data
             for (int k = 5; k < 337 && call < 0; ++k)
                 if (Panel(&dd).CLab.exists(k) && Panel(&dd).CLab(k).Visible() && Panel(&dd).CLab(k).BackStyle() == 1 &&
                     Panel(&dd).CLab(k).Tag().toInt() / 1000 == 128)
                     call = k;
             ASSERT_GE(call, 0);
             userinput::Click(Panel(&dd).CLab(call));
             Running->settle(30000);
             userinput::Click(dd.ALab(7));   // ROLL
             Running->settle(30000);
             ASSERT_GT(dd.lastRoll.serial, 0);
         },
         [=] { Reopen(forms().hasFormView() ? &view() : nullptr, forms().mainFrame().MenSquareForms); },
         [] { return QString(); },
         [=] { return view().TLab(1).Visible() && view().MCheck.Value() == 1 && view().FormList.Tag().toInt() == display().lastRoll.endFormID; }},
        {"roll panel", "Clean (its question answered Yes)", Element<FormView>(&FormView::CmdBut, 2),
         [=] {
             MaintenanceMode = -1;
             Choose(forms().mainFrame().MenSquareForms);
             Running->messages.answer = [](const QString&, const QString& text) {
                 return text.startsWith(QStringLiteral("Are you ready to clean Roll data?")) ? 6 : 1;
             };
         },
         [=] { userinput::Click(view().CmdBut(2)); },
         viewShown,
         [] { return !Running->messages.shown.isEmpty() && Running->messages.shown.back().text == QStringLiteral("Done with RollClean"); }, 1},
        // ---- the voice companion (its own program, its own connection) ----
        {"voice companion", "opening (the bar started: docking, status, its commands)", {}, none,
         [=] { startVoice(); },
         [] { return QString(); },
         [] { return !Bar().CurrentGrammar().empty() && !Bar().VocabularyUnread; }},
        {"voice companion", "opened under the lock, its listen label clicked", Single<voice::VoiceBar>(&voice::VoiceBar::LbListen),
         [=] {
             platform::LockReadsFrom(1);
             startVoice();
             Running->settle(2000);
             platform::LockReadsFrom(0);
             EXPECT_TRUE(Bar().VocabularyUnread);
         },
         [] { userinput::Click(Bar().LbListen); },
         [] { return Bar().CurrentGrammar().jsgf + u'#' + Bar().LbListen.Caption(); },
         [] { return !Bar().CurrentGrammar().empty() && !Bar().VocabularyUnread; }},
        {"voice companion", "its editor opened (O: the command list, the editor's vocabulary; CLOSE EDITOR first when open)", AnyOf({Single<voice::VoiceBar>(&voice::VoiceBar::LbOpen), Single<voice::VoiceBar>(&voice::VoiceBar::LbClose)}), startVoice,
         [] {
             if (Bar().EditorOpen) userinput::Click(Bar().LbClose);
             userinput::Click(Bar().LbOpen);
         },
         [] { return QString(); },
         [] { return Bar().EditorOpen && VoiceEditor().LstCommands.ListCount() > 0 && !Bar().VocabularyUnread; }},
        {"voice companion", "a list picked in its editor (CALLS)", voiceEditorControl, voiceOpen,
         [] { userinput::ClickBox(VoiceEditor().OptType(1)); },
         voiceEditorShown,
         [] { return VoiceEditor().OptType(1).Value() && VoiceEditor().LstCommands.ListCount() > 0 && VoiceEditor().LbType.Caption() != "ALL COMMANDS A-Z"; }},
        {"voice companion", "a command picked in its editor", voiceEditorControl, voiceOpen,
         [=] { row = entry(QStringLiteral("square thru four")); userinput::ClickRow(VoiceEditor().LstCommands, row); },
         voiceEditorShown,
         [] { return VoiceEditor().LstCommands.ListIndex() == row && VoiceEditor().Txt(0).Text() == QStringLiteral("square thru four"); }},
        {"voice companion", "an alias saved (Save)", voiceEditorControl,
         [=] {
             voiceOpen();
             userinput::ClickRow(VoiceEditor().LstCommands, entry(QStringLiteral("square thru four")));
             TypeInto(VoiceEditor().Txt(1), QStringLiteral("box it"));
             EXPECT_TRUE(VoiceEditor().AliasesChanged);
         },
         [] { userinput::Click(VoiceEditor().BtSave); },
         voiceEditorShown,
         [=] { return stored(24).startsWith(QStringLiteral("box it/")) && !VoiceEditor().AliasesChanged; }},
        // An alias edited and not saved, then another command picked: the question "Save changes
        // to '...'?" answered with each of its buttons. Cancel keeps the pick and reads nothing.
        {"voice companion", "another command picked with an alias unsaved, the question answered Yes", voiceEditorControl,
         [=] { voiceEdited(6); },
         [] { userinput::ClickRow(VoiceEditor().LstCommands, row); },
         voiceEditorShown,
         [=] {
             return stored(24).startsWith(QStringLiteral("box it/")) && VoiceEditor().LstCommands.ListIndex() == row &&
                    !VoiceEditor().AliasesChanged && VoiceEditor().Txt(0).Text() == VoiceEditor().LstCommands.List(row);
         },
         1},
        {"voice companion", "another command picked with an alias unsaved, the question answered No", voiceEditorControl,
         [=] { voiceEdited(7); },
         [] { userinput::ClickRow(VoiceEditor().LstCommands, row); },
         voiceEditorShown,
         [=] {
             return !stored(24).contains(QStringLiteral("box it")) && VoiceEditor().LstCommands.ListIndex() == row &&
                    !VoiceEditor().AliasesChanged && VoiceEditor().Txt(0).Text() == VoiceEditor().LstCommands.List(row);
         },
         1},
        {"voice companion", "another list picked with an alias unsaved (CALLS), the question answered No", voiceEditorControl,
         [=] { voiceEdited(7); },
         [] { userinput::ClickBox(VoiceEditor().OptType(1)); },
         voiceEditorShown,
         [=] { return !stored(24).contains(QStringLiteral("box it")) && VoiceEditor().OptType(1).Value() && !VoiceEditor().AliasesChanged; },
         1},
        {"voice companion", "PATTER picked with an alias unsaved, the question answered No", voiceEditorControl,
         [=] { voiceEdited(7); },
         [] { userinput::ClickBox(VoiceEditor().OptType(4)); },
         voiceEditorShown,
         [=] { return VoiceEditor().PatterShown() && !VoiceEditor().AliasesChanged; },
         1},
        {"voice companion", "Update Voice (its vocabulary read again)", voiceEditorControl,
         [=] {
             voiceOpen();
             userinput::ClickRow(VoiceEditor().LstCommands, entry(QStringLiteral("square thru four")));
             TypeInto(VoiceEditor().Txt(1), QStringLiteral("box it"));
             userinput::Click(VoiceEditor().BtSave);
             EXPECT_TRUE(VoiceEditor().BtUpdate.Enabled());
         },
         [] { userinput::Click(VoiceEditor().BtUpdate); },
         voiceEditorShown,
         [] { return Bar().CurrentGrammar().jsgf.contains(QStringLiteral("box it")); }},

        // ---- import from a file ----
        {"export and import", "a routine file imported (Import from File, all picked, Import)", Element<ExFrame>(&ExFrame::CmdBut, 2),
         [] {
             // The caller's own routines are none before the import (the fixture's database outlasts each run).
             ASSERT_TRUE(forms().logo().connection()->execScript(QStringLiteral("DELETE FROM Modules WHERE ModID > 0;")));
             QString why;
             const auto entry = exchange::RoutineEntryText(
                 {false, 1, 6, QStringLiteral("MY OPENER"), Stored(QStringLiteral("SELECT Code FROM Modules WHERE ModID = -17;")), 0}, &why);
             ASSERT_TRUE(entry) << qPrintable(why);
             Running->fake.files.makePath(QStringLiteral("/prog/Modules"));
             Running->fake.files.files[kRoutineFile] =
                 *exchange::ToAnsi(exchange::RoutineFileHeader(QStringLiteral("Tester"), QDate(2026, 1, 2)) + *entry + QStringLiteral("\r\n"));
             Running->fake.fileDialog.answers = {kRoutineFile};
             Choose(forms().mainFrame().MenExportImport);
             userinput::Click(forms().exFrame().ExOpt(1));
             ASSERT_EQ(forms().exFrame().ModList.ListCount(), 1) << qPrintable(Running->texts());
             userinput::Click(forms().exFrame().CmdBut(1));
         },
         [] { userinput::Click(forms().exFrame().CmdBut(2)); },
         [] {
             ExFrame& x = forms().exFrame();
             return ListShown(x.ModList) + x.Lab(0).Caption() + x.UserLab.Caption() + QString::number(x.Mode) + u'#' +
                    Stored(QStringLiteral("SELECT Name, Code FROM Modules WHERE ModID > 0;"));
         },
         [] { return Stored(QStringLiteral("SELECT Name FROM Modules WHERE ModID > 0;")) == QStringLiteral("MY OPENER"); }},
        {"export and import", "a voice file imported (Import from File, keep existing, Import, Proceed)", Element<ExFrame>(&ExFrame::CmdBut, 4),
         [] {
             ASSERT_TRUE(forms().logo().connection()->execScript(QStringLiteral("UPDATE Calls SET Voice1 = '' WHERE CallID = 24;")));
             exchange::VoiceFileData data;
             data.calls.append({24, {{u'<', QStringLiteral("box it")}}});
             Running->fake.files.makePath(QStringLiteral("/prog/Modules"));
             Running->fake.files.files[kVoiceFile] =
                 *exchange::ToAnsi(exchange::WriteVoiceFile(exchange::VoiceFileHeader(QStringLiteral("Tester"), QDate(2026, 1, 2)), data));
             Choose(forms().mainFrame().MenExportImport);
             userinput::Click(forms().exFrame().ExOpt(4));
             userinput::Click(forms().exFrame().CmdBut(4));   // the choices shown
             userinput::Click(forms().exFrame().SelOpt(1));   // keep the existing ones
             Running->fake.fileDialog.answers = {kVoiceFile};
             Running->messages.answer = [](const QString&, const QString& text) { return text.startsWith(QStringLiteral("Adding")) ? 6 : 1; };
         },
         [] {
             Running->fake.fileDialog.answers = {kVoiceFile};
             userinput::Click(forms().exFrame().CmdBut(4));
         },
         [] {
             ExFrame& x = forms().exFrame();
             return x.Lab(0).Caption() + QString::number(x.Mode) + QString::number(x.OFrame.Visible()) + u'#' +
                    Stored(QStringLiteral("SELECT Voice1 FROM Calls WHERE CallID = 24;")) + u'#' + Stored(QStringLiteral("SELECT * FROM Patter;"));
         },
         [] { return Stored(QStringLiteral("SELECT Voice1 FROM Calls WHERE CallID = 24;")).contains(QStringLiteral("box it")); }, 1},
        // ---- the rectangle's own controls ----
        {"rectangle", "its Rectangle Choreo samples label (the collection player)", Single<HexDisp>(&HexDisp::ChLab),
         [=] { ShowMode(false, forms().mainFrame().MenHex); }, [=] { userinput::Click(hex().ChLab); },
         [=] { return FloorOf(hex()) + u'#' + QString::number(forms().hasPlayer() && forms().player().isVisible()); },
         [=] { return forms().hasPlayer() && forms().player().isVisible() && forms().player().CList.ListCount() > 0; }},
        {"rectangle", "a formation group picked", Single<HexDisp>(&Display::FormGroup), [=] { ShowMode(false, forms().mainFrame().MenHex); },
         [=] { row = OtherRow(hex().FormGroup); userinput::Pick(hex().FormGroup, row); },
         [=] { return FloorOf(hex()); },
         [=] { return hex().FormGroup.ListIndex() == row && hex().FormList.ListCount() > 0; }},
        {"rectangle", "a formation picked", Single<HexDisp>(&Display::FormList),
         [=] {
             ShowMode(false, forms().mainFrame().MenHex);
             for (int g = 0; g < hex().FormGroup.ListCount() && hex().FormList.ListCount() < 2; ++g) userinput::Pick(hex().FormGroup, g);
         },
         [=] { row = OtherRow(hex().FormList); userinput::Pick(hex().FormList, row); },
         [=] { return FloorOf(hex()) + u'#' + hex().StateRecord; },
         [=] { return hex().FormList.ListIndex() == row; }},
        {"rectangle", "a call label clicked", hexCallLabels, [=] { ShowMode(false, forms().mainFrame().MenHex); },
         [=] {
             row = hex().MList.ListCount();
             if (platform::ui::Label* l = hexCall()) userinput::Click(*l);
             else ADD_FAILURE() << "no call label";
         },
         [=] { return FloorOf(hex()) + u'#' + hex().StateRecord; },
         [=] { return hex().MList.ListCount() > row; }},
        {"rectangle", "an active label clicked (the centre four)", Element<HexDisp>(&HexDisp::HxActLab, 2), [=] { ShowMode(false, forms().mainFrame().MenHex); },
         [=] { userinput::Click(hex().HxActLab(2)); },
         [=] { return FloorOf(hex()) + u'#' + hexLabels(); },
         [=] { return hex().HxActLab(2).BackColor() != 0; }},
        {"rectangle", "Reset (a routine command)", Element<HexDisp>(&Display::CmdLab, 7), [=] { ShowMode(false, forms().mainFrame().MenHex); },
         [=] { userinput::Click(hex().CmdLab(7)); },
         [=] { return FloorOf(hex()); },
         [=] { return hex().FormList.ListCount() > 0 && hex().FormGroup.ListIndex() >= 0; }},
        // ---- the tutor's own controls ----
        {"tutor", "a program picked", In<Tutor>([](Tutor& w, const Ctl& c) { return Is(c, w.lessons.CallGroup); }), [=] { ShowMode(false, forms().mainFrame().MenTutor); },
         [=] { row = OtherRow(lessons().CallGroup); userinput::Pick(lessons().CallGroup, row); },
         tutorShown,
         [=] { return lessons().CallGroup.ListIndex() == row && lessons().CallList.ListCount() > 0; }},
        {"tutor", "a call picked", In<Tutor>([](Tutor& w, const Ctl& c) { return Is(c, w.lessons.CallList); }), [=] { ShowMode(false, forms().mainFrame().MenTutor); },
         [=] { row = OtherRow(lessons().CallList); userinput::ClickRow(lessons().CallList, row); },
         tutorShown,
         [=] { return lessons().CallList.ListIndex() == row && lessons().FormList.ListCount() > 0; }},
        {"tutor", "a start formation picked", In<Tutor>([](Tutor& w, const Ctl& c) { return Is(c, w.lessons.FormList); }), tutorCall,
         [=] { row = playable(lessons().FormList); userinput::ClickRow(lessons().FormList, row); },
         tutorShown,
         [=] { return lessons().FormList.ListIndex() == row; }},
        {"tutor", "a variation picked", In<Tutor>([](Tutor& w, const Ctl& c) { return Is(c, w.lessons.MoveList); }), tutorCall,
         [=] { row = playable(lessons().MoveList); userinput::ClickRow(lessons().MoveList, row); },
         tutorShown,
         [=] { return lessons().MoveList.ListIndex() == row; }},
        {"tutor", "Open (SELECT CALL: the call read again)", Element<Tutor>(&Tutor::CmdBut, 8),
         [=] { tutorCall(); userinput::ClickRow(lessons().FormList, otherPlayable(lessons().FormList, 1)); },
         [=] { userinput::Click(forms().tutor().CmdBut(8)); },
         tutorShown,
         [=] { return lessons().FormList.ListIndex() == 1; }},
        {"tutor", "Open (SELECT FORMATION: its variations read again)", Element<Tutor>(&Tutor::CmdBut, 9),
         [=] { tutorCall(); userinput::ClickRow(lessons().MoveList, otherPlayable(lessons().MoveList, 0)); },
         [=] { userinput::Click(forms().tutor().CmdBut(9)); },
         tutorShown,
         [=] { return lessons().MoveList.ListIndex() == 0; }},
        {"tutor", "Open (SELECT MOVE: the variation prepared again)", Element<Tutor>(&Tutor::CmdBut, 10),
         [=] { tutorCall(); userinput::ClickRow(lessons().MoveList, otherPlayable(lessons().MoveList, 0)); },
         [=] { userinput::Click(forms().tutor().CmdBut(10)); },
         [=] { return tutorShown() + u'#' + QString::number(forms().tutor().player.FrameCount); },
         [=] { return forms().tutor().player.FrameCount > 0; }},
        {"tutor", "Reset (the normal setup)", Element<Tutor>(&Tutor::CmdBut, 7),
         [=] { tutorCall(); userinput::ClickRow(lessons().MoveList, otherPlayable(lessons().MoveList, 0)); },
         [=] { userinput::Click(forms().tutor().CmdBut(7)); },
         tutorShown,
         [=] { return lessons().MoveList.ListIndex() == 0; }},
        // ---- the touch floor's own controls ----
        {"touch floor", "a formation group picked by keyboard (Alt+Down, arrow keys, Enter)", Single<Touch>(&Touch::FormGroup), [=] { ShowMode(false, forms().mainFrame().MenTouch); },
         [=] { row = OtherRow(touch().FormGroup); PickByKeys(touch().FormGroup, row); },
         touchShown,
         [=] { return touch().FormGroup.ListIndex() == row && touch().FormList.ListCount() > 0; }},
        {"touch floor", "a formation group picked by arrow keys in the closed list", Single<Touch>(&Touch::FormGroup), [=] { ShowMode(false, forms().mainFrame().MenTouch); },
         [=] { row = touch().FormGroup.ListIndex() + 1; StepByKeys(touch().FormGroup, Qt::Key_Down); },
         touchShown,
         [=] { return touch().FormGroup.ListIndex() == row && touch().FormList.ListCount() > 0; }},
        {"touch floor", "a call picked from its call list (CIRCLE LEFT)", Single<Touch>(&Touch::CList),
         [=] { Running->choose(2); ShowMode(false, forms().mainFrame().MenTouch); },
         [=] {
             row = display().MList.ListCount();
             int at = -1;
             for (int i = 0; i < touch().CList.ListCount(); ++i)
                 if (touch().CList.List(i).contains(QStringLiteral("CIRCLE LEFT"))) at = i;
             ASSERT_GE(at, 0);
             userinput::ClickRow(touch().CList, at);
             Running->settle(30000);
         },
         [=] { return touchShown() + u'#' + ListShown(display().MList) + u'#' + display().StateRecord; },
         [=] { return display().MList.ListCount() == row + 1; }},
        {"touch floor", "a formation group picked", Single<Touch>(&Touch::FormGroup), [=] { ShowMode(false, forms().mainFrame().MenTouch); },
         [=] { row = OtherRow(touch().FormGroup); userinput::Pick(touch().FormGroup, row); },
         touchShown,
         [=] { return touch().FormGroup.ListIndex() == row && touch().FormList.ListCount() > 0; }},
        {"touch floor", "a formation picked", Single<Touch>(&Touch::FormList),
         [=] {
             ShowMode(false, forms().mainFrame().MenTouch);
             for (int g = 0; g < touch().FormGroup.ListCount() && touch().FormList.ListCount() < 2; ++g) userinput::Pick(touch().FormGroup, g);
         },
         [=] { row = OtherRow(touch().FormList); userinput::Pick(touch().FormList, row); },
         touchShown,
         [=] { return touch().FormList.ListIndex() == row; }},
        {"touch floor", "its routine library opened (the routines tab)", Element<Touch>(&Touch::TTab, 3), [=] { ShowMode(false, forms().mainFrame().MenTouch); },
         [=] { userinput::Click(touch().TTab(3)); },
         [=] { return touchShown() + u'#' + ListShown(touch().ModList) + u'#' + QString::number(touch().MFrame.Width()); },
         [=] { return touch().ModList.ListCount() > 1; }},
        {"touch floor", "the actives voice commands (VNameLab)", Single<Touch>(&Touch::VNameLab), [=] { ShowMode(false, forms().mainFrame().MenTouch); },
         [=] { userinput::Click(touch().VNameLab); },
         [=] { return touchShown() + u'#' + ListShown(touch().AList) + QString::number(touch().AList.Visible()); },
         [=] { return touch().AList.Visible() && touch().AList.ListCount() > 2; }},
        {"touch floor", "FULL (back to the square floor)", Single<Touch>(&Touch::TouchLab), [=] { ShowMode(false, forms().mainFrame().MenTouch); },
         [=] { userinput::Click(touch().TouchLab); },
         [=] { return touchShown() + u'#' + QString::number(CurrentFloor); },
         [=] { return CurrentFloor == 1 && display().FormList.ListCount() > 0; }},
        // VOICE starts the voice program the caller has chosen (option 13: the one that ships beside
        // the program, here a file of the fake files, started by the fake processes).
        {"touch floor", "VOICE (the voice program started)", Single<Touch>(&Touch::VoiceStart),
         [=] {
             ShowMode(false, forms().mainFrame().MenTouch);
             VoiceState = 0;
             for (const char* program : {"VelquorinVoice1", "VelquorinVoice2"})
                 Running->fake.files.addFile(QDir(LogModule::ProgramFolder()).filePath(QString::fromLatin1(program)));
             ASSERT_TRUE(Running->db.connect()->execScript(QStringLiteral("UPDATE Options SET Text = '1' WHERE OptID = 13;")));
             row = static_cast<int>(Running->fake.processes.started.size());
         },
         [=] { userinput::Click(touch().VoiceStart); },
         [=] {
             return touchShown() + u'#' + QString::number(VoiceState) + u'#' + QString::number(Running->fake.processes.started.size()) + u'#' +
                    QString::number(touch().VoiceStart.BackColor()) + u'#' + Stored(QStringLiteral("SELECT Text FROM Options WHERE OptID = 13"));
         },
         [] { return VoiceState == 1 && Running->fake.processes.started.size() > row; }},
        // VOICE with no voice program beside the program: it says so, once (under the lock it
        // says only that the settings could not be read, and starts nothing).
        {"touch floor", "VOICE (no voice program to start)", Single<Touch>(&Touch::VoiceStart),
         [=] {
             ShowMode(false, forms().mainFrame().MenTouch);
             VoiceState = 0;
             ASSERT_TRUE(Running->db.connect()->execScript(QStringLiteral("UPDATE Options SET Text = '1' WHERE OptID = 13;")));
         },
         [=] { userinput::Click(touch().VoiceStart); },
         [=] {
             return touchShown() + u'#' + QString::number(VoiceState) + u'#' + QString::number(Running->fake.processes.started.size()) + u'#' +
                    QString::number(touch().VoiceStart.BackColor());
         },
         [] {
             const QList<ShownMessage>& shown = Running->messages.shown;
             return VoiceState == 0 && shown.size() == 1 && shown.back().text.startsWith(QStringLiteral("Could not find or start the voice program"));
         }},
        // VOICE before any voice program was chosen asks whether the computer is ready: answered
        // No, nothing starts.
        {"touch floor", "VOICE (its readiness question answered No)", Single<Touch>(&Touch::VoiceStart),
         [=] {
             ShowMode(false, forms().mainFrame().MenTouch);
             VoiceState = 0;
             ASSERT_TRUE(Running->db.connect()->execScript(QStringLiteral("UPDATE Options SET Text = '0' WHERE OptID = 13;")));
             Running->messages.answer = [](const QString&, const QString& text) {
                 return text.startsWith(QStringLiteral("Please continue only if your computer is ready for Voice Recognition.")) ? 7 : 1;
             };
         },
         [=] { userinput::Click(touch().VoiceStart); },
         [=] {
             return touchShown() + u'#' + QString::number(VoiceState) + u'#' + QString::number(Running->fake.processes.started.size()) + u'#' +
                    Stored(QStringLiteral("SELECT Text FROM Options WHERE OptID = 13"));
         },
         [] {
             const QList<ShownMessage>& shown = Running->messages.shown;
             return VoiceState == 0 && shown.size() == 1 && shown.back().text.startsWith(QStringLiteral("Please continue only if"));
         }},
        // Answered Yes, the voice program that ships beside the program is chosen (stored as option
        // 13) and started. The question lets other programs in: the database is held again after it.
        {"touch floor", "VOICE (its readiness question answered Yes)", Single<Touch>(&Touch::VoiceStart),
         [=] {
             ShowMode(false, forms().mainFrame().MenTouch);
             VoiceState = 0;
             for (const char* program : {"VelquorinVoice1", "VelquorinVoice2"})
                 Running->fake.files.addFile(QDir(LogModule::ProgramFolder()).filePath(QString::fromLatin1(program)));
             ASSERT_TRUE(Running->db.connect()->execScript(QStringLiteral("UPDATE Options SET Text = '0' WHERE OptID = 13;")));
             forms().mainFrame().MenVoice1.setChecked(false);
             row = static_cast<int>(Running->fake.processes.started.size());
             Running->messages.answer = [](const QString&, const QString& text) {
                 return text.startsWith(QStringLiteral("Please continue only if your computer is ready for Voice Recognition.")) ? 6 : 1;
             };
         },
         [=] { userinput::Click(touch().VoiceStart); },
         [=] {
             return touchShown() + u'#' + QString::number(VoiceState) + u'#' + QString::number(Running->fake.processes.started.size()) + u'#' +
                    QString::number(forms().mainFrame().MenVoice1.Checked()) + u'#' + Stored(QStringLiteral("SELECT Text FROM Options WHERE OptID = 13"));
         },
         [] {
             return VoiceState == 1 && Running->fake.processes.started.size() > row && forms().mainFrame().MenVoice1.Checked() &&
                    Stored(QStringLiteral("SELECT Text FROM Options WHERE OptID = 13")) == QStringLiteral("1");
         },
         0, [](const QString& text) { return text.startsWith(QStringLiteral("Please continue only if")); }},
        // Calibrate asks first whether to run (its time measured on the sample routine): answered
        // No, nothing runs (Yes starts a run of minutes at the floor's pace).
        {"touch floor", "Calibrate (its question answered No)", Single<Touch>(&Touch::CalibLab),
         [=] {
             ShowMode(false, forms().mainFrame().MenTouch);
             Running->messages.answer = [](const QString&, const QString& text) {
                 return text.startsWith(QStringLiteral("The speed dial needs to be calibrated")) ? 7 : 1;
             };
         },
         [=] { userinput::Click(touch().CalibLab); },
         [=] { return touchShown() + u'#' + QString::number(CalibrationStep); },
         [] {
             const QList<ShownMessage>& shown = Running->messages.shown;
             return CalibrationStep == 0 && shown.size() == 1 && shown.back().text.contains(QStringLiteral("This will take about ")) &&
                    !shown.back().text.contains(QStringLiteral("about 0"));
         }},
        // Answered Yes, the run: the sample routine read and played in the checker view at the
        // floor's pace (minutes on the clock), the corrections measured stored with the speed. A
        // lock met on the way ends the run with the floor's speed and view as they were.
        {"touch floor", "Calibrate (its question answered Yes: the run)", Single<Touch>(&Touch::CalibLab),
         [=] {
             ShowMode(false, forms().mainFrame().MenTouch);
             Running->messages.answer = [](const QString&, const QString& text) {
                 return text.startsWith(QStringLiteral("The speed dial needs to be calibrated")) ? 6 : 1;
             };
         },
         [=] {
             userinput::Click(touch().CalibLab);
             for (int s = 0; s < 900 && CalibrationStep != 0; ++s) Running->settle(1000);
         },
         [=] {
             return touchShown() + u'#' + QString::number(CalibrationStep) + u'#' + QString::number(ViewMode) + u'#' + QString::number(CurrentBPM) +
                    u'#' + Stored(QStringLiteral("SELECT Text FROM Options WHERE OptID = 16"));
         },
         [] {
             bool reported = false;
             for (const ShownMessage& m : Running->messages.shown) reported = reported || m.text.startsWith(QStringLiteral("Checkers: "));
             return CalibrationStep == 0 && reported;
         },
         0,
         [](const QString& text) {
             return text.startsWith(QStringLiteral("The speed dial needs to be calibrated")) || text.startsWith(QStringLiteral("Ready to start calibration"));
         }},
        {"touch floor", "Reset (a routine command)", Element<Touch>(&Touch::CmdLab, 7), [=] { ShowMode(false, forms().mainFrame().MenTouch); },
         [=] { userinput::Click(touch().CmdLab(7)); },
         touchShown,
         [=] { return touch().FormList.ListCount() > 0 && display().FormGroup.ListIndex() >= 0; }},
        // ---- the collection player's own controls ----
        {"collection player", "a collection picked", Single<Player>(&Player::CList), playerReady,
         [=] { row = OtherRow(player().CList); userinput::ClickRow(player().CList, row); },
         playerShown,
         [=] { return player().CList.ListIndex() == row && player().VList.ListCount() > 0; }},
        {"collection player", "a volume picked", Single<Player>(&Player::VList), playerReady,
         [=] { row = OtherRow(player().VList); userinput::ClickRow(player().VList, row); },
         playerShown,
         [=] { return player().VList.ListIndex() == row && player().MList.ListCount() > 0; }},
        {"collection player", "a module picked", Single<Player>(&Player::MList), playerReady,
         [=] { row = OtherRow(player().MList); userinput::ClickRow(player().MList, row); },
         playerShown,
         [=] { return player().MList.ListIndex() == row && !player().MFrame.Tag().isEmpty(); }},
        {"collection player", "> (the next module)", Element<Player>(&Player::PBut, 10), playerModule,
         [=] { userinput::Click(player().PBut(10)); },
         playerShown,
         [=] { return player().MList.ListIndex() == 1 && player().MFrame.Tag() == QString::number(player().MList.ItemData(1)); }},
        {"collection player", "< (the module before)", Element<Player>(&Player::PBut, 11),
         [=] { playerModule(); userinput::ClickRow(player().MList, 1); },
         [=] { userinput::Click(player().PBut(11)); },
         playerShown,
         [=] { return player().MList.ListIndex() == 0 && player().MFrame.Tag() == QString::number(player().MList.ItemData(0)); }},
        {"collection player", "the original text shown (its link clicked)", Single<Player>(&Player::TxtLab), playerModule,
         [=] { userinput::Click(player().TxtLab); },
         [=] { return playerShown() + u'#' + QString::number(player().TxtFrame.Visible()) + player().TxtBox.Text(); },
         [=] { return player().TxtFrame.Visible() && player().TxtBox.Text() == QStringLiteral("THE WHOLE TEXT"); }},
        {"collection player", "the original text saved (maintenance: its Save)", Single<Player>(&Player::TxtSaveBut),
         [=] {
             MaintenanceMode = -1;
             playerModule();
             userinput::Click(player().TxtLab);
             Type(player().TxtBox, QStringLiteral(" MINE"));
         },
         [=] { userinput::Click(player().TxtSaveBut); },
         [=] { return playerShown() + u'#' + QString::number(player().TxtFrame.Visible()) + player().TxtBox.Text() + u'#' + moduleStored(); },
         [=] { return moduleStored().startsWith(QStringLiteral("MText:THE WHOLE TEXT MINE")); }},
        {"collection player", "a step's text edited and saved (maintenance: Edit, then Save)", Single<Player>(&Player::SaveBut),
         [=] {
             MaintenanceMode = -1;
             playerModule();
             userinput::Click(player().EditBut);
             Type(player().MBox(1), QStringLiteral(" MINE"));
         },
         [=] { userinput::Click(player().SaveBut); },
         [=] {
             return playerShown() + u'#' + QString::number(player().SaveBut.Visible()) + QString::number(player().Editing) + u'#' +
                    moduleStored();
         },
         [=] { return !player().Editing && moduleStored().contains(QStringLiteral(" MINE")); }},
    };
    // ---- the main floor's labels, one row each (the labels of one kind read alike) ----
    // A label of the square floor clicked at rest in STATIC SQUARE: the floor or its routine changes.
    static QString floorWas;
    auto atRest = [=] { floorAtRest(); floorWas = floorShown(); };
    auto floorChanged = [=] { return floorShown() != floorWas; };
    // The square floor's control a getter names (the square floor is always there).
    const auto floorControl = [](std::function<platform::ui::Label&()> label) {
        return In<Display>([label](Display&, const Ctl& c) { return Is(c, label()); });
    };
    auto clickAtRest = [&](const char* action, std::function<platform::ui::Label&()> label) {
        rows.push_back({"main floor", action, floorControl(label), atRest, [=] { userinput::Click(label()); Running->settle(30000); }, floorShown, floorChanged});
    };
    clickAtRest("Rnd1 (a random formation and state)", [=]() -> platform::ui::Label& { return display().CmdLab(15); });
    static const char* const turns[] = {"", "", "", "a turn label (FCR: face right)", "a turn label (FCL: face left, after FCR)",
                                        "a turn label (FCIN: face in, after FCR)"};
    // The turns from the squared set at rest, or facing right (FCR first): each from where it leaves
    // a formation the floor knows.
    for (const std::pair<int, int>& turn : std::vector<std::pair<int, int>>{{3, 0}, {4, 3}, {5, 3}}) {
        const int n = turn.first, before = turn.second;   // the turn, and the turn danced before it (0: none)
        rows.push_back({"main floor", turns[n], Element<Display>(&Display::ALab, n),
                        [=] {
                            floorAtRest();
                            if (before) {
                                userinput::Click(display().ALab(before));
                                Running->settle(30000);
                            }
                            floorWas = floorShown();
                        },
                        [=] { userinput::Click(display().ALab(n)); Running->settle(30000); }, floorShown, floorChanged});
    }
    static const char* const heads[] = {"", "a partner label of the heads (PART)", "a partner label of the heads (RH)",
                                        "a partner label of the heads (OPP)", "a partner label of the heads (CORN)"};
    static const char* const sides[] = {"", "a partner label of the sides (PART)", "a partner label of the sides (RH)",
                                        "a partner label of the sides (OPP)", "a partner label of the sides (CORN)"};
    static const char* const boys[] = {"", "a boy's spot label (1)", "a boy's spot label (2)", "a boy's spot label (3)", "a boy's spot label (4)"};
    static const char* const girls[] = {"", "a girl's spot label (1)", "a girl's spot label (2)", "a girl's spot label (3)", "a girl's spot label (4)"};
    for (int n = 2; n <= 4; ++n) {
        clickAtRest(heads[n], [=]() -> platform::ui::Label& { return display().AHLab(n); });
        clickAtRest(sides[n], [=]() -> platform::ui::Label& { return display().ASLab(n); });
        clickAtRest(boys[n], [=]() -> platform::ui::Label& { return display().BLab(n); });
        clickAtRest(girls[n], [=]() -> platform::ui::Label& { return display().GLab(n); });
    }
    // The mode labels: each mode begins from the floor as it stands.
    const auto modeRow = [&](const char* action, std::function<platform::ui::Label&()> label, std::function<QString()> mode,
                             std::function<bool()> on) {
        rows.push_back({"main floor", action, floorControl(label), atRest, [=] { userinput::Click(label()); Running->settle(2000); },
                        [=] { return floorShown() + u'#' + mode(); }, on});
    };
    modeRow("MAN (manual mode)", [=]() -> platform::ui::Label& { return display().WLab(0); },
            [] { return QString::number(ManualModeOn); }, [] { return ManualModeOn; });
    modeRow("ASYM (asymmetric calling)", [=]() -> platform::ui::Label& { return display().WLab(1); },
            [] { return QString::number(AsymWindowOpen) + QString::number(AsymCallingOn); }, [] { return AsymWindowOpen != 0 || AsymCallingOn != 0; });
    modeRow("2CP (2-couple mode)", [=]() -> platform::ui::Label& { return display().WLab(8); },
            [] { return QString::number(TwoCoupleModeOn); }, [] { return TwoCoupleModeOn != 0; });
    // TOUCH: each run opens the touch window for the first time (its layout stored then).
    modeRow("TOUCH (the touch floor)", [=]() -> platform::ui::Label& { return display().TouchLab; },
            [] { return QString::number(CurrentFloor); },
            [] { return forms().hasTouch() && forms().touch().FormList.ListCount() > 0; });
    // A turn label from a formation its turn ends in a formation the floor knows (from the
    // squared set every dancer facing out is no formation: U and FCOUT are refused there).
    const auto turnFrom = [&](const char* action, int formID, int n) {
        rows.push_back({"main floor", action, Element<Display>(&Display::ALab, n),
                        [=] {
                            Running->choose(formID);
                            floorWas = floorShown();
                        },
                        [=] { userinput::Click(display().ALab(n)); Running->settle(30000); }, floorShown, floorChanged});
    };
    turnFrom("a turn label (U: U-turn back, from formation 5)", 5, 1);
    turnFrom("a turn label (FCOUT: face out, from RH COLUMNS)", 31, 6);
    // ROLL after a call that rolls (its roll data read with the call's move).
    rows.push_back({"main floor", "a turn label (ROLL: and roll, after a call)", Element<Display>(&Display::ALab, 7),
                    [=] {
                        Running->choose(5);
                        Display& dd = display();
                        int call = -1;
                        for (int k = 5; k < console::CallLabelCount && call < 0; ++k)
                            if (Panel(&dd).CLab.exists(k) && Panel(&dd).CLab(k).Visible() && Panel(&dd).CLab(k).BackStyle() == 1 &&
                                Panel(&dd).CLab(k).Tag().toInt() / 1000 == 128)
                                call = k;
                        ASSERT_GE(call, 0);
                        userinput::Click(Panel(&dd).CLab(call));
                        Running->settle(30000);
                        floorWas = floorShown();
                    },
                    [=] { userinput::Click(display().ALab(7)); Running->settle(30000); }, floorShown, floorChanged});
    // The get-out labels at rest: each one lit calls its get-out.
    for (const char* getOut : {"SQUARE", "AL", "SW", "SWPR"}) {
        const QString caption = QString::fromLatin1(getOut);
        rows.push_back({"main floor", getOut, Captions<Display>({caption}), atRest,
                        [=] {
                            platform::ui::Control* c = Captioned(display(), caption);
                            ASSERT_TRUE(c) << qPrintable(caption);
                            userinput::Click(*c);
                            Running->settle(30000);
                        },
                        floorShown, floorChanged});
    }
    // REV: the reverse calling window (modal) shown, then left with its Cancel.
    static QStringList modalsLeft;
    rows.push_back({"main floor", "REV (reverse calling, its window left with Cancel)", Element<Display>(&Display::WLab, 2), atRest,
                    [=] { modalsLeft = LeavingModals([=] { userinput::Click(display().WLab(2)); }); Running->settle(2000); },
                    floorShown, [] { return modalsLeft.contains(QStringLiteral("REVERSE CALLING/Cancel")); }});
    modeRow("COMBI (combination call)", [=]() -> platform::ui::Label& { return display().WLab(3); },
            [] { return QString::number(CombiPanelOpen); }, [] { return CombiPanelOpen; });
    // The routine's commands, from a routine of two calls (FACE RIGHT, FACE LEFT) danced: a routine
    // plays (>>) from a line with a call after it.
    static int lineWas = 0;
    const auto routineRow = [&](const char* action, int cmd, bool rewound) {
        rows.push_back({"main floor", action, Element<Display>(&Display::CmdLab, cmd),
                        [=] {
                            floorAtRest();
                            for (int turn : {3, 4}) {
                                userinput::Click(display().ALab(turn));
                                Running->settle(30000);
                            }
                            ASSERT_EQ(display().MList.ListCount(), 4);
                            if (rewound) {
                                userinput::Click(display().CmdLab(6));
                                Running->settle(30000);
                            }
                            floorWas = floorShown();
                            lineWas = display().MList.ListIndex();
                        },
                        [=] { userinput::Click(display().CmdLab(cmd)); Running->settle(30000); },
                        [=] { return floorShown() + u'#' + QString::number(display().MList.ListIndex()); },
                        [=] { return floorShown() != floorWas || display().MList.ListIndex() != lineWas; }});
    };
    routineRow("|< (rewind)", 6, false);
    routineRow("< (step back)", 23, false);
    routineRow(">> (play the routine, rewound)", 4, true);
    routineRow("< (select the line before)", 8, false);
    routineRow("> (select the next line, rewound)", 20, true);
    // ---- the rectangle's labels, one row for each kind (the labels of one kind read alike) ----
    // A control of the rectangle, found by its caption (the nth of that caption), touched at rest
    // or after a call: the floor, its state, its labels or its routine change.
    static QString hexWas;
    const auto hexShown = [=] { return FloorOf(hex()) + u'#' + hex().StateRecord + u'#' + hexLabels(); };
    const auto hexRow = [&](const char* action, const char* caption, int nth, bool afterCall) {
        const QString text = QString::fromLatin1(caption);
        rows.push_back({"rectangle", action, Captions<HexDisp>({text}),
                        [=] {
                            ShowMode(false, forms().mainFrame().MenHex);
                            if (afterCall) {
                                platform::ui::Label* l = hexCall();
                                ASSERT_TRUE(l) << "no call label";
                                userinput::Click(*l);
                                Running->settle(30000);
                            }
                            hexWas = hexShown();
                        },
                        [=] {
                            platform::ui::Control* c = Captioned(hex(), text, nth);
                            ASSERT_TRUE(c) << qPrintable(text);
                            if (dynamic_cast<platform::ui::CheckBox*>(c)) userinput::ClickBox(*c);
                            else userinput::Click(*c);
                            Running->settle(30000);
                        },
                        hexShown, [=] { return hexShown() != hexWas; }});
    };
    rows.push_back({"rectangle", "A-Z ticked (the formation groups listed in order)", Single<HexDisp>(&Display::FCheck),
                    [=] { ShowMode(false, forms().mainFrame().MenHex); hexWas = QString::number(hex().FCheck.Value()); },
                    [=] { userinput::ClickBox(hex().FCheck); },
                    [=] { return hexShown() + u'#' + QString::number(hex().FCheck.Value()); },
                    [=] { return QString::number(hex().FCheck.Value()) != hexWas && hex().FormGroup.ListCount() > 0; }});
    hexRow("an arrangement label (A II)", "A II", 0, false);
    hexRow("a boys' sequence label (2)", "2", 0, false);
    hexRow("a flip label (E)", "E", 0, false);
    hexRow("a boys' rotation label (ALL REV)", "ALL REV", 0, false);
    hexRow("Flip (the formation turned a quarter)", "Flip", 0, false);
    hexRow("Rnd1 (a random formation and state)", "Rnd1", 0, false);
    hexRow("Rnd2 (a random state in this formation)", "Rnd2", 0, false);
    hexRow("|< (rewind, after a call)", "|<", 0, true);
    hexRow("< (select the line before, after a call)", "<", 0, true);
    // A turn from formation 225, from which its turn ends in a formation the rectangle knows.
    rows.push_back({"rectangle", "a turn label (U: U-turn back, from formation 225)", Captions<HexDisp>({QStringLiteral("U")}),
                    [=] {
                        ShowMode(false, forms().mainFrame().MenHex);
                        ASSERT_TRUE(ChooseRectangleFormation(hex(), Running->fake.clock, 225));
                        Running->settle(500);
                        hexWas = hexShown();
                    },
                    [=] {
                        platform::ui::Control* c = Captioned(hex(), QStringLiteral("U"));
                        ASSERT_TRUE(c);
                        userinput::Click(*c);
                        Running->settle(30000);
                    },
                    hexShown, [=] { return hexShown() != hexWas; }});
    hexRow("a get-out label (SQUARE)", "SQUARE", 0, false);
    rows.push_back({"rectangle", "FULL HELP", Captions<HexDisp>({QStringLiteral("FULL HELP")}), [=] { ShowMode(false, forms().mainFrame().MenHex); if (forms().hasHelpFrame()) forms().helpFrame().hide(); },
                    [=] {
                        platform::ui::Control* c = Captioned(hex(), QStringLiteral("FULL HELP"));
                        ASSERT_TRUE(c);
                        userinput::Click(*c);
                    },
                    [] { return forms().hasHelpFrame() && forms().helpFrame().isVisible() ? forms().helpFrame().HText.Text() : QString(); },
                    [] { return forms().hasHelpFrame() && forms().helpFrame().isVisible() && !forms().helpFrame().HText.Text().isEmpty(); }});
    rows.push_back({"rectangle", "REV (reverse calling, its window left with Cancel)", Captions<HexDisp>({QStringLiteral("REV")}), [=] { ShowMode(false, forms().mainFrame().MenHex); },
                    [=] {
                        platform::ui::Control* c = Captioned(hex(), QStringLiteral("REV"));
                        ASSERT_TRUE(c);
                        modalsLeft = LeavingModals([c] { userinput::Click(*c); });
                        Running->settle(2000);
                    },
                    hexShown, [] { return modalsLeft.contains(QStringLiteral("REVERSE CALLING/Cancel")); }});
    // ---- the other windows' controls found by their captions, one row for each kind ----
    // The window opened as the caller opens it, the control (the nth of its caption) touched: what
    // the window shows changes.
    static QString windowWas;
    const auto captionRow = [&](const char* window, const char* action, Covers covers, std::function<void()> open, std::function<platform::ui::Form&()> form,
                                const char* caption, int nth, std::function<QString()> shown) {
        const QString text = QString::fromLatin1(caption);
        rows.push_back({window, action, covers,
                        [=] {
                            open();
                            windowWas = shown();
                        },
                        [=] {
                            platform::ui::Control* c = Captioned(form(), text, nth);
                            ASSERT_TRUE(c) << qPrintable(text);
                            if (dynamic_cast<platform::ui::CheckBox*>(c) || dynamic_cast<platform::ui::OptionButton*>(c)) userinput::ClickBox(*c);
                            else userinput::Click(*c);
                            Running->settle(2000);
                        },
                        shown, [=] { return shown() != windowWas; }});
    };
    const auto routinesForm = [=]() -> platform::ui::Form& { return printFrame(); };
    captionRow("routines editor", "the caller's choreography picked (Choreo)", Captions<PrintFrame>({QStringLiteral("Choreo")}), routinesReady, routinesForm, "Choreo", 0,
               [=] { return routinesShown() + QString::number(printFrame().COpt(2).Value()); });
    const auto editorForm = [=]() -> platform::ui::Form& { return ed(); };
    const auto editorState = [=] {
        return editorShown() + u'#' + QString::number(ed().header.CCheck.Value());
    };
    captionRow("call editor", "an arrangement label (ARKY 1)", Captions<CallEditor>({QStringLiteral("ARKY 1")}), editorReady, editorForm, "ARKY 1", 0, editorState);
    captionRow("call editor", "Clear (the editor cleared)", Captions<CallEditor>({QStringLiteral("Clear")}), editorReady, editorForm, "Clear", 0, editorState);
    // Clear with the open call changed, "... has been changed. Do you want to save?" and the save's
    // own questions answered Yes: the call is saved and the editor cleared, or the lock refuses the
    // save whole, or it refuses the clearing after the save and the one message says the call was
    // saved (a message saying nothing was changed over a saved call is a wrong one).
    static QString movesID;
    const auto clearSaved = [=] { return Stored(QStringLiteral("SELECT Roll FROM Moves WHERE MvID = ") + movesID + u';') != QStringLiteral("UNSAVED"); };
    const auto saidSaved = [] {
        for (const ShownMessage& m : Running->messages.shown)
            if (m.text.contains(QStringLiteral("The call was saved."))) return true;
        return false;
    };
    rows.push_back({"call editor", "Clear with the call changed, saved on Yes", Captions<CallEditor>({QStringLiteral("Clear")}),
                    [=] {
                        veerLeftOpen();
                        movesID = ed().EditList.Tag();
                        // Marked so that a save shows (it writes the roll data empty).
                        ASSERT_TRUE(forms().logo().connection()->execScript(QStringLiteral("UPDATE Moves SET Roll = 'UNSAVED' WHERE MvID = ") + movesID + u';'));
                        CallEditorUnsaved = -1;   // as after a change to the moves
                        Running->messages.answer = [](const QString&, const QString&) { return 6; };
                    },
                    [=] {
                        platform::ui::Control* c = Captioned(ed(), QStringLiteral("Clear"));
                        ASSERT_TRUE(c);
                        userinput::Click(*c);
                    },
                    [=] { return editorShown() + u'#' + QString::number(clearSaved() == saidSaved()); },
                    [=] { return clearSaved() && ed().MovesOpen == 0 && CallEditorUnsaved == 0; }, 3});
    // The two A-Z boxes: the calls' (the header's) and the formations'.
    for (int which : {0, 1}) {
        rows.push_back({"call editor", which ? "A-Z of the formations ticked" : "A-Z of the calls ticked",
                        which ? Single<CallEditor>(&CallEditor::FCheck)
                              : In<CallEditor>([](CallEditor& w, const Ctl& c) { return Is(c, w.header.CCheck); }),
                        editorReady,
                        [=] { userinput::ClickBox(which ? ed().FCheck : ed().header.CCheck); },
                        [=] { return editorState() + QString::number(ed().FCheck.Value()); },
                        [=] { return editorState() + QString::number(ed().FCheck.Value()) != windowWas; }});
        rows.back().prepare = [=] { editorReady(); windowWas = editorState() + QString::number(ed().FCheck.Value()); };
    }
    const auto feForm = [=]() -> platform::ui::Form& { return fe(); };
    const auto feState = [=] { return feShown() + u'#' + QString::number(fe().FormList.Enabled()); };
    captionRow("formation editor", "an arrangement label (Arky 1)", Captions<FormEditor>({QStringLiteral("Arky 1")}), feReady, feForm, "Arky 1", 0, feState);
    captionRow("formation editor", "a rotation label (Bs. Out)", Captions<FormEditor>({QStringLiteral("Bs. Out")}), feReady, feForm, "Bs. Out", 0, feState);
    captionRow("formation editor", "New", Captions<FormEditor>({QStringLiteral("New")}), feReady, feForm, "New", 0, feState);
    // Vert: the formation shown turned a quarter (the flip labels show which way it is shown).
    captionRow("formation editor", "Vert (the formation turned a quarter)", Captions<FormEditor>({QStringLiteral("Vert")}), feReady, feForm, "Vert", 0,
               [=] { return feState() + u'#' + QString::number(fe().FlipLab(0).BackColor()) + u'/' + QString::number(fe().FlipLab(1).BackColor()); });
    // The tutor's order of the calls: A-Z from the teaching order, and back.
    const auto tutorForm = [=]() -> platform::ui::Form& { return forms().tutor(); };
    const auto tutorOrder = [=] {
        return tutorShown() + u'#' + QString::number(lessons().SOpt(0).Value()) + QString::number(lessons().SOpt(1).Value());
    };
    const auto tutorInOrder = [=](int order) {
        return [=] {
            ShowMode(false, forms().mainFrame().MenTutor);
            if (!lessons().SOpt(order).Value()) userinput::ClickBox(lessons().SOpt(order));
            ASSERT_EQ(lessons().SOpt(order).Value(), 1);
        };
    };
    captionRow("tutor", "A-Z picked (the calls listed in order)", Captions<Tutor>({QStringLiteral("A-Z")}), tutorInOrder(0), tutorForm, "A-Z", 0, tutorOrder);
    captionRow("tutor", "Teaching Order picked after A-Z", Captions<Tutor>({QStringLiteral("Teaching Order")}), tutorInOrder(1), tutorForm, "Teaching Order", 0, tutorOrder);
    const auto tutorPlayed = [=] { return tutorShown() + u'#' + QString::number(forms().tutor().player.FrameCount); };
    captionRow("tutor", "an arrangement label (ARKY 1)", Captions<Tutor>({QStringLiteral("ARKY 1")}), tutorCall, tutorForm, "ARKY 1", 0, tutorPlayed);
    captionRow("tutor", "Flip (the set turned a quarter)", Captions<Tutor>({QStringLiteral("Flip")}), tutorCall, tutorForm, "Flip", 0,
               [=] { return tutorPlayed() + u'#' + QString::number(forms().tutor().state.Flip); });
    const auto touchForm = [=]() -> platform::ui::Form& { return touch(); };
    const auto touchOpen = [=] { ShowMode(false, forms().mainFrame().MenTouch); };
    const auto touchState = [=] { return touchShown() + u'#' + FloorOf(display()) + u'#' + display().StateRecord; };
    captionRow("touch floor", "an actives label (HD)", Captions<Touch>({QStringLiteral("HD")}), touchOpen, touchForm, "HD", 0,
               [=] { return touchState() + u'#' + QString::number(display().floor.ActiveCode); });
    captionRow("touch floor", "ROUT (the routines editor)", Captions<Touch>({QStringLiteral("ROUT")}), touchOpen, touchForm, "ROUT", 0,
               [=] { return touchState() + u'#' + QString::number(forms().hasPrintFrame() && forms().printFrame().isVisible()); });
    // SQUARE from STATIC SQUARE (with no formation picked the get-out has nothing to call from).
    captionRow("touch floor", "a get-out label (SQUARE)", Captions<Touch>({QStringLiteral("SQUARE")}), [=] { Running->choose(2); touchOpen(); }, touchForm, "SQUARE", 0,
               [=] { return touchState() + u'#' + ListShown(display().MList); });
    // ---- one row for each kind of control, with a table of its controls (each its own run) ----
    // Each control found by its caption (the nth the window shows with it) in the window as `open`
    // leaves it (and, for a label that picks what is picked there already, after the caller picked
    // `before`), clicked: what `shown` shows changes, or, where what the label picks shows no
    // change from there (an active label whose dancers are lit already), the action read the
    // database again and said nothing.
    struct KindEntry {
        const char* caption;
        int nth = 0;
        const char* before = nullptr;   // picked first
        int beforeNth = 0;
    };
    static std::set<std::string> kindNames;
    static int kindReads = 0;
    const auto kindRows = [&](const char* window, const char* kind, std::function<Covers(const QString&, int)> covers, std::function<void()> open,
                              std::function<platform::ui::Form&()> form, std::vector<KindEntry> table, std::function<QString()> shown) {
        const auto click = [form](const QString& text, int nth) {
            platform::ui::Control* c = Captioned(form(), text, nth);
            ASSERT_TRUE(c) << qPrintable(text) << ' ' << nth;
            if (dynamic_cast<platform::ui::CheckBox*>(c) || dynamic_cast<platform::ui::OptionButton*>(c)) userinput::ClickBox(*c);
            else userinput::Click(*c);
            Running->settle(30000);
        };
        for (const KindEntry& entry : table) {
            const QString text = QString::fromUtf8(entry.caption);
            const int nth = entry.nth;
            const QString before = entry.before ? QString::fromUtf8(entry.before) : QString();
            const int beforeNth = entry.beforeNth;
            const std::string name = std::string(kind) + " (" + entry.caption + (nth ? ", the " + std::to_string(nth + 1) + ". of that caption" : "") +
                                     (entry.before ? std::string(", after ") + entry.before : std::string()) + ")";
            rows.push_back({window, kindNames.insert(name).first->c_str(), covers(text, nth),
                            [=] {
                                open();
                                if (!before.isEmpty()) click(before, beforeNth);
                                windowWas = shown();
                            },
                            [=] {
                                click(text, nth);
                                kindReads = platform::ReadsInActions();
                            },
                            shown, [=] { return shown() != windowWas || kindReads > 0; }});
        }
    };
    const auto floorForm = [=]() -> platform::ui::Form& { return display(); };
    kindRows("main floor", "an arrangement label", CaptionedAs<Display>, atRest, floorForm,
             {{"NORMAL", 0, "ARKY 1", 0}, {"1/2 SASH", 0}, {"ARKY 1", 0}, {"ARKY 2", 0}, {"ARKY 4", 0}}, floorShown);
    kindRows("main floor", "a rotation label", CaptionedAs<Display>, atRest, floorForm, {{"IN", 0, "OUT", 0}, {"IN", 1, "OUT", 1}, {"OUT", 1}}, floorShown);
    kindRows("main floor", "a sequence or partner label", CaptionedAs<Display>, atRest, floorForm,
             {{"1", 0, "2", 0}, {"1", 1, "2", 1}, {"1", 2}, {"2", 2}, {"3", 2}, {"4", 2}, {"PART", 0, "RH", 0}, {"PART", 1, "RH", 1}}, floorShown);
    kindRows("main floor", "a flip label", CaptionedAs<Display>, atRest, floorForm, {{"N", 0}, {"S", 0}, {"W", 0}}, floorShown);
    kindRows("main floor", "an active label", CaptionedAs<Display>, atRest, floorForm,
             {{"ALL", 0}, {"SD", 0}, {"CT", 0}, {"END", 0}, {"VCT", 0}, {"VEND", 0}, {"INF", 0}, {"OUTF", 0}, {"BX", 0}, {"BL", 0},
              {"BS", 0}, {"GS", 0}, {"CPL", 0}, {"8", 0}, {"TWC", 0}, {"ANYHND", 0}},
             floorShown);
    const auto hexOpen = [=] { ShowMode(false, forms().mainFrame().MenHex); };
    const auto hexForm = [=]() -> platform::ui::Form& { return hex(); };
    kindRows("rectangle", "an arrangement label", CaptionedAs<HexDisp>, hexOpen, hexForm,
             {{"NORM", 0}, {"1/2", 0}, {"A I", 0}, {"A III", 0}, {"A IV", 0}, {"A V", 0}, {"A VI", 0}}, hexShown);
    kindRows("rectangle", "a sequence label", CaptionedAs<HexDisp>, hexOpen, hexForm,
             {{"1", 0}, {"3", 0}, {"4", 0}, {"5", 0}, {"6", 0}, {"1", 1}, {"3", 1}, {"4", 1}, {"5", 1}, {"6", 1}}, hexShown);
    kindRows("rectangle", "a flip label", CaptionedAs<HexDisp>, hexOpen, hexForm, {{"S", 1}, {"N", 0}, {"W", 0}}, hexShown);
    // ROUTINES (the routines editor).
    kindRows("rectangle", "the routines editor shown", CaptionedAs<HexDisp>, hexOpen, hexForm, {{"ROUTINES", 0}},
             [=] { return hexShown() + u'#' + QString::number(forms().hasPrintFrame() && forms().printFrame().isVisible()); });
    // The start routines tab: the start routines in the routine list's place.
    kindRows("rectangle", "the start routines tab", CaptionedAs<HexDisp>, hexOpen, hexForm, {{"S", 0}},
             [=] { return hexShown() + u'#' + QString::number(hex().MList.Visible()); });
    kindRows("rectangle", "a rotation label", CaptionedAs<HexDisp>, hexOpen, hexForm,
             {{"ALL IN", 0}, {"IN / REV", 0}, {"REV / IN", 0}, {"IN LK", 0}, {"REV LK", 0}, {"IN/REV LK", 0}, {"REV/IN LK", 0},
              {"ALL IN", 1}, {"IN / REV", 1}, {"REV / IN", 1}, {"IN LK", 1}, {"REV LK", 1}, {"IN/REV LK", 1}, {"REV/IN LK", 1}},
             hexShown);
    kindRows("rectangle", "an active label", CaptionedAs<HexDisp>, hexOpen, hexForm,
             {{"ALL", 4}, {"HD", 2}, {"BX", 2}, {"BL", 2}, {"BS", 2}, {"GS", 2}, {"CPL", 2}, {"12", 0}, {"TWC", 2}, {"ANYHND", 2}}, hexShown);
    kindRows("rectangle", "a routine command", CaptionedAs<HexDisp>, hexOpen, hexForm, {{">", 0}, {">", 1}}, hexShown);
    kindRows("rectangle", "a mode label", CaptionedAs<HexDisp>, hexOpen, hexForm, {{"MAN", 0}}, hexShown);
    kindRows("rectangle", "a turn label", CaptionedAs<HexDisp>, hexOpen, hexForm,
             {{"FCPT", 0}, {"FCR", 0}, {"FCL", 0}, {"FCIN", 0}, {"FCOUT", 0}, {"ROLL", 0}, {"HOME", 0}}, hexShown);
    // The square floor's other labels.
    kindRows("main floor", "a routine command", CaptionedAs<Display>, atRest, floorForm, {{">", 0}}, floorShown);
    // The call editor's state labels and its end formations.
    kindRows("call editor", "a state label", CaptionedAs<CallEditor>, editorReady, editorForm,
             {{"ALL", 0, "ARKY 1", 0}, {"NORMAL", 0, "ARKY 1", 0}, {"1/2 SASH", 0}, {"ARKY 2", 0}, {"ARKY 3", 0}, {"ARKY 4", 0}}, editorState);
    rows.push_back({"call editor", "an end formation picked", Single<CallEditor>(&CallEditor::EndList),
                    [=] {
                        editorReady();
                        for (int g = 0; g < ed().EndGroup.ListCount() && ed().EndList.ListCount() < 2; ++g) userinput::Pick(ed().EndGroup, g);
                    },
                    [=] { row = OtherRow(ed().EndList); userinput::ClickRow(ed().EndList, row); },
                    editorShown, [=] { return ed().EndList.ListIndex() == row; }});
    // The formation editor's state labels.
    kindRows("formation editor", "a state label", CaptionedAs<FormEditor>, feReady, feForm,
             {{"Normal", 0, "Arky 1", 0}, {"1/2 Sash", 0}, {"Arky 2", 0}, {"Arky 3", 0}, {"Arky 4", 0}, {"Bs. In", 0, "Bs. Out", 0},
              {"Gs. In", 0, "Gs. Out", 0}, {"Gs. Out", 0}, {"2", 1}, {"3", 0}, {"4", 0}, {"2", 2}, {"3", 1}, {"4", 1}},
             feState);
    kindRows("formation editor", "Index", CaptionedAs<FormEditor>, feReady, feForm, {{"Index", 0}}, feState);
    // The sequence labels 1 (picked in every formation shown), as the editor opens with none shown.
    kindRows("formation editor", "a sequence label, no formation shown", CaptionedAs<FormEditor>,
             [] { Choose(forms().mainFrame().MenFormEditor); }, feForm, {{"1", 4}, {"1", 5}}, feState);
    // The tutor's state labels, from a call shown (what every label of the tutor shows with it).
    const auto tutorLabels = [=] {
        QString s = tutorPlayed();
        for (platform::ui::Control* c : forms().tutor().controls())
            if (auto* l = dynamic_cast<platform::ui::Label*>(c)) s += u'/' + QString::number(l->BackColor());
        return s;
    };
    kindRows("tutor", "a state label", CaptionedAs<Tutor>, tutorCall, tutorForm,
             {{"NORMAL", 0, "ARKY 1", 0}, {"1/2 SASH", 0}, {"ARKY 2", 0}, {"ARKY 3", 0}, {"ARKY 4", 0}, {"0", 0, "1", 0}, {"1", 1}, {"2", 1},
              {"3", 1}, {"IN", 0, "OUT", 0}, {"OUT", 0}, {"IN", 1, "OUT", 1}, {"OUT", 1}, {"1", 2}, {"2", 2}, {"3", 2}, {"4", 1}, {"1", 3},
              {"2", 3}, {"3", 3}, {"4", 2}, {"RH", 0}, {"Opp", 0}, {"Corn", 0}, {"RH", 1}, {"Opp", 1}, {"Corn", 1}},
             tutorLabels);
    // The touch floor's labels: the routine's commands after two calls, its actives, get-outs and options.
    const auto touchDanced = [=] {
        Running->choose(2);
        for (int turn : {3, 4}) {
            userinput::Click(display().ALab(turn));
            Running->settle(30000);
        }
        touchOpen();
    };
    const auto touchRoutine = [=] { return touchState() + u'#' + QString::number(display().MList.ListIndex()); };
    kindRows("touch floor", "a routine command", CaptionedAs<Touch>, touchDanced, touchForm,
             {{">", 2}, {">>", 0, "|<", 0}, {"|<", 0}, {"<", 0}, {">", 3, "|<", 0}, {"<", 1}}, touchRoutine);
    kindRows("touch floor", "an actives label", CaptionedAs<Touch>, [=] { Running->choose(2); touchOpen(); }, touchForm,
             {{"ALL", 0}, {"SD", 0}, {"CT", 0}, {"END", 0}, {"VCT", 0}, {"VEND", 0}, {"INF", 0}, {"OUTF", 0}, {"BX", 0}, {"BL", 0},
              {"BS", 0}, {"GS", 0}, {"CPL", 0}, {"8", 0}, {"TWC", 0}, {"ANYHND", 0}, {"ARKY", 0}},
             [=] { return touchState() + u'#' + QString::number(display().floor.ActiveCode); });
    kindRows("touch floor", "a get-out label", CaptionedAs<Touch>, [=] { Running->choose(2); touchOpen(); }, touchForm,
             {{"AL", 0}, {"SW", 0}, {"SWPR", 0}, {"HOME", 0}}, [=] { return touchState() + u'#' + ListShown(display().MList); });
    kindRows("touch floor", "an option", CaptionedAs<Touch>, touchOpen, touchForm,
             {{"\"Smart Calls\"", 0}, {"Voice Cmd", 0}, {"V", 0}},
             [=] { return touchState() + u'#' + QString::number(CurrentFloor); });
    // The rectangle's call editor: its lists, A-Z boxes, state labels and Clear, as the square's.
    const auto hexEd = [] () -> CallEditor& { return forms().hexCall(); };
    const auto hexEdReady = [=] {
        Choose(forms().mainFrame().MenHexCall);
        CallEditor& e = hexEd();
        for (int g = 0; g < e.FormGroup.ListCount() && e.FormList.ListCount() < 2; ++g) userinput::Pick(e.FormGroup, g);
        userinput::ClickRow(e.FormList, 1);
    };
    const auto hexEdShown = [=] { return forms().hasHexCall() ? EditorShown(hexEd()) + u'#' + QString::number(hexEd().header.CCheck.Value()) + QString::number(hexEd().FCheck.Value()) : QString(); };
    const auto hexEdList = [&](const char* action, Covers covers, std::function<void()> act, std::function<bool()> took) {
        rows.push_back({"rectangle call editor", action, covers, [=] { hexEdReady(); windowWas = hexEdShown(); }, act, hexEdShown, took});
    };
    hexEdList("a call group picked", In<HexCall>([](HexCall& w, const Ctl& c) { return Is(c, w.header.CallGroup); }),
              [=] { row = OtherRow(hexEd().header.CallGroup); userinput::Pick(hexEd().header.CallGroup, row); },
              [=] { return hexEd().header.CallGroup.ListIndex() == row; });
    hexEdList("a call picked", In<HexCall>([](HexCall& w, const Ctl& c) { return Is(c, w.header.CallList); }),
              [=] { row = OtherRow(hexEd().header.CallList); userinput::Pick(hexEd().header.CallList, row); },
              [=] { return hexEd().header.CallList.ListIndex() == row; });
    hexEdList("a start formation group picked", Single<HexCall>(&CallEditor::FormGroup),
              [=] { row = OtherRow(hexEd().FormGroup); userinput::Pick(hexEd().FormGroup, row); },
              [=] { return hexEd().FormGroup.ListIndex() == row && hexEd().FormList.ListCount() > 0; });
    hexEdList("an end formation group picked", Single<HexCall>(&CallEditor::EndGroup),
              [=] { row = OtherRow(hexEd().EndGroup); userinput::Pick(hexEd().EndGroup, row); },
              [=] { return hexEd().EndGroup.ListIndex() == row; });
    hexEdList("an end formation picked", Single<HexCall>(&CallEditor::EndList),
              [=] { row = OtherRow(hexEd().EndList); userinput::ClickRow(hexEd().EndList, row); },
              [=] { return hexEd().EndList.ListIndex() == row; });
    hexEdList("A-Z of the calls ticked", In<HexCall>([](HexCall& w, const Ctl& c) { return Is(c, w.header.CCheck); }),
              [=] { userinput::ClickBox(hexEd().header.CCheck); }, [=] { return hexEdShown() != windowWas; });
    hexEdList("A-Z of the formations ticked", Single<HexCall>(&CallEditor::FCheck), [=] { userinput::ClickBox(hexEd().FCheck); },
              [=] { return hexEdShown() != windowWas; });
    const auto hexEdForm = [=]() -> platform::ui::Form& { return hexEd(); };
    kindRows("rectangle call editor", "a state label", CaptionedAs<HexCall>, hexEdReady, hexEdForm,
             {{"ALL", 0, "A I", 0}, {"N", 1, "A I", 0}, {"1/2", 0}, {"A I", 0}, {"A II", 0}, {"A III", 0}, {"A IV", 0}, {"A V", 0}, {"A VI", 0},
              {"Clear", 0}},
             hexEdShown);
    // The rectangle's formation editor and viewer.
    const auto hexFe = [] () -> FormEditor& { return forms().hexForm(); };
    const auto hexFeReady = [=] {
        Choose(forms().mainFrame().MenHexForm);
        FormEditor& e = hexFe();
        for (int g = 0; g < e.FormGroup.ListCount() && e.FormList.ListCount() < 2; ++g) userinput::Pick(e.FormGroup, g);
        userinput::Pick(e.FormList, 1);
    };
    const auto hexFeShown = [=] {
        return forms().hasHexForm() ? FormationShown(hexFe()) + hexFe().IDLab.Caption() + u'#' + QString::number(hexFe().FormList.Enabled()) : QString();
    };
    rows.push_back({"rectangle formation editor", "a group picked", Single<HexForm>(&FormEditor::FormGroup), hexFeReady,
                    [=] { row = OtherRow(hexFe().FormGroup); userinput::Pick(hexFe().FormGroup, row); }, hexFeShown,
                    [=] { return hexFe().FormGroup.ListIndex() == row && hexFe().FormList.ListCount() > 0; }});
    const auto hexFeForm = [=]() -> platform::ui::Form& { return hexFe(); };
    kindRows("rectangle formation editor", "a state label or command", CaptionedAs<HexForm>, hexFeReady, hexFeForm,
             {{"NORM", 0, "ARK I", 0}, {"1/2", 0}, {"ARK I", 0}, {"ARK II", 0}, {"ARK III", 0}, {"ARK IV", 0}, {"ARK V", 0}, {"ARK VI", 0},
              {"VERT", 0}, {"ALL IN", 0, "ALL REV", 0}, {"ALL REV", 0}, {"IN / REV", 0}, {"REV / IN", 0}, {"IN LOCK", 0}, {"REV LOCK", 0},
              {"IN/REV LOCK", 0}, {"REV/IN LOCK", 0}, {"ALL IN", 1, "ALL REV", 1}, {"ALL REV", 1}, {"IN / REV", 1}, {"REV / IN", 1},
              {"IN LOCK", 1}, {"REV LOCK", 1}, {"IN/REV LOCK", 1}, {"REV/IN LOCK", 1}, {"2", 1}, {"3", 1}, {"4", 1},
              {"5", 1}, {"6", 1}, {"2", 2}, {"3", 2}, {"4", 2}, {"5", 2}, {"6", 2}, {"Index", 0}, {"Edit", 0}, {"New", 0}},
             hexFeShown);
    kindRows("rectangle formation editor", "a sequence label, no formation shown", CaptionedAs<HexForm>,
             [] { Choose(forms().mainFrame().MenHexForm); }, hexFeForm, {{"1", 5}, {"1", 6}}, hexFeShown);
    const auto hexView = [] () -> FormView& { return forms().hexFormView(); };
    const auto hexViewReady = [=] { Reopen(forms().hasHexFormView() ? &hexView() : nullptr, forms().mainFrame().MenHexForms); };
    const auto hexViewShown = [=] {
        return forms().hasHexFormView() ? FormationShown(hexView()) + u'#' + QString::number(hexView().MCheck.Value()) : QString();
    };
    rows.push_back({"rectangle formation viewer", "a group picked", Single<HexFormView>(&FormView::FormGroup), hexViewReady,
                    [=] { row = OtherRow(hexView().FormGroup); userinput::Pick(hexView().FormGroup, row); }, hexViewShown,
                    [=] { return hexView().FormGroup.ListIndex() == row && hexView().FormList.ListCount() > 0; }});
    const auto hexViewForm = [=]() -> platform::ui::Form& { return hexView(); };
    kindRows("rectangle formation viewer", "Design or Flip", CaptionedAs<HexFormView>, hexViewReady, hexViewForm, {{"Design", 0}, {"Flip", 0}},
             hexViewShown);
    // The routines editor's routine groups.
    rows.push_back({"routines editor", "a routine group picked", Element<PrintFrame>(&PrintFrame::MGroup), routinesReady,
                    [=] { row = OtherRow(printFrame().MGroup(0)); userinput::Pick(printFrame().MGroup(0), row); }, routinesShown,
                    [=] { return printFrame().MGroup(0).ListIndex() == row; }});
    // ---- the help of every window: its "?" labels, HELP, Full Help ----
    const auto helpShown = [] {
        return forms().hasHelpFrame() && forms().helpFrame().isVisible() ? forms().helpFrame().HText.Text() : QString();
    };
    const auto helpFrom = [](std::function<void()> open) {
        return [open] {
            open();
            if (forms().hasHelpFrame()) forms().helpFrame().hide();
        };
    };
    kindRows("help viewer", "the main floor's ?", CaptionedAs<Display>, helpFrom(atRest), floorForm, {{"?", 0}}, helpShown);
    kindRows("help viewer", "the rectangle's ?", CaptionedAs<HexDisp>, helpFrom(hexOpen), hexForm, {{"?", 0}}, helpShown);
    kindRows("help viewer", "the call editor's ?", CaptionedAs<CallEditor>, helpFrom(editorReady), editorForm, {{"?", 0}, {"?", 1}, {"?", 2}, {"?", 3}},
             helpShown);
    kindRows("help viewer", "the formation editor's help", CaptionedAs<FormEditor>, helpFrom(feReady), feForm, {{"?", 0}, {"?", 1}, {"HELP", 0}},
             helpShown);
    kindRows("help viewer", "the formation viewer's ?", CaptionedAs<FormView>, helpFrom(viewReady), [=]() -> platform::ui::Form& { return view(); },
             {{"?", 0}}, helpShown);
    kindRows("help viewer", "the rectangle formation viewer's ?", CaptionedAs<HexFormView>, helpFrom(hexViewReady), hexViewForm, {{"?", 0}}, helpShown);
    kindRows("help viewer", "the export window's ?", CaptionedAs<ExFrame>, helpFrom([] { Choose(forms().mainFrame().MenExportImport); }),
             [=]() -> platform::ui::Form& { return forms().exFrame(); }, {{"?", 0}}, helpShown);
    kindRows("help viewer", "the tutor's help", CaptionedAs<Tutor>, helpFrom([=] { ShowMode(false, forms().mainFrame().MenTutor); }), tutorForm,
             {{"?", 0}, {"?", 1}, {"?", 2}, {"Full Help", 0}}, helpShown);
    kindRows("help viewer", "the touch floor's help", CaptionedAs<Touch>, helpFrom(touchOpen), touchForm, {{"?", 0}, {"?", 1}, {"HELP", 0}}, helpShown);
    kindRows("help viewer", "the collection player's Help", CaptionedAs<Player>, helpFrom(playerReady), [=]() -> platform::ui::Form& { return player(); },
             {{"Help", 0}}, helpShown);
    // ---- a command posted through the link (the voice companion's RECEIVE) ----
    // The program's link server hears a command from another program and reads the database for
    // it (as the voice dispatch reads the call it names): the command is one action, told once
    // under the lock, and what it would set stays as it was.
    rows.push_back({"link", "a command posted to the program (RECEIVE)", {},
                    [] {
                        Posted() = std::make_unique<PostedLink>();
                        ASSERT_TRUE(Posted()->server.listen(Posted()->dir.filePath("link")));
                        Posted()->server.onCommand = [](const QString&, const QString& command) {
                            platform::Statement st(*forms().logo().connection(), QStringLiteral("SELECT Name FROM Calls WHERE CallID = ?;"));
                            st.bind(1, command.toInt());
                            if (st.step() && !platform::BusyMet(*forms().logo().connection())) Posted()->done = st.columnText(0);
                        };
                        ASSERT_TRUE(Posted()->client.connectTo(Posted()->dir.filePath("link")));
                    },
                    [] {
                        const int told = int(Running->messages.shown.size());
                        Posted()->client.post(QStringLiteral("RECEIVE"), QStringLiteral("24"));
                        // The command runs once the server's event loop has it: waited for, up to 3 s.
                        QEventLoop wait;
                        QTimer poll, limit;
                        QObject::connect(&poll, &QTimer::timeout, &wait, [&wait, told] {
                            if (!Posted()->done.isEmpty() || Running->messages.shown.size() > told) wait.quit();
                        });
                        QObject::connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
                        poll.start(10);
                        limit.setSingleShot(true);
                        limit.start(3000);
                        wait.exec();
                    },
                    [] { return Posted() ? Posted()->done : QString(); }, [] { return Posted() && !Posted()->done.isEmpty(); }});
    // ---- the collection player's Rec (the rectangle floor's collections) ----
    rows.push_back({"collection player", "Rec ticked (the rectangle floor plays)", Single<Player>(&Player::RCheck), playerReady,
                    [=] { userinput::ClickBox(player().RCheck); Running->settle(2000); },
                    [=] { return playerShown() + u'#' + QString::number(player().RCheck.Value()) + u'#' + QString::number(CurrentFloor); },
                    [=] { return player().RCheck.Value() == 1 && player().CList.ListCount() > 0; }});
    // ---- the export window's Change (the user name read, then asked) ----
    rows.push_back({"export and import", "Change (the user name)", Element<ExFrame>(&ExFrame::CmdBut, 3),
                    [] {
                        Choose(forms().mainFrame().MenExportImport);
                        userinput::Click(forms().exFrame().ExOpt(3));
                        Running->messages.shown.clear();
                    },
                    [] { userinput::Click(forms().exFrame().CmdBut(3)); },
                    [] { return forms().exFrame().UserLab.Caption() + u'#' + forms().exFrame().Lab(0).Caption() + QString::number(forms().exFrame().isVisible()); },
                    [] {
                        for (const ShownMessage& m : Running->messages.shown)
                            if (m.text.startsWith(QStringLiteral("Please enter or confirm the name"))) return true;
                        return false;
                    }});
    return rows;
}

TEST_P(BusyReads, EndsInSuccessOrInTheOneMessageWithNothingChanged) { run(Rows().at(GetParam())); }

INSTANTIATE_TEST_SUITE_P(EveryActionThatReads, BusyReads, ::testing::Range(0, static_cast<int>(Rows().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             const Row row = Rows().at(info.param);
                             QString name = QString::fromLatin1(row.window) + u'_' + QString::fromLatin1(row.action);
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
                             return QStringLiteral("%1_%2").arg(info.param, 2, 10, QLatin1Char('0')).arg(name).toStdString();
                         });

}  // namespace

namespace {

// A call that dances when another program's lock begins (CIRCLE LEFT AROUND reads each of its
// eight parts as it comes to it): the call either dances to its end with every routine line, or
// the routine and the floor go back to where they stood before it and the caller hears once why.
// Never a routine with part of the call.
class DancingWhenTheLockBegins : public FloorFixture<> {
protected:
    QString texts() const {
        QStringList t;
        for (const ShownMessage& m : messages.shown) t << m.text.left(200);
        return t.join(" | ");
    }
    struct Seen {
        QStringList lines;
        QString state;
        int told = 0;
    };
    Seen shown() const {
        Seen s;
        for (int i = 0; i < d->MList.ListCount(); ++i) s.lines << d->MList.List(i);
        s.state = d->FormList.Tag() + u'|' + d->StateRecord;
        for (const ShownMessage& m : messages.shown) s.told += m.text.contains(kCouldNot) && m.text.contains(kInUse);
        return s;
    }
    // Before the call, and after it with the lock beginning at the given read of each tick, once
    // the routine holds `partsDanced` of the call's lines (-1: before the click).
    std::pair<Seen, Seen> circleLeftAround(int lockFrom, int partsDanced = 0) {
        forms().reset();
        openFloor(1);
        choose(2);   // STATIC SQUARE
        messages.shown.clear();
        const Seen before = shown();
        platform::ui::Label* circle = label(497);   // CIRCLE LEFT AROUND
        EXPECT_NE(circle, nullptr);
        if (!circle) return {before, before};
        if (partsDanced < 0) platform::LockReadsFrom(lockFrom);   // the lock was there before the click
        userinput::Click(*circle);
        settle(300);
        // Each part of the call changes the routine: its first part adds the call's line, each
        // further part the circle's line (added, then joined as it grows).
        const auto routineNow = [&] {
            QString all;
            for (int i = 0; i < d->MList.ListCount(); ++i)
                all += d->MList.List(i) + u'\t' + QString::number(d->MList.ItemData(i)) + u'\n';
            return all;
        };
        QString seen = routineNow();
        int parts = 0;
        for (int step = 0; step < 3000 && parts < partsDanced; ++step) {
            if (const QString now = routineNow(); now != seen) {
                seen = now;
                ++parts;
            }
            if (parts < partsDanced) settle(10);
        }
        platform::LockReadsFrom(lockFrom);
        settle(30000);
        platform::LockReadsFrom(0);
        settle(1000);
        return {before, shown()};
    }
};

// The lock begins before the click, or once the routine holds some of the call's parts, at each of
// the first reads of each tick: the call that began dances to its end (what its first read held
// lasts until its last part has ended), the call the lock was there for is refused whole.
TEST_F(DancingWhenTheLockBegins, TheCallIsRecordedWholeOrTakenBackWithOneMessage) {
    const auto [start, danced] = circleLeftAround(0);
    // The call's line and the circle's line, joined as it grows.
    ASSERT_GE(danced.lines.size(), start.lines.size() + 2) << "the call's lines" << qPrintable(texts());
    for (int parts = -1; parts < 8; ++parts)
    for (int read = 1; read <= 3; ++read) {
        SCOPED_TRACE("the lock at read " + std::to_string(read) + " of each tick, after " + std::to_string(parts) + " parts");
        const auto [before, after] = circleLeftAround(read, parts);
        if (after.told == 0) {
            EXPECT_EQ(after.lines.join(u'\n').toStdString(), danced.lines.join(u'\n').toStdString());
            continue;
        }
        EXPECT_EQ(parts, -1) << "a call that began dances to its end";
        EXPECT_EQ(after.told, 1);
        EXPECT_EQ(after.lines.join(u'\n').toStdString(), before.lines.join(u'\n').toStdString()) << "the routine as before the call";
        EXPECT_EQ(after.state.toStdString(), before.state.toStdString()) << "the floor as before the call";
    }
}

}  // namespace

namespace {

// The speed dial's calibration runs for minutes at the floor's own pace (the sample routine read,
// then played): another program's lock may begin at any moment of it. The run either ends with
// its report and the measured speed stored, or stops with one message and leaves the floor's
// speed, view and stored setting as they were; it is never left waiting half done.
class CalibratingWhenTheLockBegins : public FloorFixture<> {
protected:
    struct Seen {
        QString state;
        int told = 0;
        bool reported = false;
    };
    Seen seen() const {
        Seen s;
        s.state = QString::number(CalibrationStep) + u'#' + QString::number(ViewMode) + u'#' + QString::number(CurrentBPM) + u'#' +
                  QString::number(TimingCorrection[0]) + u'#' + QString::number(TimingCorrection[1]) + u'#' +
                  Stored(QStringLiteral("SELECT Text FROM Options WHERE OptID = 16"));
        for (const ShownMessage& m : messages.shown) {
            s.told += m.text.contains(kCouldNot) && m.text.contains(kInUse);
            s.reported = s.reported || m.text.startsWith(QStringLiteral("Checkers: "));
        }
        return s;
    }
    QString texts() const {
        QStringList t;
        for (const ShownMessage& m : messages.shown) t << m.text.left(120);
        return t.join(" | ");
    }
    // The run with the lock beginning `afterMs` into it at the given read of each action (0: no
    // lock), held for `heldMs`.
    std::pair<Seen, Seen> calibrate(uint32_t afterMs, int read, uint32_t heldMs = 20000) {
        forms().reset();
        openFloor(1);
        choose(2);   // STATIC SQUARE
        messages.shown.clear();
        messages.answer = [](const QString&, const QString& text) {
            return text.startsWith(QStringLiteral("The speed dial needs to be calibrated")) ? 6 : 1;
        };
        const Seen before = seen();
        userinput::Click(d->CalibLab);
        settle(afterMs);
        if (read > 0) platform::LockReadsFrom(read);
        settle(heldMs);
        platform::LockReadsFrom(0);
        for (int s = 0; s < 900 && CalibrationStep != 0; ++s) settle(1000);
        settle(2000);
        return {before, seen()};
    }
};

TEST_F(CalibratingWhenTheLockBegins, TheRunEndsWithItsReportOrStopsWithOneMessage) {
    const auto [start, done] = calibrate(0, 0);
    ASSERT_TRUE(done.reported) << qPrintable(texts());
    ASSERT_EQ(done.told, 0);
    for (uint32_t afterMs : {0u, 300u, 1000u, 3000u, 10000u, 30000u, 60000u})
    for (int read = 1; read <= 3; ++read) {
        SCOPED_TRACE("the lock " + std::to_string(afterMs) + " ms into the run, at read " + std::to_string(read) + " of each action");
        const auto [before, after] = calibrate(afterMs, read);
        EXPECT_EQ(CalibrationStep, 0) << "the run never stays half done: " << qPrintable(texts());
        // Its two questions, then the report or the one message: nothing else (a move the lock kept
        // from being read is no call deleted from the database).
        EXPECT_EQ(messages.shown.size(), 2 + after.told + after.reported) << qPrintable(texts());
        if (after.told == 0) {
            EXPECT_TRUE(after.reported) << qPrintable(texts());
            continue;
        }
        EXPECT_EQ(after.told, 1) << qPrintable(texts());
        EXPECT_FALSE(after.reported) << qPrintable(texts());
        EXPECT_EQ(after.state.toStdString(), before.state.toStdString()) << "speed, view and setting as before the run: " << qPrintable(texts());
    }
}

}  // namespace

namespace {

// Work done in one piece holds the database for writing until it ends: a notice it tells (the
// voice program that could not be started, a window larger than the screen) is shown once the
// database is let go, so that no other program waits on the caller's reading it.
class NoticesInOnePiece : public FloorFixture<> {};

TEST_F(NoticesInOnePiece, AreShownOnceTheDatabaseIsLetGo) {
    openFloor(1);
    ShowMode(false, forms().mainFrame().MenTouch);
    VoiceState = 0;
    ASSERT_TRUE(db.connect()->execScript(QStringLiteral("UPDATE Options SET Text = '1' WHERE OptID = 13;")));
    const platform::ConnectionPtr other = db.connect();
    platform::SetBusyTimeout(*other, 0);
    QStringList shownWhile;
    messages.answer = [&](const QString&, const QString& text) {
        // Another program writes while the box is shown.
        const bool wrote = other->execScript(QStringLiteral("BEGIN IMMEDIATE; UPDATE Options SET Text = Text WHERE OptID = 1; COMMIT;"));
        if (!wrote) other->execScript(QStringLiteral("ROLLBACK;"));
        shownWhile << text.left(60) + (wrote ? QStringLiteral(": others may write") : QStringLiteral(": the database held"));
        return 1;
    };
    userinput::Click(forms().touch().VoiceStart);
    settle(2000);
    ASSERT_EQ(shownWhile.size(), 1) << qPrintable(shownWhile.join(" | "));
    EXPECT_TRUE(shownWhile[0].startsWith(QStringLiteral("Could not find or start the voice program"))) << qPrintable(shownWhile[0]);
    EXPECT_TRUE(shownWhile[0].endsWith(QStringLiteral("others may write"))) << qPrintable(shownWhile[0]);
    EXPECT_EQ(VoiceState, 0);
}

}  // namespace

namespace {

// The census of reads (VQ_READ_CENSUS=1 to run it): every entry of the main menu, and every control
// a caller reaches in each window of the table, touched once with the seam counting the reads of
// the action it starts (no lock met). Each one that reads is printed with the window and the
// control; the census fails on each one that no row of the table above names (its covers).
class ReadCensus : public FloorFixture<> {
protected:
    QStringList modalsLeft;   // the modal windows the census left, as it left them
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("VQ_READ_CENSUS")) GTEST_SKIP() << "VQ_READ_CENSUS is not set";
        FloorFixture<>::SetUp();
    }
    void fresh() {
        forms().reset();
        openFloor(1);
        d->SaveCheck.setValue(0);
        messages.answers = QList<int>(60, 1);
        messages.answer = nullptr;
        messages.shown.clear();
    }
    // Reads of the action `act` starts, counted by the seam (0: none), held or not; the reads made
    // meanwhile outside any action are noted in `outside`.
    int reads(const std::function<void()>& act, int* outside = nullptr) {
        platform::LockReadsFrom(0);
        // A window the action shows modally (the reverse calling window, a dialog) waits for the
        // caller's answer: it is answered as the caller leaves it, with its Cancel (or Close, OK).
        QTimer leave;
        leave.setInterval(50);
        QObject::connect(&leave, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                const QString left = LeaveModal(modal);
                if (!left.isEmpty()) modalsLeft << left;
            }
        });
        leave.start();
        act();
        settle(2000);
        leave.stop();
        if (outside) *outside = platform::ReadsOutsideActions();
        return platform::ReadsInActions();
    }
};

void TouchOnce(platform::ui::Control& c) {
    if (auto* combo = dynamic_cast<platform::ui::ComboBox*>(&c)) userinput::Pick(*combo, OtherRow(*combo));
    else if (auto* list = dynamic_cast<platform::ui::ListBox*>(&c)) userinput::ClickRow(*list, OtherRow(*list));
    else if (dynamic_cast<platform::ui::CheckBox*>(&c) || dynamic_cast<platform::ui::OptionButton*>(&c)) userinput::ClickBox(c);
    else userinput::Click(c);
}

TEST_F(ReadCensus, MenuEntriesAndWindowControlsThatRead) {
    MainFrame& m = forms().mainFrame();
    const std::vector<std::pair<const char*, platform::ui::Menu MainFrame::*>> menus = {
        {"Export/Import...", &MainFrame::MenExportImport}, {"SQUARE", &MainFrame::MenSquare},
        {"TOUCHSCREEN", &MainFrame::MenTouch},             {"RECTANGLE", &MainFrame::MenHex},
        {"TUTOR", &MainFrame::MenTutor},                   {"CALL EDITOR", &MainFrame::MenCallEditor},
        {"REC CALL EDITOR", &MainFrame::MenHexCall},       {"FORMATION EDITOR", &MainFrame::MenFormEditor},
        {"REC FORM EDITOR", &MainFrame::MenHexForm},       {"Square Formations", &MainFrame::MenSquareForms},
        {"Rectangle Formations", &MainFrame::MenHexForms}, {"Search", &MainFrame::MenSearch},
        {"Update Lists", &MainFrame::MenUpdate},           {"Dance Floor", &MainFrame::MenOptFloor},
        {"Autoload", &MainFrame::MenOptAutoload},          {"Show with Velquorin", &MainFrame::MenPlayer1},
        {"Stand Alone", &MainFrame::MenPlayer2},           {"Checkers", &MainFrame::MenCheckers},
    };
    (void)m;
    for (const auto& [caption, item] : menus) {
        fresh();
        int outside = 0;
        const int n = reads([item = item] { Choose(forms().mainFrame().*item); }, &outside);
        std::printf("menu %-22s %s%s\n", caption, n ? "reads" : "-", outside ? " (reads outside an action)" : "");
    }
    struct Window {
        const char* name;
        std::function<void()> open;
        std::function<platform::ui::Form*()> form;
    };
    const std::vector<Window> windows = {
        {"main floor", [] {}, [] { return static_cast<platform::ui::Form*>(&forms().display()); }},
        {"rectangle", [] { Choose(forms().mainFrame().MenHex); }, [] { return static_cast<platform::ui::Form*>(&forms().hexDisp()); }},
        {"routines editor", [] { userinput::Click(forms().display().CmdLab(9)); },
         [] { return static_cast<platform::ui::Form*>(&forms().printFrame()); }},
        {"call editor", [] { Choose(forms().mainFrame().MenCallEditor); },
         [] { return static_cast<platform::ui::Form*>(&forms().callEditor()); }},
        {"formation editor", [] { Choose(forms().mainFrame().MenFormEditor); },
         [] { return static_cast<platform::ui::Form*>(&forms().formEditor()); }},
        {"formation viewer", [] { Choose(forms().mainFrame().MenSquareForms); },
         [] { return static_cast<platform::ui::Form*>(&forms().formView()); }},
        {"Search", [] { Choose(forms().mainFrame().MenSearch); }, [] { return static_cast<platform::ui::Form*>(&forms().searchFrame()); }},
        {"export and import", [] { Choose(forms().mainFrame().MenExportImport); },
         [] { return static_cast<platform::ui::Form*>(&forms().exFrame()); }},
        {"tutor", [] { Choose(forms().mainFrame().MenTutor); }, [] { return static_cast<platform::ui::Form*>(&forms().tutor()); }},
        {"touch floor", [] { Choose(forms().mainFrame().MenTouch); }, [] { return static_cast<platform::ui::Form*>(&forms().touch()); }},
        {"collection player", [] { Choose(forms().mainFrame().MenPlayer1); },
         [] { return static_cast<platform::ui::Form*>(&forms().player()); }},
        {"rectangle call editor", [] { Choose(forms().mainFrame().MenHexCall); },
         [] { return static_cast<platform::ui::Form*>(&forms().hexCall()); }},
        {"rectangle formation editor", [] { Choose(forms().mainFrame().MenHexForm); },
         [] { return static_cast<platform::ui::Form*>(&forms().hexForm()); }},
        {"rectangle formation viewer", [] { Choose(forms().mainFrame().MenHexForms); },
         [] { return static_cast<platform::ui::Form*>(&forms().hexFormView()); }},
    };
    const QString only = qEnvironmentVariable("VQ_READ_CENSUS");
    // Every control that reads is named by a row of the table.
    const std::vector<Row> table = Rows();
    const auto named = [&table](const Ctl& c) {
        for (const Row& r : table)
            if (r.covers && r.covers(c)) return true;
        return false;
    };
    QStringList unnamed;
    for (const Window& w : windows) {
        if (only != QStringLiteral("1") && only != QString::fromLatin1(w.name)) continue;
        fresh();
        w.open();
        // A display mode's window lives in the main window: shown with it, as the caller sees it.
        if (!w.form()->isVisible() && w.form()->window() != w.form()) w.form()->window()->show();
        const std::size_t count = w.form()->controls().size();
        // Each window is reached: a window none of whose controls a caller reaches is walked by nobody.
        int reachable = 0;
        for (platform::ui::Control* c : w.form()->controls()) reachable += Reachable(*c);
        EXPECT_GT(reachable, 0) << w.name << ": no control reached";
        std::printf("window %s: %d controls reached\n", w.name, reachable);
        for (std::size_t k = 0; k < count; ++k) {
            fresh();
            w.open();
            if (!w.form()->isVisible() && w.form()->window() != w.form()) w.form()->window()->show();
            const std::vector<platform::ui::Control*> controls = w.form()->controls();
            if (k >= controls.size() || !Reachable(*controls[k])) continue;
            if (dynamic_cast<platform::ui::TextBox*>(controls[k]) || dynamic_cast<platform::ui::Frame*>(controls[k])) continue;
            const QString name = ControlName(controls[k]->widget());
            const bool covered = named(*controls[k]);
            // Named as a row names a control by its caption: the nth shown with that caption.
            int nth = 0;
            const QString caption = ShownText(*controls[k]);
            while (nth < 60 && Captioned(*w.form(), caption, nth) && Captioned(*w.form(), caption, nth) != controls[k]) ++nth;
            int outside = 0;
            modalsLeft.clear();
            const int n = reads([c = controls[k]] { TouchOnce(*c); }, &outside);
            if (n || outside)
                std::printf("%s: %s%s%s\n", w.name, qPrintable(name), outside ? " (reads outside an action)" : "", covered ? "" : qPrintable(QStringLiteral(" (no row: \"%1\" %2)").arg(caption).arg(nth)));
            if (n && !covered) unnamed << QString::fromLatin1(w.name) + QStringLiteral(": ") + name + QStringLiteral(" (\"%1\" %2)").arg(caption).arg(nth);
            if (!modalsLeft.isEmpty()) std::printf("  (left: %s)\n", qPrintable(modalsLeft.join(QStringLiteral(", "))));
            std::fflush(stdout);
        }
    }
    EXPECT_TRUE(unnamed.isEmpty()) << "controls that read with no row of the table naming them:\n" << qPrintable(unnamed.join(u'\n'));
}

}  // namespace
