/*
 * Lets one part of a twelve-dancer rectangle formation, the outer eight or the centre four, be
 * called as a square, by fitting it to a square formation and lending it the centre-eight members
 * (CTMap, CTFormID, CTSexes, the labels' look). ZStart reads the split code and offers the parts,
 * a click on a part places or restores it, and ZGetForm follows the dancers after a call or joins
 * the twelve again. HexCallingMode tells which part is called, and each part's state is kept as
 * text for switching back. ZStart or ZInitMod must have filled zcode before a part can be chosen.
 */
#include "modes/rectsplit/RectSplit.h"

#include "engine/FindForm.h"
#include "engine/HexDisp.h"
#include "modes/RoutinePort.h"
#include "modes/centre8/CentreEight.h"
#include "engine/HexState.h"
#include "engine/SquareState.h"
#include "platform/db/TableCursor.h"
#include "routines/HexRoutine.h"
#include "routines/RoutineFormat.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>

namespace rectsplit {

namespace {

using centre8::LabelLook;
// More than a colour: the click handlers refuse a label whose back colour is Grey, so painting a
// label with it disables the label.
constexpr uint32_t Grey = 0xE8D8D8;
constexpr const char* LostSplit = "could not find Split Formation!";

// The split actives labels and the square's centre-eight labels they mirror.
constexpr std::array<int, 12> MirroredLabels{3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 15, 20};

// Positions count from 1, as in the routine records. A position outside the text reads as a blank,
// so a short or empty record fails a letter test instead of failing the access.
QChar At(const QString& t, int pos) { return pos >= 1 && pos <= t.size() ? t[pos - 1] : QChar(u' '); }

void Flat(platform::ui::Label& l, const QString& caption, double left, double top, double width, double height) {
    l.setCaption(caption);
    l.setAlignment(2);
    l.setBorderStyle(1);
    l.setBackColor(Display::Available);
    l.setFontSize(6);
    l.Move(left, top, width, height);
}

// Cuts or pads to exactly the width, so the fields that follow in a record keep their columns:
// "ab" at width 4 becomes "ab" and two blanks.
QString Fixed(const QString& t, int width) { return t.left(width).leftJustified(width, u' '); }

}  // namespace

// The two part values also serve as indices of ZSelect and ZForm and as the argument of
// SplitPartCaption.
bool RectSplit::on() const { return hex_.floor.HexCallingMode == OuterPart || hex_.floor.HexCallingMode == CentrePart; }

// Hands out the stored text itself, so callers assign and clear the state through it. A value
// other than OuterPart reaches the centre four's state.
QString& RectSplit::partState(int part) { return part == OuterPart ? outerState_ : centreState_; }
QString& RectSplit::shiftCode() { return shift_; }

// ---- Set-up ------------------------------------------------------------------------------------------

void RectSplit::build() {
    HexDisp& h = hex_;
    // The part choice in the actives frame's caption row, and from the centre-eight frame.
    Flat(h.ZSelect(4), routines::SplitPartCaption(4), 700, 10, 320, 175);
    Flat(h.ZSelect(5), routines::SplitPartCaption(5), 1040, 10, 320, 175);
    h.ZSelect(4).setToolTipText(QStringLiteral("CALL THE OUTER EIGHT AS A SQUARE"));
    h.ZSelect(5).setToolTipText(QStringLiteral("CALL THE CENTRE FOUR AS A SQUARE"));
    // Labels 44 and 33 offer the same choice as 4 and 5, but from inside the centre-eight frame.
    platform::ui::PutIn(h.ZSelect(44), h.CTFrame);
    platform::ui::PutIn(h.ZSelect(33), h.CTFrame);
    Flat(h.ZSelect(44), QStringLiteral("O8"), 700, 10, 320, 175);
    Flat(h.ZSelect(33), QStringLiteral("C4"), 1040, 10, 320, 175);
    // The split frame over the actives frame.
    h.ZFrame.setCaption(QStringLiteral("NORMAL"));
    h.ZFrame.setBackColor(0xF0F0F0);
    h.ZFrame.Move(4290, 60, 1410, 2085);
    h.ZFrame.setVisible(false);
    const double ax = 60, aw = 630, ah = 170, step = 182, atop = 210;
    // Grid of the split frame: row 1, column 1 lies at left 60 + 660 = 720 and top 210 + 182 =
    // 392.
    auto cell = [&](platform::ui::Label& l, const QString& caption, int row, int col) {
        Flat(l, caption, ax + col * (aw + 30), atop + row * step, aw, ah);
    };
    cell(h.ZActLab(0), routines::SplitActCaption(0), 0, 0);
    h.ZActLab(0).setToolTipText(QStringLiteral("JOIN THE PARTS AGAIN"));
    platform::ui::PutIn(h.HxArkLab(2), h.ZFrame);
    h.HxArkLab(2).Move(ax + aw + 30, atop, aw, ah);
    cell(h.ZActLab(2), routines::SplitActCaption(2), 1, 0);
    for (int i : {3, 6, 7}) platform::ui::PutIn(h.ZSelect(i), h.ZFrame);
    // Shares its cell with ZActLab(2), just as ZSelect(3) and ZSelect(6) share the next one. ZSync
    // shows one label of each pair, depending on the part being called.
    cell(h.ZSelect(7), routines::SplitPartCaption(5), 1, 0);
    cell(h.ZSelect(3), QStringLiteral("OUT 8"), 1, 1);
    cell(h.ZSelect(6), routines::SplitPartCaption(5), 1, 1);
    const int layout[7][2] = {{3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}, {15, 20}};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 2; ++c) cell(h.ZActLab(layout[r][c]), routines::SplitActCaption(layout[r][c]), r + 2, c);
    Flat(h.ZLab, QStringLiteral("X"), 1180, 10, 180, 175);
    h.ZLab.setToolTipText(QStringLiteral("CANCEL THE SPLIT"));
    // "SPLIT FORMATION" inside the formation panel: each part's formation.
    h.ZFFrame.setCaption(QStringLiteral("SPLIT FORMATION"));
    h.ZFFrame.setBackColor(0xF0F0F0);
    h.ZFFrame.Move(0, 0, 4200, 885);
    h.ZFFrame.setVisible(false);
    for (int part : {4, 5}) {
        const double top = 230 + (part - 4) * 280;
        Flat(h.ZFLab(part), routines::SplitPartCaption(part), 90, top, 600, 230);
        Flat(h.ZForm(part), QString(), 750, top, 3350, 230);
        h.ZForm(part).setAlignment(0);
        h.ZForm(part).setFontSize(7);
    }
    // Hidden until a formation with a split code arrives: ZShow(1) brings up 4, 5, 33 and 44, and
    // ZSync chooses among 3, 6 and 7.
    for (int i : {3, 4, 5, 6, 7, 33, 44}) h.ZSelect(i).setVisible(false);
    h.ZSelect.on(&platform::ui::Label::onClick, [this](int i) { onZSelectClick(static_cast<int16_t>(i)); });
    h.ZActLab.on(&platform::ui::Label::onClick, [this](int i) { onZActLabClick(static_cast<int16_t>(i)); });
    h.ZLab.onClick = [this] { onZLabClick(); };
}

