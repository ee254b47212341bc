// Display: the state panel (arrangement, rotation, sequence, partner, flip), the Vorlax label, the
// state memories, the random state and the reset of a new square.
#include "engine/Display.h"

#include "engine/FloorHost.h"
#include "engine/SquareState.h"
#include "platform/ports/Ports.h"
#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/ui/MessageBox.h"
#include "shell/ScaleLayout.h"

namespace {
constexpr double kRowTop = 660;   // top of the state rows inside the formation panel

void Mark(platform::ui::Label& l, uint32_t colour) { l.setBackColor(colour); }
}  // namespace

// ---- Setting the panel -------------------------------------------------------------------------

void Display::ChArrLab(int16_t n) {
    for (int k = 1; k <= 6; ++k)
        if (ArrLab(k).BackColor() != NotApplicable) Mark(ArrLab(k), Available);
    if (n >= 1 && n <= 6) {
        Mark(ArrLab(n), Selected);
        Arrangement = n;
        actives.arrangementLabel = n;
    }
}

void Display::BClick(int16_t n) {
    if (n < 1 || n > 4) return;
    for (int k = 1; k <= 4; ++k) Mark(BLab(k), k == n ? Selected : Available);
    BoysSequence = n;
}

void Display::GClick(int16_t n) {
    if (n < 1 || n > 4) return;
    for (int k = 1; k <= 4; ++k) Mark(GLab(k), k == n ? Selected : Available);
    GirlsSequence = n;
}

void Display::FlipClick(int16_t n) {
    if (n < 0 || n > 3) return;
    for (int k = 0; k <= 3; ++k) Mark(FlipLab(k), k == n ? Selected : Available);
    floor.FloorFlip = n;
}

void Display::RotClick(int16_t n) {
    switch (n) {
    case 0:
        BoysRotation = 0;
        Mark(RotLab(0), OffShown), Mark(RotLab(1), Available), Mark(RotLab(2), Available);
        OffBLab.setVisible(true);
        break;
    case 1:
    case 2:
        BoysRotation = n;
        Mark(RotLab(0), NotApplicable), Mark(RotLab(1), n == 1 ? Selected : Available);
        Mark(RotLab(2), n == 2 ? Selected : Available);
        OffBLab.setVisible(false);
        break;
    case 3:
    case 4:
        GirlsRotation = static_cast<int16_t>(n - 2);
        Mark(RotLab(3), n == 3 ? Selected : Available), Mark(RotLab(4), n == 4 ? Selected : Available);
        Mark(RotLab(5), NotApplicable);
        OffGLab.setVisible(false);
        break;
    case 5:
        GirlsRotation = 0;
        Mark(RotLab(3), Available), Mark(RotLab(4), Available), Mark(RotLab(5), OffShown);
        OffGLab.setVisible(true);
        break;
    default:
        break;
    }
}

void Display::GetRot() {
    const engine::RotState r = engine::GetRot(FloorDancers());
    if (r.boysSequence >= 1) BClick(r.boysSequence);
    if (r.girlsSequence >= 1) GClick(r.girlsSequence);
    RotClick(static_cast<int16_t>(engine::BoysRotationLabel(r.boysRotation)));
    RotClick(static_cast<int16_t>(engine::GirlsRotationLabel(r.girlsRotation)));
    BoysRotation = r.boysRotation;
    GirlsRotation = r.girlsRotation;
}

void Display::GetSequence() {
    if (!PendingOrders.isEmpty()) {   // a recalled state whose rotation is OFF keeps its orders
        SequenceText = PendingOrders;
        PendingOrders.clear();
        return;
    }
    SequenceText = engine::GetSequence(BoysSequence, BoysRotation, GirlsSequence, GirlsRotation);
}

void Display::GetPartner() {
    if (modes().RoutinePlaying && !StopFlag) return;
    for (int k = 1; k <= 4; ++k) {
        Mark(AHLab(k), Available);
        Mark(ASLab(k), Available);
    }
    const engine::PartnerState p = engine::GetPartner(FloorDancers(), actives.CoupleKind[5], actives.CoupleKind[6]);
    if (p.headLabel >= 1 && p.headLabel <= 4) Mark(AHLab(p.headLabel), Selected);
    if (p.sideLabel >= 1 && p.sideLabel <= 4) Mark(ASLab(p.sideLabel), Selected);
}

