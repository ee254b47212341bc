// The STATE panel of the formation editors: a stored formation shown as a square of couples in
// the chosen arrangement, flip, positions and rotations, its groups and (square) the partner
// affiliation of the head and side boys.
#include "formation_editor/FormEditor.h"

#include "engine/RecognitionKeys.h"
#include "formation_editor/FormationRow.h"
#include "shell/Globals.h"
#include "platform/ui/MessageBox.h"
#include "shell/database/Tables.h"
#include "shell/database/BusyRead.h"

using formeditor::SelectedColour;
using formeditor::UnavailableColour;
using formeditor::White;

namespace {
platform::Connection& db() { return *tables().connection(); }
}  // namespace

// Nothing on the panel changes until the row has been read, so a failed read leaves the formation
// shown before. After that the order matters: the arrangement digit picks the pattern, pattern and
// sequences give each icon its sex and couple, and GetPartner needs both the finished pictures and
// the group tags.
void FormEditor::ShowState(int16_t formID) {
    const auto row = formeditor::ReadFormationRow(db(), traits, formID);
    if (!row) {
        // A blocked read returns without this message, which is kept for a read that was not
        // blocked and still gave no row.
        if (!ReadBlocked()) askMessage(QStringLiteral("Could not load formation"), QStringLiteral("6221011"));
        return;
    }
    for (int k = 1; k <= traits.arrangements; ++k)
        ArrDigits[k] = static_cast<int16_t>(formeditor::ArrangementDigit(traits, row->arrCode, k));
    // Only the index is clamped: ShownArrangement keeps its value, while a value of 0 reads digit
    // 1.
    ShownPattern = ArrDigits[std::clamp<int>(ShownArrangement, 1, traits.arrangements)];
    GetSequence();
    // The digit serves as a label index here, and that label's tag holds the pattern string.
    const QString pattern = ArrLab(ShownPattern).Tag();
    const formeditor::Spots spots = formeditor::CoupleSpots(traits, pattern, BoySequence, GirlSequence);
    for (int n = 1; n <= traits.icons; ++n) {
        formeditor::IconPlace p = formeditor::ReadDancerField(row->dancer[n]);
        // The flip comes before the picture is chosen, because the picture depends on the facing
        // as well as the place.
        if (Flipped) p = formeditor::FlipQuarter(traits, p);
        Shell[n].left = p.left;
        Shell[n].top = p.top;
        Shell[n].picture = formeditor::StatePicture(traits, spots.sex[n], spots.couple[n], p.facing);
        Shell[n].visible = p.readable;
    }
    if (!rectangle()) NoteBox.setText(row->description);
    // The grey background is more than decoration: onActLabClick refuses a label that has it. A
    // tag with the numeric value 0 therefore makes its group unclickable and, where a box is
    // filled, leaves that box empty.
    auto groupLabel = [this](int k, const QString& tag, bool box) {
        ActLab(k).setTag(tag);
        const bool none = engine::NumericValue(tag) == 0;
        ActLab(k).setBackColor(none ? UnavailableColour : White);
        if (box) ActBox(k).setText(none ? QString() : tag);
    };
    // The rectangle stops at 18 because its labels 19 to 21 are filled from the pairs field below.
    // Their boxes are skipped there, since boxes 19 to 24 take the six single numbers instead.
    for (int k = 9; k <= (rectangle() ? 18 : 20); ++k) groupLabel(k, row->group[k], true);
    if (rectangle()) {
        const auto tags = formeditor::PairTags(row->pairs);
        for (int k = 0; k < 3; ++k) groupLabel(19 + k, tags[k], false);
        const auto pairs = formeditor::PairNumbers(row->pairs);
        for (int k = 0; k < 6; ++k) ActBox(19 + k).setText(QString::number(pairs[k]));
        // Box k takes character k of the code; a code of five characters leaves boxes 6 to 8
        // empty.
        for (int k = 1; k <= 8; ++k) ArrBox(k).setText(row->arrCode.mid(k - 1, 1));
    }
    for (int k = 0; k < 4; ++k) OutBox(k).setText(row->outs[k]);
    FindBox.setText(row->sgroup);
    if (!rectangle()) GetPartner();
    drawFloor();
}

