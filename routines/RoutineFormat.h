// The stored text of a routine and the lines it becomes.
//
// A RoutineLine is 60 characters of display text followed by its RoutineRecord, which describes
// the step shown on the NEXT line (the state it starts from and its call). A stored routine is one
// RoutineCode: for every line from line 1 to the last step line, a prefix letter and that line's
// record, joined without separators. The square's records have several kinds and lengths (told by
// the prefix and by characters 4 and 19); every rectangle record is 60 characters.
//
// These are plain functions: the floors' loaders and the routines editor gather the text, call
// them and show the results. A damaged code is refused with the reason and the place, never read
// past its end.
#pragma once

#include "engine/HexRecord.h"
#include "engine/SquareState.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace routines {

inline constexpr int RoutineTextWidth = 60;

// ---- RoutineLine --------------------------------------------------------------------------------
// The text padded with blanks (or cut) to 60 characters, then the record.
QString MakeRoutineLine(const QString& text, const QString& record);
// A text for a line's 60 characters: a longer text is cut after its last whole word that fits
// (at the 60th character only when one word is longer than the line).
QString FitRoutineText(const QString& text);
// The first 60 characters of a line, padded when the line is shorter.
QString RoutineLineText(const QString& line);
// Everything from character 61; empty when that is nothing or only blanks ("no record").
QString RoutineLineRecord(const QString& line);
// The line with its record replaced: the first 60 characters kept, the new record appended.
QString ReplaceLineRecord(const QString& line, const QString& record);

// ---- RoutineRecord kinds ------------------------------------------------------------------------
enum class RecordKind {
    Unknown,
    PlainRecord,      // "." (2-couple "T"; "*" accepted) at character 4, 18 characters
    CombiRecord,      // a plain record with "C" at character 19, 34 characters
    AsymArrRecord,    // a digit at character 4, 18 characters
    AsymRecord,       // "Z", 56 characters
    ManualRecord,     // "W", 50 characters
    OldAsymRecord,    // "P", 34 characters (read only)
    HexPlainRecord,   // "H", 60 characters
    HexCentreRecord,  // "C", 60 characters
    HexSplitRecord,   // "Z", 60 characters
    HexManualRecord,  // "W", 60 characters
};

// The kind of a record as its characters tell it (the length is not checked here).
RecordKind KindOfRecord(const QString& record, bool rectangle);
// The full length of a record of that kind; 0 for Unknown.
int RecordLength(RecordKind kind);
const char* RecordKindName(RecordKind kind);

// StepCallID: characters 1-3 of every kind except the manual ones ("000" = a StateRecord);
// -1 for a manual record or when the characters are not digits.
int StepCallID(const QString& record, bool rectangle);

// The prefix letter a record takes in a RoutineCode: square "M" when character 4 is "W" or the
// record is shorter than 36 characters, else "Z"; rectangle "M" for a manual record, else "Z".
QChar RoutineCodePrefix(const QString& record, bool rectangle);

// ---- RoutineCode --------------------------------------------------------------------------------
struct RoutineCodeReading {
    bool ok = false;
    QStringList records;   // the records of lines 1 .. last step line, without their prefixes
    QString error;         // why the code was refused (empty when ok)
    int errorPosition = 0; // the character (1-based) of the code where reading stopped
};

// Splits a RoutineCode into its records. Square reading lengths with the prefix: 19 (plain,
// asymmetric arrangement, state), 35 ("M" with "C" at record character 19, and "P"), 51 ("W"),
// 57 ("Z"); rectangle always 61. Refused: an empty code, an unknown prefix or kind, a record cut
// short, a CallID or start FormID that is not digits.
RoutineCodeReading ReadRoutineCode(const QString& code, bool rectangle);

// The calls a routine dances: the CallID of every step record (both calls of a combination
// step), in the order met, each once; state records and manual steps name none. Empty for a
// code that does not read.
QList<int> CallsOfRoutine(const QString& code, bool rectangle);

// Joins records into a RoutineCode, each behind its prefix letter.
QString JoinRoutineCode(const QStringList& records, bool rectangle);

// The records of a routine list's lines 1 .. count - 3 (the last step line), as the routines
// editor takes them to build a code; lines without a record are skipped.
QStringList RecordsOfLines(const QStringList& lines);

// ---- Fields of the records ----------------------------------------------------------------------
// The start formation a loader looks up for the first record (square: "." "*" "T" characters 5-7;
// "Z" characters 17-19 for split mode 1 or 3, 37-39 for mode 2; any other kind 4-6; rectangle
// characters 5-7). 0 when the characters are not a number.
int RoutineStartFormID(const QString& firstRecord, bool rectangle);

// A square step: its call and start state, read from a plain or asymmetric-arrangement record.
struct SquareStep {
    bool valid = false;
    int callID = -1;
    engine::SquareStateValue state;   // formation, arrangement, actives, rotations, sequences, flip
};
SquareStep ReadSquareStep(const QString& record);

// HexDisp::GetDecimal: the number whose bit j - 1 is set when character j is "1".
int GetDecimal(const QString& flags);

}  // namespace routines
