// The TIMING frame: the moves of the selected act as rows of macro blocks on a step grid. A block
// is marked by a click, dragged with the mouse or nudged with the arrow labels; Fill/Save writes
// the rows back into the moves (a gap in front of a block becomes a pause), Cap/Save pads the
// shorter moves, Copy/Cut/Paste move single blocks and Delete, Rem/L and Rem/R remove them. The
// arithmetic is in call_editor/core/Timing.
#include "call_editor/tools/TimingGrid.h"

#include "call_editor/core/MoveCode.h"
#include "call_editor/tools/EditorColours.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"

#include <cmath>

using platform::ui::Label;
namespace timing = calleditor::timing;

namespace {

constexpr uint32_t White = 0xFFFFFF;
constexpr double BlockHeight = 240;
constexpr double GridLeft = 150;     // the block area inside the frame
constexpr double GridTop = 600;

double RowTop(int row) { return 700.0 * row - 300; }

int Ask(const QString& text, const QString& code) {
    MessageResult = 0;
    MessageInput.clear();
    return askMessage(text, code);
}

}  // namespace

TimingGrid::TimingGrid(platform::ui::Frame& frame, TimingPort& editor)
    : BFrame(frame), MLab(BFrame), RowLab(BFrame), TimeLab(frame), TimeLenLab(frame), TimeSave(frame), TimeCap(frame),
      TimeClose(frame), TimeCopy(frame), TimeCut(frame), TimePL(frame), TimePR(frame), TimeRem(frame), TimeRemL(frame),
      TimeRemR(frame), ArrLL(frame), ArrL(frame), ArrR(frame), ArrRR(frame), frame_(frame), ed(editor) {}

void TimingGrid::layOut() {
    frame_.setCaption(QStringLiteral("TIMING"));
    frame_.Move(45, 0, 11900, 4515);   // its height follows the act shown
    frame_.setVisible(false);
    BFrame.setAutoRedraw(true);
    TimeLenLab.setCaption(QStringLiteral("STEPS                  APPR. BEATS"));
    TimeLenLab.Move(7200, 250, 2800, 220);
    TimeLab(0).Move(GridLeft, 250, 5000, 220);
    TimeLab(9).Move(10100, 250, 600, 220);
    TimeLab(10).Move(10750, 250, 700, 220);
    for (int k = 1; k <= 8; ++k) {
        TimeLab(k).Move(GridLeft + 400, GridTop + RowTop(k) - 250, 6000, 220);
        RowLab(k).setCaption(QString::number(k));
        RowLab(k).Move(20, RowTop(k) - 250, 300, 220);
    }
    struct Button { CommandButton* b; const char* caption; const char* tip; };
    const Button buttons[] = {{&TimeSave, "Fill/Save", "FILL GAPS WITH PAUSES AND SAVE"}, {&TimeCap, "Cap/Save", "END ALL MOVES TOGETHER"},
                              {&TimeCopy, "Copy", "COPY MARKED MACRO"},       {&TimeCut, "Cut", "CUT MARKED MACRO"},
                              {&TimePL, "Paste/L", "PASTE LEFT OF MARKED MACRO"}, {&TimePR, "Paste/R", "PASTE RIGHT OF MARKED MACRO"},
                              {&TimeRem, "Delete", "DELETE MARKED MACRO"},    {&TimeRemL, "Rem/L", "REMOVE MACROS LEFT OF MARKED"},
                              {&TimeRemR, "Rem/R", "REMOVE MACROS RIGHT OF MARKED"}, {&TimeClose, "Close", "CLOSE TIMING WINDOW"}};
    for (int i = 0; i < 10; ++i) {
        buttons[i].b->setCaption(QString::fromLatin1(buttons[i].caption));
        buttons[i].b->setToolTipText(QString::fromLatin1(buttons[i].tip));
    }
    const char* arrows[] = {"<", "<", ">", ">"};
    const char* arrowTips[] = {"MOVE 8 STEPS LEFT", "MOVE 1 STEP LEFT", "MOVE 1 STEP RIGHT", "MOVE 8 STEPS RIGHT"};
    Label* arrowLabs[] = {&ArrLL, &ArrL, &ArrR, &ArrRR};
    for (int i = 0; i < 4; ++i) {
        arrowLabs[i]->setCaption(QString::fromLatin1(arrows[i]));
        arrowLabs[i]->setToolTipText(QString::fromLatin1(arrowTips[i]));
        arrowLabs[i]->setAlignment(2);
        arrowLabs[i]->setBorderStyle(1);
        arrowLabs[i]->setBackColor(i == 0 || i == 3 ? 0xC0C0C0 : 0xE0E0E0);
    }
}

