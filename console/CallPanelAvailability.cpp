// console::CallPanel: the availability passes on the window. console::Availability decides which call each
// label holds from the current formation and which calls the selected actives can call; this file
// gathers the window's selection, runs the passes and shows their results on the labels, the side
// lists, the variant list, KList and (in LIST MODE) the call list.
#include "console/CallPanel.h"

#include "console/CallingModes.h"
#include "engine/Display.h"
#include "shell/Globals.h"

#include <charconv>

using platform::ui::Label;

namespace {

// Skip conditions of both passes: a routine played back (unless its stop was asked for), a silent
// step and an append step.
bool PassesSkipped(const Display& d) {
    return (RoutinePlaying && !d.StopFlag) || d.SilentStep > 0 || AppendStep > 0;
}

// Whether the box lists exactly these items (texts and numbers, in order).
bool Lists(platform::ui::ListBox& box, const platform::ui::ListItems& items) {
    if (box.ListCount() != items.count()) return false;
    for (int i = 0; i < items.count(); ++i)
        if (box.ItemData(i) != items.data(i) || box.List(i) != items.text(i)) return false;
    return true;
}

// Fills a list box from list items, keeping the selection when the same number is still listed.
// A box that lists these items already is left as it is (the pass runs after every call).
void Fill(platform::ui::ListBox& box, const platform::ui::ListItems& items) {
    if (Lists(box, items)) return;
    const int32_t kept = box.ListIndex() >= 0 ? box.ItemData(box.ListIndex()) : 0;
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    box.SetItems(items);
    for (int i = 0; kept != 0 && i < box.ListCount(); ++i)
        if (box.ItemData(i) == kept) box.setListIndex(i);
    SuppressEvents = keep;
}

// Whether the label's Tag already reads what the pass wrote (the MvID in digits, or empty).
bool ShowsTag(const Label& l, const console::CallLabel& m) {
    const QString tag = l.Tag();
    if (!m.hasTag) return tag.isEmpty();
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, m.tag).ptr;
    const qsizetype n = end - digits;
    if (tag.size() != n) return false;
    for (qsizetype i = 0; i < n; ++i)
        if (tag[i] != QLatin1Char(digits[i])) return false;
    return true;
}

}  // namespace


engine::BlockFilters console::CallPanel::OfferedBlocks(int callID) {
    if (floor_.IsRectangle()) return {};   // the rectangle offers and dances every block
    const console::CallRow* r = catalog().Call(callID);
    // A plain call of a level is offered by its label, with the centre-block and 2-couple rules;
    // family variants and the side lists are scanned without them.
    const bool label = r && console::SqlEq(r->Var, 0) && console::SqlLt(r->Gen, 2) &&
                       console::SqlGt(r->CGroup, 0) && console::SqlLt(r->CGroup, 5);
    const console::MatchRule rule = label ? console::LabelRule(callID, floor_.floor.ActiveCode, false, false, TwoCoupleModeOn != 0, false)
                                          : console::PlainRule(floor_.floor.ActiveCode, false, false, false);
    engine::BlockFilters f = rule.filters();
    // Outside normal calling the split code takes the blocks without a determined end.
    f.skipUnknownEnd = f.skipUnknownEnd && CallingMode == 0;
    return f;
}

