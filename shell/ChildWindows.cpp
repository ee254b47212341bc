// The child windows of the main frame's display modes and the windows that scale with the
// program. Each floor or editor registers here the function that sets its window up on first use
// and returns it, and its place in the scaling passes.
#include "call_editor/tools/CallEditor.h"
#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "formation_editor/FormEditor.h"
#include "engine/HexDisp.h"
#include "routines/PrintFrame.h"
#include "tutor/Tutor.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/MainFrame.h"
#include "tutor/touch/Touch.h"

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
            [mode] {
                if (!forms().hasHexDisp()) return;
                HexDisp& rect = forms().hexDisp();
                rect.Synchronize();
                if (mode == 9) rect.ShowWideLayout();   // whatever the WIDE box holds
                // The first time the rectangle shows, it stands in the first formation of its list.
                if (rect.floor.DancerX[1] <= -1000 && rect.FormList.ListCount() > 0 && !SuppressEvents) {
                    CurrentFloor = 2;
                    rect.FormList.setListIndex(0);
                    rect.InitForm();
                }
            });

    // The tutor: display mode 3. Each time it is chosen it stands on the call to open first.
    MainFrame::registerChildWindow(
        3,
        [] {
            forms().display().LoadForm();   // the speed dial's master
            Tutor& tutor = forms().tutor();
            tutor.LoadForm();
            return static_cast<QWidget*>(&tutor);
        },
        [] {
            if (forms().hasTutor()) forms().tutor().Shown();
        });

    // The call editors: the square's in display mode 4, the rectangle's in mode 5.
    MainFrame::registerChildWindow(4, [] {
        CallEditor& editor = forms().callEditor();
        editor.LoadForm();
        return static_cast<QWidget*>(&editor);
    });
    MainFrame::registerChildWindow(5, [] {
        HexCall& editor = forms().hexCall();
        editor.LoadForm();
        return static_cast<QWidget*>(&editor);
    });

    // The touch-screen floor: display mode 8, a second face of the square floor (set up first).
    MainFrame::registerChildWindow(
        8,
        [] {
            Display& square = forms().display();
            square.LoadForm();
            Touch& touch = forms().touch();
            touch.onFormLoad();
            return static_cast<QWidget*>(&touch);
        });
    // The formation editors: the square's in display mode 6, the rectangle's in mode 7.
    MainFrame::registerChildWindow(6, [] {
        FormEditor& editor = forms().formEditor();
        editor.LoadForm();
        return static_cast<QWidget*>(&editor);
    });
    MainFrame::registerChildWindow(7, [] {
        HexForm& editor = forms().hexForm();
        editor.LoadForm();
        return static_cast<QWidget*>(&editor);
    });

    // Both floors scale the same way; each has its own rows, its own scale labels and its own Reset.
    // The base layout is the one of the set-up; what the floor has placed since by its state
    // (the folded formation panel, the square's arrangement labels) is placed again, at 100 %,
    // before the window grows. After the Reset the dancers are drawn again at the new scale
    // (unless the Reset has started an animation, which draws them itself).
    auto floorScaling = [](int16_t bit, int16_t first, int16_t last, int16_t window, int loadedAt,
                           bool (*exists)(), Display& (*get)()) {
        MainFrame::ScaledWindow w;
        w.bit = bit;
        w.firstRow = first;
        w.lastRow = last;
        w.windowRow = window;
        w.form = [exists, get, loadedAt]() -> platform::ui::Form* {
            return exists() && FormsLoaded.at(loadedAt) == u'1' ? &get() : nullptr;
        };
        w.markScale = [get](int index) {
            Display& d = get();
            for (int i = 0; i < 4; ++i) d.SclLab(i).setBackColor(i == index ? Display::Selected : Display::Available);
        };
        w.reset = [get] {
            Display& d = get();
            d.parts->router.onCmdLabClick(7);
            if (!d.SysTimer.running() && d.floor.DancerX[1] > -1000) d.Repaint();
        };
        w.restored = [get] {
            Display& d = get();
            if (d.TTab(0).Visible()) d.onTTabClick(1);
            d.ArrRev(0);
        };
        MainFrame::registerScaledWindow(w);
    };
    floorScaling(scaling::SquareBit, scaling::SquareFirstRow, scaling::SquareLastRow, scaling::SquareWindowRow, 0,
                 [] { return forms().hasDisplay(); }, [] () -> Display& { return forms().display(); });
    floorScaling(scaling::HexBit, scaling::HexFirstRow, scaling::HexLastRow, scaling::HexWindowRow, 1,
                 [] { return forms().hasHexDisp(); }, [] () -> Display& { return forms().hexDisp(); });
    // The touch floor: its own rows, its own scale labels (copied from the square's) and no
    // window row (its window keeps its size).
    {
        MainFrame::ScaledWindow w;
        w.bit = scaling::TouchBit;
        w.firstRow = scaling::TouchFirstRow;
        w.lastRow = scaling::TouchLastRow;
        w.windowRow = 0;
        w.form = []() -> platform::ui::Form* {
            return forms().hasTouch() && FormsLoaded.size() > 10 && FormsLoaded.at(10) == u'1' ? &forms().touch()
                                                                                                : nullptr;
        };
        w.markScale = [](int) { forms().touch().Synchronize(3); };
        MainFrame::registerScaledWindow(w);
    }
    // The routines editor scales with the square: it sizes and docks itself once its base layout
    // is back, and grows its window from the base size it kept.
    {
        MainFrame::ScaledWindow w;
        w.bit = scaling::SquareBit;
        w.firstRow = scaling::EditorFirstRow;
        w.lastRow = scaling::EditorLastRow;
        w.windowRow = 0;
        w.form = []() -> platform::ui::Form* {
            return forms().hasPrintFrame() && FormsLoaded.at(7) == u'1' ? &forms().printFrame() : nullptr;
        };
        w.restored = [] { forms().printFrame().ScaleForm(); };
        w.scaledUp = [] {
            PrintFrame& e = forms().printFrame();
            e.Move(e.Left(), e.Top(), e.EditorBaseWidth * ScaleFactor, e.EditorBaseHeight * ScaleFactor);
        };
        MainFrame::registerScaledWindow(w);
    }
    // Still to register here as their windows arrive:
    // - the reverse-search window RevFrame: bit 1, rows 3000..3099, no window row;
}
