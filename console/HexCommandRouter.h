// The rectangle's command router: the Quick Start panel's Hide (60) and FULL HELP (61), and the
// routine commands its routine panel carries out itself; every other command is the square's.
#pragma once

#include "console/CommandRouter.h"

class HexDisp;

namespace console {

class HexCommandRouter : public CommandRouter {
public:
    HexCommandRouter(HexDisp& hex, CallPanelControls& panel);

    void onCmdLabClick(int16_t index) override;

private:
    HexDisp& hex_;
};

}  // namespace console
