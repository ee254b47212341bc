// HexDisp: the rectangle's state panel (arrangement, boys' and girls' rotation and sequence,
// flip), its memories, the reset and the random state; the actives panel HxActLab, ARKY and the
// marks of the active dancers.
#include "engine/HexDisp.h"

#include "engine/FloorHost.h"
#include "engine/HexRecord.h"
#include "engine/Symbols.h"
#include "platform/ports/Ports.h"
#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cstdlib>

using platform::ui::Label;

namespace {

// One row of labels: every applicable label white, `selected` marked (none when outside).
void markRow(platform::ui::ControlArray<Label>& row, int first, int last, int selected) {
    for (int k = first; k <= last; ++k) {
        if (!row.exists(k)) continue;
        if (k == selected) row(k).setBackColor(Display::Selected);
        else if (row(k).BackColor() != Display::NotApplicable) row(k).setBackColor(Display::Available);
    }
}

// Selects label n of a row when it lies in first..last.
bool pick(platform::ui::ControlArray<Label>& row, int first, int last, int16_t n) {
    if (n < first || n > last) return false;
    markRow(row, first, last, n);
    return true;
}

}  // namespace

// ---- Setting the panel ----------------------------------------------------------------------------

void HexDisp::ChArrLab(int16_t n) {
    if (!pick(ArrLab, 0, 8, n)) markRow(ArrLab, 0, 8, -1);
    else panel.arrangement = Arrangement = n;
}
void HexDisp::BClick(int16_t n) {
    if (pick(BLab, 1, 6, n)) panel.boysSequence = BoysSequence = n;
}
void HexDisp::GClick(int16_t n) {
    if (pick(GLab, 1, 6, n)) panel.girlsSequence = GirlsSequence = n;
}
void HexDisp::BRotClick(int16_t n) {
    if (pick(BRotLab, 0, 8, n)) panel.boysRotation = BoysRotation = n;
}
void HexDisp::GRotClick(int16_t n) {
    if (pick(GRotLab, 0, 8, n)) panel.girlsRotation = GirlsRotation = n;
}

// HexDisp::GetRotState: the dancer order the panel describes.
void HexDisp::GetRotState() {
    const int16_t keep = CancelFlag;
    OpenFormation(static_cast<int16_t>(FormList.Tag().toInt()));
    const bool missing = CancelFlag != 0;
    CancelFlag = keep;
    if (missing) return;
    const QString code = ReadFormationRow(FormCursor()).ArrCode;
    if (const auto order = engine::HexGetRotState(panel, code)) DancerOrder = *order;
}

// HexDisp::SetRotState: the panel from the dancer order.
void HexDisp::SetRotState(const QString& code) {
    engine::HexSetRotState(panel, DancerOrder, code);
    for (int k = 1; k <= 6; ++k) floor.CoupleKind[k] = panel.CoupleKind[k];
    ChArrLab(panel.arrangement);
    BClick(panel.boysSequence);
    GClick(panel.girlsSequence);
    BRotClick(panel.boysRotation);
    GRotClick(panel.girlsRotation);
    markArrangements(code);
}

// The arrangements a formation cannot take are shown not applicable.
void HexDisp::markArrangements(const QString& code) {
    for (int k = 1; k <= 8; ++k) {
        const bool possible = !engine::HexArrangementPattern(code, k).isEmpty() || code.isEmpty();
        if (!possible && k != panel.arrangement) ArrLab(k).setBackColor(NotApplicable);
        else if (possible && ArrLab(k).BackColor() == NotApplicable) ArrLab(k).setBackColor(Available);
    }
}

void HexDisp::GetSequence() { MessageText = engine::HexSequenceText(DancerOrder); }

// After a call: the dancer order from slots 1..6, then the panel.
void HexDisp::GetRot() {
    DancerOrder = engine::HexOrderOfDancers(HexFloorDancers());
    SetRotState(ArrCode);
}

// ---- Clicks ------------------------------------------------------------------------------------------

namespace {
// The clicks of the panel: nothing while the layout editor is on or a call still dances (the new
// square waits for the call's end); an unsaved routine may refuse. The new square reads its
// formation: the database is held before the routine is given up, and again after a question
// about it, so that another program's lock refuses the click with the routine and the floor kept.
template <class F>
void PanelClick(HexDisp& d, F&& op) {
    if (d.modes().LabelEditOn || d.floor.FloorState > 0) return;
    if (!d.holdReads(QStringLiteral("Formations"))) return;
    engine::Raise(d.events.squareGivingUp);
    if (CancelFlag) return;
    if (!d.holdReads(QStringLiteral("Formations"))) return;
    op();
    d.ShowState(0);
}
}  // namespace

