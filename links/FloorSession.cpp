#include "links/FloorSession.h"

#include "engine/Display.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"
#include "shell/database/OptionKeys.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QUrl>

namespace links {

namespace {

const QString Crlf = QStringLiteral("\r\n");
constexpr uint32_t LabelIdle = 0xC0C0FF;
constexpr uint32_t LabelYellow = 0xE0FFFF;
constexpr uint32_t LabelGreen = 0xE0F0D0;
constexpr int NoteTicks = 2500 / Session::TickMs;
constexpr int InputLimit = 25;   // the input box's usual length limit
constexpr int HelpTopic = 185;

int ask(const QString& text, const char* code, const QString& input = {}) {
    return askMessage(text, QString::fromLatin1(code), input);
}

// Asks with an input box limited to `limit` characters; the typed text, or nullopt on Cancel.
std::optional<QString> askInput(SessionHost& host, const QString& text, int limit, const QString& proposal = {}) {
    host.setInputLimit(limit);
    const int result = ask(text, "0008031", proposal);
    host.setInputLimit(InputLimit);
    if (result != 1) return std::nullopt;
    return MessageText;
}

QString optionText(OptionKey key) {
    const platform::ConnectionPtr& conn = tables().connection();
    if (!conn) return {};
    platform::Statement st(*conn, QStringLiteral("SELECT Text FROM Options WHERE OptID = ?;"));
    st.bind(1, int(key));
    return st.step() ? st.columnText(0) : QString();
}

bool serviceAddressValid(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty() && url.path().isEmpty() &&
           !url.hasQuery() && url.userInfo().isEmpty();
}

bool invitationValid(const QString& text) {
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    return hex.match(text).hasMatch();
}

}  // namespace

FloorSession::FloorSession(Display& floor, platform::ui::Container& window)
    : ChatLab(window), ChatTxt(window), ChatInfo(window), ChatList(window), ChatTimer(floor), d_(floor) {
    for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{&ChatLab, &ChatTxt, &ChatInfo, &ChatList})
        c->setVisible(false);
}

FloorSession::~FloorSession() {
    session_.reset();   // before the port its requests use
    port_.reset();
}

// ---- Set-up -----------------------------------------------------------------------------------------

void FloorSession::SetUp() {
    // Beneath the routine frame's ROUTINES label (45 + 1200, 2700).
    ChatLab.setAlignment(2);
    ChatLab.setBorderStyle(1);
    ChatLab.setFontSize(7);
    ChatLab.setBackColor(LabelIdle);
    ChatLab.Move(45 + 1200, 2700 + 210, 1000, 210);
    ChatLab.onDblClick = [this] {
        ChatList.setVisible(true);
        ChatList.ZOrder(0);
    };
    // The label's menu (a right click) shows the session number and the clients' invitation
    // again while the session runs.
    ChatLab.onMouseUp = [this](int button, int, double, double) {
        if (button == 2) ShowInvitation();
    };
    ChatList.Move(45 + 90, 2700 + 450, 2100, 1500);
    ChatList.setFontSize(7);
    ChatList.onDblClick = [this] { ChatList.setVisible(false); };
    // Over the formation panel, which a client does not use.
    ChatInfo.setCaption(QStringLiteral(
        "Using Velquorin.Net as Client. Certain functions are disabled. To end session, dbl.click here."));
    ChatInfo.setWordWrap(true);
    ChatInfo.setAlignment(2);
    ChatInfo.setBorderStyle(1);
    ChatInfo.setFontSize(8);
    ChatInfo.setBackColor(LabelYellow);
    ChatInfo.Move(45 + 300, 60 + 300, 3600, 600);
    ChatInfo.onDblClick = [this] { onMenEndChatClick(); };
    ChatTxt.setWordWrap(true);
    ChatTxt.setAlignment(2);
    ChatTxt.setBorderStyle(1);
    ChatTxt.setFontSize(8);
    ChatTxt.Move(45 + 90, 2700 + 4600, 2100, 600);
    ChatTimer.setInterval(Session::TickMs);
    ChatTimer.setEnabled(false);
    ChatTimer.onTimer = [this] { onChatTimerTimer(); };
}

// ---- The menu ---------------------------------------------------------------------------------------

void FloorSession::onChatHelpClick() {
    host_->showHelp(HelpTopic);
}

