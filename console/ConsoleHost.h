// What the calling console asks of the program around the floor window: the main frame (screens,
// stored options, the touch floor, leaving), the help window, the start window's timers and its
// report of what could not be stored, and the square's key option for the rectangle. The floor's
// composition answers from the program's windows.
#pragma once

#include <QString>

#include <cstdint>

namespace platform { class BusyWatch; }

namespace console {

class ConsoleHost {
public:
    virtual ~ConsoleHost() = default;

    // ---- The main frame ---------------------------------------------------------------------------
    virtual bool HasMainFrame() = 0;
    virtual void ChScreen(int16_t mode) = 0;
    virtual void ValSave(int16_t OptID, int value) = 0;   // an option stored
    virtual void ShowTouch() = 0;                         // the touch-screen floor
    virtual void DDDSet(int16_t view, int16_t mode) = 0;  // the floor's view (1 the checkers view)
    virtual void CloseProgram() = 0;                      // Escape: the main frame closes

    virtual void ShowHelp(int16_t topic) = 0;             // the help window on a topic

    // ---- The start window ---------------------------------------------------------------------------
    virtual void RestartNameBoxTimer() = 0;   // the name box goes again after a second
    virtual void SetSpeakTimer(bool on) = 0;  // the typed call's name spoken after a moment
    virtual void ReportUnstored(const QString& what, const QString& reason) = 0;
    // A user action's reads met another program's lock: told once, true when it was met.
    virtual bool TellBusyRead(const platform::BusyWatch& watch, const QString& what) = 0;

    // ---- The square for the rectangle ---------------------------------------------------------------
    virtual int16_t SquareKeyOption() = 0;    // the square's key option (the square made if missing)
};

}  // namespace console
