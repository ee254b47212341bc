// The statistics of the search window ("Stats"): what the database holds, counted from the tables
// and written as the window's result lines. The counts are plain integers: a large database
// counts on, it never stops at a ceiling.
#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

namespace formeditor {

struct Statistics {
    qint64 squareFormations = 0;     // Formations, FormID below 361
    qint64 customFormations = 0;     // Formations, FormID above 360
    qint64 rectangleFormations = 0;  // HexForms
    qint64 generalCalls = 0;         // square calls (Var > -1, Hex < 2, CallID > 0) not in group 8
    qint64 customCalls = 0;          // the same in group 8
    qint64 rectangleCalls = 0;       // Var > -1, Hex = 2, CallID > 0
    qint64 squareAnimations = 0;     // act blocks of Moves
    qint64 rectangleAnimations = 0;  // act blocks of HexMoves
    qint64 rolls = 0;                // roll codes with turn marks in Moves.Roll
    qint64 programToCustom = 0;      // act blocks of calls outside 601..900 from or to a custom formation
    qint64 withoutEnd = 0;           // act blocks ending in 0 or 999 (Moves move 428005 aside)
    qint64 sampleRoutines = 0;       // Modules, ModID below 0
    qint64 customRoutines = 0;       // Modules, ModID above 0
    qint64 rectangleRoutines = 0;    // HexModules
    qint64 choreoRoutines = 0;       // PlayMods
};

// The roll codes of a Roll value that carry turn marks: every "X" followed by at least five
// characters whose fifth is not "X" (a value of one character counts nothing).
int RollsProgrammed(const QString& roll);

Statistics CountStatistics(platform::Connection& conn);

// "000": at least three digits; "00,000": at least five digits with thousands separators.
QString ThreeDigits(qint64 n);
QString FiveDigitsGrouped(qint64 n);

// The result lines of the window; the line about calls without end formation only in
// maintenance mode.
QStringList StatisticsLines(const Statistics& s, bool maintenance);

}  // namespace formeditor
