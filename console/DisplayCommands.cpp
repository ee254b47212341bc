// Display: the command router (onCmdLabClick) with its gates, the generic call labels, the help
// labels and TOUCH, the mode labels and 2-COUPLE MODE.
//
// Commands that hand over to routine playback, the special modes, the touch floor, the 3D view
// or the online session do their own part here (gates, questions, selections, flags) and leave
// the rest to those subsystems; where an operation of theirs does not exist yet, the step is
// skipped, as a failing step is.
#include "engine/Display.h"
#include "floor/FloorParts.h"

#include "shell/Forms.h"
#include "shell/Globals.h"
#include "routines/PrintFrame.h"
#include "routines/RoutineFormat.h"
#include "shell/HelpFrame.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"

namespace {

int16_t FormTag(const platform::ui::Control& c) { return static_cast<int16_t>(c.Tag().toInt()); }

int Ask(const QString& text, const QString& code) { return askMessage(text, code, MessageInput); }

constexpr uint32_t EditorColour = 0xE0FFFF;
constexpr uint32_t Greyed = 0xE8D8D8;

}  // namespace

// ---- Set-up -----------------------------------------------------------------------------------------

void Display::SetUpCommands() {
    auto flat = [](Label& l, const QString& caption, double left, double top, double width, double height,
                   const QString& tip = QString()) {
        l.setCaption(caption);
        l.setAlignment(2);
        l.setBorderStyle(1);
        l.setBackColor(0xFFFFFF);
        l.setFontSize(7);
        l.setToolTipText(tip);
        l.Move(left, top, width, height);
    };
    // Labels on the formation panel (45, 60), the routine frame (45, 2700) and the typing panel
    // (2370, 7770); the window's panels of later subsystems are not built yet, and their command
    // labels stay hidden until they are.
    // The bottom row of the formation panel: 180 twips high (from beneath the Vorlax label to the
    // frame's edge) with 6-point captions, so that they fit at every size.
    // They live inside the panel, so that folding it hides them with the state panel.
    flat(CmdLab(0), "Flip", 3450, 2385, 600, 180, "TURN THE FORMATION A QUARTER");
    flat(CmdLab(15), "Rnd1", 90, 2385, 500, 180, "RANDOM FORMATION AND STATE");
    flat(CmdLab(33), "Rnd2", 640, 2385, 500, 180, "RANDOM STATE IN THIS FORMATION");
    for (int i : {0, 15, 33}) {
        CmdLab(i).setFontSize(6);
        PutIn(CmdLab(i), FFrame);
    }
    flat(CmdLab(1), "Save", 45 + 90, 2700 + 5260, 450, 210, "SAVE THE ROUTINE");
    flat(CmdLab(21), "Copy", 45 + 570, 2700 + 5260, 450, 210, "COPY THE ROUTINE TO THE CLIPBOARD");
    flat(CmdLab(5), "Clear", 45 + 1050, 2700 + 5260, 450, 210, "CLEAR THE ROUTINE");
    flat(CmdLab(34), "Crop", 45 + 1530, 2700 + 5260, 450, 210, "REMOVE THE CALLS ABOVE THE SELECTED LINE");
    flat(CmdLab(6), "|<", 45 + 90, 2700 + 5530, 300, 210, "REWIND");
    flat(CmdLab(23), "<", 45 + 420, 2700 + 5530, 300, 210, "STEP BACK");
    flat(CmdLab(3), ">", 45 + 750, 2700 + 5530, 300, 210, "ONE STEP");
    flat(CmdLab(4), ">>", 45 + 1080, 2700 + 5530, 300, 210, "PLAY THE ROUTINE");
    flat(CmdLab(16), "+", 45 + 1410, 2700 + 5530, 240, 210, "INSERT BEFORE THE SELECTED LINE");
    flat(CmdLab(17), "-", 45 + 1680, 2700 + 5530, 240, 210, "REMOVE THE SELECTED LINE");
    flat(CmdLab(9), "ROUTINES", 45 + 1200, 2700 + 0, 1000, 195, "ROUTINES LIBRARY");
    flat(CmdLab(7), "Reset", 2370 + 3900, 7770 + 150, 600, 330, "RESET THE SQUARE");
    flat(CmdLab(8), "<", 2370 + 3300, 7770 + 150, 270, 330, "SELECT THE LINE BEFORE");
    flat(CmdLab(20), ">", 2370 + 3590, 7770 + 150, 270, 330, "SELECT THE NEXT LINE");
    const std::pair<int, const char*> hidden[] = {{2, "Continue"}, {11, "LOAD"}, {12, "APP"},    {13, "INS"},
                                                  {19, "Exit Asym"}, {22, "Cancel"}, {24, "Save"}, {25, "OK"},
                                                  {26, "Edit"},     {28, "Close"},  {29, "V"},      {30, "OK"},
                                                  {31, "All"},      {32, "Copy"},   {36, "OK"},     {37, "Cancel"}};
    for (const auto& [i, caption] : hidden) {
        flat(CmdLab(i), QString::fromLatin1(caption), 0, 0, 600, 210);
        CmdLab(i).setVisible(false);
    }
    CmdLab(26).setToolTipText("EDIT KEYBOARD SHORTCUTS");
    CmdLab.on(&Label::onClick, [this](int i) { onCmdLabClick(static_cast<int16_t>(i)); });

    // Mode labels in the free strip above the floor, beneath the actives and generic panels (the
    // call labels' frame takes the window's right side), and the 2-couple frame over the formation
    // panel.
    constexpr double modeLeft = 4305, modeTop = 2250, modeStep = 470, modeWidth = 450;
    const char* modes[] = {"MAN", "ASYM", "REV", "COMBI"};
    const char* modeTips[] = {"MANUAL MODE", "ASYMMETRIC CALLING", "REVERSE CALLING", "COMBINATION CALL"};
    for (int i = 0; i < 4; ++i)
        flat(WLab(i), QString::fromLatin1(modes[i]), modeLeft + i * modeStep, modeTop, modeWidth, 225,
             QString::fromLatin1(modeTips[i]));
    flat(WLab(8), "2CP", modeLeft + 4 * modeStep, modeTop, modeWidth, 225, "2-COUPLE MODE");
    CPFrame.setCaption("NORMAL");
    CPFrame.setBackColor(0xF0F0F0);
    CPFrame.Move(0, 0, 4200, 885);
    CPText.setCaption("2-COUPLE MODE");
    CPText.setFontBold(true);
    CPText.setAlignment(2);
    CPText.setBackStyle(0);
    CPText.Move(300, 300, 2400, 300);
    CPFrame.setVisible(false);
    flat(WLab(9), "EXIT", 45 + 3000, 60 + 300, 900, 300, "LEAVE 2-COUPLE MODE");
    WLab(9).setVisible(false);
    WLab.on(&Label::onClick, [this](int i) { onWLabClick(static_cast<int16_t>(i)); });

    flat(TouchLab, "TOUCH", modeLeft + 5 * modeStep, modeTop, modeWidth, 225, "TOUCH-SCREEN FLOOR");
    TouchLab.onClick = [this] { onTouchLabClick(); };
    flat(HLab(0), "?", modeLeft + 6 * modeStep, modeTop, 240, 225, "HELP");
    // 6 points: "COMBI" and "TOUCH" fit the narrow labels of the strip.
    for (Label* l : {&WLab(0), &WLab(1), &WLab(2), &WLab(3), &WLab(8), &TouchLab}) l->setFontSize(6);
    HLab(0).setTag("1");
    HLab.on(&Label::onClick, [this](int i) { onHLabClick(static_cast<int16_t>(i)); });
}

