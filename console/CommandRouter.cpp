// console::CommandRouter: the command router (onCmdLabClick) with its gates, the generic call labels, the help
// labels and TOUCH, the mode labels and 2-COUPLE MODE.
//
// Commands that hand over to routine playback, the special modes, the touch floor, the 3D view
// or the online session do their own part here (gates, questions, selections, flags) and leave
// the rest to those subsystems; where an operation of theirs does not exist yet, the step is
// skipped, as a failing step is.
#include "console/CommandRouter.h"

#include "console/CallPanel.h"
#include "console/CallingModes.h"
#include "console/ConsoleHost.h"
#include "console/RoutineCommands.h"
#include "console/SessionGate.h"
#include "console/ShortcutEditor.h"
#include "engine/Display.h"
#include "platform/db/BusyWatch.h"
#include "platform/ui/MessageBox.h"
#include "routines/RoutineFormat.h"
#include "shell/Globals.h"
#include "shell/database/BusyRead.h"
#include "shell/database/Tables.h"

namespace {

int16_t FormTag(const platform::ui::Control& c) { return static_cast<int16_t>(c.Tag().toInt()); }

int Ask(const QString& text, const QString& code) { return askMessage(text, code, MessageInput); }

constexpr uint32_t EditorColour = 0xE0FFFF;
constexpr uint32_t Greyed = 0xE8D8D8;

using platform::ui::Label;

}  // namespace

console::CommandRouter::CommandRouter(Display& floor, CallPanelControls& panel) : floor_(floor), panel_(panel) {}

// ---- Set-up -----------------------------------------------------------------------------------------

