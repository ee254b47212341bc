// Display: the formation lists, a new square in a chosen formation, the redraw after a change of
// state, and the end formation applied after a call.
#include "engine/Display.h"
#include "shell/ScaleLayout.h"

#include "engine/FloorHost.h"
#include "engine/RecognitionKeys.h"
#include "engine/SquareState.h"
#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/db/BusyWatch.h"
#include "platform/ui/ListShown.h"
#include "platform/ui/MessageBox.h"

namespace {
int16_t TagNumber(const platform::ui::Control& c) { return static_cast<int16_t>(c.Tag().toInt()); }
}  // namespace

bool Display::holdReads(const QString& table) {
    const platform::ConnectionPtr& conn = FormCursor().connection();
    return !conn || platform::HoldForAction(*conn, table);
}

bool Display::holdReadsQuietly(const QString& table) {
    if (holdReads(table)) return true;
    // Claimed here, the action's end has nothing left to tell.
    platform::ClaimBusyTelling(*FormCursor().connection());
    return false;
}

bool Display::readRefused() {
    const platform::ConnectionPtr& conn = FormCursor().connection();
    return conn && platform::BusyMet(*conn);
}

bool Display::readCurrentFormation(int16_t FormID) {
    const int16_t before = CancelFlag;
    OpenFormation(FormID);
    const bool found = CancelFlag == 0;
    CancelFlag = before;
    if (!found) return false;
    formation = ReadFormationRow(FormCursor());
    floor.CurrentFormID = FormID;
    return true;
}

void Display::ListFGroups(int16_t FGroup) {
    FormGroup.Clear();
    auto& groups = host->FmGData();
    groups.setRecordSource(GroupQuery());
    groups.Refresh();
    for (bool ok = groups.MoveFirst(); ok && !groups.isEOF(); ok = groups.MoveNext()) {
        if (!IsRectangle() && groups.text("CTText") == QStringLiteral("HH")) continue;   // rectangle only
        FormGroup.AddItem(groups.text("Name"));
        FormGroup.setItemData(FormGroup.NewIndex(), groups.field("FGroup").toInt());
    }
    int select = FGroup == 0 ? 0 : -1;
    for (int i = 0; i < FormGroup.ListCount() && FGroup != 0; ++i)
        if (FormGroup.ItemData(i) == FGroup) select = i;
    FormGroup.setListIndex(select);
    FormGroup.setTag(QString::number(FGroup));
}

// "Update Lists": the call labels and the formation lists read again from the database, with the
// group and the formation on the floor kept; the labels are marked again for that formation.
void Display::RefreshLists() {
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    callPanel->CallLabs();
    const int16_t fgroup = static_cast<int16_t>(FormGroup.ListIndex() >= 0 ? FormGroup.ItemData(FormGroup.ListIndex()) : 0);
    const int16_t formID = static_cast<int16_t>(FormList.Tag().toInt());
    ListFGroups(fgroup);
    ListSForms(formID);
    SuppressEvents = keep;
    if (formID > 0 && BusyState == 0 && floor.DancerX[1] > -1000) {
        callPanel->MarkCalls(formID);
        callPanel->CheckActs();
    }
}

void Display::AskedFor() {
    if (!callPanel || FormGroup.ListCount() > 0) return;
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    ListFGroups(IsRectangle() ? 0 : 1);   // as at the set-up: the rectangle opens on its first group
    FormList.setListIndex(-1);
    callPanel->CallLabs();
    ListSForms(0);
    SuppressEvents = keep;
}

void Display::ListSForms(int16_t FormID) {
    const int fgroup = FormGroup.ListIndex() >= 0 ? FormGroup.ItemData(FormGroup.ListIndex()) : 0;
    FormList.Clear();
    auto& fm = FormCursor();
    fm.setRecordSource(QStringLiteral("SELECT * FROM %1 WHERE FGroup = %2 ORDER BY Index;").arg(QString::fromLatin1(floor.geo.formTable)).arg(fgroup));
    fm.Refresh();
    for (bool ok = fm.MoveFirst(); ok && !fm.isEOF(); ok = fm.MoveNext()) {
        const int id = fm.field("FormID").toInt();
        if (id <= 0 || fm.field("FGroup").toInt() != fgroup) continue;
        FormList.AddItem(fm.text("Name"));
        FormList.setItemData(FormList.NewIndex(), id);
    }
    fm.setRecordSource(QString::fromLatin1(floor.geo.formTable));
    fm.Refresh();
    if (FormID != 0) {
        for (int i = 0; i < FormList.ListCount(); ++i)
            if (FormList.ItemData(i) == FormID) FormList.setListIndex(i);
        FormList.setTag(QString::number(FormID));
        fm.FindFirst(QStringLiteral("FormID = %1").arg(FormID));
        if (!fm.NoMatch() && !IsRectangle()) arrRevFor(engine::ReadFormation(fm));
    } else {
        // The tag first: the selection's click may load the formation, or put the lists back.
        FormList.setTag(QString::number(FormList.ListCount() > 0 ? FormList.ItemData(0) : 0));
        FormList.setListIndex(FormList.ListCount() > 0 ? 0 : -1);
    }
}

