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

// Sets the record source (when given), refreshes (when asked) and finds the first row that meets
// the criterion. Every step is skipped when it fails; a failed find counts as a missing row.
void position(TableCursor& cursor, const QString* source, bool refresh, const QString& criterion) {
    CancelFlag = 0;
    if (source) cursor.setRecordSource(*source);
    if (refresh) cursor.Refresh();
    cursor.FindFirst(criterion);
    if (cursor.NoMatch()) CancelFlag = -1;
}

}  // namespace

void Logo::CallOpen(int16_t CallID) {
    Criteria = "CallID = " + criterionNumber(CallID);
    position(ClData, nullptr, true, Criteria);
}

void Logo::FormOpen(int16_t FormID) {
    const QString source = "Formations";
    Criteria = "FormID = " + criterionNumber(FormID);
    position(FmData, &source, true, Criteria);
}

void Logo::GroupOpen(int16_t FGroup) {
    const QString source = "FormGroups";
    Criteria = "FGroup = " + criterionNumber(FGroup);
    position(FmGData, &source, true, Criteria);
}

void Logo::ModOpen(int16_t ModID) {
    const QString source = "Modules";
    Criteria = "ModID = " + criterionNumber(ModID);
    position(MdData, &source, true, Criteria);
}

void Logo::MoveOpen(int32_t MvID) {
    const QString source = "Moves";
    Criteria = "MvID = " + criterionNumber(MvID);
    position(MvData, &source, true, Criteria);
}

void Logo::HexFormOpen(int16_t FormID) {
    const QString source = "HexForms";
    position(HexFmData, &source, true, "FormID = " + criterionNumber(FormID));
}

void Logo::HexMoveOpen(int32_t MvID) {
    const QString source = "HexMoves";
    position(HexMvData, &source, true, "MvID = " + criterionNumber(MvID));
}

void Logo::MoveQuery(double MvID) {
    Criteria = "MvID = " + criterionNumber(MvID);
    position(MvData, nullptr, false, Criteria);
}

void Logo::HexMoveQuery(double MvID) {
    Criteria = "MvID = " + criterionNumber(MvID);
    position(HexMvData, nullptr, false, Criteria);
}

void Logo::ChOpen(int32_t ModID) {
    const QString source = "PlayMods";
    Criteria = "ModID = " + criterionNumber(ModID);
    position(ChData, &source, true, Criteria);
    if (CancelFlag == -1) {
        MessageText = "Cannot find routine (" + criterionNumber(ModID) + " !";
        MessageCode = "2081011";
        forms().messenger().MsgOn();
        CancelFlag = -1;
    }
}
