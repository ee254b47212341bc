/*
 * Runs a mode in which the eight dancers in the middle of a rectangle formation are called with
 * square calls. HexCallingMode carries the state: 0 no mapping, 1 mapped but off, 2 entered, 3
 * standing in a square formation after a call or turn; CTInitCall also accepts 4 and 5 for split
 * parts. CTSet maps the formation, Enter starts the mode, CTInitCall hands a call to the floor,
 * and CTGetForm works out where it ended. Clicks change the look array, from which CTGetCode
 * builds the actives code used for marking calls. A copy of the floor and mode in before_ lets
 * refuse undo a call whose end cannot be placed.
 */
#include "modes/centre8/CentreEight.h"

#include "engine/EngineMath.h"
#include "engine/HexDisp.h"
#include "engine/HexLabels.h"
#include "modes/RoutinePort.h"
#include "modes/centre8/CentreNeighbours.h"
#include "platform/db/TableCursor.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"
#include "platform/ui/MessageBox.h"

namespace centre8 {

namespace {

// Label i reads Groups[i - 1] of the square formation row, so label 1 takes Groups[0] and label 10
// takes Groups[9].
constexpr int ColumnLabels = 10;   // labels 1..10 take the group columns ActHD..ActBL

// The position in this table is the label's index. 18 and 19 are blank because they have no label,
// and Show replaces the captions of 2 and 17 with the rectangle's own.
const char* const Captions[CtLabelCount] = {"ALL", "HD", "OUT4", "CT", "END", "VCT", "VEND", "INF", "OUTF", "BX",
                                            "BL", "BS", "GS", "CPL", "8", "TWC", "ALL", "CT8", "", "", "ANYHND"};

// Keeps the unused indexes 18 and 19 away from the click handler.
bool IsCtLabel(int i) { return (i >= 0 && i <= 17) || i == 20; }

}  // namespace

// An index outside the table gives a null string, so callers need no range check of their own.
QString CaptionOf(int index) { return index >= 0 && index < CtLabelCount ? QString::fromLatin1(Captions[index]) : QString(); }

void CentreEight::Build() {
    HexDisp& h = hex_;
    using hexlabels::Flat;
    using platform::ui::Label;
    // Label column c starts at ax + c * (aw + 30) and row r at atop + r * step. The second column
    // therefore starts at 60 + 660 = 720, and the tenth row at 210 + 9 * 182 = 1848, ending at
    // 2018, inside the frame's height of 2085.
    const double ax = 60, aw = 630, ah = 170, step = 182, atop = 210;   // the actives panel's grid
    // The centre eight's actives: a frame over the actives panel while the mode is on.
    h.CTFrame.setCaption(QStringLiteral("NORMAL"));
    h.CTFrame.setBackColor(0xF0F0F0);
    h.CTFrame.Move(4290, 60, 1410, 2085);
    h.CTFrame.setVisible(false);
    // Each row gives the label indexes for its left and right column. Changing the order moves
    // labels on the panel but leaves their meaning alone, since that hangs on the index.
    const int ctLayout[9][2] = {{17, 16}, {0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 13}, {14, 15}};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 2; ++c) {
            const int b = ctLayout[r][c];
            Flat(h.CtActLab(b), CaptionOf(b), ax + c * (aw + 30), atop + r * step, aw, ah);
        }
    // The tenth row is placed by hand: ANYHND on the left, and on the right CTLabel, where Show
    // writes the actives code.
    Flat(h.CtActLab(20), CaptionOf(20), ax, atop + 9 * step, aw, ah);
    Flat(h.CTLabel, QString(), ax + aw + 30, atop + 9 * step, aw, ah, 0xF0F0F0);
    h.CtActLab(17).setToolTipText(QStringLiteral("ALL OF THE CENTRE EIGHT"));
    h.CtActLab(16).setToolTipText(QStringLiteral("ALL TWELVE: LEAVES THE CENTRE-EIGHT MODE"));
    h.CtActLab.on(&Label::onClick, [this](int i) { onCtActLabClick(static_cast<int16_t>(i)); });
    h.CTFrame.onDblClick = [this] { onCTFrameDblClick(); };
}

// Split parts (4 and 5) do not count as active here, so code that must accept them tests for them
// separately, as CTInitCall does.
bool CentreEight::active() const {
    const int16_t m = hex_.floor.HexCallingMode;
    return m == 2 || m == 3;
}

