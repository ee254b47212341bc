// The view panel: colour views, colour table, scale labels, speed dial and calibration.
#include "console/ViewPanel.h"

#include "engine/DancerColours.h"
#include "engine/Display.h"
#include "engine/FloorHost.h"
#include "engine/FloorPacing.h"
#include "platform/ports/Ports.h"
#include "shell/Globals.h"

namespace console {

using Label = platform::ui::Label;

ViewPanel::ViewPanel(Display& floor) : floor_(floor) {
    Display& d = floor_;
    d.VLab.on(&Label::onClick, [this](int i) { onVLabClick(static_cast<int16_t>(i)); });
    d.VLab.on(&Label::onDblClick, [this](int i) { onVLabDblClick(static_cast<int16_t>(i)); });
    d.ColTab.onClick = [this] { onColTabClick(); };
    d.BWCheck.onClick = [this] { onBWCheckClick(); };
    d.GRCheck.onClick = [this] { onGRCheckClick(); };
    d.SclLab.on(&Label::onClick, [this](int i) { onSclLabClick(static_cast<int16_t>(i)); });
    d.CalibLab.onClick = [this] { onCalibLabClick(); };
    d.SpeedScroll.onChange = [this] { onSpeedScrollChange(); };
}

// ---- Colour views ------------------------------------------------------------------------------------

void ViewPanel::ColDef(int16_t table) { BaseColour = engine::DefaultColours(table); }

void ViewPanel::ColRand() {
    platform::Random& rnd = platform::Ports::random();
    rnd.Randomize(platform::GetTickCount());
    BaseColour = engine::RandomColours(rnd);
}

void ViewPanel::ColSet(int16_t view) {
    Display& d = floor_;
    DancerColour = engine::ViewColours(view, BaseColour, d.GRCheck.Value(), DancerColour);
    ColTag();
    if (DancerDrawStyle >= 0 && DancerDrawStyle <= 7 && d.VLab.exists(DancerDrawStyle))
        d.VLab(DancerDrawStyle).setBackColor(Display::Selected);
    if (!SuppressEvents) d.RepaintForView();
}

void ViewPanel::ColTag() {
    const QString text = engine::ColourSchemeText(DancerDrawStyle, DancerColour);
    floor_.VLab(0).setTag(text);
    floor_.DCol.setCaption(text);
}

void ViewPanel::onVLabClick(int16_t index) {
    Display& d = floor_;
    if (index == 7) {
        ColRand();
        if (DancerDrawStyle > 0) ColSet(DancerDrawStyle);
        return;
    }
    if (index < 0 || index > 6 || d.VLab(index).BackColor() == Display::NotApplicable) return;
    for (int i = 0; i <= 5; ++i) d.VLab(i).setBackColor(Display::Available);
    d.VLab(index).setBackColor(Display::Selected);
    d.VLab(6).setBackColor(DancerDrawStyle != 0 ? Display::Available : Display::NotApplicable);
    const auto next = engine::NextDrawStyle(index, DancerDrawStyle);
    if (!next) return;
    DancerDrawStyle = static_cast<int16_t>(*next);
    if (index >= 1 && BaseColour[1] == 0) {
        ColSet(DancerDrawStyle);
        ColDef(static_cast<int16_t>(d.ColTab.Tag().toInt()));
    }
    ColSet(index == 6 ? DancerDrawStyle : index);
}

void ViewPanel::onVLabDblClick(int16_t index) {
    if (index == 7) ColDef(static_cast<int16_t>(floor_.ColTab.Tag().toInt()));
}

void ViewPanel::onColTabClick() {
    if (SuppressEvents) return;
    int table = floor_.ColTab.Tag().toInt() + 1;
    if (table > 6) table = 1;
    SetColourTable(static_cast<int16_t>(table));
    floor_.host->ValSave(15, table);
    onVLabClick(1);
}

void ViewPanel::SetColourTable(int16_t table) {
    if (table < 1 || table > 6) table = 1;
    floor_.ColTab.setTag(QString::number(table));
    floor_.ColTab.setCaption(QStringLiteral("COL %1").arg(table));
    ColDef(table);
}

void ViewPanel::onBWCheckClick() {
    if (SuppressEvents) return;
    DancerColourOffset = floor_.BWCheck.Value() == 1 ? 2000 : 0;
    onVLabClick(0);
}

void ViewPanel::onGRCheckClick() {
    if (DancerDrawStyle < 0) return;
    ColSet(DancerDrawStyle);
}

// The scale labels run the main frame's scale commands; the marked one is the size in use.
void ViewPanel::onSclLabClick(int16_t index) {
    if (index < 0 || index > 3 || Display::IsSelected(floor_.SclLab(index))) return;
    floor_.host->ScaleCommand(index);
}

// ---- Speed dial and calibration ------------------------------------------------------------------

void ViewPanel::onSpeedScrollChange() {
    Display& d = floor_;
    if (d.IsRectangle()) {
        if (SuppressEvents || !d.host->HasSquare()) return;
        d.host->Square().SpeedScroll.setValue(d.SpeedScroll.Value());
        return;
    }
    if (d.host->HasMainFrame()) d.host->SpeedChanged();
}

void ViewPanel::onCalibLabClick() {
    // The question tells how long the run takes, measured on the sample routine: the database is
    // held first, and under another program's lock nothing is asked (the action says why once).
    if (!floor_.IsRectangle() && !floor_.holdReads(QStringLiteral("Modules"))) return;
    MessageText = QStringLiteral("The speed dial needs to be calibrated to show approximate beats per minute. "
                                 "This will take about %1.\r\n\r\nDo you want this performed now?")
                      .arg(CalibrationTimeText());
    MessageCode = QStringLiteral("0001124");
    floor_.host->MsgOn();
    if (MessageResult == 7) return;
    floor_.Calibrate();
    // The run goes on from the end of each animation: a one-frame redraw starts it.
    if (CalibrationStep == 1) floor_.Repaint();
}

// How long the calibration of this floor takes: its sample routine once in the checker view, and
// once more in the 3D view when that can be measured.
QString ViewPanel::CalibrationTimeText() {
    Display& d = floor_;
    int beats = 0, calls = 0;
    if (!d.IsRectangle()) engine::Raise(d.events.sampleRoutineMeasured, beats, calls);
    if (beats <= 0) beats = 300;   // a routine that cannot be read here: the usual length
    const int minutes = engine::CalibrationMinutes(beats, calls, d.DDDAvailable && d.DDDAvailable() ? 2 : 1);
    return minutes == 1 ? QStringLiteral("1 minute") : QStringLiteral("%1 minutes").arg(minutes);
}

}  // namespace console
