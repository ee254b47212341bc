// Display: the call labels and their level panels - building the panels, filling the labels from
// table Calls, placing them from the Fields rows, the click on a label, the variant list of a
// family, the name box of Shift-click help, the level tabs and the panels' repainting.
//
// The availability of the calls (Tags and colours) is worked out by console::Availability and
// put on the labels by console/DisplayAvailability.cpp.
#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "links/SessionRules.h"

#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"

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

// Moves a control's window into another container: the call labels, the inner level panels and
// the options panel's command labels live in panels that their control arrays do not name.
// Geometry stays relative to the new container.
void Display::PutIn(platform::ui::Control& c, platform::ui::Container& box) {
    QWidget* w = c.widget();
    if (!w || !box.containerWidget()) return;
    w->setParent(box.containerWidget());
    c.Move(c.Left(), c.Top(), c.Width(), c.Height());
    c.setVisible(c.Visible());
}

console::CallCatalog& Display::catalog() {
    if (!catalog_) {
        Logo& logo = forms().logo();
        catalog_ = std::make_unique<console::CallCatalog>(logo.ClData, MoveCursor(),
                                                           IsRectangle() ? QStringLiteral("HexMoves") : QStringLiteral("Moves"));
    }
    return *catalog_;
}

// ---- Building the panels -------------------------------------------------------------------------

void Display::BuildCallPanels() {
    LabFrame.setBorderStyle(0);
    LabFrame.setBackColor(0xF0F0F0);
    for (int i = 0; i <= 5; ++i) {
        platform::ui::Frame& f = CFrame(i);
        f.setBorderStyle(i == 0 ? 1 : 0);
        f.setBackColor(i == 0 ? 0xF0F0F0 : kTabColour[i == 4 || i == 5 ? 3 : i]);
    }
    CFrame(0).setCaption(QStringLiteral("CALLS"));
    for (int i = 1; i <= 3; ++i) PutIn(CFrame(i), LabFrame);
    PutIn(CFrame(4), CFrame(3));
    PutIn(CFrame(5), CFrame(3));

    const struct {
        int index;
        const char* caption;
        double left;
    } tabs[] = {{1, "MS", 90}, {3, "A", 840}, {2, "PLUS", 2970}, {8, "CUST", 3720}};
    for (const auto& t : tabs) {
        Label& l = SLab(t.index);
        l.setCaption(QString::fromLatin1(t.caption));
        l.setAlignment(2);
        l.setBorderStyle(1);
        l.setFontSize(7);
        l.setFontBold(true);
        l.setBackColor(kTabColour[t.index]);
        l.Move(t.left, 45, 720, 240);
    }

    OFrame.setCaption(QStringLiteral("EXTRA"));
    OFrame.setBackColor(0xF0F0F0);
    OList.setSorted(true);
    OList.setFontSize(7);
    CmFrame.setCaption(QStringLiteral("CUSTOM"));
    CmFrame.setBackColor(kTabColour[8]);
    CmList.setSorted(true);
    CmList.setFontSize(7);
    CmFrame.setVisible(false);
    VList.setFontSize(7);
    VList.setVisible(false);
    CallLab.setFontSize(7);
    CallLab.setLocked(true);
    CallLab.setVisible(false);
    KList.setSorted(true);
    KList.setVisible(false);

    // The labels: created in their panels; SizeFields places labels 5..336 from the layout rows.
    for (int k = 0; k < kLabels; ++k) {
        Label& l = CLab(k);
        PutIn(l, CFrame(PanelOf(k)));
        l.setFontSize(7);
        l.setBackStyle(0);
        l.setBackColor(0xFFFFFF);
        if (k > 4) l.Move(60, 60, 900, 225);
    }
    CLab.on(&Label::onClick, [this](int i) { onCLabClick(static_cast<int16_t>(i)); });
    CLab.on(&Label::onMouseDown, [this](int i, int button, int shift, double x, double y) {
        onCLabMouseDown(static_cast<int16_t>(i), button, shift, x, y);
    });
    CLab.on(&Label::onDblClick, [this](int i) { parts->layout.onCLabDblClick(static_cast<int16_t>(i)); });
    SLab.on(&Label::onDblClick, [this](int i) { parts->layout.onSLabDblClick(static_cast<int16_t>(i)); });
    SLab.on(&Label::onClick, [this](int i) { onSLabClick(static_cast<int16_t>(i)); });
    CFrame.on(&platform::ui::Frame::onClick, [this](int i) { onCFrameClick(static_cast<int16_t>(i)); });
    CFrame(0).onMouseMove = [this](int, int, double, double) { onCFrameMouseMove(); };
    PlaceCallPanels();
}

