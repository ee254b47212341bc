// Opening every window of the running program as a caller does.
#include "tests/startup/EveryWindow.h"

#include "call_editor/tools/CallEditor.h"
#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "exchange/ExFrame.h"
#include "formation_editor/FormEditor.h"
#include "formation_editor/FormView.h"
#include "formation_editor/SearchFrame.h"
#include "modes/reverse/RevFrame.h"
#include "routines/PrintFrame.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/HelpFrame.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "shell/QuickStart.h"
#include "tutor/Tutor.h"
#include "tutor/stepreel/Player.h"
#include "tutor/touch/Touch.h"
#include "tests/common/UserInput.h"

#include <QCoreApplication>

namespace {

// Posted events are delivered first and the pending ones run after, so whatever a click has queued
// is done before the caller asks whether a window exists.
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

}  // namespace

// Runs through the menus in a fixed order and calls `visit` at once, while each window is up. A
// window that doesn't open costs only its own visits: its name goes into the returned list and the
// walk continues. An empty list therefore means that every window checked with `opened` was there.
QStringList visitEveryWindow(const std::function<void(platform::ui::Form&, const QString&)>& visit) {
    QStringList missing;
    MainFrame& frame = forms().mainFrame();
    // Records the name and hands the flag back, so one call both reports a missing window and
    // guards the block that uses it.
    auto opened = [&](bool there, const QString& name) {
        if (!there) missing << name;
        return there;
    };
    // Settling belongs to each menu click: the has...() question that follows must see the
    // finished result.
    auto menu = [&](platform::ui::Menu& m) {
        m.Click();
        settle();
    };

    // Visited only if the start-up left it open. No menu is clicked for it, and its absence is not
    // reported.
    if (forms().hasQuickStart()) visit(forms().quickStart(), QStringLiteral("quick start"));

    // The square floor: its formation panel open, then folded (the view panel beneath), its
    // options panel in place of the call labels, and the library tab.
    menu(frame.MenSquare);
    if (opened(forms().hasDisplay(), QStringLiteral("square"))) {
        Display& square = forms().display();
        visit(square, QStringLiteral("square"));
        // Read before any click, because it decides the order of the two tabs. If tab 0 is
        // visible, it is clicked first and tab 1 after the visit; otherwise the other way round.
        // Both panels get visited and the square ends as it was found.
        const bool folded = square.TTab(0).Visible();
        userinput::Click(square.TTab(folded ? 0 : 1));
        visit(square, folded ? QStringLiteral("square, formation panel open") : QStringLiteral("square, view panel"));
        userinput::Click(square.TTab(folded ? 1 : 0));
        userinput::Click(square.OptLab);
        visit(square, QStringLiteral("square options"));
        // The same label is clicked again so that the options panel does not stay in place of the
        // command labels used next.
        userinput::Click(square.OptLab);
        userinput::Click(square.CmdLab(9));   // ROUTINES
        if (opened(forms().hasPrintFrame(), QStringLiteral("routines editor")))
            visit(forms().printFrame(), QStringLiteral("routines editor"));
        // REV: the reverse calling window keeps the caller until it is closed.
        RevFrame& rev = forms().revFrame();
        bool shown = false;
        // Set before the click on WLab(2), since that click returns only after the window has
        // closed. The visit has to happen inside this call.
        rev.onShown = [&] {
            shown = true;
            visit(rev, QStringLiteral("reverse calling"));
            userinput::Click(rev.CmdBut(0));
            // If CmdBut(0) has not closed the window, it is closed here; otherwise the click that
            // opened it would not return.
            if (rev.IsOpen()) rev.HideWindow();
        };
        userinput::Click(square.WLab(2));
        // The handler refers to local variables of this block, so it must not outlive them.
        rev.onShown = nullptr;
        // The visit has already taken place, so only the report matters and the result is dropped.
        opened(shown, QStringLiteral("reverse calling"));
    }

    menu(frame.MenHex);
    if (opened(forms().hasHexDisp(), QStringLiteral("rectangle"))) {
        HexDisp& rectangle = forms().hexDisp();
        visit(rectangle, QStringLiteral("rectangle"));
        userinput::Click(rectangle.OptLab);
        visit(rectangle, QStringLiteral("rectangle options"));
        userinput::Click(rectangle.OptLab);
    }
    // Back to the square, so that the next menu starts from the same floor as the one before.
    menu(frame.MenSquare);

    menu(frame.MenTouch);
    if (opened(forms().hasTouch(), QStringLiteral("touch floor"))) {
        Touch& touch = forms().touch();
        visit(touch, QStringLiteral("touch floor"));
        // Its options and formation panels unfolded, and the routine library beside the routine.
        userinput::Click(touch.TTab(4));
        userinput::Click(touch.TTab(0));
        userinput::Click(touch.TTab(3));
        visit(touch, QStringLiteral("touch floor panels"));
        // These tabs come after the visit, so the visitor still sees the panels unfolded.
        userinput::Click(touch.TTab(2));
        userinput::Click(touch.TTab(1));
        userinput::Click(touch.TTab(5));
    }
    menu(frame.MenSquare);

    menu(frame.MenPlayer1);
    if (opened(forms().hasPlayer(), QStringLiteral("collection player")))
        visit(forms().player(), QStringLiteral("collection player"));

    menu(frame.MenTutor);
    if (opened(forms().hasTutor(), QStringLiteral("tutor"))) visit(forms().tutor(), QStringLiteral("tutor"));

    menu(frame.MenCallEditor);
    if (opened(forms().hasCallEditor(), QStringLiteral("call editor")))
        visit(forms().callEditor(), QStringLiteral("call editor"));
    menu(frame.MenFormEditor);
    if (opened(forms().hasFormEditor(), QStringLiteral("formation editor")))
        visit(forms().formEditor(), QStringLiteral("formation editor"));
    // The rectangle's editors are the maintainers' own.
    const int16_t mode = MaintenanceMode;
    // The old value is kept in `mode`, because this global outlasts the walk.
    MaintenanceMode = -1;
    menu(frame.MenHexCall);
    if (opened(forms().hasHexCall(), QStringLiteral("rectangle call editor")))
        visit(forms().hexCall(), QStringLiteral("rectangle call editor"));
    menu(frame.MenHexForm);
    if (opened(forms().hasHexForm(), QStringLiteral("rectangle formation editor")))
        visit(forms().hexForm(), QStringLiteral("rectangle formation editor"));
    // Put back before the remaining windows are opened: the help window, for one, is taller and
    // can be edited in maintenance mode.
    MaintenanceMode = mode;
    menu(frame.MenSquare);

    menu(frame.MenSquareForms);
    if (opened(forms().hasFormView(), QStringLiteral("formation viewer")))
        visit(forms().formView(), QStringLiteral("formation viewer"));
    menu(frame.MenHexForms);
    if (opened(forms().hasHexFormView(), QStringLiteral("rectangle formation viewer")))
        visit(forms().hexFormView(), QStringLiteral("rectangle formation viewer"));
    menu(frame.MenSearch);
    if (opened(forms().hasSearchFrame(), QStringLiteral("search"))) visit(forms().searchFrame(), QStringLiteral("search"));
    menu(frame.MenExportImport);
    if (opened(forms().hasExFrame(), QStringLiteral("export and import")))
        visit(forms().exFrame(), QStringLiteral("export and import"));

    menu(frame.MenFullHelp);
    if (opened(forms().hasHelpFrame(), QStringLiteral("help"))) visit(forms().helpFrame(), QStringLiteral("help"));
    // Taken straight from forms() with no menu and no check, so it can't appear in the missing
    // list.
    visit(forms().messenger(), QStringLiteral("message box"));
    return missing;
}
