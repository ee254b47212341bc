#include "installer/Logo.h"

#include "platform/ports/Ports.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

#include <algorithm>

namespace installer {

namespace {
void centre(QWidget& w) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        w.move(r.center() - QPoint(w.width() / 2, w.height() / 2));
    }
}
}  // namespace

Logo::Logo(Wizard& wizard) : wizard_(wizard) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setCaption("Velquorin Setup");
    setBackColor(0x8A6BB4);
    Move(0, 0, 7400, 5100);
    Label1.Move(240, 120, 6900, 330);
    Label1.setCaption("VELQUORIN INSTALLATION GUIDE");
    Label1.setForeColor(0xFFFFFF);
    Label1.setFontSize(12);
    Label1.setFontBold(true);
    Label1.setBackColor(0x8A6BB4);
    Frame1.Move(120, 540, 7160, 4440);
    Frame1.setBackColor(0xF0F0F0);
    Frame1.setBorderStyle(0);
    const struct {
        int index;
        double top, height;
        double width;
    } lines[] = {{0, 120, 255, 6660}, {1, 420, 255, 4440}, {2, 420, 255, 2100}, {6, 780, 900, 6660},
                 {7, 1740, 540, 6660}, {5, 2400, 255, 6660}, {4, 2760, 255, 6660}};
    for (const auto& l : lines) {
        DLab(l.index).Move(l.index == 2 ? 4800 : 240, l.top, l.width, l.height);
        DLab(l.index).setWordWrap(true);
        DLab(l.index).setBackColor(0xF0F0F0);
    }
    DLab(0).setCaption("This guide installs the new release of Velquorin.");
    DLab(5).setCaption("You must close all Velquorin applications before you continue!");
    DLab(5).setForeColor(0xC00000);
    DLab(4).setCaption("Do you want to continue?");
    DLab(4).setFontBold(true);
    DLab(2).setCaption("Not Recommended");
    DLab(2).setForeColor(0x0000FF);
    DLab(2).setFontBold(true);
    DLab(2).setVisible(false);
    YesBut.Move(2400, 3480, 1095, 435);
    YesBut.setCaption("Yes");
    YesBut.setToolTipText("CONTINUE WITH INSTALLATION");
    YesBut.onClick = [this] { onYesButClick(); };
    NoBut(0).Move(3720, 3480, 1095, 435);
    NoBut(0).setCaption("No");
    NoBut(0).setToolTipText("CANCEL INSTALLATION");
    NoBut.on(&platform::ui::CommandButton::onClick, [this](int i) { onNoButClick(i); });
    PrintLab.Move(5700, 3540, 1215, 255);
    PrintLab.setCaption("Print Log");
    PrintLab.setToolTipText("PRINT THIS INFORMATION");
    PrintLab.setForeColor(0x800000);
    PrintLab.onClick = [this] { onPrintLabClick(); };
    DateLab.Move(5700, 3840, 1215, 255);
    DateLab.setVisible(false);
    MFrame.Move(240, 1050, 6660, 2280);
    MFrame.setBackColor(0xE0FFFF);
    MFrame.setVisible(false);
    DLab8.Move(240, 240, 6000, 255);
    DLab8.setCaption("Please select one of these options:");
    DLab8.setBackColor(0xE0FFFF);
    MOpt(1).Move(360, 600, 6000, 315);
    MOpt(1).setCaption("I want to keep custom modules, calls and settings");
    MOpt(0).Move(360, 960, 6000, 315);
    MOpt(0).setCaption("I want a fresh installation with default settings");
    for (int i : {0, 1}) MOpt(i).setBackColor(0xE0FFFF);
    DLab10.Move(240, 1440, 3000, 255);
    DLab10.setCaption("Do you want to continue?");
    DLab10.setBackColor(0xE0FFFF);
    OKBut.Move(2400, 1740, 1095, 375);
    OKBut.setCaption("Yes");
    OKBut.onClick = [this] { onOKButClick(); };
    // The panel's "No" lies over the panel (it belongs to the same array as the window's "No").
    NoBut(1).Move(240 + 3720, 1050 + 1740, 1095, 375);
    NoBut(1).setCaption("No");
    NoBut(1).setVisible(false);
    ProgBar.Move(240, 3120, 6660, 240);
    ProgBar.setBorderColor(0x8A6BB4);
    ProgBar.setVisible(false);
    ProgFill.Move(240, 3120, 0, 240);
    ProgFill.setFillColor(0x8A6BB4);
    ProgFill.setFillStyle(0);
    ProgFill.setBorderStyle(0);
    ProgFill.setVisible(false);
    wizard_.progress = [this](const QString& what, qint64 done, qint64 total) { showProgress(what, done, total); };
}

