// console::CallPanel: the call labels and their level panels - building the panels, filling the labels from
// table Calls, placing them from the Fields rows, the click on a label, the variant list of a
// family, the name box of Shift-click help, the level tabs and the panels' repainting.
//
// The availability of the calls (Tags and colours) is worked out by console::Availability and
// put on the labels by console/CallPanelAvailability.cpp.
#include "console/CallPanel.h"

#include "engine/Display.h"
#include "console/ConsoleHost.h"
#include "console/LabelLayoutEditor.h"
#include "console/SessionGate.h"
#include "platform/db/BusyWatch.h"
#include "platform/ui/PaintedLabel.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"

#include <QWidget>

using platform::ui::Label;

namespace {

constexpr int kLabels = console::CallLabelCount;

// The panel that holds label k: 0 generic (0..4), 1 MS, 2 PLUS, 4 A1, 5 A2.
int PanelOf(int k) {
    if (k >= 0 && k <= 4) return 0;
    switch (console::LevelOfLabel(k)) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    case 4: return 5;
    default: return 0;
    }
}

// Tab colours; a panel takes the colour of its tab.
constexpr uint32_t kTabColour[9] = {0xF0F0F0, 0xC8E4EC, 0xD4ECD4, 0xECDCCC, 0, 0, 0, 0, 0xE4E4E4};

}  // namespace



console::CallPanel::CallPanel(Display& floor) : CmHint(platform::ui::Inside(floor.CmFrame)), floor_(floor) {}

// ---- Building the panels -------------------------------------------------------------------------

void console::CallPanel::BuildCallPanels() {
    floor_.LabFrame.setBorderStyle(0);
    floor_.LabFrame.setBackColor(0xF0F0F0);
    for (int i = 0; i <= 5; ++i) {
        platform::ui::Frame& f = floor_.CFrame(i);
        f.setBorderStyle(i == 0 ? 1 : 0);
        f.setBackColor(i == 0 ? 0xF0F0F0 : kTabColour[i == 4 || i == 5 ? 3 : i]);
    }
    floor_.CFrame(0).setCaption(QStringLiteral("CALLS"));
    for (int i = 1; i <= 3; ++i) platform::ui::PutIn(floor_.CFrame(i), floor_.LabFrame);
    platform::ui::PutIn(floor_.CFrame(4), floor_.CFrame(3));
    platform::ui::PutIn(floor_.CFrame(5), floor_.CFrame(3));

    const struct {
        int index;
        const char* caption;
        double left;
    } tabs[] = {{1, "MS", 90}, {3, "A", 840}, {2, "PLUS", 2970}, {8, "CUST", 3720}};
    for (const auto& t : tabs) {
        Label& l = floor_.SLab(t.index);
        l.setCaption(QString::fromLatin1(t.caption));
        l.setAlignment(2);
        l.setBorderStyle(1);
        l.setFontSize(7);
        l.setFontBold(true);
        l.setBackColor(kTabColour[t.index]);
        l.Move(t.left, 45, 720, 240);
    }

    floor_.OFrame.setCaption(QStringLiteral("EXTRA"));
    floor_.OFrame.setBackColor(0xF0F0F0);
    floor_.OList.setSorted(true);
    floor_.OList.setFontSize(7);
    floor_.CmFrame.setCaption(QStringLiteral("CUSTOM"));
    floor_.CmFrame.setBackColor(kTabColour[8]);
    floor_.CmList.setSorted(true);
    floor_.CmList.setFontSize(7);
    floor_.CmFrame.setVisible(false);
    CmHint.setCaption(QStringLiteral("Your own calls are listed here while CUST is ticked in OPTIONS."));
    CmHint.setFontSize(7);
    CmHint.setAlignment(2);
    CmHint.setWordWrap(true);
    CmHint.setBackStyle(0);
    CmHint.setVisible(false);
    floor_.VList.setFontSize(7);
    floor_.VList.setVisible(false);
    floor_.CallLab.setFontSize(7);
    floor_.CallLab.setLocked(true);
    floor_.CallLab.setVisible(false);
    floor_.KList.setSorted(true);
    floor_.KList.setVisible(false);

    // The labels: created in their panels; SizeFields places labels 5..336 from the layout rows.
    for (int k = 0; k < kLabels; ++k) {
        Label& l = floor_.CLab(k);
        platform::ui::PutIn(l, floor_.CFrame(PanelOf(k)));
        platform::ui::PaintBackgroundItself(l);   // its colour changes after nearly every call
        l.setFontSize(7);
        l.setBackStyle(0);
        l.setBackColor(0xFFFFFF);
        if (k > 4) l.Move(60, 60, 900, 225);
    }
    floor_.CLab.on(&Label::onClick, [this](int i) {
        // A call that cannot be read because another program holds the database says so.
        const platform::BusyWatch watch(tables().connection());
        onCLabClick(static_cast<int16_t>(i));
        near_.host->TellBusyRead(watch, QStringLiteral("The call"));
    });
    floor_.CLab.on(&Label::onMouseDown, [this](int i, int button, int shift, double x, double y) {
        onCLabMouseDown(static_cast<int16_t>(i), button, shift, x, y);
    });
    floor_.CLab.on(&Label::onDblClick, [this](int i) { near_.layout->onCLabDblClick(static_cast<int16_t>(i)); });
    floor_.SLab.on(&Label::onDblClick, [this](int i) { near_.layout->onSLabDblClick(static_cast<int16_t>(i)); });
    floor_.SLab.on(&Label::onClick, [this](int i) { onSLabClick(static_cast<int16_t>(i)); });
    floor_.CFrame.on(&platform::ui::Frame::onClick, [this](int i) { onCFrameClick(static_cast<int16_t>(i)); });
    floor_.CFrame(0).onMouseMove = [this](int, int, double, double) { onCFrameMouseMove(); };
    PlaceCallPanels();
}