// The model onto the controls: labels (Tag, opaque or transparent, colour), the side lists, the
// open variant list and KList.
void console::CallPanel::showAvailability() {
    // The label of the running call keeps its look while the passes for its end formation run.
    if (RunningLabel >= 0 && RunningLabel < console::CallLabelCount && availability.labels[RunningLabel].opaque)
        availability.labels[RunningLabel].colour = console::ColourRunning;
    auto show = [&](int k, Label& l) {
        const console::CallLabel& m = availability.labels[k];
        if (!ShowsTag(l, m)) l.setTag(m.hasTag ? QString::number(m.tag) : QString());
        l.setBackStyle(m.opaque ? 1 : 0);
        l.setBackColor(m.colour);
    };
    if (controls.CLab.Count() == console::CallLabelCount && controls.CLab.LBound() == 0 && controls.CLab.UBound() == console::CallLabelCount - 1) {
        controls.CLab.forEach(show);   // every label there: in one walk
    } else {
        for (int k = 0; k < console::CallLabelCount; ++k) show(k, controls.CLab(k));
    }
    Fill(controls.OList, availability.OList);
    controls.OList.setBackColor(availability.OListColour);
    Fill(controls.CmList, availability.CmList);
    controls.CmList.setBackColor(availability.CmListColour);
    ShowCmHint();
    if (availability.VListOwner != 0 && availability.VListVisible) {
        Fill(controls.VList, availability.VList);
        controls.VList.setHeight(controls.VList.ListCount() * 210 * ScaleFactor);
        controls.VList.setVisible(true);
    } else if (availability.VListOwner == 0) {
        controls.VList.setVisible(false);
        controls.VList.Clear();
    }
    Fill(controls.KList, availability.KList);
}

// LIST MODE (or the touch floor) shows the call list instead of the labels: the pass rebuilds the
// list (ListActs, console/DisplayLists.cpp) and ends.
void console::CallPanel::MarkCalls(int16_t FormID) {
    if (PassesSkipped(floor_)) {
        SkippedPass = true;
        OwedPasses.setEnabled(true);
        return;
    }
    if (ListModeOn() || CurrentFloor == 5) {
        ListActs();
        return;
    }
    availability.MarkCalls(catalog(), FormID, selection(), SuppressEvents != 0);
    showAvailability();
    RefreshFrames();
    CancelFlag = 0;
}

void console::CallPanel::CheckActs() {
    if (PassesSkipped(floor_)) {
        SkippedPass = true;
        OwedPasses.setEnabled(true);
        return;
    }
    const console::PassFormation pf =
        console::CheckActsFormation(CallingMode, static_cast<int16_t>(floor_.FormList.Tag().toInt()),
                                    near_.modes->SplitFormA(), near_.modes->SplitFormB());
    if (pf.failureSignal) floor_.VBeep(1);
    if (ListModeOn() || CurrentFloor == 5) {
        ListActs();
        LitForCode = floor_.floor.ActiveCode;
        return;
    }
    console::GenericCaptions captions;
    for (int n = 1; n <= 7; ++n)
        if (floor_.ALab.exists(n)) captions.turns[n] = floor_.ALab(n).Caption();
    captions.sweep = floor_.SweepLab.Caption();
    captions.home = floor_.HomeLab.Caption();
    if (!floor_.IsRectangle()) captions.prh = floor_.PRHomeLab.Caption();   // the rectangle has no PROMENADE HOME
    const console::CheckActsResult r = availability.CheckActs(catalog(), pf.formID, selection(), captions);
    if (r.coupleFallback) {
        // Nothing was callable as couples: every dancer as couples in the same arrangement.
        console::ApplyCoupleFallback(floor_.actives);
        floor_.GetActCode();   // the panel's text and code for the new selection
        if (floor_.floor.ActiveCode != r.activeCode) {
            floor_.floor.ActiveCode = r.activeCode;
            floor_.actives.ActiveCode = r.activeCode;
        }
    }
    if (!floor_.IsRectangle() && CallingMode == 3 && near_.modes->SplitFormA() != near_.modes->SplitFormB() && !near_.modes->SplitCombiTicked()) {
        // Both split parts dance the call: a call stays callable only when part B can dance it
        // from its own formation too.
        console::Availability partB = availability;
        partB.MarkCalls(catalog(), near_.modes->SplitFormB(), selection(), true);
        partB.CheckActs(catalog(), near_.modes->SplitFormB(), selection(), captions);
        for (int k = 0; k < console::CallLabelCount; ++k)
            if (availability.labels[k].state() == console::CallLabelState::Callable &&
                partB.labels[k].state() != console::CallLabelState::Callable)
                availability.labels[k].colour = console::ColourNotForActives;
    }
    SuppressEvents = 0;
    showAvailability();
    RefreshFrames();
    CancelFlag = 0;
    LitForCode = floor_.floor.ActiveCode;
}

