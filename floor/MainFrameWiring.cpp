// The main frame's neighbours: each operation it asks of another window forwards to that window
// (the floors' parts through FloorParts, the windows through the window owner). And the child
// windows of the display modes and the windows that scale with the program: each floor or editor
// registers here the function that sets its window up on first use and returns it, and its place
// in the scaling passes.
#include "floor/MainFrameWiring.h"

#include "call_editor/tools/CallEditor.h"
#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "exchange/ExFrame.h"
#include "floor/FloorParts.h"
#include "floor/ProgramWindows.h"
#include "floor/ViewSwitch.h"
#include "formation_editor/FormEditor.h"
#include "formation_editor/FormView.h"
#include "formation_editor/SearchFrame.h"
#include "routines/PrintFrame.h"
#include "shell/Globals.h"
#include "shell/HelpFrame.h"
#include "shell/LogModule.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "shell/QuickStart.h"
#include "tutor/Tutor.h"
#include "tutor/stepreel/Player.h"
#include "tutor/touch/Touch.h"

#include <initializer_list>
#include <memory>

namespace floorparts {

namespace {

class FrameNeighbours final : public frame::Neighbours {
public:
    explicit FrameNeighbours(ProgramWindows& windows) : w_(windows) {}

    // ---- The start window --------------------------------------------------------------------------
    void reportUnstored(const QString& what, const QString& reason) override { w_.logo().ReportUnstored(what, reason); }
    void gatherUnstored() override { w_.logo().GatherUnstored(); }
    void tellGatheredUnstored() override { w_.logo().TellGatheredUnstored(); }
    void hideStartWindow() override { w_.logo().hide(); }
    void startEndTimer() override {
        Logo& logo = w_.logo();
        logo.hide();
        logo.ScreenTimer.setEnabled(false);
        logo.EndTimer.setEnabled(true);
    }
    std::optional<int> probeDatabaseVersion(const QString& path) override { return w_.logo().ProbeVersion(path); }
    bool storeDatabaseLocation(const QString& path) override { return w_.logo().StoreBaseLoc(path); }
    bool switchDatabase(const QString& path) override { return w_.logo().SwitchDatabase(path); }
    void restoreOptionCursor() override { w_.logo().RestoreOptData(); }
    void closeLocationFile(int16_t file) override { LogModule::CloseFile(file); }
    void systemBox(const QString& text, const QString& caption) override {
        LogModule::systemBox(caption, text, LogModule::BoxButtons::Ok);
    }

    // ---- The message box ---------------------------------------------------------------------------
    void setMessageInputLength(int length) override { w_.messenger().MsgText.setMaxLength(length); }
    void setMessageInputPlain(bool plain) override { w_.messenger().setInputPlain(plain); }
    void hideMessageBox() override { w_.messenger().hide(); }

    // ---- Help and quick start ----------------------------------------------------------------------
    void showHelp(int16_t topic) override {
        ShowHelpTopic(w_, topic);
    }
    void showHelpOnTop(int16_t topic) override {
        ShowHelpTopic(w_, topic);
        w_.helpFrame().raise();
    }
    bool helpTextEmpty() override { return w_.helpFrame().HText.Text().trimmed().isEmpty(); }
    void openHelpForMaintenance() override {
        HelpFrame& help = w_.helpFrame();
        help.Move(help.Left(), help.Top(), help.Width(), 10000);
        help.HText.setLocked(false);
    }
    void checkHelpOnScreen() override { w_.helpFrame().CheckScreen(); }
    void hideHelp() override {
        if (w_.hasHelpFrame()) w_.helpFrame().hide();
    }
    void refreshHelpList() override { w_.helpFrame().ListHelp(); }
    void showQuickStart(double left, double top) override { w_.quickStart().ShowAt(left, top, w_.mainFrame()); }
    void unloadQuickStart() override {
        if (w_.hasQuickStart()) w_.unloadQuickStart();
    }
    void showRectangleStartFrame() override {
        HexDisp& rect = w_.hexDisp();
        rect.StartFrame.Move(8500, 2800, rect.StartFrame.Width(), rect.StartFrame.Height());
        rect.StartFrame.setVisible(true);
        rect.StartFrame.ZOrder(0);
    }
    void showTutorQuickStart() override {
        if (w_.hasTutor()) w_.tutor().ShowQuickStart();
    }
    void quickStartChoice(int value) override { QuickStartChoice(w_, value); }
    void showExportImport() override { w_.exFrame().show(); }

