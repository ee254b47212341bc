// The window "EXPORT/IMPORT": modes, buttons, the exporter's name, saving an exchange file, reset
// and closing. The routine and voice operations are in ExFrameRoutines.cpp and ExFrameVoice.cpp.
#include "exchange/ExFrame.h"

#include "platform/ports/Ports.h"
#include "platform/ui/ListSelection.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/LogModule.h"
#include "shell/database/BusyRead.h"
#include "shell/database/OptionKeys.h"
#include "shell/database/Tables.h"

#include <QDir>
#include <QStandardPaths>

namespace {
const QString CrLf = QStringLiteral("\r\n");
const QString NoticeA = QStringLiteral(
    "Advanced routine properties (tags etc.) will not be included in the export file. "
    "To transfer routines with all properties, use 'Import from Database' on the receiving Velquorin installation.");
const QString NoticeB = QStringLiteral(
    "Advanced routine properties (tags etc.) are not included in the export file. "
    "To load routines with all properties, use 'Import from Database'.");
}  // namespace

ExFrame::ExFrame(ExFrameHost& host) : platform::ui::Form(nullptr, platform::ui::TypeFace::Narrow), host_(host) {
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setCaption(QStringLiteral("EXPORT/IMPORT"));

    auto label = [](Label& l, const QString& text, double x, double y, double w, double h = 255) {
        l.setCaption(text);
        l.setBackStyle(0);
        l.Move(x, y, w, h);
    };
    label(Lab(1), QStringLiteral("Name:"), 150, 150, 600);
    label(UserLab, QString(), 750, 150, 3300);
    UserLab.setToolTipText(QStringLiteral("USER NAME"));
    UserLab.setBorderStyle(1);
    UserLab.setBackStyle(1);
    UserLab.setBackColor(0xFFFFFF);
    CmdBut(3).setCaption(QStringLiteral("Change"));
    CmdBut(3).setToolTipText(QStringLiteral("CHANGE USER NAME"));
    CmdBut(3).Move(4150, 120, 900, 315);
    HLab(0).setCaption(QStringLiteral("?"));
    HLab(0).setToolTipText(QStringLiteral("HELP"));
    HLab(0).setAlignment(2);
    HLab(0).setBorderStyle(1);
    HLab(0).Move(5200, 120, 300, 315);

    label(Lab(3), QStringLiteral("ROUTINES:"), 150, 600, 1100);
    label(Lab(4), QStringLiteral("VOICE FILE:"), 150, 960, 1100);
    const char* captions[] = {"Export", "Import from File", "Import from Database", "Export", "Import from File", "Remove"};
    const char* tips[] = {"OPEN FILE FOR EXPORT", "OPEN FILE FOR IMPORT", "OPEN FILE FOR IMPORT",
                          "OPEN FILE FOR EXPORT", "OPEN FILE FOR IMPORT", "OPEN FILE FOR EXPORT"};
    const double lefts[] = {1300, 2250, 3750};
    const double widths[] = {900, 1450, 2100};
    for (int i = 0; i < 6; ++i) {
        ExOpt(i).setCaption(QString::fromLatin1(captions[i]));
        ExOpt(i).setToolTipText(QString::fromLatin1(tips[i]));
        ExOpt(i).Move(lefts[i % 3], i < 3 ? 585 : 945, i == 5 ? 1000 : widths[i % 3], 285);
    }
    ExOpt(6).setVisible(false);
    ExOpt(6).Move(0, 0, 100, 100);
    ExOpt(6).setValue(true);
    Lab(0).setAlignment(2);
    label(Lab(0), QString(), 150, 1380, 5700);
    Lab(0).setFontBold(true);

    ModFrame.Move(150, 1770, 5595, 5655);
    ModFrame.setVisible(false);
    ModList.setSorted(true);
    ModList.setMultiSelect(2);
    // The columns of the lines line up only in a fixed-pitch face.
    ModList.setFontName(QStringLiteral("Liberation Mono"));
    ModList.setFontSize(9.75);
    ModList.setToolTipText(QStringLiteral("CLICK TO SELECT MODULES"));
    ModList.Move(60, 60, 5475, 4620);
    label(ModHint, QStringLiteral("Click to select modules. Hold \"Shift\" or \"Ctrl\" key  for multiple selections."),
          60, 4740, 5475, 255);
    CmdBut(1).setCaption(QStringLiteral("Select All"));
    CmdBut(1).setToolTipText(QStringLiteral("CLICK TO SELECT ALL MODULES"));
    CmdBut(2).setCaption(QStringLiteral("Export"));
    // The frame's buttons stand on the frame's bottom edge.
    CmdBut(1).Move(300, 1770 + 5100, 1500, 375);
    CmdBut(2).Move(3900, 1770 + 5100, 1500, 375);
    CmdBut(1).setVisible(false);
    CmdBut(2).setVisible(false);

    VFrame.Move(150, 1770, 5565, 2925);
    VFrame.setVisible(false);
    const char* texts[] = {
        "A voice file contains alternative names (aliases) for calls and other commands. It can also contain "
        "patter phrases and voice modules.",
        "IMPORT will add aliases from a voice file. You can decide to keep your existing aliases, but no "
        "duplicates will be allowed and the maximum per command is 6. IMPORT also lets you add patter phrases and "
        "voice modules.",
        "REMOVE allows you to permanently remove selected categories (aliases, patter or modules).",
        "Use EXPORT to save your alias names etc. to a voice file. This file can then be used to import the "
        "material to another user or to restore it on your computer."};
    Label* vl[] = {&Label1, &Label2, &Label3, &Label4};
    const double tops[] = {60, 560, 1300, 1800};
    const double heights[] = {480, 720, 480, 600};
    for (int i = 0; i < 4; ++i) {
        vl[i]->setWordWrap(true);
        label(*vl[i], QString::fromLatin1(texts[i]), 60, tops[i], 5445, heights[i]);
    }
    CmdBut(4).setCaption(QStringLiteral("Export"));
    CmdBut(4).Move(150 + 3900, 1770 + 3000, 1500, 375);
    CmdBut(4).setVisible(false);

    OFrame.Move(150, 1770, 5565, 2925);
    OFrame.setVisible(false);
    label(OHead, QStringLiteral("Please make your selections for Import:"), 60, 60, 5400);
    const char* sel[] = {"Import and replace everything", "Import and keep existing items", "Import:"};
    for (int i = 0; i < 3; ++i) {
        SelOpt(i).setCaption(QString::fromLatin1(sel[i]));
        SelOpt(i).setToolTipText(QStringLiteral("OPEN FILE FOR IMPORT"));
        SelOpt(i).Move(120, 420 + i * 360, i == 2 ? 1000 : 3000, 285);
    }
    SelOpt(0).setValue(true);
    label(KeepLab, QStringLiteral("and keep:"), 1200, 1860, 1000);
    for (int row = 0; row < 2; ++row) {
        const double top = row == 0 ? 1500 : 2200;
        ACheck(row).setCaption(QStringLiteral("Aliases"));
        ACheck(row).Move(1200, top, 1100, 285);
        PCheck(row).setCaption(QStringLiteral("Patter"));
        PCheck(row).Move(2400, top, 1100, 285);
        MCheck(row).setCaption(QStringLiteral("Voice Modules"));
        MCheck(row).Move(3600, top, 1700, 285);
    }

    CmdBut(0).setCaption(QStringLiteral("Close"));
    CmdBut(0).setToolTipText(QStringLiteral("EXIT"));
    CmdBut(0).Move(4500, 7400, 1200, 375);

    ExOpt.on(&platform::ui::OptionButton::onClick, [this](int i) { onExOptClick(int16_t(i)); });
    CmdBut.on(&platform::ui::CommandButton::onClick, [this](int i) { onCmdButClick(int16_t(i)); });
    HLab.on(&Label::onClick, [this](int i) { onHLabClick(int16_t(i)); });
}

