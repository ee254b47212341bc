// The call-label layout editor of a floor window (see LabelLayoutEditor.h).
#include "console/LabelLayoutEditor.h"

#include "console/CallPanel.h"
#include "console/ConsoleHost.h"
#include "engine/Display.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"

namespace {
constexpr uint32_t EditLabel = 0xF0F0F0;
constexpr uint32_t EditPanel = 0xA0A0A0;
using platform::ui::Label;
}  // namespace

namespace console {

LabelLayoutEditor::LabelLayoutEditor(Display& floor, CallPanelControls& panel)
    : FClose(floor), FCancel(floor), HideLab(floor), floor_(floor), panel_(panel) {}

void LabelLayoutEditor::SetUp() {
    const bool rect = floor_.IsRectangle();
    const struct {
        int panel, frame;          // the tab's number and the frame the buttons stand in
        double save, cancel, top;  // lefts of Save and Cancel, their top
        double hide;               // the left of "HIDE"
    } places[] = {{1, 1, rect ? 2910.0 : 2880.0, rect ? 3675.0 : 3645.0, rect ? 120.0 : 225.0, 3285},
                  {2, 2, 1620, 2385, rect ? 150.0 : 225.0, 2025},
                  {3, 4, 2880, 3645, rect ? 75.0 : 225.0, 3240}};
    auto button = [](Label& l, const char* caption, const char* tip, double left, double top) {
        l.setCaption(QString::fromLatin1(caption));
        l.setAlignment(2);
        l.setBorderStyle(1);
        l.setBackColor(0xFFFFFF);
        l.setFontSize(7);
        l.setToolTipText(QString::fromLatin1(tip));
        l.Move(left, top, 700, 270);
    };
    for (const auto& p : places) {
        platform::ui::Frame* f = near_.calls->LabelPanel(static_cast<int16_t>(p.frame));
        if (!f) continue;
        Label& save = FClose(p.panel);
        platform::ui::PutIn(save, *f);
        button(save, "Save", "SAVE CHANGES", p.save, p.top);
        Label& cancel = FCancel(p.panel);
        platform::ui::PutIn(cancel, *f);
        button(cancel, "Cancel", "QUIT WITHOUT SAVING", p.cancel, p.top);
        Label& hide = HideLab(p.panel);
        platform::ui::PutIn(hide, *f);
        hide.setCaption(QStringLiteral("HIDE"));
        hide.setAlignment(2);
        hide.setBackStyle(0);
        hide.setForeColor(0x808080);
        hide.setFontSize(7);
        hide.Move(p.hide, p.top + 315, 660, 195);
        for (Label* l : {&save, &cancel, &hide}) l->setVisible(true);
    }
    FClose.on(&Label::onClick, [this](int i) { onFCloseClick(static_cast<int16_t>(i)); });
    FCancel.on(&Label::onClick, [this](int i) { onFCancelClick(static_cast<int16_t>(i)); });
}

void LabelLayoutEditor::onSLabDblClick(int16_t index) {
    if (index < 1 || index > 3) return;   // CUST (8) has no label layout
    if (layout_.active()) return;
    if (ScaleFactor != 1) {
        MessageText = QStringLiteral("Scale must be set to 100% to edit labels.");
        MessageCode = QStringLiteral("0001011");
        messageBoxOn();
        return;
    }
    FieldEdit(index, 1);
}

void LabelLayoutEditor::FieldEdit(int16_t panel, int16_t mode) {
    const console::EditRange range = console::EditedLabels(panel);
    if (range.last < range.first) return;
    const bool wide = near_.calls->WideLayout();
    auto framesOf = [this](int p) {
        std::vector<platform::ui::Frame*> out;
        for (int n : p == 3 ? std::vector<int>{3, 4, 5} : std::vector<int>{p})
            if (platform::ui::Frame* f = near_.calls->LabelPanel(static_cast<int16_t>(n))) out.push_back(f);
        return out;
    };
    if (mode == 1) {
        if (layout_.active()) return;
        std::map<int, console::LabelGeometry> before;
        const int first = panel == 1 ? 1 : range.first;   // the generic labels 1..4 move with MS
        for (int n = first; n <= range.last; ++n) {
            if (!panel_.CLab.exists(n)) continue;
            Label& l = panel_.CLab(n);
            before[n] = {l.Left(), l.Top(), l.Width()};
            l.setBackStyle(1);
            l.setBackColor(EditLabel);
        }
        layout_.start(panel, std::move(before));
        if (panel == 1 || panel == 3)
            if (platform::ui::Frame* plus = near_.calls->LabelPanel(2)) plus->setVisible(false);
        for (platform::ui::Frame* f : framesOf(panel)) f->setBackColor(EditPanel);
        if (platform::ui::Frame* f = near_.calls->LabelPanel(panel)) {
            const double plusLeft = near_.calls->LabelPanel(2) ? near_.calls->LabelPanel(2)->Left() : 2970;
            const console::PanelPlace p = console::EditingPlace(panel, wide, plusLeft);
            f->setLeft(p.left);
            // the A panel's own frames widen with it: its strip holds Save, Cancel and the parking place
            for (platform::ui::Frame* g : framesOf(panel)) g->setWidth(p.width);
        }
        for (int i : {panel}) {
            if (FClose.exists(i)) FClose(i).setVisible(true);
            if (FCancel.exists(i)) FCancel(i).setVisible(true);
        }
        LabelEditOn = -1;
        return;
    }
    if (!layout_.active() || layout_.panel() != panel) return;
    if (platform::ui::Frame* plus = near_.calls->LabelPanel(2)) plus->setVisible(true);
    if (mode == 2) {
        SaveFields();
    } else {
        // Every edited label goes back where it stood, those without a row included.
        for (const auto& [n, g] : layout_.before())
            if (panel_.CLab.exists(n)) panel_.CLab(n).Move(g.left, g.top, g.width, panel_.CLab(n).Height());
        SizeFields();
    }
    for (const auto& [n, g] : layout_.before()) {
        if (!panel_.CLab.exists(n)) continue;
        panel_.CLab(n).setBackStyle(0);
        panel_.CLab(n).setBackColor(0xFFFFFF);
    }
    for (platform::ui::Frame* f : framesOf(panel)) f->setBackColor(0xF0F0F0);
    if (platform::ui::Frame* f = near_.calls->LabelPanel(panel)) {
        const console::PanelPlace p = console::NormalPlace(panel, wide);
        f->setLeft(p.left);
        for (platform::ui::Frame* g : framesOf(panel)) g->setWidth(p.width);
    }
    layout_.end();
    LabelEditOn = 0;
    DisplayUnsaved = 0;
    if (static_cast<int16_t>(floor_.FormList.Tag().toInt()) != 0) near_.calls->MarkCalls(static_cast<int16_t>(floor_.FormList.Tag().toInt()));
}

void LabelLayoutEditor::SizeFields() {
    for (const auto& [n, g] : console::LoadLabelRows(tables().FdData)) {
        if (!panel_.CLab.exists(n)) continue;
        const double s = ScaleFactor;
        panel_.CLab(n).Move(g.left * s, g.top * s, g.width * s, 225 * s);
    }
}

// Only the labels of the panel being laid out are written.
void LabelLayoutEditor::SaveFields() {
    std::map<int, console::LabelGeometry> places;
    const double s = ScaleFactor;
    for (const auto& [n, g] : layout_.before()) {
        if (n <= 4 || !panel_.CLab.exists(n) || panel_.CLab(n).BackColor() != EditLabel) continue;
        places[n] = {panel_.CLab(n).Left() / s, panel_.CLab(n).Top() / s, panel_.CLab(n).Width() / s};
    }
    Tables& db = tables();
    int failed = 0;
    console::SaveLabelRows(db.FdData, places, &failed);
    if (failed > 0 && db.FdData.connection())
        near_.host->ReportUnstored(QStringLiteral("The places of %1 call labels").arg(failed),
                                   db.FdData.connection()->lastErrorReason());
}

void LabelLayoutEditor::DropLab(int16_t panel, double x, double y) {
    const int d = layout_.dragged;
    if (!layout_.active() || d == 0 || console::PanelOfLabel(d) != panel || !panel_.CLab.exists(d)) return;
    double width = console::EditingPlace(layout_.panel(), near_.calls->WideLayout()).width, height = 6000;
    if (platform::ui::Frame* f = near_.calls->LabelPanel(panel)) {
        width = f->Width();
        height = f->Height();
    }
    const console::DropPoint p = console::DropPlace(x, y, layout_.gripX, layout_.gripY, width, height);
    panel_.CLab(d).Move(p.left, p.top);
    DisplayUnsaved = -1;
}

void LabelLayoutEditor::onFCloseClick(int16_t index) {
    MessageText = QStringLiteral("Do you want to save the display as it is now?\r\n\r\n-choose 'Cancel' if unsure-");
    MessageCode = QStringLiteral("3012142");
    messageBoxOn();
    if (MessageResult == 6) FieldEdit(index, 2);
    else if (MessageResult == 7) FieldEdit(index, 0);
}

void LabelLayoutEditor::onFCancelClick(int16_t index) { FieldEdit(index, 0); }

void LabelLayoutEditor::GripLabel(int16_t index, int button, double x, double y) {
    if (!LabelEditOn || button != 1) return;
    if (!layout_.before().count(index)) return;   // only the labels of the panel being laid out
    layout_.dragged = index;
    layout_.gripX = std::trunc(x);
    layout_.gripY = std::trunc(y);
}

void LabelLayoutEditor::onCLabDragDrop(int16_t index, double x, double y) {
    if (!panel_.CLab.exists(index) || panel_.CLab(index).BackColor() != EditLabel) return;
    DropLab(static_cast<int16_t>(console::PanelOfLabel(index)), x + panel_.CLab(index).Left(), y + panel_.CLab(index).Top());
}

void LabelLayoutEditor::onCFrameDragDrop(int16_t index, double x, double y) {
    platform::ui::Frame* f = near_.calls->LabelPanel(index);
    if (f && f->BackColor() != EditPanel) return;
    DropLab(index, x, y);
}

void LabelLayoutEditor::onCLabDblClick(int16_t index) {
    if (!LabelEditOn || !panel_.CLab.exists(index) || panel_.CLab(index).BackColor() != EditLabel) return;
    if (!layout_.before().count(index)) return;
    panel_.CLab(index).setWidth(console::NextWidth(panel_.CLab(index).Width()));
    DisplayUnsaved = -1;
}

}  // namespace console
