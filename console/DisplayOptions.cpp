// Display: the options panel "CALL OPTIONS" (ListFrame) - the level boxes, LABEL MODE / LIST
// MODE, the key options, WIDE, "SMART" CALLS and VOICE COMMANDS - and the switch between the label
// frame and the call list (SetCMode, OptClick).
//
// The option controls exist from the window's construction: start-up gives them their stored
// values before the window is set up, and the set-up below only places and captions them.
#include "engine/Display.h"

#include "console/CallOptions.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/MainFrame.h"

namespace {

template <class C> void Captioned(C& c, const QString& text, double l, double t, double w, double h = 210) {
    c.setCaption(text);
    c.setFontSize(7);
    c.Move(l, t, w, h);
}

}  // namespace

void Display::BuildOptionsPanel() {
    ListFrame.setCaption(QStringLiteral("CALL OPTIONS"));
    ListFrame.setBackColor(0xF0F0F0);
    ListFrame.Move(7425, 45, 4605, 8445);
    ListFrame.setVisible(false);
    const struct {
        int index;
        const char* caption;
        double left, width;
    } levels[] = {{1, "MS", 180, 650}, {2, "PLUS", 850, 700}, {3, "A1", 1570, 600},
                  {4, "A2", 2190, 600}, {7, "EXTRA", 2810, 850}, {8, "CUST", 3680, 800}};
    for (const auto& b : levels) Captioned(RCheck(b.index), QString::fromLatin1(b.caption), b.left, 210, b.width);

    LModeFrame.setBackColor(0xF0F0F0);
    LModeFrame.Move(180, 450, 1950, 560);
    Captioned(LOpt(5), QStringLiteral("LABEL MODE"), 90, 90, 1750);
    Captioned(LOpt(6), QStringLiteral("LIST MODE"), 90, 310, 1750);
    KeyFrame.setCaption(QStringLiteral("KEY OPTIONS"));
    KeyFrame.setBackColor(0xF0F0F0);
    KeyFrame.Move(2220, 450, 2250, 800);
    Captioned(KOpt(9), QStringLiteral("VELQUORIN"), 90, 200, 2000);
    Captioned(KOpt(10), QStringLiteral("CUSTOM"), 90, 395, 2000);
    Captioned(KOpt(11), QStringLiteral("FULL NAME"), 90, 590, 2000);
    Captioned(SCheck, QStringLiteral("WIDE"), 180, 1050, 700);
    Captioned(ACheck, QStringLiteral("\"SMART\" CALLS"), 900, 1050, 1250);
    Captioned(KCheck, QStringLiteral("VOICE COMMANDS"), 180, 1260, 1950);
    CList.setFontSize(7);
    CList.setBackColor(0xF0F0F0);
    CList.Move(180, 1500, 4275, 6465);
    SizeLab.setFontSize(7);
    SizeLab.setVisible(false);
    // The panel's command labels beneath the list: OK closes the panel, Edit opens the shortcut
    // editor, All lists every call, Copy copies the list.
    const struct {
        int index;
        double left;
    } commands[] = {{25, 180}, {26, 1080}, {31, 1980}, {32, 2880}};
    for (const auto& c : commands) {
        platform::ui::Label& l = CmdLab(c.index);
        PutIn(l, ListFrame);
        l.Move(c.left, 8010, 800, 300);
        l.setVisible(true);
    }

    // Exactly one mode and one name option is selected, also without a stored option row.
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    if (!LOpt(5).Value() && !LOpt(6).Value()) LOpt(5).setValue(true);
    if (!KOpt(9).Value() && !KOpt(10).Value() && !KOpt(11).Value()) KOpt(9).setValue(true);
    SuppressEvents = keep;

    RCheck.on(&platform::ui::CheckBox::onClick, [this](int i) { onRCheckClick(static_cast<int16_t>(i)); });
    LOpt.on(&platform::ui::OptionButton::onClick, [this](int i) { onLOptClick(static_cast<int16_t>(i)); });
    KOpt.on(&platform::ui::OptionButton::onClick, [this](int i) {
        if (!SuppressEvents) SetCMode(static_cast<int16_t>(i));
    });
    SCheck.onClick = [this] { onSCheckClick(); };
    ACheck.onClick = [this] { onACheckClick(); };
    KCheck.onClick = [this] { onKCheckClick(); };
    OptLab.onClick = [this] { onOptLabClick(); };
}

// Display::SetCMode: index 0 shows the label frame or the call list by the mode; any other index
// is the option control that changed, and the options are stored as key 30.
void Display::SetCMode(int16_t index) {
    GreyKeyOptions();
    if (index == 0) {
        if (!LOpt(6).Value()) {
            ListFrame.setVisible(false);
            CList.Clear();
            CList.setBackColor(0xF0F0F0);
            LabFrame.setVisible(true);
            LabFrame.Refresh();
        } else {
            LabFrame.setVisible(false);
            ListFrame.setVisible(true);
        }
        return;
    }
    const int16_t keep = SuppressEvents;
    if (LOpt(5).Value()) {
        SCheck.setEnabled(true);
        if (KOpt(10).Value() || KOpt(11).Value()) {
            SuppressEvents = -1;
            KOpt(9).setValue(true);
            SuppressEvents = keep;
        }
    } else {
        SuppressEvents = -1;
        SCheck.setValue(0);
        SuppressEvents = keep;
        SCheck.setEnabled(false);
        if (isVisible()) {
            ApplyWideLayout(false);
            forms().mainFrame().ChScreen(IsRectangle() ? 2 : 1);
        }
        forms().mainFrame().ValSave(11, 0);
    }
    GreyKeyOptions();
    console::CallModeControls c;
    for (int i : {1, 2, 3, 4, 7, 8}) c.ticked[i] = RCheck(i).Value() == 1;
    c.ticked[5] = LOpt(5).Value();
    c.ticked[6] = LOpt(6).Value();
    for (int i : {9, 10, 11}) c.ticked[i] = KOpt(i).Value();
    forms().mainFrame().ValSave(30, console::CallModeValue(c));
    if (index == 1 || index == 2 || index == 3 || index == 4 || index == 7 || index == 8) LevelsChanged = -1;
}

