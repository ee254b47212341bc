// The rules of the routines library as plain functions: the program and type codes, the record
// source of the list, what a stored row tells of its featured call, tags and formations, the
// filters of the search, and the rules of a save (names, the next ModID, the Tag text, the code
// of the preview lines).
//
// The routines editor PrintFrame gathers the values from its controls and from the cursor rows,
// calls these and shows the results; nothing here reads a window or the database.
#pragma once

#include "routines/RoutineList.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace routines {

// ---- Program and type codes ----------------------------------------------------------------------
struct CodeEntry {
    const char* text;
    int code;
};
// The eight program entries in list order: ALL 0, MS 1, PLUS 2, A1 3, A2 4, ASYM 6, EXTRA 7,
// CUSTOM 8 (there is no code 5).
const std::array<CodeEntry, 8>& ProgramEntries();
// The nine types, entry index = code: ROUTINE .. 2-COUPLE.
const std::array<CodeEntry, 9>& TypeEntries();
// The entry index of a program code; -1 when no entry has it.
int ProgramEntryOf(int code);

// ---- The record source of the list ------------------------------------------------------------------
enum class LibrarySource { Custom = 0, Samples = 1, Choreo = 2 };
// The statement the list cursor reads. `program` is the program code (0 = all), `type` the type
// code (-1 = all). Square reads Modules, rectangle HexModules; "Choreo" the collection routines of
// PlayMods in the kind's ModID range. Only numbers of our own enter the text.
QString LibraryRecordSource(LibrarySource source, bool rectangle, int program, int type);
// The statement of the floor's table with criteria (empty criteria: every row).
QString TableSource(bool rectangle, const QString& criteria);

// ---- What a stored row tells -------------------------------------------------------------------------
// The featured CallID in the first 3 characters of a Tag; 0 when they are not a number, or none.
int FeaturedCallOf(const QString& tag);
// The "%"-separated tags from character 4 on, in order; empty texts between two "%" are kept out.
QStringList TagsOf(const QString& tag);
// A 2-couple routine: "T" at character 5 of its code.
bool IsTwoCoupleCode(const QString& code);
// The start FormID: square "." or "*" at character 5 -> characters 6-8; rectangle "H" at 5 ->
// 6-8; else 0.
int StartFormOfCode(const QString& code, bool rectangle);
// The end FormID from the closing StateRecord: square "." at L - 14 -> L - 13 .. L - 11;
// rectangle "H" at L - 56 -> L - 55 .. L - 53; else 0.
int EndFormOfCode(const QString& code, bool rectangle);

// ---- The search ------------------------------------------------------------------------------------
struct LibraryFilter {
    int callID = 0;        // 0: " ANY"
    QString tag;           // empty: " ANY"
    bool anyTag = true;
    int startFormID = 0;   // 0: " ANY"
    int endFormID = 0;
    bool anyEnd = true;
};
// A row passes when every filter set matches: its featured call, one of its tags, the value of
// code characters 6-8, and the end value read where EndFormOfCode reads it (without its kind test).
bool PassesFilter(const LibraryFilter& filter, const QString& tag, const QString& code, bool rectangle);

// ---- Joining a previewed routine to the floor ----------------------------------------------------
inline constexpr uint32_t JoinGrey = 0xE8D8D8;
inline constexpr uint32_t JoinGreen = 0xE0F0D0;
inline constexpr uint32_t JoinYellow = 0xE0FFFF;
inline constexpr uint32_t JoinPink = 0xC0A0FF;
// The colour of APP (insert false: floor record F against the preview's start S) or INS (insert
// true: the preview's end E against its start S). Both must be 18-character plain records with the
// same start formation (INS also the same kind character); else grey. Green, or yellow when the
// flips differ by a quarter turn and the sequences by neither 11 nor 33; another arrangement gives
// pink for APP and grey for INS.
uint32_t JoinColour(const QString& first, const QString& start, bool insert);
// APP and INS of a preview against the floor's routine with line `selected` chosen (the routine
// closed): F is the record of the line before the selected one, or, with a closing line selected,
// the routine's end state; S the preview's start and E its end state. Both grey when no line from
// 3 on is selected.
struct JoinColours {
    uint32_t app = JoinGrey;
    uint32_t ins = JoinGrey;
};
JoinColours JoinOffer(const RoutineLines& floor, int selected, const RoutineLines& preview);
// The item data of a preview line: the CallID of the step it shows (1..997), else 0.
int PreviewCallID(const QString& recordBefore);

// ---- Saving ----------------------------------------------------------------------------------------
inline constexpr int MaxNameLength = 40;
inline constexpr int MinNameLength = 3;
struct StoredName {
    int modID = 0;
    QString name;
};
// Another routine of the same class (custom above 0, sample below 0) with exactly that name (both
// trimmed); its ModID, or nothing.
std::optional<int> NameInUse(const std::vector<StoredName>& rows, bool customClass, int modID, const QString& name);
// The ModID of a new routine: the highest + 1, or 1 when there is none or the highest is below 0.
// Nothing when the next id would not fit the 16-bit key.
std::optional<int16_t> NextModID(const std::vector<int>& ids);
// The Tag text: the featured call as 3 digits ("000" for none), then "%" + text for each
// non-empty tag box in order.
QString ComposeTag(int callID, const QStringList& tagBoxes);
// The RoutineCode of a preview list's lines (1 .. count - 3, records only); empty when there is
// no step.
QString CodeOfPreviewLines(const QStringList& lines);

}  // namespace routines
