// The asymmetric panel of the square call editor: its set-up and its labels' clicks.
#include "call_editor/tools/AsymPanel.h"

#include "call_editor/core/ActCode.h"
#include "call_editor/tools/EditorColours.h"
#include "modes/asym/ArrangementTable.h"
#include "shell/Globals.h"

namespace {

// The labels keep their state in their back colour, and clicks and searches compare against it.
// This value must therefore differ from the available and the selected colour.
constexpr uint32_t Unavailable = 0xE8D8D8;

bool IsSelected(const platform::ui::Label& l) { return l.BackColor() == calleditor::SelectedColour; }

}  // namespace

// The cast hands YFrame its container. A Frame passed as it stands would match the copy
// constructor instead.
AsymPanel::AsymPanel(platform::ui::Frame& settings, AsymPort& editor)
    : YFrame(static_cast<platform::ui::Container&>(settings)), RLab(YFrame), RegLab(YFrame), PLab(YFrame), PFind(YFrame),
      YScroll(YFrame), XLab(YFrame), YLab(YFrame), YShape(YFrame), ed(editor) {}

// The handlers capture this, so the panel must stay at its address once it is wired.
void AsymPanel::wire() {
    RLab.on(&Label::onClick, [this](int i) { onRLabClick(static_cast<int16_t>(i)); });
    PLab.on(&Label::onClick, [this](int i) { onPLabClick(static_cast<int16_t>(i)); });
    PFind.onClick = [this] { onPFindClick(); };
    YScroll.on(&Label::onClick, [this](int i) { onYScrollClick(static_cast<int16_t>(i)); });
    XLab.on(&Label::onClick, [this](int i) { onXLabClick(static_cast<int16_t>(i)); });
    YLab.on(&Label::onClick, [this](int i) { onYLabClick(static_cast<int16_t>(i)); });
    YLab.on(&Label::onDblClick, [this](int i) { onYLabDblClick(static_cast<int16_t>(i)); });
}

void AsymPanel::layOut() {
    // The panel covers the active and mover labels, which an asymmetric call does not use; the
    // arrangement labels at its left and the code below it stay in reach.
    YFrame.Move(945, 225, 4000, 2400);
    YFrame.setBackColor(0xF0F0F0);
    YFrame.setBackStyle(1);
    show(false);
    auto place = [](Label& l, const QString& caption, double left, double top, double width) {
        l.setCaption(caption);
        l.setAlignment(2);
        l.setBorderStyle(1);
        l.setBackColor(calleditor::AvailableColour);
        l.Move(left, top, width, 240);
    };
    static const char* const regions[] = {"0", "I", "II"};
    for (int i = 0; i < 3; ++i) place(RLab(i), QString::fromLatin1(regions[i]), 100 + i * 380, 150, 340);
    place(RegLab, QString(), 1300, 150, 600);
    place(YScroll(0), QStringLiteral(">"), 1950, 150, 300);
    place(YScroll(1), QStringLiteral("<"), 2300, 150, 300);
    place(PFind, QStringLiteral("0"), 2700, 150, 400);
    PFind.setToolTipText(QStringLiteral("BRIDGE RULE"));
    for (int i = 1; i <= asym::BridgeCount; ++i) {
        const bool first = i <= 8;
        // Bridges 1 to 8 fill the upper row and 9 to 12 start again at the left of the lower one:
        // bridge 8 stands at 3390, 500 and bridge 9 at 100, 800.
        place(PLab(i), QString::number(asym::BridgeReferences[i - 1]), 100 + ((first ? i : i - 8) - 1) * 470, first ? 500 : 800, 430);
        PLab(i).setToolTipText(first ? QStringLiteral("REGION I BRIDGE %1").arg(i) : QStringLiteral("REGION II BRIDGE %1").arg(i - 8));
    }
    for (int i = 0; i <= 8; ++i) {
        // Five group labels to a row: label 7 is third in the second row, at 1620, 1430.
        place(XLab(i), calleditor::SquareCaptions().xLab[i], 100 + (i % 5) * 760, i < 5 ? 1150 : 1430, 700);
        place(YLab(i), i == 0 ? QStringLiteral("ALL") : QString::number(i), 100 + i * 420, 1900, 390);
        // The frame stands 40 twips outside its label on the left and the right. Its visibility is
        // the record of which dancers are chosen.
        YShape(i).Move(100 + i * 420 - 40, 1860, 470, 320);
        YShape(i).setBorderColor(0x0000FF);
        YShape(i).setVisible(false);
    }
}

