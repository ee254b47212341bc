// Every call the floor offers is a call the floor dances: on the shipped database, for every
// formation of the square and of the rectangle, for every group of actives the caller can pick
// there, every call label shown callable (white) is clicked - a family label opens its variants and
// every callable variant is picked - and the call must start, dance to its end and leave the floor
// idle on the end formation of the block it was offered by, with its routine line written. A label shown callable that the floor then refuses is the fault this walk catches.
#include "tests/common/CallPanelOf.h"
#include "engine/HexDisp.h"
#include "floor/FloorParts.h"
#include "platform/ports/FakePorts.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Messenger.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UiInput.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using platform::ui::Label;

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Greyed = 0xE8D8D8;

bool Callable(Label& l) { return l.Visible() && l.BackStyle() == 1 && l.BackColor() == White; }

class CallableWalk : public ShippedDatabaseTest {
protected:
    void TearDown() override { forms().reset(); }

    // The formations listed in a floor's lists, group by group.
    static std::vector<int> Listed(Display& f) {
        std::vector<int> out;
        for (int i = 0; i < f.FormGroup.ListCount(); ++i) {
            f.FormGroup.setListIndex(i);
            for (int j = 0; j < f.FormList.ListCount(); ++j) out.push_back(f.FormList.ItemData(j));
        }
        return out;
    }

    // The tab that shows label k's panel.
    static void ShowPanelOf(Display& f, int k) {
        if (k >= 5 && k <= 150) uiinput::Click(Panel(f).SLab(1));
        else if (k >= 151 && k <= 200) uiinput::Click(Panel(f).SLab(2));
        else if (k > 200) uiinput::Click(Panel(f).SLab(3));
    }

    // What the caller is offered: a white plain label, or a callable variant (row) of the white
    // family label that opens it.
    struct Offer {
        int label;
        int row = -1;
    };
    static std::vector<Offer> Offered(Display& f) {
        std::vector<Offer> out;
        for (int k = 0; k < console::CallLabelCount; ++k) {
            Label& l = Panel(f).CLab(k);
            if (!Callable(l)) continue;
            if (l.BorderStyle() == 0) {
                out.push_back({k});
                continue;
            }
            ShowPanelOf(f, k);
            uiinput::Click(l);   // the family's variants
            for (int i = 0; i < Panel(f).VList.ListCount(); ++i)
                if (!Panel(f).VList.List(i).endsWith(QStringLiteral("   "))) out.push_back({k, i});
            if (Panel(f).VList.Visible()) uiinput::Click(l);   // and closed again
        }
        return out;
    }

    // Walks every formation, every actives button the formation offers and every offer there.
    // choose(formID) lays the formation; pickActives(b) clicks actives button b (false when it is
    // not offered).
    template <class Choose, class Pick>
    void walk(Display& f, int actButtons, Choose choose, Pick pickActives) {
        int danced = 0;
        for (int formID : Listed(f)) {
            choose(formID);
            for (int b = 0; b < actButtons; ++b) {
                if (!pickActives(b)) continue;
                fake.clock.advance(500);   // the floor redraws its marks
                const std::vector<Offer> offered = Offered(f);
                const int16_t code = f.floor.ActiveCode;
                bool first = true;
                for (const Offer& o : offered) {
                    if (!first) {   // back to the formation and the actives after the call before
                        choose(formID);
                        pickActives(b);
                        fake.clock.advance(500);
                    }
                    first = false;
                    ASSERT_EQ(f.floor.ActiveCode, code);
                    Label& l = Panel(f).CLab(o.label);
                    ASSERT_TRUE(Callable(l));
                    QString what = QStringLiteral("formation %1, actives %2 (button %3), label %4 %5 (%6)")
                                       .arg(formID).arg(code).arg(b).arg(o.label).arg(l.Caption(), l.Tag());
                    const int lines = f.MList.ListCount();
                    // On the rectangle the CT8 button calls the centre eight as a square.
                    HexDisp* centre = f.IsRectangle() && f.floor.HexCallingMode >= 2 ? dynamic_cast<HexDisp*>(&f) : nullptr;
                    ShowPanelOf(f, o.label);
                    uiinput::Click(l);
                    int callID = l.Tag().toInt() / 1000;
                    if (o.row >= 0) {
                        ASSERT_TRUE(Panel(f).VList.Visible() && o.row < Panel(f).VList.ListCount()) << qPrintable(what);
                        what += QStringLiteral(", variant ") + Panel(f).VList.List(o.row);
                        callID = Panel(f).VList.ItemData(o.row) / 1000;
                        Panel(f).VList.setListIndex(o.row);   // the caller picks the variant
                    }
                    EXPECT_EQ(f.floor.FloorState, 1) << "offered but not danced: " << qPrintable(what);
                    const int16_t end = f.floor.EndFormID;
                    fake.clock.advance(30000);
                    EXPECT_EQ(f.floor.FloorState, 0) << qPrintable(what);
                    // The calls around the ring (497..499) dance eight parts: the call's line, then
                    // one line for the circle, joined as it grows.
                    const int times = callID >= 497 && callID <= 499 ? 2 : 1;
                    EXPECT_EQ(f.MList.ListCount(), lines + times) << "routine lines: " << qPrintable(what);
                    // A repetition ends on the end formation of its last call. The centre eight
                    // end in a rectangle formation whose centre has that square form, or stay a
                    // square of that formation.
                    if (centre)
                        EXPECT_EQ(centre->floor.HexCallingMode == 3 ? centre->parts->centre->CTFormID : centre->formation.CTForm, end)
                            << "the centre eight not on their end formation: " << qPrintable(what);
                    else
                        EXPECT_EQ(f.FormList.Tag().toInt(), times == 1 ? end : f.floor.EndFormID)
                            << "not on its end formation: " << qPrintable(what);
                    ++danced;
                    if (HasFailure()) return;
                }
                if (!offered.empty()) choose(formID);
            }
        }
        EXPECT_GT(danced, 100);
    }

    platform::FakePorts fake;
    MessageScript messages{QList<int>(64, 1)};
};

TEST_F(CallableWalk, EveryWhiteLabelOfTheSquareIsDancedAsOffered) {
    resetFloorRegisters(1);
    Display& d = SetUpSquareFloor();
    walk(
        d, 17,
        [&](int formID) {
            ASSERT_TRUE(ChooseSquareFormation(d, fake.clock, formID));
        },
        [&](int b) {
            uiinput::Click(d.ActLab(0));   // ALL: a selection that still applies stays otherwise
            if (b == 0) return true;
            if (!d.ActLab.exists(b) || d.ActLab(b).BackColor() == Greyed || !d.ActLab(b).Visible()) return false;
            uiinput::Click(d.ActLab(b));
            return true;
        });
}

TEST_F(CallableWalk, EveryWhiteLabelOfTheRectangleIsDancedAsOffered) {
    resetFloorRegisters(2);
    FormsLoaded = QStringLiteral("000000000");
    SetUpSquareFloor();
    HexDisp& r = forms().hexDisp();
    r.LoadForm();
    r.Synchronize();
    walk(
        r, engine::HxButtonCount,
        [&](int formID) { ASSERT_TRUE(ChooseRectangleFormation(r, fake.clock, formID)); },
        [&](int b) {
            uiinput::Click(r.HxActLab(0));
            if (b == 0) return true;
            if (!r.HxActLab.exists(b) || r.HxActLab(b).BackColor() == Greyed || !r.HxActLab(b).Visible()) return false;
            uiinput::Click(r.HxActLab(b));
            return true;
        });
}

}  // namespace