void TimingGrid::wire() {
    MLab.on(&Label::onMouseDown, [this](int i, int button, int, double x, double) {
        if (button != 1) return;
        markBlock(i);
        DragGrabX = static_cast<int>(std::lround(x));
        BlockPressed = true;
    });
    MLab.on(&Label::onMouseUp, [this](int i, int button, int, double x, double) {
        if (button != 1 || !BlockPressed || !MLab.exists(i)) return;
        BlockPressed = false;
        // The release comes to the pressed block: its point on the grid is the block's left + x.
        const double onGrid = MLab(i).Left() + x;
        const int left = static_cast<int>(std::floor((onGrid - DragGrabX) / timing::StepTwips)) * timing::StepTwips;
        if (MarkedBlock != 0 && left != static_cast<int>(std::lround(MLab(i).Left()))) DropMac(left);
    });
    BFrame.onPaint = [this] {
        // Grid lines every 8 steps, darker every 32; lines between the rows.
        const int rows = timingRowCount();
        const double bottom = RowTop(rows) + BlockHeight + 150;
        for (int step = 8; step <= 248; step += 8) {
            const bool dark = step % 32 == 0 || step == 120;
            BFrame.Line(step * 40.0, 100, step * 40.0, bottom, dark ? 0x606060 : 0xA0A0A0);
        }
        for (int k = 1; k < rows; ++k) BFrame.Line(0, 100 + 700.0 * k, 256 * 40.0, 100 + 700.0 * k, 0xA0A0A0);
    };
    TimeSave.onClick = [this] { onTimeSaveClick(); };
    TimeCap.onClick = [this] { onTimeCapClick(); };
    TimeClose.onClick = [this] { onTimeCloseClick(); };
    TimeCopy.onClick = [this] { onTimeCopyClick(); };
    TimeCut.onClick = [this] { onTimeCutClick(); };
    TimePL.onClick = [this] { MacPaste(false); };
    TimePR.onClick = [this] { MacPaste(true); };
    TimeRem.onClick = [this] {
        if (MarkedBlock != 0) MacRemove(0);
    };
    TimeRemL.onClick = [this] { MacRemove(1); };
    TimeRemR.onClick = [this] { MacRemove(2); };
    ArrLL.onClick = [this] { nudgeBlock(timing::Arrow::LeftFar); };
    ArrL.onClick = [this] { nudgeBlock(timing::Arrow::Left); };
    ArrR.onClick = [this] { nudgeBlock(timing::Arrow::Right); };
    ArrRR.onClick = [this] { nudgeBlock(timing::Arrow::RightFar); };
}

int TimingGrid::timingLastPlace() const { return ed.rectangle() ? 34 : 27; }

int TimingGrid::timingRowCount() const { return ed.rectangle() ? 6 : ed.asymmetric() ? 8 : 4; }

// ---- The grid ------------------------------------------------------------------------------------

void TimingGrid::ShowTiming() {
    if (!ed.actChosen()) return;
    const int rows = timingRowCount();
    const int places = timingLastPlace() + 1;
    const calleditor::ActParts* act = ed.readAct();
    if (!act) return;
    QList<timing::Row> laid;
    QList<int> rowSlots;
    bool cut = false;
    for (int k = 0; k < act->parts.size() && k < rows; ++k) {
        const calleditor::PreviewPart& part = act->parts[k];
        QString text = part.macros;
        if (ed.rectangle()) {
            // A code longer than its macro is offered cut to its width, once for each code.
            QString mended;
            for (const QString& code : timing::SplitCodes(text)) {
                const std::optional<QString> fix = timing::CutToWidth(code);
                if (fix && Ask(QStringLiteral("Error:\r\n") + code + QStringLiteral("\r\nFix:\r\n") + *fix, QStringLiteral("5082123")) == 6) {
                    mended += *fix;
                    cut = true;
                } else {
                    mended += code;
                }
            }
            text = mended;
        }
        QString reason;
        const std::optional<timing::Row> row = timing::LayRow(text, places, &reason);
        if (!row) {
            Ask(reason, QStringLiteral("5161011"));
            return;
        }
        laid.append(*row);
        rowSlots.append(part.slot);
    }
    TimingRows = laid;
    MarkedBlock = 0;
    for (int k = 0; k <= 10; ++k) TimeLab(k).setCaption(QString());
    for (int k = 1; k <= 8; ++k) {
        TimeLab(k).setTag(k <= rowSlots.size() ? QString::number(rowSlots[k - 1]) : QString());
        TimeLab(k).setVisible(k <= rows);
        RowLab(k).setVisible(k <= rows);
        if (const calleditor::MoveSlot* s = k <= rowSlots.size() ? ed.moveTable().at(rowSlots[k - 1]) : nullptr) {
            TimeLab(k).setCaption(s->moveText);
            TimeLab(0).setCaption(s->header);
        }
    }
    showBlocks();
    GetCallLen();
    const double height = ed.rectangle() ? 5235 : ed.asymmetric() ? 6600 : 4515;
    const double grid = ed.rectangle() ? 4400 : ed.asymmetric() ? 5700 : 2900;
    frame_.Move(45, 0, 11900, height);
    BFrame.Move(GridLeft, GridTop, timing::GridWidth, grid);
    const double buttonsTop = GridTop + grid + 120;
    CommandButton* buttons[] = {&TimeSave, &TimeCap, &TimeCopy, &TimeCut, &TimePL, &TimePR, &TimeRem, &TimeRemL, &TimeRemR, &TimeClose};
    for (int b = 0; b < 10; ++b) buttons[b]->Move(GridLeft + b * 1000, buttonsTop, 950, 330);
    Label* arrows[] = {&ArrLL, &ArrL, &ArrR, &ArrRR};
    for (int a = 0; a < 4; ++a) arrows[a]->Move(GridLeft + 8300 + a * 420, buttonsTop + 400, 380, 300);
    frame_.setVisible(true);
    frame_.ZOrder(0);
    BFrame.Refresh();
    if (cut) {
        CallEditorUnsaved = -1;
        onTimeSaveClick();
    }
}

