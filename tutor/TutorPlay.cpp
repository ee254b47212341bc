// Tutor: preparing an act block and playing it with the recorder buttons and the frame cursor.
#include "engine/FloorPacing.h"
#include "engine/Symbols.h"
#include "shell/Globals.h"
#include "platform/ui/MessageBox.h"
#include "shell/database/Tables.h"
#include "tutor/Tutor.h"
#include "tutor/Tutor3D.h"

#include <QString>

using engine::FieldNumber;

namespace {

struct Quiet {
    int16_t kept = SuppressEvents;
    Quiet() { SuppressEvents = -1; }
    ~Quiet() { SuppressEvents = kept; }
};

}  // namespace

// ---- Preparing -----------------------------------------------------------------------------------------

void Tutor::InitCall(int32_t mvID) {
    if (mvID == 0) return;
    Tables& logo = tables();
    Beats = 0;
    const int callID = mvID / 1000;
    const int formID = mvID - callID * 1000;
    logo.ClData.setRecordSource(QStringLiteral("Calls"));
    logo.CallOpen(static_cast<int16_t>(callID));
    if (CancelFlag != -1) {
        const QString text = logo.ClData.text(QStringLiteral("Beats"));
        Beats = tutor::CallBeats(text, [&](const QString& beatText) {
            return engine::ChkBeats(beatText, formID, ActiveCode, [&](int id) -> std::optional<int> {
                logo.FormOpen(static_cast<int16_t>(id));
                if (CancelFlag == -1) return std::nullopt;
                return static_cast<int>(FieldNumber(logo.FmData.text(QStringLiteral("FGroup")), 1, 12));
            });
        });
    } else {
        Beats = 4;
    }
    FloorColour = FloorGrey;
    // The roll box is reset before the block is chosen.
    RCheck.setBackColor(Grey);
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
    const tutor::ChosenBlock block = tutor::ChooseBlock(move, ActiveCode);
    if (!block.found) {
        PlayState = 0;
        FrameCount = 0;
        return;
    }
    if (const auto data = tutor::RollData(mv.text(QStringLiteral("Roll")), block.head)) {
        RCheck.setBackColor(LightYellow);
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
        const Shell& s = Shells[static_cast<size_t>(k)];
        frame0[static_cast<size_t>(k)] =
            FrameCell{static_cast<int16_t>(s.x), static_cast<int16_t>(s.y),
                      s.tag.isEmpty() ? int16_t(-1) : static_cast<int16_t>(FieldNumber(s.tag, 3, 4))};
        if (k > 0) DancerIDs[static_cast<size_t>(k)] = static_cast<int16_t>(FieldNumber(s.tag, 1, 2));
    }
    tutor::ActFrames act = tutor::BuildActFrames(block, frame0, CoupleKind);
    if (!act.fits) {
        // More frames than the tutor can hold: the move is refused, nothing is played.
        PlayState = 0;
        FrameCount = 0;
        RollFrames = 0;
        RollData.clear();
        RCheck.setBackColor(Grey);
        RCheck.setEnabled(false);
        askMessage(QStringLiteral("This animation is too long for the tutor (more than %1 frames).")
                       .arg(tutor::MaxActFrames),
                   QStringLiteral("4021011"));
        return;
    }
    Frames = std::move(act.frames);
    Shells[0].x = act.centre.x;
    Shells[0].y = act.centre.y;
    Shells[0].tag = QString::number(7300 + std::max<int>(act.centre.facing, 0));
    XTimer.setInterval(tutor::FrameInterval(Beats, CurrentBPM, FrameCount));

    if (!RollData.isEmpty()) {
        std::optional<tutor::Spots> end;
        if (const auto form = readFormation(block.endFormID)) end = tutor::FormationSpots(form->dancer);
        std::optional<tutor::Spots> rollEnd;
        if (const auto form = readFormation(tutor::RollEndFormID(RollData))) rollEnd = tutor::FormationSpots(form->dancer);
        if (!end) {
            RCheck.setBackColor(Grey);
            RCheck.setEnabled(false);
            RollData.clear();
            RollFrames = 0;
        } else {
            RollFrames = tutor::ExtendRoll(*Frames, FrameCount, RollData, end, block.flipDigit, rollEnd).rollFrames;
        }
    }
}

