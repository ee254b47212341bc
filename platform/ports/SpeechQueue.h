// The order of spoken texts: one text speaks at a time; "after current" texts wait their turn,
// "drop waiting" texts replace the current one and everything that waits. Shared by the real
// speech port and its fake so that both keep the same order.
#pragma once

#include "platform/ports/Ports.h"

#include <QStringList>

#include <optional>

namespace platform {

class SpeechQueue {
public:
    // The text to start now, or nothing when it has to wait.
    std::optional<QString> say(const QString& text, Speech::Mode mode);
    // The current text has ended; the next one to start, if any.
    std::optional<QString> finished();
    void stop();

    bool busy() const { return current_.has_value(); }
    std::optional<QString> current() const { return current_; }
    const QStringList& waiting() const { return waiting_; }

private:
    std::optional<QString> current_;
    QStringList waiting_;
};

}  // namespace platform
