// Memory over a long stretch of calling: the calls of the sample singing routine "SINGING: CHAINS,
// GRAND RIGHT AND LEFT" replayed on the square floor, on the shipped database, through the real
// window (shown on the offscreen platform, painted after each call), 1 000 calls by default. The
// home formation is chosen again before each pass through the routine, as a caller starts a new
// tip (the routine list then starts afresh: each call is a line of it). Every hundred calls it
// prints the process's resident memory (VmRSS), its peak (VmHWM) and the heap the allocator holds
// in use and in all, so a growth per call shows as a rising column.
//
//     build/bench/bench_memory_replay [calls]
//
// The clock is the fake one: a call's frames are danced at once instead of in real time. A call
// counts as danced when it wrote its line in the routine list.
#include "bench/OpenProgram.h"
#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "platform/ports/FakePorts.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"
#include "shell/database/BaseBuilder.h"
#include "tests/common/FloorSupport.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>

namespace {

// The routine's records: call (1-3), formation (5-7), actives (8-11) and the state each starts from.
const char* const kRoutine[] = {"041.002210011110F0", "041.002220012130F0", "043.002200011130F0",
                                "011.002200011110F0", "013.002200011330F0", "171.002200011110F0",
                                "901.002200011110F0"};
constexpr int kHome = 2;

// A field of /proc/self/status in KiB (VmRSS, VmHWM, ...).
long StatusKiB(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').first().toLong();
    return -1;
}

double MiB(long kib) { return kib / 1024.0; }

void Report(int calls, int danced) {
    const struct mallinfo2 m = mallinfo2();
    std::printf("%6d %7d %9.1f %9.1f %11.1f %11.1f\n", calls, danced, MiB(StatusKiB("VmRSS")), MiB(StatusKiB("VmHWM")),
                m.uordblks / 1048576.0, (m.arena + m.hblkhd) / 1048576.0);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int total = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Callbase.dat"));
    QString error;
    if (!shell::buildDatabaseWithRows(QStringLiteral(VQ_SOURCE_DATA_DIR), {}, path, &error)) qFatal("%s", qPrintable(error));

    platform::FakePorts fake;
    MessageScript answers{QList<int>(100000, 1)};
    OpenTheProgram(path);
    CurrentBPM = 120;
    std::printf("# after start-up of the application and the database: VmRSS %.1f MiB\n", MiB(StatusKiB("VmRSS")));
    Display& d = SetUpSquareFloor();
    SuppressEvents = -1;
    d.SaveCheck.setValue(0);   // a new tip replaces the routine without asking
    SuppressEvents = 0;
    d.show();
    QCoreApplication::processEvents();
    std::printf("# the square floor set up and shown: VmRSS %.1f MiB\n", MiB(StatusKiB("VmRSS")));
    std::printf("# calls danced   VmRSS     VmHWM  heap in use  heap held   (MiB)\n");

    int calls = 0;
    int danced = 0;
    int messages = 0;
    Report(0, 0);
    while (calls < total) {
        if (!ChooseSquareFormation(d, fake.clock, kHome)) qFatal("the home formation is not listed");
        fake.clock.advance(300);
        for (const char* rec : kRoutine) {
            if (calls >= total) break;
            const QString r = QString::fromLatin1(rec);
            const int lines = d.MList.ListCount();
            d.ShowActives(r.mid(7, 4));
            d.GetActCode();
            d.CallNode(r.left(3).toInt() * 1000 + d.FormList.Tag().toInt());
            fake.clock.advance(30000);
            QCoreApplication::processEvents();
            ++calls;
            if (d.MList.ListCount() > lines) ++danced;   // the call was danced and written as a line
            if (calls % 100 == 0) {
                // The bench's own record of the messages shown is not the program's memory.
                messages += int(answers.shown.size());
                answers.shown.clear();
                Report(calls, danced);
            }
        }
    }
    std::printf("# routine list lines: %d, messages shown: %d\n", d.MList.ListCount(), messages);
    malloc_trim(0);
    std::printf("# after malloc_trim(0): ");
    Report(calls, danced);
    forms().reset();
    return 0;
}
