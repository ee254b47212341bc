#include "shell/HelpFrame.h"

HelpFrame::HelpFrame() { setWindowTitle("HELP TOPICS"); }
void HelpFrame::ShowHelp(int16_t) {}
void HelpFrame::ListHelp() {}
void HelpFrame::CheckScreen() {}
void HelpFrame::ShowFailureReport(const QString&) {}
