// Measuring captions against their controls, with the style's own text rectangles.
#include "tests/common/CaptionFit.h"

#include "platform/ui/ComboField.h"
#include "platform/ui/Controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QToolTip>
#include <QComboBox>
#include <QFontInfo>
#include <QRegularExpression>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>

#include <QImage>

#include <climits>
#include <cmath>

namespace {

using namespace platform::ui;

// A glyph may reach one pixel into the edge without being cut visibly.
constexpr double Slack = 1.0;

QStringList linesOf(const QString& caption) {
    QString t = caption;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    return t.split(u'\n');
}

struct Need {
    double width = 0, height = 0;
};

// The room a text of some lines needs in a font, without wrapping.
Need needOf(const QFont& font, const QString& caption) {
    const QFontMetricsF fm(font);
    Need n;
    const QStringList lines = linesOf(caption);
    for (const QString& line : lines) n.width = std::max(n.width, fm.horizontalAdvance(line));
    n.height = fm.height() + (lines.size() - 1) * fm.lineSpacing();
    return n;
}

QString describe(const QString& window, const char* kind, const Control& c, const QString& caption, Need need,
                 QSizeF room) {
    return QStringLiteral("%1 %2 at %3,%4 twips \"%5\": needs %6 x %7 px, has %8 x %9 (font %10 %11 pt)")
        .arg(window, QLatin1String(kind))
        .arg(c.Left())
        .arg(c.Top())
        .arg(caption)
        .arg(need.width, 0, 'f', 1)
        .arg(need.height, 0, 'f', 1)
        .arg(room.width())
        .arg(room.height())
        .arg(QFontInfo(c.widget()->font()).family())
        .arg(c.widget()->font().pointSizeF());
}

bool fits(Need need, QSizeF room) {
    return need.width <= room.width() + Slack && need.height <= room.height() + Slack;
}

// Where a label's text is drawn, measured on the label itself: a twin of the label (same type,
// text, alignment, frame, margins and colours) is drawn larger, grown away from where its text
// is anchored, so that nothing of the text is cut; the ink found is taken back to the label's own
// place. Empty when nothing is drawn.
QRect inkOfLabel(const QLabel* w) {
    const int k = 40;
    QLabel twin;
    twin.setTextFormat(w->textFormat());
    twin.setFont(w->font());
    twin.setPalette(w->palette());
    twin.setAutoFillBackground(true);
    twin.setFrameStyle(w->frameStyle());
    twin.setLineWidth(w->lineWidth());
    twin.setMargin(w->margin());
    twin.setIndent(w->indent());
    twin.setAlignment(w->alignment());
    twin.setWordWrap(w->wordWrap());
    twin.setContentsMargins(w->contentsMargins());
    twin.setText(w->text());
    const Qt::Alignment a = w->alignment();
    int dx = 0, dy = 0, growW = k, growH = k;
    if (a & Qt::AlignHCenter) dx = k, growW = 2 * k;
    else if (a & Qt::AlignRight) dx = k;
    if (a & Qt::AlignVCenter) dy = k, growH = 2 * k;
    else if (a & Qt::AlignBottom) dy = k;
    if (w->wordWrap()) growW = 0, dx = 0;   // a wrapped text keeps its width and grows down
    twin.resize(w->width() + growW, w->height() + growH);
    QImage img(twin.size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    twin.render(&img);
    const QRgb back = twin.palette().color(QPalette::Window).rgb();
    // The frame's lines are not text: only the inside of the twin's frame is searched.
    const QRect inside = twin.contentsRect();
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = img.pixel(x, y);
            if (qAbs(qRed(p) - qRed(back)) + qAbs(qGreen(p) - qGreen(back)) + qAbs(qBlue(p) - qBlue(back)) < 60)
                continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (left == INT_MAX) return {};
    return QRect(QPoint(left - dx, top - dy), QPoint(right - dx, bottom - dy));
}

void checkLabel(const QString& window, const Label& l, QStringList& out) {
    auto* w = static_cast<QLabel*>(l.widget());
    // What is drawn: the text's ink must lie inside the label's frame, both ways.
    const QRect ink = inkOfLabel(w);
    if (!ink.isEmpty() && !w->contentsRect().contains(ink)) {
        const QRect cr = w->contentsRect();
        out << QStringLiteral("%1 label at %2,%3 twips \"%4\": drawn at %5,%6 %7x%8 px, inside %9,%10 %11x%12 (font %13 pt)")
                   .arg(window)
                   .arg(l.Left())
                   .arg(l.Top())
                   .arg(l.Caption())
                   .arg(ink.x())
                   .arg(ink.y())
                   .arg(ink.width())
                   .arg(ink.height())
                   .arg(cr.x())
                   .arg(cr.y())
                   .arg(cr.width())
                   .arg(cr.height())
                   .arg(w->font().pointSizeF());
        return;
    }
    const QRect room = w->contentsRect();
    Need need = needOf(w->font(), l.Caption());
    if (l.WordWrap()) {
        // A wrapped caption needs its longest word on a line and all its lines in the height.
        const QFontMetricsF fm(w->font());
        double word = 0;
        for (const QString& part : l.Caption().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            word = std::max(word, fm.horizontalAdvance(part));
        need.width = word;
        need.height = fm.boundingRect(QRectF(room), Qt::TextWordWrap, l.Caption()).height();
    }
    if (!fits(need, room.size())) out << describe(window, "label", l, l.Caption(), need, room.size());
}

void checkButton(const QString& window, const CommandButton& b, QStringList& out) {
    auto* w = static_cast<QPushButton*>(b.widget());
    QStyleOptionButton opt;
    opt.initFrom(w);
    opt.text = w->text();
    const QRect room = w->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, w);
    const Need need = needOf(w->font(), b.Caption());
    if (!fits(need, room.size())) out << describe(window, "button", b, b.Caption(), need, room.size());
}

void checkBox(const QString& window, const char* kind, const Control& c, const QString& caption,
              QStyle::SubElement element, QStringList& out) {
    QWidget* w = c.widget();
    QStyleOptionButton opt;
    opt.initFrom(w);
    opt.text = caption;
    const QRect contents = w->style()->subElementRect(element, &opt, w);
    // The text may use the contents' width and the control's whole height.
    const QSizeF room(contents.intersected(w->rect()).width(), w->height());
    const Need need = needOf(w->font(), caption);
    if (!fits(need, room)) out << describe(window, kind, c, caption, need, room);
}

void checkFrame(const QString& window, const Frame& f, QStringList& out) {
    if (f.Caption().isEmpty()) return;
    auto* w = static_cast<QGroupBox*>(f.widget());
    QStyleOptionGroupBox opt;
    opt.initFrom(w);
    opt.text = w->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    opt.textAlignment = w->alignment();
    const QRect label = w->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, w);
    const Need need = needOf(w->font(), f.Caption());
    const QSizeF room(w->width() - std::max(0, label.left()), w->height());
    if (!fits(need, room)) out << describe(window, "frame", f, f.Caption(), need, room);
}

// Whether the box, with entry `i` chosen, shows that entry whole as its tool tip: the last resort of
// an entry that no type the field uses can hold. The choice is made and taken back unseen.
bool tippedWhole(QComboBox* w, int i, const QRect& field) {
    const int kept = w->currentIndex();
    const QSignalBlocker quiet(w);
    w->setCurrentIndex(i);
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, field.center(), w->mapToGlobal(field.center()));
    QApplication::sendEvent(w, &help);
    const bool tipped = QToolTip::text() == w->itemText(i);
    QToolTip::hideText();
    w->setCurrentIndex(kept);
    return tipped;
}