    // ---- The floors ---------------------------------------------------------------------------------
    bool hasSquare() override { return w_.hasDisplay(); }
    int squareSpeedPosition() override { return w_.display().SpeedScroll.Value(); }
    void setSquareSpeedPosition(int position) override { w_.display().SpeedScroll.setValue(position); }
    void setSquareSpeedLabel(const QString& caption, platform::ui::OleColor colour) override {
        Display& square = w_.display();
        square.SpeedLab.setCaption(caption);
        square.SpeedLab.setForeColor(colour);
    }
    bool applySquareWideLayout() override {
        // A greyed box keeps the layout on the screen.
        Display& square = w_.display();
        const platform::ui::CheckBox& wide = square.parts->calls.controls.SCheck;
        if (wide.Enabled()) square.parts->calls.ApplyWideLayout(wide.Value() == 1);
        return square.WideShown;
    }
    void squareCallOptions() override { w_.display().parts->calls.OptClick(); }
    void calibrateSpeedDial(int16_t floor) override {
        if (floor == 2) w_.hexDisp().parts->view.onCalibLabClick();
        else w_.display().parts->view.onCalibLabClick();
    }
    void refreshFloorLists(bool square, bool rectangle) override {
        if (square && w_.hasDisplay()) w_.display().RefreshLists();
        if (rectangle && w_.hasHexDisp()) w_.hexDisp().RefreshLists();
    }
    void voiceSend(const QString& text) override { w_.display().parts->voice.VoiceSend(text); }
    void voiceWindow(int16_t mode) override { w_.display().parts->voice.VoiceWindow(mode); }
    void setViewerMessage(const QString& text) override { w_.display().GlMessage.setCaption(text); }
    void switchViews(int16_t viewMode) override { SwitchViews(w_, viewMode); }
    void offerViewSwitch(int16_t mode) override { OfferViewSwitch(w_, mode); }
    void repaintFloor(int16_t floor) override { RepaintFloor(w_, floor); }
    void buildViews(const QString& message) override { BuildViews(w_, message); }
    QRect floorPictureOnScreen() override { return FloorPictureOnScreen(w_); }
    void speakList(bool on) override {
        if (on) w_.logo().LoadSpeakList();
        else w_.logo().CallList.Clear();
    }
    void setBeep(bool on) override {
        if (w_.hasDisplay()) w_.display().BeepOn = on;
    }
    void sessionHelp() override { w_.display().parts->session.onChatHelpClick(); }
    void sessionHost() override { w_.display().parts->session.onMenHostClick(); }
    void sessionClient() override { w_.display().parts->session.onMenClientClick(); }
    void sessionEnd() override { w_.display().parts->session.onMenEndChatClick(); }
    void sessionConfig(int16_t mode) override { w_.display().parts->session.ChatConfig(mode); }
    void sessionEndAll() override { w_.display().parts->session.EndAll(); }
    void revealMaintenanceControls() override {
        // The square floor's maintenance controls that it has (the typed-call table KList and the
        // link items GlMessage and VoiceMessage); the call editors' recording labels TLab and CLab;
        // the help viewer's record tools.
        if (w_.hasDisplay()) {
            Display& square = w_.display();
            square.parts->calls.controls.KList.setVisible(true);
            square.GlMessage.setVisible(true);
            square.VoiceMessage.setVisible(true);
            // The voice link's table of speakable names, voice actives code and "Manual Start".
            for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{
                     &square.parts->voice.AList, &square.parts->voice.VActLab, &square.parts->voice.VoiceCheck})
                c->setVisible(true);
        }
        for (CallEditor* editor : {w_.hasCallEditor() ? &w_.callEditor() : nullptr,
                                   w_.hasHexCall() ? static_cast<CallEditor*>(&w_.hexCall()) : nullptr}) {
            if (!editor) continue;
            editor->TLab.setVisible(true);
            editor->CLab.setVisible(true);
        }
        if (w_.hasHelpFrame()) w_.helpFrame().ApplyMaintenanceMode();
    }