// The frames are built with the act (InitCall); this builds them again from the images.
void Tutor::ExCall() {
    const int f = FormList.ListIndex();
    if (f >= 0) InitCall(FormList.ItemData(f));
}

// ---- Playing ---------------------------------------------------------------------------------------------

void Tutor::onXTimerTimer() {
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
            Shapes(-1);
            MoveList.SetFocus();
        }
        break;
    }
    case 3: {
        Quiet quiet;
        if (CScroll.Value() > 0) CScroll.setValue(CScroll.Value() - 1);
        if (CScroll.Value() <= 0) {
            XTimer.setEnabled(false);
            Shapes(-1);
            CmdBut(4).SetFocus();
        }
        break;
    }
    default: XTimer.setEnabled(false); return;
    }
    DrawFrame(CScroll.Value());
}

void Tutor::DrawFrame(int f) {
    for (int i = 1; i <= 8; ++i) {
        const FrameCell& c = Frames->at(f, i);
        if (c.facing < 0) continue;
        Shell& s = Shells[static_cast<size_t>(i)];
        const int id = DancerIDs[static_cast<size_t>(i)];
        s.x = c.x;
        s.y = c.y;
        s.picture = SetPicNum(id) + c.facing;
        s.tag = QString::number(id * 100 + c.facing);
        s.visible = true;
    }
    FloorColour = f > FrameCount ? LightYellow : FloorGrey;
    // A dancer without a value in this frame keeps its last picture.
    if (ViewMode != 0) paintFloor();
    else if (CurrentFloor == 3) host().show3D(FrameRecords());   // only into the tutor's view
}

QString Tutor::FrameRecords() const {
    QString records;
    for (int k = 1; k <= 8; ++k) {
        const Shell& s = Shells[static_cast<size_t>(k)];
        records += engine::DancerRecordText(s.picture / 100, s.picture % 100, s.x, s.y);
    }
    return records;
}

void Tutor::onCScrollChange() {
    if (SuppressEvents) return;
    PlayState = 1;
    XTimer.setEnabled(true);
}

void Tutor::Shapes(int mode) {
    for (int k = 1; k <= 8; ++k) {
        Shell& s = Shells[static_cast<size_t>(k)];
        if (mode == 0 && s.border) {
            s.border = false;
            framed_[static_cast<size_t>(k)] = true;
        } else if (mode == -1 && framed_[static_cast<size_t>(k)]) {
            s.border = true;
            framed_[static_cast<size_t>(k)] = false;
        }
    }
    if (ViewMode != 0) paintFloor();
}

// ---- Drawing the floor -----------------------------------------------------------------------------------

void Tutor::paintFloor() {
    SFrame.setBackColor(FloorColour);
    SFrame.Cls();
    SFrame.setDrawWidth(1);
    // Four grid lines through the floor.
    for (int i = 1; i <= 2; ++i) {
        const double at = i * 5000.0 / 3;
        SFrame.Line(at, 0, at, 5000, 0xC0C0C0);
        SFrame.Line(0, at, 5000, at, 0xC0C0C0);
    }
    constexpr double K = engine::Symbols::ImageScale;
    for (int k = 1; k <= 8; ++k) {
        const Shell& s = Shells[static_cast<size_t>(k)];
        if (!s.visible || s.picture == 0) continue;
        const QImage& img = engine::symbols().Img(s.picture);
        if (!img.isNull())
            SFrame.PaintPicture(img, s.x, s.y, 600, 600, engine::Symbols::SourceLeft * K, engine::Symbols::SourceLeft * K,
                                engine::Symbols::SourceSize * K, engine::Symbols::SourceSize * K);
        if (s.border) {
            SFrame.setDrawWidth(2);
            SFrame.LineBox(s.x, s.y, s.x + 600, s.y + 600, 0x000000);
            SFrame.setDrawWidth(1);
        }
    }
}

// ---- 3D ------------------------------------------------------------------------------------------------------

void Tutor::DDDInitialize() { view3d().DDDInitialize(); }

void Tutor::DDDDisplay() { view3d().DDDDisplay(); }
