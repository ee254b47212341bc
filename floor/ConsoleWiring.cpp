// The calling console's neighbours answered (see ConsoleWiring.h): each interface forwards to the
// part of the floor or the window of the program that carries it out.
#include "floor/ConsoleWiring.h"

#include "console/CallingModes.h"
#include "console/ConsoleHost.h"
#include "console/HexKeyCalling.h"
#include "console/Neighbours.h"
#include "console/RoutineCommands.h"
#include "console/SessionGate.h"
#include "console/VoiceLink.h"
#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "floor/ProgramWindows.h"
#include "links/SessionRules.h"
#include "routines/PrintFrame.h"
#include "shell/Globals.h"
#include "shell/HelpFrame.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/database/BusyRead.h"

namespace floorparts {

namespace {

// Both questions end in the same ChatTakesCall test. A command code is passed as it is, while a
// node is first turned into a session call code, so the two kinds of number must not be mixed up
// by the caller.
class Session : public console::SessionGate {
public:
    explicit Session(links::FloorSession& s) : s_(s) {}
    bool TakesCommand(int code) override { return s_.ChatTakesCall(code); }
    bool TakesNode(int32_t node) override { return s_.ChatTakesCall(links::SessionCallCode(node)); }
    void CommandClicked(int16_t index) override { s_.ChatButtons(index); }

private:
    links::FloorSession& s_;
};

class Voice : public console::VoiceLink {
public:
    explicit Voice(links::VoiceDispatch& v) : v_(v) {}
    void SendLevels() override { v_.VoiceSend(QStringLiteral("P")); }
    void KeyReleased() override { v_.onFormKeyUp(); }
    void BlockKeys() override { v_.KeyBlock(true); }

private:
    links::VoiceDispatch& v_;
};

class Routine : public console::RoutineCommands {
public:
    Routine(routines::RoutinePanel& r, ProgramWindows& w) : r_(r), w_(w) {}
    void EndRoutineEdit() override { r_.EndRoutineEdit(); }
    void CheckMod() override { r_.CheckMod(); }
    void ModFinish() override { r_.ModFinish(); }
    void PlayStep() override { r_.PlayStep(); }
    void PlayRoutine() override { r_.PlayRoutine(); }
    void PlaceFromRecord(int16_t line) override { r_.PlaceFromRecord(line); }
    void SaveFlag(int16_t mode) override { r_.SaveFlag(mode); }
    void StopSingleStep() override { r_.SingleStep = false; }
    void CloseLibrary() override { r_.CloseLibrary(); }
    void CloseLibraryNotice() override { r_.CloseLibraryNotice(); }
    void RevMod() override { r_.RevMod(); }
    void ModIns(int16_t mode) override { r_.ModIns(mode); }
    void CropMod() override { r_.CropMod(); }
    void SaveText(int16_t list) override { r_.SaveText(list); }
    void LibraryCommand(int16_t index) override { r_.LibraryCommand(index); }

    bool EditorSavePanelShown() override { return w_.printFrame().SFrame.Visible(); }
    void EditorSaveOpen() override {
        PrintFrame& editor = w_.printFrame();
        editor.LoadForm();
        editor.SaveOpen(0);
    }
    void EditorDropSavePanel() override {
        PrintFrame& editor = w_.printFrame();
        editor.ClearPreview();
        editor.SFrame.setVisible(false);
    }
    // Brings up the routines editor for the square or the rectangle. The form is loaded first,
    // then placed by SetPos, configured if needed, and its position checked, before it is shown
    // and raised. CancelFlag, shared by the whole program, carries the result of the position
    // check and is cleared afterwards, so that -1 is not taken for a cancel by the next code that
    // reads it.
    void ShowEditor(bool rectangle) override {
        const double s = ScaleFactor;
        PrintFrame& editor = w_.printFrame();
        editor.LoadForm();
        editor.SetPos();
        if (editor.SOpt(rectangle ? 0 : 1).Value()) editor.Configure(-1);
        editor.CheckPos();
        if (CancelFlag == -1 && w_.hasMainFrame()) {
            const MainFrame& m = w_.mainFrame();
            // On floor 5 the editor moves further right by t and up by half of t. With a scale of
            // 1, t is 900, so the offsets from the main frame are 3480 across and 2880 down; on
            // other floors t is 0 and they are 2580 and 3330.
            const double t = CurrentFloor == 5 ? 900 * s : 0.0;
            editor.Move(m.Left() + 2580 * s + t, m.Top() + 3330 * s - t / 2);
        }
        CancelFlag = 0;
        editor.show();
        editor.raise();
    }
    void ListEditorRoutines() override {
        // The window is asked for only after hasPrintFrame has said it exists; without a loaded
        // editor the request does nothing.
        if (w_.hasPrintFrame() && FormsLoaded.at(7) == u'1') w_.printFrame().ListMods();
    }
    bool EditorTakesKeys() override { return w_.hasPrintFrame() && w_.printFrame().SavePanelOpen(); }

private:
    routines::RoutinePanel& r_;
    ProgramWindows& w_;
};

class Modes : public console::CallingModes {
public:
    explicit Modes(FloorParts& p) : p_(p) {}
    bool AsymShown() override { return p_.asym.YFrame.Visible(); }
    // Wider than AsymShown: also true while asymCalling is open with the frame hidden.
    bool AsymCallingOpen() override { return p_.asym.asymCalling.isOpen() || p_.asym.YFrame.Visible(); }
    bool AsymArrangementPicked() override {
        return Display::IsSelected(p_.asym.RLab(1)) || Display::IsSelected(p_.asym.RLab(2));
    }
    void CloseAsym() override { p_.asym.YOpen(0); }
    void NameFormationSplitFrom() override { p_.split.NameMadeFrom(); }
    void OpenAsym() override { p_.asym.OpenAsymWindow(); }
    // YCode runs before YCalls, which then gets the formation to list calls for.
    void AsymRestart(int16_t formID) override {
        p_.asym.YCode();
        p_.asym.YCalls(formID);
    }
    void AsymRegion(int16_t region) override { p_.asym.YClick(region); }
    platform::ui::ListBox& AsymList() override { return p_.asym.YList; }

