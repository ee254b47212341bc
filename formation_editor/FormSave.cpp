// Save, Finish, Delete and Index of the formation editors: the checks ask their questions here and
// the stored work goes to the tables in one write (FormationSave).
#include "formation_editor/FormEditor.h"

#include "formation_editor/FormView.h"
#include "formation_editor/FormationRow.h"
#include "formation_editor/FormationSave.h"
#include "formation_editor/SearchFrame.h"
#include "shell/Globals.h"
#include "platform/ui/MessageBox.h"
#include "shell/database/Tables.h"

#include <cmath>
#include <vector>

namespace {

// Saving runs through SaveForm, which serves both the plain Save and Finish: it calls the checks
// one after another, asks the designer's permission, gathers the window's contents into one
// FormationWrite and hands that to StoreFormation. The checks have no return value; they report a
// refusal by setting the global CancelFlag to -1, so a caller clears it before the call and reads
// it right after. GroupCheck leaves a group still to be created in pendingGroup_, which goes into
// the same write as the formation. createdFormID_ remembers a row made by a first Save, so that
// dropCreatedRow can remove it when the editing ends without Finish. DelForm and ChIndex work on
// stored rows, and like the saving they raise ListsChanged once the tables have changed.
platform::Connection& db() { return *tables().connection(); }

// An empty line between two paragraphs of a message: the first break ends the line, the second
// leaves a blank one.
const QString Blank = QStringLiteral("\r\n\r\n");

}  // namespace

std::array<formeditor::IconPlace, 13> FormEditor::iconPlaces() const {
    std::array<formeditor::IconPlace, 13> places{};
    for (int n = 1; n <= traits.icons; ++n) places[n] = {Shell[n].left, Shell[n].top, Shell[n].picture % 100, true};
    return places;
}

// ---- Checks -----------------------------------------------------------------------------------------------

void FormEditor::CheckDesign() {
    // Looks for reasons against the layout from the cheapest to the dearest: two dancers on one
    // spot, missing symmetry, then a comparison with every stored formation. It leaves at the
    // first refusal with CancelFlag at -1 and does not clear the flag itself, which is the
    // caller's part.
    const auto icons = iconPlaces();
    if (const auto shared = formeditor::SharedSpot(traits, icons)) {
        askMessage(QStringLiteral("Dancers ") + QString::number(shared->first) + QStringLiteral(" and ") + QString::number(shared->second) +
                       QStringLiteral(" stand on one spot!") + Blank + QStringLiteral("-give every dancer a spot of its own before you save"),
                   QStringLiteral("6171011"));
        CancelFlag = -1;
        return;
    }
    // The symmetry rule is for the square alone, and the ASYM box switches it off. The rectangle
    // goes straight on to the comparison with the stored formations.
    if (!rectangle() && YCheck.Value() != 1) {
        const formeditor::SymmetryFault fault = formeditor::CheckSymmetry(icons);
        if (fault != formeditor::SymmetryFault::None) {
            askMessage((fault == formeditor::SymmetryFault::Position ? QStringLiteral("This formation is not geographically symmetric!")
                                                                      : QStringLiteral("The orientation in this formation is not symmetric!")) +
                           Blank + QStringLiteral("-check 'ASYM' if you intend to create an asymmetric formation"),
                       QStringLiteral("6171011"));
            CancelFlag = -1;
            return;
        }
    }
    // Upper case, because SaveForm stores names that way and the comparison below is an exact one.
    const QString name = FormBox.Text().trimmed().toUpper();
    // Stays at -1 when no group has the typed name. A formation name can then not be in use yet in
    // that group, and the test below skips it.
    int namedGroup = -1;
    {
        platform::Statement g(db(), QStringLiteral("SELECT FGroup FROM FormGroups WHERE UPPER(Name) = ? LIMIT 1;"));
        g.bind(1, GroupBox.Text().trimmed().toUpper());
        if (g.step()) namedGroup = static_cast<int>(g.columnInt64(0));
    }
    // The row being edited. After the first Save of a new formation the Tag holds the new row's
    // number and NewFormation is 0, so Finish does not report the formation as similar to itself.
    const int own = FormBox.Tag().toInt();
    QStringList columns;
    for (int k = 1; k <= traits.icons; ++k) columns << QStringLiteral("f.Dancer%1").arg(k);
    // Every formation is read before anything is asked: a question lets other programs in, and the
    // reading would start again from the first formation once it is answered.
    struct Existing {
        int id = 0;
        QString name, groupName;
        double fgroup = 0;
        std::array<formeditor::IconPlace, 13> places{};
    };
    std::vector<Existing> existing;
    {
        platform::Statement st(db(), QStringLiteral("SELECT f.FormID, f.Name, f.FGroup, COALESCE(g.Name, ''), ") + columns.join(u',') +
                                         QStringLiteral(" FROM ") + QLatin1String(traits.table) +
                                         QStringLiteral(" f LEFT JOIN FormGroups g ON g.FGroup = f.FGroup ORDER BY f.rowid;"));
        while (st.step()) {
            Existing e;
            e.id = static_cast<int>(st.columnInt64(0));
            e.name = st.columnText(1);
            e.fgroup = st.column(2).toDouble();
            e.groupName = st.columnText(3);
            // The four fixed columns take the numbers 0 to 3, so dancer 1 is in column 4, which is
            // 3 + k.
            for (int k = 1; k <= traits.icons; ++k) e.places[k] = formeditor::ReadDancerField(st.columnText(3 + k));
            existing.push_back(std::move(e));
        }
    }
    for (const Existing& e : existing) {
        if (NewFormation != 0) {
            // A name has to be unique within its group, not in the whole table. This is tested for
            // a new formation only; an existing one is skipped by its own number in the other
            // branch.
            if (e.name == name && namedGroup >= 0 && std::lround(e.fgroup) == namedGroup) {
                askMessage(QStringLiteral("This formation name is already in use!"), QStringLiteral("6171011"));
                CancelFlag = -1;
                return;
            }
        } else if (e.id == own) {
            continue;
        }
        // The comparison covers turned layouts as well, so a stored formation is found even when
        // it was drawn facing another way.
        if (!formeditor::SimilarInAnyOrientation(traits, icons, e.places)) continue;
        const int answer = askMessage(QStringLiteral("The following existing Formation appears to be identical or similar to the new Formation:") +
                                          Blank + e.name + QLatin1Char(' ') + e.groupName + Blank +
                                          QStringLiteral("Do you want to check this out before you proceed?"),
                                      QStringLiteral("6182383"));
        // Ignore moves on to the next stored formation, so several similar ones raise one question
        // each. With any other answer the save stops here, and Yes also opens the formation found
        // in the viewer.
        if (answer == 5) continue;   // Ignore
        if (answer == 6) showInViewer(static_cast<int>(std::lround(e.fgroup)), e.id);
        CancelFlag = -1;
        return;
    }
}

