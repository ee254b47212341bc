#include "floor/RoutinesWiring.h"

#include "console/CallCatalog.h"
#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "floor/FloorParts.h"
#include "floor/ProgramWindows.h"
#include "routines/PrintFrameHost.h"
#include "routines/RoutineNeighbours.h"
#include "routines/PrintFrame.h"
#include "shell/Globals.h"
#include "shell/MainFrame.h"

namespace floorparts {

namespace {

class FloorRoutines final : public routines::RoutineNeighbours {
public:
    FloorRoutines(FloorParts& parts, ProgramWindows& windows) : p_(parts), w_(windows) {}

    PrintFrame& editor() override { return w_.printFrame(); }
    PrintFrame* editorIfMade() override { return w_.hasPrintFrame() ? &w_.printFrame() : nullptr; }
    void storeConfirmSetting(int value) override {
        w_.mainFrame().ValSave(28, value);
        const int16_t keep = SuppressEvents;
        SuppressEvents = -1;
        if (w_.hasDisplay()) w_.display().SaveCheck.setValue(value);
        if (w_.hasHexDisp()) w_.hexDisp().SaveCheck.setValue(value);
        SuppressEvents = keep;
    }

    bool asymFrameVisible() override { return p_.asym.YFrame.Visible(); }
    bool asymShown() override { return p_.asym.asymCalling.isOpen() || p_.asym.YFrame.Visible(); }
    void closeAsym() override { p_.asym.YOpen(0); }
    void showAsymMask(int mask) override { p_.asym.YShowMask(mask); }
    void chooseAsymGroup(int group) override {
        p_.asym.asymCalling.ChooseGroup(group);
        p_.asym.showAsym();
    }
    void showAsymCode() override { p_.asym.YCode(); }
    void showAsymCalls(int16_t FormID) override { p_.asym.YCalls(FormID); }
    void setAsymFlip(int16_t code) override { p_.asym.YSetFlip(code); }
    QString regionCaption(int index) override { return p_.asym.XLab.exists(index) ? p_.asym.XLab(index).Caption() : QString(); }
    bool regionSelected(int group) override { return p_.display.IsSelected(p_.asym.XLab(group)); }
    int registerMask() override { return p_.asym.RegLab.Caption().toInt(); }

    void restoreCombination(const QString& record) override { p_.combi.RestorePanel(record); }
    void danceCombination() override { p_.combi.CMGet(); }
    void closeCombination() override { p_.combi.CloseIfOpen(); }

    bool manualOpen() override { return p_.manual.IsOpen(); }
    void manualStart() override {
        p_.manual.WStart();
        p_.manual.WPaint(0);
    }
    void manualHide() override { p_.manual.WHide(); }
    bool manualPlace(const QString& record) override {
        const auto placed = p_.manual.Placement(record);
        if (!placed) return false;
        p_.manual.Place(*placed);
        return true;
    }
    bool manualPlaceable(const QString& record) override { return p_.manual.Placement(record).has_value(); }
    QString manualAppend(const QString& record, int quarterTurns) override {
        return p_.manual.AppMan(record, static_cast<int16_t>(quarterTurns));
    }
    int manualBeats(const QString& record) override { return p_.manual.RecordBeats(record); }

    bool splitReplay(const QString& record) override { return p_.split.ReplayRecord(record); }
    bool splitRestore(int line) override { return p_.split.ZInitMod(static_cast<int16_t>(line)); }
    void splitPlay(int line) override { p_.split.PlayLine(line); }
    void splitReset() override { p_.split.ZReset(); }
    QString splitLineText(const QString& text) override { return p_.split.LineText(text); }

    void command(int16_t index) override { p_.router.onCmdLabClick(index); }
    void twoCoupleMode(int16_t mode) override { p_.router.CPSet(mode); }
    void markCalls(int16_t FormID) override { p_.calls.MarkCalls(FormID); }
    void checkActives() override { p_.calls.CheckActs(); }
    const platform::ui::ListBox& callList() override { return p_.calls.controls.CList; }
    bool sessionSelecting() override { return p_.session.Selecting(); }
    void sessionLine(int index) override { p_.session.ChatLine(index); }

