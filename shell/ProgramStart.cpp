#include "shell/ProgramStart.h"

#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "floor/ProgramWindows.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Placement.h"
#include "shell/Globals.h"
#include "shell/HelpFrame.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "shell/QuickStart.h"
#include "shell/ScreenInfo.h"
#include "shell/StartupRules.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

using platform::ui::Twips;

namespace shell {

ProgramStart::ProgramStart(Logo& logo, floorparts::ProgramWindows& windows, StartFloorParts& square)
    : logo_(logo), windows_(windows), square_(square) {}

void ProgramStart::BeforeSearch(double splashLeft, double splashTop) {
    windows_.mainFrame().MoveTwips(splashLeft - 2000, splashTop - 1700);
    windows_.messenger().DefSize();
}

void ProgramStart::ShowFailureReport(const QString& report) {
    HelpFrame& help = windows_.helpFrame();
    Messenger& box = windows_.messenger();
    help.move(box.x() - (help.width() - box.width()) / 2, box.y() - (help.height() - box.height()) / 2);
    help.ShowFailureReport(report);
}

// The square floor's window and its controls, and the moves of every formation its passes test
// (its set-up runs in ShowMain).
void ProgramStart::PrepareMain() {
    windows_.display();
    square_.ReadMovesAhead();
}

void ProgramStart::ShowMain() {
    MainFrame& mf = windows_.mainFrame();
    mf.hide();
    mf.MoveTwips(-2000, mf.Top(), 0, 0);
    // The square floor, the search window and the reverse-search window are hidden here once
    // they exist.
    mf.LoadForm();

    SuppressEvents = -1;
    startup::StartOptions& so = mf.StartOptions;
    so = startup::StartOptions();
    platform::TableCursor& opt = logo_.OptData;
    opt.setRecordSource("Options");
    opt.Refresh();
    for (bool more = !opt.isEOF(); more; more = opt.MoveNext() && !opt.isEOF()) {
        const int id = opt.field("OptID").toInt();
        startup::applyOptionRow(so, id, opt.field("Value"), opt.field("Text"));
        switch (id) {
        case 14: ScaleFactor = 1; break;
        case 16:
            if (so.speed.calibrated) {
                TimingCorrection = so.speed.corr;
                int bpm = so.speed.bpm;
                mf.SetSpeedScroll(bpm);
                windows_.display().CalibLab.setVisible(false);
            } else {
                TimingCorrection = {3, 3, 3, 3};
                int bpm = startup::DefaultBPM;
                mf.SetSpeedScroll(bpm);
                CurrentBPM = startup::DefaultBPM;
                windows_.display().CalibLab.setVisible(true);
            }
            if (so.viewMode) ViewMode = int16_t(*so.viewMode);
            break;
        case 25: mf.MenShowQuick.setChecked(so.quickStartShow); break;
        case 29:
            if (so.topBarOffset) TopBarOffset = float(*so.topBarOffset);
            break;
        case 31: StartMode = int16_t(*so.startMode); break;
        default: break;
        }
    }
    // The square floor's option controls exist from its construction and take their stored
    // values before its set-up runs.
    Display& square = windows_.display();
    square.FCheck.setValue(so.floorAZ ? 1 : 0);
    square.SaveCheck.setValue(so.saveCheck ? 1 : 0);
    square.callPanel->TickStartOptions(so.wide, so.smart, so.voiceCommands);
    square_.SetColourTable(int16_t(so.colourTab));
    // Key 30: the level boxes, the mode options and the name options, one bit each.
    if (so.hasCallMode) square.callPanel->TickCallModes(so.callMode);
    SuppressEvents = 0;

    // The chosen position, raised by the stored top-bar offset (kept on a screen once the frame
    // has its size, below). The frame, title bar included, stands there from the moment the window
    // shows; until the window manager has framed it, keeping it on the screen waits.
    mf.MoveTwips(FrameLeft, FrameTop - TopBarOffset, FrameWidth, FrameHeight);
    const QPoint corner(Twips::toPixelsX(FrameLeft), Twips::toPixelsY(FrameTop - TopBarOffset));
    platform::ui::moveFrame(mf, corner);
    platform::ui::placeWhenFramed(mf, corner);

    // The call editor's set-up runs here once that window exists.
    square.LoadForm();
    mf.show();
    mf.ChScreen(1);
    KeepFrameOnScreen();
    mf.setWindowTitle("VELQUORIN -SQUARE");
    if (so.startFloor == 5) {
        // The square floor's "Reset" command (CmdLab 7) runs first once the floor exists.
        mf.ShowTouch();
    }
    mf.DDDSet(ViewMode, int16_t(so.startFloor));
}

// The frame as the first display mode sized it (the stored scale and WIDE make it larger than
// the set-up's size): centred when the set-up centred it, and wholly on a screen that exists,
// so that a place left from another monitor, or a larger size, never leaves it out of reach. The
// top-bar offset still raises it.
void ProgramStart::KeepFrameOnScreen() {
    MainFrame& mf = windows_.mainFrame();
    const QRect frame = mf.frameGeometry();
    QRect want(Twips::toPixelsX(FrameLeft), Twips::toPixelsY(FrameTop), frame.width(), frame.height());
    QList<QRect> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen()) screens << primary->availableGeometry();
    for (QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen()) screens << s->availableGeometry();
    if (mf.CentredAtStart) {
        const QSizeF screen = primaryScreenTwips();
        want.moveTopLeft(QPoint(Twips::toPixelsX((screen.width() - Twips::fromPixelsX(frame.width())) / 2),
                                Twips::toPixelsY((screen.height() - Twips::fromPixelsY(frame.height())) / 2)));
    }
    const QRect placed = startup::placeOnScreens(want, screens);
    FrameLeft = float(Twips::fromPixelsX(placed.x()));
    FrameTop = float(Twips::fromPixelsY(placed.y()));
    const QPoint corner(Twips::toPixelsX(FrameLeft), Twips::toPixelsY(FrameTop - TopBarOffset));
    // Under a window manager the frame (border and title bar) is known only once the window is
    // framed: the frame's corner is asked for (never the client area's, which would leave the title
    // bar above the screen and the place a frame's width off at every start), and the frame is put
    // there again once known. Keeping it whole, and telling a size larger than the screen (once,
    // with the frame's own size), follow then.
    platform::ui::moveFrame(mf, corner);
    if (mf.frameGeometry() != mf.geometry()) {
        mf.KeepOnScreen();
        return;
    }
    platform::ui::placeWhenFramed(mf, corner, [frame = &mf] { frame->KeepOnScreen(); });
}

