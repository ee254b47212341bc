#include "installer/FileSteps.h"

#include "installer/FilePort.h"
#include "platform/link/ProgramLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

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
    if (!f.write(entry + Staged, desktopEntry(destFolder))) return false;
    if (f.rename(entry + Staged, entry)) return true;
    f.remove(entry + Staged);
    return false;
}

// The steps after the replacement (errors ignored: everything they remove is in Backup/).
void runAfterSteps(const QList<After>& steps, const QString& destFolder) {
    FilePort& f = files();
    for (const After& s : steps) {
        if (s.kind == u"move") {
            if (f.exists(s.a) && verifiedCopy(s.a, s.b)) f.remove(s.a);
        } else if (s.kind == u"copy") {
            if (f.exists(s.a)) verifiedCopy(s.a, s.b);
        } else if (s.kind == u"drop") {
            if (f.exists(s.a)) f.remove(s.a);
        } else if (s.kind == u"rmdir") {
            QDir().rmdir(s.a);   // stays while it holds other files of the user
        } else if (s.kind == u"desktop") {
            writeDesktopEntry(s.a, destFolder);
        }
    }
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

Interrupted finishInterruptedRun(const QString& destFolder) {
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
    }
    for (const QString& staged : journal->staged)
        if (f.exists(staged)) f.remove(staged);
    return f.remove(path) ? Interrupted::RolledBack : Interrupted::Failed;
}

void completeRun(const QString& destFolder) {
    if (const std::optional<Journal> journal = readJournal(runJournalPath(destFolder)))
        runAfterSteps(journal->after, destFolder);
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
    const Interrupted earlier = finishInterruptedRun(in.destFolder);
    if (earlier == Interrupted::Failed || earlier == Interrupted::Completed) {
        ask("An earlier installation in " + in.destFolder + " was interrupted and its files could not be restored from " +
                backupFolder + ". Nothing was changed; the files of that installation are kept there.",
            "0051011");
        r.replaceFailed = true;
        r.setupError = true;
        return r;
    }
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
    int done = 0, total = 0;
    for (const ReleaseFile& file : releaseFiles())
        if (f.exists(join(in.releaseFolder, file.releaseName))) ++total;
    auto tell = [&](const QString& what) {
        if (in.progress) in.progress(what, done, total);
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

    // 2. Stage every new file beside its target, verified.
    bool requiredMissing = false;
    for (const ReleaseFile& file : releaseFiles()) {
        QString from = join(in.releaseFolder, file.releaseName);
        QString target = join(in.destFolder, file.finalName);
        const bool database = file.finalName == DatabaseName;
        if (database) {
            if (!in.newDatabase.isEmpty()) from = in.newDatabase;
            if (in.remoteDb) target = join(in.remoteFolder, DatabaseName);
        }
        if (!f.exists(from)) {
            // A companion program this release does not carry is not part of it.
            if (file.required && (file.finalName == ProgramName || database)) {
                requiredMissing = true;
                r.failedFile = from;
                r.failedReason = QStringLiteral("it is missing from the release");
            }
            continue;
        }
        tell("Copying the new files: " + QFileInfo(target).fileName());
        const QString staged = target + Staged;
        if (stageCopy(from, staged)) {
            // The installed database keeps the permissions of the one it replaces.
            if (database && f.exists(target)) QFile::setPermissions(staged, QFileInfo(target).permissions());
            steps.append({staged, target, file.required});
        } else if (file.required) {
            requiredMissing = true;
            if (r.failedFile.isEmpty()) failed(target);   // the first that failed is named
        }
        ++done;
    }
    if (requiredMissing) {
        ask("A new Velquorin file could not be installed." + why() + "\r\n\r\nNothing was changed.", "0051011");
        return giveUp();
    }

    // 3. Back up everything this run replaces or deletes, each copy verified.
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
    for (const Step& s : steps) {
        if (s.target.startsWith(backupFolder + '/')) continue;  // the release's own note
        plan(s.target, QFileInfo(s.target).fileName());
    }
    total += saves.size() + 1;
    for (int i = 0; i < saves.size();) {
        tell("Backing up the previous files: " + QFileInfo(saves[i].original).fileName());
        // A copy of the user's database is for the user's eyes alone.
        const bool userOnly = QFileInfo(saves[i].original).fileName() == DatabaseName;
        if (verifiedCopy(saves[i].original, saves[i].backup, userOnly)) {
            r.backedUp.append(saves[i].backup);
            ++i;
            ++done;
            continue;
        }
        failed(saves[i].backup);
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

    // 4. Put the new files in place; a replacement that cannot be completed is undone.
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
        for (const Step& s : placed) {
            bool restored = false;
            for (const Saved& saved : saves)
                if (saved.original == s.target) restored = verifiedCopy(saved.backup, s.target);
            if (!restored) f.remove(s.target);
        }
        endRun(in.destFolder);
        r.replaceFailed = true;
        r.setupError = true;
        return r;
    }
    for (const Step& s : placed) r.installed.append(s.target);
    ++done;
    tell(QStringLiteral("The new files are in place"));

    // 5. The steps after the replacement (errors ignored). The journal stays until the caller has
    // told the user (endRun).
    runAfterSteps(journal.after, in.destFolder);
    r.unfinished = true;
    return r;
}

}  // namespace installer