// Looks up a row without disturbing the caller's error state: CancelFlag is saved, cleared so that
// a failure of FormOpen can be recognised, and put back before the result is judged. IDs of zero
// or less give nullopt without touching the table.
std::optional<engine::FormationRecord> CentreEight::square(int formID) const {
    if (formID <= 0) return std::nullopt;
    Tables& logo = tables();
    const int16_t keep = CancelFlag;
    CancelFlag = 0;
    logo.FormOpen(static_cast<int16_t>(formID));
    const bool missing = CancelFlag != 0;
    CancelFlag = keep;
    if (missing) return std::nullopt;
    return engine::ReadFormation(logo.FmData);
}

// Entry 0 stays empty so that the index equals the dancer's number, 1 to 12.
std::array<QString, 13> CentreEight::dancerCodes() const {
    std::array<QString, 13> codes;
    for (int k = 1; k <= 12; ++k) codes[k] = hex_.floor.DancerCodes[k];
    return codes;
}

// ---- Entering -----------------------------------------------------------------------------------

void CentreEight::CTSet() {
    engine::FloorEngine& fl = hex_.floor;
    // The mode and the formation IDs are zeroed before any test, so each early return below leaves
    // the floor without a mapping.
    fl.HexCallingMode = 0;
    CTFormID = CTEndFormID = CTShadowFormID = CTArrangement = CTActiveCode = CTVariantFormID = 0;
    fl.CTGroup50 = false;
    // No formation, or one that is not a rectangle, is signalled with a beep and no message.
    if (hex_.formation.FormID == 0 || !hex_.formation.rectangle()) {
        hex_.VBeep(1);
        return;
    }
    const Mapping m = MapCentreEight(hex_.formation, fl.FloorFlip, dancerCodes(),
                                     [this](int id) { return square(id); });
    if (!m.ok) {
        // An empty error text means the formation simply has no centre eight, which ends quietly;
        // a text means the mapping was refused and is shown.
        if (!m.error.isEmpty()) {
            hex_.VBeep(1);
            MessageText = m.error;
            MessageCode = QStringLiteral("3031011");
            messageBoxOn();
        }
        return;
    }
    CTFormID = m.ctFormID;
    CTShadowFormID = m.shadowFormID;
    CTRotation = m.rotation;
    fl.CTMap = m.map;
    CTSexes = m.sexes;
    CTArrangement = m.arrangement;
    // A layout of group 50: every call first glides the centre eight onto its base formation.
    fl.CTGroup50 = CTShadowFormID != 0;
    // Set last, once the whole mapping is stored, because Enter takes a 1 as proof that CTFormID
    // and the map can be used.
    fl.HexCallingMode = 1;
}

void CentreEight::CTPrep(int16_t mode) {
    using D = Display;
    around_->ShowSplitControls(0);   // the split controls go with every change of the mode
    if (mode == 1) {
        hex_.FormList.setEnabled(false);
        hex_.FormGroup.setEnabled(false);
        hex_.CmdLab(0).setBackColor(D::NotApplicable);
        // ShowMode calls CTPrep(1) again after each call while the mode is already on. Without
        // this guard the second pass would save the greyed colours as the originals, and leaving
        // the mode would restore grey.
        if (!prepared_) {
            for (int n = 0; n <= 8; ++n)
                if (hex_.ArrLab.exists(n)) arrColours_[n] = hex_.ArrLab(n).BackColor();
            for (int n = 0; n <= 3; ++n)
                if (hex_.FlipLab.exists(n)) flipColours_[n] = hex_.FlipLab(n).BackColor();
        }
        prepared_ = true;
        for (int n = 0; n <= 8; ++n)
            if (hex_.ArrLab.exists(n)) hex_.ArrLab(n).setBackColor(D::NotApplicable);
        for (int n = 0; n <= 3; ++n)
            if (hex_.FlipLab.exists(n)) hex_.FlipLab(n).setBackColor(D::NotApplicable);
        hex_.CTFrame.setVisible(true);
        hex_.CTFrame.ZOrder(0);
        return;
    }
    hex_.CTLabel.setCaption(QString());
    hex_.FormList.setEnabled(true);
    hex_.FormGroup.setEnabled(true);
    hex_.CmdLab(0).setBackColor(D::Available);
    hex_.CTFrame.setVisible(false);
    // Colours are put back when some were saved; otherwise CTPrep(0) without an earlier CTPrep(1)
    // would paint the labels with the arrays' initial zeros.
    if (prepared_) {
        for (int n = 0; n <= 8; ++n)
            if (hex_.ArrLab.exists(n)) hex_.ArrLab(n).setBackColor(arrColours_[n]);
        for (int n = 0; n <= 3; ++n)
            if (hex_.FlipLab.exists(n)) hex_.FlipLab(n).setBackColor(flipColours_[n]);
        prepared_ = false;
    }
    hex_.FlipClick(hex_.floor.FloorFlip);
}

