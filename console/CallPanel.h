// The call panel of a floor window: the call labels and their level panels, the availability of
// the calls on them, the variant list of a family, the name box of Shift-click help, the options
// panel "CALL OPTIONS", the side lists and LIST MODE. The rules are console::Availability and
// console/CallOptions; this part owns the controls (console/CallPanelControls.h, built on the
// floor window), fills them from the rules and takes their clicks. The rectangle's panel
// (console::HexCallPanel) answers its own label click and options.
#pragma once

#include "console/Availability.h"
#include "console/CallCatalog.h"
#include "console/CallPanelControls.h"
#include "console/Neighbours.h"
#include "engine/CallPanelPort.h"
#include "platform/time/Timer.h"
#include "platform/ui/Controls.h"

#include <QPointF>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Display;

namespace console {

static_assert(CallLabelCount == engine::CallLabelCount, "the call panel's labels are the floor's");

class CallPanel : public engine::CallPanelPort {
    std::unique_ptr<CallPanelControls> ownedControls_;

public:
    explicit CallPanel(Display& floor);
    using Label = platform::ui::Label;
    // The panel's controls, built on the floor window with the panel; the console's other parts
    // and the adapters of the floor's composition reach them here.
    CallPanelControls& controls;
    // The console's other parts and the neighbours this panel reaches (the floor's composition).
    void connect(const Neighbours& n) { near_ = n; }

    // ---- Labels and level panels (console/CallPanel.cpp) --------------------------------------
    void BuildCallPanels() override;
    void PlaceCallPanels();       // the panels' places at 100 %, in the layout of the WIDE box
    // The WIDE (A beside MS) or narrow layout of the label panels at the current scale; the main
    // frame applies it by the WIDE box each time it shows a floor.
    void ApplyWideLayout(bool wide) override;
    void CallLabs() override;
    void SetUpCallLabs() override;
    void FillCallLabs();          // CallLabs after the catalog dropped what it must read again
    virtual void onCLabClick(int16_t index);
    // Shift alone arms the name box; a left-button press while laying out grips the label.
    void onCLabMouseDown(int16_t index, int button, int shift, double x, double y);
    void CheckLab();
    void onSLabClick(int16_t index);
    void RefreshFrames() override;
    void onCFrameClick(int16_t index);
    void onCFrameMouseMove();
    // A level panel CFrame(n), a generic label (1..7 ALab, 11 SweepLab, 12 HomeLab, 13 PRHomeLab).
    platform::ui::Frame* LabelPanel(int16_t n);
    Label* GenericLab(int16_t n);

    // ---- Availability (console/CallPanelAvailability.cpp) ---------------------------------------
    void MarkCalls(int16_t FormID) override;
    void CheckActs() override;
    void CallStopped() override;
    void PayOwedPasses();         // the owed passes, once the floor is at rest in plain calling
    void ActivesShown() override;
    void MarkCLab(int16_t mode) override;
    engine::BlockFilters OfferedBlocks(int callID) override;
    void showAvailability();      // the model onto the labels and lists

    // ---- Options panel (console/CallPanelOptions.cpp) -------------------------------------------
    void BuildOptionsPanel() override;
    void SetCMode(int16_t index) override;
    // CUSTOM and FULL NAME are greyed in LABEL MODE, which types the labels' short names.
    void GreyKeyOptions();
    void OptClick() override;
    void onOptLabClick();
    void onLOptClick(int16_t index);
    void onSCheckClick();
    void onACheckClick();
    void onKCheckClick();
    void onRCheckClick(int16_t index);
    bool SmartCallsOn() override;          // "SMART" CALLS
    bool VoiceNamesOn() override;          // VOICE COMMANDS
    bool LevelTicked(int16_t cgroup) override;
    std::optional<bool> LevelBox(int16_t cgroup) override;
    void TickLevel(int16_t cgroup, bool on) override;
    void TickSmartCalls(bool on) override;
    // Holds the database for a ticked option box; under another program's lock puts the box back.
    bool HoldOrUntick(platform::ui::CheckBox& box);
    void TickVoiceNames(bool on) override;
    void TickStartOptions(bool wide, bool smart, bool voiceCommands) override;
    void TickCallModes(const std::array<bool, 12>& ticked) override;
    void FollowSquareListMode() override {}
    void FollowSquarePanel() override {}
    void NarrowMSPanel() override;
    void HideNameBox() override;
    void MarkQueued(int16_t k) override;
    void UnmarkQueued(int16_t k) override;
    std::array<uint32_t, 5> GetOutColours() override;
    void ShowGetOuts(const std::array<uint32_t, 5>& colours, bool opaque) override;
    bool WideLayout();

