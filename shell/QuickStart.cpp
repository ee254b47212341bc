#include "shell/QuickStart.h"

#include "platform/ui/Placement.h"
#include "shell/Globals.h"
#include "shell/HelpFrame.h"
#include "shell/ScreenPlacement.h"
#include "shell/database/OptionKeys.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>

namespace {

constexpr platform::ui::OleColor PaleYellow = 0xE0FFFF;

// The small pictures of the picture buttons, drawn in the picture box.
void drawPicture(platform::ui::PictureBox& p, int index) {
    p.setBackColor(0xFFFFFF);
    p.Cls();
    p.setDrawWidth(2);
    const double w = p.Width(), h = p.Height();
    switch (index) {
    case 0:  // reset: a squared set, four couples round the centre
        p.setFillStyle(0);
        for (int i = 0; i < 4; ++i) {
            const double cx = w / 2 + (i == 1 ? 260 : i == 3 ? -260 : 0);
            const double cy = h / 2 + (i == 0 ? -260 : i == 2 ? 260 : 0);
            p.setFillColor(0xC08040);
            p.LineBox(cx - 80, cy - 80, cx + 80, cy + 80, 0xC08040, true);
        }
        p.Circle(w / 2, h / 2, 60, 0x4040C0);
        break;
    case 1:  // simple display: a tablet
        p.LineBox(w * 0.22, h * 0.15, w * 0.78, h * 0.85, 0x404040);
        p.LineBox(w * 0.3, h * 0.25, w * 0.7, h * 0.72, 0xC08040, true);
        p.Circle(w / 2, h * 0.79, 30, 0x404040);
        break;
    case 2:  // full display: a window with panels
        p.LineBox(w * 0.1, h * 0.15, w * 0.9, h * 0.85, 0x404040);
        p.LineBox(w * 0.1, h * 0.15, w * 0.9, h * 0.27, 0xC08040, true);
        p.LineBox(w * 0.15, h * 0.33, w * 0.55, h * 0.8, 0x40A040, true);
        p.LineBox(w * 0.6, h * 0.33, w * 0.85, h * 0.8, 0x40A0C0, true);
        break;
    case 3: {  // 3D: a cube
        const double a = w * 0.28, d = w * 0.14, x = w * 0.25, y = h * 0.35;
        p.LineBox(x, y, x + a, y + a, 0x804020);
        p.LineBox(x + d, y - d, x + a + d, y + a - d, 0x804020);
        p.Line(x, y, x + d, y - d, 0x804020);
        p.Line(x + a, y, x + a + d, y - d, 0x804020);
        p.Line(x, y + a, x + d, y + a - d, 0x804020);
        p.Line(x + a, y + a, x + a + d, y + a - d, 0x804020);
        break;
    }
    case 4:  // checkers
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if ((r + c) % 2 == 0)
                    p.LineBox(w * 0.2 + c * w * 0.15, h * 0.2 + r * h * 0.15,
                              w * 0.2 + (c + 1) * w * 0.15, h * 0.2 + (r + 1) * h * 0.15, 0x303030,
                              true);
        p.LineBox(w * 0.2, h * 0.2, w * 0.8, h * 0.8, 0x303030);
        break;
    default: break;
    }
}

}  // namespace