// ---- Values of the floor ----------------------------------------------------------------------------

Cells RectSplit::cells() const {
    const engine::FloorEngine& fl = hex_.floor;
    Cells c;
    for (int k = 1; k <= 12; ++k) {
        const QString& code = fl.DancerCodes[k];
        // An ID for which no digit is found is entered as '0', so each cell has a character to
        // compare.
        const QString digit = engine::HexRotNum(QString::number(fl.DancerIDs[k]));
        c[k] = {fl.DancerX[k], fl.DancerY[k], engine::CodeFacing(code), engine::CodeSex(code),
                digit.isEmpty() ? QChar(u'0') : digit[0]};
    }
    return c;
}

// The text travels through the global MessageText, which the routine's SetMod results are also
// read from; a message between SetMod and that reading would replace the step's text.
void RectSplit::tell(const QString& text) {
    MessageText = text;
    MessageCode = QStringLiteral("3041011");
    messageBoxOn();
}

// ---- Preparing the choice ---------------------------------------------------------------------------

void RectSplit::ZStart() {
    // Prepares the choice for the formation now on the floor. Nothing is placed yet; that waits
    // for the click on a part.
    HexDisp& h = hex_;
    // A higher calling mode means that a part or another special mode is in use, and its state
    // must not be cleared here.
    if (h.floor.HexCallingMode > 1) return;
    zcode.reset();
    // Without a code there are two cases: an empty reason means the formation simply has no split,
    // a filled one means that its code could not be read.
    const ZCodeReading z = ReadZCode(h.formation.ZCode);
    if (!z.code) {
        ZShow(0);
        for (int i : {44, 33}) h.ZSelect(i).setVisible(false);   // nothing to choose from the centre eight's frame
        if (!z.why.isEmpty())   // a damaged row offers no split and says why
            tell(QStringLiteral("The split code of formation %1 %2 (character %3): the formation cannot be split.")
                     .arg(h.formation.FormID)
                     .arg(z.why)
                     .arg(z.position));
        return;
    }
    zcode = z.code;
    // Remembered as the formation to return to when the parts are joined before a call has been
    // made.
    restFormID = h.formation.FormID;
    // A part without a formation number stays grey, which blocks its labels in both frames.
    const uint32_t outer = zcode->outerFormID > 0 ? Display::Available : Grey;
    const uint32_t centre = zcode->centreFormID > 0 ? Display::Available : Grey;
    h.ZSelect(4).setBackColor(outer);
    h.ZSelect(44).setBackColor(outer);
    h.ZSelect(3).setBackColor(outer);
    for (int i : {5, 6, 7, 33}) h.ZSelect(i).setBackColor(centre);
    // States left from an earlier split must go, or switching parts would restore places that
    // belong to another formation.
    for (int part : {4, 5}) {
        h.ZForm(part).setCaption(QString());
        partState(part).clear();
    }
    shiftCode().clear();
    SplitCalled = false;
    for (int i : {0, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 15}) h.ZActLab(i).setBackColor(Grey);
    h.ZActLab(0).setTag(QString());
    h.HxArkLab(2).setBackColor(Grey);
    SplitMembers.fill(0);
    ZShow(1);
}

// Mode 0 takes the split display away, mode 1 shows the part choice, and another mode lays the two
// split frames over the panels beneath.
void RectSplit::ZShow(int mode) {
    HexDisp& h = hex_;
    if (mode == 0) {
        h.ZFrame.setVisible(false);
        h.ZFFrame.setVisible(false);
        SplitCalled = false;
        // The choice from the centre eight's frame stays while the formation has a split.
        for (int i : {4, 5}) h.ZSelect(i).setVisible(false);
        return;
    }
    if (mode == 1) {
        h.onTTabClick(1);
        h.ZSelect(4).setVisible(true);
        h.ZSelect(5).setVisible(true);
        h.ZSelect(44).setVisible(true);
        h.ZSelect(33).setVisible(true);
        // Takes a leftover selection back while leaving the grey labels disabled. A caller that
        // wants a part shown as selected must colour it after this call.
        for (int i : {4, 5, 6, 7})
            if (h.ZSelect(i).BackColor() != Grey) h.ZSelect(i).setBackColor(Display::Available);
        return;
    }
    h.ZFrame.setVisible(true);
    h.ZFrame.ZOrder(0);
    h.ZFFrame.setVisible(true);
    h.ZFFrame.ZOrder(0);
}