// Every entry of a combo must fit its drop-down list, and the field when it is the one chosen: in
// the type the field shows it in, between the field's edges, both ways.
void checkCombo(const QString& window, const ComboBox& c, QStringList& out) {
    auto* w = static_cast<QComboBox*>(c.widget());
    if (c.ListCount() == 0) return;
    w->showPopup();
    const QSizeF listRoom(w->view()->viewport()->width() - 2 * QFontMetrics(w->font()).averageCharWidth(), 1e9);
    w->hidePopup();
    QStyleOptionComboBox opt;
    opt.initFrom(w);
    opt.editable = w->isEditable();
    opt.subControls = QStyle::SC_All;
    QRect field = w->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, w);
    if (w->isEditable()) field.adjust(2, 0, -2, 0);   // the edit line keeps a small margin on either side
    field = field.intersected(w->rect());
    for (int i = 0; i < c.ListCount(); ++i) {
        const QString entry = c.List(i);
        const Need inList = needOf(w->font(), entry);
        if (!fits(inList, listRoom)) out << describe(window, "combo list entry", c, entry, inList, listRoom);
        const Need inField = needOf(comboFieldFont(c, entry), entry);
        if (!fits(inField, field.size()) && !tippedWhole(w, i, field))
            out << describe(window, "combo field", c, entry, inField, field.size());
    }
}

