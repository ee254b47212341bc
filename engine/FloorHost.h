// What a floor window needs of the program around it: the database's cursors, the message box, the
// main frame's speed, scale and stored options, and the few other windows it consults (the square
// for the rectangle, the reverse calling window, Quick Start, the collection player). The engine
// declares it and knows nothing of the windows behind it; the shell implements it
// (shell/ShellFloorHost) and the floor's composition hands it to the window.
#pragma once

#include "engine/FloorModes.h"
#include "platform/db/TableCursor.h"
#include "platform/ui/Controls.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class Display;

namespace engine {

class FloorHost {
public:
    virtual ~FloorHost() = default;

    // ---- The database (the start window's cursors) ------------------------------------------------
    // The Open operations position their cursor and set CancelFlag when the row is missing.
    virtual platform::TableCursor& FmData() = 0;      // square formations
    virtual platform::TableCursor& MvData() = 0;      // square moves
    virtual platform::TableCursor& HexFmData() = 0;   // rectangle formations
    virtual platform::TableCursor& HexMvData() = 0;   // rectangle moves
    virtual platform::TableCursor& FmGData() = 0;     // formation groups
    virtual platform::TableCursor& ClData() = 0;      // calls
    virtual platform::TableCursor& OptData() = 0;     // options
    virtual void FormOpen(int16_t FormID) = 0;
    virtual void MoveOpen(int32_t MvID) = 0;
    virtual void HexFormOpen(int16_t FormID) = 0;
    virtual void HexMoveOpen(int32_t MvID) = 0;
    virtual void CallOpen(int16_t CallID) = 0;
    virtual void LoadSpeakList() = 0;   // the spoken call names, when speech is on

    // ---- The message box: MessageText and MessageCode shown, the answer in MessageResult --------
    virtual void MsgOn() = 0;

    // ---- The main frame ---------------------------------------------------------------------------
    virtual bool HasMainFrame() const = 0;
    // An option stored (nothing before the main frame exists).
    virtual void ValSave(int16_t OptID, int value) = 0;
    virtual void SpeedChanged() = 0;            // the square's dial moved: the speed taken and stored
    virtual void SetSpeedScroll(int& bpm) = 0;   // the dials set to a speed (bpm as it was taken)
    // Another floor's dial and speed label follow the square's (formsLoadedPosition as FormsLoaded).
    virtual void FollowSpeedDial(int formsLoadedPosition, std::function<void(int position)> setPosition,
                                 std::function<void(const QString& caption, platform::ui::OleColor colour)> setLabel,
                                 platform::ui::OleColor normalColour) = 0;
    virtual void ScaleCommand(int16_t index) = 0;   // the scale labels: 0 100 %, 1 125 %, 2 150 %, 3 175 %
    // The window's scaling at its set-up: its 100 % layout kept (bit), the size ticked and grown.
    virtual void ScaleSave(int bit) = 0;
    virtual void TickScale(double factor) = 0;
    virtual void ScaleUp(int bit) = 0;
    virtual void ScaleLabel() = 0;
    virtual void ChScreen(int16_t mode) = 0;    // nothing before the main frame exists
    virtual void FullHelp() = 0;                // FULL HELP (nothing before the main frame exists)
    // The error sound a failed voice command plays (error.wav in the program folder).
    virtual QString ErrorSoundPath() const = 0;
    // The parts' modes the floor reads (the program keeps one value for both floors).
    virtual FloorModes& Modes() = 0;

    // ---- Other windows ----------------------------------------------------------------------------
    virtual bool HasSquare() const = 0;
    virtual Display& Square() = 0;              // the square floor (created on first use)
    // While the reverse calling window is open: the actives label it has selected.
    virtual std::optional<int> ReverseActives() = 0;
    virtual void SetQuickStartCheck(int value) = 0;   // Quick Start's box, when that window exists
    virtual void ShowCollectionPlayer() = 0;
};

}  // namespace engine
