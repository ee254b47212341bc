#include "shell/MainFrame.h"

#include "call_editor/tools/CallEditor.h"
#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "engine/HexDisp.h"
#include "routines/PrintFrame.h"
#include "exchange/ExFrame.h"

#include "platform/db/Backup.h"
#include "platform/db/ConnectString.h"
#include "platform/ports/Ports.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/HelpFrame.h"
#include "shell/LogModule.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"
#include "tutor/stepreel/Player.h"
#include "tutor/touch/Touch.h"
#include "shell/QuickStart.h"
#include "shell/ScreenInfo.h"
#include "tutor/Tutor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>

#include <cmath>

using platform::ui::Twips;

namespace {

const char* const ModeCaptions[10] = {
    "",
    "VELQUORIN -SQUARE",
    "VELQUORIN -RECTANGLE",
    "VELQUORIN -TUTOR",
    "VELQUORIN -CALL EDITOR",
    "VELQUORIN -RECTANGLE EDITOR",
    "VELQUORIN -FORMATION EDITOR",
    "VELQUORIN -REC FORMATION EDITOR",
    "VELQUORIN -TOUCHSCREEN",
    "VELQUORIN -RECTANGLE",
};

// FormsLoaded position of the window each mode shows.
int formsPosition(int mode) {
    static const int pos[10] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 2};
    return mode >= 1 && mode <= 9 ? pos[mode] : 0;
}

bool loaded(int position) { return position >= 1 && position <= FormsLoaded.size() && FormsLoaded.at(position - 1) == '1'; }

int ask(const QString& text, const char* code, const QString& input = MessageInput) {
    return askMessage(text, QString::fromLatin1(code), input);
}

// What a stored option is, in the caller's words, for the message that it could not be stored.
QString optionWhat(int16_t OptID, const char* column) {
    const bool text = qstrcmp(column, "Text") == 0;
    switch (OptID) {
    case 11: return QStringLiteral("The setting of the square floor's \"WIDE\" box");
    case 12: return QStringLiteral("The setting of the \"SMART\" CALLS box");
    case 13: return text ? QStringLiteral("The choice of the voice program") : QStringLiteral("The sound setting");
    case 14: return QStringLiteral("The scale");
    case 15: return QStringLiteral("The colour scheme of the floor");
    case 16: return text ? QStringLiteral("The speed dial and its calibration") : QStringLiteral("The view mode");
    case 17: return QStringLiteral("The tutor's call order");
    case 18: return QStringLiteral("The user name of the online session");
    case 19: return QStringLiteral("The tutor's speed");
    case 20: return QStringLiteral("The setting of the call editors' A-Z call list");
    case 21: return QStringLiteral("The setting of the \"VOICE COMMANDS\" box");
    case 22: return QStringLiteral("The call editors' speed");
    case 23: return QStringLiteral("The setting of the search window's A-Z box");
    case 24: return QStringLiteral("The setting of the call editors' A-Z formation lists");
    case 25: return QStringLiteral("The setting \"Show at Startup\" of the quick start");
    case 26: return QStringLiteral("The floor to start on");
    case 27: return QStringLiteral("The setting of the floor's A-Z box");
    case 28: return text ? QStringLiteral("The user name for exported files")
                         : QStringLiteral("The answer to the question about an unsaved routine");
    case 29: return QStringLiteral("The top-bar offset");
    case 30: return QStringLiteral("The call options (levels, label or list mode, names)");
    case 31: return QStringLiteral("The start mode");
    case 32: return QStringLiteral("The collection to start with");
    default: return QStringLiteral("A setting of the program");
    }
}

void saveOption(int16_t OptID, const char* column, const QVariant& value) {
    if (Started != -1) return;  // the controls that start-up fills must not write back
    Logo& logo = forms().logo();
    auto& opt = logo.OptData;
    opt.setRecordSource("Options");
    const platform::ConnectionPtr& conn = opt.connection();
    // Options that cannot be read (a damaged page) cannot be written either: told, not skipped.
    if (!opt.Refresh()) {
        logo.ReportUnstored(optionWhat(OptID, column), conn ? conn->lastErrorReason() : opt.lastError());
        return;
    }
    Criteria = "OptID=" + QString::number(OptID);
    opt.FindFirst(Criteria);
    if (opt.NoMatch()) return;  // a missing row means the setting is not stored
    if (opt.Edit() && opt.setField(column, value) && opt.Update()) return;
    opt.CancelUpdate();
    logo.ReportUnstored(optionWhat(OptID, column), conn ? conn->lastErrorReason() : opt.lastError());
}

}  // namespace