// Brings the viewer of the same floor to the given formation, opening the viewer first if there is
// none. When its group list does not hold the group, the loop changes nothing and the viewer is
// shown with what it had.
void FormEditor::showInViewer(int fgroup, int formID) {
    if (!host().hasFormViewer(rectangle())) host().openFormViewer(rectangle());
    FormView& view = host().formViewer(rectangle());
    for (int i = 0; i < view.FormGroup.ListCount(); ++i) {
        if (view.FormGroup.ItemData(i) != fgroup) continue;
        // SuppressEvents marks the selection as set by code. The Tag and the list of formations,
        // which belong to the choice of a group, are therefore set explicitly here, and the flag
        // is down again before ListForms runs.
        SuppressEvents = -1;
        view.FormGroup.setListIndex(i);
        view.FormGroup.setTag(QString::number(fgroup));
        SuppressEvents = 0;
        view.ListForms(static_cast<int16_t>(formID));
        break;
    }
    view.show();
}

// Turns the typed group name into a group number. A known name puts its number into GroupBox.Tag,
// where SaveForm picks it up; an unknown one becomes pendingGroup_ after a question. Names are
// compared in upper case, so "Lines" and "LINES" are one group. Nothing is written to the tables
// here.
void FormEditor::GroupCheck() {
    const QString name = GroupBox.Text().trimmed();
    // A group left over from an earlier attempt must go first, or the save would create it
    // although the name now typed belongs to an existing group.
    pendingGroup_.reset();
    platform::Statement st(db(), QStringLiteral("SELECT FGroup FROM FormGroups WHERE UPPER(Name) = ? LIMIT 1;"));
    st.bind(1, name.toUpper());
    if (st.step()) {
        const int fgroup = static_cast<int>(st.columnInt64(0));
        for (int i = 0; i < FormGroup.ListCount(); ++i) {
            if (FormGroup.ItemData(i) != fgroup) continue;
            // Selected by code, so the Tags that SaveForm compares and reads are set by hand
            // below.
            SuppressEvents = -1;
            FormGroup.setListIndex(i);
            SuppressEvents = 0;
            FormGroup.setTag(QString::number(fgroup));
            GroupBox.setTag(QString::number(fgroup));
            break;
        }
        // A group that the other floor's editor lists: the formation goes there all the same.
        if (GroupBox.Tag().toInt() != fgroup) GroupBox.setTag(QString::number(fgroup));
        return;
    }
    if (askMessage(QStringLiteral("Creating new Group\r\n") + name.toUpper() + Blank + QStringLiteral("Do you want to proceed?"),
                   QStringLiteral("6242123")) != 6) {
        CancelFlag = -1;
        return;
    }
    const bool program = MaintenanceMode != 0;
    const auto kind = program ? formeditor::IdKind::ProgramGroup : formeditor::IdKind::CustomGroup;
    // Just the refusal is of interest here. The number itself is not kept; the kind goes along in
    // pendingGroup_, and SaveForm reads the group's number from the result of the write.
    if (formeditor::NewNum(db(), kind, rectangle()).refused) {
        askMessage(program ? QStringLiteral("Sorry, not more than 50 'Program' groups!")
                           : QStringLiteral("Sorry, not more than 20 'Custom' groups!"),
                   program ? QStringLiteral("6251011") : QStringLiteral("6261011"));
        CancelFlag = -1;
        return;
    }
    // The group is created together with the formation's row, in the same write.
    pendingGroup_ = formeditor::NewGroup{name.toUpper(), kind};
}

