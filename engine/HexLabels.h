// The rectangle window's plain labels: centred caption, thin border, small type.
#pragma once

#include "platform/ui/Controls.h"

#include <QString>

#include <cstdint>

namespace hexlabels {

void Flat(platform::ui::Label& l, const QString& caption, double left, double top, double width,
          double height, uint32_t colour = 0xFFFFFF);

}  // namespace hexlabels
