// The real ports on Qt, and the registry of the installed implementations.
#include "platform/ports/RealPorts.h"

#include "platform/ui/Placement.h"

#include <cerrno>
#include <csignal>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QUrl>

#ifdef VQ_HAVE_MULTIMEDIA
#include <QSoundEffect>
#endif
#ifdef VQ_HAVE_TEXTTOSPEECH
#include <QTextToSpeech>
#endif

namespace platform {

// ---- filters ------------------------------------------------------------------------------------

QString qtFileFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    if (filter.trimmed().isEmpty() || parts.size() % 2 != 0) return QStringLiteral("All Files (*)");
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == "*.*") p = "*";
        }
        out << parts[i].trimmed() + " (" + patterns.join(' ') + ")";
    }
    return out.join(";;");
}

QString withDefaultExtension(const QString& path, const QString& ext) {
    if (path.isEmpty() || ext.isEmpty()) return path;
    if (!QFileInfo(path).suffix().isEmpty()) return path;
    return path + "." + (ext.startsWith('.') ? ext.mid(1) : ext);
}

// ---- file dialog --------------------------------------------------------------------------------

namespace {
QString startPath(const FileDialogRequest& r) {
    QString dir = QDir(r.initialDir).exists() ? r.initialDir : QDir::homePath();
    return r.fileName.isEmpty() ? dir : QDir(dir).filePath(QFileInfo(r.fileName).fileName());
}

// The dialog stands in front of the window that opens it, also of one that stays on top.
QString runFileDialog(const FileDialogRequest& r, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(ui::dialogOwner(), r.title, startPath(r), qtFileFilter(r.filter));
    ui::standInFront(dialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}
}  // namespace

QString QtFileDialog::showOpen(const FileDialogRequest& r) { return runFileDialog(r, QFileDialog::AcceptOpen); }

QString QtFileDialog::showSave(const FileDialogRequest& r) {
    return withDefaultExtension(runFileDialog(r, QFileDialog::AcceptSave), r.defaultExt);
}

// ---- clipboard ----------------------------------------------------------------------------------

void QtClipboard::clear() { QGuiApplication::clipboard()->clear(); }
void QtClipboard::setText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
QString QtClipboard::text() { return QGuiApplication::clipboard()->text(); }
void QtClipboard::setImage(const QImage& image) { QGuiApplication::clipboard()->setImage(image); }
QImage QtClipboard::image() { return QGuiApplication::clipboard()->image(); }

// ---- sound --------------------------------------------------------------------------------------

QtSound::QtSound() = default;

QtSound::~QtSound() {
#ifdef VQ_HAVE_MULTIMEDIA
    delete effect_.data();
#endif
}

void QtSound::beep() { QApplication::beep(); }

bool QtSound::playWave(const QString& path) {
    if (!QFileInfo(path).isFile()) return false;
#ifdef VQ_HAVE_MULTIMEDIA
    if (!effect_) effect_ = new QSoundEffect(QCoreApplication::instance());
    effect_->stop();
    effect_->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    effect_->play();  // without an audio device this plays nothing
#endif
    return true;
}

// ---- speech -------------------------------------------------------------------------------------

QtSpeech::QtSpeech() = default;

QtSpeech::~QtSpeech() {
#ifdef VQ_HAVE_TEXTTOSPEECH
    delete tts_.data();
#endif
}

bool QtSpeech::engine() {
#ifdef VQ_HAVE_TEXTTOSPEECH
    if (failed_) return false;
    if (!tts_) {
        tts_ = new QTextToSpeech(QCoreApplication::instance());
        QObject::connect(tts_.data(), &QTextToSpeech::stateChanged, tts_.data(), [this](QTextToSpeech::State s) {
            if (s == QTextToSpeech::Ready) {
                if (auto next = queue_.finished()) start(*next);
            } else if (s == QTextToSpeech::Error) {
                queue_.stop();  // no engine or no audio device: stay quiet
            }
        });
    }
    if (tts_->state() == QTextToSpeech::Error) {
        failed_ = true;
        queue_.stop();
        return false;
    }
    return true;
#else
    return false;
#endif
}

QString QtSpeech::engineName() const {
#ifdef VQ_HAVE_TEXTTOSPEECH
    if (tts_) return tts_->engine();
#endif
    return QString();
}

void QtSpeech::start(const QString& text) {
#ifdef VQ_HAVE_TEXTTOSPEECH
    if (tts_) tts_->say(text);
#endif
}

void QtSpeech::say(const QString& text, Mode mode) {
    if (!engine()) return;
    if (auto now = queue_.say(text, mode)) start(*now);
}

void QtSpeech::stop() {
    queue_.stop();
#ifdef VQ_HAVE_TEXTTOSPEECH
    if (tts_) tts_->stop();
#endif
}

// ---- processes ----------------------------------------------------------------------------------

bool QtProcesses::startDetached(const QString& program, const QStringList& arguments,
                                const QString& workingFolder) {
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable()) return false;
    const QString folder = workingFolder.isEmpty() ? info.absolutePath() : workingFolder;
    return QProcess::startDetached(info.absoluteFilePath(), arguments, folder);
}

