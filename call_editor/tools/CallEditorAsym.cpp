// The asymmetric panel of the square call editor: the region, bridge, scroll and arrangement
// labels that choose one of the 70 boy/girl arrangements, the group labels and the dancers who
// move. The arrangements, their numbers, regions and bridge rules are the floor's own table
// (modes/asym/ArrangementTable); this file only shows them and reads the labels back.
#include "call_editor/tools/CallEditor.h"
#include "modes/asym/ArrangementTable.h"
#include "shell/Globals.h"

namespace {

constexpr uint32_t Unavailable = 0xE8D8D8;

bool IsSelected(const platform::ui::Label& l) { return l.BackColor() == CallEditor::Selected; }

}  // namespace

void CallEditor::layOutAsym() {
    // The panel covers the active and mover labels, which an asymmetric call does not use; the
    // arrangement labels at its left and the code below it stay in reach.
    YFrame.Move(945, 225, 4000, 2400);
    YFrame.setBackColor(0xF0F0F0);
    YFrame.setBackStyle(1);
    showAsymPanel(false);
    auto place = [](Label& l, const QString& caption, double left, double top, double width) {
        l.setCaption(caption);
        l.setAlignment(2);
        l.setBorderStyle(1);
        l.setBackColor(Available);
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
        place(PLab(i), QString::number(asym::BridgeReferences[i - 1]), 100 + ((first ? i : i - 8) - 1) * 470, first ? 500 : 800, 430);
        PLab(i).setToolTipText(first ? QStringLiteral("REGION I BRIDGE %1").arg(i) : QStringLiteral("REGION II BRIDGE %1").arg(i - 8));
    }
    for (int i = 0; i <= 8; ++i) {
        place(XLab(i), calleditor::SquareCaptions().xLab[i], 100 + (i % 5) * 760, i < 5 ? 1150 : 1430, 700);
        place(YLab(i), i == 0 ? QStringLiteral("ALL") : QString::number(i), 100 + i * 420, 1900, 390);
        YShape(i).Move(100 + i * 420 - 40, 1860, 470, 320);
        YShape(i).setBorderColor(0x0000FF);
        YShape(i).setVisible(false);
    }
}

void CallEditor::showAsymPanel(bool on) {
    YFrame.setVisible(on);
    if (on) YFrame.ZOrder(0);
    for (int i = 0; i < Settings.act.size(); ++i) ActLab(i).setVisible(!on);
    for (int i = 0; i < Settings.name.size(); ++i) NameLab(i).setVisible(!on);
    XCheck.setVisible(!on);
}

int16_t CallEditor::AsymRegion() {
    for (int i = 0; i < 3; ++i)
        if (IsSelected(RLab(i))) return static_cast<int16_t>(i);
    return 0;
}

void CallEditor::ChArrLab(int16_t index) {
    calleditor::ChArrLab(Settings, index);
    if (AsymCall == -1) YSymReg();
    ShowSettings();
}

int16_t CallEditor::YBridgeSet(int16_t rule) {
    const std::array<int, asym::BridgeCount> masks = asym::BridgeMasks(rule);
    int16_t selected = 0;
    for (int i = 1; i <= asym::BridgeCount; ++i) {
        PLab(i).setCaption(QString::number(masks[i - 1]));
        PLab(i).setTag(QString::number(asym::Lookup(masks[i - 1]).number));
        if (IsSelected(PLab(i))) selected = static_cast<int16_t>(i);
    }
    return selected;
}

void CallEditor::YOpen(int16_t mode) {
    if (mode == 0) {
        AsymCall = 0;
        showAsymPanel(false);
        ChArrLab(1);
        return;
    }
    AsymCall = -1;
    if (!YFrame.Visible()) {
        for (int i = 1; i <= 8; ++i) XLab(i).setBackColor(Available);
        XLab(0).setBackColor(Selected);
        for (int i = 0; i <= 8; ++i) YShape(i).setVisible(false);
        for (int i = 1; i <= asym::BridgeCount; ++i) PLab(i).setBackColor(Available);
        YBridgeSet(0);
        PFind.setCaption(QStringLiteral("0"));
        showAsymPanel(true);
    }
    for (int i = 0; i < 3; ++i) RLab(i).setBackColor(i == mode - 1 ? Selected : Available);
    auto arrangementsOff = [this] {
        for (calleditor::LabelState& a : Settings.arr) a = calleditor::LabelState::Unavailable;
        ShowSettings();
    };
    if (mode == 1) {
        for (int i = 1; i <= asym::BridgeCount; ++i) PLab(i).setBackColor(Unavailable);
        ChArrLab(0);
    } else {
        const int first = mode == 2 ? 1 : 9;
        for (int i = 1; i <= asym::BridgeCount; ++i) {
            const bool inRegion = mode == 2 ? i <= 8 : i > 8;
            PLab(i).setBackColor(!inRegion ? Unavailable : i == first ? Selected : Available);
        }
        arrangementsOff();
        RegLab.setCaption(PLab(first).Caption());
        RegLab.setTag(PLab(first).Tag());
    }
}

