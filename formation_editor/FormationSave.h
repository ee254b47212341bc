// Saving, checking, deleting and ordering formations as plain code: the checks of the editor's
// boxes and layout on values, what refers to a formation or a group, and the writes of the
// formation tables. Every write runs in one transaction: when any part fails (or the designer
// stops the key rebuild), the tables are left exactly as they were.
#pragma once

#include "formation_editor/FormationRules.h"
#include "formation_editor/FormationTable.h"
#include "platform/db/Connection.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace formeditor {

// ---- Checks on values ------------------------------------------------------------------------------
// A text reads as a number: after trimming, a whole decimal number ("12", " 3 ", "1.5", "-2").
bool ReadsAsNumber(const QString& text);

// The square's symmetry: icon i + 4 stands at 4400 - left, 4400 - top of icon i and faces the
// other way. Icons 1..8 of `icons` (index 0 unused).
enum class SymmetryFault { None, Position, Facing };
SymmetryFault CheckSymmetry(const std::array<IconPlace, 13>& icons);

// Two icons on one spot: the first pair (lower number first) whose top-left corners are at most
// 300 twips apart on both axes, so that they overlap by half an icon or more; nullopt when every
// dancer has a spot of its own.
std::optional<std::pair<int, int>> SharedSpot(const FormTraits& t, const std::array<IconPlace, 13>& icons);

// The near-duplicate test: each icon of the first half finds a dancer of the row within 300
// twips on both axes with the same facing (the last such counts); then each icon of the second
// half among the dancers not taken by the first half.
bool SimilarLayout(const FormTraits& t, const std::array<IconPlace, 13>& icons, const std::array<IconPlace, 13>& row);

// The near-duplicate test in the four orientations of the floor: the row as stored and turned by
// one, two and three quarters (a quarter-turned copy of a stored formation is the same formation
// seen from another wall).
bool SimilarInAnyOrientation(const FormTraits& t, const std::array<IconPlace, 13>& icons, const std::array<IconPlace, 13>& row);

// A group box of step 5: empty or 0 passes; otherwise a number whose digits ascend (a 0 or 1 may
// follow a larger digit) and never exceed maxDigit (square 8, rectangle 6).
bool ActBoxPasses(const QString& box, int maxDigit);
// The box holds digits only (blanks around them allowed): a sign, a point or a blank between digits
// would be stored as a dancer digit. An empty box passes.
bool DigitsOnly(const QString& box);
// A partner pair of the square's step 4: empty or 0 (no pair), or the digits of 2 different
// dancers 1..8 ("12", "38").
bool SquarePairPasses(const QString& box);
// A partner pair of the rectangle's step 4, one dancer number in each of its two boxes: both empty
// or 0 (no pair), or 2 different dancer numbers 1..12.
bool RectanglePairPasses(const QString& first, const QString& second);
// Corresponding boxes (Hd./Sd. ...) share a digit.
bool BoxesShare(const QString& first, const QString& second);
// The step-3 boxes: each empty, or a number from 1 to maxValue that no other box holds.
bool ArrBoxesPass(const QStringList& boxes, int maxValue);
// A get-out box of step 6: empty or 0 passes; otherwise at most maxDigit characters, each a digit
// 1..maxDigit, none twice.
bool OutBoxPasses(const QString& box, int maxDigit);
// The search group of step 7: empty, "0" or a whole number written in digits.
bool SearchGroupPasses(const QString& box);
// The arrangement map from the step-3 boxes: for g from 1 to the count, the number of every box
// holding g, in box order.
QString ArrCodeOf(const QStringList& boxes);
// The stored text of a group box: its trimmed text when it reads as a number other than 0, else
// empty.
QString GroupColumnValue(const QString& box);
// The rectangle's Pairs: the six pair boxes, each as its number "00".
QString PairsOf(const QStringList& boxes);

// ---- What refers to a formation -----------------------------------------------------------------------
struct FormationUse {
    int startingCalls = 0;   // moves that start from the formation
    int endingBlocks = 0;    // act blocks of moves that end in it
    int endingCalls = 0;     // moves with at least one act block ending in it
    int routines = 0;        // stored routines with a step danced from it
    QStringList routineNames;   // their names, square routines first, each table in ModID order
    bool used() const { return startingCalls > 0 || endingBlocks > 0 || routines > 0; }
};
FormationUse UseOf(platform::Connection& conn, const FormTraits& t, int formID);

// The formations a stored routine's steps are danced from: the square's (also the centre eight of
// a rectangle routine) and the rectangle's.
struct RoutineFormations {
    QSet<int> square;
    QSet<int> rectangle;
};
RoutineFormations FormationsOfRoutine(const QString& code, bool rectangle);

// The groups nothing refers to: no formation of either floor, no floor labels, no floor mark other
// than the rectangle editor's list mark "H", and not one of the floors' reserved auxiliary places
// (Index 49 and 50). `keep` is never listed.
QList<int> UnusedGroups(platform::Connection& conn, int keep = 0);

// ---- Writes ---------------------------------------------------------------------------------------------
// The row as Save or Finish writes it.
struct FormationWrite {
    int formID = 0;                  // 0: a new formation (its id is taken from newKind)
    IdKind newKind = IdKind::CustomFormation;
    std::array<QString, 13> dancers; // DancerField of icons 1..12
    QString name;                    // trimmed, upper-cased
    QString description;
    int fgroup = 0;                  // 0 with a new group: the created group
    int asym = 0;                    // square only
    bool placeInGroup = false;       // new or regrouped: Index = 1 + the group's highest Index
    // Finish only:
    bool finish = false;
    QString mirrDef, arrCode, pairs, sgroup;
    std::array<QString, 21> groups;  // ActHD..ActBL at 9..18, square ActCPL1, ActCPL2 at 19, 20
    std::array<QString, 4> outs;
};
struct NewGroup {
    QString name;     // trimmed, upper-cased
    IdKind kind = IdKind::CustomGroup;
};

enum class StoreOutcome { Stored, FormationsFull, GroupsFull, KeysCancelled, Failed };
struct StoreResult {
    StoreOutcome outcome = StoreOutcome::Failed;
    int formID = 0;
    int fgroup = 0;
    bool createdFormation = false;
};

// Stores a formation in one transaction: the new group (and the removal of every other group
// nothing refers to), the new row, its fields, and its keys: a Save writes the keys of its own
// row, a Finish rebuilds the keys of the whole table (duplicates asked through `duplicate`; a stop
// there undoes the whole Finish).
StoreResult StoreFormation(platform::Connection& conn, const FormTraits& t, const FormationWrite& w,
                           const std::optional<NewGroup>& group, const DuplicateQuestion& duplicate);

// Removes a formation nothing refers to, with every group left unused, in one transaction.
// False (nothing removed) when it is used or a write fails.
bool RemoveFormation(platform::Connection& conn, const FormTraits& t, int formID);

// The list positions after moving the formation at `from` to `to` in its group (rows by FormID
// with their Index): `from` takes `to`, those between close up. Only changed rows are returned.
QList<QPair<int, int>> Reordered(const QList<QPair<int, int>>& rows, int from, int to);
// Moves a formation to a new list position in its group (1..999) in one transaction.
bool ReorderFormation(platform::Connection& conn, const FormTraits& t, int fgroup, int formID, int to);

}  // namespace formeditor
