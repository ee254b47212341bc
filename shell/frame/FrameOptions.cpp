#include "shell/frame/FrameOptions.h"

#include "platform/db/Backup.h"
#include "platform/db/ConnectString.h"
#include "platform/ports/Ports.h"
#include "shell/Globals.h"
#include "shell/StartupRules.h"
#include "shell/database/Tables.h"
#include "shell/frame/FrameAsk.h"
#include "shell/frame/UnsavedWork.h"

#include <QDir>
#include <QFileInfo>

namespace frame {

QString OptionWhat(int16_t OptID, const char* column) {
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

void Options::save(int16_t OptID, const char* column, const QVariant& value) {
    if (Started != -1) return;  // the controls that start-up fills must not write back
    auto& opt = tables().OptData;
    opt.setRecordSource("Options");
    const platform::ConnectionPtr& conn = opt.connection();
    // Options that cannot be read (a damaged page) cannot be written either: told, not skipped.
    if (!opt.Refresh()) {
        port_().reportUnstored(OptionWhat(OptID, column), conn ? conn->lastErrorReason() : opt.lastError());
        return;
    }
    Criteria = "OptID=" + QString::number(OptID);
    opt.FindFirst(Criteria);
    if (opt.NoMatch()) return;  // a missing row means the setting is not stored
    if (opt.Edit() && opt.setField(column, value) && opt.Update()) return;
    opt.CancelUpdate();
    port_().reportUnstored(OptionWhat(OptID, column), conn ? conn->lastErrorReason() : opt.lastError());
}

void Options::ValSave(int16_t OptID, const QVariant& value) { save(OptID, "Value", value); }

void Options::TxtSave(int16_t OptID, const QString& text) { save(OptID, "Text", text); }

void Options::StoreTopBar(int offset) {
    auto& opt = tables().OptData;
    opt.setRecordSource("Options");
    opt.Refresh();
    opt.FindFirst("OptID = 29");
    if (opt.NoMatch()) return;
    TopBarOffset = float(offset);
    if (!opt.Edit() || !opt.setField("Text", QString::number(offset)) || !opt.Update()) {
        opt.CancelUpdate();
        port_().reportUnstored(OptionWhat(29, "Text"),
                               opt.connection() ? opt.connection()->lastErrorReason() : opt.lastError());
    }
}

// ---- Backup and database switch ---------------------------------------------------------------------

void Options::MakeBackup() {
    if (ask("Make backup copy of database?", "9202124") != 6) return;
    if (!ProceedPastUnsavedWork()) return;
    Tables& db = tables();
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
        const QFileInfo t(target), d(db.DatabasePath);
        const bool same = t.exists() && d.exists() && t.canonicalFilePath() == d.canonicalFilePath();
        if (same || QDir::cleanPath(t.absoluteFilePath()) == QDir::cleanPath(d.absoluteFilePath())) {
            if (ask("You cannot backup the database on itself!\r\n\r\nRetry?", "2122123") == 6) continue;
            return;
        }
        QString error;
        if (!db.connection() ||
            !platform::backupDatabase(*db.connection(), target, ConnectString.isEmpty() ? platform::databaseConnectString() : ConnectString, &error)) {
            port_().systemBox("Error in Backup!", "Error in Backup!");
            return;
        }
        ask("The database has been backed up as\r\n\r\n" + target, "2121011");
        return;
    }
}

void Options::onMenOpenClick() {
    if (ask("The current database location is:\r\n\r\n" + tables().DatabasePath +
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
    Neighbours& start = port_();
    const std::optional<int> version = start.probeDatabaseVersion(chosen);
    const int v = version.value_or(-1);
    if (version && v > 125) {
        // The location is stored first: a path that cannot be stored switches nothing.
        if (!start.storeDatabaseLocation(chosen)) {
            start.restoreOptionCursor();
            return;
        }
        if (!start.switchDatabase(chosen)) {
            start.restoreOptionCursor();
            return;
        }
        ask("The new database location is:\r\n\r\n" + tables().DatabasePath, "1621011");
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
    start.restoreOptionCursor();
}

}  // namespace frame
