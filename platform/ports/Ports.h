// The platform services the program reaches outside itself - file dialogs, clipboard, sound,
// speech, processes, files and folders - each behind a small interface, and Ports, the one place
// where the active implementations (with the clock, the timer host and the random numbers) are
// installed. Everything defaults to the real implementations; tests install fakes (FakePorts.h).
#pragma once

#include "platform/time/Clock.h"
#include "platform/time/Random.h"
#include "platform/time/TimerHost.h"

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;

namespace platform {

// ---- file dialogs -------------------------------------------------------------------------------

struct FileDialogRequest {
    QString title;
    // Pairs of description and pattern separated by "|": "CallBase(*.dat)|*.dat|All Files(*.*)|*.*".
    QString filter;
    QString initialDir;
    // The proposed name.
    QString fileName;
    // Added to a saved name that has no extension ("vml", without the point).
    QString defaultExt;
};

class FileDialog {
public:
    virtual ~FileDialog() = default;
    // The chosen path, or an empty text when the user cancelled.
    virtual QString showOpen(const FileDialogRequest& request) = 0;
    virtual QString showSave(const FileDialogRequest& request) = 0;
};

// "Desc|*.a;*.b|All|*.*" -> "Desc (*.a *.b);;All (*.*)"; a malformed filter gives all files.
QString qtFileFilter(const QString& filter);
// Adds ".ext" to a path whose file name has no extension.
QString withDefaultExtension(const QString& path, const QString& ext);

// ---- clipboard ----------------------------------------------------------------------------------

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    virtual void setText(const QString& text) = 0;
    virtual QString text() = 0;
    virtual void setImage(const QImage& image) = 0;
    virtual QImage image() = 0;
};

// ---- sound --------------------------------------------------------------------------------------

class Sound {
public:
    virtual ~Sound() = default;
    virtual void beep() = 0;
    // Starts playing a wave file without waiting; false when the file does not exist.
    virtual bool playWave(const QString& path) = 0;
};

// ---- speech -------------------------------------------------------------------------------------

class Speech {
public:
    enum class Mode {
        AfterCurrent,  // speak after the current text and those already waiting
        DropWaiting,   // stop the current text, drop the waiting ones, speak this one now
    };
    virtual ~Speech() = default;
    // Speaks asynchronously. Without a speech engine or an audio device this does nothing.
    virtual void say(const QString& text, Mode mode = Mode::AfterCurrent) = 0;
    virtual void stop() = 0;
    virtual bool speaking() const = 0;
};

// ---- processes ----------------------------------------------------------------------------------

class Processes {
public:
    virtual ~Processes() = default;
    // Starts a program detached from this one, with its folder as working folder unless one is
    // given; the arguments are passed as they are, never through a shell. False when it fails.
    virtual bool startDetached(const QString& program, const QStringList& arguments = {},
                               const QString& workingFolder = {}) = 0;
    // The same start, giving the new process's id (0 when it could not be started), so that the
    // caller can ask later whether it still runs.
    virtual qint64 startWithId(const QString& program, const QStringList& arguments = {},
                               const QString& workingFolder = {}) = 0;
    // Whether the process with that id still runs.
    virtual bool running(qint64 processId) = 0;
};

// ---- files and folders --------------------------------------------------------------------------

class Files {
public:
    virtual ~Files() = default;
    virtual bool fileExists(const QString& path) = 0;
    virtual bool folderExists(const QString& path) = 0;
    // Copies a file; an existing target is replaced only with overwrite, and a failed copy leaves
    // the target as it was. Copying a file onto itself fails.
    virtual bool copy(const QString& from, const QString& to, bool overwrite = true) = 0;
    // Makes a folder and every missing folder above it; true when it exists afterwards.
    virtual bool makePath(const QString& folder) = 0;
    virtual bool remove(const QString& path) = 0;
    // Reads a whole file of at most maxBytes; false (and the reason in words) when it is missing,
    // unreadable or larger.
    virtual bool readFile(const QString& path, qint64 maxBytes, QByteArray* content, QString* error) = 0;
    // Writes a whole file through a temporary file beside it that then replaces it: an
    // interrupted or failed write leaves the old file as it was. False with the reason in words.
    virtual bool writeFile(const QString& path, const QByteArray& content, QString* error) = 0;
    // Whether new files may be made in the folder (it exists and may be written).
    virtual bool folderWritable(const QString& folder) = 0;
};

// ---- printer ------------------------------------------------------------------------------------

// The font of printed text: family, size in points, effects, colour as 0xBBGGRR.
struct PrintFont {
    QString family;
    double points = 9.75;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    uint32_t colour = 0;
};

// One text box of a page: its place in twips from the top-left corner of the printable area, its
// inner margin in twips; its text is wrapped at the box's width and cut at its edges.
struct PrintBox {
    double left = 0, top = 0, width = 0, height = 0;
    double marginTwips = 0;
    QString text;
};

// One printed page: a white sheet of the given size (twips) with text boxes in one font.
struct PrintPage {
    double widthTwips = 0, heightTwips = 0;
    PrintFont font;
    QList<PrintBox> boxes;
};

class Printer {
public:
    virtual ~Printer() = default;
    // The printer set-up dialog; false when the user cancelled (nothing changes then).
    virtual bool setUp() = 0;
    // The font dialog, opened on the given font; false when the user cancelled.
    virtual bool chooseFont(PrintFont& font) = 0;
    // The printable area of the chosen paper, in twips.
    virtual QSizeF printableTwips() = 0;
    // Prints one page on the chosen printer; false with the reason in words.
    virtual bool print(const PrintPage& page, QString* error) = 0;
};

// Draws a page on a painter whose device has the given resolution (dots per inch), from the
// painter's origin: what every printer and every test rendering of a page draws.
void PaintPage(QPainter& painter, const PrintPage& page, double dotsPerInch);
// The height in twips that a text needs in a box of that width and inner margin, laid out as
// PaintPage lays it out, in a font of that family, size and effects.
double TextHeightTwips(const PrintFont& font, double widthTwips, double marginTwips, const QString& text);

// ---- the installed implementations --------------------------------------------------------------

class Ports {
public:
    static Clock& clock();
    static TimerHost& timerHost();
    static Random& random();
    static FileDialog& fileDialog();
    static Clipboard& clipboard();
    static Sound& sound();
    static Speech& speech();
    static Processes& processes();
    static Files& files();
    static Printer& printer();

    // Installs an implementation owned by the caller; nullptr goes back to the real one.
    static void setClock(Clock* clock);
    static void setTimerHost(TimerHost* host);
    static void setRandom(Random* random);
    static void setFileDialog(FileDialog* dialog);
    static void setClipboard(Clipboard* clipboard);
    static void setSound(Sound* sound);
    static void setSpeech(Speech* speech);
    static void setProcesses(Processes* processes);
    static void setFiles(Files* files);
    static void setPrinter(Printer* printer);
};

// Shorthands for the clock in use.
inline uint32_t GetTickCount() { return Ports::clock().GetTickCount(); }
inline void Sleep(uint32_t ms) { Ports::clock().Sleep(ms); }

}  // namespace platform
