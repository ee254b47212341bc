/*
 * Runs the header of the call editor: picking a group lists its calls, picking a call loads its
 * record into the boxes, and edits are checked and written back. An enabled CmdBut(1) marks
 * unsaved edits, so the list click handlers run SaveCall first and stop when CancelFlag comes back
 * nonzero. Control tags hold the accepted state: the shown call's id, the listed group and the
 * call type. SuppressEvents is raised while code changes a list's pick, because the handlers would
 * take that for a user's click. ListCGroups has to run before ListCalls, which takes its group
 * from the row picked in CallGroup.
 */
#include "call_editor/tools/CallHeader.h"

#include "call_editor/core/CallRecords.h"
#include "shell/database/BusyRead.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"

#include <QApplication>

namespace {

// Dereferenced without a test, so the tables must have a connection before a header method reads
// or writes records.
platform::Connection& db() { return *tables().connection(); }
const QString CrLf = QStringLiteral("\r\n");

// Empty text counts as not numeric. The conversion uses the C locale, so "2.5" passes and "2,5"
// does not.
bool Numeric(const QString& t) {
    bool ok = false;
    t.trimmed().toDouble(&ok);
    return ok;
}

// Gives the stored form of beats: rounded to a whole number and padded to two digits, so "8"
// becomes "08" and "7.6" also becomes "08". Text that is not a number would come out as "00", so
// callers test it with Numeric first.
QString Beats(const QString& box) {
    return QString::number(qRound(box.trimmed().toDouble())).rightJustified(2, u'0');
}

}  // namespace

// The controls get no captions, places or handlers here; layOut and wire supply those. noteHeight
// is kept because the note box returns to it whenever it is folded back.
CallHeader::CallHeader(platform::ui::Frame& frame, platform::ui::ControlArray<platform::ui::CommandButton>& buttons,
                       double noteHeight, HeaderPort& editor)
    : CGroupLab(frame), CallGroup(frame), CCheck(frame), CallList(frame), NewGroup(frame), ShortLab(frame), ShortBox(frame),
      LongLab(frame), LongBox(frame), BeatLab(frame), BeatBox(frame), YList(frame), NoteLab(frame), NoteBox(frame, true),
      CmdBut(buttons), noteHeight_(noteHeight), ed(editor) {}

void CallHeader::layOut() {
    CGroupLab.setCaption("Group");
    CGroupLab.Move(100, 230, 900, 220);
    CallGroup.setStyle(2);
    CallGroup.Move(100, 450, 1800, 315);
    CCheck.setCaption("A-Z");
    CCheck.Move(2050, 450, 800, 300);
    CallList.setStyle(2);
    CallList.Move(100, 830, 3100, 315);
    NewGroup.setStyle(2);
    NewGroup.Move(2050, 100, 1150, 315);
    // Hidden until NewCallClick or ListCGroups shows it, which both do only in maintenance mode.
    NewGroup.setVisible(false);
    ShortLab.setCaption("Short Name");
    ShortLab.Move(100, 1250, 900, 220);
    ShortBox.Move(1050, 1220, 2150, 300);
    LongLab.setCaption("Long Name");
    LongLab.Move(100, 1600, 900, 220);
    LongBox.Move(1050, 1570, 2150, 300);
    BeatLab.setCaption("Beats");
    BeatLab.Move(100, 1950, 900, 220);
    BeatBox.Move(1050, 1920, 500, 300);
    YList.setStyle(2);
    YList.Move(1650, 1920, 1000, 315);
    // The type list belongs to the square editor. The rectangle editor neither fills nor reads it,
    // and passes no type when it updates a call.
    YList.setVisible(!ed.rectangle());
    NoteLab.setCaption("click to enlarge");
    NoteLab.Move(100, 2300, 1600, 220);
    // This is the folded size of the note box. onNoteLabClick and SaveCall set the same width and
    // height again, so a change here has to be made there too.
    NoteBox.Move(100, 2550, 1950, noteHeight_);
}

// The handlers capture this object by pointer, so it must stay alive and in place for as long as
// the controls can fire.
void CallHeader::wire() {
    NoteLab.onClick = [this] { onNoteLabClick(); };
    CallGroup.onClick = [this] { onCallGroupClick(); };
    CallList.onClick = [this] { onCallListClick(); };
    CCheck.onClick = [this] { onCCheckClick(); };
    YList.onClick = [this] { onYListClick(); };
    // The guard sits here because onHeaderBoxClick does not look at SuppressEvents. Without it,
    // filling or clearing NewGroup from code could mark the header as edited.
    NewGroup.onClick = [this] { if (!SuppressEvents) onHeaderBoxClick(false); };
    ShortBox.onClick = [this] { onHeaderBoxClick(false); };
    LongBox.onClick = [this] { onHeaderBoxClick(false); };
    NoteBox.onClick = [this] { onHeaderBoxClick(false); };
    BeatBox.onClick = [this] { onHeaderBoxClick(true); };
}