bool FloorSession::startConnect(bool host) {
    if (host_->sessionMenuTicked(host)) return false;
    if (CurrentFloor != 1) {
        ask(QStringLiteral("Velquorin.Net is available only when using the normal Square display."), "0001011");
        return false;
    }
    ChatConfig(0);   // any session before ends
    CancelFlag = 0;
    return true;
}

void FloorSession::onMenHostClick() {
    if (!startConnect(true)) return;
    if (ask(QStringLiteral("This application will accept commands from one or more participants in a Velquorin.Net "
                           "session and send feedback to those participants (Clients). An Internet connection is "
                           "required.") +
                Crlf + QStringLiteral("Continue?"),
            "0002123") != 6)
        return;
    if (!openPort()) return;
    ChatConfig(1);
    if (CancelFlag) return;
    session_->host(user_, [this](bool ok) { connected(true, ok); });
}

void FloorSession::onMenClientClick() {
    if (!startConnect(false)) return;
    std::optional<int> number;
    while (!number) {
        const auto typed = askInput(*host_, QStringLiteral("This application will exchange commands with a Host in a "
                                                   "Velquorin.Net session. An Internet connection is required.") +
                                        Crlf + Crlf + QStringLiteral("Please enter the Host's session number:"),
                                    6);
        if (!typed) {
            CancelFlag = -1;
            return;
        }
        number = ParseSessionNumber(*typed);
        if (!number && ask(QStringLiteral("Invalid session number. Retry?"), "0002123") != 6) return;
    }
    // The host's invitation: without it the service refuses the client.
    QByteArray invitation;
    while (invitation.isEmpty()) {
        const auto typed = askInput(*host_, QStringLiteral("Please enter the Host's invitation (32 characters, shown to the "
                                                   "Host when the session started):"),
                                    32);
        if (!typed) {
            CancelFlag = -1;
            return;
        }
        const QString token = typed->trimmed().toLower();
        if (invitationValid(token)) invitation = token.toLatin1();
        else if (ask(QStringLiteral("Invalid invitation. Retry?"), "0002123") != 6) return;
    }
    if (!openPort()) return;
    ChatConfig(2);
    if (CancelFlag) return;
    ChatLab.setCaption(QString::number(*number));
    session_->join(*number, invitation, user_, ChatMList(), CurrentBPM, [this](bool ok) { connected(false, ok); });
}

void FloorSession::onMenEndChatClick() {
    if (SessionRole == 0) return;
    if (ask(QStringLiteral("End Velquorin.Net session?"), "0002123") == 6) ChatConfig(0);
}

bool FloorSession::openPort() {
    QString address = optionText(OptSessionService).trimmed();
    QString caFile = optionText(OptSessionCa).trimmed();
    if (!serviceAddressValid(address) || !serviceConfirmed_) {
        // The service is a setting kept in the Options: shown, to be confirmed or changed, on
        // the first connect of a run and after a connect that failed.
        for (;;) {
            const auto typed = askInput(*host_, QStringLiteral("Please enter the address of the Velquorin.Net session service "
                                                       "(https://name:port):"),
                                        120, address);
            if (!typed) return false;
            address = typed->trimmed();
            if (serviceAddressValid(address)) break;
            if (ask(QStringLiteral("Invalid address: it must begin with https:// and name the service only. Retry?"),
                    "0002123") != 6)
                return false;
        }
        const auto ca = askInput(*host_, QStringLiteral("A further certificate authority to trust for this service: the full "
                                                "name of its PEM file (leave empty for none):"),
                                 250, caFile);
        if (!ca) return false;
        caFile = ca->trimmed();
        host_->storeOptionText(OptSessionService, address);
        host_->storeOptionText(OptSessionCa, caFile);
        serviceConfirmed_ = true;
    }
    QByteArray pem;
    if (!caFile.isEmpty()) {
        QFile file(caFile);
        if (!file.open(QIODevice::ReadOnly) || (pem = file.read(1 << 20), QSslCertificate::fromData(pem).isEmpty())) {
            ask(QStringLiteral("The certificate file for the Velquorin.Net service could not be read:") + Crlf + caFile,
                "0001011");
            serviceConfirmed_ = false;
            return false;
        }
    }
    session_.reset();
    port_ = std::make_unique<SessionHttps>(QUrl(address), pem);
    session_ = std::make_unique<Session>(*port_, floorHooks());
    return true;
}