// ---- The router ---------------------------------------------------------------------------------------

// A control whose feature is not built yet says so and changes nothing.
void Display::NotAvailableYet(const QString& what) { Ask(what + " is not available yet.", "3081011"); }

namespace {
// The commands of the routine list that belong to routine editing, and the mode labels of the
// special calling modes: neither is built yet.
QString CommandNotBuilt(int index) {
    switch (index) {
    case 18: return QStringLiteral("\"R\" (restoring the cleared routine)");
    default: return QString();
    }
}
QString ModeNotBuilt(int) { return QString(); }
}  // namespace

// Reset and Clear act also while a call animates: the running animation, its end-of-call and
// next-call timers and the queue are stopped first, so that the old call never writes its end
// positions onto the floor that the command sets up.
void Display::StopAnimation() {
    const bool running = floor.FloorState > 0 || SysTimer.running() || ETimer.running() || NTimer.running();
    SysTimer.setEnabled(false);
    ETimer.setEnabled(false);
    ETimer.setInterval(10);
    NTimer.setEnabled(false);
    FrameDelay = 0;
    floor.FloorState = 0;
    // A step back waiting for its manual-step timer is dropped with the hold it set.
    if (SilentStep > 0) {
        WTimer.setEnabled(false);
        WTimer.setTag(QString());
        SilentStep = 0;
        floor.ReplayFlag = 0;
    }
    QueuedCall = {};
    RepeatCall = {};
    BusyState = 0;
    SpeedScroll.setEnabled(true);
    if (running) {
        XShape.setVisible(false);
        for (int n : {12, 13})
            if (Label* l = parts->calls.GenericLab(static_cast<int16_t>(n)); l && l->BackColor() == Queue) l->setBackColor(Available);
    }
}