void checkList(const QString& window, const ListBox& l, QStringList& out) {
    auto* w = static_cast<QListWidget*>(l.widget());
    if (w->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) return;   // it scrolls sideways
    const QSizeF room(w->viewport()->width(), 1e9);
    for (int i = 0; i < l.ListCount(); ++i) {
        Need need = needOf(w->font(), l.List(i));
        if (w->wordWrap()) {
            // A list that wraps its entries breaks them at their blanks, each line as deep as the
            // entry's leading blanks, inside the item's text margins: every word must fit.
            const QFontMetricsF fm(w->font());
            const QString text = l.List(i);
            qsizetype blanks = 0;
            while (blanks < text.size() && text.at(blanks) == u' ') ++blanks;
            double widest = 0;
            for (const QString& word : text.mid(blanks).split(u' ', Qt::SkipEmptyParts))
                widest = std::max(widest, fm.horizontalAdvance(word));
            const int margin = w->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
            need.width = fm.horizontalAdvance(QString(blanks, u' ')) + widest + 2 * margin;
        }
        if (!fits(need, room)) out << describe(window, "list entry", l, l.List(i), need, room);
    }
}

}  // namespace

QStringList clippedCaptions(const Form& window, const QString& windowName) {
    QStringList out;
    for (const Control* c : window.controls()) {
        if (!c->widget() || !c->Visible()) continue;
        // A control inside a hidden frame is not on the screen either.
        if (!c->widget()->isVisibleTo(&window)) continue;
        // A control placed wholly outside its container (a spare call label waiting beside its
        // panel) is not on the screen.
        const QWidget* holder = c->widget()->parentWidget();
        if (holder && !holder->rect().intersects(c->widget()->geometry())) continue;
        if (auto* l = dynamic_cast<const Label*>(c)) {
            if (!l->Caption().isEmpty()) checkLabel(windowName, *l, out);
        } else if (auto* b = dynamic_cast<const CommandButton*>(c)) {
            if (!b->Caption().isEmpty()) checkButton(windowName, *b, out);
        } else if (auto* x = dynamic_cast<const CheckBox*>(c)) {
            if (!x->Caption().isEmpty())
                checkBox(windowName, "check box", *x, x->Caption(), QStyle::SE_CheckBoxContents, out);
        } else if (auto* o = dynamic_cast<const OptionButton*>(c)) {
            if (!o->Caption().isEmpty())
                checkBox(windowName, "option button", *o, o->Caption(), QStyle::SE_RadioButtonContents, out);
        } else if (auto* f = dynamic_cast<const Frame*>(c)) {
            checkFrame(windowName, *f, out);
        } else if (auto* cb = dynamic_cast<const ComboBox*>(c)) {
            checkCombo(windowName, *cb, out);
        } else if (auto* lb = dynamic_cast<const ListBox*>(c)) {
            checkList(windowName, *lb, out);
        }
    }
    return out;
}
