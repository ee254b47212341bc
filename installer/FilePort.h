// The installer's files: every step that writes on the disk goes through this port, so that tests
// can make any single step fail and check that nothing of the user's was lost. A step that fails
// says why (the disk full, no permission, ...) in lastFailure.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace installer {

class FilePort {
public:
    virtual ~FilePort() = default;
    // ---- reading ----
    virtual bool exists(const QString& path) = 0;
    virtual bool folderExists(const QString& path) = 0;
    // The whole file when it exists and holds at most maxBytes.
    virtual bool read(const QString& path, qint64 maxBytes, QByteArray* content) = 0;
    virtual qint64 size(const QString& path) = 0;  // -1 when missing
    // Both files hold the same bytes (read piece by piece, whatever their size).
    virtual bool sameContent(const QString& a, const QString& b) = 0;
    // ---- writing (each call is one write step) ----
    virtual bool copy(const QString& from, const QString& to) = 0;   // the target must not exist
    virtual bool rename(const QString& from, const QString& to) = 0; // replaces the target at once
    virtual bool remove(const QString& path) = 0;
    virtual bool makePath(const QString& folder) = 0;
    virtual bool write(const QString& path, const QByteArray& content) = 0;  // a new file
    virtual bool makeUserOnly(const QString& path) = 0;  // read and write for its owner alone

    // Why the last write step that failed did not happen, in words for the user ("there is no
    // space left on the disk"); empty when not known.
    const QString& lastFailure() const { return failure_; }
    void clearFailure() { failure_.clear(); }
    void setFailure(const QString& reason) { failure_ = reason; }

    // Told the size of each piece a copy writes or a comparison reads, so that a long copy shows
    // its progress while it runs.
    std::function<void(qint64 bytes)> onBytes;

protected:
    void failedWith(int error);   // an errno value
    QString failure_;
};

// The reason of an errno value of a file operation, in words for the user.
QString diskReason(int error);

// The real disk.
class DiskFiles : public FilePort {
public:
    bool exists(const QString& path) override;
    bool folderExists(const QString& path) override;
    bool read(const QString& path, qint64 maxBytes, QByteArray* content) override;
    qint64 size(const QString& path) override;
    bool sameContent(const QString& a, const QString& b) override;
    bool copy(const QString& from, const QString& to) override;
    bool rename(const QString& from, const QString& to) override;
    bool remove(const QString& path) override;
    bool makePath(const QString& folder) override;
    bool write(const QString& path, const QByteArray& content) override;
    bool makeUserOnly(const QString& path) override;
};

// The disk, with write steps counted; the step numbered failAt (1-based) fails without writing.
// Tests use it to walk a failure through every write step of an installation.
class CountingFiles : public DiskFiles {
public:
    int failAt = 0;     // 0: nothing fails
    int steps = 0;      // write steps asked for so far
    bool copy(const QString& from, const QString& to) override;
    bool rename(const QString& from, const QString& to) override;
    bool remove(const QString& path) override;
    bool makePath(const QString& folder) override;
    bool write(const QString& path, const QByteArray& content) override;
    bool makeUserOnly(const QString& path) override;

private:
    bool next();
};

// The port the installer uses: the disk unless a test has put another in place.
FilePort& files();
void setFiles(FilePort* port);  // null: back to the disk

}  // namespace installer
