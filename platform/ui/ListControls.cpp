// List box and combo box: the item rules (ListItems) and their mirror in Qt widgets.
#include "platform/ui/ListControls.h"

#include "platform/ui/ComboField.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>
#include <QAbstractItemView>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace platform::ui {

// ---- ListItems ----------------------------------------------------------------------------------

int ListItems::compare(const QString& a, const QString& b) {
    // The texts are mostly plain ASCII (call names): their common ASCII start is compared here,
    // letters folded to lower case as the toolkit's comparison folds them; from the first other
    // character on, the toolkit compares the rest. Lists sort thousands of texts on every pass.
    const qsizetype n = std::min(a.size(), b.size());
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    qsizetype i = 0;
    // Equal plain ASCII runs four characters at a time (names share long beginnings).
    constexpr quint64 NotAscii = 0xFF80FF80FF80FF80ull;
    for (; i + 4 <= n; i += 4) {
        quint64 wa, wb;
        std::memcpy(&wa, pa + i, sizeof wa);
        std::memcpy(&wb, pb + i, sizeof wb);
        if (wa != wb || (wa & NotAscii) != 0) break;
    }
    for (; i < n; ++i) {
        char16_t ca = pa[i].unicode(), cb = pb[i].unicode();
        if (ca >= 0x80 || cb >= 0x80)
            return QStringView(a).mid(i).compare(QStringView(b).mid(i), Qt::CaseInsensitive);
        if (ca >= u'A' && ca <= u'Z') ca = char16_t(ca + 32);
        if (cb >= u'A' && cb <= u'Z') cb = char16_t(cb + 32);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {

// The first sixteen characters of a plain ASCII start, folded as compare folds them, in two
// numbers whose order is theirs (a shorter text fills with zeros); `whole` false when a character
// within them is not plain ASCII, so that only compare can order the text.
struct SortKey {
    quint64 head = 0, next = 0;
    bool whole = true;
    bool differs(const SortKey& o) const { return head != o.head || next != o.next; }
    bool before(const SortKey& o) const { return head != o.head ? head < o.head : next < o.next; }
};
SortKey KeyOf(const QString& text) {
    SortKey k;
    const qsizetype n = std::min<qsizetype>(text.size(), 16);
    const QChar* p = text.constData();
    for (qsizetype i = 0; i < 16; ++i) {
        char16_t c = i < n ? p[i].unicode() : 0;
        if (c >= 0x80) return {0, 0, false};
        if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
        quint64& part = i < 8 ? k.head : k.next;
        part = (part << 8) | c;
    }
    return k;
}

}  // namespace

void ListItems::setSorted(bool sorted) {
    sorted_ = sorted;
    if (!sorted_ || items_.size() < 2) return;
    // In text order, equal texts in the order they stand (as one sorted add after another puts
    // them): the texts are ordered by their first sixteen characters as numbers where both have
    // them, by compare where those are equal or missing, and by their place where compare finds
    // them equal.
    std::vector<SortKey> keys(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) keys[i] = KeyOf(items_[i].text);
    std::vector<uint32_t> order(items_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = uint32_t(i);
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        const SortKey& ka = keys[a];
        const SortKey& kb = keys[b];
        if (ka.whole && kb.whole && ka.differs(kb)) return ka.before(kb);
        const int c = compare(items_[a].text, items_[b].text);
        return c != 0 ? c < 0 : a < b;
    });
    std::vector<Item> inOrder;
    inOrder.reserve(items_.size());
    for (uint32_t i : order) inOrder.push_back(std::move(items_[i]));
    items_ = std::move(inOrder);
}

int ListItems::add(const QString& text, int index) {
    int pos;
    if (sorted_) {
        auto it = std::upper_bound(items_.begin(), items_.end(), text,
                                   [](const QString& t, const Item& item) {
                                       return compare(t, item.text) < 0;
                                   });
        pos = int(it - items_.begin());
    } else {
        pos = (index < 0 || index > count()) ? count() : index;
    }
    items_.insert(items_.begin() + pos, Item{text, 0});
    return pos;
}

int ListItems::assign(const ListItems& other) {
    if (&other == this) return count() - 1;
    items_ = other.items_;
    if (items_.empty()) return -1;
    if (!sorted_ || other.sorted_) return count() - 1;   // already in this list's order
    // A stable sort keeps equal texts in arrival order, as one upper_bound insert after another.
    std::vector<int> order(items_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return compare(other.items_[a].text, other.items_[b].text) < 0; });
    int last = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        items_[i] = other.items_[order[i]];
        if (order[i] == int(order.size()) - 1) last = int(i);
    }
    return last;
}

