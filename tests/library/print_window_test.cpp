// The routines editor's print layout, driven through its controls: the routine-text editor
// (edit, store, drop), composing a routine's text into the fields, the layouts and their field
// selector, clearing, the font, and printing each layout to PDF files compared with the sheet
// on screen.
#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "platform/ports/FakePorts.h"
#include "platform/ports/RealPorts.h"
#include "routines/PrintFrame.h"
#include "routines/RoutineFormat.h"
#include "routines/RoutineText.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UiInput.h"
#include "tests/common/UserInput.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QScrollBar>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << qPrintable(s) << '"'; }

namespace {

// The caller's clicks: each must reach a shown, enabled control.
#define TAP(c) ASSERT_TRUE(userinput::Click(c))
#define TAP_BOX(c) ASSERT_TRUE(userinput::ClickBox(c))
#define TAP_TEXT(c) ASSERT_TRUE(ClickText(c))

// A click into a text box's writing area.
bool ClickText(platform::ui::TextBox& box) {
    auto* area = qobject_cast<QAbstractScrollArea*>(box.widget());
    if (!area || !box.Visible() || !box.widget()->isVisible()) return false;
    QWidget* port = area->viewport();
    const QPointF at(port->width() / 2.0, port->height() / 2.0);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, port->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(Qt::NoButton),
                      Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    }
    return true;
}

class PrintSheets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(base.ok()) << qPrintable(base.error());
        ASSERT_TRUE(openProgramOn(base));
        resetFloorRegisters(1);
        MaintenanceMode = 0;
        SetUpSquareFloor();
        e = &forms().printFrame();
        e->LoadForm();
        e->show();
    }
    void TearDown() override { forms().reset(); }

    int indexOf(int modID) const {
        for (int i = 0; i < e->ModList.ListCount(); ++i)
            if (e->ModList.ItemData(i) == modID) return i;
        return -1;
    }
    // The zero sample previewed and the print layout shown.
    void previewZeroAndPrintLayout() {
        TAP_BOX(e->COpt(1));
        ASSERT_TRUE(e->COpt(1).Value());
        ASSERT_TRUE(userinput::ClickRow(e->ModList, indexOf(-12)));
        ASSERT_EQ(e->PList.ListCount(), 8);
        TAP(e->CmdBut(2));   // "Print..."
        ASSERT_GT(e->Width(), 10000);
        ASSERT_EQ(e->CurrentLayout, 1);
    }
    QString field(int index) { return e->PTxt(index).Text(); }
    QString storedText(int modID) {
        platform::TableCursor c{QStringLiteral("SELECT * FROM Modules WHERE ModID = %1;").arg(modID)};
        c.setConnection(forms().logo().connection());
        if (!c.Refresh() || c.isEOF()) return QStringLiteral("<none>");
        return c.text("Text");
    }
    QStringList previewLines() {
        QStringList l;
        for (int i = 0; i < e->PList.ListCount(); ++i) l << e->PList.List(i);
        return l;
    }

    FixtureBase base;
    platform::FakePorts fake;
    PrintFrame* e = nullptr;
};

// The ink of an image inside a rectangle, as fractions of the rectangle: left, top, right, bottom.
QRectF InkBox(const QImage& image, const QRect& r) {
    int x0 = r.right(), y0 = r.bottom(), x1 = r.left() - 1, y1 = r.top() - 1;
    for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < x0) return {};
    return QRectF(double(x0 - r.left()) / r.width(), double(y0 - r.top()) / r.height(),
                  double(x1 - x0 + 1) / r.width(), double(y1 - y0 + 1) / r.height());
}

// Whether a control is shown whole: visible, and inside every container up to its window.
bool ShownWhole(const platform::ui::Control& c) {
    const QWidget* w = c.widget();
    if (!w || !w->isVisible()) return false;
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (!w->parentWidget()->rect().contains(w->geometry())) return false;
    return true;
}

}  // namespace

