// movecheck: dances a move in each of the four flips and checks its end formation.
//
//   movecheck DATABASE MVID [--rect]
//   movecheck DATABASE --code MOVECODE --start FORMID [--call CALLID] [--rect]
//
// Prints, per act block and flip, the frame count, the snapped end positions of the dancers, the
// end formation the block names and whether the snapped last frame is exactly that formation;
// then a line "too close: ..." for every pair of dancers that comes nearer than the floor allows
// (engine::LeastApproachOf: the call is the move's, or CALLID for a code given directly; a code
// without --call is allowed no close contact).
// Exit status: 0 when every block matches in every flip, 1 when not, 2 when the input is wrong.
#include "engine/MoveCheck.h"
#include "platform/db/ConnectString.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: movecheck DATABASE MVID [--rect]\n"
                 "       movecheck DATABASE --code MOVECODE --start FORMID [--call CALLID] [--rect]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    bool rectangle = false;
    QString database, code, start, mvid, call;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--rect") rectangle = true;
        else if (a == u"--code" && i + 1 < args.size()) code = args[++i];
        else if (a == u"--start" && i + 1 < args.size()) start = args[++i];
        else if (a == u"--call" && i + 1 < args.size()) call = args[++i];
        else if (a.startsWith(u"--")) return usage();
        else if (database.isEmpty()) database = a;
        else if (mvid.isEmpty()) mvid = a;
        else return usage();
    }
    if (database.isEmpty() || (mvid.isEmpty() == code.isEmpty())) return usage();

    QString error;
    const platform::ConnectionPtr conn =
        platform::Connection::open(database, platform::databaseConnectString(), &error);
    if (!conn) {
        std::fprintf(stderr, "movecheck: %s\n", qPrintable(error));
        return 2;
    }
    engine::MoveCheckReport report;
    bool ok = false;
    int callID = 0;
    if (!mvid.isEmpty()) {
        const qint64 id = mvid.toLongLong(&ok);
        if (!ok || id <= 0 || id > 2147483647) return usage();
        report = engine::CheckMoveId(conn, rectangle, static_cast<int32_t>(id));
        callID = static_cast<int>(id / 1000);
    } else {
        const int formID = start.toInt(&ok);
        if (!ok || formID <= 0 || formID > 999) return usage();
        report = engine::CheckMoveCode(conn, rectangle, code, static_cast<int16_t>(formID));
    }
    if (!call.isEmpty()) {
        callID = call.toInt(&ok);
        if (!ok || callID < 0) return usage();
    }
    std::fputs(qPrintable(engine::FormatMoveCheck(report, callID)), stdout);
    if (report.ok)
        if (const auto startForm = engine::ReadFormation(conn, rectangle, report.startFormID))
            for (const engine::ApproachFault& f : engine::ApproachFaultsOf(report, *startForm, callID))
                std::printf("too close: %s\n", qPrintable(engine::FormatApproachFault(report, f)));
    if (!report.ok) return 2;
    return report.allMatch() ? 0 : 1;
}