QuickStart::QuickStart(QuickStartHost& host) : host_(host) {
    setWindowTitle(QStringLiteral("Velquorin Quick Start"));
    setBackColor(PaleYellow);

    Title.setCaption(QStringLiteral("Welcome to Velquorin - four steps to get going"));
    Title.setBackStyle(0);
    Title.setFontSize(12);
    Title.setFontBold(true);
    Title.Move(240, 150, 8500, 360);

    // The introduction names only what the program offers: the simple display and the 3D view
    // where they are built; voice calling always (the voice companion is installed with the program).
    const bool touch = host_.TouchBuilt();
    const bool voice = true;
    const QString steps[] = {
        touch ? QStringLiteral("1.  Choose a display. The full display shows the square with its call labels, state "
                               "panel and routine list. The simple display has large buttons for touch screens and "
                               "tablets.")
              : QStringLiteral("1.  The full display shows the square with its call labels, state panel and routine "
                               "list. Click the picture to show it."),
        QStringLiteral("2.  Call a call: click its label or pick it from the list with the mouse%1, or type the "
                       "first letters of its name and press Enter%2.")
            .arg(touch ? QStringLiteral(", touch it on the simple display") : QString(),
                 voice ? QStringLiteral(", or speak it with the voice companion") : QString()),
        QStringLiteral("3.  Choose the active dancers (HEADS, SIDES, CENTERS, ...) before the call. Only the "
                       "calls that the active dancers can dance from the present formation are offered."),
        QStringLiteral("4.  Reset the square at any time to start again from a squared set. Every call is "
                       "written into the routine list, where you can save it, replay it or go back to any of its lines."),
    };
    for (int i = 0; i < 4; ++i) {
        StepLab(i).setCaption(steps[i]);
        StepLab(i).setWordWrap(true);
        StepLab(i).setBackStyle(0);
        StepLab(i).setFontSize(9.75);
        StepLab(i).Move(240, 720 + i * 1230, 5900, 1050);
    }

    // Picture buttons beside the steps they belong to.
    const struct {
        double left, top;
        const char* tip;
    } pics[] = {
        {7560, 4410, "CLICK TO RESET"},
        {6360, 720, "CLICK TO USE SIMPLE DISPLAY"},
        {7560, 720, "CLICK TO USE FULL DISPLAY"},
        {6360, 1950, "CLICK FOR 3D"},
        {7560, 1950, "CLICK FOR CHECKERS"},
    };
    for (int i = 0; i < 5; ++i) {
        PicBut(i).Move(pics[i].left, pics[i].top, 1050, 1050);
        PicBut(i).setToolTipText(QString::fromLatin1(pics[i].tip));
        drawPicture(PicBut(i), i);
        PicBut(i).widget()->setCursor(Qt::PointingHandCursor);
    }
    PicBut.on(&platform::ui::PictureBox::onClick, [this](int i) { onPicButClick(i); });

    const struct {
        platform::ui::CommandButton* button;
        const char* caption;
        const char* tip;
        double left, width;
    } buttons[] = {
        {&HelpBut, "Full Help", "SHOW ALL HELP TOPICS", 240, 1260},
        {&TouchBut, "Introduction to TOUCH", "USE THE SIMPLE DISPLAY FOR TABLETS", 1620, 2250},
        {&VoiceBut, "Voice Help", "SHOW HELP FOR VOICE RECOGNITION", 3990, 1260},
        {&HideBut, "Close", "HIDE QUICK START", 7560, 1200},
    };
    for (const auto& b : buttons) {
        b.button->setCaption(QString::fromLatin1(b.caption));
        b.button->setToolTipText(QString::fromLatin1(b.tip));
        b.button->Move(b.left, 6030, b.width, 375);
    }
    HelpBut.onClick = [this] { onHelpButClick(); };
    TouchBut.onClick = [this] { onTouchButClick(); };
    VoiceBut.onClick = [this] { onVoiceButClick(); };
    HideBut.onClick = [this] { onHideButClick(); };
    // What is not built is not offered.
    PicBut(1).setVisible(touch);
    TouchBut.setVisible(touch);
    PicBut(3).setVisible(host_.View3DBuilt());
    VoiceBut.setVisible(voice);

    StartCheck.setCaption(QStringLiteral("Show at Startup"));
    StartCheck.setBackColor(PaleYellow);
    StartCheck.Move(5430, 6090, 1950, 255);
    // The choice as it stands (set before its handler is wired: nothing is stored).
    StartCheck.setValue(host_.ShowAtStartup() ? 1 : 0);
    StartCheck.onClick = [this] { onStartCheckClick(); };
    // Escape closes the window as Close does, whichever of its parts has the focus, a picture or
    // none at all (it never reaches the main window, whose Escape ends the program).
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, this, [this] { onHideButClick(); });

    Move(Left(), Top(), 9045, 6750);
}

void QuickStart::onPicButClick(int index) {
    switch (index) {
    case 0:   // reset the square floor
        if (FormsLoaded.at(0) == u'1') host_.SquareCommand(7);
        break;
    case 1:   // the simple display
        if (!host_.ModeAvailable(8)) return;
        host_.ShowTouch();
        host_.EnableViewMenu();
        host_.ListSquareActives();
        break;
    case 2:   // the full display, reset
        host_.ShowSquare();
        host_.EnableViewMenu();
        host_.SquareCommand(7);
        break;
    case 3:   // the in-window 3D view (refused with a message without OpenGL)
        host_.DDDSet(0, 0);
        break;
    case 4:   // checkers
        host_.DDDSet(1, 0);
        break;
    default: break;
    }
}

void QuickStart::ShowAt(double left, double top, QWidget& owner) {
    // Shown after the main window has been placed (and, under a window manager, raised once
    // framed), a window of its own would open behind it, where a new user never sees it.
    platform::ui::standInFront(*this, &owner);
    QPointF at(left, top);
    QSizeF screen;
    if (ScreenMode != 3 && primaryScreenTwips(&screen))
        at = keepOnScreen(left, top, Width(), Height(), screen.width(), screen.height());
    Move(at.x(), at.y());
    show();
}

void QuickStart::showHelpTopic(int16_t topic, bool keepOnScreenFirst) {
    HelpFrame& help = host_.Help();
    if (keepOnScreenFirst) help.CheckScreen();
    help.show();
    help.raise();
    help.ShowHelp(topic);
    if (!keepOnScreenFirst) help.CheckScreen();
}

void QuickStart::onHelpButClick() { showHelpTopic(1, true); }

void QuickStart::onTouchButClick() {
    if (!host_.ModeAvailable(8)) return;
    host_.ShowTouch();
    host_.EnableViewMenu();
    showHelpTopic(900, true);
}

void QuickStart::onVoiceButClick() { showHelpTopic(320, false); }

void QuickStart::onHideButClick() {
    hide();
    // The caller goes on typing calls: the main window and its floor take the keyboard back.
    host_.FocusFloor();
    // The window is unloaded once its own click has returned (it cannot destroy itself inside
    // its own handler); a quick start shown again meanwhile is a new one and stays.
    QPointer<QuickStart> self(this);
    QMetaObject::invokeMethod(
        qApp,
        [self, host = &host_] {
            if (self) host->Unload(*self);
        },
        Qt::QueuedConnection);
}

void QuickStart::onStartCheckClick() {
    if (SuppressEvents) return;
    const int v = StartCheck.Value() == 1 ? 1 : 0;
    host_.ValSave(OptQuickStart, v);
    host_.StartupChoice(v);
}
