// The child windows of the main frame's display modes and the windows that scale with the
// program. Each floor or editor registers here the function that sets its window up on first use
// and returns it, and its place in the scaling passes.
#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/MainFrame.h"

void registerChildWindows() {
    MainFrame::registerChildWindow(1, [] {
        Display& square = forms().display();
        square.LoadForm();
        return static_cast<QWidget*>(&square);
    });

    // The rectangle: display mode 2, and 9 (the wide layout) on the same window. It takes the
    // square's place, layout and options each time it is chosen.
    for (int16_t mode : {int16_t(2), int16_t(9)})
        MainFrame::registerChildWindow(
            mode,
            [] {
                forms().display().LoadForm();   // the rectangle copies the square's controls
                HexDisp& rect = forms().hexDisp();
                rect.LoadForm();
                return static_cast<QWidget*>(&rect);
            },
            [] {
                if (!forms().hasHexDisp()) return;
                HexDisp& rect = forms().hexDisp();
                rect.Synchronize();
                // The first time the rectangle shows, it stands in the first formation of its list.
                if (rect.floor.DancerX[1] <= -1000 && rect.FormList.ListCount() > 0 && !SuppressEvents) {
                    CurrentFloor = 2;
                    rect.FormList.setListIndex(0);
                    rect.InitForm();
                }
            });

    MainFrame::ScaledWindow square;
    square.bit = scaling::SquareBit;
    square.firstRow = scaling::SquareFirstRow;
    square.lastRow = scaling::SquareLastRow;
    square.windowRow = scaling::SquareWindowRow;
    square.form = []() -> platform::ui::Form* {
        return forms().hasDisplay() && FormsLoaded.at(0) == u'1' ? &forms().display() : nullptr;
    };
    square.markScale = [](int index) {
        Display& d = forms().display();
        for (int i = 0; i < 4; ++i) d.SclLab(i).setBackColor(i == index ? Display::Selected : Display::Available);
    };
    square.reset = [] {
        Display& d = forms().display();
        d.onCmdLabClick(7);
        // The floor picture has a new size: draw the dancers again at the new scale (unless the
        // Reset has started an animation, which draws them itself).
        if (!d.SysTimer.running()) d.Repaint();
    };
    // The base layout is the one of the set-up; what the floor has placed since by its state
    // (the folded formation panel, the arrangement labels of the formation on the floor) is
    // placed again, at 100 %, before the window grows.
    square.restored = [] {
        Display& d = forms().display();
        if (d.TTab(0).Visible()) d.onTTabClick(1);
        d.ArrRev(0);
    };
    MainFrame::registerScaledWindow(square);

    MainFrame::ScaledWindow rect;
    rect.bit = scaling::HexBit;
    rect.firstRow = scaling::HexFirstRow;
    rect.lastRow = scaling::HexLastRow;
    rect.windowRow = scaling::HexWindowRow;
    rect.form = []() -> platform::ui::Form* {
        return forms().hasHexDisp() && FormsLoaded.at(1) == u'1' ? &forms().hexDisp() : nullptr;
    };
    rect.markScale = [](int index) {
        HexDisp& d = forms().hexDisp();
        for (int i = 0; i < 4; ++i) d.SclLab(i).setBackColor(i == index ? Display::Selected : Display::Available);
    };
    rect.reset = [] {
        HexDisp& d = forms().hexDisp();
        d.onCmdLabClick(7);
        if (!d.SysTimer.running() && d.floor.DancerX[1] > -1000) d.Repaint();
    };
    rect.restored = [] {
        HexDisp& d = forms().hexDisp();
        if (d.TTab(0).Visible()) d.onTTabClick(1);
    };
    MainFrame::registerScaledWindow(rect);
    // Still to register here as their windows arrive:
    // - the reverse-search window RevFrame: bit 1, rows 3000..3099, no window row;
    // - the routines editor PrintFrame: bit 1, rows 3100..3299, no window row; `restored` runs
    //   PrintFrame::ScaleForm (it sizes and docks itself) and `scaledUp` sets its window to its
    //   kept base size times ScaleFactor;
    // - the touch floor Touch: bit 2, rows 4000..4999, no window row (its window keeps its size),
    //   its own scale labels in `markScale`; it calls ScaleSave(2) and, above 100 %, ScaleUp(2);
}