void Logo::showPlan() {
    const WizardState& s = wizard_.s;
    if (wizard_.downgrade()) {
        DLab(1).setCaption("This is a previous Version!");
        DLab(2).setVisible(true);
    } else {
        DLab(1).setCaption("Installed version: " + s.OldVersion + "    New version: " + s.NewVersion);
    }
    DLab(6).setCaption(foundText(s));
    DLab(7).setCaption(targetText(s));
    MFrame.setLeft(DLab(1).Left());
    MFrame.setTop(DLab(1).Top() + 630);
    NoBut(1).Move(MFrame.Left() + 3720, MFrame.Top() + 1740);
    MFrame.setVisible(true);
    MFrame.widget()->raise();
    NoBut(1).setVisible(true);
    NoBut(1).widget()->raise();
    YesBut.setEnabled(false);
    centre(*this);
    show();
    if (DLab(2).Visible()) NoBut(0).SetFocus();
}

void Logo::showProgress(const QString& what, qint64 done, qint64 total) {
    MFrame.setVisible(false);
    NoBut(1).setVisible(false);
    YesBut.setEnabled(false);
    NoBut(0).setEnabled(false);
    if (DLab(6).Caption().isEmpty()) DLab(6).setCaption(targetText(wizard_.s));
    DLab(5).setCaption("Setup is at work. Please do not start Velquorin now.");
    DLab(4).setCaption(what);
    DLab(4).setFontBold(false);
    ProgBar.setVisible(true);
    const double share = total > 0 ? std::clamp(double(done) / total, 0.0, 1.0) : 0.0;
    ProgFill.Move(ProgBar.Left(), ProgBar.Top(), ProgBar.Width() * share, ProgBar.Height());
    ProgFill.setVisible(share > 0);
    if (!isVisible()) {
        centre(*this);
        show();
    }
    // Painted now: the run goes on without returning to the event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

Wizard::Outcome Logo::DatOpen(int mode) {
    switch (mode) {
    case 0: {
        const Wizard::Outcome o = wizard_.start();
        if (o == Wizard::Outcome::Waiting) showPlan();
        return o;
    }
    case 1: return wizard_.proceed(MOpt(1).Value());
    default: return wizard_.abort();
    }
}

void Logo::onYesButClick() {
    if (MFrame.Visible()) return;  // the options are answered first
    if (onOutcome) onOutcome(DatOpen(1));
}

void Logo::onNoButClick(int) {
    if (onOutcome) onOutcome(DatOpen(2));
}

void Logo::onOKButClick() {
    if (MFrame.Visible() && !MOpt(0).Value() && !MOpt(1).Value()) {
        if (ask) ask("You must select an option before you continue!", "0004011");
        return;
    }
    MFrame.setVisible(false);
    NoBut(1).setVisible(false);
    YesBut.setEnabled(true);
    if (DLab(2).Visible()) NoBut(0).SetFocus();
    else YesBut.SetFocus();
}

void Logo::onPrintLabClick() {
    DateLab.setCaption(QDate::currentDate().toString("MM/dd/yyyy"));
    DateLab.setVisible(true);
    if (QPrinterInfo::defaultPrinter().isNull()) {
        if (ask) ask("No printer is installed: the information cannot be printed.", "0001011");
        return;
    }
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    QPainter painter;
    if (!painter.begin(&printer)) return;
    const QPixmap image = grab();
    const QRect page = painter.viewport();
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), image);
    painter.end();
}

// ---- the troubleshooting window ------------------------------------------------------------

