#include "platform/ui/ListSelection.h"

#include <QItemSelectionModel>
#include <QListWidget>

#include <algorithm>

namespace platform::ui {

void SelectAllItems(ListBox& list) {
    auto* widget = qobject_cast<QListWidget*>(list.widget());
    if (!widget || list.MultiSelect() == 0 || list.ListCount() == 0) return;
    // One selection range: selected item by item, each item is a range of its own that every
    // later question about the selection walks.
    widget->selectAll();
}

std::vector<int> SelectedItems(const ListBox& list) {
    std::vector<int> rows;
    auto* widget = qobject_cast<QListWidget*>(list.widget());
    if (!widget) return rows;
    const QModelIndexList selected = widget->selectionModel()->selectedIndexes();
    rows.reserve(size_t(selected.size()));
    for (const QModelIndex& i : selected)
        if (i.row() >= 0 && i.row() < list.ListCount()) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

}  // namespace platform::ui
