#include "shell/frame/FrameMenus.h"

#include "shell/ScaleLayout.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

namespace frame {

Menus::Menus(QMainWindow& window)
    : MenFile{window, "&File"},
      MenDisplay{window, "&Display"},
      MenView{window, "&View"},
      MenTools{window, "&Tools"},
      MenOptions{window, "&Options"},
      MenScale{window, "&Scale"},
      MenHelp{window, "&Help"},
      MenVoice{window, "&Voice"},
      MenAudio{window, "&Audio"},
      MenNet{window, "Velquorin.&Net"},
      MenStepreel{window, "Step&reel"} {
    // Screen, About and Exit are commands on the menu bar itself.
    MenScreen = new QAction("Screen", &window);
    MenAbout = new QAction("About", &window);
    MenExit = new QAction("Exit", &window);
    window.menuBar()->insertAction(MenScale.action(), MenScreen);
    window.menuBar()->insertAction(MenVoice.action(), MenAbout);
    window.menuBar()->addAction(MenExit);
}

bool Menus::TickScale(double factor) {
    Menu* items[4] = {&MenScale100, &MenScale125, &MenScale150, &MenScale175};
    for (Menu* m : items) m->setChecked(false);
    const int option = scaling::optionOfFactor(factor);
    if (option == 0) return false;
    items[option - 1]->setChecked(true);
    return true;
}

}  // namespace frame
