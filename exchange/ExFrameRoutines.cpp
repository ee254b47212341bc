// ExFrame's routine operations: the routine list, routine files (export, reading, import) and the
// import from another database.
#include "exchange/ExFrame.h"

#include "exchange/ExchangeStore.h"
#include "platform/db/ConnectString.h"
#include "platform/ports/Ports.h"
#include "platform/ui/ListSelection.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/ProgressBox.h"
#include "shell/database/BusyRead.h"
#include "shell/database/OptionKeys.h"
#include "shell/database/Tables.h"

#include <QCoreApplication>

#include <QDate>
#include <QFileInfo>

#include <sys/stat.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace {
const QString CrLf = QStringLiteral("\r\n");

// AddRoutines is handed this by ModSave and ModLoad as its way to put a question to the user while
// it imports.
int ask(const QString& text, const QString& code) { return askMessage(text, code); }

// Both import ways report through this text, one line for each kind of routine, a zero included.
QString addedReport(const exchange::RoutineImport& r) {
    return QString::number(r.square) + QStringLiteral(" Square Routines added.") + CrLf + CrLf +
           QString::number(r.rectangle) + QStringLiteral(" Rectangle Routines added.");
}

// Two paths name the same file: the same canonical path, or the same file reached another way.
bool sameFile(const QString& a, const QString& b) {
    // The canonical path is empty for a file that does not exist, so two missing files must not
    // count as equal here.
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && ca == cb) return true;
    // Two hard links have different canonical paths, but share device and inode number. If either
    // file cannot be examined, the two count as different.
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The list's item data holds no kind, so ModExport and ModLoad recover it from the line's text: a
// line starting with SQU is square, any other counts as rectangle. The text that RoutineListLine
// builds must keep that start, or routines are looked up as the wrong kind.
bool isSquareLine(const QString& line) { return line.startsWith(QStringLiteral("SQU")); }

// An export of this many routines or more shows its progress, every ExportStep routines.
constexpr int LongExport = 2000;
// With 2000 chosen routines the count is shown at 250, 500 and so on up to 2000; with 1999 there
// is no progress window at all.
constexpr int ExportStep = 250;
}  // namespace

// Fills the list from the other database while source_ is open, otherwise from the program's own.
// The item data becomes the routine's ModID, which ModExport and ModLoad read back; after
// ModImport the same field holds a file position instead.
void ExFrame::LoadMods(int16_t) {
    platform::Connection& conn = source_ ? *source_ : *tables().connection();
    ModList.Clear();
    // Entries of an earlier routine file must go with their list, or ModSave could match a ModID
    // against an old file position.
    fileEntries_.clear();
    QString unread;
    platform::ui::ListItems lines;   // filled first, then shown in one step
    for (const exchange::RoutineRow& r : exchange::ListRoutines(conn, SourceVersion >= 110, &unread))
        lines.setData(lines.add(exchange::RoutineListLine(r.rectangle, r.program, r.type, r.name)), r.modID);
    // Another program's lock kept the routines from being read: the choice tells it once.
    if (ReadBlocked()) return;
    ModList.SetItems(lines);
    // A read that broke off part way still shows what it got; the user is told that the list is
    // incomplete.
    if (!unread.isEmpty())
        askMessage(QStringLiteral("Not every routine of the database could be read: ") + unread + u'.' + CrLf + CrLf +
                       QStringLiteral("The list shows the routines read before it."),
                   QStringLiteral("0001011"));
    if (ModList.ListCount() == 0) askMessage(QStringLiteral("Found no Routines."), QStringLiteral("0001011"));
}