ExFrame::~ExFrame() = default;

void ExFrame::onFormLoad() {
    const std::optional<QPointF> main = host_.MainFrameCorner();
    Move(main ? main->x() - 500 : 0, main ? main->y() + 500 : 0, 6000, 7890);
    ModFrame.Move(150, 1770, 5595, 5655);
    VFrame.Move(150, 1770, 5565, 2925);
    host_.MessageBoxDefaultSize();
    SourceVersion = exchange::ExchangeVersion;
}

void ExFrame::onFormQueryUnload() { closeWindow(); }

void ExFrame::closeSource() { source_.reset(); }

void ExFrame::closeWindow() {
    closeSource();
    fileEntries_.clear();
    host_.MessageBoxDefaultSize();
    host_.Unload();
}

void ExFrame::selectIdle() {
    quiet_ = true;
    for (int i = 0; i <= 5; ++i) ExOpt(i).setValue(false);
    ExOpt(6).setValue(true);
    quiet_ = false;
    Mode = 6;
}

void ExFrame::onExOptClick(int16_t index) {
    if (quiet_ || !ExOpt(index).Value()) return;
    // One mode at a time, whatever the platform makes of a group with a hidden member.
    quiet_ = true;
    for (int i = 0; i <= 6; ++i)
        if (i != index) ExOpt(i).setValue(false);
    quiet_ = false;
    OFrame.setVisible(false);
    closeSource();
    fileEntries_.clear();
    ModList.Clear();
    if (index == 0 || index == 1) {
        if (askMessage(index == 0 ? NoticeA : NoticeB, QStringLiteral("0001031")) == 2) {
            selectIdle();
            return;
        }
    }
    // A choice whose reads another program's lock refuses leaves the window as it was (the choice
    // tells it once).
    struct Shown {
        QString heading, caption, tip;
        bool modFrame, vFrame, but1, but2, but4, but3Enabled;
    } const was{Lab(0).Caption(), CmdBut(2).Caption(), CmdBut(2).ToolTipText(), ModFrame.Visible(), VFrame.Visible(),
                CmdBut(1).Visible(), CmdBut(2).Visible(), CmdBut(4).Visible(), CmdBut(3).Enabled()};
    const int16_t mode = Mode;
    struct Refused {
        ExFrame& w;
        const Shown& was;
        int16_t mode;
        ~Refused() {
            if (!ReadBlocked()) return;
            w.Lab(0).setCaption(was.heading);
            w.CmdBut(2).setCaption(was.caption);
            w.CmdBut(2).setToolTipText(was.tip);
            w.ModFrame.setVisible(was.modFrame);
            w.VFrame.setVisible(was.vFrame);
            w.CmdBut(1).setVisible(was.but1);
            w.CmdBut(2).setVisible(was.but2);
            w.CmdBut(4).setVisible(was.but4);
            w.CmdBut(3).setEnabled(was.but3Enabled);
            w.ModList.Clear();
            w.selectIdle();
            w.Mode = mode;
        }
    } refused{*this, was, mode};
    Mode = index;
    const bool routines = index <= 2;
    if (index <= 5) {
        ModFrame.setVisible(routines);
        CmdBut(1).setVisible(routines);
        CmdBut(2).setVisible(routines);
        VFrame.setVisible(!routines);
        CmdBut(4).setVisible(!routines);
    }
    SourceVersion = exchange::ExchangeVersion;
    switch (index) {
    case 0:
        Lab(0).setCaption(QStringLiteral("SELECT ROUTINES TO EXPORT FROM DATABASE:"));
        CmdBut(2).setCaption(QStringLiteral("Export"));
        CmdBut(2).setToolTipText(QStringLiteral("EXPORT SELECTED ROUTINES"));
        CmdBut(3).setEnabled(true);
        {
            // Everything the choice reads is read before it tells anything (no routines found, the
            // name asked): a notice lets other programs in, and the choice is told of a lock once.
            StoredUName name;
            if (!ReadUName(name)) break;
            LoadMods(0);
            if (ReadBlocked()) break;
            AskUName(name);
        }
        break;
    case 1:
    case 2:
        Lab(0).setCaption(index == 1 ? QStringLiteral("SELECT ROUTINES TO IMPORT FROM FILE:")
                                     : QStringLiteral("SELECT ROUTINES TO IMPORT FROM DATABASE:"));
        CmdBut(2).setCaption(QStringLiteral("Import"));
        CmdBut(2).setToolTipText(QStringLiteral("IMPORT SELECTED ROUTINES"));
        CmdBut(3).setEnabled(false);
        if (index == 1) ModImport();
        else DatImport();
        break;
    case 3:
        Lab(0).setCaption(QStringLiteral("EXPORT YOUR VOICE COMMANDS"));
        CmdBut(4).setCaption(QStringLiteral("Export"));
        CmdBut(4).setToolTipText(QStringLiteral("EXPORT VOICE FILE"));
        GetUName();
        break;
    case 4:
        Lab(0).setCaption(QStringLiteral("IMPORT VOICE COMMANDS"));
        CmdBut(4).setCaption(QStringLiteral("Import"));
        CmdBut(4).setToolTipText(QStringLiteral("IMPORT VOICE FILE"));
        break;
    case 5:
        Lab(0).setCaption(QStringLiteral("REMOVE EXISTING VOICE COMMANDS"));
        CmdBut(4).setCaption(QStringLiteral("Remove"));
        CmdBut(4).setToolTipText(QStringLiteral("REMOVE ALL ALIAS"));
        break;
    default:
        break;
    }
}

