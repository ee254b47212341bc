// Printed pages: drawing a page of text boxes, measuring a text as it is drawn, the printer of this
// machine (Qt PrintSupport) and the scripted printer of the tests.
#include "platform/ports/FakePorts.h"
#include "platform/ports/RealPorts.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Type.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFontDialog>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>
#include <memory>

namespace platform {

namespace {

// The font at a pixel size of a device with that resolution; the faces fall back as the windows'
// narrow type does when the chosen family is missing.
QFont FontAt(const PrintFont& f, double dotsPerInch) {
    QFont q = ui::type::font(ui::TypeFace::Narrow, f.points, f.bold, f.family);
    q.setPixelSize(std::max(1, int(std::lround(f.points * dotsPerInch / 72.0))));
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStrikeOut(f.strikeOut);
    return q;
}

QColor ColourOf(uint32_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

// A text laid out in a box of that width (pixels), wrapped as the text boxes on screen wrap it.
std::unique_ptr<QTextDocument> LaidOut(const QFont& font, double width, double margin, const QString& text) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(font);
    doc->setDocumentMargin(margin);
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);
    doc->setPlainText(text);
    doc->setTextWidth(width);
    return doc;
}

// The height of the whole lines that fit into the given height (a line cut by the box's lower
// edge is left out, not printed in half).
double WholeLinesHeight(QTextDocument& doc, double height) {
    double fit = 0;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QRectF block = layout->blockBoundingRect(b);
        const QTextLayout* lines = b.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const double bottom = block.top() + line.y() + line.height();
            if (bottom > height + 0.5) return fit;
            fit = bottom;
        }
    }
    return height;
}

}  // namespace

void PaintPage(QPainter& painter, const PrintPage& page, double dotsPerInch) {
    const double k = dotsPerInch / 1440.0;
    painter.save();
    painter.fillRect(QRectF(0, 0, page.widthTwips * k, page.heightTwips * k), Qt::white);
    const QFont font = FontAt(page.font, dotsPerInch);
    for (const PrintBox& b : page.boxes) {
        if (b.text.isEmpty()) continue;
        const QRectF r(b.left * k, b.top * k, b.width * k, b.height * k);
        std::unique_ptr<QTextDocument> doc = LaidOut(font, r.width(), b.marginTwips * k, b.text);
        const double shown = WholeLinesHeight(*doc, r.height());
        painter.save();
        painter.translate(r.topLeft());
        painter.setClipRect(QRectF(0, 0, r.width(), shown));
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, ColourOf(page.font.colour));
        context.clip = QRectF(0, 0, r.width(), shown);
        doc->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    painter.restore();
}

double TextHeightTwips(const PrintFont& font, double widthTwips, double marginTwips, const QString& text) {
    // At 1440 dots per inch a pixel is a twip.
    std::unique_ptr<QTextDocument> doc = LaidOut(FontAt(font, 1440), widthTwips, marginTwips, text);
    return doc->size().height();
}

// ---- the printer of this machine ------------------------------------------------------------------

QtPrinter::QtPrinter() = default;
QtPrinter::~QtPrinter() = default;

QPrinter& QtPrinter::printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Narrow margins: the enlarged sheet needs nearly the whole width of Letter or A4.
        printer_->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    }
    return *printer_;
}

bool QtPrinter::setUp() {
    // The dialog stands in front of the window that asks for it (an editor that stays on top).
    QPrintDialog dialog(&printer(), ui::dialogOwner());
    ui::standInFront(dialog);
    dialog.setWindowTitle(QStringLiteral("Printer"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrinter::chooseFont(PrintFont& font) {
    QFont start = ui::type::font(ui::TypeFace::Narrow, font.points, font.bold, font.family);
    start.setItalic(font.italic);
    start.setUnderline(font.underline);
    start.setStrikeOut(font.strikeOut);
    QFontDialog dialog(start, ui::dialogOwner());
    ui::standInFront(dialog);
    dialog.setWindowTitle(QStringLiteral("Font"));
    if (dialog.exec() != QDialog::Accepted) return false;
    const QFont chosen = dialog.selectedFont();
    font.family = chosen.family();
    if (chosen.pointSizeF() > 0) font.points = chosen.pointSizeF();
    font.bold = chosen.bold();
    font.italic = chosen.italic();
    font.underline = chosen.underline();
    font.strikeOut = chosen.strikeOut();
    return true;
}

QSizeF QtPrinter::printableTwips() {
    return QSizeF(printer().pageLayout().paintRectPoints().size()) * 20.0;
}

bool QtPrinter::print(const PrintPage& page, QString* error) {
    QPrinter& p = printer();
    const bool toFile = p.outputFormat() == QPrinter::PdfFormat;
    if ((toFile && p.outputFileName().isEmpty()) || (!toFile && p.printerName().isEmpty())) {
        if (error) *error = QStringLiteral("No printer is set up. Choose one with \"Printer...\".");
        return false;
    }
    QPainter painter;
    if (!painter.begin(&p)) {
        if (error) *error = QStringLiteral("The printer could not be started.");
        return false;
    }
    PaintPage(painter, page, p.resolution());
    if (!painter.end()) {
        if (error) *error = QStringLiteral("The printer reported an error.");
        return false;
    }
    return true;
}

// ---- the scripted printer -------------------------------------------------------------------------

bool ScriptedPrinter::setUp() {
    ++setUps;
    return setUpAnswer;
}

bool ScriptedPrinter::chooseFont(PrintFont& font) {
    fontsShown << font;
    if (fontAnswers.isEmpty()) return false;
    const std::optional<PrintFont> answer = fontAnswers.takeFirst();
    if (!answer) return false;
    font = *answer;
    return true;
}

bool ScriptedPrinter::print(const PrintPage& page, QString* error) {
    if (failPrints) {
        if (error) *error = QStringLiteral("The printer reported an error.");
        return false;
    }
    pages << page;
    if (pdfFolder.isEmpty()) return true;
    const QString path = QDir(pdfFolder).filePath(QStringLiteral("page-%1.pdf").arg(pages.size()));
    QPdfWriter writer(path);
    constexpr double margin = 18;   // points: a quarter inch
    const QSizeF paper(printable.width() / 20.0 + 2 * margin, printable.height() / 20.0 + 2 * margin);
    writer.setPageLayout(QPageLayout(QPageSize(paper, QPageSize::Point), QPageLayout::Portrait,
                                     QMarginsF(margin, margin, margin, margin), QPageLayout::Point));
    writer.setResolution(300);
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error) *error = QStringLiteral("The PDF file could not be written.");
        return false;
    }
    PaintPage(painter, page, 300);
    painter.end();
    pdfFiles << path;
    return true;
}

}  // namespace platform