// Each present sequence is passed in along with position and rotation and then replaced by the
// result, so a click handler must set its member before it calls ShowState.
void FormEditor::GetSequence() {
    BoySequence = formeditor::Sequence(traits, BoyPosition, BoyRotation, BoySequence);
    GirlSequence = formeditor::Sequence(traits, GirlPosition, GirlRotation, GirlSequence);
}

// Works from what ShowState has just put in Shell and in the tags of labels 19 and 20, not from
// the database.
void FormEditor::GetPartner() {
    for (int k = 1; k <= 4; ++k) {
        AHLab(k).setBackColor(UnavailableColour);
        ASLab(k).setBackColor(UnavailableColour);
    }
    // Nine entries let icons 1 to 8 keep their own numbers; entry 0 stays empty.
    std::array<QString, 9> icons;
    for (int n = 1; n <= 8; ++n) icons[n] = QString::number(Shell[n].picture);
    const formeditor::Affiliation a = formeditor::Partners({ActLab(19).Tag(), ActLab(20).Tag()}, icons);
    // A result of 0 means no affiliation, and all four labels stay grey.
    if (a.head) AHLab(a.head).setBackColor(SelectedColour);
    if (a.side) ASLab(a.side).setBackColor(SelectedColour);
}

// State -1 marks the arrangement being shown, state 0 the one being edited; other values change
// nothing. The old marks are cleared before the index is checked, so an index out of range simply
// removes the selection.
void FormEditor::ChArrLab(int16_t index, int16_t state) {
    if (state != -1 && state != 0) return;
    for (int k = 1; k <= traits.arrangements; ++k) {
        ArrLab(k).setBackColor(White);
        ArrLab(k).setBorderStyle(0);
        if (rectangle()) ArrBox(k).setBackColor(0xF0F0F0);
        // In state 0 the rectangle opens all its boxes at once, while the square opens only the
        // chosen one further down.
        ArrBox(k).setEnabled(rectangle() && state == 0);
    }
    if (index < 1 || index > traits.arrangements) return;
    if (state == -1) {
        ArrLab(index).setBackColor(SelectedColour);
        return;
    }
    if (rectangle()) {
        ArrLab(index).setBackColor(SelectedColour);
        ArrBox(index).setBackColor(SelectedColour);
    } else {
        ArrLab(index).setBorderStyle(1);
        ArrBox(index).setEnabled(true);
        ArrBox(index).SetFocus();
    }
}

// ---- Label clicks -----------------------------------------------------------------------------------

void FormEditor::onArrLabClick(int16_t k) {
    // Outside edit mode the click redraws the stored formation from the list. In edit mode it
    // works on the formation in FormBox, and only once the layout is saved.
    if (EditMode == 0) {
        ShownArrangement = k;
        ChArrLab(k, -1);
        ShowState(static_cast<int16_t>(FormList.Tag().toInt()));
    } else if (LayoutSaved) {
        ChArrLab(k, 0);
        ShownArrangement = k;
        ShowFormation(static_cast<int16_t>(FormBox.Tag().toInt()));
    }
}

void FormEditor::onFlipLabClick(int16_t n) {
    if (EditMode != 0 || FlipLab(n).BackColor() == SelectedColour) return;
    // The formation is shown again from the database: it is held before the flip and the state
    // labels change, so that another program's lock leaves them as they were (the action says why once).
    if (!HoldForAction(QStringLiteral("Formations"))) return;
    // ShowState comes last because it draws from the flip, positions and rotations as they then
    // stand.
    FlipFlop(n);
    ResetState();
    ShowState(static_cast<int16_t>(FormList.Tag().toInt()));
}

