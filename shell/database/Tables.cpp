// The program's database binding and the positioning operations of the shared table cursors.
#include "shell/Globals.h"
#include "shell/database/Tables.h"
#include "shell/database/BusyRead.h"

#include "platform/db/ConnectString.h"
#include "platform/ui/MessageBox.h"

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

void Tables::CallOpen(int16_t CallID) { position(ClData, nullptr, "CallID", CallID); }
void Tables::FormOpen(int16_t FormID) { position(FmData, "Formations", "FormID", FormID); }
void Tables::GroupOpen(int16_t FGroup) { position(FmGData, "FormGroups", "FGroup", FGroup); }
void Tables::ModOpen(int16_t ModID) { position(MdData, "Modules", "ModID", ModID); }
void Tables::MoveOpen(int32_t MvID) { position(MvData, "Moves", "MvID", MvID); }
void Tables::HexFormOpen(int16_t FormID) { position(HexFmData, "HexForms", "FormID", FormID, true, false); }
void Tables::HexMoveOpen(int32_t MvID) { position(HexMvData, "HexMoves", "MvID", MvID, true, false); }
void Tables::MoveQuery(double MvID) { position(MvData, nullptr, "MvID", MvID, false); }
void Tables::HexMoveQuery(double MvID) { position(HexMvData, nullptr, "MvID", MvID, false); }

void Tables::ChOpen(int32_t ModID) {
    position(ChData, "PlayMods", "ModID", ModID);
    if (CancelFlag == -1) {
        MessageText = "Cannot find routine (" + criterionNumber(ModID) + " !";
        MessageCode = "2081011";
        messageBoxOn();
        CancelFlag = -1;
    }
}

// ---- Cursors -----------------------------------------------------------------------------------------

std::vector<platform::TableCursor*> Tables::cursors() {
    std::vector<platform::TableCursor*> all = {&OptData, &FmGData, &FmData,    &ClGData,   &ClData,
                                               &MvData,  &FdData,  &MdGData,   &MdData,    &BackData,
                                               &ChData,  &HexFmData, &HexMvData, &HexMdData, &PrtData};
    all.insert(all.end(), extraCursors_.begin(), extraCursors_.end());
    return all;
}

void Tables::addBoundCursor(platform::TableCursor* cursor) {
    extraCursors_.push_back(cursor);
    if (connection_) cursor->setConnection(connection_);
}

bool Tables::OpenDatabase(const QString& path, QString* error) {
    auto conn = platform::Connection::open(path, platform::databaseConnectString(), error);
    if (!conn) return false;
    DatabasePath = path;
    BindCursors(conn);
    return true;
}

void Tables::BindCursors(const platform::ConnectionPtr& conn) {
    connection_ = conn;
    WatchUserActions();
    for (platform::TableCursor* c : cursors()) {
        c->setConnection(conn);
        c->Refresh();
    }
}

void Tables::CloseCursors() {
    for (platform::TableCursor* c : cursors()) c->close();
    connection_.reset();
}

namespace {
std::function<Tables&()>& provider() {
    static std::function<Tables&()> p;
    return p;
}
}  // namespace

void SetTablesProvider(std::function<Tables&()> p) { provider() = std::move(p); }

Tables& tables() {
    if (!provider()) {
        // Without a window owner (a tool or a test of its own) one binding serves.
        static Tables own;
        return own;
    }
    return provider()();
}
