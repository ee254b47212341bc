// The adapters answering the calling modes' ports. Each forwards to the real neighbour: the
// floor's parts through FloorParts, the program's windows through ProgramWindows.
#include "floor/ModesWiring.h"

#include "console/Availability.h"
#include "engine/HexDisp.h"
#include "floor/FloorParts.h"
#include "floor/ProgramWindows.h"
#include "modes/HelpPort.h"
#include "modes/RoutinePort.h"
#include "modes/asym/AsymNeighbours.h"
#include "modes/centre8/CentreNeighbours.h"
#include "modes/combination/CombiNeighbours.h"
#include "modes/reverse/RevFrame.h"
#include "modes/reverse/ReverseNeighbours.h"
#include "routines/PrintFrame.h"
#include "shell/Globals.h"
#include "shell/HelpFrame.h"
#include "shell/MainFrame.h"

#include <cstdlib>
#include <memory>

namespace floorparts {

namespace {

// The floor's routine panel as the modes record on it.
class RoutineAdapter final : public modes::RoutinePort {
public:
    explicit RoutineAdapter(routines::RoutinePanel& r) : r_(r) {}

    void WriteMod(int32_t MvID) override { r_.WriteMod(MvID); }
    void SetMod(int32_t MoveID, int16_t kind) override { r_.SetMod(MoveID, kind); }
    void DropRecordedStep() override { r_.DropRecordedStep(); }
    void ForgetRecordedStep() override { r_.StepRecorded.reset(); }
    void CheckMod() override { r_.CheckMod(); }
    void SaveFlag(int16_t mode) override { r_.SaveFlag(mode); }
    void ModIns(int16_t mode) override { r_.ModIns(mode); }
    void ModFinish() override { r_.ModFinish(); }
    void InitMod(int16_t line) override { r_.InitMod(line); }
    void ShowPlaying() override { r_.ShowPlaying(); }
    routines::RoutineLines RoutineListLines() override { return r_.RoutineListLines(); }
    void SetRoutineList(const routines::RoutineLines& lines) override { r_.SetRoutineList(lines); }
    routines::RoutineLookup RoutineLookupNow() override { return r_.RoutineLookupNow(); }
    platform::ui::ListBox& BackList() override { return r_.BackList; }
    QString UndoTag() override { return r_.UndoMod.Tag(); }
    void SetUndoTag(const QString& tag) override { r_.UndoMod.setTag(tag); }
    void SetPositionedLine(int line) override { r_.PositionedLine = line; }
    void SetPositionedFromList(int16_t flag) override { r_.PositionedFromList = flag; }

private:
    routines::RoutinePanel& r_;
};

// The Asymmetric Calling window's neighbours: the call panel, the routine panel, the split square.
class AsymAdapter final : public asym::AsymNeighbours {
public:
    explicit AsymAdapter(FloorParts& p) : p_(p) {}

    std::vector<asym::CatalogCall> Calls() override {
        std::vector<asym::CatalogCall> calls;
        for (const console::CallRow& c : p_.calls.catalog().Calls())
            calls.push_back({c.CallID, c.Index, console::SqlEq(c.Gen, 2), c.Short});
        return calls;
    }
    std::unordered_map<int32_t, QString> MoveCodes(int32_t formID) override {
        return p_.calls.catalog().MoveCodes(formID);
    }
    void ListMouseDown(platform::ui::ListBox& list, int shift, double y) override {
        p_.calls.onListMouseDown(list, shift, y);
    }
    void ListMouseMove(platform::ui::ListBox& list, int& lastRow, double y) override {
        p_.calls.onListMouseMove(list, lastRow, y);
    }
    void SideListClick(platform::ui::ListBox& list, int16_t source, double nameLeft, double nameTop,
                       bool refused) override {
        p_.calls.SideListClick(list, source, nameLeft, nameTop, refused);
    }
    double ShiftTipY() override { return p_.calls.ShiftTipY; }
    bool CallLabelShown(int k) override { return p_.calls.controls.CLab.exists(k) && p_.calls.controls.CLab(k).Visible(); }
    void ShowCallLabel(int k, bool shown) override {
        if (p_.calls.controls.CLab.exists(k)) p_.calls.controls.CLab(k).setVisible(shown);
    }
    void CheckMod() override { p_.routine.CheckMod(); }
    bool SplitOpen() override { return p_.split.split(); }
    void LeaveSplit() override { p_.split.Leave(); }

private:
    FloorParts& p_;
};

// The centre eight's neighbours on the rectangle: its call panel (reading the square's call
// catalogue, as the centre eight dance square calls) and its split mode.
class CentreAdapter final : public centre8::CentreNeighbours {
public:
    CentreAdapter(HexDisp& hex, FloorParts& p, ProgramWindows& windows) : hex_(hex), p_(p), windows_(windows) {}

    void MarkCentreCalls(int16_t squareFormID, int16_t activeCode, bool noSquareCalls) override {
        console::CallCatalog& catalog = squareCatalog();
        const console::FloorSelection sel = selection(activeCode);
        p_.calls.availability.MarkCalls(catalog, squareFormID, sel, SuppressEvents != 0);
        console::Availability& av = p_.calls.availability;
        if (noSquareCalls) {
            for (console::CallLabel& l : av.labels) l.opaque = false;
            av.OList.clear();
        } else {
            // A level with more calls than labels: the calls past its last label that the centre
            // eight can dance stand in the EXTRA list rather than being dropped.
            const console::FormationMoves& moves = catalog.Moves(squareFormID);
            for (int n = 1; n <= 4; ++n) {
                if (!sel.levels[n]) continue;
                const console::LabelRange range = console::LevelLabels(n);
                const std::vector<const console::CallRow*>& calls = catalog.LevelCalls(n);
                for (size_t i = static_cast<size_t>(range.last - range.first + 1); i < calls.size(); ++i) {
                    const console::CallRow* r = calls[i];
                    if (console::SqlGt(r->Hex, 1) || !console::SqlEq(r->Var, 0)) continue;
                    const int32_t m = std::abs(r->CallID) * 1000 + squareFormID;
                    if (!moves.has(m)) continue;
                    const int pos = av.OList.add(r->Short);
                    av.OList.setData(pos, m);
                }
            }
        }
        p_.calls.showAvailability();
        p_.calls.RefreshFrames();
    }