// Choosing a group lists its formations and selects the first, whose click loads it: the floor
// always stands in the formation that the lists name.
void Display::onFormGroupClick() {
    if (modes().LabelEditOn || SuppressEvents) return;
    if (FormGroup.ListIndex() < 0) return;
    ListedBeforePick = TagNumber(FormList);
    // The group listed until now (its tag) and its formations: what the pick leaves when its
    // reads are refused for another program's lock (the user action says so once).
    const QString group = FormGroup.Tag();
    const platform::ui::ListShown<platform::ui::ComboBox> formations(FormList);
    FormGroup.setTag(QString::number(FormGroup.ItemData(FormGroup.ListIndex())));
    ListSForms(0);
    ListedBeforePick.reset();
    if (!readRefused()) return;
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    int row = -1;
    for (int i = 0; i < FormGroup.ListCount() && row < 0; ++i)
        if (QString::number(FormGroup.ItemData(i)) == group) row = i;
    FormGroup.setListIndex(row);
    FormGroup.setTag(group);
    formations.putBack(FormList);
    SuppressEvents = keep;
}

// Choosing a formation (also the one shown) starts a new square in it. When the caller keeps the
// unsaved routine instead, the lists go back to what they named before the pick: the formation on
// the floor, or while a call dances the formation it ends in (the call's end reads the lists).
void Display::onFormListClick() {
    if (SuppressEvents) return;
    const int16_t listed = ListedBeforePick.value_or(TagNumber(FormList));
    engine::Raise(events.squareGivingUp);
    if (CancelFlag) {
        const int16_t keep = SuppressEvents;
        SuppressEvents = -1;
        const int16_t cancelled = CancelFlag;
        OpenFormation(listed);
        const bool found = CancelFlag == 0;
        CancelFlag = cancelled;
        ListFGroups(static_cast<int16_t>(found ? FormCursor().field("FGroup").toInt() : formation.fgroup()));
        ListSForms(found ? listed : formation.FormID);
        SuppressEvents = keep;
        return;
    }
    StopAnimation();   // a call still animating would end on the new square
    InitForm();
    engine::Raise(events.keysWanted);
}

void Display::onFCheckClick() {
    if (SuppressEvents) return;
    // The groups are listed anew: under another program's lock the tick goes back and the list
    // stays as it was (the action says why once).
    if (!holdReads(QStringLiteral("FormGroups"))) {
        SuppressEvents = -1;
        FCheck.setValue(FCheck.Value() == 1 ? 0 : 1);
        SuppressEvents = 0;
        return;
    }
    SuppressEvents = -1;
    ListFGroups(TagNumber(FormGroup));
    SuppressEvents = 0;
    host->ValSave(27, FCheck.Value());
}

void Display::onTTabClick(int16_t index) {
    if (index == 1) {
        FFrame.setHeight(scaling::scaled(885, ScaleFactor));
        TTab(1).setVisible(false);
        TTab(0).setVisible(true);
        VFrame.setVisible(true);
    } else if (index == 0) {
        FFrame.setHeight(scaling::scaled(2580, ScaleFactor));
        TTab(0).setVisible(false);
        TTab(1).setVisible(true);
        VFrame.setVisible(false);
    } else if (index == 2 || index == 3) {
        engine::Raise(events.routineTabClicked, index);
    }
}

// Display::InitForm: a new square in the formation chosen in FormList.
void Display::InitForm() {
    if (modes().LabelEditOn || SuppressEvents || FormList.Text().isEmpty()) return;
    if (modes().CallingMode >= 1 && modes().CallingMode <= 4) engine::Raise(events.splitLeft);   // a new square leaves the split square
    modes().CallingMode = 0;
    const int i = FormList.ListIndex();
    const int16_t FormID = static_cast<int16_t>(i >= 0 ? FormList.ItemData(i) : 0);
    FormList.setTag(QString::number(FormID));
    readCurrentFormation(FormID);
    ArrRev(0);
    FlipClick(0);
    ResetState();
    // An asymmetric formation opens the Asymmetric Calling window; any other closes it.
    if (formation.Asym > 0) asymPort->YOpen(1);
    else if (asymPort->IsOpen()) asymPort->YOpen(0);
    if (!asymPort->IsOpen()) {
        ShowState(9);
        return;
    }
    ChArrLab(1);
    asymPort->FollowPattern(ArrLab(1).Tag(), FormID);
    ShowState(asymPort->Region() == 0 ? 0 : 1);
}

