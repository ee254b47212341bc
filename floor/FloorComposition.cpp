// The floor windows composed: their parts built after the window and hung on its events, in the
// order each event's listeners must run.
#include "floor/FloorComposition.h"

#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "engine/FloorHost.h"
#include "floor/FloorParts.h"
#include "floor/LinksWiring.h"
#include "floor/RoutinesWiring.h"
#include "floor/ModesWiring.h"
#include "console/HexCallPanel.h"
#include "console/HexCommandRouter.h"
#include "console/HexKeyCalling.h"
#include "floor/ConsoleWiring.h"
#include "routines/RoutineFormat.h"
#include "shell/database/BusyRead.h"

namespace {
// The routine panel of the floor: the rectangle's keeps its own records, loader and player.
std::unique_ptr<routines::RoutinePanel> RoutinePanelFor(Display& floor) {
    if (floor.IsRectangle()) return std::make_unique<routines::HexRoutinePanel>(static_cast<HexDisp&>(floor));
    return std::make_unique<routines::RoutinePanel>(floor);
}
std::unique_ptr<console::CallPanel> CallPanelFor(Display& floor) {
    if (floor.IsRectangle()) return std::make_unique<console::HexCallPanel>(static_cast<HexDisp&>(floor));
    return std::make_unique<console::CallPanel>(floor);
}
std::unique_ptr<console::CommandRouter> CommandRouterFor(Display& floor, console::CallPanelControls& panel) {
    if (floor.IsRectangle()) return std::make_unique<console::HexCommandRouter>(static_cast<HexDisp&>(floor), panel);
    return std::make_unique<console::CommandRouter>(floor, panel);
}
std::unique_ptr<console::KeyCalling> KeyCallingFor(Display& floor, console::CallPanelControls& panel) {
    if (floor.IsRectangle()) return std::make_unique<console::HexKeyCalling>(static_cast<HexDisp&>(floor), panel);
    return std::make_unique<console::KeyCalling>(floor, panel);
}
}  // namespace

FloorParts::FloorParts(Display& floor)
    : display(floor),
      asym(floor),
      ownedCalls(CallPanelFor(floor)),
      calls(*ownedCalls),
      ownedRouter(CommandRouterFor(floor, ownedCalls->controls)),
      router(*ownedRouter),
      ownedKeys(KeyCallingFor(floor, ownedCalls->controls)),
      keys(*ownedKeys),
      hexKeys(dynamic_cast<console::HexKeyCalling*>(ownedKeys.get())),
      manual(floor, ownedCalls->controls.LabFrame),
      ownedRoutine(RoutinePanelFor(floor)),
      routine(*ownedRoutine),
      hexRoutine(dynamic_cast<routines::HexRoutinePanel*>(ownedRoutine.get())),
      combi(floor, platform::ui::Inside(floor.FFrame)),
      split(floor, platform::ui::Inside(asym.YFrame)),
      reverse(floor),
      view3d(floor, floor.VFrame),
      voice(floor, floor),
      session(floor, floor),
      layout(floor, ownedCalls->controls),
      shortcuts(floor, ownedCalls->controls),
      view(floor),
      callReads([&floor] { return floor.CallUnderWay(); }) {
    if (auto* hex = dynamic_cast<HexDisp*>(&floor)) {
        centre = std::make_unique<centre8::CentreEight>(*hex);
        zsplit = std::make_unique<rectsplit::RectSplit>(*hex);
    }
}

FloorParts::~FloorParts() {
    if (display.parts == this) {
        display.parts = nullptr;
        display.callPanel = nullptr;
        display.asymPort = nullptr;
        display.events = {};
    }
}

