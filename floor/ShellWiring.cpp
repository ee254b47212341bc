// The answers to the shell windows' ports: each operation forwards to the window or floor part
// that does the work.
#include "floor/ShellWiring.h"

#include "engine/Display.h"
#include "exchange/ExFrame.h"
#include "floor/FloorParts.h"
#include "floor/ProgramWindows.h"
#include "modes/reverse/RevFrame.h"
#include "routines/PrintFrame.h"
#include "shell/Globals.h"
#include "shell/database/BusyRead.h"
#include "shell/HelpFrame.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "shell/ProgramStart.h"
#include "shell/QuickStart.h"
#include "shell/ShellFloorHost.h"
#include "tutor/stepreel/Player.h"

namespace floorparts {

namespace {

// The floors' host: the database and the message box are the shell's own answers; the main frame
// and the other windows answer the rest.
class ProgramFloorHost final : public shell::ShellFloorHost {
public:
    explicit ProgramFloorHost(ProgramWindows& windows) : w_(windows) {}

    void LoadSpeakList() override { w_.logo().LoadSpeakList(); }

    bool HasMainFrame() const override { return w_.hasMainFrame(); }
    void ValSave(int16_t OptID, int value) override {
        if (w_.hasMainFrame()) w_.mainFrame().ValSave(OptID, value);
    }
    void SpeedChanged() override { w_.mainFrame().SpeedChanged(); }
    void SetSpeedScroll(int& bpm) override { w_.mainFrame().SetSpeedScroll(bpm); }
    void FollowSpeedDial(int formsLoadedPosition, std::function<void(int)> setPosition,
                         std::function<void(const QString&, platform::ui::OleColor)> setLabel,
                         platform::ui::OleColor normalColour) override {
        w_.mainFrame().SpeedDialFollowers.push_back(
            {formsLoadedPosition, std::move(setPosition), std::move(setLabel), normalColour});
    }
    void ScaleCommand(int16_t index) override {
        MainFrame& frame = w_.mainFrame();
        switch (index) {
        case 0: frame.onMenScale100Click(); break;
        case 1: frame.onMenScale125Click(); break;
        case 2: frame.onMenScale150Click(); break;
        case 3: frame.onMenScale175Click(); break;
        default: break;
        }
    }
    void ScaleSave(int bit) override { w_.mainFrame().ScaleSave(static_cast<int16_t>(bit)); }
    void TickScale(double factor) override { w_.mainFrame().TickScale(factor); }
    void ScaleUp(int bit) override { w_.mainFrame().ScaleUp(static_cast<int16_t>(bit)); }
    void ScaleLabel() override { w_.mainFrame().ScaleLabel(); }
    void ChScreen(int16_t mode) override {
        if (w_.hasMainFrame()) w_.mainFrame().ChScreen(mode);
    }
    void FullHelp() override {
        if (w_.hasMainFrame()) w_.mainFrame().onMenFullHelpClick();
    }