// LABEL MODE always types the short names on the labels: CUSTOM and FULL NAME are greyed there,
// and their tips say why.
void Display::GreyKeyOptions() {
    const bool labels = !LOpt(6).Value();
    for (int k : {10, 11}) {
        KOpt(k).setEnabled(!labels);
        KOpt(k).setToolTipText(labels ? (k == 10 ? QStringLiteral("LABEL MODE TYPES THE SHORT NAMES ON THE LABELS AND THE "
                                                                  "FULL NAMES; CHOOSE LIST MODE TO TYPE YOUR CUSTOM SHORTCUTS")
                                                 : QStringLiteral("LABEL MODE TYPES THE SHORT NAMES ON THE LABELS AND THE "
                                                                  "FULL NAMES; CHOOSE LIST MODE TO LIST THE FULL NAMES"))
                                      : QString());
    }
}

// Display::OptClick: the options panel takes the place of the label frame.
void Display::OptClick() {
    const double s = ScaleFactor;
    VList.setVisible(false);
    LabFrame.setVisible(false);
    ListFrame.Move(7425 * s, 45 * s, 4605 * s, 8445 * s);
    ListFrame.setVisible(true);
    ListFrame.ZOrder(0);
    if (!LOpt(6).Value() && CList.ListCount() == 0) {
        CList.AddItem(QStringLiteral("   "));
        CList.AddItem(QStringLiteral("  CLICK OK OR SELECT LIST MODE TO USE CALL LIST"));
    }
}

void Display::onOptLabClick() { OptClick(); }

void Display::onLOptClick(int16_t index) {
    if (SuppressEvents) return;
    if (!LOpt(5).Value() && !LOpt(6).Value()) {
        SuppressEvents = -1;
        LOpt(5).setValue(true);
        SuppressEvents = 0;
    }
    SetCMode(index);
    // LIST MODE runs the "OK" command at once: the list is shown and filled.
    if (index == 6) onCmdLabClick(25);
}

// WIDE is stored at once; the layout changes when the main frame shows the floor again (the
// options panel's OK).
// The rectangle's WIDE box passes its value to the square's, whose handler stores key 11.
void Display::onSCheckClick() {
    if (SuppressEvents) return;
    if (IsRectangle()) {
        if (forms().hasDisplay()) forms().display().SCheck.setValue(SCheck.Value());
        return;
    }
    forms().mainFrame().ValSave(11, SCheck.Value() == 1 ? 1 : 0);
}

// A level box: the options are stored and the labels (LABEL MODE) or the call list (LIST MODE)
// follow the levels at once.
void Display::onRCheckClick(int16_t index) {
    if (SuppressEvents) return;
    SetCMode(index);
    if (!LOpt(5).Value()) {
        ListActs();
    } else {
        const int16_t formID = static_cast<int16_t>(FormList.Tag().toInt());
        MarkCalls(formID);
        CheckActs();
        ChkOut(formID);
    }
    if (VoiceState > 0) VoiceSend(QStringLiteral("P"));   // the voice companion's levels
}

// "SMART" CALLS: stored as key 12; the call list shows its near misses from the next rebuild on.
void Display::onACheckClick() {
    if (SuppressEvents) return;
    forms().mainFrame().ValSave(12, ACheck.Value() == 1 ? 1 : 0);
    if (ListModeOn() || CurrentFloor == 5) ListActs();
}

// VOICE COMMANDS: stored as key 21; the call list shows the spoken names while it is ticked.
// The rectangle's box (FULL CALL NAMES) stores nothing: it takes the square's value when shown.
void Display::onKCheckClick() {
    if (SuppressEvents) return;
    if (!IsRectangle()) forms().mainFrame().ValSave(21, KCheck.Value() == 1 ? 1 : 0);
    ListActs();
}

// ---- The options as the router, the lists and keyboard calling read them -------------------------

// The rectangle types with the square's key option: its own KOpt buttons are not copied.
int16_t Display::KeyOption() {
    if (IsRectangle() && forms().hasDisplay()) return forms().display().KeyOption();
    for (int16_t k : {9, 10, 11})
        if (KOpt(k).Value()) return k;
    return 0;
}

bool Display::ListModeOn() { return LOpt(6).Value(); }
bool Display::SmartCallsOn() { return ACheck.Value() == 1; }
bool Display::VoiceNamesOn() { return KCheck.Value() == 1; }

bool Display::LevelTicked(int16_t cgroup) {
    switch (cgroup) {
    case 1: case 2: case 3: case 4: case 7: case 8: return RCheck(cgroup).Value() == 1;
    default: return false;
    }
}

bool Display::WideLayout() { return SCheck.Value() == 1 && SCheck.Enabled(); }