void ProgramStart::FinishStart() {
    windows_.display().InitForm();
    windows_.helpFrame().ListHelp();
    MainFrame& mf = windows_.mainFrame();
    if (mf.StartOptions.quickStartShow) {
        QuickStart& q = windows_.quickStart();
        q.Move(q.Left(), q.Top(), 9165, 7140);
        q.ShowAt(mf.Left() - 500, mf.Top() + 300, mf);
    }
    // The start mode is the program's own bookkeeping: on a read-only database (told at start)
    // it is not written.
    const platform::ConnectionPtr& connection = logo_.connection();
    if (connection && !connection->readOnly()) mf.ValSave(31, StartMode);
}

void ProgramStart::HideCallNameBox() {
    if (FormsLoaded.size() > 0 && FormsLoaded[0] == u'1') windows_.display().callPanel->HideNameBox();
}

void ProgramStart::WatchScreen() {
    // The watch's question keeps its handler running; a tick meanwhile does nothing.
    if (screenWatchBusy_ || !windows_.hasMainFrame()) return;
    screenWatchBusy_ = true;
    MainFrame& mf = windows_.mainFrame();
    const QSizeF s = primaryScreenTwips();
    if (s.width() <= s.height()) {
        Portrait = -1;
    } else {
        if (Portrait == -1) {
            Portrait = 0;
            mf.MoveTwips(FrameLeft, FrameTop, FrameWidth, FrameHeight);
            if (VoiceState > 0 && StartMode != 3 && windows_.hasDisplay()) square_.DockVoice();
        }
        if (ScreenMode == 1 && !mf.isMinimized() && StartMode != 3 &&
            startup::offPrimaryScreen(mf.Left(), mf.Top(), mf.Width(), mf.Height(), s.width(), s.height())) {
            const int answer = askMessage(QStringLiteral("Velquorin appears to be showing on a secondary screen. Do you "
                                                         "want messages to appear there?\r\n\r\nClick 'Cancel' if "
                                                         "you do not use a secondary screen!"),
                                          QStringLiteral("0002142"), MessageInput);
            if (answer == 6) ScreenMode = 3;
            else if (answer == 7) ScreenMode = 2;
            else {
                ScreenMode = 1;
                mf.MoveTwips(500, 500);
            }
        }
    }
    // While the screen stands in portrait the landscape position is kept for the way back.
    const float left = float(std::round(mf.Left())), top = float(std::round(mf.Top()));
    if (Portrait == 0 && (left != FrameLeft || top != FrameTop)) {
        FrameLeft = left;
        FrameTop = top;
        // The voice companion docks again.
        if (VoiceState > 0 && StartMode != 3 && windows_.hasDisplay()) square_.DockVoice();
    }
    screenWatchBusy_ = false;
}

Display* ProgramStart::MadeSquare() { return windows_.hasDisplay() ? &windows_.display() : nullptr; }

Display* ProgramStart::MadeRectangle() { return windows_.hasHexDisp() ? &windows_.hexDisp() : nullptr; }

}  // namespace shell
