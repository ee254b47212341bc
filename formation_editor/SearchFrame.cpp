#include "formation_editor/SearchFrame.h"


#include "formation_editor/MoveTransfer.h"
#include "formation_editor/Statistics.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/database/BusyRead.h"
#include "shell/database/Tables.h"

#include <QEvent>
#include <QApplication>

#include <optional>

namespace {

platform::Connection& db() { return *tables().connection(); }

bool startsBlank(const QString& line) { return line.startsWith(QStringLiteral("  ")); }

}  // namespace

SearchFrame::SearchFrame() : platform::ui::Form(nullptr, platform::ui::TypeFace::Narrow) {
    setObjectName(QStringLiteral("SearchFrame"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setCaption(QStringLiteral("Search"));
    SFrame.Move(45, 0, 3620, 7100);
    const char* const options[4] = {"Call", "Start Formation", "End Formation", "Stats"};
    const double places[4][3] = {{100, 180, 800}, {950, 180, 1600}, {100, 440, 1500}, {1700, 440, 800}};
    for (int i = 0; i < 4; ++i) {
        SOption(i).setCaption(QString::fromLatin1(options[i]));
        SOption(i).Move(places[i][0], places[i][1], places[i][2], 255);
    }
    CallGroup.setStyle(2);
    CallGroup.Move(150, 800, 2350, 315);
    CCheck.setCaption(QStringLiteral("A-Z"));
    CCheck.Move(2600, 810, 900, 285);
    CallList.setStyle(2);
    CallList.Move(150, 1160, 3400, 315);
    FormGroup.setStyle(2);
    FormGroup.Move(150, 1580, 2350, 315);
    HexCheck.setCaption(QStringLiteral("Hex"));
    HexCheck.setToolTipText(QStringLiteral("SHOW RECTANGLE CALLS"));
    HexCheck.Move(2600, 1590, 900, 285);
    FormList.setStyle(2);
    FormList.Move(150, 1940, 3400, 315);
    const char* const buttons[4][2] = {{"Search", "LIST CALLS"}, {"Close", "EXIT"}, {"Open", "OPEN IN CALL EDITOR"},
                                       {"Trans", "COPY FROM START FORM TO ..."}};
    for (int i = 0; i < 4; ++i) {
        CmdBut(i).setCaption(QString::fromLatin1(buttons[i][0]));
        CmdBut(i).setToolTipText(QString::fromLatin1(buttons[i][1]));
    }
    CmdBut(0).Move(150, 2380, 1050, 330);
    CmdBut(2).Move(1300, 2380, 1050, 330);
    CmdBut(1).Move(2450, 2380, 1050, 330);
    CmdBut(3).Move(3850, 2380, 1050, 330);
    Lab1.setCaption(QStringLiteral("Transfer Options"));
    Lab1.Move(3850, 180, 1400, 255);
    ToCheck.setCaption(QStringLiteral("to Hex"));
    ToCheck.Move(3850, 500, 1200, 285);
    Label1.setCaption(QStringLiteral("ActCode Digit 2 Filter"));
    Label1.Move(3850, 850, 1400, 400);
    ATxt.setMaxLength(3);
    ATxt.Move(3850, 1300, 700, 315);
    ShowTransfer(false);
    CountLab.setCaption(QStringLiteral("0"));
    CountLab.Move(150, 2800, 1500, 255);
    MvLab.Move(1700, 2800, 1300, 255);
    MvLab.setVisible(false);
    HLab(0).setCaption(QStringLiteral("?"));
    HLab(0).setToolTipText(QStringLiteral("HELP"));
    HLab(0).setTag(QStringLiteral("510"));
    HLab(0).setAlignment(2);
    HLab(0).Move(3300, 2800, 200, 255);
    SearchList.Move(150, 3120, 3400, 3850);
    SOption(1).setValue(true);

    SOption.on(&platform::ui::OptionButton::onClick, [this](int i) { onSOptionClick(static_cast<int16_t>(i)); });
    CmdBut.on(&platform::ui::CommandButton::onClick, [this](int i) {
        if (i == 0) WatchedRead(QStringLiteral("The search"), [this] { onCmdButClick(0); });
        else onCmdButClick(static_cast<int16_t>(i));
    });
    HLab.on(&platform::ui::Label::onClick, [this](int i) { onHLabClick(static_cast<int16_t>(i)); });
    CCheck.onClick = [this] { onCCheckClick(); };
    HexCheck.onClick = [this] { onHexCheckClick(); };
    CallGroup.onClick = [this] { onCallGroupClick(); };
    FormGroup.onClick = [this] { onFormGroupClick(); };
    CallList.onClick = [this] { onCallListClick(); };
    FormList.onClick = [this] { onFormListClick(); };
    SearchList.onClick = [this] { onSearchListClick(); };
    SearchList.onDblClick = [this] { onSearchListDblClick(); };
}

const formeditor::FormTraits& SearchFrame::traits() const {
    return HexCheck.Value() == 1 ? formeditor::RectangleForms : formeditor::SquareForms;
}

void SearchFrame::onFormLoad() {
    Move(Left(), Top(), 3750, 7500);
    WatchedRead(QStringLiteral("The Search window's lists"), [this] { loadSettingAndLists(); });
}

void SearchFrame::loadSettingAndLists() {
    // "A-Z" as it was left (Options key 23).
    platform::Statement st(db(), QStringLiteral("SELECT Value FROM Options WHERE OptID = 23;"));
    if (st.step() && st.columnInt64(0) == 1) {
        SuppressEvents = -1;
        CCheck.setValue(1);
        SuppressEvents = 0;
    }
    LoadLists();
}

// ---- Lists ---------------------------------------------------------------------------------------------

void SearchFrame::fill(platform::ui::ComboBox& combo, const QList<formeditor::ResultLine>& entries) {
    // Entries another program's lock kept from being read leave the list as it was; the window
    // reads its lists again when it is next shown.
    if (ReadBlocked()) {
        unfilled_ = unfilled_ || combo.ListCount() == 0;
        return;
    }
    combo.Clear();
    for (const formeditor::ResultLine& e : entries) {
        combo.AddItem(e.text);
        combo.setItemData(combo.NewIndex(), e.data);
    }
    if (combo.ListCount() > 0) combo.setListIndex(0);
    combo.setTag(QString::number(combo.ListCount() > 0 ? combo.ItemData(0) : 0));
}

void SearchFrame::LoadLists() {
    unfilled_ = false;
    SearchList.Clear();
    ListCGroups();
    ListFGroups();
}

void SearchFrame::AskedFor() {
    if (unfilled_) LoadLists();
}

void SearchFrame::ListCGroups() {
    SuppressEvents = -1;
    fill(CallGroup, formeditor::CallGroupEntries(db()));
    ListCalls();
    SuppressEvents = 0;
}

void SearchFrame::ListFGroups() {
    SuppressEvents = -1;
    fill(FormGroup, formeditor::FormGroupEntries(db(), traits()));
    ListForms();
    SuppressEvents = 0;
}

void SearchFrame::ListForms() {
    const int gi = FormGroup.ListIndex();
    const bool setHere = SuppressEvents == 0;
    if (setHere) SuppressEvents = -1;
    fill(FormList, formeditor::FormationEntries(db(), traits(), gi < 0 ? 0 : FormGroup.ItemData(gi)));
    if (setHere) SuppressEvents = 0;
}

void SearchFrame::ListCalls() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int gi = CallGroup.ListIndex();
    const bool setHere = SuppressEvents == 0;
    if (setHere) SuppressEvents = -1;
    fill(CallList, formeditor::CallEntries(db(), gi < 0 ? 0 : CallGroup.ItemData(gi), CCheck.Value() == 1));
    if (setHere) SuppressEvents = 0;
    QApplication::restoreOverrideCursor();
}

// ---- Questions ------------------------------------------------------------------------------------------

void SearchFrame::showAnswer(const formeditor::SearchAnswer& answer) {
    // A search another program's lock kept from reading counts nothing: the list and the count
    // stay as they were, and the action says why.
    if (ReadBlocked()) return;
    SearchList.Clear();
    for (const formeditor::ResultLine& l : answer.lines) {
        SearchList.AddItem(l.text);
        SearchList.setItemData(SearchList.NewIndex(), l.data);
    }
    CountLab.setCaption(answer.count);
}

void SearchFrame::SearchCalls(int16_t endID) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const formeditor::FormTraits& t = traits();
    // The answer is read before the list changes: a search another program's lock refuses shows
    // no count, and the list stays as it was.
    std::optional<formeditor::SearchAnswer> answer;
    if (endID > 0 || SOption(2).Value()) {
        if (endID > 0) SOption(2).setValue(true);
        const int id = endID > 0 ? endID : FormList.Tag().toInt();
        MessageResult = 0;
        if (id != 0) {
            answer = formeditor::EndSearch(db(), t, id, FormList.Text(), FormGroup.Text());
            if (!ReadBlocked()) MessageResult = answer->blocks;
        }
    } else if (SOption(3).Value()) {
        ShowStat();
        QApplication::restoreOverrideCursor();
        return;
    } else if (SOption(0).Value()) {
        answer = formeditor::CallSearch(db(), t, CallList.Tag().toInt());
    } else if (SOption(1).Value()) {
        if (FormList.ListIndex() >= 0)
            answer = formeditor::StartSearch(db(), t, FormList.Tag().toInt(), FormList.Text(), FormGroup.Text(), CCheck.Value() == 1);
    }
    if (!ReadBlocked()) {
        if (SOption(0).Value() || SOption(1).Value()) MvLab.setVisible(false);
        SearchList.Clear();
        CountLab.setCaption(QStringLiteral("0"));
        if (answer) showAnswer(*answer);
    }
    QApplication::restoreOverrideCursor();
}

