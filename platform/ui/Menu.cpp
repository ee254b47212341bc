// Menu items on top of QAction and QMenu.
#include "platform/ui/Menu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace platform::ui {

Menu::Menu(QMainWindow& window, const QString& caption) : owner_(&window), caption_(caption) {
    menu_ = window.menuBar()->addMenu(caption);
    action_ = menu_->menuAction();
    QObject::connect(menu_.data(), &QMenu::aboutToShow, menu_.data(), [this] {
        if (onClick) onClick();
    });
}

Menu::Menu(Menu& parent, const QString& caption) : caption_(caption) {
    QMenu* host = parent.submenu();
    owner_ = host;
    action_ = host->addAction(caption);
    if (caption == "-") action_->setSeparator(true);
    QObject::connect(action_.data(), &QAction::triggered, action_.data(), [this] {
        if (action_->isCheckable()) action_->setChecked(checked_);  // only the handler ticks
        if (onClick) onClick();
    });
}

Menu::~Menu() {
    if (menu_ && !action_.isNull() && menu_->menuAction() == action_.data()) {
        delete menu_.data();  // takes its action along
    } else {
        delete action_.data();
        delete menu_.data();
    }
}

QMenu* Menu::submenu() {
    if (!menu_) {
        menu_ = new QMenu(caption_, owner_.data());
        action_->setMenu(menu_.data());
        QObject::connect(menu_.data(), &QMenu::aboutToShow, menu_.data(), [this] {
            if (onClick) onClick();
        });
    }
    return menu_.data();
}

void Menu::setCaption(const QString& caption) {
    caption_ = caption;
    if (action_) {
        action_->setText(caption);
        action_->setSeparator(caption == "-");
    }
}

void Menu::setChecked(bool checked) {
    checked_ = checked;
    if (!action_) return;
    action_->setCheckable(checked || action_->isCheckable());
    action_->setChecked(checked);
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (action_) action_->setEnabled(enabled);
}

void Menu::setVisible(bool visible) {
    visible_ = visible;
    if (action_) action_->setVisible(visible);
}

void Menu::Click() {
    if (enabled_ && onClick) onClick();
}

}  // namespace platform::ui
