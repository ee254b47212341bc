#include "shell/HelpFrame.h"

#include "shell/database/BusyRead.h"

#include "platform/ports/Ports.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/ScreenPlacement.h"
#include "shell/database/Tables.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

using platform::ui::Twips;

namespace {

constexpr platform::ui::OleColor White = 0xFFFFFF;
constexpr platform::ui::OleColor Grey = 0xE0E0E0;
const QString CrLf = QStringLiteral("\r\n");

QString forDisplay(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// The topic list shows every title whole: a title longer than the list is wide goes on over
// more lines, each indented as deep as the topic's level (the list text's leading blanks).
class TopicRows : public QStyledItemDelegate {
public:
    explicit TopicRows(QListWidget& list) : QStyledItemDelegate(&list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const int width = std::max(20, list_.viewport()->width() - (o.rect.left() - option.rect.left()) - 2 * margin());
        const QRect text = o.fontMetrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, o.text);
        return {list_.viewport()->width(), std::max(o.fontMetrics.height(), text.height()) + 2};
    }

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(o, index);
        qsizetype blanks = 0;
        while (blanks < o->text.size() && o->text.at(blanks) == u' ') ++blanks;
        if (blanks == 0) return;
        o->rect.setLeft(o->rect.left() + o->fontMetrics.horizontalAdvance(QString(blanks, u' ')));
        o->text = o->text.mid(blanks);
    }

private:
    int margin() const { return list_.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list_) + 1; }
    QListWidget& list_;
};

// The scroll bars of the help viewer: a dark thumb on a light track, so that the thumb is seen
// where the list or text stands (the floor's grey makes the system's light thumb look like track).
const char* const ScrollBarLook =
    "QScrollBar:vertical { background: #F4F4F4; width: 16px; margin: 16px 0 16px 0; border: 1px solid #C8C8C8; }"
    "QScrollBar::handle:vertical { background: #8C8C8C; min-height: 24px; margin: 1px 2px; border-radius: 3px; }"
    "QScrollBar::add-line:vertical { background: #DCDCDC; height: 16px; subcontrol-position: bottom;"
    " subcontrol-origin: margin; border: 1px solid #C8C8C8; }"
    "QScrollBar::sub-line:vertical { background: #DCDCDC; height: 16px; subcontrol-position: top;"
    " subcontrol-origin: margin; border: 1px solid #C8C8C8; }"
    "QScrollBar::up-arrow:vertical { width: 10px; height: 10px;"
    " image: url(:/qt-project.org/styles/commonstyle/images/up-16.png); }"
    "QScrollBar::down-arrow:vertical { width: 10px; height: 10px;"
    " image: url(:/qt-project.org/styles/commonstyle/images/down-16.png); }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }";

void bringToFront(QWidget& window) {
    window.raise();
    window.activateWindow();
}

// The viewer opens with the keys: the caller's next key (Escape, the arrows in the topic list) is
// meant for it, not for the window it was opened from.
class TakesKeysWhenShown : public QObject {
public:
    explicit TakesKeysWhenShown(QWidget& window) : QObject(&window), window_(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) bringToFront(window_);
        return false;
    }

private:
    QWidget& window_;
};

}  // namespace

