// The tutor's floor: the picture the eight dancers stand on, their images (place, own code,
// picture, frame), the highlight that dims the dancers not chosen, and the painting - into the
// picture, or as a position text into the main frame's 3D view while the tutor is the current
// floor in 3D. The start formation (StatePanel) and the act (ActPlayer) move the images.
#pragma once

#include "engine/FloorDancer.h"
#include "platform/ui/Controls.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace tutor {

// The tutor's colours.
namespace colour {
constexpr platform::ui::OleColor Highlight = 0xFFC4F0;
constexpr platform::ui::OleColor White = 0xFFFFFF;
constexpr platform::ui::OleColor Grey = 0xE8D8D8;
constexpr platform::ui::OleColor LightYellow = 0xE0FFFF;
constexpr platform::ui::OleColor FloorGrey = 0xF0F0F0;
}  // namespace colour

// What the floor needs of the program around the tutor: the main frame's 3D view.
class StagePort {
public:
    virtual ~StagePort() = default;
    virtual bool hasMainFrame() = 0;
    // A frame of the dancers (position text) into the main frame's 3D view.
    virtual void show3D(const QString& records) = 0;
};

class Stage {
public:
    Stage(platform::ui::Container& window, StagePort& port);

    // Image k (1..8) of the floor, 0 the couple centre: top-left corner in floor twips, its Tag
    // (the dancer's own code, DancerID x 100 + facing), shown, framed.
    struct Shell {
        int x = 0;
        int y = 0;
        QString tag;
        int picture = 0;   // the picture shown (a dimmed one for a dancer that is not highlighted)
        bool visible = false;
        bool border = false;
    };

    platform::ui::PictureBox SFrame;
    std::array<Shell, 9> Shells;
    std::array<int16_t, 9> DancerIDs{};
    std::array<QChar, 25> Highlighted{};   // by DancerID 11..14, 21..24: '1' or '0'
    // The floor's background colour (light yellow during the roll frames).
    platform::ui::OleColor FloorColour = colour::FloorGrey;

    // A click on a dancer's picture: its DancerID.
    std::vector<std::function<void(int dancerID)>> dancerClicked;

    void layOut();
    int SetPicNum(int dancerID) const;   // the picture base of a dancer
    void showAll();                      // every dancer's image shown
    // The pictures again from the highlight, then painted (or sent to the 3D view).
    void Repaint();
    // A frame just set on the images painted (or sent to the tutor's 3D view).
    void showFrame();
    void Shapes(int mode);   // 0 play starts: hide the frames; -1 play stops: restore them
    // The active-dancer frames on positions p and p + 4 for each marked p (1..4).
    void markFrames(const std::array<bool, 5>& marked);
    // The eight dancers as a position text for the 3D view (picture code, x, y).
    QString FrameRecords() const;
    engine::SquareDancers dancers() const;

private:
    void paint();
    StagePort& port_;
    std::array<bool, 9> framed_{};   // images whose frame Shapes(0) took away
};

}  // namespace tutor
