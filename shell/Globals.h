// The program's global registers and flags, in one place, with their names and widths.
//
// Operations hand results back through a few registers (a number, a text, the cancel flag) that
// the caller reads right after the call; everything here is touched only from the user-interface
// thread.
#pragma once

#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <array>
#include <cstdint>

// ---- Results and start-up state --------------------------------------------------------------
inline int16_t DatabaseFailed = 0;   // -1 after a failed database search
inline int16_t MaintenanceMode = 0;  // -1 while the maintenance mode is on
inline int16_t PlayerStart = 1;      // the collection the player opens first

// ---- Frames, floors and views ----------------------------------------------------------------
inline int16_t ScreenMode = 0;       // secondary-screen answer: 0 unset, 1 primary, 2 no, 3 yes
inline float FrameLeft = 0, FrameTop = 0, FrameWidth = 0, FrameHeight = 0;  // twips
inline float TopBarOffset = 0;       // twips by which the main window is moved up

// ---- 3D views ---------------------------------------------------------------------------------
inline int16_t Scene3DBusy = 0;      // -1 while the figures are rebuilt or a floor paints
inline int16_t CameraTilt = -63;     // degrees about x: -90 side view .. 0 from above
inline int16_t CameraTurn = 0;       // degrees about z: -180 .. 180

// ---- Unsaved work -----------------------------------------------------------------------------
inline int16_t DisplayUnsaved = 0;
inline int16_t FormEditorUnsaved = 0;
inline int16_t CallEditorUnsaved = 0;

// ---- Calling ----------------------------------------------------------------------------------
inline int16_t ShiftTip = 0;
inline int32_t CallToSpeak = 0;
inline int32_t LastSpokenCall = 0;
inline bool VoiceKeyBlock = false;
inline int16_t EditorPreviewFlag = 0;

// ---- Start-up, database location, speed dial and screen tracking -------------------------------
inline QString ConnectString;        // ";PWD=" + the database password (a setting; never shown)
inline QString BaseLocRecord;        // record 1 of baseloc.res, 100 characters
inline int16_t BaseLocFile = 0;      // file number of the open location file, 0 = none
inline int16_t BaseLocCount = 0;     // records in the location file (length / 100)
inline int16_t FileExists = 0;       // -1 when the file last checked by FileCheck exists
inline int16_t Portrait = 0;         // -1 while the screen is higher than wide
inline int16_t ListsChanged = 0;     // -1 when formations or calls changed since the lists loaded

// ==== Floor animation, views and calling state (the square floor window and its player) =========
// Pacing of the frame player: the time between two frames, the clock at the last frame drawn and
// at the start of the animation (ms since system start, 32-bit like the clock).
inline int16_t PlayerMode = 0;                 // 2 collection player docked, 3 alone
// TimingCorrection (above) holds the per-frame corrections in ms: [0] square checker/external
// view, [1] square in-window 3D, [2] rectangle checker/external view, [3] rectangle in-window 3D.
// Dancer looks: 0 pictures, negative pictures remembering the vector view, 1..4 vector views,
// 5 all as boys, 6 all as girls. Colour offset 0 colour pictures, 2000 black and white.
// Colour tables, slot 2c-1 boy of couple c, slot 2c girl (index 0 unused); one boy slot of
// BaseColour is stored negated: the picked-out couple.
// Routine append / insert replay (kept by the routines subsystem; read by the player).

// ---- The floor's modes (engine/FloorModes.h): each part sets its own here ------------------------
inline int16_t& AsymWindowOpen = engine::FloorModesOfProgram().AsymWindowOpen;
inline bool& CombiPanelOpen = engine::FloorModesOfProgram().CombiPanelOpen;
inline bool& ManualModeOn = engine::FloorModesOfProgram().ManualModeOn;
inline int16_t& CallingMode = engine::FloorModesOfProgram().CallingMode;
inline int16_t& SessionRole = engine::FloorModesOfProgram().SessionRole;
inline int16_t& VoiceState = engine::FloorModesOfProgram().VoiceState;
inline bool& RoutinePlaying = engine::FloorModesOfProgram().RoutinePlaying;
inline int16_t& LabelEditOn = engine::FloorModesOfProgram().LabelEditOn;
inline int16_t& TwoCoupleModeOn = engine::FloorModesOfProgram().TwoCoupleModeOn;
inline int16_t& AsymCallingOn = engine::FloorModesOfProgram().AsymCallingOn;
inline int16_t& AppendStep = engine::FloorModesOfProgram().AppendStep;
inline int16_t& InsertLine = engine::FloorModesOfProgram().InsertLine;
inline int16_t& SpeechOn = engine::FloorModesOfProgram().SpeechOn;
inline int16_t& CalibrationStep = engine::FloorModesOfProgram().CalibrationStep;
