// HexDisp: its set-up (taking the square's layout and options), the options and Quick Start panels'
// handlers, the rectangle's rows and drawing, formation loading and the routine record.
#include "engine/HexDisp.h"
#include "engine/HexLabels.h"

#include "engine/FloorHost.h"
#include "engine/Symbols.h"
#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/ui/MessageBox.h"
#include "shell/ScaleLayout.h"

#include <QWidget>

#include <cmath>

using platform::ui::Label;

using hexlabels::Flat;

// ---- Set-up ---------------------------------------------------------------------------------------

void HexDisp::LoadForm() {
    if (loaded_) return;
    loaded_ = true;
    const double kept = ScaleFactor;
    ScaleFactor = 1;   // laid out at 100 %, scaled at the end
    FormsLoaded[1] = u'1';
    for (int k = 1; k <= Dancers(); ++k) floor.DancerX[k] = -1000;

    auto& opt = host->OptData();
    opt.setRecordSource("Options");
    opt.Refresh();
    opt.FindFirst("OptID = 25");
    if (!opt.NoMatch()) {
        SuppressEvents = -1;
        StartCheck.setValue(opt.field("Value").toInt() == 1 ? 1 : 0);
        SuppressEvents = 0;
    }
    // The confirm box before an unsaved routine is dropped is the one stored setting of both
    // floors: the rectangle starts with the square's, so its Reset asks as the square's does.
    SuppressEvents = -1;
    SaveCheck.setValue(host->Square().SaveCheck.Value());
    SuppressEvents = 0;
    if (StartCheck.Value() == 1) {
        StartFrame.Move(3600, 2760, StartFrame.Width(), StartFrame.Height());
        StartFrame.setVisible(true);
    }
    // The parts' controls: command router and lists, manual mode, the square's combination and
    // asymmetric panels (laid out and hidden: the rectangle refuses those modes, and their
    // controls must not show at the window's corner), the routine panel and the typing panel.
    engine::Raise(events.building);
    callPanel->BuildCallPanels();
    BuildGenericPanel();
    PRHomeLab.setVisible(false);   // the rectangle has no PROMENADE HOME
    // The square's asymmetric, combination, 2-couple and touch modes have no rectangle form.
    for (int i : {1, 3, 8})
        if (WLab.exists(i)) WLab(i).setVisible(false);
    TouchLab.setVisible(false);
    // The Quick Start panel's commands.
    const struct {
        int index;
        const char* caption;
        double left;
    } startCommands[] = {{60, "Hide", 1800}, {61, "FULL HELP", 2580}};
    for (const auto& c : startCommands) {
        Label& l = CmdLab(c.index);
        platform::ui::PutIn(l, StartFrame);
        Flat(l, QString::fromLatin1(c.caption), c.left, 1900, 720, 240, 0xE0FFFF);
        l.setVisible(true);
    }
    engine::Raise(events.callPanelsBuilt);   // the call labels' places from table Fields
    SuppressEvents = -1;
    ListFGroups(0);   // the first of the rectangle's groups (group 1 is the square's own)
    callPanel->BuildOptionsPanel();   // the rectangle's: VOICE COMMANDS reads "FULL CALL NAMES"
    FormList.setListIndex(-1);
    callPanel->CallLabs();
    callPanel->NarrowMSPanel();
    ListSForms(0);
    SuppressEvents = 0;
    MFrame.Move(45, 2700, 2280, 5820);
    engine::Raise(events.listsRead);
    engine::Raise(events.viewColoursWanted, int16_t(0));
    ModNameLab.setCaption(QStringLiteral("New Routine"));
    // The speed dial follows the square's, which is the master.
    host->FollowSpeedDial(
        2, [this](int position) { SpeedScroll.setValue(position); },
        [this](const QString& caption, platform::ui::OleColor colour) {
            SpeedLab.setCaption(caption);
            SpeedLab.setForeColor(colour);
        },
        0xFFFFFF);
    if (host->HasSquare()) {
        const Display& square = host->Square();
        const int16_t keep = SuppressEvents;
        SuppressEvents = -1;
        SpeedScroll.setValue(square.SpeedScroll.Value());
        SuppressEvents = keep;
        SpeedLab.setCaption(square.SpeedLab.Caption());
        SpeedLab.setForeColor(square.SpeedLab.ForeColor());
        CalibLab.setVisible(square.CalibLab.Visible());
    }

    // The list/label mode comes from the square once, here.
    if (host->HasSquare()) {
        SuppressEvents = -1;
        callPanel->FollowSquareListMode();
        SuppressEvents = 0;
    }
    callPanel->SetCMode(0);
    if (callPanel->ListModeOn()) callPanel->OptClick();
    StartFrame.ZOrder(0);
    engine::Raise(events.loaded);   // the 3D view

    host->ScaleSave(scaling::HexBit);
    ScaleFactor = kept;
    if (ScaleFactor > 1) host->ScaleUp(scaling::HexBit);
}

