#include "shell/frame/FramePlacement.h"

#include "platform/ui/Units.h"
#include "shell/Globals.h"
#include "shell/ScreenInfo.h"
#include "shell/ScreenPlacement.h"
#include "shell/StartupRules.h"
#include "shell/database/Tables.h"
#include "shell/frame/FrameAsk.h"
#include "shell/frame/FrameOptions.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

using platform::ui::Twips;

namespace frame {

double Placement::Left() const { return Twips::fromPixelsX(window_.frameGeometry().x()); }
double Placement::Top() const { return Twips::fromPixelsY(window_.frameGeometry().y()); }
double Placement::Width() const { return Twips::fromPixelsX(window_.frameGeometry().width()); }
double Placement::Height() const { return Twips::fromPixelsY(window_.frameGeometry().height()); }

void Placement::MoveTwips(double left, double top) { window_.move(Twips::toPixelsX(left), Twips::toPixelsY(top)); }

void Placement::MoveTwips(double left, double top, double width, double height) {
    // The frame decorations are part of the size the system gives; the client gets the rest.
    const int dw = window_.frameGeometry().width() - window_.geometry().width();
    const int dh = window_.frameGeometry().height() - window_.geometry().height();
    window_.resize(std::max(0, Twips::toPixelsX(width) - dw), std::max(0, Twips::toPixelsY(height) - dh));
    MoveTwips(left, top);
}

int16_t Placement::PlaceAtStart(bool* centred) {
    int16_t screenMode = 1;
    // The last window position, from the status text of the last run.
    auto& back = tables().BackData;
    QString status;
    back.setRecordSource("Patter");
    back.Refresh();
    back.FindFirst("ID = 0");
    if (!back.NoMatch() && !back.isNull("Name")) status = back.text("Name");
    startup::StatusPosition sp = startup::readStatusText(status);
    const QSizeF screen = primaryScreenTwips();
    if (sp.hasPosition) {
        const double left = sp.leftPx * Twips::twipsPerPixelX();
        const double top = sp.topPx * Twips::twipsPerPixelY();
        MoveTwips(left, top);
        if (startup::offPrimaryScreen(left, top, Width(), Height(), screen.width(), screen.height())) {
            const int answer = ask("Velquorin is set to show on a secondary screen. Do you want messages to appear there?"
                                   "\r\n\r\nSelect 'Cancel' if the secondary screen is not visible!",
                                   "0002142");
            if (answer == 6) screenMode = 3;
            else if (answer == 7) screenMode = 2;
            else sp.centre = true;
        }
    }
    if (sp.centre) MoveTwips((screen.width() - Width()) / 2, (screen.height() - Height()) / 2);
    *centred = sp.centre;
    return screenMode;
}

// ---- Keeping the window on its screen ----------------------------------------------------------------

bool Placement::KeepOnScreen() {
    QList<QRect> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen()) screens << primary->availableGeometry();
    for (QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen()) screens << s->availableGeometry();
    // At every size, 100 % included: a change back from a larger size brings the window whole.
    // A window the window manager has still to frame is kept once its frame is known.
    if (screens.isEmpty() || !window_.isVisible() || platform::ui::awaitsFrame(window_)) return true;
    // The top-bar offset raises the window on purpose: place it as if it were not raised.
    const int raised = Twips::toPixelsY(TopBarOffset);
    const QRect frame = window_.frameGeometry().translated(0, raised);
    bool fits = true;
    QRect screen;
    const QRect placed = holdOnScreen(frame, screens, &fits, &screen);
    if (placed.topLeft() != frame.topLeft()) {
        window_.move(placed.x(), placed.y() - raised);
        FrameLeft = float(Twips::fromPixelsX(placed.x()));
        FrameTop = float(Twips::fromPixelsY(placed.y()));
    }
    if (fits) return true;
    // A screen too small even for 100 % leaves the caller no choice: only a size that a smaller
    // one would cure is told.
    if (ScaleFactor <= 1 || frame.width() / ScaleFactor > screen.width() || frame.height() / ScaleFactor > screen.height())
        return false;
    const QString what = QStringLiteral("%1 %2x%3 %4x%5")
                              .arg(ScaleFactor)
                              .arg(frame.width())
                              .arg(frame.height())
                              .arg(screen.width())
                              .arg(screen.height());
    if (toldTooLarge_ == what) return false;
    toldTooLarge_ = what;
    askMessage(QStringLiteral("At %1% the Velquorin window (%2 x %3) is larger than this screen (%4 x %5): "
                              "part of it lies beyond the screen's edge.\r\n\r\n"
                              "Choose a smaller size with the scale labels on the floor or in the menu.")
                   .arg(qRound(ScaleFactor * 100))
                   .arg(frame.width())
                   .arg(frame.height())
                   .arg(screen.width())
                   .arg(screen.height()),
               QStringLiteral("1133011"));
    return false;
}

// ---- Screen ------------------------------------------------------------------------------------------

void Placement::onMenScreenClick(Neighbours& box) {
    box.setMessageInputLength(3);
    const int answer = ask("You can hide the top bar to better fit Velquorin into a small screen (Notebook).\r\n\r\n"
                           "Please confirm or enter a value of max. 450",
                           "6008031", "400");
    box.setMessageInputLength(25);
    if (answer != 1) return;
    // After OK the typed text comes back in MessageText.
    const std::optional<int> v = startup::topBarInput(MessageText);
    if (!v) return;
    const double startTop = Top();
    MoveTwips(Left(), startTop + TopBarOffset - *v);
    if (ask("Do not confirm a setting where the grey menu bar is hidden! You may have to use 'Exit' from the menu "
            "to close the program in this mode!\r\n\r\nDo you want to keep and save this setting?",
            "6012123") != 6) {
        MoveTwips(Left(), startTop);
        return;
    }
    options_.StoreTopBar(*v);
}

}  // namespace frame