QString HelpFrame::TroubleshootingGuide() {
    return QStringLiteral(
        "VELQUORIN COULD NOT USE ITS DATABASE\n\n"
        "The report on the left says what was tried. It names one of these cases.\n\n"
        "CASE 1:  VERSION CONFLICT\n\n"
        "Velquorin works only with the database (Callbase.dat) of its own version. After an "
        "upgrade the program may still reach the database of a prior version: an old copy of "
        "Callbase.dat in the program folder, or an older database that the file baseloc.res "
        "points to.\n"
        "Close Velquorin, make sure that the Callbase.dat beside the program came with this "
        "version, delete baseloc.res if it names an older file, and start again. When that does "
        "not help, keep a renamed copy of the program folder (your own calls, formations and "
        "routines are in its Callbase.dat) and install Velquorin afresh; the installer Kelvanter "
        "carries your own records over into the new database.\n\n"
        "CASE 2:  VELQUORIN FILES NEED TO BE CONFIGURED\n\n"
        "Velquorin and the voice companion VelquorinVoice1 read and write Callbase.dat. Your user "
        "needs the right to read and write the database file and its folder, and to run both "
        "programs from the program folder. On a read-only database nothing can be stored (the "
        "program says so at start and runs without storing): give your user "
        "write access (for example: chmod u+rw Callbase.dat) or copy the database into a folder of "
        "your own and choose it at the next start.\n"
        "All Velquorin programs must use the same database password setting.\n"
        "When the program still fails, send the text of the report on the left with your "
        "question: it can be marked and copied (Ctrl+C).\n\n"
        "CASE 3:  THE DATABASE IS IN A REMOTE LOCATION\n\n"
        "When Callbase.dat is not in the program folder, its path is kept in the file baseloc.res "
        "in the program folder. When that database has been moved or removed, delete baseloc.res "
        "and either put Callbase.dat back into the program folder or choose the new location at "
        "the next start.\n"
        "A database in another location cannot be used with voice recognition.");
}

