#include "shell/MainFrame.h"

#include "shell/Globals.h"
#include "shell/database/BusyRead.h"
#include "shell/database/Tables.h"
#include "shell/frame/FrameAsk.h"

#include <QAction>
#include <QApplication>
#include <QStackedWidget>

using frame::ask;

namespace {

bool loaded(int position) { return position >= 1 && position <= FormsLoaded.size() && FormsLoaded.at(position - 1) == '1'; }

}  // namespace

MainFrame::MainFrame() : frame::Menus(static_cast<QMainWindow&>(*this)) {
    setWindowTitle("Velquorin");
    setCentralWidget(modes_.stack());
    scale_.displayMode = [this] { return DisplayMode(); };
    scale_.showMode = [this](int16_t mode) { ChScreen(mode); };
    wireMenus();
    MenHexCall.setVisible(MaintenanceMode == -1);
    MenHexForm.setVisible(MaintenanceMode == -1);
}

MainFrame::~MainFrame() = default;

void MainFrame::wireMenus() {
    MenFileExit.onClick = [this] { close(); };
    QObject::connect(MenExit, &QAction::triggered, this, [this] { close(); });
    // A command whose window or link is not built yet says so and does nothing else; each one
    // plugs in here when its subsystem arrives.
    MenExportImport.onClick = [this] { onMenExportClick(); };
    MenBackup.onClick = [this] { MakeBackup(); };
    MenUpGrade.onClick = [this] { onMenUpGradeClick(); };
    MenOpen.onClick = [this] { onMenOpenClick(); };
    MenDisplay.onClick = [this] { onMenDisplayOpen(); };
    MenSquare.onClick = [this] {
        switchWhole(QStringLiteral("Formations"), [this] {
            ShowSquare();
            MenView.setEnabled(true);
        });
    };
    MenTouch.onClick = [this] {
        if (!ModeAvailable(8)) return;
        switchWhole(QStringLiteral("Formations"), [this] {
            ShowTouch();
            MenView.setEnabled(true);
        });
    };
    MenHex.onClick = [this] {
        switchWhole(QStringLiteral("Formations"), [this] {
            ShowHex();
            MenView.setEnabled(true);
        });
    };
    MenTutor.onClick = [this] {
        if (!ModeAvailable(3)) return;
        switchWhole(QStringLiteral("Formations"), [this] {
            ShowTutor();
            MenView.setEnabled(true);
            Men3DWindow.setEnabled(false);
        });
    };
    MenCallEditor.onClick = [this] { ShowEditor(4); };
    MenHexCall.onClick = [this] { ShowEditor(5); };
    MenFormEditor.onClick = [this] { onMenFormClick(); };
    MenHexForm.onClick = [this] { onMenHexFormClick(); };
    MenCheckers.onClick = [this] { onMenCheckClick(); };
    Men3D.onClick = [this] { onMen3DClick(); };
    Men3DWindow.onClick = [this] { onMen3DWinClick(); };
    MenCalib.onClick = [this] { onMenCalibClick(); };
    MenSquareForms.onClick = [this] { onMenFormsClick(); };
    MenHexForms.onClick = [this] { onMenHexViewClick(); };
    MenSearch.onClick = [this] { onMenSearchClick(); };
    MenUpdate.onClick = [this] { onMenUpdateClick(); };
    MenOptFloor.onClick = [this] { onMenOptFloorClick(); };
    MenShowQuick.onClick = [this] { onMenShowQuickClick(); };
    QObject::connect(MenScreen, &QAction::triggered, this, [this] { onMenScreenClick(); });
    MenScale100.onClick = [this] { onMenScale100Click(); };
    MenScale125.onClick = [this] { onMenScale125Click(); };
    MenScale150.onClick = [this] { onMenScale150Click(); };
    MenScale175.onClick = [this] { onMenScale175Click(); };
    MenQuickStart.onClick = [this] { onMenQuickStartClick(); };
    MenFullHelp.onClick = [this] { onMenFullHelpClick(); };
    QObject::connect(MenAbout, &QAction::triggered, this, [this] { onMenAboutClick(); });
    MenVoice1.onClick = [this] { onMenVoice1Click(); };
    MenVoice2.onClick = [this] { onMenVoice2Click(); };
    MenVoiceHelp.onClick = [this] { onMenVoiceHelpClick(); };
    MenSpeech.onClick = [this] { onMenSpeechOnClick(); };
    MenBeep.onClick = [this] { onMenBeepClick(); };
    // Velquorin.Net: the online session of the square floor (links/FloorSession).
    MenNetWhat.onClick = [this] { port_().sessionHelp(); };
    MenNetHost.onClick = [this] { port_().sessionHost(); };
    MenNetClient.onClick = [this] { port_().sessionClient(); };
    MenNetEnd.onClick = [this] { port_().sessionEnd(); };
    MenPlayer1.onClick = [this] { ShowPlayer1(); };
    MenPlayer2.onClick = [this] { ShowPlayer2(); };
}

