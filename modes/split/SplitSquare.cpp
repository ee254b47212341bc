/*
 * Splits the floor's eight dancers into two parts of four, lets a call or turn be danced by one
 * part or both, and joins the square again. A click partitions the dancers and matches each half
 * to a formation; a step then dances each active part as one half of a mirrored whole square,
 * gathers the frames by dancer and plays them. When the animation is over, ZGetForm works out the
 * new parts or finds the square whole, while ZTransform and ZEndForm rejoin it on request.
 * CallingMode (1 part A, 2 part B, 3 both), splitKind and the parts A and B are shared by all
 * these steps, and CancelFlag at -1 reports failure between them. Routine records store the same
 * state, so a line can be restored and danced again.
 */
#include "modes/split/SplitSquare.h"

#include "engine/ActiveDancers.h"
#include "engine/Display.h"
#include "modes/RoutinePort.h"
#include "modes/asym/AsymWindow.h"
#include "engine/GenericTurns.h"
#include "modes/asym/ArrangementTable.h"
#include "routines/RoutineFormat.h"
#include "routines/RoutineList.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>

namespace split {

namespace {
constexpr uint32_t kSelected = 0xFFC4F0, kUnselected = 0xF0F0F0, kNeutral = 0xE8D8D8, kWhite = 0xFFFFFF;
const QString kCheckFormation = QStringLiteral("CHK. FORMATION");
const QString kNoFourDancers =
    QStringLiteral("This split does not give each part four dancers.\r\n\r\nThe square stays as it is.");

// The pictures of the four kinds of split and of the split in use.
const char* kKindCaptions[] = {"", "\u2500", "\u2502", "/", "\\"};
// Entry 0 is empty in these three tables because the kinds of split run from 1 to 4 and index them
// directly.
const char* kKindTips[] = {"", "SPLIT ACROSS", "SPLIT ALONG", "SPLIT ON THE RISING DIAGONAL",
                           "SPLIT ON THE FALLING DIAGONAL"};
const char* kPartCaptions[] = {"", "A\u2193", "A\u2192", "A\u2198", "A\u2197"};

// Mode 0 is the whole square. Mode 4 stands just while ZCall builds the record of a COMBI pair; a
// record read back with mode 4 becomes mode 3 with the box ticked.
bool InSplitMode() { return CallingMode >= 1 && CallingMode <= 4; }
}  // namespace

// ZFrame is the parent of the pictures, the "X" and the part labels, so it has to be declared
// ahead of them in the class. The COMBI box and its stored call lie outside that frame and hang on
// the window itself.
SplitSquare::SplitSquare(Display& window, platform::ui::Container& asymWindow)
    : ZFrame(asymWindow), ZLab(ZFrame), MLab(ZFrame), PartName(ZFrame), ZCancel(ZFrame), ZMCheck(asymWindow),
      ZMLab(asymWindow), d_(window) {}

// Needs asym_ to be set, and is meant to run once: each call adds another 480 units to the height
// the window has at that moment.
void SplitSquare::SetUp() {
    // The window grows by the split frame below its lists: one row of pictures, "X" and the parts.
    asym_->YFrame.setHeight(asym_->YFrame.Height() + 480 * ScaleFactor);
    ZFrame.setCaption(QStringLiteral("SPLIT"));
    ZFrame.setBackColor(0xF0F0F0);
    ZFrame.Move(90, 1950, 4050, 450);
    auto flat = [](Label& l, const QString& caption, double left, double top, double width, const QString& tip) {
        l.setCaption(caption);
        l.setAlignment(2);
        l.setBorderStyle(1);
        l.setBackColor(kWhite);
        l.setFontSize(7);
        l.setToolTipText(tip);
        l.Move(left, top, width, 225);
    };
    // Pictures k and k + 4 share one place, 300 units apart from the next pair and 280 wide: k = 3
    // gives a left edge of 90 + 600 = 690.
    for (int k = 1; k <= 4; ++k) {
        // The part picture lies under its split picture and shows when the split is in use.
        flat(ZLab(k + 4), QString::fromUtf8(kPartCaptions[k]), 90 + (k - 1) * 300, 180, 280,
             QStringLiteral("SWITCH PART (DOUBLE CLICK: BOTH PARTS)"));
        flat(ZLab(k), QString::fromUtf8(kKindCaptions[k]), 90 + (k - 1) * 300, 180, 280,
             QString::fromLatin1(kKindTips[k]));
        // Later code shows and hides pictures 1 to 4 alone. Hiding number k uncovers the part
        // picture k + 4, which stays visible underneath.
        ZLab(k).ZOrder(0);
    }
    flat(ZCancel, QStringLiteral("X"), 1320, 180, 280, QStringLiteral("CANCEL SELECTION"));
    const char* partTips[] = {"PRIMARY SECTOR", "SECONDARY SECTOR"};
    for (int p = 0; p < 2; ++p) {
        PartName(p).setCaption(p == 0 ? QStringLiteral("A") : QStringLiteral("B"));
        PartName(p).setFontSize(7);
        PartName(p).Move(1660 + p * 1180, 190, 120, 210);
        flat(MLab(p), QString(), 1780 + p * 1180, 180, 1020, QString::fromLatin1(partTips[p]));
        MLab(p).setAlignment(0);
        MLab(p).setBackColor(kUnselected);
    }
    // The merged mode's COMBI box and stored call lie over the bridges, which a split does not use.
    ZMCheck.setCaption(QStringLiteral("COMBI"));
    ZMCheck.Move(90, 1410, 840, 225);
    ZMCheck.setVisible(false);
    flat(ZMLab, QString(), 960, 1410, 830, QStringLiteral("STORES 1ST CALL (PRIMARY SECTOR)"));
    ZMLab.setBackColor(kNeutral);
    ZMLab.setVisible(false);

    // One handler serves all eight pictures and tells them apart by index: 1 to 4 choose a split,
    // 5 to 8 switch the part of the split in use.
    ZLab.on(&Label::onClick, [this](int i) { onZLabClick(i); });
    ZLab.on(&Label::onDblClick, [this](int i) { onZLabDblClick(i); });
    ZCancel.onClick = [this] { onZCancelClick(); };
    ZMCheck.onClick = [this] { onZMCheckClick(); };
}

// ---- Helpers ------------------------------------------------------------------------------------------

std::optional<engine::FormationRecord> SplitSquare::record(int formID) const {
    // OpenFormation reports its result through CancelFlag, so the caller's value is kept and put
    // back; looking up a record must not turn a step in progress into a failed one. The cursor has
    // to stand on the opened row when it is read, and a row that is not found gives an empty
    // result.
    const int16_t keep = CancelFlag;
    d_.OpenFormation(static_cast<int16_t>(formID));
    const bool found = CancelFlag == 0;
    CancelFlag = keep;
    if (!found) return std::nullopt;
    return d_.ReadFormationRow(d_.FormCursor());
}

// A name N of group G at rotation 2 reads "N G (2)". If the group cannot be opened or has no name,
// the text is "N (2)". CancelFlag is kept as in record.
QString SplitSquare::caption(const engine::FormationRecord& r, int rotation) const {
    Tables& logo = tables();
    const int16_t keep = CancelFlag;
    logo.GroupOpen(static_cast<int16_t>(r.fgroup()));
    const QString group = CancelFlag ? QString() : logo.FmGData.text("Name");
    CancelFlag = keep;
    return (group.isEmpty() ? r.Name : r.Name + u' ' + group) + QStringLiteral(" (%1)").arg(rotation);
}

// Takes the places from the live floor, not from the part, which holds slots only. An entry above
// 0 means that the dancer belongs to the part. The dancer's number goes along, so the slots
// FindPart returns can be written back under the same index.
std::vector<PartDancer> SplitSquare::dancersOf(const Part& p) const {
    std::vector<PartDancer> out;
    for (int j = 1; j <= 8; ++j)
        if (p.dancers[j] > 0)
            out.push_back({j, {d_.floor.DancerX[j], d_.floor.DancerY[j], engine::FacingOf(d_.floor.DancerCodes[j]),
                               d_.floor.DancerCodes[j]}});
    return out;
}

// Holds what restore puts back. The kind of split, the outline and the captions are not in it, so
// a caller that changes those has to save them itself, as onZLabClick does with splitKind and
// lastSplitKind.
SplitSquare::Before SplitSquare::before() const {
    Before b;
    b.dancers = d_.FloorDancers();
    b.ids = d_.floor.DancerIDs;
    b.a = A;
    b.b = B;
    b.mode = CallingMode;
    return b;
}

// Frames 0 and 1 are rewritten along with the floor, because they may still hold the cells of the
// step being undone. The saved dancers count from 0, the buffer's cells from 1.
void SplitSquare::restore(const Before& b) {
    d_.SetFloorDancers(b.dancers);
    d_.floor.DancerIDs = b.ids;
    A = b.a;
    B = b.b;
    CallingMode = b.mode;
    for (int k = 1; k <= 8; ++k)
        for (int f : {0, 1})
            FrameBuffer.at(f, k) = FrameCell{b.dancers[k - 1].x, b.dancers[k - 1].y, b.dancers[k - 1].facing};
}

namespace {
// The COMBI box and its stored call lie over the bridges of the window, which a split does not
// use: shown, they come to the front.
void ShowPairControls(platform::ui::CheckBox& box, platform::ui::Label& stored, bool show) {
    for (platform::ui::Control* c : {static_cast<platform::ui::Control*>(&box), static_cast<platform::ui::Control*>(&stored)}) {
        c->setVisible(show);
        // Showing alone would leave the control in its old stacking place, so the widget is raised
        // as well; a control that has no widget gets just its visible state.
        if (QWidget* w = c->widget(); w && show) w->raise();
    }
}
}  // namespace

// Mode 1 lights A, mode 2 lights B, modes 3 and 4 light both, and mode 0 lights neither.
void SplitSquare::showParts() {
    const bool a = CallingMode == 1 || CallingMode >= 3, b = CallingMode >= 2;
    MLab(0).setBackColor(a ? kSelected : kUnselected);
    MLab(1).setBackColor(b ? kSelected : kUnselected);
}

// The shape is the kind of split for part A, the kind plus 4 for part B and the kind plus 8 for
// both: kind 3 is outlined as 3, 7 or 11. Shape 0 means no outline.
void SplitSquare::Click(int s) {
    shape = s;
    d_.Repaint();
}

// The outline's coordinates are unscaled, so they are multiplied by ScaleFactor here. The picture
// is shared with the rest of the drawing, hence the line width is put back afterwards.
void SplitSquare::DrawOutline() {
    if (shape == 0 || d_.IsRectangle()) return;
    const double s = ScaleFactor;
    const int keepWidth = d_.SPic.DrawWidth();
    d_.SPic.setDrawWidth(2);
    for (const Segment& g : Outline(shape)) d_.SPic.Line(g.x1 * s, g.y1 * s, g.x2 * s, g.y2 * s, 0x0000C0);
    d_.SPic.setDrawWidth(keepWidth);
}

// ---- Splitting --------------------------------------------------------------------------------------

void SplitSquare::onZLabClick(int index) {
    // The floor redrawn for the outline (state 13) does not hold the caller up.
    if (index < 1 || index > 8 || (d_.floor.FloorState > 0 && d_.floor.FloorState != 13) || LabelEditOn) return;
    // Three paths follow: another kind replaces the split in use, a part picture switches the
    // active part, or a whole square is split for the first time.
    if (CallingMode == 0) d_.ActMark(0);
    if (index < 5 && InSplitMode() && index != splitKind) {
        // A new split of another kind replaces the one in use, from the places the dancers hold.
        int count = 0;
        // Counted with the new kind while the old split is still untouched, so that a refusal
        // leaves the old one in use.
        for (int j = 1; j <= 8; ++j) count += InPartA(index, d_.floor.DancerX[j], d_.floor.DancerY[j]) ? 1 : 0;
        if (count != 4) {
            askMessage(kNoFourDancers, QStringLiteral("3051011"));
            return;
        }
        for (int k = 1; k <= 4; ++k) ZLab(k).setVisible(true);
        // With mode 0 the click no longer counts as a part switch and runs on to the path for a
        // new split, where Shells overwrites both parts.
        CallingMode = 0;
    }
    if (InSplitMode()) {
        if (index < 5) return;   // the split in use: its picture is hidden
        // Part A gives way to part B; from part B, or from both parts merged, the click goes to
        // part A.
        CallingMode = CallingMode == 1 ? 2 : 1;
        showParts();
        // For kind 3 this gives 4 + 3 - 4 = 3 in mode 1 and 8 + 3 - 4 = 7 in mode 2, the numbers
        // Click expects.
        Click(CallingMode * 4 + splitKind - 4);
        SetLabs();
        ZMLab.setVisible(false);
        ZMCheck.setVisible(false);
        // Unticking the box by code would otherwise run onZMCheckClick as if the caller had
        // clicked it.
        const int16_t keep = SuppressEvents;
        SuppressEvents = -1;
        ZMCheck.setValue(0);
        SuppressEvents = keep;
        ZMLab.setCaption(QString());
        return;
    }
    if (index > 4) return;
    // A split that does not give part A exactly four dancers is refused before anything changes.
    int count = 0;
    for (int j = 1; j <= 8; ++j) count += InPartA(index, d_.floor.DancerX[j], d_.floor.DancerY[j]) ? 1 : 0;
    // Formation 190 passes with a count other than four, because Shells may first move its dancers
    // with Shadow and then counts again.
    if (count != 4 && d_.FormList.Tag().toInt() != 190) {
        askMessage(kNoFourDancers, QStringLiteral("3051011"));
        return;
    }
    // Taken before the mode changes, since restore has to bring back the mode from before the
    // split.
    const Before keep = before();
    const int keepKind = splitKind, keepLast = lastSplitKind;
    // Remembers the formation the split was made from, for Leave and NameMadeFrom. While a split
    // is in use the tag is 0, so changing from one kind to another keeps the formation of the
    // first split.
    if (d_.FormList.Tag().toInt() > 0) {
        wholeForm_ = d_.FormList.Tag().toInt();
        wholeFlip_ = d_.floor.FloorFlip;
    }
    CallingMode = 1;
    splitKind = index;
    for (int k = 1; k <= 4; ++k) ZLab(k).setVisible(k != index);
    showParts();
    shape = index;
    // On failure the mode and parts come back through restore, while the kinds, the outline and
    // the four pictures are reset by hand. Shells has already emptied the captions by then.
    if (!Shells(index)) {
        restore(keep);
        splitKind = keepKind;
        lastSplitKind = keepLast;
        shape = 0;
        for (int k = 1; k <= 4; ++k) ZLab(k).setVisible(true);
        showParts();
        d_.Repaint();
        askMessage(kNoFourDancers, QStringLiteral("3051011"));
        return;
    }
    d_.Repaint();
}

// Partitions the dancers by where they stand and finds a formation for each half. False means that
// part A did not get four dancers. True does not promise a split: when a half fits no formation,
// or the pair is turned into a whole square, the split has been reset, so a caller that goes on
// with the parts must ask split() first.
bool SplitSquare::Shells(int kind) {
    // Runs just when the kind differs from the last one, so partitioning again by the same kind
    // does not move the dancers. If Shadow finds no entry, they stay put and the count below
    // decides.
    if (lastSplitKind != splitKind && d_.FormList.Tag().toInt() == 190) Shadow(kind, 190);
    lastSplitKind = splitKind;
    MLab(0).setCaption(QString());
    MLab(1).setCaption(QString());
    int count = 0;
    for (int j = 1; j <= 8; ++j) count += InPartA(kind, d_.floor.DancerX[j], d_.floor.DancerY[j]) ? 1 : 0;
    if (count != 4) {
        CancelFlag = -1;
        return false;
    }
    splitKind = kind;
    // Until FindForm has run, an entry holds the dancer's own number merely as a mark of
    // membership. Each dancer lands in exactly one part, with 0 in the other.
    for (int j = 1; j <= 8; ++j) {
        const bool a = InPartA(kind, d_.floor.DancerX[j], d_.floor.DancerY[j]);
        A.dancers[j] = a ? j : 0;
        B.dancers[j] = a ? 0 : j;
    }
    if (!FindForm(1) || !FindForm(2)) {
        ZReset();   // no part formation: the square is whole again
        return true;
    }
    // The sum 703 singles out one part on 351 and the other on 352: two equal parts would give 702
    // or 704. If Shadow can lay such a pair, the square is reset first, so that ZEndForm meets
    // mode 0 and writes no routine line; without a shadow entry the split goes on.
    const int a = A.formID;
    if ((a == 351 || a == 352) && a + B.formID == 703 && Shadow(kind, a)) {
        ZReset();
        d_.floor.FloorState = 0;
        ZEndForm();
        return true;
    }
    SetLabs();
    return true;
}

// Replaces the membership marks by slots: from here on P.dancers[j] is the slot that dancer j
// holds in the part's formation. If no formation fits, the part is left unchanged. newFormID
// equals formID until a step gives the part another end.
bool SplitSquare::FindForm(int p) {
    Part& P = part(p);
    const std::optional<FoundPart> f = FindPart(d_.FloorFormations(), dancersOf(P));
    if (!f) return false;
    P.formID = P.newFormID = f->formID;
    P.rotation = f->rotation;
    P.arrangement = f->arrangement;
    for (int j = 1; j <= 8; ++j) P.dancers[j] = f->match.slotOf[j];
    if (const auto r = record(f->formID)) MLab(p - 1).setCaption(caption(*r, f->rotation));
    return true;
}

// Moves the dancers to the places that the table names for this formation, kind of split and flip.
// The steps work on a copy that reaches the floor in one go at the end, so a record that cannot be
// loaded halfway leaves the floor as it was.
bool SplitSquare::Shadow(int kind, int formID) {
    const std::optional<ShadowEntry> e = ShadowLookup(formID, kind, d_.floor.FloorFlip);
    if (!e) {
        CancelFlag = -1;
        return false;
    }
    engine::SquareDancers dancers = d_.FloorDancers();
    for (const ShadowStep& step : e->steps) {
        const auto r = record(step.formID);
        if (!r) {
            CancelFlag = -1;
            return false;   // nothing moves without every formation of the entry
        }
        for (int j = 1; j <= 8 && j <= step.slotText.size(); ++j) {
            // Character j of the text is the slot for dancer j: a "3" in second place sends dancer
            // 2 to slot 3 of this step's record. A 0 or a character that is no digit (value -1)
            // means that this step does not place the dancer.
            const int slot = step.slotText[j - 1].digitValue();
            if (slot < 1 || slot > 8) continue;
            const engine::FloorDancer p = engine::PlaceByFlip(r->dancer(slot), e->turns);
            // Just the position is taken over; the facing and the dancer code stay as they are.
            dancers[j - 1].x = p.x;
            dancers[j - 1].y = p.y;
        }
    }
    d_.SetFloorDancers(dancers);
    CancelFlag = 0;
    d_.Repaint();
    return true;
}

// The actives buttons of a part: the groups of its formation, read for the whole square the part
// stands in as one half.
void SplitSquare::Actives(int p) {
    // Works on the slots in P.dancers, so FindForm or a restored record must have filled them. It
    // also makes the part's record the display's current formation and sets the flip to the part's
    // rotation.
    const Part& P = part(p);
    const auto r = record(P.formID);
    if (!r) {
        CancelFlag = -1;
        return;
    }
    d_.formation = *r;
    std::array<int, 8> ids{};
    for (int j = 1; j <= 8; ++j) {
        // The dancer's ID goes on its own slot and on the opposite one, four away: slot 6 fills
        // entries 6 and 2. In this way a part of four can answer for a formation of eight.
        const int s = P.dancers[j];
        if (s < 1) continue;
        const int id = engine::DancerIDOf(d_.floor.DancerCodes[j]);
        ids[s - 1] = id;
        ids[(s > 4 ? s - 4 : s + 4) - 1] = id;
    }
    // Arrangements above 9 have no label of this kind; SetLabs shows them as a mask.
    if (P.arrangement >= 1 && P.arrangement <= 9) d_.ChArrLab(static_cast<int16_t>(P.arrangement));
    d_.FlipClick(static_cast<int16_t>(P.rotation));
    d_.actives.arky = false;
    d_.actives.twoCoupleMode = false;
    engine::GetActives(d_.actives, *r, ids, P.rotation);
    d_.showActivesPanel();
}

// A split square stands in no whole formation: the formation lists select none and name none
// (FormList's Tag 0), whether the split was made here, danced on, or laid from a routine line, and
// the get-out labels offer nothing.
void SplitSquare::nameNoFormation() {
    // Events are held back so that emptying the lists does not pass for the caller's choice. The
    // tag 0 is also what keeps onZLabClick from overwriting the remembered whole formation.
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    d_.FormGroup.setListIndex(-1);
    d_.FormList.setListIndex(-1);
    d_.FormList.setTag(QStringLiteral("0"));
    SuppressEvents = keep;
    d_.ChkOut(0);
}

// Brings the actives, the window and the call labels into line with CallingMode, so it belongs
// after each change of mode or part. In mode 0 it does nothing.
void SplitSquare::SetLabs() {
    if (CallingMode >= 1 && CallingMode <= 3) nameNoFormation();
    if (CallingMode == 1 || CallingMode == 2) {
        const int p = CallingMode;
        const Part& P = part(p);
        if (P.arrangement > 9) {
            asym_->YOpen(5);
            asym_->asymCalling.ShowMask(P.arrangement);
            asym_->showAsym();
            asym_->YCode();
            Actives(p);
        } else {
            Actives(p);
            asym_->YOpen(4);
            asym_->asymCalling.ShowPattern(QString());
            asym_->showAsym();
            asym_->YCode();
        }
        asym_->YCalls(static_cast<int16_t>(P.formID));
        d_.GetActCode();
        d_.callPanel->MarkCalls(static_cast<int16_t>(P.formID));
        d_.callPanel->CheckActs();
        return;
    }
    // With both parts active, the labels and actives follow part A. Part B can still stand in
    // another formation, because DancePart looks up the same call for each part's own formation.
    if (CallingMode == 3) {
        Actives(1);
        asym_->YOpen(6);
        asym_->asymCalling.ShowPattern(QString());
        asym_->showAsym();
        asym_->YCode();
        d_.GetActCode();
        d_.callPanel->MarkCalls(static_cast<int16_t>(A.formID));
        d_.callPanel->CheckActs();
    }
}

void SplitSquare::onZLabDblClick(int index) {
    // Just the part picture of the split in use answers, for example picture 6 for kind 2, and the
    // floor must be at rest or in state 13.
    if (index != splitKind + 4 || !InSplitMode() || (d_.floor.FloorState > 0 && d_.floor.FloorState != 13)) return;
    CallingMode = 3;
    showParts();
    ShowPairControls(ZMCheck, ZMLab, true);
    Click(splitKind + 8);
    SetLabs();
}

// Ticking makes the next call the first of a pair; unticking throws away a call already stored.
// The mode is changed for a moment so that the labels are marked for part A alone, then goes back
// to both parts.
void SplitSquare::onZMCheckClick() {
    if (SuppressEvents) return;
    if (ZMCheck.Value() == 1) {
        // The labels offer part A's calls for the first call of the pair.
        CallingMode = 1;
        d_.callPanel->MarkCalls(static_cast<int16_t>(A.formID));
        d_.callPanel->CheckActs();
        CallingMode = 3;
        return;
    }
    clearPair();
}

// combiMvID at 0 is how ZCall knows that the first call of a pair is still to come. combiStage
// counts the dancers who cross the split, which is why ZCall saves it around this method.
void SplitSquare::clearPair() {
    ZMLab.setCaption(QString());
    ZMLab.setBackColor(kNeutral);
    combiStage = 0;
    combiMvID = 0;
    pairFirst_.reset();
}

// Ends the split without moving or redrawing the dancers; callers repaint where the outline has to
// go. wholeForm_ and wholeFlip_ are kept on purpose, since Leave reads them right after this.
// Whatever a caller still needs from A, B or splitKind must be copied beforehand.
void SplitSquare::ZReset() {
    lastSplitKind = 0;
    ZMLab.setVisible(false);
    ZMCheck.setVisible(false);
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    ZMCheck.setValue(0);
    SuppressEvents = keep;
    clearPair();
    A = {};
    B = {};
    splitKind = 0;
    CallingMode = 0;
    shape = 0;
    for (int k = 1; k <= 4; ++k) ZLab(k).setVisible(true);
    movedDancers = {};
    for (int p = 0; p < 2; ++p) {
        MLab(p).setCaption(QString());
        MLab(p).setBackColor(kUnselected);
    }
    stepStart_.reset();
    rollMvID = {};
    rollStartCode = {};
}

// Drops the split, then names the old whole formation again if the dancers still stand in it with
// the same flip and with each dancer on its own slot. If one of these fails, the square is left
// without a name.
void SplitSquare::Leave() {
    ZReset();
    const auto r = wholeForm_ > 0 ? record(wholeForm_) : std::nullopt;
    if (!r) return;
    const engine::EndFormationMatch m = engine::MatchEndFormation(*r, d_.FloorDancers(), wholeFlip_);
    if (!m.matched || m.flip != wholeFlip_) return;
    for (int j = 0; j < 8; ++j)
        if (m.slotMap[j] != j) return;   // the dancers on other slots of it: not the square split
    NameMadeFrom();
    if (d_.floor.FloorFlip != wholeFlip_) d_.FlipClick(static_cast<int16_t>(wholeFlip_));
    d_.ChkOut(static_cast<int16_t>(wholeForm_));
}

// Selects the remembered formation in the lists with events held back. A formation that cannot be
// opened counts as group 0 and leaves the lists alone.
void SplitSquare::NameMadeFrom() {
    if (wholeForm_ <= 0) return;
    Tables& logo = tables();
    const int16_t keepCancel = CancelFlag;
    logo.FormOpen(static_cast<int16_t>(wholeForm_));
    const int16_t group = CancelFlag ? 0 : static_cast<int16_t>(logo.FmData.field("FGroup").toInt());
    CancelFlag = keepCancel;
    if (group <= 0) return;
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    d_.ListFGroups(group);
    d_.ListSForms(static_cast<int16_t>(wholeForm_));
    SuppressEvents = keep;
}

// ---- Calls and turns on the parts ------------------------------------------------------------------

// The part as one half of a whole square: cell s holds the dancer on slot s, the opposite cell its
// mirror image (the other place of the pair, facing the other way).
engine::SquareDancers SplitSquare::MirrorSquare(const Part& P, const engine::SquareDancers& real) const {
    // A dancer on slot 2 fills cells 2 and 6. When the part holds one slot of each opposite pair,
    // its four dancers fill all eight cells. The mirror image keeps the dancer's ID but gets a
    // code with its own facing, so the engine sees a matching dancer there.
    engine::SquareDancers cells = real;
    for (int j = 1; j <= 8; ++j) {
        const int s = P.dancers[j];
        if (s < 1) continue;
        const engine::FloorDancer& me = real[j - 1];
        engine::FloorDancer mirror = engine::OppositeOf(me);
        mirror.code = engine::MakeDancerCode(engine::DancerIDOf(me.code), mirror.facing);
        cells[s - 1] = me;
        cells[(s > 4 ? s - 4 : s + 4) - 1] = mirror;
    }
    return cells;
}

// The frames of a part's cells taken over by its dancers; the other dancers stand still and a
// part that ends earlier keeps its last frame.
void SplitSquare::TakeFrames(Animation& anim, const Part& P, int count,
                             const std::function<FrameCell(int frame, int cell)>& cell) {
    if (static_cast<int>(anim.frames.size()) < count + 1) {
        // If part A has danced 4 frames and part B needs 8, frames 5 to 8 start as copies of frame
        // 4, so part A stands still at its end. Frame 0 comes from the real floor. The part's own
        // dancers are written over these copies below.
        const size_t had = anim.frames.size();
        anim.frames.resize(count + 1);
        for (size_t f = had; f < anim.frames.size(); ++f)
            for (int j = 1; j <= 8; ++j)
                anim.frames[f][j] = f == 0 ? FrameCell{anim.real[j - 1].x, anim.real[j - 1].y, anim.real[j - 1].facing}
                                           : anim.frames[f - 1][j];
    }
    for (int j = 1; j <= 8; ++j) {
        const int s = P.dancers[j];
        if (s < 1) continue;
        movedDancers[j] = 1;
        for (int f = 0; f < static_cast<int>(anim.frames.size()); ++f) {
            const FrameCell c = cell(std::min(f, count), s);
            // Past the part's last frame its end cell is repeated: with 4 frames, frame 7 reads
            // cell frame 4. A cell with a negative facing is not taken over; the dancer keeps the
            // place of the frame before.
            anim.frames[f][j] = c.facing < 0 && f > 0 ? anim.frames[f - 1][j] : c;
        }
    }
    anim.count = std::max(anim.count, count);
}

// The animation by dancer into the frame buffer, the step's line written, the floor dancing.
void SplitSquare::Play(const Animation& anim, int32_t routineMvID, const QString& startRecord) {
    d_.floor.XClear();
    for (int f = 0; f <= anim.count; ++f)
        for (int j = 1; j <= 8; ++j) FrameBuffer.at(f, j) = anim.frames[f][j];
    d_.floor.DancerIDs = anim.ids;
    d_.floor.CallFrames = static_cast<int16_t>(anim.count);
    // While a line is replayed it is already in the routine, so nothing is written. Otherwise
    // MessageText hands the record of the start position to WriteMod.
    if (d_.floor.ReplayFlag != -1) {
        MessageText = startRecord;
        routine_->WriteMod(routineMvID);
    }
    CancelFlag = 0;
    d_.QueuedCall = {};
    FrameIndex = 0;
    // State 4 marks a split step in motion; ZGetForm sets it back to 0 when it takes over.
    d_.floor.FloorState = 4;
    d_.StartTimer();
}

// Part A comes first, which matters in merged mode: part B can reuse the actives read for part A.
// An empty list means that no split is active, and the callers refuse the step.
std::vector<int> SplitSquare::PartsCalled() const {
    if (CallingMode == 1) return {1};
    if (CallingMode == 2) return {2};
    if (CallingMode == 3) return {1, 2};
    return {};
}

// A step that cannot be danced leaves the floor, the parts and the mode as they were.
void SplitSquare::Refuse(const Before& start, int16_t beep) {
    // The start must have been taken before the step changed anything. A stored COMBI call is
    // dropped too, so a failed second call ends the pair. A beep of 0 stays silent.
    restore(start);
    if (combiMvID != 0) clearPair();
    CancelFlag = -1;
    if (beep) d_.VBeep(beep);
    d_.callPanel->MarkCLab(0);
    if (InSplitMode()) SetLabs();
}

// Has the engine dance the whole mirrored square and keeps just the frames of the part's own
// cells. Both parts start from the same saved floor, so the second does not see what the first
// did. The move number is the call times 1000 plus the formation: call 25 on formation 120 gives
// 25120. The result holds success, the beep for a refusal and the number of dancers who left the
// part.
SplitSquare::PartPass SplitSquare::DancePart(int p, int callID, Animation& anim, const Before& start, bool pair,
                                              int32_t& mv) {
    Part& P = part(p);
    const bool replaying = d_.floor.ReplayFlag == -1;
    mv = callID * 1000 + P.formID;
    d_.OpenMove(mv);
    if (CancelFlag) return {false, 1, 0};
    const QString moveText = d_.MoveCursor().text("Move");
    if (moveText.left(3).toInt() != P.formID) return {false, 0, 0};   // a move for another formation
    d_.floor.FloorState = 0;
    // When both parts stand in the same formation, part B dances with the actives already read for
    // part A.
    if (!(CallingMode == 3 && p == 2 && A.formID == B.formID)) Actives(p);
    d_.GetActCode();
    d_.floor.XClear();
    const engine::SquareDancers cells = MirrorSquare(P, start.dancers);
    d_.SetFloorDancers(cells);
    // The engine dances from the floor and from frame 0, so both get the mirrored cells before
    // GetCall.
    for (int k = 1; k <= 8; ++k) FrameBuffer.at(0, k) = FrameCell{cells[k - 1].x, cells[k - 1].y, cells[k - 1].facing};
    CancelFlag = 0;
    MessageResult = callID;
    // Set beforehand, so a call that names no end formation leaves 999 here; ZGetForm treats that
    // as an unknown end and undoes the step.
    d_.floor.EndFormID = 999;
    const engine::FloorEngine::CallStart started = d_.GetCall(moveText, mv, callID);
    // The part's call and matched act head: a ROLL of the part reads its roll data.
    rollMvID[p - 1] = mv;
    // Read straight after GetCall, because the other part's call may overwrite it.
    rollStartCode[p - 1] = MatchedStartCode;
    const int endForm = d_.floor.EndFormID;
    const int increment = started.flipIncrement;
    const int count = d_.floor.CallFrames;
    // The floor's own dancers again, whatever the engine made of the cells.
    d_.SetFloorDancers(start.dancers);
    d_.floor.DancerIDs = start.ids;
    if (CancelFlag) return {false, 0, 0};   // no block for the part's actives: the engine signalled
    // Every dancer of the part must end inside its part of the square; in a COMBI pair the
    // dancers that leave it are counted (on the diagonals only whether any does).
    const int region = splitKind + 4 * (p - 1);
    // The region number is the kind for part A and the kind plus 4 for part B, so kind 2 tests
    // regions 2 and 6. Just the last frame is tested, so dancers may pass outside on the way. A
    // replayed step skips the test unless it is a COMBI pair, where ZCall needs the count.
    int outside = 0;
    for (int j = 1; j <= 8 && (pair || !replaying); ++j) {
        const int s = P.dancers[j];
        if (s < 1) continue;
        const FrameCell c = FrameBuffer.at(count, s);
        if (!OutsideRegion(region, c.x, c.y)) continue;
        if (!pair) return {false, 1, 0};
        ++outside;
        // Where crossings are not counted, the first dancer found settles it and the result is 0
        // or 1, to be compared with the same kind of result from the other part.
        if (!CountsCrossings(region)) break;
    }
    TakeFrames(anim, P, count, [](int f, int c) { return FrameBuffer.at(f, c); });
    P.newFormID = endForm;
    // Keeps the rotation within 0 to 3 even for a negative increment: 0 with -1 gives -1, then 3.
    P.rotation = ((P.rotation + increment) % 4 + 4) % 4;
    return {true, 0, outside};
}

// Dances the first call of a COMBI pair on trial for part A and stores the result; the floor does
// not start moving. combiMvID is set before the trial so that Refuse also clears the pair when the
// trial fails.
void SplitSquare::CombiFirst(int32_t MvID) {
    const Before start = before();
    CancelFlag = 0;
    combiMvID = MvID;
    combiStage = 0;
    CallingMode = 1;
    Animation anim{start.dancers, start.ids, {}, 0};
    movedDancers = {};
    int32_t mv = 0;
    const PartPass pass = DancePart(1, MvID / 1000, anim, start, true, mv);
    if (!pass.ok) return Refuse(start, pass.beep);
    // The end formation and the rotation are copied before A goes back to its start; ZCall puts
    // them into A once part B's call has passed.
    PairFirst first{anim, A.newFormID, A.rotation, QString()};
    Tables& logo = tables();
    logo.CallOpen(static_cast<int16_t>(MvID / 1000));
    if (!CancelFlag) first.shortName = logo.ClData.text("Short").trimmed();
    CancelFlag = 0;
    // Without a short name the call's number stands in for it: 25120 is shown as "25".
    if (first.shortName.isEmpty()) first.shortName = QString::number(MvID / 1000);
    // Nothing moves yet: part A keeps its state until the pair is danced.
    A = start.a;
    CallingMode = start.mode;
    combiStage = pass.outside;
    ZMLab.setCaption(first.shortName);
    ZMLab.setBackColor(0xE0FFFF);
    ZMLab.setVisible(true);
    pairFirst_ = std::move(first);
    d_.callPanel->MarkCLab(0);
    // The labels now offer part B's calls.
    CallingMode = 2;
    d_.callPanel->MarkCalls(static_cast<int16_t>(B.formID));
    d_.callPanel->CheckActs();
    CallingMode = 3;
    d_.floor.FloorState = 0;
}

// Dances a call with the active part or parts. Just the call number is taken from MvID, because
// DancePart adds each part's own formation. With COMBI ticked, the first call goes to CombiFirst
// and the second arrives here to complete the pair.
void SplitSquare::ZCall(int32_t MvID) {
    const bool pair = CallingMode == 3 && ZMCheck.Value() == 1;
    if (pair && combiMvID == 0) return CombiFirst(MvID);
    const Before start = before();
    CancelFlag = 0;
    const int callID = MvID / 1000;
    const bool replaying = d_.floor.ReplayFlag == -1;
    QString startRecord;
    // The record describes the position the step starts from, so it is built before DancePart
    // changes the rotation and the actives.
    if (!replaying) {
        // The line of a COMBI pair keeps the first call's CallID in its record (mode 4).
        if (pair) CallingMode = 4;
        startRecord = ZSetMod();
        CallingMode = start.mode;
    }
    // For a pair, part A has danced already in CombiFirst; part B's frames are added to the stored
    // animation so that both move together.
    const std::vector<int> parts = pair ? std::vector<int>{2} : PartsCalled();
    if (parts.empty() || (pair && !pairFirst_)) return Refuse(start, 1);
    Animation anim = pair ? pairFirst_->anim : Animation{start.dancers, start.ids, {}, 0};
    int32_t lastMvID = 0;
    movedDancers = {};
    if (pair) {
        // The list of moved dancers has just been emptied, so part A's dancers are marked by hand.
        for (int j = 1; j <= 8; ++j)
            if (A.dancers[j] > 0) movedDancers[j] = 1;
        CallingMode = 2;
    }
    for (int p : parts) {
        const PartPass pass = DancePart(p, callID, anim, start, pair, lastMvID);
        if (!pass.ok) return Refuse(start, pass.beep);
        // As many dancers cross the split each way.
        if (pair && pass.outside != combiStage) return Refuse(start, 1);
    }
    if (pair) {
        // Part A takes over its stored end only now, after part B's call has been accepted; an
        // earlier refusal leaves it at its start.
        A.newFormID = pairFirst_->newFormID;
        A.rotation = pairFirst_->rotation;
        CallingMode = 3;
        const int16_t keep = SuppressEvents;
        SuppressEvents = -1;
        ZMCheck.setValue(0);
        SuppressEvents = keep;
    }
    // ZGetForm goes back to this position if the end of the step cannot be worked out.
    stepStart_ = start;
    if (!replaying) {
        Tables& logo = tables();
        logo.CallOpen(static_cast<int16_t>(callID));
        QString beats;
        d_.CallName.clear();
        if (!CancelFlag) {
            d_.CallName = logo.ClData.text(pair ? "Short" : "Name");
            beats = d_.BeatsOf(logo.ClData);
        }
        CancelFlag = 0;
        // An entry of one or two characters is a plain number of beats, so "16" gives 16. A longer
        // one depends on the end formation: ChkBeats works it out and leaves it in MessageResult.
        // With both parts active, part A's end is used.
        if (beats.trimmed().isEmpty()) d_.CallBeats = 0;
        else if (beats.size() <= 2) d_.CallBeats = static_cast<int16_t>(beats.trimmed().toInt());
        else {
            d_.ChkBeats(beats, static_cast<int16_t>(CallingMode == 2 ? B.newFormID : A.newFormID));
            d_.CallBeats = static_cast<int16_t>(MessageResult);
        }
    }
    Play(anim, lastMvID, startRecord);
    // Clearing waits until Play has written the line, because LineText builds a pair's text from
    // combiMvID and the stored caption.
    if (pair) {
        // The pair is danced: the stored call goes, the crossing count stays for the end.
        const int crossed = combiStage;
        clearPair();
        combiStage = crossed;
    }
}

// A generic turn by the active part(s): the turn of the whole square the part is one half of,
// danced by the part's own dancers.
void SplitSquare::ZTurn(int n) {
    // Follows the same course as ZCall, but gets its frames from ComputeTurn and does not test
    // whether dancers leave their part.
    const Before start = before();
    CancelFlag = 0;
    const bool replaying = d_.floor.ReplayFlag == -1;
    const QString startRecord = replaying ? QString() : ZSetMod();
    const std::vector<int> parts = PartsCalled();
    if (parts.empty()) return Refuse(start, 1);
    const std::vector<engine::FormationRecord> records = d_.FloorFormations();
    // A ROLL without roll data turns each dancer the way it turned last: read from the last
    // animation (by dancer) before anything is drawn again.
    std::array<QString, 2> rollDigits;
    if (n == engine::TurnRoll)
        for (int p : parts) rollDigits[p - 1] = RollDigits(part(p));
    Animation anim{start.dancers, start.ids, {}, 0};
    movedDancers = {};
    // Declared outside the loop because the name, the beats and the routine number are used after
    // it; with two parts, those of part B are kept.
    engine::TurnResult r;
    for (int p : parts) {
        Part& P = part(p);
        const engine::FormationRecord* rec = engine::FindRecord(records, P.formID);
        // A turn needs a symmetric formation: one that is not found or has Asym above 0 refuses
        // the whole step, even if part A has already been worked out.
        if (!rec || rec->Asym > 0) return Refuse(start, 1);
        if (!(CallingMode == 3 && p == 2 && A.formID == B.formID)) Actives(p);
        d_.GetActCode();
        engine::TurnInput in;
        in.n = static_cast<int16_t>(n);
        in.FormID = static_cast<int16_t>(P.formID);
        in.geo = d_.floor.geo;
        in.dancers = MirrorSquare(P, start.dancers);
        in.ActiveCode = d_.floor.ActiveCode;
        in.RollActivesFlag = d_.floor.RollActivesFlag;
        in.checkOverride = false;
        d_.FillTurnInput(in);
        // Set after FillTurnInput so that the part's own roll data has the last word over that of
        // the whole floor.
        if (n == engine::TurnRoll) {
            in.CurrentMvID = rollMvID[p - 1];
            in.MatchedStartCode = rollStartCode[p - 1];
            in.RollRecord = rollDigits[p - 1];
            in.lastFrames = nullptr;
        }
        engine::TurnServices services;
        services.move = [this](int32_t mvID) -> std::optional<engine::MoveRow> {
            d_.OpenMove(mvID);
            if (CancelFlag == -1) return std::nullopt;
            return engine::MoveRow{d_.MoveCursor().text(QStringLiteral("Move")), d_.MoveCursor().text(QStringLiteral("Roll"))};
        };
        services.formations = &records;
        r = engine::ComputeTurn(in, services);
        // A move lookup during the turn may have left CancelFlag at -1. From here the outcome and
        // the end formation decide.
        CancelFlag = 0;
        if (r.outcome != engine::TurnOutcome::Started || r.endFormID == 0) {
            Refuse(start, r.beep ? r.beep : 1);
            if (!r.message.isEmpty()) askMessage(r.message, QString::fromLatin1(engine::TurnMessageCode));
            return;
        }
        TakeFrames(anim, P, r.animation.CallFrames(), [&r](int f, int c) { return r.animation.frames[f][c]; });
        P.newFormID = r.endFormID;
        // A turned result moves the rotation on by one quarter, with 3 going back to 0.
        if (r.turned) P.rotation = (P.rotation + 1) % 4;
    }
    stepStart_ = start;
    d_.CallName = r.CallName;
    d_.CallBeats = r.CallBeats;
    Play(anim, r.routineMvID, startRecord);
}

// The turn directions of the part's dancers in the last animation (frames by dancer), at the
// slots they hold now, each also standing for its mirror image on the opposite slot.
QString SplitSquare::RollDigits(const Part& P) const {
    std::vector<int> slotMap(8, 0);
    for (int g = 1; g <= 8; ++g) slotMap[g - 1] = P.dancers[g];
    QString digits =
        engine::XGetRoll(FrameBuffer, d_.floor.CallFrames, d_.floor.FacingMismatch, slotMap, 8);
    // The opposite slot gets the same digit: for a dancer on slot 7, the digit of slot 7 is copied
    // to slot 3.
    for (int g = 1; g <= 8; ++g) {
        const int s = P.dancers[g];
        if (s < 1 || s > 8) continue;
        digits[(s > 4 ? s - 4 : s + 4) - 1] = digits[s - 1];
    }
    return digits;
}

// ---- After the animation ----------------------------------------------------------------------------

void SplitSquare::ZGetForm() {
    // Takes over when a step has been danced. A COMBI pair with crossings is partitioned anew, two
    // parts that now make one formation become a whole square again, and otherwise each part that
    // danced is matched to its end formation.
    d_.floor.FloorState = 0;
    d_.callPanel->MarkCLab(0);
    d_.floor.CallSource = 0;
    // Taken out and cleared at once, so that a later step cannot go back to this one's start.
    const std::optional<Before> start = stepStart_;
    stepStart_.reset();
    // A step that cannot be worked off puts the floor and the split back as they were before it.
    auto undo = [&] {
        if (start) restore(*start);
        routine_->DropRecordedStep();
        CancelFlag = -1;
        SetLabs();
        d_.Repaint();
        d_.floor.FloorState = 0;
    };
    if (combiStage >= 1) {
        // Dancers changed sides in a COMBI pair: the square is partitioned anew.
        combiStage = 0;
        CallingMode = 3;
        if (!Shells(splitKind)) {
            d_.VBeep(1);
            undo();
            return;
        }
        // Shells also returns true when it has made the square whole, and then there are no parts
        // left to show or record.
        if (split()) {
            showParts();
            SetLabs();
            d_.StateRecord = QStringLiteral("000") + ZSetMod();
        }
        d_.NTimer.setEnabled(true);
        BusyState = 2;
        return;
    }
    // Rotations 0 or 2 apart count as equal, since a half turn brings opposite halves of the same
    // square together. A at 3 and B at 1 are 2 apart and may join; A at 0 and B at 1 give 3 and
    // may not.
    const int rotationsApart = ((A.rotation - B.rotation) % 4 + 4) % 4;
    const bool sameRotation = rotationsApart == 0 || rotationsApart == 2;
    int whole = 0;
    // If one part danced, its end is compared with the formation the other still stands in; if
    // both danced, their two ends are compared.
    if (CallingMode == 1 && A.newFormID == B.formID) whole = A.newFormID;
    if (CallingMode == 2 && B.newFormID == A.formID) whole = B.newFormID;
    if (CallingMode == 3 && A.newFormID == B.newFormID) whole = A.newFormID;
    if (whole && whole != 999 && sameRotation) {
        // Read before ZReset, which empties A.
        const int16_t flip = static_cast<int16_t>(A.rotation);
        ZReset();
        d_.FlipClick(flip);
        d_.EndPrep(static_cast<int16_t>(whole));
        d_.NTimer.setEnabled(true);
        BusyState = 2;
        d_.GetFormation(static_cast<int16_t>(whole + 1000));
        if (d_.floor.FloorState == 0) d_.Repaint();   // the outline goes
        return;
    }
    std::vector<int> parts;
    if (CallingMode == 1) parts = {1};
    else if (CallingMode == 2) parts = {2};
    else parts = {1, 2};
    // The parts are updated one after the other, so part A may be changed already when part B
    // fails; undo then brings both back.
    for (int p : parts) {
        Part& P = part(p);
        if (P.newFormID == 999) {   // the call's end is unknown: the step is not kept
            d_.VBeep(1);
            undo();
            return;
        }
        const auto r = record(P.newFormID);
        if (!r) {
            askMessage(QStringLiteral("Could not load formation"), QStringLiteral("3031011"));
            undo();
            return;
        }
        // The search starts from the rotation that DancePart or ZTurn has already moved on, not
        // from the one before the step.
        const std::optional<FoundPart> f = FindPartAfterCall(*r, P.rotation, dancersOf(P), P.arrangement);
        if (!f) {
            d_.VBeep(2);
            askMessage(QStringLiteral("Call does not match End Formation!"), QStringLiteral("3041011"));
            undo();
            return;
        }
        for (int j = 1; j <= 8; ++j) P.dancers[j] = f->match.slotOf[j];
        P.formID = P.newFormID = f->formID;
        P.rotation = f->rotation;
        P.arrangement = f->arrangement;
        MLab(p - 1).setCaption(caption(*r, f->rotation));
    }
    SetLabs();
    d_.StateRecord = QStringLiteral("000") + ZSetMod();
    d_.NTimer.setEnabled(true);
    BusyState = 2;
}

// ---- Rejoining -------------------------------------------------------------------------------------

void SplitSquare::ZTransform() {
    // Rejoining takes two calls. The first finds the whole formation, starts the walk to its
    // places and sets state 5; the second, made in state 5, completes it with the target kept in
    // between.
    if (d_.floor.FloorState == 5) {
        d_.floor.FloorState = 0;
        const int16_t target = static_cast<int16_t>(pendingTarget);
        pendingTarget = 0;
        d_.EndPrep(target);
        d_.GetFormation(target);
        if (d_.floor.FloorState == 0) d_.Repaint();   // the outline goes
        return;
    }
    // Failure is assumed from the start, so the early returns below report that nothing was
    // rejoined. The flag is cleared once the frames are ready.
    CancelFlag = -1;
    const std::optional<RejoinEntry> e = RejoinLookup(RejoinKey(A.newFormID, B.newFormID, splitKind, A.rotation));
    if (!e || e->formID == 0) return;
    const auto r = record(e->formID);
    if (!r) return;
    const std::optional<std::array<int, 9>> taken = RejoinAssignment(*r, e->turns, d_.FloorDancers());
    if (!taken) return;
    const engine::SquareDancers now = d_.FloorDancers();
    std::array<int16_t, 13> ids = d_.floor.DancerIDs;
    d_.floor.XClear();
    // The frames are numbered by place in the whole formation, not by the old dancer number. The
    // ID is carried along so that each dancer keeps its identity on its new number.
    for (int g = 1; g <= 8; ++g) {
        const engine::FloorDancer& from = now[(*taken)[g] - 1];
        const engine::FloorDancer to = engine::PlaceByFlip(r->dancer(g), e->turns);
        ids[g] = static_cast<int16_t>(engine::DancerIDOf(from.code));
        FrameBuffer.at(0, g) = FrameCell{from.x, from.y, from.facing};
        // Three steps of a quarter of the way each, then the exact place in frame 4, which takes
        // up the rounding: from 100 to 210 the steps are 127, 154, 181 and 210. The facing changes
        // at the last frame.
        for (int f = 1; f <= 3; ++f) {
            const FrameCell prev = FrameBuffer.at(f - 1, g);
            FrameBuffer.at(f, g) = FrameCell{static_cast<int16_t>(prev.x + (to.x - from.x) / 4),
                                             static_cast<int16_t>(prev.y + (to.y - from.y) / 4), from.facing};
        }
        FrameBuffer.at(4, g) = FrameCell{to.x, to.y, to.facing};
    }
    d_.floor.CallFrames = 4;
    CancelFlag = 0;
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    for (int i = 0; i < d_.FormGroup.ListCount(); ++i)
        if (d_.FormGroup.ItemData(i) == r->fgroup()) d_.FormGroup.setListIndex(i);
    d_.FormGroup.setTag(QString::number(r->fgroup()));
    d_.ListSForms(static_cast<int16_t>(e->formID));
    SuppressEvents = keep;
    d_.callPanel->MarkCalls(static_cast<int16_t>(e->formID));
    // The record must be built before ZReset, while the parts still exist. Number 999 leads
    // danceRecord back to this method, and 998 to ZEndForm.
    if (d_.floor.ReplayFlag != -1) {
        const QString rec = ZSetMod();
        d_.CallBeats = 0;
        d_.CallName = kCheckFormation;
        MessageText = rec;
        routine_->WriteMod(999);
    }
    ZReset();
    d_.floor.DancerIDs = ids;
    pendingTarget = e->formID;
    d_.FlipClick(static_cast<int16_t>(e->turns));
    CallingMode = 0;
    FrameIndex = 0;
    d_.floor.FloorState = 5;
    d_.StartTimer();
}

// Rejoins from where the dancers stand, without moving them, by recognising a whole formation on
// the floor. It works in two calls like ZTransform, with state 6 in between.
void SplitSquare::ZEndForm() {
    if (d_.floor.FloorState == 6) {
        d_.floor.FloorState = 0;
        const int16_t target = static_cast<int16_t>(pendingTarget);
        pendingTarget = 0;
        d_.EndPrep(target);
        d_.GetFormation(target);
        d_.FormList.setTag(QString::number(target));
        if (d_.floor.FloorState == 0) d_.Repaint();   // the outline goes
        return;
    }
    CancelFlag = 0;
    MessageResult = 0;
    const std::optional<WholeMatch> m = RecogniseWhole(d_.FloorFormations(), d_.FloorDancers());
    if (!m) {
        CancelFlag = -1;
        return;
    }
    d_.FlipClick(static_cast<int16_t>(m->rotation));
    // Called from Shells after its reset, the mode is 0 and no line is written.
    if (d_.floor.ReplayFlag != -1 && InSplitMode()) {
        const QString rec = ZSetMod();
        d_.CallBeats = 0;
        d_.CallName = kCheckFormation;
        MessageText = rec;
        routine_->WriteMod(998);
    }
    const engine::SquareDancers now = d_.FloorDancers();
    std::array<int16_t, 13> ids = d_.floor.DancerIDs;
    d_.floor.XClear();
    for (int s = 1; s <= 8; ++s) {
        const engine::FloorDancer& from = now[m->dancerOn[s] - 1];
        ids[s] = static_cast<int16_t>(engine::DancerIDOf(from.code));
        // Both frames hold the same place: the step just renumbers the dancers by their slots
        // while they stand still.
        for (int f : {0, 1}) FrameBuffer.at(f, s) = FrameCell{from.x, from.y, from.facing};
    }
    ZReset();
    d_.floor.DancerIDs = ids;
    pendingTarget = m->formID;
    CallingMode = 0;
    d_.floor.CallFrames = 1;
    FrameIndex = 0;
    d_.floor.FloorState = 6;
    d_.StartTimer();
}

// Tries the rejoin table first and turns to recognising the floor if that finds nothing. A failed
// ZTransform returns before it starts any movement, so ZEndForm still finds the dancers in their
// places.
void SplitSquare::onZCancelClick() {
    d_.VBeep(0);
    if (!split() || d_.floor.FloorState > 0) return;
    CancelFlag = 0;
    ZTransform();
    if (CancelFlag == 0) {
        lastSplitKind = 0;
        return;
    }
    ZEndForm();
    if (CancelFlag == 0) {
        lastSplitKind = 0;
        return;
    }
    d_.VBeep(1);   // no whole formation: the square stays split
}

// ---- Routine lines ------------------------------------------------------------------------------------

QString SplitSquare::ZSetMod() const {
    // Describes the present state, so callers set CallingMode first and call this before they
    // change or reset the parts.
    routines::SplitState s;
    s.callingMode = CallingMode;
    s.kind = splitKind;
    s.pairingFlag = d_.actives.PairingFlag ? 1 : 0;
    if (CallingMode == 1 || CallingMode == 2) {
        const Part& P = CallingMode == 1 ? A : B;
        // Four dancers of value 1 add up to 4 and give "B", four of value 2 add up to 8 and give
        // "G"; a sum in between is a mixed part and gives "0".
        int sum = 0;
        for (int j = 1; j <= 8; ++j)
            if (P.dancers[j] > 0) sum += engine::CodeSex(d_.floor.DancerCodes[j]);
        s.partSex = sum == 4 ? u'B' : sum == 8 ? u'G' : u'0';
    }
    s.activeCode = d_.floor.ActiveCode;
    // In mode 4 this field carries the first call's number instead of an actives code, so 25120 is
    // stored as 25; danceRecord reads it back as the first call.
    s.asymActiveCode = CallingMode == 4 ? combiMvID / 1000 : d_.floor.AsymActiveCode;
    s.flip = d_.floor.FloorFlip;
    for (int p = 1; p <= 2; ++p) {
        const Part& P = p == 1 ? A : B;
        routines::SplitPartState& out = p == 1 ? s.a : s.b;
        out.formID = P.formID;
        out.rotation = P.rotation;
        out.arrangement = P.arrangement;
        for (int j = 1; j <= 8; ++j) {
            out.places[j] = P.dancers[j];
            out.couples[j] = engine::CodeCouple(d_.floor.DancerCodes[j]);
        }
    }
    return routines::SplitRecordText(s);
}

// Part B of kind 3 gives "[3B] " in front of the text, and both parts give "[3M] ".
QString SplitSquare::LineText(const QString& text) const {
    // "[" + the kind of split + "A] ", "B] " (the part that dances) or "M] " (both) in front.
    const QString prefix = u'[' + QString::number(splitKind) +
                           (CallingMode == 1 ? QStringLiteral("A] ") : CallingMode == 2 ? QStringLiteral("B] ") : QStringLiteral("M] "));
    // A COMBI pair: the first call's short name, then the second's.
    if (CallingMode == 3 && combiMvID > 0) return prefix + ZMLab.Caption() + QStringLiteral(" / ") + d_.CallName;
    QString t = text;
    // "ALL" is dropped when a single part dances, since the prefix already says who is called.
    if (CallingMode != 3 && t.startsWith(QLatin1String("ALL"))) t = t.mid(3);
    if (CallingMode == 1 || CallingMode == 2) {
        const Part& P = CallingMode == 1 ? A : B;
        int sum = 0;
        for (int j = 1; j <= 8; ++j)
            if (P.dancers[j] > 0) sum += engine::CodeSex(d_.floor.DancerCodes[j]);
        if (sum == 4) t = QStringLiteral("BS.") + t.trimmed();
        else if (sum == 8) t = QStringLiteral("GS.") + t.trimmed();
    }
    // The formation check that rejoins the square names no part, as the loaded line does not.
    return d_.CallName == kCheckFormation ? t : prefix + t;
}

// True means that the line is a split line, marked by "Z" at index 3, and not that restoring it
// worked; CancelFlag tells that. The dancers are placed unless a replay is running.
bool SplitSquare::ZInitMod(int line) {
    if (line < 0 || line >= d_.MList.ListCount()) return false;
    const QString R = routines::RoutineLineRecord(d_.MList.List(line));
    if (R.trimmed().isEmpty() || R.size() < 4 || R[3] != u'Z') return false;
    restoreRecord(R, line, d_.floor.ReplayFlag != -1);
    return true;
}

// Puts the split back as a record describes it. With place the dancers are laid on their slots,
// with draw they are shown as well, and parts replaces the record's two parts by ones already
// worked out. The record and both formations are checked before the window, the mode or the parts
// are touched, so a refusal leaves the split in use.
bool SplitSquare::restoreRecord(const QString& R, int line, bool place, bool draw, const std::pair<Part, Part>* parts) {
    const routines::SplitRecordRead read = routines::ReadSplitRecord(R);
    if (!read.state) {
        askMessage(line >= 0 ? routines::DamagedSplitLineMessage(line, read.badPosition)
                             : QStringLiteral("A split-square step is damaged at character %1.").arg(read.badPosition),
                   QStringLiteral("3061011"));
        CancelFlag = -1;
        return false;
    }
    const routines::SplitState& s = *read.state;
    const auto ra = record(s.a.formID), rb = record(s.b.formID);
    const auto sexA = ra ? SlotSexes(*ra, s.a.arrangement) : std::nullopt;
    const auto sexB = rb ? SlotSexes(*rb, s.b.arrangement) : std::nullopt;
    if (!ra || !rb || !sexA || !sexB) {
        const int missing = !ra ? s.a.formID : !rb ? s.b.formID : !sexA ? s.a.formID : s.b.formID;
        askMessage(QStringLiteral("Could not load formation %1 of the split square on routine line %2.")
                       .arg(missing)
                       .arg(line),
                   QStringLiteral("3031011"));
        CancelFlag = -1;
        return false;
    }
    if (!asym_->YFrame.Visible()) asym_->OpenAsymWindow();
    AsymWindowOpen = -1;
    CallingMode = static_cast<int16_t>(s.callingMode == 4 ? 3 : s.callingMode);
    {
        // A COMBI pair's line: merged mode with "COMBI" ticked.
        const int16_t keep = SuppressEvents;
        SuppressEvents = -1;
        clearPair();
        ZMCheck.setValue(s.callingMode == 4 ? 1 : 0);
        SuppressEvents = keep;
        ShowPairControls(ZMCheck, ZMLab, CallingMode == 3);
        // In a pair's record the field for this code holds the first call's number, which must not
        // be taken for actives.
        if (s.callingMode == 4) d_.floor.AsymActiveCode = 0;
    }
    splitKind = s.kind;
    lastSplitKind = s.kind;
    d_.actives.PairingFlag = s.pairingFlag;
    for (int k = 1; k <= 4; ++k) ZLab(k).setVisible(k != splitKind);
    showParts();
    shape = CallingMode == 1 ? splitKind : CallingMode == 2 ? splitKind + 4 : splitKind + 8;
    if (parts) {
        // Given parts take the place of the recorded ones, captions included; the record still
        // supplies the mode, the kind and the actives.
        A = parts->first;
        B = parts->second;
        A.newFormID = A.formID;
        B.newFormID = B.formID;
        const auto pa = record(A.formID), pb = record(B.formID);
        MLab(0).setCaption(pa ? caption(*pa, A.rotation) : QString());
        MLab(1).setCaption(pb ? caption(*pb, B.rotation) : QString());
    } else {
        A.formID = A.newFormID = s.a.formID;
        A.rotation = s.a.rotation;
        A.arrangement = s.a.arrangement;
        B.formID = B.newFormID = s.b.formID;
        B.rotation = s.b.rotation;
        B.arrangement = s.b.arrangement;
        for (int j = 1; j <= 8; ++j) {
            A.dancers[j] = s.a.places[j];
            B.dancers[j] = s.b.places[j];
        }
        MLab(0).setCaption(caption(*ra, A.rotation));
        MLab(1).setCaption(caption(*rb, B.rotation));
    }
    movedDancers = {};
    stepStart_.reset();
    if (place) {
        // The dancers on their slots: the part's record turned by its rotation, the sexes of its
        // arrangement and the couples the line names.
        engine::SquareDancers placed = d_.FloorDancers();
        // Dancer j with slot v gets place v of the formation turned by the part's rotation, the
        // sex of entry v - 1 and its own recorded couple. Entries of 0 belong to the other part
        // and are filled in its pass.
        for (int p = 1; p <= 2; ++p) {
            const routines::SplitPartState& ps = p == 1 ? s.a : s.b;
            const engine::FormationRecord& r = p == 1 ? *ra : *rb;
            const std::array<int, 8>& sexes = p == 1 ? *sexA : *sexB;
            for (int j = 1; j <= 8; ++j) {
                const int v = ps.places[j];
                if (v < 1) continue;
                const engine::FloorDancer at = engine::PlaceByFlip(r.dancer(v), ps.rotation);
                placed[j - 1] = {at.x, at.y, at.facing, engine::MakeDancerCode(sexes[v - 1], ps.couples[j], at.facing)};
            }
        }
        d_.floor.LayStartDancers(placed);
        // Both frames are equal, so the one-frame drawing below shows the dancers at rest.
        for (int k = 1; k <= 8; ++k) FrameBuffer.at(0, k) = FrameBuffer.at(1, k);
    }
    // Has to come before the recorded codes are set, because it works out the actives afresh and
    // would overwrite them.
    SetLabs();
    d_.ShowActives(QString::number(s.activeCode).rightJustified(4, u'0'));
    d_.floor.ActiveCode = static_cast<int16_t>(s.activeCode);
    if (CallingMode != 3) d_.floor.AsymActiveCode = static_cast<int16_t>(s.asymActiveCode);
    d_.FlipClick(static_cast<int16_t>(s.flip));
    d_.callPanel->CheckActs();
    if (place && draw) {
        d_.floor.CallFrames = 1;
        FrameIndex = 0;
        d_.floor.FloorState = 0;
        d_.StartTimer();
    }
    CancelFlag = 0;
    return true;
}

// Restores the line's start position and dances it. Clearing ReplayFlag stops the playing when the
// record cannot be read or restored.
void SplitSquare::PlayLine(int line) {
    if (line < 0 || line >= d_.MList.ListCount()) return;
    const QString R = routines::RoutineLineRecord(d_.MList.List(line));
    const routines::SplitRecordRead read = routines::ReadSplitRecord(R);
    CancelFlag = 0;
    // The line's split square is laid as recorded (not drawn: the step's animation follows), so
    // that each part dances from the places the line names, whichever line playing started on.
    if (!read.state || !restoreRecord(R, line, true, false) || CancelFlag) {
        d_.floor.ReplayFlag = 0;
        return;
    }
    danceRecord(read);
}

bool SplitSquare::ReplayRecord(const QString& record) {
    // Dances a recorded step from the dancers' present places and returns whether it started. A
    // record without a call number is refused.
    const routines::SplitRecordRead read = routines::ReadSplitRecord(record);
    CancelFlag = 0;
    if (!read.state || read.callID == 0) {
        CancelFlag = -1;
        return false;
    }
    // The parts are taken from where the dancers stand, not from the places the line recorded: a
    // call inserted or removed before this step may have moved them. A split already in use keeps
    // its parts, as when the caller switches to the other part; a new split is made again by the
    // line's kind, as the caller's click on its picture makes it.
    std::optional<std::pair<Part, Part>> parts;
    if (split() && splitKind == read.state->kind) parts = std::pair<Part, Part>{A, B};
    else parts = PartsWhereTheyStand(read.state->kind);
    // The dancers are not laid, and -1 says that there is no routine line to name in a message.
    if (!parts || !restoreRecord(record, -1, false, true, &*parts)) {
        CancelFlag = -1;
        return false;
    }
    danceRecord(read);
    return CancelFlag == 0;
}

std::optional<std::pair<Part, Part>> SplitSquare::PartsWhereTheyStand(int kind) const {
    // Partitions as Shells does but fills a pair of its own, so A, B and the floor stay as they
    // are. The result is empty for a kind outside 1 to 4, for a count other than four, or when one
    // half fits no formation.
    if (kind < 1 || kind > 4) return std::nullopt;
    std::pair<Part, Part> out;
    int count = 0;
    for (int j = 1; j <= 8; ++j) {
        const bool a = InPartA(kind, d_.floor.DancerX[j], d_.floor.DancerY[j]);
        out.first.dancers[j] = a ? j : 0;
        out.second.dancers[j] = a ? 0 : j;
        count += a ? 1 : 0;
    }
    if (count != 4) return std::nullopt;
    for (Part* P : {&out.first, &out.second}) {
        const std::optional<FoundPart> f = FindPart(d_.FloorFormations(), dancersOf(*P));
        if (!f) return std::nullopt;
        P->formID = P->newFormID = f->formID;
        P->rotation = f->rotation;
        P->arrangement = f->arrangement;
        for (int j = 1; j <= 8; ++j) P->dancers[j] = f->match.slotOf[j];
    }
    return out;
}

void SplitSquare::danceRecord(const routines::SplitRecordRead& read) {
    // The call number decides what is danced: 0 nothing, 998 and 999 a rejoin, other numbers from
    // 991 on a turn, and lower ones a call. The rejoin numbers must be tested first, since they
    // would also pass as turns.
    const int C = read.callID;
    if (C == 0) {
        d_.floor.ReplayFlag = 0;
        return;
    }
    if (C == 998 || C == 999) {
        // The key for the rejoin table is built from newFormID, so both parts have to name the
        // formation they stand in.
        A.newFormID = A.formID;
        B.newFormID = B.formID;
        if (C == 999) ZTransform();
        else ZEndForm();
        if (CancelFlag) d_.floor.ReplayFlag = 0;
        return;
    }
    if (C >= 991) {
        // Number 993 is turn 3. The replay flag is cleared afterwards, not before, because Play
        // would otherwise write the turn as a new line.
        ZTurn(C - 990);
        d_.floor.ReplayFlag = 0;
        return;
    }
    d_.floor.CallSource = 0;
    routine_->SetPositionedFromList(0);
    if (read.state->callingMode == 4) {
        // The pair's first call is stored (part A), then the line's call dances both.
        ZCall(read.state->asymActiveCode * 1000 + A.formID);
        // combiMvID still at 0 means that no first call was stored; the second would then be taken
        // for the first.
        if (CancelFlag || combiMvID == 0) {
            d_.floor.ReplayFlag = 0;
            return;
        }
        ZCall(C * 1000 + B.formID);
        if (CancelFlag) d_.floor.ReplayFlag = 0;
        return;
    }
    // With both parts active, part A's formation completes the number; ZCall uses just the call
    // from it.
    const Part& P = CallingMode == 2 ? B : A;
    ZCall(C * 1000 + P.formID);
    if (CancelFlag) d_.floor.ReplayFlag = 0;
}

}  // namespace split
