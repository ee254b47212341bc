#include "shell/Logo.h"

#include "engine/Display.h"
#include "platform/db/BusyWatch.h"
#include "platform/db/ConnectString.h"
#include "platform/ports/Ports.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/LogModule.h"
#include "shell/ScreenInfo.h"
#include "shell/StartupRules.h"
#include "shell/database/BusyRead.h"
#include "shell/database/DatabaseCheck.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include <cmath>

using platform::ui::Twips;

namespace {

int ask(const QString& text, const char* code) { return askMessage(text, QString::fromLatin1(code), MessageInput); }

const char* const Case2 = "Please refer to Troubleshooting CASE 2";

// The splash picture: a deep blue field with a square of eight dancers, four couples facing in.
QImage splashPicture(const QSize& size) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(20, 32, 78));
    g.setColorAt(1, QColor(46, 78, 150));
    p.fillRect(img.rect(), g);
    const double cx = size.width() / 2.0, cy = size.height() * 0.15, r = size.height() * 0.075;
    p.setPen(QPen(QColor(255, 255, 255, 90), 2));
    p.drawRect(QRectF(cx - r * 1.3, cy - r * 1.3, r * 2.6, r * 2.6));
    for (int i = 0; i < 8; ++i) {
        const double a = (i / 8.0) * 2 * 3.14159265358979 + 3.14159265358979 / 8;
        const QPointF c(cx + r * std::cos(a), cy + r * std::sin(a));
        p.setBrush(i % 2 ? QColor(255, 170, 200) : QColor(150, 200, 255));
        p.setPen(Qt::NoPen);
        if (i % 2) p.drawEllipse(c, r * 0.22, r * 0.22);
        else p.drawRect(QRectF(c.x() - r * 0.2, c.y() - r * 0.2, r * 0.4, r * 0.4));
    }
    return img;
}

}  // namespace

Logo::Logo() {
    setWindowTitle("Velquorin");
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setBackColor(platform::ui::rgb(24, 40, 88));
    SplashPic.Move(0, 0, 8250, 6850);
    SplashPic.setBackColor(platform::ui::rgb(24, 40, 88));
    SplashPic.setPicture(splashPicture(Twips::toPixels(0, 0, 8250, 6850).size()));
    SplashPic.Cls();
    TitleLab.Move(0, 2000, 8250, 1200);
    TitleLab.setAlignment(2);
    TitleLab.setBackStyle(0);
    TitleLab.setFontName("DejaVu Sans");
    TitleLab.setFontSize(48);
    TitleLab.setFontBold(true);
    TitleLab.setForeColor(platform::ui::rgb(255, 255, 255));
    TitleLab.setCaption("VELQUORIN");
    SubLab.Move(0, 3300, 8250, 500);
    SubLab.setAlignment(2);
    SubLab.setBackStyle(0);
    SubLab.setFontSize(14);
    SubLab.setForeColor(platform::ui::rgb(200, 215, 255));
    SubLab.setCaption("The caller's workbench for square dance choreography");
    VLab.Move(0, 5900, 8250, 400);
    VLab.setAlignment(2);
    VLab.setBackStyle(0);
    VLab.setFontSize(11);
    VLab.setForeColor(platform::ui::rgb(255, 255, 255));
    VLab.setCaption(startup::versionLabel());
    for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{&SplashPic, &TitleLab, &SubLab, &VLab})
        c->onClick = [this] { onFormClick(); };
    onClick = [this] { onFormClick(); };

    struct T {
        platform::Timer& timer;
        int interval;
        void (Logo::*handler)();
    };
    for (const T& t : {T{LTimer, 5000, &Logo::onLTimerTimer}, T{DTimer, 1000, &Logo::onDTimerTimer},
                       T{CTimer, 1000, &Logo::onCTimerTimer}, T{EndTimer, 500, &Logo::onEndTimerTimer},
                       T{ScreenTimer, 1000, &Logo::onScreenTimerTimer}, T{SpkTimer, 500, nullptr}}) {
        t.timer.setEnabled(false);
        t.timer.setInterval(t.interval);
        if (t.handler) t.timer.onTimer = [this, h = t.handler] { (this->*h)(); };
    }
    SpkTimer.onTimer = [this] { onSpkTimerTimer(); };
    CallList.setVisible(false);
    endProcess = [] { QCoreApplication::quit(); };
}

