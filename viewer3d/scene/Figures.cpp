#include "viewer3d/scene/Figures.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QPolygonF>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>

namespace scene3d {

void SetUpLighting() {
    glClearColor(.2f, .2f, .2f, 1);
    glClearDepth(1);
    glEnable(GL_DEPTH_TEST);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat position[4] = {10, 10, 10, 1};
    const GLfloat direction[3] = {-1, -1, -1};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, direction);
    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 40);
    glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 4);
}

void SetPerspective(int width, int height, double aspect) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, aspect, .5, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void SetColour(int number) {
    if (const auto c = PaletteColour(number)) glColor3f((*c)[0], (*c)[1], (*c)[2]);
}

// ---- the figures as triangles ------------------------------------------------------------------

int Slices(double radius) {
    // A polygon of n sides stays within r (1 - cos(pi / n)) of its circle.
    if (radius <= MeshTolerance) return 6;
    const double n = std::ceil(std::numbers::pi / std::acos(1 - MeshTolerance / radius));
    return std::max(6, int(n));
}

namespace {

class MeshBuilder {
public:
    explicit MeshBuilder(FigureMesh& mesh) : m_(mesh) {}

    // A cylinder standing on (x, y, z) along +z, radius r1 at its foot and r2 at its top.
    void cylinder(double x, double y, double z, double r1, double r2, double height) {
        const int n = Slices(std::max(r1, r2));
        const double k = height > 0 ? (r1 - r2) / height : 0;   // the side's slope gives the normal's z
        const double s = 1 / std::sqrt(1 + k * k);
        const auto base = uint16_t(m_.vertices.size());
        for (int i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * i / n, c = std::cos(a), sn = std::sin(a);
            const float nx = float(c * s), ny = float(sn * s), nz = float(k * s);
            m_.vertices.push_back({float(x + r1 * c), float(y + r1 * sn), float(z), nx, ny, nz});
            m_.vertices.push_back({float(x + r2 * c), float(y + r2 * sn), float(z + height), nx, ny, nz});
        }
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            quad(base + 2 * i, base + 2 * j, base + 2 * j + 1, base + 2 * i + 1);
        }
    }

    // A sphere centred on (x, y, z).
    void sphere(double x, double y, double z, double r) {
        const int n = Slices(r), stacks = std::max(3, n / 2);
        const auto base = uint16_t(m_.vertices.size());
        auto vertex = [&](double polar, double a) {
            const double nx = std::sin(polar) * std::cos(a), ny = std::sin(polar) * std::sin(a), nz = std::cos(polar);
            m_.vertices.push_back({float(x + r * nx), float(y + r * ny), float(z + r * nz), float(nx), float(ny), float(nz)});
        };
        vertex(0, 0);                                     // the top
        for (int st = 1; st < stacks; ++st)
            for (int i = 0; i < n; ++i) vertex(std::numbers::pi * st / stacks, 2 * std::numbers::pi * i / n);
        vertex(std::numbers::pi, 0);                      // the bottom
        const int top = base, bottom = base + 1 + (stacks - 1) * n;
        auto ring = [&](int st, int i) { return base + 1 + (st - 1) * n + i % n; };
        for (int i = 0; i < n; ++i) triangle(top, ring(1, i), ring(1, i + 1));
        for (int st = 1; st + 1 < stacks; ++st)
            for (int i = 0; i < n; ++i) quad(ring(st, i), ring(st + 1, i), ring(st + 1, i + 1), ring(st, i + 1));
        for (int i = 0; i < n; ++i) triangle(ring(stacks - 1, i), bottom, ring(stacks - 1, i + 1));
    }

    // The following triangles are drawn in the colour of a step.
    void colour(int colour, bool markable) {
        const int at = int(m_.indices.size());
        if (!m_.ranges.empty()) {
            MeshRange& last = m_.ranges.back();
            last.count = at - last.first;
            if (colour == None || (last.colour == colour && last.markable == markable)) return;   // goes on
            if (last.count == 0) {
                last.colour = colour;
                last.markable = markable;
                return;
            }
        }
        m_.ranges.push_back({at, 0, colour, markable});
    }
    void close() {
        if (!m_.ranges.empty()) m_.ranges.back().count = int(m_.indices.size()) - m_.ranges.back().first;
    }

private:
    void triangle(int a, int b, int c) {
        m_.indices.push_back(uint16_t(a));
        m_.indices.push_back(uint16_t(b));
        m_.indices.push_back(uint16_t(c));
    }
    void quad(int a, int b, int c, int d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    FigureMesh& m_;
};

}  // namespace

