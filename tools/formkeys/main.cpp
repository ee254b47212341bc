// formkeys: writes the recognition keys of every formation row in a formations row file.
//
//   formkeys [FILE]        (default: data/rows/Formations.tsv; data/rows/HexForms.tsv for the
//                           rectangle, recognised by its twelve dancer columns)
//
// Key1 and Key2 are computed from the row's dancer fields by the engine's own key code, so
// the stored keys are exactly what the floors build to recognise the formation; an asymmetric
// row (Asym above 0) gets empty keys. Every other field, comment line and the column order are
// written back unchanged. Exit status: 0 written, 1 the file could not be read or written, 2 the
// file has no FormID, dancer or key columns.
#include "engine/RecognitionKeys.h"
#include "shell/database/BaseBuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 2) {
        std::fprintf(stderr, "usage: formkeys [FORMATIONS.TSV]\n");
        return 2;
    }
    const QString path = args.size() == 2 ? args[1] : QStringLiteral("data/rows/Formations.tsv");

    QFile in(path);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "formkeys: cannot read %s\n", qPrintable(path));
        return 1;
    }
    QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
    in.close();
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();

    // The header is the first line that is not a comment.
    int header = 0;
    while (header < lines.size() && lines[header].startsWith(u'#')) ++header;
    if (header >= lines.size()) {
        std::fprintf(stderr, "formkeys: %s has no header line\n", qPrintable(path));
        return 2;
    }
    const QStringList columns = shell::splitRowLine(lines[header]);
    const int idCol = columns.indexOf(QStringLiteral("FormID"));
    const int key1Col = columns.indexOf(QStringLiteral("Key1"));
    const int key2Col = columns.indexOf(QStringLiteral("Key2"));
    const int asymCol = columns.indexOf(QStringLiteral("Asym"));
    // The rectangle's rows have twelve dancers and build their keys from six items.
    const int dancerCount = columns.contains(QStringLiteral("Dancer12")) ? 12 : 8;
    const int keyItems = dancerCount == 12 ? 6 : 4;
    int dancerCol[12];
    bool haveColumns = idCol >= 0 && key1Col >= 0 && key2Col >= 0;
    for (int k = 0; k < dancerCount; ++k) {
        dancerCol[k] = columns.indexOf(QStringLiteral("Dancer%1").arg(k + 1));
        haveColumns = haveColumns && dancerCol[k] >= 0;
    }
    if (!haveColumns) {
        std::fprintf(stderr, "formkeys: %s lacks the FormID, dancer, Key1 or Key2 columns\n",
                     qPrintable(path));
        return 2;
    }

    int rows = 0, keyed = 0;
    for (int i = header + 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty() || lines[i].startsWith(u'#')) continue;
        // Only the two key fields are rewritten; every other field keeps its text as written
        // (an escaped field never holds a raw tab, so the raw line splits on tabs).
        QStringList raw = lines[i].split(u'\t');
        while (raw.size() < columns.size()) raw.append(QString());
        const QStringList fields = shell::splitRowLine(lines[i]);
        QStringList dancers;
        for (int k = 0; k < dancerCount; ++k) dancers.append(fields.value(dancerCol[k]));
        const int asym = asymCol >= 0 ? engine::NumericValue(fields.value(asymCol)) : 0;
        const engine::FormationKeys keys = engine::RecordKeys(dancers, keyItems, asym);
        raw[key1Col] = shell::escapeRowField(keys.key1.isEmpty() ? QStringLiteral("") : keys.key1);
        raw[key2Col] = shell::escapeRowField(keys.key2.isEmpty() ? QStringLiteral("") : keys.key2);
        lines[i] = raw.join(u'\t');
        ++rows;
        if (!keys.key1.isEmpty()) ++keyed;
    }

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "formkeys: cannot write %s\n", qPrintable(path));
        return 1;
    }
    out.write((lines.join(u'\n') + u'\n').toUtf8());
    if (!out.commit()) {
        std::fprintf(stderr, "formkeys: cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("formkeys: %d rows, %d keyed, %d asymmetric\n", rows, keyed, rows - keyed);
    return 0;
}
