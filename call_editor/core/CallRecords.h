// The rows of table Calls as the call editors create, change, renumber and delete them, and the
// rules behind them: new CallIDs within their group's range, the index order of a group, the
// note that stands for another call's note. Every value from the editor's boxes is a bound value.
#pragma once

#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace calleditor {

// ---- New CallIDs ---------------------------------------------------------------------------------
// Groups 0..7 program calls 1..600, group 8 the user's calls 601..900, group 9 special calls 901
// up to the first id of the actives rows (1100..1199 stand for groups of active dancers).
struct CallIdRange {
    int first = 0;
    int last = -1;       // empty range: the group has no ids
};
CallIdRange IdRangeOf(int group);

// The CallID a new call of the group gets, from the CallIDs of the group's kind (groups 0..7
// together, 8, 9): counting up from one below the range, the highest free id of the first gap,
// else one past the last. 0 for a group without a range. The result may lie past the range: the
// caller refuses it (NewCallRefusal).
int GetNewID(int group, QList<int> callIDs);
int GetNewID(platform::Connection& conn, int group);

// The refusal text for a new CallID of a group, empty when it fits.
QString NewCallRefusal(int callID, int group);

// What the user sees of a CallID: custom calls count from 1 (CallID - 600).
int ShownCallNumber(int callID, int group);

// ---- Header entries ----------------------------------------------------------------------------------
// What a call's header may hold. The short name is a call label's caption and the typed shortcut
// (the widest shipped one, "GRAND SW THRU", has 13 characters); the long name stands in every list
// and in a routine step's 60-character text after the actives; the beats are the two digits of
// the Beats column.
inline constexpr int MaxShortName = 13;
inline constexpr int MaxLongName = 40;
inline constexpr int MaxBeats = 99;

// Why the trimmed names cannot be stored, naming the box and its limit; empty when they can.
QString NameLengthRefusal(const QString& shortName, const QString& longName);
// Why a beats entry that reads as a number other than 0 cannot be stored (it must round to a
// whole number of 1..99 beats); empty when it can, and for an entry that is empty, not a number
// or 0 (the editor asks about those).
QString BeatsRefusal(const QString& typed);

// ---- Rows ------------------------------------------------------------------------------------------
struct CallHeader {
    int callID = 0;
    int group = 0;
    int index = 0;
    QString name;
    QString shortName;
    QString definition;
    QString beats;
    int gen = 0;
    bool hasGen = false;
};

std::optional<CallHeader> ReadCall(platform::Connection& conn, int callID);

// A row other than exceptCallID (CallID > 0, Var > -1) whose Name equals name without regard to
// case.
bool NameInUse(platform::Connection& conn, const QString& name, int exceptCallID);

// The largest Index of the group's rows (CallID > 0, Var > -1); 0 when none.
int LargestIndex(platform::Connection& conn, int group);

// Adds the row of a new call (Var and Hex 0: both editors list it at once).
bool InsertCall(platform::Connection& conn, const CallHeader& call, bool writeGen);

// Stores the header of an existing call; the beats only when given, the type only when given.
bool UpdateCall(platform::Connection& conn, int callID, const QString& shortName, const QString& name,
                const QString& definition, std::optional<QString> beats, std::optional<int> gen, bool writeSpoken);

// The moves of a call in one floor's table.
int CountMoves(platform::Connection& conn, int callID, bool rectangle);

// The stored routines whose steps dance the call (square routines, then rectangle routines), by
// name, a rectangle routine's name followed by " (rectangle)"; each table in ModID order.
QStringList RoutinesUsingCall(platform::Connection& conn, int callID);

// Deletes a call and its moves on both floors, in one transaction.
bool DeleteCall(platform::Connection& conn, int callID);

// ---- Index order -------------------------------------------------------------------------------------
// The typed position: a whole number 1..999, blanks around it allowed.
std::optional<int> ParseIndexInput(const QString& typed);

struct IndexedCall {
    int callID = 0;
    int index = 0;
    bool operator==(const IndexedCall&) const = default;
};
// The group's rows renumbered after the call moved from its index to `to`: the rows between make
// room, then the group is numbered 1..n in the new order.
QList<IndexedCall> Renumbered(QList<IndexedCall> rows, int callID, int to);

// Reads the group (CallID > 0, Var > -1), renumbers it and writes the changed rows, all in one
// transaction. False when a read or write failed (nothing changed then).
bool RenumberGroup(platform::Connection& conn, int group, int callID, int to);

// ---- Notes ---------------------------------------------------------------------------------------------
// The note shown for a call: a Definition "*nnn" stands for the Definition of call nnn; "*" not
// followed by digits, or naming a call that does not exist, shows the call's own text.
QString ResolvedDefinition(platform::Connection& conn, const QString& own);

}  // namespace calleditor
