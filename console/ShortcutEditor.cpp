// The custom-shortcut editor of a floor window (see ShortcutEditor.h).
#include "console/ShortcutEditor.h"

#include "console/CallPanel.h"
#include "console/ConsoleHost.h"
#include "console/KeyCalling.h"
#include "engine/Display.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"

namespace {

constexpr uint32_t EditorColour = 0xE0FFFF;

void Say(const QString& text, const QString& code) {
    askMessage(text, code);
    MessageResult = 0;
}

bool Reserved(const QString& s, const char* const* names, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (s == QLatin1String(names[i])) return true;
    return false;
}

}  // namespace

namespace console {

ShortcutEditor::ShortcutEditor(Display& floor, CallPanelControls& panel)
    : EFrame(floor), CBox(floor), DefLab(floor), floor_(floor), panel_(panel) {}

// The frame takes the place the editor's shorter list leaves above the options panel's commands:
// the label's own short name, "V" to take it, the box, then Save and Close.
void ShortcutEditor::SetUp() {
    platform::ui::PutIn(EFrame, panel_.ListFrame);
    EFrame.setCaption(QStringLiteral("EDIT CUSTOM SHORTCUT"));
    EFrame.setBackColor(0xF0F0F0);
    EFrame.Move(180, 6660, 4275, 1290);
    for (platform::ui::Control* c : {static_cast<platform::ui::Control*>(&DefLab), static_cast<platform::ui::Control*>(&CBox)})
        platform::ui::PutIn(*c, EFrame);
    DefLab.setFontSize(7);
    DefLab.setBorderStyle(1);
    DefLab.setBackColor(0xFFFFFF);
    DefLab.setToolTipText(QStringLiteral("THE STANDARD SHORT NAME"));
    DefLab.Move(120, 300, 1500, 300);
    CBox.setFontSize(7);
    CBox.Move(2100, 285, 1500, 330);
    const struct {
        int index;
        double left, top, width;
        const char* tip;
    } commands[] = {{29, 1680, 300, 330, "TAKE THE STANDARD SHORT NAME"},
                    {24, 120, 780, 800, "SAVE THE SHORTCUT"},
                    {28, 1020, 780, 800, "BACK TO CALL LIST"}};
    for (const auto& c : commands) {
        platform::ui::Label& l = floor_.CmdLab(c.index);
        platform::ui::PutIn(l, EFrame);
        l.Move(c.left, c.top, c.width, 300);
        l.setToolTipText(QString::fromLatin1(c.tip));
        l.setVisible(true);
    }
    DefLab.setVisible(true);
    CBox.setVisible(true);
    CBox.setEnabled(false);
    EFrame.setVisible(false);
}

void ShortcutEditor::Clear() {
    CBox.setEnabled(false);
    CBox.setText(QString());
    DefLab.setCaption(QString());
    EFrame.setVisible(false);
}

void ShortcutEditor::TakeDefault() { CBox.setText(DefLab.Caption()); }

void ShortcutEditor::ShowShortcut(int32_t n) {
    DefLab.setCaption(QString());
    CBox.setText(QString());
    QString text;
    if (n >= 1 && n <= 7) {
        const char* turns[] = {"", "U", "FCPT", "FCR", "FCL", "FCIN", "FCOUT", "ROLL"};
        text = QString::fromLatin1(turns[n]);
    } else if (n == 11) {
        text = "SWEEP";
    } else if (n == 12) {
        text = "HOME";
    }
    if (n > 1000) {
        const console::CallRow* c = near_.calls->catalog().Call(n / 1000);
        if (!c) return;
        DefLab.setCaption(c->Short);
        CBox.setText(c->Key);
    } else {
        DefLab.setCaption(text);
        CBox.setText(text);
    }
    if (EFrame.Visible()) CBox.SetFocus();   // the caller types the shortcut next
}

// The shortcut reaches the database only as a bound value.
void ShortcutEditor::SaveShort() {
    const int32_t callID = MessageResult;
    const QString shortcut = MessageText.trimmed().toUpper();
    if (callID == 0) return;
    if (!shortcut.isEmpty()) {
        if (shortcut.size() == 1) return Say("Not a valid name!", "9001011");
        if (shortcut.contains(u'#')) return Say("# reserved for asymmetric calls!", "9001011");
        static const char* const square[] = {"VC",   "VE",    "BX",    "BL",   "CP", "AR", "AN",
                                             "FCR",  "FCL",   "FCPT",  "FCIN", "FCOUT", "SWEEP", "ROLL",
                                             "AL",   "SW",    "SWPR",  "SQUARE", "HOME"};
        static const char* const rect[] = {"HD",   "SD",    "C4",   "CT4",   "C6",    "CT6",   "C8",  "CT8",
                                           "C0",   "CT10",  "O4",   "OUT4",  "O6",    "OUT6",  "O8",  "OUT8",
                                           "O0",   "OUT10", "CW",   "CT/W",  "CL",    "CT/L",  "CD",  "CT/D",
                                           "EW",   "END/W", "EL",   "END/L", "ED",    "END/D", "12"};
        if (Reserved(shortcut, square, std::size(square)))
            return Say("This name reserved for Velquorin Square labels!", "9001011");
        if (Reserved(shortcut, rect, std::size(rect)))
            return Say("This name reserved for Velquorin Rectangle labels!", "9001011");
        auto& cl = tables().ClData;
        cl.setRecordSource("Calls");
        cl.Refresh();
        for (bool ok = cl.MoveFirst(); ok && !cl.isEOF(); ok = cl.MoveNext())
            if (cl.text("Key") == shortcut && cl.field("CallID").toInt() != callID)
                return Say(cl.field("Hex").toInt() == 2 ? "This name is already in use for Rectangle!"
                                                        : "This name is already in use for normal Squares!",
                           "9021011");
    }
    auto& cl = tables().ClData;
    cl.setRecordSource("Calls");
    cl.Refresh();
    cl.FindFirst(QStringLiteral("CallID = %1").arg(callID));
    if (cl.NoMatch()) return;
    if (cl.Edit() && cl.setField("Key", shortcut) && cl.Update()) {
        near_.calls->catalog().Invalidate();
        return;
    }
    cl.CancelUpdate();
    if (cl.connection())
        near_.host->ReportUnstored("The shortcut \"" + shortcut + "\" of call " + QString::number(callID),
                                   cl.connection()->lastErrorReason());
}

void ShortcutEditor::LoadCList(int16_t show) {
    const int16_t key = near_.keys->KeyOption();
    const int option = key == 11 ? 2 : key == 10 ? 1 : 0;
    panel_.CList.Clear();
    panel_.CList.setBackColor(EditorColour);
    DefLab.setCaption(QString());
    CBox.setText(QString());
    CBox.setEnabled(true);
    EFrame.setVisible(show == 0);   // the editor; the full list of "All" has no box
    for (int level : {1, 2, 3, 4, 7, 8}) {
        if (!near_.calls->LevelTicked(static_cast<int16_t>(level))) continue;
        for (const console::CallRow& c : near_.calls->catalog().Calls()) {
            if (!console::SqlLt(c.Hex, 2) || !console::SqlEq(c.CGroup, level)) continue;
            if (console::SqlEq(c.Var, -1)) continue;
            if (level == 1 && console::SqlLt(c.Index, 5)) continue;
            const QString keyText = show == 0 ? c.Key : show == -1 ? (option == 0 ? c.Short : option == 1 ? c.Key : c.Name)
                                                                   : QString();
            panel_.SizeLab.setCaption(c.Name);
            const int pad = console::NamePadding(static_cast<int>(panel_.SizeLab.TextWidth(c.Name)), ScaleFactor);
            panel_.CList.AddItem(c.Name + QString(std::max(pad, 1), u' ') + keyText);
            panel_.CList.setItemData(panel_.CList.NewIndex(), c.CallID * 1000);
        }
    }
}

}  // namespace console