void TimingGrid::showBlocks() {
    const int rows = timingRowCount();
    const int places = timingLastPlace() + 1;
    for (int r = 1; r <= rows; ++r) {
        const timing::Row* row = r <= TimingRows.size() ? &TimingRows[r - 1] : nullptr;
        for (int p = 0; p < places; ++p) {
            const int index = r * 100 + p;
            const bool used = row && p < row->size();
            if (!used) {
                if (MLab.exists(index)) MLab(index).setVisible(false);
                continue;
            }
            const timing::Block& b = (*row)[p];
            Label& l = MLab(index);
            l.setBorderStyle(1);
            l.setAlignment(2);
            l.setCaption(timing::BlockCaption(b.code));
            l.setTag(b.code);
            const int steps = timing::CodeSteps(b.code).value_or(b.steps());
            QString tip = timing::BlockName(b.code[0]) + u' ' + QString::number(steps) + QStringLiteral(" STEPS");
            if (ed.rectangle()) tip = QString::number(index) + u' ' + tip;
            l.setToolTipText(tip);
            l.setBackColor(index == MarkedBlock ? calleditor::SelectedColour : White);
            l.Move(b.left, RowTop(r), b.width, BlockHeight);
            l.setVisible(true);
        }
    }
}

void TimingGrid::markBlock(int index) {
    MarkedBlock = static_cast<int16_t>(index);
    MLab.forEach([](int, Label& l) { l.setBackColor(White); });
    if (MLab.exists(index)) MLab(index).setBackColor(calleditor::SelectedColour);
}

void TimingGrid::GetCallLen() {
    const int length = timing::ActLength(TimingRows);
    TimeLab(9).setCaption(QString::number(length));
    TimeLab(10).setCaption(timing::BeatsText(length, ed.rectangle()));
}

void TimingGrid::DropMac(double x) {
    const int r = MarkedBlock / 100, p = MarkedBlock % 100;
    if (MarkedBlock == 0 || r < 1 || r > TimingRows.size()) return;
    timing::DropBlock(TimingRows[r - 1], p, static_cast<int>(std::lround(x)));
    showBlocks();
    GetCallLen();
}

void TimingGrid::nudgeBlock(timing::Arrow arrow) {
    const int r = MarkedBlock / 100, p = MarkedBlock % 100;
    if (MarkedBlock == 0 || r < 1 || r > TimingRows.size()) return;
    if (!timing::Nudge(TimingRows[r - 1], p, arrow, timingLastPlace())) return;
    CallEditorUnsaved = -1;
    showBlocks();
    GetCallLen();
}

// ---- The edits -----------------------------------------------------------------------------------

// The first row whose written move the move reader would refuse (a row emptied by the removals,
// a code that begins no macro): "Move k cannot be written: why." Empty when every row is readable.
static QString UnwritableRow(const QList<timing::Row>& rows, bool rectangle) {
    for (int k = 1; k <= rows.size(); ++k)
        if (const auto fault = calleditor::FindMacroFault(timing::FillRow(rows[k - 1]).text, rectangle))
            return QStringLiteral("Move ") + QString::number(k) + QStringLiteral(" cannot be written: ") + fault->reason + u'.';
    return {};
}