    void CheckCentreActs(int16_t squareFormID, int16_t activeCode) override {
        console::GenericCaptions captions;
        for (int n = 1; n <= 7; ++n)
            if (hex_.ALab.exists(n)) captions.turns[n] = hex_.ALab(n).Caption();
        captions.sweep = hex_.SweepLab.Caption();
        captions.home = hex_.HomeLab.Caption();
        p_.calls.availability.CheckActs(squareCatalog(), squareFormID, selection(activeCode), captions);
        p_.calls.showAvailability();
        // The get-out labels (SQUARE, AL, SW, SWPR, GET-OUTS) stay shown; the ones the centre
        // eight have no move for are not callable.
        for (int k = 0; k <= 4; ++k)
            if (!p_.calls.availability.labels[k].opaque) p_.calls.controls.CLab(k).setBackColor(console::ColourNotForActives);
        p_.calls.RefreshFrames();
    }

    void ShowSplitControls(int16_t mode) override { p_.zsplit->ZShow(mode); }
    void OfferSplit() override { p_.zsplit->ZStart(); }

private:
    console::CallCatalog& squareCatalog() { return windows_.display().parts->calls.catalog(); }
    // The floor's selection for square calls from the square's moves.
    console::FloorSelection selection(int16_t activeCode) {
        console::FloorSelection sel = p_.calls.selection();
        sel.rectangle = false;
        sel.activeCode = activeCode;
        sel.asymArrangement = false;
        sel.asymWindowOpen = false;
        sel.twoCoupleMode = false;
        return sel;
    }

    HexDisp& hex_;
    FloorParts& p_;
    ProgramWindows& windows_;
};

// The COMBI CALL panel's window beyond the floor: the routines editor.
class CombiAdapter final : public combination::CombiNeighbours {
public:
    explicit CombiAdapter(ProgramWindows& windows) : windows_(windows) {}
    platform::ui::ListBox& EditorList() override { return windows_.printFrame().PList; }

private:
    ProgramWindows& windows_;
};

// Reverse calling's program: its window, the main window's place, the square and the call panel.
class ReverseAdapter final : public reverse::ReverseNeighbours {
public:
    ReverseAdapter(FloorParts& p, ProgramWindows& windows) : p_(p), windows_(windows) {}

    RevFrame& Window() override { return windows_.revFrame(); }
    bool MainFrameCorner(double& left, double& top) override {
        if (!windows_.hasMainFrame()) return false;
        left = windows_.mainFrame().Left();
        top = windows_.mainFrame().Top();
        return true;
    }
    Display& SquareFloor() override { return windows_.display(); }
    std::optional<reverse::CallFacts> Call(int callID) override {
        const console::CallRow* c = p_.calls.catalog().Call(callID);
        if (!c) return std::nullopt;
        return reverse::CallFacts{c->Name, c->CGroup == console::NullNumber ? 0 : c->CGroup,
                                  c->Hex == console::NullNumber ? 0 : c->Hex};
    }
    bool LevelTicked(int16_t cgroup) override { return p_.calls.LevelTicked(cgroup); }
    double LabelPanelsWidth() override { return p_.calls.controls.LabFrame.Width(); }

private:
    FloorParts& p_;
    ProgramWindows& windows_;
};

class HelpAdapter final : public modes::HelpPort {
public:
    explicit HelpAdapter(ProgramWindows& windows) : windows_(windows) {}
    void ShowHelp(int16_t topic) override {
        ShowHelpTopic(windows_, topic);
    }

private:
    ProgramWindows& windows_;
};

// The adapters of one floor's modes, kept as long as its parts.
struct ModesAdapters {
    ModesAdapters(FloorParts& p, ProgramWindows& windows)
        : routine(p.routine), asym(p), combi(windows), reverse(p, windows) {
        if (auto* hex = dynamic_cast<HexDisp*>(&p.display)) centre = std::make_unique<CentreAdapter>(*hex, p, windows);
    }
    RoutineAdapter routine;
    AsymAdapter asym;
    CombiAdapter combi;
    ReverseAdapter reverse;
    std::unique_ptr<CentreAdapter> centre;
};

}  // namespace

void WireModes(FloorParts& p, ProgramWindows& windows) {
    auto adapters = std::make_shared<ModesAdapters>(p, windows);
    ModesAdapters& a = *adapters;
    p.modesAdapters = adapters;
    p.asym.connect(a.asym);
    p.manual.connect(a.routine, p.centre.get());
    p.combi.connect(a.routine, a.combi);
    p.split.connect(a.routine, p.asym);
    p.reverse.connect(a.routine, a.reverse, &p.asym, p.centre.get());
    if (p.centre) p.centre->connect(a.routine, *a.centre);
    if (p.zsplit && p.centre) p.zsplit->connect(a.routine, *p.centre);
}

void WireRevFrame(RevFrame& window, ProgramWindows& windows) {
    window.connect(std::make_unique<HelpAdapter>(windows));
}

}  // namespace floorparts