// The lists and boxes of the header follow the editor's state: while a record is open the call
// cannot change.
void CallHeader::enable(bool browse) {
    for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{&CallList, &CallGroup, &NewGroup, &ShortBox, &NoteBox})
        c->setEnabled(browse);
    if (browse) {
        LongBox.setEnabled(true);
        const int id = ShortBox.Tag().toInt();
        // An empty tag means no stored call is shown, so the beats are open. For a stored call
        // they open only in maintenance mode or for ids 601 to 900: 600 stays locked, 601 does
        // not. onCallListClick applies the same id rule.
        BeatBox.setEnabled(ShortBox.Tag().isEmpty() || MaintenanceMode == -1 || (id > 600 && id <= 900));
        NoteBox.setText(QString());
    }
}

// Starts a blank header for a call that has no record yet. Nothing is written until SaveCall finds
// NewCall set and passes the work to SaveNew.
void CallHeader::NewCallClick() {
    if (MaintenanceMode == -1) NewGroup.setVisible(true);
    // Enabled before anything is typed, so that leaving the new call by picking another call or
    // group goes through the save questions instead of dropping it silently.
    CmdBut(1).setEnabled(true);
    SuppressEvents = -1;
    CallGroup.setListIndex(-1);
    CallList.setListIndex(-1);
    SuppressEvents = 0;
    emptyHeader();
    BeatBox.setEnabled(true);
    clearNewGroup();
    if (MaintenanceMode != -1) {
        // Outside maintenance a new call goes to the user's group.
        for (int i = 0; i < NewGroup.ListCount(); ++i)
            if (NewGroup.ItemData(i) == 8) {
                SuppressEvents = -1;
                NewGroup.setListIndex(i);
                SuppressEvents = 0;
            }
    }
    if (!ed.rectangle()) {
        // The type starts at row 0 with a matching tag, which gives onYListClick an accepted value
        // to compare with and return to.
        SuppressEvents = -1;
        YList.setListIndex(0);
        YList.setTag(QStringLiteral("0"));
        SuppressEvents = 0;
    }
    // From here until SaveNew stores the call or the user gives it up, saving creates a record,
    // and onYListClick allows changes to and from ASYM.
    NewCall = -1;
}

// Switches the note box between its folded and enlarged size, judging by its present height. This
// needs noteHeight_ to be below 1200: from 900, say, the first click gives 3500 and the next one
// goes back to 900.
void CallHeader::onNoteLabClick() {
    if (NoteBox.Height() < 1200) NoteBox.Move(NoteBox.Left(), NoteBox.Top(), 3100, 3500);
    else if (NoteBox.Height() > 1200) NoteBox.Move(NoteBox.Left(), NoteBox.Top(), 1950, noteHeight_);
    LongBox.SetFocus();
}

// ---- Lists --------------------------------------------------------------------------------------------

void CallHeader::ListCGroups(int16_t group) {
    // Held for the whole refill. Otherwise picking the row below could run onCallGroupClick, which
    // saves and lists calls while the groups are only half set up.
    SuppressEvents = -1;
    CallGroup.Clear();
    NewGroup.Clear();
    // Index is a reserved word in SQL, so the column name has to stay in quotes.
    platform::Statement st(db(), QStringLiteral("SELECT CGroup, Name FROM CallGroups ORDER BY \"Index\";"));
    while (st.step()) {
        const int id = static_cast<int>(st.columnInt64(0));
        const QString name = st.columnText(1);
        // The two long group names show by their first four letters.
        const QString shown = name == u"CUSTOM" || name == u"SPECIAL" ? name.left(4) : name;
        CallGroup.AddItem(shown);
        // The group id travels with the row as item data. Other methods read the id from there, so
        // row order and the shortened caption can change without affecting them.
        CallGroup.setItemData(CallGroup.NewIndex(), id);
        NewGroup.AddItem(name);
        NewGroup.setItemData(NewGroup.NewIndex(), id);
    }
    NewGroup.setListIndex(-1);
    // Stays -1 when the wanted group is not in the table. No group is then picked, and ListCalls
    // would ask for group 0.
    int pick = -1;
    for (int i = 0; i < CallGroup.ListCount() && pick < 0; ++i)
        if (CallGroup.ItemData(i) == group) pick = i;
    CallGroup.setListIndex(pick);
    SuppressEvents = 0;
    NewGroup.setVisible(MaintenanceMode == -1);
}