void console::CommandRouter::SetUpCommands() {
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
    flat(floor_.CmdLab(0), "Flip", 3450, 2385, 600, 180, "TURN THE FORMATION A QUARTER");
    flat(floor_.CmdLab(15), "Rnd1", 90, 2385, 500, 180, "RANDOM FORMATION AND STATE");
    flat(floor_.CmdLab(33), "Rnd2", 640, 2385, 500, 180, "RANDOM STATE IN THIS FORMATION");
    for (int i : {0, 15, 33}) {
        floor_.CmdLab(i).setFontSize(6);
        platform::ui::PutIn(floor_.CmdLab(i), floor_.FFrame);
    }
    flat(floor_.CmdLab(1), "Save", 45 + 90, 2700 + 5260, 450, 210, "SAVE THE ROUTINE");
    flat(floor_.CmdLab(21), "Copy", 45 + 570, 2700 + 5260, 450, 210, "COPY THE ROUTINE TO THE CLIPBOARD");
    flat(floor_.CmdLab(5), "Clear", 45 + 1050, 2700 + 5260, 450, 210, "CLEAR THE ROUTINE");
    flat(floor_.CmdLab(34), "Crop", 45 + 1530, 2700 + 5260, 450, 210, "REMOVE THE CALLS ABOVE THE SELECTED LINE");
    flat(floor_.CmdLab(6), "|<", 45 + 90, 2700 + 5530, 300, 210, "REWIND");
    flat(floor_.CmdLab(23), "<", 45 + 420, 2700 + 5530, 300, 210, "STEP BACK");
    flat(floor_.CmdLab(3), ">", 45 + 750, 2700 + 5530, 300, 210, "ONE STEP");
    flat(floor_.CmdLab(4), ">>", 45 + 1080, 2700 + 5530, 300, 210, "PLAY THE ROUTINE");
    flat(floor_.CmdLab(16), "+", 45 + 1410, 2700 + 5530, 240, 210, "INSERT BEFORE THE SELECTED LINE");
    flat(floor_.CmdLab(17), "-", 45 + 1680, 2700 + 5530, 240, 210, "REMOVE THE SELECTED LINE");
    flat(floor_.CmdLab(9), "ROUTINES", 45 + 1200, 2700 + 0, 1000, 195, "ROUTINES LIBRARY");
    flat(floor_.CmdLab(7), "Reset", 2370 + 3900, 7770 + 150, 600, 330, "RESET THE SQUARE");
    flat(floor_.CmdLab(8), "<", 2370 + 3300, 7770 + 150, 270, 330, "SELECT THE LINE BEFORE");
    flat(floor_.CmdLab(20), ">", 2370 + 3590, 7770 + 150, 270, 330, "SELECT THE NEXT LINE");
    const std::pair<int, const char*> hidden[] = {{2, "Continue"}, {11, "LOAD"}, {12, "APP"},    {13, "INS"},
                                                  {19, "Exit Asym"}, {22, "Cancel"}, {24, "Save"}, {25, "OK"},
                                                  {26, "Edit"},     {28, "Close"},  {29, "V"},      {30, "OK"},
                                                  {31, "All"},      {32, "Copy"},   {36, "OK"},     {37, "Cancel"}};
    for (const auto& [i, caption] : hidden) {
        flat(floor_.CmdLab(i), QString::fromLatin1(caption), 0, 0, 600, 210);
        floor_.CmdLab(i).setVisible(false);
    }
    floor_.CmdLab(26).setToolTipText("EDIT KEYBOARD SHORTCUTS");
    floor_.CmdLab.on(&Label::onClick, [this](int i) { onCmdLabClick(static_cast<int16_t>(i)); });

    // Mode labels in the free strip above the floor, beneath the actives and generic panels (the
    // call labels' frame takes the window's right side), and the 2-couple frame over the formation
    // panel.
    constexpr double modeLeft = 4305, modeTop = 2250, modeStep = 470, modeWidth = 450;
    const char* modes[] = {"MAN", "ASYM", "REV", "COMBI"};
    const char* modeTips[] = {"MANUAL MODE", "ASYMMETRIC CALLING", "REVERSE CALLING", "COMBINATION CALL"};
    for (int i = 0; i < 4; ++i)
        flat(floor_.WLab(i), QString::fromLatin1(modes[i]), modeLeft + i * modeStep, modeTop, modeWidth, 225,
             QString::fromLatin1(modeTips[i]));
    flat(floor_.WLab(8), "2CP", modeLeft + 4 * modeStep, modeTop, modeWidth, 225, "2-COUPLE MODE");
    floor_.CPFrame.setCaption("NORMAL");
    floor_.CPFrame.setBackColor(0xF0F0F0);
    floor_.CPFrame.Move(0, 0, 4200, 885);
    floor_.CPText.setCaption("2-COUPLE MODE");
    floor_.CPText.setFontBold(true);
    floor_.CPText.setAlignment(2);
    floor_.CPText.setBackStyle(0);
    floor_.CPText.Move(300, 300, 2400, 300);
    floor_.CPFrame.setVisible(false);
    flat(floor_.WLab(9), "EXIT", 45 + 3000, 60 + 300, 900, 300, "LEAVE 2-COUPLE MODE");
    floor_.WLab(9).setVisible(false);
    floor_.WLab.on(&Label::onClick, [this](int i) { onWLabClick(static_cast<int16_t>(i)); });

    flat(floor_.TouchLab, "TOUCH", modeLeft + 5 * modeStep, modeTop, modeWidth, 225, "TOUCH-SCREEN FLOOR");
    floor_.TouchLab.onClick = [this] { onTouchLabClick(); };
    flat(floor_.HLab(0), "?", modeLeft + 6 * modeStep, modeTop, 240, 225, "HELP");
    // 6 points: "COMBI" and "TOUCH" fit the narrow labels of the strip.
    for (Label* l : {&floor_.WLab(0), &floor_.WLab(1), &floor_.WLab(2), &floor_.WLab(3), &floor_.WLab(8), &floor_.TouchLab}) l->setFontSize(6);
    floor_.HLab(0).setTag("1");
    floor_.HLab.on(&Label::onClick, [this](int i) { onHLabClick(static_cast<int16_t>(i)); });
    // The generic panel's labels (placed with the panel, BuildGenericPanel).
    floor_.ALab.on(&Label::onClick, [this](int n) { onALabClick(static_cast<int16_t>(n)); });
    floor_.SweepLab.onClick = [this] { onSweepLabClick(); };
    floor_.HomeLab.onClick = [this] { onHomeLabClick(); };
    floor_.PRHomeLab.onClick = [this] { onPRHomeLabClick(); };
}

