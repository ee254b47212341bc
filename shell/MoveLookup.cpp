#include "shell/MoveLookup.h"

#include "shell/Globals.h"
#include "shell/Logo.h"

engine::MoveLookup LogoMoveLookup(Logo& logo) {
    return [&logo](int32_t mvID) -> std::optional<engine::MoveRow> {
        logo.MoveOpen(mvID);
        if (CancelFlag == -1) return std::nullopt;
        return engine::MoveRow{logo.MvData.text(QStringLiteral("Move")), logo.MvData.text(QStringLiteral("Roll"))};
    };
}
