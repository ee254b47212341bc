// The order of spoken texts.
#include "platform/ports/SpeechQueue.h"

namespace platform {

std::optional<QString> SpeechQueue::say(const QString& text, Speech::Mode mode) {
    if (text.trimmed().isEmpty()) return std::nullopt;
    if (mode == Speech::Mode::DropWaiting) {
        waiting_.clear();
        current_ = text;
        return text;
    }
    if (current_) {
        waiting_.append(text);
        return std::nullopt;
    }
    current_ = text;
    return text;
}

std::optional<QString> SpeechQueue::finished() {
    current_.reset();
    if (waiting_.isEmpty()) return std::nullopt;
    current_ = waiting_.takeFirst();
    return current_;
}

void SpeechQueue::stop() {
    current_.reset();
    waiting_.clear();
}

}  // namespace platform
