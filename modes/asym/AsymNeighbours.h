// What the Asymmetric Calling window asks of its neighbours on the floor: the call panel (the
// catalogue's calls and a formation's move codes, and the side-list handling its list shares with
// the panel's lists), the routine panel (the replace question before an unsaved routine goes) and
// the split square lying inside the window. The floor's composition answers
// (floor/ModesWiring.cpp).
#pragma once

#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform::ui { class ListBox; }

namespace asym {

// A call of the catalogue as the window lists it.
struct CatalogCall {
    int32_t callID = 0;
    int32_t index = 0;     // the catalogue's order (Null sorts as the catalogue holds it)
    bool generic = false;  // Gen = 2
    QString shortName;
};

class AsymNeighbours {
public:
    virtual ~AsymNeighbours() = default;

    // ---- The call panel --------------------------------------------------------------------------
    virtual std::vector<CatalogCall> Calls() = 0;   // in the catalogue's order
    virtual std::unordered_map<int32_t, QString> MoveCodes(int32_t formID) = 0;
    virtual void ListMouseDown(platform::ui::ListBox& list, int shift, double y) = 0;
    virtual void ListMouseMove(platform::ui::ListBox& list, int& lastRow, double y) = 0;
    virtual void SideListClick(platform::ui::ListBox& list, int16_t source, double nameLeft, double nameTop,
                               bool refused) = 0;
    virtual double ShiftTipY() = 0;
    // The call labels 1..3 (AL, SW, SWPR), hidden in an asymmetric arrangement: whether one shows
    // (a label not built does not), and one shown or hidden (a label not built is left alone).
    virtual bool CallLabelShown(int k) = 0;
    virtual void ShowCallLabel(int k, bool shown) = 0;

    // ---- The routine panel -----------------------------------------------------------------------
    virtual void CheckMod() = 0;

    // ---- The split square inside the window ------------------------------------------------------
    virtual bool SplitOpen() = 0;
    virtual void LeaveSplit() = 0;   // ZReset
};

}  // namespace asym
