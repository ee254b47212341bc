// The frame's questions: the message box with the input register kept as the caller left it.
#pragma once

#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"

namespace frame {

inline int ask(const QString& text, const char* code, const QString& input = MessageInput) {
    return askMessage(text, QString::fromLatin1(code), input);
}

}  // namespace frame
