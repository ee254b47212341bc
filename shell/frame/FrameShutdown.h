// The end of the program. The close request: the frame's close box, File/Exit and the top-level
// Exit come here through close(). Every other way out (the collection player's close button among
// them) calls close() as well, so that unsaved work is always asked about.
#pragma once

#include "shell/frame/FramePorts.h"

#include <cstdint>

class QCloseEvent;
class QWidget;

namespace platform::link {
class LinkServer;
}

namespace frame {

class Options;
class Speed;

class Shutdown {
public:
    Shutdown(QWidget& frame, const Port& port, Options& options, Speed& speed, platform::link::LinkServer& link)
        : frame_(frame), port_(port), options_(options), speed_(speed), link_(link) {}

    // The frame's close event: asks (unless the program is ending already) and accepts or not.
    void closeEvent(QCloseEvent* event);
    void onMDIFormQueryUnload(int16_t& cancel, int16_t unloadMode);
    // Ends the program: stops the screen watch, starts the end timer (which leaves the event
    // loop 500 ms later), closes the location file and the cursors and unloads the windows.
    // Called by the close request and, after a failed start, by the help viewer's close.
    void EndAll();

private:
    QWidget& frame_;
    const Port& port_;
    Options& options_;
    Speed& speed_;
    platform::link::LinkServer& link_;
    bool ending_ = false;     // EndAll has run: the frame closes without asking again
    bool inClose_ = false;    // inside the frame's own close handling
};

}  // namespace frame