// Puts back the earlier SuppressEvents value instead of 0, so a caller that is already holding
// events back does not lose its hold.
void CallHeader::clearNewGroup() {
    const int16_t was = SuppressEvents;
    SuppressEvents = -1;
    NewGroup.setListIndex(-1);
    SuppressEvents = was;
}

// Clearing the tag matters as much as clearing the text: an empty tag reads as id 0, on which
// SaveCall, DelCall and ChIndex return without touching a record. The type list and CmdBut(1) are
// left to the caller.
void CallHeader::emptyHeader() {
    ShortBox.setText(QString());
    ShortBox.setTag(QString());
    LongBox.setText(QString());
    BeatBox.setText(QString());
    NoteBox.setText(QString());
}

// Fills the list for the picked group and picks the row of callID, or the first row when that id
// is not listed, as with 0. The pick is made with events held back, so the header stays empty
// until onCallListClick runs. Returns false, with list and header untouched, when the read was
// blocked.
bool CallHeader::ListCalls(int32_t callID) {
    const int gi = CallGroup.ListIndex();
    const int group = gi < 0 ? 0 : CallGroup.ItemData(gi);
    // Groups 7 and 8 sort by name whatever the box says, and their rows carry no position number.
    // ChIndex turns the same two groups away.
    const bool byName = group == 7 || group == 8 || CCheck.Value() == 1;
    // A Hex of 0 shows in both editors, 1 only in the square one and 2 only in the rectangle one.
    // A null Hex meets neither condition, so such a call is not listed.
    const QString floorRule = ed.rectangle() ? QStringLiteral(" AND NOT Hex = 1") : QStringLiteral(" AND Hex < 2");
    // The calls are read before the list changes: a read another program's lock refuses leaves it.
    QList<QPair<int, QString>> rows;
    {
        platform::Statement st(db(), QStringLiteral("SELECT CallID, \"Index\", Name FROM Calls WHERE CGroup = ? AND Var > -1") +
                                         floorRule + (byName ? QStringLiteral(" ORDER BY Name;") : QStringLiteral(" ORDER BY \"Index\";")));
        st.bind(1, group);
        while (st.step()) {
            const QString name = st.columnText(2);
            // In index order a row starts with three digits and two spaces, such as "012  SWING
            // THRU" for index 12. SaveCall recognises that five-character prefix when it renames a
            // row, so both places must agree on it.
            rows.append({static_cast<int>(st.columnInt64(0)),
                         byName ? name : QString::number(st.columnInt64(1)).rightJustified(3, u'0') + QStringLiteral("  ") + name});
        }
    }
    // A blocked read can leave too few rows, just as a small or empty group does, so this test has
    // to come before anything on screen is cleared.
    if (ReadBlocked()) return false;
    // Set only once the read has succeeded, so after a refusal the tag still names the group whose
    // calls are on screen.
    CallGroup.setTag(QString::number(group));
    // Override cursors stack up, so each one set needs its restore; a return added between here
    // and the end would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    emptyHeader();
    SuppressEvents = -1;
    CallList.Clear();
    int pick = -1;
    for (const auto& [id, text] : rows) {
        CallList.AddItem(text);
        CallList.setItemData(CallList.NewIndex(), id);
        if (id == callID) pick = CallList.NewIndex();
    }
    if (CallList.ListCount() > 0) CallList.setListIndex(pick >= 0 ? pick : 0);
    // The row the list shows picked, for a pick that cannot be read to go back to.
    CallList.setTag(CallList.ListIndex() >= 0 ? QString::number(CallList.ItemData(CallList.ListIndex())) : QString());
    if (!ed.rectangle()) {
        YList.Clear();
        // The row number is the type value itself: 0 NORM, 1 GEN, 2 ASYM. onCallListClick picks
        // the row by the stored number, so the order must not change.
        for (const char* t : {"NORM", "GEN", "ASYM"}) YList.AddItem(QString::fromLatin1(t));
        YList.setListIndex(-1);
    }
    SuppressEvents = 0;
    QApplication::restoreOverrideCursor();
    return true;
}

