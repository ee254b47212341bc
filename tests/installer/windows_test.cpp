// The installer's windows, driven through their controls: the message box, the wizard window's
// pages and the troubleshooting window.
#include "installer/InstallerForms.h"
#include "platform/ports/FakePorts.h"
#include "shell/MessageCode.h"
#include "tests/installer/InstallerSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace installer;
using namespace installer::test;

namespace {

QStringList visibleButtons(Messenger& m) {
    QStringList out;
    for (auto* b : {&m.MsgOK, &m.MsgYes, &m.MsgNo, &m.MsgCancel, &m.MsgCopy, &m.MsgMove, &m.MsgIgnore})
        if (b->Visible()) out << b->Caption();
    return out;
}

// Answers every box of the installer: the first listed caption that is on the box is clicked.
struct Clicker {
    QStringList seen;        // number + text of each box
    QMap<QString, QString> press;  // message number -> caption to click
    void attach(Messenger& m) {
        m.onShown = [this, &m] {
            seen << m.MsgFlag.Caption() + " " + m.MsgLabel.Text();
            const QString wanted = press.value(m.MsgFlag.Caption());
            for (auto* b : {&m.MsgYes, &m.MsgOK, &m.MsgNo, &m.MsgCancel})
                if (b->Visible() && (wanted.isEmpty() || b->Caption() == wanted)) {
                    b->Click();
                    return;
                }
        };
    }
};

}  // namespace

TEST(InstallerMessenger, CodesOfSevenAndEightCharactersAndShortOnes) {
    platform::FakePorts ports;
    Messenger m;
    struct Case {
        const char* code;
        QStringList buttons;
        const char* number;
        QWidget* focus;
    };
    const Case cases[] = {
        {"0051124", {"Yes", "No"}, "005", m.MsgNo.widget()},
        {"16010123", {"Yes", "No"}, "160", m.MsgYes.widget()},
        {"16122123", {"Yes", "No"}, "161", m.MsgYes.widget()},
        {"0131031", {"OK", "Cancel"}, "013", m.MsgOK.widget()},
        {"12", {"Yes", "No"}, "12", nullptr},  // short codes are read within their length
        {"7", {"OK", "Cancel", "Yes"}, "7", nullptr},
        {"", {"OK"}, "000", nullptr},
    };
    for (const Case& c : cases) {
        QStringList shown;
        QString number;
        QWidget* focused = nullptr;
        m.onShown = [&] {
            shown = visibleButtons(m);
            number = m.MsgFlag.Caption();
            ports.clock.advance(300);
            focused = m.focusWidget();
            if (m.MsgNo.Visible()) m.MsgNo.Click();
            else m.MsgOK.Click();
        };
        const int result = m.ask("text", c.code);
        std::sort(shown.begin(), shown.end());
        QStringList want = c.buttons;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(shown, want) << c.code;
        EXPECT_EQ(number, c.number) << c.code;
        EXPECT_EQ(result, want.contains("No") ? 7 : 1) << c.code;
        if (c.focus) {
            EXPECT_EQ(focused, c.focus) << c.code;
        }
        EXPECT_FALSE(m.isVisible());
    }
    // One parser serves both boxes: the installer's eight-character codes skip their fourth character.
    const MessageCodeParts p = MessageCodeParts::parse("16010123");
    EXPECT_EQ(p.picture, MessageCodeParts::Picture::None);
    EXPECT_EQ(p.buttons, MessageCodeParts::Yes | MessageCodeParts::No);
    EXPECT_EQ(p.focus, QChar('3'));
}

