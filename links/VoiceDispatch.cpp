/*
 * Turns numeric ids that arrive over the main link into actions on the floor. Receive filters them
 * and DispatchVoiceCommand sorts them into status reports, answers, buttons, single calls and
 * modules of up to five calls. A call runs at once when the floor is idle and nothing waits;
 * otherwise it joins WaitList, which VTimer empties one entry at a time. VoiceState steers this: 0
 * is off, 1 takes calls, 2 only stacks them. VoiceNames must have filled AList first, because
 * calls are looked up there by id.
 */
#include "links/VoiceDispatch.h"
#include "links/ViewHost.h"

#include "engine/Display.h"
#include "platform/db/Connection.h"
#include "platform/ports/Ports.h"
#include "shell/Globals.h"
#include "shell/database/BusyRead.h"
#include "shell/database/Tables.h"
#include "platform/link/LocalLink.h"
#include "platform/ui/MessageBox.h"

#include <QDir>

#include <algorithm>

namespace links {

namespace {

const QString Crlf = QStringLiteral("\r\n");
// Several of these colours are read back as state: Startable allows a start, Taking marks the
// first tab as active, and the two listen colours decide what a click on the listen tab sends.
// Colours compared on the same label must therefore stay distinct.
constexpr uint32_t Startable = 0xF0F0F0;
constexpr uint32_t Running = 0xE0F0D0;
constexpr uint32_t Taking = 0xE0F0D0;
constexpr uint32_t Stacking = 0xE0FFFF;
constexpr uint32_t ListenGreen = 0x80FF80;
constexpr uint32_t ListenRed = 0x8060EF;
constexpr uint32_t ListenWaiting = 0x80FFFF;

void flat(platform::ui::Label& l, const QString& caption, double left, double top, double width, double height,
          uint32_t colour = 0xFFFFFF) {
    l.setCaption(caption);
    l.setAlignment(2);
    l.setBorderStyle(1);
    l.setBackColor(colour);
    l.setFontSize(7);
    l.Move(left, top, width, height);
}

}  // namespace

VoiceDispatch::VoiceDispatch(Display& floor, platform::ui::Container& window)
    : ModeFrame(window), VoiceStart(ModeFrame), VoiceCheck(ModeFrame), VoiceFrame(window), WaitList(VoiceFrame),
      VoiceTab(VoiceFrame), BlockFlag(VoiceFrame), AList(window), VActLab(window), VTimer(floor), SpeechWatch(floor), d_(floor) {
    // Nothing shows until the square's set-up places it (the rectangle floor never does).
    for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{&ModeFrame, &VoiceFrame, &AList, &VActLab})
        c->setVisible(false);
}

// ---- Set-up -----------------------------------------------------------------------------------------

