// Reverse calling as values: which calls lead to the formation a floor shows, the lines of the
// reverse calling window, and the routine rebuilt after a call danced backwards.
//
// The square lists every call with a move that ends in its formation; the rectangle lists its own
// moves and the square moves its centre eight can dance, each with the formation it starts from.
// The floor window gathers the rows (moves, calls, formations, captions) into these inputs, calls
// these functions and shows the result in RevFrame; nothing here reads a window or the database.
#pragma once

#include "routines/RoutineList.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace reverse {

// A row of Moves or HexMoves.
struct MoveRow {
    int32_t mvID = 0;
    int callID = 0;
    int formID = 0;
    QString code;
};

// What the lists read of a call: its name, level and rectangle flag (Null reads 0).
struct CallFacts {
    QString name;
    int cgroup = 0;
    int hex = 0;
};

// What the lists read of a formation row (Formations or HexForms) and of its group.
struct FormFacts {
    int fgroup = 0;
    int index = 0;
    QString name;
    QString description;
};

// An "X" block of a move code that ends in a formation: its act head (4 digits) and flip digit.
struct EndingBlock {
    QString head;
    QChar flip = u'0';
    int pos = 0;   // 0-based place of the marker
};

// The "X" blocks of code whose end FormID (block characters 6-8) is formID. With stopAtHash the
// scan ends at the first asymmetric ("#") block; otherwise asymmetric blocks are stepped over. A
// block whose head, end or flip are not digits, or that runs past the code's end, ends the scan.
std::vector<EndingBlock> BlocksEndingIn(const QString& code, int formID, bool stopAtHash);

// ---- The square's list ----------------------------------------------------------------------------
// The actives text of an act head from the captions of the square's actives labels 1..16.
QString ActivesText(const QString& head, const std::function<QString(int)>& actCaption);

// One ReverseEntry (41 characters) and the move it names.
struct ReverseEntry {
    QString text;
    int32_t mvID = 0;
    QString name;   // the call's whole name (the text holds its first 20 characters)
    QString callName() const { return name.isEmpty() ? text.left(20) : name; }
    QString head() const { return text.mid(37, 4); }
    int startFormID() const { return text.mid(34, 3).toInt(); }
};

struct SquareListInput {
    int formID = 0;                                            // F: the formation shown
    std::vector<MoveRow> moves;                                // Moves, in MvID order
    std::function<std::optional<CallFacts>(int callID)> call;
    std::function<bool(int cgroup)> levelTicked;               // the level box RCheck(CGroup)
    std::function<std::optional<FormFacts>(int formID)> formation;
    std::function<QString(int)> actCaption;                    // ActLab(i).Caption()
};
// The entries of the calls leading to F, sorted by text (without case) as the hidden list keeps
// them.
std::vector<ReverseEntry> SquareReverseEntries(const SquareListInput& in);

// A line of the visible list; entry lines carry the index of their entry.
struct RevLine {
    QString text;
    int entry = -1;
};
struct SquareLinesInput {
    QString formationText;     // the FormList text
    QString groupText;         // the formation group text
    QString arrangementCaption;
    std::function<std::optional<QString>(int fgroup)> groupName;
    std::function<std::optional<FormFacts>(int formID)> formation;
    std::function<QString(int index)> arrangementCaptionOf;   // the arrangement label 1..6
};
std::vector<RevLine> SquareReverseLines(const std::vector<ReverseEntry>& entries, const SquareLinesInput& in);

// ---- The rectangle's list -------------------------------------------------------------------------
struct HexListInput {
    int hexFormID = 0;          // the rectangle formation shown
    int callingMode = 0;        // HexCallingMode
    int ctFormID = 0;           // the centre eight's square formation, 0 none
    std::vector<MoveRow> hexMoves;   // HexMoves in MvID order (read only while callingMode < 3)
    std::vector<MoveRow> moves;      // Moves in MvID order (read only while ctFormID > 0)
    std::function<std::optional<CallFacts>(int callID)> call;
    std::function<bool(int cgroup)> levelTicked;             // the rectangle's RCheck(CGroup)
    std::function<std::optional<FormFacts>(int formID)> hexFormation;
    std::function<std::optional<FormFacts>(int formID)> formation;
    // The first rectangle formation whose centre eight form this square formation and whose
    // outer dancers stand as on the floor (RevCheck); its FormID, or nothing.
    std::function<std::optional<int>(int squareFormID)> rectangleStart;
    std::function<QStringList(int fgroup)> groupLabels;      // FormGroups Lab1..Lab8 of a group
    std::function<QString(int)> actCaption;                  // the square's ActLab(i).Caption()
    std::function<QString(int index)> squareArrangementCaption;
    std::function<QString(int index)> hexArrangementCaption;
    QString lastLines;   // the routine list's last lines, trimmed, for the heading
};
struct HexEntry {
    QString text;
    int32_t mvID = 0;
    QString name;   // the call's whole name (the text holds its first 20 characters)
};
std::vector<HexEntry> HexReverseEntries(const HexListInput& in);
QStringList HexReverseLines(const std::vector<HexEntry>& entries, const HexListInput& in);
// The heading line's routine part: the trimmed first 60 characters of the next-to-last and the last
// line of the list, as far as the list has them.
QString LastLinesText(const QStringList& routineLines);

// HexDisp::RevCheck: the outer slots 5, 6, 11, 12 of a HexForms row (DancerField: left 4, top 4,
// facing 2) against the floor's cells 5, 6, 11, 12; as stored, then turned a quarter. The four sex
// digits of the matching cells, or nothing.
struct Cell {
    int x = 0, y = 0, facing = 0;
    QString code;   // DancerCode
};
std::optional<QString> RevCheck(const std::array<QString, 4>& outerFields, const std::array<Cell, 4>& cells);

// ---- Candidate blocks of a chosen entry -------------------------------------------------------------
struct Candidate {
    QString head;          // the block's head
    int arrangement = 1;   // the start arrangement label
    bool flipBack = false; // flip digit "1": the start stands a quarter back
};
// The blocks of the move that can run for the entry's head: pass 1 (arky false) the blocks with
// the same head (an arrangement-free head, arrangement NORMAL) or with the same role, qualifier and
// couple digits (an arrangement-bound head, the block's own arrangement); the ARKY pass every block
// with the same last three digits.
bool ArrangementBound(const QString& head, int callID);
// Only blocks that end in endFormID (the formation the dancers stand in) can lead there.
std::vector<Candidate> Candidates(const QString& code, const QString& head, int callID, bool arky, int endFormID);

// ---- The routine after a reverse step ---------------------------------------------------------------
// The old lines from the one above the selected line to the end follow the new opening lines:
// line 0 the start formation, line 1 its arrangement and the start record, line 2 the reverse
// step (its text, its beats and - unless the routine had only its opening lines - the record of
// the old line above the selected one). Nothing when the selection is not a line of the list or
// the result would be longer than a routine may be.
struct ReverseStep {
    QString formationText;   // line 0
    QString arrangementText; // line 1 text
    QString startRecord;     // line 1 record
    QString stepText;        // line 2 text
    int beats = 0;
};
std::optional<routines::RoutineLines> RoutineAfterReverse(const routines::RoutineLines& old, int selected,
                                                          const ReverseStep& step);

}  // namespace reverse
