// Display: keyboard calling - the typing panel (KLab(1) the typed text, KLab(2) what it resolved
// to), the key handler of the window, the actives shortcut list ActList. The grammar itself is
// console/KeyGrammar; this file gathers its inputs from the window and carries out its actions.
#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "platform/ports/Ports.h"
#include "routines/PrintFrame.h"
#include "shell/ScaleLayout.h"

#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"

namespace {
constexpr uint32_t EditorColour = 0xE0FFFF;
}

void Display::SetUpKeys() {
    auto panel = [](Label& l, double left, double width) {
        l.setBorderStyle(1);
        l.setBackColor(console::TypingNone);
        l.setFontSize(9);
        l.setFontBold(true);
        l.Move(left, 7770 + 150, width, 330);
    };
    panel(KLab(1), 2370 + 90, 1300);
    panel(KLab(2), 2370 + 1420, 1500);
    KLab(1).setToolTipText("TYPE A SHORT NAME OR ACTIVES SHORTCUT; ENTER CALLS IT, SPACE TOO ONCE THE NAME IS WHOLE");
    Target.Move(-2000, 0, 100, 100);   // out of sight: it only keeps the keys coming
    ANmeLab.setCaption("A");
    ANmeLab.setAlignment(2);
    ANmeLab.setBorderStyle(1);
    ANmeLab.setBackColor(0xFFFFFF);
    ANmeLab.setFontSize(7);
    ANmeLab.setToolTipText("ACTIVE SHORTCUTS");
    ANmeLab.Move(2960, 150, 240, 330);
    ANmeLab.onClick = [this] { onANmeLabClick(); };
    ActList.setFontSize(7);
    ActList.Move(2370 + 90, 7770 - 3300, 2800, 3300);
    ActList.setVisible(false);
    ActList.onClick = [this] { onActListClick(); };
    KeyPreview = true;
    onKeyPress = [this](int& key) { onFormKeyPress(key); };
    Target.onKeyPress = [](int& key) { key = 0; };
    onKeyUp = [this](int&, int) { onFormKeyUp(); };
}

std::vector<console::KEntry> Display::kEntries() const {
    std::vector<console::KEntry> out;
    out.reserve(availability.KList.count());
    for (int i = 0; i < availability.KList.count(); ++i)
        out.push_back({availability.KList.text(i), availability.KList.data(i)});
    return out;
}

void Display::showTyping() {
    KLab(1).setCaption(typing.text);
    // The whole name of what Enter runs ("SQUARE THRU 1", not "SQUARE THRU"): the type narrows
    // until the name fits the box, and a name still too long takes a second line.
    Label& box = KLab(2);
    const double Largest = scaling::grownFont(9, ScaleFactor), Smallest = Largest - 3;
    const double room = box.Width() - 90 * ScaleFactor;
    double size = Largest;
    box.setFontSize(size);
    while (size > Smallest && box.TextWidth(typing.caption) > room) box.setFontSize(size -= 0.5);
    box.setWordWrap(box.TextWidth(typing.caption) > room);
    box.setCaption(typing.caption);
    KLab(2).setTag(typing.tag);
    KLab(2).setBackColor(typing.colour);
}

