// The database of the availability benchmarks: 600 calls and 400 moves from each of 50
// formations (20 000 moves, a moves table of about 7 MB), built once per run; `scale` (up to 10)
// repeats the moves from formations numbered 100, 200, ... higher to make the table that many
// times larger: a formation still has 400 moves, spread over a larger file.
#pragma once

#include "shell/database/BaseBuilder.h"

#include <QString>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace benchbase {

constexpr int Calls = 600;
constexpr int Formations = 50;
constexpr int MovesPerFormation = 400;   // 20 000 moves

// A move code of three blocks (heads, sides, all dancers) with four parts each.
inline QString MoveCode(int form, int call) {
    const QString part = "Y1111008L0100+1.57080008Z";
    QString code = QString::number(form).rightJustified(3, u'0');
    const char* heads[] = {"2100", "2200", call % 3 == 0 ? "1300" : "1000"};
    for (const char* h : heads) code += "X" + QString(h) + "00710" + part.repeated(4);
    return code;
}

struct Base {
    QTemporaryDir dir;
    QString path;
    explicit Base(int scale) {
        // Levels 1..4 (labels), 7 "EXTRA" and 8 "CUST"; every tenth call a family head with the
        // next two calls as its variants.
        QString calls = "CallID\tCGroup\tIndex\tName\tShort\tKey\tGen\tVar\tHex\tSpk\n";
        const int groups[] = {1, 1, 1, 2, 3, 4, 7, 8};
        for (int c = 1; c <= Calls; ++c) {
            const int group = groups[c % 8];
            int var = 0;
            if (c % 10 == 1) var = -1;
            else if (c % 10 == 2 || c % 10 == 3) var = c - (c % 10) + 1;
            calls += QStringLiteral("%1\t%2\t%3\tCall Number %1\tC%1\tk%1\t%4\t%5\t0\tcall %1\n")
                         .arg(c).arg(group).arg(c).arg(c % 17 == 0 ? 1 : 0).arg(var);
        }
        // The rows in call order, as the shipped table holds them: the moves of one formation
        // lie spread over the whole table.
        QString moves = "MvID\tCallID\tFormID\tMove\tRoll\tCustomized\n";
        for (int copy = 0; copy < scale; ++copy)
            for (int call = 1; call <= Calls; ++call)
                for (int form = 1; form <= Formations; ++form) {
                    if ((call - 1 - form * 7 % Calls + Calls) % Calls >= MovesPerFormation) continue;
                    const int formID = form + copy * 100;
                    moves += QStringLiteral("%1\t%2\t%3\t%4\t\t0\n")
                                 .arg(call * 1000 + formID).arg(call).arg(formID).arg(MoveCode(form, call));
                }
        path = dir.filePath("Callbase.dat");
        QString error;
        if (!shell::buildDatabaseWithRows(QStringLiteral(VQ_SOURCE_DATA_DIR), {{"Calls", calls}, {"Moves", moves}},
                                          path, &error))
            qFatal("%s", qPrintable(error));
        // VQ_BENCH_KEEP_DATABASE=1 keeps the file after the run, to start the program on it by hand.
        if (qEnvironmentVariableIsSet("VQ_BENCH_KEEP_DATABASE")) {
            dir.setAutoRemove(false);
            qInfo("database of %d moves kept: %s", scale * Formations * MovesPerFormation, qPrintable(path));
        }
    }
};

// One base per scale, built on first use.
inline Base& base(int scale = 1) {
    static std::map<int, std::unique_ptr<Base>> bases;
    auto& b = bases[scale];
    if (!b) b = std::make_unique<Base>(scale);
    return *b;
}

}  // namespace benchbase
