// What the 3D views (the floors', the touch floor's, the player's) ask of the program around them:
// the main window's 3D link and view-mode menu, and the square floor's colour scheme. The window
// owner sets the program's answer once at start; until then nothing answers and the views build
// their figures without a scheme and publish nothing.
#pragma once

#include <QString>

#include <cstdint>

namespace platform::link { class LinkServer; }

namespace links {

class ViewHost {
public:
    virtual ~ViewHost() = default;

    // The square floor's colour scheme (its DCol caption); empty while the square is not loaded.
    virtual QString squareColourScheme() = 0;
    // The main window builds the figures of a position text (its DDDUpdate).
    virtual void update3D(const QString& records) = 0;
    // The main window's link for the programs linked to it; null while there is no main window.
    virtual platform::link::LinkServer* mainLink() = 0;
    // The main window's view menu: whether view mode 0 ("3D") or 1 ("Checkers") is the one ticked,
    // and switching to one of them for the square floor.
    virtual bool viewModeTicked(int16_t mode) = 0;
    virtual void chooseViewMode(int16_t mode) = 0;
    // The display offers the in-window 3D view.
    virtual bool view3DAvailable() = 0;
};

// The program's answer (a silent one until the window owner set it).
ViewHost& viewHost();
void SetViewHost(ViewHost* host);

}  // namespace links
