// What the online session of the square floor (links/FloorSession) asks of its neighbours: the main
// window's Velquorin.Net menu and option storing, the help window, the message box's input length,
// and the floor's voice link and command router. The composition hands the session its answer.
#pragma once

#include <QString>

#include <cstdint>

namespace links {

class SessionHost {
public:
    virtual ~SessionHost() = default;

    // ---- The main window, help and the message box ------------------------------------------------
    // "Host" (host true) or "Client" of the Velquorin.Net menu: ticked, and ticking it.
    virtual bool sessionMenuTicked(bool host) = 0;
    virtual void tickSessionMenu(bool host, bool on) = 0;
    virtual void storeOptionText(int16_t optId, const QString& text) = 0;   // the main window's TxtSave
    virtual void showHelp(int topic) = 0;            // the help window shows the topic
    virtual void setInputLimit(int characters) = 0;  // the message box's input box length
    virtual bool messageBoxOpen() = 0;

    // ---- The floor's other parts ------------------------------------------------------------------
    // The voice link is idle with nothing waiting in its queue.
    virtual bool voiceIdle() = 0;
    virtual void voicePrompt(const QString& prompt) = 0;   // a received command run as the voice runs it
    virtual void command(int16_t index) = 0;               // a command label clicked
};

}  // namespace links