// ---- The router ---------------------------------------------------------------------------------------

// Reset and Clear also act while a call dances, but the question whether the unsaved routine may go
// comes first: No leaves the call dancing to its end and recorded, as if nothing was clicked; Yes
// (or no question) stops the call before the command sets up the floor. The routine is then given
// up already, so the command does not ask again.
bool console::CommandRouter::StopsTheCall(int16_t index) {
    const bool dancing = floor_.floor.FloorState > 0 || floor_.SysTimer.running() || floor_.ETimer.running() ||
                         floor_.NTimer.running();
    if (dancing && !LabelEditOn && floor_.MList.ListCount() > 2 &&
        floor_.SaveCheck.Value() != 0 && floor_.SShape.Tag() == QLatin1String("X") && SessionRole != 2) {
        if (Ask("Quit current routine without saving?", "3202123") == 7) return false;
        near_.routine->SaveFlag(0);
    }
    floor_.StopAnimation();
    return true;
}

bool console::CommandRouter::FloorBusy() const {
    return floor_.floor.FloorState > 0 || LabelEditOn || (RoutinePlaying && !floor_.StopFlag);
}

// A control whose feature is not built yet says so and changes nothing.
void console::CommandRouter::NotAvailableYet(const QString& what) { Ask(what + " is not available yet.", "3081011"); }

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


bool console::CommandRouter::StepsHeld(int16_t index) {
    if ((index != 3 && index != 4 && index != 17 && index != 23) || floor_.floor.FloorState > 0) return false;
    // Manual mode shown by the routine itself (the floor placed after one of its manual steps)
    // holds nothing: the routine goes on from the step's places.
    const int sel = floor_.MList.ListIndex();
    const int count = floor_.MList.ListCount();
    const int before = sel >= 1 ? sel - 1 : (sel < 0 && count > 2 ? count - 1 : -1);
    if (before >= 0 && floor_.MList.List(before).startsWith(QLatin1String("MN"))) return false;
    return floor_.CallHeld();
}

