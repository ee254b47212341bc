// The in-window 3D view of a floor (square `Display`, rectangle `HexDisp`): the shared view
// (links/View3D: the 3D control gCtl, its camera buttons DBut(1..4) and repeat timer TTimer) with
// the floor's own parts: the view switch pictures DDDLab(0) (3D) and DDDLab(1) (checkers) in the
// view panel, and the floor's reanimation message. The floor's entry points delegate here.
#pragma once

#include "links/View3D.h"
#include "platform/ui/PictureBox.h"

class Display;

namespace links {

class Floor3D : public View3D {
public:
    // view: the floor's view panel, where the switch pictures lie.
    Floor3D(Display& floor, platform::ui::Container& view);

    // Places and wires the controls (part of the floor's set-up, at 100 %).
    void SetUp();

    platform::ui::ControlArray<platform::ui::PictureBox> DDDLab;   // 0 offers 3D, 1 offers checkers

    void DDDReanimate();
    void onDDDLabClick(int index);
    // Which switch picture the floor offers: 0 the 3D view, 1 checkers, -1 none.
    void OfferSwitch(int index);

private:
    bool rectangle() const;
    Display& d_;
};

}  // namespace links