    bool HasSquare() const override { return w_.hasDisplay(); }
    Display& Square() override { return w_.display(); }
    std::optional<int> ReverseActives() override {
        if (!w_.hasRevFrame() || !w_.revFrame().IsOpen()) return std::nullopt;
        return w_.revFrame().SelectedActives();
    }
    void SetQuickStartCheck(int value) override { QuickStartChoice(w_, value); }
    void ShowCollectionPlayer() override {
        // The player lists its collections and formations as it opens: the database is held
        // first, and under another program's lock it stays closed (the action says why once).
        if (!HoldForAction(QStringLiteral("PlayMods"))) return;
        w_.player().ShowForm(1, 2, 1);
    }

private:
    ProgramWindows& w_;
};

// The program's start: the square floor's parts.
class StartAnswers final : public shell::StartFloorParts {
public:
    explicit StartAnswers(ProgramWindows& windows) : w_(windows) {}
    void ReadMovesAhead() override { w_.display().parts->calls.ReadMovesAhead(); }
    void SetColourTable(int16_t table) override { w_.display().parts->view.SetColourTable(table); }
    void DockVoice() override { w_.display().parts->voice.VoiceSend(QStringLiteral("C")); }

private:
    ProgramWindows& w_;
};

class HelpAnswers final : public HelpHost {
public:
    explicit HelpAnswers(ProgramWindows& windows) : w_(windows) {}
    std::optional<QPoint> MainFramePosition() override {
        if (!w_.hasMainFrame()) return std::nullopt;
        return w_.mainFrame().pos();
    }
    bool MainFrameShown() override { return w_.hasMainFrame() && w_.mainFrame().isVisible(); }
    void EndProgram() override { w_.mainFrame().EndAll(); }
    QRectF MessageBoxPlace() override {
        const Messenger& box = w_.messenger();
        return {box.Left(), box.Top(), box.Width(), box.Height()};
    }
    void ReportUnstored(const QString& what, const QString& reason) override { w_.logo().ReportUnstored(what, reason); }

private:
    ProgramWindows& w_;
};

class QuickStartAnswers final : public QuickStartHost {
public:
    explicit QuickStartAnswers(ProgramWindows& windows) : w_(windows) {}
    bool TouchBuilt() override { return MainFrame::hasChildWindow(8); }
    bool View3DBuilt() override { return MainFrame::View3DAvailable(); }
    bool ModeAvailable(int16_t mode) override { return w_.mainFrame().ModeAvailable(mode); }
    void ShowTouch() override { w_.mainFrame().ShowTouch(); }
    void ShowSquare() override { w_.mainFrame().ShowSquare(); }
    void EnableViewMenu() override { w_.mainFrame().MenView.setEnabled(true); }
    void DDDSet(int16_t viewMode, int16_t floor) override { w_.mainFrame().DDDSet(viewMode, floor); }
    void FocusFloor() override {
        if (w_.hasMainFrame()) w_.mainFrame().FocusFloor();
    }
    void ValSave(int16_t OptID, int value) override { w_.mainFrame().ValSave(OptID, value); }
    void SquareCommand(int16_t index) override { w_.display().parts->router.onCmdLabClick(index); }
    void ListSquareActives() override { w_.display().parts->calls.ListActs(); }
    HelpFrame& Help() override { return w_.helpFrame(); }
    void Unload(const QuickStart& which) override {
        if (w_.hasQuickStart() && &w_.quickStart() == &which) w_.unloadQuickStart();
    }
    bool ShowAtStartup() override { return QuickStartChosen(w_); }
    void StartupChoice(int value) override { QuickStartChoice(w_, value); }

private:
    ProgramWindows& w_;
};

class ExchangeAnswers final : public ExFrameHost {
public:
    explicit ExchangeAnswers(ProgramWindows& windows) : w_(windows) {}
    std::optional<QPointF> MainFrameCorner() override {
        if (!w_.hasMainFrame()) return std::nullopt;
        const MainFrame& main = w_.mainFrame();
        return QPointF(main.Left(), main.Top());
    }
    void MessageBoxDefaultSize() override { w_.messenger().DefSize(); }
    void SetMessageInputLength(int length) override { w_.messenger().MsgText.setMaxLength(length); }
    void SetMessageNoCaption(const QString& caption) override { w_.messenger().MsgNo.setCaption(caption); }
    // A topic another program's lock kept from being read is not shown (the action says why once).
    void ShowHelp(int16_t HelpID) override { ShowHelpTopic(w_, HelpID); }
    void ReportUnstored(const QString& what, const QString& reason) override { w_.logo().ReportUnstored(what, reason); }
    void RoutinesChanged() override {
        if (w_.hasPrintFrame()) w_.printFrame().ListMods();
    }
    void Unload() override { w_.unloadExFrame(); }

private:
    ProgramWindows& w_;
};

class Wiring final : public ShellWiring {
public:
    explicit Wiring(ProgramWindows& windows)
        : floorHost_(windows), start_(windows), help_(windows), quick_(windows), exchange_(windows) {}
    engine::FloorHost& floorHost() override { return floorHost_; }
    shell::StartFloorParts& startParts() override { return start_; }
    HelpHost& help() override { return help_; }
    QuickStartHost& quickStart() override { return quick_; }
    ExFrameHost& exchange() override { return exchange_; }

private:
    ProgramFloorHost floorHost_;
    StartAnswers start_;
    HelpAnswers help_;
    QuickStartAnswers quick_;
    ExchangeAnswers exchange_;
};

}  // namespace

std::unique_ptr<ShellWiring> WireShell(ProgramWindows& windows) { return std::make_unique<Wiring>(windows); }

}  // namespace floorparts