// Loads the picked call into the header, first settling unsaved edits. While moves are open, or
// while code is changing the lists, it does nothing.
void CallHeader::onCallListClick() {
    if (ed.movesOpen() || SuppressEvents) return;
    if (CmdBut(1).Enabled()) {
        // Cleared first because SaveCall returns without setting it when no stored call is shown;
        // an old -1 would then block the pick.
        CancelFlag = 0;
        SaveCall();
        if (CancelFlag != 0) return;
    }
    // Read after the save on purpose: SaveNew refills the list and picks the new call, so a row
    // number taken earlier could point at a different call.
    const int i = CallList.ListIndex();
    if (i < 0) {
        clearNewGroup();
        CmdBut(1).setEnabled(false);
        return;
    }
    // The watch starts before both reads, so a lock met in either one rejects the pick as a whole
    // and the old header stays.
    const platform::BusyWatch watch(tables().connection());
    const auto call = calleditor::ReadCall(db(), CallList.ItemData(i));
    const QString definition = call ? calleditor::ResolvedDefinition(db(), call->definition) : QString();
    if (watch.met()) {
        PickBack(CallList, CallList.Tag().toInt());   // the pick goes back before the user is told
        ed.host().tellBusyRead(watch, QStringLiteral("The call"));
        return;
    }
    CallList.setTag(QString::number(CallList.ItemData(i)));
    clearNewGroup();
    CmdBut(1).setEnabled(false);
    if (!call) return;
    emptyHeader();
    BeatBox.setEnabled(false);
    ShortBox.setText(call->shortName);
    ShortBox.setTag(QString::number(call->callID));
    LongBox.setText(call->name);
    NoteBox.setText(definition);
    if (!call->beats.isEmpty()) BeatBox.setText(call->beats.left(2));
    if (!ed.rectangle()) {
        SuppressEvents = -1;
        // A call without a type from 0 to 2 shows row 0 but keeps an empty tag. SaveCall reads the
        // empty tag as "no type to write", so saving such a call does not give it one unasked.
        YList.setListIndex(0);
        YList.setTag(QString());
        if (call->hasGen && call->gen >= 0 && call->gen <= 2) {
            YList.setListIndex(call->gen);
            YList.setTag(QString::number(call->gen));
        }
        SuppressEvents = 0;
    }
    BeatBox.setEnabled(MaintenanceMode == -1 || (call->callID > 600 && call->callID <= 900));
    // Filling the boxes is not an edit, so the button is off when the user takes over.
    CmdBut(1).setEnabled(false);
}

void CallHeader::onCallGroupClick() {
    if (SuppressEvents || ed.movesOpen()) return;
    if (CmdBut(1).Enabled()) {
        CancelFlag = 0;
        SaveCall();
        if (CancelFlag != 0) return;
    }
    CmdBut(1).setEnabled(false);
    const platform::BusyWatch watch(tables().connection());
    // ListCalls changes the tag only on success, so here it still holds the group to return to.
    if (!ListCalls(0)) PickBack(CallGroup, CallGroup.Tag().toInt());   // the listed group stays picked
    ed.host().tellBusyRead(watch, QStringLiteral("The call list"));
}

void CallHeader::onCCheckClick() {
    if (SuppressEvents || ed.movesOpen()) return;
    if (CmdBut(1).Enabled()) {
        CancelFlag = 0;
        SaveCall();
        if (CancelFlag != 0) return;
    }
    CmdBut(1).setEnabled(false);
    // The calls are read again in the new order: a lock of another program keeps the list, and
    // the box goes back to the order the list is shown in.
    if (!platform::HoldForAction(db(), QStringLiteral("Calls")) || !ListCalls(0)) {
        // The box is flipped back under suppression, since a click raised by setValue would start
        // this handler again.
        const int16_t was = SuppressEvents;
        SuppressEvents = -1;
        CCheck.setValue(CCheck.Value() == 1 ? 0 : 1);
        SuppressEvents = was;
        return;
    }
    // Reached only when the list really shows the new order, so a refused change is not remembered
    // as the option.
    ed.host().saveOption(20, CCheck.Value());
}