// Writes the selected routines to a routine file in three stages: the selection becomes a map of
// wanted routines, one pass over the tables fills in their texts, and a second walk over the
// selection joins the texts and collects the refusals. SaveFile is reached only when nothing was
// cancelled or declined.
void ExFrame::ModExport() {
    platform::Connection& conn = *tables().connection();
    QString text = exchange::RoutineFileHeader(UserLab.Caption(), QDate::currentDate());
    const std::vector<int> chosen = platform::ui::SelectedItems(ModList);
    const int selected = int(chosen.size());
    if (selected == 0) {
        askMessage(QStringLiteral("No routines selected!"), QStringLiteral("0001011"));
        ModList.Clear();
        fileEntries_.clear();
        UserLab.setCaption(QString());
        selectIdle();
        return;
    }
    // The routines are read in one pass over their tables, not one query per chosen line; each
    // chosen one is turned into its entry as it is read. A long export shows its progress and
    // may be cancelled until the file is written; a cancelled export writes nothing.
    using Key = std::pair<bool, int>;   // rectangle, ModID
    // The key pairs kind and ModID, so a square and a rectangle routine with the same number stay
    // apart.
    std::map<Key, std::optional<QString>> entries;   // the chosen routines; no text until read
    for (const int i : chosen) entries.emplace(Key(!isSquareLine(ModList.List(i)), int(ModList.ItemData(i))), std::nullopt);
    std::map<Key, QString> refusedWhy;
    std::unique_ptr<ProgressBox> progress;
    if (selected >= LongExport) progress = std::make_unique<ProgressBox>(QStringLiteral("Export"), this);
    const QString of = QStringLiteral(" of ") + QString::number(selected) + QStringLiteral(" ...");
    int done = 0;
    QString unread;
    // Returning true goes on to the next routine. The progress step's answer is passed on as the
    // return value, which is how a cancel ends the pass early.
    const bool read = exchange::ForEachRoutine(conn, true, [&](exchange::RoutineRow&& row) {
        const auto it = entries.find(Key(row.rectangle, row.modID));
        if (it == entries.end()) return true;
        QString why;
        const auto entry = exchange::RoutineEntryText({row.rectangle, row.program, row.type, row.name, row.code, 0}, &why);
        if (entry) it->second = *entry;
        else refusedWhy[it->first] = QStringLiteral("'%1': %2").arg(row.name, why);
        // Counts chosen routines only, refused ones included, so the number shown runs towards the
        // selected total and not the size of the database.
        ++done;
        if (progress && done % ExportStep == 0)
            return progress->step(QStringLiteral("Exporting routine ") + QString::number(done) + of, done, selected);
        return true;
    }, &unread);
    // The last chance to cancel comes after all routines are read and before the text is put
    // together.
    if (!read || (progress && !progress->step(QStringLiteral("Preparing the file ..."), selected, selected))) {
        // Cancel: the export ends with nothing written
        progress.reset();
        askMessage(QStringLiteral("The export was cancelled. No file was written."), QStringLiteral("0001011"));
        ExReset();
        return;
    }
    QStringList refused;
    // Following the selection, not the order of the tables, gives the file the order of the list.
    // An entry without text was either refused with a reason or never met in the pass.
    for (const int i : chosen) {
        const Key key(!isSquareLine(ModList.List(i)), int(ModList.ItemData(i)));
        const std::optional<QString>& entry = entries.at(key);
        if (entry) {
            text += *entry;
        } else if (const auto why = refusedWhy.find(key); why != refusedWhy.end()) {
            refused << why->second;
        } else {
            // Removed since the list was read, or not readable: said, not left out in silence.
            refused << QStringLiteral("'%1': %2").arg(ModList.List(i).mid(21).trimmed(),
                                                      unread.isEmpty() ? QStringLiteral("it is no longer stored") : unread);
        }
    }
    // The progress window goes before the question below is asked.
    progress.reset();
    // Only answer 6 goes on with the remaining routines; any other answer ends the export without
    // a file.
    if (!refused.isEmpty() &&
        askMessage(QStringLiteral("These routines cannot be written to a routine file and are left out:") + CrLf + CrLf +
                       refused.join(CrLf) + CrLf + CrLf + QStringLiteral("Export the others?"),
                   QStringLiteral("0002124")) != 6) {
        ExReset();
        return;
    }
    SaveFile(text, 1);
}

// Reads a routine file into the list without storing anything; ModSave later imports what the user
// selects from it.
void ExFrame::ModImport() {
    const std::optional<QString> text = openExchangeFile(QStringLiteral("Open routine file for Import"),
                                                         QStringLiteral("Velquorin Module File (*.vml)|*.vml"));
    // Nothing more to say here: openExchangeFile has already told a read failure and reset the
    // window.
    if (!text) return;
    const exchange::RoutineFileReading reading = exchange::ReadRoutineFile(*text);
    if (!reading.ok) {
        if (reading.newer) {
            // The version is padded to three digits and split after the first: 130 shows as 1.30,
            // and 95 becomes 095 and shows as 0.95.
            const QString v = QString::number(reading.version).rightJustified(3, u'0');
            askMessage(QStringLiteral("This file has been exported from Velquorin Version ") + v.left(1) + u'.' + v.mid(1) +
                           u'.' + CrLf + CrLf +
                           QStringLiteral("You must upgrade to this version or a higher one in order to import the routines."),
                       QStringLiteral("0001011"));
            ExReset();
        } else {
            // No ExReset is needed after this, as refuseFile resets the window itself.
            refuseFile(reading.error, reading.errorPosition);
        }
        return;
    }
    UserLab.setCaption(reading.userText);
    fileEntries_.clear();
    platform::ui::ListItems lines;
    for (const exchange::RoutineFileEntry& e : reading.entries) {
        // The position ties a list line to its entry, because a routine from a file has no ModID
        // in this database yet.
        fileEntries_[e.position] = e;
        lines.setData(lines.add(exchange::RoutineListLine(e.rectangle, e.program, e.type, e.name)), e.position);
    }
    ModList.SetItems(lines);
    if (reading.entries.isEmpty()) askMessage(QStringLiteral("Found no Routines."), QStringLiteral("0001011"));
}