// Sets the mode first, because before_ records state 2 and CTGetActs looks at the mode. The undo
// copy is taken here so that a refusal before any call has a floor to go back to.
void CentreEight::startMode() {
    hex_.floor.HexCallingMode = 2;
    before_ = {hex_.HexFloorDancers(), 2, CTFormID, CTRotation, CTArrangement, hex_.floor.CTMap, CTSexes};
    // Starts from ALL with the title label selected. Labels whose group column is empty are greyed
    // afterwards by CTGetActs.
    look.fill(LabelLook::White);
    look[0] = LabelLook::Selected;
    look[17] = LabelLook::Selected;
    ShowMode();
    CTActMark(-1);   // the floor drawn afresh with the centre's marks (the last frames kept for ROLL)
    hex_.ChkOut(0);
}

// The CT frame shown, its actives read and coded, the calls marked and the labels drawn.
void CentreEight::ShowMode() {
    // The order matters: CTGetActs settles the selection, CTGetCode turns it into CTActiveCode,
    // the two marking steps pass that code on, and Show draws the result.
    CTPrep(1);
    CTGetActs();
    CTGetCode();
    CTMarkCalls();
    CTCheckActs();
    Show();
}

// Maps the formation first if that has not been done. The result is false whenever the mode is not
// exactly 1, so a call while the mode is already on also returns false and changes nothing.
bool CentreEight::Enter() {
    if (hex_.floor.HexCallingMode == 0) CTSet();
    if (hex_.floor.HexCallingMode != 1 || CTFormID == 0) return false;
    startMode();
    return true;
}

// Going back to 1 rather than 0 keeps the mapping, so the next Enter need not call CTSet. A
// hexLabel of 2 selects the rectangle's OUT4 after the reset; other values, such as 0 or 16, leave
// the reset selection.
void CentreEight::Leave(int16_t hexLabel) {
    hex_.floor.HexCallingMode = 1;
    // Read before the clicks below, so the calls are marked for the formation that was on the
    // floor when the mode ended.
    const int16_t formID = hex_.floor.CurrentFormID;
    hex_.HxActClick(0);   // the controls go and the split is offered (the list was held)
    if (hexLabel == 2) hex_.HxActClick(2);
    hex_.GetActCode();   // the rectangle's actives text and code on the panel again
    hex_.callPanel->MarkCalls(formID);
    hex_.callPanel->CheckActs();
    hex_.ActMark(-1);
}

void CentreEight::onCtActLabClick(int16_t index) {
    // Greyed labels and clicks during label editing are dropped before the call text or the roll
    // flag is touched.
    if (!IsCtLabel(index) || LabelEditOn || look[index] == LabelLook::Greyed) return;
    hex_.KLab(1).setCaption(QString());
    hex_.floor.RollActivesFlag = -1;   // the actives were touched since the call
    // OUT4 and the right-hand ALL concern dancers outside the centre eight, so both lead out of
    // the mode. In state 2 the dancers still stand in the mapped rectangle and Leave is enough.
    if (index == 16 || index == 2) {
        if (hex_.floor.HexCallingMode < 3) {
            Leave(index);
            return;
        }
        // State 3: a remembered variant puts the dancers on its real formation and leaves the mode.
        if (CTVariantFormID != 0) {
            // Hidden before resolving because takeRectangle reads the frame's visibility: with the
            // frame shown it could start the mode again for the rectangle found, instead of
            // leaving it.
            hex_.CTFrame.setVisible(false);
            if (ResolveVariant()) {
                Leave(index);
                return;
            }
            hex_.CTFrame.setVisible(true);
        }
        hex_.VBeep(2);
    }
    CTActClick(index);
    // The click may have ended with the frame hidden, in which case the centre's marks must not be
    // drawn over the rectangle's.
    if (hex_.CTFrame.Visible()) CTActMark(-1);
}

// ---- Actives ---------------------------------------------------------------------------------------

