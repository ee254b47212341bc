// The modes the parts around a floor are in, as one value: each part sets its own (the split
// square its CallingMode, the routine panel RoutinePlaying, ...), and the floor reads them through
// the value its composition hands it (Display::modes(), FloorEngine::modes). The program keeps one
// value for both floors (FloorModesOfProgram, answered by the floor host).
#pragma once

#include <cstdint>

namespace engine {

struct FloorModes {
    int16_t AsymWindowOpen = 0;  // -1 while the asymmetric calling window is open
    bool CombiPanelOpen = false;
    bool ManualModeOn = false;
    int16_t CallingMode = 0;  // square: 0 normal, 1..4 split, 5/6 combination
    int16_t SessionRole = 0;  // 0 none, -1/-2 connecting as host/client, 1 host, 2 client
    int16_t VoiceState = 0;  // 0 off, 1 active, 2 stacking
    bool RoutinePlaying = false;  // the square's routine is played line by line
    int16_t LabelEditOn = 0;  // -1 while call labels are laid out
    int16_t TwoCoupleModeOn = 0;  // -1 in 2-couple mode
    int16_t AsymCallingOn = 0;
    int16_t AppendStep = 0;
    int16_t InsertLine = 0;
    int16_t SpeechOn = 0;  // -1 while call names are spoken
    int16_t CalibrationStep = 0;  // 0 none, 1..7 the next calibration step
};

// The program's one value (both floors' and every part's).
FloorModes& FloorModesOfProgram();

}  // namespace engine