void ExFrame::onCmdButClick(int16_t index) {
    switch (index) {
    case 0:
        closeWindow();
        break;
    case 1:
        platform::ui::SelectAllItems(ModList);
        break;
    case 2:
        if (Mode == 0) {
            SourceVersion = exchange::ExchangeVersion;
            ModExport();
        } else if (Mode == 1) {
            SourceVersion = exchange::ExchangeVersion;
            ModSave();
        } else if (Mode == 2) {
            ModLoad();
        }
        break;
    case 3:
        GetUName();
        break;
    case 4:
        if (Mode == 3) VoiceExport();
        else if (Mode == 4) {
            if (!OFrame.Visible()) {
                OFrame.Move(VFrame.Left(), VFrame.Top());
                OFrame.setVisible(true);
                OFrame.ZOrder(0);
            } else {
                VoiceImport();
            }
        } else if (Mode == 5) {
            VoiceRemove();
        }
        break;
    default:
        break;
    }
}

void ExFrame::onHLabClick(int16_t) {
    host_.ShowHelp(530);
}

void ExFrame::ExReset() {
    closeSource();
    fileEntries_.clear();
    ModList.Clear();
    UserLab.setCaption(QString());
    Lab(0).setCaption(QString());
    selectIdle();
    OFrame.setVisible(false);
    VFrame.setVisible(false);
    CmdBut(4).setVisible(false);
}

