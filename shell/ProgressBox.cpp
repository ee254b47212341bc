#include "shell/ProgressBox.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
constexpr double BoxWidth = 4800, BoxHeight = 1560, BarWidth = 4500;
}

ProgressBox::ProgressBox(const QString& title, const platform::ui::Form* over) {
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setCaption(title);
    Text.Move(150, 150, BarWidth, 285);
    BarFrame.setBorderStyle(1);
    BarFrame.setBackColor(0xFFFFFF);
    BarFrame.Move(150, 540, BarWidth, 270);
    Bar.setBackColor(0xC08040);
    Bar.Move(0, 0, 0, 270);
    Cancel.setCaption(QStringLiteral("Cancel"));
    Cancel.Move(BoxWidth - 1500, 1020, 1350, 375);
    Cancel.onClick = [this] { cancelled_ = true; };
    // Closing the window is a Cancel too; the work closes it when it stops.
    onQueryUnload = [this](int& cancel) {
        cancel = 1;
        cancelled_ = true;
    };
    const double left = over ? over->Left() + (over->Width() - BoxWidth) / 2 : 0;
    const double top = over ? over->Top() + (over->Height() - BoxHeight) / 2 : 0;
    Move(left, top, BoxWidth, BoxHeight);
    show();
    activateWindow();
}

ProgressBox::~ProgressBox() { hide(); }

bool ProgressBox::step(const QString& text, int done, int total) {
    Text.setCaption(text);
    Bar.setWidth(total > 0 ? BarWidth * std::clamp(done, 0, total) / total : 0);
    QCoreApplication::processEvents();
    if (onStep) onStep(*this);
    return !cancelled_;
}