void FormEditor::onRotLabClick(int16_t k) {
    if (EditMode != 0 || k < 1 || k > 4) return;
    switch (k) {
    case 1: BoyRotation = 1; break;
    case 2: BoyRotation = 0; break;
    case 3: GirlRotation = 1; break;
    default: GirlRotation = 0; break;
    }
    // Labels 1 and 2 form one pair, 3 and 4 the other: a click on 3 whitens 4, a click on 4
    // whitens 3.
    RotLab(k % 2 == 1 ? k + 1 : k - 1).setBackColor(White);
    RotLab(k).setBackColor(SelectedColour);
    ShowState(static_cast<int16_t>(FormList.Tag().toInt()));
}

void FormEditor::onBRotLabClick(int16_t k) {
    if (EditMode != 0 || k < 1 || k > 8) return;
    for (int i = 1; i <= 8; ++i) BRotLab(i).setBackColor(White);
    // Here the rotation is the label number, 1 to 8, where onRotLabClick stores 0 or 1 in the same
    // member.
    BoyRotation = k;
    BRotLab(k).setBackColor(SelectedColour);
    ShowState(static_cast<int16_t>(FormList.Tag().toInt()));
}

void FormEditor::onGRotLabClick(int16_t k) {
    if (EditMode != 0 || k < 1 || k > 8) return;
    for (int i = 1; i <= 8; ++i) GRotLab(i).setBackColor(White);
    GirlRotation = k;
    GRotLab(k).setBackColor(SelectedColour);
    ShowState(static_cast<int16_t>(FormList.Tag().toInt()));
}

void FormEditor::onBLabClick(int16_t k) {
    if (EditMode != 0 || k < 1 || k > traits.positions) return;
    for (int i = 1; i <= traits.positions; ++i) BLab(i).setBackColor(White);
    BLab(k).setBackColor(SelectedColour);
    // Must be set before ShowState, which rebuilds the boy sequence from it.
    BoyPosition = k;
    ShowState(static_cast<int16_t>(FormList.Tag().toInt()));
}

void FormEditor::onGLabClick(int16_t k) {
    if (EditMode != 0 || k < 1 || k > traits.positions) return;
    for (int i = 1; i <= traits.positions; ++i) GLab(i).setBackColor(White);
    GLab(k).setBackColor(SelectedColour);
    GirlPosition = k;
    ShowState(static_cast<int16_t>(FormList.Tag().toInt()));
}

void FormEditor::onActLabClick(int16_t k) {
    if (EditMode != 0 || k < 9 || k > traits.groupLabels || ActLab(k).BackColor() == UnavailableColour) return;
    for (int n = 1; n <= traits.icons; ++n) Shell[n].border = false;
    for (int i = 9; i <= traits.groupLabels; ++i) {
        if (rectangle()) {
            // Grey labels are passed over, because whitening one would make an empty group
            // clickable.
            if (ActLab(i).BackColor() != UnavailableColour) ActLab(i).setBackColor(White);
        } else {
            ActLab(i).setBorderStyle(0);
        }
    }
    // The label's tag tells which icons belong to the group; all borders were cleared above, so
    // only this group ends up framed.
    for (int n : formeditor::GroupIcons(traits, k, ActLab(k).Tag())) Shell[n].border = true;
    if (rectangle()) ActLab(k).setBackColor(SelectedColour);
    else ActLab(k).setBorderStyle(1);
    drawFloor();
}

void FormEditor::onHLabClick(int16_t index) {
    const int16_t topic = index == 1 ? 640 : index == 2 ? 600 : 0;
    host().showHelp(topic);
}

void FormEditor::onNoteLabClick() {
    // The width itself tells which size is showing: 1770 grows to 3390, and 3390 shrinks back to
    // 1770.
    if (NoteBox.Width() < 2000) NoteBox.Move(NoteBox.Left(), NoteBox.Top(), 3390, 2370);
    else if (NoteBox.Width() > 2000) NoteBox.Move(NoteBox.Left(), NoteBox.Top(), 1770, 705);
    NoteBox.ZOrder(0);
}