void FloorSession::connected(bool host, bool ok) {
    if (SessionRole != (host ? -1 : -2)) return;   // ended while connecting
    if (!ok) {
        // What the service or the connection's TLS said, in their own words.
        if (!host && session_->refused())
            ask(QStringLiteral("The Velquorin.Net session refused the session number or the invitation.") + Crlf +
                    QStringLiteral("Please check both with the Host and try again."),
                "0001011");
        else if (session_->failureAnswered())
            ask(QStringLiteral("Velquorin Server did not accept the connection.") + Crlf + Crlf +
                    QStringLiteral("The server answered: ") + session_->failureText(),
                "0001011");
        else if (session_->failureTls())
            ask(QStringLiteral("Could not connect to Velquorin Server securely: its certificate was not accepted.") +
                    Crlf + Crlf + QStringLiteral("Reason: ") + session_->failureText() + Crlf + Crlf +
                    QStringLiteral("Please check the address of the service and the certificate authority to trust; "
                                   "both are asked again on the next connect."),
                "0001011");
        else
            ask(QStringLiteral("Could not connect to Velquorin Server. ") + Crlf +
                    QStringLiteral("Please check Internet connection and try again.") + Crlf + Crlf +
                    QStringLiteral("Reason: ") + session_->failureText(),
                "0001011");
        serviceConfirmed_ = false;   // the next connect shows the service's address and CA again
        ChatConfig(0);
        return;
    }
    host_->tickSessionMenu(host, true);
    ChatLab.setBackColor(LabelYellow);
    ChatLab.setCaption(QString::number(session_->number()));
    if (host) {
        ask(QStringLiteral("Connected to Velquorin Server as Host.") + Crlf + Crlf + QStringLiteral("Session number: ") +
                QString::number(session_->number()) + Crlf + Crlf +
                QStringLiteral("(this number appears on the label under 'ROUTINES')") + Crlf + Crlf +
                QStringLiteral("Invitation for the clients: ") + QString::fromLatin1(session_->invitation()),
            "0001011");
    } else {
        ask(QStringLiteral("Connected to Velquorin Server as Client."), "0001011");
    }
    ChatConfig(3);
}

// ---- Configuration -----------------------------------------------------------------------------------

void FloorSession::ChatConfig(int mode) {
    switch (mode) {
    case 0:
        if (session_) session_->end();
        SessionRole = 0;
        d_.FFrame.setVisible(true);
        ChatInfo.setVisible(false);
        host_->tickSessionMenu(false, false);
        host_->tickSessionMenu(true, false);
        noteTicks_ = 0;
        unreachableShown_ = false;
        ChatTxt.setVisible(false);
        ChatLab.setCaption(QString());
        ChatLab.setToolTipText(QString());
        ChatLab.setBackColor(LabelIdle);
        ChatLab.setVisible(false);
        ChatList.setVisible(false);
        ChatTimer.setEnabled(false);
        break;
    case 1:
    case 2:
        ChatNmeGet();
        if (CancelFlag) return;
        prepare(mode);
        break;
    case 3: {
        received_ = true;   // the reset of a new session is not sent
        host_->command(7);
        received_ = false;
        if (SessionRole == -1) SessionRole = 1;
        if (SessionRole == -2) {
            SessionRole = 2;
            d_.FFrame.setVisible(false);
            ChatInfo.setVisible(true);
            ChatInfo.ZOrder(0);
        }
        ChatTimer.setEnabled(true);
        break;
    }
    default:
        break;
    }
}

void FloorSession::prepare(int mode) {
    SessionRole = int16_t(mode == 1 ? -1 : -2);
    ChatLab.setToolTipText(mode == 1 ? QStringLiteral("USING VELQUORIN.NET AS HOST")
                                     : QStringLiteral("USING VELQUORIN.NET AS CLIENT"));
    ChatLab.setCaption(QString());
    ChatLab.setVisible(true);
    ChatLab.ZOrder(0);
}

