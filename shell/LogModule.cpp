#include "shell/LogModule.h"

#include "platform/db/BusyWatch.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Placement.h"
#include "shell/Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>

#include <map>
#include <memory>

namespace LogModule {

namespace {
QString g_programFolder;
std::map<int16_t, std::unique_ptr<QFile>>& openFiles() {
    static std::map<int16_t, std::unique_ptr<QFile>> files;
    return files;
}
}  // namespace

QString ProgramFolder() {
    if (!g_programFolder.isEmpty()) return g_programFolder;
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder) { g_programFolder = folder; }

QString resolve(const QString& path) { return QDir(ProgramFolder()).absoluteFilePath(path); }

bool isIllegalFileName(const QString& name) {
    for (QChar c : name)
        if (QStringLiteral(";<=>?[]* ").contains(c)) return true;
    return false;
}

int FileCheck(const QString& name, int16_t, int16_t, int16_t test) {
    FileExists = 0;
    if (isIllegalFileName(QFileInfo(name).fileName()) || name.trimmed().isEmpty()) return 64;
    // A link that loops is there but cannot be opened: the opening names the loop.
    const QString full = resolve(name);
    if (test != 0 && (QFileInfo(full).isFile() || !platform::SymlinkLoop(full).isEmpty())) FileExists = -1;
    return 0;
}

int systemBox(const QString& title, const QString& text, BoxButtons buttons) {
    if (MessageScript* s = MessageScript::active()) {
        s->shown.push_back({title, text});
        return s->answers.isEmpty() ? 0 : s->answers.takeFirst();
    }
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, platform::ui::dialogOwner());
    platform::ui::standInFront(box);
    switch (buttons) {
    case BoxButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case BoxButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case BoxButtons::RetryCancel: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return 1;
    case QMessageBox::Cancel: return 2;
    case QMessageBox::Retry: return 4;
    default: return 0;
    }
}

int16_t FileError(int16_t err) {
    QString text;
    switch (err) {
    case 52:
    case 64: text = "That filename is illegal."; break;
    case 54: text = "Can't open your file for that type of access."; break;
    case 55: text = "That file is already open."; break;
    case 57: text = "The disk is full."; break;
    case 62:
        text = QString("This file has a nonstandard end-of-file marker,") + "or an attempt was made to read beyond " +
               "the end-of-file marker.";
        break;
    case 68: text = "That device appears to be unavailable."; break;
    case 71: text = "The disk is not ready."; break;
    case 76: text = "That path doesn't exist."; break;
    default: return 3;
    }
    const int answer = systemBox("File Error", text, err == 68 ? BoxButtons::RetryCancel : BoxButtons::Ok);
    switch (answer) {
    case 1:
    case 2:
    case 3: return 2;
    case 4: return 0;
    case 5: return 1;
    default: return 3;
    }
}

namespace {

// One attempt at opening; returns the file number or an error number as a negative value.
int tryOpen(const QString& full, int16_t mode) {
    const QFileInfo info(full);
    if (isIllegalFileName(info.fileName()) || info.fileName().isEmpty()) return -64;
    if (!info.dir().exists()) return -76;
    for (const auto& [n, f] : openFiles())
        if (QFileInfo(f->fileName()) == info) return -55;
    auto f = std::make_unique<QFile>(full);
    QIODevice::OpenMode how;
    switch (mode) {
    case Output: how = QIODevice::WriteOnly | QIODevice::Truncate; break;
    case Input:
        if (!info.exists()) return -53;
        how = QIODevice::ReadOnly;
        break;
    case Append: how = QIODevice::WriteOnly | QIODevice::Append; break;
    case Random:
    case Binary: how = QIODevice::ReadWrite; break;
    default: return 0;
    }
    if (!f->open(how)) return -75;
    int16_t number = 1;
    while (openFiles().count(number)) ++number;
    openFiles()[number] = std::move(f);
    return number;
}

}  // namespace

int16_t OpenFile(const QString& path, int16_t mode, int16_t, int16_t ask) {
    const QString full = resolve(path);
    if (ask != 0 && mode == Output && QFileInfo(full).isFile()) {
        if (systemBox("Replace File?", "Replace contents of " + path + "?", BoxButtons::OkCancel) != 1) return 0;
    }
    for (;;) {
        const int r = tryOpen(full, mode);
        if (r >= 0) return int16_t(r);
        if (FileError(int16_t(-r)) != 0) return 0;
    }
}

QFile* file(int16_t number) {
    auto it = openFiles().find(number);
    return it == openFiles().end() ? nullptr : it->second.get();
}

void CloseFile(int16_t number) { openFiles().erase(number); }

void CloseAll() { openFiles().clear(); }

bool WriteWholeFile(const QString& path, const QByteArray& content) {
    QSaveFile out(resolve(path));
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(content) != content.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

}  // namespace LogModule