// ---- Choosing a part --------------------------------------------------------------------------------

void RectSplit::onZSelectClick(int16_t index) {
    HexDisp& h = hex_;
    // A split may not start while a label is edited or the floor is busy, for instance during the
    // glide that ZGetForm marks with state 5.
    if (LabelEditOn || h.floor.FloorState > 0) return;
    if (!h.ZSelect.exists(index) || h.ZSelect(index).BackColor() == Grey) return;
    switch (index) {
    case 3: case 4:
        ZSelectClick(OuterPart);
        // ZSelectClick may have given up and reset the mode, so the outer eight are shown as
        // actives only if a part is really on.
        if (on()) h.ZActLab(2).setBackColor(Display::Selected);
        break;
    case 5: case 6:
        ZSelectClick(CentrePart);
        break;
    // Not a part choice but an actives choice of the centre four, hence passed on as actives label
    // 3.
    case 7:
        onZActLabClick(3);
        break;
    case 33: case 44:
        if (centre_->active()) centre_->onCtActLabClick(16);   // out of the centre-eight mode first
        if (centre_->active()) return;                   // the centre eight stand in no rectangle formation
        ZSelectClick(index == 44 ? OuterPart : CentrePart);
        if (index == 44 && on()) h.ZActLab(2).setBackColor(Display::Selected);
        break;
    default: return;
    }
    if (on()) h.ZActLab(0).setBackColor(Display::Available);
}

// Switches to a part. One already placed in this split comes back from its kept state, with the
// calls made since; otherwise ZInit fits the parts anew.
void RectSplit::ZSelectClick(int16_t part) {
    HexDisp& h = hex_;
    if (part != OuterPart && part != CentrePart) return;
    if (!zcode || h.ZSelect(part).BackColor() == Grey) return;
    if ((part == OuterPart ? zcode->outerFormID : zcode->centreFormID) == 0) return;
    const bool wasOn = on();
    if (wasOn && !partState(part).isEmpty()) {
        h.floor.HexCallingMode = part;
        restoreFrom(part);
    } else {
        // Set before ZInit, which reads the chosen part from it and puts it back to 0 when the fit
        // fails.
        h.floor.HexCallingMode = part;
        if (!ZInit()) return;
    }
    for (int i : {4, 5})
        if (h.ZSelect(i).BackColor() != Grey) h.ZSelect(i).setBackColor(Display::Available);
    h.ZSelect(part).setBackColor(Display::Selected);
    // Labels 6 and 7 stand for the centre four and label 3 for the outer eight inside the split
    // frame, so they follow the colours of 5 and 4.
    h.ZSelect(6).setBackColor(h.ZSelect(5).BackColor());
    h.ZSelect(7).setBackColor(h.ZSelect(5).BackColor());
    h.ZSelect(3).setBackColor(h.ZSelect(4).BackColor());
    // The step recorded next starts from the part chosen.
    routine_->SetMod(0, 0);
    h.StateRecord = MessageText;
    if (h.floor.ReplayFlag == -1) return;   // a routine line is being positioned or played
    for (int i = 0; i <= 2; ++i) h.HxArkLab(i).setBackColor(h.hexActives.arky ? Display::Selected : Display::Available);
    // Label 17 selects the whole part; the centre four then need label 3 as well. Both clicks come
    // before ZSync, which copies the resulting label colours.
    centre_->CTActClick(17);
    if (part == CentrePart) centre_->CTActClick(3);
    ZSync();
    ZMarkActs(-1);
    ZShow(2);
}

// The part's kept state back into the centre-eight members.
void RectSplit::restoreFrom(int part) {
    // A state that cannot be read leaves the members as they were.
    HexDisp& h = hex_;
    const QString& state = partState(part);
    const std::optional<PartState> p = ReadPartState(state);
    if (!p) return;
    centre_->CTFormID = static_cast<int16_t>(p->formID);
    centre_->CTArrangement = static_cast<int16_t>(p->arrangement);
    centre_->CTRotation = static_cast<int16_t>(p->rotation);
    centre_->CTSexes.fill(0);
    // The sexes follow the 21 fixed characters, at positions 22 to 25. A state without them leaves
    // the sexes at 0.
    for (int k = 1; k <= 4 && 21 + k <= state.size(); ++k) centre_->CTSexes[k] = static_cast<int16_t>(At(state, 21 + k).digitValue());
    h.floor.CTMap.fill(0);
    SplitMembers.fill(0);
    for (int k = 1; k <= 8; ++k) {
        const int n = p->map[k];
        if (n < 1 || n > 12) continue;
        h.floor.CTMap[k] = static_cast<int16_t>(n);
        // The value -1 has all bits set, so it passes the mask test of ZMarkActs; the opposite
        // cell is marked along with it.
        SplitMembers[n] = SplitMembers[centre8::OppositeCell(n)] = -1;
    }
    partActives();
}

// Brings actives, active code and callable calls in line with the members, so CTMap and CTSexes
// must be set before it runs. ZInit takes the same steps but works out the code itself.
void RectSplit::partActives() {
    centre_->CTGetActs();
    centre_->CTGetCode();
    centre_->CTMarkCalls();
    centre_->CTCheckActs();
}

// ---- Placing the parts ------------------------------------------------------------------------------

