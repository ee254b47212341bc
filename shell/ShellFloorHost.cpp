#include "shell/ShellFloorHost.h"

#include <QDir>

#include "engine/Display.h"
#include "modes/reverse/RevFrame.h"
#include "shell/Forms.h"
#include "shell/LogModule.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "shell/QuickStart.h"
#include "tutor/stepreel/Player.h"

namespace shell {

namespace {

class ShellFloorHost final : public engine::FloorHost {
public:
    platform::TableCursor& FmData() override { return forms().logo().FmData; }
    platform::TableCursor& MvData() override { return forms().logo().MvData; }
    platform::TableCursor& HexFmData() override { return forms().logo().HexFmData; }
    platform::TableCursor& HexMvData() override { return forms().logo().HexMvData; }
    platform::TableCursor& FmGData() override { return forms().logo().FmGData; }
    platform::TableCursor& ClData() override { return forms().logo().ClData; }
    platform::TableCursor& OptData() override { return forms().logo().OptData; }
    void FormOpen(int16_t FormID) override { forms().logo().FormOpen(FormID); }
    void MoveOpen(int32_t MvID) override { forms().logo().MoveOpen(MvID); }
    void HexFormOpen(int16_t FormID) override { forms().logo().HexFormOpen(FormID); }
    void HexMoveOpen(int32_t MvID) override { forms().logo().HexMoveOpen(MvID); }
    void CallOpen(int16_t CallID) override { forms().logo().CallOpen(CallID); }
    void LoadSpeakList() override { forms().logo().LoadSpeakList(); }

    void MsgOn() override { forms().messenger().MsgOn(); }

    bool HasMainFrame() const override { return forms().hasMainFrame(); }
    void ValSave(int16_t OptID, int value) override {
        if (forms().hasMainFrame()) forms().mainFrame().ValSave(OptID, value);
    }
    void SpeedChanged() override { forms().mainFrame().SpeedChanged(); }
    void SetSpeedScroll(int& bpm) override { forms().mainFrame().SetSpeedScroll(bpm); }
    void FollowSpeedDial(int formsLoadedPosition, std::function<void(int)> setPosition,
                         std::function<void(const QString&, platform::ui::OleColor)> setLabel,
                         platform::ui::OleColor normalColour) override {
        forms().mainFrame().SpeedDialFollowers.push_back(
            {formsLoadedPosition, std::move(setPosition), std::move(setLabel), normalColour});
    }
    void ScaleCommand(int16_t index) override {
        MainFrame& frame = forms().mainFrame();
        switch (index) {
        case 0: frame.onMenScale100Click(); break;
        case 1: frame.onMenScale125Click(); break;
        case 2: frame.onMenScale150Click(); break;
        case 3: frame.onMenScale175Click(); break;
        default: break;
        }
    }
    void ScaleSave(int bit) override { forms().mainFrame().ScaleSave(static_cast<int16_t>(bit)); }
    void TickScale(double factor) override { forms().mainFrame().TickScale(factor); }
    void ScaleUp(int bit) override { forms().mainFrame().ScaleUp(static_cast<int16_t>(bit)); }
    void ScaleLabel() override { forms().mainFrame().ScaleLabel(); }
    void ChScreen(int16_t mode) override {
        if (forms().hasMainFrame()) forms().mainFrame().ChScreen(mode);
    }
    QString ErrorSoundPath() const override { return QDir(LogModule::ProgramFolder()).filePath("error.wav"); }
    engine::FloorModes& Modes() override { return engine::FloorModesOfProgram(); }
    void FullHelp() override {
        if (forms().hasMainFrame()) forms().mainFrame().onMenFullHelpClick();
    }

    bool HasSquare() const override { return forms().hasDisplay(); }
    Display& Square() override { return forms().display(); }
    std::optional<int> ReverseActives() override {
        if (!forms().hasRevFrame() || !forms().revFrame().IsOpen()) return std::nullopt;
        return forms().revFrame().SelectedActives();
    }
    void SetQuickStartCheck(int value) override {
        if (!forms().hasQuickStart()) return;
        const int16_t keep = SuppressEvents;
        SuppressEvents = -1;
        forms().quickStart().StartCheck.setValue(value);
        SuppressEvents = keep;
    }
    void ShowCollectionPlayer() override { forms().player().ShowForm(1, 2, 1); }
};

}  // namespace

engine::FloorHost& FloorHostOfProgram() {
    static ShellFloorHost host;
    return host;
}

}  // namespace shell