void VoiceDispatch::SetUp() {
    ModeFrame.setCaption(QStringLiteral("VOICE"));
    ModeFrame.setBackColor(0xF0F0F0);
    ModeFrame.Move(45, 1020, 2265, 1245);
    flat(VoiceStart, QStringLiteral("START VOICE"), 330, 300, 1600, 330, Startable);
    VoiceStart.setFontBold(true);
    VoiceStart.setToolTipText(QStringLiteral("START VOICE RECOGNITION"));
    VoiceCheck.setCaption(QStringLiteral("Manual Start"));
    VoiceCheck.setFontSize(7);
    VoiceCheck.Move(330, 750, 1600, 210);
    // The manual start box is offered only in maintenance mode; StartVoiceProgram reads it to skip
    // launching the program.
    VoiceCheck.setVisible(MaintenanceMode != 0);

    VoiceFrame.setCaption(QStringLiteral("VOICE"));
    VoiceFrame.setBackColor(0xF0F0F0);
    VoiceFrame.Move(45, 1020, 2265, 1245);
    // The tabs in one row beneath the caption; "BLOCK" shows where the first tab is hidden.
    struct Tab {
        const char* caption;
        double left, width;
        const char* tip;
    };
    const Tab tabs[5] = {{"ACTIVE", 60, 660, "TAKING CALLS"}, {"CL", 750, 330, "CLEAR THE QUEUE"},
                         {"", 1110, 330, "WAITING TO CONNECT"}, {"X", 1470, 330, "CLOSE VOICE"},
                         {"REM", 1830, 375, "REMOVE THE LAST COMMAND"}};
    for (int i = 0; i < 5; ++i) {
        flat(VoiceTab(i), QString::fromLatin1(tabs[i].caption), tabs[i].left, 210, tabs[i].width, 225);
        VoiceTab(i).setToolTipText(QString::fromLatin1(tabs[i].tip));
    }
    VoiceTab(0).setBackColor(Taking);
    flat(BlockFlag, QStringLiteral("BLOCK"), 60, 210, 660, 225, 0x8080FF);
    // Lies on the same rectangle as the first tab but behind it, so KeyBlock only has to hide that
    // tab to reveal it.
    BlockFlag.ZOrder(1);
    VoiceTab.on(&platform::ui::Label::onClick, [this](int i) { onVoiceTabClick(i); });
    WaitList.setFontSize(7);
    WaitList.Move(60, 480, 2145, 705);
    VoiceFrame.setVisible(false);
    // The unfolded formation panel lies over both frames.
    ModeFrame.ZOrder(1);
    VoiceFrame.ZOrder(1);

    AList.Move(0, 0, 2000, 1500);
    // AList is shown only in maintenance mode, yet it is needed in every mode as the table from
    // call id to spoken name. VActLab likewise holds the actives chosen so far in its Tag and
    // Caption.
    AList.setVisible(MaintenanceMode != 0);
    VActLab.Move(0, 1500, 2000, 210);
    VActLab.setVisible(MaintenanceMode != 0);
    VTimer.setInterval(500);
    VTimer.setEnabled(false);
    VTimer.onTimer = [this] { onVTimerTimer(); };
    SpeechWatch.setInterval(50);
    SpeechWatch.setEnabled(false);
    SpeechWatch.onTimer = [this] { noteSpeech(); };
    VoiceStart.onClick = [this] { onVoiceStartClick(); };
    VoiceWindow(0);

    // "Beep On" of the sound setting (option 13): the failure sound of a voice command.
    auto& opt = tables().OptData;
    opt.setRecordSource(QStringLiteral("Options"));
    opt.Refresh();
    opt.FindFirst(QStringLiteral("OptID = 13"));
    // Without a record for option 13, BeepOn keeps the value it had.
    if (!opt.NoMatch()) {
        const int v = opt.field(QStringLiteral("Value")).toInt();
        d_.BeepOn = v == 1 || v == 2;
    }

    // The status item the companion links to, and the commands it posts to "RECEIVE".
    // (Through the program's view host: the item may change while the floor's parts are gone.)
    d_.VoiceMessage.onChange = [](const QString& text) {
        if (auto* link = viewHost().mainLink())
            link->setItem(QStringLiteral("Display"), QStringLiteral("VoiceMessage"), text);
    };
    if (auto* mainLink = host_->mainLink()) {
        auto& link = *mainLink;
        // The handler already on the link is kept and still gets the other topics; commands under
        // RECEIVE end here and are not passed on.
        auto previous = link.onCommand;
        link.onCommand = [this, previous](const QString& topic, const QString& command) {
            if (topic == QLatin1String("RECEIVE")) Receive(command);
            else if (previous) previous(topic, command);
        };
        // The companion's link ended without its closing id (killed, crashed): nothing hears the
        // caller any more, and the floor must not go on showing that it listens.
        auto previousGone = link.onClientGone;
        link.onClientGone = [this, previousGone, &link](const std::vector<std::pair<QString, QString>>& links) {
            const std::pair<QString, QString> status{QStringLiteral("Display"), QStringLiteral("VoiceMessage")};
            // The link counts as ended only if the status item was among the links that went and
            // no other client still holds it. The earlier handler runs in either case.
            if (std::find(links.begin(), links.end(), status) != links.end() &&
                link.linkedCount(status.first, status.second) == 0)
                VoiceLinkEnded();
            if (previousGone) previousGone(links);
        };
    }
    VoiceNames();
}

// ---- The receiving end --------------------------------------------------------------------------------

void VoiceDispatch::Receive(const QString& command) {
    // Nobody may drive the floor before START VOICE or after the link was closed; a text that is
    // not an id is dropped unread.
    if (!Receiving) return;
    if (const auto id = ParseVoiceCommandId(command)) {
        // The companion heard the call name the program itself has just spoken: not a command.
        noteSpeech();
        // Called just after noteSpeech, so the stored times are fresh. The unsigned subtraction
        // stays right when the tick counter wraps: from 0xFFFFFFFB to 5 it gives 10 ms. A time
        // never recorded is passed on as empty rather than as zero.
        const uint32_t now = platform::GetTickCount();
        const auto since = [now](std::optional<uint32_t> at) { return at ? std::optional<uint32_t>(now - *at) : std::nullopt; };
        if (HeardOwnSpeech(*id, platform::Ports::speech().speaking(), since(speechBegan_), since(spokeAt_))) return;
        DispatchVoiceCommand(*id);
        // The touch floor shows the voice frame as the id left it.
        if (!VoiceKeyBlock) d_.TouchSync(5);
    }
}