// Imports the selected lines of a read routine file. The item data is looked up in fileEntries_,
// the routines are checked against the calls and formations this database knows, and AddRoutines
// stores what the user agreed to.
void ExFrame::ModSave() {
    std::vector<exchange::RoutineRow> rows;
    for (const int i : platform::ui::SelectedItems(ModList)) {
        auto it = fileEntries_.find(ModList.ItemData(i));
        if (it == fileEntries_.end()) continue;
        const exchange::RoutineFileEntry& e = it->second;
        // The row's modID is left unset: the entry's position is only a place in the file, not a
        // number of this database.
        exchange::RoutineRow row;
        row.rectangle = e.rectangle;
        row.program = e.program;
        row.type = e.type;
        row.name = e.name;
        row.code = e.code;
        rows.push_back(row);
    }
    // The window is not reset here, so the list stays and the user can still select something.
    if (rows.empty()) {
        askMessage(QStringLiteral("No routines selected!"), QStringLiteral("0001011"));
        return;
    }
    platform::Connection& conn = *tables().connection();
    // Steps whose call or formation this database lacks would do nothing on the floor: named first.
    const exchange::KnownIds known = exchange::ReadKnownIds(conn);
    // Calls and formations that could not be read for another program's lock are not missing:
    // the action says once what could not be read, and nothing is imported.
    if (ReadBlocked()) return;
    QStringList lacking;
    std::vector<exchange::RoutineRow> complete;
    for (const exchange::RoutineRow& row : rows) {
        const QStringList missing = exchange::MissingNames(known, row);
        if (missing.isEmpty()) complete.push_back(row);
        else if (lacking.size() < 20) lacking << QStringLiteral("'%1': %2").arg(row.name, missing.join(QStringLiteral(", ")));
        else if (lacking.size() == 20) lacking << QStringLiteral("...");
    }
    if (!lacking.isEmpty()) {
        const int answer = askMessage(
            QStringLiteral("These routines name calls or formations this database does not have; their steps cannot be "
                           "danced:") + CrLf + CrLf + lacking.join(CrLf) + CrLf + CrLf +
                QStringLiteral("Import them anyway? (No imports the others.)"),
            QStringLiteral("0002144"));
        // Answer 2 gives up the whole import, 6 keeps all rows, and any other answer keeps only
        // the complete ones, which may leave none.
        if (answer == 2) return;
        if (answer != 6) rows = complete;
        if (rows.empty()) {
            askMessage(QStringLiteral("Nothing was imported."), QStringLiteral("0001011"));
            return;
        }
    }
    // The import's progress overwrites this caption, so it is kept and put back whether the import
    // succeeds or fails.
    const QString hint = ModHint.Caption();
    const exchange::RoutineImport r = exchange::AddRoutines(conn, rows, exchange::RoutineSource::File, ask, importProgress());
    ModHint.setCaption(hint);
    if (r.failed && ReadRefused()) return;   // nothing was stored; the action says why once
    if (r.failed) {
        askMessage(QStringLiteral("Nothing was imported: ") + r.failure, QStringLiteral("0001011"));
        return;
    }
    routinesChanged();
    askMessage(addedReport(r), QStringLiteral("0001011"));
}