void console::CallPanel::ActivesShown() {
    if (floor_.floor.ActiveCode != LitForCode && !OwedPasses.running()) OwedPasses.setEnabled(true);
}

void console::CallPanel::PayOwedPasses() {
    if (PassesSkipped(floor_) || floor_.floor.FloorState > 0 || floor_.ETimer.running() || floor_.NTimer.running())
        return;   // still skipped, or a call still dances: its end runs the passes
    const bool owed = SkippedPass || floor_.floor.ActiveCode != LitForCode;
    // A special mode lights the labels for its own parts, and the label editor shows its own.
    const bool plain = CallingMode == 0 && !LabelEditOn && floor_.floor.HexCallingMode < 2;
    // The pass reads the calls' moves: under another program's lock it stays owed for a later
    // tick, and nobody hears of it (the caller did nothing).
    if (owed && plain && !floor_.holdReadsQuietly(QStringLiteral("Moves"))) return;
    OwedPasses.setEnabled(false);
    SkippedPass = false;
    if (!owed || !plain) return;
    MarkCalls(static_cast<int16_t>(floor_.FormList.Tag().toInt()));
    CheckActs();
}

// A call stopped before its end (Reset, Clear, a formation picked while it danced) never reaches
// the end that unmarks its label, nor does a call that waited for it: the control it came from is
// unmarked here, and the labels are lit afresh for the floor where it stands, none keeping the
// stopped or the waiting call's colour.
void console::CallPanel::CallStopped() {
    MarkCLab(0);
    // A special mode lights the labels for its own parts, and the label editor shows its own.
    if (CallingMode != 0 || LabelEditOn || floor_.floor.HexCallingMode >= 2) return;
    const int16_t keepEvents = SuppressEvents, keepCancel = CancelFlag;
    SuppressEvents = -1;   // every label's colour from the rules
    MarkCalls(static_cast<int16_t>(floor_.FormList.Tag().toInt()));
    SuppressEvents = keepEvents;
    CheckActs();
    SuppressEvents = keepEvents;
    CancelFlag = keepCancel;
}

// CallPanel::MarkCLab: the control that started the running call shows 0xFFC4F0 while it runs and
// goes back afterwards (HOME and PRH to "not available" until the next get-out check).
void console::CallPanel::MarkCLab(int16_t mode) {
    const console::CLabMark m = availability.MarkCLab(mode, floor_.floor.CallSource, floor_.IsRectangle());
    using T = console::CLabMark::Target;
    auto paint = [&](Label& l) {
        if (m.colour) l.setBackColor(*m.colour);
    };
    auto deselect = [&](platform::ui::ListBox& box) {
        if (!m.deselect) return;
        const int16_t keep = SuppressEvents;
        SuppressEvents = -1;
        box.setListIndex(-1);
        SuppressEvents = keep;
    };
    if (mode == -1) RunningLabel = m.target == T::CallLabel ? static_cast<int16_t>(m.index) : -1;
    else RunningLabel = -1;
    switch (m.target) {
    case T::CallLabel:
        if (controls.CLab.exists(m.index)) paint(controls.CLab(m.index));
        break;
    case T::TurnLabel:
        if (floor_.ALab.exists(m.index)) paint(floor_.ALab(m.index));
        break;
    case T::SweepLabel: paint(floor_.SweepLab); break;
    case T::HomeLabel: paint(floor_.HomeLab); break;
    case T::PRHomeLabel: paint(floor_.PRHomeLab); break;
    case T::OList: deselect(controls.OList); break;
    case T::CmList: deselect(controls.CmList); break;
    case T::VList: deselect(controls.VList); break;
    case T::YList: deselect(near_.modes->AsymList()); break;
    default: break;
    }
}