void registerChildWindows();

MainFrame::MainFrame() {
    registerChildWindows();
    setWindowTitle("Velquorin");
    stack_ = new QStackedWidget(this);
    setCentralWidget(stack_);
    // Screen, About and Exit are commands on the menu bar itself.
    MenScreen = new QAction("Screen", this);
    MenAbout = new QAction("About", this);
    MenExit = new QAction("Exit", this);
    menuBar()->insertAction(MenScale.action(), MenScreen);
    menuBar()->insertAction(MenVoice.action(), MenAbout);
    menuBar()->addAction(MenExit);
    wireMenus();
    MenHexCall.setVisible(MaintenanceMode == -1);
    MenHexForm.setVisible(MaintenanceMode == -1);
}

MainFrame::~MainFrame() {
    // The floors and editors belong to the window owner, not to the frame: let them go before
    // the frame's stack deletes what it holds.
    for (const QPointer<QWidget>& w : external_) {
        if (!w) continue;
        stack_->removeWidget(w);
        w->setParent(nullptr);
    }
}

void MainFrame::ValSave(int16_t OptID, const QVariant& value) { saveOption(OptID, "Value", value); }

void MainFrame::TxtSave(int16_t OptID, const QString& text) { saveOption(OptID, "Text", text); }

void MainFrame::wireMenus() {
    MenFileExit.onClick = [this] { close(); };
    QObject::connect(MenExit, &QAction::triggered, this, [this] { close(); });
    // A command whose window or link is not built yet says so and does nothing else; each one
    // plugs in here when its subsystem arrives.
    MenExportImport.onClick = [] { forms().exFrame().show(); };
    MenBackup.onClick = [this] { MakeBackup(); };
    MenUpGrade.onClick = [this] { onMenUpGradeClick(); };
    MenOpen.onClick = [this] { onMenOpenClick(); };
    MenDisplay.onClick = [this] { onMenDisplayOpen(); };
    MenSquare.onClick = [this] { ShowSquare(); MenView.setEnabled(true); };
    MenTouch.onClick = [this] {
        if (!ModeAvailable(8)) return;
        ShowTouch();
        MenView.setEnabled(true);
    };
    MenHex.onClick = [this] { ShowHex(); MenView.setEnabled(true); };
    MenTutor.onClick = [this] {
        if (!ModeAvailable(3)) return;
        ShowTutor();
        MenView.setEnabled(true);
        Men3DWindow.setEnabled(false);
    };
    MenCallEditor.onClick = [this] { ShowEditor(4); };
    MenHexCall.onClick = [this] { ShowEditor(5); };
    MenFormEditor.onClick = [this] { ShowEditor(6); };
    MenHexForm.onClick = [this] { ShowEditor(7); };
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
    MenNetWhat.onClick = [] { forms().display().parts->session.onChatHelpClick(); };
    MenNetHost.onClick = [] { forms().display().parts->session.onMenHostClick(); };
    MenNetClient.onClick = [] { forms().display().parts->session.onMenClientClick(); };
    MenNetEnd.onClick = [] { forms().display().parts->session.onMenEndChatClick(); };
    MenPlayer1.onClick = [this] { ShowPlayer1(); };
    MenPlayer2.onClick = [this] { ShowPlayer2(); };
}

void MainFrame::NotAvailable(const QString& what) {
    ask(what + " is not available yet.", "0001011");
}

bool MainFrame::hasChildWindow(int16_t mode) {
    auto f = factories().find(mode);
    return f != factories().end() && f->second;
}

bool MainFrame::ModeAvailable(int16_t mode) {
    if (hasChildWindow(mode)) return true;
    static const char* const subjects[10] = {
        "", "", "", "The tutor", "The call editor", "The rectangle call editor",
        "The formation editor", "The rectangle formation editor", "The touch screen display", "",
    };
    if (mode >= 1 && mode <= 9 && *subjects[mode]) NotAvailable(subjects[mode]);
    return !*subjects[std::clamp<int>(mode, 0, 9)];
}

// ---- Geometry --------------------------------------------------------------------------------------