// The tag holds the last accepted type and the list only the proposed one. Each refusal puts the
// row back to the tag, and the tag moves only after the user agrees.
void CallHeader::onYListClick() {
    if (SuppressEvents) return;
    // An empty tag reads as 0, so a call without a stored type is treated as NORM here.
    const int old = YList.Tag().toInt();
    const int chosen = YList.ListIndex();
    if (chosen < 0 || chosen == old) return;
    auto back = [this, old] {
        SuppressEvents = -1;
        YList.setListIndex(old);
        SuppressEvents = 0;
    };
    // A stored call may change between NORM and GEN, but not into or out of ASYM; only a call
    // still being created can do that.
    if (NewCall == 0) {
        if (chosen == 2 || old == 2) {
            askMessage(chosen == 2 ? QStringLiteral("Cannot change existing call from 'NORMAL' to 'ASYMMETRIC'!")
                                   : QStringLiteral("Cannot change existing call from 'ASYMMETRIC' to 'NORMAL'!"),
                       QStringLiteral("5061011"));
            back();
            return;
        }
    }
    static const char* const oldNames[3] = {"'NORMAL'", "'GENDER'", "'ASYMMETRIC'"};
    QString text = QStringLiteral("The current setting is ") + QString::fromLatin1(oldNames[std::clamp(old, 0, 2)]) + CrLf + CrLf +
                   QStringLiteral("Are you sure you want to change it to ");
    if (chosen == 0) text += QStringLiteral("'NORMAL'?") + CrLf + QStringLiteral("-use this for symmetric, not gender dependent calls (e.g. 'SWING THRU')");
    else if (chosen == 1) text += QStringLiteral("'GENDER'?") + CrLf + QStringLiteral("-use this for symmetric calls that depend on gender (e.g. 'STAR THRU')");
    else text += QStringLiteral("'ASYM'?") + CrLf + QStringLiteral("-use this for asymmetric calls only");
    if (askMessage(text, QStringLiteral("5062124")) != 6) {
        back();
        return;
    }
    // Asymmetric calls carry "# " before their long name, so "SWING" becomes "# SWING". The test
    // keeps the mark from being added twice.
    if (chosen == 2 && !LongBox.Text().startsWith(QStringLiteral("# "))) LongBox.setText(QStringLiteral("# ") + LongBox.Text());
    YList.setTag(QString::number(chosen));
    CmdBut(1).setEnabled(true);
}

void CallHeader::onHeaderBoxClick(bool beats) {
    // A click on locked beats is no edit and must not offer a save.
    if (beats && !BeatBox.Enabled()) return;
    CmdBut(1).setEnabled(true);
}

// ---- Records ------------------------------------------------------------------------------------------

int16_t CallHeader::GetNewID(int16_t group) {
    // The id is returned and also left in MessageResult. The return value has 16 bits, so ids have
    // to stay within 32767 to come back unchanged.
    MessageResult = calleditor::GetNewID(db(), group);
    return static_cast<int16_t>(MessageResult);
}

void CallHeader::headerSaved() {
    CmdBut(1).setEnabled(false);
    ListsChanged = -1;
}

