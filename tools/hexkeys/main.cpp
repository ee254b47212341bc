// hexkeys: writes the recognition keys of the rectangle's formations into their row file.
//
//   hexkeys ROWFILE        (data/rows/HexForms.tsv)
//
// Key1 and Key2 of every row are rebuilt from its twelve dancer fields by the engine's own key
// code (the first 6 items), so that the stored keys are exactly the ones the floor computes.
// Comment lines and every other column are kept as they are.
#include "engine/RecognitionKeys.h"
#include "shell/database/BaseBuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: hexkeys ROWFILE\n");
        return 2;
    }
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "hexkeys: cannot read %s\n", qPrintable(args[1]));
        return 2;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    file.close();

    QStringList out;
    QStringList header;
    int key1 = -1, key2 = -1, rows = 0;
    QList<int> dancerCols;
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(u'#')) {
            out << line;
            continue;
        }
        // The raw fields keep their escapes and Null marks; only the two keys are replaced.
        QStringList raw = line.split(u'\t');
        const QStringList fields = shell::splitRowLine(line);
        if (header.isEmpty()) {
            header = fields;
            key1 = static_cast<int>(header.indexOf(QStringLiteral("Key1")));
            key2 = static_cast<int>(header.indexOf(QStringLiteral("Key2")));
            for (int k = 1; k <= 12; ++k) dancerCols << static_cast<int>(header.indexOf(QStringLiteral("Dancer%1").arg(k)));
            if (key1 < 0 || key2 < 0 || dancerCols.contains(-1)) {
                std::fprintf(stderr, "hexkeys: the header needs Dancer1..Dancer12, Key1 and Key2\n");
                return 2;
            }
            out << line;
            continue;
        }
        if (fields.size() != header.size() || raw.size() != header.size()) {
            std::fprintf(stderr, "hexkeys: a row has %d fields, the header %d\n",
                         static_cast<int>(fields.size()), static_cast<int>(header.size()));
            return 2;
        }
        QStringList dancers;
        for (int c : dancerCols) dancers << fields[c];
        const engine::FormationKeys keys = engine::RecordKeys(dancers, 6);
        raw[key1] = shell::escapeRowField(keys.key1);
        raw[key2] = shell::escapeRowField(keys.key2);
        out << raw.join(u'\t');
        ++rows;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
        std::fprintf(stderr, "hexkeys: cannot write %s\n", qPrintable(args[1]));
        return 2;
    }
    file.write(out.join(u'\n').toUtf8());
    std::printf("hexkeys: %d rows keyed\n", rows);
    return 0;
}
