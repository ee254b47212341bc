// The splash window and owner of the shared table cursors.
//
// Every window reaches the database through these cursors. Each keeps the record source its last
// user set; a user positions a cursor again before reading, since another window may have moved
// it. The positioning operations report a missing row through CancelFlag (0 found, -1 not found).
#pragma once

#include "platform/db/Connection.h"
#include "platform/db/TableCursor.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class Logo : public QWidget {
public:
    Logo();

    // ---- Database binding -------------------------------------------------------------------
    QString DatabasePath;
    // Opens the database file with the program's connect string and binds every cursor to it.
    // Returns false (cursors unbound) when the file cannot be opened; *error says why.
    bool OpenDatabase(const QString& path, QString* error = nullptr);
    void BindCursors(const platform::ConnectionPtr& conn);
    void CloseCursors();
    const platform::ConnectionPtr& connection() const { return connection_; }
    // Cursors that belong to other windows (the help viewer's) bind and close with these.
    void addBoundCursor(platform::TableCursor* cursor);

    // ---- The shared table cursors -------------------------------------------------------------
    platform::TableCursor OptData{"Options"};
    platform::TableCursor FmGData{"FormGroups"};
    platform::TableCursor FmData{"Formations"};
    platform::TableCursor ClGData{"CallGroups"};
    platform::TableCursor ClData{"Calls"};
    platform::TableCursor MvData{"Moves"};
    platform::TableCursor FdData{"Fields"};
    platform::TableCursor MdGData{"ModGroups"};
    platform::TableCursor MdData{"Modules"};
    platform::TableCursor BackData{"FormGroups"};
    platform::TableCursor ChData{"PlayMods"};
    platform::TableCursor HexFmData{"HexForms"};
    platform::TableCursor HexMvData{"HexMoves"};
    platform::TableCursor HexMdData{"HexModules"};
    platform::TableCursor PrtData{"Modules"};

    // ---- Positioning ---------------------------------------------------------------------------
    void CallOpen(int16_t CallID);
    void FormOpen(int16_t FormID);
    void GroupOpen(int16_t FGroup);
    void ModOpen(int16_t ModID);
    void MoveOpen(int32_t MvID);
    void HexFormOpen(int16_t FormID);
    void HexMoveOpen(int32_t MvID);
    void MoveQuery(double MvID);
    void HexMoveQuery(double MvID);
    void ChOpen(int32_t ModID);

private:
    std::vector<platform::TableCursor*> cursors();
    platform::ConnectionPtr connection_;
    std::vector<platform::TableCursor*> extraCursors_;
};

// A number as a criterion writes it: decimal, no leading blank, no exponent.
QString criterionNumber(double value);
