// The Asymmetric Calling window of a floor (the square's; the rectangle's is laid out and stays
// hidden): the regions, bridges, arrangement number, groups of actives and the list of calls with
// asymmetric act blocks. The state and rules are asym::AsymCalling; this part mirrors them on its
// controls, hands the active code and the arrangement flag to the engine and redraws the square in
// the chosen arrangement. The engine reaches it through engine::AsymPort.
#pragma once

#include "engine/AsymPort.h"
#include "modes/asym/AsymCalling.h"
#include "platform/ui/Controls.h"

#include <array>
#include <cstdint>

class Display;

namespace asym {

class AsymNeighbours;

class AsymWindow : public engine::AsymPort {
public:
    explicit AsymWindow(Display& floor);
    // The neighbours the composition hands over (the call panel, the routine panel, the split
    // square).
    void connect(AsymNeighbours& around) { around_ = &around; }
    using Label = platform::ui::Label;

    void SetUpAsym();                    // LoadForm: the window's controls and handlers
    void YOpen(int16_t mode) override;   // 0 close, 1..3 region 0/I/II, 4..6 the split modes
    void YCode();
    void YGet(int16_t mode) override;
    void YRegNum();                      // MessageText (eight sex digits) -> MessageResult (mask)
    void YCalls(int16_t FormID) override;
    void YClick(int16_t group);
    void YSetFlip(int16_t code);
    // CallEditor::YRegNme (2) on this floor: RegLab shows the mask and the window opens in its
    // region.
    void YShowMask(int mask);
    void OpenAsymWindow();               // the ASYM mode label: opened on the arrangement selected
    void showAsym();                     // the state onto the controls, and the engine's registers
    void onRLabClick(int16_t index);
    void onPLabClick(int16_t index);
    void onPFindClick();
    void onYScrollClick(int16_t index);
    void onXLabClick(int16_t index);
    void onYListClick();
    void onYFrameDblClick();
    void onPeekLabMouseDown();
    void onPeekLabMouseUp();

    // ---- What the engine asks ---------------------------------------------------------------------
    bool IsOpen() const override { return asymCalling.isOpen(); }
    bool Shown() const override { return YFrame.Visible(); }
    bool RegionZeroSelected() override;
    int Region() const override { return asymCalling.region(); }
    bool AsymmetricArrangement() const override { return asymCalling.asymmetricArrangement(); }
    void FollowPattern(const QString& pattern, int16_t FormID) override;
    bool ArrangementGirls() override;
    QString ArrangementPattern(const QString& mirrDef) override;

    // ---- Controls and state -------------------------------------------------------------------------
    platform::ui::Frame YFrame;
    platform::ui::ControlArray<Label> RLab;      // regions 0, I, II
    platform::ui::ControlArray<Label> PLab;      // bridges 1..8 region I, 9..12 region II
    Label PFind;                                 // the bridge rule counter 0..8
    Label RegLab;                                // caption: the arrangement mask; Tag: its number
    platform::ui::ControlArray<Label> YScroll;   // 0 ">", 1 "<"
    platform::ui::ControlArray<Label> XLab;      // groups 0 #ALL .. 8 #OUTF
    platform::ui::ListBox YList;
    Label PeekLab;
    AsymCalling asymCalling;
    int YListRow = 999;
    std::array<bool, 4> AsymHiddenCLab{};        // call labels 1..3 the window hid

private:
    Display& d_;
    AsymNeighbours* around_ = nullptr;
};

}  // namespace asym