// The panels' places (twips at 100 %). MS and A share one place; in the WIDE layout A stands
// beside MS and the label frame widens by one panel. PLUS and CUST share one place.
void Display::PlaceCallPanels() {
    LabFrame.Move(7425, 45, 4605, 8445);
    CFrame(0).Move(5760, 60, 1620, 2085);
    CFrame(1).Move(90, 330, 2850, 8030);
    CFrame(2).Move(2970, 330, 1545, 5800);
    CFrame(3).Move(90, 330, 2850, 8030);
    CFrame(4).Move(0, 0, 2850, 4420);
    CFrame(5).Move(0, 4420, 2850, 3610);
    CmFrame.Move(2970, 330, 1545, 5800);
    CmList.Move(60, 210, 1425, 5520);
    OFrame.Move(2970, 6180, 1545, 2180);
    OList.Move(60, 210, 1425, 1900);
    ApplyWideLayout(WideLayout());
    CallLab.Move(0, 0, 2000, 285);
}

// The WIDE layout shows the A panel beside the MS panel in a wider label frame; the narrow one
// puts it back onto the MS panel's place (showing MS when both were shown). Lengths at the
// current scale.
void Display::ApplyWideLayout(bool wide) {
    const double s = ScaleFactor;
    if (wide) {
        SLab(3).setLeft(4545 * s);
        CFrame(3).setLeft(4545 * s);
        CFrame(1).setVisible(true);
        CFrame(3).setVisible(true);
        LabFrame.setWidth(7605 * s);
    } else {
        SLab(3).setLeft(840 * s);
        CFrame(3).setLeft(CFrame(1).Left());
        if (CFrame(1).Visible() == CFrame(3).Visible()) {
            CFrame(1).setVisible(true);
            CFrame(3).setVisible(false);
        }
        LabFrame.setWidth(4605 * s);
    }
    WideShown = wide;
}

// ---- Filling the labels ------------------------------------------------------------------------------

// Display::CallLabs: captions, tool tips, borders, marks and visibility from table Calls. The
// calls are read afresh: this runs at set-up and whenever the call tables changed. The moves of
// every formation are read here too, before the caller reaches any formation.
void Display::CallLabs() {
    if (LabelEditOn) return;
    catalog().Invalidate();
    FillCallLabs();
}

// At set-up the calls are read afresh, but moves read ahead while the splash waited are kept
// (nothing wrote the moves table since, or they are read again).
void Display::SetUpCallLabs() {
    if (LabelEditOn) return;
    catalog().InvalidateCalls();
    FillCallLabs();
}

void Display::ReadMovesAhead() { catalog().ReadMoves(); }

void Display::FillCallLabs() {
    catalog().ReadMoves();
    availability.CallLabs(catalog(), IsRectangle());
    for (int k = 0; k < kLabels; ++k) {
        const console::CallLabel& m = availability.labels[k];
        Label& l = CLab(k);
        l.setVisible(m.visible);
        l.setBackStyle(0);
        l.setBorderStyle(m.border ? 1 : 0);
        l.setCaption(m.caption);
        l.setToolTipText(m.toolTip);
    }
    OList.Clear();
    OList.setBackColor(0xFFFFFF);
    CmList.Clear();
    CmList.setBackColor(0xFFFFFF);
    RefreshFrames();
}

// ---- Clicking a label ------------------------------------------------------------------------------

void Display::onCLabMouseDown(int16_t index, int button, int shift, double x, double y) {
    if (shift == 1) {   // Shift alone: the click that follows shows the call's name
        ShiftTip = -1;
        return;
    }
    parts->layout.GripLabel(index, button, x, y);
}