HelpFrame::HelpFrame(HelpHost& host) : host_(host) {
    setWindowTitle(QStringLiteral("HELP TOPICS"));
    setBackColor(Grey);

    HList.setBackColor(Grey);
    HList.setFontName(QStringLiteral("Arial"));
    HList.setFontSize(9.75);
    HList.Move(90, 135, 2750, 7470);
    HList.onClick = [this] { onHListClick(); };
    if (auto* list = qobject_cast<QListWidget*>(HList.widget())) {
        list->setUniformItemSizes(false);
        list->setWordWrap(true);
        list->setTextElideMode(Qt::ElideNone);
        list->setResizeMode(QListView::Adjust);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setItemDelegate(new TopicRows(*list));
        list->verticalScrollBar()->setStyleSheet(QString::fromLatin1(ScrollBarLook));
    }

    HTitle.setBackColor(White);
    HTitle.setFontName(QStringLiteral("Arial"));
    HTitle.setFontSize(12);
    HTitle.setFontBold(true);
    HTitle.Move(3030, 135, 8745, 285);

    HText.setBackColor(White);
    HText.setLocked(true);
    if (auto* f = qobject_cast<QFrame*>(HText.widget())) f->setFrameShape(QFrame::NoFrame);
    HText.Move(3330, 600, 8430, 7545);
    HText.onClick = [this] { onHTextClick(); };
    if (auto* area = qobject_cast<QAbstractScrollArea*>(HText.widget()))
        area->verticalScrollBar()->setStyleSheet(QString::fromLatin1(ScrollBarLook));
    HText.setText(TroubleshootingGuide());

    CloseBut.setCaption(QStringLiteral("Close"));
    CloseBut.setToolTipText(QStringLiteral("HIDE HELP"));
    CloseBut.Move(540, 7920, 750, 240);
    CloseBut.onClick = [this] { onCloseButClick(); };
    CopyBut.setCaption(QStringLiteral("Copy"));
    CopyBut.setToolTipText(QStringLiteral("COPY TEXT"));
    CopyBut.Move(2025, 7905, 750, 240);
    CopyBut.onClick = [this] { onCopyButClick(); };

    HelpDataNav.setBorderStyle(0);
    HelpDataNav.Move(165, 8865, 1950, 345);
    HelpDataNav.setVisible(false);
    HelpDataCaption.setCaption(QStringLiteral("Help Topics"));
    HelpDataCaption.setAlignment(2);
    HelpDataCaption.setBackColor(White);
    HelpDataCaption.setBorderStyle(1);
    HelpDataCaption.Move(390, 0, 1170, 345);
    const char* arrows[] = {"|<", "<", ">", ">|"};
    const double lefts[] = {0, 195, 1560, 1755};
    for (int i = 0; i < 4; ++i) {
        HelpDataMove(i).setCaption(QString::fromLatin1(arrows[i]));
        HelpDataMove(i).Move(lefts[i], 0, 195, 345);
    }
    HelpDataMove.on(&platform::ui::CommandButton::onClick, [this](int i) {
        const bool moved = i == 0   ? HelpData.MoveFirst()
                           : i == 1 ? HelpData.MovePrevious()
                           : i == 2 ? HelpData.MoveNext()
                                    : HelpData.MoveLast();
        if (!moved) {
            onHelpDataError();
            // Stepping past either end stays on the end row.
            if (HelpData.isEOF()) HelpData.MoveLast();
            if (HelpData.isBOF()) HelpData.MoveFirst();
        }
        onHelpDataReposition();
    });

    CText(0).Move(2235, 8865, 510, 360);
    CText(1).Move(3405, 8865, 4245, 360);
    CText(1).setMaxLength(50);
    CText(2).Move(2820, 8865, 510, 360);
    for (int i = 0; i < 3; ++i) CText(i).setVisible(false);

    RefBut.setCaption(QStringLiteral("Save"));
    RefBut.Move(7770, 8865, 750, 240);
    RefBut.setVisible(false);
    RefBut.onClick = [this] { onRefButClick(); };
    CompBut.setCaption(QStringLiteral("Compile"));
    CompBut.setToolTipText(QStringLiteral("CREATE TEXT FILE"));
    CompBut.Move(9180, 8850, 1260, 240);
    CompBut.setVisible(false);
    CompBut.onClick = [this] { onCompButClick(); };

    ErrFrame.setCaption(QStringLiteral("INSTALLATION ERROR"));
    ErrFrame.setBackColor(Grey);
    ErrFrame.setForeColor(0x0000C0);
    ErrFrame.setFontBold(true);
    ErrFrame.Move(90, 120, 2775, 7545);
    ErrFrame.setVisible(false);
    ErrPicture.setBackColor(Grey);
    ErrPicture.Move(1027, 330, 720, 720);
    ErrPicture.Cls();
    ErrPicture.PaintPicture(
        QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48).toImage(),
        0, 0, 720, 720);
    EText.setLocked(true);
    EText.setBackColor(White);
    EText.setFontBold(false);
    EText.Move(90, 1170, 2595, 6255);

    // Escape belongs to the help window while it has the focus: it closes the help as Close does
    // (it never reaches the main window, whose Escape ends the program).
    onKeyDown = [this](int& keyCode, int) {
        if (keyCode != platform::ui::Key::Escape) return;
        keyCode = 0;
        onCloseButClick();
    };
    onQueryUnload = [this](int& cancel) { onFormQueryUnload(cancel); };
    installEventFilter(new TakesKeysWhenShown(*this));
    endProgram = [this] { host_.EndProgram(); };
    onFormLoad();
}

HelpFrame::~HelpFrame() = default;

void HelpFrame::onFormLoad() {
    if (DatabaseFailed != -1) {
        // The viewer's cursor is bound (now and after every change of database) with the
        // shared cursors of the splash window.
        tables().addBoundCursor(&HelpData);
        ListHelp();
    }
    double left = 0, top = 0;
    if (const std::optional<QPoint> frame = host_.MainFramePosition()) {
        left = Twips::fromPixelsX(frame->x()) - 500;
        top = Twips::fromPixelsY(frame->y()) + 1000;
    }
    Move(left, top, 12000, NormalHeight);
    CheckScreen();
    ApplyMaintenanceMode();
}

