#include "tutor/ActPlayer.h"

#include "engine/Display.h"
#include "engine/FloorPacing.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"
#include "tutor/Quiet.h"
#include "tutor/TutorRecords.h"

#include <algorithm>

using engine::FieldNumber;

namespace tutor {

ActPlayer::ActPlayer(platform::ui::Container& window, platform::ui::ControlArray<platform::ui::CommandButton>& buttons,
                     Stage& stage, PlayerPort& port)
    : StepLab5(window), CScroll(window), SpeedCap(window), SpeedScroll(window), SpeedLab(window), RCheck(window),
      XTimer(window), CmdBut(buttons), stage_(stage), port_(port) {}

// ---- Layout ------------------------------------------------------------------------------------------

void ActPlayer::layOut(Label& help) {
    // Step 5: the recorder row, the speed and the roll.
    StepLab5.setCaption(QStringLiteral("5"));
    StepLab5.setAlignment(2);
    StepLab5.setFontBold(true);
    StepLab5.setBackColor(0x404040);
    StepLab5.setForeColor(0xFFFFFF);
    StepLab5.Move(3540, 7710, 255, 255);
    help.Move(3540, 8070, 255, 255);
    const struct {
        int index;
        const char* caption;
        const char* tip;
        double left;
    } recorder[] = {
        {1, "|<", "SHOW START POSITION", 3870}, {2, "| |", "STOP", 4290},          {3, "<<", "GO BACKWARDS", 4710},
        {4, ">>", "GO FORWARD", 6930},          {5, "| |", "STOP", 7350},          {6, ">|", "SHOW END POSITION", 7770},
    };
    for (const auto& r : recorder) {
        platform::ui::CommandButton& b = CmdBut(r.index);
        b.setCaption(QString::fromLatin1(r.caption));
        b.setToolTipText(QString::fromLatin1(r.tip));
        b.Move(r.left, 7650, 420, 375);
    }
    CScroll.Move(5160, 7680, 1740, 315);
    CScroll.setMin(0);
    CScroll.setMax(256);
    CScroll.setLargeChange(6);
    SpeedCap.setCaption(QStringLiteral("SPEED"));
    SpeedCap.setBackStyle(0);
    SpeedCap.Move(3870, 8145, 600, 255);
    SpeedCap.setFontBold(true);
    SpeedScroll.Move(4500, 8100, 2040, 285);
    SpeedScroll.setMin(4);
    SpeedScroll.setMax(103);
    SpeedScroll.setLargeChange(5);
    SpeedLab.Move(6600, 8100, 900, 285);
    SpeedLab.setBackStyle(0);
    RCheck.setCaption(QStringLiteral("+ ROLL"));
    RCheck.setToolTipText(QStringLiteral("ACTIVATE (ANYTHING) & ROLL"));
    RCheck.Move(7560, 8100, 990, 285);
    RCheck.setBackColor(colour::Grey);
    RCheck.setEnabled(false);

    XTimer.setInterval(100);
    XTimer.setEnabled(false);
}

void ActPlayer::wire() {
    SpeedScroll.onChange = [this] { onSpeedScrollChange(); };
    SpeedScroll.onScroll = [this] { onSpeedScrollChange(); };
    CScroll.onChange = [this] { onCScrollChange(); };
    CScroll.onScroll = [this] { onCScrollChange(); };
    RCheck.onClick = [this] { onRCheckClick(); };
    XTimer.onTimer = [this] { onXTimerTimer(); };
}

// ---- Preparing -----------------------------------------------------------------------------------------

void ActPlayer::prepare(int32_t mvID) {
    PlayState = 1;
    InitCall(mvID);
    Quiet quiet;
    CScroll.setValue(0);
    CScroll.setMax(std::max(FrameCount, 0));
}

void ActPlayer::halt() {
    PlayState = 0;
    XTimer.setEnabled(false);
}

void ActPlayer::forget() {
    halt();
    FrameCount = 0;
    RollFrames = 0;
    RollData.clear();
    Quiet quiet;
    CScroll.setValue(0);
    CScroll.setMax(0);
}

void ActPlayer::InitCall(int32_t mvID) {
    if (mvID == 0) return;
    Tables& logo = tables();
    Beats = 0;
    const int callID = mvID / 1000;
    const int formID = mvID - callID * 1000;
    const int activeCode = port_.activeCode();
    logo.ClData.setRecordSource(QStringLiteral("Calls"));
    logo.CallOpen(static_cast<int16_t>(callID));
    if (CancelFlag != -1) {
        const QString text = logo.ClData.text(QStringLiteral("Beats"));
        Beats = CallBeats(text, [&](const QString& beatText) {
            return engine::ChkBeats(beatText, formID, activeCode, [&](int id) -> std::optional<int> {
                logo.FormOpen(static_cast<int16_t>(id));
                if (CancelFlag == -1) return std::nullopt;
                return static_cast<int>(FieldNumber(logo.FmData.text(QStringLiteral("FGroup")), 1, 12));
            });
        });
    } else {
        Beats = 4;
    }
    stage_.FloorColour = colour::FloorGrey;
    // The roll box is reset before the block is chosen.
    RCheck.setBackColor(colour::Grey);
    RollData.clear();
    RollFrames = 0;
    {
        Quiet quiet;
        RCheck.setValue(0);
    }
    RCheck.setEnabled(false);

    auto& mv = logo.MvData;
    mv.setRecordSource(QStringLiteral("Moves"));
    logo.MoveOpen(mvID);
    if (CancelFlag == -1) {
        PlayState = 0;
        return;
    }
    const QString move = mv.text(QStringLiteral("Move"));
    const ChosenBlock block = ChooseBlock(move, activeCode);
    if (!block.found) {
        PlayState = 0;
        FrameCount = 0;
        return;
    }
    if (const auto data = tutor::RollData(mv.text(QStringLiteral("Roll")), block.head)) {
        RCheck.setBackColor(colour::LightYellow);
        RCheck.setEnabled(true);
        RollData = *data;
        RollFrames = 8;
    }
    FrameCount = block.frameCount;
    {
        Quiet quiet;
        CScroll.setValue(0);
    }
    if (FrameCount == 0) {
        PlayState = 0;
        return;
    }

    // Frame 0 from the images as they stand.
    std::array<FrameCell, 9> frame0{};
    for (int k = 0; k <= 8; ++k) {
        const Stage::Shell& s = stage_.Shells[static_cast<size_t>(k)];
        frame0[static_cast<size_t>(k)] =
            FrameCell{static_cast<int16_t>(s.x), static_cast<int16_t>(s.y),
                      s.tag.isEmpty() ? int16_t(-1) : static_cast<int16_t>(FieldNumber(s.tag, 3, 4))};
        if (k > 0) stage_.DancerIDs[static_cast<size_t>(k)] = static_cast<int16_t>(FieldNumber(s.tag, 1, 2));
    }
    ActFrames act = BuildActFrames(block, frame0, port_.coupleKind());
    if (!act.fits) {
        // More frames than the tutor can hold: the move is refused, nothing is played.
        PlayState = 0;
        FrameCount = 0;
        RollFrames = 0;
        RollData.clear();
        RCheck.setBackColor(colour::Grey);
        RCheck.setEnabled(false);
        askMessage(QStringLiteral("This animation is too long for the tutor (more than %1 frames).").arg(MaxActFrames),
                   QStringLiteral("4021011"));
        return;
    }
    Frames = std::move(act.frames);
    stage_.Shells[0].x = act.centre.x;
    stage_.Shells[0].y = act.centre.y;
    stage_.Shells[0].tag = QString::number(7300 + std::max<int>(act.centre.facing, 0));
    XTimer.setInterval(FrameInterval(Beats, CurrentBPM, FrameCount));

    if (!RollData.isEmpty()) {
        std::optional<Spots> end;
        if (const auto form = ReadFormation(block.endFormID)) end = FormationSpots(form->dancer);
        std::optional<Spots> rollEnd;
        if (const auto form = ReadFormation(RollEndFormID(RollData))) rollEnd = FormationSpots(form->dancer);
        if (!end) {
            RCheck.setBackColor(colour::Grey);
            RCheck.setEnabled(false);
            RollData.clear();
            RollFrames = 0;
        } else {
            RollFrames = ExtendRoll(*Frames, FrameCount, RollData, end, block.flipDigit, rollEnd).rollFrames;
        }
    }
}

// The frames are built with the act (InitCall); this builds them again from the images.
void ActPlayer::ExCall() {
    if (const int32_t mvID = port_.chosenMove(); mvID >= 0) InitCall(mvID);
}

// ---- Playing ---------------------------------------------------------------------------------------------

void ActPlayer::command(int index) {
    switch (index) {
    case 1:
        PlayState = 1;
        CScroll.setValue(0);
        onCScrollChange();
        break;
    case 2:
    case 5:
        stage_.Shapes(-1);
        PlayState = 0;
        XTimer.setEnabled(false);
        CmdBut(index == 2 ? 3 : 4).SetFocus();
        break;
    case 3:
        stage_.Shapes(0);
        PlayState = 3;
        XTimer.setEnabled(true);
        CmdBut(2).SetFocus();
        break;
    case 4:
        stage_.Shapes(0);
        PlayState = 2;
        XTimer.setEnabled(true);
        CmdBut(5).SetFocus();
        break;
    case 6:
        PlayState = 1;
        CScroll.setValue(CScroll.Max());
        onCScrollChange();
        break;
    default: break;
    }
}

void ActPlayer::onXTimerTimer() {
    if (FrameCount == 0) {   // no act prepared: nothing to draw
        XTimer.setEnabled(false);
        return;
    }
    const int rollExtra = RCheck.Value() == 1 ? RollFrames : 0;
    switch (PlayState) {
    case 0:
        XTimer.setEnabled(false);
        return;
    case 1:
        XTimer.setEnabled(false);
        break;
    case 2: {
        Quiet quiet;
        if (CScroll.Value() < FrameCount + rollExtra) CScroll.setValue(CScroll.Value() + 1);
        if (CScroll.Value() >= FrameCount + rollExtra) {
            XTimer.setEnabled(false);
            stage_.Shapes(-1);
            port_.playedOut();
        }
        break;
    }
    case 3: {
        Quiet quiet;
        if (CScroll.Value() > 0) CScroll.setValue(CScroll.Value() - 1);
        if (CScroll.Value() <= 0) {
            XTimer.setEnabled(false);
            stage_.Shapes(-1);
            CmdBut(4).SetFocus();
        }
        break;
    }
    default: XTimer.setEnabled(false); return;
    }
    DrawFrame(CScroll.Value());
}

void ActPlayer::DrawFrame(int f) {
    for (int i = 1; i <= 8; ++i) {
        const FrameCell& c = Frames->at(f, i);
        if (c.facing < 0) continue;
        Stage::Shell& s = stage_.Shells[static_cast<size_t>(i)];
        const int id = stage_.DancerIDs[static_cast<size_t>(i)];
        s.x = c.x;
        s.y = c.y;
        s.picture = stage_.SetPicNum(id) + c.facing;
        s.tag = QString::number(id * 100 + c.facing);
        s.visible = true;
    }
    stage_.FloorColour = f > FrameCount ? colour::LightYellow : colour::FloorGrey;
    stage_.showFrame();
}

void ActPlayer::onCScrollChange() {
    if (SuppressEvents) return;
    PlayState = 1;
    XTimer.setEnabled(true);
}

// ---- "+ ROLL" ----------------------------------------------------------------------------------------------------

void ActPlayer::onRCheckClick() {
    if (SuppressEvents) return;
    if (RCheck.Value() == 1) {
        CScroll.setMax(FrameCount + RollFrames);
        if (CScroll.Value() == FrameCount) port_.command(4);
    } else {
        if (CScroll.Value() > FrameCount) CScroll.setValue(FrameCount);
        CScroll.setMax(FrameCount);
    }
}

// ---- Speed -----------------------------------------------------------------------------------------------

void ActPlayer::onSpeedScrollChange() {
    if (SuppressEvents) return;
    Display* square = port_.squareFloor();
    if (!square) return;
    // The square's dial is the master: it sets the speed and moves every dial back in step.
    square->SpeedScroll.setValue(SpeedScroll.Value());
}

}  // namespace tutor
