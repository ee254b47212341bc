// PrintFrame: a routine's own printed text (the text editor, storing and dropping it, composing a
// routine's text into a field) and the print sheets (layouts, fields, selector, font, printer,
// printing). The texts and pages are made by the plain functions of routines/RoutineText.
//
// A page is drawn from the shown sheet's values (fields, places, texts, font) straight onto the
// printer at the printed size: the window itself never changes for a print.
#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "routines/PrintFrame.h"
#include "routines/PrintFrameHost.h"
#include "routines/RoutinePanel.h"
#include "shell/database/Tables.h"
#include "routines/RoutineText.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {
// Fills, measures and prints the fields of the print sheets, and runs the routine text editor on
// top of them. Both work on the PTxt boxes, where index 0 is the editor and the other indexes are
// sheet number times ten plus field number. CurrentLayout, SelectedField and TextEditing are the
// shared state: ShowPage sets the first two, and InsertText relies on them to find its target.
// EditText(0) opens the editor and fills it through InsertText; the other modes close it, after
// storing or emptying the row's Text where asked.
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Overflow = 0xE0FFFF;   // light yellow: the text does not fit its field

int Ask(const QString& text, const QString& code) { return askMessage(text, code, MessageInput); }
}  // namespace

// ---- Fields ------------------------------------------------------------------------------------------------

bool PrintFrame::printFieldExists(int index) const {
    // Index 23 is field 3 of sheet 2 and exists if that sheet has at least three fields. Index 20
    // fails, because field numbers start at 1.
    if (index == 0) return true;
    const routines::PrintLayout* l = routines::LayoutOf(index / 10);
    return l && index % 10 >= 1 && index % 10 <= int(l->fields.size());
}

platform::PrintFont PrintFrame::fieldFont(int index) {
    FieldBox& f = PTxt(index);
    platform::PrintFont font;
    font.family = f.FontName();
    // The box holds a font enlarged for the screen. At a ScaleFactor of 1.5, a box size of 15 is
    // returned as 10 points, and setFieldFont multiplies it back. Code that measures text against
    // a box on screen has to scale the points again.
    font.points = f.FontSize() / ScaleFactor;
    font.bold = f.FontBold();
    font.italic = f.FontItalic();
    font.underline = f.FontUnderline();
    font.strikeOut = f.FontStrikethru();
    font.colour = f.ForeColor();
    return font;
}

void PrintFrame::setFieldFont(int index, const platform::PrintFont& font) {
    FieldBox& f = PTxt(index);
    f.setFontName(font.family);
    f.setFontSize(font.points * ScaleFactor);
    f.setFontBold(font.bold);
    f.setFontItalic(font.italic);
    f.setFontUnderline(font.underline);
    f.setFontStrikethru(font.strikeOut);
    f.setForeColor(font.colour);
}

void PrintFrame::markSelectedField(int index) {
    // The border is taken off the fields of every sheet, hidden ones too, so that no earlier
    // selection stays framed. Index 0 therefore just removes the mark.
    for (const routines::PrintLayout& l : routines::PrintLayouts())
        for (int k = 1; k <= int(l.fields.size()); ++k) PTxt(routines::FieldIndex(l.number, k)).setBorderStyle(0);
    if (index > 0 && printFieldExists(index)) PTxt(index).setBorderStyle(1);
}

void PrintFrame::onPTxtClick(int16_t index) {
    // The selection is dropped first, so an index of 0 or one without a field leaves nothing
    // selected.
    SelectedField = 0;
    markSelectedField(0);
    if (index > 0 && printFieldExists(index)) {
        SelectedField = index;
        markSelectedField(index);
        PTxt(index).SetFocus();
    }
}

void PrintFrame::onPTxtChange(int16_t index) {
    if (!printFieldExists(index)) return;
    // A field wraps its lines: it never stands scrolled sideways (as a cursor at a line's end
    // at the right edge would leave it), so that it shows what the page prints.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(PTxt(index).widget())) area->horizontalScrollBar()->setValue(0);
    // Just the selected field is measured. A field changed while it is not selected keeps its
    // colour, and the editor at index 0 is not coloured here.
    if (index == 0 || index != SelectedField) return;
    FieldBox& f = PTxt(index);
    QString text = f.Text();
    // A closing line break would be measured as one more empty line and could report an overflow
    // that is not there. One break is dropped, further ones still count.
    if (text.endsWith(u'\n')) text.chop(1);
    platform::PrintFont font = fieldFont(index);
    // The box's width and height are screen sizes, so the font has to be at screen scale as well.
    font.points *= ScaleFactor;
    const double needed = platform::TextHeightTwips(font, f.Width(), f.TextMarginTwips(), text);
    f.setBackColor(needed > f.Height() && !TextEditing ? Overflow : White);
}

