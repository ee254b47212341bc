// The square floor's end of the voice link: the receiving end for the companion's command ids
// (posted on the local link to "RECEIVE"), the dispatcher with its queue WaitList (at most 30
// commands) and the table of speakable names AList, the execution of a command on the floor
// (calls, generic calls, actives choices, main-program buttons), the voice frame with its tabs,
// START VOICE with the companion's process, and the key block. The floor owns it; the floor's
// entry points (Display::VoiceExec, Display::onVoiceStartClick, ...) delegate here. The rules are
// plain functions in links/VoiceRules.
#pragma once

#include "links/VoiceHost.h"
#include "links/VoiceRules.h"
#include "platform/time/Timer.h"
#include "platform/ui/BasicControls.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/ListControls.h"

#include <QString>

#include <optional>
#include <utility>

class Display;

namespace links {

class VoiceDispatch {
public:
    VoiceDispatch(Display& floor, platform::ui::Container& window);
    // The neighbours the voice link reaches, handed over by the composition before the set-up.
    void connect(VoiceHost& host) { host_ = &host; }

    // Places and wires the controls and joins the link (part of the floor's set-up, at 100 %).
    void SetUp();
    // Publishes the status for the voice companion ("X" when the program ends): Patter rows 0 and
    // -1 and the floor's link item VoiceMessage. The main window's set-up reads its start position
    // from row 0.
    void VoiceSend(const QString& letter);
    // Any key released ends the voice key block ("^" or the grave accent held).
    void onFormKeyUp();

    // ---- Controls ---------------------------------------------------------------------------
    platform::ui::Frame ModeFrame;                          // with START VOICE
    platform::ui::Label VoiceStart;                         // &HF0F0F0 startable, &HE0F0D0 running
    platform::ui::CheckBox VoiceCheck;                      // "Manual Start" (maintenance)
    platform::ui::Frame VoiceFrame;                         // the voice panel, same place
    platform::ui::ListBox WaitList;                         // the queue: text name, item data id
    platform::ui::ControlArray<platform::ui::Label> VoiceTab;   // 0 ACTIVE/STACK, 1 CL, 2 listen, 3 X, 4 REM
    platform::ui::Label BlockFlag;                          // "BLOCK" beneath VoiceTab(0)
    platform::ui::ListBox AList;                            // speakable names: text Spk, item data CallID
    platform::ui::Label VActLab;                            // the voice actives code (tag) and its name
    platform::Timer VTimer;                                 // works off the queue every 500 ms
    platform::Timer SpeechWatch;                            // notes the program speaking, every 50 ms

    // ---- State --------------------------------------------------------------------------------
    bool Receiving = false;       // the receiving end takes ids (START VOICE until 999, X, exit)
    qint64 VoiceProcessId = 0;    // the companion's process id; 1 with Manual Start; 0 none
    int RepeatVoiceCall = 0;      // the last call id received (1..994), 0 none

    // ---- The receiving end and the dispatcher ------------------------------------------------------
    // A command posted on the link to the topic "RECEIVE": its text must be an id.
    void Receive(const QString& command);
    void HookReceive();
    void RestoreReceive();
    // Voice is off: nothing is received, START VOICE shows again (the queue keeps its entries).
    void VoiceOff();
    // The companion's link ended while receiving, without its closing id: voice is off, and the
    // caller is told that spoken calls are not heard.
    void VoiceLinkEnded();
    void DispatchVoiceCommand(int id);

    // ---- Execution -------------------------------------------------------------------------------
    void VoiceExec(int id, QString name);
    void VoicePrompt(const QString& code);
    void VoiceActs(const QString& actHead);
    void VoiceButton(int id);
    void VoiceWait(bool activate);
    void onVoiceTabClick(int index);
    void onVTimerTimer();
    // After an animation, when the floor's own next call is not waiting: the first queued command.
    void RunNextQueued();
    // A voice command failed: the voice panel flashes twice and takes its own colour again.
    void FlashFailure();

    // ---- Start, voice frame, speakable names, key block -------------------------------------------
    void onVoiceStartClick();
    void StartVoiceProgram();   // START VOICE once the settings are read: the program started, its status sent
    void VoiceWindow(int mode);
    void VoiceNames();
    void KeyBlock(bool on);

    // ---- Queue -------------------------------------------------------------------------------------
    // Appends a command; false (and the notice once until there is room again) when 30 wait.
    bool Enqueue(int id, const QString& name);
    std::optional<std::pair<int, QString>> TakeFirst();
    // The spoken name of an id in AList; nullopt when AList does not hold it.
    std::optional<QString> SpokenName(int id) const;
    // No animation, routine, special mode or voice command under way.
    bool FloorIdle() const;

private:
    std::optional<std::array<int, 5>> readModule(int id);
    void enqueueModule(const std::array<int, 5>& ids, bool skipFirst);
    void listenTab(uint32_t colour, const char* caption, const char* tip);
    bool allowedLabel(int label) const;
    Display& d_;
    VoiceHost* host_ = nullptr;
    bool dropNoticeShown_ = false;
    // When the program's current speech was first and last seen (clock ticks), while receiving.
    std::optional<uint32_t> speechBegan_, spokeAt_;
    bool speakingSeen_ = false;
    void noteSpeech();
};

}  // namespace links