void VoiceDispatch::VoiceOff() {
    VoiceProcessId = 0;
    // Once receiving has stopped, a later end of the link makes VoiceLinkEnded return without a
    // message.
    RestoreReceive();
    VoiceStart.setBackColor(Startable);
    VoiceState = 0;
    VTimer.setEnabled(false);
    VoiceWindow(0);   // the queue keeps its entries
}

void VoiceDispatch::VoiceLinkEnded() {
    // Voice closed by its own id or by the X tab has stopped receiving already.
    if (!Receiving) return;
    // Voice is switched off before the message opens, so the floor already shows the right state
    // while the box waits for an answer.
    VoiceOff();
    askMessage(QStringLiteral("The voice program has ended: spoken calls are no longer heard.") + Crlf + Crlf +
                   QStringLiteral("Click START VOICE to start it again."),
               QString());
}

void VoiceDispatch::HookReceive() {
    // The link is made sure of first, then the gate in Receive opens and the 50 ms sampling of the
    // program's own speech begins.
    host_->ensureMainLink();
    Receiving = true;
    SpeechWatch.setEnabled(true);
}

void VoiceDispatch::RestoreReceive() {
    Receiving = false;
    SpeechWatch.setEnabled(false);
}

void VoiceDispatch::noteSpeech() {
    const bool speaking = platform::Ports::speech().speaking();
    const uint32_t now = platform::GetTickCount();
    // The start time is taken only on the change from silence to speech, the last time at each
    // sample that hears speech. Samples at 1000 and 1050 with speech and at 1100 without leave
    // 1000 as the beginning and 1050 as the last time, accurate to about one timer interval.
    if (speaking && !speakingSeen_) speechBegan_ = now;
    if (speaking) spokeAt_ = now;
    speakingSeen_ = speaking;
}

void VoiceDispatch::DispatchVoiceCommand(int id) {
    if (VoiceKeyBlock) return;
    // Id 1020 repeats the last remembered call once. After 465, the first 1020 becomes 465 and
    // clears the memory; a second 1020 finds 0 there and goes on as 1020. The repeated id is not
    // remembered again, because the second branch is then skipped.
    if (id == 1020 && RepeatVoiceCall != 0) {
        id = RepeatVoiceCall;
        RepeatVoiceCall = 0;
    } else if (id >= 1 && id <= 994) {
        RepeatVoiceCall = id;
    }
    // Status, answer and button ids act at once, whether calls are being taken or stacked. Only
    // commands and modules go on to the queue logic below.
    switch (ClassifyVoiceId(id)) {
    case VoiceIdKind::Ignored:
        return;
    case VoiceIdKind::Status:
        if (id == 995) {
            host_->focusFloor();
        } else if (id == 996) {
            listenTab(ListenRed, "L", "'Listen'");
        } else if (id == 997) {
            listenTab(ListenGreen, "S", "'Stop Listening'");
        } else if (id == 998) {
            VoiceStart.setBackColor(Running);
            listenTab(ListenGreen, "S", "'Stop Listening'");
        } else {
            // Any status id other than 995 to 998 switches voice off.
            VoiceOff();
        }
        return;
    case VoiceIdKind::Answer: {
        host_->pressAnswer(id);
        return;
    }
    case VoiceIdKind::Button:
        VoiceButton(id);
        return;
    case VoiceIdKind::Command:
    case VoiceIdKind::Module:
        break;
    }
    const bool module = id >= 1501;
    if (VoiceState == 1) {
        d_.RepeatCall = {};
        // A call may run straight away only if nothing waits, otherwise it would overtake calls
        // spoken earlier. The value is taken before a module adds its own entries to the queue.
        const bool now = FloorIdle() && WaitList.ListCount() == 0;
        if (!module) {
            const auto name = SpokenName(id);
            if (!name) return;
            if (now) VoiceExec(id, *name);
            else Enqueue(id, *name);
            return;
        }
        const auto ids = readModule(id);
        if (!ids) return;
        // The rest of the module is queued before its first call runs, because VoiceExec may draw
        // from the queue itself when that first call is an actives choice. A refusal there also
        // clears the entries queued here.
        enqueueModule(*ids, now);
        if (now && (*ids)[0] >= 1)
            if (const auto name = SpokenName((*ids)[0])) VoiceExec((*ids)[0], *name);
        return;
    }
    // While calls are stacked, nothing runs: single calls and whole modules, first entry included,
    // go to the queue. An id without a spoken name is dropped.
    if (!module) {
        if (const auto name = SpokenName(id)) Enqueue(id, *name);
    } else if (const auto ids = readModule(id)) {
        enqueueModule(*ids, false);
    }
}

