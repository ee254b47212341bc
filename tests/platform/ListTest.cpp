// List box and combo box: sorting without case, ItemData staying with its text, selection,
// and the row under the pointer in a scrolled list.
#include "platform/ui/Controls.h"
#include "tests/common/UserInput.h"

#include <QApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QMap>
#include <QToolTip>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace platform::ui;

namespace {
struct Entry {
    QString text;
    int32_t data;
};

QStringList texts(const ListBox& list) {
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i) out << list.List(i);
    return out;
}
}  // namespace

TEST(ListItems, SortedInsertIgnoresCaseAndKeepsEqualsInOrder) {
    struct Case {
        const char* name;
        QList<Entry> added;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"reverse order", {{"c", 3}, {"b", 2}, {"a", 1}}, {"a", "b", "c"}},
        {"case ignored", {{"b", 2}, {"A", 1}, {"C", 3}, {"a2", 4}}, {"A", "a2", "b", "C"}},
        {"equal texts keep arrival order", {{"x", 1}, {"X", 2}, {"x", 3}}, {"x", "X", "x"}},
        {"leading blank first", {{"SQUARE THRU", 5}, {" ANY", 0}, {"ALLEMANDE", 7}},
         {" ANY", "ALLEMANDE", "SQUARE THRU"}},
        {"prefix before longer", {{"SWING THRU", 2}, {"SWING", 1}}, {"SWING", "SWING THRU"}},
        {"empty text", {{"b", 2}, {"", 1}}, {"", "b"}},
    };
    for (const Case& c : cases) {
        ListItems items;
        items.setSorted(true);
        for (const Entry& e : c.added) {
            const int pos = items.add(e.text);
            items.setData(pos, e.data);
        }
        QStringList got;
        for (int i = 0; i < items.count(); ++i) {
            got << items.text(i);
            // every number is still with the text it was given with
            const auto it = std::find_if(c.added.begin(), c.added.end(), [&](const Entry& e) {
                return e.text == items.text(i) && e.data == items.data(i);
            });
            EXPECT_NE(it, c.added.end()) << c.name << " row " << i;
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// The order of a sorted list is the toolkit's comparison with case ignored, also for texts that
// are not plain ASCII (the fast path for ASCII texts must agree with it in sign).
TEST(ListItems, CompareAgreesWithTheToolkitIgnoringCase) {
    const QStringList texts = {QString(), "A", "a", "AB", "ab", "Ab ", "_", "[", "`", "{", "Z", "z", "SQ THRU",
                               "sq thru 4", "SQUARE THRU 4", "1/2 TAG", "Ärger", "ärger", "arger", "Zürich",
                               "zurich", "É", "e", "\u00DF", "ss", "Ω", "ω", "ASCII then é", "ascii then E"};
    auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
    for (const QString& a : texts)
        for (const QString& b : texts)
            EXPECT_EQ(sign(platform::ui::ListItems::compare(a, b)), sign(QString::compare(a, b, Qt::CaseInsensitive)))
                << qPrintable(a) << " / " << qPrintable(b);
}

TEST(ListItems, UnsortedInsertsAtIndexAndOutOfRangeReadsAreEmpty) {
    ListItems items;
    items.add("b");
    items.add("a", 0);
    items.add("z", 99);  // out of range: at the end
    EXPECT_EQ(items.text(0), "a");
    EXPECT_EQ(items.text(2), "z");
    EXPECT_EQ(items.text(3), "");
    EXPECT_EQ(items.data(-1), 0);
    EXPECT_FALSE(items.remove(3));
    EXPECT_FALSE(items.setData(5, 1));
}

TEST(ListBox, SortedListKeepsItemDataWithItsText) {
    Form form;
    ListBox list{form};
    list.setSorted(true);
    const QList<Entry> fill = {{"Swing Thru", 23001}, {"allemande left", 1001},
                               {"SQUARE THRU", 9001}, {"Circulate", 40002}};
    for (const Entry& e : fill) {
        list.AddItem(e.text);
        list.setItemData(list.NewIndex(), e.data);
    }
    EXPECT_EQ(texts(list),
              QStringList({"allemande left", "Circulate", "SQUARE THRU", "Swing Thru"}));
    EXPECT_EQ(list.ItemData(0), 1001);
    EXPECT_EQ(list.ItemData(1), 40002);
    EXPECT_EQ(list.ItemData(2), 9001);
    EXPECT_EQ(list.ItemData(3), 23001);

    list.RemoveItem(1);
    EXPECT_EQ(list.List(1), "SQUARE THRU");
    EXPECT_EQ(list.ItemData(1), 9001);
    list.AddItem("bend the line");
    EXPECT_EQ(list.NewIndex(), 1);
    EXPECT_EQ(list.ItemData(1), 0);
    EXPECT_EQ(list.ItemData(2), 9001);
}

// Filling a box in one step gives what adding the items one by one gives: the same order (case
// ignored, equal texts in arrival order), each number with its text, the same NewIndex; the old
// items and the selection go.
TEST(ListBox, SetItemsFillsAsAddingOneByOneWould) {
    const QList<Entry> entries = {{"Swing Thru", 23001}, {"allemande left", 1001}, {"x", 5},
                                  {"SQUARE THRU", 9001}, {"X", 6},           {"Circulate", 40002}};
    struct Case {
        const char* name;
        bool boxSorted;
        bool sourceSorted;
    };
    const Case cases[] = {{"sorted box, unsorted items", true, false},
                          {"sorted box, sorted items", true, true},
                          {"unsorted box, sorted items", false, true},
                          {"unsorted box, unsorted items", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        ListBox oneByOne{form}, bulk{form};
        ListItems source;
        source.setSorted(c.sourceSorted);
        for (const Entry& e : entries) source.setData(source.add(e.text), e.data);
        for (ListBox* box : {&oneByOne, &bulk}) box->setSorted(c.boxSorted);
        for (int i = 0; i < source.count(); ++i) {
            oneByOne.AddItem(source.text(i));
            oneByOne.setItemData(oneByOne.NewIndex(), source.data(i));
        }
        bulk.AddItem("old item");
        bulk.setListIndex(0);
        bulk.SetItems(source);
        EXPECT_EQ(texts(bulk), texts(oneByOne));
        for (int i = 0; i < bulk.ListCount(); ++i) EXPECT_EQ(bulk.ItemData(i), oneByOne.ItemData(i)) << i;
        EXPECT_EQ(bulk.NewIndex(), oneByOne.NewIndex());
        EXPECT_EQ(bulk.ListIndex(), -1);
        // The widget shows the same rows, in the same order.
        auto* widget = qobject_cast<QListWidget*>(bulk.widget());
        ASSERT_NE(widget, nullptr);
        ASSERT_EQ(widget->count(), bulk.ListCount());
        for (int i = 0; i < widget->count(); ++i) EXPECT_EQ(widget->item(i)->text(), bulk.List(i));
    }
    Form form;
    ListBox box{form};
    box.AddItem("a");
    box.SetItems(ListItems{});
    EXPECT_EQ(box.ListCount(), 0);
    EXPECT_EQ(box.NewIndex(), -1);
}

// A list built in any order and then sorted once stands as one sorted add after another would
// put it: case ignored, equal texts in the order they came, each number with its text; also
// texts with long equal beginnings, shorter than eight characters, not plain ASCII or with a NUL.
TEST(ListItems, SortingOnceOrdersAsSortedAddsWould) {
    const QStringList words = {"Call Number 12", "call number 12", "Call Number 1", "CALL NUMBER 120", "C12",
                               "c1", "", "U", "FCPT", "SQUARE THRU 4", "square thru 4", "SQ THRU 4", "Ärger",
                               "arger", "ärger", "Zürich", "zurich", "\u00DF", "ss", "Ω", "ω", "ab",
                               QString("ab") + QChar(0) + "c", QString("ab") + QChar(0), "ASCII then é",
                               "ascii then E", "SWING THRU", "SWING THRU   ", "1/2 TAG", "_", "[", "{"};
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        ListItems once, oneByOne;
        oneByOne.setSorted(true);
        for (int i = 0; i < 3 * words.size(); ++i) {
            const QString& w = words[(i * (7 + 2 * round) + round) % words.size()];
            once.setData(once.add(w), i);
            oneByOne.setData(oneByOne.add(w), i);
        }
        once.setSorted(true);
        ASSERT_EQ(once.count(), oneByOne.count());
        for (int i = 0; i < once.count(); ++i) {
            EXPECT_EQ(once.text(i), oneByOne.text(i)) << i;
            EXPECT_EQ(once.data(i), oneByOne.data(i)) << i;
        }
    }
}

// A box filled anew changes only the rows that differ: the rows that stay keep their item; the
// rows shown are the new texts in order, and nothing is selected.
TEST(ListBox, FillingAnewChangesOnlyTheRowsThatDiffer) {
    struct Case {
        const char* name;
        QList<Entry> before, after;
        QStringList kept;   // texts whose rows keep their item
    };
    const QList<Entry> base = {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 5}};
    const QList<Case> cases = {
        {"one added between", base, {{"A", 1}, {"B", 2}, {"BB", 7}, {"C", 3}, {"D", 4}, {"E", 5}},
         {"A", "B", "C", "D", "E"}},
        {"one gone", base, {{"A", 1}, {"B", 2}, {"D", 4}, {"E", 5}}, {"A", "B", "D", "E"}},
        {"marked not callable, same number", base, {{"A", 1}, {"B", 2}, {"C   ", 3}, {"D", 4}, {"E", 5}},
         {"A", "B", "D", "E"}},
        {"other case", base, {{"A", 1}, {"b", 2}, {"C", 3}, {"D", 4}, {"E", 5}}, {"A", "C", "D", "E"}},
        {"nothing changed", base, base, {"A", "B", "C", "D", "E"}},
        {"all new", base, {{"F", 6}, {"G", 7}}, {}},
        {"emptied", base, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        ListBox box{form};
        box.setSorted(true);
        ListItems before, after;
        for (const Entry& e : c.before) before.setData(before.add(e.text), e.data);
        for (const Entry& e : c.after) after.setData(after.add(e.text), e.data);
        box.SetItems(before);
        box.setListIndex(1);
        auto* widget = qobject_cast<QListWidget*>(box.widget());
        ASSERT_NE(widget, nullptr);
        QMap<QString, QListWidgetItem*> rows;
        for (int i = 0; i < widget->count(); ++i) rows[widget->item(i)->text()] = widget->item(i);
        box.SetItems(after);
        ASSERT_EQ(widget->count(), c.after.size());
        for (int i = 0; i < widget->count(); ++i) {
            EXPECT_EQ(widget->item(i)->text(), c.after[i].text) << i;
            EXPECT_EQ(box.List(i), c.after[i].text) << i;
            EXPECT_EQ(box.ItemData(i), c.after[i].data) << i;
        }
        for (const QString& k : c.kept) {
            const auto found = widget->findItems(k, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << qPrintable(k);
            EXPECT_EQ(found[0], rows.value(k)) << qPrintable(k) << " got a new row";
        }
        EXPECT_EQ(box.ListIndex(), -1);
        EXPECT_TRUE(widget->selectedItems().isEmpty());
    }
}

// A hidden box filled anew answers for its new items at once; its rows follow when it is shown
// or a row is chosen in it.
TEST(ListBox, AHiddenBoxShowsItsNewRowsWhenShownOrChosenIn) {
    for (const bool byShowing : {true, false}) {
        SCOPED_TRACE(byShowing ? "shown" : "row chosen");
        Form form;
        ListBox box{form};
        box.setSorted(true);
        box.AddItem("old");
        box.setListIndex(0);
        box.setVisible(false);
        ListItems first, second;
        for (const Entry& e : QList<Entry>{{"b", 2}, {"a", 1}}) first.setData(first.add(e.text), e.data);
        for (const Entry& e : QList<Entry>{{"c", 3}, {"A", 1}, {"b", 2}}) second.setData(second.add(e.text), e.data);
        box.SetItems(first);
        box.SetItems(second);
        EXPECT_EQ(texts(box), QStringList({"A", "b", "c"}));
        EXPECT_EQ(box.ItemData(2), 3);
        EXPECT_EQ(box.ListIndex(), -1);
        EXPECT_FALSE(box.Selected(0));
        auto* widget = qobject_cast<QListWidget*>(box.widget());
        if (byShowing) {
            box.setVisible(true);
        } else {
            box.setListIndex(2);
            EXPECT_EQ(widget->currentRow(), 2);
            EXPECT_EQ(box.ListIndex(), 2);
        }
        ASSERT_EQ(widget->count(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(widget->item(i)->text(), box.List(i)) << i;
    }
}

TEST(ListBox, ListIndexRaisesClickAndFollowsRemovals) {
    Form form;
    ListBox list{form};
    int clicks = 0;
    list.onClick = [&] { ++clicks; };
    for (const char* t : {"a", "b", "c"}) list.AddItem(t);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(clicks, 0);

    list.setListIndex(2);
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(list.Text(), "c");
    EXPECT_EQ(clicks, 1);
    list.setListIndex(2);  // no change, no click
    EXPECT_EQ(clicks, 1);
    list.setListIndex(7);  // out of range: ignored
    EXPECT_EQ(list.ListIndex(), 2);

    list.RemoveItem(0);  // an item above the selection: the selection moves up with it
    EXPECT_EQ(list.ListIndex(), 1);
    list.RemoveItem(1);  // the selected item itself
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(clicks, 1);

    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.NewIndex(), -1);
}

// A handler refuses a row (RefuseClick): a row the user chose, on the list itself or on another
// face of it (ChooseForUser), is given back and the row chosen before stays; a row set in code is
// left alone.
TEST(ListBox, ARefusedRowOfTheUserIsGivenBackAndOneSetInCodeStays) {
    Form form;
    ListBox list{form};
    form.show();
    for (const char* t : {"a", "b", "c", "d"}) list.AddItem(t);
    list.setListIndex(1);
    bool refuse = true;
    int clicks = 0;
    list.onClick = [&] {
        ++clicks;
        if (refuse) list.RefuseClick();
    };
    const std::pair<const char*, std::function<void(int)>> ways[] = {
        {"a click on the row", [&](int row) { userinput::ClickRow(list, row); }},
        {"chosen for the user", [&](int row) { list.ChooseForUser(row); }},
    };
    for (const auto& [name, choose] : ways) {
        SCOPED_TRACE(name);
        clicks = 0;
        choose(3);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(list.ListIndex(), 1) << "the row chosen before stays";
        refuse = false;
        choose(2);
        EXPECT_EQ(list.ListIndex(), 2) << "a row taken";
        refuse = true;
        list.setListIndex(1);
        EXPECT_EQ(list.ListIndex(), 1);
    }
    list.setListIndex(3);   // in code: the handler's refusal leaves it alone
    EXPECT_EQ(list.ListIndex(), 3);
}

TEST(ListBox, ItemAtFindsTheRowUnderThePointerWhenScrolled) {
    Twips::setLogicalDpi(96, 96);
    Form form;
    form.Move(0, 0, 6000, 6000);
    ListBox list{form};
    list.Move(0, 0, 3000, 1500);
    for (int i = 0; i < 100; ++i) list.AddItem(QString("line %1").arg(i, 3, 10, QChar('0')));
    form.show();
    QApplication::processEvents();

    EXPECT_EQ(list.TopIndex(), 0);
    EXPECT_EQ(list.itemAt(300, 60), 0);
    list.setTopIndex(50);
    QApplication::processEvents();
    EXPECT_EQ(list.TopIndex(), 50);
    EXPECT_EQ(list.itemAt(300, 60), 50);

    // One row further down is the next item.
    auto* view = static_cast<QListWidget*>(list.widget());
    const int rowHeight = view->visualItemRect(view->item(50)).height();
    EXPECT_EQ(list.itemAt(300, 60 + Twips::fromPixelsY(rowHeight)), 51);
    // Outside the list: nothing.
    EXPECT_EQ(list.itemAt(300, 5000), -1);
    EXPECT_EQ(list.itemAt(-100, 60), -1);
    Twips::setLogicalDpi(std::nullopt, std::nullopt);
}

TEST(ListBox, TurningSortingOnSortsWhatIsThere) {
    Form form;
    ListBox list{form};
    list.AddItem("b");
    list.setItemData(0, 2);
    list.AddItem("A");
    list.setItemData(1, 1);
    list.setSorted(true);
    EXPECT_EQ(texts(list), QStringList({"A", "b"}));
    EXPECT_EQ(list.ItemData(0), 1);
}

TEST(ListBox, MultiSelectCountsSelectedItems) {
    Form form;
    ListBox list{form};
    list.setMultiSelect(2);
    for (const char* t : {"a", "b", "c"}) list.AddItem(t);
    list.setSelected(0, true);
    list.setSelected(2, true);
    EXPECT_EQ(list.SelCount(), 2);
    EXPECT_TRUE(list.Selected(2));
    EXPECT_FALSE(list.Selected(1));
}

TEST(ComboBox, StartsUnselectedAndSortsLikeTheListBox) {
    Form form;
    ComboBox combo{form};
    combo.setStyle(2);
    combo.setSorted(true);
    int clicks = 0;
    combo.onClick = [&] { ++clicks; };
    combo.AddItem("Zeta");
    combo.setItemData(combo.NewIndex(), 26);
    combo.AddItem(" ANY");
    combo.setItemData(combo.NewIndex(), 0);
    combo.AddItem("alpha");
    combo.setItemData(combo.NewIndex(), 1);
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.List(0), " ANY");
    EXPECT_EQ(combo.List(1), "alpha");
    EXPECT_EQ(combo.ItemData(2), 26);
    EXPECT_EQ(clicks, 0);

    combo.setText("Zeta");
    EXPECT_EQ(combo.ListIndex(), 2);
    EXPECT_EQ(combo.Text(), "Zeta");
    EXPECT_EQ(clicks, 1);
    combo.setText("missing");  // not in the list: no change
    EXPECT_EQ(combo.ListIndex(), 2);
}

TEST(ComboBox, EditableStyleKeepsTypedText) {
    Form form;
    ComboBox combo{form};
    int changes = 0;
    combo.onChange = [&] { ++changes; };
    combo.setText("ROUTINE");
    combo.AddItem("ZERO");
    EXPECT_EQ(combo.Text(), "ROUTINE");
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(changes, 1);
}

// The user's choice from the drop-down list is one click, whether it changes the item or takes
// the one shown again; a change made by the program is one click too.
TEST(ComboBox, EveryChoiceOfTheUserIsOneClick) {
    Form form;
    ComboBox combo{form};
    combo.setStyle(2);
    for (const char* t : {"SQUARE", "LINES", "COLUMNS"}) combo.AddItem(t);
    int clicks = 0;
    combo.onClick = [&] { ++clicks; };
    const struct { int pick; int index; int clicks; } steps[] = {
        {1, 1, 1},   // another item
        {1, 1, 2},   // the item shown, again
        {0, 0, 3},
    };
    for (const auto& s : steps) {
        ASSERT_TRUE(userinput::Pick(combo, s.pick));
        EXPECT_EQ(combo.ListIndex(), s.index) << s.pick;
        EXPECT_EQ(clicks, s.clicks) << s.pick;
    }
    combo.setListIndex(2);
    EXPECT_EQ(clicks, 4);
    combo.setListIndex(2);   // no change by the program: no click
    EXPECT_EQ(clicks, 4);
}

// A row too long for the list can be read whole: the list scrolls sideways and the row's tool tip
// is its whole text; a row that fits keeps the control's own tip.
TEST(ListBox, RowTooLongForTheListShowsItsWholeTextAsToolTip) {
    Twips::setLogicalDpi(96, 96);
    Form form;
    form.Move(0, 0, 6000, 6000);
    ListBox list{form};
    list.Move(0, 0, 1500, 1500);
    list.setToolTipText("ROUTINE");
    const QString longRow = "STATIC SQUARE   HEADS SQUARE THRU FOUR, SWING THRU, BOYS RUN, BEND THE LINE";
    list.AddItem("SHORT");
    list.AddItem(longRow);
    form.show();
    QApplication::processEvents();

    auto* view = static_cast<QListWidget*>(list.widget());
    EXPECT_NE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    struct Case {
        int row;
        QString tip;
    };
    for (const Case& c : {Case{1, longRow}, Case{0, QString()}}) {
        const QPoint at = view->visualItemRect(view->item(c.row)).center();
        QToolTip::showText(view->viewport()->mapToGlobal(at), "-");   // a tip that no row shows
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &help);
        if (c.tip.isEmpty()) EXPECT_NE(QToolTip::text(), longRow) << c.row;
        else EXPECT_EQ(QToolTip::text(), c.tip) << c.row;
    }
    QToolTip::hideText();
    Twips::setLogicalDpi(std::nullopt, std::nullopt);
}

TEST(ListBox, ADoubleClickOnARowRaisesDblClickOnce) {
    Form form;
    ListBox list{form};
    list.Move(0, 0, 2000, 1500);
    list.AddItem(QStringLiteral("one"));
    list.AddItem(QStringLiteral("two"));
    int doubles = 0;
    list.onDblClick = [&] { ++doubles; };
    form.show();
    ASSERT_TRUE(userinput::ClickRow(list, 1));
    auto* w = qobject_cast<QListWidget*>(list.widget());
    const QPointF at = QRectF(w->visualItemRect(w->item(1))).center();
    for (QEvent::Type type : {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, w->viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonDblClick ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(Qt::NoButton), Qt::NoModifier);
        QApplication::sendEvent(w->viewport(), &e);
    }
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(list.ListIndex(), 1);
}