// HexDisp::Synchronize: the square's place, layout and options, just before the rectangle shows.
void HexDisp::Synchronize() {
    if (!host->HasSquare()) return;
    Display& sq = host->Square();
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    Move(sq.Left(), sq.Top(), sq.Width(), sq.Height());
    callPanel->FollowSquarePanel();
    WideShown = sq.WideShown;
    for (int i = 0; i <= 7; ++i) VLab(i).setBackColor(sq.VLab(i).BackColor());
    if (DancerDrawStyle > 0) engine::Raise(events.viewColoursWanted, DancerDrawStyle);
    SuppressEvents = keep;
}

void HexDisp::ShowWideLayout() { callPanel->ApplyWideLayout(true); }

void HexDisp::onStartCheckClick() {
    if (SuppressEvents) return;
    const int v = StartCheck.Value() == 1 ? 1 : 0;
    host->ValSave(25, v);
    host->SetQuickStartCheck(v);
}

// The panel shows the size-all pointer while it is being dragged.
void HexDisp::onStartFrameMouseDown(int button) {
    if (QWidget* w = StartFrame.widget()) w->setCursor(Qt::SizeAllCursor);
    if (button == 1) DragMarker = 999;
}

void HexDisp::onStartFrameMouseUp(double x, double y) {
    if (QWidget* w = StartFrame.widget()) w->unsetCursor();
    if (DragMarker == 999) {
        const double left = std::max(0.0, std::nearbyint(x + StartFrame.Left()));
        const double top = std::max(0.0, std::nearbyint(y + StartFrame.Top()));
        StartFrame.Move(left, top, StartFrame.Width(), StartFrame.Height());
    }
    DragMarker = 0;
}

// The collection player arrives with the tutor; until then the samples link says so.
void HexDisp::onChLabClick() { host->ShowCollectionPlayer(); }

// ---- The rectangle's rows and drawing -----------------------------------------------------------

platform::TableCursor& HexDisp::FormCursor() { return host->HexFmData(); }
platform::TableCursor& HexDisp::MoveCursor() { return host->HexMvData(); }
void HexDisp::OpenFormation(int16_t FormID) { host->HexFormOpen(FormID); }
void HexDisp::OpenMove(int32_t MvID) { host->HexMoveOpen(MvID); }
engine::FormationRecord HexDisp::ReadFormationRow(const platform::TableCursor& cursor) const {
    return engine::ReadHexFormation(cursor);
}
// AND binds before OR: every group marked 'H', and the 'HH' groups below index 49.
QString HexDisp::GroupQuery() const {
    return QStringLiteral("SELECT * FROM FormGroups  WHERE CTText = 'H' OR CTText = 'HH' AND Index < 49 ORDER BY Index;");
}
// A rectangle call dances its own beats (HBeats) when it has them.
QString HexDisp::BeatsOf(const platform::TableCursor& call) const {
    const QString h = call.text("HBeats");
    return h.trimmed().isEmpty() || h.trimmed() == QStringLiteral("0") ? call.text("Beats") : h;
}
const QImage& HexDisp::FloorBackground() const { return engine::symbols().HexBackGrd(); }

// ---- Formation loading ---------------------------------------------------------------------------

namespace {
// The close-column flag: dancers 5 and 6 of the record share a left above 4400 and stand less
// than 1300 apart.
int16_t CloseColumnOf(const engine::FormationRecord& r) {
    const engine::RecordDancer d5 = r.dancer(5);
    const engine::RecordDancer d6 = r.dancer(6);
    return d5.left == d6.left && d5.left > 4400 && d5.top - d6.top < 1300 ? 1 : 0;
}
}  // namespace

void HexDisp::InitForm() {
    if (modes().LabelEditOn || SuppressEvents || FormList.Text().isEmpty()) return;
    const int i = FormList.ListIndex();
    const int16_t FormID = static_cast<int16_t>(i >= 0 ? FormList.ItemData(i) : 0);
    FormList.setTag(QString::number(FormID));
    floor.HexCallingMode = 0;
    if (CTFrame.Visible() || ZFrame.Visible()) engine::Raise(events.centreControlsGone);
    FlipClick(0);
    ResetState();
    if (!readCurrentFormation(FormID)) return;
    ArrCode = formation.ArrCode;
    ChArrLab(1);
    const QString pattern = engine::HexArrangementPattern(ArrCode, 1);
    DancerOrder = engine::HexInitialOrder(pattern.isEmpty() ? QStringLiteral("121212") : pattern);
    HexRoutinePlaying = false;
    ShowState(0);
    engine::Raise(events.centreMapWanted);   // the centre eight's mapping, when they stand in a square formation
}

