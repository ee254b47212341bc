// Display: playing the frame buffer - pacing by the clock, drawing each frame as pictures or vector
// figures, the position text for the 3D views, the commit of the last frame - and the colour views.
#include "engine/Display.h"

#include "engine/DancerColours.h"
#include "engine/FloorHost.h"
#include "engine/FloorPacing.h"
#include "engine/Symbols.h"
#include "platform/ports/Ports.h"
#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/ui/MessageBox.h"
#include "shell/ViewerPlace.h"

#include <cmath>

namespace {
// Scales the source rectangles passed to PaintPicture; the destination is scaled by ScaleFactor
// instead.
constexpr double K = engine::Symbols::ImageScale;
// The timing correction of the view on the screen: 1 the in-window 3D view, 0 the checkers view.
int ViewCorrection() { return ViewMode == 0 ? 1 : 0; }
}

// ---- Pacing -----------------------------------------------------------------------------------------

void Display::StartTimer() {
    // A silent step leaves before anything is touched, so the timer, BusyState and pacing stay as
    // they were.
    if (SilentStep > 0) return;
    BusyState = 2;
    SpeedScroll.setEnabled(false);
    LastFrameTick = 0;
    // A single frame is a still picture: it skips the pacing and leaves FrameIndex alone, so
    // callers such as Repaint set FrameIndex to 0 themselves.
    if (floor.CallFrames != 1) {
        const uint32_t now = platform::GetTickCount();
        // A reference, so the corrected value is stored back for this view only and the other view
        // keeps its own.
        double& c = TimingCorrection[ViewCorrection()];
        if (modes().RoutinePlaying && CurrentBPM <= 150 && !WTimer.running()) {
            // The total stops growing once it has reached 500: 498 plus a row of 16 gives 514, and
            // later rows are no longer added.
            if (BeatTotal < 500 && MList.ListIndex() >= 0)
                BeatTotal = static_cast<int16_t>(BeatTotal + MList.ItemData(MList.ListIndex()));
            // CallStartTick, PrevBeats and PrevFrames still describe an earlier call here. They
            // may be overwritten only after this, or the elapsed time would be set against the
            // wrong call.
            if (const auto corrected =
                    engine::CorrectedTiming(c, PrevBeats, PrevFrames, CallStartTick, now, CurrentBPM, BeatTotal))
                c = *corrected;
            PrevBeats = CallBeats;
            PrevFrames = floor.CallFrames;
        }
        FrameIndex = 0;
        // PacingBeats may change CallBeats, so PrevBeats is saved before this and the delay is
        // worked out after it.
        CallBeats = static_cast<int16_t>(engine::PacingBeats(CallBeats, floor.CallFrames));
        FrameDelay = engine::FrameDelayFor(CallBeats, floor.CallFrames, CurrentBPM, c);
        CallStartTick = now;
    }
    SysTimer.setEnabled(true);
}

void Display::onSysTimerTimer() {
    const uint32_t now = platform::GetTickCount();
    // With no delay the timer is stopped first and one frame is drawn, which is how a still
    // picture is shown.
    if (FrameDelay != 0) {
        // The first frame never waits. The unsigned subtraction stays right when the tick count
        // wraps: from 0xFFFFFFF0 to 0x10 it gives 32 ms.
        if (FrameIndex > 0 && now - LastFrameTick < static_cast<uint32_t>(FrameDelay)) return;
        LastFrameTick = now;
    } else {
        SysTimer.setEnabled(false);
    }
    XDraw();
}

// ---- Drawing ---------------------------------------------------------------------------------------------

void Display::paintPicture(int number, int x, int y) {
    const QImage& img = engine::symbols().Img(number);
    if (img.isNull()) return;
    const double s = ScaleFactor, d = floor.geo.drawScale;
    SPic.PaintPicture(img, x * d * s, y * d * s, floor.geo.pictureTwips * s, floor.geo.pictureTwips * s, engine::Symbols::SourceLeft * K,
                      engine::Symbols::SourceLeft * K, engine::Symbols::SourceSize * K, engine::Symbols::SourceSize * K);
}

