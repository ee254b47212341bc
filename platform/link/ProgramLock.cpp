#include "platform/link/ProgramLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace platform::link {

namespace {

// A shared lock is refused for the moment another process looks whether the program runs (it
// tries the exclusive lock and lets go at once): a few tries a millisecond apart get past that.
constexpr int SharedTries = 20;

int openForLock(const QString& path, bool create) {
    const QByteArray name = QFile::encodeName(path);
    // Readable by everybody, so that another user of a shared installation can lock it too (a lock
    // needs no write access).
    int fd = create ? ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644) : -1;
    if (fd >= 0) return fd;
    const int whyNot = errno;   // why it could not be made, which a caller may tell
    fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && create) errno = whyNot;
    return fd;
}

bool lockFd(int fd, bool exclusive) {
    for (int attempt = 0;; ++attempt) {
        if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (exclusive || attempt + 1 >= SharedTries) return false;
        const timespec pause{0, 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
}

// Some process holds a lock on the file at path.
bool lockedByOthers(const QString& path) {
    const int fd = openForLock(path, false);
    if (fd < 0) return false;   // never started from there (or its file was cleaned away)
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);   // lets go of the probe's lock at once when it got it
    return locked;
}

}  // namespace

const QStringList& InstallationPrograms() {
    static const QStringList list{"Velquorin", "VelquorinVoice1", "Velquorin3D", "Kelvanter"};
    return list;
}

QString ProgramLockPath(const QString& folder, const QString& program) {
    return QDir(folder).filePath(QStringLiteral(".%1.lock").arg(program));
}

ProgramLock::~ProgramLock() { release(); }

bool ProgramLock::acquire(const QString& folder, const QString& program, bool exclusive) {
    release();
    int fd = openForLock(ProgramLockPath(folder, program), true);
    // A folder the user may not write, without a lock file: the program's own executable.
    if (fd < 0 && !exclusive) fd = openForLock(QDir(folder).filePath(program), false);
    if (fd < 0) return false;
    if (!lockFd(fd, exclusive)) {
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
    return lockedByOthers(ProgramLockPath(folder, program)) || lockedByOthers(QDir(folder).filePath(program));
}

QStringList RunningPrograms(const QStringList& folders, bool withInstaller) {
    QStringList running;
    for (const QString& program : InstallationPrograms()) {
        if (!withInstaller && program == QLatin1String("Kelvanter")) continue;
        for (const QString& folder : folders)
            if (!folder.isEmpty() && !running.contains(program) && ProgramRunning(folder, program)) running << program;
    }
    return running;
}

void HoldProgramLock(const QString& program) {
    static ProgramLock lock;
    lock.acquire(QCoreApplication::applicationDirPath(), program);
}

}  // namespace platform::link