void console::CommandRouter::onCmdLabClick(int16_t index) {
    // A replay rebuilding the routine runs to its end (or its failure) before any command.
    if (AppendStep > 0 || (InsertLine > 0 && floor_.AppTimer.running())) return;
    if ((index == 5 || index == 7) && !StopsTheCall(index)) return;
    if (LabelEditOn) return;
    if (floor_.floor.FloorState > 0) {   // refused while a call dances, and the caller is told
        floor_.RefuseWhileBusy();
        return;
    }
    if (index >= 1 && index <= 6 && !floor_.MList.Visible() && StartMode == 0) return;
    if (SessionRole >= 1 && !SuppressEvents) {
        near_.session->CommandClicked(index);
        if (CancelFlag) return;
    }
    if (StepsHeld(index)) return;   // Cancel would take the dancers back under the lists of the step
    if (InsertLine > 0) near_.routine->EndRoutineEdit();   // an insert waiting for its call is given up
    AppendStep = 0;
    InsertLine = 0;
    if (const QString notBuilt = CommandNotBuilt(index); !notBuilt.isEmpty()) {
        NotAvailableYet(notBuilt);
        return;
    }
    // The routine's steps, its line picks and the random states read the formations they stand
    // the dancers in: the database is held first, and a command another program's lock refuses
    // changes nothing (the action says why once).
    if ((index == 3 || index == 4 || index == 6 || index == 8 || index == 15 || index == 20 || index == 23 || index == 33) &&
        !floor_.holdReads(QStringLiteral("Formations")))
        return;
    const int count = floor_.MList.ListCount();
    const int sel = floor_.MList.ListIndex();
    const double s = ScaleFactor;
    auto selectLine = [this](int line) {
        SuppressEvents = -1;
        floor_.MList.setListIndex(line);
        SuppressEvents = 0;
    };
    switch (index) {
    case 0:   // Flip
        if (!floor_.holdReads(QStringLiteral("Formations"))) return;   // before the routine is given up
        near_.routine->CheckMod();
        if (CancelFlag) return;
        if (!floor_.holdReads(QStringLiteral("Formations"))) return;
        floor_.floor.FloorFlip = static_cast<int16_t>((floor_.floor.FloorFlip + 1) % 4);
        floor_.FlipClick(floor_.floor.FloorFlip);
        floor_.ShowState(9);
        break;
    case 1: {   // Save
        if (count < 3) return;
        if (count >= 121) {
            Ask("Routine to long to save (max. 120 calls)", "3081011");
            return;
        }
        // Another program holding the database: the first refused read ends the save, the user
        // hears why once, and the routine and the editor stay as they were.
        const platform::BusyWatch watch(tables().connection());
        near_.routine->ModFinish();
        if (near_.host->TellBusyRead(watch, QStringLiteral("The routine"))) return;
        MessageResult = floor_.MList.Tag().toInt();
        if (MessageResult < 0 && !MaintenanceMode) return;
        const bool panelWasOpen = near_.routine->EditorSavePanelShown();
        near_.routine->EditorSaveOpen();
        if (watch.met()) {
            if (!panelWasOpen) near_.routine->EditorDropSavePanel();
            near_.host->TellBusyRead(watch, QStringLiteral("The routine"));
            return;
        }
        // The floor stood at the routine's end: its last line is shown selected. A step line
        // selected stays so, because the floor still stands before that step.
        if (floor_.MList.ListIndex() < 0) selectLine(floor_.MList.ListCount() - 1);
        break;
    }
    case 9: {   // ROUTINES: the routines editor, docked beside the main window unless moved away
        // The editor lists the routines as it is shown: the database is held first, and under
        // another program's lock the editor stays as it was (the action says why once).
        if (const platform::ConnectionPtr& conn = tables().connection();
            conn && !platform::HoldForAction(*conn, floor_.IsRectangle() ? QStringLiteral("HexModules") : QStringLiteral("Modules")))
            return;
        if (AsymCallingOn || near_.modes->AsymShown()) {
            if (near_.modes->AsymArrangementPicked()) {
                Ask("You must first close the Asymmetric Calling window!", "3201011");
                return;
            }
            near_.modes->CloseAsym();
        }
        near_.routine->ShowEditor(floor_.IsRectangle());
        break;
    }
    case 3:   // > one step
        near_.routine->PlayStep();
        break;
    case 4:   // >> play
        near_.routine->PlayRoutine();
        break;
    case 5:   // Clear
        if (count >= 3) {
            if (floor_.SShape.Tag() == QLatin1String("X") && floor_.SaveCheck.Value() == 1 &&
                Ask("Quit current routine without saving?", "3202123") == 7)
                break;
            floor_.MList.setBackColor(0xFFFFFF);
            // The floor back at the routine's start, from which the next routine records: a routine
            // that starts on a split square starts again on it, as a click on its first step places it.
            near_.routine->PlaceFromRecord(1);
            if (AsymCallingOn) {   // the asymmetric calls from the start
                near_.modes->AsymRestart(FormTag(floor_.FormList));
            }
            for (int i = floor_.MList.ListCount() - 1; i >= 2; --i) floor_.MList.RemoveItem(i);
            if (floor_.MList.ListCount() > 1) floor_.MList.setList(1, floor_.MList.List(1).left(60));
            floor_.BeatLab.setCaption(QString());
            floor_.ModNameLab.setCaption(QString());
            floor_.MList.setTag(QString());
            floor_.StateRecord.clear();
            near_.routine->SaveFlag(0);
        }
        else floor_.Repaint();   // the dancers where they stand (an interrupted call did not move them)
        break;
    case 6:   // rewind
        near_.routine->StopSingleStep();
        floor_.MTimer.setEnabled(false);
        // Rewinding selects line 2 with its click: the floor is positioned at the start.
        if (count >= 3) {
            if (floor_.MList.ListIndex() == 2) floor_.MList.setListIndex(-1);
            floor_.MList.setListIndex(2);
        }
        break;
    case 7: {   // Reset
        {
            // Reset lists the formation groups again and stands the dancers in the first
            // formation: under another program's lock nothing is reset, and the user hears why.
            const platform::BusyWatch watch(tables().connection());
            platform::Statement probe(*tables().connection(), QStringLiteral("SELECT count(*) FROM FormGroups;"));
            probe.step();
            if (near_.host->TellBusyRead(watch, QStringLiteral("The formation list"))) return;
        }
        near_.calls->RefreshFrames();
        // The unsaved routine's question comes before anything changes, in 2-couple mode too
        // (where the mode's set-up would ask it only once the lists were reset): No leaves the
        // floor and a call that dances as they are.
        near_.routine->CheckMod();
        if (CancelFlag) return;
        floor_.onTTabClick(1);
        near_.routine->CloseLibrary();
        floor_.RepeatCall = {};
        floor_.CmdLab(16).setTag(QString());
        CalibrationStep = 0;
        CallingMode = 0;
        if (near_.modes->AsymCallingOpen()) near_.modes->CloseAsym();
        AsymCallingOn = 0;
        AsymWindowOpen = 0;
        near_.modes->CloseCombi();
        CombiPanelOpen = false;
        if (near_.modes->ManualOpen()) near_.modes->HideManual();
        ManualModeOn = false;
        for (int i = 0; i < 4; ++i) floor_.WLab(i).setVisible(!TwoCoupleModeOn && (!floor_.IsRectangle() || i == 0 || i == 2));
        floor_.MList.setBackColor(0xFFFFFF);
        floor_.ChArrLab(1);
        floor_.ShowActives("2000");
        floor_.ArkLab.setBackColor(floor_.Available);
        if (floor_.ArkyOn()) floor_.ArkClick();   // the rectangle's three ARKY labels
        // The group list's click lists the group's formations and loads the first: the dancers
        // stand in the formation the lists name, and the routine begins with it. The rectangle
        // lists its own groups (group 1 is the square's).
        floor_.ListFGroups(floor_.IsRectangle() ? 0 : 1);
        near_.calls->RefreshFrames();
        floor_.floor.ActiveCode = 2000;
        near_.calls->MarkCalls(FormTag(floor_.FormList));
        near_.calls->CheckActs();
        if (TwoCoupleModeOn) CPSet(1);
        break;
    }
    case 23:   // < step the routine back
        if (sel < 0) {
            // Nothing selected: the routine is closed and the floor, which stands at its end,
            // steps back from the end (the first closing line, selected without its click).
            near_.routine->ModFinish();
            if (floor_.MList.ListCount() >= 4) selectLine(floor_.MList.ListCount() - 2);
        }
        near_.routine->RevMod();
        break;
    case 16:   // + insert a call before the selected line
        if (!TwoCoupleModeOn && sel >= 2 && sel <= count - 3) near_.routine->ModIns(1);
        break;
    case 17:   // - remove the selected line
        if (!TwoCoupleModeOn && sel >= 3 && sel <= count - 3) near_.routine->ModIns(2);
        break;
    case 34:   // Crop: the selected step becomes the first
        if (sel >= 3 && sel <= count - 3 &&
            Ask(QStringLiteral("Do you want to remove all calls above\r\n\r\n") +
                    routines::RoutineLineText(floor_.MList.List(sel)).trimmed() + QStringLiteral(" ?"),
                "3202124") == 6)
            near_.routine->CropMod();
        break;
    case 2: near_.routine->CloseLibraryNotice(); break;   // Continue: the notice over the library goes
    case 21: near_.routine->SaveText(0); break;   // Copy the routine list
    case 32: near_.routine->SaveText(1); break;   // Copy the call list
    case 8: {   // < undo the last call: the line before is selected and the floor goes back there
        if (count < 3) return;
        // The line's click closes the routine; the floor stood at its end when nothing was
        // selected, or on a closing line: the last step is the one undone.
        near_.routine->ModFinish();
        const int n = floor_.MList.ListCount();
        const bool closed = n >= 4 && routines::RoutineLineRecord(floor_.MList.List(n - 2)).trimmed().isEmpty();
        const int lastStep = closed ? n - 3 : n - 1;
        const int line = sel < 0 || sel > lastStep ? lastStep : sel - 1;
        if (line < 2) return;   // at the routine's start: nothing more to undo
        // The click on the line positions the floor before its step.
        selectLine(-1);
        floor_.MList.setListIndex(line);
        break;
    }
    case 15: floor_.RndState(-1); break;
    case 33: floor_.RndState(0); break;
    case 19: {   // Exit Asym
        // Leaving an asymmetric arrangement ends the routine: the square is shown anew in the
        // arrangement label's symmetric arrangement.
        const bool asymmetric = CallingMode >= 1 || near_.modes->AsymArrangementPicked() ||
                                floor_.OffBLab.Visible() || floor_.OffGLab.Visible();
        if (asymmetric && Ask("This action will end your current routine.\r\n\r\nContinue?", "3202123") == 7)
            return;
        CallingMode = 0;
        near_.modes->CloseAsym();
        near_.calls->RefreshFrames();
        if (asymmetric) {
            near_.routine->SaveFlag(0);   // the question was answered: the routine is given up
            // Left from a split square whose parts have danced, the lists name no formation: the
            // square is shown anew in the formation the split was made from.
            if (FormTag(floor_.FormList) <= 0) near_.modes->NameFormationSplitFrom();
            floor_.ChArrLab(floor_.Arrangement);
            floor_.ShowState(9);
        } else {
            // The floor stays where it stands: the labels, lit under the window's rules, are lit
            // under the plain ones.
            near_.calls->MarkCalls(FormTag(floor_.FormList));
            near_.calls->CheckActs();
        }
        break;
    }
    case 20:   // > select the next line
        // Selected with its click, as "<" selects the line before: the floor is positioned before
        // the line now selected (at the routine's end on a closing line), where the selection
        // says it stands.
        if (count >= 3 && sel >= 1 && sel <= count - 3) floor_.MList.setListIndex(sel + 1);
        break;
    case 22: near_.modes->CombiCancel(); break;   // Cancel (combination)
    case 30: near_.modes->CombiOk(); break;       // OK (combination)
    case 24:   // Save (shortcut editor)
        if (panel_.CList.BackColor() != EditorColour || panel_.CList.Height() > 6000 * s) return;
        MessageText = near_.shortcuts->CBox.Text().trimmed().toUpper();
        MessageResult = panel_.CList.ListIndex() >= 0 ? panel_.CList.ItemData(panel_.CList.ListIndex()) / 1000 : 0;
        near_.shortcuts->SaveShort();
        near_.shortcuts->LoadCList(0);
        break;
    case 25:   // OK (options)
        panel_.CList.setBackColor(0xF0F0F0);
        near_.shortcuts->Clear();
        if (!near_.calls->ListModeOn()) {
            near_.host->ChScreen(floor_.IsRectangle() ? 2 : 1);
            if (near_.calls->LevelsChanged)
                for (int k = 0; k < console::CallLabelCount; ++k) panel_.CLab(k).setBackStyle(0);
            panel_.OList.Clear();
            panel_.OList.setBackColor(0xFFFFFF);
            panel_.CmList.Clear();
            panel_.CmList.setBackColor(0xFFFFFF);
            near_.calls->OListRow = near_.calls->CmListRow = 999;
            near_.calls->SetCMode(0);
        }
        near_.calls->MarkCalls(FormTag(floor_.FormList));   // in LIST MODE the passes rebuild the call list
        near_.calls->CheckActs();
        near_.calls->LevelsChanged = 0;
        floor_.show();
        break;
    case 26:   // Edit / Close the shortcut editor
        if (panel_.CList.Height() >= 6000 * s) {
            panel_.CList.setHeight(5100 * s);
            near_.shortcuts->LoadCList(0);
            floor_.CmdLab(26).setCaption("Close");
            floor_.CmdLab(26).setToolTipText("BACK TO CALL LIST");
            floor_.CmdLab(31).setEnabled(false);
        } else {
            panel_.CList.setHeight(6465 * s);
            near_.calls->ListActs();
            floor_.CmdLab(26).setCaption("Edit");
            floor_.CmdLab(26).setToolTipText("EDIT KEYBOARD SHORTCUTS");
            floor_.CmdLab(31).setEnabled(true);
        }
        break;
    case 28:   // Close (shortcut editor)
        floor_.CmdLab(31).setEnabled(true);
        panel_.CList.setHeight(6465 * s);
        near_.calls->ListActs();
        floor_.CmdLab(26).setCaption("Edit");
        floor_.CmdLab(26).setToolTipText("EDIT KEYBOARD SHORTCUTS");
        break;
    case 29: near_.shortcuts->TakeDefault(); break;
    case 31:   // All
        if (panel_.CList.Height() <= 6000 * s) return;
        if (panel_.CList.BackColor() == EditorColour) onCmdLabClick(25);
        else near_.shortcuts->LoadCList(-1);
        break;
    case 36:   // OK (manual)
        near_.modes->ManualOk();
        break;
    case 37:   // Cancel (manual)
        near_.modes->ManualCancel();
        break;
    case 11:   // LOAD, APP, INS of the floor's library
    case 12:
    case 13:
        near_.routine->LibraryCommand(index);
        break;
    default:   // 2: the library's notice
        break;
    }
    (void)Greyed;
}

