// A message's text in a multi-line text box, shown whole: how much the box must grow (first wider,
// then higher, within the room the screen leaves) and, for a text too long even then, a smaller
// type down to 7 points before it scrolls. Both message boxes (the program's and the voice
// companion's) grow by these figures.
#pragma once

#include "platform/ui/BasicControls.h"

namespace platform::ui {

struct TextGrowth {
    double wider = 0, higher = 0;   // twips
};

// The growth of `box` (set in `baseFontSize` points) for its whole text to show: wider in steps of
// 750 twips up to its own width again, then higher; never more than the spare room given.
TextGrowth GrowthForText(TextBox& box, double baseFontSize, double spareWidth, double spareHeight);

// After the growth: the type set smaller in half points, down to 7, while the text does not fit.
void ShrinkTextToFit(TextBox& box, double baseFontSize);

}  // namespace platform::ui
