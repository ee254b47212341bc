// Velquorin: the caller's workbench.
#include "shell/Forms.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velquorin");
    QString error;
    forms().logo().OpenDatabase(QDir(QCoreApplication::applicationDirPath()).filePath("Callbase.dat"), &error);
    forms().mainFrame().show();
    const int rc = app.exec();
    forms().reset();
    return rc;
}
