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



console::CallPanel::CallPanel(Display& floor)
    : ownedControls_(std::make_unique<CallPanelControls>(floor, floor.CallsFrame)),
      controls(*ownedControls_),
      CmHint(platform::ui::Inside(controls.CmFrame)), OwedPasses(floor), floor_(floor) {
    OwedPasses.setInterval(50);
    OwedPasses.setEnabled(false);
    OwedPasses.onTimer = [this] { PayOwedPasses(); };
}

// ---- Building the panels -------------------------------------------------------------------------

void console::CallPanel::BuildCallPanels() {
    controls.LabFrame.setBorderStyle(0);
    controls.LabFrame.setBackColor(0xF0F0F0);
    for (int i = 0; i <= 5; ++i) {
        platform::ui::Frame& f = controls.CFrame(i);
        f.setBorderStyle(i == 0 ? 1 : 0);
        f.setBackColor(i == 0 ? 0xF0F0F0 : kTabColour[i == 4 || i == 5 ? 3 : i]);
    }
    controls.CFrame(0).setCaption(QStringLiteral("CALLS"));
    for (int i = 1; i <= 3; ++i) platform::ui::PutIn(controls.CFrame(i), controls.LabFrame);
    platform::ui::PutIn(controls.CFrame(4), controls.CFrame(3));
    platform::ui::PutIn(controls.CFrame(5), controls.CFrame(3));

    const struct {
        int index;
        const char* caption;
        double left;
    } tabs[] = {{1, "MS", 90}, {3, "A", 840}, {2, "PLUS", 2970}, {8, "CUST", 3720}};
    for (const auto& t : tabs) {
        Label& l = controls.SLab(t.index);
        l.setCaption(QString::fromLatin1(t.caption));
        l.setAlignment(2);
        l.setBorderStyle(1);
        l.setFontSize(7);
        l.setFontBold(true);
        l.setBackColor(kTabColour[t.index]);
        l.Move(t.left, 45, 720, 240);
    }

    controls.OFrame.setCaption(QStringLiteral("EXTRA"));
    controls.OFrame.setBackColor(0xF0F0F0);
    controls.OList.setSorted(true);
    controls.OList.setFontSize(7);
    controls.CmFrame.setCaption(QStringLiteral("CUSTOM"));
    controls.CmFrame.setBackColor(kTabColour[8]);
    controls.CmList.setSorted(true);
    controls.CmList.setFontSize(7);
    controls.CmFrame.setVisible(false);
    CmHint.setCaption(QStringLiteral("Your own calls are listed here while CUST is ticked in OPTIONS."));
    CmHint.setFontSize(7);
    CmHint.setAlignment(2);
    CmHint.setWordWrap(true);
    CmHint.setBackStyle(0);
    CmHint.setVisible(false);
    controls.VList.setFontSize(7);
    controls.VList.setVisible(false);
    controls.CallLab.setFontSize(7);
    controls.CallLab.setLocked(true);
    controls.CallLab.setVisible(false);
    controls.KList.setSorted(true);
    controls.KList.setVisible(false);

    // The labels: created in their panels; SizeFields places labels 5..336 from the layout rows.
    for (int k = 0; k < kLabels; ++k) {
        Label& l = controls.CLab(k);
        platform::ui::PutIn(l, controls.CFrame(PanelOf(k)));
        platform::ui::PaintBackgroundItself(l);   // its colour changes after nearly every call
        l.setFontSize(7);
        l.setBackStyle(0);
        l.setBackColor(0xFFFFFF);
        if (k > 4) l.Move(60, 60, 900, 225);
    }
    controls.CLab.on(&Label::onClick, [this](int i) {
        // A call that cannot be read because another program holds the database says so.
        const platform::BusyWatch watch(tables().connection());
        onCLabClick(static_cast<int16_t>(i));
        near_.host->TellBusyRead(watch, QStringLiteral("The call"));
    });
    controls.CLab.on(&Label::onMouseDown, [this](int i, int button, int shift, double x, double y) {
        onCLabMouseDown(static_cast<int16_t>(i), button, shift, x, y);
    });
    controls.CLab.on(&Label::onDblClick, [this](int i) { near_.layout->onCLabDblClick(static_cast<int16_t>(i)); });
    controls.SLab.on(&Label::onDblClick, [this](int i) { near_.layout->onSLabDblClick(static_cast<int16_t>(i)); });
    controls.SLab.on(&Label::onClick, [this](int i) { onSLabClick(static_cast<int16_t>(i)); });
    controls.CFrame.on(&platform::ui::Frame::onClick, [this](int i) { onCFrameClick(static_cast<int16_t>(i)); });
    controls.CFrame(0).onMouseMove = [this](int, int, double, double) { onCFrameMouseMove(); };
    PlaceCallPanels();
    // The call labels 0..4 stand in the generic panel beside the floor's get-out and turn labels.
    const double r0 = 210, step = 255;
    const struct {
        int k;
        double left, top, width;
    } getOuts[] = {{0, 60, r0, 720}, {4, 810, r0, 750}, {1, 60, r0 + step, 450}, {2, 540, r0 + step, 450},
                   {3, 1020, r0 + step, 540}};
    for (const auto& g : getOuts) {
        Label& l = controls.CLab(g.k);
        l.setAlignment(2);
        l.Move(g.left, g.top, g.width, 225);
    }
}

