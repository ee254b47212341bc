// The keys of table Options: one row per setting, OptID = key, a number in Value and a text in
// Text. Every key row exists in the shipped database; the program only updates existing rows.
#pragma once

#include <cstdint>

enum OptionKey : int16_t {
    OptDbVersion = 3,       // Value: database version (126)
    OptWide = 11,           // Value: square floor WIDE box
    OptSmartCalls = 12,     // Value: square floor SMART box
    OptSound = 13,          // Value: 0 no sound, 1 speech and beep, 2 beep, 3 speech
    OptVoiceProgram = 13,   // Text: "1" voice program 1; "2", "0", empty: program 2
    OptScale = 14,          // Value: 1 = 100 %, 2 = 125 %, 3 = 150 %, 4 = 175 %
    OptColorTab = 15,       // Value: colour scheme of the floor (up to 1 reads as 1)
    OptViewMode = 16,       // Value: 0 in-window 3D, 1 checkers, 2 external 3D window
    OptSpeedDial = 16,      // Text: BPM (3 digits) and four calibration values (sign + 3 digits)
    OptTutorOrder = 17,     // Value: tutor call list 0 teaching order, 1 A-Z
    OptSessionUser = 18,    // Text: user name in an online session
    OptTutorSpeed = 19,     // Value: tutor speed bar
    OptEditorCallsAZ = 20,  // Value: call editors' call list A-Z
    OptVoiceCommands = 21,  // Value: square floor VOICE COMMANDS box
    OptEditorSpeed = 22,    // Value: call editors' speed bar
    OptSearchAZ = 23,       // Value: search window A-Z box
    OptEditorFormsAZ = 24,  // Value: call editors' formation lists A-Z
    OptQuickStart = 25,     // Value: 1 = show the quick start at start-up
    OptStartFloor = 26,     // Value: 2 = start on the touch floor
    OptDisplayAZ = 27,      // Value: square floor A-Z box
    OptSaveCheck = 28,      // Value: ask about an unsaved routine at exit and backup
    OptUserName = 28,       // Text: user name written into exported files
    OptTopBar = 29,         // Text: twips by which the main window is moved up
    OptCallMode = 30,       // Value: bit set of levels, label/list mode and name kinds
    OptStartMode = 31,      // Value: StartMode of the last start
    OptPlayerStart = 32,    // Value: collection the collection player starts with
    OptSessionService = 33, // Text: address of the Velquorin.Net session service (https://name:port)
    OptSessionCa = 34,      // Text: PEM file of a further CA trusted for that service; empty: none
};

// The database version this program accepts.
constexpr int DatabaseVersion = 126;
