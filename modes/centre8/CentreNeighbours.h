// What the rectangle's centre-eight mode asks of its neighbours on the floor: the call panel
// marks the square calls the centre eight can dance (their labels, the EXTRA list and the
// get-outs) and the split mode shows or offers its controls. The floor's composition answers
// (floor/ModesWiring.cpp).
#pragma once

#include <cstdint>

namespace centre8 {

class CentreNeighbours {
public:
    virtual ~CentreNeighbours() = default;

    // ---- The call panel --------------------------------------------------------------------------
    // The square calls of formation `squareFormID` the centre eight with `activeCode` can dance,
    // marked on the labels with the calls past a level's last label in the EXTRA list; with
    // `noSquareCalls` none is callable. The panels refreshed.
    virtual void MarkCentreCalls(int16_t squareFormID, int16_t activeCode, bool noSquareCalls) = 0;
    // The actives pass for them: the generic turns, sweep and home by the floor's captions; the
    // get-out labels the centre eight have no move for shown as not callable.
    virtual void CheckCentreActs(int16_t squareFormID, int16_t activeCode) = 0;

    // ---- The split mode --------------------------------------------------------------------------
    virtual void ShowSplitControls(int16_t mode) = 0;   // ZShow
    virtual void OfferSplit() = 0;                      // ZStart
};

}  // namespace centre8
