/*
 * Lists the calls that lead to the formation on the floor, dances a chosen one backwards and
 * rebuilds the routine so that it starts with that call. RevLoad fills the window and blocks in
 * it; meanwhile a click arrives through RevExe or RevTurn, which set running_ and FloorState 8 or
 * 12, and the next RevExe in such a state goes to End. KeptLine links the two sides: RevLoad
 * stores the selected routine line, End sets it to -1 once the call is added, and RevLoad restores
 * the old routine on any other value. Entries maps list rows to moves, and saved_ holds the
 * position to return to when no start fits.
 */
#include "modes/reverse/ReverseCalling.h"

#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "modes/RoutinePort.h"
#include "modes/asym/AsymWindow.h"
#include "modes/centre8/CentreEight.h"
#include "modes/reverse/RevFrame.h"
#include "modes/reverse/ReverseNeighbours.h"
#include "platform/ui/MessageBox.h"
#include "routines/RoutineFormat.h"
#include "routines/RoutineList.h"
#include "routines/RoutineRecords.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"

#include <QGuiApplication>

namespace reverse {

namespace {

int Tag(const platform::ui::Control& c) { return c.Tag().toInt(); }

// Runs a lookup through one of Logo's operations; the cancel register stays as it was.
template <class F> bool Found(F open) {
    const int16_t keep = CancelFlag;
    // Cleared first, so that only a cancel raised by this lookup counts as a failure and not one
    // left from before.
    CancelFlag = 0;
    open();
    const bool ok = CancelFlag == 0;
    CancelFlag = keep;
    return ok;
}

// Wait cursor for the length of a scope, early returns included. The two list builders end that
// scope before showWindow, which blocks; otherwise the user would work in the window under a wait
// cursor.
struct Hourglass {
    Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

// The table name goes into the statement as it is; the callers pass the literals Moves and
// HexMoves. A query that cannot be run gives an empty list, which looks the same as an empty
// table.
std::vector<MoveRow> ReverseCalling::readMoves(const QString& table) {
    std::vector<MoveRow> rows;
    platform::TableCursor cur(QStringLiteral("SELECT * FROM %1 ORDER BY MvID;").arg(table));
    cur.setConnection(tables().MvData.connection());
    if (!cur.Refresh()) return rows;
    for (; !cur.isEOF(); cur.MoveNext())
        rows.push_back({cur.field("MvID").toInt(), cur.field("CallID").toInt(), cur.field("FormID").toInt(),
                        cur.text("Move")});
    return rows;
}

// The objects are kept as plain pointers and must outlive this one. The asym window may be null
// and is tested before use; the centre eight must be given before a rectangle's list is loaded.
void ReverseCalling::connect(modes::RoutinePort& routine, ReverseNeighbours& around, asym::AsymWindow* asymWindow,
                             centre8::CentreEight* centre) {
    routine_ = &routine;
    around_ = &around;
    asym_ = asymWindow;
    centre_ = centre;
}

// ---- The list ---------------------------------------------------------------------------------------------

void ReverseCalling::RevLoad() {
    platform::ui::ListBox& list = d.MList;
    // A routine still being recorded ends where the floor stands: it is closed there first, so
    // that the line above the selection carries the present position and the steps before it
    // are not danced again after the reversed call. Cancelled, the routine is as it was.
    const routines::RoutineLines before = routine_->RoutineListLines();
    // Taken before ModFinish and the lines below can move the selection; it is what gets restored
    // when no reversed call is added.
    const int selectedBefore = list.ListIndex();
    // A list of two lines has no step yet and is not closed here; End deals with that case through
    // onlyOpening.
    const bool open = !d.IsRectangle() && list.ListCount() >= 3 && !routines::RoutineIsClosed(before);
    if (open) routine_->ModFinish();
    if ((list.ListIndex() < 0 || open) && list.ListCount() > 0) {
        SuppressEvents = -1;
        // The first closing line of a closed routine: the state after its last step.
        const bool closed = list.ListCount() >= 5 && routines::RoutineIsClosed(routine_->RoutineListLines());
        list.setListIndex(closed ? list.ListCount() - 2 : list.ListCount() - 1);
        SuppressEvents = 0;
    }
    const int sel = list.ListIndex();
    // The rectangle's list only reads the floor: it is shown also while the routine list is empty.
    const bool readOnly = d.IsRectangle() && list.ListCount() == 0;
    if (!readOnly && sel <= 0 && !(sel == 0 && list.List(0).startsWith(QStringLiteral("  ")))) return;
    KeptLine = sel;
    if (d.IsRectangle()) {
        // The rectangle's window only reads: closed, it leaves the floor and the routine list as
        // they were, the selection still saying where the floor stands.
        loadRectangle();
        SuppressEvents = -1;
        list.setListIndex(selectedBefore < list.ListCount() ? selectedBefore : -1);
        SuppressEvents = 0;
        KeptLine = -1;
        return;
    }
    // Returns only when the window is hidden again, so what follows sees the KeptLine that a
    // finished step or a cancel has left.
    loadSquare();
    // No reversed call was added: the routine and its selection as they were. A selection left on
    // the opening lines (where the window starts on a routine with no step yet) would keep the
    // calls danced next out of the routine.
    if (KeptLine != -1) {
        // Lines first, selection second: the index belongs to the old lines. A routine that was
        // not open has not been closed above and needs no lines put back.
        if (open) routine_->SetRoutineList(before);
        SuppressEvents = -1;
        list.setListIndex(selectedBefore);
        SuppressEvents = 0;
        KeptLine = -1;
    }
}

// Collects what the list needs as values and callbacks, so that SquareReverseEntries and
// SquareReverseLines work without touching tables or controls themselves. The rows then carry an
// index into Entries as item data.
void ReverseCalling::loadSquare() {
    Tables& logo = tables();
    const int F = Tag(d.FormList);
    RevFrame& w = around_->Window();
    std::vector<RevLine> lines;
    {
        Hourglass busy;
        SquareListInput in;
        in.formID = F;
        in.moves = readMoves(QStringLiteral("Moves"));
        in.call = [this](int callID) { return around_->Call(callID); };
        in.levelTicked = [this](int cgroup) { return around_->LevelTicked(static_cast<int16_t>(cgroup)); };
        in.formation = [&logo](int formID) -> std::optional<FormFacts> {
            // A formation that cannot be opened answers nothing, which is different from one whose
            // fields are empty or zero.
            if (!Found([&] { logo.FormOpen(static_cast<int16_t>(formID)); })) return std::nullopt;
            const platform::TableCursor& fm = logo.FmData;
            return FormFacts{fm.field("FGroup").toInt(), fm.field("Index").toInt(), fm.text("Name"), fm.text("Description")};
        };
        in.actCaption = [this](int i) { return d.ActLab.exists(i) ? d.ActLab(i).Caption() : QString(); };
        // Kept in the member because Start looks the clicked row up in it later, while the window
        // is open. Changing its order after the lines are made would make rows start the wrong
        // move.
        Entries = SquareReverseEntries(in);

        SquareLinesInput li;
        li.formationText = d.FormList.Text();
        li.groupText = d.FormGroup.Text();
        li.arrangementCaption = d.ArrLab.exists(d.Arrangement) ? d.ArrLab(d.Arrangement).Caption() : QString();
        li.groupName = [&logo](int fgroup) -> std::optional<QString> {
            if (!Found([&] { logo.GroupOpen(static_cast<int16_t>(fgroup)); })) return std::nullopt;
            return logo.FmGData.text("Name");
        };
        li.formation = in.formation;
        li.arrangementCaptionOf = [this](int i) { return d.ArrLab.exists(i) ? d.ArrLab(i).Caption() : QString(); };
        lines = SquareReverseLines(Entries, li);
    }
    w.CList.Clear();
    // The FormID as at least three digits: 7 becomes "007".
    w.CList.setTag(QString::number(F).rightJustified(3, u'0'));
    for (const ReverseEntry& e : Entries) {
        w.CList.AddItem(e.text);
        w.CList.setItemData(w.CList.NewIndex(), e.mvID);
    }
    w.RevList.Clear();
    for (const RevLine& l : lines) {
        w.RevList.AddItem(l.text);
        w.RevList.setItemData(w.RevList.NewIndex(), l.entry);
    }
    const double s = ScaleFactor;
    double left = 0, top = 0;
    around_->MainFrameCorner(left, top);
    if (CurrentFloor == 5) showWindow(left + 8050 * s, top + 100 * s, around_->LabelPanelsWidth());
    else showWindow(left + 7530 * s, top + 700 * s, around_->LabelPanelsWidth());
}

void ReverseCalling::loadRectangle() {
    // The cast holds only for a rectangle floor; RevLoad tests IsRectangle before it calls this.
    HexDisp& r = static_cast<HexDisp&>(d);
    Tables& logo = tables();
    RevFrame& w = around_->Window();
    QStringList lines;
    {
        Hourglass busy;
        HexListInput in;
        in.hexFormID = Tag(r.FormList);
        in.callingMode = r.floor.HexCallingMode;
        // 0 is taken as not yet determined, so CTSet gets a chance to fill it in. If it is still 0
        // afterwards, the square moves are not read.
        if (centre_->CTFormID == 0) centre_->CTSet();
        in.ctFormID = centre_->CTFormID;
        // The rectangle's own moves are read only in calling modes below 3; in the others hexMoves
        // stays empty.
        if (in.callingMode < 3) in.hexMoves = readMoves(QStringLiteral("HexMoves"));
        if (in.ctFormID > 0) in.moves = readMoves(QStringLiteral("Moves"));
        in.call = [this](int callID) { return around_->Call(callID); };
        in.levelTicked = [this](int cgroup) { return around_->LevelTicked(static_cast<int16_t>(cgroup)); };
        in.hexFormation = [&logo](int formID) -> std::optional<FormFacts> {
            if (!Found([&] { logo.HexFormOpen(static_cast<int16_t>(formID)); })) return std::nullopt;
            const platform::TableCursor& fm = logo.HexFmData;
            return FormFacts{fm.field("FGroup").toInt(), fm.field("Index").toInt(), fm.text("Name"), fm.text("Description")};
        };
        in.formation = [&logo](int formID) -> std::optional<FormFacts> {
            if (!Found([&] { logo.FormOpen(static_cast<int16_t>(formID)); })) return std::nullopt;
            const platform::TableCursor& fm = logo.FmData;
            return FormFacts{fm.field("FGroup").toInt(), fm.field("Index").toInt(), fm.text("Name"), fm.text("Description")};
        };
        // The rectangle formations whose centre eight stand in the square formation, checked on
        // the four outer dancers.
        std::array<Cell, 4> outer;
        // Same order as the Dancer fields read below: index 2 is cell 11 in both arrays passed to
        // RevCheck.
        const int outerSlots[4] = {5, 6, 11, 12};
        for (int i = 0; i < 4; ++i) {
            const int k = outerSlots[i];
            outer[i] = {r.floor.DancerX[k], r.floor.DancerY[k], engine::FacingOf(r.floor.DancerCodes[k]), r.floor.DancerCodes[k]};
        }
        // The outer cells are captured by value, so the callback keeps the position read above.
        // The first row that RevCheck accepts gives the FormID; a failed query or no fitting row
        // gives nothing.
        in.rectangleStart = [&logo, outer](int squareFormID) -> std::optional<int> {
            platform::TableCursor cur(QStringLiteral("SELECT * FROM HexForms WHERE CTForm = %1;").arg(squareFormID));
            cur.setConnection(logo.HexFmData.connection());
            if (!cur.Refresh()) return std::nullopt;
            for (; !cur.isEOF(); cur.MoveNext()) {
                const std::array<QString, 4> fields{cur.text("Dancer5"), cur.text("Dancer6"), cur.text("Dancer11"),
                                                    cur.text("Dancer12")};
                if (RevCheck(fields, outer)) return cur.field("FormID").toInt();
            }
            return std::nullopt;
        };
        in.groupLabels = [&logo](int fgroup) {
            QStringList labs;
            if (!Found([&] { logo.GroupOpen(static_cast<int16_t>(fgroup)); })) return labs;
            for (int i = 1; i <= 8; ++i) labs << logo.FmGData.text(QStringLiteral("Lab%1").arg(i));
            return labs;
        };
        Display& square = around_->SquareFloor();
        in.actCaption = [&square](int i) { return square.ActLab.exists(i) ? square.ActLab(i).Caption() : QString(); };
        in.squareArrangementCaption = [&square](int i) { return square.ArrLab.exists(i) ? square.ArrLab(i).Caption() : QString(); };
        in.hexArrangementCaption = [&r](int i) { return r.ArrLab.exists(i) ? r.ArrLab(i).Caption() : QString(); };
        QStringList routine;
        for (int i = 0; i < r.MList.ListCount(); ++i) routine << r.MList.List(i);
        // A list without two lines names what it has; an empty one the formation shown.
        in.lastLines = routine.isEmpty() ? r.FormList.Text() : LastLinesText(routine);
        const std::vector<HexEntry> entries = HexReverseEntries(in);
        lines = HexReverseLines(entries, in);
        w.CList.Clear();
        for (const HexEntry& e : entries) {
            w.CList.AddItem(e.text);
            w.CList.setItemData(w.CList.NewIndex(), e.mvID);
        }
    }
    // With Entries empty and item data of -1 in every row, no row of this list can lead Start to a
    // move.
    Entries.clear();
    w.RevList.Clear();
    for (const QString& l : lines) {
        w.RevList.AddItem(l);
        w.RevList.setItemData(w.RevList.NewIndex(), -1);
    }
    w.CList.Clear();
    w.SList.Clear();
    const double s = ScaleFactor;
    double left = 0, top = 0;
    around_->MainFrameCorner(left, top);
    showWindow(left + 9400 * s, top + 800 * s, around_->LabelPanelsWidth());
}

// Blocks until the window is hidden. A width of 0 or less keeps the width the window has, while
// the height is always scaled from 8430.
void ReverseCalling::showWindow(double left, double top, double width) {
    RevFrame& w = around_->Window();
    w.Move(left, top, width > 0 ? width : w.Width(), 8430 * ScaleFactor);
    w.ShowModal(d, *this);
}

// ---- A call danced backwards ---------------------------------------------------------------------------------

void ReverseCalling::RevExe() {
    // finish and RevTurn set state 8, or 12 for an arky call, so a call in either state means the
    // step has to be ended and not another one started.
    if (d.floor.FloorState == 8 || d.floor.FloorState == 12) {
        if (running_) End();
        else d.floor.FloorState = 0;   // no reverse step under way: nothing to finish
        return;
    }
    Start();
}

// Tries every candidate start for the chosen move, first without arky and then, if the user
// agrees, with it. A rejected candidate leads to the next one, an accepted one to finish, and a
// failed one ends the whole search with the old position put back.
void ReverseCalling::Start() {
    if (d.IsRectangle() || running_ || d.floor.FloorState > 0) return;
    RevFrame& w = around_->Window();
    const int row = w.RevList.ListIndex();
    // The rebuilt routine continues from the kept line, so a line above it must exist and the
    // index must still lie inside the list.
    if (KeptLine < 1 || KeptLine >= d.MList.ListCount() || row < 0) return;
    const int entryIndex = w.RevList.ItemData(row);
    if (entryIndex < 0 || entryIndex >= static_cast<int>(Entries.size())) return;
    const ReverseEntry entry = Entries[static_cast<size_t>(entryIndex)];
    Hourglass busy;

    // The present position.
    saved_ = {};
    // The pattern takes the first digit of each dancer code in cell order; tryCandidate builds a
    // string in the same order to compare with it.
    for (int k = 1; k <= 8; ++k) {
        saved_.cells[k] = {d.floor.DancerX[k], d.floor.DancerY[k], d.floor.DancerCodes[k], d.floor.DancerIDs[k]};
        saved_.pattern += d.floor.DancerCodes[k].left(1);
    }
    saved_.arrangement = d.Arrangement;
    saved_.activeCode = d.floor.ActiveCode;
    saved_.flip = d.floor.FloorFlip;
    saved_.formID = static_cast<int16_t>(Tag(d.FormList));

    const int32_t M = entry.mvID;
    // A move ID is the call number times 1000 plus the start FormID: 123045 splits into call 123
    // and formation 45.
    const int callID = M / 1000;
    const int S = M - callID * 1000;
    const QString H = entry.head();
    const int F = Tag(d.FormList);
    d.OpenMove(M);
    if (CancelFlag) {
        CancelFlag = 0;
        d.VBeep(1);
        return;
    }
    const QString code = d.MoveCursor().text("Move");
    // When the head is not bound to an arrangement, tryCandidate may accept an end position whose
    // pattern differs from the present one.
    const bool headFree = !ArrangementBound(H, callID);
    bool tried = false;
    for (bool arky : {false, true}) {
        if (arky) {
            // The call line above the entry, and the entry itself, in the question.
            QString callLine;
            for (int i = row - 1; i >= 0; --i)
                if (!w.RevList.List(i).left(3).trimmed().isEmpty()) {
                    callLine = w.RevList.List(i);
                    break;
                }
            const int answer = askMessage(QStringLiteral("Could not find a suitable start arrangement for\r\n") + callLine +
                                              QStringLiteral("\r\n") + w.RevList.List(row).trimmed() +
                                              QStringLiteral("\r\n\r\nTry Arky?"),
                                          QStringLiteral("0002123"), MessageInput);
            // Any answer but 6 leaves the loop, and the position is put back below if a candidate
            // had been tried.
            if (answer != 6) break;
        }
        for (const Candidate& c : Candidates(code, H, callID, arky, F)) {
            tried = true;
            const Try t = tryCandidate(c, M, code, callID, S, arky, headFree);
            if (t == Try::Failed) {
                abandon();
                return;
            }
            if (t == Try::Accepted) {
                finish(callID, M, S, arky, w.RevList.List(row));
                return;
            }
        }
    }
    // Each try leaves the floor in the candidate's start formation, so it has to be restored.
    // Without a try nothing has moved and the blink is enough.
    if (tried) putBack(true);
    else d.VBeep(1);
}

// Sets up the start formation, computes the call forwards without drawing it and compares the last
// frame with saved_. Rejected means that the pattern does not match and may not differ; Failed
// means that the call gave no usable frames or left a dancer on no present place. Both leave the
// floor changed, so the caller must put it back or set up the next candidate.
ReverseCalling::Try ReverseCalling::tryCandidate(const Candidate& c, int32_t mvID, const QString& code, int callID,
                                                 int startFormID, bool arky, bool headFree) {
    // The start formation in the candidate's arrangement, both rotations and sequences 1.
    const int16_t flip = static_cast<int16_t>(c.flipBack ? (saved_.flip + 3) % 4 : saved_.flip);
    // With flipBack the flip goes one step back in the circle 0..3: a saved 2 gives (2 + 3) % 4 =
    // 1, and a saved 0 gives 3.
    d.floor.FloorFlip = flip;
    d.FlipClick(flip);
    d.ChArrLab(static_cast<int16_t>(c.arrangement));
    d.RotClick(1);
    d.RotClick(3);
    d.BClick(1);
    d.GClick(1);
    CallingMode = 0;
    if (asym_ && (asym_->asymCalling.isOpen() || asym_->YFrame.Visible())) asym_->YOpen(0);
    AsymWindowOpen = 0;
    Tables& logo = tables();
    int16_t group = 0;
    if (Found([&] { logo.FormOpen(static_cast<int16_t>(startFormID)); }))
        group = static_cast<int16_t>(logo.FmData.field("FGroup").toInt());
    // The former value is put back, not 0, so that events already suppressed by a caller stay
    // suppressed.
    const int16_t keepSuppress = SuppressEvents;
    SuppressEvents = -1;
    d.ListFGroups(group);
    d.ListSForms(static_cast<int16_t>(startFormID));
    SuppressEvents = keepSuppress;
    d.actives.arky = arky;
    d.floor.ArkyLit = arky;
    d.ShowActives(c.head);
    // Stays set over both ShowState and GetCall and is cleared before the first return below, so a
    // failed try does not leave the floor silent.
    d.SilentStep = 1;
    d.floor.ReplayFlag = -1;
    d.ShowState(0);
    d.floor.ReplayFlag = 0;
    for (int k = 1; k <= 8; ++k) {
        // Frame 1 is read back as the position the call starts from. A negative facing gives no
        // new code, and the cell keeps the one it has.
        const FrameCell f = FrameBuffer.at(1, k);
        d.floor.DancerX[k] = f.x;
        d.floor.DancerY[k] = f.y;
        if (f.facing >= 0) d.floor.DancerCodes[k] = engine::MakeDancerCode(d.floor.DancerIDs[k], f.facing);
    }
    // The call's frames, computed without drawing.
    d.floor.FloorState = 0;
    CancelFlag = 0;
    MessageResult = callID;
    d.floor.CallFrames = 0;
    d.floor.ReplayFlag = -1;
    d.GetCall(code, mvID, callID);
    d.floor.ReplayFlag = 0;
    d.SilentStep = 0;
    const int n = d.floor.CallFrames;
    // Without at least one frame, or with more than MaxCallFrames, there is no last frame to
    // compare. The cancel is consumed here so that it does not reach the next operation.
    if (CancelFlag || n < 1 || n > engine::MaxCallFrames) {
        CancelFlag = 0;
        return Try::Failed;
    }
    d.floor.FloorState = 0;
    // Each present place and facing looked up among the last frame's.
    QString Q;
    // cellOf[k] is the present cell on which the candidate's cell k ends, 0 if there is none. Q
    // grows in the order of the present cells, which makes it comparable with the pattern; a place
    // nobody reaches adds no digit, so Q comes out shorter.
    std::array<int, 9> cellOf{};
    for (int g = 1; g <= 8; ++g) {
        const SavedCell& s = saved_.cells[g];
        for (int k = 1; k <= 8; ++k) {
            const FrameCell f = FrameBuffer.at(n, k);
            // Only the frame's coordinates are snapped; the saved ones are compared as they stand.
            // Place and facing must both agree.
            if (engine::Snap(f.x) == s.x && engine::Snap(f.y) == s.y && f.facing == engine::FacingOf(s.code)) {
                Q += QString::number(d.floor.DancerIDs[k]).left(1);
                cellOf[k] = g;
                break;
            }
        }
    }
    // Arky and a free head waive the digits only. The loop below still demands that all eight
    // cells end on a present place.
    if (!(Q == saved_.pattern || arky || headFree)) return Try::Rejected;
    // Accepted: every cell ends on a present place, with the dancer who stands there now.
    for (int k = 1; k <= 8; ++k)
        if (cellOf[k] == 0) return Try::Failed;
    // If cell 3 ends where present cell 5 stands, cellOf[3] is 5 and cell 3 takes the ID and code
    // of present cell 5. Played backwards, its path then moves the dancer who is standing there
    // now.
    for (int k = 1; k <= 8; ++k) {
        const SavedCell& s = saved_.cells[cellOf[k]];
        const FrameCell f = FrameBuffer.at(n, k);
        d.floor.DancerX[k] = engine::Snap(f.x);
        d.floor.DancerY[k] = engine::Snap(f.y);
        d.floor.DancerIDs[k] = s.id;
        d.floor.DancerCodes[k] = s.code;
    }
    return Try::Accepted;
}

// Turns the accepted call's frames round, prepares its number, name and beats for the routine and
// starts the timer. The routine itself stays untouched until End.
void ReverseCalling::finish(int callID, int32_t, int startFormID, bool arky, const QString& entryLine) {
    const int n = d.floor.CallFrames;
    // Frames n - 1 .. 0 become 1 .. n: the dancers move from where they stand to the start.
    for (int k = 1; k <= 8; ++k) {
        std::vector<FrameCell> reversed(static_cast<size_t>(n));
        // Read into a copy, because reversing in place would overwrite frames still to be read.
        // With n = 4, frames 3, 2, 1, 0 become 1, 2, 3, 4; the old frame 4 drops out, as the
        // dancers already stand there.
        for (int f = 0; f < n; ++f) reversed[static_cast<size_t>(f)] = FrameBuffer.at(n - 1 - f, k);
        for (int f = 1; f <= n; ++f) FrameBuffer.at(f, k) = reversed[static_cast<size_t>(f - 1)];
    }
    LastCallID = QString::number(callID).rightJustified(3, u'0');
    d.WLab(2).setTag(LastCallID);
    Tables& logo = tables();
    QString name, beats;
    if (Found([&] { logo.CallOpen(static_cast<int16_t>(callID)); })) {
        name = logo.ClData.text("Name");
        beats = d.BeatsOf(logo.ClData);
    }
    // The words before "from" become the start of the call's name: a row "BOYS from ..." and a
    // call RUN give "BOYS RUN". A row without "from" is used whole.
    const int from = entryLine.indexOf(QStringLiteral("from"));
    d.CallName = (from >= 0 ? entryLine.left(from) : entryLine).trimmed() + u' ' + name;
    // One or two characters are read as a number; a longer text goes to ChkBeats with the start
    // formation, and the result is picked up from MessageResult.
    if (beats.trimmed().isEmpty()) d.CallBeats = 0;
    else if (beats.size() <= 2) d.CallBeats = static_cast<int16_t>(beats.trimmed().toInt());
    else {
        d.ChkBeats(beats, static_cast<int16_t>(startFormID));
        d.CallBeats = static_cast<int16_t>(MessageResult);
    }
    // Set before the timer starts, since RevExe ends a step only while running_ is true and
    // otherwise just resets the state.
    running_ = true;
    turning_ = false;
    FrameIndex = 0;
    d.floor.FloorState = static_cast<int16_t>(arky ? 12 : 8);
    d.StartTimer();
}

// Undoes the tries from saved_. The cells come first, because the frame and the formation state
// below are derived from them; blink signals that no candidate fitted.
void ReverseCalling::putBack(bool blink) {
    for (int k = 1; k <= 8; ++k) {
        const SavedCell& s = saved_.cells[k];
        d.floor.DancerX[k] = s.x;
        d.floor.DancerY[k] = s.y;
        d.floor.DancerCodes[k] = s.code;
        d.floor.DancerIDs[k] = s.id;
    }
    d.floor.FloorState = 0;
    d.floor.ReplayFlag = 0;
    if (blink) d.VBeep(1);
    // The lists, the flip and the state of the formation the dancers stand in again.
    Tables& logo = tables();
    int16_t group = 0;
    if (Found([&] { logo.FormOpen(saved_.formID); })) group = static_cast<int16_t>(logo.FmData.field("FGroup").toInt());
    // The lists are refilled without events, so that no selection handler acts on a half restored
    // floor.
    const int16_t keepSuppress = SuppressEvents;
    SuppressEvents = -1;
    d.ListFGroups(group);
    d.ListSForms(saved_.formID);
    SuppressEvents = keepSuppress;
    d.FormList.setTag(QString::number(saved_.formID));
    d.floor.FloorFlip = saved_.flip;
    d.FlipClick(saved_.flip);
    d.actives.arky = false;
    d.floor.ArkyLit = false;
    for (int k = 1; k <= 8; ++k)
        FrameBuffer.at(0, k) = FrameCell{d.floor.DancerX[k], d.floor.DancerY[k], engine::FacingOf(d.floor.DancerCodes[k])};
    d.GetFormation(saved_.formID);
    // A cancel left by GetFormation would otherwise count against the next operation.
    CancelFlag = 0;
    d.ShowActives(QString::number(saved_.activeCode));
    d.ChArrLab(saved_.arrangement);
    // The floor positioned on the record of the line before the kept one.
    if (KeptLine >= 1) routine_->InitMod(static_cast<int16_t>(KeptLine - 1));
    d.Repaint();
}

// The way out after a failed try: the registers a try works with are reset by force, then the
// position is restored without a blink.
void ReverseCalling::abandon() {
    d.floor.FloorState = 0;
    d.floor.ReplayFlag = 0;
    SuppressEvents = 0;
    putBack(false);
}

// ---- A generic turn reversed ---------------------------------------------------------------------------------

void ReverseCalling::RevTurn(int16_t index) {
    if (d.IsRectangle() || running_ || d.floor.FloorState > 0) return;
    const int F = Tag(d.FormList);
    if (F == 0) return;
    Tables& logo = tables();
    // Formations marked with an Asym value above 0 are refused like unknown ones, with a blink and
    // before anything on the floor has changed.
    if (!Found([&] { logo.FormOpen(static_cast<int16_t>(F)); }) || logo.FmData.field("Asym").toInt() > 0) {
        d.VBeep(1);
        return;
    }
    RevFrame& w = around_->Window();
    const int sel = w.SelectedActives();
    d.floor.ReplayFlag = -1;
    d.GetTurn(index, static_cast<int16_t>(F));
    d.floor.ReplayFlag = 0;
    // Refused: the floor blinked, nothing else changes. A turn that the formation dances by a move
    // of its own runs as a call (state 1); either ends here.
    if (d.floor.FloorState != 1 && d.floor.FloorState != 2) return;
    // The turn that leads forward to the present position is the one the label names.
    static const int forward[7] = {0, 991, 0, 994, 993, 996, 995};
    // Left and right change places, and so do out and in: label 3 records 994 while MessageCode
    // becomes 993. The U-turn, 991, is its own counterpart.
    LastCallID = QString::number(forward[index]);
    MessageCode = QStringLiteral("99") + QString::number(index);
    const char* who[] = {"ALL ", "", "", "CT. ", "END "};
    // The actives index picks the prefix directly, hence the empty entries 1 and 2: index 3 with
    // label 1 gives "CT. U-TURN BACK".
    d.CallName = QString::fromLatin1(who[sel]) + (w.TLab.exists(index) ? w.TLab(index).Tag() : QString());
    d.CallBeats = static_cast<int16_t>(index == 1 ? 4 : 2);
    running_ = true;
    turning_ = true;
    // Replaces the state 1 or 2 left by GetTurn, so that RevExe recognises the turn as a reverse
    // step and ends it through End.
    d.floor.FloorState = 8;
}

// ---- The end: the routine rebuilt from the new start ------------------------------------------------------------

void ReverseCalling::End() {
    // Read before the state is cleared, because 12 is what marks the step as arky for the record
    // below.
    const bool arky = d.floor.FloorState == 12;
    d.floor.FloorState = 0;
    running_ = false;
    const int F = Tag(d.FormList);
    d.callPanel->MarkCalls(static_cast<int16_t>(F));
    d.GetFormation(static_cast<int16_t>(F));
    CancelFlag = 0;

    const routines::RoutineLines old = routine_->RoutineListLines();
    const bool onlyOpening = old.size() == 2;
    RevFrame& w = around_->Window();
    w.RevList.Clear();
    // Lets the ShowModal call that RevLoad waits in return. KeptLine decides there whether the old
    // routine comes back, so it is reset only after the new one is in place.
    w.HideWindow();

    routines::SquareStateInput in;
    // Same layout as the listed moves: turn 994 from formation 12 gives 994012.
    in.moveID = LastCallID.toInt() * 1000 + F;
    in.activeCode = d.floor.ActiveCode;
    in.activesVariant = d.actives.ActivesVariant;
    in.boysRotation = d.BoysRotation;
    in.girlsRotation = d.GirlsRotation;
    in.boysSequence = d.BoysSequence;
    in.girlsSequence = d.GirlsSequence;
    in.flip = d.floor.FloorFlip;
    in.arrangement = d.Arrangement;
    in.pairingFlag = d.actives.PairingFlag;
    in.arky = arky;
    int16_t kind = 0;
    ReverseStep step;
    step.formationText = d.FormList.Text() + u' ' + d.FormGroup.Text();
    step.arrangementText = QStringLiteral("   ") + (d.ArrLab.exists(d.Arrangement) ? d.ArrLab(d.Arrangement).Caption() : QString()) +
                           QStringLiteral("  ARR.");
    step.startRecord = routines::SquareStateRecord(in, &kind);
    step.stepText = d.CallName;
    step.beats = d.CallBeats;
    const std::optional<routines::RoutineLines> rebuilt = RoutineAfterReverse(old, KeptLine, step);
    // KeptLine stays set on this way out, which makes RevLoad put back the old routine and its
    // selection.
    if (!rebuilt) {
        askMessage(QStringLiteral("The routine will be too long (> 196 steps). The reverse call is not added."),
                   QStringLiteral("3101011"), MessageInput);
        d.MList.setListIndex(-1);
        return;
    }
    // The lines above the selection go: the routine before is the undo point.
    routine_->SetUndoTag(QString::number(KeptLine));
    routine_->ModIns(0);
    routine_->SetRoutineList(*rebuilt);
    routine_->SaveFlag(1);
    // A routine that had only its two opening lines has no state after the new step. It is taken
    // from the old second line with its first three characters replaced by "000", and ModFinish
    // closes the routine afterwards.
    if (onlyOpening) {
        // The state after the step: the present position, as the old opening record had it.
        d.StateRecord = QStringLiteral("000") + routines::RecordOfLine(old, 1).mid(3);
        routine_->ModFinish();
    }
    d.BeatLab.setCaption(QStringLiteral("0"));
    SuppressEvents = -1;
    // Selected without its event, so that the list does not react to it; the line reported as
    // positioned must be the same one.
    d.MList.setListIndex(2);
    SuppressEvents = 0;
    routine_->SetPositionedLine(2);
    Entries.clear();
    w.CList.Clear();
    // Tells RevLoad that the call was added, so it leaves the rebuilt routine and the new
    // selection alone.
    KeptLine = -1;
    turning_ = false;
}

}  // namespace reverse
