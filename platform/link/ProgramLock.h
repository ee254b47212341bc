// The mark of a running program: each of the programs holds a shared lock on a file named after
// itself in the folder it runs from (".Velquorin.lock" beside Velquorin), for as long as it runs
// (the system lets go of it when the program ends in any way, a crash included). The lock lives
// with the installation, so every user and every login that runs it is seen, whatever its runtime
// folder. Where the lock file can be neither made nor opened (a folder the user may not write), the
// program locks its own executable instead. The installer asks whether a program of an
// installation runs before it replaces its files.
#pragma once

#include <QString>
#include <QStringList>

namespace platform::link {

// The programs of an installation, in the order they are named to the user.
const QStringList& InstallationPrograms();   // Velquorin, VelquorinVoice1, Velquorin3D, Kelvanter

// The lock file of `program` run from `folder`.
QString ProgramLockPath(const QString& folder, const QString& program);

class ProgramLock {
public:
    ProgramLock() = default;
    ~ProgramLock();
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;
    // Takes the lock: shared (any number of the same program may run) or exclusive (nobody
    // else may hold it; not waited for). False when it cannot be had.
    bool acquire(const QString& folder, const QString& program, bool exclusive = false);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Whether `program` of `folder` runs now (some process of any user holds its lock).
bool ProgramRunning(const QString& folder, const QString& program);
// The programs of InstallationPrograms() that run from any of the folders, each named once;
// without the installer when withInstaller is false (an installer that holds its own lock).
QStringList RunningPrograms(const QStringList& folders, bool withInstaller = true);

// Held by a program for its whole run, from the folder of its executable (start-up calls it once).
void HoldProgramLock(const QString& program);

}  // namespace platform::link
