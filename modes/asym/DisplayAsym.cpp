// Display: the Asymmetric Calling window of the square floor. The window's state and rules are
// asym::AsymCalling; the operations here mirror it on the controls, hand the asymmetric active
// code and the arrangement flag to the engine and redraw the square in the chosen arrangement.
#include "engine/Display.h"
#include "floor/FloorParts.h"

#include "modes/asym/ArrangementRegisters.h"
#include "shell/Forms.h"
#include "shell/Globals.h"

#include <algorithm>

namespace {

// The Tag is text; a Tag that is not a number comes out of toInt as 0, and the result is narrowed
// to 16 bits for the calls that take a FormID.
int16_t FormTag(const platform::ui::Control& c) { return static_cast<int16_t>(c.Tag().toInt()); }

// Gives every label of the window the same look, always in the "available" colour. A label that
// starts in another state, such as the bridges or #ALL, is recoloured after this call, so the
// order matters.
void Flat(platform::ui::Label& l, const QString& caption, double left, double top, double width, double height,
          const QString& tip = QString()) {
    l.setCaption(caption);
    l.setAlignment(2);
    l.setBorderStyle(1);
    l.setBackColor(asym::ColourAvailable);
    l.setFontSize(7);
    l.setToolTipText(tip);
    l.Move(left, top, width, height);
}

// Unscaled units: set-up passes the top as it is, while the later setTop calls multiply by
// ScaleFactor. Peeking shifts the frame down by 1500 units.
constexpr double kFrameLeft = 45, kFrameTop = 675, kPeekTop = 2175;

}  // namespace

// ---- Set-up -------------------------------------------------------------------------------------------

