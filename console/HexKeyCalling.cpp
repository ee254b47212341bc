// console::HexKeyCalling: keyboard calling on the rectangle with its own grammar.
#include "console/HexKeyCalling.h"

#include "console/CallPanel.h"
#include "console/CallingModes.h"
#include "console/ConsoleHost.h"
#include "engine/HexDisp.h"
#include "platform/ports/Ports.h"
#include "shell/Globals.h"

namespace {
// Turns key presses on the rectangle into calls and label clicks. onFormKeyPress and KeyCall
// gather the floor's state through keyContext, let HexKeyStep or HexKeyCall work on typing and
// KeyPending, then carry out the outcome in runKeyOutcome and redraw the typing labels. Input that
// has to wait is remembered in KeyPending until FloorAtRest hands it to KeyCall.
constexpr uint32_t EditorColour = 0xE0FFFF;
}

console::HexKeyCalling::HexKeyCalling(HexDisp& hex, CallPanelControls& panel)
    : KeyCalling(hex, panel), ShortText(hex, true), hex_(hex) {}

void console::HexKeyCalling::SetUpKeys() {
    // Must come first: it gives ANmeLab a click handler and a tool tip, which the lines below
    // replace.
    KeyCalling::SetUpKeys();
    hex_.CTFrame.setVisible(false);
    hex_.ZFrame.setVisible(false);
    // "A" shows the shortcut help while it is held down.
    ANmeLab.onClick = nullptr;
    ANmeLab.setToolTipText(QStringLiteral("HOLD FOR THE SHORTCUTS"));
    ANmeLab.onMouseDown = [this](int, int, double, double) { onANmeLabMouseDown(); };
    ANmeLab.onMouseUp = [this](int, int, double, double) { onANmeLabMouseUp(); };
    QString help = QStringLiteral(
        "GENERAL SHORTCUTS\n"
        "Type the start of a call's short name; Enter calls the call shown (with the standard short "
        "names Space does too).\n"
        "Backspace  takes the last letter back\n"
        "Escape  quits Velquorin\n"
        "Typed while a call dances, it is taken when the call ends.\n\n"
        "RECTANGLE ACTIVES\n"
        "Type the letters, then Enter:\n");
    // Padding to four characters lines the names up: a two-letter shortcut gets two blanks, a
    // longer one than four is kept whole.
    for (const auto& [typed, name] : HexShortcutTable()) help += typed.leftJustified(4, u' ') + name + u'\n';
    ShortText.setText(help);
    ShortText.setLocked(true);
    ShortText.setFontSize(7);
    ShortText.setVisible(false);
}

void console::HexKeyCalling::onANmeLabMouseDown() {
    const double s = ScaleFactor;
    ShortText.Move(1980 * s, 360 * s, 2315 * s, 8085 * s);
    ShortText.setVisible(true);
    ShortText.ZOrder(0);
}

void console::HexKeyCalling::onANmeLabMouseUp() { ShortText.setVisible(false); }

// The look-ups read labels and catalog when the grammar asks, not now. The caller sets kList and
// callNames, and its vectors must outlive the grammar call, since only their addresses are stored.
console::HexKeyContext console::HexKeyCalling::keyContext() {
    HexKeyContext c;
    HexDisp& h = hex_;
    c.keyOption = near_.host->SquareKeyOption();
    c.leaveToControl = near_.modes->ManualOpen() || panel_.CList.BackColor() == EditorColour;   // typing a manual step's name
    c.idle = h.floor.FloorState < 1;
    c.view.centreEight = h.CTFrame.Visible();
    c.view.split = h.ZFrame.Visible();
    c.view.look = [this](QChar frame, int i) {
        HexLabelLook look;
        // An unknown letter or an index the array lacks yields a default look instead of reaching
        // for a missing label.
        if (auto* labels = activesLabels(frame); labels && labels->exists(i)) {
            const platform::ui::Label& l = (*labels)(i);
            look = {l.Caption(), l.Visible(), l.BackColor()};
        }
        return look;
    };
    c.callName = [&h, &calls = *near_.calls](int32_t code) -> QString {
        if (code >= 1 && code <= 7) return h.ALab(code).Caption();
        if (code == 11) return h.SweepLab.Caption();
        if (code == 12) return h.HomeLab.Caption();
        // Larger codes carry the call's number in the thousands: 45002 / 1000 looks up call 45.
        const CallRow* r = calls.catalog().Call(code / 1000);
        if (r) CallToSpeak = r->CallID;
        return r ? r->Name : QString();
    };
    return c;
}

