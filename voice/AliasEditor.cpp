/*
 * Builds and runs the panel in which a command is picked from a filtered list and its default-name
 * switch and six aliases are edited. An option click sets ListFilter and refills the list; picking
 * an entry loads its texts and keeps a copy of them, against which later edits are compared. Steps
 * that would replace the edited command go through SaveAliases first and stop when its result is
 * above 3. EventsSuppressed is shared by the handlers, so that code can set controls without
 * starting them. ListOptions, LastFillFilter and LastListIndex remember the last good state, to
 * which a cancelled or failed step returns.
 */
#include "voice/AliasEditor.h"

#include "platform/db/BusyWatch.h"

#include "platform/ui/Keys.h"
#include "voice/CommandRows.h"

#include <algorithm>
#include <cmath>

namespace voice {

namespace {
constexpr platform::ui::OleColor FormColour = 0x5A3B74, ChangedColour = 0xE080D0;
const QString Crlf = QStringLiteral("\r\n");

// One entry per list option, found by the option's index. Entry 1 has neither filter nor heading
// because onOptCallsClick supplies both, and entry 4 has none because the patter phrases get a
// panel of their own. A filter is 14 flags; the one for ALL is the filter of all calls with its
// last three flags set as well.
struct ListChoice {
    const char* caption;
    const char* filter;  // empty: by the calls option
    const char* heading;
};
// OptType0..5.
constexpr ListChoice ListChoices[6] = {
    {"ALL", "11110011001111", "ALL COMMANDS A-Z"},         {"CALLS", "", ""},
    {"ACTIVES", "00000000000100", "ACTIVES"},              {"VELQUORIN BUTTONS", "00000000000010", "VELQUORIN BUTTONS"},
    {"PATTER", "", ""},                                    {"VOICE BUTTONS", "00000000000001", "VOICE BUTTONS"},
};
constexpr const char* CallsCaptions[3] = {"ALL", "VELQUORIN", "SELECTED"};
constexpr const char* CallsHeadings[3] = {"ALL CALLS", "VELQUORIN CALLS", "SELECTED CALLS"};
constexpr const char* LevelCaptions[6] = {"MS", "PLUS", "A1", "A2", "EXTRA", "CUST"};
}  // namespace

// Runs f with the handlers muted. The earlier value is put back rather than false, so a quiet
// block inside another quiet block does not switch the events on too early. It only works for
// handlers that test EventsSuppressed themselves.
template <class F>
void AliasEditor::quietly(F f) {
    const bool was = EventsSuppressed;
    EventsSuppressed = true;
    f();
    EventsSuppressed = was;
}

AliasEditor::AliasEditor(platform::ui::Form& bar, platform::ConnectionPtr db, VoiceMessenger& box)
    : PnlEditor(bar), db_(std::move(db)), box_(box), bar_(&bar) {
    PnlEditor.setBorderStyle(0);
    PnlEditor.setBackColor(FormColour);
    PnlEditor.Move(0, 390, 9600, 5610);
    PnlEditor.setVisible(false);

    LbType.Move(120, 30, 4200, 255);
    LbType.setBackColor(FormColour);
    LbType.setForeColor(0xFFFFFF);
    LstCommands.Move(120, 300, 4200, 4770);
    struct S {
        CommandButton& b;
        const char* caption;
        Scroll action;
    };
    const S scrolls[] = {{BtSelect, "Select", Scroll::Select}, {BtScrlTop, "Top", Scroll::Top},
                         {BtScrlUp, "Up", Scroll::Up},         {BtScrlStop, "Stop", Scroll::Stop},
                         {BtScrlDown, "Down", Scroll::Down},   {BtScrlBottom, "Bottom", Scroll::Bottom}};
    for (int k = 0; k < 6; ++k) {
        scrolls[k].b.setCaption(scrolls[k].caption);
        scrolls[k].b.Move(120 + 700 * k, 5130, 700, 360);
        // The array is local to the constructor, so the handler takes its own copy of the action;
        // a reference to the array would be dead by the time of the first click.
        const Scroll action = scrolls[k].action;
        scrolls[k].b.onClick = [this, action] { ScrollList(action); };
    }
    ScrlTimer.setInterval(500);
    ScrlTimer.setEnabled(false);
    ScrlTimer.onTimer = [this] { onScrlTimerTimer(); };
    LbMicLevel.setCaption("MIC LEVEL");
    LbMicLevel.setBackColor(FormColour);
    LbMicLevel.setForeColor(0xFFFFFF);
    LbMicLevel.Move(7800, 5130, 1560, 200);
    VMeterBack.setBackColor(0xFFFFFF);
    VMeterBack.Move(7800, 5340, 1560, 150);
    VMeter.setBackColor(0x00C000);
    VMeter.Move(7800, 5340, 0, 150);
    LstCommands.setBackColor(0xFFF0F0);

    FrmList.setCaption("LIST");
    FrmList.Move(4440, 0, 2460, 1740);
    for (int k = 0; k < 6; ++k) {
        OptType(k).setCaption(ListChoices[k].caption);
        OptType(k).Move(90, 210 + 250 * k, 2280, 240);
    }
    OptType.on(&platform::ui::Control::onClick, [this](int k) { onOptTypeClick(k); });
    FrmCalls.setCaption("CALLS");
    FrmCalls.Move(7020, 0, 2460, 1740);
    for (int k = 0; k < 3; ++k) {
        OptCalls(k).setCaption(CallsCaptions[k]);
        OptCalls(k).Move(90, 210 + 250 * k, 1300, 240);
    }
    OptCalls.on(&platform::ui::Control::onClick, [this](int k) { onOptCallsClick(k); });
    for (int k = 1; k <= 6; ++k) {
        ChkCalls(k).setCaption(LevelCaptions[k - 1]);
        ChkCalls(k).Move(1440, 210 + 250 * (k - 1), 960, 240);
        // Set before the click handler is attached below, so ticking the boxes here cannot start a
        // list fill.
        ChkCalls(k).setValue(1);
    }
    ChkCalls.on(&platform::ui::Control::onClick, [this](int) { onChkCallsClick(); });
    ChkAlias.setCaption("ALIAS");
    ChkAlias.Move(4440, 1800, 1000, 255);
    ChkAlias.setValue(1);
    ChkAlias.onClick = [this] {
        if (!EventsSuppressed) FillCommandList();
    };
    ChkIndent.setCaption("INDENT");
    ChkIndent.Move(5520, 1800, 1000, 255);
    ChkIndent.onClick = [this] { onChkIndentClick(); };

    LbSearch.setCaption("SEARCH");
    LbSearch.Move(4440, 2130, 900, 255);
    TxtSearch.Move(5340, 2100, 3780, 300);
    TxtSearch.setMaxLength(60);
    TxtSearch.onChange = [this] { onTxtSearchChange(); };
    // While searching, the hit is only highlighted; Return loads it. The selection is first
    // cleared quietly, because the hit is already the current index and setting the same index
    // again would be no change. A searchFirst_ below 0 means there is nothing to load.
    TxtSearch.onKeyDown = [this](int& key, int) {
        if (key != platform::ui::Key::Return || searchFirst_ < 0) return;
        quietly([&] { LstCommands.setListIndex(-1); });
        LstCommands.setListIndex(searchFirst_);
    };
    BtClear.setCaption("X");
    BtClear.setAlignment(2);
    BtClear.Move(9180, 2100, 300, 300);
    BtClear.onClick = [this] { onBtClearClick(); };

    PnlCommands.Move(4440, 2490, 5040, 3000);
    PnlCommands.setBorderWidth(3);
    PnlCommands.setBorderColor(FormColour);
    ChkEnable.setCaption("DEFAULT NAME");
    ChkEnable.Move(4560, 2580, 2400, 255);
    ChkEnable.onClick = [this] { onChkEnableClick(); };
    for (int k = 0; k <= 6; ++k) {
        platform::ui::TextBox& t = Txt(k);
        t.Move(4560, 2880 + 360 * k, 3120, 300);
        t.setMaxLength(50);
    }
    Txt(0).setLocked(true);
    Txt(0).setBackColor(0xE0E0E0);
    // Box 0 shows the default name and is locked, so only boxes 1 to 6 count as edits or save on
    // Return.
    Txt.on(&platform::ui::TextBox::onChange, [this](int k) {
        if (k > 0 && !EventsSuppressed) CheckChanges();
    });
    Txt.on(&platform::ui::Control::onKeyDown, [this](int k, int& key, int) {
        if (k > 0 && key == platform::ui::Key::Return) SaveAliases(false);
    });
    struct B {
        CommandButton& b;
        const char* caption;
        std::function<void()> handler;
    };
    const B buttons[] = {
        {BtHelp, "Help", [this] { if (onHelp) onHelp(); }},
        {BtRestore, "Reset", [this] { LoadCommand(); }},
        {BtSave, "Save", [this] { SaveAliases(false); }},
        {BtUpdate, "Update Voice", [this] { if (onUpdateVoice) onUpdateVoice(); }},
    };
    for (int k = 0; k < 4; ++k) {
        buttons[k].b.setCaption(buttons[k].caption);
        buttons[k].b.Move(7800, 2880 + 420 * k, 1560, 360);
        buttons[k].b.onClick = buttons[k].handler;
    }
    BtUpdate.setEnabled(false);
    FrmTo.setBorderStyle(0);
    FrmTo.Move(7800, 4500, 1560, 600);
    OptEdit.setCaption("TO EDITOR");
    OptEdit.Move(0, 60, 1560, 255);
    OptCall.setCaption("TO VELQUORIN");
    OptCall.Move(0, 330, 1560, 255);
    OptEdit.setValue(true);

    PnlSearch.setCaption("SEARCH RESULTS");
    PnlSearch.Move(6150, 1080, 2820, 3120);
    LbSearchHead.setVisible(false);
    LstSearch.Move(60, 240, 2700, 2820);
    LbSearchClose.setCaption("X");
    LbSearchClose.setAlignment(2);
    LbSearchClose.Move(2520, 0, 240, 240);
    LbSearchClose.onClick = [this] { PnlSearch.setVisible(false); };
    LstSearch.onClick = [this] { onLstSearchClick(); };
    PnlSearch.setVisible(false);

    PnlPatter.setBorderStyle(0);
    PnlPatter.Move(120, 30, 9240, 5520);
    PnlPatter.setBackColor(FormColour);
    LbPatter.Move(0, 0, 4200, 255);
    LbPatter.setBackColor(FormColour);
    LbPatter.setForeColor(0xFFFFFF);
    LstPatter.Move(0, 270, 4200, 5190);
    ChkAZ.setCaption("A-Z");
    ChkAZ.Move(4440, 270, 1000, 255);
    ChkAZ.setValue(1);
    ChkAZ.onClick = [this] {
        if (!EventsSuppressed) ListPatter();
    };
    BtDeletePatter.setCaption("Delete");
    BtDeletePatter.Move(4440, 660, 1560, 360);
    BtDeletePatter.onClick = [this] { onBtDeletePatterClick(); };
    BtClosePatter.setCaption("Close Patter");
    BtClosePatter.Move(4440, 1080, 1560, 360);
    BtClosePatter.onClick = [this] { onBtClosePatterClick(); };
    LbPatterNote.setWordWrap(true);
    LbPatterNote.Move(4440, 1560, 4680, 1500);
    LbPatterNote.setCaption("Patter Phrases are not supported in the Voice 1 application. They are listed here for "
                            "reference only. If a phrase conflicts with a command alias name that you want to create, "
                            "you can delete it from the database.");
    PnlPatter.setVisible(false);

    LstCommands.onClick = [this] { onLstCommandsClick(); };
    // The option handlers are already attached, so the first choice is made quietly; the list is
    // not read until Open.
    quietly([&] {
        OptType(0).setValue(true);
        OptCalls(0).setValue(true);
    });
}

// Shows the panel and reads the list anew each time. The option is first cleared quietly, so that
// setting it is a change and starts the click handler even when ALL was chosen before.
void AliasEditor::Open() {
    PnlEditor.setVisible(true);
    quietly([&] { OptType(0).setValue(false); });
    OptType(0).setValue(true);
    // Covers the case where option 0 does not read as chosen after being set, for instance when
    // the handler put the earlier options back.
    if (!OptType(0).Value()) onOptTypeClick(0);
    TxtSearch.SetFocus();
}

void AliasEditor::Close() { PnlEditor.setVisible(false); }

void AliasEditor::enableCallFilters(bool on) {
    for (int k = 0; k < 3; ++k) OptCalls(k).setEnabled(on);
    for (int k = 1; k <= 6; ++k) ChkCalls(k).setEnabled(on);
}

// Handles a pick among the six list kinds. Patter opens its own panel and leaves the command list
// alone, calls pass on to onOptCallsClick, and the other kinds take filter and heading from
// ListChoices and refill.
void AliasEditor::onOptTypeClick(int k) {
    if (EventsSuppressed) return;
    if (k == 4) {
        // Taken before the question, because an answer that gives the edits up clears
        // AliasesChanged. With the earlier value and SaveResult 1 the edits can be marked pending
        // again if the patter cannot be shown.
        const bool asked = AliasesChanged;
        if (SaveAliases(true) > 3) {
            applyListOptions(true);
            return;
        }
        if (!ListPatter()) {
            // The phrases could not be read: the commands stay shown, their edits as they were.
            if (asked && SaveResult == 1) markChanged(true);
            applyListOptions(true);
            return;
        }
        PnlPatter.setVisible(true);
        return;
    }
    if (PnlPatter.Visible()) PnlPatter.setVisible(false);
    if (k == 1) {
        enableCallFilters(true);
        // Finds which calls option is set. The search stops at 2, so with neither 0 nor 1 set the
        // selected levels are used.
        int calls = 0;
        while (calls < 2 && !OptCalls(calls).Value()) ++calls;
        onOptCallsClick(calls);
        return;
    }
    enableCallFilters(false);
    if (k == 0)
        quietly([&] {
            OptCalls(0).setValue(true);
            ChkIndent.setValue(0);
        });
    ListFilter = ListChoices[k].filter;
    LbType.setCaption(ListChoices[k].heading);
    FillCommandList();
}

// Chooses one of the three call sets. The CALLS option is set quietly along with it, since its own
// handler would call back into this method and fill the list twice.
void AliasEditor::onOptCallsClick(int k) {
    if (EventsSuppressed) return;
    quietly([&] {
        OptType(1).setValue(true);
        OptCalls(k).setValue(true);
    });
    enableCallFilters(true);
    // Without a programLevels callback the filter stays as it was. The third choice uses the value
    // last worked out by onChkCallsClick, not the boxes as they stand now.
    ListFilter = k == 0 ? QStringLiteral("11110011001000") : k == 1 ? (programLevels ? programLevels() : ListFilter)
                                                                    : SelectedLevelsValue;
    LbType.setCaption(CallsHeadings[k]);
    FillCommandList();
}

// Turns the six level boxes into a filter and moves the calls option to SELECTED. The boxes are
// numbered from 1 and the array from 0, so box 1 goes to ticked[0]. The list is refilled only
// while CALLS is the list kind; otherwise only the filter values are kept.
void AliasEditor::onChkCallsClick() {
    if (EventsSuppressed) return;
    bool ticked[6];
    for (int k = 0; k < 6; ++k) ticked[k] = ChkCalls(k + 1).Value() == 1;
    SelectedLevelsValue = SelectedLevels(ticked);
    quietly([&] { OptCalls(2).setValue(true); });
    ListFilter = SelectedLevelsValue;
    if (OptType(1).Value()) {
        LbType.setCaption(CallsHeadings[2]);
        FillCommandList();
    }
}

// Refills the list in the other layout and tries to keep the same entry selected. Indenting can
// change an entry's text or place, so the text is looked for first and the command's id second.
void AliasEditor::onChkIndentClick() {
    if (EventsSuppressed) return;
    const int index = LstCommands.ListIndex();
    // The sign of the item data only tells whether the default name is on, so commands are
    // compared by the absolute value.
    const int command = std::abs(LstCommands.ItemData(index));
    const QString text = LstCommands.List(index);
    if (OptType(0).Value()) LbType.setCaption(ChkIndent.Value() == 1 ? "ALL COMMANDS" : "ALL COMMANDS A-Z");
    FillCommandList();
    int found = LstCommands.items().find(text);
    for (int k = 0; found < 0 && k < LstCommands.ListCount(); ++k)
        if (std::abs(LstCommands.ItemData(k)) == command) found = k;
    if (found >= 0) LstCommands.setListIndex(found);
}

bool AliasEditor::fillAfterSaving() {
    // A save of its own refills the list with the filter it was filled with; the refill asked for
    // goes on after any answer but Cancel or invalid edits, which put the options shown back.
    if (SaveAliases(true) > 3) {
        applyListOptions(true);
        ListFilter = LastFillFilter;
        return false;
    }
    return true;
}

// Settles pending edits, reads the command rows and shows them. Returns false when the question
// was cancelled, the edits were invalid or the database was held, and then the previous list is
// still shown.
bool AliasEditor::FillCommandList() {
    const bool asked = AliasesChanged;
    if (AliasesChanged && !fillAfterSaving()) return false;
    bool read = false;
    const QList<CommandRow> rows = ReadCommandRows(*db_, &read);
    const bool filled = fillFrom(rows, read);
    // Edits given up for a list that could not be read are still shown: they stay pending.
    if (!filled && asked && SaveResult == 1) markChanged(true);
    return filled;
}

// Shows rows already read, which lets SaveAliases refill without another read. Filter, heading and
// options are recorded as the last good ones only after the check for a held database, since that
// branch returns to them.
bool AliasEditor::fillFrom(const QList<CommandRow>& rows, bool read) {
    // Another program holds the database: the list, the options and the edits stay as they were
    // (the action says why), and the editor's next opening or option picked reads it again.
    if (!read && platform::BusyMet(*db_)) {
        applyListOptions(true);
        ListFilter = LastFillFilter;
        LbType.setCaption(lastFillHeading_);
        enableCallFilters(OptType(1).Value());
        return false;
    }
    markChanged(false);
    const bool indent = ChkIndent.Value() == 1;
    LstCommands.setBackColor(indent ? 0xFFFFFF : 0xFFF0F0);
    LastFillFilter = ListFilter;
    lastFillHeading_ = LbType.Caption();
    entries_ = CommandListEntries(rows, ListFilter, ChkAlias.Value() == 1, indent);
    platform::ui::ListItems items;
    // Each item carries its command id as data. The sign is kept here, because showPicked reads
    // the state of the default name from it.
    for (const ListEntry& e : entries_) items.setData(items.add(e.text), e.id);
    quietly([&] { LstCommands.SetItems(items); });
    // The first command shown from the rows just read: no read of its own.
    if (LstCommands.ListCount() >= 2) pickFrom(rows, 0);
    applyListOptions(false);
    // Cleared quietly, since the change handler would otherwise start a search on the new list.
    // The focus is set last because pickFrom may just have moved it to an empty alias box.
    quietly([&] { TxtSearch.setText(QString()); });
    TxtSearch.SetFocus();
    return true;
}

// Stores the list options as a text of 17 flags, or puts the stored ones back when restore is
// true. Positions 0 to 5 are the list kinds, 6 to 8 the calls options, 9 to 14 the level boxes, 15
// ALIAS and 16 INDENT; position 9, for example, is ChkCalls(1). Restoring needs all 17 characters
// to be present.
void AliasEditor::applyListOptions(bool restore) {
    auto controls = [this](int k, auto f) {
        if (k < 6) return f(static_cast<platform::ui::Control&>(OptType(k)));
        if (k < 9) return f(static_cast<platform::ui::Control&>(OptCalls(k - 6)));
        if (k < 15) return f(static_cast<platform::ui::Control&>(ChkCalls(k - 8)));
        return f(static_cast<platform::ui::Control&>(k == 15 ? ChkAlias : ChkIndent));
    };
    if (!restore) {
        QString flags;
        for (int k = 0; k < 17; ++k)
            flags += controls(k, [k](platform::ui::Control& c) {
                // PATTER is stored as not chosen, so a restore cannot select a kind that has no
                // command list.
                if (k == 4) return '0';
                if (auto* o = dynamic_cast<OptionButton*>(&c)) return o->Value() ? '1' : '0';
                return static_cast<CheckBox&>(c).Value() == 1 ? '1' : '0';
            });
        ListOptions = flags;
        return;
    }
    quietly([&] {
        for (int k = 0; k < 17; ++k)
            controls(k, [&](platform::ui::Control& c) {
                const bool on = ListOptions.at(k) == '1';
                if (auto* o = dynamic_cast<OptionButton*>(&c)) {
                    // A stored 0 does not switch an option off here; only the chosen one is set.
                    // Check boxes are written both ways.
                    if (on) o->setValue(true);
                } else {
                    static_cast<CheckBox&>(c).setValue(on ? 1 : 0);
                }
                return 0;
            });
    });
    LstCommands.setBackColor(ChkIndent.Value() == 1 ? 0xFFFFFF : 0xFFF0F0);
}

// Loads the entry picked. With edits pending, the selection first goes back to the edited command
// while the question is open, so a result above 3 leaves list and boxes on the same command.
// Otherwise the wanted index is set again and its row is loaded.
void AliasEditor::onLstCommandsClick() {
    PnlSearch.setVisible(false);
    if (EventsSuppressed) return;
    int answered = 0;
    if (AliasesChanged) {
        const int wanted = LstCommands.ListIndex();
        quietly([&] { LstCommands.setListIndex(LastListIndex); });
        if ((answered = SaveAliases(true)) > 3) return;
        quietly([&] { LstCommands.setListIndex(wanted); });
    }
    if (LstCommands.ListIndex() < 0) {
        LastListIndex = -1;
        return;
    }
    const int id = std::abs(LstCommands.ItemData(LstCommands.ListIndex()));
    // Just saved: the command comes from the rows the save read before it wrote (a read after the
    // write could meet another program's lock with the save already done).
    std::optional<CommandRow> row;
    if (answered == 2)
        for (const CommandRow& r : savedRows_)
            if (r.callId == id) row = r;
    if (!row) row = ReadCommandRow(*db_, id);
    if (!row && platform::BusyMet(*db_)) {
        // Another program holds the database: the pick goes back to the command shown, with the
        // edits shown still pending when the question gave them up.
        quietly([&] { LstCommands.setListIndex(LastListIndex); });
        if (answered == 1) markChanged(true);
        return;
    }
    showPicked(row);
}

// Selects an entry and shows it from rows the caller already holds, so it needs no database read
// and starts no click handler. The index must be inside the list. If no row has the id, showPicked
// receives none and leaves the texts as they are.
void AliasEditor::pickFrom(const QList<CommandRow>& rows, int index) {
    PnlSearch.setVisible(false);
    quietly([&] { LstCommands.setListIndex(index); });
    const int id = std::abs(LstCommands.ItemData(index));
    std::optional<CommandRow> row;
    for (const CommandRow& r : rows)
        if (r.callId == id) row = r;
    showPicked(row);
}

// Makes the selected entry the current command. Its id, its default-name state and the texts in
// the boxes are kept as the state that CheckChanges compares with and LoadCommand returns to.
void AliasEditor::showPicked(const std::optional<CommandRow>& row) {
    LastListIndex = LstCommands.ListIndex();
    int id = LstCommands.ItemData(LastListIndex);
    // A negative id marks a command whose default name is off: item data of -25 unticks the box
    // and gives CommandId 25.
    quietly([&] { ChkEnable.setValue(id < 0 ? 0 : 1); });
    id = std::abs(id);
    CommandId = id;
    Txt(0).setTag(QString::number(id));
    if (row) {
        quietly([&] {
            Txt(0).setText(row->spk.trimmed());
            for (int k = 1; k <= 6; ++k) Txt(k).setText(row->aliases.value(k - 1).trimmed());
        });
        for (int k = 1; k <= 6; ++k)
            if (Txt(k).Text().isEmpty()) {
                Txt(k).SetFocus();
                break;
            }
    }
    quietly([&] { TxtSearch.setText(QString()); });
    // Taken after the boxes are filled, so the stored copy equals what is shown and the command
    // starts out unchanged.
    StoredDefaultOn = ChkEnable.Value() == 1;
    StoredEntries = boxTexts();
}

// Returns seven texts: the default name at 0 and the aliases at 1 to 6, the same numbering as the
// boxes and StoredEntries.
QStringList AliasEditor::boxTexts() const {
    QStringList out;
    for (int k = 0; k <= 6; ++k) out << const_cast<AliasEditor*>(this)->Txt(k).Text();
    return out;
}

// Drops the edits by putting back the copy made when the command was shown, without reading the
// database. It is quiet so that the seven text changes do not each run the comparison.
void AliasEditor::LoadCommand() {
    quietly([&] {
        ChkEnable.setValue(StoredDefaultOn ? 1 : 0);
        for (int k = 0; k <= 6; ++k) Txt(k).setText(StoredEntries.value(k));
    });
    AliasesChanged = false;
    markChanged(false);
}

// Keeps the flag and the coloured border in step, so a change of the pending state should go
// through here.
void AliasEditor::markChanged(bool changed) {
    AliasesChanged = changed;
    PnlCommands.setBorderColor(changed ? ChangedColour : FormColour);
}

// Compares the current state with the stored one on each edit, so typing the old text back clears
// the mark again. Letter case does not count: changing "Go Home" to "GO HOME" leaves the command
// unchanged.
void AliasEditor::CheckChanges() {
    QString stored, shown;
    for (int k = 1; k <= 6; ++k) {
        stored += StoredEntries.value(k);
        shown += Txt(k).Text().trimmed();
    }
    markChanged(stored.compare(shown, Qt::CaseInsensitive) != 0 || (ChkEnable.Value() == 1) != StoredDefaultOn);
}

// Ticking the box needs no question. Unticking it while all six aliases are blank would leave the
// command with no spoken name, so the user must agree; any answer but 6 ticks it again, quietly to
// avoid a second round.
void AliasEditor::onChkEnableClick() {
    if (EventsSuppressed) return;
    if (ChkEnable.Value() == 1) return CheckChanges();
    bool blank = true;
    for (int k = 1; k <= 6; ++k) blank = blank && Txt(k).Text().trimmed().isEmpty();
    if (blank && box_.ask("Disabling the default name without providing an alias will make this command unaccessible "
                          "by voice." + Crlf + Crlf + "Do you want to proceed?",
                          "002124", bar_) != 6) {
        quietly([&] { ChkEnable.setValue(1); });
        return;
    }
    CheckChanges();
}

// Stores the edits, after a question when ask is true. The result, also kept in SaveResult, is 0
// for nothing pending, 1 for edits given up, 2 for saved, and 4 or 5 for not stored with the edits
// still pending. Callers test for above 3 and must then not move to another command.
int AliasEditor::SaveAliases(bool ask) {
    if (!AliasesChanged) {
        markChanged(false);
        return SaveResult = 0;
    }
    if (ask) {
        const int answer = box_.ask("Save changes to '" + StoredEntries.value(0) + "'?", "0002144", bar_);
        if (answer == 2 || answer == 0) return SaveResult = 4;
        if (answer == 7) {
            markChanged(false);
            return SaveResult = 1;
        }
    }
    // Every phrase in use elsewhere: the patter phrases and the spoken names and aliases of all
    // other calls and commands, also those the vocabulary leaves out now.
    const QStringList patter = ReadPatter(*db_);
    QList<UsedPhrase> others;
    for (const CommandRow& row : ReadAllCallRows(*db_)) {
        // The command's own names are left out, since its unchanged aliases would otherwise clash
        // with themselves.
        if (row.callId == CommandId) continue;
        const QString owner = DefaultPhrase(row);
        // Each phrase is paired with the default phrase of the command that uses it; for the
        // default phrase itself the two are the same.
        others.append({owner, owner});
        for (const QString& a : row.aliases)
            if (!a.trimmed().isEmpty()) others.append({a, owner});
    }
    // The list shown after the save, read with the phrases in use: the write ends the action's
    // hold of the database, and no read after it can meet another program's lock.
    bool listed = false;
    QList<CommandRow> rows = ReadCommandRows(*db_, &listed);
    // Another program holds the database: the phrases in use could not be compared, so nothing
    // is stored; the edits stay for another try and the action says why.
    if (platform::BusyMet(*db_)) return SaveResult = 4;
    QStringList aliases;
    for (int k = 1; k <= 6; ++k) {
        const QString alias = Txt(k).Text().trimmed();
        aliases << alias;
        if (alias.isEmpty()) continue;
        // An alias must also differ from the default name and the other five boxes. These are
        // taken as now shown, so two new aliases that are equal are compared with each other
        // before anything is written.
        QStringList own{Txt(0).Text()};
        for (int j = 1; j <= 6; ++j)
            if (j != k) own << Txt(j).Text();
        const QString problem = AliasProblem(alias, own, others, patter, knows);
        if (!problem.isEmpty()) {
            box_.ask(problem, "0001011", bar_);
            return SaveResult = problem.startsWith("A command") ? 4 : 5;
        }
    }
    QString reason;
    if (!WriteAliases(*db_, CommandId, ChkEnable.Value() == 1, aliases, &reason)) {
        // Nothing was written: the edits stay for another try.
        box_.ask("The aliases of '" + StoredEntries.value(0) + "' could not be saved: " + reason, "0001011", bar_);
        return SaveResult = 4;
    }
    markChanged(false);
    BtUpdate.setEnabled(true);
    ListFilter = LastFillFilter;
    // Remembered here because fillFrom picks the first entry and so overwrites LastListIndex;
    // afterwards the entry that was being edited is picked again if the index still exists.
    const int index = LastListIndex;
    // The rows were read before the write, so the new switch and aliases are entered by hand; the
    // list and savedRows_ then match what was stored.
    for (CommandRow& row : rows)
        if (row.callId == CommandId) {
            row.spkCheck = ChkEnable.Value() == 1;
            row.aliases = aliases;
        }
    savedRows_ = rows;
    fillFrom(rows, listed);
    if (index >= 0 && index < LstCommands.ListCount()) pickFrom(rows, index);
    return SaveResult = 2;
}

// Searches the entries of the current list as the user types. Blank text hides the results and
// returns to the first command; other text fills the result panel and highlights the first hit.
void AliasEditor::onTxtSearchChange() {
    if (EventsSuppressed) return;
    if (SaveAliases(true) > 3) return;
    LstSearch.Clear();
    PnlSearch.setVisible(false);
    const QString text = TxtSearch.Text();
    if (text.trimmed().isEmpty()) {
        if (LstCommands.ListCount() > 0) LstCommands.setListIndex(0);
        searchFirst_ = -1;
        return;
    }
    // Also sets searchFirst_, the list index that the Return key in the search box uses.
    const QList<ListEntry> hits = SearchHits(entries_, text, &searchFirst_);
    platform::ui::ListItems items;
    for (const ListEntry& e : hits) items.setData(items.add(e.text), e.id);
    LstSearch.SetItems(items);
    // Quiet, so typing does not load a command for each letter; the boxes keep the earlier command
    // until a hit is confirmed.
    quietly([&] { LstCommands.setListIndex(searchFirst_); });
    if (LstSearch.ListCount() > 0) PnlSearch.setVisible(true);
}

// Finds the chosen hit in the command list by its text. Both sides are trimmed, because entries
// may be indented. The selection is cleared first so that choosing the highlighted entry still
// counts as a change and loads it.
void AliasEditor::onLstSearchClick() {
    const QString chosen = LstSearch.Text().trimmed();
    if (chosen.isEmpty()) return;
    quietly([&] { LstCommands.setListIndex(-1); });
    for (int k = 0; k < LstCommands.ListCount(); ++k)
        if (LstCommands.List(k).trimmed() == chosen) LstCommands.setListIndex(k);
}

void AliasEditor::onBtClearClick() {
    if (SaveAliases(true) > 3) return;
    TxtSearch.setText(QString());
}

// Selects the first entry whose text equals the spoken words, ignoring case and outer blanks. True
// means that the entry was found; loading it goes through the usual click handler, which may still
// ask about pending edits.
bool AliasEditor::SelectSpoken(const QString& words) {
    if (PatterShown()) return false;
    const QString said = words.trimmed().toUpper();
    for (int k = 0; k < LstCommands.ListCount(); ++k)
        if (LstCommands.List(k).trimmed().toUpper() == said) {
            LstCommands.setListIndex(k);
            return true;
        }
    return false;
}

// Reads the phrases and rebuilds the patter list in A-Z or stored order. The return inside the
// block leaves only the block, so listed stays false and the caller learns that the old list is
// still shown.
bool AliasEditor::ListPatter() {
    bool listed = false;
    quietly([&] {
        const QStringList phrases = ReadPatter(*db_);
        if (platform::BusyMet(*db_)) return;   // the list as it was, read again when next shown
        platform::ui::ListItems items;
        items.setSorted(ChkAZ.Value() == 1);
        for (const QString& p : phrases) items.add(p);
        LstPatter.SetItems(items);
        LbPatter.setCaption(QString::number(phrases.size()) + "  PATTER PHRASES");
        listed = true;
    });
    return listed;
}

// Removes the selected phrase once the user has answered 6. The list is then read from the
// database again rather than edited in place, which also corrects the number in its heading.
void AliasEditor::onBtDeletePatterClick() {
    const int index = LstPatter.ListIndex();
    if (index < 0) return;
    const QString phrase = LstPatter.List(index);
    if (box_.ask("Remove '" + phrase + "' from database?", "0002123", bar_) != 6) return;
    DeletePatter(*db_, phrase);
    ListPatter();
}

// Returns from patter to the full command list. The stored options are put back first; then option
// 0 is cleared quietly and set again, so that its handler runs even if it was the stored choice.
void AliasEditor::onBtClosePatterClick() {
    PnlPatter.setVisible(false);
    applyListOptions(true);
    quietly([&] { OptType(0).setValue(false); });
    OptType(0).setValue(true);
}

// Carries out one scroll action. Each one first stops a running continuous scroll, so Stop needs
// nothing more. Edits are settled before count and position are read, because a save refills the
// list.
void AliasEditor::ScrollList(Scroll action, int direction) {
    ScrlTimer.setEnabled(false);
    if (action == Scroll::Stop) return;
    if (SaveAliases(true) > 3) return;
    const int count = LstCommands.ListCount(), at = LstCommands.ListIndex();
    switch (action) {
    case Scroll::Top: if (count > 0) LstCommands.setListIndex(0); break;
    case Scroll::Bottom: if (count > 0) LstCommands.setListIndex(count - 1); break;
    case Scroll::Up:
        // Stays at the first entry at the top, as Down stays at the last: with 5 entries, Down
        // from 4 remains at 4. With nothing selected Up goes to the first entry and Down to the
        // last.
        if (count >= 2) LstCommands.setListIndex(at < 0 ? 0 : std::max(0, at - 1));
        break;
    case Scroll::Down:
        if (count >= 2) LstCommands.setListIndex(at < 0 ? count - 1 : std::min(count - 1, at + 1));
        break;
    case Scroll::Select:
        if (count >= 2 && at >= 0) {
            // Selecting the current entry again would be no change, so it is cleared quietly first
            // to have the command loaded anew.
            quietly([&] { LstCommands.setListIndex(-1); });
            LstCommands.setListIndex(at);
        }
        break;
    case Scroll::Continuous:
        // Only starts the timer; the first move comes after one interval. Direction 1 goes down
        // the list and any other value goes up.
        ScrollDirection = direction;
        ScrlTimer.setEnabled(true);
        break;
    case Scroll::Stop: break;
    }
}

// Takes one step of the continuous scroll. A result above 3 from SaveAliases ends the scroll, so
// the question does not come back at every tick.
void AliasEditor::onScrlTimerTimer() {
    if (SaveAliases(true) > 3) {
        ScrlTimer.setEnabled(false);
        return;
    }
    if (EventsSuppressed || AliasesChanged || !PnlEditor.Visible()) ScrlTimer.setEnabled(false);
    const int count = LstCommands.ListCount(), at = LstCommands.ListIndex();
    if (ScrollDirection == 1) {
        if (at < 0 && count > 0) LstCommands.setListIndex(0);
        else if (at >= 0 && at + 1 < count) LstCommands.setListIndex(at + 1);
    } else if (count >= 2) {
        LstCommands.setListIndex(at < 0 ? 0 : std::max(0, at - 1));
    }
}

// Scales the bar to the highest level met so far. With a back width of 1560 and MeterMax 200,
// level 50 gives 390; level 400 raises the maximum and fills the bar, after which level 200 gives
// 780. Negative levels show as 0. MeterMax must start above zero, as it is the divisor.
void AliasEditor::ShowLevel(int level) {
    if (level > MeterMax) MeterMax = level;
    VMeter.setWidth(std::floor(VMeterBack.Width() * std::max(0, level) / MeterMax));
}

// Maps numbered commands to the same actions as the controls, so the same questions and checks
// apply. Any command, even an unknown one, stops a continuous scroll.
void AliasEditor::WindowCommand(int id) {
    ScrlTimer.setEnabled(false);
    // With the patter panel open only its own commands pass. 1416 passes too, but its case does
    // nothing while patter is shown.
    if (PatterShown() && !(id == 1416 || (id >= 1446 && id <= 1450))) return;
    // Sets a box only when its state differs, so repeating a command does not refill the list.
    auto tick = [](CheckBox& box, bool on) {
        if ((box.Value() == 1) != on) box.setValue(on ? 1 : 0);
    };
    auto choose = [this](int k) {
        quietly([&] { OptType(k).setValue(false); });
        OptType(k).setValue(true);
    };
    // Two numbers per level box, odd to tick and even to untick: 1429 ticks box 1, 1430 unticks
    // it, and 1440 gives 11 / 2 + 1 = 6 and unticks box 6.
    if (id >= 1429 && id <= 1440) return tick(ChkCalls((id - 1429) / 2 + 1), id % 2 == 1);
    switch (id) {
    case 1407: ScrollList(Scroll::Continuous, 1); break;
    case 1408: ScrollList(Scroll::Continuous, 2); break;
    case 1409: ScrollList(Scroll::Top); break;
    case 1410: ScrollList(Scroll::Bottom); break;
    case 1411: tick(ChkEnable, true); break;
    case 1412: tick(ChkEnable, false); break;
    case 1413: tick(ChkAlias, true); break;
    case 1414: tick(ChkAlias, false); break;
    case 1415: if (AliasesChanged) LoadCommand(); break;
    case 1416: if (!PatterShown()) SaveAliases(false); break;
    case 1420: choose(0); break;
    case 1421: choose(1); break;
    case 1422: choose(2); break;
    case 1423: choose(4); break;
    case 1424: choose(3); break;
    case 1425: choose(5); break;
    case 1426:
    case 1427:
    case 1428:
        // Set quietly, because choosing the CALLS kind next looks up which calls option is set and
        // fills the list once for it.
        quietly([&] { OptCalls(id - 1426).setValue(true); });
        choose(1);
        break;
    case 1441: tick(ChkIndent, true); break;
    case 1442: tick(ChkIndent, false); break;
    case 1443: onBtClearClick(); break;
    case 1444: ScrollList(Scroll::Select); break;
    case 1447: onBtDeletePatterClick(); break;
    case 1448: onBtClosePatterClick(); break;
    case 1449: tick(ChkAZ, true); break;
    case 1450: tick(ChkAZ, false); break;
    case 1451: ScrollList(Scroll::Stop); break;
    case 1455: ScrollList(Scroll::Down); break;
    case 1456: ScrollList(Scroll::Up); break;
    default: break;
    }
}

}  // namespace voice
