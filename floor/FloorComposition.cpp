// The floor windows composed: their parts built after the window and hung on its events, in the
// order each event's listeners must run.
#include "floor/FloorComposition.h"

#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "floor/FloorParts.h"

FloorParts::FloorParts(Display& floor)
    : display(floor),
      manual(floor),
      combi(floor, Display::Inside(floor.FFrame)),
      split(floor, Display::Inside(floor.YFrame)),
      reverse(floor),
      view3d(floor, floor.VFrame),
      voice(floor, floor),
      session(floor, floor) {}

FloorParts::~FloorParts() {
    if (display.parts == this) {
        display.parts = nullptr;
        display.events = {};
    }
}

namespace floorparts {

namespace {

// What both floors' parts hear alike.
void WireCommon(Display& d, FloorParts& p) {
    engine::FloorEvents& e = d.events;
    e.reanimate.push_back([&p] { p.view3d.DDDReanimate(); });
    e.voiceCommandFailed.push_back([&p] { p.voice.FlashFailure(); });
    e.formationApplying.push_back([&p] { p.combi.CloseIfOpen(); });
    e.squareSetUpByHand.push_back([&p](int16_t FormID) { p.session.SquareSetUp(FormID); });
    e.activesMarked.push_back([&p](const std::string& mask) { p.view3d.gCtl.setTag(QString::fromStdString(mask)); });
}

}  // namespace

std::unique_ptr<FloorParts> Compose(Display& d) {
    auto parts = std::make_unique<FloorParts>(d);
    FloorParts& p = *parts;
    d.parts = &p;
    engine::FloorEvents& e = d.events;
    // The set-up: command router and lists, routine panel, manual mode, the COMBI CALL panel, the
    // typing panel, the Asymmetric Calling window and the split square inside it.
    e.building = {
        [&d] { d.SetUpCommands(); },
        [&d] { d.SetUpLists(); },
        [&d] { d.SetUpRoutines(); },
        [&p] { p.manual.Build(); },
        [&p] { p.combi.SetUp(); },
        [&d] { d.SetUpKeys(); },
        [&d] { d.SetUpAsym(); },
        [&p] { p.split.SetUp(); },
    };
    e.loaded = {
        [&p] { p.view3d.SetUp(); },
        [&p] { p.voice.SetUp(); },
        [&p] { p.session.SetUp(); },
    };
    e.callTaken.push_back([&p](int32_t MvID) {
        if (!p.combi.Storing()) return false;
        p.combi.StoreCall(MvID);
        return true;
    });
    e.queueEmpty.push_back([&p] { p.voice.RunNextQueued(); });
    e.frameDrawn.push_back([&p] { p.split.DrawOutline(); });
    WireCommon(d, p);
    return parts;
}

std::unique_ptr<FloorParts> Compose(HexDisp& h) {
    auto parts = std::make_unique<FloorParts>(h);
    FloorParts& p = *parts;
    h.parts = &p;
    engine::FloorEvents& e = h.events;
    // The set-up: command router and lists, manual mode, the square's combination and asymmetric
    // panels (laid out and hidden), the routine frame and the typing panel.
    e.building = {
        [&h] { h.SetUpCommands(); },
        [&h] { h.SetUpLists(); },
        [&p] { p.manual.Build(); },
        [&p] { p.combi.SetUp(); },
        [&h] { h.SetUpAsym(); },
        [&h] { h.SetUpHexRoutines(); },
        [&h] {
            h.SetUpKeys();
            h.SetUpHexKeys();
        },
    };
    e.loaded = {[&p] { p.view3d.SetUp(); }};
    WireCommon(h, p);
    return parts;
}

}  // namespace floorparts
