// Where the main frame stands: its place and size in twips (the outer frame), its place at start
// (the last run's place, or centred; the secondary-screen question), the top-bar offset (menu
// Screen), and keeping the whole window on the screen that holds it.
#pragma once

#include "shell/frame/FramePorts.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace frame {

class Options;

class Placement {
public:
    Placement(QWidget& window, Options& options) : window_(window), options_(options) {}

    // ---- Geometry in twips (outer frame) ------------------------------------------------------
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void MoveTwips(double left, double top);
    void MoveTwips(double left, double top, double width, double height);

    // The place of the set-up: the last run's place from its status text, asking whether messages
    // go to a secondary screen the frame stands on; centred when there is no place (or no
    // answer). Returns the secondary-screen answer (1 none, 2 no, 3 yes) and sets *centred.
    int16_t PlaceAtStart(bool* centred);

    // Keeps the main window on the screen that holds it (after a change of size or of display
    // mode); when the window at this size is larger than that screen the caller is told, once
    // per size and screen. Returns whether the window fits.
    bool KeepOnScreen();

    // Menu Screen: the top-bar offset, tried and kept or taken back.
    void onMenScreenClick(Neighbours& box);

private:
    QWidget& window_;
    Options& options_;
    QString toldTooLarge_;    // the size and screen the caller was last told do not fit
};

}  // namespace frame
