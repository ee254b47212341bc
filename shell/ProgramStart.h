// The program's start above the splash window: what the splash (Logo) hands on once the database
// is open. The main frame and the square floor are built while the splash waits, take the stored
// start options when it ends and come on screen; a second later the floor's first pass, the help
// topics and Quick Start follow. While the program runs, the screen watch keeps the main frame on
// a screen. The window owner makes it with the splash and hands it over as the splash's host.
#pragma once

#include "shell/Logo.h"

#include <cstdint>

namespace floorparts {
class ProgramWindows;
}

namespace shell {

// What the start asks of the square floor's parts (answered by the floors' wiring).
class StartFloorParts {
public:
    virtual ~StartFloorParts() = default;
    // The call panel reads the moves of every formation the floor's passes test.
    virtual void ReadMovesAhead() = 0;
    virtual void SetColourTable(int16_t table) = 0;
    // The voice companion docks again beside the main frame.
    virtual void DockVoice() = 0;
};

class ProgramStart final : public LogoHost {
public:
    ProgramStart(Logo& logo, floorparts::ProgramWindows& windows, StartFloorParts& square);

    void BeforeSearch(double splashLeft, double splashTop) override;
    void ShowFailureReport(const QString& report) override;
    void PrepareMain() override;
    void ShowMain() override;
    void FinishStart() override;
    void HideCallNameBox() override;
    void WatchScreen() override;
    Display* MadeSquare() override;
    Display* MadeRectangle() override;

private:
    // After the first display mode: the frame centred or kept on a screen.
    void KeepFrameOnScreen();

    Logo& logo_;
    floorparts::ProgramWindows& windows_;
    StartFloorParts& square_;
    bool screenWatchBusy_ = false;
};

}  // namespace shell