void CallEditor::YSymReg() {
    const int sel = [this] {
        for (int i = 0; i < Settings.arr.size(); ++i)
            if (Settings.arrSel(i)) return i;
        return -1;
    }();
    if (sel <= 0) {
        RegLab.setCaption(QStringLiteral("0"));
        RegLab.setTag(QStringLiteral("0"));
        return;
    }
    static const char* const patterns[] = {"", "12121212", "21212121", "12211221", "21122112", "11221122", "22112211"};
    const int mask = asym::MaskOfPattern(QString::fromLatin1(patterns[sel])).value_or(0);
    RegLab.setCaption(QString::number(mask));
    RegLab.setTag(QString::number(asym::Lookup(mask).number));
}

void CallEditor::YRegNme1(int mask) {
    const asym::Arrangement a = asym::Lookup(mask);
    YOpen(static_cast<int16_t>(a.region + 1));
    if (a.region == 0) {
        ChArrLab(static_cast<int16_t>(a.symmetric > 0 ? Captions.arrDigits[a.symmetric] : 0));
        return;
    }
    PLab(a.region == 1 ? 1 : 9).setBackColor(Available);
    RegLab.setCaption(QString::number(mask));
    RegLab.setTag(QString::number(a.number));
    for (int i = 1; i <= asym::BridgeCount; ++i)
        if (PLab(i).Caption() == RegLab.Caption() && PLab(i).BackColor() != Unavailable) PLab(i).setBackColor(Selected);
}

void CallEditor::onRLabClick(int16_t index) {
    if (index < 0 || index > 2) return;
    YOpen(static_cast<int16_t>(index + 1));
    ShowState(static_cast<int16_t>(FormList.Tag().toInt()));
}

void CallEditor::onPLabClick(int16_t index) {
    if (index < 1 || index > asym::BridgeCount || PLab(index).BackColor() == Unavailable) return;
    const int from = index <= 8 ? 1 : 9, to = index <= 8 ? 8 : 12;
    for (int i = from; i <= to; ++i) PLab(i).setBackColor(Available);
    PLab(index).setBackColor(Selected);
    RegLab.setCaption(PLab(index).Caption());
    RegLab.setTag(PLab(index).Tag());
    ShowState(static_cast<int16_t>(FormList.Tag().toInt()));
    // The first act of this arrangement is selected in the act list.
    const int mask = RegLab.Caption().toInt();
    const int16_t was = SuppressEvents;
    SuppressEvents = -1;
    ActList.setListIndex(-1);
    for (int l = 2; l < ActList.ListCount(); ++l) {
        if (ActList.List(l).startsWith(QStringLiteral("  "))) continue;
        if (MoveTable.head(ActList.ItemData(l)) / 10 - 100 == mask) {
            ActList.setListIndex(l);
            break;
        }
    }
    SuppressEvents = was;
}

void CallEditor::onPFindClick() {
    int rule = PFind.Caption().toInt() + 1;
    if (rule > 8) rule = 0;
    PFind.setCaption(QString::number(rule));
    const int16_t selected = YBridgeSet(static_cast<int16_t>(rule));
    if (selected > 0) {
        RegLab.setCaption(PLab(selected).Caption());
        RegLab.setTag(PLab(selected).Tag());
    }
    ShowState(static_cast<int16_t>(FormList.Tag().toInt()));
}

void CallEditor::onYScrollClick(int16_t index) {
    const int region = AsymRegion();
    if (region == 0) return;
    // ">" steps to the previous number (a larger mask), "<" to the next.
    const int next = asym::StepNumber(RegLab.Tag().toInt(), region, index == 0 ? -1 : 0);
    if (next != 0) {
        const int mask = asym::MaskOfNumber(next);
        RegLab.setCaption(QString::number(mask));
        RegLab.setTag(QString::number(next));
        const int from = region == 1 ? 1 : 9, to = region == 1 ? 8 : 12;
        for (int i = from; i <= to; ++i) PLab(i).setBackColor(PLab(i).Caption() == RegLab.Caption() ? Selected : Available);
    }
    ShowState(static_cast<int16_t>(FormList.Tag().toInt()));
}

void CallEditor::onXLabClick(int16_t index) {
    if (index < 0 || index > 8) return;
    for (int i = 0; i <= 8; ++i) XLab(i).setBackColor(i == index ? Selected : Available);
    CancelFlag = 0;
    GetActCode();
}

void CallEditor::onYLabClick(int16_t index) {
    if (index < 0 || index > 8) return;
    if (index == 0) {
        for (int i = 1; i <= 8; ++i) YShape(i).setVisible(false);
        YShape(0).setVisible(true);
    } else {
        YShape(0).setVisible(false);
        YShape(index).setVisible(!YShape(index).Visible());
    }
    CancelFlag = 0;
    GetActCode();
}

void CallEditor::onYLabDblClick(int16_t index) {
    if (index < 1 || index > 8) return;
    for (int i = 0; i <= 8; ++i) YShape(i).setVisible(i == index);
    CancelFlag = 0;
    GetActCode();
}