std::optional<std::array<int, 5>> VoiceDispatch::readModule(int id) {
    auto& back = tables().BackData;
    back.setRecordSource(QStringLiteral("Patter"));
    back.Refresh();
    back.FindFirst(QStringLiteral("ID = %1").arg(id));
    // Stays empty when the table has no record with this id, and the caller then drops the module.
    std::optional<std::array<int, 5>> ids;
    if (!back.NoMatch()) ids = ParseVoiceModule(back.text(QStringLiteral("Name")));
    back.setRecordSource(QString());
    return ids;
}

void VoiceDispatch::enqueueModule(const std::array<int, 5>& ids, bool skipFirst) {
    // Slots below 1 are unused, and ids without a spoken name are passed over. With 120, 465, 0,
    // 0, 0 and skipFirst set, only 465 is queued.
    for (size_t k = skipFirst ? 1 : 0; k < ids.size(); ++k)
        if (ids[k] >= 1)
            if (const auto name = SpokenName(ids[k])) Enqueue(ids[k], *name);
}

// ---- Queue -----------------------------------------------------------------------------------------------

bool VoiceDispatch::Enqueue(int id, const QString& name) {
    // A full queue refuses the new entry and keeps the old ones. The notice flag is cleared by the
    // next successful add and wherever room is made by taking, removing or clearing through the
    // tabs, so a later overflow is told again.
    if (WaitList.ListCount() >= VoiceQueueLimit) {
        // Said once while the queue stays full; the caller sees which command was lost.
        if (!dropNoticeShown_) {
            dropNoticeShown_ = true;
            askMessage(QStringLiteral("The voice queue holds %1 commands: '%2' was not added.").arg(VoiceQueueLimit).arg(name),
                       QString());
        }
        return false;
    }
    dropNoticeShown_ = false;
    WaitList.AddItem(name);
    // The id travels as item data beside the visible name; TakeFirst needs both to run the entry.
    WaitList.setItemData(WaitList.NewIndex(), id);
    WaitList.setListIndex(WaitList.ListCount() - 1);
    return true;
}

std::optional<std::pair<int, QString>> VoiceDispatch::TakeFirst() {
    if (WaitList.ListCount() == 0) return std::nullopt;
    // Id and name are copied out before the row is removed. The selection then moves to the new
    // first row, or to -1 when the list is empty.
    std::pair<int, QString> first{WaitList.ItemData(0), WaitList.List(0)};
    WaitList.RemoveItem(0);
    WaitList.setListIndex(WaitList.ListCount() > 0 ? 0 : -1);
    if (WaitList.ListCount() < VoiceQueueLimit) dropNoticeShown_ = false;
    return first;
}

std::optional<QString> VoiceDispatch::SpokenName(int id) const {
    // A linear search that returns the first match. Before VoiceNames has run, or after its query
    // failed, AList is empty and no id has a name.
    for (int i = 0; i < AList.ListCount(); ++i)
        if (AList.ItemData(i) == id) return AList.List(i);
    return std::nullopt;
}

bool VoiceDispatch::FloorIdle() const {
    // Idle means that none of the five timers runs, no routine plays, and neither BusyState nor
    // CallingMode is set. VoicePrompt sets BusyState while it works, which holds back the queue
    // timer too.
    for (const platform::Timer* t : {&d_.SysTimer, &d_.ETimer, &d_.NTimer, &d_.MTimer, &d_.WTimer})
        if (t->running()) return false;
    return !RoutinePlaying && BusyState == 0 && CallingMode == 0;
}

// ---- Execution -----------------------------------------------------------------------------------------

bool VoiceDispatch::allowedLabel(int label) const {
    // The range is checked before the state array is read, so an out-of-range label number simply
    // counts as not allowed.
    return label >= 0 && label < engine::ActButtonCount && d_.actives.state[size_t(label)] != engine::ActState::NotApplicable;
}