    // ---- The tutor, the touch floor, the player, the editors ----------------------------------------
    void tutorOpenCall() override {
        if (w_.hasTutor()) w_.tutor().onCmdButClick(8);
    }
    std::optional<int> tutorSpeed() override {
        if (!w_.hasTutor()) return std::nullopt;
        return w_.tutor().SpeedScroll.Value();
    }
    void touchShown() override {
        if (!w_.hasTouch()) return;
        w_.touch().Synchronize(0);
        w_.display().parts->calls.ListActs();   // the touch floor's call list
    }
    void showPlayer(int16_t collection, int16_t how, int16_t floor) override {
        w_.player().ShowForm(collection, how, floor);
    }
    void routinesEditorFollow() override {
        if (w_.hasPrintFrame()) w_.printFrame().Configure(-1);
    }
    void refreshCallEditorLists(bool square, bool rectangle) override {
        if (square && w_.hasCallEditor()) w_.callEditor().RefreshFormationLists();
        if (rectangle && w_.hasHexCall()) w_.hexCall().RefreshFormationLists();
    }
    void showFormationViewer(double left, double top, bool rollPanel) override {
        FormView& view = w_.formView();
        view.Move(left, top);
        view.ListGroups(1);
        view.ShowRollPanel(rollPanel);
        view.Request();
        view.raise();
        view.activateWindow();
    }
    void showRectangleFormationViewer(double left, double top) override {
        HexFormView& view = w_.hexFormView();
        view.Move(left, top);
        view.ListGroups(1);
        view.FLab.setTag(QStringLiteral("0"));
        view.Request();
        view.raise();
        view.activateWindow();
    }
    void showSearchWindow(double left, double top, bool transfer) override {
        SearchFrame& search = w_.searchFrame();
        search.Move(left, top);
        search.ShowTransfer(transfer);
        search.Request();
        search.raise();
        search.activateWindow();
    }
    void refreshFormationLists(bool squareEditor, bool rectangleEditor) override {
        if (squareEditor && w_.hasFormEditor()) w_.formEditor().ListGroups(1);
        if (rectangleEditor && w_.hasHexForm()) w_.hexForm().ListGroups(1);
        if (w_.hasFormView()) w_.formView().ListGroups(1);
        if (w_.hasHexFormView()) w_.hexFormView().ListGroups(1);
        if (w_.hasSearchFrame()) {
            w_.searchFrame().SearchList.Clear();
            w_.searchFrame().LoadLists();
        }
    }

private:
    ProgramWindows& w_;
};

// A display mode's window, set up for its first showing.
template <class Window> QWidget* loaded(Window& window) {
    window.LoadForm();
    return &window;
}

void RegisterChildWindows(ProgramWindows& windows) {
    ProgramWindows* w = &windows;
    MainFrame::registerChildWindow(1, [w] { return loaded(w->display()); });

    // The rectangle: display mode 2, and 9 (the wide layout) on the same window. It takes the
    // square's place, layout and options each time it is chosen.
    for (int16_t mode : {int16_t(2), int16_t(9)})
        MainFrame::registerChildWindow(
            mode,
            [w] {
                w->display().LoadForm();   // the rectangle copies the square's controls
                return loaded(w->hexDisp());
            },
            [w, mode] {
                if (!w->hasHexDisp()) return;
                HexDisp& rect = w->hexDisp();
                rect.Synchronize();
                if (mode == 9) rect.ShowWideLayout();   // whatever the WIDE box holds
                // The first time the rectangle shows, it stands in the first formation of its list.
                if (rect.floor.DancerX[1] <= -1000 && rect.FormList.ListCount() > 0 && !SuppressEvents) {
                    CurrentFloor = 2;
                    rect.FormList.setListIndex(0);
                    rect.InitForm();
                }
            });

    // The tutor: display mode 3. Each time it is chosen it stands on the call to open first.
    MainFrame::registerChildWindow(
        3,
        [w] {
            w->display().LoadForm();   // the speed dial's master
            return loaded(w->tutor());
        },
        [w] {
            if (w->hasTutor()) w->tutor().Shown();
        });

    // The call editors: the square's in display mode 4, the rectangle's in mode 5.
    MainFrame::registerChildWindow(4, [w] { return loaded(w->callEditor()); });
    MainFrame::registerChildWindow(5, [w] { return loaded(w->hexCall()); });

    // The touch-screen floor: display mode 8, a second face of the square floor (set up first).
    MainFrame::registerChildWindow(
        8,
        [w] {
            Display& square = w->display();
            square.LoadForm();
            Touch& touch = w->touch();
            touch.onFormLoad();
            return static_cast<QWidget*>(&touch);
        });
    // The formation editors: the square's in display mode 6, the rectangle's in mode 7.
    MainFrame::registerChildWindow(6, [w] { return loaded(w->formEditor()); });
    MainFrame::registerChildWindow(7, [w] { return loaded(w->hexForm()); });

    // Both floors scale the same way; each has its own rows, its own scale labels and its own Reset.
    // The base layout is the one of the set-up; what the floor has placed since by its state
    // (the folded formation panel, the square's arrangement labels) is placed again, at 100 %,
    // before the window grows. After the Reset the dancers are drawn again at the new scale
    // (unless the Reset has started an animation, which draws them itself).
    auto floorScaling = [](int16_t bit, int16_t first, int16_t last, int16_t window, int loadedAt,
                           std::function<bool()> exists, std::function<Display&()> get) {
        MainFrame::ScaledWindow sw;
        sw.bit = bit;
        sw.firstRow = first;
        sw.lastRow = last;
        sw.windowRow = window;
        sw.form = [exists, get, loadedAt]() -> platform::ui::Form* {
            return exists() && FormsLoaded.at(loadedAt) == u'1' ? &get() : nullptr;
        };
        sw.markScale = [get](int index) {
            Display& d = get();
            for (int i = 0; i < 4; ++i) d.SclLab(i).setBackColor(i == index ? Display::Selected : Display::Available);
        };
        sw.reset = [get] {
            Display& d = get();
            d.parts->router.onCmdLabClick(7);
            if (!d.SysTimer.running() && d.floor.DancerX[1] > -1000) d.Repaint();
        };
        sw.restored = [get] {
            Display& d = get();
            if (d.TTab(0).Visible()) d.onTTabClick(1);
            d.ArrRev(0);
        };
        MainFrame::registerScaledWindow(sw);
    };
    floorScaling(scaling::SquareBit, scaling::SquareFirstRow, scaling::SquareLastRow, scaling::SquareWindowRow, 0,
                 [w] { return w->hasDisplay(); }, [w]() -> Display& { return w->display(); });
    floorScaling(scaling::HexBit, scaling::HexFirstRow, scaling::HexLastRow, scaling::HexWindowRow, 1,
                 [w] { return w->hasHexDisp(); }, [w]() -> Display& { return w->hexDisp(); });
    // The touch floor: its own rows, its own scale labels (copied from the square's) and no
    // window row (its window keeps its size).
    {
        MainFrame::ScaledWindow sw;
        sw.bit = scaling::TouchBit;
        sw.firstRow = scaling::TouchFirstRow;
        sw.lastRow = scaling::TouchLastRow;
        sw.windowRow = 0;
        sw.form = [w]() -> platform::ui::Form* {
            return w->hasTouch() && FormsLoaded.size() > 10 && FormsLoaded.at(10) == u'1' ? &w->touch() : nullptr;
        };
        sw.markScale = [w](int) { w->touch().Synchronize(3); };
        // The base layout has the fold panels folded: they are laid as they stand.
        sw.restored = [w] { w->touch().LayOutPanels(); };
        sw.scaledUp = [w] { w->touch().LayOutPanels(); };
        MainFrame::registerScaledWindow(sw);
    }
    // The routines editor scales with the square: it sizes and docks itself once its base layout
    // is back, and grows its window from the base size it kept.
    {
        MainFrame::ScaledWindow sw;
        sw.bit = scaling::SquareBit;
        sw.firstRow = scaling::EditorFirstRow;
        sw.lastRow = scaling::EditorLastRow;
        sw.windowRow = 0;
        sw.form = [w]() -> platform::ui::Form* {
            return w->hasPrintFrame() && FormsLoaded.at(7) == u'1' ? &w->printFrame() : nullptr;
        };
        sw.restored = [w] { w->printFrame().ScaleForm(); };
        // Its window takes the size of the layout it shows at the new size, controls and all.
        sw.scaledUp = [w] { w->printFrame().Relayout(); };
        MainFrame::registerScaledWindow(sw);
    }
    // Still to register here as their windows arrive:
    // - the reverse-search window RevFrame: bit 1, rows 3000..3099, no window row;
}

}  // namespace

void WireMainFrame(MainFrame& frame, ProgramWindows& windows) {
    frame.wire(std::make_unique<FrameNeighbours>(windows));
    RegisterChildWindows(windows);
}

}  // namespace floorparts
