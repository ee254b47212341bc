// The tutor's windows' neighbours answered through the program's windows.
#include "floor/TutorWiring.h"

#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "floor/FloorParts.h"
#include "floor/ProgramWindows.h"
#include "shell/database/BusyRead.h"
#include "shell/Globals.h"
#include "shell/HelpFrame.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "shell/QuickStart.h"
#include "shell/ScaleLayout.h"
#include "tutor/Tutor.h"
#include "tutor/TutorHost.h"
#include "tutor/stepreel/Player.h"
#include "tutor/stepreel/PlayerHost.h"
#include "tutor/touch/Touch.h"
#include "tutor/touch/TouchHost.h"

#include <memory>

namespace floorparts {

namespace {

class TutorNeighbours : public tutor::TutorHost {
public:
    explicit TutorNeighbours(ProgramWindows& windows) : w_(windows) {}

    void followSpeedDial(std::function<void(int position)> setPosition,
                         std::function<void(const QString& caption, platform::ui::OleColor colour)> setLabel) override {
        w_.mainFrame().SpeedDialFollowers.push_back({3, std::move(setPosition), std::move(setLabel), 0x000000});
    }
    Display* squareFloor() override { return w_.hasDisplay() ? &w_.display() : nullptr; }
    void saveOption(int16_t optID, int value) override { w_.mainFrame().ValSave(optID, value); }
    void quickStartChosen(int value) override { QuickStartChoice(w_, value); }
    bool hasMainFrame() override { return w_.hasMainFrame(); }
    void show3D(const QString& records) override { w_.mainFrame().DDDUpdate(records); }
    void showHelp(int16_t topic) override {
        ShowHelpTopic(w_, topic);
    }
    void showHelpContents() override {
        HelpFrame& help = w_.helpFrame();
        help.CheckScreen();
        // The contents are read first: under another program's lock the viewer is not shown over
        // what it could not read (the action says why once).
        help.ShowHelp(1);
        if (ReadBlocked()) return;
        help.show();
    }

private:
    ProgramWindows& w_;
};

class PlayerNeighbours : public stepreel::PlayerHost {
public:
    explicit PlayerNeighbours(ProgramWindows& windows) : w_(windows) {}

    Display& squareFloor() override { return w_.display(); }
    Display& rectangleFloor() override { return w_.hexDisp(); }
    bool hasRectangleFloor() override { return w_.hasHexDisp(); }
    void checkRoutine(Display& floor) override { floor.parts->routine.CheckMod(); }
    void loadRoutine(Display& floor, int16_t modID, int16_t mode, int16_t swap) override {
        floor.parts->routine.LoadMod(modID, mode, swap);
    }
    void stopRoutine(Display& floor) override { floor.parts->routine.onStopButClick(); }
    void floorCommand(Display& floor, int16_t index) override { floor.parts->router.onCmdLabClick(index); }

    double mainFrameLeft() override { return w_.mainFrame().Left(); }
    double mainFrameTop() override { return w_.mainFrame().Top(); }
    void moveMainFrame(double left, double top) override { w_.mainFrame().MoveTwips(left, top); }
    void closeMainFrame() override { w_.mainFrame().close(); }
    void followSpeedDial(std::function<void(int position)> setPosition,
                         std::function<void(const QString& caption, platform::ui::OleColor colour)> setLabel) override {
        w_.mainFrame().SpeedDialFollowers.push_back({10, std::move(setPosition), std::move(setLabel), 0x000000});
    }
    void animate3D() override { w_.mainFrame().DDDAnimate(); }
    void setView(int16_t viewMode, int16_t floor) override { w_.mainFrame().DDDSet(viewMode, floor); }
    void showFloor(bool rectangle) override {
        if (rectangle) w_.mainFrame().ShowHex();
        else w_.mainFrame().ShowSquare();
    }

    void placeMessages(std::function<std::optional<QPointF>()> corner) override {
        w_.messenger().playerCorner = std::move(corner);
    }
    bool processEnded() override { return w_.logo().ProcessEnded; }
    bool endTimerRunning() override { return w_.logo().EndTimer.running(); }
    void hideQuickStart() override {
        if (w_.hasQuickStart()) w_.quickStart().hide();
    }
    void showHelp(int16_t topic) override {
        ShowHelpTopic(w_, topic);
    }

private:
    ProgramWindows& w_;
};

class TouchNeighbours : public touch::TouchHost {
public:
    TouchNeighbours(Display& square, ProgramWindows& windows) : d_(square), w_(windows) {}