void VoiceDispatch::VoiceExec(int id, QString name) {
    // A chain of actives choices runs without waiting; the first other command ends it.
    while (id >= 1100 && id <= 1199) {
        CancelFlag = 0;
        const VoiceActives previous{VActLab.Tag(), VActLab.Caption()};
        const auto allowed = [this](int label) { return allowedLabel(label); };
        const VoiceCompiled c = TwoCoupleModeOn ? CPVoiceCompile(previous, id, name, allowed)
                                                : VoiceCompile(previous, id, name, allowed);
        VActLab.setTag(c.next.code);
        VActLab.setCaption(c.next.caption);
        // A refused choice throws away the whole queue, since the calls behind it were spoken for
        // actives that could not be set.
        if (c.refused) {
            CancelFlag = -1;
            WaitList.Clear();
            d_.VBeep(6);
            return;
        }
        VoicePrompt(ActivesPromptCode(c.next.code));
        // The chain draws from the queue only while calls are being taken; in the stacking state
        // the entries stay for later.
        if (VoiceState != 1) return;
        const auto next = TakeFirst();
        if (!next) return;
        id = next->first;
        name = next->second;
    }
    // Button ids normally go straight from the dispatcher to VoiceButton; this catches one that
    // follows an actives choice in the queue or comes out of it.
    if (id >= 1300 && id <= 1399) {
        VoiceButton(id);
        return;
    }
    if (host_->sessionTakesCall(id)) return;   // a session client runs what its host echoes back
    VoicePrompt(CallPromptCode(id));
}

void VoiceDispatch::VoicePrompt(const QString& code) {
    // A prompt code has exactly eight characters: four for the command, three for the actives and
    // one for the arky switch. Anything else, and the code that stands for no prompt, changes
    // nothing.
    if (code.size() != 8 || code == QLatin1String(NoPromptCode)) return;
    BusyState = 1;
    // Actives of 999 leave the panel as it is. For 0465 followed by 120 and 1, the digits 120 are
    // put behind the arrangement number, the arky switch is clicked only if it is not on yet, and
    // 465 is then called. The actives must be set before the call that uses them.
    if (code.mid(4, 3).toInt() < 999) {
        VoiceActs(QString::number(d_.Arrangement) + code.mid(4, 3));
        d_.GetActCode();
        if (d_.ArkyOn() != (code[7] == u'1')) d_.ArkClick();
        host_->checkActives();
    }
    const int received = code.left(4).toInt();
    int command = received;
    bool retried = false, queueAgain = false;
    // Each pass either runs a command, gives up, or retries once with another call: the loop ends.
    while (command > 0) {
        if (SessionRole > 0)
            if (const auto name = SpokenName(command)) host_->noteInSession(*name);
        if (command >= 1000 && command <= 1099) {
            // The last two digits of the command pick the action: 1003 gives 3 and turns, 1011
            // sweeps, 1012 and 1013 go home.
            const int n = code.mid(2, 2).toInt();
            if (n >= 1 && n <= 7) {
                d_.QueuedCall = {};
                d_.TurnClick(int16_t(n));
            } else if (n == 11) {
                d_.QueuedCall = {};
                d_.SweepClick();
            } else if (n == 12) {
                d_.QueuedCall = {};
                d_.HomeClick(0);
            } else if (n == 13 && !retried) {
                d_.QueuedCall = {};
                // CancelFlag is cleared first, so that -1 afterwards can only come from this
                // HomeClick.
                CancelFlag = 0;
                d_.HomeClick(-1);
                if (CancelFlag == -1) {   // no promenade home from here: call 465, then again
                    command = 465;
                    retried = true;
                    queueAgain = true;
                    continue;
                }
            }
            break;
        }
        if (command > 1099) break;
        const auto& kList = host_->typedCalls();
        const auto entry = FindCallEntry([&](int i) { return int(kList.data(i)); }, kList.count(), command);
        if (entry) {
            // The actives go in front of the call number as millions: actives 2 with mvID 345 are
            // passed as 2000345, and without actives just 345.
            d_.CallWithActives(entry->actives ? entry->actives * 1000000 + entry->mvID : entry->mvID);
            break;
        }
        if (VoiceState == 1) {
            // A call that was not found gets one substitute: 120 becomes 111 when level 4 is
            // ticked, 249 and 516 become 75. If the substitute is missing as well, the queue is
            // cleared and the failure beep sounds.
            if (!retried && command == 120 && d_.callPanel->LevelTicked(4)) {
                command = 111;
                retried = true;
                continue;
            }
            if (!retried && (command == 249 || command == 516)) {
                command = 75;
                retried = true;
                continue;
            }
            WaitList.Clear();
            d_.VBeep(6);
        } else {
            BusyState = 3;   // a session command that finds no call waits a moment and is dropped
            platform::Sleep(500);
        }
        BusyState = 0;
        // If the substitute for 1013 was not found either, going home is not queued again, which
        // would otherwise repeat the failure.
        queueAgain = false;
        break;
    }
    // Only the values set in this method are reset; another value left by the call that ran is
    // kept.
    if (BusyState == 1 || BusyState == 3) BusyState = 0;
    if (queueAgain)
        if (const auto name = SpokenName(1013)) Enqueue(1013, *name);
}