TEST_F(PrintSheets, ThePrintLayoutShowsItsControlsWhole) {
    previewZeroAndPrintLayout();
    for (int i : {4, 5, 6, 7, 8, 9, 10, 11, 13, 14}) EXPECT_TRUE(ShownWhole(e->CmdBut(i))) << "CmdBut " << i;
    for (int i : {1, 2, 3, 4}) EXPECT_TRUE(ShownWhole(e->LOpt(i))) << "LOpt " << i;
    for (int i : {0, 1, 2}) EXPECT_TRUE(ShownWhole(e->PCheck(i))) << "PCheck " << i;
    for (int i : {0, 6, 9, 11, 12}) EXPECT_TRUE(ShownWhole(e->Lab(i))) << "Lab " << i;
    EXPECT_TRUE(ShownWhole(e->CmdLab(4)));
    EXPECT_TRUE(ShownWhole(e->PFrame(1)));
    EXPECT_TRUE(ShownWhole(e->PTxt(11)));
    EXPECT_TRUE(ShownWhole(e->PTxt(12)));
    // The edit layout hides them again.
    TAP(e->CmdBut(6));
    for (int i : {5, 6, 7, 8, 9, 10, 11, 13, 14}) EXPECT_FALSE(ShownWhole(e->CmdBut(i))) << "CmdBut " << i;
    EXPECT_FALSE(ShownWhole(e->PFrame(1)));
}

TEST_F(PrintSheets, CopyTextComposesIntoTheSelectedFieldWithTheOptions) {
    MessageScript answers;
    previewZeroAndPrintLayout();
    const QStringList lines = previewLines();
    const QString name = e->NTxt.Text();
    TAP(e->CmdBut(8));   // "Copy Text" to field 1
    const QStringList full = field(11).split(u'\n');
    ASSERT_EQ(full.size(), 2 + 2 + 4 + 2 + 1) << qPrintable(field(11));
    EXPECT_EQ(full[0], name);
    EXPECT_EQ(full[1], "");
    EXPECT_EQ(full[2], routines::RoutineLineText(lines[0]).trimmed());
    EXPECT_EQ(full[9], routines::RoutineLineText(lines[7]).trimmed());
    EXPECT_EQ(qobject_cast<QAbstractScrollArea*>(e->PTxt(11).widget())->horizontalScrollBar()->value(), 0)
        << "the field shows its lines from their start, as the page prints them";

    // Name and formations off, short names: only the steps, into field 2 chosen by the selector.
    TAP_BOX(e->PCheck(0));
    TAP_BOX(e->PCheck(2));
    TAP_BOX(e->PCheck(1));
    ASSERT_EQ(e->PCheck(0).Value() + e->PCheck(1).Value() + e->PCheck(2).Value(), 0);
    TAP(e->CmdLab(4));
    EXPECT_EQ(e->CmdLab(4).Caption(), "2");
    EXPECT_EQ(e->SelectedField, 12);
    TAP(e->CmdBut(8));
    QStringList steps;
    for (int i = 2; i <= 5; ++i) {
        const QString t = routines::RoutineLineText(lines[i]);
        steps << (t.startsWith("  ") ? "   " + t.trimmed() : t.trimmed());
    }
    EXPECT_EQ(field(12), steps.join(u'\n') + u'\n');
    TAP(e->CmdBut(8));
    EXPECT_EQ(field(12), (steps.join(u'\n') + u'\n').repeated(2)) << "copying twice appends twice";

    // The selector steps round the fields of each sheet.
    TAP(e->CmdLab(4));
    EXPECT_EQ(e->CmdLab(4).Caption(), "1");
    struct Sheet {
        int option, fields;
    } sheets[] = {{2, 1}, {3, 3}, {4, 6}, {1, 2}};
    for (const Sheet& s : sheets) {
        TAP_BOX(e->LOpt(s.option));
        ASSERT_EQ(e->CurrentLayout, s.option);
        EXPECT_TRUE(e->PFrame(s.option).Visible());
        EXPECT_EQ(e->LayoutFields, s.fields);
        QStringList seen;
        for (int i = 0; i <= s.fields; ++i) {
            TAP(e->CmdLab(4));
            seen << e->CmdLab(4).Caption();
        }
        QStringList expected;
        for (int k = 2; k <= s.fields; ++k) expected << QString::number(k);
        expected << "1";
        if (s.fields > 1) expected << "2";
        else expected << "1";
        EXPECT_EQ(seen, expected) << s.option;
    }
    // "Done" leaves the sheet; the fields keep their texts.
    TAP(e->CmdBut(6));
    EXPECT_EQ(e->CurrentLayout, 0);
    EXPECT_FALSE(e->CmdBut(11).Visible());
    e->InsertText();   // nothing is addressed without a sheet
    TAP(e->CmdBut(2));
    EXPECT_FALSE(field(11).isEmpty());
    EXPECT_TRUE(answers.shown.isEmpty());
}