bool RectSplit::takeFit(int part, int formID, const PartFit& fit) {
    // Makes a fitted square the current centre-eight formation and keeps it as the part's state.
    // It returns false before changing either when the formation or its group cannot be opened.
    HexDisp& h = hex_;
    const std::optional<engine::FormationRecord> sq = centre_->square(formID);
    if (!sq) return false;
    Tables& logo = tables();
    // GroupOpen reports failure through this global. It is cleared for the call and then put back,
    // so a cancel already pending for the caller is not lost.
    const int16_t keep = CancelFlag;
    CancelFlag = 0;
    logo.GroupOpen(static_cast<int16_t>(sq->fgroup()));
    const bool group = CancelFlag == 0;
    CancelFlag = keep;
    if (!group) return false;
    centre_->CTFormID = static_cast<int16_t>(formID);
    centre_->CTRotation = static_cast<int16_t>(fit.rotation);
    // A fit without an arrangement keeps the one in force.
    if (fit.arrangement > 0) centre_->CTArrangement = static_cast<int16_t>(fit.arrangement);
    centre_->CTSexes.fill(0);
    for (int s = 1; s <= 4; ++s) centre_->CTSexes[s] = static_cast<int16_t>(fit.sexes[s]);
    h.floor.CTMap.fill(0);
    for (int s = 1; s <= 8; ++s) h.floor.CTMap[s] = static_cast<int16_t>(fit.map[s]);
    // The outer eight are named as a formation of their group, the centre four by their type
    // (their formation's name where it has no type).
    QString caption = sq->Name.trimmed();
    if (part == OuterPart) caption += u' ' + logo.FmGData.text("Name").trimmed();
    else if (const QString type = typeName(formID); !type.isEmpty()) caption = type;
    h.ZForm(part).setCaption(caption);
    PartFit kept = fit;
    // The state stores the arrangement actually in use, since the fit may carry none; a later
    // restore would otherwise lose it.
    kept.arrangement = centre_->CTArrangement;
    partState(part) = PartStateText(formID, kept);
    return true;
}

// Fits one part to its square formation and records it through takeFit. The shifted places serve
// the comparison; the dancers on the floor are not moved here.
bool RectSplit::placePart(int part, std::array<int, 2> shift) {
    HexDisp& h = hex_;
    SplitMembers.fill(0);
    ZMarkActs(0);
    const bool centreFour = part == CentrePart;
    const int formID = centreFour ? zcode->centreFormID : zcode->outerFormID;
    const Cells c = cells();
    const std::vector<PartPlace> places = SplitPlaces(*zcode, centreFour, shift, c);
    for (const PartPlace& p : places) SplitMembers[p.cell] = -1;
    const std::optional<engine::FormationRecord> sq = centre_->square(formID);
    if (!sq) {
        h.VBeep(1);
        return true;   // the part stays chosen without being placed
    }
    const int flip = h.floor.FloorFlip;
    // The floor's own flip is offered first and the next quarter second: with flip 3 the
    // candidates are 3 and 0.
    const PartFit fit = FitPart(*sq, places, c, {flip, (flip + 1) % 4}, centreFour);
    if (!fit.ok || !takeFit(part, formID, fit)) return false;
    if (!centreFour && shiftCode() != QStringLiteral("4")) {
        // The shift is recorded as opening (+) when the listed cells moved towards the middle.
        bool closing = true;
        if (!places.empty()) {
            const PartPlace& p = places.front();
            const int before = shift[0] != 0 ? c[p.cell].x : c[p.cell].y;
            const int after = shift[0] != 0 ? p.x : p.y;
            // 3200 is the middle of the floor. A cell going from 2200 to 2700 comes from 1000 to
            // 500 away, so the flag is true; from 2200 to 1700 it is false. The first place speaks
            // for the whole part.
            closing = std::abs(after - 3200) < std::abs(before - 3200);
        }
        shiftCode() = ShiftCode(shift[0], shift[1], h.floor.CurrentFormID, closing);
    }
    return true;
}

// Places both parts from the split code, for the mode already set by ZSelectClick. On failure the
// mode is back at 0 and the frames and marks are gone.
bool RectSplit::ZInit() {
    HexDisp& h = hex_;
    const int chosen = h.floor.HexCallingMode;
    shiftCode().clear();
    const int other = chosen == OuterPart ? CentrePart : OuterPart;
    const bool otherThere = h.ZSelect(other).BackColor() != Grey && (other == OuterPart ? zcode->outerFormID : zcode->centreFormID) > 0;
    if (!otherThere) shiftCode() = chosen == OuterPart ? QStringLiteral("5") : QStringLiteral("4");
    const std::array<int, 2> shift = GapShift(*zcode, h.floor.FloorFlip);
    std::vector<int> order;
    if (otherThere) order.push_back(other);
    // The chosen part must come last: both parts are written into the same centre-eight members,
    // and what the last one leaves there is what gets called. The other is placed as well so that
    // its state exists when the user switches.
    order.push_back(chosen);
    for (int part : order) {
        if (!placePart(part, shift)) {
            h.floor.HexCallingMode = 0;
            h.ZFrame.setVisible(false);
            h.ZFFrame.setVisible(false);
            ZMarkActs(0);
            tell(QStringLiteral("could not find split formation!"));
            return false;
        }
    }
    // The members are the chosen part's.
    SplitMembers.fill(0);
    for (int s = 1; s <= 8; ++s) {
        const int n = h.floor.CTMap[s];
        if (n >= 1 && n <= 12) SplitMembers[n] = -1;
    }
    centre_->CTGetActs();
    // Thousands hold the arrangement plus one, and the centre four add 300: arrangement 1 gives
    // 2000 for the outer eight and 2300 for the centre four.
    centre_->CTActiveCode = static_cast<int16_t>((centre_->CTArrangement + 1) * 1000 + (chosen == CentrePart ? 300 : 0));
    centre_->CTMarkCalls();
    centre_->CTCheckActs();
    return true;
}

// ---- The split frame --------------------------------------------------------------------------------