bool ListItems::remove(int index) {
    if (!valid(index)) return false;
    items_.erase(items_.begin() + index);
    return true;
}

bool ListItems::setText(int index, const QString& text) {
    if (!valid(index)) return false;
    items_[index].text = text;
    return true;
}

bool ListItems::setData(int index, int32_t data) {
    if (!valid(index)) return false;
    items_[index].data = data;
    return true;
}

int ListItems::find(const QString& text) const {
    for (int i = 0; i < count(); ++i)
        if (items_[i].text == text) return i;
    return -1;
}

// ---- ListBox ------------------------------------------------------------------------------------

namespace {
// A row that the list cannot show whole (too long, or scrolled partly out of sight) shows its
// whole text as its tool tip; elsewhere the list keeps the control's own tip.
class RowTip : public QObject {
public:
    explicit RowTip(QListWidget* list) : QObject(list), list_(list) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return QObject::eventFilter(watched, event);
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex hit = list_->indexAt(help->pos());
        if (!hit.isValid()) return QObject::eventFilter(watched, event);
        const QString text = hit.data(Qt::DisplayRole).toString();
        const QRect row = list_->visualRect(hit);
        // The item view keeps a few pixels on either side of the text.
        const int right = row.left() + QFontMetrics(list_->font()).horizontalAdvance(text) + 6;
        if (row.left() >= 0 && right <= list_->viewport()->width()) return QObject::eventFilter(watched, event);
        QToolTip::showText(help->globalPos(), text, list_->viewport(), row);
        return true;
    }

private:
    QListWidget* list_;
};

// The Qt list under a ListBox. It tells which changes of the current row the user made: only a
// change made while the list handles the user's own mouse, touch or key input is one, so the
// row that the toolkit makes current when the list gets the focus, or rows that move under a held
// button after the list was filled anew, never count as the user's choice.
class UserList : public QListWidget {
public:
    // Whether the list is handling the user's input just now.
    bool byUser() const { return userInput_ > 0; }
    // The items were replaced, removed or inserted: a press that began on the old rows ends there.
    void contentsChanged() { ++contents_; }

    // A hidden list filled anew keeps its old rows until it is shown or its rows are asked for:
    // the hidden typed-call table is filled after every call and nobody looks at its rows. Stale:
    // the rows are not the box's items; nothing is selected.
    bool stale = false;
    std::function<void()> bringUpToDate;
    void upToDate() {
        if (stale && bringUpToDate) bringUpToDate();
    }

    void selectAll() override {
        upToDate();
        QListWidget::selectAll();
    }

protected:
    bool event(QEvent* event) override {
        // Sent when the list itself is shown, also inside a window not on screen yet.
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::Show) upToDate();
        return QListWidget::event(event);
    }
    void focusInEvent(QFocusEvent* event) override {
        const bool hadCurrent = currentIndex().isValid();
        QListWidget::focusInEvent(event);
        // Focus alone chooses no row: the row the toolkit made current for the keys is dropped
        // again (the arrow keys still start at the first row).
        const QModelIndex now = currentIndex();
        if (!hadCurrent && now.isValid() && !selectionModel()->isSelected(now))
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    void keyPressEvent(QKeyEvent* event) override {
        ++userInput_;
        QListWidget::keyPressEvent(event);
        --userInput_;
    }
    bool viewportEvent(QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
            pressedOn_ = contents_;
            break;
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            // The rows under the pointer are not the ones it was pressed on: the rest of the
            // gesture chooses nothing.
            if (pressedOn_ != contents_) {
                if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::TouchEnd)
                    pressedOn_ = contents_;
                event->accept();
                return true;
            }
            break;
        case QEvent::MouseButtonDblClick:
            break;
        default:
            return QListWidget::viewportEvent(event);
        }
        ++userInput_;
        const bool done = QListWidget::viewportEvent(event);
        --userInput_;
        // The handler of the click chose another row (a header line opens its neighbour): that
        // row is the one shown chosen, not the row the toolkit selects under the pointer after
        // the handler has run, and the rest of the gesture chooses nothing.
        if (chosenByCode_ >= -1) {
            const int row = std::exchange(chosenByCode_, -2);
            if (row < 0) {
                setCurrentRow(-1);
                clearSelection();
            } else {
                setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
                scrollToItem(item(row));
            }
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin) ++contents_;
        }
        return done;
    }

