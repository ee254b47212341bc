// The parts of a floor window (Display, HexDisp): each owns its controls' state and its rules and
// reaches the floor through the window it was built for. The composition (FloorComposition) builds
// them after the window, hangs them on the window's events and keeps the window's `parts` pointing
// here; the parts and the windows above the floor reach each other through it.
#pragma once

#include "console/CallPanel.h"
#include "console/CommandRouter.h"
#include "console/KeyCalling.h"
#include "console/LabelLayoutEditor.h"
#include "console/ShortcutEditor.h"
#include "console/ViewPanel.h"
#include "links/Floor3D.h"
#include "links/FloorSession.h"
#include "links/VoiceDispatch.h"
#include "modes/asym/AsymWindow.h"
#include "modes/ManualMode.h"
#include "modes/centre8/CentreEight.h"
#include "modes/combination/Combination.h"
#include "modes/rectsplit/RectSplit.h"
#include "modes/reverse/ReverseCalling.h"
#include "modes/split/SplitSquare.h"
#include "platform/db/BusyWatch.h"
#include "routines/HexRoutinePanel.h"

#include <memory>
#include <vector>

class Display;
namespace console { class HexKeyCalling; }
namespace floorparts { class ConsoleAdapters; }

struct FloorParts {
    explicit FloorParts(Display& floor);
    FloorParts(const FloorParts&) = delete;
    FloorParts& operator=(const FloorParts&) = delete;
    ~FloorParts();

    Display& display;
    // The adapters answering the modes' ports (floor/ModesWiring.cpp); they go last.
    std::shared_ptr<void> modesAdapters;
    // The Asymmetric Calling window (laid out and hidden on the rectangle). Built first: its
    // controls follow the window's own, and the split square lies inside it.
    asym::AsymWindow asym;
    // The call panel: labels, level panels, availability, options, side lists and LIST MODE (on
    // the rectangle its HexCallPanel).
    std::unique_ptr<console::CallPanel> ownedCalls;
    console::CallPanel& calls;
    // The command router: command, generic, help, TOUCH and mode labels (on the rectangle its
    // HexCommandRouter).
    std::unique_ptr<console::CommandRouter> ownedRouter;
    console::CommandRouter& router;
    // Keyboard calling: the typing panel, the key handler and the actives shortcuts (on the
    // rectangle its HexKeyCalling, reached as hexKeys too).
    std::unique_ptr<console::KeyCalling> ownedKeys;
    console::KeyCalling& keys;
    console::HexKeyCalling* hexKeys = nullptr;
    modes::ManualMode manual;               // manual mode: its frames, controls and state
    // The routine panel: the routine list's controls, recording, playback, editing and the library
    // (on the rectangle its HexRoutinePanel, reached as hexRoutine too).
    std::unique_ptr<routines::RoutinePanel> ownedRoutine;
    routines::RoutinePanel& routine;
    routines::HexRoutinePanel* hexRoutine = nullptr;
    combination::Combination combi;         // the COMBI CALL panel and its state
    split::SplitSquare split;               // the split square and its controls
    reverse::ReverseCalling reverse;        // reverse calling: the kept line, the step under way
    links::Floor3D view3d;                  // the in-window 3D view, camera buttons, switch pictures
    links::VoiceDispatch voice;             // the voice link's controls, queue and state
    links::FloorSession session;            // the online session's controls, timer and state
    console::LabelLayoutEditor layout;      // the call-label layout editor
    console::ShortcutEditor shortcuts;      // the custom-shortcut editor's box and rules
    // The view panel: colour views, colour table, scale labels, speed dial and calibration label.
    console::ViewPanel view;
    // The rectangle's own modes (none on the square): the centre eight called as a square, and
    // the split into OUT8 and CT4.
    std::unique_ptr<centre8::CentreEight> centre;
    std::unique_ptr<rectsplit::RectSplit> zsplit;
    // The answers to the parts' ports the wiring made (they reach the parts above, so they go first).
    std::vector<std::shared_ptr<void>> adapters;
    // What answers the calling console's neighbours (floor/ConsoleWiring), dropped first.
    std::unique_ptr<floorparts::ConsoleAdapters> consoleWiring;
    // A call dancing keeps what its first read held of the database until its last part has
    // ended: another program's lock taken meanwhile waits, and the call is recorded whole.
    platform::KeepReadHolds callReads;
};
