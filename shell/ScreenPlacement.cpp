#include "shell/ScreenPlacement.h"

#include "platform/ui/Placement.h"

QRect holdOnScreen(const QRect& frame, const QList<QRect>& screens, bool* fits, QRect* screenOut) {
    return platform::ui::keepWhole(frame, screens, fits, screenOut);
}
