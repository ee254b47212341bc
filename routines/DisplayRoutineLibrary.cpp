// The routine panel: the square's own library of routines beside the routine list - the tabs that widen and
// narrow the routine frame, the library list with its filters, LOAD, APP and INS and "Swap" - and
// the routine list's mouse handlers and diagnostic dump. The rules are plain functions in
// routines/UsableRoutines; the routines editor fills the list (PrintFrame::DispMods).
#include "routines/RoutinePanel.h"

#include "engine/Display.h"
#include "engine/HexDisp.h"

#include "platform/ports/Ports.h"
#include "routines/PrintFrame.h"
#include "routines/RoutineFormat.h"
#include "routines/RoutineLibrary.h"
#include "routines/UsableRoutines.h"
#include "routines/PreviewRows.h"
#include "platform/ui/MessageBox.h"
#include "shell/database/BusyRead.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"

#include <QGuiApplication>

namespace {
constexpr uint32_t Grey = 0xE8D8D8;
int16_t TagOf(const platform::ui::Control& c) { return static_cast<int16_t>(c.Tag().toInt()); }
}  // namespace

namespace routines {

void RoutinePanel::SetUpLibrary() {
    // The library lies in the routine frame beside the list; it shows when the frame is wide.
    const double x = 2330;
    MdOpt(0).setCaption(QStringLiteral("Sample Modules"));
    MdOpt(1).setCaption(QStringLiteral("Custom"));
    MdOpt(0).Move(x, 200, 1300, 210);
    MdOpt(1).Move(x + 1350, 200, 1000, 210);
    const char* boxes[] = {"Zero", "Conv", "Getout"};
    for (int i = 2; i <= 4; ++i) {
        MdCheck(i).setCaption(QString::fromLatin1(boxes[i - 2]));
        MdCheck(i).Move(x + (i - 2) * 800, 440, 780, 210);
    }
    SuppressEvents = -1;
    MdOpt(0).setValue(true);
    for (int i = 2; i <= 4; ++i) MdCheck(i).setValue(1);
    SuppressEvents = 0;
    for (int i : {0, 1}) MdOpt(i).setFontSize(7);
    for (int i = 2; i <= 4; ++i) MdCheck(i).setFontSize(7);
    ModList.setFontSize(7);
    ModList.setSorted(true);
    ModList.Move(x, 690, 2470, 3900);
    const char* tips[] = {"LOAD THE ROUTINE", "APPEND THE ROUTINE AT THE SELECTED LINE", "INSERT THE ROUTINE AT THE SELECTED LINE"};
    for (int i = 11; i <= 13; ++i) {
        platform::ui::PutIn(d.CmdLab(i), d.MFrame);
        d.CmdLab(i).Move(x + (i - 11) * 560, 4680, 520, 210);
        d.CmdLab(i).setBackColor(Grey);
        d.CmdLab(i).setToolTipText(QString::fromLatin1(tips[i - 11]));
        d.CmdLab(i).setVisible(false);
    }
    SwapCheck.setCaption(QStringLiteral("Swap"));
    SwapCheck.setFontSize(7);
    SwapCheck.setToolTipText(QStringLiteral("HEADS AND SIDES EXCHANGED"));
    SwapCheck.Move(x + 1700, 4680, 600, 210);
    SwapCheck.setVisible(false);
    // The tabs: 3 opens the library, 2 folds it again.
    for (int i : {2, 3}) {
        platform::ui::PutIn(d.TTab(i), d.MFrame);
        d.TTab(i).setAlignment(2);
        d.TTab(i).setBorderStyle(1);
        d.TTab(i).setBackColor(0xE0FFFF);
        d.TTab(i).setFontSize(7);
    }
    d.TTab(3).setCaption(QStringLiteral(">"));
    d.TTab(3).setToolTipText(QStringLiteral("ROUTINES USABLE FROM HERE"));
    d.TTab(3).Move(2010, 5260, 210, 210);
    d.TTab(2).setCaption(QStringLiteral("<"));
    d.TTab(2).setToolTipText(QStringLiteral("CLOSE THE LIBRARY"));
    d.TTab(2).Move(4650, 4680, 210, 210);
    // The notice lies over the library until the caller goes on ("Continue" or a filter).
    MdFrame.setCaption(QString());
    MdFrame.setBorderStyle(1);
    MdFrame.setBackColor(0xE0FFFF);
    MdFrame.Move(x, 690, 2470, 3900);
    MdNote.setCaption(QStringLiteral(
        "ROUTINES USABLE FROM HERE\n\nThe sample modules are the workbench's own starter set: zeros, "
        "conversions and get-outs written for this program. Custom lists the routines you saved.\n\n"
        "Only the routines that can be danced from the square as it stands are listed."));
    MdNote.setWordWrap(true);
    MdNote.setFontSize(7);
    MdNote.setBackStyle(0);
    MdNote.Move(90, 150, 2290, 3150);
    platform::ui::PutIn(d.CmdLab(2), MdFrame);
    d.CmdLab(2).Move(870, 3480, 730, 240);
    d.CmdLab(2).setToolTipText(QStringLiteral("SHOW THE ROUTINES"));
    d.CmdLab(2).setVisible(true);
    ModList.setVisible(false);
    MPeek.setCaption(QStringLiteral("MList"));
    MPeek.setFontSize(6);
    MPeek.setAlignment(2);
    MPeek.setBorderStyle(1);
    MPeek.setBackColor(0xFFFFFF);
    MPeek.setToolTipText(QStringLiteral("THE ROUTINE LIST WITH ITS RECORDS"));
    MPeek.Move(640, 0, 480, 195);   // in the frame's caption row
    MPeek.setVisible(MaintenanceMode != 0);
    TagList.setVisible(false);

    const bool rect = d.IsRectangle();
    MdFrame.setVisible(!rect);
    d.TTab(2).setVisible(!rect);
    if (rect) {
        // The rectangle's library: its start routines (the list SList) in the routine list's
        // place, opened with the tab; no filters, no LOAD, APP or INS.
        for (int i : {0, 1}) MdOpt(i).setVisible(false);
        for (int i = 2; i <= 4; ++i) MdCheck(i).setVisible(false);
        ModList.Move(d.MList.Left(), d.MList.Top(), d.MList.Width(), d.MList.Height());
        d.TTab(3).setCaption(QStringLiteral("S"));
        d.TTab(3).setToolTipText(QStringLiteral("START ROUTINES"));
        d.TTab(3).Move(2010, 5260, 210, 210);
    }

    ModList.onClick = [this] { onModListClick(); };
    MdCheck.on(&platform::ui::CheckBox::onClick, [this](int i) { onMdCheckClick(static_cast<int16_t>(i)); });
    MdOpt.on(&platform::ui::OptionButton::onClick, [this](int i) { onMdOptClick(static_cast<int16_t>(i)); });
    SwapCheck.onClick = [this] { onSwapCheckClick(); };
    MPeek.onClick = [this] { onMPeekClick(); };
    d.MList.onMouseDown = [this](int, int, double, double) { onMListMouseDown(); };
    d.MList.onMouseMove = [this](int, int, double, double) { onMListMouseMove(); };
    d.MList.onMouseUp = [this](int, int, double, double) { onMListMouseUp(); };
}

// ---- The frame's width and the tabs --------------------------------------------------------------

void RoutinePanel::ModWindow(int16_t mode) {
    const double s = ScaleFactor;
    const bool touch = CurrentFloor == 5;
    if (mode == 0) {
        d.MFrame.setWidth((touch ? 3075 : 2280) * s);
    } else {
        d.MFrame.setWidth((touch ? 6135 : 4890) * s);
        SwapCheck.setTag(QString());
        if (QWidget* w = d.SPic.widget()) w->lower();   // the wide frame lies over the floor beside it
    }
}

void RoutinePanel::OpenLibrary() {
    if (d.IsRectangle()) {
        ListStartRoutines();
        return;
    }
    if (d.floor.FloorState > 0 || TwoCoupleModeOn || SessionRole > 0) return;
    // A stored routine joins a plain square only: the caller is told why the library stays shut
    // where a split, asymmetric, COMBI or manual step is on the floor.
    const bool asym = AsymWindowOpen || n().asymFrameVisible();
    if (asym || CombiPanelOpen || ManualModeOn) {
        const QString what = asym ? QStringLiteral("the Asymmetric Calling window is open")
                             : CombiPanelOpen ? QStringLiteral("the COMBI CALL panel is open")
                                              : QStringLiteral("the square is in manual mode");
        askMessage(QStringLiteral("The routine library cannot be opened while ") + what +
                       QStringLiteral(".\r\n\r\nStored routines are appended or inserted only where the floor "
                                      "stands in a plain square: click a line of the routine that starts from "
                                      "one, or close that mode first."),
                   QStringLiteral("3101011"));
        return;
    }
    const int count = d.MList.ListCount();
    const int sel = d.MList.ListIndex();
    if (count > 0 && sel == count - 1) return;
    // The routines are read after the routine is closed and the frame widened: the database is
    // held first, and a library another program's lock keeps shut changes nothing (never "no
    // modules available" for routines that could not be read; the action says so once).
    if (!HoldForAction(QStringLiteral("Modules"))) return;
    PrintFrame& editor = n().editor();
    editor.LoadForm();
    if (sel < 0 && count > 2) {
        // The routine is closed and the floor put at its end; the tab is clicked again shortly.
        ModFinish();
        d.MList.setListIndex(d.MList.ListCount() - 2);
        editor.TabTimer.setEnabled(false);
        editor.TabTimer.setEnabled(true);
        return;
    }
    editor.TabRetries = 0;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    editor.DispMods(TagOf(d.FormList), d.Arrangement, d.BoysRotation == 1 && d.GirlsRotation == 1 ? -1 : 0);
    QGuiApplication::restoreOverrideCursor();
    ModWindow(1);
}

void RoutinePanel::CloseLibraryNotice() {
    ModList.setLeft(2340 * ScaleFactor);
    ModList.setVisible(true);
    MdFrame.setVisible(false);
}

void RoutinePanel::onMdCheckClick(int16_t) {
    if (SuppressEvents) return;
    CloseLibraryNotice();
    OpenLibrary();
}

void RoutinePanel::onMdOptClick(int16_t) {
    if (SuppressEvents) return;
    CloseLibraryNotice();
    OpenLibrary();
}

// ---- A routine picked in the library ---------------------------------------------------------------

void RoutinePanel::onModListClick() {
    if (d.IsRectangle()) {
        onSListClick();
        return;
    }
    if (SuppressEvents) return;
    const int i = ModList.ListIndex();
    if (i < 0) return;
    // A routine picked while a call dances is refused where the caller sees it, as the routine's
    // commands and lines are then: the pick is shown joined to the routine, which has no end
    // while its last call dances. Picked again once the call has ended, it is offered.
    if (d.floor.FloorState > 0) {
        d.RefuseWhileBusy();
        const int16_t keep = SuppressEvents;
        SuppressEvents = -1;
        ModList.setListIndex(-1);
        SuppressEvents = keep;
        ClearLibraryPick();
        return;
    }
    int16_t ModID = static_cast<int16_t>(ModList.ItemData(i));
    ClearLibraryPick();
    if (ModID == 0) return;   // the "no modules available" lines carry no routine

    PrintFrame& editor = n().editor();
    editor.LoadForm();
    editor.Configure(0);
    Tables& logo = tables();
    logo.ModOpen(ModID);
    if (CancelFlag) {
        CancelFlag = 0;
        return;
    }
    const int FormID = TagOf(d.FormList);
    const QString forms = logo.MdData.text("Forms");
    bool rebuilt = false;
    if (logo.MdData.field("MGroup").toInt() == 2 && !forms.isEmpty() && forms.left(3).toInt() != FormID) {
        LoadMod(ModID, 1, 0);
        const std::optional<QString> code = routines::RebuildZeroRoutine(PreviewLines, forms, FormID);
        if (!code) return;
        PList.setTag(*code);
        PList.setBackColor(0xE0FFFF);
        ModID = 32000;
        rebuilt = true;
    }
    LoadMod(ModID, 1, 0);
    for (int k = 2; k + 2 < editor.PList.ListCount(); ++k) PList.AddItem(editor.PList.List(k));

    auto offer = [this](int k, uint32_t colour) {
        d.CmdLab(k).setBackColor(colour);
        d.CmdLab(k).setTag(d.CmdLab(k).Caption());
        d.CmdLab(k).setVisible(true);
    };
    if (FormID == 2) {
        SwapCheck.setVisible(true);
        const bool append = d.MList.ListCount() > 2 && d.MList.ListIndex() != 2;
        offer(append ? 12 : 11, editor.CmdLab(1).BackColor());
    } else {
        if (!rebuilt) offer(11, editor.CmdLab(1).BackColor());
        offer(12, editor.CmdLab(2).BackColor());
        offer(13, editor.CmdLab(3).BackColor());
    }
    // Kept to colour APP and INS again when the floor's routine or its chosen line changes.
    LibraryPick = PreviewLines;
    LibraryLoadColour = editor.CmdLab(1).BackColor();
}

void RoutinePanel::ClearLibraryPick() {
    LibraryPick.clear();
    PList.Clear();
    PList.setTag(QString());
    PList.setBackColor(0xFFFFFF);
    for (int k = 10; k <= 13; ++k) {
        if (!d.CmdLab.exists(k)) continue;   // the library's commands are made when it first opens
        d.CmdLab(k).setVisible(false);
        d.CmdLab(k).setBackColor(Grey);
        d.CmdLab(k).setTag(QString());
    }
    SwapCheck.setVisible(false);
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    SwapCheck.setValue(0);
    SuppressEvents = keep;
}

void RoutinePanel::CloseLibrary() {
    if (d.IsRectangle()) return;
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    ModList.setListIndex(-1);
    SuppressEvents = keep;
    ClearLibraryPick();
    ModWindow(0);
}

void RoutinePanel::LibraryCommand(int16_t index) {
    // A command shown but not offered (grey) is ignored: its colour already tells the caller.
    if (!d.CmdLab(index).Visible() || d.CmdLab(index).BackColor() == Grey || SessionRole != 0) return;
    const int i = ModList.ListIndex();
    const int16_t ModID = static_cast<int16_t>(i >= 0 ? ModList.ItemData(i) : 0);
    PrintFrame& editor = n().editor();
    const bool swap = SwapCheck.Visible() && SwapCheck.Value() == 1;
    if (index == 11) {
        if (!PList.Tag().isEmpty()) {   // a rebuilt ZERO routine: appended from where the floor stands
            ModFinish();
            AppMod(0);
        } else if (swap) {
            // The fixed start routine, then the picked routine with heads and sides exchanged.
            LoadMod(ModID, 0, 1);
            if (CancelFlag == 0 && d.MList.ListCount() >= 4) {
                LoadMod(ModID, 1, 0);
                SwapMod();
                SuppressEvents = -1;
                d.MList.setListIndex(d.MList.ListCount() - 2);
                SuppressEvents = 0;
                AppMod(0);
            }
        } else if (ModID != 0) {
            LoadMod(ModID, 0, 0);
        }
    } else {
        // The routine picked here is appended or inserted, whatever the routines editor showed
        // before: it is previewed again (a rebuilt ZERO routine from its kept code).
        if (ModID == 0 && PList.Tag().isEmpty()) return;
        LoadMod(PList.Tag().isEmpty() ? ModID : static_cast<int16_t>(32000), 1, 0);
        if (CancelFlag || editor.PList.ListCount() < 5) {
            CancelFlag = 0;
            return;
        }
        ModFinish();
        if (index == 12 && swap) SwapMod();
        AppMod(index == 12 ? 0 : 1);
    }
    editor.ListMods();
}

// Heads and sides exchanged in the editor's preview: the role digit of every plain record.
void RoutinePanel::SwapMod() {
    PrintFrame& editor = n().editor();
    const int last = editor.PList.ListCount() - 3;
    for (int k = 1; k <= last; ++k) {
        QString line = editor.PList.List(k);
        const QString r = routines::RoutineLineRecord(line);
        if (r.size() < 9 || r[3] != u'.') continue;
        QString swapped = r;
        if (r[8] == u'1') swapped[8] = u'2';
        else if (r[8] == u'2') swapped[8] = u'1';
        line = routines::ReplaceLineRecord(line, swapped);
        editor.PList.setList(k, line);
        if (k < static_cast<int>(PreviewLines.size())) PreviewLines[static_cast<size_t>(k)].line = line;
    }
    routines::ShowLineTexts(editor.PList);
}

// ---- The routine list's mouse handlers and dump ------------------------------------------------------

void RoutinePanel::onMListMouseDown() {}   // an online session marks the press (not built here)
void RoutinePanel::onMListMouseMove() {}

// Releasing the list says where the routine starts or ends, when call names are spoken.
void RoutinePanel::onMListMouseUp() {
    if (!SpeechOn) return;
    const int count = d.MList.ListCount();
    const int sel = d.MList.ListIndex();
    if (sel < 0 || count < 3) return;
    QString record, lead;
    if (sel < 3) {
        record = routines::RoutineLineRecord(d.MList.List(1));
        lead = QStringLiteral("From ");
    } else if (sel > count - 3) {
        record = routines::RoutineLineRecord(d.MList.List(count - 3));
        lead = QStringLiteral("To ");
    } else {
        return;
    }
    if (record.size() < 7) return;
    const QChar kind = record[3];
    if (kind != u'.' && kind != u'*' && kind != u'T') return;
    bool ok = false;
    const int formID = record.mid(4, 3).toInt(&ok);
    if (!ok || formID <= 0) return;
    Tables& logo = tables();
    const int16_t keep = CancelFlag;
    CancelFlag = 0;
    logo.FormOpen(static_cast<int16_t>(formID));
    if (CancelFlag) {
        CancelFlag = keep;
        return;
    }
    logo.GroupOpen(static_cast<int16_t>(logo.FmData.field("FGroup").toInt()));
    const bool found = CancelFlag == 0;
    CancelFlag = keep;
    if (!found) return;
    platform::Ports::speech().say(lead + logo.FmGData.text("Name") + QStringLiteral(" Formation"));
}

void RoutinePanel::onMPeekClick() {
    TagList.Clear();
    for (int i = 0; i < d.MList.ListCount(); ++i)
        TagList.AddItem(QString::number(d.MList.ItemData(i)).rightJustified(2, u'0') + QStringLiteral("  ") + d.MList.List(i));
}

// Display::onSaveCheckClick: the confirm box is the stored setting: checked asks before an unsaved
// routine is dropped (option 28 Value 1), unchecked does not (0); the grey state stores nothing.
void RoutinePanel::onSaveCheckClick() {
    if (SuppressEvents) return;
    const int value = d.SaveCheck.Value();
    if (value != 0 && value != 1) return;
    // One stored setting: the other floor shows and uses it at once (the touch floor copies the
    // square's when it is shown).
    n().storeConfirmSetting(value);
}

}  // namespace routines