void PrintFrame::ClearText(int16_t index) {
    // Zero or less means all fields of all sheets, which is what button 9 does when no field is
    // selected. The editor's own text is not touched by either path.
    if (index > 0) {
        if (!printFieldExists(index)) return;
        PTxt(index).setText(QString());
        PTxt(index).setBackColor(White);
        return;
    }
    for (const routines::PrintLayout& l : routines::PrintLayouts())
        for (int k = 1; k <= int(l.fields.size()); ++k) {
            FieldBox& f = PTxt(routines::FieldIndex(l.number, k));
            f.setText(QString());
            f.setBackColor(White);
        }
}

// ---- Layouts -------------------------------------------------------------------------------------------------

void PrintFrame::onLOptClick(int16_t n) {
    // Code that sets the option inside whileFilling changes the button without turning the page,
    // and then calls Configure itself.
    if (Filling) return;
    ShowPage(n);
}

void PrintFrame::ShowPage(int16_t n) {
    const routines::PrintLayout* l = routines::LayoutOf(n);
    if (!l) return;
    for (int i = 1; i <= routines::LayoutCount; ++i) PFrame(i).setVisible(false);
    PFrame(n).Move(5250 * ScaleFactor, 0);
    PFrame(n).setVisible(true);
    PFrame(n).ZOrder(0);
    CurrentLayout = n;
    LayoutFields = int16_t(PFrame(n).Tag().toInt());
    SelectedField = int16_t(routines::FieldIndex(n, 1));
    CmdLab(4).setCaption(QStringLiteral("1"));
    // While the editor is open, selection 0 on sheet 1 makes InsertText write into the editor.
    // Turning to another sheet selects that sheet's first field, and inserted text goes there
    // instead.
    if (TextEditing && n == 1) {
        SelectedField = 0;   // the text editor receives the composed text
        return;
    }
    markSelectedField(SelectedField);
    PTxt(SelectedField).SetFocus();
}

// ---- Font, printer and printing ----------------------------------------------------------------------------

void PrintFrame::FontScale() {
    // The dialog starts from the first field of the shown sheet, or of sheet 1 when none is shown.
    platform::PrintFont font = fieldFont(routines::FieldIndex(CurrentLayout > 0 ? CurrentLayout : 1, 1));
    if (!platform::Ports::printer().chooseFont(font)) return;   // cancelled: nothing changes
    // The chosen font goes to the fields of every sheet, not just the shown one. The editor keeps
    // its own font.
    for (const routines::PrintLayout& l : routines::PrintLayouts())
        for (int k = 1; k <= int(l.fields.size()); ++k) setFieldFont(routines::FieldIndex(l.number, k), font);
    FName.setCaption(font.family);
    FSize.setCaption(QString::number(font.points));
    // A new font changes the height the text needs, so the selected field's overflow colour is
    // worked out again.
    if (SelectedField > 0) onPTxtChange(SelectedField);
}

void PrintFrame::PrintText() {
    const routines::PrintLayout* l = routines::LayoutOf(CurrentLayout);
    if (!l) return;   // no sheet shown
    std::vector<routines::ShownField> shown;
    for (int k = 1; k <= int(l->fields.size()); ++k)
        shown.push_back({l->fields[size_t(k - 1)], PTxt(routines::FieldIndex(CurrentLayout, k)).Text()});
    FieldBox& first = PTxt(routines::FieldIndex(CurrentLayout, 1));
    // The whole page takes the font and margin of the sheet's first field, in unscaled points, so
    // the window's scale does not affect the print.
    const platform::PrintPage page = routines::LayoutPage(shown, fieldFont(first.Index()), first.TextMarginTwips());
    platform::Printer& printer = platform::Ports::printer();
    const QSizeF paper = printer.printableTwips();
    // The question comes up just when something would be cut off, and an answer other than 1 ends
    // the print.
    if (routines::PageCutAtPaperEdge(page, paper.width(), paper.height()) &&
        Ask(QStringLiteral("Part of the sheet lies outside the printable area of the paper and will be cut off.\r\n\r\n"
                           "Print anyway?"),
            QStringLiteral("3123031")) != 1)
        return;
    QString error;
    if (!printer.print(page, &error))
        Ask(QStringLiteral("Could not print the page!\r\n\r\n") + error, QStringLiteral("3121011"));
}

// ---- Routine texts -------------------------------------------------------------------------------------------

bool PrintFrame::findSelectedRow() {
    // Collection routines are read only and have no row of their own in the floor's table.
    if (ChoreoSource() || ModList.Tag().isEmpty()) return false;
    // The cursor is shared with the library lists, so it is set anew here rather than searched
    // within the rows a list last selected.
    SetPrtData(QString());
    platform::TableCursor& prt = tables().PrtData;
    // On true the cursor stands on the row, and callers read or edit PrtData directly. They must
    // not move it in between.
    return prt.FindFirst(QStringLiteral("ModID = ") + QString::number(ModList.Tag().toInt())) && !prt.NoMatch();
}

