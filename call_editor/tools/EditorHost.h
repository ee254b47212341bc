// What a call editor needs of the program around it, and what it announces. The editor declares
// these; the composition answers them (floor/CallEditorWiring) when the window is made, so the
// editor knows no other window.
#pragma once

#include "platform/db/BusyWatch.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace calleditor {

// The rectangle's swap question: the answer of the message box and the swap panel's choices.
struct SwapAnswer {
    int answer = 0;                  // the box's answer (1 OK)
    bool numbered = false;           // "swap by the numbers": the switch box maps the movers
    std::optional<int> option;       // the last swap option chosen (0..4), none when none is
    bool cross = false;              // the panel's check box
};

class EditorHost {
public:
    virtual ~EditorHost() = default;

    // The help window opened on a topic.
    virtual void showHelp(int16_t topic) = 0;
    // A setting of the editor kept in Options under its key.
    virtual void saveOption(int16_t key, int value) = 0;
    // A user action whose reads met another program's lock tells the user once; true when it met one.
    virtual bool tellBusyRead(const platform::BusyWatch& watch, const QString& what) = 0;
    // The message box asks with other captions on OK, Yes and No; they are set back afterwards.
    virtual int askWithCaptions(const QString& text, const QString& code, const QString& ok, const QString& yes,
                                const QString& no) = 0;
    // The message box asks with its swap panel shown and reports the panel's choices.
    virtual SwapAnswer askSwap(const QString& text, const QString& code) = 0;
};

// What the editor announces; the composition hangs the neighbours' reactions on them.
struct EditorEvents {
    // A call was deleted: the floors set up offer their calls afresh.
    std::vector<std::function<void()>> callDeleted;
    // The square editor's macro clipboard was filled (steps, macro text): a loaded rectangle
    // editor takes the same.
    std::vector<std::function<void(const QString& steps, const QString& macros)>> macroCopied;
};

}  // namespace calleditor