// The panels' places (twips at 100 %). MS and A share one place; in the WIDE layout A stands
// beside MS and the label frame widens by one panel. PLUS and CUST share one place.
void console::CallPanel::PlaceCallPanels() {
    floor_.LabFrame.Move(7425, 45, 4605, 8445);
    floor_.CFrame(0).Move(5760, 60, 1620, 2085);
    floor_.CFrame(1).Move(90, 330, 2850, 8030);
    floor_.CFrame(2).Move(2970, 330, 1545, 5800);
    floor_.CFrame(3).Move(90, 330, 2850, 8030);
    floor_.CFrame(4).Move(0, 0, 2850, 4420);
    floor_.CFrame(5).Move(0, 4420, 2850, 3610);
    floor_.CmFrame.Move(2970, 330, 1545, 5800);
    floor_.CmList.Move(60, 210, 1425, 5520);
    CmHint.Move(120, 600, 1305, 1000);
    floor_.OFrame.Move(2970, 6180, 1545, 2180);
    floor_.OList.Move(60, 210, 1425, 1900);
    ApplyWideLayout(WideLayout());
    floor_.CallLab.Move(0, 0, 2000, 285);
}

// The WIDE layout shows the A panel beside the MS panel in a wider label frame; the narrow one
// puts it back onto the MS panel's place (showing MS when both were shown). Lengths at the
// current scale.
void console::CallPanel::ApplyWideLayout(bool wide) {
    const double s = ScaleFactor;
    if (wide) {
        floor_.SLab(3).setLeft(4545 * s);
        floor_.CFrame(3).setLeft(4545 * s);
        floor_.CFrame(1).setVisible(true);
        floor_.CFrame(3).setVisible(true);
        floor_.LabFrame.setWidth(7605 * s);
    } else {
        floor_.SLab(3).setLeft(840 * s);
        floor_.CFrame(3).setLeft(floor_.CFrame(1).Left());
        if (floor_.CFrame(1).Visible() == floor_.CFrame(3).Visible()) {
            floor_.CFrame(1).setVisible(true);
            floor_.CFrame(3).setVisible(false);
        }
        floor_.LabFrame.setWidth(4605 * s);
    }
    floor_.WideShown = wide;
}

// ---- Filling the labels ------------------------------------------------------------------------------

// CallPanel::CallLabs: captions, tool tips, borders, marks and visibility from table Calls. The
// calls are read afresh: this runs at set-up and whenever the call tables changed. The moves of
// every formation are read here too, before the caller reaches any formation.
void console::CallPanel::CallLabs() {
    if (LabelEditOn) return;
    catalog().Invalidate();
    FillCallLabs();
}

