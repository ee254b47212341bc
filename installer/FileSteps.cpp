#include "installer/FileSteps.h"

#include "installer/FilePort.h"
#include "platform/link/ProgramLock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>

namespace installer {

namespace {

const QString Staged = QStringLiteral(".kvnew");
const QString Copying = QStringLiteral(".kvtmp");
// Beside the backups from the moment they are complete until the run has told the user it is done:
// a line "backup<TAB>original<TAB>backup" for each backup, "staged<TAB>file" for each new file
// waiting beside its target, and the steps that follow the replacement ("move", "copy", "drop",
// "rmdir", "desktop"). Its presence at the start of a run says that the run before was cut off:
// while a staged file is left the replacement is rolled back, else that run is completed.
const QString RunJournal = QStringLiteral("install.kvrun");

QString join(const QString& folder, const QString& name) { return QDir(folder).filePath(name); }

struct Step {
    QString source;  // the verified staged copy
    QString target;
    bool required;
};

struct Saved {
    QString original;
    QString backup;
};

// A step after the replacement: kind and its one or two paths.
struct After {
    QString kind, a, b;
};

struct Journal {
    QList<Saved> saves;
    QStringList staged;
    QList<After> after;
};

QByteArray journalText(const Journal& j) {
    QByteArray out;
    auto line = [&out](const QStringList& fields) { out += fields.join('\t').toUtf8() + '\n'; };
    for (const Saved& s : j.saves) line({"backup", s.original, s.backup});
    for (const QString& s : j.staged) line({"staged", s});
    for (const After& a : j.after) line(a.b.isEmpty() ? QStringList{a.kind, a.a} : QStringList{a.kind, a.a, a.b});
    return out;
}

std::optional<Journal> readJournal(const QString& path) {
    QByteArray text;
    if (!files().read(path, 1 << 20, &text)) return std::nullopt;
    Journal j;
    for (const QByteArray& raw : text.split('\n')) {
        const QStringList f = QString::fromUtf8(raw).split('\t');
        if (f.size() == 3 && f[0] == u"backup") j.saves.append({f[1], f[2]});
        else if (f.size() == 2 && f[0] == u"staged") j.staged << f[1];
        else if (f.size() >= 2 && !f[0].isEmpty()) j.after.append({f[0], f[1], f.size() > 2 ? f[2] : QString()});
    }
    return j;
}

QString absolute(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

bool writeDesktopEntry(const QString& desktopFolder, const QString& destFolder) {
    FilePort& f = files();
    if (desktopFolder.isEmpty() || !(f.folderExists(desktopFolder) || f.makePath(desktopFolder))) return false;
    const QString entry = join(desktopFolder, "velquorin.desktop");
    const QString staged = entry + Staged;
    // A run cut off before its rename left its staged entry: it is written anew.
    if (f.exists(staged) && !f.remove(staged)) return false;
    if (!f.write(staged, desktopEntry(destFolder))) return false;
    if (f.rename(staged, entry)) return true;
    const QString reason = f.lastFailure();
    f.remove(staged);
    f.setFailure(reason);
    return false;
}

QString because() {
    const QString reason = files().lastFailure();
    return reason.isEmpty() ? QString() : " (" + reason + ')';
}

// The steps after the replacement. Each can be run again over what a run cut off in its middle
// left; what they remove is in Backup/. What could not be done, in words for the user.
QStringList runAfterSteps(const QList<After>& steps, const QString& destFolder) {
    FilePort& f = files();
    QStringList notDone;
    for (const After& s : steps) {
        f.clearFailure();
        if (s.kind == u"move") {
            if (!f.exists(s.a)) continue;
            // The cut-off run may have made its copy already; another file there is kept.
            const bool copied = (f.exists(s.b) && sameBytes(s.a, s.b)) ||
                                (keepEarlierBackup(s.b, nullptr) && verifiedCopy(s.a, s.b));
            if (!copied || !f.remove(s.a)) notDone << s.a + " could not be moved to " + s.b + because();
        } else if (s.kind == u"copy") {
            if (f.exists(s.a) && !verifiedCopy(s.a, s.b)) notDone << s.a + " could not be copied to " + s.b + because();
        } else if (s.kind == u"drop") {
            if (f.exists(s.a)) f.remove(s.a);
        } else if (s.kind == u"rmdir") {
            QDir().rmdir(s.a);   // stays while it holds other files of the user
        } else if (s.kind == u"desktop") {
            if (!writeDesktopEntry(s.a, destFolder))
                notDone << "the desktop entry " + join(s.a, "velquorin.desktop") + " could not be written" + because();
        }
    }
    return notDone;
}

}  // namespace

QString runJournalPath(const QString& destFolder) { return join(join(destFolder, "Backup"), RunJournal); }

const QList<ReleaseFile>& releaseFiles() {
    static const QList<ReleaseFile> list{
        {"VelquorinTEMP", "Velquorin", true},
        {NewDatabaseName, DatabaseName, true},
        {"VelquorinVoice1TEMP", "VelquorinVoice1", true},
        {"Velquorin3DTEMP", "Velquorin3D", true},
        {"errorTEMP.wav", "error.wav", false},
        {"VoiceAliasTEMP.vvf", "Modules/VoiceAlias.vvf", false},
        {"backupTEMP.txt", "Backup/backup.txt", false},
        {"SquareTEMP.png", "Square.png", false},
        {"HelpTEMP.pdf", "Help.pdf", false},
    };
    return list;
}

const QStringList& installationFiles() {
    static const QStringList list{"Velquorin", "Callbase.dat", "VelquorinVoice1", "Velquorin3D"};
    return list;
}

bool sameBytes(const QString& a, const QString& b) { return files().sameContent(a, b); }

QString adviceFor(const QString& reason) {
    if (reason.contains("no space")) return QStringLiteral("Make room on the disk, then try again.");
    if (reason.contains("permission") || reason.contains("read-only"))
        return QStringLiteral("Give yourself the right to write there, then try again.");
    if (reason.contains("in use")) return QStringLiteral("Make sure all Velquorin applications are closed.");
    return {};
}

// Copies under a temporary name and verifies; the caller renames. Leaves nothing on failure; the
// port's lastFailure keeps the reason.
static bool stageCopy(const QString& from, const QString& temp, bool userOnly = false) {
    FilePort& f = files();
    f.clearFailure();
    if (f.exists(temp) && !f.remove(temp)) return false;
    if (!f.copy(from, temp)) return false;
    QString reason;
    if (!sameBytes(from, temp)) reason = QStringLiteral("the copy could not be read back as it was written");
    else if (userOnly && !f.makeUserOnly(temp)) reason = f.lastFailure();
    else return true;
    f.remove(temp);
    f.setFailure(reason);
    return false;
}

bool verifiedCopy(const QString& from, const QString& to, bool userOnly) {
    const QString temp = to + Copying;
    if (!stageCopy(from, temp, userOnly)) return false;
    if (!files().rename(temp, to)) {
        const QString reason = files().lastFailure();
        files().remove(temp);
        files().setFailure(reason);
        return false;
    }
    return true;
}

QByteArray desktopEntry(const QString& folder) {
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Velquorin\n"
                                  "Comment=Square dance calling workbench\n");
    auto quoted = [](QString s) {
        s.replace('\\', "\\\\").replace('"', "\\\"").replace('`', "\\`").replace('$', "\\$");
        return '"' + s + '"';
    };
    text += "Exec=" + quoted(join(folder, ProgramName)) + '\n';
    text += "Path=" + folder + '\n';
    text += "Icon=" + join(folder, "Square.png") + '\n';
    text += "Terminal=false\nCategories=Education;\n";
    return text.toUtf8();
}

QStringList stagingLeftovers(const ReplaceInput& in) {
    QStringList found;
    QStringList folders{in.destFolder, join(in.destFolder, "Backup"), join(in.destFolder, "Modules")};
    if (!in.sourceFolder.isEmpty()) folders << in.sourceFolder;
    if (in.remoteDb && !in.remoteFolder.isEmpty()) folders << in.remoteFolder;
    if (!in.desktopFolder.isEmpty()) folders << in.desktopFolder;
    QSet<QString> seen;
    for (const QString& folder : folders) {
        const QString absolute = QDir(folder).absolutePath();
        if (folder.isEmpty() || seen.contains(absolute)) continue;
        seen.insert(absolute);
        const QDir dir(folder);
        for (const QString& name : dir.entryList({"*" + Staged, "*" + Copying}, QDir::Files | QDir::Hidden | QDir::System))
            found << dir.filePath(name);
    }
    return found;
}

qint64 clearLeftovers(const QStringList& folders) {
    qint64 bytes = 0;
    QSet<QString> seen;
    for (const QString& place : folders) {
        if (place.isEmpty()) continue;
        for (const QString& folder : {place, join(place, "Backup"), join(place, "Modules")}) {
            const QString absolute = QDir(folder).absolutePath();
            if (seen.contains(absolute) || !files().folderExists(folder)) continue;
            seen.insert(absolute);
            const QDir dir(folder);
            const QStringList names = dir.entryList({"*" + Staged, "*" + Copying, QString("*") + MigrationSuffix,
                                                     QString("*") + MigrationSuffix + "-journal"},
                                                    QDir::Files | QDir::Hidden | QDir::System);
            for (const QString& name : names) {
                const qint64 size = files().size(dir.filePath(name));
                if (files().remove(dir.filePath(name))) bytes += qMax<qint64>(0, size);
            }
        }
    }
    return bytes;
}

bool keepEarlierBackup(const QString& path, QString* keptAs) {
    FilePort& f = files();
    if (keptAs) keptAs->clear();
    if (!f.exists(path)) return true;
    const QFileInfo info(path);
    const QString stamp = info.lastModified().toString("yyyy-MM-dd-HHmm");
    for (int n = 1; n < 1000; ++n) {
        const QString folder = join(info.absolutePath(), n == 1 ? stamp : stamp + '-' + QString::number(n));
        const QString target = join(folder, info.fileName());
        if (QFileInfo::exists(target) || (QFileInfo::exists(folder) && !f.folderExists(folder))) continue;
        if (!f.folderExists(folder) && !f.makePath(folder)) return false;
        if (!f.rename(path, target)) return false;
        if (keptAs) *keptAs = target;
        return true;
    }
    f.setFailure(QStringLiteral("there is no free name for it"));
    return false;
}

QStringList missingFromRelease(const QString& releaseFolder, const QStringList& installFolders) {
    QStringList missing;
    for (const ReleaseFile& file : releaseFiles()) {
        if (!file.required || files().exists(join(releaseFolder, file.releaseName))) continue;
        bool installed = file.finalName == ProgramName || file.finalName == DatabaseName;
        for (const QString& folder : installFolders)
            if (!folder.isEmpty() && files().exists(join(folder, file.finalName))) installed = true;
        if (installed) missing << file.releaseName;
    }
    return missing;
}

Interrupted finishInterruptedRun(const QString& destFolder, QStringList* restored) {
    FilePort& f = files();
    const QString path = runJournalPath(destFolder);
    if (!f.exists(path)) return Interrupted::None;
    const std::optional<Journal> journal = readJournal(path);
    if (!journal) return Interrupted::Failed;
    // A run whose new files were all in place (none of its staged files is left) had completed
    // its replacement: it is not undone, and its backup stays until it has been reported.
    bool replacing = false;
    for (const QString& staged : journal->staged)
        if (f.exists(staged)) replacing = true;
    if (!replacing) return Interrupted::Completed;
    // Every original back as it was before that run: its backup is the verified copy.
    for (const Saved& s : journal->saves) {
        if (!f.exists(s.backup)) return Interrupted::Failed;
        if (f.exists(s.original) && sameBytes(s.original, s.backup)) continue;
        if (!verifiedCopy(s.backup, s.original)) return Interrupted::Failed;
        if (restored) restored->append(s.original);
    }
    // A new file whose target did not exist before that run (it has no backup) goes again.
    for (const QString& staged : journal->staged) {
        if (f.exists(staged)) f.remove(staged);
        const QString target = staged.chopped(Staged.size());
        bool saved = false;
        for (const Saved& s : journal->saves)
            if (s.original == target) saved = true;
        if (!saved && staged.endsWith(Staged) && f.exists(target) && !f.remove(target)) return Interrupted::Failed;
    }
    return f.remove(path) ? Interrupted::RolledBack : Interrupted::Failed;
}

QStringList completeRun(const QString& destFolder) {
    if (const std::optional<Journal> journal = readJournal(runJournalPath(destFolder)))
        return runAfterSteps(journal->after, destFolder);
    return {};
}

void endRun(const QString& destFolder) {
    const QString path = runJournalPath(destFolder);
    if (files().exists(path)) files().remove(path);
}

ReplaceResult replaceFiles(const ReplaceInput& in, const Ask& ask) {
    FilePort& f = files();
    ReplaceResult r;
    const QString backupFolder = join(in.destFolder, "Backup");
    auto failed = [&](const QString& file) {
        r.failedFile = file;
        r.failedReason = f.lastFailure().isEmpty() ? QStringLiteral("the reason is not known") : f.lastFailure();
    };
    // "<file>: <reason>.<advice>" for the messages of a failed step.
    auto why = [&] {
        const QString advice = adviceFor(r.failedReason);
        return "\r\n" + r.failedFile + ":\r\n" + r.failedReason + '.' + (advice.isEmpty() ? QString() : ' ' + advice);
    };
    auto names = [](const QStringList& paths) {
        QStringList out;
        for (const QString& p : paths) out << QFileInfo(p).fileName();
        return out.join(", ");
    };

    // A release that lacks a program the installation has would leave the old one beside the new
    // ones: refused before anything is touched.
    {
        QStringList folders{in.destFolder, in.sourceFolder};
        const QStringList missing = missingFromRelease(in.releaseFolder, folders);
        if (!missing.isEmpty()) {
            r.failedFile = in.releaseFolder;
            r.failedReason = (missing.size() == 1 ? QStringLiteral("this file is missing from the release: ")
                                                  : QStringLiteral("these files are missing from the release: ")) +
                             missing.join(", ");
            ask("A new Velquorin file could not be installed." + why() + "\r\n\r\nNothing was changed.", "0051011");
            r.replaceFailed = r.setupError = true;
            return r;
        }
    }

    // 0. No program of the installation may run while its files are replaced, nor a second
    // installer; what a run cut off before left behind is cleared first.
    if (!f.folderExists(in.destFolder) && !f.makePath(in.destFolder)) {
        failed(in.destFolder);
        ask("A new Velquorin file could not be installed." + why() + "\r\n\r\nSee error message at the end of installation.",
            "0051011");
        r.replaceFailed = r.setupError = true;
        return r;
    }
    QStringList folders{in.destFolder, in.sourceFolder};
    if (in.remoteDb) folders << in.remoteFolder;
    platform::link::ProgramLock ownLock;
    platform::link::ProgramLock& installing = in.installerLock ? *in.installerLock : ownLock;
    for (;;) {
        QStringList running = platform::link::RunningPrograms(folders, false);
        const bool locked = installing.held() || installing.acquire(in.destFolder, "Kelvanter", true);
        if (!locked) running << QStringLiteral("Kelvanter");
        if (running.isEmpty()) break;
        if (ask("Velquorin files cannot be replaced while these programs run: " + running.join(", ") +
                    ".\r\n\r\nMake sure all Velquorin applications are closed before you try again!",
                "0131031") != 1) {
            r.replaceFailed = true;
            r.setupError = true;
            r.running = running;
            return r;
        }
    }
    QStringList restored;
    const Interrupted earlier = finishInterruptedRun(in.destFolder, &restored);
    if (earlier == Interrupted::Failed || earlier == Interrupted::Completed) {
        ask("An earlier installation in " + in.destFolder + " was interrupted and its files could not be restored from " +
                backupFolder + ". Nothing was changed; the files of that installation are kept there.",
            "0051011");
        r.replaceFailed = true;
        r.setupError = true;
        return r;
    }
    if (earlier == Interrupted::RolledBack && !restored.isEmpty())
        ask("An earlier installation in " + in.destFolder + " was interrupted. Setup has put back the files it had "
                "replaced, from " + backupFolder + ": " + names(restored) + '.',
            "0011011");
    for (const QString& leftover : stagingLeftovers(in)) f.remove(leftover);

    QList<Step> steps;
    auto dropStaged = [&] {
        for (const Step& s : steps) f.remove(s.source);
    };
    auto giveUp = [&] {
        dropStaged();
        r.replaceFailed = true;
        r.setupError = true;
        return r;
    };
    // The bar counts bytes: each file is copied and read back once, staged and backed up.
    qint64 done = 0, total = 0;
    QString step;
    auto tell = [&](const QString& what) {
        step = what;
        if (in.progress) in.progress(what, done, total);
    };
    struct Counting {
        FilePort& port;
        ~Counting() { port.onBytes = nullptr; }
    } counting{f};
    f.onBytes = [&](qint64 bytes) {
        done += bytes;
        if (in.progress) in.progress(step, std::min(done, total), total);
    };

    // 1. The folders.
    for (const QString& folder : {in.destFolder, backupFolder, join(in.destFolder, "Modules")})
        if (!f.folderExists(folder) && !f.makePath(folder)) {
            failed(folder);
            ask("A new Velquorin file could not be installed." + why() +
                    "\r\n\r\nSee error message at the end of installation.",
                "0051011");
            return giveUp();
        }

    // 2. What goes where, and what is backed up: everything this run replaces or deletes.
    struct Planned {
        QString from, target;
        bool required, database;
    };
    QList<Planned> planned;
    for (const ReleaseFile& file : releaseFiles()) {
        QString from = join(in.releaseFolder, file.releaseName);
        QString target = join(in.destFolder, file.finalName);
        const bool database = file.finalName == DatabaseName;
        if (database) {
            if (!in.newDatabase.isEmpty()) from = in.newDatabase;
            if (in.remoteDb) target = join(in.remoteFolder, DatabaseName);
        }
        if (!f.exists(from)) {
            if (database) {   // the migrated copy is gone
                r.failedFile = from;
                r.failedReason = QStringLiteral("it is missing");
                ask("A new Velquorin file could not be installed." + why() + "\r\n\r\nNothing was changed.", "0051011");
                return giveUp();
            }
            continue;   // a companion program neither the release nor the installation has
        }
        planned.append({from, target, file.required, database});
        total += 2 * qMax<qint64>(0, f.size(from));
    }
    QList<Saved> saves;
    QSet<QString> backupNames;
    auto plan = [&](const QString& original, const QString& name) {
        if (!f.exists(original)) return;
        for (const Saved& s : saves)
            if (absolute(s.original) == absolute(original)) return;
        QString backup = join(backupFolder, name);
        while (backupNames.contains(backup)) backup += ".old";
        backupNames.insert(backup);
        saves.append({original, backup});
        total += 2 * qMax<qint64>(0, f.size(original));
    };
    const bool moving = !in.sourceFolder.isEmpty() &&
                        QDir(in.sourceFolder).absolutePath() != QDir(in.destFolder).absolutePath();
    if (!in.sourceFolder.isEmpty()) {
        for (const QString& name : installationFiles()) {
            if (name == DatabaseName && in.remoteDb) plan(join(in.remoteFolder, name), name);
            else plan(join(in.sourceFolder, name), name);
        }
        if (in.dropBaseLoc || moving) plan(join(in.sourceFolder, BaseLocName), BaseLocName);
    }
    for (const Planned& p : planned) {
        if (p.target.startsWith(backupFolder + '/')) continue;  // the release's own note
        plan(p.target, QFileInfo(p.target).fileName());
    }
    total += 1;   // putting the new files in place

    // 3. Stage every new file beside its target, verified.
    bool requiredMissing = false;
    for (const Planned& p : planned) {
        tell("Copying the new files: " + QFileInfo(p.target).fileName());
        const QString staged = p.target + Staged;
        const qint64 expected = done + 2 * qMax<qint64>(0, f.size(p.from));
        if (stageCopy(p.from, staged)) {
            // The installed database keeps the permissions of the one it replaces.
            if (p.database && f.exists(p.target)) QFile::setPermissions(staged, QFileInfo(p.target).permissions());
            steps.append({staged, p.target, p.required});
        } else if (p.required) {
            requiredMissing = true;
            if (r.failedFile.isEmpty()) failed(p.target);   // the first that failed is named
        }
        done = expected;
    }
    if (requiredMissing) {
        ask("A new Velquorin file could not be installed." + why() + "\r\n\r\nNothing was changed.", "0051011");
        return giveUp();
    }

    // The database may not be taken by another program from here on: asked before the backups, so
    // that giving up leaves Backup/ as it was too.
    while (in.databaseInUse) {
        const QString busy = in.databaseInUse();
        if (busy.isEmpty()) break;
        if (ask(busy, "0131031") != 1) {
            r.cancelled = true;
            return giveUp();
        }
    }

    // 4. Back up everything this run replaces or deletes, each copy verified. An earlier backup is
    // never written over: it is kept beside, in a folder of its own.
    for (int i = 0; i < saves.size();) {
        tell("Backing up the previous files: " + QFileInfo(saves[i].original).fileName());
        const qint64 expected = done + 2 * qMax<qint64>(0, f.size(saves[i].original));
        // A copy of the user's database is for the user's eyes alone.
        const bool userOnly = QFileInfo(saves[i].original).fileName() == DatabaseName;
        const QString backup = saves[i].backup;
        bool saved = f.exists(backup) && sameBytes(saves[i].original, backup);   // that copy is there already
        if (!saved) {
            QString kept;
            const bool cleared = keepEarlierBackup(backup, &kept);
            if (!kept.isEmpty()) r.keptAside.append({backup, kept});
            saved = cleared && verifiedCopy(saves[i].original, backup, userOnly);
        }
        if (saved) {
            r.backedUp.append(backup);
            done = expected;
            ++i;
            continue;
        }
        failed(backup);
        const int answer = ask("A previous Velquorin file could not be backed up." + why() + "\r\n\r\nRetry?", "0051124");
        if (answer != 6) return giveUp();  // without a backup nothing is replaced
    }

    // The steps after the replacement: the old folder gives up what belonged to the installation
    // (all of it backed up above), then the desktop entry.
    Journal journal;
    journal.saves = saves;
    for (const Step& s : steps) journal.staged << absolute(s.source);
    for (Saved& s : journal.saves) s = {absolute(s.original), absolute(s.backup)};
    if (moving) {
        const QString source = QDir(in.sourceFolder).absolutePath();
        const QString oldBaseLoc = join(source, BaseLocName);
        if (in.remoteDb && !in.dropBaseLoc && f.exists(oldBaseLoc))
            journal.after.append({"copy", oldBaseLoc, absolute(join(in.destFolder, BaseLocName))});
        for (const Saved& s : journal.saves)
            if (s.original.startsWith(source + '/')) journal.after.append({"drop", s.original, {}});
        for (const char* name : {"error.wav", "Square.png", "Help.pdf"})
            journal.after.append({"move", join(source, name), absolute(join(backupFolder, name))});
        for (const QString& program : platform::link::InstallationPrograms())
            journal.after.append({"drop", platform::link::ProgramLockPath(source, program), {}});
        journal.after.append({"rmdir", source, {}});
    } else if (in.dropBaseLoc) {
        journal.after.append({"drop", absolute(join(in.sourceFolder.isEmpty() ? in.destFolder : in.sourceFolder, BaseLocName)), {}});
    }
    if (!in.desktopFolder.isEmpty()) journal.after.append({"desktop", in.desktopFolder, {}});

    // The backups are complete: from here on a run that is cut off is rolled back (or completed)
    // by the next one, and the backups stay until a run has told the user it is done.
    {
        const QString path = runJournalPath(in.destFolder);
        if (!f.write(path + Staged, journalText(journal)) || !f.rename(path + Staged, path)) {
            failed(path);
            f.remove(path + Staged);
            ask("A new Velquorin file could not be installed." + why() + "\r\n\r\nNothing was changed.", "0051011");
            return giveUp();
        }
    }

    // 5. Put the new files in place; a replacement that cannot be completed is undone.
    tell(QStringLiteral("Putting the new files in place"));
    QList<Step> placed;
    for (int i = 0; i < steps.size();) {
        if (f.rename(steps[i].source, steps[i].target)) {
            placed.append(steps[i]);
            ++i;
            continue;
        }
        failed(steps[i].target);
        const int answer = ask("An existing Velquorin file cannot be replaced." + why() + "\r\n\r\nRetry?", "0051123");
        if (answer == 6) continue;
        for (int k = i; k < steps.size(); ++k) f.remove(steps[k].source);
        QStringList notPutBack;
        for (const Step& s : placed) {
            bool hadBackup = false, back = false;
            for (const Saved& saved : saves)
                if (saved.original == s.target) {
                    hadBackup = true;
                    back = verifiedCopy(saved.backup, s.target);
                }
            if (back) r.putBack << s.target;
            else if (hadBackup) notPutBack << s.target;
            else f.remove(s.target);   // new with this release
        }
        endRun(in.destFolder);
        if (notPutBack.isEmpty()) {
            ask("Setup has put the previous files back as they were" +
                    (r.putBack.isEmpty() ? QStringLiteral(".") : ", from " + backupFolder + ": " + names(r.putBack) + '.') +
                    " The new files are not installed.",
                "0011011");
        } else {
            ask("Setup could not put back these files: " + notPutBack.join(", ") + ". They are the new ones now; the " +
                    "previous ones are kept in " + backupFolder + ". Copy them back from there when all Velquorin "
                    "applications are closed.",
                "0051011");
        }
        r.replaceFailed = true;
        r.setupError = true;
        return r;
    }
    for (const Step& s : placed) r.installed.append(s.target);
    done = total;
    tell(QStringLiteral("The new files are in place"));

    // 6. The steps after the replacement. The journal stays until the caller has told the user
    // (endRun).
    runAfterSteps(journal.after, in.destFolder);
    r.unfinished = true;
    return r;
}

}  // namespace installer