double MainFrame::Left() const { return Twips::fromPixelsX(frameGeometry().x()); }
double MainFrame::Top() const { return Twips::fromPixelsY(frameGeometry().y()); }
double MainFrame::Width() const { return Twips::fromPixelsX(frameGeometry().width()); }
double MainFrame::Height() const { return Twips::fromPixelsY(frameGeometry().height()); }

void MainFrame::MoveTwips(double left, double top) { move(Twips::toPixelsX(left), Twips::toPixelsY(top)); }

void MainFrame::MoveTwips(double left, double top, double width, double height) {
    // The frame decorations are part of the size the system gives; the client gets the rest.
    const int dw = frameGeometry().width() - geometry().width();
    const int dh = frameGeometry().height() - geometry().height();
    resize(std::max(0, Twips::toPixelsX(width) - dw), std::max(0, Twips::toPixelsY(height) - dh));
    MoveTwips(left, top);
}

// ---- Set-up ------------------------------------------------------------------------------------------

void MainFrame::LoadForm() {
    ScreenModeMember = 1;
    hide();
    MoveTwips(Left(), Top(), 12250, 9350);
    FrameHeight = float(Height());
    FrameWidth = float(Width());
    // The OpenGL probe belongs to the in-window 3D view; it sets CurrentFloor -1 when it fails.

    auto& back = forms().logo().BackData;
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
    QString status;
    back.setRecordSource("Patter");
    back.Refresh();
    back.FindFirst("ID = 0");
    if (!back.NoMatch() && !back.isNull("Name")) status = back.text("Name");
    startup::StatusPosition sp = startup::readStatusText(status);
    const QSizeF screen = primaryScreenTwips();
    if (sp.hasPosition) {
        const double left = sp.leftPx * Twips::twipsPerPixelX();
        const double top = sp.topPx * Twips::twipsPerPixelY();
        MoveTwips(left, top);
        if (startup::offPrimaryScreen(left, top, Width(), Height(), screen.width(), screen.height())) {
            const int answer = ask("Velquorin is set to show on a secondary screen. Do you want messages to appear there?"
                                   "\r\n\r\nSelect 'Cancel' if the secondary screen is not visible!",
                                   "0002142");
            if (answer == 6) ScreenModeMember = 3;
            else if (answer == 7) ScreenModeMember = 2;
            else sp.centre = true;
        }
    }
    if (sp.centre) MoveTwips((screen.width() - Width()) / 2, (screen.height() - Height()) / 2);
    CentredAtStart = sp.centre;
    FrameLeft = float(Left());
    FrameTop = float(Top());
    FrameHeight = float(Height());
    FrameWidth = float(Width());
    FormsLoaded.fill('0');
}

std::map<int16_t, MainFrame::ChildFactory>& MainFrame::factories() {
    static std::map<int16_t, ChildFactory> f;
    return f;
}

std::map<int16_t, std::function<void()>>& MainFrame::shownHooks() {
    static std::map<int16_t, std::function<void()>> h;
    return h;
}

void MainFrame::registerChildWindow(int16_t mode, ChildFactory factory, std::function<void()> shown) {
    factories()[mode] = std::move(factory);
    shownHooks()[mode] = std::move(shown);
}

QWidget* MainFrame::placeholder(int16_t mode) {
    auto* label = new QLabel(QString(ModeCaptions[mode]).mid(11));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet("QLabel { background: #f0f0f0; color: #404060; font-size: 28px; font-weight: bold; }");
    return label;
}

QWidget* MainFrame::childWindow(int16_t mode) {
    if (mode < 1 || mode > 9) return nullptr;
    auto it = children_.find(mode);
    if (it != children_.end()) return it->second;
    QWidget* w = nullptr;
    if (auto f = factories().find(mode); f != factories().end() && f->second) {
        w = f->second();
        if (w) external_.push_back(w);
    }
    if (!w) {
        // Until the real window is built, its placeholder counts as set up.
        w = mode == 9 ? childWindow(2) : placeholder(mode);
        const int pos = formsPosition(mode);
        if (pos >= 1 && pos <= FormsLoaded.size()) FormsLoaded[pos - 1] = '1';
    }
    if (stack_->indexOf(w) < 0) stack_->addWidget(w);
    children_[mode] = w;
    return w;
}

