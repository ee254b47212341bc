// Menu items on a main window's menu bar. A top-level Menu is made on the window, items and
// sub-menus inside another Menu; the caption "-" makes a separator.
//
//   Menu MenView{*this, "&View"};          // on the menu bar of this QMainWindow
//   Menu MenScale100{MenView, "100%"};
//   MenScale100.onClick = [this] { onMenScale100Click(); };
#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QWidget;

namespace platform::ui {

class Menu {
public:
    Menu(QMainWindow& window, const QString& caption);
    Menu(Menu& parent, const QString& caption);
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Setting Checked shows a tick mark; the click does not toggle it (the handler does).
    bool Checked() const { return checked_; }
    void setChecked(bool checked);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void setVisible(bool visible);
    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    // Runs the click as if the user had chosen the item.
    void Click();
    // Raised when the item is chosen; for a menu with items, when it opens.
    std::function<void()> onClick;

    QAction* action() const { return action_.data(); }

private:
    QMenu* submenu();
    QPointer<QAction> action_;
    QPointer<QMenu> menu_;
    QPointer<QWidget> owner_;
    QString caption_;
    bool checked_ = false, enabled_ = true, visible_ = true;
    QString tag_;
};

}  // namespace platform::ui