void Display::SetUpAsym() {
    YFrame.setCaption(QStringLiteral(" REGION         ACT                                 "));
    YFrame.setBackColor(0xF0F0F0);
    YFrame.Move(kFrameLeft, kFrameTop, 4230, 1965);
    YFrame.setVisible(false);

    // Left: regions, the arrangement number with its scroll labels, the bridge rule and bridges.
    const char* regionTips[] = {"REGION 0 -SYMMETRIC-", "ASYM. REGION I", "ASYM. REGION II"};
    const char* regionCaptions[] = {"0", "I", "II"};
    for (int i = 0; i < 3; ++i)
        Flat(RLab(i), QString::fromLatin1(regionCaptions[i]), 90 + i * 390, 240, 360, 225,
             QString::fromLatin1(regionTips[i]));
    Flat(PFind, QStringLiteral("0"), 1260, 240, 360, 225, QStringLiteral("SET BRIDGES"));
    Flat(YScroll(0), QStringLiteral(">"), 90, 540, 300, 225, QStringLiteral("NEXT ARRANGEMENT UP"));
    Flat(RegLab, QString(), 420, 540, 810, 225, QStringLiteral("ASYM. ARRANGEMENT NUMBER"));
    RegLab.setFontBold(true);
    Flat(YScroll(1), QStringLiteral("<"), 1260, 540, 300, 225, QStringLiteral("NEXT ARRANGEMENT DOWN"));
    // Bridges 1..8 fill two rows of four for region I, and 9..12 a third row for region II,
    // numbered from 1 again. Bridge 6 gets row 1, column 1, so left 480 and top 1140; bridge 10
    // gets row 2, column 1, so top 1410 and the number 2.
    for (int b = 1; b <= asym::BridgeCount; ++b) {
        const bool first = b <= 8;
        const int k = first ? b : b - 8;   // 1..8, 1..4
        const int row = first ? (b - 1) / 4 : 2, col = first ? (b - 1) % 4 : b - 9;
        // The number is only the first caption; showAsym replaces it with the bridge's arrangement
        // mask.
        Flat(PLab(b), QString::number(k), 90 + col * 390, 870 + row * 270, 360, 225,
             QStringLiteral("REGION %1 BRIDGE %2").arg(first ? QStringLiteral("I") : QStringLiteral("II")).arg(k));
        PLab(b).setBackColor(asym::ColourUnavailable);
    }
    // Right: the groups of actives and the call list.
    const char* groups[] = {"#ALL", "#1", "#2", "#3", "#4", "#CT", "#END", "#INF", "#OUTF"};
    const char* groupTips[] = {"",
                               "COUPLE 1 ACTIVE",
                               "COUPLE 2 ACTIVE",
                               "COUPLE 3 ACTIVE",
                               "COUPLE 4 ACTIVE",
                               "CENTERS ACTIVE",
                               "ENDS ACTIVE",
                               "INFACERS ACTIVE",
                               "OUTFACERS ACTIVE"};
    // Groups 0..4 share the first row at width 420, groups 5..8 the second at width 530. Group 6
    // lands in column 1 of row 1: left 1740 + 550 = 2290, top 510.
    for (int g = 0; g <= 8; ++g) {
        const int row = g <= 4 ? 0 : 1, col = g <= 4 ? g : g - 5;
        const double width = row == 0 ? 420 : 530;
        Flat(XLab(g), QString::fromLatin1(groups[g]), 1740 + col * (width + 20), 240 + row * 270, width, 225,
             QString::fromLatin1(groupTips[g]));
    }
    XLab(0).setBackColor(asym::ColourSelected);
    // With sorting on, a new entry need not land at the end, which is why the code filling the
    // list asks NewIndex where to put the item data.
    YList.setSorted(true);
    YList.Move(1740, 810, 2400, 1080);
    Flat(PeekLab, QStringLiteral("^"), 1290, 1680, 270, 225, QStringLiteral("PEEK FOR FASR DETAILS"));
    // "Exit Asym" of the command router lives on this window.
    PutIn(CmdLab(19), YFrame);
    CmdLab(19).Move(90, 1680, 1080, 225);
    CmdLab(19).setToolTipText(QStringLiteral("LEAVE ASYMMETRIC CALLING"));
    CmdLab(19).setVisible(true);

    // The handlers capture this display, so it has to outlive any event its controls can still
    // raise.
    RLab.on(&Label::onClick, [this](int i) { onRLabClick(static_cast<int16_t>(i)); });
    PLab.on(&Label::onClick, [this](int i) { onPLabClick(static_cast<int16_t>(i)); });
    PFind.onClick = [this] { onPFindClick(); };
    YScroll.on(&Label::onClick, [this](int i) { onYScrollClick(static_cast<int16_t>(i)); });
    XLab.on(&Label::onClick, [this](int i) { onXLabClick(static_cast<int16_t>(i)); });
    YList.onClick = [this] { onYListClick(); };
    YList.onMouseDown = [this](int, int shift, double, double y) { parts->calls.onListMouseDown(YList, shift, y); };
    YList.onMouseMove = [this](int, int, double, double y) { parts->calls.onListMouseMove(YList, YListRow, y); };
    YFrame.onDblClick = [this] { onYFrameDblClick(); };
    PeekLab.onMouseDown = [this](int, int, double, double) { onPeekLabMouseDown(); };
    PeekLab.onMouseUp = [this](int, int, double, double) { onPeekLabMouseUp(); };
}

// ---- The state onto the controls -------------------------------------------------------------------

void Display::showAsym() {
    const asym::AsymCalling& a = asymCalling;
    for (int i = 0; i < 3; ++i) RLab(i).setBackColor(a.regionColour(i));
    for (int b = 1; b <= asym::BridgeCount; ++b) {
        PLab(b).setCaption(QString::number(a.bridgeMask(b)));
        PLab(b).setBackColor(a.bridgeColour(b));
    }
    PFind.setCaption(QString::number(a.bridgeRule()));
    RegLab.setCaption(a.regCaption());
    RegLab.setTag(a.regTag());
    for (int g = 0; g <= 8; ++g) XLab(g).setBackColor(g == a.group() ? asym::ColourSelected : asym::ColourAvailable);
    YList.setBackColor(a.greyList ? asym::ColourUnavailable : asym::ColourAvailable);
    floor.AsymArrangementFlag = a.asymmetricArrangement();
}

// ---- Opening, switching and closing -----------------------------------------------------------------