QString troubleshootingText() {
    return QStringLiteral(
        "VELQUORIN DOES NOT START OR SHOWS ERROR MESSAGES WHILE STARTING:\r\n"
        "When a message about a missing file shows up, copy its text or take a screen image of it for "
        "your support request. Libraries the program needs may be missing or damaged; install them again "
        "with your distribution's package manager. Then start Velquorin again.\r\n\r\n"
        "VELQUORIN CANNOT ACCESS OR FIND THE DATABASE:\r\n"
        "There are three typical cases.\r\n\r\n"
        "CASE 1:  VELQUORIN FILES NEED TO BE CONFIGURED\r\n"
        "The program folder (typically ~/.local/share/velquorin, or /opt/velquorin for all users) and "
        "the database Callbase.dat in it must be readable and writable by you: a read-only database "
        "cannot be used. Check the owner and permissions of Callbase.dat, Velquorin, VelquorinVoice1 "
        "and Velquorin3D (for example with 'ls -l' in that folder), and give yourself read and write "
        "rights to Callbase.dat. Then start Velquorin to test. If it still fails, copy the diagnostic "
        "text of the left pane with the mouse and send it to support.\r\n\r\n"
        "CASE 2:  THE DATABASE IS IN A REMOTE LOCATION\r\n"
        "The address of a database in another location is stored in baseloc.res in the program folder. "
        "When that database was removed, delete baseloc.res, then restore the database into the program "
        "folder, or start the program and connect to a new location. A remote database cannot be used "
        "with voice recognition.\r\n\r\n"
        "CASE 3:  VERSION CONFLICT\r\n"
        "The program works only with a database of its own version. After an upgrade a conflict arises "
        "when an older copy of the program or of the database is still started from another folder (an "
        "old desktop entry, or an installation in /opt/velquorin beside one in your own folder). Start "
        "Velquorin from the folder the upgrade installed it in, remove the old installation, or run the "
        "upgrade again.\r\n");
}

WizardHelp::WizardHelp() {
    setWindowFlags(Qt::Dialog);
    setCaption("HELP TOPICS");
    Move(0, 0, 12000, 9000);
    ErrFrame.Move(240, 240, 4800, 7560);
    ErrFrame.setBackColor(0xFFFFFF);
    WarnLab.Move(240, 240, 375, 495);
    WarnLab.setCaption("!");
    WarnLab.setFontSize(20);
    WarnLab.setFontBold(true);
    WarnLab.setForeColor(0x0000FF);
    WarnLab.setBackColor(0xFFFFFF);
    ErrTitle.Move(840, 360, 3600, 330);
    ErrTitle.setCaption("INSTALLATION ERROR");
    ErrTitle.setFontSize(11.25);
    ErrTitle.setFontBold(true);
    ErrTitle.setBackColor(0xFFFFFF);
    EText.Move(240, 960, 4320, 6360);
    EText.setLocked(true);
    EText.setFontSize(8.25);
    HTitle.Move(5280, 240, 6480, 375);
    HTitle.setCaption("TROUBLESHOOTING");
    HTitle.setFontSize(12);
    HText.Move(5280, 720, 6480, 7080);
    HText.setLocked(true);
    HText.setFontSize(9.75);
    HText.setText(troubleshootingText());
    CopyBut.Move(5280, 8040, 1335, 495);
    CopyBut.setCaption("Copy");
    CopyBut.setFontSize(12);
    CopyBut.setFontBold(true);
    CopyBut.onClick = [this] { onCopyButClick(); };
    EndShape.Move(10260, 7980, 1575, 615);
    EndShape.setFillColor(0x8080FF);
    EndShape.setFillStyle(0);
    EndBut.Move(10380, 8040, 1335, 495);
    EndBut.setCaption("Exit");
    EndBut.setFontSize(12);
    EndBut.setFontBold(true);
    EndBut.onClick = [this] { onEndButClick(); };
    centre(*this);
}

void WizardHelp::onCopyButClick() {
    if (ask && ask("Going to copy help text for " + HTitle.Caption() +
                       " to the clipboard. You can then paste it into a document of your choice, using the "
                       "Ctrl+V keys.",
                   "0001031") == 2)
        return;
    platform::Ports::clipboard().clear();
    platform::Ports::clipboard().setText(HText.Text());
}

void WizardHelp::onEndButClick() {
    if (onEnd) onEnd();
}

void WizardHelp::closeEvent(QCloseEvent* event) {
    event->accept();
    if (onEnd) onEnd();
}

}  // namespace installer
