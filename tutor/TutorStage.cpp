#include "tutor/TutorStage.h"

#include "engine/EngineMath.h"
#include "engine/FloorPacing.h"
#include "engine/Symbols.h"
#include "shell/Globals.h"

namespace tutor {

Stage::Stage(platform::ui::Container& window, StagePort& port) : SFrame(window), port_(port) {
    Highlighted.fill(u'1');
}

void Stage::layOut() {
    SFrame.Move(3540, 2580, 5000, 5000);
    SFrame.setBackColor(colour::FloorGrey);
    SFrame.onMouseDown = [this](int, int, double x, double y) {
        // A click on a dancer's picture acts on its highlight group.
        for (int k = 1; k <= 8; ++k) {
            const Shell& s = Shells[static_cast<size_t>(k)];
            if (s.visible && x >= s.x && x < s.x + 600 && y >= s.y && y < s.y + 600) {
                const int id = DancerIDs[static_cast<size_t>(k)];
                for (const auto& f : dancerClicked) f(id);
                return;
            }
        }
    };
}

int Stage::SetPicNum(int d) const {
    if (d < 0 || d >= static_cast<int>(Highlighted.size())) return d * 100;
    return Highlighted[static_cast<size_t>(d)] != u'0' ? d * 100 : (d + 20) * 100;
}

void Stage::showAll() {
    for (int k = 1; k <= 8; ++k) Shells[static_cast<size_t>(k)].visible = true;
}

void Stage::Repaint() {
    for (int k = 1; k <= 8; ++k) {
        Shell& s = Shells[static_cast<size_t>(k)];
        s.picture = SetPicNum(DancerIDs[static_cast<size_t>(k)]) + engine::FacingOf(s.tag);
    }
    if (ViewMode != 0) paint();
    else if (CurrentFloor == 3 && port_.hasMainFrame()) port_.show3D(FrameRecords());
}

void Stage::showFrame() {
    // A dancer without a value in this frame keeps its last picture.
    if (ViewMode != 0) paint();
    else if (CurrentFloor == 3) port_.show3D(FrameRecords());   // only into the tutor's view
}

void Stage::Shapes(int mode) {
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
    if (ViewMode != 0) paint();
}

void Stage::markFrames(const std::array<bool, 5>& marked) {
    for (Shell& s : Shells) s.border = false;
    for (int p = 1; p <= 4; ++p) {
        if (!marked[static_cast<size_t>(p)]) continue;
        Shells[static_cast<size_t>(p)].border = true;
        Shells[static_cast<size_t>(p + 4)].border = true;
    }
    framed_.fill(false);
}

QString Stage::FrameRecords() const {
    QString records;
    for (int k = 1; k <= 8; ++k) {
        const Shell& s = Shells[static_cast<size_t>(k)];
        records += engine::DancerRecordText(s.picture / 100, s.picture % 100, s.x, s.y);
    }
    return records;
}

engine::SquareDancers Stage::dancers() const {
    engine::SquareDancers out{};
    for (int k = 1; k <= 8; ++k) {
        const Shell& s = Shells[static_cast<size_t>(k)];
        engine::FloorDancer& d = out[static_cast<size_t>(k - 1)];
        d.x = static_cast<int16_t>(s.x);
        d.y = static_cast<int16_t>(s.y);
        d.facing = engine::FacingOf(s.tag);
        d.code = s.tag;
    }
    return out;
}

void Stage::paint() {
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

}  // namespace tutor
