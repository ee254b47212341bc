// What the calling console asks of the online session beside it: a session client sends what the
// caller picks to its host instead of calling it. The floor's composition answers with the
// session part (links::FloorSession).
#pragma once

#include <cstdint>

namespace console {

class SessionGate {
public:
    virtual ~SessionGate() = default;

    // True when the session took the command (a generic call 1000 + n, SWEEP 1011, HOME 1012,
    // PROMENADE HOME 1013): nothing is called here.
    virtual bool TakesCommand(int code) = 0;
    // The same for what the floor's CallNode takes (a move id or a generic call 1..13).
    virtual bool TakesNode(int32_t node) = 0;
    // A command label clicked while a session runs (CancelFlag set when it goes no further).
    virtual void CommandClicked(int16_t index) = 0;
};

}  // namespace console