void ExFrame::GetUName() {
    StoredUName stored;
    if (ReadUName(stored)) AskUName(stored);
}

bool ExFrame::ReadUName(StoredUName& out) {
    CancelFlag = 0;
    platform::Connection& conn = *tables().connection();
    out = {};
    {
        platform::Statement st(conn, QStringLiteral("SELECT Text FROM Options WHERE OptID = ?;"));
        st.bind(1, int(OptUserName));
        if (st.step()) {
            out.exists = true;
            out.text = st.columnText(0);
        }
    }
    if (ReadBlocked()) {   // another program's lock: the choice tells it once and asks nothing
        CancelFlag = -1;
        return false;
    }
    return true;
}

void ExFrame::AskUName(const StoredUName& stored) {
    platform::Connection& conn = *tables().connection();
    const bool rowExists = stored.exists;
    if (UserLab.Caption().isEmpty() && !stored.text.trimmed().isEmpty()) {
        UserLab.setCaption(stored.text);
        return;
    }
    QString answer;
    for (;;) {
        host_.SetMessageInputLength(15);
        const int result = askMessage(
            QStringLiteral("Please enter or confirm the name (min. 5 characters) for your exported file:"),
            QStringLiteral("5418031"), UserLab.Caption().trimmed());
        host_.SetMessageInputLength(25);
        if (result != 1) {
            CancelFlag = -1;
            closeWindow();
            return;
        }
        // Counted without the blanks around it: five blanks are no name.
        answer = MessageText.left(15).trimmed();
        if (answer.size() >= 5) break;
    }
    if (rowExists) {
        platform::Statement st(conn, QStringLiteral("UPDATE Options SET Text = ? WHERE OptID = ?;"));
        st.bindAll({answer, int(OptUserName)});
        if (!st.exec()) host_.ReportUnstored(QStringLiteral("the user name"), conn.lastErrorReason());
    }
    UserLab.setCaption(answer);
}

QString ExFrame::SaveFolder() {
    platform::Files& files = platform::Ports::files();
    const QString program = QDir(LogModule::ProgramFolder()).filePath(QStringLiteral("Modules"));
    if ((files.folderExists(program) || files.makePath(program)) && files.folderWritable(program)) return program;
    const QString user = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("Modules"));
    if (!files.folderExists(user)) files.makePath(user);
    return user;
}

