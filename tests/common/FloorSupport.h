// The square floor window in the tests: set up as start-up leaves it, and a formation chosen in
// its lists as the caller chooses it.
#pragma once

#include "tests/common/CallPanelOf.h"
#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "platform/time/Clock.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"

// The square floor built once, after the stored options (every level, LABEL MODE, standard short
// names) reached its option controls, as start-up does.
inline Display& SetUpSquareFloor() {
    Display& d = forms().display();
    SuppressEvents = -1;
    for (int k : {1, 2, 3, 4, 7, 8}) Panel(d).RCheck(k).setValue(1);
    Panel(d).LOpt(5).setValue(true);
    Panel(d).KOpt(9).setValue(true);
    SuppressEvents = 0;
    d.LoadForm();
    return d;
}

// The rectangle floor as the display mode opens it, with the square floor set up first.
inline HexDisp& SetUpRectangleFloor() {
    FormsLoaded = QStringLiteral("000000000");
    SetUpSquareFloor();
    HexDisp& r = forms().hexDisp();
    r.LoadForm();
    r.Synchronize();   // as the display mode does before the rectangle shows
    return r;
}

// Chooses a formation in the floor's group and formation lists and lets the new square be drawn;
// false when the formation is not listed. The group is chosen first (which loads its first
// formation), then the formation.
inline bool ChooseSquareFormation(Display& d, platform::FakeClock& clock, int formID) {
    const int16_t keep = CancelFlag;
    forms().logo().FormOpen(static_cast<int16_t>(formID));
    const bool found = CancelFlag == 0;
    CancelFlag = keep;
    if (!found) return false;
    const int group = forms().logo().FmData.field("FGroup").toInt();
    for (int i = 0; i < d.FormGroup.ListCount(); ++i) {
        if (d.FormGroup.ItemData(i) != group) continue;
        d.FormGroup.setListIndex(i);
        for (int j = 0; j < d.FormList.ListCount(); ++j)
            if (d.FormList.ItemData(j) == formID) {
                d.FormList.setListIndex(-1);
                d.FormList.setListIndex(j);
                clock.advance(200);
                return true;
            }
    }
    return false;
}

// The same on the rectangle: the group, then the formation; false when it is not listed.
inline bool ChooseRectangleFormation(HexDisp& r, platform::FakeClock& clock, int formID) {
    for (int i = 0; i < r.FormGroup.ListCount(); ++i) {
        r.FormGroup.setListIndex(i);
        r.onFormGroupClick();
        for (int j = 0; j < r.FormList.ListCount(); ++j)
            if (r.FormList.ItemData(j) == formID) {
                r.FormList.setListIndex(-1);
                r.FormList.setListIndex(j);
                r.onFormListClick();
                clock.advance(500);
                return true;
            }
    }
    return false;
}
