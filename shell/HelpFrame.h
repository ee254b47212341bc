// The help viewer: topics of table Help, and the start-up failure report.
#pragma once

#include <QString>
#include <QWidget>

class HelpFrame : public QWidget {
public:
    HelpFrame();
    void ShowHelp(int16_t HelpID);
    void ListHelp();
    void CheckScreen();
    // Shows the start-up failure report with its text; closing the viewer then ends the program.
    void ShowFailureReport(const QString& report);
};