// Checks and stores the shown call, or hands over to SaveNew. The first failed check sets refused,
// which skips the later ones and leads to the closing question. Callers read the outcome from
// CancelFlag: 0 means stored or given up, -1 means the user stays with the edits.
void CallHeader::SaveCall() {
    NoteBox.Move(NoteBox.Left(), NoteBox.Top(), 1950, noteHeight_);
    if (NewCall) {
        SaveNew();
        return;
    }
    const int callID = ShortBox.Tag().toInt();
    if (callID == 0) return;
    const QString shortName = ShortBox.Text().trimmed().toUpper();
    const QString name = LongBox.Text().trimmed().toUpper();
    const QString head = QStringLiteral("Changing existing call:") + CrLf + CrLf;
    bool refused = false;
    const QString beats = BeatBox.Text().trimmed();
    // Yes to the question keeps the call's stored beats: invalid beats are never stored.
    const bool beatsValid = !(beats.isEmpty() || !Numeric(beats) || beats.toDouble() == 0);
    if (!beatsValid) {
        if (askMessage(head + QStringLiteral("Invalid or missing entry for Beats -continue?"), QStringLiteral("5412124")) != 6)
            refused = true;
    }
    // Locked beats are not held to the limits, because they are not written back either.
    if (!refused && BeatBox.Enabled()) {
        const QString why = calleditor::BeatsRefusal(beats);
        if (!why.isEmpty()) {
            askMessage(head + why, QStringLiteral("5411011"));
            refused = true;
        }
    }
    if (!refused && (shortName.isEmpty() || name.size() < 3)) {
        askMessage(head + QStringLiteral("Please enter both a Short Name and a Long Name!"), QStringLiteral("5411011"));
        refused = true;
    }
    if (!refused) {
        const QString why = calleditor::NameLengthRefusal(shortName, name);
        if (!why.isEmpty()) {
            askMessage(head + why, QStringLiteral("5411011"));
            refused = true;
        }
    }
    if (!refused && calleditor::NameInUse(db(), name, callID)) {
        askMessage(QStringLiteral("This Call Name is already in use!"), QStringLiteral("5421011"));
        refused = true;
    }
    if (!refused) {
        const QString groupText = CallGroup.Text();
        int answer;
        // The question depends on whose call it is: in maintenance mode or for ids 601 to 900 a
        // plain confirmation, for other calls a warning that the change will not outlast an
        // upgrade.
        if (MaintenanceMode == -1)
            answer = askMessage(QStringLiteral("Save changes to ") + LongBox.Text().trimmed() + QStringLiteral(" (") + groupText + QStringLiteral(") ?"),
                                QStringLiteral("5452123"));
        else if (callID > 600 && callID <= 900)
            answer = askMessage(QStringLiteral("Save changes to ") + LongBox.Text().trimmed() + QStringLiteral(" (") + groupText + QStringLiteral(") ?"),
                                QStringLiteral("5442123"));
        else
            answer = askMessage((ed.rectangle() ? QStringLiteral("Changing settings for a 'Program' call. These will not be kept in a future software upgrade.")
                                             : QStringLiteral("Going to change settings for a 'Program' call. These changes will not be kept in a future software upgrade.")) +
                                    CrLf + CrLf + QStringLiteral("Save Changes?"),
                                QStringLiteral("5433123"));
        if (answer != 6) refused = true;
    }
    if (!refused) {
        // Beats and type are optional: each is filled in only when there is a value to store, for
        // example "8" as "08". Locked or invalid beats, an empty type tag and the rectangle editor
        // leave them unset.
        std::optional<QString> storedBeats;
        if (BeatBox.Enabled() && beatsValid) storedBeats = Beats(beats);
        std::optional<int> gen;
        if (!ed.rectangle() && !YList.Tag().isEmpty()) gen = YList.Tag().toInt();
        if (calleditor::UpdateCall(db(), callID, shortName, name, NoteBox.Text().trimmed(), storedBeats, gen, !ed.rectangle())) {
            headerSaved();
            CancelFlag = 0;
            // The list shows the new name at once; the header stays as it is.
            for (int i = 0; i < CallList.ListCount(); ++i) {
                if (CallList.ItemData(i) != callID) continue;
                const QString item = CallList.List(i);
                // Tells the two row forms apart by content. "012  SWING THRU" has two spaces after
                // a number above 0, so its first five characters are kept; a row without such a
                // number is replaced by the name alone.
                const bool byIndex = item.size() > 5 && item.mid(3, 2) == QStringLiteral("  ") && item.left(3).toInt() > 0;
                SuppressEvents = -1;
                CallList.setList(i, byIndex ? item.left(5) + name : name);
                SuppressEvents = 0;
            }
            return;
        }
        askMessage(QStringLiteral("The call could not be saved: ") + db().lastErrorReason(), QStringLiteral("0001011"));
    }
    // Refusals and a failed write both arrive here. The flag stops the click handler that asked
    // for the save, unless the user gives the edits up below.
    CancelFlag = -1;
    if (askMessage(QStringLiteral("Continue with this call?"), QStringLiteral("5462123")) == 7) {
        emptyHeader();
        CmdBut(1).setEnabled(false);
        CallList.setEnabled(true);
        CallGroup.setEnabled(true);
        CallEditorUnsaved = 0;
        CancelFlag = 0;
    }
}