public:
    // The program chose a row while the list handles the user's input.
    void chosenByCode(int row) {
        if (byUser()) chosenByCode_ = row;
    }

private:
    int chosenByCode_ = -2;   // -2 none
    int userInput_ = 0;
    unsigned contents_ = 0, pressedOn_ = 0;
};

UserList* userList(QListWidget* list) { return static_cast<UserList*>(list); }

// Draws the shown text of every row whole: the text in the first `columns` characters (trailing
// blanks dropped), in smaller type while it is wider than the list's rows.
class WholeRows : public QStyledItemDelegate {
public:
    WholeRows(QListWidget& list, int columns) : QStyledItemDelegate(&list), list_(list), columns_(columns) {}

    QFont fitted(const QFont& base, const QString& text) const {
        QString shown = text.left(columns_);
        while (!shown.isEmpty() && shown.back().isSpace()) shown.chop(1);
        const int margin = list_.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list_) + 1;
        const int room = list_.viewport()->width() - 2 * margin;
        QFont font = base;
        if (room <= 0) return font;   // not laid out yet
        double points = font.pointSizeF();
        constexpr double Smallest = 4;
        while (points > Smallest && QFontMetricsF(font).horizontalAdvance(shown) > room) {
            points -= 0.5;
            font.setPointSizeF(points);
        }
        return font;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->font = fitted(option->font, option->text);
        option->fontMetrics = QFontMetrics(option->font);
    }

private:
    QListWidget& list_;
    int columns_;
};