// Draws one frame per call. Frame 0 holds the places before the call and is not drawn unless
// CallFrames is 0: FrameIndex is raised first, so playing starts at frame 1.
void Display::XDraw() {
    const uint32_t now = platform::GetTickCount();
    // The mark goes when a new call starts or after 500 ms; a refusalShownAt_ of 0 means no mark
    // is being timed.
    if (FrameIndex == 0 || (refusalShownAt_ && now - refusalShownAt_ >= 500)) {
        XShape.setVisible(false);
        refusalShownAt_ = 0;
    }
    if (SkipAnimation == -1) {
        // Skipping jumps to the last frame, so the commit below follows in this same pass.
        FrameIndex = floor.CallFrames;
    } else if (++FrameIndex > engine::MaxCallFrames) {
        // More frames than the player shows: the floor is released where it stood.
        if (!NTimer.running()) BusyState = 0;
        SpeedScroll.setEnabled(true);
        FrameDelay = 0;
        SysTimer.setEnabled(false);
        floor.FloorState = 0;
        return;
    }
    const double s = ScaleFactor;
    // When this is false nothing is painted on SPic, but the records are still built for the text
    // and the 3D view.
    const bool onFloor = ViewMode > 0 && (IsRectangle() ? CurrentFloor == 2 : CurrentFloor == 1 || CurrentFloor == 5);
    if (onFloor)
        SPic.PaintPicture(FloorBackground(), 0, 0, 5000 * s, 5000 * s, 0, 0, 5000 * K, 5000 * K);
    QString records;
    for (int k = 1; k <= Dancers(); ++k) {
        const FrameCell c = FrameBuffer.at(FrameIndex, k);
        const int id = floor.DancerIDs[k];
        const int facing = c.facing < 0 ? 0 : c.facing;
        const bool hidden = !IsRectangle() && modes().TwoCoupleModeOn && (k == 3 || k == 4 || k == 7 || k == 8);
        records += engine::DancerRecordText(id, facing, c.x, c.y, hidden);
        if (!onFloor || hidden) continue;
        // Without a figure style the picture number is built from the dancer: ID 12 with facing 8
        // and offset 0 gives picture 1208.
        if (DancerDrawStyle > 0) SDraw(k, c.x, c.y, facing, id);
        else paintPicture(id * 100 + facing + PictureOffset(), c.x, c.y);
    }
    if (onFloor) engine::Raise(events.frameDrawn);   // the split square's outline
    if (onFloor) {
        if (CurrentFloor == 5 && companions.touchFrame) companions.touchFrame();
        if (companions.playerFrame) companions.playerFrame();
    }
    LastFrameMessage = records;
    if (ViewMode != 0) {
        GlMessage.setCaption(engine::SquareGlMessage(records, FrameDelay, static_cast<int>(ViewerLeft),
                                                     static_cast<int>(ViewerTop)));
    } else if (DDDUpdate) {
        DDDUpdate(records);
    }
    if (FrameIndex >= floor.CallFrames) commitLastFrame();
}

// The last frame: places snapped to the grid and written back to the floor; the end of the call
// is left to the end-of-call timer.
void Display::commitLastFrame() {
    XShape.setVisible(false);
    for (int k = 1; k <= Dancers(); ++k) {
        // A reference, so the snapped places also go into the frame buffer and it agrees with the
        // floor.
        FrameCell& c = FrameBuffer.at(FrameIndex, k);
        c.x = engine::Snap(c.x);
        c.y = engine::Snap(c.y);
        floor.DancerX[k] = c.x;
        floor.DancerY[k] = c.y;
        // A negative facing is drawn as 0 but not committed: the dancer keeps the code it had.
        if (c.facing >= 0) floor.DancerCodes[k] = engine::MakeDancerCode(floor.DancerIDs[k], c.facing);
    }
    SysTimer.setEnabled(false);
    // The zero delay also serves the next still picture, for which StartTimer works out no delay
    // of its own.
    FrameDelay = 0;
    SpeedScroll.setEnabled(true);
    ETimer.setEnabled(true);
    BusyState = 2;
}

