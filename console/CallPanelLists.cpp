// console::CallPanel: the LIST MODE list CList, the side lists OList, CmList and VList (clicks,
// the Shift name box, tool tips). The custom-shortcut editor is the part console::ShortcutEditor.
#include "console/CallPanel.h"

#include "console/ConsoleHost.h"
#include "console/KeyCalling.h"
#include "console/SessionGate.h"
#include "console/ShortcutEditor.h"
#include "engine/Display.h"
#include "platform/db/BusyWatch.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"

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
    VariantListCloser(Display& d, console::CallPanel& calls) : QObject(&d), controls(calls.controls), calls_(calls) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress || !controls.VList.Visible()) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        QWidget* list = controls.VList.widget();
        if (!w || !list || w == list || list->isAncestorOf(w)) return false;
        const int owner = calls_.availability.VListOwner;
        if (owner > 0 && controls.CLab.exists(owner)) {
            QWidget* label = controls.CLab(owner).widget();
            if (label && (w == label || label->isAncestorOf(w))) return false;
        }
        calls_.CloseVariantList();
        return false;   // the press goes on to what it was meant for
    }

private:
    console::CallPanelControls& controls;
    console::CallPanel& calls_;
};

}  // namespace


// The lists themselves are built with their panels (BuildCallPanels, BuildOptionsPanel); here
// they get their handlers, and the shortcut editor its box.
void console::CallPanel::SetUpLists() {
    controls.CallLab.setVisible(false);
    controls.CallLab.setBackColor(0xE0FFFF);
    controls.CList.onClick = [this] { onCListClick(); };
    controls.CList.onKeyPress = [this](int& key) { onCListKeyPress(key); };
    controls.OList.onClick = [this] { onOListClick(); };
    controls.CmList.onClick = [this] { onCmListClick(); };
    controls.VList.onClick = [this] { onVListClick(); };
    controls.OList.onMouseDown = [this](int, int shift, double, double y) { onListMouseDown(controls.OList, shift, y); };
    controls.CmList.onMouseDown = [this](int, int shift, double, double y) { onListMouseDown(controls.CmList, shift, y); };
    controls.VList.onMouseDown = [this](int, int shift, double, double y) { onListMouseDown(controls.VList, shift, y); };
    controls.OList.onMouseMove = [this](int, int, double, double y) { onListMouseMove(controls.OList, OListRow, y); };
    controls.CmList.onMouseMove = [this](int, int, double, double y) { onListMouseMove(controls.CmList, CmListRow, y); };
    controls.VList.onMouseMove = [this](int, int, double, double y) { onListMouseMove(controls.VList, VListRow, y); };
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(new VariantListCloser(floor_, *this));
}

// ---- LIST MODE -------------------------------------------------------------------------------------

void console::CallPanel::ListActs() {
    near_.shortcuts->Clear();
    controls.CList.setBackColor(0xF0F0F0);
    controls.CList.setHeight(6465 * ScaleFactor);
    floor_.CmdLab(26).setCaption("Edit");
    floor_.CmdLab(26).setToolTipText("EDIT KEYBOARD SHORTCUTS");
    floor_.CmdLab(31).setEnabled(true);

    int16_t formID = 0;
    if (CallingMode == 0 || CallingMode == 5) formID = FormTag(floor_.FormList);
    const console::FloorSelection sel = selection();
    console::ListOptions opt;
    const int16_t key = near_.keys->KeyOption();
    opt.keyOption = key == 10 ? 1 : key == 11 ? 2 : 0;
    opt.voiceCommands = VoiceNamesOn();
    opt.smartCalls = SmartCallsOn();
    opt.touchFloor = CurrentFloor == 5;
    opt.scaleFactor = ScaleFactor;
    opt.textWidth = [this](const QString& t) { return static_cast<int>(controls.SizeLab.TextWidth(t)); };
    const console::ListActsResult r = availability.ListActs(catalog(), formID, sel, opt);
    CancelFlag = 0;
    SortList = r.sortList;
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    controls.KList.SetItems(availability.KList);
    SuppressEvents = keep;
    if (CurrentFloor != 5) {   // the touch floor's list belongs to the touch floor
        // Filling and focusing the list chooses no call: the list widget makes its first row
        // current when it takes the focus, which would otherwise count as a click.
        const int16_t keepEvents = SuppressEvents;
        SuppressEvents = -1;
        // A list scrolled far down and refilled with a few rows must not leave the panel's
        // command row (OK, Edit, All, Copy) painted over: it starts again from its top row.
        controls.CList.setTopIndex(0);
        controls.CList.Clear();
        for (const console::ListRow& row : r.rows) {
            controls.CList.AddItem(row.text);
            controls.CList.setItemData(controls.CList.NewIndex(), row.number);
        }
        if (controls.CList.Visible()) controls.CList.SetFocus();
        SuppressEvents = keepEvents;
        controls.ListFrame.Refresh();
    } else if (touchCallList) {
        touchCallList(r.rows);
    }
    for (int i = 0; i <= 3; ++i)
        if (controls.CLab.exists(i)) controls.CLab(i).setBackColor(floor_.Available);
    floor_.ChkOut(formID);
    if (!near_.keys->typing.text.isEmpty()) near_.keys->showTyping();
}


// ---- Clicks ----------------------------------------------------------------------------------------

