// The About box and the maintenance mode switch (menu "About"), and the upgrade hint (File /
// "UpGrade...").
#include "shell/About.h"

#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/MainFrame.h"
#include "shell/database/OptionKeys.h"
#include "shell/database/Tables.h"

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
bool callEditorOnScreen(const MainFrame& frame) {
    if (FormsLoaded.mid(3, 1) != QLatin1String("1")) return false;
    return frame.childVisible(4) || frame.childVisible(5);
}

}  // namespace

void MainFrame::onMenAboutClick() {
    if (FormsLoaded.mid(3, 1) == QLatin1String("0")) {
        // The call editor is set up, and the square floor shown.
        childWindow(4);
        ChScreen(1);
    }
    auto& opt = tables().OptData;
    opt.setRecordSource(QStringLiteral("Options"));
    opt.Refresh();
    Criteria = QStringLiteral("OptID=") + QString::number(OptDbVersion);
    opt.FindFirst(Criteria);
    const int dbVersion = opt.NoMatch() ? 0 : opt.field("Value").toInt();

    frame::Neighbours& box = port_();
    box.setMessageInputPlain(true);
    box.setMessageInputLength(40);
    askMessage(about::AboutText(dbVersion, QDate::currentDate().year()), QStringLiteral("1608011"));
    box.setMessageInputPlain(false);
    box.setMessageInputLength(25);

    if (MessageResult != 1) return;  // closed without OK: the text is the message, not an input
    const QString typed = MessageText;
    MessageText.clear();  // the typed text does not stay in the register
    const bool editorShown = callEditorOnScreen(*this);
    const auto change = about::DecideMaintenance(
        editorShown, typed, about::IsMaintenanceAccessWord(typed) ? typed : QString());
    if (change == about::MaintenanceChange::Off) {
        MaintenanceMode = 0;  // what was revealed stays visible
    } else if (change == about::MaintenanceChange::On) {
        MaintenanceMode = -1;
        // The square floor's maintenance controls, the call editors' recording labels and the
        // help viewer's record tools; the frame's rectangle editors.
        box.revealMaintenanceControls();
        MenHexCall.setVisible(true);
        MenHexForm.setVisible(true);
    }
}

void MainFrame::onMenUpGradeClick() { askMessage(about::UpgradeText(), QStringLiteral("9201011")); }