// ---- Open -------------------------------------------------------------------------------------------------

void SearchFrame::Open() {
    if (!host().callEditorShown(false)) return;
    const int i = SearchList.ListIndex();
    if (i < 0) return;
    const QString line = SearchList.List(i);
    const int32_t m = SearchList.ItemData(i);
    const bool hex = HexCheck.Value() == 1;
    int formID = 0, group = 0;
    int32_t mvID = 0;
    if (SOption(0).Value()) {
        if (startsBlank(line)) return;
        group = m / 1000 - 100;
        formID = m - group * 1000 - 100000;
        mvID = CallList.Tag().toInt() * 1000 + formID;
        if (formID <= 0) return;
    } else {
        if ((!SOption(1).Value() && !SOption(2).Value()) || i < 2 || startsBlank(line) || m == 0) return;
        const int callID = m / 1000;
        formID = m - callID * 1000;
        mvID = m;
        if (callID == 0) return;   // a call-group heading
        platform::Statement f(db(), QStringLiteral("SELECT FGroup FROM ") + QLatin1String(traits().table) +
                                        QStringLiteral(" WHERE FormID = ?;"));
        f.bind(1, formID);
        if (!f.step()) return;
        group = static_cast<int>(f.columnInt64(0));
    }
    if (formID == 0) return;
    // The editor of the floor: set up on first use, emptied through its own Clear (which asks
    // about unsaved moves; a cancelled question stops here).
    host().openMoveInCallEditor(hex, group, formID, mvID);
}