void RectSplit::onZActLabClick(int16_t index) {
    HexDisp& h = hex_;
    if (LabelEditOn || h.floor.FloorState > 0 || !h.ZActLab.exists(index) || h.ZActLab(index).BackColor() == Grey) return;
    if (index == 0) {
        // The tag begins with the three-digit number of the rectangle found by ZGetForm, so
        // "012/..." gives 12. An empty tag gives 0.
        int F = h.ZActLab(0).Tag().left(3).toInt();
        // With no rectangle found, the formation before the split still holds as long as no call
        // was made; after a call the number in the formation list's tag is used.
        if (F == 0) F = restFormID > 0 && !SplitCalled ? restFormID : h.FormList.Tag().toInt();
        // The minus sign tells ZGetForm that this is a request to join and not the end of a call.
        if (F > 0) ZGetForm(static_cast<int16_t>(-F));
        return;
    }
    if (!on()) return;
    if (h.floor.HexCallingMode == OuterPart) {
        // In the split frame, label 2 stands for the whole outer eight, which the centre-eight
        // labels know as 17.
        centre_->CTActClick(index == 2 ? 17 : index);
    } else {
        // A second click on the selected label 5 takes it back and returns to the whole centre
        // four by way of label 3.
        if (index == 5 && centre_->look[5] == LabelLook::Selected) {
            centre_->look[5] = LabelLook::White;
            index = 3;
        }
        if (index == 3) {
            centre_->CTActClick(17);
            centre_->CTActClick(3);
        } else {
            centre_->CTActClick(index);
        }
    }
    ZSync();
    centre_->CTActMark(-1);
    ZMarkActs(-1);
}

// Carries the centre-eight labels over to the split frame, so it must run after the actives have
// changed and before the frame is relied on.
void RectSplit::ZSync() {
    HexDisp& h = hex_;
    for (int i : MirroredLabels) {
        h.ZActLab(i).setBackColor(h.CtActLab(i).BackColor());
        // Shown without regard to the part at first; the lines below hide those that do not belong
        // to it, so this loop has to come first.
        h.ZActLab(i).setVisible(true);
    }
    h.HxArkLab(2).setBackColor(h.HxArkLab(0).BackColor());
    h.ZActLab(14).setBackColor(Grey);
    const bool outer = h.floor.HexCallingMode == OuterPart;
    h.ZSelect(3).setVisible(!outer);
    h.ZSelect(6).setVisible(outer);
    h.ZActLab(2).setVisible(outer);
    h.ZSelect(7).setVisible(!outer);
    h.ZActLab(5).setVisible(!outer);
    h.ZActLab(3).setCaption(routines::SplitActCaption(3));
    if (!outer) {
        h.ZActLab(4).setVisible(false);
        h.ZActLab(3).setVisible(false);
    }
    if (outer && centre_->look[0] == LabelLook::Selected) h.ZActLab(2).setBackColor(Display::Selected);
    else if (outer) h.ZActLab(2).setBackColor(Display::Available);
    // The part's actives text names the part.
    QString text = centre_->ActivesText.trimmed();
    const int space = text.indexOf(u' ');
    // The first word is replaced by the part's caption. The added blank lets " CT " match even as
    // the last word: for the centre four, "AA CT BB" leaves " BB " and "AA CT" leaves a single
    // blank.
    QString rest = space >= 0 ? text.mid(space) + u' ' : QStringLiteral(" ");
    if (!outer && rest.startsWith(QStringLiteral(" CT "))) rest = rest.mid(3);   // the centre four are the CT
    text = routines::SplitPartCaption(h.floor.HexCallingMode) + rest;
    centre_->ActivesText = text;
    h.KLab(0).setCaption(text.trimmed());
    centre_->CTMarkCalls();
    centre_->CTCheckActs();
}

// A mask of -1 marks the members of the part, and 0 clears the marks without forgetting who the
// members are.
void RectSplit::ZMarkActs(int mask) {
    std::array<bool, 13> marks{};
    for (int c = 1; c <= 12; ++c) marks[c] = (mask & SplitMembers[c]) != 0;
    hex_.DrawMarks(marks);
}

// ---- After a call -----------------------------------------------------------------------------------