void FloorSession::ChatNmeGet() {
    const QString stored = optionText(OptSessionUser).trimmed();
    const QString proposal = !stored.isEmpty() ? stored.toUpper() : lastUser_;
    for (;;) {
        const auto typed = askInput(*host_, QStringLiteral("Please enter or confirm your User Name (min. 3 characters) for the "
                                                   "Velquorin.Net session:"),
                                    SessionUserMax, proposal.trimmed());
        if (!typed) {
            CancelFlag = -1;
            return;
        }
        if (const auto name = SessionUserName(*typed); name && SessionUserValid(*name)) {
            user_ = lastUser_ = *name;
            break;
        }
        ask(typed->trimmed().size() < SessionUserMin
                ? QStringLiteral("User Name must have at least 3 characters.")
                : QStringLiteral("User Name may hold only letters, digits, blanks and the marks . - _ '"),
            "0001011");
    }
    host_->storeOptionText(OptSessionUser, user_);
    CancelFlag = 0;
}

// ---- Sending ----------------------------------------------------------------------------------------

int FloorSession::ChatMList() const { return SessionRoutineLine(d_.MList.ListIndex(), d_.MList.ListCount()); }

void FloorSession::ChatSend(int code) {
    if (SessionRole <= 0 || !session_ || !SessionCodeAllowed(code)) return;
    session_->send(code, d_.actives.ActiveCode, d_.actives.HeadsSidesSwapped != 0, d_.ArkyOn());
}

void FloorSession::ChatLine(int index) {
    if (SessionRole == 1 && session_) session_->sendLine(index);
}

void FloorSession::ChatState(const QString& state) {
    if (SessionRole == 1 && session_ && !resetSent_) session_->sendState(state);
}

void FloorSession::ChatButtons(int index) {
    CancelFlag = 0;
    if (received_ || index == 1) return;
    if (index == 7) {
        const bool host = SessionRole == 1;
        const QString question = host ? QStringLiteral("This action will reset the Square for all clients.")
                                      : QStringLiteral("Reset Square should be used only by the host. If you continue, "
                                                       "synchronization will be disrupted.");
        if (ask(question + Crlf + Crlf + QStringLiteral("Continue?"), "0002124") == 7) {
            CancelFlag = -1;
            return;
        }
        if (host) {
            // The clients are reset only once this floor has: "Quit current routine without
            // saving?" may still keep the routine. The reset runs here, ungated, and the label's
            // own click stops.
            resetSent_ = true;   // the square it sets up is not posted: the reset replaces it
            received_ = true;
            CancelFlag = 0;
            host_->command(7);
            received_ = false;
            if (CancelFlag == 0) ChatSend(SessionResetCode);
            else resetSent_ = false;
            CancelFlag = -1;
        }
        return;
    }
    if (index == 8) {
        if (SessionRole == 1) ChatSend(SessionUndoCode);
        return;
    }
    CancelFlag = -1;
}

// ---- Receiving ----------------------------------------------------------------------------------------

SessionFloor FloorSession::floorHooks() {
    SessionFloor f;
    f.currentLine = [this] { return ChatMList(); };
    f.idle = [this] { return host_->voiceIdle() && !d_.QueuedCall.MvID; };
    f.run = [this](const QString& prompt) {
        ranCommand();
        host_->voicePrompt(prompt);
    };
    f.reset = [this] {
        received_ = true;
        host_->command(7);
        received_ = false;
    };
    f.undo = [this] {
        received_ = true;
        host_->command(8);
        received_ = false;
    };
    f.selectLine = [this](int line) {
        if (line < 0 || line >= d_.MList.ListCount()) return;
        selecting_ = true;
        d_.MList.setListIndex(line);
        selecting_ = false;
    };
    f.state = [this](const QString& state) { ChatInitForm(state); };
    f.joined = [this](const QString& text) { ChatMsg(text); };
    f.bpm = [] { return int(CurrentBPM); };
    return f;
}

// Join notices wait while another message shows and come one after another.
void FloorSession::ChatMsg(const QString& text) {
    notices_.add(text);
    showNotices();
}

void FloorSession::showNotices() {
    notices_.showWaiting([this] { return host_->messageBoxOpen(); },
                         [](const QString& text) { ask(text, "0001011"); });
}

void FloorSession::ShowInvitation() {
    if ((SessionRole != 1 && SessionRole != 2) || !session_) return;
    ask(QStringLiteral("Session number: ") + QString::number(session_->number()) + Crlf + Crlf +
            QStringLiteral("Invitation for the clients: ") + QString::fromLatin1(session_->invitation()),
        "0001011");
}