void Display::onCLabClick(int16_t index) {
    if (index < 0 || index >= kLabels) return;
    Label& l = CLab(index);
    auto closeList = [this] {
        VList.setVisible(false);
        VList.Clear();
        availability.CloseVariantList();
        LabFrame.Refresh();
    };
    if (ShiftTip) {
        // The name box: the call's full name next to the label, hidden again after a second.
        CallLab.setText(QString());
        if (index > 4) {
            const int32_t m = l.Tag().toInt();
            if (m == 0) {
                ShiftTip = 0;
                return;
            }
            Logo& logo = forms().logo();
            logo.CallOpen(static_cast<int16_t>(m / 1000));
            const bool found = !CancelFlag;
            CancelFlag = 0;
            if (found) {
                const QString name = logo.ClData.text("Name");
                if (name.isEmpty()) return;
                CallLab.setText(name);
            }
        } else {
            CallLab.setText(availability.labels[index].toolTip);
        }
        const QPointF p = labelPlace(index);
        CallLab.Move(p.x() + l.Width() - 2000 * ScaleFactor, p.y() - 280 * ScaleFactor, 2000 * ScaleFactor,
                     285 * ScaleFactor);
        CallLab.setVisible(true);
        CallLab.ZOrder(0);
        CheckLab();
        // Logo's one-second timer hides the name box again.
        Logo& logo = forms().logo();
        logo.CTimer.setEnabled(false);
        logo.CTimer.setEnabled(true);
        ShiftTip = 0;
        return;
    }
    if (LabelEditOn) return;
    if (index > 3 && (l.BackStyle() == 0 || l.BackColor() == console::ColourNotForActives)) {
        closeList();
        RefreshFrames();
        return;
    }
    if (index > 3 && availability.VListOwner == index && VList.Visible()) {
        closeList();
        return;
    }
    if (l.BorderStyle() == 1) {
        // A family head: its variants, callable ones trimmed, not-callable ones with three blanks.
        VList.setVisible(false);
        VList.Clear();
        if (!availability.OpenVariantList(catalog(), index, selection())) {
            availability.CloseVariantList();
            return;
        }
        VList.SetItems(availability.VList);
        const double s = ScaleFactor;
        const double w = VList.Width() > 0 ? VList.Width() : 1400 * s;
        const double h = VList.ListCount() * 210 * s;
        const QPointF p = labelPlace(index);
        double left, top = p.y();
        if (index == 4) {
            left = p.x() + l.Width();
        } else {
            left = p.x() - w;
            if (left < LabFrame.Left() + w) left = p.x() + l.Width();
            if (top > LabFrame.Height() - h) top = LabFrame.Height() - h;
        }
        VList.Move(left, top, w, h);
        VList.setVisible(true);
        VList.ZOrder(0);
        return;
    }
    closeList();
    floor.CallSource = index;
    const int32_t m = l.Tag().toInt();
    if (ChatTakesCall(links::SessionCallCode(m))) return;   // a client waits for its host to decide
    CallNode(m);
}

// The name box stays inside the window.
void Display::CheckLab() {
    const double s = ScaleFactor;
    if (CallLab.Left() < 50) CallLab.setLeft(0);
    if (CallLab.Left() > Width() - 2750 * s) CallLab.setLeft(Width() - 2750 * s);
}

QPointF Display::labelPlace(int index) const {
    auto* self = const_cast<Display*>(this);
    const Label& l = self->CLab(index);
    const int panel = PanelOf(index);
    double x = l.Left(), y = l.Top();
    if (panel == 0) {
        x += self->CFrame(0).Left();
        y += self->CFrame(0).Top();
        return {x, y};
    }
    x += LabFrame.Left();
    y += LabFrame.Top();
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
platform::ui::Frame* Display::LabelPanel(int16_t n) {
    if (n < 0 || n > 5) return nullptr;
    return &CFrame(n);
}

Label* Display::GenericLab(int16_t n) {
    if (n >= 1 && n <= 7) return &ALab(n);
    switch (n) {
    case 11: return &SweepLab;
    case 12: return &HomeLab;
    case 13: return &PRHomeLab;
    default: return nullptr;
    }
}

// ---- Tabs and panels -----------------------------------------------------------------------------

void Display::onSLabClick(int16_t index) {
    VList.setVisible(false);
    for (int i = 1; i <= 5; ++i)
        if (CFrame(i).BackColor() == console::ColourEditPanel) return;
    const bool wide = SCheck.Value() == 1;
    const double s = ScaleFactor;
    switch (index) {
    case 1:
        if (!wide) CFrame(3).setVisible(false);
        CFrame(1).setWidth(2850 * s);
        CFrame(1).setVisible(true);
        break;
    case 2:
        CmFrame.setVisible(false);
        CFrame(2).setVisible(true);
        break;
    case 3:
        if (!wide) CFrame(1).setVisible(false);
        CFrame(3).setWidth(2850 * s);
        CFrame(3).setVisible(true);
        break;
    case 8:
        CFrame(2).setVisible(false);
        CmFrame.setVisible(true);
        break;
    default:
        break;
    }
}

void Display::RefreshFrames() {
    LabFrame.Refresh();
    for (int i = 0; i <= 5; ++i) CFrame(i).Refresh();
    OFrame.Refresh();
    CmFrame.Refresh();
    ListFrame.Refresh();
}

void Display::onCFrameClick(int16_t) {
    VList.setVisible(false);
    availability.CloseVariantList();
    VList.Clear();
    RefreshFrames();
}

void Display::onCFrameMouseMove() {
    if (CallLab.Visible()) CallLab.setVisible(false);
}
