// The rows of the routines editor's preview list as the caller reads them: each item is a whole
// RoutineLine (its text, then the record the save, print and append read from it), while its row
// shows only the 60 characters of text, as the floor's narrower routine list does.
#pragma once

#include "platform/ui/ListControls.h"
#include "routines/RoutineFormat.h"

#include <QListWidget>

namespace routines {

// Shows every row of `list` as the text part of its item (call after filling or changing it).
inline void ShowLineTexts(platform::ui::ListBox& list) {
    auto* rows = qobject_cast<QListWidget*>(list.widget());
    if (!rows) return;
    for (int i = 0; i < rows->count() && i < list.ListCount(); ++i) {
        const QString shown = RoutineLineText(list.List(i));
        if (rows->item(i)->text() != shown) rows->item(i)->setText(shown);
    }
}

}  // namespace routines