void MainFrame::FocusFloor() {
    if (!isVisible()) return;
    activateWindow();
    if (QWidget* child = visibleChild()) child->setFocus(Qt::OtherFocusReason);
}

QWidget* MainFrame::visibleChild() const { return displayMode_ ? stack_->currentWidget() : nullptr; }

bool MainFrame::childVisible(int16_t mode) const {
    auto it = children_.find(mode);
    return it != children_.end() && displayMode_ != 0 && stack_->currentWidget() == it->second &&
           (mode != 9 || displayMode_ == 9) && (mode != 2 || displayMode_ == 2 || displayMode_ == 9);
}

void MainFrame::ChScreen(int16_t mode) {
    if (SuppressEvents != 0 || mode < 1 || mode > 9) return;
    if ((SessionRole == 1 || SessionRole == 2) && mode != 1) {
        if (ask("This will end your Velquorin.Net session.\r\n\r\nContinue?", "0002124") != 6) {
            CancelFlag = -1;
            return;
        }
        forms().display().parts->session.ChatConfig(0);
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
        Display& square = forms().display();
        if (square.SCheck.Enabled()) square.parts->calls.ApplyWideLayout(square.SCheck.Value() == 1);
        if (square.WideShown) width = 15300;
    }
    if (auto h = shownHooks().find(mode); h != shownHooks().end() && h->second) h->second();
    // Read after the window is set up: a floor's first set-up applies the stored size.
    const double sf = ScaleFactor;
    stack_->setCurrentWidget(child);
    child->setFocus(Qt::OtherFocusReason);   // keys typed now reach the floor or editor shown
    displayMode_ = mode;
    setWindowTitle(ModeCaptions[mode]);
    MoveTwips(Left(), Top(), width * sf, height * sf);
    MenCalib.setEnabled(mode == 1 || mode == 2 || mode == 8 || mode == 9);
    if (mode == 3 && ViewMode == 2) ViewMode = 1;
    static const int16_t floorOf[10] = {0, 1, 2, 3, 0, 0, 0, 0, 5, 2};
    if (floorOf[mode] != 0) DDDSet(ViewMode, floorOf[mode]);
    // The tutor opens the call it stands on.
    if (mode == 3 && forms().hasTutor()) forms().tutor().onCmdButClick(8);
    // The routines editor follows the floor.
    if (forms().hasPrintFrame()) forms().printFrame().Configure(-1);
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
    if (childVisible(8) && forms().hasTouch()) {
        forms().touch().Synchronize(0);
        forms().display().parts->calls.ListActs();   // the touch floor's call list
    }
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
        forms().player().ShowForm(1, 2, 0);
    } else if (childVisible(2) || childVisible(9)) {
        PlayerCollection = 1;
        forms().player().ShowForm(1, 2, 1);
    }
    if (childVisible(3)) {
        ShowSquare();
        PlayerCollection = 1;
        forms().player().ShowForm(1, 2, 0);
    }
}

void MainFrame::ShowPlayer2() {
    if (PlayerStart > 0) {
        PlayerCollection = PlayerStart;
        PlayerStart = 0;
        if (PlayerCollection > 30) ShowHex();
        forms().player().ShowForm(PlayerCollection, 3, PlayerCollection > 30 ? 1 : 0);
        DDDAnimate();   // the stand-alone player's 3D view
        return;
    }
    if (childVisible(1) || CurrentFloor == 5) {
        PlayerCollection = 1;
        forms().player().ShowForm(1, 3, 0);
    } else if (childVisible(2) || childVisible(9)) {
        PlayerCollection = 31;
        forms().player().ShowForm(31, 3, 1);
    }
    if (childVisible(3)) {
        ShowSquare();
        PlayerCollection = 1;
        forms().player().ShowForm(1, 3, 0);
    }
    DDDAnimate();   // the stand-alone player's 3D view
}

