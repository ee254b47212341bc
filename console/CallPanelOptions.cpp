// console::CallPanel: the options panel "CALL OPTIONS" (ListFrame) - the level boxes, LABEL MODE / LIST
// MODE, the key options, WIDE, "SMART" CALLS and VOICE COMMANDS - and the switch between the label
// frame and the call list (SetCMode, OptClick).
//
// The option controls exist from the window's construction: start-up gives them their stored
// values before the window is set up, and the set-up below only places and captions them.
#include "console/CallPanel.h"

#include "console/CallOptions.h"
#include "console/CommandRouter.h"
#include "console/ConsoleHost.h"
#include "console/VoiceLink.h"
#include "engine/Display.h"
#include "engine/FloorHost.h"
#include "platform/db/BusyWatch.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"

namespace {

template <class C> void Captioned(C& c, const QString& text, double l, double t, double w, double h = 210) {
    c.setCaption(text);
    c.setFontSize(7);
    c.Move(l, t, w, h);
}

}  // namespace

void console::CallPanel::BuildOptionsPanel() {
    controls.ListFrame.setCaption(QStringLiteral("CALL OPTIONS"));
    controls.ListFrame.setBackColor(0xF0F0F0);
    controls.ListFrame.Move(7425, 45, 4605, 8445);
    controls.ListFrame.setVisible(false);
    const struct {
        int index;
        const char* caption;
        double left, width;
    } levels[] = {{1, "MS", 180, 650}, {2, "PLUS", 850, 700}, {3, "A1", 1570, 600},
                  {4, "A2", 2190, 600}, {7, "EXTRA", 2810, 850}, {8, "CUST", 3680, 800}};
    for (const auto& b : levels) Captioned(controls.RCheck(b.index), QString::fromLatin1(b.caption), b.left, 210, b.width);

    controls.LModeFrame.setBackColor(0xF0F0F0);
    controls.LModeFrame.Move(180, 450, 1950, 560);
    Captioned(controls.LOpt(5), QStringLiteral("LABEL MODE"), 90, 90, 1750);
    Captioned(controls.LOpt(6), QStringLiteral("LIST MODE"), 90, 310, 1750);
    controls.KeyFrame.setCaption(QStringLiteral("KEY OPTIONS"));
    controls.KeyFrame.setBackColor(0xF0F0F0);
    controls.KeyFrame.Move(2220, 450, 2250, 800);
    Captioned(controls.KOpt(9), QStringLiteral("VELQUORIN"), 90, 200, 2000);
    Captioned(controls.KOpt(10), QStringLiteral("CUSTOM"), 90, 395, 2000);
    Captioned(controls.KOpt(11), QStringLiteral("FULL NAME"), 90, 590, 2000);
    Captioned(controls.SCheck, QStringLiteral("WIDE"), 180, 1050, 700);
    Captioned(controls.ACheck, QStringLiteral("\"SMART\" CALLS"), 900, 1050, 1250);
    Captioned(controls.KCheck, QStringLiteral("VOICE COMMANDS"), 180, 1260, 1950);
    controls.CList.setFontSize(7);
    controls.CList.setBackColor(0xF0F0F0);
    controls.CList.Move(180, 1500, 4275, 6465);
    controls.SizeLab.setFontSize(7);
    controls.SizeLab.setVisible(false);
    // The panel's command labels beneath the list: OK closes the panel, Edit opens the shortcut
    // editor, All lists every call, Copy copies the list.
    const struct {
        int index;
        double left;
    } commands[] = {{25, 180}, {26, 1080}, {31, 1980}, {32, 2880}};
    for (const auto& c : commands) {
        platform::ui::Label& l = floor_.CmdLab(c.index);
        platform::ui::PutIn(l, controls.ListFrame);
        l.Move(c.left, 8010, 800, 300);
        l.setVisible(true);
    }

    // Exactly one mode and one name option is selected, also without a stored option row.
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    if (!controls.LOpt(5).Value() && !controls.LOpt(6).Value()) controls.LOpt(5).setValue(true);
    if (!controls.KOpt(9).Value() && !controls.KOpt(10).Value() && !controls.KOpt(11).Value()) controls.KOpt(9).setValue(true);
    SuppressEvents = keep;

    controls.RCheck.on(&platform::ui::CheckBox::onClick, [this](int i) { onRCheckClick(static_cast<int16_t>(i)); });
    controls.LOpt.on(&platform::ui::OptionButton::onClick, [this](int i) { onLOptClick(static_cast<int16_t>(i)); });
    controls.KOpt.on(&platform::ui::OptionButton::onClick, [this](int i) {
        if (!SuppressEvents) SetCMode(static_cast<int16_t>(i));
    });
    controls.SCheck.onClick = [this] { onSCheckClick(); };
    controls.ACheck.onClick = [this] { onACheckClick(); };
    controls.KCheck.onClick = [this] { onKCheckClick(); };
    floor_.OptLab.onClick = [this] { onOptLabClick(); };
}