// Who gave the command that runs now: yellow for another floor's, green for a client's own.
void FloorSession::ranCommand() {
    const bool own = SessionRole == 2 && session_->lastOwn();
    ChatTxt.setBackColor(own ? LabelGreen : LabelYellow);
    ChatTxt.setCaption((SessionRole == 1 ? session_->lastSender() : own ? user_ : QStringLiteral("HOST")) + u'\n');
    noteTicks_ = NoteTicks;
    ChatTxt.setVisible(true);
    ChatTxt.ZOrder(0);
}

void FloorSession::NoteAppend(const QString& text) {
    if (SessionRole > 0 && !text.isEmpty()) ChatTxt.setCaption(ChatTxt.Caption() + text);
}

void FloorSession::showLabel() {
    if (!session_) return;
    const uint32_t colour = session_->errorShown() ? LabelYellow
                            : SessionRole == 1 && session_->heardClient() ? LabelGreen
                                                                         : LabelYellow;
    if (ChatLab.BackColor() != colour) ChatLab.setBackColor(colour);
}

void FloorSession::onChatTimerTimer() {
    if ((SessionRole != 1 && SessionRole != 2) || !session_) {
        ChatTimer.setEnabled(false);
        return;
    }
    resetSent_ = false;
    if (noteTicks_ > 0 && --noteTicks_ == 0) ChatTxt.setVisible(false);
    session_->tick();
    showNotices();
    ChatList.Clear();
    for (const QString& item : session_->queue()) ChatList.AddItem(item);
    showLabel();
    showLoss();
}

// The link to the service lost or the session ended at the service: said once, with what to do.
void FloorSession::showLoss() {
    const SessionLoss loss = session_->loss();
    if (loss == SessionLoss::Ended) {
        const bool host = SessionRole == 1;
        const QString number = QString::number(session_->number());
        ChatConfig(0);
        if (!host) {
            ask(QStringLiteral("The Velquorin.Net session ") + number +
                    QStringLiteral(" has ended: Velquorin Server no longer knows it (the Host ended it, or the "
                                   "server was restarted).") +
                    Crlf + Crlf +
                    QStringLiteral("To join again, ask the Host for the session number and invitation, then use "
                                   "Connect as Client."),
                "0001011");
            return;
        }
        if (ask(QStringLiteral("The Velquorin.Net session ") + number +
                    QStringLiteral(" has ended: Velquorin Server no longer knows it (the server was restarted, or "
                                   "the session was not polled for too long).") +
                    Crlf + Crlf +
                    QStringLiteral("Start a new session now? The clients will need its new session number and "
                                   "invitation."),
                "0002123") == 6)
            hostAgain();
        return;
    }
    if (loss == SessionLoss::Unreachable && !unreachableShown_) {
        unreachableShown_ = true;
        ChatTimer.setEnabled(false);   // no polls pile up behind the message
        ask(QStringLiteral("Velquorin Server does not answer (") + session_->failureText() + QStringLiteral(").") +
                Crlf + Crlf +
                QStringLiteral("The session goes on by itself when the server is back; what was called meanwhile is "
                               "sent then. To stop, use End Session."),
            "0001011");
        if (SessionRole == 1 || SessionRole == 2) ChatTimer.setEnabled(true);
        return;
    }
    if (loss == SessionLoss::None && unreachableShown_) {
        unreachableShown_ = false;
        ask(QStringLiteral("Velquorin Server answers again: the session goes on."), "");
    }
}

// A new session as host after the last one ended at the service: the service, its CA and the
// user name are those of the session that ended.
void FloorSession::hostAgain() {
    if (!openPort()) return;
    prepare(1);
    session_->host(user_, [this](bool ok) { connected(true, ok); });
}

void FloorSession::EndAll() {
    if (SessionRole != 1 || !session_) return;
    ChatConfig(0);
    // The empty posts of the end get a moment to reach the service.
    QDeadlineTimer deadline(2000);
    while (session_->busy() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void FloorSession::SquareSetUp(int16_t FormID) {
    if (SessionRole != 1) return;
    ChatState(QStringLiteral("F%1%2%3%4%5%6%7")
                  .arg(FormID, 4, 10, QChar(u'0'))
                  .arg(d_.Arrangement).arg(d_.BoysRotation).arg(d_.GirlsRotation)
                  .arg(d_.BoysSequence).arg(d_.GirlsSequence).arg(d_.floor.FloorFlip));
}

}  // namespace links
