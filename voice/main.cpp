// VelquorinVoice1: the voice companion the main program starts beside its window.
#include "platform/db/ConnectString.h"
#include "platform/db/Connection.h"
#include "platform/link/LocalLink.h"
#include "platform/link/ProgramLock.h"
#include "shell/LogModule.h"
#include "shell/database/DatabaseCheck.h"
#include "voice/Recognition.h"
#include "voice/VoiceBar.h"
#include "voice/VoiceMessenger.h"

// After the windows' headers (it names X11's Display).
#include "platform/ui/Application.h"

#include <QDir>

int main(int argc, char** argv) {
    // Hearing must not wait behind the machine's other work (a build beside it): apart from the
    // session it was started from, as far as it may.
    voice::HearApart();
    // The program's application object, as the main program's: every user action runs under the
    // watch of the database's reads the bar installs (platform/ui/ActionReads.h).
    platform::ui::Application app(argc, argv);
    platform::link::HoldProgramLock("VelquorinVoice1");   // the installer leaves a running program alone
    voice::VoiceMessenger box;
    QString reason;
    const platform::ConnectionPtr db = platform::Connection::open(
        QDir(LogModule::ProgramFolder()).filePath("Callbase.dat"), platform::databaseConnectString(), &reason);
    // The companion reads only its own few tables after the check: the page cache the database
    // is opened with (room for the whole file, some 28 MB with 20 000 routines) would hold every
    // page the check reads. SQLite's usual 2 MiB serves it.
    if (db) db->execScript(QStringLiteral("PRAGMA cache_size = -2048;"));
    // The main program's check first (version, damaged pages), then the companion's own tables.
    if (db) reason = startup::CheckDatabase(*db);
    if (db && reason.isEmpty()) reason = voice::DatabaseCheck(*db);
    if (!db || !reason.isEmpty()) {
        box.ask(voice::DatabaseFailureText(reason), "0001031");
        return 1;
    }
    voice::VoiceBar bar(db, box);
    bar.onClosed = [&app] { app.quit(); };
    QString speechFailure;
    std::unique_ptr<voice::Recogniser> recogniser = voice::MakeSphinxRecogniser(&speechFailure);
    bar.setSpeech(std::move(recogniser), voice::MakeMicrophone(), speechFailure);
    if (!bar.Start(platform::link::DefaultServerName())) return 1;
    return app.exec();
}
