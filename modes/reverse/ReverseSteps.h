// What the reverse calling window asks of the reverse calling mode of the floor that opened it:
// dance the picked entry backwards, or a generic turn. The mode (reverse::ReverseCalling) answers
// and hands itself over when it opens the window.
#pragma once

#include <cstdint>

namespace reverse {

class ReverseSteps {
public:
    virtual ~ReverseSteps() = default;

    virtual void RevExe() = 0;                 // the entry picked in the window's list
    virtual void RevTurn(int16_t index) = 0;   // a turn label of the window
};

}  // namespace reverse