// Display::SDraw: one dancer as a vector figure (boy: disc in a square frame; girl: disc with an
// outline; a black dot shows the facing).
void Display::SDraw(int, int x, int y, int facing, int dancerID) {
    // The rectangle's figures are drawn at 0.72 of the floor's twips and four fifths the size.
    const double s = ScaleFactor, d = floor.geo.drawScale, f = IsRectangle() ? 0.8 : 1.0;
    // The centre lies 300 units right of and below the dancer's place, before scaling.
    const double cx = engine::RoundEven((x + 300) * s * d), cy = engine::RoundEven((y + 300) * s * d);
    // A full turn is 32 steps. Facing 0 puts the dot at smaller y, and facing 8 is a quarter turn
    // that puts it at smaller x.
    const double a = facing * Pi / 16;
    auto px = [&](double r, double th) { return cx - std::trunc(std::sin(th) * r * f * s); };
    auto py = [&](double r, double th) { return cy - std::trunc(std::cos(th) * r * f * s); };
    const int32_t colour = engine::FigureColour(DancerColour, dancerID);
    // Styles 5 and 6 give everyone the same figure; otherwise the tens digit of the ID decides, so
    // 12 gets the square frame.
    const int figure = DancerDrawStyle == 5 ? 1 : DancerDrawStyle == 6 ? 2 : dancerID / 10;
    SPic.setFillStyle(0);
    SPic.setDrawWidth(1);
    if (figure == 1) {
        SPic.setFillColor(static_cast<uint32_t>(colour));
        SPic.Circle(cx, cy, 200 * f * s, colour);
        auto square = [&](double r, int width, int32_t col) {
            SPic.setDrawWidth(width);
            // Neighbouring corners follow one another, so joining each to the next closes the
            // square. The radius is half the diagonal: 290 gives a side of about 410.
            const double q[4] = {a + Pi / 4, a + 7 * Pi / 4, a + 5 * Pi / 4, a + 3 * Pi / 4};
            for (int i = 0; i < 4; ++i)
                SPic.Line(px(r, q[i]), py(r, q[i]), px(r, q[(i + 1) % 4]), py(r, q[(i + 1) % 4]), col);
        };
        // The wider frame goes first, so that the black one inside it is drawn on top.
        square(290, 4, 0xE8D8D8);
        square(265, 3, 0);
        SPic.setDrawWidth(1);
        SPic.setFillColor(0);
        SPic.Circle(px(190, a), py(190, a), 60 * f * s, 0);
    } else {
        SPic.setFillColor(static_cast<uint32_t>(colour));
        SPic.Circle(cx, cy, 210 * f * s, 0);
        SPic.setFillColor(0);
        SPic.Circle(px(205, a), py(205, a), 60 * f * s, 0);
    }
    SPic.setFillStyle(1);
}

void Display::RepaintForView() {
    // Repaints only when dancer 1 has a place (x above -1000) and no call or earlier repaint is
    // under way.
    if (floor.DancerX[1] > -1000 && floor.FloorState <= 0 && !SysTimer.running()) Repaint();
}

// Shows the floor as a one-frame call: the dancers go into frame 1, and XDraw steps to it, draws
// it and commits it.
void Display::Repaint() {
    for (int k = 1; k <= Dancers(); ++k) {
        FrameBuffer.at(1, k) = FrameCell{floor.DancerX[k], floor.DancerY[k], engine::FacingOf(floor.DancerCodes[k])};
        floor.DancerIDs[k] = engine::DancerIDOf(floor.DancerCodes[k]);
    }
    FrameIndex = 0;
    floor.CallFrames = 1;
    // Above zero, so RepaintForView starts no second repaint while this state stands.
    floor.FloorState = 13;
    StartTimer();
}

void Display::onPicButClick() {
    MessageText = QStringLiteral("Going to copy a bitmap image of Dance Floor to the clipboard.\r\n\r\n"
                                 "You can then paste it into a document of your choice, using the Ctrl+V keys.");
    MessageCode = QStringLiteral("3071031");
    host->MsgOn();
    // A result of 2 leaves before the clear, so the clipboard keeps what it held.
    if (MessageResult == 2) return;
    platform::Ports::clipboard().clear();
    platform::Ports::clipboard().setImage(SPic.Image());
}
