#include "shell/ShellFloorHost.h"

#include "platform/ui/MessageBox.h"
#include "shell/LogModule.h"
#include "shell/database/Tables.h"

#include <QDir>

namespace shell {

platform::TableCursor& ShellFloorHost::FmData() { return tables().FmData; }
platform::TableCursor& ShellFloorHost::MvData() { return tables().MvData; }
platform::TableCursor& ShellFloorHost::HexFmData() { return tables().HexFmData; }
platform::TableCursor& ShellFloorHost::HexMvData() { return tables().HexMvData; }
platform::TableCursor& ShellFloorHost::FmGData() { return tables().FmGData; }
platform::TableCursor& ShellFloorHost::ClData() { return tables().ClData; }
platform::TableCursor& ShellFloorHost::OptData() { return tables().OptData; }
void ShellFloorHost::FormOpen(int16_t FormID) { tables().FormOpen(FormID); }
void ShellFloorHost::MoveOpen(int32_t MvID) { tables().MoveOpen(MvID); }
void ShellFloorHost::HexFormOpen(int16_t FormID) { tables().HexFormOpen(FormID); }
void ShellFloorHost::HexMoveOpen(int32_t MvID) { tables().HexMoveOpen(MvID); }
void ShellFloorHost::CallOpen(int16_t CallID) { tables().CallOpen(CallID); }

void ShellFloorHost::MsgOn() { messageBoxOn(); }
QString ShellFloorHost::ErrorSoundPath() const { return QDir(LogModule::ProgramFolder()).filePath("error.wav"); }
engine::FloorModes& ShellFloorHost::Modes() { return engine::FloorModesOfProgram(); }

}  // namespace shell
