// Reads of the call editors that meet another program's lock: such a read is no missing row, and
// the pick that caused it goes back to what is shown.
#pragma once

#include "platform/db/BusyWatch.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"

#include <cstdint>

namespace calleditor {

// A lock met inside the open watch of the program's database: a read refused for it is no
// missing row, and its action tells the reason when it ends.
inline bool ReadBlocked() {
    const platform::ConnectionPtr& conn = tables().connection();
    return conn && platform::BusyMet(*conn);
}

// Puts the pick of `list` back on the row carrying `data` (or on none), without running its click:
// the pick whose reads were refused goes back to what is shown.
template <class List>
void PickBack(List& list, int32_t data) {
    const int16_t was = SuppressEvents;
    SuppressEvents = -1;
    int row = -1;
    for (int i = 0; i < list.ListCount() && row < 0; ++i)
        if (list.ItemData(i) == data) row = i;
    list.setListIndex(row);
    SuppressEvents = was;
}

}  // namespace calleditor