void HexDisp::onArrLabClick(int16_t n) {
    if (n <= 0 || n > 8 || ArrLab(n).BackColor() == NotApplicable || floor.HexCallingMode > 1) return;
    PanelClick(*this, [&] {
        ChArrLab(n);
        GetRotState();
    });
}

void HexDisp::onBLabClick(int16_t n) {
    PanelClick(*this, [&] {
        BClick(n);
        GetRotState();
    });
}

void HexDisp::onGLabClick(int16_t n) {
    PanelClick(*this, [&] {
        GClick(n);
        GetRotState();
    });
}

void HexDisp::onBRotLabClick(int16_t n) {
    if (n <= 0) return;
    PanelClick(*this, [&] {
        BRotClick(n);
        GetRotState();
    });
}

void HexDisp::onGRotLabClick(int16_t n) {
    if (n <= 0) return;
    PanelClick(*this, [&] {
        GRotClick(n);
        GetRotState();
    });
}

void HexDisp::onFlipLabClick(int16_t n) {
    if (floor.HexCallingMode > 1) return;
    PanelClick(*this, [&] { FlipClick(n); });
}

// ---- Memories, reset, random state ----------------------------------------------------------------

// A memory slot keeps the state record of the floor; a click on a filled slot puts the rectangle
// back into that formation, flip and dancer order.
void HexDisp::onMemLabClick(int16_t n) {
    if (RightClickFlag || n <= 0 || n > 5 || modes().LabelEditOn) {   // a right press only empties the slot
        RightClickFlag = 0;
        return;
    }
    if (floor.FloorState > 0) return;   // the state is kept or recalled once the call has ended
    Label& slot = MemLab(n);
    if (slot.Tag().isEmpty()) {
        engine::Raise(events.stateRecordWanted, 0, int16_t{0});
        slot.setTag(MessageText);
        slot.setToolTipText(MList.ListCount() > 0 ? MList.List(0).trimmed() : MemTip[0]);
        slot.setBackColor(Queue);
        return;
    }
    engine::Raise(events.squareGivingUp);
    if (CancelFlag) return;
    placeRecordedState(slot.Tag());
}

bool HexDisp::placeRecordedState(const QString& record) {
    const engine::HexStep step = engine::ReadHexStep(record);
    // A line recorded while the centre eight stood in a square of their own (HexDisp::CTShowState).
    if (step.valid && step.state.callingMode == 3 && step.state.centreFormID > 0)
        return !events.centreRecordShown.empty() && events.centreRecordShown.front()(record.toStdString());
    if (floor.HexCallingMode >= 2) {   // any other line: the rectangle's own state
        floor.HexCallingMode = 1;
        engine::Raise(events.centreControlsGone);
        HxActClick(0);
    }
    const int16_t FormID = step.state.formID;
    const QString order = step.state.dancerOrder;
    const int16_t flip = step.state.flip;
    if (!step.valid || FormID <= 0 || engine::HexSequenceText(order).size() != 18) return false;
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    OpenFormation(FormID);
    if (CancelFlag) {
        SuppressEvents = keep;
        CancelFlag = 0;
        return false;
    }
    const int16_t fgroup = static_cast<int16_t>(FormCursor().field("FGroup").toInt());
    ListFGroups(fgroup);
    ListSForms(FormID);
    SuppressEvents = keep;
    DancerOrder = order;
    FlipClick(flip);
    ArrCode = ReadFormationRow(FormCursor()).ArrCode;
    SetRotState(ArrCode);
    ShowState(0);
    return true;
}

void HexDisp::onMemLabMouseDown(int16_t n, int Button) {
    if (n <= 0 || Button != 2) return;
    RightClickFlag = -1;
    MemLab(n).setBackColor(Available);
    MemLab(n).setTag(QString());
    MemLab(n).setToolTipText(MemLab(0).ToolTipText());
}

void HexDisp::ResetState() {
    markRow(BLab, 1, 6, 1);
    markRow(GLab, 1, 6, 1);
    markRow(BRotLab, 0, 8, 1);
    markRow(GRotLab, 0, 8, 1);
    ChArrLab(1);
    panel.boysRotation = panel.girlsRotation = 1;
    panel.boysSequence = panel.girlsSequence = 1;
    BoysRotation = GirlsRotation = BoysSequence = GirlsSequence = 1;
    DancerOrder = QString::fromLatin1(engine::HexHomeOrder);
    hexActives = engine::HexActivesPanel();
    showHexActives();
}