void Display::onCmdLabClick(int16_t index) {
    // A replay rebuilding the routine runs to its end (or its failure) before any command.
    if (AppendStep > 0 || (InsertLine > 0 && AppTimer.running())) return;
    if (index == 5 || index == 7) StopAnimation();
    if (floor.FloorState > 0 || LabelEditOn) return;
    if (index >= 1 && index <= 6 && !MList.Visible() && StartMode == 0) return;
    if (SessionRole >= 1 && !SuppressEvents) {
        parts->session.ChatButtons(index);
        if (CancelFlag) return;
    }
    if (InsertLine > 0) parts->routine.EndRoutineEdit();   // an insert waiting for its call is given up
    AppendStep = 0;
    InsertLine = 0;
    if (const QString notBuilt = CommandNotBuilt(index); !notBuilt.isEmpty()) {
        NotAvailableYet(notBuilt);
        return;
    }
    const int count = MList.ListCount();
    const int sel = MList.ListIndex();
    const double s = ScaleFactor;
    auto selectLine = [this](int line) {
        SuppressEvents = -1;
        MList.setListIndex(line);
        SuppressEvents = 0;
    };
    switch (index) {
    case 0:   // Flip
        parts->routine.CheckMod();
        if (CancelFlag) return;
        floor.FloorFlip = static_cast<int16_t>((floor.FloorFlip + 1) % 4);
        FlipClick(floor.FloorFlip);
        ShowState(9);
        break;
    case 1:   // Save
        if (count < 3) return;
        if (count >= 121) {
            Ask("Routine to long to save (max. 120 calls)", "3081011");
            return;
        }
        parts->routine.ModFinish();
        MessageResult = MList.Tag().toInt();
        if (MessageResult < 0 && !MaintenanceMode) return;
        forms().printFrame().LoadForm();
        forms().printFrame().SaveOpen(0);
        selectLine(MList.ListCount() - 1);
        break;
    case 9: {   // ROUTINES: the routines editor, docked beside the main window unless moved away
        if (AsymCallingOn || YFrame.Visible()) {
            if (IsSelected(RLab(1)) || IsSelected(RLab(2))) {
                Ask("You must first close the Asymmetric Calling window!", "3201011");
                return;
            }
            YOpen(0);
        }
        PrintFrame& editor = forms().printFrame();
        editor.LoadForm();
        editor.SetPos();
        if (editor.SOpt(IsRectangle() ? 0 : 1).Value()) editor.Configure(-1);
        editor.CheckPos();
        if (CancelFlag == -1 && forms().hasMainFrame()) {
            const MainFrame& m = forms().mainFrame();
            const double t = CurrentFloor == 5 ? 900 * s : 0.0;
            editor.Move(m.Left() + 2580 * s + t, m.Top() + 3330 * s - t / 2);
        }
        CancelFlag = 0;
        editor.show();
        editor.raise();
        break;
    }
    case 3:   // > one step
        parts->routine.PlayStep();
        break;
    case 4:   // >> play
        parts->routine.PlayRoutine();
        break;
    case 5:   // Clear
        if (count >= 3) {
            if (SShape.Tag() == QLatin1String("X") && SaveCheck.Value() == 1 &&
                Ask("Quit current routine without saving?", "3202123") == 7)
                break;
            MList.setBackColor(0xFFFFFF);
            parts->routine.InitMod(1);   // the floor back at the routine's start, from which the next routine records
            if (AsymCallingOn) {   // the asymmetric calls from the start
                YCode();
                YCalls(FormTag(FormList));
            }
            for (int i = MList.ListCount() - 1; i >= 2; --i) MList.RemoveItem(i);
            if (MList.ListCount() > 1) MList.setList(1, MList.List(1).left(60));
            BeatLab.setCaption(QString());
            ModNameLab.setCaption(QString());
            MList.setTag(QString());
            StateRecord.clear();
            parts->routine.SaveFlag(0);
        }
        else Repaint();   // the dancers where they stand (an interrupted call did not move them)
        break;
    case 6:   // rewind
        parts->routine.SingleStep = false;
        MTimer.setEnabled(false);
        // Rewinding selects line 2 with its click: the floor is positioned at the start.
        if (count >= 3) {
            if (MList.ListIndex() == 2) MList.setListIndex(-1);
            MList.setListIndex(2);
        }
        break;
    case 7: {   // Reset
        parts->calls.RefreshFrames();
        if (!TwoCoupleModeOn) {
            parts->routine.CheckMod();
            if (CancelFlag) return;
        }
        onTTabClick(1);
        parts->routine.CloseLibrary();
        RepeatCall = {};
        CmdLab(16).setTag(QString());
        CalibrationStep = 0;
        CallingMode = 0;
        if (asymCalling.isOpen() || YFrame.Visible()) YOpen(0);
        AsymCallingOn = 0;
        AsymWindowOpen = 0;
        parts->combi.CloseIfOpen();
        CombiPanelOpen = false;
        if (parts->manual.IsOpen()) parts->manual.WHide();
        ManualModeOn = false;
        for (int i = 0; i < 4; ++i) WLab(i).setVisible(!TwoCoupleModeOn && (!IsRectangle() || i == 0 || i == 2));
        MList.setBackColor(0xFFFFFF);
        ChArrLab(1);
        ShowActives("2000");
        ArkLab.setBackColor(Available);
        if (ArkyOn()) ArkClick();   // the rectangle's three ARKY labels
        // The group list's click lists the group's formations and loads the first: the dancers
        // stand in the formation the lists name, and the routine begins with it. The rectangle
        // lists its own groups (group 1 is the square's).
        ListFGroups(IsRectangle() ? 0 : 1);
        parts->calls.RefreshFrames();
        floor.ActiveCode = 2000;
        parts->calls.MarkCalls(FormTag(FormList));
        parts->calls.CheckActs();
        if (TwoCoupleModeOn) CPSet(1);
        break;
    }
    case 23:   // < step the routine back
        if (sel < 0) {
            // Nothing selected: the routine is closed and the floor, which stands at its end,
            // steps back from the end (the first closing line, selected without its click).
            parts->routine.ModFinish();
            if (MList.ListCount() >= 4) selectLine(MList.ListCount() - 2);
        }
        parts->routine.RevMod();
        break;
    case 16:   // + insert a call before the selected line
        if (!TwoCoupleModeOn && sel >= 2 && sel <= count - 3) parts->routine.ModIns(1);
        break;
    case 17:   // - remove the selected line
        if (!TwoCoupleModeOn && sel >= 3 && sel <= count - 3) parts->routine.ModIns(2);
        break;
    case 34:   // Crop: the selected step becomes the first
        if (sel >= 3 && sel <= count - 3 &&
            Ask(QStringLiteral("Do you want to remove all calls above\r\n\r\n") +
                    routines::RoutineLineText(MList.List(sel)).trimmed() + QStringLiteral(" ?"),
                "3202124") == 6)
            parts->routine.CropMod();
        break;
    case 2: parts->routine.CloseLibraryNotice(); break;   // Continue: the notice over the library goes
    case 21: parts->routine.SaveText(0); break;   // Copy the routine list
    case 32: parts->routine.SaveText(1); break;   // Copy the call list
    case 8:   // < select the line before
        if (count < 3) return;
        if (sel < 0) selectLine(count - 1);
        else if (sel >= 2) selectLine(sel - 1);
        break;
    case 15: RndState(-1); break;
    case 33: RndState(0); break;
    case 19: {   // Exit Asym
        // Leaving an asymmetric arrangement ends the routine: the square is shown anew in the
        // arrangement label's symmetric arrangement.
        const bool asymmetric = CallingMode >= 1 || IsSelected(RLab(1)) || IsSelected(RLab(2)) ||
                                OffBLab.Visible() || OffGLab.Visible();
        if (asymmetric && Ask("This action will end your current routine.\r\n\r\nContinue?", "3202123") == 7)
            return;
        CallingMode = 0;
        YOpen(0);
        parts->calls.RefreshFrames();
        if (asymmetric) {
            parts->routine.SaveFlag(0);   // the question was answered: the routine is given up
            ChArrLab(Arrangement);
            ShowState(9);
        }
        break;
    }
    case 20:   // > select the next line
        if (count >= 3 && sel >= 1 && sel <= count - 3) selectLine(sel + 1);
        break;
    case 22: parts->combi.onCancel(); break;   // Cancel (combination)
    case 30: parts->combi.onOK(); break;       // OK (combination)
    case 24:   // Save (shortcut editor)
        if (CList.BackColor() != EditorColour || CList.Height() > 6000 * s) return;
        MessageText = parts->shortcuts.CBox.Text().trimmed().toUpper();
        MessageResult = CList.ListIndex() >= 0 ? CList.ItemData(CList.ListIndex()) / 1000 : 0;
        parts->shortcuts.SaveShort();
        parts->shortcuts.LoadCList(0);
        break;
    case 25:   // OK (options)
        CList.setBackColor(0xF0F0F0);
        parts->shortcuts.Clear();
        if (!ListModeOn()) {
            forms().mainFrame().ChScreen(IsRectangle() ? 2 : 1);
            if (parts->calls.LevelsChanged)
                for (int k = 0; k < console::CallLabelCount; ++k) CLab(k).setBackStyle(0);
            OList.Clear();
            OList.setBackColor(0xFFFFFF);
            CmList.Clear();
            CmList.setBackColor(0xFFFFFF);
            parts->calls.OListRow = parts->calls.CmListRow = 999;
            parts->calls.SetCMode(0);
        }
        parts->calls.MarkCalls(FormTag(FormList));   // in LIST MODE the passes rebuild the call list
        parts->calls.CheckActs();
        parts->calls.LevelsChanged = 0;
        show();
        break;
    case 26:   // Edit / Close the shortcut editor
        if (CList.Height() >= 6000 * s) {
            CList.setHeight(5100 * s);
            parts->shortcuts.LoadCList(0);
            CmdLab(26).setCaption("Close");
            CmdLab(26).setToolTipText("BACK TO CALL LIST");
            CmdLab(31).setEnabled(false);
        } else {
            CList.setHeight(6465 * s);
            parts->calls.ListActs();
            CmdLab(26).setCaption("Edit");
            CmdLab(26).setToolTipText("EDIT KEYBOARD SHORTCUTS");
            CmdLab(31).setEnabled(true);
        }
        break;
    case 28:   // Close (shortcut editor)
        CmdLab(31).setEnabled(true);
        CList.setHeight(6465 * s);
        parts->calls.ListActs();
        CmdLab(26).setCaption("Edit");
        CmdLab(26).setToolTipText("EDIT KEYBOARD SHORTCUTS");
        break;
    case 29: parts->shortcuts.TakeDefault(); break;
    case 31:   // All
        if (CList.Height() <= 6000 * s) return;
        if (CList.BackColor() == EditorColour) onCmdLabClick(25);
        else parts->shortcuts.LoadCList(-1);
        break;
    case 36:   // OK (manual)
        parts->manual.Ok();
        break;
    case 37:   // Cancel (manual)
        parts->manual.CancelCommand();
        break;
    case 11:   // LOAD, APP, INS of the floor's library
    case 12:
    case 13:
        parts->routine.LibraryCommand(index);
        break;
    default:   // 2: the library's notice
        break;
    }
    (void)Greyed;
}