namespace floorparts {

void PartsDropper::operator()(FloorParts* parts) const { delete parts; }

namespace {

// The routine panel on the floor's moments (both floors; the rectangle's panel answers in its own
// way where its records differ).
void WireRoutinePanel(Display& d, routines::RoutinePanel& r) {
    engine::FloorEvents& e = d.events;
    e.squareGivingUp.push_back([&r] { r.CheckMod(); });
    e.callConfirmed.push_back([&r] { return r.ConfirmsCut(); });
    e.stepStarted.push_back([&r](int32_t MvID) { r.WriteMod(MvID); });
    e.stepTakenBack.push_back([&r] { r.DropRecordedStep(); });
    e.stateRecordWanted.push_back([&r](int32_t id, int16_t kind) { r.SetMod(id, kind); });
    e.routineStarting.push_back([&r](int16_t FormID) { r.StartRoutineList(FormID); });
    e.animationEnded.push_back([&r] { r.ShowPlaying(); });
    e.animationWorkedOff.push_back([&r] {
        r.StepRecorded.reset();
        r.RefreshJoinOffer();   // APP and INS offered again for the floor at rest
    });
    e.reversedStepEnded.push_back([&r] { r.RevMod(); });
    e.manualStepDue.push_back([&r] { r.ManualStepPlaced(); });   // after the step's places are set
    e.routineEditResumed.push_back([&r](int16_t line) { r.AppMod(line); });
    e.rebuildFailed.push_back([&r] { r.ReplayFailed(); });
    e.routineTabClicked.push_back([&r](int16_t index) {
        if (index == 2) r.ModWindow(0);
        else r.OpenLibrary();
    });
    e.sampleRoutineMeasured.push_back([&r](int& beats, int& calls) { r.MeasureSampleRoutine(beats, calls); });
    e.sampleRoutinePlayed.push_back([&d, &r] {
        r.LoadMod(-20, 0, 0);
        // Another program's lock kept the sample routine from being read (the load says so once):
        // the calibration run that plays it ends here.
        if (ReadBlocked()) d.GiveUpCalibration();
    });
}

// What both floors' parts hear alike.
void WireCommon(Display& d, FloorParts& p) {
    engine::FloorEvents& e = d.events;
    e.reanimate.push_back([&p] { p.view3d.DDDReanimate(); });
    e.commandWanted.push_back([&p](int16_t index) { p.router.onCmdLabClick(index); });
    e.manualStepDue.push_back([&d, &p] { p.manual.AppMan(d.WTimer.Tag().mid(3), 0); });
    e.callHeld.push_back([&p] { return p.manual.RefusesCall(); });
    e.voiceCommandFailed.push_back([&p] { p.voice.FlashFailure(); });
    e.formationApplying.push_back([&p] {
        p.combi.CloseIfOpen();
        p.manual.Leave();
    });
    e.squareSetUpByHand.push_back([&p](int16_t FormID) { p.session.SquareSetUp(FormID); });
    e.activesMarked.push_back([&p](const std::string& mask) { p.view3d.gCtl.setTag(QString::fromStdString(mask)); });
    e.modeAnimationEnded.push_back([&p](int16_t state) {
        if (state == 9 || state == 10) p.combi.CMForm();
        else if (state == 8 || state == 12) p.reverse.RevExe();
    });
    e.callPanelsBuilt.push_back([&p] {
        p.layout.SetUp();
        p.layout.SizeFields();
    });
    e.listsRead.push_back([&p] { p.keys.ListActNames(); });
    e.viewColoursWanted.push_back([&p](int16_t view) { p.view.ColSet(view); });
    e.keysWanted.push_back([&p] { p.keys.Target.SetFocus(); });
    e.activesLabelClicked.push_back([&p] { p.keys.ClearTyping(); });
    WireRoutinePanel(d, p.routine);
}

// The split square on the floor's moments; the rectangle's own split mode glides its parts
// together (floor state 5) itself.
void WireSplitSquare(Display& d, split::SplitSquare& s) {
    engine::FloorEvents& e = d.events;
    e.splitCallChosen.push_back([&s](int32_t MvID) { s.ZCall(MvID); });
    e.splitTurnChosen.push_back([&s](int16_t n) { s.ZTurn(n); });
    e.splitLeft.push_back([&s] { s.ZReset(); });
    e.modeAnimationEnded.push_back([&s, &d](int16_t state) {
        if (state == 4) s.ZGetForm();
        else if (state == 5 && !d.IsRectangle()) s.ZTransform();
        else if (state == 6) s.ZEndForm();
    });
}

// The rectangle's centre-eight and split modes: their controls on the window's frames, the floor
// engine's hooks into the centre eight's calls, and the floor's moments.
void WireRectangleModes(HexDisp& h, centre8::CentreEight& c, rectsplit::RectSplit& z) {
    c.Build();
    h.floor.hooks.CTAdjust = [&c] { c.CTAdjust(); };
    h.floor.hooks.CTGetForm = [&c](int16_t endID) { c.CTGetForm(endID); };
    h.floor.hooks.ZGetForm = [&z](int16_t endID) { z.ZGetForm(endID); };
    z.build();
    engine::FloorEvents& e = h.events;
    e.centreMapWanted.push_back([&c] { c.CTSet(); });
    e.rectSplitOffered.push_back([&z] { z.ZStart(); });
    e.centreControlsGone.push_back([&c] { c.CTPrep(0); });
    e.centreCallChosen.push_back([&c](int32_t MvID) { c.CTInitCall(MvID); });
    e.centreTurnChosen.push_back([&c](int16_t n) { c.CTGetTurn(n); });
    e.centreTurnEnded.push_back([&c] { c.EndTurn(); });
    e.centreSweepChosen.push_back([&c] { c.Sweep(); });
    // The marks of the mode the floor stands in, drawn over a floor just painted: the centre eight
    // with their frame, or the split part called now.
    e.centreMarksWanted.push_back([&h, &c, &z] {
        if (h.CTFrame.Visible()) c.CTActMark(-1);
        else if (h.ZFrame.Visible()) z.ZMarkActs(-1);
    });
    e.centreLabelClicked.push_back([&c] { return c.Enter(); });
    e.centreRecordShown.push_back([&c](const std::string& record) {
        return c.ShowRecorded(engine::ReadHexStep(QString::fromStdString(record)).state);
    });
}

}  // namespace

OwnedParts Compose(Display& d, ProgramWindows& windows, engine::FloorHost& host) {
    d.host = &host;
    d.floor.modes = &host.Modes();
    OwnedParts parts(new FloorParts(d));
    FloorParts& p = *parts;
    WireLinks(p, windows);
    WireRoutines(p, windows);
    p.consoleWiring = WireConsole(p, windows);
    d.parts = &p;
    d.callPanel = &p.calls;
    d.asymPort = &p.asym;
    engine::FloorEvents& e = d.events;
    // The set-up: command router and lists, routine panel, manual mode, the COMBI CALL panel, the
    // typing panel, the Asymmetric Calling window and the split square inside it.
    e.building = {
        [&p] { p.router.SetUpCommands(); },
        [&p] { p.calls.SetUpLists(); },
        [&p] { p.shortcuts.SetUp(); },
        [&p] { p.routine.SetUpRoutines(); },
        [&p] { p.manual.Build(); },
        [&p] { p.combi.SetUp(); },
        [&p] { p.keys.SetUpKeys(); },
        [&p] { p.asym.SetUpAsym(); },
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
    WireSplitSquare(d, p.split);
    WireCommon(d, p);
    WireModes(p, windows);
    return parts;
}

OwnedParts Compose(HexDisp& h, ProgramWindows& windows, engine::FloorHost& host) {
    h.host = &host;
    h.floor.modes = &host.Modes();
    OwnedParts parts(new FloorParts(h));
    FloorParts& p = *parts;
    WireLinks(p, windows);
    WireRoutines(p, windows);
    p.consoleWiring = WireConsole(p, windows);
    h.parts = &p;
    h.callPanel = &p.calls;
    h.asymPort = &p.asym;
    engine::FloorEvents& e = h.events;
    WireRectangleModes(h, *p.centre, *p.zsplit);
    // The set-up: command router and lists, manual mode, the square's combination and asymmetric
    // panels (laid out and hidden), the routine frame and the typing panel.
    e.building = {
        [&p] { p.router.SetUpCommands(); },
        [&p] { p.calls.SetUpLists(); },
        [&p] { p.shortcuts.SetUp(); },
        [&p] { p.manual.Build(); },
        [&p] { p.combi.SetUp(); },
        [&p] { p.asym.SetUpAsym(); },
        [&p] { p.hexRoutine->SetUpHexRoutines(); },
        [&p] { p.keys.SetUpKeys(); },
    };
    e.loaded = {[&p] { p.view3d.SetUp(); }};
    e.callStartsAtRest.push_back([&p] { p.hexKeys->KeyPending = 0; });
    e.floorAtRest.push_back([&p] { p.hexKeys->FloorAtRest(); });
    e.formationShown.push_back([&p] { p.hexRoutine->ShowRoutineList(); });
    e.routineCommandTaken.push_back([&p](int16_t index) { return p.hexRoutine->RoutineCommand(index); });
    WireSplitSquare(h, p.split);
    e.modeAnimationEnded.push_back([&p](int16_t state) {
        if (state == 5) p.zsplit->GlideEnded();
    });
    WireCommon(h, p);
    WireModes(p, windows);
    return parts;
}

}  // namespace floorparts
