// The routine windows on a database of 20 000 routines, driven through their controls as a caller
// does: the window "EXPORT/IMPORT" in its routine export mode (the list filled, "Select All",
// "Export"), and the routines editor (opened, one routine clicked, "Delete" answered Yes). Prints
// the wall time of each step, one line a step, over the given rounds (3 by default); each round
// starts on a fresh copy of the database.
//
//     build/bench/bench_routine_lists [rounds]
//
// VQ_BENCH_KEEP_DATABASE=FILE keeps the database of 20 000 routines (as the first round made it)
// in FILE, to start the program on it by hand.
//
// The message boxes are answered by script (the notice, the folder question and the report of the
// export; Yes to the delete). The export is written to the fake file system.
#include "bench/OpenProgram.h"
#include "exchange/ExFrame.h"
#include "platform/ports/FakePorts.h"
#include "routines/PrintFrame.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/LogModule.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"
#include "shell/database/BaseBuilder.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/UiInput.h"
#include "tests/common/UserInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr int kRoutines = 20000;

double Seconds(const std::function<void()>& step) {
    QElapsedTimer t;
    t.start();
    step();
    return t.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 3;

    QTemporaryDir dir;
    const QString shipped = dir.filePath(QStringLiteral("Shipped.dat"));
    QString error;
    if (!shell::buildDatabaseWithRows(QStringLiteral(VQ_SOURCE_DATA_DIR), {}, shipped, &error)) qFatal("%s", qPrintable(error));

    std::printf("# %d routines; wall time in seconds\n", kRoutines);
    std::printf("# round  list-filled  select-all  export  editor-opened  delete\n");
    for (int round = 1; round <= rounds; ++round) {
        const QString path = dir.filePath(QStringLiteral("Callbase%1.dat").arg(round));
        QFile::remove(path);
        if (!QFile::copy(shipped, path)) qFatal("cannot copy the database");
        platform::FakePorts fake;
        OpenTheProgram(path);
        SetUpSquareFloor();
        LogModule::setProgramFolder(QStringLiteral("/prog"));
        fake.files.makePath(QStringLiteral("/prog/Modules"));
        platform::Connection& conn = *forms().logo().connection();
        if (!conn.execScript(QStringLiteral(
                "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO Modules (ModID, Name, Code, CGroup, MGroup) "
                "SELECT i, printf('ROUTINE %05d', i), (SELECT Code FROM Modules WHERE ModID < 0 ORDER BY ModID LIMIT 1), 1, 6 "
                "FROM n; UPDATE Options SET Text = 'Tester' WHERE OptID = 28; COMMIT;")
                                 .arg(kRoutines)))
            qFatal("cannot add the routines");
        // The database of 20 000 routines kept, to start the program on it by hand.
        if (const QString keep = qEnvironmentVariable("VQ_BENCH_KEEP_DATABASE"); round == 1 && !keep.isEmpty()) {
            QFile::remove(keep);
            if (!QFile::copy(path, keep)) qFatal("cannot keep the database");
        }

        MessageScript answers{QList<int>{1, 1, 1, 6, 6, 6}};   // notice, folder, report; the delete's Yes
        ExFrame& ex = forms().exFrame();
        const double listed = Seconds([&] { uiinput::Click(ex.ExOpt(0)); });
        const double all = Seconds([&] { uiinput::Click(ex.CmdBut(1)); });
        const double exported = Seconds([&] { uiinput::Click(ex.CmdBut(2)); });
        if (!fake.files.files.contains(QStringLiteral("/prog/Modules/Tester.vml"))) qFatal("nothing was exported");

        PrintFrame& editor = forms().printFrame();
        const double opened = Seconds([&] { editor.LoadForm(); });
        const int row = editor.ModList.items().find(QStringLiteral("ROUTINE 12345"));
        if (row < 0 || !userinput::ClickRow(editor.ModList, row)) qFatal("the routine is not listed");
        const double deleted = Seconds([&] { uiinput::Click(editor.CmdBut(0)); });
        if (editor.ModList.ListCount() != kRoutines - 1) qFatal("the routine was not deleted");
        std::printf("%7d  %11.3f  %10.3f  %6.3f  %13.3f  %6.3f\n", round, listed, all, exported, opened, deleted);
        std::fflush(stdout);
        forms().reset();
        LogModule::setProgramFolder(QString());
    }
    return 0;
}
