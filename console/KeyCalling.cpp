// console::KeyCalling: the square's typing panel, its key handler and the actives shortcut list.
#include "console/KeyCalling.h"

#include "console/CallPanel.h"
#include "console/CallingModes.h"
#include "console/ConsoleHost.h"
#include "console/RoutineCommands.h"
#include "console/SessionGate.h"
#include "console/ShortcutEditor.h"
#include "console/VoiceLink.h"
#include "engine/Display.h"
#include "engine/FloorHost.h"
#include "platform/ports/Ports.h"
#include "shell/Globals.h"
#include "shell/ScaleLayout.h"

namespace {
constexpr uint32_t EditorColour = 0xE0FFFF;
}

console::KeyCalling::KeyCalling(Display& floor, CallPanelControls& panel)
    : Target(platform::ui::Inside(floor.KFrame)), ANmeLab(platform::ui::Inside(floor.KFrame)), ActList(floor),
      RefusedTimer(floor), floor_(floor), panel_(panel) {
    RefusedTimer.setInterval(RefusedMs);
    RefusedTimer.setEnabled(false);
    RefusedTimer.onTimer = [this] {
        RefusedTimer.setEnabled(false);
        if (typing.refused) ClearTyping();
    };
    // The list lies beneath the call panel's frames, as it did among the window's own controls.
    if (QWidget* list = ActList.widget(); list && panel.LabFrame.widget()) list->stackUnder(panel.LabFrame.widget());
}

void console::KeyCalling::SetUpKeys() {
    auto panel = [](platform::ui::Label& l, double left, double width) {
        l.setBorderStyle(1);
        l.setBackColor(TypingNone);
        l.setFontSize(9);
        l.setFontBold(true);
        l.Move(left, 7770 + 150, width, 330);
    };
    panel(floor_.KLab(1), 2370 + 90, 1300);
    panel(floor_.KLab(2), 2370 + 1420, 1500);
    floor_.KLab(1).setToolTipText("TYPE A SHORT OR FULL NAME OR AN ACTIVES SHORTCUT; ENTER CALLS IT, SPACE TOO ONCE THE NAME IS WHOLE");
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
    floor_.KeyPreview = true;
    floor_.onKeyPress = [this](int& key) { onFormKeyPress(key); };
    Target.onKeyPress = [](int& key) { key = 0; };
    floor_.onKeyUp = [this](int&, int) { near_.voice->KeyReleased(); };
}

std::vector<console::KEntry> console::KeyCalling::kEntries() const {
    const platform::ui::ListItems& kList = near_.calls->availability.KList;
    std::vector<KEntry> out;
    out.reserve(kList.count());
    for (int i = 0; i < kList.count(); ++i) out.push_back({kList.text(i), kList.data(i)});
    return out;
}

void console::KeyCalling::showTyping() {
    // What is typed (a full name may be 20 letters) and the whole name of what Enter runs
    // ("SQUARE THRU 1", not "SQUARE THRU"): the type narrows until the text fits its box, and a
    // text still too long takes a second line.
    const double Largest = scaling::grownFont(9, ScaleFactor), Smallest = Largest - 3;
    for (const auto& [box, text] : {std::pair<platform::ui::Label*, QString>{&floor_.KLab(1), typing.text},
                                    {&floor_.KLab(2), typing.caption}}) {
        const double room = box->Width() - 90 * ScaleFactor;
        double size = Largest;
        box->setFontSize(size);
        while (size > Smallest && box->TextWidth(text) > room) box->setFontSize(size -= 0.5);
        box->setWordWrap(box->TextWidth(text) > room);
        box->setCaption(text);
    }
    floor_.KLab(2).setTag(typing.tag);
    floor_.KLab(2).setBackColor(typing.colour);
}

void console::KeyCalling::ClearTyping() {
    RefusedTimer.setEnabled(false);
    typing.clear();
    showTyping();
    floor_.TouchSync(2);
}

void console::KeyCalling::typingShown(const KeyOutcome& out) {
    if (out.refused) {
        RefusedTimer.setEnabled(false);
        RefusedTimer.setEnabled(true);   // the moment starts afresh
    } else if (!typing.refused) {
        RefusedTimer.setEnabled(false);
    }
}

// The keys type into the custom-shortcut editor's box, or a routine's name while the routines
// editor's save panel is open: not calls.
bool console::KeyCalling::editorBoxHasKeys() {
    if (panel_.CList.Visible() && panel_.CList.BackColor() == EditorColour && near_.shortcuts->IsOpen()) return true;
    return near_.routine->EditorTakesKeys();
}