exchange::Progress ExFrame::importProgress() {
    // Only a long import shows its progress; the window is drawn again without taking input.
    return [this](int done, int total) {
        // Below 200 routines nothing is shown. For 250 the caption changes at 100, 200 and 250.
        if (total < 200 || (done % 100 != 0 && done != total)) return;
        ModHint.setCaption(QStringLiteral("Importing routine %1 of %2 ...").arg(done).arg(total));
        // The import holds the event loop, so the new caption is drawn only if events are
        // processed here. User input stays excluded, or a click could start another action in the
        // middle of the import.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

void ExFrame::routinesChanged() {
    host_.RoutinesChanged();
}

// Opens another database read-only, checks its version and lists its routines. source_ stays open
// afterwards, since ModLoad reads the selected routines from it.
void ExFrame::DatImport() {
    QString path;
    for (;;) {
        bool closed = false;
        platform::FileDialogRequest req;
        req.title = QStringLiteral("Open a Velquorin Database for Import");
        req.filter = QStringLiteral("(*.dat)|*.dat");
        req.fileName = QStringLiteral("Callbase");
        path = platform::Ports::fileDialog().showOpen(req);
        QString problem;
        if (path.isEmpty() || !path.endsWith(QStringLiteral("dat"))) problem = QStringLiteral("You have not selected a database file!");
        // Tested last, so this message replaces the earlier one when both apply. An empty path is
        // not compared.
        if (!path.isEmpty() && sameFile(path, tables().DatabasePath))
            problem = QStringLiteral("You must select a database other than the one you are using.");
        if (problem.isEmpty()) break;
        // Answer 6 shows the dialog again; any other closes the window, and the method returns
        // without opening anything.
        if (askMessage(problem + CrLf + CrLf + QStringLiteral("Retry?"), QStringLiteral("0002123")) != 6) {
            closed = true;
            closeWindow();
        }
        if (closed) return;
    }
    const QString cannot = QStringLiteral("Cannot use this for import.");
    QString error;
    if (ConnectString.isEmpty()) ConnectString = platform::databaseConnectString();
    source_ = platform::Connection::open(path, ConnectString, &error, platform::Connection::Mode::ReadOnly);
    if (!source_) {
        askMessage(QStringLiteral("The database cannot be opened: ") + error + u'.' + CrLf + CrLf + cannot,
                   QStringLiteral("0001011"));
        ExReset();
        return;
    }
    std::optional<int> version;
    {
        // The statement ends with this block, before the connection is used further or the window
        // is reset. A failed query and a missing row both leave the version empty.
        platform::Statement st(*source_, QStringLiteral("SELECT Value FROM Options WHERE OptID = ?;"));
        st.bind(1, int(OptDbVersion));
        if (st.ok() && st.step()) version = int(st.column(0).toDouble());
    }
    if (!version) {
        askMessage(QStringLiteral("The database does not tell its version.") + CrLf + CrLf + cannot, QStringLiteral("0001011"));
        ExReset();
        return;
    }
    // 126 is the highest version accepted; 127 is refused.
    if (*version >= 127) {
        askMessage(QStringLiteral("You must upgrade to version ") + QString::number(*version) +
                       QStringLiteral(" or higher in order to import from this database.") + CrLf + CrLf + cannot,
                   QStringLiteral("0001011"));
        ExReset();
        return;
    }
    // Must be set before LoadMods, which passes on whether the version is at least 110; ModLoad
    // later asks whether it is above 124. For 115 the first holds and the second does not.
    SourceVersion = int16_t(*version);
    LoadMods(-1);
}

// Copies the selected routines from the open source database into the program's own. Each is read
// and checked singly, so a damaged one is set aside with its reason and the others still go in.
void ExFrame::ModLoad() {
    if (!source_) {
        askMessage(QStringLiteral("No routines selected!"), QStringLiteral("0001011"));
        ExReset();
        return;
    }
    std::vector<exchange::RoutineRow> rows;
    QStringList refused;
    const std::vector<int> chosen = platform::ui::SelectedItems(ModList);
    const int selected = int(chosen.size());
    for (const int i : chosen) {
        std::optional<exchange::RoutineRow> row =
            exchange::ReadRoutine(*source_, !isSquareLine(ModList.List(i)), ModList.ItemData(i), SourceVersion > 124);
        if (!row) {
            // Without a row there is no name to quote, so it is cut from the list line.
            refused << QStringLiteral("'%1': it cannot be read (%2)").arg(ModList.List(i).mid(21).trimmed(), source_->lastErrorReason());
            continue;
        }
        QString why;
        if (!exchange::CheckImportedRoutine(*row, &why)) {
            refused << QStringLiteral("'%1': %2").arg(row->name.left(40), why);
            continue;
        }
        rows.push_back(*row);
    }
    // Tests the selection, not the rows: if three routines were chosen and all three refused, the
    // method must go on to the report that names them.
    if (selected == 0) {
        askMessage(QStringLiteral("No routines selected!"), QStringLiteral("0001011"));
        ExReset();
        return;
    }
    const QString hint = ModHint.Caption();
    const exchange::RoutineImport r =
        exchange::AddRoutines(*tables().connection(), rows, exchange::RoutineSource::Database, ask, importProgress());
    ModHint.setCaption(hint);
    // The editor is told only when at least one routine was really added.
    if (!r.failed && r.square + r.rectangle > 0) routinesChanged();
    QString report = r.failed ? QStringLiteral("Nothing was imported: ") + r.failure : addedReport(r);
    // The refused routines are named after a failed import as well as after a successful one.
    if (!refused.isEmpty())
        report += CrLf + CrLf + QStringLiteral("Not imported, damaged in the source:") + CrLf + refused.join(CrLf);
    askMessage(report, QStringLiteral("0001011"));
    ExReset();
}