void MainFrame::RefLists() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The floors that are set up: their call labels and their formation lists, keeping the group
    // and the formation on the floor.
    if (loaded(1) && forms().hasDisplay()) forms().display().RefreshLists();
    if (loaded(2) && forms().hasHexDisp()) forms().hexDisp().RefreshLists();
    // The editors, the formation viewers and the search window reload their lists here once
    // they exist.
    RefFormationLists();
    // The call editors' start and end lists, keeping what they show.
    if (loaded(4) && forms().hasCallEditor()) forms().callEditor().RefreshFormationLists();
    if (loaded(5) && forms().hasHexCall()) forms().hexCall().RefreshFormationLists();
    forms().helpFrame().ListHelp();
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
    HelpFrame& help = forms().helpFrame();
    help.ShowHelp(topic);
    help.show();
    if (help.HText.Text().trimmed().isEmpty()) help.ShowHelp(110);
    if (MaintenanceMode == -1) {
        // The maintenance controls below the text come into view, and the text can be edited.
        help.Move(help.Left(), help.Top(), help.Width(), 10000);
        help.HText.setLocked(false);
    }
    help.CheckScreen();
}

void MainFrame::onMenQuickStartClick() {
    if (!(childVisible(1) || CurrentFloor == 5)) {
        if (FormsLoaded.at(1) == u'1' && (childVisible(2) || childVisible(9))) {
            HexDisp& rect = forms().hexDisp();
            rect.StartFrame.Move(8500, 2800, rect.StartFrame.Width(), rect.StartFrame.Height());
            rect.StartFrame.setVisible(true);
            rect.StartFrame.ZOrder(0);
        } else if (FormsLoaded.at(2) == u'1' && childVisible(3) && forms().hasTutor()) {
            forms().tutor().ShowQuickStart();
        }
        return;
    }
    forms().quickStart().ShowAt(Left() - 500, Top() + 300);
}

void MainFrame::onMenShowQuickClick() {
    MenShowQuick.setChecked(!MenShowQuick.Checked());
    StartOptions.quickStartShow = MenShowQuick.Checked();
    ValSave(25, MenShowQuick.Checked() ? 1 : 0);
}

void MainFrame::onMenDisplayOpen() { forms().logo().hide(); }

void MainFrame::onMenOptFloorClick() {
    if (!childVisible(1)) {
        ShowSquare();
        MenView.setEnabled(true);
    }
    if (childVisible(1)) forms().display().parts->calls.OptClick();
}

// ---- Shut-down -----------------------------------------------------------------------------------------

QStringList MainFrame::UnsavedPlaces() {
    // The square floor's routine marker joins DisplayUnsaved once the floor window exists.
    QStringList places;
    if (DisplayUnsaved != 0) places << QStringLiteral("Dance Display");
    if (FormEditorUnsaved != 0) places << QStringLiteral("Form Editor");
    if (CallEditorUnsaved != 0) places << QStringLiteral("Call Editor");
    return places;
}

QString MainFrame::UnsavedPlace() {
    const QStringList places = UnsavedPlaces();
    return places.isEmpty() ? QString() : places.first();
}

bool MainFrame::ProceedPastUnsavedWork() {
    for (const QString& place : UnsavedPlaces())
        if (ask("Changes have not been saved in\r\n" + place + "\r\nDo you want to proceed?", "1042124") != 6) return false;
    return true;
}

void MainFrame::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    int16_t cancel = 0;
    inClose_ = true;
    onMDIFormQueryUnload(cancel, 0);
    inClose_ = false;
    if (cancel != 0) event->ignore();
    else event->accept();
}

void MainFrame::onMDIFormQueryUnload(int16_t& cancel, int16_t) {
    if (DatabaseFailed == 0) {
        if (isMinimized()) {
            cancel = 1;
            return;
        }
        if (ask("Quit working with VELQUORIN?", "1032123") != 6) {
            cancel = 1;
            return;
        }
        if (!ProceedPastUnsavedWork()) {
            cancel = 1;
            return;
        }
        // The voice companion gets "X"; its status row keeps the window's place for the next start.
        if (StartMode != 3 && Portrait == 0) forms().display().parts->voice.VoiceSend("X");
        // The external 3D viewer gets "XXX" and ends (the receiving window is released with the
        // voice link).
        forms().display().GlMessage.setCaption(QStringLiteral("XXX"));
        Link.waitForWritten(500);
        // A database that takes no writes refuses every setting below for one reason: say it once.
        forms().logo().GatherUnstored();
        SpeedChanged();  // stores key 16 Text with the cap of the floor in use
        ValSave(16, ViewMode);
        ValSave(26, CurrentFloor == 5 ? 2 : 1);
        if (FormsLoaded.at(2) == u'1' && forms().hasTutor()) ValSave(19, forms().tutor().SpeedScroll.Value());
        // Key 22 (call editor speed bar) is stored here by that window once it exists.
    }
    EndAll();
}