void HexDisp::PlaceStartDancers() {
    floor.HexCallingMode = 0;
    // The rectangle set up afresh (a sequence or rotation label, a memory) is its own again: the
    // centre eight's or the split's controls go with their mode, and their actives with them.
    if (CTFrame.Visible() || ZFrame.Visible()) engine::Raise(events.centreControlsGone);
    floor.CurrentFormID = formation.FormID;
    CloseColumnFlag = CloseColumnOf(formation);
    const engine::HexStartPlacement start = engine::HexPlaceStartFormation(formation, floor.FloorFlip, DancerOrder);
    floor.LayStartDancers(start.dancers);
    for (int k = 1; k <= 6; ++k) floor.CoupleKind[k] = start.CoupleKind[k];
    panel.CoupleKind = start.CoupleKind;
    markArrangements(ArrCode);
    // A new square (or a redraw after a click) starts from ALL; ARKY stays as it is.
    const bool arky = hexActives.arky;
    hexActives = engine::HexActivesPanel();
    hexActives.arky = arky;
    // The centre eight's mapping is the new square's, not the one they last danced in.
    engine::Raise(events.centreMapWanted);
    engine::Raise(events.rectSplitOffered);
    engine::Raise(events.formationShown);
}

// HexDisp::GetFormation: the dancers take the slots of the end formation; the dancer order is
// read back from slots 1..6 and the panel follows it. A call that does not end where its move
// says puts the floor back where it stood, as on the square.
void HexDisp::GetFormation(int16_t FormID) {
    if (SilentStep != 0) return;
    if (FormID > 1000) FormID = static_cast<int16_t>(FormID % 1000);
    engine::HexDancers before;
    for (int k = 1; k <= 12; ++k) {
        const FrameCell c = FrameBuffer.at(0, k);
        before[k - 1] = {c.x, c.y, c.facing, engine::MakeDancerCode(floor.DancerIDs[k], c.facing)};
    }
    auto goBack = [&] {
        SetHexFloorDancers(before);
        engine::Raise(events.stepTakenBack);   // floor and routine agree: the step did not happen
        EndPrep(formation.FormID);
        CancelFlag = -1;
        Repaint();
        floor.FloorState = 0;
    };
    if (FormID == 999) {
        goBack();
        return;
    }
    const int16_t cancelBefore = CancelFlag;
    OpenFormation(FormID);
    if (CancelFlag) {
        if (cancelBefore != -1) {
            MessageText = QStringLiteral("Could not load formation");
            MessageCode = QStringLiteral("3031011");
            host->MsgOn();
        }
        goBack();
        return;
    }
    const engine::FormationRecord rec = ReadFormationRow(FormCursor());
    const engine::HexEndFormationMatch m = engine::HexMatchEndFormation(rec, HexFloorDancers(), floor.FloorFlip);
    if (!m.matched) {
        VBeep(2);
        MessageText = QStringLiteral("Call does not match End Formation!");
        MessageCode = QStringLiteral("3041011");
        host->MsgOn();
        goBack();
        return;
    }
    TakeFormation(rec, m);
    callPanel->CheckActs();
    engine::Raise(events.stateRecordWanted, FormID, int16_t{0});
    StateRecord = MessageText;
    ChkOut(FormID);
}

void HexDisp::TakeFormation(const engine::FormationRecord& rec, const engine::HexEndFormationMatch& m) {
    formation = rec;
    floor.CurrentFormID = rec.FormID;
    FormList.setTag(QString::number(rec.FormID));
    CloseColumnFlag = CloseColumnOf(rec);
    floor.FloorFlip = static_cast<int16_t>(m.flip);
    FlipClick(static_cast<int16_t>(m.flip));
    SetHexFloorDancers(m.dancers);
    for (int k = 1; k <= 12; ++k)
        FrameBuffer.at(0, k) = FrameCell{m.dancers[k - 1].x, m.dancers[k - 1].y, m.dancers[k - 1].facing};
    ArrCode = rec.ArrCode;
    GetRot();
    GetActives();
    GetActCode();
    // A formation whose centre eight form a square formation has its mapping ready.
    if (floor.HexCallingMode <= 1) engine::Raise(events.centreMapWanted);
    engine::Raise(events.rectSplitOffered);   // and one whose ZCode splits it offers its parts
}

void HexDisp::InitCall(int32_t MvID) {
    if (floor.HexCallingMode > 1) {
        engine::Raise(events.centreCallChosen, MvID);
        return;
    }
    Display::InitCall(MvID);
}