void VoiceDispatch::VoiceActs(const QString& actHead) {
    engine::ActivesPanel& a = d_.actives;
    // The panel starts afresh before the clicks below: labels that do not apply stay so, the
    // others become available, and label 0 is selected.
    for (int b = 1; b < engine::ActButtonCount; ++b)
        if (a.state[size_t(b)] != engine::ActState::NotApplicable) a.state[size_t(b)] = engine::ActState::Available;
    a.state[0] = engine::ActState::Selected;
    d_.showActivesPanel();
    const ActivesLabels labels = ActivesLabelsOf(actHead);
    if (actHead.isEmpty()) {
        d_.ActClick(0);
        return;
    }
    // Group, type and couple are clicked in this order, and a zero means the head names none. A
    // group label needs to be allowed, a type label only if typeAlways is not set, and a couple is
    // clicked without a check here.
    if (labels.group && allowedLabel(labels.group)) d_.ActClick(int16_t(labels.group));
    if (labels.type && (labels.typeAlways || allowedLabel(labels.type))) d_.ActClick(int16_t(labels.type));
    if (labels.couple) d_.ActClick(int16_t(labels.couple));
    d_.floor.RollActivesFlag = -1;   // as a click on an actives label
    d_.ActMark(-1);
    if (SessionRole > 0) {
        // The session's note names the actives the command chose.
        QString captions;
        for (int b = 0; b <= 16 && b < engine::ActButtonCount; ++b)
            if (a.state[size_t(b)] == engine::ActState::Selected) captions += d_.ActLab(b).Caption() + u' ';
        if (!captions.trimmed().isEmpty()) host_->noteInSession(captions.trimmed() + u' ');
    }
}

void VoiceDispatch::VoiceButton(int id) {
    const auto press = [this](int index) {
        // An index for which this floor has no label is ignored, so the same ids can be used where
        // some buttons are absent.
        if (d_.CmdLab.exists(index)) host_->command(int16_t(index));
    };
    switch (id) {
    case 1300: onVoiceTabClick(4); break;
    case 1301: onVoiceTabClick(1); break;
    case 1302: press(7); break;
    case 1303:
        // The same id presses button 8 while calls are being taken, but removes the last queued
        // entry in the other states.
        if (VoiceState == 1) press(8);
        else onVoiceTabClick(4);
        break;
    case 1304: press(4); break;
    case 1305: press(20); break;
    case 1306: press(23); break;
    case 1307: press(6); break;
    case 1308: host_->stopRoutine(); break;
    case 1310:
    case 1311: VoiceWait(VoiceState != 1); break;
    case 1312: press(3); break;
    case 1313: press(1); break;
    case 1314: press(5); break;
    case 1315: press(34); break;
    case 1316: press(16); break;
    case 1317: press(17); break;
    case 1318:
        // Moves one row at a time and stops at either end of the list instead of wrapping round.
        if (d_.MList.ListIndex() + 1 < d_.MList.ListCount()) d_.MList.setListIndex(d_.MList.ListIndex() + 1);
        break;
    case 1319:
        if (d_.MList.ListIndex() > 0) d_.MList.setListIndex(d_.MList.ListIndex() - 1);
        break;
    case 1324: host_->undoRoutine(); break;
    default: break;
    }
}

void VoiceDispatch::VoiceWait(bool activate) {
    platform::ui::Label& tab = VoiceTab(0);
    tab.setCaption(activate ? QStringLiteral("ACTIVE") : QStringLiteral("STACK"));
    tab.setToolTipText(activate ? QStringLiteral("TAKING CALLS") : QStringLiteral("STACKING CALLS"));
    tab.setBackColor(activate ? Taking : Stacking);
    // State and look are set together, because a click on the tab reads its colour to decide which
    // way to switch.
    VoiceState = activate ? 1 : 2;
}