FigureMesh BuildMesh(const std::vector<FigureStep>& steps) {
    FigureMesh mesh;
    MeshBuilder b(mesh);
    double x = 0, y = 0, z = 0;   // x along d (side to side), y along p (forward)
    for (const FigureStep& s : steps) {
        x += s.d;
        y += s.p;
        z += s.z;
        if (s.part == Part::End) continue;
        b.colour(s.colour, s.markable);
        switch (s.part) {
        case Part::Shoe:
            b.cylinder(x, y, z, .175, .125, .125);
            b.cylinder(x, y + .125, z, .175, .125, .125);
            break;
        case Part::Cylinder: b.cylinder(x, y, z, s.r1, s.r2, s.height); break;
        case Part::Sphere: b.sphere(x, y, z, s.r1); break;
        case Part::End: break;
        }
    }
    b.close();
    return mesh;
}

const FigureMesh& BoyMesh() {
    static const FigureMesh mesh = BuildMesh(BoySteps());
    return mesh;
}

const FigureMesh& GirlMesh() {
    static const FigureMesh mesh = BuildMesh(GirlSteps());
    return mesh;
}

// ---- the lists ------------------------------------------------------------------------------------

namespace {
const FigureMesh& meshOf(int kind) { return kind == 2 ? GirlMesh() : BoyMesh(); }
}  // namespace

FigureList MakeFigure(int kind, const Placement& at, const FigureStyle& style) {
    FigureList f;
    f.kind = kind == 2 ? 2 : 1;
    f.at = at;
    for (const MeshRange& r : meshOf(f.kind).ranges) {
        if (r.colour == None) {
            f.colours.emplace_back();
            continue;
        }
        int c = style.marked && r.markable ? -1 : r.colour == Couple ? style.couple : r.colour;
        if (style.colour) c = style.colour(c);
        f.colours.push_back(PaletteColour(c));
    }
    return f;
}

void FigureLists::set(int number, FigureList figure) {
    if (number < 1) return;
    if (size_t(number) >= lists_.size()) lists_.resize(size_t(number) + 1);
    lists_[size_t(number)] = std::move(figure);
}

const FigureList* FigureLists::find(int number) const {
    if (number < 1 || size_t(number) >= lists_.size() || !lists_[size_t(number)]) return nullptr;
    return &*lists_[size_t(number)];
}

namespace {

// What one drawing context holds: its lists, and the two meshes in its buffers (uploaded at its
// first paint; where the context has no buffers, drawn from memory).
struct ContextScene {
    FigureLists lists;
    bool uploaded = false;
    bool buffers = false;
    GLuint vertexBuffer = 0, indexBuffer = 0;
    std::vector<MeshVertex> vertices;          // the boy's, then the girl's
    std::vector<uint16_t> indices;
    std::array<std::vector<MeshRange>, 3> ranges;   // by kind, into indices
};

std::map<const QOpenGLContext*, std::unique_ptr<ContextScene>>& scenes() {
    static std::map<const QOpenGLContext*, std::unique_ptr<ContextScene>> all;
    return all;
}

ContextScene& currentScene() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    auto& all = scenes();
    auto it = all.find(context);
    if (it != all.end()) return *it->second;
    auto& scene = all[context];
    scene = std::make_unique<ContextScene>();
    if (context)
        QObject::connect(context, &QOpenGLContext::aboutToBeDestroyed, [context] {
            auto& list = scenes();
            const auto found = list.find(context);
            if (found == list.end()) return;
            const ContextScene& s = *found->second;
            if (s.buffers && QOpenGLContext::currentContext() == context) {
                const GLuint names[2] = {s.vertexBuffer, s.indexBuffer};
                context->functions()->glDeleteBuffers(2, names);
            }
            list.erase(found);
        });
    return *scene;
}

void upload(ContextScene& s) {
    s.uploaded = true;
    for (int kind = 1; kind <= 2; ++kind) {
        const FigureMesh& m = meshOf(kind);
        const auto vertexBase = uint16_t(s.vertices.size());
        const int indexBase = int(s.indices.size());
        s.vertices.insert(s.vertices.end(), m.vertices.begin(), m.vertices.end());
        for (uint16_t i : m.indices) s.indices.push_back(uint16_t(i + vertexBase));
        for (MeshRange r : m.ranges) {
            r.first += indexBase;
            s.ranges[size_t(kind)].push_back(r);
        }
    }
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context || !context->functions()->hasOpenGLFeature(QOpenGLFunctions::Buffers)) return;
    QOpenGLFunctions* f = context->functions();
    GLuint names[2] = {0, 0};
    f->glGenBuffers(2, names);
    if (!names[0] || !names[1]) return;
    s.vertexBuffer = names[0];
    s.indexBuffer = names[1];
    f->glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
    f->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.vertices.size() * sizeof(MeshVertex)), s.vertices.data(),
                    GL_STATIC_DRAW);
    f->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
    f->glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(s.indices.size() * sizeof(uint16_t)), s.indices.data(),
                    GL_STATIC_DRAW);
    f->glBindBuffer(GL_ARRAY_BUFFER, 0);
    f->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    s.buffers = true;
}

}  // namespace

