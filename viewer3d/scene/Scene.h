// The 3D scene as plain values, shared by the floors' in-window 3D view and the viewer program
// Velquorin3D: the position texts (8-digit dancer records, the viewer trailer), the half step the
// viewer adds between two texts, the figures of a boy and a girl as a table of parts, their place
// on the floor, the dancer palette and the colour scheme, the cameras and the mouse zones, and the
// viewer's built-in demonstration.
#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace scene3d {

// ---- position texts ----------------------------------------------------------------------------

// The home squares: 8 dancers (64 digits) and 12 dancers (96 digits).
extern const QString HomeText8;
extern const QString HomeText12;

// The first count records of a text. A text shorter than count records is the home text; a record
// with a character that is not a digit is the home text's record in its place.
QString RecordsOrHome(const QString& text, int count);

// A number field read from its start: leading blanks, an optional sign, digits and a decimal
// point; reading stops at the first character that cannot continue it; nothing readable is 0.
// from and to are 1-based character positions; characters past the text's end are absent.
double FieldValue(const QString& text, int from, int to);

// A two-digit field at 1-based position k; missing or non-digit characters read 0.
int TwoDigits(const QString& text, int k);

// One position text as the viewer reads it.
struct ViewerMessage {
    QString records;                 // 64 or 96 digits
    int rectOffset = 0;              // 0 for 8 dancers, 32 for 12
    std::optional<int> speed;        // ms per frame, when the trailer is there
    std::optional<int> left, top;    // the viewer's place in twips (trailer + 1000), when the trailer is there
    bool close = false;              // "XXX" after the first frame
};
ViewerMessage ReadViewerMessage(const QString& text, bool frameDrawn);

// The trailer a floor writes after its records: the frame delay in 3 digits and the place the
// viewer measures its corner from in 6 characters each: zero-padded digits, or (start text and the
// rectangle) the number's text with a leading blank when not negative, left-aligned, padded or cut
// to 6.
QString Trailer(int frameDelay, int left, int top, bool zeroPadded);

// The viewer window's size in twips, and how far right of and below the trailer's place it stands.
constexpr double ViewerWidth = 5135, ViewerHeight = 5310, ViewerOffset = 1000;

// ---- the half step -----------------------------------------------------------------------------

struct Offset {
    double x = 0, y = 0, facing = 0;
    bool operator==(const Offset&) const = default;
};
// Whether the viewer draws a text at once rather than through a midpoint frame.
bool DrawAtOnce(const QString& text, const QString& lastDrawn, int speed);
// For each record (8 + rectOffset / 4 of them) the offset that takes the new text back halfway.
std::vector<Offset> HalfStepOffsets(const QString& text, const QString& lastDrawn, int rectOffset);

// ---- figures ---------------------------------------------------------------------------------------

enum class Part { Shoe, Cylinder, Sphere, End };
// A colour of a step: a palette number, Couple (the record's couple colour) or None.
constexpr int Couple = 100;
constexpr int None = 101;
struct FigureStep {
    double d = 0, p = 0, z = 0;      // the move before the part: side, forward, up
    int colour = None;
    bool markable = false;           // colour -1 on a marked dancer
    Part part = Part::End;
    double r1 = 0, r2 = 0, height = 0;   // cylinder radii and height; sphere radius in r1
};
const std::vector<FigureStep>& BoySteps();
const std::vector<FigureStep>& GirlSteps();

enum class Floor { Square, Rectangle, Demonstration };
struct Placement {
    double X = 0, Y = 0;             // the floor point
    double dx = 0, dy = 0;           // side-to-side direction
    double px = 0, py = 0;           // forward direction
};
// x, y in floor units (message digits less 10, FloorModel / 100); facing in sixteenths of a half
// turn; pi as the caller gives it.
Placement PlaceFigure(double x, double y, double facing, Floor floor, double pi);
// The viewer brings a facing into 0..32 first.
double ViewerFacing(double facing);

// ---- colours ---------------------------------------------------------------------------------------

// The dancer palette: red, green, blue in 0..1; none for numbers outside it.
std::optional<std::array<float, 3>> PaletteColour(int number);
// A couple colour 1..6 looked up in a colour scheme (DCol) for the record's dancer code (boy 1c,
// girl 2c): the two digits at 4c - 2 or 4c. Any other colour, code, or a scheme too short or
// not numeric there keeps the colour.
int SchemeColour(int colour, int dancerCode, const QString& scheme);
// The figure kind of a record: its first digit, or 1 / 2 when the scheme begins "B" / "G".
int FigureKind(const QString& records, int k, const QString& scheme);

// ---- cameras and mouse zones -------------------------------------------------------------------------

struct Camera {
    int tilt = -63;
    int turn = 0;
    bool operator==(const Camera&) const = default;
};
// One camera step 1 tilt down, 2 tilt up, 3 turn left, 4 turn right; false at a limit.
bool CameraStep(Camera& camera, int step);

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
// The translation before the camera's rotations: the square floor, the rectangle, the viewer.
Vec3 FloorTranslation(const Camera& camera, bool rectangle);
Vec3 ViewerTranslation(const Camera& camera, int rectOffset);

// The floor control's zones, x and y in pixels, s the scale factor: -1 the centre box (reset), 0
// nothing, 1..4 the camera step of the edge.
int FloorZone(double x, double y, double s);
// The viewer window's zones, x and y in pixels, w and h the window's outer size in pixels.
int ViewerZone(double x, double y, double w, double h);

// Where a point of the scene lands in a viewport of width x height pixels (y from the top), for
// the camera and translation given; none behind the eye.
struct Pixel {
    double x = 0, y = 0;
};
std::optional<Pixel> Project(const Vec3& point, const Camera& camera, const Vec3& translation, int width,
                             int height);

// ---- the viewer's demonstration ------------------------------------------------------------------------

// 295 frames of 8 records (positions without the +10 of messages), a CR LF after every 1023 digits.
const QString& DemoSequence();
// The frame after seqPos (1-based, starting at -63): none at the end; else the 64 digits and the
// new position (stepped over one CR LF pair when the frame spans it).
struct DemoStep {
    QString frame;
    int seqPos = 0;
};
std::optional<DemoStep> NextDemoFrame(const QString& sequence, int seqPos);

}  // namespace scene3d
