// The square floor's end of an online session Velquorin.Net: the menu's connect and end commands,
// the session label under ROUTINES, the note of who gave the command being run, the client's
// notice, the hidden queue and the 500 ms polling timer. The floor owns it; the floor's entry
// points (Display::ChatConfig, Display::ChatSend, Display::ChatButtons, ...) delegate here. The
// protocol is links/Session over the HTTPS port links/SessionHttps; the service's address and an
// extra trusted CA are the settings in Options keys 33 and 34.
#pragma once

#include "links/Session.h"
#include "links/SessionHost.h"
#include "platform/time/Timer.h"
#include "platform/ui/BasicControls.h"
#include "platform/ui/ListControls.h"

#include <QString>

#include <memory>

class Display;

namespace links {

class FloorSession {
public:
    FloorSession(Display& floor, platform::ui::Container& window);
    // The neighbours the session reaches, handed over by the composition before the set-up.
    void connect(SessionHost& host) { host_ = &host; }
    ~FloorSession();

    // Places and wires the controls (part of the square floor's set-up, at 100 %).
    void SetUp();
    void ChatInitForm(const QString& text);   // applies the host's square on a client
    // In a session a call is sent first; true when this floor must not run it now (a client runs
    // it when the host echoes it).
    bool ChatTakesCall(int32_t code);

    // ---- Controls ---------------------------------------------------------------------------
    platform::ui::Label ChatLab;     // the session number; hidden outside a session
    platform::ui::Label ChatTxt;     // who gave the command being run
    // While a session runs, adds to the note what the command does (its actives, its call).
    void NoteAppend(const QString& text);
    platform::ui::Label ChatInfo;    // the client's notice; a double click ends the session
    platform::ui::ListBox ChatList;  // the received commands (shown by a double click on ChatLab)
    platform::Timer ChatTimer;       // polls every 500 ms while a session runs

    // ---- The menu Velquorin.Net -------------------------------------------------------------------
    void onMenHostClick();
    void onMenClientClick();
    void onMenEndChatClick();
    void onChatHelpClick();

    // ---- The floor's entry points -------------------------------------------------------------------
    // 0 end the session, 1 prepare as host, 2 prepare as client, 3 connected.
    void ChatConfig(int mode);
    // Posts a call or command of this floor (code -1 is never passed in here: the echo is the
    // session's own).
    void ChatSend(int code);
    // The host's click on a routine line: the line selection, sent alone.
    void ChatLine(int index);
    // The host's new square, after it was set up by hand.
    void ChatState(const QString& state);
    // The host set a new square up by hand: its formation and panel state go to the clients.
    void SquareSetUp(int16_t FormID);
    // The gate of the command labels: CancelFlag -1 refuses the label.
    void ChatButtons(int index);
    // The current routine line of the floor.
    int ChatMList() const;
    // Asks for the user name; CancelFlag -1 when cancelled.
    void ChatNmeGet();
    // The join notice on the host; notices wait while another message shows.
    void ChatMsg(const QString& text);
    // The session label's menu: the session number and the clients' invitation.
    void ShowInvitation();
    void onChatTimerTimer();
    // A received line selection is positioning the square (a client's own click does not).
    bool Selecting() const { return selecting_; }
    // The program ends: a host empties both channels and waits briefly for those posts.
    void EndAll();

    Session* session() const { return session_.get(); }
    QString user() const { return user_; }

private:
    Display& d_;
    SessionHost* host_ = nullptr;
    std::unique_ptr<SessionPort> port_;
    std::unique_ptr<Session> session_;
    QString user_, lastUser_;
    int noteTicks_ = 0;
    bool selecting_ = false;
    bool received_ = false;   // a received reset or undo presses the label: not gated, not sent
    bool serviceConfirmed_ = false;   // the user has seen the service's address and CA in this run
    SessionNotices notices_;          // join notices not shown yet
    void showNotices();
    bool resetSent_ = false;  // the host's reset went to the clients until the next tick: the square
                              // it sets up is not posted as well (it would replace the reset)

    SessionFloor floorHooks();
    // The start of both connect commands: false when this one is connected already or the
    // square floor is not in use (after its message); otherwise any session before has ended.
    bool startConnect(bool host);
    // The port to the service of the settings; false (after its message) when none is usable.
    bool openPort();
    void connected(bool host, bool ok);
    // Mode 1 or 2 of ChatConfig after the user name: the role while connecting and the label.
    void prepare(int mode);
    void showLoss();
    void hostAgain();
    bool unreachableShown_ = false;   // the user was told that the service does not answer
    void showLabel();
    void ranCommand();
};

}  // namespace links