// Checks the boxes of STEP 4 and STEP 5 and refuses at the first faulty one, naming it by its
// head. The sharing of digits comes last because it is a warning the designer may ignore, while
// the others have to be corrected.
void FormEditor::CheckActs() {
    // The boxes by the heads the designer reads over them.
    static const char* const SquareHeads[21] = {"", "", "", "", "", "", "", "", "", "Hd.", "Sd.", "Ct.", "End", "Ct. 2",
                                                "End 2", "Inf.", "Outf.", "Beaux", "Belles", "Pair 1", "Pair 2"};
    // Both tables are indexed by the box number itself, hence the nine empty entries in front: box
    // 9 is the first with a head. In the rectangle a pair takes two boxes, so each pair's head
    // appears twice.
    static const char* const RectangleHeads[25] = {"", "", "", "", "", "", "", "", "", "Hd", "Sd", "Ct", "End", "vCt", "vEnd",
                                                   "Inf", "Outf", "Bx", "Bl", "Pair 1", "Pair 1", "Pair 2", "Pair 2", "Pair 3", "Pair 3"};
    // Adds the box's head and its present text to a message, so the designer can find it. The
    // index must stay within the table of the floor in use: up to 20 for the square, up to 24 for
    // the rectangle.
    auto named = [this](int k) {
        const char* head = rectangle() ? RectangleHeads[k] : SquareHeads[k];
        return Blank + QStringLiteral("-check box '") + QLatin1String(head) + QStringLiteral("' (\"") + ActBox(k).Text() +
               QStringLiteral("\")");
    };
    auto refuse = [](const QString& text) {
        askMessage(text, QStringLiteral("6271011"));
        CancelFlag = -1;
    };
    // STEP 4: a pair names two dancers; a sign or a point would be stored as a dancer.
    if (!rectangle()) {
        // In the square one box holds a whole pair, such as 12 for dancers 1 and 2. The rectangle
        // has dancer numbers of two digits, so there each dancer has a box and the loop goes in
        // steps of two.
        for (int k = 19; k <= 20; ++k) {
            if (formeditor::SquarePairPasses(ActBox(k).Text())) continue;
            refuse(QStringLiteral("Check boxes in STEP 4:") + Blank +
                   QStringLiteral("A pair takes the digits of its 2 dancers (1 thru 8), e.g. 12!") + named(k));
            return;
        }
    } else {
        for (int k = 19; k <= 23; k += 2) {
            if (formeditor::RectanglePairPasses(ActBox(k).Text(), ActBox(k + 1).Text())) continue;
            // The box named is the first one that holds no dancer number, else the pair's second.
            const QString first = ActBox(k).Text().trimmed();
            // Finds which of the two boxes to name. With 13 and 2 the first is out of range and is
            // named; with 3 and 3 the first is fine in itself, so the second one, which repeats
            // it, is named.
            const bool firstFine = !first.isEmpty() && formeditor::DigitsOnly(first) && first.toInt() >= 1 && first.toInt() <= 12;
            refuse(QStringLiteral("Check boxes in STEP 4:") + Blank +
                   QStringLiteral("A pair takes 2 different dancer numbers (1 thru 12)!") + named(firstFine ? k + 1 : k));
            return;
        }
    }
    const int maxDigit = rectangle() ? 6 : 8;
    for (int k = rectangle() ? 10 : 9; k <= 18; ++k) {
        // Both tests have to pass: one for range and order, the other for characters that are not
        // digits.
        if (formeditor::ActBoxPasses(ActBox(k).Text(), maxDigit) && formeditor::DigitsOnly(ActBox(k).Text())) continue;
        refuse(QStringLiteral("Check boxes in STEP 5:") + Blank +
               (rectangle() ? QStringLiteral("Digits must be between 1 and 6 and ascending!")
                            : QStringLiteral("Digits must be between 1 and 8 and ascending!")) +
               named(k));
        return;
    }
    bool shared = false;
    // Opposite boxes are neighbours, an odd number and the even one after it: 9 with 10, 11 with
    // 12 and so on. The square goes on to 19 with 20, its two pairs; the rectangle stops at 17
    // with 18, since its boxes from 19 on hold single dancers. For example, 1234 and 4567 share
    // the 4.
    for (int k = 9; k <= (rectangle() ? 17 : 19); k += 2)
        if (formeditor::BoxesShare(ActBox(k).Text(), ActBox(k + 1).Text())) shared = true;
    if (shared &&
        askMessage(QStringLiteral("Check STEP 5:") + Blank +
                       QStringLiteral("Corresponding boxes (e.g. Hd./Sd.) should normally not share digits!"),
                   QStringLiteral("6281331")) != 5)
        CancelFlag = -1;
}

// The boxes count from 1 and the list from 0, so the text of box 1 is entry 0. CheckArrs and the
// building of the arrangement code both read the boxes through here and so see them in the same
// order.
QStringList FormEditor::arrBoxTexts() {
    QStringList boxes;
    for (int k = 1; k <= traits.arrangements; ++k) boxes << ArrBox(k).Text();
    return boxes;
}

