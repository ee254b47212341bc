// The program's database binding: the connection and the shared table cursors every window reads
// through, with their positioning operations.
//
// Each cursor keeps the record source its last user set; a user positions a cursor again before
// reading, since another window may have moved it. The positioning operations report a missing
// row through CancelFlag (0 found, -1 not found).
#pragma once

#include "platform/db/Connection.h"
#include "platform/db/TableCursor.h"

#include <QString>

#include <functional>
#include <vector>

class Tables {
public:
    Tables() = default;
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;
    virtual ~Tables() = default;

    // ---- Binding ----------------------------------------------------------------------------------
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
    // The player's routine; a missing one is told in the message box.
    void ChOpen(int32_t ModID);

protected:
    platform::ConnectionPtr connection_;

private:
    std::vector<platform::TableCursor*> cursors();
    std::vector<platform::TableCursor*> extraCursors_;
};

// The program's one binding (the start window's, created with it on first use).
Tables& tables();
// Who answers tables(): set once by the window owner.
void SetTablesProvider(std::function<Tables&()> provider);

// A number as a criterion writes it: decimal, no leading blank, no exponent.
QString criterionNumber(double value);