// The panels' places (twips at 100 %). MS and A share one place; in the WIDE layout A stands
// beside MS and the label frame widens by one panel. PLUS and CUST share one place.
void console::CallPanel::PlaceCallPanels() {
    controls.LabFrame.Move(7425, 45, 4605, 8445);
    controls.CFrame(0).Move(5760, 60, 1620, 2085);
    controls.CFrame(1).Move(90, 330, 2850, 8030);
    controls.CFrame(2).Move(2970, 330, 1545, 5800);
    controls.CFrame(3).Move(90, 330, 2850, 8030);
    controls.CFrame(4).Move(0, 0, 2850, 4420);
    controls.CFrame(5).Move(0, 4420, 2850, 3610);
    controls.CmFrame.Move(2970, 330, 1545, 5800);
    controls.CmList.Move(60, 210, 1425, 5520);
    CmHint.Move(120, 600, 1305, 1000);
    controls.OFrame.Move(2970, 6180, 1545, 2180);
    controls.OList.Move(60, 210, 1425, 1900);
    ApplyWideLayout(WideLayout());
    controls.CallLab.Move(0, 0, 2000, 285);
}

// The WIDE layout shows the A panel beside the MS panel in a wider label frame; the narrow one
// puts it back onto the MS panel's place (showing MS when both were shown). Lengths at the
// current scale.
void console::CallPanel::ApplyWideLayout(bool wide) {
    const double s = ScaleFactor;
    if (wide) {
        controls.SLab(3).setLeft(4545 * s);
        controls.CFrame(3).setLeft(4545 * s);
        controls.CFrame(1).setVisible(true);
        controls.CFrame(3).setVisible(true);
        controls.LabFrame.setWidth(7605 * s);
    } else {
        controls.SLab(3).setLeft(840 * s);
        controls.CFrame(3).setLeft(controls.CFrame(1).Left());
        if (controls.CFrame(1).Visible() == controls.CFrame(3).Visible()) {
            controls.CFrame(1).setVisible(true);
            controls.CFrame(3).setVisible(false);
        }
        controls.LabFrame.setWidth(4605 * s);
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
        Label& l = controls.CLab(k);
        l.setVisible(m.visible);
        l.setBackStyle(0);
        l.setBorderStyle(m.border ? 1 : 0);
        l.setCaption(m.caption);
        l.setToolTipText(m.toolTip);
    }
    controls.OList.Clear();
    controls.OList.setBackColor(0xFFFFFF);
    controls.CmList.Clear();
    controls.CmList.setBackColor(0xFFFFFF);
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
    Label& l = controls.CLab(index);
    auto closeList = [this] {
        controls.VList.setVisible(false);
        controls.VList.Clear();
        availability.CloseVariantList();
        controls.LabFrame.Refresh();
    };
    if (ShiftTip) {
        // The name box: the call's full name next to the label, hidden again after a second.
        controls.CallLab.setText(QString());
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
                controls.CallLab.setText(name);
            }
        } else {
            controls.CallLab.setText(availability.labels[index].toolTip);
        }
        const QPointF p = labelPlace(index);
        controls.CallLab.Move(p.x() + l.Width() - 2000 * ScaleFactor, p.y() - 280 * ScaleFactor, 2000 * ScaleFactor,
                     285 * ScaleFactor);
        controls.CallLab.setVisible(true);
        controls.CallLab.ZOrder(0);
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
    if (index > 3 && availability.VListOwner == index && controls.VList.Visible()) {
        closeList();
        return;
    }
    if (l.BorderStyle() == 1) {
        // A family head: its variants, callable ones trimmed, not-callable ones with three blanks.
        controls.VList.setVisible(false);
        controls.VList.Clear();
        if (!availability.OpenVariantList(catalog(), index, selection())) {
            availability.CloseVariantList();
            return;
        }
        controls.VList.SetItems(availability.VList);
        const double s = ScaleFactor;
        const double w = controls.VList.Width() > 0 ? controls.VList.Width() : 1400 * s;
        const double h = controls.VList.ListCount() * 210 * s;
        const QPointF p = labelPlace(index);
        double left, top = p.y();
        if (index == 4) {
            left = p.x() + l.Width();
        } else {
            left = p.x() - w;
            if (left < controls.LabFrame.Left() + w) left = p.x() + l.Width();
            if (top > controls.LabFrame.Height() - h) top = controls.LabFrame.Height() - h;
        }
        controls.VList.Move(left, top, w, h);
        controls.VList.setVisible(true);
        controls.VList.ZOrder(0);
        return;
    }
    closeList();
    floor_.floor.CallSource = index;
    const int32_t m = l.Tag().toInt();
    if (near_.session->TakesNode(m)) return;   // a client waits for its host to decide
    floor_.CallNode(m);
}