void TimingGrid::onTimeSaveClick() {
    const QString refused = UnwritableRow(TimingRows, ed.rectangle());
    if (!refused.isEmpty()) {
        Ask(refused, QStringLiteral("5161011"));
        return;
    }
    for (int k = 1; k <= TimingRows.size(); ++k) {
        calleditor::MoveSlot* s = ed.moveTable().at(TimeLab(k).Tag().toInt());
        if (!s) break;
        const timing::Written w = timing::FillRow(TimingRows[k - 1]);
        s->macros = w.text;
        s->steps = static_cast<int16_t>(w.steps);
    }
    CallEditorUnsaved = -1;
    ShowTiming();
}

void TimingGrid::onTimeCapClick() {
    // The pads go onto the stored moves: blocks moved but not written would be lost by the redraw.
    for (int k = 1; k <= TimingRows.size(); ++k) {
        const calleditor::MoveSlot* s = ed.moveTable().at(TimeLab(k).Tag().toInt());
        if (s && timing::FillRow(TimingRows[k - 1]).text != s->macros) {
            Ask(QStringLiteral("Blocks have been moved -write them with Fill/Save before Cap/Save!"), QStringLiteral("5161011"));
            return;
        }
    }
    const int length = timing::ActLength(TimingRows);
    for (int k = 1; k <= TimingRows.size(); ++k) {
        calleditor::MoveSlot* s = ed.moveTable().at(TimeLab(k).Tag().toInt());
        if (!s) break;
        const int d = length - timing::RowEnd(TimingRows[k - 1]);
        if (d > 0) {
            s->macros += QStringLiteral("P") + QString::number(d).rightJustified(3, u'0');
            s->steps = static_cast<int16_t>(s->steps + d);
        }
    }
    CallEditorUnsaved = -1;
    ShowTiming();
}

void TimingGrid::onTimeCloseClick() {
    for (const timing::Row& row : TimingRows)
        if (!timing::RowClosed(row)) {
            Ask(QStringLiteral("Check Moves -you must close the gaps before you continue!"), QStringLiteral("5161011"));
            return;
        }
    frame_.setVisible(false);
}

void TimingGrid::onTimeCopyClick() {
    if (MarkedBlock == 0 || !MLab.exists(MarkedBlock)) return;
    if (Ask(QStringLiteral("Copy the marked Macro in Move ") + QString::number(MarkedBlock / 100) + QStringLiteral(" to the ClipBoard?"),
            QStringLiteral("5162123")) != 7)
        TimeCopy.setTag(MLab(MarkedBlock).Tag());
}

void TimingGrid::onTimeCutClick() {
    if (MarkedBlock == 0 || !MLab.exists(MarkedBlock)) return;
    if (Ask(QStringLiteral("Remove the marked Macro in Move ") + QString::number(MarkedBlock / 100) +
                QStringLiteral(" and copy it to the Clipboard?"),
            QStringLiteral("5162123")) == 7)
        return;
    TimeCopy.setTag(MLab(MarkedBlock).Tag());
    MacRemove(0);
}

void TimingGrid::MacRemove(int16_t mode) {
    const int r = MarkedBlock / 100, p = MarkedBlock % 100;
    if (MarkedBlock != 0 && r >= 1 && r <= TimingRows.size()) {
        QList<timing::Row> after = TimingRows;
        timing::RemoveBlocks(after[r - 1], p, mode);
        if (after[r - 1].isEmpty()) {
            Ask(QStringLiteral("Move ") + QString::number(r) +
                              QStringLiteral(" keeps at least one macro -remove the move from the list instead."),
                          QStringLiteral("5161011"));
            return;
        }
        TimingRows = after;
    }
    MarkedBlock = 0;
    onTimeSaveClick();
}

void TimingGrid::MacPaste(bool right) {
    const int r = MarkedBlock / 100, p = MarkedBlock % 100;
    if (MarkedBlock == 0 || r < 1 || r > TimingRows.size()) return;
    const QString code = TimeCopy.Tag();
    if (code.isEmpty()) {
        Ask(QStringLiteral("Nothing to paste."), QStringLiteral("5161011"));
        return;
    }
    timing::Row row = TimingRows[r - 1];
    if (timing::PasteBlock(row, p, code, right, timingLastPlace()) == timing::PasteResult::Overflow) {
        Ask(QStringLiteral("Overflow -cannot paste."), QStringLiteral("5161011"));
        return;
    }
    if (!ed.rectangle()) {
        const QString steps = QString::number(timing::CodeSteps(code).value_or(0));
        const QString side = right ? QStringLiteral(" to the Right of marked element in Move ") : QStringLiteral(" to the Left of marked element in Move ");
        if (Ask(QStringLiteral("Insert ") + timing::BlockName(code[0]) + u' ' + steps + QStringLiteral(" STEPS") + side + QString::number(r) +
                    QStringLiteral(" ?"),
                QStringLiteral("5162123")) == 7)
            return;
    }
    TimingRows[r - 1] = row;
    MarkedBlock = 0;
    GetCallLen();
    onTimeSaveClick();
}
