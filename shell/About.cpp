// The About box and the maintenance mode switch.
#include "shell/MainFrame.h"

void MainFrame::onMenAboutClick() {}
void MainFrame::onMenUpGradeClick() {}