void RectSplit::ZGetForm(int16_t endFormID) {
    // Runs at the end of a call with the called part's new formation, on a request to join with a
    // negative number, and once more when the glide has ended.
    HexDisp& h = hex_;
    engine::FloorEngine& fl = h.floor;
    const bool request = endFormID < 0;
    endFormID = static_cast<int16_t>(std::abs(endFormID));
    // State 5 is set further down for the glide onto the rectangle's places, so arriving here with
    // it means that the glide is over and the join can be completed.
    if (fl.FloorState == 5) {
        fl.FloorState = 0;
        finish();
        return;
    }
    if (!request) SplitCalled = true;
    spreadCentreLine(endFormID);
    // The twelve as a rectangle formation?
    engine::HexFindFormInput in;
    const engine::HexDancers now = h.HexFloorDancers();
    for (int k = 0; k < 12; ++k) in.dancers[static_cast<size_t>(k)] = now[static_cast<size_t>(k)];
    const std::vector<engine::FormationRecord> rows = engine::LoadHexFormations(tables().HexFmData);
    const engine::FindFormResult found = engine::HexFindForm(rows, in);
    h.ZActLab(0).setBackColor(Grey);
    h.ZActLab(0).setTag(QString());
    const bool recognised = WholeRectangleRecognised(found.FlipIncrement, found.FormID, found.mapping, fl.CurrentFormID);
    if (recognised) {
        h.ZActLab(0).setBackColor(Display::Available);
        // onZActLabClick reads the number back from the first three characters, hence the padding:
        // formation 7 is written as "007/" followed by the mapping.
        h.ZActLab(0).setTag(QString::number(found.FormID % 1000).rightJustified(3, u'0') + u'/' + found.mapping);
        // Without a request or an armed join, a recognised rectangle merely enables the join
        // label, and the part goes on being called below.
        if (request || SplitResolveArmed) {
            // The dancers glide onto the formation's places (or stand on them already).
            resolveFormID_ = found.FormID;
            resolveFlip_ = found.FlipIncrement;
            fl.CurrentFormID = found.FormID;
            const engine::FormationRecord* rec = engine::FindRecord(rows, found.FormID);
            // A mapping of zeros alone means that the dancers already stand on their places, so no
            // glide is needed.
            bool exact = found.mapping.count(u'0') == found.mapping.size();
            if (exact || !rec || found.mapping.size() < 12) {
                finish();
                return;
            }
            fl.XClear();
            for (int i = 1; i <= 12; ++i) {
                // The mapping holds two digits for each of dancers 1 to 6; dancers 7 to 12 use the
                // same pairs plus 6, wrapped at 12. With "020304050601" dancer 1 goes to slot 2
                // and dancer 8 to 3 + 6 = 9; dancer 12 goes to 1 + 6 = 7.
                int slot = i <= 6 ? found.mapping.mid((i - 1) * 2, 2).toInt() : found.mapping.mid((i - 7) * 2, 2).toInt() + 6;
                if (slot > 12) slot -= 12;
                if (slot < 1) slot = i;
                const engine::RecordDancer d = rec->dancer(slot);
                // A flip of 1 turns the record by a quarter on the 6400 floor: left 2200, top 3000
                // becomes x 3000, y 4200.
                const int tx = found.FlipIncrement == 1 ? d.top : d.left;
                const int ty = found.FlipIncrement == 1 ? 6400 - d.left : d.top;
                const int facing = engine::CodeFacing(fl.DancerCodes[i]);
                const FrameCell from{fl.DancerX[i], fl.DancerY[i], static_cast<int16_t>(facing)};
                FrameBuffer.at(0, i) = from;
                for (int f = 1; f <= 3; ++f) {
                    const FrameCell prev = FrameBuffer.at(f - 1, i);
                    FrameBuffer.at(f, i) = FrameCell{static_cast<int16_t>(prev.x + (tx - from.x) / 4),
                                                     static_cast<int16_t>(prev.y + (ty - from.y) / 4), from.facing};
                }
                // Written exactly and not by another quarter step, because the division drops the
                // remainder: from 1000 to 1010 the steps of 2 reach only 1006 in frame 3.
                FrameBuffer.at(4, i) = FrameCell{static_cast<int16_t>(tx), static_cast<int16_t>(ty), from.facing};
            }
            h.QueuedCall = {};
            fl.CallFrames = 4;
            FrameIndex = 0;
            h.CallBeats = 1;
            fl.FloorState = 5;
            h.StartTimer();
            return;
        }
    }
    if (request) return;   // "ALL" while the twelve stand in no rectangle formation
    // The called part follows the dancers.
    fl.CurrentFormID = 0;
    const int part = fl.HexCallingMode;
    const bool centreFour = part == CentrePart;
    const std::optional<engine::FormationRecord> sq = centre_->square(endFormID);
    if (!sq) return;
    const Cells c = cells();
    const PartAfterCall after = PartPlacesAfterCall(*sq, fl.CTMap, c, centreFour);
    // If the places after the call came out turned, rotation 1 is offered first and 0 second,
    // otherwise the other way round.
    const int first = after.turned ? 1 : 0;
    const PartFit fit = FitPart(*sq, after.places, c, {first, 1 - first}, centreFour);
    if (!fit.ok || !takeFit(part, endFormID, fit)) {
        // The call is taken back: the floor, the part and the routine as they stood before it.
        centre_->refuse(QString::fromLatin1(LostSplit), QStringLiteral("3041011"), 2);
        return;
    }
    if (!centreFour && shiftCode() != QStringLiteral("4"))
        shiftCode() = ShiftCode(after.sy != 0 ? 0 : after.sx, after.sy, 0, after.sx >= 0 && after.sy >= 0);
    SplitMembers.fill(0);
    for (int s = 1; s <= 8; ++s)
        if (fit.map[s] >= 1) SplitMembers[fit.map[s]] = -1;
    // The actives are renewed before ZSync copies their colours, and both come before SetMod notes
    // the step with the part's new formation.
    partActives();
    ZSync();
    routine_->SetMod(centre_->CTFormID, 0);
    h.StateRecord = MessageText;
    ZMarkActs(-1);
}

// Empty when the formation is missing or its type field is not a number; takeFit then falls back
// to the formation's name.
QString RectSplit::typeName(int formID) const {
    const std::optional<engine::FormationRecord> sq = centre_->square(formID);
    if (!sq) return {};
    bool ok = false;
    const int type = sq->CTName.trimmed().toInt(&ok);
    return ok ? engine::TwoCoupleFormationName(type) : QString();
}

// Twelve standing in the centre band after a part call whose parts are of one formation type
// are spread apart before the whole rectangle is looked for.
void RectSplit::spreadCentreLine(int16_t endFormID) {
    HexDisp& h = hex_;
    engine::FloorEngine& fl = h.floor;
    std::array<std::array<int, 2>, 13> places{};
    for (int c = 1; c <= 12; ++c) places[c] = {fl.DancerX[c], fl.DancerY[c]};
    const QString type = typeName(endFormID);
    const bool outer = fl.HexCallingMode == OuterPart;
    // The called part counts with the type of its new formation. The other part has not been
    // called, so the caption it was given on placing supplies its type name.
    const std::optional<Spread> s =
        CentreLineSpread(places, outer ? type : h.ZForm(4).Caption(), outer ? h.ZForm(5).Caption() : type);
    if (!s) return;
    for (int c = 1; c <= 12; ++c) {
        fl.DancerX[c] = static_cast<int16_t>(s->places[c][0]);
        fl.DancerY[c] = static_cast<int16_t>(s->places[c][1]);
    }
    // The marks were drawn for the old positions, so they are cleared once the dancers have been
    // spread.
    ZMarkActs(0);
}