    platform::ui::ListBox& activesList() override { return parts().keys.ActList; }
    void showCallListIn(std::function<void(const std::vector<console::ListRow>&)> show) override {
        parts().calls.touchCallList = std::move(show);
    }
    void typedKey(int& key) override { parts().keys.onFormKeyPress(key); }
    void commandLabel(int16_t index) override { parts().router.onCmdLabClick(index); }
    void homeLabel() override { parts().router.onHomeLabClick(); }
    void partnerHomeLabel() override { parts().router.onPRHomeLabClick(); }

    void viewLabel(int16_t index) override { parts().view.onVLabClick(index); }
    void scaleLabel(int16_t index) override { parts().view.onSclLabClick(index); }
    void colourTab() override { parts().view.onColTabClick(); }
    void calibrationLabel() override { parts().view.onCalibLabClick(); }
    void view3DLabel(int16_t index) override { parts().view3d.onDDDLabClick(index); }
    links::View3D& squareView3D() override { return parts().view3d; }

    platform::ui::ListBox& routineLibrary() override { return parts().routine.ModList; }
    platform::ui::ListBox& routinePreview() override { return parts().routine.PList; }
    platform::ui::ControlArray<platform::ui::CheckBox>& routineFilters() override { return parts().routine.MdCheck; }
    platform::ui::ControlArray<platform::ui::OptionButton>& routineKinds() override { return parts().routine.MdOpt; }
    platform::ui::CheckBox& routineSwap() override { return parts().routine.SwapCheck; }
    void undoRoutineLine() override { parts().routine.onUndoModClick(); }
    void routineWindow(int16_t mode) override { parts().routine.ModWindow(mode); }
    void stopRoutine() override { parts().routine.onStopButClick(); }

    platform::ui::Label& voiceStart() override { return parts().voice.VoiceStart; }
    platform::ui::ListBox& voiceWaitList() override { return parts().voice.WaitList; }
    platform::ui::ControlArray<platform::ui::Label>& voiceTabs() override { return parts().voice.VoiceTab; }
    void voiceStartClicked() override { parts().voice.onVoiceStartClick(); }
    void voiceTabClicked(int16_t index) override { parts().voice.onVoiceTabClick(index); }

    void followSpeedDial(std::function<void(int position)> setPosition,
                         std::function<void(const QString& caption, platform::ui::OleColor colour)> setLabel) override {
        w_.mainFrame().SpeedDialFollowers.push_back({11, std::move(setPosition), std::move(setLabel), 0xFFFFFF});
    }
    void keepLayout() override { w_.mainFrame().ScaleSave(scaling::TouchBit); }
    void growLayout() override { w_.mainFrame().ScaleUp(scaling::TouchBit); }
    void showSquare() override {
        // The switch stores the status for the voice companion and the speed, and reads on after
        // each: one piece, which no lock can come into once the touch floor has held the database.
        QString unstored;
        InOnePiece(QStringLiteral("Patter"), [this] {
            MainFrame& frame = w_.mainFrame();
            frame.ShowSquare();
            frame.MenView.setEnabled(true);
        }, &unstored);
        if (!unstored.isEmpty()) w_.logo().ReportUnstored(QStringLiteral("The square floor's settings"), unstored);
    }
    void showHelp(int16_t topic) override {
        ShowHelpTopic(w_, topic);
    }

private:
    FloorParts& parts() { return *d_.parts; }
    Display& d_;
    ProgramWindows& w_;
};

}  // namespace

void WireTutor(Tutor& tutor, ProgramWindows& windows) { tutor.connectHost(std::make_unique<TutorNeighbours>(windows)); }

void WirePlayer(Player& player, ProgramWindows& windows) { player.connectHost(std::make_unique<PlayerNeighbours>(windows)); }

void WireTouch(Touch& touch, Display& square, ProgramWindows& windows) {
    touch.connectHost(std::make_unique<TouchNeighbours>(square, windows));
}

}  // namespace floorparts
