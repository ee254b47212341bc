// The one way a window of a program waits for a modal answer: run() keeps the program's events
// flowing (timers, clicks in the window) and returns once release() is called, from a click in
// the window or from the end of the work the window started. A release before run() makes run()
// return at once; a wait still running when its owner goes is released.
#pragma once

class QEventLoop;

namespace platform::ui {

class ModalWait {
public:
    ModalWait() = default;
    ModalWait(const ModalWait&) = delete;
    ModalWait& operator=(const ModalWait&) = delete;
    ~ModalWait();

    // Arms the wait: from now until release() the window counts as waiting.
    void arm() { armed_ = true; }
    // Waits until released; returns at once when released since arm().
    void run();
    void release();
    bool armed() const { return armed_; }

private:
    bool armed_ = false;
    QEventLoop* loop_ = nullptr;
};

}  // namespace platform::ui