void CentreEight::CTGetActs() {
    const std::optional<engine::FormationRecord> rec = square(CTFormID);
    tag[0] = QStringLiteral("1234");
    // ALL is assumed first and dropped as soon as a group, BS or GS turns out to be still
    // selected.
    look[0] = LabelLook::Selected;
    for (int i = 1; i <= 12; ++i) tag[i].clear();
    for (int i = 1; i <= ColumnLabels; ++i) {
        const QString column = rec ? rec->Groups[i - 1].trimmed() : QString();
        // An empty column or "0" means the formation has no such group. Its label goes grey and
        // loses any selection; a missing row greys the ten labels in the same way.
        if (column.isEmpty() || column == QStringLiteral("0")) {
            look[i] = LabelLook::Greyed;
            continue;
        }
        tag[i] = column;
        // A selection survives a change of formation as long as the group still exists, so the
        // caller's choice carries over from call to call.
        if (look[i] == LabelLook::Selected) look[0] = LabelLook::White;
        else look[i] = LabelLook::White;
    }
    // OUT4 is offered whenever the rectangle has it, even if the square row's column is empty,
    // since clicking it goes to the rectangle's actives.
    if (hex_.HxActLab.exists(2) && hex_.HxActLab(2).Caption() == QStringLiteral("OUT4")) look[2] = LabelLook::White;
    if (look[11] == LabelLook::Selected || look[12] == LabelLook::Selected) look[0] = LabelLook::White;
    if (rec) {
        // Slots 1 to 4 of CTSexes hold the dancers' sexes; 5 and 6 take the row's two couple
        // fields. Text that is not a number becomes 0.
        CTSexes[5] = static_cast<int16_t>(rec->Cpl1.toInt());
        CTSexes[6] = static_cast<int16_t>(rec->Cpl2.toInt());
    }
    // CPL needs groups of two.
    if (look[13] == LabelLook::Selected)
        for (int i = 1; i <= ColumnLabels; ++i)
            if (look[i] == LabelLook::Selected && tag[i].size() != 2) look[13] = LabelLook::White;
    tag[11].clear();
    tag[12].clear();
    // Builds the digit lists of slots with sex 1 and sex 2. With sexes 1, 2, 2, 1 in slots 1 to 4,
    // BS gets "14" and GS gets "23".
    for (int k = 1; k <= 4; ++k) {
        if (CTSexes[k] == 1) tag[11] += QString::number(k);
        if (CTSexes[k] == 2) tag[12] += QString::number(k);
    }
    // These two depend on the sexes and not on a group column, so they are made available even
    // though the look array starts out grey.
    for (int i : {11, 12})
        if (look[i] == LabelLook::Greyed) look[i] = LabelLook::White;
    // In state 3 the dancers have left the mapped rectangle, so ALL for twelve needs a remembered
    // variant to put them on; without one it is greyed.
    look[16] = hex_.floor.HexCallingMode == 3 && CTVariantFormID == 0 ? LabelLook::Greyed : LabelLook::White;
}

// Applies one click to the selection. CT to VEND exclude one another, as do INF to GS; CPL adds to
// a choice, and "8" replaces it. ALL comes back when nothing else is left, after which the code,
// the marks and the labels are renewed.
void CentreEight::CTActClick(int16_t index) {
    auto sel = [&](int i) { return look[i] == LabelLook::Selected; };
    auto clear = [&](int first, int last) {
        for (int i = first; i <= last; ++i)
            if (look[i] == LabelLook::Selected) look[i] = LabelLook::White;
    };
    // Remembered before anything is cleared, because a second click on a selected label switches
    // it off.
    const bool wasSelected = sel(index);
    if (index != 15 && sel(15)) look[15] = LabelLook::White;
    if (index == 17) {
        clear(0, 15);
        look[0] = LabelLook::Selected;
    } else if (index >= 3 && index <= 6) {
        look[0] = LabelLook::White;
        if (wasSelected) look[index] = LabelLook::White;
        else {
            clear(1, 6);
            look[index] = LabelLook::Selected;
        }
    } else if (index >= 7 && index <= 12) {
        look[0] = LabelLook::White;
        if (wasSelected) look[index] = LabelLook::White;
        else {
            clear(7, 12);
            look[index] = LabelLook::Selected;
            // BX and BL cannot stand together with CPL; selecting CPL below clears them in turn.
            if (index == 9 || index == 10) clear(13, 13);
        }
    } else if (index == 13) {
        if (wasSelected) look[13] = LabelLook::White;
        else {
            // CPL is accepted when each selected group names exactly two slots: "12" passes,
            // "1234" does not, and the click then changes nothing. With no group selected it
            // passes.
            bool pairs = true;
            for (int i = 1; i <= ColumnLabels; ++i)
                if (sel(i) && tag[i].size() != 2) pairs = false;
            if (pairs) {
                look[13] = LabelLook::Selected;
                clear(9, 10);
            }
        }
    } else if (index == 14) {
        if (wasSelected) look[14] = LabelLook::White;
        else {
            clear(1, 15);
            look[14] = LabelLook::Selected;
            look[0] = LabelLook::White;
        }
    }
    // Selecting TWC or ANYHND clears labels 5 to 12 but leaves CT and END, so CT with TWC is a
    // possible choice. Switching either off goes back to ALL.
    if (index == 15 || index == 20) {
        if (wasSelected) {
            look[index] = LabelLook::White;
            clear(1, 12);
            look[0] = LabelLook::Selected;
        } else {
            clear(5, 12);
            clear(0, 0);
            clear(14, 14);
            look[index] = LabelLook::Selected;
        }
    }
    bool any = false;
    for (int i = 1; i <= 15; ++i)
        if (i != 13 && sel(i)) any = true;
    // CPL is left out of the count because it can be combined with ALL. ANYHND replaces ALL on the
    // click that selects it.
    if (!any && !(index == 20 && sel(20))) look[0] = LabelLook::Selected;
    ActiveFlags.fill(0);
    CTGetCode();
    // Split parts, and callers that hold events back with SuppressEvents, get the new code and
    // labels but no new marking of the calls.
    if (hex_.floor.HexCallingMode < 4 && SuppressEvents != -1) {
        CTMarkCalls();
        CTCheckActs();
    }
    Show();
}