void VoiceDispatch::onVoiceTabClick(int index) {
    switch (index) {
    case 0: VoiceWait(VoiceTab(0).BackColor() != Taking); break;
    case 1:
        WaitList.Clear();
        dropNoticeShown_ = false;
        break;
    case 2:
        // The colour tells which request fits: green sends T, red sends L. While the tab still
        // waits for a connection neither matches and nothing is sent.
        if (VoiceTab(2).BackColor() == ListenGreen) VoiceSend(QStringLiteral("T"));
        else if (VoiceTab(2).BackColor() == ListenRed) VoiceSend(QStringLiteral("L"));
        break;
    case 3:
        // X is sent in every state, but the shutdown runs only if voice was on. Receiving stops
        // there too, so the companion's link can end without the message. The queue is not
        // cleared.
        VoiceSend(QStringLiteral("X"));
        if (VoiceState > 0) {
            RestoreReceive();
            VTimer.setEnabled(false);
            VoiceProcessId = 0;
            VoiceState = 0;
            VoiceWindow(0);
        }
        break;
    case 4:
        if (WaitList.ListCount() > 0) {
            // Removes the newest entry, not the next one to run. On an emptied list the selection
            // becomes -1.
            WaitList.RemoveItem(WaitList.ListCount() - 1);
            WaitList.setListIndex(WaitList.ListCount() - 1);
            dropNoticeShown_ = false;
        }
        break;
    default: break;
    }
}

void VoiceDispatch::onVTimerTimer() {
    // Runs at most one entry per tick, apart from an actives chain, and only when the floor has
    // come to rest. A busy floor just leaves the entry for a later tick.
    if (WaitList.ListCount() == 0 || VoiceState != 1 || !FloorIdle()) return;
    if (const auto next = TakeFirst()) VoiceExec(next->first, next->second);
}

void VoiceDispatch::RunNextQueued() {
    // Unlike the timer, this does not ask whether the floor is idle; the caller has to pick a
    // moment when the next call may start.
    if (VoiceState != 1) return;
    if (const auto next = TakeFirst()) VoiceExec(next->first, next->second);
}

// ---- START VOICE, the voice frame, the speakable names, the key block ------------------------------------

void VoiceDispatch::onVoiceStartClick() {
    // The label's colour is the guard: after status 998 has coloured it as running, further clicks
    // do nothing until VoiceOff or VoiceWindow(0) restores it.
    if (VoiceStart.BackColor() != Startable) return;
    // The settings are read first: under another program's lock nothing starts (the action says
    // why once), and no failure to start is told over it.
    if (!HoldForAction(QStringLiteral("Options"))) return;
    // The readiness question, once: while the voice program of option 13 has not been chosen.
    auto& opt = tables().OptData;
    opt.setRecordSource(QStringLiteral("Options"));
    opt.Refresh();
    opt.FindFirst(QStringLiteral("OptID = 13"));
    // If the record for option 13 is missing, the question is skipped and the start goes ahead.
    // Any answer other than 6 ends the attempt with nothing started.
    if (!opt.NoMatch()) {
        const QString t = opt.text(QStringLiteral("Text"));
        if (t.isEmpty() || t == QLatin1String("0")) {
            if (askMessage(QStringLiteral("Please continue only if your computer is ready for Voice Recognition.") + Crlf +
                               QStringLiteral("See 'Voice/Help' on the menu for hardware and software requirements.") +
                               Crlf + Crlf + QStringLiteral("Continue?"),
                           QStringLiteral("0002124")) != 6)
                return;
            // The question let other programs in: the database is held again before anything starts.
            if (!HoldForAction(QStringLiteral("Options"))) return;
            // Never chosen: the voice program that ships with Velquorin.
            host_->chooseVoiceOne();
        }
    }
    // The start writes the status for the companion and the spoken names, and reads on after
    // each write: one piece, which no lock can come into.
    QString unstored;
    InOnePiece(QStringLiteral("Patter"), [this] { StartVoiceProgram(); }, &unstored);
    if (!unstored.isEmpty()) host_->reportUnstored(QStringLiteral("The voice status"), unstored);
}