void PrintFrame::InsertText() {
    // Without a selection the target comes from the sheet and the selector's caption: sheet 2 with
    // caption 3 gives field 23.
    if (SelectedField == 0 && TextEditing == 0)
        SelectedField = int16_t(CurrentLayout * 10 + CmdLab(4).Caption().toInt());
    // Index 0 passes printFieldExists because the editor has it, so it needs a test of its own
    // when the editor is closed.
    if (!printFieldExists(SelectedField) || (SelectedField == 0 && !TextEditing)) return;
    FieldBox& target = PTxt(SelectedField);
    auto append = [&target](const QString& text) {
        target.setText(target.Text() + text);
        target.setSelStart(0);   // the field shows its text from the top, as the page prints it
        target.SetFocus();
        if (auto* area = qobject_cast<QAbstractScrollArea*>(target.widget())) area->horizontalScrollBar()->setValue(0);
    };
    // A stored text wins over a composed one, and the PCheck options then have no effect. Without
    // a row, or with an empty Text, the preview lines are composed below.
    if (findSelectedRow()) {
        const QString own = tables().PrtData.text("Text");
        if (!own.isEmpty()) {
            append(routines::ShownRoutineText(own));
            return;
        }
    }
    QStringList lines;
    for (int i = 0; i < PList.ListCount(); ++i) lines << PList.List(i);
    routines::ComposeOptions options;
    options.name = PCheck(0).Value() == 1;
    options.fullText = PCheck(1).Value() == 1;
    options.formation = PCheck(2).Value() == 1;
    options.editing = TextEditing != 0;
    Tables& logo = tables();
    const routines::CallNameLookup call = [&logo](int id) -> std::optional<routines::CallNames> {
        // The range is tested before the cast, since 32768 does not fit int16_t and would ask for
        // a different call. A call that is not found gives no names.
        if (id < 1 || id > INT16_MAX || !Found([&] { logo.CallOpen(int16_t(id)); })) return std::nullopt;
        return routines::CallNames{logo.ClData.text("Name"), logo.ClData.text("Spk")};
    };
    append(routines::ComposeRoutineText(lines, NTxt.Text(), options, call));
}

void PrintFrame::EditText(int16_t mode) {
    const double s = ScaleFactor;
    FieldBox& editor = PTxt(0);
    if (mode == 0) {
        PTxt(routines::FieldIndex(1, 1)).setVisible(false);
        editor.setVisible(true);
        EditLab.setVisible(true);
        // This and the selection below must be set before InsertText runs, or it would pick a
        // sheet field. The editor is emptied first because InsertText appends.
        TextEditing = -1;
        SelectedField = 0;
        markSelectedField(0);
        editor.setText(QString());
        InsertText();
        platform::PrintFont font = fieldFont(0);
        font.points *= s;
        const double needed =
            platform::TextHeightTwips(font, editor.Width(), editor.TextMarginTwips(), editor.Text());
        // At scale 1 a text needing 2000 twips gives a height of 2150. From 6780 upwards the
        // height stays at 6930.
        editor.setHeight(std::min(needed + 150 * s, 6930 * s));
        CmdBut(4).setEnabled(false);
        for (int i : {5, 13, 14}) CmdBut(i).setEnabled(true);
        return;
    }
    // Mode 2 stores the editor's text and mode 3 an empty one, after which InsertText composes the
    // text again. Mode 1 skips this block and just leaves, as does mode 3 when no row is found.
    if (mode == 2 || mode == 3) {
        if (findSelectedRow()) {
            platform::TableCursor& prt = tables().PrtData;
            const QString text = mode == 2 ? routines::StoredRoutineText(editor.Text()) : QString();
            // The chain stops at the first step that fails, and CancelUpdate then drops the edit
            // that was begun.
            if (!prt.Edit() || !prt.setField(QStringLiteral("Text"), text) || !prt.Update()) {
                prt.CancelUpdate();
                Ask(QStringLiteral("Could not save the routine text!"), QStringLiteral("3161011"));
                return;   // the editor stays open with the text
            }
            const int16_t id = int16_t(ModList.Tag().toInt());
            // The panel of the matching floor loads the routine again after the change. The
            // rectangle is asked for just when it exists, because asking would make it.
            if (!RectangleKind()) host_->routinesOf(host_->square()).LoadMod(id, 1, 0);
            else if (host_->hasRectangle()) host_->routinesOf(host_->rectangle()).LoadMod(id, 1, 0);
        } else if (mode == 2 &&
                   Ask(QStringLiteral("The text cannot be stored: no routine of the library is selected.\r\n\r\n"
                                      "Leave the editor without storing the text?"),
                       QStringLiteral("3132124")) != 6) {
            return;   // the editor stays open with the text
        }
    }
    // Leaving the editor.
    editor.setText(QString());
    CmdBut(4).setEnabled(true);
    for (int i : {5, 13, 14}) CmdBut(i).setEnabled(false);
    PTxt(routines::FieldIndex(1, 1)).setVisible(true);
    editor.setVisible(false);
    EditLab.setVisible(false);
    TextEditing = 0;
    // Sheet 1 gets its first field back as the selection, since the editor had set it to 0. On
    // another sheet the selection stays as it is.
    if (CurrentLayout == 1) {
        SelectedField = int16_t(routines::FieldIndex(1, 1));
        CmdLab(4).setCaption(QStringLiteral("1"));
        markSelectedField(SelectedField);
    }
}