// HexDisp::RndState: a random pattern of the formation's arrangements with random couple orders;
// NewFormation other than 0 also draws a random formation of a random rectangle group. The flip
// is always 0.
void HexDisp::RndState(int16_t NewFormation) {
    engine::Raise(events.squareGivingUp);
    if (CancelFlag) return;
    platform::Random& rnd = platform::Ports::random();
    rnd.Randomize(platform::GetTickCount());
    auto draw = [&rnd](int n) { return std::min(n - 1, static_cast<int>(rnd.Rnd() * static_cast<float>(n))); };
    SuppressEvents = -1;
    if (NewFormation != 0 && FormGroup.ListCount() > 0) {
        FormGroup.setListIndex(draw(FormGroup.ListCount()));
        FormGroup.setTag(QString::number(FormGroup.ItemData(FormGroup.ListIndex())));
        ListSForms(0);
        if (FormList.ListCount() > 0) {
            FormList.setListIndex(draw(FormList.ListCount()));
            FormList.setTag(QString::number(FormList.ItemData(FormList.ListIndex())));
        }
    }
    OpenFormation(static_cast<int16_t>(FormList.Tag().toInt()));
    if (CancelFlag) {
        SuppressEvents = 0;
        CancelFlag = 0;
        return;
    }
    ArrCode = ReadFormationRow(FormCursor()).ArrCode;
    FlipClick(0);
    // The pattern of an arrangement digit drawn at random.
    const int place = draw(8) + 1;
    QString pattern = engine::HexArrangementPattern(ArrCode, place);
    if (pattern.isEmpty()) pattern = QString::fromLatin1(engine::HexArrangementLabelAt(1).tag);
    // Couple orders: one of three for the boys and for the girls, each dancer then swapped for
    // its opposite with a chance of one half.
    static const char* boys[] = {"135", "153", "351"};
    static const char* girls[] = {"246", "264", "462"};
    const QString b = QString::fromLatin1(boys[draw(3)]), g = QString::fromLatin1(girls[draw(3)]);
    QString order;
    int nb = 0, ng = 0;
    for (QChar sex : pattern) {
        int slot = sex == u'1' ? b.at(nb++).digitValue() : g.at(ng++).digitValue();
        if (draw(2) == 1) slot += 6;
        order += engine::HexDigitOfSlot(slot);
    }
    DancerOrder = order;
    SuppressEvents = 0;
    SetRotState(ArrCode);
    HexRoutinePlaying = false;
    ShowState(0);
}

// ---- Actives ------------------------------------------------------------------------------------------

void HexDisp::showHexActives() {
    for (int b = 0; b < engine::HxButtonCount; ++b) {
        if (!HxActLab.exists(b)) continue;
        HxActLab(b).setBackColor(engine::ActColour(hexActives.state[b]));
        HxActLab(b).setTag(hexActives.tag[b]);
        HxActLab(b).setCaption(hexActives.caption(b));
    }
    for (int i = 0; i <= 2; ++i) HxArkLab(i).setBackColor(hexActives.arky ? Selected : Available);
    KLab(0).setCaption(engine::HexActivesLabelText(hexActives));
    KLab(0).setBackColor(hexActives.arky ? 0xE0FFFF : 0xF0F0F0);
    HexLab.setCaption(QString::number(floor.ActiveCode));
    if (callPanel) callPanel->ActivesShown();
}

void HexDisp::GetActives() {
    std::optional<std::array<QString, 8>> labels;
    auto& groups = host->FmGData();
    groups.setRecordSource("FormGroups");
    groups.Refresh();
    groups.FindFirst(QStringLiteral("FGroup = %1").arg(formation.fgroup()));
    if (!groups.NoMatch()) {
        std::array<QString, 8> l;
        for (int i = 0; i < 8; ++i) l[i] = groups.text(i + 3);   // Lab1..Lab8 at positions 3..10
        labels = l;
    }
    std::array<int16_t, 6> sexes{};
    for (int k = 0; k < 6; ++k) sexes[k] = static_cast<int16_t>(engine::CodeSex(floor.DancerCodes[k + 1]));
    engine::HexGetActives(hexActives, formation, labels, sexes);
    for (int k = 7; k <= 9; ++k) floor.CoupleKind[k] = static_cast<int16_t>(hexActives.CoupleKind[k] % 100000);
    showHexActives();
}

void HexDisp::GetActCode() {
    const engine::HexActCode c = engine::HexGetActCode(hexActives, panel.arrangement);
    floor.ActiveCode = c.ActiveCode;
    ActivesText = c.ActivesText;
    actives.ActivesText = c.ActivesText;   // the text a recorded routine line begins with
    showHexActives();
}

std::vector<engine::ActState> HexDisp::ActivesChosen() const {
    return {hexActives.state.begin(), hexActives.state.end()};
}

void HexDisp::ChooseActives(const std::vector<engine::ActState>& chosen) {
    if (chosen.size() != hexActives.state.size()) return;
    std::copy(chosen.begin(), chosen.end(), hexActives.state.begin());
    GetActives();   // what the formation no longer offers falls back
    GetActCode();
}

