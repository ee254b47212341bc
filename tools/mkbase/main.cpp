// mkbase DATA_DIR OUT_FILE: builds the database file OUT_FILE from the schema and row files of
// DATA_DIR, protected by the database password setting.
#include "platform/db/ConnectString.h"
#include "shell/database/BaseBuilder.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: mkbase DATA_DIR OUT_FILE\n");
        return 2;
    }
    shell::BaseText text;
    QString error;
    if (!shell::readBaseText(args[1], &text, &error) ||
        !shell::buildDatabase(text, args[2], platform::databaseConnectString(), &error)) {
        std::fprintf(stderr, "mkbase: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