TEST_F(PrintSheets, ARoutinesOwnTextIsEditedStoredAndDropped) {
    MessageScript answers;
    previewZeroAndPrintLayout();
    TAP(e->CmdBut(4));   // "Edit"
    ASSERT_EQ(e->TextEditing, -1);
    EXPECT_TRUE(e->PTxt(0).Visible());
    EXPECT_TRUE(e->EditLab.Visible());
    EXPECT_FALSE(e->PTxt(11).Visible());
    EXPECT_FALSE(e->CmdBut(4).Enabled());
    EXPECT_TRUE(e->CmdBut(13).Enabled());
    const QString composed = e->PTxt(0).Text();
    EXPECT_FALSE(composed.startsWith(e->NTxt.Text())) << "the editor never starts with the name";
    EXPECT_TRUE(composed.startsWith(routines::RoutineLineText(e->PList.List(0)).trimmed()));
    EXPECT_LE(e->PTxt(0).Height(), 6930);

    // The caller types, then saves: the row keeps the text trimmed with one CR LF.
    e->PTxt(0).SetFocus();
    e->PTxt(0).setSelStart(0);
    uiinput::Type(e->PTxt(0), "  MY OWN OPENER\n");
    TAP(e->CmdBut(13));
    EXPECT_EQ(storedText(-12), "MY OWN OPENER\r\n" + QString(composed).trimmed().replace("\n", "\r\n") + "\r\n");
    EXPECT_EQ(e->TextEditing, 0);
    EXPECT_FALSE(e->PTxt(0).Visible());
    EXPECT_TRUE(e->PTxt(11).Visible());
    EXPECT_EQ(e->PList.ListCount(), 8) << "previewed again";

    // "Copy Text" copies the own text whatever the options say.
    TAP_BOX(e->PCheck(0));
    TAP(e->CmdBut(8));
    EXPECT_TRUE(field(11).startsWith("MY OWN OPENER\n")) << qPrintable(field(11));
    TAP(e->CmdBut(9));   // "Clear" the selected field
    EXPECT_EQ(field(11), "");

    // "Restore" drops it; the text is composed from the lines again.
    TAP(e->CmdBut(4));
    EXPECT_TRUE(e->PTxt(0).Text().startsWith("MY OWN OPENER"));
    TAP(e->CmdBut(5));
    EXPECT_EQ(storedText(-12), "");
    TAP(e->CmdBut(8));
    EXPECT_TRUE(field(11).startsWith(routines::RoutineLineText(e->PList.List(0)).trimmed())) << qPrintable(field(11));

    // "Cancel" stores nothing.
    TAP(e->CmdBut(4));
    uiinput::Type(e->PTxt(0), "X");
    TAP(e->CmdBut(14));
    EXPECT_EQ(storedText(-12), "");
    EXPECT_TRUE(answers.shown.isEmpty());
}

TEST_F(PrintSheets, SavingATextWithoutARoutineAsksBeforeItIsDropped) {
    previewZeroAndPrintLayout();
    TAP_BOX(e->COpt(0));   // "Custom": the list is empty, nothing selected
    e->ModList.setTag(QString());
    TAP(e->CmdBut(4));
    uiinput::Type(e->PTxt(0), "WORDS");
    {
        MessageScript answers{QList<int>{7}};
        TAP(e->CmdBut(13));
        ASSERT_EQ(answers.shown.size(), 1);
        EXPECT_TRUE(answers.shown[0].text.startsWith("The text cannot be stored"));
        EXPECT_EQ(e->TextEditing, -1) << "No: the editor stays open with the text";
        EXPECT_EQ(e->PTxt(0).Text(), "WORDS");
    }
    MessageScript answers{QList<int>{6}};
    TAP(e->CmdBut(13));
    EXPECT_EQ(answers.shown.size(), 1);
    EXPECT_EQ(e->TextEditing, 0);
}

