#include "platform/ui/TextFit.h"

#include "platform/ui/Units.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// The text's height in pixels when set in a field `width` twips wide, laid out as the field lays it
// out (its document margins; a scroll bar's width kept free).
int NeededPixels(const QPlainTextEdit& edit, const QFont& font, double width) {
    QTextDocument doc;
    doc.setDefaultFont(font);
    doc.setDocumentMargin(edit.document()->documentMargin());
    doc.setPlainText(edit.toPlainText());
    doc.setTextWidth(std::max(1, Twips::toPixelsX(width) - edit.verticalScrollBar()->sizeHint().width()));
    return int(std::ceil(doc.size().height())) + 4;
}

}  // namespace

TextGrowth GrowthForText(TextBox& box, double baseFontSize, double spareWidth, double spareHeight) {
    TextGrowth g;
    const auto* edit = qobject_cast<QPlainTextEdit*>(box.widget());
    if (!edit) return g;
    QFont f = edit->font();
    f.setPointSizeF(baseFontSize);
    const double width = box.Width(), height = box.Height();
    auto room = [](double h) { return Twips::toPixelsY(h); };
    if (NeededPixels(*edit, f, width) <= room(height)) return g;
    const double widest = std::min(std::max(0.0, spareWidth), width);
    while (g.wider < widest && NeededPixels(*edit, f, width + g.wider) > room(height + spareHeight))
        g.wider = std::min(widest, g.wider + 750);
    const int px = NeededPixels(*edit, f, width + g.wider) - room(height);
    if (px > 0) g.higher = std::min(std::max(0.0, spareHeight), std::ceil(Twips::fromPixelsY(px) / 15.0) * 15);
    return g;
}

void ShrinkTextToFit(TextBox& box, double baseFontSize) {
    auto* edit = qobject_cast<QPlainTextEdit*>(box.widget());
    if (!edit) return;
    QFont f = edit->font();
    for (double size = baseFontSize; size >= 7; size -= 0.5) {
        f.setPointSizeF(size);
        if (NeededPixels(*edit, f, box.Width()) <= Twips::toPixelsY(box.Height()) || size <= 7) break;
    }
    edit->setFont(f);
}

}  // namespace platform::ui
