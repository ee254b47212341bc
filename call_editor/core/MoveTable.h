// The moves of the call being edited: the 112 slots of the editor's MoveTable, the act list built
// from them, and the move code read into them and written back from them.
//
// A slot is occupied exactly when its act code is not 0. The act of a slot is its act head (the
// first four digits of the code); acts stand in descending head order, their moves in slot order.
// An act may be saved only when every one of its moves carries the end result of a played and
// approved preview (its ActString); the end result written for the act is its first slot's.
#pragma once

#include "call_editor/core/ActCode.h"
#include "call_editor/core/MoveCode.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace calleditor {

struct MoveSlot {
    QString macros;        // MacroText; "" in a free slot
    int64_t actCode = 0;   // 0 marks a free slot
    QString header;        // the act's header text
    QString moveText;      // the move line's text
    int16_t steps = 0;
    QString actString;     // the approved end result; "" = not approved
    bool operator==(const MoveSlot&) const = default;
};

// One line of the act list from line 2 on: an act header (slot = the act's first slot) or a move
// line ("   " + move text).
struct ActLine {
    QString text;
    int slot = 0;
    bool move = false;
};

class MoveTable {
public:
    static constexpr int Capacity = 112;

    explicit MoveTable(bool rectangle = false) : rect(rectangle) {}

    bool rectangle() const { return rect; }
    // A slot number from item data: 1..112.
    static bool ValidSlot(int s) { return s >= 1 && s <= Capacity; }
    const MoveSlot& slot(int s) const;   // a free, empty slot for a number outside 1..112
    MoveSlot* at(int s);                 // nullptr outside 1..112
    int head(int s) const { return ActHeadOf(slot(s).actCode, rect); }
    int count() const;
    int firstFree() const;               // 0 when all 112 are taken
    bool empty() const { return count() == 0; }

    void clear();                        // ActClear
    // AddMove: the first free slot; 0 (nothing changed) when the table is full.
    int add(const MoveSlot& m);
    // Frees slots and moves the occupied ones down to 1..n in their order.
    void remove(const QList<int>& gone);
    // The slots of the act whose header line is at slot s (every slot with its head), in order.
    QList<int> actSlots(int s) const;
    // The act heads, descending.
    QList<int> heads() const;
    // UpdateActs: the lines after the two title lines.
    QList<ActLine> lines() const;
    // The end result of the act of slot s written into every slot of the act.
    void approve(int s, const QString& actString);
    void unapprove(int s);                // every slot of the act
    void unapproveAll();

private:
    bool rect;
    std::array<MoveSlot, Capacity + 1> slots_{};
};

// ---- Reading a record into the table ---------------------------------------------------------------
struct LoadedMoves {
    bool ok = false;
    QString message;       // the refusal shown to the user ("Could not read Call Data!" ...)
    QString detail;        // what the reader found wrong and where, shown under the message
    QString code;          // its message code
    bool asym = false;     // the last block was marked "#"
    bool repaired = false; // rectangle: a macro text that began with digits was cut
    QStringList notes;     // the repair messages, one per move
};
using NameSource = std::function<ActNames(int64_t code, bool asym)>;
// LoadMoves: a whole record into an emptied table. A damaged code or more than 112 moves are
// refused and leave the table empty.
// The reader's reason and the character where it found it, as a sentence under the refusal.
QString UnreadableDetail(const MoveCodeResult& read);
LoadedMoves LoadMoveText(const QString& text, MoveTable& table, const NameSource& names);

// LoadNMoves: a square record read into the rectangle table. Each square mover code is widened to
// six digits by the switch text: six digits, digit k naming the square position whose digit the
// rectangle position k takes (a digit that names no square position gives "0"); without six
// digits the square code stands on positions 3..6. End strings keep FormID and rotation. A record
// of an asymmetric call ("#" blocks) has no rectangle form and is refused like a damaged one.
QString WidenMoverCode(const QString& square, const QString& switchBox);
LoadedMoves LoadSquareMoveText(const QString& text, MoveTable& rect, const QString& switchBox, const NameSource& names);

// ---- Writing the table -------------------------------------------------------------------------------
struct SavedMoves {
    bool ok = false;
    QString text;
    int unapprovedSlot = 0;   // the first slot of an act that is not approved
    QString reason;           // a move the format cannot hold
};
// SaveMoves: the table as the record's move code (the start id alone when the table is empty).
SavedMoves WriteMoveTable(const MoveTable& table, int startFormID, bool asym);

// Replaces every "," by "." (UnKomma).
QString UnKomma(QString& text);

// The text of a pasted record for another start formation: its start id replaced; nothing when
// the clipboard text is shorter than a start id or the formation is not 1..999.
std::optional<QString> PastedCode(const QString& clipboard, int startFormID);

// ---- Preview of one act --------------------------------------------------------------------------------
struct PreviewPart {
    QString macros;
    QString mover;
    int slot = 0;
};
struct ActParts {
    bool ok = false;
    QList<PreviewPart> parts;
    int length = 0;            // PreviewLength: the longest move's steps
    QString message;           // why it cannot be played
    QString code;
};
// MoveFind: the moves of the act at slot s; refused with the message when the act holds more moves
// than an act may (4 symmetric, 8 asymmetric, 6 rectangle) or lasts longer than the frame buffer.
ActParts MoveFind(const MoveTable& table, int s, bool asym);

}  // namespace calleditor
