// What the voice link of a floor (links/VoiceDispatch) asks of its neighbours: the main window (its
// link to the voice companion, its place, the Voice menu), the message box's answer buttons, and
// the floor's other parts (the call panel, the command router, the routine panel, the session).
// The composition hands the voice link its answer.
#pragma once

#include <QRect>
#include <QString>

#include <cstdint>

namespace platform::link { class LinkServer; }
namespace platform::ui { class ListItems; }

namespace links {

class VoiceHost {
public:
    virtual ~VoiceHost() = default;

    // ---- The main window -----------------------------------------------------------------------
    // Its link for the programs linked to it; null while there is no main window.
    virtual platform::link::LinkServer* mainLink() = 0;
    virtual void ensureMainLink() = 0;            // the link served (when there is a main window)
    virtual void focusFloor() = 0;                // the main window activated, the floor given the keys
    // "Use Voice 1" ticked on the Voice menu (the main window made when there is none).
    virtual bool voiceOneChosen() = 0;
    // The voice program never chosen: "Use Voice 1" ticked and stored as the choice (option 13).
    virtual void chooseVoiceOne() = 0;
    // The main window's place: its corner (twips), its client area and its outer frame (pixels).
    virtual double mainLeft() = 0;
    virtual double mainTop() = 0;
    virtual QRect mainClientArea() = 0;
    virtual QRect mainOuterFrame() = 0;

    // The folder of the program, where the voice programs stand beside it.
    virtual QString programFolder() = 0;
    // What could not be stored in the database, told in the caller's words.
    virtual void reportUnstored(const QString& what, const QString& reason) = 0;

    // ---- The message box ---------------------------------------------------------------------
    // A spoken answer (1320 OK, 1323 No, else Yes) presses that button of the open box when it
    // shows and may be pressed.
    virtual void pressAnswer(int id) = 0;

    // ---- The floor's other parts ---------------------------------------------------------------
    virtual bool sessionTakesCall(int id) = 0;             // a session client runs what its host echoes
    virtual void noteInSession(const QString& text) = 0;   // the session's note of the command
    virtual void checkActives() = 0;                      // the call panel's availability for the actives
    virtual const platform::ui::ListItems& typedCalls() = 0;   // the call panel's typed-call table
    virtual void command(int16_t index) = 0;              // a command label clicked
    virtual void stopRoutine() = 0;                       // the routine panel's "||"
    virtual void undoRoutine() = 0;                       // the routine panel's undo
};

}  // namespace links
