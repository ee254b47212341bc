// Display: the LIST MODE list CList, the side lists OList, CmList and VList (clicks, the Shift
// name box, tool tips) and SizeItem. The custom-shortcut editor is the part console::ShortcutEditor.
#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "links/SessionRules.h"

#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

constexpr uint32_t EditorColour = 0xE0FFFF;
constexpr uint32_t ListGrey = 0xE8D8D8;

int16_t FormTag(const platform::ui::Control& c) { return static_cast<int16_t>(c.Tag().toInt()); }

}  // namespace

namespace {

// An open variant list closes when the user presses the mouse anywhere outside it: on the floor,
// on another panel or on another window of the program. A press on the family label that opened
// it is left to that label, which closes (or reopens) the list itself.
class VariantListCloser : public QObject {
public:
    explicit VariantListCloser(Display& d) : QObject(&d), d_(d) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress || !d_.VList.Visible()) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        QWidget* list = d_.VList.widget();
        if (!w || !list || w == list || list->isAncestorOf(w)) return false;
        const int owner = d_.availability.VListOwner;
        if (owner > 0 && d_.CLab.exists(owner)) {
            QWidget* label = d_.CLab(owner).widget();
            if (label && (w == label || label->isAncestorOf(w))) return false;
        }
        d_.CloseVariantList();
        return false;   // the press goes on to what it was meant for
    }

private:
    Display& d_;
};

}  // namespace

// The open variant list closes: hidden, emptied, its owner forgotten, the labels repainted.
void Display::CloseVariantList() {
    VList.setVisible(false);
    VList.Clear();
    availability.CloseVariantList();
    LabFrame.Refresh();
}

// The lists themselves are built with their panels (BuildCallPanels, BuildOptionsPanel); here
// they get their handlers, and the shortcut editor its box.
void Display::SetUpLists() {
    CallLab.setVisible(false);
    CallLab.setBackColor(0xE0FFFF);
    CList.onClick = [this] { onCListClick(); };
    CList.onKeyPress = [this](int& key) { onCListKeyPress(key); };
    OList.onClick = [this] { onOListClick(); };
    CmList.onClick = [this] { onCmListClick(); };
    VList.onClick = [this] { onVListClick(); };
    OList.onMouseDown = [this](int, int shift, double, double y) { onListMouseDown(OList, shift, y); };
    CmList.onMouseDown = [this](int, int shift, double, double y) { onListMouseDown(CmList, shift, y); };
    VList.onMouseDown = [this](int, int shift, double, double y) { onListMouseDown(VList, shift, y); };
    OList.onMouseMove = [this](int, int, double, double y) { onListMouseMove(OList, OListRow, y); };
    CmList.onMouseMove = [this](int, int, double, double y) { onListMouseMove(CmList, CmListRow, y); };
    VList.onMouseMove = [this](int, int, double, double y) { onListMouseMove(VList, VListRow, y); };
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(new VariantListCloser(*this));
}

// ---- LIST MODE -------------------------------------------------------------------------------------

void Display::ListActs() {
    parts->shortcuts.Clear();
    CList.setBackColor(0xF0F0F0);
    CList.setHeight(6465 * ScaleFactor);
    CmdLab(26).setCaption("Edit");
    CmdLab(26).setToolTipText("EDIT KEYBOARD SHORTCUTS");
    CmdLab(31).setEnabled(true);

    int16_t formID = 0;
    if (CallingMode == 0 || CallingMode == 5) formID = FormTag(FormList);
    const console::FloorSelection sel = selection();
    console::ListOptions opt;
    const int16_t key = KeyOption();
    opt.keyOption = key == 10 ? 1 : key == 11 ? 2 : 0;
    opt.voiceCommands = VoiceNamesOn();
    opt.smartCalls = SmartCallsOn();
    opt.touchFloor = CurrentFloor == 5;
    opt.scaleFactor = ScaleFactor;
    opt.textWidth = [this](const QString& t) { return static_cast<int>(SizeLab.TextWidth(t)); };
    const console::ListActsResult r = availability.ListActs(catalog(), formID, sel, opt);
    CancelFlag = 0;
    SortList = r.sortList;
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    KList.SetItems(availability.KList);
    SuppressEvents = keep;
    if (CurrentFloor != 5) {   // the touch floor's list belongs to the touch floor
        // Filling and focusing the list chooses no call: the list widget makes its first row
        // current when it takes the focus, which would otherwise count as a click.
        const int16_t keepEvents = SuppressEvents;
        SuppressEvents = -1;
        // A list scrolled far down and refilled with a few rows must not leave the panel's
        // command row (OK, Edit, All, Copy) painted over: it starts again from its top row.
        CList.setTopIndex(0);
        CList.Clear();
        for (const console::ListRow& row : r.rows) {
            CList.AddItem(row.text);
            CList.setItemData(CList.NewIndex(), row.number);
        }
        if (CList.Visible()) CList.SetFocus();
        SuppressEvents = keepEvents;
        ListFrame.Refresh();
    } else if (companions.touchCallList) {
        companions.touchCallList(r.rows);
    }
    for (int i = 0; i <= 3; ++i)
        if (CLab.exists(i)) CLab(i).setBackColor(Available);
    ChkOut(formID);
    if (!typing.text.isEmpty()) showTyping();
}