// The actives labels a typed label code names by its letter: "R" the twelve dancers', "C" the
// centre eight's, "S" the split part's, "Z" the split selectors, "A" the ARKY labels.
platform::ui::ControlArray<platform::ui::Label>* console::HexKeyCalling::activesLabels(QChar frame) {
    switch (frame.unicode()) {
    case u'R': return &hex_.HxActLab;
    case u'C': return &hex_.CtActLab;
    case u'S': return &hex_.ZActLab;
    case u'Z': return &hex_.ZSelect;
    case u'A': return &hex_.HxArkLab;
    default: return nullptr;
    }
}

void console::HexKeyCalling::runKeyOutcome(const KeyOutcome& out) {
    if (out.beep && hex_.BeepOn) platform::Ports::sound().beep();
    switch (out.action) {
    case KeyAction::ClickActivesLabel: {
        // The letter names the panel, the digits the label; its own click handler runs.
        const QString code = out.caption;
        // Without this, code[0] below would read past an empty string.
        if (code.isEmpty()) break;
        // "R12" gives 12; a letter with no digits gives 0.
        const int16_t n = static_cast<int16_t>(code.mid(1).toInt());
        switch (code[0].unicode()) {
        case u'R': hex_.onHxActLabClick(n); break;
        case u'C': near_.modes->CentreActivesClicked(n); break;
        case u'S': near_.modes->SplitActivesClicked(n); break;
        case u'Z': near_.modes->SplitSelectClicked(n); break;
        case u'A': hex_.onHxArkLabClick(n); break;
        default: break;
        }
        break;
    }
    case KeyAction::RunCall:
        hex_.InitList(out.code);
        break;
    // LeftToControl and Unload never get here from a key press, as onFormKeyPress returns on them
    // first.
    default:
        break;
    }
}

void console::HexKeyCalling::onFormKeyPress(int& key) {
    // Tested before the grammar, where Escape can end in Unload and close the program.
    if (key == 27 && panel_.VList.Visible()) {   // Escape closes an open variant list, nothing more
        key = 0;
        near_.calls->CloseVariantList();
        return;
    }
    // Returns with key unchanged, so the box still receives it.
    if (editorBoxHasKeys()) return;
    near_.host->SetSpeakTimer(false);
    // Cleared before the grammar runs, because callName sets it again when it finds a call.
    CallToSpeak = 0;
    std::vector<KEntry> entries = kEntries();
    HexKeyContext c = keyContext();
    c.kList = &entries;
    std::vector<QString> names;
    // The full names are gathered for Space alone; other keys pass an empty list, not a null
    // pointer.
    if (key == 32) names = near_.calls->catalog().Names();
    c.callNames = &names;
    const KeyOutcome out = HexKeyStep(typing, key, KeyPending, c);
    if (out.action == KeyAction::LeftToControl) return;
    if (out.action == KeyAction::Unload) {
        key = 0;
        near_.host->CloseProgram();
        return;
    }
    runKeyOutcome(out);
    showTyping();
    typingShown(out);
    if (SpeechOn && !typing.caption.isEmpty()) near_.host->SetSpeakTimer(true);
    key = 0;
    Target.SetFocus();
}

void console::HexKeyCalling::KeyCall() {
    // Read again here, so waiting text is matched against the calls listed now, not those listed
    // when it was typed.
    std::vector<KEntry> entries = kEntries();
    HexKeyContext c = keyContext();
    c.kList = &entries;
    const KeyOutcome out = HexKeyCall(typing, KeyPending, c);
    runKeyOutcome(out);
    showTyping();
    typingShown(out);
}

void console::HexKeyCalling::FloorAtRest() {
    // The same test as idle in keyContext, so KeyCall runs with an idle context.
    if (KeyPending > 0 && hex_.floor.FloorState <= 0) KeyCall();
}

void console::HexKeyCalling::KeyFindLab(const QString& text) { MessageText = HexKeyFindLab(text, keyContext().view); }

void console::HexKeyCalling::KeyGetNme(const QString& text) { MessageText = HexKeyGetNme(text); }
