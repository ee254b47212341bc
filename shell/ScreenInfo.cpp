#include "shell/ScreenInfo.h"

#include "platform/ui/Units.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
std::optional<QSizeF> g_override;
}

QSizeF primaryScreenTwips() {
    if (g_override) return *g_override;
    QScreen* s = QGuiApplication::primaryScreen();
    const QSize px = s ? s->geometry().size() : QSize(1024, 768);
    return {platform::ui::Twips::fromPixelsX(px.width()), platform::ui::Twips::fromPixelsY(px.height())};
}

void setPrimaryScreenOverride(std::optional<QSizeF> twips) { g_override = twips; }
