// The positioning operations of the shared table cursors.
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Forms.h"
#include "shell/Messenger.h"

#include <QRegularExpression>

#include <cmath>

using platform::TableCursor;

QString criterionNumber(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qlonglong(value));
    return QString::number(value, 'f', 6).remove(QRegularExpression("0+$")).remove(QRegularExpression("\\.$"));
}

namespace {

// Sets the record source (when given), refreshes (when asked) and finds the first row whose key
// equals the id. Every step is skipped when it fails; a failed find counts as a missing row.
// The criterion is kept in Criteria unless the caller keeps its own.
void position(TableCursor& cursor, const char* table, const char* key, double id,
              bool refresh = true, bool storeCriteria = true) {
    CancelFlag = 0;
    const QString criterion = QString(key) + " = " + criterionNumber(id);
    if (storeCriteria) Criteria = criterion;
    if (table) cursor.setRecordSource(table);
    if (refresh) cursor.Refresh();
    cursor.FindFirst(criterion);
    if (cursor.NoMatch()) CancelFlag = -1;
}

}  // namespace

void Logo::CallOpen(int16_t CallID) { position(ClData, nullptr, "CallID", CallID); }
void Logo::FormOpen(int16_t FormID) { position(FmData, "Formations", "FormID", FormID); }
void Logo::GroupOpen(int16_t FGroup) { position(FmGData, "FormGroups", "FGroup", FGroup); }
void Logo::ModOpen(int16_t ModID) { position(MdData, "Modules", "ModID", ModID); }
void Logo::MoveOpen(int32_t MvID) { position(MvData, "Moves", "MvID", MvID); }
void Logo::HexFormOpen(int16_t FormID) { position(HexFmData, "HexForms", "FormID", FormID, true, false); }
void Logo::HexMoveOpen(int32_t MvID) { position(HexMvData, "HexMoves", "MvID", MvID, true, false); }
void Logo::MoveQuery(double MvID) { position(MvData, nullptr, "MvID", MvID, false); }
void Logo::HexMoveQuery(double MvID) { position(HexMvData, nullptr, "MvID", MvID, false); }

void Logo::ChOpen(int32_t ModID) {
    position(ChData, "PlayMods", "ModID", ModID);
    if (CancelFlag == -1) {
        MessageText = "Cannot find routine (" + criterionNumber(ModID) + " !";
        MessageCode = "2081011";
        forms().messenger().MsgOn();
        CancelFlag = -1;
    }
}