void MainFrame::onMenExportClick() { port_().showExportImport(); }
void MainFrame::onMenFormClick() { ShowEditor(6); }
void MainFrame::onMenHexFormClick() { ShowEditor(7); }

void MainFrame::LoadForm() {
    ScreenModeMember = 1;
    hide();
    MoveTwips(Left(), Top(), 12250, 9350);
    FrameHeight = float(Height());
    FrameWidth = float(Width());
    // The OpenGL probe belongs to the in-window 3D view; it sets CurrentFloor -1 when it fails.

    auto& back = tables().BackData;
    back.setRecordSource("Options");
    back.Refresh();
    back.FindFirst("OptID = 13");
    if (!back.NoMatch()) {
        const QVariant v = back.field("Value");
        switch (v.isNull() ? -1 : v.toInt()) {
        case 0: MenSpeech.setChecked(false); MenBeep.setChecked(false); SpeechOn = 0; break;
        case 1: MenSpeech.setChecked(true); MenBeep.setChecked(true); SpeechOn = -1; break;
        case 2: MenSpeech.setChecked(false); MenBeep.setChecked(true); SpeechOn = 0; break;
        case 3: MenSpeech.setChecked(true); MenBeep.setChecked(false); SpeechOn = -1; break;
        default: break;
        }
        // Only a stored choice of the second voice program ticks it: before the first start the
        // menu shows the voice program that ships with Velquorin.
        const bool voice2 = back.text("Text") == "2";
        MenVoice2.setChecked(voice2);
        MenVoice1.setChecked(!voice2);
    } else {
        MenVoice1.setChecked(true);
        MenVoice2.setChecked(false);
    }
    back.FindFirst("OptID = 25");
    if (!back.NoMatch()) MenShowQuick.setChecked(back.field("Value").toInt() == 1);

    // The last window position, from the status text of the last run.
    ScreenModeMember = placement_.PlaceAtStart(&CentredAtStart);
    FrameLeft = float(Left());
    FrameTop = float(Top());
    FrameHeight = float(Height());
    FrameWidth = float(Width());
    FormsLoaded.fill('0');
}

void MainFrame::FocusFloor() {
    if (!isVisible()) return;
    activateWindow();
    if (QWidget* child = visibleChild()) child->setFocus(Qt::OtherFocusReason);
}

void MainFrame::ChScreen(int16_t mode) {
    if (SuppressEvents != 0 || mode < 1 || mode > 9) return;
    if ((SessionRole == 1 || SessionRole == 2) && mode != 1) {
        if (ask("This will end your Velquorin.Net session.\r\n\r\nContinue?", "0002124") != 6) {
            CancelFlag = -1;
            return;
        }
        port_().sessionConfig(0);
    }
    MenCalib.setEnabled(false);
    double width = 12300, height = 9360;
    if (mode == 9) {
        width = 15300;
    } else if (mode == 8) {
        width = 12870;
        height = 8740;
    }
    QWidget* child = childWindow(mode);
    if (mode == 1 || mode == 2) {
        // The square's label panels by its WIDE box as it stands now (the rectangle copies them);
        // a greyed box keeps the layout on the screen.
        if (port_().applySquareWideLayout()) width = 15300;
    }
    modes_.runShown(mode);
    // Read after the window is set up: a floor's first set-up applies the stored size.
    const double sf = ScaleFactor;
    setWindowTitle(modes_.show(mode, child));
    MoveTwips(Left(), Top(), width * sf, height * sf);
    MenCalib.setEnabled(mode == 1 || mode == 2 || mode == 8 || mode == 9);
    if (mode == 3 && ViewMode == 2) ViewMode = 1;
    static const int16_t floorOf[10] = {0, 1, 2, 3, 0, 0, 0, 0, 5, 2};
    if (floorOf[mode] != 0) DDDSet(ViewMode, floorOf[mode]);
    // The tutor opens the call it stands on.
    if (mode == 3) port_().tutorOpenCall();
    // The routines editor follows the floor.
    port_().routinesEditorFollow();
    FrameHeight = float(Height());
    FrameWidth = float(Width());
    KeepOnScreen();
}

void MainFrame::ShowSquare() {
    ChScreen(1);
    DispSize();
}

// Fitting the square floor into the frame is the floor window's own set-up; the frame only
// arranges its child again.
void MainFrame::DispSize() {}

void MainFrame::ShowHex() { ChScreen(2); }
void MainFrame::ShowTutor() { ChScreen(3); }

