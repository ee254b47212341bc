#include "installer/FileSteps.h"

#include "installer/FilePort.h"
#include "platform/link/ProgramLock.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace installer {

namespace {

constexpr qint64 MaxFileBytes = qint64(1) << 31;
const QString Staged = QStringLiteral(".kvnew");
const QString Copying = QStringLiteral(".kvtmp");
// Beside the backups while a run replaces files: a line "original<TAB>backup" for each backup and a
// line with the staged file of each new file. Its presence at the start of a run says that the run
// before was cut off after its backup was complete.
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

}  // namespace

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

bool sameBytes(const QString& a, const QString& b) {
    FilePort& f = files();
    QByteArray x, y;
    return f.read(a, MaxFileBytes, &x) && f.read(b, MaxFileBytes, &y) && x == y;
}

// Copies under a temporary name and verifies; the caller renames. Leaves nothing on failure.
static bool stageCopy(const QString& from, const QString& temp) {
    FilePort& f = files();
    if (f.exists(temp) && !f.remove(temp)) return false;
    if (!f.copy(from, temp)) return false;
    if (!sameBytes(from, temp)) {
        f.remove(temp);
        return false;
    }
    return true;
}

bool verifiedCopy(const QString& from, const QString& to) {
    const QString temp = to + Copying;
    if (!stageCopy(from, temp)) return false;
    if (!files().rename(temp, to)) {
        files().remove(temp);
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

QString runJournalPath(const QString& destFolder) { return join(join(destFolder, "Backup"), RunJournal); }

bool finishInterruptedRun(const QString& destFolder) {
    FilePort& f = files();
    const QString journal = runJournalPath(destFolder);
    if (!f.exists(journal)) return true;
    QByteArray text;
    if (!f.read(journal, 1 << 20, &text)) return false;
    // A run whose new files were all in place (none of its staged files is left) had completed
    // its replacement: it is not undone.
    bool replacing = false;
    for (const QByteArray& line : text.split('\n'))
        if (!line.isEmpty() && !line.contains('\t') && f.exists(QString::fromUtf8(line))) replacing = true;
    if (!replacing) return f.remove(journal);
    // Every original back as it was before that run: its backup is the verified copy.
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() != 2) continue;
        const QString original = QString::fromUtf8(parts[0]), backup = QString::fromUtf8(parts[1]);
        if (!f.exists(backup)) return false;
        if (f.exists(original) && sameBytes(original, backup)) continue;
        if (!verifiedCopy(backup, original)) return false;
    }
    return f.remove(journal);
}