// CallPanel::SetCMode: index 0 shows the label frame or the call list by the mode; any other index
// is the option control that changed, and the options are stored as key 30.
void console::CallPanel::SetCMode(int16_t index) {
    GreyKeyOptions();
    if (index == 0) {
        if (!controls.LOpt(6).Value()) {
            controls.ListFrame.setVisible(false);
            controls.CList.Clear();
            controls.CList.setBackColor(0xF0F0F0);
            controls.LabFrame.setVisible(true);
            controls.LabFrame.Refresh();
        } else {
            controls.LabFrame.setVisible(false);
            controls.ListFrame.setVisible(true);
        }
        return;
    }
    const int16_t keep = SuppressEvents;
    if (controls.LOpt(5).Value()) {
        controls.SCheck.setEnabled(true);
        if (controls.KOpt(10).Value() || controls.KOpt(11).Value()) {
            SuppressEvents = -1;
            controls.KOpt(9).setValue(true);
            SuppressEvents = keep;
        }
    } else {
        SuppressEvents = -1;
        controls.SCheck.setValue(0);
        SuppressEvents = keep;
        controls.SCheck.setEnabled(false);
        if (floor_.isVisible()) {
            ApplyWideLayout(false);
            near_.host->ChScreen(floor_.IsRectangle() ? 2 : 1);
        }
        near_.host->ValSave(11, 0);
    }
    GreyKeyOptions();
    console::CallModeControls c;
    for (int i : {1, 2, 3, 4, 7, 8}) c.ticked[i] = controls.RCheck(i).Value() == 1;
    c.ticked[5] = controls.LOpt(5).Value();
    c.ticked[6] = controls.LOpt(6).Value();
    for (int i : {9, 10, 11}) c.ticked[i] = controls.KOpt(i).Value();
    near_.host->ValSave(30, console::CallModeValue(c));
    if (index == 1 || index == 2 || index == 3 || index == 4 || index == 7 || index == 8) LevelsChanged = -1;
}

// LABEL MODE always types the short names on the labels: CUSTOM and FULL NAME are greyed there,
// and their tips say why.
void console::CallPanel::GreyKeyOptions() {
    const bool labels = !controls.LOpt(6).Value();
    for (int k : {10, 11}) {
        controls.KOpt(k).setEnabled(!labels);
        controls.KOpt(k).setToolTipText(labels ? (k == 10 ? QStringLiteral("LABEL MODE TYPES THE SHORT NAMES ON THE LABELS AND THE "
                                                                  "FULL NAMES; CHOOSE LIST MODE TO TYPE YOUR CUSTOM SHORTCUTS")
                                                 : QStringLiteral("LABEL MODE TYPES THE SHORT NAMES ON THE LABELS AND THE "
                                                                  "FULL NAMES; CHOOSE LIST MODE TO LIST THE FULL NAMES"))
                                      : QString());
    }
}

// CallPanel::OptClick: the options panel takes the place of the label frame.
void console::CallPanel::OptClick() {
    const double s = ScaleFactor;
    controls.VList.setVisible(false);
    controls.LabFrame.setVisible(false);
    controls.ListFrame.Move(7425 * s, 45 * s, 4605 * s, 8445 * s);
    controls.ListFrame.setVisible(true);
    controls.ListFrame.ZOrder(0);
    if (!controls.LOpt(6).Value() && controls.CList.ListCount() == 0) {
        controls.CList.AddItem(QStringLiteral("   "));
        controls.CList.AddItem(QStringLiteral("  CLICK OK OR SELECT LIST MODE TO USE CALL LIST"));
    }
}

void console::CallPanel::onOptLabClick() { OptClick(); }

void console::CallPanel::onLOptClick(int16_t index) {
    if (SuppressEvents) return;
    if (!controls.LOpt(5).Value() && !controls.LOpt(6).Value()) {
        SuppressEvents = -1;
        controls.LOpt(5).setValue(true);
        SuppressEvents = 0;
    }
    SetCMode(index);
    // LIST MODE runs the "OK" command at once: the list is shown and filled.
    if (index == 6) near_.router->onCmdLabClick(25);
}