// ---- Handlers ----------------------------------------------------------------------------------------------

void SearchFrame::onCmdButClick(int16_t index) {
    switch (index) {
    case 0: SearchCalls(0); break;
    case 1: hide(); break;
    case 2: Open(); break;
    case 3:
        if (HexCheck.Value() == 1) CopyHexMove(-1);
        else CopyMove(-1);
        break;
    default: break;
    }
}

void SearchFrame::onSOptionClick(int16_t) {
    SearchList.Clear();
    CountLab.setCaption(QStringLiteral("0"));
}

void SearchFrame::onCCheckClick() {
    if (SuppressEvents) return;
    // The calls are listed anew: under another program's lock the tick goes back and the list
    // stays as it was (the action says why once).
    if (!HoldForAction(QStringLiteral("Calls"))) {
        const int16_t keep = SuppressEvents;
        SuppressEvents = -1;
        CCheck.setValue(CCheck.Value() == 1 ? 0 : 1);
        SuppressEvents = keep;
        return;
    }
    ListCalls();
    if (CCheck.Value() == 0 || CCheck.Value() == 1) host().saveOption(23, CCheck.Value());
}

void SearchFrame::onHexCheckClick() {
    // The lists of the other floor are read: under another program's lock the tick goes back and
    // the window shows what it showed (the action says why once).
    static bool puttingBack = false;
    if (puttingBack) return;
    if (!HoldForAction(QStringLiteral("FormGroups"))) {
        puttingBack = true;
        HexCheck.setValue(HexCheck.Value() == 1 ? 0 : 1);
        puttingBack = false;
        return;
    }
    SearchList.Clear();
    const platform::ui::OleColor colour = HexCheck.Value() == 1 ? 0xE0FFFF : 0xD0D0E0;
    SFrame.setBackColor(colour);
    for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{&CCheck, &HexCheck, &CountLab, &HLab(0)})
        c->setBackColor(colour);
    for (int i = 0; i < 4; ++i) SOption(i).setBackColor(colour);
    LoadLists();
}

void SearchFrame::onHLabClick(int16_t index) {
    host().showHelp(static_cast<int16_t>(HLab(index).Tag().toInt()));
}