// ---- Generic call labels, help and TOUCH ------------------------------------------------------------

void console::CommandRouter::onSweepLabClick() {
    if (near_.session->TakesCommand(1011)) return;
    floor_.CallNode(11);
}

void console::CommandRouter::onHomeLabClick() {
    if (near_.session->TakesCommand(1012)) return;
    if (floor_.floor.FloorState <= 0 || floor_.QueuedCall.MvID != 0) {
        floor_.CallNode(12);
        return;
    }
    floor_.QueuedCall = {12, 1012};
    floor_.RepeatCall = {};
    if (Label* l = near_.calls->GenericLab(12)) l->setBackColor(floor_.Queue);
}

void console::CommandRouter::onPRHomeLabClick() {
    Label* l = near_.calls->GenericLab(13);
    if (LabelEditOn || (l && l->BackColor() == 0xE7CCCD)) return;
    if (near_.session->TakesCommand(1013)) return;
    if (floor_.floor.FloorState <= 0 || floor_.QueuedCall.MvID != 0) {
        floor_.CallNode(13);
        return;
    }
    floor_.QueuedCall = {13, 1013};
    floor_.RepeatCall = {};
    if (l) l->setBackColor(floor_.Queue);
}

void console::CommandRouter::onALabClick(int16_t index) {
    if (CombiPanelOpen || near_.session->TakesCommand(1000 + index)) return;
    floor_.floor.CallSource = static_cast<int16_t>(1000 + index);   // the label that shows the running turn
    floor_.CallNode(index);
}