QString Display::SizeItem(const QString& name, int16_t column) {
    SizeLab.setCaption(name);
    return console::SizeItem(name, column, static_cast<int>(SizeLab.TextWidth(name)), ScaleFactor);
}

// ---- Clicks ----------------------------------------------------------------------------------------

void Display::onCListClick() {
    if (SuppressEvents) return;
    const int i = CList.ListIndex();
    if (i < 0) return;
    int32_t n = CList.ItemData(i);
    if (CList.Height() <= 6000 * ScaleFactor) {   // the shortcut editor
        parts->shortcuts.ShowShortcut(n);
        return;
    }
    if (CList.BackColor() == EditorColour) return;
    if (n > 1000000) {
        const int dd = n / 1000000;
        n -= dd * 1000000;
        SetHActs(static_cast<int16_t>(dd));
    }
    if (ChatTakesCall(links::SessionCallCode(n))) return;   // a session client only sends
    CallNode(n);
}

void Display::onCListKeyPress(int& key) { key = 0; }

void Display::onListMouseDown(platform::ui::ListBox&, int shift, double y) {
    if (shift == 1) {
        ShiftTipY = y;
        ShiftTip = -1;
    }
}

// The tool tip of the row under the pointer; a scrolled list counts from its first row shown.
void Display::onListMouseMove(platform::ui::ListBox& list, int& lastRow, double y) {
    const double rowHeight = &list == &VList ? 195 * ScaleFactor : 195;
    const int row = console::PointedRow(y, list.TopIndex(), rowHeight);
    if (row == lastRow) return;
    list.setToolTipText(QString());
    lastRow = row;
    const int32_t callID = list.ItemData(row) / 1000;
    if (row >= list.ListCount() || callID == 0) return;
    if (const console::CallRow* c = catalog().Call(callID)) list.setToolTipText(c->Name);
}

namespace {
// Shift-click: the call's full name next to the list, hidden again by Logo's one-second timer.
bool NameBox(Display& d, platform::ui::ListBox& list, double left, double top) {
    if (!ShiftTip) return false;
    d.CallLab.setText(QString());
    const int i = list.ListIndex();
    if (const console::CallRow* c = d.catalog().Call(i >= 0 ? list.ItemData(i) / 1000 : 0)) d.CallLab.setText(c->Name);
    d.CallLab.Move(left, top);
    if (!d.CallLab.Text().isEmpty()) {
        d.CallLab.setWidth(d.SizeLab.TextWidth(d.CallLab.Text()) + 120);
        d.CallLab.setVisible(true);
        d.CallLab.ZOrder(0);
    }
    SuppressEvents = -1;
    list.setListIndex(-1);
    SuppressEvents = 0;
    forms().logo().CTimer.setEnabled(false);
    forms().logo().CTimer.setEnabled(true);
    ShiftTip = 0;
    return true;
}

}  // namespace

void Display::SideListClick(platform::ui::ListBox& list, int16_t source, double nameLeft, double nameTop,
                            bool refused) {
    auto drop = [&list] {
        SuppressEvents = -1;
        list.setListIndex(-1);
        SuppressEvents = 0;
    };
    if (SuppressEvents || LabelEditOn) {
        drop();
        return;
    }
    if (NameBox(*this, list, nameLeft, nameTop)) return;
    const int i = list.ListIndex();
    if (i < 0) return;
    const QString head = list.List(i).left(3).trimmed();
    if (refused || list.BackColor() == ListGrey || head.isEmpty() || head == QLatin1String("...")) {
        drop();
        return;
    }
    const int32_t n = list.ItemData(i);
    if (ChatTakesCall(links::SessionCallCode(n))) return;   // a session client only sends
    if (floor.FloorState > 0) {
        if (QueuedCall.MvID == 0) {
            QueuedCall = {n, source};
            RepeatCall = {};
        }
        return;
    }
    QueuedCall = {};
    floor.CallSource = source;
    InitCall(n);
}

void Display::onOListClick() {
    SideListClick(OList, 1017, OList.Left() - 800 * ScaleFactor, OList.Top() + ShiftTipY - 120 * ScaleFactor);
}
void Display::onCmListClick() {
    SideListClick(CmList, 1018, CmList.Left() - 800 * ScaleFactor, CmList.Top() + ShiftTipY - 120 * ScaleFactor);
}

void Display::onVListClick() {
    if (SuppressEvents || LabelEditOn) {
        SuppressEvents = -1;
        VList.setListIndex(-1);
        SuppressEvents = 0;
        return;
    }
    if (NameBox(*this, VList, VList.Left() - 600 * ScaleFactor, VList.Top() + ShiftTipY - 350 * ScaleFactor)) return;
    const int i = VList.ListIndex();
    if (i < 0) return;
    if (VList.List(i).left(3) == QLatin1String("   ")) {
        SuppressEvents = -1;
        VList.setListIndex(-1);
        SuppressEvents = 0;
        return;
    }
    floor.CallSource = 1019;
    if (ChatTakesCall(links::SessionCallCode(VList.ItemData(i)))) return;
    CallNode(VList.ItemData(i));
    VList.setVisible(false);
    availability.CloseVariantList();
}
