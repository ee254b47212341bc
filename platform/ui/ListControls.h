// List box and combo box: texts each carrying a 32-bit number (ItemData) that stays with its
// text, optionally kept sorted by text (case ignored) whatever order the items are added in.
#pragma once

#include "platform/ui/Control.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <vector>

class QComboBox;
class QListWidget;

namespace platform::ui {

// The items of a list, without a widget: the rules of adding and sorting in one place.
class ListItems {
public:
    struct Item {
        QString text;
        int32_t data = 0;
    };

    bool sorted() const { return sorted_; }
    // Turning sorting on sorts the present items (equal texts keep their order).
    void setSorted(bool sorted);

    // Adds an item and returns its position. A sorted list places it after the items whose
    // text is less than or equal to it (case ignored); an unsorted list at index, or at the end
    // when index is -1 or out of range.
    int add(const QString& text, int index = -1);
    // Replaces every item by those of other (texts and numbers), ordered by this list's rule
    // as adding them one by one would order them; returns the position of other's last item
    // (-1 when other is empty).
    int assign(const ListItems& other);
    bool remove(int index);
    void clear() { items_.clear(); }

    int count() const { return int(items_.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }
    // Out-of-range reads give an empty text and 0.
    QString text(int index) const { return valid(index) ? items_[index].text : QString(); }
    int32_t data(int index) const { return valid(index) ? items_[index].data : 0; }
    bool setText(int index, const QString& text);
    bool setData(int index, int32_t data);
    // The first item (from the top) whose text equals text exactly, -1 when none.
    int find(const QString& text) const;

    static int compare(const QString& a, const QString& b);

private:
    std::vector<Item> items_;
    bool sorted_ = false;
};

// A list box. Click is raised whenever ListIndex is set in code and whenever the user changes it
// with the mouse, a touch or the keys; a row that no user chose (the one the toolkit makes current
// when the list gets the focus, a row passing under a held button after the list was filled anew)
// raises nothing and is not made the ListIndex. DblClick comes from a double click on an item.
class ListBox : public Control {
public:
    explicit ListBox(Container& parent);

    bool Sorted() const { return items_.sorted(); }
    void setSorted(bool sorted);
    // 0 one item, 1 simple multiple selection, 2 extended (Shift/Ctrl) selection.
    int MultiSelect() const { return multiSelect_; }
    void setMultiSelect(int mode);

    void AddItem(const QString& text, int index = -1);
    // Replaces every item by these texts with their ItemData, in one step: a sorted box orders
    // them as adding them one by one (AddItem, then setItemData) would, and NewIndex is the
    // position of the last one. Nothing is selected afterwards.
    void SetItems(const ListItems& items);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return items_.count(); }
    QString List(int index) const { return items_.text(index); }
    void setList(int index, const QString& text);  // a sorted list does not re-sort
    int32_t ItemData(int index) const { return items_.data(index); }
    void setItemData(int index, int32_t data) { items_.setData(index, data); }
    // Position of the item added last (-1 before the first).
    int NewIndex() const { return newIndex_; }

    // The selected item (-1 none). Setting it selects and shows the item.
    int ListIndex() const;
    void setListIndex(int index);
    bool Selected(int index) const;
    void setSelected(int index, bool selected);
    int SelCount() const;
    QString Text() const { return List(ListIndex()); }
    // The program cannot act on the row the user just chose (called from the Click it raised): the
    // row chosen before is chosen again, without a Click. A Click raised in code is left alone.
    void RefuseClick();
    // The user chose this row on another face of the list (a window that mirrors it and hands its
    // touches here): the row is chosen and Click raised as for the user's own choice, so that the
    // handler can give it back (RefuseClick).
    void ChooseForUser(int index);

    // The item shown in the top row, and scrolling so that index is there.
    int TopIndex() const;
    void setTopIndex(int index);
    // The item under a point of the control (twips from its top-left corner), -1 for none; used
    // for the tool tip of the row under the pointer, also when the list is scrolled.
    int itemAt(double x, double y) const;

    const ListItems& items() const { return items_; }

    // Raised after every change of the items or of the chosen row, by the program or the user
    // (after Click when that is raised too): for what is worked out from the list's contents.
    std::function<void()> onAltered;

    // Rows that carry data beyond their shown text (a routine line: its text in the first
    // `columns` characters, its record after them): the shown text of a row, trailing blanks
    // dropped, is drawn whole; a text wider than the list is set in smaller type until it fits.
    // 0 (the start): rows are drawn as they are.
    void setWholeColumns(int columns);
    // The type row `index` is drawn in.
    QFont RowFont(int index) const;

private:
    template <class F> void quietly(F f);
    void altered() {
        if (onAltered) onAltered();
    }
    ListItems items_;
    QListWidget* list_;
    int newIndex_ = -1;
    int multiSelect_ = 0;
    bool fromCode_ = false;
    int currentRow_ = -1;        // the row current as the toolkit last said
    int rowBeforeClick_ = -1;    // during the user's Click: the row current before it
    bool userClick_ = false;     // a Click raised by the user's own change is being handled
};

// A combo box: Style 0 an edit field with a drop-down list, 2 a drop-down list only. Click is
// raised whenever ListIndex changes and whenever the user chooses an item, also the one already
// shown; Change by typing in the edit field.
class ComboBox : public Control {
public:
    explicit ComboBox(Container& parent);

    int Style() const { return style_; }
    void setStyle(int style);
    bool Sorted() const { return items_.sorted(); }
    void setSorted(bool sorted);

    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return items_.count(); }
    QString List(int index) const { return items_.text(index); }
    void setList(int index, const QString& text);
    int32_t ItemData(int index) const { return items_.data(index); }
    void setItemData(int index, int32_t data) { items_.setData(index, data); }
    int NewIndex() const { return newIndex_; }

    int ListIndex() const;
    void setListIndex(int index);
    // Style 0: the edit field. Style 2: the selected item's text; setting it selects the first
    // item with that text (none: no change).
    QString Text() const;
    void setText(const QString& text);

    std::function<void()> onChange;

    const ListItems& items() const { return items_; }

private:
    template <class F> void quietly(F f);
    ListItems items_;
    QComboBox* combo_;
    int style_ = 0;
    int newIndex_ = -1;
    bool fromCode_ = false;
    bool changedByChoice_ = false;   // the user's choice changed the index and has clicked
};

}  // namespace platform::ui