// Panel and covered labels change together, so that one of the two is on view and the other
// hidden.
void AsymPanel::show(bool on) {
    YFrame.setVisible(on);
    if (on) YFrame.ZOrder(0);
    ed.showSettingsLabels(!on);
}

// Answers 0 both when region 0 is selected and when no region label is.
int16_t AsymPanel::AsymRegion() {
    for (int i = 0; i < 3; ++i)
        if (IsSelected(RLab(i))) return static_cast<int16_t>(i);
    return 0;
}

// Writes the masks and numbers of a rule into the bridge labels but leaves their colours alone, so
// the selected place stays selected while its arrangement changes. The answer is that place, or 0
// when none is selected; the caller has to copy its caption and tag to RegLab.
int16_t AsymPanel::YBridgeSet(int16_t rule) {
    const std::array<int, asym::BridgeCount> masks = asym::BridgeMasks(rule);
    int16_t selected = 0;
    for (int i = 1; i <= asym::BridgeCount; ++i) {
        PLab(i).setCaption(QString::number(masks[i - 1]));
        PLab(i).setTag(QString::number(asym::Lookup(masks[i - 1]).number));
        if (IsSelected(PLab(i))) selected = static_cast<int16_t>(i);
    }
    return selected;
}

void AsymPanel::YOpen(int16_t mode) {
    if (mode == 0) {
        ed.setAsymmetric(false);
        show(false);
        ed.chooseArrangement(1);
        return;
    }
    ed.setAsymmetric(true);
    // Only an opening resets the groups, dancers and bridge rule. A change of region in an open
    // panel keeps them.
    if (!YFrame.Visible()) {
        for (int i = 1; i <= 8; ++i) XLab(i).setBackColor(calleditor::AvailableColour);
        XLab(0).setBackColor(calleditor::SelectedColour);
        for (int i = 0; i <= 8; ++i) YShape(i).setVisible(false);
        for (int i = 1; i <= asym::BridgeCount; ++i) PLab(i).setBackColor(calleditor::AvailableColour);
        YBridgeSet(0);
        PFind.setCaption(QStringLiteral("0"));
        show(true);
    }
    for (int i = 0; i < 3; ++i) RLab(i).setBackColor(i == mode - 1 ? calleditor::SelectedColour : calleditor::AvailableColour);
    auto arrangementsOff = [this] {
        ed.arrangementsOff();
    };
    if (mode == 1) {
        for (int i = 1; i <= asym::BridgeCount; ++i) PLab(i).setBackColor(Unavailable);
        ed.chooseArrangement(0);
    } else {
        // Each region starts on its first bridge, 1 or 9, and RegLab takes over that bridge's mask
        // and number below.
        const int first = mode == 2 ? 1 : 9;
        for (int i = 1; i <= asym::BridgeCount; ++i) {
            const bool inRegion = mode == 2 ? i <= 8 : i > 8;
            PLab(i).setBackColor(!inRegion ? Unavailable : i == first ? calleditor::SelectedColour : calleditor::AvailableColour);
        }
        arrangementsOff();
        RegLab.setCaption(PLab(first).Caption());
        RegLab.setTag(PLab(first).Tag());
    }
}

void AsymPanel::YSymReg() {
    const int sel = ed.selectedArrangement();
    // Covers both no label (-1) and ALL (0), neither of which names a single arrangement.
    if (sel <= 0) {
        RegLab.setCaption(QStringLiteral("0"));
        RegLab.setTag(QStringLiteral("0"));
        return;
    }
    // The position in this table is the arrangement label, so the chosen label must lie within 1
    // to 6 here.
    static const char* const patterns[] = {"", "12121212", "21212121", "12211221", "21122112", "11221122", "22112211"};
    const int mask = asym::MaskOfPattern(QString::fromLatin1(patterns[sel])).value_or(0);
    RegLab.setCaption(QString::number(mask));
    RegLab.setTag(QString::number(asym::Lookup(mask).number));
}