void console::KeyCalling::onFormKeyPress(int& key) {
    // Escape with a variant list open closes the list; it does not leave the program.
    if (key == 27 && panel_.VList.Visible()) {
        key = 0;
        near_.calls->CloseVariantList();
        return;
    }
    if (editorBoxHasKeys()) return;
    Display& d = floor_;
    console::CallCatalog& catalog = near_.calls->catalog();
    const std::vector<KEntry> entries = kEntries();
    KeyContext c;
    c.keyOption = KeyOption();
    c.leaveToControl = ManualModeOn || (panel_.CList.BackColor() == EditorColour);
    c.asymOn = AsymCallingOn != 0 || (!d.IsRectangle() && near_.modes->AsymShown());
    c.idle = d.floor.FloorState < 1;
    c.greyed = [&d](int i) { return d.ActLab.exists(i) && d.ActLab(i).BackColor() == Display::NotApplicable; };
    c.activesName = [&catalog](int id) {
        const CallRow* r = catalog.Call(id);
        return r ? (r->Spk.isEmpty() ? r->Name : r->Spk) : QString();
    };
    c.kList = &entries;
    // Every call's full name: Space asks whether a blank goes on to a longer one, and a text that
    // names the dancers first ("ENDS CIRCULATE") is told from a call whose name begins so.
    const std::vector<QString> names = catalog.Names();
    c.callNames = &names;
    c.callName = [&catalog](int32_t code) -> QString {
        static const char* turns[] = {"", "U-TURN BACK", "FACE PARTNER", "FACE RIGHT", "FACE LEFT",
                                      "FACE IN", "FACE OUT", "AND ROLL"};
        if (code >= 1 && code <= 7) return QString::fromLatin1(turns[code]);
        if (code == 11) return QStringLiteral("SWEEP 1/4");
        if (code == 12) return QStringLiteral("HOME");
        if (code == 13) return QStringLiteral("PROMENADE HOME");
        const CallRow* r = catalog.Call(code / 1000);
        if (r) CallToSpeak = r->CallID;
        return r ? r->Name : QString();
    };
    near_.host->SetSpeakTimer(false);
    CallToSpeak = 0;
    if (key == 8 || key == 13 || key == 32) LastSpokenCall = 0;
    const QString typed = typing.text;
    const KeyOutcome out = KeyStep(typing, key, c);
    if (out.voiceBlock) near_.voice->BlockKeys();
    if (out.beep && d.BeepOn) platform::Ports::sound().beep();
    switch (out.action) {
    case KeyAction::LeftToControl:
        return;
    case KeyAction::Unload:
        key = 0;
        near_.host->CloseProgram();
        return;
    case KeyAction::SelectActives:
        selectActives(out.code, out.clearMarks);
        d.floor.RollActivesFlag = -1;   // chosen after the call, as a click on an actives label
        break;
    case KeyAction::RunDesignated: {
        // The dancers named first are chosen as their button chooses them; the call then runs
        // with them as its label would. A call they cannot dance is refused and the dancers
        // chosen before are chosen again.
        const std::vector<engine::ActState> before = d.ActivesChosen();
        selectActives(out.code, false);
        const std::vector<KEntry> now = kEntries();
        const int i = DesignatedCall(now, out.caption);
        if (i < 0) {
            d.ChooseActives(before);
            typing.text = typed;
            const KeyOutcome refused = RefuseTyping(typing);
            if (d.BeepOn) platform::Ports::sound().beep();
            showTyping();
            typingShown(refused);
            key = 0;
            Target.SetFocus();
            return;
        }
        runTyped(now[i].number);
        break;
    }
    case KeyAction::SelectRegion:   // "#A" .. "#O": a group of the Asymmetric Calling window
        if (!d.IsRectangle() && near_.modes->AsymShown()) near_.modes->AsymRegion(static_cast<int16_t>(out.code));
        break;
    case KeyAction::RunCall:
        runTyped(out.code);
        break;
    case KeyAction::Consumed:
    case KeyAction::ClickActivesLabel:   // the rectangle's grammar only
    case KeyAction::Pending:
        break;
    }
    if (out.action == KeyAction::Consumed && typing.colour == TypingCall && near_.calls->ListModeOn()) {
        SuppressEvents = -1;
        const int32_t plain = typing.code > 1000000 ? typing.code % 1000000 : typing.code;
        for (int i = 0; i < panel_.CList.ListCount(); ++i)
            if (panel_.CList.ItemData(i) == plain) panel_.CList.setListIndex(i);
        SuppressEvents = 0;
    }
    showTyping();
    typingShown(out);
    if (SpeechOn && !typing.caption.isEmpty()) near_.host->SetSpeakTimer(true);
    key = 0;
    Target.SetFocus();
}

