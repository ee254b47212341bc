/*
 * Returns a lookup that keeps a reference to the tables, so they must outlive it; a CancelFlag of
 * -1 yields nothing.
 */
#include "shell/MoveLookup.h"

#include "shell/Globals.h"
#include "shell/database/Tables.h"

engine::MoveLookup LogoMoveLookup(Tables& tables) {
    return [&tables](int32_t mvID) -> std::optional<engine::MoveRow> {
        tables.MoveOpen(mvID);
        if (CancelFlag == -1) return std::nullopt;
        return engine::MoveRow{tables.MvData.text(QStringLiteral("Move")), tables.MvData.text(QStringLiteral("Roll"))};
    };
}