void Display::YOpen(int16_t mode) {
    if (mode < 0 || mode > 6) return;
    AsymWindowOpen = mode ? -1 : 0;
    AsymCallingOn = mode ? -1 : 0;
    MessageResult = 0;
    if (mode) CombiPanelOpen = false;
    // Read before anything below shows or hides the frame, so that an open window is not brought
    // to the front again.
    const bool wasShown = YFrame.Visible();
    MessageResult = asymCalling.Open(mode) ? 1 : 0;
    // Set here as well as in showAsym, because closing returns before showAsym is reached.
    floor.AsymArrangementFlag = asymCalling.asymmetricArrangement();

    // Modes 1 and 4 count as symmetric along with closing; 2, 3, 5 and 6 are the asymmetric ones.
    const bool symmetric = mode == 0 || mode == 1 || mode == 4;
    if (symmetric) {
        for (int b : {11, 12, 15, 16}) ActLab(b).setVisible(true);
        ArkLab.setVisible(true);
        // Brings back only the call labels this window hid itself; one that was hidden for another
        // reason stays hidden. Clearing the marks afterwards keeps a second symmetric opening from
        // showing them again.
        for (int k = 1; k <= 3; ++k)
            if (AsymHiddenCLab[k] && CLab.exists(k)) CLab(k).setVisible(true);
        AsymHiddenCLab.fill(false);
        MarkPossibleArrangements();
    } else {
        // The boys' and girls' groups, the two-couple groups and ARKY have no meaning in an
        // asymmetric arrangement.
        bool changed = actives.arky;
        // Only a selected group falls back to available; groups in other states keep them. The
        // active code is worked out again only if a selection or ARKY was really dropped.
        for (int b : {engine::ActBS, engine::ActGS, engine::ActTWC, engine::ActANYHND})
            if (actives.state[b] == engine::ActState::Selected) {
                actives.state[b] = engine::ActState::Available;
                changed = true;
            }
        actives.arky = false;
        floor.ArkyLit = false;
        if (changed) GetActCode();
        showActivesPanel();
        for (int b : {11, 12}) ActLab(b).setVisible(false);
        ArkLab.setVisible(false);
        // Going from one asymmetric mode to another finds these labels already invisible and skips
        // them, so the marks from the first opening survive until a symmetric mode restores the
        // labels.
        for (int k = 1; k <= 3; ++k)
            if (CLab.exists(k) && CLab(k).Visible()) {
                CLab(k).setVisible(false);
                AsymHiddenCLab[k] = true;
            }
    }
    if (mode == 0) {
        if (parts->split.split()) {   // closing the window leaves the split square
            parts->split.ZReset();
            if (floor.FloorState == 0) Repaint();
        }
        RotLab(0).setBackColor(NotApplicable);
        RotLab(5).setBackColor(NotApplicable);
        OffBLab.setVisible(false);
        OffGLab.setVisible(false);
        YFrame.setVisible(false);
        // Closing also puts the frame back at its normal height, so it does not reopen in the peek
        // position.
        YFrame.setTop(kFrameTop * ScaleFactor);
        for (int i = 0; i < 4; ++i) WLab(i).setVisible(TwoCoupleModeOn == 0);
        return;
    }
    // Modes 4..6 do not show the frame; they change the state and refresh the controls only.
    if (mode <= 3 && !wasShown) {
        YFrame.setVisible(true);
        YFrame.ZOrder(0);
    }
    // Opening leaves the list empty. A caller that wants calls in it runs YCode and then YCalls
    // afterwards.
    YList.Clear();
    YListRow = 999;
    if (mode == 2 || mode == 3)
        for (int k = 1; k <= 6; ++k) ArrLab(k).setBackColor(NotApplicable);
    showAsym();
}

// Must run after a change of state and before YCalls, which filters the list by this register.
void Display::YCode() { floor.AsymActiveCode = static_cast<int16_t>(asymCalling.Code()); }

// A text that yields no mask gives 0.
void Display::YRegNum() {
    const std::optional<int> mask = asym::MaskOfPattern(MessageText);
    MessageResult = mask.value_or(0);
}

// ShowMask settles the state and names the mode to open. The bridge is selected only after YOpen
// has done its own refresh, so showAsym is needed once more to display it.
void Display::YShowMask(int mask) {
    const int mode = asymCalling.ShowMask(mask);
    YOpen(static_cast<int16_t>(mode));
    asymCalling.SelectBridgeShowingMask();
    showAsym();
}