// The number is positive and the floor state still 5, which leads ZGetForm straight to finish.
void RectSplit::GlideEnded() { ZGetForm(static_cast<int16_t>(hex_.floor.CurrentFormID)); }

// Completes the join: the calling mode ends, the floor takes the flip of the rectangle found, and
// that formation is loaded as the current one.
void RectSplit::finish() {
    HexDisp& h = hex_;
    const int16_t formID = resolveFormID_ > 0 ? resolveFormID_ : h.floor.CurrentFormID;
    h.floor.HexCallingMode = 0;
    SplitResolveArmed = false;
    h.floor.FloorFlip = resolveFlip_;
    h.FlipClick(resolveFlip_);
    centre_->CTPrep(0);
    resolveFormID_ = 0;
    // EndPrep answers through this flag. It is cleared beforehand so that an older cancel is not
    // taken for a failure, and cleared again afterwards so that this one does not reach later
    // code.
    CancelFlag = 0;
    h.EndPrep(formID);
    if (CancelFlag) {
        CancelFlag = 0;
        h.VBeep(1);
        return;
    }
    h.GetFormation(formID);
    CancelFlag = 0;
    h.HxActClick(0);
    h.Repaint();   // the parts' marks go
}

// ---- Leaving ----------------------------------------------------------------------------------------

void RectSplit::ZCancel() {
    // Leaves the split by going back to the routine line after the last rectangle line, or by
    // asking for a command when there is none.
    HexDisp& h = hex_;
    if (!on()) return;
    // A part with a kept state is an unresolved split, so the user is asked first; the answer 7
    // leaves everything as it is.
    if (!partState(h.floor.HexCallingMode).isEmpty()) {
        if (askMessage(QStringLiteral("Unresolved Split Formation. Cancel will reset to the last known Rectangle Formation.") +
                           QStringLiteral("\r\n\r\nContinue?"),
                       QStringLiteral("3202124")) == 7)
            return;
    }
    const int count = h.MList.ListCount();
    const int sel = h.MList.ListIndex();
    if (count > 2) {
        // The last rectangle line above the one selected (above the end while none is).
        for (int line = (sel >= 0 ? sel : count) - 1; line >= 1; --line) {
            const QString r = routines::RoutineLineRecord(h.MList.List(line));
            if (At(r, 4) != u'H' || line + 1 >= count) continue;
            h.floor.HexCallingMode = 0;
            centre_->CTPrep(0);
            // The line wanted may be the one already selected: with 5 selected and a rectangle
            // line at 4, the target is 5 again. Clearing first makes the second setting a real
            // change.
            h.MList.setListIndex(-1);
            h.MList.setListIndex(line + 1);
            return;
        }
    }
    h.floor.HexCallingMode = 0;
    centre_->CTPrep(0);
    engine::Raise(h.events.commandWanted, int16_t{7});
}

// ---- Routine lines ----------------------------------------------------------------------------------

QString RectSplit::RecordText() {
    // Writes the split part of a routine record in fixed columns, to be read back by ZInitMod,
    // where three characters stand in front of it.
    HexDisp& h = hex_;
    std::array<bool, 21> selected{};
    for (int i : routines::kSplitFlagLabels)
        selected[static_cast<size_t>(i)] = h.ZActLab.exists(i) && h.ZActLab(i).BackColor() == Display::Selected;
    if (h.floor.HexCallingMode == OuterPart && centre_->look[0] == LabelLook::Selected) selected[0] = true;
    const int flags = SplitActivesNumber(selected);
    QString shift = shift_;
    if (shift == QStringLiteral("5")) shift = QStringLiteral("00000000");
    // Letter, part and arky take one character each, the actives four, the two states 21 each and
    // the shift eight. The sexes behind character 21 of a state are cut off here; ZInitMod derives
    // them again.
    return QStringLiteral("Z") + QString::number(h.floor.HexCallingMode) + (h.hexActives.arky ? u'1' : u'0') +
           QString::number(flags).rightJustified(4, u'0') + Fixed(outerState_, 21) + Fixed(centreState_, 21) +
           Fixed(shift, 8);
}