// Display::ShowState: the formation of FormList.Tag laid on the floor in the state of the panel.
// Modes 1 and 2 take the sexes from the asymmetric arrangement in RegLab (2 keeps the sequences
// of a replayed routine line); an arrangement that is not one of the 70 is refused with its
// message before anything changes.
void Display::ShowState(int16_t Mode) {
    const bool setUpByHand = Mode == 9;   // a session host posts the new square
    if (Mode == 9) Mode = 0;
    if (SuppressEvents) return;
    const bool asymmetric = (Mode == 1 || Mode == 2) && !IsRectangle();
    QString girls;
    if (asymmetric) {
        if (!asymPort->ArrangementGirls()) return;
        girls = MessageText;
    }
    engine::Raise(events.formationApplying);   // a new formation ends a combination being set up
    const int16_t FormID = TagNumber(FormList);
    modes().RoutinePlaying = false;
    if (!readCurrentFormation(FormID)) {
        if (IsRectangle()) return;   // the rectangle stops without a word
        MessageText = QStringLiteral("Could not load formation");
        MessageCode = QStringLiteral("3021011");
        host->MsgOn();
        return;
    }
    // A manual step of the routine still due would place its dancers over the new formation: it is
    // given up with the routine it belonged to.
    if (WTimer.running()) {
        WTimer.setEnabled(false);
        WTimer.setTag(QString());
        FlashCount = 0;
        FrameMarker.setVisible(false);
        SilentStep = 0;
    }
    if (setUpByHand) engine::Raise(events.squareSetUpByHand, FormID);   // the session's host sends it
    SuppressEvents = -1;
    for (int i = 0; i < FormGroup.ListCount(); ++i)
        if (FormGroup.ItemData(i) == formation.fgroup() && FormGroup.ListIndex() != i) FormGroup.setListIndex(i);
    SuppressEvents = 0;
    FormGroup.setTag(QString::number(formation.fgroup()));
    ArrCode = formation.ArrCode;

    QString pattern;
    if (asymmetric) {
        pattern = asymPort->ArrangementPattern(formation.MirrDef);
        if (Mode == 2 && PendingOrders.isEmpty()) PendingOrders = SequenceText;   // the sequences stay
    }
    AsymStateShown = asymmetric;
    AsymSexPattern = pattern;
    PlaceStartDancers();
    AsymSexPattern.clear();

    // Actives: ALL unless another button is still chosen, then the groups of this formation.
    GetActives();
    GetActCode();

    SuppressEvents = -1;
    callPanel->MarkCalls(FormID);
    SuppressEvents = 0;
    VBeep(0);
    callPanel->CheckActs();
    ChkOut(FormID);

    if (floor.ReplayFlag != -1) engine::Raise(events.routineStarting, FormID);
    FrameIndex = 0;
    floor.CallFrames = 1;
    floor.FloorState = 0;
    floor.FacingMismatch = 0;
    StartTimer();
}