// Adds up the code by decimal places: arrangement plus one in the thousands, label 3 to 6 in the
// hundreds, qualifier in the tens, CPL or "8" in the units. Arrangement 0 with END, INF and CPL
// gives 1000 + 400 + 10 + 1 = 1411; arrangement 2 with CT and TWC gives 3330. ANYHND adds neither
// a number nor text.
void CentreEight::CTGetCode() {
    auto sel = [&](int i) { return look[i] == LabelLook::Selected; };
    const QString title = hex_.CtActLab.exists(17) ? hex_.CtActLab(17).Caption() : CaptionOf(17);
    ActivesText = title + u' ';
    int code = CTArrangement * 1000 + 1000;
    for (int i = 3; i <= 6; ++i)
        if (sel(i)) {
            code += 100 * i;
            ActivesText += CaptionOf(i) + u' ';
            break;
        }
    // Pairs of label and tens value. The first selected label in this order counts and ends the
    // search, so at most one qualifier enters the code.
    static const std::array<std::pair<int, int>, 7> qualifiers{{{7, 10}, {8, 20}, {11, 50}, {12, 60}, {9, 70}, {10, 80}, {15, 30}}};
    for (const auto& [label, value] : qualifiers)
        if (sel(label)) {
            code += value;
            ActivesText += CaptionOf(label) + u' ';
            break;
        }
    if (sel(13)) {
        code += 1;
        ActivesText += CaptionOf(13) + u' ';
    }
    if (sel(14)) {
        code += 2;
        ActivesText += CaptionOf(14) + u' ';
    }
    CTActiveCode = static_cast<int16_t>(code);
    // The engine keeps its own copy, which must change together with this one.
    hex_.floor.CTActiveCode = CTActiveCode;
}

// The look and tag arrays hold the truth and the labels are a drawing of them, so code that
// changes a selection must call this afterwards.
void CentreEight::Show() {
    auto colour = [](LabelLook l) {
        return l == LabelLook::Selected ? Display::Selected : l == LabelLook::White ? Display::Available : Display::NotApplicable;
    };
    for (int i = 0; i < CtLabelCount; ++i) {
        if (!hex_.CtActLab.exists(i)) continue;
        platform::ui::Label& l = hex_.CtActLab(i);
        l.setBackColor(colour(look[i]));
        l.setTag(tag[i]);
    }
    // Label 17 takes its caption from the rectangle's label 1, and label 2 from its namesake, so
    // both follow the rectangle's wording. CTGetCode reads the title back for the actives text.
    if (hex_.CtActLab.exists(2) && hex_.HxActLab.exists(2)) hex_.CtActLab(2).setCaption(hex_.HxActLab(2).Caption());
    if (hex_.CtActLab.exists(17) && hex_.HxActLab.exists(1)) hex_.CtActLab(17).setCaption(hex_.HxActLab(1).Caption());
    hex_.CTLabel.setCaption(QString::number(CTActiveCode));
    hex_.KLab(0).setCaption(ActivesText.trimmed());
    hex_.KLab(0).setBackColor(hex_.hexActives.arky ? 0xE0FFFF : 0xF0F0F0);
}

