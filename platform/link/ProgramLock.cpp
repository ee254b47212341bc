#include "platform/link/ProgramLock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform::link {

const QStringList& InstallationPrograms() {
    static const QStringList list{"Velquorin", "VelquorinVoice1", "Velquorin3D", "Kelvanter"};
    return list;
}

QString ProgramLockPath(const QString& folder, const QString& program) {
    QString place = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (place.isEmpty()) place = QDir::tempPath();
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(20);
    return QDir(place).filePath(QStringLiteral("velquorin-%1-%2-%3.lock").arg(program).arg(::getuid()).arg(QString::fromLatin1(hash)));
}

ProgramLock::~ProgramLock() { release(); }

bool ProgramLock::acquire(const QString& folder, const QString& program, bool exclusive) {
    release();
    const QByteArray path = QFile::encodeName(ProgramLockPath(folder, program));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void ProgramLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);   // lets go of the lock
    fd_ = -1;
}

bool ProgramRunning(const QString& folder, const QString& program) {
    const QByteArray path = QFile::encodeName(ProgramLockPath(folder, program));
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;   // never started from there (or its file was cleaned away)
    const bool running = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return running;
}

QStringList RunningPrograms(const QStringList& folders) {
    QStringList running;
    for (const QString& program : InstallationPrograms())
        for (const QString& folder : folders)
            if (!folder.isEmpty() && ProgramRunning(folder, program) && !running.contains(program)) running << program;
    return running;
}

void HoldProgramLock(const QString& program) {
    static ProgramLock lock;
    lock.acquire(QCoreApplication::applicationDirPath(), program);
}

}  // namespace platform::link