// ---- Generic call labels, help and TOUCH ------------------------------------------------------------

void Display::onSweepLabClick() {
    if (ChatTakesCall(1011)) return;
    CallNode(11);
}

void Display::onHomeLabClick() {
    if (ChatTakesCall(1012)) return;
    if (floor.FloorState <= 0 || QueuedCall.MvID != 0) {
        CallNode(12);
        return;
    }
    QueuedCall = {12, 1012};
    RepeatCall = {};
    if (Label* l = parts->calls.GenericLab(12)) l->setBackColor(Queue);
}

void Display::onPRHomeLabClick() {
    Label* l = parts->calls.GenericLab(13);
    if (LabelEditOn || (l && l->BackColor() == 0xE7CCCD)) return;
    if (ChatTakesCall(1013)) return;
    if (floor.FloorState <= 0 || QueuedCall.MvID != 0) {
        CallNode(13);
        return;
    }
    QueuedCall = {13, 1013};
    RepeatCall = {};
    if (l) l->setBackColor(Queue);
}

void Display::onALabClick(int16_t index) {
    if (CombiPanelOpen || ChatTakesCall(1000 + index)) return;
    floor.CallSource = static_cast<int16_t>(1000 + index);   // the label that shows the running turn
    CallNode(index);
}

void Display::onHLabClick(int16_t index) {
    if (!HLab.exists(index)) return;
    HelpFrame& help = forms().helpFrame();
    help.ShowHelp(static_cast<int16_t>(HLab(index).Tag().toInt()));
    help.show();
}

