/*
 * Runs the COMBI CALL panel from picking two calls to settling the floor in the formation they end
 * in. StoreCall fills the framed slot, and CMGet checks the assignment, computes the calls into
 * the shared frame buffer, records the line and closes the panel. CMForm then looks for the end
 * formation, gliding the dancers onto it if needed, and Finish applies it. A snapshot taken before
 * the first change backs every refusal; before_ keeps it until the end formation is settled.
 * CMLoad and RestorePanel work from stored records instead.
 */
#include "modes/combination/Combination.h"

#include "engine/ActiveDancers.h"
#include "engine/Display.h"
#include "modes/RoutinePort.h"
#include "modes/combination/CombiNeighbours.h"
#include "routines/RoutineFormat.h"
#include "routines/RoutineRecords.h"
#include "shell/database/Tables.h"
#include "platform/ui/MessageBox.h"

namespace combination {

namespace {
constexpr uint32_t kFilled = 0xE0FFFF;
constexpr uint32_t kEmpty = 0xE8D8D8;
constexpr int kOK = 30, kCancel = 22;
const QString kRefused = QStringLiteral("Combi call not available for selected active dancers!");

// Four digits with leading zeros, the form in which a slot keeps its active code: 120 becomes
// "0120".
QString CodeText(int code) { return QString::number(code).rightJustified(4, u'0').right(4); }
// Applied by RestorePanel to character 17 of a record, to decide whether the second call's code
// has to be swapped before it is lit.
bool ExchangesRoles(QChar c) { return c == u'2' || c == u'4' || c == u'6' || c == u'8'; }
}  // namespace

Combination::Combination(Display& window, platform::ui::Container& panelParent)
    : CMPanel(panelParent), CMCheck(window), d(window) {}

void Combination::SetUp() {
    CMPanel.setCaption(QStringLiteral("COMBI CALL"));
    CMPanel.setBackColor(0xF0F0F0);
    CMPanel.setFontSize(7);
    CMPanel.Move(0, 0, 4200, 885);
    CMPanel.setVisible(false);
    CMCheck.setVisible(false);
    // Opening and closing both go through this handler. Open, onCancel and CMGet just set the
    // box's value and rely on the click that follows.
    CMCheck.onClick = [this] { onCMCheckClick(); };

    auto place = [](Label& l, const QString& caption, double left, double top, double width, const QString& tip = {}) {
        l.setCaption(caption);
        l.setFontSize(7);
        l.Move(left, top, width, 210);
        if (!tip.isEmpty()) l.setToolTipText(tip);
    };
    place(CMHead(0), QStringLiteral("limit to"), 2180, 120, 640);
    place(CMHead(1), QStringLiteral("Fract."), 2870, 120, 480);
    for (int i = 0; i <= 1; ++i) CMHead(i).setAlignment(2);
    for (int k = 1; k <= 2; ++k) {
        const double top = k == 1 ? 345 : 600;
        place(CMHead(k + 1), k == 1 ? QStringLiteral("1st") : QStringLiteral("2nd"), 60, top, 270);
        place(CMLab(k), QString(), 330, top, 1800, k == 1 ? QStringLiteral("Select 1st Call") : QStringLiteral("Select 2nd Call"));
        place(CMLimit(k), QString(), 2180, top, 640, QStringLiteral("LIMIT THE CALL TO A GROUP"));
        place(Fraction(k), QString(), 2870, top, 480, QStringLiteral("DANCE PART OF THE CALL"));
        for (Label* l : {&CMLimit(k), &Fraction(k)}) {
            l->setBorderStyle(1);
            l->setAlignment(2);
            l->setBackColor(0xFFFFFF);
        }
        // Brings the labels and the stored slot to the same empty state from the start.
        EmptySlot(k);
    }
    for (int index : {kOK, kCancel}) {
        Label& l = d.CmdLab(index);
        // OK and Cancel belong to the window's own CmdLab array and are moved into the panel, so
        // they are reached through the window everywhere else.
        platform::ui::PutIn(l, CMPanel);
        l.Move(3420, index == kOK ? 345 : 600, 700, 210);
        l.setVisible(true);
    }
    // Stays off until StoreCall has put a call into a slot.
    d.CmdLab(kOK).setEnabled(false);
    CMLab.on(&Label::onClick, [this](int i) { onCMLabClick(static_cast<int16_t>(i)); });
    CMLimit.on(&Label::onClick, [this](int i) { onCMLimitClick(static_cast<int16_t>(i)); });
    Fraction.on(&Label::onClick, [this](int i) { onFractionClick(static_cast<int16_t>(i)); });
}

// ---- The panel -----------------------------------------------------------------------------------------

void Combination::onCMCheckClick() {
    if (CMCheck.Value() == 1) {
        if (AsymWindowOpen) {   // asymmetric calling has the floor
            CMCheck.setValue(0);
            return;
        }
        CMLab(1).setCaption(QStringLiteral("Select Call 1"));
        CMLab(2).setCaption(QStringLiteral("Select Call 2"));
        // The frame decides where the next picked call goes, so a freshly opened panel starts with
        // the first slot.
        FrameSlot(1);
        for (int k = 1; k <= 2; ++k) {
            picks[k].fraction = 6;
            Fraction(k).setCaption(FractionCaption(6));
        }
        ShowModeLabels(false);   // the panel's Cancel and OK bring them back
        CMPanel.ZOrder(0);
        CMPanel.setVisible(true);
        CombiPanelOpen = true;
        // Mode 5 means that picks are being collected; CMGet does nothing in any other mode.
        CallingMode = 5;
        d.GetActCode();
    } else if (CMCheck.Value() == 0) {
        // Emptying the slots loses the picks, so whatever needs them must run before the box is
        // cleared.
        for (int k = 1; k <= 2; ++k) EmptySlot(k);
        d.CmdLab(kOK).setEnabled(false);
        CMPanel.setVisible(false);
        CombiPanelOpen = false;
        CallingMode = 0;
        ShowModeLabels(true);
        // The labels were lit for the panel's slots (the actives of a slot, a line's calls put
        // back): outside the combination they are lit for the floor and the actives as they stand.
        d.GetActCode();
        d.callPanel->MarkCalls(static_cast<int16_t>(d.FormList.Tag().toInt()));
        d.callPanel->CheckActs();
    }
}

void Combination::EmptySlot(int k) {
    // Resets limit, mask and fraction together. The labels below hold their own copies of what is
    // shown and have to be reset with it.
    picks[k] = Slot{};
    CMLab(k).setCaption(QString());
    CMLab(k).setBackColor(kEmpty);
    CMLab(k).setBorderStyle(0);
    CMLab(k).setTag(QString());
    CMLimit(k).setCaption(QString());
    Fraction(k).setCaption(FractionCaption(6));
}

void Combination::FrameSlot(int k) {
    // The border is more than decoration: StoreCall reads it to choose the slot, so at most one of
    // the two labels may carry it.
    CMLab(k).setBorderStyle(1);
    CMLab(k == 1 ? 2 : 1).setBorderStyle(0);
}

void Combination::ShowModeLabels(bool shown) {
    // In these layouts the labels are left as they are, both when the panel opens and when it
    // closes.
    if (d.IsRectangle() || TwoCoupleModeOn) return;
    for (int i = 0; i < 4; ++i) d.WLab(i).setVisible(shown);
}

void Combination::onCMLabClick(int16_t index) {
    if (index == 1 || index == 2) FrameSlot(index);
}

void Combination::onCMLimitClick(int16_t index) {
    if (index != 1 && index != 2) return;
    Slot& s = picks[index];
    // Groups are offered according to the actives lit at this moment, not those saved in the slot,
    // so the right actives must be lit before a limit is stepped.
    s.limit = NextLimit(s.limit, [this](int group) { return d.actives.state[group] != engine::ActState::NotApplicable; });
    CMLimit(index).setCaption(s.limit > 0 ? d.ActLab(s.limit).Caption() : QString());
}

void Combination::onFractionClick(int16_t index) {
    if (index != 1 && index != 2) return;
    picks[index].fraction = NextFraction(picks[index].fraction);
    Fraction(index).setCaption(FractionCaption(picks[index].fraction));
}

// Goes through the check box so that the panel, the labels and the calling mode change in one
// place.
void Combination::Open() { CMCheck.setValue(1); }

void Combination::onOK() { CMGet(); }

void Combination::onCancel() { CMCheck.setValue(0); }

void Combination::CloseIfOpen() {
    if (Storing()) CMCheck.setValue(0);
}

void Combination::StoreCall(int32_t MvID) {
    Tables& logo = tables();
    // The move id is the call id times 1000 plus the start formation: 125004 is call 125 from
    // formation 4.
    logo.CallOpen(static_cast<int16_t>(MvID / 1000));
    // A call that cannot be opened leaves the slot as it was. The flag is cleared so that the
    // failure does not reach later code.
    if (CancelFlag) {
        CancelFlag = 0;
        d.VBeep(1);
        return;
    }
    d.CallName = logo.ClData.text("Short");
    // With label 1 unframed the call goes to the second slot. Once both are filled neither is
    // framed, so a further pick replaces the second call until the user presses the first label.
    const int k = CMLab(1).BorderStyle() == 1 ? 1 : 2;
    Slot& s = picks[k];
    s.mvID = MvID;
    // The actives are copied now because the user lights others for the second call. Limit and
    // fraction are not touched, so values set before the pick remain.
    s.mask = engine::LimitMask(d.actives);
    s.activeCode = CodeText(d.floor.ActiveCode);
    s.variant = d.actives.ActivesVariant;
    s.activesText = d.actives.ActivesText;
    CMPanel.setTag(s.mask);
    CMLab(k).setCaption(QStringLiteral(" ") + s.activesText + QStringLiteral(" ") + d.CallName);
    CMLab(k).setTag(s.mask);
    CMLab(k).setBackColor(kFilled);
    CMLab(k).setBorderStyle(0);
    if (k == 1) FrameSlot(2);
    // Either slot is enough to enable OK. If only the second is filled, CombiAssignment finds
    // nobody for the first call and CMGet refuses.
    d.CmdLab(kOK).setEnabled(true);
    d.callPanel->MarkCLab(0);
    d.floor.CallSource = 0;
}

// ---- Snapshot ------------------------------------------------------------------------------------------

Combination::Snapshot Combination::Take() const {
    // Holds the floor, window and routine values that a combination may change on its way. A new
    // value changed by CMGet or Finish must be added both here and in Restore, or a refusal will
    // leave it altered.
    Snapshot s;
    const engine::FloorEngine& f = d.floor;
    s.x = f.DancerX;
    s.y = f.DancerY;
    s.ids = f.DancerIDs;
    s.coupleKind = f.CoupleKind;
    s.codes = f.DancerCodes;
    s.activeCode = f.ActiveCode;
    s.flip = f.FloorFlip;
    s.floorState = f.FloorState;
    s.callFrames = f.CallFrames;
    s.firstFrames = f.CombiFirstFrames;
    s.callingMode = CallingMode;
    s.combiTag = f.CombiTag;
    s.coupleDancers = f.CoupleDancers;
    s.coupleExcluded = f.CoupleExcluded;
    s.coupledIDs = f.CoupledIDs;
    s.fractions = f.CombiFraction;
    s.callName = d.CallName;
    s.stateRecord = d.StateRecord;
    s.remembered = d.RememberedActives;
    s.callBeats = d.CallBeats;
    // The formation list's tag carries the id of the formation the floor is in.
    s.formID = static_cast<int16_t>(d.FormList.Tag().toInt());
    s.panelOpen = CombiPanelOpen;
    s.lines = routine_->RoutineListLines();
    // The backup list is copied line by line with its beats, since Restore clears the list and
    // builds it again.
    for (int i = 0; i < routine_->BackList().ListCount(); ++i) s.backup.push_back({routine_->BackList().List(i), routine_->BackList().ItemData(i)});
    s.selected = d.MList.ListIndex();
    s.beats = d.BeatLab.Caption();
    s.undoTag = routine_->UndoTag();
    s.unsaved = d.SShape.Tag() == QStringLiteral("X");
    s.frames = FrameBuffer;
    return s;
}

void Combination::Restore(const Snapshot& s) {
    engine::FloorEngine& f = d.floor;
    f.DancerX = s.x;
    f.DancerY = s.y;
    f.DancerIDs = s.ids;
    f.CoupleKind = s.coupleKind;
    f.DancerCodes = s.codes;
    f.ActiveCode = s.activeCode;
    f.FloorState = s.floorState;
    f.CallFrames = s.callFrames;
    f.CombiFirstFrames = s.firstFrames;
    f.CombiTag = s.combiTag;
    f.CoupleDancers = s.coupleDancers;
    f.CoupleExcluded = s.coupleExcluded;
    f.CoupledIDs = s.coupledIDs;
    f.CombiFraction = s.fractions;
    CallingMode = s.callingMode;
    d.CallName = s.callName;
    d.StateRecord = s.stateRecord;
    d.RememberedActives = s.remembered;
    d.CallBeats = s.callBeats;
    FrameBuffer = s.frames;
    // The formation is prepared again only if it has changed, and before the flip, which then
    // applies to the right formation.
    if (d.FormList.Tag().toInt() != s.formID) d.EndPrep(s.formID);
    d.FlipClick(s.flip);
    // The lines go back before the selection below, which needs them to be there.
    routine_->SetRoutineList(s.lines);
    routine_->BackList().Clear();
    for (const routines::ListLine& l : s.backup) {
        routine_->BackList().AddItem(l.line);
        routine_->BackList().setItemData(routine_->BackList().NewIndex(), l.beats);
    }
    // Selecting a line would otherwise act like a click by the user. The previous value is kept
    // and put back, so an outer suppression survives.
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    // An index beyond the restored list becomes -1, no selection.
    d.MList.setListIndex(s.selected < d.MList.ListCount() ? s.selected : -1);
    SuppressEvents = keep;
    d.BeatLab.setCaption(s.beats);
    routine_->SetUndoTag(s.undoTag);
    routine_->SaveFlag(s.unsaved ? 1 : 0);
    FrameIndex = 0;
}

void Combination::Refuse(const Snapshot& s, bool message) {
    Restore(s);
    // Set after Restore, so the caller sees the refusal whatever the calls made while restoring
    // did to the flag.
    CancelFlag = -1;
    if (message) askMessage(kRefused, QStringLiteral("3071011"), MessageInput);
}

// ---- The combination ------------------------------------------------------------------------------------

routines::ListLine Combination::LineOfPanel() {
    const routines::RoutineLookup lookup = routine_->RoutineLookupNow();
    // Builds one call's text and beats. A call that the lookup does not find leaves an empty text
    // and 0 beats.
    auto part = [&](const Slot& s, QString& text, int& beats) {
        text.clear();
        beats = 0;
        const int callID = s.mvID / 1000;
        const std::optional<routines::CallInfo> call = lookup.call ? lookup.call(callID) : std::nullopt;
        if (!call) return;
        const QString caption = s.limit > 0 ? d.ActLab(s.limit).Caption() : QString();
        text = RecordedCallText(s.activesText, s.limit, caption, s.fraction, call->shortName);
        int whole = 0;
        if (call->beats.trimmed().isEmpty()) whole = 0;
        else if (call->beats.size() <= 2) whole = call->beats.trimmed().toInt();
        else if (lookup.beatsFor) whole = lookup.beatsFor(call->beats, s.mvID % 1000, s.activeCode.toInt());
        // Uses the truncating cut of the recording: 7 beats at one half count as 3.
        beats = RecordedCutBeats(whole, s.fraction);
    };
    QString first, second;
    int beats1 = 0, beats2 = 0;
    part(picks[1], first, beats1);
    if (picks[2].filled()) {
        part(picks[2], second, beats2);
        first += QStringLiteral(" /") + second;
    }
    // The calls run side by side, so 8 and 6 beats make a line of 8, not 14.
    return {routines::MakeRoutineLine(first, {}), std::max(beats1, beats2)};
}

// Display::SetMod in the combination layout: the plain record of the first call with its own
// active code and variant, then the second call and both limits and fractions. A floor whose
// rotation is OFF writes the asymmetric layout of the first call (it has no combination part).
QString Combination::RecordOfPanel() {
    const Slot& a = picks[1];
    const Slot& b = picks[2];
    // SetMod takes the code and variant from the shared floor and actives state and leaves its
    // record in MessageText. The first call's values are lent to it and the current ones put back
    // straight afterwards.
    const int16_t keepCode = d.floor.ActiveCode, keepVariant = d.actives.ActivesVariant;
    d.floor.ActiveCode = static_cast<int16_t>(a.activeCode.toInt());
    d.actives.ActivesVariant = static_cast<int16_t>(a.variant);
    routine_->SetMod(a.mvID, 0);
    QString record = MessageText;
    d.floor.ActiveCode = keepCode;
    d.actives.ActivesVariant = keepVariant;
    // A plain record has 18 characters, and the tail extends it to the 34 that ReadCombiRecord
    // expects. Another layout is returned as SetMod wrote it.
    if (record.size() == 18 && (record[3] == u'.' || record[3] == u'T')) {
        // Without a second call the code is "0000" and the call id 0, which LoadedCombiLine takes
        // as a first call danced alone.
        const QString code2 = b.filled() ? routines::RecordActiveCode(static_cast<int16_t>(b.activeCode.toInt()),
                                                                      d.actives.HeadsSidesSwapped,
                                                                      static_cast<int16_t>(b.variant))
                                         : QStringLiteral("0000");
        record += CombiRecordTail(a.limit, b.mvID / 1000, code2, b.limit, a.fraction, b.fraction, a.variant, b.variant);
    }
    return record;
}

void Combination::CMWrite() {
    const routines::ListLine line = LineOfPanel();
    d.CallBeats = static_cast<int16_t>(line.beats);
    const QString record = RecordOfPanel();
    d.RememberedActives.clear();   // the next plain line repeats its actives
    // PlaceStep works on this copy, so when the step is not recorded the visible list stays as it
    // was.
    routines::RoutineLines lines = routine_->RoutineListLines();
    if (routines::PlaceStep(lines, d.MList.ListIndex(), routines::RoutineLineText(line.line), record, line.beats,
                            false) != routines::Placement::Recorded)
        return;
    routine_->SetRoutineList(lines);
    int beats = 0;
    // The total is summed anew from the third line on; the first two lines are not counted.
    for (int i = 2; i < d.MList.ListCount(); ++i) beats += d.MList.ItemData(i);
    d.BeatLab.setCaption(QString::number(beats));
    if (d.MList.ListCount() > 0) d.MList.setTopIndex(d.MList.ListCount() - 1);
    routine_->SaveFlag(1);
}

// Both calls are computed before anything is recorded: a refusal of either leaves the floor, the
// panel, the calling mode and the routine list as they were.
void Combination::CMGet() {
    if (CallingMode != 5) return;
    // Taken before the tags, the floor or the frames are touched, so that Refuse can go back to
    // exactly this point.
    const Snapshot s = Take();
    Slot& a = picks[1];
    Slot& b = picks[2];
    // The positions of a limit group are read at the moment of OK, from the actives as they then
    // stand.
    a.limitDigits = a.limit > 0 ? d.actives.tag[a.limit] : QString();
    b.limitDigits = b.limit > 0 ? d.actives.tag[b.limit] : QString();
    const QString assignment = CombiAssignment(a, b);
    if (assignment.isEmpty()) {
        Refuse(s, true);
        return;
    }
    CMPanel.setTag(assignment);
    engine::FloorEngine& f = d.floor;
    f.CombiTag = assignment;
    // Element 0 is a filler, so the two calls' fractions sit at 1 and 2, like the slots.
    f.CombiFraction = {0, static_cast<int16_t>(a.fraction), static_cast<int16_t>(b.fraction)};
    // Worked out up front, since CallBeats has to be set again after the calls are computed.
    const int beats = LineOfPanel().beats;

    // One call of the combination; false after a refusal.
    auto dance = [&](const Slot& slot) {
        // Each call is computed with the active code saved when it was picked, not with the one
        // lit now.
        f.ActiveCode = static_cast<int16_t>(slot.activeCode.toInt());
        d.OpenMove(slot.mvID);
        if (CancelFlag) {   // no move: the failure signal alone
            d.VBeep(1);
            Refuse(s, false);
            return false;
        }
        const QString moveText = d.MoveCursor().text("Move");
        f.FloorState = 0;
        CancelFlag = 0;
        MessageResult = slot.mvID / 1000;
        d.GetCall(moveText, slot.mvID, slot.mvID / 1000);
        if (CancelFlag) {
            Refuse(s, true);
            return false;
        }
        return true;
    };
    // Refuse has already restored everything, including mode 5, so the user can change the picks
    // and press OK again.
    if (!dance(a)) return;
    // Tells the second call's computation apart from the first, which ran in mode 5.
    CallingMode = 6;
    d.CallBeats = static_cast<int16_t>(beats);
    if (!b.filled()) {
        // A facing of -1 marks a cell without a position. It takes over the cell of the frame
        // before, and going upward carries a position across several gaps, so the dancer stands
        // still there.
        for (int fr = 1; fr <= f.CallFrames; ++fr)
            for (int k = 1; k <= 8; ++k)
                if (FrameBuffer.at(fr, k).facing == -1) FrameBuffer.at(fr, k) = FrameBuffer.at(fr - 1, k);
        FrameIndex = 0;
        f.FloorState = 9;
        d.StartTimer();
    } else if (!dance(b)) {
        return;
    }
    // A line that is being played or replayed is already in the routine and must not be written a
    // second time.
    if (!RoutinePlaying && f.ReplayFlag == 0) CMWrite();
    d.CallBeats = static_cast<int16_t>(beats);
    // Kept only once both calls have succeeded; Finish and NoEndFormation use it to go back if the
    // end formation fails.
    before_ = s;
    // Has to come after CMWrite, which reads the slots that closing the panel empties.
    CMCheck.setValue(0);   // the panel closes while the animation plays
}

// A combination is refused inside CMGet, before its animation starts; the cancel register at the
// end of the animation belongs to whatever the caller did meanwhile (a greyed actives label
// pressed, say) and does not throw the danced combination away.
void Combination::CMForm() {
    engine::FloorEngine& f = d.floor;
    // State 10 is set below when a glide starts, so this is the second visit, with the dancers
    // already on their matched places.
    if (f.FloorState == 10) {
        Finish(0);
        return;
    }
    f.FloorState = 0;
    const EndSearch e = FindEndFormation(d.FloorDancers(), d.FloorFormations());
    if (!e.found) {
        NoEndFormation();
        return;
    }
    // Kept in a member because after a glide Finish runs from a later call, when the search result
    // is gone.
    matchedFormID_ = static_cast<int16_t>(e.formID);
    if (e.direct()) {
        Finish(static_cast<int16_t>(e.orientation));
        return;
    }
    const std::array<engine::SquareDancers, 5> glide = GlideFrames(d.FloorDancers(), e.target);
    f.XClear();
    // Frame 0 is the start and 4 the target. The glide counts dancers from 0, the frame buffer
    // from 1.
    for (int i = 0; i <= 4; ++i)
        for (int k = 1; k <= 8; ++k) FrameBuffer.at(i, k) = FrameCell{glide[i][k - 1].x, glide[i][k - 1].y, glide[i][k - 1].facing};
    for (int k = 1; k <= 8; ++k) f.DancerIDs[k] = engine::DancerIDOf(f.DancerCodes[k]);
    f.CallFrames = 4;
    CurrentMvID = 0;
    FrameIndex = 0;
    f.FloorState = 10;
    d.StartTimer();
}

void Combination::Finish(int16_t orientation) {
    engine::FloorEngine& f = d.floor;
    f.FloorState = 0;
    FlipIncrement = orientation;
    const int16_t id = matchedFormID_;
    // A flag left over from earlier must not be mistaken for a failure of EndPrep or GetFormation.
    CancelFlag = 0;
    d.EndPrep(id);
    if (!CancelFlag) {
        d.FlipClick(orientation);
        d.callPanel->MarkCLab(0);
        f.CallSource = 0;
        d.GetFormation(static_cast<int16_t>(-id));
    }
    // One check covers both steps, since either EndPrep or GetFormation can raise the flag.
    if (CancelFlag) {   // the formation would not take the dancers: back to before the combination
        if (before_) Restore(*before_);
        before_.reset();
        // The snapshot was taken in mode 5, so the mode has to be cleared after Restore and not
        // before.
        CallingMode = 0;
        f.ReplayFlag = 0;
        d.Repaint();
        return;
    }
    before_.reset();
    // Take and the closing of the panel read the current formation from this tag.
    d.FormList.setTag(QString::number(id));
    d.ArrRev(0);
    CallingMode = 0;
    d.NTimer.setEnabled(true);
    BusyState = 2;
    // Restarted only while a routine is playing; a single combination stops here.
    if (RoutinePlaying) d.MTimer.setEnabled(true);
}

// No formation holds the dancers. Both answers leave the floor in a formation it knows: "Yes"
// (back to before the combination) puts the floor and the routine back as they were; "No" does
// the same and then goes to the routine's last line, which closes the routine and positions the
// floor on its end. The combination is not kept in the routine: it did not reach a formation.
void Combination::NoEndFormation() {
    d.VBeep(2);
    const int answer = askMessage(QStringLiteral("Could not find matching End Formation\r\n\r\n-return to previous?"),
                                  QStringLiteral("3072123"), MessageInput);
    // Done for both answers, and before the mode is cleared, because the snapshot brings back mode
    // 5.
    if (before_) Restore(*before_);
    before_.reset();
    CallingMode = 0;
    RoutinePlaying = false;
    routine_->ShowPlaying();
    d.floor.ReplayFlag = 0;
    // Answer 6 is Yes. Going to the last line needs a routine with more than its first two lines,
    // so a shorter one is just repainted.
    if (answer != 6 && d.MList.ListCount() > 2) {
        routine_->ModFinish();
        d.MList.setListIndex(d.MList.ListCount() - 1);
    } else {
        d.Repaint();
    }
}

void Combination::CMLoad(const QString& code, int16_t mode) {
    if (mode != 0 && mode != 1) return;
    // Character 0 is the prefix letter, the next 34 are the combination record, and whatever
    // follows from 35 on belongs to the next record.
    const QString record = code.mid(1, 34);
    // An invalid record adds no line and gives no message.
    if (!ReadCombiRecord(record).valid) return;
    const routines::RoutineLookup lookup = routine_->RoutineLookupNow();
    const CombiLine line = LoadedCombiLine(record, routines::CombiLookupOf(lookup));
    // The record that follows travels inside the line, behind the visible text; it is empty when
    // NextRecordOf does not accept it.
    const QString text = routines::MakeRoutineLine(line.text, NextRecordOf(code.mid(35)));
    platform::ui::ListBox& list = mode == 0 ? d.MList : around_->EditorList();
    list.AddItem(text);
    list.setItemData(list.NewIndex(), line.beats);
    // Only the floor's list has a running total on show; the editor's list keeps its beats per
    // line.
    if (mode == 0) d.BeatLab.setCaption(QString::number(d.BeatLab.Caption().toInt() + line.beats));
}

void Combination::RestorePanel(const QString& record) {
    const CombiFields c = ReadCombiRecord(record);
    if (!c.valid) return;
    // Closing first clears the picks of a panel that is already open, so the record is filled into
    // empty slots.
    CMCheck.setValue(0);
    CMCheck.setValue(1);
    // The panel refuses to open while asymmetric calling has the floor, and then nothing may be
    // filled in.
    if (!Storing()) return;
    auto fill = [&](int k, int callID, int limit, int fraction) {
        onCMLabClick(static_cast<int16_t>(k));
        if (callID > 0) d.InitCall(callID * 1000 + c.formID);
        // Presses the label as the user would, so slot and caption stay together. The number of
        // presses is bounded because a group that the actives do not offer would never come up.
        for (int i = 0; i < 10 && limit != 0 && picks[k].limit != limit; ++i) onCMLimitClick(static_cast<int16_t>(k));
        // Five presses go through all four fractions. A stored 0 leaves the fraction whole.
        for (int i = 0; i < 5 && fraction != 0 && picks[k].fraction != fraction; ++i) onFractionClick(static_cast<int16_t>(k));
    };
    // The first call takes the actives as they are lit on entry; only the second call's code is
    // lit here.
    fill(1, c.callID1, c.limit1, c.fraction1);
    QString code2 = c.code2;
    if (ExchangesRoles(record.size() >= 17 ? record[16] : QChar())) {
        // Changes the second digit alone: "0120" becomes "0220" and the other way round. The
        // record check has made sure that four digits are there.
        if (code2[1] == u'1') code2[1] = u'2';
        else if (code2[1] == u'2') code2[1] = u'1';
    }
    onCMLabClick(2);
    // Must come before the second fill, because storing a call copies the lit actives and stepping
    // a limit asks them which groups are offered.
    d.ShowActives(code2);
    d.GetActCode();
    fill(2, c.callID2, c.limit2, c.fraction2);
}

}  // namespace combination
