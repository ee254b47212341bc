// The call panel's controls of a floor window in the tests: the labels, panels, lists and option
// boxes the call panel owns (built with the floor's parts by its composition).
#pragma once

#include "engine/Display.h"
#include "floor/FloorParts.h"

inline console::CallPanelControls& Panel(const Display& d) { return d.parts->calls.controls; }
inline console::CallPanelControls& Panel(const Display* d) { return d->parts->calls.controls; }