// A switch that names no girl (no relation shown) or meets an OFF girls' rotation is ignored: the
// renumbering has no couple for the girls then.
void Display::SwitchPart(int16_t New, int16_t Old) {
    const auto switched = engine::SwitchPart(FloorDancers(), New, Old, GirlsRotation);
    if (!switched) return;
    SetFloorDancers(*switched);
    GetRot();
    GetPartner();
    ShowState(9);
}

void Display::arrRevFor(const engine::FormationRecord& record) {
    const engine::ArrangementPanel p = engine::ArrRevPanel(record.ArrCode, record.Rev);
    for (int k = 1; k <= 6; ++k) {
        ArrLab(k).setCaption(p.caption[k]);
        ArrLab(k).setTop(scaling::scaled(kRowTop + p.top[k], ScaleFactor));   // placed as a change of scale places it
    }
    NormalLabel = static_cast<int16_t>(p.normalLabel);
}

void Display::ArrRev(int16_t Mode) {
    if (Mode == 0) {
        arrRevFor(formation);
        return;
    }
    const QString name = engine::ArrRevName(Mode, formation.ArrCode, formation.Rev);
    if (!name.isEmpty()) MessageText = name;
}

// ---- Panel clicks -------------------------------------------------------------------------------

// The state panel sets a new square up from the state it shows: not while a call still dances,
// whose end would land on the new square (the caller clicks again once the dancers stand).
namespace {
bool CallDancing(const Display& d) { return d.floor.FloorState > 0; }
}  // namespace

void Display::onArrLabClick(int16_t n) {
    if (modes().LabelEditOn || CallDancing(*this) || ArrLab(n).BackColor() == NotApplicable) return;
    if (!holdReads(QStringLiteral("Formations"))) return;   // before the routine is given up
    engine::Raise(events.squareGivingUp);
    if (CancelFlag) return;
    if (!holdReads(QStringLiteral("Formations"))) return;   // again after a question about the routine
    ChArrLab(n);
    if ((modes().AsymCallingOn || asymPort->Shown()) && asymPort->RegionZeroSelected()) {
        // Region 0 of the Asymmetric Calling window follows the symmetric arrangement.
        asymPort->FollowPattern(ArrLab(n).Tag(), static_cast<int16_t>(FormList.Tag().toInt()));
    }
    ShowState(9);
}

void Display::onAHLabClick(int16_t n) {
    if (modes().LabelEditOn || CallDancing(*this) || AHLab(n).BackColor() != Available) return;
    if (!holdReads(QStringLiteral("Formations"))) return;
    int16_t Old = 0;
    for (int k = 1; k <= 4 && !Old; ++k)
        if (AHLab(k).BackColor() != Available) Old = static_cast<int16_t>(k);
    SwitchPart(n, Old);
}

void Display::onASLabClick(int16_t n) {
    if (modes().LabelEditOn || CallDancing(*this) || ASLab(n).BackColor() != Available) return;
    if (!holdReads(QStringLiteral("Formations"))) return;
    const int16_t New = static_cast<int16_t>(n + 1 == 5 ? 1 : n + 1);
    int16_t Old = 0;
    for (int k = 1; k <= 4 && !Old; ++k)
        if (ASLab(k).BackColor() != Available) Old = static_cast<int16_t>(k + 1 == 5 ? 1 : k + 1);
    SwitchPart(New, Old);
}

void Display::onRotLabClick(int16_t n) {
    if (modes().LabelEditOn || CallDancing(*this) || n == 0 || n == 5) return;
    if (!holdReads(QStringLiteral("Formations"))) return;   // before the routine is given up
    engine::Raise(events.squareGivingUp);
    if (CancelFlag) return;
    if (!holdReads(QStringLiteral("Formations"))) return;   // again after a question about the routine
    RotClick(n);
    ShowState(9);
}

void Display::onBLabClick(int16_t n) {
    if (modes().LabelEditOn || CallDancing(*this)) return;
    if (!holdReads(QStringLiteral("Formations"))) return;   // before the routine is given up
    engine::Raise(events.squareGivingUp);
    if (CancelFlag) return;
    if (!holdReads(QStringLiteral("Formations"))) return;   // again after a question about the routine
    BClick(n);
    ShowState(9);
}