TEST_F(PrintSheets, ClearingMarkingAndTheFont) {
    MessageScript answers;
    previewZeroAndPrintLayout();
    for (int idx : {11, 12, 21, 31, 46}) e->PTxt(idx).setText("T");
    // A text taller than its field turns the selected field light yellow.
    TAP_TEXT(e->PTxt(11));
    EXPECT_EQ(e->SelectedField, 11);
    EXPECT_EQ(e->PTxt(11).BorderStyle(), 1);
    EXPECT_EQ(e->PTxt(12).BorderStyle(), 0);
    e->PTxt(11).setText(QString("LINE\n").repeated(80));
    EXPECT_EQ(e->PTxt(11).BackColor(), 0xE0FFFFu);
    e->PTxt(11).setText("SHORT");
    EXPECT_EQ(e->PTxt(11).BackColor(), 0xFFFFFFu);
    TAP(e->CmdBut(9));
    EXPECT_EQ(field(11), "");
    EXPECT_EQ(field(12), "T") << "only the selected field";
    // With no field selected (the text editor takes the composed text) "Clear" empties all twelve.
    TAP(e->CmdBut(4));
    EXPECT_EQ(e->SelectedField, 0);
    TAP(e->CmdBut(9));
    for (int idx : {12, 21, 31, 46}) EXPECT_EQ(field(idx), "") << idx;
    EXPECT_FALSE(e->PTxt(0).Text().isEmpty()) << "the editor is no print field";
    TAP(e->CmdBut(14));

    // The font dialog: a cancel changes nothing, a choice reaches every field of every sheet.
    fake.printer.fontAnswers = {std::nullopt};
    TAP(e->CmdBut(7));
    EXPECT_EQ(e->PTxt(21).FontName(), "Liberation Sans");
    platform::PrintFont chosen{"Liberation Serif", 12, true, true, false, false, 0};
    fake.printer.fontAnswers = {chosen};
    TAP(e->CmdBut(7));
    for (int idx : {11, 12, 21, 33, 46}) {
        EXPECT_EQ(e->PTxt(idx).FontName(), "Liberation Serif") << idx;
        EXPECT_EQ(e->PTxt(idx).FontSize(), 12);
        EXPECT_TRUE(e->PTxt(idx).FontItalic());
    }
    EXPECT_EQ(e->FName.Caption(), "Liberation Serif");
    EXPECT_EQ(e->FSize.Caption(), "12");
    EXPECT_TRUE(answers.shown.isEmpty());
}