    CentreState centreState() override {
        const centre8::CentreEight& c = *p_.centre;
        return {c.CTFormID, c.CTShadowFormID, c.CTRotation, c.CTArrangement, c.CTActiveCode};
    }
    void setCentreFormation(int16_t formID, int16_t rotation, int16_t arrangement) override {
        p_.centre->CTFormID = formID;
        p_.centre->CTRotation = rotation;
        p_.centre->CTArrangement = arrangement;
    }
    void setCentreSexes(const std::array<int16_t, 7>& sexes, int16_t arrangement) override {
        p_.centre->CTSexes = sexes;
        p_.centre->CTArrangement = arrangement;
    }
    bool centreLabelSelected(int index) override { return p_.centre->look[size_t(index)] == centre8::LabelLook::Selected; }
    bool centreLabelGreyed(int index) override { return p_.centre->look[size_t(index)] == centre8::LabelLook::Greyed; }
    void selectCentreLabel(int index, bool on) override {
        p_.centre->look[size_t(index)] = on ? centre8::LabelLook::Selected : centre8::LabelLook::White;
    }
    void showCentreLabels() override {
        p_.centre->CTGetCode();
        p_.centre->CTMarkCalls();
        p_.centre->CTCheckActs();
        p_.centre->Show();
    }
    QString centreLabelCaption(int index) override { return centre8::CaptionOf(index); }
    void fillCentreState(engine::HexStateInput& in) override { p_.centre->FillState(in); }
    void markCentreActives() override { p_.centre->CTActMark(-1); }
    void centrePrep(int16_t mode) override { p_.centre->CTPrep(mode); }
    void centreSet() override { p_.centre->CTSet(); }
    bool centreEnter() override { return p_.centre->Enter(); }
    bool centreActive() override { return p_.centre->active(); }
    void showCentreMode() override { p_.centre->ShowMode(); }
    void centreTurn(int16_t n) override { p_.centre->CTGetTurn(n); }
    void centreCall(int32_t mvid) override { p_.centre->CTInitCall(mvid); }

    bool rectSplitRecording() override { return p_.zsplit->recording(); }
    QString rectSplitRecordText() override { return p_.zsplit->RecordText(); }
    bool rectSplitRestore(int line) override { return p_.zsplit->ZInitMod(static_cast<int16_t>(line)); }
    bool rectSplitOn() override { return p_.zsplit->on(); }
    bool rectSplitCoded() override { return p_.zsplit->zcode.has_value(); }
    void rectSplitChoose(int16_t part) override { p_.zsplit->ZSelectClick(part); }
    void rectSplitSync() override { p_.zsplit->ZSync(); }
    void rectSplitMark() override { p_.zsplit->ZMarkActs(-1); }

private:
    FloorParts& p_;
    ProgramWindows& w_;
};

class EditorHost final : public routines::PrintFrameHost {
public:
    explicit EditorHost(ProgramWindows& windows) : w_(windows) {}

    std::optional<WindowPlace> mainWindowPlace() override {
        if (!w_.hasMainFrame()) return std::nullopt;
        MainFrame& m = w_.mainFrame();
        return WindowPlace{m.Left(), m.Top(), m.Width()};
    }
    void keepMainLayout(int16_t firstRow) override {
        if (w_.hasMainFrame()) w_.mainFrame().KeepLayout(firstRow);
    }
    bool hasSquare() override { return w_.hasDisplay(); }
    Display& square() override { return w_.display(); }
    bool hasRectangle() override { return w_.hasHexDisp(); }
    HexDisp& rectangle() override { return w_.hexDisp(); }
    routines::RoutinePanel& routinesOf(Display& floor) override { return floor.parts->routine; }
    bool levelTicked(Display& floor, int16_t program) override { return floor.parts->calls.LevelTicked(program); }
    std::optional<int> callGeneration(Display& floor, int callID) override {
        const console::CallRow* c = floor.parts->calls.catalog().Call(callID);
        if (!c) return std::nullopt;
        return c->Gen == console::NullNumber ? 0 : c->Gen;
    }

private:
    ProgramWindows& w_;
};

}  // namespace

void WireRoutines(FloorParts& parts, ProgramWindows& windows) {
    auto routines = std::make_shared<FloorRoutines>(parts, windows);
    parts.routine.connect(*routines);
    parts.adapters.push_back(std::move(routines));
}

std::unique_ptr<routines::PrintFrameHost> RoutinesEditorHost(ProgramWindows& windows) {
    return std::make_unique<EditorHost>(windows);
}

}  // namespace floorparts
