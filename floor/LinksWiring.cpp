/*
 * Adapters through which the 3D views, the voice link and the online session reach the main frame,
 * the message box and a floor's router, calls and routine without including those windows
 * themselves. WireLinks makes one voice and one session adapter for the floor it is given, and
 * WireProgramViews installs one host for the 3D views. The adapters cache nothing: answers are
 * read from the windows and parts at the moment of the call.
 */
#include "floor/LinksWiring.h"

#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "floor/ProgramWindows.h"
#include "links/ViewHost.h"
#include "shell/HelpFrame.h"
#include "shell/LogModule.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"

#include <memory>

namespace floorparts {

namespace {

// Holds a getter instead of a reference, and the constructor does not call it, so the window owner
// is first looked up when a view asks something.
class ProgramViews final : public links::ViewHost {
public:
    explicit ProgramViews(std::function<ProgramWindows&()> windows) : windows_(std::move(windows)) {}

    QString squareColourScheme() override {
        ProgramWindows& w = windows_();
        // DCol sits on the square floor but serves the rectangle too: DDDAnimate copies the tag of
        // the current floor's VLab(0) into it. Without the square's window the scheme is empty.
        return w.hasDisplay() ? w.display().DCol.Caption() : QString();
    }
    void update3D(const QString& records) override { windows_().mainFrame().DDDUpdate(records); }
    platform::link::LinkServer* mainLink() override {
        ProgramWindows& w = windows_();
        return w.hasMainFrame() ? &w.mainFrame().Link : nullptr;
    }
    bool viewModeTicked(int16_t mode) override {
        MainFrame& frame = windows_().mainFrame();
        // Only mode 0 reads Men3D; other values read MenCheckers, so mode 2 is not told apart
        // here.
        return (mode == 0 ? frame.Men3D : frame.MenCheckers).Checked();
    }
    // Floor 0 keeps CurrentFloor as it is. DDDSet turns mode 0 into 1 when OpenGL is unavailable,
    // so the mode in force can differ from the one asked for.
    void chooseViewMode(int16_t mode) override { windows_().mainFrame().DDDSet(mode, 0); }
    bool view3DAvailable() override { return MainFrame::View3DAvailable(); }

private:
    std::function<ProgramWindows&()> windows_;
};

class FloorVoice final : public links::VoiceHost {
public:
    FloorVoice(FloorParts& parts, ProgramWindows& windows) : p_(parts), w_(windows) {}

    platform::link::LinkServer* mainLink() override { return w_.hasMainFrame() ? &w_.mainFrame().Link : nullptr; }
    void ensureMainLink() override {
        if (w_.hasMainFrame()) w_.mainFrame().EnsureLink();
    }
    void focusFloor() override {
        if (w_.hasMainFrame()) w_.mainFrame().FocusFloor();
    }
    bool voiceOneChosen() override { return w_.mainFrame().MenVoice1.Checked(); }
    void chooseVoiceOne() override {
        MainFrame& frame = w_.mainFrame();
        // Both ticks are set here to keep the two voices exclusive.
        frame.MenVoice1.setChecked(true);
        frame.MenVoice2.setChecked(false);
        frame.TxtSave(13, QStringLiteral("1"));
    }
    double mainLeft() override { return w_.mainFrame().Left(); }
    double mainTop() override { return w_.mainFrame().Top(); }
    QRect mainClientArea() override { return w_.mainFrame().geometry(); }
    // Includes the window system's frame, which geometry() above leaves out.
    QRect mainOuterFrame() override { return w_.mainFrame().frameGeometry(); }
    QString programFolder() override { return LogModule::ProgramFolder(); }
    void reportUnstored(const QString& what, const QString& reason) override { w_.logo().ReportUnstored(what, reason); }
    void pressAnswer(int id) override {
        Messenger& box = w_.messenger();
        if (!box.isVisible()) return;
        // 1320 presses OK, 1323 presses No, and other ids fall to Yes. A hidden or disabled button
        // is not pressed.
        platform::ui::CommandButton& button = id == 1320 ? box.MsgOK : id == 1323 ? box.MsgNo : box.MsgYes;
        if (button.Visible() && button.Enabled()) button.Click();
    }
    bool sessionTakesCall(int id) override { return p_.session.ChatTakesCall(id); }
    void noteInSession(const QString& text) override { p_.session.NoteAppend(text); }
    void checkActives() override { p_.calls.CheckActs(); }
    const platform::ui::ListItems& typedCalls() override { return p_.calls.availability.KList; }
    void command(int16_t index) override { p_.router.onCmdLabClick(index); }
    void stopRoutine() override { p_.routine.onStopButClick(); }
    void undoRoutine() override { p_.routine.onUndoModClick(); }

private:
    FloorParts& p_;
    ProgramWindows& w_;
};

class FloorSessionHost final : public links::SessionHost {
public:
    FloorSessionHost(FloorParts& parts, ProgramWindows& windows) : p_(parts), w_(windows) {}

    bool sessionMenuTicked(bool host) override {
        MainFrame& frame = w_.mainFrame();
        return (host ? frame.MenNetHost : frame.MenNetClient).Checked();
    }
    void tickSessionMenu(bool host, bool on) override {
        MainFrame& frame = w_.mainFrame();
        (host ? frame.MenNetHost : frame.MenNetClient).setChecked(on);
    }
    void storeOptionText(int16_t optId, const QString& text) override { w_.mainFrame().TxtSave(optId, text); }
    void showHelp(int topic) override {
        HelpFrame& help = w_.helpFrame();
        help.ShowHelp(int16_t(topic));
        help.show();
    }
    void setInputLimit(int characters) override { w_.messenger().MsgText.setMaxLength(characters); }
    bool messageBoxOpen() override { return w_.messenger().boxOpen(); }
    // Idle needs both: a quiet floor with one entry still in WaitList counts as busy.
    bool voiceIdle() override { return p_.voice.FloorIdle() && p_.voice.WaitList.ListCount() == 0; }
    void voicePrompt(const QString& prompt) override { p_.voice.VoicePrompt(prompt); }
    void command(int16_t index) override { p_.router.onCmdLabClick(index); }

private:
    FloorParts& p_;
    ProgramWindows& w_;
};

}  // namespace

void WireLinks(FloorParts& parts, ProgramWindows& windows) {
    auto voice = std::make_shared<FloorVoice>(parts, windows);
    auto session = std::make_shared<FloorSessionHost>(parts, windows);
    // Connecting comes before the moves below, which leave these pointers null; the adapters
    // themselves keep their addresses, now owned by the parts.
    parts.voice.connect(*voice);
    parts.session.connect(*session);
    parts.adapters.push_back(std::move(voice));
    parts.adapters.push_back(std::move(session));
}

void WireProgramViews(std::function<ProgramWindows&()> windows) {
    // Built on the first call only: a later call installs the same host again and its getter goes
    // unused.
    static ProgramViews views(std::move(windows));
    links::SetViewHost(&views);
}

}  // namespace floorparts