void Display::YGet(int16_t mode) {
    int mask = 0;
    if (mode == 3) {
        // The mask has to be copied out first, since YOpen, called through YShowMask, overwrites
        // MessageResult.
        mask = MessageResult;
    } else {
        std::array<int, 8> sexes{};
        for (int j = 1; j <= 8; ++j) {
            // In calling modes 1..4 the sexes come from the eight characters of MessageText,
            // otherwise from the first character of each dancer's code. Anything but "2", a
            // missing character included, counts as 1.
            const QString source = (CallingMode >= 1 && CallingMode <= 4) ? MessageText.mid(j - 1, 1)
                                                                            : floor.DancerCodes[j].left(1);
            sexes[j - 1] = source == QStringLiteral("2") ? 2 : 1;
        }
        mask = asym::MaskOfSexes(sexes, formation.MirrDef);
        MessageResult = mask;
        // Mode 0 only computes: the mask stays in MessageResult and the window is not touched.
        if (mode == 0) return;
    }
    YShowMask(mask);
    YCode();
}

// Lists the calls that can be made from this formation with the current active code. While a
// routine plays the list is left as it is, unless StopFlag is set.
void Display::YCalls(int16_t FormID) {
    if (RoutinePlaying && !StopFlag) return;
    std::vector<const console::CallRow*> calls;
    for (const console::CallRow& c : parts->calls.catalog().Calls()) calls.push_back(&c);
    // Sorts pointers, not rows; calls with the same Index keep their catalogue order.
    std::stable_sort(calls.begin(), calls.end(), [](const console::CallRow* a, const console::CallRow* b) {
        return a->Index < b->Index;
    });
    const auto codes = parts->calls.catalog().MoveCodes(FormID);
    std::vector<asym::AsymCallMove> rows;
    for (const console::CallRow* c : calls) {
        // The key joins call and formation: CallID -12 with FormID 7 gives 12007. The sign of the
        // CallID is dropped, and a call without an entry for this formation is left out.
        const int32_t mvID = std::abs(c->CallID) * 1000 + FormID;
        if (const auto it = codes.find(mvID); it != codes.end()) rows.push_back({mvID, c->Short, it->second});
    }
    asymCalling.greyList = false;
    YList.Clear();
    YListRow = 999;
    for (const asym::AsymListEntry& e : asym::AsymCallList(rows, floor.AsymActiveCode)) {
        YList.AddItem(e.text);
        YList.setItemData(YList.NewIndex(), e.mvID);
    }
    YList.setBackColor(asym::ColourAvailable);
}

// The order is fixed: the new group gives a new active code, and the list is built from that code.
void Display::YClick(int16_t group) {
    if (group < 0 || group > 8) return;
    asymCalling.ChooseGroup(group);
    showAsym();
    YCode();
    YCalls(FormTag(FormList));
    KLab(0).setCaption(XLab(group).Caption());
    KLab(0).setBackColor(0xF0F0F0);
}

// Codes up to 64 are a flip alone. Above that, the code packs a flip and one of six arrangements:
// 78 gives n = 13, so flip 2 and arrangement 2.
void Display::YSetFlip(int16_t code) {
    if (code <= 64) {
        FlipClick(code);
        return;
    }
    const int n = code - 65;
    FlipClick(static_cast<int16_t>(n / 6));
    ChArrLab(static_cast<int16_t>(n % 6 + 1));
}

// ---- The ASYM mode label ------------------------------------------------------------------------------

void Display::OpenAsymWindow() {
    YOpen(1);
    int n = 0;
    // If several labels were selected the highest number would win; with none selected,
    // arrangement 1 is chosen so that there is always a pattern to show.
    for (int k = 1; k <= 6; ++k)
        if (IsSelected(ArrLab(k))) n = k;
    if (n == 0) {
        ChArrLab(1);
        n = 1;
    }
    asymCalling.ShowPattern(ArrLab(n).Tag());
    showAsym();
    YCode();
    YCalls(FormTag(FormList));
    // These labels stay hidden until YOpen(0), which shows them again only outside two-couple
    // mode.
    for (int i = 0; i < 4; ++i) WLab(i).setVisible(false);
}

// ---- Handlers -------------------------------------------------------------------------------------------