void HexDisp::ActClick(int16_t n) {
    // The CT8 label calls the centre eight as a square when they stand in one.
    if (n == 1 && floor.HexCallingMode <= 1) {
        for (const auto& entered : events.centreLabelClicked)
            if (entered()) return;
    }
    // The formation list still held by the centre-eight mode is the rectangle's again: the
    // centre-eight controls go and the split of the formation is offered.
    if (!FormList.Enabled() && floor.HexCallingMode <= 1) {
        engine::Raise(events.centreControlsGone);
        engine::Raise(events.rectSplitOffered);
    }
    VBeep(0);
    RepeatCall = {};
    CancelFlag = 0;
    if (!engine::HexActClick(hexActives, n)) return;
    // Marks drawn on the pictures go with the next click. A call dancing draws the floor anew
    // with its next frame: a redraw now would end its animation before the call's end is applied.
    if (MarksDrawn && DancerDrawStyle <= 0) {
        MarksDrawn = false;
        if (floor.FloorState <= 0) Repaint();
    }
    ActiveFlags.fill(0);
    GetActCode();
    if (!SuppressEvents) {
        callPanel->CheckActs();
        ChkOut(static_cast<int16_t>(FormList.Tag().toInt()));
    }
}

void HexDisp::onHxActLabClick(int16_t n) {
    if (modes().LabelEditOn || !HxActLab.exists(n) || HxActLab(n).BackColor() == NotApplicable) return;
    // The calls the actives can dance are read after the labels change: the database is held first.
    if (!holdReads(QStringLiteral("Calls"))) return;
    floor.RollActivesFlag = -1;
    engine::Raise(events.activesLabelClicked);
    HxActClick(n);
    if (floor.HexCallingMode >= 2) engine::Raise(events.centreMarksWanted);   // the centre eight's marks once CT8 took over
    else ActMark(-1);
}

void HexDisp::ArkClick() { HxArkClick(0); }

void HexDisp::HxArkClick(int16_t n) {
    if (n < 0 || n > 2) return;
    hexActives.arky = !IsSelected(HxArkLab(n));   // all three take the state of label n, toggled
    floor.ArkyLit = hexActives.arky;
    showHexActives();
    callPanel->CheckActs();
}

// A code shown back on the buttons (a routine line, a voice command): the role digit selects its
// button, the rest stays as the formation offers it.
void HexDisp::ShowActives(const QString& Code) {
    const int role = (Code.trimmed().toInt() / 100) % 10;   // the code's digits are A R Q C
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    HxActClick(0);
    if (role >= 1 && role <= 6 && HxActLab(role).BackColor() != NotApplicable) HxActClick(static_cast<int16_t>(role));
    SuppressEvents = keep;
    floor.RollActivesFlag = -1;
}

// HexDisp::ActMark: the active dancers ringed on the 2D floor; any other mode leaves the
// six-character mask in MessageInput and draws nothing.
void HexDisp::ActMark(int16_t Mode) {
    const std::array<bool, 7> marked = engine::HexMarkActives(hexActives, floor.ActiveCode);
    if (Mode != -1) {
        MessageInput = engine::HexMarkMask(marked);
        return;
    }
    std::array<bool, 13> cells{};
    for (int k = 1; k <= 6; ++k) cells[k] = cells[k + 6] = marked[k];
    DrawMarks(cells);
}

void HexDisp::DrawMarks(const std::array<bool, 13>& cells, int boxCorner) {
    if (HexRoutinePlaying) return;
    MarksDrawn = true;   // the next actives click draws the floor again
    if (ViewMode == 0 || DancerDrawStyle > 0) return;
    const double s = ScaleFactor, d = floor.geo.drawScale;
    engine::Symbols& lib = engine::symbols();
    const double k2 = engine::Symbols::ImageScale;
    SPic.PaintPicture(FloorBackground(), 0, 0, 5000 * s, 5000 * s, 0, 0, 5000 * k2, 5000 * k2);
    if (boxCorner >= 0) {   // the frame round the centre eight
        SPic.setDrawWidth(2);
        SPic.LineBox(boxCorner, boxCorner, 5120 * s - boxCorner, 5120 * s - boxCorner, 0x7000A0);
        SPic.setDrawWidth(1);
    }
    for (int k = 1; k <= 12; ++k) paintPicture(floor.DancerCodes[k].toInt(), floor.DancerX[k], floor.DancerY[k]);
    for (int c = 1; c <= 12; ++c)
        if (cells[c])
            SPic.PaintPicture(lib.Mark(0), (floor.DancerX[c] * d - 45) * s, (floor.DancerY[c] * d - 45) * s, 580 * s,
                              580 * s, 0, 0, engine::Symbols::MarkSize * k2, engine::Symbols::MarkSize * k2);
}