// At set-up the calls are read afresh, but moves read ahead while the splash waited are kept
// (nothing wrote the moves table since, or they are read again).
void console::CallPanel::SetUpCallLabs() {
    if (LabelEditOn) return;
    catalog().InvalidateCalls();
    FillCallLabs();
}


void console::CallPanel::FillCallLabs() {
    catalog().ReadMoves();
    availability.CallLabs(catalog(), floor_.IsRectangle());
    for (int k = 0; k < kLabels; ++k) {
        const console::CallLabel& m = availability.labels[k];
        Label& l = floor_.CLab(k);
        l.setVisible(m.visible);
        l.setBackStyle(0);
        l.setBorderStyle(m.border ? 1 : 0);
        l.setCaption(m.caption);
        l.setToolTipText(m.toolTip);
    }
    floor_.OList.Clear();
    floor_.OList.setBackColor(0xFFFFFF);
    floor_.CmList.Clear();
    floor_.CmList.setBackColor(0xFFFFFF);
    RefreshFrames();
}

// ---- Clicking a label ------------------------------------------------------------------------------

void console::CallPanel::onCLabMouseDown(int16_t index, int button, int shift, double x, double y) {
    if (shift == 1) {   // Shift alone: the click that follows shows the call's name
        ShiftTip = -1;
        return;
    }
    near_.layout->GripLabel(index, button, x, y);
}

void console::CallPanel::onCLabClick(int16_t index) {
    if (index < 0 || index >= kLabels) return;
    Label& l = floor_.CLab(index);
    auto closeList = [this] {
        floor_.VList.setVisible(false);
        floor_.VList.Clear();
        availability.CloseVariantList();
        floor_.LabFrame.Refresh();
    };
    if (ShiftTip) {
        // The name box: the call's full name next to the label, hidden again after a second.
        floor_.CallLab.setText(QString());
        if (index > 4) {
            const int32_t m = l.Tag().toInt();
            if (m == 0) {
                ShiftTip = 0;
                return;
            }
            Tables& db = tables();
            db.CallOpen(static_cast<int16_t>(m / 1000));
            const bool found = !CancelFlag;
            CancelFlag = 0;
            if (found) {
                const QString name = db.ClData.text("Name");
                if (name.isEmpty()) return;
                floor_.CallLab.setText(name);
            }
        } else {
            floor_.CallLab.setText(availability.labels[index].toolTip);
        }
        const QPointF p = labelPlace(index);
        floor_.CallLab.Move(p.x() + l.Width() - 2000 * ScaleFactor, p.y() - 280 * ScaleFactor, 2000 * ScaleFactor,
                     285 * ScaleFactor);
        floor_.CallLab.setVisible(true);
        floor_.CallLab.ZOrder(0);
        CheckLab();
        // The start window's one-second timer hides the name box again.
        near_.host->RestartNameBoxTimer();
        ShiftTip = 0;
        return;
    }
    if (LabelEditOn) return;
    if (index > 3 && (l.BackStyle() == 0 || l.BackColor() == console::ColourNotForActives)) {
        closeList();
        RefreshFrames();
        return;
    }
    if (index > 3 && availability.VListOwner == index && floor_.VList.Visible()) {
        closeList();
        return;
    }
    if (l.BorderStyle() == 1) {
        // A family head: its variants, callable ones trimmed, not-callable ones with three blanks.
        floor_.VList.setVisible(false);
        floor_.VList.Clear();
        if (!availability.OpenVariantList(catalog(), index, selection())) {
            availability.CloseVariantList();
            return;
        }
        floor_.VList.SetItems(availability.VList);
        const double s = ScaleFactor;
        const double w = floor_.VList.Width() > 0 ? floor_.VList.Width() : 1400 * s;
        const double h = floor_.VList.ListCount() * 210 * s;
        const QPointF p = labelPlace(index);
        double left, top = p.y();
        if (index == 4) {
            left = p.x() + l.Width();
        } else {
            left = p.x() - w;
            if (left < floor_.LabFrame.Left() + w) left = p.x() + l.Width();
            if (top > floor_.LabFrame.Height() - h) top = floor_.LabFrame.Height() - h;
        }
        floor_.VList.Move(left, top, w, h);
        floor_.VList.setVisible(true);
        floor_.VList.ZOrder(0);
        return;
    }
    closeList();
    floor_.floor.CallSource = index;
    const int32_t m = l.Tag().toInt();
    if (near_.session->TakesNode(m)) return;   // a client waits for its host to decide
    floor_.CallNode(m);
}