// Makes the rows of the list show the texts of items, changing only the rows that differ: the
// rows before the first and after the last difference stay; between them old and new are merged
// in the items' order (rows that stay keep their item, runs of rows go or come in one step, a row
// whose text differs only in case, or whose number stays, gets the new text). Many scattered
// changes fill the rows anew in one step instead. before: what the rows show (texts and numbers),
// null to read the texts from the rows. Nothing is selected afterwards.
void ShowRows(QListWidget& list, const ListItems& items, const ListItems* before) {
    const int oldCount = list.count();
    const int newCount = items.count();
    if (before && before->count() != oldCount) before = nullptr;
    std::vector<QString> old(static_cast<size_t>(oldCount));
    for (int i = 0; i < oldCount; ++i) old[size_t(i)] = before ? before->text(i) : list.item(i)->text();
    auto sameNumber = [&](int i, int j) { return before && before->data(i) == items.data(j); };
    int first = 0;
    while (first < oldCount && first < newCount && old[size_t(first)] == items.text(first)) ++first;
    int oldEnd = oldCount, newEnd = newCount;
    while (oldEnd > first && newEnd > first && old[size_t(oldEnd - 1)] == items.text(newEnd - 1)) --oldEnd, --newEnd;

    // The edits between, top to bottom: rows removed, rows inserted (texts new[from, from+count)),
    // a row's text replaced.
    struct Edit {
        enum Kind { Remove, Insert, Replace } kind;
        int row;     // the row in the list as it stands when the edit is made
        int from;    // first new item (Insert, Replace)
        int count;
    };
    std::vector<Edit> edits;
    const int most = std::max(8, newCount / 16);
    int row = first, i = first, j = first;
    int runs = 0;   // runs of rows removed or inserted (a replaced text costs one row)
    auto push = [&](Edit::Kind kind, int from) {
        if (!edits.empty() && edits.back().kind == kind && kind != Edit::Replace &&
            (kind == Edit::Remove ? edits.back().row == row : edits.back().row + edits.back().count == row)) {
            ++edits.back().count;
        } else {
            edits.push_back({kind, row, from, 1});
            if (kind != Edit::Replace) ++runs;
        }
    };
    while ((i < oldEnd || j < newEnd) && runs <= most) {
        if (j >= newEnd) {
            push(Edit::Remove, 0);
            ++i;
            continue;
        }
        if (i >= oldEnd) {
            push(Edit::Insert, j);
            ++j, ++row;
            continue;
        }
        const QString& o = old[size_t(i)];
        const QString n = items.text(j);
        if (o == n) {
            ++i, ++j, ++row;
            continue;
        }
        const int c = sameNumber(i, j) ? 0 : ListItems::compare(o, n);
        if (c < 0) {
            push(Edit::Remove, 0);
            ++i;
        } else if (c > 0) {
            push(Edit::Insert, j);
            ++j, ++row;
        } else {
            push(Edit::Replace, j);
            ++i, ++j, ++row;
        }
    }
    list.clearSelection();
    list.setCurrentRow(-1);
    if (runs > most) {
        QStringList texts;
        texts.reserve(newCount);
        for (int k = 0; k < newCount; ++k) texts << items.text(k);
        list.clear();
        list.addItems(texts);   // one insertion of all rows into the model
        return;
    }
    for (const Edit& e : edits) {
        switch (e.kind) {
        case Edit::Remove: list.model()->removeRows(e.row, e.count); break;
        case Edit::Insert: {
            QStringList texts;
            texts.reserve(e.count);
            for (int k = 0; k < e.count; ++k) texts << items.text(e.from + k);
            list.insertItems(e.row, texts);
            break;
        }
        case Edit::Replace: list.item(e.row)->setText(items.text(e.from)); break;
        }
    }
}
}  // namespace

template <class F> void ListBox::quietly(F f) {
    const bool was = fromCode_;
    fromCode_ = true;
    f();
    fromCode_ = was;
}

ListBox::ListBox(Container& parent) : Control(parent) {
    backColor_ = SystemColor::WindowBackground;
    foreColor_ = SystemColor::WindowText;
    bridgeClicks_ = false;
    list_ = new UserList;
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true);
    QObject::connect(list_, &QListWidget::currentRowChanged, list_, [this](int row) {
        const int before = std::exchange(currentRow_, row);
        if (!fromCode_ && userList(list_)->byUser() && multiSelect_ == 0 && onClick) {
            const int keepBefore = std::exchange(rowBeforeClick_, before);
            const bool keepUser = std::exchange(userClick_, true);
            onClick();
            userClick_ = keepUser;
            rowBeforeClick_ = keepBefore;
        }
        altered();
    });
    QObject::connect(list_, &QListWidget::itemSelectionChanged, list_, [this] {
        if (!fromCode_ && userList(list_)->byUser() && multiSelect_ != 0 && onClick) onClick();
    });
    // DblClick comes from the mouse bridge of the viewport (once per double click).
    setWidget(list_);
    list_->viewport()->installEventFilter(new RowTip(list_));
    userList(list_)->bringUpToDate = [this] {
        quietly([&] { ShowRows(*list_, items_, nullptr); });
        userList(list_)->stale = false;
    };
}

void ListBox::setSorted(bool sorted) {
    if (sorted == items_.sorted()) return;
    userList(list_)->upToDate();
    items_.setSorted(sorted);
    quietly([&] {
        for (int i = 0; i < items_.count(); ++i) list_->item(i)->setText(items_.text(i));
    });
}

void ListBox::setMultiSelect(int mode) {
    multiSelect_ = std::clamp(mode, 0, 2);
    list_->setSelectionMode(multiSelect_ == 0   ? QAbstractItemView::SingleSelection
                            : multiSelect_ == 1 ? QAbstractItemView::MultiSelection
                                                : QAbstractItemView::ExtendedSelection);
}