ReplaceResult replaceFiles(const ReplaceInput& in, const Ask& ask) {
    FilePort& f = files();
    ReplaceResult r;
    const QString backupFolder = join(in.destFolder, "Backup");

    // 0. No program of the installation may run while its files are replaced, nor a second
    // installer; what a run cut off before left behind is cleared first.
    QStringList folders{in.destFolder, in.sourceFolder};
    if (in.remoteDb) folders << in.remoteFolder;
    platform::link::ProgramLock installing;
    for (;;) {
        const QStringList running = platform::link::RunningPrograms(folders);
        if (running.isEmpty() && installing.acquire(in.destFolder, "Kelvanter", true)) break;
        const QString names = running.isEmpty() ? QStringLiteral("Kelvanter") : running.join(", ");
        if (ask("Velquorin files cannot be replaced while these programs run: " + names +
                    ".\r\n\r\nMake sure all Velquorin applications are closed before you try again!",
                "0131031") != 1) {
            r.replaceFailed = true;
            r.setupError = true;
            r.running = running.isEmpty() ? QStringList{"Kelvanter"} : running;
            return r;
        }
    }
    if (!finishInterruptedRun(in.destFolder)) {
        ask("An earlier installation was interrupted and its files could not be restored from " + backupFolder +
                ". Nothing was changed; the files of that installation are kept there.",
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

    // 1. The folders.
    for (const QString& folder : {in.destFolder, backupFolder, join(in.destFolder, "Modules")})
        if (!f.folderExists(folder) && !f.makePath(folder)) return giveUp();

    // 2. Stage every new file beside its target, verified.
    bool requiredMissing = false;
    for (const ReleaseFile& file : releaseFiles()) {
        QString from = join(in.releaseFolder, file.releaseName);
        QString target = join(in.destFolder, file.finalName);
        if (file.finalName == DatabaseName) {
            if (!in.newDatabase.isEmpty()) from = in.newDatabase;
            if (in.remoteDb) target = join(in.remoteFolder, DatabaseName);
        }
        if (!f.exists(from)) {
            // A companion program this release does not carry is not part of it.
            if (file.required && (file.finalName == ProgramName || file.finalName == DatabaseName))
                requiredMissing = true;
            continue;
        }
        const QString staged = target + Staged;
        if (stageCopy(from, staged)) {
            steps.append({staged, target, file.required});
        } else if (file.required) {
            requiredMissing = true;
        }
    }
    if (requiredMissing) {
        ask("A new Velquorin file could not be installed. See error message at the end of installation.",
            "0051011");
        return giveUp();
    }

    // 3. Back up everything this run replaces or deletes, each copy verified.
    QList<Saved> saves;
    QSet<QString> backupNames;
    auto plan = [&](const QString& original, const QString& name) {
        if (!f.exists(original)) return;
        for (const Saved& s : saves)
            if (QFileInfo(s.original).absoluteFilePath() == QFileInfo(original).absoluteFilePath()) return;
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
    for (int i = 0; i < saves.size();) {
        if (verifiedCopy(saves[i].original, saves[i].backup)) {
            r.backedUp.append(saves[i].backup);
            ++i;
            continue;
        }
        const int answer = ask("A previous Velquorin file could not be backed up. "
                               "Make sure all Velquorin applications are closed. Retry?",
                               "0051124");
        if (answer != 6) return giveUp();  // without a backup nothing is replaced
    }

    // The backups are complete: from here on a run that is cut off is rolled back by the next one
    // from them, and they stay until a run has completed.
    {
        QByteArray journal;
        for (const Saved& s : saves) journal += QFileInfo(s.original).absoluteFilePath().toUtf8() + '\t' +
                                                QFileInfo(s.backup).absoluteFilePath().toUtf8() + '\n';
        for (const Step& s : steps) journal += QFileInfo(s.source).absoluteFilePath().toUtf8() + '\n';
        const QString path = runJournalPath(in.destFolder);
        if (!f.write(path + Staged, journal) || !f.rename(path + Staged, path)) {
            f.remove(path + Staged);
            return giveUp();
        }
    }
    auto runEnded = [&] { f.remove(runJournalPath(in.destFolder)); };

    // 4. Put the new files in place; a replacement that cannot be completed is undone.
    QList<Step> done;
    for (int i = 0; i < steps.size();) {
        if (f.rename(steps[i].source, steps[i].target)) {
            done.append(steps[i]);
            ++i;
            continue;
        }
        const int answer = ask("An existing Velquorin file cannot be replaced. "
                               "Make sure all Velquorin applications are closed. Retry?",
                               "0051123");
        if (answer == 6) continue;
        for (int k = i; k < steps.size(); ++k) f.remove(steps[k].source);
        for (const Step& s : done) {
            bool restored = false;
            for (const Saved& saved : saves)
                if (saved.original == s.target) restored = verifiedCopy(saved.backup, s.target);
            if (!restored) f.remove(s.target);
        }
        runEnded();
        r.replaceFailed = true;
        r.setupError = true;
        return r;
    }
    for (const Step& s : done) r.installed.append(s.target);

    // 5. The old folder gives up what belonged to the installation (all of it backed up above).
    if (moving) {
        const QString oldBaseLoc = join(in.sourceFolder, BaseLocName);
        if (in.remoteDb && !in.dropBaseLoc && f.exists(oldBaseLoc))
            verifiedCopy(oldBaseLoc, join(in.destFolder, BaseLocName));
        for (const Saved& s : saves)
            if (s.original.startsWith(QDir(in.sourceFolder).absolutePath() + '/') ||
                s.original.startsWith(in.sourceFolder + '/'))
                f.remove(s.original);
        for (const char* name : {"error.wav", "Square.png", "Help.pdf"}) {
            const QString old = join(in.sourceFolder, name);
            const QString copy = join(backupFolder, name);
            if (f.exists(old) && verifiedCopy(old, copy)) f.remove(old);
        }
        QDir().rmdir(in.sourceFolder);
    } else if (in.dropBaseLoc) {
        f.remove(join(in.sourceFolder.isEmpty() ? in.destFolder : in.sourceFolder, BaseLocName));
    }

    runEnded();

    // 6. The desktop entry (errors ignored).
    if (!in.desktopFolder.isEmpty() && (f.folderExists(in.desktopFolder) || f.makePath(in.desktopFolder))) {
        const QString entry = join(in.desktopFolder, "velquorin.desktop");
        if (f.write(entry + Staged, desktopEntry(in.destFolder))) {
            if (!f.rename(entry + Staged, entry)) f.remove(entry + Staged);
        }
    }
    return r;
}

}  // namespace installer
