// The About box and the maintenance mode switch (menu "About"), and the upgrade hint (File /
// "UpGrade...").
#include "shell/About.h"

#include "call_editor/tools/CallEditor.h"
#include "engine/Display.h"
#include "floor/FloorParts.h"

#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/HelpFrame.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "shell/database/OptionKeys.h"

#include <QApplication>
#include <QDate>

namespace about {

namespace {
const QString CrLf = QStringLiteral("\r\n");
}

QString VersionText(int version) {
    if (version < 0) return QStringLiteral("-") + VersionText(-version);
    return QString::number(version / 100) + QLatin1Char('.') +
           QStringLiteral("%1").arg(version % 100, 2, 10, QLatin1Char('0'));
}

QString AboutText(int dbVersion, int year) {
    return QStringLiteral("Version: ") + VersionText(ProgramVersion) + QLatin1Char(' ') +
           QString::fromLatin1(BuildDate) + QStringLiteral(" Database: ") + VersionText(dbVersion) +
           CrLf + CrLf + QStringLiteral("Velquorin, the workbench for square-dance callers, ") +
           QString::number(year) + CrLf +
           QStringLiteral("Questions and suggestions: help@velquorin.example");
}

QString UpgradeText() {
    return QStringLiteral("Your current version is Velquorin ") + VersionText(ProgramVersion) +
           CrLf + CrLf +
           QStringLiteral("An upgrade to a more recent version may be available for free. ") +
           QStringLiteral("Please look at the Velquorin web site for the latest version and for "
                          "what it brings.");
}

MaintenanceChange DecideMaintenance(bool callEditorOnScreen, const QString& typed,
                                    const QString& accessWord) {
    if (!callEditorOnScreen) return MaintenanceChange::Unchanged;
    if (typed.isEmpty()) return MaintenanceChange::Off;
    if (!accessWord.isEmpty() && typed == accessWord) return MaintenanceChange::On;
    return MaintenanceChange::Unchanged;
}

bool IsMaintenanceAccessWord(const QString& typed) {
#ifdef VQ_MAINTENANCE_WORD
    const QString word = QStringLiteral(VQ_MAINTENANCE_WORD);
#else
    // The build gave no access word: the maintenance mode cannot be switched on.
    const QString word;
#endif
    return !word.isEmpty() && typed == word;
}

}  // namespace about

namespace {

// Whether the call editor has been set up and is on the screen (the square's or, in maintenance,
// the rectangle's).
bool callEditorOnScreen() {
    if (FormsLoaded.mid(3, 1) != QLatin1String("1") || !forms().hasMainFrame()) return false;
    const MainFrame& frame = forms().mainFrame();
    return frame.childVisible(4) || frame.childVisible(5);
}

void revealMaintenanceControls() {
    // The square floor's maintenance controls that it has (the typed-call table KList and the
    // link items GlMessage and VoiceMessage); the call editors' recording labels TLab and CLab;
    // the main frame's rectangle editors; the help viewer's record tools.
    if (forms().hasDisplay()) {
        Display& square = forms().display();
        square.KList.setVisible(true);
        square.GlMessage.setVisible(true);
        square.VoiceMessage.setVisible(true);
        // The voice link's table of speakable names, voice actives code and "Manual Start".
        for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{
                 &square.parts->voice.AList, &square.parts->voice.VActLab, &square.parts->voice.VoiceCheck})
            c->setVisible(true);
    }
    for (CallEditor* editor : {forms().hasCallEditor() ? &forms().callEditor() : nullptr,
                               forms().hasHexCall() ? static_cast<CallEditor*>(&forms().hexCall()) : nullptr}) {
        if (!editor) continue;
        editor->TLab.setVisible(true);
        editor->CLab.setVisible(true);
    }
    MainFrame& frame = forms().mainFrame();
    frame.MenHexCall.setVisible(true);
    frame.MenHexForm.setVisible(true);
    if (forms().hasHelpFrame()) forms().helpFrame().ApplyMaintenanceMode();
}

}  // namespace

void MainFrame::onMenAboutClick() {
    if (FormsLoaded.mid(3, 1) == QLatin1String("0")) {
        // The call editor is set up, and the square floor shown.
        childWindow(4);
        ChScreen(1);
    }
    auto& opt = forms().logo().OptData;
    opt.setRecordSource(QStringLiteral("Options"));
    opt.Refresh();
    Criteria = QStringLiteral("OptID=") + QString::number(OptDbVersion);
    opt.FindFirst(Criteria);
    const int dbVersion = opt.NoMatch() ? 0 : opt.field("Value").toInt();

    Messenger& box = forms().messenger();
    box.setInputPlain(true);
    box.MsgText.setMaxLength(40);
    askMessage(about::AboutText(dbVersion, QDate::currentDate().year()), QStringLiteral("1608011"));
    box.setInputPlain(false);
    box.MsgText.setMaxLength(25);

    if (MessageResult != 1) return;  // closed without OK: the text is the message, not an input
    const QString typed = MessageText;
    MessageText.clear();  // the typed text does not stay in the register
    const bool editorShown = callEditorOnScreen();
    const auto change = about::DecideMaintenance(
        editorShown, typed, about::IsMaintenanceAccessWord(typed) ? typed : QString());
    if (change == about::MaintenanceChange::Off) {
        MaintenanceMode = 0;  // what was revealed stays visible
    } else if (change == about::MaintenanceChange::On) {
        MaintenanceMode = -1;
        revealMaintenanceControls();
    }
}

void MainFrame::onMenUpGradeClick() { askMessage(about::UpgradeText(), QStringLiteral("9201011")); }