FigureLists& CurrentLists() { return currentScene().lists; }

void CompileFigure(int kind, const Placement& at, int list, const FigureStyle& style) {
    CurrentLists().set(list, MakeFigure(kind, at, style));
}

int BuildFigures(const FigureRequest& r) {
    int n = 0;
    for (int rec = 1; rec <= r.count; ++rec) {
        const int k = 8 * (rec - 1) + 1;
        const int code = TwoDigits(r.text, k);
        const int kind = FigureKind(r.text, k, r.scheme);
        if (kind != 1 && kind != 2) continue;
        const Offset o = size_t(rec - 1) < r.offsets.size() ? r.offsets[size_t(rec - 1)] : Offset{};
        const double x = TwoDigits(r.text, k + 4) - o.x - 10;
        const double y = TwoDigits(r.text, k + 6) - o.y - 10;
        const double facing = ViewerFacing(TwoDigits(r.text, k + 2) - o.facing);
        FigureStyle style;
        style.couple = code % 10;
        style.marked = rec < int(r.marks.size()) && r.marks[size_t(rec)];
        const QString scheme = r.scheme;
        style.colour = [code, scheme](int c) { return SchemeColour(c, code, scheme); };
        CompileFigure(kind, PlaceFigure(x, y, facing, r.floor, r.pi), ++n, style);
    }
    return n;
}

void PaintLists(const Camera& camera, const Vec3& t, int lists) {
    ContextScene& s = currentScene();
    if (!s.uploaded) upload(s);
    QOpenGLContext* context = QOpenGLContext::currentContext();
    QOpenGLFunctions* f = context ? context->functions() : nullptr;
    const bool buffers = s.buffers && f;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    gluLookAt(0, 0, 12, 0, 0, 0, 0, 1, 0);
    glTranslated(t.x, t.y, t.z);
    glRotated(camera.tilt, 1, 0, 0);
    glRotated(camera.turn, 0, 0, 1);
    // With buffers bound, GL reads each pointer argument as an offset into the bound buffer; the
    // offset is turned into a pointer value directly (arithmetic on a null pointer is undefined).
    const std::uintptr_t vertexBase = buffers ? 0 : reinterpret_cast<std::uintptr_t>(s.vertices.data());
    const std::uintptr_t indexBase = buffers ? 0 : reinterpret_cast<std::uintptr_t>(s.indices.data());
    const auto pointerAt = [](std::uintptr_t base, std::size_t offset) {
        return reinterpret_cast<const void*>(base + offset);
    };
    if (buffers) {
        f->glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
        f->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(MeshVertex), pointerAt(vertexBase, offsetof(MeshVertex, x)));
    glNormalPointer(GL_FLOAT, sizeof(MeshVertex), pointerAt(vertexBase, offsetof(MeshVertex, nx)));
    for (int n = 1; n <= lists; ++n) {
        const FigureList* figure = s.lists.find(n);
        if (!figure) continue;
        const Placement& at = figure->at;
        // The figure's frame: side-to-side d, forward p, up z, at the floor point.
        const GLdouble frame[16] = {at.dx, at.dy, 0, 0, at.px, at.py, 0, 0, 0, 0, 1, 0, at.X, at.Y, 0, 1};
        glPushMatrix();
        glMultMatrixd(frame);
        const auto& ranges = s.ranges[size_t(figure->kind)];
        for (size_t i = 0; i < ranges.size(); ++i) {
            if (i < figure->colours.size() && figure->colours[i]) {
                const auto& c = *figure->colours[i];
                glColor3f(c[0], c[1], c[2]);
            }
            glDrawElements(GL_TRIANGLES, ranges[i].count, GL_UNSIGNED_SHORT,
                           pointerAt(indexBase, size_t(ranges[i].first) * sizeof(uint16_t)));
        }
        glPopMatrix();
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (buffers) {
        f->glBindBuffer(GL_ARRAY_BUFFER, 0);
        f->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    glPopMatrix();
    glFinish();
}

QImage ArrowPicture(int direction, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(0x40, 0x40, 0x40));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    const double w = size.width(), h = size.height();
    QPolygonF t;
    switch (direction) {
    case 0: t << QPointF(w * .25, h * .3) << QPointF(w * .75, h * .3) << QPointF(w * .5, h * .75); break;
    case 1: t << QPointF(w * .25, h * .7) << QPointF(w * .75, h * .7) << QPointF(w * .5, h * .25); break;
    case 2: t << QPointF(w * .7, h * .25) << QPointF(w * .7, h * .75) << QPointF(w * .25, h * .5); break;
    default: t << QPointF(w * .3, h * .25) << QPointF(w * .3, h * .75) << QPointF(w * .75, h * .5); break;
    }
    p.drawPolygon(t);
    return img;
}

}  // namespace scene3d