TEST_F(PrintSheets, EachLayoutPrintsOnePageLikeTheSheetOnScreen) {
    MessageScript answers;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    fake.printer.pdfFolder = folder.path();
    previewZeroAndPrintLayout();
    const bool poppler = !QStandardPaths::findExecutable("pdftoppm").isEmpty() &&
                         !QStandardPaths::findExecutable("pdftotext").isEmpty();
    const double dpi = 72;   // the printed page at 72 dots per inch: 1.9 twips of the sheet per 20 printed
    for (int n = 1; n <= 4; ++n) {
        TAP_BOX(e->LOpt(n));
        ASSERT_EQ(e->CurrentLayout, n);
        const routines::PrintLayout& layout = *routines::LayoutOf(n);
        for (int k = 1; k <= int(layout.fields.size()); ++k) {
            e->PTxt(routines::FieldIndex(n, k)).setText(QString());
            TAP_TEXT(e->PTxt(routines::FieldIndex(n, k)));
            TAP(e->CmdBut(8));
        }
        e->PTxt(routines::FieldIndex(n, 1)).setBackColor(0xE0FFFF);   // as an overflowing field is
        TAP(e->CmdBut(11));   // "Print Page"
        ASSERT_EQ(fake.printer.pages.size(), n);
        ASSERT_EQ(fake.printer.pdfFiles.size(), n);
        const platform::PrintPage& page = fake.printer.pages.back();
        EXPECT_EQ(page.boxes.size(), qsizetype(layout.fields.size()));
        EXPECT_EQ(e->PTxt(routines::FieldIndex(n, 1)).BackColor(), 0xE0FFFFu) << "the screen keeps its marks";

        QFile pdf(fake.printer.pdfFiles.back());
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_EQ(pdf.readAll().count("/Type /Page\n") + 0, 1) << "one page";

        // The page drawn: from the PDF through poppler when installed, else the same drawing on
        // an image; the page has a quarter-inch margin.
        QImage printed;
        if (poppler) {
            const QString stem = folder.filePath(QStringLiteral("r%1").arg(n));
            ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile",
                                                     pdf.fileName(), stem}),
                      0);
            ASSERT_TRUE(printed.load(stem + ".png"));
            QProcess text;
            text.start("pdftotext", {"-layout", pdf.fileName(), "-"});
            ASSERT_TRUE(text.waitForFinished());
            const QString words = QString::fromUtf8(text.readAllStandardOutput());
            EXPECT_TRUE(words.contains(e->NTxt.Text().left(10))) << qPrintable(words);
        } else {
            printed = QImage(int((fake.printer.printable.width() / 1440 + 0.5) * dpi),
                             int((fake.printer.printable.height() / 1440 + 0.5) * dpi), QImage::Format_RGB32);
            printed.fill(Qt::white);
            QPainter p(&printed);
            p.translate(dpi / 4, dpi / 4);
            platform::PaintPage(p, page, dpi);
        }
        // Every filled field: the ink lies at the same place of the field on paper as on screen.
        for (int k = 1; k <= int(layout.fields.size()); ++k) {
            platform::ui::TextBox& box = e->PTxt(routines::FieldIndex(n, k));
            box.setBackColor(0xFFFFFF);
            box.setBorderStyle(0);   // the selected field's border marks it on screen only
            EXPECT_EQ(qobject_cast<QAbstractScrollArea*>(box.widget())->verticalScrollBar()->value(), 0)
                << "a copied text is shown from its top, as it is printed";
            const QImage screen = box.widget()->grab().toImage();
            const QRectF onScreen = InkBox(screen, screen.rect());
            const routines::PrintFieldPlace& f = layout.fields[size_t(k - 1)];
            const double px = dpi / 1440 * 1.9;
            const QRect r(int(dpi / 4 + f.left * px), int(dpi / 4 + f.top * px), int(f.width * px), int(f.height * px));
            const QRectF onPaper = InkBox(printed, r);
            ASSERT_FALSE(onScreen.isEmpty()) << n << "/" << k;
            ASSERT_FALSE(onPaper.isEmpty()) << n << "/" << k;
            EXPECT_NEAR(onPaper.left(), onScreen.left(), 0.03) << n << "/" << k;
            EXPECT_NEAR(onPaper.top(), onScreen.top(), 0.03) << n << "/" << k;
            EXPECT_NEAR(onPaper.width(), onScreen.width(), 0.12) << n << "/" << k;
            // A text taller than its field shows a cut line on screen; paper prints whole lines only.
            if (onScreen.bottom() < 0.97) EXPECT_NEAR(onPaper.height(), onScreen.height(), 0.05) << n << "/" << k;
            else EXPECT_LE(onPaper.bottom(), 1.0) << n << "/" << k;
            // Nothing is printed outside the field.
            EXPECT_LE(onPaper.right(), 1.0);
        }
    }
    EXPECT_TRUE(answers.shown.isEmpty());
}

TEST_F(PrintSheets, ACutSheetIsWarnedAboutAndAFailedPrintReported) {
    previewZeroAndPrintLayout();
    TAP(e->CmdBut(8));
    TAP(e->CmdLab(4));
    TAP(e->CmdBut(8));
    fake.printer.printable = QSizeF(10000, 15120);   // narrower than the second column
    {
        MessageScript answers{QList<int>{2}};
        TAP(e->CmdBut(11));
        ASSERT_EQ(answers.shown.size(), 1);
        EXPECT_TRUE(answers.shown[0].text.startsWith("Part of the sheet lies outside the printable area"));
        EXPECT_TRUE(fake.printer.pages.isEmpty()) << "Cancel prints nothing";
    }
    {
        MessageScript answers{QList<int>{1}};
        TAP(e->CmdBut(11));
        EXPECT_EQ(fake.printer.pages.size(), 1);
    }
    fake.printer.printable = QSizeF(11520, 15120);
    fake.printer.failPrints = true;
    const double width = e->Width(), height = e->Height();
    MessageScript answers{QList<int>{1}};
    TAP(e->CmdBut(11));
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_TRUE(answers.shown[0].text.startsWith("Could not print the page!"));
    EXPECT_EQ(e->Width(), width);
    EXPECT_EQ(e->Height(), height);
    TAP(e->CmdBut(10));   // "Printer..."
    EXPECT_EQ(fake.printer.setUps, 1);
}

