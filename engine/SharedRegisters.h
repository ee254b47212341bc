// The program's registers the floor shares with every window: the result of a lookup, the start-up
// state, the current floor, view and scale. Touched only from the user-interface thread.
#pragma once

#include <QString>

#include <cstdint>

inline int16_t CancelFlag = 0;       // 0 found / done, -1 not found or cancelled
inline QString Criteria;             // the last find-first criterion built by a positioning call
inline int16_t Started = 0;          // -1 once start-up has finished; option writes wait for it
inline int16_t SuppressEvents = 0;   // -1 while controls are filled by code, not by the user
inline int16_t StartMode = 0;        // 0 normal start, 3 collection player at start (2 docked)
inline QString FormsLoaded = QString(16, '0');  // position n "1" once window n has been set up
inline double ScaleFactor = 1.0;     // 1, 1.25, 1.5 or 1.75
inline int16_t CurrentFloor = 1;     // 1 square, 2 rectangle, 3 tutor, 5 touch
inline int16_t ViewMode = 1;         // 0 in-window 3D, 1 checkers, 2 external 3D window
inline const double Pi = 3.14159265358979323846;
