// Asymmetric calling on the square floor: the state and rules behind the Asymmetric Calling
// window (region, arrangement, bridges, group of actives, the list of calls with asymmetric act
// blocks). The part asym::AsymWindow owns one AsymCalling and mirrors it on its controls:
//   AsymWindow::YOpen         -> AsymCalling::Open
//   AsymWindow::YCode         -> AsymCalling::Code
//   AsymWindow::YCalls        -> AsymCallList
//   AsymWindow::onRLabClick   -> AsymCalling::ChooseRegion
//   AsymWindow::onPLabClick   -> AsymCalling::ChooseBridge
//   AsymWindow::onPFindClick  -> AsymCalling::NextBridgeRule
//   AsymWindow::onYScrollClick-> AsymCalling::Step
//   AsymWindow::YClick        -> AsymCalling::ChooseGroup
//   CallEditor::YRegNme (2)   -> AsymCalling::ShowMask
// The part keeps the controls, the floor's redraw and the engine's registers.
#pragma once

#include "modes/asym/ArrangementTable.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace asym {

// ---- Asymmetric act heads and the call list -----------------------------------------------------

// AsymActiveCode = 1000 + ArrMask x 10 + group (0 "#ALL", 1..4 couples, 5 centres, 6 ends,
// 7 infacers, 8 outfacers).
int ActiveCode(int mask, int group);
// The heads of the "#" blocks of a move text (four characters after each "#" from its fourth
// character on; a head cut short by the end of the text is left out).
std::vector<QString> AsymHeads(const QString& moveText);
// A head beginning with "100" suits every arrangement and is compared on its last digit; any
// other head suits when its value equals the code.
bool HeadSuits(const QString& head, int asymActiveCode);

struct AsymCallMove {
    int32_t mvID = 0;
    QString shortName;
    QString move;
};
struct AsymListEntry {
    QString text;        // "#" + short name, preceded by "..." when no head suits the code
    int32_t mvID = 0;
    bool available = false;
};
// The list of the calls (in their order) whose move has at least one "#" block.
std::vector<AsymListEntry> AsymCallList(const std::vector<AsymCallMove>& moves, int asymActiveCode);

// ---- The window's state ------------------------------------------------------------------------

// Label colours (0xBBGGRR).
inline constexpr uint32_t ColourSelected = 0xFFC4F0;
inline constexpr uint32_t ColourAvailable = 0xFFFFFF;
inline constexpr uint32_t ColourUnavailable = 0xE8D8D8;

class AsymCalling {
public:
    // YOpen: 0 close; 1 region 0 (a symmetric arrangement); 2 region I; 3 region II; 4 a split
    // part in a symmetric arrangement; 5 a split part in an asymmetric arrangement; 6 both parts
    // of a split. Answers whether the asymmetric-arrangement flag changed.
    bool Open(int mode);
    bool isOpen() const { return open_; }
    int mode() const { return mode_; }
    // The flag that makes the floor compare symmetric heads on their last three digits.
    bool asymmetricArrangement() const { return arrangement_; }

    // The arrangement label RegLab: caption = mask (empty = none), tag = ArrNumber (empty when the
    // mask comes from a symmetric arrangement label).
    QString regCaption() const { return regCaption_; }
    QString regTag() const { return regTag_; }
    int mask() const { return regCaption_.toInt(); }
    // RegLab from a symmetric arrangement pattern (region 0): caption = its mask, tag empty.
    void ShowPattern(const QString& pattern);
    // YRegNme (2): RegLab takes the mask and its number; answers the mode in which the window
    // opens for it (its region + 1). A value that is no arrangement counts as region 0 with
    // number 0. Once the window is open, SelectBridgeShowingMask selects the bridge that shows it.
    int ShowMask(int mask);
    void SelectBridgeShowingMask() { selectBridgeShowing(mask()); }

    // Region labels 0..2: which is selected (-1 none) and which can be chosen.
    int region() const { return region_; }
    uint32_t regionColour(int index) const;
    // onRLabClick: opens the region (YOpen index + 1) and selects its first bridge (region I
    // bridge 1, region II bridge 9); region 0 takes the pattern of the selected arrangement
    // label. Answers whether the asymmetric-arrangement flag changed.
    bool ChooseRegion(int index, const QString& symmetricPattern);

    // Bridges 1..12.
    int bridgeMask(int bridge) const { return bridgeMasks_[bridge - 1]; }
    int bridgeNumber(int bridge) const { return bridgeNumbers_[bridge - 1]; }
    uint32_t bridgeColour(int bridge) const;
    int selectedBridge() const { return selectedBridge_; }
    // onPLabClick: false (nothing changes) for a bridge that cannot be chosen now.
    bool ChooseBridge(int bridge);
    // onPFindClick: the bridge rule counter steps 0..8 and wraps; the bridges show the new rule
    // and RegLab the selected bridge's mask.
    void NextBridgeRule();
    int bridgeRule() const { return bridgeRule_; }

    // onYScrollClick: ">" (0) the previous ArrNumber of the region, "<" (1) the next. False when
    // there is none (region 0, the end of the region): nothing changes.
    bool Step(int index);

    // Group labels XLab 0..8.
    int group() const { return group_; }
    void ChooseGroup(int group) { group_ = (group >= 0 && group <= 8) ? group : 0; }
    // YCode: 1000 + the RegLab mask x 10 + the selected group among 1..8.
    int Code() const { return ActiveCode(mask(), group_); }

    // The list shows the informative grey list of Gen 2 calls.
    bool greyList = false;

private:
    void captionBridges(int rule);
    void selectBridgeShowing(int mask);

    bool open_ = false;
    int mode_ = 0;
    bool arrangement_ = false;
    int region_ = -1;
    QString regCaption_, regTag_;
    int group_ = 0;
    int bridgeRule_ = 0;
    int selectedBridge_ = 0;
    std::array<int, BridgeCount> bridgeMasks_ = BridgeReferences;
    std::array<int, BridgeCount> bridgeNumbers_{};
    bool captioned_ = false;
};

}  // namespace asym