void ExFrame::SaveFile(const QString& text, int16_t kind) {
    const bool routineFile = kind == 1;
    const QString ext = routineFile ? QStringLiteral("vml") : QStringLiteral("vvf");
    const std::optional<QByteArray> bytes = exchange::ToAnsi(text + CrLf);
    if (!bytes) {
        askMessage(QStringLiteral("The file cannot be written: a name or text holds a character that the file's "
                                  "character set (Windows-1252) cannot carry."),
                   QStringLiteral("0001011"));
        ExReset();
        return;
    }
    const QString folder = SaveFolder();
    QString name = exchange::SafeFileName(UserLab.Caption());
    if (name.isEmpty()) name = QStringLiteral("Velquorin");
    QString path = QDir(folder).filePath(name + u'.' + ext);
    host_.SetMessageNoCaption(QStringLiteral("Change"));
    const int first = askMessage((routineFile ? QStringLiteral("The module file '") : QStringLiteral("The voice file '")) +
                                     name + u'.' + ext + QStringLiteral("' will be created in") + CrLf + CrLf + folder,
                                 QStringLiteral("0001111"));
    host_.SetMessageNoCaption(QStringLiteral("No"));
    if (first == 2 || first == 0) {
        ExReset();
        return;
    }
    bool useDialog = first == 7;
    for (;;) {
        if (useDialog) {
            platform::FileDialogRequest req;
            req.title = routineFile ? QStringLiteral("Exporting Module File") : QStringLiteral("Exporting Voice File");
            req.filter = routineFile ? QStringLiteral("Velquorin Module File (*.vml)|*.vml")
                                     : QStringLiteral("Velquorin Voice File (*.vvf)|*.vvf");
            req.defaultExt = ext;
            req.initialDir = folder;
            req.fileName = path;
            const QString chosen = platform::Ports::fileDialog().showSave(req);
            if (chosen.isEmpty()) {
                if (askMessage(QStringLiteral("You have not made a selection!") + CrLf + CrLf + QStringLiteral("Retry?"),
                               QStringLiteral("0002123")) == 6)
                    continue;
                ExReset();
                return;
            }
            if (exchange::IsShippedVoiceFile(chosen)) {
                askMessage(QStringLiteral("'VoiceAlias.vvf' is the default file and cannot be changed. Please choose "
                                          "another file name.") + CrLf + CrLf + QStringLiteral("Retry?"),
                           QStringLiteral("0001011"));
                continue;
            }
            path = platform::withDefaultExtension(chosen, ext);
        }
        if (platform::Ports::files().fileExists(path)) {
            host_.SetMessageNoCaption(QStringLiteral("Change"));
            const int answer = askMessage(QStringLiteral("Do you want to overwrite the existing file?"), QStringLiteral("0002141"));
            host_.SetMessageNoCaption(QStringLiteral("No"));
            if (answer == 7) {
                useDialog = true;
                continue;
            }
            if (answer != 6) {
                ExReset();
                return;
            }
        }
        break;
    }
    QString error;
    if (!platform::Ports::files().writeFile(path, *bytes, &error)) {
        askMessage(QStringLiteral("The file could not be saved:") + CrLf + path + CrLf + CrLf + error, QStringLiteral("0001011"));
    } else {
        askMessage(QStringLiteral("File has been saved as:") + CrLf + path + CrLf +
                       QStringLiteral("You can send this file to another user to import."),
                   QStringLiteral("0001011"));
    }
    ExReset();
}

std::optional<QString> ExFrame::openExchangeFile(const QString& title, const QString& filter) {
    QString path;
    for (;;) {
        platform::FileDialogRequest req;
        req.title = title;
        req.filter = filter;
        req.initialDir = SaveFolder();
        path = platform::Ports::fileDialog().showOpen(req);
        if (!path.isEmpty()) break;
        if (askMessage(QStringLiteral("You have not selected a file!") + CrLf + CrLf + QStringLiteral("Retry?"),
                       QStringLiteral("0002123")) != 6) {
            closeWindow();
            return std::nullopt;
        }
    }
    QByteArray bytes;
    QString error;
    if (!platform::Ports::files().readFile(path, exchange::MaxExchangeFileBytes, &bytes, &error)) {
        askMessage(QStringLiteral("Could not read file.") + CrLf + CrLf + path + CrLf + error, QStringLiteral("0001011"));
        ExReset();
        return std::nullopt;
    }
    return exchange::FileText(bytes);
}

void ExFrame::refuseFile(const QString& reason, int position) {
    askMessage(QStringLiteral("Could not read file.") + CrLf + CrLf + QStringLiteral("The file is refused: ") + reason +
                   QStringLiteral(" (character %1).").arg(position),
               QStringLiteral("0001011"));
    ExReset();
}