// The editor stays on top of the program's windows; a dialog it opens ("Printer...", the font's
// "Change") stands in front of it: a dialog of the editor, on top as the editor is.
TEST_F(PrintSheets, TheDialogsTheEditorOpensStandInFrontOfIt) {
    platform::QtPrinter real;
    platform::Ports::setPrinter(&real);
    previewZeroAndPrintLayout();
    ASSERT_TRUE(e->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "the editor stays on top";
    QApplication::setActiveWindow(e);
    for (int button : {10, 7}) {   // "Printer...", the font's "Change"
        SCOPED_TRACE(button);
        bool seen = false;
        QWidget* owner = nullptr;
        bool onTop = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            seen = true;
            owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
            onTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            dialog->reject();
        });
        TAP(e->CmdBut(button));
        ASSERT_TRUE(seen) << "no dialog opened";
        EXPECT_EQ(owner, static_cast<QWidget*>(e)) << "the dialog is not the editor's";
        EXPECT_TRUE(onTop) << "the dialog does not stay on top with the editor";
    }
    platform::Ports::setPrinter(&fake.printer);
}

TEST_F(PrintSheets, TheRectanglesRoutinesKeepAndPrintTheirOwnTexts) {
    MessageScript answers;
    forms().reset();
    ASSERT_TRUE(openProgramOn(base));
    resetFloorRegisters(2);
    SetUpRectangleFloor();
    CurrentFloor = 2;
    e = &forms().printFrame();
    e->LoadForm();
    e->show();
    TAP_BOX(e->COpt(1));
    ASSERT_TRUE(e->SOpt(1).Value());
    ASSERT_GE(indexOf(-20), 0) << "the rectangle's samples are listed";
    ASSERT_TRUE(userinput::ClickRow(e->ModList, indexOf(-20)));
    ASSERT_GE(e->PList.ListCount(), 4) << "the rectangle's routine is previewed";
    TAP(e->CmdBut(2));
    // Composed from the rectangle's lines: its 60-character records name no call to look up.
    TAP(e->CmdBut(8));
    QStringList lines;
    for (int i = 0; i < e->PList.ListCount(); ++i) lines << e->PList.List(i);
    EXPECT_EQ(field(11), routines::ComposeRoutineText(lines, e->NTxt.Text(), {}, nullptr));
    TAP(e->CmdBut(9));
    TAP(e->CmdBut(4));
    EXPECT_TRUE(e->PTxt(0).Text().startsWith(routines::RoutineLineText(lines[0]).trimmed()));
    e->PTxt(0).SetFocus();
    e->PTxt(0).setSelStart(0);
    uiinput::Type(e->PTxt(0), "RECTANGLE WORDS");
    TAP(e->CmdBut(13));
    platform::TableCursor c{QStringLiteral("SELECT * FROM HexModules WHERE ModID = -20;")};
    c.setConnection(forms().logo().connection());
    ASSERT_TRUE(c.Refresh());
    EXPECT_TRUE(c.text("Text").startsWith("RECTANGLE WORDS")) << qPrintable(c.text("Text"));
    EXPECT_TRUE(c.text("Text").endsWith("\r\n"));
    TAP(e->CmdBut(8));
    EXPECT_TRUE(field(11).startsWith("RECTANGLE WORDS"));
    TAP(e->CmdBut(11));
    ASSERT_EQ(fake.printer.pages.size(), 1);
    EXPECT_TRUE(fake.printer.pages[0].boxes[0].text.startsWith("RECTANGLE WORDS"));
}