// The name box stays inside the window.
void console::CallPanel::CheckLab() {
    const double s = ScaleFactor;
    if (floor_.CallLab.Left() < 50) floor_.CallLab.setLeft(0);
    if (floor_.CallLab.Left() > floor_.Width() - 2750 * s) floor_.CallLab.setLeft(floor_.Width() - 2750 * s);
}

QPointF console::CallPanel::labelPlace(int index) const {
    Display* self = &floor_;
    const Label& l = self->CLab(index);
    const int panel = PanelOf(index);
    double x = l.Left(), y = l.Top();
    if (panel == 0) {
        x += self->CFrame(0).Left();
        y += self->CFrame(0).Top();
        return {x, y};
    }
    x += floor_.LabFrame.Left();
    y += floor_.LabFrame.Top();
    if (panel == 4 || panel == 5) {
        x += self->CFrame(3).Left() + self->CFrame(panel).Left();
        y += self->CFrame(3).Top() + self->CFrame(panel).Top();
    } else {
        x += self->CFrame(panel).Left();
        y += self->CFrame(panel).Top();
    }
    return {x, y};
}

// The level panels and the generic labels as the router and the layout editor name them.
platform::ui::Frame* console::CallPanel::LabelPanel(int16_t n) {
    if (n < 0 || n > 5) return nullptr;
    return &floor_.CFrame(n);
}

Label* console::CallPanel::GenericLab(int16_t n) {
    if (n >= 1 && n <= 7) return &floor_.ALab(n);
    switch (n) {
    case 11: return &floor_.SweepLab;
    case 12: return &floor_.HomeLab;
    case 13: return &floor_.PRHomeLab;
    default: return nullptr;
    }
}

// ---- Tabs and panels -----------------------------------------------------------------------------

void console::CallPanel::onSLabClick(int16_t index) {
    floor_.VList.setVisible(false);
    for (int i = 1; i <= 5; ++i)
        if (floor_.CFrame(i).BackColor() == console::ColourEditPanel) return;
    const bool wide = floor_.SCheck.Value() == 1;
    const double s = ScaleFactor;
    switch (index) {
    case 1:
        if (!wide) floor_.CFrame(3).setVisible(false);
        floor_.CFrame(1).setWidth(2850 * s);
        floor_.CFrame(1).setVisible(true);
        break;
    case 2:
        floor_.CmFrame.setVisible(false);
        floor_.CFrame(2).setVisible(true);
        break;
    case 3:
        if (!wide) floor_.CFrame(1).setVisible(false);
        floor_.CFrame(3).setWidth(2850 * s);
        floor_.CFrame(3).setVisible(true);
        break;
    case 8:
        floor_.CFrame(2).setVisible(false);
        floor_.CmFrame.setVisible(true);
        break;
    default:
        break;
    }
}

QString console::CallPanel::CmListTip() const {
    if (floor_.CmList.ListCount() > 0) return QString();
    if (!floor_.RCheck(8).Value()) return QStringLiteral("TICK CUST IN OPTIONS TO LIST YOUR OWN CALLS");
    return QStringLiteral("NONE OF YOUR OWN CALLS STARTS FROM THIS FORMATION");
}

void console::CallPanel::ShowCmHint() {
    const bool off = !floor_.IsRectangle() && floor_.RCheck(8).Value() != 1 && floor_.CmList.ListCount() == 0;
    CmHint.setVisible(off);
    if (off)
        if (QWidget* w = CmHint.widget()) w->raise();
    floor_.CmList.setToolTipText(CmListTip());
}

void console::CallPanel::RefreshFrames() {
    floor_.LabFrame.Refresh();
    for (int i = 0; i <= 5; ++i) floor_.CFrame(i).Refresh();
    floor_.OFrame.Refresh();
    floor_.CmFrame.Refresh();
    floor_.ListFrame.Refresh();
}

void console::CallPanel::onCFrameClick(int16_t) {
    floor_.VList.setVisible(false);
    availability.CloseVariantList();
    floor_.VList.Clear();
    RefreshFrames();
}

void console::CallPanel::onCFrameMouseMove() {
    if (floor_.CallLab.Visible()) floor_.CallLab.setVisible(false);
}