void Display::onTouchLabClick() {
    if (SessionRole > 0) return;
    if (TwoCoupleModeOn) {
        onWLabClick(9);
        return;
    }
    forms().mainFrame().ShowTouch();
    parts->calls.ListActs();
}

// ---- Mode labels and 2-COUPLE MODE --------------------------------------------------------------

void Display::onWLabClick(int16_t index) {
    if (SessionRole > 0 && index != 9) return;
    if (index == 0 && IsRectangle()) {   // manual mode on the rectangle's checkers view only
        if (ViewMode > 0) parts->manual.WStart();
        return;
    }
    if (const QString notBuilt = ModeNotBuilt(index); !notBuilt.isEmpty()) {
        NotAvailableYet(notBuilt);
        return;
    }
    if (index == 0) {
        // The in-window 3D view gives way to the checkers view, on which the dancers are dragged.
        if (ViewMode == 0 && forms().hasMainFrame()) forms().mainFrame().DDDSet(1, 0);
        parts->manual.WStart();
        return;
    }
    if (index == 2) {   // REV: the reverse calling window, modal; the mode labels return after it
        if (IsRectangle()) {
            parts->reverse.RevLoad();
            return;
        }
        if (TwoCoupleModeOn) return;
        parts->combi.CloseIfOpen();
        for (int i = 0; i < 4; ++i) WLab(i).setVisible(false);
        parts->reverse.RevLoad();
        for (int i = 0; i < 4; ++i) WLab(i).setVisible(true);
        return;
    }
    if (index == 1 && !TwoCoupleModeOn) OpenAsymWindow();
    if (index == 3 && !IsRectangle()) parts->combi.Open();
    if (index == 8 && !TwoCoupleModeOn) CPSet(1);
    if (index == 9 && TwoCoupleModeOn) CPSet(0);
}

