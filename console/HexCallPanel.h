// The rectangle's call panel: the square's panel on the rectangle's controls, but for a label
// click (only white labels are taken; a label clicked while a call dances waits and the running
// call keeps its source) and the options, which follow the square's window.
#pragma once

#include "console/CallPanel.h"

class HexDisp;

namespace console {

class HexCallPanel : public CallPanel {
public:
    explicit HexCallPanel(HexDisp& hex);

    void onCLabClick(int16_t index) override;
    void BuildOptionsPanel() override;
    void SetCMode(int16_t index) override;
    void OptClick() override;
    void FollowSquareListMode() override;
    void FollowSquarePanel() override;
    FloorSelection selection() const override;

private:
    HexDisp& hex_;
    // The square floor's panel, when the square is there.
    CallPanel* squarePanel() const;
};

}  // namespace console