void MainFrame::EndAll() {
    // A host ends its online session on both channels.
    if (SessionRole == 1 && forms().hasDisplay()) forms().display().parts->session.EndAll();
    if (SessionRole == 1) SessionRole = 0;
    Logo& logo = forms().logo();
    logo.hide();
    logo.ScreenTimer.setEnabled(false);
    logo.EndTimer.setEnabled(true);
    // The last status: the voice companion closes on it, and the next start finds the window's
    // place in it (written whether or not a companion runs).
    if (DatabaseFailed == 0 && forms().hasDisplay()) forms().display().parts->voice.VoiceSend("X");
    logo.TellGatheredUnstored();
    if (BaseLocFile != 0) {
        LogModule::CloseFile(BaseLocFile);
        BaseLocFile = 0;
    }
    for (platform::TableCursor* c : {&logo.FmGData, &logo.FmData, &logo.ClGData, &logo.ClData, &logo.MvData,
                                     &logo.FdData, &logo.MdGData, &logo.MdData, &logo.BackData, &logo.ChData,
                                     &logo.HexFmData, &logo.HexMvData, &logo.HexMdData, &logo.PrtData})
        c->close();
    if (forms().hasHelpFrame()) forms().helpFrame().hide();
    if (forms().hasQuickStart()) forms().unloadQuickStart();
    forms().messenger().hide();
    ending_ = true;
    if (!inClose_) close();
}

// ---- Backup and database switch ---------------------------------------------------------------------

void MainFrame::MakeBackup() {
    if (ask("Make backup copy of database?", "9202124") != 6) return;
    if (!ProceedPastUnsavedWork()) return;
    Logo& logo = forms().logo();
    for (;;) {
        platform::FileDialogRequest req;
        req.title = "Make Backup Copy";
        req.filter = "CallbaseBackup(*.dat)|*.dat|All Files(*.*)|*.*";
        req.fileName = "CallbaseBackup.dat";
        req.initialDir = QDir::homePath();
        const QString target = platform::Ports::fileDialog().showSave(req);
        if (target.isEmpty()) {
            if (ask("You have not selected a location and name for the Backup!\r\n\r\nRetry?", "2112123") == 6) continue;
            return;
        }
        // The same file under another name (a link, another spelling of the path) counts too.
        const QFileInfo t(target), d(logo.DatabasePath);
        const bool same = t.exists() && d.exists() && t.canonicalFilePath() == d.canonicalFilePath();
        if (same || QDir::cleanPath(t.absoluteFilePath()) == QDir::cleanPath(d.absoluteFilePath())) {
            if (ask("You cannot backup the database on itself!\r\n\r\nRetry?", "2122123") == 6) continue;
            return;
        }
        QString error;
        if (!logo.connection() ||
            !platform::backupDatabase(*logo.connection(), target, ConnectString.isEmpty() ? platform::databaseConnectString() : ConnectString, &error)) {
            LogModule::systemBox("Error in Backup!", "Error in Backup!", LogModule::BoxButtons::Ok);
            return;
        }
        ask("The database has been backed up as\r\n\r\n" + target, "2121011");
        return;
    }
}

void MainFrame::onMenOpenClick() {
    Logo& logo = forms().logo();
    if (ask("The current database location is:\r\n\r\n" + logo.DatabasePath +
                "\r\n\r\nDo you want to switch to another location?",
            "1601123") != 6)
        return;
    QString chosen;
    for (;;) {
        platform::FileDialogRequest req;
        req.title = "Locate database file 'CallBase.dat'";
        req.filter = "CallBase(*.dat)|*.dat|All Files(*.*)|*.*";
        req.initialDir = QDir::homePath();
        chosen = platform::Ports::fileDialog().showOpen(req);
        if (!chosen.isEmpty()) break;
        if (ask("You have not selected a file!\r\n\r\nRetry?", "1612123") != 6) return;
    }
    const std::optional<int> version = logo.ProbeVersion(chosen);
    const int v = version.value_or(-1);
    if (version && v > 125) {
        // The location is stored first: a path that cannot be stored switches nothing.
        if (!logo.StoreBaseLoc(chosen)) {
            logo.RestoreOptData();
            return;
        }
        if (!logo.SwitchDatabase(chosen)) {
            logo.RestoreOptData();
            return;
        }
        ask("The new database location is:\r\n\r\n" + logo.DatabasePath, "1621011");
        ask(QString("Please note: If a file 'Callbase.dat' exists in the same folder as the Velquorin program, ") +
                "the program will return to this database on restart. You must rename or relocate this file in " +
                "order to permanently use a database outside the folder!",
            "1621011");
        return;
    }
    if (version && v >= 1)
        ask("This program requires Database " + QString::number(startup::RequiredDatabaseVersion) +
                " or higher. You must have an upgraded " + "database ('Callbase.dat') to run it!" + "\r\nOpen Error " +
                QString::number(v),
            "1521011");
    logo.RestoreOptData();
}