// A typed actives shortcut (or the dancers named before a call) chosen as a voice command chooses
// them: ALL first, then the group, then the type.
void console::KeyCalling::selectActives(int id, bool clearMarks) {
    Display& d = floor_;
    const bool two = TwoCoupleModeOn != 0;
    if (id >= 1191 && id <= 1194) {
        d.ActClick(static_cast<int16_t>(13 + (id - 1191)));
    } else if (id == 1195) {
        d.ArkClick();
    } else if (id >= 1100 && id < 1170) {
        int group = (id - 1100) / 10, type = (id - 1100) % 10;
        d.ActClick(two ? 3 : 0);
        if (two && (group == 3 || group == 4)) group += 2;
        if (group > 0) d.ActClick(static_cast<int16_t>(group));
        const int typeLab[] = {0, 7, 8, 0, 0, 11, 12, 9, 10};
        if (type > 0 && typeLab[type]) d.ActClick(static_cast<int16_t>(typeLab[type]));
    }
    // The dancers are marked as a click on the actives label marks them ("ALL" clears the marks).
    if (clearMarks || CancelFlag != -1) d.ActMark(-1);
}

// A typed call (a KList number, a near miss's SmartCallCode) runs as its label or list entry would.
void console::KeyCalling::runTyped(int32_t code) {
    Display& d = floor_;
    const int32_t mv = code > 1000000 ? code % 1000000 : code;
    if (near_.session->TakesNode(mv)) {
        if (code > 1000000) d.SetHActs(static_cast<int16_t>(code / 1000000));
    } else {
        d.CallWithActives(code);
    }
}

void console::KeyCalling::KeyCall() {
    console::CallCatalog& catalog = near_.calls->catalog();
    const std::vector<KEntry> entries = kEntries();
    KeyContext c;
    c.kList = &entries;
    c.idle = true;
    c.greyed = [](int) { return true; };   // calls only
    c.callName = [&catalog](int32_t code) {
        const CallRow* r = code >= 1000 ? catalog.Call(code / 1000) : nullptr;
        return r ? r->Name : QString();
    };
    Resolve(typing, c);
    showTyping();
}

void console::KeyCalling::ChkActShort(const QString& text) {
    Display& d = floor_;
    MessageResult = ActivesShortcutId(
        text, [&d](int i) { return d.ActLab.exists(i) && d.ActLab(i).BackColor() == Display::NotApplicable; });
    MessageText.clear();
    if (MessageResult)
        if (const CallRow* r = near_.calls->catalog().Call(MessageResult)) MessageText = r->Spk;
}

void console::KeyCalling::ListActNames() {
    CallPanel& calls = *near_.calls;
    ActList.Clear();
    ActList.AddItem("-CLOSE-   ACTIVE SHORTCUTS");
    std::vector<const CallRow*> rows;
    for (const CallRow& r : calls.catalog().Calls())
        if (r.CallID > 1099 && r.CallID < 1200) rows.push_back(&r);
    std::stable_sort(rows.begin(), rows.end(), [](const CallRow* a, const CallRow* b) { return a->Index < b->Index; });
    for (const CallRow* r : rows) {
        ActList.AddItem(calls.SizeItem(r->Short, 480) + r->Spk);
        ActList.setItemData(ActList.NewIndex(), std::abs(r->CallID));
    }
}

void console::KeyCalling::onANmeLabClick() { ActList.setVisible(!ActList.Visible()); }

void console::KeyCalling::onActListClick() {
    const int i = ActList.ListIndex();
    if (i > 0) {
        const QString line = ActList.List(i);
        typing.text = line.left(4).trimmed();
        typing.caption = line.mid(5).toUpper().trimmed();
        typing.tag = QString::number(ActList.ItemData(i));
        typing.colour = TypingActives;
        showTyping();
        int enter = 13;
        onFormKeyPress(enter);
    }
    SuppressEvents = -1;
    ActList.setListIndex(-1);
    SuppressEvents = 0;
    ActList.setVisible(false);
}

// The rectangle types with the square's key option: its own KOpt buttons are not copied.
int16_t console::KeyCalling::KeyOption() {
    if (floor_.IsRectangle() && floor_.host->HasSquare()) return near_.host->SquareKeyOption();
    for (int16_t k : {9, 10, 11})
        if (panel_.KOpt(k).Value()) return k;
    return 0;
}
