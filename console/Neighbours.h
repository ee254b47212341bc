// The calling console's parts and the neighbours they reach, as the floor's composition hands
// them over (console::CallPanel::connect and its siblings). The parts of this folder reach each
// other directly; the other parts and windows through the narrow interfaces declared here.
#pragma once

namespace console {

class CallPanel;
class CommandRouter;
class KeyCalling;
class LabelLayoutEditor;
class ShortcutEditor;
class SessionGate;
class RoutineCommands;
class CallingModes;
class VoiceLink;
class ConsoleHost;

struct Neighbours {
    // The console's own parts of the same floor window.
    CallPanel* calls = nullptr;
    CommandRouter* router = nullptr;
    KeyCalling* keys = nullptr;
    LabelLayoutEditor* layout = nullptr;
    ShortcutEditor* shortcuts = nullptr;
    // The neighbours outside the console.
    SessionGate* session = nullptr;
    RoutineCommands* routine = nullptr;
    CallingModes* modes = nullptr;
    VoiceLink* voice = nullptr;
    ConsoleHost* host = nullptr;
};

}  // namespace console
