#include "platform/ui/ModalWait.h"

#include <QEventLoop>

namespace platform::ui {

ModalWait::~ModalWait() { release(); }

void ModalWait::run() {
    if (!armed_ || loop_) return;
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
}

void ModalWait::release() {
    armed_ = false;
    if (loop_) loop_->quit();
}

}  // namespace platform::ui