void ListBox::AddItem(const QString& text, int index) {
    userList(list_)->upToDate();
    const int pos = items_.add(text, index);
    quietly([&] { list_->insertItem(pos, text); });
    userList(list_)->contentsChanged();
    newIndex_ = pos;
    altered();
}

void ListBox::SetItems(const ListItems& items) {
    UserList* rows = userList(list_);
    if (!Visible()) {
        // Hidden: the rows follow when the list is shown or asked about them; nothing selected.
        newIndex_ = items_.assign(items);
        if (!rows->stale) quietly([&] {
            list_->clearSelection();
            list_->setCurrentRow(-1);
        });
        rows->stale = true;
    } else {
        const ListItems before = rows->stale ? ListItems() : items_;   // what the rows show
        newIndex_ = items_.assign(items);
        quietly([&] { ShowRows(*list_, items_, rows->stale ? nullptr : &before); });
        rows->stale = false;
    }
    rows->contentsChanged();
    altered();
}

void ListBox::RemoveItem(int index) {
    if (!items_.valid(index)) return;
    userList(list_)->upToDate();
    const bool wasCurrent = list_->currentRow() == index;
    items_.remove(index);
    quietly([&] {
        delete list_->takeItem(index);
        if (wasCurrent) list_->setCurrentRow(-1);
    });
    userList(list_)->contentsChanged();
    if (newIndex_ >= items_.count()) newIndex_ = -1;
    altered();
}

void ListBox::Clear() {
    items_.clear();
    quietly([&] { list_->clear(); });
    userList(list_)->stale = false;
    userList(list_)->contentsChanged();
    newIndex_ = -1;
    altered();
}

void ListBox::setList(int index, const QString& text) {
    userList(list_)->upToDate();
    if (items_.setText(index, text)) list_->item(index)->setText(text);
    altered();
}

// A list whose rows are stale has nothing selected.
void ListBox::RefuseClick() {
    if (!userClick_ || multiSelect_ != 0) return;
    const int row = rowBeforeClick_ >= 0 && rowBeforeClick_ < list_->count() ? rowBeforeClick_ : -1;
    quietly([&] {
        if (row < 0) {
            list_->setCurrentRow(-1);
            list_->clearSelection();
        } else {
            list_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            list_->scrollToItem(list_->item(row));
        }
    });
    userList(list_)->chosenByCode(row);
}

void ListBox::ChooseForUser(int index) {
    if (multiSelect_ != 0) return setListIndex(index);
    const int keepBefore = std::exchange(rowBeforeClick_, ListIndex());
    const bool keepUser = std::exchange(userClick_, true);
    setListIndex(index);
    userClick_ = keepUser;
    rowBeforeClick_ = keepBefore;
}

int ListBox::ListIndex() const { return userList(list_)->stale ? -1 : list_->currentRow(); }

void ListBox::setListIndex(int index) {
    if (index < -1 || index >= items_.count()) return;
    userList(list_)->upToDate();
    if (index == list_->currentRow() && (index < 0 || list_->item(index)->isSelected())) return;
    quietly([&] {
        if (index < 0) {
            list_->setCurrentRow(-1);
            list_->clearSelection();
        } else {
            list_->setCurrentRow(index, multiSelect_ == 0 ? QItemSelectionModel::ClearAndSelect
                                                          : QItemSelectionModel::Select);
            list_->scrollToItem(list_->item(index));
        }
    });
    if (multiSelect_ == 0) userList(list_)->chosenByCode(index);
    if (onClick) onClick();
    altered();
}

void ListBox::setWholeColumns(int columns) {
    QAbstractItemDelegate* old = list_->itemDelegate();
    if (columns > 0) list_->setItemDelegate(new WholeRows(*list_, columns));
    else list_->setItemDelegate(new QStyledItemDelegate(list_));
    if (old && old->parent() == list_) old->deleteLater();
    list_->viewport()->update();
}

QFont ListBox::RowFont(int index) const {
    const QFont base = list_->font();
    auto* whole = dynamic_cast<WholeRows*>(list_->itemDelegate());
    if (!whole || !items_.valid(index)) return base;
    return whole->fitted(base, items_.text(index));
}

