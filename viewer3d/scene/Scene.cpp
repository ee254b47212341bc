#include "viewer3d/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace scene3d {

const QString HomeText8 = QStringLiteral("1100274721003747120847372208472713163717231627171424172724241737");
const QString HomeText12 = QStringLiteral(
    "110027572100375715004757250057571208674722086737131657272316472716163727261627271424173724241747");

// ---- position texts ----------------------------------------------------------------------------

QString RecordsOrHome(const QString& text, int count) {
    const QString& home = count == 12 ? HomeText12 : HomeText8;
    if (text.size() < 8 * count) return home;
    QString out = text.left(8 * count);
    for (int r = 0; r < count; ++r) {
        const QStringView rec = QStringView(out).mid(8 * r, 8);
        if (!std::all_of(rec.begin(), rec.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            out.replace(8 * r, 8, home.mid(8 * r, 8));
    }
    return out;
}

double FieldValue(const QString& text, int from, int to) {
    const QString f = text.mid(from - 1, std::max(0, to - from + 1));
    int i = 0;
    while (i < f.size() && f[i] == u' ') ++i;
    QString number;
    if (i < f.size() && (f[i] == u'-' || f[i] == u'+')) number += f[i++];
    bool point = false;
    for (; i < f.size(); ++i) {
        if (f[i].isDigit() && f[i].unicode() < 128) number += f[i];
        else if (f[i] == u'.' && !point) {
            point = true;
            number += f[i];
        } else break;
    }
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok ? v : 0.0;
}

int TwoDigits(const QString& text, int k) {
    int v = 0;
    for (int i = k; i <= k + 1; ++i) {
        const QChar c = i >= 1 && i <= text.size() ? text[i - 1] : QChar(u'0');
        v = v * 10 + (c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0);
    }
    return v;
}

namespace {
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

ViewerMessage ReadViewerMessage(const QString& text, bool frameDrawn) {
    ViewerMessage m;
    QString current = text;
    if (current == QStringLiteral("XXX")) {
        if (frameDrawn) {
            m.close = true;
            return m;
        }
        current.clear();
    }
    const int n = static_cast<int>(current.size());
    auto trailer = [&](int at) {
        m.speed = roundEven(FieldValue(current, at, at + 2));
        if (!frameDrawn) {
            m.left = roundEven(FieldValue(current, at + 3, at + 8)) + 1000;
            m.top = roundEven(FieldValue(current, at + 9, at + 14)) + 1000;
        }
    };
    if (n == 0) {
        m.records = HomeText8;
    } else if (n >= 96) {
        m.rectOffset = 32;
        if (n > 96) trailer(97);
        m.records = RecordsOrHome(current, 12);
    } else {
        if (n > 64) trailer(65);
        m.records = RecordsOrHome(current, 8);
    }
    return m;
}

QString Trailer(int frameDelay, int left, int top, bool zeroPadded) {
    auto field = [zeroPadded](int v) {
        if (zeroPadded) return QString::number(std::clamp(v, 0, 999999)).rightJustified(6, u'0');
        const QString t = (v >= 0 ? QStringLiteral(" ") : QString()) + QString::number(v);
        return t.leftJustified(6, u' ', true);
    };
    return QString::number(std::clamp(frameDelay, 0, 999)).rightJustified(3, u'0') + field(left) + field(top);
}

// ---- the half step -----------------------------------------------------------------------------

bool DrawAtOnce(const QString& text, const QString& lastDrawn, int speed) {
    return text == lastDrawn || speed <= 49 || text.left(2) != lastDrawn.left(2);
}

std::vector<Offset> HalfStepOffsets(const QString& text, const QString& lastDrawn, int rectOffset) {
    std::vector<Offset> out;
    for (int k = 1; k <= 57 + rectOffset; k += 8) {
        Offset o;
        o.x = (TwoDigits(text, k + 4) - TwoDigits(lastDrawn, k + 4)) / 2.0;
        o.y = (TwoDigits(text, k + 6) - TwoDigits(lastDrawn, k + 6)) / 2.0;
        const int nf = TwoDigits(text, k + 2), of = TwoDigits(lastDrawn, k + 2);
        const bool far = std::abs(of - nf) > 8;
        if (nf > of) o.facing = far ? -(of + 32 - nf) / 2.0 : (nf - of) / 2.0;
        else if (nf < of) o.facing = far ? (nf + 32 - of) / 2.0 : (nf - of) / 2.0;
        out.push_back(o);
    }
    return out;
}

// ---- figures ---------------------------------------------------------------------------------------

namespace {
FigureStep shoe(double d, double p, double z) { return {d, p, z, 9, true, Part::Shoe}; }
FigureStep cyl(double d, double p, double z, int colour, double r1, double r2, double h, bool markable = false) {
    return {d, p, z, colour, markable, Part::Cylinder, r1, r2, h};
}
FigureStep sph(double d, double p, double z, int colour, double r) { return {d, p, z, colour, false, Part::Sphere, r}; }
}  // namespace

const std::vector<FigureStep>& BoySteps() {
    static const std::vector<FigureStep> steps = {
        shoe(-.25, 0, -3),
        cyl(0, 0, .125, 7, .125, .125, .0625),
        cyl(0, 0, .0625, Couple, .16, .16, 1),
        cyl(.5, 0, 0, Couple, .16, .16, 1),
        cyl(0, 0, -.0625, 7, .125, .125, .0625),
        shoe(0, 0, -.125),
        cyl(-.25, 0, 1.1875, Couple, .4, .35, .5625),
        cyl(0, 0, .5625, Couple, .35, .375, .6875),
        cyl(0, 0, .6875, Couple, .375, .1875, .1875, true),
        sph(0, 0, .4375, 7, .2825),
        sph(0, 0, .1, 8, .26),
        sph(0, .3, -.1, 8, .09),
        sph(-.42, -.3, -1.125, 8, .09),
        cyl(0, 0, 0, Couple, .09, .09, .625),
        sph(0, 0, .625, Couple, .09),
        sph(.84, 0, 0, Couple, .09),
        cyl(0, 0, -.625, Couple, .09, .09, .625),
        sph(0, 0, 0, 8, .09),
        cyl(-.42, .36, 0, 0, .04, .04, .625),
        {0, -.36, 1.25, None, false, Part::End},
    };
    return steps;
}

const std::vector<FigureStep>& GirlSteps() {
    static const std::vector<FigureStep> steps = {
        shoe(-.25, 0, -3),
        cyl(0, 0, .125, 7, .11, .125, .75),
        cyl(.5, 0, 0, 7, .11, .125, .75),
        shoe(0, 0, -.125),
        cyl(-.25, 0, .875, Couple, .5625, .25, .875),
        cyl(0, 0, .875, Couple, .25, .35, .5),
        cyl(0, 0, 0, 0, .3, .3, .1),
        cyl(0, 0, .5, Couple, .35, .35, .125),
        cyl(0, 0, .125, Couple, .35, .09, .25, true),
        sph(0, 0, .375, 7, .25),
        sph(0, 0, .2, 0, .225),
        sph(0, -.1125, -.1, 0, .225),
        sph(0, .1125 + .25, -.1, 8, .0875),
        sph(-.36, -.25, -1, 8, .075),
        cyl(0, 0, 0, 7, .075, .075, .53),
        sph(0, 0, .53, 7, .075),
        sph(.72, 0, 0, 7, .075),
        cyl(0, 0, -.53, 7, .075, .075, .53),
        sph(0, 0, 0, 8, .075),
        {-.36, 0, 1.25, None, false, Part::End},
    };
    return steps;
}

Placement PlaceFigure(double x, double y, double facing, Floor floor, double pi) {
    Placement pl;
    const double a = facing * 11.25 * pi / 180;
    pl.dx = std::cos(a);
    pl.dy = std::sin(a);
    pl.px = -std::sin(a);
    pl.py = std::cos(a);
    switch (floor) {
    case Floor::Rectangle:
        pl.X = (x - 32) / 6 * 5 / 7;
        pl.Y = (32 - y) / 6 * 5 / 7;
        break;
    case Floor::Demonstration:
        pl.X = (x - 12) / 6;
        pl.Y = (12 - y) / 6;
        break;
    case Floor::Square:
        pl.X = (x - 22) / 6;
        pl.Y = (22 - y) / 6;
        break;
    }
    return pl;
}

double ViewerFacing(double facing) {
    if (facing < 0) return facing + 32;
    if (facing > 32) return facing - 32;
    return facing;
}

// ---- colours ---------------------------------------------------------------------------------------

std::optional<std::array<float, 3>> PaletteColour(int number) {
    static const std::map<int, std::array<float, 3>> palette = {
        {-1, {1, 1, 1}},        {0, {.3f, .3f, .3f}},    {1, {.9f, .43f, .55f}},  {2, {0, .48f, .76f}},
        {3, {.2f, .8f, .6f}},   {4, {1, 1, .6f}},        {5, {.96f, .78f, .83f}}, {33, {.96f, .78f, .83f}},
        {6, {.82f, 1, .89f}},   {34, {.82f, 1, .89f}},   {7, {1, .7f, .7f}},      {8, {1, .85f, .85f}},
        {9, {.7f, .7f, .7f}},   {21, {.94f, .38f, .5f}}, {22, {.31f, .5f, .88f}}, {23, {.13f, .75f, .63f}},
        {24, {.97f, .91f, .63f}}, {25, {.94f, .5f, .88f}}, {26, {.69f, .69f, .87f}}, {27, {1, .63f, .56f}},
        {28, {.44f, .69f, .81f}}, {29, {0, 0, .5f}},     {30, {.5f, 0, .5f}},     {31, {.5f, .5f, .63f}},
        {32, {.38f, .25f, .25f}},
    };
    const auto it = palette.find(number);
    if (it == palette.end()) return std::nullopt;
    return it->second;
}

int SchemeColour(int colour, int dancerCode, const QString& scheme) {
    if (colour < 1 || colour > 6 || scheme.isEmpty()) return colour;
    const int sex = dancerCode / 10, c = dancerCode % 10;
    if ((sex != 1 && sex != 2) || c < 1 || c > 6) return colour;
    const int at = sex == 1 ? 4 * c - 2 : 4 * c;
    if (at + 1 > scheme.size()) return colour;
    const QChar a = scheme[at - 1], b = scheme[at];
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9') return colour;
    return TwoDigits(scheme, at);
}

int FigureKind(const QString& records, int k, const QString& scheme) {
    if (scheme.startsWith(u'B')) return 1;
    if (scheme.startsWith(u'G')) return 2;
    if (k < 1 || k > records.size()) return 0;
    const QChar c = records[k - 1];
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}

// ---- cameras and mouse zones -------------------------------------------------------------------------

bool CameraStep(Camera& camera, int step) {
    switch (step) {
    case 1: if (camera.tilt <= -90) return false; camera.tilt -= 9; return true;
    case 2: if (camera.tilt >= 0) return false; camera.tilt += 9; return true;
    case 3: if (camera.turn <= -180) return false; camera.turn -= 9; return true;
    case 4: if (camera.turn >= 180) return false; camera.turn += 9; return true;
    default: return false;
    }
}

Vec3 FloorTranslation(const Camera& camera, bool rectangle) {
    const double t = camera.tilt;
    return {0, std::abs(t) / 60 + t / 180, rectangle ? 0.0 : 1.0};
}

Vec3 ViewerTranslation(const Camera& camera, int rectOffset) {
    const double a = rectOffset, t = camera.tilt;
    // 12 dancers: the rectangle's centre (floor point 10/6, -10/6) comes to the middle of the
    // picture, and the floor stands back far enough that its dancers stay between the side
    // buttons.
    return {-a * 5 / 96, std::abs(t) / 60 + t / 90 + (t / 180 + 1) * a / 24, -a * 5 / 32};
}

int FloorZone(double x, double y, double s) {
    if (100 * s < x && x < 225 * s && 100 * s < y && y < 225 * s) return -1;
    int zone = 0;
    if (75 * s < x && x < 250 * s) {
        if (y > 250 * s) zone = 1;
        else if (y < 75 * s) zone = 2;
    }
    if (75 * s < y && y < 250 * s) {
        if (x > 250 * s) zone = 4;
        else if (x < 75 * s) zone = 3;
    }
    return zone;
}

int ViewerZone(double x, double y, double w, double h) {
    auto b = [](double v) { return std::floor(v); };
    if (b(w * 3 / 8) < x && x < b(w * 5 / 8) && b(h * 3 / 8) < y && y < b(h * 5 / 8)) return -1;
    int zone = 0;
    if (b(w / 4) < x && x < b(w * 3 / 4)) {
        if (y < b(h / 4)) zone = 2;
        else if (y > b(h * 3 / 4)) zone = 1;
    }
    if (b(h / 4) < y && y < b(h * 3 / 4)) {
        if (x < b(w / 4)) zone = 3;
        else if (x > b(w * 3 / 4)) zone = 4;
    }
    return zone;
}

std::optional<Pixel> Project(const Vec3& point, const Camera& camera, const Vec3& tr, int width, int height) {
    const double pi = 3.14159265358979323846;
    const double tu = camera.turn * pi / 180, ti = camera.tilt * pi / 180;
    // About z by the turn, then about x by the tilt, then the translation and the eye at z 12.
    const double x1 = point.x * std::cos(tu) - point.y * std::sin(tu);
    const double y1 = point.x * std::sin(tu) + point.y * std::cos(tu);
    const double z1 = point.z;
    const double y2 = y1 * std::cos(ti) - z1 * std::sin(ti);
    const double z2 = y1 * std::sin(ti) + z1 * std::cos(ti);
    const double ex = x1 + tr.x, ey = y2 + tr.y, ez = z2 + tr.z - 12;
    if (ez >= 0) return std::nullopt;
    const double f = 1 / std::tan(22.5 * pi / 180);
    const double aspect = height > 0 ? double(width) / height : 1.0;
    const double nx = f / aspect * ex / -ez, ny = f * ey / -ez;
    return Pixel{(nx + 1) / 2 * width, (1 - ny) / 2 * height};
}

// ---- the viewer's demonstration ------------------------------------------------------------------------

namespace {

constexpr int DemoFrames = 295;
constexpr double Centre = 22;

int facingTowards(double fromX, double fromY, double toX, double toY) {
    // Facing 0 looks towards smaller y; facings count anticlockwise seen from above.
    const double a = std::atan2(-(toX - fromX), -(toY - fromY));
    int f = static_cast<int>(std::lround(a * 16 / 3.14159265358979323846));
    return ((f % 32) + 32) % 32;
}

QString twoDigits(int v) { return QString::number(std::clamp(v, 0, 99)).rightJustified(2, u'0'); }

// A square that circles left half way round, circles right back home, and goes forward and back.
QString buildDemo() {
    struct Home {
        int code;
        double x, y;
    };
    std::array<Home, 8> home{};
    for (int r = 0; r < 8; ++r)
        home[size_t(r)] = {TwoDigits(HomeText8, 8 * r + 1), double(TwoDigits(HomeText8, 8 * r + 5) - 10),
                           double(TwoDigits(HomeText8, 8 * r + 7) - 10)};
    QString digits;
    for (int f = 0; f < DemoFrames; ++f) {
        // The angle round the centre and how far in the dancers stand.
        double turn = 0, in = 0, along = 0;
        const double pi = 3.14159265358979323846;
        auto ease = [](double t) { return (1 - std::cos(std::clamp(t, 0.0, 1.0) * 3.14159265358979323846)) / 2; };
        if (f < 20) {
            along = ease(f / 6.0);
        } else if (f < 130) {
            turn = pi * ease((f - 20) / 110.0);
            along = 1 - ease((f - 124) / 6.0);
        } else if (f < 250) {
            turn = pi * (1 - ease((f - 130) / 110.0));
            along = -(f < 136 ? ease((f - 130) / 6.0) : 1 - ease((f - 244) / 6.0));
        } else {
            in = std::sin(std::clamp((f - 255) / 36.0, 0.0, 1.0) * pi) * 5;
        }
        for (const Home& h : home) {
            const double ox = h.x - Centre, oy = h.y - Centre;
            const double r = std::hypot(ox, oy);
            const double a0 = std::atan2(oy, ox) - turn;
            const double rr = r - in;
            const double x = Centre + rr * std::cos(a0), y = Centre + rr * std::sin(a0);
            int facing = facingTowards(x, y, Centre, Centre);
            facing = ((facing + int(std::lround(along * 8))) % 32 + 32) % 32;
            digits += twoDigits(h.code) + twoDigits(facing) + twoDigits(int(std::lround(x))) +
                      twoDigits(int(std::lround(y)));
        }
    }
    QString text;
    for (int i = 0; i < digits.size(); i += 1023) text += digits.mid(i, 1023) + QStringLiteral("\r\n");
    return text;
}

}  // namespace

const QString& DemoSequence() {
    static const QString sequence = buildDemo();
    return sequence;
}

std::optional<DemoStep> NextDemoFrame(const QString& sequence, int seqPos) {
    seqPos += 64;
    if (seqPos > sequence.size() - 63) return std::nullopt;
    QString chunk = sequence.mid(seqPos - 1, 66);
    const qsizetype cr = chunk.indexOf(u'\r');
    if (cr >= 0 && cr < 64) {
        chunk.remove(cr, 2);
        seqPos += 2;
    }
    return DemoStep{chunk.left(64), seqPos};
}

}  // namespace scene3d
