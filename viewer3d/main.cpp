// Velquorin3D: the stand-alone 3D view that the main program starts and feeds.
#include "platform/link/LocalLink.h"
#include "platform/link/ProgramLock.h"
#include "platform/ui/MessageBox.h"
#include "viewer3d/Square.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::link::HoldProgramLock("Velquorin3D");   // the installer leaves a running program alone
    platform::ui::messageBoxProgram().title = QStringLiteral("Velquorin 3D");   // the name its message box shows
    Square square;
    square.Initialize(platform::link::DefaultServerName());
    return app.exec();
}
