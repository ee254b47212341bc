// The controls of a floor window's call panel, owned by the panel (console::CallPanel) and built on
// the floor window when the panel is made: the call labels, the label frame with its level panels,
// tabs and side lists, the variant list, the name box of Shift-click help, the options panel
// "CALL OPTIONS" with LIST MODE's list, and the hidden typed-call table. The square's and the
// rectangle's panels hold the same controls.
//
// The generic panel "CALLS" (CFrame(0)) is the floor's own frame: the engine keeps its get-out,
// turn, SWEEP, HOME and PRH labels in it; the call labels 0..4 are put into it beside them.
#pragma once

#include "platform/ui/Controls.h"

#include <functional>

namespace console {

// The label panels by number: 0 the floor's generic panel, 1 MS, 2 PLUS, 3 A, 4 A1, 5 A2.
class LabelPanels {
public:
    LabelPanels(platform::ui::Container& parent, platform::ui::Frame& generic) : generic_(generic), levels_(parent) {}
    platform::ui::Frame& operator()(int n) { return n == 0 ? generic_ : levels_(n); }
    // Wires an event of every panel (the generic one as number 0) to handler(number, event args...).
    template <class Sig, class C, class H>
    void on(std::function<Sig> C::*event, H handler) {
        generic_.*event = platform::ui::detail::IndexedHandler<Sig>::bind(handler, 0);
        levels_.on(event, handler);
    }

private:
    platform::ui::Frame& generic_;
    platform::ui::ControlArray<platform::ui::Frame> levels_;
};

struct CallPanelControls {
    template <class T> using Array = platform::ui::ControlArray<T>;
    using Label = platform::ui::Label;
    using Frame = platform::ui::Frame;

    // floor: the floor window; generic: its generic panel "CALLS".
    CallPanelControls(platform::ui::Container& floor, Frame& generic)
        : CLab(floor), LabFrame(floor), CFrame(floor, generic), VList(floor), CallLab(floor), ListFrame(floor),
          KList(floor) {}

    Array<Label> CLab;                          // the call labels 0 .. CallLabelCount - 1
    // The level panels CFrame(1..3) lie in LabFrame, CFrame(4) and (5) in CFrame(3); the call
    // labels are moved into their panel when the panels are built.
    Frame LabFrame;
    LabelPanels CFrame;
    Array<Label> SLab{LabFrame};                // level tabs 1 MS, 2 PLUS, 3 A, 8 CUST
    Frame OFrame{platform::ui::Inside(LabFrame)};
    platform::ui::ListBox OList{OFrame};
    Frame CmFrame{platform::ui::Inside(LabFrame)};
    platform::ui::ListBox CmList{CmFrame};
    platform::ui::ListBox VList;                // the variant list of a family label
    platform::ui::TextBox CallLab;              // the name box of Shift-click help
    Frame ListFrame;                            // "CALL OPTIONS"
    Array<platform::ui::CheckBox> RCheck{ListFrame};   // 1..4 MS, PLUS, A1, A2; 7 EXTRA; 8 CUST
    Frame LModeFrame{platform::ui::Inside(ListFrame)};
    Array<platform::ui::OptionButton> LOpt{LModeFrame};   // 5 LABEL MODE, 6 LIST MODE
    Frame KeyFrame{platform::ui::Inside(ListFrame)};              // "KEY OPTIONS"
    Array<platform::ui::OptionButton> KOpt{KeyFrame};     // 9 VELQUORIN, 10 CUSTOM, 11 FULL NAME
    platform::ui::CheckBox SCheck{ListFrame};             // "WIDE"
    platform::ui::CheckBox ACheck{ListFrame};             // "SMART" CALLS
    platform::ui::CheckBox KCheck{ListFrame};             // "VOICE COMMANDS"
    platform::ui::ListBox CList{ListFrame};
    Label SizeLab{ListFrame};                             // measures texts (invisible)
    platform::ui::ListBox KList;                          // typed-call table (hidden, sorted)
};

}  // namespace console