// Display::GetFormation: after a call, the dancers take the slots of the end formation. When they
// do not stand in it (in the floor's flip or the next), the floor goes back to the places before
// the call and keeps the state that belongs to them: no dancer stands on a new place under a
// state that names another formation.
void Display::GetFormation(int16_t FormID) {
    if (SilentStep > 0) return;
    bool combi = false;
    if (FormID < 0) {
        combi = true;
        FormID = static_cast<int16_t>(-FormID);
    }
    if (FormID > 1000) FormID = static_cast<int16_t>(FormID % 1000);

    engine::SquareDancers before;
    for (int k = 1; k <= 8; ++k) {
        const FrameCell c = FrameBuffer.at(0, k);
        before[k - 1] = {c.x, c.y, c.facing, engine::MakeDancerCode(floor.DancerIDs[k], c.facing)};
    }
    const engine::SquareDancers after = FloorDancers();   // the square's own: HexDisp has its GetFormation
    auto goBack = [&] {
        SetFloorDancers(before);
        engine::Raise(events.stepTakenBack);   // floor and routine agree: the step did not happen
        const int16_t startID = formation.FormID;
        EndPrep(startID);
        CancelFlag = -1;
        Repaint();
        floor.FloorState = 0;
    };
    if (FormID == 999) {
        VBeep(1);
        goBack();
        return;
    }
    const engine::FormationRecord old = formation;
    const int16_t cancelBefore = CancelFlag;
    OpenFormation(FormID);
    if (CancelFlag) {
        if (cancelBefore != -1) VBeep(1);
        goBack();
        return;
    }
    const engine::FormationRecord rec = ReadFormationRow(FormCursor());
    const engine::EndFormationMatch m = engine::MatchEndFormation(rec, after, floor.FloorFlip);
    if (!m.matched) {
        VBeep(1);
        formation = old;
        goBack();
        return;
    }
    formation = rec;
    floor.CurrentFormID = FormID;
    floor.FloorFlip = static_cast<int16_t>(m.flip);
    FlipClick(static_cast<int16_t>(m.flip));
    SetFloorDancers(m.dancers);
    SlotMap = m.slotMap;
    for (int k = 1; k <= 8; ++k) FrameBuffer.at(0, k) = FrameCell{m.dancers[k - 1].x, m.dancers[k - 1].y, m.dancers[k - 1].facing};
    ArrCode = rec.ArrCode;

    int16_t kind = combi ? 2 : 0;
    if (rec.Asym > 0) {
        kind = 1;
    } else {
        for (int k = 1; k <= 4; ++k) floor.CoupleKind[k] = static_cast<int16_t>(engine::CodeSex(m.dancers[k - 1].code));
        const int L = engine::ArrangementLabelOfPattern(engine::SexPattern(m.dancers));
        if (L == 0) {
            kind = 1;
        } else {
            const int k = engine::ArrangementOfLabel(ArrCode, L);
            if (k) ChArrLab(static_cast<int16_t>(k));
        }
    }
    // An asymmetric end (and every end while the window is open): the window shows the
    // arrangement the dancers now stand in, and the calls from the end formation.
    if (kind == 1 || asymPort->IsOpen()) {
        asymPort->YGet(1);
        asymPort->YCalls(FormID);
        if (asymPort->AsymmetricArrangement()) kind = 1;
    }
    GetRot();
    GetActives();
    GetActCode();
    callPanel->CheckActs();
    engine::Raise(events.stateRecordWanted, FormID, kind);
    StateRecord = MessageText;
    GetPartner();
    ChkOut(FormID);
}

// Display::EndPrep: the formation lists follow the end formation of the call that starts.
void Display::EndPrep(int16_t FormID) {
    if (SilentStep > 0) return;
    auto& fm = FormCursor();
    fm.setRecordSource(QString::fromLatin1(floor.geo.formTable));
    fm.Refresh();
    fm.FindFirst(QStringLiteral("FormID = %1").arg(FormID));
    if (fm.NoMatch()) {
        VBeep(1);
        CancelFlag = -1;
        return;
    }
    const int fgroup = fm.field("FGroup").toInt();
    SuppressEvents = -1;
    if (modes().CallingMode < 1 || modes().CallingMode > 4) {
        if (TagNumber(FormGroup) != fgroup || FormGroup.ListIndex() < 0 ||
            FormGroup.ItemData(FormGroup.ListIndex()) != fgroup) {
            int select = -1;
            for (int i = 0; i < FormGroup.ListCount(); ++i)
                if (FormGroup.ItemData(i) == fgroup) select = i;
            if (select >= 0) FormGroup.setListIndex(select);
            FormGroup.setTag(QString::number(fgroup));
        }
        if (TagNumber(FormList) != FormID || FormList.ListIndex() < 0) {
            ListSForms(FormID);
            callPanel->MarkCalls(FormID);
        }
    }
    SuppressEvents = 0;
    callPanel->CheckActs();
}

// The square's dancers for the formation on the floor: sexes from the arrangement, couples from
// the sequences; the arrangement labels the formation cannot take are shown not applicable.
void Display::PlaceStartDancers() {
    const QString& sexPattern = AsymSexPattern;
    const int labelIndex = engine::NumericValue(engine::Chars(ArrCode, Arrangement, 1));
    const QString pattern =
        sexPattern.isEmpty() ? ArrLab(labelIndex >= 1 && labelIndex <= 6 ? labelIndex : Arrangement).Tag() : sexPattern;
    GetSequence();
    const engine::StartPlacement start = engine::PlaceStartFormation(formation, floor.FloorFlip, pattern, SequenceText);
    floor.LayStartDancers(start.dancers);
    for (int k = 1; k <= 4; ++k) floor.CoupleKind[k] = start.CoupleKind[k];
    // In an asymmetric arrangement the arrangement labels stay as the window set them.
    if (sexPattern.isEmpty() || !floor.AsymArrangementFlag) MarkPossibleArrangements();
}

void Display::MarkPossibleArrangements() {
    for (int k = 1; k <= 6; ++k) {
        const bool possible = engine::NumericValue(engine::Chars(ArrCode, k, 1)) != 0 || ArrCode.isEmpty();
        if (!possible && !IsSelected(ArrLab(k))) ArrLab(k).setBackColor(NotApplicable);
        else if (possible && ArrLab(k).BackColor() == NotApplicable) ArrLab(k).setBackColor(Available);
    }
}