void VoiceDispatch::StartVoiceProgram() {
    VoiceSend(QStringLiteral("A"));
    const QString program = host_->voiceOneChosen() ? QStringLiteral("VelquorinVoice1") : QStringLiteral("VelquorinVoice2");
    const QString failure = QStringLiteral("Could not find or start the voice program '%1'.").arg(program);
    // Id 1 stands for a program started by hand, where no process id is known. A missing file and
    // a failed launch both give 0, and the method then returns before receiving is switched on.
    qint64 id = 1;
    if (VoiceCheck.Value() != 1) {
        const QString path = QDir(host_->programFolder()).filePath(program);
        id = platform::Ports::files().fileExists(path)
                 ? platform::Ports::processes().startWithId(path, {}, host_->programFolder())
                 : 0;
    }
    if (id == 0) {
        askMessage(failure + Crlf + Crlf + QStringLiteral("Please make sure it is in the same folder as the Velquorin program."),
                   QStringLiteral("0001011"));
        return;
    }
    // An earlier companion that has ended is no reason for the warning.
    const bool earlierRuns = VoiceProcessId == 1 || (VoiceProcessId > 1 && platform::Ports::processes().running(VoiceProcessId));
    if (VoiceProcessId >= 1 && VoiceProcessId != id && earlierRuns) {
        askMessage(QStringLiteral("It appears that more than one voice program (%1) is running.").arg(program) + Crlf + Crlf +
                       QStringLiteral("If communication is disrupted, close all Velquorin programs or restart computer."),
                   QStringLiteral("2061011"));
    } else {
        VoiceProcessId = id;
    }
    // Receiving opens before the window changes and the queue timer starts, so entries left in the
    // queue from an earlier session can run from the first tick on an idle floor.
    HookReceive();
    VoiceState = 1;
    VoiceWindow(1);
    VTimer.setEnabled(true);
    VoiceNames();
}

void VoiceDispatch::VoiceWindow(int mode) {
    if (mode == 0) {
        VoiceFrame.setVisible(false);
        VoiceFrame.setLeft(0);
        ModeFrame.setVisible(true);
        // Resetting the listen tab also takes away its red or green colour, so a click sends
        // nothing until a new status id arrives.
        listenTab(ListenWaiting, "", "WAITING TO CONNECT");
        VoiceStart.setBackColor(Startable);
    } else {
        ModeFrame.setVisible(false);
        VoiceFrame.setLeft(ModeFrame.Left());
        VoiceFrame.setVisible(true);
    }
}

void VoiceDispatch::listenTab(uint32_t colour, const char* caption, const char* tip) {
    VoiceTab(2).setBackColor(colour);
    VoiceTab(2).setCaption(QString::fromLatin1(caption));
    VoiceTab(2).setToolTipText(QString::fromLatin1(tip));
}

void VoiceDispatch::VoiceNames() {
    AList.Clear();
    auto& back = tables().BackData;
    back.setRecordSource(QStringLiteral(
        "SELECT * FROM Calls WHERE CGroup <> 9 AND CGroup <> 14 AND Var > -1 AND Gen < 2 ORDER BY CallID"));
    if (!back.Refresh() || !back.connection()) {
        back.setRecordSource(QString());
        return;
    }
    // The empty spoken names are filled with the call names in one write.
    platform::inTransaction(*back.connection(), [&] {
        // One failed write makes the result false for the whole run, and later successes cannot
        // turn it back. The list is still filled to the end, so the names can be used even if
        // storing them failed.
        bool ok = true;
        for (; !back.isEOF(); back.MoveNext()) {
            QString spoken = back.text(QStringLiteral("Spk"));
            if (spoken.isEmpty()) {
                spoken = back.text(QStringLiteral("Name"));
                ok = back.Edit() && back.setField(QStringLiteral("Spk"), spoken) && back.Update() && ok;
            }
            // Name and CallID are stored as a pair; SpokenName depends on the id being set on the
            // row just added.
            AList.AddItem(spoken);
            AList.setItemData(AList.NewIndex(), back.field(QStringLiteral("CallID")).toInt());
        }
        return ok;
    });
    back.setRecordSource(QString());
}

void VoiceDispatch::KeyBlock(bool on) {
    // While this is set, DispatchVoiceCommand returns at once, so ids that arrive are lost rather
    // than queued. Entries already waiting are not affected here.
    VoiceKeyBlock = on;
    VoiceTab(0).setVisible(!on);
}

void VoiceDispatch::FlashFailure() {
    platform::ui::Frame& panel = VoiceFrame;
    const uint32_t own = panel.BackColor();
    for (uint32_t colour : {0xC0C000u, 0x9060F0u, 0xC0C000u, 0x9060F0u}) {
        panel.setBackColor(colour);
        // Sleep holds up the event loop, so each colour has to be painted at once with repaint or
        // it would never be seen. Four steps of 300 ms block the program for about 1.2 seconds.
        if (panel.widget() && panel.Visible()) panel.widget()->repaint();
        platform::Sleep(300);
    }
    panel.setBackColor(own);
}

}  // namespace links
