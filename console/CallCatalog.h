// The calls and the moves that the availability passes read after every call, held in memory.
//
// The passes run after every call on the user-interface thread and look up several hundred
// calls and moves; reading them through the table cursors each time would cost more than an
// animation frame. The catalog reads table Calls once, and the moves of every formation in one
// scan of the moves table, which the floor window does at set-up (ReadMoves) so that even the
// first pass from a formation finds its moves in memory. Of a move it keeps the act blocks that
// the passes scan (console/MoveScan), not the text.
//
// The calls are kept until the catalog is told that they changed (Invalidate) or, at the start of
// a pass (ReadCalls), until table Calls was written on the call cursor's connection: a call the
// call editor saved is offered by the next pass, as a fresh query would offer it. The moves are
// read again after Invalidate, after any write to the moves table on the move cursor's
// connection (whoever writes: a cursor, a statement or a script), and when the cursor is bound
// to another database.
//
// Numbers that are Null in the database stay Null here (NullNumber), and the query helpers
// compare them as SQL does: a Null never meets a condition.
#pragma once

#include "console/MoveScan.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace platform {
class Connection;
class TableCursor;
}  // namespace platform

namespace console {

inline constexpr int32_t NullNumber = std::numeric_limits<int32_t>::min();

struct CallRow {
    int32_t CallID = 0;
    int32_t CGroup = NullNumber;
    int32_t Index = NullNumber;
    QString Name;
    QString Short;
    QString Key;
    QString Spk;
    int32_t Gen = NullNumber;
    int32_t Var = NullNumber;
    int32_t Hex = NullNumber;
};

// SQL comparisons with Null.
inline bool SqlEq(int32_t v, int32_t x) { return v != NullNumber && v == x; }
inline bool SqlLt(int32_t v, int32_t x) { return v != NullNumber && v < x; }
inline bool SqlGt(int32_t v, int32_t x) { return v != NullNumber && v > x; }

// The moves of one formation: for each MvID the act blocks of its move code.
class FormationMoves {
public:
    // The act blocks of move mvID; nothing when the formation has no such move.
    std::optional<std::span<const ActBlock>> find(int32_t mvID) const {
        const auto it = std::lower_bound(moves_.begin(), moves_.end(), mvID,
                                         [](const Move& m, int32_t id) { return m.mvID < id; });
        if (it == moves_.end() || it->mvID != mvID) return std::nullopt;
        return std::span<const ActBlock>(blocks_.data() + it->first, it->count);
    }
    bool has(int32_t mvID) const { return find(mvID).has_value(); }
    int size() const { return static_cast<int>(moves_.size()); }

    // Adds a move (of two with one MvID the first added is found); Seal when all are added.
    void add(int32_t mvID, QStringView code);
    void Seal();
    size_t bytes() const { return moves_.capacity() * sizeof(Move) + blocks_.capacity() * sizeof(ActBlock); }

private:
    struct Move {
        int32_t mvID;
        uint32_t first;   // its blocks in blocks_
        uint32_t count;
    };
    std::vector<Move> moves_;       // by MvID once sealed
    std::vector<ActBlock> blocks_;  // the blocks of the moves in the order they were added
};

class CallCatalog {
public:
    // The catalog reads through these cursors (normally Logo's ClData and MvData, or the
    // rectangle's HexMvData with table "HexMoves") and leaves them on their whole tables.
    CallCatalog(platform::TableCursor& callCursor, platform::TableCursor& moveCursor,
                QString moveTable = QStringLiteral("Moves"));

    // Drops everything read; the next use reads again.
    void Invalidate();
    // Drops the calls read; the moves stay while they are current (they are read again after a
    // write to the moves table on the cursor's connection, or when it is bound elsewhere).
    void InvalidateCalls();

    // Drops the calls read when table Calls was written since (or the cursor is bound to another
    // database). Called where a pass starts, never while one holds rows of the catalog.
    void ReadCalls();

    // Every row of Calls in table order.
    const std::vector<CallRow>& Calls();
    // The call with this CallID, nullptr when there is none.
    const CallRow* Call(int32_t callID);
    // Every call's full name, in table order (what a typed name may go on to).
    std::vector<QString> Names();

    // Rows of "SELECT * FROM Calls WHERE CGroup = g AND Var < 1 AND Gen < 2 ORDER BY Index" (a
    // level's labels) and of "... WHERE CGroup = g AND Gen < 2 ORDER BY Index" (a side list).
    const std::vector<const CallRow*>& LevelCalls(int cgroup);
    const std::vector<const CallRow*>& GroupCalls(int cgroup);
    // Variants of a family: "WHERE Var = c AND Gen < 2", in table order or ordered by Index.
    const std::vector<const CallRow*>& Variants(int32_t headID);
    const std::vector<const CallRow*>& VariantsByIndex(int32_t headID);

    // The moves whose FormID is formID; the moves are read first when they are not read or no
    // longer current.
    const FormationMoves& Moves(int32_t formID);
    // Reads the moves of every formation unless what was read is current.
    void ReadMoves();
    // The move codes (texts) of one formation, MvID -> code, read from the database now; of two
    // rows with one MvID the first counts. For the lists that read more of a code than the act
    // blocks the catalog keeps (the asymmetric call list).
    std::unordered_map<int32_t, QString> MoveCodes(int32_t formID);
    // Memory held by the moves read, in bytes (without the allocator's own bookkeeping).
    size_t moveBytes() const;

    // Times the database was read (for tests of the cache).
    int callReads() const { return callReads_; }
    int moveReads() const { return moveReads_; }

private:
    void loadCalls();
    std::vector<const CallRow*> select(bool (*keep)(const CallRow&, int32_t), int32_t arg, bool byIndex) const;

    platform::TableCursor& callCursor_;
    platform::TableCursor& moveCursor_;
    QString moveTable_;
    bool callsLoaded_ = false;
    std::weak_ptr<platform::Connection> callsConnection_;   // where the calls were read
    quint64 callsWrites_ = 0;                                // writes to Calls when they were read
    std::vector<CallRow> calls_;
    std::unordered_map<int32_t, size_t> byID_;
    std::unordered_map<int32_t, std::vector<const CallRow*>> levelCalls_, groupCalls_, variants_, variantsByIndex_;
    bool movesCurrent();
    void readMoves();

    bool movesRead_ = false;
    std::weak_ptr<platform::Connection> movesConnection_;   // the database the moves were read from
    quint64 movesWrites_ = 0;                              // its count of writes to the table then
    std::unordered_map<int32_t, FormationMoves> moves_;
    FormationMoves noMoves_;
    int callReads_ = 0;
    int moveReads_ = 0;
};

}  // namespace console
