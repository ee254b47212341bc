#include "floor/ProgramWindows.h"
#include "shell/database/BusyRead.h"

#include "engine/HexDisp.h"
#include "shell/Globals.h"
#include "shell/HelpFrame.h"
#include "shell/MainFrame.h"
#include "shell/QuickStart.h"
#include "tutor/Tutor.h"

namespace floorparts {

void ShowHelpTopic(ProgramWindows& windows, int16_t topic) {
    HelpFrame& help = windows.helpFrame();
    help.ShowHelp(topic);
    if (ReadBlocked()) return;   // the topic could not be read: the viewer is not shown for it
    help.show();
}

void QuickStartChoice(ProgramWindows& windows, int value) {
    const bool on = value == 1;
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;   // the boxes are set, not clicked: nothing is stored again
    if (windows.hasMainFrame()) {
        MainFrame& main = windows.mainFrame();
        main.MenShowQuick.setChecked(on);
        main.StartOptions.quickStartShow = on;
    }
    if (windows.hasQuickStart()) windows.quickStart().StartCheck.setValue(on ? 1 : 0);
    if (windows.hasTutor()) windows.tutor().StartCheck.setValue(on ? 1 : 0);
    if (windows.hasHexDisp()) windows.hexDisp().StartCheck.setValue(on ? 1 : 0);
    SuppressEvents = keep;
}

bool QuickStartChosen(ProgramWindows& windows) {
    return !windows.hasMainFrame() || windows.mainFrame().MenShowQuick.Checked();
}

}  // namespace floorparts