// Same pattern as SaveCall, for a call without a record: each check runs only while nothing has
// been refused, and group and id are settled only after the entries have passed.
void CallHeader::SaveNew() {
    const QString shortName = ShortBox.Text().trimmed().toUpper();
    const QString name = LongBox.Text().trimmed().toUpper();
    const QString beats = BeatBox.Text().trimmed();
    bool refused = false;
    auto refuse = [&](const QString& text, const char* code) {
        askMessage(text, QString::fromLatin1(code));
        refused = true;
    };
    if (beats.isEmpty() || !Numeric(beats) || beats.toDouble() == 0) {
        // A new call has no stored beats to keep: Yes goes on only to say what is missing.
        if (askMessage(QStringLiteral("Invalid or missing entry for Beats -continue?"), QStringLiteral("5472124")) == 6)
            refuse(QStringLiteral("A new call needs its Beats (1 to %1) before it can be saved!").arg(calleditor::MaxBeats), "5471011");
        else
            refused = true;
    }
    if (!refused && !calleditor::BeatsRefusal(beats).isEmpty()) refuse(calleditor::BeatsRefusal(beats), "5471011");
    if (!refused && (shortName.isEmpty() || name.size() < 3))
        refuse(QStringLiteral("Please enter both a Short Name and a Long Name!"), "5471011");
    if (!refused && !calleditor::NameLengthRefusal(shortName, name).isEmpty())
        refuse(calleditor::NameLengthRefusal(shortName, name), "5471011");
    const int type = YList.Tag().toInt();
    if (!refused && !ed.rectangle() && type == 2 &&
        askMessage(QStringLiteral("Are you sure you want to designate this call as ASYMMETRIC?") + CrLf + CrLf +
                       QStringLiteral("-will receive special handling in Square Display and Call Editor"),
                   QStringLiteral("5472124")) != 6)
        refused = true;
    int group = 0;
    if (!refused) {
        // In maintenance mode an asymmetric call goes to group 6 even if another group is picked.
        // Otherwise the picked group counts, and without a pick the call goes to group 8, except
        // in maintenance mode, where the user has to choose.
        if (MaintenanceMode == -1 && !ed.rectangle() && type == 2) group = 6;
        else if (NewGroup.ListIndex() >= 0) group = NewGroup.ItemData(NewGroup.ListIndex());
        else if (MaintenanceMode != -1) group = 8;
        else refuse(QStringLiteral("Please assign this new Call to a Group!"), "5481011");
    }
    if (!refused && calleditor::NameInUse(db(), name, 0))
        refuse(QStringLiteral("This Call Name is already in use!"), "5491011");
    int callID = 0;
    if (!refused) {
        callID = GetNewID(static_cast<int16_t>(group));
        const QString refusal = calleditor::NewCallRefusal(callID, group);
        if (!refusal.isEmpty()) refuse(refusal, "5501011");
    }
    QString groupName;
    // Taken from NewGroup because that list holds the full names, while CallGroup shows two of
    // them shortened.
    for (int i = 0; i < NewGroup.ListCount(); ++i)
        if (NewGroup.ItemData(i) == group) groupName = NewGroup.List(i);
    if (!refused &&
        askMessage(QStringLiteral("List '") + name + QStringLiteral("' as a new call (") +
                       QString::number(calleditor::ShownCallNumber(callID, group)) + QStringLiteral(") in '") + groupName +
                       QStringLiteral("' group ?"),
                   QStringLiteral("5512123")) != 6)
        refused = true;
    if (!refused) {
        askMessage(QStringLiteral("'") + name + QStringLiteral(" ") + groupName + QStringLiteral("' will be listed ") +
                       QStringLiteral("as a new call at the end of the list.") + CrLf + CrLf +
                       QStringLiteral("To change the position, select call from list and choose 'Index'."),
                   QStringLiteral("5521011"));
        calleditor::CallHeader row;
        row.callID = callID;
        row.group = group;
        // Places the call behind the last one of its group: with a largest index of 41 it gets 42.
        row.index = calleditor::LargestIndex(db(), group) + 1;
        row.name = name;
        row.shortName = shortName;
        row.definition = NoteBox.Text().trimmed();
        row.beats = Beats(beats);
        row.gen = type;
        if (calleditor::InsertCall(db(), row, !ed.rectangle())) {
            // The button has to go off before onCallListClick runs below, which would otherwise
            // start another save.
            headerSaved();
            NewCall = 0;
            NewGroup.setVisible(false);
            clearNewGroup();
            CancelFlag = 0;
            // The group is picked first because ListCalls reads it from CallGroup; the new call
            // may belong to a different group than the one listed before.
            ListCGroups(static_cast<int16_t>(group));
            ListCalls(callID);
            // ListCalls picks the new row without raising a click, so the header is loaded by this
            // direct call.
            onCallListClick();
            return;
        }
        askMessage(QStringLiteral("The call could not be saved: ") + db().lastErrorReason(), QStringLiteral("0001011"));
    }
    CancelFlag = -1;
    if (askMessage(QStringLiteral("Continue with this call?"), QStringLiteral("5532123")) == 7) {
        emptyHeader();
        CmdBut(1).setEnabled(false);
        CallList.setEnabled(true);
        CallGroup.setEnabled(true);
        // Without this reset the next save would still try to create a call instead of updating
        // the one shown.
        NewCall = 0;
        NewGroup.setVisible(false);
        CallEditorUnsaved = 0;
        CancelFlag = 0;
    }
}