// The rule looks at all boxes together, since it concerns the complete set of digits. No single
// box can therefore be named in the message.
void FormEditor::CheckArrs() {
    if (formeditor::ArrBoxesPass(arrBoxTexts(), traits.arrangements)) return;
    askMessage(QStringLiteral("Check boxes in STEP 3:") + Blank +
                   (rectangle() ? QStringLiteral("All digits 1 thru 8 must be applied!")
                                : QStringLiteral("All digits from 1 thru 6 must be applied!")),
               QStringLiteral("6291011"));
    CancelFlag = -1;
}

// The highest digit allowed is the one STEP 3 uses on the same floor, 8 for the rectangle and 6
// for the square. The four boxes count from 0, unlike the other boxes checked here.
void FormEditor::CheckOuts() {
    const int maxDigit = rectangle() ? 8 : 6;
    for (int k = 0; k < 4; ++k) {
        if (formeditor::OutBoxPasses(OutBox(k).Text(), maxDigit)) continue;
        askMessage(QStringLiteral("Check boxes in STEP 6:") + Blank +
                       (rectangle() ? QStringLiteral("Only digits 1 thru 8 are allowed -no duplicates!")
                                    : QStringLiteral("Only digits 1 thru 6 are allowed -no duplicates!")),
                   QStringLiteral("6301011"));
        CancelFlag = -1;
        return;
    }
}

// ---- Save and Finish ----------------------------------------------------------------------------------------

void FormEditor::showArrangementOne() {
    // Nothing to do when arrangement 1 is shown and its label is marked as chosen, by colour or by
    // border. The number alone is not enough, because ShownArrangement can be 1 while the label is
    // not marked.
    if (ShownArrangement == 1 && (ArrLab(1).BackColor() == formeditor::SelectedColour || ArrLab(1).BorderStyle() != 0)) return;
    ChArrLab(1, 0);
    ShownArrangement = 1;
    // The places and facings are the same in every arrangement; only the pictures follow it.
    ShownPattern = ArrDigits[1];
    // The tag has one character for each icon, in the order of the dancers' numbers, and must be
    // at least traits.icons long. A '2' gives the second kind of picture, any other character the
    // first. The remainder by 100 carries the icon's facing over into the new picture.
    const QString pattern = formeditor::ArrangementLabelAt(traits, ShownPattern).tag;
    for (int n = 1; n <= traits.icons; ++n)
        Shell[n].picture = formeditor::EditorIconPicture(pattern.at(n - 1) == u'2' ? 2 : 1, n, Shell[n].picture % 100);
    drawFloor();
}

