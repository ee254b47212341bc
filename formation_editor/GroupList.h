// The formation group list of the formation editor and the viewer.
#pragma once

#include "platform/ui/Controls.h"

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>

namespace formeditor {

// Fills the list with the groups read (id, name), each id as its item's data, and returns the index
// of the group fgroup; -1 when the list does not hold it. The rows are read before the list is
// cleared, so that a read another program's lock refuses leaves the list as it was.
int FillGroupList(platform::ui::ComboBox& list, const QList<QPair<int32_t, QString>>& rows, int32_t fgroup);

}  // namespace formeditor