// Deletes the shown call after two confirmations. Outside maintenance mode only ids 601 to 900
// qualify. Moves and affected routines are looked up beforehand, so the first question can say
// what will be lost.
void CallHeader::DelCall() {
    const int callID = ShortBox.Tag().toInt();
    if (callID == 0) return;
    if (MaintenanceMode != -1 && !(callID > 600 && callID <= 900)) {
        askMessage(QStringLiteral("This is a 'Program' call and cannot be deleted."), QStringLiteral("5561011"));
        return;
    }
    const auto call = calleditor::ReadCall(db(), callID);
    if (!call) return;
    const int count = calleditor::CountMoves(db(), callID, ed.rectangle());
    const QString movesText = count > 0 ? QString::number(count) + QStringLiteral(" moves have been recorded for this call and will be deleted!")
                                        : QStringLiteral("-there are no moves recorded for this call");
    // Stored routines that dance the call would lose those steps: they are named before the question.
    const QStringList routines = calleditor::RoutinesUsingCall(db(), callID);
    QString routinesText;
    if (!routines.isEmpty()) {
        constexpr int Shown = 5;
        routinesText = CrLf + CrLf +
                       (routines.size() == 1 ? QStringLiteral("1 stored routine uses this call and will lose its steps:")
                                             : QString::number(routines.size()) +
                                                   QStringLiteral(" stored routines use this call and will lose its steps:")) +
                       CrLf + QStringList(routines.mid(0, Shown)).join(QStringLiteral(", "));
        // With seven routines, five are named and the text ends in "and 2 more".
        if (routines.size() > Shown) routinesText += QStringLiteral(" and %1 more").arg(routines.size() - Shown);
    }
    if (askMessage(QStringLiteral("Are you sure, you want to delete '") + call->name + QStringLiteral("'?") + CrLf + CrLf + movesText +
                       routinesText,
                   QStringLiteral("5573124")) != 6)
        return;
    // This second box confirms with 1, unlike the question before it, which confirms with 6.
    if (askMessage(QStringLiteral("Last warning -call we be deleted!"), QStringLiteral("5583032")) != 1) return;
    if (!calleditor::DeleteCall(db(), callID)) {
        askMessage(QStringLiteral("The call could not be deleted: ") + db().lastErrorReason() + CrLf +
                       QStringLiteral("Nothing has been changed."),
                   QStringLiteral("0001011"));
        return;
    }
    // Emptied here as well, because ListCalls leaves the header alone when its read is blocked;
    // the tag would then still name the deleted call.
    emptyHeader();
    ListCalls(0);
    ed.relistRecordedCalls();
    ListsChanged = -1;
    // The floors set up offer their calls afresh: the deleted call leaves their labels and their
    // EXTRA and CUSTOM lists at once.
    ed.callDeleted();
}

// Moves the shown call to another position in its group. Groups 7 and 8 are left out because their
// lists are sorted by name, where a position would have no effect.
void CallHeader::ChIndex() {
    const int callID = ShortBox.Tag().toInt();
    const int gi = CallGroup.ListIndex();
    const int group = gi < 0 ? 0 : CallGroup.ItemData(gi);
    if (callID == 0 || group == 7 || group == 8) return;
    const auto call = calleditor::ReadCall(db(), callID);
    if (!call) return;
    if (MaintenanceMode != -1 &&
        askMessage(QStringLiteral("Changing the index will affect how this call is displayed in the ") +
                       (ed.rectangle() ? QStringLiteral("Rectangle Display labels!") : QStringLiteral("Square Display labels!")) + CrLf +
                       QStringLiteral("Change only if you are sure what you are doing (see Help)!") + CrLf + CrLf + QStringLiteral("Continue?"),
                   QStringLiteral("5713124")) != 6)
        return;
    if (askMessage(QStringLiteral("Enter new number to change position of call in list:"), QStringLiteral("5548031"),
                   QString::number(call->index)) != 1)
        return;
    // The typed text comes back through MessageText, not through the answer, and is parsed before
    // another message is shown.
    const auto to = calleditor::ParseIndexInput(MessageText);
    if (!to) {
        askMessage(QStringLiteral("Invalid number!"), QStringLiteral("5551011"));
        return;
    }
    if (*to == call->index) return;
    if (!calleditor::RenumberGroup(db(), group, callID, *to)) {
        askMessage(QStringLiteral("The order could not be changed: ") + db().lastErrorReason() + CrLf +
                       QStringLiteral("Nothing has been changed."),
                   QStringLiteral("0001011"));
        return;
    }
    ListsChanged = -1;
    // In index order the position is part of the row text, so the list is filled again, with the
    // moved call picked.
    ListCalls(callID);
}
