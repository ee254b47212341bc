// The computations of start-up, the speed dial, the location file and the window placement, as
// plain functions: the windows gather their inputs, call these and show the results.
#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace startup {

// ---- Versions --------------------------------------------------------------------------------
constexpr int ProgramVersionMajor = 1;
constexpr int RequiredDatabaseVersion = 126;
QString programVersionText();   // "1.26": integer part, a point, last two digits of 126
QString versionLabel();         // "Version 1.26"

// ---- Speed dial ------------------------------------------------------------------------------
constexpr int SpeedMin = 30, SpeedMax = 900;
constexpr int DialMin = 4, DialMax = 103, DialDefault = 46, DefaultBPM = 128;
// Dial position -> BPM, clamped to 30..900.
int speedFromPosition(int position);
// BPM -> dial position; clamps the speed in place first, as the callers expect.
int positionFromSpeed(int& bpm);
// The speed the computer can animate: l = 3 + the calibration value of the floor and view in use
// (0 for a floor without calibration); 1000 (no cap) when l is below 5.
int speedCap(double l);
// The calibration value that applies: square 1 (value 0 for checkers/external view, 1 for the
// in-window 3D view), rectangle 2 (values 2 and 3); other floors none (nullopt).
std::optional<double> floorCorrection(int currentFloor, int viewMode, const std::array<double, 4>& corr);

// Options key 16 text: BBB then four times a sign and three digits ("128+003-004+012+000").
QString speedDialText(int bpm, const std::array<double, 4>& corr);
struct SpeedDialSetting {
    bool calibrated = false;             // false: the text is 16 characters or fewer
    int bpm = DefaultBPM;
    std::array<double, 4> corr{3, 3, 3, 3};
};
SpeedDialSetting parseSpeedDial(const QString& text);

// The leading number of a text, as the system reads numbers from texts ("12abc" 12, "abc" 0).
double leadingNumber(const QString& text);

// ---- The location file -----------------------------------------------------------------------
constexpr int BaseLocRecordLength = 100;
// The 100-byte record of a path (UTF-8, padded with blanks); nullopt when the trimmed path is
// empty or does not fit: a path is never cut.
std::optional<QByteArray> encodeBaseLocRecord(const QString& path);
// The trimmed path of a record; empty for a record that is not text (damaged).
QString decodeBaseLocRecord(const QByteArray& record);

// ---- Failure reports -------------------------------------------------------------------------
// Case text, then "Reason: " + the reason when one is known, then "Program: " + folder (+ " Version 126" when asked), then "Database: " + path
// (+ " Version " + the version when given); omitted database line when withDatabase is false.
QString reportText(const QString& caseText, const QString& programFolder, const QString& databasePath,
                   bool programVersion, std::optional<int> databaseVersion, bool withDatabase = true,
                   const QString& reason = {});

// ---- Options applied at start ----------------------------------------------------------------
// The controls that Options key 30 ticks, by control number 1..11: RCheck 1, 2, 3, 4, 7, 8,
// LOpt 5, 6, KOpt 9, 10, 11.
std::array<bool, 12> callModeTicks(int value);

// What the stored options set at start, row by row; the windows put these into their controls.
struct StartOptions {
    bool wide = false;            // 11 square floor WIDE box
    bool smart = false;           // 12 ACheck
    bool has14 = false;           // 14 seen: ScaleFactor 1 until the floor's set-up applies it
    int colourTab = 1;            // 15
    bool has16 = false;           // 16 seen
    SpeedDialSetting speed;       // 16 Text
    std::optional<int> viewMode;  // 16 Value below 3, or 1 when not calibrated
    bool voiceCommands = false;   // 21 KCheck
    bool searchAZ = false;        // 23 CCheck
    bool quickStartShow = false;  // 25 StartCheck
    int startFloor = 0;           // 26: 1 square, 5 touch; 0 when the row is missing
    bool floorAZ = false;         // 27 FCheck
    bool saveCheck = false;       // 28 SaveCheck
    std::optional<double> topBarOffset;  // 29 Text unless Null
    std::array<bool, 12> callMode{};     // 30
    bool hasCallMode = false;
    std::optional<int> startMode;        // 31
};
void applyOptionRow(StartOptions& options, int optId, const QVariant& value, const QVariant& text);

// ---- Window placement -------------------------------------------------------------------------
struct Placement {
    double left, top;
};
// Keeps a window of w x h at least 200 twips inside every edge of a screen sw x sh; the right and
// bottom limits win for a window larger than the screen.
Placement keepOnScreen(double left, double top, double w, double h, double sw, double sh);
// More than a quarter of the window lies beyond an edge of the screen.
bool offPrimaryScreen(double left, double top, double w, double h, double sw, double sh);

// The stored status text of the last run (Patter row 0): position in pixels when the main program
// wrote it ("C" at 17, left in 18..22, top in 23..27) with a position other than 0, 0. Every
// status of the main program carries the window's place, not only the exit status "X": a run that
// was killed leaves the last one it wrote (a change of floor "C", of size "S", ...), and its place
// is the stored place all the same.
struct StatusPosition {
    bool hasPosition = false;
    int leftPx = 0, topPx = 0;
    // No place to take: empty, shorter than 10 characters, written by the voice companion ("Z"),
    // a place of 0, 0, or a text that holds none.
    bool centre = false;
};
StatusPosition readStatusText(const QString& status);

// A frame rectangle (pixels) moved wholly onto the screen it overlaps most (the first screen is
// the primary one, used when it overlaps none): a position left from another monitor or a crash
// never leaves the window out of reach. A frame larger than the screen keeps its top-left corner
// on it.
QRect placeOnScreens(const QRect& frame, const QList<QRect>& screens);

// The "Screen" input: a whole number 0..450, else nothing.
std::optional<int> topBarInput(const QString& text);

}  // namespace startup