// Rebuilds floor, parts and actives from a stored split line. The tests come first, so a return of
// false leaves the split as it was.
bool RectSplit::ZInitMod(int16_t line) {
    HexDisp& h = hex_;
    const int count = h.MList.ListCount();
    if (line < 1 || line >= count) return false;
    const QString R = routines::RoutineLineRecord(h.MList.List(line));
    if (!routines::CheckHexRecord(R).ok || At(R, 4) != u'Z') return false;
    const int part = At(R, 5).digitValue();
    const std::optional<PartState> outer = ReadPartState(R.mid(10, 21));
    const std::optional<PartState> centreState = ReadPartState(R.mid(31, 21));
    if (!outer || !centreState) return false;
    const PartState& chosen = part == OuterPart ? *outer : *centreState;
    const std::optional<engine::FormationRecord> chosenSquare = centre_->square(chosen.formID);
    if (chosen.formID == 0 || !chosenSquare) return false;
    const QString next = line + 1 < count ? routines::RoutineLineRecord(h.MList.List(line + 1)) : QString();
    // A following rectangle line or W line means that the routine joins the parts next, so
    // ZGetForm may do it without a click on the join label.
    SplitResolveArmed = At(next, 4) == u'H' || At(next, 4) == u'W';

    // The split state of the record: the parts' states with their sexes, the outer eight's shift.
    if (h.CTFrame.Visible()) centre_->CTPrep(0);
    // Restores the sexes missing from the record: for k = 1 it reads character 6 as the place and
    // 7 as the rotation digit, and the first character of that digit's name is added. Dancers with
    // place 0 are skipped.
    auto withSexes = [](const QString& text) {
        QString t = text.left(21);
        if (t.trimmed().isEmpty()) return QString();
        for (int k = 1; k <= 4; ++k) {
            const QString pair = engine::HexRotName(QString(At(text, 5 + 2 * k)));
            if (At(text, 4 + 2 * k) != u'0' && !pair.isEmpty()) t += pair.left(1);
        }
        return t;
    };
    partState(OuterPart) = withSexes(R.mid(10, 21));
    partState(CentrePart) = withSexes(R.mid(31, 21));
    shiftCode() = R.mid(52, 8).trimmed();
    // Stands in for the split code of a formation, so that a click on the other part passes the
    // tests in ZSelectClick.
    zcode = ZCode{outer->formID, centreState->formID, -1, 0, {}, {}};
    // No rectangle from before the split is known here, so the join label must not return to an
    // older one.
    restFormID = 0;
    h.ZSelect(4).setBackColor(outer->formID > 0 ? Display::Available : Grey);
    h.ZSelect(5).setBackColor(centreState->formID > 0 ? Display::Available : Grey);
    for (int i : {6, 7}) h.ZSelect(i).setBackColor(h.ZSelect(5).BackColor());
    h.ZSelect(3).setBackColor(h.ZSelect(4).BackColor());
    for (int p : {OuterPart, CentrePart}) {
        const std::optional<engine::FormationRecord> sq = centre_->square(p == OuterPart ? outer->formID : centreState->formID);
        h.ZForm(p).setCaption(sq ? sq->Name.trimmed() : QString());
    }

    // Both parts on the floor where their states put them.
    const std::array<int, 2> gap = ShiftOfCode(R.mid(52, 8));
    engine::FloorEngine& fl = h.floor;
    for (const PartState* st : {&*outer, &*centreState}) {
        if (st->formID == 0) continue;
        const std::optional<engine::FormationRecord> sq = centre_->square(st->formID);
        if (!sq) continue;
        const bool isOuter = st == &*outer;
        for (int k = 1; k <= 8; ++k) {
            const int e = st->map[k];
            if (e < 1 || e > 12) continue;
            const engine::RecordDancer d = sq->dancer(k);
            // The square's coordinates are moved by 1000 onto the larger floor. Left 1200, top
            // 2000 gives 2200, 3000; turned by a quarter it gives 3000, 4200, and a facing of 28
            // becomes 36 % 32 = 4.
            int x = d.left + 1000, y = d.top + 1000, f = d.facing;
            if (st->rotation % 2 == 1) {
                x = d.top + 1000;
                y = 5400 - d.left;
                f = (d.facing + 8) % 32;
            }
            if (isOuter) {
                // The outer eight move apart from the middle by the gap, or together if it is
                // negative: with a gap of 200, x 4200 becomes 4400 and 2200 becomes 2000. The
                // centre four stay.
                x += x > 3499 ? gap[0] : -gap[0];
                y += y > 3499 ? gap[1] : -gap[1];
            }
            const QString ids = engine::HexRotName(QString(st->rotationDigit[k]));
            // The two digits go separately into the dancer code: 23 is passed on as 2 and 3.
            const int id = ids.left(2).toInt();
            fl.DancerX[e] = static_cast<int16_t>(x);
            fl.DancerY[e] = static_cast<int16_t>(y);
            fl.DancerIDs[e] = static_cast<int16_t>(id);
            fl.DancerCodes[e] = engine::MakeDancerCode(id / 10, id % 10, f);
            for (int fr : {0, 1}) FrameBuffer.at(fr, e) = FrameCell{fl.DancerX[e], fl.DancerY[e], static_cast<int16_t>(f)};
        }
    }
    // The formation number is the last three characters of the eight-character shift field.
    fl.CurrentFormID = static_cast<int16_t>(R.mid(57, 3).toInt());
    fl.HexCallingMode = static_cast<int16_t>(part);
    // Reads the kept state, so the states must have been set above, and also the mode, on which
    // the steps below depend.
    restoreFrom(part);
    SplitCalled = true;
    h.hexActives.arky = At(R, 6) == u'1';
    fl.ArkyLit = h.hexActives.arky;
    for (int i = 0; i <= 2; ++i) h.HxArkLab(i).setBackColor(h.hexActives.arky ? Display::Selected : Display::Available);
    // The actives of the record.
    centre_->CTActClick(17);
    if (const auto flags = routines::SplitFlagsOf(R.mid(6, 4).toInt())) {
        // The whole part was selected just before; the first flag is therefore skipped, and any
        // other usable flag found takes that selection back. Labels greyed for this formation stay
        // unselected even if the record names them.
        for (size_t j = 1; j < routines::kSplitFlagLabels.size(); ++j) {
            const int label = routines::kSplitFlagLabels[j];
            if ((*flags)[static_cast<size_t>(label)] && centre_->look[static_cast<size_t>(label)] != LabelLook::Greyed) {
                centre_->look[static_cast<size_t>(label)] = LabelLook::Selected;
                centre_->look[0] = LabelLook::White;
            }
        }
    }
    centre_->CTGetCode();
    // Puts the changed looks onto the centre-eight labels, from which ZSync then copies the
    // colours.
    centre_->Show();
    h.ZActLab(0).setBackColor(SplitResolveArmed ? Display::Available : Grey);
    h.ZActLab(0).setTag(QString());
    ZSync();
    ZShow(1);
    // ZShow(1) has just turned the selection back to available, so the part is coloured again
    // before the split frames are shown.
    h.ZSelect(part).setBackColor(Display::Selected);
    h.ZSelect(6).setBackColor(h.ZSelect(5).BackColor());
    h.ZSelect(3).setBackColor(h.ZSelect(4).BackColor());
    ZShow(2);
    h.Repaint();
    ZMarkActs(-1);
    h.StateRecord = QString();
    routine_->SetMod(0, 0);
    // Taken directly after SetMod, while MessageText still holds its text for the step.
    h.StateRecord = MessageText;
    return true;
}

}  // namespace rectsplit
