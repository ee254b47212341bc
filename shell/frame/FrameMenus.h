// The main frame's menu bar: its menus and items as the system names them, in the order they
// stand. Screen, About and Exit are commands on the bar itself. The frame hangs its commands on
// the items (MainFrame::wireMenus); the items' ticks belong to whoever handles the click.
#pragma once

#include "platform/ui/Menu.h"

class QAction;
class QMainWindow;

namespace frame {

struct Menus {
    explicit Menus(QMainWindow& window);
    Menus(const Menus&) = delete;
    Menus& operator=(const Menus&) = delete;

    // Ticks the scale item of a size and unticks the others; false (nothing ticked) for a value
    // that is none of the four sizes.
    bool TickScale(double factor);

    using Menu = platform::ui::Menu;
    Menu MenFile;
    Menu MenExportImport{MenFile, "Export/Import..."};
    Menu MenBackup{MenFile, "Make Backup..."};
    Menu MenUpGrade{MenFile, "UpGrade..."};
    Menu MenOpen{MenFile, "Open..."};
    Menu MenFileExit{MenFile, "Exit"};
    Menu MenDisplay;
    Menu MenSquare{MenDisplay, "SQUARE"};
    Menu MenTouch{MenDisplay, "TOUCHSCREEN"};
    Menu MenHex{MenDisplay, "RECTANGLE"};
    Menu MenTutor{MenDisplay, "TUTOR"};
    Menu MenCallEditor{MenDisplay, "CALL EDITOR"};
    Menu MenHexCall{MenDisplay, "REC CALL EDITOR"};
    Menu MenFormEditor{MenDisplay, "FORMATION EDITOR"};
    Menu MenHexForm{MenDisplay, "REC FORM EDITOR"};
    Menu MenView;
    Menu MenCheckers{MenView, "Checkers"};
    Menu Men3D{MenView, "3D"};
    Menu Men3DWindow{MenView, "3D Window"};
    Menu MenTools;
    Menu MenCalib{MenTools, "Calibrate Speed Dial"};
    Menu MenSquareForms{MenTools, "Square Formations"};
    Menu MenHexForms{MenTools, "Rectangle Formations"};
    Menu MenSearch{MenTools, "Search"};
    Menu MenUpdate{MenTools, "Update Lists"};
    Menu MenOptions;
    Menu MenOptFloor{MenOptions, "Dance Floor"};
    Menu MenOptTutor{MenOptions, "Tutor"};
    Menu MenOptAutoload{MenOptTutor, "Autoload"};
    Menu MenOptHelp{MenOptions, "Help"};
    Menu MenShowQuick{MenOptHelp, "Show Quick Start "};
    QAction* MenScreen = nullptr;
    Menu MenScale;
    Menu MenScale100{MenScale, "100%"};
    Menu MenScale125{MenScale, "125%"};
    Menu MenScale150{MenScale, "150%"};
    Menu MenScale175{MenScale, "175%"};
    Menu MenHelp;
    Menu MenQuickStart{MenHelp, "Quick Start"};
    Menu MenFullHelp{MenHelp, "Full Help"};
    QAction* MenAbout = nullptr;
    Menu MenVoice;
    Menu MenVoiceHelp{MenVoice, "Help"};
    Menu MenVoice2{MenVoice, "Use Voice 2"};
    Menu MenVoice1{MenVoice, "Use Voice 1"};
    Menu MenAudio;
    Menu MenSpeech{MenAudio, "Speech On"};
    Menu MenBeep{MenAudio, "Beep On"};
    Menu MenNet;
    Menu MenNetWhat{MenNet, "What is This?"};
    Menu MenNetHost{MenNet, "Connect as Host"};
    Menu MenNetClient{MenNet, "Connect as Client"};
    Menu MenNetEnd{MenNet, "End Session"};
    Menu MenStepreel;
    Menu MenPlayer1{MenStepreel, "Show with Velquorin"};
    Menu MenPlayer2{MenStepreel, "Stand Alone"};
    QAction* MenExit = nullptr;
};

}  // namespace frame