    // ---- LIST MODE and the side lists (console/CallPanelLists.cpp) ------------------------------
    void SetUpLists();            // LoadForm: the list handlers
    void ListActs();
    void onCListClick();
    void onCListKeyPress(int& key);
    void onOListClick();
    void onCmListClick();
    void onVListClick();
    void onListMouseDown(platform::ui::ListBox& list, int shift, double y);
    void onListMouseMove(platform::ui::ListBox& list, int& lastRow, double y);
    // A click on a side list (EXTRA, custom, the asymmetric list): a Shift-click shows the call's
    // name at (nameLeft, nameTop); an entry the list cannot call (refused, a grey list, a blank
    // or "..." entry) is deselected; a call is queued while the floor dances, else danced.
    void SideListClick(platform::ui::ListBox& list, int16_t source, double nameLeft, double nameTop,
                       bool refused = false);

    // ---- The model, the catalog and the floor's selection (console/CallPanelCatalog.cpp) --------
    CallCatalog& catalog();       // calls and moves through Logo's cursors
    // Reads the moves of every formation into the catalog ahead of the set-up (the start-up does
    // it while the splash waits); the set-up keeps them while they are current.
    void ReadMovesAhead();
    virtual FloorSelection selection() const;   // what the availability passes read of the floor
    bool ListModeOn() override;
    void CloseVariantList();      // the variant list hidden and emptied, its owner forgotten
    // A name padded to a column (twips at 100 %), measured with SizeLab.
    QString SizeItem(const QString& name, int16_t column);
    Availability availability;    // the model the labels and lists mirror
    // The touch-screen floor's copy of the LIST MODE rows, while it is set up.
    std::function<void(const std::vector<ListRow>& rows)> touchCallList;

    // The empty CUSTOM list says why it is empty: the caller's own calls are listed only while
    // CUST is ticked in the CALL OPTIONS (a note inside the list's frame, and the list's tip).
    Label CmHint;
    QString CmListTip() const;
    void ShowCmHint();

    int OListRow = 999, CmListRow = 999, VListRow = 999;   // last pointed rows
    double ShiftTipY = 0;
    int16_t LevelsChanged = 0;
    int16_t RunningLabel = -1;                  // the call label of the running call, -1 none
    // A pass asked for while the passes are skipped (a routine playing, a silent or an append step)
    // is owed, and so is one for actives the panel shows that the labels were not lit for (a
    // routine line's actives shown without a pass): however the road ends (the routine played to
    // its end, stopped, undone or refused on a line), the labels are lit for the floor as it then
    // stands once it is at rest in plain calling. The timer runs while a pass may be owed.
    platform::Timer OwedPasses;
    bool SkippedPass = false;     // a pass was asked for while skipped
    int16_t LitForCode = -1;      // the active code the labels were last lit for

    std::vector<console::ListRow> SortList;     // the LIST MODE rows of the last pass, in text order

protected:
    Display& floor_;
    Neighbours near_;

private:
    std::unique_ptr<CallCatalog> catalog_;
    QPointF labelPlace(int index) const;   // a call label's place in the window (twips)
};

}  // namespace console