void SearchFrame::onCallGroupClick() {
    if (SuppressEvents) return;
    const int gi = CallGroup.ListIndex();
    const int shown = CallGroup.Tag().toInt();
    CallGroup.setTag(QString::number(gi < 0 ? 0 : CallGroup.ItemData(gi)));
    ListCalls();
    if (ReadBlocked()) {   // the listed group stays picked
        CallGroup.setTag(QString::number(shown));
        PickBack(CallGroup, shown);
    }
}

void SearchFrame::onFormGroupClick() {
    if (SuppressEvents) return;
    const int gi = FormGroup.ListIndex();
    const int shown = FormGroup.Tag().toInt();
    FormGroup.setTag(QString::number(gi < 0 ? 0 : FormGroup.ItemData(gi)));
    ListForms();
    if (ReadBlocked()) {
        FormGroup.setTag(QString::number(shown));
        PickBack(FormGroup, shown);
    }
}

void SearchFrame::onCallListClick() {
    if (SuppressEvents) return;
    const int i = CallList.ListIndex();
    if (i >= 0) CallList.setTag(QString::number(CallList.ItemData(i)));
    SuppressEvents = -1;
    FormList.setListIndex(-1);
    SuppressEvents = 0;
    SearchList.Clear();
    CountLab.setCaption(QStringLiteral("0"));
}

void SearchFrame::onFormListClick() {
    if (SuppressEvents) return;
    const int i = FormList.ListIndex();
    if (i >= 0) FormList.setTag(QString::number(FormList.ItemData(i)));
    SuppressEvents = -1;
    CallList.setListIndex(-1);
    SuppressEvents = 0;
    SearchList.Clear();
    CountLab.setCaption(QStringLiteral("0"));
}

void SearchFrame::onSearchListClick() {
    if (MaintenanceMode != -1) return;
    const int i = SearchList.ListIndex();
    const QString line = SearchList.List(i);
    const int32_t m = SearchList.ItemData(i);
    if (i < 0 || startsBlank(line)) return;
    if (SOption(0).Value()) {
        const int group = m / 1000 - 100;
        MvLab.setCaption(QString::number(CallList.Tag().toInt() * 1000 + (m - group * 1000 - 100000)));
    } else {
        // A call line carries its own move id; other lines show none.
        MvLab.setCaption(m >= 1000 ? QString::number(m) : QString());
    }
    MvLab.setVisible(true);
}

void SearchFrame::onSearchListDblClick() {
    if (MaintenanceMode != -1) Open();
    else if (SOption(1).Value()) {
        if (HexCheck.Value() == 1) CopyHexMove(0);
        else CopyMove(0);
    }
}

void SearchFrame::ShowTransfer(bool on) {
    for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{&CmdBut(3), &Lab1, &ToCheck, &Label1, &ATxt})
        c->setVisible(on);
    if (on && Width() < 5100) Move(Left(), Top(), 5100, Height());
}

void SearchFrame::CopyHexMove(int16_t scope) { transfer(true, scope); }

void SearchFrame::CopyMove(int16_t scope) {
    if (ToCheck.Value() == 1) transfer(true, 0, true);   // one move at a time
    else transfer(false, scope);
}