void console::CommandRouter::onHLabClick(int16_t index) {
    if (!floor_.HLab.exists(index)) return;
    near_.host->ShowHelp(static_cast<int16_t>(floor_.HLab(index).Tag().toInt()));
}

void console::CommandRouter::onTouchLabClick() {
    if (SessionRole > 0) return;
    if (TwoCoupleModeOn) {
        onWLabClick(9);
        return;
    }
    // The touch floor lists the formations and the call's options: the database is held first,
    // and under another program's lock the floor stays where it is (the action says why once).
    if (!floor_.holdReads(QStringLiteral("Formations"))) return;
    // The switch stores the touch window's layout (the first time), the status for the voice
    // companion and the speed, and reads on after each: one piece, which no lock can come into.
    QString unstored;
    InOnePiece(QStringLiteral("Formations"), [this] {
        near_.host->ShowTouch();
        near_.calls->ListActs();
    }, &unstored);
    if (!unstored.isEmpty()) near_.host->ReportUnstored(QStringLiteral("The touch floor's layout and settings"), unstored);
}

// ---- Mode labels and 2-COUPLE MODE --------------------------------------------------------------

void console::CommandRouter::onWLabClick(int16_t index) {
    if (SessionRole > 0 && index != 9) return;
    // A mode starts from where the dancers stand and from the routine as it is: not while a call
    // is still dancing (its end is not on the floor nor in the routine yet), nor while a routine
    // plays or the call labels are being laid out.
    if (FloorBusy()) return;
    // Every mode reads the formation and the calls it starts from: the database is held first, and
    // a mode another program's lock refuses does not begin (the action says why once).
    if (!floor_.holdReads(QStringLiteral("Formations"))) return;
    if (index == 0 && floor_.IsRectangle()) {   // manual mode on the rectangle's checkers view only
        if (ViewMode > 0) near_.modes->StartManual();
        return;
    }
    if (const QString notBuilt = ModeNotBuilt(index); !notBuilt.isEmpty()) {
        NotAvailableYet(notBuilt);
        return;
    }
    if (index == 0) {
        // The in-window 3D view gives way to the checkers view, on which the dancers are dragged.
        if (ViewMode == 0 && near_.host->HasMainFrame()) near_.host->DDDSet(1, 0);
        near_.modes->StartManual();
        return;
    }
    if (index == 2) {   // REV: the reverse calling window, modal; the mode labels return after it
        if (floor_.IsRectangle()) {
            near_.modes->LoadReverse();
            return;
        }
        if (TwoCoupleModeOn) return;
        near_.modes->CloseCombi();
        for (int i = 0; i < 4; ++i) floor_.WLab(i).setVisible(false);
        near_.modes->LoadReverse();
        for (int i = 0; i < 4; ++i) floor_.WLab(i).setVisible(true);
        return;
    }
    if (index == 1 && !TwoCoupleModeOn) near_.modes->OpenAsym();
    if (index == 3 && !floor_.IsRectangle()) near_.modes->OpenCombi();
    if (index == 8 && !TwoCoupleModeOn) CPSet(1);
    if (index == 9 && TwoCoupleModeOn) CPSet(0);
}

