// ExFrame's voice operations: exporting, importing and removing aliases, patter phrases and voice
// modules.
#include "exchange/ExFrame.h"

#include "exchange/ExchangeStore.h"
#include "platform/ports/Ports.h"
#include "platform/ui/MessageBox.h"
#include "shell/database/BusyRead.h"
#include "shell/database/Tables.h"

#include <QDate>

namespace {
const QString CrLf = QStringLiteral("\r\n");
}

// The counts in n are filled while the data is gathered, so VoiceExportData has to run before the
// message that quotes them. Without voice data the lists are cleared and the window goes idle;
// otherwise the finished text goes on to SaveFile.
void ExFrame::VoiceExport() {
    platform::Connection& conn = *tables().connection();
    exchange::VoiceExportCounts n;
    const exchange::VoiceFileData data =
        exchange::VoiceExportData(exchange::ReadVoiceCalls(conn), exchange::ReadPatter(conn), &n);
    const QString text = exchange::WriteVoiceFile(exchange::VoiceFileHeader(UserLab.Caption(), QDate::currentDate()), data);
    // The header takes 52 characters, and the smallest section WriteVoiceFile can add is a marker
    // with one empty text, such as "%<>", which is 3 more. A text below 55 is therefore the header
    // alone. Changing the header's width means changing this limit too.
    if (text.size() < 55) {
        askMessage(QStringLiteral("There is nothing to export."), QStringLiteral("0001011"));
        ModList.Clear();
        UserLab.setCaption(QString());
        selectIdle();
        return;
    }
    QString found = QStringLiteral("Found %1/%2 EN/DE alias names and %3 patter phrases and %4 voice modules to export.")
                        .arg(n.english).arg(n.german).arg(n.phrases).arg(n.modules);
    // Said before the file is saved, because a later import from it cannot bring the left-out
    // entries back.
    if (n.leftOut > 0)
        found += CrLf + CrLf +
                 QStringLiteral("%1 overlong or damaged entries are left out: a file holding them could not be read.")
                     .arg(n.leftOut);
    askMessage(found, QStringLiteral("0001011"));
    SaveFile(text, 2);
}

