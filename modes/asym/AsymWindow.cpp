// asym::AsymWindow: the Asymmetric Calling window. The window's state and rules are
// asym::AsymCalling; the operations here mirror it on the controls, hand the asymmetric active
// code and the arrangement flag to the engine and redraw the square in the chosen arrangement.
#include "modes/asym/AsymWindow.h"

#include "engine/Display.h"
#include "modes/asym/ArrangementRegisters.h"
#include "modes/asym/AsymNeighbours.h"
#include "shell/Globals.h"

#include <algorithm>

namespace {

int16_t FormTag(const platform::ui::Control& c) { return static_cast<int16_t>(c.Tag().toInt()); }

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

constexpr double kFrameLeft = 45, kFrameTop = 675, kPeekTop = 2175;

}  // namespace

asym::AsymWindow::AsymWindow(Display& floor)
    : YFrame(floor), RLab(YFrame), PLab(YFrame), PFind(YFrame), RegLab(YFrame), YScroll(YFrame), XLab(YFrame),
      YList(YFrame), PeekLab(YFrame), d_(floor) {
    YFrame.setVisible(false);   // the window opens with ASYM (the square only)
}

// ---- Set-up -------------------------------------------------------------------------------------------

void asym::AsymWindow::SetUpAsym() {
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
    for (int b = 1; b <= asym::BridgeCount; ++b) {
        const bool first = b <= 8;
        const int k = first ? b : b - 8;   // 1..8, 1..4
        const int row = first ? (b - 1) / 4 : 2, col = first ? (b - 1) % 4 : b - 9;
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
    for (int g = 0; g <= 8; ++g) {
        const int row = g <= 4 ? 0 : 1, col = g <= 4 ? g : g - 5;
        const double width = row == 0 ? 420 : 530;
        Flat(XLab(g), QString::fromLatin1(groups[g]), 1740 + col * (width + 20), 240 + row * 270, width, 225,
             QString::fromLatin1(groupTips[g]));
    }
    XLab(0).setBackColor(asym::ColourSelected);
    YList.setSorted(true);
    YList.Move(1740, 810, 2400, 1080);
    Flat(PeekLab, QStringLiteral("^"), 1290, 1680, 270, 225, QStringLiteral("PEEK FOR FASR DETAILS"));
    // "Exit Asym" of the command router lives on this window.
    platform::ui::PutIn(d_.CmdLab(19), YFrame);
    d_.CmdLab(19).Move(90, 1680, 1080, 225);
    d_.CmdLab(19).setToolTipText(QStringLiteral("LEAVE ASYMMETRIC CALLING"));
    d_.CmdLab(19).setVisible(true);

    RLab.on(&Label::onClick, [this](int i) { onRLabClick(static_cast<int16_t>(i)); });
    PLab.on(&Label::onClick, [this](int i) { onPLabClick(static_cast<int16_t>(i)); });
    PFind.onClick = [this] { onPFindClick(); };
    YScroll.on(&Label::onClick, [this](int i) { onYScrollClick(static_cast<int16_t>(i)); });
    XLab.on(&Label::onClick, [this](int i) { onXLabClick(static_cast<int16_t>(i)); });
    YList.onClick = [this] { onYListClick(); };
    YList.onMouseDown = [this](int, int shift, double, double y) { around_->ListMouseDown(YList, shift, y); };
    YList.onMouseMove = [this](int, int, double, double y) { around_->ListMouseMove(YList, YListRow, y); };
    YFrame.onDblClick = [this] { onYFrameDblClick(); };
    PeekLab.onMouseDown = [this](int, int, double, double) { onPeekLabMouseDown(); };
    PeekLab.onMouseUp = [this](int, int, double, double) { onPeekLabMouseUp(); };
}

// ---- The state onto the controls -------------------------------------------------------------------

void asym::AsymWindow::showAsym() {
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
    d_.floor.AsymArrangementFlag = a.asymmetricArrangement();
}

// ---- Opening, switching and closing -----------------------------------------------------------------

void asym::AsymWindow::YOpen(int16_t mode) {
    if (mode < 0 || mode > 6) return;
    AsymWindowOpen = mode ? -1 : 0;
    AsymCallingOn = mode ? -1 : 0;
    MessageResult = 0;
    if (mode) CombiPanelOpen = false;
    const bool wasShown = YFrame.Visible();
    MessageResult = asymCalling.Open(mode) ? 1 : 0;
    d_.floor.AsymArrangementFlag = asymCalling.asymmetricArrangement();

    const bool symmetric = mode == 0 || mode == 1 || mode == 4;
    if (symmetric) {
        for (int b : {11, 12, 15, 16}) d_.ActLab(b).setVisible(true);
        d_.ArkLab.setVisible(true);
        for (int k = 1; k <= 3; ++k)
            if (AsymHiddenCLab[k]) around_->ShowCallLabel(k, true);
        AsymHiddenCLab.fill(false);
        d_.MarkPossibleArrangements();
    } else {
        // The boys' and girls' groups, the two-couple groups and ARKY have no meaning in an
        // asymmetric arrangement.
        bool changed = d_.actives.arky;
        for (int b : {engine::ActBS, engine::ActGS, engine::ActTWC, engine::ActANYHND})
            if (d_.actives.state[b] == engine::ActState::Selected) {
                d_.actives.state[b] = engine::ActState::Available;
                changed = true;
            }
        d_.actives.arky = false;
        d_.floor.ArkyLit = false;
        if (changed) d_.GetActCode();
        d_.showActivesPanel();
        for (int b : {11, 12}) d_.ActLab(b).setVisible(false);
        d_.ArkLab.setVisible(false);
        for (int k = 1; k <= 3; ++k)
            if (around_->CallLabelShown(k)) {
                around_->ShowCallLabel(k, false);
                AsymHiddenCLab[k] = true;
            }
    }
    if (mode == 0) {
        if (around_->SplitOpen()) {   // closing the window leaves the split square
            around_->LeaveSplit();
            if (d_.floor.FloorState == 0) d_.Repaint();
        }
        d_.RotLab(0).setBackColor(Display::NotApplicable);
        d_.RotLab(5).setBackColor(Display::NotApplicable);
        d_.OffBLab.setVisible(false);
        d_.OffGLab.setVisible(false);
        YFrame.setVisible(false);
        YFrame.setTop(kFrameTop * ScaleFactor);
        for (int i = 0; i < 4; ++i) d_.WLab(i).setVisible(TwoCoupleModeOn == 0);
        return;
    }
    if (mode <= 3 && !wasShown) {
        YFrame.setVisible(true);
        YFrame.ZOrder(0);
    }
    YList.Clear();
    YListRow = 999;
    if (mode == 2 || mode == 3)
        for (int k = 1; k <= 6; ++k) d_.ArrLab(k).setBackColor(Display::NotApplicable);
    showAsym();
}

void asym::AsymWindow::YCode() { d_.floor.AsymActiveCode = static_cast<int16_t>(asymCalling.Code()); }

void asym::AsymWindow::YRegNum() {
    const std::optional<int> mask = asym::MaskOfPattern(MessageText);
    MessageResult = mask.value_or(0);
}

void asym::AsymWindow::YShowMask(int mask) {
    const int mode = asymCalling.ShowMask(mask);
    YOpen(static_cast<int16_t>(mode));
    asymCalling.SelectBridgeShowingMask();
    showAsym();
}

void asym::AsymWindow::YGet(int16_t mode) {
    int mask = 0;
    if (mode == 3) {
        mask = MessageResult;
    } else {
        std::array<int, 8> sexes{};
        for (int j = 1; j <= 8; ++j) {
            const QString source = (CallingMode >= 1 && CallingMode <= 4) ? MessageText.mid(j - 1, 1)
                                                                            : d_.floor.DancerCodes[j].left(1);
            sexes[j - 1] = source == QStringLiteral("2") ? 2 : 1;
        }
        mask = asym::MaskOfSexes(sexes, d_.formation.MirrDef);
        MessageResult = mask;
        if (mode == 0) return;
    }
    YShowMask(mask);
    YCode();
}

void asym::AsymWindow::YCalls(int16_t FormID) {
    if (RoutinePlaying && !d_.StopFlag) return;
    std::vector<asym::CatalogCall> calls = around_->Calls();
    std::stable_sort(calls.begin(), calls.end(), [](const asym::CatalogCall& a, const asym::CatalogCall& b) {
        return a.index < b.index;
    });
    const auto codes = around_->MoveCodes(FormID);
    std::vector<asym::AsymCallMove> rows;
    for (const asym::CatalogCall& c : calls) {
        const int32_t mvID = std::abs(c.callID) * 1000 + FormID;
        if (const auto it = codes.find(mvID); it != codes.end()) rows.push_back({mvID, c.shortName, it->second});
    }
    asymCalling.greyList = false;
    YList.Clear();
    YListRow = 999;
    for (const asym::AsymListEntry& e : asym::AsymCallList(rows, d_.floor.AsymActiveCode)) {
        YList.AddItem(e.text);
        YList.setItemData(YList.NewIndex(), e.mvID);
    }
    YList.setBackColor(asym::ColourAvailable);
}

void asym::AsymWindow::YClick(int16_t group) {
    if (group < 0 || group > 8) return;
    asymCalling.ChooseGroup(group);
    showAsym();
    YCode();
    YCalls(FormTag(d_.FormList));
    d_.KLab(0).setCaption(XLab(group).Caption());
    d_.KLab(0).setBackColor(0xF0F0F0);
}

void asym::AsymWindow::YSetFlip(int16_t code) {
    if (code <= 64) {
        d_.FlipClick(code);
        return;
    }
    const int n = code - 65;
    d_.FlipClick(static_cast<int16_t>(n / 6));
    d_.ChArrLab(static_cast<int16_t>(n % 6 + 1));
}

// ---- The ASYM mode label ------------------------------------------------------------------------------

void asym::AsymWindow::OpenAsymWindow() {
    YOpen(1);
    int n = 0;
    for (int k = 1; k <= 6; ++k)
        if (Display::IsSelected(d_.ArrLab(k))) n = k;
    if (n == 0) {
        d_.ChArrLab(1);
        n = 1;
    }
    asymCalling.ShowPattern(d_.ArrLab(n).Tag());
    showAsym();
    YCode();
    YCalls(FormTag(d_.FormList));
    for (int i = 0; i < 4; ++i) d_.WLab(i).setVisible(false);
}

// ---- Handlers -------------------------------------------------------------------------------------------

void asym::AsymWindow::onRLabClick(int16_t index) {
    if (index < 0 || index > 2 || LabelEditOn || d_.floor.FloorState > 0) return;
    if (asymCalling.regionColour(index) == asym::ColourUnavailable) return;
    // A new arrangement is a new square: an unsaved routine is asked about first.
    around_->CheckMod();
    if (CancelFlag) return;
    QString pattern;
    if (index == 0) {
        int n = 0;
        for (int k = 1; k <= 6; ++k)
            if (Display::IsSelected(d_.ArrLab(k))) n = k;
        YOpen(1);
        if (n == 0) {
            d_.ChArrLab(1);
            n = 1;
        }
        pattern = d_.ArrLab(n).Tag();
    } else {
        YOpen(static_cast<int16_t>(index + 1));
    }
    asymCalling.ChooseRegion(index, pattern);
    showAsym();
    YCode();
    YCalls(FormTag(d_.FormList));
    d_.ShowState(index == 0 ? 0 : 1);
}

// Choosing an arrangement (a bridge, the bridge rule, a step of the number) starts a new square in
// it, so an unsaved routine is asked about first; a refusal changes nothing.
void asym::AsymWindow::onPLabClick(int16_t index) {
    if (LabelEditOn || d_.floor.FloorState > 0 || asymCalling.bridgeColour(index) == asym::ColourUnavailable) return;
    around_->CheckMod();
    if (CancelFlag) return;
    asymCalling.ChooseBridge(index);
    showAsym();
    YCode();
    YCalls(FormTag(d_.FormList));
    d_.ShowState(1);
}

void asym::AsymWindow::onPFindClick() {
    if (LabelEditOn || d_.floor.FloorState > 0) return;
    const bool arrangementChanges = asymCalling.selectedBridge() != 0;
    if (arrangementChanges) {
        around_->CheckMod();
        if (CancelFlag) return;
    }
    asymCalling.NextBridgeRule();
    showAsym();
    if (!arrangementChanges) return;
    YCode();
    YCalls(FormTag(d_.FormList));
    d_.ShowState(1);
}

void asym::AsymWindow::onYScrollClick(int16_t index) {
    if (LabelEditOn || d_.floor.FloorState > 0 || asymCalling.region() < 1) return;
    asym::AsymCalling next = asymCalling;
    if (!next.Step(index)) return;
    around_->CheckMod();
    if (CancelFlag) return;
    asymCalling = next;
    showAsym();
    YCode();
    YCalls(FormTag(d_.FormList));
    d_.ShowState(1);
}

void asym::AsymWindow::onXLabClick(int16_t index) {
    if (LabelEditOn) return;
    YClick(index);
}

void asym::AsymWindow::onYListClick() {
    const bool refused = asymCalling.greyList;
    around_->SideListClick(YList, 1020, YFrame.Left() + 100 * ScaleFactor, YFrame.Top() + around_->ShiftTipY() - 120 * ScaleFactor,
                  refused);
}

void asym::AsymWindow::onYFrameDblClick() {
    if (!asymCalling.greyList) {
        asymCalling.greyList = true;
        YList.Clear();
        YListRow = 999;
        std::vector<asym::CatalogCall> calls;
        for (const asym::CatalogCall& c : around_->Calls())
            if (c.generic) calls.push_back(c);
        std::stable_sort(calls.begin(), calls.end(), [](const asym::CatalogCall& a, const asym::CatalogCall& b) {
            return a.index < b.index;
        });
        for (const asym::CatalogCall& c : calls) {
            YList.AddItem(c.shortName);
            YList.setItemData(YList.NewIndex(), c.callID * 1000);
        }
        YList.setBackColor(asym::ColourUnavailable);
        return;
    }
    YCalls(FormTag(d_.FormList));
}

void asym::AsymWindow::onPeekLabMouseDown() { YFrame.setTop(kPeekTop * ScaleFactor); }
void asym::AsymWindow::onPeekLabMouseUp() { YFrame.setTop(kFrameTop * ScaleFactor); }

// ---- What the engine asks ------------------------------------------------------------------------------

bool asym::AsymWindow::RegionZeroSelected() { return Display::IsSelected(RLab(0)); }

void asym::AsymWindow::FollowPattern(const QString& pattern, int16_t FormID) {
    asymCalling.ShowPattern(pattern);
    showAsym();
    YCode();
    YCalls(FormID);
}

bool asym::AsymWindow::ArrangementGirls() { return YBGSet(RegLab.Caption().toInt()); }

QString asym::AsymWindow::ArrangementPattern(const QString& mirrDef) {
    if (const auto sexes = SexesOfMask(RegLab.Caption().toInt(), mirrDef)) return PatternOfSexes(*sexes);
    return QString();
}
