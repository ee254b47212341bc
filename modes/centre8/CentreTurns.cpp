// Centre-eight mode: the generic turns, SWEEP and the marks of the active centre dancers.
//
// A turn of the centre eight is the square's turn (engine/GenericTurns) on the eight mapped
// dancers: their places less 1000 on both axes are a square floor, the CT frame's selection is a
// square actives panel, and the end is recognised among the square formations. The frames are
// written back onto the mapped cells (plus 1000); the four outer dancers stand still.
#include "modes/centre8/CentreEight.h"

#include "engine/GenericTurns.h"
#include "engine/HexDisp.h"
#include "modes/RoutinePort.h"
#include "engine/Sweep.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"
#include "platform/ui/MessageBox.h"

namespace centre8 {

namespace {
constexpr int Offset = 1000;   // the square floor's corner in the middle of the rectangle
}  // namespace

engine::ActivesPanel CentreEight::turnPanel() const {
    engine::ActivesPanel p;
    auto state = [&](int i) {
        return look[i] == LabelLook::Selected ? engine::ActState::Selected
               : look[i] == LabelLook::White  ? engine::ActState::Available
                                               : engine::ActState::NotApplicable;
    };
    for (int i = 0; i <= 15; ++i) {
        p.state[i] = state(i);
        p.tag[i] = tag[i];
    }
    p.state[engine::ActSD] = engine::ActState::NotApplicable;   // the CT frame's OUT4 leaves the mode
    p.tag[engine::ActSD].clear();
    p.state[engine::ActANYHND] = state(20);
    for (int k = 1; k <= 6; ++k) p.CoupleKind[k] = CTSexes[k];
    p.arky = hex_.hexActives.arky;
    p.ActiveCode = CTActiveCode;
    return p;
}

std::vector<bool> CentreEight::activeSlots() const {
    const std::array<bool, 13> cells = activeCells();
    std::vector<bool> kept(4, false);
    for (int k = 1; k <= 4; ++k) {
        const int c = hex_.floor.CTMap[k];
        kept[k - 1] = c >= 1 && c <= 12 && cells[c];
    }
    return kept;
}

std::array<bool, 13> CentreEight::activeCells() const {
    const int d2 = (CTActiveCode / 100) % 10, d3 = (CTActiveCode / 10) % 10;
    auto digitsOf = [&](int label) {
        std::array<bool, 5> in{};
        if (label < 0 || label >= CtLabelCount) return in;
        for (QChar ch : tag[label]) {
            const int g = ch.digitValue();
            if (g >= 1 && g <= 4) in[g] = true;
        }
        return in;
    };
    // The qualifier's own label: INF, OUTF (digit + 6), BX, BL (digit + 2); BS and GS go by sex.
    const int qualifierLabel = (d3 == 1 || d3 == 2) ? d3 + 6 : (d3 == 7 || d3 == 8) ? d3 + 2 : 0;
    auto qualifies = [&](int g) {
        if (qualifierLabel) return digitsOf(qualifierLabel)[g];
        if (d3 == 5 || d3 == 6) return CTSexes[g] + 4 == d3;
        return d2 != 0;   // TWC and other qualifiers leave a role as it is and mark nobody alone
    };
    std::array<bool, 5> kept{};
    if (d2 == 0 && d3 == 0) {
        kept.fill(true);
    } else if (d2 != 0) {
        const std::array<bool, 5> role = digitsOf(d2);
        for (int g = 1; g <= 4; ++g) kept[g] = role[g] && (d3 == 0 || qualifies(g));
    } else {
        for (int g = 1; g <= 4; ++g) kept[g] = qualifies(g);
    }
    std::array<bool, 13> cells{};
    for (int g = 1; g <= 4; ++g) {
        const int c = hex_.floor.CTMap[g];
        if (!kept[g] || c < 1 || c > 12) continue;
        cells[c] = true;
        cells[OppositeCell(c)] = true;
    }
    return cells;
}

void CentreEight::CTActMark(int16_t mark) {
    const std::array<bool, 13> cells = activeCells();
    if (mark != -1) {
        MessageInput.clear();
        for (int c = 1; c <= 6; ++c) MessageInput += cells[c] ? u'1' : u'0';
        return;
    }
    // The frame round the centre: its corner at the centre eight's smallest place, outwards.
    const double s = ScaleFactor;
    int corner = 2500;
    for (int k = 1; k <= 8; ++k) {
        const int c = hex_.floor.CTMap[k];
        if (c < 1 || c > 12) continue;
        corner = std::min({corner, static_cast<int>(hex_.floor.DancerX[c]), static_cast<int>(hex_.floor.DancerY[c])});
    }
    hex_.DrawMarks(cells, static_cast<int>((corner * s - 140 * s) * 0.72));
}

QString CentreEight::rollRecord() const {
    // The dancer of slot k stands on cell CTMap(k) now; the last animation's cell that ended on
    // that place tells which way the dancer last turned.
    const engine::FloorEngine& fl = hex_.floor;
    const int last = fl.FacingMismatch == -1 ? fl.CallFrames - 4 : fl.CallFrames;
    QString record(8, u'0');
    if (last < 1) return record;
    for (int k = 1; k <= 8; ++k) {
        const int c = fl.CTMap[k];
        if (c < 1 || c > 12) continue;
        for (int i = 1; i <= 12; ++i) {
            const FrameCell f = FrameBuffer.at(fl.CallFrames, i);
            if (engine::Snap(f.x) != fl.DancerX[c] || engine::Snap(f.y) != fl.DancerY[c]) continue;
            record[k - 1] = engine::RollDirection(FrameBuffer, i, last);
            break;
        }
    }
    return record;
}

void CentreEight::snapshot() {
    before_ = {hex_.HexFloorDancers(), hex_.floor.HexCallingMode, CTFormID, CTRotation, CTArrangement,
               hex_.floor.CTMap, CTSexes};
}

void CentreEight::CTGetTurn(int16_t n) {
    engine::FloorEngine& fl = hex_.floor;
    if (!active() || n < 1 || n > 7) {
        MessageText = QStringLiteral("CT8 formation not set!");
        MessageCode = QStringLiteral("2091011");
        messageBoxOn();
        return;
    }
    Tables& logo = tables();
    const std::vector<engine::FormationRecord> squares = engine::LoadFormations(logo.FmData);
    engine::ActivesPanel panel = turnPanel();
    engine::TurnInput in;
    in.n = n;
    in.FormID = CTFormID;
    in.geo = engine::SquareFloor;
    for (int k = 1; k <= 8; ++k) {
        const int c = fl.CTMap[k];
        if (c < 1 || c > 12) return hex_.VBeep(3);
        in.dancers.push_back({static_cast<int16_t>(fl.DancerX[c] - Offset), static_cast<int16_t>(fl.DancerY[c] - Offset),
                              static_cast<int16_t>(engine::FacingOf(fl.DancerCodes[c])), fl.DancerCodes[c]});
    }
    in.panel = &panel;
    in.ActiveCode = CTActiveCode;
    in.arkyLit = hex_.hexActives.arky;
    // Turning as couples is not done by the centre eight: CPL refuses the turn with its message.
    in.RollRecord = rollRecord();
    in.RollActivesFlag = fl.RollActivesFlag;
    in.CurrentMvID = CurrentMvID;
    in.MatchedStartCode = MatchedStartCode;
    in.couplePair1 = CTSexes[5];
    in.couplePair2 = CTSexes[6];
    in.arrangement = CTArrangement;
    engine::TurnServices services;
    services.move = [&logo](int32_t mvID) -> std::optional<engine::MoveRow> {
        logo.MoveOpen(mvID);
        if (CancelFlag == -1) return std::nullopt;
        return engine::MoveRow{logo.MvData.text(QStringLiteral("Move")), logo.MvData.text(QStringLiteral("Roll"))};
    };
    services.formations = &squares;
    const engine::TurnResult r = engine::ComputeTurn(in, services);
    CancelFlag = 0;
    if (r.outcome == engine::TurnOutcome::Override) {
        CTInitCall(r.overrideMvID);
        return;
    }
    if (r.outcome == engine::TurnOutcome::Refused) {
        if (r.beep) hex_.VBeep(r.beep);
        if (hex_.ALab.exists(7)) hex_.ALab(7).setBackColor(Display::Available);
        if (!r.message.isEmpty()) {
            MessageResult = 0;
            MessageInput.clear();
            MessageText = r.message;
            MessageCode = QString::fromLatin1(engine::TurnMessageCode);
            messageBoxOn();
        }
        return;
    }
    snapshot();
    // The frames: the mapped cells dance the square's frames in the middle of the floor, the
    // outer four keep their places.
    const int frames = r.CallFrames;
    for (int f = 0; f <= frames; ++f)
        for (int c = 1; c <= 12; ++c)
            FrameBuffer.at(f, c) = FrameCell{fl.DancerX[c], fl.DancerY[c], static_cast<int16_t>(engine::FacingOf(fl.DancerCodes[c]))};
    for (int f = 0; f <= frames; ++f)
        for (int k = 1; k <= 8; ++k) {
            const FrameCell sq = r.animation.frames[f][k];
            FrameBuffer.at(f, fl.CTMap[k]) =
                FrameCell{static_cast<int16_t>(sq.x + Offset), static_cast<int16_t>(sq.y + Offset), sq.facing};
        }
    for (int k = 1; k <= 12; ++k) fl.DancerIDs[k] = engine::DancerIDOf(fl.DancerCodes[k]);
    fl.CallFrames = static_cast<int16_t>(frames);
    fl.FacingMismatch = r.FacingMismatch;
    turned_ = r.turned;
    CTTurnEndFormID = r.endFormID;
    hex_.CallName = r.CallName;
    hex_.CallBeats = r.CallBeats;
    fl.CallStartFormID = CTFormID;
    if (fl.ReplayFlag != -1) {
        const QString keep = hex_.actives.ActivesText;
        hex_.actives.ActivesText = ActivesText;
        routine_->WriteMod(r.routineMvID);
        hex_.actives.ActivesText = keep;
    }
    hex_.QueuedCall = {};
    FrameIndex = 0;
    fl.FloorState = 2;
    hex_.StartTimer();
}

void CentreEight::EndTurn() {
    hex_.floor.FloorState = 0;
    CancelFlag = 0;
    // The recogniser looks at the floor as it stands: a turned recognition stands a quarter on.
    CTGetForm(CTTurnEndFormID, turned_ ? 1 : 0);
    if (!CancelFlag) hex_.NTimer.setEnabled(true);
}

void CentreEight::Sweep() {
    if (!active()) return;
    const engine::SweepDecision d = engine::DecideSweep(rollRecord(), activeSlots(), CTFormID);
    if (d.action == engine::SweepAction::Beep) hex_.VBeep(1);
    if (d.action != engine::SweepAction::Call) return;
    hex_.floor.CallSource = 1011;
    CTInitCall(d.mvID);
}

}  // namespace centre8
