// The program's answer to what a floor window needs of it (engine::FloorHost). The database's
// cursors and their positioning come from the program's binding (tables()) and the message box
// from platform/ui; what the main frame and the other windows answer is left to the window
// owner's wiring (floor/ShellWiring), which completes this host and hands it to the floors'
// composition.
#pragma once

#include "engine/FloorHost.h"

namespace shell {

class ShellFloorHost : public engine::FloorHost {
public:
    platform::TableCursor& FmData() override;
    platform::TableCursor& MvData() override;
    platform::TableCursor& HexFmData() override;
    platform::TableCursor& HexMvData() override;
    platform::TableCursor& FmGData() override;
    platform::TableCursor& ClData() override;
    platform::TableCursor& OptData() override;
    void FormOpen(int16_t FormID) override;
    void MoveOpen(int32_t MvID) override;
    void HexFormOpen(int16_t FormID) override;
    void HexMoveOpen(int32_t MvID) override;
    void CallOpen(int16_t CallID) override;

    void MsgOn() override;
    QString ErrorSoundPath() const override;
    engine::FloorModes& Modes() override;
};

}  // namespace shell