// A plain Save (finish 0) stores the layout, name and group and leaves the editor in edit mode;
// Finish adds the boxes of the later steps and the mirror definition, then puts the editor at
// rest. Every refusal returns before StoreFormation, so up to that call the tables are as they
// were.
void FormEditor::SaveForm(int16_t finish) {
    if (EditMode != -1) return;
    const bool fin = finish != 0;
    // Three of the message codes below differ between the floors in their last character alone, so
    // this is appended to them.
    const QString yesFocus = rectangle() ? QStringLiteral("4") : QStringLiteral("3");
    // Finish needs a layout that has been saved in this editing. LayoutSaved becomes -1 at the end
    // of a successful Save and 0 again after Finish.
    if (fin && LayoutSaved == 0) {
        askMessage(QStringLiteral("You must first do STEP 3!"), QStringLiteral("6031011"));
        return;
    }
    CancelFlag = 0;
    CheckDesign();
    if (CancelFlag) return;
    const QString name = FormBox.Text().trimmed();
    // The prompt that stands in the box counts as no name, as the group's prompt does below.
    if (name.isEmpty() || name == u"Name Formation!") {
        askMessage(QStringLiteral("Please enter a name for this Formation!"), QStringLiteral("6041011"));
        return;
    }
    const QString groupName = GroupBox.Text().trimmed();
    if (groupName.isEmpty() || groupName == u"Name Group!") {
        askMessage(QStringLiteral("Please choose or enter a Group Name for this Formation!"), QStringLiteral("6051011"));
        return;
    }
    // New means that no row exists yet. Once the first Save has made one, NewFormation is 0 and
    // the Tag holds its number, so later saves and Finish change that row and do not add another.
    const bool isNew = NewFormation != 0;
    const int formID = isNew ? 0 : FormBox.Tag().toInt();
    if (!fin && !isNew) {
        std::optional<formeditor::FormationRow> stored;
        if (rectangle()) stored = formeditor::ReadFormationRow(db(), traits, formID);
        // The name as stored, for noticing a changed one. The square takes it from the chosen list
        // entry, the rectangle from the row itself; a row that cannot be read counts as an empty
        // name and so leads to the question.
        const QString listed = rectangle() ? (stored ? stored->name : QString()) : FormList.Text();
        if (name.compare(listed, Qt::CaseInsensitive) != 0 &&
            askMessage(QStringLiteral("Changing existing Formation.") + Blank + QStringLiteral("Do you want to proceed?"),
                       QStringLiteral("606212") + yesFocus) != 6)
            return;
        if (formID < 361 &&
            askMessage(QStringLiteral("This is a 'PROGRAM' formation. It should normally not be changed.\r\n"
                                      "Do not proceed unless you are absolutely sure (see Help)!") +
                           Blank + QStringLiteral("Do you want to proceed?"),
                       QStringLiteral("607312") + yesFocus) != 6)
            return;
    }
    // Cleared even if the group turns out unchanged and GroupCheck does not run, because the write
    // below creates whatever group is found here.
    pendingGroup_.reset();
    // Either sign is enough, a different number in the Tag or a different text. The text is
    // compared without regard to case or outer blanks, so retyping "lines" for "LINES" is no
    // change of group.
    const bool groupChanged = GroupBox.Tag() != FormGroup.Tag() || groupName.compare(FormGroup.Text().trimmed(), Qt::CaseInsensitive) != 0;
    if (groupChanged) {
        if (!isNew && askMessage(QStringLiteral("Do you want to assign this existing Formation to another Group?"),
                                 QStringLiteral("6082124")) != 6)
            return;
        // Cleared again before each check, since a check sets the flag on refusal but does not
        // take it back on success.
        CancelFlag = 0;
        GroupCheck();
        if (CancelFlag) return;
    }
    if (fin) {
        CancelFlag = 0;
        CheckActs();
        if (CancelFlag) return;
        // Step 7's entry is refused before any question about saving is asked.
        if (!formeditor::SearchGroupPasses(FindBox.Text())) {
            askMessage(QStringLiteral("Invalid entry in Step 7"), QStringLiteral("6371011"));
            return;
        }
    }
    const QString title = FormBox.Text() + QLatin1Char(' ') + GroupBox.Text();
    // Has a meaning for a new row only, where it decides which range of numbers the row is created
    // in. An existing row keeps its number, and the default simply goes along.
    auto kind = formeditor::IdKind::CustomFormation;
    if (isNew) {
        const bool program = MaintenanceMode != 0;
        kind = program ? formeditor::IdKind::ProgramFormation : formeditor::IdKind::CustomFormation;
        if (askMessage(QStringLiteral("Do you want save '") + title +
                           (program ? QStringLiteral("' as a new 'PROGRAM' formation?") : QStringLiteral("' as a new 'CUSTOM' formation?")),
                       program ? QStringLiteral("6122032") : QStringLiteral("6092032")) != 1)
            return;
        // The limit is tested before the write so that a full range gets a message of its own.
        if (formeditor::NewNum(db(), kind, rectangle()).refused) {
            const QString what = rectangle() ? QStringLiteral("HexForms.") : QStringLiteral("formations.");
            askMessage(program ? QStringLiteral("Sorry, there cannot be more than 360 'PROGRAM' ") + what
                               : QStringLiteral("Sorry, there cannot be more than 160 'CUSTOM' ") + what,
                       program ? QStringLiteral("6131011") : QStringLiteral("6101011"));
            return;
        }
        if (!rectangle() && YCheck.Value() == 1 &&
            askMessage(QStringLiteral("You have indicated that '") + title + QStringLiteral("' is an asymmetric formation.") + Blank +
                           QStringLiteral("Do you want to save it as such (asymmetric formations get special treatment in the program)?"),
                       QStringLiteral("6122123")) != 6)
            return;
    } else if (FormEditorUnsaved) {
        if (formID < 361 &&
            askMessage(QStringLiteral("This is a 'PROGRAM' formation -you can change it, but it will be reset when you restore or "
                                      "update the software.") +
                           Blank + QStringLiteral("Do you want to proceed?"),
                       QStringLiteral("614312") + yesFocus) != 6)
            return;
        // The calls that start from the formation and those that end in it.
        const formeditor::FormationUse use = formeditor::UseOf(db(), traits, formID);
        // Calls that start here and calls that end here are added up: 3 and 2 are announced as 5.
        const int calls = use.startingCalls + use.endingCalls;
        const QString upper = FormBox.Text().toUpper() + QLatin1Char(' ') + GroupBox.Text().toUpper();
        const QString text = calls > 0 ? QStringLiteral("There are ") + QString::number(calls) + QStringLiteral(" Calls listed for ") + upper +
                                             QStringLiteral(".If you change the layout of this formation these calls may have to be revised.") +
                                             Blank + QStringLiteral("Do you want to proceed?")
                                       : QStringLiteral("Save changes to '") + upper + QStringLiteral("'?");
        if (askMessage(text, QStringLiteral("6152123")) != 6) return;
    }
    showArrangementOne();
    std::optional<formeditor::FormationRow> row;
    if (!isNew) {
        // Read after the questions above and before anything is written. A row that is gone by now
        // ends the save, and the rest may rely on row being filled whenever the formation is not
        // new.
        row = formeditor::ReadFormationRow(db(), traits, formID);
        if (!row) {
            askMessage(QStringLiteral("Could not load formation"), QStringLiteral("6161011"));
            return;
        }
        // A question only when the ASYM box disagrees with the stored row, so an unchanged box
        // goes through in silence.
        if (!rectangle() && (YCheck.Value() == 1) != (row->asym > 0) &&
            askMessage(QStringLiteral("You have indicated '") + title +
                           (YCheck.Value() == 1 ? QStringLiteral("' as asymmetric.") : QStringLiteral("' as symmetric.")) + Blank +
                           QStringLiteral("Is this correct?"),
                       QStringLiteral("6122123")) != 6)
            return;
    }

    formeditor::FormationWrite w;
    w.formID = formID;
    w.newKind = kind;
    // Each dancer's field is built from the place and the facing, without the part of the picture
    // that belongs to the arrangement.
    for (int n = 1; n <= traits.icons; ++n)
        w.dancers[n] = formeditor::DancerField(Shell[n].left, Shell[n].top, Shell[n].picture % 100, rectangle());
    w.name = name.toUpper();
    // The rectangle has the group's name in this column, the square the text of its note box.
    w.description = rectangle() ? groupName.toUpper() : NoteBox.Text().trimmed();
    // A pending group has no number yet, so 0 stands here until the write creates the group; the
    // number is then read from the result.
    w.fgroup = pendingGroup_ ? 0 : GroupBox.Tag().toInt();
    w.asym = !rectangle() && YCheck.Value() == 1 ? 1 : 0;
    // A place in the group's order is asked for when the formation enters a group. A formation
    // that stays in its group is not placed anew.
    w.placeInGroup = isNew || groupChanged;
    if (fin) {
        w.finish = true;
        if (!rectangle()) {
            // onMirrListClick sets the flag only when a definition fails, so an old Yes has to be
            // cleared first or it would stop this Finish as well. The call derives the definition
            // from the icons as they stand now. After a No the definition is empty and is stored
            // that way.
            MirrorRetry = false;
            onMirrListClick();
            if (MirrorRetry) return;
            w.mirrDef = MirrorDefinition;
        }
        CancelFlag = 0;
        CheckArrs();
        if (CancelFlag) return;
        const QStringList arr = arrBoxTexts();
        const bool anyArr = std::any_of(arr.begin(), arr.end(), [](const QString& b) { return !b.isEmpty(); });
        // A rectangle with all its boxes empty gets the plain order 1 to 8. In the other cases the
        // code is made from the boxes, which have just passed CheckArrs.
        w.arrCode = rectangle() && !anyArr ? QStringLiteral("12345678") : formeditor::ArrCodeOf(arr);
        for (int k = 1; k <= traits.arrangements; ++k)
            ArrDigits[k] = static_cast<int16_t>(formeditor::ArrangementDigit(traits, w.arrCode, k));
        // The square's two pairs, boxes 19 and 20, are group columns like the rest. The
        // rectangle's six pair boxes go into one value of their own below.
        for (int k = 9; k <= (rectangle() ? 18 : 20); ++k) w.groups[k] = formeditor::GroupColumnValue(ActBox(k).Text());
        if (rectangle()) {
            QStringList pairs;
            for (int k = 19; k <= 24; ++k) pairs << ActBox(k).Text();
            w.pairs = formeditor::PairsOf(pairs);
        }
        CancelFlag = 0;
        CheckOuts();
        if (CancelFlag) return;
        for (int k = 0; k < 4; ++k) w.outs[k] = OutBox(k).Text();
        w.sgroup = FindBox.Text();
    }
    // The order of the tests matters: row is empty for a new formation and may be looked into only
    // after isNew has been ruled out. A stored "0" counts as no code.
    const bool emptyArrCode = isNew || row->arrCode.isEmpty() || row->arrCode == u"0";

    // Group and formation go into one write. The function given along is called on a duplicate key
    // and answers whether to go on: the rectangle goes on after any answer, while the square stops
    // on answer 2, which comes back as KeysCancelled.
    const formeditor::StoreResult stored =
        formeditor::StoreFormation(db(), traits, w, pendingGroup_, [this](int earlier, int current) {
            const QString text = QStringLiteral("Duplicate formation key -normal-") + QString::number(earlier) + QLatin1Char('/') +
                                 QString::number(current);
            const int answer = askMessage(text, rectangle() ? QStringLiteral("0001011") : QStringLiteral("0001031"));
            return rectangle() || answer != 2;
        });
    switch (stored.outcome) {
    case formeditor::StoreOutcome::Stored: break;
    case formeditor::StoreOutcome::KeysCancelled: return;   // the designer stopped at a duplicate key: nothing stored
    default:
        askMessage(QStringLiteral("The formation could not be saved; the database was left as it was.") + Blank + db().lastErrorReason(),
                   QStringLiteral("6161011"));
        return;
    }
    ListsChanged = -1;
    // Set only by the save that made the row. A second Save before Finish leaves the number
    // standing, so a later cancel still finds the row to remove.
    if (stored.createdFormation) createdFormID_ = stored.formID;
    // The floors name only the formations of the program's groups: say so when a formation goes
    // into a group of the user's own, where a floor will never recognise it.
    if (w.placeInGroup && stored.fgroup > formeditor::LastRecognisedGroup)
        askMessage(QStringLiteral("'") + title.toUpper() + QStringLiteral("' is kept in a group of your own.") + Blank +
                       QStringLiteral("The floors recognise only the formations of the program's groups: dancers standing in this "
                                      "formation will not be named by it."),
                   QStringLiteral("6171011"));
    // From here on the window knows the row by its number: the next save changes it, and
    // CheckDesign leaves it out of the comparison.
    FormBox.setTag(QString::number(stored.formID));
    GroupBox.setTag(QString::number(stored.fgroup));
    if (pendingGroup_) {
        pendingGroup_.reset();
        // The group has just come into being, so the list is read again to show it and select it.
        ListGroups(static_cast<int16_t>(stored.fgroup));
    }
    NewFormation = 0;
    LayoutSaved = -1;
    if (!fin) {
        // Without a stored code the boxes are filled with 1, 2, 3 and so on up to the number of
        // arrangements, as a start for the next steps. A code that exists is left alone.
        if (emptyArrCode)
            for (int k = 1; k <= traits.arrangements; ++k) ArrBox(k).setText(QString::number(k));
        IDLab.setCaption(QString::number(stored.formID));
        return;
    }
    // Finish makes the row permanent. With the number forgotten, dropCreatedRow has nothing to
    // remove any more.
    createdFormID_ = 0;
    FormList.setTag(QString::number(stored.formID));
    ShownArrangement = 1;
    // The editor is put at rest before the lists are read again; the group and then the formation
    // are listed last, so the window ends on the formation just stored.
    EditMode = NewFormation = LayoutSaved = FormEditorUnsaved = 0;
    refreshListsElsewhere();
    ListGroups(static_cast<int16_t>(stored.fgroup));
    ResetState();
    Buttons(0);
    ListForms(static_cast<int16_t>(stored.formID));
}

