// What a list or combo box shows (its rows, its pick, its tag), kept to be put back: an action
// whose reads were refused leaves the lists it began to fill as they were.
#pragma once

#include "platform/ui/ListControls.h"

#include <QString>

namespace platform::ui {

template <class List>
class ListShown {
public:
    explicit ListShown(const List& list) : items_(list.items()), index_(list.ListIndex()), tag_(list.Tag()) {}

    // The rows, the pick and the tag as they were. The pick raises the list's Click as setting it
    // in code does: the caller holds the window's events back around it.
    void putBack(List& list) const {
        list.Clear();
        for (int i = 0; i < items_.count(); ++i) {
            list.AddItem(items_.text(i));
            list.setItemData(list.NewIndex(), items_.data(i));
        }
        list.setListIndex(index_);
        list.setTag(tag_);
    }

private:
    ListItems items_;
    int index_;
    QString tag_;
};

}  // namespace platform::ui