bool ListBox::Selected(int index) const {
    return items_.valid(index) && !userList(list_)->stale && list_->item(index)->isSelected();
}

void ListBox::setSelected(int index, bool selected) {
    if (!items_.valid(index)) return;
    userList(list_)->upToDate();
    if (multiSelect_ == 0) {
        if (selected) setListIndex(index);
        else if (ListIndex() == index) setListIndex(-1);
        return;
    }
    quietly([&] { list_->item(index)->setSelected(selected); });
    if (onClick) onClick();
}

int ListBox::SelCount() const { return userList(list_)->stale ? 0 : int(list_->selectedItems().size()); }

int ListBox::TopIndex() const {
    if (items_.count() == 0) return 0;
    userList(list_)->upToDate();
    const QModelIndex top = list_->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

void ListBox::setTopIndex(int index) {
    if (!items_.valid(index)) return;
    userList(list_)->upToDate();
    list_->scrollToItem(list_->item(index), QAbstractItemView::PositionAtTop);
}

int ListBox::itemAt(double x, double y) const {
    userList(list_)->upToDate();
    const QPoint inControl(Twips::toPixelsX(x), Twips::toPixelsY(y));
    const QPoint inViewport = list_->viewport()->mapFrom(list_, inControl);
    if (!list_->viewport()->rect().contains(inViewport)) return -1;
    const QModelIndex hit = list_->indexAt(inViewport);
    return hit.isValid() ? hit.row() : -1;
}

// ---- ComboBox -----------------------------------------------------------------------------------

namespace {
// A combo box whose drop-down list is as wide as its longest entry (never narrower than the box),
// and whose selected entry, when the field cannot show it whole, shows whole as the tool tip.
class WideComboBox : public QComboBox {
public:
    void showPopup() override {
        const QFontMetrics fm(view()->font());
        int widest = 0;
        for (int i = 0; i < count(); ++i) widest = std::max(widest, fm.horizontalAdvance(itemText(i)));
        // The item view's text margins and room for its vertical scroll bar.
        const int needed = widest + 4 * fm.averageCharWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        view()->setMinimumWidth(std::max(width(), needed));
        QComboBox::showPopup();
    }

    // Whether the field shows text whole.
    bool fieldHolds(const QString& text) const {
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
        if (isEditable()) field.adjust(2, 0, -2, 0);   // the edit line's own margins
        return QFontMetrics(font()).horizontalAdvance(text) <= field.width();
    }

    // The type the field shows `text` in: the box's own, or - for a text too long for it - the
    // narrow face and then smaller sizes, down to two thirds, so that the whole entry shows.
    QFont fieldFont(const QString& text) const {
        QFont f = font();
        if (text.isEmpty() || fieldHolds(text)) return f;
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
        if (isEditable()) field.adjust(2, 0, -2, 0);
        QStringList families = f.families();
        families.prepend(type::family(TypeFace::Narrow));
        f.setFamilies(families);
        const double base = font().pointSizeF();
        for (double size = base; size >= base * 2 / 3; size -= 0.5) {
            f.setPointSizeF(size);
            if (QFontMetrics(f).horizontalAdvance(text) <= field.width()) break;
        }
        return f;
    }

    // An edit field shows its text in the type the field needs for it, as a list field does.
    void fitEditFont(const QString& text) {
        if (QLineEdit* edit = lineEdit()) edit->setFont(fieldFont(text));
    }

protected:
    void changeEvent(QEvent* e) override {
        QComboBox::changeEvent(e);
        if (e->type() == QEvent::FontChange && isEditable()) fitEditFont(currentText());
    }
    void resizeEvent(QResizeEvent* e) override {
        QComboBox::resizeEvent(e);
        if (isEditable()) fitEditFont(currentText());
    }

    void paintEvent(QPaintEvent* e) override {
        if (isEditable() || fieldHolds(currentText())) return QComboBox::paintEvent(e);
        QStylePainter painter(this);
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        painter.drawComplexControl(QStyle::CC_ComboBox, opt);
        painter.setFont(fieldFont(opt.currentText));
        painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
    }

    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip && !currentText().isEmpty() && !fieldHolds(currentText())) {
            auto* help = static_cast<QHelpEvent*>(e);
            QToolTip::showText(help->globalPos(), currentText(), this);
            return true;
        }
        return QComboBox::event(e);
    }
};
}  // namespace