// After Finish and Delete, with the editor at rest: every other list of formations and calls (the
// floors, the viewers, the search window) is read again, as Tools > Update Lists does, and the
// editor keeps showing its group and formation (the callers list them again afterwards).
void FormEditor::refreshListsElsewhere() {
    host().refreshLists();
    // The change that raised the flag has now reached the other lists, so it must not cause
    // another reading.
    ListsChanged = 0;
}

// ---- Delete and Index -------------------------------------------------------------------------------------------

void FormEditor::DelForm() {
    // Deletes a formation that nothing uses, after two confirmations; one in use is refused with
    // the reasons. The search for its calls runs in both cases, before the outcome is known.
    if (EditMode != -1) return;
    QString groupName;
    {
        platform::Statement g(db(), QStringLiteral("SELECT Name FROM FormGroups WHERE FGroup = ?;"));
        g.bind(1, FormGroup.Tag().toInt());
        // A missing group name does not stop the deletion; the title in the later questions then
        // has no group in it.
        if (g.step()) groupName = g.columnText(0);
        else askMessage(QStringLiteral("Could not get Group Name"), QStringLiteral("6311011"));
    }
    const int formID = FormBox.Tag().toInt();
    // A Tag that is empty or not a number gives 0, which is taken as no row without asking the
    // table.
    const auto row = formID > 0 ? formeditor::ReadFormationRow(db(), traits, formID) : std::nullopt;
    if (!row) {
        askMessage(QStringLiteral("Could not load formation"), QStringLiteral("6321011"));
        return;
    }
    // Numbers up to 360 belong to the program's formations, which can be deleted in maintenance
    // mode only.
    if (formID <= 360 && MaintenanceMode == 0) {
        askMessage(QStringLiteral("This is a 'PROGRAM' formation and cannot be deleted."), QStringLiteral("6331011"));
        return;
    }
    const QString title = row->name + QLatin1Char(' ') + groupName;
    if (askMessage(QStringLiteral("Are you sure, you want to delete Formation ") + title + QLatin1Char('?'), QStringLiteral("6342123")) != 6)
        return;
    const formeditor::FormationUse use = formeditor::UseOf(db(), traits, formID);
    // The search window shows the calls that end in the formation.
    if (!host().hasSearchFrame()) host().openSearchFrame();
    SearchFrame& search = host().searchFrame();
    // Remembered because the window is hidden while it is set up. The paths below that do not need
    // it for the designer show it again only if it was open before.
    const bool searchShown = search.isVisible();
    search.hide();
    search.Move(host().mainFrameLeft() - 400, host().mainFrameTop() + 800, search.Width(), search.Height());
    if ((search.HexCheck.Value() == 1) != rectangle()) search.HexCheck.setValue(rectangle() ? 1 : 0);
    // The group is chosen before the formation, since the second loop looks through the formations
    // listed at that point.
    for (int i = 0; i < search.FormGroup.ListCount(); ++i)
        if (search.FormGroup.ItemData(i) == row->fgroup) search.FormGroup.setListIndex(i);
    for (int i = 0; i < search.FormList.ListCount(); ++i)
        if (search.FormList.ItemData(i) == formID) search.FormList.setListIndex(i);
    MessageResult = 0;
    search.SearchCalls(static_cast<int16_t>(formID));
    if (!use.used()) {
        if (askMessage(QStringLiteral("Last warning: Formation ") + title + QStringLiteral(" will be deleted!"), QStringLiteral("6363032")) != 1) {
            if (searchShown) search.show();
            return;
        }
        if (!formeditor::RemoveFormation(db(), traits, formID)) {
            askMessage(QStringLiteral("The formation could not be deleted; the database was left as it was.") + Blank +
                           db().lastErrorReason(),
                       QStringLiteral("6321011"));
            if (searchShown) search.show();
            return;
        }
        if (searchShown) search.show();
        ListsChanged = -1;
        // The row is gone, so a later cancel must not try to remove it again.
        createdFormID_ = 0;
        EditMode = LayoutSaved = NewFormation = FormEditorUnsaved = 0;
        refreshListsElsewhere();
        Buttons(0);
        ResetState();
        // With no formation left to show, the mirror lines are taken off the floor and the editor
        // goes to group 1 with no formation chosen.
        FlipFlop(0);
        hideMirrorLines();
        ListGroups(1);
        ListForms(0);
        return;
    }
    // Each reason given is a true one: the calls when calls start or end here (the search window
    // lists them), the stored routines when routines are danced from the formation, named.
    const bool calls = use.startingCalls > 0 || use.endingBlocks > 0;
    QString text;
    if (calls)
        text = QStringLiteral("There are ") + QString::number(use.startingCalls) + QStringLiteral(" calls starting and ") +
               QString::number(use.endingBlocks) + QStringLiteral(" calls ending in this formation.") + Blank +
               QStringLiteral("You must delete all calls before you can delete a formation. Use the Search Tool to check!");
    if (use.routines > 0) {
        constexpr int Shown = 5;
        if (calls) text += Blank;
        else text = QStringLiteral("Formation ") + title + QStringLiteral(" cannot be deleted.") + Blank;
        text += QString::number(use.routines) +
                (use.routines == 1 ? QStringLiteral(" stored routine uses this formation: ") : QStringLiteral(" stored routines use this formation: ")) +
                QStringList(use.routineNames.mid(0, Shown)).join(QStringLiteral(", "));
        // At most five names are written out: with seven routines the text names five and ends in
        // "and 2 more".
        if (use.routineNames.size() > Shown) text += QStringLiteral(" and %1 more").arg(use.routineNames.size() - Shown);
        if (!calls) text += Blank + QStringLiteral("Delete those routines first (ROUTINES EDITOR).");
    }
    // The search window opens when there are calls to look at, even if it was closed before, and
    // takes the focus once the message has been answered.
    if (calls) search.show();
    else if (searchShown) search.show();
    askMessage(text, QStringLiteral("6353011"));
    if (calls) search.setFocus();
}