TEST(InstallerWindows, TheWizardPagesWalkThroughAnUpgrade) {
    platform::FakePorts ports;
    Tree tree;
    tree.makeRelease();
    const QString user = tree.places().userPlace;
    tree.makeInstallation(user, 120);
    InstallerForms forms(tree.places());
    forms.onEnded = [] {};
    Clicker clicker;
    clicker.attach(forms.messenger());
    ASSERT_TRUE(forms.run());
    Logo& logo = forms.logo();
    EXPECT_TRUE(logo.isVisible());
    EXPECT_EQ(logo.Label1.Caption(), "VELQUORIN INSTALLATION GUIDE");
    EXPECT_TRUE(logo.DLab(6).Caption().contains("-Database: " + user + "/Callbase.dat"));
    EXPECT_TRUE(logo.DLab(7).Caption().contains("-backup in " + user + "/Backup"));
    EXPECT_FALSE(logo.DLab(2).Visible());
    EXPECT_TRUE(logo.MFrame.Visible());
    // The panel's Yes without an option: the message, and the panel stays.
    logo.OKBut.Click();
    EXPECT_TRUE(clicker.seen.last().startsWith("000 You must select an option before you continue!"));
    EXPECT_TRUE(logo.MFrame.Visible());
    logo.YesBut.Click();  // not before the options are answered
    EXPECT_FALSE(forms.ended());
    static_cast<QAbstractButton*>(logo.MOpt(1).widget())->click();  // the user picks the option
    logo.OKBut.Click();
    EXPECT_FALSE(logo.MFrame.Visible());
    logo.YesBut.Click();
    EXPECT_TRUE(forms.ended());
    EXPECT_TRUE(clicker.seen.last().startsWith("025 New Velquorin files have been installed in"));
    EXPECT_EQ(value(user + "/Callbase.dat", "SELECT Name FROM Calls WHERE CallID = 650"), "MY CALL");
    ASSERT_FALSE(ports.processes.started.isEmpty());
    EXPECT_EQ(ports.processes.started.last().program, user + "/Velquorin");
}

TEST(InstallerWindows, ADowngradeShowsNotRecommendedAndNoAborts) {
    platform::FakePorts ports;
    Tree tree;
    tree.makeRelease(125);
    const QString user = tree.places().userPlace;
    tree.makeInstallation(user, 126);
    const auto before = snapshot(user);
    InstallerForms forms(tree.places());
    forms.onEnded = [] {};
    Clicker clicker;
    clicker.attach(forms.messenger());
    ASSERT_TRUE(forms.run());
    Logo& logo = forms.logo();
    EXPECT_EQ(logo.DLab(1).Caption(), "This is a previous Version!");
    EXPECT_TRUE(logo.DLab(2).Visible());
    EXPECT_EQ(logo.DLab(2).Caption(), "Not Recommended");
    logo.NoBut(1).Click();
    EXPECT_TRUE(forms.ended());
    EXPECT_TRUE(clicker.seen.last().startsWith("001 Installation aborted."));
    EXPECT_EQ(snapshot(user), before);
}

TEST(InstallerWindows, TroubleshootingWindowCopiesOnlyWhenConfirmed) {
    platform::FakePorts ports;
    Tree tree;
    InstallerForms forms(tree.places());
    forms.onEnded = [] {};
    Clicker clicker;
    clicker.attach(forms.messenger());
    // No release files: the start reports it and ends.
    EXPECT_FALSE(forms.run());
    EXPECT_TRUE(clicker.seen.last().startsWith("002 Could not locate new/upgrade files."));
    // It says which files it expected, where, and which are missing.
    EXPECT_TRUE(clicker.seen.last().contains("in its own folder " + tree.release())) << clicker.seen.last().toStdString();
    EXPECT_TRUE(clicker.seen.last().contains("Missing: CallbaseTEMP.dat, VelquorinTEMP."));
    WizardHelp& help = forms.wizardHelp();
    EXPECT_EQ(help.HTitle.Caption(), "TROUBLESHOOTING");
    EXPECT_TRUE(help.HText.Text().contains("CASE 2:  THE DATABASE IS IN A REMOTE LOCATION"));
    ports.clipboard.setText("before");
    clicker.press["000"] = "Cancel";
    help.CopyBut.Click();
    EXPECT_EQ(ports.clipboard.text(), "before");
    clicker.press["000"] = "OK";
    help.CopyBut.Click();
    EXPECT_EQ(ports.clipboard.text(), help.HText.Text());
}