template <class F> void ComboBox::quietly(F f) {
    const bool was = fromCode_;
    fromCode_ = true;
    f();
    fromCode_ = was;
}

ComboBox::ComboBox(Container& parent) : Control(parent) {
    backColor_ = SystemColor::WindowBackground;
    foreColor_ = SystemColor::WindowText;
    bridgeClicks_ = false;
    combo_ = new WideComboBox;
    combo_->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(combo_, &QComboBox::editTextChanged, combo_,
                     [c = static_cast<WideComboBox*>(combo_)](const QString& text) { c->fitEditFont(text); });
    QObject::connect(combo_, &QComboBox::currentIndexChanged, combo_, [this] {
        if (fromCode_) return;
        changedByChoice_ = true;
        if (onClick) onClick();
    });
    // Choosing the item already shown changes no index, but it is a click all the same. A choice
    // that changed the index has had its click above (Qt reports the change first), also when
    // the click's handler has refilled the box meanwhile.
    QObject::connect(combo_, &QComboBox::activated, combo_, [this] {
        if (fromCode_) return;
        if (!std::exchange(changedByChoice_, false) && onClick) onClick();
    });
    setWidget(combo_);
    setStyle(0);
}

QFont comboFieldFont(const ComboBox& box, const QString& text) {
    return static_cast<const WideComboBox*>(box.widget())->fieldFont(text);
}

void ComboBox::setStyle(int style) {
    style_ = style == 2 ? 2 : 0;
    quietly([&] {
        combo_->setEditable(style_ == 0);
        if (QLineEdit* edit = combo_->lineEdit()) {
            QObject::connect(edit, &QLineEdit::textEdited, combo_, [this] {
                if (!fromCode_ && onChange) onChange();
            });
        }
    });
}

void ComboBox::setSorted(bool sorted) {
    if (sorted == items_.sorted()) return;
    items_.setSorted(sorted);
    quietly([&] {
        for (int i = 0; i < items_.count(); ++i) combo_->setItemText(i, items_.text(i));
    });
}

void ComboBox::AddItem(const QString& text, int index) {
    const int pos = items_.add(text, index);
    quietly([&] {
        const int current = combo_->currentIndex();
        const QString edit = combo_->isEditable() ? combo_->currentText() : QString();
        combo_->insertItem(pos, text);
        // Qt selects the first item added to an empty box; the system's boxes stay unselected.
        if (current < 0) {
            combo_->setCurrentIndex(-1);
            if (combo_->isEditable()) combo_->setEditText(edit);
        }
    });
    newIndex_ = pos;
}

void ComboBox::RemoveItem(int index) {
    if (!items_.valid(index)) return;
    const bool wasCurrent = combo_->currentIndex() == index;
    items_.remove(index);
    quietly([&] {
        combo_->removeItem(index);
        if (wasCurrent) combo_->setCurrentIndex(-1);
    });
    if (newIndex_ >= items_.count()) newIndex_ = -1;
}

void ComboBox::Clear() {
    items_.clear();
    quietly([&] { combo_->clear(); });
    newIndex_ = -1;
}

void ComboBox::setList(int index, const QString& text) {
    if (items_.setText(index, text)) combo_->setItemText(index, text);
}

int ComboBox::ListIndex() const { return combo_->currentIndex(); }

void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= items_.count() || index == combo_->currentIndex()) return;
    quietly([&] { combo_->setCurrentIndex(index); });
    if (onClick) onClick();
}

QString ComboBox::Text() const {
    if (style_ == 0) return combo_->currentText();
    return List(ListIndex());
}

void ComboBox::setText(const QString& text) {
    if (style_ == 0) {
        quietly([&] { combo_->setEditText(text); });
        if (onChange) onChange();
        return;
    }
    const int found = items_.find(text);
    if (found >= 0) setListIndex(found);
}

}  // namespace platform::ui
