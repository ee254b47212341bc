// The command and alias editor the voice bar expands into: the recognisable commands listed by
// kind and level, searched, and given up to six voice aliases each; and the patter phrases for
// reference, which can be deleted. Its controls lie on the panel PnlEditor below the bar's row.
#pragma once

#include "platform/db/Connection.h"
#include "platform/time/Timer.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Controls.h"
#include "voice/CommandList.h"
#include "voice/VoiceMessenger.h"

#include <functional>
#include <optional>

namespace voice {

class AliasEditor {
public:
    AliasEditor(platform::ui::Form& bar, platform::ConnectionPtr db, VoiceMessenger& box);

    // What the editor needs from the bar: how words are spoken, the main program's levels, the
    // rebuild of the speech menu with the editor's filter, and the help window.
    KnowsWord knows = [](const QString&) { return true; };
    std::function<QString()> programLevels;
    std::function<void()> onUpdateVoice;
    std::function<void()> onHelp;

    // Shows the editor with list ALL chosen afresh and the search box focused; hides it.
    void Open();
    void Close();

    // Offers pending edits for saving (with the question when ask) and answers in SaveResult:
    // 0 nothing to save, 1 discarded, 2 saved, 4 cancelled or too short, 5 already used.
    int SaveAliases(bool ask);
    // False when the list was left as it was (unsaved edits kept, or the commands could not be read).
    bool FillCommandList();
    // False when the phrases could not be read (the list left as it was).
    bool ListPatter();
    void LoadCommand();
    void CheckChanges();
    // Spoken with TO EDITOR chosen: selects the first entry whose text equals the words (upper
    // case); false when none does or the patter panel is shown.
    bool SelectSpoken(const QString& words);
    bool PatterShown() const { return PnlPatter.Visible(); }
    // One of the editor's voice commands 1407..1456 (the bar has done the others).
    void WindowCommand(int id);
    // The scroll buttons and the scrolling voice commands: Top, Bottom, Up, Down, Select, Stop,
    // and continuous scrolling down (1) or up (2).
    enum class Scroll { Top, Bottom, Up, Down, Select, Stop, Continuous };
    void ScrollList(Scroll action, int direction = 1);
    void onScrlTimerTimer();
    // The microphone level; the meter's full scale grows to the loudest level heard.
    void ShowLevel(int level);

    QString ListFilter = EditorFilter, LastFillFilter, SelectedLevelsValue = QStringLiteral("11110010001000"),
            ListOptions = QStringLiteral("10000010000000010");
    bool AliasesChanged = false, StoredDefaultOn = true, EventsSuppressed = false;
    int SaveResult = 0, LastListIndex = -1, CommandId = 0, ScrollDirection = 1, MeterMax = 100;
    QStringList StoredEntries = QStringList(7, QString());

    using Label = platform::ui::Label;
    using CheckBox = platform::ui::CheckBox;
    using OptionButton = platform::ui::OptionButton;
    using CommandButton = platform::ui::CommandButton;
    platform::ui::Frame PnlEditor;
    platform::ui::Container& in_{PnlEditor};  // (a Frame braced with a Frame would be copied)
    Label LbType{PnlEditor};
    platform::ui::ListBox LstCommands{PnlEditor};
    platform::ui::Frame FrmList{in_}, FrmCalls{in_};
    platform::ui::ControlArray<OptionButton> OptType{FrmList};
    platform::ui::ControlArray<OptionButton> OptCalls{FrmCalls};
    platform::ui::ControlArray<CheckBox> ChkCalls{FrmCalls};
    CheckBox ChkAlias{PnlEditor}, ChkIndent{PnlEditor};
    Label LbSearch{PnlEditor};
    platform::ui::TextBox TxtSearch{PnlEditor};
    Label BtClear{PnlEditor};
    platform::ui::Shape PnlCommands{PnlEditor};
    CheckBox ChkEnable{PnlEditor};
    platform::ui::ControlArray<platform::ui::TextBox> Txt{PnlEditor};
    CommandButton BtHelp{PnlEditor}, BtRestore{PnlEditor}, BtSave{PnlEditor}, BtUpdate{PnlEditor};
    platform::ui::Frame FrmTo{in_};
    OptionButton OptEdit{FrmTo}, OptCall{FrmTo};
    CommandButton BtSelect{in_}, BtScrlTop{in_}, BtScrlUp{in_}, BtScrlStop{in_}, BtScrlDown{in_}, BtScrlBottom{in_};
    platform::Timer ScrlTimer{in_};
    Label LbMicLevel{in_}, VMeterBack{in_}, VMeter{in_};
    platform::ui::Frame PnlSearch{in_};
    Label LbSearchHead{PnlSearch};
    platform::ui::ListBox LstSearch{PnlSearch};
    Label LbSearchClose{PnlSearch};
    platform::ui::Frame PnlPatter{in_};
    Label LbPatter{PnlPatter};
    platform::ui::ListBox LstPatter{PnlPatter};
    CheckBox ChkAZ{PnlPatter};
    CommandButton BtDeletePatter{PnlPatter}, BtClosePatter{PnlPatter};
    Label LbPatterNote{PnlPatter};

private:
    template <class F> void quietly(F f);
    void onOptTypeClick(int k);
    void onOptCallsClick(int k);
    void onChkCallsClick();
    void onChkIndentClick();
    void onLstCommandsClick();
    void onChkEnableClick();
    void onTxtSearchChange();
    void onLstSearchClick();
    void onBtClearClick();
    void onBtDeletePatterClick();
    void onBtClosePatterClick();
    void chooseList(int k);
    void enableCallFilters(bool on);
    void applyListOptions(bool restore);
    // The list filled from rows read already (read false: their query failed).
    bool fillFrom(const QList<CommandRow>& rows, bool read);
    // The command of the list's row `index` shown from rows read already, as a pick shows it.
    void pickFrom(const QList<CommandRow>& rows, int index);
    void showPicked(const std::optional<CommandRow>& row);
    QList<CommandRow> savedRows_;   // the rows the last save read before it wrote
    QString lastFillHeading_;   // the heading of the list as it was last filled
    bool fillAfterSaving();
    void markChanged(bool changed);
    QStringList boxTexts() const;

    platform::ConnectionPtr db_;
    VoiceMessenger& box_;
    QWidget* bar_;
    QList<ListEntry> entries_;
    int searchFirst_ = -1;
};

}  // namespace voice