void Display::onRLabClick(int16_t index) {
    if (index < 0 || index > 2 || LabelEditOn || floor.FloorState > 0) return;
    if (asymCalling.regionColour(index) == asym::ColourUnavailable) return;
    // A new arrangement is a new square: an unsaved routine is asked about first.
    parts->routine.CheckMod();
    if (CancelFlag) return;
    QString pattern;
    if (index == 0) {
        int n = 0;
        for (int k = 1; k <= 6; ++k)
            if (IsSelected(ArrLab(k))) n = k;
        YOpen(1);
        if (n == 0) {
            ChArrLab(1);
            n = 1;
        }
        pattern = ArrLab(n).Tag();
    } else {
        YOpen(static_cast<int16_t>(index + 1));
    }
    asymCalling.ChooseRegion(index, pattern);
    showAsym();
    YCode();
    YCalls(FormTag(FormList));
    ShowState(index == 0 ? 0 : 1);
}

// Choosing an arrangement (a bridge, the bridge rule, a step of the number) starts a new square in
// it, so an unsaved routine is asked about first; a refusal changes nothing.
void Display::onPLabClick(int16_t index) {
    if (LabelEditOn || floor.FloorState > 0 || asymCalling.bridgeColour(index) == asym::ColourUnavailable) return;
    parts->routine.CheckMod();
    if (CancelFlag) return;
    asymCalling.ChooseBridge(index);
    showAsym();
    YCode();
    YCalls(FormTag(FormList));
    ShowState(1);
}

void Display::onPFindClick() {
    if (LabelEditOn || floor.FloorState > 0) return;
    // Looked up before the rule advances. With no bridge selected, a click changes the counter
    // alone, so no new square starts and no question about the routine is needed.
    const bool arrangementChanges = asymCalling.selectedBridge() != 0;
    if (arrangementChanges) {
        parts->routine.CheckMod();
        if (CancelFlag) return;
    }
    asymCalling.NextBridgeRule();
    showAsym();
    if (!arrangementChanges) return;
    YCode();
    YCalls(FormTag(FormList));
    ShowState(1);
}

void Display::onYScrollClick(int16_t index) {
    if (LabelEditOn || floor.FloorState > 0 || asymCalling.region() < 1) return;
    // The step is tried on a copy, so neither a step that fails nor a refusal at the question
    // below alters the real state.
    asym::AsymCalling next = asymCalling;
    if (!next.Step(index)) return;
    parts->routine.CheckMod();
    if (CancelFlag) return;
    asymCalling = next;
    showAsym();
    YCode();
    YCalls(FormTag(FormList));
    ShowState(1);
}

// Changing the group keeps the square, so unlike the arrangement handlers this one asks nothing
// about an unsaved routine.
void Display::onXLabClick(int16_t index) {
    if (LabelEditOn) return;
    YClick(index);
}

void Display::onYListClick() {
    const bool refused = asymCalling.greyList;
    parts->calls.SideListClick(YList, 1020, YFrame.Left() + 100 * ScaleFactor, YFrame.Top() + parts->calls.ShiftTipY - 120 * ScaleFactor,
                  refused);
}

// Switches between the normal list and a grey one holding the catalogue's Gen 2 calls, whatever
// the formation or active code. YCalls clears greyList on the way back.
void Display::onYFrameDblClick() {
    if (!asymCalling.greyList) {
        asymCalling.greyList = true;
        YList.Clear();
        YListRow = 999;
        std::vector<const console::CallRow*> calls;
        for (const console::CallRow& c : parts->calls.catalog().Calls())
            if (console::SqlEq(c.Gen, 2)) calls.push_back(&c);
        std::stable_sort(calls.begin(), calls.end(), [](const console::CallRow* a, const console::CallRow* b) {
            return a->Index < b->Index;
        });
        for (const console::CallRow* c : calls) {
            YList.AddItem(c->Short);
            // No formation is added here, so the last three digits are zero: CallID 12 is stored
            // as 12000, where YCalls would store 12007 for formation 7.
            YList.setItemData(YList.NewIndex(), c->CallID * 1000);
        }
        YList.setBackColor(asym::ColourUnavailable);
        return;
    }
    YCalls(FormTag(FormList));
}

void Display::onPeekLabMouseDown() { YFrame.setTop(kPeekTop * ScaleFactor); }
void Display::onPeekLabMouseUp() { YFrame.setTop(kFrameTop * ScaleFactor); }
