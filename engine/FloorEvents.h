// What the floor window tells the parts composed around it. The engine raises these at its own
// moments; the floor's composition (floor/FloorComposition.cpp) hangs each part's listener on them,
// in the order the parts must hear them. The engine knows no part: it only calls the lists.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

template <class... Args>
using Listeners = std::vector<std::function<void(Args...)>>;

template <class... Args, class... Given>
void Raise(const Listeners<Args...>& listeners, Given&&... args) {
    for (const auto& listener : listeners) listener(args...);
}

struct FloorEvents {
    // LoadForm: the parts build their controls and handlers, before the formation lists are read.
    Listeners<> building;
    // LoadForm: the window is built and its lists are read; the parts that start services
    // (3D view, voice link, session) set them up.
    Listeners<> loaded;
    // A call is about to start: a part that takes the call for itself (the COMBI CALL panel while
    // it stores the calls of a combination) answers true, and the floor does not dance it.
    std::vector<std::function<bool(int32_t MvID)>> callTaken;
    // A call ended and no call waits in the floor's queue.
    Listeners<> queueEmpty;
    // The view switch asked for one more animation of the last call.
    Listeners<> reanimate;
    // A voice command failed (after the error sound).
    Listeners<> voiceCommandFailed;
    // A frame's dancers are drawn onto the floor picture.
    Listeners<> frameDrawn;
    // A new formation is about to be laid out on the floor (InitForm).
    Listeners<> formationApplying;
    // The caller set a new square up by hand (formation id of the square now on the floor).
    Listeners<int16_t> squareSetUpByHand;
    // The active dancers marked for the 3D view: one flag per couple position ("1" marked),
    // repeated for the opposite dancers, then an empty mask once the 3D view has them.
    Listeners<const std::string&> activesMarked;
};

}  // namespace engine