    void OpenCombi() override { p_.combi.Open(); }
    void CloseCombi() override { p_.combi.CloseIfOpen(); }
    void CombiOk() override { p_.combi.onOK(); }
    void CombiCancel() override { p_.combi.onCancel(); }

    bool ManualOpen() override { return p_.manual.IsOpen(); }
    void StartManual() override { p_.manual.WStart(); }
    void HideManual() override { p_.manual.WHide(); }
    void ManualOk() override { p_.manual.Ok(); }
    void ManualCancel() override { p_.manual.CancelCommand(); }

    void LoadReverse() override { p_.reverse.RevLoad(); }

    // The formation numbers are narrowed to 16 bits, so a value above 32767 would not come through
    // unchanged.
    int16_t SplitFormA() override { return static_cast<int16_t>(p_.split.A.formID); }
    int16_t SplitFormB() override { return static_cast<int16_t>(p_.split.B.formID); }
    bool SplitCombiTicked() override { return p_.split.ZMCheck.Value() != 0; }

    // The centre and zsplit parts are built only for the rectangle and are null on the square, so
    // this call and the two after it may come only from a rectangle's console.
    void CentreActivesClicked(int16_t n) override { p_.centre->onCtActLabClick(n); }
    void SplitActivesClicked(int16_t n) override { p_.zsplit->onZActLabClick(n); }
    void SplitSelectClicked(int16_t n) override { p_.zsplit->onZSelectClick(n); }

private:
    FloorParts& p_;
};

class Host : public console::ConsoleHost {
public:
    explicit Host(ProgramWindows& w) : w_(w) {}
    bool HasMainFrame() override { return w_.hasMainFrame(); }
    void ChScreen(int16_t mode) override { w_.mainFrame().ChScreen(mode); }
    void ValSave(int16_t OptID, int value) override { w_.mainFrame().ValSave(OptID, value); }
    void ShowTouch() override { w_.mainFrame().ShowTouch(); }
    void DDDSet(int16_t view, int16_t mode) override { w_.mainFrame().DDDSet(view, mode); }
    void CloseProgram() override { w_.mainFrame().close(); }
    void ShowHelp(int16_t topic) override {
        ShowHelpTopic(w_, topic);
    }
    // Switching the timer off and on again makes one that is already running begin its interval
    // afresh.
    void RestartNameBoxTimer() override {
        Logo& logo = w_.logo();
        logo.CTimer.setEnabled(false);
        logo.CTimer.setEnabled(true);
    }
    void SetSpeakTimer(bool on) override { w_.logo().SpkTimer.setEnabled(on); }
    void ReportUnstored(const QString& what, const QString& reason) override { w_.logo().ReportUnstored(what, reason); }
    bool TellBusyRead(const platform::BusyWatch& watch, const QString& what) override {
        // The leading :: is needed: without it the name would be found in this class first and the
        // method would call itself without end.
        return ::TellBusyRead(watch, what);
    }
    // Reads the square floor's key option, even when the console being served is the rectangle's.
    // The square's window must exist and its parts must already be set.
    int16_t SquareKeyOption() override { return w_.display().parts->keys.KeyOption(); }

private:
    ProgramWindows& w_;
};

// Holds the five adapters by value, so one allocation carries them all and they go together. Each
// keeps references to parts or windows, which therefore have to live longer than this object.
class Adapters : public ConsoleAdapters {
public:
    Adapters(FloorParts& p, ProgramWindows& w)
        : session(p.session), voice(p.voice), routine(p.routine, w), modes(p), host(w) {}
    Session session;
    Voice voice;
    Routine routine;
    Modes modes;
    Host host;
};

}  // namespace

// Builds one table of neighbours and gives the same table to the call panel, router, key calling,
// layout editor and shortcut editor. The table is complete before the first connect, so none of
// them receives a half-filled one. Its pointers lead into the parts and into the adapters made
// here.
std::unique_ptr<ConsoleAdapters> WireConsole(FloorParts& p, ProgramWindows& w) {
    auto a = std::make_unique<Adapters>(p, w);
    console::Neighbours n;
    n.calls = &p.calls;
    n.router = &p.router;
    n.keys = &p.keys;
    n.layout = &p.layout;
    n.shortcuts = &p.shortcuts;
    n.session = &a->session;
    n.routine = &a->routine;
    n.modes = &a->modes;
    n.voice = &a->voice;
    n.host = &a->host;
    p.calls.connect(n);
    p.router.connect(n);
    p.keys.connect(n);
    p.layout.connect(n);
    p.shortcuts.connect(n);
    // Only the owning pointer moves to the caller; the adapters stay at the same address, so the
    // pointers handed out above remain good until the caller drops the object.
    return a;
}

}  // namespace floorparts