// ---- Availability ------------------------------------------------------------------------------

// The call panel marks the square calls of the centre eight's formation; a rectangle formation
// whose centre eight are no square formation of their own offers none.
void CentreEight::CTMarkCalls() {
    if (CTFormID == 0) return;
    around_->MarkCentreCalls(CTFormID, CTActiveCode, NoSquareCalls(hex_.formation.FormID));
    // Anything the marking left in CancelFlag is dropped, so that later code does not take it for
    // a refused call.
    CancelFlag = 0;
}

void CentreEight::CTCheckActs() {
    if (CTFormID == 0) return;
    around_->CheckCentreActs(CTFormID, CTActiveCode);
    CancelFlag = 0;
}

// ---- Calls -------------------------------------------------------------------------------------------

void CentreEight::CTInitCall(int32_t mvid) {
    // Checks the call, notes its name and beats, saves the floor and mode, and lets the floor's
    // GetCall do the work. A failed check returns before before_ is overwritten.
    hex_.QueuedCall = {};
    const bool splitPart = hex_.floor.HexCallingMode == 4 || hex_.floor.HexCallingMode == 5;
    if (!active() && !splitPart) {
        MessageText = QStringLiteral("CT8 formation not set!");
        MessageCode = QStringLiteral("2091011");
        messageBoxOn();
        return;
    }
    Tables& logo = tables();
    CancelFlag = 0;
    logo.MoveOpen(mvid);
    if (CancelFlag) {
        CancelFlag = 0;
        hex_.VBeep(1);
        return;
    }
    const QString moveText = logo.MvData.text("Move");
    // The first three characters of the Move text are the starting formation. Text that is not a
    // number reads as 0 and is refused too, as long as a formation is set.
    if (moveText.left(3).toInt() != CTFormID) {   // a row for another formation
        hex_.VBeep(1);
        return;
    }
    // Call 7 of the centre eight's facing lines from the rectangle's heads lines is the
    // rectangle's own call 467 for all twelve.
    if (!splitPart && RectangleCallFor7025(mvid, hex_.floor.ActiveCode, hex_.formation.FormID)) {
        // A call row's number is the call times 1000 plus the formation, so formation 12 would
        // give 467012.
        const int32_t rectangleCall = 467000 + hex_.formation.FormID;
        Leave(0);
        // Set after Leave, since Leave runs GetActCode, which renews the rectangle's text and
        // code.
        hex_.ActivesText = QStringLiteral("HD ");
        hex_.floor.ActiveCode = 2000;
        hex_.InitCall(rectangleCall);
        return;
    }
    // Integer division drops the formation part: 7025 is call 7 from formation 25.
    const int32_t callID = mvid / 1000;
    hex_.CallName.clear();
    hex_.CallBeats = 0;
    logo.CallOpen(static_cast<int16_t>(callID));
    // A missing call row is not fatal: the name stays empty, the beats stay 0, and the flag is
    // cleared before the call is built.
    if (!CancelFlag) {
        hex_.CallName = logo.ClData.text("Name");
        const QString beats = logo.ClData.text("Beats").trimmed();
        // Beats text longer than two characters is ignored and the count stays 0.
        if (beats.size() <= 2) hex_.CallBeats = static_cast<int16_t>(beats.toInt());
    }
    // What the call finds, to put back when its end is refused.
    before_ = {hex_.HexFloorDancers(), hex_.floor.HexCallingMode, CTFormID, CTRotation, CTArrangement,
               hex_.floor.CTMap, CTSexes};
    hex_.floor.FloorState = 0;
    CancelFlag = 0;
    hex_.floor.CTActiveCode = CTActiveCode;
    hex_.floor.CallStartFormID = CTFormID;
    MessageResult = callID;
    hex_.GetCall(moveText, mvid, callID);
    if (CancelFlag) return;
    CTEndFormID = hex_.floor.EndFormID;
    // WriteMod runs with the centre eight's actives text in place of the rectangle's, which is put
    // back straight afterwards.
    const QString keep = hex_.actives.ActivesText;
    hex_.actives.ActivesText = ActivesText;
    routine_->WriteMod(mvid);
    hex_.actives.ActivesText = keep;
}