void console::CallPanel::onCListClick() {
    if (SuppressEvents) return;
    const int i = controls.CList.ListIndex();
    if (i < 0) return;
    int32_t n = controls.CList.ItemData(i);
    if (controls.CList.Height() <= 6000 * ScaleFactor) {   // the shortcut editor
        near_.shortcuts->ShowShortcut(n);
        return;
    }
    if (controls.CList.BackColor() == EditorColour) return;
    const int32_t mv = n > 1000000 ? n % 1000000 : n;
    if (near_.session->TakesNode(mv)) {   // a session client only sends
        if (n > 1000000) floor_.SetHActs(static_cast<int16_t>(n / 1000000));
        return;
    }
    floor_.CallWithActives(n);
}

void console::CallPanel::onCListKeyPress(int& key) { key = 0; }

void console::CallPanel::onListMouseDown(platform::ui::ListBox&, int shift, double y) {
    if (shift == 1) {
        ShiftTipY = y;
        ShiftTip = -1;
    }
}

// The tool tip of the row under the pointer; a scrolled list counts from its first row shown.
void console::CallPanel::onListMouseMove(platform::ui::ListBox& list, int& lastRow, double y) {
    const double rowHeight = &list == &controls.VList ? 195 * ScaleFactor : 195;
    const int row = console::PointedRow(y, list.TopIndex(), rowHeight);
    if (row == lastRow) return;
    list.setToolTipText(&list == &controls.CmList ? CmListTip() : QString());
    lastRow = row;
    const int32_t callID = list.ItemData(row) / 1000;
    if (row >= list.ListCount() || callID == 0) return;
    if (const console::CallRow* c = catalog().Call(callID)) list.setToolTipText(c->Name);
}

namespace {
// Shift-click: the call's full name next to the list, hidden again by the start window's
// one-second timer.
bool NameBox(console::CallPanel& calls, console::ConsoleHost& host, platform::ui::ListBox& list,
             double left, double top) {
    if (!ShiftTip) return false;
    console::CallPanelControls& c = calls.controls;
    c.CallLab.setText(QString());
    const int i = list.ListIndex();
    if (const console::CallRow* row = calls.catalog().Call(i >= 0 ? list.ItemData(i) / 1000 : 0)) c.CallLab.setText(row->Name);
    c.CallLab.Move(left, top);
    if (!c.CallLab.Text().isEmpty()) {
        c.CallLab.setWidth(c.SizeLab.TextWidth(c.CallLab.Text()) + 120);
        c.CallLab.setVisible(true);
        c.CallLab.ZOrder(0);
    }
    SuppressEvents = -1;
    list.setListIndex(-1);
    SuppressEvents = 0;
    host.RestartNameBoxTimer();
    ShiftTip = 0;
    return true;
}

}  // namespace

void console::CallPanel::SideListClick(platform::ui::ListBox& list, int16_t source, double nameLeft, double nameTop,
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
    if (NameBox(*this, *near_.host, list, nameLeft, nameTop)) return;
    const int i = list.ListIndex();
    if (i < 0) return;
    const QString head = list.List(i).left(3).trimmed();
    if (refused || list.BackColor() == ListGrey || head.isEmpty() || head == QLatin1String("...")) {
        drop();
        return;
    }
    const int32_t n = list.ItemData(i);
    if (near_.session->TakesNode(n)) return;   // a session client only sends
    if (floor_.floor.FloorState > 0) {
        if (floor_.QueuedCall.MvID == 0) {
            floor_.QueuedCall = {n, source};
            floor_.RepeatCall = {};
        }
        return;
    }
    floor_.QueuedCall = {};
    floor_.floor.CallSource = source;
    floor_.InitCall(n);
}

void console::CallPanel::onOListClick() {
    SideListClick(controls.OList, 1017, controls.OList.Left() - 800 * ScaleFactor, controls.OList.Top() + ShiftTipY - 120 * ScaleFactor);
}
void console::CallPanel::onCmListClick() {
    SideListClick(controls.CmList, 1018, controls.CmList.Left() - 800 * ScaleFactor, controls.CmList.Top() + ShiftTipY - 120 * ScaleFactor);
}

void console::CallPanel::onVListClick() {
    if (SuppressEvents || LabelEditOn) {
        SuppressEvents = -1;
        controls.VList.setListIndex(-1);
        SuppressEvents = 0;
        return;
    }
    if (NameBox(*this, *near_.host, controls.VList, controls.VList.Left() - 600 * ScaleFactor, controls.VList.Top() + ShiftTipY - 350 * ScaleFactor)) return;
    const int i = controls.VList.ListIndex();
    if (i < 0) return;
    if (controls.VList.List(i).left(3) == QLatin1String("   ")) {
        SuppressEvents = -1;
        controls.VList.setListIndex(-1);
        SuppressEvents = 0;
        return;
    }
    const auto source = floor_.floor.CallSource;
    floor_.floor.CallSource = 1019;
    if (near_.session->TakesNode(controls.VList.ItemData(i))) return;
    // A variant that cannot be read because another program holds the database says so, and
    // the list stays open for the pick to be made again.
    const platform::BusyWatch watch(tables().connection());
    floor_.CallNode(controls.VList.ItemData(i));
    if (near_.host->TellBusyRead(watch, QStringLiteral("The call"))) {
        floor_.floor.CallSource = source;
        SuppressEvents = -1;
        controls.VList.setListIndex(-1);
        SuppressEvents = 0;
        return;
    }
    controls.VList.setVisible(false);
    availability.CloseVariantList();
}