// WIDE is stored at once; the layout changes when the main frame shows the floor again (the
// options panel's OK).
// The rectangle's WIDE box passes its value to the square's, whose handler stores key 11.
void console::CallPanel::onSCheckClick() {
    if (SuppressEvents) return;
    if (floor_.IsRectangle()) {
        if (floor_.host->HasSquare())
            if (auto* square = dynamic_cast<CallPanel*>(floor_.host->Square().callPanel))
                square->controls.SCheck.setValue(controls.SCheck.Value());
        return;
    }
    near_.host->ValSave(11, controls.SCheck.Value() == 1 ? 1 : 0);
}

// A level box: the options are stored and the labels (LABEL MODE) or the call list (LIST MODE)
// follow the levels at once.
void console::CallPanel::onRCheckClick(int16_t index) {
    if (SuppressEvents) return;
    SetCMode(index);
    if (!controls.LOpt(5).Value()) {
        ListActs();
    } else {
        const int16_t formID = static_cast<int16_t>(floor_.FormList.Tag().toInt());
        MarkCalls(formID);
        CheckActs();
        floor_.ChkOut(formID);
    }
    if (VoiceState > 0) near_.voice->SendLevels();   // the voice companion's levels
}

// "SMART" CALLS: stored as key 12; the call list shows its near misses from the next rebuild on.
// The setting is held before it is stored and the list read again: under another program's lock
// the box goes back as it was and nothing is listed (the action says why once).
bool console::CallPanel::HoldOrUntick(platform::ui::CheckBox& box) {
    const platform::ConnectionPtr& conn = tables().connection();
    if (!conn || platform::HoldForAction(*conn, QStringLiteral("Options"))) return true;
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    box.setValue(box.Value() == 1 ? 0 : 1);
    SuppressEvents = keep;
    return false;
}

void console::CallPanel::onACheckClick() {
    if (SuppressEvents) return;
    if (!HoldOrUntick(controls.ACheck)) return;
    // Listed before the setting is stored: the list's reads stand under the hold, the write last.
    if (ListModeOn() || CurrentFloor == 5) ListActs();
    near_.host->ValSave(12, controls.ACheck.Value() == 1 ? 1 : 0);
}

// VOICE COMMANDS: stored as key 21; the call list shows the spoken names while it is ticked.
// The rectangle's box (FULL CALL NAMES) stores nothing: it takes the square's value when shown.
void console::CallPanel::onKCheckClick() {
    if (SuppressEvents) return;
    if (!HoldOrUntick(controls.KCheck)) return;
    if (!floor_.IsRectangle()) near_.host->ValSave(21, controls.KCheck.Value() == 1 ? 1 : 0);
    ListActs();
}

// ---- The options as the router, the lists and keyboard calling read them -------------------------


bool console::CallPanel::SmartCallsOn() { return controls.ACheck.Value() == 1; }
bool console::CallPanel::VoiceNamesOn() { return controls.KCheck.Value() == 1; }

bool console::CallPanel::LevelTicked(int16_t cgroup) {
    switch (cgroup) {
    case 1: case 2: case 3: case 4: case 7: case 8: return controls.RCheck(cgroup).Value() == 1;
    default: return false;
    }
}

std::optional<bool> console::CallPanel::LevelBox(int16_t cgroup) {
    if (!controls.RCheck.exists(cgroup)) return std::nullopt;
    return controls.RCheck(cgroup).Value() == 1;
}

void console::CallPanel::TickLevel(int16_t cgroup, bool on) {
    if (controls.RCheck.exists(cgroup)) controls.RCheck(cgroup).setValue(on ? 1 : 0);
}

void console::CallPanel::TickSmartCalls(bool on) { controls.ACheck.setValue(on ? 1 : 0); }
void console::CallPanel::TickVoiceNames(bool on) { controls.KCheck.setValue(on ? 1 : 0); }

void console::CallPanel::TickStartOptions(bool wide, bool smart, bool voiceCommands) {
    controls.SCheck.setValue(wide ? 1 : 0);
    controls.ACheck.setValue(smart ? 1 : 0);
    controls.KCheck.setValue(voiceCommands ? 1 : 0);
}

void console::CallPanel::TickCallModes(const std::array<bool, 12>& ticked) {
    for (int k : {1, 2, 3, 4, 7, 8}) controls.RCheck(k).setValue(ticked[k] ? 1 : 0);
    for (int k : {5, 6}) controls.LOpt(k).setValue(false);
    for (int k : {9, 10, 11}) controls.KOpt(k).setValue(false);
    for (int k : {5, 6})
        if (ticked[k]) controls.LOpt(k).setValue(true);
    for (int k : {9, 10, 11})
        if (ticked[k]) controls.KOpt(k).setValue(true);
}

bool console::CallPanel::WideLayout() { return controls.SCheck.Value() == 1 && controls.SCheck.Enabled(); }