void HelpFrame::CheckScreen() {
    if (ScreenMode == 3) return;
    QSizeF screen;
    if (!primaryScreenTwips(&screen)) return;
    const QPointF p = keepOnScreen(Left(), Top(), Width(), Height(), screen.width(), screen.height());
    Move(p.x(), p.y());
}

QString HelpFrame::ListText(const QString& title, const QVariant& index) {
    if (title.isEmpty() || index.isNull()) return {};
    switch (index.toInt()) {
    case 0:
    case 1: return title;
    case 2: return QStringLiteral("   ") + title;
    case 3: return QStringLiteral("      ") + title;
    default: return {};
    }
}

void HelpFrame::ListHelp() {
    HList.Clear();
    HelpData.setRecordSource(QStringLiteral("SELECT * FROM Help ORDER BY HelpID;"));
    if (HelpData.Refresh()) {
        for (HelpData.MoveFirst(); !HelpData.isEOF(); HelpData.MoveNext()) {
            HList.AddItem(ListText(HelpData.text("Title"), HelpData.field("Index")));
            HList.setItemData(HList.NewIndex(), HelpData.field("HelpID").toInt());
        }
    }
    ShowHelp(1);
}

void HelpFrame::ShowHelp(int16_t HelpID) {
    if (SuppressEvents) return;
    // Another program's lock is no unreadable database: the viewer keeps what it shows (the
    // action says why once) instead of its troubleshooting guide.
    if (!HoldForAction(QStringLiteral("Help"))) return;
    SuppressEvents = -1;
    HText.setText(QString());
    HTitle.setCaption(QString());
    if (!HelpData.Refresh()) {
        // Help cannot be read: the viewer keeps to its troubleshooting guide.
        HText.setText(TroubleshootingGuide());
        SuppressEvents = 0;
        return;
    }
    Criteria = QStringLiteral("HelpID=") + QString::number(HelpID);
    HelpData.FindFirst(Criteria);
    if (HelpData.NoMatch()) {
        Criteria = QStringLiteral("HelpID=110");
        HelpData.FindFirst(Criteria);
    }
    int row = HList.ListCount();  // none: the selection stays where it is
    for (int i = 0; i < HList.ListCount(); ++i) {
        if (HList.ItemData(i) == HelpID) {
            row = i;
            break;
        }
    }
    if (MaintenanceMode != -1) {
        // A heading without text shows the first of the next two topics that has text.
        for (int step = 0; step < 2 && HelpData.text("Text").trimmed().isEmpty(); ++step) {
            if (!HelpData.MoveNext() || HelpData.isEOF()) {
                HelpData.MoveLast();
                break;
            }
            ++row;
        }
    }
    if (!HelpData.isEOF()) {
        HTitle.setCaption(HelpData.text("Title").trimmed());
        HText.setText(forDisplay(HelpData.text("Text")));
    }
    HList.setListIndex(row);
    showRow();
    SuppressEvents = 0;
    // A topic asked for while the viewer is open brings it to the front with the keys.
    if (isVisible()) bringToFront(*this);
}

void HelpFrame::showRow() {
    CText(0).setText(HelpData.text("HelpID"));
    CText(1).setText(HelpData.text("Title"));
    CText(2).setText(HelpData.text("Index"));
}

void HelpFrame::onHListClick() {
    if (SuppressEvents || HText.Tag() == QLatin1String("X")) return;
    const int i = HList.ListIndex();
    if (i < 0) return;
    ShowHelp(int16_t(HList.ItemData(i)));
}

void HelpFrame::onHTextClick() {
    if (MaintenanceMode == -1) HText.setTag(QStringLiteral("X"));
}

void HelpFrame::onHelpDataReposition() {
    if (SuppressEvents || HelpData.isEOF()) return;
    const QString text = HelpData.text("Text");
    if (!text.isEmpty()) HText.setText(forDisplay(text));
    HText.setTag(QString());
    HTitle.setCaption(QString());
    showRow();
}