void SearchFrame::transfer(bool rectangle, int16_t scope, bool squareSource) {
    if (!host().callEditorShown(rectangle)) return;
    formeditor::FormationHost& editor = host();
    const int target = editor.callEditorFormID(rectangle);
    if (target <= 0) return;
    QString formName, groupName;
    {
        platform::Statement st(db(), QStringLiteral("SELECT f.Name, g.Name FROM ") + (rectangle ? QStringLiteral("HexForms") : QStringLiteral("Formations")) +
                                         QStringLiteral(" f LEFT JOIN FormGroups g ON g.FGroup = f.FGroup WHERE f.FormID = ?;"));
        st.bind(1, target);
        if (!st.step()) return;
        formName = st.columnText(0);
        groupName = st.columnText(1);
    }
    const auto callLine = [this](int i) {
        const int32_t m = SearchList.ItemData(i);
        return i >= 3 && !startsBlank(SearchList.List(i)) && m != 0 && m / 1000 != 0;
    };
    formeditor::TransferRequest request;
    request.target = target;
    request.squareSource = squareSource;
    if (scope == -1) {
        if (SearchList.ListCount() < 4) return;
        for (int i = 3; i < SearchList.ListCount(); ++i)
            if (callLine(i)) request.sources.append(SearchList.ItemData(i));
        request.appendToExisting = !rectangle;
        if (!rectangle) request.filter = ATxt.Text();
    } else {
        const int i = SearchList.ListIndex();
        if (i < 0 || !callLine(i)) return;
        request.sources.append(SearchList.ItemData(i));
    }
    if (request.sources.isEmpty()) return;
    if (squareSource) {
        const QString switchText = editor.callEditorSwitchText(rectangle);
        request.modify = [switchText](const QString& text) { return formeditor::WidenedToRectangle(text, switchText); };
    } else if (rectangle) {
        // The rectangle editor's modifications: the switch of the actives (six digits, value
        // above 0) and, with its MODIFY frame shown, the mirror of the chosen movers' parts.
        bool numeric = false;
        const QString switchText = editor.callEditorSwitchText(rectangle);
        const bool switching = switchText.size() == 6 && switchText.toInt(&numeric) > 0 && numeric;
        const bool mirroring = editor.callEditorMirroring(rectangle);
        if (switching && !formeditor::SwitchedMover(QStringLiteral("000000"), switchText, 6)) {
            askMessage(QStringLiteral("The switch of the actives may name only the digits 0 to 6; nothing was copied."), QStringLiteral("0003011"));
            return;
        }
        if ((switching || mirroring) &&
            askMessage(QStringLiteral("Modify Moves?\r\n-switch actives if entered\r\n-mirror if frame visible\r\n-mirror selected actives"),
                       QStringLiteral("0002123")) != 6)
            return;
        const QString mask = editor.callEditorActivesMask(rectangle);
        request.modify = [&editor, switching, mirroring, switchText, mask](const QString& text) -> std::optional<QString> {
            QString t = text;
            if (switching) {
                const std::optional<QString> switched = formeditor::SwitchedActives(t, switchText);
                if (!switched) return std::nullopt;
                t = *switched;
            }
            if (!mirroring) return t;
            if (mask == QStringLiteral("000000")) {
                if (!editor.callEditorMirror(true, t)) return std::nullopt;
                return t;
            }
            for (const auto& [start, length] : formeditor::MaskedParts(t, mask)) {
                QString part = t.mid(start, length);
                if (!editor.callEditorMirror(true, part) || part.size() != length) return std::nullopt;
                t.replace(start, length, part);
            }
            return t;
        };
    }
    const QString where = formName + u' ' + groupName + u'?';
    const QString question = squareSource ? QStringLiteral("Copy NORMAL Move to HEX\r\n") : rectangle ? (scope == -1 ? QStringLiteral("Copy all Moves to ") : QStringLiteral("Copy Move to "))
                                       : (scope == -1 ? QStringLiteral("Copy all selected Calls to ") : QStringLiteral("Copy Call to "));
    if (askMessage(question + where, QStringLiteral("0002123")) != 6) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const formeditor::TransferResult r = formeditor::CopyMoves(tables().connection(), rectangle, request);
    QApplication::restoreOverrideCursor();
    if (r.sameStart) {
        askMessage(QStringLiteral("The moves already start from ") + formName + QStringLiteral("; nothing was copied."),
                   QStringLiteral("0003011"));
        return;
    }
    if (r.failed) {
        askMessage(QStringLiteral("The moves could not be copied; the database was left as it was.\r\n\r\n") + db().lastErrorReason(),
                   QStringLiteral("0003011"));
        return;
    }
    for (const int32_t id : r.existing) askMessage(QString::number(id) + QStringLiteral(" already exists!"), QStringLiteral("0003011"));
    for (const int32_t id : r.unmodified)
        if (squareSource)
            askMessage(QString::number(id) + QStringLiteral(" cannot be written in the rectangle's move layout; it was not copied."),
                       QStringLiteral("0003011"));
    for (const int32_t id : r.unreached)
        askMessage(QString::number(id) + QStringLiteral(" does not end in its end formations when danced from ") + formName +
                       QStringLiteral("; it was not copied."),
                   QStringLiteral("0003011"));
    if (!r.stored.isEmpty() || !r.appended.isEmpty()) ListsChanged = -1;
}

// ---- Statistics --------------------------------------------------------------------------------------------

void SearchFrame::ShowStat() {
    const formeditor::Statistics s = formeditor::CountStatistics(db());
    if (ReadBlocked()) return;   // counted under another program's lock: nothing to show
    SearchList.Clear();
    for (const QString& line : formeditor::StatisticsLines(s, MaintenanceMode != 0)) SearchList.AddItem(line);
    CountLab.setCaption(QStringLiteral("0"));
}
