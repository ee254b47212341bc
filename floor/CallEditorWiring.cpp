/*
 * Connects a call editor to the rest of the program in both directions. The editor's requests go
 * out through the host object it is given, which passes them to the main frame, the help window
 * and the shared message box. Its announcements come back through listeners on its event lists.
 * Host and listeners keep only a reference to the program's windows, so these must outlive the
 * editor.
 */
#include "floor/CallEditorWiring.h"

#include "call_editor/tools/CallEditor.h"
#include "call_editor/tools/EditorHost.h"
#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "floor/ProgramWindows.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/HelpFrame.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "shell/database/BusyRead.h"

namespace floorparts {

namespace {

class EditorHostAdapter final : public calleditor::EditorHost {
public:
    explicit EditorHostAdapter(ProgramWindows& windows) : windows_(windows) {}

    void showHelp(int16_t topic) override {
        ShowHelpTopic(windows_, topic);
    }
    void saveOption(int16_t key, int value) override { windows_.mainFrame().ValSave(key, value); }
    bool tellBusyRead(const platform::BusyWatch& watch, const QString& what) override { return TellBusyRead(watch, what); }

    int askWithCaptions(const QString& text, const QString& code, const QString& ok, const QString& yes,
                        const QString& no) override {
        // The captions are given back on every way out.
        struct Captions {
            Messenger& box;
            Captions(Messenger& b, const QString& ok, const QString& yes, const QString& no) : box(b) {
                box.MsgOK.setCaption(ok);
                box.MsgYes.setCaption(yes);
                box.MsgNo.setCaption(no);
            }
            ~Captions() {
                box.MsgOK.setCaption(QStringLiteral("OK"));
                box.MsgYes.setCaption(QStringLiteral("Yes"));
                box.MsgNo.setCaption(QStringLiteral("No"));
            }
        } captions(windows_.messenger(), ok, yes, no);
        // The answer is fetched before captions is destroyed, so the changed captions stay for as
        // long as the question is open.
        return askMessage(text, code);
    }

    calleditor::SwapAnswer askSwap(const QString& text, const QString& code) override {
        Messenger& box = windows_.messenger();
        box.SwapFrame.setVisible(true);
        calleditor::SwapAnswer result;
        result.answer = askMessage(text, code);
        box.SwapFrame.setVisible(false);
        result.numbered = box.NumSwap.Value() == 1;
        // The loop does not stop at the first hit: if several options were set, the highest would
        // win, and with none set the default of SwapAnswer stays.
        for (int o = 0; o <= 4; ++o)
            if (box.SwapOpt(o).Value()) result.option = o;
        result.cross = box.SwapCheck.Value() == 1;
        return result;
    }

private:
    ProgramWindows& windows_;
};

}  // namespace

void WireCallEditor(CallEditor& editor, ProgramWindows& windows) {
    editor.attachHost(std::make_unique<EditorHostAdapter>(windows));
    // The windows are looked up when a call is deleted, not at wiring, so a floor opened later is
    // refreshed too.
    editor.events.callDeleted.push_back([&windows] {
        if (FormsLoaded.at(0) == u'1' && windows.hasDisplay()) windows.display().RefreshLists();
        if (FormsLoaded.at(1) == u'1' && windows.hasHexDisp()) windows.hexDisp().RefreshLists();
    });
    // One direction only: the square's editor hands its copied macros to the rectangle's editor,
    // if that exists at that moment.
    if (!editor.rectangle())
        editor.events.macroCopied.push_back([&windows](const QString& steps, const QString& macros) {
            if (windows.hasHexCall()) windows.hexCall().takeMacroClipboard(steps, macros);
        });
}

}  // namespace floorparts
