#include "shell/frame/FrameModes.h"

#include "shell/Globals.h"
#include "shell/frame/FrameAsk.h"
#include "platform/ui/Control.h"

#include <QLabel>
#include <QStackedWidget>

#include <algorithm>

namespace frame {

namespace {

const char* const ModeCaptions[10] = {
    "",
    "VELQUORIN -SQUARE",
    "VELQUORIN -RECTANGLE",
    "VELQUORIN -TUTOR",
    "VELQUORIN -CALL EDITOR",
    "VELQUORIN -RECTANGLE EDITOR",
    "VELQUORIN -FORMATION EDITOR",
    "VELQUORIN -REC FORMATION EDITOR",
    "VELQUORIN -TOUCHSCREEN",
    "VELQUORIN -RECTANGLE",
};

// FormsLoaded position of the window each mode shows.
int formsPosition(int mode) {
    static const int pos[10] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 2};
    return mode >= 1 && mode <= 9 ? pos[mode] : 0;
}

}  // namespace

DisplayModes::DisplayModes(QWidget& frame) : stack_(new QStackedWidget(&frame)) {}

DisplayModes::~DisplayModes() {
    // The floors and editors belong to the window owner, not to the frame: let them go before
    // the frame's stack deletes what it holds.
    for (const QPointer<QWidget>& w : external_) {
        if (!w) continue;
        stack_->removeWidget(w);
        w->setParent(nullptr);
    }
}

void DisplayModes::NotAvailable(const QString& what) { ask(what + " is not available yet.", "0001011"); }

bool DisplayModes::hasChildWindow(int16_t mode) {
    auto f = factories().find(mode);
    return f != factories().end() && f->second;
}

bool DisplayModes::ModeAvailable(int16_t mode) {
    if (hasChildWindow(mode)) return true;
    static const char* const subjects[10] = {
        "", "", "", "The tutor", "The call editor", "The rectangle call editor",
        "The formation editor", "The rectangle formation editor", "The touch screen display", "",
    };
    if (mode >= 1 && mode <= 9 && *subjects[mode]) NotAvailable(subjects[mode]);
    return !*subjects[std::clamp<int>(mode, 0, 9)];
}

std::map<int16_t, DisplayModes::ChildFactory>& DisplayModes::factories() {
    static std::map<int16_t, ChildFactory> f;
    return f;
}

std::map<int16_t, std::function<void()>>& DisplayModes::shownHooks() {
    static std::map<int16_t, std::function<void()>> h;
    return h;
}

void DisplayModes::registerChildWindow(int16_t mode, ChildFactory factory, std::function<void()> shown) {
    factories()[mode] = std::move(factory);
    shownHooks()[mode] = std::move(shown);
}

QWidget* DisplayModes::placeholder(int16_t mode) {
    auto* label = new QLabel(QString(ModeCaptions[mode]).mid(11));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet("QLabel { background: #f0f0f0; color: #404060; font-size: 28px; font-weight: bold; }");
    return label;
}

QWidget* DisplayModes::childWindow(int16_t mode) {
    if (mode < 1 || mode > 9) return nullptr;
    auto it = children_.find(mode);
    if (it != children_.end()) return it->second;
    QWidget* w = nullptr;
    if (auto f = factories().find(mode); f != factories().end() && f->second) {
        w = f->second();
        if (w) external_.push_back(w);
    }
    if (!w) {
        // Until the real window is built, its placeholder counts as set up.
        w = mode == 9 ? childWindow(2) : placeholder(mode);
        const int pos = formsPosition(mode);
        if (pos >= 1 && pos <= FormsLoaded.size()) FormsLoaded[pos - 1] = '1';
    }
    if (stack_->indexOf(w) < 0) stack_->addWidget(w);
    children_[mode] = w;
    return w;
}

QWidget* DisplayModes::visibleChild() const { return displayMode_ ? stack_->currentWidget() : nullptr; }

bool DisplayModes::childVisible(int16_t mode) const {
    auto it = children_.find(mode);
    return it != children_.end() && displayMode_ != 0 && stack_->currentWidget() == it->second &&
           (mode != 9 || displayMode_ == 9) && (mode != 2 || displayMode_ == 2 || displayMode_ == 9);
}

void DisplayModes::runShown(int16_t mode) {
    if (auto h = shownHooks().find(mode); h != shownHooks().end() && h->second) h->second();
}

QString DisplayModes::show(int16_t mode, QWidget* child) {
    // Picked again while it shows, the window is asked for all the same: one that could not read
    // its contents reads them now (switched to, it is asked as it is shown).
    if (stack_->currentWidget() == child && !child->isHidden())
        if (auto* form = dynamic_cast<platform::ui::Form*>(child)) form->AskedFor();
    stack_->setCurrentWidget(child);
    child->setFocus(Qt::OtherFocusReason);   // keys typed now reach the floor or editor shown
    displayMode_ = mode;
    return QString::fromLatin1(ModeCaptions[mode]);
}

}  // namespace frame
