// Shared main of the test executables: the program's application object (offscreen unless the caller chose a
// platform) around GoogleTest.
#include "platform/ui/Application.h"

#include <QDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The programs' local link of this test process, never the user's own.
    if (!qEnvironmentVariableIsSet("VELQUORIN_LINK"))
        qputenv("VELQUORIN_LINK", QStringLiteral("%1/velquorin-test-link-%2")
                                      .arg(QDir::tempPath())
                                      .arg(QCoreApplication::applicationPid())
                                      .toUtf8());
    // The program's own application object: every user action runs through its hook, as in the program.
    platform::ui::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