// The method stores nothing before ImportVoice: the choice is built from the window and confirmed,
// then a file is picked and read in full, and each of these steps can end the import early.
void ExFrame::VoiceImport() {
    exchange::VoiceChoice choice;
    QString question;
    if (SelOpt(0).Value()) {
        choice.replaceAll = true;
        question = QStringLiteral("Replacing all aliases, patter and voice modules.") + CrLf + CrLf +
                   QStringLiteral("Ready to select a file?");
    } else if (SelOpt(1).Value()) {
        // Just the three keep flags are set here; aliases, patter and modules stay at the defaults
        // of VoiceChoice, as they do for replaceAll above.
        choice.keepAliases = choice.keepPatter = choice.keepModules = true;
        question = QStringLiteral("Adding aliases, patter and voice modules to the existing ones.") + CrLf + CrLf +
                   QStringLiteral("Proceed?");
    } else {
        // Index 0 of each pair of boxes picks what to add, index 1 what to keep.
        choice.aliases = ACheck(0).Value() != 0;
        choice.patter = PCheck(0).Value() != 0;
        choice.modules = MCheck(0).Value() != 0;
        choice.keepAliases = ACheck(1).Value() != 0;
        choice.keepPatter = PCheck(1).Value() != 0;
        choice.keepModules = MCheck(1).Value() != 0;
        // Keep boxes alone are no selection: with ACheck(1) set and the three index 0 boxes clear,
        // the import stops here.
        if (!choice.aliases && !choice.patter && !choice.modules) {
            askMessage(QStringLiteral("Nothing selected."), QStringLiteral("0001011"));
            return;
        }
        question = QStringLiteral("Adding ");
        if (choice.aliases) question += QStringLiteral("aliases ");
        if (choice.patter) question += QStringLiteral("patter ");
        if (choice.modules) question += QStringLiteral("modules");
        if (choice.keepAliases || choice.keepPatter || choice.keepModules) {
            question += CrLf + QStringLiteral("and keeping ");
            if (choice.keepAliases) question += QStringLiteral("aliases ");
            if (choice.keepPatter) question += QStringLiteral("patter ");
            if (choice.keepModules) question += QStringLiteral("modules");
        }
        question += CrLf + CrLf + QStringLiteral("Ready to select a file?");
    }
    const int answer = askMessage(question, QStringLiteral("0002144"));
    // Answer 2 goes through ExReset and 6 on to the file dialog. Anything else returns without a
    // reset, so the options can be changed and tried again.
    if (answer == 2) {
        ExReset();
        return;
    }
    if (answer != 6) return;

    const std::optional<QString> text = openExchangeFile(QStringLiteral("Open Voice File for Import"),
                                                         QStringLiteral("Voice File (*.vvf or *.txt)|*.vvf;*.txt"));
    if (!text) return;
    const exchange::VoiceFileReading reading = exchange::ReadVoiceFile(*text);
    // ReadVoiceFile hands back empty data with any fault, so a damaged file has to end here and
    // not reach ImportVoice.
    if (!reading.ok) {
        refuseFile(reading.error, reading.errorPosition);
        return;
    }
    const exchange::VoiceImportResult r = exchange::ImportVoice(*tables().connection(), reading.data, choice);
    // What is stored could not be read for another program's lock: nothing was stored, the window
    // stays as it is, and the action says once what could not be read.
    if (r.failed && ReadRefused()) return;
    // Has to follow the ReadRefused test: that case keeps the window as it is, this one reports
    // the reason and resets it.
    if (r.failed) {
        askMessage(QStringLiteral("Nothing was imported: ") + r.failure, QStringLiteral("0001011"));
        ExReset();
        return;
    }
    if (r.phrases + r.modules > 0)
        askMessage(QStringLiteral("You have added patter phrases and/or voice modules. After Import, please check "
                                  "voice editor for redundance."),
                   QStringLiteral("0001011"));
    QStringList lines;
    if (r.english + r.german > 0) lines << QStringLiteral("Added %1/%2 EN/DE alias names.").arg(r.english).arg(r.german);
    if (r.phrases > 0) lines << QStringLiteral("Added %1 patter phrases.").arg(r.phrases);
    if (r.modules > 0) lines << QStringLiteral("Added %1 voice modules.").arg(r.modules);
    // Judged before the dropped counts are appended, so it speaks of additions alone.
    if (lines.isEmpty()) lines << QStringLiteral("Could not find anything to import.");
    if (r.phrasesDropped > 0)
        lines << QStringLiteral("%1 patter phrases were not added: there is room for 200 patter phrases.").arg(r.phrasesDropped);
    if (r.modulesDropped > 0)
        lines << QStringLiteral("%1 voice modules were not added: there is room for 200 voice modules.").arg(r.modulesDropped);
    askMessage(lines.join(CrLf), QStringLiteral("0001011"));
    ExReset();
}

// Aliases are removed as soon as the first question is answered, before the other two are asked;
// phrases and modules are asked for first and then handed to one RemovePatter call. Answer 7 keeps
// the group in question, and the remaining questions still follow.
void ExFrame::VoiceRemove() {
    platform::Connection& conn = *tables().connection();
    const QString second = CrLf + CrLf + QStringLiteral("Click No if you want to EXPORT them to a voice file before you continue!");
    exchange::VoiceRemoval aliases;
    if (askMessage(QStringLiteral("Do you want to REMOVE all alias voice names?") + second, QStringLiteral("0002124")) != 7) {
        aliases = exchange::RemoveAliases(conn);
    } else {
        // The report needs a number for kept aliases as well. Each non-empty English or German
        // slot counts, so a call with two English names and one German adds 3.
        for (const exchange::VoiceCall& c : exchange::ReadVoiceCalls(conn))
            for (int i = 0; i < 6; ++i) aliases.aliasesKept += !c.english[i].isEmpty() + !c.german[i].isEmpty();
    }
    const bool phrases =
        askMessage(QStringLiteral("Do you want to REMOVE all patter phrases?") + second, QStringLiteral("0002124")) != 7;
    const bool modules =
        askMessage(QStringLiteral("Do you want to REMOVE all voice modules?") + second, QStringLiteral("0002124")) != 7;
    // Called even when both groups are kept, because RemovalReport needs its result.
    const exchange::VoiceRemoval patter = exchange::RemovePatter(conn, phrases, modules);
    QString report = exchange::RemovalReport(aliases, patter);
    // The two removals can fail independently, so the report still follows the failure text. When
    // both fail, the reason shown is the one for the aliases.
    if (aliases.failed || patter.failed)
        report = QStringLiteral("A removal failed and was taken back: ") + (aliases.failed ? aliases.failure : patter.failure) + CrLf + report;
    askMessage(report, QStringLiteral("0001011"));
}