void CentreEight::Shadow() {
    const std::optional<engine::FormationRecord> layout = square(CTShadowFormID);
    const std::optional<engine::FormationRecord> base = square(CTFormID);
    // The layout's row has to exist but is not used further; the glide is worked out from the base
    // formation, rotation and map.
    if (!layout || !base) {
        hex_.VBeep(1);
        return;
    }
    ShadowGlide(FrameBuffer, *base, CTRotation, hex_.floor.CTMap);
}

void CentreEight::CTAdjust() {
    AdjustInput in;
    in.frames = hex_.floor.CallFrames;
    in.map = hex_.floor.CTMap;
    in.startFormID = CTFormID;
    in.endFormID = hex_.floor.EndFormID;
    const std::optional<engine::FormationRecord> end = square(in.endFormID);
    // When the end formation has no row, endKnown is false and the two positions keep their
    // defaults.
    in.endKnown = end.has_value();
    if (end) {
        in.hexPos1 = end->HexPos1.trimmed().toInt();
        in.hexPos2 = end->HexPos2.trimmed().toInt();
    }
    AdjustOuterDancers(FrameBuffer, in);
}

void CentreEight::restore() {
    engine::FloorEngine& fl = hex_.floor;
    hex_.SetHexFloorDancers(before_.dancers);
    // Frame 0 gets the same places as the floor, so that both agree. The saved dancers count from
    // 0 and the frame's cells from 1, hence k - 1.
    for (int k = 1; k <= 12; ++k)
        FrameBuffer.at(0, k) = FrameCell{before_.dancers[k - 1].x, before_.dancers[k - 1].y, before_.dancers[k - 1].facing};
    fl.HexCallingMode = before_.mode;
    CTFormID = before_.formID;
    CTRotation = before_.rotation;
    CTArrangement = before_.arrangement;
    fl.CTMap = before_.map;
    CTSexes = before_.sexes;
    fl.FloorState = 0;
    // Drops the routine step recorded for the call that is being undone.
    routine_->DropRecordedStep();
    hex_.Repaint();
    // The labels and marks are rebuilt after the mode, formation and sexes are back, because they
    // are derived from them.
    CTGetActs();
    CTGetCode();
    CTMarkCalls();
    CTCheckActs();
    Show();
}

void CentreEight::refuse(const QString& text, const QString& code, int16_t beep) {
    hex_.VBeep(beep);
    // The floor is put back before the message box opens, so the caller sees the old position
    // behind it.
    restore();
    MessageText = text;
    MessageCode = code;
    messageBoxOn();
    // Must stay last: restore clears CancelFlag through CTMarkCalls and CTCheckActs, and callers
    // would then miss the refusal.
    CancelFlag = -1;
}

EndSearch CentreEight::search(int16_t endID) const {
    EndSearch es;
    es.endID = endID;
    es.mode = hex_.floor.HexCallingMode;
    es.ctFormID = CTFormID;
    es.hexFormID = hex_.formation.FormID;
    es.hexGroup = hex_.formation.fgroup();
    es.variantFormID = CTVariantFormID;
    es.rotation = CTRotation;
    es.flip = hex_.floor.FloorFlip;
    // Both conditions are needed: the rectangle's outer pairs are stacked and the current call is
    // one of the special ones.
    es.specialCall = OuterPairStacked(hex_.formation) && SpecialCall(CurrentMvID);
    return es;
}

Cells CentreEight::cells() const {
    const engine::FloorEngine& fl = hex_.floor;
    Cells c;
    for (int k = 1; k <= 12; ++k) c[k] = {fl.DancerX[k], fl.DancerY[k], engine::FacingOf(fl.DancerCodes[k]), fl.DancerCodes[k]};
    return c;
}

// The floor takes the rectangle formation found: the mode starts again for it when the CT frame
// is shown and its centre eight form a square, else the rectangle's own calls come back.
bool CentreEight::takeRectangle(const engine::FormationRecord& rec, const RectangleFit& fit) {
    engine::FloorEngine& fl = hex_.floor;
    // Read before TakeFormation and CTPrep(0) get a chance to change the frame.
    const bool frameShown = hex_.CTFrame.Visible();
    // Zeroed first, so that a 1 found after TakeFormation belongs to the new formation's mapping
    // and not to the old one.
    fl.HexCallingMode = 0;
    CTVariantFormID = 0;
    hex_.TakeFormation(rec, fit.match);
    // The mode has already been zeroed at this point, so a caller that gets false must follow with
    // refuse to put it back.
    if (CancelFlag) return false;
    if (fit.moved) hex_.Repaint();
    if (fl.HexCallingMode == 1 && frameShown) {
        startMode();
    } else {
        CTPrep(0);
        hex_.HxActClick(0);
        hex_.callPanel->MarkCalls(rec.FormID);
        hex_.callPanel->CheckActs();
        around_->OfferSplit();
    }
    routine_->SetMod(rec.FormID, 0);
    // Copied directly after SetMod, before another message can replace the text.
    hex_.StateRecord = MessageText;
    return true;
}