void console::CommandRouter::CPSet(int16_t mode) {
    near_.routine->CheckMod();
    if (CancelFlag) return;
    if (mode == 1) {
        TwoCoupleModeOn = -1;
        floor_.onTTabClick(1);
        floor_.CPFrame.Move(0, 0);
        floor_.CPFrame.setVisible(true);
        floor_.WLab(9).setVisible(true);
        for (int i = 0; i < floor_.FormGroup.ListCount(); ++i)
            if (floor_.FormGroup.ItemData(i) == 10) {
                floor_.FormGroup.setListIndex(i);
                for (int j = 0; j < floor_.FormList.ListCount(); ++j)
                    if (floor_.FormList.ItemData(j) == 48) {
                        floor_.FormList.setListIndex(-1);
                        floor_.FormList.setListIndex(j);
                    }
            }
        for (int i : {0, 1, 2, 4, 14}) floor_.ActLab(i).setVisible(false);
        floor_.ActLab(3).setCaption("ALL 4");
        // This window's actives panel: ALL 4 spans the CT and END columns.
        floor_.ActLab(3).setWidth(floor_.ActLab(4).Left() + floor_.ActLab(4).Width() - floor_.ActLab(3).Left());
        floor_.ActLab(5).setCaption("CT");
        floor_.ActLab(6).setCaption("END");
        if (panel_.CLab.exists(4)) panel_.CLab(4).setVisible(false);
        for (int i = 0; i < 4; ++i) floor_.WLab(i).setVisible(false);
        floor_.ActClick(3);
    } else {
        TwoCoupleModeOn = 0;
        floor_.CPFrame.setVisible(false);
        floor_.WLab(9).setVisible(false);
        for (int i : {0, 1, 2}) floor_.ActLab(i).setVisible(true);
        floor_.ActLab(3).setCaption("CT");
        floor_.ActLab(3).setWidth(floor_.ActLab(4).Width());
        floor_.ActLab(4).setVisible(true);
        floor_.ActLab(14).setVisible(true);
        floor_.ActLab(5).setCaption("VCT");
        floor_.ActLab(6).setCaption("VEND");
        if (panel_.CLab.exists(4)) panel_.CLab(4).setVisible(true);
        for (int i = 0; i < 4; ++i) floor_.WLab(i).setVisible(true);
        onCmdLabClick(7);
        floor_.ActClick(0);
    }
    // The library lists 2-couple routines exactly while the 2-couple panel is shown.
    near_.routine->ListEditorRoutines();
}
