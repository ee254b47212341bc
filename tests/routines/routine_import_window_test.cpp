// A routine file imported through the window "EXPORT/IMPORT" while the routines editor is open: a
// file with LF-only line ends reads, a routine naming a call the database lacks is named before it
// is stored (No keeps it out, Yes stores it), and the editor's list shows what was imported.
#include "exchange/ExFrame.h"
#include "exchange/ExchangeFiles.h"
#include "platform/ports/FakePorts.h"
#include "routines/PrintFrame.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/LogModule.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UiInput.h"

#include <gtest/gtest.h>

namespace {

const QString kFile = QStringLiteral("/prog/Modules/Imported.vml");

class RoutineImportWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(base.ok()) << qPrintable(base.error());
        ASSERT_TRUE(openProgramOn(base));
        resetFloorRegisters(1);
        SetUpSquareFloor();
        LogModule::setProgramFolder(QStringLiteral("/prog"));
        fake.files.makePath(QStringLiteral("/prog/Modules"));
        editor = &forms().printFrame();
        editor->LoadForm();
    }
    void TearDown() override {
        forms().reset();
        LogModule::setProgramFolder(QString());
    }
    QStringList listed() const {
        QStringList out;
        for (int i = 0; i < editor->ModList.ListCount(); ++i) out << editor->ModList.List(i);
        return out;
    }
    // Reads the file into the window's list and imports every entry; returns the messages shown.
    QList<ShownMessage> import(const QByteArray& bytes, QList<int> answers) {
        fake.files.files[kFile] = bytes;
        fake.fileDialog.answers = {kFile};
        ExFrame& ex = forms().exFrame();
        {
            MessageScript notice{QList<int>{1}};   // the notice about advanced properties, when shown
            uiinput::Click(ex.ExOpt(1));
        }
        MessageScript script{answers};
        uiinput::Click(ex.CmdBut(1));   // Select All
        uiinput::Click(ex.CmdBut(2));   // Import
        return script.shown;
    }

    FixtureBase base;
    platform::FakePorts fake;
    PrintFrame* editor = nullptr;
};

QByteArray fileOf(const QStringList& entries) {
    QString text = exchange::RoutineFileHeader(QStringLiteral("Tester"), QDate(2026, 3, 7));
    for (const QString& e : entries) text += e;
    return text.toLatin1() + "\n";   // LF only, as another system's editor leaves it
}

QString entry(const QString& name, const QString& code) {
    return QStringLiteral("%/SQU10") + exchange::Fixed(name, 25) + code;
}

TEST_F(RoutineImportWindow, NamesUnknownCallsAndTheEditorListsTheImport) {
    const QString good = QStringLiteral("M041.005200012421F0M034.005200011411F0");
    const QString unknown = QStringLiteral("M041.005200012421F0M888.005200011411F0");
    const QByteArray file = fileOf({entry(QStringLiteral("GOOD ONE"), good), entry(QStringLiteral("NEEDS 888"), unknown)});
    ASSERT_FALSE(listed().contains(QStringLiteral("GOOD ONE")));

    // No: the routine naming call 888 stays out, the other is stored and listed in the editor.
    QList<ShownMessage> shown = import(file, {7, 1});
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("'NEEDS 888': call 888"))) << qPrintable(shown[0].text);
    EXPECT_EQ(shown[1].text, QStringLiteral("1 Square Routines added.\r\n\r\n0 Rectangle Routines added."));
    EXPECT_TRUE(listed().contains(QStringLiteral("GOOD ONE"))) << qPrintable(listed().join(u','));
    EXPECT_FALSE(listed().contains(QStringLiteral("NEEDS 888")));

    // Yes: both are stored (the first is identical to the one now stored and is asked about).
    shown = import(file, {6, 7, 1});
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[2].text, QStringLiteral("1 Square Routines added.\r\n\r\n0 Rectangle Routines added."));
    EXPECT_TRUE(listed().contains(QStringLiteral("NEEDS 888")));
}

}  // namespace
