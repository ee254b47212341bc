#include "floor/ProgramWindows.h"

#include "shell/HelpFrame.h"

namespace floorparts {

void ShowHelpTopic(ProgramWindows& windows, int16_t topic) {
    HelpFrame& help = windows.helpFrame();
    help.ShowHelp(topic);
    help.show();
}

}  // namespace floorparts