bool CentreEight::ResolveVariant() {
    if (CTVariantFormID == 0) return false;
    const std::vector<engine::FormationRecord> rows = engine::LoadHexFormations(tables().HexFmData);
    const EndFound f = FindRectangleEnd(rows, search(0), cells());
    if (f.kind != EndFound::Rectangle) return false;
    // Takes a fresh undo copy, so that a failure goes back to the floor as it stands now and not
    // to the start of the last call.
    snapshot();
    CancelFlag = 0;
    if (!takeRectangle(*f.rec, f.fit)) {
        refuse(QStringLiteral("could not find CT8 formation!"), QStringLiteral("3041011"), 2);
        return false;
    }
    return true;
}

// Tries a full rectangle for all twelve first; failing that, the centre eight stay in a square
// formation in state 3, with a possible variant remembered for ALL. An end that fits neither is
// refused, and the floor goes back to before_.
void CentreEight::CTGetForm(int16_t endID, int rotationHint) {
    engine::FloorEngine& fl = hex_.floor;
    CancelFlag = 0;
    const QString lost = QStringLiteral("could not find CT8 formation!");
    // Gathered before anything changes, because the mode, formation and rotation in it must be
    // those the call started from.
    const EndSearch es = search(endID);
    // An end of 999 goes on to the rectangle search for special calls; for others it counts as no
    // end at all.
    if (endID <= 0 || (endID == 999 && !es.specialCall)) {
        refuse(lost, QStringLiteral("3041011"), 2);
        return;
    }
    const Cells cells = this->cells();
    const std::vector<engine::FormationRecord> rows = engine::LoadHexFormations(tables().HexFmData);
    const EndFound found = FindRectangleEnd(rows, es, cells);
    if (found.kind == EndFound::Rectangle) {
        if (!takeRectangle(*found.rec, found.fit)) refuse(lost, QStringLiteral("3041011"), 2);
        return;
    }
    if (es.specialCall && es.mode == 3) {   // 427 / 428 end in no square formation of their own
        refuse(lost, QStringLiteral("3041011"), 2);
        return;
    }
    const int16_t variant = found.kind == EndFound::Variant ? found.rec->FormID : 0;
    // The centre eight stay in the square formation the call ended in.
    const std::optional<engine::FormationRecord> rec = square(endID);
    if (!rec) {
        refuse(lost, QStringLiteral("3041011"), 2);
        return;
    }
    // Gives the first quarter turn to try, from 0 to 3. Rotation 3 with a FlipIncrement of 2 gives
    // 5 % 4 = 1; a negative increment counts as 0, and a hint of 6 gives 2.
    const int q = rotationHint >= 0 ? rotationHint % 4 : (CTRotation + std::max<int>(0, FlipIncrement)) % 4;
    const std::optional<SquareFit> fit = FitSquare(*rec, q, cells, fl.CTMap);
    if (!fit) {
        refuse(lost, QStringLiteral("3041011"), 2);
        return;
    }
    // The mode's state changes from here on, after the last possible refusal.
    fl.CTMap = fit->map;
    CTRotation = fit->rotation;
    Mapping m;
    m.map = fit->map;
    // The map must already be in m, since the sexes and the arrangement are worked out for the
    // dancers in their new slots.
    SexesOf(m, dancerCodes(), rec->ArrCode);
    CTSexes = m.sexes;
    CTArrangement = m.arrangement;
    // The mode and the variant are set before ShowMode, because CTGetActs uses both to decide
    // whether ALL for twelve is greyed.
    fl.HexCallingMode = 3;
    CTVariantFormID = variant;   // "ALL" resolves it
    CTFormID = endID;
    // The centre eight now stand in the square formation itself, so the next call needs no glide
    // from a group 50 layout.
    CTShadowFormID = 0;
    fl.CTGroup50 = false;
    ShowMode();
    CTActMark(-1);   // the centre's marks on the floor the call or turn left
    routine_->SetMod(endID, 0);
    hex_.StateRecord = MessageText;
}

}  // namespace centre8
