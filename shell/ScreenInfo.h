// The size of the primary screen in twips (the program uses the primary screen only, even with
// several monitors). Tests fix it with setPrimaryScreenOverride.
#pragma once

#include <QSizeF>

#include <optional>

QSizeF primaryScreenTwips();
void setPrimaryScreenOverride(std::optional<QSizeF> twips);