// ---- Start-up --------------------------------------------------------------------------------------

void Logo::onFormLoad() {
    if (Started == -1) return;
    ScreenTimer.setEnabled(true);
    ViewMode = 1;
    ConnectString = platform::databaseConnectString();
    const QSizeF screen = primaryScreenTwips();
    Move((screen.width() - 8250) / 2, (screen.height() - 6850) / 2, 8250, 6850);
    CheckScreen();
    // The splash is on screen before anything heavy runs (the search and check of the database,
    // the main frame).
    show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const uint32_t shownAt = platform::GetTickCount();
    if (host_) host_->BeforeSearch(Left(), Top());

    if (SearchDatabase() == SearchEnd::Failed) return;

    // Damage anywhere in the file is found now, before any window works on it; the check reads
    // every page once and so also fills the page cache.
    const QString damage = probe_->quickCheck();
    if (!damage.isEmpty()) {
        FailureReport(startup::reportText(QStringLiteral("The Database is damaged and cannot be used. ") + Case2,
                                          LogModule::ProgramFolder(), DatabasePath, false, {}, true, damage));
        return;
    }
    // A file without a table or a column the program reads would start and then do nothing.
    const QString lacking = startup::SchemaRefusal(*probe_);
    if (!lacking.isEmpty()) {
        FailureReport(startup::reportText(QStringLiteral("The Database lacks tables or columns and cannot be used. ") + Case2,
                                          LogModule::ProgramFolder(), DatabasePath, false, {}, true, lacking));
        return;
    }
    BindCursors(probe_);
    probe_.reset();
    if (connection_->readOnly())
        ask("The database cannot be written (it is read-only):\r\n\r\n" + DatabasePath +
                "\r\n\r\nVelquorin runs, but nothing you change is stored (Troubleshooting CASE 2).",
            "1524011");
    FmData.setRecordSource("SELECT * FROM Formations ORDER BY [Index];");
    FmData.Refresh();

    StartMode = 0;
    PlayerStart = 1;
    OptData.setRecordSource("Options");
    OptData.Refresh();
    OptData.FindFirst("OptID = 32");
    if (!OptData.NoMatch()) {
        PlayerStart = int16_t(OptData.field("Value").toInt());
        if (PlayerStart < 1) {
            PlayerStart = 1;
        } else {
            StartMode = 3;
            ChOpen(int32_t(PlayerStart) * 100000);
            OptData.FindFirst("OptID = 31");
            if (!OptData.NoMatch() && OptData.field("Value").toInt() == -1 && !connection_->readOnly() &&
                OptData.Edit()) {
                OptData.setField("Value", 3);
                if (!OptData.Update())
                    ReportUnstored(QStringLiteral("The start mode"), connection_->lastErrorReason());
            }
        }
    }
    // The splash's wait counts from its showing: the database work above is part of it.
    const uint32_t spent = platform::GetTickCount() - shownAt;
    LTimer.setInterval(int(spent < 4999 ? 5000 - spent : 1));
    LTimer.setEnabled(true);
    show();
    // The main windows are built while the splash waits.
    QTimer::singleShot(0, this, [this] { PrepareMain(); });
}

void Logo::PrepareMain() {
    if (MainPrepared || Started == -1 || DatabaseFailed == -1) return;
    MainPrepared = true;
    if (host_) host_->PrepareMain();
}