// The box grows until its text shows whole, without scrolling (the long "in use" and
// "interrupted" texts among them), keeps its buttons under the text, is framed in the wizard's
// colour, and is back to its own size for a short text.
TEST(InstallerMessenger, TheBoxGrowsToItsTextInsideAFrame) {
    platform::FakePorts ports;
    Messenger m;
    const QString path = "/home/a-caller-with-a-long-name/.local/share/velquorin/Callbase.dat";
    const QString texts[] = {
        "The Velquorin database " + path +
            " is in use by another program: a Velquorin application may be running, also one started by another "
            "user or in another login.\r\n\r\nMake sure all Velquorin applications are closed before you try again!",
        "An earlier installation in /home/a-caller-with-a-long-name/.local/share/velquorin was interrupted and its "
        "files could not be restored from /home/a-caller-with-a-long-name/.local/share/velquorin/Backup. Nothing was "
        "changed; the files of that installation are kept there.",
        "Short.",
    };
    for (const QString& text : texts) {
        bool checked = false;
        m.onShown = [&] {
            QApplication::processEvents();
            auto* edit = qobject_cast<QPlainTextEdit*>(m.MsgLabel.widget());
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->verticalScrollBar()->maximum(), 0) << text.toStdString();
            EXPECT_GE(m.MsgOK.Top(), m.MsgLabel.Top() + m.MsgLabel.Height());
            EXPECT_LE(m.MsgOK.Top() + m.MsgOK.Height(), m.Height());
            EXPECT_EQ(m.MsgShape.BorderColor(), 0x8A6BB4);
            EXPECT_EQ(m.MsgShape.BorderWidth(), 8);
            EXPECT_TRUE(m.MsgShape.Visible());
            EXPECT_EQ(m.MsgShape.widget()->geometry(), m.rect());
            if (text == "Short.") {
                EXPECT_NEAR(m.Width(), 5240, 15);   // in whole pixels
                EXPECT_NEAR(m.Height(), 2335, 15);
            } else {
                EXPECT_GT(m.Height(), 2335);
            }
            checked = true;
            m.MsgOK.Click();
        };
        m.ask(text, "0131031");
        EXPECT_TRUE(checked);
    }
}

// While the files are copied and backed up the wizard window stays on the screen and tells each
// step with a bar that fills.
TEST(InstallerWindows, TheWindowShowsProgressWhileFilesAreCopied) {
    platform::FakePorts ports;
    Tree tree;
    tree.makeRelease();
    const QString user = tree.places().userPlace;
    tree.makeInstallation(user, 120);
    InstallerForms forms(tree.places());
    forms.onEnded = [] {};
    Clicker clicker;
    clicker.attach(forms.messenger());
    ASSERT_TRUE(forms.run());
    Logo& logo = forms.logo();
    const Progress shown = forms.wizard().progress;
    QStringList steps;
    bool onScreen = true;
    double filled = 0;
    forms.wizard().progress = [&](const QString& what, qint64 done, qint64 total) {
        shown(what, done, total);
        steps << logo.DLab(4).Caption();
        onScreen = onScreen && logo.isVisible() && logo.ProgBar.Visible();
        filled = logo.ProgFill.Visible() ? logo.ProgFill.Width() : 0;
    };
    static_cast<QAbstractButton*>(logo.MOpt(1).widget())->click();
    logo.OKBut.Click();
    logo.YesBut.Click();
    EXPECT_TRUE(forms.ended());
    EXPECT_TRUE(onScreen);
    for (const char* step : {"Copying the new database", "Copying the new files: Velquorin",
                             "Backing up the previous files: Callbase.dat", "The new files are in place"})
        EXPECT_TRUE(steps.contains(step)) << step << "\n" << steps.join("\n").toStdString();
    EXPECT_DOUBLE_EQ(filled, logo.ProgBar.Width());
}
