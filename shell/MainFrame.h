// The main window of the program: it hosts one child window at a time and keeps the settings.
#pragma once

#include <QMainWindow>
#include <QVariant>

class MainFrame : public QMainWindow {
public:
    MainFrame();

    // Option writers: only after start-up has finished, only rows that exist.
    void ValSave(int16_t OptID, const QVariant& value);
    void TxtSave(int16_t OptID, const QString& text);

    // About box and maintenance mode (About.cpp).
    void onMenAboutClick();
    void onMenUpGradeClick();
};
