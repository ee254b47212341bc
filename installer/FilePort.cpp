#include "installer/FilePort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace installer {

QString diskReason(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("there is no space left on the disk");
    case EACCES:
    case EPERM: return QStringLiteral("there is no permission to write it");
    case EROFS: return QStringLiteral("the disk is read-only");
    case ETXTBSY:
    case EBUSY: return QStringLiteral("it is in use by a running program");
    case ENOENT: return QStringLiteral("it does not exist");
    case EIO: return QStringLiteral("the disk could not be read or written (input/output error)");
    case EEXIST: return QStringLiteral("a file of that name is in the way");
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

void FilePort::failedWith(int error) { failure_ = diskReason(error); }

namespace {
constexpr qint64 Piece = qint64(1) << 20;   // bytes read or written at a time

bool writeAll(int fd, const char* data, qint64 bytes) {
    while (bytes > 0) {
        const ssize_t n = ::write(fd, data, size_t(bytes));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        bytes -= n;
    }
    return true;
}
}  // namespace

bool DiskFiles::exists(const QString& path) { return QFileInfo(path).isFile(); }
bool DiskFiles::folderExists(const QString& path) { return QFileInfo(path).isDir(); }

bool DiskFiles::read(const QString& path, qint64 maxBytes, QByteArray* content) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > maxBytes) return false;
    *content = f.read(maxBytes + 1);
    return content->size() <= maxBytes && f.error() == QFile::NoError;
}

qint64 DiskFiles::size(const QString& path) {
    QFileInfo fi(path);
    return fi.isFile() ? fi.size() : -1;
}

bool DiskFiles::sameContent(const QString& a, const QString& b) {
    QFile x(a), y(b);
    if (!x.open(QIODevice::ReadOnly) || !y.open(QIODevice::ReadOnly) || x.size() != y.size()) return false;
    for (;;) {
        const QByteArray p = x.read(Piece), q = y.read(Piece);
        if (p != q || x.error() != QFile::NoError || y.error() != QFile::NoError) return false;
        if (onBytes && !p.isEmpty()) onBytes(p.size());
        if (p.isEmpty()) return x.atEnd() && y.atEnd();
    }
}

bool DiskFiles::copy(const QString& from, const QString& to) {
    failure_.clear();
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        failure_ = QStringLiteral("its original cannot be read (") + diskReason(errno) + ')';
        return false;
    }
    struct stat st {};
    ::fstat(in, &st);
    // Made for its owner alone; the original's permissions are put on it once it is whole.
    const QByteArray target = QFile::encodeName(to);
    const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (out < 0) {
        failedWith(errno);
        ::close(in);
        return false;
    }
    std::vector<char> buffer(Piece);
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            break;
        }
        if (n == 0) break;
        if (!writeAll(out, buffer.data(), n)) {
            error = errno;
            break;
        }
        if (onBytes) onBytes(n);
    }
    if (!error && ::fchmod(out, st.st_mode & 07777) != 0) error = errno;
    if (::close(out) != 0 && !error) error = errno;
    ::close(in);
    if (error) {
        failedWith(error);
        ::unlink(target.constData());
        return false;
    }
    return true;
}

bool DiskFiles::rename(const QString& from, const QString& to) {
    failure_.clear();
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    failedWith(errno);
    return false;
}

bool DiskFiles::remove(const QString& path) {
    failure_.clear();
    if (::unlink(QFile::encodeName(path).constData()) == 0) return true;
    failedWith(errno);
    return false;
}

bool DiskFiles::makePath(const QString& folder) {
    failure_.clear();
    errno = 0;
    if (QDir().mkpath(folder)) return true;
    failedWith(errno ? errno : EACCES);
    return false;
}

bool DiskFiles::write(const QString& path, const QByteArray& content) {
    failure_.clear();
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        failedWith(errno);
        return false;
    }
    int error = writeAll(fd, content.constData(), content.size()) ? 0 : errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (error) {
        failedWith(error);
        ::unlink(name.constData());
        return false;
    }
    return true;
}

bool DiskFiles::makeUserOnly(const QString& path) {
    failure_.clear();
    if (::chmod(QFile::encodeName(path).constData(), S_IRUSR | S_IWUSR) == 0) return true;
    failedWith(errno);
    return false;
}

bool CountingFiles::next() {
    if (++steps != failAt) return true;
    failedWith(EIO);
    return false;
}

bool CountingFiles::copy(const QString& from, const QString& to) { return next() && DiskFiles::copy(from, to); }
bool CountingFiles::rename(const QString& from, const QString& to) { return next() && DiskFiles::rename(from, to); }
bool CountingFiles::remove(const QString& path) { return next() && DiskFiles::remove(path); }
bool CountingFiles::makePath(const QString& folder) { return next() && DiskFiles::makePath(folder); }
bool CountingFiles::write(const QString& path, const QByteArray& content) { return next() && DiskFiles::write(path, content); }
bool CountingFiles::makeUserOnly(const QString& path) { return next() && DiskFiles::makeUserOnly(path); }

namespace {
DiskFiles disk;
FilePort* current = &disk;
}  // namespace

FilePort& files() { return *current; }
void setFiles(FilePort* port) { current = port ? port : &disk; }

}  // namespace installer
