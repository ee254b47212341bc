#include "platform/db/Backup.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace platform {

bool backupDatabase(Connection& source, const QString& target, const QString& connectString, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    const QFileInfo info(target);
    if (!info.dir().exists()) return fail("folder does not exist");
    QString partPath;
    {
        QTemporaryFile part(info.dir().filePath(info.fileName() + ".part-XXXXXX"));
        part.setAutoRemove(false);
        if (!part.open()) return fail("cannot write in the folder");
        partPath = part.fileName();
    }
    QFile::remove(partPath);  // sqlite creates the file itself
    sqlite3* dest = nullptr;
    const QByteArray destName = QFile::encodeName(partPath);
    if (sqlite3_open_v2(destName.constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        if (dest) sqlite3_close(dest);
        QFile::remove(partPath);
        return fail("cannot create the copy");
    }
    const QByteArray key = passwordFromConnectString(connectString).toUtf8();
    if (!key.isEmpty()) sqlite3_key(dest, key.constData(), key.size());
    bool ok = false;
    if (sqlite3_backup* b = sqlite3_backup_init(dest, "main", source.handle(), "main")) {
        const int rc = sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        ok = rc == SQLITE_DONE;
    }
    const QString why = ok ? QString() : QString::fromUtf8(sqlite3_errmsg(dest));
    sqlite3_close(dest);
    if (!ok) {
        QFile::remove(partPath);
        return fail(why);
    }
    // rename() replaces an existing target in one step.
    if (std::rename(destName.constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(partPath);
        return fail("cannot put the copy in place");
    }
    return true;
}

}  // namespace platform