void Logo::onFormClick() {
    if (Started == -1 || DatabaseFailed == -1 || !LTimer.Enabled()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LTimer.setEnabled(false);
    MainShow();
    QApplication::restoreOverrideCursor();
}

void Logo::onLTimerTimer() {
    LTimer.setEnabled(false);
    MainShow();
}

std::optional<int> Logo::ProbeVersion(const QString& path) {
    probe_.reset();
    OptData.close();
    if (ConnectString.isEmpty()) ConnectString = platform::databaseConnectString();
    probeReason_.clear();
    auto conn = platform::Connection::open(path, ConnectString, &probeReason_);
    if (!conn) return std::nullopt;
    OptData.setConnection(conn);
    OptData.setRecordSource("Options");
    OptData.Refresh();
    OptData.FindFirst("OptID = 3");
    if (OptData.NoMatch()) {
        probeReason_ = conn->tableName("Options").isEmpty()
                           ? QStringLiteral("not a database of this program (it has no table Options)")
                           : QStringLiteral("not a database of this program (Options row 3, the version, is missing)");
        return std::nullopt;
    }
    probe_ = conn;
    const QVariant v = OptData.field("Value");
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (v.isNull() || !ok || !std::isfinite(d)) return -1;
    return int(std::lround(d));
}

void Logo::RestoreOptData() {
    probe_.reset();
    OptData.close();
    if (!connection_) return;
    OptData.setConnection(connection_);
    OptData.setRecordSource("Options");
    OptData.Refresh();
}

bool Logo::SwitchDatabase(const QString& path) {
    auto conn = probe_ && probe_->path() == path ? probe_ : platform::Connection::open(path, ConnectString, nullptr);
    if (!conn) return false;
    probe_.reset();
    DatabasePath = path;
    OptData.setRecordSource("Options");
    BindCursors(conn);
    return true;
}

void Logo::ResFileOpen() {
    BaseLocFile = 0;
    BaseLocCount = 0;
    // A missing location file stays missing: it is written only once the user has chosen a database.
    if (!QFileInfo(LogModule::resolve("baseloc.res")).isFile()) return;
    const int16_t n = LogModule::OpenFile("baseloc.res", LogModule::Random, startup::BaseLocRecordLength);
    if (n == 0) return;
    BaseLocFile = n;
    BaseLocCount = int16_t(std::min<qint64>(LogModule::file(n)->size() / startup::BaseLocRecordLength, 32767));
}

bool Logo::StoreBaseLoc(const QString& path) {
    const auto record = startup::encodeBaseLocRecord(path);
    if (!record) {
        ask("The path of the database is longer than 100 characters and cannot be stored in 'baseloc.res':\r\n\r\n" +
                path,
            "1531011");
        return false;
    }
    if (BaseLocFile != 0) {
        LogModule::CloseFile(BaseLocFile);
        BaseLocFile = 0;
    }
    if (!LogModule::WriteWholeFile("baseloc.res", *record)) {
        ask("The database location could not be stored in 'baseloc.res' in the program folder:\r\n\r\n" +
                LogModule::ProgramFolder(),
            "1532011");
        return false;
    }
    BaseLocRecord = QString::fromUtf8(*record);
    BaseLocCount = 1;
    return true;
}

void Logo::ReportUnstored(const QString& what, const QString& reason) {
    // A setting the action could not store because another program holds the database, whose
    // reads met the lock too: the action tells the user once that the database is in use (the
    // setting stays in force; it is stored when it is next changed).
    if (ReadBlocked()) return;
    if (unstoredTold_.contains(what)) return;
    unstoredTold_ << what;
    if (gathering_) {
        gatheredWhat_ << what;
        if (!gatheredReasons_.contains(reason)) gatheredReasons_ << reason;
        return;
    }
    ask(what + " could not be stored in the database:\r\n\r\n" + reason +
            "\r\n\r\nIt stays in force until the program ends.",
        "1543011");
}

void Logo::GatherUnstored() {
    gathering_ = true;
    gatheredWhat_.clear();
    gatheredReasons_.clear();
}

void Logo::TellGatheredUnstored() {
    if (!gathering_) return;
    gathering_ = false;
    if (gatheredWhat_.isEmpty()) return;
    QString text = gatheredWhat_.size() == 1 ? gatheredWhat_.front() + " could not be stored in the database:"
                                             : "These settings could not be stored in the database:\r\n" +
                                                   gatheredWhat_.join(QStringLiteral("\r\n"));
    text += "\r\n\r\n" + gatheredReasons_.join(QStringLiteral("\r\n")) +
            "\r\n\r\nThe next start uses the values stored before.";
    gatheredWhat_.clear();
    gatheredReasons_.clear();
    ask(text, "1543011");
}

void Logo::FailureReport(const QString& report) {
    hide();
    probe_.reset();
    DatabaseFailed = -1;
    LastReport = report;
    ask("The Program was unable to access the Database (Callbase.dat).\r\n\r\nPlease consult help in the next window.",
        "1523011");
    // Closing the help viewer ends the program (its close runs MainFrame::EndAll); nothing else
    // is shown, so the last window closing leaves the event loop as well.
    QApplication::setQuitOnLastWindowClosed(true);
    if (host_) host_->ShowFailureReport(report);
}

// Takes the user through picking a database file. Returns the version found in the chosen file,
// or nullopt after a report has been shown.
static std::optional<int> pickDatabase(Logo& logo) {
    ask("In the next window, select the database 'Callbase.dat' from the Velquorin program folder or from another folder.",
        "1511011");
    for (;;) {
        platform::FileDialogRequest req;
        req.initialDir = LogModule::ProgramFolder();
        req.title = "Locate database file 'CallBase.dat' in the Velquorin program folder";
        req.filter = "CallBase(*.dat)|*.dat|All Files(*.*)|*.*";
        const QString chosen = platform::Ports::fileDialog().showOpen(req);
        if (chosen.isEmpty()) {
            if (ask("You have not selected a file!\r\n\r\nRetry?", "1512123") == 6) continue;
            return std::nullopt;
        }
        logo.DatabasePath = chosen;
        return logo.ProbeVersion(chosen);
    }
}

Logo::SearchEnd Logo::SearchDatabase() {
    const QString folder = LogModule::ProgramFolder();
    // The report names the reason the last probe found (the connection's own words).
    auto report = [&](const QString& caseText, bool programVersion, std::optional<int> dbVersion, bool withDb = true) {
        FailureReport(startup::reportText(caseText, folder, DatabasePath, programVersion, dbVersion, withDb,
                                          withDb ? probeReason_ : QString()));
        return SearchEnd::Failed;
    };
    auto case1 = [&](int version) {
        probeReason_.clear();
        return report("The selected Database cannot be used with your program version. Please refer to "
                      "Troubleshooting CASE 1",
                      true, version);
    };

    DatabasePath = LogModule::resolve("Callbase.dat");
    LogModule::FileCheck("Callbase.dat");
    std::optional<int> version = ProbeVersion(DatabasePath);
    bool chosenByUser = false;
    if (!version) {
        if (FileExists == -1) return report(QString("The Database is not valid or not accessible. ") + Case2, false, {});
        ResFileOpen();
        if (BaseLocCount == 1) {
            QByteArray record;
            if (QFile* f = LogModule::file(BaseLocFile)) {
                f->seek(0);
                record = f->read(startup::BaseLocRecordLength);
            }
            LogModule::CloseFile(BaseLocFile);
            BaseLocFile = 0;
            BaseLocRecord = QString::fromUtf8(record);
            const QString stored = startup::decodeBaseLocRecord(record);
            DatabasePath = stored.isEmpty() ? QString() : LogModule::resolve(stored);
            const QString loop = stored.isEmpty() ? QString() : platform::SymlinkLoop(DatabasePath);
            if (stored.isEmpty() || (loop.isEmpty() && !QFileInfo(DatabasePath).isFile())) {
                if (stored.isEmpty()) DatabasePath = stored;
                probeReason_ = stored.isEmpty() ? QStringLiteral("'baseloc.res' names no file")
                                                : QStringLiteral("the file does not exist");
                return report(QString("The Database indicated in the 'baseloc.res' file could not be found. ") + Case2,
                              false, {});
            }
            version = ProbeVersion(DatabasePath);
            if (!version)
                return report(QString("The Database indicated in the 'baseloc.res' file is not accessible. ") + Case2,
                              false, {});
        } else {
            if (BaseLocFile != 0) {
                LogModule::CloseFile(BaseLocFile);
                BaseLocFile = 0;
            }
            if (ask("Please select the database file ('CallBase.dat') from the 'Velquorin' application "
                    "folder or from another place if you have relocated it!",
                    "1501031") != 1)
                return report(QString("A Database has not been selected. ") + Case2, false, {}, false);
            const QString before = DatabasePath;
            version = pickDatabase(*this);
            if (!version) {
                if (DatabasePath == before) return case1(-1);
                return report(QString("The selected Database is not accessible. ") + Case2, false, {});
            }
            chosenByUser = true;
        }
    }
    // Exactly the required version is accepted; any other takes the failure path.
    for (;;) {
        VLab.setCaption(startup::versionLabel());
        const int v = *version;
        if (v < 1) {
            probeReason_ = v == -1 ? QStringLiteral("the version in Options row 3 cannot be read")
                                   : "the version in Options row 3 is " + QString::number(v);
            return report(QString("The Database is not valid or could not be accessed. ") + Case2, true, {});
        }
        if (v == startup::RequiredDatabaseVersion) {
            if (chosenByUser) StoreBaseLoc(DatabasePath);
            return SearchEnd::Accepted;
        }
        if (ask("The selected Database " + QString::number(v) + " cannot be used with Version " +
                    startup::programVersionText() + "\r\n\r\nSelect another database file?",
                "1512123") != 6)
            return case1(v);
        const QString before = DatabasePath;
        version = pickDatabase(*this);
        if (!version) {
            if (DatabasePath == before) return case1(v);
            return report(QString("The selected Database is not accessible. ") + Case2, false, {});
        }
        chosenByUser = true;
    }
}

void Logo::MainShow() {
    if (Started == -1 || MainShowRuns > 0) return;
    ++MainShowRuns;
    PrepareMain();
    if (host_) host_->ShowMain();

    hide();
    DTimer.setEnabled(true);
    Started = -1;
    // The welcome is spoken once the main window is on screen (making the speech engine takes a
    // moment).
    if (SpeechOn != 0)
        QTimer::singleShot(0, this, [] {
            platform::Ports::speech().say(QString("Welcome to Velquorin. If you want to turn of speech, please select ") +
                                          "speech from the menu and disable it.");
        });
    if (StartMode > 0) SpeechOn = 0;
}

void Logo::onDTimerTimer() {
    DTimer.setEnabled(false);
    if (host_) host_->FinishStart();
}

// The call-name boxes of the floors and editors are hidden here once those windows exist.
void Logo::onCTimerTimer() {
    CTimer.setEnabled(false);
    if (host_) host_->HideCallNameBox();
}

void Logo::onEndTimerTimer() {
    EndTimer.setEnabled(false);
    ProcessEnded = true;
    if (endProcess) endProcess();
}

// ---- Screen tracking ---------------------------------------------------------------------------------

void Logo::CheckScreen() {
    const QSizeF s = primaryScreenTwips();
    const auto p = startup::keepOnScreen(Left(), Top(), Width(), Height(), s.width(), s.height());
    Move(p.left, p.top);
}

void Logo::onScreenTimerTimer() {
    if (host_) host_->WatchScreen();
}

// ---- Spoken call names ----------------------------------------------------------------------------

void Logo::LoadSpeakList() {
    CallList.Clear();
    ClData.setRecordSource(QStringLiteral("SELECT * FROM Calls WHERE CallID < 1100 AND Var > -1"));
    if (ClData.Refresh()) {
        for (; !ClData.isEOF(); ClData.MoveNext()) {
            const QString spoken = ClData.text(QStringLiteral("Spk"));
            CallList.AddItem(spoken.isEmpty() ? ClData.text(QStringLiteral("Name")) : spoken);
            CallList.setItemData(CallList.NewIndex(), ClData.field(QStringLiteral("CallID")).toInt());
        }
    }
    ClData.setRecordSource(QStringLiteral("Calls"));
    ClData.Refresh();
}

void Logo::onSpkTimerTimer() {
    SpkTimer.setEnabled(false);   // a one-shot: the text resolved last, half a second on
    platform::Speech& voice = platform::Ports::speech();
    if (CallToSpeak != 0) {
        if (CallToSpeak == LastSpokenCall) return;   // the same call is not spoken twice in a row
        LastSpokenCall = CallToSpeak;
        for (int i = 0; i < CallList.ListCount(); ++i)
            if (CallList.ItemData(i) == CallToSpeak) {
                voice.say(CallList.List(i));
                return;
            }
        return;
    }
    if (!host_) return;
    if (Display* square = host_->MadeSquare(); square && square->isVisible()) voice.say(square->KLab(2).Caption());
    if (FormsLoaded.mid(1, 1) == QLatin1String("1"))
        if (Display* rectangle = host_->MadeRectangle(); rectangle && rectangle->isVisible())
            voice.say(rectangle->KLab(2).Caption());
}
