// The selection of a multiple-selection list box taken or read as a whole: one step for every
// item instead of one per item (a list of thousands of routines).
#pragma once

#include "platform/ui/ListControls.h"

#include <vector>

namespace platform::ui {

// Selects every item of a multiple-selection list in one step; a single-selection list is left
// as it is. Raises no Click, as selecting by code item by item did not either for the lists
// that use it.
void SelectAllItems(ListBox& list);

// The positions of the selected items in ascending order, read in one pass.
std::vector<int> SelectedItems(const ListBox& list);

}  // namespace platform::ui