void Display::CPSet(int16_t mode) {
    parts->routine.CheckMod();
    if (CancelFlag) return;
    if (mode == 1) {
        TwoCoupleModeOn = -1;
        onTTabClick(1);
        CPFrame.Move(0, 0);
        CPFrame.setVisible(true);
        WLab(9).setVisible(true);
        for (int i = 0; i < FormGroup.ListCount(); ++i)
            if (FormGroup.ItemData(i) == 10) {
                FormGroup.setListIndex(i);
                for (int j = 0; j < FormList.ListCount(); ++j)
                    if (FormList.ItemData(j) == 48) {
                        FormList.setListIndex(-1);
                        FormList.setListIndex(j);
                    }
            }
        for (int i : {0, 1, 2, 4, 14}) ActLab(i).setVisible(false);
        ActLab(3).setCaption("ALL 4");
        // This window's actives panel: ALL 4 spans the CT and END columns.
        ActLab(3).setWidth(ActLab(4).Left() + ActLab(4).Width() - ActLab(3).Left());
        ActLab(5).setCaption("CT");
        ActLab(6).setCaption("END");
        if (CLab.exists(4)) CLab(4).setVisible(false);
        for (int i = 0; i < 4; ++i) WLab(i).setVisible(false);
        ActClick(3);
    } else {
        TwoCoupleModeOn = 0;
        CPFrame.setVisible(false);
        WLab(9).setVisible(false);
        for (int i : {0, 1, 2}) ActLab(i).setVisible(true);
        ActLab(3).setCaption("CT");
        ActLab(3).setWidth(ActLab(4).Width());
        ActLab(4).setVisible(true);
        ActLab(14).setVisible(true);
        ActLab(5).setCaption("VCT");
        ActLab(6).setCaption("VEND");
        if (CLab.exists(4)) CLab(4).setVisible(true);
        for (int i = 0; i < 4; ++i) WLab(i).setVisible(true);
        onCmdLabClick(7);
        ActClick(0);
    }
    // The library lists 2-couple routines exactly while the 2-couple panel is shown.
    if (forms().hasPrintFrame() && FormsLoaded.at(7) == u'1') forms().printFrame().ListMods();
}