void Display::onGLabClick(int16_t n) {
    if (modes().LabelEditOn || CallDancing(*this)) return;
    if (!holdReads(QStringLiteral("Formations"))) return;   // before the routine is given up
    engine::Raise(events.squareGivingUp);
    if (CancelFlag) return;
    if (!holdReads(QStringLiteral("Formations"))) return;   // again after a question about the routine
    GClick(n);
    ShowState(9);
}

void Display::onFlipLabClick(int16_t n) {
    if (modes().LabelEditOn || CallDancing(*this)) return;
    if (!holdReads(QStringLiteral("Formations"))) return;   // before the routine is given up
    engine::Raise(events.squareGivingUp);
    if (CancelFlag) return;
    if (!holdReads(QStringLiteral("Formations"))) return;   // again after a question about the routine
    FlipClick(n);
    ShowState(9);
}

// ---- Vorlax -------------------------------------------------------------------------------------

void Display::ShowVorlax(int16_t Step) {
    const engine::SquareStateValue state = engine::ReadStateRecord(StateRecord);
    if (Step == 0) {
        const engine::VorlaxView v = engine::VorlaxAnalysis(state);
        VorlaxLab.setCaption(v.caption);
        VorlaxLab.setToolTipText(v.tip);
        VorlaxLab.setBackColor(v.colour);
        return;
    }
    if (!state.valid || state.formID != 25 || state.arrangementDigit < 1 || state.arrangementDigit > 5) return;
    const auto next = engine::VorlaxNextCode(engine::VorlaxCode(state));
    if (!next) return;
    engine::Raise(events.squareGivingUp);
    if (CancelFlag) return;
    RotClick(static_cast<int16_t>(next->mid(0, 1).toInt()));
    RotClick(static_cast<int16_t>(next->mid(1, 1).toInt() + 2));
    BClick(static_cast<int16_t>(next->mid(2, 1).toInt()));
    GClick(static_cast<int16_t>(next->mid(3, 1).toInt()));
    ShowState(9);
}

void Display::onVorlaxLabClick() {
    if (VorlaxLab.Caption().isEmpty() || CallDancing(*this)) return;
    ShowVorlax(-1);
}

void Display::onVorlaxNmeLabClick() { onVorlaxLabClick(); }

// ---- Memories -----------------------------------------------------------------------------------

// A slot keeps the whole state record, so that a state written in the layout of an asymmetric
// record (a rotation OFF) is read back in that layout.
void Display::onMemLabClick(int16_t n) {
    if (RightClickFlag || n <= 0 || n > 4) {
        RightClickFlag = 0;
        return;
    }
    if (CallDancing(*this)) return;   // the state is kept or recalled once the call has ended
    if (MemLab(n).BackColor() == Available) {
        const int16_t keep = CancelFlag;
        host->FormOpen(static_cast<int16_t>(FormList.Tag().toInt()));
        const bool missing = CancelFlag != 0;
        const bool asym = !missing && host->FmData().field("Asym").toInt() == 1;
        CancelFlag = keep;
        if (asym || StateRecord.isEmpty()) return;
        MemLab(n).setBackColor(Queue);
        MemLab(n).setTag(StateRecord);
        const QString group = FormGroup.ListIndex() >= 0 ? FormGroup.List(FormGroup.ListIndex()) : QString();
        MemTip[n] = formation.Name + u' ' + group + u' ' + ArrLab(Arrangement).Caption() + QStringLiteral(" ARR. ") +
                    RotLab(engine::BoysRotationLabel(BoysRotation)).Caption() + u'/' +
                    RotLab(engine::GirlsRotationLabel(GirlsRotation)).Caption();
        if (!MemLab(n).ToolTipText().isEmpty()) MemLab(n).setToolTipText(MemTip[n]);
        return;
    }
    engine::Raise(events.squareGivingUp);
    if (CancelFlag) return;
    const engine::SquareStateValue state = engine::ReadStateRecord(MemLab(n).Tag());
    const auto set = engine::RecallSettings(state);
    if (!set) return;
    const int16_t keep = CancelFlag;
    host->FormOpen(set->formID);
    const int16_t G = CancelFlag ? 0 : static_cast<int16_t>(host->FmData().field("FGroup").toInt());
    CancelFlag = keep;
    SuppressEvents = -1;
    ListFGroups(G);
    ListSForms(set->formID);
    SuppressEvents = 0;
    readCurrentFormation(set->formID);
    if (set->arrangementLabel > 0) ChArrLab(set->arrangementLabel);
    RotClick(set->boysRotationLabel);
    RotClick(set->girlsRotationLabel);
    BClick(set->boysSequence);
    GClick(set->girlsSequence);
    FlipClick(set->flip);
    if (state.boysRotation == 0 || state.girlsRotation == 0) PendingOrders = state.boysOrder + state.girlsOrder;
    ShowState(9);
    if (state.boysRotation == 0 || state.girlsRotation == 0) GetRot();
}