void console::CallPanel::NarrowMSPanel() { controls.CFrame(1).setWidth(2850); }

void console::CallPanel::HideNameBox() { controls.CallLab.setVisible(false); }

void console::CallPanel::MarkQueued(int16_t k) {
    if (controls.CLab.exists(k)) controls.CLab(k).setBackColor(Display::Queue);
}

void console::CallPanel::UnmarkQueued(int16_t k) {
    if (controls.CLab.exists(k)) controls.CLab(k).setBackColor(Display::Available);
}

std::array<uint32_t, 5> console::CallPanel::GetOutColours() {
    std::array<uint32_t, 5> colours{};
    for (int k = 0; k <= 4; ++k) colours[k] = controls.CLab(k).BackColor();
    return colours;
}

void console::CallPanel::ShowGetOuts(const std::array<uint32_t, 5>& colours, bool opaque) {
    for (int k = 1; k <= 3; ++k) controls.CLab(k).setBackColor(colours[k]);
    if (opaque)
        for (int k = 0; k <= 4; ++k) controls.CLab(k).setBackStyle(1);
}

// The name box stays inside the window.
void console::CallPanel::CheckLab() {
    const double s = ScaleFactor;
    if (controls.CallLab.Left() < 50) controls.CallLab.setLeft(0);
    if (controls.CallLab.Left() > floor_.Width() - 2750 * s) controls.CallLab.setLeft(floor_.Width() - 2750 * s);
}

QPointF console::CallPanel::labelPlace(int index) const {
    CallPanelControls* self = &controls;
    const Label& l = self->CLab(index);
    const int panel = PanelOf(index);
    double x = l.Left(), y = l.Top();
    if (panel == 0) {
        x += self->CFrame(0).Left();
        y += self->CFrame(0).Top();
        return {x, y};
    }
    x += controls.LabFrame.Left();
    y += controls.LabFrame.Top();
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
    return &controls.CFrame(n);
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
    controls.VList.setVisible(false);
    for (int i = 1; i <= 5; ++i)
        if (controls.CFrame(i).BackColor() == console::ColourEditPanel) return;
    const bool wide = controls.SCheck.Value() == 1;
    const double s = ScaleFactor;
    switch (index) {
    case 1:
        if (!wide) controls.CFrame(3).setVisible(false);
        controls.CFrame(1).setWidth(2850 * s);
        controls.CFrame(1).setVisible(true);
        break;
    case 2:
        controls.CmFrame.setVisible(false);
        controls.CFrame(2).setVisible(true);
        break;
    case 3:
        if (!wide) controls.CFrame(1).setVisible(false);
        controls.CFrame(3).setWidth(2850 * s);
        controls.CFrame(3).setVisible(true);
        break;
    case 8:
        controls.CFrame(2).setVisible(false);
        controls.CmFrame.setVisible(true);
        break;
    default:
        break;
    }
}

QString console::CallPanel::CmListTip() const {
    if (controls.CmList.ListCount() > 0) return QString();
    if (!controls.RCheck(8).Value()) return QStringLiteral("TICK CUST IN OPTIONS TO LIST YOUR OWN CALLS");
    return QStringLiteral("NONE OF YOUR OWN CALLS STARTS FROM THIS FORMATION");
}

void console::CallPanel::ShowCmHint() {
    const bool off = !floor_.IsRectangle() && controls.RCheck(8).Value() != 1 && controls.CmList.ListCount() == 0;
    CmHint.setVisible(off);
    if (off)
        if (QWidget* w = CmHint.widget()) w->raise();
    controls.CmList.setToolTipText(CmListTip());
}

void console::CallPanel::RefreshFrames() {
    controls.LabFrame.Refresh();
    for (int i = 0; i <= 5; ++i) controls.CFrame(i).Refresh();
    controls.OFrame.Refresh();
    controls.CmFrame.Refresh();
    controls.ListFrame.Refresh();
}

void console::CallPanel::onCFrameClick(int16_t) {
    controls.VList.setVisible(false);
    availability.CloseVariantList();
    controls.VList.Clear();
    RefreshFrames();
}

void console::CallPanel::onCFrameMouseMove() {
    if (controls.CallLab.Visible()) controls.CallLab.setVisible(false);
}
