// The asymmetric panel of the square call editor: the region, bridge, scroll and arrangement
// labels that choose one of the 70 boy/girl arrangements, the group labels and the dancers who
// move. It stands in the SETTINGS frame over the active and mover labels while an asymmetric
// call is open, and reaches its editor through its port. The arrangements, their numbers, regions and bridge rules are the floor's own
// table (modes/asym/ArrangementTable); this part only shows them and reads the labels back.
#pragma once

#include "platform/ui/Controls.h"

#include <array>
#include <cstdint>

// What the panel needs of its editor.
class AsymPort {
public:
    virtual ~AsymPort() = default;
    virtual void showSettingsLabels(bool on) = 0;     // the active and mover labels the panel covers
    virtual void setAsymmetric(bool on) = 0;          // the open call counts as asymmetric
    virtual void chooseArrangement(int16_t index) = 0;   // an arrangement label, 0 ALL
    virtual void arrangementsOff() = 0;               // no arrangement label can be chosen
    virtual int selectedArrangement() const = 0;      // the chosen arrangement label, -1 none
    virtual int arrangementLabel(int symmetric) const = 0;   // the label of a symmetric arrangement 1..6
    virtual void showStartFormation() = 0;            // the start formation again, by the new arrangement
    virtual void selectFirstActOf(int mask) = 0;      // the act list's first act of an arrangement
    virtual void settingsChanged() = 0;               // the act code built again from the labels
};

class AsymPanel {
public:
    AsymPanel(platform::ui::Frame& settings, AsymPort& editor);

    using Label = platform::ui::Label;
    template <class T> using Array = platform::ui::ControlArray<T>;

    platform::ui::Frame YFrame;
    Array<Label> RLab;            // the regions 0, I, II
    Label RegLab;                 // the arrangement chosen: its mask (tag: its number)
    Array<Label> PLab;            // the bridges 1..12
    Label PFind;                  // the bridge rule 0..8
    Array<Label> YScroll;         // ">" and "<": the next arrangement of the region
    Array<Label> XLab;            // the group labels
    Array<Label> YLab;            // ALL and the dancers 1..8
    Array<platform::ui::Shape> YShape;
    std::array<int16_t, 9> AsymSexes{};

    void layOut();                // the square's panel placed, hidden
    void wire();
    void show(bool on);           // the panel in place of the active and mover labels
    int16_t AsymRegion();         // the selected region label 0..2
    int16_t YBridgeSet(int16_t rule);
    void YOpen(int16_t mode);
    void YSymReg();
    void YRegNme1(int mask);
    void onRLabClick(int16_t index);
    void onPLabClick(int16_t index);
    void onPFindClick();
    void onYScrollClick(int16_t index);
    void onXLabClick(int16_t index);
    void onYLabClick(int16_t index);
    void onYLabDblClick(int16_t index);

private:
    AsymPort& ed;
};