void Display::onMemLabMouseDown(int16_t n, int Button) {
    if (n <= 0 || Button != 2) return;
    RightClickFlag = -1;
    MemLab(n).setBackColor(Available);
    MemLab(n).setTag(QString());
    MemTip[n] = MemTip[0];
    if (!MemLab(n).ToolTipText().isEmpty()) MemLab(n).setToolTipText(MemTip[n]);
}

// ---- Random state and reset ------------------------------------------------------------------------

// Display::RndState. Formations are drawn at random from the groups (never group 1 nor an
// asymmetric formation); when a number of draws finds none, the floor keeps its formation rather
// than drawing for ever.
void Display::RndState(int16_t NewFormation) {
    engine::Raise(events.squareGivingUp);
    if (CancelFlag) return;
    callPanel->RefreshFrames();
    platform::Random& rnd = platform::Ports::random();
    rnd.Randomize(platform::GetTickCount());
    auto r = [&] { return static_cast<double>(rnd.Rnd()); };
    SuppressEvents = -1;
    ChArrLab(static_cast<int16_t>(static_cast<int>(6 * r()) + 1));
    BClick(static_cast<int16_t>(static_cast<int>(4 * r()) + 1));
    GClick(static_cast<int16_t>(static_cast<int>(4 * r()) + 1));
    RotClick(static_cast<int16_t>(static_cast<int>(4 * r()) + 1));
    if (NewFormation != 0) {
        FlipClick(static_cast<int16_t>(static_cast<int>(4 * r())));
        const int16_t keepGroup = static_cast<int16_t>(FormGroup.Tag().toInt());
        const int16_t keepForm = static_cast<int16_t>(FormList.Tag().toInt());
        bool found = false;
        for (int draw = 0; draw < 200 && !found && FormGroup.ListCount() > 0; ++draw) {
            const int g = std::min(FormGroup.ListCount() - 1, static_cast<int>(FormGroup.ListCount() * r()));
            if (FormGroup.ItemData(g) == 1) continue;
            FormGroup.setListIndex(g);
            FormGroup.setTag(QString::number(FormGroup.ItemData(g)));
            ListSForms(0);
            if (FormList.ListCount() == 0) continue;
            const int f = std::min(FormList.ListCount() - 1, static_cast<int>(FormList.ListCount() * r()));
            FormList.setListIndex(f);
            const int16_t id = static_cast<int16_t>(FormList.ItemData(f));
            const int16_t keep = CancelFlag;
            host->FormOpen(id);
            const bool asym = CancelFlag != 0 || host->FmData().field("Asym").toInt() == 1;
            CancelFlag = keep;
            if (asym) continue;
            FormList.setTag(QString::number(id));
            found = true;
        }
        if (!found) {   // nothing qualifies: the lists go back to the formation on the floor
            ListFGroups(keepGroup);
            ListSForms(keepForm);
        }
        readCurrentFormation(static_cast<int16_t>(FormList.Tag().toInt()));
    }
    SuppressEvents = 0;
    ArrRev(0);
    ShowState(9);
}

void Display::ResetState() {
    ChArrLab(NormalLabel);
    BoysRotation = GirlsRotation = 1;
    Mark(RotLab(0), NotApplicable), Mark(RotLab(5), NotApplicable);
    Mark(RotLab(1), Selected), Mark(RotLab(3), Selected);
    Mark(RotLab(2), Available), Mark(RotLab(4), Available);
    OffBLab.setVisible(false);
    OffGLab.setVisible(false);
    BClick(1);
    GClick(1);
}