// Moves the chosen formation to another position within its group. Without a chosen formation and
// group it does nothing, and the same goes for a row that is no longer there.
void FormEditor::ChIndex() {
    const int li = FormList.ListIndex(), gi = FormGroup.ListIndex();
    const int formID = li < 0 ? 0 : FormList.ItemData(li);
    const int fgroup = gi < 0 ? 0 : FormGroup.ItemData(gi);
    if (formID == 0 || fgroup == 0) return;
    int old = 0;
    {
        platform::Statement st(db(), QStringLiteral("SELECT \"Index\" FROM ") + QLatin1String(traits.table) + QStringLiteral(" WHERE FormID = ?;"));
        st.bind(1, formID);
        if (!st.step()) return;
        old = static_cast<int>(st.columnInt64(0));
    }
    // The present position is offered as the text to edit; confirming it unchanged ends below
    // without a write.
    if (askMessage(QStringLiteral("Enter new number to change position of '") + FormList.Text() + QLatin1Char(' ') + FormGroup.Text() +
                       QStringLiteral("' in list:"),
                   QStringLiteral("6208031"), QString::number(old)) != 1)
        return;
    const QString typed = MessageText.trimmed();
    bool ok = false;
    const double value = typed.toDouble(&ok);
    // The range is tested before rounding. 2.5 becomes 3 and 998.6 becomes 999, while 0.6 and
    // 999.4 are refused although they would round into the range.
    if (!ok || value < 1 || value > 999) {
        askMessage(QStringLiteral("Invalid number!"), QStringLiteral("6211011"));
        return;
    }
    const int to = static_cast<int>(std::lround(value));
    if (to == old) return;
    if (!formeditor::ReorderFormation(db(), traits, fgroup, formID, to)) {
        askMessage(QStringLiteral("The order could not be changed; the database was left as it was.") + Blank + db().lastErrorReason(),
                   QStringLiteral("6211011"));
        return;
    }
    ListsChanged = -1;
    // Lists the group again in its new order with the moved formation still chosen.
    ListForms(static_cast<int16_t>(formID));
}

// A new formation whose row the first Save created leaves no row behind when its editing is
// cancelled before Finish.
void FormEditor::dropCreatedRow() {
    if (createdFormID_ == 0) return;
    // The number is cleared before the removal, so a second call does nothing, whatever the first
    // one achieved. ListsChanged is raised only if the row was really removed.
    const int id = createdFormID_;
    createdFormID_ = 0;
    if (formeditor::RemoveFormation(db(), traits, id)) ListsChanged = -1;
}