void Display::onFormKeyPress(int& key) {
    // Escape with a variant list open closes the list; it does not leave the program.
    if (key == 27 && VList.Visible()) {
        key = 0;
        CloseVariantList();
        return;
    }
    if (CList.Visible() && CList.BackColor() == EditorColour && parts->shortcuts.IsOpen()) return;   // the editor's box
    // While the routines editor's save panel is open the keys type a routine's name, not calls.
    if (forms().hasPrintFrame() && forms().printFrame().SavePanelOpen()) return;
    const std::vector<console::KEntry> entries = kEntries();
    console::KeyContext c;
    c.keyOption = KeyOption();
    c.leaveToControl = ManualModeOn || (CList.BackColor() == EditorColour);
    c.asymOn = AsymCallingOn != 0 || (!IsRectangle() && YFrame.Visible());
    c.idle = floor.FloorState < 1;
    c.greyed = [this](int i) { return ActLab.exists(i) && ActLab(i).BackColor() == NotApplicable; };
    c.activesName = [this](int id) {
        const console::CallRow* r = catalog().Call(id);
        return r ? (r->Spk.isEmpty() ? r->Name : r->Spk) : QString();
    };
    c.kList = &entries;
    std::vector<QString> names;
    if (key == 32) names = catalog().Names();
    c.callNames = &names;
    c.callName = [this](int32_t code) -> QString {
        static const char* turns[] = {"", "U-TURN BACK", "FACE PARTNER", "FACE RIGHT", "FACE LEFT",
                                      "FACE IN", "FACE OUT", "AND ROLL"};
        if (code >= 1 && code <= 7) return QString::fromLatin1(turns[code]);
        if (code == 11) return QStringLiteral("SWEEP 1/4");
        if (code == 12) return QStringLiteral("HOME");
        if (code == 13) return QStringLiteral("PROMENADE HOME");
        const console::CallRow* r = catalog().Call(code / 1000);
        if (r) CallToSpeak = r->CallID;
        return r ? r->Name : QString();
    };
    forms().logo().SpkTimer.setEnabled(false);
    CallToSpeak = 0;
    if (key == 8 || key == 13 || key == 32) LastSpokenCall = 0;
    const console::KeyOutcome out = console::KeyStep(typing, key, c);
    if (out.voiceBlock) parts->voice.KeyBlock(true);
    if (out.beep && BeepOn) platform::Ports::sound().beep();
    switch (out.action) {
    case console::KeyAction::LeftToControl:
        return;
    case console::KeyAction::Unload:
        key = 0;
        forms().mainFrame().close();
        return;
    case console::KeyAction::SelectActives: {
        // The actives as a voice command selects them: ALL first, then the group, then the type.
        const int id = out.code;
        const bool two = TwoCoupleModeOn != 0;
        if (id >= 1191 && id <= 1194) {
            ActClick(static_cast<int16_t>(13 + (id - 1191)));
        } else if (id == 1195) {
            ArkClick();
        } else if (id >= 1100 && id < 1170) {
            int group = (id - 1100) / 10, type = (id - 1100) % 10;
            ActClick(two ? 3 : 0);
            if (two && (group == 3 || group == 4)) group += 2;
            if (group > 0) ActClick(static_cast<int16_t>(group));
            const int typeLab[] = {0, 7, 8, 0, 0, 11, 12, 9, 10};
            if (type > 0 && typeLab[type]) ActClick(static_cast<int16_t>(typeLab[type]));
        }
        // The dancers are marked as a click on the actives label marks them ("ALL" clears the marks).
        if (out.clearMarks || CancelFlag != -1) ActMark(-1);
        break;
    }
    case console::KeyAction::SelectRegion:   // "#A" .. "#O": a group of the Asymmetric Calling window
        if (!IsRectangle() && YFrame.Visible()) YClick(static_cast<int16_t>(out.code));
        break;
    case console::KeyAction::RunCall: {
        int32_t code = out.code;
        if (code > 1000000) {
            const int d = code / 1000000;
            SetHActs(static_cast<int16_t>(d));
            code -= d * 1000000;
        }
        if (!ChatTakesCall(links::SessionCallCode(code))) CallNode(code);
        break;
    }
    case console::KeyAction::Consumed:
    case console::KeyAction::ClickActivesLabel:   // the rectangle's grammar only
    case console::KeyAction::Pending:
        break;
    }
    if (out.action == console::KeyAction::Consumed && typing.colour == console::TypingCall && ListModeOn()) {
        SuppressEvents = -1;
        const int32_t plain = typing.code > 1000000 ? typing.code % 1000000 : typing.code;
        for (int i = 0; i < CList.ListCount(); ++i)
            if (CList.ItemData(i) == plain) CList.setListIndex(i);
        SuppressEvents = 0;
    }
    showTyping();
    if (SpeechOn && !typing.caption.isEmpty()) forms().logo().SpkTimer.setEnabled(true);
    key = 0;
    Target.SetFocus();
}

// Display::KeyCall: the typed text against what can be called now (the grammar's last step).
void Display::KeyCall() {
    const std::vector<console::KEntry> entries = kEntries();
    console::KeyContext c;
    c.kList = &entries;
    c.idle = true;
    c.greyed = [](int) { return true; };   // calls only
    c.callName = [this](int32_t code) {
        const console::CallRow* r = code >= 1000 ? catalog().Call(code / 1000) : nullptr;
        return r ? r->Name : QString();
    };
    console::Resolve(typing, c);
    showTyping();
}

void Display::ChkActShort(const QString& text) {
    MessageResult = console::ActivesShortcutId(
        text, [this](int i) { return ActLab.exists(i) && ActLab(i).BackColor() == NotApplicable; });
    MessageText.clear();
    if (MessageResult)
        if (const console::CallRow* r = catalog().Call(MessageResult)) MessageText = r->Spk;
}

void Display::ListActNames() {
    ActList.Clear();
    ActList.AddItem("-CLOSE-   ACTIVE SHORTCUTS");
    std::vector<const console::CallRow*> rows;
    for (const console::CallRow& r : catalog().Calls())
        if (r.CallID > 1099 && r.CallID < 1200) rows.push_back(&r);
    std::stable_sort(rows.begin(), rows.end(), [](const console::CallRow* a, const console::CallRow* b) {
        return a->Index < b->Index;
    });
    for (const console::CallRow* r : rows) {
        ActList.AddItem(SizeItem(r->Short, 480) + r->Spk);
        ActList.setItemData(ActList.NewIndex(), std::abs(r->CallID));
    }
}

void Display::onANmeLabClick() { ActList.setVisible(!ActList.Visible()); }

void Display::onActListClick() {
    const int i = ActList.ListIndex();
    if (i > 0) {
        const QString line = ActList.List(i);
        typing.text = line.left(4).trimmed();
        typing.caption = line.mid(5).toUpper().trimmed();
        typing.tag = QString::number(ActList.ItemData(i));
        typing.colour = console::TypingActives;
        showTyping();
        int enter = 13;
        onFormKeyPress(enter);
    }
    SuppressEvents = -1;
    ActList.setListIndex(-1);
    SuppressEvents = 0;
    ActList.setVisible(false);
}
