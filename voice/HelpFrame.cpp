/*
 * Shows a window with a list of help topics and the text of the chosen one. onFormLoad places the
 * window, fills the list and selects its first entry; onHListClick then uses the HelpID stored
 * with an entry to fetch its text. The flag suppress_ keeps the two apart while the list is being
 * rebuilt.
 */
#include "voice/HelpFrame.h"

#include "shell/ScreenPlacement.h"

namespace voice {

QString HelpEntry(int index, const QString& title, bool titleMissing) {
    if (titleMissing) return {};
    if (index >= 0 && index <= 2) return title;
    if (index == 3) return "   " + title;
    // Other index values give a blank entry, which still takes up a line in the list.
    return {};
}

QString HelpText(const QString& text) {
    QString out = text;
    out.replace(QChar(0x201C), '\'').replace(QChar(0x201D), '\'');
    return out;
}

HelpFrame::HelpFrame(platform::ConnectionPtr db) : db_(std::move(db)) {
    setWindowFlags(Qt::Dialog | Qt::Tool);
    setCaption("HELP TOPICS");
    HList.Move(90, 90, 2505, 1590);
    TxtHelp.Move(2700, 90, 6675, 5775);
    HList.onClick = [this] { onHListClick(); };
    onQueryUnload = [this](int&) {
        if (onClosed) onClosed();
    };
}

void HelpFrame::onFormLoad(const QWidget* bar) {
    QPointF at(Left(), Top());
    if (bar) {
        const QRect g = bar->frameGeometry();
        at = QPointF(platform::ui::Twips::fromPixelsX(g.x()) + 100, platform::ui::Twips::fromPixelsY(g.y()) + 100);
    }
    Move(at.x(), at.y(), 9570, 6390);
    QSizeF screen;
    if (primaryScreenTwips(&screen)) {
        // The window is first moved to its full size, because this check reads Width and Height
        // back from it.
        const QPointF kept = keepOnScreen(Left(), Top(), Width(), Height(), screen.width(), screen.height());
        Move(kept.x(), kept.y());
    }
    suppress_ = true;
    HList.Clear();
    platform::Statement s(*db_, "SELECT HelpID, \"Index\", Title FROM Help WHERE Voice <> 0 ORDER BY HelpID");
    while (s.step()) {
        HList.AddItem(HelpEntry(static_cast<int>(s.columnInt64(1)), s.columnText(2), s.column(2).isNull()));
        HList.setItemData(HList.NewIndex(), static_cast<int32_t>(s.columnInt64(0)));
    }
    suppress_ = false;
    // This must follow the reset of suppress_, or a click raised by the selection would be
    // ignored.
    if (HList.ListCount() > 0) HList.setListIndex(0);
    show();
}

void HelpFrame::onHListClick() {
    if (suppress_) return;
    const int id = HList.ItemData(HList.ListIndex());
    // Without a positive HelpID the text shown stays; an id whose row is not found empties it.
    if (id <= 0) return;
    platform::Statement s(*db_, "SELECT Text FROM Help WHERE HelpID = ?");
    s.bind(1, id);
    TxtHelp.setText(HelpText(s.step() ? s.columnText(0) : QString()));
}

}  // namespace voice
