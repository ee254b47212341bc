// What a mode's window asks of the program's help: a topic shown in the help window. The window
// owner's composition answers (floor/ModesWiring.cpp).
#pragma once

#include <cstdint>

namespace modes {

class HelpPort {
public:
    virtual ~HelpPort() = default;

    virtual void ShowHelp(int16_t topic) = 0;   // the topic shown and the help window brought up
};

}  // namespace modes
