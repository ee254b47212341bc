// The main frame's screen scaling. The floors lay themselves out at 100 % and store that layout
// (the base layout) in table Fields; a change of size first puts the base layout back and then
// multiplies it, so sizes never compound. Each floor or editor registers the window that scales
// with the program; every window is walked in the fixed order of its control list
// (platform::ui::Form::controls()), which is how a row finds its control again.
#pragma once

#include "shell/ScaleLayout.h"
#include "shell/frame/FramePorts.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace platform::ui {
class Control;
class Form;
}  // namespace platform::ui

namespace frame {

struct Menus;
class Options;
class Placement;

// A window that scales with the program. A window not set up yet answers null from form.
struct ScaledWindow {
    int16_t bit = scaling::SquareBit;   // the pass it belongs to
    int16_t firstRow = 0;               // Fields row of control 0
    int16_t lastRow = 0;                // the last control row the window may use
    int16_t windowRow = 0;              // row of the window itself; 0: its own size is not scaled
    std::function<platform::ui::Form*()> form;
    std::function<void(int labelIndex)> markScale;   // colours the window's scale labels
    std::function<void()> reset;        // the floor's Reset command after a change of size
    std::function<void()> restored;     // after its base layout is back (an editor docks again)
    std::function<void()> scaledUp;     // after it has grown (an editor's own window size)
};

class Scale {
public:
    Scale(const Port& port, Menus& menus, Options& options, Placement& placement)
        : port_(port), menus_(menus), options_(options), placement_(placement) {}

    // The frame's display mode, and showing one again (a floor's base size after a scale-back).
    std::function<int16_t()> displayMode;
    std::function<void(int16_t mode)> showMode;

    // Changes the size of the whole interface to 1, 1.25, 1.5 or 1.75 (other values do nothing).
    void ScaleSelect(double New);
    // Stores the base layout: mode 1 the square floor (a fresh base layout for the whole program),
    // 2 the touch floor, 4 the rectangle floor. The caller has laid its window out at 100 %.
    void ScaleSave(int16_t mode);
    // A registered window set up after its floor stored the base layout (an editor opened later):
    // its layout, laid out at 100 %, is kept as its base, and it grows to the current size.
    void KeepLayout(int16_t firstRow);
    // Restores the base layout of the windows in the bit set (1 square, 2 touch, 4 rectangle).
    void ScaleBack(int16_t windows);
    // Multiplies the main window and the windows in the bit set by ScaleFactor.
    void ScaleUp(int16_t windows);
    // Marks the current size on the floors' scale labels.
    void ScaleLabel();

    static void registerScaledWindow(const ScaledWindow& window);
    static void unregisterScaledWindow(int16_t firstRow);

private:
    static std::map<int16_t, ScaledWindow>& scaledWindows();
    // The base layout as it was stored, kept in memory: it stands in for rows that Fields lacks
    // (or could not store), and the control order tells whether the rows still fit the window.
    struct KeptLayout {
        std::vector<platform::ui::Control*> order;
        std::vector<scaling::BaseRow> controls;
        std::optional<scaling::BaseRow> window;
        bool stored = false;   // the rows are in Fields
    };
    void restoreWindowLayout(const ScaledWindow& entry, const std::map<int16_t, scaling::BaseRow>& rows);

    const Port& port_;
    Menus& menus_;
    Options& options_;
    Placement& placement_;
    std::map<int16_t, KeptLayout> keptLayouts_;   // by first row
    std::optional<scaling::BaseRow> keptMainRow_;
};

}  // namespace frame
