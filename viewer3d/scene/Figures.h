// Drawing the scene with OpenGL in the current context: the lighting both views use, the
// projection, the figures' lists, and the painting of the lists with a camera.
//
// The parts of the boy and girl figures are turned into triangles once (FigureMesh) and kept in
// buffers of the context; a figure's "list" is then only its place on the floor and the colours of
// its parts (FigureList), so building a message's figures costs next to nothing and a paint draws
// each figure from the buffers with a few calls.
#pragma once

#include "viewer3d/scene/Scene.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <optional>

namespace scene3d {

// Clear colour, depth test, colour material, lighting and the spot light 0.
void SetUpLighting();
// Viewport and a 45 degree perspective (near .5, far 200); the model-view matrix becomes identity.
void SetPerspective(int width, int height, double aspect);

// Makes a palette colour current (numbers outside the palette leave the current colour).
void SetColour(int number);

// ---- the figures as triangles ------------------------------------------------------------------

// How many sides a cylinder or sphere of the radius gets: enough that no point of its outline lies
// further than MeshTolerance from the true round shape (a third of a pixel in a view of the
// default size), at least 6.
constexpr double MeshTolerance = .01;
int Slices(double radius);

struct MeshVertex {
    float x, y, z;       // in the figure's frame: x side-to-side, y forward, z up; origin the floor point
    float nx, ny, nz;    // unit normal
};
// A run of triangles drawn in one colour: the colour of its steps (a palette number, Couple), and
// whether a marked dancer shows it white.
struct MeshRange {
    int first = 0;       // index of the first index
    int count = 0;       // indices (three per triangle)
    int colour = None;
    bool markable = false;
};
struct FigureMesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<MeshRange> ranges;   // in the order of the steps
};
// The parts of a figure's steps as triangles in the figure's frame (cylinders without ends, as the
// table draws them).
FigureMesh BuildMesh(const std::vector<FigureStep>& steps);
// The boy's and the girl's meshes, built once.
const FigureMesh& BoyMesh();
const FigureMesh& GirlMesh();

// ---- the lists ------------------------------------------------------------------------------------

// What a figure needs besides its place: the couple colour of the record, whether it is marked
// (white shoes and shoulders), and the colour lookup (scheme) before the palette.
struct FigureStyle {
    int couple = 1;
    bool marked = false;
    std::function<int(int colour)> colour;   // none: the colour as it is
};

// One built figure: which mesh, where it stands, and the colour of each of its ranges (none: a
// colour outside the palette, which leaves the colour in effect).
struct FigureList {
    int kind = 1;                                          // 1 boy, 2 girl
    Placement at;
    std::vector<std::optional<std::array<float, 3>>> colours;
};
FigureList MakeFigure(int kind, const Placement& at, const FigureStyle& style);

// The lists of the current drawing context (outside any context, one set of its own): numbers
// 1, 2, ...; a number not built again keeps its figure.
class FigureLists {
public:
    void set(int number, FigureList figure);
    const FigureList* find(int number) const;

private:
    std::vector<std::optional<FigureList>> lists_;
};
FigureLists& CurrentLists();

// Builds list `list` of the current context with a figure of the kind (1 boy, 2 girl).
void CompileFigure(int kind, const Placement& at, int list, const FigureStyle& style);

// The figures of a position text, one list per drawn record (numbers 1, 2, ... in order; records
// whose kind is neither boy nor girl are skipped), each record less its offset.
struct FigureRequest {
    QString text;
    int count = 8;                   // records read
    std::vector<Offset> offsets;     // none: the records as they are
    Floor floor = Floor::Square;
    QString scheme;                  // DCol; empty: the kinds and couple colours of the records
    std::array<bool, 13> marks{};    // marks[r]: record r is an active dancer
    double pi = 3.14159265358979323846;
};
// Returns the number of lists built.
int BuildFigures(const FigureRequest& request);

// Clears, looks from (0, 0, 12) at the origin, translates, tilts and turns, draws lists 1..lists
// of the current context and waits until the drawing is done.
void PaintLists(const Camera& camera, const Vec3& translation, int lists);

// The picture of a camera button: a white arrow on dark grey, 0 down, 1 up, 2 left, 3 right.
QImage ArrowPicture(int direction, QSize size);

}  // namespace scene3d