qint64 QtProcesses::startWithId(const QString& program, const QStringList& arguments,
                                const QString& workingFolder) {
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable()) return 0;
    const QString folder = workingFolder.isEmpty() ? info.absolutePath() : workingFolder;
    qint64 pid = 0;
    if (!QProcess::startDetached(info.absoluteFilePath(), arguments, folder, &pid)) return 0;
    return pid > 0 ? pid : 0;
}

bool QtProcesses::running(qint64 processId) {
    if (processId <= 0 || processId != qint64(pid_t(processId))) return false;
    // Signal 0 only asks whether the process exists (EPERM: it does, under another user).
    return ::kill(pid_t(processId), 0) == 0 || errno == EPERM;
}

// ---- files --------------------------------------------------------------------------------------

bool DiskFiles::fileExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }
bool DiskFiles::folderExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

bool DiskFiles::copy(const QString& from, const QString& to, bool overwrite) {
    const QFileInfo source(from), target(to);
    if (!source.isFile() || to.isEmpty() || target.isDir()) return false;
    if (target.exists()) {
        if (!overwrite) return false;
        if (source.canonicalFilePath() == target.canonicalFilePath()) return false;
    }
    // Copy beside the target first, so that a failed copy leaves the old target whole.
    const QString part = to + ".part";
    QFile::remove(part);
    if (!QFile::copy(from, part)) {
        QFile::remove(part);
        return false;
    }
    if (target.exists() && !QFile::remove(to)) {
        QFile::remove(part);
        return false;
    }
    if (!QFile::rename(part, to)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

bool DiskFiles::makePath(const QString& folder) {
    if (folder.isEmpty()) return false;
    return QDir().mkpath(folder) && QFileInfo(folder).isDir();
}

bool DiskFiles::remove(const QString& path) { return QFileInfo(path).isFile() && QFile::remove(path); }

bool DiskFiles::readFile(const QString& path, qint64 maxBytes, QByteArray* content, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) return fail(QStringLiteral("the file does not exist"));
    if (!info.isFile()) return fail(QStringLiteral("it is not a file"));
    if (info.size() > maxBytes) return fail(QStringLiteral("the file is too large"));
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return fail(QStringLiteral("no permission to read the file"));
    // Read at most one byte more than allowed: a file that grew meanwhile is still refused.
    const QByteArray data = in.read(maxBytes + 1);
    if (in.error() != QFileDevice::NoError) return fail(QStringLiteral("the file cannot be read"));
    if (data.size() > maxBytes) return fail(QStringLiteral("the file is too large"));
    if (content) *content = data;
    return true;
}

bool DiskFiles::writeFile(const QString& path, const QByteArray& content, QString* error) {
    QSaveFile out(path);
    if (path.isEmpty() || !out.open(QIODevice::WriteOnly)) {
        if (error) *error = out.errorString();
        return false;
    }
    if (out.write(content) != content.size()) {
        if (error) *error = out.errorString();
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        if (error) *error = out.errorString();
        return false;
    }
    return true;
}

bool DiskFiles::folderWritable(const QString& folder) {
    const QFileInfo info(folder);
    return !folder.isEmpty() && info.isDir() && info.isWritable();
}

// ---- registry -----------------------------------------------------------------------------------

namespace {
template <class Interface, class Real> struct Slot {
    Interface* installed = nullptr;
    Interface& get() {
        if (installed) return *installed;
        static Real real;
        return real;
    }
};

Slot<Clock, RealClock> clockSlot;
Slot<TimerHost, QtTimerHost> timerSlot;
Slot<Random, SeededRandom> randomSlot;
Slot<FileDialog, QtFileDialog> dialogSlot;
Slot<Clipboard, QtClipboard> clipboardSlot;
Slot<Sound, QtSound> soundSlot;
Slot<Speech, QtSpeech> speechSlot;
Slot<Processes, QtProcesses> processSlot;
Slot<Files, DiskFiles> filesSlot;
Slot<Printer, QtPrinter> printerSlot;
}  // namespace

Clock& Ports::clock() { return clockSlot.get(); }
TimerHost& Ports::timerHost() { return timerSlot.get(); }
Random& Ports::random() { return randomSlot.get(); }
FileDialog& Ports::fileDialog() { return dialogSlot.get(); }
Clipboard& Ports::clipboard() { return clipboardSlot.get(); }
Sound& Ports::sound() { return soundSlot.get(); }
Speech& Ports::speech() { return speechSlot.get(); }
Processes& Ports::processes() { return processSlot.get(); }
Files& Ports::files() { return filesSlot.get(); }
Printer& Ports::printer() { return printerSlot.get(); }

void Ports::setClock(Clock* c) { clockSlot.installed = c; }
void Ports::setTimerHost(TimerHost* h) { timerSlot.installed = h; }
void Ports::setRandom(Random* r) { randomSlot.installed = r; }
void Ports::setFileDialog(FileDialog* d) { dialogSlot.installed = d; }
void Ports::setClipboard(Clipboard* c) { clipboardSlot.installed = c; }
void Ports::setSound(Sound* s) { soundSlot.installed = s; }
void Ports::setSpeech(Speech* s) { speechSlot.installed = s; }
void Ports::setProcesses(Processes* p) { processSlot.installed = p; }
void Ports::setFiles(Files* f) { filesSlot.installed = f; }
void Ports::setPrinter(Printer* p) { printerSlot.installed = p; }

}  // namespace platform
