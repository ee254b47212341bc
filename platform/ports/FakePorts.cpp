// The scriptable ports for tests.
#include "platform/ports/FakePorts.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString ScriptedFileDialog::next() { return answers.isEmpty() ? QString() : answers.takeFirst(); }

QString ScriptedFileDialog::showOpen(const FileDialogRequest& request) {
    shown.append({false, request});
    return next();
}

QString ScriptedFileDialog::showSave(const FileDialogRequest& request) {
    shown.append({true, request});
    return withDefaultExtension(next(), request.defaultExt);
}

bool FakeSound::playWave(const QString& path) {
    if (!existing.isEmpty() && !existing.contains(path)) return false;
    played << QStringLiteral("play:") + path;
    return true;
}

void FakeSpeech::say(const QString& text, Mode mode) {
    if (auto now = queue.say(text, mode)) started << *now;
}

void FakeSpeech::stop() {
    ++stops;
    queue.stop();
}

void FakeSpeech::finishCurrent() {
    if (auto next = queue.finished()) started << *next;
}

bool FakeProcesses::startDetached(const QString& program, const QStringList& arguments,
                                  const QString& workingFolder) {
    started.append({program, arguments, workingFolder});
    return result;
}

QString FakeFiles::clean(const QString& path) { return QDir::cleanPath(path); }

void FakeFiles::addFile(const QString& path, const QByteArray& content) {
    const QString p = clean(path);
    files.insert(p, content);
    makePath(QFileInfo(p).path());
}

bool FakeFiles::copy(const QString& from, const QString& to, bool overwrite) {
    const QString source = clean(from), target = clean(to);
    if (failCopies || !files.contains(source) || source == target || folders.contains(target))
        return false;
    if (files.contains(target) && !overwrite) return false;
    if (!folders.contains(QFileInfo(target).path())) return false;
    files.insert(target, files.value(source));
    return true;
}

bool FakeFiles::makePath(const QString& folder) {
    QString p = clean(folder);
    if (p.isEmpty() || files.contains(p)) return false;
    while (!p.isEmpty() && !folders.contains(p)) {
        folders.insert(p);
        const QString up = QFileInfo(p).path();
        if (up == p) break;
        p = up;
    }
    return true;
}

FakePorts::FakePorts(uint64_t startMs)
    : clock(startMs),
      prevClock_(&Ports::clock()),
      prevTimers_(&Ports::timerHost()),
      prevRandom_(&Ports::random()),
      prevDialog_(&Ports::fileDialog()),
      prevClipboard_(&Ports::clipboard()),
      prevSound_(&Ports::sound()),
      prevSpeech_(&Ports::speech()),
      prevProcesses_(&Ports::processes()),
      prevFiles_(&Ports::files()) {
    Ports::setClock(&clock);
    Ports::setTimerHost(&timers);
    Ports::setRandom(&random);
    Ports::setFileDialog(&fileDialog);
    Ports::setClipboard(&clipboard);
    Ports::setSound(&sound);
    Ports::setSpeech(&speech);
    Ports::setProcesses(&processes);
    Ports::setFiles(&files);
}

FakePorts::~FakePorts() {
    Ports::setClock(prevClock_);
    Ports::setTimerHost(prevTimers_);
    Ports::setRandom(prevRandom_);
    Ports::setFileDialog(prevDialog_);
    Ports::setClipboard(prevClipboard_);
    Ports::setSound(prevSound_);
    Ports::setSpeech(prevSpeech_);
    Ports::setProcesses(prevProcesses_);
    Ports::setFiles(prevFiles_);
}

}  // namespace platform