void HelpFrame::onHelpDataError() {
    // The cursor's own error reports are not shown: a failing step is skipped.
}

void HelpFrame::onRefButClick() {
    if (HelpData.isEOF() || HelpData.isBOF()) return;
    if (HelpData.Edit()) {
        HelpData.setField(QStringLiteral("Text"), HText.Text());
        if (CText(1).Visible()) HelpData.setField(QStringLiteral("Title"), CText(1).Text());
        if (!HelpData.Update()) {
            HelpData.CancelUpdate();
            if (HelpData.connection())
                host_.ReportUnstored(QStringLiteral("The edited help topic"),
                                     HelpData.connection()->lastErrorReason());
        }
    }
    // The edit is stored: list clicks work again.
    HText.setTag(QString());
    ListHelp();
    HelpData.MoveFirst();
}

QString HelpFrame::CompileText() {
    QString out = QStringLiteral("VELQUORIN HELP TEXT") + CrLf + CrLf;
    SuppressEvents = -1;
    HelpData.setRecordSource(QStringLiteral("SELECT * FROM Help ORDER BY HelpID;"));
    if (HelpData.Refresh()) {
        for (HelpData.MoveFirst(); !HelpData.isEOF(); HelpData.MoveNext()) {
            const QString title = HelpData.text("Title");
            const QString text = HelpData.text("Text");
            if (HelpData.field("Index").toInt() != 0) {
                out += title + CrLf + CrLf + text + CrLf + CrLf;
            } else if (!title.isEmpty()) {
                // A heading gives its title; the introduction (topic 0) its text.
                out += (HelpData.field("HelpID").toInt() != 0 ? title : text) + CrLf + CrLf;
            }
        }
    }
    out += CrLf + CrLf + QStringLiteral("This concludes the VELQUORIN HELP TEXT");
    SuppressEvents = 0;
    return out;
}

void HelpFrame::onCompButClick() {
    const QString text = CompileText();
    platform::Ports::clipboard().clear();
    platform::Ports::clipboard().setText(text);
}

void HelpFrame::onCopyButClick() {
    const QString text = HText.Text();
    const int answer = askMessage(
        QStringLiteral("Going to copy help text for ") + HTitle.Caption() +
            QStringLiteral(" to the clipboard.") + CrLf + CrLf +
            QStringLiteral("You can then paste it into a document of your choice, using the "
                           "Ctrl+V keys."),
        QStringLiteral("0001031"));
    if (answer != 1) return;
    platform::Ports::clipboard().clear();
    platform::Ports::clipboard().setText(text);
}

void HelpFrame::onCloseButClick() {
    if (host_.MainFrameShown()) {
        // The viewer stays loaded with its cursor; it is only put away.
        hide();
        return;
    }
    // Only the failure report is up: closing it ends the program.
    if (endProgram) endProgram();
}

void HelpFrame::onFormQueryUnload(int& cancel) {
    if (failureShown_ && endProgram) endProgram();
    // The window is hidden, not destroyed: its cursor stays bound with the shared ones.
    cancel = 0;
}

void HelpFrame::ShowFailureReport(const QString& report) {
    failureShown_ = true;
    HList.setVisible(false);
    EText.setText(forDisplay(report));
    ErrFrame.setVisible(true);
    HTitle.setCaption(QStringLiteral("TROUBLESHOOTING"));
    HText.setText(TroubleshootingGuide());
    // Centred over the message box that announced the failure.
    const QRectF box = host_.MessageBoxPlace();
    Move(box.left() - (Width() - box.width()) / 2, box.top() - (Height() - box.height()) / 2);
    CheckScreen();
    show();
}

void HelpFrame::ApplyMaintenanceMode() {
    if (MaintenanceMode != -1) return;
    HelpDataNav.setVisible(true);
    CText(0).setVisible(true);
    CText(1).setVisible(true);
    RefBut.setVisible(true);
    CompBut.setVisible(true);
}
