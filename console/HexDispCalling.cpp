// HexDisp: keyboard calling on the rectangle with its own grammar: its actives shortcuts name
// the labels of its actives panels (console::HexKeyFindLab), a typed call starts through
// HexDisp::InitList, and what is typed or entered while a call animates waits for its end
// (KeyPending). The grammar
// itself is console/KeyGrammar; this file gathers its inputs and carries out its actions.
#include "engine/HexDisp.h"
#include "floor/FloorParts.h"

#include "platform/ports/Ports.h"
#include "routines/PrintFrame.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"

namespace {
constexpr uint32_t EditorColour = 0xE0FFFF;
}

void HexDisp::SetUpHexKeys() {
    CTFrame.setVisible(false);
    ZFrame.setVisible(false);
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
    for (const auto& [typed, name] : console::HexShortcutTable())
        help += typed.leftJustified(4, u' ') + name + u'\n';
    ShortText.setText(help);
    ShortText.setLocked(true);
    ShortText.setFontSize(7);
    ShortText.setVisible(false);
}

void HexDisp::onANmeLabMouseDown() {
    const double s = ScaleFactor;
    ShortText.Move(1980 * s, 360 * s, 2315 * s, 8085 * s);
    ShortText.setVisible(true);
    ShortText.ZOrder(0);
}

void HexDisp::onANmeLabMouseUp() { ShortText.setVisible(false); }

// ---- Keyboard calling ------------------------------------------------------------------------------------

console::HexKeyContext HexDisp::keyContext() {
    console::HexKeyContext c;
    Display& square = forms().display();
    c.keyOption = square.KeyOption();
    c.leaveToControl = parts->manual.IsOpen() || CList.BackColor() == EditorColour;   // typing a manual step's name
    c.idle = floor.FloorState < 1;
    c.view.centreEight = CTFrame.Visible();
    c.view.split = ZFrame.Visible();
    c.view.look = [this](QChar frame, int i) {
        console::HexLabelLook look;
        if (Array<Label>* labels = activesLabels(frame); labels && labels->exists(i)) {
            const Label& l = (*labels)(i);
            look = {l.Caption(), l.Visible(), l.BackColor()};
        }
        return look;
    };
    c.callName = [this](int32_t code) -> QString {
        if (code >= 1 && code <= 7) return ALab(code).Caption();
        if (code == 11) return SweepLab.Caption();
        if (code == 12) return HomeLab.Caption();
        const console::CallRow* r = catalog().Call(code / 1000);
        if (r) CallToSpeak = r->CallID;
        return r ? r->Name : QString();
    };
    return c;
}

// The actives labels a typed label code names by its letter: "R" the twelve dancers', "C" the
// centre eight's, "S" the split part's, "Z" the split selectors, "A" the ARKY labels.
HexDisp::Array<HexDisp::Label>* HexDisp::activesLabels(QChar frame) {
    switch (frame.unicode()) {
    case u'R': return &HxActLab;
    case u'C': return &CtActLab;
    case u'S': return &ZActLab;
    case u'Z': return &ZSelect;
    case u'A': return &HxArkLab;
    default: return nullptr;
    }
}

void HexDisp::runKeyOutcome(const console::KeyOutcome& out) {
    if (out.beep && BeepOn) platform::Ports::sound().beep();
    switch (out.action) {
    case console::KeyAction::ClickActivesLabel: {
        // The letter names the panel, the digits the label; its own click handler runs.
        const QString code = out.caption;
        if (code.isEmpty()) break;
        const int16_t n = static_cast<int16_t>(code.mid(1).toInt());
        switch (code[0].unicode()) {
        case u'R': onHxActLabClick(n); break;
        case u'C': parts->centre->onCtActLabClick(n); break;
        case u'S': parts->zsplit->onZActLabClick(n); break;
        case u'Z': parts->zsplit->onZSelectClick(n); break;
        case u'A': onHxArkLabClick(n); break;
        default: break;
        }
        break;
    }
    case console::KeyAction::RunCall:
        InitList(out.code);
        break;
    default:
        break;
    }
}

void HexDisp::onFormKeyPress(int& key) {
    if (key == 27 && VList.Visible()) {   // Escape closes an open variant list, nothing more
        key = 0;
        CloseVariantList();
        return;
    }
    if (CList.Visible() && CList.BackColor() == EditorColour && parts->shortcuts.IsOpen()) return;   // the editor's box
    if (forms().hasPrintFrame() && forms().printFrame().SavePanelOpen()) return;
    forms().logo().SpkTimer.setEnabled(false);
    CallToSpeak = 0;
    std::vector<console::KEntry> entries = kEntries();
    console::HexKeyContext c = keyContext();
    c.kList = &entries;
    std::vector<QString> names;
    if (key == 32) names = catalog().Names();
    c.callNames = &names;
    const console::KeyOutcome out = console::HexKeyStep(typing, key, KeyPending, c);
    if (out.action == console::KeyAction::LeftToControl) return;
    if (out.action == console::KeyAction::Unload) {
        key = 0;
        forms().mainFrame().close();
        return;
    }
    runKeyOutcome(out);
    showTyping();
    if (SpeechOn && !typing.caption.isEmpty()) forms().logo().SpkTimer.setEnabled(true);
    key = 0;
    Target.SetFocus();
}

// HexDisp::KeyCall: the typed text against what can be called now; an Enter that waited for the
// end of the animation runs what the text names.
void HexDisp::KeyCall() {
    std::vector<console::KEntry> entries = kEntries();
    console::HexKeyContext c = keyContext();
    c.kList = &entries;
    const console::KeyOutcome out = console::HexKeyCall(typing, KeyPending, c);
    runKeyOutcome(out);
    showTyping();
}

void HexDisp::KeyFindLab(const QString& text) { MessageText = console::HexKeyFindLab(text, keyContext().view); }

void HexDisp::KeyGetNme(const QString& text) { MessageText = console::HexKeyGetNme(text); }