// ---- Screen ------------------------------------------------------------------------------------------

void MainFrame::onMenScreenClick() {
    Messenger& box = forms().messenger();
    box.MsgText.setMaxLength(3);
    const int answer = ask("You can hide the top bar to better fit Velquorin into a small screen (Notebook).\r\n\r\n"
                           "Please confirm or enter a value of max. 450",
                           "6008031", "400");
    box.MsgText.setMaxLength(25);
    if (answer != 1) return;
    // After OK the typed text comes back in MessageText.
    const std::optional<int> v = startup::topBarInput(MessageText);
    if (!v) return;
    const double startTop = Top();
    MoveTwips(Left(), startTop + TopBarOffset - *v);
    if (ask("Do not confirm a setting where the grey menu bar is hidden! You may have to use 'Exit' from the menu "
            "to close the program in this mode!\r\n\r\nDo you want to keep and save this setting?",
            "6012123") != 6) {
        MoveTwips(Left(), startTop);
        return;
    }
    auto& opt = forms().logo().OptData;
    opt.setRecordSource("Options");
    opt.Refresh();
    opt.FindFirst("OptID = 29");
    if (opt.NoMatch()) return;
    TopBarOffset = float(*v);
    if (!opt.Edit() || !opt.setField("Text", QString::number(*v)) || !opt.Update()) {
        opt.CancelUpdate();
        forms().logo().ReportUnstored(optionWhat(29, "Text"), opt.connection() ? opt.connection()->lastErrorReason()
                                                                                : opt.lastError());
    }
}

// ---- Speed dial --------------------------------------------------------------------------------------

void MainFrame::SpeedChanged() {
    Display& square = forms().display();
    const int v = square.SpeedScroll.Value();
    CurrentBPM = int16_t(startup::speedFromPosition(v));
    const int16_t was = SuppressEvents;
    SuppressEvents = -1;
    for (const auto& f : SpeedDialFollowers)
        if (loaded(f.formsLoadedPosition) && f.setPosition) f.setPosition(v);
    if (was == 0) SuppressEvents = 0;
    const auto corr = startup::floorCorrection(CurrentFloor, ViewMode, TimingCorrection);
    const int cap = startup::speedCap(corr ? 3 + *corr : 0);
    const bool capped = cap < CurrentBPM;
    if (capped) CurrentBPM = int16_t(cap);
    const QString caption = QString::number(CurrentBPM) + " BPM";
    square.SpeedLab.setCaption(caption);
    square.SpeedLab.setForeColor(capped ? 0xFFC4F0 : 0xFFFFFF);
    for (const auto& f : SpeedDialFollowers)
        if (loaded(f.formsLoadedPosition) && f.setLabel) f.setLabel(caption, capped ? 0xFFC4F0 : f.normalColour);
    // The touch floor copies the speed here (Touch::Synchronize 6).
    if (SuppressEvents == 0) TxtSave(16, startup::speedDialText(CurrentBPM, TimingCorrection));
}

void MainFrame::SetSpeedScroll(int& speed) {
    const int16_t was = SuppressEvents;
    SuppressEvents = -1;
    const int position = startup::positionFromSpeed(speed);
    CurrentBPM = int16_t(speed);
    forms().display().SpeedScroll.setValue(position);
    SpeedChanged();
    SuppressEvents = was;
}

// The calibration question of the current floor (the rectangle's window is a Display too).
void MainFrame::onMenCalibClick() {
    if (CurrentFloor == 2) forms().hexDisp().parts->view.onCalibLabClick();
    else forms().display().parts->view.onCalibLabClick();
}