void MainFrame::ShowTouch() {
    CancelFlag = 0;
    ChScreen(8);
    CancelFlag = 0;
    if (childVisible(8)) port_().touchShown();   // with the touch floor's call list
}

void MainFrame::switchWhole(const QString& table, const std::function<void()>& work) {
    if (!HoldForAction(table)) return;
    QString unstored;
    InOnePiece(table, work, &unstored);
    if (!unstored.isEmpty()) port_().reportUnstored(QStringLiteral("The display's layout and settings"), unstored);
}

void MainFrame::ShowEditor(int16_t mode) {
    if (!ModeAvailable(mode)) return;
    ChScreen(mode);
    MenView.setEnabled(false);
}

// The collection player belongs to the tutor subsystem: these choose the collection and the
// floor, and show the player (tutor/stepreel).
void MainFrame::ShowPlayer1() {
    if (childVisible(1) || CurrentFloor == 5) {
        PlayerCollection = 1;
        port_().showPlayer(1, 2, 0);
    } else if (childVisible(2) || childVisible(9)) {
        PlayerCollection = 1;
        port_().showPlayer(1, 2, 1);
    }
    if (childVisible(3)) {
        ShowSquare();
        PlayerCollection = 1;
        port_().showPlayer(1, 2, 0);
    }
}

void MainFrame::ShowPlayer2() {
    if (PlayerStart > 0) {
        PlayerCollection = PlayerStart;
        PlayerStart = 0;
        if (PlayerCollection > 30) ShowHex();
        port_().showPlayer(PlayerCollection, 3, PlayerCollection > 30 ? 1 : 0);
        DDDAnimate();   // the stand-alone player's 3D view
        return;
    }
    if (childVisible(1) || CurrentFloor == 5) {
        PlayerCollection = 1;
        port_().showPlayer(1, 3, 0);
    } else if (childVisible(2) || childVisible(9)) {
        PlayerCollection = 31;
        port_().showPlayer(31, 3, 1);
    }
    if (childVisible(3)) {
        ShowSquare();
        PlayerCollection = 1;
        port_().showPlayer(1, 3, 0);
    }
    DDDAnimate();   // the stand-alone player's 3D view
}

void MainFrame::RefLists() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The floors that are set up: their call labels and their formation lists, keeping the group
    // and the formation on the floor.
    port_().refreshFloorLists(loaded(1), loaded(2));
    // The editors, the formation viewers and the search window reload their lists here once
    // they exist.
    RefFormationLists();
    // The call editors' start and end lists, keeping what they show.
    port_().refreshCallEditorLists(loaded(4), loaded(5));
    port_().refreshHelpList();
    QApplication::restoreOverrideCursor();
}

void MainFrame::onMenUpdateClick() {
    if (ListsChanged != -1 && ask("Nothing to update -proceed anyway?", "1012124") != 6) return;
    if (ask("All lists will be updated to the changes you made to Formations or Calls.\r\n\r\n"
            "-save present settings before you proceed!",
            "1021031") != 1)
        return;
    RefLists();
    ListsChanged = 0;
}

void MainFrame::onMenFullHelpClick() {
    int16_t topic = childVisible(1) ? 100 : 0;
    if (childVisible(2) || childVisible(9)) topic = 210;
    if (childVisible(3)) topic = 410;
    if (childVisible(4)) topic = 710;
    if (childVisible(6)) topic = 610;
    frame::Neighbours& help = port_();
    help.showHelp(topic);
    if (help.helpTextEmpty()) help.showHelp(110);
    // The maintenance controls below the text come into view, and the text can be edited.
    if (MaintenanceMode == -1) help.openHelpForMaintenance();
    help.checkHelpOnScreen();
}

void MainFrame::onMenQuickStartClick() {
    if (!(childVisible(1) || CurrentFloor == 5)) {
        if (FormsLoaded.at(1) == u'1' && (childVisible(2) || childVisible(9))) {
            port_().showRectangleStartFrame();
        } else if (FormsLoaded.at(2) == u'1' && childVisible(3)) {
            port_().showTutorQuickStart();
        }
        return;
    }
    port_().showQuickStart(Left() - 500, Top() + 300);
}

void MainFrame::onMenShowQuickClick() {
    MenShowQuick.setChecked(!MenShowQuick.Checked());
    StartOptions.quickStartShow = MenShowQuick.Checked();
    ValSave(25, MenShowQuick.Checked() ? 1 : 0);
    port_().quickStartChoice(MenShowQuick.Checked() ? 1 : 0);
}

void MainFrame::onMenDisplayOpen() { port_().hideStartWindow(); }

void MainFrame::onMenOptFloorClick() {
    if (!childVisible(1)) {
        ShowSquare();
        MenView.setEnabled(true);
    }
    if (childVisible(1)) port_().squareCallOptions();
}