void AsymPanel::YRegNme1(int mask) {
    const asym::Arrangement a = asym::Lookup(mask);
    // Regions count from 0 and the modes of YOpen from 1. The call also selects the region's first
    // bridge, which is taken back below before the mask's own bridge is looked for.
    YOpen(static_cast<int16_t>(a.region + 1));
    if (a.region == 0) {
        ed.chooseArrangement(static_cast<int16_t>(a.symmetric > 0 ? ed.arrangementLabel(a.symmetric) : 0));
        return;
    }
    PLab(a.region == 1 ? 1 : 9).setBackColor(calleditor::AvailableColour);
    RegLab.setCaption(QString::number(mask));
    RegLab.setTag(QString::number(a.number));
    // Under the current rule no bridge may carry this mask. Then no bridge is selected, but RegLab
    // still holds the arrangement.
    for (int i = 1; i <= asym::BridgeCount; ++i)
        if (PLab(i).Caption() == RegLab.Caption() && PLab(i).BackColor() != Unavailable) PLab(i).setBackColor(calleditor::SelectedColour);
}

void AsymPanel::onRLabClick(int16_t index) {
    if (index < 0 || index > 2) return;
    YOpen(static_cast<int16_t>(index + 1));
    ed.showStartFormation();
}

void AsymPanel::onPLabClick(int16_t index) {
    if (index < 1 || index > asym::BridgeCount || PLab(index).BackColor() == Unavailable) return;
    // Only the labels of the clicked region are reset; the other region's must stay unavailable.
    const int from = index <= 8 ? 1 : 9, to = index <= 8 ? 8 : 12;
    for (int i = from; i <= to; ++i) PLab(i).setBackColor(calleditor::AvailableColour);
    PLab(index).setBackColor(calleditor::SelectedColour);
    RegLab.setCaption(PLab(index).Caption());
    RegLab.setTag(PLab(index).Tag());
    // RegLab has to be set before this call, because the sexes of the start formation are worked
    // out from its caption.
    ed.showStartFormation();
    // The first act of this arrangement is selected in the act list.
    const int mask = RegLab.Caption().toInt();
    ed.selectFirstActOf(mask);
}

void AsymPanel::onPFindClick() {
    int rule = PFind.Caption().toInt() + 1;
    // The rule runs from 0 to 8 and then starts again at 0.
    if (rule > 8) rule = 0;
    PFind.setCaption(QString::number(rule));
    const int16_t selected = YBridgeSet(static_cast<int16_t>(rule));
    // In region 0 no bridge is selected, and RegLab keeps its value.
    if (selected > 0) {
        RegLab.setCaption(PLab(selected).Caption());
        RegLab.setTag(PLab(selected).Tag());
    }
    ed.showStartFormation();
}

void AsymPanel::onYScrollClick(int16_t index) {
    const int region = AsymRegion();
    if (region == 0) return;
    // ">" steps to the previous number (a larger mask), "<" to the next.
    const int next = asym::StepNumber(RegLab.Tag().toInt(), region, index == 0 ? -1 : 0);
    // An answer of 0 leaves the arrangement as it is. Otherwise the bridge with the same mask is
    // selected, or none if no bridge of the region shows it.
    if (next != 0) {
        const int mask = asym::MaskOfNumber(next);
        RegLab.setCaption(QString::number(mask));
        RegLab.setTag(QString::number(next));
        const int from = region == 1 ? 1 : 9, to = region == 1 ? 8 : 12;
        for (int i = from; i <= to; ++i) PLab(i).setBackColor(PLab(i).Caption() == RegLab.Caption() ? calleditor::SelectedColour : calleditor::AvailableColour);
    }
    ed.showStartFormation();
}

void AsymPanel::onXLabClick(int16_t index) {
    if (index < 0 || index > 8) return;
    for (int i = 0; i <= 8; ++i) XLab(i).setBackColor(i == index ? calleditor::SelectedColour : calleditor::AvailableColour);
    CancelFlag = 0;
    ed.settingsChanged();
}

void AsymPanel::onYLabClick(int16_t index) {
    if (index < 0 || index > 8) return;
    // ALL and single dancers exclude each other. A single dancer toggles, so a second click takes
    // it out again and may leave no dancer chosen.
    if (index == 0) {
        for (int i = 1; i <= 8; ++i) YShape(i).setVisible(false);
        YShape(0).setVisible(true);
    } else {
        YShape(0).setVisible(false);
        YShape(index).setVisible(!YShape(index).Visible());
    }
    CancelFlag = 0;
    ed.settingsChanged();
}

void AsymPanel::onYLabDblClick(int16_t index) {
    if (index < 1 || index > 8) return;
    // Leaves this dancer alone, whatever earlier clicks had toggled.
    for (int i = 0; i <= 8; ++i) YShape(i).setVisible(i == index);
    CancelFlag = 0;
    ed.settingsChanged();
}
